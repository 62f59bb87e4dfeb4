// The classic three-dimensional look and its enhanced variant: raised and
// sunken edges, embossed marks, grip bars and frame controls drawn by the
// system. What the system draws keeps the system's colours; what is filled
// here goes through the colour reader.
#include <windows.h>

#include "dxBarPaintUtils.h"
#include "dxBar_internal.h"

using namespace dxbar_paint;

namespace {

// Pressed (or down) against not pressed (or hot).
UINT RaisedOrSunken(bool Sunken) { return Sunken ? BDR_SUNKENOUTER : BDR_RAISEDINNER; }

// Polyline takes the pen selected in DC and neither uses nor moves the current position, unlike
// Line below.
void Polyline3(HDC DC, int X0, int Y0, int X1, int Y1, int X2, int Y2) {
  const POINT p[3] = {{X0, Y0}, {X1, Y1}, {X2, Y2}};
  Polyline(DC, p, 3);
}

// LineTo stops short of its end point, so (X1, Y1) is exclusive: a line from row 3 to row 5 paints
// rows 3 and 4.
void Line(HDC DC, int X0, int Y0, int X1, int Y1) {
  MoveToEx(DC, X0, Y0, nullptr);
  LineTo(DC, X1, Y1);
}

// A pen of one colour selected for a scope.
class TPenScope {
 public:
  // FOld keeps the pen the DC held on entry. The destructor puts that one back, however often
  // Change has run in between.
  TPenScope(HDC DC, TColor Color) : FDC(DC), FPen(CreatePen(PS_SOLID, 1, RGBOf(Color))) {
    FOld = SelectObject(DC, FPen);
  }
  // The new pen is selected before the old one is deleted, because a pen must not be deleted while
  // a DC still holds it. FOld is left alone.
  void Change(TColor Color) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGBOf(Color));
    SelectObject(FDC, pen);
    DeleteObject(FPen);
    FPen = pen;
  }
  // Selecting FOld first releases FPen from the DC, so that it can be deleted.
  ~TPenScope() {
    SelectObject(FDC, FOld);
    DeleteObject(FPen);
  }
  // A copy would own the same pen and delete it a second time.
  TPenScope(const TPenScope&) = delete;
  TPenScope& operator=(const TPenScope&) = delete;

 private:
  HDC FDC;
  HPEN FPen;
  HGDIOBJ FOld;
};

// Indexed by the Kind of DrawMDIButton, which sends values outside 0 to 2 to the last entry.
constexpr UINT kMDIButtonKinds[3] = {DFCS_CAPTIONMIN, DFCS_CAPTIONRESTORE, DFCS_CAPTIONCLOSE};

}  // namespace

// --- Standard ------------------------------------------------------------------------------

void TdxBarStandardPainter::DrawGlyphFrame(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  // An item that is not down gets an edge only when selected, and inside a menu only if it also
  // shows a glyph. A selected menu row without one leaves here.
  if (!Item.Down && !(Item.Selected && (!Item.InMenu || Item.ShowsGlyph))) return;
  // A split button whose drop-down part has a look of its own keeps its main part raised while its menu is open.
  const bool separate = Item.SplitButton && ItemHasSeparateDropDownLook();
  // Down and Pressed sink the edge in any case. An open menu sinks it only when the drop-down part
  // has no look of its own.
  const bool sunken = Item.Down || Item.Pressed || (Item.DroppedDown && !separate);
  Edge(DC, R, RaisedOrSunken(sunken));
}

// Builds the mark from V-shaped strokes stacked downwards, Scale setting both size and thickness.
// The colour parameter is unnamed and ignored. Enabled at Scale 1 gives four strokes: one grey,
// two in the body colour and one in its opposite.
void TdxBarStandardPainter::DrawCheckMarkGlyph(HDC DC, const TPoint& P, int Scale, TColor, bool Enabled) const {
  const int x = P.X, s = Scale;
  // On a black button face the two colours swap, so that the body of the mark still stands out.
  const bool blackFace = ColorToRGB(clBtnFace) == 0;
  const TColor body = blackFace ? TColor(0xFFFFFF) : TColor(0x000000);
  const TColor other = blackFace ? TColor(0x000000) : TColor(0xFFFFFF);
  // A disabled mark starts one pixel lower. From here y is the running row that the lambda below
  // advances.
  int y = P.Y + (Enabled ? 0 : 1);
  // y is captured by reference, so each call goes on under the strokes of the call before; the
  // order of the calls is the order of the bands.
  auto rows = [&](int Count, TPenScope& Pen, TColor Color) {
    Pen.Change(Color);
    // The last point is one step past the end: a polyline leaves its end pixel out.
    for (int i = 0; i < Count; ++i, ++y)
      Polyline3(DC, x + s, y + 2 * s, x + 3 * s, y + 4 * s, x + 8 * s + 1, y - s - 1);
  };
  TPenScope pen(DC, clBtnText);
  if (Enabled) {
    const int top = P.Y;
    rows(s, pen, TColor(0xC0C0C0));
    rows(2 * s, pen, body);
    rows(s, pen, other);
    pen.Change(body);
    // Thickens both ends in the body colour. With P at (0, 0) and Scale 1 these are rows 3 and 4
    // of column 0, then rows 1 and 2 of column 8.
    Line(DC, x + s - 1, top + 2 * s + 1, x + s - 1, top + 6 * s - 1);
    Line(DC, x + 8 * s, top - s + 2, x + 8 * s, top + 3 * s);
  } else {
    rows(2 * s, pen, clBtnShadow);
    pen.Change(clBtnHighlight);
    // Highlight lines go just below the long arm and give the engraved look. At Scale 1 the arm's
    // lower stroke crosses column 4 at row 5, and the highlight takes rows 6 and 7 there.
    for (int c = 0; c < s; ++c) {
      Line(DC, x + 3 * s + 1, P.Y + 7 * s - c - 1, x + 9 * s, P.Y + s - c);
      Line(DC, x + 4 * s, P.Y + 7 * s - c, x + 9 * s, P.Y + 2 * s - c);
    }
  }
}

void TdxBarStandardPainter::DrawMarkChevrons(HDC DC, bool Horizontal, bool, int Offset, int ClientWidth) const {
  // An embossed chevron: the light one, then the shadow one a pixel beside it.
  TPenScope pen(DC, Horizontal ? clBtnHighlight : clBtnShadow);
  // Each pass draws two chevrons side by side and the second pass starts one pixel on, covering
  // half of the first. With Offset 10 the first colour stays at 10 and the second takes 11 and 12.
  for (int k = 0; k < 2; ++k) {
    if (k == 1) pen.Change(Horizontal ? clBtnShadow : clBtnHighlight);
    if (Horizontal) {
      const int x = Offset + k;
      Polyline3(DC, x, 1, x + 3, 4, x - 1, 8);
      Polyline3(DC, x + 1, 1, x + 4, 4, x, 8);
    } else {
      // The vertical bar's chevron is placed from the right side: in a client width of 100 it
      // starts at column 92 and its last pixel is in column 98.
      const int y = Offset + k, left = ClientWidth - 8;
      Polyline3(DC, left, y, left + 3, y + 3, left + 7, y - 1);
      Polyline3(DC, left, y + 1, left + 3, y + 4, left + 7, y);
    }
  }
}

// The state parameter is unused, so a hot or pressed mark gets the same background as a resting
// one. The enhanced painter's version adds an edge for those states.
void TdxBarStandardPainter::DrawMarkBackground(HDC DC, const TdxBarControlPaintInfo& Bar, int, HBRUSH Brush,
                                               const TRect& R) const {
  DrawBarBackground(DC, Bar, Brush, clBtnFace, Bar.Bounds, R);
}

void TdxBarStandardPainter::FillDisabledShadow(HDC DC, const TRect& R) const {
  // The highlight must come first, since the shadow then covers all but its right column and
  // bottom row. For R from 0 to 4 the highlight stays visible in column 4 and row 4.
  FillColor(DC, TRect{R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1}, clBtnHighlight);
  FillColor(DC, R, clBtnShadow);
}

void TdxBarStandardPainter::DrawEditFrame(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const {
  // The outermost pixel is an edge when selected and otherwise the bar's brush; without a brush an
  // unselected edit gets no frame. The fill below starts one pixel in and leaves that ring
  // standing.
  if (Item.Selected)
    Edge(DC, R, RaisedOrSunken(Item.Pressed));
  else if (Item.BarBrush)
    FrameRect(DC, AsRect(R), Item.BarBrush);
  FillBrush(DC, Shrunk(R, 1), Item.BarBrush);
}

HBRUSH TdxBarStandardPainter::GlyphBackgroundBrush(const TdxBarItemPaintInfo& Item) const {
  // A disabled item that is down skips this branch and takes the ordinary brushes below. A missing
  // down brush falls back to CheckedButtonBrush, while the final Item.Brush is returned even if
  // null.
  if (Item.Enabled && Item.Down) {
    HBRUSH brush = Item.Selected ? Item.DownSelectedBrush : Item.DownBrush;
    return brush ? brush : CheckedButtonBrush();
  }
  if (Item.InMenu && Item.Selected && Item.ShowsGlyph && Item.SelectedBrush) return Item.SelectedBrush;
  return Item.Brush;
}

void TdxBarStandardPainter::DrawFloatingCloseButton(HDC DC, const TdxBarControlPaintInfo& Bar, bool Pressed,
                                                    const TRect& R) const {
  // The brush is created for this one ring and deleted at once. The system's button is then drawn
  // a pixel further in, so that the ring in the caption colour survives.
  HBRUSH frame = CreateSolidBrush(RGBOf(Bar.CaptionColor));
  FrameRect(DC, AsRect(R), frame);
  DeleteObject(frame);
  RECT inner{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  DrawFrameControl(DC, &inner, DFC_CAPTION, DFCS_CAPTIONCLOSE | (Pressed ? DFCS_PUSHED : 0));
}

void TdxBarStandardPainter::DrawGripBar(HDC DC, bool Vertical, const TRect& R) const {
  Edge(DC, R, BDR_RAISEDINNER);
  FillColor(DC, Shrunk(R, 1), clBtnFace);
  // One corner pixel of the raised edge is set to the highlight: top right for a vertical bar,
  // bottom left for a horizontal one.
  if (Vertical)
    FillColor(DC, TRect{R.Right - 1, R.Top, R.Right, R.Top + 1}, clBtnHighlight);
  else
    FillColor(DC, TRect{R.Left, R.Bottom - 1, R.Left + 1, R.Bottom}, clBtnHighlight);
  // Takes the finished grip out of the clip region, so that a background painted later through the
  // same DC does not cover it. The exclusion is still in force on return.
  ExcludeClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
}

void TdxBarStandardPainter::DrawDockedBarBorder(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const {
  Edge(DC, R, BDR_RAISEDINNER);
  if (!Bar.ShowsGrip) return;
  const TRect in = Shrunk(R, 3);
  const int w = GripWidth(), at = GripOffset();
  // Two grip bars lie edge to edge. With a GripWidth of 3 and a GripOffset of 2 they cover 2 to 5
  // and 5 to 8, counted from the inner rectangle's start.
  for (int bar = 0; bar < 2; ++bar) {
    const int from = at + bar * w;
    DrawGripBar(DC, Bar.Vertical,
                Bar.Vertical ? TRect{in.Left, in.Top + from, in.Right, in.Top + from + w}
                             : TRect{in.Left + from, in.Top, in.Left + from + w, in.Bottom});
  }
}

void TdxBarStandardPainter::DrawFloatingBarBorder(HDC DC, const TdxBarControlPaintInfo&, const TRect& R) const {
  // EDGE_RAISED is two pixels thick, so the rings in the face colour follow at insets 2 and 3.
  Edge(DC, R, EDGE_RAISED);
  HBRUSH face = CreateSolidBrush(RGBOf(clBtnFace));
  FrameRect(DC, AsRect(Shrunk(R, 2)), face);
  FrameRect(DC, AsRect(Shrunk(R, 3)), face);
  DeleteObject(face);
}

void TdxBarStandardPainter::DrawMDIButton(HDC DC, int Kind, int State, bool FlatClose, const TRect& R) const {
  UINT flags = kMDIButtonKinds[Kind < 0 || Kind > 2 ? 2 : Kind];
  if (State == 1) flags |= DFCS_INACTIVE;
  if (State == 4) flags |= DFCS_PUSHED;
  RECT r{R.Left, R.Top, R.Right, R.Bottom};
  // The flat look needs Kind to be exactly 2. An out-of-range Kind has the close button's flags
  // but is drawn here in the ordinary way.
  if (!(FlatClose && Kind == 2)) {
    DrawFrameControl(DC, &r, DFC_CAPTION, flags);
    return;
  }
  {
    HRGN region = nullptr;
    bool exists = false;
    SaveDCClipRegion(DC, region, exists);
    TdxBarFinally restore([&] { RestoreDCClipRegion(DC, region, exists); });
    // Clips away the outermost pixel of the system's flat button. The block ends before Edge runs,
    // so the clip is restored by then and the edge can be drawn on that ring.
    IntersectClipRect(DC, R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
    DrawFrameControl(DC, &r, DFC_CAPTION, flags | DFCS_FLAT);
  }
  Edge(DC, R, RaisedOrSunken(State == 4));
}

TRect TdxBarStandardPainter::MarkRect(const TdxBarControlPaintInfo& Bar, const TRect& Caption) const {
  // Docked bars keep the base class's place. A floating bar has its mark in the first 13 pixels of
  // the caption buttons: from 80 to 93 if they start at 80.
  if (Bar.DockingStyle != dsNone) return TdxBarPainter::MarkRect(Bar, Caption);
  const TRect& area = Bar.CaptionButtonsRect;
  return TRect{area.Left, area.Top, area.Left + 13, area.Bottom};
}

void TdxBarStandardPainter::DrawSplitArrowBackground(HDC DC, const TdxBarItemPaintInfo& Item, HBRUSH Brush,
                                                     TRect R) const {
  // The base background comes first, since the edge or etched line goes on top of it. The etched
  // line straddles the boundary, one pixel on either side of R.Left.
  TdxBarPainter::DrawSplitArrowBackground(DC, Item, Brush, R);
  if (Item.Selected)
    Edge(DC, R, RaisedOrSunken(Item.DroppedDown));
  else if (Item.InMenu)
    Edge(DC, TRect{R.Left - 1, R.Top, R.Left + 1, R.Bottom}, EDGE_ETCHED, BF_LEFT | BF_RIGHT);
}

// R is changed for the caller: it comes back without the one-pixel frame, and moved when the list
// is open.
void TdxBarStandardPainter::DrawComboButtonFrame(HDC DC, const TdxBarItemPaintInfo& Item, TRect& R) const {
  HBRUSH frame = Item.BarBrush;
  // Non-null only when a brush was created here, so the deletion below never touches
  // Item.BarBrush, which belongs to the item.
  HBRUSH edit = nullptr;
  if (Item.Selected && Item.Enabled) {
    Edge(DC, R, RaisedOrSunken(Item.DroppedDown));
  } else {
    if (Item.Enabled) frame = edit = CreateSolidBrush(RGBOf(EditBackgroundColor()));
    FillBrush(DC, TRect{R.Left, R.Top, R.Right, R.Top + 1}, frame);
    if (frame) FrameRect(DC, AsRect(R), frame);
  }
  FillBrush(DC, TRect{R.Left - 1, R.Top, R.Left, R.Bottom}, frame);
  if (edit) DeleteObject(edit);
  R = Shrunk(R, 1);
  FillBrush(DC, R, ComboButtonBrush(Item));
  // Moved only after the face is filled: the face stays in place and what the caller then draws in
  // R sits one pixel lower and further right.
  if (Item.DroppedDown) R = TRect{R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1};
}

void TdxBarStandardPainter::DrawDropDownListBorder(HDC DC, const TRect& R, TColor) const { Edge(DC, R, EDGE_RAISED); }

TRect TdxBarStandardPainter::SubMenuClientMargins(const TdxBarControlPaintInfo& Bar) const {
  TRect r = TdxBarPainter::SubMenuClientMargins(Bar);
  // A menu with a tear-off band has no top margin; the other three sides stay as the base class
  // gives them.
  if (Bar.TearOffHeight > 0) r.Top = 0;
  return r;
}

// --- Enhanced ------------------------------------------------------------------------------

void TdxBarEnhancedPainter::DrawMarkChevrons(HDC DC, bool Horizontal, bool Small, int Offset, int ClientWidth) const {
  // Names TdxBarPainter directly, so the embossed chevrons of the standard painter are not used,
  // and Small, which that version ignores, is passed on.
  TdxBarPainter::DrawMarkChevrons(DC, Horizontal, Small, Offset, ClientWidth);
}

void TdxBarEnhancedPainter::DrawMarkBackground(HDC DC, const TdxBarControlPaintInfo& Bar, int State, HBRUSH Brush,
                                               const TRect& R) const {
  // States 1 and 2 get a raised and a sunken edge, any other a plain frame if there is a brush.
  // The background is filled one pixel in, so it leaves either standing.
  if (State == 1 || State == 2)
    Edge(DC, R, RaisedOrSunken(State == 2));
  else if (Brush)
    FrameRect(DC, AsRect(R), Brush);
  DrawBarBackground(DC, Bar, Brush, clBtnFace, Bar.Bounds, Shrunk(R, 1));
}

void TdxBarEnhancedPainter::DrawDockedBarBorder(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const {
  Edge(DC, R, BDR_RAISEDINNER);
  if (!Bar.ShowsGrip) return;
  const TRect in = Shrunk(R, 3);
  const int w = GripWidth(), at = GripOffset();
  // A single grip bar, one pixel narrower on both long sides than each of the standard painter's
  // two.
  DrawGripBar(DC, Bar.Vertical,
              Bar.Vertical ? TRect{in.Left + 1, in.Top + at, in.Right - 1, in.Top + at + w}
                           : TRect{in.Left + at, in.Top + 1, in.Left + at + w, in.Bottom - 1});
}

// --- Standard menus ------------------------------------------------------------------------

void TdxBarStandardPainter::DrawMenuGlyphArea(HDC DC, const TdxBarItemPaintInfo& Item) const {
  const TRect& r = Item.ItemRect;
  // The one-pixel column between icons and text. With Left 0, a check column of 20 and an icon
  // column of 24 it is pixel 44, and the text area starts at 45. The icon column itself is not
  // filled here.
  const int column = r.Left + Item.CheckColumnWidth + Item.IconColumnWidth;
  const bool solid = Item.Selected || Item.NonRecent;
  const HBRUSH selected = Item.SelectedBrush ? Item.SelectedBrush : Item.Brush;
  // The dividing column joins the selection only when no glyph and no down state marks off the
  // icon; otherwise it keeps the item's own brush.
  const bool columnSelected = Item.Selected && !Item.ShowsGlyph && !Item.Down;
  // A quick-customization menu's check column, left of the icon column.
  FillItemBackground(DC, Item, Item.Brush, solid, TRect{r.Left, r.Top, r.Left + Item.CheckColumnWidth, r.Bottom});
  FillItemBackground(DC, Item, columnSelected ? selected : Item.Brush, solid,
                     TRect{column, r.Top, column + 1, r.Bottom});
  FillItemBackground(DC, Item, Item.Selected ? selected : Item.Brush, solid,
                     TRect{column + 1, r.Top, r.Right, r.Bottom});
}

void TdxBarStandardPainter::SubMenuDrawItemFrame(HDC DC, const TdxBarControlPaintInfo& Bar,
                                                 const TdxBarItemPaintInfo& Item, bool Changes) const {
  const TRect& r = Item.ItemRect;
  // Without a side band the frame reaches one pixel further left than the item; with one, that
  // pixel is left alone.
  const int outside = Bar.SideBandWidth > 0 ? 0 : 1;
  if (Changes) {
    // The line lies directly above the item, or above its group separator if it begins a group. An
    // item at Top 50 without a separator gets it in row 49.
    const int top = (Item.BeginGroup ? SubMenuBeginGroupRect(r, true).Top : r.Top) - 1;
    FillColor(DC, TRect{r.Left - outside, top, r.Right, top + 1},
              SystemColor(dxBarSubMenuSeparatorColors[Item.NonRecent ? 1 : 0]));
  }
  if (!Item.NonRecent) return;
  const HBRUSH back = Bar.ToolbarBrush;
  if (outside) FillBrush(DC, TRect{r.Left - 1, r.Top, r.Left, r.Bottom}, back);
  FillBrush(DC, TRect{r.Right, r.Top, r.Right + 2, r.Bottom}, back);
  // The first item also covers the row above it, but not under a tear-off band.
  if (Item.FirstInBar && Bar.TearOffHeight <= 0) {
    FillBrush(DC, TRect{r.Left - outside, r.Top - 1, r.Right + 2, r.Top}, back);
    FillColor(DC, TRect{r.Right + 1, r.Top - 2, r.Right + 2, r.Top - 1}, clBtnHighlight);
  }
  // The last item's background runs on down to the bottom of the client area, so no strip in
  // another colour is left below it.
  if (Item.LastInBar) {
    const int bottom = Bar.ClientRect.Bottom;
    FillBrush(DC, TRect{r.Left - outside, r.Bottom, r.Right + 2, bottom}, back);
    if (outside) FillColor(DC, TRect{r.Left - 2, bottom - 1, r.Left - 1, bottom}, clBtnHighlight);
  }
}
