// Caption buttons of a floating bar: their state rules, hit testing and
// bounds, the watched screen tip, change notices, hints, the form file, and
// their drawing through the painter.
#include "dxBarCaptionButtons_win.h"
#include "dxScreenTip_win.h"
#include "docking_test_support.h"
#include "support/WindowCapture.h"

namespace {

using namespace bars_test;
// Registered during static initialisation, so it is in place before the test run starts;
// googletest takes ownership of the environment, so nothing here may delete it.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

class TCaptionButtonsTest : public testing::Test {
 protected:
  TCaptionButtonsTest() : Bar(F.MakeBar({40})), Buttons(Bar->CaptionButtons()) {}
  // A button laid out at R.
  TdxBarCaptionButton* AddButton(const TRect& R, bool Enabled = true) {
    TdxBarCaptionButton* button = Buttons->Add();
    button->SetRect(R);
    button->SetEnabled(Enabled);
    return button;
  }
  // Must stay declared before Bar and Buttons: members are initialised in declaration order, and
  // the constructor makes Bar from F and then takes Buttons from Bar.
  TDockFixture F;
  TdxBar* Bar;
  TdxBarCaptionButtons* Buttons;
};

TEST_F(TCaptionButtonsTest, StatesFollowTheMouseAndEnabled) {
  using B = TdxBarCaptionButton;
  TdxBarCaptionButton* button = AddButton(TRect{10, 2, 26, 18});
  EXPECT_EQ(button->State(), B::StateNormal) << "a new button is enabled and normal";
  EXPECT_TRUE(button->Enabled());
  enum TStep { Over, OverPressed, Away, Disable, Enable };
  struct Step {
    TStep Action;
    int Want;
  };
  // The order matters, as each step starts from the state the previous one left. Disabling a hot
  // button shows at once, and the mouse steps 6 and 7 cannot change it. Enabling gives normal, not
  // hot, although the last mouse report was over the button. The final step enables a button that
  // is already enabled but pressed, and that too returns it to normal.
  const Step steps[] = {{Over, B::StateHot},          {OverPressed, B::StatePressed}, {Over, B::StateHot},
                        {Away, B::StateNormal},      {Over, B::StateHot},            {Disable, B::StateDisabled},
                        {Over, B::StateDisabled},    {OverPressed, B::StateDisabled}, {Enable, B::StateNormal},
                        {OverPressed, B::StatePressed}, {Enable, B::StateNormal}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    switch (steps[i].Action) {
      // x 12 and y 5 lie inside the button's 10 to 26 by 2 to 18; the x of 40 used for Away lies
      // past its right edge.
      case Over: Buttons->UpdateButtonStates(TPoint{12, 5}, false); break;
      case OverPressed: Buttons->UpdateButtonStates(TPoint{12, 5}, true); break;
      case Away: Buttons->UpdateButtonStates(TPoint{40, 5}, false); break;
      case Disable: button->SetEnabled(false); break;
      case Enable: button->SetEnabled(true); break;
    }
    EXPECT_EQ(button->State(), steps[i].Want) << "step " << i;
  }
}

TEST_F(TCaptionButtonsTest, HitTestingSkipsDisabledButtonsWhileTheBoundsIncludeThem) {
  // Starts out non-empty, so the check fails if the call leaves the rectangle untouched when there
  // are no buttons.
  TRect bounds{1, 1, 2, 2};
  Buttons->GetButtonsBounds(bounds);
  EXPECT_EQ(bounds, TRect{}) << "no buttons";
  AddButton(TRect{10, 2, 26, 18}, false);
  AddButton(TRect{26, 2, 42, 18});
  AddButton(TRect{});  // not laid out
  AddButton(TRect{10, 2, 26, 18});  // under the disabled one
  struct Case {
    TPoint P;
    int Want;
  };
  // The point 12,5 lies in buttons 0 and 3; 0 is disabled, so the search goes on to 3. The right
  // edge is exclusive: 42 is already outside button 1, which ends there. The point 0,0 shows that
  // the empty rectangle of button 2 is never hit.
  for (const Case& c : {Case{{12, 5}, 3}, Case{{30, 5}, 1}, Case{{42, 5}, -1}, Case{{9, 5}, -1}, Case{{0, 0}, -1}})
    EXPECT_EQ(Buttons->IndexOfButtonAt(c.P), c.Want) << c.P.X << "," << c.P.Y;
  Buttons->GetButtonsBounds(bounds);
  // The union of 10 to 26 and 26 to 42. The empty rectangle of button 2 must not count, or left
  // and top would be pulled to 0.
  EXPECT_EQ(bounds, (TRect{10, 2, 42, 18}));
  // Button 0 is still disabled. Its new place alone supplies the left 2, top 0 and bottom 20,
  // while the right 42 still comes from button 1.
  Buttons->Items(0)->SetRect(TRect{2, 0, 8, 20});
  Buttons->GetButtonsBounds(bounds);
  EXPECT_EQ(bounds, (TRect{2, 0, 42, 20})) << "the disabled button counts";
}

TEST_F(TCaptionButtonsTest, AFreedScreenTipLeavesNoReference) {
  auto* repository = new TdxBarScreenTipRepository(F.Form);
  TdxBarScreenTip* tip = repository->Items()->Add();
  TdxBarCaptionButton* first = AddButton(TRect{1, 2, 3, 4});
  first->SetScreenTip(tip);
  first->Hint = L"Pin";
  first->KeyTip = L"P";
  TdxBarCaptionButton* second = Buttons->Add();
  // The copy must watch the tip on its own account, since freeing the tip below has to clear both
  // buttons.
  second->Assign(first);
  EXPECT_EQ(second->ScreenTip(), tip);
  EXPECT_EQ(second->Rect(), first->Rect()) << "the assigned button takes the source's place";
  EXPECT_EQ(second->Hint, L"Pin");
  EXPECT_EQ(second->KeyTip, L"P");
  tip->Free();
  EXPECT_EQ(first->ScreenTip(), nullptr);
  EXPECT_EQ(second->ScreenTip(), nullptr);
  TdxBarScreenTip* other = repository->Items()->Add();
  first->SetScreenTip(other);
  first->SetScreenTip(nullptr);
  other->Free();  // no longer watched: nothing to clear
  EXPECT_EQ(first->ScreenTip(), nullptr);
}

class TClickCounter : public TObject {
 public:
  void Clicked(TObject* Sender) {
    ++Clicks;
    LastSender = Sender;
  }
  int Clicks = 0;
  TObject* LastSender = nullptr;
};

TEST_F(TCaptionButtonsTest, ClickEventAndGlyphChangesAreReported) {
  TdxBarCaptionButton* button = AddButton(TRect{});
  TClickCounter counter;
  // Reset after the button was added, so that the count of 1 belongs to SetOnClick alone.
  Buttons->ChangeCount = 0;
  button->SetOnClick(TNotifyEvent(&counter, &TClickCounter::Clicked));
  EXPECT_EQ(Buttons->ChangeCount, 1);
  EXPECT_EQ(Buttons->LastChanged, nullptr) << "the whole collection is told";
  TBitmap glyph;
  glyph.SetWidth(8);
  glyph.SetHeight(8);
  button->SetGlyph(&glyph);
  EXPECT_EQ(Buttons->LastChanged, button) << "a new glyph concerns the one button";
  EXPECT_EQ(button->Glyph()->Width(), 8);
  button->Click();
  EXPECT_EQ(counter.Clicks, 1);
  EXPECT_EQ(counter.LastSender, button);
  // An empty event detaches the handler; the next click must then do nothing, and the count stays
  // at 1.
  button->SetOnClick(TNotifyEvent());
  button->Click();
  EXPECT_EQ(counter.Clicks, 1);
}

TEST_F(TCaptionButtonsTest, OnlyAHotButtonOnAShownBarAsksForItsHint) {
  TdxBarCaptionButton* button = AddButton(TRect{10, 2, 26, 18});
  button->Hint = L"Pin the bar";
  Buttons->UpdateButtonStates(TPoint{12, 5}, false);
  EXPECT_EQ(F.Manager->HintObject(), nullptr) << "no bar control: the state is only stored";
  // vetoed and shortcut start with the opposite of what is expected, which proves that GetHintData
  // writes them.
  bool vetoed = true;
  String hint, shortcut = L"x";
  EXPECT_TRUE(button->GetHintData(vetoed, hint, shortcut));
  EXPECT_FALSE(vetoed);
  EXPECT_EQ(hint, L"Pin the bar");
  EXPECT_TRUE(shortcut.empty());
  // Takes the button back to normal, so that the later move over it is a real change to hot.
  Buttons->UpdateButtonStates(TPoint{40, 5}, false);
  ASSERT_NE(F.Show(Bar, dsNone), nullptr);
  // Shown floating, the bar lays the button out in its caption.
  const TRect r = button->Rect();
  // An empty rectangle contains no point, so the hover below would miss the button.
  ASSERT_GT(r.Right, r.Left);
  const TPoint on{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  Buttons->UpdateButtonStates(on, false);
  EXPECT_EQ(F.Manager->HintObject(), button);
  Buttons->UpdateButtonStates(on, true);
  // hint still holds the text from the earlier call, so a refused request must also clear it.
  EXPECT_FALSE(button->GetHintData(vetoed, hint, shortcut));
  EXPECT_TRUE(hint.empty());
}

TEST_F(TCaptionButtonsTest, ButtonsGoToTheFormFileAndBack) {
  Bar->SetName(L"PinBar");
  TdxBarCaptionButton* button = AddButton(TRect{});
  button->Hint = L"Pin";
  button->SetEnabled(false);
  AddButton(TRect{})->KeyTip = L"K";
  const String text = WriteFormText(F.Form);
  EXPECT_NE(text.find(L"CaptionButtons = <"), String::npos) << text;
  // Emptied once the text is written, so the buttons checked below can come only from that text.
  // The pointer button must not be used after this.
  Buttons->Clear();
  THostForm* copy = MakeForm();
  EXPECT_EQ(ReadFormText(text, copy), L"");
  TdxBar* read = nullptr;
  for (int i = 0; i < copy->ComponentCount(); ++i)
    if (auto* b = dynamic_cast<TdxBar*>(copy->Components(i)); b && b->Name() == L"PinBar") read = b;
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->CaptionButtons()->Count(), 2);
  EXPECT_EQ(read->CaptionButtons()->Items(0)->Hint, L"Pin");
  EXPECT_FALSE(read->CaptionButtons()->Items(0)->Enabled());
  // Only Enabled was set before writing; the state has to follow from it on reading.
  EXPECT_EQ(read->CaptionButtons()->Items(0)->State(), TdxBarCaptionButton::StateDisabled);
  EXPECT_EQ(read->CaptionButtons()->Items(1)->KeyTip, L"K");
  copy->Free();
}

// Normal, hot, pressed and disabled buttons with a black square glyph on a
// magenta (transparent) ground, drawn by the standard look.
TEST_F(TCaptionButtonsTest, ThePainterDrawsEachStateWithTheGlyph) {
  TBitmap glyph;
  glyph.SetWidth(8);
  glyph.SetHeight(8);
  HDC g = glyph.Canvas()->Handle();
  RECT all{0, 0, 8, 8}, square{2, 2, 6, 6};
  HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
  FillRect(g, &all, magenta);
  // A created brush must be deleted; the stock and system colour brushes used further down must
  // not be.
  DeleteObject(magenta);
  FillRect(g, &square, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // The buttons start at x 4, 24, 44 and 64, each 16 wide, and the last one is disabled.
  for (int i = 0; i < 4; ++i) {
    TdxBarCaptionButton* button = AddButton(TRect{4 + i * 20, 4, 20 + i * 20, 20}, i != 3);
    button->SetGlyph(&glyph);
  }
  // x 26 falls in button 1, which spans 24 to 40, and makes it hot.
  Buttons->UpdateButtonStates(TPoint{26, 8}, false);
  // Set directly, because one mouse position cannot make two buttons hot and pressed at once. It
  // has to follow the update above, which would put button 2 back to normal.
  Buttons->Items(2)->SetState(TdxBarCaptionButton::StatePressed);
  TcxBitmap32 target(88, 24, false);
  HDC dc = target.Canvas()->Handle();
  RECT whole{0, 0, 88, 24};
  FillRect(dc, &whole, GetSysColorBrush(COLOR_ACTIVECAPTION));
  TdxBarControlPaintInfo info;
  info.SelectedBrush = GetSysColorBrush(COLOR_BTNHIGHLIGHT);
  info.DownSelectedBrush = GetSysColorBrush(COLOR_BTNSHADOW);
  // The expected colours below hold for the standard painter, so any other one stops the test
  // here.
  ASSERT_TRUE(dynamic_cast<TdxBarStandardPainter*>(F.Manager->Painter()));
  dxBarDrawCaptionButtons(F.Manager->Painter(), dc, info, Buttons);
  // Saved before the pixel checks, so the picture exists even when they fail.
  vamire_test::CaptureDC(dc, 0, 0, 88, 24).SavePng(L"bar_caption_buttons.png");
  EXPECT_EQ(GetPixel(dc, 12, 12), RGB(0, 0, 0)) << "the glyph of the normal button";
  EXPECT_EQ(GetPixel(dc, 7, 7), ColorToRGB(clActiveCaption)) << "its ground is the caption's; magenta is transparent";
  EXPECT_EQ(GetPixel(dc, 26, 7), ColorToRGB(clBtnHighlight)) << "the hot button";
  EXPECT_EQ(GetPixel(dc, 46, 7), ColorToRGB(clBtnShadow)) << "the pressed button";
  // x 72 is the middle of the disabled button, the same spot within it as 12 is in the first one,
  // where the glyph is black.
  EXPECT_NE(GetPixel(dc, 72, 12), RGB(0, 0, 0)) << "the disabled glyph is greyed";
  EXPECT_NE(GetPixel(dc, 72, 12), ColorToRGB(clActiveCaption)) << "but still shows";
}

}  // namespace
