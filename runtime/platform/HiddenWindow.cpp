#include "HiddenWindow.h"
#include "BroadcastListener.h"
#include "MessageWindow.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <new>
#include <vector>

namespace {

const wchar_t kUtilWindowClass[] = L"TPUtilWindow";

LRESULT CALLBACK UtilWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto* method = reinterpret_cast<TWndMethod*>(GetWindowLongPtrW(Wnd, GWLP_USERDATA));
  if (!method) return DefWindowProcW(Wnd, Msg, WParam, LParam);
  TMessage message{Msg, WParam, LParam, 0};
  try {
    (*method)(message);
  } catch (...) {
    HandleCallbackException(nullptr);
  }
  return message.Result;
}

ATOM RegisterUtilWindowClass() {
  static std::once_flag once;
  static ATOM atom = 0;
  std::call_once(once, [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &UtilWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kUtilWindowClass;
    atom = RegisterOwnWindowClass(wc);
  });
  return atom;
}

// --- The program's own window classes ----------------------------------------------------
// The procedure each own class was registered with, by its atom: the atoms
// of registered classes run from 0xC000 to 0xFFFF, so a flat table answers
// every message without a search. A class is registered before any window
// of it is made, and its slot is only ever overwritten by a class of the
// same name registered again.
constexpr ATOM kFirstClassAtom = 0xC000;
std::atomic<WNDPROC> GOwnClassProcs[0x10000 - kFirstClassAtom];

WNDPROC ProcOfAtom(ATOM Atom) {
  return Atom >= kFirstClassAtom ? GOwnClassProcs[Atom - kFirstClassAtom].load(std::memory_order_acquire) : nullptr;
}

// The procedure of every window of the program's own classes: the session's
// messages are told first, then the class's own procedure runs.
LRESULT CALLBACK OwnWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_QUERYENDSESSION || Msg == WM_ENDSESSION) {
    try {
      TellSessionMessage(Msg, WParam);
    } catch (...) {
      HandleCallbackException(nullptr);
    }
  }
  const WNDPROC proc = ProcOfAtom(ATOM(GetClassWord(Wnd, GCW_ATOM)));
  return proc ? proc(Wnd, Msg, WParam, LParam) : DefWindowProcW(Wnd, Msg, WParam, LParam);
}

std::mutex GHandlerLock;
TExceptionHandler GHandler;
TSessionMessageHandler GSessionHandler;

bool IsTopLevel(HWND Wnd) { return GetAncestor(Wnd, GA_PARENT) == GetDesktopWindow(); }

// A thread learns its desktop's windows once, the first time it needs them,
// and Wine keeps what it learnt for the thread's life. A program that starts
// while its desktop is being made may learn the desktop before the desktop's
// message-only parent is there: every window it then asks to be message-only
// is made a plain top-level one, which hears every broadcast. Setting the
// thread's own desktop again makes it learn them afresh; the parent follows
// the desktop closely, so a few tries find it. A window that never finds it
// stays top-level, which still works.
void KeepMessageOnly(HWND Wnd) {
  const int tries = 250, pauseMs = 20;
  for (int n = 0; n < tries && IsTopLevel(Wnd); ++n) {
    if (n > 0) Sleep(pauseMs);
    SetThreadDesktop(GetThreadDesktop(GetCurrentThreadId()));
    SetParent(Wnd, HWND_MESSAGE);
  }
}

HWND MakeUtilWindow(TWndMethod Method, HWND Parent) {
  if (!RegisterUtilWindowClass()) throw EOutOfResources(L"Cannot register the utility window class");
  HWND wnd = CreateWindowExW(WS_EX_TOOLWINDOW, kUtilWindowClass, L"", WS_POPUP, 0, 0, 0, 0, Parent, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  if (!wnd) throw EOutOfResources(L"Cannot create a utility window");
  if (Parent == HWND_MESSAGE) KeepMessageOnly(wnd);
  // Bound only once the window exists, so creation messages take the default path.
  SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new TWndMethod(Method)));
  return wnd;
}

}  // namespace

HWND AllocateHWnd(TWndMethod Method) { return MakeUtilWindow(Method, nullptr); }

HWND AllocateMessageHWnd(TWndMethod Method) { return MakeUtilWindow(Method, HWND_MESSAGE); }

ATOM RegisterOwnWindowClass(const WNDCLASSEXW& Class) {
  WNDCLASSEXW wc = Class;
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &OwnWindowProc;
  const ATOM atom = RegisterClassExW(&wc);
  if (atom >= kFirstClassAtom) GOwnClassProcs[atom - kFirstClassAtom].store(Class.lpfnWndProc, std::memory_order_release);
  return atom;
}

WNDPROC OwnWindowClassProc(HWND Wnd) {
  return reinterpret_cast<WNDPROC>(GetClassLongPtrW(Wnd, GCLP_WNDPROC)) == &OwnWindowProc
             ? ProcOfAtom(ATOM(GetClassWord(Wnd, GCW_ATOM)))
             : nullptr;
}

WNDPROC OwnWindowClassProc(HINSTANCE Instance, const wchar_t* Name) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  const ATOM atom = ATOM(GetClassInfoExW(Instance, Name, &wc));
  return atom && wc.lpfnWndProc == &OwnWindowProc ? ProcOfAtom(atom) : nullptr;
}

bool HearsEveryMessage(HWND Wnd) {
  return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(Wnd, GWLP_WNDPROC)) == &OwnWindowProc;
}

void DeallocateHWnd(HWND Wnd) {
  if (!Wnd) return;
  auto* method = reinterpret_cast<TWndMethod*>(SetWindowLongPtrW(Wnd, GWLP_USERDATA, 0));
  DestroyWindow(Wnd);
  delete method;
}

void SetCallbackExceptionHandler(TExceptionHandler Handler) {
  std::lock_guard<std::mutex> lock(GHandlerLock);
  GHandler = Handler;
}

void SetSessionMessageHandler(TSessionMessageHandler Handler) {
  std::lock_guard<std::mutex> lock(GHandlerLock);
  GSessionHandler = Handler;
}

void TellSessionMessage(UINT Msg, WPARAM WParam) {
  if (Msg != WM_QUERYENDSESSION && Msg != WM_ENDSESSION) return;
  TSessionMessageHandler handler;
  {
    std::lock_guard<std::mutex> lock(GHandlerLock);
    handler = GSessionHandler;
  }
  if (handler) handler(Msg, WParam);
}

void HandleCallbackException(TObject* Sender) {
  TExceptionHandler handler;
  {
    std::lock_guard<std::mutex> lock(GHandlerLock);
    handler = GHandler;
  }
  auto report = [&](const Exception& e) {
    if (handler) handler(Sender, e);
    else OutputDebugStringW((L"Unhandled exception: " + e.Message()).c_str());
  };
  try {
    try {
      throw;
    } catch (const Exception& e) {
      report(e);
    } catch (const std::bad_alloc&) {
      report(Exception(L"Out of memory"));
    } catch (const std::exception& e) {
      report(Exception(String(e.what(), e.what() + std::strlen(e.what()))));
    } catch (...) {
      report(Exception(L"Unknown exception"));
    }
  } catch (...) {
    // The handler itself failed; nothing may leave this frame.
    OutputDebugStringW(L"Exception in the exception handler");
  }
}

// --- The broadcast listener ---------------------------------------------------------------
namespace {

struct TBroadcastListener {
  HWND Window = nullptr;
  bool Hosted = false;  // the window is the host's, not ours
  std::vector<TWndMethod> Handlers;
  int Telling = 0;  // above 0 while the handlers are told

  void WndProc(TMessage& Message);
  void Tell(const TMessage& Message);
};

// Per thread, as the window is: broadcasts arrive on the thread that made it.
thread_local TBroadcastListener* GListener = nullptr;
thread_local HWND GHost = nullptr;

void TBroadcastListener::WndProc(TMessage& Message) {
  Message.Result = DefWindowProcW(Window, Message.Msg, Message.WParam, Message.LParam);
  Tell(Message);
}

void TBroadcastListener::Tell(const TMessage& Message) {
  ++Telling;
  // A copy: handlers may add or remove handlers while they are told; one
  // removed before its turn is skipped.
  const std::vector<TWndMethod> handlers = Handlers;
  for (const TWndMethod& handler : handlers) {
    if (std::find(Handlers.begin(), Handlers.end(), handler) == Handlers.end()) continue;
    TMessage copy = Message;
    try {
      handler(copy);
    } catch (...) {
      HandleCallbackException(nullptr);
    }
  }
  --Telling;
  // The last handler went while they were told: the listener goes now, after
  // nothing of this object is needed any more (the host's window stays).
  if (Telling == 0 && Handlers.empty() && GListener == this) {
    GListener = nullptr;
    if (!Hosted) DeallocateHWnd(Window);
    delete this;
  }
}

}  // namespace

void AddBroadcastHandler(TWndMethod Handler) {
  if (!GListener) {
    auto* listener = new TBroadcastListener;
    if (GHost && IsWindow(GHost)) {
      listener->Window = GHost;
      listener->Hosted = true;
    } else {
      try {
        listener->Window = AllocateHWnd(TWndMethod(listener, &TBroadcastListener::WndProc));
      } catch (...) {
        delete listener;
        throw;
      }
    }
    GListener = listener;
  }
  if (std::find(GListener->Handlers.begin(), GListener->Handlers.end(), Handler) == GListener->Handlers.end())
    GListener->Handlers.push_back(Handler);
}

void RemoveBroadcastHandler(TWndMethod Handler) {
  TBroadcastListener* listener = GListener;
  if (!listener) return;
  std::erase(listener->Handlers, Handler);
  if (!listener->Handlers.empty() || listener->Telling > 0) return;
  GListener = nullptr;
  if (!listener->Hosted) DeallocateHWnd(listener->Window);
  delete listener;
}

void SetBroadcastHost(HWND Window) { GHost = Window; }

void WithdrawBroadcastHost(HWND Window) {
  if (!Window || GHost != Window) return;
  GHost = nullptr;
  TBroadcastListener* listener = GListener;
  if (!listener || !listener->Hosted || listener->Window != Window) return;
  // Called while the host's window goes: no exception may leave, and handlers that cannot
  // have a window of their own stop hearing rather than hear a window that is gone.
  try {
    listener->Window = AllocateHWnd(TWndMethod(listener, &TBroadcastListener::WndProc));
    listener->Hosted = false;
  } catch (...) {
    GListener = nullptr;
    if (listener->Telling == 0) delete listener;
  }
}

void TellBroadcastHandlers(HWND Window, const TMessage& Message) {
  if (TBroadcastListener* listener = GListener; listener && listener->Hosted && listener->Window == Window)
    listener->Tell(Message);
}

HWND BroadcastListenerWindow() { return GListener ? GListener->Window : nullptr; }
