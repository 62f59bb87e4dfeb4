// The bar control base and the item control base, on a test bar control with
// test item kinds: metrics, layout, insertion points, owner edges, container
// expansion, rebuild guards, view levels, sizes, hot parts, clicks, hints,
// messages, painting and GDI objects.
#include <functional>

#include "barcontrol_test_support.h"
#include "support/WindowCapture.h"

namespace {

using namespace bars_test;
// The initializer runs during static initialization, before the tests start, and registers the
// environment as a side effect. googletest takes ownership of the pointer, so nothing here deletes
// it.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// Collects the text of exceptions that reach the application's handler. It derives from TObject
// because the event is bound to an object and one of its methods.
class TExceptionCatcher : public TObject {
 public:
  void Handle(TObject*, const Exception& E) { Messages.push_back(E.Message()); }
  std::vector<String> Messages;
};

// Records the WParam of one message a window receives.
struct TSpy {
  // A window procedure has no object pointer, so the spy keeps its state in static members and can
  // watch one window at a time. The message is recorded first and then forwarded to the old
  // procedure, so the window behaves as it did before.
  static LRESULT CALLBACK Proc(HWND W, UINT M, WPARAM WP, LPARAM LP) {
    if (M == Watched) Seen.push_back(WP);
    return CallWindowProcW(Old, W, M, WP, LP);
  }
  // The filter and the empty list are in place before the procedure is swapped, so Seen holds just
  // this attachment's messages. Detach must come before the next Attach: attaching twice to one
  // window would make Old point to Proc itself and the forwarding would never end.
  static void Attach(HWND W, UINT Message) {
    Watched = Message;
    Seen.clear();
    Old = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(W, GWLP_WNDPROC, LONG_PTR(&Proc)));
  }
  // Needs the window still alive and Old from the matching Attach. Seen is left as it is, so a
  // test can read it after detaching.
  static void Detach(HWND W) { SetWindowLongPtrW(W, GWLP_WNDPROC, LONG_PTR(Old)); }
  static inline UINT Watched = 0;
  static inline std::vector<WPARAM> Seen;
  static inline WNDPROC Old = nullptr;
};

// Gives every test its own form, manager and bar, and leaves the making of controls to the test.
// The items are owned by the form and their links live in Bar, so a control can be freed and
// another made on the same links.
class BarControlTest : public testing::Test {
 protected:
  void SetUp() override {
    // Must precede the first item with a link on a shown bar, because the registration pairs an
    // item class with the class of its control. Repeated calls return at once through the static
    // flag in the function.
    RegisterTestKinds();
    Form = MakeForm();
    Manager = new TdxBarManager(Form);
    Manager->SetStyle(bmsStandard);
    Bar = Manager->Bars()->Add();
  }
  void TearDown() override {
    // Cleared before the form goes: a catcher is a local of its test and is already destroyed
    // here, so an exception raised while the form is freed would otherwise call a dead object.
    Application->OnException = nullptr;
    Form->Free();
  }
  // The form owns the new item, so tests drop the pointer without freeing it. T picks the kind,
  // and with it the control class that a bar will make for it.
  template <class T = TTestButtonItem>
  T* Item(const String& Caption) {
    auto* item = new T(Form);
    item->SetCaption(Caption);
    item->SetCategory(0);
    return item;
  }
  TdxBarItemLink* Add(TdxBarItem* AItem, bool BeginGroup = false) {
    TdxBarItemLink* link = Bar->ItemLinks()->AddItem(AItem);
    link->SetBeginGroup(BeginGroup);
    return link;
  }
  // A shown test bar control on the form, of the given size, laid out.
  TTestBarControl* Control(int W = 300, int H = 24, std::function<void(TTestBarControl*)> Prepare = nullptr) {
    // Prepare runs before the parent, bounds and window are set, so the flags it sets already
    // count in the first layout. Loops free the control at the end of a pass so that the next one
    // starts with links that no other control shows.
    return ShowTestBarControl(Manager, Form, Bar->ItemLinks(), W, H, Prepare);
  }
  THostForm* Form = nullptr;
  TdxBarManager* Manager = nullptr;
  TdxBar* Bar = nullptr;
};

// --- Metrics ---------------------------------------------------------------------------------

TEST_F(BarControlTest, MetricsFollowTheTextSizeAgainstThePaintersReference) {
  // The expected figures are 4 and 40 pixels scaled by text size over reference and rounded. For
  // text 25 against 19 the ratio is 1.316, which gives 5.26, so 5, for the arrow and 52.6, so 53,
  // for the large item; for 20 against 19 they are 4.2 and 42.1, so 4 and 42.
  struct TCase {
    TdxBarManagerStyle Style;
    int TextSize;  // 0: the control's font decides
    int Reference;
    double Ratio;
    int ArrowHeight;
    int LargeItemHeight;
  };
  const TCase cases[] = {
      {bmsStandard, 19, 19, 1.0, 4, 40},           {bmsFlat, 20, 20, 1.0, 4, 40},
      {bmsStandard, 25, 19, 25.0 / 19, 5, 53},     {bmsFlat, 25, 20, 1.25, 5, 50},
      {bmsStandard, 20, 19, 20.0 / 19, 4, 42},
  };
  Add(Item(L"One"));
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << int(c.Style) << " text " << c.TextSize);
    Manager->SetStyle(c.Style);
    TTestBarControl* control = Control(300, 24, [&](TTestBarControl* b) { b->ForcedTextSize = c.TextSize; });
    EXPECT_EQ(control->GetPainterTextSize(), c.Reference);
    EXPECT_EQ(control->TextSize(), c.TextSize);
    EXPECT_DOUBLE_EQ(control->Ratio(), c.Ratio);
    EXPECT_EQ(control->MenuArrowHeight(), c.ArrowHeight);
    // The painter's AdjustMenuItemHeight has the last word (the flat look adds 2).
    const auto adjusted = [&](int H) {
      // H is a copy that the painter changes in place, so the lambda turns that in-place
      // adjustment into a value that can be compared.
      Manager->Painter()->AdjustMenuItemHeight(H);
      return H;
    };
    EXPECT_EQ(control->IconAreaSize(), adjusted(c.TextSize));
    // The size option belongs to the bar's links and not to the control, so it outlives this pass
    // and is set back to normal below. CalcMetrics is called by hand to have the new option
    // counted before the next check.
    Bar->ItemLinks()->ItemOptions()->SetSize(misLarge);
    control->CalcMetrics();
    EXPECT_EQ(control->IconAreaSize(), adjusted(c.LargeItemHeight));
    Bar->ItemLinks()->ItemOptions()->SetSize(misNormal);

    // The edit items and combo arrows are sized by the edit font's "0".
    HDC dc = CreateCompatibleDC(nullptr);
    // A memory DC is enough for measuring text. The old font is selected again before DeleteDC,
    // since the edit font belongs to the manager and must not stay selected in a DC that goes
    // away.
    HGDIOBJ old = SelectObject(dc, Manager->EditFont()->Handle());
    SIZE zero{};
    GetTextExtentPoint32W(dc, L"0", 1, &zero);
    SelectObject(dc, old);
    DeleteDC(dc);
    const TdxBarPainter* painter = control->GetPainter();
    const TRect m = painter->EditTextMargins(false), o = painter->CaptionOffsets();
    // The height of a "0" plus the painter's margins and caption offsets above and below. The
    // arrow width comes from the same measurement: a digit 6 pixels wide gives 2 * 6 - 1 = 11.
    EXPECT_EQ(control->EditTextSize(), zero.cy + m.Top + m.Bottom + o.Top + o.Bottom);
    EXPECT_EQ(control->ComboBoxArrowWidth(), 2 * zero.cx - 1);
    control->Free();
  }
}

TEST_F(BarControlTest, ATinyFontNeverScalesBelowOne) {
  Add(Item(L"One"));
  // A font two pixels high makes the text size smaller than the reference of 19, so a plain
  // division would give a ratio below 1. The ratio is held at 1 and the arrow keeps its base
  // height of 4, while TextSize itself still reports the small value.
  TTestBarControl* control = Control(300, 24, [](TTestBarControl* b) { b->Font()->SetHeight(-2); });
  EXPECT_LT(control->TextSize(), 19);
  EXPECT_EQ(control->TextSize(), control->GetPainter()->EditHeight(control->GetCanvas()->Handle()));
  EXPECT_DOUBLE_EQ(control->Ratio(), 1.0);
  EXPECT_EQ(control->MenuArrowHeight(), 4);
}

// --- Layout ----------------------------------------------------------------------------------

TEST_F(BarControlTest, APartlyFittingLastLinkEndsAtTheBottomOnlyWhenAllowed) {
  for (int i = 0; i < 3; ++i) Add(Item(L"Row " + IntToStr(i)));
  for (const bool partial : {false, true}) {
    SCOPED_TRACE(partial ? "partial allowed" : "partial refused");
    // The first height is provisional: the row height is known only once the item controls exist.
    // The control is then resized to two and a half rows and laid out again.
    TTestBarControl* control = Control(120, 100, [&](TTestBarControl* b) {
      b->Vertical = true;
      b->Partial = partial;
    });
    TdxBarItemLinks* links = Bar->ItemLinks();
    const int h = links->Links(0)->Control()->FinalHeight();
    // With rows of 19 pixels the height is 2 * 19 + 9 = 47. The third row would span 38 to 57, so
    // it is either cut at 47 or not placed.
    control->SetBounds(10, 10, 120, 2 * h + h / 2);
    control->CalcLayout();
    control->CalcItemRects(1, 0);
    // Starts at a value that no layout can produce, so a call that failed to set it would show.
    int lastBottom = -1;
    control->CalcLinksVertically(0, lastBottom);
    EXPECT_EQ(links->Links(0)->ItemRect(), (TRect{0, 0, 120, h}));
    EXPECT_EQ(links->Links(1)->ItemRect(), (TRect{0, h, 120, 2 * h}));
    // A refused link keeps an empty rectangle, and the last bottom then stays at the end of the
    // second row. RebuildList skips empty rectangles, so such a link is not listed for drawing.
    EXPECT_EQ(links->Links(2)->ItemRect(), partial ? (TRect{0, 2 * h, 120, 2 * h + h / 2}) : TRect{});
    EXPECT_EQ(lastBottom, partial ? 2 * h + h / 2 : 2 * h);
    control->Free();
  }
}

TEST_F(BarControlTest, AGroupStartIsOffsetByTheSeparatorAndNoFittingLinkGivesItsTop) {
  Add(Item(L"First"));
  Add(Item(L"Second"), true);
  TTestBarControl* control = Control(120, 200, [](TTestBarControl* b) { b->Vertical = true; });
  TdxBarItemLinks* links = Bar->ItemLinks();
  const int h = links->Links(0)->Control()->FinalHeight();
  EXPECT_EQ(links->Links(1)->ItemRect().Top, h + TTestBarControl::SeparatorSize);
  // From the second link alone in a box too small for it: nothing placed.
  control->SetBounds(10, 10, 120, h - 1);
  // The layout starts at the second link, whose row of height h cannot fit into h - 1 pixels even
  // without its separator.
  control->CalcLayout();
  int lastBottom = -1;
  control->CalcItemRects(1, 1);
  control->CalcLinksVertically(1, lastBottom);
  EXPECT_EQ(links->Links(1)->ItemRect(), TRect{});
  // The group offset is added before the fit is tested, so the reported bottom is 6, the top the
  // link would have had, and not 0.
  EXPECT_EQ(lastBottom, TTestBarControl::SeparatorSize);
}

TEST_F(BarControlTest, InsertionPointsByHalfAndOnSeparators) {
  Add(Item(L"Alpha"));
  Add(Item(L"Bravo"), true);
  struct TCase {
    bool Vertical;
    int Link;       // whose rectangle the point is placed in, or -1: on the second link's separator
    double Along;   // fraction along the bar's direction
    bool Before, AtSeparator, TurnsVertical;
  };
  // The first half of an item means before it and the second half after it. A point on the
  // separator counts as before the second link, whose control the separator was recorded for, and
  // a vertical bar makes the insertion vertical in each of its cases.
  const TCase cases[] = {
      {false, 0, 0.25, true, false, false}, {false, 0, 0.75, false, false, false},
      {false, 1, 0.25, true, false, false}, {false, 1, 0.75, false, false, false},
      {false, -1, 0.25, true, true, false}, {true, 0, 0.25, true, false, true},
      {true, 1, 0.75, false, false, true},  {true, -1, 0.25, true, true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.Vertical ? "vertical" : "horizontal") << " link " << c.Link << " at "
                                    << c.Along);
    TTestBarControl* control =
        Control(c.Vertical ? 120 : 300, c.Vertical ? 200 : 24, [&](TTestBarControl* b) { b->Vertical = c.Vertical; });
    TdxBarItemLinks* links = Bar->ItemLinks();
    TRect r;
    if (c.Link >= 0) {
      r = links->Links(c.Link)->ItemRect();
    } else {
      int index = -1;
      bool inRow = false;
      // Asserted and not merely expected, because the next call uses the index, which has no
      // meaning when no separator was found.
      ASSERT_TRUE(control->ViewInfo()->FindSeparatorOf(links->Links(1)->Control(), index));
      control->ViewInfo()->GetSeparatorInfo(index, r, inRow);
      // RebuildList records the separator as lying in the row on a horizontal bar and across it on
      // a vertical one, so the flag is the opposite of Vertical.
      EXPECT_EQ(inRow, !c.Vertical);
    }
    // The point runs along the bar's direction and stays in the middle across it. On the 6 pixel
    // separator 0.25 gives int(1.5) = 1, one pixel inside its leading edge.
    const TPoint p = c.Vertical ? TPoint{(r.Left + r.Right) / 2, r.Top + int((r.Bottom - r.Top) * c.Along)}
                                : TPoint{r.Left + int((r.Right - r.Left) * c.Along), (r.Top + r.Bottom) / 2};
    TdxBarItemLink* link = nullptr;
    bool vertical = false, before = false, atSeparator = false;
    control->HitTestInsertion(p, link, vertical, before, atSeparator);
    EXPECT_EQ(link, links->Links(c.Link < 0 ? 1 : c.Link));
    EXPECT_EQ(before, c.Before);
    EXPECT_EQ(atSeparator, c.AtSeparator);
    EXPECT_EQ(vertical, c.TurnsVertical);
    control->Free();
  }
}

// The bar is horizontal here, so a vertical answer can come only from the separator itself, which
// is recorded as lying across the bar instead of in the row.
TEST_F(BarControlTest, ASeparatorAboveAnItemTurnsTheInsertionVertical) {
  Add(Item(L"Alpha"));
  TTestBarControl* control = Control(300, 40);
  TdxBarItemControl* item = Bar->ItemLinks()->Links(0)->Control();
  TRect r = item->ItemRect();
  r.Top = 20;
  // Moves the item down to leave room for the strip from 14 to 20, which the test then adds by
  // hand. Nothing may rebuild the list between this and the hit test, because RebuildList clears
  // it and would drop the added separator.
  Bar->ItemLinks()->Links(0)->SetItemRect(r);
  control->ViewInfo()->AddSeparator(TRect{r.Left, 14, r.Right, 20}, false, item);
  TdxBarItemLink* link = nullptr;
  bool vertical = false, before = false, atSeparator = false;
  control->HitTestInsertion(TPoint{r.Left + 2, 16}, link, vertical, before, atSeparator);
  EXPECT_EQ(link, Bar->ItemLinks()->Links(0));
  EXPECT_TRUE(atSeparator);
  EXPECT_TRUE(vertical);
  EXPECT_TRUE(before);
  // With no item control given, nothing is found. The int made for the output parameter is a
  // temporary that lives to the end of the full expression, so the reference holds during the
  // call.
  EXPECT_FALSE(Control(10, 10)->ViewInfo()->FindSeparatorOf(nullptr, *std::make_unique<int>().get()));
}

// The strip is the shared stretch of the touching edge, one pixel thick and shortened by one pixel
// at both ends. For "owner below" the owner spans 130 to 260 and the control ends at 200, so the
// shared 130 to 200 becomes 131 to 199. Inside strips are relative to the control: subtracting 100
// gives 31 to 99.
TEST_F(BarControlTest, OwnerEdgeStripsLieWhereTheControlTouchesItsOwner) {
  auto* control = new TTestBarControl(Manager);
  struct TCase {
    const char* Name;
    TRect Owner;
    TRect Inside, Outside;
  };
  // The control covers (100, 120)-(200, 220).
  const TCase cases[] = {
      {"owner above", {110, 100, 160, 120}, {11, 0, 59, 1}, {111, 119, 159, 120}},
      {"owner below", {130, 220, 260, 240}, {31, 99, 99, 100}, {131, 220, 199, 221}},
      {"owner left", {50, 130, 100, 150}, {0, 11, 1, 29}, {99, 131, 100, 149}},
      {"owner apart", {50, 50, 60, 60}, {}, {}},
      {"corner only", {200, 220, 210, 230}, {}, {}},
  };
  // Bounds are enough for this calculation, so the control gets neither a parent nor a window. An
  // owner that is apart or meets it just at a corner shares no stretch of edge, and both strips
  // come out empty.
  control->SetBounds(100, 120, 100, 100);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    control->SetOwnerBounds(c.Owner, nullptr);
    TRect inside, outside;
    control->GetOwnerEdgeRect(false, inside);
    control->GetOwnerEdgeRect(true, outside);
    EXPECT_EQ(inside, c.Inside);
    EXPECT_EQ(outside, c.Outside);
  }
  control->Free();
}

// Expansion puts X and Y in place of List 1 at index 1, Z in place of List 2 at index 4, and W
// behind List 3, which stays at 5. Each recorded index holds for the list as it was at that
// moment. Undoing the first record first would shorten the list by one and make the later indices
// wrong, hence the reverse order.
TEST_F(BarControlTest, CollapsingContainersRestoresTheirLinksLastRecordedFirst) {
  TdxBarItem* a = Item(L"A");
  TdxBarItem* b = Item(L"B");
  auto* first = Item<TTestContainerItem>(L"List 1");
  auto* second = Item<TTestContainerItem>(L"List 2");
  auto* kept = Item<TTestContainerItem>(L"List 3");
  first->Targets = {Item(L"X"), Item(L"Y")};
  first->Replaces = true;
  second->Targets = {Item(L"Z")};
  second->Replaces = true;
  kept->Targets = {Item(L"W")};
  // The braces form an initializer list, which needs one element type, so the container pointers
  // are cast to the item base. Their order here is the order of the links on the bar.
  for (TdxBarItem* item : {static_cast<TdxBarItem*>(a), static_cast<TdxBarItem*>(first), b,
                           static_cast<TdxBarItem*>(second), static_cast<TdxBarItem*>(kept)})
    Add(item);
  TTestBarControl* control = Control();
  TdxBarItemLinks* links = Bar->ItemLinks();
  auto captions = [&] {
    String out;
    for (int i = 0; i < links->Count(); ++i) out += (i ? L"," : L"") + links->Links(i)->Item()->Caption();
    return out;
  };
  control->ExpandContainerItems();
  EXPECT_EQ(captions(), L"A,X,Y,B,Z,List 3,W");
  ASSERT_EQ(control->ExpandedLinkCount(), 3);
  EXPECT_EQ(control->ExpandedLink(0)->ItemIndex(), 1);
  EXPECT_EQ(control->ExpandedLink(1)->ItemIndex(), 4);
  EXPECT_EQ(control->ExpandedLink(2)->ItemIndex(), 5);
  control->CollapseContainerItems();
  EXPECT_EQ(captions(), L"A,List 1,B,List 2,List 3");
  EXPECT_EQ(control->ExpandedLinkCount(), 0);
  // Each container is told exactly once that its expanded list is about to be cleared, whether it
  // had replaced its own link or stayed beside the new ones.
  EXPECT_EQ(first->Marked, 1);
  EXPECT_EQ(second->Marked, 1);
  EXPECT_EQ(kept->Marked, 1);
}

// --- Rebuilding ------------------------------------------------------------------------------

TEST_F(BarControlTest, EachRebuildGuardRefusesAndTheMessageRebuildsOtherwise) {
  Add(Item(L"One"));
  struct TGuard {
    const char* Name;
    std::function<void(TTestBarControl*)> Set, Clear;
  };
  // Reaches the FState bits through a derived class. The real states last only while a call is
  // running, so the test sets them by hand to see Rebuild refuse.
  struct TStateBits : TTestBarControl {
    static void Set(TTestBarControl* C, uint16_t Bits) { static_cast<TStateBits*>(C)->FState |= Bits; }
    static void Clear(TTestBarControl* C, uint16_t Bits) { static_cast<TStateBits*>(C)->FState &= ~Bits; }
  };
  // Each guard is a pair that sets the state and takes it back. The unlock must be the one that
  // brings no layout of its own, and the window must exist again after Clear, since the message
  // below is sent to its handle and exactly one rebuild is expected.
  const TGuard guards[] = {
      {"creating item controls", [](TTestBarControl* c) { TStateBits::Set(c, bcsCreatingControls); },
       [](TTestBarControl* c) { TStateBits::Clear(c, bcsCreatingControls); }},
      {"destroying item controls", [](TTestBarControl* c) { TStateBits::Set(c, bcsDestroyingControls); },
       [](TTestBarControl* c) { TStateBits::Clear(c, bcsDestroyingControls); }},
      {"rebuilding", [](TTestBarControl* c) { TStateBits::Set(c, bcsRebuilding); },
       [](TTestBarControl* c) { TStateBits::Clear(c, bcsRebuilding); }},
      {"update lock", [this](TTestBarControl*) { Manager->LockUpdate(); },
       [this](TTestBarControl*) { Manager->UnlockUpdateNoLayout(); }},
      {"no window", [](TTestBarControl* c) { c->DestroyWindowNow(); }, [](TTestBarControl* c) { c->HandleNeeded(); }},
  };
  TTestBarControl* control = Control();
  for (const TGuard& g : guards) {
    SCOPED_TRACE(g.Name);
    // Read anew for each guard because the previous pass ended with a rebuild that raised the
    // counter.
    const int before = control->Rebuilds;
    g.Set(control);
    control->Rebuild();
    EXPECT_EQ(control->Rebuilds, before);
    g.Clear(control);
    // SendMessageW returns after the message is handled, so the counter can be read at once. A
    // rise of exactly one also shows that the refused call was not kept and carried out later.
    SendMessageW(control->Handle(), CXM_BARREBUILD, 0, 0);
    EXPECT_EQ(control->Rebuilds, before + 1);
    EXPECT_EQ(control->State() & bcsRebuilding, 0);
  }
}

TEST_F(BarControlTest, ARebuildWhileCustomizingSelectsTheSameLinkAgain) {
  Add(Item(L"One"));
  TdxBarItemLink* second = Add(Item(L"Two"));
  TTestBarControl* control = Control();
  Manager->SetCustomizing(true);
  // A rebuild can give the link another control, so this pointer is not used after it. The
  // selection is compared through the link and through the control that the link has then.
  TdxBarItemControl* old = second->Control();
  control->SetSelectedControl(old);
  control->Rebuild();
  EXPECT_EQ(control->SelectedLink(), second);
  EXPECT_NE(control->GetSelectedItemControl(), nullptr);
  EXPECT_EQ(control->GetSelectedItemControl(), second->Control());
  Manager->SetCustomizing(false);
}

// --- Messages and painting -------------------------------------------------------------------

TEST_F(BarControlTest, TheMessagesOfABarControl) {
  Add(Item(L"One"));
  TTestBarControl* control = Control(200, 24, [](TTestBarControl* b) { b->PostCtlColor = true; });
  HWND wnd = control->Handle();
  // The bar answers that a click must not activate it, so the window the user works in keeps the
  // activation while the click itself still arrives.
  EXPECT_EQ(SendMessageW(wnd, WM_MOUSEACTIVATE, WPARAM(Form->Handle()), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
            MA_NOACTIVATE);
  EXPECT_EQ(SendMessageW(wnd, WM_ERASEBKGND, WPARAM(GetDC(wnd)), 0), 1);

  // The colour request of an inner edit posts it one buffered repaint, once.
  HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 0, 40, 20, wnd, nullptr, nullptr, nullptr);
  HDC dc = GetDC(edit);
  MSG msg;
  // Empties the queue of such messages for the edit first, so that the count below covers just the
  // two colour requests that follow.
  while (PeekMessageW(&msg, edit, CXM_BUFFEREDREPAINT, CXM_BUFFEREDREPAINT, PM_REMOVE)) {}
  EXPECT_EQ(HBRUSH(SendMessageW(wnd, WM_CTLCOLOREDIT, WPARAM(dc), LPARAM(edit))), GetSysColorBrush(COLOR_WINDOW));
  // The second request comes while the first repaint is still waiting in the queue and must not
  // post another one. This keeps an edit that asks for its colour again and again from filling the
  // queue.
  SendMessageW(wnd, WM_CTLCOLOREDIT, WPARAM(dc), LPARAM(edit));
  int posted = 0;
  while (PeekMessageW(&msg, edit, CXM_BUFFEREDREPAINT, CXM_BUFFEREDREPAINT, PM_REMOVE)) ++posted;
  EXPECT_EQ(posted, 1);
  ReleaseDC(edit, dc);

  // An unhandled EN_CHANGE goes back to the child that sent it, never to the bar itself.
  TSpy::Attach(edit, WM_COMMAND);
  // The first command names the edit as its sender and is sent back to it with the same WParam.
  // The second names the bar itself, where sending it back would make the bar call itself without
  // end. The spy therefore sees exactly one command.
  SendMessageW(wnd, WM_COMMAND, MAKEWPARAM(7, EN_CHANGE), LPARAM(edit));
  SendMessageW(wnd, WM_COMMAND, MAKEWPARAM(7, EN_CHANGE), LPARAM(wnd));
  TSpy::Detach(edit);
  EXPECT_EQ(TSpy::Seen, std::vector<WPARAM>{MAKEWPARAM(7, EN_CHANGE)});
  DestroyWindow(edit);
}

TEST_F(BarControlTest, TheNonClientDCIsReleasedAlsoWhenPaintingFails) {
  Add(Item(L"One"));
  TExceptionCatcher catcher;
  // An exception thrown while a window message is handled ends at the application's handler and
  // does not reach the test body, so this is where the failure can be observed.
  Application->OnException = TExceptionEvent(&catcher, &TExceptionCatcher::Handle);
  TTestBarControl* control = Control();
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "failing" : "plain");
    control->ThrowInNonClient = fails;
    const int paints = control->NonClientPaints(), releases = control->NonClientReleases();
    // A WParam of 1 asks for the whole frame to be painted. In both passes the paint and release
    // counters must rise together, which shows that the DC is given back on the exception path
    // too.
    SendMessageW(control->Handle(), WM_NCPAINT, 1, 0);
    EXPECT_EQ(control->NonClientPaints(), paints + 1);
    EXPECT_EQ(control->NonClientReleases(), releases + 1);
  }
  EXPECT_EQ(catcher.Messages, (std::vector<String>{L"non-client painting failed"}));
  control->ThrowInNonClient = false;
}

TEST_F(BarControlTest, TheLiveListAndObjectLinksForgetAFreedControl) {
  TTestBarControl* control = Control();
  // An object link is cleared when its target is destroyed, so it can be asked after the control
  // is gone. The link itself is not part of the control and is freed separately at the end.
  TcxObjectLink* link = control->CreateLink();
  EXPECT_TRUE(IsBarControlAlive(control));
  control->Free();
  // The question is put for a pointer whose object no longer exists, so the answer must come from
  // the list and not from reading through the pointer.
  EXPECT_FALSE(IsBarControlAlive(control));
  EXPECT_EQ(link->Target(), nullptr);
  FreeObjectLink(link);
}

TEST_F(BarControlTest, FreeingABarFreesItsOpenChildAndLeavesItsParent) {
  TTestBarControl* parent = Control();
  auto* child = new TTestBarControl(Manager);
  auto* grandChild = new TTestBarControl(Manager);
  // The chain is tied once from the parent's side and once from the child's side. Either call has
  // to set both directions, as the two checks below show.
  parent->SetChildBar(child);
  grandChild->SetParentBar(child);
  EXPECT_EQ(child->ParentBar(), parent);
  EXPECT_EQ(child->ChildBar(), grandChild);
  // Taken before the middle bar is freed: the grandchild goes with it, and its own pointer could
  // not be used to find that out. The parent lives on and just loses its child.
  TcxObjectLink* grandLink = grandChild->CreateLink();
  child->Free();
  EXPECT_EQ(grandLink->Target(), nullptr);
  EXPECT_EQ(parent->ChildBar(), nullptr);
  FreeObjectLink(grandLink);
}

TEST_F(BarControlTest, AFlatPopupCastsItsShadowWhenItMoves) {
  // The shadow settings are shared by the whole process, so the old ones are kept and put back at
  // the end for the tests that follow.
  const TdxBarShadowSystem old = SetdxBarShadowSystem(TdxBarShadowSystem{8, nullptr, true});
  Add(Item(L"One"));
  for (const TdxBarManagerStyle style : {bmsFlat, bmsStandard}) {
    SCOPED_TRACE(style == bmsFlat ? "flat" : "standard");
    Manager->SetStyle(style);
    auto* control = new TTestBarControl(Manager);
    // CreateParams reads the owner while the window is made, so it has to be set before
    // HandleNeeded. Set later, the control would already be a child window.
    control->PopupOwner = Form->Handle();
    control->SetItemLinks(Bar->ItemLinks());
    control->HandleNeeded();
    control->SetVisible(true);
    // The bounds change after the control is shown, so the shadow has to follow a move and not
    // merely a first showing. The size of 100 by 80 at (200, 210) gives the corner (300, 290) used
    // below.
    control->SetBounds(200, 210, 100, 80);
    Pump();
    const TRect bounds{200, 210, 300, 290};
    if (style == bmsFlat) {
      const auto expected = TdxBarShadow::CalcParts(TRect{}, bounds, 2);
      // An assertion, because the loop below uses the same index for both lists and would run past
      // the end if the control had fewer parts.
      ASSERT_EQ(control->Shadow()->Parts().size(), expected.size());
      for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(control->Shadow()->Parts()[i]->BoundsRect(), expected[i].Bounds);
      EXPECT_TRUE(control->Shadow()->Visible());
    } else {
      EXPECT_FALSE(control->Shadow()->Visible());
    }
    control->Free();
  }
  SetdxBarShadowSystem(old);
}

TEST_F(BarControlTest, DoubleBufferingFollowsThePainterAndOtherManagersCustomizing) {
  TTestBarControl* control = Control();
  control->UpdateDoubleBuffered();
  // A plain bar in the standard style draws straight to the window. Customizing in another manager
  // is enough to switch buffering on, although this control's own manager has not changed.
  EXPECT_FALSE(control->DoubleBuffered());
  THostForm* other = MakeForm();
  auto* otherManager = new TdxBarManager(other);
  otherManager->SetCustomizing(true);
  control->UpdateDoubleBuffered();
  EXPECT_TRUE(control->DoubleBuffered());
  otherManager->SetCustomizing(false);
  other->Free();
}

// Whichever side is freed first must clear the other side's pointers. Freeing the control leaves
// the links without a bar control and without item controls; freeing the bar leaves the control
// without links.
TEST_F(BarControlTest, ABarAndItsControlMayGoInEitherOrder) {
  TdxBarItemLink* link = Add(Item(L"One"));
  TTestBarControl* control = Control();
  ASSERT_NE(link->Control(), nullptr);
  control->Free();
  EXPECT_EQ(Bar->ItemLinks()->BarControl(), nullptr);
  EXPECT_EQ(link->Control(), nullptr);

  control = Control();
  ASSERT_NE(link->Control(), nullptr);
  Bar->Free();
  EXPECT_EQ(control->ItemLinks(), nullptr);
  EXPECT_EQ(control->ViewInfo()->GetItemControlCount(), 0);
  // Painting with no links at all must still work, since the window stays on the form after the
  // bar is gone. Links are tested for null in the layout and in the list rebuild.
  control->Repaint();
  Pump();
}

TEST_F(BarControlTest, ClosingUpTravelsToTheParentUnlessByEscape) {
  TTestBarControl* parent = Control();
  TTestBarControl* child = Control();
  parent->SetChildBar(child);
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "by Escape" : "plain");
    // Both are made active again in each pass, because the plain pass leaves parent and child
    // inactive. By Escape only the child closes, so the user gets back to the parent.
    parent->SetActive(true);
    child->SetActive(true);
    ASSERT_TRUE(parent->IsActive() && child->IsActive());
    if (escape) child->CloseByEscape();
    else child->CloseUpChain();
    EXPECT_FALSE(child->IsActive());
    EXPECT_EQ(parent->IsActive(), escape);
    EXPECT_EQ(child->State() & bcsClosingUp, 0);
  }
}

TEST_F(BarControlTest, AHintGoesBelowTheCursorOrAboveTheControlAtTheScreensFoot) {
  TTestBarControl* control = Control();
  // The form has to be on the screen for the control to have a real place there, since the second
  // case compares with its window rectangle.
  Form->Show();
  Pump();
  TPoint p{100, 100};
  control->CalcHintPosition(p, 30);
  EXPECT_EQ(p, (TPoint{100, 100 + ScaleByScreenDPI(20)}));
  const TRect work = GetMonitorWorkAreaAtPoint(TPoint{100, 100});
  // Ten pixels above the foot of the work area, a hint 30 high below the cursor would not fit. It
  // is then placed to end at the control's top edge, at top - 30, instead of being pushed up over
  // the cursor.
  p = TPoint{100, work.Bottom - 10};
  control->CalcHintPosition(p, 30);
  RECT w{};
  GetWindowRect(control->Handle(), &w);
  EXPECT_EQ(p.Y, w.top - 30);
}

TEST_F(BarControlTest, ActivationIsDrawnAndPassedToTheParentCaption) {
  TTestBarControl* control = Control();
  TSpy::Attach(Form->Handle(), WM_NCACTIVATE);
  SendMessageW(control->Handle(), WM_NCACTIVATE, 1, 0);
  SendMessageW(control->Handle(), WM_NCACTIVATE, 0, 0);
  TSpy::Detach(Form->Handle());
  // Just the activation is passed on, so that the form's caption looks active while the bar is.
  // The deactivation sent second must not reach the form.
  EXPECT_EQ(TSpy::Seen, std::vector<WPARAM>{1});
}

// --- Item controls ---------------------------------------------------------------------------

TEST_F(BarControlTest, AllowedViewLevelsFallBackToThePossibleOnes) {
  TdxBarItemLink* link = Add(Item(L"Plain"));
  Control();
  struct TCase {
    TdxBarItemViewLevels LinkLevels, Allowed;
  };
  // The result is what the link asks for, limited to what the item can show. Without a glyph that
  // is the small icon with text alone, so asking for the large icon, or for nothing, leaves an
  // empty overlap and falls back to the possible levels.
  const TCase cases[] = {
      {TdxBarItemViewLevels{ivlLargeIconWithText}, TdxBarItemViewLevels{ivlSmallIconWithText}},
      {TdxBarItemViewLevels{ivlSmallIconWithText, ivlControlOnly}, TdxBarItemViewLevels{ivlSmallIconWithText}},
      {TdxBarItemViewLevels{}, TdxBarItemViewLevels{ivlSmallIconWithText}},
  };
  for (const TCase& c : cases) {
    link->SetViewLevels(c.LinkLevels);
    EXPECT_TRUE(link->Control()->GetAllowedViewLevels() == c.Allowed);
  }
  // With a glyph the small icon alone is possible too.
  std::unique_ptr<TBitmap> glyph(new TBitmap);
  glyph->SetSize(16, 16);
  link->Item()->SetGlyph(glyph.get());
  // Of the two levels asked for, one is possible, so the overlap is not empty and no fallback
  // takes place. The control is fetched from the link again because the new glyph may have led to
  // another one.
  link->SetViewLevels(TdxBarItemViewLevels{ivlSmallIcon, ivlLargeIconWithText});
  EXPECT_TRUE(link->Control()->GetAllowedViewLevels() == TdxBarItemViewLevels{ivlSmallIcon});
}

TEST_F(BarControlTest, TheTwoErrorsOfAnItemControl) {
  TdxBarItemLink* plain = Add(Item(L"Plain"));
  // Disabled, the bar does not rebuild for the new link: its control is made here.
  TTestBarControl* bar = Control();
  bar->SetEnabled(false);
  TdxBarItemLink* levelless = Add(Item<TLevellessItem>(L"None"));
  bar->SetEnabled(true);
  try {
    TdxBarItemControl::CreateFor(TLevellessItemControl::StaticClass(), levelless);
    ADD_FAILURE() << "no error";
  } catch (const EdxException& e) {
    EXPECT_EQ(e.Message(), L"TLevellessItemControl.GetPossibleViewLevels = []");
  }
  TdxBarItemControlViewInfo* info = plain->Control()->ViewInfo();
  try {
    // Without a glyph the small icon alone is not among the item's levels. Measuring at such a
    // level is an error and not a width of zero.
    info->GetWidth(ivlSmallIcon);
    ADD_FAILURE() << "no error";
  } catch (const EdxException& e) {
    EXPECT_EQ(e.Message(), L"Testing! The level is not allowed");
  }
  // An allowed level is measured once, at that level, and the level put back.
  EXPECT_FALSE(info->IsWidthCached(ivlSmallIconWithText));
  const int width = info->GetWidth(ivlSmallIconWithText);
  EXPECT_GT(width, 1);
  EXPECT_TRUE(info->IsWidthCached(ivlSmallIconWithText));
  // Measuring switches the view info to the asked level for a moment. Left there, later sizes and
  // drawing would follow a level that was just being measured.
  EXPECT_EQ(info->ViewLevel(), ivlDefault);
}

TEST_F(BarControlTest, SizeFormulas) {
  std::unique_ptr<TBitmap> glyph(new TBitmap);
  glyph->SetSize(16, 16);
  TdxBarItem* captionOnly = Item(L"Caption");
  TdxBarItem* withGlyph = Item(L"Glyph");
  withGlyph->SetGlyph(glyph.get());
  TdxBarItem* large = Item(L"Large");
  large->SetGlyph(glyph.get());
  Add(captionOnly);
  Add(withGlyph);
  Add(large);
  TTestBarControl* control = Control(400, 40);
  auto controlOf = [this](int Index) { return static_cast<TTestItemControl*>(Bar->ItemLinks()->Links(Index)->Control()); };
  // A new glyph layout lays the bar out again with new controls: the large one is
  // taken afresh each time and shown large.
  auto largeWith = [&](TdxBarGlyphLayout ALayout) {
    large->SetGlyphLayout(ALayout);
    TTestItemControl* k = controlOf(2);
    k->ViewInfo()->SetViewLevel(ivlLargeIconWithText);
    return k;
  };
  // The sizes are stored right away, because the next change of the glyph layout replaces the
  // control and makes this pointer stale.
  TTestItemControl* c = largeWith(glTop);
  const int topWidth = c->FinalWidth(), topHeight = c->FinalHeight();
  c = largeWith(glLeft);
  const int leftWidth = c->FinalWidth(), leftHeight = c->FinalHeight();
  // The other two controls are fetched only after the last change of the glyph layout, since that
  // change remakes the controls of the whole bar.
  TTestItemControl* a = controlOf(0);
  TTestItemControl* b = controlOf(1);
  const int indent = control->Font()->Size() / 2;
  const TSize button = control->GetPainter()->ButtonSize(Manager->GetButtonGlyphSize());
  const int t = control->TextSize();
  struct TCase {
    const char* Name;
    int Got, Expected;
  };
  const TCase cases[] = {
      {"caption only width", a->FinalWidth(), a->GetCaptionWidth() + 2 * indent},
      {"caption only height", a->FinalHeight(), t},
      {"glyph width", b->FinalWidth(), button.cx + b->GetCaptionWidth() + 4},
      {"glyph height", b->FinalHeight(), std::max(t, int(button.cy))},
      {"large, glyph on top, width", topWidth, std::max(16, c->GetCaptionWidth() + 6) + 10},
      {"large, glyph on top, height", topHeight, 16 + c->TextLineHeight() + 7},
      {"large, glyph left, width", leftWidth, 16 + c->GetCaptionWidth() + 16},
      {"large, glyph left, height", leftHeight, std::max(16, c->TextLineHeight()) + 6},
  };
  for (const TCase& k : cases) EXPECT_EQ(k.Got, k.Expected) << k.Name;
  EXPECT_EQ(c->TextLineHeight(), control->GetCanvas()->MeasureTextHeight(L"Qq"));
  // An item without any image is measured with a 20 x 20 large glyph.
  EXPECT_EQ(a->GetGlyphSize(2), (TSize{20, 20}));
}

TEST_F(BarControlTest, AMenuRowCountsItsIconAreaTwice) {
  Add(Item(L"Open"));
  TTestBarControl* control = Control(200, 200, [](TTestBarControl* b) {
    // Kind 2 is what IsPopupKind tests for, so it makes the item measure itself as a menu row.
    // With an icon area of 19 and a caption of 30 the width is 19 + 30 + 3 + 3 + 19 = 74.
    b->Kind = 2;
    b->Vertical = true;
  });
  TdxBarItemControl* row = Bar->ItemLinks()->Links(0)->Control();
  const int icon = control->IconAreaSize();
  EXPECT_EQ(row->FinalWidth(), icon + row->GetCaptionWidth() + 3 + 3 + icon);
  EXPECT_EQ(row->FinalHeight(), control->TextSize());
}

TEST_F(BarControlTest, AClientAlignedItemOnAVerticalBarIsOnePixelHigh) {
  struct TRestBar : TTestBarControl {
    using TTestBarControl::TTestBarControl;
    // Says for any item that the bar gives it the remaining space. The item then reports one pixel
    // along the bar as its own need, and the stretching is left to the bar.
    bool TakesRestSpace(TdxBarItemControlViewInfo*) override { return true; }
  };
  TdxBarItem* item = Item(L"Client");
  item->SetAlign(iaClient);
  Add(item);
  auto* control = new TRestBar(Manager);
  control->Vertical = true;
  control->SetParent(Form);
  control->SetItemLinks(Bar->ItemLinks());
  control->HandleNeeded();
  TdxBarItemControl* row = Bar->ItemLinks()->Links(0)->Control();
  EXPECT_EQ(row->GetRealAlign(), iaClient);
  EXPECT_EQ(row->FinalHeight(), 1);
  // Stretched by a horizontal bar whose flags say so: minimum width.
  control->Vertical = false;
  // The direction was flipped without a new layout, so this also shows that the size is worked out
  // from the bar's present direction and not kept from the earlier call.
  EXPECT_EQ(row->FinalWidth(), 1);
}

TEST_F(BarControlTest, HotPartsGapsAndDisabledControls) {
  TdxBarItem* item = Item<TGapItem>(L"Split button");
  Add(item);
  TTestBarControl* control = Control();
  TdxBarItemControl* gap = Bar->ItemLinks()->Links(0)->Control();
  const TRect r = gap->ItemRect();
  const int midY = (r.Top + r.Bottom) / 2, w = r.Right - r.Left;
  struct TCase {
    TPoint P;
    int Part;
  };
  // In an item 90 wide the parts take 0 to 30 and 60 to 90. A point at 45 is inside the item but
  // in neither part and gives the gap value, while a point beyond the right edge gives -1.
  for (const TCase& c : {TCase{{r.Left + 1, midY}, 0}, TCase{{r.Left + w / 2, midY}, dxBarGapPart},
                         TCase{{r.Right - 1, midY}, 1}, TCase{{r.Right + 5, midY}, -1}}) {
    gap->SetHotPoint(c.P);
    EXPECT_EQ(gap->HotPartIndex(), c.Part) << c.P.X;
  }
  // Makes a part hot before the item is disabled, so the -1 below means that the hot part was
  // dropped and not that it had never been set.
  gap->SetHotPoint(TPoint{r.Left + 1, midY});
  item->SetEnabled(false);
  // Read after the disabling, which may repaint by itself. From here on, moving the point over a
  // disabled item must cause no repaint.
  const int repaints = control->Repaints;
  gap->SetHotPoint(TPoint{r.Right - 1, midY});
  EXPECT_EQ(gap->HotPartIndex(), -1);
  EXPECT_EQ(control->Repaints, repaints);
}

// Stands in for the system's sound function and so has its signature. A plain function pointer
// carries no object, which is why the list is static and is cleared before each use.
struct TSounds {
  static BOOL WINAPI Play(LPCWSTR Sound, HMODULE, DWORD) {
    Played.push_back(Sound);
    return TRUE;
  }
  static inline std::vector<String> Played;
};

class TClickLog : public TObject {
 public:
  // The item is destroyed while its own click is still running, so the caller gets back control
  // with the item, its link and its item control gone.
  void FreeItem(TObject* Sender) {
    ++Clicks;
    Sender->Free();
  }
  void Count(TObject*) { ++Clicks; }
  int Clicks = 0;
};

TEST_F(BarControlTest, AClickThatFreesItsItemIsSurvived) {
  TClickLog log;
  auto* item = Item(L"Close");
  item->SetOnClick(TNotifyEvent(&log, &TClickLog::FreeItem));
  // With this flag the control still has its pressed look to take back after the handler returns.
  // That makes it the hard case: the code after the handler must notice that its own object no
  // longer exists.
  item->UnclickAfterDoing = true;
  Add(Item(L"Stays"));
  TdxBarItemLink* link = Add(item);
  Control();
  const int links = TdxBarItemLink::LiveCount();
  // The link and its control are gone after the click, so neither pointer can be used then. The
  // object link and the count of live links report on them from outside.
  TcxObjectLink* controlLink = CreateObjectLink(link->Control());
  link->Control()->ControlClick(true);
  EXPECT_EQ(log.Clicks, 1);
  EXPECT_EQ(TdxBarItemLink::LiveCount(), links - 1);
  EXPECT_EQ(controlLink->Target(), nullptr);
  EXPECT_EQ(Bar->ItemLinks()->Count(), 1);
  FreeObjectLink(controlLink);
}

TEST_F(BarControlTest, AToolbarButtonLooksPressedWhileItsClickRunsAMenuRowDoesNot) {
  struct TPressLog : TObject {
    TdxBarItemLink* Link = nullptr;
    std::vector<bool> Seen;
    // The pressed state is read in the middle of the click, the one moment when it differs. The
    // control is taken from the link at that time because each pass of the loop makes a new one.
    void Click(TObject*) { Seen.push_back(Link->Control()->Pressed()); }
  } log;
  auto* item = Item(L"Apply");
  item->UnclickAfterDoing = true;
  item->SetOnClick(TNotifyEvent(&log, &TPressLog::Click));
  log.Link = Add(item);
  for (const int kind : {0, 2}) {
    TTestBarControl* control = Control(200, 100, [&](TTestBarControl* b) { b->Kind = kind; });
    log.Link->Control()->ControlClick(true);
    EXPECT_FALSE(log.Link->Control()->Pressed());
    control->Free();
  }
  EXPECT_EQ(log.Seen, (std::vector<bool>{true, false}));
}

TEST_F(BarControlTest, OnlyAMenuClickPlaysTheMenuCommandSound) {
  TClickLog log;
  auto* item = Item(L"Do");
  item->SetOnClick(TNotifyEvent(&log, &TClickLog::Count));
  TdxBarItemLink* link = Add(item);
  // The replacement is shared by all bars, so the old function is put back after the loop. The
  // handler runs for both kinds, and the kind decides just the sound.
  TdxPlaySoundProc old = SetdxBarPlaySoundProc(&TSounds::Play);
  for (const int kind : {0, 2}) {
    TSounds::Played.clear();
    TTestBarControl* control = Control(200, 100, [&](TTestBarControl* b) { b->Kind = kind; });
    link->Control()->ControlClick(true);
    EXPECT_EQ(TSounds::Played, kind == 2 ? std::vector<String>{L"MenuCommand"} : std::vector<String>{});
    control->Free();
  }
  SetdxBarPlaySoundProc(old);
  EXPECT_EQ(log.Clicks, 2);
  // A click marks the link recently used.
  EXPECT_GT(link->UseCount(), 0);
}

TEST_F(BarControlTest, TheHintIsTheShortPartAndTheShortcutInBrackets) {
  TdxBarItem* item = Item(L"Open");
  item->SetHint(L"Open|Opens a file");
  // The 0x4000 bit stands for Ctrl and the low part is the key, which is why the text below reads
  // Ctrl+O. The part of the hint after the bar character is the long description and is left out.
  item->SetShortCut(uint16_t(0x4000 | 'O'));
  Add(item);
  TTestBarControl* control = Control();
  TdxBarItemControl* c = Bar->ItemLinks()->Links(0)->Control();
  String hint, shortcut;
  c->GetHintText(hint, shortcut);
  EXPECT_EQ(hint, L"Open");
  EXPECT_EQ(shortcut, L" (Ctrl+O)");

  // Given only while the cursor is over the control of an inactive bar.
  Form->Show();
  Pump();
  const TRect r = c->ItemRect();
  POINT p{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  // The item's rectangle is in the control's client coordinates and the cursor position is in
  // screen coordinates. The real cursor is moved, because the hint is given only while the cursor
  // is over the control.
  ClientToScreen(control->Handle(), &p);
  SetCursorPos(p.x, p.y);
  // Starts as true so that the false below shows that the call has set it.
  bool vetoed = true;
  EXPECT_TRUE(c->GetHintData(vetoed, hint, shortcut));
  EXPECT_FALSE(vetoed);
  EXPECT_EQ(hint + shortcut, L"Open (Ctrl+O)");

  // The item's action may reword the hint or refuse it.
  struct THintHandler : TObject {
    // A refusal leaves the text untouched and just clears the flag, so the refusing case below
    // checks the answer and not the hint.
    void Handle(String& AHint, bool& CanShow) {
      if (Refuse) CanShow = false;
      else AHint = L"Open a file";
    }
    bool Refuse = false;
  } handler;
  auto* action = new TAction(Form);
  action->SetCaption(L"Open");
  action->SetHint(L"Open|Opens a file");
  action->SetShortCut(uint16_t(0x4000 | 'O'));
  action->OnHint = THintEvent(&handler, &THintHandler::Handle);
  item->SetAction(action);
  struct TCase {
    bool Refuse;
    bool Answer;
    const wchar_t* Hint;
  };
  for (const TCase& t : {TCase{false, true, L"Open a file"}, TCase{true, false, nullptr}}) {
    SCOPED_TRACE(t.Refuse);
    handler.Refuse = t.Refuse;
    // Fetched again in each pass because assigning the action changes the item, and the bar may
    // have made a new control for it.
    c = Bar->ItemLinks()->Links(0)->Control();
    EXPECT_EQ(c->GetHintData(vetoed, hint, shortcut), t.Answer);
    EXPECT_EQ(vetoed, t.Refuse);
    if (t.Hint) {
      EXPECT_EQ(hint, t.Hint);
    }
    String h, s;
    EXPECT_EQ(c->HasHint(h, s), t.Answer);
  }
  // The item lets go of the action before the action is freed, and both happen while the handler,
  // a local of this test, still exists.
  item->SetAction(nullptr);
  action->Free();
  c = Bar->ItemLinks()->Links(0)->Control();
  // The bar is 24 pixels high, so 200 pixels further down the cursor is well outside it and no
  // hint is offered.
  SetCursorPos(p.x, p.y + 200);
  EXPECT_FALSE(c->GetHintData(vetoed, hint, shortcut));
}

TEST_F(BarControlTest, HidingAndShowingAnItemRemakesTheBarsControls) {
  Add(Item(L"Stays"));
  TdxBarItem* item = Item(L"Comes and goes");
  TdxBarItemLink* link = Add(item);
  TTestBarControl* control = Control();
  ASSERT_NE(link->Control(), nullptr);
  // A hidden item keeps its link, but the link loses its control, and the bar's list drops from
  // two to one. Showing it makes a new control, which must also get a place in the row and not an
  // empty rectangle.
  item->SetVisible(ivNever);
  EXPECT_EQ(link->Control(), nullptr);
  EXPECT_EQ(control->ViewInfo()->GetItemControlCount(), 1);
  item->SetVisible(ivAlways);
  ASSERT_NE(link->Control(), nullptr);
  EXPECT_EQ(control->ViewInfo()->GetItemControlCount(), 2);
  EXPECT_GT(link->ItemRect().Right, link->ItemRect().Left);
}

TEST_F(BarControlTest, ChangesOfTheItemReachItsControl) {
  TdxBarItem* item = Item(L"Before");
  TdxBarItemLink* link = Add(item);
  TTestBarControl* control = Control();
  const int rebuilds = control->Rebuilds;
  item->SetCaption(L"A much longer caption");
  // One change gives one rebuild, carried out before SetCaption returns. The caption is then read
  // from the link's present control, since the rebuild may have replaced the earlier one.
  EXPECT_EQ(control->Rebuilds, rebuilds + 1);
  EXPECT_GT(link->ItemRect().Right - link->ItemRect().Left, 0);
  EXPECT_EQ(link->Control()->DrawParams()->Caption, L"A much longer caption");
  // Disabling the selected control drops the selection.
  control->SetSelectedControl(link->Control());
  item->SetEnabled(false);
  EXPECT_EQ(control->SelectedLink(), nullptr);
}

TEST_F(BarControlTest, AGlyphThatChangesTheContentRebuildsOtherwiseRepaints) {
  TdxBarItem* item = Item(L"Picture");
  Add(item);
  TTestBarControl* control = Control();
  std::unique_ptr<TBitmap> glyph(new TBitmap);
  glyph->SetSize(16, 16);
  const int rebuilds = control->Rebuilds;
  // The first glyph adds the glyph part to the item's content, which changes its layout and calls
  // for a rebuild. The second one, of 12 by 12, leaves the parts as they are, so a repaint is
  // enough.
  item->SetGlyph(glyph.get());
  EXPECT_EQ(control->Rebuilds, rebuilds + 1);
  const int repaints = control->Repaints;
  glyph->SetSize(12, 12);
  item->SetGlyph(glyph.get());
  EXPECT_EQ(control->Rebuilds, rebuilds + 1);
  EXPECT_GT(control->Repaints, repaints);
}

// The font a drawing had on its canvas, and whether the drawing fails.
struct TDrawProbe {
  LOGFONTW Font{};
  bool Throw = false;
  void operator()(TdxBarItemControl* C) {
    // Reads the font as it is in the middle of a drawing, when the style's font is in use. It is
    // recorded before the throw, so the failing case fills it as well.
    GetObjectW(C->Canvas()->Font()->Handle(), sizeof(Font), &Font);
    if (Throw) throw Exception(L"drawing failed");
  }
};

TEST_F(BarControlTest, AStyleFontKeepsARotatedBarsTurnAndIsPutBackAlsoOnFailure) {
  auto* style = new TcxStyle(Form);
  std::unique_ptr<TFont> big(new TFont);
  big->SetName(L"Tahoma");
  big->SetSize(16);
  style->SetFont(big.get());
  TdxBarItem* styled = Item(L"Styled");
  styled->SetStyle(style);
  Add(styled);
  Add(Item(L"Plain"));
  // The rotation is set before the window exists, so the canvas gets its turned font from the
  // start. The check of the escapement below makes sure of that: with an angle of 0 the later
  // comparisons would prove nothing.
  TTestBarControl* control = Control(100, 300, [](TTestBarControl* b) {
    b->Vertical = true;
    b->Rotated = true;
  });
  TdxBarItemControl* c = Bar->ItemLinks()->Links(0)->Control();
  TdxBarItemControl* plain = Bar->ItemLinks()->Links(1)->Control();
  EXPECT_GT(c->GetTextSize(), control->TextSize());
  EXPECT_EQ(plain->GetTextSize(), control->TextSize());

  TcxCanvas* canvas = control->GetCanvas();
  LOGFONTW base{};
  GetObjectW(canvas->Font()->Handle(), sizeof(base), &base);
  ASSERT_NE(base.lfEscapement, 0);
  TDrawProbe probe;
  // std::function would copy the probe, and both the font it records and a later change of Throw
  // would be lost between the two copies. std::ref makes the drawing use this object.
  TTestItemControl::OnDrawContent = std::ref(probe);
  c->Draw(canvas, c->ItemRect(), 2);
  // The style brings its own size, but the angle and the output precision must come from the bar's
  // font, or the text would be drawn flat on a rotated bar.
  EXPECT_EQ(probe.Font.lfEscapement, base.lfEscapement);
  EXPECT_EQ(probe.Font.lfOutPrecision, base.lfOutPrecision);
  EXPECT_NE(probe.Font.lfHeight, base.lfHeight);

  probe.Throw = true;
  EXPECT_THROW(c->Draw(canvas, c->ItemRect(), 2), Exception);
  // The hook is static and is called by every test item control, so it is removed before the probe
  // goes out of scope.
  TTestItemControl::OnDrawContent = nullptr;
  LOGFONTW after{};
  GetObjectW(canvas->Font()->Handle(), sizeof(after), &after);
  EXPECT_EQ(after.lfHeight, base.lfHeight);
  EXPECT_EQ(after.lfEscapement, base.lfEscapement);
  EXPECT_EQ(c->Canvas(), canvas);
}

TEST_F(BarControlTest, AStyleColourGivesAStyleBackgroundItemItsOwnBrush) {
  auto* style = new TcxStyle(Form);
  style->SetColor(TColor(RGB(10, 200, 30)));
  auto* item = Item(L"Coloured");
  item->StyleBackground = true;
  item->SetStyle(style);
  // Has the same style but not the flag, so it shows that a style colour alone is not enough for a
  // brush of its own. Both conditions must hold.
  auto* other = Item(L"Not coloured");
  other->SetStyle(style);
  Add(item);
  Add(other);
  Control();
  EXPECT_TRUE(Bar->ItemLinks()->Links(0)->Control()->HasOwnBackgroundBrush());
  EXPECT_FALSE(Bar->ItemLinks()->Links(1)->Control()->HasOwnBackgroundBrush());
  LOGBRUSH brush{};
  GetObjectW(Bar->ItemLinks()->Links(0)->Control()->BackgroundBrush(), sizeof(brush), &brush);
  EXPECT_EQ(brush.lbColor, RGB(10, 200, 30));
}

// --- Pixels, GDI objects ---------------------------------------------------------------------

TEST_F(BarControlTest, AGlyphIsCentredInItsButtonAndKeptAsTheImageBounds) {
  std::unique_ptr<TBitmap> glyph(new TBitmap);
  glyph->SetSize(16, 16);
  HDC g = glyph->Canvas()->Handle();
  // The red square leaves a border of two pixels in magenta. The border must come out transparent,
  // so the pixels just inside and just outside the square tell whether place and transparency are
  // both right.
  RECT all{0, 0, 16, 16}, inner{2, 2, 14, 14};
  HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255)), red = CreateSolidBrush(RGB(220, 0, 0));
  FillRect(g, &all, magenta);
  FillRect(g, &inner, red);
  DeleteObject(magenta);
  DeleteObject(red);
  TdxBarItem* item = Item(L"Picture");
  item->SetGlyph(glyph.get());
  Add(item);
  TTestBarControl* control = Control(300, 24);
  TdxBarItemControl* c = Bar->ItemLinks()->Links(0)->Control();
  const TRect r = c->ItemRect();
  TSurface s(r.Right + 4, 30, GetSysColor(COLOR_BTNFACE));
  // Taken after the brushes are deleted and the surface exists, so the 50 drawings are the only
  // thing between the two counts.
  const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  for (int i = 0; i < 50; ++i) {
    c->FillDrawParams(true);
    control->GetPainter()->DrawItemGlyph(c->DrawParams(), s.DC(), r);
  }
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before);
  // A 23 x 22 button: the glyph 3 pixels in, centred in the row.
  const TRect expected{r.Left + 3, r.Top + 4, r.Left + 19, r.Top + 20};
  EXPECT_EQ(c->ViewInfo()->ImageBounds(), expected);
  // The red square covers 2 to 13 within the glyph. This point and the next are its first and last
  // pixels on the diagonal, while 1 and 14 belong to the transparent border.
  EXPECT_EQ(s.Color(expected.Left + 2, expected.Top + 2), RGB(220, 0, 0));
  EXPECT_EQ(s.Color(expected.Left + 13, expected.Top + 13), RGB(220, 0, 0));
  EXPECT_EQ(s.Color(expected.Left + 1, expected.Top + 1), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(s.Color(expected.Left + 14, expected.Top + 8), GetSysColor(COLOR_BTNFACE));
  // The prepared image is built once and reused by all 50 drawings.
  EXPECT_EQ(c->CachedImageOptions()->Builds(), 1);
}


TEST_F(BarControlTest, AnAssignedStyleColourColoursTheText) {
  auto* style = new TcxStyle(Form);
  style->SetTextColor(TColor(RGB(200, 0, 0)));
  TdxBarItem* styled = Item(L"WWW");
  styled->SetStyle(style);
  TdxBarItem* plain = Item(L"WWW");
  Add(styled);
  Add(plain);
  Control();
  const TdxBarPainter painter(nullptr);
  for (const bool selected : {false, true}) {
    SCOPED_TRACE(selected ? "selected" : "normal");
    struct TCase {
      TdxBarItemControl* Control;
      COLORREF Expected;
    };
    // The styled text stays red in both states, because a text colour from the style wins over the
    // selection. The plain text changes to the system's highlight text colour.
    for (const TCase& c : {TCase{Bar->ItemLinks()->Links(0)->Control(), RGB(200, 0, 0)},
                           TCase{Bar->ItemLinks()->Links(1)->Control(),
                                 GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT)}}) {
      TSurface s(60, 20, RGB(128, 128, 128));
      // Without smoothing, a pixel has either the text colour or the background, so the test can
      // demand that no other colour appears. Smoothed edges would add mixed colours.
      HFONT font = CreateFontW(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0,
                               L"Tahoma");
      HGDIOBJ old = SelectObject(s.DC(), font);
      painter.DrawItemText(s.DC(), DT_SINGLELINE, false, false, false, selected, true, 0, TRect{0, 0, 60, 20},
                           L"WWW", c.Control);
      SelectObject(s.DC(), old);
      DeleteObject(font);
      int text = 0, other = 0;
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
          const COLORREF p = s.Color(x, y);
          if (p == c.Expected) ++text;
          else if (p != RGB(128, 128, 128)) ++other;
        }
      EXPECT_GT(text, 20);
      EXPECT_EQ(other, 0);
    }
  }
}

TEST_F(BarControlTest, APaintedBarShowsItsItemsAndTheSelection) {
  TdxBarItem* open = Item(L"&Open");
  Add(open);
  std::unique_ptr<TBitmap> glyph(new TBitmap);
  glyph->SetSize(16, 16);
  HDC g = glyph->Canvas()->Handle();
  // The inner square changes colour from pixel to pixel, so a shifted or scaled glyph shows up as
  // a wrong value. At (8, 8) it is 40 + 96 = 136, 90, 200 - 64 = 136, which is checked below.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      SetPixelV(g, x, y, x > 1 && x < 14 && y > 1 && y < 14 ? RGB(40 + 12 * x, 90, 200 - 8 * y) : RGB(255, 0, 255));
  TdxBarItem* print = Item(L"Print");
  print->SetGlyph(glyph.get());
  Add(print);
  Add(Item(L"Save"), true);
  TdxBarItem* off = Item(L"Disabled");
  off->SetEnabled(false);
  Add(off);
  TTestBarControl* control = Control(300, 24);
  control->SetSelectedControl(Bar->ItemLinks()->Links(0)->Control());
  Form->Show();
  Pump();
  control->Repaint();
  const auto capture = vamire_test::CaptureWindow(control->Handle());
  capture.SavePng(L"bar_control_items.png");
  // The selected item's background is the highlight, the rest the face.
  const TRect r = Bar->ItemLinks()->Links(0)->ItemRect();
  HDC dc = GetDC(control->Handle());
  EXPECT_EQ(GetPixel(dc, r.Left + 1, r.Top + 1), GetSysColor(COLOR_HIGHLIGHT));
  const TRect s = Bar->ItemLinks()->Links(2)->ItemRect();
  // The third link starts a group, so the 6 pixels to its left belong to the separator. Two pixels
  // to the left is therefore bar background and not the end of the item before.
  EXPECT_EQ(GetPixel(dc, s.Left - 2, s.Top + 1), GetSysColor(COLOR_BTNFACE));
  const TRect p = Bar->ItemLinks()->Links(1)->Control()->ViewInfo()->ImageBounds();
  EXPECT_EQ(GetPixel(dc, p.Left + 8, p.Top + 8), RGB(40 + 12 * 8, 90, 200 - 8 * 8));
  ReleaseDC(control->Handle(), dc);
  // Printed into another DC it draws the same client.
  const auto printed = vamire_test::PrintClient(control->Handle(), 300, 24, 0x000000);
  EXPECT_EQ(printed.Pixels, vamire_test::CaptureClient(control->Handle()).Pixels);
}

// While customizing, the selected links are framed: the primary selection
// twice in the window text colour, a further selected link with two dotted frames.
TEST_F(BarControlTest, CustomizingFramesTheSelectedLinks) {
  for (const wchar_t* caption : {L"Open", L"Save", L"Print"}) Add(Item(caption));
  TFakeDesigner designer;
  TTestBarControl* control = Control(300, 24);
  Form->Show();
  Pump();
  TdxBarItemLink* primary = Bar->ItemLinks()->Links(0);
  TdxBarItemLink* further = Bar->ItemLinks()->Links(1);
  TdxBarItemLink* plain = Bar->ItemLinks()->Links(2);
  Manager->SetCustomizing(true);
  // At run time the customization form selects through its own designer,
  // one link at a time; this test's designer takes its place to hold two.
  Manager->SetDesigner(&designer);
  // The selection goes through the controller first, which makes this link the primary one. The
  // designer's list is filled with both links afterwards, so the order of these two lines matters.
  GetBarDesignController()->SelectSelectableItem(primary, 2);
  designer.Selected = {primary, further};
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  // Frame pixels along the top two rows of a link's rectangle, left to right.
  auto framed = [&](TdxBarItemLink* ALink, int Row) {
    const TRect r = ALink->ItemRect();
    HDC dc = GetDC(control->Handle());
    int n = 0;
    // Two pixels are left out at both ends to keep the corners and side lines out of the count. A
    // link 60 wide is thus measured over 56 pixels, the width returned with the count.
    for (int x = r.Left + 2; x < r.Right - 2; ++x) n += GetPixel(dc, x, r.Top + Row) == text;
    ReleaseDC(control->Handle(), dc);
    return std::pair<int, int>{n, r.Right - r.Left - 4};
  };
  control->Repaint();
  vamire_test::CaptureWindow(control->Handle()).SavePng(L"bar_control_customizing.png");
  for (int row : {0, 1}) {
    SCOPED_TRACE(row);
    const auto [solid, width] = framed(primary, row);
    EXPECT_EQ(solid, width) << "the primary selection: two solid frames";
    const auto [dotted, width2] = framed(further, row);
    // A dotted line sets about half of its pixels. The limits of one third and two thirds tell it
    // from both a solid line and none, wherever the pattern starts.
    EXPECT_GT(dotted, width2 / 3) << "a further selection: dotted frames";
    EXPECT_LT(dotted, width2 * 2 / 3);
    EXPECT_EQ(framed(plain, row).first, 0);
  }
  Manager->SetCustomizing(false);
  control->Repaint();
  EXPECT_EQ(framed(primary, 0).first, 0) << "no frame outside customizing";
  // The designer is a local of this test, while the manager lives until TearDown, so the manager
  // must let go of it here.
  Manager->SetDesigner(nullptr);
}

TEST_F(BarControlTest, GdiObjectsStayCountedAfterRepaintsAndControlsMadeAndFreed) {
  for (int i = 0; i < 5; ++i) Add(Item(L"Item " + IntToStr(i)), i == 2);
  // One item with a style font and a style background of its own.
  auto* style = new TcxStyle(Form);
  std::unique_ptr<TFont> font(new TFont);
  font->SetSize(12);
  style->SetFont(font.get());
  style->SetColor(TColor(RGB(250, 240, 200)));
  auto* styled = Item(L"Styled");
  styled->StyleBackground = true;
  styled->SetStyle(style);
  Add(styled);
  TTestBarControl* control = Control(300, 24);
  Form->Show();
  Pump();
  // One full painting before the count, so that fonts, brushes and images made on first use are
  // already there and do not look like growth.
  control->Repaint();
  const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  for (int i = 0; i < 1000; ++i) {
    // Covers the frame as well as the client area and paints before returning, so each of the 1000
    // rounds is a complete drawing and not one merged repaint.
    RedrawWindow(control->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  }
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before);
  // The item with its own font and brush is among the links, so making and freeing a control also
  // has to give back the objects made for its style.
  for (int i = 0; i < 100; ++i) Control(300, 24)->Free();
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before);
}

}  // namespace
