// The gallery of the whole console: the 24 windows made as the program makes
// them (ConsoleWindowOrder), the main window shown first so that its loading
// block fills the others and sets the English texts it owns, then every
// window shown in turn, held to the layout check (a clipped text, an overlap
// or a control outside its parent fails) and captured for a person to look
// at ("gallery_TForm3_en_plain.png"), in both languages.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "ConsoleForms.h"
#include "LookCapture.h"
#include "MainWindowFixture.h"
#include "PictureAdjust.h"
#include "Unit18.h"

namespace {

// What lies where it does by design: the sub-picture preview's layers; the
// picture adjustment's palette, wider than its panel until the window widens
// to show the rest; the horizontal subtitle's pane, which reaches 8 pixels
// past every edge of its borderless window so that its own frame is never seen.
bool ByDesign(const std::string& problem) {
  const size_t blank = problem.find(' ');
  const bool swatch = SwatchRowOf(String(problem.begin(), problem.begin() + std::ptrdiff_t(blank))) >= 0 &&
                      problem.find("lies outside Panel1 (TPanel)") != std::string::npos;
  const bool marquee = problem.rfind("rzmrqstsText (TRzMarqueeStatus) [-8,-8 ", 0) == 0 &&
                       problem.find("lies outside frmLEDDisplay") != std::string::npos;
  return swatch || marquee || app_test::PreviewLayer(problem);
}

class ConsoleGalleryTest : public testing::TestWithParam<int> {};

TEST_P(ConsoleGalleryTest, EveryWindowLaysOutCleanlyAndIsCaptured) {
  const bool english = GetParam() == 1;
  app_test::StartUnitsOnce();
  Application->Initialize();
  // The folder, the settings and the skin file of the main window's own
  // fixture, with every window of the program made around it.
  app_test::TMainWindowFixture console({{{L"config", L"language"}, english ? L"1" : L"0"},
                                        {{L"StartAnimation", L"ifshow"}, L"0"},
                                        {{L"config", L"row"}, L"3"},
                                        {{L"config", L"col"}, L"4"},
                                        {{L"setting", L"auto open port"}, L"0"}});
  std::vector<TCustomForm*> made;
  try {
    made = CreateConsoleWindows();
  } catch (const Exception& e) {
    FAIL() << link_test::Utf8(e.ClassName() + L": " + e.Message());
  }
  ASSERT_EQ(made.size(), ConsoleWindowOrder().size());
  auto* splash = dynamic_cast<TForm18*>(made.front());
  ASSERT_NE(splash, nullptr);
  splash->tmr1->SetEnabled(false);  // the test shows the windows itself
  TCustomForm* main = made[1];
  main->Show();
  test_support::PumpFor(300);
  for (TCustomForm* form : made) {
    // Without a logo the start-up window never shows (fully transparent, no
    // frame): a capture of it is only black. Its look with a logo is taken
    // by the start-up look test.
    if (form == splash) continue;
    if (form != main) form->Show();
    app_test::CheckLookAndCapture(form, english, &ByDesign, L"gallery_");
    if (form != main) form->Hide();
    EXPECT_TRUE(IsWindowVisible(main->Handle()) || form->ClassName() == L"TForm10")
        << link_test::Utf8(form->ClassName()) << " hid the main window";
    if (!IsWindowVisible(main->Handle())) main->Show();
  }
  EXPECT_EQ(app_test::TMainWindowFixture::Messages(), std::vector<String>{}) << "a window showed a message";
  for (auto it = made.rbegin(); it != made.rend(); ++it)
    if (*it != main) (*it)->Free();
}

INSTANTIATE_TEST_SUITE_P(Languages, ConsoleGalleryTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) { return info.param ? "English" : "Chinese"; });

}  // namespace
