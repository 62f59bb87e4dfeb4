// List boxes driven through their windows: items and selections that outlive
// the window, clicks and typed keys, owner drawing with the right indexes,
// virtual lists answered by OnData, and hit testing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StdCtrls.h"
#include "support/WindowCapture.h"
#include "controls_test_support.h"

using namespace controls_test;

namespace {

// Packs client coordinates as mouse messages carry them, x in the low word and y in the high word:
// (5, 2) gives 0x00020005.
LPARAM PointParam(int x, int y) { return MAKELPARAM(WORD(x), WORD(y)); }

String WindowItem(HWND wnd, int index) {
  const int len = int(SendMessageW(wnd, LB_GETTEXTLEN, WPARAM(index), 0));
  if (len < 0) return L"<none>";
  // One character more than the length, for the null that LB_GETTEXT writes; the resize below
  // removes it.
  String s(size_t(len) + 1, L'\0');
  SendMessageW(wnd, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(s.data()));
  s.resize(size_t(len));
  return s;
}

// Records what the list box tells; the handlers are the events under test.
class TRecorder : public TObject {
  VAMIRE_CLASS(TRecorder, TObject)
 public:
  TRecorder() = default;
  int Clicks = 0, DblClicks = 0;
  std::vector<int> Measured;
  // Draw appends to this and the next two lists together, so entries at the same position belong
  // to the same call.
  std::vector<int> Drawn;
  std::vector<TRect> DrawnRects;
  std::vector<TOwnerDrawState> DrawnStates;
  std::vector<int> DataAsked;
  std::vector<String> Found;

  void Click(TObject*) { ++Clicks; }
  void DblClick(TObject*) { ++DblClicks; }
  // Heights are 10, 14, 18 and 22 for items 0 to 3, all different, so a row that got another
  // item's height is noticed.
  void Measure(TWinControl*, int Index, int& Height) {
    Measured.push_back(Index);
    Height = 10 + 4 * Index;
  }
  void Draw(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State) {
    Drawn.push_back(Index);
    DrawnRects.push_back(Rect);
    DrawnStates.push_back(State);
    auto* list = static_cast<TCustomListBox*>(Control);
    list->Canvas()->FillRect(Rect);
    list->Canvas()->TextOut(Rect.Left + 4, Rect.Top, L"#" + std::to_wstring(Index) + L" " + list->Items()->Strings(Index));
  }
  // The text is made from the index alone, so any row of a virtual list can be checked without
  // storing it.
  void Data(TWinControl*, int Index, String& Text) {
    DataAsked.push_back(Index);
    Text = L"Row " + std::to_wstring(Index);
  }
  int FindData(TWinControl*, String Text) {
    // Each search is logged, found or not, so a test can see how the typed prefix grew.
    Found.push_back(Text);
    // "Row 4..." rows: the number typed after "Row " picks the row.
    if (Text.rfind(L"Row ", 0) == 0 && Text.size() > 4) return std::stoi(Text.substr(4));
    return -1;
  }
};

class ListBoxTest : public ::testing::Test {
 protected:
  // The window is not shown here, so a test can still set style, items and selection before it
  // calls Show.
  void SetUp() override {
    host = new THost(nullptr);
    list = new TListBox(host);
    list->SetParent(host);
    list->SetBounds(10, 10, 200, 150);
    list->OnClick = TNotifyEvent(&rec, &TRecorder::Click);
    list->OnDblClick = TNotifyEvent(&rec, &TRecorder::DblClick);
  }
  void TearDown() override { host->Free(); }
  void Show() {
    host->Show();
    // Paints the list at once, so the draw and data logs are filled by the time Show returns.
    UpdateWindow(list->Handle());
  }
  // Clicks 5 pixels right of and 2 below the item's top left corner, so the item has to be
  // scrolled into view. Modifier flags such as MK_CONTROL go into both the press and the release.
  void ClickItem(int index, WPARAM keys = 0) {
    const TRect r = list->ItemRect(index);
    const LPARAM at = PointParam(r.Left + 5, r.Top + 2);
    SendMessageW(list->Handle(), WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
    SendMessageW(list->Handle(), WM_LBUTTONUP, keys, at);
    PumpMessages();
  }
  void Type(const String& text) {
    for (wchar_t c : text) SendMessageW(list->Handle(), WM_CHAR, WPARAM(c), 1);
  }
  // Asks item by item in index order, so the result is ascending whatever the order of the clicks.
  std::vector<int> SelectedItems() {
    std::vector<int> sel;
    for (int i = 0; i < list->Items()->Count(); ++i)
      if (list->Selected(i)) sel.push_back(i);
    return sel;
  }

  THost* host = nullptr;
  TListBox* list = nullptr;
  TRecorder rec;
};

TEST_F(ListBoxTest, ItemsAndObjectsLiveBeforeTheWindowAndAcrossRecreation) {
  TObject a, b, c;
  list->Items()->AddObject(L"alpha", &a);
  list->Items()->AddObject(L"beta", &b);
  list->SetItemIndex(1);
  Show();
  // Added once the window exists, while the first two came before it, so both ways into the window
  // are covered.
  list->Items()->AddObject(L"gamma", &c);

  const HWND first = list->Handle();
  ASSERT_EQ(SendMessageW(first, LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(WindowItem(first, 2), L"gamma");
  // The item data in the window is the object's address, compared here with the one given to
  // AddObject.
  EXPECT_EQ(SendMessageW(first, LB_GETITEMDATA, 1, 0), reinterpret_cast<LRESULT>(&b));
  EXPECT_EQ(list->ItemIndex(), 1) << "the index set before the window reaches it";

  list->SetItemIndex(2);
  list->RecreateWnd();
  ASSERT_NE(list->Handle(), first);
  ASSERT_EQ(SendMessageW(list->Handle(), LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(list->Items()->Strings(0), L"alpha");
  EXPECT_EQ(WindowItem(list->Handle(), 1), L"beta");
  EXPECT_EQ(list->Items()->Objects(2), &c);
  EXPECT_EQ(SendMessageW(list->Handle(), LB_GETITEMDATA, 2, 0), reinterpret_cast<LRESULT>(&c));
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(rec.Clicks, 0) << "setting the index from code is not a click";
  // Three items make 2 the last valid index, so 3 is the first that must throw.
  EXPECT_THROW(list->Items()->Strings(3), Exception);
}

// A list cleared and filled again inside one update ends with the window
// holding exactly the items, whatever came back unchanged: nothing selected,
// the first entry on top, each entry's text and object in place; and it does
// so with fewer window inserts when entries come back unchanged.
TEST_F(ListBoxTest, RefilledInOneUpdateTheWindowHoldsExactlyTheNewItems) {
  TObject objects[6];
  // Equal numbers give equal text and the same object address, so an entry built again with the
  // same number counts as unchanged.
  const auto entry = [&objects](int i) { return std::pair<String, TObject*>{L"row " + std::to_wstring(i), &objects[i]}; };
  using TEntries = std::vector<std::pair<String, TObject*>>;
  struct Case {
    const char* Name;
    bool Multi;
    TEntries Then;
    int Inserts;  // window inserts the refill may cost at most
  };
  const TEntries start{entry(0), entry(1), entry(2), entry(3)};
  // The limits leave room for keeping the entries up to the first difference and inserting the
  // rest. With entry 2 of four changed, entries 0 and 1 stay and two are inserted.
  const Case cases[] = {
      {"unchanged", false, start, 0},
      {"unchanged, multi-select", true, start, 0},
      {"a changed middle entry", false, {entry(0), entry(1), {L"other", &objects[2]}, entry(3)}, 2},
      {"another object under the same text", true, {entry(0), {L"row 1", &objects[5]}, entry(2)}, 2},
      {"shorter", false, {entry(0), entry(1)}, 0},
      {"longer", true, {entry(0), entry(1), entry(2), entry(3), entry(4)}, 1},
      {"emptied", false, {}, 0},
      {"all new", false, {entry(4), entry(5)}, 2},
  };
  // Both are static because the member functions of a local struct cannot use the automatic
  // variables of the function around it.
  static int inserts;
  static TWndMethod previous;
  struct TCounter {
    // Counts the inserts and hands every message on, so the list behaves as it does without the
    // counter.
    void Proc(TMessage& M) {
      if (M.Msg == LB_INSERTSTRING) ++inserts;
      previous(M);
    }
  } counter;
  list->SetStyle(lbOwnerDrawFixed);
  Show();
  // The old procedure has to be saved before the new one is set, since the counter calls it for
  // each message.
  previous = list->WindowProc();
  list->SetWindowProc(TWndMethod(&counter, &TCounter::Proc));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    list->SetMultiSelect(c.Multi);
    list->Items()->Clear();
    for (const auto& [text, object] : start) list->Items()->AddObject(text, object);
    // Scrolls down and selects the last entry, so that the empty selection and the top index 0
    // checked later must come from the refill and not from the starting state.
    list->SetTopIndex(2);
    if (c.Multi) list->SetSelected(3, true);
    else list->SetItemIndex(3);
    // Reset after the starting entries are in, so only the refill is counted.
    inserts = 0;
    list->Items()->BeginUpdate();
    list->Items()->Clear();
    // A second clear, as a fill routine after its caller's clear does.
    list->Items()->Clear();
    for (const auto& [text, object] : c.Then) list->Items()->AddObject(text, object);
    list->Items()->EndUpdate();
    EXPECT_LE(inserts, c.Inserts);
    const HWND w = list->Handle();
    ASSERT_EQ(SendMessageW(w, LB_GETCOUNT, 0, 0), LRESULT(c.Then.size()));
    for (size_t i = 0; i < c.Then.size(); ++i) {
      EXPECT_EQ(WindowItem(w, int(i)), c.Then[i].first) << i;
      // Text alone would not tell in the case where "row 1" comes back with another object; the
      // window has to hold the new address.
      EXPECT_EQ(SendMessageW(w, LB_GETITEMDATA, i, 0), reinterpret_cast<LRESULT>(c.Then[i].second)) << i;
      EXPECT_EQ(list->Items()->Objects(int(i)), c.Then[i].second) << i;
    }
    EXPECT_EQ(SelectedItems(), std::vector<int>{});
    EXPECT_EQ(SendMessageW(w, LB_GETTOPINDEX, 0, 0), 0);
  }
  // Other changes inside the update settle the window first.
  list->Items()->BeginUpdate();
  list->Items()->Clear();
  list->Items()->AddObject(L"row 0", &objects[0]);
  // The delete empties the list again, so "row 1" lands at index 0 and SetObjects then gives it
  // the third object. The window must end with that one item.
  list->Items()->Delete(0);
  list->Items()->AddObject(L"row 1", &objects[1]);
  list->Items()->SetObjects(0, &objects[2]);
  list->Items()->EndUpdate();
  ASSERT_EQ(SendMessageW(list->Handle(), LB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(SendMessageW(list->Handle(), LB_GETITEMDATA, 0, 0), reinterpret_cast<LRESULT>(&objects[2]));
  // The counter ends with this function but the list lives until TearDown, so the old procedure is
  // put back before messages could reach a destroyed object.
  list->SetWindowProc(previous);
}

TEST_F(ListBoxTest, SortedListsPlaceItemsWhereTheWindowHasThem) {
  list->SetSorted(true);
  for (const wchar_t* s : {L"pear", L"Apple", L"fig", L"banana"}) list->Items()->Add(s);
  Show();
  // Cherry sorts after Apple and banana, so Add returns 2, its place in the sorted list and not
  // the end.
  EXPECT_EQ(list->Items()->Add(L"cherry"), 2);
  const std::vector<String> expected{L"Apple", L"banana", L"cherry", L"fig", L"pear"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(list->Items()->Strings(i), expected[size_t(i)]);
    EXPECT_EQ(WindowItem(list->Handle(), i), expected[size_t(i)]);
  }
  // The search ignores case: "FIG" finds "fig".
  EXPECT_EQ(list->Items()->IndexOf(L"FIG"), 3);
}

TEST_F(ListBoxTest, ClicksSelectAndRunTheEvents) {
  for (const wchar_t* s : {L"one", L"two", L"three", L"four"}) list->Items()->Add(s);
  Show();
  ClickItem(2);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(rec.Clicks, 1);
  EXPECT_TRUE(list->Selected(2));
  EXPECT_EQ(list->SelCount(), 1);

  // A double click is a click, then the second press of the pair.
  ClickItem(1);
  const TRect r = list->ItemRect(1);
  // Windows sends a double click as press, release, double-click press, release; ClickItem sent
  // the first two. The second press counts only as a double click, so Clicks stays at 2, one for
  // each ClickItem.
  SendMessageW(list->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, PointParam(r.Left + 5, r.Top + 2));
  SendMessageW(list->Handle(), WM_LBUTTONUP, 0, PointParam(r.Left + 5, r.Top + 2));
  EXPECT_EQ(rec.DblClicks, 1);
  EXPECT_EQ(rec.Clicks, 2);
  EXPECT_EQ(list->ItemIndex(), 1);

  list->ClearSelection();
  EXPECT_EQ(list->ItemIndex(), -1);
  EXPECT_EQ(list->SelCount(), 0);
}

TEST_F(ListBoxTest, MultiSelectKeepsItsSelectionAcrossRecreation) {
  for (const wchar_t* s : {L"a", L"b", L"c", L"d", L"e"}) list->Items()->Add(s);
  list->SetMultiSelect(true);
  list->SetSelected(4, true);  // before the window: stored
  Show();
  EXPECT_EQ(SelectedItems(), (std::vector<int>{4}));

  ClickItem(1);                 // extended selection: a plain click selects only that one
  ClickItem(3, MK_CONTROL);     // Ctrl adds
  EXPECT_EQ(SelectedItems(), (std::vector<int>{1, 3}));
  EXPECT_EQ(list->SelCount(), 2);
  // With several items selected the index is that of the item clicked last.
  EXPECT_EQ(list->ItemIndex(), 3);

  list->RecreateWnd();
  EXPECT_EQ(SelectedItems(), (std::vector<int>{1, 3}));
  EXPECT_EQ(list->ItemIndex(), 3);

  // Removes b and d, at 1 and 3, together. Deleting b moves d down to 2, so stale indexes would
  // remove the wrong item.
  list->DeleteSelected();
  EXPECT_EQ(list->Items()->CommaText(), L"a,c,e");
  list->SelectAll();
  EXPECT_EQ(list->SelCount(), 3);
  list->ClearSelection();
  EXPECT_EQ(list->SelCount(), 0);
}

// The current item chosen before there is a window is in view when the
// window comes (a drop-down list opened on its row); a window made again
// keeps its scroll position where that shows the current item.
TEST_F(ListBoxTest, TheCurrentItemIsInViewWhenTheWindowComes) {
  for (int i = 0; i < 40; ++i) list->Items()->Add(L"row " + std::to_wstring(i));
  list->SetItemIndex(30);
  Show();
  const HWND w = list->Handle();
  // Whole rows only: the division drops a row that is partly cut off at the bottom.
  const int rows = list->ClientHeight() / int(SendMessageW(w, LB_GETITEMHEIGHT, 0, 0));
  // With fewer than 30 rows in view, item 30 cannot be seen from top index 0, so the checks below
  // prove that the list scrolled.
  ASSERT_GT(rows, 1);
  ASSERT_LT(rows, 30);
  EXPECT_EQ(list->ItemIndex(), 30);
  EXPECT_LE(list->TopIndex(), 30);
  EXPECT_GT(list->TopIndex() + rows, 30) << "the current item is in view";
  // Puts item 30 on the last row but one: with 10 rows the top is 22 and rows 22 to 31 show.
  // Scrolling just far enough to show it would give 21, so a restored 22 is the saved position.
  const int top = 30 - rows + 2;
  list->SetTopIndex(top);
  list->RecreateWnd();
  EXPECT_EQ(list->TopIndex(), top) << "the scroll position comes back";
  EXPECT_EQ(list->ItemIndex(), 30);
}

TEST_F(ListBoxTest, StoredSelectionFollowsItemsWithoutAWindow) {
  for (const wchar_t* s : {L"a", L"b", L"c", L"d"}) list->Items()->Add(s);
  list->SetItemIndex(2);
  list->Items()->Insert(0, L"z");
  EXPECT_EQ(list->ItemIndex(), 3) << "inserting above moves the current item down";
  // After the insert, index 3 is "c", the current item.
  list->Items()->Delete(3);
  EXPECT_EQ(list->ItemIndex(), -1) << "deleting the current item leaves none";
  list->SetItemIndex(7);
  EXPECT_EQ(list->ItemIndex(), -1) << "an index past the items selects nothing";
}

TEST_F(ListBoxTest, VariableOwnerDrawMeasuresAndDrawsEachItemByIndex) {
  list->SetStyle(lbOwnerDrawVariable);
  list->OnMeasureItem = TMeasureItemEvent(&rec, &TRecorder::Measure);
  list->OnDrawItem = TDrawItemEvent(&rec, &TRecorder::Draw);
  for (const wchar_t* s : {L"zero", L"one", L"two", L"three"}) list->Items()->Add(s);
  list->SetItemIndex(2);
  Show();

  // Every item is measured once, in index order, when the window is made.
  EXPECT_EQ(rec.Measured, (std::vector<int>{0, 1, 2, 3}));
  for (int i = 0; i < 4; ++i) {
    const TRect r = list->ItemRect(i);
    EXPECT_EQ(r.Bottom - r.Top, 10 + 4 * i) << "item " << i;
  }
  // The rows add up to 10 + 14 + 18 + 22 = 64 pixels and fit the list, so all four are painted. A
  // wrong count has to stop the test here, because the loop below indexes the logs.
  ASSERT_EQ(rec.Drawn, (std::vector<int>{0, 1, 2, 3}));
  for (int i = 0; i < 4; ++i) {
    const TRect r = list->ItemRect(i);
    EXPECT_EQ(rec.DrawnRects[size_t(i)].Top, r.Top);
    EXPECT_EQ(rec.DrawnRects[size_t(i)].Bottom, r.Bottom);
    EXPECT_EQ(rec.DrawnStates[size_t(i)].Contains(odSelected), i == 2) << "item " << i;
  }

  // Re-created, the list measures again and its rows keep their heights.
  rec.Measured.clear();
  // The new window knows none of the old heights, so the handler has to be asked again for each
  // item.
  list->RecreateWnd();
  EXPECT_EQ(rec.Measured, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(list->ItemRect(3).Bottom - list->ItemRect(3).Top, 22);
}

TEST_F(ListBoxTest, FixedOwnerDrawUsesItemHeight) {
  list->SetStyle(lbOwnerDrawFixed);
  list->SetItemHeight(23);
  list->OnMeasureItem = TMeasureItemEvent(&rec, &TRecorder::Measure);
  list->OnDrawItem = TDrawItemEvent(&rec, &TRecorder::Draw);
  list->Items()->SetCommaText(L"a,b,c");
  Show();
  EXPECT_TRUE(rec.Measured.empty()) << "fixed rows are not measured one by one";
  // The measure handler would make row 0 only 10 high, so a second row starting at 23 shows that
  // the fixed height is used.
  EXPECT_EQ(list->ItemRect(1).Top, 23);
  EXPECT_EQ(list->ItemRect(2).Bottom - list->ItemRect(2).Top, 23);
  EXPECT_EQ(rec.Drawn, (std::vector<int>{0, 1, 2}));
}

TEST_F(ListBoxTest, VirtualListAsksOnDataOnlyForWhatItShows) {
  list->SetStyle(lbVirtual);
  list->SetItemHeight(15);
  list->OnData = TLBGetDataEvent(&rec, &TRecorder::Data);
  list->OnDataFind = TLBFindDataEvent(&rec, &TRecorder::FindData);
  list->SetCount(100000);
  Show();

  EXPECT_EQ(SendMessageW(list->Handle(), LB_GETCOUNT, 0, 0), 100000);
  EXPECT_EQ(list->Items()->Count(), 100000);
  ASSERT_FALSE(rec.DataAsked.empty()) << "painting asks for the visible rows";
  // 150 pixels at 15 a row show about 10 rows, so 20 leaves some margin yet is far below the
  // count.
  for (int i : rec.DataAsked) EXPECT_LT(i, 20) << "only visible rows are asked for";
  EXPECT_EQ(list->Items()->Strings(76543), L"Row 76543");
  // The rows are only a count with no stored items, so adding one is refused.
  EXPECT_THROW(list->Items()->Add(L"x"), EListError);
  EXPECT_THROW(list->Items()->Strings(100000), Exception);

  list->SetAutoCompleteDelay(60000);
  // The prefix grows key by key. The first four searches find nothing, "Row 4" gives 4 and "Row
  // 42" gives 42.
  Type(L"Row 42");
  EXPECT_EQ(list->ItemIndex(), 42);
  EXPECT_EQ(rec.Found.back(), L"Row 42");

  // The new window needs its count back before the index, as 99999 is valid only with all 100000
  // rows.
  list->SetItemIndex(99999);
  list->RecreateWnd();
  EXPECT_EQ(list->Items()->Count(), 100000);
  EXPECT_EQ(list->ItemIndex(), 99999);
}

TEST_F(ListBoxTest, TypingSelectsTheItemStartingWithWhatWasTyped) {
  list->Items()->SetCommaText(L"Apple,Apricot,Banana,Blueberry,Cherry");
  Show();
  struct Case {
    unsigned Delay;
    const wchar_t* Keys;
    int Expected;
  };
  const Case cases[] = {
      {60000, L"ap", 0},      // a prefix of both: the first
      {60000, L"apr", 1},     // the third letter decides
      {60000, L"BL", 3},      // case does not matter
      {60000, L"blx", 3},     // no item: the last found stays
      {60000, L"bl\b\b", 0},  // backspaces down to nothing: the first item
      {0, L"ab", 2},          // every key after a pause starts again: "b"
      {60000, L"c\r", 4},     // Enter is no search text
  };
  for (const Case& c : cases) {
    // A key after a pause starts the typed prefix again.
    list->SetAutoCompleteDelay(0);
    SendMessageW(list->Handle(), WM_CHAR, VK_ESCAPE, 1);
    list->SetAutoCompleteDelay(c.Delay);
    // Starts with no selection, so the expected index can only come from the typed keys.
    list->SetItemIndex(-1);
    rec.Clicks = 0;
    // For "apr" the steps are "a" and "ap" at Apple, 0, then "apr" at Apricot, 1. For "blx" the
    // index goes to 2, then 3, and stays there.
    Type(c.Keys);
    EXPECT_EQ(list->ItemIndex(), c.Expected) << "typed " << testing::PrintToString(std::wstring(c.Keys));
    EXPECT_GT(rec.Clicks, 0) << "a found item is a click";
  }
}

TEST_F(ListBoxTest, ItemAtPosAnswersRowsAndTheSpaceBelowThem) {
  list->SetStyle(lbOwnerDrawFixed);
  list->SetItemHeight(20);
  list->Items()->SetCommaText(L"a,b,c");
  Show();
  struct Case {
    int Y;
    bool Existing;
    int Expected;
  };
  // Rows are 20 high, so y 25 is in row 1 and y 59 in row 2. The rows end at 60, so y 70 gives -1
  // when an existing item is asked for and otherwise 3, the item count.
  const Case cases[] = {{1, true, 0}, {25, true, 1}, {59, false, 2}, {70, true, -1}, {70, false, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(list->ItemAtPos(TPoint{5, c.Y}, c.Existing), c.Expected) << "y=" << c.Y << " existing=" << c.Existing;
  EXPECT_EQ(list->ItemRect(3).Top, 60) << "the slot after the last item";

  for (int i = 0; i < 20; ++i) list->Items()->Add(L"more");
  list->SetTopIndex(5);
  EXPECT_EQ(list->ItemAtPos(TPoint{5, 1}, true), 5) << "rows are found from the top index";
  // y 45 is two rows below the top one, and 5 + 2 = 7.
  EXPECT_EQ(list->ItemAtPos(TPoint{5, 45}, true), 7);
  list->Clear();
  EXPECT_EQ(list->ItemAtPos(TPoint{5, 1}, true), -1);
  // In an empty list every point lies below the last item, so the answer is the count, 0.
  EXPECT_EQ(list->ItemAtPos(TPoint{5, 1}, false), 0);
}

TEST_F(ListBoxTest, Picture) {
  list->SetStyle(lbOwnerDrawVariable);
  list->OnMeasureItem = TMeasureItemEvent(&rec, &TRecorder::Measure);
  list->OnDrawItem = TDrawItemEvent(&rec, &TRecorder::Draw);
  list->Items()->SetCommaText(L"zero,one,two,three,four,five");
  list->SetItemIndex(3);
  auto* plain = new TListBox(host);
  plain->SetParent(host);
  plain->SetBounds(215, 10, 95, 150);
  plain->SetMultiSelect(true);
  plain->Items()->SetCommaText(L"red,green,blue,cyan");
  plain->SetSelected(0, true);
  plain->SetSelected(2, true);
  host->Show();
  UpdateWindow(host->Handle());
  PumpMessages();
  const vamire_test::Capture shot = vamire_test::CaptureWindow(host->Handle());
  EXPECT_TRUE(shot.SavePng(L"stdlists_listbox.png"));
  // Guards only against a blank window; the saved picture shows the uneven rows beside a plain
  // list with two items selected.
  EXPECT_GT(shot.CountNot(0xFFFFFF), 100u);
}

}  // namespace
