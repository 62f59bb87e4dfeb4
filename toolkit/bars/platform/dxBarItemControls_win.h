// The item controls of the button and static kinds: buttons and large buttons
// (with the delayed opening and closing of the menus they drop down), labels
// and separators. The painter draws them all from the paint-info record.
#pragma once

#include "dxBarButtons_win.h"
#include "dxBarControl_win.h"

class TdxBarButtonLikeControl;
class TdxBarSubMenuControl;

// The two library-wide one-shot timers of menu items: a pointer resting on an
// item opens its menu, one leaving it closes the menu, each after 400 ms. Each
// timer has one target; starting it for another control forgets the first.
namespace dxBarDropDownTimers {
constexpr unsigned Interval = 400;
TdxBarButtonLikeControl* PendingOpen();
TdxBarButtonLikeControl* PendingClose();
void StartOpen(TdxBarButtonLikeControl* AControl);
void StartClose(TdxBarButtonLikeControl* AControl);
void CancelOpen();
void CancelClose();
// Deactivates the pending close's target now.
void CarryOutClose();
// Activates the pending open's target now, as the timer's tick does.
void CarryOutOpen();
// Forgets every pending step of the control (it is going, or its menu already shows).
void CancelFor(TdxBarButtonLikeControl* AControl);
}  // namespace dxBarDropDownTimers

class TdxBarButtonLikeControlDrawParams : public TdxBarItemControlDrawParams {
  VAMIRE_CLASS(TdxBarButtonLikeControlDrawParams, TdxBarItemControlDrawParams)
 public:
  using TdxBarItemControlDrawParams::TdxBarItemControlDrawParams;
  bool Down = false, DropDownEnabled = true, Lowered = false;
  TdxBarButtonStyle DropDownStyle = bsDefault;
};

class TdxBarButtonLikeControl : public TdxBarItemControl {
  VAMIRE_CLASS(TdxBarButtonLikeControl, TdxBarItemControl)
 public:
  using TdxBarItemControl::TdxBarItemControl;
  void BeforeDestruction() override;
  bool AnimateOpening = false;

  void Activate(bool Immediate, bool ByMouse) override;
  void Deactivate(bool Immediate) override;
  bool IsDropDownKey(uint16_t Key) override;
  TClass GetDrawParamsClass() override { return TdxBarButtonLikeControlDrawParams::StaticClass(); }
  TdxBarButtonLikeControlDrawParams* ButtonParams() const {
    return static_cast<TdxBarButtonLikeControlDrawParams*>(DrawParams());
  }

  virtual int GetDropDownArrowWidth();
  // Enabled, or at design time.
  virtual bool CanBeActivated();
  // Marks the parent bar control as dropped down, then activates.
  virtual void DropDownByKeyboard();
  virtual TCustomdxBarControl* GetSubMenuControl() { return nullptr; }
  // Whether the painter draws the selected or the pressed frame.
  virtual bool IsSelectedFrameDrawn() { return IsSelected(); }
  virtual bool IsPressedFrameDrawn() { return Pressed(); }
  // The dynamic steps that open and close the control's menu.
  virtual void DropDown(bool) {}
  virtual void CloseDropDown() {}
};

class TdxBarButtonControl : public TdxBarButtonLikeControl {
  VAMIRE_CLASS(TdxBarButtonControl, TdxBarButtonLikeControl)
 public:
  using TdxBarButtonLikeControl::TdxBarButtonLikeControl;
  bool MenuOpen = false;
  TdxBarButton* Button() const { return dynamic_cast<TdxBarButton*>(Item()); }

  virtual TdxBarPaintStyle GetPaintStyle();
  // psCaption on a toolbar for a button without a glyph.
  virtual TdxBarPaintStyle GetPaintStyleWithoutGlyph(TdxBarPaintStyle Style);
  bool IsMenuLike() { return GetPaintKind() == 1; }
  int GetClassicContentParts() override;
  bool HasDropDownPart() override;
  int GetPartCount() override { return HasDropDownPart() ? 2 : 1; }
  void CalcParts() override;
  int GetExtraWidth() override;
  int CalcToolbarWidth() override;
  int CalcToolbarHeight() override;
  bool ClosesMenusOnClick() override;
  bool HoldsMouseCapture() override;
  bool IsShowingDropDown() override { return MenuOpen; }
  // The button's drop-down menu while this control has it open (null otherwise).
  TdxBarSubMenuControl* SubMenu() const;
  TCustomdxBarControl* GetSubMenuControl() override;
  TCustomdxBarControl* GetDroppedDownBarControl() override;
  bool CanDropDownMenu() const;
  // The arrow part drops the button's menu down beside or below the button.
  void DropDown(bool ByMouse) override;
  void CloseDropDown() override;
  // The drop-down menu closed.
  void DropDownClosed();
  bool IsPressedNow();
  void PaintStyleChanged() override;
  void FillDrawParams(bool Full) override;
  void FillPaintInfo(TdxBarItemPaintInfo& Info) override;
  void DrawContent(const TRect& R, int Flag) override;
  // Part 0 clicks; a checked style toggles Down first.
  void ExecuteClick(bool ByMouse) override;
};

class TdxBarLargeButtonControl : public TdxBarButtonControl {
  VAMIRE_CLASS(TdxBarLargeButtonControl, TdxBarButtonControl)
 public:
  using TdxBarButtonControl::TdxBarButtonControl;
  TdxBarLargeButton* LargeButton() const { return dynamic_cast<TdxBarLargeButton*>(Item()); }
  int GetClassicContentParts() override;
  int GetClassicGlyphSize() override { return IsMenuLike() ? 0 : 2; }
  // On a toolbar: the large glyph where its layout puts it, the caption beside or under it.
  void DrawContent(const TRect& R, int Flag) override;
  // In the large view a hot button takes its hot image first, any other its large one first.
  bool GetImageInfo(int ASize, int& AImageIndex, TCustomImageList*& AImages, TBitmap*& AGlyph) override;
  int GetDropDownArrowWidth() override;
  bool UsesGrayScaleGlyph() override;
  int CalcToolbarWidth() override;
  int CalcToolbarHeight() override;
  void LargeGlyphChanged() override;
};

// A label: drawn, never clicked, selected only while customizing.
class TdxBarStaticLikeControlDrawParams : public TdxBarItemControlDrawParams {
  VAMIRE_CLASS(TdxBarStaticLikeControlDrawParams, TdxBarItemControlDrawParams)
 public:
  using TdxBarItemControlDrawParams::TdxBarItemControlDrawParams;
};

class TdxBarCustomStaticControl : public TdxBarItemControl {
  VAMIRE_CLASS(TdxBarCustomStaticControl, TdxBarItemControl)
 public:
  using TdxBarItemControl::TdxBarItemControl;
  bool CanClick() override { return false; }
  bool CanSelect() override;
  int GetClassicContentParts() override;
  TClass GetDrawParamsClass() override { return TdxBarStaticLikeControlDrawParams::StaticClass(); }
  void DrawContent(const TRect& R, int Flag) override;
};

class TdxBarSeparatorControlDrawParams : public TdxBarStaticLikeControlDrawParams {
  VAMIRE_CLASS(TdxBarSeparatorControlDrawParams, TdxBarStaticLikeControlDrawParams)
 public:
  using TdxBarStaticLikeControlDrawParams::TdxBarStaticLikeControlDrawParams;
  bool IsFirst = false;  // the first shown link of its collection
};

class TdxBarSeparatorControl : public TdxBarCustomStaticControl {
  VAMIRE_CLASS(TdxBarSeparatorControl, TdxBarCustomStaticControl)
 public:
  using TdxBarCustomStaticControl::TdxBarCustomStaticControl;
  TdxBarSeparatorControlDrawParams* SeparatorParams() const {
    return static_cast<TdxBarSeparatorControlDrawParams*>(DrawParams());
  }
  int GetClassicContentParts() override;
  TClass GetDrawParamsClass() override { return TdxBarSeparatorControlDrawParams::StaticClass(); }
  void FillDrawParams(bool Full) override;
  void FillPaintInfo(TdxBarItemPaintInfo& Info) override;
  void DrawContent(const TRect& R, int Flag) override;
  // Bold whatever the item's style says.
  void ApplyStyleFont(HFONT AFont, TcxStyle* AStyle, TdxBarSavedFont& Saved) override;
  void RestoreFont(const TdxBarSavedFont& Saved) override;
  int GetIconAreaWidth() override { return 0; }
  TRect GetContentMargins(int) override { return GetPainter()->SeparatorCaptionMargins(); }
  int CalcMenuItemHeight() override;
  int GetMinWidth() override;
  int CalcSmallHeight() override { return GetTextSize(); }
  int CalcToolbarWidth() override;
};
