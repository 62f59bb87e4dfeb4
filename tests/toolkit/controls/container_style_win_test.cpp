// Container styles and the style controller: values inherited along the
// controller chain and the state defaults, a controller's change reaching
// every linked container once per update bracket, cycles of controllers
// refused, a freed controller leaving its containers on the default one,
// the state styles switching with hover and disabling, and assigned values
// surviving a form-file round trip (with the font's "IsFontAssigned" and the
// controller's "PixelsPerInch").
#include "container_test_support.h"

using namespace container_test;

namespace {

// Checks how container styles find their values and how changes to them travel. A value comes from
// the style itself, from the controller chain, or from a default for the state. A changed
// controller tells its listening containers, which refresh their view data and inner edits. The
// tests count these reports through StyleChanges and read the results through styles, view info
// and edits. The streamed classes publish style properties, so forms and controllers can be
// written to text and read back, which requires their classes to be registered first.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TContainerUnits);

// A container and a controller that publish their styles, as the editors' do.
class TStreamedContainer : public TTestContainer {
  VAMIRE_CLASS(TStreamedContainer, TTestContainer)
 public:
  using TTestContainer::TTestContainer;
};
// Publishing makes the four styles visible to the form-file writer and reader. The round-trip test
// depends on these names, for example in "Style.BorderStyle".
VAMIRE_PUBLISHED(TStreamedContainer, Prop(L"Style", &TStreamedContainer::Style, &TStreamedContainer::SetStyle),
                 Prop(L"StyleDisabled", &TStreamedContainer::StyleDisabled, &TStreamedContainer::SetStyleDisabled),
                 Prop(L"StyleFocused", &TStreamedContainer::StyleFocused, &TStreamedContainer::SetStyleFocused),
                 Prop(L"StyleHot", &TStreamedContainer::StyleHot, &TStreamedContainer::SetStyleHot))

class TStreamedController : public TcxStyleController {
  VAMIRE_CLASS(TStreamedController, TcxStyleController)
 public:
  using TcxStyleController::TcxStyleController;
};
// Only two of the controller's styles are published here, so text for this class can set Style and
// StyleFocused but not the disabled or hot style.
VAMIRE_PUBLISHED(TStreamedController, Prop(L"Style", &TStreamedController::Style, &TStreamedController::SetStyle),
                 Prop(L"StyleFocused", &TStreamedController::StyleFocused, &TStreamedController::SetStyleFocused))

// A style with a value of its own, and a controller that names it as the
// class of its styles and does nothing else.
class TExtraStyle : public TcxContainerStyle {
  VAMIRE_CLASS(TExtraStyle, TcxContainerStyle)
 public:
  using TcxContainerStyle::TcxContainerStyle;
  static TObject* CreateFresh() { return new TExtraStyle(nullptr, false, nullptr, csiNormal); }
  int Extra() const { return FExtra; }
  // Stores the value without reporting a change, so setting it does not count as a style change in
  // linked containers.
  void SetExtra(int Value) { FExtra = Value; }

 private:
  int FExtra = 0;
};
// The default given here has to equal the field's initial value. A value equal to the default is
// left out of the file, and the reader then relies on what the constructor set.
VAMIRE_PUBLISHED(TExtraStyle, Prop(L"Extra", &TExtraStyle::Extra, &TExtraStyle::SetExtra).Default(int64_t{0}))

class TExtraStyleController : public TStreamedController {
  VAMIRE_CLASS(TExtraStyleController, TStreamedController)
 public:
  using TStreamedController::TStreamedController;
  // Names the class for the controller's styles. Text such as "Style.Extra = 7" can only be read
  // if the style really is a TExtraStyle.
  TClass ContainerStyleClass() const override { return TExtraStyle::StaticClass(); }
};

// The form has no owner, so the caller deletes it: the fixture in TearDown, or the test itself for
// a second form.
THostForm* MakeComponentsForm() {
  THostForm* form = TCustomForm::Create<THostForm>(nullptr);
  form->SetBounds(60, 60, 420, 320);
  form->HandleNeeded();
  return form;
}

// Gives every test a fresh form and deletes it afterwards together with the components it owns.
// TearDown also runs when a test stops early at a fatal check.
class ContainerStyleTest : public testing::Test {
 protected:
  void SetUp() override { form = MakeComponentsForm(); }
  void TearDown() override { delete form; }
  THostForm* form = nullptr;
};

TEST_F(ContainerStyleTest, AControllerChangeReachesEveryLinkedContainerOncePerUpdateBracket) {
  auto* controller = new TcxStyleController(form);
  std::vector<TTestContainer*> containers;
  for (int i = 0; i < 3; ++i) {
    TTestContainer* c = MakeContainer(form, 10, 10 + 30 * i);
    c->Style()->SetStyleController(controller);
    EXPECT_EQ(c->Style()->StyleController(), controller);
    containers.push_back(c);
  }
  containers[2]->Style()->SetColor(clLime);  // its own colour wins over the controller's
  // One listener per container, although a container has several state styles.
  EXPECT_EQ(controller->ListenerCount(), 3);
  // Linking the controller and setting a colour above may already have been counted, so the
  // counters restart before the bracket is measured.
  for (TTestContainer* c : containers) c->StyleChanges = 0;

  TcxContainerStyle* s = controller->Style();
  s->BeginUpdate();
  // The brackets nest. The first EndUpdate below only closes the inner one, and the report waits
  // for the second.
  s->BeginUpdate();
  s->SetColor(clRed);
  s->SetBorderColor(clBlue);
  s->SetBorderStyle(cbsSingle);
  s->EndUpdate();
  for (TTestContainer* c : containers) EXPECT_EQ(c->StyleChanges, 0) << "nothing before the outermost end";
  s->EndUpdate();
  for (TTestContainer* c : containers) {
    // Three values changed inside the bracket, yet a single report arrives. The container with its
    // own colour gets it too, since border colour and style still come from the controller.
    EXPECT_EQ(c->StyleChanges, 1);
    EXPECT_EQ(c->Style()->BorderColor(), clBlue);
    EXPECT_EQ(c->Style()->BorderStyle(), cbsSingle);
    EXPECT_FALSE(c->Style()->AssignedValues().Contains(svBorderColor)) << "inherited, not assigned";
  }
  EXPECT_EQ(containers[0]->Color(), clRed);
  EXPECT_EQ(containers[0]->ViewInfo()->BackgroundColor, clRed);
  EXPECT_EQ(containers[2]->Color(), clLime);

  // The same value again changes nothing and reports nothing.
  for (TTestContainer* c : containers) c->StyleChanges = 0;
  s->SetBorderColor(clBlue);
  for (TTestContainer* c : containers) EXPECT_EQ(c->StyleChanges, 0);
  int ownChanges = 0;
  // A notify event needs an object and a method, so this small struct carries the counter's
  // address.
  struct TCounter {
    int* Count;
    void Changed(TObject*) { ++*Count; }
  } counter{&ownChanges};
  TcxContainerStyle* own = containers[1]->StyleHot();
  own->OnChanged = TNotifyEvent(&counter, &TCounter::Changed);
  own->SetBorderColor(clMaroon);
  own->SetBorderColor(clMaroon);
  // Two calls with the same colour give one report, because the second finds the value already
  // set.
  EXPECT_EQ(ownChanges, 1);
}

TEST_F(ContainerStyleTest, ControllerCyclesAreRefusedAndTheOldControllerStays) {
  auto* a = new TcxStyleController(form);
  auto* b = new TcxStyleController(form);
  auto* c = new TcxStyleController(form);
  b->Style()->SetStyleController(a);
  c->Style()->SetStyleController(b);
  // The chain already runs from c over b to a, so this link would close a ring in which looking up
  // a value never ends. It is dropped, and a keeps having no controller.
  a->Style()->SetStyleController(c);  // a -> c -> b -> a
  EXPECT_EQ(a->Style()->StyleController(), nullptr);
  a->Style()->SetStyleController(a);
  EXPECT_EQ(a->Style()->StyleController(), nullptr);
  // A state style forwards to the normal style, and is refused the same way.
  b->StyleFocused()->SetStyleController(c);
  // Here c already depends on b, so the link is refused and b keeps the controller it had instead
  // of losing it.
  EXPECT_EQ(b->Style()->StyleController(), a);
  // Values still resolve along the chain without looping.
  a->Style()->SetBorderColor(clTeal);
  // The colour is set on a and read two links away: c asks b, and b asks a.
  EXPECT_EQ(c->Style()->BorderColor(), clTeal);
}

TEST_F(ContainerStyleTest, AFreedControllerLeavesItsContainersOnTheDefaultOne) {
  // Created without an owner, so the form does not free it and the test has to do so at the end.
  auto* defaultController = new TcxStyleController(nullptr);
  SetDefaultStyleController(defaultController);
  defaultController->Style()->SetBorderColor(clNavy);
  auto* controller = new TcxStyleController(form);
  controller->Style()->SetBorderColor(clOlive);
  TTestContainer* c1 = MakeContainer(form, 10, 10);
  TTestContainer* c2 = MakeContainer(form, 10, 40);
  // ActiveStyleController gives the controller in effect, the default one included, while
  // StyleController gives only one that was set explicitly.
  EXPECT_EQ(c1->Style()->ActiveStyleController(), defaultController);
  EXPECT_EQ(c1->Style()->StyleController(), nullptr) << "the default controller is never published";
  c1->Style()->SetStyleController(controller);
  c2->Style()->SetStyleController(controller);
  EXPECT_EQ(c1->Style()->BorderColor(), clOlive);
  // Freed while both containers are still linked to it. They have to let go of it and move to the
  // default controller, or the next lookup would use a dead pointer.
  delete controller;
  for (TTestContainer* c : {c1, c2}) {
    EXPECT_EQ(c->Style()->ActiveStyleController(), defaultController);
    EXPECT_EQ(c->Style()->BorderColor(), clNavy);
  }
  EXPECT_EQ(defaultController->ListenerCount(), 2);
  // The containers still listen to the default controller, so they go first. Then the default is
  // unset, and only after that is the controller deleted.
  delete c1;
  delete c2;
  SetDefaultStyleController(nullptr);
  delete defaultController;
}

TEST_F(ContainerStyleTest, StateDefaultsAndTheValuesOnlyTheNormalStyleHas) {
  TTestContainer* c = MakeContainer(form, 10, 10);
  c->Style()->SetBorderStyle(cbsSingle);
  // The normal style is single, and the focused style derives thick from it as long as hot
  // tracking is on. Switched off below, the same lookup gives single again.
  EXPECT_EQ(c->StyleFocused()->BorderStyle(), cbsThick) << "hot tracking thickens a single border";
  EXPECT_EQ(c->StyleDisabled()->BorderStyle(), cbsSingle);
  c->Style()->SetHotTrack(false);
  EXPECT_EQ(c->StyleFocused()->BorderStyle(), cbsSingle);
  EXPECT_EQ(c->StyleDisabled()->BorderColor(), clBtnShadow);
  EXPECT_EQ(c->StyleDisabled()->TextColor(), clBtnShadow);
  EXPECT_EQ(c->StyleDisabled()->Color(), clBtnFace);
  EXPECT_EQ(c->StyleFocused()->Color(), clWindow);
  // Edges, hot tracking, shadow and the transparent border belong to the normal style.
  c->StyleHot()->SetEdges(TcxBorders{bLeft, bTop});
  c->StyleFocused()->SetShadow(true);
  EXPECT_EQ(c->Style()->Edges(), (TcxBorders{bLeft, bTop}));
  EXPECT_TRUE(c->Style()->Shadow());
  EXPECT_EQ(c->StyleDisabled()->Edges(), (TcxBorders{bLeft, bTop}));
  EXPECT_FALSE(c->StyleHot()->AssignedValues().Contains(svEdges));
  EXPECT_FALSE(c->StyleHot()->IsStylePropertyPublished(L"Edges"));
  EXPECT_TRUE(c->StyleHot()->IsStylePropertyPublished(L"BorderColor"));
  EXPECT_FALSE(c->Style()->IsStylePropertyPublished(L"StyleController"));
  EXPECT_FALSE(c->Style()->IsValueAssigned(svTransparentBorder)) << "9 and above answer false";
  // The border style follows the look-and-feel's kind until assigned.
  TTestContainer* d = MakeContainer(form, 10, 40);
  // Indexed by the numeric value of the kind, so the entries must follow the order of that
  // enumeration and not the order of the loop below.
  const TcxContainerBorderStyle byKind[] = {cbsFlat, cbs3D, cbsUltraFlat, cbsOffice11};
  for (TcxLookAndFeelKind kind : {lfFlat, lfStandard, lfUltraFlat, lfOffice11}) {
    d->Style()->LookAndFeel()->SetKind(kind);
    EXPECT_EQ(d->Style()->BorderStyle(), byKind[kind]);
  }
}

TEST_F(ContainerStyleTest, AControllersFocusedColourShowsWhileFocusedUnlessTheContainerAssignsOne) {
  auto* controller = new TcxStyleController(form);
  controller->StyleFocused()->SetColor(clYellow);
  TTestContainer* a = MakeContainer(form, 10, 10);
  TTestContainer* b = MakeContainer(form, 10, 40);
  for (TTestContainer* c : {a, b}) c->Style()->SetStyleController(controller);
  b->StyleFocused()->SetColor(clAqua);
  // The container's own focused colour comes first, then the controller's focused colour. Only b
  // has its own, so a shows yellow and b aqua.
  EXPECT_EQ(a->GetStyleForState(ContainerStateFocused)->Color(), clYellow);
  EXPECT_EQ(b->GetStyleForState(ContainerStateFocused)->Color(), clAqua);
  // The controller's focused colour must not leak into the normal state, which keeps the window
  // colour.
  EXPECT_EQ(a->Style()->Color(), clWindow);
}

TEST_F(ContainerStyleTest, StateStylesSwitchWithHoverAndDisabling) {
  TTestContainer* c = MakeContainer(form, 10, 10);
  TEdit* edit = c->AddInnerEdit();
  c->StyleHot()->SetColor(clAqua);
  c->StyleDisabled()->SetTextColor(clGray);
  // The point lies inside the 105 by 21 container and no button is down (0), which is what makes
  // it hot.
  c->RefreshViewState(TPoint{50, 10}, 0, TShiftState{}, true);
  EXPECT_EQ(c->ViewInfo()->ContainerState, ContainerStateNormal | ContainerStateHot);
  EXPECT_EQ(c->ViewInfo()->HotState, HotStateHot);
  EXPECT_EQ(c->GetCurrentStateStyle(), c->StyleHot());
  EXPECT_EQ(edit->Color(), clAqua) << "the inner edit takes the background";
  EXPECT_TRUE(IsMouseTracked(c)) << "hot: leaving is watched";
  // A held button keeps it from becoming hot.
  c->RefreshViewState(TPoint{50, 10}, 1, TShiftState{ssLeft}, true);
  // The point is the same as before, but button code 1 with ssLeft means the left button is held,
  // so the state falls back to normal and the edit loses the hot colour.
  EXPECT_EQ(c->ViewInfo()->ContainerState, ContainerStateNormal);
  EXPECT_EQ(edit->Color(), clWindow);
  // Leaving the hot state goes back to the normal style and stops the tracking.
  c->RefreshViewState(TPoint{50, 10}, 0, TShiftState{}, true);
  c->MouseLeave();
  EXPECT_FALSE(IsMouseTracked(c));
  // Only the hot bit is tested, so other state bits do not matter here.
  EXPECT_EQ(c->ViewInfo()->ContainerState & ContainerStateHot, 0u);

  c->SetEnabled(false);
  EXPECT_EQ(c->ViewInfo()->ContainerState, ContainerStateDisabled);
  EXPECT_EQ(c->GetCurrentStateStyle(), c->StyleDisabled());
  // The disabled style was given only a text colour, so the background comes from the state
  // default, clBtnFace, while the font takes the assigned clGray.
  EXPECT_EQ(edit->Color(), clBtnFace);
  EXPECT_EQ(edit->Font()->Color(), clGray);
  c->SetEnabled(true);
  EXPECT_EQ(edit->Color(), clWindow);
}

TEST_F(ContainerStyleTest, ColourAndFontOfTheContainerGoIntoTheNormalStyle) {
  TTestContainer* c = MakeContainer(form, 10, 10);
  c->SetColor(clCream);
  EXPECT_TRUE(c->Style()->AssignedValues().Contains(svColor));
  EXPECT_EQ(c->Style()->Color(), clCream);
  auto font = std::make_unique<TFont>();
  font->SetName(L"Tahoma");
  font->SetHeight(-15);
  // The height reaches the style's font without marking the font as assigned. Marked, it would be
  // written to the form file and would shut out the parent's font.
  c->Font()->Assign(font.get());
  EXPECT_EQ(c->Style()->Font()->Height(), -15);
  EXPECT_FALSE(c->Style()->AssignedValues().Contains(svFont)) << "not marked assigned when it was not";
}

TEST_F(ContainerStyleTest, TheParentsFontReachesTheInnerControlUnassigned) {
  TTestContainer* c = MakeContainer(form, 10, 10);
  TEdit* edit = c->AddInnerEdit();
  // The rest of the test depends on this: only a container that follows its parent's font receives
  // the form's changes.
  ASSERT_TRUE(c->ParentFont());
  form->Font()->SetHeight(-16);
  form->Font()->SetStyle(TFontStyles{fsItalic});
  EXPECT_EQ(c->Font()->Height(), -16);
  EXPECT_EQ(c->Style()->Font()->Height(), -16);
  EXPECT_FALSE(c->Style()->AssignedValues().Contains(svFont));
  // The height passes from the form to the container, on to its normal style and from there to the
  // edit. A break at any step would leave the old height here.
  EXPECT_EQ(edit->Font()->Height(), -16);
  EXPECT_EQ(edit->Font()->Style(), TFontStyles{fsItalic});
  // A font assigned in the style wins over the parent's from then on.
  c->Style()->Font()->SetHeight(-12);
  // Changing the style's font assigns it and ends the link to the parent, so the form's later -20
  // does not arrive and the edit stays at -12.
  EXPECT_FALSE(c->ParentFont());
  form->Font()->SetHeight(-20);
  EXPECT_EQ(edit->Font()->Height(), -12);
}

TEST_F(ContainerStyleTest, AssignedValuesSurviveAFormFileRoundTrip) {
  // The reader creates components by class name, so both classes have to be registered before the
  // text is loaded.
  RegisterClasses({TStreamedContainer::StaticClass(), TStreamedController::StaticClass()});
  auto* controller = new TStreamedController(form);
  // Names are needed twice: the controller reference is written as a name, and FindComponent looks
  // the copies up by name.
  controller->SetName(L"Controller1");
  auto* c = new TStreamedContainer(form);
  c->SetName(L"Container1");
  c->SetBounds(10, 10, 105, 21);
  c->SetParent(form);
  c->Style()->SetBorderStyle(cbsNone);  // equal to the enumeration's first value: written all the same
  // False is also a value that can be assigned. Being assigned is recorded apart from the value,
  // so this one appears in the set below.
  c->Style()->SetShadow(false);
  c->Style()->SetTextStyle(TFontStyles{fsBold});
  c->Style()->Font()->SetHeight(-13);
  c->Style()->SetStyleController(controller);
  c->StyleFocused()->SetColor(clYellow);
  c->StyleDisabled()->SetBorderColor(clGray);
  c->StyleHot()->SetTextColor(clRed);
  // Kept to compare with the set read back, which shows that nothing was lost and nothing extra
  // became assigned on the way.
  const TcxContainerStyleValues normal = c->Style()->AssignedValues();
  EXPECT_EQ(normal, (TcxContainerStyleValues{svBorderStyle, svShadow, svTextStyle, svFont}));

  String text;
  try {
    text = SaveToText(form);
  } catch (Exception& e) {
    FAIL() << "writing: " << UTF8Encode(e.Message());
  }
  EXPECT_NE(text.find(L"Style.BorderStyle = cbsNone"), String::npos) << UTF8Encode(text);
  EXPECT_NE(text.find(L"Style.IsFontAssigned = True"), String::npos) << UTF8Encode(text);
  EXPECT_NE(text.find(L"Style.StyleController = Controller1"), String::npos) << UTF8Encode(text);
  EXPECT_EQ(text.find(L"StyleFocused.Edges"), String::npos) << "state styles do not write the normal style's values";
  // The focused colour is written as "StyleFocused.Color", which does not contain "Style.Color",
  // so this search finds only a colour of the normal style.
  EXPECT_EQ(text.find(L"Style.Color"), String::npos) << "unassigned values are not written";

  THostForm* again = MakeComponentsForm();
  try {
    LoadFromText(again, text);
  } catch (Exception& e) {
    FAIL() << "reading: " << UTF8Encode(e.Message()) << "\n" << UTF8Encode(text);
  }
  auto* c2 = dynamic_cast<TStreamedContainer*>(again->FindComponent(L"Container1"));
  auto* controller2 = dynamic_cast<TStreamedController*>(again->FindComponent(L"Controller1"));
  ASSERT_TRUE(c2 && controller2);
  EXPECT_EQ(c2->Style()->AssignedValues(), normal);
  EXPECT_EQ(c2->StyleFocused()->AssignedValues(), TcxContainerStyleValues{svColor});
  EXPECT_EQ(c2->StyleDisabled()->AssignedValues(), TcxContainerStyleValues{svBorderColor});
  EXPECT_EQ(c2->StyleHot()->AssignedValues(), TcxContainerStyleValues{svTextColor});
  EXPECT_EQ(c2->Style()->BorderStyle(), cbsNone);
  EXPECT_EQ(c2->Style()->TextStyle(), TFontStyles{fsBold});
  EXPECT_EQ(c2->Style()->Font()->Height(), -13);
  EXPECT_EQ(c2->StyleFocused()->Color(), clYellow);
  EXPECT_EQ(c2->StyleHot()->TextColor(), clRed);
  // The reference has to resolve to the controller on the second form, not to the one with the
  // same name on the first.
  EXPECT_EQ(c2->Style()->StyleController(), controller2);
  delete again;
  UnRegisterClasses({TStreamedContainer::StaticClass(), TStreamedController::StaticClass()});
}

TEST_F(ContainerStyleTest, AControllersDesignDensityRescalesOnlyAssignedFonts) {
  RegisterClasses({TStreamedController::StaticClass()});
  auto* controller = new TStreamedController(form);
  const int screen = Screen->PixelsPerInch();
  // Written at three quarters of the screen's density: -12 becomes -16 at 96 dpi.
  const int design = screen * 3 / 4;
  LoadFromText(controller, String(L"object Controller1: TStreamedController\n"
                                  L"  Style.Font.Height = -12\n"
                                  L"  Style.IsFontAssigned = True\n"
                                  L"  StyleFocused.Color = clYellow\n"
                                  L"  PixelsPerInch = ") +
                               IntToStr(design) + L"\nend\n");
  EXPECT_EQ(controller->PixelsPerInch(), design);
  // With a 96 dpi screen the design density is 72, and -12 * 96 / 72 gives -16. The font is scaled
  // because the text marks it as assigned.
  EXPECT_EQ(controller->Style()->Font()->Height(), MulDiv(-12, screen, design));
  const String text = SaveToText(controller);
  // The height is now in screen units, so the screen's density has to be written with it. With 72
  // written beside -16, the next load would scale again, to -21.
  EXPECT_NE(text.find(L"PixelsPerInch = " + IntToStr(screen)), String::npos) << UTF8Encode(text);
  UnRegisterClasses({TStreamedController::StaticClass()});
}

TEST_F(ContainerStyleTest, AControllersStylesAreOfTheClassItNames) {
  RegisterClasses({TExtraStyleController::StaticClass()});
  THostForm* read = MakeComponentsForm();
  try {
    LoadFromText(read, L"object HostForm: THostForm\n"
                       L"  object Controller1: TExtraStyleController\n"
                       L"    Style.Extra = 7\n"
                       L"    StyleFocused.Extra = 3\n"
                       L"  end\n"
                       L"end\n");
  } catch (Exception& e) {
    FAIL() << "reading: " << UTF8Encode(e.Message());
  }
  auto* controller = dynamic_cast<TExtraStyleController*>(read->FindComponent(L"Controller1"));
  ASSERT_TRUE(controller);
  for (int s = csiNormal; s <= csiHot; ++s) {
    TcxContainerStyle* style = controller->GetStyle(TcxContainerStateIndex(s));
    // Compares the exact class, so a plain TcxContainerStyle in any of these states fails the
    // check.
    EXPECT_EQ(style->ClassType(), TExtraStyle::StaticClass()) << "state " << s;
    EXPECT_EQ(style->Owner(), controller);
  }
  // The cast relies on the class checked in the loop above, because the accessors return the base
  // type.
  EXPECT_EQ(static_cast<TExtraStyle*>(controller->Style())->Extra(), 7);
  EXPECT_EQ(static_cast<TExtraStyle*>(controller->StyleFocused())->Extra(), 3);
  // The styles still report to the controller and through it to its containers.
  TTestContainer* c = MakeContainer(read, 10, 10);
  c->Style()->SetStyleController(controller);
  c->StyleChanges = 0;
  controller->Style()->SetBorderColor(clFuchsia);
  // A style of the derived class uses the same path for reports as a plain one: one changed colour
  // on the controller gives one report in the container.
  EXPECT_EQ(c->StyleChanges, 1);
  EXPECT_EQ(c->Style()->BorderColor(), clFuchsia);
  // This second form owns the controller and the container made on it. The fixture's own form is
  // separate and is freed in TearDown.
  delete read;
  UnRegisterClasses({TExtraStyleController::StaticClass()});
}

}  // namespace
