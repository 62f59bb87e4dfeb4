// The gallery of the whole console: the 24 windows made as the program makes
// them (ConsoleWindowOrder), the main window shown first so that its loading
// block fills the others and sets the English texts it owns, then every
// window shown in turn, held to the layout check (a clipped text, an overlap
// or a control outside its parent fails) and captured for a person to look
// at ("gallery_TForm3_en_plain.png"), in both languages.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "ConsoleForms.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "LookCapture.h"
#include "MainWindowFixture.h"
#include "PictureAdjust.h"
#include "Unit18.h"
#include "cxPC_win.h"
#include "uSubtitleSettings.h"
#include "cxButtons_win.h"
#include "cxCheckBox_win.h"
#include "cxColorComboBox_win.h"
#include "cxContainer_win.h"
#include "cxGroupBox_win.h"
#include "cxLabel_win.h"
#include "cxLookAndFeelPainters_win.h"
#include "cxMemo_win.h"
#include "cxRadioGroup_win.h"
#include "dxSkinsForm_win.h"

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

// The main window's own fixture (its folder, settings and skin file) in one
// language, with every window of the program made around it as the program
// makes them, the main window shown. The start-up window's timer is stopped:
// the tests show the windows themselves.
struct TConsoleWindows {
  TConsoleWindows(bool english, const app_test::TIniRows& more = {}) : Fixture(Rows(english, more)) {
    try {
      Windows = CreateConsoleWindows();
    } catch (const Exception& e) {
      ADD_FAILURE() << link_test::Utf8(e.ClassName() + L": " + e.Message());
      return;
    }
    auto* splash = Windows.empty() ? nullptr : dynamic_cast<TForm18*>(Windows.front());
    if (Windows.size() != ConsoleWindowOrder().size() || !splash) return;
    splash->tmr1->SetEnabled(false);
    Windows[1]->Show();
    test_support::PumpFor(300);
  }
  ~TConsoleWindows() {
    for (auto it = Windows.rbegin(); it != Windows.rend(); ++it)
      if (*it != static_cast<TCustomForm*>(Fixture.Form)) (*it)->Free();
  }
  bool Made() const {
    return Windows.size() == ConsoleWindowOrder().size() && dynamic_cast<TForm18*>(Windows.front());
  }
  static app_test::TIniRows Rows(bool english, app_test::TIniRows more) {
    app_test::StartUnitsOnce();
    Application->Initialize();
    more[{L"config", L"language"}] = english ? L"1" : L"0";
    more[{L"StartAnimation", L"ifshow"}] = L"0";
    more[{L"setting", L"auto open port"}] = L"0";
    return more;
  }
  app_test::TMainWindowFixture Fixture;
  std::vector<TCustomForm*> Windows;
};

class ConsoleGalleryTest : public testing::TestWithParam<int> {};

template <class T>
T* MadeForm(const std::vector<TCustomForm*>& made) {
  for (TCustomForm* form : made)
    if (auto* found = dynamic_cast<T*>(form)) return found;
  return nullptr;
}

// The horizontal subtitle as an operator shows it: a line typed into the
// settings window, yellow on navy, kept still (so that the capture holds the
// whole line), and its "Display" button pressed.
void ShowSubtitleFromItsSettings(const std::vector<TCustomForm*>& made, bool english) {
  auto* settings = MadeForm<TfrmSubtitleSettings>(made);
  ASSERT_NE(settings, nullptr);
  settings->Show();
  test_support::PumpFor(100);
  settings->cxmText->Lines()->SetText(english ? L"Welcome to the control room" : L"欢迎参观监控中心");
  settings->dlgFont->Font()->SetColor(clYellow);
  settings->dlgFont->Font()->SetSize(22);
  settings->cbbBGColor->SetText(L"clNavy");
  settings->lbledtInterval->SetText(L"0");
  settings->btnOpenDisplay->Click();
  settings->Hide();
  test_support::PumpFor(100);
}

// The main window with each page of its upper page control in front
// ("gallery_TForm1_SerialOperate_zh_plain.png"); the window's own capture
// shows the page it starts on.
void CaptureMainWindowPages(TCustomForm* main, bool english) {
  auto* pages = static_cast<TForm1*>(main)->cxPageControl1;
  TcxTabSheet* first = pages->ActivePage();
  const struct {
    const wchar_t* Sheet;
    const wchar_t* Name;
  } shown[] = {{L"tsSerial", L"SerialOperate"}, {L"tsConfig", L"SystemConfig"}};
  for (const auto& page : shown) {
    SCOPED_TRACE(link_test::Utf8(page.Name));
    auto* sheet = dynamic_cast<TcxTabSheet*>(main->FindComponent(page.Sheet));
    ASSERT_NE(sheet, nullptr);
    pages->SetActivePage(sheet);
    SetForegroundWindow(main->Handle());
    RedrawWindow(main->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    test_support::PumpFor(200);
    for (const std::string& problem : test_support::CheckLayout(main)) ADD_FAILURE() << problem;
    const std::wstring file = std::wstring(L"gallery_TForm1_") + page.Name + (english ? L"_en_" : L"_zh_") +
                              (vamire_test::InThemedPrefix() ? L"themed" : L"plain") + L".png";
    EXPECT_TRUE(vamire_test::CaptureWindow(main->Handle()).SavePng(file));
  }
  pages->SetActivePage(first);
}

TEST_P(ConsoleGalleryTest, EveryWindowLaysOutCleanlyAndIsCaptured) {
  const bool english = GetParam() == 1;
  TConsoleWindows console(english, {{{L"config", L"row"}, L"3"}, {{L"config", L"col"}, L"4"}});
  ASSERT_TRUE(console.Made());
  const std::vector<TCustomForm*>& made = console.Windows;
  TCustomForm* splash = made.front();
  TCustomForm* main = made[1];
  for (TCustomForm* form : made) {
    // Without a logo the start-up window never shows (fully transparent, no
    // frame): a capture of it is only black. Its look with a logo is taken
    // by the start-up look test.
    if (form == splash) continue;
    // The subtitle's text reaches the vertical window too: the horizontal one
    // is shown last, after that one's own capture.
    if (dynamic_cast<TfrmLEDDisplay*>(form)) continue;
    if (form != main) form->Show();
    app_test::CheckLookAndCapture(form, english, &ByDesign, L"gallery_");
    if (form != main) form->Hide();
    EXPECT_TRUE(IsWindowVisible(main->Handle()) || form->ClassName() == L"TForm10")
        << link_test::Utf8(form->ClassName()) << " hid the main window";
    if (!IsWindowVisible(main->Handle())) main->Show();
  }
  if (auto* subtitle = MadeForm<TfrmLEDDisplay>(made)) {
    ShowSubtitleFromItsSettings(made, english);
    EXPECT_TRUE(subtitle->Visible());
    app_test::CheckLookAndCapture(subtitle, english, &ByDesign, L"gallery_");
    subtitle->Hide();
  }
  CaptureMainWindowPages(main, english);
  EXPECT_EQ(app_test::TMainWindowFixture::Messages(), std::vector<String>{}) << "a window showed a message";
}

INSTANTIATE_TEST_SUITE_P(Languages, ConsoleGalleryTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) { return info.param ? "English" : "Chinese"; });

// --- Skins ----------------------------------------------------------------------------------

// The look-and-feel a toolkit control draws through; null for the runtime's own controls.
TcxLookAndFeel* LookAndFeelOf(TComponent* c) {
  if (auto* button = dynamic_cast<TcxCustomButton*>(c)) return button->LookAndFeel();
  if (auto* radio = dynamic_cast<TcxRadioButton*>(c)) return radio->LookAndFeel();
  if (auto* container = dynamic_cast<TcxContainer*>(c)) return container->Style()->LookAndFeel();
  if (auto* control = dynamic_cast<TcxControl*>(c)) return control->LookAndFeel();
  return nullptr;
}

// What a control with text shows of it: the largest difference in lightness
// (0-255) between any of its pixels and its most common colour, the ground.
// Its caption strip only for a group box, whose children lie below, and the
// caption only for a check box or radio button, whose mark is no text.
int TextContrast(const vamire_test::Capture& window, HWND windowHandle, TWinControl* control) {
  RECT w{}, c{};
  GetWindowRect(windowHandle, &w);
  GetWindowRect(control->Handle(), &c);
  const bool marked = dynamic_cast<TcxCheckBox*>(control) || dynamic_cast<TcxRadioButton*>(control);
  const int left = std::max(0, int(c.left - w.left) + (marked ? 20 : 0)), top = std::max(0, int(c.top - w.top));
  const int right = std::min(window.Width, int(c.right - w.left));
  const int bottom = std::min(window.Height, dynamic_cast<TcxCustomGroupBox*>(control) ? top + 16 : int(c.bottom - w.top));
  std::map<uint32_t, int> counts;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) ++counts[window.At(x, y)];
  if (counts.empty()) return 0;
  const auto ground = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; })->first;
  const auto light = [](uint32_t p) { return (299 * (p >> 16 & 0xFF) + 587 * (p >> 8 & 0xFF) + 114 * (p & 0xFF)) / 1000; };
  int most = 0;
  for (const auto& [pixel, n] : counts) most = std::max(most, std::abs(int(light(pixel)) - int(light(ground))));
  return most;
}

// The share of pixels (per thousand) where two captures of one window differ.
int DifferingPerMille(const vamire_test::Capture& a, const vamire_test::Capture& b) {
  if (a.Width != b.Width || a.Height != b.Height) return 1000;
  size_t differ = 0;
  for (size_t i = 0; i < a.Pixels.size(); ++i) differ += a.Pixels[i] != b.Pixels[i];
  return int(differ * 1000 / std::max<size_t>(1, a.Pixels.size()));
}

class ConsoleSkinTest : public testing::TestWithParam<int> {};

// The operator chooses each skin in the list "换肤" with the keyboard. Every
// toolkit control of every window then draws through that skin's painter
// (the plain look of its kind for "MoneyTwins", which no built-in skin bears)
// while the windows keep their system frames; the main window, the login and
// the subtitle window look different in each skin, every enabled text reads
// clearly on its ground and every disabled one stays visible but fainter.
// Captured for a person to look at ("skin_Black_TForm1_zh_plain.png").
TEST_P(ConsoleSkinTest, EverySkinShowsOnEveryWindowLegibly) {
  const bool english = GetParam() == 1;
  TConsoleWindows console(english);
  ASSERT_TRUE(console.Made());
  const std::vector<TCustomForm*>& made = console.Windows;
  TCustomForm* splash = made.front();
  auto* main = dynamic_cast<TForm1*>(made[1]);
  ASSERT_NE(main, nullptr);
  // The lower pages too, as debug mode shows them.
  main->SetDebugMode(true);
  main->UpdateControlStates();
  const auto madeOf = [&](const wchar_t* name) -> TCustomForm* {
    for (TCustomForm* form : made)
      if (form->ClassName() == name) return form;
    return nullptr;
  };
  TCustomForm* shown[] = {main, madeOf(L"TForm7"), madeOf(L"TfrmSubtitleSettings")};
  ASSERT_NE(shown[1], nullptr);
  ASSERT_NE(shown[2], nullptr);
  TcxLookAndFeel plain(nullptr);
  plain.SetNativeStyle(false);
  plain.SetSkinName(L"");
  std::vector<std::vector<vamire_test::Capture>> looks;
  TStrings* skins = main->cbbSkin->Properties()->Items();
  ASSERT_EQ(skins->Count(), 7);
  for (int i = 0; i < skins->Count(); ++i) {
    const String skin = skins->Strings(i);
    SCOPED_TRACE(UTF8Encode(skin));
    SetForegroundWindow(main->Handle());
    main->cbbSkin->SetFocus();
    test_support::PumpFor(50);
    test_support::Type({VK_F4});
    test_support::PumpFor(100);
    test_support::Type({VK_HOME});
    for (int k = 0; k < i; ++k) test_support::Type({VK_DOWN});
    test_support::Type({VK_RETURN});
    test_support::PumpFor(100);
    ASSERT_EQ(main->cbbSkin->ItemIndex(), i);
    EXPECT_EQ(main->dxskncntrlrSkin->SkinName(), skin);
    EXPECT_TRUE(main->dxskncntrlrSkin->NativeStyle()) << "the windows keep their system frames";
    TcxCustomLookAndFeelPainterClass expected = plain.Painter();
    const bool builtIn = ExtendedStylePainterRegistry()->FindPainterByName(skin, expected);
    EXPECT_EQ(builtIn, skin != L"MoneyTwins");
    for (TCustomForm* form : made)
      for (int c = 0; c < form->ComponentCount(); ++c)
        if (TcxLookAndFeel* lf = LookAndFeelOf(form->Components(c)))
          EXPECT_EQ(lf->Painter(), expected) << UTF8Encode(form->ClassName() + L"." + form->Components(c)->Name());
    std::vector<vamire_test::Capture> look(std::size(shown));
    for (TCustomForm* form : made) {
      // Colours are the same in both languages: every window is read in
      // Chinese, the three captured ones in English too.
      const bool captured = std::find(std::begin(shown), std::end(shown), form) != std::end(shown);
      if (form == splash || (english && !captured)) continue;
      if (form != main) form->Show();
      SetForegroundWindow(form->Handle());
      RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
      test_support::PumpFor(150);
      const vamire_test::Capture capture = vamire_test::CaptureWindow(form->Handle());
      const std::wstring file = L"skin_" + skin + L"_" + form->ClassName() + (english ? L"_en_" : L"_zh_") +
                                (vamire_test::InThemedPrefix() ? L"themed" : L"plain") + L".png";
      const auto kept = std::find(std::begin(shown), std::end(shown), form);
      if (kept != std::end(shown)) {
        look[size_t(kept - std::begin(shown))] = capture;
        EXPECT_TRUE(capture.SavePng(file));
      }
      // The faintest enabled text of each kind of control, against which a
      // disabled one of that kind must be fainter still.
      std::map<String, int> faintestEnabled;
      std::vector<std::pair<TWinControl*, int>> disabled;
      for (int c = 0; c < form->ComponentCount(); ++c) {
        auto* control = dynamic_cast<TWinControl*>(form->Components(c));
        const bool texted = dynamic_cast<TcxCustomButton*>(control) || dynamic_cast<TcxRadioButton*>(control) ||
                            dynamic_cast<TcxCheckBox*>(control) || dynamic_cast<TcxLabel*>(control) ||
                            (dynamic_cast<TcxGroupBox*>(control) && !control->Caption().empty());
        if (!texted || !control->HandleAllocated() || !IsWindowVisible(control->Handle())) continue;
        const int contrast = TextContrast(capture, form->Handle(), control);
        const std::string name = UTF8Encode(form->ClassName() + L"." + control->Name());
        const bool legible = contrast >= (control->Enabled() ? 100 : 25);
        EXPECT_TRUE(legible) << name << (control->Enabled() ? " reads poorly: " : " disabled, is hardly seen: ")
                             << contrast;
        // The window that holds it kept for a person to look at.
        if (!legible && kept == std::end(shown)) capture.SavePng(file);
        if (!control->Enabled()) {
          disabled.emplace_back(control, contrast);
        } else {
          auto [it, added] = faintestEnabled.emplace(control->ClassName(), contrast);
          if (!added) it->second = std::min(it->second, contrast);
        }
      }
      for (const auto& [control, contrast] : disabled) {
        const auto enabled = faintestEnabled.find(control->ClassName());
        if (enabled != faintestEnabled.end())
          EXPECT_LT(contrast, enabled->second)
              << UTF8Encode(form->ClassName() + L"." + control->Name()) << " disabled looks as clear as an enabled one";
      }
      if (form != main) form->Hide();
      if (!IsWindowVisible(main->Handle())) main->Show();
    }
    for (size_t earlier = 0; earlier < looks.size(); ++earlier)
      for (size_t w = 0; w < look.size(); ++w)
        EXPECT_GE(DifferingPerMille(looks[earlier][w], look[w]), 20)
            << UTF8Encode(shown[w]->ClassName()) << " looks the same in " << UTF8Encode(skins->Strings(int(earlier)));
    looks.push_back(std::move(look));
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ConsoleSkinTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) { return info.param ? "English" : "Chinese"; });

}  // namespace
