// Fonts, brushes, pens and the canvas, checked on the pixels of a memory DC.
#include <gtest/gtest.h>

#include <thread>

#include "Graphics.h"
#include "graphics_test_support.h"

using graphics_test::Rgb;
using graphics_test::Surface;

namespace {

// Counts notifications and ignores the sender, so one method can serve the events of fonts,
// canvases and pictures alike.
struct ChangeCounter {
  int count = 0;
  void Changed(TObject*) { ++count; }
};

// Two fonts of equal values get the same handle. Making b bold must move b to another one and
// leave a with the shared one, which is freed when both fonts have gone.
TEST(GraphicsObjectsTest, EqualFontsShareOneHandleThatGoesWithTheLastUser) {
  // Declared outside the block so the handle can be looked at after a and b are destroyed.
  HFONT shared;
  {
    TFont a, b;
    a.SetName(L"Arial");
    b.SetName(L"Arial");
    shared = a.Handle();
    EXPECT_EQ(b.Handle(), shared);
    b.SetStyle(TFontStyles{fsBold});
    EXPECT_NE(b.Handle(), shared);
    EXPECT_EQ(a.Handle(), shared);
    LOGFONTW lf{};
    ASSERT_EQ(GetObjectW(b.Handle(), sizeof lf, &lf), int(sizeof lf));
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_STREQ(lf.lfFaceName, L"Arial");
  }
  EXPECT_EQ(GetObjectType(shared), 0u) << "the shared font handle outlived its last user";
}

// Height is minus size times pixels per inch over 72: 9 points at 96 are -12, and -16 is 12
// points. Assign carries the points over, so at 120 the height becomes -20.
TEST(GraphicsObjectsTest, FontSizeFollowsHeightAndPixelsPerInch) {
  TFont f;
  f.SetPixelsPerInch(96);
  f.SetSize(9);
  EXPECT_EQ(f.Height(), -12);
  f.SetHeight(-16);
  EXPECT_EQ(f.Size(), 12);
  TFont g;
  g.SetPixelsPerInch(120);
  g.Assign(&f);
  EXPECT_EQ(g.Size(), 12) << "a font of another resolution keeps the point size";
  EXPECT_EQ(g.Height(), -20);
}

// Name and colour count once each and their repeats not at all. Assign then brings a different
// colour under the same name and adds a single call.
TEST(GraphicsObjectsTest, ChangesNotifyOnceAndUnchangedValuesNotAtAll) {
  ChangeCounter counter;
  TFont f;
  f.OnChange = TNotifyEvent(&counter, &ChangeCounter::Changed);
  f.SetName(L"Tahoma");
  f.SetName(L"Tahoma");
  f.SetColor(clRed);
  f.SetColor(clRed);
  EXPECT_EQ(counter.count, 2);
  TFont other;
  other.SetName(L"Tahoma");
  other.SetColor(clBlue);
  f.Assign(&other);
  EXPECT_EQ(counter.count, 3);
  EXPECT_EQ(f.Color(), clBlue);
}

// The values are read out of the handle given, while Handle() must return that same handle and not
// one made anew from them.
TEST(GraphicsObjectsTest, FontHandleGivenIsKeptAndItsValuesReadBack) {
  LOGFONTW lf{};
  lf.lfHeight = -20;
  lf.lfWeight = FW_BOLD;
  lf.lfItalic = TRUE;
  lf.lfCharSet = GB2312_CHARSET;
  wcscpy(lf.lfFaceName, L"Courier New");
  HFONT h = CreateFontIndirectW(&lf);
  TFont f;
  f.SetHandle(h);
  EXPECT_EQ(f.Handle(), h);
  EXPECT_EQ(f.Name(), L"Courier New");
  EXPECT_EQ(f.Height(), -20);
  EXPECT_EQ(f.Style(), (TFontStyles{fsBold, fsItalic}));
  EXPECT_EQ(f.Charset(), GB2312_CHARSET);
  TFont same;
  same.SetHandle(nullptr);
  same.SetName(L"Courier New");
  same.SetHeight(-20);
  EXPECT_NE(same.Handle(), h) << "a handle from outside is never shared by value";
}

TEST(GraphicsObjectsTest, BrushColourMakesAClearBrushSolidAndPenModesMapBothWays) {
  TBrush b;
  b.SetStyle(bsClear);
  b.SetColor(clRed);
  EXPECT_EQ(b.Style(), bsSolid);
  LOGBRUSH lb{};
  ASSERT_NE(GetObjectW(b.Handle(), sizeof lb, &lb), 0);
  EXPECT_EQ(lb.lbStyle, UINT(BS_SOLID));
  // A COLORREF holds red in its lowest byte.
  EXPECT_EQ(lb.lbColor, COLORREF(0x0000FF));
  b.SetStyle(bsDiagCross);
  ASSERT_NE(GetObjectW(b.Handle(), sizeof lb, &lb), 0);
  EXPECT_EQ(lb.lbStyle, UINT(BS_HATCHED));
  EXPECT_EQ(lb.lbHatch, ULONG_PTR(HS_DIAGCROSS));

  // Walks the enumeration by number from its first mode to its last. back starts each pass as
  // pmCopy, so a conversion that leaves it untouched fails for the other modes.
  for (int m = pmBlack; m <= pmNotXor; ++m) {
    TPenMode back = pmCopy;
    ASSERT_TRUE(ROP2ToPenMode(PenModeToROP2(TPenMode(m)), back));
    EXPECT_EQ(back, TPenMode(m));
  }
  TPenMode none = pmCopy;
  // Raster operation codes start at 1, so 0 has no pen mode.
  EXPECT_FALSE(ROP2ToPenMode(0, none));
  EXPECT_EQ(PenModeToROP2(pmNotXor), R2_NOTXORPEN);
}

// The colours a test puts in force for the system's, by index.
TColor TestSysColor(int index) { return TColor(0x010203 * (index + 1)); }
// For COLOR_BTNFACE, index 15, the two readers give 0x102030 and 0x302010. The colour bytes
// differ, so swapped channels show as well.
TColor OtherSysColor(int index) { return TColor(0x030201 * (index + 1)); }

TEST(GraphicsObjectsTest, SystemColoursComeFromTheReaderAndNewBrushesFollowItsChanges) {
  // The reader is global to the program. The one replaced is kept and put back at the end, or
  // later tests would draw with these colours.
  const TSysColorReader previous = SetSysColorReader(&TestSysColor);
  EXPECT_EQ(ColorToRGB(clBtnFace), TestSysColor(COLOR_BTNFACE));
  EXPECT_EQ(ColorToRGB(clRed), clRed);
  TBrush held;
  // held stays alive through the change of reader, so its brush is still there to be shared. If
  // brushes were matched by the name clBtnFace and not by the colour it stands for, fresh would
  // get the old one.
  held.SetColor(clBtnFace);
  LOGBRUSH before{};
  GetObjectW(held.Handle(), sizeof before, &before);
  EXPECT_EQ(before.lbColor, COLORREF(TestSysColor(COLOR_BTNFACE)));
  // The system colours change while a brush of the old one is still in use.
  SetSysColorReader(&OtherSysColor);
  TBrush fresh;
  fresh.SetColor(clBtnFace);
  LOGBRUSH after{};
  GetObjectW(fresh.Handle(), sizeof after, &after);
  EXPECT_EQ(after.lbColor, COLORREF(OtherSysColor(COLOR_BTNFACE))) << "not the stale brush shared";
  // Setting a reader returns the one it replaces.
  EXPECT_EQ(SetSysColorReader(nullptr), &OtherSysColor);
  EXPECT_EQ(ColorToRGB(clBtnFace), TColor(GetSysColor(COLOR_BTNFACE))) << "null puts the system's back";
  SetSysColorReader(previous);
}

// A canvas made on its own has no DC, and drawing on it has to raise an error and not pass
// unnoticed.
TEST(CanvasTest, WithoutAHandleDrawingRaises) {
  TCanvas canvas;
  try {
    canvas.FillRect(Rect(0, 0, 1, 1));
    ADD_FAILURE() << "no error";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), L"Canvas does not allow drawing");
  }
}

// Right and bottom are exclusive: the fill from (2, 2) to (6, 5) ends at pixel (5, 4). FrameRect
// draws its border with the brush, while Rectangle takes the pen for the border and the brush for
// the inside.
TEST(CanvasTest, FillFrameAndRectangleCoverExactlyTheirPixels) {
  Surface s(20, 20);
  s.Canvas.Brush()->SetColor(clRed);
  s.Canvas.FillRect(Rect(2, 2, 6, 5));
  s.Canvas.Brush()->SetColor(clBlue);
  s.Canvas.FrameRect(Rect(8, 2, 14, 8));
  s.Canvas.Pen()->SetColor(clLime);
  s.Canvas.Brush()->SetColor(clYellow);
  s.Canvas.Rectangle(2, 10, 8, 16);
  auto c = s.Cap();
  // Each shape is probed on its edge pixels and just beyond them.
  struct Probe {
    int X, Y;
    TColor Color;
  } probes[] = {
      {2, 2, clRed},    {5, 4, clRed},     {6, 4, clWhite},   {5, 5, clWhite},   {1, 2, clWhite},
      {8, 2, clBlue},   {13, 7, clBlue},   {10, 2, clBlue},   {10, 4, clWhite},  {14, 2, clWhite},
      {2, 10, clLime},  {7, 15, clLime},   {4, 12, clYellow}, {8, 12, clWhite},  {4, 16, clWhite},
  };
  for (const auto& p : probes) EXPECT_EQ(c.At(p.X, p.Y), Rgb(p.Color)) << p.X << "," << p.Y;
}

// GDI leaves out the end point of a line: drawing to x = 10 paints up to 9, yet the pen moves to
// 10. The polyline likewise stops short of (6, 15) but runs through its corner at (6, 10).
TEST(CanvasTest, LinesMoveThePenAndStopBeforeTheirEnd) {
  Surface s(20, 20);
  s.Canvas.Pen()->SetColor(clBlack);
  s.Canvas.MoveTo(2, 5);
  s.Canvas.LineTo(10, 5);
  EXPECT_EQ(s.Canvas.PenPos(), Point(10, 5));
  TPoint zig[] = {{2, 10}, {6, 10}, {6, 15}};
  s.Canvas.Polyline(zig, 3);
  auto c = s.Cap();
  EXPECT_EQ(c.At(2, 5), 0u);
  EXPECT_EQ(c.At(9, 5), 0u);
  EXPECT_EQ(c.At(10, 5), 0xFFFFFFu);
  EXPECT_EQ(c.At(4, 10), 0u);
  EXPECT_EQ(c.At(6, 12), 0u);
  EXPECT_EQ(c.At(6, 15), 0xFFFFFFu);
}

TEST(CanvasTest, EveryPenModeCombinesPenAndBackgroundByItsRasterOperation) {
  // Both values mix set and clear bits in each colour byte, so the operations can be told apart: P
  // & B, for one, is 0x508803.
  const std::uint32_t P = 0x00F0CC33, B = 0x0055AA0F;  // COLORREF values
  struct Case {
    TPenMode Mode;
    std::uint32_t Result;
  } cases[] = {
      {pmBlack, 0},          {pmWhite, 0xFFFFFF},      {pmNop, B},             {pmNot, ~B},
      {pmCopy, P},           {pmNotCopy, ~P},          {pmMergePenNot, P | ~B}, {pmMaskPenNot, P & ~B},
      {pmMergeNotPen, ~P | B}, {pmMaskNotPen, ~P & B}, {pmMerge, P | B},       {pmNotMerge, ~(P | B)},
      {pmMask, P & B},       {pmNotMask, ~(P & B)},    {pmXor, P ^ B},         {pmNotXor, ~(P ^ B)},
  };
  Surface s(4, 32);
  s.Fill(TColor(B));
  s.Canvas.Pen()->SetColor(TColor(P));
  // One row for each mode. The mode changes between lines on the same canvas, so the canvas must
  // put the changed pen in force each time.
  for (int i = 0; i < int(std::size(cases)); ++i) {
    s.Canvas.Pen()->SetMode(cases[i].Mode);
    s.Canvas.MoveTo(0, i);
    s.Canvas.LineTo(3, i);
  }
  auto c = s.Cap();
  for (int i = 0; i < int(std::size(cases)); ++i)
    EXPECT_EQ(c.At(1, i), Rgb(TColor(cases[i].Result & 0xFFFFFF))) << "mode " << cases[i].Mode;
}

TEST(CanvasTest, CopyModesCombineSourceAndDestination) {
  // As with the pen modes, the result is worked out bit by bit: S ^ D is 0xC36996.
  const std::uint32_t S = 0x00336699, D = 0x00F00F0F;
  struct Case {
    TCopyMode Mode;
    std::uint32_t Result;
  } cases[] = {
      {cmSrcCopy, S},      {cmSrcInvert, S ^ D},   {cmSrcAnd, S & D},      {cmSrcPaint, S | D},
      {cmNotSrcCopy, ~S},  {cmDstInvert, ~D},      {cmBlackness, 0},       {cmWhiteness, 0xFFFFFF},
  };
  Surface src(4, 4), dst(4, int(std::size(cases)));
  src.Fill(TColor(S));
  dst.Fill(TColor(D));
  for (int i = 0; i < int(std::size(cases)); ++i) {
    dst.Canvas.SetCopyMode(cases[i].Mode);
    // Each mode gets its own row of dst, so no result becomes the background of the next.
    dst.Canvas.CopyRect(Rect(0, i, 4, i + 1), &src.Canvas, Rect(0, 0, 4, 1));
  }
  auto c = dst.Cap();
  for (int i = 0; i < int(std::size(cases)); ++i)
    EXPECT_EQ(c.At(2, i), Rgb(TColor(cases[i].Result & 0xFFFFFF))) << "row " << i;
}

TEST(CanvasTest, TextIsDrawnInTheFontColourAndClippedByTextRect) {
  Surface s(120, 60);
  s.Canvas.Font()->SetName(L"Arial");
  s.Canvas.Font()->SetHeight(-16);
  s.Canvas.Font()->SetColor(clRed);
  s.Canvas.Brush()->SetStyle(bsClear);
  const TSize extent = s.Canvas.TextExtent(L"Wall");
  EXPECT_GT(extent.cx, 10);
  EXPECT_GT(extent.cy, 10);
  // Holds when a width is the plain sum of the characters' advances, with nothing added per
  // string.
  EXPECT_EQ(s.Canvas.TextWidth(L"WallWall"), s.Canvas.TextWidth(L"Wall") * 2);
  s.Canvas.TextOut(4, 4, L"Wall");
  EXPECT_EQ(s.Canvas.PenPos(), Point(4 + extent.cx, 4));
  // An opaque brush fills the text's cell; TextRect clips to its rectangle.
  s.Canvas.Brush()->SetColor(clYellow);
  // The rectangle is 16 pixels wide and the eight letters need far more, so there is something to
  // clip.
  s.Canvas.TextRect(Rect(4, 30, 20, 50), 4, 30, L"WWWWWWWW");
  s.Save(L"canvas_text");
  auto c = s.Cap();
  int red = 0, outside = 0, yellow = 0;
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x) {
      // The cell of the first text, from its measured extent. Red is counted here alone, so the
      // second text cannot make up for a missing first one.
      const bool inText = x >= 4 && x < 4 + extent.cx && y >= 4 && y < 4 + extent.cy;
      const bool inRect = x >= 4 && x < 20 && y >= 30 && y < 50;
      if (c.At(x, y) == Rgb(clRed) && inText) ++red;
      if (c.At(x, y) == Rgb(clYellow)) ++yellow;
      // Pixels of blended shades count too: whatever is not white must lie in one of the two
      // areas.
      if (c.At(x, y) != 0xFFFFFFu && !inText && !inRect) ++outside;
    }
  EXPECT_GT(red, 20) << "no text drawn";
  EXPECT_GT(yellow, 16) << "the opaque brush did not fill behind the text";
  EXPECT_EQ(outside, 0) << "drawing outside the text and its clip rectangle";
}

// Whatever the DC's alignment, spacing or font, the text lands where the
// platform draws it from X, Y and the pen ends at X plus the text's width.
TEST(CanvasTest, TextOutDrawsAtItsPointAndLeavesThePenPastTheText) {
  // Each case draws the same text twice, once by the canvas and once by a direct GDI call on a
  // second surface set up alike, and compares the pixels.
  struct Case {
    const wchar_t* Name;
    UINT Align;
    int CharExtra;
    int Escapement;
    const wchar_t* Text;
  } cases[] = {
      {L"left, top", TA_LEFT | TA_TOP, 0, 0, L"Wall 12"},
      {L"baseline", TA_LEFT | TA_BASELINE, 0, 0, L"Wall"},
      {L"character extra", TA_LEFT | TA_TOP, 3, 0, L"Wall"},
      {L"chinese", TA_LEFT | TA_TOP, 0, 0, L"\u62fc\u63a5"},
      {L"right", TA_RIGHT | TA_TOP, 0, 0, L"Wall"},
      {L"centre", TA_CENTER | TA_TOP, 0, 0, L"Wall"},
      {L"already updating", TA_LEFT | TA_TOP | TA_UPDATECP, 0, 0, L"Wall"},
      {L"right to left", TA_LEFT | TA_TOP | TA_RTLREADING, 0, 0, L"Wall"},
      {L"turned font", TA_LEFT | TA_TOP, 0, 450, L"Wall"},
  };
  for (const Case& c : cases) {
    LOGFONTW lf{};
    lf.lfHeight = -16;
    // Angles are in tenths of a degree, so 450 turns the text by 45 degrees. GDI expects both
    // fields to be equal in its default graphics mode.
    lf.lfEscapement = lf.lfOrientation = c.Escapement;
    wcscpy(lf.lfFaceName, L"Arial");
    HFONT platformFont = CreateFontIndirectW(&lf);
    {
      Surface ours(160, 90), platform(160, 90);
      // A second font from the same description: the canvas font frees this one, while
      // platformFont is deleted by the test.
      ours.Canvas.Font()->SetHandle(CreateFontIndirectW(&lf));  // the font object owns it now
      ours.Canvas.Brush()->SetStyle(bsClear);
      HGDIOBJ oldFont = SelectObject(platform.Dc, platformFont);
      SetBkMode(platform.Dc, TRANSPARENT);
      SetTextColor(platform.Dc, RGB(0, 0, 0));
      for (Surface* s : {&ours, &platform}) {
        // With TA_UPDATECP GDI ignores the point given and draws from the current position, here
        // 3, 3. Both surfaces need the same position for their pixels to agree.
        s->Canvas.MoveTo(3, 3);
        SetTextAlign(s->Dc, c.Align);
        SetTextCharacterExtra(s->Dc, c.CharExtra);
      }
      ours.Canvas.TextOut(80, 40, c.Text);
      ExtTextOutW(platform.Dc, 80, 40, 0, nullptr, c.Text, UINT(wcslen(c.Text)), nullptr);
      // Expected whatever the alignment is: right-aligned text ends at 80, yet the pen goes to 80
      // plus its width.
      EXPECT_EQ(ours.Canvas.PenPos(), Point(80 + ours.Canvas.TextWidth(c.Text), 40)) << c.Name;
      const vamire_test::Capture drawn = ours.Cap();
      EXPECT_EQ(drawn.Pixels, platform.Cap().Pixels) << c.Name;
      // Two blank surfaces would also compare equal, so some pixels must have been drawn.
      EXPECT_GT(drawn.CountNot(0xFFFFFFu), 10u) << c.Name << ": no text drawn";
      // Puts the former font back, since a font must not be deleted while a DC has it selected.
      SelectObject(platform.Dc, oldFont);
    }
    DeleteObject(platformFont);
  }
}

// Held text is drawn, with the brush and font it was held with, by whatever
// next uses the canvas, or when the DC is given up; only a solid fill over its
// whole rectangle leaves it out.
TEST(CanvasTest, HeldTextIsDrawnUnlessAFillCoversIt) {
  struct Case {
    const char* Name;
    // A plain function pointer is enough, as the cases below capture nothing.
    void (*Then)(TCanvas&);
    bool Drawn;
  } cases[] = {
      {"covered", [](TCanvas& c) { c.FillRect(Rect(1, 1, 25, 17)); }, false},
      {"covered exactly", [](TCanvas& c) { c.FillRect(Rect(2, 2, 24, 16)); }, false},
      {"part covered", [](TCanvas& c) { c.FillRect(Rect(2, 9, 24, 16)); }, true},
      {"hatched over it",
       [](TCanvas& c) {
         // A hatched brush paints lines and leaves gaps, so the text would show between them and
         // cannot be left out.
         c.Brush()->SetStyle(bsCross);
         c.FillRect(Rect(0, 0, 30, 20));
       },
       true},
      {"the DC given up", [](TCanvas& c) { c.SetHandle(nullptr); }, true},
      {"another held", [](TCanvas& c) { c.TextRectUnlessCovered(Rect(26, 2, 28, 4), 26, 2, L""); }, true},
      {"measured", [](TCanvas& c) { c.TextWidth(L"x"); }, true},
  };
  for (const Case& k : cases) {
    Surface s(30, 20);
    s.Canvas.Brush()->SetColor(clYellow);
    s.Canvas.Font()->SetColor(clRed);
    // The held box covers columns 2 to 23 and rows 2 to 15, which "covered exactly" matches to the
    // pixel.
    s.Canvas.TextRectUnlessCovered(Rect(2, 2, 24, 16), 3, 2, L"WW");
    // Later changes are not the held text's.
    s.Canvas.Brush()->SetColor(clBlue);
    s.Canvas.Font()->SetColor(clLime);
    k.Then(s.Canvas);
    // Draws whatever is still held. A covered text that was merely put off, and not dropped, would
    // show up in the counts below.
    s.Canvas.DrawHeldText();
    const vamire_test::Capture c = s.Cap();
    size_t red = 0, yellow = 0;
    for (uint32_t p : c.Pixels) {
      red += p == Rgb(clRed) ? 1 : 0;
      yellow += p == Rgb(clYellow) ? 1 : 0;
    }
    // Yellow and red were in force when the text was held. Blue and lime, set afterwards, do not
    // count, so text drawn with the later colours fails the cases that expect it.
    EXPECT_EQ(yellow > 0, k.Drawn) << k.Name << ": the box in the held brush colour";
    EXPECT_EQ(red > 0, k.Drawn) << k.Name << ": the text in the held font colour";
    // One case took the DC away from the canvas; it gets it back before the surface is destroyed.
    s.Canvas.SetHandle(s.Dc);
  }
}

TEST(CanvasTest, ChangingAFontWhileSelectedDeselectsItFirst) {
  Surface s(40, 20);
  s.Canvas.Font()->SetName(L"Arial");
  s.Canvas.TextOut(0, 0, L"x");
  // Asks the DC itself which font is selected, not the canvas.
  HGDIOBJ before = GetCurrentObject(s.Dc, OBJ_FONT);
  EXPECT_EQ(before, s.Canvas.Font()->Handle());
  // A font selected into a DC must not be deleted, so the canvas has to take it out before the
  // font object gives up its handle. The checks below want both: another font in the DC and the
  // old one gone.
  s.Canvas.Font()->SetName(L"Courier New");
  EXPECT_NE(GetCurrentObject(s.Dc, OBJ_FONT), before);
  EXPECT_EQ(GetObjectType(before), 0u) << "the old font was not deleted";
  s.Canvas.TextOut(0, 0, L"x");
  // The new font is selected by the next drawing call that needs it.
  EXPECT_EQ(GetCurrentObject(s.Dc, OBJ_FONT), s.Canvas.Font()->Handle());
}

// The corners (1, 1) and (20, 0) lie outside the ellipse and the rounding. The triangle's slanted
// side runs from (59, 0) to (40, 19): (44, 4) is well inside it and (57, 17) far beyond.
TEST(CanvasTest, ShapesFillInsideAndLeaveCornersAlone) {
  Surface s(60, 20);
  s.Canvas.Pen()->SetColor(clBlack);
  s.Canvas.Brush()->SetColor(clRed);
  s.Canvas.Ellipse(0, 0, 20, 20);
  s.Canvas.RoundRect(20, 0, 40, 20, 10, 10);
  TPoint triangle[] = {{40, 0}, {59, 0}, {40, 19}};
  s.Canvas.Polygon(triangle, 3);
  auto c = s.Cap();
  EXPECT_EQ(c.At(10, 10), Rgb(clRed));
  EXPECT_EQ(c.At(1, 1), 0xFFFFFFu);
  EXPECT_EQ(c.At(30, 10), Rgb(clRed));
  EXPECT_EQ(c.At(20, 0), 0xFFFFFFu);
  EXPECT_EQ(c.At(44, 4), Rgb(clRed));
  EXPECT_EQ(c.At(57, 17), 0xFFFFFFu);
}

TEST(CanvasTest, HatchedBrushLeavesTheBackgroundBetweenItsLines) {
  Surface s(16, 16);
  s.Canvas.Brush()->SetColor(clBlue);
  s.Canvas.Brush()->SetStyle(bsHorizontal);
  s.Canvas.FillRect(Rect(0, 0, 16, 16));
  auto c = s.Cap();
  size_t blue = 0, white = 0;
  for (auto p : c.Pixels) {
    if (p == Rgb(clBlue)) ++blue;
    else if (p == 0xFFFFFFu) ++white;
  }
  EXPECT_GT(blue, 0u);
  // The lines are thinner than the gaps, so white must prevail. A brush that filled the gaps with
  // its own colour would leave no white at all.
  EXPECT_GT(white, blue);
}

TEST(CanvasTest, PixelsFocusRectAndClipRect) {
  Surface s(20, 20);
  s.Canvas.SetPixels(3, 4, clBlue);
  EXPECT_EQ(s.Canvas.Pixels(3, 4), clBlue);
  EXPECT_EQ(s.Canvas.Pixels(4, 4), clWhite);
  s.Canvas.DrawFocusRect(Rect(5, 5, 15, 15));
  // More than 1, because the blue pixel set above counts as well. A focus rectangle is drawn by
  // inverting, so drawing it a second time leaves that one pixel.
  EXPECT_GT(s.Cap().CountNot(0xFFFFFF), 1u);
  s.Canvas.DrawFocusRect(Rect(5, 5, 15, 15));
  EXPECT_EQ(s.Cap().CountNot(0xFFFFFF), 1u) << "a second focus rectangle must take the first away";
  EXPECT_EQ(s.Canvas.ClipRect(), Rect(0, 0, 20, 20));
  // Changes the clipping behind the canvas's back, so ClipRect must ask the DC each time and not
  // remember its first answer.
  IntersectClipRect(s.Dc, 2, 3, 8, 9);
  EXPECT_EQ(s.Canvas.ClipRect(), Rect(2, 3, 8, 9));
}

// Filling and drawing a line report once before and once after. Measuring text and reading a pixel
// change nothing and must stay silent.
TEST(CanvasTest, DrawingCallsAnnounceAndReportTheirChange) {
  Surface s(8, 8);
  ChangeCounter changing, changed;
  s.Canvas.OnChanging = TNotifyEvent(&changing, &ChangeCounter::Changed);
  s.Canvas.OnChange = TNotifyEvent(&changed, &ChangeCounter::Changed);
  s.Canvas.FillRect(Rect(0, 0, 2, 2));
  s.Canvas.LineTo(3, 3);
  s.Canvas.TextExtent(L"x");
  s.Canvas.Pixels(1, 1);
  EXPECT_EQ(changing.count, 2);
  EXPECT_EQ(changed.count, 2);

  // Drawing on a picture's bitmap reaches the picture's listeners.
  TPicture picture;
  ChangeCounter pictureChanged;
  // Sized before the listener is attached, so that the fill is the one change counted.
  picture.Bitmap()->SetSize(4, 4);
  picture.OnChange = TNotifyEvent(&pictureChanged, &ChangeCounter::Changed);
  picture.Bitmap()->Canvas()->FillRect(Rect(0, 0, 4, 4));
  EXPECT_EQ(pictureChanged.count, 1);
  EXPECT_TRUE(picture.Graphic()->Modified());
}

// The lock nests within a thread, so a second attempt from this thread would succeed; another
// thread is needed to see it held. Each Lock needs its own Unlock before others get in.
TEST(CanvasTest, LockKeepsOtherThreadsOut) {
  TCanvas canvas;
  canvas.Lock();
  canvas.Lock();
  EXPECT_EQ(canvas.LockCount(), 2);
  bool other = true;
  // Joined at once, so other is written before it is read. It starts as true, so the check below
  // depends on what the thread stored.
  std::thread([&] { other = canvas.TryLock(); }).join();
  EXPECT_FALSE(other);
  canvas.Unlock();
  canvas.Unlock();
  std::thread([&] {
    other = canvas.TryLock();
    // The thread that took the lock must also release it, before it ends.
    if (other) canvas.Unlock();
  }).join();
  EXPECT_TRUE(other);
}

// The DC is fetched when a measurement first needs it and given back by FreeHandle. Measuring
// after that has to fetch one again.
TEST(CanvasTest, ScreenCanvasMeasuresAndGivesItsDcBack) {
  TScreenCanvas screen;
  EXPECT_GT(screen.TextWidth(L"Wall"), 0);
  EXPECT_TRUE(screen.HandleAllocated());
  screen.FreeHandle();
  EXPECT_FALSE(screen.HandleAllocated());
  EXPECT_GT(screen.TextHeight(L"Wall"), 0);
}

}  // namespace
