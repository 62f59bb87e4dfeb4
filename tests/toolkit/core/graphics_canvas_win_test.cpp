// The canvas wrapper on the pixels of memory DCs: the saved-state and clip
// stacks, fills and frames, text and rotation, and the shared canvases.
#include <gtest/gtest.h>

#include <stdexcept>

#include "graphics_win_test_support.h"

using core_graphics_test::CanvasSurface;
using core_graphics_test::ExpectedMask;
using core_graphics_test::InRect;
using core_graphics_test::Rgb;
using core_graphics_test::UseCrispFont;

namespace {

// The depth of saved DC states: SaveDC answers the new depth.
int SaveDepth(HDC dc) {
  // The probe undoes its own save at once, so it leaves the depth as it was. On a fresh DC SaveDC
  // answers 1, and the result is 0.
  const int depth = SaveDC(dc);
  RestoreDC(dc, -1);
  return depth - 1;
}

// GDI gives this box in logical coordinates, so the answer depends on the window and viewport
// origins in force. It is the bounding box of the clip; tests that need its exact shape compare
// pixels.
TRect ClipBox(HDC dc) {
  TRect r;
  GetClipBox(dc, AsRect(r));
  return r;
}

TEST(CanvasTextFlagsTest, EachLibraryFlagGivesItsDrawTextFlag) {
  struct TCase {
    TcxTextFlags flags;
    unsigned format;
  };
  // DT_LEFT and DT_TOP are 0, so those rows expect DT_NOPREFIX alone. Word break brings
  // DT_EDITCONTROL with it, which lets long words break, unless cxDontBreakChars is given too.
  const TCase cases[] = {
      {cxAlignLeft, DT_LEFT},         {cxAlignRight, DT_RIGHT},       {cxAlignHCenter, DT_CENTER},
      {cxAlignTop, DT_TOP},           {cxAlignBottom, DT_BOTTOM},     {cxAlignVCenter, DT_VCENTER},
      {cxSingleLine, DT_SINGLELINE},  {cxDontClip, DT_NOCLIP},        {cxExpandTabs, DT_EXPANDTABS},
      {cxShowEndEllipsis, DT_END_ELLIPSIS}, {cxCalcRect, DT_CALCRECT}, {cxShowPathEllipsis, DT_PATH_ELLIPSIS},
      {cxWordBreak, DT_WORDBREAK | DT_EDITCONTROL},
      {cxWordBreak | cxDontBreakChars | cxNoFullWidthCharBreak, DT_WORDBREAK | DT_NOFULLWIDTHCHARBREAK},
  };
  for (const TCase& c : cases) EXPECT_EQ(TextFlagsToDrawTextFlags(c.flags), c.format | DT_NOPREFIX) << c.flags;
  // Showing prefixes has no flag of its own in DrawText; it is the absence of DT_NOPREFIX.
  EXPECT_EQ(TextFlagsToDrawTextFlags(cxShowPrefix | cxSingleLine), unsigned(DT_SINGLELINE));
}

// --- Clip and state stacks ----------------------------------------------------------------

TEST(CanvasClipTest, NoClipRegionReadsAsTheLargeRectangleInLogicalCoordinates) {
  CanvasSurface s(20, 20);
  RECT box;
  // A DC without a clip region still yields a region here, 0 to 30000, so callers can combine with
  // it without a special case.
  auto region = s.Cx.CopyClipRegion(false);
  GetRgnBox(region->Handle(), &box);
  EXPECT_EQ(box.right, 30000);
  EXPECT_EQ(box.left, 0);
  s.Cx.SetWindowOrigin({5, 7});
  s.Cx.SetViewportOrigin({1, 1});
  // Device = logical - window origin + viewport origin, so the device origin is -5 + 1 = -4 across
  // and -7 + 1 = -6 down. Device 0 is then logical 4 and 6, and the right edge is 30000 + 4.
  region = s.Cx.CopyClipRegion(true);
  GetRgnBox(region->Handle(), &box);
  EXPECT_EQ(s.Cx.GetDeviceOrigin().X, -4);
  EXPECT_EQ(box.left, 4);
  EXPECT_EQ(box.top, 6);
  EXPECT_EQ(box.right, 30004);
}

TEST(CanvasClipTest, PopAfterAnOriginChangeRestoresTheSameLogicalArea) {
  CanvasSurface s(40, 40);
  s.Cx.IntersectClipRectangle({10, 10, 20, 25});
  s.Cx.PushClipRegion();
  s.Cx.IntersectClipRectangle({12, 12, 14, 14});
  s.Cx.SetWindowOrigin({-5, -3});  // logical x lands at device x + 5
  // GDI keeps the clip in device coordinates, so the saved region has to be moved by the change of
  // origin since the push. Restored as it was, it would show at 10..20 x 10..25 on the device
  // instead of 15..25 x 13..28.
  s.Cx.PopClipRegion();
  s.Cx.FillRect({0, 0, 40, 40}, clRed);
  // The logical area 10..20 x 10..25 shows on the device moved by the new origin.
  EXPECT_EQ(s.Mask(clWhite), ExpectedMask(40, 40, [](int x, int y) { return InRect(x, y, {15, 13, 25, 28}); }));
}

TEST(CanvasClipTest, NestedPushesUnwindInOrder) {
  CanvasSurface s(30, 30);
  s.Cx.IntersectClipRectangle({2, 2, 28, 28});
  const TRect boxes[] = {{4, 4, 26, 26}, {6, 6, 20, 20}, {8, 8, 12, 12}};
  for (const TRect& b : boxes) {
    // Pushing comes before narrowing, so the stack holds the clip that was in force outside each
    // box, with the outermost at the bottom.
    s.Cx.PushClipRegion();
    s.Cx.IntersectClipRectangle(b);
  }
  EXPECT_EQ(ClipBox(s.Dc), (TRect{8, 8, 12, 12}));
  EXPECT_EQ(ClipBox(s.Dc), boxes[2]);
  // The comma operator finishes the pop before the clip box is read, so each line checks the state
  // after its own pop.
  EXPECT_EQ((s.Cx.PopClipRegion(), ClipBox(s.Dc)), boxes[1]);
  EXPECT_EQ((s.Cx.PopClipRegion(), ClipBox(s.Dc)), boxes[0]);
  EXPECT_EQ((s.Cx.PopClipRegion(), ClipBox(s.Dc)), (TRect{2, 2, 28, 28}));
  s.Cx.PopClipRegion();  // nothing left: nothing happens
  EXPECT_EQ(ClipBox(s.Dc), (TRect{2, 2, 28, 28}));
}

TEST(CanvasClipTest, SetClipRegionModesAgainstPixelMasks) {
  const TRect a{2, 2, 10, 10}, b{6, 6, 14, 14};
  struct TCase {
    TcxRegionCombineMode mode;
    std::function<bool(int, int)> inside;
  };
  const TCase cases[] = {
      {roSet, [&](int x, int y) { return InRect(x, y, b); }},
      {roAdd, [&](int x, int y) { return InRect(x, y, a) || InRect(x, y, b); }},
      {roSubtract, [&](int x, int y) { return InRect(x, y, a) && !InRect(x, y, b); }},
      {roIntersect, [&](int x, int y) { return InRect(x, y, a) && InRect(x, y, b); }},
  };
  for (const TCase& c : cases) {
    CanvasSurface s(16, 16);
    // An origin of -1 puts logical x at device x + 1, which tells logical from device coordinates:
    // the left edge of a, 2, shows at device 3.
    s.Cx.SetWindowOrigin({-1, 0});  // regions are given in logical coordinates
    s.Cx.IntersectClipRectangle(a);
    // The false passed below leaves the region with the caller, who therefore has to delete it.
    TcxRegion* kept = new TcxRegion(b);
    s.Cx.SetClipRegion(kept, c.mode, false, true);
    // A region the canvas did not take comes back unchanged.
    EXPECT_TRUE(kept->EqualsRegion(std::make_unique<TcxRegion>(b).get())) << c.mode;
    delete kept;
    s.Cx.FillRect({-5, -5, 30, 30}, clBlack);
    // The masks are written in logical coordinates, so device x is turned back with x - 1 before
    // the rectangles are asked.
    EXPECT_EQ(s.Mask(clWhite), ExpectedMask(16, 16, [&](int x, int y) { return c.inside(x - 1, y); })) << c.mode;
  }
}

TEST(CanvasStateTest, PushAndPopStateBringBackObjectsOriginAndClip) {
  CanvasSurface s(20, 20);
  s.Cx.Font()->SetColor(clRed);
  s.Cx.Brush()->SetColor(clLime);
  s.Cx.Pen()->SetWidth(3);
  // Taken before the first push, so the check at the end shows that pushes and pops leave no saved
  // DC state behind.
  const int depth = SaveDepth(s.Dc);
  s.Cx.PushState();
  // Pushed twice with nothing in between: the first pop undoes the changes below, and the second
  // must find the same values again and not disturb them.
  s.Cx.PushState();
  s.Cx.Font()->SetColor(clBlue);
  s.Cx.Brush()->SetStyle(bsClear);
  s.Cx.Pen()->SetWidth(1);
  s.Cx.SetWindowOrigin({3, 3});
  s.Cx.IntersectClipRectangle({5, 5, 6, 6});
  s.Cx.PopState();
  s.Cx.PopState();
  s.Cx.PopState();  // one too many: nothing
  EXPECT_EQ(s.Cx.Font()->Color(), clRed);
  EXPECT_EQ(s.Cx.Brush()->Color(), clLime);
  EXPECT_EQ(s.Cx.Brush()->Style(), bsSolid);
  EXPECT_EQ(s.Cx.Pen()->Width(), 3);
  EXPECT_EQ(s.Cx.GetWindowOrigin().X, 0);
  // No clip was set before the push, so after the pops the whole surface must be open again and
  // not the one pixel at 5, 5.
  EXPECT_EQ(ClipBox(s.Dc), (TRect{0, 0, 20, 20}));
  EXPECT_EQ(SaveDepth(s.Dc), depth);
  // A lock left on the canvas would outlast the painting, so the count must be back at zero.
  EXPECT_EQ(s.Canvas.LockCount(), 0);
}

TEST(CanvasStateTest, DeviceStatesHoldTheCanvasLockUntilRestored) {
  CanvasSurface s(10, 10);
  // Each saved state takes one lock and each restore gives one back: 2, then 1, then 0. The third
  // restore finds nothing saved and must not take the count below zero.
  s.Cx.SaveDeviceState();
  s.Cx.SaveDeviceState();
  EXPECT_EQ(s.Canvas.LockCount(), 2);
  s.Cx.SetViewportOrigin({4, 4});
  s.Cx.RestoreDeviceState();
  EXPECT_EQ(s.Canvas.LockCount(), 1);
  s.Cx.RestoreDeviceState();
  s.Cx.RestoreDeviceState();
  EXPECT_EQ(s.Canvas.LockCount(), 0);
  // The viewport origin was set under the second save, so the first restore already brought it
  // back.
  EXPECT_EQ(s.Cx.GetViewportOrigin().X, 0);
}

// A graphic that fails while it draws.
class TFailingGraphic : public TBitmap {
 public:
  // A real size, so that the graphic does not count as empty and its Draw is reached.
  TFailingGraphic() { SetSize(4, 4); }
  void Draw(TCanvas*, const TRect&) override { throw Exception(L"drawing failed"); }
};

TEST(CanvasStateTest, StacksBalanceAfterAnExceptionThrownWhileDrawing) {
  CanvasSurface s(20, 20);
  s.Cx.IntersectClipRectangle({1, 1, 19, 19});
  s.Cx.Font()->SetColor(clMaroon);
  const int depth = SaveDepth(s.Dc);
  TFailingGraphic failing;
  // The callers' form: every push is undone by a pop, also when drawing raises.
  auto paint = [&] {
    // The state is pushed first and the clip second, so the handler pops the clip first.
    // Rethrowing lets the caller still see the error once both stacks are balanced.
    s.Cx.PushState();
    s.Cx.PushClipRegion();
    try {
      s.Cx.SetWindowOrigin({-2, -2});
      s.Cx.IntersectClipRectangle({3, 3, 4, 4});
      s.Cx.Font()->SetColor(clYellow);
      s.Cx.DrawGraphic(0, 0, &failing);
    } catch (...) {
      s.Cx.PopClipRegion();
      s.Cx.PopState();
      throw;
    }
  };
  EXPECT_THROW(paint(), Exception);
  // What was changed inside paint is checked after the error: DC depth, locks, origin, clip and
  // font colour must have their earlier values.
  EXPECT_EQ(SaveDepth(s.Dc), depth);
  EXPECT_EQ(s.Canvas.LockCount(), 0);
  EXPECT_EQ(s.Cx.GetWindowOrigin().X, 0);
  EXPECT_EQ(ClipBox(s.Dc), (TRect{1, 1, 19, 19}));
  EXPECT_EQ(s.Cx.Font()->Color(), clMaroon);
  // Checks on the pixels too: the fill reaches 1..19 only if both the outer clip and the origin of
  // 0 are back.
  s.Cx.FillRect({0, 0, 20, 20}, clBlack);
  EXPECT_EQ(s.Mask(clWhite), ExpectedMask(20, 20, [](int x, int y) { return InRect(x, y, {1, 1, 19, 19}); }));
}

// Setting the font's name and height changes the font object, while the DC gets the font when
// something is drawn. PushState must keep the object's values and not replace them with what the
// DC still has selected.
TEST(CanvasStateTest, PushStateKeepsAFontAssignedButNotYetSelected) {
  CanvasSurface s(10, 10);
  s.Cx.Font()->SetName(L"Courier New");
  s.Cx.Font()->SetHeight(-20);
  s.Cx.PushState();
  EXPECT_EQ(s.Cx.Font()->Name(), L"Courier New");
  EXPECT_EQ(s.Cx.Font()->Height(), -20);
  s.Cx.PopState();
  EXPECT_EQ(s.Cx.Font()->Height(), -20);
}

TEST(CanvasStateTest, TextAfterARestoreTakesTheCanvasColourNotTheRestoredOne) {
  CanvasSurface s(60, 20);
  UseCrispFont(s.Cx.Font());
  s.Cx.Font()->SetColor(clBlack);
  s.Cx.Brush()->SetStyle(bsClear);
  // The DC is saved while its text colour is not yet red. Drawing the first X sets it to red, and
  // the restore brings the older colour back although the font object is still red. The second X
  // comes out red only if the canvas sets the colour again after a restore.
  s.Cx.SaveDeviceState();
  s.Cx.Font()->SetColor(clRed);
  s.Cx.DrawText(L"X", {0, 0, 20, 20}, cxSingleLine);
  s.Cx.RestoreDeviceState();
  s.Cx.DrawText(L"X", {30, 0, 50, 20}, cxSingleLine);
  vamire_test::Capture cap = s.Cap();
  int red = 0;
  // Counts from column 30 on, where just the second X was drawn; the first one was red in any case
  // and would hide a failure.
  for (int y = 0; y < 20; ++y)
    for (int x = 30; x < 50; ++x) red += cap.At(x, y) == Rgb(clRed);
  EXPECT_GT(red, 5);
}

TEST(CanvasStateTest, ObjectsAreTakenFromTheDC) {
  CanvasSurface s(10, 10);
  LOGFONTW lf{};
  // A negative height asks for the character height without internal leading; the font object must
  // give back the same -17.
  lf.lfHeight = -17;
  std::wcscpy(lf.lfFaceName, L"Courier New");
  HFONT font = CreateFontIndirectW(&lf);
  HBRUSH brush = CreateHatchBrush(HS_DIAGCROSS, RGB(1, 2, 3));
  HPEN pen = CreatePen(PS_DOT, 1, RGB(4, 5, 6));
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldFont = SelectObject(dc, font), oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
  // Text colour and drawing mode belong to the DC and not to the font or pen handle, so they have
  // to be read from the DC itself.
  SetTextColor(dc, RGB(7, 8, 9));
  SetROP2(dc, R2_XORPEN);
  // Each GDI value must arrive as its counterpart: HS_DIAGCROSS as bsDiagCross, PS_DOT as psDot
  // and R2_XORPEN as pmXor.
  s.Cx.TakeObjectsFromDC(dc);
  EXPECT_EQ(s.Cx.Font()->Name(), L"Courier New");
  EXPECT_EQ(s.Cx.Font()->Height(), -17);
  EXPECT_EQ(s.Cx.Font()->Color(), TColor(RGB(7, 8, 9)));
  EXPECT_EQ(s.Cx.Brush()->Style(), bsDiagCross);
  EXPECT_EQ(s.Cx.Brush()->Color(), TColor(RGB(1, 2, 3)));
  EXPECT_EQ(s.Cx.Pen()->Style(), psDot);
  EXPECT_EQ(s.Cx.Pen()->Color(), TColor(RGB(4, 5, 6)));
  EXPECT_EQ(s.Cx.Pen()->Mode(), pmXor);
  // The old objects go back first because GDI does not properly delete a pen, brush or font that
  // is still selected into a DC.
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteDC(dc);
  DeleteObject(font);
  DeleteObject(brush);
  DeleteObject(pen);
}

// A DC drawing with its own brush (the runtime's canvas draws plain colours
// so): the canvas takes the DC's brush colour, not the stock object's white.
TEST(CanvasObjectsTest, TakesTheColourOfTheDcsOwnBrush) {
  CanvasSurface s(4, 4);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DC_BRUSH));
  SetDCBrushColor(dc, RGB(10, 20, 30));
  // Starts from a hatched style, so that the solid style expected below must have come from the
  // DC.
  s.Cx.Brush()->SetStyle(bsDiagCross);
  s.Cx.TakeObjectsFromDC(dc);
  EXPECT_EQ(s.Cx.Brush()->Color(), TColor(RGB(10, 20, 30)));
  EXPECT_EQ(s.Cx.Brush()->Style(), bsSolid);
  SelectObject(dc, old);
  DeleteDC(dc);
}

// --- Fills and frames ---------------------------------------------------------------------

TEST(CanvasFillTest, NoColourChangesNoPixel) {
  CanvasSurface s(20, 20);
  s.Cx.Brush()->SetColor(clLime);
  TcxViewStyleParams params;
  params.Color = clNone;
  // clNone means draw nothing, in fills, frames, styled areas and single pixels alike. The brush
  // colour is checked afterwards because these calls must not leave clNone in it.
  s.Cx.FillRect({0, 0, 20, 20}, clNone);
  s.Cx.FrameRectBorders({0, 0, 20, 20}, clNone, 3, cxBordersAll, true);
  s.Cx.DrawTwoColorFrame({2, 2, 18, 18}, clNone, clNone, cxBordersAll, 2);
  s.Cx.FillRectWithBorders({4, 4, 16, 16}, params, cxBordersAll, clNone, 2, true);
  s.Cx.SetPixel(5, 5, clNone);
  EXPECT_EQ(s.Cap().CountNot(Rgb(clWhite)), 0u);
  EXPECT_EQ(s.Cx.Brush()->Color(), clLime);
  // Nothing was excluded either: a later fill still reaches everywhere.
  s.Cx.FillRect({0, 0, 20, 20}, clDefault);
  EXPECT_EQ(s.Cap().CountNot(Rgb(clLime)), 0u);
}

TEST(CanvasFillTest, AColourKeepsAPatternBrushItsBitmap) {
  TBitmap pattern;
  pattern.SetSize(8, 8);
  pattern.Canvas()->Brush()->SetColor(clWhite);
  pattern.Canvas()->FillRect({0, 0, 8, 8});
  pattern.Canvas()->SetPixels(0, 0, clBlack);
  CanvasSurface s(8, 8);
  s.Cx.Brush()->SetBitmap(&pattern);
  // The colour is stored in the brush, but the bitmap goes on deciding the pixels: the black
  // corner and the white rest of the pattern show, and no red.
  s.Cx.FillRect({0, 0, 8, 8}, clRed);
  EXPECT_EQ(s.Cx.Brush()->Color(), clRed);
  EXPECT_EQ(s.Cap().At(0, 0), Rgb(clBlack));
  EXPECT_EQ(s.Cap().At(1, 1), Rgb(clWhite));
  s.Cx.Brush()->SetBitmap(nullptr);
}

// A colour changes a hatched brush's colour, not its hatch: the fill is the
// one the runtime canvas draws with that brush.
TEST(CanvasFillTest, AColourKeepsAHatchedBrushItsHatch) {
  CanvasSurface ours(16, 16), plain(16, 16);
  for (CanvasSurface* s : {&ours, &plain}) s->Cx.Brush()->SetStyle(bsCross);
  ours.Cx.FillRect({0, 0, 16, 16}, clRed);
  // Just this surface gets the frame. Its bands use the same hatch and colour as the fill beneath,
  // so they must fall on identical pixels and leave the two captures equal.
  ours.Cx.FrameRectBorders({0, 0, 16, 16}, clRed, 3, cxBordersAll);
  plain.Canvas.Brush()->SetColor(clRed);
  plain.Canvas.FillRect({0, 0, 16, 16});
  EXPECT_EQ(ours.Cx.Brush()->Style(), bsCross);
  const vamire_test::Capture a = ours.Cap(), b = plain.Cap();
  EXPECT_EQ(a.Pixels, b.Pixels);
  // Two guards beside the equality: some of the 256 pixels differ from red, so it was not filled
  // solid, and some are red, so something was drawn.
  EXPECT_GT(a.CountNot(Rgb(clRed)), 0u) << "filled solid";
  EXPECT_LT(a.CountNot(Rgb(clRed)), 16u * 16u) << "no hatch drawn";
}

TEST(CanvasFillTest, FramesStayInsideAndExcludeWhatTheyDrew) {
  CanvasSurface s(12, 12);
  // A width of 10 is more than the 4 x 3 rectangle holds, so the bands fill it completely and must
  // not spill over its edges.
  s.Cx.FrameRectBorders({2, 2, 6, 5}, clBlack, 10);  // wider than the rectangle
  EXPECT_EQ(s.Mask(clWhite), ExpectedMask(12, 12, [](int x, int y) { return InRect(x, y, {2, 2, 6, 5}); }));
  CanvasSurface t(12, 12);
  // The left band covers x 1..3 and the bottom one y 9..11; the final true takes them out of the
  // clip. The red fill therefore reaches the interior and the right edge, which was not asked for,
  // but not the bands.
  t.Cx.FrameRectBorders({1, 1, 11, 11}, clBlack, 2, TcxBorders{bLeft, bBottom}, true);
  t.Cx.FillRect({0, 0, 12, 12}, clRed);  // the frame's bands are kept from this
  vamire_test::Capture cap = t.Cap();
  EXPECT_EQ(cap.At(1, 5), Rgb(clBlack));
  EXPECT_EQ(cap.At(5, 10), Rgb(clBlack));
  EXPECT_EQ(cap.At(5, 5), Rgb(clRed));
  EXPECT_EQ(cap.At(10, 1), Rgb(clRed));
}

TEST(CanvasFillTest, BordersAndBackgroundOfAStyledArea) {
  CanvasSurface s(10, 10);
  TcxViewStyleParams params;
  params.Color = clBlue;
  // Starting at y = 1 the top border takes rows 1 and 2, and the background begins at row 3. The
  // sides without a border show background up to the edge, as at 1, 8.
  s.Cx.FillRectWithBorders({1, 1, 9, 9}, params, TcxBorders{bTop}, clRed, 2);
  vamire_test::Capture cap = s.Cap();
  EXPECT_EQ(cap.At(4, 1), Rgb(clRed));
  EXPECT_EQ(cap.At(4, 2), Rgb(clRed));
  EXPECT_EQ(cap.At(4, 3), Rgb(clBlue));
  EXPECT_EQ(cap.At(1, 8), Rgb(clBlue));
  EXPECT_EQ(cap.At(0, 8), Rgb(clWhite));
}

TEST(CanvasFillTest, TiledBitmapLinesUpWithTheLogicalOrigin) {
  // A 4 x 4 tile whose top-left pixel alone is black.
  TBitmap tile;
  tile.SetPixelFormat(pf32bit);
  tile.SetSize(4, 4);
  tile.Canvas()->Brush()->SetColor(clWhite);
  tile.Canvas()->FillRect({0, 0, 4, 4});
  tile.Canvas()->SetPixels(0, 0, clBlack);
  CanvasSurface s(16, 12);
  // Logical x, y shows at device x + 2, y + 1. The rectangle below starts at -2, -1, which is not
  // a multiple of the tile size.
  s.Cx.SetWindowOrigin({-2, -1});  // logical -2 .. 14 shows
  // Tiles are counted from logical 0, 0 and not from the rectangle's corner, so the black pixels
  // fall at 0 and 4 in both directions.
  s.Cx.FillRectWithBitmap({-2, -1, 8, 8}, &tile, true);
  s.Cx.FillRect({-10, -10, 30, 30}, clRed);  // R was excluded
  vamire_test::Capture cap = s.Cap();
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) {
      const int lx = x - 2, ly = y - 1;
      // The upper bounds are enough: the smallest logical values on the surface are -2 and -1,
      // exactly the corner of the filled rectangle.
      const bool inside = lx < 8 && ly < 8;
      // A remainder keeps its sign in C++, so -2 % 4 is -2. It is still zero exactly at multiples
      // of four, which is what is asked here.
      const bool corner = lx % 4 == 0 && ly % 4 == 0;
      const std::uint32_t want = !inside ? Rgb(clRed) : corner ? Rgb(clBlack) : Rgb(clWhite);
      ASSERT_EQ(cap.At(x, y), want) << lx << ", " << ly;
    }
}

TEST(CanvasFillTest, EdgesFrameWithTheSystemColours) {
  struct TCase {
    bool sunken, outer;
    TColor leftTop, rightBottom;
  };
  const TCase cases[] = {{true, true, clBtnShadow, clBtnHighlight},
                         {true, false, cl3DDkShadow, cl3DLight},
                         {false, true, cl3DLight, cl3DDkShadow},
                         {false, false, clBtnHighlight, clBtnShadow}};
  for (const TCase& c : cases) {
    CanvasSurface s(10, 10);
    // A colour that none of the edges use, so an untouched centre can be told from a drawn one.
    s.Fill(clBlue);
    s.Cx.Draw3DEdge({1, 1, 9, 9}, c.sunken, c.outer);
    vamire_test::Capture cap = s.Cap();
    // Samples the middle of each side and leaves the corners open, where two colours meet. The
    // right and bottom edges of 9 are exclusive, so the last band lies at 8.
    EXPECT_EQ(cap.At(1, 5), Rgb(c.leftTop));
    EXPECT_EQ(cap.At(5, 1), Rgb(c.leftTop));
    EXPECT_EQ(cap.At(8, 5), Rgb(c.rightBottom));
    EXPECT_EQ(cap.At(5, 8), Rgb(c.rightBottom));
    EXPECT_EQ(cap.At(5, 5), Rgb(clBlue));
  }
}

TEST(CanvasFillTest, InvertTwiceAndFocusTwiceLeaveThePixels) {
  CanvasSurface s(10, 10);
  s.Cx.FillRect({2, 2, 6, 6}, clRed);
  const vamire_test::Capture before = s.Cap();
  // White inverts to black. Red inverts to cyan, written 0xFFFF00 because TColor has blue in its
  // high byte.
  s.Cx.InvertRect({0, 0, 5, 5});
  EXPECT_EQ(s.Cap().At(1, 1), 0u);
  EXPECT_EQ(s.Cap().At(3, 3), Rgb(TColor(0xFFFF00)));
  // Inverting must not leave another copy mode behind, or later copies through the canvas would
  // invert as well.
  EXPECT_EQ(s.Cx.GetCopyMode(), cmSrcCopy);
  s.Cx.InvertRect({0, 0, 5, 5});
  s.Cx.Font()->SetColor(clRed);
  s.Cx.DrawFocusRect({1, 1, 9, 9});
  EXPECT_NE(s.Cap().Pixels, before.Pixels);
  // The focus rectangle is drawn by XOR, so a second call with the same rectangle takes the first
  // one away.
  s.Cx.DrawFocusRect({1, 1, 9, 9});
  EXPECT_EQ(s.Cap().Pixels, before.Pixels);
}

// --- Text ---------------------------------------------------------------------------------

// The rightmost column holding a pixel of the colour, -1 when none.
int RightmostOf(const vamire_test::Capture& cap, std::uint32_t color) {
  // Goes through the columns from the right and stops at the first exact match. A colour that was
  // only mixed in at a smoothed edge does not count.
  for (int x = cap.Width - 1; x >= 0; --x)
    for (int y = 0; y < cap.Height; ++y)
      if (cap.At(x, y) == color) return x;
  return -1;
}

TEST(CanvasTextTest, DisabledRightAlignedTextEndsOnePixelFurtherLeft) {
  const TRect r{0, 0, 80, 20};
  CanvasSurface enabled(80, 20), disabled(80, 20);
  for (CanvasSurface* s : {&enabled, &disabled}) {
    // The highlight colour is commonly white and would not show on the white surface; on blue both
    // passes of the disabled text can be told apart.
    s->Fill(clBlue);
    UseCrispFont(s->Cx.Font());
    s->Cx.Font()->SetColor(clBlack);
    s->Cx.Brush()->SetStyle(bsClear);
  }
  enabled.Cx.DrawText(L"Wall", r, cxSingleLine | cxAlignRight);
  disabled.Cx.DrawText(L"Wall", r, cxSingleLine | cxAlignRight, false);
  const int ink = RightmostOf(enabled.Cap(), Rgb(clBlack));
  // Makes sure there is ink near the right edge. Without it, three searches that found nothing
  // could not be told from a real result.
  ASSERT_GT(ink, 60);
  // Disabled text is drawn in two passes: the highlight where enabled text would stand, and the
  // shadow one pixel to its left.
  EXPECT_EQ(RightmostOf(disabled.Cap(), Rgb(clBtnHighlight)), ink);
  EXPECT_EQ(RightmostOf(disabled.Cap(), Rgb(clBtnShadow)), ink - 1);
  // The brush style and font colour come back after the two passes.
  EXPECT_EQ(disabled.Cx.Font()->Color(), clBlack);
  EXPECT_EQ(disabled.Cx.Brush()->Style(), bsClear);
  disabled.Save(L"core_canvas_disabled_text");
}

TEST(CanvasTextTest, EmptyTextDrawsNothingAndChangesNothing) {
  CanvasSurface s(20, 20);
  s.Cx.Brush()->SetColor(clLime);
  s.Cx.Font()->SetColor(clRed);
  // The false asks for disabled text, whose passes change the brush style and font colour on the
  // way. With an empty string both must end as they began.
  s.Cx.DrawText(L"", {0, 0, 20, 20}, cxSingleLine, false);
  EXPECT_EQ(s.Cap().CountNot(Rgb(clWhite)), 0u);
  EXPECT_EQ(s.Cx.Brush()->Style(), bsSolid);
  EXPECT_EQ(s.Cx.Font()->Color(), clRed);
}

TEST(CanvasTextTest, TextOutAndDrawTextPathsPlaceTextAlike) {
  // One pixel is enough, as this surface is used only to measure the text.
  CanvasSurface probe(1, 1);
  UseCrispFont(probe.Cx.Font());
  const int h = probe.Cx.MeasureTextHeight(L"Panel 12");
  // The text-out path centres vertically at (top + bottom - height) div 2 itself.
  const int centredTop = (24 - h) / 2;
  struct TCase {
    TcxTextFlags align;
    TRect throughRect;
    TcxTextFlags throughAlign;
  };
  const TCase cases[] = {
      {cxAlignLeft | cxAlignTop, {0, 0, 90, 24}, cxAlignLeft | cxAlignTop},
      {cxAlignRight | cxAlignBottom, {0, 0, 90, 24}, cxAlignRight | cxAlignBottom},
      {cxAlignHCenter | cxAlignVCenter, {0, centredTop, 90, centredTop + h}, cxAlignHCenter | cxAlignTop},
  };
  for (const TCase& c : cases) {
    CanvasSurface direct(90, 24), through(90, 24);
    for (CanvasSurface* s : {&direct, &through}) {
      UseCrispFont(s->Cx.Font());
      s->Cx.Brush()->SetStyle(bsClear);
    }
    direct.Cx.DrawText(L"Panel 12", {0, 0, 90, 24}, c.align | cxSingleLine);
    // Prefix handling sends the same text through DrawText.
    through.Cx.DrawText(L"Panel 12", c.throughRect, c.throughAlign | cxSingleLine | cxShowPrefix);
    EXPECT_EQ(direct.Cap().Pixels, through.Cap().Pixels) << c.align;
    // Two blank surfaces would be equal too, so some ink is required.
    EXPECT_GT(direct.Cap().CountNot(Rgb(clWhite)), 10u);
  }
}

TEST(CanvasTextTest, TurnedTextIsLevelTextTurned) {
  CanvasSurface turned(24, 90), level(90, 24);
  for (CanvasSurface* s : {&turned, &level}) {
    s->Fill(clYellow);
    UseCrispFont(s->Cx.Font());
    s->Cx.Font()->SetColor(clNavy);
  }
  // Drawn turned in a 24 x 90 area, while the reference is level in 90 x 24. The reference asks
  // for prefixes, which sends it through DrawText.
  turned.Cx.DrawText(L"Signal", {0, 0, 24, 90}, cxSingleLine | cxAlignHCenter | cxAlignVCenter, true, raMinus90);
  level.Cx.DrawText(L"Signal", {0, 0, 90, 24}, cxSingleLine | cxAlignHCenter | cxAlignVCenter | cxShowPrefix);
  TcxBitmap back(24, 90, pf32bit);
  // The turned pixels are copied into a bitmap because it can be rotated and a bare DC cannot.
  BitBltRect(back.Canvas()->Handle(), turned.Dc, back.GetClientRect(), SRCCOPY, {0, 0});
  // raPlus90 undoes raMinus90 and swaps the sides, 24 x 90 to 90 x 24, so the two captures have
  // the same shape and can be compared pixel by pixel.
  back.Rotate(raPlus90);
  ASSERT_EQ(back.Width(), 90);
  vamire_test::Capture a = vamire_test::CaptureDC(back.Canvas()->Handle(), 0, 0, 90, 24), b = level.Cap();
  EXPECT_EQ(a.Pixels, b.Pixels);
  EXPECT_GT(b.CountNot(Rgb(clYellow)), 10u);
  turned.Save(L"core_canvas_turned_text");
}

TEST(CanvasTextTest, CalcTextRectPlacesTheNeededRectangle) {
  CanvasSurface s(10, 10);
  UseCrispFont(s.Cx.Font());
  const TSize size = s.Cx.MeasureText(L"Matrix");
  ASSERT_GT(size.cx, 0);
  EXPECT_EQ(s.Cx.MeasureTextWidth(L"Matrix"), size.cx);
  EXPECT_EQ(s.Cx.MeasureTextHeight(L"Matrix"), size.cy);
  TRect r{10, 10, 210, 110};
  // The rectangle is changed in place to the one the text needs. Inside the width of 200 a text 40
  // wide would start at 10 + (200 - 40) / 2 = 90; aligned to the bottom, it keeps 110 as its lower
  // edge.
  s.Cx.CalcTextRect(L"Matrix", r, cxSingleLine | cxAlignHCenter | cxAlignBottom);
  EXPECT_EQ(r.Right - r.Left, size.cx);
  EXPECT_EQ(r.Left, 10 + (200 - size.cx) / 2);
  EXPECT_EQ(r.Bottom, 110);
  // No room at all: the width must come from the text and not be cut to the rectangle's.
  TRect zero{5, 5, 5, 5};
  s.Cx.CalcTextRect(L"Matrix", zero, cxSingleLine);
  EXPECT_EQ(zero.Right - zero.Left, size.cx) << "a rectangle without width still measures";
}

TEST(CanvasTextTest, MultiLineTextPlacedAtTheBottomOrCentre) {
  CanvasSurface s(10, 10);
  UseCrispFont(s.Cx.Font());
  // The line height is measured, so the expected tops below hold for whatever height the font has.
  const int line = s.Cx.MeasureTextHeight(L"Wg");
  TRect bottom{0, 0, 100, 100};
  // Two lines because of the line break, so the top moves down to 100 - 2 * line while the text
  // ends at the bottom.
  s.Cx.PlaceTextRectVertically(bottom, L"one\ntwo", tvpBottom, false, false, true, false, false);
  EXPECT_EQ(bottom.Top, 100 - 2 * line);
  TRect centre{0, 0, 100, 100};
  s.Cx.PlaceTextRectVertically(centre, L"one\ntwo", tvpCenter, false, false, false, false, false);
  EXPECT_EQ(centre.Top, (100 - 2 * line) / 2);
  // Room for three lines and 5 pixels more. The line height cancels out of the expected top, 3 *
  // line + 5 - 1 - 3 * line = 4: three whole lines, ending one pixel above the bottom.
  TRect ellipsis{0, 0, 100, 3 * line + 5};
  s.Cx.PlaceTextRectVertically(ellipsis, L"a b c d e f", tvpBottom, true, false, false, false, true);
  EXPECT_EQ(ellipsis.Top, 3 * line + 5 - 1 - 3 * line);
}

TEST(CanvasTextTest, FontAngleTurnsTheEscapement) {
  CanvasSurface s(10, 10);
  s.Cx.SetFontAngle(90);
  LOGFONTW lf;
  ASSERT_TRUE(GetFontObjectData(s.Cx.Font()->Handle(), lf));
  // GDI counts escapement in tenths of a degree, so 90 becomes 900. The precision asks for
  // TrueType fonts because raster fonts cannot generally be turned.
  EXPECT_EQ(lf.lfEscapement, 900);
  EXPECT_EQ(lf.lfOutPrecision, OUT_TT_ONLY_PRECIS);
}

// --- Rotation and copying ------------------------------------------------------------------

TEST(CanvasBitmapTest, RotatingBackGivesThePixelsItStartedFrom) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf32bit);
  bitmap.SetSize(5, 3);
  TRGBColors pixels(15);
  // Blue runs from 0 to 140 in steps of 10, which fits a byte and gives each pixel a value of its
  // own; any misplaced pixel shows.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = {std::uint8_t(i * 10), 1, 2, 255};
  ASSERT_TRUE(PutBitmapColors(&bitmap, pixels, true));
  CanvasSurface s(1, 1);
  s.Cx.RotateBitmap(&bitmap, raMinus90);
  EXPECT_EQ(bitmap.Width(), 3);
  EXPECT_EQ(bitmap.Height(), 5);
  TRGBColors turned;
  ASSERT_TRUE(GetBitmapColors(&bitmap, turned, true));
  // The top row had blue 0, 10, 20, 30, 40, and a quarter turn to the left brings its last pixel
  // to the top-left.
  EXPECT_EQ(turned[0].rgbBlue, 40);  // the top-right pixel is now top-left
  // The plus turn cancels the minus turn, and the two half turns cancel each other. The comparison
  // covers all four bytes, so alpha has to survive as well.
  s.Cx.RotateBitmap(&bitmap, raPlus90);
  s.Cx.RotateBitmap(&bitmap, ra180);
  s.Cx.RotateBitmap(&bitmap, ra180);
  TRGBColors back;
  ASSERT_TRUE(GetBitmapColors(&bitmap, back, true));
  ASSERT_EQ(back.size(), pixels.size());
  EXPECT_EQ(std::memcmp(back.data(), pixels.data(), pixels.size() * 4), 0);
}

TEST(CanvasBitmapTest, CopyRectangleAndDrawGraphic) {
  CanvasSurface from(8, 8), to(8, 8);
  from.Cx.FillRect({0, 0, 4, 4}, clRed);
  // Copies the red quarter to the opposite corner: 5, 5 takes source 1, 1, and 3, 3 lies outside
  // the destination and stays white.
  to.Cx.CopyRectangle({4, 4, 8, 8}, &from.Canvas, {0, 0, 4, 4});
  EXPECT_EQ(to.Cap().At(5, 5), Rgb(clRed));
  EXPECT_EQ(to.Cap().At(3, 3), Rgb(clWhite));
  TBitmap blue;
  blue.SetSize(2, 2);
  blue.Canvas()->Brush()->SetColor(clBlue);
  blue.Canvas()->FillRect({0, 0, 2, 2});
  // The 2 x 2 picture drawn at 1, 1 covers 1..3, so 2, 2 is its last pixel.
  to.Cx.DrawGraphic(1, 1, &blue);
  EXPECT_EQ(to.Cap().At(2, 2), Rgb(clBlue));
}

// --- Shared canvases ------------------------------------------------------------------------

TEST(PaintCanvasTest, NestedPaintsOnDCsGiveTheDCBackAsItWas) {
  CanvasSurface s(20, 20);
  HDC dc = s.Dc;
  // Takes the surface's own canvas off the DC, so that only the paint canvas works on it. It is
  // put back further down, before the pixels are read.
  s.Canvas.SetHandle(nullptr);
  SetTextColor(dc, RGB(1, 2, 3));
  // The font handle and the depth are noted before the first paint, to be compared after the last
  // one.
  HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
  const int depth = SaveDepth(dc);
  TcxPaintCanvas* paint = GetPaintCanvas();
  ASSERT_NE(paint, nullptr);
  paint->BeginPaintOnDC(dc);
  // The paint canvas starts with what the DC has selected, here its text colour.
  EXPECT_EQ(paint->Font()->Color(), TColor(RGB(1, 2, 3)));
  paint->FillRect({0, 0, 5, 5}, clRed);
  // Begun again on the same DC while the first paint is still open. The blue font and the moved
  // origin belong to this inner paint and must be gone after its EndPaint.
  paint->BeginPaintOnDC(dc);
  paint->Font()->SetColor(clBlue);
  paint->DrawText(L"a", {0, 0, 20, 20}, cxSingleLine);
  paint->SetWindowOrigin({2, 2});
  paint->EndPaint();
  EXPECT_EQ(paint->Font()->Color(), TColor(RGB(1, 2, 3)));
  EXPECT_EQ(paint->GetWindowOrigin().X, 0);
  paint->EndPaint();
  paint->EndPaint();  // nothing begun: nothing happens
  // The caller's DC must come back unchanged: the same depth, the same text colour and the very
  // same font handle, not merely an equal font.
  EXPECT_EQ(SaveDepth(dc), depth);
  EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
  s.Canvas.SetHandle(dc);
  EXPECT_EQ(s.Cap().At(1, 1), Rgb(clRed));
}

TEST(PaintCanvasTest, PaintOverACanvasWrapsItAndGivesItBack) {
  CanvasSurface outer(10, 10), inner(10, 10);
  TcxPaintCanvas* paint = GetPaintCanvas();
  paint->BeginPaint(&outer.Canvas);
  // The inner paint replaces the wrapped canvas, and ending it brings the outer one back. Once
  // both have ended, no canvas is wrapped at all.
  paint->BeginPaint(&inner.Canvas);
  EXPECT_EQ(paint->Canvas(), &inner.Canvas);
  paint->FillRect({0, 0, 10, 10}, clGreen);
  paint->EndPaint();
  EXPECT_EQ(paint->Canvas(), &outer.Canvas);
  paint->EndPaint();
  EXPECT_EQ(paint->Canvas(), nullptr);
  EXPECT_EQ(inner.Cap().At(4, 4), Rgb(clGreen));
  EXPECT_EQ(inner.Canvas.LockCount(), 0);
}

TEST(ScreenCanvasTest, MeasuresOnTheScreenAndGivesTheDCBack) {
  TcxScreenCanvas* screen = GetScreenCanvas();
  ASSERT_NE(screen, nullptr);
  // Repeated calls answer the same object, so state that one caller leaves on it is seen by the
  // next.
  EXPECT_EQ(GetScreenCanvas(), screen);
  // Measuring is what makes the canvas get a screen DC. It holds on to it until ReleaseHandle, so
  // the caller has to give it back.
  EXPECT_GT(screen->MeasureTextWidth(L"Quellor"), 0);
  EXPECT_TRUE(screen->Canvas()->HandleAllocated());
  screen->ReleaseHandle();
  EXPECT_FALSE(screen->Canvas()->HandleAllocated());
}

// The core operations under the one name each that other units call them by.
TEST(CanvasNamesTest, CanonicalOperationsAsCallersUseThem) {
  CanvasSurface s(10, 10);
  TcxCanvas* canvas = &s.Cx;
  canvas->SaveDeviceState();
  // Clipping is done between saving and restoring the device state, so it does not outlast the
  // calls below.
  canvas->ExcludeClipRectangle({0, 0, 2, 2});
  canvas->IntersectClipRectangle({0, 0, 8, 8});
  EXPECT_GT(canvas->MeasureTextWidth(L"0"), 0);
  TBitmap glyph;
  glyph.SetSize(1, 1);
  canvas->DrawGraphic(0, 0, &glyph);
  // Source and destination are the same canvas here; copying within one surface has to be
  // accepted.
  canvas->CopyRectangle({0, 0, 1, 1}, canvas->Canvas(), {1, 1, 2, 2});
  canvas->RestoreDeviceState();
  TcxRegion region(0, 0, 2, 2);
  // Moves 0..2 to 3..5, so 3, 3 is now the first point inside.
  region.Shift(3, 3);
  EXPECT_TRUE(region.PtInRegionXY(3, 3));
}

}  // namespace
