// Every lower page of the main window as debug mode shows it, in both
// languages: each page brought to the front, the layout check over the
// window, and a PNG of the page control for a person to look at
// ("console_TForm1_tsFan_en_themed.png").
#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "OperatorInput.h"
#include "cxCheckBox_win.h"
#include "ExtCtrls.h"
#include "cxPC_win.h"
#include "cxRadioGroup_win.h"
#include "support/LayoutCheck.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"

namespace {

using app_test::TMainWindowFixture;

void LookAtEveryLowerPage(bool english) {
  TMainWindowFixture f({{{L"config", L"language"}, english ? L"1" : L"0"}});
  f.Show();
  f.Form->SetDebugMode(true);
  f.Form->UpdateControlStates();
  TcxPageControl* pages = f.Form->PageControl1Pages;
  ASSERT_TRUE(pages->Visible());
  // At the window's default size every tab shows whole, none behind the arrows,
  // the browse pages' too once their boxes show them.
  for (const wchar_t* browse : {L"tsMatrixView", L"tsSceneView"})
    static_cast<TcxTabSheet*>(f.Form->FindComponent(browse))->SetTabVisible(true);
  test_support::PumpFor(100);
  EXPECT_TRUE(pages->NavigatorButtons().Empty()) << "the tabs need the arrows";
  for (int i = 0; i < pages->VisibleTabs().Count(); ++i) {
    TcxTab* tab = pages->VisibleTabs().GetTab(i);
    const TRect full = tab->FullRect(), shown = tab->VisibleRect();
    EXPECT_TRUE(shown == full && shown.Right <= pages->Width()) << UTF8Encode(tab->Caption()) << " is cut";
    const SIZE text = test_support::CaptionExtent(pages, tab->Caption());
    EXPECT_LE(text.cx, full.Right - full.Left - 4) << UTF8Encode(tab->Caption()) << " does not fit its tab";
  }
  for (const wchar_t* browse : {L"tsMatrixView", L"tsSceneView"})
    static_cast<TcxTabSheet*>(f.Form->FindComponent(browse))->SetTabVisible(false);
  const auto lookAt = [&](TcxTabSheet* page) {
    pages->SetActivePage(page);
    RedrawWindow(f.Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    test_support::PumpFor(150);
    const std::string name = UTF8Encode(page->Name());
    for (const std::string& problem : test_support::CheckLayout(f.Form)) ADD_FAILURE() << name << ": " << problem;
    for (const std::string& problem : test_support::CheckLabelGaps(pages)) ADD_FAILURE() << name << ": " << problem;
    const std::wstring file = L"console_TForm1_" + std::wstring(page->Name().c_str()) + (english ? L"_en_" : L"_zh_") +
                              (vamire_test::InThemedPrefix() ? L"themed" : L"plain") + L".png";
    EXPECT_TRUE(vamire_test::CaptureWindow(pages->Handle()).SavePng(file)) << name;
  };
  // "手动设置" is a check box under the three mode radio buttons: its glyph
  // stands in their glyphs' column and its caption ends before "运转值".
  {
    auto* manual = dynamic_cast<TcxCheckBox*>(f.Form->FindComponent(L"chkFanManual"));
    auto* open = dynamic_cast<TcxRadioButton*>(f.Form->FindComponent(L"RadioButton1"));
    auto* run = dynamic_cast<TCustomLabeledEdit*>(f.Form->FindComponent(L"LabeledEdit1"));
    ASSERT_TRUE(manual && open && run);
    pages->SetActivePage(static_cast<TcxTabSheet*>(f.Form->FindComponent(L"tsFan")));
    RedrawWindow(f.Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    test_support::PumpFor(100);
    const TRect box = manual->CheckViewInfo()->GlyphRect, radio = open->GlyphRect();
    EXPECT_EQ(manual->ClientToScreen(TPoint{box.Left, 0}).X, open->ClientToScreen(TPoint{radio.Left, 0}).X)
        << "the box's glyph out of the radio buttons' column";
    const SIZE text = test_support::CaptionExtent(manual, manual->Caption());
    EXPECT_LE(manual->ClientToScreen(TPoint{box.Right, 0}).X + text.cx,
              run->EditLabel()->ClientToScreen(TPoint{0, 0}).X)
        << "the box's caption runs into the run value's label";
  }
  int looked = 0;
  for (int i = 0; i < pages->PageCount(); ++i) {
    TcxTabSheet* page = pages->Pages(i);
    if (!page->TabVisible()) continue;
    lookAt(page);
    ++looked;
  }
  EXPECT_GE(looked, 6) << "fan, test, upgrade, address, aging, logo, graphics card ...";
  // Each browsing page as its box on the test page shows it.
  const struct {
    const wchar_t* Box;
    const wchar_t* Page;
  } browsing[] = {{L"CheckBox4", L"tsMatrixView"}, {L"CheckBox5", L"tsSceneView"}};
  for (const auto& b : browsing) {
    auto* box = dynamic_cast<TcxCheckBox*>(f.Form->FindComponent(b.Box));
    auto* page = dynamic_cast<TcxTabSheet*>(f.Form->FindComponent(b.Page));
    ASSERT_TRUE(box && page);
    box->SetChecked(true);
    ASSERT_TRUE(page->TabVisible()) << UTF8Encode(b.Box) << " ticked did not show its page";
    lookAt(page);
    box->SetChecked(false);
    EXPECT_FALSE(page->TabVisible());
  }
}

// The grid's pop-up menu as a right click shows it, captured from inside the
// menu's own loop (it runs the thread's timers) and closed there
// ("console_TForm1_GridMenu_en_plain.png").
HWND GridMenuWindow = nullptr;
bool GridMenuCaptured = false;
std::wstring GridMenuFile;

void CALLBACK CaptureGridMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND menu = FindWindowW(L"#32768", nullptr);
  if (!menu || !IsWindowVisible(menu)) return;
  KillTimer(nullptr, timer);
  GridMenuWindow = menu;
  GridMenuCaptured = vamire_test::CaptureWindow(menu).SavePng(GridMenuFile);
  EndMenu();
}

void LookAtTheGridMenu(bool english) {
  TMainWindowFixture f({{{L"config", L"language"}, english ? L"1" : L"0"}});
  f.Show();
  SetForegroundWindow(f.Form->Handle());
  test_support::PumpFor(100);
  GridMenuWindow = nullptr;
  GridMenuCaptured = false;
  GridMenuFile = std::wstring(L"console_TForm1_GridMenu") + (english ? L"_en_" : L"_zh_") +
                 (vamire_test::InThemedPrefix() ? L"themed" : L"plain") + L".png";
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, &CaptureGridMenu);
  const TRect cell = f.Form->stringgrid1->CellRect(1, 1);
  const TPoint centre{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
  app_test::SendMouseAt(f.Form->stringgrid1->ClientToScreen(centre), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  for (int i = 0; i < 50 && !GridMenuWindow; ++i) test_support::PumpFor(100);
  KillTimer(nullptr, timer);
  ASSERT_NE(GridMenuWindow, nullptr) << "the right click showed no menu";
  EXPECT_TRUE(GridMenuCaptured);
}

TEST(MainWindowPagesLookTest, TheGridMenuIsCapturedInBothLanguages) {
  LookAtTheGridMenu(false);
  LookAtTheGridMenu(true);
}

TEST(MainWindowPagesLookTest, EveryLowerPageLaysOutCleanlyInChinese) { LookAtEveryLowerPage(false); }
TEST(MainWindowPagesLookTest, EveryLowerPageLaysOutCleanlyInEnglish) { LookAtEveryLowerPage(true); }

}  // namespace
