// Every window of the console made as the program makes them
// (ConsoleWindowOrder) around the main window's own fixture (its folder,
// settings and skin file) in one language, the main window shown first so
// that its loading block fills the others and sets the English texts it
// owns. The start-up window's timer is stopped: the tests show the windows
// themselves.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "ConsoleForms.h"
#include "LookCapture.h"
#include "MainWindowFixture.h"
#include "PictureAdjust.h"
#include "Unit18.h"
#include "support/RealKeys.h"

namespace app_test {

struct TConsoleWindows {
  explicit TConsoleWindows(bool english, const TIniRows& more = {}) : Fixture(Rows(english, more)) {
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
  static TIniRows Rows(bool english, TIniRows more) {
    StartUnitsOnce();
    Application->Initialize();
    more[{L"config", L"language"}] = english ? L"1" : L"0";
    more[{L"StartAnimation", L"ifshow"}] = L"0";
    more[{L"setting", L"auto open port"}] = L"0";
    return more;
  }
  TMainWindowFixture Fixture;
  std::vector<TCustomForm*> Windows;
};

// What lies where it does by design: the sub-picture preview's layers; the
// picture adjustment's palette, wider than its panel until the window widens
// to show the rest; the horizontal subtitle's pane, which reaches 8 pixels
// past every edge of its borderless window so that its own frame is never seen.
inline bool ByDesign(const std::string& problem) {
  const size_t blank = problem.find(' ');
  const bool swatch = SwatchRowOf(String(problem.begin(), problem.begin() + std::ptrdiff_t(blank))) >= 0 &&
                      problem.find("lies outside Panel1 (TPanel)") != std::string::npos;
  const bool marquee = problem.rfind("rzmrqstsText (TRzMarqueeStatus) [-8,-8 ", 0) == 0 &&
                       problem.find("lies outside frmLEDDisplay") != std::string::npos;
  return swatch || marquee || PreviewLayer(problem);
}

// The skins the main window's list "换肤" offers.
inline constexpr int SkinCount = 7;

// Every skin in both languages, a case of each: (the skin's index, 1 for
// English), named "Skin3English".
inline auto EverySkinInBothLanguages() {
  return testing::Combine(testing::Range(0, SkinCount), testing::Values(0, 1));
}
inline std::string SkinAndLanguageName(const testing::TestParamInfo<std::tuple<int, int>>& info) {
  return "Skin" + std::to_string(std::get<0>(info.param)) + (std::get<1>(info.param) ? "English" : "Chinese");
}

template <class T>
T* MadeForm(const std::vector<TCustomForm*>& made) {
  for (TCustomForm* form : made)
    if (auto* found = dynamic_cast<T*>(form)) return found;
  return nullptr;
}

}  // namespace app_test
