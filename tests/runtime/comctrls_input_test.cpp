// A tool button bound to an action, clicked with the real mouse, runs the
// action once.
#include <gtest/gtest.h>

#include <vector>

#include "ActnList.h"
#include "ComCtrls.h"
#include "StdCtrls.h"
#include "controls_test_support.h"

using controls_test::THost;

namespace {

// Serves the thread's messages for at least Milliseconds.
void PumpFor(DWORD Milliseconds) {
  // The unsigned difference of two tick counts stays right even when the counter wraps to zero
  // between them. The body runs once even for a wait of zero.
  const DWORD start = GetTickCount();
  do {
    controls_test::PumpMessages();
    Sleep(10);
  } while (GetTickCount() - start < Milliseconds);
}

struct TRuns : TObject {
  int Count = 0;
  void Run(TObject*) { ++Count; }
};

// The event carries no move flag and no coordinates, so the button acts wherever the cursor
// stands; it has to be moved first. Pumping afterwards lets the posted input reach its window
// before the caller goes on.
void MouseAt(POINT At, DWORD Flags) {
  SetCursorPos(At.x, At.y);
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = Flags;
  SendInput(1, &in, sizeof in);
  PumpFor(120);
}

TEST(ToolBarInputTest, AClickOnABoundButtonRunsItsAction) {
  InitializeUnits({ImgListUnit, ActnListUnit, ComCtrlsUnit});
  THost host(nullptr);
  host.SetBounds(60, 60, 240, 80);
  TRuns runs;
  auto* action = new TAction(&host);
  action->SetCaption(L"Add");
  action->SetOnExecute(TNotifyEvent(&runs, &TRuns::Run));
  auto* bar = new TToolBar(&host);
  bar->SetParent(&host);
  bar->SetBounds(0, 0, 240, 30);
  bar->SetShowCaptions(true);
  bar->SetButtonWidth(60);
  auto* plain = new TToolButton(&host);
  plain->SetParent(bar);
  plain->SetCaption(L"Plain");
  auto* button = new TToolButton(&host);
  button->SetParent(bar);
  button->SetAction(action);
  host.HandleNeeded();
  ShowWindow(host.Handle(), SW_SHOW);
  SetForegroundWindow(host.Handle());
  PumpFor(200);

  // Left and Top of a button count from the bar's client area, while SetCursorPos takes screen
  // coordinates.
  const TPoint centre = bar->ClientToScreen(TPoint{button->Left() + button->Width() / 2, button->Top() + button->Height() / 2});
  MouseAt(POINT{centre.X, centre.Y}, MOUSEEVENTF_LEFTDOWN);
  MouseAt(POINT{centre.X, centre.Y}, MOUSEEVENTF_LEFTUP);
  PumpFor(200);
  EXPECT_EQ(runs.Count, 1);

  // Disabled with its action, the button takes no click.
  action->SetEnabled(false);
  PumpFor(100);
  MouseAt(POINT{centre.X, centre.Y}, MOUSEEVENTF_LEFTDOWN);
  MouseAt(POINT{centre.X, centre.Y}, MOUSEEVENTF_LEFTUP);
  PumpFor(200);
  // The count is still the 1 of the first click, so the second one added nothing.
  EXPECT_EQ(runs.Count, 1);
}

// Presses the keys in the order given and lets them go in reverse, as a hand does: Ctrl and Tab
// become Ctrl down, Tab down, Tab up, Ctrl up. One SendInput call sends the whole chord, so other
// input cannot fall between its keys.
void Keys(std::initializer_list<WORD> Chord) {
  std::vector<INPUT> input;
  for (WORD k : Chord) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = k;
    input.push_back(in);
  }
  // Chord.end() lies one past the last key, so the step back comes before the read.
  for (auto k = Chord.end(); k != Chord.begin();) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = *--k;
    in.ki.dwFlags = KEYEVENTF_KEYUP;
    input.push_back(in);
  }
  SendInput(UINT(input.size()), input.data(), sizeof(INPUT));
  PumpFor(200);
}

struct TPageMoves : TObject {
  std::vector<String> Lines;
  void Changed(TObject* Sender) { Lines.push_back(static_cast<TPageControl*>(Sender)->ActivePage()->Name()); }
};

// Ctrl+Tab from a control on a page turns to the next page with a tab and
// takes the focus along; Ctrl+Shift+Tab turns back.
TEST(PageControlInputTest, CtrlTabTurnsThePagesAndTheFocusFollows) {
  InitializeUnits({ImgListUnit, ActnListUnit, StdCtrlsUnit, ComCtrlsUnit});
  THost host(nullptr);
  host.SetBounds(60, 60, 320, 200);
  auto* pages = new TPageControl(&host);
  pages->SetParent(&host);
  pages->SetBounds(4, 4, 300, 180);
  TPageMoves moves;
  pages->OnChange = TNotifyEvent(&moves, &TPageMoves::Changed);
  std::vector<TEdit*> edits;
  for (const wchar_t* name : {L"A", L"Hidden", L"C"}) {
    auto* sheet = new TTabSheet(&host);
    sheet->SetName(name);
    sheet->SetCaption(name);
    sheet->SetPageControl(pages);
    auto* edit = new TEdit(&host);
    edit->SetParent(sheet);
    edit->SetBounds(8, 8, 120, 21);
    edits.push_back(edit);
  }
  // The page in the middle loses its tab, so a turn from A has to skip index 1 and land on index
  // 2.
  pages->Pages(1)->SetTabVisible(false);
  host.HandleNeeded();
  ShowWindow(host.Handle(), SW_SHOW);
  SetForegroundWindow(host.Handle());
  PumpFor(200);
  edits[0]->SetFocus();
  PumpFor(100);
  // The keys go to whatever window has the focus, so without it here the rest of the test would
  // mean nothing.
  ASSERT_EQ(GetFocus(), edits[0]->Handle());

  Keys({VK_CONTROL, VK_TAB});
  EXPECT_EQ(pages->ActivePage(), pages->Pages(2)) << "the page without a tab is passed over";
  EXPECT_EQ(GetFocus(), edits[2]->Handle()) << "the focus left the hidden page";
  Keys({VK_CONTROL, VK_SHIFT, VK_TAB});
  EXPECT_EQ(pages->ActivePage(), pages->Pages(0));
  EXPECT_EQ(GetFocus(), edits[0]->Handle());
  // Each turn is reported once, and the handler already sees the new page as ActivePage.
  EXPECT_EQ(moves.Lines, (std::vector<String>{L"C", L"A"}));
}

}  // namespace
