// The combo box on a real form with real keys and pointer: how many rows its
// list shows and when it scrolls, DropDownRows ignoring 0, Home and End in
// the fixed list, a mouse choice firing OnChange once before OnCloseUp, no
// window without items, the console's ItemIndex/Text/Items contract as one
// table, a combo box read from form text with its items and change handler,
// the open list captured in two looks ("editors_combo_*.png"), and its
// items readable on a dark skin's ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FormText.h"
#include "Streaming.h"
#include "combo_test_support.h"
#include "pointer_test_support.h"
#include "support/RealKeys.h"
#include "support/GroundCheck.h"
#include "support/WindowCapture.h"

using pointer_test::ScreenRect;
using test_support::PumpFor;
using test_support::THostForm;
using test_support::Type;

namespace {

const auto* const GEnvironment = testing::AddGlobalTestEnvironment(new combo_test::TComboUnits);

struct TEventLog : TObject {
  std::vector<std::string> Events;
  void Change(TObject*) { Events.push_back("change"); }
  void CloseUp(TObject*) { Events.push_back("closeup"); }
  int Count(const std::string& AEvent) const { return int(std::count(Events.begin(), Events.end(), AEvent)); }
};

// The console's own items: serial ports, and the long lists some windows fill.
std::vector<String> Items(int ACount) {
  std::vector<String> items;
  for (int i = 1; i <= ACount; ++i) items.push_back(L"COM" + std::to_wstring(i));
  return items;
}

class ComboBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    form = test_support::MakeForm(420, 320);
    form->SetBounds(80, 80, 420, 320);
    combo = new TcxComboBox(form);
    combo->SetParent(form);
    combo->SetBounds(20, 30, 180, 21);
    other = new TEdit(form);
    other->SetParent(form);
    other->SetBounds(20, 260, 180, 21);
    combo->Properties()->OnChange = TNotifyEvent(&log, &TEventLog::Change);
    combo->Properties()->OnCloseUp = TNotifyEvent(&log, &TEventLog::CloseUp);
    form->Show();
    SetForegroundWindow(form->Handle());
    combo->SetFocus();
    PumpFor(50);
  }
  void TearDown() override {
    delete form;
    test_support::Pump();
    EXPECT_TRUE(VisiblePopups().empty());
  }
  void Fill(const std::vector<String>& AItems) {
    TStringList* items = combo->Properties()->Items();
    items->BeginUpdate();
    items->Clear();
    for (const String& item : AItems) items->Add(item);
    items->EndUpdate();
  }
  TcxCustomEditListBox* List() {
    IcxTextEditLookupData* lookup = combo->GetLookupData();
    return lookup ? lookup->GetListControl() : nullptr;
  }
  void Open() {
    Type({VK_F4});
    PumpFor(30);
  }

  THostForm* form = nullptr;
  TcxComboBox* combo = nullptr;
  TEdit* other = nullptr;
  TEventLog log;
};

TEST_F(ComboBoxTest, ShowsUpToDropDownRowsAndScrollsPastThem) {
  struct TCase {
    int Items;
    int Rows;
    bool Scrolls;
  };
  for (const TCase& c : {TCase{3, 3, false}, TCase{20, 8, true}}) {
    SCOPED_TRACE(c.Items);
    Fill(Items(c.Items));
    Open();
    ASSERT_TRUE(combo->DroppedDown());
    TcxCustomEditListBox* list = List();
    ASSERT_NE(list, nullptr);
    const int row = list->GetItemHeightAt(0);
    ASSERT_GT(row, 0);
    EXPECT_EQ(list->Height(), c.Rows * row);
    EXPECT_EQ(list->ClientHeight() / row, c.Rows) << "whole rows only";
    // Auto width: never narrower than the editor; room for the scroll bar when rows stay hidden.
    const TRect popup = ScreenRect(combo->PopupWindow()->Handle());
    EXPECT_GE(GetRectWidth(popup), GetRectWidth(combo->GetPopupOwnerBounds()));
    const TSize wanted = combo->CalcPopupClientSize();
    int widest = 0;
    for (int i = 0; i < c.Items; ++i) widest = std::max(widest, list->GetItemWidth(i));
    EXPECT_EQ(wanted.cx, widest + 4 + (c.Scrolls ? GetSystemMetrics(SM_CXVSCROLL) : 0));
    // The last row is reached by scrolling only when there are more than the rows shown.
    Type({VK_CONTROL, VK_NEXT});
    PumpFor(30);
    EXPECT_EQ(SendMessageW(list->Handle(), LB_GETTOPINDEX, 0, 0) > 0, c.Scrolls);
    Type({VK_ESCAPE});
    PumpFor(30);
    ASSERT_FALSE(combo->DroppedDown());
  }
}

TEST_F(ComboBoxTest, DropDownRowsZeroOrBelowKeepsTheOldValue) {
  TcxComboBoxProperties* p = combo->Properties();
  EXPECT_EQ(p->DropDownRows(), 8);
  p->SetDropDownRows(5);
  for (int ignored : {0, -1, -100}) {
    p->SetDropDownRows(ignored);
    EXPECT_EQ(p->DropDownRows(), 5) << ignored;
  }
  Fill(Items(20));
  Open();
  ASSERT_TRUE(combo->DroppedDown());
  EXPECT_EQ(List()->Height(), 5 * List()->GetItemHeightAt(0));
  Type({VK_ESCAPE});
}

TEST_F(ComboBoxTest, HomeAndEndChooseTheEndsInTheFixedListOnlyAndNothingWraps) {
  Fill(Items(5));
  combo->Properties()->SetDropDownListStyle(lsFixedList);
  combo->SetItemIndex(2);
  log.Events.clear();
  Type({VK_END});
  EXPECT_EQ(combo->ItemIndex(), 4);
  EXPECT_EQ(combo->Text(), L"COM5");
  Type({VK_DOWN});
  EXPECT_EQ(combo->ItemIndex(), 4) << "Down on the last item stays";
  Type({VK_HOME});
  EXPECT_EQ(combo->ItemIndex(), 0);
  Type({VK_UP});
  EXPECT_EQ(combo->ItemIndex(), 0) << "Up on the first item stays";
  EXPECT_EQ(log.Count("change"), 2);
  // With free text Home moves the caret and leaves the item alone.
  combo->Properties()->SetDropDownListStyle(lsEditList);
  combo->SetItemIndex(3);
  Type({VK_HOME});
  EXPECT_EQ(combo->ItemIndex(), 3);
  EXPECT_EQ(combo->SelStart(), 0);
}

TEST_F(ComboBoxTest, AMouseChoiceFiresOnChangeOnceThenOnCloseUp) {
  Fill(Items(6));
  Open();
  ASSERT_TRUE(combo->DroppedDown());
  TcxCustomEditListBox* list = List();
  const int row = list->GetItemHeightAt(0);
  POINT p{10, row * 3 + row / 2};
  ClientToScreen(list->Handle(), &p);
  pointer_test::MoveTo(TPoint{p.x, p.y});
  PumpFor(30);
  pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
  pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
  PumpFor(60);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->Text(), L"COM4");
  EXPECT_EQ(combo->ItemIndex(), 3);
  EXPECT_EQ(log.Events, (std::vector<std::string>{"change", "closeup"}));
  EXPECT_EQ(GetFocus(), combo->InnerControl()->Handle()) << "the focus stays in the editor";
}

TEST_F(ComboBoxTest, WithoutItemsF4ShowsNoWindow) {
  int inits = 0;
  struct TCounter : TObject {
    int* Count;
    void Init(TObject*) { ++*Count; }
  } counter;
  counter.Count = &inits;
  combo->Properties()->OnInitPopup = TNotifyEvent(&counter, &TCounter::Init);
  Open();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_TRUE(VisiblePopups().empty());
  EXPECT_EQ(inits, 1);
  // Items added afterwards: the list opens.
  Fill(Items(2));
  Open();
  EXPECT_TRUE(combo->DroppedDown());
  Type({VK_ESCAPE});
}

// The item follows the text as the text changes, before the change events:
// OnChange of an open list already sees the text's row. A text that brings
// another item is the user's choice of it (OnClick) when typing searches the
// items. The list that the first typed character opens shows that
// character's item.
TEST_F(ComboBoxTest, TheItemFollowsTheTextAsItChanges) {
  struct TRecorder : TObject {
    std::function<int()> Row;
    std::vector<int> RowsAtChange;
    int Clicks = 0;
    void Change(TObject*) { RowsAtChange.push_back(Row()); }
    void Click(TObject*) { ++Clicks; }
  } recorder;
  recorder.Row = [this] { return List() && List()->HandleAllocated() ? List()->ItemIndex() : -2; };
  combo->Properties()->OnChange = TNotifyEvent(&recorder, &TRecorder::Change);
  combo->OnClick = TNotifyEvent(&recorder, &TRecorder::Click);
  Fill({L"1", L"2", L"3"});
  TcxComboBoxProperties* p = combo->Properties();

  // An item pasted over the text of another.
  p->SetImmediateDropDown(false);
  p->SetDropDownListStyle(lsEditFixedList);
  for (const bool search : {true, false}) {
    SCOPED_TRACE(search ? "searching" : "not searching");
    p->SetIncrementalSearch(search);
    combo->SetItemIndex(0);
    combo->SetSelStart(0);
    combo->SetSelLength(1);
    recorder.Clicks = 0;
    ASSERT_TRUE(OpenClipboard(form->Handle()));
    EmptyClipboard();
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, 2 * sizeof(wchar_t));
    wcscpy(static_cast<wchar_t*>(GlobalLock(data)), L"3");
    GlobalUnlock(data);
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();
    test_support::TypeHandled({VK_CONTROL, 'V'});
    EXPECT_EQ(combo->Text(), L"3");
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(recorder.Clicks, search ? 1 : 0);
  }

  // Typed into an open list of free text.
  p->SetDropDownListStyle(lsEditList);
  p->SetIncrementalSearch(false);
  combo->SetItemIndex(-1);
  Open();
  ASSERT_TRUE(combo->DroppedDown());
  recorder.RowsAtChange.clear();
  test_support::TypeHandled({'2'});
  EXPECT_EQ(combo->Text(), L"2");
  EXPECT_EQ(recorder.RowsAtChange, std::vector<int>{1}) << "the row when OnChange fired";
  Type({VK_ESCAPE});
  PumpFor(30);
  ASSERT_FALSE(combo->DroppedDown());

  // The first character typed opens the list on its item.
  p->SetImmediateDropDown(true);
  combo->SetItemIndex(-1);
  combo->SetSelStart(0);
  test_support::TypeHandled({'3'});
  PumpFor(30);
  ASSERT_TRUE(combo->DroppedDown());
  EXPECT_EQ(combo->Text(), L"3");
  EXPECT_EQ(List()->ItemIndex(), 2);
  Type({VK_ESCAPE});
  PumpFor(30);
}

// What the console's windows do with their combo boxes, in order, on one combo box.
TEST_F(ComboBoxTest, TheConsolesContract) {
  Fill({L"PAL", L"NTSC", L"SECAM"});
  combo->SetFocus();
  struct TStep {
    const char* What;
    std::function<void()> Do;
    int ItemIndex;
    const wchar_t* Text;
    int Changes;  // OnChange fired by the step
  };
  const std::vector<TStep> steps = {
      {"ItemIndex to a new position", [&] { combo->SetItemIndex(1); }, 1, L"NTSC", 1},
      {"ItemIndex to the same position", [&] { combo->SetItemIndex(1); }, 1, L"NTSC", 0},
      {"ItemIndex to -1", [&] { combo->SetItemIndex(-1); }, -1, L"", 1},
      {"Items cleared and refilled, then ItemIndex",
       [&] {
         Fill({});
         Fill({L"COM1", L"COM2", L"COM3"});
         combo->SetItemIndex(2);
       },
       2, L"COM3", 1},
      {"Text set to an item", [&] { combo->SetText(L"COM1"); }, 0, L"COM1", 1},
      {"Text set to an item in other case", [&] { combo->SetText(L"com2"); }, 1, L"com2", 1},
      {"a typed non-item",
       [&] {
         combo->SelectWholeText();
         Type({'X', '9'});
       },
       -1, nullptr, -1},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.What);
    log.Events.clear();
    step.Do();
    PumpFor(20);
    if (combo->DroppedDown()) Type({VK_ESCAPE});
    EXPECT_EQ(combo->ItemIndex(), step.ItemIndex);
    if (step.Text) {
      EXPECT_EQ(combo->Text(), step.Text);
    }
    if (step.Changes >= 0) {
      EXPECT_EQ(log.Count("change"), step.Changes);
    }
  }
  // Disabled, it neither opens nor steps.
  combo->SetItemIndex(0);
  combo->SetEnabled(false);
  combo->SetDroppedDown(true);
  PumpFor(20);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_FALSE(combo->Enabled());
}

}  // namespace

// A form with the handler its text names.
class TComboForm : public TForm {
  VAMIRE_CLASS(TComboForm, TForm)
 public:
  using TForm::TForm;
  int Changes = 0;
  void cbSignalChange(TObject*) { ++Changes; }
};
VAMIRE_PUBLISHED(TComboForm, Handler(L"cbSignalChange", &TComboForm::cbSignalChange))

TEST(ComboBoxStreaming, AComboBoxReadFromFormTextKeepsItsItemsAndItsChangeHandler) {
  const String text =
      L"object ComboForm: TComboForm\n"
      L"  Left = 60\n  Top = 60\n  Width = 320\n  Height = 200\n"
      L"  object cbSignal: TcxComboBox\n"
      L"    Left = 16\n    Top = 16\n    Width = 140\n    Height = 21\n"
      L"    Properties.Items.Strings = (\n      'VGA'\n      'DVI'\n      'HDMI')\n"
      L"    Properties.OnChange = cbSignalChange\n"
      L"    Style.Font.Height = -12\n"
      L"    TabOrder = 0\n"
      L"    Text = 'DVI'\n"
      L"  end\n"
      L"end\n";
  TComboForm* form = TCustomForm::Create<TComboForm>(nullptr);
  TStringStream in(FormTextToBinary(text));
  try {
    ReadComponentFromStream(&in, form);
  } catch (const Exception& e) {
    delete form;
    FAIL() << UTF8Encode(e.ClassName() + L": " + e.Message());
  }
  auto* combo = dynamic_cast<TcxComboBox*>(form->FindComponent(L"cbSignal"));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->Properties()->Items()->Count(), 3);
  EXPECT_EQ(combo->Text(), L"DVI");
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(form->Changes, 0) << "loading fires no change";
  combo->SetItemIndex(2);
  EXPECT_EQ(form->Changes, 1);
  EXPECT_EQ(combo->Text(), L"HDMI");
  delete form;
}

TEST_F(ComboBoxTest, TheOpenListInTwoLooks) {
  Fill({L"Signal 1: VGA", L"Signal 2: DVI", L"Signal 3: HDMI", L"Signal 4: SDI", L"Signal 5: Video"});
  combo->SetItemIndex(1);
  struct TLook {
    TcxLookAndFeelKind Kind;
    bool Native;
    const wchar_t* File;
  };
  for (const TLook& look : {TLook{lfStandard, false, L"editors_combo_standard.png"},
                            TLook{lfUltraFlat, false, L"editors_combo_ultraflat.png"},
                            TLook{lfStandard, true, L"editors_combo_native.png"}}) {
    combo->Style()->LookAndFeel()->SetKind(look.Kind);
    combo->Style()->LookAndFeel()->SetNativeStyle(look.Native);
    Open();
    ASSERT_TRUE(combo->DroppedDown());
    Type({VK_DOWN});
    PumpFor(80);
    // The form and the popup under it, as the screen shows them.
    const TRect f = ScreenRect(form->Handle());
    HDC screen = GetDC(nullptr);
    const vamire_test::Capture cap = vamire_test::CaptureDC(screen, f.Left, f.Top, 240, 200);
    ReleaseDC(nullptr, screen);
    EXPECT_TRUE(cap.SavePng(look.File));
    EXPECT_GT(cap.CountNot(cap.At(1, 1)), 200u);
    Type({VK_ESCAPE});
    PumpFor(30);
  }
}

namespace {

// The open list and its scroll bars look as the editor does, whatever the
// root says: a kind or native style set on the editor reaches the list at the
// next opening, and the list of image, colour and font-name combos alike.
TEST_F(ComboBoxTest, TheListFollowsTheEditorsLookNotTheRoots) {
  Fill(Items(20));
  TcxLookAndFeel* root = GlobalRootLookAndFeel();
  const TcxLookAndFeelKind rootKind = root->Kind();
  struct TLook {
    TcxLookAndFeelKind Kind;
    bool Native;
    const wchar_t* File;
  };
  for (const TLook& look : {TLook{lfFlat, false, L"editors_combo_list_flat.png"},
                            TLook{lfOffice11, false, L"editors_combo_list_office11.png"},
                            TLook{lfStandard, true, L"editors_combo_list_native.png"}}) {
    SCOPED_TRACE(look.File);
    combo->Style()->LookAndFeel()->SetKind(look.Kind);
    combo->Style()->LookAndFeel()->SetNativeStyle(look.Native);
    Open();
    ASSERT_TRUE(combo->DroppedDown());
    TcxCustomEditListBox* list = List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->LookAndFeel()->Kind(), look.Kind);
    EXPECT_EQ(list->LookAndFeel()->NativeStyle(), combo->EditViewInfo()->NativeStyle) << "the style in force";
    EXPECT_EQ(list->LookAndFeel()->Painter(), combo->Style()->LookAndFeel()->Painter());
    ASSERT_NE(list->VScrollBar(), nullptr);
    EXPECT_EQ(list->VScrollBar()->LookAndFeel()->Painter(), combo->Style()->LookAndFeel()->Painter());
    EXPECT_EQ(root->Kind(), rootKind);
    PumpFor(80);
    const TRect r = ScreenRect(combo->PopupWindow()->Handle());
    HDC screen = GetDC(nullptr);
    const vamire_test::Capture cap = vamire_test::CaptureDC(screen, r.Left, r.Top, GetRectWidth(r), GetRectHeight(r));
    ReleaseDC(nullptr, screen);
    EXPECT_TRUE(cap.SavePng(look.File));
    Type({VK_ESCAPE});
    PumpFor(30);
  }
}

}  // namespace

namespace {

constexpr TColor kDarkGround = TColor(0x002F2C2B);
constexpr TColor kLightText = TColor(0x00EBE9E8);

// A dark skin: the editors' ground near black, their text near white.
class TDarkEditorSkin : public TcxStandardLookAndFeelPainter {
  VAMIRE_CLASS(TDarkEditorSkin, TcxStandardLookAndFeelPainter)
 public:
  static TDarkEditorSkin* Get() {
    static TDarkEditorSkin painter;
    return &painter;
  }
  static constexpr const wchar_t* Name = L"DarkEditors";
  TColor GetEditorBackgroundColorForState(TcxEditStateColorKind) const override { return kDarkGround; }
  TColor GetEditorTextColorForState(TcxEditStateColorKind) const override { return kLightText; }

 private:
  TDarkEditorSkin() = default;
};

uint32_t Rgb(TColor AColor) {
  const uint32_t v = uint32_t(ColorToRGB(AColor));
  return (v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF);
}

// Opened on a dark skin, the list shows its items as the editor shows its
// text: light on the skin's dark ground, the highlighted row readable too.
TEST_F(ComboBoxTest, TheOpenListReadsOnADarkSkin) {
  struct TFiled {
    TFiled() { ExtendedStylePainterRegistry()->Register(TDarkEditorSkin::Name, TDarkEditorSkin::Get(), nullptr); }
    ~TFiled() { ExtendedStylePainterRegistry()->Unregister(TDarkEditorSkin::Name); }
  } filed;
  Fill({L"VIDEO", L"VGA", L"DVI", L"HDMI", L"SDI"});
  combo->SetItemIndex(1);
  combo->Style()->LookAndFeel()->SetNativeStyle(false);
  combo->Style()->LookAndFeel()->SetSkinName(TDarkEditorSkin::Name);
  Open();
  ASSERT_TRUE(combo->DroppedDown());
  TcxCustomEditListBox* list = List();
  ASSERT_NE(list, nullptr);
  PumpFor(80);
  UpdateWindow(list->Handle());
  const vamire_test::Capture cap = vamire_test::CaptureWindow(list->Handle());
  EXPECT_TRUE(cap.SavePng(L"editors_combo_list_dark.png"));
  const int highlighted = list->ItemIndex();
  EXPECT_EQ(highlighted, 1);
  for (int i = 0; i < list->Items()->Count(); ++i) {
    RECT r{};
    SendMessageW(list->Handle(), LB_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r));
    // Inside the focus frame the highlighted row may carry.
    const test_support::TTextLook look = test_support::ReadText(cap, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
    EXPECT_GE(look.Contrast, 4.5) << "row " << i << (i == highlighted ? " (highlighted)" : "") << ": text " << std::hex
                                  << look.Text << " on " << look.Ground;
    if (i == highlighted) continue;
    EXPECT_EQ(look.Ground, Rgb(kDarkGround)) << "row " << i;
    EXPECT_EQ(look.Text, Rgb(kLightText)) << "row " << i;
  }
  Type({VK_ESCAPE});
  PumpFor(30);
}

}  // namespace

namespace {

// The application's own loop serves the pointer's moves: that is where hints start.
void ServeHints(DWORD AMilliseconds) {
  const DWORD start = GetTickCount();
  do {
    Application->ProcessMessages();
    Sleep(5);
  } while (GetTickCount() - start < AMilliseconds);
}

// The pointer resting on the editor shows its hint, but not while the list is
// open under it.
TEST_F(ComboBoxTest, NoHintOverTheOpenList) {
  Fill(Items(5));
  combo->SetHint(L"选择端口");
  combo->SetShowHint(true);
  Application->SetShowHint(true);
  Application->SetHintPause(50);
  // The editor answers for its text part.
  combo->InnerControl()->SetShowHint(false);
  auto hintShown = [&] {
    Application->CancelHint();
    // From the form onto the editor: the hint's wait starts as the pointer arrives.
    const TRect r = pointer_test::ScreenRect(combo->Handle());
    for (const TPoint& p : {TPoint{r.Left + 20, r.Bottom + 40}, TPoint{r.Left + 20, r.Top + 8}}) {
      pointer_test::SendMouse(MOUSEEVENTF_MOVE, p);
      ServeHints(100);
    }
    ServeHints(400);
    THintWindow* w = Application->HintWindow();
    return w && w->HandleAllocated() && IsWindowVisible(w->Handle());
  };
  EXPECT_TRUE(hintShown()) << "closed: the hint shows";
  Open();
  ASSERT_TRUE(combo->DroppedDown());
  EXPECT_FALSE(hintShown()) << "open: no hint over the list";
  Type({VK_ESCAPE});
  PumpFor(30);
  EXPECT_TRUE(hintShown()) << "closed again: the hint is back";
  Application->CancelHint();
  Application->SetHintPause(500);
}

// On a form that shows hints the text part has no hint of its own: resting on
// it shows the editor's short hint, and the application's hint (the long one a
// status bar shows) is the editor's too.
TEST(ComboBoxHint, TheTextPartGivesTheEditorsHint) {
  test_support::THostForm* form = test_support::MakeForm(320, 160);
  form->SetBounds(80, 80, 320, 160);
  form->SetShowHint(true);
  auto* combo = new TcxComboBox(form);
  combo->SetParent(form);
  combo->SetBounds(20, 30, 180, 21);
  combo->SetHint(L"选择端口|Chooses the port");
  form->Show();
  SetForegroundWindow(form->Handle());
  PumpFor(50);
  Application->SetHintPause(50);
  const TRect r = pointer_test::ScreenRect(combo->InnerControl()->Handle());
  for (const TPoint& p : {TPoint{r.Left + 20, r.Bottom + 40}, TPoint{r.Left + 20, (r.Top + r.Bottom) / 2}}) {
    pointer_test::SendMouse(MOUSEEVENTF_MOVE, p);
    ServeHints(100);
  }
  ServeHints(400);
  THintWindow* w = Application->HintWindow();
  const bool shown = w && w->HandleAllocated() && IsWindowVisible(w->Handle());
  EXPECT_TRUE(shown);
  wchar_t text[64]{};
  if (shown) GetWindowTextW(w->Handle(), text, 64);
  EXPECT_EQ(String(text), L"选择端口");
  EXPECT_EQ(Application->Hint(), L"Chooses the port");
  Application->CancelHint();
  Application->SetHintPause(500);
  delete form;
}

}  // namespace
