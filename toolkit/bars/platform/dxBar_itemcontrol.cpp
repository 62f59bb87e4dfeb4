// The item control base: one link shown inside a bar control, with its view
// levels, parts, click, change notices, style font and sizes; and the link's
// side of it (making and freeing its control).
#include <windows.h>

#include <algorithm>

#include "SysUtils.h"
#include "dxBarControl_win.h"
#include "dxBarDock_win.h"
#include "dxBarSubMenu_win.h"
#include "dxBarAccessibility_win.h"
#include "dxBar_internal.h"

namespace {

// A rectangle with zero or negative width or height counts as empty, so a link that was never laid
// out ends Draw at once.
bool IsEmptyRect(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

// The right and bottom edges are excluded, so two parts that share an edge do not both claim a
// point: Left 10 and Right 20 take X from 10 to 19.
bool Contains(const TRect& R, const TPoint& P) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

// A bitmap object without pixels counts as no glyph, the same as a null pointer.
bool IsGlyphEmpty(TBitmap* Glyph) { return !Glyph || Glyph->Width() == 0 || Glyph->Height() == 0; }

TcxStyle* ItemStyle(TdxBarItem* AItem) { return AItem ? AItem->Style() : nullptr; }

// A style may carry just a colour; without an assigned font the item is measured and drawn in the
// bar's font.
bool StyleAssignsFont(TcxStyle* AStyle) {
  return AStyle && AStyle->AssignedValues().Contains(TcxStyleValue::svFont);
}

}  // namespace

// --- The link's side -----------------------------------------------------------------------

TCustomdxBarControl* TdxBarItemLink::BarControl() const {
  // Null both for a link outside a collection and for a collection without a bar control; callers
  // have to check.
  TdxBarItemLinks* links = GetLinks();
  return links ? links->BarControl() : nullptr;
}

// Does nothing when the link already has a control or has no item, and makes none for a bar that
// is being destroyed. FControl is assigned after CreateFor has returned, so when initialization
// throws, the link is left without a control.
void TdxBarItemLink::CreateControl() {
  if (FControl || !FItem) return;
  TCustomdxBarControl* bar = BarControl();
  if (!bar || bar->IsDestroying()) return;
  if (TClass cls = FItem->GetItemControlClass(this)) FControl = TdxBarItemControl::CreateFor(cls, this);
}

// The control's destructor already clears the link's FControl when it points to that control; the
// assignment at the end covers the remaining cases.
void TdxBarItemLink::FreeControl() {
  if (TdxBarItemControl* control = FControl) control->Free();
  FControl = nullptr;
}

// While the manager's updates are locked the old control stays in place, so a caller can't count
// on a new one after this call.
void TdxBarItemLink::RecreateControl() {
  TdxBarManager* manager = GetBarManager();
  if (manager && manager->IsUpdateLocked()) return;
  FreeControl();
  CreateControl();
}

// Compares addresses without reading AControl, so a control that may be gone can be asked about.
// Null would match a link that has no control.
bool TdxBarItemLinks::HasItemControl(const TdxBarItemControl* AControl) const {
  for (int i = 0; i < Count(); ++i)
    if (Links(i)->Control() == AControl) return true;
  return false;
}

// --- Draw parameters and view info ---------------------------------------------------------

void TdxBarItemControlDrawParams::SetViewSize(int Value) {
  // FillDrawParams sets the size on every call, so the early return is what keeps the cached image
  // alive between paints; a real change of size drops it.
  if (FViewSize == Value) return;
  FViewSize = Value;
  if (FItemControl && FItemControl->CachedImageOptions()) FItemControl->CachedImageOptions()->Invalidate();
}

TdxBarItemControlViewInfo::TdxBarItemControlViewInfo(TdxBarItemControl* AControl)
    : TcxInterfacedPersistent(nullptr), FControl(AControl) {}

// Takes itself off the bar's list of shown view infos, which would otherwise hold a dangling
// pointer. It asks the control for its parent, so it has to run while the control's fields are
// still intact; a bar being destroyed is left alone.
TdxBarItemControlViewInfo::~TdxBarItemControlViewInfo() {
  TCustomdxBarControl* parent = FControl ? FControl->Parent() : nullptr;
  if (parent && !parent->IsDestroying())
    if (TCustomdxBarControlViewInfo* list = parent->ViewInfo()) list->RemoveShownViewInfo(this);
}

// Reads the levels from the control, so it is called after construction, once the control can
// answer, and again the cached widths start empty. The value 255 stays in FMostCompact when no
// possible level lies in the scanned range.
void TdxBarItemControlViewInfo::Initialize() {
  FAllowedLevels = FControl->GetAllowedViewLevels();
  const TdxBarItemViewLevels possible = FControl->GetPossibleViewLevels();
  FMostCompact = 255;
  for (int level = ivlControlOnly; level >= ivlLargeIconWithText; --level)
    if (possible.Contains(TdxBarItemRealViewLevel(level))) {
      // The scan runs from ivlControlOnly back to ivlLargeIconWithText, so the first hit is the
      // possible level nearest to ivlControlOnly.
      FMostCompact = level;
      break;
    }
  int highest = -1;
  for (int level = ivlLargeIconWithText; level <= ivlControlOnly; ++level)
    if (FAllowedLevels.Contains(TdxBarItemRealViewLevel(level))) {
      highest = level;
      break;
    }
  // An item whose first allowed level is the large one can't keep it inside a button group and
  // takes FMostCompact instead. That value comes from the possible levels, not the allowed ones,
  // so it may be a level the link itself does not list.
  FLevelForButtonGroup = highest == ivlLargeIconWithText ? FMostCompact : highest;
  ResetCachedValues();
}

// Clearing the flags is enough: GetWidth does not read a stored width whose Known is false.
void TdxBarItemControlViewInfo::ResetCachedValues() {
  for (TCachedWidth& w : FWidths) w.Known = false;
}

TdxBarItemAlign TdxBarItemControlViewInfo::GetAlignment() const {
  TdxBarItem* item = FControl->Item();
  return item ? item->Align() : iaLeft;
}

// The link's stored group position counts only when the control can stand in a group; otherwise
// the item is treated as standing alone.
TdxBarButtonGroupPosition TdxBarItemControlViewInfo::PositionInButtonGroup() const {
  return FControl->CanBeInButtonGroup() ? FControl->ItemLink()->ButtonGroup() : bgpNone;
}

// Measures an allowed level by switching to it for a moment, because FinalWidth takes the level
// from this object through FillDrawParams. The result is kept until ResetCachedValues. Asking for
// a level that is not allowed throws.
int TdxBarItemControlViewInfo::GetWidth(TdxBarItemRealViewLevel Level) {
  if (!FAllowedLevels.Contains(Level)) throw EdxException(L"Testing! The level is not allowed");
  TCachedWidth& cached = FWidths[Level];
  if (cached.Known) return cached.Width;
  const TdxBarItemViewLevel saved = FViewLevel;
  {
    // The level is put back also when measuring throws. The control's draw parameters still
    // describe the measured level afterwards, until the next FillDrawParams.
    TdxBarFinally restore([&] { FViewLevel = saved; });
    FViewLevel = Level;
    cached.Width = FControl->FinalWidth();
  }
  // Set after the measuring has succeeded, so a width that failed to compute is measured again
  // next time.
  cached.Known = true;
  return cached.Width;
}

// --- Creation and destruction --------------------------------------------------------------

TdxBarItemControl::TdxBarItemControl(TdxBarItemLink* ALink)
    : FItemLink(ALink), FParent(ALink ? ALink->BarControl() : nullptr) {}

// Works in two steps: the object is constructed first, then initialized, so that calls made by
// InitControl reach the overrides of derived classes. If initialization throws, the control is
// freed here, and its destructor has to cope with fields that are still null.
TdxBarItemControl* TdxBarItemControl::CreateFor(TClass AClass, TdxBarItemLink* ALink) {
  auto* control = static_cast<TdxBarItemControl*>(AClass->Create(ALink));
  try {
    control->InitControl();
  } catch (...) {
    control->Free();
    throw;
  }
  return control;
}

// The order matters: draw parameters and cached image exist before anything fills them, and the
// view info is stored in FViewInfo before Initialize calls back into this control for its levels.
void TdxBarItemControl::InitControl() {
  FDrawParams.reset(static_cast<TdxBarItemControlDrawParams*>(GetDrawParamsClass()->Create(this)));
  FCachedImage = std::make_unique<TdxCachedImageOptions>();
  FViewInfo.reset(static_cast<TdxBarItemControlViewInfo*>(GetViewInfoClass()->Create(this)));
  FViewInfo->Initialize();
  RefreshStyle();
  FHotPartIndex = -1;
  FillDrawParams(true);
  // Asked last, because the bar's choice of a default level may need the control's levels and draw
  // parameters, which are ready by now.
  if (FParent) FViewInfo->SetViewLevel(FParent->GetDefaultViewLevel(this));
}

// Lets go of what may still refer to the control while it is a complete object: a running fade,
// the bar's selection and the hint window.
void TdxBarItemControl::BeforeDestruction() {
  inherited::BeforeDestruction();
  if (TdxFader* fader = dxFader()) fader->StopFading(this);
  TdxBarManager* manager = BarManager();
  // Skipped while the manager is being destroyed or is customizing or designing, where the
  // selection is left as it is.
  if (FParent && manager && !manager->IsDestroying() && !manager->IsCustomizingOrDesigning() &&
      FParent->GetSelectedItemControl() == this) {
    // The link stays selected only while it is still shown.
    if (FParent->ItemLinks() && FParent->ItemLinks()->IndexOfLink(FItemLink) >= 0 && FItemLink->GetShownIndex() < 0)
      FParent->SetSelectedLink(nullptr);
    else
      SelectedByMouse = false;
  }
  // The hint belongs to this control, so it is taken down before the object it describes
  // disappears.
  if (manager && manager->HintObject() == this) manager->HideHint();
}

// Cuts the ties from outside first (accessibility helper, link, bar, selection), then frees what
// the control owns. The parts made by InitControl may be null here if it failed half way.
TdxBarItemControl::~TdxBarItemControl() {
  dxBarReleaseAccessibilityHelperOf(this);
  // The test protects a link that by now refers to a different control.
  if (FItemLink && FItemLink->FControl == this) FItemLink->FControl = nullptr;
  if (FParent) FParent->ForgetItemControl(this);
  if (FParent && !FParent->IsDestroying() && FParent->GetSelectedItemControl() == this &&
      FItemLink && FItemLink->GetShownIndex() < 0)
    FParent->SetSelectedLink(nullptr);
  // The background brush is created by UpdateStyleData and owned by the control; the bar's brushes
  // are not, and are not deleted here.
  if (FBackgroundBrush) DeleteObject(FBackgroundBrush);
  InvalidateObjectLinks(this);
  // The view info goes first, since its destructor still asks this control for its parent.
  FViewInfo.reset();
  FCachedImage.reset();
  FDrawParams.reset();
}

TdxBarItem* TdxBarItemControl::Item() const { return FItemLink ? FItemLink->Item() : nullptr; }

TdxBarManager* TdxBarItemControl::BarManager() const { return FItemLink ? FItemLink->GetBarManager() : nullptr; }

// During Draw this is the canvas being drawn on, otherwise the bar's own. It is null for a control
// without a bar outside Draw, which the measuring methods check.
TcxCanvas* TdxBarItemControl::Canvas() const {
  return FActiveCanvas ? FActiveCanvas : FParent ? FParent->GetCanvas() : nullptr;
}

TRect TdxBarItemControl::ItemRect() const { return FItemLink ? FItemLink->ItemRect() : TRect{}; }

// A control without a bar falls back to the shared flat painter, so sizes and looks can still be
// asked for.
TdxBarPainter* TdxBarItemControl::GetPainter() { return FParent ? FParent->GetPainter() : GetSharedFlatPainter(); }

// --- States --------------------------------------------------------------------------------

bool TdxBarItemControl::IsEnabled() {
  // A control whose link has no item counts as disabled.
  TdxBarItem* item = Item();
  return item && item->Enabled();
}

bool TdxBarItemControl::CanSelect() { return true; }

// A disabled item selected by the mouse reports itself as not selected, while one reached by the
// keyboard still does, so that keyboard navigation has a visible position.
bool TdxBarItemControl::IsSelected() const {
  if (!FParent || FParent->GetSelectedItemControl() != this) return false;
  TdxBarItem* item = Item();
  return !(item && !item->Enabled() && SelectedByMouse);
}

// An alignment other than left takes effect just while the bar gives this item part of its
// remaining space; otherwise the item is laid out as left-aligned whatever the item says.
TdxBarItemAlign TdxBarItemControl::GetRealAlign() const {
  TdxBarItem* item = Item();
  if (item && item->Align() != iaLeft && FParent && FParent->TakesRestSpace(FViewInfo.get())) return item->Align();
  return iaLeft;
}

bool TdxBarItemControl::IsItemOfOwnManager() {
  return FParent && BarManager() == FParent->GetBarManager();
}

bool TdxBarItemControl::IsRotated() { return FParent && FParent->IsRotated(); }

bool TdxBarItemControl::UsesFlatLook() { return FParent && FParent->IsFlatPainted(); }

bool TdxBarItemControl::AcceptsDoubleClick() {
  TdxBarManager* manager = BarManager();
  return ExpandsOnDoubleClick() || (manager && manager->IsDesigning());
}

// Without an item the answer is true, so a press look that was set is also taken back.
bool TdxBarItemControl::UnclickAfterDoing() const {
  TdxBarItem* item = Item();
  return !item || item->UnclickAfterDoing;
}

void TdxBarItemControl::SetPressed(bool Value) {
  if (FPressed == Value) return;
  FPressed = Value;
  PressedChanged();
}

// This base version repaints when the press ends; the start of a press causes no repaint from
// here.
void TdxBarItemControl::PressedChanged() {
  if (!FPressed) Repaint();
}

// Without a window there is nothing to repaint, which also makes the call harmless during setup.
void TdxBarItemControl::Repaint() {
  if (FParent && FParent->HandleAllocated()) FParent->RepaintItemControl(this);
}

// --- Parts and the hot part ----------------------------------------------------------------

void TdxBarItemControl::CalcParts() { FParts.assign(size_t(std::max(GetPartCount(), 0)), ItemRect()); }

// Gives -1 outside the item, the index of the first part that holds the point, or dxBarGapPart
// inside the item but between its parts. CalcParts here gives every part the whole item rectangle,
// so part 0 wins unless the parts are laid out more finely.
int TdxBarItemControl::HitTestPart(const TPoint& P) const {
  if (!Contains(ItemRect(), P)) return -1;
  for (size_t i = 0; i < FParts.size(); ++i)
    if (Contains(FParts[i], P)) return int(i);
  return dxBarGapPart;
}

// The control's own interfaces are tried before the inherited ones.
bool TdxBarItemControl::GetInterface(const TGUID& iid, void** obj) {
  return InterfaceTable<IdxFadingObject, IdxBarHintSource>(this, iid, obj) || inherited::GetInterface(iid, obj);
}

// Needs a fader object besides the painter's support. The GetFader below answers null without a
// bar, so a control without a bar does not fade even though the first test lets it through.
bool TdxBarItemControl::CanFade() {
  return (!FParent || FParent->CanFade()) && GetFader() && GetPainter()->SupportsFading();
}

TObject* TdxBarItemControl::GetFader() { return FParent ? FParent->GetFader() : nullptr; }

// Follows the pointer from part to part. Entering from -1 starts a fade in and leaving to -1 a
// fade out; a move between parts just repaints. For the path -1, 0, 1, -1 that means fade in,
// repaint alone, fade out.
void TdxBarItemControl::SetHotPoint(const TPoint& P) {
  if (!IsEnabled()) {
    // No repaint here: EnabledChanged repaints when the item becomes disabled.
    FHotPartIndex = -1;
    return;
  }
  const int part = HitTestPart(P);
  // Pointer moves within one part end here, which avoids a repaint for each mouse message.
  if (part == FHotPartIndex) return;
  const int previous = FHotPartIndex;
  FHotPartIndex = part;
  if (CanFade())
    if (TdxFader* fader = dxFader()) {
      if (previous == -1) fader->FadeIn(this);
      else if (part == -1) fader->FadeOut(this);
    }
  Repaint();
}

// --- Clicks --------------------------------------------------------------------------------

void TdxBarItemControl::ControlClick(bool ByMouse, wchar_t Key) {
  // Runs BeforeClick and then the click itself. BeforeClick may run code that frees this control
  // or its bar, so both are guarded.
  if (!IsEnabled()) return;
  TdxBarObjectGuard self(this);
  TCustomdxBarControl* parent = FParent;
  TdxBarObjectGuard parentAlive(parent);
  BeforeClick(ByMouse, Key);
  // The self test comes first because a freed control must not be handed on. The bar is also asked
  // whether it still holds the control, since a bar that lives on may have replaced its controls.
  if (self.Alive() && parentAlive.Alive() && parent->HasItemControl(this)) ExecuteClick(ByMouse);
}

// Marks the links as used, shows the press look, closes the menus and then runs the item. Closing
// or running may free this control, so everything needed later is held in locals and guards
// beforehand.
void TdxBarItemControl::ExecuteClick(bool) {
  if (FParent && FParent->GetKind() == 2) PlayMenuSound(1);
  TdxBarItemLink* original = FItemLink->GetOriginalLink();
  TdxBarItem* item = Item();
  if (!item) return;
  const bool closes = ClosesMenusOnClick();
  // The shown link may be a copy made for a menu; both it and the original are marked so that they
  // agree on recent use.
  if (closes) {
    original->MarkAsRecentlyUsed(true);
    if (FItemLink != original) FItemLink->MarkAsRecentlyUsed(true);
  }
  TdxBarObjectGuard self(this);
  TdxBarObjectGuard itemAlive(item);
  // A row in a popup that is about to close gets no press look. A toolbar button does, if it
  // unclicks after doing.
  const bool pressLook = UnclickAfterDoing() && (!closes || !FParent || !FParent->IsPopupKind());
  if (pressLook) SetPressed(true);
  // Closing a menu frees its rows, this control among them: the item still runs.
  const bool canClick = CanClick();
  // After this line members of the control may be read only behind self.Alive(); the click
  // continues with the locals alone.
  if (closes && FParent) FParent->CloseUpChain();
  if (canClick && itemAlive.Alive()) {
    // ClickLink tells the item which link was clicked, for the length of DoClick. It is cleared
    // also when DoClick throws, but not when DoClick has destroyed the item.
    item->ClickLink = original;
    TdxBarFinally clear([&] {
      if (itemAlive.Alive()) item->ClickLink = nullptr;
    });
    item->DoClick();
  }
  // The control may be gone by now, in which case there is no press look to take back.
  if (pressLook && self.Alive()) SetPressed(false);
}

void TdxBarItemControl::SelectByKeyboard() {
  if (!FParent) return;
  FParent->IsDowned = false;
  FParent->SelectItemControl(this);
}

// --- Change notifications ------------------------------------------------------------------

void TdxBarItemControl::BeginGroupChanged() {
  if (FParent) FParent->Rebuild();
}

void TdxBarItemControl::VisibleChanged() {
  if (FParent) FParent->Rebuild();
}

// In a horizontal bar that stretches client items, FinalWidth gives such an item its minimum width
// whatever its caption, so a repaint is enough. In the other cases the caption can change the
// layout and the bar is rebuilt.
void TdxBarItemControl::CaptionChanged() {
  if (GetRealAlign() == iaClient && FParent && (FParent->GetBehaviourFlags() & bcbStretchClientItems))
    Repaint();
  else if (FParent)
    FParent->Rebuild();
}

void TdxBarItemControl::EnabledChanged() {
  // The pointer may rest on the control: its hot look follows the new state.
  if (TdxBarManager* manager = BarManager(); manager && FParent) manager->SimulateMouseMove(FParent);
  // A control that becomes disabled also gives up the bar's selection, whether it came from the
  // mouse or the keyboard.
  if (!IsEnabled() && FParent && FParent->GetSelectedItemControl() == this) FParent->SetSelectedLink(nullptr);
  if (!IsEnabled()) FHotPartIndex = -1;
  Repaint();
}

void TdxBarItemControl::GlyphChanged() {
  // The picture may be new in the same bitmap object: the kept look is of the old one.
  if (FCachedImage) FCachedImage->Invalidate();
  // Compares the levels found now with those stored by Initialize. An item that gets its first
  // picture can add ivlSmallIcon to its levels, and this needs a rebuild.
  const bool levelsDiffer = !(GetAllowedViewLevels() == FViewInfo->AllowedViewLevels());
  // The exclusive or leaves the bits that differ between now and the last fill, and the mask keeps
  // the glyph's bit: the picture has appeared or vanished at the current level.
  const bool glyphBitDiffers = ((GetContentParts() ^ FDrawParams->ContentParts) & dxBarGlyphPart) != 0;
  if ((levelsDiffer || glyphBitDiffers) && FParent) {
    FParent->Rebuild();
  } else {
    // One picture replaced another, so the layout stays, but widths measured with the old picture
    // must not be used again.
    FViewInfo->ResetCachedValues();
    Repaint();
  }
}

void TdxBarItemControl::LargeGlyphChanged() {
  // View size 0 draws the small picture, so a new large one changes nothing on the screen.
  if (FDrawParams->ViewSize() == 0) return;
  if (InMenu()) Repaint();
  else if (FParent) FParent->Rebuild();
}

void TdxBarItemControl::WidthChanged() {
  // Only toolbars give an item its own width.
  if (FParent && FParent->GetKind() == 0) FParent->Rebuild();
}

// The draw parameters come first, so that parts laid out from them see the current level and
// sizes. Caption and states are not read again here, since the fill is a partial one.
void TdxBarItemControl::Recalculate() {
  FillDrawParams(false);
  CalcParts();
  Repaint();
}

// --- View levels, content and images -------------------------------------------------------

TdxBarItemViewLevels TdxBarItemControl::GetPossibleViewLevels() {
  // The icon-only level is offered just when there is a picture; without one the item would show
  // nothing.
  if (HasImage(0)) return TdxBarItemViewLevels{ivlSmallIconWithText, ivlSmallIcon};
  return TdxBarItemViewLevels{ivlSmallIconWithText};
}

// Cuts the control's levels down to those the link permits, and ignores the link when nothing
// would remain. A link permitting just ivlLargeIconWithText on a control that can do
// ivlSmallIconWithText and ivlSmallIcon gets both of these. The result is never empty, which
// Initialize relies on.
TdxBarItemViewLevels TdxBarItemControl::GetAllowedViewLevels() {
  const TdxBarItemViewLevels possible = GetPossibleViewLevels();
  if (possible.Empty()) throw EdxException(ClassName() + L".GetPossibleViewLevels = []");
  TdxBarItemViewLevels allowed = possible;
  if (FItemLink) allowed = possible * FItemLink->ViewLevels();
  return allowed.Empty() ? possible : allowed;
}

// Gives 2 for the rows of a menu with large items, 1 for large icons where both manager and
// painter agree, and 0 for small ones.
int TdxBarItemControl::GetClassicGlyphSize() {
  TdxBarItemLinks* links = FItemLink ? FItemLink->GetLinks() : nullptr;
  if (links && links->GetMenuItemSize() == misLarge) return 2;
  TdxBarManager* manager = BarManager();
  return manager && manager->LargeIcons() && GetPainter()->AllowsLargeIcons() ? 1 : 0;
}

namespace {

// The icon levels fix the size themselves; the default level and ivlControlOnly leave it to the
// manager's and the menu's settings.
int GlyphSizeOfLevel(TdxBarItemControl* AControl, TdxBarItemViewLevel Level) {
  switch (Level) {
    case ivlLargeIconWithText: return 2;
    case ivlSmallIconWithText:
    case ivlSmallIcon: return 0;
    default: return AControl->GetClassicGlyphSize();
  }
}

}  // namespace

int TdxBarItemControl::GetContentParts() {
  // The view info may not exist yet while the control is being set up; the classic parts are used
  // then.
  const TdxBarItemViewLevel level = FViewInfo ? FViewInfo->ViewLevel() : ivlDefault;
  switch (level) {
    case ivlLargeIconWithText:
    case ivlSmallIconWithText:
      return dxBarCaptionPart | (HasImage(GlyphSizeOfLevel(this, level)) ? dxBarGlyphPart : 0);
    case ivlSmallIcon: return HasImage(0) ? dxBarGlyphPart : 0;
    case ivlControlOnly: return 0;
    default: return GetClassicContentParts();
  }
}

// Gives 1 for a row in a menu, 2 for an item in a rotated bar and 0 otherwise; FillPaintInfo turns
// these numbers into InMenu and Vertical.
int TdxBarItemControl::GetPaintKind() {
  if (!FParent) return 0;
  if (FParent->GetKind() == 2) return 1;
  return FParent->IsRotated() ? 2 : 0;
}

String TdxBarItemControl::Caption() { return FItemLink ? FItemLink->Caption() : String(); }

TBitmap* TdxBarItemControl::Glyph() { return FItemLink ? FItemLink->Glyph() : nullptr; }

String TdxBarItemControl::Hint() {
  TdxBarItem* item = Item();
  return item ? item->Hint() : String();
}

TCustomImageList* TdxBarItemControl::GetImageList(int ASize) {
  TdxBarManager* manager = BarManager();
  if (!manager) return nullptr;
  // Size 2 takes the large list everywhere. Size 1 takes it outside menus and with the manager's
  // switch on; otherwise the small list serves large icons too.
  const bool large = ASize == 2 || (GetPaintKind() != 1 && ASize == 1 && manager->UseLargeImagesForLargeIcons());
  const bool disabled = !IsEnabled();
  // A missing list for disabled items falls back to the normal list, so the picture does not
  // vanish when the item is disabled.
  if (large) return disabled && manager->DisabledLargeImages() ? manager->DisabledLargeImages() : manager->LargeImages();
  return disabled && manager->DisabledImages() ? manager->DisabledImages() : manager->Images();
}

// Finds the picture to draw. A non-empty large glyph comes first at large size, then a valid entry
// in the large list; in other cases the link's own glyph is taken and wins over the list. With
// neither, the bar's fallback glyph is tried. On false the index and list may still be filled in
// and must not be used.
bool TdxBarItemControl::GetImageInfo(int ASize, int& AImageIndex, TCustomImageList*& AImages, TBitmap*& AGlyph) {
  TdxBarManager* manager = BarManager();
  TdxBarItem* item = Item();
  const bool large =
      ASize == 2 || (GetPaintKind() != 1 && ASize == 1 && manager && manager->UseLargeImagesForLargeIcons());
  AImages = GetImageList(ASize);
  AImageIndex = item ? item->ImageIndex() : -1;
  // A large index of -1 means none is set, and the ordinary ImageIndex is then looked up in the
  // large list.
  if (large && AImages && item && item->LargeImageIndex() != -1) AImageIndex = item->LargeImageIndex();
  // An index outside the list counts as no picture: with 10 images, 10 and -1 both fail.
  const bool listHolds = AImages && AImageIndex >= 0 && AImageIndex < AImages->Count();
  AGlyph = nullptr;
  if (large && item && !IsGlyphEmpty(item->LargeGlyph())) AGlyph = item->LargeGlyph();
  else if (!(large && listHolds)) AGlyph = Glyph();
  // A bitmap without pixels becomes null, so callers can test the pointer alone.
  if (IsGlyphEmpty(AGlyph)) AGlyph = nullptr;
  if (AGlyph || listHolds) return true;
  AGlyph = FParent ? FParent->GetFallbackGlyph() : nullptr;
  return AGlyph != nullptr;
}

bool TdxBarItemControl::HasImage(int ASize) {
  int index = -1;
  TCustomImageList* images = nullptr;
  TBitmap* glyph = nullptr;
  return GetImageInfo(ASize, index, images, glyph);
}

// Sizes follow the same order as the drawing: the glyph if there is one, else the list's image
// size. Without a picture, size 2 reserves 20 by 20 and the others the manager's glyph size, or 16
// without a manager.
TSize TdxBarItemControl::GetGlyphSize(int ASize) {
  int index = -1;
  TCustomImageList* images = nullptr;
  TBitmap* glyph = nullptr;
  if (GetImageInfo(ASize, index, images, glyph)) {
    if (glyph) return TSize{glyph->Width(), glyph->Height()};
    // The list can't be null here: success without a glyph means that the list holds the index.
    return TSize{images->Width(), images->Height()};
  }
  if (ASize == 2) return TSize{20, 20};
  TdxBarManager* manager = BarManager();
  const int g = manager ? manager->GetButtonGlyphSize() : 16;
  return TSize{g, g};
}

bool TdxBarItemControl::UsesNormalImageLook() {
  if (IsEnabled()) return true;
  TdxBarManager* manager = BarManager();
  if (!manager || (FDrawParams->ContentParts & dxBarGlyphPart)) return false;
  return FDrawParams->ViewSize() == 2 ? manager->DisabledLargeImages() != nullptr
                                      : manager->DisabledImages() != nullptr;
}

// --- Draw parameters, style and drawing ----------------------------------------------------

void TdxBarItemControl::FillDrawParams(bool Full) {
  // A full fill takes over texts and states; a partial one refreshes just canvas, view size,
  // content parts and button size. Measuring uses the partial fill, so it works with the caption
  // of the last full one.
  TdxBarItemControlDrawParams& p = *FDrawParams;
  if (Full) {
    p.Caption = Caption();
    TdxBarItem* item = Item();
    p.Description = item ? item->Description() : String();
    p.ShortCutText.clear();
    p.PaintKind = GetPaintKind();
    p.Enabled = IsEnabled();
    p.CanSelect = CanSelect();
    p.DrawSelected = IsSelectedNow();
    p.HasDropDownPart = HasDropDownPart();
    p.HotPartIndex = FHotPartIndex;
    p.Customizing = FParent && FParent->IsCustomizing();
    p.SelectedByKeyboard = p.DrawSelected && !SelectedByMouse;
  }
  p.Canvas = Canvas();
  // Goes through the setter, since a change of size has to drop the cached image.
  p.SetViewSize(GlyphSizeOfLevel(this, FViewInfo ? FViewInfo->ViewLevel() : ivlDefault));
  p.ContentParts = GetContentParts();
  TdxBarManager* manager = BarManager();
  p.ButtonSize = GetPainter()->ButtonSize(manager ? manager->GetButtonGlyphSize() : 16);
}

// A menu opens below or beside its item unless the screen's edge turns it: where it
// touches the item is read from the windows.
int TdxBarItemControl::DroppedDownSide() {
  // Gives 3 for a menu below the item, 1 above, 2 to the right, 0 to the left, and -1 when there
  // is none, a window is missing or the two overlap. The vertical tests come first, so a menu
  // lying diagonally counts as below or above.
  TCustomdxBarControl* menu = GetDroppedDownBarControl();
  if (!menu || !FParent || !menu->HandleAllocated() || !FParent->HandleAllocated()) return -1;
  RECT m{};
  GetWindowRect(menu->Handle(), &m);
  const TRect r = ItemRect();
  // GetWindowRect answers in screen coordinates, so the item's corners are converted before
  // comparing.
  const TPoint a = FParent->ClientToScreen(TPoint{r.Left, r.Top}), b = FParent->ClientToScreen(TPoint{r.Right, r.Bottom});
  // One pixel of overlap is allowed: with the item's bottom at 100, a menu starting at 99 still
  // counts as below.
  if (m.top >= b.Y - 1) return 3;
  if (m.bottom <= a.Y + 1) return 1;
  if (m.left >= b.X - 1) return 2;
  if (m.right <= a.X + 1) return 0;
  return -1;
}

// States and texts come from the draw parameters rather than from the item, so a full
// FillDrawParams has to come before it for the painter to see the current ones.
void TdxBarItemControl::FillPaintInfo(TdxBarItemPaintInfo& Info) {
  const TdxBarItemControlDrawParams& p = *FDrawParams;
  Info.ItemRect = ItemRect();
  Info.InMenu = p.PaintKind == 1;
  Info.Vertical = p.PaintKind == 2;
  Info.Enabled = p.Enabled;
  Info.ItemControl = this;
  Info.Selected = p.DrawSelected;
  Info.Pressed = p.Pressed;
  Info.DroppedDown = p.DroppedDown;
  Info.DroppedDownSide = DroppedDownSide();
  Info.MainMenuSubItem = !Info.InMenu && IsMainMenuItem();
  Info.SplitButton = p.HasDropDownPart;
  Info.ShowsArrow = p.HasDropDownPart;
  Info.ShowsGlyph = (p.ContentParts & dxBarGlyphPart) != 0;
  Info.ShowsCaption = (p.ContentParts & dxBarCaptionPart) != 0;
  Info.Caption = p.Caption;
  Info.ShortCutText = p.ShortCutText;
  Info.Description = p.Description;
  // The item's own brush, else the bar's; a bar without a picture of its own
  // has nothing to show through, so the not-solid fill takes the item's brush.
  Info.BarBrush = FParent ? FParent->BackgroundBrush() : nullptr;
  Info.Brush = FBackgroundBrush ? FBackgroundBrush : Info.BarBrush;
  if (FParent) {
    if (!Info.Brush) Info.Brush = FParent->GetToolbarBrush();
    Info.SelectedBrush = FParent->GetToolbarSelectedBrush();
    Info.DownBrush = FParent->GetToolbarDownedBrush();
    Info.DownSelectedBrush = FParent->GetToolbarDownedSelectedBrush();
  }
  TdxBarManager* manager = BarManager();
  Info.GlyphSize = manager ? manager->GetButtonGlyphSize() : 16;
  Info.TextSize = GetTextSize();
  // The handle belongs to the canvas font and is the style's font while Draw has that applied; it
  // is not to be kept beyond the paint.
  if (p.Canvas) Info.Font = p.Canvas->Font()->Handle();
  if (Info.ShowsGlyph) GetImageInfo(p.ViewSize(), Info.ImageIndex, Info.Images, Info.Glyph);
  Info.IconColumnWidth = FParent ? FParent->IconAreaSize() : 0;
  Info.CheckColumnWidth = FParent && Info.InMenu ? FParent->CheckColumnWidth() : 0;
  Info.BarControl = FParent;
  Info.PopupToolbarChain = FParent && FParent->IsPopupToolbarChain();
  TdxBarItemLinks* links = FItemLink ? FItemLink->GetLinks() : nullptr;
  Info.ShowsDescription = Info.InMenu && links && links->GetMenuItemSize() == misLarge && links->ShowDescriptions();
}

// Puts AFont, or the canvas's current font, overridden by the style's font, on the canvas and
// notes the earlier font in Saved. When there is nothing to apply Saved stays inactive, and
// RestoreFont then does nothing, so the two can be paired without a test.
void TdxBarItemControl::ApplyStyleFont(HFONT AFont, TcxStyle* AStyle, TdxBarSavedFont& Saved) {
  Saved.Active = false;
  const bool styleFont = StyleAssignsFont(AStyle);
  TcxCanvas* canvas = Canvas();
  if ((!AFont && !styleFont) || !canvas) return;
  TFont* current = canvas->Font();
  // The font's description is saved, not its handle, because the canvas font gets a new handle
  // below; RestoreFont builds a fresh font from the description.
  GetObjectW(current->Handle(), sizeof(Saved.Font), &Saved.Font);
  Saved.Active = true;
  LOGFONTW base{};
  GetObjectW(AFont ? AFont : current->Handle(), sizeof(base), &base);
  LOGFONTW font = base;
  if (styleFont) {
    GetObjectW(AStyle->Font()->Handle(), sizeof(font), &font);
    // A rotated toolbar keeps its text turned.
    font.lfEscapement = font.lfOrientation = base.lfEscapement;
    // The precision stays with the angle of the base font, so the style changes the face but not
    // how the turned text is matched.
    font.lfOutPrecision = base.lfOutPrecision;
  }
  current->SetHandle(CreateFontIndirectW(&font));
}

// Asks Canvas() again, so it has to run while the same canvas is current as when the font was
// applied.
void TdxBarItemControl::RestoreFont(const TdxBarSavedFont& Saved) {
  TcxCanvas* canvas = Canvas();
  if (Saved.Active && canvas) canvas->Font()->SetHandle(CreateFontIndirectW(&Saved.Font));
}

// The style's font is on the canvas while UpdateStyleData runs, because the text size is measured
// there.
void TdxBarItemControl::RefreshStyle() {
  TdxBarSavedFont saved;
  ApplyStyleFont(nullptr, ItemStyle(Item()), saved);
  TdxBarFinally restore([&] { RestoreFont(saved); });
  UpdateStyleData();
}

void TdxBarItemControl::UpdateStyleData() {
  // The old brush is deleted before the style is looked at, so a style that lost its colour also
  // loses its brush.
  if (FBackgroundBrush) {
    DeleteObject(FBackgroundBrush);
    FBackgroundBrush = nullptr;
  }
  TdxBarItem* item = Item();
  TcxStyle* style = ItemStyle(item);
  // A brush is made when the item uses its style's background and the style has a colour of its
  // own; clDefault counts as none, and the bar's brush is used instead.
  if (item && style && item->UsesStyleBackground() && style->AssignedValues().Contains(TcxStyleValue::svColor) &&
      style->Color() != clDefault)
    FBackgroundBrush = CreateSolidBrush(COLORREF(ColorToRGB(style->Color())));
  if (FParent) {
    TcxCanvas* canvas = Canvas();
    // Makes sure that the font is really selected into the DC before the painter measures through
    // the raw handle.
    canvas->Canvas()->RequiredState(TCanvasStates{csHandleValid, csFontValid});
    FTextSize = GetPainter()->EditHeight(canvas->Handle());
  }
}

HBRUSH TdxBarItemControl::BackgroundBrush() const {
  return FBackgroundBrush ? FBackgroundBrush : FParent ? FParent->BackgroundBrush() : nullptr;
}

// The control's own measurement counts when the style brings a font, or when there is no bar;
// otherwise the bar's text size keeps all plain items alike.
int TdxBarItemControl::GetTextSize() const {
  if (StyleAssignsFont(ItemStyle(Item()))) return FTextSize;
  return FParent ? FParent->TextSize() : FTextSize;
}

int TdxBarItemControl::GetTextIndent() {
  const int points = FParent ? FParent->Font()->Size() : 8;
  // Integer division: a 9-point font gives 4, as does the 8 assumed without a bar.
  return points / 2;
}

// Draws on any canvas, not just the bar's. The scopes unwind in reverse order: first the font goes
// back while ACanvas is still current, then the active canvas is cleared, and the device state is
// restored last.
void TdxBarItemControl::Draw(TcxCanvas* ACanvas, const TRect& R, int Flag) {
  if (IsEmptyRect(R)) return;
  ACanvas->SaveDeviceState();
  TdxBarFinally restoreState([&] { ACanvas->RestoreDeviceState(); });
  // A foreign canvas starts with the bar's font, so that the item looks there as it does in the
  // bar.
  if (FParent && ACanvas != FParent->GetCanvas()) ACanvas->Font()->Assign(FParent->GetCanvas()->Font());
  FActiveCanvas = ACanvas;
  TdxBarFinally clearCanvas([&] {
    FActiveCanvas = nullptr;
    // Runs after the active canvas is cleared, so the draw parameters do not keep a pointer to the
    // caller's canvas.
    FillDrawParams(false);
  });
  TdxBarSavedFont saved;
  ApplyStyleFont(nullptr, ItemStyle(Item()), saved);
  TdxBarFinally restoreFont([&] { RestoreFont(saved); });
  // Has to follow the assignment of the active canvas, since the parameters take their canvas from
  // it.
  FillDrawParams(true);
  DrawContent(R, Flag);
}

int TdxBarItemControl::GetMenuTextIndent() {
  return GetPainter()->MenuItemTextIndent(InMenu(), FParent ? FParent->TextSize() : 0);
}

// --- Sizes ---------------------------------------------------------------------------------

int TdxBarItemControl::MeasureInStyleFont(const std::function<int(TcxCanvas*)>& Measure) {
  // Without a canvas the measure is 0 rather than an error.
  TcxCanvas* canvas = Canvas();
  if (!canvas) return 0;
  TdxBarSavedFont saved;
  ApplyStyleFont(nullptr, ItemStyle(Item()), saved);
  TdxBarFinally restore([&] { RestoreFont(saved); });
  return Measure(canvas);
}

int TdxBarItemControl::TextWidth(const String& S) {
  return MeasureInStyleFont([&](TcxCanvas* canvas) { return canvas->MeasureTextWidth(S); });
}

int TdxBarItemControl::TextLineHeight() {
  // The sample has a capital and a letter with a descender; the text of the item itself plays no
  // part, so lines come out equally high.
  return MeasureInStyleFont([](TcxCanvas* canvas) { return canvas->MeasureTextHeight(L"Qq"); });
}

int TdxBarItemControl::GetCaptionWidth() {
  return MeasureInStyleFont([&](TcxCanvas* canvas) {
    canvas->Canvas()->RequiredState(TCanvasStates{csHandleValid, csFontValid});
    // Measures the caption stored by the last full fill, not the item's present one.
    const TRect r = GetPainter()->CalcItemTextRect(canvas->Handle(), FDrawParams->Caption);
    return r.Right - r.Left;
  });
}

int TdxBarItemControl::GetDescriptionWidth(const String& ADescription) {
  return MeasureInStyleFont([&](TcxCanvas* canvas) {
    canvas->Canvas()->RequiredState(TCanvasStates{csHandleValid, csFontValid});
    TRect r;
    CalcTextRectForLines(canvas->Handle(), ADescription, 2, r);
    return r.Right - r.Left;
  });
}

// The width that the text needs with its surroundings. In a menu it includes the shortcut, the
// description and the margins; on a toolbar it is the caption with an indent or margin. Zero when
// the caption is not shown.
int TdxBarItemControl::GetCaptionAreaWidth() {
  if (!(FDrawParams->ContentParts & dxBarCaptionPart)) return 0;
  TdxBarPainter* painter = GetPainter();
  if (InMenu()) {
    int width = GetCaptionWidth();
    TdxBarItemLinks* links = FItemLink->GetLinks();
    TdxBarItem* item = Item();
    if (links && links->ShowShortCuts() && item && item->ShortCut() != 0)
      width += TextWidth(ShortCutToText(item->ShortCut())) + FParent->TextSize() - 6;
    // A large row's description wraps under the caption in at most two lines.
    if (links && links->GetMenuItemSize() == misLarge && links->ShowDescriptions() && item &&
        !item->Description().empty())
      width = std::max(width, GetDescriptionWidth(item->Description()));
    const TRect margins = GetContentMargins(0);
    // The icon area is counted here as well as in the icon width (D-135).
    return width + margins.Left + margins.Right + painter->MenuIconAreaSize(this);
  }
  // Without a glyph the text gets an indent on both sides: a caption 50 wide in an 8-point font
  // needs 50 + 2 * 4 = 58.
  if (!(FDrawParams->ContentParts & dxBarGlyphPart)) return GetCaptionWidth() + 2 * GetTextIndent();
  return GetCaptionWidth() + painter->ItemTextMargins().Left;
}

TRect TdxBarItemControl::GetContentMargins(int) { return GetPainter()->ItemContentMargins(); }

// Rows of a menu share the bar's icon column, whether or not the row has a picture. In a rotated
// bar the width runs down the screen, so the button's height is used.
int TdxBarItemControl::GetIconAreaWidth() {
  if (InMenu()) return FParent->IconAreaSize();
  if (FDrawParams->ContentParts & dxBarGlyphPart)
    return IsRotated() ? FDrawParams->ButtonSize.cy : FDrawParams->ButtonSize.cx;
  return 0;
}

int TdxBarItemControl::CalcContentWidth() { return GetIconAreaWidth() + GetCaptionAreaWidth() + GetExtraWidth(); }

int TdxBarItemControl::CalcLargeWidth() {
  const TSize glyph = GetGlyphSize(2);
  const int g = IsRotated() ? glyph.cy : glyph.cx;
  if (!(FDrawParams->ContentParts & dxBarCaptionPart)) return g + 10;
  const TdxBarGlyphLayout layout = Item() ? Item()->GlyphLayout() : glTop;
  // Glyph and caption are stacked, so the wider one decides: glyph 32 and caption 40 give max(32,
  // 46) + 10 = 56. Side by side, the line below gives 32 + 40 + 16 = 88.
  if (layout == glTop || layout == glBottom) return std::max(g, GetCaptionWidth() + 6) + 10;
  return g + GetCaptionWidth() + 16;
}

int TdxBarItemControl::CalcLargeHeight() {
  const TSize glyph = GetGlyphSize(2);
  const int g = IsRotated() ? glyph.cx : glyph.cy;
  if (!(FDrawParams->ContentParts & dxBarCaptionPart)) return g + 6;
  const TdxBarGlyphLayout layout = Item() ? Item()->GlyphLayout() : glTop;
  // Stacked heights add up: glyph 32 and a line of 13 give 52. Side by side the taller one
  // decides, which gives 32 + 6 = 38.
  if (layout == glTop || layout == glBottom) return g + TextLineHeight() + 7;
  return std::max(g, TextLineHeight()) + 6;
}

// The larger of text and button height, each counted when shown; an item that shows neither gets
// 0.
int TdxBarItemControl::CalcSmallHeight() {
  int height = 0;
  if (FDrawParams->ContentParts & dxBarCaptionPart) height = GetTextSize();
  if (FDrawParams->ContentParts & dxBarGlyphPart)
    height = std::max(height, int(IsRotated() ? FDrawParams->ButtonSize.cx : FDrawParams->ButtonSize.cy));
  return height;
}

int TdxBarItemControl::CalcToolbarHeight() {
  return FDrawParams->ViewSize() == 2 ? CalcLargeHeight() : CalcSmallHeight();
}

int TdxBarItemControl::CalcToolbarWidth() {
  return FDrawParams->ViewSize() == 2 ? CalcLargeWidth() : CalcContentWidth();
}

// The height comes from the bar where there is one, and the painter then changes it in place.
int TdxBarItemControl::CalcMenuItemHeight() {
  int height = FParent ? FParent->GetItemTextSize(this) : GetTextSize();
  GetPainter()->AdjustMenuItemHeight(height);
  return height;
}

int TdxBarItemControl::CalcMenuItemWidth() {
  // Just the width matters here; the height of 0 fills the structure the painter adjusts.
  TSize size{CalcContentWidth(), 0};
  GetPainter()->AdjustItemSize(size);
  return size.cx;
}

// In a rotated bar the two measures change places: the screen height is the toolbar width, and
// CalcWidth does the opposite.
int TdxBarItemControl::CalcHeight() {
  if (InMenu()) return CalcMenuItemHeight();
  return IsRotated() ? CalcToolbarWidth() : CalcToolbarHeight();
}

int TdxBarItemControl::CalcWidth() {
  if (InMenu()) return CalcMenuItemWidth();
  return IsRotated() ? CalcToolbarHeight() : CalcToolbarWidth();
}

int TdxBarItemControl::FinalHeight() {
  FillDrawParams(false);
  // A client item in a vertical bar asks for its minimum, and the bar's remaining space makes up
  // the rest.
  if (GetRealAlign() == iaClient && FParent && FParent->IsVertical())
    return IsRotated() ? GetMinWidth() : GetMinHeight();
  return CalcHeight();
}

int TdxBarItemControl::FinalWidth() {
  FillDrawParams(false);
  // Unlike in FinalHeight, the bar must also have the flag for stretching client items; without it
  // the item keeps its content width.
  if (GetRealAlign() == iaClient && FParent && !FParent->IsVertical() &&
      (FParent->GetBehaviourFlags() & bcbStretchClientItems))
    return GetMinWidth();
  // A content width below the minimum is raised to it; FinalHeight applies no such floor.
  return std::max(CalcWidth(), GetMinWidth());
}

// --- Hints ---------------------------------------------------------------------------------

void TdxBarItemControl::GetHintText(String& AHint, String& AShortCutText) {
  const String hint = Hint();
  // The part before the bar character is the short hint: "Save|Saves the file" shows "Save".
  // Without the character find gives npos and the whole text is taken.
  AHint = hint.substr(0, hint.find(L'|'));
  TdxBarItem* item = Item();
  AShortCutText = item && item->ShortCut() != 0 ? ShortCutHintText(item->ShortCut()) : String();
}

// Collects the texts when the bar's state allows it and the pointer is over this control. Vetoed
// tells a refusal by the action from a hint that was not available at all; both return false. A
// true result says nothing about the text, which may be empty.
bool TdxBarItemControl::GetHintData(bool& Vetoed, String& AHint, String& AShortCutText) {
  Vetoed = false;
  AHint.clear();
  AShortCutText.clear();
  if (!FParent || !FParent->IsInactive() || !FParent->HandleAllocated()) return false;
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(FParent->Handle(), &cursor);
  // The pointer is read afresh, because it may have moved on to another item since the hint was
  // requested.
  if (FParent->ItemControlAtPos(TPoint{cursor.x, cursor.y}) != this) return false;
  GetHintText(AHint, AShortCutText);
  if (TdxBarItem* item = Item())
    if (auto* action = dynamic_cast<TCustomAction*>(item->Action()); action && !action->DoHint(AHint)) Vetoed = true;
  return !Vetoed;
}

bool TdxBarItemControl::HasHint(String& AHint, String& AShortCut) {
  bool vetoed = false;
  return GetHintData(vetoed, AHint, AShortCut) && !vetoed;
}

TdxBarCustomHintViewInfo* TdxBarItemControl::CreateHintView(const String& AHint, const String& AShortCut) {
  TdxBarPainter* painter = GetPainter();
  TdxBarItem* item = Item();
  return painter ? painter->CreateHintViewInfo(BarManager(), AHint, AShortCut, item ? item->ScreenTip() : nullptr)
                 : nullptr;
}

bool TdxBarItemControl::GetHintPlacement(const TPoint& ACursorPos, int AHeight, TPoint& APos) {
  if (!FParent) return false;
  // Starts from the cursor and lets the bar shift the position for a hint of the given height.
  // Without a bar APos is left untouched.
  APos = ACursorPos;
  FParent->CalcHintPosition(APos, AHeight);
  return true;
}

// --- Links that fit and links that select ---------------------------------------------------

// A bar's links fit while each lies wholly inside its bar control's client area.
int TdxBarItemLinks::GetFittingLinkCount() const {
  // The quick answer also serves a bar without a window, where the rectangles below could not be
  // checked.
  if (AllLinksFit()) return GetShownLinkCount();
  if (!FBarControl || !FBarControl->HandleAllocated()) return 0;
  const int width = FBarControl->ClientWidth(), height = FBarControl->ClientHeight();
  int n = 0;
  for (; n < GetShownLinkCount(); ++n) {
    const TRect r = GetShownLink(n)->ItemRect();
    // Counting stops at the first link that is empty or sticks out. With a client width of 200 and
    // a third link ending at 210 the answer is 2, whatever comes after it.
    if (r.Right <= r.Left || r.Bottom <= r.Top || r.Left < 0 || r.Top < 0 || r.Right > width || r.Bottom > height)
      break;
  }
  return n;
}

bool TdxBarItemLinks::IsSelectable(TdxBarItemLink* ALink) const {
  return ALink && ALink->Control() && ALink->Control()->CanSelect();
}

// A toolbar's links answer only while its window shows them; the search steps
// the selectable links and stops when it meets its first candidate again.
TdxBarItemLink* TdxBarControlItemLinks::FindLinkByAcceleratorFrom(uint16_t Key, TShiftState Shift,
                                                                  TdxBarItemLink* ALink) {
  TCustomdxBarControl* bar = BarControl();
  if (!bar || !bar->HandleAllocated() || !IsWindowVisible(bar->Handle())) return nullptr;
  TdxBarItemLink* first = nullptr;
  // Starts with the link after ALink and uses the first candidate as the end mark, which also
  // stops the search when ALink is null or not selectable.
  for (TdxBarItemLink* link = GetNextSelectableLink(ALink, false); link && link != first;
       link = GetNextSelectableLink(link, false)) {
    if (!first) first = link;
    if (link->Item() && link->Item()->CanActivateByAccelerator(link) && link->MatchesAccelerator(Key, Shift))
      return link;
    // ALink itself is tested last, after the others: starting at B among A, B, C the order is C,
    // A, B. So a lone match can find itself again.
    if (link == ALink) break;
  }
  return nullptr;
}
