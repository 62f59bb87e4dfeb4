// The button and static item kinds: radio groups of checked buttons, the
// style and group setters, large buttons read from and written to form files
// with their image indexes kept in step, separators refused by toolbars, the
// application-menu item showing another button, and the registry's rows.
#include "bars_test_support.h"
#include "dxBarButtons_win.h"

namespace {

using namespace bars_test;
// The initializer runs before main, so the environment is registered before any test starts.
// Googletest owns the object and deletes it after the run, so nothing here may free it; the
// pointer exists only to give the call a place at namespace scope.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// Derives from TObject so that Click can be bound, object and method together, to a TNotifyEvent.
// The tests keep it as a local while the form may hold the button until TearDown, so nothing may
// click that button once the test body has returned.
class TClickCounter : public TObject {
  VAMIRE_CLASS(TClickCounter, TObject)
 public:
  int Clicks = 0;
  void Click(TObject*) { ++Clicks; }
};

// Gives each test a fresh form with a manager on it. Manager, items, image lists and actions are
// created with Form as owner, so freeing the form in TearDown releases them all and the tests need
// no cleanup of their own.
class ButtonItemsTest : public testing::Test {
 protected:
  void SetUp() override {
    Form = MakeForm();
    Form->SetName(L"Host");
    Manager = new TdxBarManager(Form);
    Manager->SetName(L"Bars");
  }
  void TearDown() override { Form->Free(); }
  // Called without a template argument it makes a plain TdxBarButton; other kinds, the THearing
  // wrappers included, are named explicitly. The form owns the result.
  template <class T = TdxBarButton>
  T* Make(const String& Caption) {
    auto* item = new T(Form);
    item->SetCaption(Caption);
    item->SetCategory(0);
    return item;
  }
  // Builds Count checked buttons that share group 1. Count must be at least 1, because front() is
  // called on the result.
  std::vector<TdxBarButton*> Group(int Count, bool AllowAllUp) {
    std::vector<TdxBarButton*> buttons;
    for (int i = 0; i < Count; ++i) {
      TdxBarButton* b = Make(L"Mode " + IntToStr(i));
      // The style has to come before the group index: a button whose style does not check keeps
      // group index 0, and the buttons would never form a group.
      b->SetButtonStyle(bsChecked);
      b->SetGroupIndex(1);
      buttons.push_back(b);
    }
    // Set on one button only, after all have joined, because the group shares the value.
    buttons.front()->SetAllowAllUp(AllowAllUp);
    return buttons;
  }
  // Collects the whole group's state in order, so that one comparison shows both which button is
  // down and that the others are not.
  static std::vector<bool> Downs(const std::vector<TdxBarButton*>& Buttons) {
    std::vector<bool> downs;
    for (TdxBarButton* b : Buttons) downs.push_back(b->Down());
    return downs;
  }
  THostForm* Form = nullptr;
  TdxBarManager* Manager = nullptr;
};

// An item kind that counts the picture notices it hears.
template <class Base>
class THearing : public Base {
 public:
  using Base::Base;
  // Plain counters that the test sets back to zero before each change it measures.
  int Glyph = 0, Hot = 0, Large = 0;
  // Counts first and then passes the notice on, so the item still reacts as its base kind does;
  // the two overrides below work the same way.
  void GlyphChanged() override { ++Glyph, Base::GlyphChanged(); }
  void HotGlyphChanged() override { ++Hot, Base::HotGlyphChanged(); }
  void LargeGlyphChanged() override { ++Large, Base::LargeGlyphChanged(); }
};

// A change of an image list's contents reaches the items that take a picture
// from that list, and only those.
TEST_F(ButtonItemsTest, AChangedImageListTellsTheItemsThatTakeAPictureFromIt) {
  TImageList* lists[3] = {new TImageList(Form), new TImageList(Form), new TImageList(Form)};
  Manager->SetImages(lists[0]);
  Manager->SetHotImages(lists[1]);
  Manager->SetLargeImages(lists[2]);
  auto* small = Make<THearing<TdxBarButton>>(L"Small");
  // Index 0 is assigned while the list is still empty. Adding the picture later is then a change
  // in the list's contents and not in the item's index.
  small->SetImageIndex(0);
  auto* hot = Make<THearing<TdxBarLargeButton>>(L"Hot");
  hot->SetHotImageIndex(0);
  auto* large = Make<THearing<TdxBarLargeButton>>(L"Large");
  // While the indexes are in step this moves the small index to 0 as well, so this item also takes
  // a picture from the first list. That is why its Glyph count is not checked below.
  large->SetLargeImageIndex(0);
  // Has no index at all and serves as the control: no list may reach it.
  auto* none = Make<THearing<TdxBarLargeButton>>(L"None");
  struct TCase {
    int List;  // 0 images, 1 hot images, 2 large images
    // Small's glyph notices; Hot's hot ones; Large's large ones; Small's large ones.
    int SmallGlyph, HotHot, LargeLarge, SmallLarge;
  };
  // A small picture counts as a picture for the large list too.
  const TCase cases[] = {{0, 1, 0, 0, 0}, {1, 0, 1, 0, 0}, {2, 0, 0, 1, 1}};
  TBitmap picture;
  picture.SetWidth(16);
  picture.SetHeight(16);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.List);
    // Assigning the lists and indexes, and the previous round, may have left counts behind.
    // Starting from zero makes the figures below belong to this round's Add alone.
    small->Glyph = small->Hot = small->Large = 0;
    for (auto* b : {hot, large, none}) b->Glyph = b->Hot = b->Large = 0;
    // One Add must give exactly one notice to each item concerned. For the large list (row 2) that
    // is one large notice for Large and one for Small, and no hot notice for Hot.
    lists[c.List]->Add(&picture, nullptr);
    EXPECT_EQ(small->Glyph, c.SmallGlyph);
    EXPECT_EQ(small->Large, c.SmallLarge);
    EXPECT_EQ(hot->Hot, c.HotHot);
    EXPECT_EQ(large->Large, c.LargeLarge);
    EXPECT_EQ(small->Hot + large->Hot + hot->Large, 0) << "no hot picture, no large picture";
    EXPECT_EQ(none->Glyph + none->Hot + none->Large, 0) << "an item without pictures hears nothing";
  }
}

// Takes one group through a chain of states. Each step starts from what the one before left, so
// the steps cannot be reordered or removed on their own.
TEST_F(ButtonItemsTest, ThreeCheckedButtonsOfOneGroup) {
  std::vector<TdxBarButton*> g = Group(3, false);
  for (TdxBarButton* b : g) EXPECT_FALSE(b->AllowAllUp());
  g[0]->SetDown(true);
  EXPECT_EQ(Downs(g), (std::vector<bool>{true, false, false}));
  g[1]->Click();
  EXPECT_EQ(Downs(g), (std::vector<bool>{false, true, false})) << "pressing the second lowers the first";
  // g[1] is the only one down and AllowAllUp is false, so the request is ignored without an error.
  g[1]->SetDown(false);
  EXPECT_EQ(Downs(g), (std::vector<bool>{false, true, false})) << "the last one down stays down";
  g[1]->Click();
  EXPECT_TRUE(g[1]->Down()) << "nor does a click raise it";

  // Set through the last button, while Group set it through the first: any member can change the
  // shared value.
  g[2]->SetAllowAllUp(true);
  for (TdxBarButton* b : g) EXPECT_TRUE(b->AllowAllUp()) << "the group shares the answer";
  g[1]->SetDown(false);
  EXPECT_EQ(Downs(g), (std::vector<bool>{false, false, false}));
  // The group starts all up. The first click puts g[2] down and the second raises it again, which
  // is possible only because AllowAllUp is now true.
  g[2]->Click();
  g[2]->Click();
  EXPECT_EQ(Downs(g), (std::vector<bool>{false, false, false})) << "a click toggles";

  // Another group is not touched.
  TdxBarButton* other = Make(L"Other");
  other->SetButtonStyle(bsChecked);
  other->SetGroupIndex(2);
  other->SetDown(true);
  // Lowers the rest of group 1 only; the button in group 2 keeps its state.
  g[0]->SetDown(true);
  EXPECT_TRUE(other->Down());
}

TEST_F(ButtonItemsTest, StyleAndGroupSetters) {
  TdxBarButton* plain = Make(L"Plain");
  // The default style does not check, so the index is dropped silently and reads back as 0.
  plain->SetGroupIndex(5);
  EXPECT_EQ(plain->GroupIndex(), 0) << "kept only for checked styles";
  plain->SetDown(true);
  EXPECT_FALSE(plain->Down()) << "a button that does not check is never down";

  struct TCase {
    TdxBarButtonStyle Style;
    bool Checks, DropsDown;
  };
  for (const TCase& c : std::vector<TCase>{{bsDefault, false, false},
                                           {bsChecked, true, false},
                                           {bsDropDown, false, true},
                                           {bsCheckedDropDown, true, true}}) {
    TdxBarButton* b = Make(L"Styled");
    // Checking and dropping down are independent answers: bsCheckedDropDown gives both, bsDefault
    // neither.
    b->SetButtonStyle(c.Style);
    EXPECT_EQ(b->ButtonStyle(), c.Style);
    EXPECT_EQ(b->IsCheckable(), c.Checks);
    EXPECT_EQ(b->HasDropDownPart(), c.DropsDown);
  }

  // The last button down of a group that must keep one down is released all the same.
  std::vector<TdxBarButton*> g = Group(2, false);
  g[0]->SetDown(true);
  // The new style checks too, so the release comes from setting the style and not from losing the
  // ability to check. SetDown(false) would have been refused here.
  g[0]->SetButtonStyle(bsCheckedDropDown);
  EXPECT_FALSE(g[0]->Down()) << "setting the style releases Down";
  // g[0] was released above, so g[1] is now the only one down in a group that must keep one, and
  // moving it to group 3 still releases it.
  g[1]->SetDown(true);
  g[1]->SetGroupIndex(3);
  EXPECT_FALSE(g[1]->Down()) << "so does a new group";
  EXPECT_EQ(g[1]->GroupIndex(), 3);

  TClickCounter counter;
  TdxBarButton* check = Make(L"Check");
  check->SetButtonStyle(bsChecked);
  check->SetOnClick(TNotifyEvent(&counter, &TClickCounter::Click));
  check->Click();
  EXPECT_TRUE(check->Down());
  EXPECT_EQ(counter.Clicks, 1);
  // Down is true and the count is 1 at this point, so a toggle or a click that slipped through
  // would show in either check.
  check->SetEnabled(false);
  check->Click();
  EXPECT_TRUE(check->Down()) << "a disabled button neither toggles";
  EXPECT_EQ(counter.Clicks, 1) << "nor clicks";
}

TEST_F(ButtonItemsTest, TextsActionsAndAccelerators) {
  EXPECT_EQ(Make(L"")->GetDefaultCaption(), L"New Button");
  EXPECT_EQ(Make<TdxBarSeparator>(L"")->GetDefaultCaption(), L"New Separator");
  EXPECT_TRUE(Make<TdxBarLabel>(L"")->ShowCaption());
  TdxBarLargeButton* large = Make<TdxBarLargeButton>(L"Large");
  EXPECT_TRUE(large->ShowCaption());
  EXPECT_EQ(large->GlyphLayout(), glTop);
  EXPECT_TRUE(large->SyncImageIndex());

  // At run time: the item's actions plus the paint style; large buttons without it.
  const uint16_t item = Make<TdxBarLabel>(L"")->GetSupportedActions();
  // The label's mask is the baseline. Written with | and & ~, the expectations fix the one bit
  // that differs and require all the others to match, whether or not the baseline has that bit.
  EXPECT_EQ(Make(L"")->GetSupportedActions(), item | 0x20);
  EXPECT_EQ(large->GetSupportedActions(), item & ~0x20);
  EXPECT_EQ(Make<TdxBarSeparator>(L"")->GetSupportedActions(), item & ~0x1000);

  TdxBar* bar = Manager->AddToolbar();
  TdxBarButton* b = Make(L"&Print");
  TdxBarItemLink* link = bar->ItemLinks()->AddItem(b);
  struct TCase {
    TdxBarPaintStyle Style;
    bool Activates;
  };
  // Without a glyph the toolbar shows the caption whatever the style: the key works.
  for (const TdxBarPaintStyle style : {psStandard, psCaption, psCaptionInMenu, psCaptionGlyph}) {
    b->SetPaintStyle(style);
    EXPECT_TRUE(b->CanActivateByAccelerator(link)) << "no glyph, style " << int(style);
  }
  // A size is enough for the glyph to count as present; nothing is drawn into it. From here on the
  // paint style decides whether the caption, and with it the key, is available on the toolbar.
  b->Glyph()->SetWidth(16);
  b->Glyph()->SetHeight(16);
  for (const TCase& c :
       std::vector<TCase>{{psStandard, false}, {psCaption, true}, {psCaptionInMenu, false}, {psCaptionGlyph, true}}) {
    b->SetPaintStyle(c.Style);
    EXPECT_EQ(b->CanActivateByAccelerator(link), c.Activates) << int(c.Style);
  }
  // The loop ended on psCaptionGlyph, which answered true, so the refusal can only come from the
  // button being disabled.
  b->SetEnabled(false);
  EXPECT_FALSE(b->CanActivateByAccelerator(link));
  TdxBarItemLink* largeLink = bar->ItemLinks()->AddItem(large);
  // Starts from a state that answers true, so that hiding the caption is the only difference in
  // the second check.
  large->SetPaintStyle(psCaption);
  EXPECT_TRUE(large->CanActivateByAccelerator(largeLink));
  large->SetShowCaption(false);
  EXPECT_FALSE(large->CanActivateByAccelerator(largeLink)) << "large buttons also need their caption shown";

  // A checked action drives Down, and Down is then not written.
  auto* action = new TAction(Form);
  action->SetCaption(L"Grid");
  action->SetChecked(true);
  TdxBarButton* bound = Make(L"");
  // The button must have a checking style to mirror the action, as a plain button is never down.
  bound->SetButtonStyle(bsChecked);
  bound->SetAction(action);
  EXPECT_TRUE(bound->Down());
  EXPECT_FALSE(bound->IsDownStored());
  // The button follows later changes of the action too, not just its state at the time of binding.
  action->SetChecked(false);
  EXPECT_FALSE(bound->Down());
}

TEST_F(ButtonItemsTest, ASeparatorIsRefusedByAToolbar) {
  TdxBarSeparator* separator = Make<TdxBarSeparator>(L"Presets");
  String reason;
  EXPECT_TRUE(separator->CanBePlacedOn(1, nullptr, reason));
  EXPECT_EQ(reason, L"");
  TdxBar* bar = Manager->AddToolbar();
  EXPECT_FALSE(separator->CanBePlacedOn(0, bar, reason));
  EXPECT_EQ(reason, L"A separator item cannot be placed on the specified toolbar");
  try {
    // The refusal that CanBePlacedOn reports through its result must reach a caller of AddItem as
    // an exception. The text is searched and not compared whole, so the message may carry more
    // around it.
    bar->ItemLinks()->AddItem(separator);
    ADD_FAILURE() << "the toolbar takes no separator";
  } catch (const EdxException& e) {
    EXPECT_NE(e.Message().find(L"A separator item cannot be placed on the specified toolbar"), String::npos)
        << e.Message();
  }
  // The refusal leaves no half-made link behind.
  EXPECT_EQ(bar->ItemLinks()->Count(), 0);
}

TEST_F(ButtonItemsTest, TheApplicationMenuItemFollowsItsExternalItem) {
  auto* item = Make<TdxBarApplicationMenuButtonItem>(L"Own");
  EXPECT_EQ(item->Visible(), ivNever) << "nothing of its own is shown";
  EXPECT_EQ(item->Caption(), L"Own");

  TClickCounter counter;
  TdxBarButton* external = Make(L"&File");
  external->SetHint(L"File commands");
  external->SetImageIndex(3);
  external->SetOnClick(TNotifyEvent(&counter, &TClickCounter::Click));
  // From here the item answers with the external button's values, while its own caption is kept
  // and comes back once the external item is gone.
  item->SetExternalItem(external);
  EXPECT_EQ(item->Caption(), L"&File");
  EXPECT_EQ(item->Hint(), L"File commands");
  EXPECT_EQ(item->ImageIndex(), 3);
  EXPECT_EQ(item->Visible(), ivAlways);
  // Compares pointers: the item hands out the external button's own glyph, not a copy, so it must
  // not be held beyond that button's life.
  EXPECT_EQ(item->Glyph(), external->Glyph());
  item->Click();
  EXPECT_EQ(counter.Clicks, 1) << "a click runs the external button's";
  external->SetEnabled(false);
  EXPECT_FALSE(item->Enabled());

  // Deleting an owned component takes it off its owner's list, so the form does not free it a
  // second time in TearDown.
  delete external;
  EXPECT_EQ(item->ExternalItem(), nullptr) << "a freed external item is let go";
  EXPECT_EQ(item->Caption(), L"Own");
  EXPECT_EQ(item->Visible(), ivNever);
}

// --- Large buttons in form files -----------------------------------------------------------

// A form with a manager and one large button as the writer puts it, with the
// image values of a case put in at the button's place.
String FormWithLargeButton(const String& Values) {
  // Writes a real form and then inserts Values into the text, so the surroundings are what the
  // writer itself produces. Values must hold whole lines, each indented by four spaces and ended
  // by a newline.
  THostForm* form = TCustomForm::Create<THostForm>(nullptr);
  form->SetName(L"Host");
  auto* manager = new TdxBarManager(form);
  manager->SetName(L"Bars");
  auto* big = new TdxBarLargeButton(form);
  big->SetName(L"Big");
  big->SetCaption(L"Wall");
  big->SetCategory(0);
  String text = WriteFormText(form);
  form->Free();
  const String anchor = L"    Caption = 'Wall'\n";
  const size_t at = text.find(anchor);
  // Without the anchor the text is returned as written, with no case values in it.
  if (at != String::npos) text.insert(at + anchor.size(), Values);
  return text;
}

// Values goes into the form text; the remaining fields are what the button must report after
// reading it.
struct TLargeCase {
  const char* Name;
  String Values;
  int ImageIndex, LargeImageIndex;
  bool Sync;
};

// Each case is read, checked, written, read again into a second form and compared, which shows
// that leaving out a following small index loses nothing.
TEST(LargeButtonStreaming, ImageIndexesReadAndWrittenBack) {
  RegisterClasses({THostForm::StaticClass()});
  const std::vector<TLargeCase> cases = {
      {"only the large index", L"    LargeImageIndex = 4\n", 4, 4, true},
      {"an older file with the small index only", L"    ImageIndex = 3\n", 3, 3, true},
      {"both, not in step",
       L"    ImageIndex = 2\n    LargeImageIndex = 4\n    SyncImageIndex = "
       L"False\n",
       2, 4, false},
      {"both equal, in step", L"    ImageIndex = 5\n    LargeImageIndex = 5\n", 5, 5, true},
  };
  for (const TLargeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    THostForm* form = TCustomForm::Create<THostForm>(nullptr);
    ASSERT_EQ(ReadFormText(FormWithLargeButton(c.Values), form), L"");
    auto* big = dynamic_cast<TdxBarLargeButton*>(form->FindComponent(L"Big"));
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->ImageIndex(), c.ImageIndex);
    EXPECT_EQ(big->LargeImageIndex(), c.LargeImageIndex);
    EXPECT_EQ(big->SyncImageIndex(), c.Sync);
    const String written = WriteFormText(form);
    // The four leading spaces keep the search from matching inside LargeImageIndex. With only
    // "LargeImageIndex = 4" written both searches miss, giving false, which equals !true for a
    // case in step; "    ImageIndex = 2" is found, giving true, for the case out of step.
    EXPECT_EQ(written.find(L"ImageIndex = " + IntToStr(c.ImageIndex) + L"\n    LargeImageIndex") != String::npos ||
                  written.find(L"    ImageIndex = ") != String::npos,
              !c.Sync)
        << "the small index is written only when it does not follow:\n"
        << written;
    // Read back, the same values again.
    THostForm* again = TCustomForm::Create<THostForm>(nullptr);
    ASSERT_EQ(ReadFormText(written, again), L"");
    auto* copy = dynamic_cast<TdxBarLargeButton*>(again->FindComponent(L"Big"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ImageIndex(), c.ImageIndex);
    EXPECT_EQ(copy->LargeImageIndex(), c.LargeImageIndex);
    EXPECT_EQ(copy->SyncImageIndex(), c.Sync);
    again->Free();

    if (c.Sync) {
      // At run time a new small index ends the following; a new large one while following moves both.
      big->SetLargeImageIndex(6);
      EXPECT_EQ(big->ImageIndex(), 6);
      // Reading a lone ImageIndex from a file keeps the two in step, as the case with 3 and 3
      // shows, but the same assignment at run time breaks the link and leaves the large index at
      // 6.
      big->SetImageIndex(7);
      EXPECT_FALSE(big->SyncImageIndex());
      EXPECT_EQ(big->LargeImageIndex(), 6);
      // Out of step, the small index cannot be derived from the large one, so the writer has to
      // put it in the text.
      EXPECT_NE(WriteFormText(form).find(L"    ImageIndex = 7\n"), String::npos);
      big->SetSyncImageIndex(true);
      EXPECT_EQ(big->ImageIndex(), 6) << "following again copies the large index";
    }
    form->Free();
  }
  UnRegisterClasses({THostForm::StaticClass()});
}

// --- Registry ------------------------------------------------------------------------------

class TMyButton : public TdxBarButton {
  VAMIRE_CLASS(TMyButton, TdxBarButton)
 public:
  using TdxBarButton::TdxBarButton;
};

TEST(ButtonItemRegistry, RowsInOrder) {
  TdxBarItemList* registry = GetBarItemRegistry();
  ASSERT_NE(registry, nullptr);
  std::vector<TClass> classes;
  for (int i = 0; i < registry->Count(); ++i) classes.push_back(registry->ItemClassAt(i));
  const std::vector<TClass> mine = {TdxBarButton::StaticClass(), TdxBarLargeButton::StaticClass(),
                                    TdxBarLabel::StaticClass(), TdxBarSeparator::StaticClass(),
                                    TdxBarApplicationMenuButtonItem::StaticClass()};
  size_t at = 0;
  // Advances only when the next expected class turns up, so other classes may stand in between but
  // the order must hold. With the label ahead of the large button, at would stop at 2 and never
  // reach 5.
  for (TClass c : classes)
    if (at < mine.size() && c == mine[at]) ++at;
  EXPECT_EQ(at, mine.size()) << "in the registry's order";
  // The offered classes are a narrower list: the button and the separator are in it, while the
  // label and the application-menu item are registered but not offered.
  std::vector<TClass> offered;
  for (int i = 0; i < registry->OfferedCount(); ++i) offered.push_back(registry->OfferedItemClass(i));
  EXPECT_NE(std::find(offered.begin(), offered.end(), TdxBarButton::StaticClass()), offered.end());
  EXPECT_NE(std::find(offered.begin(), offered.end(), TdxBarSeparator::StaticClass()), offered.end());
  EXPECT_EQ(std::find(offered.begin(), offered.end(), TdxBarLabel::StaticClass()), offered.end());
  EXPECT_EQ(std::find(offered.begin(), offered.end(), TdxBarApplicationMenuButtonItem::StaticClass()), offered.end());
  EXPECT_NE(FindClass(L"TdxBarLargeButton"), nullptr) << "form files make them by name";
  // Derives from a registered class, so the check shows that the lookup does not fall back to the
  // parent's row. It has no owner and is destroyed at the end of the scope.
  TMyButton mine2(nullptr);
  EXPECT_EQ(mine2.GetItemControlClass(), nullptr) << "an unregistered subclass gets no control class";
}

}  // namespace
