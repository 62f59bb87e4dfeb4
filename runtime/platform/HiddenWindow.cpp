#include "HiddenWindow.h"
#include "BroadcastListener.h"
#include "MessageWindow.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <new>
#include <string>
#include <utility>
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
// Each own class has an entry of its own, the procedure the platform knows it
// by: it tells the session's messages, then calls the procedure the class was
// registered with, kept in the entry's slot. So a message finds its class's
// procedure without asking the platform about the window, and a class made
// from one of ours the platform's way (registered with the procedure
// GetClassInfoEx gives) reaches our class's procedure through the entry.
//
// The tree declares about 260 window classes (one per kind of control or form
// that makes a window, a few of the runtime's own); a program registers those
// it makes windows of, and a class registered again keeps its slot.
constexpr int kOwnClassEntries = 512;

std::atomic<WNDPROC> GOwnClassProcs[kOwnClassEntries];

// The session's message being told on this thread, and to which window: an
// entry the same message reaches again (a class made from one of ours whose
// own procedure hands messages on to our class's entry) does not tell it twice.
struct TTelling {
  HWND Wnd;
  UINT Msg;
};
thread_local TTelling GTelling{nullptr, 0};

class TTellingScope {
 public:
  TTellingScope(HWND Wnd, UINT Msg) : FOuter(GTelling) { GTelling = {Wnd, Msg}; }
  ~TTellingScope() { GTelling = FOuter; }
  TTellingScope(const TTellingScope&) = delete;
  TTellingScope& operator=(const TTellingScope&) = delete;
  bool ToldAlready(HWND Wnd, UINT Msg) const { return FOuter.Wnd == Wnd && FOuter.Msg == Msg; }

 private:
  TTelling FOuter;
};

// Out of line, so that an entry stays a test and a call: the session's
// messages are rare.
[[gnu::noinline]] LRESULT SessionEntry(int Slot, HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  const TTellingScope telling(Wnd, Msg);
  if (!telling.ToldAlready(Wnd, Msg)) {
    try {
      TellSessionMessage(Msg, WParam);
    } catch (...) {
      HandleCallbackException(nullptr);
    }
  }
  return GOwnClassProcs[Slot].load(std::memory_order_acquire)(Wnd, Msg, WParam, LParam);
}

template <int N>
LRESULT CALLBACK OwnClassEntry(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_QUERYENDSESSION || Msg == WM_ENDSESSION) return SessionEntry(N, Wnd, Msg, WParam, LParam);
  return GOwnClassProcs[N].load(std::memory_order_acquire)(Wnd, Msg, WParam, LParam);
}

template <int... N>
constexpr std::array<WNDPROC, sizeof...(N)> MakeEntries(std::integer_sequence<int, N...>) {
  return {&OwnClassEntry<N>...};
}
constexpr std::array<WNDPROC, kOwnClassEntries> kEntries =
    MakeEntries(std::make_integer_sequence<int, kOwnClassEntries>());

// The slot whose entry Proc is, or -1 for any other procedure.
int SlotOfEntry(WNDPROC Proc) {
  using TEntrySlot = std::pair<WNDPROC, int>;
  static const std::array<TEntrySlot, kOwnClassEntries> sorted = [] {
    std::array<TEntrySlot, kOwnClassEntries> entries;
    for (int n = 0; n < kOwnClassEntries; ++n) entries[n] = {kEntries[n], n};
    std::sort(entries.begin(), entries.end(), [](const TEntrySlot& A, const TEntrySlot& B) {
      return std::less<WNDPROC>()(A.first, B.first);
    });
    return entries;
  }();
  const auto found = std::lower_bound(sorted.begin(), sorted.end(), Proc, [](const TEntrySlot& A, WNDPROC B) {
    return std::less<WNDPROC>()(A.first, B);
  });
  return found != sorted.end() && found->first == Proc ? found->second : -1;
}

// The procedure behind Proc when it is one of our entries, or null.
WNDPROC ProcOfEntry(WNDPROC Proc) {
  const int slot = SlotOfEntry(Proc);
  return slot >= 0 ? GOwnClassProcs[slot].load(std::memory_order_acquire) : nullptr;
}

// Who holds each slot: a module's class name, compared as the platform
// compares class names, without regard to case.
struct TOwnClass {
  HINSTANCE Instance;
  std::wstring Name;
};
std::mutex GOwnClassesLock;

std::vector<TOwnClass>& OwnClasses() {
  static std::vector<TOwnClass> classes;
  return classes;
}

// The slot of the class Name of Instance, given it if it has none; -1 once
// every slot is held.
int SlotOfClass(HINSTANCE Instance, const wchar_t* Name) {
  // A class may be named by an atom rather than a string.
  const std::wstring name = IS_INTRESOURCE(Name) ? L"#" + std::to_wstring(LOWORD(Name)) : std::wstring(Name);
  std::vector<TOwnClass>& classes = OwnClasses();
  for (size_t n = 0; n < classes.size(); ++n)
    if (classes[n].Instance == Instance &&
        CompareStringOrdinal(classes[n].Name.c_str(), -1, name.c_str(), -1, TRUE) == CSTR_EQUAL)
      return int(n);
  if (classes.size() == kOwnClassEntries) return -1;
  classes.push_back({Instance, name});
  return int(classes.size() - 1);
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
  // A class made from one of ours with our entry as its procedure takes the
  // procedure behind it: an entry calling itself would never return.
  WNDPROC proc = Class.lpfnWndProc;
  if (const WNDPROC behind = ProcOfEntry(proc)) proc = behind;
  if (!proc || !Class.lpszClassName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  WNDCLASSEXW wc = Class;
  wc.cbSize = sizeof wc;
  if (!wc.hInstance) wc.hInstance = GetModuleHandleW(nullptr);
  std::lock_guard<std::mutex> lock(GOwnClassesLock);
  const int slot = SlotOfClass(wc.hInstance, wc.lpszClassName);
  if (slot < 0)
    throw EOutOfResources(L"Cannot register the window class: all " + std::to_wstring(kOwnClassEntries) +
                          L" entries of the program's own classes are in use");
  wc.lpfnWndProc = kEntries[slot];
  // The class still registered keeps its procedure: the platform refuses it again.
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(wc.hInstance, wc.lpszClassName, &existing) && existing.lpfnWndProc == wc.lpfnWndProc) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  // In the slot before the class is there: its first window's first message needs it.
  const WNDPROC previous = GOwnClassProcs[slot].exchange(proc, std::memory_order_acq_rel);
  const ATOM atom = RegisterClassExW(&wc);
  if (!atom) {
    const DWORD error = GetLastError();
    GOwnClassProcs[slot].store(previous, std::memory_order_release);
    SetLastError(error);
  }
  return atom;
}

WNDPROC OwnWindowClassProc(HWND Wnd) {
  return ProcOfEntry(reinterpret_cast<WNDPROC>(GetClassLongPtrW(Wnd, GCLP_WNDPROC)));
}

WNDPROC OwnWindowClassProc(HINSTANCE Instance, const wchar_t* Name) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  return GetClassInfoExW(Instance, Name, &wc) ? ProcOfEntry(wc.lpfnWndProc) : nullptr;
}

bool HearsEveryMessage(HWND Wnd) {
  return SlotOfEntry(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(Wnd, GWLP_WNDPROC))) >= 0;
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
