// The application object: its window, the message loop and the handling of
// exceptions that reach the loop or a callback.
#include <algorithm>
#include <cwctype>
#include <exception>
#include <new>

#include "Forms.h"
#include "Controls_internal.h"
#include "BroadcastListener.h"
#include "DialogService.h"
#include "Menus.h"
#include "SysUtils.h"
#include "Threads.h"

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

namespace {

const wchar_t kApplicationClass[] = L"TApplication";

ATOM RegisterApplicationClass(WNDPROC Proc) {
  static ATOM atom = [Proc] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hIcon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
    if (!wc.hIcon) wc.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512) /* IDI_APPLICATION */);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    wc.lpszClassName = kApplicationClass;
    return RegisterOwnWindowClass(wc);
  }();
  return atom;
}

// The text of any exception caught by the current catch block.
Exception CurrentException() {
  try {
    throw;
  } catch (const Exception& e) {
    return e;
  } catch (const std::bad_alloc&) {
    return Exception(L"Out of memory");
  } catch (const std::exception& e) {
    return Exception(String(e.what(), e.what() + std::strlen(e.what())));
  } catch (...) {
    return Exception(L"Unknown exception");
  }
}

bool IsAbort(const Exception& E) { return E.InheritsFrom(EAbort::StaticClass()); }

// The application whose thread is watched for the session's end while the
// platform asks to end it, and the watch: one, as there is one application.
TApplication* GSessionWatcher = nullptr;
HHOOK GSessionHook = nullptr;

// Sees every message sent to a window of the application's thread before
// that window's procedure does, those whose procedure is the platform's
// included (its message box, a common dialog, the IME window, a combo
// box's list). The platform may end the process once any one of them has
// answered WM_ENDSESSION, so whichever hears it first ends the program's
// session. The platform serves such a hook with a round trip for every
// message sent on the thread, so it is there only from the platform's
// question (WM_QUERYENDSESSION, asked of every top-level window before any
// is told) until the end is called off.
LRESULT CALLBACK WatchSessionEnd(int Code, WPARAM WParam, LPARAM LParam) {
  const LRESULT next = CallNextHookEx(GSessionHook, Code, WParam, LParam);
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(LParam);
  if (Code == HC_ACTION && sent->message == WM_ENDSESSION && GSessionWatcher)
    GSessionWatcher->SessionMessage(WM_ENDSESSION, sent->wParam);
  return next;
}

void StopWatchingSessionEnd() {
  if (!GSessionHook) return;
  UnhookWindowsHookEx(GSessionHook);
  GSessionHook = nullptr;
}

bool QuitPending() {
  MSG quit;
  return PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}

// Ends the loops the platform may run on this thread when the program
// ends: a menu's (a pop-up menu or the menu bar's), which no quit ends,
// and whatever holds the mouse.
void EndPlatformLoops() {
  EndMenu();
  vamire_controls::CancelMouseCapture();
}

}  // namespace

// --- Construction ---------------------------------------------------------------------------

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
  CreateHandle();
  SetCallbackExceptionHandler(TExceptionHandler(this, &TApplication::DoHandleException));
  if (!GSessionWatcher) {
    GSessionWatcher = this;
    SetSessionMessageHandler(TSessionMessageHandler(this, &TApplication::SessionMessage));
  }
}

TApplication::~TApplication() {
  // The forms go first, while the application they ask about is still whole.
  Destroying();
  DestroyComponents();
  FMainForm = nullptr;
  SetCallbackExceptionHandler(nullptr);
  if (GSessionWatcher == this) {
    SetSessionMessageHandler(nullptr);
    StopWatchingSessionEnd();
    GSessionWatcher = nullptr;
  }
  if (FHandle) {
    WithdrawBroadcastHost(FHandle);
    SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
    DestroyWindow(FHandle);
    FHandle = nullptr;
  }
}

void TApplication::CreateHandle() {
  if (FHandle) return;
  if (!RegisterApplicationClass(&TApplication::MainWndProc)) throw EOutOfResources(L"Cannot register the application window class");
  // A top-level window that is never shown: the owner of every form, and the
  // window that hears application-wide broadcasts (activation, display changes).
  FHandle = CreateWindowExW(0, kApplicationClass, Title().c_str(),
                            WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                            GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr,
                            nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!FHandle) throw EOutOfResources(L"Cannot create the application window");
  FThreadId = GetCurrentThreadId();
  SetWindowLongPtrW(FHandle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // It hears the broadcasts anyway: the parts listening for them need no window of their own.
  SetBroadcastHost(FHandle);
}

void (*InitProc)() = nullptr;

void TApplication::Initialize() {
  if (InitProc) InitProc();
  CreateHandle();
}

String TApplication::Title() const {
  if (FTitleSet) return FTitle;
  return ChangeFileExt(ExtractFileName(ExeName()), String());
}

void TApplication::SetTitle(const String& Value) {
  FTitle = Value;
  FTitleSet = true;
  if (FHandle) SetWindowTextW(FHandle, Value.c_str());
}

String TApplication::ExeName() const { return ParamStr(0); }

void TApplication::FormCreated(TCustomForm* Form) {
  Form->AfterConstruction();
  if (!FMainForm) FMainForm = Form;
}

TCustomForm* TApplication::CreateForm(TClass FormClass) {
  if (!FormClass || !FormClass->InheritsFrom(TCustomForm::StaticClass()))
    throw EInvalidOperation(L"CreateForm needs a form class");
  auto* form = static_cast<TCustomForm*>(FormClass->Create(this));
  try {
    FormCreated(form);
  } catch (...) {
    form->Free();
    throw;
  }
  return form;
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FMainForm) FMainForm = nullptr;
  if (AComponent == FHintControl) {
    FHintControl = nullptr;
    HideHint();
    StopHintTimer();
  }
  if (AComponent == FHintWindow) FHintWindow = nullptr;
}

LRESULT CALLBACK TApplication::MainWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto* app = reinterpret_cast<TApplication*>(GetWindowLongPtrW(Wnd, GWLP_USERDATA));
  if (!app) return DefWindowProcW(Wnd, Msg, WParam, LParam);
  TMessage message{Msg, WParam, LParam, 0};
  try {
    app->WndProc(message);
  } catch (...) {
    HandleCallbackException(app);
  }
  TellBroadcastHandlers(Wnd, message);
  return message.Result;
}

// --- Message loop -----------------------------------------------------------------------------

bool TApplication::ProcessMessage(MSG& Msg) {
  if (!PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (Msg.message == WM_QUIT) {
    QuitMet();
    return true;
  }
  bool handled = false;
  if (OnMessage) OnMessage(Msg, handled);
  if (!handled && !IsHintMsg(Msg) && !IsKeyMsg(Msg) && !IsDlgMsg(Msg)) {
    TranslateMessage(&Msg);
    DispatchMessageW(&Msg);
  }
  return true;
}

void TApplication::HandleMessage() {
  MSG msg;
  if (!ProcessMessage(msg)) Idle(msg);
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (ProcessMessage(msg)) {
  }
}

void TApplication::Idle(const MSG&) {
  const int quits = FQuitCount;
  bool done = true;
  try {
    if (OnIdle) OnIdle(this, done);
  } catch (...) {
    HandleException(this);
  }
  // Calls queued by worker threads run here too, not only when their wake-up
  // message arrives.
  if (GetCurrentThreadId() == MainThreadID && CheckSynchronize()) done = false;
  // Waits whatever the program was told before: a modal loop started after
  // the quit was met runs until it is closed, and must not spin meanwhile.
  // What is in the queue already wakes it, peeked at or not. A quit met
  // during the idle work (a loop of its own took it) is news for the loop
  // that called, which must not sleep through it.
  if (done && FQuitCount == quits) MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void TApplication::Run() {
  FRunning = true;
  FTerminated = false;
  if (FMainForm && FShowMainForm && !FMainForm->Visible()) {
    // The main form shows as it was designed: maximised or minimised too.
    FMainForm->Show();
  }
  // Told to end, the loop still serves what was queued before the quit;
  // one that a modal loop or a loop of the platform's took is not waited for.
  // Told to end with nothing left to serve, it ends rather than wait.
  do {
    try {
      MSG msg;
      if (!ProcessMessage(msg) && !FTerminated) Idle(msg);
    } catch (...) {
      HandleException(this);
    }
  } while (!FTerminated || QuitPending());
  FRunning = false;
}

void TApplication::QuitMet() {
  FTerminated = true;
  ++FQuitCount;
}

// The program's end is this flag, not the quit alone: a loop of the
// platform's may take the quit without handing it on (a window's move loop
// does), and a menu's loop does not end for it at all. Those loops are
// ended here; the modal loops end at their next turn, and Run once no quit
// is left for it to meet.
void TApplication::Terminate() {
  QuitMet();
  if (GetCurrentThreadId() == FThreadId) EndPlatformLoops();
  PostQuitMessage(0);
}

void TApplication::SessionMessage(UINT Msg, WPARAM WParam) {
  if (GetCurrentThreadId() != FThreadId) return;
  if (Msg == WM_QUERYENDSESSION) {
    if (!GSessionHook) GSessionHook = SetWindowsHookExW(WH_CALLWNDPROC, &WatchSessionEnd, nullptr, FThreadId);
  } else if (Msg == WM_ENDSESSION && WParam) {
    try {
      EndSession();
    } catch (...) {
      HandleException(this);
    }
  } else if (Msg == WM_ENDSESSION) {
    StopWatchingSessionEnd();
  }
}

bool TApplication::SessionWatched() const { return GSessionWatcher == this && GSessionHook; }

void TApplication::EndSession() {
  if (FSessionEnded) return;
  FSessionEnded = true;
  // The platform's shutdown screen covers the desktop: a box would wait for
  // nobody while the platform may end the process.
  SetNobodyAnswers(true);
  std::vector<TCustomForm*> closed;
  const auto tried = [&closed](TCustomForm* form) {
    return std::find(closed.begin(), closed.end(), form) != closed.end();
  };
  const auto close = [&](TCustomForm* form) {
    closed.push_back(form);
    try {
      form->CloseNow();
    } catch (...) {
      HandleException(form);
    }
  };
  // The form worked in last goes first; a form that a close shows (one that
  // hands back to another) is closed in its turn, and none twice.
  for (;;) {
    TCustomForm* next = nullptr;
    for (int i = 0; Screen && i < Screen->FormCount() && !next; ++i) {
      TCustomForm* form = Screen->Forms(i);
      if (form->Visible() && !tried(form)) next = form;
    }
    if (!next) break;
    close(next);
  }
  // The main form's close runs though nothing showed it again: the close
  // that would have (a panel standing in for it) may have raised. A close
  // that ran already is not run again.
  if (FMainForm && !tried(FMainForm)) close(FMainForm);
  Terminate();
}

// A key goes first to the menu of the form it was typed in, then to the
// focused control (CN_ messages), then to the main form's menu.
bool TApplication::IsKeyMsg(MSG& Msg) {
  if (Msg.message < WM_KEYFIRST || Msg.message > WM_KEYLAST) return false;
  const bool keyDown = Msg.message == WM_KEYDOWN || Msg.message == WM_SYSKEYDOWN;
  if (keyDown) {
    TWinControl* control = nullptr;
    for (HWND wnd = Msg.hwnd; wnd && !control; wnd = GetParent(wnd)) control = FindControl(wnd);
    TCustomForm* form = GetParentForm(control);
    if (form && form->Menu() && form->Enabled() && form->Menu()->IsShortCut(uint16_t(Msg.wParam), Msg.lParam))
      return true;
  }
  if (IsControlKeyMsg(Msg)) return true;
  if (keyDown && SendMessageW(FHandle, CM_APPKEYDOWN, Msg.wParam, Msg.lParam) != 0) return true;
  return false;
}

bool TApplication::IsDlgMsg(MSG& Msg) { return FDialogHandle && IsDialogMessageW(FDialogHandle, &Msg); }

void TApplication::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_ACTIVATEAPP:
      FActive = Message.WParam != 0;
      if (!FActive) CancelHint();
      if (FActive) {
        if (OnActivate) OnActivate(this);
      } else if (OnDeactivate) {
        OnDeactivate(this);
      }
      break;
    case WM_DISPLAYCHANGE:
    case WM_FONTCHANGE:
      if (Screen) Screen->DisplayChanged();
      break;
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED:
      FrameMetricsChanged();
      break;
    case WM_CLOSE:
      if (FMainForm) FMainForm->Close();
      return;
    case CM_APPKEYDOWN:
      // A key nothing else took: a shortcut of the main form's menu.
      Message.Result = FMainForm && FMainForm->Menu() && FMainForm->Enabled() &&
                       FMainForm->Menu()->IsShortCut(uint16_t(Message.WParam), Message.LParam);
      return;
    case CM_RELEASE:
      // A form asked to be freed (Release), now that it is out of its own
      // window procedure; but never while its own modal loop runs (a box's
      // loop over it hands this on too): its ShowModal releases it again.
      if (auto* form = dynamic_cast<TCustomForm*>(FindControl(reinterpret_cast<HWND>(Message.WParam)))) {
        if (form->FFormState.Contains(fsModal)) form->FReleaseAfterModal = true;
        else form->Free();
      }
      return;
    case WM_TIMER:
      HintTimerExpired(UINT(Message.WParam));
      return;
    default:
      break;
  }
  Message.Result = DefWindowProcW(FHandle, Message.Msg, Message.WParam, Message.LParam);
}

// --- Message boxes and exceptions ---------------------------------------------------------------

int TApplication::MessageBox(const String& Text, const String& Caption, UINT Flags) {
  HWND owner = GetActiveWindow();
  if (!owner) owner = FHandle;
  return DialogMessageBox(owner, Text, Caption.empty() ? Title() : Caption, Flags);
}

void TApplication::ShowException(const Exception& E) {
  String text = E.Message();
  if (text.empty()) text = E.ClassName();
  const wchar_t last = text.back();
  if (!std::iswspace(last) && String(L".!?\u3002\uFF01\uFF1F").find(last) == String::npos) text += L'.';
  MessageBox(text, Title(), MB_OK | MB_ICONSTOP);
}

// The exception is handed on as raised, not as a copy of its base, so the
// handler sees its class (an EAbort stays silent) and its source.
void TApplication::HandleException(TObject* Sender) {
  try {
    throw;
  } catch (const Exception& e) {
    DoHandleException(Sender, e);
  } catch (...) {
    DoHandleException(Sender, CurrentException());
  }
}

void TApplication::DoHandleException(TObject* Sender, const Exception& E) {
  if (IsAbort(E)) return;
  try {
    if (OnException) OnException(Sender, E);
    else ShowException(E);
  } catch (...) {
    // A failing handler must not take the loop down with it.
    OutputDebugStringW(L"Exception in the application's exception handler");
  }
}

// --- Unit start and end ---------------------------------------------------------------------------

void InitForms() {
  if (!Screen) Screen = new TScreen(nullptr);
  if (!Application) Application = new TApplication(nullptr);
}

void DoneForms() {
  if (TApplication* app = Application) {
    app->Free();
    Application = nullptr;
  }
  if (TScreen* screen = Screen) {
    screen->Free();
    Screen = nullptr;
  }
}

const TUnitEntry FormsUnit = {L"Forms", &InitForms, &DoneForms};
