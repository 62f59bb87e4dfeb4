// A manager with bars, items, links, groups, categories, styles and actions in
// a form file: read and written back unchanged, names of removed items
// dropped, a damaged list refused without half-linked objects, and every
// item, link and style freed with the form.
#include <algorithm>

#include "FormText.h"
#include "Streaming.h"
#include "bars_test_support.h"

namespace {

using namespace bars_test;
// The initializer of this namespace-scope constant registers the environment before main runs, so
// the units are set up ahead of the first test. The test framework owns the object from then on,
// and the pointer is not used again.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// Constructors raise these counters and destructors lower them. The tests take a reading before
// loading a form and compare it after freeing the form, so what matters is the return to that
// reading, not to zero.
int GLiveItems = 0, GLiveStyles = 0;

// A clickable kind as the form files of the tests know it.
class TCountedItem : public TdxBarItem {
  VAMIRE_CLASS(TCountedItem, TdxBarItem)
 public:
  explicit TCountedItem(TComponent* AOwner) : TdxBarItem(AOwner) { ++GLiveItems; }
  ~TCountedItem() override { --GLiveItems; }
};
// A form file can carry only published properties, so the image index, shortcut and click handler
// have to be listed here for the item kind. A value equal to its default (-1, 0) or refused by its
// Stored predicate is left out of the text.
VAMIRE_PUBLISHED(TCountedItem,
                 Prop(L"ImageIndex", &TdxBarItem::ImageIndex, &TdxBarItem::SetImageIndex).Default(int64_t(-1))
                     .Stored(&TdxBarItem::IsImageIndexStored),
                 Prop(L"ShortCut", &TdxBarItem::ShortCut, &TdxBarItem::SetShortCut).Default(int64_t(0))
                     .Stored(&TdxBarItem::IsShortCutStored),
                 Prop(L"OnClick", &TdxBarItem::OnClick, &TdxBarItem::SetOnClick).Stored(&TdxBarItem::IsOnClickStored))

class TCountedStyle : public TcxStyle {
  VAMIRE_CLASS(TCountedStyle, TcxStyle)
 public:
  // The style's counter also rises when the repository creates the style from its class reference,
  // as MadeFormText does through NewStyleOwned.
  explicit TCountedStyle(TComponent* AOwner) : TcxStyle(AOwner) { ++GLiveStyles; }
  ~TCountedStyle() override { --GLiveStyles; }
};

// The host form for most tests. Its two methods serve as event handlers, and a form file refers to
// them by name.
class TBarsForm : public THostForm {
  VAMIRE_CLASS(TBarsForm, THostForm)
 public:
  using THostForm::THostForm;
  // Counted per form, so after loading a value of 1 proves that the click reached the loaded
  // form's own method and not that of the form the text came from.
  int Prints = 0, Saves = 0;
  void PrintExecute(TObject*) { ++Prints; }
  void SaveClick(TObject*) { ++Saves; }
};
// Handlers are stored as names such as OnClick = SaveClick. These entries tie each name to its
// method, both when writing and when reading.
VAMIRE_PUBLISHED(TBarsForm, Handler(L"PrintExecute", &TBarsForm::PrintExecute),
                 Handler(L"SaveClick", &TBarsForm::SaveClick))

// A form whose handler renames an item the first time a link changes: a link
// that a loaded bar shows hidden changes while the manager finishes loading.
class TRenamingForm : public THostForm {
  VAMIRE_CLASS(TRenamingForm, THostForm)
 public:
  using THostForm::THostForm;
  // Both are set after the form is created and before it is read, because the handler fires during
  // reading. An empty From switches the renaming off, which is the state while the source form is
  // being built.
  String From, To;
  int Calls = 0;
  void LinkChanged(TdxBarManager*, TdxBarItemLink*) {
    // The increment is evaluated first, so each call counts but the rename can happen only on the
    // first. A further link change set off by SetName finds Calls already at 1 and does nothing
    // more.
    if (Calls++ == 0 && !From.empty())
      if (TComponent* item = FindComponent(From)) item->SetName(To);
  }
};
VAMIRE_PUBLISHED(TRenamingForm, Handler(L"LinkChanged", &TRenamingForm::LinkChanged))

String Replaced(String Text, const String& From, const String& To) {
  // Replaces the first occurrence only, and returns the text unchanged when From is not found.
  // Tests that depend on the replacement have to notice a miss themselves.
  const size_t at = Text.find(From);
  if (at != String::npos) Text.replace(at, From.size(), To);
  return Text;
}

// Shared setup for the form file tests: it builds a form in code, turns it into text and frees it,
// so that each test can alter the text and load it into a new form.
class BarFormTest : public testing::Test {
 protected:
  void SetUp() override {
    // The reader creates objects from class names in the text, such as TCountedItem, so these
    // classes must be registered before a form is read. TearDown takes out the same four.
    RegisterClasses({TBarsForm::StaticClass(), TRenamingForm::StaticClass(), TCountedItem::StaticClass(),
                     TCountedStyle::StaticClass()});
  }
  void TearDown() override {
    UnRegisterClasses({TBarsForm::StaticClass(), TRenamingForm::StaticClass(), TCountedItem::StaticClass(),
                       TCountedStyle::StaticClass()});
  }

  // A form made in code, named Host, with a manager named Bars.
  template <class F>
  static std::pair<F*, TdxBarManager*> MadeHost() {
    auto* form = TCustomForm::Create<F>(nullptr);
    form->SetName(L"Host");
    // The form is passed as owner, so callers free just the form and the manager goes with it.
    auto* manager = new TdxBarManager(form);
    manager->SetName(L"Bars");
    return {form, manager};
  }

  // A form made in code: two categories, an action, four items (one styled,
  // one linked to the action), two bars with their links, a group.
  String MadeFormText() {
    auto* form = TCustomForm::Create<TBarsForm>(nullptr);
    form->SetName(L"Host");
    auto* actions = new TActionList(form);
    actions->SetName(L"Actions");
    auto* print = new TAction(form);
    print->SetName(L"PrintAction");
    print->SetActionList(actions);
    print->SetCaption(L"&Print...");
    print->SetShortCut(0x4050);
    print->SetOnExecute(TNotifyEvent(form, &TBarsForm::PrintExecute));
    auto* repository = new TcxStyleRepository(form);
    repository->SetName(L"Styles");
    // The style is made by the repository but owned by the form. The cast holds because the class
    // handed in is TCountedStyle, which derives from TcxStyle.
    auto* bold = static_cast<TcxStyle*>(repository->NewStyleOwned(TCountedStyle::StaticClass(), form));
    bold->SetName(L"BoldStyle");
    bold->Font()->SetStyle(TFontStyles{fsBold});
    bold->SetColor(clYellow);
    auto* m = new TdxBarManager(form);
    m->SetName(L"Bars");
    // A new manager already has category 0, so "File" becomes category 1. That is the number the
    // items below use, and the loaded manager is expected to have two categories.
    m->Categories()->Add(L"File");
    auto item = [&](const wchar_t* Name, const wchar_t* Caption, int Category) {
      auto* i = new TCountedItem(form);
      i->SetName(Name);
      i->SetCaption(Caption);
      i->SetCategory(Category);
      return i;
    };
    TCountedItem* open = item(L"OpenItem", L"&Open...", 1);
    TCountedItem* save = item(L"SaveItem", L"&Save", 1);
    save->SetOnClick(TNotifyEvent(form, &TBarsForm::SaveClick));
    save->SetStyle(bold);
    // The caption is left empty on purpose: the action linked on the next line supplies
    // "&Print..." and the shortcut.
    TCountedItem* printItem = item(L"PrintItem", L"", 1);
    printItem->SetAction(print);
    TCountedItem* help = item(L"HelpItem", L"&Help", 0);
    help->SetMergeOrder(5);
    TdxBar* main = m->AddToolbar(true);
    main->SetCaption(L"Main");
    TdxBar* tools = m->AddToolbar();
    tools->SetCaption(L"Tools");
    main->ItemLinks()->AddItem(open);
    main->ItemLinks()->AddItem(save)->SetBeginGroup(true);
    // The user caption belongs to this link alone. The item keeps the action's caption, and the
    // text marks the override with UserDefine = [udCaption].
    main->ItemLinks()->AddItem(printItem)->SetUserCaption(L"P&rint");
    tools->ItemLinks()->AddItem(help)->SetVisible(false);
    // OpenItem now has a link in both bars, which makes five links for four items. This one is
    // also marked as not recently used, so that the flag shows up in the text.
    tools->ItemLinks()->AddItem(open)->SetMostRecentlyUsed(false);
    TdxBarGroup* group = m->AddGroup();
    group->SetName(L"FileGroup");
    group->AddItem(open);
    group->AddItem(save);
    // The text has to be taken while the form is alive. Freeing the form then takes its components
    // along, so no counted object outlives this call.
    const String text = WriteFormText(form);
    form->Free();
    return text;
  }
};

TEST_F(BarFormTest, AManagerWithItsModelTravelsUnchanged) {
  const String text = MadeFormText();
  for (const wchar_t* line :
       {L"object Bars: TdxBarManager", L"object BarsBar1: TdxBar", L"Caption = 'Main'", L"IsMainMenu = True",
        L"ItemName = 'OpenItem'", L"BeginGroup = True", L"UserCaption = 'P&rint'", L"UserDefine = [udCaption]",
        L"object OpenItem: TCountedItem", L"Category = 1", L"Action = PrintAction", L"OnClick = SaveClick",
        L"Style = BoldStyle", L"MergeOrder = 5", L"object FileGroup: TdxBarGroup", L"'OpenItem'",
        L"object PrintAction: TAction", L"OnExecute = PrintExecute", L"PixelsPerInch = ",
        L"AssignedValues = [svColor, svFont]", L"MostRecentlyUsed = False", L"ItemsVisibles = ("})
    EXPECT_NE(text.find(line), String::npos) << UTF8Encode(line) << "\n" << UTF8Encode(text);
  // The action writes the same caption itself, so searching for the caption alone would always
  // match. Including the Category line that would follow it in an item's block narrows the check
  // to PrintItem.
  EXPECT_EQ(text.find(L"Caption = '&Print...'\n        Category"), String::npos)
      << "the action supplies the linked item's caption";

  // Read after MadeFormText has freed its own form and before the second one exists, so any later
  // difference comes from the loaded form.
  const int items = GLiveItems, links = TdxBarItemLink::LiveCount(), styles = GLiveStyles;
  auto* form = TCustomForm::Create<TBarsForm>(nullptr);
  // ReadFormText returns the error text, so an empty string means the form was read completely.
  ASSERT_EQ(ReadFormText(text, form), L"");
  auto* m = dynamic_cast<TdxBarManager*>(form->FindComponent(L"Bars"));
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->Bars()->Count(), 2);
  TdxBar* main = m->Bars()->Items(0);
  EXPECT_TRUE(main->IsMainMenu());
  ASSERT_EQ(main->ItemLinks()->Count(), 3);
  EXPECT_EQ(main->ItemLinks()->Links(0)->Item(), m->FindItemByName(L"OpenItem")) << "links find their items by name";
  EXPECT_EQ(main->ItemLinks()->Links(2)->Caption(), L"P&rint");
  EXPECT_FALSE(m->Bars()->Items(1)->ItemLinks()->Links(0)->Visible());
  auto* printItem = m->FindItemByName(L"PrintItem");
  EXPECT_EQ(printItem->Caption(), L"&Print...") << "the action gives its values back";
  EXPECT_EQ(printItem->ShortCut(), 0x4050);
  // The item has no OnClick of its own. The click goes through the loaded action to PrintExecute
  // on the new form.
  printItem->Click();
  EXPECT_EQ(static_cast<TBarsForm*>(form)->Prints, 1);
  m->FindItemByName(L"SaveItem")->Click();
  EXPECT_EQ(static_cast<TBarsForm*>(form)->Saves, 1);
  EXPECT_NE(m->FindItemByName(L"SaveItem")->Style(), nullptr);
  ASSERT_EQ(m->GroupCount(), 1);
  EXPECT_EQ(m->Groups(0)->ItemCount(), 2);
  EXPECT_EQ(m->Categories()->Count(), 2);
  EXPECT_FALSE(m->HasStateBits());
  // Compares the entire text, and does so after the two clicks, so clicking must not change
  // anything that is stored either.
  EXPECT_EQ(WriteFormText(form), text) << "written back unchanged";
  form->Free();
  EXPECT_EQ(GLiveItems, items);
  EXPECT_EQ(TdxBarItemLink::LiveCount(), links);
  EXPECT_EQ(GLiveStyles, styles) << "every item, link and style freed with the form";
}

TEST_F(BarFormTest, NamesOfRemovedItemsAreDropped) {
  String text = MadeFormText();
  // HelpItem is gone from the file; a link and the group still name it.
  const size_t from = text.find(L"    object HelpItem: TCountedItem");
  ASSERT_NE(from, String::npos);
  // The 8 is the length of the searched text: four spaces, "end" and the line break. The search
  // would also match a more deeply indented end, so it relies on HelpItem's block having no nested
  // object.
  const size_t to = text.find(L"    end\n", from) + 8;
  text.erase(from, to - from);
  // HelpItem becomes a third name in the group's list. With its object erased, the group should
  // load the two names that still exist.
  text = Replaced(text, L"'SaveItem')", L"'SaveItem'\n      'HelpItem')");
  auto* form = TCustomForm::Create<TBarsForm>(nullptr);
  ASSERT_EQ(ReadFormText(text, form), L"");
  auto* m = dynamic_cast<TdxBarManager*>(form->FindComponent(L"Bars"));
  TdxBarItemLinks* tools = m->Bars()->Items(1)->ItemLinks();
  ASSERT_EQ(tools->Count(), 2);
  // The link itself survives without an item, which is why the bar still counts two links while
  // one is available.
  EXPECT_EQ(tools->Links(0)->Item(), nullptr);
  EXPECT_EQ(tools->GetAvailableLinkCount(), 1) << "a link without item is neither available nor shown";
  EXPECT_EQ(m->Groups(0)->ItemCount(), 2) << "the group loads without the removed item";
  const String written = WriteFormText(form);
  EXPECT_EQ(written.find(L"HelpItem"), String::npos) << UTF8Encode(written);
  form->Free();
}

TEST_F(BarFormTest, CategoryItemsVisibleAppliesWhenLoadingEnds) {
  String text = MadeFormText();
  // Category 1 keeps its items for customizing; the items themselves say nothing.
  const size_t at = text.find(L"ItemsVisibles = (");
  ASSERT_NE(at, String::npos);
  // Cuts from the property name through the closing bracket, hence the + 1. The new list has one
  // value per category in order: 2 leaves category 0 at ivAlways, 1 puts category 1 at
  // ivInCustomizing.
  text = Replaced(text, text.substr(at, text.find(L')', at) - at + 1),
                  L"ItemsVisibles = (\n        2\n        1)");
  auto* form = TCustomForm::Create<TBarsForm>(nullptr);
  ASSERT_EQ(ReadFormText(text, form), L"");
  auto* m = dynamic_cast<TdxBarManager*>(form->FindComponent(L"Bars"));
  EXPECT_EQ(m->CategoryItemsVisible(1), ivInCustomizing);
  EXPECT_EQ(m->FindItemByName(L"OpenItem")->Visible(), ivInCustomizing);
  EXPECT_EQ(m->FindItemByName(L"HelpItem")->Visible(), ivAlways);
  // The first bar links to OpenItem, SaveItem and PrintItem. All three are in category 1, so none
  // of its links stays visible.
  EXPECT_EQ(m->Bars()->Items(0)->ItemLinks()->GetVisibleLinkCount(), 0);
  form->Free();
}

TEST_F(BarFormTest, StyleFontsScaleFromTheStoredPixelsPerInch) {
  const String made = MadeFormText();
  const size_t at = made.find(L"    PixelsPerInch = ");
  ASSERT_NE(at, String::npos);
  // The line is copied from the text because its number depends on the screen the test runs on.
  // The line break is left out, so the replacement keeps the layout.
  const String stored = made.substr(at, made.find(L'\n', at) - at);
  // Without Scalable the stored height of -11 is kept. With it the height becomes -11 * 96 / 192 =
  // -5.5, rounded to -6.
  for (const auto& [scalable, expected] : {std::pair{false, -11}, std::pair{true, -6}}) {
    String text = Replaced(made, stored, L"    PixelsPerInch = 192");
    if (scalable) text = Replaced(text, L"    PixelsPerInch = 192", L"    Scalable = True\n    PixelsPerInch = 192");
    auto* form = TCustomForm::Create<TBarsForm>(nullptr);
    ASSERT_EQ(ReadFormText(text, form), L"");
    auto* style = dynamic_cast<TcxStyle*>(form->FindComponent(L"BoldStyle"));
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->Font()->Height(), expected) << "-11 stored at 192 pixels per inch, read at 96";
    form->Free();
  }
}

// The bars' loaded links find their items by the names the items have when
// each bar's links are resolved: a rename by a handler meanwhile counts for
// the bars after it, also when the item moves to a name another link asks for.
TEST_F(BarFormTest, LoadedLinksFindItemsByTheirNamesOfThatMoment) {
  auto [made, m] = MadeHost<TRenamingForm>();
  // The event is written to the text by its handler's name. The loaded form therefore gets its own
  // LinkChanged attached without the test assigning it.
  m->OnItemLinkChange = TdxBarItemLinkEvent(made, &TRenamingForm::LinkChanged);
  auto item = [&](const wchar_t* Name) {
    auto* i = new TCountedItem(made);
    i->SetName(Name);
    i->SetCaption(Name);
    return i;
  };
  TCountedItem* hidden = item(L"HiddenItem");
  TCountedItem* open = item(L"OpenItem");
  TCountedItem* other = item(L"OtherItem");
  TdxBar* first = m->AddToolbar();
  first->SetCaption(L"First");
  // This hidden link comes first in the first bar, and it is what makes the handler run while the
  // loaded manager is finishing.
  first->ItemLinks()->AddItem(hidden)->SetVisible(false);
  first->ItemLinks()->AddItem(open);
  TdxBar* second = m->AddToolbar();
  second->SetCaption(L"Second");
  second->ItemLinks()->AddItem(open);
  second->ItemLinks()->AddItem(other);
  // The second bar's second link asks for the name the open item is given.
  const String text = Replaced(WriteFormText(made), L"ItemName = 'OtherItem'", L"ItemName = 'RenamedItem'");
  made->Free();

  auto* form = TCustomForm::Create<TRenamingForm>(nullptr);
  // These must be set before the read, since the handler runs inside ReadFormText.
  form->From = L"OpenItem";
  form->To = L"RenamedItem";
  ASSERT_EQ(ReadFormText(text, form), L"");
  auto* manager = static_cast<TdxBarManager*>(form->FindComponent(L"Bars"));
  ASSERT_NE(manager, nullptr);
  ASSERT_GE(form->Calls, 1) << "the hidden link changed while loading ended";
  TComponent* renamed = form->FindComponent(L"RenamedItem");
  ASSERT_NE(renamed, nullptr);
  TdxBarItemLinks* firstLinks = manager->Bars()->Items(0)->ItemLinks();
  TdxBarItemLinks* secondLinks = manager->Bars()->Items(1)->ItemLinks();
  ASSERT_EQ(firstLinks->Count(), 2);
  ASSERT_EQ(secondLinks->Count(), 2);
  // A resolved link holds the item and not its name, so the rename leaves it attached.
  EXPECT_EQ(firstLinks->Links(1)->Item(), renamed) << "resolved before the rename";
  EXPECT_EQ(secondLinks->Links(0)->Item(), nullptr) << "its name is gone when the second bar resolves";
  // OtherItem plays no part here: the edited text asks for RenamedItem, a name no item in the file
  // has until the handler gives it to the former OpenItem.
  EXPECT_EQ(secondLinks->Links(1)->Item(), renamed) << "the name it asks for is the item's by then";
  form->Free();
}

// Loaded links take their recent places as each would from the last to the
// first: the most recently used go to the front, the others to the end; a link
// whose item is missing keeps its place between them.
TEST_F(BarFormTest, LoadedLinksTakeTheirRecentPlaces) {
  auto [made, m] = MadeHost<TBarsForm>();
  m->SetStyle(bmsFlat);
  TdxBar* bar = m->AddToolbar();
  bar->SetCaption(L"Recent");
  for (const wchar_t* name : {L"A", L"B", L"E", L"C", L"D"}) {
    auto* item = new TCountedItem(made);
    item->SetName(String(name) + L"Item");
    item->SetCaption(name);
    TdxBarItemLink* link = bar->ItemLinks()->AddItem(item);
    // Wrapping the literal in String compares the characters. Comparing two wide literals directly
    // would compare their addresses.
    if (name == String(L"B") || name == String(L"D")) link->SetMostRecentlyUsed(false);
  }
  const String text = Replaced(WriteFormText(made), L"ItemName = 'EItem'", L"ItemName = 'MissingItem'");
  made->Free();

  auto* form = TCustomForm::Create<TBarsForm>(nullptr);
  ASSERT_EQ(ReadFormText(text, form), L"");
  auto* manager = static_cast<TdxBarManager*>(form->FindComponent(L"Bars"));
  ASSERT_NE(manager, nullptr);
  TdxBarItemLinks* links = manager->Bars()->Items(0)->ItemLinks();
  // The link to the missing item is counted too, so all five have a recent place.
  ASSERT_EQ(links->RecentCount(), 5);
  String order;
  for (int i = 0; i < links->RecentCount(); ++i)
    order += links->GetRecentLink(i)->Item() ? links->GetRecentLink(i)->Item()->Caption() : String(L"-");
  // Starting from A B E C D and going backwards: D goes to the end, C to the front (C A B E D), E
  // has no item and is passed over, B goes to the end (C A E D B), A to the front (A C E D B). The
  // missing item prints as a dash.
  EXPECT_EQ(order, L"AC-DB");
  for (int i = 0; i < links->Count(); ++i)
    if (TdxBarItemLink* link = links->Links(i); link->Item()) {
      // Loading gives a recently used link exactly the threshold as its use count and the others
      // zero. The link without an item is skipped.
      EXPECT_EQ(link->UseCount(), link->MostRecentlyUsed() ? manager->RecentUseThreshold() : 0) << i;
    }
  form->Free();
}

TEST_F(BarFormTest, ADamagedListLeavesNothingHalfLinked) {
  const String good = MadeFormText();
  // Each case swaps one piece of the good text for a value of the wrong type, so the reader fails
  // partway through a list or a link.
  struct {
    const char* What;
    const wchar_t* From;
    const wchar_t* To;
  } cases[] = {
      {"an item name that is a number", L"ItemName = 'SaveItem'", L"ItemName = 5"},
      {"a group list with a number", L"'SaveItem')", L"'SaveItem'\n      7)"},
      {"a group list that is no list", L"Items = (\n        'OpenItem'\n        'SaveItem')", L"Items = 'OpenItem'"},
      {"visibles that are no booleans", L"Visibles = (\n      True", L"Visibles = (\n      'x'"},
  };
  const int items = GLiveItems, links = TdxBarItemLink::LiveCount(), styles = GLiveStyles;
  for (const auto& c : cases) {
    const String text = Replaced(good, c.From, c.To);
    // Replaced returns the text as it was when the pattern is missing. This stops a change in the
    // written format from leaving a case that damages nothing.
    ASSERT_TRUE(text != good) << c.What << ": the case changes nothing";
    auto* form = TCustomForm::Create<TBarsForm>(nullptr);
    EXPECT_NE(ReadFormText(text, form), L"") << c.What << ": the reader's error";
    // The error may come before the group is created, so its absence is accepted. If it exists it
    // must hold no items or both, never one: a list of two good names followed by 7 must not stop
    // halfway.
    if (auto* group = dynamic_cast<TdxBarGroup*>(form->FindComponent(L"FileGroup"))) {
      EXPECT_TRUE(group->ItemCount() == 0 || group->ItemCount() == 2) << c.What;
    }
    // A failed read leaves the form with the caller. Freeing it must also release whatever had
    // been created before the error, which the three counters confirm for each case.
    form->Free();
    EXPECT_EQ(GLiveItems, items) << c.What;
    EXPECT_EQ(TdxBarItemLink::LiveCount(), links) << c.What;
    EXPECT_EQ(GLiveStyles, styles) << c.What;
  }
}

}  // namespace
