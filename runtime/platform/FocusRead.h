// Reading the keyboard focus once for many questions. While a scope lives on
// this thread, TWinControl::Focused() asks the window server for the focus
// once, not once a call: a view worked out from a control's state, or a form
// being read, asks many controls many times over. A focus message to a
// runtime window, or one going away, makes the next read ask again.
#pragma once

#include <windows.h>

class TFocusReadScope {
 public:
  TFocusReadScope();
  ~TFocusReadScope();
  TFocusReadScope(const TFocusReadScope&) = delete;
  TFocusReadScope& operator=(const TFocusReadScope&) = delete;
};

// The window with the keyboard focus on this thread, as Focused() reads it.
HWND ReadFocusWindow();
