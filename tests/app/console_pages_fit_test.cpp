// Every page of every console window whole in every skin and both
// languages: the windows made as the program makes them, the maintenance
// pages shown as debug mode shows them (the two browse pages' tabs too), each
// skin chosen in the main window's list, and every window shown with each
// page of each of its page controls in front in turn. A skin's tabs are
// taller and wider than the plain look's, and the English captions longer,
// so a page control's tabs may take more rows: no control may then lie
// outside its page's or its window's client area. The maintenance pages and
// the picture adjustment's VIDEO and VGA pages are captured in Black and
// Silver for a person to look at ("fit_Black_TForm1_tsSceneSwitch_en.png").
// The same pages on the operator's own path: the skin stored, the console
// started, the maintenance login typed; nothing re-fits them but the login.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "ConsoleWindows.h"
#include "OperatorInput.h"
#include "Unit4.h"
#include "Unit7.h"
#include "cxButtons_win.h"
#include "cxDropDownEdit_combo_win.h"
#include "cxPC_win.h"
#include "dxSkinsForm_win.h"
#include "support/LayoutCheck.h"
#include "support/WindowCapture.h"

namespace {

using app_test::ByDesign;
using app_test::TConsoleWindows;

std::vector<TcxPageControl*> PageControlsOf(TCustomForm* form) {
  std::vector<TcxPageControl*> found;
  for (int i = 0; i < form->ComponentCount(); ++i)
    if (auto* pages = dynamic_cast<TcxPageControl*>(form->Components(i))) found.push_back(pages);
  return found;
}

// So the memo is made: its inner window is placed two pixels out on every
// side, so that the platform border it keeps lies outside the field's client
// area, and only its client part is left visible. Under a built-in skin's
// one-pixel frame that puts the window one pixel under the frame; nothing of
// it shows there.
bool InnerMemoUnderItsFrame(const std::string& problem) {
  return problem.rfind("(unnamed) (TcxCustomInnerMemo) [-1,-1 - ", 0) == 0 &&
         problem.find("lies outside cxmText (TcxMemo)'s client area [0,0 - ") != std::string::npos;
}

void ExpectWhole(TCustomForm* form, const std::string& where) {
  for (const std::string& problem : test_support::CheckLayout(form))
    if (!ByDesign(problem) && !InnerMemoUnderItsFrame(problem)) ADD_FAILURE() << where << ": " << problem;
}

// The pages whose room this test guards, captured as the operator sees them.
bool Captured(const String& skin, TCustomForm* form, TcxTabSheet* page) {
  if (skin != L"Black" && skin != L"Silver") return false;
  if (form->ClassName() == L"TForm4") return page->Name() == L"TabSheet1" || page->Name() == L"TabSheet2";
  return form->ClassName() == L"TForm1" && page->Parent() && page->Parent()->Name() == L"PageControl1";
}

// `form` with `page` in front, saved as "<kind>_<skin>_<form>_<page>_<language>.png".
void Capture(const wchar_t* kind, TCustomForm* form, const String& skin, TcxTabSheet* page, bool english) {
  SetForegroundWindow(form->Handle());
  RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  test_support::PumpFor(50);
  const std::wstring file = kind + (L"_" + skin) + L"_" + form->ClassName() + L"_" + page->Name() +
                            (english ? L"_en" : L"_zh") + L".png";
  EXPECT_TRUE(vamire_test::CaptureWindow(form->Handle()).SavePng(file));
}

// Each page of `pages` that shows its tab brought to the front in turn and
// `form` whole with it (`name` and the page's in a failure), and handed to
// `shown`; the first page is in front again after.
template <class F>
void ExpectWholeWithEachPage(TCustomForm* form, TcxPageControl* pages, const std::string& name, F shown) {
  TcxTabSheet* first = pages->ActivePage();
  for (int p = 0; p < pages->PageCount(); ++p) {
    TcxTabSheet* page = pages->Pages(p);
    if (!page->TabVisible()) continue;
    pages->SetActivePage(page);
    ASSERT_EQ(pages->ActivePage(), page);
    ExpectWhole(form, name + " " + UTF8Encode(page->Name()));
    shown(page);
  }
  pages->SetActivePage(first);
}

// A case for each skin and language (the suite's limit holds some of them,
// not all fourteen, on a loaded machine).
class ConsolePagesFitTest : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(ConsolePagesFitTest, EveryPageOfEveryWindowHoldsItsControls) {
  const int skinIndex = std::get<0>(GetParam());
  const bool english = std::get<1>(GetParam()) == 1;
  TConsoleWindows console(english, {{{L"setting", L"jzll"}, L"1"}, {{L"setting", L"yall"}, L"1"}});
  ASSERT_TRUE(console.Made());
  const std::vector<TCustomForm*>& made = console.Windows;
  auto* main = dynamic_cast<TForm1*>(made[1]);
  ASSERT_NE(main, nullptr);
  main->SetDebugMode(true);
  main->UpdateControlStates();
  for (const wchar_t* browse : {L"tsMatrixView", L"tsSceneView"}) {
    auto* sheet = dynamic_cast<TcxTabSheet*>(main->FindComponent(browse));
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->TabVisible()) << "its box was stored checked";
  }
  TStrings* skins = main->cbbSkin->Properties()->Items();
  ASSERT_EQ(skins->Count(), app_test::SkinCount);
  const String skin = skins->Strings(skinIndex);
  SCOPED_TRACE(UTF8Encode(skin));
  main->cbbSkin->SetItemIndex(skinIndex);
  ASSERT_EQ(main->dxskncntrlrSkin->SkinName(), skin);
  for (TCustomForm* form : made) {
    if (form == made.front()) continue;
    const std::string name = UTF8Encode(skin + L" " + form->ClassName());
    if (form != main) form->Show();
    test_support::PumpFor(20);
    ExpectWhole(form, name);
    for (TcxPageControl* pages : PageControlsOf(form))
      ExpectWholeWithEachPage(form, pages, name, [&](TcxTabSheet* page) {
        if (Captured(skin, form, page)) Capture(L"fit", form, skin, page, english);
      });
    if (form != main) form->Hide();
    if (!IsWindowVisible(main->Handle())) main->Show();
  }
}

INSTANTIATE_TEST_SUITE_P(SkinsAndLanguages, ConsolePagesFitTest,
                         app_test::EverySkinInBothLanguages(), app_test::SkinAndLanguageName);

// The operator's path: the skin stored in cfg.ini is in force from the
// start, and the maintenance login typed into the administrator window shows
// the lower pages; each of them is measured as the login leaves it, with no
// skin chosen since. Black and Silver are captured
// ("login_Black_TForm1_tsSceneSwitch_en.png").
class ConsolePagesAfterLoginTest : public testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(ConsolePagesAfterLoginTest, EveryLowerPageIsWholeAfterTheMaintenanceLogin) {
  const int stored = std::get<0>(GetParam());
  const bool english = std::get<1>(GetParam()) == 1;
  TConsoleWindows console(english, {{{L"SkinName", L"Skin"}, IntToStr(stored)}});
  ASSERT_TRUE(console.Made());
  auto* main = dynamic_cast<TForm1*>(console.Windows[1]);
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(main->cbbSkin->ItemIndex(), stored);
  const String skin = main->dxskncntrlrSkin->SkinName();
  auto* pages = dynamic_cast<TcxPageControl*>(main->FindComponent(L"PageControl1"));
  ASSERT_NE(pages, nullptr);
  ASSERT_FALSE(pages->Visible()) << "the operator starts without the lower pages";
  TForm7* login = app_test::MadeForm<TForm7>(console.Windows);
  ASSERT_NE(login, nullptr);
  login->Show();
  test_support::PumpFor(50);
  login->MaskEdit1->SetText(L"40716");
  app_test::Press(login->Button1);
  test_support::PumpFor(50);
  ASSERT_TRUE(pages->Visible());
  const std::string name = UTF8Encode(skin + L" after the login");
  ExpectWhole(main, name);
  ExpectWholeWithEachPage(main, pages, name, [&](TcxTabSheet* page) {
    if (skin == L"Black" || skin == L"Silver") Capture(L"login", main, skin, page, english);
  });
}

INSTANTIATE_TEST_SUITE_P(StoredSkins, ConsolePagesAfterLoginTest,
                         app_test::EverySkinInBothLanguages(), app_test::SkinAndLanguageName);

}  // namespace
