// The operator's hands on the real program (TProgramRun), from outside its
// process: its child windows found by class and text, the real pointer and
// keys, and its native menus (the grid's pop-up and the menu bar) chosen by
// the text of an item, as a person picks them.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "ProgramRun.h"
#include "System.h"

namespace app_test {

inline const TChild* Find(const std::vector<TChild>& children, const wchar_t* kind, const wchar_t* text = nullptr) {
  for (const TChild& c : children)
    if (c.Class == kind && (!text || c.Text == text)) return &c;
  return nullptr;
}

// The visible child of `window` whose text is `text`, or null.
inline const TChild* Texted(HWND window, const String& text) {
  static std::vector<TChild> children;
  children = Children(window);
  for (const TChild& c : children)
    if (c.Text == text) return &c;
  return nullptr;
}

inline POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

inline void MoveTo(POINT at) {
  SetCursorPos(at.x, at.y);
  Sleep(80);
}
inline void Mouse(DWORD flags) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags;
  SendInput(1, &in, sizeof in);
  Sleep(120);
}
// A mouse event that carries its place on the screen, `at`: the program
// reads a pointer moved by SetCursorPos as the X server's motion, which may
// come to it late, after a button event that took the pointer's place of
// the moment; an event with its own place goes where it was aimed.
inline void MouseAt(POINT at, DWORD flags) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  // The middle of the pixel in the 0 to 65535 range the screen is mapped to.
  in.mi.dx = LONG((2LL * at.x + 1) * 65536 / (2LL * GetSystemMetrics(SM_CXSCREEN)));
  in.mi.dy = LONG((2LL * at.y + 1) * 65536 / (2LL * GetSystemMetrics(SM_CYSCREEN)));
  SendInput(1, &in, sizeof in);
  Sleep(120);
}
inline void ClickAt(POINT at) {
  MoveTo(at);
  MouseAt(at, MOUSEEVENTF_LEFTDOWN);
  MouseAt(at, MOUSEEVENTF_LEFTUP);
}
inline void RightClickAt(POINT at) {
  MoveTo(at);
  MouseAt(at, MOUSEEVENTF_RIGHTDOWN);
  MouseAt(at, MOUSEEVENTF_RIGHTUP);
}
// The pointer moved to `to` as a hand moves it, in steps of a few pixels
// (a loop that follows the pointer reads its moves from the queue).
inline void DragTo(POINT to) {
  POINT from{};
  GetCursorPos(&from);
  const int steps = 8;
  for (int i = 1; i <= steps; ++i)
    MouseAt(POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps}, 0);
}
// The left button pressed at `at` and held for as long as this lives: a
// test that fails half-way lets it go too, so the next program meets no
// button held down.
class THeldButton {
 public:
  explicit THeldButton(POINT at) {
    MoveTo(at);
    MouseAt(at, MOUSEEVENTF_LEFTDOWN);
  }
  ~THeldButton() { Mouse(MOUSEEVENTF_LEFTUP); }
  THeldButton(const THeldButton&) = delete;
  THeldButton& operator=(const THeldButton&) = delete;
};
inline void Key(WORD key) {
  INPUT in[2]{};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = key;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof(INPUT));
  Sleep(120);
}
// Types `text` (digits and capital letters) with the real keys.
inline void Type(const wchar_t* text) {
  for (const wchar_t* c = text; *c; ++c) Key(WORD(*c));
}

// The button `text` on the upper page control of the main window, its page
// brought to the front first: the tab row is clicked from the left until it
// shows. Null when no page holds it.
inline const TChild* UpperButton(HWND main, const wchar_t* text) {
  static std::vector<TChild> children;
  children = Children(main);
  if (const TChild* b = Find(children, L"TcxButton", text)) return b;
  const TChild* pages = nullptr;
  for (const TChild& c : children)
    if (c.Class == L"TcxPageControl" && (!pages || c.Rect.top < pages->Rect.top)) pages = &c;
  if (!pages) return nullptr;
  const RECT row = pages->Rect;
  for (int x = row.left + 12; x < row.right; x += 16) {
    ClickAt(POINT{x, row.top + 10});
    children = Children(main);
    if (const TChild* b = Find(children, L"TcxButton", text)) return b;
  }
  return nullptr;
}

// The list (its edit) to the right of the label `label` on its row, or null.
inline HWND ListBeside(HWND main, const wchar_t* label) {
  const std::vector<TChild> children = Children(main);
  const TChild* caption = Find(children, L"TcxLabel", label);
  if (!caption) return nullptr;
  HWND list = nullptr;
  for (const TChild& child : children)
    if (child.Class == L"TcxCustomComboBoxInnerEdit" && child.Rect.left >= caption->Rect.right &&
        child.Rect.top < caption->Rect.bottom && child.Rect.bottom > caption->Rect.top)
      list = child.Window;
  return list;
}

// The text of a child window of the program, asked across the process (the
// toolkit's edits keep none where the platform would read it).
inline String TextOfWindow(HWND window) {
  wchar_t text[256] = {};
  DWORD_PTR length = 0;
  Ask(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), length);
  return text;
}

// Takes input 1 in the main window's matrix input list, the list beside the
// label `label` ("矩阵输入通道"), as the operator does: opens it and takes
// its first entry. False when the window shows no such list.
inline bool ChooseFirstMatrixInput(HWND main, const wchar_t* label) {
  HWND inputs = ListBeside(main, label);
  if (!inputs) return false;
  RECT r{};
  GetWindowRect(inputs, &r);
  ClickAt(Centre(r));
  for (WORD key : {WORD(VK_F4), WORD(VK_HOME), WORD(VK_RETURN)}) Key(key);
  return true;
}

// A message box of the program: the runtime's message dialog or the
// platform's box, its message and its buttons.
struct TBox {
  HWND Window = nullptr;
  String Text;
  std::vector<TChild> Buttons;
  std::vector<String> ButtonTexts() const {
    std::vector<String> texts;
    for (const TChild& b : Buttons) texts.push_back(b.Text);
    return texts;
  }
};

inline bool IsBox(HWND window) {
  wchar_t kind[64] = {};
  GetClassNameW(window, kind, 64);
  return String(kind) == L"#32770" || String(kind) == L"TMessageForm";
}

// The program's box once one shows (within `timeoutMs`), read once it has
// settled.
inline bool WaitForBox(const TProgramRun& program, TBox& box, DWORD timeoutMs) {
  HWND found = nullptr;
  if (!WaitFor(
          [&] {
            for (HWND w : program.VisibleWindows())
              if (IsBox(w)) return (found = w) != nullptr;
            return false;
          },
          timeoutMs) ||
      !Settled(found))
    return false;
  box = TBox{found, {}, {}};
  for (const TChild& c : Children(found)) {
    if (c.Class == L"Button") box.Buttons.push_back(c);
    if (c.Class == L"Static" && c.Text.size() > box.Text.size()) box.Text = c.Text;
  }
  return true;
}

// Logs in at the login window `login` with `password` typed, as the
// operator does, and answers the box that says it worked. False when no
// box came or the login window stays.
inline bool LogInAt(const TProgramRun& program, HWND login, const wchar_t* password) {
  if (!BringToFront(login)) return false;
  Type(password);
  const std::vector<TChild> controls = Children(login);
  const TChild* enter = Find(controls, L"TcxButton", L"登录");
  if (!enter) return false;
  ClickAt(Centre(enter->Rect));
  TBox box;
  if (!WaitForBox(program, box, 20000) || !BringToFront(box.Window)) return false;
  Key(VK_RETURN);
  return WaitFor([&] { return !IsWindowVisible(box.Window) && !IsWindowVisible(login); }, 20000);
}

// Presses the box's only button with the real pointer; the box goes.
inline void Dismiss(const TBox& box) {
  ASSERT_EQ(box.Buttons.size(), 1u);
  ClickAt(Centre(box.Buttons[0].Rect));
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(box.Window); }, 20000)) << "the box stays";
}

// What the platform tells of the GUI thread that made `window`: its
// capture, its move or size loop, its menu mode.
inline GUITHREADINFO GuiThreadOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) info.flags = 0;
  return info;
}

inline BOOL CALLBACK FindShownMenu(HWND window, LPARAM data) {
  wchar_t kind[16] = {};
  GetClassNameW(window, kind, 16);
  if (String(kind) != L"#32768" || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(data) = window;
  return FALSE;
}

// The platform's pop-up menu window once one shows (within `timeoutMs`), or null.
inline HWND WaitForShownMenu(DWORD timeoutMs) {
  HWND popup = nullptr;
  WaitFor(
      [&] {
        EnumWindows(&FindShownMenu, reinterpret_cast<LPARAM>(&popup));
        return popup != nullptr;
      },
      timeoutMs);
  return popup;
}

// Clicks item `index` of the `count` text items of the open pop-up menu
// (the platform's menu window), which share its height evenly. Menus are
// no cross-process objects under Wine: their items cannot be asked from
// here. False when no menu opened.
inline bool ClickOpenMenuItem(int index, int count) {
  HWND popup = WaitForShownMenu(10000);  // a loaded machine opens it late
  if (!popup) return false;
  RECT r{};
  GetWindowRect(popup, &r);
  const double item = double(r.bottom - r.top) / count;
  ClickAt(POINT{(r.left + r.right) / 2, r.top + int(item * (index + 0.5))});
  return true;
}

// The wall grid's pop-up menu opened on the first panel, as the operator
// right-clicks it; false when the main window shows no grid.
inline bool OpenGridMenu(HWND main) {
  const std::vector<TChild> children = Children(main);
  const TChild* grid = Find(children, L"TStringGrid");
  if (!grid) return false;
  RightClickAt(POINT{grid->Rect.left + 40, grid->Rect.top + 40});
  return true;
}

// Picks `item` (its Chinese text) of the wall grid's pop-up menu; false when
// the menu has no such item or did not open.
inline bool ChooseFromGridMenu(HWND main, const wchar_t* item) {
  // The menu's items, top to bottom.
  static const wchar_t* const items[] = {L"画面静止", L"图像调整", L"本机保存", L"边缘融合", L"信号模式",
                                         L"异型调节", L"老化模式", L"翻转模式", L"程序升级"};
  const int count = int(std::size(items));
  const int index = int(std::find(items, items + count, String(item)) - items);
  return index < count && OpenGridMenu(main) && ClickOpenMenuItem(index, count);
}

// The middle of the band at the top of `window` (scanned down its middle)
// where it answers `hit` to the platform's hit test; false when no point does.
inline bool PointAnswering(HWND window, LRESULT hit, POINT& at) {
  RECT r{};
  GetWindowRect(window, &r);
  const int x = (r.left + r.right) / 2;
  int first = -1, last = -1;
  for (int y = r.top; y < r.top + 60 && y < r.bottom && (first < 0 || last == y - 1); ++y) {
    DWORD_PTR answer = 0;
    if (Ask(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), answer) && LRESULT(answer) == hit) {
      if (first < 0) first = y;
      last = y;
    }
  }
  if (first < 0) return false;
  at = POINT{x, (first + last) / 2};
  return true;
}

}  // namespace app_test
