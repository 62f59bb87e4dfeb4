// The operator's side of the console's window tests: a button pressed
// through its window (so an error raised in its handler is shown as the
// program shows it), a press of the real pointer on a control or across the
// cells of a grid, a real key served by the program's own loop, and message
// boxes answered with OK.
#pragma once

#include <windows.h>

#include <vector>

#include "DialogService.h"
#include "Forms.h"
#include "Grids.h"
#include "support/RealKeys.h"

namespace app_test {

inline void Press(TWinControl* button) {
  SendMessageW(button->Handle(), BM_CLICK, 0, 0);
  test_support::Pump();
}

// Moves the pointer to the screen point and sends `down` and `up`
// (MOUSEEVENTF_ flags of one button, 0 for none), leaving them queued.
inline void SendMouseAt(const TPoint& point, DWORD down, DWORD up) {
  SetCursorPos(point.X, point.Y);
  test_support::PumpFor(50);
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_MOUSE;
  in[0].mi.dwFlags = down;
  in[1].mi.dwFlags = up;
  SendInput(2, in, sizeof(INPUT));
}

// The same at the control's centre, served until handled.
inline void ClickAt(TControl* control, DWORD down, DWORD up) {
  SendMouseAt(control->ClientToScreen(TPoint{control->Width() / 2, control->Height() / 2}), down, up);
  test_support::PumpFor(150);
}

// Presses the left button at the centre of one grid cell and releases it at
// another's (the same cell for a click), the pointer moved between them: the
// pressed cell stays the grid's current one, the rest is only selected.
inline void DragOverCells(TStringGrid* grid, int fromColumn, int fromRow, int toColumn, int toRow) {
  auto centre = [grid](int column, int row) {
    const TRect r = grid->CellRect(column, row);
    return grid->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  };
  auto press = [](const TPoint& at, DWORD flags) {
    SetCursorPos(at.X, at.Y);
    test_support::PumpFor(60);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    SendInput(1, &in, sizeof(INPUT));
    test_support::PumpFor(120);
  };
  press(centre(fromColumn, fromRow), MOUSEEVENTF_LEFTDOWN);
  press(centre(toColumn, toRow), MOUSEEVENTF_LEFTUP);
}

// The program's loop hands arrows and Tab to the window as dialog keys.
inline void PressKey(WORD key) {
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = key;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 150) {
    Application->ProcessMessages();
    Sleep(5);
  }
}

// Answers every message with OK and keeps its text.
class TMessages : public TDialogAnswerer {
 public:
  TMessages() : FPrevious(SetDialogAnswerer(this)) {}
  ~TMessages() override { SetDialogAnswerer(FPrevious); }
  bool Answer(TDialogRequest& request, int& result) override {
    Texts.push_back(request.Text);
    result = request.Kind == dkMessageDlg ? mrOk : IDOK;
    return true;
  }
  std::vector<String> Texts;

 private:
  TDialogAnswerer* FPrevious;
};

}  // namespace app_test
