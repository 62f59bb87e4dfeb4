// TcxWindowWatch: a control's messages heard through its procedure chain.
#include "cxControlsBase_watch.h"

// Counts a message running in the watch; the last to return frees a released one.
class TcxWindowWatch::TMessageScope {
 public:
  // Messages nest when a handler sends another one, hence a count and not a flag.
  explicit TMessageScope(TcxWindowWatch* AWatch) : FWatch(AWatch) { ++FWatch->FDepth; }
  ~TMessageScope() {
    if (--FWatch->FDepth == 0 && FWatch->FReleased) delete FWatch;
  }
  // A copy would count down twice for one count up and free the watch too early.
  TMessageScope(const TMessageScope&) = delete;
  TMessageScope& operator=(const TMessageScope&) = delete;

 private:
  TcxWindowWatch* FWatch;
};

TcxWindowWatch::TcxWindowWatch(TWinControl* AControl) : TComponent(nullptr), FControl(AControl) {
  if (!FControl) return;
  if (TcxWindowProcController* procs = GetWindowProcController())
    FControlNode = procs->AddControlWindowProc(FControl, TWndMethod(this, &TcxWindowWatch::ControlProc));
  // Brings the control's end to Notification, without which FControl would be left dangling.
  FControl->FreeNotification(this);
}

TcxWindowWatch::~TcxWindowWatch() {
  // FControl is already null here when the control went first.
  if (FControl) FControl->RemoveFreeNotification(this);
  Unhook();
}

void TcxWindowWatch::HookWindow(HWND AWindow) {
  // Hooking the same window again keeps the node, and with it its place in the chain.
  if (FWindowNode && FWindow == AWindow) return;
  TcxWindowProcController* procs = GetWindowProcController();
  if (!procs) return;
  if (FWindowNode) procs->RemoveWindowProc(FWindowNode);
  FWindowNode = procs->AddHandleWindowProc(AWindow, TWndMethod(this, &TcxWindowWatch::WindowProc));
  // A 0 window gets no node, so HookWindow(0) only takes the old hook off.
  FWindow = FWindowNode ? AWindow : nullptr;
}

void TcxWindowWatch::UnhookWindow() {
  TcxWindowProcController* procs = GetWindowProcController();
  // Once the controller is gone its chains have freed their nodes: the reference is then just
  // forgotten.
  if (FWindowNode && procs) procs->RemoveWindowProc(FWindowNode);
  FWindowNode = nullptr;
  FWindow = nullptr;
}

void TcxWindowWatch::Unhook() {
  UnhookWindow();
  TcxWindowProcController* procs = GetWindowProcController();
  if (FControlNode && procs) procs->RemoveWindowProc(FControlNode);
  FControlNode = nullptr;
}

void TcxWindowWatch::Release() {
  // A second call during a message must not free what the outermost scope will free.
  if (FReleased) return;
  FReleased = true;
  // With a message running the hooks stay on, so that it can still be passed on. Released at depth
  // 2, the watch sees the inner return bring 1 and the outer one 0, which deletes it.
  if (FDepth == 0) delete this;
}

void TcxWindowWatch::PassControlMessageOn(TMessage& Message) {
  if (FControlNode) CallPreviousWindowProc(FControlNode, Message);
}

void TcxWindowWatch::PassWindowMessageOn(TMessage& Message) {
  if (FWindowNode) CallPreviousWindowProc(FWindowNode, Message);
}

void TcxWindowWatch::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove || !FControl || AComponent != FControl) return;
  // Both hooks go while FControl is still set, and ControlFreed comes last: a Release inside it
  // may delete the watch, so no member may be used after it.
  Unhook();
  FControl = nullptr;
  ControlFreed(AComponent);
}

void TcxWindowWatch::ControlProc(TMessage& Message) {
  // Declared first so that it ends last: the watch outlives the handler even when that releases
  // it.
  const TMessageScope scope(this);
  if (FReleased) PassControlMessageOn(Message);
  else ControlMessage(Message);
}

void TcxWindowWatch::WindowProc(TMessage& Message) {
  const TMessageScope scope(this);
  // Reached by messages that arrive between Release and the return of the outermost one.
  if (FReleased) PassWindowMessageOn(Message);
  else WindowMessage(Message);
}
