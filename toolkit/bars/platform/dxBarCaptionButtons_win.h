// Extra buttons in the caption of a floating bar: each with a glyph, a hint,
// a screen tip, a key tip, an enabled state and a click event. The toolbar that
// shows the bar floating sets each button's rectangle when it lays its caption
// out, passes the mouse on through UpdateButtonStates and IndexOfButtonAt, and
// draws them with dxBarDrawCaptionButtons.
#pragma once

#include <windows.h>

#include <memory>

#include "Graphics.h"
#include "cxClasses.h"
#include "dxBar_win.h"
#include "dxScreenTip_win.h"

class TCustomdxBarControl;
struct TdxBarControlPaintInfo;
struct IdxBarAccessibilityHelper;

class TdxBarCaptionButton : public TcxInterfacedCollectionItem, public IdxBarHintSource {
  VAMIRE_CLASS(TdxBarCaptionButton, TcxInterfacedCollectionItem)
 public:
  // States of a button.
  static constexpr int StateNormal = 0, StateDisabled = 1, StateHot = 2, StatePressed = 4;

  explicit TdxBarCaptionButton(TCollection* ACollection);
  ~TdxBarCaptionButton() override;
  void Assign(TPersistent* Source) override;

  // --- published
  bool Enabled() const { return FEnabled; }
  // Also sets the state: normal when enabled, disabled otherwise, whatever it was.
  void SetEnabled(bool Value);
  String Hint;
  String KeyTip;
  // Watched, not owned: reads null once the screen tip is freed.
  TdxBarScreenTip* ScreenTip() const { return FScreenTip; }
  void SetScreenTip(TdxBarScreenTip* Value);
  TNotifyEvent OnClick() const { return FOnClick; }
  // Tells the whole collection.
  void SetOnClick(TNotifyEvent Value);

  // Owned; setting copies the bitmap. Not stored with the form.
  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(TBitmap* Value) { FGlyph->Assign(Value); }
  // In the bar window's coordinates; empty while not laid out.
  const TRect& Rect() const { return FRect; }
  void SetRect(const TRect& Value) { FRect = Value; }
  int State() const { return FState; }
  void SetState(int Value);
  void Click();
  TCustomdxBarControl* GetBarControl() const;

  // Hint source: only a hot button has its hint to show.
  bool GetHintData(bool& Vetoed, String& AHint, String& AShortCutText);
  // --- IdxBarHintSource: the hint, or the screen tip in the bar's look.
  bool HasHint(String& AHint, String& AShortCut) override;
  bool IsEnabled() override { return FEnabled; }
  TdxBarCustomHintViewInfo* CreateHintView(const String& AHint, const String& AShortCut) override;
  bool GetHintPlacement(const TPoint& ACursorPos, int AHeight, TPoint& APos) override;
  bool GetInterface(const TGUID& iid, void** obj) override;

  // The button's accessibility helper, made on first request and kept until the button goes.
  IdxBarAccessibilityHelper* AccessibilityHelper();
  virtual TClass GetAccessibilityHelperClass();
  // Whether keyboard navigation has the button selected (through its helper).
  virtual bool IsKeyboardSelected();

 private:
  void GlyphChanged(TObject*) { Changed(false); }
  void ScreenTipFreed(TComponent* Sender);

  bool FEnabled = true;
  int FState = StateNormal;
  TRect FRect{};
  TdxBarScreenTip* FScreenTip = nullptr;
  TNotifyEvent FOnClick;
  std::unique_ptr<TBitmap> FGlyph;
  std::unique_ptr<TcxFreeNotificator> FFreeNotificator;
};

// A bar's caption buttons; changes go to the bar.
class TdxBarCaptionButtons : public TcxOwnedInterfacedCollection {
  VAMIRE_CLASS(TdxBarCaptionButtons, TcxOwnedInterfacedCollection)
 public:
  explicit TdxBarCaptionButtons(TdxBar* ABar);
  ~TdxBarCaptionButtons() override;

  TdxBar* Bar() const { return FBar; }
  TdxBarCaptionButton* Items(int Index) const { return static_cast<TdxBarCaptionButton*>(TCollection::Items(Index)); }
  TdxBarCaptionButton* Add() { return static_cast<TdxBarCaptionButton*>(TCollection::Add()); }
  // Each enabled button takes its hot or pressed look from the point (or its keyboard selection).
  void UpdateButtonStates(const TPoint& P, bool Pressed);
  // The first enabled button whose rectangle holds P; -1 when none.
  int IndexOfButtonAt(const TPoint& P) const;
  // The union of the laid-out rectangles of all buttons, disabled ones too.
  void GetButtonsBounds(TRect& R) const;
  IdxBarAccessibilityHelper* AccessibilityHelper();
  virtual TClass GetAccessibilityHelperClass();

  // Test hooks: the changes reported and the item of the last one (null: the whole collection).
  int ChangeCount = 0;
  TCollectionItem* LastChanged = nullptr;

 protected:
  void Update(TCollectionItem* AItem) override;

 private:
  TdxBar* FBar;
};

// Draws the laid-out buttons through the painter: the caption-button
// background for the state (hot and pressed as the painter's 1 and 2), then
// the glyph centred, greyed for a disabled button. The floating caption calls
// it last, over its caption.
void dxBarDrawCaptionButtons(TdxBarPainter* APainter, HDC DC, const TdxBarControlPaintInfo& ABar,
                             TdxBarCaptionButtons* AButtons);
