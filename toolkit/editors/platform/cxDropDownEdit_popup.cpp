// TcxCustomEditPopupWindow: settings from the owner editor, size, position
// and window region, painting of frame and system panel, the close button
// under the mouse and sizing with the grip.
#include <vssym32.h>

#include <algorithm>

#include "cxDropDownEdit_control_win.h"
#include "cxDropDownEdit_win.h"
#include "cxEditPaintUtils_win.h"
#include "cxGeometry.h"
#include "cxMessages.h"
#include "dxThemeManager.h"
#include "dxUxTheme.h"

namespace {

// One sizing runs at a time (the mouse capture sees to it): the rectangle the
// size frame shows now and the last one that was not empty.
TRect GSizeFrameRect;
// EndSizing applies this rectangle, so an empty result in the middle of a drag does not lose the
// last usable size.
TRect GLastSizeFrameRect;

// Gives the size a theme part draws at, or 0 x 0 when there is no theme handle or the call fails.
// ReadMetrics takes the zero width as a missing part.
TSize ThemePartSize(TdxThemedObjectType AKind, int APart, int AState) {
  HTHEME theme = AcquireThemeHandle(AKind);
  SIZE size{};
  if (!theme || FAILED(GetThemePartSizeNoRect(theme, nullptr, APart, AState, TS_TRUE, &size))) return TSize{};
  return TSize{size.cx, size.cy};
}

// The window counts the button's states as 1 normal, 2 hot and 3 pressed. Any other value is
// painted as normal.
TcxButtonState CloseButtonPainterState(int AState) {
  if (AState == 3) return cxbsPressed;
  return AState == 2 ? cxbsHot : cxbsNormal;
}

}  // namespace

// --- View info ----------------------------------------------------------------------------------
TcxEditPopupFrame TcxCustomEditPopupWindowViewInfo::Frame() const {
  // Packs the style fields into one value, so that the layout, border and minimum size functions
  // all work from the same settings.
  TcxEditPopupFrame frame;
  frame.BorderStyle = EditBorderStyle;
  frame.NativeStyle = NativeStyle;
  frame.Skinned = UsesSkinPainter;
  frame.ClientEdge = ClientEdge;
  frame.Shadow = Shadow;
  frame.SysPanel = SysPanelVisible;
  frame.Sizeable = Sizeable;
  frame.CloseButton = CloseButton;
  return frame;
}

bool TcxCustomEditPopupWindowViewInfo::IsThemed() const { return NativeStyle && CanUseThemeKind(totWindow); }

// The system metrics are read in both cases. Themed keeps its initial value unless AThemed is set,
// and then it needs both parts to have a width: a theme with a close button but no size box counts
// as unthemed.
TcxEditPopupMetrics TcxCustomEditPopupWindowViewInfo::ReadMetrics(bool AThemed) {
  TcxEditPopupMetrics metrics;
  metrics.HScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
  metrics.CaptionButtonHeight = GetSystemMetrics(SM_CYSIZE);
  if (AThemed) {
    metrics.ThemedCloseButton = ThemePartSize(totWindow, WP_SMALLCLOSEBUTTON, CBS_NORMAL);
    metrics.ThemedSizeBox = ThemePartSize(totScrollBar, SBP_SIZEBOX, SZB_RIGHTALIGN);
    // A theme without the parts draws nothing of its own.
    metrics.Themed = metrics.ThemedCloseButton.cx > 0 && metrics.ThemedSizeBox.cx > 0;
  }
  return metrics;
}

// Returns the margins between the window's edge and the client area, one per side of the
// rectangle, not a position. It also stores PanelHeight, and it depends on SizeGripCorner, so a
// changed corner calls for a new extent.
TRect TcxCustomEditPopupWindowViewInfo::CalculateClientExtent() {
  PanelHeight = SysPanelVisible ? GetSysPanelHeight() : 0;
  return EditPopupClientExtent(Frame(), PanelHeight, SizeGripCorner);
}

int TcxCustomEditPopupWindowViewInfo::GetSysPanelHeight() {
  return EditPopupSysPanelHeight(Frame(), ReadMetrics(IsThemed()));
}

// A skin painter comes first, but only if one is set. Otherwise the painter follows from the
// native style and the look and feel kind.
TcxCustomLookAndFeelPainterClass TcxCustomEditPopupWindowViewInfo::PanelPainter() const {
  if (UsesSkinPainter && Painter) return Painter;
  return GetEditPainterClass(NativeStyle, LookAndFeelKind);
}

// R goes in as the outer rectangle and comes back reduced by the lines drawn, so the caller
// continues with the area inside the border.
void TcxCustomEditPopupWindowViewInfo::DrawBorder(TcxCanvas* ACanvas, TRect& R) {
  // The theme's edit border, so the list reads as part of the editor it opened from.
  if (NativeStyle && !UsesSkinPainter && CanUseThemeKind(totEdit)) {
    const RECT bounds{R.Left, R.Top, R.Right, R.Bottom};
    // If the theme call fails, control falls through to the single line below, which takes the
    // same one pixel per side.
    if (SUCCEEDED(DrawThemeBackground(AcquireThemeHandle(totEdit), ACanvas->Handle(), EP_EDITBORDER_NOSCROLL,
                                      EPSN_NORMAL, &bounds, nullptr))) {
      R = InflateRectXY(R, -1, -1);
      return;
    }
  }
  if (NativeStyle || UsesSkinPainter) {
    TColor color = clBtnText;
    // clDefault from the skin means it has no border color of its own; clBtnText then stays.
    if (UsesSkinPainter && Painter && Painter->GetEditBorderColor(false) != clDefault)
      color = Painter->GetEditBorderColor(false);
    ACanvas->FrameRectBorders(R, color, 1);
    R = InflateRectXY(R, -1, -1);
    return;
  }
  // The widths differ by style: one pixel for a single border, two for a flat one and four for the
  // 3D frame. With epbsFrame3D an R of {0, 0, 100, 80} comes back as {4, 4, 96, 76}. These widths
  // have to agree with the border width the layout uses.
  switch (EditBorderStyle) {
    case epbsSingle:
      ACanvas->FrameRectBorders(R, clBtnText, 1);
      R = InflateRectXY(R, -1, -1);
      break;
    case epbsFrame3D:
    case epbsFlat:
      ACanvas->Draw3DEdge(R, false, true);
      R = InflateRectXY(R, -1, -1);
      ACanvas->Draw3DEdge(R, false, false);
      R = InflateRectXY(R, -1, -1);
      // The flat border shares the two outer edges with the 3D frame and stops here, two pixels
      // in.
      if (EditBorderStyle == epbsFlat) break;
      ACanvas->FrameRectBorders(R, ClientEdge ? clInactiveBorder : clBtnFace, 1);
      R = InflateRectXY(R, -1, -1);
      if (ClientEdge) ACanvas->FrameRectBorders(R, clBtnFace, 1);
      else ACanvas->Draw3DEdge(R, true, true);
      R = InflateRectXY(R, -1, -1);
      break;
    default: break;
  }
}

// Paints from the outside in: shadow, border, separator and client edge, then the panel's parts,
// the client area and last the rest of the panel. Later fills cover earlier drawing, so a changed
// order needs other clip exclusions.
void TcxCustomEditPopupWindowViewInfo::PaintBackgroundAndBorder(TcxCanvas* ACanvas) {
  TcxCustomLookAndFeelPainterClass painter = PanelPainter();
  TRect r = Bounds;
  if (Shadow) {
    // The shadow lies to the right and below, so only those two sides give up room and the frame
    // keeps its top left corner.
    r = InflateRectSides(r, 0, 0, -cxEditPopupShadowWidth, -cxEditPopupShadowWidth);
    PaintContainerShadow(ACanvas, r);
  }
  DrawBorder(ACanvas, r);
  const bool top = IsTopGripCorner(SizeGripCorner);
  // The extra border width that the client edge adds: the width with it less the width without it.
  const int clientEdge = ClientEdge ? EditPopupBorderWidth(Frame(), true) - EditPopupBorderWidth(Frame(), false) : 0;
  // The extent keeps a line between panel and client area; it is drawn for a single frame or a themed button.
  const bool separator = SysPanelVisible && (EditBorderStyle == epbsSingle || NativeStyle || UsesSkinPainter);
  // Differs from the flag above: room for the line can be kept without the line being drawn, for
  // instance in native style when the close button is not themed. The strip fill below then covers
  // that pixel.
  const bool separatorDrawn = SysPanelVisible && (EditBorderStyle == epbsSingle || ThemedCloseButtonState != 0);
  const TRect edge = InflateRectXY(ClientRect, clientEdge, clientEdge);
  // One pixel high, on the panel's side of the client edge. With an edge of {2, 2, 98, 60} it is
  // {2, 60, 98, 61} for a panel at the bottom and {2, 1, 98, 2} for one at the top.
  const TRect separatorLine = top ? TRect{edge.Left, edge.Top - 1, edge.Right, edge.Top}
                                  : TRect{edge.Left, edge.Bottom, edge.Right, edge.Bottom + 1};
  if (separatorDrawn) {
    TColor color = clBtnText;
    if (UsesSkinPainter && Painter && Painter->GetEditBorderColor(false) != clDefault)
      color = Painter->GetEditBorderColor(false);
    ACanvas->FillRect(separatorLine, color);
  }
  // The part of R beside the client area that the panel takes.
  const int panel = SysPanelVisible ? PanelHeight + (separator ? 1 : 0) : 0;
  // The client edge surrounds only what the panel leaves of R, so the panel's height is taken off
  // at the top or at the bottom, depending on the grip's corner.
  TRect edgeRect = top ? InflateRectSides(r, 0, -panel, 0, 0) : InflateRectSides(r, 0, 0, 0, -panel);
  if (ClientEdge) {
    ACanvas->Draw3DEdge(edgeRect, true, true);
    if (EditBorderStyle != epbsFlat || NativeStyle)
      ACanvas->Draw3DEdge(InflateRectXY(edgeRect, -1, -1), true, false);
  }
  if (SysPanelVisible) PaintSysPanel(ACanvas, painter);
  painter->FillPopupClientArea(ACanvas, ClientRect);
  if (SysPanelVisible) {
    // Only the part of the panel region that lies at the window's outer side, as high as the panel
    // and its separator line together.
    const TRect strip = top ? TRect{PanelRegion.Left, PanelRegion.Top, PanelRegion.Right, PanelRegion.Top + panel}
                            : TRect{PanelRegion.Left, PanelRegion.Bottom - panel, PanelRegion.Right, PanelRegion.Bottom};
    TcxCanvas* canvas = ACanvas;
    // The button, the grip and the separator are already painted, and the strip covers all of
    // them. They are cut out of the clip region for this one fill, and the pop gives the caller's
    // region back.
    canvas->PushClipRegion();
    if (!RectHasNoArea(CloseButtonRect)) canvas->ExcludeClipRectangle(CloseButtonRect);
    if (!RectHasNoArea(SizeGripRect)) canvas->ExcludeClipRectangle(SizeGripRect);
    if (separatorDrawn) canvas->ExcludeClipRectangle(separatorLine);
    painter->FillPopupClientArea(canvas, strip);
    canvas->PopClipRegion();
  }
}

// Draws only the grip and the close button; the panel's background is filled afterwards by
// PaintBackgroundAndBorder. An empty rectangle means the layout has no such part.
void TcxCustomEditPopupWindowViewInfo::PaintSysPanel(TcxCanvas* ACanvas, TcxCustomLookAndFeelPainterClass APainter) {
  if (Sizeable && !RectHasNoArea(SizeGripRect)) {
    ACanvas->FillRect(SizeGripRect, clBtnFace);
    // Drawn for the bottom-right corner and turned so that its diagonal points to the grip's corner.
    static constexpr TcxCorner kCorners[] = {coTopLeft, coTopRight, coBottomLeft, coBottomRight};
    // The grip corner is the index into kCorners, so the table has to keep the order of that
    // enumeration's values.
    APainter->PaintSizeGripAt(ACanvas, SizeGripRect, clBtnFace, kCorners[SizeGripCorner]);
  }
  if (!RectHasNoArea(CloseButtonRect)) {
    // A themed part may leave its corners to what lies under it.
    if (ThemedCloseButtonState != 0) ACanvas->FillRect(CloseButtonRect, clBtnFace);
    APainter->PaintCrossButton(ACanvas, CloseButtonRect, CloseButtonPainterState(CloseButtonState));
  }
}

// --- Window -------------------------------------------------------------------------------------
TcxCustomEditPopupWindow::TcxCustomEditPopupWindow(TWinControl* AOwnerControl)
    : TcxCustomPopupWindow(AOwnerControl), FOwnerEditor(dynamic_cast<IcxEditPopupWindowOwner*>(AOwnerControl)) {
  // FOwnerEditor stays null when the owner control does not implement the popup owner interface,
  // which is why its users test it first.
  Adjustable = false;
  if (TcxCustomEditPopupWindowViewInfo* info = EditViewInfo()) info->CloseButtonState = 1;
}

// The frame exists only while a sizing runs; it is deleted here for a window destroyed in the
// middle of one.
TcxCustomEditPopupWindow::~TcxCustomEditPopupWindow() {
  delete FSizeFrame;
  FSizeFrame = nullptr;
}

// Unlike CopyToViewInfo, this needs the view info to exist. The cast is there because EditViewInfo
// is not a const method.
TcxEditPopupFrame TcxCustomEditPopupWindow::Frame() const {
  return const_cast<TcxCustomEditPopupWindow*>(this)->EditViewInfo()->Frame();
}

// The window's fields are the source and the view info holds copies for layout and painting. A
// value set only in the view info is overwritten by the next call.
void TcxCustomEditPopupWindow::CopyToViewInfo() {
  TcxCustomEditPopupWindowViewInfo* info = EditViewInfo();
  if (!info) return;
  info->EditBorderStyle = FBorderStyle;
  info->ClientEdge = FClientEdge;
  info->CloseButton = FCloseButton;
  info->NativeStyle = FNativeStyle;
  info->Shadow = FShadow;
  info->Sizeable = FSizeable;
  info->SysPanelVisible = FSysPanelVisible;
}

// Like the setters after it, this stores the value and copies it over, but neither computes the
// layout nor repaints. The rectangles follow with the next CalculateViewInfo.
void TcxCustomEditPopupWindow::SetBorderStyle(TcxEditPopupBorderStyle Value) {
  FBorderStyle = Value;
  CopyToViewInfo();
}
void TcxCustomEditPopupWindow::SetClientEdge(bool Value) {
  FClientEdge = Value;
  CopyToViewInfo();
}
void TcxCustomEditPopupWindow::SetCloseButton(bool Value) {
  FCloseButton = Value;
  CopyToViewInfo();
}
void TcxCustomEditPopupWindow::SetNativeStyle(bool Value) {
  FNativeStyle = Value;
  CopyToViewInfo();
}
void TcxCustomEditPopupWindow::SetShadow(bool Value) {
  FShadow = Value;
  CopyToViewInfo();
}
void TcxCustomEditPopupWindow::SetSizeable(bool Value) {
  FSizeable = Value;
  CopyToViewInfo();
}
void TcxCustomEditPopupWindow::SetSysPanelVisible(bool Value) {
  FSysPanelVisible = Value;
  CopyToViewInfo();
}

// In screen coordinates, so it can be compared with the rectangles of the size frame.
TRect TcxCustomEditPopupWindow::WindowBounds() const {
  auto* self = const_cast<TcxCustomEditPopupWindow*>(this);
  return RectFromBounds(self->Left(), self->Top(), self->Width(), self->Height());
}

// Computes the layout for the present window size and grip corner. The settings and the style have
// to be copied first, because the theme test and the frame are read from the view info.
void TcxCustomEditPopupWindow::CalculateViewInfo() {
  TcxCustomEditPopupWindowViewInfo* info = EditViewInfo();
  if (!info) return;
  CopyToViewInfo();
  info->UpdateStyle(Style());
  if (TcxLookAndFeel* lf = Style()->LookAndFeel()) info->LookAndFeelKind = lf->Kind();
  // Theme parts are used only in the system panel, so without a panel they are not asked for and
  // the metrics are the plain ones.
  const bool themed = FSysPanelVisible && info->IsThemed();
  const TcxEditPopupMetrics metrics = TcxCustomEditPopupWindowViewInfo::ReadMetrics(themed);
  const TcxEditPopupLayout layout =
      CalcEditPopupLayout(info->Frame(), metrics, TSize{Width(), Height()}, info->SizeGripCorner);
  info->Bounds = layout.Bounds;
  info->BorderRect = layout.ClientRect;
  info->ClientRect = layout.ClientRect;
  info->PanelRegion = layout.PanelRegion;
  info->PanelHeight = layout.PanelHeight;
  info->SizeGripHitRect = layout.GripHitRect;
  info->SizeGripRect = layout.GripRect;
  info->CloseButtonRect = layout.CloseButtonRect;
  // Zero stands for a button without theme drawing; otherwise this mirrors CloseButtonState.
  // Painting and the separator line test it against zero.
  info->ThemedCloseButtonState = metrics.Themed ? info->CloseButtonState : 0;
  // Without a close button nothing follows the pointer: it is not read (each
  // reading is a trip to the window server and to the display).
  if (RectHasNoArea(info->CloseButtonRect)) {
    // The point lies outside the window, so it counts as away from the button, and no hot or
    // pressed state is left over.
    UpdateCloseButtonState(TPoint{-1, -1}, false);
    return;
  }
  POINT cursor{};
  if (HandleAllocated() && GetCursorPos(&cursor)) {
    ::ScreenToClient(Handle(), &cursor);
    // A negative key state means the button is down. The state is thus right after a layout change
    // even if the mouse did not move.
    UpdateCloseButtonState(TPoint{cursor.x, cursor.y}, GetKeyState(VK_LBUTTON) < 0);
  }
}

// Called for each mouse event and after each layout, so it leaves early when nothing changed and
// otherwise repaints the button's rectangle only.
void TcxCustomEditPopupWindow::UpdateCloseButtonState(const TPoint& P, bool ALeftButtonHeld) {
  TcxCustomEditPopupWindowViewInfo* info = EditViewInfo();
  if (!info) return;
  const int state = EditPopupCloseButtonState(PointInRect(info->CloseButtonRect, P), ALeftButtonHeld);
  if (state == info->CloseButtonState) return;
  info->CloseButtonState = state;
  // A zero must stay zero here, or an unthemed button would start to count as themed.
  if (info->ThemedCloseButtonState != 0) info->ThemedCloseButtonState = state;
  if (HandleAllocated()) {
    const RECT r{info->CloseButtonRect.Left, info->CloseButtonRect.Top, info->CloseButtonRect.Right,
                 info->CloseButtonRect.Bottom};
    InvalidateRect(Handle(), &r, FALSE);
  }
}

// The widths of button and grip come from the last CalculateViewInfo. Before the first layout, or
// after a change of the settings, they are not up to date, so CalcSize runs the layout before it
// calls this.
TSize TcxCustomEditPopupWindow::GetMinSize() {
  TcxCustomEditPopupWindowViewInfo* info = EditViewInfo();
  return EditPopupMinSize(Frame(), info->CalculateClientExtent(), GetRectWidth(info->CloseButtonRect),
                          GetRectWidth(info->SizeGripHitRect));
}

// The largest client area for the owner's place on the screen. The owner's bounds are read again
// first, as the editor may have moved since the popup opened.
TSize TcxCustomEditPopupWindow::GetMaxClientSize() {
  if (FOwnerEditor) OwnerBounds = FOwnerEditor->GetPopupOwnerBounds();
  const TRect owner = CalculateOwnerScreenBounds();
  return EditPopupMaxClientSize(owner, cxWorkAreaAt(owner.TopLeft()), EditViewInfo()->Shadow, Direction,
                                EditViewInfo()->CalculateClientExtent());
}

void TcxCustomEditPopupWindow::CalculateSize() {
  const TSize size = CalcSize();
  SetBounds(Left(), Top(), size.cx, size.cy);
}

// Computes the window size for opening. Auto size starts from the content size the owner reports;
// without an owner or without auto size the content is passed as empty and the other parameters
// count.
TSize TcxCustomEditPopupWindow::CalcSize() {
  TcxCustomEditPopupWindowViewInfo* info = EditViewInfo();
  CopyToViewInfo();
  // The position is not known yet, so the size is computed for the bottom right corner.
  // CalcPosition sets the real one later.
  info->SizeGripCorner = gcRightBottom;
  if (FOwnerEditor) OwnerBounds = FOwnerEditor->GetPopupOwnerBounds();
  TcxEditPopupSizeParams params;
  params.AutoSize = FPopupAutoSize;
  params.Content = FOwnerEditor && FPopupAutoSize ? FOwnerEditor->CalcPopupClientSize() : TSize{};
  params.PopupWidth = PopupWidth;
  params.PopupHeight = PopupHeight;
  params.OwnerWidth = GetRectWidth(OwnerBounds);
  params.Sizeable = FSizeable;
  params.MinWidth = MinWidth;
  params.MinHeight = MinHeight;
  const TRect extent = info->CalculateClientExtent();
  // The panel's buttons count once the layout knows them.
  CalculateViewInfo();
  return CalcEditPopupSize(params, extent, GetMinSize());
}

// The base proposes a point, and PlaceEditPopup turns it into the final position and the grip's
// corner. It uses Width and Height, so the size has to be set before.
void TcxCustomEditPopupWindow::CalcPosition(TPoint& P) {
  if (FOwnerEditor) OwnerBounds = FOwnerEditor->GetPopupOwnerBounds();
  inherited::CalcPosition(P);
  const TRect owner = CalculateOwnerScreenBounds();
  const TcxEditPopupPlacement placement =
      PlaceEditPopup(P, TSize{Width(), Height()}, owner, cxWorkAreaAt(P), AlignHorz, AlignVert, FShadow);
  P = placement.Position;
  // The corner decides whether the panel lies at the top or at the bottom. Rectangles computed
  // earlier belong to the old corner until CalculateViewInfo runs again.
  if (TcxCustomEditPopupWindowViewInfo* info = EditViewInfo()) info->SizeGripCorner = placement.Corner;
}

// True for an owner that is not a drop-down editor or has no active properties; otherwise the
// property decides.
bool TcxCustomEditPopupWindow::AdjustsToWorkArea() {
  auto* edit = dynamic_cast<TcxCustomDropDownEdit*>(FOwnerEditor);
  TcxCustomDropDownEditProperties* properties = edit ? edit->ActiveDropDownProperties() : nullptr;
  return !properties || properties->PopupAdjustsToWorkArea();
}

// The layout comes before SetupPopupClient, which hands the new client rectangle to the owner's
// content. Update then paints at once instead of waiting for the next paint message.
void TcxCustomEditPopupWindow::Recalculate() {
  if (FOwnerEditor) OwnerBounds = FOwnerEditor->GetPopupOwnerBounds();
  CalculateViewInfo();
  if (FOwnerEditor) FOwnerEditor->SetupPopupClient(EditViewInfo()->ClientRect);
  Invalidate();
  Update();
}

// The owner hears of the user's sizing before the bounds change and saves the size only after the
// new layout is done.
void TcxCustomEditPopupWindow::ApplyUserBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (FOwnerEditor) FOwnerEditor->PopupResizedByUser();
  SetBounds(ALeft, ATop, AWidth, AHeight);
  Recalculate();
  if (FOwnerEditor) FOwnerEditor->SavePopupSize();
}

// Returns 0 for the close button and 1 for the grip, as the mouse handlers use it. Only the two
// rectangles needed for the test are filled in.
int TcxCustomEditPopupWindow::GetHitArea(const TPoint& P) {
  TcxCustomEditPopupWindowViewInfo* info = EditViewInfo();
  TcxEditPopupLayout layout;
  layout.CloseButtonRect = info->CloseButtonRect;
  layout.GripHitRect = info->SizeGripHitRect;
  return EditPopupHitArea(layout, P);
}

void TcxCustomEditPopupWindow::UpdateWindowRegion() {
  if (!HandleAllocated()) return;
  TRect r{0, 0, Width(), Height()};
  // Only a shadow the popup draws itself takes room inside the window. In native style the whole
  // window rectangle counts as frame.
  if (FShadow && !FNativeStyle) r = InflateRectSides(r, 0, 0, -cxEditPopupShadowWidth, -cxEditPopupShadowWidth);
  TRect exclude;
  if (FOwnerEditor) {
    const TRect owner = CalculateOwnerScreenBounds();
    // The region is in window coordinates, so the owner's sides are shifted by the popup's Left:
    // an owner from 300 to 450 under a popup at 290 becomes 10 to 160.
    exclude = EditPopupShadowExclusion(TSize{Width(), Height()}, EditViewInfo()->SizeGripCorner,
                                       owner.Left - Left(), owner.Right - Left());
  }
  SetPopupShadowRegion(Handle(), CreatePopupShadowRegion(r, TRect{}, exclude, FShadow, FNativeStyle));
}

void TcxCustomEditPopupWindow::Popup(TWinControl* AFocusedControl) {
  // The base will not show the popup: the opening still ends once.
  if (!IsOwnerControlVisible() && FOwnerEditor) FOwnerEditor->DoFinalizePopup();
  inherited::Popup(AFocusedControl);
}

void TcxCustomEditPopupWindow::ForwardChar(wchar_t AChar) {
  // Sent, not posted, so the control has handled the character when this returns. Without a
  // focused window in this thread the character is dropped.
  if (HWND focus = GetFocus()) SendMessageW(focus, WM_CHAR, WPARAM(AChar), 0);
}

void TcxCustomEditPopupWindow::NotifyClosing() {
  inherited::NotifyClosing();
  // A popup that closes in the middle of a sizing drops the new size and takes the size frame off
  // the screen.
  if (FSizing) EndSizing(false);
}

void TcxCustomEditPopupWindow::ModalCloseUp() {
  if (!FOwnerEditor) {
    inherited::ModalCloseUp();
    return;
  }
  // With an owner the base is not called: the editor closes the popup itself and gets the modal
  // result as its reason.
  FOwnerEditor->CloseUp(ModalResultCloseUpReason(ModalResult()));
}

void TcxCustomEditPopupWindow::MouseLeave(TControl* AControl) {
  inherited::MouseLeave(AControl);
  // During sizing the pointer often leaves the window while the capture holds, and the button
  // state is not followed then.
  if (!FSizing) UpdateCloseButtonState(TPoint{-1, -1}, false);
}

// Returns true in every case; the answer is in the two parameters. A refused size comes back as
// the present one.
bool TcxCustomEditPopupWindow::CanResize(int& NewWidth, int& NewHeight) {
  if (!FSizeable || PositioningLock || (NewWidth == Width() && NewHeight == Height())) return true;
  const TSize min = GetMinSize();
  const TSize clamped = ClampEditPopupSize(TSize{NewWidth, NewHeight}, min, MinWidth, MinHeight);
  NewWidth = clamped.cx;
  NewHeight = clamped.cy;
  if (!FOwnerEditor || (NewWidth == Width() && NewHeight == Height())) return true;
  const TRect extent = EditViewInfo()->CalculateClientExtent();
  const int dx = extent.Left + extent.Right, dy = extent.Top + extent.Bottom;
  // The owner judges the client area, so the margins come off first and are added again
  // afterwards. With margins of 2 + 2 and 2 + 20, a window of 204 x 122 is asked about as 200 x
  // 100.
  TSize client{NewWidth - dx, NewHeight - dy};
  if (FOwnerEditor->CanResizePopupClient(client, GetMaxClientSize())) {
    // The client size could lead to a window too small for border, button and grip, so the minimum
    // is applied once more.
    NewWidth = std::max(int(client.cx) + dx, int(min.cx));
    NewHeight = std::max(int(client.cy) + dy, int(min.cy));
  } else {
    NewWidth = Width();
    NewHeight = Height();
  }
  return true;
}

void TcxCustomEditPopupWindow::AdjustClientRect(TRect& Rect) {
  // Uses the same margins as the layout, so a child aligned to the client area does not cover the
  // border or the panel.
  Rect = ShrinkRectByMargins(Rect, EditViewInfo()->CalculateClientExtent());
}

void TcxCustomEditPopupWindow::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // Native style leaves the shadow to the system through the class style. It is read when the
  // window is created, so a later SetNativeStyle does not change an existing window's class.
  if (FNativeStyle && CanUseThemes()) {
    Params.WindowClass.style |= CS_DROPSHADOW;
    // A window class is registered once: the shadowed popups need a class of their own.
    Params.WinClassName += L"Shadowed";
  }
}

void TcxCustomEditPopupWindow::Resize() {
  inherited::Resize();
  // The region needs a window handle, and its shape depends on the size, so it is built again on
  // each resize.
  if (!HandleAllocated()) return;
  CalculateViewInfo();
  UpdateWindowRegion();
}

void TcxCustomEditPopupWindow::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (Key == VK_ESCAPE && FSizing) {
    EndSizing(false);
    // The key is used up by ending the sizing: it does not reach the base, so the same press
    // cannot do anything else there.
    Key = 0;
    return;
  }
  inherited::KeyDown(Key, Shift);
}

void TcxCustomEditPopupWindow::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  UpdateCloseButtonState(TPoint{X, Y}, Button == mbLeft);
  // Sizing needs the mouse capture, or moves outside the small popup would not arrive. Without it
  // the press on the grip starts nothing.
  if (Button == mbLeft && GetHitArea(TPoint{X, Y}) == 1 && GetCapture()) StartSizing(TPoint{X, Y});
}

void TcxCustomEditPopupWindow::MouseMove(TShiftState Shift, int X, int Y) {
  inherited::MouseMove(Shift, X, Y);
  if (FSizing) {
    DoSizing(TPoint{X, Y});
    return;
  }
  UpdateCloseButtonState(TPoint{X, Y}, Shift.Contains(ssLeft));
  const TcxCustomEditPopupWindowViewInfo* info = EditViewInfo();
  // The arrow follows the grip's diagonal: one cursor for top left and bottom right, the other for
  // the remaining two corners.
  if (GetHitArea(TPoint{X, Y}) == 1) SetCursor(GripCornerSizesNWSE(info->SizeGripCorner) ? crSizeNWSE : crSizeNESW);
  else SetCursor(crDefault);
}

void TcxCustomEditPopupWindow::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  if (FSizing) {
    // Releasing another button during the drag does not end it.
    if (Button == mbLeft) EndSizing(true);
    return;
  }
  // Read before the update below, which clears the pressed state.
  const bool pressed = EditViewInfo()->CloseButtonState == 3;
  UpdateCloseButtonState(TPoint{X, Y}, false);
  // Closes only if the button was pressed and the mouse is released over it. CloseQuery comes
  // after these tests, so it is not asked for other clicks.
  if (Button == mbLeft && pressed && GetHitArea(TPoint{X, Y}) == 0 && CloseQuery() && FOwnerEditor)
    FOwnerEditor->CloseUp(crClose);
}

void TcxCustomEditPopupWindow::StartSizing(const TPoint& P) {
  // The window keeps its bounds until EndSizing, so client coordinates stay comparable and each
  // move is measured from this point.
  FSizingStartPoint = P;
  FSizing = true;
  if (!FSizeFrame) {
    const int width = EditViewInfo()->GetBorderWidth(false);
    // A border of one pixel or less would make the frame hard to see, so two pixels are the least.
    FSizeFrame = new TcxSizeFrame(width > 1 ? width : 2);
  }
  // Both start at the present bounds. A click on the grip without a move then equals WindowBounds
  // at the end and applies nothing.
  GSizeFrameRect = GLastSizeFrameRect = WindowBounds();
  FSizeFrame->SetFrameRect(GSizeFrameRect);
  // Shown without activating it, so the focus stays where it is.
  FSizeFrame->ShowAs(SW_SHOWNA);
}

void TcxCustomEditPopupWindow::DoSizing(const TPoint& P) {
  const TcxEditPopupGripCorner corner = EditViewInfo()->SizeGripCorner;
  const TSize asked = EditPopupDraggedSize(TSize{Width(), Height()}, corner, P.X - FSizingStartPoint.X,
                                           P.Y - FSizingStartPoint.Y);
  int width = asked.cx, height = asked.cy;
  // The result needs no test: a refused size comes back as the present one, and the next line
  // leaves.
  CanResize(width, height);
  if (width == Width() && height == Height()) return;
  POINT screen{P.X, P.Y};
  ::ClientToScreen(Handle(), &screen);
  // The corner opposite the grip decides which edges stay. The work area is taken at the pointer,
  // hence the conversion to screen coordinates.
  const TRect r = EditPopupSizingRect(WindowBounds(), corner, TSize{width, height}, CalculateOwnerScreenBounds(),
                                      cxWorkAreaAt(TPoint{screen.x, screen.y}));
  GSizeFrameRect = r;
  if (!RectHasNoArea(r)) GLastSizeFrameRect = r;
  if (FSizeFrame && r != WindowBounds()) FSizeFrame->SetFrameRect(r);
}

void TcxCustomEditPopupWindow::EndSizing(bool AApply) {
  // Cleared first, because releasing the capture sends messages at once, and their handlers must
  // not find a sizing still running.
  FSizing = false;
  if (HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
  delete FSizeFrame;
  FSizeFrame = nullptr;
  // Copied before both globals are emptied, so they are already reset when ApplyUserBounds calls
  // into the owner.
  const TRect r = GLastSizeFrameRect;
  GSizeFrameRect = GLastSizeFrameRect = TRect{};
  if (AApply && !RectHasNoArea(r) && r != WindowBounds())
    ApplyUserBounds(r.Left, r.Top, GetRectWidth(r), GetRectHeight(r));
}

void TcxCustomEditPopupWindow::Dispatch(TMessage& Message) {
  if (Message.Msg == CXM_POPUPFORWARDCHAR) {
    // The message ends here in both cases; a character that arrives after the popup was hidden is
    // dropped.
    if (IsPopupVisible(this)) ForwardChar(wchar_t(Message.WParam));
    return;
  }
  inherited::Dispatch(Message);
}
