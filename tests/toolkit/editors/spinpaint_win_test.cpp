// The spin buttons' plain arrows in the three layouts: one head on a spin
// button, two on a fast one, pointing as the layout says, shifted when
// pressed, embossed when disabled. Writes editors_spinbuttons.png to look at.
#include <gtest/gtest.h>
#include <windows.h>

#include "Graphics.h"
#include "Runtime.h"
#include "cxEditPaintUtils.h"
#include "cxSpinEditPaint_win.h"
#include "support/WindowCapture.h"

namespace {

// Draws spin button arrows into an off-screen bitmap and reads the pixels back to check them. The
// first test lays out a grid of four layouts by three states, draws each button's edge and then
// its arrows, and hands the button's bounds to InkIn, which returns the count and bounding box of
// one colour. Arrow size, direction and emboss are judged from those numbers alone. The second
// test compares the boxes of an unpressed and a pressed arrow.
constexpr int kAreaW = 150, kAreaH = 21, kGap = 10;

struct TLayout {
  TcxSpinEditButtonsPosition Position;
  bool Fast;
};
constexpr TLayout kLayouts[] = {{sbpVert, false}, {sbpVert, true}, {sbpHorzRight, true}, {sbpHorzLeftRight, true}};

// GetPixel returns plain RGB values, so a system colour has to be resolved before the two can be
// compared.
COLORREF Rgb(TColor C) { return ColorToRGB(C); }

// The pixels of Color inside R, less the two-pixel border of a raised edge.
struct TInk {
  int Count = 0;
  // The box starts inside out, so the first matching pixel sets all four sides; with no match it
  // stays that way and Count is 0.
  TRect Box{1 << 20, 1 << 20, -1, -1};
};
TInk InkIn(HDC Dc, const TRect& R, COLORREF Color) {
  TInk Ink;
  // The raised or sunken edge uses the shadow and highlight colours too, and would be counted as
  // arrow ink without this inset.
  for (int y = R.Top + 2; y < R.Bottom - 2; ++y)
    for (int x = R.Left + 2; x < R.Right - 2; ++x)
      if (GetPixel(Dc, x, y) == Color) {
        ++Ink.Count;
        // Right and Bottom are exclusive: a single pixel at (5, 7) gives the box 5, 7, 6, 8.
        Ink.Box = {std::min<int>(Ink.Box.Left, x), std::min<int>(Ink.Box.Top, y), std::max<int>(Ink.Box.Right, x + 1),
                   std::max<int>(Ink.Box.Bottom, y + 1)};
      }
  return Ink;
}

TEST(SpinButtonPaint, ArrowsPointAndEmbossAsTheLayoutSays) {
  InstallPlatformRuntime();
  const int A = ArrowHeadExtent(TSize{17 + 2, kAreaH / 2 + 2}, adUp).cy;
  // The sizes below derive from A, so the test stops here if the head is not 3 pixels deep.
  ASSERT_EQ(A, 3);
  TcxSpinButtonSizes S;
  S.W = 17;
  S.Wh = PlainSpinButtonWidth(A);
  S.Wf = FastSpinButtonWidth(S.Wh, false, 0);
  const int Rows = 3;  // normal, pressed, disabled
  TBitmap Bitmap;
  Bitmap.SetPixelFormat(pf24bit);
  Bitmap.SetSize(kGap + int(std::size(kLayouts)) * (kAreaW + kGap), kGap + Rows * (kAreaH + kGap));
  TcxCanvas Canvas(Bitmap.Canvas());
  HDC Dc = Bitmap.Canvas()->Handle();
  Canvas.FillRect(TRect{0, 0, Bitmap.Width(), Bitmap.Height()}, clBtnFace);
  for (int row = 0; row < Rows; ++row) {
    const int State = row == 0 ? 1 : row == 1 ? 2 : 0;
    for (size_t l = 0; l < std::size(kLayouts); ++l) {
      SCOPED_TRACE(testing::Message() << "layout " << l << " state " << State);
      const TRect Area{kGap + int(l) * (kAreaW + kGap), kGap + row * (kAreaH + kGap),
                       kGap + int(l) * (kAreaW + kGap) + kAreaW, kGap + row * (kAreaH + kGap) + kAreaH};
      const auto P = PlaceSpinButtons(Area, kLayouts[l].Position, kLayouts[l].Fast, S);
      Canvas.FillRect(P.TextArea, clWindow);
      for (int kind = 0; kind < P.Count; ++kind) {
        RECT r{P.Bounds[kind].Left, P.Bounds[kind].Top, P.Bounds[kind].Right, P.Bounds[kind].Bottom};
        Canvas.FillRect(P.Bounds[kind], clBtnFace);
        DrawEdge(Dc, &r, State == 2 ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        DrawSpinButtonArrows(&Canvas, P.Bounds[kind], kind, kLayouts[l].Position, A, State);
      }
      GdiFlush();
      for (int kind = 0; kind < P.Count; ++kind) {
        const int Heads = SpinButtonArrowCount(kind);
        const TInk Text = InkIn(Dc, P.Bounds[kind], Rgb(clBtnText));
        const TInk Shadow = InkIn(Dc, P.Bounds[kind], Rgb(clBtnShadow));
        const TInk Light = InkIn(Dc, P.Bounds[kind], Rgb(clBtnHighlight));
        if (State != 0) {
          // A head of depth 3 has rows of 1, 3 and 5 pixels, 9 in all, which is A * A; a fast
          // button has 18.
          EXPECT_EQ(Text.Count, Heads * A * A) << "kind " << kind;
          const TcxArrowDirection D = SpinButtonArrowDirection(kind, kLayouts[l].Position);
          const bool Vertical = D == adUp || D == adDown;
          // Vertical heads stack, so the width stays at 5; sideways heads line up, giving 3 or 6.
          EXPECT_EQ(Text.Box.Right - Text.Box.Left, Vertical ? 2 * A - 1 : Heads * A) << "kind " << kind;
          continue;
        }
        // Disabled: the shadow arrow on top, its highlight copy one pixel right and down.
        EXPECT_EQ(Text.Count, 0) << "kind " << kind;
        EXPECT_EQ(Shadow.Count, Heads * A * A) << "kind " << kind;
        // The shadow arrow covers part of the highlight copy, so its exact count is not checked.
        EXPECT_GT(Light.Count, 0) << "kind " << kind;
        EXPECT_EQ(Light.Box.Right, Shadow.Box.Right + 1) << "kind " << kind;
        EXPECT_EQ(Light.Box.Bottom, Shadow.Box.Bottom + 1) << "kind " << kind;
      }
    }
  }
  const auto Cap = vamire_test::CaptureDC(Dc, 0, 0, Bitmap.Width(), Bitmap.Height());
  EXPECT_TRUE(Cap.SavePng(L"editors_spinbuttons.png"));
}

TEST(SpinButtonPaint, PressedArrowsMoveOnePixel) {
  InstallPlatformRuntime();
  TBitmap Bitmap;
  Bitmap.SetPixelFormat(pf24bit);
  Bitmap.SetSize(40, 40);
  TcxCanvas Canvas(Bitmap.Canvas());
  HDC Dc = Bitmap.Canvas()->Handle();
  TInk Ink[2];
  for (int pressed = 0; pressed < 2; ++pressed) {
    Canvas.FillRect(TRect{0, 0, 40, 40}, clBtnFace);
    DrawSpinButtonArrows(&Canvas, TRect{0, 0, 20, 20}, cxSpinForward, sbpVert, 4, pressed ? 2 : 1);
    GdiFlush();
    // The rectangle is 2 pixels larger on each side to cancel InkIn's inset, so the whole bitmap
    // is scanned.
    Ink[pressed] = InkIn(Dc, TRect{-2, -2, 42, 42}, Rgb(clBtnText));
  }
  EXPECT_EQ(Ink[1].Box.Left, Ink[0].Box.Left + 1);
  EXPECT_EQ(Ink[1].Box.Top, Ink[0].Box.Top + 1);
  EXPECT_EQ(Ink[0].Count, 16);
}

}  // namespace
