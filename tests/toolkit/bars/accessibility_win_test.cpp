// Accessibility objects and keyboard navigation without real keys: the COM
// answers of the toolbar's objects and of a small tree of test objects, what
// oleacc makes of them, key-tip texts, narrowing and matching, the waiting
// timer, and the spatial and logical searches.
#include <memory>

#include "dxBarAccessibility_win.h"
#include "dxBarButtons_win.h"
#include "dxBarCaptionButtons_win.h"
#include "dxBarDock_win.h"
#include "dxBarHooks_win.h"
#include "bars_test_support.h"
#include "support/RealKeys.h"

namespace {

using namespace bars_test;
// The variable exists so that the call runs during static initialization, before the framework
// starts the tests. The framework takes ownership of the environment object, so nothing here
// deletes it.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// Packs a child id the way IAccessible expects it, as a VT_I4 variant. CHILDID_SELF asks about the
// object itself and children count from 1, so id 1 is ChildObject(0). An integer variant owns
// nothing, so callers need no VariantClear.
VARIANT ChildId(long Id) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = Id;
  return v;
}

// A node of a test tree: a rectangle on the screen, children, a name and a
// key tip; counts how often its key tip ran.
class TTestNode : public TdxBarAccessibilityHelper {
  VAMIRE_CLASS(TTestNode, TdxBarAccessibilityHelper)
 public:
  explicit TTestNode(TObject* AOwner) : TdxBarAccessibilityHelper(AOwner) {}
  TRect Rect{};
  // Switches a test flips between calls. IsSelectable needs both Selectable and visibility, and
  // Throws makes ChildObjectCount fail, so that whatever asks for the count meets an exception.
  bool Selectable = true, Visible = true, Throws = false;
  String Name, Caption, KeyTip;
  TShortCut ShortCut = 0;
  int Executed = 0;
  // A plain back pointer set by Add. It stays null in a root, and that is where a walk up through
  // ParentObject ends.
  TTestNode* Parent = nullptr;
  std::vector<TcxHelperRef<TTestNode>> Children;

  // The new node shares this node's owner object and is appended, so the order of the Add calls
  // fixes the child ids: the first child is index 0 and id 1. Children holds the node; the
  // returned pointer is for the test's use while the tree lives.
  TTestNode* Add(const TRect& R, const String& AKeyTip = String()) {
    auto* child = new TTestNode(OwnerObject());
    child->Rect = R;
    child->KeyTip = AKeyTip;
    child->Parent = this;
    Children.emplace_back(child);
    return child;
  }
  // An index outside the list gives null instead of reading past the vector, so callers may probe
  // one step beyond either end.
  TcxAccessibilityHelper* ChildObject(int AIndex) override {
    return AIndex >= 0 && AIndex < int(Children.size()) ? Children[size_t(AIndex)].Get() : nullptr;
  }
  int ChildObjectCount() override {
    if (Throws) throw EdxException(L"broken");
    return int(Children.size());
  }
  int IndexOfChildObject(TcxAccessibilityHelper* AChild) override {
    for (size_t i = 0; i < Children.size(); ++i)
      if (Children[i].Get() == AChild) return int(i);
    return -1;
  }
  // Next, right and down all mean one step forward, and every other direction one step back.
  // Returning the index unchanged means there is no neighbour: with three children, index 2 going
  // next aims at 3, which is outside, so 2 comes back.
  int NavigateAmongChildren(int AIndex, TcxAccessibilityNavigationDirection ADirection) override {
    const int step = ADirection == andNext || ADirection == andRight || ADirection == andDown ? 1 : -1;
    const int target = AIndex + step;
    return target >= 0 && target < int(Children.size()) ? target : AIndex;
  }
  TcxAccessibilityHelper* ParentObject() override { return Parent; }
  // Tests give the rectangles directly in screen coordinates, so the searches and accLocation can
  // be checked without creating a window. The child id is ignored.
  TRect ScreenRectOf(int) override { return Rect; }
  long StateOf(int) override { return Visible ? 0 : STATE_SYSTEM_INVISIBLE; }
  bool IsSelectable() override { return Selectable && IsObjectVisible(); }
  TcxAccessibleProperties SupportedProperties(int) override { return 0x3F; }
  // A child id is one more than its index, hence the subtraction. The id must belong to an
  // existing child, because ChildObject returns null for others and the result is dereferenced
  // here. The cast holds because Add creates nothing but TTestNode.
  String NameText(int AChildID) override {
    return AChildID == CHILDID_SELF ? Name : static_cast<TTestNode*>(ChildObject(AChildID - 1))->Name;
  }
  void ShortcutInfo(int, TShortCut& AShortCut, String& ACaption) override {
    AShortCut = ShortCut;
    ACaption = Caption;
  }
  String AssignedKeyTipText() override { return KeyTip; }
  String DefaultKeyTipText() override { return L"Y"; }
  // The base fills the record first, then Enabled is forced on. In the other order the base could
  // overwrite it, and the matching tests need tips that can run.
  void GetKeyTipInfo(TdxBarKeyTipInfo& AInfo) override {
    TdxBarAccessibilityHelper::GetKeyTipInfo(AInfo);
    AInfo.Enabled = true;
  }
  // Counting instead of acting lets a test tell a tip that ran once from one that ran twice or not
  // at all.
  void ExecuteKeyTip(TObject*) override { ++Executed; }
  TdxBarManager* OwningManager() override { return nullptr; }
  IdxBarAccessibilityHelper* FindDefaultObject() override { return this; }
};

// A tree root, released at the end of the test.
struct TTree {
  TObject Owner;
  // Owner must stay declared before Root: members are built in order, so the owner exists when the
  // node receives its address, and they are destroyed in reverse, so the node reference goes
  // first.
  TcxHelperRef<TTestNode> Root{new TTestNode(&Owner)};
  TTestNode* operator->() const { return Root.Get(); }
};

// The beep hook is a plain function without a context argument, so its count has to be global. The
// key-tip fixture sets it back to zero before each test.
int GBeeps = 0;
void CountBeep() { ++GBeeps; }

// --- The COM answers of a toolbar's objects ------------------------------------------------

class ToolbarObjects : public testing::Test {
 protected:
  // Builds one top-docked bar with three buttons that differ in where a key tip can come from: an
  // ampersand in the caption, a shortcut, or neither. The form is shown and messages are pumped
  // last, so tests start with the bar's window in place.
  void SetUp() override {
    Form = MakeForm();
    Form->SetClientWidth(500);
    Manager = new TdxBarManager(Form);
    Manager->SetStyle(bmsStandard);
    Bar = Manager->Bars()->Add();
    Open = AddButton(L"&Open");
    Save = AddButton(L"Save");
    Save->SetShortCut(uint16_t(0x4000 | 'S'));
    AddButton(L"Plain");
    Bar->SetDockingStyle(dsTop);
    Bar->SetVisible(true);
    Form->Show();
    Pump();
  }
  void TearDown() override {
    // Form is null when a test has already freed it to see what the objects answer afterwards. The
    // manager and the buttons were created with the form as their owner, so they need no separate
    // release.
    if (Form) Form->Free();
  }
  // Without a bar given, the button goes to the fixture's own Bar, which must therefore exist
  // before the first call. Every button shares one click handler, so Clicks is the total over all
  // of them.
  TdxBarButton* AddButton(const String& ACaption, TdxBar* ABar = nullptr) {
    auto* button = new TdxBarButton(Form);
    button->SetCaption(ACaption);
    button->SetCategory(0);
    button->SetOnClick(TNotifyEvent(this, &ToolbarObjects::Click));
    if (ABar) {
      ABar->ItemLinks()->AddItem(button);
      return button;
    }
    Bar->ItemLinks()->AddItem(button);
    return button;
  }
  void Click(TObject*) { ++Clicks; }
  TNotifyEvent ClickEvent() { return TNotifyEvent(this, &ToolbarObjects::Click); }
  TdxBarControl* Toolbar() { return static_cast<TdxBarControl*>(Bar->GetBarControl()); }
  TdxBarAccessibilityHelper* HelperOf(TObject* AObject) { return BarHelperOf(QueryBarAccessibilityHelper(AObject)); }
  // Goes from link to control to helper on each call instead of keeping a pointer, so a test that
  // docks the bar elsewhere gets the object of the control the link has then.
  TdxBarAccessibilityHelper* ItemHelper(int Index) {
    return HelperOf(Bar->ItemLinks()->Links(Index)->Control());
  }
  THostForm* Form = nullptr;
  TdxBarManager* Manager = nullptr;
  TdxBar* Bar = nullptr;
  TdxBarButton *Open = nullptr, *Save = nullptr;
  int Clicks = 0;
};

TEST_F(ToolbarObjects, TheToolbarAnswersIAccessibleWithItsItemsAndCaptionButtonsAsChildren) {
  IAccessible* accessible = nullptr;
  // QueryInterface hands out a counted reference, which the Release at the end of the test gives
  // back.
  ASSERT_EQ(QueryBarAccessibilityHelper(Toolbar())->QueryInterface(__uuidof(IAccessible),
                                                                     reinterpret_cast<void**>(&accessible)),
            S_OK);
  long count = -1;
  EXPECT_EQ(accessible->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 3 + 1) << "the items, then the caption buttons";
  for (long id = 1; id <= 3; ++id) {
    IDispatch* child = nullptr;
    ASSERT_EQ(accessible->get_accChild(ChildId(id), &child), S_OK) << id;
    // The cast passes through IAccessible, because that is the base through which the helper is an
    // IDispatch and the same pointer value has to be compared. get_accChild also added a
    // reference, hence the Release below.
    EXPECT_EQ(child, static_cast<IDispatch*>(static_cast<IAccessible*>(ItemHelper(int(id - 1))))) << id;
    child->Release();
    // ItemRect is relative to the toolbar's client area. The top left corner is converted to the
    // screen and the size added back: an item {24, 0, 47, 22} whose corner lands on (124, 200)
    // must be reported as {124, 200, 147, 222}.
    const TRect item = Bar->ItemLinks()->Links(int(id - 1))->ItemRect();
    const TPoint origin = Toolbar()->ClientToScreen(TPoint{item.Left, item.Top});
    EXPECT_EQ(ItemHelper(int(id - 1))->ScreenRectOf(CHILDID_SELF),
              (TRect{origin.X, origin.Y, origin.X + item.Right - item.Left, origin.Y + item.Bottom - item.Top}))
        << "item " << id << " stands where it is drawn";
  }
  IDispatch* last = nullptr;
  ASSERT_EQ(accessible->get_accChild(ChildId(4), &last), S_OK);
  // The static casts go back from IDispatch to the helper class by the path the pointer was handed
  // out on; the dynamic cast then checks which kind of helper it really is.
  EXPECT_NE(dynamic_cast<TdxBarCaptionButtonsAccessibilityHelper*>(
                static_cast<TcxAccessibilityHelper*>(static_cast<IAccessible*>(last))),
            nullptr)
      << "the caption buttons' object is the last child";
  last->Release();
  IDispatch* none = nullptr;
  // An empty variant carries no integer id, and 5 is one past the four children. Both have to be
  // refused as bad arguments, not taken for the object itself.
  VARIANT empty;
  VariantInit(&empty);
  EXPECT_EQ(accessible->get_accChild(empty, &none), E_INVALIDARG);
  EXPECT_EQ(accessible->get_accChild(ChildId(5), &none), E_INVALIDARG);
  // No helper of the bars offers the optional members.
  long l = 1, t = 2, w = 3, h = 4;
  EXPECT_EQ(accessible->accLocation(&l, &t, &w, &h, ChildId(CHILDID_SELF)), DISP_E_MEMBERNOTFOUND);
  BSTR name = nullptr;
  EXPECT_EQ(accessible->get_accName(ChildId(CHILDID_SELF), &name), S_FALSE) << "an object without a name";
  EXPECT_EQ(name, nullptr);
  EXPECT_EQ(accessible->get_accName(ChildId(1), &name), E_INVALIDARG) << "a full child answers itself";
  accessible->Release();
}

// A rectangle of a window's own coordinates on the screen.
TRect OnScreen(HWND AWindow, const TRect& R) {
  RECT w{};
  GetWindowRect(AWindow, &w);
  return TRect{R.Left + w.left, R.Top + w.top, R.Right + w.left, R.Bottom + w.top};
}

TEST_F(ToolbarObjects, TheMarkStandsWhereItIsDrawn) {
  Manager->SetStyle(bmsEnhanced);  // a look with a mark
  Pump();
  ASSERT_TRUE(Toolbar()->HasMark());
  auto* toolbar = dynamic_cast<TdxBarControlAccessibilityHelper*>(HelperOf(Toolbar()));
  ASSERT_NE(toolbar, nullptr);
  TdxBarAccessibilityHelper* mark = toolbar->MarkHelper();
  const TRect bounds = Toolbar()->GetMarkBounds();
  // Requires a mark with real width first. With an empty rectangle the comparison of places below
  // would say little.
  ASSERT_GT(bounds.Right, bounds.Left);
  EXPECT_EQ(mark->ScreenRectOf(CHILDID_SELF), OnScreen(Toolbar()->Handle(), bounds));
  EXPECT_TRUE(mark->IsObjectVisible());
  // The mark's helper from before is kept on purpose: the same object has to change its answers
  // once the bar no longer shows a mark.
  Bar->SetShowMark(false);
  Pump();
  EXPECT_EQ(mark->ScreenRectOf(CHILDID_SELF), TRect{}) << "no mark, no place";
  EXPECT_FALSE(mark->IsObjectVisible());
}

// The caption buttons' object lists the buttons last first; each button stands
// where the floating caption lays it out, and Enter, its key tip and Escape work it.
TEST_F(ToolbarObjects, CaptionButtonsAreObjectsOfTheFloatingCaption) {
  TdxBarCaptionButtons* buttons = Bar->CaptionButtons();
  // pin is added first and help second, so in the reversed child list help is index 0 and pin
  // index 1. Only help gets a key tip of its own, which leaves pin to show the default.
  TdxBarCaptionButton* pin = buttons->Add();
  TdxBarCaptionButton* help = buttons->Add();
  help->KeyTip = L"H";
  pin->SetOnClick(ClickEvent());
  auto* all = dynamic_cast<TdxBarCaptionButtonsAccessibilityHelper*>(HelperOf(buttons));
  ASSERT_NE(all, nullptr);
  // Index 3 here is the child that a COM client reaches as id 4, after the three items.
  EXPECT_EQ(all, HelperOf(Toolbar())->ChildObject(3)) << "the toolbar's last child";
  ASSERT_EQ(all->ChildObjectCount(), 2);
  auto* pinHelper = dynamic_cast<TdxBarCaptionButtonAccessibilityHelper*>(HelperOf(pin));
  ASSERT_NE(pinHelper, nullptr);
  EXPECT_EQ(all->ChildObject(0), HelperOf(help)) << "the last button first";
  EXPECT_EQ(all->ChildObject(1), pinHelper);
  EXPECT_EQ(all->IndexOfChildObject(pinHelper), 1);
  EXPECT_EQ(all->IndexOfChildObject(ItemHelper(0)), -1);
  EXPECT_EQ(pinHelper->ParentObject(), all);
  EXPECT_EQ(all->ParentObject(), HelperOf(Toolbar()));
  EXPECT_EQ(pinHelper->OwningManager(), Manager);
  EXPECT_FALSE(pinHelper->IsObjectVisible()) << "a docked bar shows no caption buttons";
  EXPECT_FALSE(all->IsObjectVisible());

  // Floating the bar gives it a caption, so from here on the buttons have a place and can be seen.
  // The window handle is read after the pump, because the control may not be the one used while
  // docked.
  Bar->SetDockingStyle(dsNone);
  Pump();
  HWND window = Bar->GetBarControl()->Handle();
  EXPECT_EQ(all->ParentObject(), HelperOf(Bar->GetBarControl()));
  ASSERT_GT(pin->Rect().Right, pin->Rect().Left);
  EXPECT_EQ(pinHelper->ScreenRectOf(CHILDID_SELF), OnScreen(window, pin->Rect()));
  TRect bounds;
  buttons->GetButtonsBounds(bounds);
  EXPECT_EQ(all->ScreenRectOf(CHILDID_SELF), OnScreen(window, bounds));
  EXPECT_TRUE(pinHelper->IsObjectVisible());
  EXPECT_TRUE(pinHelper->IsSelectable());
  EXPECT_EQ(pinHelper->OwnerWindowHandle(), window);
  EXPECT_EQ(pinHelper->GetKeyTipText(), L"Y") << "the default key tip";
  EXPECT_EQ(BarHelperOf(HelperOf(help))->GetKeyTipText(), L"H");

  uint16_t key = VK_RETURN;
  EXPECT_TRUE(pinHelper->TreatsAsNavigationKey(key));
  EXPECT_TRUE(pinHelper->ConsumeNavigationKey(key));
  EXPECT_EQ(Clicks, 1) << "Enter clicks the button";
  pinHelper->ExecuteKeyTip(nullptr);
  EXPECT_EQ(Clicks, 2) << "so does its key tip";
  // The tip is centred over its button and follows the button's enabled state. With a button from
  // 400 to 416 on the screen, the base point's X is (400 + 416) / 2 = 408.
  TdxBarKeyTipInfo info;
  help->SetEnabled(false);
  BarHelperOf(HelperOf(help))->GetKeyTipInfo(info);
  EXPECT_FALSE(info.Enabled);
  EXPECT_EQ(info.HorzAlign, 2);
  EXPECT_EQ(info.BasePoint.X, (OnScreen(window, help->Rect()).Left + OnScreen(window, help->Rect()).Right) / 2);

  // A button that goes leaves an object that says so.
  IAccessible* held = static_cast<IAccessible*>(pinHelper);
  // The extra reference keeps the helper alive once its button is deleted, so it can still be
  // questioned. The final Release must return 0, which shows that nothing else still holds it;
  // pinHelper may not be used after that.
  held->AddRef();
  delete pin;
  EXPECT_FALSE(pinHelper->OwnerObjectAlive());
  EXPECT_EQ(all->ChildObjectCount(), 1);
  EXPECT_EQ(held->Release(), 0u);
}

TEST_F(ToolbarObjects, ADockedToolbarsParentIsItsDockAndAFloatingOnesIsTheDesktopsObject) {
  TdxBarAccessibilityHelper* toolbar = HelperOf(Toolbar());
  EXPECT_EQ(toolbar->ParentObject(), HelperOf(Toolbar()->GetDockControl()));
  EXPECT_EQ(toolbar->ParentObject()->IndexOfChildObject(toolbar), 0);

  Bar->SetDockingStyle(dsNone);
  Pump();
  // The helper is looked up again after undocking, since the bar's control may have been replaced.
  toolbar = HelperOf(Toolbar());
  // Inside the bars the chain of parents ends here with null, while a COM client asking
  // get_accParent still receives an object.
  EXPECT_EQ(toolbar->ParentObject(), nullptr);
  IDispatch* parent = nullptr;
  ASSERT_EQ(toolbar->get_accParent(&parent), S_OK);
  ASSERT_NE(parent, nullptr);
  // GetModuleHandle finds a library only if it is already loaded. The lookup therefore has to come
  // after the get_accParent call, which is what brings oleacc in.
  HMODULE oleacc = GetModuleHandleW(L"oleacc.dll");
  ASSERT_NE(oleacc, nullptr) << "bound at the first request";
  using TWindowFrom = HRESULT(WINAPI*)(IAccessible*, HWND*);
  auto windowFrom = reinterpret_cast<TWindowFrom>(
      reinterpret_cast<void*>(GetProcAddress(oleacc, "WindowFromAccessibleObject")));
  IAccessible* parentAccessible = nullptr;
  ASSERT_EQ(parent->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&parentAccessible)), S_OK);
  HWND window = nullptr;
  EXPECT_EQ(windowFrom(parentAccessible, &window), S_OK);
  EXPECT_EQ(window, GetDesktopWindow()) << "oleacc's object for the desktop";
  parentAccessible->Release();
  parent->Release();

  // oleacc asks our IOleWindow for the window of our own objects.
  window = nullptr;
  // A toolbar button has no window of its own, so the answer has to be the handle of the toolbar
  // it is drawn on.
  EXPECT_EQ(windowFrom(static_cast<IAccessible*>(ItemHelper(1)), &window), S_OK);
  EXPECT_EQ(window, Toolbar()->Handle());
}

TEST_F(ToolbarObjects, AnObjectWhoseOwnerWentAnswersThatItIsGone) {
  TdxBarAccessibilityHelper* item = ItemHelper(0);
  IAccessible* accessible = static_cast<IAccessible*>(item);
  // Without this reference the helper could be destroyed together with the form, and every call
  // below would use freed memory.
  accessible->AddRef();
  Form->Free();
  // Cleared so that TearDown does not free the form a second time.
  Form = nullptr;
  EXPECT_FALSE(item->OwnerObjectAlive());
  // Each output is filled with a non-empty value before its call: a string, 7, and handles of 1.
  // That way the checks prove that a failing call resets its output and does not merely leave it
  // alone.
  BSTR name = SysAllocString(L"stale");
  EXPECT_EQ(accessible->get_accName(ChildId(CHILDID_SELF), &name), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(name, nullptr);
  long count = 7;
  EXPECT_EQ(accessible->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(count, 0);
  HWND window = HWND(1);
  EXPECT_EQ(static_cast<IOleWindow*>(item)->GetWindow(&window), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(window, nullptr);
  IDispatch* parent = reinterpret_cast<IDispatch*>(1);
  EXPECT_EQ(accessible->get_accParent(&parent), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(parent, nullptr);
  EXPECT_EQ(accessible->Release(), 0u) << "the client's reference was the last";
}

TEST_F(ToolbarObjects, DefaultKeyTipsComeFromTheShortCutTheAcceleratorOrY) {
  // The three items take the three routes in turn: \"&Open\" has a marked letter, \"Save\" has
  // none but has a shortcut, and \"Plain\" has neither.
  EXPECT_EQ(ItemHelper(0)->GetKeyTipText(), L"O") << "\"&Open\"";
  EXPECT_EQ(ItemHelper(1)->GetKeyTipText(), L"S") << "Ctrl+S";
  EXPECT_EQ(ItemHelper(2)->GetKeyTipText(), L"Y");
  Open->SetKeyTip(L"OPEN");
  EXPECT_EQ(ItemHelper(0)->GetKeyTipText(), L"OPE") << "an assigned key tip, cut to three";
  TdxBarKeyTipInfo info;
  ItemHelper(1)->GetKeyTipInfo(info);
  const TRect r = ItemHelper(1)->ScreenRectOf(CHILDID_SELF);
  // The base point is the middle of the item, in whole pixels: {100, 50, 123, 72} gives (111, 61).
  EXPECT_EQ(info.BasePoint, (TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
  EXPECT_EQ(info.HorzAlign, 2);
  EXPECT_TRUE(info.Visible);
  EXPECT_TRUE(info.Enabled);
}

TEST_F(ToolbarObjects, AnItemOnAHiddenBarWindowIsInvisibleAndNotSelectable) {
  EXPECT_TRUE(ItemHelper(0)->IsSelectable());
  // The window is hidden behind the bar's back, with the bar itself still set visible. This shows
  // that the item's state follows the real window and not the bar's property.
  ShowWindow(Toolbar()->Handle(), SW_HIDE);
  EXPECT_EQ(ItemHelper(0)->StateOf(CHILDID_SELF), STATE_SYSTEM_INVISIBLE);
  EXPECT_FALSE(ItemHelper(0)->IsSelectable());
  EXPECT_EQ(ItemHelper(0)->ScreenRectOf(CHILDID_SELF), TRect{});
}

TEST_F(ToolbarObjects, RightFromARowsLastItemWrapsAndLeftFromTheFirst) {
  EXPECT_EQ(BarHelperOf(ItemHelper(2)->FindNeighbour(dxBarDirRight)), ItemHelper(0));
  EXPECT_EQ(BarHelperOf(ItemHelper(0)->FindNeighbour(dxBarDirLeft)), ItemHelper(2));
  EXPECT_EQ(BarHelperOf(ItemHelper(0)->FindNeighbour(dxBarDirDown)), nullptr) << "nothing below in one row";
  // The controller moves the toolbar's selection through the objects.
  Toolbar()->TakeFocus(Bar->ItemLinks()->Links(2)->Control());
  GetBarNavigationController()->HandleKey(VK_RIGHT, TShiftState());
  EXPECT_EQ(Toolbar()->SelectedLink(), Bar->ItemLinks()->Links(0));
  GetBarNavigationController()->HandleKey(VK_TAB, TShiftState());
  EXPECT_EQ(Toolbar()->SelectedLink(), Bar->ItemLinks()->Links(1)) << "Tab on a horizontal bar moves right";
  GetBarNavigationController()->HandleKey(VK_ESCAPE, TShiftState());
  EXPECT_EQ(GetActiveBarControl(), nullptr) << "Escape drops the selection and closes the chain";
}

TEST_F(ToolbarObjects, AButtonsKeyTipClicksItAndAHiddenOneTakesTheSameRoute) {
  // Set to true beforehand so that the check after the click can tell a restored value from one
  // left at false.
  Open->UnclickAfterDoing = true;
  TdxBarKeyTipInfo info;
  ItemHelper(0)->GetKeyTipInfo(info);
  ASSERT_TRUE(info.OnExecute);
  info.OnExecute(nullptr);
  EXPECT_EQ(Clicks, 1);
  EXPECT_TRUE(Open->UnclickAfterDoing) << "put back after the click";
  // The same record is filled again after hiding, so Visible and BasePoint must be reset by the
  // call and not keep the values from the first round.
  ShowWindow(Toolbar()->Handle(), SW_HIDE);
  ItemHelper(0)->GetKeyTipInfo(info);
  EXPECT_FALSE(info.Visible);
  EXPECT_EQ(info.BasePoint, TPoint{}) << "a hidden tip has no place";
  info.OnExecute(nullptr);
  EXPECT_EQ(Clicks, 2) << "no twin bar: the item's own key tip runs";
}

TEST_F(ToolbarObjects, OnAVerticalToolbarDownMovesAsRightAndTabGoesUp) {
  Bar->SetDockingStyle(dsLeft);
  Pump();
  ASSERT_TRUE(Toolbar()->IsVertical());
  EXPECT_EQ(BarHelperOf(ItemHelper(0)->FindNeighbour(dxBarDirDown)), ItemHelper(1));
  EXPECT_EQ(BarHelperOf(ItemHelper(1)->FindNeighbour(dxBarDirUp)), ItemHelper(0));
  EXPECT_EQ(BarHelperOf(ItemHelper(1)->FindTabNeighbour(TShiftState())), ItemHelper(0))
      << "Tab on a vertical bar moves to the previous item";
  // With three items, Tab from index 0 steps back and wraps to 2, while Shift reverses it and
  // leads to 1.
  EXPECT_EQ(BarHelperOf(ItemHelper(0)->FindTabNeighbour(TShiftState())), ItemHelper(2)) << "wrapping to the last";
  EXPECT_EQ(BarHelperOf(ItemHelper(0)->FindTabNeighbour(TShiftState{ssShift})), ItemHelper(1));
}

TEST_F(ToolbarObjects, TheDockListsItsToolbarsRowByRowAndCtrlTabNamesTheNextToolbar) {
  TdxBar* second = Manager->Bars()->Add();
  AddButton(L"Other", second);
  second->SetRow(1);
  second->SetDockingStyle(dsTop);
  second->SetVisible(true);
  Pump();
  TdxBarAccessibilityHelper* dock = HelperOf(Toolbar()->GetDockControl());
  ASSERT_EQ(dock->ChildObjectCount(), 2);
  TdxDockControl* top = Toolbar()->GetDockControl();
  // The expected order is built from the dock's own rows and columns, independently of the
  // accessibility objects, so the test does not assume which bar ends up in which row.
  std::vector<TcxAccessibilityHelper*> expected;
  for (int r = 0; r < top->GetRowCount(); ++r)
    for (int c = 0; c < top->Row(r)->GetColCount(); ++c) expected.push_back(HelperOf(top->Row(r)->GetCol(c)->BarControl()));
  ASSERT_EQ(expected.size(), 2u);
  EXPECT_EQ(dock->ChildObject(0), expected[0]) << "row by row, each row in its order";
  EXPECT_EQ(dock->ChildObject(1), expected[1]);
  // Two different entries, so a dock that listed one toolbar twice could not pass.
  EXPECT_NE(expected[0], expected[1]);
  EXPECT_EQ(dock->IndexOfChildObject(ItemHelper(0)), -1) << "an item is no child of the dock";
  EXPECT_EQ(dock->StateOf(CHILDID_SELF), 0);
  EXPECT_EQ(BarHelperOf(HelperOf(Toolbar())->FindLogicalNeighbour(0, TShiftState{ssCtrl})),
            HelperOf(second->GetBarControl()));
  EXPECT_EQ(GetActiveBarControl(), nullptr) << "asking moves no focus";
}

// --- The COM base on a test tree -----------------------------------------------------------

TEST(AccessibilityBase, NamesShortcutsAndLocationsOfATestTree) {
  // A marked letter in the caption wins over the shortcut: \"Sa&ve\" with Ctrl+S answers V, and
  // only the unmarked \"Save\" answers the shortcut's text. With neither, the call succeeds with
  // S_FALSE and leaves the string null.
  TTree tree;
  tree->Rect = TRect{10, 10, 110, 40};
  tree->Name = L"Root";
  struct TCase {
    const wchar_t* Caption;
    TShortCut ShortCut;
    const wchar_t* Expected;
    HRESULT Result;
  } cases[] = {
      {L"&Open", 0, L"O", S_OK},
      {L"Sa&ve", uint16_t(0x4000 | 'S'), L"V", S_OK},
      {L"Save", uint16_t(0x4000 | 'S'), L"Ctrl+S", S_OK},
      {L"Plain", 0, nullptr, S_FALSE},
  };
  for (const TCase& c : cases) {
    tree->Caption = c.Caption;
    tree->ShortCut = c.ShortCut;
    BSTR text = nullptr;
    EXPECT_EQ(tree->get_accKeyboardShortcut(ChildId(CHILDID_SELF), &text), c.Result) << c.Caption;
    // A null string is compared as an empty one, since building a wstring from null is not
    // allowed. SysFreeString accepts null, so the cleanup needs no test.
    EXPECT_EQ(text ? std::wstring(text) : std::wstring(), c.Expected ? std::wstring(c.Expected) : std::wstring())
        << c.Caption;
    SysFreeString(text);
  }
  BSTR name = nullptr;
  EXPECT_EQ(tree->get_accName(ChildId(CHILDID_SELF), &name), S_OK);
  EXPECT_EQ(std::wstring(name), L"Root");
  SysFreeString(name);
  long l = 0, t = 0, w = 0, h = 0;
  EXPECT_EQ(tree->accLocation(&l, &t, &w, &h, ChildId(CHILDID_SELF)), S_OK);
  // TRect only serves to hold four numbers here. accLocation reports a size and not a far corner,
  // so {10, 10, 110, 40} becomes width 110 - 10 = 100 and height 40 - 10 = 30.
  EXPECT_EQ((TRect{l, t, w, h}), (TRect{10, 10, 100, 30})) << "left, top, width, height";
  VARIANT role;
  EXPECT_EQ(tree->get_accRole(ChildId(CHILDID_SELF), &role), S_OK);
  EXPECT_EQ(role.vt, VT_I4);
  UINT infos = 9;
  ITypeInfo* info = nullptr;
  // Late binding through IDispatch is refused in all four members; clients have to call the
  // IAccessible members directly.
  EXPECT_EQ(tree->GetTypeInfoCount(&infos), E_NOTIMPL);
  EXPECT_EQ(tree->GetTypeInfo(0, 0, &info), E_NOTIMPL);
  EXPECT_EQ(tree->GetIDsOfNames(IID_NULL, nullptr, 0, 0, nullptr), E_NOTIMPL);
  EXPECT_EQ(tree->Invoke(0, IID_NULL, 0, 0, nullptr, nullptr, nullptr, nullptr), E_NOTIMPL);
  BSTR help = nullptr;
  EXPECT_EQ(tree->get_accHelp(ChildId(CHILDID_SELF), &help), DISP_E_MEMBERNOTFOUND);
}

TEST(AccessibilityBase, NavigateAnswersByDirectionAndStart) {
  TTree tree;
  TTestNode* a = tree->Add(TRect{0, 0, 10, 10});
  TTestNode* b = tree->Add(TRect{10, 0, 20, 10});
  TTestNode* c = tree->Add(TRect{20, 0, 30, 10});
  // Start is a child id. First and last child can be asked only from the object itself, so
  // starting them at 2 is a bad argument. Running off either end is S_FALSE, but starting at id 4,
  // which does not exist, is an error. The root has no parent, so it has no next sibling.
  struct TCase {
    long Dir, Start;
    HRESULT Result;
    TTestNode* Expected;
  } cases[] = {
      {NAVDIR_FIRSTCHILD, CHILDID_SELF, S_OK, a}, {NAVDIR_LASTCHILD, CHILDID_SELF, S_OK, c},
      {NAVDIR_FIRSTCHILD, 2, E_INVALIDARG, nullptr}, {NAVDIR_NEXT, 1, S_OK, b},
      {NAVDIR_RIGHT, 2, S_OK, c},                  {NAVDIR_NEXT, 3, S_FALSE, nullptr},
      {NAVDIR_PREVIOUS, 1, S_FALSE, nullptr},      {NAVDIR_LEFT, 3, S_OK, b},
      {NAVDIR_NEXT, 4, E_INVALIDARG, nullptr},      {NAVDIR_NEXT, CHILDID_SELF, S_FALSE, nullptr},
  };
  for (const TCase& k : cases) {
    // Left uninitialized: accNavigate has to set the type on every outcome, failures included,
    // because VariantClear below reads it. For a found child VariantClear also releases the
    // reference.
    VARIANT end;
    EXPECT_EQ(tree->accNavigate(k.Dir, ChildId(k.Start), &end), k.Result) << k.Dir << " from " << k.Start;
    if (k.Expected) {
      ASSERT_EQ(end.vt, VT_DISPATCH) << "a full child is handed out as its IDispatch";
      EXPECT_EQ(end.pdispVal, static_cast<IDispatch*>(static_cast<IAccessible*>(k.Expected)));
    } else {
      EXPECT_EQ(end.vt, VT_EMPTY);
    }
    VariantClear(&end);
  }
  // From an object itself the question goes to its parent with its own child id.
  VARIANT end;
  // a is child 1 of the root, so this is the same question as NAVDIR_NEXT from 1 on the root and
  // must lead to b.
  EXPECT_EQ(a->accNavigate(NAVDIR_NEXT, ChildId(CHILDID_SELF), &end), S_OK);
  EXPECT_EQ(end.pdispVal, static_cast<IDispatch*>(static_cast<IAccessible*>(b)));
  VariantClear(&end);
  TTree empty;
  EXPECT_EQ(empty->accNavigate(NAVDIR_FIRSTCHILD, ChildId(CHILDID_SELF), &end), S_FALSE);
}

TEST(AccessibilityBase, NoExceptionLeavesACall) {
  TTree tree;
  // Only ChildObjectCount throws, yet all three calls below fail with E_FAIL, as each of them
  // depends on the count. The exception has to be turned into a result code before it crosses the
  // COM boundary, and the outputs still have to be reset.
  tree->Throws = true;
  long count = 5;
  EXPECT_EQ(tree->get_accChildCount(&count), E_FAIL);
  IDispatch* child = reinterpret_cast<IDispatch*>(1);
  EXPECT_EQ(tree->get_accChild(ChildId(1), &child), E_FAIL);
  EXPECT_EQ(child, nullptr);
  VARIANT end;
  EXPECT_EQ(tree->accNavigate(NAVDIR_FIRSTCHILD, ChildId(CHILDID_SELF), &end), E_FAIL);
  EXPECT_EQ(end.vt, VT_EMPTY);
}

TEST(AccessibilityBase, VisibilityIsTheStateOfTheObjectItself) {
  TTree tree;
  EXPECT_TRUE(tree->IsObjectVisible());
  // One switch changes StateOf, and both IsObjectVisible and the COM state must follow it.
  tree->Visible = false;
  EXPECT_FALSE(tree->IsObjectVisible());
  VARIANT state;
  EXPECT_EQ(tree->get_accState(ChildId(CHILDID_SELF), &state), S_OK);
  EXPECT_EQ(state.lVal, STATE_SYSTEM_INVISIBLE);
}

// --- Key tips ------------------------------------------------------------------------------

TEST(KeyTips, TextsAreMadeUnique) {
  // Only texts that clash get a number. Twelve equal ones need two digits, padded with zeros,
  // because E1 would otherwise be the beginning of E10 and run before the second digit was typed.
  // For the same reason a single F next to FX becomes F1, while FX stays.
  struct TCase {
    std::vector<String> In, Out;
  } cases[] = {
      {{L"F", L"F"}, {L"F1", L"F2"}},
      {std::vector<String>(12, L"E"),
       {L"E01", L"E02", L"E03", L"E04", L"E05", L"E06", L"E07", L"E08", L"E09", L"E10", L"E11", L"E12"}},
      {{L"F", L"FX"}, {L"F1", L"FX"}},
      {{L"A", L"B", L"C"}, {L"A", L"B", L"C"}},
  };
  for (const TCase& c : cases) {
    // The list is created as the owner of its items, so the key-tip records are freed with it at
    // the end of each case.
    TObjectList list(true);
    for (const String& s : c.In) {
      TdxBarKeyTipInfo info;
      info.KeyTip = s;
      list.Add(new TdxBarKeyTipData(info));
    }
    MakeKeyTipsUnique(&list);
    for (size_t i = 0; i < c.Out.size(); ++i)
      EXPECT_EQ(static_cast<TdxBarKeyTipData*>(list.Items(int(i)))->Info.KeyTip, c.Out[i]) << i;
  }
  TTree tree;
  // The two texts differ only in their fourth letter. Cut to three they are both ABC, so they
  // clash and are numbered, which makes the final tips four characters long.
  tree->Add(TRect{0, 0, 10, 10}, L"ABCD");
  tree->Add(TRect{10, 0, 20, 10}, L"ABCE");
  TObjectList list(true);
  tree->CollectKeyTips(&list);
  MakeKeyTipsUnique(&list);
  EXPECT_EQ(static_cast<TdxBarKeyTipData*>(list.Items(0))->Info.KeyTip, L"ABC1")
      << "cut to three before the suffixes";
  EXPECT_EQ(static_cast<TdxBarKeyTipData*>(list.Items(1))->Info.KeyTip, L"ABC2");
}

// Drives the shared navigation controller over a tree with the tips FA, FB and X: two that share a
// first letter and one that is complete after a single key.
class KeyTipMatching : public testing::Test {
 protected:
  void SetUp() override {
    GBeeps = 0;
    Previous = SetdxBarBeepProc(&CountBeep);
    Fa = Tree->Add(TRect{0, 0, 10, 10}, L"FA");
    Fb = Tree->Add(TRect{10, 0, 20, 10}, L"FB");
    X = Tree->Add(TRect{20, 0, 30, 10}, L"X");
  }
  void TearDown() override {
    // Keyboard control ends while the tree still exists, since Tree is destroyed only after
    // TearDown. The controller is shared, so a root or typed letters left in it would reach the
    // next test.
    Controller()->EndKeyboardControl();
    SetdxBarBeepProc(Previous);
  }
  static TdxBarNavigationController* Controller() { return GetBarNavigationController(); }
  // Counts the tips that still begin with what was typed. Nothing typed matches all of them; after
  // F the tips FA and FB count and X does not, giving 2. Without a list the result is 0.
  int Shown() {
    int n = 0;
    TObjectList* list = Controller()->KeyTipList();
    for (int i = 0; list && i < list->Count(); ++i) {
      const String text = static_cast<TdxBarKeyTipData*>(list->Items(i))->KeyTipText();
      if (text.compare(0, Controller()->TypedKeyTip().size(), Controller()->TypedKeyTip()) == 0) ++n;
    }
    return n;
  }
  TdxBarBeepProc Previous = nullptr;
  TTree Tree;
  TTestNode *Fa = nullptr, *Fb = nullptr, *X = nullptr;
};

TEST_F(KeyTipMatching, TheFirstLetterNarrowsAndTheSecondRunsTheTip) {
  Controller()->ShowKeyTips(Tree.Root.Get(), String());
  ASSERT_TRUE(Controller()->IsKeyTipsShown());
  EXPECT_EQ(Shown(), 3);
  EXPECT_TRUE(Controller()->ClaimsKey('F', TShiftState()));
  Controller()->HandleKey('F', TShiftState());
  EXPECT_EQ(Controller()->TypedKeyTip(), L"F");
  EXPECT_EQ(Shown(), 2) << "FA and FB stay";
  // Two tips still fit after F, so neither may run until the next letter decides between them.
  EXPECT_EQ(Fa->Executed + Fb->Executed, 0);
  Controller()->HandleKey('B', TShiftState());
  EXPECT_EQ(Fb->Executed, 1);
  EXPECT_EQ(Fa->Executed, 0);
  EXPECT_EQ(GBeeps, 0);
}

TEST_F(KeyTipMatching, AWholeTipRunsAtOnceAndAnUnmatchedKeyBeepsOnce) {
  Controller()->ShowKeyTips(Tree.Root.Get(), String());
  Controller()->HandleKey('Q', TShiftState());
  EXPECT_EQ(GBeeps, 1);
  EXPECT_TRUE(Controller()->IsKeyTipsShown()) << "the tips stay for the next letter";
  // ClaimsKey only asks whether a key would be taken; HandleKey acts on it. The unchanged beep
  // count below keeps the two apart.
  EXPECT_FALSE(Controller()->ClaimsKey('Q', TShiftState{ssAlt})) << "with Alt an unmatched key is not taken";
  EXPECT_EQ(GBeeps, 1) << "asking does not beep";
  Controller()->HandleKey('X', TShiftState());
  EXPECT_EQ(X->Executed, 1);
  EXPECT_EQ(GBeeps, 1);
}

TEST_F(KeyTipMatching, StartKeyTipsWaitingRefusesNoneAndASecondRoot) {
  EXPECT_THROW(Controller()->StartKeyTipsWaiting(nullptr), EdxException);
  Controller()->StartKeyTipsWaiting(Tree.Root.Get());
  EXPECT_TRUE(Controller()->IsAwaitingKeyTips());
  EXPECT_NO_THROW(Controller()->StartKeyTipsWaiting(Tree.Root.Get())) << "the same root again";
  // The refused second root must not replace the first: the X typed afterwards still runs the tip
  // of the fixture's tree.
  TTree other;
  EXPECT_THROW(Controller()->StartKeyTipsWaiting(other.Root.Get()), EdxException);
  // A letter while waiting matches against the root's tips.
  Controller()->HandleKey('X', TShiftState());
  EXPECT_EQ(X->Executed, 1);
  EXPECT_FALSE(Controller()->IsAwaitingKeyTips());
}

TEST_F(KeyTipMatching, TheWaitingTimerShowsTheTipsWhileTheMenuKeyIsAlone) {
  SetdxBarMenuKeyAlone(true);
  Controller()->StartKeyTipsWaiting(Tree.Root.Get());
  // The two waits add up to 800 ms, one ending before the 500 ms limit and the other well after
  // it.
  test_support::PumpFor(300);
  EXPECT_FALSE(Controller()->IsKeyTipsShown()) << "not before 500 ms";
  test_support::PumpFor(500);
  EXPECT_TRUE(Controller()->IsKeyTipsShown());
  EXPECT_FALSE(Controller()->IsAwaitingKeyTips());
  EXPECT_EQ(Controller()->WaitingTimer(), nullptr);
  // Without the flag the tick only ends the timer.
  Controller()->ShowKeyTips(nullptr, String());
  Controller()->StartKeyTipsWaiting(Tree.Root.Get());
  // The flag is cleared after the wait has started, so it is the state at the tick that counts.
  // The 800 ms wait gives the timer time to fire.
  SetdxBarMenuKeyAlone(false);
  test_support::PumpFor(800);
  EXPECT_FALSE(Controller()->IsKeyTipsShown());
  EXPECT_EQ(Controller()->WaitingTimer(), nullptr);
  EXPECT_TRUE(Controller()->IsAwaitingKeyTips()) << "the root stays until the next stop";
}

TEST_F(KeyTipMatching, EscapeStepsOutOfTheTipsAndAnOwnerThatGoesIsForgotten) {
  Controller()->ShowKeyTips(Tree.Root.Get(), String());
  Controller()->HandleKey(VK_ESCAPE, TShiftState());
  EXPECT_FALSE(Controller()->IsKeyTipsShown()) << "no container above the root: keyboard control ends";
  Controller()->ShowKeyTips(Tree.Root.Get(), String());
  // Announces the loss of the owner while the nodes themselves stay alive, so the test can watch
  // the controller let go of its root without touching freed objects.
  Tree->NotifyOwnerGone();
  EXPECT_FALSE(Controller()->IsKeyTipsShown());
}

// --- Searches ------------------------------------------------------------------------------

TEST(Navigation, UpAndDownNeedOverlapAndLeftAndRightWrapInTheRow) {
  TTree tree;
  // Columns decide the vertical search. own covers 100 to 140: the node above covers 110 to 150
  // and overlaps, its neighbour ends at 90 and does not. below ends at 101 and shares just the
  // pixel column at 100, yet at top 130 it beats the fully aligned node at 300.
  TTestNode* own = tree->Add(TRect{100, 100, 140, 120});
  TTestNode* above = tree->Add(TRect{110, 60, 150, 80});
  tree->Add(TRect{0, 60, 90, 80});           // above but to the side: no overlap
  TTestNode* below = tree->Add(TRect{60, 130, 101, 150});  // overlaps by one pixel
  TTestNode* right = tree->Add(TRect{200, 105, 220, 115});
  TTestNode* left = tree->Add(TRect{10, 100, 30, 120});
  tree->Add(TRect{100, 300, 140, 320});     // same Left and Right, far below
  EXPECT_EQ(BarHelperOf(own->FindNeighbour(dxBarDirUp)), above);
  EXPECT_EQ(BarHelperOf(own->FindNeighbour(dxBarDirDown)), below) << "the nearest overlapping one";
  EXPECT_EQ(BarHelperOf(own->FindNeighbour(dxBarDirRight)), right);
  EXPECT_EQ(BarHelperOf(right->FindNeighbour(dxBarDirRight)), left) << "the row wraps to its leftmost";
  EXPECT_EQ(BarHelperOf(left->FindNeighbour(dxBarDirLeft)), right) << "and to its rightmost";
  EXPECT_EQ(BarHelperOf(above->FindNeighbour(dxBarDirUp)), nullptr) << "no wrap up and down";
  EXPECT_EQ(BarHelperOf(own->FindNeighbour(7)), nullptr);
  // With the nearest node ruled out, the search has to pass over it; the check only demands that
  // it is not returned.
  below->Selectable = false;
  EXPECT_NE(BarHelperOf(own->FindNeighbour(dxBarDirDown)), below) << "only selectable objects";
}

TEST(Navigation, TabWalksTheTreeDepthFirstAndWrapsAtTheRoot) {
  TTree tree;
  // The root and the group cannot be selected themselves, so the walk has to pass through them to
  // their children, and wrapping at the root lands on a real stop. All rectangles are empty, which
  // shows that Tab follows the tree and not positions on the screen.
  tree->Selectable = false;
  TTestNode* a = tree->Add(TRect{});
  TTestNode* group = tree->Add(TRect{});
  group->Selectable = false;
  TTestNode* b = group->Add(TRect{});
  TTestNode* hidden = group->Add(TRect{});
  hidden->Visible = false;
  TTestNode* c = group->Add(TRect{});
  TTestNode* d = tree->Add(TRect{});
  // The forward order is a, b, c, d and then a again, with the hidden node left out. Shift walks
  // the same ring backwards.
  const TShiftState none, shift = TShiftState{ssShift};
  EXPECT_EQ(BarHelperOf(a->FindTabNeighbour(none)), b) << "into the group";
  EXPECT_EQ(BarHelperOf(b->FindTabNeighbour(none)), c) << "past the invisible one";
  EXPECT_EQ(BarHelperOf(c->FindTabNeighbour(none)), d) << "out of the group";
  EXPECT_EQ(BarHelperOf(d->FindTabNeighbour(none)), a) << "wraps at the root";
  EXPECT_EQ(BarHelperOf(a->FindTabNeighbour(shift)), d) << "backward wraps too";
  EXPECT_EQ(BarHelperOf(d->FindTabNeighbour(shift)), c) << "backward enters a group at its end";
}

}  // namespace
