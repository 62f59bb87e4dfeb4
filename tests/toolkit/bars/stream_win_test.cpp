// A bar manager in a form file: its properties read and written back
// unchanged, the dock sizes, the older bar list, the read count, a Loaded that
// raises, and the renaming of items at design time.
#include <algorithm>

#include "FormText.h"
#include "Streaming.h"
#include "bars_test_support.h"
#include "dxBarLayout.h"
#include "dxBarSubMenu_win.h"

namespace {

using namespace bars_test;
// Registered during static initialization, before the tests run. Googletest takes ownership of the
// environment and deletes it, so nothing here frees kUnits.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// An item class that belongs to the tests: the form reader can create it by class name, and it can
// be told to fail while its visibility is being set.
class TStreamItem : public TdxBarItem {
  VAMIRE_CLASS(TStreamItem, TdxBarItem)
 public:
  using TdxBarItem::TdxBarItem;
  // When true, SetVisible throws before it reaches the inherited setter, so the item keeps the
  // visibility it had.
  bool RaiseOnVisible = false;
  void SetVisible(TdxBarItemVisible Value) override {
    if (RaiseOnVisible) throw EdxException(L"refused");
    TdxBarItem::SetVisible(Value);
  }
};

// Turns the reader's error string into a googletest result, so that a failed read prints the
// reader's own message. An empty string means success.
testing::AssertionResult ReadsFormText(const String& Text, TComponent* Root) {
  const String error = ReadFormText(Text, Root);
  if (error.empty()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << UTF8Encode(error);
}

// The form text names classes as strings, as in "object Open: TStreamItem", so the form and item
// classes are registered before each test. TearDown takes the same list out again; a class added
// to one list belongs in the other.
class BarStreamTest : public testing::Test {
 protected:
  void SetUp() override { RegisterClasses({THostForm::StaticClass(), TStreamItem::StaticClass()}); }
  void TearDown() override { UnRegisterClasses({THostForm::StaticClass(), TStreamItem::StaticClass()}); }
};

// The round trip goes from objects to text, from that text into a second form, and from there to
// text again. Single properties are checked on the way, and the final comparison of the two texts
// catches whatever was not checked by name.
TEST_F(BarStreamTest, PropertiesTravelUnchanged) {
  THostForm* form = MakeForm();
  form->SetName(L"Host");
  auto* m = new TdxBarManager(form);
  m->SetName(L"BarManager1");
  m->SetStyle(bmsFlat);
  m->SetDockColor(clRed);
  // Given without outer backslashes on purpose: the path is expected in the text, and after
  // reading, with one at each end.
  m->SetRegistryPath(L"Software\\App");
  m->SetMostRecentItemsPercents(80);
  m->SetButtonArrowWidth(9);
  m->SetNotDocking(TdxBarDockingStyles{dsLeft, dsRight});
  m->SetMenuAnimations(maFade);
  m->ShowHintForDisabledItems = false;
  m->Categories()->Add(L"File");
  m->Categories()->Add(L"Edit");
  m->ImageOptions()->SetCacheGlyphs(false);
  // Gives the four docks 10, 20, 30 and 40. The values differ so that a lost or swapped entry
  // shows in the written list.
  for (int i = 0; i < 4; ++i) m->SetDefaultDockSize(i, 10 * (i + 1));
  TdxBar* bar = m->AddToolbar();
  auto* item = new TStreamItem(form);
  item->SetName(L"Open");
  item->SetCaption(L"&Open");
  // The category is set before the item has a manager, and index 1 must still be there after the
  // round trip.
  item->SetCategory(1);
  item->SetBarManager(m);
  const String text = WriteFormText(form);
  // The toolbar was given neither a name nor a caption, so "BarManager1Bar1" and "Custom 1" are
  // the ones it gets by itself, the name starting with that of its manager.
  for (const wchar_t* line : {L"Style = bmsFlat", L"DockColor = clRed", L"RegistryPath = '\\Software\\App\\'",
                              L"NotDocking = [dsLeft, dsRight]", L"MenuAnimations = maFade",
                              L"ShowHintForDisabledItems = False", L"CacheGlyphs = False", L"object Open: TStreamItem",
                              L"object BarManager1Bar1: TdxBar", L"Caption = 'Custom 1'"})
    EXPECT_NE(text.find(line), String::npos) << UTF8Encode(line) << "\n" << UTF8Encode(text);
  // Nothing above sets AutoDockColor; giving the manager a dock color is what turns it off.
  EXPECT_NE(text.find(L"AutoDockColor = False"), String::npos);
  // Properties left alone must not be written. The spaces before "Font." tie the match to a line
  // that begins with that property, so a longer name ending in "Font." does not count.
  for (const wchar_t* absent : {L"Images =", L"LargeIcons", L"Bars =", L"StretchGlyphs", L"    Font."})
    EXPECT_EQ(text.find(absent), String::npos) << UTF8Encode(absent);
  EXPECT_NE(text.find(L"DockControlHeights = (\n      10\n      20\n      30\n      40)"), String::npos)
      << UTF8Encode(text);
  EXPECT_FALSE(m->CanResetWhileStreamed()) << "made in code";
  EXPECT_FALSE(bar->Predefined()) << "a toolbar added at run time is the user's";
  EXPECT_TRUE(bar->CanBeDeleted(false));
  EXPECT_FALSE(bar->CanReset());
  // The form owns the manager and the item, so these pointers are dead from here on. What follows
  // works from the text alone.
  form->Free();

  // The reader fills a root that already exists, so the caller makes the form. It has no owner and
  // is freed by hand below.
  THostForm* copy = TCustomForm::Create<THostForm>(nullptr);
  ASSERT_TRUE(ReadsFormText(text, copy));
  auto* read = dynamic_cast<TdxBarManager*>(copy->FindComponent(L"BarManager1"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Style(), bmsFlat);
  EXPECT_FALSE(read->AutoDockColor());
  EXPECT_EQ(read->DockColor(), clRed);
  EXPECT_EQ(read->RegistryPath(), L"\\Software\\App\\");
  EXPECT_EQ(read->RecentUseThreshold(), 5);
  EXPECT_EQ(read->DefaultDockSize(3), 40);
  EXPECT_EQ(read->Categories()->Count(), 3) << "Default, File, Edit";
  ASSERT_EQ(read->Bars()->Count(), 1);
  EXPECT_EQ(read->Bars()->Items(0)->Caption(), L"Custom 1");
  EXPECT_TRUE(read->Bars()->Items(0)->Predefined()) << "a bar of the form is a designed one";
  EXPECT_FALSE(read->Bars()->Items(0)->CanBeDeleted(false));
  EXPECT_TRUE(read->Bars()->Items(0)->CanReset());
  ASSERT_EQ(read->ItemCount(), 1);
  EXPECT_EQ(read->Items(0)->Caption(), L"&Open");
  EXPECT_EQ(read->Items(0)->Category(), 1);
  EXPECT_TRUE(read->CanResetWhileStreamed());
  // AllowReset alone is enough to refuse a reset, even for a manager that was read from a form. It
  // is put back to true so that the text comparison below sees the manager as it was read.
  read->AllowReset = false;
  EXPECT_FALSE(read->CanResetWhileStreamed());
  read->AllowReset = true;
  EXPECT_EQ(read->ReadStateCount(), 1);
  EXPECT_FALSE(read->HasStateBits());
  EXPECT_TRUE(read->UseSystemFont()) << "the system font is not turned off by reading";
  EXPECT_EQ(WriteFormText(copy), text) << "written back unchanged";
  // A font of one's own travels, and UseSystemFont stays off.
  read->Font()->SetName(L"Tahoma");
  // UseSystemFont was still true a moment ago and no call here sets it: changing the font's name
  // is what switches it off.
  const String own = WriteFormText(copy);
  EXPECT_NE(own.find(L"Font.Name = 'Tahoma'"), String::npos);
  EXPECT_NE(own.find(L"UseSystemFont = False"), String::npos);
  THostForm* third = TCustomForm::Create<THostForm>(nullptr);
  ASSERT_TRUE(ReadsFormText(own, third));
  auto* again = dynamic_cast<TdxBarManager*>(third->FindComponent(L"BarManager1"));
  EXPECT_EQ(again->Font()->Name(), L"Tahoma");
  EXPECT_FALSE(again->UseSystemFont());
  EXPECT_EQ(WriteFormText(third), own);
  third->Free();
  copy->Free();
  (void)bar;
}

TEST_F(BarStreamTest, OlderFilesListTheBarsInsideTheManager) {
  // These lines end in CR LF, while the writer's output is matched with a bare line feed, so the
  // reader has to accept both.
  const String text =
      L"object Host: THostForm\r\n"
      L"  object BarManager1: TdxBarManager\r\n"
      L"    Bars = <\r\n"
      L"      item\r\n"
      L"        Caption = 'Main'\r\n"
      L"        DockingStyle = dsTop\r\n"
      L"        IsMainMenu = True\r\n"
      L"      end\r\n"
      L"      item\r\n"
      L"        Caption = 'Tools'\r\n"
      L"        Row = 1\r\n"
      L"      end>\r\n"
      L"    DockControlHeights = (\r\n"
      L"      0\r\n"
      L"      0\r\n"
      L"      26\r\n"
      L"      0)\r\n"
      L"  end\r\n"
      L"end\r\n";
  THostForm* form = TCustomForm::Create<THostForm>(nullptr);
  ASSERT_TRUE(ReadsFormText(text, form));
  auto* m = dynamic_cast<TdxBarManager*>(form->FindComponent(L"BarManager1"));
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->Bars()->Count(), 2);
  EXPECT_EQ(m->Bars()->Items(0)->Caption(), L"Main");
  EXPECT_TRUE(m->Bars()->Items(0)->IsMainMenu());
  EXPECT_EQ(m->Bars()->Items(1)->Row(), 1);
  // The list is indexed from zero, so 26, the third value, belongs to dock 2.
  EXPECT_EQ(m->DefaultDockSize(2), 26);
  const String written = WriteFormText(form);
  EXPECT_EQ(written.find(L"Bars ="), String::npos) << "the older list is read only";
  // The line feed is part of the search text: without it ": TdxBar" would also match the manager's
  // own line, ": TdxBarManager".
  EXPECT_NE(written.find(L": TdxBar\n"), String::npos) << "the bars are written as children";
  form->Free();

  THostForm* damaged = TCustomForm::Create<THostForm>(nullptr);
  // A string stands where the list should be. The failure must come back as an error text and not
  // as an exception, and the half-read form must still be free to destroy.
  EXPECT_FALSE(ReadsFormText(L"object Host: THostForm\r\n  object M: TdxBarManager\r\n    Bars = 'x'\r\n  end\r\nend\r\n",
                            damaged))
      << "a bar list that is no list is refused";
  damaged->Free();
}

TEST_F(BarStreamTest, ALoadedThatRaisesLeavesNoLockOrBit) {
  THostForm* form = MakeForm();
  auto* m = new TdxBarManager(form);
  m->Categories()->Add(L"File");
  m->Categories()->Add(L"Edit");
  // The refusing item sits in category 0 and the other in category 1. The test depends on Loaded
  // applying category 0 first, so that the exception comes before the second item is touched.
  auto* refusing = new TStreamItem(form);
  refusing->SetBarManager(m);
  refusing->SetCategory(0);
  auto* item = new TStreamItem(form);
  item->SetBarManager(m);
  item->SetCategory(1);
  // Setting csLoading by hand puts the manager in the state it has during streaming; Loaded then
  // ends that state. The later tests use the same pair of steps.
  m->IncludeState(csLoading);
  m->SetCategoryItemsVisible(0, ivNever);
  m->SetCategoryItemsVisible(1, ivNever);
  EXPECT_EQ(item->Visible(), ivAlways) << "while loading only the streamed value is kept";
  EXPECT_EQ(m->CategoryItemsVisible(1), ivAlways);
  refusing->RaiseOnVisible = true;
  EXPECT_THROW(m->Loaded(), EdxException);
  EXPECT_FALSE(m->IsUpdateLocked());
  EXPECT_FALSE(m->HasStateBits());
  EXPECT_FALSE(m->IsLoadingOrInLoaded());
  EXPECT_EQ(item->Visible(), ivAlways) << "the steps after the failure did not run";
  refusing->RaiseOnVisible = false;
  // The category values are not set a second time. The ones kept during the first loading must
  // survive the failed Loaded, so that a second try can apply them.
  m->IncludeState(csLoading);
  m->Loaded();
  EXPECT_EQ(item->Visible(), ivNever) << "applied in Loaded";
  EXPECT_EQ(m->CategoryItemsVisible(1), ivNever);
  form->Free();
}

// The layout as designed is kept before the categories streamed with the form
// hide anything: a bar emptied by its category is hidden, but its default
// layout still has it shown.
TEST_F(BarStreamTest, TheDefaultLayoutIsTakenBeforeTheCategoriesApply) {
  THostForm* form = MakeForm();
  form->SetName(L"Host");
  auto* m = new TdxBarManager(form);
  m->SetName(L"BarManager1");
  m->SetAutoHideEmptyBars(true);
  m->Categories()->Add(L"Advanced");
  auto* item = new TStreamItem(form);
  item->SetBarManager(m);
  item->SetCategory(0);
  // Loading begins before the bar is made, so the bar, its link and the category value all arrive
  // as if read from a form.
  m->IncludeState(csLoading);
  TdxBar* bar = m->Bars()->Add();
  bar->SetCaption(L"Expert");
  bar->ItemLinks()->AddItem(item);
  bar->SetDockingStyle(dsTop);
  bar->SetVisible(true);
  m->SetCategoryItemsVisible(0, ivNever);
  m->Loaded();
  EXPECT_EQ(item->Visible(), ivNever);
  EXPECT_FALSE(bar->Visible()) << "emptied by its category";
  EXPECT_TRUE(bar->HiddenForBeingEmpty);
  // The snapshot is searched by caption, and its index then gives the section name in the default
  // layout. A negative index means the bar is not in the snapshot.
  const int index = m->FindSnapshotBarIndex(L"Expert");
  ASSERT_GE(index, 0);
  const String section = TdxBarLayoutNames{m->GetLayoutBase(), false}.Bar(index);
  // The fallback is false, so a missing value fails the test instead of passing for a visible bar.
  EXPECT_TRUE(m->DefaultLayout()->ReadBool(section, L"Visible", false)) << "shown as designed";
  // Loading is over, so the change reaches the item at once. No call shows the bar itself; it
  // returns because it is no longer empty.
  m->SetCategoryItemsVisible(0, ivAlways);
  EXPECT_TRUE(bar->Visible()) << "back with its links";
  form->Free();
}

// At design time a loaded manager asks whether links whose item was not found
// go: Yes frees them, No keeps them, Cancel stops the loading silently.
TEST_F(BarStreamTest, BrokenLinksAreOfferedForDeletionAtDesignTime) {
  const String question =
      L"Host.BarManager1 has broken bar item links. These links are not associated with any bar item, and may "
      L"cause problems when creating a bar layout.\r\n\r\nDo you want to delete broken bar item links?";
  // Each case starts with three links: an empty one and a real one on the bar, and an empty one in
  // the submenu. Yes removes both empty ones, 3 - 2 = 1, which shows that submenus are searched as
  // well as bars. The last row would also delete them if the question were asked, so 3 links left
  // prove that it was not.
  struct {
    int Button;
    bool Designing;
    int LinksAfter;
    bool Aborts;
  } cases[] = {
      {IDYES, true, 1, false},
      {IDNO, true, 3, false},
      {IDCANCEL, true, 3, true},
      {IDYES, false, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "button " << c.Button << (c.Designing ? " designing" : " running"));
    THostForm* form = MakeForm();
    form->SetName(L"Host");
    auto* m = new TdxBarManager(form);
    m->SetName(L"BarManager1");
    auto* item = new TStreamItem(form);
    item->SetBarManager(m);
    TdxBar* bar = m->Bars()->Add();
    bar->ItemLinks()->AddLink();
    bar->ItemLinks()->AddItem(item);
    auto* sub = new TdxBarSubItem(form);
    sub->SetBarManager(m);
    sub->ItemLinks()->AddLink();
    if (c.Designing) form->SetDesigning(true);
    // Cleared after the setup, so that a set flag at the end can only come from deleting the
    // links.
    m->SetModified(false);
    // Answers the message box with the chosen button and records what was asked. It has to exist
    // before Loaded runs.
    TMessageBoxAnswer answer(c.Button);
    m->IncludeState(csLoading);
    // EAbort is the silent exception of the component library. The state bits must be gone after
    // it too, as checked below.
    if (c.Aborts) {
      EXPECT_THROW(m->Loaded(), EAbort);
    } else EXPECT_NO_THROW(m->Loaded());
    EXPECT_FALSE(m->HasStateBits());
    const int links = bar->ItemLinks()->Count() + sub->ItemLinks()->Count();
    EXPECT_EQ(links, c.LinksAfter);
    if (c.Designing) {
      ASSERT_EQ(answer.Asked.size(), 1u);
      EXPECT_EQ(answer.Asked[0], question);
      EXPECT_EQ(answer.Captions[0], L"Corvane");
      EXPECT_EQ(answer.Types[0], UINT(MB_YESNOCANCEL | MB_ICONWARNING));
      EXPECT_EQ(m->Modified(), c.Button == IDYES);
    } else {
      EXPECT_TRUE(answer.Asked.empty()) << "asked only at design time";
    }
    form->SetDesigning(false);
    form->Free();
  }
}

TEST_F(BarStreamTest, DesignTimeRenameTable) {
  THostForm* form = MakeForm();
  auto* m = new TdxBarManager(form);
  m->SetName(L"BarManager1");
  // An item whose name starts with the manager's old name, in any letter case, has that part
  // replaced: "barmanager1Save" becomes "Bars" + "Save". "BarManager" is shorter than the old name
  // and stays. "BarManager1Taken" stays because its new name is in use, and the row after it shows
  // that such a clash does not stop the remaining renames.
  struct {
    const wchar_t* Before;
    const wchar_t* After;
  } cases[] = {
      {L"BarManager1Button1", L"BarsButton1"},
      {L"barmanager1Save", L"BarsSave"},
      {L"BarManager", L"BarManager"},
      {L"BarManager1Taken", L"BarManager1Taken"},
      {L"BarManager1Zoom", L"BarsZoom"},
      {L"Other", L"Other"},
  };
  // Filled in table order, so that items[i] belongs to cases[i] in the check at the end.
  std::vector<TStreamItem*> items;
  for (const auto& c : cases) {
    items.push_back(new TStreamItem(form));
    items.back()->SetName(c.Before);
  }
  auto* blocker = new TStreamItem(form);
  blocker->SetName(L"BarsTaken");
  m->SetName(L"Renamed");
  EXPECT_EQ(items[0]->Name(), L"BarManager1Button1") << "only at design time";
  // The old name is restored while still at run time, because the items' names begin with it and
  // the design-time rename below has to find that prefix.
  m->SetName(L"BarManager1");
  form->SetDesigning(true);
  m->SetName(L"Bars");
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->Name(), cases[i].After) << UTF8Encode(cases[i].Before);
  form->SetDesigning(false);
  form->Free();
}

TEST_F(BarStreamTest, ChildrenComeInBarItemGroupOrder) {
  THostForm* form = MakeForm();
  auto* m = new TdxBarManager(form);
  m->Categories()->Add(L"File");
  auto* hidden = new TStreamItem(form);
  hidden->SetBarManager(m);
  // An index of -1 puts the item in no category.
  hidden->SetCategory(-1);
  auto* item = new TStreamItem(form);
  item->SetBarManager(m);
  item->SetCategory(0);
  // The group is made after the item and the bar last of all, so the expected order of bar, item,
  // group cannot come from the order of creation.
  TdxBarGroup* group = m->AddGroup();
  TdxBar* bar = m->AddToolbar();
  std::vector<TComponent*> children;
  // TGetChildProc binds an object and a method, so the children are gathered through this small
  // object, which writes to the vector above.
  struct TCollect {
    std::vector<TComponent*>* List;
    void Add(TComponent* C) { List->push_back(C); }
  } collect{&children};
  m->GetChildren(TGetChildProc(&collect, &TCollect::Add), form);
  ASSERT_EQ(children.size(), 3u) << "an item without a category is not streamed";
  EXPECT_EQ(children[0], bar);
  EXPECT_EQ(children[1], item);
  EXPECT_EQ(children[2], group);
  // The owner given for children is the form, not the manager, although the manager is the one
  // that lists them.
  EXPECT_EQ(m->GetChildOwner(), form);
  form->Free();
}

}  // namespace
