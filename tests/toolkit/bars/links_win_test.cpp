// Link collections as the manager and the bar windows see them: the manager's
// link events (made, changed, freed, placed by a merge) and a shown toolbar
// following its links' changes without being asked to rebuild.
#include <string>
#include <vector>

#include "dxBarButtons_win.h"
#include "dxBarControl_win.h"
#include "dxBarEdit_win.h"
#include "barcontrol_test_support.h"
#include "bars_test_support.h"

using enum TdxBarItemMergeKind;

namespace {

using namespace bars_test;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

class LinksTest : public testing::Test {
 protected:
  void SetUp() override {
    Form = MakeForm();
    Form->SetClientWidth(500);
    Manager = new TdxBarManager(Form);
    Manager->SetStyle(bmsFlat);
    Bar = Manager->Bars()->Add();
  }
  void TearDown() override {
    if (Form) Form->Free();
  }
  TdxBarButton* Button(const String& Caption, int MergeOrder = 0) {
    auto* button = new TdxBarButton(Form);
    button->SetCaption(Caption);
    button->SetCategory(0);
    button->SetMergeOrder(MergeOrder);
    return button;
  }
  static std::vector<String> Captions(TdxBarItemLinks* Links) {
    std::vector<String> captions;
    for (int i = 0; i < Links->Count(); ++i) captions.push_back(Links->Links(i)->Caption());
    return captions;
  }
  THostForm* Form = nullptr;
  TdxBarManager* Manager = nullptr;
  TdxBar* Bar = nullptr;
};

struct TLinkEvents {
  std::vector<std::string> Seen;
  // What a merge handler answers for the link captioned Redirect: a kind and an index.
  String Redirect;
  TdxBarItemMergeKind Kind = mkAdd;
  int Index = 0;
  static std::string Of(TdxBarItemLink* Link) { return UTF8Encode(Link->Caption()); }
  void Add(TdxBarManager*, TdxBarItemLink*) { Seen.push_back("add"); }
  void Change(TdxBarManager*, TdxBarItemLink* Link) { Seen.push_back("change " + Of(Link)); }
  void Delete(TdxBarManager*, TdxBarItemLink* Link) { Seen.push_back("delete " + Of(Link)); }
  void Merge(TdxBarManager*, TdxBarItemLinks*, TdxBarItemLinks*, TdxBarItemLink* Link, TdxBarItemMergeKind& AKind,
             int& AIndex) {
    Seen.push_back("merge " + Of(Link) + " at " + std::to_string(AIndex));
    if (Link->Caption() != Redirect) return;
    AKind = Kind;
    AIndex = Index;
  }
};

TEST_F(LinksTest, TheManagerHearsOfLinksMadeChangedFreedAndMerged) {
  TLinkEvents events;
  Manager->OnItemLinkAdd = TdxBarItemLinkEvent(&events, &TLinkEvents::Add);
  Manager->OnItemLinkChange = TdxBarItemLinkEvent(&events, &TLinkEvents::Change);
  Manager->OnItemLinkDelete = TdxBarItemLinkEvent(&events, &TLinkEvents::Delete);
  Manager->OnMergeItemLink = TdxBarMergeItemLinkEvent(&events, &TLinkEvents::Merge);
  TdxBarItemLink* link = Bar->ItemLinks()->AddLink();
  link->SetItem(Button(L"A"));
  link->SetBeginGroup(true);
  Bar->ItemLinks()->AddItem(Button(L"B", 5));  // linked inside the collection's update: no change of its own
  link->SetItem(nullptr);
  EXPECT_EQ(events.Seen, (std::vector<std::string>{"add", "change A", "change A", "add", "delete "}));

  // Each merged link is offered to the handler, which may move or drop it.
  struct Case {
    const wchar_t* Redirect;
    TdxBarItemMergeKind Kind;
    int Index;
    std::vector<String> Merged;
  };
  const Case cases[] = {
      {L"", mkAdd, 0, {L"B", L"C", L"D"}},         // as computed: both behind B (order 5)
      {L"C", mkAdd, 0, {L"C", L"D", L"B"}},        // moved to the front, D follows it by order
      {L"C", mkNone, 0, {L"B", L"D"}},             // dropped
      {L"D", mkAdd, 9, {L"B", L"C"}},              // beyond the end: dropped
      {L"D", mkMergeByCaption, 0, {L"B", L"C"}},   // no sub item to merge into: dropped
  };
  for (const Case& c : cases) {
    TdxBar* source = Manager->Bars()->Add();
    source->ItemLinks()->AddItem(Button(L"C", 7));
    source->ItemLinks()->AddItem(Button(L"D", 9));
    events.Seen.clear();
    events.Redirect = c.Redirect;
    events.Kind = c.Kind;
    events.Index = c.Index;
    Bar->Merge(source);
    EXPECT_EQ(Captions(Bar->ItemLinks()), c.Merged) << c.Redirect;
    EXPECT_EQ(events.Seen.front(), "merge C at 1") << c.Redirect;
    Bar->UnMerge(source);
    EXPECT_EQ(Captions(Bar->ItemLinks()), std::vector<String>{L"B"}) << c.Redirect;
    source->Free();
  }

  events.Seen.clear();
  Form->Free();
  Form = nullptr;
  EXPECT_EQ(events.Seen, std::vector<std::string>{}) << "nothing is told while the form goes";
}

// A form goes last to first: its items before the bars that link them, each
// item taking its links along. The lists are not rebuilt while the bars go,
// yet whatever an item's last handler reads of them names exactly the links
// whose items are still there, in collection order.
TEST_F(LinksTest, ListsNameOnlyTheLinksLeftWhileTheFormIsFreed) {
  TdxBar* second = Manager->Bars()->Add();
  std::vector<TdxBarItem*> items;
  for (int i = 0; i < 5; ++i) items.push_back(Button(L"B" + IntToStr(i)));
  for (int i = 0; i < 5; ++i) {
    Bar->ItemLinks()->AddItem(items[size_t(i)]);
    second->ItemLinks()->AddItem(items[size_t(4 - i)]);
    second->ItemLinks()->AddItem(items[size_t(i)]);
  }
  struct TWatch {
    std::vector<TdxBar*> Bars;
    std::vector<std::string> Seen;
    void Destroyed(TObject* Sender) {
      std::string line = UTF8Encode(static_cast<TdxBarItem*>(Sender)->Caption()) + ":";
      for (TdxBar* bar : Bars) {
        TdxBarItemLinks* links = bar->ItemLinks();
        std::string all;
        for (int i = 0; i < links->Count(); ++i) all += UTF8Encode(links->Links(i)->Caption());
        auto listed = [&](int Count, auto Get) {
          std::string names;
          for (int i = 0; i < Count; ++i) names += UTF8Encode((links->*Get)(i)->Caption());
          return names == all ? std::string("=") : "available " + all + " listed " + names;
        };
        line += " " + all + listed(links->GetAvailableLinkCount(), &TdxBarItemLinks::GetAvailableLink) +
                listed(links->GetVisibleLinkCount(), &TdxBarItemLinks::GetVisibleLink) +
                listed(links->GetShownLinkCount(), &TdxBarItemLinks::GetShownLink);
      }
      Seen.push_back(line);
    }
  } watch{{Bar, second}, {}};
  for (TdxBarItem* item : items) item->OnDestroy = TNotifyEvent(&watch, &TWatch::Destroyed);
  Form->Free();
  Form = nullptr;
  EXPECT_EQ(watch.Seen, (std::vector<std::string>{
                            "B4: B0B1B2B3B4=== B4B0B3B1B2B2B1B3B0B4===",
                            "B3: B0B1B2B3=== B0B3B1B2B2B1B3B0===",
                            "B2: B0B1B2=== B0B1B2B2B1B0===",
                            "B1: B0B1=== B0B1B1B0===",
                            "B0: B0=== B0B0===",
                        }));
}

// A shown toolbar follows what its links do: a hidden link loses its control,
// a link shown again, a new link and a new group start are laid out at once.
TEST_F(LinksTest, AShownToolbarFollowsItsLinks) {
  for (const wchar_t* caption : {L"One", L"Two", L"Three"}) Bar->ItemLinks()->AddItem(Button(caption));
  Bar->SetDockingStyle(dsTop);
  Bar->SetUseRestSpace(true);  // the row's room is the bar's: nothing goes behind the mark
  Bar->SetVisible(true);
  Form->Show();
  Pump();
  TCustomdxBarControl* toolbar = Bar->GetBarControl();
  ASSERT_NE(toolbar, nullptr);
  auto controls = [&] {
    std::vector<String> shown;
    TCustomdxBarControlViewInfo* info = toolbar->ViewInfo();
    for (int i = 0; i < info->GetItemControlCount(); ++i)
      shown.push_back(info->GetItemControlViewInfo(i)->Control()->ItemLink()->Caption());
    return shown;
  };
  auto left = [&](int Index) { return Bar->ItemLinks()->Links(Index)->Control()->ItemRect().Left; };
  ASSERT_EQ(controls(), (std::vector<String>{L"One", L"Two", L"Three"}));
  TdxBarItemLink* two = Bar->ItemLinks()->Links(1);
  const int threeAt = left(2);

  two->SetVisible(false);
  EXPECT_EQ(two->Control(), nullptr);
  EXPECT_EQ(controls(), (std::vector<String>{L"One", L"Three"}));
  EXPECT_LT(left(2), threeAt) << "Three moved into Two's place";
  two->SetVisible(true);
  ASSERT_NE(two->Control(), nullptr);
  EXPECT_EQ(controls(), (std::vector<String>{L"One", L"Two", L"Three"}));
  EXPECT_EQ(left(2), threeAt);

  Bar->ItemLinks()->Links(2)->SetBeginGroup(true);
  EXPECT_GT(left(2), threeAt) << "a group start makes room for its separator";
  Bar->ItemLinks()->AddItem(Button(L"Four"));
  EXPECT_EQ(controls(), (std::vector<String>{L"One", L"Two", L"Three", L"Four"}));
  two->SetUserCaption(L"A much longer caption for two");
  EXPECT_GT(left(2), threeAt + 40) << "a user caption re-lays the bar out";
}

// A link's width is its user width when that is in force, else an edit
// item's own width, else 0 (the control sizes itself); a shown toolbar gives
// the edit the width its link reports, and follows the item's width.
TEST_F(LinksTest, AnEditItemsLinkReportsTheItemsWidth) {
  auto* edit = new TdxBarEdit(Form);
  edit->SetCategory(0);
  edit->SetWidth(120);
  TdxBarItemLink* editLink = Bar->ItemLinks()->AddItem(edit);
  TdxBarItemLink* buttonLink = Bar->ItemLinks()->AddItem(Button(L"Button"));
  struct {
    const char* Name;
    TdxBarItemLink* Link;
    int UserWidth;  // 0: no user width
    int Expected;
  } cases[] = {
      {"edit", editLink, 0, 120},
      {"edit with a user width", editLink, 70, 70},
      {"button", buttonLink, 0, 0},
      {"button with a user width", buttonLink, 50, 50},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Name);
    k.Link->SetUserDefine({});
    if (k.UserWidth) k.Link->SetUserWidth(k.UserWidth);
    EXPECT_EQ(k.Link->GetWidth(), k.Expected);
  }
  editLink->SetUserDefine({});
  Bar->SetDockingStyle(dsTop);
  Bar->SetVisible(true);
  Form->Show();
  Pump();
  ASSERT_NE(editLink->Control(), nullptr);
  const int shown = editLink->Control()->ItemRect().Right - editLink->Control()->ItemRect().Left;
  edit->SetWidth(180);
  Pump();
  EXPECT_EQ(editLink->GetWidth(), 180);
  EXPECT_EQ(editLink->Control()->ItemRect().Right - editLink->Control()->ItemRect().Left, shown + 60)
      << "the toolbar gives the edit its new width";
}

// An item's alignment changed while its toolbar shows moves the item at once:
// to the row's end, to the middle of what is left, back to its place.
TEST_F(LinksTest, AnAlignmentChangeReLaysAShownToolbar) {
  for (const wchar_t* caption : {L"One", L"Two", L"Three"}) Bar->ItemLinks()->AddItem(Button(caption));
  Bar->SetDockingStyle(dsTop);
  Bar->SetUseRestSpace(true);
  Bar->SetVisible(true);
  Form->Show();
  Pump();
  TCustomdxBarControl* toolbar = Bar->GetBarControl();
  ASSERT_NE(toolbar, nullptr);
  TdxBarItemLink* three = Bar->ItemLinks()->Links(2);
  auto rect = [&] { return three->Control()->ItemRect(); };
  const TRect home = rect();
  const int twoEnds = Bar->ItemLinks()->Links(1)->Control()->ItemRect().Right;
  const int width = home.Right - home.Left;
  ASSERT_GT(toolbar->ClientWidth() - home.Right, 3 * width) << "room to move";
  const struct {
    TdxBarItemAlign Align;
    const char* Where;
  } cases[] = {{iaRight, "at the row's end"}, {iaCenter, "in the middle"}, {iaLeft, "back home"}};
  int rowEnd = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Where);
    three->Item()->SetAlign(c.Align);
    ASSERT_NE(three->Control(), nullptr);
    const TRect r = rect();
    EXPECT_EQ(r.Right - r.Left, width);
    if (c.Align == iaRight) {
      rowEnd = r.Right;
      EXPECT_GT(r.Left, home.Left + 2 * width);
    } else if (c.Align == iaCenter) {
      EXPECT_NEAR(r.Left - twoEnds, rowEnd - r.Right, 1);
    } else {
      EXPECT_EQ(r, home);
    }
  }
}

// A menu opened from another answers the options it does not set from that
// one, and uses recent items only when that one does.
TEST_F(LinksTest, AMenuOpenedFromAnotherFollowsIt) {
  TdxBarSubMenuControlItemLinks outer(Manager, nullptr), inner(Manager, nullptr);
  outer.AddItem(Button(L"Opener"));
  inner.AddItem(Button(L"Used"));
  TTestBarControl* outerBar = ShowTestBarControl(Manager, Form, &outer, 200, 60);
  TTestBarControl* innerBar = ShowTestBarControl(Manager, Form, &inner, 200, 60);
  innerBar->SetParentBar(outerBar);

  outer.ItemOptions()->SetShowDescriptions(true);
  outer.ItemOptions()->SetSize(misLarge);
  inner.ItemOptions()->SetSize(misNormal);
  EXPECT_TRUE(inner.ShowDescriptions()) << "not set here: the outer menu's";
  EXPECT_EQ(inner.GetMenuItemSize(), misNormal) << "set here: its own";
  EXPECT_TRUE(inner.ShowShortCuts()) << "set nowhere: the default";

  EXPECT_TRUE(inner.UsesRecentItems());
  outer.SetUseRecentItems(false);
  EXPECT_FALSE(inner.UsesRecentItems());
  outer.SetUseRecentItems(true);
  innerBar->Free();
  outerBar->Free();
}

}  // namespace
