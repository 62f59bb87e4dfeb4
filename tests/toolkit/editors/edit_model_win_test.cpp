// The editors' model: change reporting of the properties, buttons, editor
// styles and the default controller, the repository and the registries, the
// brush cache, the region and message helpers, the strings, and the defaults
// of every streamed class.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "edit_test_support.h"

namespace {

using namespace edit_test;

// GoogleTest takes ownership of the environment and deletes it itself, so units must not be
// deleted here. It is registered during static initialization, before the tests run, because the
// tests below already count on the default style controller and the shared brush cache being
// there.
testing::Environment* const units = testing::AddGlobalTestEnvironment(new TEditUnits);

// --- Properties -----------------------------------------------------------------------------
TEST(EditProperties, TenSettersInOneBracketReportOnce) {
  TcxCustomEditProperties p(nullptr);
  TChangeCounter counter;
  counter.Attach(&p);
  // The writes up to EndUpdate go to the properties themselves and to their Alignment and Buttons
  // objects, so the bracket has to hold back the changes of those sub-objects as well. The count
  // stays 0 after ten writes and becomes 1 only when the bracket closes.
  p.BeginUpdate();
  p.SetAutoSelect(false);
  p.SetButtonsViewStyle(2);
  p.SetTransparent(true);
  p.SetUseLeftAlignmentOnEditing(false);
  p.SetReadOnly(true);
  p.SetMaxValue(10);
  p.SetMinValue(1);
  p.Alignment()->SetHorz(taRightJustify);
  p.Alignment()->SetVert(taVCenter);
  p.Buttons()->Add();
  EXPECT_EQ(counter.Count, 0);
  p.EndUpdate();
  EXPECT_EQ(counter.Count, 1);
  EXPECT_EQ(p.InnerAlignment()->Horz(), taRightJustify) << "writes through Alignment reach the inner one";
}

TEST(EditProperties, EndUpdateWithoutInvokeDropsTheChange) {
  TcxCustomEditProperties p(nullptr);
  TChangeCounter counter;
  counter.Attach(&p);
  p.BeginUpdate();
  p.SetAutoSelect(false);
  p.EndUpdate(false);
  EXPECT_EQ(counter.Count, 0);
  // The pending change is forgotten at the next first-level bracket.
  p.BeginUpdate();
  // This bracket holds no write. Had the change to AutoSelect survived EndUpdate(false), closing
  // it with true would report it now and the count would be 1.
  p.EndUpdate(true);
  EXPECT_EQ(counter.Count, 0);
  // The update count has to stop at 0. At -1, the next BeginUpdate would only bring it back to 0
  // and the writes after it would not count as bracketed.
  p.EndUpdate();  // unbalanced: nothing happens
  EXPECT_EQ(p.UpdateCount(), 0);
}

TEST(EditProperties, EqualValueAndDyingOwnerReportNothing) {
  TcxCustomEditProperties p(nullptr);
  TChangeCounter counter;
  counter.Attach(&p);
  // A fresh object already holds these two values, so neither write is a change.
  p.SetAutoSelect(true);
  p.SetTransparent(false);
  EXPECT_EQ(counter.Count, 0);
  // The value read is false before and after, but the write moves ReadOnly from unassigned to
  // assigned, which makes it stored and counts as a change. The same write a second time alters
  // neither the value nor that mark, so the count stays 1.
  p.SetReadOnly(false);
  EXPECT_EQ(counter.Count, 1) << "a first ReadOnly marks it assigned";
  EXPECT_TRUE(p.IsReadOnlyStored());
  p.SetReadOnly(false);
  EXPECT_EQ(counter.Count, 1);

  // The owner is declared before the properties, so it is destroyed after them and their owner
  // pointer stays valid throughout.
  TComponent owner(nullptr);
  TcxCustomEditProperties owned(&owner);
  TChangeCounter ownedCounter;
  ownedCounter.Attach(&owned);
  // From here the owner is marked as being destroyed while the object still exists. The write to
  // AutoSelect is a real change this time, so only the owner's state can keep the count at 0.
  owner.Destroying();
  owned.SetAutoSelect(false);
  EXPECT_EQ(ownedCounter.Count, 0);
}

TEST(EditProperties, ProviderAnswersUnassignedValues) {
  class TRightProvider : public TcxCustomEditDefaultValuesProvider {
   public:
    // Each of these answers differs from what properties without a provider return (left, 0 and
    // false), so a value seen in the test can be traced to the provider.
    TAlignment DefaultAlignment() override { return taRightJustify; }
    double DefaultMaxValue() override { return 99; }
    bool DefaultReadOnly() override { return true; }
  };
  TcxCustomEditProperties p(nullptr);
  EXPECT_EQ(p.GetMaxValue(), 0.0);
  {
    // The inner scope ends the provider's life before that of the properties. Without the provider
    // clearing their pointer on its way out, the reads after the scope would go through a dangling
    // pointer.
    TRightProvider provider;
    p.SetDefaultValuesProvider(&provider);
    EXPECT_EQ(p.Alignment()->Horz(), taRightJustify);
    // A supplied value is visible but not assigned: Horz answers taRightJustify, yet nothing is
    // marked for storing. Otherwise a default of the provider would be frozen into the stored
    // properties.
    EXPECT_FALSE(p.Alignment()->IsHorzAssigned());
    EXPECT_FALSE(p.IsAlignmentStored());
    EXPECT_EQ(p.GetMaxValue(), 99.0);
    EXPECT_TRUE(p.ReadOnly());
    p.SetMaxValue(5);
    EXPECT_EQ(p.GetMaxValue(), 5.0) << "an assigned value wins";
  }
  // The provider told its users when it went.
  EXPECT_EQ(p.DefaultValuesProvider(), nullptr);
  EXPECT_FALSE(p.ReadOnly());
}

TEST(EditProperties, AssignCopiesButNotTheClosePopupEvent) {
  TcxCustomEditProperties source(nullptr), target(nullptr);
  TChangeCounter handler;
  source.OnChange = TNotifyEvent(&handler, &TChangeCounter::Changed);
  source.OnClosePopup = TcxEditClosePopupEvent(&handler, &TChangeCounter::ClosePopup);
  source.SetReadOnly(true);
  source.SetImmediatePost(true);
  source.Buttons()->Add()->SetKind(bkEllipsis);
  TChangeCounter counter;
  counter.Attach(&target);
  target.Assign(&source);
  // Two flags, a button and an event arrive through one Assign, and the target still reports a
  // single change.
  EXPECT_EQ(counter.Count, 1);
  EXPECT_TRUE(target.ReadOnly());
  EXPECT_TRUE(target.ImmediatePost());
  ASSERT_EQ(target.Buttons()->Count(), 1);
  EXPECT_EQ(target.Buttons()->Items(0)->Kind(), bkEllipsis);
  EXPECT_TRUE(target.OnChange == source.OnChange);
  EXPECT_FALSE(target.OnClosePopup);
}

TEST(EditProperties, ClassObjectNamesTheKindsClasses) {
  // ClassInfoOf turns the plain class reference into the class object that can be asked for the
  // style, view and button classes. No properties instance is needed for these questions.
  TcxCustomEditPropertiesClass info = TcxCustomEditProperties::ClassInfoOf(TcxCustomEditProperties::StaticClass());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetStyleClass(), TcxEditStyle::StaticClass());
  EXPECT_EQ(info->GetViewInfoClass(), TcxCustomEditViewInfo::StaticClass());
  EXPECT_EQ(info->GetViewDataClass(), TcxCustomEditViewData::StaticClass());
  EXPECT_EQ(info->GetButtonsClass(), TcxEditButtons::StaticClass());
  TcxCustomEditProperties p(nullptr);
  // CreateSameClass returns an object without an owner, so the caller has to free it; the
  // unique_ptr does so here. The search below shows that an object made this way is in the list of
  // live properties too.
  std::unique_ptr<TcxCustomEditProperties> same(p.CreateSameClass());
  EXPECT_EQ(same->ClassType(), p.ClassType());
  EXPECT_EQ(same->Owner(), nullptr);
  const auto& live = LivePropertiesList();
  EXPECT_NE(std::find(live.begin(), live.end(), same.get()), live.end());
}

class TKindButton : public TcxEditButton {
  VAMIRE_CLASS(TKindButton, TcxEditButton)
 public:
  using TcxEditButton::TcxEditButton;
};
class TKindButtons : public TcxEditButtons {
  VAMIRE_CLASS(TKindButtons, TcxEditButtons)
 public:
  // The item class handed to the base decides what Add creates, which is why the test further down
  // gets a TKindButton without the collection overriding anything.
  explicit TKindButtons(TPersistent* AOwner) : TcxEditButtons(AOwner, TKindButton::StaticClass()) {}
};
class TKindProperties : public TcxCustomEditProperties {
  VAMIRE_EDIT_PROPERTIES_CLASS(TKindProperties, TcxCustomEditProperties)
 public:
  // The class is passed up explicitly because, while a base constructor runs, virtual calls do not
  // reach the derived class yet. The kind's own buttons class could not be found from there
  // otherwise.
  explicit TKindProperties(TPersistent* AOwner) : TcxCustomEditProperties(AOwner, StaticClass()) {}
  // A static method hides the one of the base and does not override it. A call through the base
  // class's name would still get the base's answer, so the lookup has to go through the class
  // object of the kind.
  static TClass GetButtonsClass() { return TKindButtons::StaticClass(); }
};

TEST(EditProperties, KindMakesItsOwnButtons) {
  std::unique_ptr<TcxCustomEditProperties> p(
      static_cast<TcxCustomEditProperties*>(TKindProperties::StaticClass()->Create(nullptr)));
  EXPECT_EQ(p->Buttons()->ClassType(), TKindButtons::StaticClass());
  EXPECT_EQ(p->Buttons()->Add()->ClassType(), TKindButton::StaticClass());
}

// --- Buttons --------------------------------------------------------------------------------
TEST(EditButtons, DefaultIsOneButtonAtATime) {
  TcxCustomEditProperties p(nullptr);
  TChangeCounter counter;
  counter.Attach(&p);
  TcxEditButtons* buttons = p.Buttons();
  for (int i = 0; i < 3; ++i) buttons->Add();
  // Making button 2 the default takes the mark from button 0, and making button 1 the default
  // takes it from button 2. The sum over all three then has to be 1, which catches both a second
  // default and a lost one.
  buttons->Items(0)->SetDefault(true);
  buttons->Items(2)->SetDefault(true);
  EXPECT_FALSE(buttons->Items(0)->Default());
  EXPECT_TRUE(buttons->Items(2)->Default());
  buttons->Items(1)->SetDefault(true);
  int defaults = 0;
  for (int i = 0; i < 3; ++i) defaults += buttons->Items(i)->Default();
  EXPECT_EQ(defaults, 1);
  // Adding the buttons and moving the default have already reported changes, so the caption's
  // single report is measured from here and not from 0.
  const int before = counter.Count;
  buttons->Items(1)->SetCaption(L"&Open && save");
  // A single ampersand marks the access key and is dropped, while a doubled one stands for a
  // literal ampersand: "&Open && save" shows as "Open & save".
  EXPECT_EQ(buttons->Items(1)->VisibleCaption(), L"Open & save");
  EXPECT_EQ(counter.Count, before + 1);
  buttons->Items(1)->SetVisible(false);
  EXPECT_EQ(buttons->VisibleCount(), 2);
  EXPECT_EQ(p.GetEditCapabilities(), 32u);
}

// --- Styles ---------------------------------------------------------------------------------
TEST(EditStyles, StateStyleWritesGoToTheNormalStyle) {
  TcxContainerStyles styles(nullptr, TcxEditStyle::StaticClass());
  auto* normal = static_cast<TcxEditStyle*>(styles.Style());
  auto* hot = static_cast<TcxEditStyle*>(styles.StyleHot());
  // The write made on the hot style lands in the normal style, which alone gets the assigned mark.
  // The hot style then reads the value back from there, so both answer ebtHideInactive.
  hot->SetButtonTransparency(ebtHideInactive);
  EXPECT_EQ(normal->ButtonTransparency(), ebtHideInactive);
  EXPECT_EQ(hot->ButtonTransparency(), ebtHideInactive);
  EXPECT_TRUE(normal->AssignedValues().Contains(svButtonTransparency));
  EXPECT_FALSE(hot->AssignedValues().Contains(svButtonTransparency));
  // ButtonStyle is the state style's own.
  hot->SetButtonStyle(btsFlat);
  EXPECT_EQ(normal->ButtonStyle(), btsDefault);
  EXPECT_EQ(hot->ButtonStyle(), btsFlat);
  String name;
  ASSERT_TRUE(normal->GetValueName(svGradientDirection, name));
  EXPECT_EQ(name, L"GradientDirection");
  ASSERT_TRUE(normal->GetValueName(svBorderStyle, name));
  EXPECT_EQ(name, L"BorderStyle");
  // What a state style publishes follows where its value lives: ButtonTransparency belongs to the
  // normal style and is hidden here, ButtonStyle is its own and is shown.
  EXPECT_FALSE(hot->IsStylePropertyPublished(L"ButtonTransparency"));
  EXPECT_TRUE(hot->IsStylePropertyPublished(L"ButtonStyle"));
  EXPECT_TRUE(hot->IsStylePropertyPublished(L"BorderStyle"));
}

// This test works on state shared by the whole process and restarts the editor unit in the middle.
// It has to leave the unit initialized, since other tests ask for the same controller and cache.
TEST(EditStyles, DefaultControllerSuppliesUnassignedValuesAndLeavesAtUnitEnd) {
  TcxEditStyleController* controller = GetDefaultEditStyleController();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(GetDefaultStyleController(), controller);
  TcxContainerStyles styles(nullptr, TcxEditStyle::StaticClass());
  auto* normal = static_cast<TcxEditStyle*>(styles.Style());
  EXPECT_EQ(normal->StyleController(), nullptr) << "the default controller is not streamed";
  controller->EditStyle()->SetButtonStyle(bts3D);
  EXPECT_EQ(normal->ButtonStyle(), bts3D);
  // IsValueAssigned also counts a value that comes from the controller, while IsButtonStyleStored
  // looks at the style's own value only. Mixing them up would store the controller's choice in
  // every style that merely uses it.
  EXPECT_TRUE(normal->IsValueAssigned(svButtonStyle));
  EXPECT_FALSE(normal->IsButtonStyleStored());
  normal->SetButtonStyle(btsOffice11);
  EXPECT_EQ(normal->ButtonStyle(), btsOffice11);
  controller->EditStyle()->SetAssignedValues({});

  // The styles are still alive when the unit ends, so they must drop their link to the controller.
  // The local controller pointer is dangling from here on; the lines below ask the getter again
  // instead.
  cxEdit_Finalize();
  EXPECT_EQ(GetDefaultStyleController(), nullptr);
  EXPECT_EQ(GetDefaultEditStyleController(), nullptr);
  EXPECT_EQ(normal->ActiveStyleController(), nullptr) << "the styles let go of the freed controller";
  cxEdit_Initialize();
  EXPECT_NE(GetDefaultEditStyleController(), nullptr);
}

// The second constructor argument makes the style a direct one. A default controller exists during
// the test, so the null answer comes from the style and not from a lack of controllers.
TEST(EditStyles, DirectStyleNeverTakesTheDefaultController) {
  TcxEditStyle direct(nullptr, true);
  EXPECT_EQ(direct.ActiveStyleController(), nullptr);
  EXPECT_EQ(direct.ButtonStyle(), btsDefault);
}

// --- Repository and registries ----------------------------------------------------------------
class TListenerEditor : public TcxIUnknownObject, public IcxEditItemListener {
  VAMIRE_CLASS(TListenerEditor, TcxIUnknownObject)
 public:
  TListenerEditor() = default;
  int32_t QueryInterface(const TGUID& iid, void** obj) override { return TcxIUnknownObject::QueryInterface(iid, obj); }
  // The constant -1 switches reference counting off. The test's editors live on the stack, and a
  // release through an interface must not delete them.
  int32_t _AddRef() override { return -1; }
  int32_t _Release() override { return -1; }
  void Use(TcxEditRepositoryItem* AItem) {
    Item = AItem;
    AItem->AddListener(this);
  }
  // The item calls this while it is going away, and the listener removes itself from inside that
  // call, so the item's walk over its listeners has to survive a shrinking list. The comparison
  // ignores items this editor does not use.
  void ItemRemoved(TcxEditRepositoryItem* Sender) override {
    if (Item == Sender) {
      Sender->RemoveListener(this);
      Item = nullptr;
    }
  }
  void PropertiesChanged(TcxEditRepositoryItem*) override { ++Changes; }
  TcxEditRepositoryItem* Item = nullptr;
  int Changes = 0;
};

class TcxEditRepositoryTextItem : public TcxEditRepositoryItem {
  VAMIRE_CLASS(TcxEditRepositoryTextItem, TcxEditRepositoryItem)
 public:
  using TcxEditRepositoryItem::TcxEditRepositoryItem;
};

TEST(EditRepository, FreedItemClearsEveryEditorUsingIt) {
  TcxEditRepository repository(nullptr);
  repository.SetName(L"Repo");
  TcxEditRepositoryItem* item = repository.CreateItem(TcxEditRepositoryTextItem::StaticClass());
  EXPECT_EQ(repository.Count(), 1);
  // The base name is the repository's name followed by the class name without its
  // TcxEditRepository prefix: "Repo" and "TextItem" here, and just "Item" for the plain item at
  // the end.
  EXPECT_EQ(item->GetBaseName(), L"RepoTextItem");
  TListenerEditor a, b;
  a.Use(item);
  b.Use(item);
  // Adding the same listener twice must not file it twice. Otherwise the count would be 3 and one
  // change of the properties would reach a two times.
  item->AddListener(&a);
  EXPECT_EQ(item->ListenerCount(), 2);
  item->Properties()->SetAutoSelect(false);
  EXPECT_EQ(a.Changes, 1);
  EXPECT_EQ(b.Changes, 1);
  // The item is deleted while both editors and the repository still exist, since each of them has
  // to let go of it: the editors through ItemRemoved, the repository by dropping it from its
  // count.
  delete item;
  EXPECT_EQ(a.Item, nullptr);
  EXPECT_EQ(b.Item, nullptr);
  EXPECT_EQ(repository.Count(), 0);
  TcxEditRepositoryItem plain(nullptr);
  EXPECT_EQ(plain.GetBaseName(), L"Item") << "no repository, no prefix";
}

class TTextProps : public TcxCustomEditProperties {
  VAMIRE_EDIT_PROPERTIES_CLASS(TTextProps, TcxCustomEditProperties)
 public:
  using TcxCustomEditProperties::TcxCustomEditProperties;
};
class TMaskProps : public TTextProps {
  VAMIRE_EDIT_PROPERTIES_CLASS(TMaskProps, TTextProps)
 public:
  using TTextProps::TTextProps;
};
class TTextHelper : public TcxCustomFilterEditHelper {
  VAMIRE_CLASS_META(TTextHelper, TcxCustomFilterEditHelper, TcxFilterEditHelperClassOf<TTextHelper>)
 public:
  TTextHelper() = default;
  // Static like the class methods above, so it is reached through the class object that FindHelper
  // returns, without a helper instance. The third argument of the class macro ties that class
  // object to TTextHelper.
  static bool KeepsEditButtons() { return true; }
};

TEST(EditRegistries, FilterHelperOfTheNearestRegisteredAncestor) {
  TcxFilterEditsController* controller = GetFilterEditsController();
  controller->Register(TcxCustomEditProperties::StaticClass(), TcxCustomFilterEditHelper::StaticClass());
  controller->Register(TMaskProps::StaticClass(), TTextHelper::StaticClass());
  // Filed under the mask properties' parent: the text properties and below.
  EXPECT_EQ(controller->FindHelper(TMaskProps::StaticClass()), TTextHelper::StaticClass());
  EXPECT_EQ(controller->FindHelper(TTextProps::StaticClass()), TTextHelper::StaticClass());
  EXPECT_TRUE(controller->FindHelper(TMaskProps::StaticClass())->KeepsEditButtons());
  // Every registration is taken back, and the last one ends the controller. The local pointer must
  // not be used after that, so the count is read through the getter.
  controller->Unregister(TMaskProps::StaticClass(), TTextHelper::StaticClass());
  controller->Unregister(TcxCustomEditProperties::StaticClass(), TcxCustomFilterEditHelper::StaticClass());
  EXPECT_EQ(GetFilterEditsController()->Count(), 0) << "a fresh controller after the last registration left";
}

// The text properties are registered first yet come out second, so the order follows the
// descriptions and not the calls. The registry is shared, so both classes are unregistered to
// leave it as it was; the count of 2 relies on that.
TEST(EditRegistries, PropertiesClassesSortedByDescription) {
  TcxRegisteredClasses* registry = EditPropertiesRegistry();
  registry->Register(TTextProps::StaticClass(), ResolveResourceString(&scxSEditRepositoryTextItem));
  registry->Register(TMaskProps::StaticClass(), ResolveResourceString(&scxSEditRepositoryMaskItem));
  ASSERT_EQ(registry->Count(), 2);
  EXPECT_EQ(registry->Items(0), TMaskProps::StaticClass());
  EXPECT_EQ(registry->Descriptions(1), L"TextEdit") << "the short name before the bar";
  registry->Unregister(TTextProps::StaticClass());
  registry->Unregister(TMaskProps::StaticClass());
}

// The source carries values that would show if they were merely copied: read-only, beeping, a
// button, an event and centred text. The filter's properties must end up with none of them.
TEST(EditRegistries, FilterEditorIsEditableAndBare) {
  TcxCustomEditProperties source(nullptr), filter(nullptr);
  TChangeCounter handler;
  source.SetReadOnly(true);
  source.SetBeepOnError(true);
  source.Buttons()->Add();
  source.OnChange = TNotifyEvent(&handler, &TChangeCounter::Changed);
  source.Alignment()->SetHorz(taCenter);
  // A plain class reference does not have the helper's class methods, hence the cast to its class
  // object. It gives null for a class of another kind, which the assertion stops before the
  // pointer is used.
  auto helper = dynamic_cast<TcxCustomFilterEditHelperClass>(TcxCustomFilterEditHelper::StaticClass());
  ASSERT_NE(helper, nullptr);
  helper->PreparePropertiesForFilter(&filter, &source, helper->KeepsEditButtons());
  EXPECT_FALSE(filter.ReadOnly());
  EXPECT_TRUE(filter.ValidateOnEnter());
  EXPECT_FALSE(filter.BeepOnError());
  EXPECT_EQ(filter.Buttons()->Count(), 0);
  EXPECT_FALSE(filter.OnChange);
  EXPECT_EQ(filter.InnerAlignment()->Horz(), taLeftJustify);
  uint64_t ops = 0;
  helper->GetAllowedOperators(&filter, false, false, ops, false);
  // 2046 has bits 1 to 10 set and 0x180 is bits 7 and 8, which leaves 1662. With the three flags
  // true, the answer below is 32766, bits 1 to 14: the two bits return and bits 11 to 14 join
  // them.
  EXPECT_EQ(ops, 2046u & ~0x180u);
  helper->GetAllowedOperators(&filter, true, true, ops, true);
  EXPECT_EQ(ops, 32766u);
}

// --- Brush cache ----------------------------------------------------------------------------
TEST(EditBrushCache, SystemColoursAreNeverCachedAndTheRarestGoes) {
  TcxSolidBrushCache cache(128);
  // The system owns this brush, so the cache hands it out without filing it, and the count stays
  // 0.
  EXPECT_EQ(cache.Brush(clBtnFace), GetSysColorBrush(COLOR_BTNFACE));
  EXPECT_EQ(cache.Count(), 0);
  // 128 colours, each used once more except colour 40.
  for (int i = 0; i < 128; ++i) cache.Brush(TColor(i * 2));
  // The colours are the even numbers 0 to 254, so index 40 is colour 80. It stays at count 0 while
  // the others rise to 1. All 128 are found again in this round, so no further brush is created.
  for (int i = 0; i < 128; ++i)
    if (i != 40) cache.Brush(TColor(i * 2));
  EXPECT_EQ(cache.BrushesCreated(), 128);
  // A new colour sorting far from it still evicts the unused one.
  cache.Brush(TColor(1001));
  EXPECT_EQ(cache.Count(), 128);
  // Looks through the filed colours and does not ask for the brush, because Brush would raise a
  // count or create an entry and so change what is being tested.
  auto has = [&](TColor c) {
    for (int i = 0; i < cache.Count(); ++i)
      if (cache.Colors(i) == c) return true;
    return false;
  };
  EXPECT_FALSE(has(80));
  EXPECT_TRUE(has(1001));
  for (int i = 1; i < cache.Count(); ++i) ASSERT_LT(cache.Colors(i - 1), cache.Colors(i)) << "kept sorted";
  // With no count at 0 (1001 and 0 used again), the first entry of the
  // smallest count goes: colour 2.
  cache.Brush(TColor(1001));
  // Colour 0 now stands at 2, while 1001 and the other colours stand at 1. The next new colour
  // must therefore pass over entry 0, although it comes first, and evict colour 2.
  cache.Brush(TColor(0));
  cache.Brush(TColor(2000));
  EXPECT_FALSE(has(2)) << "the first entry of the smallest count";
  EXPECT_TRUE(has(0));
  cache.Clear();
  EXPECT_EQ(cache.Count(), 0);
}

TEST(EditBrushCache, SharedCacheLivesWithTheUnit) {
  ASSERT_NE(EditBrushCache(), nullptr);
  EXPECT_EQ(EditBrushCache()->Capacity(), 128);
  EXPECT_EQ(EditSystemBrush(clWindow), GetSysColorBrush(COLOR_WINDOW));
  // A colour that is not a system colour gets null, not a new brush, so a caller has to be ready
  // for that.
  EXPECT_EQ(EditSystemBrush(clRed), nullptr);
}

// A control that keeps the mouse and key messages its window gets.
class TMessageLog : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  struct TEntry {
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
    // All three fields are compared, so a right message with a wrong point or key state still
    // fails.
    bool operator==(const TEntry&) const = default;
  };
  std::vector<TEntry> Log;

 protected:
  void WndProc(TMessage& Message) override {
    // The filter leaves out what creating and sizing the window brings, so the log holds input
    // only. The entry is made before the base class handles the message and may cause others.
    if (Message.Msg == WM_KEYDOWN || Message.Msg == WM_CHAR ||
        (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST))
      Log.push_back(TEntry{Message.Msg, Message.WParam, Message.LParam});
    TCustomControl::WndProc(Message);
  }
};

// The editors' region helpers, and the messages the activation of a hosted
// editor sends: the key state and point of a mouse message, the key of a key message.
TEST(EditPaintUtils, RegionsAndSentMessages) {
  TcxRegion nothing, left(TRect{0, 0, 10, 10}), right(TRect{20, 0, 30, 10});
  EXPECT_TRUE(IsRegionEmpty(nullptr));
  EXPECT_TRUE(IsRegionEmpty(&nothing));
  EXPECT_FALSE(IsRegionEmpty(&left));
  // The union is written into the first region. The box is the smallest rectangle around both
  // parts, so it runs from 0 to 30 although columns 10 to 20 belong to neither.
  UniteRegions(&left, &right);
  RECT box{};
  GetRgnBox(left.Handle(), &box);
  EXPECT_EQ((TRect{box.left, box.top, box.right, box.bottom}), (TRect{0, 0, 30, 10}));
  GetRgnBox(right.Handle(), &box);
  EXPECT_EQ((TRect{box.left, box.top, box.right, box.bottom}), (TRect{20, 0, 30, 10})) << "the other stays";
  UniteRegions(&nothing, &right);
  EXPECT_FALSE(IsRegionEmpty(&nothing));

  TForm* form = TCustomForm::Create<TForm>(nullptr);
  auto* log = new TMessageLog(form);
  log->SetParent(form);
  log->SetBounds(0, 0, 50, 50);
  // The window has to exist before the cases run, since the helpers send nothing to a control
  // without one.
  log->HandleNeeded();
  using E = TMessageLog::TEntry;
  // The expected WParam carries the button and modifier bits, and LParam packs the point with x in
  // the low word: TPoint{3, 4} gives 0x00040003. Key messages are expected with an LParam of 0.
  const struct {
    const char* What;
    std::function<void()> Send;
    E Expected;
  } cases[] = {
      {"left down with Shift", [&] { SendMouseMessage(log, WM_LBUTTONDOWN, TShiftState{ssLeft, ssShift}, TPoint{3, 4}); },
       E{WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(3, 4)}},
      {"a move with Ctrl and the right button",
       [&] { SendMouseMessage(log, WM_MOUSEMOVE, TShiftState{ssCtrl, ssRight}, TPoint{7, 9}); },
       E{WM_MOUSEMOVE, MK_CONTROL | MK_RBUTTON, MAKELPARAM(7, 9)}},
      {"left up", [&] { SendMouseMessage(log, WM_LBUTTONUP, TShiftState(), TPoint{1, 2}); },
       E{WM_LBUTTONUP, 0, MAKELPARAM(1, 2)}},
      {"a character", [&] { SendKeyMessage(log, WM_CHAR, L'x'); }, E{WM_CHAR, L'x', 0}},
      {"a key", [&] { SendKeyMessage(log, WM_KEYDOWN, VK_F4); }, E{WM_KEYDOWN, VK_F4, 0}},
  };
  for (const auto& c : cases) {
    log->Log.clear();
    // No message loop runs between this call and the check, so the helpers have to send the
    // message and not post it. Only the first entry is compared, which leaves room for messages
    // that handling it brings about.
    c.Send();
    ASSERT_FALSE(log->Log.empty()) << c.What;
    EXPECT_EQ(log->Log.front(), c.Expected) << c.What;
  }
  // This control never gets a parent or a window. The helpers must neither create a window just to
  // deliver a message nor fail on a null control.
  auto* windowless = new TMessageLog(form);
  SendMouseMessage(windowless, WM_LBUTTONDOWN, TShiftState{ssLeft}, TPoint{1, 1});
  SendKeyMessage(windowless, WM_CHAR, L'x');
  SendKeyMessage(nullptr, WM_CHAR, L'x');
  EXPECT_FALSE(windowless->HandleAllocated()) << "nothing is sent to a control without a window";
  EXPECT_TRUE(windowless->Log.empty());
  // The form owns both logging controls and frees them with itself, so neither is deleted
  // separately.
  form->Free();
}

// --- Strings --------------------------------------------------------------------------------
TEST(EditStrings, EditorProductFiles105InOrder) {
  TdxResourceStringsRepository* repository = GetResourceStringsRepository();
  const int index = repository->IndexOfProduct(cxEditorsLibraryProductName);
  ASSERT_GE(index, 0);
  EXPECT_EQ(repository->Products(index)->Count(), 105);
  const PResStringRec* filed = cxEditConstsFiled();
  // These spot checks pin positions across the table. A string inserted or removed in between
  // shifts the later ones, which the count alone would miss if another change evened it out.
  EXPECT_EQ(filed[0], &cxSEditButtonCancel);
  EXPECT_EQ(filed[30], &scxRegExprLine);
  EXPECT_EQ(filed[56], &cxSSpinEditInvalidNumericValue);
  EXPECT_EQ(filed[57], &cxSEditDateConvertError);
  EXPECT_EQ(filed[102], &scxMaskEditMaskCollectionFiles);
  EXPECT_EQ(filed[103], &scxRegExprTooComplex);
  EXPECT_EQ(filed[104], &scxRegExprNestedTooDeeply);
  // An assertion and not an expectation, because the loop at the end follows these pointers.
  for (int i = 0; i < 105; ++i) ASSERT_NE(filed[i], nullptr);
  EXPECT_EQ(ResolveResourceString(&cxSEditInvalidRepositoryItem), L"The repository item is not acceptable");
  EXPECT_EQ(ResolveResourceString(&cxSEditCheckBoxGrayed), L"");
  EXPECT_EQ(ResolveResourceString(&cxSMenuItemCaptionCut), L"Cu&t");
  EXPECT_EQ(ResolveResourceString(&scxSEditRepositoryTextItem), L"TextEdit|Represents a single line text editor");
  for (int i = 57; i < 103; ++i) EXPECT_FALSE(ResolveResourceString(filed[i]).empty()) << filed[i]->Identifier;
}

TEST(EditStrings, FilterControlHas35UnderItsOwnProduct) {
  TdxResourceStringsRepository* repository = GetResourceStringsRepository();
  const int index = repository->IndexOfProduct(cxFilterControlProductName);
  ASSERT_GE(index, 0);
  // Both names are made Strings so that their text is compared and not the addresses of two
  // literals.
  EXPECT_NE(String(cxFilterControlProductName), String(L"Toolkit Filter"));
  EXPECT_EQ(repository->Products(index)->Count(), 35);
  EXPECT_EQ(cxFilterControlStrsFiled()[0], &cxSFilterRootButtonCaption);
  EXPECT_EQ(cxFilterControlStrsFiled()[34], &cxSFilterControlDialogFileFilter);
}

// --- Streamed classes -----------------------------------------------------------------------
TEST(EditStreamed, FreshInstancesHoldTheirTablesDefaults) {
  const std::vector<TStreamedClassInfo> classes = StreamedClasses();
  // A lower bound lets further classes be registered without touching the test, and it keeps the
  // loop from passing over an empty list unnoticed.
  ASSERT_GE(classes.size(), 9u);
  for (const TStreamedClassInfo& info : classes) {
    ASSERT_NE(info.CreateFresh, nullptr) << info.Class->ClassName();
    TObject* fresh = info.CreateFresh();
    ASSERT_NE(fresh, nullptr) << info.Class->ClassName();
    // Comparing with an empty list, instead of testing a flag, makes a failure print which
    // properties of the class differ. A mismatch matters in streaming: a value equal to the
    // declared default is left out and has to come back from the constructor.
    EXPECT_EQ(PublishedDefaultMismatches(fresh), std::vector<String>{}) << info.Class->ClassName();
    delete fresh;
  }
  EXPECT_EQ(GetClass(L"TcxEditStyleController"), TcxEditStyleController::StaticClass());
  EXPECT_NE(FindPublished(TcxEditStyle::StaticClass(), L"ButtonTransparency"), nullptr);
}

}  // namespace
