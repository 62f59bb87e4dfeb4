// The item controls of buttons, large buttons, labels and separators.
#include "dxBarItemControls_win.h"

#include <algorithm>

#include "Menus.h"
#include "dxBarPaintUtils.h"
#include "dxBarSubMenu_win.h"
#include "cxControlsBase_win.h"

// --- The delayed opening and closing of menu items -----------------------------------------

namespace {

// A one-shot timer with one target: firing forgets the target before acting,
// so what the target does may start the timer again.
class TdxBarDropDownTimer : public TcxTimer {
 public:
  // The timer is switched off before its interval and handler are set, so it cannot tick until
  // Start gives it a target.
  explicit TdxBarDropDownTimer(bool AOpens) : TcxTimer(nullptr), FOpens(AOpens) {
    SetEnabled(false);
    SetInterval(dxBarDropDownTimers::Interval);
    SetOnTimer(TNotifyEvent(this, &TdxBarDropDownTimer::Tick));
  }
  TdxBarButtonLikeControl* Target() const { return FTarget; }
  // There is one target per timer, so a new start replaces the earlier target without acting on
  // it. Switching the timer off and on again makes the new target wait the full interval.
  void Start(TdxBarButtonLikeControl* AControl) {
    SetEnabled(false);
    FTarget = AControl;
    SetEnabled(true);
  }
  void Cancel() {
    SetEnabled(false);
    FTarget = nullptr;
  }
  // Carries the step out now, as if the time had passed.
  void Fire() {
    TdxBarButtonLikeControl* target = FTarget;
    Cancel();
    if (!target) return;
    // Immediate is true in both calls. With false, Activate and Deactivate would only start a
    // timer again for an item in a menu, and the step would never be carried out.
    if (FOpens) target->Activate(true, true);
    else target->Deactivate(true);
  }

 private:
  void Tick(TObject*) { Fire(); }
  bool FOpens;
  TdxBarButtonLikeControl* FTarget = nullptr;
};

TdxBarDropDownTimer& OpenTimer() {
  static TdxBarDropDownTimer* timer = new TdxBarDropDownTimer(true);  // lives as long as the timer window
  return *timer;
}
// Opening and closing have a timer each, because both can wait at once: when the pointer goes from
// one open menu item to the next, the first waits to close while the second waits to open.
TdxBarDropDownTimer& CloseTimer() {
  static TdxBarDropDownTimer* timer = new TdxBarDropDownTimer(false);
  return *timer;
}

}  // namespace

namespace dxBarDropDownTimers {
TdxBarButtonLikeControl* PendingOpen() { return OpenTimer().Target(); }
TdxBarButtonLikeControl* PendingClose() { return CloseTimer().Target(); }
void StartOpen(TdxBarButtonLikeControl* AControl) { OpenTimer().Start(AControl); }
void StartClose(TdxBarButtonLikeControl* AControl) { CloseTimer().Start(AControl); }
void CancelOpen() { OpenTimer().Cancel(); }
void CancelClose() { CloseTimer().Cancel(); }
void CarryOutClose() { CloseTimer().Fire(); }
void CarryOutOpen() { OpenTimer().Fire(); }
// Clears the control from whichever timer holds it and leaves alone a step that waits for another
// control.
void CancelFor(TdxBarButtonLikeControl* AControl) {
  if (PendingOpen() == AControl) CancelOpen();
  if (PendingClose() == AControl) CancelClose();
}
}  // namespace dxBarDropDownTimers

// --- Button-like controls ------------------------------------------------------------------

void TdxBarButtonLikeControl::BeforeDestruction() {
  // The timers keep plain pointers, so a control must leave them before it goes. Otherwise the
  // next tick would call into a destroyed object.
  dxBarDropDownTimers::CancelFor(this);
  if (IsShowingDropDown()) CloseDropDown();
  TdxBarItemControl::BeforeDestruction();
}

// While designing, a disabled item counts as well, so Activate can still drop its menu down.
bool TdxBarButtonLikeControl::CanBeActivated() {
  TdxBarManager* manager = BarManager();
  return IsEnabled() || (manager && manager->IsDesigning());
}

void TdxBarButtonLikeControl::Activate(bool Immediate, bool ByMouse) {
  namespace timers = dxBarDropDownTimers;
  // The menu is already there, so nothing has to open. Cancelling here also takes back a close
  // that Deactivate started when the pointer left the item, which keeps the menu up when the
  // pointer returns.
  if (IsShowingDropDown()) {
    timers::CancelFor(this);
    return;
  }
  TdxBarItemControl::Activate(Immediate, ByMouse);
  if (!HasDropDownPart() || !CanBeActivated() || !Parent()) return;
  // Outside a menu, being activated is not enough to drop down: the bar must be customizing or
  // already be marked as downed. DropDownByKeyboard sets that mark for this test.
  if (!InMenu()) {
    if (Parent()->IsCustomizing() || Parent()->IsDowned) DropDown(ByMouse);
    return;
  }
  TdxBarManager* manager = BarManager();
  if (Immediate || (manager && manager->IsCustomizingOrDesigning())) {
    // A close that still waits, usually that of the item left a moment ago, is done first, so its
    // menu is gone before this one opens.
    timers::CarryOutClose();
    DropDown(ByMouse);
    return;
  }
  // A close may still wait for this control although its menu has gone by other means. It is
  // dropped, so it cannot fire against the menu about to open.
  if (timers::PendingClose() == this) timers::CancelClose();
  timers::StartOpen(this);
}

// Ends the activation now or after a delay. The delay applies only to an item in a living menu
// outside customizing and designing. In all other cases the timers are cleared, the base class is
// told and an open drop-down is closed at once.
void TdxBarButtonLikeControl::Deactivate(bool Immediate) {
  namespace timers = dxBarDropDownTimers;
  TCustomdxBarControl* parent = Parent();
  TdxBarManager* manager = BarManager();
  if (Immediate || !parent || !InMenu() || parent->IsDestroying() ||
      (manager && manager->IsCustomizingOrDesigning())) {
    timers::CancelFor(this);
    TdxBarItemControl::Deactivate(Immediate);
    if (IsShowingDropDown()) CloseDropDown();
    return;
  }
  if (timers::PendingOpen() == this) timers::CancelOpen();
  if (IsShowingDropDown()) {
    // The menu stays while the pointer may still come back to it.
    timers::StartClose(this);
    return;
  }
  TdxBarItemControl::Deactivate(Immediate);
}

// The key depends on where the menu appears: beside an item in a menu, so the right arrow opens
// it, and by a button on a bar with the up or down arrow.
bool TdxBarButtonLikeControl::IsDropDownKey(uint16_t Key) {
  if (InMenu()) return Key == VK_RIGHT;
  return Key == VK_UP || Key == VK_DOWN;
}

int TdxBarButtonLikeControl::GetDropDownArrowWidth() {
  if (InMenu()) return Parent()->MenuArrowWidth();
  TdxBarManager* manager = BarManager();
  return manager ? manager->ButtonArrowWidth() : 11;
}

void TdxBarButtonLikeControl::DropDownByKeyboard() {
  // The mark must be set before Activate, which refuses to drop down from a bar that is neither
  // downed nor customizing. Passing false for ByMouse lets the menu open without the pointer being
  // over the arrow.
  if (Parent()) Parent()->IsDowned = true;
  Activate(true, false);
}

// --- Button control ------------------------------------------------------------------------

TdxBarPaintStyle TdxBarButtonControl::GetPaintStyle() {
  // Without a link the style is psStandard. Outside menu-like places a style is kept only if there
  // is an image to show. A button with psCaptionGlyph but no image therefore becomes psCaption
  // instead of leaving an empty glyph area.
  const TdxBarPaintStyle style = ItemLink() ? ItemLink()->GetPaintStyle() : psStandard;
  return IsMenuLike() ? style : GetPaintStyleWithoutGlyph(style);
}

TdxBarPaintStyle TdxBarButtonControl::GetPaintStyleWithoutGlyph(TdxBarPaintStyle Style) {
  return HasImage(GetClassicGlyphSize()) ? Style : psCaption;
}

// Turns the paint style into the parts to lay out. On a toolbar, psStandard with an image gives
// the glyph alone, and without one the caption alone. In a menu-like place psStandard gives both
// parts, whether or not there is an image.
int TdxBarButtonControl::GetClassicContentParts() {
  const bool glyph = HasImage(GetClassicGlyphSize());
  switch (GetPaintStyle()) {
    case psCaption: return dxBarCaptionPart;
    case psCaptionInMenu: return IsMenuLike() ? dxBarCaptionPart : dxBarGlyphPart;
    case psCaptionGlyph: return dxBarGlyphPart | dxBarCaptionPart;
    default:
      if (IsMenuLike()) return dxBarGlyphPart | dxBarCaptionPart;
      return glyph ? dxBarGlyphPart : dxBarCaptionPart;
  }
}

bool TdxBarButtonControl::HasDropDownPart() {
  TdxBarButton* button = Button();
  return button && button->HasDropDownPart();
}

// The order of the parts is a contract with the rest of the class: index 0 is the button's body
// and index 1 its arrow, and HotPartIndex is compared with these numbers in IsPressedNow, DropDown
// and ExecuteClick.
void TdxBarButtonControl::CalcParts() {
  std::vector<TRect> parts;
  GetPainter()->CalcButtonParts(HasDropDownPart(), GetDropDownArrowWidth(), ItemRect(), parts);
  SetParts(std::move(parts));
}

int TdxBarButtonControl::GetExtraWidth() { return HasDropDownPart() ? GetDropDownArrowWidth() : 0; }

namespace {
int LoweredGrowth(TdxBarButtonControl* AControl) {
  TdxBarButton* button = AControl->Button();
  // The frame takes one pixel plus the painter's extra width on each of two opposite sides. With
  // an extra width of 1 a lowered button grows by 2 * (1 + 1) = 4, both in width and in height.
  return button && button->Lowered() ? 2 * (1 + AControl->GetPainter()->LoweredFrameExtraWidth()) : 0;
}
}  // namespace

int TdxBarButtonControl::CalcToolbarWidth() { return TdxBarButtonLikeControl::CalcToolbarWidth() + LoweredGrowth(this); }

int TdxBarButtonControl::CalcToolbarHeight() {
  return TdxBarButtonLikeControl::CalcToolbarHeight() + LoweredGrowth(this);
}

bool TdxBarButtonControl::ClosesMenusOnClick() {
  // On a bar of kind 0 the button's own setting is not asked. Elsewhere CloseSubMenuOnClick
  // decides, and a control without a button closes the menus.
  if (Parent() && Parent()->GetKind() == 0) return true;
  TdxBarButton* button = Button();
  return !button || button->CloseSubMenuOnClick;
}

bool TdxBarButtonControl::HoldsMouseCapture() { return Parent() && Parent()->GetKind() == 1 && !MenuOpen; }

bool TdxBarButtonControl::IsPressedNow() {
  TdxBarButton* button = Button();
  const bool checkedStyle = button && button->IsCheckable();
  // This is the live press: bar and control are active and the pointer is over the body, not the
  // arrow. The fallback below leaves out checkable buttons, which show their lasting state through
  // Down instead.
  if (Parent() && Parent()->IsActive() && IsActive() && IsSelected() && IsEnabled() && HotPartIndex() == 0)
    return true;
  return Pressed() && !checkedStyle;
}

void TdxBarButtonControl::PaintStyleChanged() {
  if (Parent() && Parent()->CanRebuild()) Parent()->Rebuild();
}

void TdxBarButtonControl::FillDrawParams(bool Full) {
  TdxBarButtonLikeControl::FillDrawParams(Full);
  TdxBarButtonLikeControlDrawParams& p = *ButtonParams();
  TdxBarButton* button = Button();
  // On a partial fill or without a button, the fields below keep what the last full fill gave
  // them. FillPaintInfo reads them from there and does not ask the button again.
  if (!Full || !button) return;
  p.ShortCutText = button->ShortCut() ? ShortCutToText(button->ShortCut()) : String();
  p.Pressed = IsPressedNow();
  p.Down = button->Down();
  p.DroppedDown = MenuOpen;
  p.DropDownEnabled = button->DropDownEnabled();
  p.Lowered = button->Lowered();
  p.DropDownStyle = button->ButtonStyle();
}

void TdxBarButtonControl::FillPaintInfo(TdxBarItemPaintInfo& Info) {
  TdxBarButtonLikeControl::FillPaintInfo(Info);
  const TdxBarButtonLikeControlDrawParams& p = *ButtonParams();
  Info.Down = p.Down;
  // The arrow depends only on the button having a drop-down part. A button whose drop-down is
  // disabled or has no menu still shows the arrow, but CanDropDownMenu keeps it from opening.
  Info.ShowsArrow = Info.SplitButton = p.HasDropDownPart;
  Info.ArrowWidth = GetDropDownArrowWidth();
  Info.ButtonGroupFrame = p.Lowered;
}

void TdxBarButtonControl::DrawContent(const TRect& R, int) {
  TdxBarItemPaintInfo info;
  FillPaintInfo(info);
  info.ItemRect = R;
  GetPainter()->DrawButtonLikeItem(DrawParams()->Canvas->Handle(), info);
}

bool TdxBarButtonControl::CanDropDownMenu() const {
  TdxBarButton* button = Button();
  return button && button->HasDropDownPart() && button->DropDownEnabled() && button->DropDownMenu();
}

// Several buttons can share one popup menu, so a menu control that exists need not belong to this
// one. It counts only while OpenerButton names this control and the menu is not being destroyed.
TdxBarSubMenuControl* TdxBarButtonControl::SubMenu() const {
  TdxBarButton* button = Button();
  TdxBarSubMenuControl* menu = button && button->DropDownMenu() ? button->DropDownMenu()->GetBarControl() : nullptr;
  return menu && menu->OpenerButton == this && !menu->IsDestroying() ? menu : nullptr;
}

TCustomdxBarControl* TdxBarButtonControl::GetSubMenuControl() { return SubMenu(); }
TCustomdxBarControl* TdxBarButtonControl::GetDroppedDownBarControl() { return SubMenu(); }

void TdxBarButtonControl::DropDown(bool ByMouse) {
  TCustomdxBarControl* parent = Parent();
  // By the mouse only the arrow drops down; the keys drop down from anywhere.
  if (MenuOpen || !parent || !CanDropDownMenu() || (ByMouse && HotPartIndex() != 1)) return;
  // Selecting the control and popping up the menu can both run code that destroys it. The guard is
  // asked after each, before a member is touched again.
  TdxBarObjectGuard self(this);
  // Set before the menu exists: a nested call is then turned away at the top, and the repaint
  // below already shows the button as dropped down.
  MenuOpen = true;
  if (parent->GetSelectedItemControl() != this) parent->SelectItemControl(this);
  if (!self.Alive()) return;
  Repaint();
  const TRect r = ItemRect();
  TPoint p;
  if (parent->GetKind() == 2) {
    p = parent->ClientToScreen(TPoint{r.Right, r.Top});
    // Raised by the menu's borders, so that the first item of the new menu is level with this one.
    // With borders of 1 and 2, an item whose top is at 40 on the screen gets its menu at 37.
    p.Y -= GetPainter()->SubMenuOuterBorder() + GetPainter()->SubMenuInnerBorder();
  } else if (parent->IsVertical()) {
    p = parent->ClientToScreen(TPoint{r.Right, r.Top});
  } else {
    p = parent->ClientToScreen(TPoint{r.Left, r.Bottom});
  }
  Button()->DropDown(this, p.X, p.Y, ByMouse);
  // SubMenu is empty if the popup did not open or has closed again already. MenuOpen must then be
  // taken back, or the button would look dropped down and refuse each later attempt.
  if (self.Alive() && !SubMenu()) DropDownClosed();
}

void TdxBarButtonControl::CloseDropDown() {
  if (TdxBarSubMenuControl* menu = SubMenu()) {
    // The tie is cut before hiding, so that whatever Hide sets off no longer finds this control as
    // the opener. The state is then reset below, whether or not there was a menu.
    menu->OpenerButton = nullptr;
    menu->Hide();
  }
  DropDownClosed();
}

void TdxBarButtonControl::DropDownClosed() {
  // Closing can be reported more than once for the same menu. Only the first report changes the
  // state and repaints.
  if (!MenuOpen) return;
  MenuOpen = false;
  Repaint();
}

// A mouse click on the arrow only toggles the menu and does not reach the item. A click on the
// body, with no part hot (-1) or from the keyboard toggles a checkable button and goes on to the
// base class.
void TdxBarButtonControl::ExecuteClick(bool ByMouse) {
  TdxBarButton* button = Button();
  if (ByMouse && HotPartIndex() == 1) {
    if (MenuOpen) CloseDropDown();
    else DropDown(true);
    return;
  }
  if (ByMouse && HotPartIndex() != 0 && HotPartIndex() != -1) return;
  TdxBarObjectGuard self(this);
  if (button && button->IsCheckable()) button->SetDown(!button->Down());
  if (!self.Alive()) return;
  // Closes the drop-down and clears the timers before the click is carried out, so the item's
  // action does not run with this button's menu still open.
  Deactivate(true);
  TdxBarButtonLikeControl::ExecuteClick(ByMouse);
}

// --- Large button control ------------------------------------------------------------------

int TdxBarLargeButtonControl::GetClassicContentParts() {
  if (IsMenuLike()) return TdxBarButtonControl::GetClassicContentParts();
  TdxBarItem* item = Item();
  // On a toolbar the glyph part is laid out even without an image, and the caption depends on
  // ShowCaption alone. The link's paint style plays no role here.
  return dxBarGlyphPart | (item && item->ShowCaption() ? dxBarCaptionPart : 0);
}

// Looks for the image in order of preference, but only for glyph size 2 outside menu-like places.
// A hot button tries the hot image and then the large one, and a button at rest the reverse, so
// either stands in for the other. The small image and the base class come last.
bool TdxBarLargeButtonControl::GetImageInfo(int ASize, int& AImageIndex, TCustomImageList*& AImages,
                                            TBitmap*& AGlyph) {
  TdxBarLargeButton* button = LargeButton();
  TdxBarManager* manager = BarManager();
  if (IsMenuLike() || ASize != 2 || !button || !manager)
    return TdxBarButtonControl::GetImageInfo(ASize, AImageIndex, AImages, AGlyph);
  auto fromSet = [&](TBitmap* Glyph, TCustomImageList* List, int Index) {
    // A bitmap with an area wins over an image list. The outputs are set only on success and
    // always as a pair, so the caller gets a bitmap or a list with a valid index, never both.
    if (Glyph && Glyph->Width() > 0 && Glyph->Height() > 0) {
      AGlyph = Glyph;
      AImages = nullptr;
      AImageIndex = -1;
      return true;
    }
    if (List && Index >= 0 && Index < List->Count()) {
      AGlyph = nullptr;
      AImages = List;
      AImageIndex = Index;
      return true;
    }
    return false;
  };
  auto hot = [&] { return fromSet(button->HotGlyph(), manager->HotImages(), button->HotImageIndex()); };
  auto large = [&] { return fromSet(button->LargeGlyph(), manager->LargeImages(), button->LargeImageIndex()); };
  const bool isHot = IsSelected() || HotPartIndex() >= 0;
  if (isHot ? hot() || large() : large() || hot()) return true;
  AGlyph = nullptr;
  // The small index is looked up in the large list if there is one. With ten large images, no
  // large index and ImageIndex 3, image 3 of the large list is shown; the manager's ordinary
  // images serve only when it has no large list.
  AImages = manager->LargeImages() ? manager->LargeImages() : manager->Images();
  AImageIndex = button->ImageIndex();
  if (AImages && AImageIndex >= 0 && AImageIndex < AImages->Count()) return true;
  return TdxBarButtonControl::GetImageInfo(ASize, AImageIndex, AImages, AGlyph);
}

int TdxBarLargeButtonControl::GetDropDownArrowWidth() {
  if (IsMenuLike()) return TdxBarButtonControl::GetDropDownArrowWidth();
  TdxBarManager* manager = BarManager();
  return manager ? manager->LargeButtonArrowWidth() : 13;
}

bool TdxBarLargeButtonControl::UsesGrayScaleGlyph() {
  TdxBarLargeButton* button = LargeButton();
  // The gray look belongs to an enabled button at rest. Selecting it brings the colors back, and a
  // disabled one is left to the painter's own look.
  return button && button->AutoGrayScale() && IsEnabled() && !IsSelected();
}

void TdxBarLargeButtonControl::DrawContent(const TRect& R, int Flag) {
  if (IsMenuLike() || DrawParams()->ViewSize() != 2) return TdxBarButtonControl::DrawContent(R, Flag);
  TdxBarItemPaintInfo info;
  FillPaintInfo(info);
  info.ItemRect = R;
  HDC dc = DrawParams()->Canvas->Handle();
  TdxBarPainter* painter = GetPainter();
  painter->FillItemBackground(dc, info, painter->GlyphBackgroundBrush(info), painter->FillsItemBackgroundSolid(info), R);
  // A look whose frame fills draws it under the glyph and caption.
  if (painter->UsesNativeGlyphFrame()) painter->DrawGlyphFrame(dc, info, R);
  painter->DrawItemGlyph(DrawParams(), dc, R);
  {
    // In the item's font, not whatever the DC last held.
    const HGDIOBJ oldFont = dxbar_paint::SelectFontIfNeeded(dc, info.Font);
    // The caption is placed against the image bounds already worked out by the view info, on the
    // side the glyph layout leaves. Without an item the glyph is taken to be on top.
    painter->DrawLargeButtonCaption(DrawParams(), dc, R, ViewInfo()->ImageBounds(),
                                    Item() ? int(Item()->GlyphLayout()) : int(glTop));
    if (oldFont) SelectObject(dc, oldFont);
  }
  // A native frame was drawn under the glyph: drawn again it would cover it.
  if (!painter->UsesNativeGlyphFrame()) painter->DrawGlyphFrame(dc, info, R);
}

int TdxBarLargeButtonControl::CalcToolbarWidth() {
  TdxBarLargeButton* button = LargeButton();
  // A width set on the button is final: neither the arrow nor a lowered frame is added to it. Zero
  // means that the width is calculated.
  if (button && button->Width() != 0) return button->Width();
  return TdxBarButtonControl::CalcToolbarWidth() + GetExtraWidth();
}

int TdxBarLargeButtonControl::CalcToolbarHeight() {
  TdxBarLargeButton* button = LargeButton();
  if (button && button->Height() != 0) return button->Height();
  return TdxBarButtonControl::CalcToolbarHeight();
}

void TdxBarLargeButtonControl::LargeGlyphChanged() {
  TdxBarLargeButton* button = LargeButton();
  // With both sizes fixed a new glyph cannot change the layout, so painting is enough. If only one
  // is fixed, the other may follow the glyph and the bar has to be laid out again.
  if (IsMenuLike() || (button && button->Width() != 0 && button->Height() != 0)) Repaint();
  else if (Parent() && Parent()->CanRebuild()) Parent()->Rebuild();
}

// --- Labels and separators -----------------------------------------------------------------

bool TdxBarCustomStaticControl::CanSelect() {
  TdxBarManager* manager = BarManager();
  // Labels and separators do nothing when chosen, so they can be selected only while the bars are
  // being customized or designed.
  return TdxBarItemControl::CanSelect() && manager && manager->IsCustomizingOrDesigning();
}

int TdxBarCustomStaticControl::GetClassicContentParts() {
  TdxBarItem* item = Item();
  return (item && item->ShowCaption() ? dxBarCaptionPart : 0) | (HasImage(GetClassicGlyphSize()) ? dxBarGlyphPart : 0);
}

void TdxBarCustomStaticControl::DrawContent(const TRect& R, int) {
  TdxBarItemPaintInfo info;
  FillPaintInfo(info);
  info.ItemRect = R;
  GetPainter()->DrawStaticItem(DrawParams()->Canvas->Handle(), info);
}

int TdxBarSeparatorControl::GetClassicContentParts() {
  TdxBarItem* item = Item();
  return GetPaintKind() == 1 && item && item->ShowCaption() ? dxBarCaptionPart : 0;
}

void TdxBarSeparatorControl::FillDrawParams(bool Full) {
  TdxBarCustomStaticControl::FillDrawParams(Full);
  // Being first is judged among the shown links. The answer is kept in the draw parameters, where
  // both painting and CalcMenuItemHeight read it, so the two agree about the leading line.
  SeparatorParams()->IsFirst = ItemLink() && ItemLink()->GetShownIndex() == 0;
}

void TdxBarSeparatorControl::FillPaintInfo(TdxBarItemPaintInfo& Info) {
  TdxBarCustomStaticControl::FillPaintInfo(Info);
  Info.FirstInBar = SeparatorParams()->IsFirst;
}

void TdxBarSeparatorControl::DrawContent(const TRect& R, int) {
  TdxBarItemPaintInfo info;
  FillPaintInfo(info);
  info.ItemRect = R;
  TdxBarControlPaintInfo bar;
  // The painter also gets the bar's measures, in the bar's own coordinates starting at 0, 0.
  // Without a parent they keep their defaults.
  if (TCustomdxBarControl* parent = Parent()) {
    bar.DockingStyle = parent->DockingStyle();
    bar.Bounds = TRect{0, 0, parent->Width(), parent->Height()};
    bar.ClientRect = TRect{0, 0, parent->ClientWidth(), parent->ClientHeight()};
    bar.ToolbarBrush = parent->GetToolbarBrush();
    bar.Vertical = parent->IsVertical();
  }
  GetPainter()->DrawSeparatorItem(DrawParams()->Canvas->Handle(), info, bar);
}

void TdxBarSeparatorControl::ApplyStyleFont(HFONT AFont, TcxStyle*, TdxBarSavedFont& Saved) {
  TdxBarCustomStaticControl::ApplyStyleFont(AFont, nullptr, Saved);
  // The bold style goes on after the base class has applied the font. RestoreFont clears it again,
  // so the two calls have to be paired.
  if (TcxCanvas* canvas = Canvas()) canvas->Font()->SetStyle(TFontStyles{fsBold});
}

void TdxBarSeparatorControl::RestoreFont(const TdxBarSavedFont& Saved) {
  TdxBarCustomStaticControl::RestoreFont(Saved);
  if (TcxCanvas* canvas = Canvas()) canvas->Font()->SetStyle(TFontStyles{});
}

int TdxBarSeparatorControl::CalcMenuItemHeight() {
  // Relies on draw parameters that are already filled. Without a caption the row is just a group
  // gap. With one, the first separator adds one line and the others two: with a separator size of
  // 2 and a base height of 18, that is 20 and 22.
  if (!(DrawParams()->ContentParts & dxBarCaptionPart)) return Parent() ? Parent()->GetBeginGroupSize() : 0;
  const int lines = SeparatorParams()->IsFirst ? 1 : 2;
  return GetPainter()->SeparatorSize() * lines + TdxBarCustomStaticControl::CalcMenuItemHeight();
}

int TdxBarSeparatorControl::GetMinWidth() {
  // The caption is not counted, so a long one does not by itself set the least width of the menu.
  return GetPainter()->MenuIconAreaSize(this) + (Parent() ? Parent()->IconAreaSize() : 0);
}

int TdxBarSeparatorControl::CalcToolbarWidth() { return Parent() ? Parent()->GetBeginGroupSize() : 0; }
