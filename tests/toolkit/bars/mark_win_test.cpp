// The toolbar mark: when a bar has one, what its pop-up lists and in which
// order, its states and the quick-customization pop-up it opens and closes;
// pop-up toolbars' placement.
#include "dxBarQuick_win.h"
#include "docking_test_support.h"
#include "support/TestPrefix.h"
#include "support/RealKeys.h"
#include "support/WindowCapture.h"

#include <windowsx.h>

namespace {

using namespace bars_test;
// Registered while the program's statics are initialised, so it is in place before the tests run;
// the test framework owns the environment and deletes it.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// Builds a new form and manager for each test. The client width of 260 is what the truncation
// tests count on: six links of 60 need 360 and cannot fit, while two of 40 fit easily.
class MarkTest : public testing::Test {
 protected:
  void SetUp() override {
    F = std::make_unique<TDockFixture>();
    F->Form->SetClientWidth(260);
    // The standard look shows a mark only on a bar too short for its links.
    F->Manager->SetStyle(bmsEnhanced);
    F->Form->Show();
  }
  void TearDown() override {
    F.reset();
  }
  // The cast is unchecked, so the bar must already have a control of this type. Tests call this
  // again after changing the style or the docking instead of keeping an older pointer.
  static TdxBarControl* Control(TdxBar* ABar) { return static_cast<TdxBarControl*>(ABar->GetBarControl()); }
  // A point of the mark in client coordinates.
  static LPARAM MarkPoint(TdxBarControl* AControl) {
    // The mark's bounds count from the control's outer corner, borders included, while mouse
    // messages count from the client corner. Taking off the left and top border turns one into the
    // other: a centre at 250 with a left border of 3 gives 247.
    const TRect m = AControl->GetMarkBounds();
    const TRect b = AControl->BarBorders(AControl->DockingStyle());
    return MAKELPARAM((m.Left + m.Right) / 2 - b.Left, (m.Top + m.Bottom) / 2 - b.Top);
  }
  std::unique_ptr<TDockFixture> F;
};

TEST_F(MarkTest, ABarHasAMarkWhenItsOptionsAndItsLengthSaySo) {
  TdxBar* bar = F->MakeBar({40});
  TdxBarControl* control = F->Show(bar, dsTop);
  // Read together, the cases say that ShowMark is required, and beyond it either a truncated bar
  // or, in the enhanced look, permission for quick customizing. The standard look ignores that
  // permission, so its untruncated case expects no mark.
  struct TCase {
    TdxBarManagerStyle Style;
    bool ShowMark, Truncated, AllowQuickCustomizing, Expected;
  } const cases[] = {
      {bmsEnhanced, true, false, true, true},   {bmsEnhanced, true, false, false, false},
      {bmsEnhanced, true, true, false, true},   {bmsEnhanced, false, true, true, false},
      {bmsEnhanced, false, false, true, false}, {bmsStandard, true, false, true, false},
      {bmsStandard, true, true, true, true},
  };
  for (const TCase& c : cases) {
    F->Manager->SetStyle(c.Style);
    // Fetched afresh because a style change may give the bar another control.
    control = Control(bar);
    control->CalcMetrics();
    bar->SetShowMark(c.ShowMark);
    bar->SetAllowQuickCustomizing(c.AllowQuickCustomizing);
    // Forced by hand, since one link of 40 would not be cut at this width. It comes after
    // CalcMetrics and both setters, so that a layout they cause cannot overwrite the value HasMark
    // is about to read.
    control->Truncated = c.Truncated;
    EXPECT_EQ(control->HasMark(), c.Expected)
        << c.ShowMark << " " << c.Truncated << " " << c.AllowQuickCustomizing;
    EXPECT_EQ(control->GetMarkSize(), c.Expected ? 11 : 0);
  }
}

TEST_F(MarkTest, TheMarksPopupListsWhatDidNotFitInLinkOrder) {
  TdxBar* bar = F->MakeBar({60, 60, 60, 60, 60, 60});
  // Five links stay visible and still need 300 of the 260, so the bar is cut even without this
  // one.
  bar->ItemLinks()->Links(4)->SetVisible(false);
  TdxBarControl* control = F->Show(bar, dsTop);
  // Lets pending layout messages run, since Truncated is read right afterwards.
  test_support::PumpFor(30);
  ASSERT_TRUE(control->Truncated) << "six links of 60 do not fit in 260";
  ASSERT_TRUE(control->HasMark());
  // An empty bar that receives the copies. Each copy points back to its source through
  // OriginalLink, whose Index gives the position in the cut bar rather than in this list.
  TdxBar* list = F->Manager->Bars()->Add();
  control->FillQuickPopupLinks(list->ItemLinks());
  std::vector<int> listed;
  for (int i = 0; i < list->ItemLinks()->Count(); ++i) {
    TdxBarItemLink* copy = list->ItemLinks()->Links(i);
    ASSERT_NE(copy->OriginalLink(), nullptr);
    EXPECT_EQ(copy->Item(), copy->OriginalLink()->Item());
    listed.push_back(copy->OriginalLink()->Index());
  }
  // The first three (with the mark) fit; the hidden fifth is not visible, so not listed.
  EXPECT_EQ(listed, (std::vector<int>{3, 5}));
}

TEST_F(MarkTest, ResetToolbarIsOfferedOnlyWhenTheManagerAndTheBarAllowIt) {
  TdxBar* bar = F->MakeBar({40, 40});
  TdxBarControl* control = F->Show(bar, dsTop);
  // Runs through the four combinations; either flag being off is enough to withhold the item.
  for (const bool manager : {false, true})
    for (const bool own : {false, true}) {
      F->Manager->AllowReset = manager;
      bar->AllowReset = own;
      EXPECT_EQ(control->ShowsResetToolbarItem(), manager && own) << manager << " " << own;
    }
  std::vector<TdxBarItemLink*> links;
  bar->ItemLinks()->Links(1)->SetVisible(false);
  // Unlike FillQuickPopupLinks, which passes over hidden links, this list keeps them: one of the
  // two links was hidden just above and both are still counted.
  control->GetQuickCustomizeLinks(links);
  EXPECT_EQ(links.size(), 2u) << "hidden links are listed too";
}

TEST_F(MarkTest, TheMarkTurnsHotOpensItsPopupAndClosesIt) {
  TdxBar* bar = F->MakeBar({40, 40});
  TdxBarControl* control = F->Show(bar, dsTop);
  const LPARAM mark = MarkPoint(control);
  // The mouse messages are sent straight to the window, so the outcome is there when SendMessage
  // returns and no pumping is needed. GetMarkState gives 0 for normal, 1 for hot and 2 while the
  // pop-up is open.
  SendMessageW(control->Handle(), WM_MOUSEMOVE, 0, mark);
  EXPECT_EQ(control->GetMarkState(), 1);
  SendMessageW(control->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(control->GetMarkState(), 0) << "away from it, it cools";
  // WM_NCHITTEST carries screen coordinates, unlike the client coordinates of the mouse messages,
  // so the point is converted first.
  POINT screen{GET_X_LPARAM(mark), GET_Y_LPARAM(mark)};
  ClientToScreen(control->Handle(), &screen);
  SendMessageW(control->Handle(), WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
  EXPECT_EQ(control->HitTestCode(), 0) << "the mark is no grip";
  SendMessageW(control->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, mark);
  SendMessageW(control->Handle(), WM_LBUTTONUP, 0, mark);
  EXPECT_EQ(control->GetMarkState(), 2);
  // The open pop-up is known in three places: the bar's QuickPopup, dxBarOpenQuickControl and the
  // design controller. They must agree here, and they must all be empty again after the closing
  // click.
  TdxBarQuickControl* quick = control->QuickPopup();
  ASSERT_NE(quick, nullptr) << "the mark opens the quick-customization pop-up";
  EXPECT_EQ(dxBarOpenQuickControl(), quick);
  EXPECT_EQ(quick->ParentBarControl(), control);
  EXPECT_EQ(quick->PopupBar(), bar);
  EXPECT_TRUE(IsWindowVisible(quick->Handle()));
  EXPECT_TRUE(quick->OwnerBounds().Left <= screen.x && screen.x < quick->OwnerBounds().Right) << "at the mark, on screen";
  ASSERT_NE(GetBarDesignController()->QuickControl(), nullptr);
  EXPECT_EQ(GetBarDesignController()->QuickControl()->Control(), quick);
  // The same point is clicked again. The state falls back to 1 and not 0 because the mouse is
  // still over the mark. From here on the quick pointer must not be followed, as the pop-up has
  // closed.
  SendMessageW(control->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, mark);
  SendMessageW(control->Handle(), WM_LBUTTONUP, 0, mark);
  EXPECT_EQ(control->GetMarkState(), 1) << "a second click closes it";
  EXPECT_EQ(control->QuickPopup(), nullptr);
  EXPECT_EQ(dxBarOpenQuickControl(), nullptr);
  EXPECT_EQ(GetBarDesignController()->QuickControl(), nullptr) << "the controller saw it go";
}

TEST_F(MarkTest, AFloatingBarsHotMarkCoolsOnTheTimerOnceTheCursorLeaves) {
  TdxBar* bar = F->MakeBar({40, 40});
  bar->SetFloatLeft(F->Form->Left() + 40);
  bar->SetFloatTop(F->Form->Top() + 120);
  TdxBarControl* control = F->Show(bar, dsNone);
  // The real cursor is parked away from the bar while the message below claims that it is over the
  // mark. The timer's check then finds the cursor gone, which is what cools the mark.
  SetCursorPos(2, 2);
  SendMessageW(control->Handle(), WM_MOUSEMOVE, 0, MarkPoint(control));
  EXPECT_EQ(control->GetMarkState(), 1);
  EXPECT_NE(control->MarkHintTimer(), 0u) << "a floating bar watches the cursor";
  String hint;
  control->GetMarkHint(hint);
  EXPECT_EQ(hint, String(L"More Buttons"));
  // Called directly instead of waiting for the timer. No messages are pumped in between, so the
  // hot state checked above cannot have been cleared by a real tick.
  control->MarkHintTimerTick();
  EXPECT_EQ(control->GetMarkState(), 0);
  EXPECT_EQ(control->MarkHintTimer(), 0u);
}

// Needs no form or manager: the placement is worked out from the rectangles alone.
TEST(PopupToolbarPlacement, BelowOrBesideItsOwnerInsideTheWorkArea) {
  const TRect area{0, 0, 800, 600};
  const TSize size{100, 50};
  // With a size of 100 by 50, kind 0 lines up right edges (320 - 100 = 220) and kind 1 left edges.
  // A pop-up that would pass the bottom goes above its owner: 590 + 50 exceeds 600, so the top is
  // 570 - 50 = 520. Beside a vertical parent, 770 + 100 exceeds 800, so it flips to 750 - 100 =
  // 650, while the vertical position is only pushed back, to 600 - 50 = 550.
  struct TCase {
    const char* Name;
    TRect Owner;
    bool Vertical;
    int Kind;
    TPoint Expected;
  } const cases[] = {
      {"below, right-aligned", {300, 100, 320, 120}, false, 0, {220, 120}},
      {"below, left-aligned", {300, 100, 320, 120}, false, 1, {300, 120}},
      {"kept inside on the left", {20, 100, 40, 120}, false, 0, {0, 120}},
      {"kept inside on the right", {760, 100, 780, 120}, false, 1, {700, 120}},
      {"above at the bottom", {300, 570, 320, 590}, false, 1, {300, 520}},
      {"beside a vertical parent", {10, 200, 30, 220}, true, 1, {30, 200}},
      {"to the left at the right edge", {750, 200, 770, 220}, true, 1, {650, 200}},
      {"clamped up at the bottom", {10, 580, 30, 600}, true, 1, {30, 550}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(dxBarPlacePopupToolbar(c.Owner, size, c.Vertical, c.Kind, area), c.Expected) << c.Name;
}

TEST_F(MarkTest, APopupToolbarShowsBelowItsOwnerAndFreesItsTemporaryBar) {
  TdxBar* bar = F->MakeBar({40, 40});
  TdxBarControl* parent = F->Show(bar, dsTop);
  const int bars = F->Manager->Bars()->Count();
  // The pop-up gets a temporary bar of its own, which raises the manager's count by one until
  // Free. Bar() is that temporary bar, PopupBar() the one the pop-up was opened for.
  TdxBarControl* popup = TdxBarControl::CreatePopup(parent, bar);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(F->Manager->Bars()->Count(), bars + 1);
  EXPECT_EQ(popup->PopupBar(), bar);
  EXPECT_TRUE(popup->IsPopupToolbarChain());
  EXPECT_FALSE(popup->HasMark()) << "its bar allows no quick customizing";
  popup->Bar()->ItemLinks()->AddItem(F->Item(30));
  const TRect owner{200, 150, 220, 170};
  popup->ShowAt(owner);
  RECT w{};
  GetWindowRect(popup->Handle(), &w);
  // The left edge is the owner's left and the top is the owner's bottom, 170.
  EXPECT_EQ(TPoint(w.left, w.top), TPoint(200, 170));
  EXPECT_TRUE(IsWindowVisible(popup->Handle()));
  // Set hot by hand so that the reset caused by hiding the window can be seen.
  parent->SetMarkState(1);
  ShowWindow(popup->Handle(), SW_HIDE);
  EXPECT_EQ(parent->GetMarkState(), 0) << "its window hidden, the parent's mark is normal again";
  popup->Free();
  EXPECT_EQ(F->Manager->Bars()->Count(), bars);
}

// A toolbar cut short by its row and then floated takes no mark of hidden
// links with it: floating, it shows all its links, and a bar that allows no
// quick customizing shows no mark at all.
TEST_F(MarkTest, AToolbarFloatedOutOfACrowdedRowLeavesItsMarkBehind) {
  TdxBar* bar = F->MakeBar({60, 60, 60, 60, 60, 60});
  // With quick customizing off, being cut short is the one reason left for a mark, so the mark has
  // to go once the floating bar shows its links in full.
  bar->SetAllowQuickCustomizing(false);
  bar->SetFloatLeft(F->Form->Left() + 30);
  bar->SetFloatTop(F->Form->Top() + 110);
  TdxBarControl* control = F->Show(bar, dsTop);
  test_support::PumpFor(30);
  ASSERT_TRUE(control->Truncated) << "six links of 60 do not fit in 260";
  ASSERT_TRUE(control->CanDrawMark()) << "a cut toolbar shows its mark";
  bar->SetDockingStyle(dsNone);
  test_support::PumpFor(30);
  // The docking change may have replaced the control, so the old pointer is dropped.
  control = Control(bar);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->DockingStyle(), dsNone);
  EXPECT_FALSE(control->Truncated);
  EXPECT_FALSE(control->CanDrawMark());
  EXPECT_EQ(bar->ItemLinks()->GetShownLinkCount(), 6);
  bar->SetDockingStyle(dsTop);
  test_support::PumpFor(30);
  EXPECT_TRUE(Control(bar)->Truncated) << "back in the crowded row, it is cut again";
}

// A truncated docked toolbar with its mark and a floating one with mark and
// close button, in the standard and enhanced looks, captured to be looked at.
TEST_F(MarkTest, CapturesOfTheMarkDockedAndFloating) {
  // Five links of 60 need 300, so this bar is cut in both looks; the standard look would show no
  // mark otherwise.
  TdxBar* docked = F->MakeBar({60, 60, 60, 60, 60});
  TdxBar* floating = F->MakeBar({40, 40, 40});
  floating->SetCaption(L"工具 Tools");
  floating->SetFloatLeft(F->Form->Left() + 30);
  floating->SetFloatTop(F->Form->Top() + 110);
  F->Form->SetClientHeight(200);
  F->Show(docked, dsTop);
  F->Show(floating, dsNone);
  for (const TdxBarManagerStyle style : {bmsStandard, bmsEnhanced}) {
    F->Manager->SetStyle(style);
    test_support::PumpFor(80);
    // RDW_FRAME repaints the borders and caption as well, and RDW_UPDATENOW does so before the
    // call returns, so the captures do not show leftovers of the previous style.
    for (TdxBar* bar : {docked, floating})
      RedrawWindow(bar->GetBarControl()->Handle(), nullptr, nullptr,
                   RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    test_support::PumpFor(50);
    EXPECT_TRUE(Control(docked)->HasMark());
    // Style and theming both go into the name, so the four combinations do not overwrite one
    // another's pictures.
    const std::wstring suffix = std::wstring(style == bmsStandard ? L"_standard" : L"_enhanced") +
                                (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") + L".png";
    EXPECT_TRUE(vamire_test::CaptureWindow(docked->GetBarControl()->Handle()).SavePng(L"bars_mark_docked" + suffix));
    EXPECT_TRUE(
        vamire_test::CaptureWindow(floating->GetBarControl()->Handle()).SavePng(L"bars_mark_floating" + suffix));
  }
}

}  // namespace
