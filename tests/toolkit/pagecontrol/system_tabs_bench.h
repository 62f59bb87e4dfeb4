// The platform's tab control that the page-control benchmarks set beside
// ours: a child of a plain host window, in the default GUI font, with one
// tab per caption. Made on the calling thread (the benchmark's plain one).
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <vector>

inline HWND SystemTabs(HWND Host, DWORD Style, int Width, int Height, const std::vector<const wchar_t*>& Captions) {
  HWND tabs = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | Style, 0, 0, Width, Height, Host,
                              nullptr, nullptr, nullptr);
  SendMessageW(tabs, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  for (size_t i = 0; i < Captions.size(); ++i) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<wchar_t*>(Captions[i]);
    SendMessageW(tabs, TCM_INSERTITEMW, WPARAM(i), reinterpret_cast<LPARAM>(&item));
  }
  return tabs;
}
