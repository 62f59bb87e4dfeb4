// Component ownership, names, free notification, persistence and collections.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Classes.h"

namespace {

// Checks ownership, names and notifications of components, then assignment and collections, with
// small classes that record what is done to them. Probes write their names to the two global
// lists, because a freed probe can no longer be asked, and keep the notifications they get in a
// list of their own. The globals are shared by the tests, so a test that compares one clears it
// first. The collection classes record their updates and notes in the same way.
std::vector<String> GFreed;  // names of components in the order they were freed
std::vector<String> GCleared;  // names of components whose buddy went, in order

// A component that leaves a trace of its destruction, of the notifications it hears and of the
// loss of its buddy.
class TProbe : public TComponent {
  VAMIRE_CLASS(TProbe, TComponent)
 public:
  using TComponent::TComponent;
  // Runs before the base destructor, so the name is still there, and an owner enters its name
  // before the components it owns.
  ~TProbe() override { GFreed.push_back(Name()); }

  // A reference to a component owned elsewhere, cleared when that one goes.
  void SetBuddy(TComponent* Value) {
    // The old buddy is released before the pointer changes; otherwise it would keep a subscription
    // that nobody could withdraw.
    if (FBuddy) FBuddy->RemoveFreeNotification(this);
    FBuddy = Value;
    if (FBuddy) FBuddy->FreeNotification(this);
  }
  TComponent* Buddy() const { return FBuddy; }
  // Holds bare pointers, which may outlive their components: compare them, but do not follow them.
  std::vector<std::pair<TComponent*, TOperation>> Heard;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    inherited::Notification(AComponent, Operation);
    Heard.emplace_back(AComponent, Operation);
    // Removals of other components arrive here too, so only the buddy's own may clear the
    // reference.
    if (Operation == opRemove && AComponent == FBuddy) {
      FBuddy = nullptr;
      GCleared.push_back(Name());
    }
  }

 private:
  TComponent* FBuddy = nullptr;
};

// The constructor inserts the component into its owner before SetName runs, so the owner hears of
// it while it has no name. With a null owner the caller must free the result.
TProbe* Named(TComponent* owner, const wchar_t* name) {
  auto* c = new TProbe(owner);
  c->SetName(name);
  return c;
}

TEST(ComponentTest, FreeingAnOwnerFreesItsComponentsLastToFirst) {
  GFreed.clear();
  auto* form = Named(nullptr, L"Form");
  auto* a = Named(form, L"A");
  Named(form, L"B");
  Named(a, L"A1");
  // A1 belongs to A, so the form counts only A and B.
  EXPECT_EQ(form->ComponentCount(), 2);
  EXPECT_EQ(a->Owner(), form);
  EXPECT_EQ(form->FindComponent(L"b"), form->Components(1));  // names compare without case
  form->Free();
  // The form notes itself first, then its components go from the last: B, then A, whose own A1
  // follows.
  EXPECT_EQ(GFreed, (std::vector<String>{L"Form", L"B", L"A", L"A1"}));
}

TEST(ComponentTest, OwnedComponentsAreMarkedDestroyingBeforeAnyDestructorRuns) {
  struct TWatcher : TComponent {
    using TComponent::TComponent;
    TComponent* Sibling = nullptr;
    // Points to a variable of the test, since the watcher is gone by the time the result is read.
    bool* SiblingWasDestroying = nullptr;
    // Reads the sibling while it is still alive, which relies on the watcher being the later one
    // and so freed first.
    ~TWatcher() override { *SiblingWasDestroying = Sibling->ComponentState().Contains(csDestroying); }
  };
  auto* form = new TComponent(nullptr);
  auto* sibling = new TComponent(form);
  auto* watcher = new TWatcher(form);  // freed before its sibling
  bool seen = false;
  watcher->Sibling = sibling;
  watcher->SiblingWasDestroying = &seen;
  form->Free();
  EXPECT_TRUE(seen);
}

TEST(ComponentTest, FreedComponentClearsReferencesThroughNotification) {
  GFreed.clear();
  auto* form1 = Named(nullptr, L"Form1");
  auto* form2 = Named(nullptr, L"Form2");
  auto* label = Named(form1, L"Label1");
  auto* edit = Named(form2, L"Edit1");
  auto* sibling = Named(form2, L"Edit2");
  label->SetBuddy(edit);    // owned elsewhere: free notification
  sibling->SetBuddy(edit);  // same owner: the owner tells its components
  EXPECT_TRUE(edit->ComponentState().Contains(csFreeNotification));
  edit->Free();
  EXPECT_EQ(label->Buddy(), nullptr);
  EXPECT_EQ(sibling->Buddy(), nullptr);
  EXPECT_EQ(form2->ComponentCount(), 1);
  // Withdrawn notifications are not sent: freeing the watcher first leaves nothing dangling.
  auto* edit3 = Named(form2, L"Edit3");
  label->SetBuddy(edit3);
  label->SetBuddy(nullptr);
  // Empties the list, so whatever is in it afterwards can only come from freeing Edit3.
  label->Heard.clear();
  edit3->Free();
  // The label lives in the other form, so without a subscription no path leads to it.
  EXPECT_TRUE(label->Heard.empty());
  form1->Free();
  form2->Free();
}

TEST(ComponentTest, WatcherFreedBeforeTheWatchedLeavesNoSubscription) {
  auto* watched = new TProbe(nullptr);
  auto* watcher = new TProbe(nullptr);
  watcher->SetBuddy(watched);
  // The probe's destructor does not release its buddy, so the base class has to withdraw the
  // subscription.
  watcher->Free();
  // The flag goes away with the last subscription.
  EXPECT_FALSE(watched->ComponentState().Contains(csFreeNotification));
  watched->Free();  // would reach the freed watcher if it were still subscribed
}

// Every watcher still subscribed is told once, the last to subscribe first,
// whichever others withdrew or were freed before: the first, a middle one, the last.
TEST(ComponentTest, ManyWatchersAreToldLastSubscribedFirst) {
  for (const int gone : {0, 2, 4}) {
    SCOPED_TRACE(testing::Message() << "watcher " << gone << " gone");
    // A watcher can leave in two ways, by withdrawing or by being freed, and both must leave the
    // order of the others intact.
    for (const bool freed : {false, true}) {
      GCleared.clear();
      auto* watched = Named(nullptr, L"Watched");
      std::vector<TProbe*> watchers;
      for (int i = 0; i < 5; ++i) {
        watchers.push_back(Named(nullptr, (L"W" + std::to_wstring(i)).c_str()));
        watchers.back()->SetBuddy(watched);
      }
      if (freed) watchers[size_t(gone)]->Free();
      else watchers[size_t(gone)]->SetBuddy(nullptr);
      watched->Free();
      // With watcher 2 gone the expected list is W4, W3, W1, W0.
      std::vector<String> told;
      for (int i = 4; i >= 0; --i)
        if (i != gone) told.push_back(L"W" + std::to_wstring(i));
      EXPECT_EQ(GCleared, told);
      // A watcher already freed above must not be freed again.
      for (int i = 0; i < 5; ++i)
        if (!freed || i != gone) watchers[size_t(i)]->Free();
    }
  }
}

TEST(ComponentTest, NamesAreIdentifiersAndUniquePerOwner) {
  auto form = std::make_unique<TComponent>(nullptr);
  auto* a = Named(form.get(), L"Button1");
  struct TCase {
    const wchar_t* name;
    // The messages quote the name as it was asked for, so EDIT1 is reported in upper case although
    // the existing component is Edit1.
    const wchar_t* message;  // null: accepted
  } cases[] = {
      {L"Button1", nullptr},  // unchanged
      {L"button1", nullptr},  // own name in another case
      {L"_x9", nullptr},
      {L"", nullptr},
      {L"9lives", L"'9lives' is not a valid component name"},
      {L"Two words", L"'Two words' is not a valid component name"},
      {L"Edit1", L"A component named Edit1 already exists"},
      {L"EDIT1", L"A component named EDIT1 already exists"},
  };
  // The other component whose name the last two cases collide with.
  Named(form.get(), L"Edit1");
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "name " << std::string(c.name, c.name + wcslen(c.name)));
    const String before = a->Name();
    if (!c.message) {
      EXPECT_NO_THROW(a->SetName(c.name));
      EXPECT_EQ(a->Name(), c.name);
      // Puts the name back, so each case starts from Button1.
      a->SetName(L"Button1");
    } else {
      try {
        a->SetName(c.name);
        // Reached only if SetName accepted a name that it should refuse.
        ADD_FAILURE() << "no error";
      } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), c.message);
      }
      // A refused rename leaves the old name in place.
      EXPECT_EQ(a->Name(), before);
    }
  }
  // Components without an owner may share names; inserting a duplicate is refused.
  TComponent loose(nullptr);
  loose.SetName(L"Edit1");
  EXPECT_THROW(form->InsertComponent(&loose), EComponentError);
  // The refused insertion must not leave the component half attached.
  EXPECT_EQ(loose.Owner(), nullptr);
}

TEST(ComponentTest, OwnerHearsOfInsertAndRemoveAndIndexMoves) {
  auto* form = Named(nullptr, L"Form");
  auto* a = Named(form, L"A");
  auto* b = Named(form, L"B");
  ASSERT_EQ(form->Heard.size(), 2u);
  // The cast gives both pairs the same type; a pair with a TProbe pointer would not compare with
  // the recorded one.
  EXPECT_EQ(form->Heard[0], std::make_pair(static_cast<TComponent*>(a), opInsert));
  b->SetComponentIndex(0);
  EXPECT_EQ(form->Components(0), b);
  EXPECT_EQ(a->ComponentIndex(), 1);
  form->RemoveComponent(a);
  EXPECT_EQ(form->Heard.back(), std::make_pair(static_cast<TComponent*>(a), opRemove));
  EXPECT_EQ(a->Owner(), nullptr);
  // Only B is left, at index 0, so index 1 is out of range.
  EXPECT_THROW(form->Components(1), EListError);
  // No longer owned, it has to be freed separately.
  a->Free();
  form->Free();
}

// Owners past a few components look names up through an index: every way a
// name or an owner changes must keep it true, with and without the index.
TEST(ComponentTest, NamesAreFoundAfterEveryRenameMoveAndRemoval) {
  // Runs the same steps on a small, a medium and a large owner, so lookups are tried on both sides
  // of the point where the index starts.
  for (const int count : {3, 40, 300}) {
    SCOPED_TRACE(testing::Message() << count << " components");
    auto* form = Named(nullptr, L"Form");
    auto* other = Named(nullptr, L"Other");
    std::vector<TProbe*> items;
    for (int i = 0; i < count; ++i) items.push_back(Named(form, (L"Item" + std::to_wstring(i)).c_str()));
    auto* last = items.back();
    EXPECT_EQ(form->FindComponent(L"ITEM1"), items[1]);
    // The beginning of a name is not a match.
    EXPECT_EQ(form->FindComponent(L"Item"), nullptr);
    items[1]->SetName(L"Renamed");
    EXPECT_EQ(form->FindComponent(L"Item1"), nullptr);
    EXPECT_EQ(form->FindComponent(L"renamed"), items[1]);
    EXPECT_THROW(items[0]->SetName(L"RENAMED"), EComponentError);
    // A component does not collide with its own name, even though the lookup ignores case.
    items[1]->SetName(L"RENAMED");  // only its case changes
    EXPECT_EQ(form->FindComponent(L"Renamed"), items[1]);
    items[1]->SetName(L"");
    EXPECT_EQ(form->FindComponent(L"Renamed"), nullptr);
    items[0]->SetName(L"Renamed");  // the name is free again
    // No explicit removal is needed: inserting into the new owner takes the component out of the
    // old one.
    other->InsertComponent(last);   // moved to another owner
    EXPECT_EQ(form->FindComponent(last->Name()), nullptr);
    EXPECT_EQ(other->FindComponent(last->Name()), last);
    TProbe* again = nullptr;
    EXPECT_NO_THROW(again = Named(form, last->Name().c_str()));
    EXPECT_EQ(form->FindComponent(last->Name()), again);
    // Freeing must also take the name out of the lookup, or the next creation would be refused as
    // a duplicate.
    again->Free();
    EXPECT_EQ(form->FindComponent(last->Name()), nullptr);
    EXPECT_NO_THROW(Named(form, last->Name().c_str()));
    // Many come and go: the index reuses the room they leave and still finds every one.
    for (int round = 0; round < 300; ++round) {
      auto* temp = Named(form, (L"Temp" + std::to_wstring(round)).c_str());
      // Asked for in lower case, so the temporary names too are matched without case.
      ASSERT_EQ(form->FindComponent(L"temp" + std::to_wstring(round)), temp) << round;
      temp->Free();
      ASSERT_EQ(form->FindComponent(L"Temp" + std::to_wstring(round)), nullptr) << round;
    }
    EXPECT_EQ(form->FindComponent(L"Renamed"), items[0]);
    // Items 0 and 1 were renamed and the last one moved, so the untouched ones run from 2 to count
    // - 2; with three components there are none.
    for (int i = 2; i + 1 < count; ++i) EXPECT_EQ(form->FindComponent(L"item" + std::to_wstring(i)), items[size_t(i)]);
    form->Free();
    other->Free();
  }
}

// An insertion reaches the owner and, below it, only the components that ask
// to hear of insertions (and the owners on the way to them); a removal
// reaches every one.
TEST(ComponentTest, OnlyComponentsThatAskHearOfInsertions) {
  class TListener : public TProbe {
   public:
    // The base constructor has already inserted the listener when it asks, so the request has to
    // reach the owners above it.
    explicit TListener(TComponent* AOwner) : TProbe(AOwner) { HearInserts(); }
  };
  // Counts insertions only, since removals are recorded in the same list.
  auto heardInserts = [](const TProbe* c) {
    return std::count_if(c->Heard.begin(), c->Heard.end(), [](auto& h) { return h.second == opInsert; });
  };
  auto* form = Named(nullptr, L"Form");
  auto* deaf = Named(form, L"Deaf");
  auto* middle = Named(form, L"Middle");
  auto* listener = new TListener(middle);  // owned one level down
  auto* top = new TListener(form);
  // Building the tree sent insertions of its own, which would spoil the counts below.
  for (TProbe* c : {form, deaf, middle, static_cast<TProbe*>(listener), static_cast<TProbe*>(top)}) c->Heard.clear();
  auto* added = Named(form, L"Added");
  EXPECT_EQ(heardInserts(form), 1);
  EXPECT_EQ(heardInserts(deaf), 0);
  EXPECT_EQ(heardInserts(middle), 1);  // on the way to the one below it that asked
  EXPECT_EQ(heardInserts(listener), 1);
  EXPECT_EQ(heardInserts(top), 1);
  EXPECT_EQ(listener->Heard.back(), std::make_pair(static_cast<TComponent*>(added), opInsert));
  // Moved away, the listener no longer makes the middle one hear.
  form->InsertComponent(listener);
  middle->Heard.clear();
  listener->Heard.clear();
  Named(form, L"Added2");
  EXPECT_EQ(heardInserts(middle), 0);
  EXPECT_EQ(heardInserts(listener), 1);
  // Removals reach everyone.
  deaf->Heard.clear();
  added->Free();
  EXPECT_EQ(deaf->Heard.back(), std::make_pair(static_cast<TComponent*>(added), opRemove));
  listener->Free();
  top->Free();
  // The middle one heard the removals of the two listeners, so its list is emptied before the last
  // insertion.
  middle->Heard.clear();
  Named(form, L"Added3");
  EXPECT_TRUE(middle->Heard.empty());
  form->Free();
}

TEST(ComponentTest, DesigningStateReachesComponentsInsertedLater) {
  auto form = std::make_unique<TComponent>(nullptr);
  // One component before the state is set and one after it, to show that it is both passed down
  // and inherited.
  auto* early = new TComponent(form.get());
  form->SetDesigning(true);
  auto* late = new TComponent(form.get());
  EXPECT_TRUE(early->ComponentState().Contains(csDesigning));
  EXPECT_TRUE(late->ComponentState().Contains(csDesigning));
  // Set by hand to stand for a load in progress, which Loaded then ends.
  form->IncludeState(csLoading);
  form->Loaded();
  EXPECT_FALSE(form->ComponentState().Contains(csLoading));
}

TEST(ComponentTest, ClassObjectCreatesAComponentWithItsOwner) {
  auto form = std::make_unique<TComponent>(nullptr);
  // The form owns what is made, so the test does not free it.
  TObject* made = TProbe::StaticClass()->Create(form.get());
  ASSERT_NE(dynamic_cast<TProbe*>(made), nullptr);
  EXPECT_EQ(form->Components(0), made);
}

// --- Persistent ---------------------------------------------------------------------------

class TPoint3 : public TPersistent {
  VAMIRE_CLASS(TPoint3, TPersistent)
 public:
  int X = 0;
  void Assign(TPersistent* Source) override {
    // A null source fails the cast as well and goes to the base class, which raises the error for
    // both cases.
    if (auto* p = dynamic_cast<TPoint3*>(Source)) X = p->X;
    else inherited::Assign(Source);
  }
};

TEST(PersistentTest, AssignCopiesOrNamesBothClasses) {
  TPoint3 a, b;
  b.X = 7;
  a.Assign(&b);
  EXPECT_EQ(a.X, 7);
  TStringList list;
  struct TCase {
    TPersistent* dest;
    TPersistent* source;
    // The source is named first and the destination second; a null source is called nil.
    const wchar_t* message;
  } cases[] = {
      {&a, &list, L"Cannot assign a TStringList to a TPoint3"},
      {&list, &a, L"Cannot assign a TPoint3 to a TStringList"},
      {&a, nullptr, L"Cannot assign a nil to a TPoint3"},
  };
  for (const TCase& c : cases) {
    try {
      c.dest->Assign(c.source);
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

// --- Collections --------------------------------------------------------------------------

class TColumn : public TCollectionItem {
  VAMIRE_CLASS(TColumn, TCollectionItem)
 public:
  using TCollectionItem::TCollectionItem;
  // Public, so a test can set it directly without announcing a change.
  String Caption;
  void SetCaption(const String& v) {
    Caption = v;
    // Announces a change of this one item, which reaches the collection's Update with the item as
    // its argument.
    Changed(false);
  }
  void Assign(TPersistent* Source) override {
    if (auto* c = dynamic_cast<TColumn*>(Source)) Caption = c->Caption;
    else inherited::Assign(Source);
  }
};

class TColumns : public TOwnedCollection {
  VAMIRE_CLASS(TColumns, TOwnedCollection)
 public:
  explicit TColumns(TPersistent* owner) : TOwnedCollection(owner, TColumn::StaticClass()) {}
  // A null entry stands for a change of the whole collection.
  std::vector<TCollectionItem*> Updates;
  std::vector<std::pair<TCollectionItem*, TCollectionNotification>> Notes;

 protected:
  void Update(TCollectionItem* Item) override { Updates.push_back(Item); }
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override { Notes.emplace_back(Item, Action); }
};

TEST(CollectionTest, UpdateComesOnceAfterNestedBeginEndUpdate) {
  TComponent owner(nullptr);
  TColumns cols(&owner);
  cols.BeginUpdate();
  cols.BeginUpdate();
  auto* c0 = static_cast<TColumn*>(cols.Add());
  cols.Add();
  c0->SetCaption(L"x");
  cols.Delete(1);
  cols.EndUpdate();
  // The inner EndUpdate closes only one of two levels, so nothing may be sent yet.
  EXPECT_TRUE(cols.Updates.empty());
  cols.EndUpdate();
  // Two additions, a caption and a deletion end in a single update; it names no item, because more
  // than one thing changed.
  EXPECT_EQ(cols.Updates, std::vector<TCollectionItem*>{nullptr});
  // Outside an update an item's change names the item; a move names none.
  cols.Updates.clear();
  c0->SetCaption(L"y");
  auto* c1 = cols.Add();
  c1->SetIndex(0);
  // In order: the caption change names its item, then the addition and the move each give null.
  EXPECT_EQ(cols.Updates, (std::vector<TCollectionItem*>{c0, nullptr, nullptr}));
  EXPECT_EQ(cols.Items(0), c1);
  EXPECT_EQ(c0->Index(), 1);
}

TEST(CollectionTest, IdsGrowAndItemsKnowTheirCollection) {
  TComponent owner(nullptr);
  owner.SetName(L"Grid1");
  TColumns cols(&owner);
  cols.SetPropName(L"Columns");
  cols.Add();
  cols.Add();
  cols.Delete(1);
  TCollectionItem* c = cols.Insert(0);
  // The first two items had 0 and 1, and deleting 1 does not free its number, so the next one gets
  // 2.
  EXPECT_EQ(c->ID(), 2);  // never reused
  // The insertion at the front pushed item 0 to position 1; its ID stays.
  EXPECT_EQ(cols.FindItemID(0), cols.Items(1));
  EXPECT_EQ(cols.Owner(), &owner);
  // Built from the owner's name, the property name and the item's current index.
  EXPECT_EQ(c->GetNamePath(), L"Grid1.Columns[0]");
  EXPECT_EQ(c->DisplayName(), L"TColumn");
  EXPECT_EQ(cols.Notes.front().second, cnAdded);
  EXPECT_THROW(cols.Items(5), EListError);
  // Taken out of its collection, the item belongs to the test, which frees it below.
  c->SetCollection(nullptr);
  EXPECT_EQ(cols.Count(), 1);
  c->Free();
}

TEST(CollectionTest, AssignCopiesItemsAndRefusesOtherClasses) {
  TColumns a(nullptr), b(nullptr);
  static_cast<TColumn*>(a.Add())->Caption = L"one";
  static_cast<TColumn*>(a.Add())->Caption = L"two";
  b.Add();
  // Drops the update caused by adding the item, so the count below covers Assign alone.
  b.Updates.clear();
  b.Assign(&a);
  // The item that was there is replaced, not added to: the count is 2 and not 3.
  ASSERT_EQ(b.Count(), 2);
  EXPECT_EQ(static_cast<TColumn*>(b.Items(1))->Caption, L"two");
  // Replacing every item is announced once, not once for each.
  EXPECT_EQ(b.Updates.size(), 1u);
  TCollection other(TCollectionItem::StaticClass());
  TCollectionItem plain(nullptr);
  EXPECT_THROW(plain.SetCollection(&a), EListError);  // not a TColumn
  // The refused item must not have been added before the error.
  EXPECT_EQ(a.Count(), 2);
}

}  // namespace
