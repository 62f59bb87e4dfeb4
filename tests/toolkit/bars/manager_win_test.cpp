// The bar manager: its owner checks and their texts, the values its setters
// accept, clamp or ignore, categories, toolbars, update locking, modification,
// fonts, brushes and image settings.
#include <algorithm>

#include "bars_test_support.h"
#include "docking_test_support.h"
#include "dxBarButtons_win.h"
#include "support/WindowCapture.h"

namespace {

using namespace bars_test;
// Registered during static initialization, so the environment is in place before RUN_ALL_TESTS
// starts the tests. GoogleTest takes ownership of the object, so nothing here may delete it.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// A plain component with no window of its own. It can own other components, yet the manager must
// refuse it as an owner because it is not a TWinControl.
class TNonWindowed : public TComponent {
  VAMIRE_CLASS(TNonWindowed, TComponent)
 public:
  using TComponent::TComponent;
};

// A bare item with nothing added to TdxBarItem. Its class name matters: GetNewItemName drops the
// leading T and appends a number, which is where the "Item1" and "Item2" expected further down
// come from.
class TItem : public TdxBarItem {
  VAMIRE_CLASS(TItem, TdxBarItem)
 public:
  using TdxBarItem::TdxBarItem;
};

// Returns the text of the EdxException the constructor raises, or an empty string when
// construction succeeds. In the successful case the new manager is freed at once, so the call
// leaves no manager behind either way. An exception of another type is not caught and fails the
// calling test.
String CreationError(TComponent* Owner) {
  try {
    auto* manager = new TdxBarManager(Owner);
    manager->Free();
  } catch (const EdxException& E) {
    return E.Message();
  }
  return String();
}

// The form gets a valid manager before the cases run, so the second case meets an owner that is
// already taken. The third case passes the manager itself, which is a component but not a windowed
// control, and so gets the same text as the first.
TEST(BarManagerTest, OwnerTableRaisesTheTextsAndLeaksNothing) {
  THostForm* form = MakeForm();
  auto* other = new TNonWindowed(form);
  auto* manager = new TdxBarManager(form);
  // Counted after both components have joined the form. A refused constructor that left its
  // half-made manager in the owner's list would raise this number.
  const int components = form->ComponentCount();
  struct {
    TComponent* Owner;
    const wchar_t* Text;
  } cases[] = {
      {other, L"TdxBarManager should have TWinControl as its Owner"},
      {form, L"A control should contain only a single TdxBarManager"},
      {manager, L"TdxBarManager should have TWinControl as its Owner"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CreationError(c.Owner), c.Text);
    EXPECT_EQ(form->ComponentCount(), components) << "nothing joined the owner";
    // The one manager left is the valid one created above the table. A refused manager that had
    // already registered itself would make this 2.
    EXPECT_EQ(dxBarManagerCount(), 1) << "nothing stays in the manager list";
    EXPECT_EQ(dxBarHintWindow() != nullptr, true) << "the one hint window, not another";
  }
  EXPECT_EQ(FindManagerOfOwner(form), manager);
  form->Free();
  EXPECT_EQ(dxBarManagerCount(), 0) << "the form frees its manager";
}

// The order of the two halves matters: the refusal can only be seen while the application has no
// main form. Once CreateForm has made one, the same null owner resolves to that form, which then
// owns the manager and frees it.
TEST(BarManagerTest, NilOwnerGoesToTheMainForm) {
  EXPECT_EQ(CreationError(nullptr), L"TdxBarManager should have TWinControl as its Owner") << "no main form yet";
  THostForm* form = nullptr;
  Application->CreateForm(form);
  ASSERT_EQ(Application->MainForm(), form);
  auto* manager = new TdxBarManager(nullptr);
  EXPECT_EQ(manager->Owner(), form);
  form->Free();
  EXPECT_EQ(dxBarManagerCount(), 0);
}

TEST(BarManagerTest, ValueTable) {
  THostForm* form = MakeForm();
  auto* m = new TdxBarManager(form);
  EXPECT_EQ(m->RecentUseThreshold(), 20);
  // Input, stored value and resulting threshold. 200 is clamped to 100 and stored as such. The
  // thresholds fit 100 / (100 - percents): 95 gives 100 / 5 = 20 and 0 gives 100 / 100 = 1, while
  // 100 would divide by zero and reads as 0.
  struct {
    int Percents, Stored, Threshold;
  } percents[] = {{200, 100, 0}, {95, 95, 20}, {0, 0, 1}};
  for (const auto& p : percents) {
    m->SetMostRecentItemsPercents(p.Percents);
    EXPECT_EQ(m->MostRecentItemsPercents(), p.Stored) << p.Percents;
    EXPECT_EQ(m->RecentUseThreshold(), p.Threshold) << p.Percents;
  }
  // A width that is too small is refused, not raised to the minimum: after 1 the old 11 still
  // stands, although 2 is accepted right after. The large buttons keep a separate width of 13
  // under the same limit.
  m->SetButtonArrowWidth(1);
  EXPECT_EQ(m->ButtonArrowWidth(), 11) << "1 is refused";
  m->SetButtonArrowWidth(2);
  EXPECT_EQ(m->ButtonArrowWidth(), 2);
  m->SetLargeButtonArrowWidth(1);
  EXPECT_EQ(m->LargeButtonArrowWidth(), 13);
  m->SetLargeButtonArrowWidth(2);
  EXPECT_EQ(m->LargeButtonArrowWidth(), 2) << "2 is accepted";
  // A negative time is not stored, and 21 is what reads back. Zero is a legal value of its own and
  // must not be treated as unset.
  m->SetWaitForDockingTime(-1);
  EXPECT_EQ(m->WaitForDockingTime(), 21);
  m->SetWaitForDockingTime(0);
  EXPECT_EQ(m->WaitForDockingTime(), 0);
  // The setter adds the missing backslash at both ends. An empty path has to stay empty; wrapping
  // it the same way would turn it into a path made of separators alone.
  m->SetRegistryPath(L"Software\\App");
  EXPECT_EQ(m->RegistryPath(), L"\\Software\\App\\");
  m->SetRegistryPath(L"");
  EXPECT_EQ(m->RegistryPath(), L"");

  form->SetColor(TColor(0x123456));
  EXPECT_TRUE(m->AutoDockColor());
  EXPECT_EQ(m->DockColor(), TColor(0x123456)) << "the owner's colour while AutoDockColor is on";
  // Setting a colour by hand has a side effect: it switches AutoDockColor off. Switching that back
  // on makes the getter answer with the form's colour again instead of the red set here.
  m->SetDockColor(clRed);
  EXPECT_FALSE(m->AutoDockColor());
  EXPECT_EQ(m->DockColor(), clRed);
  m->SetAutoDockColor(true);
  EXPECT_EQ(m->DockColor(), TColor(0x123456));
  form->Free();
}

TEST(BarManagerTest, CategoriesAndToolbars) {
  THostForm* form = MakeForm();
  auto* m = new TdxBarManager(form);
  ASSERT_EQ(m->Categories()->Count(), 1);
  EXPECT_EQ(m->Categories()->Strings(0), L"Default") << "a new manager has its default category";
  // Removes the default category too, so the indexes used from here on are File 0, Edit 1 and View
  // 2.
  m->Categories()->Clear();
  m->Categories()->Add(L"File");
  m->Categories()->Add(L"Edit");
  m->Categories()->Add(L"View");
  auto* open = new TItem(form);
  open->SetBarManager(m);
  open->SetCategory(0);
  auto* cut = new TItem(form);
  cut->SetBarManager(m);
  cut->SetCategory(1);
  // Set apart from the category's own value on purpose of the steps below: category 1 still reads
  // ivAlways, so this item does not match it at first.
  cut->SetVisible(ivInCustomizing);
  EXPECT_EQ(m->CategoryItemsVisible(1), ivAlways) << "no data yet";
  EXPECT_EQ(m->CategoryItemsVisible(7), ivNever) << "outside the list";
  m->SetModified(false);
  // A change reaches only items that still hold the category's previous value. Here that value is
  // ivAlways and cut holds ivInCustomizing, so cut stays. Two steps later the category itself is
  // at ivInCustomizing, and the next change to ivNever finds a match and takes cut along.
  m->SetCategoryItemsVisible(1, ivNever);
  EXPECT_EQ(cut->Visible(), ivInCustomizing) << "only items whose visibility was the old value follow";
  m->SetCategoryItemsVisible(1, ivAlways);
  m->SetCategoryItemsVisible(1, ivInCustomizing);
  EXPECT_EQ(cut->Visible(), ivInCustomizing);
  m->SetCategoryItemsVisible(1, ivNever);
  EXPECT_EQ(cut->Visible(), ivNever);
  EXPECT_TRUE(m->Modified());
  // Index 9 lies beyond the three categories. The call has to pass quietly, since an exception
  // here would end the test.
  m->SetCategoryItemsVisible(9, ivNever);
  m->SetCategoryVisible(1, false);
  // Maps a position among the visible categories to an index in the full list. With category 1
  // hidden the visible ones are 0 and 2, so position 1 gives 2, and position 2 is past the end and
  // gives -1.
  EXPECT_EQ(m->VisibleCategoryIndex(1), 2);
  EXPECT_EQ(m->VisibleCategoryIndex(2), -1);
  TList list;
  EXPECT_EQ(m->GetItemsOfCategory(0, &list), 1);
  EXPECT_EQ(m->GetItemsOfCategory(5, &list), 0);
  EXPECT_EQ(m->GetNewItemName(TItem::StaticClass()), L"Item1");
  // Takes the first proposed name, so the next proposal has to move on to 2. The lookup below
  // finds the item in spite of the different case, unlike the search for bars by caption.
  open->SetName(L"Item1");
  EXPECT_EQ(m->GetNewItemName(TItem::StaticClass()), L"Item2");
  EXPECT_EQ(m->FindItemByName(L"ITEM1"), open);

  const int updates = m->UpdateCount();
  TdxBar* first = m->AddToolbar();
  TdxBar* second = m->AddToolbar();
  EXPECT_EQ(first->Caption(), L"Custom 1");
  EXPECT_EQ(second->Caption(), L"Custom 2");
  EXPECT_EQ(second->Row(), first->Row() + 1) << "each on a new last row";
  EXPECT_EQ(first->DockingStyle(), dsTop);
  // Placed alone in its new row, the toolbar writes its place back: alone there.
  EXPECT_TRUE(first->OneOnRow());
  EXPECT_TRUE(first->Visible());
  EXPECT_EQ(first->FloatTop(), form->Top());
  // The floating position is 50 pixels left of the form unless that would be off the screen's left
  // edge. A form at 100 gives 50; a form at 20 with width 500 would give -30, so the bar goes to
  // the right side instead, at 20 + 500 + 10 = 530.
  EXPECT_EQ(first->FloatLeft(), form->Left() - 50 < 0 ? form->Left() + form->Width() + 10 : form->Left() - 50);
  EXPECT_EQ(m->UpdateCount(), updates + 2) << "one full update per toolbar";
  // The main menu draws its caption from the same numbering as the toolbars, hence "Custom 3"
  // below, but it goes to row 0 instead of a new last row.
  TdxBar* menu = m->AddToolbar(true);
  EXPECT_TRUE(menu->IsMainMenu());
  EXPECT_EQ(menu->Row(), 0);
  EXPECT_EQ(m->FindBarByCaption(L"Custom 3"), menu);
  EXPECT_EQ(m->FindBarByCaption(L"custom 3"), nullptr) << "captions compare exactly";
  form->Free();
}

// Both kinds of lock are exercised through what they hold back: the update lock through the update
// counter, the designer lock through the Modified flag. Each lock call needs its matching unlock,
// or the state stays held for the calls that follow.
TEST(BarManagerTest, UpdateLocksNestAndTheDesignerLockRemembers) {
  THostForm* form = MakeForm();
  auto* m = new TdxBarManager(form);
  const int updates = m->UpdateCount();
  m->LockUpdate(true);
  m->LockUpdate(true);
  m->UnlockUpdate(true, true);
  EXPECT_EQ(m->UpdateCount(), updates) << "only the outermost unlock updates";
  EXPECT_TRUE(m->IsUpdateLocked());
  m->UnlockUpdate(true, true);
  EXPECT_EQ(m->UpdateCount(), updates + 1);
  // The lock is released through the variant that skips the layout, so the counter stays where the
  // previous pair left it even though this was the outermost unlock.
  m->LockUpdate();
  m->UnlockUpdateNoLayout();
  EXPECT_EQ(m->UpdateCount(), updates + 1) << "no layout";

  m->SetModified(false);
  m->LockDesignerModified();
  m->SetShowHint(false);
  EXPECT_FALSE(m->Modified()) << "remembered while locked";
  // Passing false discards the change remembered during the lock. Passing true, as in the second
  // round, delivers it, and only then does Modified turn true.
  m->UnlockDesignerModified(false);
  EXPECT_FALSE(m->Modified()) << "released without notifying";
  m->LockDesignerModified();
  // ShowHint was left false above, so true is a real change again and gives the lock something to
  // remember.
  m->SetShowHint(true);
  m->UnlockDesignerModified(true);
  EXPECT_TRUE(m->Modified());
  form->Free();
}

TEST(BarManagerTest, FontsFollowTheSystemAndKeepTheirFloor) {
  THostForm* form = MakeForm();
  auto* m = new TdxBarManager(form);
  NONCLIENTMETRICSW metrics{};
  // SystemParametersInfoW reads the structure's size from this field, so it has to be filled in
  // before the call.
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  EXPECT_TRUE(m->UseSystemFont());
  EXPECT_EQ(m->Font()->Name(), String(metrics.lfMenuFont.lfFaceName));
  // A negative font height is a character height in pixels, so at most -11 means at least 11
  // pixels tall.
  EXPECT_LE(m->EditFont()->Height(), -11);
  int fontChanges = 0;
  // Counts the notifications through a pointer to the local above. The handler list keeps the
  // address of this object, so both have to outlive the manager, which the form frees at the end
  // of the test.
  struct TCounter {
    int* Count;
    void Changed(TObject*, const void*) { ++*Count; }
  } counter{&fontChanges};
  m->SystemFontChangedHandlers()->Add(TcxEventHandler(&counter, &TCounter::Changed));
  // Scaling goes off before the size is set, because the later comparison of the edit font with
  // the main font holds only for an unscaled copy.
  m->SetScaled(false);
  // Small enough to go below the floor: at 96 dots per inch, 6 points are 6 * 96 / 72 = 8 pixels,
  // while the caption font must not drop under 11.
  m->Font()->SetSize(6);
  EXPECT_FALSE(m->UseSystemFont()) << "a font set by hand turns the system font off";
  EXPECT_GE(fontChanges, 1);
  LOGFONTW caption{};
  // Reads the size back from the font handle itself, so the check covers the font that GDI really
  // uses and not just a stored property.
  GetObjectW(m->BarCaptionFont()->Handle(), sizeof(caption), &caption);
  EXPECT_LE(caption.lfHeight, -11) << "a 6-point font still gives an 11-pixel caption";
  EXPECT_EQ(m->EditFont()->Height(), m->Font()->Height()) << "unscaled: a copy";
  m->SetUseSystemFont(true);
  EXPECT_EQ(m->Font()->Name(), String(metrics.lfMenuFont.lfFaceName));
  EXPECT_EQ(m->Font()->Height(), metrics.lfMenuFont.lfHeight);
  form->Free();
}

TEST(BarManagerTest, FlatBrushesAndImageSettings) {
  THostForm* form = MakeForm();
  auto* m = new TdxBarManager(form);
  EXPECT_EQ(m->GetFlatBorderColor(),
            NearestDeviceColor(TColor(dxBarFlatBorderRGB(uint32_t(ColorToRGB(clBtnShadow))))));
  EXPECT_EQ(m->GetFlatSelectedColor(), NearestDeviceColor(MixSystemColors(-2, 30, 72)));
  // The raw handles are kept so they can be examined after the manager has let them go.
  // GetObjectType returns 0 for a handle that no longer names a GDI object, which is how the
  // deletion is seen.
  HBRUSH brushes[5];
  for (int i = 0; i < 5; ++i) {
    brushes[i] = m->FlatBrush(i);
    EXPECT_EQ(GetObjectType(brushes[i]), DWORD(OBJ_BRUSH)) << i;
  }
  m->RefreshColorResources();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(GetObjectType(brushes[i]), 0u) << "the old brush " << i << " is deleted";

  TdxBarImageOptions* options = m->ImageOptions();
  EXPECT_EQ(m->GetButtonGlyphSize(), 16);
  auto* large = new TImageList(form);
  large->SetWidth(48);
  large->SetHeight(48);
  m->SetModified(false);
  // Large icons alone give 32. The 48 pixels of the image list count only once large icons are on,
  // the option to use large images is set and a list is assigned. Switching large icons off brings
  // back 16 although the list stays assigned.
  options->SetLargeIcons(true);
  EXPECT_EQ(m->GetButtonGlyphSize(), 32);
  EXPECT_TRUE(m->Modified()) << "the large-icons change is a modification";
  options->SetUseLargeImagesForLargeIcons(true);
  options->SetLargeImages(large);
  EXPECT_EQ(m->GetButtonGlyphSize(), 48);
  options->SetLargeIcons(false);
  EXPECT_EQ(m->GetButtonGlyphSize(), 16);

  auto* images = new TImageList(form);
  options->SetImages(images);
  options->SetHotImages(images);
  // Makes the source differ from the copy's initial true, so the check after Assign can tell a
  // kept value from a copied one.
  options->SetCacheGlyphs(false);
  TdxBarImageOptions copy(m);
  EXPECT_TRUE(copy.CacheGlyphs());
  copy.Assign(options);
  EXPECT_TRUE(copy.CacheGlyphs()) << "Assign keeps the target's CacheGlyphs";
  EXPECT_EQ(copy.Images(), images);
  EXPECT_EQ(copy.LargeImages(), large);
  EXPECT_TRUE(copy.UseLargeImagesForLargeIcons());
  // The same list sits in two slots of the options and one of the copy. Each has to be cleared
  // when the list goes, or a later read would return a pointer to a freed object.
  images->Free();
  EXPECT_EQ(options->Images(), nullptr) << "a freed list leaves every slot that held it";
  EXPECT_EQ(options->HotImages(), nullptr);
  EXPECT_EQ(copy.Images(), nullptr);
  // A font is not a source these options know how to copy from, so Assign raises a conversion
  // error.
  EXPECT_THROW(options->Assign(m->Font()), EConvertError);
  form->Free();
}

// The same questions are asked first without a designer, where the manager answers with permissive
// or empty defaults, and then with a fake one attached, where the answers come from the designer.
// The second half asks about the owner form and about other managers.
TEST(BarManagerTest, DesignerForwardingAndFormQueries) {
  THostForm* form = MakeForm();
  auto* m = new TdxBarManager(form);
  auto* item = new TItem(form);
  EXPECT_TRUE(m->CanDesign(item)) << "no designer: may design";
  EXPECT_EQ(m->GetSelectionStatus(item), 0);
  EXPECT_FALSE(m->IsSelected(item));
  TFakeDesigner designer;
  m->SetDesigner(&designer);
  designer.Refused = item;
  EXPECT_FALSE(m->CanDesign(item));
  m->SelectComponent(item, 0);
  EXPECT_TRUE(m->IsSelected(item));
  EXPECT_FALSE(m->IsSelected(m));
  TList list;
  list.Add(item);
  list.Add(m);
  m->SetSelection(&list);
  // Put straight into the fake designer, past the manager. The filtered list then holds three
  // entries: item and the manager from SetSelection, and the form from here.
  designer.Selected.push_back(form);
  TList filtered;
  m->FilterSelection(&filtered);
  EXPECT_EQ(filtered.Count(), 3);
  // The design state decides who proposes a name. While it is on, the designer's "Item_1" wins
  // over the manager's own numbering, so it is switched off again before the remaining queries.
  form->SetDesigning(true);
  EXPECT_EQ(m->GetNewItemName(TItem::StaticClass()), L"Item_1") << "the designer names at design time";
  form->SetDesigning(false);
  m->SetDesigner(nullptr);

  EXPECT_EQ(m->GetTopForm(), form);
  EXPECT_EQ(m->GetNearestForm(), form);
  EXPECT_EQ(m->GetMDIChildOrTopForm(), form);
  EXPECT_FALSE(m->OwnerIsMDIChild(true));
  EXPECT_EQ(m->GetParentManager(), nullptr);
  EXPECT_FALSE(m->IsOwnerShown()) << "not shown yet";
  EXPECT_EQ(m->GetMainMenuBar(), nullptr);
  m->AddToolbar();
  TdxBar* menu = m->AddToolbar(true);
  EXPECT_EQ(m->GetMainMenuBar(), menu);

  THostForm* other = MakeForm();
  auto* second = new TdxBarManager(other);
  second->SetCustomizing(true);
  EXPECT_TRUE(m->IsOtherManagerCustomizing());
  // A manager does not count itself: second is the one customizing, so m sees another manager in
  // that state while second sees none.
  EXPECT_FALSE(second->IsOtherManagerCustomizing());
  other->Free();
  EXPECT_FALSE(m->IsOtherManagerCustomizing()) << "a customizing manager freed leaves the list";
  form->Free();
}

// A dock that goes takes nothing with it that a bar would reach later: a bar
// docked in it is hidden, and a bar naming it, as its dock or as the dock it
// returns to, forgets it.
TEST(BarManagerTest, ADockThatGoesIsForgottenByEveryBar) {
  struct TCase {
    const char* Name;
    bool Docked;       // the bar is docked in the dock
    bool Remembered;   // the dock is the bar's dock to return to
  } cases[] = {{"docked", true, false}, {"remembered", false, true}, {"both", true, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TDockFixture f;
    f.Form->Show();
    auto* placed = new TdxBarDockControl(f.Form);
    placed->SetParent(f.Form);
    placed->SetBarManager(f.Manager);
    TdxBar* bar = f.MakeBar({40, 40});
    TdxBar* other = f.MakeBar({40});
    f.Show(other, dsTop);
    if (c.Docked) bar->SetDockControl(placed);
    else bar->SetDockingStyle(dsNone);
    if (c.Remembered) bar->SetDockedDockControl(placed);
    bar->SetVisible(true);
    ASSERT_NE(bar->GetBarControl(), nullptr);
    // One is the dock made in this test, the other the top dock that holds the second bar. After
    // the free only the top dock may be left.
    ASSERT_EQ(f.Manager->DockControlCount(), 2);
    placed->Free();
    EXPECT_EQ(f.Manager->DockControlCount(), 1);
    EXPECT_EQ(bar->DockControl(), nullptr);
    EXPECT_EQ(bar->DockedDockControl(), nullptr);
    // The bar that merely remembered the dock was floating, so losing the dock must not close it.
    // In the other two cases the bar loses the place where it was shown.
    EXPECT_EQ(bar->Visible(), !c.Docked) << "only a bar docked there is hidden";
    EXPECT_TRUE(other->Visible());
    // The bar can be docked again without touching the freed dock.
    bar->SetDockingStyle(dsBottom);
    bar->SetVisible(true);
    ASSERT_NE(bar->GetBarControl(), nullptr);
    EXPECT_EQ(bar->GetBarControl()->DockControl(), f.Dock(dsBottom));
  }
}

// A dock taken from the manager without being freed shows its parent's colour again.
TEST(BarManagerTest, ADockLeavingItsManagerTakesItsParentsColour) {
  TDockFixture f;
  auto* placed = new TdxBarDockControl(f.Form);
  placed->SetParent(f.Form);
  placed->SetBarManager(f.Manager);
  // Giving the dock a colour of its own switches ParentColor off, which the assertion confirms.
  // Without that, the final check would hold even if leaving the manager did nothing.
  placed->SetOwnColor(clRed);
  ASSERT_FALSE(placed->ParentColor());
  placed->SetBarManager(nullptr);
  EXPECT_TRUE(placed->ParentColor());
  EXPECT_EQ(f.Manager->DockControlCount(), 0);
}

// While another manager's customization form is open, this manager's floating
// bars take no input; docked ones are left alone, and only the windows that
// were disabled are enabled again.
TEST(BarManagerTest, FloatingBarWindowsAreDisabledAndEnabledAgain) {
  TDockFixture f;
  f.Form->Show();
  TdxBar* docked = f.MakeBar({40});
  f.Show(docked, dsTop);
  TdxBar* floating = f.MakeBar({40, 40});
  floating->SetFloatLeft(f.Form->Left() + 40);
  floating->SetFloatTop(f.Form->Top() + 80);
  TdxBarControl* window = f.Show(floating, dsNone);
  // Never shown, so it has no window. Disabling has to skip such a bar and must not create a
  // control for it.
  TdxBar* hidden = f.MakeBar({40});
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(IsWindowVisible(window->Handle()));
  TdxBarControl* dockedWindow = static_cast<TdxBarControl*>(docked->GetBarControl());
  f.Manager->DisableFloatingBarWindows();
  EXPECT_FALSE(IsWindowEnabled(window->Handle()));
  EXPECT_TRUE(IsWindowEnabled(dockedWindow->Handle()));
  EXPECT_EQ(hidden->GetBarControl(), nullptr);
  // A window disabled by someone else before stays as it is.
  EnableWindow(dockedWindow->Handle(), false);
  f.Manager->EnableFloatingBarWindows();
  EXPECT_TRUE(IsWindowEnabled(window->Handle()));
  EXPECT_FALSE(IsWindowEnabled(dockedWindow->Handle()));
  EnableWindow(dockedWindow->Handle(), true);
  // A floating bar closed while disabled: enabling again touches nothing freed.
  f.Manager->DisableFloatingBarWindows();
  floating->SetVisible(false);
  f.Manager->EnableFloatingBarWindows();
  floating->SetVisible(true);
  ASSERT_NE(floating->GetBarControl(), nullptr);
  EXPECT_TRUE(IsWindowEnabled(floating->GetBarControl()->Handle()));
}

// Items shown only while customizing come and go with the mode, on the bars'
// windows at once.
TEST(BarManagerTest, CustomizingShowsWhatOnlyCustomizingShows) {
  TDockFixture f;
  f.Form->Show();
  TdxBar* bar = f.MakeBar({40});
  TFixedItem* extra = f.Item(30, 22, L"Extra");
  extra->SetVisible(ivInCustomizing);
  TdxBarItemLink* link = bar->ItemLinks()->AddItem(extra);
  f.Show(bar, dsTop);
  ASSERT_NE(bar->GetBarControl(), nullptr);
  const int width = bar->GetBarControl()->Width();
  EXPECT_EQ(link->Control(), nullptr);
  // The last round leaves customizing on, so the width compared after the loop is that of a bar
  // with both items. The middle round proves that the extra item's control goes away again.
  for (bool on : {true, false, true}) {
    SCOPED_TRACE(on);
    f.Manager->SetCustomizing(on);
    EXPECT_EQ(f.Manager->InCustomizing(), on);
    EXPECT_EQ(link->Control() != nullptr, on);
    EXPECT_EQ(bar->ItemLinks()->GetShownLinkCount(), on ? 2 : 1);
  }
  EXPECT_GT(bar->GetBarControl()->Width(), width) << "the bar makes room for the shown item";
  f.Manager->SetCustomizing(false);
}

// One bar control is hot at a time: tracking another ends the first one's hot
// look, and a control that goes is never called back.
TEST(BarManagerTest, OneBarControlIsTrackedAtATime) {
  TDockFixture f;
  f.Form->Show();
  TdxBar* first = f.MakeBar({40});
  TdxBar* second = f.MakeBar({40});
  TdxBarControl* a = f.Show(first, dsTop, 0, 0);
  TdxBarControl* b = f.Show(second, dsTop, 0, 1);
  a->MouseEnter();
  EXPECT_TRUE(f.Manager->IsTrackedBarControl(a));
  EXPECT_EQ(a->ViewState(), 1);
  b->MouseEnter();
  EXPECT_FALSE(f.Manager->IsTrackedBarControl(a));
  EXPECT_TRUE(f.Manager->IsTrackedBarControl(b));
  EXPECT_EQ(a->ViewState(), 0) << "the control left gets its leave handling";
  EXPECT_EQ(b->ViewState(), 1);
  // Hiding the tracked bar takes its control away, and the manager has to drop the tracking with
  // it. Otherwise the next MouseEnter would run the leave handling on a control that is gone.
  second->SetVisible(false);
  ASSERT_EQ(second->GetBarControl(), nullptr);
  EXPECT_FALSE(f.Manager->IsTrackedBarControl(b));
  a->MouseEnter();
  EXPECT_TRUE(f.Manager->IsTrackedBarControl(a));
  f.Manager->UntrackBarControl(a);
  EXPECT_FALSE(f.Manager->IsTrackedBarControl(a));
}

// The settings that decide how docks and bars look take effect on the shown
// docks and bars at once, not at their next rebuild.
TEST(BarManagerTest, LookSettingsReachTheShownDocksAndBars) {
  TDockFixture f;
  f.Form->Show();
  auto* button = new TdxBarButton(f.Form);
  button->SetCaption(L"Open");
  button->SetCategory(0);
  // A drop-down button has an arrow part, so its width depends on ButtonArrowWidth, which is
  // changed near the end.
  button->SetButtonStyle(bsDropDown);
  TdxBar* bar = f.MakeBar({40});
  TdxBarItemLink* link = bar->ItemLinks()->AddItem(button);
  f.Show(bar, dsTop);
  TdxDockControl* dock = f.Dock(dsTop);
  ASSERT_NE(link->Control(), nullptr);

  f.Manager->SetDockColor(clRed);
  EXPECT_FALSE(f.Manager->AutoDockColor());
  EXPECT_EQ(dock->Color(), clRed);
  // The first colour also switched AutoDockColor off. This one arrives with it already off, so the
  // docks must be updated by the colour change alone.
  f.Manager->SetDockColor(clLime);
  EXPECT_EQ(dock->Color(), clLime) << "a second colour reaches the docks too";
  f.Manager->SetAutoDockColor(true);
  EXPECT_TRUE(dock->ParentColor());

  const int height = dock->Height();
  f.Manager->SetSunkenBorder(true);
  EXPECT_EQ(dock->Height(), height + 2);
  f.Manager->SetSunkenBorder(false);
  EXPECT_EQ(dock->Height(), height);

  const int width = link->Control()->ItemRect().Right - link->Control()->ItemRect().Left;
  f.Manager->SetButtonArrowWidth(21);
  ASSERT_NE(link->Control(), nullptr);
  // The arrow grows from its initial 11 to 21, so the item is 10 wider. The control is fetched
  // from the link again after the change instead of being held across it.
  EXPECT_EQ(link->Control()->ItemRect().Right - link->Control()->ItemRect().Left, width + 10);
  f.Manager->SetButtonArrowWidth(1);
  EXPECT_EQ(f.Manager->ButtonArrowWidth(), 21) << "1 is refused";
}

// With AutoHideEmptyBars, a bar that a category change empties is hidden and
// comes back with its links; a bar that was empty already, or that the user
// hid, is left as it was.
TEST(BarManagerTest, BarsEmptiedByTheirCategoryHideAndComeBack) {
  THostForm* form = MakeForm();
  auto* m = new TdxBarManager(form);
  m->Categories()->Add(L"Tools");
  m->SetAutoHideEmptyBars(true);
  // Builds a bar whose links all point to items of category 1, so one category change can empty
  // it. Visibility is set last, after the links are in place.
  auto bar = [&](const wchar_t* Caption, int Links, bool Visible) {
    TdxBar* b = m->AddToolbar();
    b->SetCaption(Caption);
    for (int i = 0; i < Links; ++i) {
      auto* item = new TItem(form);
      item->SetBarManager(m);
      item->SetCategory(1);
      b->ItemLinks()->AddItem(item);
    }
    b->SetVisible(Visible);
    return b;
  };
  TdxBar* tools = bar(L"Tools", 2, true);
  TdxBar* empty = bar(L"Empty", 0, true);
  TdxBar* closed = bar(L"Closed", 1, false);
  struct TCase {
    TdxBarItemVisible Value;
    bool Tools, Empty, Closed;
  } cases[] = {{ivNever, false, true, false}, {ivAlways, true, true, false}, {ivNever, false, true, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(int(c.Value));
    m->SetCategoryItemsVisible(1, c.Value);
    EXPECT_EQ(tools->Visible(), c.Tools);
    EXPECT_EQ(empty->Visible(), c.Empty);
    EXPECT_EQ(closed->Visible(), c.Closed);
  }
  // Turning the option off forgets which bars it hid.
  m->SetAutoHideEmptyBars(false);
  m->SetCategoryItemsVisible(1, ivAlways);
  EXPECT_FALSE(tools->Visible());
  form->Free();
}

// While the outermost lock holds, the shown docks draw nothing (the system sees
// them hidden); the last unlock lets them draw again however it is asked, drops
// the rows left without a bar and clears the bars' changed marks.
TEST(BarManagerTest, ALockStopsTheShownDocksDrawingUntilTheLastUnlock) {
  TDockFixture f;
  f.Form->Show();
  TdxBar* bar = f.MakeBar({40});
  f.Show(bar, dsTop);
  TdxDockControl* top = f.Dock(dsTop);
  ASSERT_TRUE(IsWindowVisible(top->Handle()));
  TdxBarManager* m = f.Manager;
  // Each way to release the outermost lock. The lambdas capture nothing, which lets them convert
  // to the plain function pointer held here.
  struct {
    const char* What;
    void (*Unlock)(TdxBarManager*);
  } cases[] = {
      {"unlock with rebuild and redraw", [](TdxBarManager* M) { M->UnlockUpdate(true, true); }},
      {"unlock without redraw", [](TdxBarManager* M) { M->UnlockUpdate(false, false); }},
      {"unlock without layout", [](TdxBarManager* M) { M->UnlockUpdateNoLayout(true); }},
      {"unlock without layout or redraw", [](TdxBarManager* M) { M->UnlockUpdateNoLayout(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    m->LockUpdate(true);
    EXPECT_FALSE(IsWindowVisible(top->Handle())) << "drawing off";
    m->LockUpdate(true);
    m->UnlockUpdate(true, true);
    EXPECT_FALSE(IsWindowVisible(top->Handle())) << "an inner unlock changes nothing";
    c.Unlock(m);
    EXPECT_FALSE(m->IsUpdateLocked());
    EXPECT_TRUE(IsWindowVisible(top->Handle()));
    // IsWindowVisible also looks at the parent windows, so this holds only when the bar and the
    // windows around it can draw again.
    EXPECT_TRUE(IsWindowVisible(bar->GetBarControl()->Handle()));
  }
  m->LockUpdate(false);
  EXPECT_TRUE(IsWindowVisible(top->Handle())) << "a lock without redraw leaves the docks drawing";
  m->UnlockUpdate(true, true);

  // A dock not shown at the lock stays as it was.
  TdxDockControl* bottom = f.Dock(dsBottom);
  // The bottom dock may be absent or have no window yet, so its state is recorded instead of
  // assumed and compared after the lock and unlock.
  const bool bottomShown = bottom && bottom->HandleAllocated() && IsWindowVisible(bottom->Handle());
  m->LockUpdate(true);
  m->UnlockUpdate(true, true);
  if (bottom && bottom->HandleAllocated()) {
    EXPECT_EQ(IsWindowVisible(bottom->Handle()) != FALSE, bottomShown);
  }

  const int rows = top->GetRowCount();
  m->LockUpdate(true);
  // Appends an empty row while the lock is held, since dropping such rows is part of the last
  // unlock. The row with the bar keeps its place.
  top->InsertRow(rows);
  bar->MarkChanged();
  m->UnlockUpdate(true, true);
  EXPECT_EQ(top->GetRowCount(), rows) << "a row without a bar is dropped";
  EXPECT_FALSE(bar->IsChanged());
  EXPECT_TRUE(IsWindowVisible(bar->GetBarControl()->Handle()));
}

// While customizing, one link at a time shows as selected: selecting on another
// toolbar takes the selection from the first; outside customizing the manager
// only records the control.
TEST(BarManagerTest, WhileCustomizingOneLinkIsSelectedAcrossTheBars) {
  TDockFixture f;
  f.Form->Show();
  TdxBar* first = f.MakeBar({40, 40});
  TdxBar* second = f.MakeBar({40});
  TdxBarControl* a = f.Show(first, dsTop, 0, 0);
  TdxBarControl* b = f.Show(second, dsTop, 0, 1);
  TdxBarManager* m = f.Manager;
  TdxBarItemLink* a0 = first->ItemLinks()->Links(0);
  TdxBarItemLink* a1 = first->ItemLinks()->Links(1);
  TdxBarItemLink* b0 = second->ItemLinks()->Links(0);
  a->SelectItemControl(a0->Control());
  EXPECT_EQ(m->SelectedItemControl, a0->Control()) << "recorded outside customizing";
  // Clears the record before customizing starts, so the next selection begins from an empty state.
  a->SelectItemControl(nullptr);

  m->SetCustomizing(true);
  a->SelectItemControl(a0->Control());
  EXPECT_EQ(a->SelectedLink(), a0);
  EXPECT_EQ(m->SelectedItemControl, a0->Control());
  a->SelectItemControl(a1->Control());
  EXPECT_EQ(a->SelectedLink(), a1) << "another link of the same bar";
  // Lets the first bar paint its selected link. If it had never been drawn selected, the pixel
  // comparison below would pass without proving that the bar was repainted.
  Pump();
  b->SelectItemControl(b0->Control());
  EXPECT_EQ(b->SelectedLink(), b0);
  EXPECT_EQ(a->SelectedLink(), nullptr) << "the first bar lets its selection go";
  Pump();
  HDC dc = GetDC(a->Handle());
  // The order carries the test: this captures what the window shows now, then a full repaint is
  // forced and captured again. If the bar had kept the old selection on screen, the two images
  // would differ.
  const vamire_test::Capture shown = vamire_test::CaptureDC(dc, 0, 0, a->ClientWidth(), a->ClientHeight());
  RedrawWindow(a->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const vamire_test::Capture fresh = vamire_test::CaptureDC(dc, 0, 0, a->ClientWidth(), a->ClientHeight());
  ReleaseDC(a->Handle(), dc);
  EXPECT_EQ(shown.Pixels, fresh.Pixels) << "the first bar no longer shows its link selected";
  EXPECT_EQ(m->SelectedItemControl, b0->Control());
  // Clearing through the manager also has to reach the bar that holds the selection, so both the
  // bar's link and the manager's record end up empty.
  m->SelectItemControl(nullptr);
  EXPECT_EQ(b->SelectedLink(), nullptr);
  EXPECT_EQ(m->SelectedItemControl, nullptr);
  m->AssignSelectedItemControl(a0->Control());
  EXPECT_EQ(a->SelectedLink(), nullptr) << "assigning only records";
  EXPECT_EQ(m->SelectedItemControl, a0->Control());
  m->SetCustomizing(false);
}

}  // namespace
