// The main window as the program makes it: streamed from Unit1.dfm, loaded
// from "cfg.ini" at its first show, and looked at in both languages.
#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "OperatorInput.h"
#include "Unit10.h"
#include "Unit9.h"
#include "uSubtitleSettings.h"
#include "cxColorComboBox_win.h"
#include "support/LayoutCheck.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"
#include "cxButtons_win.h"
#include "cxDropDownEdit_combo_win.h"
#include "cxLabel_win.h"
#include "cxTextEditLookup_win.h"
#include "dxSkinsForm_win.h"

namespace {

using app_test::TMainWindowFixture;

void SaveLook(TForm1* form, const wchar_t* language) {
  RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  test_support::PumpFor(200);
  EXPECT_TRUE(vamire_test::CaptureWindow(form->Handle()).SavePng(
      std::wstring(L"console_TForm1_") + language + (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") + L".png"));
}

TEST(MainWindowLookTest, ChineseLaysOutCleanly) {
  TMainWindowFixture f;
  f.Show();
  for (const std::string& problem : test_support::CheckLayout(f.Form)) ADD_FAILURE() << problem;
  SaveLook(f.Form, L"zh");
}

}  // namespace

namespace {

TEST(MainWindowLookTest, EnglishLaysOutCleanly) {
  TMainWindowFixture f({{{L"config", L"language"}, L"1"}});
  f.Show();
  // The lower pages as debug mode shows them, each page in turn.
  f.Form->SetDebugMode(true);
  f.Form->Memo1()->SetVisible(true);
  f.Form->UpdateControlStates();
  test_support::PumpFor(100);
  for (const std::string& problem : test_support::CheckLayout(f.Form)) ADD_FAILURE() << problem;
  SaveLook(f.Form, L"en");
}

}  // namespace

namespace {

// Made smaller than its layout needs (an 800 x 600 screen, or a drag of
// the frame) the window keeps the size at which no group covers another and
// every control stays whole, in both languages; larger, the grid follows.
TEST(MainWindowLookTest, TheWindowKeepsTheSizeItsLayoutNeeds) {
  for (const wchar_t* language : {L"0", L"1"}) {
    TMainWindowFixture f({{{L"config", L"language"}, language}});
    f.Show();
    const int width = f.Form->Width(), height = f.Form->Height();
    SetWindowPos(f.Form->Handle(), nullptr, 0, 0, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    test_support::PumpFor(100);
    EXPECT_EQ(f.Form->Width(), width);
    EXPECT_EQ(f.Form->Height(), height);
    for (const std::string& problem : test_support::CheckLayout(f.Form)) ADD_FAILURE() << problem;
    const int cell = f.Form->stringgrid1->ColWidths(1);
    SetWindowPos(f.Form->Handle(), nullptr, 0, 0, width + 150, height + 60, SWP_NOZORDER | SWP_NOACTIVATE);
    test_support::PumpFor(100);
    EXPECT_GT(f.Form->stringgrid1->ColWidths(1), cell) << "the grid follows the window";
    for (const std::string& problem : test_support::CheckLayout(f.Form)) ADD_FAILURE() << problem;
  }
}

// In English every text of the window is English but the toggle's, which
// names the language a press switches to, and the menu's language entry.
TEST(MainWindowLanguageTest, EnglishTextsEverywhereButTheToggle) {
  TMainWindowFixture f({{{L"config", L"language"}, L"1"}, {{L"config", L"caption"}, L"墙控"}});
  f.Show();
  EXPECT_EQ(f.Form->Caption(), L" Quellor");
  EXPECT_EQ(f.Form->BitbtnENCH->Caption(), L"中文");
  EXPECT_EQ(f.Form->Label2->Caption(), L"Matrix Input");
  EXPECT_EQ(f.Form->mnuDebug->Caption(), L"Debug");
  EXPECT_EQ(static_cast<TMenuItem*>(f.Form->FindComponent(L"mnuLanguage"))->Caption(), L"English | 中文");
  EXPECT_EQ(static_cast<TMenuItem*>(f.Form->FindComponent(L"mnuSystemConfig"))->Caption(), L"System Config");
  EXPECT_EQ(static_cast<TMenuItem*>(f.Form->FindComponent(L"mnuSetting"))->Caption(), L"Setting");
  EXPECT_EQ(static_cast<TMenuItem*>(f.Form->FindComponent(L"N22"))->Caption(), L"inverse");
  EXPECT_EQ(f.Form->ComboBox3->Text(), L"scene1");
  // No control of the window keeps a Chinese text but those two.
  for (int i = 0; i < f.Form->ComponentCount(); ++i) {
    TComponent* c = f.Form->Components(i);
    String text;
    if (auto* item = dynamic_cast<TMenuItem*>(c)) text = item->Caption();
    else if (auto* edit = dynamic_cast<TCustomLabeledEdit*>(c)) text = edit->EditLabel()->Caption();
    else if (dynamic_cast<TcxComboBox*>(c)) continue;
    else if (auto* control = dynamic_cast<TControl*>(c)) text = control->Caption();
    if (c == static_cast<TComponent*>(f.Form->BitbtnENCH) || c->Name() == L"mnuLanguage") continue;
    for (wchar_t ch : text) {
      if (ch >= 0x4E00 && ch <= 0x9FFF) {
        ADD_FAILURE() << UTF8Encode(c->Name() + L": " + text);
        break;
      }
    }
  }
}

}  // namespace

namespace {

// Without the skin file the list stays empty and the rest of the creation
// runs: the stored language, the debug entry hidden, the timed power values;
// closing stores the index -1.
TEST(MainWindowLifeTest, WithoutSkinFileTheListIsEmptyAndTheRestRuns) {
  TMainWindowFixture f({{{L"config", L"language"}, L"1"},
                        {{L"timesetting", L"ohour"}, L"7"},
                        {{L"timesetting", L"cmin"}, L"45"},
                        {{L"timesetting", L"flag"}, L"1"},
                        {{L"timesetting", L"mode"}, L"abc"}},
                       false);
  EXPECT_EQ(f.Form->cbbSkin->Properties()->Items()->Count(), 0);
  EXPECT_EQ(f.Form->Language(), 1);
  EXPECT_EQ(f.Form->BitbtnENCH->Caption(), L"中文");
  EXPECT_FALSE(f.Form->mnuDebug->Visible());
  EXPECT_EQ(f.Form->Schedules.Power.PowerOnHour, 7);
  EXPECT_EQ(f.Form->Schedules.Power.PowerOffMinute, 45);
  EXPECT_TRUE(f.Form->Schedules.Power.TimedPowerOn);
  EXPECT_EQ(f.Form->Schedules.Power.TimedPowerMode, 0) << "a text that is no number reads as the default";
  EXPECT_TRUE(static_cast<TTimer*>(f.Form->FindComponent(L"tmrTimingSet"))->Enabled());
  f.Form->Close();
  EXPECT_EQ(f.Ini(L"SkinName", L"Skin"), L"-1");
}

// With the project's skin file the list holds its seven skins and the
// stored index chooses; by default "MoneyTwins", which no built-in skin
// bears, so the controls keep their non-skin look (D-52).
TEST(MainWindowLifeTest, TheSkinListFollowsTheFileAndTheStoredIndex) {
  {
    TMainWindowFixture f;
    EXPECT_EQ(f.Form->cbbSkin->Properties()->Items()->Count(), 7);
    EXPECT_EQ(f.Form->cbbSkin->Text(), L"MoneyTwins");
    EXPECT_EQ(f.Form->dxskncntrlrSkin->SkinName(), L"MoneyTwins");
    f.Form->Close();
    EXPECT_EQ(f.Ini(L"SkinName", L"Skin"), L"4");
  }
  TMainWindowFixture f({{{L"SkinName", L"Skin"}, L"0"}});
  EXPECT_EQ(f.Form->cbbSkin->Text(), L"Black");
  EXPECT_EQ(f.Form->dxskncntrlrSkin->SkinName(), L"Black");
}

}  // namespace

namespace {

// Pixels of an editor's text area darker than mid grey: what it draws of its text.
int DarkTextPixels(TWinControl* editor) {
  RedrawWindow(editor->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  test_support::PumpFor(50);
  const vamire_test::Capture cap = vamire_test::CaptureWindow(editor->Handle());
  int dark = 0;
  for (int y = 3; y < cap.Height - 3; ++y)
    for (int x = 3; x < cap.Width - 22; ++x) {
      const uint32_t p = cap.At(x, y);
      dark += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 110;
    }
  return dark;
}

std::wstring LookFile(const wchar_t* what, bool english) {
  return std::wstring(what) + (english ? L"_en_" : L"_zh_") + (vamire_test::InThemedPrefix() ? L"themed" : L"plain") +
         L".png";
}

// Clicks "返回" of the mini panel from inside its modal loop, with the real pointer.
void CALLBACK ReturnFromMiniPanel(HWND, UINT, UINT_PTR, DWORD) {
  TForm10* mini = ConsoleForm<TForm10>();
  if (!mini || !mini->Visible()) return;
  app_test::SendMouseAt(mini->Button2->ClientToScreen(TPoint{mini->Button2->Width() / 2, mini->Button2->Height() / 2}),
                        MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
}

class MainWindowPresetNameTest : public testing::TestWithParam<int> {};

// "更改名称" -> a new name typed -> "修改", all with the real pointer and keys:
// the preset list shows the new name at once, not only once clicked, and
// still after "迷你面板" -> "返回".
TEST_P(MainWindowPresetNameTest, ARenamedPresetStaysShownInTheListAndAfterTheMiniPanel) {
  const bool english = GetParam() == 1;
  TMainWindowFixture f({{{L"config", L"language"}, english ? L"1" : L"0"}, {{L"setting", L"auto open port"}, L"0"}});
  TForm9* rename = TCustomForm::Create<TForm9>(nullptr);
  TForm10* mini = TCustomForm::Create<TForm10>(nullptr);
  rename->SettingsFile = f.Folder + L"cfg.ini";
  f.Show();
  TcxComboBox* list = f.Form->ComboBox3;
  ASSERT_EQ(list->ItemIndex(), 0);
  const int shownBefore = DarkTextPixels(list);
  EXPECT_GT(shownBefore, 20);
  app_test::ClickAt(static_cast<TControl*>(f.Form->FindComponent(L"Button2")), MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(rename->Visible());
  test_support::Type({VK_END});
  for (size_t i = 0; i < list->Text().size(); ++i) test_support::Type({VK_BACK});
  test_support::Type({'H', 'A', 'L', 'L', VK_SPACE, '2'});
  ASSERT_EQ(rename->Edit1->Text(), L"hall 2");
  app_test::ClickAt(rename->Button1, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  EXPECT_FALSE(rename->Visible());
  EXPECT_EQ(f.Ini(L"scene", L"scene1"), L"hall 2");
  EXPECT_EQ(list->Text(), L"hall 2");
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_GT(DarkTextPixels(list), 20) << "the renamed preset is drawn";
  EXPECT_TRUE(vamire_test::CaptureWindow(f.Form->Handle()).SavePng(LookFile(L"preset_renamed", english)));
  const UINT_PTR timer = SetTimer(nullptr, 0, 300, &ReturnFromMiniPanel);
  app_test::ClickAt(static_cast<TControl*>(f.Form->FindComponent(L"Button4")), MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  KillTimer(nullptr, timer);
  test_support::PumpFor(200);
  EXPECT_FALSE(mini->Visible());
  ASSERT_TRUE(f.Form->Visible());
  EXPECT_EQ(list->Text(), L"hall 2");
  EXPECT_GT(DarkTextPixels(list), 20) << "the renamed preset is drawn after the mini panel";
  EXPECT_TRUE(vamire_test::CaptureWindow(f.Form->Handle()).SavePng(LookFile(L"preset_after_mini", english)));
  mini->Free();
  rename->Free();
}

INSTANTIATE_TEST_SUITE_P(Languages, MainWindowPresetNameTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) { return info.param ? "English" : "Chinese"; });

// The subtitle window with its stored background colour, the focus
// elsewhere: the colour box shows that colour and its name, in both
// languages, never the toolkit's text for no colour.
TEST_P(MainWindowPresetNameTest, TheSubtitleBackgroundBoxShowsTheStoredColour) {
  const bool english = GetParam() == 1;
  TMainWindowFixture f({{{L"config", L"language"}, english ? L"1" : L"0"},
                        {{L"setting", L"auto open port"}, L"0"},
                        {{L"subtitle", L"bgcolorname"}, L"clWhite"}});
  auto* subtitle = TCustomForm::Create<TfrmSubtitleSettings>(nullptr);
  f.Show();
  app_test::ClickAt(static_cast<TControl*>(f.Form->FindComponent(L"btnSubtitileSetting")), MOUSEEVENTF_LEFTDOWN,
                    MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(subtitle->Visible());
  TcxColorComboBox* box = subtitle->cbbBGColor;
  EXPECT_FALSE(box->Focused());
  auto* info = dynamic_cast<TcxCustomColorComboBoxViewInfo*>(box->EditViewInfo());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->DisplayText, L"clWhite");
  EXPECT_EQ(info->ColorBoxColor, clWhite);
  EXPECT_GT(DarkTextPixels(box), 20) << "the colour's name is drawn";
  EXPECT_TRUE(vamire_test::CaptureWindow(subtitle->Handle()).SavePng(LookFile(L"subtitle_colour", english)));
  subtitle->Free();
}

// An opened list shows its current row highlighted and in view, and Down
// goes on from there: the preset list and the subtitle window's colour list
// with its stored colour, each opened by a click on its arrow and by F4.
TEST(MainWindowListTest, AnOpenedListShowsItsCurrentRowHighlightedAndInView) {
  TMainWindowFixture f({{{L"setting", L"auto open port"}, L"0"}, {{L"subtitle", L"bgcolorname"}, L"clWhite"}});
  auto* subtitle = TCustomForm::Create<TfrmSubtitleSettings>(nullptr);
  f.Show();
  f.Form->ComboBox3->SetItemIndex(12);
  app_test::ClickAt(static_cast<TControl*>(f.Form->FindComponent(L"btnSubtitileSetting")), MOUSEEVENTF_LEFTDOWN,
                    MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(subtitle->Visible());
  const struct {
    TcxCustomComboBox* Box;
    TCustomForm* Window;
    int Current;
    const wchar_t* Name;
  } lists[] = {{f.Form->ComboBox3, f.Form, 12, L"preset"}, {subtitle->cbbBGColor, subtitle, 15, L"colour"}};
  for (const auto& l : lists) {
    ASSERT_EQ(l.Box->ItemIndex(), l.Current);
    for (const bool byKey : {false, true}) {
      SCOPED_TRACE(link_test::Utf8(String(l.Name) + (byKey ? L" list opened by F4" : L" list opened by a click")));
      SetForegroundWindow(l.Window->Handle());
      test_support::PumpFor(50);
      if (byKey) {
        l.Box->SetFocus();
        test_support::PumpFor(50);
        test_support::Type({VK_F4});
      } else {
        app_test::SendMouseAt(l.Box->ClientToScreen(TPoint{l.Box->Width() - 8, l.Box->Height() / 2}),
                              MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
      }
      TcxCustomEditListBox* list = l.Box->GetLookupData()->GetListControl();
      for (int wait = 0; wait < 100 && !(l.Box->DroppedDown() && list && list->IsVisibleWindow()); ++wait) {
        test_support::PumpFor(20);
        list = l.Box->GetLookupData()->GetListControl();
      }
      ASSERT_TRUE(l.Box->DroppedDown() && list && list->IsVisibleWindow()) << "the list did not open";
      test_support::PumpFor(100);
      const HWND h = list->Handle();
      const int top = int(SendMessageW(h, LB_GETTOPINDEX, 0, 0));
      RECT client{};
      GetClientRect(h, &client);
      const int rows = client.bottom / std::max(1, int(SendMessageW(h, LB_GETITEMHEIGHT, 0, 0)));
      EXPECT_EQ(SendMessageW(h, LB_GETCURSEL, 0, 0), l.Current) << "the current row is highlighted";
      EXPECT_LE(top, l.Current) << "and in view";
      EXPECT_LT(l.Current, top + rows) << "and in view";
      UpdateWindow(h);
      EXPECT_TRUE(vamire_test::CaptureWindow(l.Box->PopupWindow()->Handle())
                      .SavePng(LookFile((String(l.Name) + (byKey ? L"_list_by_key" : L"_list_by_click")).c_str(), false)));
      test_support::Type({VK_DOWN});
      EXPECT_EQ(SendMessageW(h, LB_GETCURSEL, 0, 0), l.Current + 1) << "Down goes on from the current row";
      test_support::Type({VK_ESCAPE});
      for (int wait = 0; wait < 100 && l.Box->DroppedDown(); ++wait) test_support::PumpFor(20);
      EXPECT_FALSE(l.Box->DroppedDown());
      EXPECT_EQ(l.Box->ItemIndex(), l.Current) << "Escape keeps the row";
    }
  }
  subtitle->Free();
}

}  // namespace
