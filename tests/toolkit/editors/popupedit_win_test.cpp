// The popup editor on a real form with real keys and pointer. Its popup runs
// a loop of its own while shown, so what happens inside is driven by a script
// of steps that a timer runs from that loop, one step a tick: a form hosted as
// the popup control loses its border inside and gets border, parent, place and
// visibility back; Enter (the default button), Esc (the cancel button) and a
// click outside close it with reasons 4, 3 and 0; typing into the closed
// editor opens it and the letter lands in the hosted edit; no control shows
// nothing but pairs the events; a circular reference is refused; an editor
// freed with its popup open gives the control back; the editor read from form
// text; and the open popup captured ("editors_popupedit_*.png").
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ExtCtrls.h"
#include "FormText.h"
#include "Streaming.h"
#include "cxDropDownEdit_combo_win.h"
#include "cxDropDownEdit_popupedit_win.h"
#include "cxEditConsts.h"
#include "edit_test_support.h"
#include "pointer_test_support.h"
#include "support/RealKeys.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"

using pointer_test::ScreenRect;
using test_support::PumpFor;
using test_support::THostForm;
using test_support::SendKeys;
using test_support::Type;

namespace {

class TPopupEditUnits : public testing::Environment {
 public:
  void SetUp() override {
    try {
      edit_test::StartEditUnits();
      InitializeUnits({cxContainerPopupsUnit, cxDrawTextUtilsUnit, cxTextEditUnit, cxDropDownEditUnit});
    } catch (const Exception& e) {
      FAIL() << "the units did not start: " << std::string(e.Message().begin(), e.Message().end());
    }
    Application->Initialize();
    RegisterClasses({THostForm::StaticClass()});
  }
  void TearDown() override { FinalizeUnits(); }
};
const auto* const GEnvironment = testing::AddGlobalTestEnvironment(new TPopupEditUnits);

// --- Steps run from whichever loop serves the thread (the popup's own while it is shown) ---
std::vector<std::function<void()>> GSteps;
size_t GNextStep = 0;
UINT_PTR GTimer = 0;

void CALLBACK RunNextStep(HWND, UINT, UINT_PTR, DWORD) {
  if (GNextStep >= GSteps.size()) return;
  // The step may pump: it is taken off the list before it runs.
  std::function<void()> step = GSteps[GNextStep++];
  step();
}

void StartScript(std::vector<std::function<void()>> ASteps) {
  GSteps = std::move(ASteps);
  GNextStep = 0;
  GTimer = SetTimer(nullptr, 0, 120, &RunNextStep);
}

void StopScript() {
  if (GTimer) KillTimer(nullptr, GTimer);
  GTimer = 0;
  GSteps.clear();
}

TPoint Center(const TRect& R) { return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

struct TEventLog : TObject {
  std::vector<std::string> Events;
  std::vector<int> Reasons;
  void Init(TObject*) { Events.push_back("init"); }
  void Popup(TObject*) { Events.push_back("popup"); }
  void Finalize(TObject*) { Events.push_back("finalize"); }
  void CloseUp(TObject*) { Events.push_back("closeup"); }
  void ClosePopup(TObject*, int AReason) {
    Events.push_back("close " + std::to_string(AReason));
    Reasons.push_back(AReason);
    if (OnReason) OnReason(AReason);
  }
  std::function<void(int)> OnReason;
};

// A small form of the application's: an edit, OK (default) and Cancel buttons.
struct TChooser {
  THostForm* Form = nullptr;
  TEdit* Edit = nullptr;
  TButton* Ok = nullptr;
  TButton* Cancel = nullptr;
};

TChooser MakeChooser() {
  TChooser c;
  c.Form = test_support::MakeForm(190, 80);
  c.Form->SetBounds(520, 420, 190, 80);
  c.Form->SetCaption(L"Chooser");
  TWinControl* host = c.Form;
  c.Edit = new TEdit(c.Form);
  c.Edit->SetParent(host);
  c.Edit->SetBounds(10, 10, 170, 21);
  c.Ok = new TButton(c.Form);
  c.Ok->SetParent(host);
  c.Ok->SetCaption(L"OK");
  c.Ok->SetDefault(true);
  c.Ok->SetModalResult(mrOk);
  c.Ok->SetBounds(10, 44, 80, 25);
  c.Cancel = new TButton(c.Form);
  c.Cancel->SetParent(host);
  c.Cancel->SetCaption(L"Cancel");
  c.Cancel->SetCancel(true);
  c.Cancel->SetModalResult(mrCancel);
  c.Cancel->SetBounds(100, 44, 80, 25);
  return c;
}

class PopupEditTest : public testing::Test {
 protected:
  void SetUp() override {
    form = test_support::MakeForm(420, 320);
    form->SetBounds(80, 80, 420, 320);
    panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(10, 10, 300, 80);
    edit = new TcxPopupEdit(form);
    edit->SetParent(panel);
    edit->SetBounds(10, 20, 200, 21);
    other = new TEdit(form);
    other->SetParent(form);
    other->SetBounds(20, 260, 180, 21);
    TcxPopupEditProperties* p = edit->Properties();
    p->OnInitPopup = TNotifyEvent(&log, &TEventLog::Init);
    p->OnPopup = TNotifyEvent(&log, &TEventLog::Popup);
    p->OnFinalizePopup = TNotifyEvent(&log, &TEventLog::Finalize);
    p->OnCloseUp = TNotifyEvent(&log, &TEventLog::CloseUp);
    p->OnClosePopup = TcxEditClosePopupEvent(&log, &TEventLog::ClosePopup);
    form->Show();
    SetForegroundWindow(form->Handle());
    edit->SetFocus();
    PumpFor(50);
  }
  void TearDown() override {
    StopScript();
    delete form;
    delete chooser.Form;
    test_support::Pump();
    EXPECT_TRUE(VisiblePopups().empty());
  }
  // The application takes the chooser's text when the reason accepts it.
  void TakeTextOnAccept() {
    log.OnReason = [this](int AReason) {
      if (CloseUpReasonTakesValue(TcxEditCloseUpReason(AReason))) edit->SetText(chooser.Edit->Text());
    };
  }
  // A last step that closes a popup the script failed to close, so a failure never hangs.
  std::function<void()> Watchdog() {
    return [this] {
      if (edit && edit->DroppedDown()) {
        ADD_FAILURE() << "the script did not close the popup";
        edit->PopupWindow()->CloseUp();
      }
    };
  }

  THostForm* form = nullptr;
  TPanel* panel = nullptr;
  TcxPopupEdit* edit = nullptr;
  TEdit* other = nullptr;
  TChooser chooser;
  TEventLog log;
};

TEST(PopupEditRegistration, PropertiesAndClassAreRegisteredWithTheirDefaults) {
  TcxRegisteredClasses* registry = EditPropertiesRegistry();
  const int index = registry->IndexOf(TcxPopupEditProperties::StaticClass());
  ASSERT_GE(index, 0);
  EXPECT_EQ(registry->Descriptions(index), L"PopupEdit");
  EXPECT_NE(FindClass(L"TcxPopupEdit"), nullptr);
  TcxPopupEditProperties p(nullptr);
  EXPECT_TRUE(p.ImmediatePopup());
  EXPECT_TRUE(p.PopupSizeable());
  EXPECT_TRUE(p.PopupTakesFocus());
  EXPECT_FALSE(p.PopupHasLookupList());
  EXPECT_EQ(p.PopupWidth(), 250);
  EXPECT_EQ(p.PopupHeight(), 200);
  EXPECT_EQ(p.PopupMinWidth(), 100);
  EXPECT_EQ(p.PopupMinHeight(), 100);
}

TEST_F(PopupEditTest, WithoutAPopupControlNothingShowsButInitAndFinalizeArePaired) {
  Type({VK_F4});
  PumpFor(50);
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_TRUE(VisiblePopups().empty());
  EXPECT_EQ(log.Events, (std::vector<std::string>{"init", "finalize"}));
}

// A form as popup control: shown without its border in the popup (which runs
// its own loop and gives it the focus), then given everything back. Enter
// presses the default button: reason 4, and the application takes the text.
TEST_F(PopupEditTest, AFormHostedInThePopupGetsItsBorderParentPlaceAndVisibilityBack) {
  chooser = MakeChooser();
  const TRect before = chooser.Form->BoundsRect();
  edit->Properties()->SetPopupControl(chooser.Form);
  TakeTextOnAccept();
  bool checked = false;
  StartScript({
      [&] {
        ASSERT_TRUE(edit->DroppedDown());
        EXPECT_TRUE(edit->PopupWindow()->TopLevelMode());
        EXPECT_EQ(chooser.Form->Parent(), edit->PopupWindow());
        EXPECT_EQ(chooser.Form->BorderStyle(), bsNone);
        EXPECT_EQ(chooser.Form->Align(), alClient);
        EXPECT_EQ(GetParent(chooser.Form->Handle()), edit->PopupWindow()->Handle()) << "a child window of the popup";
        EXPECT_TRUE(IsWindowVisible(chooser.Form->Handle()));
        EXPECT_EQ(GetFocus(), chooser.Edit->Handle()) << "the popup's first tab stop has the focus";
        SendKeys({'V', 'G', 'A'});
      },
      [&] {
        EXPECT_EQ(chooser.Edit->Text(), L"vga");
        // The form with its open popup, as the screen shows it.
        const TRect f = ScreenRect(form->Handle());
        HDC screen = GetDC(nullptr);
        const vamire_test::Capture cap = vamire_test::CaptureDC(screen, f.Left, f.Top, 420, 320);
        ReleaseDC(nullptr, screen);
        const std::wstring prefix = vamire_test::InThemedPrefix() ? L"themed" : L"plain";
        EXPECT_TRUE(cap.SavePng(L"editors_popupedit_" + prefix + L".png"));
        checked = true;
        SendKeys({VK_RETURN});
      },
      Watchdog(),
  });
  Type({VK_F4});
  PumpFor(100);
  StopScript();
  EXPECT_TRUE(checked);
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_EQ(log.Reasons, (std::vector<int>{4}));
  EXPECT_EQ(edit->Text(), L"vga");
  EXPECT_EQ(log.Events, (std::vector<std::string>{"init", "popup", "finalize", "close 4", "closeup"}));
  EXPECT_EQ(chooser.Form->Parent(), nullptr);
  EXPECT_EQ(chooser.Form->BorderStyle(), bsSizeable);
  EXPECT_EQ(chooser.Form->Align(), alNone);
  EXPECT_EQ(chooser.Form->BoundsRect(), before);
  EXPECT_FALSE(chooser.Form->Visible());
  EXPECT_EQ(edit->HostedControl(), nullptr);
}

// How the popup closes decides the reason the application sees; the editor takes nothing itself.
TEST_F(PopupEditTest, EscAndAClickOutsideCloseWithReasonsThreeAndZeroAndTakeNothing) {
  chooser = MakeChooser();
  edit->Properties()->SetPopupControl(chooser.Form);
  edit->SetText(L"kept");
  TakeTextOnAccept();
  struct TCase {
    const char* Name;
    std::function<void()> Close;
    int Reason;
  };
  const TCase cases[] = {
      {"Esc", [] { SendKeys({VK_ESCAPE}); }, 3},
      {"click outside",
       [this] {
         const TPoint p = Center(ScreenRect(other->Handle()));
         SetCursorPos(p.X, p.Y);
         pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
         pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
       },
       0},
      {"ClosePopup from the hosted content", [this] { edit->ClosePopup(crTab); }, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    log.Reasons.clear();
    edit->SetFocus();
    PumpFor(30);
    StartScript({
        [&] {
          ASSERT_TRUE(edit->DroppedDown());
          chooser.Edit->SetText(L"changed");
          c.Close();
        },
        Watchdog(),
    });
    Type({VK_F4});
    PumpFor(100);
    StopScript();
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(log.Reasons, (std::vector<int>{c.Reason}));
    EXPECT_EQ(chooser.Form->Parent(), nullptr);
    if (c.Reason != 1) {
      EXPECT_EQ(edit->Text(), L"kept");
    }
  }
}

TEST_F(PopupEditTest, TypingIntoTheClosedEditorOpensItAndTheLetterGoesToTheHostedControl) {
  chooser = MakeChooser();
  edit->Properties()->SetPopupControl(chooser.Form);
  String typed;
  StartScript({
      [&] {
        ASSERT_TRUE(edit->DroppedDown());
        typed = chooser.Edit->Text();
        SendKeys({VK_ESCAPE});
      },
      Watchdog(),
  });
  Type({'Q'});
  PumpFor(100);
  StopScript();
  EXPECT_EQ(typed, L"q");
  EXPECT_EQ(edit->Text(), L"") << "the letter went to the popup, not into the editor";
}

TEST_F(PopupEditTest, ACircularReferenceIsRefusedBeforeAnythingMoves) {
  for (TControl* circular : {static_cast<TControl*>(panel), static_cast<TControl*>(form),
                             static_cast<TControl*>(edit)}) {
    edit->Properties()->SetPopupControl(circular);
    const TWinControl* parent = circular->Parent();
    const TRect bounds = circular->BoundsRect();
    try {
      edit->DropDown();
      ADD_FAILURE() << "no error";
    } catch (const EcxEditError& e) {
      EXPECT_EQ(e.Message(), L"Circular referencing is not allowed");
    }
    PumpFor(30);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(circular->Parent(), parent);
    EXPECT_EQ(circular->BoundsRect(), bounds);
  }
  EXPECT_EQ(log.Events, (std::vector<std::string>{})) << "OnInitPopup is not reached";
  // A sound control afterwards opens as usual: the failed openings left nothing initialised.
  chooser = MakeChooser();
  edit->Properties()->SetPopupControl(chooser.Form);
  StartScript({[&] { SendKeys({VK_ESCAPE}); }, Watchdog()});
  Type({VK_F4});
  PumpFor(100);
  EXPECT_EQ(log.Events, (std::vector<std::string>{"init", "popup", "finalize", "close 3", "closeup"}));
}

TEST_F(PopupEditTest, AFreedPopupControlIsForgotten) {
  chooser = MakeChooser();
  edit->Properties()->SetPopupControl(chooser.Form);
  delete chooser.Form;
  chooser.Form = nullptr;
  EXPECT_EQ(edit->Properties()->PopupControl(), nullptr);
  Type({VK_F4});
  EXPECT_FALSE(edit->DroppedDown());
}

// The editor freed from inside the popup's loop: the control is given back
// first, and the loop ends with the popup.
TEST_F(PopupEditTest, AnEditorFreedWhileOpenGivesTheControlBack) {
  chooser = MakeChooser();
  edit->Properties()->SetPopupControl(chooser.Form);
  StartScript({[&] {
                 ASSERT_TRUE(edit->DroppedDown());
                 delete edit;
                 edit = nullptr;
               },
               Watchdog()});
  Type({VK_F4});
  PumpFor(100);
  StopScript();
  EXPECT_EQ(edit, nullptr);
  EXPECT_EQ(chooser.Form->Parent(), nullptr);
  EXPECT_EQ(chooser.Form->BorderStyle(), bsSizeable);
  EXPECT_FALSE(chooser.Form->Visible());
}

class TPopupEditForm : public TForm {
  VAMIRE_CLASS(TPopupEditForm, TForm)
 public:
  using TForm::TForm;
};
VAMIRE_PUBLISHED(TPopupEditForm)

TEST(PopupEditStreaming, AnEditorReadFromFormTextFindsItsPopupControl) {
  RegisterClasses({TPopupEditForm::StaticClass(), TPanel::StaticClass()});
  const String text =
      L"object PopupEditForm: TPopupEditForm\n"
      L"  Left = 60\n  Top = 60\n  Width = 320\n  Height = 200\n"
      L"  object peSignal: TcxPopupEdit\n"
      L"    Left = 16\n    Top = 16\n    Width = 140\n    Height = 21\n"
      L"    Properties.PopupControl = pnChoice\n"
      L"    Properties.PopupWidth = 300\n"
      L"    TabOrder = 0\n"
      L"  end\n"
      L"  object pnChoice: TPanel\n"
      L"    Left = 16\n    Top = 60\n    Width = 200\n    Height = 80\n"
      L"    TabOrder = 1\n"
      L"  end\n"
      L"end\n";
  auto* form = TCustomForm::Create<TPopupEditForm>(nullptr);
  TStringStream in(FormTextToBinary(text));
  try {
    ReadComponentFromStream(&in, form);
  } catch (const Exception& e) {
    delete form;
    FAIL() << UTF8Encode(e.ClassName() + L": " + e.Message());
  }
  auto* edit = dynamic_cast<TcxPopupEdit*>(form->FindComponent(L"peSignal"));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->Properties()->PopupControl(), form->FindComponent(L"pnChoice"));
  EXPECT_EQ(edit->Properties()->PopupWidth(), 300);
  EXPECT_EQ(edit->Properties()->PopupHeight(), 200);
  delete form;
}

}  // namespace
