// The button, large button, label and separator controls on a test bar
// control: the registry's pairing, the parts each paint style shows, clicks
// on checked buttons, the 400 ms opening and closing of menu items, the static
// kinds' selection and sizes, and what the standard look draws.
#include "barcontrol_test_support.h"
#include "dxBarItemControls_win.h"
#include "dxBarSubMenu_win.h"
#include "support/RealKeys.h"
#include "support/WindowCapture.h"

namespace {

using namespace bars_test;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// A drop-down button whose menu is only a flag: it counts the openings and closings.
class TDropItem : public TdxBarButton {
  VAMIRE_CLASS(TDropItem, TdxBarButton)
 public:
  explicit TDropItem(TComponent* AOwner) : TdxBarButton(AOwner) { SetButtonStyle(bsDropDown); }
};
class TDropControl : public TdxBarButtonControl {
  VAMIRE_CLASS(TDropControl, TdxBarButtonControl)
 public:
  using TdxBarButtonControl::TdxBarButtonControl;
  static inline std::vector<String> Log;
  void DropDown(bool) override {
    MenuOpen = true;
    Log.push_back(L"open " + Caption());
  }
  void CloseDropDown() override {
    MenuOpen = false;
    Log.push_back(L"close " + Caption());
  }
};

// The links of a menu: the only place a separator may stand.
class TMenuLinksOwner : public TComponent, public IdxBarLinksOwner {
 public:
  TMenuLinksOwner(TComponent* AOwner, TdxBarManager* AManager)
      : TComponent(AOwner), Links(new TdxBarSubMenuControlItemLinks(AManager, this)) {}
  ~TMenuLinksOwner() override { delete Links; }
  bool CanContainItem(TdxBarItem* AItem, String& AErrorText) override {
    return AItem->CanBePlacedOn(1, nullptr, AErrorText);
  }
  TComponent* GetInstance() override { return this; }
  TdxBarItemLinks* GetItemLinks() override { return Links; }
  TdxBarItemLinks* Links;
};

class TClickCounter : public TObject {
 public:
  void Clicked(TObject*) { ++Count; }
  int Count = 0;
};

class ButtonControlsTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterTestKinds();
    static bool registered = false;
    if (!registered) RegisterBarItem(TDropItem::StaticClass(), TDropControl::StaticClass(), false);
    registered = true;
    TDropControl::Log.clear();
    Form = MakeForm();
    Manager = new TdxBarManager(Form);
    Manager->SetStyle(bmsStandard);
    Bar = Manager->Bars()->Add();
    Glyph.reset(new TBitmap);
    Glyph->SetSize(16, 16);
    // A red square on a transparent (bottom-left) colour.
    Glyph->Canvas()->Brush()->SetColor(clFuchsia);
    Glyph->Canvas()->FillRect(TRect{0, 0, 16, 16});
    Glyph->Canvas()->Brush()->SetColor(clRed);
    Glyph->Canvas()->FillRect(TRect{2, 2, 14, 14});
  }
  void TearDown() override {
    dxBarDropDownTimers::CancelOpen();
    dxBarDropDownTimers::CancelClose();
    Form->Free();
  }
  template <class T>
  T* Item(const String& Caption, bool WithGlyph = false) {
    auto* item = new T(Form);
    item->SetCaption(Caption);
    item->SetCategory(0);
    if (WithGlyph) item->SetGlyph(Glyph.get());
    return item;
  }
  TdxBarItemLink* Add(TdxBarItem* AItem, bool BeginGroup = false) {
    TdxBarItemLink* link = Bar->ItemLinks()->AddItem(AItem);
    link->SetBeginGroup(BeginGroup);
    return link;
  }
  // The control the bar shows for link Index now: a change that lays the bar
  // out again (a caption shown, a size, a large glyph) frees the item controls
  // and makes new ones, so one taken before such a change is not used after it.
  TdxBarItemControl* LinkControl(int Index = 0) { return Bar->ItemLinks()->Links(Index)->Control(); }
  TTestBarControl* Control(int Kind, int W = 320, int H = 26, TdxBarItemLinks* Links = nullptr) {
    return ShowTestBarControl(Manager, Form, Links ? Links : Bar->ItemLinks(), W, H, [Kind](TTestBarControl* C) {
      C->Kind = Kind;
      C->Vertical = Kind == 2;
    });
  }
  THostForm* Form = nullptr;
  TdxBarManager* Manager = nullptr;
  TdxBar* Bar = nullptr;
  std::unique_ptr<TBitmap> Glyph;
};

TEST_F(ButtonControlsTest, TheRegistryPairsEachKindWithItsControl) {
  struct TCase {
    TdxBarItem* Item;
    TClass Control;
  } cases[] = {
      {Item<TdxBarButton>(L"Open"), TdxBarButtonControl::StaticClass()},
      {Item<TdxBarLargeButton>(L"Big"), TdxBarLargeButtonControl::StaticClass()},
      {Item<TdxBarLabel>(L"Label"), TdxBarCustomStaticControl::StaticClass()},
      {Item<TdxBarSeparator>(L"Group"), TdxBarSeparatorControl::StaticClass()},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.Item->GetItemControlClass(), c.Control);
  // A link on a shown bar gets one.
  Add(cases[0].Item);
  Control(0);
  ASSERT_NE(Bar->ItemLinks()->Links(0)->Control(), nullptr);
  EXPECT_EQ(Bar->ItemLinks()->Links(0)->Control()->ClassType(), cases[0].Control);
}

TEST_F(ButtonControlsTest, ThePartsShownFollowThePaintStyleAndTheParent) {
  constexpr int G = dxBarGlyphPart, C = dxBarCaptionPart;
  struct TCase {
    TdxBarPaintStyle Style;
    bool HasGlyph;
    int InMenu, OnToolbar;
  } cases[] = {
      {psStandard, true, G | C, G},
      {psStandard, false, G | C, C},
      {psCaption, true, C, C},
      {psCaptionInMenu, true, C, G},
      {psCaptionInMenu, false, C, C},  // no glyph on a toolbar: the caption
      {psCaptionGlyph, true, G | C, G | C},
  };
  for (const TCase& c : cases) {
    auto* button = Item<TdxBarButton>(L"Print", c.HasGlyph);
    button->SetPaintStyle(c.Style);
    Add(button);
  }
  for (int kind : {2, 0}) {
    TTestBarControl* control = Control(kind, 900, kind == 2 ? 300 : 26);
    for (size_t i = 0; i < std::size(cases); ++i) {
      TdxBarItemControl* item = Bar->ItemLinks()->Links(int(i))->Control();
      EXPECT_EQ(item->GetContentParts(), kind == 2 ? cases[i].InMenu : cases[i].OnToolbar)
          << "kind " << kind << " case " << i;
    }
    control->Free();
  }
}

TEST_F(ButtonControlsTest, ALargeButtonOnAToolbarShowsItsCaptionOnlyWhenAsked) {
  auto* large = Item<TdxBarLargeButton>(L"Large", true);
  large->SetShowCaption(false);
  Add(large);
  Control(0, 300, 60);
  EXPECT_EQ(LinkControl()->GetContentParts(), dxBarGlyphPart);
  large->SetShowCaption(true);
  EXPECT_EQ(LinkControl()->GetContentParts(), dxBarGlyphPart | dxBarCaptionPart);
  // Its own width and height replace the computed ones.
  large->SetWidth(70);
  large->SetHeight(50);
  EXPECT_EQ(LinkControl()->CalcToolbarWidth(), 70);
  EXPECT_EQ(LinkControl()->CalcToolbarHeight(), 50);
}

// A large button's caption comes from the painter: one line under the glyph,
// cut with an ellipsis inside a button too narrow for it (never running to
// its edges), and as legible when the button is hot as when it is not.
TEST_F(ButtonControlsTest, ALargeButtonsCaptionIsCutToTheButtonAndLegibleWhenHot) {
  auto* large = Item<TdxBarLargeButton>(L"Presentation", true);
  large->SetShowCaption(true);
  large->SetWidth(46);
  large->SetHeight(52);
  Add(large);
  const uint32_t c = uint32_t(ColorToRGB(clBtnText));
  const uint32_t text = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  for (TdxBarManagerStyle style : {bmsStandard, bmsFlat}) {
    Manager->SetStyle(style);
    TTestBarControl* control = Control(0, 200, 60);
    Form->Show();
    Pump();
    for (bool hot : {false, true}) {
      SCOPED_TRACE(std::string(style == bmsStandard ? "standard" : "flat") + (hot ? ", hot" : ""));
      control->SetSelectedControl(hot ? LinkControl() : nullptr);
      control->Repaint();
      Pump();
      const auto capture = vamire_test::CaptureWindow(control->Handle());
      capture.SavePng(std::wstring(L"bar_large_button_caption_") + (style == bmsStandard ? L"standard" : L"flat") +
                      (hot ? L"_hot" : L"") + L".png");
      const TRect r = Bar->ItemLinks()->Links(0)->ItemRect();
      int inside = 0, atEdges = 0;
      // The caption's rows: the lower half, under the glyph.
      for (int y = (r.Top + r.Bottom) / 2; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
          if (capture.At(x, y) == text) (x < r.Left + 3 || x >= r.Right - 3 ? atEdges : inside)++;
      EXPECT_GT(inside, 20) << "the caption is drawn in the text colour";
      EXPECT_EQ(atEdges, 0) << "and ends before the button's edges";
    }
    control->Free();
  }
}

TEST_F(ButtonControlsTest, AHotLargeButtonTakesItsHotGlyphFirstAndAnotherItsLargeOne) {
  auto* large = Item<TdxBarLargeButton>(L"Large");
  std::unique_ptr<TBitmap> big(new TBitmap), hot(new TBitmap);
  big->SetSize(32, 32);
  hot->SetSize(24, 24);
  Add(large);
  Control(0, 300, 60);
  struct TCase {
    bool Large, Hot, Selected;
    TBitmap* Expected;
  } cases[] = {
      {true, true, false, big.get()}, {true, true, true, hot.get()}, {false, true, false, hot.get()},
      {true, false, true, big.get()}, {false, false, false, nullptr},
  };
  for (const TCase& c : cases) {
    large->SetLargeGlyph(c.Large ? big.get() : nullptr);
    large->SetHotGlyph(c.Hot ? hot.get() : nullptr);
    TdxBarItemControl* control = LinkControl();
    control->Parent()->SetSelectedControl(c.Selected ? control : nullptr);
    int index = -1;
    TCustomImageList* images = nullptr;
    TBitmap* glyph = nullptr;
    control->GetImageInfo(2, index, images, glyph);
    EXPECT_EQ(glyph == nullptr, c.Expected == nullptr) << c.Large << c.Hot << c.Selected;
    if (glyph && c.Expected) {
      EXPECT_EQ(glyph->Width(), c.Expected->Width()) << c.Large << c.Hot << c.Selected;
    }
  }
}

TEST_F(ButtonControlsTest, AClickOnACheckedButtonTogglesDownAndRunsOnClickOnce) {
  TClickCounter counter;
  struct TCase {
    TdxBarButtonStyle Style;
    bool DownAfterOne, DownAfterTwo;
  } cases[] = {{bsDefault, false, false}, {bsChecked, true, false}, {bsCheckedDropDown, true, false}};
  for (const TCase& c : cases) {
    auto* button = Item<TdxBarButton>(L"Bold", true);
    button->SetButtonStyle(c.Style);
    button->SetOnClick(TNotifyEvent(&counter, &TClickCounter::Clicked));
    Add(button);
  }
  Control(0);
  for (size_t i = 0; i < std::size(cases); ++i) {
    auto* control = static_cast<TdxBarButtonControl*>(Bar->ItemLinks()->Links(int(i))->Control());
    const int before = counter.Count;
    control->ControlClick(false);
    EXPECT_EQ(control->Button()->Down(), cases[i].DownAfterOne) << i;
    control->ControlClick(false);
    EXPECT_EQ(control->Button()->Down(), cases[i].DownAfterTwo) << i;
    EXPECT_EQ(counter.Count - before, 2) << i;
    // A click of the arrow part is not a click of the button.
    if (control->HasDropDownPart()) {
      const TRect arrow = control->Parts()[1];
      control->SetHotPoint(TPoint{arrow.Left + 1, arrow.Top + 1});
      control->ControlClick(true);
      EXPECT_EQ(counter.Count - before, 2) << i;
      EXPECT_FALSE(control->Button()->Down()) << i;
    }
  }
}

// A split button's arrow drops its menu down below the button on a toolbar and
// beside it in a menu; the arrow is no click, the main part only toggles Down.
TEST_F(ButtonControlsTest, ASplitButtonsArrowOpensItsDropDownMenuBelowOrBesideIt) {
  auto* popup = new TdxBarPopupMenu(Form);
  popup->ItemLinks()->AddItem(Item<TdxBarButton>(L"Row"));
  auto* split = Item<TdxBarButton>(L"Split", true);
  split->SetButtonStyle(bsCheckedDropDown);
  split->SetDropDownMenu(popup);
  TClickCounter counter;
  split->SetOnClick(TNotifyEvent(&counter, &TClickCounter::Clicked));
  Add(split);
  auto* host = new TdxBarPopupMenu(Form);
  host->ItemLinks()->AddItem(split);
  const int border = Manager->Painter()->SubMenuOuterBorder() + Manager->Painter()->SubMenuInnerBorder();
  for (const bool inMenu : {false, true}) {
    TCustomdxBarControl* bar = nullptr;
    if (inMenu) {
      host->PopupEx(100, 100, 0, 0, false, nullptr, false, nullptr);
      bar = host->GetBarControl();
    } else {
      bar = Control(0, 200, 26);
    }
    ASSERT_NE(bar, nullptr);
    const bool beside = inMenu;
    auto* control = static_cast<TdxBarButtonControl*>(bar->ItemLinks()->Links(0)->Control());
    const int kind = bar->GetKind();
    ASSERT_EQ(control->Parts().size(), 2u) << kind;
    const TRect arrow = control->Parts()[1];
    control->SetHotPoint(TPoint{arrow.Left + 1, arrow.Top + 1});
    control->ControlClick(true);
    TdxBarSubMenuControl* menu = popup->GetBarControl();
    ASSERT_NE(menu, nullptr) << kind;
    EXPECT_EQ(menu->OpenerButton, control);
    EXPECT_EQ(control->GetSubMenuControl(), menu);
    EXPECT_TRUE(control->IsShowingDropDown());
    const TRect r = control->ItemRect();
    const TPoint at = beside ? bar->ClientToScreen(TPoint{r.Right, r.Top - border})
                               : bar->ClientToScreen(TPoint{r.Left, r.Bottom});
    EXPECT_EQ(TPoint(menu->Left(), menu->Top()), at) << kind;
    EXPECT_EQ(beside ? menu->OwnerItemWidth : menu->OwnerItemHeight,
              beside ? r.Right - r.Left : r.Bottom - r.Top) << kind;
    EXPECT_FALSE(split->Down()) << "the arrow is no click";
    EXPECT_EQ(counter.Count, 0);
    EXPECT_EQ(popup->OwnerItemControl, nullptr) << "known only while it pops up";
    menu->Hide();
    EXPECT_FALSE(control->IsShowingDropDown()) << "the closed menu releases the button";

    control->SetHotPoint(TPoint{r.Left + 2, r.Top + 2});
    control->ControlClick(true);
    EXPECT_TRUE(split->Down()) << kind;
    EXPECT_EQ(counter.Count, 1);
    EXPECT_EQ(popup->GetBarControl(), nullptr) << "the main part opens nothing";
    split->SetDown(false);
    counter.Count = 0;
    if (inMenu) {
      if (host->GetBarControl()) host->GetBarControl()->Hide();
    } else {
      bar->Free();
    }
  }
}

// A drop-down menu that shows the button, even through a nested menu, is
// refused and the old one kept; a freed menu leaves the button.
TEST_F(ButtonControlsTest, ADropDownMenuHoldingTheButtonIsRefusedAndAFreedOneLeaves) {
  auto* split = Item<TdxBarButton>(L"Split");
  split->SetButtonStyle(bsDropDown);
  auto* sub = Item<TdxBarSubItem>(L"Sub");
  sub->ItemLinks()->AddItem(split);
  auto* holding = new TdxBarPopupMenu(Form);
  holding->ItemLinks()->AddItem(sub);
  auto* plain = new TdxBarPopupMenu(Form);
  plain->ItemLinks()->AddItem(Item<TdxBarButton>(L"Row"));
  split->SetDropDownMenu(plain);
  try {
    split->SetDropDownMenu(holding);
    ADD_FAILURE() << "a recursive menu was taken";
  } catch (const EdxException& e) {
    EXPECT_EQ(e.Message(), L"You cannot create recursive menus");
  }
  EXPECT_EQ(split->DropDownMenu(), plain);
  EXPECT_EQ(split->SubItemLinks(), plain->ItemLinks());
  plain->Free();
  EXPECT_EQ(split->DropDownMenu(), nullptr);
  EXPECT_EQ(split->SubItemLinks(), nullptr);
}

TEST_F(ButtonControlsTest, OnlyTheLastOfThreeQuicklyHoveredMenuItemsOpens) {
  for (const wchar_t* caption : {L"One", L"Two", L"Three"}) Add(Item<TDropItem>(caption));
  Control(2, 200, 120);
  auto control = [&](int I) { return static_cast<TdxBarButtonLikeControl*>(Bar->ItemLinks()->Links(I)->Control()); };
  for (int i = 0; i < 3; ++i) {
    if (i > 0) control(i - 1)->Deactivate(false);
    control(i)->Activate(false, true);
  }
  EXPECT_EQ(dxBarDropDownTimers::PendingOpen(), control(2));
  EXPECT_TRUE(TDropControl::Log.empty());
  // A loaded machine may deliver the timer late: wait for it, within reason.
  for (int waited = 0; TDropControl::Log.empty() && waited < 5000; waited += 50) test_support::PumpFor(50);
  EXPECT_EQ(TDropControl::Log, std::vector<String>{L"open Three"});
  EXPECT_EQ(dxBarDropDownTimers::PendingOpen(), nullptr);

  // Leaving starts the close; coming back in time cancels it.
  control(2)->Deactivate(false);
  EXPECT_EQ(dxBarDropDownTimers::PendingClose(), control(2));
  control(2)->Activate(false, true);
  EXPECT_EQ(dxBarDropDownTimers::PendingClose(), nullptr);
  test_support::PumpFor(dxBarDropDownTimers::Interval + 300);
  EXPECT_EQ(TDropControl::Log.size(), 1u);

  // Leaving for good closes it once the time is up; moving on to another
  // item immediately carries the pending close out first.
  control(2)->Deactivate(false);
  control(0)->Activate(true, false);
  EXPECT_EQ(TDropControl::Log, (std::vector<String>{L"open Three", L"close Three", L"open One"}));
  EXPECT_EQ(dxBarDropDownTimers::PendingClose(), nullptr);
}

TEST_F(ButtonControlsTest, AGoingControlTakesItsPendingStepsAndItsMenuWithIt) {
  Add(Item<TDropItem>(L"One"));
  Control(2, 200, 60);
  auto* control = static_cast<TdxBarButtonLikeControl*>(Bar->ItemLinks()->Links(0)->Control());
  control->Activate(false, true);
  ASSERT_EQ(dxBarDropDownTimers::PendingOpen(), control);
  Bar->ItemLinks()->Links(0)->Free();
  EXPECT_EQ(dxBarDropDownTimers::PendingOpen(), nullptr);
  test_support::PumpFor(dxBarDropDownTimers::Interval + 200);
  EXPECT_TRUE(TDropControl::Log.empty());
}

TEST_F(ButtonControlsTest, DropDownKeysDependOnTheParent) {
  Add(Item<TDropItem>(L"One"));
  struct TCase {
    int Kind;
    uint16_t Key;
    bool DropsDown;
  } cases[] = {{2, VK_RIGHT, true}, {2, VK_DOWN, false}, {0, VK_DOWN, true}, {0, VK_UP, true}, {0, VK_RIGHT, false}};
  for (const TCase& c : cases) {
    TTestBarControl* bar = Control(c.Kind);
    EXPECT_EQ(Bar->ItemLinks()->Links(0)->Control()->IsDropDownKey(c.Key), c.DropsDown) << c.Kind << " " << c.Key;
    bar->Free();
  }
}

TEST_F(ButtonControlsTest, ALabelIsSelectedOnlyWhileCustomizing) {
  Add(Item<TdxBarButton>(L"Before"));
  Add(Item<TdxBarLabel>(L"Label"));
  Add(Item<TdxBarButton>(L"After"));
  Control(0);
  TdxBarItemLinks* links = Bar->ItemLinks();
  TdxBarItemControl* label = links->Links(1)->Control();
  EXPECT_FALSE(label->CanClick());
  EXPECT_FALSE(label->CanSelect());
  EXPECT_FALSE(label->AcceptsMouse());
  EXPECT_EQ(links->GetNextSelectableLink(links->Links(0), false), links->Links(2)) << "the keys skip the label";
  Manager->SetCustomizing(true);
  EXPECT_TRUE(label->CanSelect());
  EXPECT_EQ(links->GetNextSelectableLink(links->Links(0), false), links->Links(1));
  Manager->SetCustomizing(false);
}

// A sub-item shows its caption when asked or in a menu, its glyph when it has
// one or shows no caption; a container item's caption stands in brackets in
// menus, and it is selectable only outside customizing.
TEST_F(ButtonControlsTest, SubItemAndContainerPartsAndCaptions) {
  constexpr int G = dxBarGlyphPart, C = dxBarCaptionPart;
  struct TCase {
    bool ShowCaption, HasGlyph;
    int InMenu, OnToolbar;
  } cases[] = {
      {true, true, G | C, G | C},
      {true, false, C, C},
      {false, true, G | C, G},
      {false, false, C, G},  // nothing to show on a toolbar: the (empty) glyph place
  };
  for (const TCase& c : cases) {
    auto* sub = Item<TdxBarSubItem>(L"More", c.HasGlyph);
    sub->SetShowCaption(c.ShowCaption);
    Add(sub);
  }
  auto* container = Item<TdxBarContainerItem>(L"Recent");
  TClickCounter data;
  container->OnGetData = TNotifyEvent(&data, &TClickCounter::Clicked);
  Add(container);
  const int containerIndex = int(std::size(cases));
  for (int kind : {2, 0}) {
    TTestBarControl* control = Control(kind, 900, kind == 2 ? 300 : 26);
    for (size_t i = 0; i < std::size(cases); ++i)
      EXPECT_EQ(Bar->ItemLinks()->Links(int(i))->Control()->GetContentParts(),
                kind == 2 ? cases[i].InMenu : cases[i].OnToolbar)
          << "kind " << kind << " case " << i;
    TdxBarItemControl* item = Bar->ItemLinks()->Links(containerIndex)->Control();
    EXPECT_EQ(item->Caption(), kind == 2 ? L"(Recent)" : L"Recent");
    EXPECT_TRUE(item->CanSelect());
    Manager->SetCustomizing(true);
    EXPECT_FALSE(item->CanSelect());
    Manager->SetCustomizing(false);
    control->Free();
  }
}

TEST_F(ButtonControlsTest, SeparatorSizesAndCaption) {
  auto* top = Item<TdxBarSeparator>(L"Top group");
  auto* lower = Item<TdxBarSeparator>(L"Lower group");
  for (auto* separator : {top, lower}) separator->SetShowCaption(true);
  auto* owner = new TMenuLinksOwner(Form, Manager);
  TdxBarItemLinks* links = owner->Links;
  for (TdxBarItem* item : {static_cast<TdxBarItem*>(top), static_cast<TdxBarItem*>(Item<TdxBarButton>(L"Open")),
                           static_cast<TdxBarItem*>(lower), static_cast<TdxBarItem*>(Item<TdxBarButton>(L"Save"))})
    links->AddItem(item);
  TTestBarControl* menu = Control(2, 200, 200, links);
  auto* first = links->Links(0)->Control();
  auto* second = links->Links(2)->Control();
  EXPECT_EQ(first->GetContentParts(), dxBarCaptionPart);
  first->FillDrawParams(true);
  second->FillDrawParams(true);
  EXPECT_EQ(second->CalcMenuItemHeight() - first->CalcMenuItemHeight(), first->GetPainter()->SeparatorSize());
  // A caption row keeps the separator's own margins, a button row the items'.
  TdxBarPainter* painter = first->GetPainter();
  const TRect margins = painter->SeparatorCaptionMargins();
  EXPECT_EQ(first->GetContentMargins(0), margins);
  EXPECT_EQ(links->Links(1)->Control()->GetContentMargins(0), painter->ItemContentMargins());
  EXPECT_EQ(first->GetCaptionAreaWidth(),
            first->GetCaptionWidth() + margins.Left + margins.Right + painter->MenuIconAreaSize(first));
  // Bold whatever the style says, and plain again afterwards.
  TdxBarSavedFont saved;
  first->ApplyStyleFont(nullptr, nullptr, saved);
  EXPECT_TRUE(first->Canvas()->Font()->Style().Contains(fsBold));
  first->RestoreFont(saved);
  EXPECT_FALSE(first->Canvas()->Font()->Style().Contains(fsBold));
  menu->Free();
  // On a toolbar no caption, and the bar's separator width.
  Control(0, 320, 26, links);
  first = links->Links(0)->Control();
  EXPECT_EQ(first->GetContentParts(), 0);
  EXPECT_EQ(first->CalcToolbarWidth(), TTestBarControl::SeparatorSize);
}

TEST_F(ButtonControlsTest, BothClassicLooksDrawADownButtonSunkenAndTheirCaptionsLegible) {
  auto* bold = Item<TdxBarButton>(L"Bold", true);
  bold->SetButtonStyle(bsChecked);
  bold->SetDown(true);
  Add(bold);
  Add(Item<TdxBarButton>(L"Plain", true));
  Add(Item<TdxBarButton>(L"Caption"));
  Add(Item<TdxBarButton>(L"\u6253\u5F00"));  // "open", a Chinese caption
  auto* label = Item<TdxBarLabel>(L"Label");
  label->SetShowCaption(true);
  Add(label, true);
  const uint32_t shadow = uint32_t(ColorToRGB(clBtnShadow)), text = uint32_t(ColorToRGB(clBtnText));
  auto rgb = [](uint32_t c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); };
  for (TdxBarManagerStyle style : {bmsStandard, bmsEnhanced}) {
    Manager->SetStyle(style);
    TTestBarControl* control = Control(0, 360, 26);
    Form->Show();
    Pump();
    control->Repaint();
    Pump();
    const auto capture = vamire_test::CaptureWindow(control->Handle());
    capture.SavePng(style == bmsStandard ? L"bar_button_controls_standard.png" : L"bar_button_controls_enhanced.png");
    auto count = [&](int Link, uint32_t Colour) {
      const TRect r = Bar->ItemLinks()->Links(Link)->ItemRect();
      int n = 0;
      for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) n += capture.At(x, y) == Colour;
      return n;
    };
    // The down button is framed sunken (its shadow shows), the plain one is
    // flat; both show their red glyph without its transparent colour; every
    // caption is drawn in the text colour.
    EXPECT_GT(count(0, rgb(shadow)), 10) << style;
    EXPECT_EQ(count(1, rgb(shadow)), 0) << style;
    EXPECT_GT(count(1, 0xFF0000), 100) << style;
    EXPECT_EQ(count(1, 0xFF00FF), 0) << style;
    for (int link : {2, 3, 4}) EXPECT_GT(count(link, rgb(text)), 15) << style << " " << link;
    control->Free();
  }
}

}  // namespace
