// The bar model without windows: items (hint, notifications, visibility, the
// click chain with an action), link collections (separators, group starts,
// recency, accelerators, merging), bars (main menu, merge errors, captions,
// reset question), categories and groups.
#include <vector>

#include "DialogService.h"
#include "bars_test_support.h"

using enum TdxBarItemMergeKind;

namespace {

using namespace bars_test;
// Registering from a namespace-scope initializer puts the environment in place before main runs
// the tests. The framework takes ownership of the object, so nothing here deletes it; the constant
// exists to give the call somewhere to stand.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

class TItem : public TdxBarItem {
  VAMIRE_CLASS(TItem, TdxBarItem)
 public:
  using TdxBarItem::TdxBarItem;
};

// A sub item of the tests: its own links, merged with another by caption.
class TSubItem : public TdxBarItem, public IdxBarLinksOwner {
  // Both SubItemLinks, asked through the item, and GetItemLinks, asked through the owner
  // interface, return the same collection, so merging and owner callbacks see one list. Two of
  // these with equal captions merge their contents instead of standing side by side.
  VAMIRE_CLASS(TSubItem, TdxBarItem)
 public:
  explicit TSubItem(TComponent* AOwner) : TdxBarItem(AOwner) {
    // The collection is given this object as its owner and the manager the base class found, so it
    // can be created only once the TdxBarItem part has been constructed.
    FOwnLinks = std::make_unique<TdxBarSubMenuControlItemLinks>(BarManager(), this);
    SetMergeKind(mkMergeByCaption);
  }
  // reset() nulls the pointer before it deletes the collection. While the links are being
  // destroyed, SubItemLinks and GetItemLinks therefore answer null instead of a half-destroyed
  // list.
  ~TSubItem() override { FOwnLinks.reset(); }
  TdxBarItemLinks* SubItemLinks() override { return FOwnLinks.get(); }
  // A null item gives false as well, because dynamic_cast of a null pointer is null.
  bool CanMergeWith(TdxBarItem* AItem) override { return dynamic_cast<TSubItem*>(AItem) != nullptr; }
  bool CanContainItem(TdxBarItem*, String&) override { return true; }
  TComponent* GetInstance() override { return this; }
  TdxBarItemLinks* GetItemLinks() override { return FOwnLinks.get(); }

 private:
  std::unique_ptr<TdxBarSubMenuControlItemLinks> FOwnLinks;
};

// A links owner that takes only items without "!" in their caption.
class TPickyOwner : public IdxBarLinksOwner {
 public:
  // AErrorText is written on refusal alone and left as it was on acceptance. AddItem raises with
  // exactly this text, which LinkingAndFreeingLinks compares.
  bool CanContainItem(TdxBarItem* AItem, String& AErrorText) override {
    if (AItem->Caption().find(L'!') == String::npos) return true;
    AErrorText = L"Not here: " + AItem->Caption();
    return false;
  }
  // This owner is a plain local of a test, neither a component nor the holder of the links that
  // name it, so it has nothing to hand out for either question.
  TComponent* GetInstance() override { return nullptr; }
  TdxBarItemLinks* GetItemLinks() override { return nullptr; }
};

// Receives several event signatures and records what each test needs. Notify fills both fields,
// ListChanged raises Calls alone, and Clicked fills Senders alone, so a counter hooked to
// OnClickItem has to be read through Senders.size(); its Calls stays 0.
struct TCounter {
  int Calls = 0;
  std::vector<TObject*> Senders;
  void Notify(TObject* Sender) {
    ++Calls;
    Senders.push_back(Sender);
  }
  void ListChanged(TObject*, TComponent*, TcxComponentCollectionNotification) { ++Calls; }
  void Clicked(TdxBarManager*, TdxBarItem* Item) { Senders.push_back(Item); }
};

// Gives each test a fresh form with one manager on it. The form owns the manager and the items
// made by Item(), so freeing the form releases them and tests need no cleanup for items they leave
// behind.
class BarModelTest : public testing::Test {
 protected:
  void SetUp() override {
    Form = MakeForm();
    Manager = new TdxBarManager(Form);
    // The recency test depends on this style: under bmsStandard the recent link count is -1 and a
    // recent link limit is not kept.
    Manager->SetStyle(bmsFlat);
  }
  // Form must still point to a live form here, so a test that frees it has to put a new one in its
  // place, as BarEventsAndTheDockingPair does.
  void TearDown() override { Form->Free(); }
  template <class T = TItem>
  T* Item(const String& Caption, int Category = 0) {
    // The owner is the form, not the manager; the item finds its manager through it. The category
    // is set last and moves the item within the manager's list, so an index without a category
    // behind it leaves the item where it was.
    auto* item = new T(Form);
    item->SetCaption(Caption);
    item->SetCategory(Category);
    return item;
  }
  // Walks the shown links, which leave out hidden ones, pruned separators and those beyond a
  // recent limit. Use Count() and Links() instead to see the whole collection.
  std::vector<String> Shown(TdxBarItemLinks* Links) {
    std::vector<String> captions;
    for (int i = 0; i < Links->GetShownLinkCount(); ++i) captions.push_back(Links->GetShownLink(i)->Caption());
    return captions;
  }
  THostForm* Form = nullptr;
  TdxBarManager* Manager = nullptr;
};

// --- Items ---------------------------------------------------------------------------------

TEST_F(BarModelTest, TheHintFollowsTheCaption) {
  struct {
    const wchar_t* Hint;  // set after the caption "&Open..."
    const wchar_t* After;  // once the caption is "&Save"
  } cases[] = {
      {L"", L"Save"},
      {L"Open|Opens a file", L"Save|Opens a file"},
      {L"Something else", L"Something else"},
  };
  // The part before the bar is compared with the cleaned old caption. In "Open|Opens a file" it
  // equals "Open", so it becomes "Save" and the long part stays; "Something else" differs and is
  // kept whole. An empty hint just mirrors the caption, without ampersand and dots.
  for (const auto& c : cases) {
    TItem* item = Item(L"&Open...");
    EXPECT_EQ(item->Hint(), L"Open") << "an empty hint takes the cleaned caption";
    item->SetHint(c.Hint);
    if (*c.Hint == 0) item->SetHint(L"");
    item->SetCaption(L"&Save");
    EXPECT_EQ(item->Hint(), c.After) << UTF8Encode(c.Hint);
  }
}

TEST_F(BarModelTest, ARepeatedCaptionNotifiesOnce) {
  TItem* item = Item(L"One");
  TdxBarComponentList list;
  TCounter counter;
  list.OnComponentListChanged = TcxComponentListChangeEvent(&counter, &TCounter::ListChanged);
  list.Add(item);
  // Read after Add, so that a notification for the adding itself is not counted. The two
  // SetCaption calls may then raise the count by one: the second brings the value already there
  // and stays silent.
  const int before = counter.Calls;
  item->SetCaption(L"Two");
  item->SetCaption(L"Two");
  EXPECT_EQ(counter.Calls, before + 1);
  EXPECT_EQ(item->NotifyListCount(), 1);
  list.Remove(item);
  EXPECT_EQ(item->NotifyListCount(), 0) << "a list that lets the item go is forgotten";
}

TEST_F(BarModelTest, VisibilityFollowsTheCustomizingState) {
  struct {
    TdxBarItemVisible Visible;
    bool AtRunTime, WhileCustomizing;
  } cases[] = {{ivAlways, true, true}, {ivInCustomizing, false, true}, {ivNever, false, false}};
  // One bar serves all cases. Freeing the item at the end of a case takes its link along, so the
  // next case starts with an empty bar.
  TdxBar* bar = Manager->AddToolbar();
  for (const auto& c : cases) {
    TItem* item = Item(L"Item");
    item->SetVisible(c.Visible);
    TdxBarItemLink* link = bar->ItemLinks()->AddItem(item);
    EXPECT_EQ(item->IsShownNow(), c.AtRunTime);
    EXPECT_EQ(link->GetVisibleIndex() >= 0, c.AtRunTime);
    Manager->SetCustomizing(true);
    // The visible index comes from lists that are built ahead, so they are rebuilt after the
    // switch to customizing before the index is asked again.
    bar->ItemLinks()->RebuildLinkLists();
    EXPECT_EQ(item->IsShownNow(), c.WhileCustomizing);
    EXPECT_EQ(link->GetVisibleIndex() >= 0, c.WhileCustomizing);
    // Has to be switched back before the next case, whose first two checks expect run-time
    // visibility.
    Manager->SetCustomizing(false);
    item->Free();
  }
}

TEST_F(BarModelTest, TheClickChainWithAnAction) {
  auto* actions = new TActionList(Form);
  auto* action = new TAction(Form);
  action->SetActionList(actions);
  action->SetCaption(L"&Print");
  action->SetShortCut(0x4050);
  TCounter executed, updated, other, clicks;
  action->SetOnExecute(TNotifyEvent(&executed, &TCounter::Notify));
  action->OnUpdate = TNotifyEvent(&updated, &TCounter::Notify);
  Manager->OnClickItem = TdxBarClickItemEvent(&clicks, &TCounter::Clicked);
  // Starts with an empty caption, so the "&Print" checked below can have come from the action
  // alone.
  TItem* item = Item(L"");
  item->SetAction(action);
  EXPECT_EQ(item->Caption(), L"&Print") << "the action's values are taken";
  EXPECT_EQ(item->ShortCut(), 0x4050);
  // This equality decides the path of a click: while the item's handler is the action's own, Click
  // goes through the action, which also fires OnUpdate. With a different handler that handler is
  // called directly.
  EXPECT_TRUE(item->OnClick() == action->OnExecute());
  item->Click();
  EXPECT_EQ(executed.Calls, 1);
  EXPECT_EQ(updated.Calls, 1) << "run through the action, which updates first";
  ASSERT_EQ(clicks.Senders.size(), 1u);
  EXPECT_EQ(clicks.Senders[0], item) << "the manager is told first";
  action->SetCaption(L"&Print all");
  EXPECT_EQ(item->Caption(), L"&Print all") << "later changes of the action follow";

  item->SetOnClick(TNotifyEvent(&other, &TCounter::Notify));
  item->Click();
  EXPECT_EQ(other.Calls, 1) << "a different OnClick runs instead of the action";
  EXPECT_EQ(executed.Calls, 1);

  // Disabling the action pushes all its values to the item again, which also replaces the handler
  // set above with the action's OnExecute. That is why the click after the action is freed counts
  // in executed and not in other.
  action->SetEnabled(false);
  EXPECT_FALSE(item->Enabled()) << "Enabled follows the action";
  EXPECT_TRUE(item->OnClick() == action->OnExecute()) << "a change of the action applies all its values again";
  item->Click();
  // One call each from the two earlier clicks makes 2; the click on the disabled item adds none.
  // It does not reach the manager's OnClickItem either, so that list also stays at 2.
  EXPECT_EQ(executed.Calls + other.Calls, 2) << "a disabled item does nothing";
  EXPECT_EQ(clicks.Senders.size(), 2u);

  action->Free();
  EXPECT_EQ(item->Action(), nullptr) << "a freed action is let go";
  // The item took Enabled = false from the action and keeps it after the action is gone, so it
  // must be enabled again before a click can do anything. Without an action no update runs, and
  // updated stays at 1.
  item->SetEnabled(true);
  item->Click();
  EXPECT_EQ(executed.Calls, 2) << "the handler it kept runs by itself";
  EXPECT_EQ(updated.Calls, 1);
}

TEST_F(BarModelTest, AssignToAnActionAndSmallRules) {
  TItem* item = Item(L"&Copy");
  item->SetVisible(ivInCustomizing);
  item->SetHelpContext(7);
  TAction action(nullptr);
  // Set to false beforehand so that "left as it was" can be told from "set to true". An item that
  // is ivInCustomizing does not touch it, while ivAlways below turns it to true.
  action.SetVisible(false);
  item->AssignTo(&action);
  EXPECT_EQ(action.Caption(), L"&Copy");
  EXPECT_EQ(action.HelpContext(), 7);
  EXPECT_FALSE(action.Visible()) << "ivInCustomizing leaves the action's Visible as it was";
  item->SetVisible(ivAlways);
  item->AssignTo(&action);
  EXPECT_TRUE(action.Visible());
  TBitmap bitmap;
  EXPECT_THROW(item->AssignTo(&bitmap), EConvertError) << "other destinations raise the assignment error";

  item->SetMergeOrder(-5);
  EXPECT_EQ(item->MergeOrder(), 0);
  // A positive width first, so that ignoring -3 shows as 20 and could not be confused with
  // clamping to 0.
  item->SetWidth(20);
  item->SetWidth(-3);
  EXPECT_EQ(item->Width(), 20) << "negative widths are ignored";

  // An owner that is no manager and owns none: the first registered manager.
  TComponent loose(nullptr);
  // Owned by the local component, which destroys it at the end of the test body, before TearDown
  // frees the manager it attached itself to.
  auto* stray = new TItem(&loose);
  EXPECT_EQ(stray->BarManager(), Manager);
}

TEST_F(BarModelTest, TheCategorySetterMovesTheItem) {
  // Makes index 1 valid. Without it the later calls with category 1 would be ignored and nothing
  // would move.
  Manager->Categories()->Add(L"Edit");
  TItem* a = Item(L"A", 0);
  TItem* b = Item(L"B", 1);
  TItem* c = Item(L"C", 0);
  // The manager's list through the test: A C B after creation, A B C once C goes to category 1,
  // and B C A once A follows. An item lands at the place of the last item of its new category, and
  // those between close the gap it left.
  EXPECT_EQ(Manager->IndexOfItem(c), 1) << "behind A, the last item of category 0";
  c->SetCategory(1);
  EXPECT_EQ(Manager->IndexOfItem(c), 2) << "at B's place, the last of category 1, which stood after it";
  EXPECT_EQ(Manager->IndexOfItem(b), 1);
  a->SetCategory(1);
  EXPECT_EQ(Manager->IndexOfItem(a), 2);
  EXPECT_EQ(Manager->IndexOfItem(b), 0);
  b->SetCategory(7);
  EXPECT_EQ(b->Category(), 1) << "an invalid index is ignored";
}

// --- Links ---------------------------------------------------------------------------------

// Items stand in their manager's list once, in order, from their creation to
// their destruction or until they go to another manager; listeners hear each step.
TEST_F(BarModelTest, TheItemsListFollowsItemsComingAndGoing) {
  std::vector<TItem*> items;
  for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"E"}) items.push_back(Item(name));
  auto names = [](TdxBarManager* M) {
    String all;
    for (int i = 0; i < M->ItemCount(); ++i) all += M->Items(i)->Caption();
    return all;
  };
  ASSERT_EQ(names(Manager), L"ABCDE");
  // Item is an index into the vector made at the start, not into the manager's shrinking list.
  // Freeing B, A and E in turn leaves ACDE, CDE and CD.
  struct {
    int Item;
    const wchar_t* Left;
  } frees[] = {{1, L"ACDE"}, {0, L"CDE"}, {4, L"CD"}};
  for (const auto& f : frees) {
    TItem* going = items[size_t(f.Item)];
    going->Free();
    EXPECT_EQ(names(Manager), f.Left);
    EXPECT_EQ(Manager->IndexOfItem(going), -1);
  }
  THostForm* otherForm = MakeForm();
  auto* other = new TdxBarManager(otherForm);
  TItem* c = items[2];
  // Changing the parent takes the item out of one manager's list and appends it to the other's. On
  // its return C therefore stands behind D, giving "DC" and not the original order.
  c->SetParentComponent(other);
  EXPECT_EQ(names(Manager), L"D");
  EXPECT_EQ(names(other), L"C");
  c->SetParentComponent(other);
  EXPECT_EQ(names(other), L"C") << "once";
  c->SetParentComponent(Manager);
  EXPECT_EQ(names(Manager), L"DC");
  EXPECT_EQ(other->ItemCount(), 0);
  // Frees the second manager with its form. C is still owned by the first form and is back in the
  // first manager's list, so it survives.
  otherForm->Free();
  EXPECT_EQ(names(Manager), L"DC") << "the other manager's going leaves this list alone";
}

TEST_F(BarModelTest, SeparatorsArePrunedOnlyAtRunTime) {
  // Separators stand in menus only.
  TPickyOwner menu;
  // Declared after its owner so that it is destroyed first; the collection holds the owner's
  // address. The same order is kept wherever a test makes a collection with an owner of its own.
  TdxBarSubMenuControlItemLinks menuLinks(Manager, &menu);
  TdxBarItemLinks* links = &menuLinks;
  links->AddItem(Item(L"A"));
  links->AddItem(Item<TdxBarSeparator>(L"S1"));
  links->AddItem(Item<TdxBarSeparator>(L"S2"));
  links->AddItem(Item(L"B"));
  links->AddItem(Item<TdxBarSeparator>(L"S3"));
  links->RebuildLinkLists();
  // Of the links A S1 S2 B S3, S1 goes because another separator follows it and S3 because nothing
  // follows it. The last separator of a run is the one that stays.
  EXPECT_EQ(Shown(links), (std::vector<String>{L"A", L"S2", L"B"}));
  Manager->SetCustomizing(true);
  links->RebuildLinkLists();
  EXPECT_EQ(Shown(links), (std::vector<String>{L"A", L"S1", L"S2", L"B", L"S3"}));
}

TEST_F(BarModelTest, AHiddenLinkPassesItsGroupStart) {
  // Separators stand in menus only.
  TPickyOwner menu;
  TdxBarSubMenuControlItemLinks menuLinks(Manager, &menu);
  TdxBarItemLinks* links = &menuLinks;
  TdxBarItemLink* a = links->AddItem(Item(L"A"));
  TdxBarItemLink* hidden = links->AddItem(Item(L"H"));
  TdxBarItemLink* b = links->AddItem(Item(L"B"));
  // BeginGroup() answers whether a group starts at the link as shown, not merely whether the flag
  // was set. Hiding H passes its start to B, the next shown link, and showing H takes it back.
  hidden->SetBeginGroup(true);
  hidden->SetVisible(false);
  EXPECT_TRUE(b->BeginGroup());
  EXPECT_FALSE(a->BeginGroup());
  a->SetBeginGroup(true);
  EXPECT_FALSE(a->BeginGroup()) << "never at the first shown place";
  hidden->SetVisible(true);
  EXPECT_FALSE(b->BeginGroup());
  // A group start right after a separator is not drawn twice.
  TdxBarItemLink* separator = links->InsertLink(2);
  separator->SetItem(Item<TdxBarSeparator>(L"S"));
  b->SetBeginGroup(true);
  links->RebuildLinkLists();
  EXPECT_FALSE(b->BeginGroup());
}

TEST_F(BarModelTest, RecencyThresholdAndLimits) {
  // The threshold is the least use count plus this percentage of the distance to the greatest.
  // With counts 0, 2 and 10 it is 5, and raising B to exactly 5 makes it count, so the comparison
  // includes the threshold itself.
  Manager->SetMostRecentItemsPercents(50);
  TdxBar* bar = Manager->AddToolbar();
  TdxBarItemLinks* links = bar->ItemLinks();
  TdxBarItemLink* a = links->AddItem(Item(L"A"));
  TdxBarItemLink* b = links->AddItem(Item(L"B"));
  TdxBarItemLink* c = links->AddItem(Item(L"C"));
  a->SetUseCount(0);
  b->SetUseCount(2);
  c->SetUseCount(10);
  // Sets the recent order to C, B, A, from most used to least. SetUseCount is followed by explicit
  // moves because this test wants the order fixed, independent of how the counts were given.
  c->MoveToRecentIndex(0);
  b->MoveToRecentIndex(1);
  a->MoveToRecentIndex(2);
  EXPECT_EQ(links->GetRecentLinkCount(), 1) << "threshold 0 + 10 * 50 / 100 = 5: only C";
  b->SetUseCount(5);
  EXPECT_EQ(links->GetRecentLinkCount(), 2);
  // The least count is now B's 5, so the threshold becomes 7.5, rounded to 8. A with 7 and B with
  // 5 both fall below it, and C is left alone.
  a->SetUseCount(7);
  EXPECT_EQ(links->GetRecentLinkCount(), 1) << "threshold 5 + 5 * 50 / 100 = 8 (rounded)";
  a->SetUseCount(10);
  b->SetUseCount(10);
  EXPECT_EQ(links->GetRecentLinkCount(), -1) << "every link would be shown anyway";
  // Moves the link to the front of the recent order and raises its count from 10 to 11. The recent
  // order is then A, C, B, which explains why a limit of 2 shows A and C and leaves out B.
  a->MarkAsRecentlyUsed();
  EXPECT_EQ(a->GetRecentIndex(), 0);
  EXPECT_EQ(a->UseCount(), 11);

  links->SetRecentLinkLimit(0);
  EXPECT_EQ(links->GetShownLinkCount(), 0) << "a limit of 0 shows nothing";
  links->SetRecentLinkLimit(2);
  EXPECT_EQ(Shown(links), (std::vector<String>{L"A", L"C"})) << "the first two recent links, in visible order";
  links->SetRecentLinkLimit(-1);
  EXPECT_EQ(links->GetShownLinkCount(), 3);

  Manager->SetStyle(bmsStandard);
  EXPECT_EQ(links->GetRecentLinkCount(), -1);
  // With this style the limit is not taken over: it reads back as -1, the value that stands for no
  // limit.
  links->SetRecentLinkLimit(3);
  EXPECT_EQ(links->RecentLinkLimit(), -1);
}

TEST_F(BarModelTest, AcceleratorsGoThroughTheKeyboardLayout) {
  TdxBarSubMenuControlItemLinks links(Manager, nullptr);
  TdxBarItemLink* one = links.AddItem(Item(L"Item &1"));
  TdxBarItemLink* letter = links.AddItem(Item(L"&about"));
  // VkKeyScanW packs the virtual key into the low byte and the needed shift state into the high
  // byte. The mask keeps the key, which is what MatchesAccelerator compares on the current layout.
  const uint16_t vkA = VkKeyScanW(L'a') & 0xFF;
  struct {
    TdxBarItemLink* Link;
    uint16_t Key;
    TShiftState Shift;
    bool Matches;
  } cases[] = {
      {one, L'1', {}, true},          {one, L'1', {ssShift}, false}, {one, L'1', {ssCtrl}, false},
      {letter, vkA, {}, true},        {letter, vkA, {ssShift}, true}, {letter, vkA, {ssCtrl}, false},
      {letter, L'B', {}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.Link->MatchesAccelerator(c.Key, c.Shift), c.Matches) << UTF8Encode(c.Link->Caption()) << " " << c.Key;
  EXPECT_EQ(links.FindLinkByAccelerator(vkA, {ssAlt}, nullptr), letter) << "Alt is left out";
  // The third argument is the link after which the search begins. Starting behind the last link,
  // it has to go round to the first to find "Item &1".
  EXPECT_EQ(links.FindLinkByAccelerator(L'1', {}, letter), one) << "the search wraps";
  letter->Item()->SetEnabled(false);
  EXPECT_EQ(links.FindLinkByAccelerator(vkA, {}, nullptr), nullptr) << "a disabled item is not activated";
}

TEST_F(BarModelTest, LinkingAndFreeingLinks) {
  TdxBar* bar = Manager->AddToolbar();
  // The live count covers links of all collections, so it is taken as a base after the toolbar
  // exists and later checks are relative to it.
  const int live = TdxBarItemLink::LiveCount();
  TItem* item = Item(L"Item");
  TdxBarItemLink* link = bar->ItemLinks()->AddItem(item);
  EXPECT_EQ(TdxBarItemLink::LiveCount(), live + 1);
  EXPECT_EQ(item->LinkCount(), 1);
  // The link deletes itself here, so the pointer must not be used afterwards. The item lives on
  // without links and is used again below.
  link->SetItem(nullptr);
  EXPECT_EQ(TdxBarItemLink::LiveCount(), live) << "Item := nil frees the link";
  EXPECT_EQ(bar->ItemLinks()->Count(), 0);
  EXPECT_EQ(item->LinkCount(), 0);

  TPickyOwner picky;
  TdxBarSubMenuControlItemLinks links(Manager, &picky);
  links.AddItem(item);
  try {
    // Only the link is taken back on refusal. The item was made by the test, belongs to the form
    // and stays alive; the text raised is the one TPickyOwner wrote.
    links.AddItem(Item(L"Refused!"));
    ADD_FAILURE() << "the owner's refusal raises";
  } catch (const EdxException& e) {
    EXPECT_EQ(e.Message(), L"Not here: Refused!");
  }
  EXPECT_EQ(links.Count(), 1) << "the refused link is freed";
  EXPECT_EQ(TdxBarItemLink::LiveCount(), live + 1);

  TdxBarItemLink* own = links.Links(0);
  own->SetUserCaption(L"Mine");
  EXPECT_EQ(own->Caption(), L"Mine");
  EXPECT_TRUE(own->UserDefine().Contains(udCaption));
  // Taking udCaption out of the set also clears the stored user caption, so Caption() falls back
  // to the item's own "Item".
  own->SetUserDefine({});
  EXPECT_EQ(own->UserCaption(), L"");
  EXPECT_EQ(own->Caption(), L"Item");
  item->Free();
  EXPECT_EQ(links.Count(), 0) << "a freed item takes its links along";
  EXPECT_EQ(TdxBarItemLink::LiveCount(), live);
}

TEST_F(BarModelTest, MergingLinksByOrderAndByCaption) {
  TdxBar* target = Manager->AddToolbar();
  TdxBar* source = Manager->AddToolbar();
  TItem* first = Item(L"First");
  TItem* last = Item(L"Last");
  last->SetMergeOrder(10);
  TItem* middle = Item(L"Middle");
  middle->SetMergeOrder(5);
  // Both sub items merge by caption, so theirs gets no link of its own in the target. Its "Close"
  // joins "Open" in mine instead, giving 2 sub links there and 4 links, not 5, on the bar.
  TSubItem* mine = Item<TSubItem>(L"&File");
  TSubItem* theirs = Item<TSubItem>(L"&File");
  mine->SubItemLinks()->AddItem(Item(L"Open"));
  theirs->SubItemLinks()->AddItem(Item(L"Close"));
  target->ItemLinks()->AddItem(first);
  target->ItemLinks()->AddItem(mine);
  target->ItemLinks()->AddItem(last);
  source->ItemLinks()->AddItem(middle);
  source->ItemLinks()->AddItem(theirs);
  // Shown first, so that hiding by Merge and the return by UnMerge can both be seen.
  source->SetVisible(true);
  target->Merge(source);
  std::vector<String> captions;
  for (int i = 0; i < target->ItemLinks()->Count(); ++i) captions.push_back(target->ItemLinks()->Links(i)->Caption());
  EXPECT_EQ(captions, (std::vector<String>{L"First", L"&File", L"Middle", L"Last"}))
      << "by MergeOrder: behind the greatest order not above 5";
  EXPECT_EQ(mine->SubItemLinks()->Count(), 2) << "the sub items were merged by caption";
  EXPECT_FALSE(source->Visible()) << "the merged bar is hidden";
  EXPECT_EQ(target->ItemLinks()->Links(2)->MergeOrigin(), source);
  // Removes the links whose MergeOrigin is the source, inside the merged sub item too: "Middle"
  // leaves the bar and "Close" leaves mine, and the target's own links remain.
  target->UnMerge(source);
  EXPECT_EQ(target->ItemLinks()->Count(), 3);
  EXPECT_EQ(mine->SubItemLinks()->Count(), 1) << "links are unmerged by their origin";
  EXPECT_TRUE(source->Visible()) << "visibility comes back";
}

// --- Bars ----------------------------------------------------------------------------------

TEST_F(BarModelTest, MainMenuCaptionsAndMultiLine) {
  TdxBar* first = Manager->AddToolbar(true);
  TdxBar* second = Manager->AddToolbar();
  EXPECT_TRUE(first->IsMainMenu());
  EXPECT_TRUE(first->MultiLine());
  EXPECT_TRUE(first->WholeRow());
  first->SetMultiLine(false);
  EXPECT_TRUE(first->MultiLine()) << "refused while the main menu";
  // One bar at a time is the main menu. Passing the role on takes it from the first bar together
  // with the MultiLine that came with it.
  second->SetIsMainMenu(true);
  EXPECT_FALSE(first->IsMainMenu());
  EXPECT_FALSE(first->MultiLine());
  EXPECT_EQ(Manager->GetMainMenuBar(), second);
  second->SetCaption(first->Caption());
  EXPECT_NE(second->Caption(), first->Caption()) << "a duplicate caption is ignored";
  first->Free();
  EXPECT_EQ(Manager->Bars()->Count(), 1);
}

// Writes events as short texts into one list, so a single comparison checks both their order and
// their number. Each text reads the bar's state during the event: the manager it already knows,
// the name it still has, or its current docking style.
struct TBarEvents {
  std::vector<std::string> Seen;
  void Add(TdxBarManager* Sender, TdxBar* Bar) { Seen.push_back(Bar->BarManager() == Sender ? "add" : "add elsewhere"); }
  void Delete(TdxBarManager*, TdxBar* Bar) { Seen.push_back("delete " + UTF8Encode(Bar->Name())); }
  void Visible(TdxBarManager*, TdxBar* Bar) { Seen.push_back(Bar->Visible() ? "shown" : "hidden"); }
  void Docking(TdxBarManager*, TdxBar* Bar) { Seen.push_back("docking " + std::to_string(Bar->DockingStyle())); }
};

TEST_F(BarModelTest, BarEventsAndTheDockingPair) {
  TBarEvents events;
  // Named before a bar is added, because the bar's name is built from it: "Bars" gives "BarsBar1",
  // the text expected for the delete event.
  Manager->SetName(L"Bars");
  Manager->OnBarAdd = TdxBarEvent(&events, &TBarEvents::Add);
  Manager->OnBarDelete = TdxBarEvent(&events, &TBarEvents::Delete);
  Manager->OnBarVisibleChange = TdxBarEvent(&events, &TBarEvents::Visible);
  Manager->OnBarDockingStyleChange = TdxBarEvent(&events, &TBarEvents::Docking);
  TdxBar* bar = Manager->Bars()->Add();
  bar->SetVisible(true);
  // The repeated value raises no second event, so "shown" appears once in the list.
  bar->SetVisible(true);
  TObject placed;
  bar->SetDockControl(&placed);
  bar->SetDockingStyle(dsLeft);
  EXPECT_EQ(bar->DockControl(), nullptr) << "a docking style of its own lets the placed dock control go";
  // The three docking calls together give just two docking entries in the expected list, so a call
  // that brings no change stays silent.
  bar->DockTo(dsLeft, nullptr);
  bar->SetDockedLeft(-4);
  EXPECT_EQ(bar->DockedLeft(), 0);
  bar->SetRow(-2);
  EXPECT_EQ(bar->Row(), 0);
  bar->Free();
  EXPECT_EQ(events.Seen, (std::vector<std::string>{"add", "shown", "docking 0", "docking 1",
                                                   "delete BarsBar1"}));
  events.Seen.clear();
  Manager->Bars()->Add();
  // Destroys the manager and the bar just added. The events object still listens, which is how the
  // absence of a delete entry can be observed.
  Form->Free();
  // TearDown frees whatever Form points to, so a new form is needed here; Manager gets a new
  // object below for the same reason, as the old one went with the old form.
  Form = MakeForm();
  EXPECT_EQ(events.Seen, std::vector<std::string>{"add"}) << "no delete while the manager goes";
  Manager = new TdxBarManager(Form);
}

TEST_F(BarModelTest, AnItemMadeForALinkThatFailsIsFreed) {
  class TNoToolbarItem : public TdxBarItem {
   public:
    using TdxBarItem::TdxBarItem;
    // A toolbar's collection asks with place kind 0 and is refused; other kinds are accepted. The
    // refusal raises out of AddItem.
    bool CanBePlacedOn(int APlaceKind, TdxBar*, String& AReason) override {
      AReason = L"Menus only";
      return APlaceKind != 0;
    }
  };
  TdxBar* bar = Manager->AddToolbar();
  const int items = Manager->ItemCount();
  EXPECT_THROW(bar->ItemLinks()->AddItem(new TNoToolbarItem(Form)), EdxException);
  EXPECT_EQ(bar->ItemLinks()->Count(), 0);
  EXPECT_NE(bar->ItemLinks()->AddItemOfClass(TItem::StaticClass()), nullptr);
  // The two are the refused TNoToolbarItem, which stays with the manager although its link is
  // gone, and the TItem that AddItemOfClass created itself.
  EXPECT_EQ(Manager->ItemCount(), items + 2);
}

TEST_F(BarModelTest, ShortCutsAssignmentAndTheStatusBar) {
  TdxBar* bar = Manager->AddToolbar();
  TItem* save = Item(L"&Save");
  save->SetShortCut(0x4053);
  TCounter clicks;
  save->SetOnClick(TNotifyEvent(&clicks, &TCounter::Notify));
  bar->ItemLinks()->AddItem(Item(L"&Open"));
  bar->ItemLinks()->AddItem(save);
  EXPECT_TRUE(bar->HandleShortCut(0x4053));
  EXPECT_EQ(clicks.Calls, 1);
  EXPECT_FALSE(bar->HandleShortCut(0x4054));
  EXPECT_FALSE(bar->HandleShortCut(0)) << "no key, no search";
  save->SetEnabled(false);
  EXPECT_FALSE(bar->HandleShortCut(0x4053));
  EXPECT_EQ(clicks.Calls, 1);

  // This hidden link, the key tip and MultiLine are set on the source just before Assign, so the
  // checks on the copy can tell what travels along and what does not.
  bar->ItemLinks()->Links(1)->SetVisible(false);
  bar->KeyTip = L"B";
  bar->SetMultiLine(true);
  bar->SetCaption(L"Source");
  TdxBar* copy = Manager->AddToolbar();
  copy->Assign(bar);
  EXPECT_NE(copy->Caption(), L"Source") << "captions stay unique";
  ASSERT_EQ(copy->ItemLinks()->Count(), 2);
  // The copy has links of its own to the same items; the items are not duplicated.
  EXPECT_EQ(copy->ItemLinks()->Links(1)->Item(), save);
  EXPECT_FALSE(copy->ItemLinks()->Links(1)->Visible()) << "visibility is copied once the copy ends";
  EXPECT_EQ(copy->ItemLinks()->GetVisibleLinkCount(), 1);
  EXPECT_EQ(copy->KeyTip, L"") << "key tips and MultiLine are not copied";
  EXPECT_FALSE(copy->MultiLine());

  // A bar without border, docked at the bottom and filling its row is taken for a status bar, and
  // it then shows a size grip until SizeGrip is turned off.
  bar->SetBorderStyle(bbsNone);
  bar->SetDockingStyle(dsBottom);
  bar->SetWholeRow(true);
  EXPECT_TRUE(bar->IsStatusBar());
  EXPECT_TRUE(bar->IsSizeGripShown());
  bar->SetSizeGrip(false);
  EXPECT_FALSE(bar->IsSizeGripShown());
}

TEST_F(BarModelTest, MergeErrorsHaveTheirTexts) {
  TdxBar* a = Manager->AddToolbar();
  TdxBar* b = Manager->AddToolbar();
  TdxBar* c = Manager->AddToolbar();
  a->SetCaption(L"A");
  b->SetCaption(L"B");
  c->SetCaption(L"C");
  // The single valid merge of the setup: B is in A, and C is free. The cases below are built
  // around this state, and as each raises before changing anything, their order does not matter.
  a->Merge(b);
  struct {
    std::function<void()> Call;
    const wchar_t* Text;
  } cases[] = {
      {[&] { b->Merge(c); }, L"You cannot merge a toolbar with a toolbar that is already merged"},
      {[&] { a->Merge(nullptr); }, L"You cannot merge with the specified toolbar"},
      {[&] { a->Merge(a); }, L"You cannot merge with the specified toolbar"},
      {[&] { a->Merge(b); }, L"The 'B' toolbar is already merged with the 'A' toolbar"},
      {[&] { c->Merge(a); }, L"The 'A' toolbar has merged toolbars"},
      {[&] { a->UnMerge(a); }, L"You cannot unmerge the specified toolbar"},
      {[&] { c->UnMerge(b); }, L"The 'B' toolbar is not merged with the 'C' toolbar"},
  };
  for (const auto& k : cases) {
    try {
      k.Call();
      ADD_FAILURE() << "no error for " << UTF8Encode(k.Text);
    } catch (const EdxException& e) {
      EXPECT_EQ(e.Message(), k.Text);
    }
  }
  EXPECT_EQ(a->MergedBarCount(), 1) << "nothing changed";
  // C is merged into no bar, so this passes silently. Compare c->UnMerge(b) above, which raises
  // because B is merged into another bar.
  a->UnMerge(c);
  EXPECT_EQ(a->MergedBarCount(), 1) << "unmerging a bar merged into none does nothing";

  // A bar made by merging goes when its last merged bar leaves.
  TdxBar* made = Manager->AddToolbar();
  made->CreatedByMerging = true;
  made->Merge(c);
  // Counted while the made bar still exists. Unmerging its last bar frees it, so the count drops
  // by one and the pointer is no longer valid.
  const int bars = Manager->Bars()->Count();
  made->UnMerge(c);
  EXPECT_EQ(Manager->Bars()->Count(), bars - 1);
  TdxBar* kept = Manager->AddToolbar();
  kept->CreatedByMerging = true;
  kept->KeepWhenEmptied = true;
  kept->Merge(c);
  // Null names no particular bar and unmerges what is there. Emptied this way, the bar is hidden
  // instead of freed because KeepWhenEmptied is set, so it can still be asked afterwards.
  kept->UnMerge(nullptr);
  EXPECT_TRUE(kept->Hidden());
  EXPECT_FALSE(kept->Visible());
}

TEST_F(BarModelTest, TheResetQuestion) {
  TdxBar* bar = Manager->AddToolbar();
  bar->SetCaption(L"Standard");
  TDialogAnswerScope answers;
  // Queues the answer before the question comes up, so no real dialog waits for a user. Cancelling
  // keeps the reset from going ahead; the test looks at the question alone.
  answers.Expect(dkMessageBox, IDCANCEL);
  bar->ResetWithConfirmation();
  ASSERT_EQ(answers.Requests().size(), 1u);
  EXPECT_EQ(answers.Requests()[0].Text, L"Are you sure you want to reset the changes made to the 'Standard' toolbar?");
  // The masks cut the type down to its button and icon bits, so other flags of the message box do
  // not affect the comparison.
  EXPECT_EQ(answers.Requests()[0].Type & (MB_TYPEMASK | MB_ICONMASK), UINT(MB_OKCANCEL | MB_ICONEXCLAMATION));
}

// --- Categories and groups -----------------------------------------------------------------

TEST_F(BarModelTest, CategoriesKeepTheItemsInStep) {
  struct {
    const char* What;
    std::function<void(TStrings*)> Change;
    std::vector<String> Names;
    std::vector<int> Categories;  // of items a0, b0, c1, d2 (-1: freed)
  } cases[] = {
      {"delete 1", [](TStrings* s) { s->Delete(1); }, {L"Default", L"Two"}, {0, 0, -1, 1}},
      {"move 0 to 2", [](TStrings* s) { s->Move(0, 2); }, {L"One", L"Two", L"Default"}, {2, 2, 0, 1}},
      {"move 2 to 0", [](TStrings* s) { s->Move(2, 0); }, {L"Two", L"Default", L"One"}, {1, 1, 2, 0}},
      {"exchange 0 and 2", [](TStrings* s) { s->Exchange(0, 2); }, {L"Two", L"One", L"Default"}, {2, 2, 1, 0}},
      {"insert at 1", [](TStrings* s) { s->Insert(1, L"New"); }, {L"Default", L"New", L"One", L"Two"}, {0, 0, 2, 3}},
      {"move out of range", [](TStrings* s) { s->Move(0, 9); }, {L"Default", L"One", L"Two"}, {0, 0, 1, 2}},
  };
  for (const auto& c : cases) {
    Manager->Categories()->Clear();
    for (const wchar_t* name : {L"Default", L"One", L"Two"}) Manager->Categories()->Add(name);
    std::vector<TItem*> items{Item(L"a", 0), Item(L"b", 0), Item(L"c", 1), Item(L"d", 2)};
    std::vector<TcxObjectLink*> alive;
    // An object link loses its target when the object is destroyed. This lets the test learn that
    // an item was freed by the change without touching the item itself.
    for (TItem* item : items) alive.push_back(CreateObjectLink(item));
    c.Change(Manager->Categories());
    std::vector<String> names;
    for (int i = 0; i < Manager->Categories()->Count(); ++i) names.push_back(Manager->Categories()->Strings(i));
    EXPECT_EQ(names, c.Names) << c.What;
    for (size_t i = 0; i < items.size(); ++i) {
      const int category = alive[i]->Target() ? items[i]->Category() : -1;
      EXPECT_EQ(category, c.Categories[i]) << c.What << " item " << i;
      // Items still alive are freed before the next case clears the categories, so each case
      // begins with its own four.
      if (alive[i]->Target()) items[i]->Free();
      FreeObjectLink(alive[i]);
    }
  }
  Manager->Categories()->Clear();
  Manager->Categories()->Add(L"Only");
  Manager->Categories()->Delete(0);
  ASSERT_EQ(Manager->Categories()->Count(), 1);
  EXPECT_EQ(Manager->Categories()->Strings(0), L"Default") << "the list never stays empty";
}

TEST_F(BarModelTest, GroupsSwitchTheirItemsAndRefuseRecursion) {
  TdxBarGroup* outer = Manager->AddGroup();
  TdxBarGroup* inner = Manager->AddGroup();
  TItem* a = Item(L"A");
  TItem* b = Item(L"B");
  outer->AddItem(a);
  outer->AddItem(inner);
  inner->AddItem(b);
  outer->AddItem(a);
  EXPECT_EQ(outer->ItemCount(), 2) << "once each";
  // Adding outer to inner would close a circle through outer, and adding inner to itself is the
  // direct form. Both are refused with the same text, and inner keeps its one item.
  for (TdxBarGroup* looping : {outer, inner}) {
    try {
      inner->AddItem(looping);
      ADD_FAILURE() << "a group that would hold itself";
    } catch (const EdxException& e) {
      EXPECT_EQ(e.Message(), L"You cannot create recursive groups");
    }
  }
  EXPECT_EQ(inner->ItemCount(), 1);
  // The value goes from outer to inner, which is an item of outer like any other, and from there
  // to B.
  outer->SetVisible(ivNever);
  EXPECT_EQ(a->Visible(), ivNever);
  EXPECT_EQ(b->Visible(), ivNever) << "nested groups pass it on";
  outer->SetEnabled(false);
  EXPECT_FALSE(b->Enabled());
  // Whatever locking of the manager went on during the switches has been released again.
  EXPECT_FALSE(Manager->IsUpdateLocked());
  b->Free();
  EXPECT_EQ(inner->ItemCount(), 0) << "a freed member leaves the group";
}

// --- Small classes -------------------------------------------------------------------------

TEST_F(BarModelTest, AssigningAnItemAndTheBackgrounds) {
  Manager->Categories()->Add(L"Edit");
  TItem* source = Item(L"&Find...", 1);
  source->SetHint(L"Find|Finds text");
  source->SetMergeKind(mkNone);
  source->SetShortCut(0x4046);
  source->SetImageIndex(3);
  TItem* copy = Item(L"");
  copy->Assign(source);
  EXPECT_EQ(copy->Caption(), L"&Find...");
  EXPECT_EQ(copy->Hint(), L"Find|Finds text") << "the hint is copied as it is";
  EXPECT_EQ(copy->Category(), 1);
  EXPECT_EQ(copy->MergeKind(), mkNone);
  EXPECT_EQ(copy->ShortCut(), 0x4046);
  EXPECT_EQ(copy->ImageIndex(), 3);

  // A base for the comparisons below, which look at how much each call adds and not at the total.
  const int updates = Manager->UpdateCount();
  TBitmap tile;
  tile.SetWidth(8);
  tile.SetHeight(8);
  Manager->Backgrounds()->SetBar(&tile);
  EXPECT_EQ(Manager->UpdateCount(), updates + 1) << "a new bar background restyles the manager";
  Manager->Backgrounds()->SetSubMenu(&tile);
  EXPECT_EQ(Manager->UpdateCount(), updates + 1) << "the sub-menu background is only kept";
  EXPECT_EQ(Manager->Backgrounds()->SubMenu()->Width(), 8);
  Manager->Backgrounds()->SetBar(nullptr);
  EXPECT_EQ(Manager->UpdateCount(), updates + 2) << "clearing a background that was there restyles";
}

TEST_F(BarModelTest, ObjectListsAndKeyTips) {
  TdxObjectList list;
  TObject a, b;
  list.AddUnique(&a);
  list.AddUnique(&a);
  list.AddUnique(nullptr);
  list.AddUnique(&b);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Last(), &b);
  EXPECT_EQ(list.ItemOrNil(5), nullptr);
  TdxObjectList copy;
  copy.Add(&b);
  // Replaces the contents: the copy held B beforehand and ends with A and B, not with three
  // entries.
  list.CopyTo(&copy);
  EXPECT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy.Items(0), &a);

  // Stands in for real key tip windows. Add records the text and returns a non-null object as the
  // window, and Remove just counts, so repeated calls on the tip become visible.
  struct TWindows : IdxBarKeyTipWindowsManager {
    std::vector<String> Shown;
    int Removed = 0;
    TObject Window;
    TObject* Add(const String& C, const TPoint&, uint8_t, uint8_t, uint8_t) override {
      Shown.push_back(C);
      return &Window;
    }
    void Remove(TObject*) override { ++Removed; }
  } windows;
  TdxBarKeyTipInfo info;
  info.KeyTip = L"fx";
  TdxBarKeyTipData tip(info);
  tip.ShowKeyTipWindow(&windows);
  // A second show while the window is up adds nothing, and a second close below removes nothing:
  // one window, one removal. The text "fx" reaches Add in capitals.
  tip.ShowKeyTipWindow(&windows);
  EXPECT_EQ(windows.Shown, (std::vector<String>{L"FX"}));
  tip.CloseKeyTipWindow(&windows);
  tip.CloseKeyTipWindow(&windows);
  EXPECT_EQ(windows.Removed, 1);
  EXPECT_EQ(tip.Window(), nullptr);
}

}  // namespace
