// The OneNote style: notebook-divider tabs in the colours of the Office
// colour scheme in force, copied again whenever the system palette changes.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "cxLookAndFeels.h"
#include "cxPCPainters.h"

namespace {

using TOneNoteColors = std::array<TColor, 6>;

// One set of colours shared by all OneNote painters. It holds zeros until
// PCOneNoteColors_Initialize has run.
TOneNoteColors& Colors() {
  static TOneNoteColors colors{};
  return colors;
}

// The painter reads these by position: 0 outlines the selected tab, 1 the other tabs and 3 a hot
// tab, while 5 tints the inner lines of tabs that are neither. Reordering an entry changes what it
// colours.
TOneNoteColors ColorsOfScheme(TOffice11Scheme AScheme) {
  switch (AScheme) {
    case o11sNormalColor: return {0x9C613B, 0x9A3500, 0xFFFFFF, 0x800000, 0xFFFFFF, 0xF1A675};
    case o11sHomestead: return {0x588060, 0x6B7760, 0xFFFFFF, 0x385D3F, 0xFFFFFF, 0x8CC2B0};
    case o11sMetallic: return {0x947C7C, 0x927476, 0xFFFFFF, 0x6F4B4B, 0xFFFFFF, 0xCEB9BA};
    // Other schemes fall back largely on system colours. These are symbolic values, which is why
    // Mix resolves its arguments before blending.
    default: return {clBtnShadow, clBtnShadow, 0xFFFFFF, 0x6A240A, clBtnFace, clBtnFace};
  }
}

// Mixed colours, by their two RGB colours and the percentage. A mix asks the
// screen for its nearest colour, a round trip to the display server that a
// repaint would otherwise make five times a tab; the answers only change
// with the screen's palette, when the cache is emptied.
std::unordered_map<uint64_t, TColor>& MixCache() {
  static std::unordered_map<uint64_t, TColor> cache;
  return cache;
}

void CopyColors() {
  Colors() = ColorsOfScheme(CurrentOffice11Scheme());
  MixCache().clear();
}

class TcxPaletteChangedNotifier : public TcxSystemPaletteChangedNotifier {
  VAMIRE_CLASS(TcxPaletteChangedNotifier, TcxSystemPaletteChangedNotifier)
 public:
  TcxPaletteChangedNotifier() : TcxSystemPaletteChangedNotifier(true) {}
  void NotifyPaletteChanged() override {
    // The colours are renewed before the inherited call, so whatever that call sets off already
    // reads the new ones.
    CopyColors();
    TcxSystemPaletteChangedNotifier::NotifyPaletteChanged();
  }
};

std::unique_ptr<TcxPaletteChangedNotifier>& Notifier() {
  static std::unique_ptr<TcxPaletteChangedNotifier> notifier;
  return notifier;
}

// Blends two colours through the cache. Both are resolved to RGB first, so a system colour is
// stored under its present value and not under its symbolic one.
TColor Mix(TColor A, TColor B, int APercent) {
  const TColor a = ColorToRGB(A), b = ColorToRGB(B);
  // Packs the first colour into bits 32 to 55, the second into bits 8 to 31 and the percentage
  // into the low byte. White, 0x9C613B and 60 give 0x00FFFFFF9C613B3C. The order counts:
  // exchanging the two colours makes another entry.
  const uint64_t key = uint64_t(uint32_t(a) & 0xFFFFFF) << 32 | uint64_t(uint32_t(b) & 0xFFFFFF) << 8 | uint8_t(APercent);
  std::unordered_map<uint64_t, TColor>& cache = MixCache();
  if (const auto found = cache.find(key); found != cache.end()) return found->second;
  // Bounds the cache by dropping it whole. That does not disturb callers, as they get colours by
  // value and hold no reference into the map.
  if (cache.size() >= 1024) cache.clear();
  return cache[key] = BlendColors(a, b, APercent);
}

}  // namespace

// The colours are filled in before the notifier exists, so they are usable at once and from then
// on follow the palette.
void PCOneNoteColors_Initialize() {
  CopyColors();
  Notifier() = std::make_unique<TcxPaletteChangedNotifier>();
}

// Ends the palette notifications at a defined moment and not at static destruction. The colours
// keep their last values, and a second call does nothing.
void PCOneNoteColors_Finalize() { Notifier().reset(); }

// AIndex must lie between 0 and 5; it is not checked here.
TColor PCOneNoteColor(int AIndex) { return Colors()[std::size_t(AIndex)]; }

TColor TcxPCOneNotePainter::GetOutlineColor() { return PCOneNoteColor(0); }

void TcxPCOneNotePainter::GetTabImageOffsets(int, int AOffsets[4]) {
  const int v[4] = {0, 3, 0, 1};
  std::copy_n(v, 4, AOffsets);
}

void TcxPCOneNotePainter::GetTabTextOffsets(int, int AOffsets[4]) {
  const int v[4] = {0, 4, 0, 1};
  std::copy_n(v, 4, AOffsets);
}

void TcxPCOneNotePainter::GetTextMargins(int, int AMargins[2]) {
  // The first margin is as wide as the cut, so that the caption starts clear of the slanted side.
  // With caption rotation 2 the two margins change places.
  AMargins[0] = CutValue();
  AMargins[1] = 4;
  if (GetTabCaptionRotation(TabControl()->TabPosition(), false, TabControl()->Options()) == 2)
    std::swap(AMargins[0], AMargins[1]);
}

// Tells which colour lies at a point, for blending outline pixels with their surroundings. P is
// given as if the tab were on top and is turned here. The answer comes from a hit test and not
// from the canvas, so it does not depend on what has been painted yet.
TColor TcxPCOneNotePainter::ColorAt(const TRect& R, TPoint P, int ASide) {
  RotatePoint(R, P, ASide);
  const int tab = TabControl()->TabAt(P.X, P.Y);
  return tab >= 0 ? GetTabColor(tab) : TabControl()->Color();
}

// Draws the outline and, one pixel inside it, a highlight and a shade line. All points are worked
// out as if the tab were on top, and the Rotate helpers turn them to the real side; for left and
// right tabs width and height are therefore exchanged.
void TcxPCOneNotePainter::DrawTabOutline(int AVisibleIndex, const TRect& R) {
  TcxTab* tab = TabControl()->Tabs()->VisibleTab(AVisibleIndex);
  const int side = tab->Side();
  const bool sideways = side == tsLeft || side == tsRight;
  const int L = R.Left, B = R.Bottom;
  const int W = sideways ? R.Bottom - R.Top : R.Right - R.Left;
  const int H = sideways ? R.Right - R.Left : R.Bottom - R.Top;
  const TColor face = GetTabColor(AVisibleIndex);
  TColor outline, highlight, shade;
  // Hot is tested before selected, so a tab that is both gets the hot colours.
  if (tab->IsHot()) {
    outline = highlight = shade = PCOneNoteColor(3);
  } else if (AVisibleIndex == TabControl()->SelectedVisibleTab()) {
    outline = PCOneNoteColor(0);
    highlight = Mix(TColor(0xFFFFFF), face, 60);
    shade = Mix(highlight, face, 70);
  } else {
    outline = PCOneNoteColor(1);
    highlight = Mix(Mix(TColor(0xFFFFFF), PCOneNoteColor(5), 50), face, 50);
    shade = Mix(PCOneNoteColor(5), face, 50);
  }
  TcxCanvas* canvas = TabControl()->Canvas();
  auto pixel = [&](TPoint P, TColor AColor) {
    RotatePoint(R, P, side);
    canvas->SetPixel(P.X, P.Y, AColor);
  };
  pixel({L, B - 1}, Mix(outline, ColorAt(R, {L - 1, B - 1}, side), 25));
  // For a tab 80 wide and 20 high at the origin the points are (1,19), (17,3), (22,0), (77,0),
  // (79,2) and (79,19): a 45-degree rise, an easier bend into the top edge and a clipped right
  // corner. The count passed below is the index of the last point, 5 for these six.
  const TPoint edge[] = {{L + 1, B - 1}, {L + H - 3, B - H + 3}, {L + H + 2, B - H},
                         {L + W - 3, B - H}, {L + W - 1, B - H + 2}, {L + W - 1, B - 1}};
  DrawRotatedPolyline(R, edge, 5, outline, side);
  // The polyline has just passed through this pixel, so the blend must come after it, or the bend
  // would be painted hard again.
  pixel({L + H + 2, B - H}, Mix(outline, ColorAt(R, {L + H + 1, B - H}, side), 60));
  const TPoint light[] = {{L + 2, B - 1}, {L + H - 3, B - H + 4}, {L + H + 2, B - H + 1}, {L + W - 4, B - H + 1}};
  DrawRotatedPolyline(R, light, 3, highlight, side);
  const TPoint dark[] = {{L + W - 3, B - H + 1}, {L + W - 2, B - H + 2}, {L + W - 2, B - 1}};
  DrawRotatedPolyline(R, dark, 2, shade, side);
}

// With AWithBorder the polygon is the smaller one and stays inside the outline, leaving those
// pixels to the border. Without it the rectangle is first grown by a pixel, so that the polygon
// takes the outline in.
std::unique_ptr<TcxRegion> TcxPCOneNotePainter::CreateTabShapeRegion(int AVisibleIndex, bool AWithBorder) {
  TcxTab* tab = TabControl()->Tabs()->VisibleTab(AVisibleIndex);
  const TcxTabPosition position = TabControl()->TabPosition();
  TRect r = tab->FullRect();
  if (!AWithBorder) {
    r = InflateRectXY(r, 1, 1);
  } else {
    // GDI leaves out a polygon's right and bottom edges, and turning the tab brings other edges
    // there. Hence the separate shift for each position.
    switch (position) {
      case tpTop: ++r.Top; ++r.Bottom; break;
      case tpBottom: ++r.Left; break;
      case tpLeft: ++r.Left; ++r.Top; ++r.Right; break;
      case tpRight: ++r.Top; break;
    }
  }
  const bool sideways = position == tpLeft || position == tpRight;
  const int L = r.Left, B = r.Bottom;
  const int W = sideways ? r.Bottom - r.Top : r.Right - r.Left;
  const int H = sideways ? r.Right - r.Left : r.Bottom - r.Top;
  std::vector<TPoint> p;
  if (!AWithBorder) {
    if (position == tpRight)
      p = {{L - 1, B - 1}, {L - 1, B - 3}, {L + 2, B - 3}, {L + H - 2, B - H + 2},
           {L + H + 2, B - H}, {L + W - 4, B - H}, {L + W - 1, B - H + 3}, {L + W - 1, B - 1}};
    else if (position == tpLeft)
      p = {{L, B - 2}, {L + 1, B - 2}, {L + H - 3, B - H + 3}, {L + H + 2, B - H},
           {L + W - 5, B - H}, {L + W - 1, B - H + 4}, {L + W - 1, B - 1}};
    else
      p = {{L, B - 2}, {L + 1, B - 2}, {L + H - 3, B - H + 3}, {L + H + 2, B - H},
           {L + W - 4, B - H}, {L + W - 1, B - H + 3}, {L + W - 1, B - 1}};
  } else {
    TPoint p2{L + H - 2, B - H + 3}, p3{L + H + 2, B - H + 1};
    if (position == tpBottom) p2 = TPoint{L + H - 3, B - H + 4};
    if (position == tpRight) {
      p2 = TPoint{L + H - 1, B - H + 3};
      p3 = TPoint{L + H + 3, B - H + 1};
    }
    p = {{L + 2, B - 1}, p2, p3, {L + W - 2, B - H + 1}, {L + W - 2, B - 1}};
  }
  // As with the polylines, the last argument is the index of the last point and not the number of
  // points.
  RotatePoints(r, p.data(), tab->Side(), int(p.size()) - 1);
  std::vector<POINT> points;
  for (const TPoint& q : p) points.push_back(POINT{q.X, q.Y});
  return std::make_unique<TcxRegion>(CreatePolygonRgn(points.data(), int(points.size()), WINDING));
}

// Opens the selected tab towards the page by painting its innermost pixel line in the face colour.
// The corner pixel at the slanted end gets a half mix with the outline. For a top tab at 10 to 90
// by 5 to 25 that corner is (10,24), and the fill runs from 11 to 90 on row 24.
void TcxPCOneNotePainter::DrawActiveTabJoin(int AVisibleIndex) {
  const TRect r = TabControl()->Tabs()->VisibleTab(AVisibleIndex)->FullRect();
  const TColor face = GetTabColor(AVisibleIndex);
  TcxCanvas* canvas = TabControl()->Canvas();
  // The page-side edge of the tab, from its start corner.
  TPoint start;
  TRect rest;
  switch (TabControl()->TabPosition()) {
    case tpTop: start = {r.Left, r.Bottom - 1}; rest = TRect{r.Left + 1, r.Bottom - 1, r.Right, r.Bottom}; break;
    case tpBottom: start = {r.Left, r.Top}; rest = TRect{r.Left + 1, r.Top, r.Right, r.Top + 1}; break;
    case tpLeft: start = {r.Right - 1, r.Bottom - 1}; rest = TRect{r.Right - 1, r.Top, r.Right, r.Bottom - 1}; break;
    case tpRight: start = {r.Left, r.Bottom - 1}; rest = TRect{r.Left, r.Top, r.Left + 1, r.Bottom - 1}; break;
  }
  canvas->SetPixel(start.X, start.Y, Mix(PCOneNoteColor(0), face, 50));
  canvas->FillRect(rest, face);
}
