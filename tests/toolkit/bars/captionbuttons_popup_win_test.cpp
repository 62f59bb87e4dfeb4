// A caption button of a pop-up toolbar opened from a toolbar that lives in a
// real pop-up editor's pop-up window: the opener's mark lets go before the
// button's own click runs; on a form the mark stays as it was. The opener's mark
// is pressed with the real pointer, which opens its quick-customization pop-up.
#include "docking_test_support.h"  // first: it brings the standard controls
#include "ExtCtrls.h"
#include "cxContainer_popup_win.h"
#include "cxDrawTextUtils_win.h"
#include "cxEditPaintUtils_win.h"
#include "cxEdit_win.h"
#include "cxFilterControlStrs.h"
#include "cxDropDownEdit_combo_win.h"
#include "cxDropDownEdit_popupedit_win.h"
#include "cxTextEdit_win.h"
#include "dxBarCaptionButtons_win.h"
#include "dxBarQuick_win.h"
#include "support/RealKeys.h"
#include "toolkit/editors/pointer_test_support.h"

#include <functional>

namespace {

using namespace bars_test;

class TUnits : public testing::Environment {
 public:
  void SetUp() override {
    StartUnits();
    InitializeUnits({cxContainerUnit, cxEditConstsUnit, cxFilterControlStrsUnit, cxEditPaintUtilsUnit, cxEditUnit,
                     cxContainerPopupsUnit, cxDrawTextUtilsUnit, cxTextEditUnit, cxDropDownEditUnit});
  }
  void TearDown() override { FinalizeUnits(); }
};
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TUnits);

// Records the opener's mark state at the moment the button's handler runs.
struct TClickLog : TObject {
  TdxBarControl* Opener = nullptr;
  std::vector<int> MarkStates;
  void Clicked(TObject*) { MarkStates.push_back(Opener ? Opener->GetMarkState() : -1); }
};

// The editor's pop-up runs a loop of its own while shown: the check runs from a
// timer that loop serves.
std::function<void()> GStep;
void CALLBACK RunStep(HWND, UINT, UINT_PTR AId, DWORD) {
  KillTimer(nullptr, AId);
  std::function<void()> step = std::move(GStep);
  GStep = nullptr;
  if (step) step();
}

// The pop-up's loop ends only when the pop-up closes: a step that never ran, or
// that stopped short, must not leave the program waiting in that loop. (A fault
// inside a timer's procedure is swallowed by the system: the step then ends
// without unwinding, so only another timer can close the pop-up.)
TcxPopupEdit* GWatchedEdit = nullptr;
bool GWatchdogFired = false;
void CALLBACK CloseStuckPopup(HWND, UINT, UINT_PTR AId, DWORD) {
  KillTimer(nullptr, AId);
  if (GWatchedEdit && GWatchedEdit->DroppedDown()) {
    GWatchdogFired = true;
    GWatchedEdit->PopupWindow()->CloseUp();
  }
}

// A panel holding a placed dock with a toolbar (its mark shown), and a second
// bar with one caption button that a pop-up toolbar opened from the first stands for.
class CaptionButtonInEditorPopupTest : public testing::Test {
 protected:
  void SetUp() override {
    F.Manager->SetStyle(bmsEnhanced);
    F.Form->SetBounds(80, 80, 600, 300);
    Panel = new TPanel(F.Form);
    Panel->SetParent(F.Form);
    Panel->SetBounds(10, 10, 260, 80);
    Dock = new TdxBarDockControl(F.Form);
    Dock->SetParent(Panel);
    Dock->SetAlign(alTop);
    Dock->SetBarManager(F.Manager);
    Opener = F.MakeBar({40, 40});
    Opener->SetAllowQuickCustomizing(true);
    Opener->SetDockControl(Dock);
    Opener->SetVisible(true);
    Tools = F.MakeBar({40});
    TdxBarCaptionButton* button = Tools->CaptionButtons()->Add();
    button->SetOnClick(TNotifyEvent(&Log, &TClickLog::Clicked));
    Edit = new TcxPopupEdit(F.Form);
    Edit->SetParent(F.Form);
    Edit->SetBounds(300, 20, 200, 21);
  }
  void TearDown() override {
    GStep = nullptr;
    if (Edit->DroppedDown()) Edit->PopupWindow()->CloseUp();
    test_support::PumpFor(30);
  }
  TdxBarControl* OpenerControl() { return static_cast<TdxBarControl*>(Opener->GetBarControl()); }
  static void Click(const TPoint& P) {
    pointer_test::MoveTo(P);
    pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
    pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
  }
  // The real pointer presses the toolbar's mark; answers the pop-up it opened.
  static TdxBarQuickControl* PressMark(TdxBarControl* AToolbar) {
    const TRect w = pointer_test::ScreenRect(AToolbar->Handle());
    const TRect m = AToolbar->GetMarkBounds();
    Click(TPoint{w.Left + (m.Left + m.Right) / 2, w.Top + (m.Top + m.Bottom) / 2});
    pointer_test::WaitFor([AToolbar] { return AToolbar->QuickPopup() != nullptr; });
    return AToolbar->QuickPopup();
  }
  // Opens the editor's pop-up (holding the panel) with F4 and runs AStep from
  // the pop-up's own loop once the toolbar shows there, then closes the pop-up.
  void InsideEditorPopup(const std::function<void()>& AStep) {
    Edit->Properties()->SetPopupControl(Panel);
    F.Form->Show();
    SetForegroundWindow(F.Form->Handle());
    Edit->SetFocus();
    test_support::PumpFor(50);
    bool ran = false;
    GStep = [&] {
      ran = true;
      // Closed however the step ends, a failed assertion included.
      struct TCloseUp {
        TcxPopupEdit* Edit;
        ~TCloseUp() {
          if (Edit->DroppedDown()) Edit->PopupWindow()->CloseUp();
        }
      } closeUp{Edit};
      ASSERT_TRUE(Edit->DroppedDown());
      ASSERT_EQ(GetParent(Panel->Handle()), Edit->PopupWindow()->Handle()) << "the panel is the pop-up's";
      pointer_test::WaitFor([this] { return OpenerControl() && IsWindowVisible(OpenerControl()->Handle()); });
      AStep();
    };
    GWatchedEdit = Edit;
    GWatchdogFired = false;
    const UINT_PTR watchdog = SetTimer(nullptr, 0, 20000, &CloseStuckPopup);
    SetTimer(nullptr, 0, 150, &RunStep);
    test_support::Type({VK_F4});
    test_support::PumpFor(100);
    KillTimer(nullptr, watchdog);
    GWatchedEdit = nullptr;
    EXPECT_TRUE(ran);
    EXPECT_FALSE(GWatchdogFired) << "the pop-up was still open long after its step";
    EXPECT_FALSE(Edit->DroppedDown());
  }

  // The real pointer presses the opener's mark (opening its quick pop-up), then
  // a pop-up toolbar for Tools opened from the opener has its caption button clicked.
  void PressMarkAndClickCaptionButton(TcxCustomPopupWindow* AHost) {
    TdxBarControl* opener = OpenerControl();
    ASSERT_NE(opener, nullptr);
    ASSERT_TRUE(IsWindowVisible(opener->Handle()));
    ASSERT_TRUE(opener->HasMark());
    EXPECT_EQ(FindHostPopupWindow(opener, false), AHost);
    Log.Opener = opener;
    TdxBarQuickControl* quick = PressMark(opener);
    ASSERT_EQ(opener->GetMarkState(), 2) << "the press opened the mark";
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(FindHostPopupWindow(quick, true), AHost) << "the quick pop-up is measured through its toolbar";
    EXPECT_EQ(quick->IsOutsideEditorPopup(), AHost == nullptr);

    TdxBarControl* popup = TdxBarControl::CreatePopup(opener, Tools);
    ASSERT_NE(popup, nullptr);
    TRect mark;
    popup->GetParentMarkScreenRect(mark);
    popup->ShowAt(mark);
    EXPECT_EQ(FindHostPopupWindow(popup, true), AHost);
    popup->CaptionButtonClick(0);
    ASSERT_EQ(Log.MarkStates.size(), 1u) << "the button's own click ran once";
    const int kept = AHost ? 0 : 2;
    EXPECT_EQ(Log.MarkStates[0], kept) << "the opener's mark as the button's click saw it";
    EXPECT_EQ(opener->GetMarkState(), kept);
    EXPECT_EQ(opener->QuickPopup() != nullptr, !AHost) << "letting the mark go closes its pop-up";
    popup->Free();
    opener->SetMarkState(0);
    test_support::PumpFor(30);
  }

  TDockFixture F;
  TPanel* Panel = nullptr;
  TdxBarDockControl* Dock = nullptr;
  TdxBar *Opener = nullptr, *Tools = nullptr;
  TcxPopupEdit* Edit = nullptr;
  TClickLog Log;
};

TEST_F(CaptionButtonInEditorPopupTest, InsideTheEditorsPopupTheOpenersMarkLetsGoFirst) {
  InsideEditorPopup([this] {
    PressMarkAndClickCaptionButton(Edit->PopupWindow());
    EXPECT_TRUE(Edit->DroppedDown()) << "the editor's pop-up stays open";
  });
}

TEST_F(CaptionButtonInEditorPopupTest, OnAFormTheOpenersMarkStays) {
  F.Form->Show();
  SetForegroundWindow(F.Form->Handle());
  test_support::PumpFor(50);
  PressMarkAndClickCaptionButton(nullptr);
}

}  // namespace
