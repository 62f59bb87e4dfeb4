// The status bar under Wine: the console's three panels laid out, text
// changes that recalculate and repaint once (later, D-79), the grip and its
// hit test, border extents per painter, panel widths, clicks, hints, the
// keyboard poll on fired ticks with an injected key reader (D-46, D-61), the
// lamps from the layer's resources (D-35) and the console's form text.
#include "ActnList.h"
#include "FormText.h"
#include "statusbar_test_support.h"

using namespace statusbar_test;

namespace {

// Drives a real status bar on a host form and checks what it lays out, paints and answers. This
// constant's initializer registers the unit environment before main runs the tests, so the units
// are up before a fixture makes its form. Each test gets a fresh form, usually puts the console's
// bar on it, changes panels through their setters and reads the outcome from the view info, the
// layout and paint counters or the panels themselves. Input comes as window messages, timer
// handlers called by hand or form text read from a stream. The key reader and class registration
// outlive a fixture, so the tests that change them undo that at their end.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TStatusBarUnits);

// The form is made with the fixture and deleted with it. Bars made by ConsoleBar have the form as
// owner and parent, so tests need not delete them.
struct TBarFixture : testing::Test {
  THostForm* Form = MakeForm();
  ~TBarFixture() override { delete Form; }
  TCountingStatusBar* ConsoleBar(TdxStatusBarPaintStyle Style = stpsStandard) {
    TCountingStatusBar* bar = MakeConsoleBar(Form);
    bar->SetPaintStyle(Style);
    // The paint style is set first, so the window is created with its painter already chosen and
    // the view info can be read straight away.
    bar->HandleNeeded();
    return bar;
  }
  static TRect Bounds(TdxCustomStatusBar* Bar, int I) { return Bar->ViewInfo()->Panels()[std::size_t(I)].Bounds; }
  static int Wide(const TRect& R) { return R.Right - R.Left; }
};

TEST_F(TBarFixture, TheConsolesFixedPanelsTakeTheirWidthsAndTheLastTheRest) {
  TCountingStatusBar* bar = ConsoleBar();
  ASSERT_FALSE(bar->IsSizeGripAllocated());  // the form is not sizeable
  ASSERT_EQ(bar->ViewInfo()->Panels().size(), 3u);
  const int client = bar->ClientWidth();
  // Each fixed panel is its width plus 2 for the bevel, followed by a 2 pixel separator: 0 + 202 =
  // 202, the next starts at 204 and ends at 406, and the last starts at 408.
  EXPECT_EQ(Bounds(bar, 0), (TRect{0, 2, 202, 20}));
  EXPECT_EQ(bar->ViewInfo()->Panels()[0].SeparatorBounds, (TRect{202, 2, 204, 20}));
  EXPECT_EQ(Bounds(bar, 1), (TRect{204, 2, 406, 20}));
  EXPECT_EQ(Bounds(bar, 2), (TRect{408, 2, client, 20}));
  // Nothing follows the last panel, so its separator stays an empty rectangle.
  EXPECT_TRUE(bar->ViewInfo()->Panels()[2].SeparatorBounds == TRect{});
}

TEST_F(TBarFixture, ANewTextRecalculatesAndPaintsOnceLaterTheSameTextNothing) {
  TCountingStatusBar* bar = ConsoleBar();
  Form->Show();
  Pump();
  // Flushes any paint still pending from showing the form; otherwise it would be counted with the
  // text change below.
  UpdateWindow(bar->Handle());
  const int paints = bar->Paints, layouts = bar->CalculateCount();
  bar->Panels()->Items(0)->SetText(L"COM5 已打开");
  EXPECT_EQ(bar->CalculateCount(), layouts + 1);
  EXPECT_EQ(bar->Paints, paints) << "no synchronous paint";
  // A non-empty update region means a repaint is queued but not done. FALSE keeps the query from
  // erasing the background.
  EXPECT_TRUE(GetUpdateRect(bar->Handle(), nullptr, FALSE));
  // Sends WM_PAINT at once when the region is not empty, so the queued repaint can be counted
  // without pumping messages.
  UpdateWindow(bar->Handle());
  EXPECT_EQ(bar->Paints, paints + 1);
  bar->Panels()->Items(0)->SetText(L"COM5 已打开");
  EXPECT_EQ(bar->CalculateCount(), layouts + 1);
  EXPECT_FALSE(GetUpdateRect(bar->Handle(), nullptr, FALSE));
  bar->Panels()->Items(0)->SetText(L"com5 已打开");  // another case is another text
  EXPECT_EQ(bar->CalculateCount(), layouts + 2);
  Form->Hide();
}

TEST_F(TBarFixture, TheGripOnASizeableFormOnlyWhileNotMaximised) {
  // The fixture's form has a fixed border, so this test makes its own form and deletes it, with
  // the bar, at the end.
  THostForm* sizeable = MakeForm(600, 200, bsSizeable);
  TCountingStatusBar* bar = MakeConsoleBar(sizeable);
  bar->SetPaintStyle(stpsStandard);
  sizeable->Show();
  Pump();
  EXPECT_TRUE(bar->IsSizeGripAllocated());
  // The last panel makes room for the grip: 428 + 2 + 16.
  const TRect r = bar->ClientRect();
  // Three pixels in from the right and bottom edges falls inside the 16 pixel grip.
  POINT corner{r.Right - 3, r.Bottom - 3};
  // WM_NCHITTEST carries screen coordinates, so the client point has to be converted first.
  ClientToScreen(bar->Handle(), &corner);
  // HTBOTTOMRIGHT makes Windows treat a drag from this point as resizing by the bottom right
  // corner.
  EXPECT_EQ(SendMessageW(bar->Handle(), WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)), HTBOTTOMRIGHT);
  POINT middle{r.Right / 2, r.Bottom - 3};
  ClientToScreen(bar->Handle(), &middle);
  EXPECT_NE(SendMessageW(bar->Handle(), WM_NCHITTEST, 0, MAKELPARAM(middle.x, middle.y)), HTBOTTOMRIGHT);
  bar->SetSizeGrip(false);
  EXPECT_FALSE(bar->IsSizeGripAllocated());
  // The grip is switched on again so that only the maximised state can explain its absence below.
  bar->SetSizeGrip(true);
  sizeable->SetWindowState(wsMaximized);
  Pump();
  EXPECT_FALSE(bar->IsSizeGripAllocated());
  // The corner is worked out anew because maximising changes the bar's client size.
  POINT maxCorner{bar->ClientWidth() - 3, bar->ClientHeight() - 3};
  ClientToScreen(bar->Handle(), &maxCorner);
  EXPECT_NE(SendMessageW(bar->Handle(), WM_NCHITTEST, 0, MAKELPARAM(maxCorner.x, maxCorner.y)), HTBOTTOMRIGHT);
  delete sizeable;
}

TEST_F(TBarFixture, BorderWidthMovesThePanelsOnlyWhereThePainterTakesIt) {
  struct Case {
    TdxStatusBarPaintStyle style;
    TPoint firstPanel;
  };
  // In the standard style the first panel starts at (0, 2) without a border, so a border of 3
  // moves it to (3, 5). Office 11 keeps its panel at (1, 1) despite the same border.
  for (const Case& c : {Case{stpsStandard, {3, 5}}, Case{stpsFlat, {3, 5}}, Case{stpsOffice11, {1, 1}}}) {
    TCountingStatusBar* bar = ConsoleBar(c.style);
    bar->SetBorderWidth(3);
    EXPECT_EQ(Bounds(bar, 0).TopLeft(), c.firstPanel) << int(c.style);
    // A negative border is stored as 0, not as given.
    bar->SetBorderWidth(-4);
    EXPECT_EQ(bar->BorderWidth(), 0);
    // Removed so that the next style's bar is alone on the form.
    delete bar;
  }
}

TEST_F(TBarFixture, PanelWidthsAndStyleSizes) {
  TCountingStatusBar* bar = ConsoleBar();
  TdxStatusBarPanel* p = bar->Panels()->Items(0);
  // Widths below 20 are raised to 20, while a negative minimum width below becomes 0.
  p->SetWidth(10);
  EXPECT_EQ(p->Width(), 20);
  p->SetMinWidth(-5);
  EXPECT_EQ(p->MinWidth(), 0);

  // A new class name replaces the panel's style object, so the style has to be fetched and cast
  // again after each change; a pointer to the earlier one must not be used.
  p->SetPanelStyleClassName(L"TdxStatusBarKeyboardStatePanelStyle");
  auto* keys = dynamic_cast<TdxStatusBarKeyboardStatePanelStyle*>(p->PanelStyle());
  ASSERT_NE(keys, nullptr);
  EXPECT_TRUE(p->Fixed());
  // Even with no key states to show, the panel keeps a width of 50.
  keys->SetKeyboardStates({});
  EXPECT_EQ(p->Width(), 50);
  p->SetPanelStyleClassName(L"TdxStatusBarStateIndicatorPanelStyle");
  auto* lamps = dynamic_cast<TdxStatusBarStateIndicatorPanelStyle*>(p->PanelStyle());
  ASSERT_NE(lamps, nullptr);
  EXPECT_EQ(p->Width(), 20);
  TdxStatusBarStateIndicatorItem* item = lamps->Indicators()->Add();
  lamps->Indicators()->Add()->SetIndicatorType(sitGreen);
  // Spacing + two lamps of 17 and their spacing + the bevel's content extents.
  EXPECT_EQ(p->Width(), 4 + 2 * (17 + 4) + 2);
  // Hidden lamps take no room: the width falls from 4 + 42 + 2 = 48 to 4 + 21 + 2 = 27.
  item->SetVisible(false);
  EXPECT_EQ(p->Width(), 4 + (17 + 4) + 2);
  // An unknown class name is ignored, and the panel keeps the style it had.
  p->SetPanelStyleClassName(L"TNoSuchStyle");
  EXPECT_EQ(p->PanelStyleClassName(), L"TdxStatusBarStateIndicatorPanelStyle");
}

TEST_F(TBarFixture, EverySevenLampsComeFromTheLayersResources) {
  TCountingStatusBar* bar = ConsoleBar();
  TdxStatusBarPanel* p = bar->Panels()->Items(0);
  p->SetPanelStyleClassName(L"TdxStatusBarStateIndicatorPanelStyle");
  auto* lamps = static_cast<TdxStatusBarStateIndicatorPanelStyle*>(p->PanelStyle());
  std::vector<std::uint32_t> centres;
  for (int t = sitOff; t <= sitPurple; ++t) {
    TdxStatusBarStateIndicatorItem* item = lamps->Indicators()->Add();
    item->SetIndicatorType(TdxStatusBarStateIndicatorType(t));
    ASSERT_EQ(item->Bitmap()->Width(), 17) << t;
    ASSERT_EQ(item->Bitmap()->Height(), 8) << t;
    // Pixel (8, 4) is the middle of a 17 by 8 lamp, where its own colour shows.
    centres.push_back(Rgb(item->Bitmap()->Canvas()->Pixels(8, 4)));
  }
  // std::unique only finds equal neighbours, so the colours are sorted first; it then returns the
  // end only if no two are the same.
  std::sort(centres.begin(), centres.end());
  EXPECT_EQ(std::unique(centres.begin(), centres.end()), centres.end()) << "seven different lamps";
}

TEST_F(TBarFixture, ClicksAndDoubleClicksReachThePanelUnderTheMouse) {
  struct TLog : TObject {
    std::vector<std::string> Events;
    void Click(TObject*) { Events.push_back("click"); }
    void DblClick(TObject*) { Events.push_back("dblclick"); }
  } log;
  TCountingStatusBar* bar = ConsoleBar();
  TdxStatusBarPanel* p = bar->Panels()->Items(1);
  p->OnClick = TNotifyEvent(&log, &TLog::Click);
  p->OnDblClick = TNotifyEvent(&log, &TLog::DblClick);
  // x = 300 lies in the second panel, which spans 204 to 406, and y = 10 lies between its top at 2
  // and bottom at 20.
  const LPARAM at = MAKELPARAM(300, 10);
  SendMessageW(bar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(bar->Handle(), WM_LBUTTONUP, 0, at);
  // Windows reports a double click as down, up, double click, up. The bar therefore logs a click,
  // the double click and then a second click.
  SendMessageW(bar->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  SendMessageW(bar->Handle(), WM_LBUTTONUP, 0, at);
  EXPECT_EQ(log.Events, (std::vector<std::string>{"click", "dblclick", "click"}));
  // x = 100 is in the first panel, which has no handlers, so the second panel's log must stay at
  // three events.
  SendMessageW(bar->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 10));
  SendMessageW(bar->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(100, 10));
  EXPECT_EQ(log.Events.size(), 3u);
}

TEST_F(TBarFixture, OnlyOneTextPanelShowsHints) {
  TCountingStatusBar* bar = ConsoleBar();
  auto text = [&](int i) { return static_cast<TdxStatusBarTextPanelStyle*>(bar->Panels()->Items(i)->PanelStyle()); };
  text(0)->SetAutoHint(true);
  // Turning the hint on here takes it away from the first panel, so the panel set last wins.
  text(2)->SetAutoHint(true);
  EXPECT_FALSE(text(0)->AutoHint());
  EXPECT_TRUE(text(2)->AutoHint());
  THintAction hint(nullptr);
  hint.SetHint(L"提示");
  // The hint action travels as the message's LPARAM, and a result of 1 says the bar took it; its
  // text then lands in the panel with AutoHint.
  EXPECT_EQ(bar->Perform(CM_ACTIONEXECUTE, 0, reinterpret_cast<LPARAM>(&hint)), 1);
  EXPECT_EQ(bar->Panels()->Items(2)->Text(), L"提示");
}

// The reader is a plain function pointer and cannot carry state, so the key states live in a
// global. A key not set yet reads as 0: up and not toggled.
std::map<int, SHORT> GKeys;
SHORT FakeKeyState(int AKey) { return GKeys[AKey]; }

TEST_F(TBarFixture, TheKeyboardPanelFollowsToggledKeysOnTheNextTick) {
  GKeys.clear();
  // The reader is shared by all bars, so the previous one is kept and put back at the end of the
  // test.
  const TdxKeyStateReader previous = SetStatusBarKeyStateReader(&FakeKeyState);
  TCountingStatusBar* bar = ConsoleBar();
  TdxStatusBarPanel* p = bar->Panels()->Items(0);
  p->SetPanelStyleClassName(L"TdxStatusBarKeyboardStatePanelStyle");
  auto* keys = static_cast<TdxStatusBarKeyboardStatePanelStyle*>(p->PanelStyle());
  TTimer* timer = keys->Notifier()->Timer();
  EXPECT_EQ(timer->Interval(), 100u);
  EXPECT_EQ(keys->Notifier()->WatchedKeys(), (std::vector<int>{VK_CAPITAL, VK_NUMLOCK, VK_SCROLL, VK_INSERT}));
  // Taken after the style change, which may lay the bar out itself, so only the ticks are counted
  // from here.
  int layouts = bar->CalculateCount();
  GKeys[VK_CAPITAL] = SHORT(0xFF80);  // held down, not toggled: the low byte is unchanged
  // Calls the timer's handler directly, so the test needs neither to wait 100 ms nor to pump
  // messages.
  timer->OnTimer()(timer);
  EXPECT_EQ(bar->CalculateCount(), layouts);
  GKeys[VK_CAPITAL] = 1;  // toggled on
  timer->OnTimer()(timer);
  EXPECT_EQ(bar->CalculateCount(), layouts + 1);
  EXPECT_TRUE(keys->IsKeyActive(dxksCapsLock));
  EXPECT_FALSE(keys->IsKeyActive(dxksNumLock));
  GKeys[VK_CAPITAL] = SHORT(0xFF81);  // toggled and held down: still on, nothing to repaint
  EXPECT_TRUE(keys->IsKeyActive(dxksCapsLock));
  timer->OnTimer()(timer);
  EXPECT_EQ(bar->CalculateCount(), layouts + 1);
  // Removing a key leaves the others in their order.
  keys->Notifier()->RemoveKey(VK_NUMLOCK);
  EXPECT_EQ(keys->Notifier()->WatchedKeys(), (std::vector<int>{VK_CAPITAL, VK_SCROLL, VK_INSERT}));
  SetStatusBarKeyStateReader(previous);
}

// Reads form text into AForm; a failure to read fails the test with the reader's message.
void ReadFormText(const String& AText, THostForm& AForm) {
  TStringStream in(FormTextToBinary(AText));
  try {
    ReadComponentFromStream(&in, &AForm);
  } catch (const Exception& e) {
    // FAIL only returns from this helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    FAIL() << UTF8Encode(e.ClassName() + L": " + e.Message());
  }
}

TEST_F(TBarFixture, TheConsolesFormTextStreams) {
  const String text =
      L"object Main: THostForm\n"
      L"  object StatusBar1: TdxStatusBar\n"
      L"    Left = 0\n"
      L"    Top = 150\n"
      L"    Width = 844\n"
      L"    Height = 20\n"
      L"    Panels = <\n"
      L"      item\n"
      L"        PanelStyleClassName = 'TdxStatusBarTextPanelStyle'\n"
      L"        Text = '未连接'\n"
      L"        Width = 200\n"
      L"      end\n"
      L"      item\n"
      L"        PanelStyleClassName = 'TdxStatusBarTextPanelStyle'\n"
      L"        Width = 200\n"
      L"      end\n"
      L"      item\n"
      L"        PanelStyleClassName = 'TdxStatusBarTextPanelStyle'\n"
      L"        PanelStyle.Alignment = taRightJustify\n"
      L"        BiDiMode = bdLeftToRight\n"
      L"        ParentBiDiMode = False\n"
      L"        Width = 428\n"
      L"      end>\n"
      L"  end\n"
      L"end\n";
  RegisterClasses({THostForm::StaticClass()});
  // This form lives on the stack and is filled by the reader as the root object, apart from the
  // fixture's form.
  THostForm form(nullptr);
  ASSERT_NO_FATAL_FAILURE(ReadFormText(text, form));
  auto* bar = dynamic_cast<TdxStatusBar*>(form.FindComponent(L"StatusBar1"));
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->Panels()->Count(), 3);
  EXPECT_EQ(bar->Panels()->Items(0)->Text(), L"未连接");
  EXPECT_EQ(bar->Panels()->Items(2)->Width(), 428);
  EXPECT_FALSE(bar->Panels()->Items(2)->ParentBiDiMode());
  auto* third = dynamic_cast<TdxStatusBarTextPanelStyle*>(bar->Panels()->Items(2)->PanelStyle());
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->Alignment(), taRightJustify);
  // The test never asks for the bar's handle, so the three laid-out panels come from loading
  // alone.
  EXPECT_EQ(bar->ViewInfo()->Panels().size(), 3u) << "laid out once loaded";
  UnRegisterClass(THostForm::StaticClass());
}

// A bar streamed with a reading order of its own reads back with it, and its
// panels that follow the bar take it; ParentBiDiMode on again gives the
// parent's left-to-right order to both.
TEST_F(TBarFixture, TheBarsParentBiDiModeStreamsAndReachesItsPanels) {
  // BiDiMode stands after Panels in the text, so the panel is read while the bar does not yet have
  // its own reading order.
  const String text =
      L"object Main: THostForm\n"
      L"  object StatusBar1: TdxStatusBar\n"
      L"    Panels = <\n"
      L"      item\n"
      L"        PanelStyleClassName = 'TdxStatusBarTextPanelStyle'\n"
      L"        Width = 100\n"
      L"      end>\n"
      L"    BiDiMode = bdRightToLeft\n"
      L"    ParentBiDiMode = False\n"
      L"  end\n"
      L"end\n";
  RegisterClasses({THostForm::StaticClass()});
  THostForm form(nullptr);
  ASSERT_NO_FATAL_FAILURE(ReadFormText(text, form));
  auto* bar = dynamic_cast<TdxStatusBar*>(form.FindComponent(L"StatusBar1"));
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->ParentBiDiMode());
  EXPECT_EQ(bar->BiDiMode(), bdRightToLeft);
  EXPECT_TRUE(bar->IsBiDiModeStored());
  EXPECT_EQ(bar->Panels()->Items(0)->BiDiMode(), bdRightToLeft) << "the panel read before the bar's mode follows it";
  // The window exists before the switch below, so the mode changes on a live bar.
  bar->HandleNeeded();
  // Following the parent again drops the bar's own mode, so it is no longer stored and the panel
  // goes left to right too.
  bar->SetParentBiDiMode(true);
  EXPECT_EQ(bar->BiDiMode(), bdLeftToRight);
  EXPECT_FALSE(bar->IsBiDiModeStored());
  EXPECT_EQ(bar->Panels()->Items(0)->BiDiMode(), bdLeftToRight);
  // Setting a mode directly switches ParentBiDiMode off.
  bar->SetBiDiMode(bdRightToLeft);
  EXPECT_FALSE(bar->ParentBiDiMode()) << "a mode of its own";
  UnRegisterClass(THostForm::StaticClass());
}

}  // namespace
