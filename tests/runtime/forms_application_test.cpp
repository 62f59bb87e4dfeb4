// The application object: its window, the loop ended by a posted message,
// exceptions from callbacks and from the loop reaching its handler while the
// loop goes on; the screen's monitors, work area and fonts.
#include <gtest/gtest.h>

#include <stdexcept>

#include "BroadcastListener.h"
#include "DialogService.h"
#include "Forms.h"
#include "HiddenWindow.h"
#include "SysUtils.h"
#include "Threads.h"
#include "forms_test_support.h"

namespace {

const UINT kRaise = WM_APP + 1;
const UINT kTerminate = WM_APP + 2;
const UINT kNothing = WM_APP + 3;

// A hidden window whose messages raise, end the loop or are counted.
class TPoster : public TObject {
 public:
  TPoster() { FWnd = AllocateHWnd(TWndMethod(this, &TPoster::WndProc)); }
  ~TPoster() override { DeallocateHWnd(FWnd); }
  void Post(UINT Msg) { PostMessageW(FWnd, Msg, 0, 0); }

  std::function<void()> Raise;
  int Seen = 0;

 private:
  void WndProc(TMessage& Message) {
    switch (Message.Msg) {
      case kRaise:
        Raise();
        break;
      case kTerminate:
        Application->Terminate();
        break;
      case kNothing:
        ++Seen;
        break;
      default:
        Message.Result = DefWindowProcW(FWnd, Message.Msg, Message.WParam, Message.LParam);
    }
  }
  HWND FWnd;
};

struct TRecorder : TObject {
  std::vector<String> Messages;
  std::vector<TObject*> Senders;
  std::vector<String> Classes;
  void OnException(TObject* Sender, const Exception& E) {
    Senders.push_back(Sender);
    Messages.push_back(E.Message());
    Classes.push_back(E.ClassName());
  }
  int Idles = 0;
  void OnIdle(TObject*, bool& Done) {
    ++Idles;
    Done = true;
  }
  bool SwallowNothing = false;
  void OnMessage(MSG& Msg, bool& Handled) {
    if (Msg.message == kNothing && SwallowNothing) Handled = true;
    if (Msg.message == kRaise && !SwallowNothing) throw EConvertError(L"from the loop");
  }
};

class ApplicationTest : public testing::Test {
 protected:
  void TearDown() override {
    Application->OnException = nullptr;
    Application->OnIdle = nullptr;
    Application->OnMessage = nullptr;
  }
};

TEST_F(ApplicationTest, WindowClassAndTitle) {
  ASSERT_NE(Application->Handle(), nullptr);
  EXPECT_EQ(WindowClassOf(Application->Handle()), L"TApplication");
  // Until set, the title is the program's name.
  EXPECT_EQ(Application->Title(), L"runtime_forms_application_test");
  Application->SetTitle(L"Quellor");
  EXPECT_EQ(WindowTextOf(Application->Handle()), L"Quellor");
  EXPECT_NE(Application->ExeName().find(L"runtime_forms_application_test.exe"), String::npos);
}

// The application's window hears the broadcasts anyway and carries the parts listening
// for them: no window of their own, a real broadcast reaches them, the window stays when
// they go, and when the application's window goes they move to one of their own.
TEST_F(ApplicationTest, TheApplicationWindowCarriesTheBroadcastListeners) {
  static const UINT ping = RegisterWindowMessageW(L"VamireApplicationBroadcastTestPing");
  struct THearer : TObject {
    int Heard = 0;
    void WndProc(TMessage& Message) {
      if (Message.Msg == ping) ++Heard;
    }
  } hearer;
  const TWndMethod method(&hearer, &THearer::WndProc);
  const HWND app = Application->Handle();
  AddBroadcastHandler(method);
  EXPECT_EQ(BroadcastListenerWindow(), app);
  DWORD_PTR result = 0;
  SendMessageTimeoutW(HWND_BROADCAST, ping, 0, 0, SMTO_ABORTIFHUNG, 2000, &result);
  EXPECT_EQ(hearer.Heard, 1);
  SendMessageW(app, ping, 0, 0);
  EXPECT_EQ(hearer.Heard, 2);

  WithdrawBroadcastHost(app);
  const HWND own = BroadcastListenerWindow();
  ASSERT_TRUE(IsWindow(own));
  EXPECT_NE(own, app);
  SendMessageW(app, ping, 0, 0);
  EXPECT_EQ(hearer.Heard, 2) << "told once, by its own window only";
  SendMessageW(own, ping, 0, 0);
  EXPECT_EQ(hearer.Heard, 3);
  RemoveBroadcastHandler(method);
  EXPECT_FALSE(IsWindow(own));
  EXPECT_TRUE(IsWindow(app));

  SetBroadcastHost(app);
  AddBroadcastHandler(method);
  RemoveBroadcastHandler(method);
  EXPECT_EQ(BroadcastListenerWindow(), nullptr);
  EXPECT_TRUE(IsWindow(app)) << "the last listener leaves the application's window";
}

TEST_F(ApplicationTest, PostedTerminateEndsRunAndMessagesBeforeItAreServed) {
  TPoster poster;
  poster.Post(kNothing);
  poster.Post(kTerminate);
  poster.Post(kNothing);  // still served: the quit message comes after the queue is empty
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(poster.Seen, 2);
}

// Every kind of failure in a callback reaches the application's handler and
// the loop handles the next message.
TEST_F(ApplicationTest, CallbackExceptionsReachOnExceptionAndTheLoopGoesOn) {
  struct Case {
    const char* Name;
    std::function<void()> Raise;
    const wchar_t* Expected;  // null: silent
  };
  const Case cases[] = {
      {"runtime exception", [] { throw EConvertError(L"bad value"); }, L"bad value"},
      {"C++ exception", [] { throw std::runtime_error("std failure"); }, L"std failure"},
      {"abort is silent", [] { throw EAbort(L"quiet"); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TRecorder rec;
    Application->OnException = TExceptionEvent(&rec, &TRecorder::OnException);
    TPoster poster;
    poster.Raise = c.Raise;
    poster.Post(kRaise);
    poster.Post(kNothing);
    poster.Post(kTerminate);
    Application->Run();
    EXPECT_EQ(poster.Seen, 1) << "the loop stopped after the exception";
    if (c.Expected) {
      ASSERT_EQ(rec.Messages.size(), 1u);
      EXPECT_EQ(rec.Messages[0], c.Expected);
    } else {
      EXPECT_TRUE(rec.Messages.empty());
    }
  }
}

// Without OnException the message is shown in a message box with the title
// as caption; the message ends in a full stop.
TEST_F(ApplicationTest, WithoutOnExceptionTheMessageIsShown) {
  struct Case {
    std::function<void()> Raise;
    const wchar_t* Text;
  };
  const Case cases[] = {
      {[] { throw EConvertError(L"bad value"); }, L"bad value."},
      {[] { throw Exception(L"Finished."); }, L"Finished."},
      {[] { throw Exception(L"请重新启动!"); }, L"请重新启动!"},
      {[] { throw Exception(L""); }, L"Exception."},
  };
  Application->SetTitle(L"Quellor");
  for (const Case& c : cases) {
    TDialogAnswerScope answers;
    answers.Expect(dkMessageBox, IDOK);
    TPoster poster;
    poster.Raise = c.Raise;
    poster.Post(kRaise);
    poster.Post(kTerminate);
    Application->Run();
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].Text, c.Text);
    EXPECT_EQ(answers.Requests()[0].Caption, L"Quellor");
    EXPECT_EQ(answers.Requests()[0].Type & MB_ICONMASK, UINT(MB_ICONSTOP));
  }
}

TEST_F(ApplicationTest, OnMessageSeesMessagesFirstAndItsExceptionsAreHandled) {
  TRecorder rec;
  Application->OnException = TExceptionEvent(&rec, &TRecorder::OnException);
  Application->OnMessage = TMessageEvent(&rec, &TRecorder::OnMessage);
  TPoster poster;
  poster.Raise = [] {};
  poster.Post(kRaise);  // OnMessage raises before it is dispatched
  poster.Post(kNothing);
  poster.Post(kTerminate);
  Application->Run();
  EXPECT_EQ(rec.Messages, std::vector<String>{L"from the loop"});
  EXPECT_EQ(rec.Classes, std::vector<String>{L"EConvertError"}) << "handed on as raised, not as its base";
  EXPECT_EQ(rec.Senders, std::vector<TObject*>{Application});
  EXPECT_EQ(poster.Seen, 1);

  rec.SwallowNothing = true;
  poster.Post(kNothing);
  poster.Post(kTerminate);
  Application->Run();
  EXPECT_EQ(poster.Seen, 1) << "a message OnMessage handled was still dispatched";
}

TEST_F(ApplicationTest, IdleRunsWhenTheQueueIsEmpty) {
  TRecorder rec;
  Application->OnIdle = TIdleEvent(&rec, &TRecorder::OnIdle);
  TPoster poster;
  poster.Post(kTerminate);
  Application->HandleMessage();  // the posted message
  Application->HandleMessage();  // the quit message
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(rec.Idles, 0);
  PostMessageW(Application->Handle(), WM_NULL, 0, 0);
  Application->ProcessMessages();
  EXPECT_EQ(rec.Idles, 0) << "ProcessMessages returns without idling";
}

// Wakes the thread's loop after a few seconds, should it sleep through what
// it was waiting for, so that the case fails rather than hangs; whether it
// had to is kept.
class TWakeGuard {
 public:
  TWakeGuard() : FThread(GetCurrentThreadId()) {
    FDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    FWaker = CreateThread(nullptr, 0, &Wake, this, 0, nullptr);
  }
  ~TWakeGuard() {
    SetEvent(FDone);
    WaitForSingleObject(FWaker, INFINITE);
    CloseHandle(FWaker);
    CloseHandle(FDone);
  }
  TWakeGuard(const TWakeGuard&) = delete;
  TWakeGuard& operator=(const TWakeGuard&) = delete;
  bool Woke() const { return FWoke; }

 private:
  static DWORD WINAPI Wake(void* Param) {
    auto* self = static_cast<TWakeGuard*>(Param);
    if (WaitForSingleObject(self->FDone, 10000) == WAIT_TIMEOUT) {
      self->FWoke = true;
      PostThreadMessageW(self->FThread, WM_QUIT, 0, 0);
    }
    return 0;
  }
  DWORD FThread;
  HANDLE FDone, FWaker;
  volatile bool FWoke = false;
};

class TLaterForm : public TForm {
  VAMIRE_CLASS(TLaterForm, TForm)
 public:
  using TForm::TForm;
};

TForm* ClosingForm = nullptr;

VOID CALLBACK CloseClosingForm(HWND, UINT, UINT_PTR, DWORD) {
  if (ClosingForm) ClosingForm->SetModalResult(mrOk);
}

// A modal form shown after the program met its quit (a box the close shows,
// say) runs until it is closed, and waits for messages meanwhile as any loop
// does: it turns once for what comes, not thousands of times for nothing.
TEST_F(ApplicationTest, AModalLoopStartedAfterTheQuitWaitsForMessages) {
  TRecorder rec;
  TPoster poster;
  poster.Post(kTerminate);
  Application->Run();
  ASSERT_TRUE(Application->Terminated());
  Application->OnIdle = TIdleEvent(&rec, &TRecorder::OnIdle);
  TLaterForm* form = TCustomForm::Create<TLaterForm>(nullptr);
  ClosingForm = form;
  // Closed by a timer after a while of nothing.
  const UINT_PTR timer = SetTimer(nullptr, 0, 400, &CloseClosingForm);
  EXPECT_EQ(form->ShowModal(), mrOk);
  KillTimer(nullptr, timer);
  ClosingForm = nullptr;
  delete form;
  EXPECT_LT(rec.Idles, 50) << "the modal loop turned for nothing";
}

// Run ends once it was told to end and nothing is left to serve, also when
// the quit was met by a loop of the idle work's own: it does not sleep
// waiting for a message that is not coming.
TEST_F(ApplicationTest, RunEndsWhenTheIdleWorkMetTheQuit) {
  struct TEnder : TObject {
    int Idles = 0;
    void OnIdle(TObject*, bool& Done) {
      if (++Idles == 1) {
        Application->Terminate();
        Application->ProcessMessages();  // meets the quit
      }
      Done = true;
    }
  } ender;
  Application->OnIdle = TIdleEvent(&ender, &TEnder::OnIdle);
  TWakeGuard guard;
  Application->Run();
  EXPECT_FALSE(guard.Woke()) << "Run slept after the quit was met";
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(ender.Idles, 1);
}

// A worker's synchronised call runs inside the application's loop.
TEST_F(ApplicationTest, SynchronisedCallsRunInTheLoop) {
  struct TWorker : TThread {
    TWorker() : TThread(true) {}
    bool Ran = false;
    void Mark() {
      Ran = GetCurrentThreadId() == MainThreadID;
      Application->Terminate();
    }
    void Execute() override { Synchronize(TThreadMethod(this, &TWorker::Mark)); }
  };
  TWorker worker;
  worker.Start();
  Application->Run();
  worker.WaitFor();
  EXPECT_TRUE(worker.Ran);
}

TEST(ScreenTest, MonitorsAndWorkArea) {
  ASSERT_GE(Screen->MonitorCount(), 1);
  TMonitor* primary = Screen->PrimaryMonitor();
  ASSERT_NE(primary, nullptr);
  EXPECT_TRUE(primary->Primary());
  EXPECT_EQ(primary->BoundsRect(), (TRect{0, 0, Screen->Width(), Screen->Height()}));
  EXPECT_EQ(Screen->MonitorFromPoint({10, 10}), primary);
  // Far off every display: the nearest one, or none when asked so.
  EXPECT_EQ(Screen->MonitorFromPoint({-100000, -100000}), primary);
  EXPECT_EQ(Screen->MonitorFromPoint({-100000, -100000}, mdNull), nullptr);
  const TRect work = Screen->WorkAreaRect();
  EXPECT_GT(Screen->WorkAreaWidth(), 0);
  EXPECT_LE(work.Right, Screen->Width());
  EXPECT_LE(work.Bottom, Screen->Height());
  EXPECT_GT(Screen->PixelsPerInch(), 0);
  // The objects stay the same across a display change.
  Screen->DisplayChanged();
  EXPECT_EQ(Screen->PrimaryMonitor(), primary);
}

TEST(ScreenTest, FontsAreSortedOnceEach) {
  TStrings* fonts = Screen->Fonts();
  ASSERT_GT(fonts->Count(), 1);
  for (int i = 1; i < fonts->Count(); ++i)
    EXPECT_LT(AnsiCompareText(fonts->Strings(i - 1), fonts->Strings(i)), 0) << i;
  // The UI font the test prefix installs, under its name in the running locale.
  EXPECT_TRUE(fonts->IndexOf(L"WenQuanYi Zen Hei") >= 0 || fonts->IndexOf(L"文泉驿正黑") >= 0)
      << UTF8Encode(fonts->CommaText());
  const int count = fonts->Count();
  Screen->ResetFonts();
  EXPECT_EQ(Screen->Fonts(), fonts);
  EXPECT_EQ(fonts->Count(), count);
}

}  // namespace
