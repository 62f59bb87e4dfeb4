// A canvas on a window's DC on a true-colour screen draws a plain solid
// brush as the DC's own brush in its colour: no brush object is made,
// selected and deleted for each colour. The pixels must be those a brush
// object of that colour gives, for every kind of colour, and all else that
// reads the brush (opaque text, shapes, code drawing on the DC with the
// brush the canvas selected) must see the canvas's colour.
#include <gtest/gtest.h>

#include <windows.h>

#include "Graphics.h"
#include "graphics_test_support.h"
#include "support/WindowCapture.h"

namespace {

using graphics_test::Rgb;

LRESULT CALLBACK PlainProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_ERASEBKGND) return 1;
  return DefWindowProcW(wnd, msg, wp, lp);
}

class WindowCanvasTest : public testing::Test {
 protected:
  static constexpr int W = 240, H = 120;
  void SetUp() override {
    WNDCLASSW wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"VamireCanvasWindow";
    RegisterClassW(&wc);
    Wnd = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 60, 60, W, H, nullptr, nullptr,
                          wc.hInstance, nullptr);
    ASSERT_NE(Wnd, nullptr);
    UpdateWindow(Wnd);
    Dc = GetDC(Wnd);
    Canvas.SetHandle(Dc);
    Canvas.Brush()->SetColor(clWhite);
    Canvas.FillRect(TRect{0, 0, W, H});
  }
  void TearDown() override {
    Canvas.SetHandle(nullptr);
    ReleaseDC(Wnd, Dc);
    DestroyWindow(Wnd);
  }
  vamire_test::Capture Cap() {
    GdiFlush();
    return vamire_test::CaptureDC(Dc, 0, 0, W, H);
  }
  HWND Wnd = nullptr;
  HDC Dc = nullptr;
  TCanvas Canvas;
};

TEST_F(WindowCanvasTest, EachColourFillsAsABrushObjectOfThatColour) {
  const TColor colours[] = {TColor(RGB(12, 34, 56)), clBtnFace, clHighlight, clWindowText, clRed, clCream};
  int i = 0;
  for (TColor c : colours) {
    Canvas.Brush()->SetColor(c);
    Canvas.FillRect(TRect{i * 20, 0, i * 20 + 20, 20});
    EXPECT_EQ(GetCurrentObject(Dc, OBJ_BRUSH), GetStockObject(DC_BRUSH)) << "a brush object made for a plain colour";
    HBRUSH object = CreateSolidBrush(COLORREF(ColorToRGB(c)) & 0xFFFFFFu);
    const RECT below{i * 20, 20, i * 20 + 20, 40};
    ::FillRect(Dc, &below, object);
    DeleteObject(object);
    ++i;
  }
  const vamire_test::Capture shot = Cap();
  i = 0;
  for (TColor c : colours) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shot.At(i * 20 + 10, 10), Rgb(c));
    EXPECT_EQ(shot.At(i * 20 + 10, 10), shot.At(i * 20 + 10, 30)) << "not what the brush object draws";
    ++i;
  }
}

TEST_F(WindowCanvasTest, OpaqueTextShapesAndCodeOnTheDcSeeTheBrushColour) {
  const TColor colours[] = {TColor(RGB(200, 40, 40)), TColor(RGB(40, 200, 40)), clBtnShadow};
  int i = 0;
  for (TColor c : colours) {
    const int x = i * 60;
    // Each first after a change of colour once.
    Canvas.Brush()->SetColor(c);
    Canvas.Rectangle(x, 40, x + 50, 60);
    Canvas.Brush()->SetColor(clWhite);
    Canvas.Brush()->SetColor(c);
    Canvas.RequiredState(TCanvasStates{csHandleValid, csBrushValid});
    PatBlt(Canvas.Handle(), x, 60, 50, 20, PATCOPY);
    Canvas.Brush()->SetColor(clWhite);
    Canvas.Brush()->SetColor(c);
    Canvas.TextRect(TRect{x, 20, x + 50, 40}, x + 2, 22, L"i");
    Canvas.TextRect(TRect{x, 0, x + 50, 20}, x, 0, L"");
    ++i;
  }
  const vamire_test::Capture shot = Cap();
  i = 0;
  for (TColor c : colours) {
    SCOPED_TRACE(i);
    const int x = i * 60;
    EXPECT_EQ(shot.At(x + 25, 10), Rgb(c)) << "an empty text's box";
    EXPECT_EQ(shot.At(x + 45, 35), Rgb(c)) << "the box behind a text";
    EXPECT_EQ(shot.At(x + 25, 50), Rgb(c)) << "inside a rectangle";
    EXPECT_EQ(shot.At(x + 25, 70), Rgb(c)) << "code filling with the selected brush";
    ++i;
  }
}

// Code may save the DC's state under the canvas and restore it, bringing
// back another brush and another colour of the DC's own brush. A fill with
// the brush the canvas selected before must still draw in its colour; one
// right after a change of colour selects it anew.
TEST_F(WindowCanvasTest, FillsKeepTheirColourAcrossARestoredDcState) {
  struct TCase {
    const char* What;
    bool ChangeAfterRestore;
  };
  const TCase cases[] = {{"the same brush as before the restore", false}, {"a colour set after the restore", true}};
  int i = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const int x = i * 60;
    SetDCBrushColor(Dc, RGB(0, 0, 255));
    const int saved = SaveDC(Dc);
    Canvas.Brush()->SetColor(clRed);
    Canvas.FillRect(TRect{x, 0, x + 50, 20});
    RestoreDC(Dc, saved);
    if (c.ChangeAfterRestore) {
      Canvas.Brush()->SetColor(clLime);
      Canvas.Brush()->SetColor(clRed);
    }
    Canvas.FillRect(TRect{x, 20, x + 50, 40});
    ++i;
  }
  const vamire_test::Capture shot = Cap();
  for (int k = 0; k < i; ++k) {
    EXPECT_EQ(shot.At(k * 60 + 25, 10), Rgb(clRed));
    EXPECT_EQ(shot.At(k * 60 + 25, 30), Rgb(clRed)) << "case " << k;
  }
}

// A grid changes the brush's colour before every cell, often twice, and the
// canvas gives the DC's own brush only the last colour, at the fill. Each
// fill must show its own colour, and opaque text after a fill the colour of
// that fill (the background colour follows the brush), as well as after a
// change of colour that no fill took yet; a DC handed out meanwhile gets
// the brush selected anew, in the background mode a brush selection sets.
TEST_F(WindowCanvasTest, ColoursChangedBetweenFillsReachEachFillAndTheTextAfter) {
  struct TCase {
    const char* What;
    TColor Fill;      // the colour of the fill, set after a passing one
    bool ChangeAfter;  // another colour before the text, no fill taking it
    bool HandOut;      // the DC taken and set transparent before the text
  };
  const TCase cases[] = {{"text after a fill", TColor(RGB(200, 30, 30)), false, false},
                         {"the same colour again", TColor(RGB(200, 30, 30)), false, false},
                         {"a colour no fill took", TColor(RGB(30, 160, 30)), true, false},
                         {"the DC handed out", TColor(RGB(30, 30, 200)), false, true},
                         {"handed out, then changed", clBtnShadow, true, true}};
  const TColor after = TColor(RGB(250, 200, 0));
  int i = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const int x = i * 46;
    Canvas.Brush()->SetColor(clFuchsia);
    Canvas.Brush()->SetColor(c.Fill);
    Canvas.FillRect(TRect{x, 0, x + 40, 30});
    if (c.HandOut) SetBkMode(Canvas.Handle(), TRANSPARENT);
    if (c.ChangeAfter) Canvas.Brush()->SetColor(after);
    Canvas.TextOut(x + 2, 40, L"i");
    ++i;
  }
  const vamire_test::Capture shot = Cap();
  i = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const int x = i * 46;
    EXPECT_EQ(shot.At(x + 20, 15), Rgb(c.Fill)) << "the fill";
    // The text's box starts at its origin: its first row is background.
    const TColor box = c.ChangeAfter ? after : c.Fill;
    if (c.HandOut && !c.ChangeAfter) {
      EXPECT_EQ(shot.At(x + 2, 40), Rgb(clWhite)) << "a transparent text set by code on the DC";
    } else
      EXPECT_EQ(shot.At(x + 2, 40), Rgb(box)) << "the box behind the text";
    ++i;
  }
}

TEST_F(WindowCanvasTest, HatchesAndBrushesWithAHandleDrawThemselves) {
  // A hatch is no plain colour: its gaps show.
  Canvas.Brush()->SetColor(clRed);
  Canvas.Brush()->SetStyle(bsDiagCross);
  Canvas.FillRect(TRect{0, 0, 40, 40});
  // A handle asked for is the one drawn and selected.
  Canvas.Brush()->SetStyle(bsSolid);
  Canvas.Brush()->SetColor(TColor(RGB(1, 120, 200)));
  const HBRUSH asked = Canvas.Brush()->Handle();
  Canvas.FillRect(TRect{40, 0, 80, 40});
  EXPECT_EQ(HBRUSH(GetCurrentObject(Dc, OBJ_BRUSH)), asked);
  // A handle given from outside is drawn as it is, whatever colour it reads as.
  Canvas.Brush()->SetHandle(CreateHatchBrush(HS_CROSS, RGB(0, 0, 255)));
  Canvas.FillRect(TRect{80, 0, 120, 40});
  const vamire_test::Capture shot = Cap();
  auto colours = [&](int left) {
    std::vector<uint32_t> seen;
    for (int y = 0; y < 40; ++y)
      for (int x = left; x < left + 40; ++x)
        if (std::find(seen.begin(), seen.end(), shot.At(x, y)) == seen.end()) seen.push_back(shot.At(x, y));
    return seen.size();
  };
  EXPECT_GT(colours(0), 1u) << "the hatch drew as a plain fill";
  EXPECT_EQ(shot.At(60, 20), Rgb(TColor(RGB(1, 120, 200))));
  EXPECT_GT(colours(80), 1u) << "the given hatch drew as a plain fill";
}

// A brush used by nobody else changes its values where it stands; it must
// still make the handle of its last colour, and one whose handle exists gets
// a new one, the old one going with its last user.
TEST(BrushResourceTest, ChangesInPlaceAndHandlesFollowTheLastColour) {
  TBrush own;
  for (int v = 0; v < 50; ++v) own.SetColor(TColor(RGB(v, 2 * v, 3 * v)));
  LOGBRUSH lb{};
  ASSERT_EQ(GetObjectW(own.Handle(), sizeof lb, &lb), int(sizeof lb));
  EXPECT_EQ(lb.lbColor, RGB(49, 98, 147));
  const HBRUSH first = own.Handle();
  own.SetColor(clLime);
  EXPECT_NE(own.Handle(), first);
  EXPECT_EQ(GetObjectType(first), 0u) << "the handle of the old colour outlived its only user";
  ASSERT_EQ(GetObjectW(own.Handle(), sizeof lb, &lb), int(sizeof lb));
  EXPECT_EQ(lb.lbColor, RGB(0, 255, 0));
  // A brush taking the colour of one with a handle shares that handle.
  TBrush other;
  other.SetColor(clLime);
  EXPECT_EQ(other.Handle(), own.Handle());
}

}  // namespace
