// A skinned form maximized on the display: the system keeps its frame sizes
// (system-metrics mode) and the window lies past the screen by the system
// frame; the skin's thinner frame lands just off the screen, so the caption
// and its buttons start at the screen's edge, whole, and the client area is
// the system's. Captured into "skinforms_maximized_<skin>_<prefix>.png".
#include "skinforms_test_support.h"

#include <cstdio>
#include <memory>
#include <string>

using namespace skinforms_test;

namespace {

const auto* const kUnits = testing::AddGlobalTestEnvironment(new TSkinFormUnits);

template <class F>
bool WaitUntil(F ADone) {
  const DWORD start = GetTickCount();
  while (!ADone() && GetTickCount() - start < 5000) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Pump();
  }
  return ADone();
}


// The system's sizing border for the test's run (this display's own session),
// put back afterwards.
class TBorderScope {
 public:
  explicit TBorderScope(int ABorder) {
    SystemParametersInfoW(SPI_GETBORDER, 0, &FOld, 0);
    if (ABorder > 0) SystemParametersInfoW(SPI_SETBORDER, UINT(ABorder), nullptr, SPIF_SENDCHANGE);
  }
  ~TBorderScope() { SystemParametersInfoW(SPI_SETBORDER, UINT(FOld), nullptr, SPIF_SENDCHANGE); }
  TBorderScope(const TBorderScope&) = delete;
  TBorderScope& operator=(const TBorderScope&) = delete;

 private:
  int FOld = 1;
};

TEST(SkinFormMaximizedTest, TheCaptionAndItsButtonsStartAtTheScreensEdge) {
  const struct {
    const wchar_t* Skin;
    int Border;  // 0: the system's own
  } cases[] = {{L"Probe", 0}, {L"Blue", 0}, {L"Probe", 8}, {L"Blue", 8}};
  for (const auto& c : cases) {
    const wchar_t* skinName = c.Skin;
    SCOPED_TRACE(UTF8Encode(skinName) + " border " + std::to_string(c.Border));
    TBorderScope border(c.Border);
    Pump();
    TSkinScope skin(skinName);
    // Freed before the skin, whatever an assertion leaves.
    const std::unique_ptr<TRecordingForm> owned(MakeForm(460, 320));
    TRecordingForm* form = owned.get();
    form->SetCaption(L"Maximized skinned form");
    form->Show();
    SetForegroundWindow(form->Handle());
    ShowWindow(form->Handle(), SW_MAXIMIZE);
    ASSERT_TRUE(WaitUntil([&] { return IsZoomed(form->Handle()) != FALSE; }));
    Pump();
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    TdxSkinFormController* controller = FormController(form);
    ASSERT_TRUE(controller && controller->IsSkinned());
    TdxSkinFormNonClientAreaInfo* info = controller->ViewInfo();
    ASSERT_TRUE(info->UsesSystemMetrics());

    MONITORINFO mi{sizeof(mi), {}, {}, 0};
    GetMonitorInfoW(MonitorFromWindow(form->Handle(), MONITOR_DEFAULTTOPRIMARY), &mi);
    const TRect work{mi.rcWork.left, mi.rcWork.top, mi.rcWork.right, mi.rcWork.bottom};
    const TRect window = WindowRectOf(form->Handle());
    ASSERT_LT(window.Top, work.Top) << "the maximized window lies past the screen";
    HDC screen = GetDC(nullptr);
    const vamire_test::Capture cap =
        vamire_test::CaptureDC(screen, work.Left, work.Top, work.Right - work.Left, work.Bottom - work.Top);
    ReleaseDC(nullptr, screen);
    String name = skinName;
    for (wchar_t& ch : name) ch = wchar_t(towlower(ch));
    EXPECT_TRUE(cap.SavePng(L"skinforms_maximized_" + name + (c.Border ? L"_wide" : L"") +
                            (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") + L".png"));
    std::printf("%ls border %d: window top %d, work top %d, band %d x %d, frame %d\n", skinName, c.Border,
                int(window.Top), int(work.Top), int(info->FBand.cx), int(info->FBand.cy),
                GetSystemMetrics(SM_CYSIZEFRAME));

    // Where the frame's rectangles lie on the screen.
    const TPoint origin = info->FWindowRect.TopLeft();
    auto onScreen = [&](const TRect& R) { return OffsetRectByPoint(R, origin); };
    const TRect caption = onScreen(info->FBorders[1]);
    const TRect client = [&] {
      RECT c{};
      GetClientRect(form->Handle(), &c);
      MapWindowPoints(form->Handle(), nullptr, reinterpret_cast<POINT*>(&c), 2);
      return TRect{c.left, c.top, c.right, c.bottom};
    }();
    // The caption band reaches down to the client area, which spans the
    // work area's width and reaches its bottom.
    EXPECT_EQ(caption.Bottom, client.Top);
    EXPECT_EQ(client.Left, work.Left);
    EXPECT_EQ(client.Right, work.Right);
    EXPECT_EQ(client.Bottom, work.Bottom);
    // The skin's band lies just off the screen: the caption starts above the
    // screen's top by the band and no more.
    EXPECT_EQ(caption.Top, work.Top - info->FBand.cy);
    // The caption bar's top line on the screen is the caption element's.
    TdxSkinElement* captionElement = info->SkinInfo()->FormFrame(false, 1);
    ASSERT_NE(captionElement, nullptr);
    const TPoint top{(work.Left + work.Right) / 2, work.Top};
    EXPECT_EQ(cap.At(top.X - work.Left, 0), ElementPixel(captionElement, esActive, caption, top)) << "caption";
    // Each caption button is whole on the screen, at its top edge: its
    // picture from the top row down, its hit bounds reaching the edge.
    for (const TdxSkinFormIconInfo& icon : info->FIcons) {
      SCOPED_TRACE(int(icon.IconType));
      const TRect picture = onScreen(icon.Bounds), hit = onScreen(icon.HitBounds);
      EXPECT_GE(picture.Top, work.Top);
      EXPECT_LE(picture.Right, work.Right);
      EXPECT_LE(hit.Top, work.Top);
      EXPECT_GT(picture.Bottom, picture.Top);
    }
    const TdxSkinFormIconInfo* close = info->FindIcon(sfiClose);
    ASSERT_NE(close, nullptr);
    const TRect closePicture = onScreen(close->Bounds);
    // The probe's pictures are opaque; a built-in skin's blend with the caption.
    if (String(skinName) == L"Probe") {
      const TPoint inClose{(closePicture.Left + closePicture.Right) / 2, closePicture.Top + 1};
      EXPECT_EQ(cap.At(inClose.X - work.Left, inClose.Y - work.Top),
                ElementPixel(info->SkinInfo()->Element(TdxSkinElementSlot::FormFormButtonClose), close->State,
                             closePicture, inClose))
          << "the close button's picture";
    }
    // The screen's top right pixel is the close button's.
    const POINT corner{work.Right - 1, work.Top};
    EXPECT_EQ(SendMessageW(form->Handle(), WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)), HTCLOSE);
  }
}

}  // namespace
