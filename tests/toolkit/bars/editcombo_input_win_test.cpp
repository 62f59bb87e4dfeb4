// A toolbar's edit and combo under the real pointer and keyboard: typing, the
// keys that keep or drop the text, the length limit, and a combo's list
// opened, stepped, picked from and closed by keys and by the pointer; Escape
// in an edit or combo of a menu and of a toolbar; the pointer and the focus
// around a menu's open editor.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "dxBarSubMenu_win.h"
#include "editcombo_test_support.h"
#include "support/TestPrefix.h"
#include "toolkit/editors/pointer_test_support.h"

namespace {

using namespace bars_test;
using pointer_test::MouseInput;
using pointer_test::MoveTo;
using pointer_test::WaitFor;
// A namespace-scope initialiser runs before main, so the environment is registered before any test
// starts, as googletest requires. The framework takes ownership of the object, and nothing here
// deletes it.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

class EditComboInputTest : public testing::Test {
 protected:
  // Real input goes to whatever window is in front, so the form is shown, brought forward and
  // waited for before a test sends its first click or key. The extra 100 ms of pumping lets the
  // messages of showing and activating settle.
  void SetUp() override {
    F = std::make_unique<TEditComboFixture>();
    F->Form->Show();
    SetForegroundWindow(F->Form->Handle());
    WaitFor([this] { return GetForegroundWindow() == F->Form->Handle(); });
    test_support::PumpFor(100);
  }
  // The pointer's position outlives a test, so it is parked near the screen's corner. That happens
  // while the fixture's windows still stand, and only then are they destroyed.
  void TearDown() override {
    MoveTo(TPoint{5, 5});
    F.reset();
  }
  void Click(const TPoint& P) {
    MoveTo(P);
    MouseInput(MOUSEEVENTF_LEFTDOWN);
    MouseInput(MOUSEEVENTF_LEFTUP);
  }
  // A click on the edit item opens its editor with the focus.
  HWND OpenEditor(TdxBarWinControl* Control, int DX = 0) {
    // DX is handed to the fixture with the item's link to shift the click sideways. In these tests
    // the edit is opened with 0 and the combo with -20.
    Click(F->ScreenPointOf(Control->ItemLink(), DX));
    // The handle is tested for null before the comparison, because GetFocus also returns null when
    // no window of the thread has the focus, and two nulls would otherwise count as an open
    // editor. The handle is returned even when the wait runs out, so callers assert on it.
    WaitFor([&] { return Control->InnerHandle() && GetFocus() == Control->InnerHandle(); });
    return Control->InnerHandle();
  }
  // This client point serves as "somewhere else" for clicks that must leave an editor or close a
  // list. It has to stay clear of the toolbars and of the dropped list if the layout changes.
  TPoint FormPoint() const { return F->Form->ClientToScreen(TPoint{300, 200}); }
  std::unique_ptr<TEditComboFixture> F;
};

TEST_F(EditComboInputTest, TypedTextIsKeptOrDroppedByTheWayTheEditorIsLeft) {
  enum TEnd { ClickElsewhere, Enter, Tab, Escape, CtrlEscape };
  struct TCase {
    const char* Name;
    bool AlwaysSave;
    TEnd End;
    const wchar_t* Expected;
  };
  // Enter and Tab save without AlwaysSaveText, and Escape drops the typing even with it. A click
  // elsewhere and Ctrl+Escape follow the flag, so these two appear with both values and opposite
  // results.
  const TCase cases[] = {
      {"click elsewhere", false, ClickElsewhere, L"old"}, {"click elsewhere, always save", true, ClickElsewhere, L"new"},
      {"Enter", false, Enter, L"new"},                    {"Tab", false, Tab, L"new"},
      {"Escape", false, Escape, L"old"},                  {"Escape, always save", true, Escape, L"old"},
      {"Ctrl+Escape, always save", true, CtrlEscape, L"new"}, {"Ctrl+Escape", false, CtrlEscape, L"old"},
  };
  for (const TCase& c : cases) {
    // Each case starts again from "old", since a saving case before it left "new" in the item and
    // the check for an unsaved text would then prove nothing.
    F->Edit->SetText(L"old");
    F->Manager->AlwaysSaveText = c.AlwaysSave;
    HWND editor = OpenEditor(F->EditControl());
    ASSERT_NE(editor, nullptr) << c.Name;
    ASSERT_EQ(GetFocus(), editor) << c.Name;
    // The braces hold virtual key codes, which are the capital letters. With Shift up they type
    // lower case, so the text expected is "new".
    test_support::TypeHandled({'N', 'E', 'W'});
    EXPECT_EQ(F->EditControl()->GetText(), L"new") << c.Name << ": the typing replaced the selected text";
    EXPECT_EQ(F->Edit->Text(), L"old") << c.Name << ": nothing saved while typing";
    switch (c.End) {
      case ClickElsewhere: Click(FormPoint()); break;
      case Enter: test_support::TypeHandled({VK_RETURN}); break;
      case Tab: test_support::TypeHandled({VK_TAB}); break;
      case Escape: test_support::TypeHandled({VK_ESCAPE}); break;
      case CtrlEscape: test_support::TypeHandled({VK_CONTROL, VK_ESCAPE}); break;
    }
    WaitFor([&] { return !F->EditControl()->HasFocus(); });
    // Tab leaves a second editor open, the combo's. It gets an Escape of its own here, so that the
    // next case does not begin with an editor still holding the focus.
    if (c.End == Tab) {
      EXPECT_TRUE(F->ComboControl()->HasFocus()) << "Tab moves into the next item's editor";
      test_support::TypeHandled({VK_ESCAPE});
    }
    EXPECT_FALSE(F->EditControl()->HasFocus()) << c.Name;
    EXPECT_FALSE(IsWindowVisible(editor)) << c.Name;
    EXPECT_EQ(F->Edit->Text(), c.Expected) << c.Name;
    EXPECT_NE(GetFocus(), editor) << c.Name << ": the focus went back";
    test_support::PumpFor(50);
  }
}

TEST_F(EditComboInputTest, TheEditorStopsAtMaxLengthAndReportsEachChange) {
  F->Edit->SetMaxLength(3);
  // The texts the item reports while typing, each once.
  struct TRecorder : TObject {
    TdxBarEdit* Edit = nullptr;
    std::vector<String> Texts;
    // Only a repeat of the last text is skipped, so several notifications for one keystroke count
    // once. A text that came back after a different one would be recorded again.
    void Changed(TObject*) {
      const String text = Edit->CurText();
      if (Texts.empty() || Texts.back() != text) Texts.push_back(text);
    }
  } recorder;
  recorder.Edit = F->Edit;
  F->Edit->OnCurChange = TNotifyEvent(&recorder, &TRecorder::Changed);
  ASSERT_NE(OpenEditor(F->EditControl()), nullptr);
  EXPECT_TRUE(recorder.Texts.empty()) << "loading the text is no change";
  // Five keys against a limit of 3: A, B and C give "a", "ab" and "abc", while D and E leave the
  // text as it is and so add no entry to the recorder.
  test_support::TypeHandled({'A', 'B', 'C', 'D', 'E'});
  EXPECT_EQ(recorder.Texts, (std::vector<String>{L"a", L"ab", L"abc"}));
  test_support::TypeHandled({VK_RETURN});
  EXPECT_EQ(F->Edit->Text(), L"abc");
  // The typed Enter inserted nothing into the multi-line window.
  EXPECT_EQ(F->EditControl()->GetText(), L"abc");
}

// A one-line value stays one line: text of several lines pasted into the
// editor keeps its first line, and Ctrl+Enter breaks no line either.
TEST_F(EditComboInputTest, PastedLinesLeaveTheValueOnOneLine) {
  const wchar_t lines[] = L"first\r\nsecond";
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // SetClipboardData needs movable global memory. The size comes from the array, so it is in bytes
  // and takes in the terminating zero that CF_UNICODETEXT data must end with.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof(lines));
  ASSERT_NE(memory, nullptr);
  memcpy(GlobalLock(memory), lines, sizeof(lines));
  GlobalUnlock(memory);
  // Once this succeeds the system owns the block, which is why the test never frees it.
  ASSERT_NE(SetClipboardData(CF_UNICODETEXT, memory), nullptr);
  CloseClipboard();
  F->Edit->SetText(L"old");
  ASSERT_NE(OpenEditor(F->EditControl()), nullptr);
  test_support::TypeHandled({VK_CONTROL, 'V'});
  EXPECT_EQ(F->EditControl()->GetText(), L"first");
  // Ctrl+Enter is expected to do what Enter does, leave the editor and save. The wait for the lost
  // focus and the check of the item's own text cover both halves.
  test_support::TypeHandled({VK_CONTROL, VK_RETURN});
  WaitFor([&] { return !F->EditControl()->HasFocus(); });
  EXPECT_EQ(F->Edit->Text(), L"first");
}

// A click anywhere in the open editor's box, above or below its line of text
// too, keeps the editor open with the focus and the typing.
TEST_F(EditComboInputTest, AClickInsideTheOpenEditorsBoxKeepsItOpen) {
  TdxBarEditControl* control = F->EditControl();
  HWND editor = OpenEditor(control);
  ASSERT_NE(editor, nullptr);
  test_support::TypeHandled({'N', 'E', 'W'});
  const TRect inner = control->CalcInnerRect();
  // The points are in the toolbar's client coordinates: the top row, the last row and the middle.
  // A rectangle's Bottom lies one past its last row, hence Bottom - 1. Each click is converted to
  // screen coordinates just before it is made.
  const TPoint rows[] = {{inner.Left + 4, inner.Top}, {inner.Right - 4, inner.Bottom - 1},
                         {(inner.Left + inner.Right) / 2, (inner.Top + inner.Bottom) / 2}};
  for (const TPoint& p : rows) {
    SCOPED_TRACE(testing::Message() << "at " << p.X << ", " << p.Y);
    Click(F->Toolbar->ClientToScreen(p));
    // Staying open cannot be waited for as an event, so the test gives a wrong close 100 ms to
    // happen before it looks.
    test_support::PumpFor(100);
    EXPECT_TRUE(control->HasFocus());
    EXPECT_EQ(GetFocus(), editor);
    EXPECT_EQ(control->GetText(), L"new");
  }
  test_support::TypeHandled({VK_ESCAPE});
}

// The open editor's text lies on the pixels where the item drew it, in each look.
TEST_F(EditComboInputTest, TheOpenEditorShowsItsTextWhereTheItemDrewIt) {
  // The box around the pixels of a colour other than the commonest one inside R.
  const auto inkBox = [](const vamire_test::Capture& AShot, const TRect& R) {
    std::map<uint32_t, int> counts;
    for (int y = R.Top; y < R.Bottom; ++y)
      for (int x = R.Left; x < R.Right; ++x) ++counts[AShot.At(x, y)];
    // The background is taken to be the colour with the highest count in the rectangle, so the
    // helper needs no knowledge of a look's palette. It works as long as the text covers fewer
    // pixels than the background does.
    const uint32_t paper =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    // The box starts inside out, so the first differing pixel sets all four sides: a single one at
    // (3, 4) gives {3, 4, 4, 5}, with right and bottom exclusive. If no pixel differs, Left stays
    // at R.Right, and the later check that Left is below Right fails.
    TRect box{R.Right, R.Bottom, R.Left, R.Top};
    for (int y = R.Top; y < R.Bottom; ++y)
      for (int x = R.Left; x < R.Right; ++x)
        if (AShot.At(x, y) != paper) box = TRect{std::min(box.Left, x), std::min(box.Top, y),
                                                 std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
    return box;
  };
  const TdxBarManagerStyle looks[] = {bmsStandard, bmsEnhanced, bmsFlat, bmsOffice11};
  for (TdxBarManagerStyle look : looks) {
    SCOPED_TRACE(testing::Message() << "look " << int(look));
    F->Manager->SetStyle(look);
    // Tall letters and descenders: the whole line shows, closed and open.
    F->Edit->SetText(L"Hello, Wg|");
    test_support::PumpFor(50);
    TdxBarEditControl* control = F->EditControl();
    const TRect inner = control->CalcInnerRect();
    // The closed item and the open editor are both captured from the toolbar's client area and
    // searched in the same inner rectangle. The two boxes can therefore be compared side by side
    // without converting coordinates.
    const TRect drawn = inkBox(vamire_test::CaptureClient(F->Toolbar->Handle()), inner);
    ASSERT_LT(drawn.Left, drawn.Right) << "the item drew its text";
    // The editor is opened by calls here, not by a click: the toolbar takes the focus for the
    // control first, and then the control is told to be focused.
    F->Toolbar->TakeFocus(control);
    control->SetFocused(true);
    HWND editor = control->InnerHandle();
    ASSERT_TRUE(editor && GetFocus() == editor);
    // Neither the selection's colours nor the caret in the way.
    SendMessageW(editor, EM_SETSEL, 0, 0);
    HideCaret(editor);
    test_support::PumpFor(50);
    const vamire_test::Capture open = vamire_test::CaptureClient(F->Toolbar->Handle());
    const TRect shown = inkBox(open, inner);
    EXPECT_EQ(shown.Left, drawn.Left);
    EXPECT_EQ(shown.Top, drawn.Top);
    EXPECT_EQ(shown.Right, drawn.Right);
    EXPECT_EQ(shown.Bottom, drawn.Bottom);
    // One look is enough for the picture. The name differs between a themed and a plain prefix, so
    // a run in one does not overwrite the picture of the other.
    if (look == bmsOffice11) {
      EXPECT_TRUE(open.SavePng(std::wstring(L"bars_edit_open_text_") +
                               (vamire_test::InThemedPrefix() ? L"themed" : L"plain") + L".png"));
    }
    // The editor is closed before the loop goes on, because the next round changes the style and
    // captures the item drawn without an editor.
    control->SetFocused(false);
    test_support::PumpFor(50);
  }
}

TEST_F(EditComboInputTest, F4AndAltDownToggleTheList) {
  ASSERT_NE(OpenEditor(F->ComboControl(), -20), nullptr);
  test_support::TypeHandled({VK_F4});
  EXPECT_TRUE(F->ListShown()) << "F4 opens";
  EXPECT_EQ(GetFocus(), F->ComboControl()->InnerHandle()) << "the editor keeps the focus";
  EXPECT_EQ(GetForegroundWindow(), F->Form->Handle()) << "and the form the activation";
  test_support::TypeHandled({VK_F4});
  EXPECT_FALSE(F->ListShown()) << "F4 again closes";
  // Keys given in one call with a modifier in front act as a chord, here Alt held while Down is
  // pressed. Two separate calls would type Alt alone and then a bare Down, which steps through the
  // items instead.
  test_support::TypeHandled({VK_MENU, VK_DOWN});
  EXPECT_TRUE(F->ListShown()) << "Alt+Down opens";
  test_support::TypeHandled({VK_MENU, VK_DOWN});
  EXPECT_FALSE(F->ListShown()) << "and closes";
  test_support::TypeHandled({VK_ESCAPE});
}

TEST_F(EditComboInputTest, ArrowsStepThroughTheItemsAndStopAtTheEnds) {
  // The combo's lines are Apple, Apricot and Banana at 0, 1 and 2, so the test starts on the last.
  // Down stays at 2, and three times Up goes 1, 0, 0. ShownItemIndex follows the editor while
  // ItemIndex keeps the chosen line until Enter, so both are checked.
  F->Combo->SetItemIndex(2);
  ASSERT_NE(OpenEditor(F->ComboControl(), -20), nullptr);
  EXPECT_EQ(F->ComboControl()->ShownItemIndex, 2);
  test_support::TypeHandled({VK_DOWN});
  EXPECT_EQ(F->ComboControl()->ShownItemIndex, 2) << "Down on the last stays";
  test_support::TypeHandled({VK_UP});
  test_support::TypeHandled({VK_UP});
  test_support::TypeHandled({VK_UP});
  EXPECT_EQ(F->ComboControl()->ShownItemIndex, 0) << "Up on the first stays";
  EXPECT_EQ(F->ComboControl()->GetText(), L"Apple");
  EXPECT_EQ(F->Combo->ItemIndex(), 2) << "nothing chosen yet";
  test_support::TypeHandled({VK_RETURN});
  EXPECT_EQ(F->Combo->ItemIndex(), 0) << "Enter chooses the line shown";
  EXPECT_EQ(F->Combo->Text(), L"Apple");
}

TEST_F(EditComboInputTest, KeysGoToTheOpenListAndEnterChoosesItsLine) {
  ASSERT_NE(OpenEditor(F->ComboControl(), -20), nullptr);
  // The editor and the list match differently. The letter alone is enough for the editor to show
  // index 2 by its beginning, while the list, opened next, selects only a line equal to the whole
  // text and so starts at -1.
  test_support::TypeHandled({'B'});
  EXPECT_EQ(F->ComboControl()->ShownItemIndex, 2) << "the typed text finds Banana";
  test_support::TypeHandled({VK_F4});
  ASSERT_TRUE(F->ListShown());
  EXPECT_EQ(F->Combo->ListBox()->ItemIndex(), -1) << "'b' is not a whole line: no selection";
  test_support::TypeHandled({VK_UP});
  EXPECT_GE(F->Combo->ListBox()->ItemIndex(), 0) << "a key first selects a line";
  test_support::TypeHandled({VK_ESCAPE});
  EXPECT_FALSE(F->ListShown()) << "Escape closes the list with the editor";
  // The combo had no text before the editor opened, so an empty text here means that neither the
  // typed letter nor the line selected in the list was saved.
  EXPECT_EQ(F->Combo->Text(), L"") << "and keeps nothing";
}

TEST_F(EditComboInputTest, PressOnTheButtonDragIntoTheListAndReleasePicks) {
  // Press and release are sent apart instead of through Click, because the list has to open on the
  // press and stay open while the button is held on the way to the line.
  MoveTo(F->ComboButtonPoint());
  MouseInput(MOUSEEVENTF_LEFTDOWN);
  WaitFor([&] { return F->ListShown(); });
  ASSERT_TRUE(F->ListShown()) << "the press opens the list";
  TdxBarDropDownListBox* list = F->Combo->ListBox();
  // ItemRect gives the line in the list's own client coordinates, so the list's ClientToScreen
  // converts its middle for the pointer. It can be asked only now, with the list open.
  const TRect line = list->ItemRect(1);
  MoveTo(list->ClientToScreen(TPoint{(line.Left + line.Right) / 2, (line.Top + line.Bottom) / 2}));
  EXPECT_EQ(list->ItemIndex(), 1) << "the list tracks the pointer";
  MouseInput(MOUSEEVENTF_LEFTUP);
  WaitFor([&] { return !F->ListShown(); });
  EXPECT_FALSE(F->ListShown());
  EXPECT_EQ(F->Combo->ItemIndex(), 1);
  EXPECT_EQ(F->Combo->Text(), L"Apricot");
}

TEST_F(EditComboInputTest, AClickOnTheButtonLeavesTheListOpenUntilTheNextPress) {
  // Unlike the drag before, this release lands on the button itself and must not count as a pick
  // or a close. The test then opens the list twice, ending it once by a click on a line and once
  // by a click on the form.
  Click(F->ComboButtonPoint());
  WaitFor([&] { return F->ListShown(); });
  EXPECT_TRUE(F->ListShown()) << "press and release on the button leave it open";
  TdxBarDropDownListBox* list = F->Combo->ListBox();
  const TRect line = list->ItemRect(2);
  Click(list->ClientToScreen(TPoint{(line.Left + line.Right) / 2, (line.Top + line.Bottom) / 2}));
  WaitFor([&] { return !F->ListShown(); });
  EXPECT_EQ(F->Combo->Text(), L"Banana") << "a click on a line picks it";
  Click(F->ComboButtonPoint());
  WaitFor([&] { return F->ListShown(); });
  Click(FormPoint());
  WaitFor([&] { return !F->ListShown(); });
  EXPECT_FALSE(F->ListShown()) << "a press outside closes it";
  EXPECT_EQ(F->Combo->Text(), L"Banana") << "without picking";
}

TEST_F(EditComboInputTest, AReadOnlyComboNeverOpens) {
  F->Combo->SetReadOnly(true);
  Click(F->ComboButtonPoint());
  // No event tells that a list did not open, so the test pumps for a fixed time and then checks
  // that nothing shows.
  test_support::PumpFor(100);
  EXPECT_FALSE(F->ListShown());
  // Read-only blocks the list and the stepping, not the editor: it still opens with the focus,
  // which the keys below need in order to reach the combo. ItemIndex stays at -1, meaning no line
  // was ever chosen.
  ASSERT_NE(OpenEditor(F->ComboControl(), -20), nullptr);
  test_support::TypeHandled({VK_F4});
  EXPECT_FALSE(F->ListShown());
  test_support::TypeHandled({VK_DOWN});
  EXPECT_EQ(F->Combo->ItemIndex(), -1) << "no stepping either";
  test_support::TypeHandled({VK_ESCAPE});
}

TEST_F(EditComboInputTest, TwentyItemsShowEightLinesAndAScrollBar) {
  F->Combo->Items()->Clear();
  for (int i = 0; i < 20; ++i) F->Combo->Items()->Add(L"Line " + IntToStr(i));
  ASSERT_NE(OpenEditor(F->ComboControl(), -20), nullptr);
  test_support::TypeHandled({VK_F4});
  ASSERT_TRUE(F->ListShown());
  TdxBarDropDownListBox* list = F->Combo->ListBox();
  int h = 0;
  // The height of one line is returned through h. It is measured rather than assumed, so the
  // expected sizes follow the font in use.
  F->Combo->MeasureItem(0, h);
  RECT client{}, window{};
  GetClientRect(list->Handle(), &client);
  GetWindowRect(list->Handle(), &window);
  EXPECT_EQ(window.bottom - window.top, 4 + 8 * h) << "DropDownCount lines high";
  EXPECT_EQ(client.bottom, 8 * h);
  // The difference in width holds the window's borders as well as the scroll bar, so it is
  // compared with "at least" and not with equality.
  EXPECT_GE(window.right - window.left - client.right, GetSystemMetrics(SM_CXVSCROLL)) << "a scroll bar beside them";
  EXPECT_GE(window.top, pointer_test::ScreenRect(F->Toolbar->Handle()).Top) << "it drops below the combo";
  const vamire_test::Capture shot = vamire_test::CaptureWindow(list->Handle());
  EXPECT_TRUE(shot.SavePng(std::wstring(L"bars_combo_list") + (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") +
                           L".png"));
  test_support::TypeHandled({VK_ESCAPE});
}

}  // namespace

namespace {

// While customizing, the edit's edge strips drag its width, which stops at 20.
// (A toolbar hands the pointer to its items in customizing once toolbar
// customizing stands; the control's sizing steps are driven here as it will.)
TEST_F(EditComboInputTest, SizingAnEditWhileCustomizingStopsAtTheMinimalWidth) {
  F->Manager->SetCustomizing(true);
  TdxBarItemLink* link = F->Bar->ItemLinks()->Links(0);
  TdxBarEditControl* control = F->EditControl();
  const TRect r = link->ItemRect();
  const int y = (r.Top + r.Bottom) / 2;
  // The strips are probed 2 pixels inside the right and left edges and again in the middle, where
  // no sizing may start. The same inset of 2 is used for the drags below.
  EXPECT_TRUE(control->CanResizeAt(TPoint{r.Right - 2, y}));
  EXPECT_TRUE(control->CanResizeAt(TPoint{r.Left + 2, y}));
  EXPECT_FALSE(control->CanResizeAt(TPoint{(r.Left + r.Right) / 2, y})) << "only the edge strips size";
  struct TStep {
    int DX, Expected;
  };
  // The steps build on each other. The edit starts 100 wide, so -30 gives 70; -300 would go far
  // below zero and stops at the minimum of 20; +40 then gives 60. Changing the order or an entry
  // changes the widths expected after it.
  const TStep steps[] = {{-30, 70}, {-300, TdxBarCustomEditControl::MinimalEditWidth}, {40, 60}};
  for (const TStep& s : steps) {
    // The rectangle is read again for each step, because the drag before moved the right edge and
    // a press at the old place would miss the strip.
    const TRect now = link->ItemRect();
    const TPoint edge{now.Right - 2, y};
    // The frame shows on the screen while the pointer moves.
    const TPoint screen = F->Toolbar->ClientToScreen(TPoint{now.Left, now.Top});
    HDC dc = GetDC(nullptr);
    // One pixel at the item's top left corner, where the frame runs, is read from the screen
    // before, during and after the drag. The reads surround BeginResize and EndResize, so no
    // messages may be pumped between them that could repaint the toolbar.
    const COLORREF before = GetPixel(dc, screen.X, screen.Y);
    control->BeginResize(edge);
    const COLORREF during = GetPixel(dc, screen.X, screen.Y);
    // A stop halfway checks that the width is reckoned from where the drag began. If the moves
    // were added up instead, a drag of -30 would count as -15 and -30, and the width would come
    // out as 55 instead of 70.
    control->ResizeTo(TPoint{edge.X + s.DX / 2, y});
    control->ResizeTo(TPoint{edge.X + s.DX, y});
    control->EndResize(true);
    const COLORREF after = GetPixel(dc, screen.X, screen.Y);
    ReleaseDC(nullptr, dc);
    // Exclusive-or with 0xFFFFFF flips every colour bit, so 0xF0F0F0 turns into 0x0F0F0F.
    // Inverting the same pixels a second time brings the old colour back, which the next check
    // relies on.
    EXPECT_EQ(during, before ^ 0xFFFFFF) << "an inverted frame";
    EXPECT_EQ(after, before) << "taken away again";
    test_support::PumpFor(50);
    // The control is fetched again after the pump, so the next step does not depend on a pointer
    // taken before the toolbar laid out the new width.
    control = F->EditControl();
    EXPECT_EQ(link->GetWidth(), s.Expected) << "dragged by " << s.DX;
    EXPECT_EQ(link->ItemRect().Right - link->ItemRect().Left, s.Expected) << "the toolbar lays the new width out";
  }
  F->Manager->SetCustomizing(false);
}

}  // namespace

namespace {

// The item going while its editor or list is open takes them along, and the
// focus comes back to the form.
TEST_F(EditComboInputTest, AnItemFreedWhileEditingTakesItsEditorAndListAlong) {
  HWND editor = OpenEditor(F->ComboControl(), -20);
  ASSERT_NE(editor, nullptr);
  test_support::TypeHandled({VK_F4});
  ASSERT_TRUE(F->ListShown());
  // The list's handle is saved before the combo is freed, since afterwards there is no combo left
  // to ask. IsWindow can then be given the bare handles.
  HWND list = F->Combo->ListBox()->Handle();
  F->Combo->Free();
  // The fixture's pointer is cleared at once, so nothing that runs later, the teardown included,
  // finds a freed item through it.
  F->Combo = nullptr;
  test_support::PumpFor(50);
  EXPECT_FALSE(IsWindow(list)) << "the list went with its combo";
  EXPECT_FALSE(IsWindow(editor)) << "and the editor with its control";
  // The combo's link goes from the bar together with the item, which leaves two of the bar's
  // links.
  EXPECT_EQ(F->Bar->ItemLinks()->Count(), 2);
  HWND focus = GetFocus();
  EXPECT_TRUE(focus == F->Form->Handle() || IsChild(F->Form->Handle(), focus)) << "the focus stays on the form";
  // The edit still opens and saves.
  HWND edit = OpenEditor(F->EditControl());
  ASSERT_NE(edit, nullptr);
  test_support::TypeHandled({'O', 'K', VK_RETURN});
  EXPECT_EQ(F->Edit->Text(), L"ok");
}

}  // namespace

namespace {

// Ends a step that leaves the window unanswering instead of hanging the run:
// past the bound it reports the step, cancels the mode of the watched window
// and, when the thread still does not come back, ends the program.
class TStepWatchdog {
 public:
  // The thread starts inside this constructor and uses the mutex, the condition and the flags
  // immediately. Members are initialised in the order they are declared, so FThread has to remain
  // the last one.
  explicit TStepWatchdog(DWORD ABoundMs) : FBound(ABoundMs), FThread([this] { Watch(); }) {}
  ~TStepWatchdog() {
    {
      // The flag is set under the mutex. Otherwise the watcher could test it, find it false, and
      // miss the notification sent just before it goes to sleep, and the join would then last
      // until the bound ran out.
      std::lock_guard<std::mutex> lock(FMutex);
      FStop = true;
    }
    FWake.notify_all();
    FThread.join();
  }
  // A new step starts: its bound runs from now.
  void Step(const char* AName, HWND AWindow) {
    std::lock_guard<std::mutex> lock(FMutex);
    FName = AName;
    FWindow = AWindow;
    // The watcher compares this counter, not the name, so two steps in a row with the same name
    // still count as different ones and the second gets a full bound.
    ++FStep;
    FWake.notify_all();
  }
  bool Fired() const { return FFired; }

 private:
  // Runs on the watchdog's own thread and holds the mutex except while waiting, which is what lets
  // Step get in. A wait that ends with true means a new step or the stop, and the loop starts
  // over. With a bound of 8000, a stuck step is cancelled after 8 seconds and the process ended
  // after 16. The time runs from construction, even before the first Step.
  void Watch() {
    std::unique_lock<std::mutex> lock(FMutex);
    while (!FStop) {
      const unsigned step = FStep;
      if (FWake.wait_for(lock, std::chrono::milliseconds(FBound), [&] { return FStop || FStep != step; })) continue;
      // The flag is never cleared. If cancelling the mode frees the step, the test runs on to its
      // end and still fails there on Fired.
      FFired = true;
      std::fprintf(stderr, "watchdog: \"%s\" did not finish in %lu ms; cancelling the window's mode\n", FName,
                   static_cast<unsigned long>(FBound));
      // The message is posted, not sent: SendMessage would wait for the very thread that has
      // stopped answering, and the watcher would hang along with it.
      if (FWindow) PostMessageW(FWindow, WM_CANCELMODE, 0, 0);
      if (FWake.wait_for(lock, std::chrono::milliseconds(FBound), [&] { return FStop || FStep != step; })) continue;
      std::fprintf(stderr, "watchdog: \"%s\" still hangs: the test ends here\n", FName);
      // TerminateProcess ends the program without the C runtime's exit work, so the report is
      // flushed by hand first.
      std::fflush(stderr);
      TerminateProcess(GetCurrentProcess(), 3);
    }
  }

  const DWORD FBound;
  std::mutex FMutex;
  std::condition_variable FWake;
  bool FStop = false;
  unsigned FStep = 0;
  const char* FName = "";
  HWND FWindow = nullptr;
  // Atomic because the test's thread reads it through Fired without taking the mutex while the
  // watcher may be writing it.
  std::atomic<bool> FFired{false};
  std::thread FThread;
};

// Steps run from a thread timer, so they run inside whatever loop serves the
// thread (a pop-up menu's own); each waits until its condition holds. A step
// that waits past the bound fails and closes the open menus, so the loop ends.
class TTimerScript {
 public:
  struct TStep {
    const char* Name;
    // Polled on every tick until it returns true, so it should only look at the state and cope
    // with a menu or control that does not exist yet. Run is then called once.
    std::function<bool()> Ready;
    std::function<void()> Run;
  };
  explicit TTimerScript(std::vector<TStep> ASteps) : FSteps(std::move(ASteps)) {
    // A timer procedure gets no pointer of the caller's, so the running script is kept in a
    // static. Only one script can exist at a time, and the static is set before the timer starts.
    GCurrent = this;
    FStart = GetTickCount();
    // With no window the timer belongs to the calling thread, and its procedure is called by
    // whichever message loop there dispatches WM_TIMER. The id passed in is ignored, so the
    // returned one has to be kept for KillTimer.
    FTimer = SetTimer(nullptr, 0, 20, &Tick);
  }
  ~TTimerScript() {
    KillTimer(nullptr, FTimer);
    GCurrent = nullptr;
  }
  // This is also true after a step has waited in vain, because the time-out moves FNext to the
  // end. That failure is recorded separately, so Done alone does not prove that every step ran.
  bool Done() const { return FNext == FSteps.size(); }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    TTimerScript* self = GCurrent;
    // A step may pump messages itself, and the timer then fires again inside it. FRunning turns
    // such a nested tick away, so no step starts before the one in progress has returned.
    if (!self || self->Done() || self->FRunning) return;
    self->FRunning = true;
    TStep& step = self->FSteps[self->FNext];
    if (step.Ready()) {
      // The script moves on and restarts its clock before Run is called. Whatever time Run takes
      // is therefore charged to the wait for the next step.
      ++self->FNext;
      self->FStart = GetTickCount();
      step.Run();
    } else if (GetTickCount() - self->FStart > 5000) {
      ADD_FAILURE() << "the script waited in vain before \"" << step.Name << "\"";
      // Going to the end stops all further steps, so later ones cannot send keys to the wrong
      // window. Closing the active chain then lets a pop-up menu's loop return to the test.
      self->FNext = self->FSteps.size();
      if (TCustomdxBarControl* active = GetActiveBarControl()) active->CloseUpChain();
    }
    self->FRunning = false;
  }

  static inline TTimerScript* GCurrent = nullptr;
  std::vector<TStep> FSteps;
  size_t FNext = 0;
  bool FRunning = false;
  // Unsigned subtraction keeps the elapsed time right when the tick count wraps: from 0xFFFFFF00
  // to 0x00000100 it gives 0x200, which is 512 ms.
  DWORD FStart = 0;
  UINT_PTR FTimer = 0;
};

// A second toolbar opens a menu that holds an edit and a combo of their own.
class EditComboMenuInputTest : public EditComboInputTest {
 protected:
  void SetUp() override {
    EditComboInputTest::SetUp();
    MenuEdit = new TdxBarEdit(F->Form);
    MenuEdit->SetCategory(0);
    MenuEdit->SetCaption(L"Find");
    MenuCombo = new TdxBarCombo(F->Form);
    MenuCombo->SetCategory(0);
    MenuCombo->SetCaption(L"Zoom");
    for (const wchar_t* s : {L"50%", L"100%", L"200%"}) MenuCombo->Items()->Add(s);
    Tools = new TdxBarSubItem(F->Form);
    Tools->SetCategory(0);
    Tools->SetCaption(L"Tools");
    // The order matters to the tests: the edit becomes row 0 and the combo row 1, the numbers
    // later passed to MenuControl.
    Tools->ItemLinks()->AddItem(MenuEdit);
    Tools->ItemLinks()->AddItem(MenuCombo);
    MenuBar = F->Manager->Bars()->Add();
    MenuBar->ItemLinks()->AddItem(Tools);
    MenuToolbar = F->Show(MenuBar, dsTop, 0, 1);
    test_support::PumpFor(50);
  }
  // The sub-item's links have a bar control only while the menu is open, and a cast of null gives
  // null. The tests therefore use a null result as the sign that the menu is closed.
  TdxBarSubMenuControl* Menu() const { return dynamic_cast<TdxBarSubMenuControl*>(Tools->ItemLinks()->BarControl()); }
  // The row controls belong to the open menu, so this is called after OpenMenu, and again for each
  // newly opened menu.
  TdxBarWinControl* MenuControl(int AIndex) const {
    return dynamic_cast<TdxBarWinControl*>(Tools->ItemLinks()->Links(AIndex)->Control());
  }
  TdxBarSubMenuControl* OpenMenu() {
    const TRect r = MenuBar->ItemLinks()->Links(0)->ItemRect();
    Click(MenuToolbar->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
    WaitFor([&] { return Menu() && IsWindowVisible(Menu()->Handle()); });
    test_support::PumpFor(50);
    // Looked up anew after the wait, so a menu that failed to open comes back as null for the
    // caller to assert on.
    return Menu();
  }
  // A click on the row's edit part opens its editor with the focus.
  HWND Enter(TdxBarWinControl* AControl) {
    const TRect r = AControl->CalcInnerRect();
    Click(Menu()->ClientToScreen(TPoint{(r.Left + r.Right) / 2 - 10, (r.Top + r.Bottom) / 2}));
    // The control must count itself as focused and its window must hold the system's focus. Either
    // one alone can be true for a moment while the editor is being opened.
    WaitFor([&] { return AControl->HasFocus() && GetFocus() == AControl->InnerHandle(); });
    return AControl->InnerHandle();
  }
  bool MenuListShown() const {
    TdxBarDropDownListBox* list = MenuCombo->ListBox();
    // The order of the tests matters: the list may not exist yet, and HandleAllocated is asked
    // before Handle so that merely looking does not create its window.
    return list && list->HandleAllocated() && IsWindowVisible(list->Handle());
  }

  TdxBarEdit* MenuEdit = nullptr;
  TdxBarCombo* MenuCombo = nullptr;
  TdxBarSubItem* Tools = nullptr;
  TdxBar* MenuBar = nullptr;
  TdxBarControl* MenuToolbar = nullptr;
};

// Escape in a menu's edit or combo leaves the editor and drops the typing but
// keeps the menu open with the row selected; the next Escape closes the menu.
TEST_F(EditComboMenuInputTest, EscapeInAMenusEditorSelectsTheRowAgain) {
  struct TCase {
    const char* Name;
    int Row;
    bool OpenList, AlwaysSave;
  };
  // The second case shows that Escape drops the typing even with AlwaysSaveText set. The last one
  // expects a single Escape to close the list and the editor together while the menu stays.
  const TCase cases[] = {{"edit", 0, false, false},
                         {"edit, always save", 0, false, true},
                         {"combo", 1, false, false},
                         {"combo with its list open", 1, true, false}};
  TStepWatchdog watchdog(8000);
  for (const TCase& c : cases) {
    MenuEdit->SetText(L"old");
    MenuCombo->SetText(L"old");
    F->Manager->AlwaysSaveText = c.AlwaysSave;
    watchdog.Step("open the menu", F->Form->Handle());
    TdxBarSubMenuControl* menu = OpenMenu();
    ASSERT_NE(menu, nullptr) << c.Name;
    TdxBarWinControl* control = MenuControl(c.Row);
    ASSERT_NE(control, nullptr) << c.Name;
    watchdog.Step("enter the editor", menu->Handle());
    HWND editor = Enter(control);
    ASSERT_TRUE(control->HasFocus()) << c.Name;
    ASSERT_EQ(GetFocus(), editor) << c.Name;
    watchdog.Step("type", menu->Handle());
    test_support::TypeHandled({'N', 'E', 'W'});
    EXPECT_EQ(control->GetText(), L"new") << c.Name;
    if (c.OpenList) {
      test_support::TypeHandled({VK_F4});
      ASSERT_TRUE(MenuListShown()) << c.Name;
    }

    // The watched window changes with the step. While the menu should survive it is the menu; for
    // the step that closes the menu it is the form, so the watchdog is not left with the handle of
    // a destroyed window.
    watchdog.Step("the first Escape", menu->Handle());
    test_support::TypeHandled({VK_ESCAPE});
    WaitFor([&] { return !control->HasFocus(); });
    // The pointer is compared with the one from OpenMenu, so a menu that closed and opened again
    // would be noticed unless it came back at the same address.
    ASSERT_EQ(Menu(), menu) << c.Name << ": the menu stays open";
    EXPECT_TRUE(IsWindowVisible(menu->Handle())) << c.Name;
    EXPECT_EQ(GetActiveBarControl(), menu) << c.Name << ": and stays the head of the chain";
    EXPECT_EQ(menu->GetSelectedItemControl(), control) << c.Name << ": with the row selected";
    EXPECT_FALSE(menu->SelectedByMouse()) << c.Name << ": by the keyboard, though the click left the pointer there";
    EXPECT_FALSE(control->HasFocus()) << c.Name << ": not editing";
    EXPECT_FALSE(IsWindowVisible(editor)) << c.Name;
    EXPECT_FALSE(MenuListShown()) << c.Name;
    EXPECT_EQ((c.Row == 0 ? MenuEdit : MenuCombo)->Text(), L"old")
        << c.Name << ": Escape keeps nothing";
    EXPECT_NE(GetFocus(), editor) << c.Name;
    // The case with always save would write its picture under the same name as the plain edit
    // case, so it takes none. The other three give "edit", "combo" and "list".
    if (!c.AlwaysSave) {
      test_support::PumpFor(50);
      const std::wstring name = c.Row == 0 ? L"edit" : c.OpenList ? L"list" : L"combo";
      EXPECT_TRUE(vamire_test::CaptureWindow(menu->Handle())
                      .SavePng(L"bars_menu_escape_" + name + (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") +
                               L".png"));
    }

    watchdog.Step("Enter opens the editor again", menu->Handle());
    test_support::TypeHandled({VK_RETURN});
    WaitFor([&] { return control->HasFocus(); });
    EXPECT_TRUE(control->HasFocus()) << c.Name << ": the selected row answers the keyboard";
    // The editor was left with "new" in it, so seeing "old" proves that it is loaded from the item
    // again each time it opens.
    EXPECT_EQ(control->GetText(), L"old") << c.Name << ": the editor starts from the kept text";
    test_support::TypeHandled({VK_ESCAPE});
    WaitFor([&] { return !control->HasFocus(); });
    EXPECT_EQ(Menu(), menu) << c.Name;

    watchdog.Step("the second Escape", F->Form->Handle());
    test_support::TypeHandled({VK_ESCAPE});
    WaitFor([&] { return Menu() == nullptr; });
    EXPECT_EQ(Menu(), nullptr) << c.Name << ": the next Escape closes the menu";
    EXPECT_EQ(MenuToolbar->GetSelectedItemControl(), MenuBar->ItemLinks()->Links(0)->Control())
        << c.Name << ": as it does, back on the toolbar's row";
    // Closing the menu leaves the toolbar active with its item selected. This further Escape ends
    // that too, so the next case's click opens the menu from an idle state.
    test_support::TypeHandled({VK_ESCAPE});
    WaitFor([&] { return GetActiveBarControl() == nullptr; });
    EXPECT_EQ(GetActiveBarControl(), nullptr) << c.Name;
    test_support::PumpFor(50);
  }
  watchdog.Step("done", nullptr);
  EXPECT_FALSE(watchdog.Fired()) << "a step stopped answering";
}

// The pointer over a menu's open editor is over the editor's own window, yet
// still over the menu: the row stays the tracked one and the menu hot until
// the pointer really leaves the menu.
TEST_F(EditComboMenuInputTest, ThePointerOverAMenusOpenEditorStaysOverTheMenu) {
  TStepWatchdog watchdog(8000);
  watchdog.Step("open the menu", F->Form->Handle());
  TdxBarSubMenuControl* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  TdxBarWinControl* control = MenuControl(0);
  ASSERT_NE(control, nullptr);
  watchdog.Step("enter the editor", menu->Handle());
  HWND editor = Enter(control);
  ASSERT_EQ(GetFocus(), editor);
  const TRect box = pointer_test::ScreenRect(editor);
  const TPoint inside{(box.Left + box.Right) / 2 + 3, (box.Top + box.Bottom) / 2};
  MoveTo(inside);
  // A precondition for the rest: if the pointer were over the menu's own window, the checks below
  // would pass without testing anything.
  ASSERT_EQ(WindowFromPoint(POINT{inside.X, inside.Y}), editor) << "the pointer is over the editor's window";
  // Leaving is noticed with some delay, so a wrong loss of the hot state gets 300 ms to appear
  // before the menu is checked.
  test_support::PumpFor(300);
  EXPECT_EQ(menu->ViewState(), 1) << "the menu is still hot";
  EXPECT_EQ(menu->TrackedControl(), control) << "and the row still tracked";

  watchdog.Step("leave the menu", menu->Handle());
  const TRect menuBox = pointer_test::ScreenRect(menu->Handle());
  // This point is 40 pixels to the right of the menu's window. Unlike the stay over the editor,
  // the real leave can be waited for, by ViewState going from 1 to 0.
  MoveTo(TPoint{menuBox.Right + 40, menuBox.Top + 5});
  WaitFor([&] { return menu->ViewState() == 0; });
  EXPECT_EQ(menu->ViewState(), 0) << "the real leave is still seen";
  EXPECT_EQ(menu->TrackedControl(), nullptr);

  watchdog.Step("close", F->Form->Handle());
  test_support::TypeHandled({VK_ESCAPE});
  WaitFor([&] { return !control->HasFocus(); });
  test_support::TypeHandled({VK_ESCAPE});
  WaitFor([&] { return Menu() == nullptr; });
  watchdog.Step("done", nullptr);
  EXPECT_FALSE(watchdog.Fired()) << "a step stopped answering";
}

// The windows that get WM_SETFOCUS while the hook is in.
std::vector<HWND> GFocused;
// Kept in a global because the hook procedure, which has no context argument, passes it on to
// CallNextHookEx.
HHOOK GFocusHook = nullptr;
LRESULT CALLBACK RecordFocus(int ACode, WPARAM AWParam, LPARAM ALParam) {
  const auto* msg = reinterpret_cast<const CWPSTRUCT*>(ALParam);
  // WM_SETFOCUS is sent, not posted, so a WH_CALLWNDPROC hook sees it before the window does. The
  // windows are stored in the order they got the focus, detours included, which GetFocus at the
  // end could not show.
  if (ACode == HC_ACTION && msg->message == WM_SETFOCUS) GFocused.push_back(msg->hwnd);
  return CallNextHookEx(GFocusHook, ACode, AWParam, ALParam);
}

// The focus that leaves a menu's editor goes straight back to the window that
// had it: the menu, which the hidden editor hands it to on the way, passes it
// on to nobody else. A menu whose selected row is an editor keeps a focus it is
// given, for that editor.
TEST_F(EditComboMenuInputTest, TheFocusLeavingAMenusEditorGoesStraightBack) {
  // This edit gives the focus a known owner before the menu opens. Without it the form could
  // rightly be the window to return to, and the check for a detour through the form would mean
  // nothing.
  auto* before = new TEdit(F->Form);
  before->SetParent(F->Form);
  before->SetBounds(10, 220, 120, 22);
  before->SetFocus();
  test_support::PumpFor(30);
  ASSERT_EQ(GetFocus(), before->Handle());
  TStepWatchdog watchdog(8000);
  watchdog.Step("open the menu", F->Form->Handle());
  TdxBarSubMenuControl* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  TdxBarWinControl* control = MenuControl(0);
  watchdog.Step("enter the editor", menu->Handle());
  HWND editor = Enter(control);
  ASSERT_EQ(GetFocus(), editor);

  watchdog.Step("Escape", menu->Handle());
  GFocused.clear();
  // The hook goes in only after the editor has the focus, and the list is cleared first, so it
  // records the way out and not the way in. It covers this thread alone, which is why no module
  // handle is needed.
  GFocusHook = SetWindowsHookExW(WH_CALLWNDPROC, RecordFocus, nullptr, GetCurrentThreadId());
  ASSERT_NE(GFocusHook, nullptr);
  test_support::TypeHandled({VK_ESCAPE});
  WaitFor([&] { return !control->HasFocus(); });
  // The hook stays in during this pump, so a focus change that arrives late is recorded as well.
  test_support::PumpFor(50);
  UnhookWindowsHookEx(GFocusHook);
  EXPECT_EQ(GetFocus(), before->Handle()) << "back where it was";
  EXPECT_EQ(std::count(GFocused.begin(), GFocused.end(), F->Form->Handle()), 0) << "never by way of the form";
  ASSERT_EQ(Menu(), menu);
  ASSERT_EQ(menu->GetSelectedItemControl(), control);

  watchdog.Step("the focus given to the menu", menu->Handle());
  ::SetFocus(menu->Handle());
  // The edit's row is still selected after the Escape, and that is the condition under which the
  // menu keeps the focus. The assertions before this step make sure it holds.
  EXPECT_EQ(GetFocus(), menu->Handle()) << "kept for the selected editor row";
  test_support::TypeHandled({VK_ESCAPE});
  WaitFor([&] { return Menu() == nullptr; });
  watchdog.Step("done", nullptr);
  EXPECT_FALSE(watchdog.Fired()) << "a step stopped answering";
}

// On a toolbar Escape still leaves the editor and closes the toolbar's chain.
TEST_F(EditComboMenuInputTest, EscapeInAToolbarsEditorClosesTheToolbar) {
  TStepWatchdog watchdog(8000);
  // The two controls have different types, so both are cast to the common base for the braced list
  // to have a single element type.
  for (TdxBarWinControl* control : {static_cast<TdxBarWinControl*>(F->EditControl()),
                                    static_cast<TdxBarWinControl*>(F->ComboControl())}) {
    watchdog.Step("enter the toolbar's editor", F->Form->Handle());
    HWND editor = OpenEditor(control, control == F->EditControl() ? 0 : -20);
    ASSERT_NE(editor, nullptr);
    test_support::TypeHandled({'N', 'E', 'W'});
    watchdog.Step("Escape on the toolbar", F->Form->Handle());
    test_support::TypeHandled({VK_ESCAPE});
    WaitFor([&] { return !control->HasFocus(); });
    EXPECT_FALSE(control->HasFocus());
    // In a menu the first Escape leaves the row selected, but here one Escape ends everything: no
    // selection, an inactive toolbar and no active bar control.
    EXPECT_EQ(F->Toolbar->GetSelectedItemControl(), nullptr) << "nothing stays selected";
    EXPECT_FALSE(F->Toolbar->IsActive());
    EXPECT_EQ(GetActiveBarControl(), nullptr);
    EXPECT_NE(GetFocus(), editor) << "the focus went back";
  }
  watchdog.Step("done", nullptr);
  EXPECT_FALSE(watchdog.Fired()) << "a step stopped answering";
}

// A pop-up menu that runs its own loop keeps running after Escape in its edit
// and ends with the Escape that closes it.
TEST_F(EditComboMenuInputTest, APopupMenusOwnLoopOutlivesEscapeInItsEditor) {
  auto* popup = new TdxBarPopupMenu(F->Form);
  // The same two items already hang in the Tools menu. Each menu has its own links to them, so the
  // row's control is looked up through the pop-up's links, where the edit is again at index 0.
  popup->ItemLinks()->AddItem(MenuEdit);
  popup->ItemLinks()->AddItem(MenuCombo);
  MenuEdit->SetText(L"old");
  auto menu = [popup] { return popup->GetBarControl(); };
  auto edit = [popup] { return dynamic_cast<TdxBarWinControl*>(popup->ItemLinks()->Links(0)->Control()); };
  // The starting values are the opposite of what is expected at the end, so a script that never
  // reaches its last step fails these checks instead of passing by default.
  bool openAfterEscape = false, rowSelected = false, editing = true;
  String kept;
  // The script has to exist before Popup is called, since that call returns only when the menu has
  // closed. Each Run merely sends keys, and the next step's Ready waits for their effect: Down
  // selects the row, Enter opens the editor, the letters give "new", and so on.
  TTimerScript script({
      {"select the edit's row", [&] { return menu() && IsWindowVisible(menu()->Handle()); },
       [] { test_support::SendKeys({VK_DOWN}); }},
      {"open the editor", [&] { return menu()->GetSelectedItemControl() == edit(); },
       [] { test_support::SendKeys({VK_RETURN}); }},
      {"type", [&] { return edit()->HasFocus(); }, [] { test_support::SendKeys({'N', 'E', 'W'}); }},
      {"the first Escape", [&] { return edit()->GetText() == L"new"; },
       [] { test_support::SendKeys({VK_ESCAPE}); }},
      {"the second Escape", [&] { return !edit()->HasFocus(); },
       [&] {
         // The state between the two Escapes can be observed only here, inside the menu's loop,
         // and has to be stored before the second key goes out. After Popup returns, the menu is
         // closed.
         openAfterEscape = menu() && IsWindowVisible(menu()->Handle()) && GetActiveBarControl() == menu();
         rowSelected = menu() && menu()->GetSelectedItemControl() == edit();
         editing = edit()->HasFocus();
         kept = MenuEdit->Text();
         test_support::SendKeys({VK_ESCAPE});
       }},
  });
  // One step covers the whole loop, so the bound is longer than in the other tests. It also
  // exceeds the script's limit of 5000 ms per step, so a single step that waits in vain closes the
  // menu before the watchdog acts.
  TStepWatchdog watchdog(15000);
  watchdog.Step("the pop-up menu's own loop", F->Form->Handle());
  popup->Popup(200, 150);
  watchdog.Step("done", nullptr);
  EXPECT_TRUE(script.Done());
  EXPECT_TRUE(openAfterEscape) << "the first Escape left the menu open";
  EXPECT_TRUE(rowSelected) << "with the edit's row selected";
  EXPECT_FALSE(editing);
  EXPECT_EQ(kept, L"old");
  EXPECT_FALSE(popup->IsOpen()) << "the second Escape closed it and ended the loop";
  EXPECT_EQ(GetActiveBarControl(), nullptr);
  EXPECT_FALSE(watchdog.Fired()) << "the loop stopped answering";
}

}  // namespace
