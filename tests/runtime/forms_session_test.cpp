// The operator's session that ends: whichever window of the program's thread
// hears WM_ENDSESSION first, the forms are closed before it is answered, the
// loops end, and nothing waits for an operator who is no longer there, also
// over forms that do the unusual (a close that raises or frees the form, a
// form that refuses to close). A program's session ends once, so every case
// runs with an application of its own.
#include <windows.h>
#include <imm.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "DialogService.h"
#include "Dialogs.h"
#include "Forms.h"
#include "HiddenWindow.h"
#include "StdCtrls.h"
#include "SysUtils.h"
#include "forms_test_support.h"

namespace {

class TSessionForm : public TForm {
  VAMIRE_CLASS(TSessionForm, TForm)
 public:
  using TForm::TForm;
};

// A fresh application, as a program has before its session ends.
void StartAfresh() {
  SetNobodyAnswers(false);
  FormsUnit.Finalization();
  FormsUnit.Initialization();
}

class SessionEndTest : public testing::Test {
 protected:
  void SetUp() override { StartAfresh(); }
  void TearDown() override {
    MSG quit;
    while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    StartAfresh();
  }
};

// What the forms' handlers did, in order, and the exceptions reported.
struct TRecord : TObject {
  std::vector<String> Order;
  std::vector<String> Errors;
  void Failed(TObject*, const Exception& E) { Errors.push_back(E.Message()); }
};

// A form of the application whose close is written in the record as `name`.
TSessionForm* RecordedForm(TRecord& record, const String& name, bool main) {
  struct TCloser : TComponent {
    using TComponent::TComponent;
    TRecord* Record = nullptr;
    String Name;
    void Close(TObject*, TCloseAction&) { Record->Order.push_back(Name); }
  };
  TSessionForm* form = nullptr;
  if (main) Application->CreateForm(form);
  else form = TCustomForm::Create<TSessionForm>(Application);
  auto* closer = new TCloser(form);
  closer->Record = &record;
  closer->Name = name;
  form->OnClose = TCloseEvent(closer, &TCloser::Close);
  return form;
}

bool QuitAsked() {
  MSG quit;
  return PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != 0;
}

struct TWindowSearch {
  const wchar_t* Kind;
  HWND Found = nullptr;
};

BOOL CALLBACK MatchWindowClass(HWND Wnd, LPARAM Out) {
  auto* search = reinterpret_cast<TWindowSearch*>(Out);
  if (WindowClassOf(Wnd) == search->Kind) search->Found = Wnd;
  return !search->Found;
}

// The thread's window of class `kind` (a box, a dialog, made but perhaps
// not shown yet: its loop shows it once it first waits), or null.
HWND WindowOfClass(const wchar_t* kind) {
  TWindowSearch search{kind};
  EnumThreadWindows(GetCurrentThreadId(), &MatchWindowClass, LPARAM(&search));
  return search.Found;
}

BOOL CALLBACK CollectThreadWindow(HWND Wnd, LPARAM Out) {
  reinterpret_cast<std::vector<HWND>*>(Out)->push_back(Wnd);
  return TRUE;
}

// As the platform asks before it ends a session: every top-level window of
// the thread, shown or not. Answers whether every one agreed.
bool AskEveryWindow() {
  std::vector<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), &CollectThreadWindow, LPARAM(&windows));
  bool agreed = true;
  for (HWND window : windows) agreed = SendMessageW(window, WM_QUERYENDSESSION, 0, 0) && agreed;
  return agreed;
}

// Stands in for a loop that does not end as it should, so that the case
// fails rather than hangs: every few seconds it ends what a close should
// have ended (a menu, the mouse held, a box left up) and asks the loops to
// end; whether it had to is kept.
class TStuckLoopGuard {
 public:
  TStuckLoopGuard() { FTimer = SetTimer(nullptr, 0, 8000, &EndStuckLoops); }
  ~TStuckLoopGuard() {
    KillTimer(nullptr, FTimer);
    Stepped() = false;
  }
  TStuckLoopGuard(const TStuckLoopGuard&) = delete;
  TStuckLoopGuard& operator=(const TStuckLoopGuard&) = delete;
  // True when a loop had to be ended by the guard.
  static bool& Stepped() {
    static bool stepped = false;
    return stepped;
  }

 private:
  static BOOL CALLBACK CloseBox(HWND Wnd, LPARAM) {
    const String kind = WindowClassOf(Wnd);
    if (kind == L"#32770" || kind == L"TMessageForm") PostMessageW(Wnd, WM_CLOSE, 0, 0);
    return TRUE;
  }
  static VOID CALLBACK EndStuckLoops(HWND, UINT, UINT_PTR, DWORD) {
    Stepped() = true;
    EndMenu();
    ReleaseCapture();
    EnumThreadWindows(GetCurrentThreadId(), &CloseBox, 0);
    PostQuitMessage(0);
  }
  UINT_PTR FTimer = 0;
};

// An empty dialog of the platform's class whose procedure is the program's own.
struct alignas(4) TEmptyDialog {
  DLGTEMPLATE Head{WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME, 0, 0, 10, 10, 120, 40};
  WORD Menu = 0, Class = 0, Title = 0;
};

INT_PTR CALLBACK EmptyDialogProc(HWND Dialog, UINT Msg, WPARAM WParam, LPARAM) {
  if (Msg == WM_COMMAND && LOWORD(WParam) == IDCANCEL) EndDialog(Dialog, IDCANCEL);
  return Msg == WM_INITDIALOG || Msg == WM_COMMAND;
}

// Who hears the session's end first: a window the test finds or makes while
// the console is up, or, for a box or a dialog, the one shown over it, told
// from inside that box's own loop.
struct TFirstHearer {
  const char* Name;
  HWND (*Window)(TSessionForm* Main);        // told directly, or
  void (*ShowBox)(TSessionForm* Main);       // told inside this box's loop
  const wchar_t* BoxClass;
  // Told without being asked first, as a platform may end a session by
  // force: only a window of the program's own can be told so first.
  bool Forced = false;
};

// A utility window of the program's, as a timer has: top-level and hidden.
HWND UtilityWindow(TSessionForm* Main) {
  struct TUtility : TComponent {
    using TComponent::TComponent;
    HWND Window = nullptr;
    ~TUtility() override { DeallocateHWnd(Window); }
    void WndProc(TMessage& M) { M.Result = DefWindowProcW(Window, M.Msg, M.WParam, M.LParam); }
  };
  auto* utility = new TUtility(Main);
  utility->Window = AllocateHWnd(TWndMethod(utility, &TUtility::WndProc));
  return utility->Window;
}

// A control of the runtime's inside the main form.
HWND ControlWindow(TSessionForm* Main) {
  auto* button = new TButton(Main);
  button->SetParent(Main);
  return button->Handle();
}

// The frame a dock drag of a control of the main form shows where the
// control would land.
HWND DockFrameWindow(TSessionForm* Main) {
  struct TDragHolder : TComponent {
    using TComponent::TComponent;
    TDragDockObject* Drag = nullptr;
    ~TDragHolder() override { delete Drag; }
  };
  auto* button = new TButton(Main);
  button->SetBounds(10, 10, 80, 40);
  button->SetParent(Main);
  auto* holder = new TDragHolder(Main);
  holder->Drag = new TDragDockObject(button);
  holder->Drag->DrawDragDockImage();
  return FindWindowW(L"VamireDockFrame", nullptr);
}

// The runtime's message dialog, shown for real: no answerer stands in for
// the operator here.
void ShowRuntimeMessage(TSessionForm*) {
  TDialogAnswerer* previous = SetDialogAnswerer(nullptr);
  ShowMessage(L"Working");
  SetDialogAnswerer(previous);
}

const TFirstHearer FirstHearers[] = {
    {"the application's window", [](TSessionForm*) { return Application->Handle(); }, nullptr, nullptr},
    {"the main form", [](TSessionForm* main) { return main->Handle(); }, nullptr, nullptr},
    {"the application's window, by force", [](TSessionForm*) { return Application->Handle(); }, nullptr, nullptr,
     true},
    {"the main form, by force", [](TSessionForm* main) { return main->Handle(); }, nullptr, nullptr, true},
    {"a utility window, by force", &UtilityWindow, nullptr, nullptr, true},
    {"a control's window, by force", &ControlWindow, nullptr, nullptr, true},
    {"the dock drag's frame, by force", &DockFrameWindow, nullptr, nullptr, true},
    {"the thread's IME window", [](TSessionForm* main) { return ImmGetDefaultIMEWnd(main->Handle()); }, nullptr,
     nullptr},
    {"a combo box's list",
     [](TSessionForm* main) {
       HWND combo = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 8, 8, 120, 200,
                                    main->Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
       COMBOBOXINFO info{};
       info.cbSize = sizeof info;
       return GetComboBoxInfo(combo, &info) ? info.hwndList : nullptr;
     },
     nullptr, nullptr},
    {"the platform's message box", nullptr,
     [](TSessionForm* main) { MessageBoxW(main->Handle(), L"Working", L"Box", MB_OK); }, L"#32770"},
    {"a dialog whose procedure is the program's", nullptr,
     [](TSessionForm* main) {
       static const TEmptyDialog dialog;
       DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &dialog.Head, main->Handle(), &EmptyDialogProc, 0);
     },
     L"#32770"},
    {"the runtime's message dialog", nullptr, &ShowRuntimeMessage, L"TMessageForm"},
    {"the runtime's message dialog, by force", nullptr, &ShowRuntimeMessage, L"TMessageForm", true},
};

// Whichever window of the thread hears it first, one whose procedure is
// not the program's included, the main form's close has run once when that
// message returns, the loop is told to end, and a box shown then ends by
// itself: nobody is there to answer it. The platform asks every window
// before it tells any; where it ends the session by force, unasked, a
// window of the program's own that hears it first ends it too.
TEST_F(SessionEndTest, WhicheverWindowHearsItFirstTheMainFormIsClosedBeforeItReturns) {
  for (const TFirstHearer& c : FirstHearers) {
    SCOPED_TRACE(c.Name);
    StartAfresh();
    TRecord record;
    TSessionForm* main = RecordedForm(record, L"main", true);
    main->Show();
    bool closedWhenAnswered = false, boxEnded = false;
    if (c.Window) {
      HWND first = c.Window(main);
      ASSERT_NE(first, nullptr);
      if (!c.Forced) {
        ASSERT_TRUE(AskEveryWindow()) << "a window refused the session's end";
      }
      SendMessageW(first, WM_ENDSESSION, TRUE, 0);
      closedWhenAnswered = record.Order == std::vector<String>{L"main"};
    } else {
      TStuckLoopGuard guard;
      TPostedActions post;
      post.Post([&] {
        HWND box = WindowOfClass(c.BoxClass);
        ASSERT_NE(box, nullptr) << "no box up";
        if (!c.Forced) {
          ASSERT_TRUE(AskEveryWindow()) << "a window refused the session's end";
        }
        SendMessageW(box, WM_ENDSESSION, TRUE, 0);
        closedWhenAnswered = record.Order == std::vector<String>{L"main"};
      });
      c.ShowBox(main);
      boxEnded = !TStuckLoopGuard::Stepped();
      EXPECT_EQ(post.Ran(), 1);
    }
    EXPECT_TRUE(closedWhenAnswered) << "the main form was not closed when the message returned";
    EXPECT_TRUE(!c.ShowBox || boxEnded) << "the box stayed up after the session's end";
    ASSERT_TRUE(QuitAsked()) << "the loop was not told to end";
    // Every other window hears it too: nothing runs again.
    for (HWND window : {Application->Handle(), main->Handle()}) SendMessageW(window, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(record.Order, std::vector<String>{L"main"});
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
  }
}

// Every window class this process has registered, whichever way: a class's
// name is an atom of the table the platform keeps for class names and
// registered messages, which GetClipboardFormatName reads. The program's are
// those GetClassInfoEx finds for its module and not among the system's.
std::vector<String> ClassesOfTheProgram() {
  std::vector<String> classes;
  const HINSTANCE module = GetModuleHandleW(nullptr);
  for (UINT atom = 0xC000; atom <= 0xFFFF; ++atom) {
    wchar_t name[256];
    if (!GetClipboardFormatNameW(atom, name, 256)) continue;
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    if (GetClassInfoExW(nullptr, name, &info) || !GetClassInfoExW(module, name, &info)) continue;
    classes.push_back(name);
  }
  return classes;
}

// Where the platform ends a session by force, any window of the program's
// own may be the first told, so every class the program registers tells the
// session, whichever way it was registered, a class added later too: once
// the program has made windows of every kind the runtime makes here (a form,
// its controls, the application's window, utility windows, the dock drag's
// frame, the runtime's message dialog), every class it has registered by
// then, also those of earlier cases whose windows are gone, has the entry
// that tells the session as its procedure.
TEST_F(SessionEndTest, EveryClassTheProgramRegistersTellsTheSession) {
  TRecord record;
  TSessionForm* main = RecordedForm(record, L"main", true);
  main->Show();
  ASSERT_NE(UtilityWindow(main), nullptr);
  ASSERT_NE(DockFrameWindow(main), nullptr);
  TPostedActions post;
  post.Post([&] {
    ASSERT_NE(WindowOfClass(L"TMessageForm"), nullptr) << "no box up";
    EndDialog(WindowOfClass(L"TMessageForm"), IDOK);
  });
  TStuckLoopGuard guard;
  ShowRuntimeMessage(main);
  EXPECT_EQ(post.Ran(), 1);
  const std::vector<String> classes = ClassesOfTheProgram();
  for (const wchar_t* kind : {L"TApplication", L"TSessionForm", L"TButton", L"TPUtilWindow", L"VamireDockFrame",
                              L"TMessageForm"})
    EXPECT_NE(std::find(classes.begin(), classes.end(), String(kind)), classes.end())
        << UTF8Encode(kind) << " was not among the classes";
  std::vector<String> deaf;
  for (const String& kind : classes)
    if (!OwnWindowClassProc(GetModuleHandleW(nullptr), kind.c_str())) deaf.push_back(kind);
  EXPECT_EQ(deaf, std::vector<String>{}) << "windows of these classes do not tell the session";
}

// A class of the program's own that classes are made from: it answers
// WM_GETTEXTLENGTH with a figure of its own and counts the ends it hears.
const LRESULT kBaseAnswer = 4321;
int GBaseEndsHeard = 0;
WNDPROC GBaseEntry = nullptr;  // its procedure as the platform gives it

LRESULT CALLBACK BaseClassProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_GETTEXTLENGTH) return kBaseAnswer;
  if (Msg == WM_ENDSESSION) ++GBaseEndsHeard;
  return DefWindowProcW(Wnd, Msg, WParam, LParam);
}

// A made class's procedure of its own that hands every message on to the base's.
LRESULT CALLBACK HandingOnProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  return CallWindowProcW(GBaseEntry, Wnd, Msg, WParam, LParam);
}

// A class made from one of the program's own, each way a program makes one:
// registered as the program's own or the platform's way, with the procedure
// the platform gives for ours or with one of its own that hands messages on
// to it. Its window answers through our class's procedure, and a forced end
// told to it ends the session before it returns, told once, and reaches our
// class's procedure once.
TEST_F(SessionEndTest, AClassMadeFromOneOfTheProgramsOwnAnswersThroughItAndTellsTheSessionOnce) {
  struct TWay {
    const char* Name;
    bool Own;
    WNDPROC Proc;  // null: the base's as the platform gives it
  };
  const TWay ways[] = {
      {"the program's own, the base's procedure", true, nullptr},
      {"the program's own, a procedure handing on to the base's", true, &HandingOnProc},
      {"the platform's way, the base's procedure", false, nullptr},
      {"the platform's way, a procedure handing on to the base's", false, &HandingOnProc},
  };
  const HINSTANCE module = GetModuleHandleW(nullptr);
  WNDCLASSEXW base{};
  base.cbSize = sizeof base;
  base.lpfnWndProc = &BaseClassProc;
  base.hInstance = module;
  base.lpszClassName = L"VamireSessionBase";
  ASSERT_NE(RegisterOwnWindowClass(base), 0);
  WNDCLASSEXW given{};
  given.cbSize = sizeof given;
  ASSERT_TRUE(GetClassInfoExW(module, L"VamireSessionBase", &given));
  GBaseEntry = given.lpfnWndProc;
  // What the session is told, handed on to the application.
  struct TTold : TObject {
    int Ends = 0;
    void Heard(UINT Msg, WPARAM WParam) {
      if (Msg == WM_ENDSESSION) ++Ends;
      Application->SessionMessage(Msg, WParam);
    }
  } told;
  for (const TWay& way : ways) {
    SCOPED_TRACE(way.Name);
    StartAfresh();
    told.Ends = 0;
    SetSessionMessageHandler(TSessionMessageHandler(&told, &TTold::Heard));
    TRecord record;
    TSessionForm* main = RecordedForm(record, L"main", true);
    main->Show();
    WNDCLASSEXW made = given;
    made.lpszClassName = L"VamireSessionMade";
    if (way.Proc) made.lpfnWndProc = way.Proc;
    ASSERT_NE(way.Own ? RegisterOwnWindowClass(made) : RegisterClassExW(&made), 0);
    HWND window = CreateWindowExW(0, L"VamireSessionMade", L"", WS_POPUP, 0, 0, 40, 20, nullptr, nullptr, module,
                                  nullptr);
    EXPECT_NE(window, nullptr);
    EXPECT_EQ(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0), kBaseAnswer) << "our class's procedure did not answer";
    GBaseEndsHeard = 0;
    SendMessageW(window, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(record.Order, std::vector<String>{L"main"}) << "the main form was not closed when the message returned";
    EXPECT_EQ(told.Ends, 1) << "the session was not told once";
    EXPECT_EQ(GBaseEndsHeard, 1) << "our class's procedure did not hear the end once";
    EXPECT_TRUE(QuitAsked()) << "the loop was not told to end";
    DestroyWindow(window);
    EXPECT_TRUE(UnregisterClassW(L"VamireSessionMade", module));
  }
  EXPECT_TRUE(UnregisterClassW(L"VamireSessionBase", module));
}

// The operator's session ends: whichever of the program's windows hears it
// first, every form shown is closed as its close button closes it before the
// message is answered (the platform may end the process then): a modal
// panel that hid the console in its place at once, though its loop has not
// turned again, and the console its close shows again; a hidden form is
// left alone, and the loops end. A session end called off changes nothing.
// The one case a program gets: only the first end acts.
TEST_F(SessionEndTest, ASessionThatEndsClosesEveryShownFormBeforeItsMessageIsAnswered) {
  ASSERT_EQ(Application->MainForm(), nullptr);
  struct TCloses : TObject {
    std::vector<String> Order;
    TSessionForm *Start = nullptr, *Console = nullptr, *Panel = nullptr;
    void ConsoleClose(TObject*, TCloseAction&) {
      Order.push_back(L"console");
      Start->Close();
    }
    void PanelShow(TObject*) { Console->Hide(); }
    void PanelClose(TObject*, TCloseAction&) {
      Order.push_back(L"panel");
      Console->Show();
    }
    void Other(TObject*, TCloseAction&) { Order.push_back(L"hidden"); }
    HWND Utility = nullptr;
    void UtilityMessage(TMessage& M) { M.Result = DefWindowProcW(Utility, M.Msg, M.WParam, M.LParam); }
  } closes;
  // A hidden utility window, as a timer or a pop-up menu has: a top-level
  // window of the program the platform tells too.
  closes.Utility = AllocateHWnd(TWndMethod(&closes, &TCloses::UtilityMessage));
  // The main form made first and hidden, as a start-up window is once the
  // console shows; the console hidden by the modal panel it opened.
  Application->CreateForm(closes.Start);
  Application->CreateForm(closes.Console);
  Application->CreateForm(closes.Panel);
  TSessionForm* hidden = nullptr;
  Application->CreateForm(hidden);
  closes.Console->OnClose = TCloseEvent(&closes, &TCloses::ConsoleClose);
  closes.Panel->OnShow = TNotifyEvent(&closes, &TCloses::PanelShow);
  closes.Panel->OnClose = TCloseEvent(&closes, &TCloses::PanelClose);
  hidden->OnClose = TCloseEvent(&closes, &TCloses::Other);
  closes.Console->Show();
  const std::vector<HWND> windows = {closes.Utility,         Application->Handle(), closes.Start->Handle(),
                                     closes.Console->Handle(), closes.Panel->Handle(),  hidden->Handle()};
  TPostedActions post;
  bool agreed = true, calledOffChangedNothing = false, closedWhenAnswered = false, endedOnce = false;
  post.Post([&] {
    for (HWND window : windows) agreed = agreed && SendMessageW(window, WM_QUERYENDSESSION, 0, 0) == 1;
    for (HWND window : windows) SendMessageW(window, WM_ENDSESSION, FALSE, 0);
    MSG quit;
    calledOffChangedNothing = closes.Order.empty() && closes.Panel->Visible() &&
                              closes.Panel->FormState().Contains(fsModal) && !closes.Console->Visible() &&
                              !PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE);
  });
  post.Post([&] {
    // Told to the utility window first, as the platform may.
    SendMessageW(closes.Utility, WM_ENDSESSION, TRUE, 0);
    closedWhenAnswered = closes.Order == std::vector<String>{L"panel", L"console"} && !closes.Panel->Visible() &&
                         !closes.Console->Visible();
    for (HWND window : windows) SendMessageW(window, WM_ENDSESSION, TRUE, 0);
    endedOnce = closes.Order.size() == 2;
  });
  EXPECT_EQ(closes.Panel->ShowModal(), mrCancel);
  EXPECT_TRUE(agreed) << "a window refused the session's end";
  EXPECT_TRUE(calledOffChangedNothing) << "a session end called off closed a form";
  EXPECT_TRUE(closedWhenAnswered) << "the message was answered before the panel and the console were closed";
  EXPECT_TRUE(endedOnce) << "a form was closed twice";
  EXPECT_EQ(closes.Order, (std::vector<String>{L"panel", L"console"})) << "a form was left open or closed again";
  MSG quit;
  ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "the loop was not told to end";
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(post.Ran(), 2);
  for (TSessionForm* form : {hidden, closes.Panel, closes.Console, closes.Start}) form->Free();
  DeallocateHWnd(closes.Utility);
  EXPECT_EQ(Application->MainForm(), nullptr);
}

// The console's show waits in a box (a link that would not open says so),
// and the session's end, told to that box first, closes the console: when the
// box returns, the show that it cut short does not put the closed console
// back on the screen, where its painting would go on reading what its close
// let go.
TEST_F(SessionEndTest, AFormClosedWhileItsShowWaitedInABoxStaysHidden) {
  struct TConsole : TObject {
    TSessionForm* Start = nullptr;
    bool Closed = false;
    void Show(TObject*) { ShowRuntimeMessage(nullptr); }
    void Close(TObject*, TCloseAction&) {
      Closed = true;
      Start->Close();
    }
  } console;
  Application->CreateForm(console.Start);
  TSessionForm* shown = nullptr;
  Application->CreateForm(shown);
  shown->OnShow = TNotifyEvent(&console, &TConsole::Show);
  shown->OnClose = TCloseEvent(&console, &TConsole::Close);
  TStuckLoopGuard guard;
  TPostedActions post;
  post.Post([&] {
    HWND box = WindowOfClass(L"TMessageForm");
    ASSERT_NE(box, nullptr) << "no box up";
    SendMessageW(box, WM_ENDSESSION, TRUE, 0);
  });
  shown->Show();
  EXPECT_EQ(post.Ran(), 1);
  EXPECT_FALSE(TStuckLoopGuard::Stepped()) << "the box stayed up after the session's end";
  EXPECT_TRUE(console.Closed) << "the console was not closed";
  EXPECT_FALSE(shown->Visible());
  EXPECT_FALSE(IsWindowVisible(shown->Handle())) << "the closed console came back on the screen";
  ASSERT_TRUE(QuitAsked());
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
}

// A modal form freed on close (caFree) whose session ends while a box of the
// platform's is up over it: the box's loop hands on the release the close
// posted, but the form is freed only once its own ShowModal has returned.
TEST_F(SessionEndTest, AFormFreedOnCloseIsNotFreedWhileItsModalLoopRuns) {
  struct TFreeOnClose : TObject {
    void Close(TObject*, TCloseAction& Action) { Action = caFree; }
  } freeOnClose;
  TSessionForm* dialog = TCustomForm::Create<TSessionForm>(Application);
  dialog->OnClose = TCloseEvent(&freeOnClose, &TFreeOnClose::Close);
  TFreeWatch watch(dialog);
  TStuckLoopGuard guard;
  TPostedActions post;
  bool aliveAfterBox = false;
  post.Post([&] {
    MessageBoxW(dialog->Handle(), L"Working", L"Box", MB_OK);
    aliveAfterBox = !watch.Freed();
  });
  post.Post([&] {
    HWND box = WindowOfClass(L"#32770");
    ASSERT_NE(box, nullptr) << "no box up";
    ASSERT_TRUE(AskEveryWindow()) << "a window refused the session's end";
    SendMessageW(box, WM_ENDSESSION, TRUE, 0);
  });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_FALSE(TStuckLoopGuard::Stepped()) << "the box stayed up after the session's end";
  EXPECT_TRUE(aliveAfterBox) << "freed while the box over it was up";
  ASSERT_FALSE(watch.Freed()) << "freed while its modal loop ran";
  EXPECT_FALSE(dialog->Visible());
  ASSERT_TRUE(QuitAsked());
  Application->Run();
  EXPECT_TRUE(watch.Freed()) << "a form released while modal is never freed";
}

// A modal panel standing in for the hidden main form, whose close raises
// before it could show the main form again: the exception is reported
// through OnException where the program set it, and where it did not, no
// box shows it (nobody answers); the panel's close is not run again when
// its loop turns, and the main form's close still runs before the message
// returns.
TEST_F(SessionEndTest, ACloseThatRaisesIsReportedOnceAndTheMainFormStillCloses) {
  for (const bool handlerSet : {true, false}) {
    SCOPED_TRACE(handlerSet ? "OnException set" : "no OnException");
    StartAfresh();
    TRecord record;
    if (handlerSet) Application->OnException = TExceptionEvent(&record, &TRecord::Failed);
    RecordedForm(record, L"main", true);  // made, never shown
    struct TRaiser : TObject {
      TRecord* Record = nullptr;
      void Close(TObject*, TCloseAction&) {
        Record->Order.push_back(L"panel");
        throw EInvalidOperation(L"the panel could not close");
      }
    } raiser;
    raiser.Record = &record;
    TSessionForm* panel = TCustomForm::Create<TSessionForm>(Application);
    panel->OnClose = TCloseEvent(&raiser, &TRaiser::Close);
    // Shown for real, if at all: no answerer stands in for the operator, so
    // a box asked for would wait until the guard closed it.
    TDialogAnswerer* previous = SetDialogAnswerer(nullptr);
    TStuckLoopGuard guard;
    TPostedActions post;
    std::vector<String> orderWhenAnswered;
    size_t errorsWhenAnswered = 0;
    post.Post([&] {
      SendMessageW(panel->Handle(), WM_ENDSESSION, TRUE, 0);
      orderWhenAnswered = record.Order;
      errorsWhenAnswered = record.Errors.size();
    });
    EXPECT_EQ(panel->ShowModal(), mrCancel);
    SetDialogAnswerer(previous);
    EXPECT_FALSE(TStuckLoopGuard::Stepped()) << "a box waited for the operator";
    EXPECT_EQ(orderWhenAnswered, (std::vector<String>{L"panel", L"main"}));
    EXPECT_EQ(record.Order, (std::vector<String>{L"panel", L"main"})) << "a close ran again";
    if (handlerSet) {
      EXPECT_EQ(errorsWhenAnswered, 1u) << "the close that raised was not reported";
      EXPECT_EQ(record.Errors, std::vector<String>{L"the panel could not close"});
    }
    ASSERT_TRUE(QuitAsked());
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
  }
}

// A form's refusal answers WM_QUERYENDSESSION; once WM_ENDSESSION TRUE comes
// the platform ends the process whatever the program says, so the refusing
// forms' closes run before the message returns, the main form's among them.
TEST_F(SessionEndTest, ARefusalBelongsToTheQueryAndTheClosesStillRun) {
  struct TRefuser : TObject {
    int Asked = 0;
    void CloseQuery(TObject*, bool& CanClose) {
      ++Asked;
      CanClose = false;
    }
  } refuser;
  TRecord record;
  TSessionForm* main = RecordedForm(record, L"main", true);
  TSessionForm* other = RecordedForm(record, L"other", false);
  for (TSessionForm* form : {main, other}) {
    form->OnCloseQuery = TCloseQueryEvent(&refuser, &TRefuser::CloseQuery);
    form->Show();
  }
  EXPECT_EQ(SendMessageW(main->Handle(), WM_QUERYENDSESSION, 0, 0), 0) << "the refusal was not said";
  EXPECT_EQ(refuser.Asked, 1);
  SendMessageW(main->Handle(), WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(record.Order.size(), 2u);
  EXPECT_NE(std::find(record.Order.begin(), record.Order.end(), L"main"), record.Order.end())
      << "the main form's close did not run";
  EXPECT_EQ(refuser.Asked, 1) << "asked again after the session ended";
  EXPECT_FALSE(other->Visible());
  ASSERT_TRUE(QuitAsked());
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
}

// A close handler that asks the operator at the session's end gets the
// answer of a box closed unanswered at once: no box or dialog is shown or
// put to the answerer, and a modal form is not shown.
TEST_F(SessionEndTest, NothingWaitsForTheOperatorOnceTheSessionEnds) {
  struct TAsker : TObject {
    TSessionForm* Confirm = nullptr;
    int Box = 0;
    TModalResult Dialog = mrNone, Modal = mrNone;
    bool ConfirmShown = false;
    void Close(TObject*, TCloseAction&) {
      Box = Application->MessageBox(L"Store the changes?", L"", MB_YESNO);
      Dialog = MessageDlg(L"Store the changes?", mtConfirmation, {mbYes, mbNo, mbCancel}, 0);
      Modal = Confirm->ShowModal();
    }
    void Shown(TObject*) { ConfirmShown = true; }
  } asker;
  TSessionForm* main = nullptr;
  Application->CreateForm(main);
  asker.Confirm = TCustomForm::Create<TSessionForm>(Application);
  asker.Confirm->OnShow = TNotifyEvent(&asker, &TAsker::Shown);
  main->OnClose = TCloseEvent(&asker, &TAsker::Close);
  main->Show();
  TDialogAnswerScope answers;
  SendMessageW(main->Handle(), WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(asker.Box, IDNO);
  EXPECT_EQ(asker.Dialog, mrCancel);
  EXPECT_EQ(asker.Modal, mrCancel);
  EXPECT_FALSE(asker.ConfirmShown) << "a modal form was shown";
  EXPECT_TRUE(answers.Requests().empty()) << "a dialog was put to the answerer";
  ASSERT_TRUE(QuitAsked());
  Application->Run();
}

// What watches the session's end costs a message sent on the thread a round
// trip to the window server, so it is there only while an end is asked: from
// the platform's question, heard by any top-level window of the program,
// until the end is called off, whichever window hears that first (one whose
// procedure is the platform's included). Asked again, it is there again.
TEST_F(SessionEndTest, TheWatchIsThereOnlyWhileTheSessionsEndIsAsked) {
  TRecord record;
  TSessionForm* main = RecordedForm(record, L"main", true);
  main->Show();
  const HWND ime = ImmGetDefaultIMEWnd(main->Handle());
  ASSERT_NE(ime, nullptr);
  EXPECT_FALSE(Application->SessionWatched()) << "watched with no end asked";
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(AskEveryWindow());
    EXPECT_TRUE(Application->SessionWatched()) << "not watched once the end was asked";
    SendMessageW(ime, WM_ENDSESSION, FALSE, 0);
    EXPECT_FALSE(Application->SessionWatched()) << "still watched once the end was called off";
    for (HWND window : {Application->Handle(), main->Handle()}) SendMessageW(window, WM_ENDSESSION, FALSE, 0);
  }
  EXPECT_TRUE(record.Order.empty()) << "an end called off closed a form";
  EXPECT_FALSE(QuitAsked());
  EXPECT_TRUE(main->Visible());
}

// --- A close that comes while a loop runs ----------------------------------------------------

// A loop that runs on the thread when the main form is closed from outside
// (WM_CLOSE posted to it, as a task manager's "end task" does), and the
// state of the thread that says it runs.
struct TRunningLoop {
  const char* Name;
  void (*Run)(TSessionForm* Main, TSessionForm* Other);
  DWORD Flags;      // GUI_* of the thread's state while it runs (none: not told by the state)
  bool HoldsMouse;  // the capture is held while it runs
};

HMENU OneItemMenu() {
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 1, L"Item");
  return menu;
}

const TRunningLoop RunningLoops[] = {
    {"a modal form's loop of the runtime's", [](TSessionForm*, TSessionForm* other) { other->ShowModal(); },
     0, false},
    {"the platform's message box",
     [](TSessionForm* main, TSessionForm*) { MessageBoxW(main->Handle(), L"Working", L"Box", MB_OK); }, 0, false},
    {"a window's move loop",
     [](TSessionForm* main, TSessionForm*) { SendMessageW(main->Handle(), WM_SYSCOMMAND, SC_MOVE, 0); },
     GUI_INMOVESIZE, true},
    {"a pop-up menu's loop",
     [](TSessionForm* main, TSessionForm*) {
       HMENU menu = OneItemMenu();
       TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RETURNCMD, main->Left() + 20, main->Top() + 40, 0, main->Handle(),
                      nullptr);
       DestroyMenu(menu);
     },
     GUI_INMENUMODE, false},
    {"a scroll bar held",
     [](TSessionForm* main, TSessionForm*) {
       HWND bar = CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | SBS_VERT, 10, 10, 20, 120,
                                  main->Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
       SetScrollRange(bar, SB_CTL, 0, 100, TRUE);
       SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 60));
       DestroyWindow(bar);
     },
     0, true},
};

// The close ends that loop and the program's: Run returns, whichever loop
// took the quit, with no loop left running and nothing left for a guard to
// end.
TEST_F(SessionEndTest, AClosePostedWhileALoopRunsEndsThatLoopAndTheProgram) {
  for (const TRunningLoop& c : RunningLoops) {
    SCOPED_TRACE(c.Name);
    StartAfresh();
    struct TLoopRecord : TObject {
      bool Closed = false;
      bool LoopRan = false;
      GUITHREADINFO State{};
      void Close(TObject*, TCloseAction&) {
        Closed = true;
        State.cbSize = sizeof State;
        GetGUIThreadInfo(GetCurrentThreadId(), &State);
      }
    } record;
    TSessionForm* main = nullptr;
    Application->CreateForm(main);
    main->SetBounds(100, 100, 400, 300);
    main->OnClose = TCloseEvent(&record, &TLoopRecord::Close);
    TSessionForm* other = TCustomForm::Create<TSessionForm>(Application);
    main->Show();
    TStuckLoopGuard guard;
    TPostedActions post;
    post.Post([&] {
      PostMessageW(main->Handle(), WM_CLOSE, 0, 0);
      c.Run(main, other);
      record.LoopRan = true;
    });
    Application->Run();
    EXPECT_TRUE(record.Closed) << "the close did not come";
    EXPECT_TRUE(record.LoopRan);
    EXPECT_FALSE(TStuckLoopGuard::Stepped()) << "a loop ran on after the close";
    EXPECT_EQ(record.State.flags & c.Flags, c.Flags) << "the loop did not run when the close came";
    if (c.HoldsMouse) {
      EXPECT_NE(record.State.hwndCapture, nullptr) << "nothing held the mouse when the close came";
    }
    EXPECT_TRUE(Application->Terminated());
  }
}

}  // namespace
