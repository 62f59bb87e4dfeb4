// The button and static item kinds: buttons with their radio groups, large
// buttons whose small image follows the large one, labels, separators and the
// item behind the application-menu button.
#include "dxBarAppMenu_win.h"
#include "dxBarButtons_win.h"
#include "dxBarItemControls_win.h"
#include "dxBarSubMenu_win.h"
#include "dxBar_internal.h"

namespace {
const TdxBarControlKinds kAllBarKinds{0, 1, 2};

// Do the links, or the links of the menus they open, show the item?
bool LinksShowItem(TdxBarItemLinks* ALinks, TdxBarItem* AItem, int ADepth = 0) {
  // Past 64 levels the answer is yes. Menus that contain each other without showing the item would
  // otherwise be followed forever; this way the search ends and the caller refuses the menu.
  if (!ALinks || ADepth > 64) return ADepth > 64;
  for (int i = 0; i < ALinks->Count(); ++i) {
    TdxBarItem* item = ALinks->Links(i)->Item();
    if (item == AItem) return true;
    if (item && LinksShowItem(item->SubItemLinks(), AItem, ADepth + 1)) return true;
  }
  return false;
}
}  // namespace

// --- Button --------------------------------------------------------------------------------

TdxBarButton::TdxBarButton(TComponent* AOwner) : TdxBarItem(AOwner) { UnclickAfterDoing = true; }

void TdxBarButton::SetAllowAllUp(bool Value) {
  if (FAllowAllUp == Value) return;
  FAllowAllUp = Value;
  // The group shares one answer: every button of it takes the new value.
  if (FGroupIndex == 0 || !FBarManager) return;
  // The other buttons' fields are written directly. Going through the setter would make each of
  // them walk the whole group again.
  for (int i = 0; i < FBarManager->ItemCount(); ++i)
    if (auto* button = dynamic_cast<TdxBarButton*>(FBarManager->Items(i));
        button && button != this && button->FGroupIndex == FGroupIndex)
      button->FAllowAllUp = Value;
}

// There is no test for an equal value: setting the same style again also releases the button and
// lays the bars out anew.
void TdxBarButton::SetButtonStyle(TdxBarButtonStyle Value) {
  FStyleBits = int(Value);
  // Released whatever the group says: the button may no longer check at all.
  if (FDown) SetDownRaw(false);
  if (!IsLoading()) Changed(kAllBarKinds);
  ComponentChanged();
}

void TdxBarButton::SetDropDownEnabled(bool Value) {
  if (FDropDownEnabled == Value) return;
  FDropDownEnabled = Value;
  if (!IsLoading()) UpdateControls();
}

void TdxBarButton::SetGroupIndex(int Value) {
  // Only a checkable button can be in a group; for others the index is stored as 0, which means no
  // group. ButtonStyle therefore has to be set before GroupIndex, or the index is lost.
  const int stored = IsCheckable() ? Value : 0;
  if (FGroupIndex == stored) return;
  FGroupIndex = stored;
  // A button that is down leaves its old group and joins the new one up, so it cannot become a
  // second down button there.
  if (FDown) SetDownRaw(false);
}

// Sets the state without asking the group. SetDown uses it once its rules are met, and the setters
// for style and group use it to release the button unconditionally.
void TdxBarButton::SetDownRaw(bool Value) {
  FDown = Value;
  if (!IsLoading()) UpdateControls();
}

// Applies the group's rules before changing the state. With A down in a group of A and B,
// B->SetDown(true) puts B down and then releases A. B->SetDown(false) after that is ignored,
// unless the group allows all up, because B is the last one down.
void TdxBarButton::SetDown(bool Value) {
  if (FDown == Value) return;
  // A button that cannot be checked may still be released, but never put down.
  if (Value && !IsCheckable()) return;
  TdxBarButton* previous = nullptr;
  // While loading, the streamed values are taken as they are, since the other buttons of the group
  // may not have been read yet.
  if (!IsLoading() && IsCheckable() && FGroupIndex != 0 && FBarManager) {
    bool otherDown = false;
    for (int i = 0; i < FBarManager->ItemCount(); ++i) {
      auto* button = dynamic_cast<TdxBarButton*>(FBarManager->Items(i));
      if (!button || button == this || !button->IsCheckable() || button->FGroupIndex != FGroupIndex || !button->FDown)
        continue;
      otherDown = true;
      previous = button;
    }
    // The last button of a group up stays down unless the group allows all up.
    if (!Value && !FAllowAllUp && !otherDown) return;
    // Releasing this button must not release another one. The one found was needed only to know
    // that the group still has a button down.
    if (!Value) previous = nullptr;
  }
  // The new button goes down before the old one is released, so the group passes through no moment
  // with all of its buttons up.
  SetDownRaw(Value);
  if (previous) previous->SetDownRaw(false);
}

void TdxBarButton::SetDropDownMenu(TdxBarPopupMenu* Value) {
  if (FDropDownMenu == Value) return;
  // A menu that shows this button, directly or through menus opened from it, would lead back to
  // itself. The check comes before any change, so after the exception the former menu is still
  // attached.
  if (Value && LinksShowItem(Value->ItemLinks(), this))
    throw EdxException(ResolveResourceString(&dxSBAR_RECURSIVEMENUS));
  if (FDropDownMenu) FDropDownMenu->RemoveFreeNotification(this);
  FDropDownMenu = Value;
  if (FDropDownMenu) FDropDownMenu->FreeNotification(this);
}

void TdxBarButton::Notification(TComponent* AComponent, TOperation Operation) {
  TdxBarItem::Notification(AComponent, Operation);
  // The menu is not owned here. SetDropDownMenu asked to be told of its end, and this clears the
  // pointer before it can dangle.
  if (Operation == opRemove && AComponent == FDropDownMenu) FDropDownMenu = nullptr;
}

// This is how LinksShowItem gets from a button to the items of its menu, so a loop through several
// buttons is found as well.
TdxBarItemLinks* TdxBarButton::SubItemLinks() { return FDropDownMenu ? FDropDownMenu->ItemLinks() : nullptr; }

// Pops the menu up for the control and then ties the new menu control to it. X and Y are screen
// coordinates worked out by the caller. If there is no menu or bar, or the popup yields no
// control, it returns without an opener being set, and the caller sees that as not opened.
void TdxBarButton::DropDown(TdxBarItemControl* Control, int X, int Y, bool ByMouse) {
  TCustomdxBarControl* bar = Control ? Control->Parent() : nullptr;
  if (!FDropDownMenu || !bar) return;
  TdxBarPopupMenu* menu = FDropDownMenu;
  const TRect r = Control->ItemRect();
  // A flat button and its menu share an edge: the menu keeps clear of the button.
  TRect exclusion{};
  const bool excludes = Control->UsesFlatLook();
  if (excludes) {
    const TPoint topLeft = bar->ClientToScreen(TPoint{r.Left, r.Top});
    // The button's rectangle moved to the screen with its size kept. An item at {10, 2, 60, 24}
    // whose corner is at 110, 202 on the screen gives {110, 202, 160, 224}.
    exclusion = TRect{topLeft.X, topLeft.Y, topLeft.X + r.Right - r.Left, topLeft.Y + r.Bottom - r.Top};
  }
  // Tells on which axis the menu passes the button. Beside it, only the button's width is handed
  // to PopupEx, and below it only the height; the other extent is 0.
  const bool beside = bar->GetKind() == 2 || bar->IsVertical();
  // Showing a menu can run code that frees it. The link's target becomes null in that case, and
  // the menu pointer may be used only while the target is set.
  TcxObjectLink* alive = CreateObjectLink(menu);
  TdxBarFinally forget([&] {
    // Runs on each way out, an exception included, so the menu does not keep pointing at a control
    // that may be gone by the next popup.
    if (alive->Target()) menu->OwnerItemControl = nullptr;
    FreeObjectLink(alive);
  });
  menu->OwnerItemControl = Control;
  // The bar is the menu's owner: the menu joins the bar's chain instead of closing it.
  menu->PopupEx(X, Y, beside ? r.Right - r.Left : 0, beside ? 0 : r.Bottom - r.Top, true,
                excludes ? &exclusion : nullptr, false, bar);
  if (!alive->Target()) return;
  TdxBarSubMenuControl* control = menu->GetBarControl();
  if (!control) return;
  // TdxBarButtonControl::SubMenu recognizes its menu by this field. It has to be set before
  // returning, because the control checks it right after this call.
  control->OpenerButton = dynamic_cast<TdxBarButtonControl*>(Control);
  // A menu opened by a key starts with its first selectable item chosen, so the keys can go on
  // from there. With the mouse the pointer chooses.
  if (!ByMouse && control->ItemLinks())
    if (TdxBarItemLink* first = control->ItemLinks()->GetFirstSelectableLink(); first && first->Control())
      control->SelectItemControl(first->Control());
  if (bar->GetKind() == 2) bar->SetChildBar(control);
}

// If the action supplies the checked state, writing Down as well would store the same fact twice.
bool TdxBarButton::IsDownStored() const { return !ActionLink() || !ActionLink()->IsCheckedLinked(); }

void TdxBarButton::SetLowered(bool Value) {
  if (FLowered == Value) return;
  FLowered = Value;
  // The frame makes the button larger, so the bars have to lay out again. Painting alone would not
  // do.
  if (!IsLoading()) Changed(kAllBarKinds);
}

bool TdxBarButton::CanActivateByAccelerator(TdxBarItemLink* Link) {
  if (!Enabled()) return false;
  TdxBarItemLinks* links = Link ? Link->GetLinks() : nullptr;
  // Links outside a toolbar, such as those in a menu, need no further test. On a toolbar the
  // accelerator works only if the caption, which shows the letter, is visible.
  if (!links || !dynamic_cast<TdxBar*>(links->GetLinksOwner())) return true;
  const TdxBarPaintStyle style = Link->GetPaintStyle();
  if (style == psCaption || style == psCaptionGlyph) return true;
  // A caption the control shows anyway (a row laid out as in a menu, a
  // button without a glyph) is as good as one its style asks for.
  TdxBarItemControl* control = Link->Control();
  return control && (control->GetClassicContentParts() & dxBarCaptionPart);
}

// A link with a paint style of its own keeps showing it; the others show the
// item's, and their bars lay out again for what the button now shows.
void TdxBarButton::PaintStyleChanged() {
  bool followed = false;
  for (int i = 0; i < LinkCount(); ++i) {
    TdxBarItemLink* link = Links(i);
    // Skipped because this link's look does not depend on the item's style, so its control has
    // nothing to lay out again.
    if (link->UserDefine().Contains(udPaintStyle)) continue;
    followed = true;
    if (TdxBarItemControl* control = link->Control()) control->PaintStyleChanged();
  }
  if (followed) ComponentChanged();
}

uint16_t TdxBarButton::GetSupportedActions() {
  return TdxBarItem::GetSupportedActions() | (ComponentState().Contains(csDesigning) ? 0x120 : 0x20);
}

String TdxBarButton::GetDefaultCaption() { return ResolveResourceString(&dxSBAR_NEWBUTTONCAPTION); }

void TdxBarButton::Click() {
  // The state changes before the base class acts on the click, so whatever that runs finds the new
  // value of Down. The group may refuse the change; the click is carried out all the same.
  if (Enabled() && IsCheckable()) SetDown(!FDown);
  TdxBarItem::Click();
}

void TdxBarButton::ActionChange(TObject* Sender, bool CheckDefaults) {
  TdxBarItem::ActionChange(Sender, CheckDefaults);
  // When only defaults may be replaced, a button that is already down keeps its state. Otherwise
  // the action's state is taken through SetDown, so the group's rules hold for it too.
  if (auto* action = dynamic_cast<TCustomAction*>(Sender); action && (!CheckDefaults || !FDown))
    SetDown(action->Checked());
}

void TdxBarButton::AssignTo(TPersistent* Dest) {
  TdxBarItem::AssignTo(Dest);
  if (auto* action = dynamic_cast<TCustomAction*>(Dest)) action->SetChecked(FDown);
}

// --- Large button --------------------------------------------------------------------------

TdxBarLargeButton::TdxBarLargeButton(TComponent* AOwner)
    : TdxBarButton(AOwner),
      FHotGlyph(CreateBitmapWithChangeHandler(TNotifyEvent(this, &TdxBarLargeButton::HotGlyphBitmapChanged))) {
  // These two values must match the published defaults at the end of the file. A value equal to
  // its default is not written, so a different start value here would come back wrong after
  // loading.
  SetShowCaption(true);
  SetGlyphLayout(glTop);
}

void TdxBarLargeButton::SetAutoGrayScale(bool Value) {
  if (FAutoGrayScale == Value) return;
  FAutoGrayScale = Value;
  UpdateControls();
}

void TdxBarLargeButton::SetHeight(int Value) {
  // A negative height is ignored and the old one stays. Zero is valid and makes the control
  // calculate its height.
  if (Value < 0 || FHeight == Value) return;
  FHeight = Value;
  Changed(kAllBarKinds);
}

void TdxBarLargeButton::SetHotImageIndex(int Value) {
  if (FHotImageIndex == Value) return;
  FHotImageIndex = Value;
  HotGlyphChanged();
}

void TdxBarLargeButton::HotGlyphBitmapChanged(TObject*) { HotGlyphChanged(); }

// Changes of the hot index and of the hot bitmap both end here, so each of them reaches the
// controls and marks the component as changed.
void TdxBarLargeButton::HotGlyphChanged() {
  TdxBarButton::HotGlyphChanged();
  ComponentChanged();
}

void TdxBarLargeButton::SetSyncImageIndex(bool Value) {
  // Noted before the test for an equal value, because SetImageIndex needs to know that the stream
  // named this property even if it changed nothing.
  if (IsLoading()) FSyncImageIndexRead = true;
  if (FSyncImageIndex == Value) return;
  FSyncImageIndex = Value;
  // Turning the link on brings the small index in line at once, by treating the large image as
  // just changed.
  if (Value) LargeGlyphChanged();
}

void TdxBarLargeButton::SetLargeImageIndex(int Value) {
  if (IsLoading()) FLargeImageIndexRead = true;
  TdxBarButton::SetLargeImageIndex(Value);
}

// Makes the small index follow the large one. FSynchronizing marks a change made by this class
// itself, so that setting one index does not set off the other in turn.
void TdxBarLargeButton::LargeGlyphChanged() {
  if (!FSynchronizing && FSyncImageIndex) {
    if (IsLoading() && FImageIndexRead) {
      // Both indexes came from the stream, so neither is overwritten. They decide the link
      // instead: 5 and 5 keep it on, while 3 and 5 turn it off and both values stay.
      FSyncImageIndex = ImageIndex() == LargeImageIndex();
    } else {
      FSynchronizing = true;
      TdxBarFinally done([this] { FSynchronizing = false; });
      // Calls the base setter on purpose: the one of this class would take the change for a
      // separate choice of small image and could turn the link off.
      TdxBarButton::SetImageIndex(LargeImageIndex());
    }
  }
  TdxBarButton::LargeGlyphChanged();
}

// Setting the small index by itself normally ends the link to the large one. Loading is different:
// an index that arrives while the large one is still -1 is copied to it, so a stream with only
// ImageIndex 4 ends with both at 4 and the link on.
void TdxBarLargeButton::SetImageIndex(int Value) {
  if (IsLoading()) FImageIndexRead = true;
  TdxBarButton::SetImageIndex(Value);
  if (FSynchronizing) return;
  // A stream that turned the link off must not have its large index filled in: with SyncImageIndex
  // false and ImageIndex 4, the large index stays at -1.
  if (IsLoading() && LargeImageIndex() == -1 && (FSyncImageIndex || !FSyncImageIndexRead)) {
    FSynchronizing = true;
    TdxBarFinally done([this] { FSynchronizing = false; });
    TdxBarButton::SetLargeImageIndex(Value);
  } else if (!FSyncImageIndexRead) {
    FSyncImageIndex = false;
  }
}

void TdxBarLargeButton::Loaded() {
  TdxBarButton::Loaded();
  // The flags describe one load only. Left set, they would keep a later SetImageIndex from turning
  // the link off.
  FImageIndexRead = FLargeImageIndexRead = FSyncImageIndexRead = false;
}

void TdxBarLargeButton::DefineProperties(TFiler* Filer) {
  TdxBarButton::DefineProperties(Filer);
  // Written only while the link is off; otherwise loading derives the small index from the large
  // one. Read after the published values, link off, large 6 and small 4 come back as such: the
  // large index first copies 6 into the small one, and this entry then puts 4 in its place.
  Filer->DefineProperty(L"ImageIndex", TReaderProc(this, &TdxBarLargeButton::ReadImageIndex),
                        TWriterProc(this, &TdxBarLargeButton::WriteImageIndex), !FSyncImageIndex);
}

// Goes through the setter of this class, so a value from the stream is marked as read and handled
// by the same rules as one set in code.
void TdxBarLargeButton::ReadImageIndex(TReader* Reader) { SetImageIndex(int(Reader->ReadInteger())); }

void TdxBarLargeButton::WriteImageIndex(TWriter* Writer) { Writer->WriteInteger(ImageIndex()); }

void TdxBarLargeButton::SetGlyphLayoutValue(TdxBarGlyphLayout Value) { SetGlyphLayout(Value); }

bool TdxBarLargeButton::CanActivateByAccelerator(TdxBarItemLink* Link) {
  // Stricter than the base class, which accepts each enabled link outside a toolbar: a large
  // button that hides its caption has no accelerator there either.
  return TdxBarButton::CanActivateByAccelerator(Link) && ShowCaption();
}

bool TdxBarLargeButton::HasHotImage() {
  TdxBarManager* manager = BarManager();
  // Tests the index against the list as it is now, since the manager's list can be shorter than it
  // was when the index was set. An unset index of -1 fails as well.
  return manager && manager->HotImages() && FHotImageIndex >= 0 && FHotImageIndex < manager->HotImages()->Count();
}

bool TdxBarLargeButton::HasImage() {
  TdxBarManager* manager = BarManager();
  return manager && manager->LargeImages() && LargeImageIndex() >= 0 &&
         LargeImageIndex() < manager->LargeImages()->Count();
}

void TdxBarLargeButton::WidthChanged() { Changed(kAllBarKinds); }

uint16_t TdxBarLargeButton::GetSupportedActions() { return TdxBarButton::GetSupportedActions() & ~0x20; }

// --- Label and separator -------------------------------------------------------------------

TdxBarLabel::TdxBarLabel(TComponent* AOwner) : TdxBarItem(AOwner) { SetShowCaption(true); }

bool TdxBarSeparator::CanBePlacedOn(int APlaceKind, TdxBar*, String& AReason) {
  // Cleared first, so the caller finds a reason only when the answer is no.
  AReason.clear();
  if (APlaceKind == 1) return true;
  AReason = ResolveResourceString(&dxSBAR_CANTPLACESEPARATOR);
  return false;
}

String TdxBarSeparator::GetDefaultCaption() { return ResolveResourceString(&dxSBAR_NEWSEPARATORCAPTION); }

uint16_t TdxBarSeparator::GetSupportedActions() { return TdxBarLabel::GetSupportedActions() & ~0x1000; }

// --- Application-menu button item ----------------------------------------------------------

TdxBarApplicationMenuButtonItem::TdxBarApplicationMenuButtonItem(TComponent* AOwner) : TdxBarItem(AOwner) {
  // Hidden until told otherwise. Once an external item is set, Visible answers with that item's
  // value and this one no longer matters.
  FVisible = ivNever;
}

void TdxBarApplicationMenuButtonItem::SetExternalItem(TdxBarButton* Value) {
  if (FExternalItem == Value) return;
  if (FExternalItem) FExternalItem->RemoveFreeNotification(this);
  FExternalItem = Value;
  // The external item is not owned. The notice of its end lets Notification clear the pointer,
  // after which the getters below fall back to this item's own values.
  if (FExternalItem) FExternalItem->FreeNotification(this);
  ComponentChanged();
}

void TdxBarApplicationMenuButtonItem::SetWidth(int Value) {
  // A negative width becomes 0 rather than being ignored: -5 is stored as 0, and counts as a
  // change only if the width was not 0 before.
  Value = std::max(Value, 0);
  if (FWidth == Value) return;
  FWidth = Value;
  ComponentChanged();
}

void TdxBarApplicationMenuButtonItem::Notification(TComponent* AComponent, TOperation Operation) {
  TdxBarItem::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FExternalItem) FExternalItem = nullptr;
}

String TdxBarApplicationMenuButtonItem::Caption() const {
  // As long as an external item is set, it answers for this property and the ones below. The
  // item's own values stay stored underneath and are not changed.
  return FExternalItem ? FExternalItem->Caption() : TdxBarItem::Caption();
}
String TdxBarApplicationMenuButtonItem::Hint() const {
  return FExternalItem ? FExternalItem->Hint() : TdxBarItem::Hint();
}
bool TdxBarApplicationMenuButtonItem::Enabled() const {
  return FExternalItem ? FExternalItem->Enabled() : TdxBarItem::Enabled();
}
TdxBarItemVisible TdxBarApplicationMenuButtonItem::Visible() const {
  return FExternalItem ? FExternalItem->Visible() : TdxBarItem::Visible();
}
TBitmap* TdxBarApplicationMenuButtonItem::Glyph() const {
  return FExternalItem ? FExternalItem->Glyph() : TdxBarItem::Glyph();
}
int TdxBarApplicationMenuButtonItem::ImageIndex() const {
  return FExternalItem ? FExternalItem->ImageIndex() : TdxBarItem::ImageIndex();
}

void TdxBarApplicationMenuButtonItem::DoClick() {
  if (FExternalItem)
    FExternalItem->Click();
  else
    TdxBarItem::DoClick();
}

// --- Registry and streaming ----------------------------------------------------------------

void dxBarRegisterButtonItems() {
  RegisterBarItem(TdxBarButton::StaticClass(), TdxBarButtonControl::StaticClass(), true);
  RegisterBarItem(TdxBarLargeButton::StaticClass(), TdxBarLargeButtonControl::StaticClass(), true);
}

void dxBarRegisterStaticItems() {
  RegisterBarItem(TdxBarLabel::StaticClass(), TdxBarCustomStaticControl::StaticClass(), false);
  RegisterBarItem(TdxBarSeparator::StaticClass(), TdxBarSeparatorControl::StaticClass(), true);
  RegisterBarItem(TdxBarApplicationMenuButtonItem::StaticClass(), TdxBarApplicationMenuButtonControl::StaticClass(),
                  false);
}

using B = TdxBarButton;
// The order matters if the values are set in turn: ButtonStyle has to precede GroupIndex and Down,
// whose setters refuse a button that is not checkable, and GroupIndex precedes Down because
// changing the group releases the button.
VAMIRE_PUBLISHED(
    TdxBarButton, Prop(L"AllowAllUp", &B::AllowAllUp, &B::SetAllowAllUp).Default(false),
    Prop(L"ButtonStyle", &B::ButtonStyle, &B::SetButtonStyle).Default(bsDefault),
    Prop(L"CloseSubMenuOnClick", &B::CloseSubMenuOnClick).Default(true),
    Prop(L"DropDownEnabled", &B::DropDownEnabled, &B::SetDropDownEnabled).Default(true),
    Prop(L"GroupIndex", &B::GroupIndex, &B::SetGroupIndex).Default(int64_t(0)),
    Prop(L"Down", &B::Down, &B::SetDown).Default(false).Stored(&B::IsDownStored),
    Prop(L"DropDownMenu", &B::DropDownMenu, &B::SetDropDownMenu),
    Prop(L"Glyph", &B::Glyph, &B::SetGlyph),
    Prop(L"ImageIndex", &B::ImageIndex, &B::SetImageIndex).Default(int64_t(-1)).Stored(&B::IsImageIndexStored),
    Prop(L"LargeGlyph", &B::LargeGlyph, &B::SetLargeGlyph),
    Prop(L"LargeImageIndex", &B::LargeImageIndex, &B::SetLargeImageIndex).Default(int64_t(-1)),
    Prop(L"Lowered", &B::Lowered, &B::SetLowered).Default(false),
    Prop(L"PaintStyle", &B::PaintStyle, &B::SetPaintStyle).Default(psStandard),
    Prop(L"ShortCut", &B::ShortCut, &B::SetShortCut).Default(int64_t(0)).Stored(&B::IsShortCutStored),
    Prop(L"UnclickAfterDoing", &B::UnclickAfterDoing).Default(true),
    Prop(L"OnClick", &B::OnClick, &B::SetOnClick).Stored(&B::IsOnClickStored))

using LB = TdxBarLargeButton;
// SyncImageIndex is on by default and so appears in a stream only when it is off. That is why
// SetImageIndex can treat a missing entry during loading as leave to fill in the large index.
VAMIRE_PUBLISHED(TdxBarLargeButton, Prop(L"AutoGrayScale", &LB::AutoGrayScale, &LB::SetAutoGrayScale).Default(true),
                 Prop(L"GlyphLayout", &LB::GlyphLayout, &LB::SetGlyphLayoutValue).Default(glTop),
                 Prop(L"Height", &LB::Height, &LB::SetHeight).Default(int64_t(0)),
                 Prop(L"HotGlyph", &LB::HotGlyph, &LB::SetHotGlyph),
                 Prop(L"HotImageIndex", &LB::HotImageIndex, &LB::SetHotImageIndex).Default(int64_t(-1)),
                 // Never written as a published value: the defined "ImageIndex" carries it.
                 Prop(L"ImageIndex", &LB::ImageIndex, &LB::SetImageIndex).Default(int64_t(-1)).Stored(false),
                 Prop(L"LargeImageIndex", &LB::LargeImageIndex, &LB::SetLargeImageIndex)
                     .Default(int64_t(-1))
                     .Stored(&LB::IsLargeImageIndexStored),
                 Prop(L"ShowCaption", &LB::ShowCaption, &LB::SetShowCaption).Default(true),
                 Prop(L"SyncImageIndex", &LB::SyncImageIndex, &LB::SetSyncImageIndex).Default(true),
                 Prop(L"Width", &LB::Width, &LB::SetWidth).Default(int64_t(0)))

VAMIRE_PUBLISHED(TdxBarSeparator,
                 Prop(L"ShowCaption", &TdxBarSeparator::ShowCaption, &TdxBarSeparator::SetShowCaption).Default(true))
