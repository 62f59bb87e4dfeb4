// A toolbar's mark and a maximised document's MDI buttons under the real
// pointer: in the skin look, which fades, becoming hot starts a fade whose
// frames show on screen between the normal and the hot picture, and leaving
// turns it round; in the Office 11 look, which does not fade, no fade starts.
// The timers are held back while the test watches, so it steps the frames.
#include <vector>

#include "docking_test_support.h"
#include "dxBarButtons_win.h"
#include "dxBarSubMenu_win.h"
#include "fading_test_support.h"
#include "probeskin_test_support.h"
#include "support/WindowCapture.h"
#include "toolkit/editors/pointer_test_support.h"

namespace {

using namespace bars_test;

const auto* const kUnits = testing::AddGlobalTestEnvironment(new TProbeSkinUnits);

class TFrame : public TForm {
  VAMIRE_CLASS(TFrame, TForm)
 public:
  using TForm::TForm;
};

// One row of the parameterised tests. Skin may be null, and then the look and feel is left as it
// is. Fades picks the branch a test takes, and Name ends the test's name, so it must be unique and
// of characters GoogleTest allows there.
struct TLook {
  TdxBarManagerStyle Style;
  const wchar_t* Skin;
  bool Fades;
  const char* Name;
};
const TLook kLooks[] = {{bmsUseLookAndFeel, L"Probe", true, "skin"}, {bmsOffice11, nullptr, false, "office11"}};

// Serves every message but the timers' until ADone answers true (two seconds at most).
template <class F>
bool ServeUntil(F ADone) {
  // The unsigned difference of tick counts stays right when the counter wraps.
  const DWORD start = GetTickCount();
  while (!ADone()) {
    if (GetTickCount() - start > 2000) return false;
    MSG msg;
    bool served = false;
    // The two ranges together leave out just WM_TIMER, so paint and mouse messages are served
    // while the fader's timer cannot advance a frame. The queue is drained before ADone is asked
    // again.
    while (PeekMessageW(&msg, nullptr, 0, WM_TIMER - 1, PM_REMOVE) ||
           PeekMessageW(&msg, nullptr, WM_TIMER + 1, 0xFFFF, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      served = true;
    }
    // Sleeps only after a pass that found nothing, so a busy queue is served without delay and an
    // idle one does not spin.
    if (!served) Sleep(5);
  }
  return true;
}

// The real pointer to a screen point, the timers held back.
bool PointTo(const TPoint& P, const std::function<bool()>& ADone) {
  // The injected move goes through the system's input, and SetCursorPos then puts the pointer on
  // the exact pixel. The answer is false when ADone's state is not reached in time, so callers
  // assert it.
  pointer_test::SendMouse(MOUSEEVENTF_MOVE, P);
  SetCursorPos(P.X, P.Y);
  return ServeUntil(ADone);
}

// Row by row from the top left, so two captures of one rectangle can be compared as vectors. A
// rectangle outside the picture fails the test and gives an empty vector instead of reading past
// the edge; two empty vectors would compare equal, but the failure is already recorded.
std::vector<uint32_t> Pixels(const vamire_test::Capture& AShot, const TRect& R) {
  std::vector<uint32_t> pixels;
  EXPECT_TRUE(R.Left >= 0 && R.Top >= 0 && R.Right <= AShot.Width && R.Bottom <= AShot.Height)
      << "the part lies in the picture of " << AShot.Width << " x " << AShot.Height;
  if (R.Left < 0 || R.Top < 0 || R.Right > AShot.Width || R.Bottom > AShot.Height) return pixels;
  for (int y = R.Top; y < R.Bottom; ++y)
    for (int x = R.Left; x < R.Right; ++x) pixels.push_back(AShot.At(x, y));
  return pixels;
}

// An MDI frame whose manager has a toolbar of three buttons and a main menu,
// with a maximised document, in a look.
class FadingPartsTest : public testing::TestWithParam<TLook> {
 protected:
  // The order matters: the frame becomes an MDI form before its child is made, the bars are filled
  // before the frame is shown, and the document is maximised last, which gives the main menu its
  // MDI buttons. The pointer is then moved away so that the tests can capture a normal look first.
  void SetUp() override {
    Frame = static_cast<TFrame*>(Application->CreateForm(TFrame::StaticClass()));
    Frame->SetFormStyle(fsMDIForm);
    Frame->SetBounds(60, 60, 560, 420);
    Manager = new TdxBarManager(Frame);
    if (GetParam().Skin) {
      Manager->LookAndFeel()->SetNativeStyle(false);
      Manager->LookAndFeel()->SetSkinName(GetParam().Skin);
    }
    Manager->SetStyle(GetParam().Style);
    MainMenu = Manager->Bars()->Add();
    MainMenu->SetIsMainMenu(true);
    auto* file = new TdxBarSubItem(Frame);
    file->SetCaption(L"&File");
    MainMenu->ItemLinks()->AddItem(file);
    MainMenu->SetDockingStyle(dsTop);
    MainMenu->SetVisible(true);
    Toolbar = Manager->Bars()->Add();
    for (const wchar_t* caption : {L"Alpha", L"Beta", L"Gamma"}) {
      auto* button = new TdxBarButton(Frame);
      button->SetCaption(caption);
      button->SetPaintStyle(psCaption);
      Toolbar->ItemLinks()->AddItem(button);
    }
    Toolbar->SetDockingStyle(dsBottom);
    Toolbar->SetVisible(true);
    Frame->Show();
    SetForegroundWindow(Frame->Handle());
    pointer_test::WaitFor([this] { return GetForegroundWindow() == Frame->Handle(); });
    Document = static_cast<TForm*>(Application->CreateForm(TFrame::StaticClass()));
    Document->SetFormStyle(fsMDIChild);
    Document->SetCaption(L"Doc");
    Document->Show();
    Document->SetWindowState(wsMaximized);
    test_support::PumpFor(80);
    pointer_test::MoveTo(Away());
  }
  // Runs while the Fader member still lives, since members go only after TearDown. The pointer
  // leaves the frame first, and the child document is freed before the frame that hosts it.
  void TearDown() override {
    pointer_test::MoveTo(TPoint{5, 5});
    Document->Free();
    Frame->Free();
    Application->ProcessMessages();
  }
  // An unchecked cast, and a bar without a control gives null, so the tests assert the result
  // before using it.
  TdxBarControl* Control(TdxBar* ABar) { return static_cast<TdxBarControl*>(ABar->GetBarControl()); }
  // A point of the frame's client area below the bars.
  TPoint Away() {
    RECT r{};
    GetWindowRect(Frame->Handle(), &r);
    return TPoint{(r.left + r.right) / 2, r.bottom - 40};
  }
  // The running fade of a part, null when none runs.
  TdxFadingElement* Fade(TObject* APart) { return Fader.Fader->Find(APart); }
  // Steps a fade to a stage with the fader's own ticks and lets the window paint it.
  void StepTo(TObject* APart, int AStage) {
    // The loop compares the fader's current element with the remembered one before reading its
    // stage, because an element that has ended must not be touched. Asking for a stage past the
    // last frame therefore runs the fade to its end instead of looping for ever.
    TdxFadingElement* element = Fade(APart);
    ASSERT_NE(element, nullptr);
    while (Fade(APart) == element && element->Stage() < AStage) Fader.Fader->Tick();
    // Waits until no paint is pending, so a capture taken next shows the frame just reached.
    // Timers stay held back.
    ServeUntil([] { return !GetQueueStatus(QS_PAINT); });
  }
  // A window's pixels in a rectangle of window coordinates, as the window shows them.
  static std::vector<uint32_t> Shown(HWND AWindow, const TRect& R) {
    return Pixels(vamire_test::CaptureWindow(AWindow), R);
  }
  static void Save(HWND AWindow, const std::string& AName) {
    // Widens the name character by character, which suits the plain ASCII names used here. The
    // look is not part of the name because only the fading look gets as far as saving.
    EXPECT_TRUE(vamire_test::CaptureWindow(AWindow).SavePng(std::wstring(AName.begin(), AName.end()) + L".png"));
  }

  // Lives from before SetUp until after TearDown, so mode and colour depth are already forced when
  // the bars are made.
  TFaderScope Fader;
  TFrame* Frame = nullptr;
  TForm* Document = nullptr;
  TdxBarManager* Manager = nullptr;
  TdxBar* MainMenu = nullptr;
  TdxBar* Toolbar = nullptr;
};

TEST_P(FadingPartsTest, TheMarkFadesInUnderThePointerAndOutWhenLeft) {
  TdxBarControl* bar = Control(Toolbar);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->CanDrawMark());
  // Ties the row's Fades to the painter really in use; a skin that failed to load would otherwise
  // show up only as a missing fade.
  ASSERT_EQ(dynamic_cast<TdxBarSkinPainter*>(bar->GetPainter()) != nullptr, GetParam().Fades) << "the look's painter";
  EXPECT_EQ(bar->CanFade(), GetParam().Fades);
  TdxBarControlMarkFadingHelper* helper = bar->MarkFadingHelper();
  ASSERT_NE(helper, nullptr);
  const TRect mark = bar->GetMarkBounds();
  RECT w{};
  GetWindowRect(bar->Handle(), &w);
  // The mark's bounds count from the window's corner, not the client area's, so the window
  // rectangle is added and the pictures come from CaptureWindow.
  const TPoint over{w.left + (mark.Left + mark.Right) / 2, w.top + (mark.Top + mark.Bottom) / 2};
  const std::vector<uint32_t> normal = Shown(bar->Handle(), mark);
  // State 1 is the hot mark. The wait ends as soon as the state changes, with the timers held, so
  // a started fade has not moved yet.
  ASSERT_TRUE(PointTo(over, [bar] { return bar->GetMarkState() == 1; }));
  // A look without fading must still change the mark's state both ways, with the fader's list
  // empty throughout.
  if (!GetParam().Fades) {
    EXPECT_EQ(Fader.Fader->Count(), 0) << "nothing fades";
    EXPECT_TRUE(helper->IsIdle());
    ASSERT_TRUE(PointTo(Away(), [bar] { return bar->GetMarkState() == 0; }));
    EXPECT_EQ(Fader.Fader->Count(), 0);
    return;
  }
  TdxFadingElement* element = Fade(helper);
  ASSERT_NE(element, nullptr) << "becoming hot starts the fade";
  EXPECT_EQ(element->Direction(), fdIn);
  EXPECT_FALSE(helper->IsIdle());
  // Stage 2 is half way through a fade of four frames, where the alpha is 128.
  StepTo(helper, 2);
  EXPECT_EQ(element->Alpha(), 128);
  const std::vector<uint32_t> half = Shown(bar->Handle(), mark);
  Save(bar->Handle(), "bars_fading_mark_half");
  // The frame count is read before the call ticks; afterwards the element has ended and the
  // pointer is not used until it is fetched again.
  StepTo(helper, element->FadeInFrameCount() + 1);
  EXPECT_EQ(Fade(helper), nullptr) << "the fade ended at its last frame";
  EXPECT_TRUE(helper->IsIdle());
  const std::vector<uint32_t> hot = Shown(bar->Handle(), mark);
  Save(bar->Handle(), "bars_fading_mark_hot");
  EXPECT_NE(normal, hot) << "the hot mark looks otherwise";
  EXPECT_NE(half, normal) << "half way the mark is no longer normal";
  EXPECT_NE(half, hot) << "nor hot yet";

  ASSERT_TRUE(PointTo(Away(), [bar] { return bar->GetMarkState() == 0; }));
  // The first fade is over, so leaving starts a new one and the element must be looked up afresh.
  element = Fade(helper);
  ASSERT_NE(element, nullptr) << "leaving fades it out";
  EXPECT_EQ(element->Direction(), fdOut);
  // From here the real timer does the stepping. The short pumping afterwards lets the final paint
  // reach the screen before the comparison with the first picture.
  pointer_test::WaitFor([&] { return Fade(helper) == nullptr; });
  EXPECT_EQ(Fade(helper), nullptr) << "the timer runs the fade out to its end";
  test_support::PumpFor(30);
  EXPECT_EQ(Shown(bar->Handle(), mark), normal) << "back to the normal look";
}

TEST_P(FadingPartsTest, TheMDIButtonsFadeAsTheHotOneChanges) {
  TdxBarControl* menu = Control(MainMenu);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->HasMDIButtons()) << "the document is maximised";
  // The buttons' rectangles count from the client area, unlike the mark's, so the point goes
  // through ClientToScreen and the pictures come from CaptureClient.
  auto centre = [menu](int AIndex) {
    const TRect r = menu->GetMDIButtonRect(AIndex);
    return menu->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  };
  // Index 0 is minimize and 2 is close. Each has a helper of its own, so their fades run
  // independently.
  TdxBarControlMDIButtonFadingHelper* close = menu->MDIButtonFadingHelper(2);
  TdxBarControlMDIButtonFadingHelper* minimize = menu->MDIButtonFadingHelper(0);
  const TRect closeRect = menu->GetMDIButtonRect(2);
  const std::vector<uint32_t> normal = Pixels(vamire_test::CaptureClient(menu->Handle()), closeRect);

  // For these buttons state 2 is hot and 0 normal, whereas the mark is hot at 1.
  ASSERT_TRUE(PointTo(centre(2), [menu] { return menu->MDIButtonState(2) == 2; }));
  if (!GetParam().Fades) {
    EXPECT_EQ(Fader.Fader->Count(), 0) << "nothing fades";
    ASSERT_TRUE(PointTo(centre(0), [menu] { return menu->MDIButtonState(0) == 2; }));
    EXPECT_EQ(Fader.Fader->Count(), 0);
    return;
  }
  TdxFadingElement* element = Fade(close);
  ASSERT_NE(element, nullptr) << "the hot button fades in";
  EXPECT_EQ(element->Direction(), fdIn);
  EXPECT_EQ(Fade(minimize), nullptr) << "only the hot one";
  StepTo(close, 2);
  const std::vector<uint32_t> half = Pixels(vamire_test::CaptureClient(menu->Handle()), closeRect);
  EXPECT_TRUE(vamire_test::CaptureClient(menu->Handle()).SavePng(L"bars_fading_mdi_half.png"));
  StepTo(close, element->FadeInFrameCount() + 1);
  EXPECT_EQ(Fade(close), nullptr);
  const std::vector<uint32_t> hot = Pixels(vamire_test::CaptureClient(menu->Handle()), closeRect);
  EXPECT_NE(normal, hot);
  EXPECT_NE(half, normal) << "half way the button is no longer normal";
  EXPECT_NE(half, hot) << "nor hot yet";

  // One move changes both buttons: close, whose fade-in has ended, starts a new fade outwards
  // while minimize begins its own inwards.
  ASSERT_TRUE(PointTo(centre(0), [menu] { return menu->MDIButtonState(0) == 2; }));
  ASSERT_NE(Fade(close), nullptr) << "the button left fades out";
  EXPECT_EQ(Fade(close)->Direction(), fdOut);
  ASSERT_NE(Fade(minimize), nullptr) << "the new hot one fades in";
  EXPECT_EQ(Fade(minimize)->Direction(), fdIn);

  // The fade-in of minimize is still in the list because no timer was served, so leaving the bar
  // turns that running fade round instead of starting one from the hot picture.
  ASSERT_TRUE(PointTo(Away(), [menu] { return menu->MDIButtonState(0) == 0; }));
  ASSERT_NE(Fade(minimize), nullptr) << "leaving the bar fades the hot one out";
  EXPECT_EQ(Fade(minimize)->Direction(), fdOut);
  // Waits for the whole list to empty, as close and minimize are both still fading out.
  pointer_test::WaitFor([&] { return Fader.Fader->Count() == 0; });
  EXPECT_EQ(Fader.Fader->Count(), 0) << "the timer runs both fades out";
  test_support::PumpFor(30);
  EXPECT_EQ(Pixels(vamire_test::CaptureClient(menu->Handle()), closeRect), normal) << "back to the normal look";
}

// The name function makes a failure readable, as in
// Looks/FadingPartsTest.TheMDIButtonsFadeAsTheHotOneChanges/skin.
INSTANTIATE_TEST_SUITE_P(Looks, FadingPartsTest, testing::ValuesIn(kLooks),
                         [](const testing::TestParamInfo<TLook>& AInfo) { return std::string(AInfo.param.Name); });

}  // namespace
