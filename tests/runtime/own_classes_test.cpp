// The program's own window classes each pass an entry of their own, and
// there are as many entries as the program's classes need, not more: a
// class beyond them is refused with an error that says why, and the classes
// registered keep answering through their own procedures. A process of its
// own, as the case takes every entry that is left.
#include <windows.h>

#include <gtest/gtest.h>

#include "HiddenWindow.h"
#include "SysUtils.h"

namespace {

// Neighbouring classes answer differently, so a class that reached another's
// procedure would show.
LRESULT CALLBACK EvenClassProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  return Msg == WM_GETTEXTLENGTH ? 2 : DefWindowProcW(Wnd, Msg, WParam, LParam);
}

LRESULT CALLBACK OddClassProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  return Msg == WM_GETTEXTLENGTH ? 1 : DefWindowProcW(Wnd, Msg, WParam, LParam);
}

String NumberedClass(int N) { return L"VamireOwnClass" + IntToStr(N); }

ATOM RegisterNumberedClass(int N) {
  const String name = NumberedClass(N);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = N % 2 ? &OddClassProc : &EvenClassProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = name.c_str();
  return RegisterOwnWindowClass(wc);
}

// What a window of the class answers WM_GETTEXTLENGTH, or -1 without a window.
LRESULT AnswerOfClass(int N) {
  HWND window = CreateWindowExW(0, NumberedClass(N).c_str(), L"", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  if (!window) return -1;
  const LRESULT answer = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  DestroyWindow(window);
  return answer;
}

TEST(OwnWindowClasses, AClassBeyondTheEntriesIsRefusedAndTheOthersKeepTheirProcedures) {
  const HINSTANCE module = GetModuleHandleW(nullptr);
  int registered = 0;
  String refusal;
  for (; registered < 5000; ++registered) {
    try {
      ASSERT_NE(RegisterNumberedClass(registered), 0) << "error " << GetLastError();
    } catch (const EOutOfResources& e) {
      refusal = e.Message();
      break;
    }
  }
  // The tree has about 260 classes that make windows.
  EXPECT_GE(registered, 300) << "fewer entries than the program's classes need";
  EXPECT_NE(refusal.find(L"entries of the program's own classes"), String::npos)
      << "refused with: " << UTF8Encode(refusal);
  WNDCLASSEXW info{};
  info.cbSize = sizeof info;
  EXPECT_FALSE(GetClassInfoExW(module, NumberedClass(registered).c_str(), &info)) << "the refused class is there";
  for (int n : {0, 1, registered - 2, registered - 1}) EXPECT_EQ(AnswerOfClass(n), n % 2 ? 1 : 2) << "class " << n;
  // A class registered again keeps its entry, every entry taken or not.
  ASSERT_TRUE(UnregisterClassW(NumberedClass(1).c_str(), module));
  EXPECT_NE(RegisterNumberedClass(1), 0);
  EXPECT_EQ(AnswerOfClass(1), 1);
  for (int n = 0; n < registered; ++n) UnregisterClassW(NumberedClass(n).c_str(), module);
}

}  // namespace
