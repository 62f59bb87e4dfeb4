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
};

const TFirstHearer FirstHearers[] = {
    {"the application's window", [](TSessionForm*) { return Application->Handle(); }, nullptr, nullptr},
    {"the main form", [](TSessionForm* main) { return main->Handle(); }, nullptr, nullptr},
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
    {"the runtime's message dialog", nullptr,
     [](TSessionForm*) {
       // Shown for real: no answerer stands in for the operator here.
       TDialogAnswerer* previous = SetDialogAnswerer(nullptr);
       ShowMessage(L"Working");
       SetDialogAnswerer(previous);
     },
     L"TMessageForm"},
};

// Whichever window of the thread hears it first, one whose procedure is
// not the program's included, the main form's close has run once when that
// message returns, the loop is told to end, and a box shown then ends by
// itself: nobody is there to answer it.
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
      SendMessageW(first, WM_ENDSESSION, TRUE, 0);
      closedWhenAnswered = record.Order == std::vector<String>{L"main"};
    } else {
      TPostedActions post;
      post.Post([&] {
        HWND box = WindowOfClass(c.BoxClass);
        ASSERT_NE(box, nullptr) << "no box up";
        SendMessageW(box, WM_ENDSESSION, TRUE, 0);
        closedWhenAnswered = record.Order == std::vector<String>{L"main"};
        // A box the session's end left up is closed, so the test goes on.
        if (!QuitAsked()) PostMessageW(box, WM_CLOSE, 0, 0);
      });
      c.ShowBox(main);
      boxEnded = true;
      EXPECT_EQ(post.Ran(), 1);
    }
    EXPECT_TRUE(closedWhenAnswered) << "the main form was not closed when the message returned";
    EXPECT_TRUE(!c.ShowBox || boxEnded);
    ASSERT_TRUE(QuitAsked()) << "the loop was not told to end";
    // Every other window hears it too: nothing runs again.
    for (HWND window : {Application->Handle(), main->Handle()}) SendMessageW(window, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(record.Order, std::vector<String>{L"main"});
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
  }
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
  TPostedActions post;
  bool aliveAfterBox = false;
  post.Post([&] {
    MessageBoxW(dialog->Handle(), L"Working", L"Box", MB_OK);
    aliveAfterBox = !watch.Freed();
  });
  post.Post([&] {
    HWND box = WindowOfClass(L"#32770");
    ASSERT_NE(box, nullptr) << "no box up";
    SendMessageW(box, WM_ENDSESSION, TRUE, 0);
  });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_TRUE(aliveAfterBox) << "freed while the box over it was up";
  ASSERT_FALSE(watch.Freed()) << "freed while its modal loop ran";
  EXPECT_FALSE(dialog->Visible());
  ASSERT_TRUE(QuitAsked());
  Application->Run();
  EXPECT_TRUE(watch.Freed()) << "a form released while modal is never freed";
}

// A modal panel standing in for the hidden main form, whose close raises
// before it could show the main form again: the exception is reported (no
// box: nobody answers), the panel's close is not run again when its loop
// turns, and the main form's close still runs before the message returns.
TEST_F(SessionEndTest, ACloseThatRaisesIsReportedOnceAndTheMainFormStillCloses) {
  TRecord record;
  Application->OnException = TExceptionEvent(&record, &TRecord::Failed);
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
  TDialogAnswerScope answers;
  TPostedActions post;
  std::vector<String> orderWhenAnswered;
  size_t errorsWhenAnswered = 0;
  post.Post([&] {
    SendMessageW(panel->Handle(), WM_ENDSESSION, TRUE, 0);
    orderWhenAnswered = record.Order;
    errorsWhenAnswered = record.Errors.size();
  });
  EXPECT_EQ(panel->ShowModal(), mrCancel);
  EXPECT_EQ(orderWhenAnswered, (std::vector<String>{L"panel", L"main"}));
  EXPECT_EQ(errorsWhenAnswered, 1u) << "the close that raised was not reported";
  EXPECT_EQ(record.Order, (std::vector<String>{L"panel", L"main"})) << "a close ran again";
  EXPECT_EQ(record.Errors, std::vector<String>{L"the panel could not close"});
  EXPECT_TRUE(answers.Requests().empty()) << "a box was asked for";
  ASSERT_TRUE(QuitAsked());
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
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

}  // namespace
