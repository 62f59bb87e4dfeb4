// A combo box refilled item by item, as the console refills its lists without
// the items' update lock: while the list is closed the run costs one
// properties change, served from the queue, while the item index follows each
// change at once and no change event fires; the list opened straight after
// the refill is measured from the new items; an open list and the list
// styles, whose text an item change may rewrite, still follow each change.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combo_test_support.h"
#include "support/RealKeys.h"
#include "support/WindowCapture.h"
#include "StdCtrls.h"

using test_support::PumpFor;

namespace {

const auto* const GEnvironment = testing::AddGlobalTestEnvironment(new combo_test::TComboUnits);

// Counts the properties changes the editor handles.
class TCountingComboBox : public TcxComboBox {
 public:
  using TcxComboBox::TcxComboBox;
  int PropertiesChanges = 0;
  void PropertiesChanged(TObject* Sender) override {
    ++PropertiesChanges;
    TcxComboBox::PropertiesChanged(Sender);
  }
};

struct TChangeCounter : TObject {
  int Changes = 0;
  void Change(TObject*) { ++Changes; }
};

String Signal(int AIndex) { return L"Signal " + std::to_wstring(AIndex + 1) + L": DVI"; }

class ComboRefillTest : public testing::Test {
 protected:
  void SetUp() override {
    combo = combo_test::NewFocusedCombo<TCountingComboBox>(form, 420, 320);
    combo->Properties()->OnChange = TNotifyEvent(&counter, &TChangeCounter::Change);
  }
  void TearDown() override {
    delete form;
    test_support::Pump();
  }
  TStringList* Items() { return combo->Properties()->Items(); }
  TcxCustomEditListBox* List() {
    IcxTextEditLookupData* lookup = combo->GetLookupData();
    return lookup ? lookup->GetListControl() : nullptr;
  }

  test_support::THostForm* form = nullptr;
  TCountingComboBox* combo = nullptr;
  TChangeCounter counter;
};

TEST_F(ComboRefillTest, AClosedListRefilledItemByItemIsOnePropertiesChange) {
  for (int i = 0; i < 5; ++i) Items()->Add(Signal(i));
  combo->SetItemIndex(2);
  PumpFor(20);
  combo->PropertiesChanges = 0;
  counter.Changes = 0;
  // The text names the third item: the index follows each step of the refill.
  Items()->Clear();
  EXPECT_EQ(combo->ItemIndex(), -1);
  std::vector<int> indexes;
  for (int i = 0; i < 18; ++i) {
    Items()->Add(Signal(i));
    indexes.push_back(combo->ItemIndex());
  }
  EXPECT_EQ(indexes, (std::vector<int>{-1, -1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(combo->PropertiesChanges, 0) << "nothing of the change runs item by item";
  PumpFor(20);
  EXPECT_EQ(combo->PropertiesChanges, 1) << "the queue runs the whole change once";
  combo->SetItemIndex(0);
  EXPECT_EQ(combo->Text(), Signal(0));
  EXPECT_EQ(counter.Changes, 1) << "only the chosen item fires OnChange";
  // Any other properties change takes the waiting one along.
  Items()->Add(Signal(18));
  combo->Properties()->SetDropDownRows(5);
  PumpFor(20);
  EXPECT_EQ(combo->PropertiesChanges, 2);
}

TEST_F(ComboRefillTest, AListOpenedStraightAfterARefillIsMeasuredFromTheNewItems) {
  for (int i = 0; i < 3; ++i) Items()->Add(L"COM" + std::to_wstring(i + 1));
  combo->SetDroppedDown(true);
  PumpFor(30);
  ASSERT_TRUE(combo->DroppedDown());
  test_support::Type({VK_ESCAPE});
  PumpFor(30);
  ASSERT_FALSE(combo->DroppedDown());
  // Refilled with a much wider item and opened before the queue is served.
  Items()->Clear();
  const String wide = L"Signal 1: DVI, matrix input 255 of the second wall";
  Items()->Add(wide);
  Items()->Add(L"COM1");
  EXPECT_TRUE(combo->ItemsChangePending());
  combo->SetDroppedDown(true);
  // Prepared, its show still waiting in the queue.
  TcxCustomEditListBox* list = List();
  ASSERT_NE(list, nullptr);
  const int widest = std::max(list->GetItemWidth(0), list->GetItemWidth(1));
  EXPECT_GE(combo->PopupWindow()->Width(), widest + 4);
  PumpFor(30);
  ASSERT_TRUE(combo->DroppedDown());
  EXPECT_EQ(SendMessageW(list->Handle(), LB_GETCOUNT, 0, 0), 2);
  EXPECT_GE(combo->PopupWindow()->Width(), widest + 4);
  // While open, each change reaches the list at once.
  Items()->Add(L"COM2");
  EXPECT_EQ(SendMessageW(list->Handle(), LB_GETCOUNT, 0, 0), 3);
  test_support::Type({VK_ESCAPE});
  PumpFor(30);
}

// A list style keeps only an item's text: a cleared list empties the text at once.
TEST_F(ComboRefillTest, TheListStylesFollowEachItemChangeAtOnce) {
  struct TCase {
    TcxEditDropDownListStyle Style;
    const wchar_t* TextAfterClear;
    int SynchronousChanges;
  };
  for (const TCase& c : {TCase{lsEditList, L"COM2", 0}, TCase{lsEditFixedList, L"", 1},
                         TCase{lsFixedList, L"", 1}}) {
    SCOPED_TRACE(int(c.Style));
    combo->Properties()->SetDropDownListStyle(c.Style);
    Items()->Clear();
    Items()->Add(L"COM1");
    Items()->Add(L"COM2");
    combo->SetItemIndex(1);
    PumpFor(20);
    combo->PropertiesChanges = 0;
    Items()->Clear();
    EXPECT_EQ(combo->Text(), c.TextAfterClear);
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->PropertiesChanges, c.SynchronousChanges);
    PumpFor(20);
    EXPECT_EQ(combo->PropertiesChanges, 1);
  }
}

}  // namespace

namespace {

// Pixels of the combo box's text area darker than mid grey: the drawn text.
int TextPixels(TcxComboBox* ACombo) {
  RedrawWindow(ACombo->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  test_support::PumpFor(30);
  const vamire_test::Capture cap = vamire_test::CaptureWindow(ACombo->Handle());
  int dark = 0;
  for (int y = 3; y < cap.Height - 3; ++y)
    for (int x = 3; x < cap.Width - 22; ++x) {
      const uint32_t p = cap.At(x, y);
      if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 110) ++dark;
    }
  return dark;
}

// The console's preset rename: the chosen item renamed, then chosen again by
// its new text while the focus is elsewhere. The editor draws the value, so
// it must draw once the value has followed the text, in every list style.
TEST_F(ComboRefillTest, AnItemRenamedAndChosenByItsTextIsDrawnAtOnce) {
  TEdit* other = new TEdit(form);
  other->SetParent(form);
  other->SetBounds(20, 80, 120, 21);
  for (const TcxEditDropDownListStyle style : {lsFixedList, lsEditFixedList, lsEditList}) {
    SCOPED_TRACE(int(style));
    combo->Properties()->SetDropDownListStyle(style);
    Items()->Clear();
    for (const wchar_t* name : {L"Preset one", L"Preset two", L"Preset three"}) Items()->Add(name);
    combo->SetItemIndex(1);
    other->SetFocus();
    PumpFor(30);
    ASSERT_GT(TextPixels(combo), 20);
    Items()->SetStrings(1, L"Renamed");
    combo->SetText(L"Renamed");
    PumpFor(30);
    EXPECT_EQ(combo->Text(), L"Renamed");
    EXPECT_EQ(combo->ItemIndex(), 1);
    if (style == lsFixedList) {
      EXPECT_EQ(combo->TextViewInfo()->DisplayText, L"Renamed");
    }
    EXPECT_GT(TextPixels(combo), 20) << "the renamed item is drawn";
  }
  EXPECT_TRUE(vamire_test::CaptureWindow(form->Handle()).SavePng(L"editors_combo_renamed.png"));
}

}  // namespace
