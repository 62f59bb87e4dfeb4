// A toolbar button that fades, captured half way through its fade-in: the item
// control starts the fade when it becomes hot and paints the fader's frame.
#include "docking_test_support.h"
#include "fading_test_support.h"
#include "support/TestPrefix.h"
#include "support/RealKeys.h"
#include "support/WindowCapture.h"

namespace {

using namespace bars_test;
// Registered while the statics are initialised, before any test runs; the variable exists only to
// give that call a place. GoogleTest owns the environment and deletes it.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

constexpr COLORREF kNormal = RGB(236, 233, 216), kHot = RGB(49, 106, 197);

class TFadingItem : public TFixedItem {
  VAMIRE_CLASS(TFadingItem, TFixedItem)
 public:
  using TFixedItem::TFixedItem;
};

// Its own look in two colours with a dark frame; frames of a fade instead while one runs.
class TFadingItemControl : public TFixedItemControl {
  VAMIRE_CLASS(TFadingItemControl, TFixedItemControl)
 public:
  using TFixedItemControl::TFixedItemControl;
  bool CanFade() override { return true; }
  // Both pictures take the size of the item's rectangle, which is also what DrawContent draws
  // into. The three unnamed timings keep the values the fader passed in.
  void PrepareFadingImages(std::unique_ptr<TBitmap>& ANormal, std::unique_ptr<TBitmap>& AHot, int&, int& AInDelay,
                           int&, int&) override {
    const TRect r = ItemRect();
    ANormal = Render(r.Right - r.Left, r.Bottom - r.Top, false);
    AHot = Render(r.Right - r.Left, r.Bottom - r.Top, true);
    AInDelay = 300;  // the frames move only when the test ticks
  }
  // The frame of a running fade replaces the item's own painting. The null check comes first
  // because the data is there only during a fade; without a frame the item paints its plain look
  // for the current hot part.
  void DrawContent(const TRect& R, int) override {
    HDC dc = DrawParams()->Canvas->Handle();
    if (FadingElementData() && FadingElementData()->DrawFadingImage(dc, R)) return;
    Paint(dc, R, HotPartIndex() != -1);
  }

 private:
  // For the 23 x 22 item the dot covers x 8 to 14 and y 7 to 14, and the hot frame is one pixel
  // wide, so the point (3, 3) that the test samples shows the bare fill.
  static void Paint(HDC DC, const TRect& R, bool Hot) {
    RECT r{R.Left, R.Top, R.Right, R.Bottom};
    HBRUSH fill = CreateSolidBrush(Hot ? kHot : kNormal);
    FillRect(DC, &r, fill);
    DeleteObject(fill);
    HBRUSH frame = CreateSolidBrush(RGB(10, 36, 106));
    if (Hot) FrameRect(DC, &r, frame);
    DeleteObject(frame);
    RECT dot{R.Left + 8, R.Top + 7, R.Right - 8, R.Bottom - 7};
    FillRect(DC, &dot, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  static std::unique_ptr<TBitmap> Render(int W, int H, bool Hot) {
    auto bitmap = std::make_unique<TcxBitmap32>(W, H, false);
    Paint(bitmap->Canvas()->Handle(), TRect{0, 0, W, H}, Hot);
    // Must follow the painting: GDI fills leave the alpha byte at zero, and the blend would then
    // take the picture for transparent.
    bitmap->MakeOpaque();
    return bitmap;
  }
};

// Shift 16 reads red, 8 green and 0 blue: 0x316AC5 at shift 8 gives 0x6A, which is 106.
int Channel(uint32_t Pixel, int Shift) { return int((Pixel >> Shift) & 0xFF); }

TEST(FadingButton, HalfWayThroughItsFadeInItShowsTheBlend) {
  RegisterBarItem(TFadingItem::StaticClass(), TFadingItemControl::StaticClass(), false);
  TDockFixture f;
  f.Form->Show();
  TdxBar* bar = f.Manager->Bars()->Add();
  for (int i = 0; i < 3; ++i) {
    auto* item = new TFadingItem(f.Form);
    item->FixedWidth = 23;
    item->FixedHeight = 22;
    bar->ItemLinks()->AddItem(item);
  }
  TdxBarControl* control = f.Show(bar, dsTop);
  ASSERT_NE(control, nullptr);
  test_support::PumpFor(50);
  // Declared after the fixture so that it goes first: fades still running are stopped while their
  // controls exist. Its mode lets the fade run whatever the system's menu animation setting.
  TFaderScope scope;
  TdxBarItemControl* button = bar->ItemLinks()->Links(1)->Control();
  ASSERT_NE(button, nullptr);
  const TRect r = button->ItemRect();
  button->SetHotPoint(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  TdxFadingElement* element = scope.Fader->Find(button);
  ASSERT_NE(element, nullptr) << "becoming hot started the fade";
  // A delay of 300 ms is 30 ticks of 10 ms, so 60 ticks bring the fade to its second frame. No
  // messages are served here, so the real timer adds none.
  for (int i = 0; i < 2 * element->DelayCount(); ++i) scope.Fader->Tick();
  ASSERT_EQ(element->Stage(), 2);
  // Paints the invalidated button at once; otherwise the capture would still show an earlier
  // frame.
  UpdateWindow(control->Handle());
  const vamire_test::Capture shot = vamire_test::CaptureClient(control->Handle());
  EXPECT_TRUE(shot.SavePng(std::wstring(L"bars_fading_button") + (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") +
                           L".png"));
  // Half of the hot colour over the normal one, where neither frame nor dot is.
  const uint32_t half = shot.At(r.Left + 3, r.Top + 3);
  for (int shift : {0, 8, 16}) {
    // COLORREF keeps red in its low byte while the capture has it at bit 16, hence the repacking.
    // For red the expected value is 236 + (49 - 236) * 128 / 255 = 143.
    const int normal = Channel((uint32_t(GetRValue(kNormal)) << 16) | (GetGValue(kNormal) << 8) | GetBValue(kNormal), shift);
    const int hot = Channel((uint32_t(GetRValue(kHot)) << 16) | (GetGValue(kHot) << 8) | GetBValue(kHot), shift);
    EXPECT_NEAR(Channel(half, shift), normal + (hot - normal) * 128 / 255, 2) << "channel at bit " << shift;
  }
  const uint32_t neighbour = shot.At(bar->ItemLinks()->Links(0)->ItemRect().Left + 3, r.Top + 3);
  EXPECT_EQ(neighbour, (uint32_t(GetRValue(kNormal)) << 16) | (GetGValue(kNormal) << 8) | GetBValue(kNormal))
      << "the neighbour does not fade";
  button->SetHotPoint(TPoint{-1, -1});
  EXPECT_EQ(element->Direction(), fdOut) << "leaving turns the fade round";
  scope.Fader->StopFading(button);
  EXPECT_EQ(button->FadingElementData(), nullptr);
}

}  // namespace
