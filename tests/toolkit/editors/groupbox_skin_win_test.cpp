// Boxes under a skin. A group box whose skin gives the caption part a band:
// the band lies outside the client area (the children start below it) and
// is painted into the window's frame ("editors_groupbox_skin_nc.png"). A
// transparent radio button draws its glyph at the skin's glyph size, over
// what lies under it.
#include "boxes2_test_support.h"
#include "cxLookAndFeelPainters_win.h"

namespace {

using namespace boxes2_test;

// Runs during static initialisation, ahead of RUN_ALL_TESTS. gtest takes ownership of the
// environment, so nothing here deletes it.
const auto* const GEnvironment = testing::AddGlobalTestEnvironment(new TBoxUnits);

constexpr TColor kBand = TColor(0x00C08040);
constexpr TColor kContent = TColor(0x00F0E8E0);
// Together they make the 7 pixel band the first test measures: a box 120 high keeps a client
// height of 113.
constexpr int kBandTop = 3, kBandBottom = 4;
constexpr TColor kRadioOn = TColor(0x0000A000), kRadioOff = TColor(0x00A00000);
constexpr int kRadioSize = 17;

// Turns a TColor, which holds red in its low byte, into the 0x00RRGGBB order that captured pixels
// are compared in. ColorToRGB first resolves system colours. kBand, 0x00C08040, becomes
// 0x004080C0.
uint32_t Rgb(TColor AColor) {
  const COLORREF c = ColorToRGB(AColor);
  return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

// A skin whose caption part is a band of kBandTop + kBandBottom pixels around the text.
class TBandSkinPainter : public TcxStandardLookAndFeelPainter {
  VAMIRE_CLASS(TBandSkinPainter, TcxStandardLookAndFeelPainter)
 public:
  // One painter serves the whole run, so the pointer given to the registry outlives every scope,
  // and RadioCalls keeps its entries from one test to the next until someone clears it.
  static TBandSkinPainter* Get() {
    static TBandSkinPainter painter;
    return &painter;
  }
  static constexpr const wchar_t* Name = L"CaptionBand";
  // The rectangle carries four margins, not a position. The caption gets 4 at each side, 3 above
  // and 4 below; only the vertical pair shows up in the non-client margins the test expects, {0,
  // 7, 0, 0}.
  TRect GetGroupBoxFrameExtents(bool AIsCaption, TcxGroupBoxCaptionPosition) const override {
    return AIsCaption ? TRect{4, kBandTop, 4, kBandBottom} : TRect{1, 1, 1, 1};
  }
  void DrawGroupBoxCaption(TcxCanvas* ACanvas, const TRect& R, TcxGroupBoxCaptionPosition) const override {
    ACanvas->FillRect(R, kBand);
  }
  void DrawGroupBoxContent(TcxCanvas* ACanvas, const TRect& R, TcxGroupBoxCaptionPosition, TcxBorders) const override {
    ACanvas->FillRect(R, kContent);
  }
  TColor GetGroupBoxCaptionTextColor(bool, TcxGroupBoxCaptionPosition) const override { return clWhite; }
  TSize GetRadioGlyphSize() const override { return TSize{kRadioSize, kRadioSize}; }
  // Logs the call, then fills the whole glyph square with one flat colour, so a single pixel at
  // its centre tells whether the checked state was drawn.
  void DrawRadioButton(TcxCanvas* ACanvas, int X, int Y, TcxButtonState, bool AChecked, bool, TColor ABackColor,
                       bool) const override {
    RadioCalls.push_back({TPoint{X, Y}, AChecked, ABackColor});
    ACanvas->FillRect(TRect{X, Y, X + kRadioSize, Y + kRadioSize}, AChecked ? kRadioOn : kRadioOff);
  }
  struct TRadioCall {
    TPoint At;
    bool Checked;
    TColor Back;
  };
  // Mutable because the drawing overrides are const and still have to record their calls.
  mutable std::vector<TRadioCall> RadioCalls;

 private:
  TBandSkinPainter() = default;
};

// Keeps the skin registered for the length of a test. The destructor also runs when a failed
// ASSERT returns early, so the name does not leak into later tests.
struct TSkinScope {
  TSkinScope() { ExtendedStylePainterRegistry()->Register(TBandSkinPainter::Name, TBandSkinPainter::Get(), nullptr); }
  ~TSkinScope() { ExtendedStylePainterRegistry()->Unregister(TBandSkinPainter::Name); }
};

TEST(GroupBoxSkin, TheSkinsCaptionBandLiesOutsideTheClientAreaAndIsPaintedThere) {
  TSkinScope scope;
  test_support::THostForm* form = test_support::MakeForm(320, 200);
  auto* box = new TcxGroupBox(form);
  box->SetParent(form);
  box->SetBounds(20, 20, 240, 120);
  box->SetCaption(L"Wall layout");
  box->Style()->LookAndFeel()->SetNativeStyle(false);
  auto* child = new TButton(form);
  child->SetParent(box);
  child->SetAlign(alTop);
  child->SetHeight(24);
  form->Show();
  PumpFor(50);
  // The box sits at y = 20 in its parent, so this is the distance from its top edge to its client
  // area, 0 while there is no frame.
  const int plainClientTop = box->ClientToScreen(TPoint{0, 0}).Y - box->Parent()->ClientToScreen(TPoint{0, 20}).Y;
  EXPECT_EQ(plainClientTop, 0) << "no skin, no frame";
  box->Style()->LookAndFeel()->SetSkinName(TBandSkinPainter::Name);
  PumpFor(80);
  ASSERT_TRUE(box->IsNonClientCaption());
  const int band = kBandTop + kBandBottom;
  EXPECT_EQ(box->NonClientCaptionMargins(), (TRect{0, band, 0, 0}));
  RECT window{};
  GetWindowRect(box->Handle(), &window);
  const TPoint clientOrigin = box->ClientToScreen(TPoint{0, 0});
  EXPECT_EQ(clientOrigin.Y - window.top, band);
  EXPECT_EQ(box->ClientHeight(), 120 - band);
  // The band is the skin's, on screen above the client area.
  RedrawWindow(box->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpFor(50);
  // The screen's DC is used because the band lies in the window frame, which a client-area capture
  // would leave out. The capture starts at the window's corner, so row 0 is the band's first row.
  HDC screen = GetDC(nullptr);
  const vamire_test::Capture cap = vamire_test::CaptureDC(screen, window.left, window.top, 240, 120);
  ReleaseDC(nullptr, screen);
  cap.SavePng(L"editors_groupbox_skin_nc.png");
  // Rows 0 to 6 are the band and the client area starts at row 7, so row 1 samples the frame and
  // row 8 the client side.
  EXPECT_EQ(cap.At(200, 1), Rgb(kBand)) << "the band in the frame";
  EXPECT_EQ(cap.At(200, band + 1), Rgb(kBand)) << "the caption row below it";
  // The children start below the caption, inside the client area.
  EXPECT_GE(child->ClientToScreen(TPoint{0, 0}).Y, clientOrigin.Y);
  // Back to no skin: the frame goes.
  box->Style()->LookAndFeel()->SetSkinName(L"");
  PumpFor(80);
  EXPECT_EQ(box->ClientToScreen(TPoint{0, 0}).Y, int(window.top));
  delete form;
}

TEST(GroupBoxSkin, ATransparentRadioButtonDrawsTheSkinsGlyphOverItsParent) {
  TSkinScope scope;
  test_support::THostForm* form = test_support::MakeForm(320, 120);
  form->SetColor(TColor(0x00B4D8E8));
  auto* radio = new TcxRadioButton(form);
  radio->SetParent(form);
  radio->SetBounds(20, 20, 160, 24);
  radio->SetCaption(L"Matrix preferred");
  radio->SetTransparent(true);
  radio->LookAndFeel()->SetNativeStyle(false);
  radio->LookAndFeel()->SetSkinName(TBandSkinPainter::Name);
  radio->SetChecked(true);
  form->Show();
  // The painter is shared and showing the form may already have painted, so the log is emptied
  // here and what follows comes from the forced redraw or later.
  TBandSkinPainter::Get()->RadioCalls.clear();
  RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpFor(60);
  const auto& calls = TBandSkinPainter::Get()->RadioCalls;
  ASSERT_FALSE(calls.empty()) << "the skin draws the glyph";
  EXPECT_TRUE(calls.back().Checked);
  EXPECT_EQ(calls.back().Back, clNone) << "transparent: nothing filled under a skin's glyph";
  EXPECT_EQ(GetRectWidth(radio->GlyphRect()), kRadioSize);
  const vamire_test::Capture shot = vamire_test::CaptureClient(radio->Handle());
  const TRect g = radio->GlyphRect();
  EXPECT_EQ(shot.At((g.Left + g.Right) / 2, (g.Top + g.Bottom) / 2), Rgb(kRadioOn));
  // Samples two pixels left of the glyph if that column is above 0, otherwise two pixels past its
  // right edge: a glyph at 3 gives column 1, one at 2 goes to the right.
  EXPECT_EQ(shot.At(g.Left - 2 > 0 ? g.Left - 2 : g.Right + 2, 1), Rgb(TColor(0x00B4D8E8))) << "the parent shows";
  delete form;
}

}  // namespace
