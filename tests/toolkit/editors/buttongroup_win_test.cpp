// The button group under the real pointer: a drag over its buttons reaches
// the group, the group sizes itself to its rows, and the buttons the group
// draws itself (a host's editor) show the hot and pressed looks. The radio
// group's buttons: the keys the group takes first, a host's Tab and
// activation, the glyph look of the group's buttons, the focus rectangle of
// a copy.
#include <algorithm>
#include <memory>

#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "boxes2_test_support.h"
#include "pointer_test_support.h"
#include "support/TestPrefix.h"

using namespace boxes2_test;

namespace {

const auto* const GEnvironment = testing::AddGlobalTestEnvironment(new TBoxUnits);

// What the group heard of a drag, in its own coordinates.
struct TDragLog : TObject {
  int Overs = 0, Drops = 0;
  TPoint LastOver{-1, -1}, Drop{-1, -1};
  TObject* Source = nullptr;
  void Over(TObject*, TObject* ASource, int X, int Y, TDragState, bool& Accept) {
    ++Overs;
    LastOver = TPoint{X, Y};
    Source = ASource;
    Accept = true;
  }
  void Dropped(TObject*, TObject* ASource, int X, int Y) {
    ++Drops;
    Drop = TPoint{X, Y};
    Source = ASource;
  }
};

class TButtonGroupFixture : public testing::Test {
 protected:
  void SetUp() override {
    Form = test_support::MakeForm(460, 320);
    Form->Show();
    SetForegroundWindow(Form->Handle());
    PumpFor(60);
  }
  void TearDown() override {
    pointer_test::SendMouse(MOUSEEVENTF_LEFTUP);
    delete Form;
  }
  template <class G>
  G* Fill(G* AGroup, std::initializer_list<const wchar_t*> ACaptions) {
    AGroup->SetParent(Form);
    AGroup->Style()->LookAndFeel()->SetKind(lfUltraFlat);
    AGroup->Style()->LookAndFeel()->SetNativeStyle(vamire_test::InThemedPrefix());
    for (const wchar_t* caption : ACaptions) AGroup->RadioProperties()->Items()->Add()->SetCaption(caption);
    return AGroup;
  }
  test_support::THostForm* Form = nullptr;
};

// A control dragged over a button and dropped there: the group is asked and
// told, with the point in its own coordinates and the dragged control.
TEST_F(TButtonGroupFixture, ADragOverAButtonReachesTheGroup) {
  auto* source = new TPanel(Form);
  source->SetParent(Form);
  source->SetBounds(330, 20, 100, 60);
  source->SetDragMode(dmAutomatic);
  auto* group = Fill(new TcxRadioGroup(Form), {L"VGA", L"DVI", L"HDMI"});
  group->SetBounds(20, 20, 260, 120);
  TDragLog log;
  group->OnDragOver = TDragOverEvent(&log, &TDragLog::Over);
  group->OnDragDrop = TDragDropEvent(&log, &TDragLog::Dropped);
  PumpFor(60);
  TControl* button = group->Button(1);
  const TPoint inButton{20, button->Height() / 2};
  const TPoint from = source->ClientToScreen(TPoint{50, 30});
  const TPoint to = button->ClientToScreen(inButton);
  pointer_test::MoveTo(from);
  pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
  for (int i = 1; i <= 6; ++i)
    pointer_test::MoveTo(TPoint{from.X + (to.X - from.X) * i / 6, from.Y + (to.Y - from.Y) * i / 6});
  pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
  PumpFor(60);
  EXPECT_GT(log.Overs, 0) << "the group is asked whether it takes the drop";
  EXPECT_EQ(log.LastOver, (TPoint{button->Left() + inButton.X, button->Top() + inButton.Y}));
  ASSERT_EQ(log.Drops, 1) << "the group takes the drop";
  EXPECT_EQ(log.Drop, (TPoint{button->Left() + inButton.X, button->Top() + inButton.Y}));
  EXPECT_EQ(log.Source, source);
  EXPECT_EQ(group->ItemIndex(), -1) << "the drag checked no button";
}

// With AutoSize the group's height is its rows of the caption height inside
// its frame, whatever height it is given; with WordWrap a caption too long
// for its cell makes every row taller. The width stays the group's.
TEST_F(TButtonGroupFixture, AGroupWithAutoSizeTakesTheHeightOfItsRows) {
  auto* group = Fill(new TcxRadioGroup(Form), {L"VGA", L"DVI", L"HDMI"});
  group->SetCaption(L"Output");
  group->SetBounds(20, 20, 260, 200);
  PumpFor(40);
  const int row = FontTextHeight(group->Style()->GetEffectiveFont(), L"Zg");
  const TRect extent = group->ClientExtent();
  group->SetAutoSize(true);
  PumpFor(40);
  // A row is the caption's text height and the editor's small text offsets.
  const int rowHeight = group->Button(0)->Height();
  EXPECT_GE(rowHeight, row);
  EXPECT_LE(rowHeight, row + 4);
  EXPECT_EQ(group->Width(), 260);
  EXPECT_EQ(group->Height(), 3 * rowHeight + extent.Top + extent.Bottom);
  group->SetBounds(20, 20, 240, 30);
  PumpFor(40);
  EXPECT_EQ(group->Width(), 240);
  EXPECT_EQ(group->Height(), 3 * rowHeight + extent.Top + extent.Bottom) << "a height given is replaced";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(group->Button(i)->Height(), rowHeight) << "button " << i;

  group->RadioProperties()->Items()->Items(2)->SetCaption(L"A caption far too long for one line of the cell");
  group->RadioProperties()->SetWordWrap(true);
  group->SetBounds(20, 20, 160, 30);
  PumpFor(40);
  EXPECT_GE(group->Height(), 3 * (rowHeight + row) + extent.Top + extent.Bottom) << "rows of two lines";
  EXPECT_TRUE(vamire_test::CaptureClient(Form->Handle())
                  .SavePng(std::wstring(L"editors_buttongroup_autosize_") +
                           (vamire_test::InThemedPrefix() ? L"themed" : L"plain") + L".png"));

  group->SetAutoSize(false);
  group->SetBounds(20, 20, 160, 200);
  EXPECT_EQ(group->Height(), 200) << "without AutoSize the height is free";
}

std::vector<uint32_t> Cut(const vamire_test::Capture& ACapture, const TRect& R) {
  std::vector<uint32_t> pixels;
  for (int y = R.Top; y < R.Bottom; ++y)
    for (int x = R.Left; x < R.Right; ++x) pixels.push_back(ACapture.At(x, y));
  return pixels;
}

// A host's group draws its buttons from its view: the button under the
// pointer is drawn hot, the one the left button holds pressed, each unlike
// the normal unchecked glyph beside it.
TEST_F(TButtonGroupFixture, TheButtonsAHostsGroupDrawsShowHotAndPressed) {
  auto* group = Fill(
      static_cast<TcxRadioGroup*>(TcxCustomEdit::CreateHosted(TcxRadioGroup::StaticClass(), Form, true)),
      {L"VGA", L"DVI", L"HDMI"});
  group->SetBounds(20, 20, 200, 90);
  PumpFor(60);
  auto glyphs = [&] {
    auto* view = dynamic_cast<TcxCustomRadioGroupViewInfo*>(group->EditViewInfo());
    std::vector<std::vector<uint32_t>> cut;
    if (!view || view->ButtonCount() != 3) return cut;
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(group->Width(), group->Height());
    TcxCanvas canvas(bitmap.Canvas());
    view->Render(&canvas);
    GdiFlush();
    const vamire_test::Capture picture =
        vamire_test::CaptureDC(bitmap.Canvas()->Handle(), 0, 0, bitmap.Width(), bitmap.Height());
    for (int i = 0; i < 3; ++i) {
      TRect glyph;
      static_cast<TcxGroupBoxButtonViewInfo*>(view->Buttons[size_t(i)])
          ->GetGlyphRect(view->GlyphSize, glyph, taRightJustify);
      cut.push_back(Cut(picture, glyph));
    }
    return cut;
  };
  const std::vector<std::vector<uint32_t>> idle = glyphs();
  ASSERT_EQ(idle.size(), 3u);
  EXPECT_EQ(idle[0], idle[1]);
  auto centre = [&](int AIndex) {
    TControl* b = group->Button(AIndex);
    return b->ClientToScreen(TPoint{6, b->Height() / 2});
  };
  pointer_test::MoveTo(centre(1));
  PumpFor(40);
  const std::vector<std::vector<uint32_t>> hot = glyphs();
  ASSERT_EQ(hot.size(), 3u);
  EXPECT_NE(hot[1], hot[0]) << "the button under the pointer is hot";
  EXPECT_EQ(hot[0], idle[0]);
  pointer_test::MoveTo(centre(2));
  pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
  pointer_test::MoveTo(TPoint{centre(2).X + 1, centre(2).Y});
  const std::vector<std::vector<uint32_t>> pressed = glyphs();
  ASSERT_EQ(pressed.size(), 3u);
  EXPECT_NE(pressed[2], pressed[0]) << "the held button is pressed";
  EXPECT_NE(pressed[2], hot[1]) << "pressed is not hot";
  EXPECT_EQ(pressed[1], pressed[0]) << "the button left is normal again";
  pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
}

struct TKeyLog : TObject {
  std::vector<uint16_t> Keys;
  void Down(TObject*, uint16_t& Key, TShiftState) {
    Keys.push_back(Key);
    if (Key == VK_RETURN) Key = 0;
  }
  bool Saw(uint16_t AKey) const { return std::find(Keys.begin(), Keys.end(), AKey) != Keys.end(); }
};

struct TClickCount : TObject {
  int Clicks = 0;
  void Click(TObject*) { ++Clicks; }
};

// The group takes its buttons' keys first: Enter taken by the group's
// OnKeyDown never reaches the form's default button. A host's group keeps
// Tab for its host rather than the form moving the focus, and the host's
// activation focuses the checked button, or the first. The group copies as
// any replicable control.
TEST_F(TButtonGroupFixture, TheRadioGroupsButtonsLeaveTheirKeysAndFocusToTheGroup) {
  TClickCount defaults;
  auto* ok = new TButton(Form);
  ok->SetParent(Form);
  ok->SetBounds(330, 250, 100, 28);
  ok->SetCaption(L"OK");
  ok->SetDefault(true);
  ok->OnClick = TNotifyEvent(&defaults, &TClickCount::Click);
  auto* edit = new TEdit(Form);
  edit->SetParent(Form);
  edit->SetBounds(330, 200, 100, 21);
  TKeyLog keys;
  {
    SCOPED_TRACE("standalone");
    auto* group = Fill(new TcxRadioGroup(Form), {L"VGA", L"DVI", L"HDMI"});
    group->SetBounds(20, 20, 260, 110);
    group->OnKeyDown = TKeyEvent(&keys, &TKeyLog::Down);
    EXPECT_TRUE(group->ControlStyle().Contains(csReplicatable));
    PumpFor(40);
    group->Button(1)->SetFocus();
    PumpFor(40);
    test_support::Type({VK_RETURN});
    PumpFor(40);
    EXPECT_TRUE(keys.Saw(VK_RETURN));
    EXPECT_EQ(defaults.Clicks, 0) << "the group took Enter";
    delete group;
  }
  {
    SCOPED_TRACE("a host's group");
    auto* group = Fill(
        static_cast<TcxRadioGroup*>(TcxCustomEdit::CreateHosted(TcxRadioGroup::StaticClass(), Form, true)),
        {L"VGA", L"DVI", L"HDMI"});
    group->SetBounds(20, 20, 200, 90);
    group->OnKeyDown = TKeyEvent(&keys, &TKeyLog::Down);
    PumpFor(40);
    edit->SetFocus();
    PumpFor(30);
    TcxCustomEditData* data = nullptr;
    group->Activate(data);
    PumpFor(30);
    EXPECT_EQ(GetFocus(), group->Button(0)->Handle()) << "none checked: the first";
    edit->SetFocus();
    group->SetItemIndex(2);
    group->Activate(data);
    PumpFor(30);
    EXPECT_EQ(GetFocus(), group->Button(2)->Handle()) << "the checked button";
    keys.Keys.clear();
    test_support::Type({VK_TAB});
    PumpFor(40);
    EXPECT_TRUE(keys.Saw(VK_TAB)) << "Tab reaches the group";
    EXPECT_NE(GetFocus(), edit->Handle()) << "the form did not move the focus";
    delete data;
    delete group;
  }
}

// The buttons' glyphs take the look of the group's buttons: a flat button
// style gives flat glyphs where the look-and-feel is ultra-flat. A copy of
// the group shows the focused button's focus rectangle as its window does.
TEST_F(TButtonGroupFixture, TheRadioGroupsButtonsFollowTheGroupsButtonLookAndFocusInACopy) {
  auto* group = Fill(new TcxRadioGroup(Form), {L"VGA", L"DVI", L"HDMI"});
  group->Style()->LookAndFeel()->SetNativeStyle(false);
  group->SetBounds(20, 20, 200, 100);
  PumpFor(60);
  auto glyphOf = [&](int AIndex) {
    auto* button = static_cast<TcxRadioButton*>(group->Button(AIndex));
    RedrawWindow(button->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpFor(30);
    return Cut(vamire_test::CaptureClient(button->Handle()), button->GlyphRect());
  };
  const std::vector<uint32_t> ultraFlat = glyphOf(0);
  EXPECT_EQ(static_cast<TcxRadioButton*>(group->Button(0))->LookAndFeel()->Kind(), lfUltraFlat);
  group->Style()->SetButtonStyle(btsFlat);
  PumpFor(40);
  EXPECT_EQ(static_cast<TcxRadioButton*>(group->Button(0))->LookAndFeel()->Kind(), lfFlat);
  EXPECT_NE(glyphOf(0), ultraFlat) << "a flat glyph";
  group->Style()->SetButtonStyle(btsDefault);
  PumpFor(40);
  EXPECT_EQ(glyphOf(0), ultraFlat);

  auto copy = [&] {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(200, 100);
    TcxCanvas canvas(bitmap.Canvas());
    PaintControlCopy(group, &canvas, TPoint{0, 0}, TRect{0, 0, 200, 100}, false, false, true);
    GdiFlush();
    return vamire_test::CaptureDC(bitmap.Canvas()->Handle(), 0, 0, 200, 100);
  };
  const TRect second = group->Button(1)->BoundsRect();
  const std::vector<uint32_t> unfocused = Cut(copy(), second);
  group->Button(1)->SetFocus();
  PumpFor(60);
  ASSERT_EQ(GetFocus(), group->Button(1)->Handle());
  const vamire_test::Capture focused = copy();
  EXPECT_TRUE(focused.SavePng(std::wstring(L"editors_radiogroup_copy_focused_") +
                              (vamire_test::InThemedPrefix() ? L"themed" : L"plain") + L".png"));
  EXPECT_NE(Cut(focused, second), unfocused) << "the focus rectangle in the copy";
  const vamire_test::Capture screen = vamire_test::CaptureClient(group->Handle());
  EXPECT_EQ(Cut(focused, second), Cut(screen, second)) << "as the window shows it";
}

}  // namespace
