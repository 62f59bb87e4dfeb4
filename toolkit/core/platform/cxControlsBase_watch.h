// A control's messages heard through its window procedure chain, for those
// that follow other controls' windows (the popups' closing, the bar managers'
// activation) without a thread-wide hook, which would make every message sent
// in the thread pay the hook chain.
#pragma once

#include "cxControlsBase_win.h"

// Hooks the control's procedure, which stays with the control when its window
// is made again, and on request the window itself, which hears every message
// until the window goes, also those of a control on its way out. Both hooks
// go at once when the control is freed, even inside one of its messages. Let
// go while one of its messages runs, a watch passes its messages on unheard
// and is freed when the last of them returns.
class TcxWindowWatch : public TComponent {
 public:
  // A null control watches no procedure: only a window hooked later.
  explicit TcxWindowWatch(TWinControl* AControl);
  ~TcxWindowWatch() override;
  TcxWindowWatch(const TcxWindowWatch&) = delete;
  TcxWindowWatch& operator=(const TcxWindowWatch&) = delete;

  // Null once the control is freed.
  TWinControl* Control() const { return FControl; }
  bool ControlHooked() const { return FControlNode != nullptr; }
  // The window hooked itself, or null.
  HWND Window() const { return FWindow; }
  bool WindowHooked() const { return FWindowNode != nullptr; }
  // Hooks the window itself (another window replaces the one hooked); nothing
  // when the window cannot be hooked.
  void HookWindow(HWND AWindow);
  void UnhookWindow();
  // Takes both hooks off now, even inside one of the messages.
  void Unhook();
  // Frees the watch now, or once no message of its runs in it.
  void Release();
  bool Released() const { return FReleased; }

 protected:
  // The messages of the control's procedure and of the window's, not heard
  // once released; each passes its message on (or not) itself.
  virtual void ControlMessage(TMessage& Message) { PassControlMessageOn(Message); }
  virtual void WindowMessage(TMessage& Message) { PassWindowMessageOn(Message); }
  // To the procedure before the hook; nothing once the hook is off.
  void PassControlMessageOn(TMessage& Message);
  void PassWindowMessageOn(TMessage& Message);
  // The control is being freed (its own type is gone); the hooks are off.
  // The watch may release itself here.
  virtual void ControlFreed(TComponent* /*AControl*/) {}

  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  class TMessageScope;
  void ControlProc(TMessage& Message);
  void WindowProc(TMessage& Message);

  TWinControl* FControl;
  HWND FWindow = nullptr;
  TcxWindowProcLinkedObject* FControlNode = nullptr;
  TcxWindowProcLinkedObject* FWindowNode = nullptr;
  int FDepth = 0;
  bool FReleased = false;
};
