// TdxCustomStatusBar and its panels: layout, the size grip and its hit
// test, painting through the chosen painter, clicks and hints.
#include "dxStatusBar_win.h"

#include "ActnList.h"
#include "Forms.h"
#include "dxOffice11_win.h"
#include "dxThemeManager.h"

const TResStringRec dxSBAR_NOPARENTWINDOW{L"dxSBAR_NOPARENTWINDOW", L"Control '%s' has no parent window"};
const TResStringRec dxSBAR_NOTAPARENT{L"dxSBAR_NOTAPARENT", L"Parent given is not a parent of '%s'"};
const TResStringRec dxSBAR_CANTDELETEANCESTOR{
    L"dxSBAR_CANTDELETEANCESTOR",
    L"Selection contains a component introduced in an ancestor form which cannot be deleted"};

// --- Panel --------------------------------------------------------------------------------
TdxStatusBarPanel::TdxStatusBarPanel(TCollection* Collection) : TCollectionItem(Collection) {
  TdxCustomStatusBar* bar = StatusBar();
  // Written to the field directly: SetBiDiMode would clear FParentBiDiMode and the new panel would
  // stop following the bar.
  if (bar) FBiDiMode = bar->BiDiMode();
  // While the bar loads or reads, no default style is made, and SetPanelStyleClassName creates one
  // later. A panel outside a bar also starts without, so FPanelStyle may be null and the methods
  // below test for it.
  if (bar && !bar->IsLoadingOrReading()) {
    FPanelStyleClass = bar->GetDefaultPanelStyleClass();
    CreatePanelStyle();
  }
}

TdxStatusBarPanel::~TdxStatusBarPanel() { FPanelStyle.reset(); }

// Null when the panel is in no collection or in one of another class; callers check before use.
TdxCustomStatusBar* TdxStatusBarPanel::StatusBar() const {
  auto* panels = dynamic_cast<TdxStatusBarPanels*>(Collection());
  return panels ? panels->StatusBar() : nullptr;
}

String TdxStatusBarPanel::GetDisplayName() { return FText.empty() ? TCollectionItem::GetDisplayName() : FText; }

void TdxStatusBarPanel::CreatePanelStyle() {
  if (!FPanelStyleClass) return;
  FPanelStyle.reset(static_cast<TdxStatusBarPanelStyle*>(FPanelStyleClass->Create(this)));
  if (TdxCustomStatusBar* bar = StatusBar()) bar->Invalidate();
}

// A style that refuses deletion raises an exception only in ordinary use. While the bar loads,
// reads, updates or is being destroyed the style goes regardless, as it does in the panel's
// destructor, which doesn't come through here.
void TdxStatusBarPanel::FreePanelStyle() {
  TdxCustomStatusBar* bar = StatusBar();
  if (FPanelStyle && !FPanelStyle->CanDelete() && bar && !bar->IsLoadingOrReading() &&
      !bar->ComponentState().Contains(csDestroying) && !bar->ComponentState().Contains(csUpdating))
    throw EdxException(LoadResString(&dxSBAR_CANTDELETEANCESTOR));
  FPanelStyle.reset();
}

String TdxStatusBarPanel::PanelStyleClassName() const { return FPanelStyle ? FPanelStyle->ClassName() : String(); }

// An unknown class name, the class already in use and a class the bar rejects are all ignored
// silently. FreePanelStyle may throw, so it runs before FPanelStyleClass changes: after an
// exception the old class and the old style still match.
void TdxStatusBarPanel::SetPanelStyleClassName(const String& Value) {
  TClass cls = GetRegisteredStatusBarPanelStyles()->FindByClassName(Value);
  if (!cls || (FPanelStyle && cls == FPanelStyleClass)) return;
  TdxCustomStatusBar* bar = StatusBar();
  if (bar && !bar->CanAcceptPanelStyle(cls)) return;
  FreePanelStyle();
  FPanelStyleClass = cls;
  CreatePanelStyle();
  Changed(false);
}

// Copies the settings of Value into the panel's own style and takes no ownership. The style class
// should match first, which is why Assign sets the class name before calling this.
void TdxStatusBarPanel::SetPanelStyle(TdxStatusBarPanelStyle* Value) {
  if (FPanelStyle && Value) FPanelStyle->Assign(Value);
}

void TdxStatusBarPanel::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TdxStatusBarPanel*>(Source);
  if (!source) {
    TCollectionItem::Assign(Source);
    return;
  }
  TCollection* panels = Collection();
  // The update bracket turns the many setter calls into one layout. The catch block closes it
  // again, or the collection would stay locked after an exception.
  if (panels) panels->BeginUpdate();
  try {
    RestoreDefaults();
    SetPanelStyleClassName(source->PanelStyleClassName());
    SetPanelStyle(source->PanelStyle());
    SetVisible(source->Visible());
    SetBevel(source->Bevel());
    SetBiDiMode(source->BiDiMode());
    SetFixed(source->FFixed);
    // The order matters: the minimum goes before the width because SetWidth clamps to it, and
    // ParentBiDiMode goes after BiDiMode because SetBiDiMode clears it. Widths never set
    // explicitly on the source are not copied, so the target doesn't count them as assigned.
    if (source->FMinWidthAssigned) SetMinWidth(source->FMinWidth);
    SetParentBiDiMode(source->ParentBiDiMode());
    SetText(source->Text());
    if (source->FWidthAssigned) SetWidth(source->FWidth);
    OnClick = source->OnClick;
    OnDblClick = source->OnDblClick;
    OnDrawPanel = source->OnDrawPanel;
  } catch (...) {
    if (panels) panels->EndUpdate();
    throw;
  }
  if (panels) panels->EndUpdate();
}

// Resets the layout and look values only. The text, the style, the event handlers and the
// FBiDiMode value keep what they had.
void TdxStatusBarPanel::RestoreDefaults() {
  FVisible = true;
  FMinWidth = 20;
  FMinWidthAssigned = false;
  FWidth = 50;
  FWidthAssigned = false;
  FFixed = true;
  FParentBiDiMode = true;
  FBevel = dxpbLowered;
  Changed(false);
}

void TdxStatusBarPanel::SetBevel(TdxStatusBarPanelBevel Value) {
  if (FBevel == Value) return;
  FBevel = Value;
  Changed(false);
}

void TdxStatusBarPanel::SetBiDiMode(TBiDiMode Value) {
  if (FBiDiMode == Value) return;
  FBiDiMode = Value;
  FParentBiDiMode = false;
  Changed(false);
}

void TdxStatusBarPanel::SetParentBiDiMode(bool Value) {
  if (FParentBiDiMode == Value) return;
  FParentBiDiMode = Value;
  if (Value)
    if (TdxCustomStatusBar* bar = StatusBar()) FBiDiMode = bar->BiDiMode();
  Changed(false);
}

// A style that isn't sizable makes the panel fixed whatever FFixed says. The stored value is kept
// and counts again once a sizable style is set; MinWidth and Width treat their fields the same
// way.
bool TdxStatusBarPanel::Fixed() const { return !FPanelStyle || FPanelStyle->IsSizable() ? FFixed : true; }

void TdxStatusBarPanel::SetFixed(bool Value) {
  if (FFixed == Value) return;
  FFixed = Value;
  Changed(false);
}

int TdxStatusBarPanel::MinWidth() const {
  return !FPanelStyle || FPanelStyle->IsSizable() ? FMinWidth : GetDefaultMinWidth();
}

// Negative values become 0. Raising the minimum lifts the width with it, but lowering it does not
// bring the width back: from width 50, a minimum of 80 gives 80, and a later minimum of 20 leaves
// 80.
void TdxStatusBarPanel::SetMinWidth(int Value) {
  Value = std::max(Value, 0);
  FMinWidthAssigned = true;
  if (FMinWidth == Value) return;
  FMinWidth = Value;
  if (FWidth < FMinWidth) FWidth = FMinWidth;
  Changed(false);
}

int TdxStatusBarPanel::Width() const { return !FPanelStyle || FPanelStyle->IsSizable() ? FWidth : GetDefaultWidth(); }

// Never goes below the minimum: 10 asked with a minimum of 20 stores 20. The width is marked as
// assigned even when the value doesn't change, so Assign will copy it.
void TdxStatusBarPanel::SetWidth(int Value) {
  Value = std::max(Value, FMinWidth);
  FWidthAssigned = true;
  if (FWidth == Value) return;
  FWidth = Value;
  Changed(false);
}

void TdxStatusBarPanel::SetText(const String& Value) {
  if (FText == Value) return;
  FText = Value;
  Changed(false);
}

void TdxStatusBarPanel::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  if (FPanelStyle) FPanelStyle->VisibleChanged();
  Changed(false);
}

void TdxStatusBarPanel::Click() {
  if (OnClick) OnClick(this);
}

void TdxStatusBarPanel::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

int TdxStatusBarPanel::GetDefaultMinWidth() const { return FPanelStyle ? FPanelStyle->MinPanelWidth() : 20; }

// A panel that can't be sized has the style's own minimum as its width too, so its minimum and
// preferred widths are equal.
int TdxStatusBarPanel::GetDefaultWidth() const {
  return !FPanelStyle || FPanelStyle->IsSizable() ? 50 : GetDefaultMinWidth();
}

// Two pixels are added for the bevel unless the style draws its own. The grip's width then goes to
// the last visible panel alone: width 50 with a grip area 16 wide makes 68 there and 52 elsewhere.
// Both the minimum and the preferred width pass through here, so their difference stays the same.
void TdxStatusBarPanel::AddLayoutExtents(int& AWidth) const {
  if (!FPanelStyle || !FPanelStyle->DrawsOwnBevels()) AWidth += 2;
  TdxCustomStatusBar* bar = StatusBar();
  if (!bar) return;
  // The last visible panel makes room for the grip.
  TdxStatusBarPanels* panels = bar->Panels();
  for (int i = panels->Count() - 1; i >= 0; --i) {
    TdxStatusBarPanel* p = panels->Items(i);
    if (!p->Visible()) continue;
    if (p == this && bar->IsSizeGripAllocated()) AWidth += bar->SizeGripAreaSize().cx;
    break;
  }
}

int TdxStatusBarPanel::GetLayoutMinWidth() const {
  int w = MinWidth();
  AddLayoutExtents(w);
  return w;
}

int TdxStatusBarPanel::GetLayoutWidth() const {
  int w = Width();
  AddLayoutExtents(w);
  return w;
}

// --- Panels -------------------------------------------------------------------------------
TdxStatusBarPanels::TdxStatusBarPanels(TdxCustomStatusBar* AOwner)
    : TCollection(TdxStatusBarPanel::StaticClass()), FOwner(AOwner) {
  SetPropName(L"Panels");
}

TPersistent* TdxStatusBarPanels::GetOwner() { return FOwner; }

// The changed item is ignored, because one panel's width can move all its neighbours; the whole
// bar is laid out again.
void TdxStatusBarPanels::Update(TCollectionItem* /*Item*/) {
  if (FOwner) FOwner->UpdatePanels();
}

void TdxStatusBarPanels::Loaded() {
  for (int i = 0; i < Count(); ++i)
    if (TdxStatusBarPanelStyle* style = Items(i)->PanelStyle()) style->Loaded();
}

// --- View info ----------------------------------------------------------------------------
void TdxStatusBarViewInfo::Calculate(const TRect& AContent) {
  FPanels.clear();
  FSizeGripOverlapped = false;
  TdxStatusBarPanels* panels = FBar->Panels();
  std::vector<TdxStatusBarLayoutPanel> items;
  for (int i = 0; i < panels->Count(); ++i) {
    TdxStatusBarPanel* p = panels->Items(i);
    if (!p->Visible()) continue;
    FPanels.push_back(TdxStatusBarPanelViewInfo{p, TRect{}, TRect{}});
    items.push_back(TdxStatusBarLayoutPanel{p->GetLayoutMinWidth(), p->GetLayoutWidth(), p->Fixed()});
  }
  if (FPanels.empty()) return;
  const TRect extents = FBar->Painter()->GetBorderExtents(FBar);
  // The client width: what runs past the content's right edge is clipped when painted.
  const int available = (AContent.Right - AContent.Left) + extents.Left + extents.Right;
  // Widths alternates panels and separators: panel i is at 2 * i and the separator after it at 2 *
  // i + 1. Three panels use 0, 2 and 4, with separators at 1 and 3. The width passed in has the
  // borders added back, so 398 of content with extents of 1 and 1 counts as 400.
  const TdxStatusBarLayout layout =
      dxCalcStatusBarLayout(items, FBar->Painter()->GetSeparatorWidthFor(FBar), available);
  FSizeGripOverlapped = layout.SizeGripOverlapped;
  int x = AContent.Left;
  for (std::size_t i = 0; i < FPanels.size(); ++i) {
    TdxStatusBarPanelViewInfo& v = FPanels[i];
    const int w = layout.Widths[2 * i];
    v.Bounds = TRect{x, AContent.Top, x + w, AContent.Bottom};
    x += w;
    if (i + 1 < FPanels.size()) {
      const int s = layout.Widths[2 * i + 1];
      v.SeparatorBounds = TRect{x, AContent.Top, x + s, AContent.Bottom};
      x += s;
    }
    // Styles learn their place here, after each layout, whether or not the bounds changed.
    if (TdxStatusBarPanelStyle* style = v.Panel->PanelStyle()) style->BoundsChanged(v.Bounds);
  }
}

// --- Bar ----------------------------------------------------------------------------------
TdxCustomStatusBar::TdxCustomStatusBar(TComponent* AOwner)
    : TcxControl(AOwner),
      FPanels(new TdxStatusBarPanels(this)),
      FImageChangeLink(new TChangeLink()),
      FViewInfo(new TdxStatusBarViewInfo(this)) {
  FControlStyle.Exclude(csSetCaption);
  FControlStyle.Include(csCaptureMouse);
  FControlStyle.Include(csClickEvents);
  FControlStyle.Include(csOpaque);
  FControlStyle.Include(csDoubleClicks);
  SetDoubleBuffered(true);
  SetColor(clBtnFace);
  SetHeight(20);
  SetAlign(alBottom);
  SetParentFont(false);
  FImageChangeLink->OnChange = TNotifyEvent(this, &TdxCustomStatusBar::ImagesChanged);
  FThemeChangedNotificator.reset(new TdxThemeChangedNotificator());
  FThemeChangedNotificator->OnThemeChanged = TNotifyEvent(this, &TdxCustomStatusBar::ThemeChangedHandler);
  InitPainterClass();
  // Paired with the release in the destructor, one reference for each bar.
  Office11ColorsAddRef();
}

TdxCustomStatusBar::~TdxCustomStatusBar() {
  // Marks the bar as being destroyed first, so a panel change reported while FPanels is torn down
  // doesn't start a new layout in UpdatePanels.
  Destroying();
  FThemeChangedNotificator.reset();
  // The image list can outlive the bar, so the link is taken off it before the link itself is
  // freed.
  if (FImages) FImages->UnRegisterChanges(FImageChangeLink.get());
  FPanels.reset();
  Office11ColorsRelease();
}

bool TdxCustomStatusBar::IsLoadingOrReading() const {
  return ComponentState().Contains(csLoading) || ComponentState().Contains(csReading);
}

void TdxCustomStatusBar::SetPaintStyle(TdxStatusBarPaintStyle Value) {
  if (FPaintStyle == Value) return;
  FPaintStyle = Value;
  PaintStyleChanged();
}

void TdxCustomStatusBar::SetBiDiMode(TBiDiMode Value) {
  FParentBiDiMode = false;
  if (FBiDiMode == Value) return;
  FBiDiMode = Value;
  Perform(CM_BIDIMODECHANGED);
}

void TdxCustomStatusBar::SetParentBiDiMode(bool Value) {
  if (FParentBiDiMode == Value) return;
  FParentBiDiMode = Value;
  if (!Value || FBiDiMode == bdLeftToRight) return;
  FBiDiMode = bdLeftToRight;
  Perform(CM_BIDIMODECHANGED);
}

void TdxCustomStatusBar::SetSizeGrip(bool Value) {
  if (FSizeGrip == Value) return;
  FSizeGrip = Value;
  UpdatePanels();
}

void TdxCustomStatusBar::SetBorderWidth(int Value) {
  Value = std::max(Value, 0);
  if (FBorderWidth == Value) return;
  FBorderWidth = Value;
  UpdatePanels();
}

void TdxCustomStatusBar::SetImages(TCustomImageList* Value) {
  ReplaceImageList(Value, FImages, FImageChangeLink.get(), this);
  UpdatePanels();
}

void TdxCustomStatusBar::ImagesChanged(TObject* /*Sender*/) { UpdatePanels(); }

void TdxCustomStatusBar::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // The image list is going away; dropping the pointer keeps the destructor and later painting
  // from touching a freed object.
  if (Operation == opRemove && AComponent == FImages) {
    FImages = nullptr;
    UpdatePanels();
  }
}

TdxStatusBarPanel* TdxCustomStatusBar::AddPanel() { return FPanels->Add(); }

TClass TdxCustomStatusBar::GetDefaultPanelStyleClass() const { return TdxStatusBarTextPanelStyle::StaticClass(); }

bool TdxCustomStatusBar::CanAcceptPanelStyle(TClass AClass) { return AClass != nullptr; }

// A paint style set on the bar wins outright. Otherwise native style with a working status theme
// gives XP, and without the theme the look-and-feel's Kind decides, with Standard for kinds not
// listed.
TdxStatusBarPaintStyle TdxCustomStatusBar::GetEffectivePaintStyle() {
  if (FPaintStyle != stpsUseLookAndFeel) return FPaintStyle;
  if (LookAndFeel()->NativeStyle() && FThemeAvailable) return stpsXP;
  switch (LookAndFeel()->Kind()) {
    case lfUltraFlat: return stpsFlat;
    case lfOffice11: return stpsOffice11;
    default: return stpsStandard;
  }
}

TdxStatusBarPainterClass TdxCustomStatusBar::GetPainterClass() {
  // The skin is asked first, and only while the bar follows its look-and-feel: a bar set to
  // stpsFlat stays flat under a skin. Both a registered skin painter and a current skin are
  // needed.
  if (FPaintStyle == stpsUseLookAndFeel && dxStatusBarSkinPainterClass() && LookAndFeel()->CurrentSkinPainter())
    return dxStatusBarSkinPainterClass();
  switch (GetEffectivePaintStyle()) {
    case stpsFlat: return TdxStatusBarFlatPainter::Instance();
    // FThemeAvailable is checked again because stpsXP can be set directly, without the theme test
    // in GetEffectivePaintStyle.
    case stpsXP: return FThemeAvailable ? TdxStatusBarXPPainter::Instance() : TdxStatusBarStandardPainter::Instance();
    case stpsOffice11: return TdxStatusBarOffice11Painter::Instance();
    default: return TdxStatusBarStandardPainter::Instance();
  }
}

void TdxCustomStatusBar::InitPainterClass() {
  // Must come before GetPainterClass, which reads the flag. Calculate and Paint pick a painter
  // anew but reuse this answer.
  FThemeAvailable = CanUseThemes(TdxThemedObjectTypes{totStatus});
  FPainter = GetPainterClass();
}

void TdxCustomStatusBar::PaintStyleChanged() {
  InitPainterClass();
  UpdatePanels();
}

void TdxCustomStatusBar::ThemeChanged() { PaintStyleChanged(); }
void TdxCustomStatusBar::ThemeChangedHandler(TObject* /*Sender*/) { ThemeChanged(); }

void TdxCustomStatusBar::LookAndFeelChanged(TcxLookAndFeel* Sender, TcxLookAndFeelValues AChangedValues) {
  inherited::LookAndFeelChanged(Sender, AChangedValues);
  PaintStyleChanged();
}

void TdxCustomStatusBar::UpdatePanels() {
  if (!ComponentState().Contains(csDestroying) && FPanels && FPanels->Count() > 0) Calculate();
  Invalidate();
}

// The client area less the painter's borders: 400 by 20 with extents (1, 2, 1, 1) leaves (1, 2,
// 399, 19).
TRect TdxCustomStatusBar::GetContentBounds() {
  const TRect r = GetClientBounds();
  const TRect e = FPainter->GetBorderExtents(this);
  return TRect{r.Left + e.Left, r.Top + e.Top, r.Right - e.Right, r.Bottom - e.Bottom};
}

void TdxCustomStatusBar::Calculate() {
  if (IsLoadingOrReading()) return;
  ++FCalculateCount;
  // The painter is asked afresh at each calculation (D-41); whether the
  // status theme works is known since the last theme change.
  FPainter = GetPainterClass();
  // GetContentBounds measures with FPainter, so the painter has to be chosen before this call, or
  // the panels would be placed inside the borders of the previous one.
  FViewInfo->Calculate(GetContentBounds());
}

// The grip has room only on a sizable form in its normal state whose client corner the bar
// reaches. Layout, painting and the hit test all ask here, so they agree on whether it is there.
bool TdxCustomStatusBar::IsSizeGripAllocated() {
  if (!FSizeGrip) return false;
  TCustomForm* form = GetParentForm(this);
  if (!form) return false;
  if (form->BorderStyle() != bsSizeable && form->BorderStyle() != bsSizeToolWin) return false;
  if (form->WindowState() != wsNormal) return false;
  if (form->HandleAllocated() && (IsZoomed(form->Handle()) || IsIconic(form->Handle()))) return false;
  // The bar's bottom-right corner in the form's client coordinates.
  if (!Parent()) throw EInvalidOperation(vamire_detail::FormatRes(&dxSBAR_NOPARENTWINDOW, {Name()}));
  // Each parent's position is added on the way up to the form. A 400 by 20 bar at (0, 0) in a
  // container at (0, 280) ends at (400, 300), the corner of a 400 by 300 client. The right edge
  // must match exactly, while the bottom may reach lower.
  TPoint p{Left() + Width(), Top() + Height()};
  for (TWinControl* c = Parent(); c != form; c = c->Parent()) {
    if (!c) throw EInvalidOperation(vamire_detail::FormatRes(&dxSBAR_NOTAPARENT, {Name()}));
    p.X += c->Left();
    p.Y += c->Top();
  }
  return p.X == form->ClientWidth() && p.Y >= form->ClientHeight();
}

TdxStatusBarPanel* TdxCustomStatusBar::GetPanelAt(int X, int Y) {
  // Right and bottom edges are outside, so a point on a shared edge belongs to one panel.
  // Separators and borders belong to none.
  for (const TdxStatusBarPanelViewInfo& v : FViewInfo->Panels())
    if (X >= v.Bounds.Left && X < v.Bounds.Right && Y >= v.Bounds.Top && Y < v.Bounds.Bottom) return v.Panel;
  return nullptr;
}

void TdxCustomStatusBar::PanelsTakeBiDiMode() {
  // Sets the field itself, since the setter would end the following and report a change for every
  // panel; the callers lay the bar out afterwards.
  for (int i = 0; i < FPanels->Count(); ++i)
    if (FPanels->Items(i)->ParentBiDiMode()) FPanels->Items(i)->FBiDiMode = BiDiMode();
}

void TdxCustomStatusBar::Loaded() {
  // Comes first because it ends the loading state; until then Calculate returns without doing
  // anything.
  inherited::Loaded();
  FPanels->Loaded();
  // The panels were read before the bar's own reading order: those that follow it take it now.
  PanelsTakeBiDiMode();
  Calculate();
}

void TdxCustomStatusBar::Resize() {
  inherited::Resize();
  Calculate();
  Invalidate();
}

void TdxCustomStatusBar::FontChanged() {
  inherited::FontChanged();
  for (int i = 0; i < FPanels->Count(); ++i)
    if (TdxStatusBarPanelStyle* style = FPanels->Items(i)->PanelStyle()) style->ParentFontChanged();
}

void TdxCustomStatusBar::Paint() {
  inherited::Paint();
  FPainter = GetPainterClass();
  TcxCanvas* canvas = Canvas();
  TRect r = GetClientBounds();
  // PaintBorders shrinks r to the inside of the borders. The clip, the empty panel and the grip
  // below all use the smaller rectangle.
  FPainter->PaintBorders(this, canvas, r);
  canvas->IntersectClipRectangle(r);
  const bool grip = IsSizeGripAllocated();
  const auto& panels = FViewInfo->Panels();
  const bool overlapped = !panels.empty() && FViewInfo->SizeGripOverlapped();
  auto paintGrip = [&] {
    if (grip) FPainter->PaintSizeGrip(this, canvas, overlapped, r);
  };
  // The painter decides whether the grip lies under the panels or on top of them; the two tests
  // are opposites, so it is painted once at most.
  if (FPainter->PaintsSizeGripFirst()) paintGrip();
  if (panels.empty()) {
    FPainter->PaintEmptyPanel(this, canvas, r);
  } else {
    for (const TdxStatusBarPanelViewInfo& v : panels) {
      FPainter->PaintPanel(this, v.Panel, v.Bounds, canvas);
      const TRect& s = v.SeparatorBounds;
      // The last panel's separator rectangle was left empty by the layout and is skipped here.
      if (s.Right > s.Left && s.Bottom > s.Top) FPainter->DrawSeparator(this, canvas, s);
    }
  }
  if (!FPainter->PaintsSizeGripFirst()) paintGrip();
}

void TdxCustomStatusBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  // A double click arrives as a second press carrying ssDouble. Its release still reaches MouseUp,
  // so the panel gets Click, DblClick and Click again.
  if (Button == mbLeft && Shift.Contains(ssDouble))
    if (TdxStatusBarPanel* panel = GetPanelAt(X, Y)) panel->DblClick();
}

void TdxCustomStatusBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  // The panel under the pointer at release gets the click, wherever the button was pressed.
  if (Button == mbLeft)
    if (TdxStatusBarPanel* panel = GetPanelAt(X, Y)) panel->Click();
}

bool TdxCustomStatusBar::DoHint() {
  if (!OnHint) return false;
  OnHint(this);
  return true;
}

// The last panel with AutoHint shows the hint when several have it. OnHint takes precedence: once
// the handler has run, the text is left alone and the result is false, so Dispatch passes the
// message on as unhandled.
bool TdxCustomStatusBar::ExecuteAction(TBasicAction* Action) {
  auto* hint = dynamic_cast<THintAction*>(Action);
  if (!hint || IsDesigning()) return false;
  TdxStatusBarPanel* target = nullptr;
  for (int i = 0; i < FPanels->Count(); ++i)
    if (auto* text = dynamic_cast<TdxStatusBarTextPanelStyle*>(FPanels->Items(i)->PanelStyle()))
      if (text->AutoHint()) target = FPanels->Items(i);
  if (!target || DoHint()) return false;
  target->SetText(hint->Hint());
  return true;
}

void TdxCustomStatusBar::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCHITTEST: {
      // The inherited answer is taken first and stands unless the pointer is over the grip; in the
      // designer it always stands.
      inherited::Dispatch(Message);
      if (IsDesigning() || !HandleAllocated() || !IsSizeGripAllocated()) return;
      // The halves are read as signed numbers, because screen coordinates are negative on a
      // monitor left of or above the primary one.
      POINT p{short(LOWORD(Message.LParam)), short(HIWORD(Message.LParam))};
      ::ScreenToClient(Handle(), &p);
      const TRect c = ClientRect();
      const TSize area = FPainter->GetSizeGripAreaSize();
      // The sensitive area is two pixels larger than the grip on its left and top. In a 400 by 20
      // client a 16 by 16 grip reacts from x 382 and y 2. HTBOTTOMRIGHT makes Windows treat the
      // spot as a sizing corner.
      if (p.x >= c.Right - area.cx - 2 && p.x < c.Right && p.y >= c.Bottom - area.cy - 2 && p.y < c.Bottom)
        Message.Result = HTBOTTOMRIGHT;
      return;
    }
    case CM_ACTIONEXECUTE:
      if (ExecuteAction(reinterpret_cast<TBasicAction*>(Message.LParam))) {
        Message.Result = 1;
        return;
      }
      break;
    case CM_BIDIMODECHANGED:
      // The inherited handling runs before the panels copy the bar's mode, and the layout comes
      // last so that it sees their new values.
      inherited::Dispatch(Message);
      if (HandleAllocated()) PanelsTakeBiDiMode();
      UpdatePanels();
      return;
    case CM_COLORCHANGED:
    case CM_PARENTFONTCHANGED:
    case CM_WININICHANGE:
      inherited::Dispatch(Message);
      UpdatePanels();
      return;
    case CM_SYSCOLORCHANGE:
      inherited::Dispatch(Message);
      // The shared Office 11 colours are refreshed before the repaint is asked for, so it doesn't
      // use the old system colours.
      Office11ColorsRefresh();
      UpdatePanels();
      return;
    case CM_ENABLEDCHANGED:
      inherited::Dispatch(Message);
      // Being enabled has no part in the layout, so a repaint is enough.
      Invalidate();
      return;
    default: break;
  }
  inherited::Dispatch(Message);
}
