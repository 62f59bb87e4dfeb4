// The base control: a look-and-feel change recalculates once and only marks
// the window for painting, also when it comes from a stream; the border and
// the client bounds; painting for the system version; a control freed in its
// own mouse handler is left alone; popup menus, wanted keys, font listeners.
#include "controls_test_support.h"

using namespace controls_test;

// Publishes the two properties under the names that the form text of the streaming test reads and
// writes.
VAMIRE_PUBLISHED(TTestControl,
                 Prop(L"LookAndFeel", &TTestControl::LookAndFeel, &TTestControl::SetLookAndFeel),
                 Prop(L"BorderStyle", &TTestControl::BorderStyle, &TTestControl::SetBorderStyle).Default(cxcbsNone))

namespace {

// The pointer exists only so that the registration runs during static initialisation, before the
// tests start. googletest owns the environment from then on and deletes it.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TControlsUnits);

// Gives each test a fresh host form with one 200 x 120 control on it. The form is not shown here:
// tests that look at painting call ShowSettled themselves, after setting the fill and border they
// want to see.
class ControlTest : public testing::Test {
 protected:
  void SetUp() override {
    form = MakeForm();
    control = new TTestControl(form);
    control->SetBounds(10, 10, 200, 120);
    control->SetParent(form);
    // Assigning both values on the control keeps the root's kind and native style from showing
    // through, so the expected widths and colours do not depend on them. A test that wants the
    // root's values has to clear these first.
    control->LookAndFeel()->SetNativeStyle(false);
    control->LookAndFeel()->SetKind(lfStandard);
  }
  void TearDown() override {
    // The form owns the control and takes it along. The root look-and-feel is shared by the whole
    // process, so a kind set on it would carry over into the next test if it were not cleared
    // here.
    delete form;
    GlobalRootLookAndFeel()->ClearAssignedValues();
  }
  // Shown and painted, with nothing left to paint and the counters at 0.
  void ShowSettled() {
    // Showing the form causes paints of its own. UpdateWindow and Pump work these off first, and
    // the counters are reset last so that a test counts only what it causes itself.
    ShowQuietly(form);
    UpdateWindow(form->Handle());
    Pump();
    control->Paints = 0;
    control->LookAndFeelChanges = 0;
    control->Erases = 0;
  }
  THostForm* form = nullptr;
  TTestControl* control = nullptr;
};

TEST_F(ControlTest, ALookAndFeelChangeRecalculatesOnceAndPaintsOnlyInTheNextPaintMessage) {
  ShowSettled();
  struct TCase {
    const char* What;
    // A plain function pointer: the lambdas below capture nothing and get the control as their
    // argument.
    void (*Change)(TTestControl*);
    TcxLookAndFeelValues Values;
  };
  const TCase cases[] = {
      {"own kind", [](TTestControl* c) { c->LookAndFeel()->SetKind(lfFlat); }, {lfvKind}},
      {"own native style", [](TTestControl* c) { c->LookAndFeel()->SetNativeStyle(true); }, {lfvNativeStyle}},
      {"the root's kind, through the chain",
       [](TTestControl* c) {
         // The kind assigned in SetUp would hide the root's, so it is cleared to let the control
         // inherit. Clearing can notify as well, hence the counter goes back to 0 and only the
         // root's change is counted.
         c->LookAndFeel()->ClearAssignedValues();
         c->LookAndFeelChanges = 0;
         GlobalRootLookAndFeel()->SetKind(lfOffice11);
       },
       {lfvKind}},
  };
  // The cases share one control, each starting from the state the previous one left, so every
  // change must really alter a value: the kind goes from standard to flat, then the native style
  // from false to true.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    c.Change(control);
    EXPECT_EQ(control->LookAndFeelChanges, 1);
    EXPECT_EQ(control->LastChangedValues, c.Values);
    EXPECT_EQ(control->Paints, 0) << "nothing is painted from the notification";
    // This must be asked before Pump, which delivers the paint message and so empties the update
    // region. The FALSE keeps the query from erasing the background.
    EXPECT_TRUE(GetUpdateRect(control->Handle(), nullptr, FALSE)) << "the window waits for its paint";
    Pump();
    EXPECT_EQ(control->Paints, 1);
    control->Paints = 0;
    control->LookAndFeelChanges = 0;
  }
}

TEST_F(ControlTest, AStreamedLookAndFeelIsNotedWhileLoadingAndRecalculatedOnceAfterwards) {
  RegisterClasses({TTestControl::StaticClass()});
  auto* loaded = new TTestControl(form);
  loaded->SetParent(form);
  LoadFromText(loaded, L"object Loaded: TTestControl\n"
                       L"  LookAndFeel.Kind = lfFlat\n"
                       L"  LookAndFeel.NativeStyle = False\n"
                       L"  LookAndFeel.SkinName = ''\n"
                       L"  BorderStyle = cxcbsDefault\n"
                       L"end\n");
  EXPECT_EQ(loaded->LookAndFeelChanges, 1) << "Loaded recalculates once for all the values read";
  EXPECT_EQ(loaded->LastChangedValues, (TcxLookAndFeelValues{lfvKind, lfvNativeStyle}));
  EXPECT_EQ(loaded->LookAndFeel()->Kind(), lfFlat);
  EXPECT_FALSE(loaded->LookAndFeel()->NativeStyle());
  EXPECT_EQ(loaded->LookAndFeel()->AssignedValues(), cxLookAndFeelAllValues);
  EXPECT_EQ(loaded->LookAndFeel()->Painter(), TcxFlatLookAndFeelPainter::Instance());
  EXPECT_EQ(loaded->BorderStyle(), cxcbsDefault);
  // Written back: the assigned values, and read again, the same look-and-feel.
  const String text = SaveToText(loaded);
  EXPECT_NE(text.find(L"  LookAndFeel.Kind = lfFlat\n  LookAndFeel.NativeStyle = False\n  LookAndFeel.SkinName = ''\n"),
            String::npos)
      << UTF8Encode(text);
  // A second control reads the text the first one wrote, which shows that nothing is lost on a
  // full round trip.
  auto* again = new TTestControl(form);
  again->SetParent(form);
  LoadFromText(again, text);
  EXPECT_EQ(again->LookAndFeel()->AssignedValues(), cxLookAndFeelAllValues);
  EXPECT_EQ(again->LookAndFeel()->Kind(), lfFlat);
  const String againText = SaveToText(again);
  // The comparison starts at the first LookAndFeel line, so the object header before it does not
  // count.
  EXPECT_EQ(againText.substr(againText.find(L"  LookAndFeel")), text.substr(text.find(L"  LookAndFeel")));
  // The values inherited from the root are never written.
  loaded->LookAndFeel()->ClearAssignedValues();
  EXPECT_EQ(SaveToText(loaded).find(L"LookAndFeel"), String::npos);
  UnRegisterClasses({TTestControl::StaticClass()});
}

TEST_F(ControlTest, TheBorderTakesThePaintersWidthFromTheClientBounds) {
  EXPECT_EQ(control->GetBorderSize(), 0);
  EXPECT_EQ(control->GetClientBounds(), control->GetBounds());
  EXPECT_EQ(control->GetBounds(), (TRect{0, 0, 200, 120}));
  control->SetBorderStyle(cxcbsDefault);
  struct TCase {
    TcxLookAndFeelKind Kind;
    int Border;
  };
  // The client rectangle is the bounds moved in by the border on all four sides: width 2 gives (2,
  // 2, 198, 118), width 1 gives (1, 1, 199, 119).
  for (const TCase c : {TCase{lfStandard, 2}, TCase{lfFlat, 1}, TCase{lfUltraFlat, 1}}) {
    control->LookAndFeel()->SetKind(c.Kind);
    EXPECT_EQ(control->GetBorderSize(), c.Border);
    EXPECT_EQ(control->GetClientBounds(), (TRect{c.Border, c.Border, 200 - c.Border, 120 - c.Border}));
  }
  // Bounds set in FBounds take the place of the window's rectangle. The last kind of the loop left
  // a border of 1, so (20, 10, 120, 60) becomes (21, 11, 119, 59).
  control->FBounds = TRect{20, 10, 120, 60};
  EXPECT_EQ(control->GetClientBounds(), (TRect{21, 11, 119, 59}));
}

TEST_F(ControlTest, TheStandardBorderIsDrawnAroundTheFilledClientArea) {
  control->SetBorderStyle(cxcbsDefault);
  control->Fill = clRed;
  ShowSettled();
  const vamire_test::Capture cap = vamire_test::CaptureClient(control->Handle());
  // The standard painter's sunken edge: shadow at the top left, highlight at the bottom right.
  EXPECT_EQ(cap.At(0, 0), graphics_test::Rgb(clBtnShadow));
  EXPECT_EQ(cap.At(199, 119), graphics_test::Rgb(clBtnHighlight));
  EXPECT_EQ(cap.At(1, 1), graphics_test::Rgb(cl3DDkShadow));
  // Captured pixels read as 0xRRGGBB, so red is 0xFF0000. The border takes pixels 0 and 1, which
  // makes (2, 2) the first filled one.
  EXPECT_EQ(cap.At(100, 60), 0xFF0000u);
  EXPECT_EQ(cap.At(2, 2), 0xFF0000u);
}

TEST_F(ControlTest, PaintsOffScreenOnlyOnTheSystemVersionThatAsksForIt) {
  control->Fill = clLime;
  ShowSettled();
  // The flag is global and is put back at the end. The loop uses EXPECT and not ASSERT, because a
  // failing ASSERT would leave the test before the restore.
  const bool saved = OSFlagWin7;
  struct TCase {
    bool Win7;
    DWORD DCKind;
    int Erases;
  };
  // With the flag set, the paint goes to a memory device context and the background is erased
  // once; without it, the paint goes straight to a window's context with no erase.
  for (const TCase c : {TCase{true, OBJ_MEMDC, 1}, TCase{false, OBJ_DC, 0}}) {
    SCOPED_TRACE(c.Win7);
    OSFlagWin7 = c.Win7;
    control->Erases = 0;
    // UpdateWindow sends the paint message directly to the window, so the results can be read on
    // the next line without pumping.
    control->Invalidate();
    UpdateWindow(control->Handle());
    EXPECT_EQ(control->LastPaintDCKind, c.DCKind);
    EXPECT_EQ(control->Erases, c.Erases);
    const vamire_test::Capture cap = vamire_test::CaptureClient(control->Handle());
    EXPECT_EQ(cap.At(5, 5), 0x00FF00u);
    EXPECT_EQ(cap.At(199, 119), 0x00FF00u);
  }
  OSFlagWin7 = saved;
}

TEST_F(ControlTest, AControlFreedInItsOwnMouseHandlerIsNeverTouchedAgain) {
  // Both handlers delete the control that is still in the middle of handling the message. The
  // object is a local of the test and outlives all the victims whose events point to it.
  struct TFreer : TObject {
    void MouseDown(TObject* Sender, TMouseButton, TShiftState, int, int) { delete Sender; }
    void MouseUp(TObject* Sender, TMouseButton, TShiftState, int, int) { delete Sender; }
  } freer;
  struct TCase {
    const char* What;
    UINT Message;
    TDragMode DragMode;
    // True lets the control's own MouseDown override do the freeing; no event handler is attached
    // then.
    bool Override;
  };
  const TCase cases[] = {
      {"in OnMouseDown", WM_LBUTTONDOWN, dmManual, false},
      {"in OnMouseDown, automatic drag mode", WM_LBUTTONDOWN, dmAutomatic, false},
      {"in a right press", WM_RBUTTONDOWN, dmManual, false},
      {"in a middle press", WM_MBUTTONDOWN, dmManual, false},
      {"in a double click", WM_LBUTTONDBLCLK, dmManual, false},
      {"in OnMouseUp", WM_LBUTTONUP, dmManual, false},
      {"in the MouseDown override", WM_LBUTTONDOWN, dmManual, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    auto* victim = new TTestControl(form);
    victim->SetBounds(10, 10, 50, 50);
    victim->SetParent(form);
    victim->SetDragMode(c.DragMode);
    victim->FreeOnMouseDown = c.Override;
    if (c.Message == WM_LBUTTONUP) {
      victim->OnMouseUp = TMouseEvent(&freer, &TFreer::MouseUp);
    } else if (!c.Override) {
      victim->OnMouseDown = TMouseEvent(&freer, &TFreer::MouseDown);
    }
    // The message is handled before SendMessageW returns, so victim is a dangling pointer from
    // here on. The checks below pass on its address only, and nothing may be called on it.
    SendMessageW(victim->Handle(), c.Message, c.Message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(TQuarantine::Holds(victim)) << "freed";
    EXPECT_TRUE(TQuarantine::Intact()) << "and left alone afterwards";
    // A press can leave the mouse captured; releasing it lets the next case start without a
    // capture.
    ReleaseCapture();
  }
}

TEST_F(ControlTest, APopupMenuOfTheWrongKindIsNoneAndAFreedOneIsForgotten) {
  auto* plain = new TComponent(form);
  control->SetPopupMenu(plain);
  EXPECT_EQ(control->PopupMenu(), nullptr);
  // Made without an owner, because the test deletes it itself while the control still refers to
  // it.
  auto* menu = new TPopupMenu(nullptr);
  control->SetPopupMenu(menu);
  EXPECT_EQ(control->PopupMenu(), menu);
  delete menu;
  EXPECT_EQ(control->PopupMenu(), nullptr);
}

TEST_F(ControlTest, AKeyboardContextMenuOpensAtTheTopLeftCorner) {
  auto* menu = new TPopupMenu(form);
  control->SetPopupMenu(menu);
  // Windows sends the position (-1, -1) when the menu is asked for from the keyboard. There is no
  // mouse point to use then, so the control's client origin is expected in its place.
  SendMessageW(control->Handle(), WM_CONTEXTMENU, WPARAM(control->Handle()), MAKELPARAM(-1, -1));
  ASSERT_EQ(control->PopupsShown.size(), 1u);
  EXPECT_EQ(control->PopupsShown[0], control->ClientToScreen(TPoint{0, 0}));
  // WM_CONTEXTMENU carries screen coordinates, so the client point is converted before it is
  // packed into the message.
  const TPoint at = control->ClientToScreen(TPoint{30, 40});
  SendMessageW(control->Handle(), WM_CONTEXTMENU, WPARAM(control->Handle()), MAKELPARAM(at.X, at.Y));
  ASSERT_EQ(control->PopupsShown.size(), 2u);
  EXPECT_EQ(control->PopupsShown[1], at);
}

TEST_F(ControlTest, WantedKeysAnswerTheDialogManager) {
  struct TCase {
    TcxKeys Keys;
    LRESULT Code;
  };
  const TCase cases[] = {
      {{}, 0},
      {{kAll}, DLGC_WANTALLKEYS},
      {{kArrows}, DLGC_WANTARROWS},
      {{kChars}, DLGC_WANTCHARS},
      {{kTab}, DLGC_WANTTAB},
      {{kArrows, kChars, kTab}, DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB},
  };
  // Each call replaces the previous set of keys. The comparison is for equality, so a flag left
  // over from the case before would fail it.
  for (const TCase& c : cases) {
    control->SetWantedKeys(c.Keys);
    EXPECT_EQ(SendMessageW(control->Handle(), WM_GETDLGCODE, 0, 0), c.Code);
  }
}

TEST_F(ControlTest, FontListenersHearOfEveryChangeInOrderAndMayLeaveMeanwhile) {
  struct TListener : TcxIUnknownObject, IcxControlFontListener {
    std::vector<std::string>* Log;
    std::string Name;
    // When set, the listener removes itself from this control inside its own notification; null
    // means that it stays.
    TTestControl* LeaveFrom = nullptr;
    TListener(std::vector<std::string>* ALog, std::string AName) : Log(ALog), Name(std::move(AName)) {}
    void FontChanged(TObject* Sender, TFont* Font) override {
      Log->push_back(Name + " " + std::to_string(Font->Size()) + (Sender ? "" : " no sender"));
      if (LeaveFrom) LeaveFrom->RemoveFontListener(this);
    }
  };
  std::vector<std::string> log;
  TListener first(&log, "first"), second(&log, "second");
  first.LeaveFrom = control;
  control->AddFontListener(&first);
  control->AddFontListener(&second);
  control->AddFontListener(&first);  // once only
  control->Font()->SetSize(14);
  control->Font()->SetSize(15);
  // The first listener leaves during the 14 notification, yet the second, next in line, must still
  // hear of 14 and not be skipped as the list shrinks. At 15 only the second is left, and adding
  // the first twice gave it no second entry.
  EXPECT_EQ(log, (std::vector<std::string>{"first 14", "second 14", "second 15"}));
}

TEST_F(ControlTest, AtDesignTimeTheControlTakesTheMouseOnlyWhileItsOwnOperationsRun) {
  control->SetDesigning(true);
  EXPECT_TRUE(control->IsDesigning());
  EXPECT_FALSE(control->CanFocusOnClick());
  EXPECT_EQ(SendMessageW(control->Handle(), CM_DESIGNHITTEST, 0, MAKELPARAM(5, 5)), 0);
  // An answer of 1 hands the mouse to the control instead of the designer. A starting drag
  // operation is enough to turn it from 0 to 1.
  control->SetDragAndDropState(ddsStarting);
  EXPECT_EQ(SendMessageW(control->Handle(), CM_DESIGNHITTEST, 0, MAKELPARAM(5, 5)), 1);
  control->SetDragAndDropState(ddsNone);
  // Its own bars work at design time all the same.
  EXPECT_EQ(SendMessageW(control->HScrollBar()->Handle(), CM_DESIGNHITTEST, 0, MAKELPARAM(5, 5)), 1);
  control->SetDesigning(false);
}

TEST_F(ControlTest, AChildComponentBelongsToItsControlAndLeavesItWhenFreed) {
  struct TChild : TcxControlChildComponent {
    using TcxControlChildComponent::TcxControlChildComponent;
  };
  // The flag decides the ownership: with true the control's owner, here the form, owns the child,
  // and with false it has no owner and must be deleted by hand.
  auto* owned = new TChild(control, true);
  EXPECT_EQ(owned->Control(), control);
  EXPECT_EQ(owned->Owner(), control->Owner()) << "the control's owner owns it";
  EXPECT_TRUE(owned->HasParent());
  EXPECT_EQ(owned->GetParentComponent(), control);
  auto* loose = new TChild(control, false);
  EXPECT_EQ(loose->Owner(), nullptr);
  delete loose;
  // Built without a control, the child gets one only through SetParentComponent, which is how a
  // form reader attaches a component to its parent.
  auto* streamed = new TChild(nullptr);
  EXPECT_FALSE(streamed->HasParent());
  streamed->SetParentComponent(control);
  EXPECT_EQ(streamed->Control(), control);
  delete streamed;
  delete owned;
}

// The drawing canvas is made at the first call, over the runtime canvas of
// the same control, and stays the one a paint draws on.
TEST_F(ControlTest, TheDrawingCanvasIsMadeOnceOverTheControlsOwnCanvas) {
  TcxCanvas* canvas = control->Canvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(control->Canvas(), canvas);
  // The cast is needed because Canvas on the test control returns the drawing canvas; through
  // TCustomControl the same name gives the runtime canvas beneath it.
  EXPECT_EQ(canvas->Canvas(), static_cast<TCustomControl*>(control)->Canvas());
  EXPECT_EQ(static_cast<TControlCanvas*>(canvas->Canvas())->Control(), control);
}

}  // namespace

