// The Slanted style: tab outlines with cut or slanted sides from the
// control's TabSlants, overlapping neighbours, gradient faces and a highlight
// band on the hot and the active tab.
#include <algorithm>
#include <map>

#include "cxPCPainters.h"
#include "dxOffice11.h"

namespace {

bool IsSideways(TcxTabPosition APosition) { return APosition == tpLeft || APosition == tpRight; }

}  // namespace

// Counts the configured sides whatever the kind or rotation, unlike GetFullSlantSides, which
// reports only slants that are drawn at full height.
int TcxPCSlantedPainter::SlantSideCount() {
  const TcxTabSlantPositions p = TabControl()->TabSlants()->Positions();
  return (p.Contains(spLeft) ? 1 : 0) + (p.Contains(spRight) ? 1 : 0);
}

// Gives the sides that slope over the whole tab height. Cut corners and rotated tabs yield the
// empty set. Spacing, row margins, the join to the page and the row lines all ask this method, so
// they agree on which tab ends overlap.
TcxTabSlantPositions TcxPCSlantedPainter::GetFullSlantSides() {
  TcxTabSlants* slants = TabControl()->TabSlants();
  if (slants->Kind() == skSlant && !TabControl()->Rotate()) return slants->Positions();
  return TcxTabSlantPositions{};
}

int TcxPCSlantedPainter::CalculateCutValue() {
  // A full slant runs at 45 degrees, so it is as wide as it is high: a tab 20 high gives 19,
  // matching the L + H - 1 in OutlinePoints. The 6 is the size of the cut corner there.
  return TabControl()->TabSlants()->Kind() == skSlant ? CalculateTabNormalHeight() - 1 : 6;
}

// The least width that leaves room for the shape. Two slants with a cut value of 19 need 19 * 2 -
// 4 + 8 = 42. For cut corners, each side without a cut adds the frame thickness instead.
int TcxPCSlantedPainter::GetMinSlantedTabWidth() {
  if (TabControl()->Rotate()) return 0;
  const int n = SlantSideCount();
  if (n == 0) return 8;
  if (TabControl()->TabSlants()->Kind() == skSlant) return FCutValue * n - 2 * n + 8;
  return FCutValue * n + GetFrameThickness() * (2 - n) + 4;
}

void TcxPCSlantedPainter::GetImageAreaSize(int& AWidth, int& AHeight) {
  const TSize size = GetImageSize();
  const int border = 2 * TabControl()->ImageBorder();
  // The border is added on both sides, but a size of zero stays zero, so a control without images
  // reserves no border either.
  AWidth = size.cx > 0 ? size.cx + border : size.cx;
  AHeight = size.cy > 0 ? size.cy + border : size.cy;
}

// --- Sizes -------------------------------------------------------------------------------------
int TcxPCSlantedPainter::GetTabExtraWidth(int AVisibleIndex) {
  // Adds up what a tab needs besides its caption. A negative index stands for no particular tab
  // and counts the image in. With Rotate on, image space is reserved even for a tab without an
  // image.
  int margins[2];
  GetTextMargins(AVisibleIndex, margins);
  int result = margins[0] + margins[1];
  const bool showsImage = AVisibleIndex < 0 || TabHasImage(AVisibleIndex) || TabControl()->Rotate();
  if (HasImages() && showsImage) {
    int w, h;
    GetImageAreaSize(w, h);
    result += w;
  }
  return std::max(result, GetMinSlantedTabWidth());
}

// A hidden tab takes no room, and a fixed TabWidth is used as it is, even below the minimum.
// Otherwise, margins of 3 + 3, a 16-pixel image with a border of 1, a 40-pixel caption and an
// image distance of 4 make 6 + 18 + 40 + 4 = 68.
int TcxPCSlantedPainter::CalculateTabNormalWidth(TcxTab* ATab) {
  if (!ATab->Visible()) return 0;
  if (TabControl()->TabWidth() >= 1) return TabControl()->TabWidth();
  const int vi = ATab->VisibleIndex();
  int result = GetTabExtraWidth(vi);
  if (!ATab->Caption().empty()) {
    TSize size{};
    // The accelerator marks are removed before measuring, as they are not shown as characters of
    // their own and would make the tab too wide.
    MeasureTabText(ATab, RemoveAcceleratorsW(ATab->Caption(), false), nullptr, size);
    result += size.cx;
    // The distance separates image and caption, so it counts only inside this branch, where there
    // is a caption. The condition mirrors the image space reserved in GetTabExtraWidth.
    if (TabHasImage(vi) || (HasImages() && TabControl()->Rotate())) result += GetImageTextDistance(vi);
  }
  return std::max(result, GetMinTabWidth(vi));
}

// The taller of caption and image decides, each with its offsets above and below (elements 1 and
// 3). Unrotated, a 13-pixel caption needs 13 + 5 + 1 = 19 and a 16-pixel image without border 16 +
// 4 + 1 = 21, so the result is 21.
int TcxPCSlantedPainter::GetTabContentHeight() {
  int text[4], image[4];
  GetTabTextOffsets(-1, text);
  GetTabImageOffsets(-1, image);
  int w, h;
  GetImageAreaSize(w, h);
  return std::max(GetMaxCaptionHeight() + text[1] + text[3], h + image[1] + image[3]);
}

void TcxPCSlantedPainter::GetTabImageOffsets(int, int AOffsets[4]) {
  TcxTabSlants* slants = TabControl()->TabSlants();
  int v[4] = {0, 4, 0, 1};
  if (TabControl()->Rotate()) {
    // Rotated tabs centre the image across the tab with equal offsets, one pixel larger where
    // corners are cut.
    const int across = slants->Kind() == skSlant || slants->Positions().Empty() ? 2 : 3;
    v[1] = v[3] = across;
  }
  std::copy_n(v, 4, AOffsets);
}

void TcxPCSlantedPainter::GetTabTextOffsets(int, int AOffsets[4]) {
  const int v[2][4] = {{0, 5, 0, 1}, {0, 4, 0, 2}};
  std::copy_n(v[TabControl()->Rotate() ? 1 : 0], 4, AOffsets);
}

void TcxPCSlantedPainter::GetTextMargins(int, int AMargins[2]) {
  TcxTabSlants* slants = TabControl()->TabSlants();
  const TcxTabPosition side = TabControl()->TabPosition();
  const int rotation = GetTabCaptionRotation(side, TabControl()->Rotate(), TabControl()->Options());
  bool swap;
  if (!TabControl()->Rotate()) {
    // A slanted or cut side pushes the content in by the width of its slope; a straight side needs
    // only 3 pixels.
    const int slant = slants->Kind() == skSlant ? FCutValue : 6;
    AMargins[0] = slants->Positions().Contains(spLeft) ? slant : 3;
    AMargins[1] = slants->Positions().Contains(spRight) ? slant : 3;
    swap = rotation == 2;
  } else {
    // Full slants are not drawn on rotated tabs, so the cut value plays no part here and only cut
    // corners ask for an extra pixel.
    AMargins[0] = 2;
    AMargins[1] = slants->Kind() == skCutCorner && !slants->Positions().Empty() ? 7 : 6;
    swap = (side == tpTop && rotation == 2) || (side == tpBottom && rotation == 1) || side == tpLeft;
  }
  if (swap) std::swap(AMargins[0], AMargins[1]);
}

TPoint TcxPCSlantedPainter::GetTabsSpacing() {
  const TcxTabSlantPositions full = GetFullSlantSides();
  const int n = (full.Contains(spLeft) ? 1 : 0) + (full.Contains(spRight) ? 1 : 0);
  // A negative X lets neighbours overlap by half a cut for each slanted side: with a cut value of
  // 19, one slant gives -9 and two give -18. Tabs without full slants stand one pixel apart. The
  // -3 makes rows overlap, and DrawTabs reads it back to place the row lines.
  return TPoint{n > 0 ? -(FCutValue / 2) * n : 1, -3};
}

void TcxPCSlantedPainter::GetTabsRowMargins(TRect& AMargins) {
  const TcxTabSlantPositions full = GetFullSlantSides();
  const int first = full.Contains(spLeft) ? 1 : 0, second = full.Contains(spRight) ? 1 : 0;
  // Keeps one pixel free at each fully slanted end of a row. For tabs on the left or right the
  // spLeft end is at the bottom, so its pixel goes into the bottom margin.
  AMargins = IsSideways(TabControl()->TabPosition()) ? TRect{0, second, 0, first} : TRect{first, 0, second, 0};
}

TRect TcxPCSlantedPainter::GetDisplayAreaMargins() {
  TRect m = TcxPCStandardPainter::GetDisplayAreaMargins();
  const int rows = TabControl()->RowCount(), nearRows = TabControl()->Layout().NearRowCount;
  // Without a frame one pixel is still kept between tabs and page, and a second one on the
  // opposite side when rows lie on both sides of the page.
  if (!IsFrameVisible() && rows > 0 && !TabControl()->HideTabs()) {
    ++m.Top;
    if (nearRows > 0 && nearRows < rows) ++m.Bottom;
  }
  return m;
}

TColor TcxPCSlantedPainter::GetTabColor(int AVisibleIndex) {
  if (ParentInfo()->VisibleTab(AVisibleIndex)->Highlighted()) return GetHighlightedTabColor();
  const TColor own = GetTabOwnColor(AVisibleIndex);
  return own == clDefault ? TabControl()->Color() : own;
}

// --- Navigator ---------------------------------------------------------------------------------
int TcxPCSlantedPainter::GetNavigatorButtonWidth(TcxPCNavigatorButton AButton) {
  // Indexed by the button's enum value, so the widths must stay in the order of
  // TcxPCNavigatorButton.
  static constexpr int kWidths[] = {17, 17, 13, 16};
  return kWidths[AButton];
}

bool TcxPCSlantedPainter::GetNavigatorButtonInfo(TcxPCNavigatorButton AButton, TcxPCNavigatorButtonInfo& AInfo) {
  TcxPCStandardPainter::GetNavigatorButtonInfo(AButton, AInfo);
  // Each button is reported as present and enabled; the result of the inherited call is not used,
  // only the details it fills in.
  AInfo.Enabled = true;
  AInfo.SmallCross = AButton == nbClose;
  return true;
}

TColor TcxPCSlantedPainter::GetNavigatorButtonColor(TcxPCNavigatorButtonState AState) {
  const TColor face = ColorToRGB(clBtnFace);
  if (AState == nbsHot) return BlendColors(face, TColor(0xFFFFFF), 35);
  if (AState == nbsPressed) return BlendColors(face, TColor(0x000000), 90);
  return clBtnFace;
}

TColor TcxPCSlantedPainter::GetNavigatorArrowColor(TcxPCNavigatorButtonState AState) {
  // A disabled control greys its arrows whatever state the single button is in.
  if (AState == nbsDisabled || !TabControl()->Enabled()) return clBtnShadow;
  if (AState == nbsPressed) return BlendColors(ColorToRGB(TabControl()->Color()), TColor(0xFFFFFF), 10);
  return clBtnText;
}

void TcxPCSlantedPainter::DrawNavigatorButtonFrame(TRect& R, TcxPCNavigatorButtonState AState) {
  const bool dark = AState == nbsHot || AState == nbsPressed;
  TabControl()->Canvas()->FrameRectBorders(R, dark ? TColor(0x000000) : clBtnShadow);
  // R is passed by reference and comes back without the frame, so that the caller goes on inside
  // it.
  R = InflateRectXY(R, -1, -1);
}

// --- Shape -------------------------------------------------------------------------------------
std::vector<TPoint> TcxPCSlantedPainter::OutlinePoints(int AVisibleIndex, const TRect& R) {
  // Gives the outline as an open line from the page-side left corner over the top to the right
  // one, worked out as if the tab were on top and turned to its side at the end. Both the drawn
  // outline and the shape region are built from it, so a change here moves them together.
  TcxTabSlants* slants = TabControl()->TabSlants();
  const TcxTabSlantKind kind = slants->Kind();
  const TcxTabSlantPositions positions = slants->Positions();
  // Rotated tabs do not draw full slants; such a side falls through to the rounded corner at the
  // end of each chain below. With cut corners, a side that is not cut gets a square corner
  // instead.
  const bool slantsLost = TabControl()->Rotate() && kind == skSlant;
  const bool sideways = IsSideways(TabControl()->TabPosition());
  const int L = R.Left, B = R.Bottom;
  const int W = sideways ? R.Bottom - R.Top : R.Right - R.Left;
  const int H = sideways ? R.Right - R.Left : R.Bottom - R.Top;
  const int E = L + W;  // the right edge of the tab turned to the top
  const bool plainSides = kind == skCutCorner && !positions.Empty();
  std::vector<TPoint> p;
  if (positions.Contains(spLeft) && !slantsLost) {
    // For a tab 80 wide and 20 high at the origin a slant runs from (0,19) to (19,0), a cut corner
    // through (0,6) and (6,0), and a rounded one through (0,2) and (2,0).
    if (kind == skSlant)
      p = {{L, B - 1}, {L + H - 1, B - H}};
    else
      p = {{L, B - 1}, {L, B - H + 6}, {L + 6, B - H}};
  } else if (plainSides) {
    p = {{L, B - 1}, {L, B - H}};
  } else {
    p = {{L, B - 1}, {L, B - H + 2}, {L + 2, B - H}};
  }
  // The right side mirrors the left. In the same example the slant runs from (60,0) to (79,19),
  // and the cut corner passes (73,0) and (79,6).
  if (positions.Contains(spRight) && !slantsLost) {
    if (kind == skSlant)
      p.insert(p.end(), {{E - H, B - H}, {E - 1, B - 1}});
    else
      p.insert(p.end(), {{E - 7, B - H}, {E - 1, B - H + 6}, {E - 1, B - 1}});
  } else if (plainSides) {
    p.insert(p.end(), {{E - 1, B - H}, {E - 1, B - 1}});
  } else {
    p.insert(p.end(), {{E - 3, B - H}, {E - 1, B - H + 2}, {E - 1, B - 1}});
  }
  RotatePoints(R, p.data(), TabControl()->Tabs()->VisibleTab(AVisibleIndex)->Side(), int(p.size()) - 1);
  return p;
}

void TcxPCSlantedPainter::DrawTabOutline(int AVisibleIndex, const TRect& R) {
  const std::vector<TPoint> p = OutlinePoints(AVisibleIndex, R);
  DrawPolyline(p.data(), int(p.size()) - 1, nullptr, GetOutlineColor());
}

std::unique_ptr<TcxRegion> TcxPCSlantedPainter::CreateTabShapeRegion(int AVisibleIndex, bool AWithBorder) {
  const TRect r = TabControl()->Tabs()->VisibleTab(AVisibleIndex)->FullRect();
  std::vector<TPoint> p = OutlinePoints(AVisibleIndex, r);
  const TcxPCTabSide side = TabControl()->Tabs()->VisibleTab(AVisibleIndex)->Side();
  // Mirroring turns the polygon round; keep its orientation.
  if (side == tsBottom || side == tsRight) std::reverse(p.begin(), p.end());
  auto polygon = [&](int DX, int DY) {
    std::vector<POINT> points;
    for (const TPoint& q : p) points.push_back(POINT{q.X + DX, q.Y + DY});
    return new TcxRegion(CreatePolygonRgn(points.data(), int(points.size()), WINDING));
  };
  auto region = std::unique_ptr<TcxRegion>(polygon(0, 0));
  // Take a tab covering columns 0 to 79. Its polygon fills 0 to 78, and intersecting with the copy
  // moved by one leaves 1 to 78, the face between the two side lines. The other branch adds the
  // moved copies and so reaches 0 to 79 again. Despite its name, AWithBorder thus yields the
  // region without the outline.
  if (AWithBorder) {
    // GDI keeps a polygon's left and top edges: take them off to keep the outline.
    region->CombineWith(polygon(1, 0), roIntersect);
    region->CombineWith(polygon(0, 1), roIntersect);
  } else {
    // The outline pixels themselves: GDI leaves a polygon's right and bottom edges out.
    for (const TPoint d : {TPoint{1, 0}, TPoint{0, 1}, TPoint{1, 1}}) region->CombineWith(polygon(d.X, d.Y), roAdd);
    // The added copies may stick out past the tab, so the result is cut back to its rectangle.
    region->CombineWith(new TcxRegion(r), roIntersect);
  }
  return region;
}

// The area a tab may paint and be hit in: its shape with the outline, limited to the part in view.
std::unique_ptr<TcxRegion> TcxPCSlantedPainter::CreateTabClipRegion(int AVisibleIndex) {
  TcxTab* tab = TabControl()->Tabs()->VisibleTab(AVisibleIndex);
  auto region = CreateTabShapeRegion(AVisibleIndex, false);
  region->CombineWith(new TcxRegion(tab->VisibleRect()), roIntersect);
  // The selected tab also owns the pixel line just outside its rectangle on the page side, which
  // DrawActiveTabJoin paints. It is added after the intersection above, which would otherwise cut
  // it off again.
  if (AVisibleIndex == TabControl()->SelectedVisibleTab()) {
    const TRect r = tab->FullRect();
    TRect strip;
    switch (TabControl()->TabPosition()) {
      case tpTop: strip = TRect{r.Left, r.Bottom, r.Right, r.Bottom + 1}; break;
      case tpBottom: strip = TRect{r.Left, r.Top - 1, r.Right, r.Top}; break;
      case tpLeft: strip = TRect{r.Right, r.Top, r.Right + 1, r.Bottom}; break;
      case tpRight: strip = TRect{r.Left - 1, r.Top, r.Left, r.Bottom}; break;
    }
    region->CombineWith(new TcxRegion(strip), roAdd);
  }
  return region;
}

bool TcxPCSlantedPainter::IsPointInTab(int AVisibleIndex, int X, int Y) {
  if (!CreateTabClipRegion(AVisibleIndex)->PtInRegionXY(X, Y)) return false;
  // The active neighbour lies over this tab where they overlap.
  const int next = AVisibleIndex + 1;
  if (next < TabControl()->VisibleTabs().Count() && next == TabControl()->SelectedVisibleTab())
    return !CreateTabClipRegion(next)->PtInRegionXY(X, Y);
  return true;
}

void TcxPCSlantedPainter::GetTabGradientColors(int AVisibleIndex, TColor& AFirst, TColor& ASecond) {
  // System colours are resolved first, since the scaling below works on RGB values.
  const TColor c = ColorToRGB(GetTabColor(AVisibleIndex));
  if (TabControl()->Tabs()->VisibleTab(AVisibleIndex)->IsHot()) {
    AFirst = ScaleColorBrightnessRGB(c, 120);
    ASecond = c;
  } else {
    AFirst = ScaleColorBrightnessRGB(c, 113);
    ASecond = ScaleColorChannelsRGB(c, 90);
  }
}

void TcxPCSlantedPainter::FillTabBackground(TcxCanvas* ACanvas, const TRect& R, bool AFlip, bool AHorizontal,
                                            int AVisibleIndex) {
  const bool active = AVisibleIndex == TabControl()->SelectedVisibleTab();
  const bool hot = TabControl()->Tabs()->VisibleTab(AVisibleIndex)->IsHot();
  // The selected tab is filled flat, so that it runs into the page without a visible step. It gets
  // a gradient only while hot, and only if the painter asks for that.
  if (TabControl()->Options().Contains(pcoGradient) && (!active || (hot && UsesHotTabGradient()))) {
    TColor first, second;
    GetTabGradientColors(AVisibleIndex, first, second);
    const TcxTabPosition side = TabControl()->TabPosition();
    // The second hot colour is the tab's plain colour, the one DrawActiveTabJoin uses. For tabs at
    // the bottom or right the page is at the start of the gradient, so the colours change places
    // to keep the plain end against the page.
    if (active && hot && (side == tpBottom || side == tpRight)) std::swap(first, second);
    if (AFlip) std::swap(first, second);
    GradientFillRect(ACanvas->Handle(), R, first, second, AHorizontal);
  } else {
    ACanvas->FillRect(R, GetTabColor(AVisibleIndex));
  }
}

// Paints a band along the edge away from the page and then takes it out of the clip region. It
// therefore has to run before FillTabBackground, which would otherwise cover it.
void TcxPCSlantedPainter::DrawTabHotBand(int AVisibleIndex) {
  TcxTab* tab = TabControl()->Tabs()->VisibleTab(AVisibleIndex);
  if (!tab->IsHot() && AVisibleIndex != TabControl()->SelectedVisibleTab()) return;
  const TRect r = tab->FullRect();
  const int band = GetFrameThickness() + 3;
  TRect b = r;
  switch (TabControl()->TabPosition()) {
    case tpTop: b.Bottom = r.Top + band; break;
    case tpBottom: b.Top = r.Bottom - band; break;
    case tpLeft: b.Right = r.Left + band; break;
    case tpRight: b.Left = r.Right - band; break;
  }
  TcxCanvas* canvas = TabControl()->Canvas();
  canvas->FillRect(b, clHighlight);
  canvas->ExcludeClipRectangle(b);
}

// Replaces the line between the selected tab and the page with the tab's colour. The strip lies
// just outside the tab: for a top tab ending at Bottom 25 it is row 25.
void TcxPCSlantedPainter::DrawActiveTabJoin(int AVisibleIndex) {
  const TRect r = TabControl()->Tabs()->VisibleTab(AVisibleIndex)->FullRect();
  const TcxTabPosition side = TabControl()->TabPosition();
  TRect strip;
  TPoint first, last;
  switch (side) {
    case tpTop: strip = TRect{r.Left, r.Bottom, r.Right, r.Bottom + 1}; break;
    case tpBottom: strip = TRect{r.Left, r.Top - 1, r.Right, r.Top}; break;
    case tpLeft: strip = TRect{r.Right, r.Top, r.Right + 1, r.Bottom}; break;
    case tpRight: strip = TRect{r.Left - 1, r.Top, r.Left, r.Bottom}; break;
  }
  TcxCanvas* canvas = TabControl()->Canvas();
  canvas->FillRect(strip, GetTabColor(AVisibleIndex));
  // The spLeft end is the left one, or the bottom one for tabs on the left or right.
  if (IsSideways(side)) {
    first = TPoint{strip.Left, strip.Bottom - 1};
    last = TPoint{strip.Left, strip.Top};
  } else {
    first = TPoint{strip.Left, strip.Top};
    last = TPoint{strip.Right - 1, strip.Top};
  }
  const TcxTabSlantPositions full = GetFullSlantSides();
  // At an end without a full slant the side line has to go on down to the page, so its pixel is
  // put back in the outline colour.
  if (!full.Contains(spLeft)) canvas->SetPixel(first.X, first.Y, GetOutlineColor());
  if (!full.Contains(spRight)) canvas->SetPixel(last.X, last.Y, GetOutlineColor());
}

void TcxPCSlantedPainter::DrawTabShape(TcxTab* ATab, int AVisibleIndex) {
  TcxCanvas* canvas = TabControl()->Canvas();
  const TRect r = ATab->FullRect();
  // The clip is narrowed to the face only for the band and the background. It must be restored
  // before the outline and the join, whose pixels lie outside the face; restoring also undoes the
  // exclusion made for the band.
  SaveClipRegion();
  canvas->SetClipRegion(CreateTabFaceRegion(AVisibleIndex).release(), roIntersect);
  DrawTabHotBand(AVisibleIndex);
  FillTabBackground(canvas, r, false, IsSideways(TabControl()->TabPosition()), AVisibleIndex);
  RestoreClipRegion();
  DrawTabOutline(AVisibleIndex, r);
  if (AVisibleIndex == TabControl()->SelectedVisibleTab()) DrawActiveTabJoin(AVisibleIndex);
  TRect caption = TabContent().TextRect;
  // A tab without a caption area has nothing to put a focus rectangle around.
  if (!RectHasNoArea(caption)) {
    const bool vertical = GetTabCaptionRotation(TabControl()->TabPosition(), TabControl()->Rotate(),
                                                TabControl()->Options()) != 0;
    // The rectangle grows by 2 along the reading direction and by 3 across it, so the two values
    // change places for vertical captions.
    caption = vertical ? InflateRectXY(caption, 3, 2) : InflateRectXY(caption, 2, 3);
    canvas->SetBrushColor(GetTabColor(AVisibleIndex));
    DrawTabFocusRect(AVisibleIndex, caption);
  }
}

// The face under the caption, so the caption sits on the tab's gradient. A
// turned caption's bitmap is turned after drawing: its face is filled the way
// the tab lies and turned back first, so that it lines up once turned.
void TcxPCSlantedPainter::PrepareTabContentBitmap(TBitmap* ABitmap, const TRect& R, int AVisibleIndex) {
  TcxCustomTabControl* control = TabControl();
  // Moves the whole tab into bitmap coordinates, so the gradient is computed over the full tab and
  // the bitmap shows just its own slice. With the tab at 100 and R at 110, the fill starts at -10.
  const TRect tab = OffsetRectBy(control->Tabs()->VisibleTab(AVisibleIndex)->FullRect(), -R.Left, -R.Top);
  const bool sideways = IsSideways(control->TabPosition());
  const int rotation = GetTabCaptionRotation(control->TabPosition(), control->Rotate(), control->Options());
  if (rotation == 0) {
    TcxCanvas canvas(ABitmap->Canvas());
    FillTabBackground(&canvas, tab, false, sideways, AVisibleIndex);
    return;
  }
  TBitmap face;
  face.SetPixelFormat(pf32bit);
  face.SetSize(R.Right - R.Left, R.Bottom - R.Top);
  TcxCanvas canvas(face.Canvas());
  FillTabBackground(&canvas, tab, false, sideways, AVisibleIndex);
  canvas.RotateBitmap(&face, InverseRotation(TcxBitmapRotation(rotation)));
  // The size is read after the rotation because a quarter turn exchanges width and height.
  BitBlt(ABitmap->Canvas()->Handle(), 0, 0, face.Width(), face.Height(), face.Canvas()->Handle(), 0, 0, SRCCOPY);
}

// --- Frame and rows ----------------------------------------------------------------------------
void TcxPCSlantedPainter::DrawFrame() {
  // The frame lies one pixel outside the display rectangle, so it takes nothing from the page.
  TabControl()->Canvas()->FrameRectBorders(InflateRectXY(CalculateDisplayRect(), 1, 1), GetOutlineColor());
}

void TcxPCSlantedPainter::DrawTabs() {
  // Works from front to back: the selected tab first, then the rows starting with those beside the
  // page. Each row's finished lines are taken out of the clip region, so rows painted later slide
  // beneath them.
  int first, last;
  TabControl()->Layout().GetTabsInViewRange(first, last);
  // A negative first index means that no tab is in view.
  if (first < 0) return;
  const int active = TabControl()->SelectedVisibleTab();
  // The selected tab may be scrolled out of view or not exist at all; then the rows are painted
  // without it.
  if (active >= first && active <= last) DrawTab(active);
  std::map<int, std::vector<int>> rows;  // display row -> visible indexes in view
  for (int i = first; i <= last; ++i) rows[TabControl()->Tabs()->VisibleTab(i)->Layout.DisplayRow].push_back(i);
  const int nearRows = TabControl()->Layout().NearRowCount, rowCount = TabControl()->RowCount();
  std::vector<int> order;
  // Near rows go from the page outwards, and the far rows follow likewise. With two near rows out
  // of five the order is 1, 0, 2, 3, 4.
  for (int row = nearRows - 1; row >= 0; --row) order.push_back(row);
  for (int row = nearRows; row < rowCount; ++row) order.push_back(row);
  const TcxTabPosition side = TabControl()->TabPosition();
  const bool sideways = IsSideways(side);
  const TcxTabSlantPositions full = GetFullSlantSides();
  TcxCanvas* canvas = TabControl()->Canvas();
  for (int row : order) {
    const auto found = rows.find(row);
    // The order covers all rows, but those scrolled out of view have no entry in the map.
    if (found == rows.end()) continue;
    for (int vi : found->second)
      if (vi != active) DrawTab(vi);
    // The row's lines: across the row from its first tab, along it from end to end.
    TRect rowRect = TabControl()->Tabs()->VisibleTab(found->second.front())->VisibleRect();
    for (int vi : found->second) {
      const TRect t = TabControl()->Tabs()->VisibleTab(vi)->FullRect();
      // The edge helpers return references, so these assignments stretch rowRect itself along the
      // row until it spans each of its tabs in view.
      RectNearEdge(rowRect, !sideways) = std::min(RectNearEdge(rowRect, !sideways), RectNearEdge(t, !sideways));
      RectFarEdge(rowRect, !sideways) = std::max(RectFarEdge(rowRect, !sideways), RectFarEdge(t, !sideways));
    }
    // Beside the page the line has to run the full length of the control, past the last tab. Other
    // rows are stretched only at ends with a full slant.
    const bool nextToPage = row == nearRows - 1 || row == nearRows;
    const int extent = sideways ? TabControl()->Height() : TabControl()->Width();
    if (full.Contains(spLeft) || nextToPage) {
      if (sideways) rowRect.Bottom = extent; else rowRect.Left = 0;
    }
    if (full.Contains(spRight) || nextToPage) {
      if (sideways) rowRect.Top = 0; else rowRect.Right = extent;
    }
    TRect line;
    // The first margin skips the 3 pixels by which rows overlap, and the -1 reaches one pixel past
    // the tabs. For a near row of top tabs from 0 to 20 the result runs from 3 to 21, so its page
    // line falls on row 20, the strip the selected tab joins through.
    DeflateByRotatedMargins(rowRect, TRect{0, -GetTabsSpacing().Y, 0, -1}, line, side);
    const bool outermost = row == 0 || (row == rowCount - 1 && row >= nearRows);
    std::vector<TRect> drawn;
    // Cuts a one-pixel line off the given edge, draws it and shrinks what is left, so the next
    // line does not cover the same corner pixel again.
    auto take = [&](TcxTabPosition AEdge) {
      TRect l = line;
      switch (AEdge) {
        case tpLeft: l.Right = l.Left + 1; ++line.Left; break;
        case tpRight: l.Left = l.Right - 1; --line.Right; break;
        case tpTop: l.Bottom = l.Top + 1; ++line.Top; break;
        case tpBottom: l.Top = l.Bottom - 1; --line.Bottom; break;
      }
      canvas->FillRect(l, GetOutlineColor());
      drawn.push_back(l);
    };
    // Only rows lying between others get lines at their slanted ends; the outermost rows get just
    // the line towards the page.
    if (!outermost) {
      if (full.Contains(spLeft)) take(sideways ? tpBottom : tpLeft);
      if (full.Contains(spRight)) take(sideways ? tpTop : tpRight);
    }
    // Near rows lie above or left of the page, far rows below or right of it.
    const bool nearRow = row < nearRows;
    const TcxTabPosition pageEdge = sideways ? (nearRow ? tpRight : tpLeft) : (nearRow ? tpBottom : tpTop);
    take(pageEdge);
    // The exclusion waits until all lines of the row are drawn, then protects them from the rows
    // that follow.
    for (const TRect& l : drawn) canvas->ExcludeClipRectangle(l);
  }
}
