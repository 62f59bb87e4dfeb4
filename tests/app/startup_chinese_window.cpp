// A second floor for the start-up benchmark, beside the minimal program: the
// least a window program pays under Wine to show a window with Chinese text, as
// the console's first window does. It shows a captioned window drawing one line
// in the console's UI face (which brings the display driver, the font engine and
// the Chinese font file), and ends when that window is closed.
// Built with STARTUP_PLATFORM_WORK, it first asks of the platform what the
// console's units ask while they start, with none of the console's own work: the
// common controls, the theme, composition and blending libraries, the GDI+ probe
// and two window-procedure hooks of the thread. What that costs the console
// cannot avoid; the rest of its start is its own.
#include <windows.h>
#ifdef STARTUP_PLATFORM_WORK
#include <commctrl.h>
#endif

namespace {

const wchar_t kText[] = L"\u5927\u5385 A \u89c6\u9891\u5899\u63a7\u5236\u53f0";  // the hall, the wall console

HFONT UiFont() {
  LOGFONTW font{};
  HDC screen = GetDC(nullptr);
  font.lfHeight = -MulDiv(9, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  font.lfCharSet = DEFAULT_CHARSET;
  lstrcpyW(font.lfFaceName, L"\u5b8b\u4f53");
  return CreateFontIndirectW(&font);
}

HFONT font = nullptr;

#ifdef STARTUP_PLATFORM_WORK
LRESULT CALLBACK PassOn(int code, WPARAM wParam, LPARAM lParam) { return CallNextHookEx(nullptr, code, wParam, lParam); }

void AskWhatTheUnitsAsk() {
  InitCommonControls();
  INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&classes);
  LoadLibraryW(L"uxtheme.dll");
  LoadLibraryW(L"dwmapi.dll");
  LoadLibraryW(L"msimg32.dll");
  if (HMODULE probe = LoadLibraryExW(L"gdiplus.dll", nullptr, DONT_RESOLVE_DLL_REFERENCES)) FreeLibrary(probe);
  SetWindowsHookExW(WH_CALLWNDPROC, &PassOn, nullptr, GetCurrentThreadId());
  SetWindowsHookExW(WH_CALLWNDPROC, &PassOn, nullptr, GetCurrentThreadId());
}
#endif

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      HGDIOBJ old = SelectObject(dc, font);
      SetBkMode(dc, TRANSPARENT);
      DrawTextW(dc, kText, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      SelectObject(dc, old);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
#ifdef STARTUP_PLATFORM_WORK
  AskWhatTheUnitsAsk();
#endif
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"StartupChineseWindow";
  if (!RegisterClassW(&windowClass)) return 1;
  font = UiFont();
  // Measured before the window shows, as a form lays out its texts before it shows.
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  SIZE extent{};
  GetTextExtentPoint32W(screen, kText, lstrlenW(kText), &extent);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"\u89c6\u9891\u5899", WS_OVERLAPPEDWINDOW, 40, 40,
                                extent.cx + 80, extent.cy + 80, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  DeleteObject(font);
  return 0;
}
