// The main window's lower pages and its grid's pop-up menu as the operator
// uses them: the real window streamed from its form file, its wall link on
// COM5 opened by its own show, the selection made and every button, radio
// button and menu item pressed with the real pointer.
#include <windows.h>

#include <gtest/gtest.h>

#include "ConsoleWindows.h"
#include "EventMainWindow.h"
#include "MainWindowFixture.h"
#include "OperatorInput.h"
#include "Menus.h"
#include "Unit11.h"
#include "Unit14.h"
#include "Unit7.h"
#include "cxCheckBox_win.h"
#include "cxPC_win.h"
#include "dxSkinsForm_win.h"
#include "cxRadioGroup_win.h"
#include "link/PeerTest.h"
#include "support/WindowCapture.h"

namespace {

using app_test::TIniRows;
using app_test::TMainWindowFixture;

template <class Pred>
bool PumpUntil(Pred done, DWORD limitMs = 5000) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > limitMs) return false;
    test_support::Pump();
    Sleep(10);
  }
  return true;
}

void Click(TControl* control) { app_test::ClickAt(control, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP); }

// Selects panels from column c1, row r1 to c2, r2 by dragging over the grid.
void SelectPanels(TForm1* form, int c1, int r1, int c2, int r2) {
  auto centre = [&](int c, int r) {
    const TRect cell = form->stringgrid1->CellRect(c, r);
    return form->stringgrid1->ClientToScreen(TPoint{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
  };
  app_test::SendMouseAt(centre(c1, r1), MOUSEEVENTF_LEFTDOWN, 0);
  test_support::PumpFor(60);
  app_test::SendMouseAt(centre(c2, r2), 0, MOUSEEVENTF_LEFTUP);
  PumpUntil([&] { return form->SelectionFields().SelRight == c2; });
}

TIniRows WallOnCom5() {
  return {{{L"setting", L"com port"}, L"5"},
          {{L"setting", L"auto open port"}, L"1"},
          {{L"setting", L"serialCtrl"}, L"1"}};
}

template <class T>
T* Named(TComponent* form, const wchar_t* name) {
  T* found = dynamic_cast<T*>(form->FindComponent(name));
  EXPECT_NE(found, nullptr) << UTF8Encode(name);
  return found;
}

class MainWindowPagesTest : public link_test::TPeerTest {
 protected:
  // The window shown in debug mode, its link open, the panels 1,1 - 2,2
  // selected and `page` of the lower page control in front.
  void Open(TMainWindowFixture& f, const wchar_t* page) {
    f.Show();
    ASSERT_TRUE(f.Form->LinkOpen());
    f.Form->SetDebugMode(true);
    f.Form->UpdateControlStates();
    if (page) f.Form->PageControl1Pages->SetActivePage(Named<TcxTabSheet>(f.Form, page));
    test_support::PumpFor(150);
    SelectPanels(f.Form, 1, 1, 2, 2);
    ResetChannels();
  }
};

// "手动设置" is a box beside the three modes, off at start: ticked, the
// Apply sends the chosen mode, then the run and off values 100 ms apart;
// cleared again, the mode alone. Its caption is the form's in both languages.
TEST_F(MainWindowPagesTest, TheManualFanSettingIsTurnedOnAndOffByItsBox) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Chinese");
    TIniRows rows = WallOnCom5();
    rows[{L"config", L"language"}] = english ? L"1" : L"0";
    TMainWindowFixture f(rows);
    Open(f, L"tsFan");
    auto* autoMode = Named<TcxRadioButton>(f.Form, L"RadioButton3");
    auto* alwaysOn = Named<TcxRadioButton>(f.Form, L"RadioButton1");
    auto* manual = Named<TcxCheckBox>(f.Form, L"chkFanManual");
    auto* apply = Named<TControl>(f.Form, L"BitBtn11");
    ASSERT_TRUE(autoMode && alwaysOn && manual && apply);
    EXPECT_EQ(manual->Caption(), english ? L"Manual" : L"手动设置");
    EXPECT_TRUE(autoMode->Checked());
    EXPECT_FALSE(manual->Checked());

    Click(apply);
    EXPECT_EQ(Received("com5", 6).at("com5"), "C6 11 22 56 00 BB") << "without the manual values one frame";

    ResetChannels();
    Click(manual);
    EXPECT_TRUE(manual->Checked());
    EXPECT_TRUE(autoMode->Checked()) << "the manual setting leaves the mode chosen";
    Click(apply);
    EXPECT_EQ(Received("com5", 18), (std::map<std::string, std::string>{
                                        {"com5", "C6 11 22 56 00 BB C6 11 22 AA 13 BB C6 11 22 AB 1A BB"},
                                        {"com6", ""},
                                        {"com7", ""},
                                        {"tcp", ""}}));
    const std::vector<int64_t> times = WriteTimes("com5");
    ASSERT_EQ(times.size(), 18u);
    EXPECT_GE(times[12] - times[6], 100000) << "the off value at least 100 ms after the run value";

    ResetChannels();
    Click(alwaysOn);
    EXPECT_TRUE(alwaysOn->Checked());
    EXPECT_FALSE(autoMode->Checked());
    EXPECT_TRUE(manual->Checked()) << "choosing another mode keeps the manual setting";
    Click(apply);
    EXPECT_EQ(Received("com5", 18).at("com5"), "C6 11 22 56 01 BB C6 11 22 AA 13 BB C6 11 22 AB 1A BB");

    ResetChannels();
    Click(manual);
    EXPECT_FALSE(manual->Checked()) << "a second click clears the box";
    EXPECT_TRUE(alwaysOn->Checked()) << "clearing the manual setting leaves the mode chosen";
    Click(apply);
    EXPECT_EQ(Received("com5", 6).at("com5"), "C6 11 22 56 01 BB") << "the manual values no more";
    EXPECT_TRUE(f.Messages().empty());
  }
}

// The run and off values are read only while "手动设置" is ticked: a field
// emptied or holding a letter refuses the whole Apply then, in the UI's
// language and before the mode's frame; with the box cleared the mode goes.
TEST_F(MainWindowPagesTest, TheFanValuesAreCheckedOnlyUnderTheManualSetting) {
  const struct {
    bool English;
    const wchar_t* Field;
    std::vector<WORD> Keys;  // typed after the field's "19" or "26" is erased
    const wchar_t* Message;
  } cases[] = {
      {false, L"LabeledEdit1", {}, L"“”不是有效的整数值。"},
      {false, L"LabeledEdit2", {'X'}, L"“x”不是有效的整数值。"},
      {true, L"LabeledEdit1", {'X'}, L"'x' is not a valid integer value."},
      {true, L"LabeledEdit2", {}, L"'' is not a valid integer value."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UTF8Encode(String(c.Field) + L" " + c.Message));
    TIniRows rows = WallOnCom5();
    rows[{L"config", L"language"}] = c.English ? L"1" : L"0";
    TMainWindowFixture f(rows);
    Open(f, L"tsFan");
    auto* manual = Named<TcxCheckBox>(f.Form, L"chkFanManual");
    auto* field = Named<TControl>(f.Form, c.Field);
    auto* apply = Named<TControl>(f.Form, L"BitBtn11");
    ASSERT_TRUE(manual && field && apply);
    Click(field);
    app_test::PressKey(VK_END);
    app_test::PressKey(VK_BACK);
    app_test::PressKey(VK_BACK);
    for (WORD key : c.Keys) app_test::PressKey(key);
    ASSERT_EQ(field->Text(), c.Keys.empty() ? L"" : L"x");

    Click(apply);
    EXPECT_EQ(Received("com5", 6).at("com5"), "C6 11 22 56 00 BB") << "the box cleared: the field is not read";
    EXPECT_TRUE(f.Messages().empty());

    ResetChannels();
    Click(manual);
    ASSERT_TRUE(manual->Checked());
    Click(apply);
    EXPECT_EQ(Received("com5", 1).at("com5"), "") << "refused before the mode's frame";
    EXPECT_EQ(f.Messages(), std::vector<String>{c.Message});
  }
}

// Clicks item `index` of the pop-up menu once it is on screen: the menu's own
// loop runs the thread's timers, so the click comes from inside it.
UINT_PTR MenuTimer = 0;
int MenuItemIndex = 0;
bool MenuSeen = false;
bool MenuItemEnabled = false;

void CALLBACK ClickMenuItem(HWND, UINT, UINT_PTR, DWORD) {
  HWND menuWindow = FindWindowW(L"#32768", nullptr);
  if (!menuWindow || !IsWindowVisible(menuWindow)) return;
  KillTimer(nullptr, MenuTimer);
  MenuSeen = true;
  auto menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, 0x01E1 /* MN_GETHMENU */, 0, 0));
  MenuItemEnabled = !(GetMenuState(menu, UINT(MenuItemIndex), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED));
  RECT item{};
  GetMenuItemRect(menuWindow, menu, UINT(MenuItemIndex), &item);
  app_test::SendMouseAt(TPoint{(item.left + item.right) / 2, (item.top + item.bottom) / 2}, MOUSEEVENTF_LEFTDOWN,
                        MOUSEEVENTF_LEFTUP);
}

// Opens the grid's pop-up menu with the right button over a selected panel
// and clicks the item at `index`.
void ChooseFromGridMenu(TForm1* form, int index) {
  MenuItemIndex = index;
  MenuSeen = MenuItemEnabled = false;
  MenuTimer = SetTimer(nullptr, 0, 100, &ClickMenuItem);
  const TRect cell = form->stringgrid1->CellRect(1, 1);
  const TPoint centre{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
  app_test::SendMouseAt(form->stringgrid1->ClientToScreen(centre), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  PumpUntil([] { return MenuSeen; });
  KillTimer(nullptr, MenuTimer);
  test_support::PumpFor(200);
}

// "边缘融合" is for every role: the operator opens the blending window from
// the grid's menu, modeless, and the window's "应用" sends to the selection.
TEST_F(MainWindowPagesTest, TheGridMenuOpensEdgeBlendingForEveryRole) {
  auto blending = app_test::MakeWindow<TForm11>();
  TMainWindowFixture f(WallOnCom5());
  Open(f, nullptr);
  auto* item = Named<TMenuItem>(f.Form, L"N12");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->Parent()->IndexOf(item), 3);
  for (bool admin : {false, true}) {
    f.Form->Role.AdminLoggedIn = admin;
    f.Form->UpdateControlStates();
    EXPECT_TRUE(item->Enabled()) << "admin " << admin;
  }
  f.Form->Role.AdminLoggedIn = false;
  f.Form->UpdateControlStates();
  ASSERT_FALSE(blending->Visible());

  ChooseFromGridMenu(f.Form, 3);
  ASSERT_TRUE(MenuSeen) << "the pop-up menu showed";
  EXPECT_TRUE(MenuItemEnabled);
  ASSERT_TRUE(PumpUntil([&] { return blending->Visible(); })) << "the item opens the window";
  EXPECT_TRUE(IsWindowEnabled(f.Form->Handle())) << "modeless: the main window still takes input";
  RECT r{};
  GetWindowRect(blending->Handle(), &r);
  const int screenCentre = GetSystemMetrics(SM_CXSCREEN) / 2;
  EXPECT_LE(std::abs((r.left + r.right) / 2 - screenCentre), 2) << "centred on the screen";

  // The window's own controls reach the panels the main window selected.
  blending->CheckBox1->SetChecked(true);
  blending->TrackBar1->SetPosition(37);
  blending->TrackBar2->SetPosition(5);
  test_support::PumpFor(50);
  Click(blending->BitBtn10);
  EXPECT_EQ(Received("com5", 12).at("com5"), "C6 11 22 54 25 BB C6 11 22 55 05 BB");

  // Chosen again while open, it brings the same window back.
  blending->Hide();
  ChooseFromGridMenu(f.Form, 3);
  EXPECT_TRUE(PumpUntil([&] { return blending->Visible(); }));
}

// The channel selection has one way in, the grid menu's "信号选择", which
// the form holds hidden: no operator sees it, and its click still opens the window.
TEST_F(MainWindowPagesTest, TheGridMenuHoldsTheHiddenChannelSelection) {
  auto channels = app_test::MakeWindow<TForm14>();
  TMainWindowFixture f(WallOnCom5());
  Open(f, nullptr);
  auto* item = Named<TMenuItem>(f.Form, L"nChannelSelect");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->Parent(), Named<TPopupMenu>(f.Form, L"PopupMenu1")->Items());
  EXPECT_EQ(item->Caption(), L"信号选择");
  EXPECT_FALSE(item->Visible());
  ASSERT_FALSE(channels->Visible());
  item->Click();
  EXPECT_TRUE(PumpUntil([&] { return channels->Visible(); })) << "the item opens the window";
  EXPECT_EQ(Received("com5", 0).at("com5"), "") << "opening it sends nothing";
}

// The operator's path through the browsing tabs, with a skin stored and in
// both languages: the maintenance login typed, the two browse boxes of the
// test page ticked (with Black's English tabs the tabs take a second row and
// the bottom panel grows for it), then the logout. The lower pages go, and
// the window is laid out as it started: the bottom panel at the form's
// height, the wall grid's group box and "LCD WALL" where they were
// ("logout_Black_TForm1_en.png").
TEST(MainWindowPagesLogoutTest, TheStartingLayoutComesBackAtTheLogout) {
  for (const bool english : {true, false}) {
    SCOPED_TRACE(english ? "English" : "Chinese");
    app_test::TConsoleWindows console(english, {{{L"SkinName", L"Skin"}, L"0"}});
    ASSERT_TRUE(console.Made());
    auto* main = dynamic_cast<TForm1*>(console.Windows[1]);
    TForm7* login = app_test::MadeForm<TForm7>(console.Windows);
    ASSERT_TRUE(main && login);
    ASSERT_EQ(main->dxskncntrlrSkin->SkinName(), L"Black");
    TcxPageControl* pages = main->PageControl1Pages;
    auto* bottom = Named<TControl>(main, L"Panel3");
    ASSERT_TRUE(bottom);
    ASSERT_FALSE(pages->Visible()) << "the operator starts without the lower pages";
    SetForegroundWindow(main->Handle());
    test_support::PumpFor(100);
    const auto layout = [&] {
      return std::vector<int>{bottom->Top(), bottom->Height(), main->Panel1->Top(), main->Panel1->Height(),
                              main->Label3->Top(), main->Label3->Height(), main->stringgrid1->Height()};
    };
    const std::vector<int> start = layout();
    EXPECT_EQ(bottom->Height(), 161);

    login->Show();
    SetForegroundWindow(login->Handle());
    test_support::PumpFor(100);
    Click(login->MaskEdit1);
    for (WORD key : {'4', '0', '7', '1', '6'}) app_test::PressKey(key);
    Click(login->Button1);
    ASSERT_TRUE(pages->Visible()) << "the maintenance login shows the lower pages";
    SetForegroundWindow(main->Handle());
    pages->SetActivePage(Named<TcxTabSheet>(main, L"tsTest"));
    test_support::PumpFor(100);
    for (const wchar_t* box : {L"CheckBox4", L"CheckBox5"}) {
      auto* control = Named<TcxCheckBox>(main, box);
      ASSERT_TRUE(control);
      Click(control);
      EXPECT_TRUE(control->Checked()) << UTF8Encode(box);
    }
    if (english) {
      EXPECT_GT(bottom->Height(), 161) << "the browsing tabs take a second row";
    }

    login->Show();
    SetForegroundWindow(login->Handle());
    test_support::PumpFor(100);
    Click(login->Button4);
    EXPECT_FALSE(pages->Visible()) << "the logout hides the lower pages";
    EXPECT_EQ(layout(), start) << "bottom panel, wall grid box, LCD WALL box, grid: top and height";
    login->Hide();
    SetForegroundWindow(main->Handle());
    RedrawWindow(main->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    test_support::PumpFor(100);
    EXPECT_TRUE(vamire_test::CaptureWindow(main->Handle())
                    .SavePng(std::wstring(L"logout_Black_TForm1_") + (english ? L"en" : L"zh") + L".png"));
  }
}

}  // namespace
