// The container's view info: its border and shadow painting, natively or
// by the look in force, and the window regions made from its geometry.
#include "cxContainer_win.h"
#include "cxDWMApi.h"
#include "cxGeometry.h"
#include "dxUxTheme.h"
#include "WindowRegionRead.h"

namespace {

// The theme's colour of a framed edit: the list box's border under desktop
// composition, else the combo box's.
TColor NativeBorderColor() {
  // The part number passed below depends on the same choice as the theme class, 3 with the list
  // box and 1 with the combo box, so the two must change together. Without a theme, or when the
  // lookup fails, the system shadow colour stands in.
  const bool composition = IsDwmCompositionEnabled();
  HTHEME theme = AcquireThemeHandle(composition ? totListBox : totComboBox);
  COLORREF color = 0;
  if (theme && SUCCEEDED(GetThemeColor(theme, composition ? 3 : 1, 1, 3801, &color))) return TColor(color);
  return clBtnShadow;
}

}  // namespace

TcxContainerViewInfo* TcxContainerViewInfo::CreateViewInfo(TClass AViewInfoClass) {
  // The cast below is unchecked, so a null or foreign class has to be stopped here.
  if (!AViewInfoClass || !AViewInfoClass->InheritsFrom(StaticClass()))
    throw EcxContainerError(L"Not a container view info class");
  // Nothing here keeps the new object; it belongs to the caller.
  return static_cast<TcxContainerViewInfo*>(AViewInfoClass->Create());
}

void TcxContainerViewInfo::Assign(TcxContainerViewInfo* AViewInfo) {
  if (AViewInfo) ClientRect = AViewInfo->ClientRect;
}

TcxRegion* TcxContainerViewInfo::CreateUpdateRegion(TcxContainerViewInfo* /*AViewInfo*/) { return new TcxRegion(); }

void TcxContainerViewInfo::Shift(int DX, int DY) {
  Bounds = OffsetRectBy(Bounds, DX, DY);
  BorderRect = OffsetRectBy(BorderRect, DX, DY);
  ClientRect = OffsetRectBy(ClientRect, DX, DY);
}

// Painter and UsesSkinPainter are set together. A null style or one without a look-and-feel clears
// both, and DrawBorder then goes by BorderStyle alone.
bool TcxContainerViewInfo::UpdateStyle(TcxContainerStyle* AStyle) {
  TcxLookAndFeel* lf = AStyle ? AStyle->LookAndFeel() : nullptr;
  Painter = lf ? lf->CurrentSkinPainter() : nullptr;
  UsesSkinPainter = Painter != nullptr;
  return UsesSkinPainter;
}

void TcxContainerViewInfo::DrawBorder(TcxCanvas* ACanvas, const TRect& R) {
  // With a skin painter even cbsNone and cbs3D get this plain frame, so the style matters only
  // without one.
  if (UsesSkinPainter || BorderStyle == cbsSingle || BorderStyle == cbsThick) {
    ACanvas->FrameRectBorders(R, BorderColor, BorderWidth);
    return;
  }
  if (BorderStyle != cbsFlat && BorderStyle != cbs3D) return;
  ACanvas->Draw3DEdge(R, true, true, Edges);
  // The second ring lies one pixel inside the first: for R (0, 0, 100, 20) it runs along (1, 1,
  // 99, 19). BorderWidth and BorderColor play no part in these two styles.
  const TRect inner = InflateRectXY(R, -1, -1);
  if (BorderStyle == cbsFlat)
    ACanvas->FrameRectBorders(inner, clBtnFace, 1);
  else
    ACanvas->DrawTwoColorFrame(inner, cl3DDkShadow, cl3DLight, Edges);
}

void TcxContainerViewInfo::PaintBackgroundAndBorder(TcxCanvas* ACanvas) {
  if (NativeStyle) {
    if (BorderStyle == cbsNone) {
      ACanvas->FillRect(Bounds, BackgroundColor);
      return;
    }
    // Stays the whole of Bounds when there is no theme or the call fails; the background then
    // covers everything and no border strip remains.
    TRect content = Bounds;
    if (HTHEME theme = AcquireThemeHandle(ThemedObjectType)) {
      RECT bounds{Bounds.Left, Bounds.Top, Bounds.Right, Bounds.Bottom}, r{};
      if (SUCCEEDED(GetThemeBackgroundContentRect(theme, ACanvas->Handle(), 1, NativeState, &bounds, &r)))
        content = TRect{r.left, r.top, r.right, r.bottom};
    }
    ACanvas->FillRect(content, BackgroundColor);
    FillRectExcept(ACanvas, Bounds, content, NativeBorderColor());
    return;
  }
  const TcxContainerFrameRects rects = CalcContainerFrameRects(BorderRect, BorderWidth, Edges, Shadow);
  // The shadow goes first because painting it also clips its bands out, which keeps the border and
  // background below from drawing over them.
  if (Shadow) {
    TRect r = rects.Frame;
    // The shadow hugs the frame as drawn: outside the edges the frame reaches no further.
    if (!Edges.Contains(bRight)) r.Right -= BorderWidth;
    // With BorderWidth 2 and no bottom edge, a frame ending at 50 casts its shadow from 48.
    if (!Edges.Contains(bBottom)) r.Bottom -= BorderWidth;
    PaintContainerShadow(ACanvas, r);
  }
  DrawBorder(ACanvas, rects.Frame);
  // Filled after the border, so the background wins wherever the two overlap.
  ACanvas->FillRect(BorderRect, BackgroundColor);
}

void PaintContainerShadow(TcxCanvas* ACanvas, const TRect& R) {
  TRect bottom, right;
  CalcContainerShadowBands(R, bottom, right);
  ACanvas->FillRect(bottom, clBtnShadow);
  ACanvas->FillRect(right, clBtnShadow);
  // The exclusion outlasts this call: later drawing on the canvas misses the bands until the
  // caller restores the clip.
  ACanvas->ExcludeClipRectangle(bottom);
  ACanvas->ExcludeClipRectangle(right);
}

int GetContainerBorderWidth(TcxContainerBorderStyle AStyle, TcxCustomLookAndFeelPainterClass ASkinPainter) {
  return ContainerBorderWidth(AStyle, ASkinPainter != nullptr);
}

TcxRegion* CreatePopupShadowRegion(const TRect& ABounds, const TRect& AMargins, const TRect& AExclude, bool AShadow,
                                   bool ANativeWithBorder) {
  // Null is a valid answer: SetPopupShadowRegion takes it as a request for no region.
  if (!AShadow || ANativeWithBorder) return nullptr;
  auto* region = new TcxRegion(ShrinkRectByMargins(ABounds, AMargins));
  // Bounds (0, 0, 100, 50) without margins give a second rectangle (3, 3, 103, 53). The top right
  // and bottom left corners of the union stay outside the region, which makes the shadow look
  // offset.
  const TRect moved = OffsetRectBy(ABounds, cxContainerShadowWidth, cxContainerShadowWidth);
  region->CombineWith(new TcxRegion(ShrinkRectByMargins(moved, AMargins)), roAdd);
  // Subtracted last, so that the hole goes through both the body and its shadow.
  if (!RectHasNoArea(AExclude)) region->CombineWith(new TcxRegion(AExclude), roSubtract);
  return region;
}

// Takes over ARegion on every path, so the caller must not use or free it afterwards.
bool SetPopupShadowRegion(HWND AWindow, TcxRegion* ARegion) {
  HRGN current = CreateRectRgn(0, 0, 0, 0);
  // Every refresh of a view asks whether its region is still the window's:
  // the answer is kept until the window's frame changes.
  const bool hasRegion = ReadWindowRegion(AWindow, current) != ERROR;
  bool same;
  if (!ARegion)
    same = !hasRegion;
  else
    same = hasRegion && EqualRgn(current, ARegion->Handle());
  DeleteObject(current);
  if (same) {
    delete ARegion;
    return false;
  }
  if (!ARegion) {
    SetWindowRgn(AWindow, nullptr, TRUE);
    return true;
  }
  // The window owns the handle from here on.
  HRGN handle = CreateRectRgn(0, 0, 0, 0);
  // The window gets a separate copy, since ARegion is deleted next and the handle given away must
  // outlive it.
  CombineRgn(handle, ARegion->Handle(), nullptr, RGN_COPY);
  delete ARegion;
  SetWindowRgn(AWindow, handle, TRUE);
  return true;
}
