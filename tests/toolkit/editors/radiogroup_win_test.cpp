// The group box control and the radio group: children placed below the
// caption of a group box read from a form, its accelerator, the buttons kept
// one per item, ItemIndex clamped and applied after loading, values by item
// Value or Caption, the real keyboard and pointer on the buttons, and a press
// on a button dragging the group when the group is dragged automatically.
#include "boxes2_test_support.h"
#include "pointer_test_support.h"

using namespace boxes2_test;

namespace {

// Checks the group box and the radio group on forms made partly from form text and partly in code:
// layout, docking, the accelerator, caption drawing, the upkeep of items and buttons, and
// dragging. Tests that read a form use TBoxesForm, which counts the events its text connects; the
// radio group fixture hooks up a log of its own. Tests that change the columns pump messages
// before they measure or click. Deleting the form at the end of a test frees the controls it owns.
const auto* const GEnvironment = testing::AddGlobalTestEnvironment(new TBoxUnits);

TEST(TGroupBoxControl, ChildrenOfAStreamedBoxSitBelowTheCaption) {
  TBoxesForm* form = ReadForm(
      L"object BoxesForm: TBoxesForm\n"
      L"  Left = 0\n  Top = 0\n  Width = 400\n  Height = 260\n"
      L"  object GroupBox1: TcxGroupBox\n"
      L"    Left = 10\n    Top = 10\n    Width = 200\n    Height = 120\n"
      L"    Caption = '&Matrix'\n"
      L"    Style.BorderStyle = ebsSingle\n"
      L"    object Panel1: TPanel\n"
      L"      Left = 0\n      Top = 0\n      Width = 50\n      Height = 20\n      Align = alTop\n"
      L"    end\n"
      L"  end\n"
      L"  object GroupBox2: TcxGroupBox\n"
      L"    Left = 220\n    Top = 10\n    Width = 160\n    Height = 120\n"
      L"    Caption = 'Panel'\n    PanelStyle.Active = True\n    PanelStyle.BorderWidth = 4\n"
      L"    object Edit1: TEdit\n"
      L"      Left = 0\n      Top = 0\n      Width = 50\n      Height = 21\n      Align = alClient\n"
      L"    end\n"
      L"  end\n"
      L"end\n");
  auto* box = dynamic_cast<TcxGroupBox*>(form->FindComponent(L"GroupBox1"));
  auto* panel = dynamic_cast<TControl*>(form->FindComponent(L"Panel1"));
  ASSERT_NE(box, nullptr);
  ASSERT_NE(panel, nullptr);
  const int h = FontTextHeight(box->CaptionFont(), L"Wg");
  const int border = box->EditViewInfo()->BorderRect.Left;
  ASSERT_GT(border, 0);
  // The child starts below the caption: text height, border and three pixels. With a text height
  // of 13 and a border of 1, its top is 17, its width 198, and the frame's top line checked below
  // is at 13 / 2 + 1 = 7.
  EXPECT_EQ(panel->Top(), h + border + 3);
  EXPECT_EQ(panel->Left(), border);
  EXPECT_EQ(panel->Width(), 200 - 2 * border);
  // The frame runs through the middle of the caption.
  EXPECT_EQ(box->EditViewInfo()->BorderRect.Top, h / 2 + 1);
  EXPECT_EQ(box->GroupViewInfo()->CaptionRect.Left, 8);

  auto* panelBox = dynamic_cast<TcxGroupBox*>(form->FindComponent(L"GroupBox2"));
  auto* edit = dynamic_cast<TControl*>(form->FindComponent(L"Edit1"));
  ASSERT_NE(edit, nullptr);
  // The extent holds margins for the sides and is not a rectangle: Right counts inward from the
  // right edge, hence 160 - extent.Right - 4. The 4 is PanelStyle.BorderWidth from the form text.
  const TRect extent = panelBox->ClientExtent();
  EXPECT_EQ(edit->Left(), extent.Left + 4) << "the panel's border width inside the client extent";
  EXPECT_EQ(edit->Top(), extent.Top + 4);
  EXPECT_EQ(edit->Left() + edit->Width(), 160 - extent.Right - 4);
  delete form;
}

// A group box read from a form as a dock site takes a check box docked into it
// in its client area, and every box says how a dock drag of it starts and ends.
TEST(TGroupBoxControl, AStreamedDockSiteTakesADockedControl) {
  TBoxesForm* form = ReadForm(
      L"object BoxesForm: TBoxesForm\n"
      L"  Left = 0\n  Top = 0\n  Width = 400\n  Height = 260\n"
      L"  object GroupBox1: TcxGroupBox\n"
      L"    Left = 10\n    Top = 10\n    Width = 200\n    Height = 120\n"
      L"    Caption = 'Site'\n    DockSite = True\n"
      L"  end\n"
      L"  object Check1: TcxCheckBox\n"
      L"    Left = 220\n    Top = 10\n    Caption = 'Loose'\n    DragKind = dkDock\n"
      L"  end\n"
      L"end\n");
  auto* box = dynamic_cast<TcxGroupBox*>(form->FindComponent(L"GroupBox1"));
  auto* check = dynamic_cast<TcxCheckBox*>(form->FindComponent(L"Check1"));
  ASSERT_NE(box, nullptr);
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(box->DockSite());
  EXPECT_EQ(check->DragKind(), dkDock);
  ASSERT_TRUE(check->ManualDock(box));
  EXPECT_EQ(check->Parent(), box);
  EXPECT_EQ(check->HostDockSite(), box);
  EXPECT_EQ(box->DockClientCount(), 1);
  // Looks the names up among the published properties, since a form file can set an event just by
  // such a name.
  for (const wchar_t* name : {L"DockSite", L"OnDockDrop", L"OnDockOver", L"OnGetSiteInfo", L"OnUnDock"})
    EXPECT_NE(FindPublished(TcxGroupBox::StaticClass(), name), nullptr) << name;
  for (TClass cls : {TcxGroupBox::StaticClass(), TcxCheckBox::StaticClass(), TcxRadioGroup::StaticClass()})
    for (const wchar_t* name : {L"OnStartDock", L"OnEndDock"})
      EXPECT_NE(FindPublished(cls, name), nullptr) << cls->ClassName() << " " << name;
  delete form;
}

// Alt and the caption's accelerator focus the first child in tab order.
TEST(TGroupBoxControl, TheAcceleratorFocusesTheFirstChild) {
  test_support::THostForm* form = test_support::MakeForm(360, 220);
  auto* outside = new TEdit(form);
  outside->SetParent(form);
  outside->SetBounds(10, 180, 100, 21);
  auto* box = new TcxGroupBox(form);
  box->SetParent(form);
  box->SetBounds(10, 10, 200, 150);
  box->SetCaption(L"&Matrix 矩阵");
  auto* second = new TEdit(form);
  second->SetParent(box);
  second->SetBounds(10, 60, 100, 21);
  auto* first = new TEdit(form);
  first->SetParent(box);
  first->SetBounds(10, 30, 100, 21);
  // Created after the other edit, so it would come second in tab order; 0 puts it in front.
  // Without this the accelerator would focus the lower edit.
  first->SetTabOrder(0);
  form->Show();
  SetForegroundWindow(form->Handle());
  outside->SetFocus();
  PumpFor(80);
  SendAltChord('M');
  EXPECT_EQ(GetFocus(), first->Handle());
  EXPECT_FALSE(box->DialogCharSelecting());
  delete form;
}

// The caption shows in the caption font: the same text drawn by the system in
// that font and colour on the box's colour gives the same pixels.
TEST(TGroupBoxControl, TheCaptionIsDrawnInItsFont) {
  test_support::THostForm* form = test_support::MakeForm(360, 220);
  auto* box = new TcxGroupBox(form);
  box->SetParent(form);
  box->SetBounds(10, 10, 200, 120);
  box->SetCaption(L"Matrix 矩阵");
  box->Style()->LookAndFeel()->SetNativeStyle(false);
  box->Style()->SetColor(clWhite);
  box->Style()->SetTextColor(clBlack);
  box->HandleNeeded();
  // Brings the view up to date before the picture is taken and before CaptionTextRect is read from
  // it.
  box->RefreshIfNeeded();
  const vamire_test::Capture shot = vamire_test::PrintClient(box->Handle(), box->Width(), box->Height(), 0x00FFFFFF);
  const TRect r = box->GroupViewInfo()->CaptionTextRect;
  // An empty rectangle would make the comparison below pass without comparing a pixel.
  ASSERT_GT(r.Right - r.Left, 20);
  TBitmap reference;
  reference.SetPixelFormat(pf24bit);
  reference.SetSize(r.Right - r.Left, r.Bottom - r.Top);
  HDC dc = reference.Canvas()->Handle();
  RECT all{0, 0, r.Right - r.Left, r.Bottom - r.Top};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // The font handle belongs to the box's font, so it is only borrowed here: the old font goes back
  // into the DC before the bitmap is captured, and nothing is deleted.
  const HGDIOBJ old = SelectObject(dc, box->CaptionFont()->Handle());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  DrawTextW(dc, box->Caption().c_str(), -1, &all, DT_SINGLELINE | DT_LEFT | DT_TOP);
  SelectObject(dc, old);
  GdiFlush();
  const vamire_test::Capture expected = vamire_test::CaptureDC(dc, 0, 0, r.Right - r.Left, r.Bottom - r.Top);
  int differing = 0, ink = 0;
  // Two counts in one pass: pixels that differ from the window's, and pixels that differ from the
  // reference's first one, taken as background. The second proves that there was text to compare.
  for (int y = 0; y < expected.Height; ++y)
    for (int x = 0; x < expected.Width; ++x) {
      differing += shot.At(r.Left + x, r.Top + y) != expected.At(x, y);
      ink += expected.At(x, y) != expected.At(0, 0);
    }
  EXPECT_GT(ink, 20);
  EXPECT_EQ(differing, 0);
  delete form;
}

TEST(TGroupBoxControl, CaptionIndentAndColumnsKeepTheirMinimum) {
  test_support::THostForm* form = test_support::MakeForm();
  auto* box = new TcxGroupBox(form);
  box->SetParent(form);
  // Values below the minimum are raised, not refused: an indent of 0 becomes 2, and 0 columns
  // become 1.
  box->PanelStyle()->SetCaptionIndent(0);
  EXPECT_EQ(box->PanelStyle()->CaptionIndent(), 2);
  auto* group = new TcxRadioGroup(form);
  group->SetParent(form);
  group->Properties()->SetColumns(0);
  EXPECT_EQ(group->Properties()->Columns(), 1);
  EXPECT_EQ(box->Width(), 185);
  EXPECT_EQ(box->Height(), 105);
  delete form;
}

// A shown group of three items without values, in the ultra-flat look and with no item chosen,
// whose clicks and changes are counted in Log. The form owns the group, and TearDown deletes it
// before the log member goes.
class TRadioGroupFixture : public testing::Test {
 protected:
  void SetUp() override {
    Form = test_support::MakeForm(420, 260);
    Group = new TcxRadioGroup(Form);
    Group->SetParent(Form);
    Group->SetBounds(20, 20, 300, 110);
    Group->SetCaption(L"Output");
    Group->Style()->LookAndFeel()->SetNativeStyle(false);
    Group->Style()->LookAndFeel()->SetKind(lfUltraFlat);
    for (const wchar_t* caption : {L"VGA", L"DVI", L"HDMI"}) Group->Properties()->Items()->Add()->SetCaption(caption);
    // Hooked up after the items are added, so building the group does not count as clicks or
    // changes.
    Group->OnClick = TNotifyEvent(&Log, &TEventLog::Click);
    Group->Properties()->OnChange = TNotifyEvent(&Log, &TEventLog::Change);
    Form->Show();
    SetForegroundWindow(Form->Handle());
    PumpFor(100);
  }
  void TearDown() override {
    // Lets go of the left button in case a drag test stopped half way; a button left down would
    // disturb the tests after it.
    SendMouse(MOUSEEVENTF_LEFTUP);
    delete Form;
  }
  // Screen point 12 pixels from the button's left edge and half way down. It is worked out at call
  // time, so it stays right after the group is moved or docked.
  TPoint ButtonCentre(int AIndex) {
    TControl* b = Group->Button(AIndex);
    return b->ClientToScreen(TPoint{12, b->Height() / 2});
  }

  test_support::THostForm* Form = nullptr;
  TcxRadioGroup* Group = nullptr;
  TEventLog Log;
};

TEST_F(TRadioGroupFixture, OneButtonPerItemAndDeletingTheSecondFreesOnlyIt) {
  ASSERT_EQ(Group->ButtonCount(), 3);
  // Kept to compare by address: the button of the third item has to be the same object after it
  // moves to index 1, not a new one with the same caption.
  TWinControl* first = Group->Button(0);
  TWinControl* third = Group->Button(2);
  Group->Properties()->Items()->Delete(1);
  ASSERT_EQ(Group->ButtonCount(), 2);
  EXPECT_EQ(Group->Button(0), first);
  EXPECT_EQ(Group->Button(1), third);
  EXPECT_EQ(Group->Button(0)->Caption(), L"VGA");
  EXPECT_EQ(Group->Button(1)->Caption(), L"HDMI");
  Group->Properties()->Items()->Add()->SetCaption(L"SDI");
  ASSERT_EQ(Group->ButtonCount(), 3);
  EXPECT_EQ(Group->Button(0), first) << "adding one item creates one button";
  EXPECT_EQ(Group->Button(1), third);
  EXPECT_EQ(Group->Button(2)->Caption(), L"SDI");
}

TEST_F(TRadioGroupFixture, ItemIndexIsClampedAndTheValueFollowsIt) {
  Group->Properties()->Items()->Delete(2);
  // Two items are left, so the highest index is 1 and 7 becomes 1; the -5 below becomes -1, no
  // item.
  Group->SetItemIndex(7);
  EXPECT_EQ(Group->ItemIndex(), 1);
  EXPECT_EQ(VarToStr(Group->EditValue()), L"DVI") << "an item without Value gives its Caption";
  Group->SetItemIndex(-5);
  EXPECT_EQ(Group->ItemIndex(), -1);
  EXPECT_TRUE(Group->EditValue().IsNull()) << "DefaultValue";
  Group->Properties()->Items()->Items(0)->SetValue(Variant(10));
  Group->Properties()->Items()->Items(1)->SetValue(Variant(20));
  Log.Clicks = Log.Changes = 0;
  Group->SetItemIndex(0);
  EXPECT_EQ(Group->EditValue().AsInt64(), 10);
  EXPECT_EQ(Log.Clicks, 1);
  EXPECT_EQ(Log.Changes, 1);
  // Setting the value works the other way: the item with an equal value is looked up, so 20
  // selects index 1, and a value that no item has gives -1.
  Group->SetEditValue(Variant(20));
  EXPECT_EQ(Group->ItemIndex(), 1);
  Group->SetEditValue(Variant(L"nothing"));
  EXPECT_EQ(Group->ItemIndex(), -1);
}

TEST_F(TRadioGroupFixture, ColumnsLayTheButtonsOutInCells) {
  Group->Properties()->SetColumns(2);
  PumpFor(40);
  // Three items in two columns: the first column holds two, the second one.
  EXPECT_EQ(Group->Button(0)->Left(), Group->Button(1)->Left());
  // Cells are filled down a column before the next one starts: buttons 0 and 1 share the first
  // column, and button 2 is level with button 0 at the top of the second.
  EXPECT_GT(Group->Button(2)->Left(), Group->Button(0)->Left());
  EXPECT_EQ(Group->Button(2)->Top(), Group->Button(0)->Top());
  EXPECT_GT(Group->Button(1)->Top(), Group->Button(0)->Top());
  EXPECT_EQ(Group->Button(0)->Left(), Group->ClientExtent().Left + 6);
}

TEST_F(TRadioGroupFixture, ClickAndArrowsCheckAndReadOnlyRefuses) {
  // Three columns put the three buttons in one row, so an arrow to the right moves by one item.
  Group->Properties()->SetColumns(3);
  PumpFor(40);
  ClickAt(ButtonCentre(1));
  EXPECT_EQ(Group->ItemIndex(), 1);
  EXPECT_EQ(Log.Clicks, 1);
  EXPECT_EQ(Log.Changes, 1);
  // The keys below go to whatever window has the focus, so the test stops here if the click did
  // not give it to the button.
  ASSERT_EQ(GetFocus(), Group->Button(1)->Handle());
  SendKey(VK_RIGHT);
  EXPECT_EQ(Group->ItemIndex(), 2) << "the focus moves and checks";
  SendKey(VK_RIGHT);
  EXPECT_EQ(Group->ItemIndex(), 2) << "no column beyond the last";
  SendKey(VK_LEFT);
  EXPECT_EQ(Group->ItemIndex(), 1);
  Group->Properties()->SetReadOnly(true);
  ClickAt(ButtonCentre(0));
  EXPECT_EQ(Group->ItemIndex(), 1) << "a read-only group keeps its item";
}

// Every button drags and takes its background as its group does: after a
// change of the group's settings, for a button added later, and for a group
// read from a form, whose items come after those settings.
TEST_F(TRadioGroupFixture, TheGroupsDragAndBackgroundSettingsReachEveryButton) {
  // The check on the count keeps the loop from passing over an empty group. ASSERT_GT leaves just
  // this lambda, so the test itself goes on.
  auto expectButtons = [](TcxRadioGroup* AGroup, TDragKind AKind, TDragMode AMode, bool AParentBackground,
                          const char* AWhen) {
    ASSERT_GT(AGroup->ButtonCount(), 0) << AWhen;
    for (int i = 0; i < AGroup->ButtonCount(); ++i) {
      EXPECT_EQ(AGroup->Button(i)->DragKind(), AKind) << AWhen << ", button " << i;
      EXPECT_EQ(AGroup->Button(i)->DragMode(), AMode) << AWhen << ", button " << i;
      EXPECT_EQ(AGroup->Button(i)->ParentBackground(), AParentBackground) << AWhen << ", button " << i;
    }
  };
  expectButtons(Group, dkDrag, dmManual, true, "as made");
  Group->SetDragKind(dkDock);
  Group->SetDragMode(dmAutomatic);
  Group->SetParentBackground(false);
  expectButtons(Group, dkDock, dmAutomatic, false, "set on the group");
  Group->Properties()->Items()->Add()->SetCaption(L"SDI");
  ASSERT_EQ(Group->ButtonCount(), 4);
  expectButtons(Group, dkDock, dmAutomatic, false, "a button added later");
  Group->SetDragKind(dkDrag);
  Group->SetDragMode(dmManual);
  Group->SetParentBackground(true);
  expectButtons(Group, dkDrag, dmManual, true, "set back");

  TBoxesForm* form = ReadForm(
      L"object BoxesForm: TBoxesForm\n"
      L"  Left = 0\n  Top = 0\n  Width = 300\n  Height = 160\n"
      L"  object RadioGroup1: TcxRadioGroup\n"
      L"    Left = 10\n    Top = 10\n    Width = 200\n    Height = 100\n"
      L"    DragKind = dkDock\n    DragMode = dmAutomatic\n    ParentBackground = False\n"
      L"    Properties.Items = <\n"
      L"      item\n        Caption = 'Chinese'\n      end\n"
      L"      item\n        Caption = 'English'\n      end>\n"
      L"  end\n"
      L"end\n");
  auto* read = dynamic_cast<TcxRadioGroup*>(form->FindComponent(L"RadioGroup1"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->DragKind(), dkDock);
  EXPECT_FALSE(read->ParentBackground());
  expectButtons(read, dkDock, dmAutomatic, false, "read from a form");
  delete form;
}

// The real pointer on a button of a group dragged automatically: the press
// drags the group, not the button out of it and without checking it; dropped
// on a dock site the group docks there with its buttons, dropped where no
// site is it floats.
TEST_F(TRadioGroupFixture, APressOnAButtonDragsTheGroupToADockSite) {
  // The site starts at 150 down, below the group that ends at 130, so the drag has to cross from
  // one to the other.
  auto* site = new TPanel(Form);
  site->SetBounds(20, 150, 380, 90);
  site->SetParent(Form);
  site->SetDockSite(true);
  Group->SetDragKind(dkDock);
  Group->SetDragMode(dmAutomatic);
  Group->Properties()->Items()->Add()->SetCaption(L"SDI");
  PumpFor(60);
  auto move = [](const TPoint& AAt, DWORD AFlags) {
    pointer_test::SendMouse(AFlags | MOUSEEVENTF_MOVE, AAt);
    PumpFor(60);
  };
  auto drag = [&](const TPoint& AFrom, const TPoint& ATo) {
    move(AFrom, 0);
    move(AFrom, MOUSEEVENTF_LEFTDOWN);
    // Covers the way in six steps, multiplying before dividing so that the last lands exactly on
    // ATo: for 100 pixels the offsets are 16, 33, 50, 66, 83 and 100.
    for (int i = 1; i <= 6; ++i)
      move(TPoint{AFrom.X + (ATo.X - AFrom.X) * i / 6, AFrom.Y + (ATo.Y - AFrom.Y) * i / 6}, 0);
    move(ATo, MOUSEEVENTF_LEFTUP);
    PumpFor(100);
  };
  TWinControl* pressed = Group->Button(3);
  drag(ButtonCentre(3), site->ClientToScreen(TPoint{190, 45}));
  EXPECT_EQ(Group->HostDockSite(), site) << "the group, dragged from its added button, docks";
  EXPECT_EQ(Group->Parent(), site);
  EXPECT_EQ(site->DockClientCount(), 1);
  EXPECT_EQ(pressed->Parent(), Group) << "the button stays in its group";
  EXPECT_EQ(Group->ItemIndex(), -1) << "the press did not check the button";
  EXPECT_EQ(Log.Clicks, 0);

  // The group now sits in the site, and the start point is taken from the button's new place. The
  // end is 120 pixels right of the form's client area.
  drag(ButtonCentre(0), Form->ClientToScreen(TPoint{Form->ClientWidth() + 120, 40}));
  EXPECT_TRUE(Group->Floating()) << "dropped outside every site";
  EXPECT_EQ(site->DockClientCount(), 0);
  EXPECT_EQ(Group->Button(0)->Parent(), Group);
  EXPECT_EQ(Group->ItemIndex(), -1);
}

TEST(TRadioGroupStreaming, ItemIndexStreamedBeforeItemsAppliesAfterLoading) {
  TBoxesForm* form = ReadForm(
      L"object BoxesForm: TBoxesForm\n"
      L"  Left = 0\n  Top = 0\n  Width = 300\n  Height = 160\n"
      L"  object RadioGroup1: TcxRadioGroup\n"
      L"    Left = 10\n    Top = 10\n    Width = 200\n    Height = 100\n"
      L"    ItemIndex = 1\n"
      L"    Caption = 'Language'\n"
      L"    Properties.Items = <\n"
      L"      item\n        Caption = 'Chinese'\n        Value = 0\n      end\n"
      L"      item\n        Caption = 'English'\n        Value = 1\n      end>\n"
      L"    Properties.OnChange = BoxChange\n"
      L"    OnClick = BoxClick\n"
      L"  end\n"
      L"  object RadioGroup2: TcxRadioGroup\n"
      L"    Left = 10\n    Top = 10\n    Width = 200\n    Height = 100\n"
      L"    Properties.DefaultValue = 0\n"
      L"    Properties.Items = <\n"
      L"      item\n        Caption = 'A'\n      end\n"
      L"      item\n        Caption = 'B'\n      end>\n"
      L"  end\n"
      L"end\n");
  auto* group = dynamic_cast<TcxRadioGroup*>(form->FindComponent(L"RadioGroup1"));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->ButtonCount(), 2);
  // ItemIndex = 1 comes before the items in the text. Clamped at once against an empty list it
  // would be lost as -1, so it has to be held until loading ends.
  EXPECT_EQ(group->ItemIndex(), 1);
  EXPECT_EQ(group->EditValue().AsInt64(), 1);
  // Both handlers are connected by the form, yet loading the index must not call them.
  EXPECT_EQ(form->Clicks, 0);
  EXPECT_EQ(form->Changes, 0);
  auto* other = dynamic_cast<TcxRadioGroup*>(form->FindComponent(L"RadioGroup2"));
  ASSERT_NE(other, nullptr);
  // The items have no Value, so they stand for their captions; 0 equals neither 'A' nor 'B', and
  // no item is chosen although the value is kept.
  EXPECT_EQ(other->ItemIndex(), -1);
  EXPECT_EQ(other->EditValue().AsInt64(), 0) << "the default value, no button checked";
  delete form;
}

}  // namespace
