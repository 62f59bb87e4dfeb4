// Forms: window classes named after the form class, modal loops ended by
// posted messages, the main-form rule, close actions, layered windows, key
// preview, the screen's form list, and a form streamed from its resource.
#include <gtest/gtest.h>

#include "ExtCtrls.h"
#include "FormText.h"
#include "Forms.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "Streaming.h"
#include "Streams.h"
#include "SysUtils.h"
#include "support/WindowCapture.h"
#include "forms_test_support.h"

namespace {

// A plain form without members of its own. Its name matters: the window class test expects exactly
// this text.
class TForm1 : public TForm {
  VAMIRE_CLASS(TForm1, TForm)
 public:
  using TForm::TForm;
};

// A focusable painted control that logs its keys and clicks.
class TTestPanel : public TCustomControl {
  VAMIRE_CLASS(TTestPanel, TCustomControl)
 public:
  // The 80 by 30 default size lets tests that set no bounds click at (5, 5) and hit the panel.
  explicit TTestPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    SetTabStop(true);
    SetBounds(0, 0, 80, 30);
  }
  std::vector<String>* Log = nullptr;

 protected:
  // Fills the whole client area with Color before drawing the caption, so the screenshot test can
  // check the streamed colour at a point inside the panel.
  void Paint() override {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
    Canvas()->TextOut(4, 4, Caption());
  }
};

// The form the resource "TStreamedForm" describes.
class TStreamedForm : public TForm {
  VAMIRE_CLASS(TStreamedForm, TForm)
 public:
  using TForm::TForm;
  // Stays false both when OnCreate never ran and when it ran before the panel was read, so one
  // check covers both.
  bool PanelLoadedAtCreate = false;
  int Clicks = 0;
  // Asks for three things at once: the panel exists, its caption has been read and it has been
  // placed on this form. Any one missing means the event came before the loading was complete.
  void FormCreate(TObject*) {
    auto* panel = dynamic_cast<TTestPanel*>(FindComponent(L"Panel1"));
    PanelLoadedAtCreate = panel && panel->Caption() == L"Inside" && panel->Parent() == this;
  }
  void Panel1Click(TObject*) { ++Clicks; }
  String Typed;
  void FormKeyPress(TObject*, wchar_t& Key) { Typed += Key; }
};

// Makes the handlers known by name, so that a form resource, which can hold only a handler's name,
// can be bound to the methods. The strings must match the names used there.
VAMIRE_PUBLISHED(TStreamedForm, Handler(L"FormCreate", &TStreamedForm::FormCreate),
                 Handler(L"Panel1Click", &TStreamedForm::Panel1Click),
                 Handler(L"FormKeyPress", &TStreamedForm::FormKeyPress))

class TTestFrame1 : public TFrame {
  VAMIRE_CLASS(TTestFrame1, TFrame)
 public:
  using TFrame::TFrame;
};

// One receiver for the events of many tests; each test binds only the methods it needs. It derives
// from TObject so that its methods can be event handlers, and as a local of the test it must live
// as long as the form can still raise those events.
struct TLog : TObject {
  std::vector<String> Lines;
  // What the Close handler answers. The close action test sets it anew for each case.
  TCloseAction Action = caHide;
  int Refusals = 0;
  void Close(TObject*, TCloseAction& A) { A = Action; }
  // Refuses as many closes as Refusals says, counting down. With Refusals = 1 the first query is
  // refused and the second leaves CanClose as it came.
  void CloseQuery(TObject*, bool& CanClose) {
    if (Refusals > 0) {
      --Refusals;
      CanClose = false;
    }
  }
  // The key is logged before it is cleared, so F5 still shows as "form 116". A Key of 0 means the
  // form has used it up, and the focused control does not get it.
  void FormKey(TObject*, uint16_t& Key, TShiftState) {
    Lines.push_back(L"form " + std::to_wstring(Key));
    if (Key == VK_F5) Key = 0;
  }
  void PanelKey(TObject*, uint16_t& Key, TShiftState) { Lines.push_back(L"panel " + std::to_wstring(Key)); }
  std::vector<String> Errors;
  void Failed(TObject*, const Exception& E) { Errors.push_back(E.Message()); }
  void Raise(TObject*) { throw EConvertError(L"click failed"); }
  // The cast is unchecked, so this may be bound to menu items only.
  void Clicked(TObject* Sender) { Lines.push_back(static_cast<TMenuItem*>(Sender)->Caption()); }
};

class FormTest : public testing::Test {
 protected:
  // The exception handler may be bound to a TLog that was a local of the finished test, so it is
  // cleared before the queue is served. Serving the queue then keeps messages left by one test
  // from reaching the next.
  void TearDown() override {
    Application->OnException = nullptr;
    Application->ProcessMessages();
  }
};

TEST_F(FormTest, WindowClassIsTheFormClassName) {
  // Created without an owner, so the test itself has to free the form.
  TForm1* form = TCustomForm::Create<TForm1>(nullptr);
  EXPECT_EQ(WindowClassOf(form->Handle()), L"TForm1");
  // Owned by the application's window, not a child of anything.
  EXPECT_EQ(GetWindow(form->Handle(), GW_OWNER), Application->Handle());
  EXPECT_EQ(GetWindowLongPtrW(form->Handle(), GWL_STYLE) & WS_CHILD, 0);
  form->Free();
}

TEST_F(FormTest, BorderStylesMakeTheirFrames) {
  struct Case {
    TFormBorderStyle Style;
    // All bits in Has must be set and none of those in HasNot; ExHas is the same demand on the
    // extended style.
    DWORD Has, HasNot, ExHas;
  };
  const Case cases[] = {
      {bsNone, WS_POPUP, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, 0},
      {bsSingle, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_THICKFRAME, 0},
      {bsSizeable, WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX, 0, 0},
      {bsDialog, WS_CAPTION | WS_SYSMENU, WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_EX_DLGMODALFRAME},
      {bsToolWindow, WS_CAPTION, WS_THICKFRAME | WS_MINIMIZEBOX, WS_EX_TOOLWINDOW},
      {bsSizeToolWin, WS_CAPTION | WS_THICKFRAME, WS_MAXIMIZEBOX, WS_EX_TOOLWINDOW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Style));
    TForm1* form = TCustomForm::Create<TForm1>(nullptr);
    form->SetBorderStyle(c.Style);
    const DWORD style = DWORD(GetWindowLongPtrW(form->Handle(), GWL_STYLE));
    const DWORD exStyle = DWORD(GetWindowLongPtrW(form->Handle(), GWL_EXSTYLE));
    // Compared with the whole mask, not with zero: WS_CAPTION is made of two bits, WS_BORDER and
    // WS_DLGFRAME, and one of them alone would not be a caption.
    EXPECT_EQ(style & c.Has, c.Has);
    EXPECT_EQ(style & c.HasNot, 0u);
    EXPECT_EQ(exStyle & c.ExHas, c.ExHas);
    // A change after the window exists makes it again with the new frame.
    form->SetBorderIcons(TBorderIcons{});
    // The handle is asked for again rather than kept from above, because the change of icons
    // replaces the window.
    EXPECT_EQ(GetWindowLongPtrW(form->Handle(), GWL_STYLE) & WS_SYSMENU, 0);
    form->Free();
  }
}

// A modal form ends by whatever message the loop meets; each case posts its
// ending before ShowModal starts.
TEST_F(FormTest, ModalLoopEndsByPostedMessages) {
  struct Case {
    const char* Name;
    // Runs before ShowModal, so it may only queue the ending. Closing the form right here would
    // happen before there is a loop to end.
    std::function<void(TForm1* Form, TPostedActions& Post)> End;
    TModalResult Expected;
  };
  const Case cases[] = {
      {"result set from a message", [](TForm1* f, TPostedActions& p) { p.Post([f] { f->SetModalResult(mrYes); }); },
       mrYes},
      {"posted WM_CLOSE", [](TForm1* f, TPostedActions&) { PostMessageW(f->Handle(), WM_CLOSE, 0, 0); }, mrCancel},
      {"Close from code", [](TForm1* f, TPostedActions& p) { p.Post([f] { f->Close(); }); }, mrCancel},
      {"application terminated", [](TForm1*, TPostedActions& p) { p.Post([] { Application->Terminate(); }); },
       mrCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TForm1* owner = TCustomForm::Create<TForm1>(nullptr);
    owner->Show();
    TForm1* form = TCustomForm::Create<TForm1>(nullptr);
    TPostedActions post;
    bool ownerDisabled = false;
    // Queued ahead of the case's own ending, so it looks at the owner from inside the modal loop,
    // while that window should still be disabled.
    post.Post([&] { ownerDisabled = !IsWindowEnabled(owner->Handle()); });
    c.End(form, post);
    EXPECT_EQ(form->ShowModal(), c.Expected);
    EXPECT_TRUE(ownerDisabled) << "the other windows were not disabled";
    EXPECT_TRUE(IsWindowEnabled(owner->Handle()));
    EXPECT_FALSE(form->Visible());
    // Ending the loop hides the form but does not destroy it: the object and its result remain
    // usable until Free.
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
    EXPECT_FALSE(form->FormState().Contains(fsModal));
    form->Free();
    owner->Free();
  }
}

// A modal form that hides itself in its OnShow runs no loop over the hidden
// form: ShowModal ends at once with mrCancel and gives the other windows back.
TEST_F(FormTest, AModalFormHiddenByItsOwnShowEndsItsLoop) {
  struct THider : TObject {
    TForm1* Form = nullptr;
    // Runs inside ShowModal, as the form is being shown and before any loop has begun.
    void Show(TObject*) { Form->Hide(); }
  } hider;
  TForm1* owner = TCustomForm::Create<TForm1>(nullptr);
  owner->Show();
  TForm1* form = TCustomForm::Create<TForm1>(nullptr);
  hider.Form = form;
  form->OnShow = TNotifyEvent(&hider, &THider::Show);
  // Met only by a loop that runs over the hidden form, which it then ends.
  TPostedActions post;
  // Keeps a failure from hanging the test: if a loop does start over the hidden form, this ends it
  // with mrAbort, and the comparison with mrCancel below fails.
  post.Post([&] {
    if (form->FormState().Contains(fsModal)) form->SetModalResult(mrAbort);
  });
  EXPECT_EQ(form->ShowModal(), mrCancel) << "a loop ran over the hidden form";
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
  EXPECT_FALSE(form->FormState().Contains(fsModal));
  EXPECT_TRUE(IsWindowEnabled(owner->Handle())) << "the other windows stay disabled";
  // With no loop run, the posted action is still waiting. It is served here, while the form and
  // the locals it refers to still exist, and Ran() confirms that it came exactly once.
  Application->ProcessMessages();
  EXPECT_EQ(post.Ran(), 1);
  form->Free();
  owner->Free();
}

TEST_F(FormTest, CloseQueryKeepsAModalFormOpen) {
  TForm1* form = TCustomForm::Create<TForm1>(nullptr);
  TLog log;
  // Exactly one refusal: the mrOk below meets it, and the later mrNo goes through.
  log.Refusals = 1;
  form->OnCloseQuery = TCloseQueryEvent(&log, &TLog::CloseQuery);
  TPostedActions post;
  bool stillModal = false;
  post.Post([&] { form->SetModalResult(mrOk); });  // refused: the loop goes on
  // Runs after the refused close. The refusal must have put ModalResult back to mrNone, otherwise
  // the loop would still hold an answer that was not accepted.
  post.Post([&] {
    stillModal = form->Visible() && form->ModalResult() == mrNone;
    form->SetModalResult(mrNo);
  });
  EXPECT_EQ(form->ShowModal(), mrNo);
  EXPECT_TRUE(stillModal);
  // A visible form cannot be made modal.
  form->Show();
  EXPECT_THROW(form->ShowModal(), EInvalidOperation);
  form->Free();
}

// The first form the application creates is the main form: closing it ends
// Run, closing another only hides it.
TEST_F(FormTest, ClosingTheMainFormEndsRun) {
  // The test needs a clean start: a main form left over from elsewhere would keep the first form
  // created here from becoming the main one.
  ASSERT_EQ(Application->MainForm(), nullptr);
  TForm1* first = nullptr;
  TForm1* second = nullptr;
  Application->CreateForm(first);
  Application->CreateForm(second);
  EXPECT_EQ(Application->MainForm(), first);
  TPostedActions post;
  bool mainShown = false, secondHidden = false, runningAfterSecond = false;
  // Each action is a step of its own in the queue, so the next one sees what the previous close
  // has led to. The first checks that Run showed the main form by itself, since nothing here calls
  // Show on it.
  post.Post([&] {
    mainShown = first->Visible() && IsWindowVisible(first->Handle());
    second->Show();
    second->Close();
  });
  post.Post([&] {
    secondHidden = !second->Visible();
    runningAfterSecond = !Application->Terminated();
    first->Close();
  });
  post.Post([&] {});  // the loop still serves what was queued before the end
  Application->Run();
  EXPECT_TRUE(mainShown) << "Run did not show the main form";
  EXPECT_TRUE(secondHidden);
  EXPECT_TRUE(runningAfterSecond) << "closing a form that is not the main form ended Run";
  EXPECT_TRUE(Application->Terminated());
  // All three actions ran, although the second one had already closed the main form.
  EXPECT_EQ(post.Ran(), 3);
  second->Free();
  first->Free();
  // Freeing the main form must also clear the application's pointer to it; otherwise it would
  // dangle.
  EXPECT_EQ(Application->MainForm(), nullptr);
}

// A close whose handler waits (a box's loop) while another close of the same
// form comes (the close button again, the session's end) is not started
// again, modal or not; the second close returns at once.
TEST_F(FormTest, ACloseUnderWayIsNotStartedAgain) {
  struct TCloses : TObject {
    TForm1* Form = nullptr;
    int Runs = 0;
    // Tries both ways for a second close to arrive while the first is still in its handler: a
    // direct call and a sent WM_CLOSE. Both come back before this handler returns.
    void Close(TObject*, TCloseAction&) {
      // Stops the recursion if a nested close does start the handler again. The fault then shows
      // as a count above 1 instead of an endless chain of calls.
      if (++Runs > 1) return;
      Form->CloseNow();
      SendMessageW(Form->Handle(), WM_CLOSE, 0, 0);
    }
  } closes;
  for (bool modal : {false, true}) {
    SCOPED_TRACE(modal ? "modal" : "shown");
    closes.Runs = 0;
    closes.Form = TCustomForm::Create<TForm1>(nullptr);
    closes.Form->OnClose = TCloseEvent(&closes, &TCloses::Close);
    if (modal) {
      TPostedActions post;
      // In the modal round the close has to come from inside the loop, so it is posted before
      // ShowModal.
      post.Post([&] { closes.Form->Close(); });
      EXPECT_EQ(closes.Form->ShowModal(), mrCancel);
    } else {
      closes.Form->Show();
      closes.Form->Close();
    }
    EXPECT_EQ(closes.Runs, 1);
    EXPECT_FALSE(closes.Form->Visible());
    closes.Form->Free();
  }
}

TEST_F(FormTest, CloseActions) {
  struct Case {
    TCloseAction Action;
    // The state expected once the queue has been served. Visible and Minimized are checked only
    // for a form that still exists.
    bool Visible, Freed, Minimized;
  };
  const Case cases[] = {
      {caNone, true, false, false},
      {caHide, false, false, false},
      {caMinimize, true, false, true},
      {caFree, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Action));
    TForm1* form = TCustomForm::Create<TForm1>(nullptr);
    // Tells whether the form has been destroyed. The form pointer cannot answer that itself, as
    // after caFree it dangles.
    TFreeWatch watch(form);
    TLog log;
    log.Action = c.Action;
    form->OnClose = TCloseEvent(&log, &TLog::Close);
    form->Show();
    form->Close();
    EXPECT_FALSE(watch.Freed()) << "freed inside Close: callers up the stack may still use it";
    // A form closed with caFree is destroyed from the message queue and not within Close, so the
    // queue must be served before the result is read.
    Application->ProcessMessages();
    Application->ProcessMessages();
    EXPECT_EQ(watch.Freed(), c.Freed);
    // Only a surviving form may be touched and freed here; for caFree the object is already gone.
    if (!watch.Freed()) {
      EXPECT_EQ(form->Visible(), c.Visible);
      EXPECT_EQ(bool(IsIconic(form->Handle())), c.Minimized);
      EXPECT_EQ(form->WindowState() == wsMinimized, c.Minimized);
      form->Free();
    }
  }
}

TEST_F(FormTest, LayeredAttributes) {
  TForm1* form = TCustomForm::Create<TForm1>(nullptr);
  form->SetBorderStyle(bsNone);
  form->SetAlphaBlend(true);
  form->SetAlphaBlendValue(0);  // as the start-up window begins
  form->Show();
  // Starts at a value other than the expected 0, so a call that wrote nothing could not pass for a
  // fully transparent window.
  BYTE alpha = 1;
  COLORREF key = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(form->Handle(), &key, &alpha, &flags));
  EXPECT_EQ(alpha, 0);
  EXPECT_EQ(flags & LWA_ALPHA, DWORD(LWA_ALPHA));
  // The last step gives 20 * 12 = 240, which still fits in the byte that holds the alpha value.
  for (int step = 1; step <= 20; ++step) form->SetAlphaBlendValue(uint8_t(step * 12));  // the fade in
  ASSERT_TRUE(GetLayeredWindowAttributes(form->Handle(), &key, &alpha, &flags));
  EXPECT_EQ(alpha, 240);
  form->SetTransparentColorValue(clRed);
  form->SetTransparentColor(true);
  // The two effects share one layered window: switching on the colour key must keep the alpha flag
  // that is already set.
  ASSERT_TRUE(GetLayeredWindowAttributes(form->Handle(), &key, &alpha, &flags));
  EXPECT_EQ(flags, DWORD(LWA_ALPHA | LWA_COLORKEY));
  EXPECT_EQ(key, RGB(255, 0, 0));
  // Either effect alone needs the layered style, so its removal is checked only once both are off.
  form->SetAlphaBlend(false);
  form->SetTransparentColor(false);
  EXPECT_EQ(GetWindowLongPtrW(form->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  form->Free();
}

// The menu bar is the main menu's; its commands and shortcuts reach the items.
TEST_F(FormTest, MainMenuCommandsAndShortcuts) {
  TForm1* form = TCustomForm::Create<TForm1>(nullptr);
  auto* menu = new TMainMenu(form);
  auto* file = new TMenuItem(form);
  file->SetCaption(L"&File");
  auto* save = new TMenuItem(form);
  save->SetCaption(L"&Save");
  // An empty shift state: F6 alone, without Ctrl, Shift or Alt.
  save->SetShortCut(ShortCut(VK_F6, {}));
  menu->Items()->Add(file);
  file->Add(save);
  TLog log;
  save->OnClick = TNotifyEvent(&log, &TLog::Clicked);
  form->SetMenu(menu);
  auto* panel = new TTestPanel(form);
  panel->SetParent(form);
  form->Show();
  EXPECT_EQ(GetMenu(form->Handle()), menu->Handle());
  // The high word of WPARAM is 0, which marks the command as coming from a menu; the low word is
  // the item's command number.
  PostMessageW(form->Handle(), WM_COMMAND, save->Command(), 0);
  panel->SetFocus();
  PostMessageW(panel->Handle(), WM_KEYDOWN, VK_F6, 0);  // typed in a control of the form
  Application->ProcessMessages();
  // One line comes from the posted command and one from the shortcut. Both end in the same
  // OnClick, so the two lines are equal.
  EXPECT_EQ(log.Lines, (std::vector<String>{L"&Save", L"&Save"}));
  // Made again with a new frame, the window keeps its menu.
  form->SetBorderStyle(bsSingle);
  EXPECT_EQ(GetMenu(form->Handle()), menu->Handle());
  form->SetMenu(nullptr);
  // Taking the menu away must also clear it from the existing window, not just from the form's
  // property.
  EXPECT_EQ(GetMenu(form->Handle()), nullptr);
  form->Free();
}

TEST_F(FormTest, PositionPlacesTheFormWhenShown) {
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  TForm1* owner = TCustomForm::Create<TForm1>(nullptr);
  owner->SetBounds(40, 50, 400, 300);
  owner->Show();
  struct Case {
    TPosition Position;
    TComponent* Owner;
    TPoint Expected;
  };
  // The form is 200 by 100. Over the owner at (40, 50) of size 400 by 300 the margins are (400 -
  // 200) / 2 = 100 and (300 - 100) / 2 = 100, so it should stand at (140, 150).
  const Case cases[] = {
      {poDesigned, nullptr, {7, 9}},
      {poScreenCenter, nullptr, {(sw - 200) / 2, (sh - 100) / 2}},
      {poDesktopCenter, nullptr, {(sw - 200) / 2, (sh - 100) / 2}},
      {poOwnerFormCenter, owner, {40 + 100, 50 + 100}},
      {poMainFormCenter, nullptr, {(sw - 200) / 2, (sh - 100) / 2}},  // no main form: the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Position));
    TForm1* form = TCustomForm::Create<TForm1>(c.Owner);
    // The position (7, 9) is what poDesigned must keep; the other cases have to replace it when
    // the form is shown.
    form->SetBounds(7, 9, 200, 100);
    form->SetPosition(c.Position);
    form->Show();
    RECT r{};
    GetWindowRect(form->Handle(), &r);
    EXPECT_EQ((TPoint{r.left, r.top}), c.Expected);
    // The properties must follow the window: a form moved without updating Left and Top would pass
    // the check above and fail here.
    EXPECT_EQ((TPoint{form->Left(), form->Top()}), c.Expected);
    form->Free();
  }
  owner->Free();
}

TEST_F(FormTest, KeyPreviewGivesTheFormTheKeysFirst) {
  for (bool preview : {true, false}) {
    SCOPED_TRACE(preview);
    TForm1* form = TCustomForm::Create<TForm1>(nullptr);
    auto* panel = new TTestPanel(form);
    panel->SetParent(form);
    TLog log;
    form->SetKeyPreview(preview);
    // Bound in both rounds, so that without KeyPreview its silence is due to the property and not
    // to a missing handler.
    form->OnKeyDown = TKeyEvent(&log, &TLog::FormKey);
    panel->OnKeyDown = TKeyEvent(&log, &TLog::PanelKey);
    form->Show();
    // The posted keys go to the panel's window. The form can see them first only by preview, as it
    // does not hold the focus itself.
    panel->SetFocus();
    ASSERT_EQ(GetFocus(), panel->Handle());
    PostMessageW(panel->Handle(), WM_KEYDOWN, VK_F5, 0);
    PostMessageW(panel->Handle(), WM_KEYDOWN, 'A', 0);
    Application->ProcessMessages();
    const std::vector<String> expected =
        preview ? std::vector<String>{L"form 116", L"form 65", L"panel 65"}  // F5 is taken by the form
                : std::vector<String>{L"panel 116", L"panel 65"};
    EXPECT_EQ(log.Lines, expected);
    form->Free();
  }
}

TEST_F(FormTest, ScreenKnowsTheFormsAndTheActiveOne) {
  // Counts are compared with this number and not with fixed values, as other forms may already
  // exist.
  const int before = Screen->FormCount();
  TForm1* a = TCustomForm::Create<TForm1>(nullptr);
  TForm1* b = TCustomForm::Create<TForm1>(nullptr);
  EXPECT_EQ(Screen->FormCount(), before + 2);
  a->Show();
  Application->ProcessMessages();
  EXPECT_EQ(Screen->ActiveForm(), a);
  EXPECT_TRUE(a->Active());
  b->Show();
  Application->ProcessMessages();
  EXPECT_EQ(Screen->ActiveForm(), b);
  EXPECT_EQ(Screen->Forms(0), b) << "the active form comes first";
  EXPECT_FALSE(a->Active());
  b->Free();
  EXPECT_EQ(Screen->FormCount(), before + 1);
  // Only the pointer is compared, since b has been freed. Which form becomes active instead is
  // left open.
  EXPECT_NE(Screen->ActiveForm(), b);
  a->Free();
  EXPECT_EQ(Screen->FormCount(), before);
}

TEST_F(FormTest, FormStreamedFromItsResource) {
  // The reader finds the class of each component by its name in the resource, so the panel's class
  // has to be registered before the form is created.
  RegisterClasses({TTestPanel::StaticClass()});
  TStreamedForm* form = nullptr;
  try {
    // Creation reads the resource and may throw. The catch turns this into a failure that names
    // the exception's class and message.
    form = TCustomForm::Create<TStreamedForm>(nullptr);
  } catch (const Exception& e) {
    FAIL() << UTF8Encode(e.ClassName() + L": " + e.Message());
  }
  EXPECT_TRUE(form->PanelLoadedAtCreate) << "OnCreate ran before the resource was read";
  EXPECT_EQ(form->Caption(), L"Streamed");
  EXPECT_EQ(form->BorderStyle(), bsDialog);
  auto* panel = dynamic_cast<TTestPanel*>(form->FindComponent(L"Panel1"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->BoundsRect(), (TRect{8, 8, 108, 48}));
  form->Show();
  Application->ProcessMessages();
  RECT client{};
  GetClientRect(form->Handle(), &client);
  // The size in the resource is that of the client area, so it is measured without the frame.
  EXPECT_EQ(client.right, 200);
  EXPECT_EQ(client.bottom, 120);
  // The event is called directly: this checks that the resource's handler name was bound to the
  // method, without depending on mouse input.
  panel->OnClick(panel);
  EXPECT_EQ(form->Clicks, 1);
  EXPECT_TRUE(form->KeyPreview());
  ASSERT_TRUE(form->OnKeyPress);
  wchar_t key = L'x';
  form->OnKeyPress(form, key);
  EXPECT_EQ(form->Typed, L"x") << "the form's key handler was bound from its resource";
  // Paints what is still pending, so that the capture does not catch a window that has not been
  // drawn yet.
  UpdateWindow(form->Handle());
  const vamire_test::Capture shot = vamire_test::CaptureClient(form->Handle());
  EXPECT_TRUE(shot.SavePng(L"forms_streamed.png"));
  // The panel covers (8, 8) to (108, 48), so (50, 40) lies inside it, while (150, 100) below lies
  // on the bare form.
  EXPECT_EQ(shot.At(50, 40), 0xFF0000u) << "the red panel is not painted";
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // A COLORREF keeps red in its lowest byte, while the capture keeps it in the highest of its
  // three, so the channels are put together again in the other order before comparing.
  EXPECT_EQ(shot.At(150, 100), uint32_t(GetRValue(face)) << 16 | uint32_t(GetGValue(face)) << 8 | GetBValue(face))
      << "the form's background";
  form->Free();
}

// A form never shown makes no window at creation, for itself or its controls:
// they come when it first shows, or all together when code asks one of them
// for its window. An edit without a window still tells of its new text.
TEST_F(FormTest, AHiddenFormMakesItsWindowsWhenFirstNeeded) {
  RegisterClasses({TTestPanel::StaticClass()});
  for (const bool byShow : {true, false}) {
    SCOPED_TRACE(byShow);
    TStreamedForm* form = TCustomForm::Create<TStreamedForm>(nullptr);
    auto* panel = dynamic_cast<TTestPanel*>(form->FindComponent(L"Panel1"));
    ASSERT_NE(panel, nullptr);
    auto* edit = new TEdit(form);
    // Added after the form was loaded; giving it a parent must not bring any window into being
    // either.
    edit->SetParent(form);
    int changes = 0;
    struct TCounter : TObject {
      int* Count;
      void Changed(TObject*) { ++*Count; }
    } counter;
    // Must be set before the edit can raise OnChange, because the handler writes through this
    // pointer.
    counter.Count = &changes;
    edit->OnChange = TNotifyEvent(&counter, &TCounter::Changed);
    EXPECT_FALSE(form->HandleAllocated());
    EXPECT_FALSE(panel->HandleAllocated());
    edit->SetText(L"one");
    EXPECT_EQ(changes, 1) << "a windowless edit tells of its new text";
    EXPECT_FALSE(edit->HandleAllocated());
    // Two ways to the same result: showing the form, or asking one child for its window, which
    // must bring the form's window and those of the other controls but leave the form hidden.
    if (byShow) form->Show();
    else panel->HandleNeeded();
    EXPECT_TRUE(form->HandleAllocated());
    EXPECT_TRUE(panel->HandleAllocated());
    ASSERT_TRUE(edit->HandleAllocated()) << "a window asked for brings its siblings' windows";
    EXPECT_EQ(IsWindowVisible(form->Handle()) != FALSE, byShow);
    wchar_t text[8]{};
    GetWindowTextW(edit->Handle(), text, 8);
    // Text given before the window existed must arrive in it when it is made.
    EXPECT_STREQ(text, L"one");
    edit->SetText(L"two");
    // The count stood at 1, so making the window with its text may not count as a change. With a
    // window, the edit must not report both its own setting of the text and the window's
    // notification.
    EXPECT_EQ(changes, 2) << "the made window tells of it once";
    form->Free();
  }
}

// A form without a window turns its client size into a window size with the
// frame its styles give; the frames it remembers follow the system's metrics
// when they change, and each border style keeps its own.
TEST_F(FormTest, AWindowlessFormsFrameFollowsTheNonClientMetrics) {
  // Gives the outer size that a form of this style works out for a client area of 200 by 100. The
  // style is set first because the frame depends on it, and the form must still have no window at
  // the end, or the size could simply have come from the real one.
  auto frameOf = [](TFormBorderStyle Style) {
    TForm1* form = TCustomForm::Create<TForm1>(nullptr);
    form->SetBorderStyle(Style);
    form->SetClientWidth(200);
    form->SetClientHeight(100);
    EXPECT_FALSE(form->HandleAllocated());
    const SIZE size{form->Width(), form->Height()};
    form->Free();
    return size;
  };
  // The size the system itself gives for the same client area, without a menu. AdjustWindowRectEx
  // moves the left and top edges below zero, so the size is the difference of the edges and not
  // just right and bottom.
  auto systemFrame = [](DWORD Style, DWORD ExStyle) {
    RECT r{0, 0, 200, 100};
    AdjustWindowRectEx(&r, Style, FALSE, ExStyle);
    return SIZE{r.right - r.left, r.bottom - r.top};
  };
  // Saves the user's window metrics on creation and puts them back on destruction, so the session
  // is restored even if the test is left early.
  struct TMetrics {
    NONCLIENTMETRICSW Saved{};
    TMetrics() {
      // The system reads the structure's size from this field, so it has to be set before the
      // call.
      Saved.cbSize = sizeof(Saved);
      SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(Saved), &Saved, 0);
    }
    // Changed for this session only; the application's window is told as the
    // system tells top-level windows (Wine here tells no one).
    static void Set(NONCLIENTMETRICSW Metrics) {
      // The last argument, 0, keeps the change out of the user's profile and sends no broadcast,
      // which is why the message follows by hand.
      SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof(Metrics), &Metrics, 0);
      SendMessageW(Application->Handle(), WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS,
                   reinterpret_cast<LPARAM>(L"WindowMetrics"));
    }
    ~TMetrics() { Set(Saved); }
  } metrics;
  // Measured before the change, so that any remembered frames already hold the old values when the
  // metrics grow.
  const SIZE sizeable = frameOf(bsSizeable), dialog = frameOf(bsDialog);
  EXPECT_EQ(sizeable.cy, systemFrame(WS_OVERLAPPEDWINDOW, 0).cy);
  EXPECT_NE(sizeable.cx, dialog.cx) << "each border style has its own frame";
  NONCLIENTMETRICSW larger = metrics.Saved;
  larger.iCaptionHeight += 12;
  larger.iBorderWidth += 3;
  TMetrics::Set(larger);
  const SIZE grown = frameOf(bsSizeable);
  EXPECT_EQ(grown.cy, systemFrame(WS_OVERLAPPEDWINDOW, 0).cy);
  EXPECT_EQ(grown.cx, systemFrame(WS_OVERLAPPEDWINDOW, 0).cx);
  // At least 12 more and not exactly 12, since the wider border adds to the height as well.
  EXPECT_GE(grown.cy, sizeable.cy + 12) << "the taller caption was not seen";
  TMetrics::Set(metrics.Saved);
  // The way back is checked too: frames remembered for the larger metrics must be dropped when the
  // old ones return.
  EXPECT_EQ(frameOf(bsSizeable).cy, sizeable.cy);
}

// A component written out as form-file text, and such text read into a component.
String WriteFormText(TComponent* Root) {
  // Goes through the binary form in memory: the component is streamed first and its bytes are then
  // turned into text.
  TMemoryStream out;
  WriteComponentToStream(&out, Root);
  return FormBinaryToText(std::string(static_cast<const char*>(out.Memory()), size_t(out.Size())));
}

// The reverse way: text to binary, then read into Root. An exception becomes a failed result
// instead of ending the test, so the caller can free its form before reporting. After a failure
// Root may be partly filled.
testing::AssertionResult ReadFormText(const String& Text, TComponent* Root) {
  TStringStream in(FormTextToBinary(Text));
  try {
    ReadComponentFromStream(&in, Root);
  } catch (const Exception& e) {
    return testing::AssertionFailure() << UTF8Encode(e.ClassName() + L": " + e.Message());
  }
  return testing::AssertionSuccess();
}

// A form's icon travels in its form file as "Icon.Data".
TEST_F(FormTest, TheIconTravelsInTheFormFile) {
  TForm* form = TCustomForm::Create<TForm>(nullptr);
  // LoadIconW returns a shared icon that must not be destroyed, so the form's icon is given a
  // copy.
  form->Icon()->SetHandle(CopyIcon(LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION))));
  const int width = form->Icon()->Width();
  ASSERT_GT(width, 0);
  const String text = WriteFormText(form);
  // The original is gone before the text is read, so whatever the copy shows can only have come
  // from the text.
  form->Free();
  EXPECT_NE(text.find(L"Icon.Data = {"), String::npos);
  TForm* copy = TCustomForm::Create<TForm>(nullptr);
  // The copy is freed before FAIL, which returns from the test at once.
  if (testing::AssertionResult read = ReadFormText(text, copy); !read) {
    copy->Free();
    FAIL() << read.message();
  }
  EXPECT_FALSE(copy->Icon()->Empty());
  EXPECT_EQ(copy->Icon()->Width(), width);
  EXPECT_NE(copy->Icon()->Handle(), nullptr);
  copy->Free();
}

// A form written as the root keeps the components it owns outside its controls, and
// writes a control's own components only once.
TEST_F(FormTest, OwnedComponentsOutsideControlsTravelInTheFormFile) {
  // Reading the text back creates these components by class name, so all three classes have to be
  // registered first.
  RegisterClasses({TTimer::StaticClass(), TMainMenu::StaticClass(), TMenuItem::StaticClass()});
  TForm* form = TCustomForm::Create<TForm>(nullptr);
  auto* timer = new TTimer(form);
  timer->SetName(L"Poll");
  // Disabled, the timer cannot fire during the test, and both this and the interval are values the
  // copy must get from the text.
  timer->SetEnabled(false);
  timer->SetInterval(250);
  auto* menu = new TMainMenu(form);
  menu->SetName(L"Commands");
  // The form owns the item while the menu holds it. A writer that followed ownership alone would
  // write it under the form as well.
  auto* item = new TMenuItem(form);
  item->SetName(L"OpenItem");
  item->SetCaption(L"Open");
  menu->Items()->Add(item);
  const String text = WriteFormText(form);
  form->Free();
  EXPECT_NE(text.find(L"object Poll: TTimer"), String::npos) << UTF8Encode(text);
  EXPECT_NE(text.find(L"object Commands: TMainMenu"), String::npos) << UTF8Encode(text);
  // The item belongs to the menu's object, not a second time to the form's.
  const size_t first = text.find(L"object OpenItem: TMenuItem");
  ASSERT_NE(first, String::npos);
  // The search goes on one character after the first find, so any hit would be a second copy of
  // the item.
  EXPECT_EQ(text.find(L"object OpenItem: TMenuItem", first + 1), String::npos);

  TForm* copy = TCustomForm::Create<TForm>(nullptr);
  if (testing::AssertionResult read = ReadFormText(text, copy); !read) {
    copy->Free();
    FAIL() << read.message();
  }
  auto* read = dynamic_cast<TTimer*>(copy->FindComponent(L"Poll"));
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(read->Enabled());
  EXPECT_EQ(read->Interval(), 250u);
  auto* readMenu = dynamic_cast<TMainMenu*>(copy->FindComponent(L"Commands"));
  ASSERT_NE(readMenu, nullptr);
  EXPECT_EQ(readMenu->Items()->Count(), 1);
  copy->Free();
}

// A frame made from code streams its own resource, and shows once placed.
TEST_F(FormTest, FrameStreamsItsResource) {
  RegisterClasses({TTestPanel::StaticClass()});
  TForm1* form = TCustomForm::Create<TForm1>(nullptr);
  TTestFrame1* frame = nullptr;
  try {
    // The form becomes the frame's owner but not yet its parent. That is why the frame can be
    // filled from its resource and still has no window until SetParent and Show below.
    frame = TCustomFrame::Create<TTestFrame1>(form);
  } catch (const Exception& e) {
    FAIL() << UTF8Encode(e.ClassName() + L": " + e.Message());
  }
  auto* panel = dynamic_cast<TTestPanel*>(frame->FindComponent(L"FramePanel"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Parent(), frame);
  EXPECT_EQ(panel->Caption(), L"Framed");
  EXPECT_EQ(frame->Width(), 150);
  EXPECT_FALSE(frame->HandleAllocated());
  frame->SetParent(form);
  form->Show();
  EXPECT_TRUE(IsWindowVisible(panel->Handle()));
  // The search goes from the panel through the frame up to the form.
  EXPECT_EQ(GetParentForm(panel), form);
  form->Free();
}

// An exception in a click handler reaches the application's handler and the
// loop handles the next message.
TEST_F(FormTest, ClickHandlerExceptionReachesTheApplication) {
  TForm1* form = TCustomForm::Create<TForm1>(nullptr);
  auto* panel = new TTestPanel(form);
  panel->SetParent(form);
  TLog log;
  panel->OnClick = TNotifyEvent(&log, &TLog::Raise);
  Application->OnException = TExceptionEvent(&log, &TLog::Failed);
  form->Show();
  TPostedActions post;
  // A full click, press and release at the same point inside the panel. It is posted, so the
  // handler runs from the application's loop and its exception has to be caught there.
  PostMessageW(panel->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessageW(panel->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  bool after = false;
  // Queued behind the click: it runs only if the loop carries on after the exception. Terminate
  // comes last, so that Run returns.
  post.Post([&] { after = true; });
  post.Post([] { Application->Terminate(); });
  Application->Run();
  EXPECT_EQ(log.Errors, std::vector<String>{L"click failed"});
  EXPECT_TRUE(after);
  form->Free();
}

TEST_F(FormTest, GetParentForm) {
  TForm1* form = TCustomForm::Create<TForm1>(nullptr);
  auto* outer = new TTestPanel(form);
  outer->SetParent(form);
  auto* inner = new TTestPanel(form);
  inner->SetParent(outer);
  // Owned by the form but placed on nothing: GetParentForm must go by parents and not by owners,
  // so it expects null here.
  auto* loose = new TTestPanel(form);  // no parent
  TFrame* frame = TCustomFrame::Create<TFrame>(form);
  auto* onFrame = new TTestPanel(form);
  onFrame->SetParent(frame);
  struct Case {
    TControl* Control;
    TCustomForm* Expected;
  };
  // A form counts as its own parent form, a null control gives null, and a chain that ends at a
  // frame without a parent finds no form.
  const Case cases[] = {{inner, form}, {outer, form}, {form, form}, {loose, nullptr},
                        {onFrame, nullptr}, {nullptr, nullptr}};
  for (const Case& c : cases) EXPECT_EQ(GetParentForm(c.Control), c.Expected);
  // Once the frame is placed, the same panel is expected to find the form, with no change to the
  // panel itself.
  frame->SetParent(form);
  EXPECT_EQ(GetParentForm(onFrame), form);
  form->Free();
}


// Every WM_SETFOCUS one window of this thread is sent while a recorder lives.
HWND GFocusWatched = nullptr;
// A global, like the watched window, because a hook procedure gets no pointer to data of the test.
int GFocusSent = 0;
// Sees messages sent to windows of the hooked thread before their window procedures do, and counts
// only WM_SETFOCUS for the watched window. Each call is passed on, so other hooks keep working.
LRESULT CALLBACK CountFocusSent(int Code, WPARAM WParam, LPARAM LParam) {
  const auto* m = reinterpret_cast<const CWPSTRUCT*>(LParam);
  if (Code == HC_ACTION && m->message == WM_SETFOCUS && m->hwnd == GFocusWatched) ++GFocusSent;
  return CallNextHookEx(nullptr, Code, WParam, LParam);
}

struct TFocusLog : TObject {
  int Enters = 0, Exits = 0;
  void Enter(TObject*) { ++Enters; }
  void Exit(TObject*) { ++Exits; }
};

// A form that comes back to the front gives the focus straight to the control
// that had it: its own window never holds the focus on the way, so that
// control hears no exit and no enter, and whoever watches the focus sees one
// move.
TEST_F(FormTest, AFormActivatedAgainFocusesItsControlDirectly) {
  struct Case {
    const char* Name;
    // Decides how the other form is shown: false shows it before the measuring starts, true leaves
    // that to ShowModal inside Activate.
    bool Modal;  // the other form is shown modal over it, then closed
    std::function<void(TForm1* Back, TForm1* Other, TPostedActions& Post)> Activate;
  };
  // Clicks 20 pixels in from the lower right corner of the client area, away from the edits, which
  // end at x = 130 and y = 62. The input carries no position of its own, so the cursor is moved
  // there first.
  const auto click = [](TForm1* form) {
    const TPoint p = form->ClientToScreen(TPoint{form->ClientWidth() - 20, form->ClientHeight() - 20});
    SetCursorPos(p.X, p.Y);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
  };
  const Case cases[] = {
      {"brought to the front by a call", false,
       [](TForm1* back, TForm1*, TPostedActions&) { SetForegroundWindow(back->Handle()); }},
      {"clicked on its empty part", false, [click](TForm1* back, TForm1*, TPostedActions&) { click(back); }},
      {"the modal dialog over it closes", true,
       [](TForm1*, TForm1* other, TPostedActions& post) {
         post.Post([other] { other->SetModalResult(mrOk); });
         other->ShowModal();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TForm1* back = TCustomForm::Create<TForm1>(nullptr);
    back->SetBounds(60, 60, 260, 160);
    TEdit* edits[2];
    for (int i = 0; i < 2; ++i) {
      edits[i] = new TEdit(back);
      edits[i]->SetParent(back);
      edits[i]->SetBounds(10, 10 + 30 * i, 120, 22);
    }
    TFocusLog log;
    edits[1]->OnEnter = TNotifyEvent(&log, &TFocusLog::Enter);
    edits[1]->OnExit = TNotifyEvent(&log, &TFocusLog::Exit);
    back->Show();
    // The second edit gets the focus on purpose: a form that merely focused its first control on
    // activation would fail the test.
    edits[1]->SetFocus();
    TForm1* other = TCustomForm::Create<TForm1>(nullptr);
    // Back reaches to x = 60 + 260 = 320, so a form starting at 360 does not cover the spot that
    // is clicked.
    other->SetBounds(360, 60, 200, 120);
    auto* otherEdit = new TEdit(other);
    otherEdit->SetParent(other);
    if (!c.Modal) {
      other->Show();
      otherEdit->SetFocus();
      Application->ProcessMessages();
      // The case means something only if the focus has really left the first form, so the test
      // stops here otherwise.
      ASSERT_EQ(GetActiveWindow(), other->Handle());
      ASSERT_EQ(GetFocus(), otherEdit->Handle());
    }

    // The setup moved the focus about and raised these events itself, so the counts start again
    // just before the activation.
    log.Enters = log.Exits = 0;
    GFocusWatched = back->Handle();
    GFocusSent = 0;
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &CountFocusSent, nullptr, GetCurrentThreadId());
    TPostedActions post;
    HWND focusOnOther = nullptr;
    // Posted before the closing action in Activate, so it runs in the modal loop while the dialog
    // is still open.
    if (c.Modal) post.Post([&] { focusOnOther = GetFocus(); });
    c.Activate(back, other, post);
    Application->ProcessMessages();
    if (c.Modal) {
      EXPECT_EQ(focusOnOther, otherEdit->Handle()) << "the dialog had the focus";
    }
    // Injected mouse input arrives in its own time, so the activation is waited for: at most 20
    // rounds with pauses of 10 ms, about 200 ms in all.
    for (int i = 0; i < 20 && GetActiveWindow() != back->Handle(); ++i) {
      Application->ProcessMessages();
      Sleep(10);
    }
    Application->ProcessMessages();
    // Removed before the checks, so the hook does not outlive its round.
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(GetActiveWindow(), back->Handle());
    EXPECT_TRUE(back->Active());
    EXPECT_EQ(GetFocus(), edits[1]->Handle()) << "the control that had the focus has it again";
    EXPECT_EQ(back->ActiveControl(), edits[1]);
    EXPECT_EQ(GFocusSent, 0) << "the form's own window never had the focus";
    EXPECT_EQ(log.Exits, 0);
    EXPECT_EQ(log.Enters, 0);
    other->Free();
    back->Free();
  }
}

}  // namespace
