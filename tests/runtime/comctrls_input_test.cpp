// A tool button bound to an action, clicked with the real mouse, runs the
// action once.
#include <gtest/gtest.h>

#include "ActnList.h"
#include "ComCtrls.h"
#include "controls_test_support.h"

using controls_test::THost;

namespace {

// Serves the thread's messages for at least Milliseconds.
void PumpFor(DWORD Milliseconds) {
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
  EXPECT_EQ(runs.Count, 1);
}

}  // namespace
