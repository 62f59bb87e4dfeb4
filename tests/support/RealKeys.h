// Real keys for tests that need the keyboard: typed through the system's
// input queue (so thread hooks and TranslateMessage see them as a person's),
// and a pump that serves the window while they arrive.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <vector>

#include "HostForm.h"

namespace test_support {

// Serves the thread's messages for at least `milliseconds`.
inline void PumpFor(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  do {
    Pump();
    Sleep(5);
  } while (GetTickCount() - start < milliseconds);
}

// Presses the keys in order and releases them in reverse (a chord such as
// Ctrl+Tab) through the input queue, and returns at once: whatever loop runs
// next (a popup's own, say) serves them.
inline void SendKeys(std::initializer_list<WORD> keys) {
  std::vector<INPUT> input;
  for (WORD key : keys) {
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wVk = key;
    input.push_back(down);
  }
  for (auto it = keys.end(); it != keys.begin();) {
    INPUT up{};
    up.type = INPUT_KEYBOARD;
    up.ki.wVk = *--it;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    input.push_back(up);
  }
  SendInput(UINT(input.size()), input.data(), sizeof(INPUT));
}

// SendKeys, then serves the window for 100 ms.
inline void Type(std::initializer_list<WORD> keys) {
  SendKeys(keys);
  PumpFor(100);
}

// Key releases the thread has taken from its queue (a thread hook sees SendInput's keys).
inline int& TakenKeyUps() {
  static int count = 0;
  return count;
}
inline LRESULT CALLBACK CountTakenKeyUps(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && (lParam & 0x80000000)) ++TakenKeyUps();
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Serves the thread through the program's own loop until `expected` key
// releases have been taken and handled: on a loaded machine they arrive on
// their own time.
inline void ServeUntilKeyUpsTaken(int expected) {
  const DWORD start = GetTickCount();
  while (TakenKeyUps() < expected && GetTickCount() - start < 5000) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Application->ProcessMessages();
  }
  Application->ProcessMessages();
}

// Keys as Type sends them, waited for until every release has been taken
// and handled.
inline void TypeHandled(std::initializer_list<WORD> keys) {
  HHOOK hook = SetWindowsHookExW(WH_KEYBOARD, &CountTakenKeyUps, nullptr, GetCurrentThreadId());
  const int expected = TakenKeyUps() + int(keys.size());
  Type(keys);
  ServeUntilKeyUpsTaken(expected);
  UnhookWindowsHookEx(hook);
}

// Keys served by the program's own loop from the first, as a person's keys
// are: the loop offers each to the menus' shortcuts and to the focused
// control before the window gets it.
inline void TypeInProgram(std::initializer_list<WORD> keys) {
  HHOOK hook = SetWindowsHookExW(WH_KEYBOARD, &CountTakenKeyUps, nullptr, GetCurrentThreadId());
  const int expected = TakenKeyUps() + int(keys.size());
  SendKeys(keys);
  ServeUntilKeyUpsTaken(expected);
  UnhookWindowsHookEx(hook);
}

}  // namespace test_support
