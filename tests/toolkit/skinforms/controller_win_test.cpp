// Skinned forms under Wine, driven by messages: which windows get
// controllers, when a form is skinned, the client rectangle and hit tests
// of the skinned frame, the caption buttons' commands, a controller freed
// inside its own message, the system menu where Wine has no template, and
// the scroll bars the system leaves to the skin.
#include <optional>

#include "FlatSB.h"
#include "skinforms_test_support.h"

using namespace skinforms_test;

namespace {

// Builds real forms, drives them with messages and checks what the skin controllers did: their
// number and class, the client rectangle, hit tests, button states and the commands a form
// recorded. A test looks up a controller by window handle, so the window must exist and the posted
// messages must be pumped first. TSkinScope puts a skin in force for as long as it lives, and
// several tests measure the system's look before it starts. Controllers are counted for the whole
// program, so the tests compare with a count taken earlier and not with fixed totals.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TSkinFormUnits);

// Adds nothing to TButton but a class identity of its own, which is enough to miss a lookup by
// exact class.
class TDerivedButton : public TButton {
  VAMIRE_CLASS(TDerivedButton, TButton)
 public:
  using TButton::TButton;
};

TEST(SkinControllerTest, FormsButtonsAndPanelsGetControllersByExactClass) {
  TRecordingForm* form = MakeForm();
  auto* button = new TButton(form);
  button->SetParent(form);
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  auto* derived = new TDerivedButton(form);
  derived->SetParent(form);
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  // A control has no window until it is asked for one, and the lookup below goes by window handle.
  for (TWinControl* c : std::initializer_list<TWinControl*>{button, panel, derived, edit}) c->HandleNeeded();
  Pump();
  // A null class means that the window must have no controller at all.
  const struct {
    const char* What;
    TWinControl* Control;
    TClass Expected;
  } cases[] = {{"form", form, TdxSkinFormController::StaticClass()},
               {"button", button, TdxSkinButtonController::StaticClass()},
               {"panel", panel, TdxSkinPanelController::StaticClass()},
               {"a descendant of TButton keeps its system look", derived, nullptr},
               {"an edit", edit, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TdxSkinWinController* controller = dxSkinWinControllerOf(c.Control->Handle());
    if (!c.Expected) {
      EXPECT_EQ(controller, nullptr);
      continue;
    }
    ASSERT_NE(controller, nullptr);
    // Compares the class itself, so a controller of a derived class would fail here.
    EXPECT_EQ(controller->ClassType(), c.Expected);
    EXPECT_FALSE(controller->IsSkinned()) << "no skin controller yet";
  }
  const int before = dxSkinWinControllerCount();
  // A window that was recreated keeps its controller.
  TdxSkinWinController* panelController = dxSkinWinControllerOf(panel->Handle());
  panel->RecreateWnd();
  panel->HandleNeeded();
  Pump();
  EXPECT_EQ(dxSkinWinControllerOf(panel->Handle()), panelController);
  delete form;
  Pump();
  // The form, the button and the panel had controllers; the derived button and the edit never
  // added to the count.
  EXPECT_EQ(dxSkinWinControllerCount(), before - 3);
}

// The window as it shows now, without asking it to paint first.
vamire_test::Capture ShownNow(HWND AWindow) {
  const TRect r = WindowRectOf(AWindow);
  // A window DC covers the frame as well as the client area, and so takes in the scroll bars.
  // Reading from it sends the window no paint request.
  HDC dc = GetWindowDC(AWindow);
  vamire_test::Capture c = vamire_test::CaptureDC(dc, 0, 0, r.Right - r.Left, r.Bottom - r.Top);
  ReleaseDC(AWindow, dc);
  return c;
}

// The skin paints a skinned window's scroll bars: a position set through the
// runtime's routine with a redraw is left to the skin's next painting, while
// the system redraws a plain window's bar at once.
TEST(SkinControllerTest, TheSystemNeverRedrawsASkinnedWindowsScrollBar) {
  for (bool skinned : {false, true}) {
    SCOPED_TRACE(skinned ? "skinned" : "plain");
    // Optional, so that the plain pass runs with no skin at all, while in the skinned pass the
    // scope lasts to the end of the loop body and outlives the form.
    std::optional<TSkinScope> skin;
    if (skinned) skin.emplace(L"Probe");
    TRecordingForm* form = MakeForm(300, 240);
    const HWND wnd = form->Handle();
    ShowScrollBar(wnd, SB_VERT, TRUE);
    // With a range of 0 to 100 and a page of 10 the highest position is 100 - (10 - 1) = 91, so
    // the 80 set below is not cut down.
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
    FlatSB::FlatSB_SetScrollInfo(wnd, SB_VERT, &si, FALSE);
    form->Show();
    // Everything is painted at once here, frame included, so that a difference between the two
    // captures can come only from the scroll call.
    RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    EXPECT_EQ(IsSkinnedWindow(wnd), skinned);
    const vamire_test::Capture before = ShownNow(wnd);
    FlatSB::FlatSB_SetScrollPos(wnd, SB_VERT, 80, TRUE);
    // Captured without pumping messages first: only what was drawn inside the call counts, not a
    // later repaint.
    const vamire_test::Capture after = ShownNow(wnd);
    EXPECT_EQ(GetScrollPos(wnd, SB_VERT), 80) << "the position is set either way";
    // The pictures must be equal under the skin and must differ without it, so the plain pass also
    // proves that the capture can see the bar move.
    EXPECT_EQ(before.Pixels == after.Pixels, skinned)
        << (skinned ? "the system drew over the skin's scroll bar" : "the system did not redraw a plain bar");
    delete form;
    Pump();
  }
}

// How many controllers live once a window's WM_DESTROY has been handled by
// everyone: counted at its WM_NCDESTROY, the last message it gets.
HHOOK GDestroySpyHook = nullptr;
HWND GDestroySpyWindow = nullptr;
// No count of controllers can be -1, so the value also tells that the hook never saw the message.
int GLiveAtDestroy = -1;

// The system calls this hook before the window procedure gets a sent message. At WM_NCDESTROY the
// window's WM_DESTROY has therefore been handled in full, and a controller freed by it would
// already be missing from the count.
LRESULT CALLBACK DestroySpyHook(int ACode, WPARAM AWParam, LPARAM ALParam) {
  const LRESULT result = CallNextHookEx(GDestroySpyHook, ACode, AWParam, ALParam);
  const auto* msg = reinterpret_cast<const CWPSTRUCT*>(ALParam);
  if (ACode == HC_ACTION && msg->message == WM_NCDESTROY && msg->hwnd == GDestroySpyWindow)
    GLiveAtDestroy = dxSkinWinControllerInstanceCount();
  return result;
}

// The same controller object comes back with the control's next window
// (pointer equality alone would pass when the allocator reuses an address),
// is hooked again under a skin, and goes with a control that never gets one.
TEST(SkinControllerTest, AControlKeepsItsControllerUntilItIsFreed) {
  TSkinScope skin(L"Probe");
  TRecordingForm* form = MakeForm();
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  auto* button = new TButton(form);
  // The button sits inside the panel, so that a window two levels below the form is recreated too.
  button->SetParent(panel);
  button->HandleNeeded();
  Pump();
  TWinControl* const controls[] = {form, panel, button};
  std::vector<TdxSkinWinController*> before;
  for (TWinControl* c : controls) before.push_back(dxSkinWinControllerOf(c->Handle()));
  for (TdxSkinWinController* c : before) ASSERT_NE(c, nullptr);
  // Two counts are kept: objects in memory and entries in the list. They can differ while a
  // controller is off the list but not yet freed.
  const int live = dxSkinWinControllerInstanceCount(), listed = dxSkinWinControllerCount();
  GDestroySpyWindow = panel->Handle();
  // A null module with the current thread's id limits the hook to windows of this thread.
  GDestroySpyHook = SetWindowsHookExW(WH_CALLWNDPROC, DestroySpyHook, nullptr, GetCurrentThreadId());
  ASSERT_NE(GDestroySpyHook, nullptr);

  const HWND oldForm = form->Handle();
  form->RecreateWnd();
  form->HandleNeeded();
  Pump();
  // Removed before the first assertion that could leave the test, so that no hook stays behind for
  // the tests that follow.
  UnhookWindowsHookEx(GDestroySpyHook);
  EXPECT_EQ(GLiveAtDestroy, live) << "no controller was freed with the old windows";
  // Without a new handle the comparisons below would hold trivially.
  ASSERT_NE(form->Handle(), oldForm);
  EXPECT_EQ(dxSkinWinControllerInstanceCount(), live);
  for (size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(dxSkinWinControllerOf(controls[i]->Handle()), before[i]);
    // The same object must have moved on to the new window, not merely be found under it.
    EXPECT_EQ(before[i]->Handle(), controls[i]->Handle());
  }
  EXPECT_TRUE(IsSkinnedWindow(form->Handle()));
  EXPECT_TRUE(FormController(form)->IsHooked()) << "the new window is subclassed again";
  EXPECT_EQ(FormController(form)->ViewInfo()->FCaptionText, L"Skinned") << "the caption the window was made with";

  // Hidden, the panel gets no new window: its controller and its button's
  // wait, and go when the panel is freed.
  panel->SetVisible(false);
  // Destroys the old window, and since a hidden control is given no new one, the controllers are
  // left without windows.
  panel->RecreateWnd();
  Pump();
  ASSERT_FALSE(panel->HandleAllocated());
  EXPECT_EQ(dxSkinWinControllerInstanceCount(), live);
  delete panel;
  // The button is owned by the form but has the panel as its parent, and its controller goes along
  // with the panel's.
  EXPECT_EQ(dxSkinWinControllerInstanceCount(), live - 2);
  EXPECT_EQ(dxSkinWinControllerCount(), listed - 2);
  delete form;
  Pump();
  EXPECT_EQ(dxSkinWinControllerInstanceCount(), live - 3);
}

TEST(SkinControllerTest, SkinnedOnlyWithSkinsOnNativeStyleOffAndASkinPainter) {
  TRecordingForm* form = MakeForm();
  auto* button = new TButton(form);
  button->SetParent(form);
  button->HandleNeeded();
  Pump();
  // The client rectangle of the system's frame, taken before any skin is in force; the skin must
  // give exactly this back whenever it lets go.
  const TRect systemClient = ClientInWindow(form->Handle());
  {
    TSkinScope skin(L"Probe");
    TdxSkinController* controller = skin.Controller();
    EXPECT_TRUE(IsSkinnedWindow(form->Handle()));
    EXPECT_TRUE(IsSkinnedWindow(button->Handle())) << "a button follows its form";
    EXPECT_TRUE(FormController(form)->IsHooked());
    String name;
    EXPECT_TRUE(GetControlSkinName(form, name));
    EXPECT_EQ(name, L"Probe");

    // The rows run one after another on the same living form. The first four each turn the skin
    // off for one reason, and the fifth shows that it comes back afterwards.
    const struct {
      const char* What;
      bool UseSkins, NativeStyle;
      const wchar_t* SkinName;
      bool Skinned;
    } cases[] = {{"skins off", false, false, L"Probe", false},
                 {"native style", true, true, L"Probe", false},
                 {"no such skin", true, false, L"Nothing", false},
                 {"a painter that is no skin's", true, false, L"", false},
                 {"names ignore case", true, false, L"pROBE", true},
                 {"a built-in skin", true, false, L"Blue", true}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.What);
      controller->SetUseSkins(c.UseSkins);
      controller->SetNativeStyle(c.NativeStyle);
      controller->SetSkinName(c.SkinName);
      Pump();
      EXPECT_EQ(IsSkinnedWindow(form->Handle()), c.Skinned);
      EXPECT_EQ(FormController(form)->IsHooked(), c.Skinned);
      if (!c.Skinned) {
        EXPECT_EQ(ClientInWindow(form->Handle()), systemClient) << "the system frame is back";
      }
      // GetWindowRgn answers ERROR for a window without a region, so the form must have one
      // exactly while it is skinned.
      EXPECT_EQ(GetWindowRgn(form->Handle(), CreateRectRgn(0, 0, 0, 0)) != ERROR, c.Skinned);
    }
    controller->SetSkinName(L"Probe");
    // OnSkinForm keeps one form unskinned while others are.
    struct TKeeper {
      TWinControl* Kept;
      // Only ever clears UseSkin, and only for the kept form; for other forms the value stays as
      // it came in.
      void SkinForm(TObject*, TWinControl* AForm, bool& UseSkin, String&) {
        if (AForm == Kept) UseSkin = false;
      }
    } keeper{form};
    TRecordingForm* other = MakeForm();
    controller->OnSkinForm = TdxSkinControllerSkinFormEvent(&keeper, &TKeeper::SkinForm);
    // The forms already exist, so they have to be refreshed before the new handler can change
    // anything for them.
    dxSkinRefreshAllForms();
    Pump();
    EXPECT_FALSE(IsSkinnedWindow(form->Handle()));
    EXPECT_TRUE(IsSkinnedWindow(other->Handle()));
    // The handler points to a local object that ends before the skin scope does, so it is taken
    // off while the object still lives.
    controller->OnSkinForm = {};
    delete other;
  }
  // The scope has ended, and the form must be back to the system's frame without being recreated.
  EXPECT_FALSE(IsSkinnedWindow(form->Handle()));
  EXPECT_EQ(ClientInWindow(form->Handle()), systemClient);
  delete form;
}

TEST(SkinControllerTest, AButtonsStateFollowsItsWindow) {
  TSkinScope skin(L"Probe");
  TRecordingForm* form = MakeForm();
  auto* button = new TButton(form);
  button->SetBounds(10, 10, 100, 30);
  button->SetParent(form);
  button->SetDefault(true);
  button->HandleNeeded();
  Pump();  // the form is not shown: the pointer is never over the button
  TdxSkinWinController* c = dxSkinWinControllerOf(button->Handle());
  ASSERT_TRUE(c && c->IsSkinned());
  // The cast relies on a plain TButton getting exactly this controller class, which the first test
  // checks.
  auto* controller = static_cast<TdxSkinButtonController*>(c);
  const HWND wnd = button->Handle();
  const struct {
    const char* What;
    void (*Act)(HWND);
    TcxButtonState Expected;
  } steps[] = {
      {"the default button", [](HWND) {}, cxbsDefault},
      {"pushed", [](HWND w) { SendMessageW(w, BM_SETSTATE, TRUE, 0); }, cxbsPressed},
      {"released", [](HWND w) { SendMessageW(w, BM_SETSTATE, FALSE, 0); }, cxbsDefault},
      {"disabled", [](HWND w) { EnableWindow(w, FALSE); }, cxbsDisabled},
      {"enabled again", [](HWND w) { EnableWindow(w, TRUE); }, cxbsDefault},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.What);
    // The messages are sent, not posted, so the state can be read without pumping.
    step.Act(wnd);
    EXPECT_EQ(controller->State(), step.Expected);
  }
  delete form;
}

// A form that answers the registered refusal message.
class TRefusingForm : public TRecordingForm {
  VAMIRE_CLASS(TRefusingForm, TRecordingForm)
 public:
  using TRecordingForm::TRecordingForm;
  // A registered message gets its number at run time, which rules out a case label. The answer 1
  // is the refusal, and every other message goes on to the base class.
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == cxSkinRefuseMessage) {
      Message.Result = 1;
      return;
    }
    TRecordingForm::Dispatch(Message);
  }
};

// The skin is in force before the form exists, so the refusal has to work when the window is made.
TEST(SkinControllerTest, AFormThatRefusesKeepsItsFrame) {
  TSkinScope skin(L"Probe");
  TRefusingForm* form = TCustomForm::Create<TRefusingForm>(nullptr);
  form->SetBounds(60, 60, 300, 200);
  form->HandleNeeded();
  Pump();
  EXPECT_FALSE(IsSkinnedWindow(form->Handle()));
  delete form;
}

// Takes one such message off the queue, so that a later check cannot count it twice. It must be
// called before Pump, which would empty the queue.
bool FramePosted(HWND AFrame) {
  MSG msg;
  return PeekMessageW(&msg, AFrame, CXM_SKINMDICAPTION, CXM_SKINMDICAPTION, PM_REMOVE) != FALSE;
}

// An MDI frame's client is no control's window: it gets a controller under
// its frame's, made and let go with its own window; the frame redraws its
// caption as a document comes, is activated and goes.
TEST(SkinControllerTest, AnMDIFramesClientAndDocumentsFollowTheFrame) {
  TSkinScope skin(L"Probe");
  const int listed = dxSkinWinControllerCount();
  // The application makes its main form through CreateForm; a form created directly would not pass
  // the next check.
  auto* frame = static_cast<TRecordingForm*>(Application->CreateForm(TRecordingForm::StaticClass()));
  ASSERT_EQ(Application->MainForm(), frame) << "a document needs the main form as its frame";
  frame->SetFormStyle(fsMDIForm);
  frame->SetBounds(60, 60, 500, 400);
  frame->HandleNeeded();
  Pump();
  ASSERT_NE(frame->ClientHandle(), nullptr);
  TdxSkinWinController* client = dxSkinWinControllerOf(frame->ClientHandle());
  ASSERT_NE(client, nullptr) << "the client has a controller";
  EXPECT_EQ(client->MasterController(), FormController(frame));
  EXPECT_TRUE(client->IsSkinned());
  // One controller for the frame and one for its client.
  EXPECT_EQ(dxSkinWinControllerCount(), listed + 2);

  TRecordingForm* docs[2] = {};
  for (TRecordingForm*& doc : docs) {
    doc = TCustomForm::Create<TRecordingForm>(nullptr);
    doc->SetFormStyle(fsMDIChild);
    doc->SetCaption(L"Document");
    doc->HandleNeeded();
    doc->Show();
    EXPECT_TRUE(FramePosted(frame->Handle())) << "a document shown";
    Pump();
    EXPECT_TRUE(IsSkinnedWindow(doc->Handle()));
    EXPECT_EQ(FormController(doc)->ViewInfo()->FCaptionText, L"Document");
  }
  // The document shown last is the active one, so activating the first is a real change.
  SendMessageW(frame->ClientHandle(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(docs[0]->Handle()), 0);
  EXPECT_TRUE(FramePosted(frame->Handle())) << "another document activated";
  for (TRecordingForm* doc : docs) {
    delete doc;
    EXPECT_TRUE(FramePosted(frame->Handle())) << "a document gone";
    Pump();
  }
  // The documents' controllers have gone with them, which leaves the frame's and the client's.
  EXPECT_EQ(dxSkinWinControllerCount(), listed + 2);

  // A new frame window brings a new client, which gets a controller of its own.
  const HWND oldClient = frame->ClientHandle();
  frame->RecreateWnd();
  frame->HandleNeeded();
  Pump();
  ASSERT_NE(frame->ClientHandle(), oldClient);
  EXPECT_EQ(dxSkinWinControllerOf(oldClient), nullptr);
  ASSERT_NE(dxSkinWinControllerOf(frame->ClientHandle()), nullptr);
  // Still two: the controller of the old client was let go and not kept beside the new one.
  EXPECT_EQ(dxSkinWinControllerCount(), listed + 2);
  // The client destroyed alone.
  DestroyWindow(frame->ClientHandle());
  // The client's controller goes with its window alone, and the frame's stays.
  EXPECT_EQ(dxSkinWinControllerCount(), listed + 1);
  delete frame;
  Pump();
  EXPECT_EQ(dxSkinWinControllerCount(), listed);
}

// One form to measure: its border style, its own border width, and which scroll bars are shown
// before the skin comes on.
struct TFrameCase {
  const char* What;
  TFormBorderStyle Border;
  int BorderWidth;
  bool HScroll, VScroll;
};

// With visual styles on, the frame takes the skin's sizes; without them (the
// plain prefix) it keeps the system's and the skin is painted into them.
// The client rectangle the skin's frame leaves in the window (window
// coordinates) when it takes the skin's sizes: the caption is the taller of
// the buttons' pictures and the caption font's text, with the caption
// element's content offsets.
TRect SkinClientRect(TdxSkinFormController* AController, HWND AWnd, bool ASmall, int ABorderWidth, bool AHScroll,
                     bool AVScroll) {
  const TRect window = WindowRectOf(AWnd);
  const int w = window.Right - window.Left, h = window.Bottom - window.Top;
  // Only left, right and bottom are used from here; the top comes from the caption's height,
  // worked out below.
  const TRect skinWidths = AController->SkinInfo()->FormFrameWidths(ASmall);
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  LOGFONTW lf = ASmall ? metrics.lfSmCaptionFont : metrics.lfCaptionFont;
  if (!ASmall) {
    // A delta of 1 leaves the font as it is. A negative height counts the characters alone and
    // grows downwards, so with delta 14 a height of -12 becomes -12 - 13 = -25, and a positive 15
    // becomes 28.
    const int delta = AController->SkinInfo()->CaptionFontDelta() - 1;
    lf.lfHeight = lf.lfHeight < 0 ? lf.lfHeight - delta : lf.lfHeight + delta;
  }
  HFONT font = CreateFontIndirectW(&lf);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE text{};
  GetTextExtentPoint32W(dc, L"Wg", 2, &text);
  // A font still selected into a DC cannot be deleted, so the old one goes back first.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  TdxSkinElement* caption = AController->SkinInfo()->FormFrame(ASmall, 1);
  const TRect offsets = caption->ContentOffset()->Rect();
  TdxSkinElement* close = AController->SkinInfo()->Element(ASmall ? TdxSkinElementSlot::FormSmallFormButtonClose
                                                                  : TdxSkinElementSlot::FormFormButtonClose);
  // For example, a picture 18 high and text 25 high with offsets 4 and 3 give 25 + 7 = 32.
  const int captionHeight = std::max<int>(close->GetImageSize().cy, text.cy) + offsets.Top + offsets.Bottom;
  const int bw = ABorderWidth;
  // The vertical bar takes from the width and the horizontal one from the height.
  const int sx = AVScroll ? GetSystemMetrics(SM_CXVSCROLL) : 0, sy = AHScroll ? GetSystemMetrics(SM_CYHSCROLL) : 0;
  return TRect{skinWidths.Left + bw, captionHeight + bw, w - skinWidths.Right - bw - sx,
               h - skinWidths.Bottom - bw - sy};
}

TEST(SkinFormFrameTest, ClientRectangleLeftByTheFrame) {
  const bool skinSizes = AreThemesEnabled();
  // Makes sure that the run really tests the branch its prefix is meant for.
  EXPECT_EQ(skinSizes, vamire_test::InThemedPrefix());
  const TFrameCase cases[] = {{"sizeable", bsSizeable, 0, false, false},
                              {"single", bsSingle, 0, false, false},
                              {"dialog", bsDialog, 0, false, false},
                              {"tool window", bsToolWindow, 0, false, false},
                              {"with the form's own border width", bsSizeable, 5, false, false},
                              {"with both scroll bars", bsSizeable, 0, true, true},
                              {"no border", bsNone, 0, false, false}};
  for (const TFrameCase& c : cases) {
    SCOPED_TRACE(c.What);
    TRecordingForm* form = MakeForm(400, 300);
    form->SetBorderStyle(c.Border);
    form->SetBorderWidth(c.BorderWidth);
    form->HandleNeeded();
    if (c.HScroll || c.VScroll) {
      ShowScrollBar(form->Handle(), SB_HORZ, c.HScroll);
      ShowScrollBar(form->Handle(), SB_VERT, c.VScroll);
    }
    Pump();
    const HWND wnd = form->Handle();
    // Measured while the form is still unskinned; the scope on the next line changes the frame.
    const TRect systemClient = ClientInWindow(wnd);
    TSkinScope skin(L"Probe");
    TdxSkinFormController* controller = FormController(form);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->IsSkinned());
    const TRect client = ClientInWindow(wnd);
    // A form without a border has nothing to resize, and without visual styles the system's sizes
    // stay, so the rectangle must not move.
    if (c.Border == bsNone || !skinSizes) {
      EXPECT_EQ(client, systemClient);
      delete form;
      continue;
    }
    EXPECT_EQ(client, SkinClientRect(controller, wnd, c.Border == bsToolWindow, c.BorderWidth, c.HScroll, c.VScroll));
    delete form;
  }
}

// A living form's caption follows its font when the skin changes it: the
// font is made again and measured, not kept from the first calculation.
TEST(SkinFormFrameTest, ALivingFormsCaptionFollowsTheSkinsFont) {
  if (!AreThemesEnabled()) GTEST_SKIP() << "the frame keeps the system's sizes without visual styles";
  TSkinScope skin(L"Probe");
  TRecordingForm* form = MakeForm(400, 300);
  form->HandleNeeded();
  Pump();
  TdxSkinFormController* controller = FormController(form);
  ASSERT_NE(controller, nullptr);
  TdxSkinElement* caption = controller->SkinInfo()->FormFrame(false, 1);
  auto* delta = static_cast<TdxSkinIntegerProperty*>(caption->FindProperty(L"FontDelta"));
  // The skin's caption element may lack this property, in which case the test adds it to have
  // something to change.
  if (!delta)
    delta = static_cast<TdxSkinIntegerProperty*>(caption->AddProperty(L"FontDelta", TdxSkinIntegerProperty::StaticClass()));
  // The element belongs to the skin and not to this form, so the value is put back at the end.
  const int kept = delta->Value();
  const TRect before = ClientInWindow(form->Handle());
  // 14 enlarges the font by 13. The 1 that follows enlarges it by 1 - 1 = 0, which must bring back
  // the rectangle of the start.
  for (const int value : {14, 1}) {
    delta->SetValue(value);
    // Neither size nor position changes, so SWP_FRAMECHANGED is what makes the window calculate
    // its client area again.
    SetWindowPos(form->Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    Pump();
    ASSERT_EQ(controller->SkinInfo()->CaptionFontDelta(), value);
    EXPECT_EQ(ClientInWindow(form->Handle()), SkinClientRect(controller, form->Handle(), false, 0, false, false))
        << "font delta " << value;
  }
  EXPECT_EQ(ClientInWindow(form->Handle()), before);
  delta->SetValue(kept);
  delete form;
}

TEST(SkinFormFrameTest, HitTestsThroughTheWindow) {
  TSkinScope skin(L"Probe");
  TRecordingForm* form = MakeForm(400, 300);
  TdxSkinFormController* controller = FormController(form);
  ASSERT_TRUE(controller && controller->IsSkinned());
  const HWND wnd = form->Handle();
  const TRect wr = WindowRectOf(wnd);
  const TRect client = ClientInWindow(wnd);
  const TSize band = controller->ViewInfo()->FBand;
  // Gives the middle of a button in window coordinates. An ASSERT cannot be used in a lambda that
  // returns a value, so a missing icon is recorded as a failure and yields a default point.
  auto centre = [&](TdxSkinFormIconType t) {
    const TdxSkinFormIconInfo* icon = controller->ViewInfo()->FindIcon(t);
    EXPECT_NE(icon, nullptr);
    return icon ? TPoint{(icon->HitBounds.Left + icon->HitBounds.Right) / 2,
                         (icon->HitBounds.Top + icon->HitBounds.Bottom) / 2}
                : TPoint{};
  };
  const int w = wr.Right - wr.Left, h = wr.Bottom - wr.Top;
  // Points lie at the edge of their zones where that tells more: band.cx - 1 is the last column of
  // the left border, and the top-left corner still answers at client.Top - 1, the lowest row of
  // the caption.
  const struct {
    const char* What;
    TPoint P;  // window coordinates
    LRESULT Expected;
  } cases[] = {
      {"close", centre(sfiClose), HTCLOSE},
      {"maximize", centre(sfiMaximize), HTMAXBUTTON},
      {"minimize", centre(sfiMinimize), HTMINBUTTON},
      {"caption", {w / 2, client.Top / 2}, HTCAPTION},
      {"top-left corner", {0, client.Top - 1}, HTTOPLEFT},
      {"top-right corner", {w - 1, 1}, HTTOPRIGHT},
      {"bottom-right corner", {w - 1, h - 1}, HTBOTTOMRIGHT},
      {"bottom-left corner", {0, h - 1}, HTBOTTOMLEFT},
      {"left border", {band.cx - 1, h / 2}, HTLEFT},
      {"right border", {w - 1, h / 2}, HTRIGHT},
      {"bottom border", {w / 2, h - 1}, HTBOTTOM},
      {"client", {w / 2, h / 2}, HTCLIENT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // WM_NCHITTEST takes screen coordinates, hence the window's origin is added.
    EXPECT_EQ(SendMessageW(wnd, WM_NCHITTEST, 0, ScreenPoint(wr.Left + c.P.X, wr.Top + c.P.Y)), c.Expected);
  }
  delete form;
}

// Presses and releases the left button over a caption button by messages.
void ClickButton(HWND AWnd, TdxSkinFormController* AController, TdxSkinFormIconType AType, bool AReleaseOutside = false) {
  const TdxSkinFormIconInfo* icon = AController->ViewInfo()->FindIcon(AType);
  // Leaves only this helper on failure; the calling test goes on.
  ASSERT_NE(icon, nullptr);
  const TRect wr = WindowRectOf(AWnd);
  const LPARAM down = ScreenPoint(wr.Left + (icon->HitBounds.Left + icon->HitBounds.Right) / 2,
                                  wr.Top + (icon->HitBounds.Top + icon->HitBounds.Bottom) / 2);
  // Half the width across and 150 below the top, which in the 300 high forms of these tests is
  // well inside the client area.
  const LPARAM up = AReleaseOutside ? ScreenPoint(wr.Left + (wr.Right - wr.Left) / 2, wr.Top + 150) : down;
  const WPARAM code = WPARAM(dxSkinFormIconHitTest(AType));
  SendMessageW(AWnd, WM_NCLBUTTONDOWN, code, down);
  // The press may already have ended the window. A release outside reports HTCLIENT, as the hit
  // test there would.
  if (IsWindow(AWnd)) SendMessageW(AWnd, WM_NCLBUTTONUP, AReleaseOutside ? HTCLIENT : code, up);
}

TEST(SkinFormButtonsTest, EachCaptionButtonSendsItsCommandOnce) {
  TSkinScope skin(L"Probe");
  const struct {
    const char* What;
    TdxSkinFormIconType Type;
    bool Maximized;
    WPARAM Command;
  } cases[] = {{"close", sfiClose, false, SC_CLOSE},
               {"minimize", sfiMinimize, false, SC_MINIMIZE},
               {"maximize", sfiMaximize, false, SC_MAXIMIZE},
               {"restore", sfiRestore, true, SC_RESTORE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TRecordingForm* form = MakeForm(400, 300);
    TdxSkinFormController* controller = FormController(form);
    if (c.Maximized) {
      // The caption's layout follows the style; the window need not be shown.
      SetWindowLongPtrW(form->Handle(), GWL_STYLE, GetWindowLongPtrW(form->Handle(), GWL_STYLE) | WS_MAXIMIZE);
      // Writing the style bits alone does not redo the caption, so the layout is calculated here
      // to bring in the restore button.
      controller->CalculateNonClient();
    }
    ASSERT_TRUE(controller && controller->IsSkinned());
    form->Commands.clear();
    ClickButton(form->Handle(), controller, c.Type);
    // Comparing the whole list catches a command sent twice as well as a wrong one.
    EXPECT_EQ(form->Commands, std::vector<WPARAM>{c.Command});
    form->Commands.clear();
    ClickButton(form->Handle(), controller, c.Type, true);
    EXPECT_TRUE(form->Commands.empty()) << "released outside the button";
    delete form;
  }
}

TEST(SkinFormButtonsTest, AGrayedCloseItemDisablesTheCloseButton) {
  TSkinScope skin(L"Probe");
  TRecordingForm* form = MakeForm(400, 300);
  EnableMenuItem(GetSystemMenu(form->Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  TdxSkinFormController* controller = FormController(form);
  // The layout reads the menu item's state when it is calculated, so it has to run again after the
  // graying.
  controller->CalculateNonClient();
  ASSERT_FALSE(controller->ViewInfo()->FindIcon(sfiClose)->Enabled);
  ClickButton(form->Handle(), controller, sfiClose);
  EXPECT_TRUE(form->Commands.empty());
  EXPECT_EQ(controller->ViewInfo()->FindIcon(sfiClose)->State, esNormal) << "not hot while disabled";
  delete form;
}

TEST(SkinFormButtonsTest, AnInactiveWindowDrawsItsButtonsInactive) {
  TSkinScope skin(L"Probe");
  TRecordingForm* form = MakeForm(400, 300);
  TdxSkinFormController* controller = FormController(form);
  ASSERT_TRUE(controller && controller->IsSkinned());
  // For WM_NCACTIVATE with FALSE, a result of TRUE lets the system carry on with the deactivation.
  EXPECT_EQ(SendMessageW(form->Handle(), WM_NCACTIVATE, FALSE, 0), TRUE) << "deactivation goes on";
  EXPECT_FALSE(controller->ViewInfo()->FActive);
  for (const TdxSkinFormIconInfo& icon : controller->ViewInfo()->FIcons)
    EXPECT_EQ(icon.State, esActiveDisabled) << int(icon.IconType);
  SendMessageW(form->Handle(), WM_NCACTIVATE, TRUE, 0);
  EXPECT_TRUE(controller->ViewInfo()->FActive);
  for (const TdxSkinFormIconInfo& icon : controller->ViewInfo()->FIcons)
    EXPECT_NE(icon.State, esActiveDisabled) << int(icon.IconType);
  delete form;
}

TEST(SkinFormButtonsTest, DialogWithHelpShowsCloseAndHelpOnly) {
  TSkinScope skin(L"Probe");
  TRecordingForm* form = MakeForm(400, 300);
  form->SetBorderStyle(bsDialog);
  form->SetBorderIcons(TBorderIcons{biSystemMenu, biHelp});
  form->HandleNeeded();
  Pump();
  // Looked up only after the border changes, which may have given the form a new window.
  TdxSkinFormController* controller = FormController(form);
  ASSERT_TRUE(controller && controller->IsSkinned());
  const auto& icons = controller->ViewInfo()->FIcons;
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0].IconType, sfiClose);
  EXPECT_EQ(icons[1].IconType, sfiHelp);
  // The icons are listed from the right edge inwards, close first.
  EXPECT_LT(icons[1].HitBounds.Right, icons[0].HitBounds.Left) << "help left of close";
  delete form;
}

TEST(SkinFormLifeTest, AControllerFreedInsideItsOwnMessageLivesUntilItReturns) {
  TSkinScope skin(L"Probe");
  TRecordingForm* form = MakeForm(400, 300);
  // Makes the close command destroy the window while the click's message is still being handled by
  // its controller.
  form->DestroyOnClose = true;
  const HWND wnd = form->Handle();
  TdxSkinFormController* controller = FormController(form);
  ASSERT_TRUE(controller && controller->IsSkinned());
  const int listed = dxSkinWinControllerCount();
  const int inMemory = dxSkinWinControllerInstanceCount();
  // After this call the controller is gone, so the pointer must not be used again.
  ClickButton(wnd, controller, sfiClose);
  EXPECT_EQ(form->Commands, std::vector<WPARAM>{SC_CLOSE});
  EXPECT_FALSE(IsWindow(wnd));
  // Inside WM_DESTROY the controller had left the list but its frame still ran.
  EXPECT_EQ(form->ControllersListedAtDestroy, listed - 1);
  EXPECT_EQ(form->ControllersInMemoryAtDestroy, inMemory);
  EXPECT_EQ(dxSkinWinControllerInstanceCount(), inMemory - 1) << "freed once its frame returned";
  EXPECT_EQ(dxSkinWinControllerOf(wnd), nullptr);
  // The form makes a new window, which gets a new controller.
  form->DestroyOnClose = false;
  form->HandleNeeded();
  Pump();
  EXPECT_TRUE(IsSkinnedWindow(form->Handle()));
  delete form;
  Pump();
  // Equal counts show that no controller is left in memory off the list.
  EXPECT_EQ(dxSkinWinControllerInstanceCount(), dxSkinWinControllerCount());
}

// Keeps the menu's order, so that an item added, removed or moved changes the result. For an
// invalid menu the item count is -1 and the list stays empty.
std::vector<UINT> MenuIds(HMENU AMenu) {
  std::vector<UINT> ids;
  for (int i = 0; i < GetMenuItemCount(AMenu); ++i) ids.push_back(GetMenuItemID(AMenu, i));
  return ids;
}

TEST(SkinFormSystemMenuTest, WithoutTheSystemTemplateTheWindowsOwnMenuStays) {
  HMENU probe = LoadSystemMenuTemplate(0);
  if (probe) {
    // A loaded menu that belongs to no window has to be destroyed by whoever loaded it.
    DestroyMenu(probe);
    GTEST_SKIP() << "this system has the template";
  }
  TSkinScope skin(L"Probe");
  TRecordingForm* form = MakeForm(400, 300);
  const HWND wnd = form->Handle();
  ASSERT_TRUE(IsSkinnedWindow(wnd));
  HMENU menu = GetSystemMenu(wnd, FALSE);
  // Marks this window's own copy of the menu: the item would be lost if the menu were reset or
  // replaced.
  AppendMenuW(menu, MF_STRING, 0x0110, L"Extra");
  const std::vector<UINT> before = MenuIds(menu);
  SendMessageW(wnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  SendMessageW(wnd, WM_EXITMENULOOP, TRUE, 0);
  SendMessageW(wnd, WM_QUERYOPEN, 0, 0);
  // Posted, unlike the three messages above, so it takes effect only in the Pump that follows.
  PostMessageW(wnd, CXM_SKININITIALIZE, 0, 0);
  Pump();
  // Asks the window for its menu again instead of using the handle from before, so that a replaced
  // menu would be noticed.
  EXPECT_EQ(MenuIds(GetSystemMenu(wnd, FALSE)), before);
  delete form;
}

}  // namespace
