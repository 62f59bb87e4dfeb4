// The first visible top-level window of a process, or null: how the start-up
// benchmark and the start-up tracer tell that a program's start has ended.
#pragma once
#include <windows.h>

struct TFirstShownWindow {
  DWORD Process;
  HWND Window;

  static BOOL CALLBACK Visit(HWND window, LPARAM data) {
    auto* self = reinterpret_cast<TFirstShownWindow*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != self->Process || !IsWindowVisible(window)) return TRUE;
    self->Window = window;
    return FALSE;
  }
};

inline HWND FirstShownWindow(DWORD process) {
  TFirstShownWindow shown{process, nullptr};
  EnumWindows(&TFirstShownWindow::Visit, reinterpret_cast<LPARAM>(&shown));
  return shown.Window;
}
