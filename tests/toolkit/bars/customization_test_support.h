// Answering the customization dialogs while they run modally: real keys sent
// to the dialog once it is up and in front.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "Controls.h"

namespace bars_test {

// Runs Steps one by one while a dialog window of the class is up and in
// front, each a moment after the one before so that the keys it sent have
// arrived; a dialog still up when the steps are done or time is out is
// cancelled, so a failing test never hangs in the modal loop.
class TModalDriver {
 public:
  using TStep = std::function<void(HWND)>;
  TModalDriver(const wchar_t* AClassName, std::vector<TStep> ASteps)
      : FClassName(AClassName), FSteps(std::move(ASteps)) {
    Current = this;
    FStart = GetTickCount();
    FTimer = SetTimer(nullptr, 0, 40, &TModalDriver::Tick);
  }
  ~TModalDriver() {
    KillTimer(nullptr, FTimer);
    Current = nullptr;
  }
  size_t StepsRun() const { return FNext; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (Current) Current->Step();
  }
  void Step() {
    HWND dialog = FindWindowW(FClassName, nullptr);
    if (!dialog || !IsWindowVisible(dialog) || GetTickCount() - FLast < 250) return;
    if (GetTickCount() - FStart > 15000) {
      PostMessageW(dialog, WM_CLOSE, 0, 0);
      return;
    }
    if (GetForegroundWindow() != dialog) {
      SetForegroundWindow(dialog);
      return;
    }
    FLast = GetTickCount();
    if (FNext < FSteps.size())
      FSteps[FNext++](dialog);
    else if (FNext++ > FSteps.size() + 4)
      PostMessageW(dialog, WM_CLOSE, 0, 0);
  }
  static inline TModalDriver* Current = nullptr;
  const wchar_t* FClassName;
  std::vector<TStep> FSteps;
  size_t FNext = 0;
  DWORD FStart = 0, FLast = 0;
  UINT_PTR FTimer = 0;
};

template <class T>
T* FormOf(HWND AWindow) {
  return dynamic_cast<T*>(FindControl(AWindow));
}

}  // namespace bars_test
