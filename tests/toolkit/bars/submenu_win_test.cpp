// Menus: where they go on the work area, how the opening animation grows them,
// a toolbar's sub-item opening its menu and a nested one under the real
// pointer and keys, scrolling, and pop-up menus with their own message loop.
#include <cstdlib>
#include <functional>
#include <tuple>

#include "dxBarSubMenu_win.h"
#include "docking_test_support.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"
#include "toolkit/editors/pointer_test_support.h"

namespace {

using namespace bars_test;
using pointer_test::MouseInput;
using pointer_test::MoveTo;
// Registered during static initialization and owned by googletest from then on; the constant is
// there only to hold the result of the call.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// The suffix keeps the pictures of a themed and a plain run apart, so that one run does not
// overwrite the other's files.
std::wstring ShotName(const std::wstring& ABase) {
  return ABase + (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") + L".png";
}

// --- Placement -----------------------------------------------------------------------------

TEST(MenuPlacement, FollowsTheWorkAreaAndFlipsAroundItsOwner) {
  // The numbers of the cases follow from this area. The sub-menu at 900 is 150 wide and would end
  // at 1050, past 1000, so it goes to the left of its 120 wide row: 900 - 120 - 150 = 630.
  const TRect work{0, 0, 1000, 700};
  struct TCase {
    const char* What;
    // Left and Top are where the menu would open to the right and downwards, so a row or button
    // that owns it ends there. OwnerW and OwnerH are the distance to step back over that owner
    // when flipping: the drop-down at 600 with a height of 300 and an owner of 22 starts at 600 -
    // 22 - 300 = 278.
    int Left, Top, W, H, OwnerW, OwnerH;
    TRect Expected;
    // Whether the menu ended up left of or above its anchor. Being clamped to the work area is not
    // a flip: the 900 wide menu moves from 200 to 100 and still reports false.
    bool Left_, Up;
  } cases[] = {
      {"fits", 100, 100, 150, 200, 0, 0, {100, 100, 250, 300}, false, false},
      {"context menu at the bottom-right corner opens up and left", 950, 650, 150, 200, 0, 0,
       {800, 450, 950, 650}, true, true},
      {"sub-menu near the right edge opens left of its row", 900, 100, 150, 200, 120, 0,
       {630, 100, 780, 300}, true, false},
      {"sub-menu with less room left keeps right, clamped", 200, 100, 900, 200, 120, 0,
       {100, 100, 1000, 300}, false, false},
      {"drop-down near the bottom with more room above opens above the button", 100, 600, 150, 300, 0, 22,
       {100, 278, 250, 578}, false, true},
      {"drop-down with less room above is cut with room for a scroll arrow", 100, 300, 150, 500, 0, 22,
       {100, 300, 250, 700}, false, false},
      {"context menu taller than above and below goes to the bottom edge", 100, 300, 150, 500, 0, 0,
       {100, 200, 250, 700}, false, false},
      {"before the left edge", -50, 100, 150, 200, 0, 0, {0, 100, 150, 300}, false, false},
  };
  for (const TCase& c : cases) {
    const TdxBarMenuPlacement p = dxBarPlaceMenu(work, c.Left, c.Top, c.W, c.H, c.OwnerW, c.OwnerH, false);
    EXPECT_EQ(p.Bounds, c.Expected) << c.What;
    EXPECT_EQ(p.FlipsLeft, c.Left_) << c.What;
    EXPECT_EQ(p.FlipsUp, c.Up) << c.What;
  }
}

// --- Animation arithmetic ------------------------------------------------------------------

TEST(MenuAnimation, FramesGrowFromTheAnchorUntilFullSize) {
  TdxBarAnimationRecord unfold;
  unfold.Kind = maUnfold;
  // The shorter side sets the pace: 120 in steps of 8 makes 15 frames. The height runs 300 - 120 =
  // 180 ahead of the width, so frame 1 is 8 by 188 and frame 15 is 120 by 300.
  unfold.FinalClientWidth = 120;
  unfold.FinalClientHeight = 300;
  dxBarSetUpAnimation(unfold);
  EXPECT_EQ(dxBarAnimationFrameCount(unfold), 15) << "120 div 8";
  EXPECT_EQ(dxBarAnimationFrameSize(unfold, 15), (TSize{120, 300})) << "both sides reach full size together";
  EXPECT_EQ(dxBarAnimationFrameSize(unfold, 1), (TSize{8, 188}));

  TdxBarAnimationRecord slide = unfold;
  slide.Kind = maSlide;
  dxBarSetUpAnimation(slide);
  // 17 frames of 17 pixels make 289, which is 11 short of 300. The division drops the remainder,
  // so up to 16 pixels can be missing from the last frame.
  EXPECT_EQ(dxBarAnimationFrameCount(slide), 17) << "300 div 17";
  const TSize last = dxBarAnimationFrameSize(slide, 17);
  EXPECT_EQ(last.cx, 120) << "a slide keeps the full width";
  EXPECT_GE(last.cy, 300 - 16) << "the last frame is at most 16 pixels short";

  // With equal sides neither runs ahead of the other, so the offset is 0 and frame 3 is 3 * 8 = 24
  // both ways.
  TdxBarAnimationRecord square;
  square.FinalClientWidth = square.FinalClientHeight = 80;
  dxBarSetUpAnimation(square);
  EXPECT_EQ(square.SideOffset, 0);
  EXPECT_EQ(dxBarAnimationFrameSize(square, 3), (TSize{24, 24}));

  // Growing up and left: the bottom-right corner stays where the menu ends.
  TdxBarAnimationRecord anchored = unfold;
  anchored.GrowsLeft = anchored.GrowsUp = true;
  anchored.FinalLeft = 500;
  anchored.FinalTop = 400;
  // The extra sizes are what the window frame adds to the client size. They count towards the
  // fixed corner, which stays at 622, 702 in every frame while the left and top edges move.
  anchored.FrameExtraWidth = anchored.FrameExtraHeight = 2;
  for (int i = 1; i <= dxBarAnimationFrameCount(anchored); ++i) {
    const TRect b = dxBarAnimationFrameBounds(anchored, i);
    EXPECT_EQ(b.Right, 500 + 120 + 2) << "frame " << i;
    EXPECT_EQ(b.Bottom, 400 + 300 + 2) << "frame " << i;
  }
  // This record has no final position set and no growth flags, so its top-left corner stays at 0,
  // 0 while the size changes.
  const TRect down = dxBarAnimationFrameBounds(unfold, 4);
  EXPECT_EQ(down.Left, 0);
  EXPECT_EQ(down.Top, 0) << "growing right and down keeps the top-left corner";
}

// Half the height is rounded down and then raised to the next odd number if it is even: 13 gives 6
// and so 7, 14 gives 7 and stays, 16 gives 8 and so 9, 20 gives 10 and so 11.
TEST(MenuMetrics, TheDetachCaptionIsHalfTheTextHeightMadeOdd) {
  const struct {
    int Text, Caption;
  } cases[] = {{13, 7}, {16, 9}, {14, 7}, {19, 9}, {20, 11}};
  for (const auto& c : cases) EXPECT_EQ(dxBarDetachCaptionHeight(c.Text), c.Caption) << c.Text;
}

TEST(MenuScrollButtons, RectanglesAndTheSeparatorOverAGroupStart) {
  const TdxBarStandardPainter standard(nullptr);
  const TdxBarFlatPainter flat(nullptr);
  // The row area is 100 wide and 200 high. A scroll button of 19 takes its full width, either from
  // the top, 6 to 25, or from the bottom, 187 to 206.
  const TRect items{4, 6, 104, 206};
  EXPECT_EQ(standard.ScrollButtonRect(items, 19, true), (TRect{4, 6, 104, 25}));
  EXPECT_EQ(standard.ScrollButtonRect(items, 19, false), (TRect{4, 187, 104, 206}));
  // The background differs from the black used for the later fill, so a pixel shows whether it was
  // left alone, drawn as the line, or filled over.
  const COLORREF back = RGB(1, 2, 3), shadow = GetSysColor(COLOR_BTNSHADOW);
  struct TCase {
    const char* Name;
    const TdxBarPainter* Painter;
    bool Top, GroupStarts, Line;
  };
  const TCase cases[] = {
      {"bottom button over a group start", &standard, false, true, true},
      {"bottom button without a group", &standard, false, false, false},
      {"top button never", &standard, true, true, false},
      {"the flat look draws none", &flat, false, true, false},
  };
  // The button spans 5 to 35, right edge excluded, so a line one pixel wider on both sides covers
  // x from 4 to 35 on row 10. The probes at 3, at 36 and on row 11 lie just outside it.
  const TRect button{5, 10, 35, 25};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case needs a surface of its own, because the separator changes the clip region of the
    // device context and that would carry over into the next case.
    TSurface s(40, 30, back);
    c.Painter->DrawScrollButtonSeparator(s.DC(), button, c.Top, c.GroupStarts);
    // One pixel wider than the button on each side, on its first row only.
    for (const int x : {4, 5, 20, 35}) EXPECT_EQ(s.Color(x, 10), c.Line ? shadow : back) << x;
    EXPECT_EQ(s.Color(3, 10), back);
    EXPECT_EQ(s.Color(36, 10), back);
    EXPECT_EQ(s.Color(20, 11), back);
    // The line is out of the clip region: a fill over everything keeps it.
    RECT all{0, 0, 40, 30};
    FillRect(s.DC(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(s.Color(20, 10), c.Line ? shadow : RGB(0, 0, 0));
  }
  // The whole button: background, arrow, separator, and out of the clip afterwards.
  TSurface s(110, 210, back);
  TdxBarControlPaintInfo bar;
  bar.Bounds = TRect{0, 0, 110, 210};
  // The bottom button occupies rows 187 to 205, so the separator is on row 187 and the middle of
  // the button, where the arrow is probed, is at 54, 196.
  standard.DrawScrollButton(s.DC(), bar, GetSysColorBrush(COLOR_BTNFACE), items, 19, false, TPoint{-1, -1}, true);
  EXPECT_EQ(s.Color(50, 187), shadow);
  EXPECT_EQ(s.Color(50, 190), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(s.Color(54, 196), GetSysColor(COLOR_BTNTEXT)) << "the arrow in the middle";
  RECT all{0, 0, 110, 210};
  FillRect(s.DC(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(s.Color(54, 196), GetSysColor(COLOR_BTNTEXT));
  // Row 186 is the last one above the button. It turns black, which shows that the clip leaves out
  // the button and not the rows next to it.
  EXPECT_EQ(s.Color(50, 186), RGB(0, 0, 0));
}

// A draw from 0 to 99 falls into 0 to 32, 33 to 65 or 66 to 99. The cases sit on both sides of the
// two borders, where an off-by-one would show.
TEST(MenuAnimation, RandomDrawsSplitIntoThirds) {
  const struct {
    int Draw;
    TdxBarMenuAnimations Kind;
  } cases[] = {{0, maUnfold}, {32, maUnfold}, {33, maSlide}, {65, maSlide}, {66, maFade}, {99, maFade}};
  for (const auto& c : cases) EXPECT_EQ(dxBarAnimationOfDraw(c.Draw), c.Kind) << c.Draw;
}

// --- Menus on a form -----------------------------------------------------------------------

int GSounds = 0;
// Stands in for the sound procedure, so nothing is played. The name is checked for null before it
// is turned into a string, and other sounds are accepted without being counted.
BOOL WINAPI CountSound(LPCWSTR Sound, HMODULE, DWORD) {
  if (Sound && std::wstring(Sound) == L"MenuPopup") ++GSounds;
  return TRUE;
}

TRect GWorkArea{0, 0, 0, 0};
// Ignores the point it is asked about and answers with GWorkArea, so a test has to fill that in
// before a menu is placed.
TRect InjectedWorkArea(const TPoint&) { return GWorkArea; }
int GDraw = 0;
// Ignores the range it is given; the test must keep GDraw within 0 to 99 itself.
int SeededDraw(int) { return GDraw; }

// The items made by the fixture's helpers all report to one instance, so the numbers are totals
// and do not tell which item raised an event.
class TCounter : public TObject {
 public:
  int Clicks = 0, Popups = 0, CloseUps = 0;
  void Click(TObject*) { ++Clicks; }
  void Popup(TObject*) { ++Popups; }
  void CloseUp(TObject*) { ++CloseUps; }
};

// A form whose main toolbar has a File sub-item: New, Open, a separator, a
// Recent sub-item with two entries, and Exit.
class MenuTest : public testing::Test {
 protected:
  void SetUp() override {
    GSounds = 0;
    // Replaced before the manager exists, so that no menu sound escapes the count. The previous
    // procedure is kept for TearDown because the setting is global and outlives the test.
    PreviousSound = SetdxBarPlaySoundProc(&CountSound);
    Form = MakeForm();
    Form->SetBounds(80, 80, 460, 300);
    Manager = new TdxBarManager(Form);
    Manager->SetStyle(bmsStandard);
    Bar = Manager->Bars()->Add();
    File = AddSub(Bar->ItemLinks(), L"&File");
    New = AddButton(File->ItemLinks(), L"&New");
    Open = AddButton(File->ItemLinks(), L"&Open...");
    Recent = AddSub(File->ItemLinks(), L"&Recent");
    AddButton(Recent->ItemLinks(), L"Plan");
    AddButton(Recent->ItemLinks(), L"Budget");
    Exit = AddButton(File->ItemLinks(), L"E&xit");
    // Recent and Exit each begin a group, which gives the menu of four rows two separators. Tests
    // that add up heights or compare captions depend on this.
    File->ItemLinks()->Links(2)->SetBeginGroup(true);
    File->ItemLinks()->Links(3)->SetBeginGroup(true);
    Bar->SetDockingStyle(dsTop);
    Bar->SetVisible(true);
    Form->Show();
    // Injected keys go to the foreground window, so the tests cannot start typing before the form
    // has really come to the front; hence the wait that follows.
    SetForegroundWindow(Form->Handle());
    pointer_test::WaitFor([this] { return GetForegroundWindow() == Form->Handle(); });
    test_support::PumpFor(100);
  }
  void TearDown() override {
    // Parks the pointer away from the form, which stands at 80, 80, so that the next test's
    // toolbar or menu does not start out with an item under the pointer.
    MoveTo(TPoint{5, 5});
      // The manager, items, pop-up menus and panels were made with the form as their owner and go
      // with it. The sound counter is still installed while this happens and is taken out
      // afterwards.
      Form->Free();
      SetdxBarPlaySoundProc(PreviousSound);
    // Done after every test, although few inject a work area, so a test that stops at a failed
    // assertion does not leave its area to the next one.
    SetdxBarMenuWorkAreaFunc(nullptr);
  }
  // The link is appended last, after the handlers are set. The form owns the item, so callers may
  // ignore or keep the returned pointer but must not use it once the form is freed.
  TdxBarSubItem* AddSub(TdxBarItemLinks* ALinks, const String& ACaption) {
    auto* item = new TdxBarSubItem(Form);
    item->SetCaption(ACaption);
    item->SetCategory(0);
    item->OnPopup = TNotifyEvent(&Counter, &TCounter::Popup);
    item->OnCloseUp = TNotifyEvent(&Counter, &TCounter::CloseUp);
    ALinks->AddItem(item);
    return item;
  }
  TdxBarButton* AddButton(TdxBarItemLinks* ALinks, const String& ACaption) {
    auto* item = new TdxBarButton(Form);
    item->SetCaption(ACaption);
    item->SetCategory(0);
    item->SetOnClick(TNotifyEvent(&Counter, &TCounter::Click));
    ALinks->AddItem(item);
    return item;
  }
  // Valid once the bar has been made visible, which SetUp does; the cast is unchecked.
  TdxBarControl* Toolbar() { return static_cast<TdxBarControl*>(Bar->GetBarControl()); }
  // ItemRect is in the client coordinates of the control that shows the link, so ABar must be that
  // control. The result is in screen coordinates, as the pointer functions expect.
  TPoint Centre(TCustomdxBarControl* ABar, TdxBarItemLink* ALink) {
    const TRect r = ALink->ItemRect();
    return ABar->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  // Null while the item's menu is closed. The tests poll this to learn when a menu has opened or
  // gone, and must not keep using an old result after a close.
  TdxBarSubMenuControl* MenuOf(TdxBarSubItem* AItem) {
    return dynamic_cast<TdxBarSubMenuControl*>(AItem->ItemLinks()->BarControl());
  }
  void Click(const TPoint& P) {
    MoveTo(P);
    MouseInput(MOUSEEVENTF_LEFTDOWN);
    MouseInput(MOUSEEVENTF_LEFTUP);
  }
  // A right press and release where the pointer is.
  static void RightClick() {
    // Both events go in with one SendInput call, so no other input can come between the press and
    // the release.
    INPUT input[2]{};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    SendInput(2, input, sizeof(INPUT));
  }
  // Returns null if the menu did not appear, so callers assert on the result before using it. The
  // extra pumping lets the menu paint and any opening steps run, which is why a test of the
  // animation itself clicks directly instead.
  TdxBarSubMenuControl* OpenFile() {
    Click(Centre(Toolbar(), Bar->ItemLinks()->Links(0)));
    pointer_test::WaitFor([this] { return MenuOf(File) != nullptr; });
    test_support::PumpFor(50);
    return MenuOf(File);
  }
  // File's menu, then Recent's beside it, opened with the pointer.
  TdxBarSubMenuControl* OpenRecent() {
    TdxBarSubMenuControl* menu = OpenFile();
    if (!menu) return nullptr;
    MoveTo(Centre(menu, File->ItemLinks()->Links(2)));
    pointer_test::WaitFor([&] { return menu->SelectedLink() == File->ItemLinks()->Links(2); });
    // Carries out the pending opening at once instead of waiting for the timer. It has to come
    // after the wait for the selection, since hovering over the row is what makes the opening
    // pending.
    dxBarDropDownTimers::CarryOutOpen();
    test_support::PumpFor(50);
    return MenuOf(Recent);
  }

  TdxPlaySoundProc PreviousSound = nullptr;
  THostForm* Form = nullptr;
  TdxBarManager* Manager = nullptr;
  TdxBar* Bar = nullptr;
  TdxBarSubItem *File = nullptr, *Recent = nullptr;
  TdxBarButton *New = nullptr, *Open = nullptr, *Exit = nullptr;
  // The items hold this object's address in their events. TearDown frees the form before the
  // fixture's members are destroyed, so the counter outlives everything that may call it.
  TCounter Counter;
};

// A pop-up menu's own picture fills the whole menu in every look: behind the
// text and in the glyph column of a row at rest and in a group's band, while
// the row under the pointer keeps its selection colour. A menu without one
// keeps each look's row and column colours.
TEST_F(MenuTest, APopupMenusOwnPictureShowsBehindItsRows) {
  const TColor pink = TColor(RGB(200, 40, 160));
  // The same pink as 0xRRGGBB, the order in which a capture returns its pixels: 200, 40, 160 are
  // C8, 28, A0. A COLORREF keeps red in the lowest byte, so the two cannot be compared directly.
  const uint32_t picture = 0xC828A0u;
  // Reads the colour back out of a brush and swaps it from COLORREF order into the capture's
  // 0xRRGGBB order.
  const auto colourOf = [](HBRUSH ABrush) {
    LOGBRUSH b{};
    GetObjectW(ABrush, sizeof(b), &b);
    return uint32_t(GetRValue(b.lbColor)) << 16 | uint32_t(GetGValue(b.lbColor)) << 8 | GetBValue(b.lbColor);
  };
  const auto system = [](int AIndex) {
    const COLORREF c = GetSysColor(AIndex);
    return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
  };
  for (const TdxBarManagerStyle style : {bmsStandard, bmsEnhanced, bmsFlat, bmsOffice11}) {
    SCOPED_TRACE(testing::Message() << "style " << int(style));
    Manager->SetStyle(style);
    // Filled by the pass without a picture and compared in the pass with one, so the inner loop
    // has to run false before true. It starts afresh for every style because the selection colour
    // differs by look.
    uint32_t selectedPlain = 0;
    for (const bool withPicture : {false, true}) {
      SCOPED_TRACE(withPicture ? "with a picture" : "without");
      auto* popup = new TdxBarPopupMenu(Form);
      if (withPicture) {
        // The tile has one colour throughout, so the expected pixel is the same wherever the
        // tiling happens to begin.
        TBitmap tile;
        tile.SetWidth(8);
        tile.SetHeight(8);
        tile.Canvas()->Brush()->SetColor(pink);
        tile.Canvas()->FillRect(TRect{0, 0, 8, 8});
        popup->SetBackgroundBitmap(&tile);
      }
      popup->ItemLinks()->AddItem(New);
      popup->ItemLinks()->AddItem(Open);
      popup->ItemLinks()->AddItem(Exit)->SetBeginGroup(true);
      // This form of the call comes back while the menu is still open, so the test can look at the
      // menu and pump messages itself. Popup, used further down, runs a loop of its own and
      // returns after the menu has closed.
      popup->PopupEx(200, 200, 0, 0, false, nullptr, false, Form);
      TdxBarSubMenuControl* menu = popup->GetBarControl();
      ASSERT_NE(menu, nullptr);
      test_support::PumpFor(50);
      // The first row under the real pointer, the second at rest.
      const TRect first = popup->ItemLinks()->Links(0)->ItemRect();
      // Aims 8 pixels past the glyph column, so the pointer is over the text part of the first
      // row.
      MoveTo(menu->ClientToScreen(TPoint{first.Left + menu->IconAreaSize() + 8, (first.Top + first.Bottom) / 2}));
      pointer_test::WaitFor([&] { return menu->SelectedLink() == popup->ItemLinks()->Links(0); });
      ASSERT_EQ(menu->SelectedLink(), popup->ItemLinks()->Links(0));
      // Paints the client area and the frame before the call returns, so the capture cannot pick
      // up a picture from before the selection changed.
      RedrawWindow(menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
      test_support::PumpFor(50);
      const vamire_test::Capture shot = vamire_test::CaptureClient(menu->Handle());
      if (withPicture && (style == bmsStandard || style == bmsFlat)) {
        EXPECT_TRUE(shot.SavePng(ShotName(style == bmsFlat ? L"submenu_own_picture_flat" : L"submenu_own_picture")));
      }
      const TRect row = popup->ItemLinks()->Links(1)->ItemRect();
      const int middle = (row.Top + row.Bottom) / 2;
      // Four pixels from the right edge lies beyond the caption, so the sample is background. The
      // glyph sample is the middle of the icon column, which is empty because these buttons have
      // no image.
      const uint32_t text = shot.At(row.Right - 4, middle);
      const uint32_t glyph = shot.At(row.Left + menu->IconAreaSize() / 2, middle);
      const uint32_t selected = shot.At(first.Right - 4, (first.Top + first.Bottom) / 2);
      // The band above a row that begins a group, below its separator line.
      const TRect last = popup->ItemLinks()->Links(2)->ItemRect();
      // One pixel above the row is still part of the band that belongs to the group, but below the
      // separator line, so it shows the band's background.
      const uint32_t bandColumn = shot.At(last.Left + menu->IconAreaSize() / 2, last.Top - 1);
      const uint32_t bandText = shot.At(last.Right - 4, last.Top - 1);
      if (withPicture) {
        EXPECT_EQ(text, picture) << "the picture behind the row's text";
        EXPECT_EQ(glyph, picture) << "the picture in the row's glyph column";
        EXPECT_EQ(selected, selectedPlain) << "a selected row keeps its selection colour";
        EXPECT_EQ(bandColumn, picture) << "the picture in a group band's glyph column";
        EXPECT_EQ(bandText, picture) << "the picture in a group band";
      } else {
        EXPECT_NE(text, picture);
        EXPECT_NE(glyph, picture);
        EXPECT_NE(bandText, picture);
        selectedPlain = selected;
        // Without a picture each look keeps its own row and column colours.
        TdxBarPainter* painter = Manager->Painter();
        // Exact colours are checked for the looks whose rows use plain system colours or the
        // toolbar brush. For bmsOffice11 the test asks only that the samples differ from the
        // picture and from the selection.
        if (style == bmsFlat) {
          EXPECT_EQ(text, system(COLOR_WINDOW)) << "flat rows are white";
          EXPECT_EQ(glyph, colourOf(painter->ToolbarBrush())) << "the flat look's shaded column";
        } else if (style != bmsOffice11) {
          EXPECT_EQ(text, system(COLOR_BTNFACE));
          EXPECT_EQ(glyph, system(COLOR_BTNFACE));
        }
        EXPECT_NE(selected, text) << "the selected row shows its selection";
      }
      // The menu is taken down and the messages are handled before the pop-up component that owns
      // its links is freed.
      menu->Hide();
      test_support::PumpFor(30);
      popup->Free();
    }
  }
}

TEST_F(MenuTest, AClickOpensTheMenuBelowItsItemAsATopmostPopup) {
  TdxBarSubMenuControl* menu = OpenFile();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->HandleAllocated());
  EXPECT_TRUE(IsWindowVisible(menu->Handle()));
  // WS_VISIBLE is masked out because the menu is already showing, and the low 16 bits because they
  // hold styles particular to the window class. What is left is compared exactly, so an added
  // caption or border would fail here.
  EXPECT_EQ(DWORD(GetWindowLongW(menu->Handle(), GWL_STYLE)) & ~DWORD(WS_VISIBLE) & 0xFFFF0000u, 0x86000000u);
  EXPECT_TRUE(GetWindowLongW(menu->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(GetClassLongW(menu->Handle(), GCL_STYLE), 0x82B);
  const TRect row = Bar->ItemLinks()->Links(0)->ItemRect();
  const TPoint below = Toolbar()->ClientToScreen(TPoint{row.Left, row.Bottom});
  EXPECT_EQ(menu->Left(), below.X);
  EXPECT_EQ(menu->Top(), below.Y) << "a drop-down opens at its button's bottom-left corner";
  EXPECT_EQ(menu->OwnerItemHeight, row.Bottom - row.Top);
  EXPECT_EQ(GetActiveBarControl(), menu);
  EXPECT_EQ(Counter.Popups, 1);
  EXPECT_EQ(GSounds, 1) << "\"MenuPopup\" once per opened menu";
  EXPECT_EQ(menu->ViewInfo()->GetItemControlCount(), 4);
  EXPECT_EQ(menu->ViewInfo()->GetSeparatorCount(), 2);

  // Natural size: the widest row and the rows' heights with their separators, plus margins.
  const TSize content = menu->GetContentSize();
  int height = 0, width = 0;
  for (int i = 0; i < 4; ++i) {
    TdxBarItemControl* c = File->ItemLinks()->Links(i)->Control();
    height += c->FinalHeight();
    width = std::max(width, c->FinalWidth());
  }
  // Two separators for the two links that begin a group. The width is that of the widest row, not
  // a sum, since the rows stand under one another.
  EXPECT_EQ(content, (TSize{width, height + 2 * Manager->Painter()->MenuSeparatorHeight()}));
  // The window has exactly its natural size, so nothing was cut off by the work area; a cut menu
  // would be lower than this.
  EXPECT_EQ(menu->GetNaturalSize().cx, menu->Width());
  EXPECT_EQ(menu->GetNaturalSize().cy, menu->Height());

  const vamire_test::Capture shot = vamire_test::CaptureWindow(menu->Handle());
  EXPECT_TRUE(shot.SavePng(ShotName(L"submenu_file")));
}

TEST_F(MenuTest, HoveringASubItemOpensTheNestedMenuAtTheTickAndEscapeClosesItAlone) {
  TdxBarSubMenuControl* menu = OpenFile();
  ASSERT_NE(menu, nullptr);
  MoveTo(Centre(menu, File->ItemLinks()->Links(2)));
  pointer_test::WaitFor([&] { return menu->SelectedLink() == File->ItemLinks()->Links(2); });
  EXPECT_EQ(MenuOf(Recent), nullptr) << "nothing opens before the 400 ms tick";
  // Selecting the row has only scheduled the opening. The wait above ends as soon as the selection
  // arrives, well within the delay, so the nested menu must not exist yet.
  ASSERT_NE(dxBarDropDownTimers::PendingOpen(), nullptr);
  dxBarDropDownTimers::CarryOutOpen();
  test_support::PumpFor(50);
  TdxBarSubMenuControl* nested = MenuOf(Recent);
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->ParentBar(), menu);
  // The row's right edge is converted with the parent menu's own coordinates, because ItemRect is
  // relative to the menu and Left is on the screen.
  EXPECT_EQ(nested->Left(), menu->ClientToScreen(TPoint{File->ItemLinks()->Links(2)->ItemRect().Right, 0}).X)
      << "a sub-menu opens right of its row";
  // One sound for File's menu and one for Recent's.
  EXPECT_EQ(GSounds, 2);

  test_support::PumpFor(50);
  EXPECT_TRUE(vamire_test::CaptureWindow(nested->Handle()).SavePng(ShotName(L"submenu_nested")));

  test_support::Type({VK_ESCAPE});
  pointer_test::WaitFor([&] { return MenuOf(Recent) == nullptr; });
  EXPECT_EQ(MenuOf(Recent), nullptr);
  EXPECT_EQ(MenuOf(File), menu) << "Escape closes the nested menu only";
  test_support::Type({VK_ESCAPE});
  pointer_test::WaitFor([&] { return MenuOf(File) == nullptr; });
  EXPECT_EQ(MenuOf(File), nullptr);
  EXPECT_EQ(Counter.Clicks, 0);
}

// A menu is customized in place as its manager is, except while the design-time
// sub-menu editor holds its sub-item's links.
TEST_F(MenuTest, AMenuIsCustomizedAsItsManagerUnlessTheSubMenuEditorHoldsIt) {
  TdxBarSubMenuControl* menu = OpenFile();
  ASSERT_NE(menu, nullptr);
  const struct {
    bool Designing, InEditor, Customizing;
  } cases[] = {{false, false, false}, {false, true, false}, {true, false, true}, {true, true, false}};
  // The menu is customized when the manager is designing and the editor does not hold the item.
  // With both set, the toolbar still answers true while the menu answers false, so the two have to
  // be asked separately.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "designing " << c.Designing << ", in the editor " << c.InEditor);
    Form->SetDesigning(c.Designing);
    File->InSubMenuItemsEditor = c.InEditor;
    EXPECT_EQ(Toolbar()->IsCustomizing(), c.Designing) << "the toolbar follows its manager";
    EXPECT_EQ(menu->IsCustomizing(), c.Customizing);
  }
  // Both flags are put back so that the menu closes and the form is freed under run-time
  // conditions.
  Form->SetDesigning(false);
  File->InSubMenuItemsEditor = false;
}

TEST_F(MenuTest, ArrowsMoveEnterChoosesAndTheChainCloses) {
  TdxBarSubMenuControl* menu = OpenFile();
  ASSERT_NE(menu, nullptr);
  // The first Down selects a row in a menu that had none selected, and the second moves to
  // Links(1). Waiting after each key makes sure the second one starts from a settled selection.
  test_support::Type({VK_DOWN});
  pointer_test::WaitFor([&] { return menu->SelectedLink() != nullptr; });
  test_support::Type({VK_DOWN});
  pointer_test::WaitFor([&] { return menu->SelectedLink() == File->ItemLinks()->Links(1); });
  EXPECT_EQ(menu->SelectedLink(), File->ItemLinks()->Links(1));
  test_support::Type({VK_RETURN});
  pointer_test::WaitFor([&] { return Counter.Clicks > 0; });
  EXPECT_EQ(Counter.Clicks, 1) << "Open ran once";
  EXPECT_EQ(MenuOf(File), nullptr);
  // MenuOf shows that the menu is gone; this adds that the toolbar did not stay active after the
  // choice, as it does after a menu is left with Escape.
  EXPECT_EQ(GetActiveBarControl(), nullptr) << "choosing closes the whole chain";
}

TEST_F(MenuTest, AClickOnARowRunsItAndClosesEveryMenu) {
  TdxBarSubMenuControl* menu = OpenFile();
  ASSERT_NE(menu, nullptr);
  Click(Centre(menu, File->ItemLinks()->Links(3)));
  pointer_test::WaitFor([&] { return Counter.Clicks > 0; });
  EXPECT_EQ(Counter.Clicks, 1);
  EXPECT_EQ(MenuOf(File), nullptr);
  // Recent was never opened, so File's is the one close event to expect.
  EXPECT_EQ(Counter.CloseUps, 1);
}

// Counts what reaches a control's window procedure, passing everything on.
class TMessageCounter : public TObject {
 public:
  // Takes the control's current window procedure before putting its own in front of it. The
  // control must outlive this object, and two counters on one control would have to be destroyed
  // in reverse order.
  TMessageCounter(TControl* AControl, UINT AMsg) : FControl(AControl), FMsg(AMsg), FPrevious(AControl->WindowProc()) {
    AControl->SetWindowProc(TWndMethod(this, &TMessageCounter::WndProc));
  }
  // Puts the saved procedure back. In the test below this happens at the end of the body, before
  // TearDown frees the form and the panel with it.
  ~TMessageCounter() override { FControl->SetWindowProc(FPrevious); }
  int Count = 0;

 private:
  // Counts first and then passes the message on unchanged, so the control behaves as if nobody
  // were listening.
  void WndProc(TMessage& Message) {
    if (Message.Msg == FMsg) ++Count;
    FPrevious(Message);
  }
  TControl* FControl;
  UINT FMsg;
  TWndMethod FPrevious;
};

TEST_F(MenuTest, ARightClickOutsideClosesEveryMenuAndTheWindowBelowNeverSeesTheRelease) {
  auto* panel = new TPanel(Form);
  panel->SetParent(Form);
  panel->SetBounds(200, 120, 200, 100);
  test_support::PumpFor(50);
  TdxBarSubMenuControl* menu = OpenFile();
  ASSERT_NE(menu, nullptr);
  TMessageCounter releases(panel, WM_RBUTTONUP), wheels(Form, WM_MOUSEWHEEL);
  // A point well to the right of File's menu, so the pointer is over the panel and outside every
  // menu when the wheel turns and the button goes down.
  MoveTo(panel->ClientToScreen(TPoint{150, 60}));
  INPUT wheel{};
  wheel.type = INPUT_MOUSE;
  wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
  // mouseData is unsigned, so the negative step, one notch towards the user, is passed through a
  // cast.
  wheel.mi.mouseData = DWORD(-WHEEL_DELTA);
  SendInput(1, &wheel, sizeof(INPUT));
  test_support::PumpFor(100);
  EXPECT_EQ(wheels.Count, 0) << "the wheel does not reach the form while a menu is open";
  EXPECT_EQ(MenuOf(File), menu);
  RightClick();
  pointer_test::WaitFor([&] { return MenuOf(File) == nullptr; });
  // The menu closes on the press. Pumping on gives a release that did slip through the time to
  // reach the panel, without which the count of 0 below would prove little.
  test_support::PumpFor(100);
  EXPECT_EQ(MenuOf(File), nullptr);
  EXPECT_EQ(GetActiveBarControl(), nullptr);
  EXPECT_EQ(releases.Count, 0) << "the release of the closing click does not reach the panel";
}

TEST_F(MenuTest, ALongMenuIsCutWithAScrollArrowAndScrollsOneRowPerTick) {
  for (int i = 0; i < 40; ++i) AddButton(File->ItemLinks(), L"Row " + IntToStr(i));
  RECT formRect{};
  GetWindowRect(Form->Handle(), &formRect);
  // The work area ends 300 pixels below the form's top edge. The 44 rows cannot fit, and since the
  // toolbar is at the top of the form there is more room below than above, so the menu is cut
  // instead of flipped.
  GWorkArea = TRect{0, 0, 1280, formRect.top + 300};
  // Has to be in place before the menu opens, because that is when it is placed.
  SetdxBarMenuWorkAreaFunc(&InjectedWorkArea);
  TdxBarSubMenuControl* menu = OpenFile();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->Top() + menu->Height(), GWorkArea.Bottom) << "cut at the work area's bottom";
  EXPECT_FALSE(menu->FlipsUp());
  EXPECT_TRUE(menu->BottomArrowShown());
  EXPECT_FALSE(menu->TopArrowShown());
  const TRect arrow = menu->BottomArrowRect();
  MoveTo(menu->ClientToScreen(TPoint{(arrow.Left + arrow.Right) / 2, (arrow.Top + arrow.Bottom) / 2}));
  pointer_test::WaitFor([&] { return menu->ScrollTimerRunning(); });
  EXPECT_TRUE(menu->ScrollTimerRunning());
  // With the real timer stopped, the rows move only when the test calls ScrollTick, so the row
  // index can be compared exactly. The pointer stays on the arrow, which a tick needs in order to
  // scroll.
  KillTimer(menu->Handle(), dxBarScrollTimerId);
  const int first = menu->FirstRowIndex();
  menu->ScrollTick();
  EXPECT_EQ(menu->FirstRowIndex(), first + 1);
  menu->ScrollTick();
  EXPECT_EQ(menu->FirstRowIndex(), first + 2);
  // Once rows have gone out of view at the top, there is something to scroll back to and the upper
  // arrow appears.
  EXPECT_TRUE(menu->TopArrowShown());
  test_support::PumpFor(50);
  const vamire_test::Capture shot = vamire_test::CaptureWindow(menu->Handle());
  EXPECT_TRUE(shot.SavePng(ShotName(L"submenu_scrolled")));
  // A tick looks at where the pointer is now, so moving it off the arrow does not stop the timer
  // by itself; the next tick does.
  MoveTo(TPoint{5, 5});
  menu->ScrollTick();
  EXPECT_FALSE(menu->ScrollTimerRunning()) << "a tick away from the arrows stops scrolling";
}

TEST_F(MenuTest, TheOpeningAnimationComesFromTheManagerWithASeededRandomSource) {
  Manager->SetMenuAnimations(maRandom);
  const TdxBarRandomFunc previous = SetdxBarMenuRandomFunc(&SeededDraw);
  // The draws lie inside the three thirds: 10 is below 33, 50 is below 66 and 80 is above that,
  // which gives unfold, slide and fade.
  for (const auto& [draw, kind] : {std::pair{10, maUnfold}, std::pair{50, maSlide}, std::pair{80, maFade}}) {
    GDraw = draw;
    TdxBarSubMenuControl* menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->OpeningAnimation(), kind) << draw;
    if (kind == maFade) {
      EXPECT_EQ(menu->RunningAnimation(), nullptr) << "a fade makes no thread";
      EXPECT_FALSE(menu->AnimateOpening);
    }
    // The first Escape closes the menu and leaves the toolbar active; the second releases the
    // toolbar. Without it the next click on File would not start from an idle bar.
    test_support::Type({VK_ESCAPE});
    pointer_test::WaitFor([&] { return MenuOf(File) == nullptr; });
    test_support::Type({VK_ESCAPE});
    pointer_test::WaitFor([&] { return GetActiveBarControl() == nullptr; });
  }
  // The random source is global and TearDown does not reset it, so the test has to put the
  // previous one back itself.
  SetdxBarMenuRandomFunc(previous);
  Manager->SetMenuAnimations(maNone);
  TdxBarSubMenuControl* plain = OpenFile();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->RunningAnimation(), nullptr) << "no animation makes no thread";
  EXPECT_FALSE(plain->AnimateOpening);
}

TEST_F(MenuTest, ClosingDuringTheAnimationLeavesNoWindowAndNoThread) {
  Manager->SetMenuAnimations(maSlide);
  // The extra rows make the menu tall, and a slide advances by a fixed height per frame, so more
  // rows mean more frames to interrupt.
  for (int i = 0; i < 30; ++i) AddButton(File->ItemLinks(), L"Row " + IntToStr(i));
  TdxBarSubMenuControl* menu = OpenFile();
  ASSERT_NE(menu, nullptr);
  // Kept as a bare handle, because the control must not be asked for anything after its chain has
  // been closed.
  const HWND window = menu->Handle();
  menu->CloseUpChain();
  test_support::PumpFor(100);
  EXPECT_EQ(MenuOf(File), nullptr);
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(MenuTest, AKeyDuringTheAnimationShowsTheFinalBounds) {
  Manager->SetMenuAnimations(maUnfold);
  for (int i = 0; i < 10; ++i) AddButton(File->ItemLinks(), L"Row " + IntToStr(i));
  // A direct click instead of OpenFile, which would pump for another 50 ms and let the animation
  // get further or finish before the key arrives.
  Click(Centre(Toolbar(), Bar->ItemLinks()->Links(0)));
  TdxBarSubMenuControl* menu = MenuOf(File);
  ASSERT_NE(menu, nullptr);
  // Sent, not posted: the window procedure has handled the key by the time this returns, so the
  // checks below need no wait.
  SendMessageW(menu->Handle(), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(menu->RunningAnimation(), nullptr);
  RECT r{};
  GetWindowRect(menu->Handle(), &r);
  const TRect row = Bar->ItemLinks()->Links(0)->ItemRect();
  const TPoint anchor = Toolbar()->ClientToScreen(TPoint{row.Left, row.Bottom});
  const TSize natural = menu->GetNaturalSize();
  // The window must be at its full natural size from the anchor, not at the size of the frame the
  // animation had reached.
  EXPECT_EQ((TRect{r.left, r.top, r.right, r.bottom}),
            (TRect{anchor.X, anchor.Y, anchor.X + natural.cx, anchor.Y + natural.cy}));
  EXPECT_TRUE(IsWindowVisible(menu->Handle()));
}

// --- Sub-items and container items ---------------------------------------------------------

TEST_F(MenuTest, ADetachingBarOutsideTheBarsIsNone) {
  // Together with the fixture's toolbar this makes three bars with the indexes 0 to 2. So 2 is
  // kept, while 3, which equals the count, is refused just like 99 and -7.
  Manager->Bars()->Add();
  Manager->Bars()->Add();
  ASSERT_EQ(Manager->Bars()->Count(), 3);
  for (const auto& [value, stored] : {std::pair{99, -1}, std::pair{-7, -1}, std::pair{2, 2}, std::pair{3, -1}}) {
    File->SetDetachingBar(value);
    EXPECT_EQ(File->DetachingBar(), stored) << value;
  }
  File->SetDetachingBar(2);
  // The notification is called directly and the bar itself stays in the collection, so it is this
  // call alone that clears the index.
  File->BarFreeNotification(1, Manager->Bars()->Items(2));
  EXPECT_EQ(File->DetachingBar(), -1) << "the bar going away clears it";
}

// --- Tear-off ------------------------------------------------------------------------------

// The detach drag runs its own loop: a timer the loop dispatches sends each
// next input, and nothing else pumps meanwhile.
std::vector<std::function<void()>> GDragSteps;
// Index of the next step to run. It equals the number of steps when the drag script is finished,
// which is what the waiting code checks.
size_t GDragStep = 0;
// Runs one step per tick and removes its own timer on the tick after the last one. The index moves
// on before the step is called, so a tick that arrives while a step is still running goes to the
// next step and does not repeat this one.
void CALLBACK NextDragStep(HWND Window, UINT, UINT_PTR Id, DWORD) {
  if (GDragStep >= GDragSteps.size()) {
    KillTimer(Window, Id);
    return;
  }
  GDragSteps[GDragStep++]();
}

void SendMove(const TPoint& P) {
  SetCursorPos(P.X, P.Y);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  // Absolute mouse input counts from 0 to 65535 across the primary screen. Adding half the width
  // before dividing shifts the result so that the pixel is not missed by truncation: on a screen
  // 1920 wide, x = 960 becomes (960 * 65535 + 960) / 1919 = 32785.
  input.mi.dx = LONG((P.X * 65535 + GetSystemMetrics(SM_CXSCREEN) / 2) / (GetSystemMetrics(SM_CXSCREEN) - 1));
  input.mi.dy = LONG((P.Y * 65535 + GetSystemMetrics(SM_CYSCREEN) / 2) / (GetSystemMetrics(SM_CYSCREEN) - 1));
  SendInput(1, &input, sizeof(INPUT));
}

// A key, if given, is pressed and released in one call and the mouse flags are ignored. A mouse
// call sends just the one event named by its flags, so pressing and releasing are two calls with
// the drag in between.
void SendButtonOrKey(DWORD AMouseFlags, WORD AKey = 0) {
  INPUT input[2]{};
  if (AKey) {
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = AKey;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
  } else {
    input[0].type = INPUT_MOUSE;
    input[0].mi.dwFlags = AMouseFlags;
    SendInput(1, input, sizeof(INPUT));
  }
}

// Presses the left button where the pointer is (over a detach caption), moves
// to AAway and ends the drag with AEnd; the button goes up after AEnd unless
// AEnd released it.
void DragFromTheCaption(HWND ATimerWindow, const TPoint& AAway, const std::function<void()>& AEnd, bool AEndReleases) {
  // The empty second step leaves the drag loop one more tick to act on the move before the drag is
  // ended. The steps refer to this function's arguments, so they must have run before it returns.
  GDragSteps = {[&] { SendMove(AAway); }, [] {}, AEnd};
  GDragStep = 0;
  // The timer has to be running before the button goes down, because handling that press enters
  // the drag loop and nothing after it in this thread runs until the drag is over.
  SetTimer(ATimerWindow, 11, 80, &NextDragStep);
  SendButtonOrKey(MOUSEEVENTF_LEFTDOWN);
  // Both conditions are needed: all steps may have been sent while the drag loop still holds the
  // capture, and the capture is also free before the drag has begun.
  pointer_test::WaitFor([&] { return GDragStep >= GDragSteps.size() && GetCapture() == nullptr; });
  KillTimer(ATimerWindow, 11);
  // After Escape or a return to the caption the button is still down as far as the system knows.
  // Left that way, it would turn the next test's moves into drags.
  if (!AEndReleases) SendButtonOrKey(MOUSEEVENTF_LEFTUP);
  test_support::PumpFor(80);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MenuTest, TheDetachCaptionTearsTheMenuOffAsItsBarOrGivesItBack) {
  enum TEnd { Drop, BackOverTheCaption, Escape };
  struct {
    const char* Name;
    TEnd End;
    bool Docked;
  } cases[] = {{"dropped", Drop, false},
               {"a docked bar dropped floats", Drop, true},
               {"back over the caption", BackOverTheCaption, false},
               {"Escape", Escape, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Name);
    TdxBar* torn = k.Docked ? Manager->AddToolbar() : Manager->Bars()->Add();
    torn->SetCaption(L"Recent files");
    Recent->Detachable = true;
    // The bar was added last, so its index is one less than the count.
    Recent->SetDetachingBar(Manager->Bars()->Count() - 1);
    TdxBarSubMenuControl* nested = OpenRecent();
    ASSERT_NE(nested, nullptr);
    ASSERT_TRUE(nested->ShowsDetachCaption());
    EXPECT_FALSE(MenuOf(File)->ShowsDetachCaption()) << "File is not detachable";
    const TRect caption = nested->DetachCaptionRect();
    EXPECT_EQ(caption.Bottom - caption.Top, nested->DetachCaptionHeight());
    const TPoint grip = nested->ClientToScreen(TPoint{(caption.Left + caption.Right) / 2, (caption.Top + caption.Bottom) / 2});
    EXPECT_FALSE(nested->DetachCaptionHot());
    // Taken for the first case alone; the later cases would write the same file again.
    if (&k == &cases[0]) {
      EXPECT_TRUE(vamire_test::CaptureWindow(nested->Handle()).SavePng(ShotName(L"submenu_detach_idle")));
    }
    MoveTo(grip);
    pointer_test::WaitFor([&] { return nested->DetachCaptionHot(); });
    EXPECT_TRUE(nested->DetachCaptionHot());
    EXPECT_EQ(nested->GetSelectedItemControl(), nullptr) << "the caption takes the selection";
    if (&k == &cases[0]) {
      EXPECT_TRUE(vamire_test::CaptureWindow(nested->Handle()).SavePng(ShotName(L"submenu_detach")));
    }

    const TPoint away{grip.X + 40, grip.Y + 90};
    // The default ending is the drop, a release at the far point. The other two endings leave the
    // button down, so k.End == Drop is also what tells DragFromTheCaption that no release is owed.
    std::function<void()> end = [] { SendButtonOrKey(MOUSEEVENTF_LEFTUP); };
    if (k.End == BackOverTheCaption) end = [&] { SendMove(grip); };
    if (k.End == Escape) end = [] { SendButtonOrKey(0, VK_ESCAPE); };
    DragFromTheCaption(Form->Handle(), away, end, k.End == Drop);

    if (k.End == Drop) {
      EXPECT_EQ(MenuOf(Recent), nullptr);
      EXPECT_EQ(MenuOf(File), nullptr) << "a drop closes the chain";
      EXPECT_TRUE(torn->Visible());
      EXPECT_EQ(torn->DockingStyle(), dsNone);
      // The bar floats 100 pixels to the left of the drop point and half a floating caption above
      // it, so the pointer ends up inside the bar's caption. One pixel of difference is allowed.
      EXPECT_NEAR(torn->FloatLeft(), away.X - 100, 1);
      EXPECT_NEAR(torn->FloatTop(), away.Y - Manager->Painter()->FloatingCaptionHeight() / 2, 1);
    } else {
      EXPECT_FALSE(torn->Visible()) << "the torn-off bar goes again";
      ASSERT_NE(MenuOf(Recent), nullptr) << "the menu is back";
      EXPECT_TRUE(IsWindowVisible(MenuOf(Recent)->Handle()));
    }
    while (TCustomdxBarControl* active = GetActiveBarControl()) active->CloseUpChain();
    // Closing messages are handled before the bar is freed. Freeing it leaves the next case to
    // start with the fixture's own bar again.
    test_support::PumpFor(50);
    torn->Free();
  }
}

// The sub item keeps the bar itself: freeing the bar clears DetachingBar, so
// the tear-off lands nowhere, and freeing a bar before it keeps it pointing at
// the same bar under its new index.
TEST_F(MenuTest, AFreedDetachingBarIsForgottenAndOthersMovingKeepIt) {
  struct {
    const char* Name;
    bool FreeTheDetachingBar;
  } cases[] = {{"the detaching bar freed", true}, {"a bar before it freed", false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Name);
    // The order matters: the fixture's bar is 0, Before is 1, the detaching bar 2 and After 3.
    // Freeing Before moves the detaching bar to 1, and freeing the detaching bar moves After to 2.
    TdxBar* before = Manager->Bars()->Add();
    before->SetCaption(L"Before");
    TdxBar* torn = Manager->Bars()->Add();
    torn->SetCaption(L"Recent files");
    TdxBar* after = Manager->Bars()->Add();
    after->SetCaption(L"After");
    Recent->Detachable = true;
    Recent->SetDetachingBar(torn->IndexInCollection());
    (k.FreeTheDetachingBar ? torn : before)->Free();
    if (k.FreeTheDetachingBar) {
      // The pointer of the freed bar is cleared so that the checks and the clean-up below skip it.
      torn = nullptr;
      EXPECT_EQ(Recent->DetachingBar(), -1);
    } else {
      before = nullptr;
      EXPECT_EQ(Recent->DetachingBar(), torn->IndexInCollection());
    }
    TdxBarSubMenuControl* nested = OpenRecent();
    ASSERT_NE(nested, nullptr);
    const TRect caption = nested->DetachCaptionRect();
    const TPoint grip = nested->ClientToScreen(TPoint{(caption.Left + caption.Right) / 2, (caption.Top + caption.Bottom) / 2});
    MoveTo(grip);
    pointer_test::WaitFor([&] { return nested->DetachCaptionHot(); });
    DragFromTheCaption(Form->Handle(), TPoint{grip.X + 40, grip.Y + 90}, [] { SendButtonOrKey(MOUSEEVENTF_LEFTUP); }, true);
    // When the detaching bar is freed, After takes over its index 2. An item that had kept the
    // number and not the bar would now tear the menu off as After.
    EXPECT_FALSE(after->Visible()) << "no other bar takes the menu";
    if (before) {
      EXPECT_FALSE(before->Visible());
    }
    if (torn) {
      EXPECT_TRUE(torn->Visible()) << "the menu is torn off as its own bar";
    }
    while (TCustomdxBarControl* active = GetActiveBarControl()) active->CloseUpChain();
    test_support::PumpFor(50);
    for (TdxBar* bar : {before, torn, after})
      if (bar) bar->Free();
    EXPECT_EQ(Recent->DetachingBar(), -1);
  }
}

class TDataCounter : public TObject {
 public:
  int Calls = 0;
  void GetData(TObject*) { ++Calls; }
};

// The captions a menu shows for its links, in order, "|" before a link that begins a group.
std::vector<String> MenuCaptions(TdxBarSubMenuControl* AMenu) {
  // Walks the links the menu really shows, which can be more than the pop-up's own when an item
  // puts its lines in, or fewer when rows are held back. The first one gets no mark, since no
  // separator is drawn above it.
  std::vector<String> captions;
  TdxBarItemLinks* links = AMenu->ItemLinks();
  for (int i = 0; i < links->GetShownLinkCount(); ++i) {
    TdxBarItemLink* link = links->GetShownLink(i);
    captions.push_back((link->BeginGroup() && i > 0 ? L"|" : L"") + link->Caption());
  }
  return captions;
}

TEST_F(MenuTest, AListItemNumbersItsLinesAndMarksItsGroups) {
  auto* list = new TdxBarListItem(Form);
  list->SetCategory(0);
  TDataCounter data;
  list->OnGetData = TNotifyEvent(&data, &TDataCounter::GetData);
  // The lines have the indexes 0 to 3, but the data lines are a, b and c with the data indexes 0,
  // 1 and 2. So item index 3 is data index 2, and data index 1 is item index 2.
  for (const wchar_t* line : {L"a", L"-", L"b", L"c"}) list->Items()->Add(line);
  list->SetItemIndex(3);
  EXPECT_EQ(list->DataIndex(), 2) << "the separator line does not count";
  list->SetDataIndex(1);
  EXPECT_EQ(list->ItemIndex(), 2);
  list->SetDataIndex(9);
  EXPECT_EQ(list->ItemIndex(), 4) << "past the data lines: the line count";
  // Goes back to a real line, c, after the out-of-range value, so that there is a line to be shown
  // checked.
  list->SetItemIndex(3);
  list->ShowCheck = true;

  auto* popup = new TdxBarPopupMenu(Form);
  popup->ItemLinks()->AddItem(New);
  popup->ItemLinks()->AddItem(list);
  popup->PopupEx(200, 200, 0, 0, false, nullptr, false, Form);
  TdxBarSubMenuControl* menu = popup->GetBarControl();
  ASSERT_NE(menu, nullptr);
  // The separator line makes no row of its own; it turns into a group start on b. The list's first
  // line begins a group as well, because another item stands before it. The numbers count data
  // lines.
  EXPECT_EQ(MenuCaptions(menu), (std::vector<String>{L"&New", L"|&1 a", L"|&2 b", L"&3 c"}));
  ASSERT_EQ(list->ButtonCount(), 3);
  EXPECT_TRUE(list->Button(2)->Down()) << "the checked line is the item index's";
  EXPECT_FALSE(list->Button(0)->Down());
  EXPECT_EQ(data.Calls, 1);

  // A second menu showing the same item while the first is open fills nothing again.
  auto* other = new TdxBarPopupMenu(Form);
  other->ItemLinks()->AddItem(list);
  other->PopupEx(400, 200, 0, 0, false, nullptr, false, Form);
  ASSERT_NE(other->GetBarControl(), nullptr);
  EXPECT_EQ(data.Calls, 1) << "OnGetData once for two openings";
  // Counts the open menus that show the list's lines. While it is above 0, a further opening uses
  // the lines already made, and they may be removed only when it is back at 0.
  EXPECT_EQ(list->PopulationCount(), 2);
  const vamire_test::Capture shot = vamire_test::CaptureWindow(menu->Handle());
  EXPECT_TRUE(shot.SavePng(ShotName(L"submenu_list")));

  // Choosing a line sets the item index and clicks the list item.
  list->SetOnClick(TNotifyEvent(&Counter, &TCounter::Click));
  // Closes one of the two menus. The lines must survive this, because the first menu still shows
  // them and one of them is clicked next.
  other->GetBarControl()->CloseUpChain();
  Click(Centre(menu, menu->ItemLinks()->GetShownLink(1)));
  pointer_test::WaitFor([&] { return Counter.Clicks > 0; });
  EXPECT_EQ(Counter.Clicks, 1);
  // Shown link 0 is New, so shown link 1 is the list's first line, a, with item index 0.
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_EQ(popup->GetBarControl(), nullptr);
  EXPECT_EQ(list->PopulationCount(), 0);
  EXPECT_EQ(popup->ItemLinks()->Count(), 2) << "the generated links go with the menu";
}

// A pop-up menu class names the window class it is shown in.
class TOwnMenuControl : public TdxBarSubMenuControl {
  VAMIRE_CLASS(TOwnMenuControl, TdxBarSubMenuControl)
 public:
  using TdxBarSubMenuControl::TdxBarSubMenuControl;
};
class TOwnWindowPopupMenu : public TdxBarPopupMenu {
 public:
  using TdxBarPopupMenu::TdxBarPopupMenu;
  // The pop-up asks this virtual for the class of the control to create, so a subclass can supply
  // its own window without touching how the menu is opened.
  TClass GetSubMenuControlClass() override { return TOwnMenuControl::StaticClass(); }
};

TEST_F(MenuTest, APopupMenuIsShownInTheWindowClassItNames) {
  auto* popup = new TOwnWindowPopupMenu(Form);
  popup->ItemLinks()->AddItem(New);
  popup->PopupEx(200, 200, 0, 0, false, nullptr, false, Form);
  ASSERT_NE(popup->GetBarControl(), nullptr);
  EXPECT_NE(dynamic_cast<TOwnMenuControl*>(popup->GetBarControl()), nullptr);
  EXPECT_TRUE(IsWindowVisible(popup->GetBarControl()->Handle()));
  popup->GetBarControl()->CloseUpChain();
  test_support::PumpFor(30);
}

TEST_F(MenuTest, TheTenthListEntryIsNumberedWithALetter) {
  auto* list = new TdxBarListItem(Form);
  for (int i = 0; i < 11; ++i) list->Items()->Add(L"line " + IntToStr(i));
  auto* popup = new TdxBarPopupMenu(Form);
  popup->ItemLinks()->AddItem(list);
  popup->PopupEx(200, 200, 0, 0, false, nullptr, false, Form);
  ASSERT_NE(popup->GetBarControl(), nullptr);
  const std::vector<String> captions = MenuCaptions(popup->GetBarControl());
  ASSERT_EQ(captions.size(), 11u);
  EXPECT_EQ(captions[8], L"&9 line 8");
  EXPECT_EQ(captions[9], L"&A line 9");
  EXPECT_EQ(captions[10], L"&B line 10");
}

TEST_F(MenuTest, AContainerInlinesItsLinksAndHidesWhenTheyAreAllHidden) {
  auto* container = new TdxBarContainerItem(Form);
  auto* hidden = new TdxBarButton(Form);
  hidden->SetCaption(L"Hidden");
  // Hidden by the item's own setting, so the container has a link but nothing to show. Adding
  // Open, which is visible, is enough to make it appear.
  hidden->SetVisible(ivNever);
  container->ItemLinks()->AddItem(hidden);
  EXPECT_FALSE(container->IsShownAtRunTime()) << "only hidden items: not shown";
  container->ItemLinks()->AddItem(Open);
  EXPECT_TRUE(container->IsShownAtRunTime());
  auto* popup = new TdxBarPopupMenu(Form);
  popup->ItemLinks()->AddItem(New);
  popup->ItemLinks()->AddItem(container);
  popup->PopupEx(200, 200, 0, 0, false, nullptr, false, Form);
  ASSERT_NE(popup->GetBarControl(), nullptr);
  // While the menu is open, Open's link stands where the container was, and the hidden button gets
  // no row. It begins a group because New stands before the container.
  EXPECT_EQ(MenuCaptions(popup->GetBarControl()), (std::vector<String>{L"&New", L"|&Open..."}));
  popup->GetBarControl()->CloseUpChain();
  EXPECT_EQ(popup->ItemLinks()->Count(), 2);
  EXPECT_EQ(popup->ItemLinks()->Links(1)->Item(), container) << "the container's own link is back";
}

TEST_F(MenuTest, AnExtraPaneLineWithoutTextShowsItsFileName) {
  auto* list = new TdxBarExtraPaneListItem(Form);
  list->SetCaption(L"Recent documents");
  auto* line = new TdxBarExtraPaneLine;
  line->FileName = L"C:\\Docs\\Plan.txt";
  list->Items()->AddObject(L"", line);
  // The folder and the extension are dropped from the file name.
  EXPECT_EQ(list->GetDisplayText(0), L"Plan");
  auto* popup = new TdxBarPopupMenu(Form);
  popup->ItemLinks()->AddItem(list);
  popup->PopupEx(200, 200, 0, 0, false, nullptr, false, Form);
  ASSERT_NE(popup->GetBarControl(), nullptr);
  EXPECT_EQ(MenuCaptions(popup->GetBarControl()), (std::vector<String>{L"Recent documents", L"|&1 Plan"}));
  popup->GetBarControl()->CloseUpChain();
  // The test made the line object and deletes it itself, after the menu that displayed it has
  // closed.
  delete line;
}

// --- Recent items --------------------------------------------------------------------------

TEST(RecentItems, TheLightBrushIsTheFaceTwentyBrighter) {
  // Each channel is raised by 20 and stops at 255, so it cannot wrap round: 212 gives 232, 235
  // gives exactly 255, and 236, 240 and 250 are all held at 255.
  const struct {
    COLORREF Face, Light;
  } cases[] = {{RGB(212, 208, 200), RGB(232, 228, 220)},
               {RGB(240, 236, 250), RGB(255, 255, 255)},
               {RGB(0, 128, 235), RGB(20, 148, 255)}};
  for (const auto& c : cases) EXPECT_EQ(dxBarNonRecentColor(c.Face), c.Light) << std::hex << c.Face;
}

int GDepth = 24;
int InjectedDepth() { return GDepth; }

// New and Open used often, Recent and Exit never: in a look other than the
// standard one the File menu first shows New and Open with the expand mark.
class RecentTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Manager->SetStyle(bmsEnhanced);
    // Sets clear extremes, 100 uses against none, and then moves the unused links to the end of
    // the recency order. Both are needed for a definite split, since new links would otherwise
    // count as recent.
    for (int i = 0; i < 4; ++i) File->ItemLinks()->Links(i)->SetUseCount(i < 2 ? 100 : 0);
    for (int i = 2; i < 4; ++i) File->ItemLinks()->Links(i)->MoveToRecentEnd();
    test_support::PumpFor(50);
  }
};

TEST_F(RecentTest, AMenuShowsItsRecentRowsFirstWithTheMark) {
  TdxBarSubMenuControl* menu = OpenFile();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(MenuCaptions(menu), (std::vector<String>{L"&New", L"&Open..."}));
  EXPECT_TRUE(menu->HasMark());
  EXPECT_EQ(menu->DelayedExpandTimer(), dxBarExpandTimerId) << "4 s after it became active the menu expands";
  EXPECT_EQ(menu->NonRecentPalette(), nullptr) << "no palette on a true-colour screen";
  LOGBRUSH brush{};
  GetObjectW(menu->NonRecentBrush(), sizeof(brush), &brush);
  EXPECT_EQ(brush.lbColor, dxBarNonRecentColor(GetSysColor(COLOR_BTNFACE)));
  EXPECT_TRUE(vamire_test::CaptureWindow(menu->Handle()).SavePng(ShotName(L"submenu_recent")));

  const TRect anchor = menu->BoundsRect();
  // Calls the timer's handler directly, so the test does not wait out the delay.
  menu->ExpandTimerTick(dxBarExpandTimerId);
  test_support::PumpFor(100);
  // The same control must be reused. A new one would lose its place in the chain and raise a close
  // event, which the count of 0 below rules out.
  ASSERT_EQ(MenuOf(File), menu) << "the same menu reopens in place";
  EXPECT_EQ(MenuCaptions(menu), (std::vector<String>{L"&New", L"&Open...", L"|&Recent", L"|E&xit"}));
  EXPECT_FALSE(menu->HasMark());
  EXPECT_TRUE(dxBarMenusExpanded());
  EXPECT_EQ(menu->Left(), anchor.Left);
  EXPECT_EQ(menu->Top(), anchor.Top);
  EXPECT_EQ(GetActiveBarControl(), menu);
  EXPECT_EQ(Counter.CloseUps, 0) << "reopening in place is no closing";
  // Marks the rows that were held back before. Exit has it and New does not, and the painting uses
  // it to choose the light background.
  EXPECT_TRUE(File->ItemLinks()->Links(3)->Control()->ShownByExpansion);
  EXPECT_FALSE(File->ItemLinks()->Links(0)->Control()->ShownByExpansion);

  // The rows shown only by the expansion stand on the light brush.
  test_support::PumpFor(100);
  const vamire_test::Capture shot = vamire_test::CaptureClient(menu->Handle());
  EXPECT_TRUE(vamire_test::CaptureWindow(menu->Handle()).SavePng(ShotName(L"submenu_expanded")));
  const TRect exit = File->ItemLinks()->Links(3)->ItemRect();
  const COLORREF light = dxBarNonRecentColor(GetSysColor(COLOR_BTNFACE));
  // The sample is in the row's upper right corner, clear of the caption. The COLORREF is
  // rearranged into the capture's 0xRRGGBB order.
  EXPECT_EQ(shot.At(exit.Right - 3, exit.Top + 2),
            uint32_t(GetRValue(light)) << 16 | uint32_t(GetGValue(light)) << 8 | GetBValue(light));
}

TEST_F(RecentTest, CtrlDownExpandsAtOnceAndDownOnTheLastRowMovesIntoTheNewRows) {
  TdxBarSubMenuControl* menu = OpenFile();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->HasMark());
  test_support::Type({VK_CONTROL, VK_DOWN});
  pointer_test::WaitFor([&] { return !menu->HasMark(); });
  EXPECT_FALSE(menu->HasMark()) << "Ctrl+Down expands";
  EXPECT_EQ(MenuCaptions(menu).size(), 4u);
  // Leaves the whole chain, menu first and then toolbar, because the expanded state lasts as long
  // as the chain does.
  test_support::Type({VK_ESCAPE});
  pointer_test::WaitFor([&] { return MenuOf(File) == nullptr; });
  test_support::Type({VK_ESCAPE});
  pointer_test::WaitFor([&] { return GetActiveBarControl() == nullptr; });

  menu = OpenFile();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->HasMark()) << "a new chain opens collapsed again";
  test_support::Type({VK_DOWN});
  test_support::Type({VK_DOWN});
  pointer_test::WaitFor([&] { return menu->SelectedLink() == File->ItemLinks()->Links(1); });
  ASSERT_EQ(menu->SelectedLink(), File->ItemLinks()->Links(1));
  // The selection is on the last visible row. Down first has to bring in the hidden rows and then
  // select the first of them, Links(2), instead of wrapping round to New.
  test_support::Type({VK_DOWN});
  pointer_test::WaitFor([&] { return menu->SelectedLink() == File->ItemLinks()->Links(2); });
  EXPECT_FALSE(menu->HasMark());
  EXPECT_EQ(menu->SelectedLink(), File->ItemLinks()->Links(2)) << "Down on the last row expands and moves on";
}

// A command clicked in a nested menu counts as a use of every menu that led
// to it: Recent's link in File and File's link on the toolbar are used too, so
// File shows Recent among its recent rows when it opens next.
TEST_F(RecentTest, AUseInANestedMenuIsPassedUpToTheMenusThatLedThere) {
  TdxBarItemLink* recentLink = File->ItemLinks()->Links(2);
  TdxBarItemLink* fileLink = Bar->ItemLinks()->Links(0);
  TdxBarItemLink* plan = Recent->ItemLinks()->Links(0);
  TdxBarItemLink* budget = Recent->ItemLinks()->Links(1);
  // Taken before anything is opened, so the checks compare increases and do not depend on the
  // numbers SetUp chose.
  const int fileUses = fileLink->UseCount(), recentUses = recentLink->UseCount(), budgetUses = budget->UseCount();
  const int planUses = plan->UseCount();
  TdxBarSubMenuControl* menu = OpenFile();
  ASSERT_NE(menu, nullptr);
  // Recent is among the rows held back, so the menu has to be expanded before the pointer can
  // reach it.
  menu->ExpandTimerTick(dxBarExpandTimerId);
  test_support::PumpFor(100);
  MoveTo(Centre(menu, recentLink));
  pointer_test::WaitFor([&] { return menu->SelectedLink() == recentLink; });
  ASSERT_NE(dxBarDropDownTimers::PendingOpen(), nullptr);
  dxBarDropDownTimers::CarryOutOpen();
  test_support::PumpFor(50);
  TdxBarSubMenuControl* nested = MenuOf(Recent);
  ASSERT_NE(nested, nullptr);
  Click(Centre(nested, budget));
  // The click is counted before the chain has finished closing, so the wait covers both.
  pointer_test::WaitFor([&] { return Counter.Clicks == 1 && MenuOf(File) == nullptr; });
  ASSERT_EQ(Counter.Clicks, 1);
  EXPECT_EQ(budget->UseCount(), budgetUses + 1);
  EXPECT_EQ(budget->GetRecentIndex(), 0);
  // The neighbour in the same menu is unchanged: the use goes up the path of menus and not
  // sideways.
  EXPECT_EQ(plan->UseCount(), planUses);
  EXPECT_EQ(recentLink->UseCount(), recentUses + 1) << "the nested menu's own link was used";
  EXPECT_EQ(recentLink->GetRecentIndex(), 0);
  EXPECT_EQ(fileLink->UseCount(), fileUses + 1) << "and the toolbar's link that opened the chain";
  EXPECT_EQ(fileLink->GetRecentIndex(), 0);
  test_support::Type({VK_ESCAPE});
  pointer_test::WaitFor([&] { return GetActiveBarControl() == nullptr; });

  menu = OpenFile();
  ASSERT_NE(menu, nullptr);
  // One use was enough to bring Recent in among the recent rows, while Exit, still unused, stays
  // hidden.
  EXPECT_EQ(MenuCaptions(menu), (std::vector<String>{L"&New", L"&Open...", L"|&Recent"}));
}

TEST_F(RecentTest, WithoutTheDelayTheHotMarkShowsItsHintAndNothingExpands) {
  Manager->SetShowFullMenusAfterDelay(false);
  TdxBarSubMenuControl* menu = OpenFile();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->DelayedExpandTimer(), 0u);
  const TRect mark = menu->MarkRect();
  MoveTo(menu->ClientToScreen(TPoint{(mark.Left + mark.Right) / 2, (mark.Top + mark.Bottom) / 2}));
  // State 1 is the mark under the pointer. Hovering asks for the hint but starts no expansion when
  // the delay is turned off.
  pointer_test::WaitFor([&] { return menu->GetMarkState() == 1; });
  EXPECT_EQ(menu->GetMarkState(), 1);
  EXPECT_EQ(Manager->HintObject(), menu) << "\"Expand (Ctrl-Down)\" is asked for";
  EXPECT_EQ(menu->DelayedExpandTimer(), 0u);
  EXPECT_TRUE(menu->HasMark());
  EXPECT_TRUE(vamire_test::CaptureWindow(menu->Handle()).SavePng(ShotName(L"submenu_hotmark")));
}

TEST_F(RecentTest, TheStandardLookNeverShowsRecentItemsFirst) {
  Manager->SetStyle(bmsStandard);
  // The option is turned on explicitly, so it is the look and not the setting that keeps the menu
  // complete.
  Manager->SetMenusShowRecentItemsFirst(true);
  TdxBarSubMenuControl* menu = OpenFile();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->HasMark());
  EXPECT_EQ(MenuCaptions(menu).size(), 4u);
  EXPECT_EQ(menu->DelayedExpandTimer(), 0u);
}

TEST_F(RecentTest, AnEightBitScreenGetsAOneEntryPalette) {
  const TdxBarColorDepthFunc previous = SetdxBarMenuColorDepthFunc(&InjectedDepth);
  // Has to be set before the menu opens, because the brush and palette are made for the depth
  // found then.
  GDepth = 8;
  TdxBarSubMenuControl* menu = OpenFile();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->NonRecentPalette(), nullptr);
  PALETTEENTRY entry{};
  EXPECT_EQ(GetPaletteEntries(menu->NonRecentPalette(), 0, 2, &entry), 1u);
  const COLORREF light = dxBarNonRecentColor(GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(RGB(entry.peRed, entry.peGreen, entry.peBlue), light);
  LOGBRUSH brush{};
  GetObjectW(menu->NonRecentBrush(), sizeof(brush), &brush);
  // On such a screen the brush names entry 0 of the palette instead of an RGB value, so the
  // palette must exist for as long as the brush is used.
  EXPECT_EQ(brush.lbColor, PALETTEINDEX(0));
  SetdxBarMenuColorDepthFunc(previous);
}

// --- Pop-up menu links ---------------------------------------------------------------------

class TActionRecorder : public TObject {
 public:
  std::vector<std::tuple<int, int, bool>> Calls;
  // False at first, so the request by key is recorded but no menu opens. An opened menu would run
  // its own loop, and at that point the test has no timer set to close it.
  bool Allow = false;
  void Action(TdxBarPopupMenuLink*, int& X, int& Y, bool ClickedByMouse, bool& AllowPopup) {
    Calls.emplace_back(X, Y, ClickedByMouse);
    // Can withdraw permission but not grant it: if the caller already passed false, the result
    // stays false.
    AllowPopup = AllowPopup && Allow;
  }
};

bool GLinkedMenuShown = false;
// Runs inside the menu's own loop, the only place where code can act while that loop holds the
// thread. It notes whether the active control is a menu before closing it.
void CALLBACK CloseLinkedMenu(HWND Window, UINT, UINT_PTR Id, DWORD) {
  KillTimer(Window, Id);
  if (TCustomdxBarControl* active = GetActiveBarControl()) {
    GLinkedMenuShown = dynamic_cast<TdxBarSubMenuControl*>(active) != nullptr;
    active->CloseUpChain();
  }
}

TEST_F(MenuTest, ALinkedPanelShowsItsMenuForTheMenuKeyAndARightClick) {
  auto* panel = new TPanel(Form);
  panel->SetParent(Form);
  panel->SetBounds(20, 80, 200, 120);
  auto* popup = new TdxBarPopupMenu(Form);
  popup->ItemLinks()->AddItem(New);
  // A local object, so it is destroyed at the end of the body, while the manager and the panel
  // still exist; the form goes later, in TearDown.
  TdxBarPopupMenuLinks links(Manager);
  TdxBarPopupMenuLink* link = links.Add();
  link->SetControl(panel);
  link->SetPopupMenu(popup);
  TActionRecorder recorder;
  link->OnAction = TdxBarPopupMenuLinkActionEvent(&recorder, &TActionRecorder::Action);
  test_support::PumpFor(50);

  // The menu key: a keyboard request at (-1, -1).
  ::SetFocus(panel->Handle());
  test_support::Type({VK_APPS});
  pointer_test::WaitFor([&] { return !recorder.Calls.empty(); });
  ASSERT_EQ(recorder.Calls.size(), 1u);
  EXPECT_EQ(recorder.Calls[0], std::make_tuple(-1, -1, false));

  // A right click: the point in the panel, and the menu shows there.
  recorder.Allow = true;
  // Set before the click, because the right click opens a menu whose loop does not return until
  // something closes it.
  SetTimer(Form->Handle(), 7, 150, &CloseLinkedMenu);
  GLinkedMenuShown = false;
  const TPoint inside = panel->ClientToScreen(TPoint{30, 40});
  MoveTo(inside);
  RightClick();
  pointer_test::WaitFor([&] { return recorder.Calls.size() > 1 && !popup->IsOpen(); });
  ASSERT_EQ(recorder.Calls.size(), 2u);
  // The click was made at a screen point, and the handler gets it back as 30, 40, relative to the
  // panel. The flag tells it apart from the request by key.
  EXPECT_EQ(recorder.Calls[1], std::make_tuple(30, 40, true));
  EXPECT_TRUE(GLinkedMenuShown);
  EXPECT_FALSE(popup->IsOpen());

  // Unlinked, the panel's window procedure is its own again.
  link->SetControl(nullptr);
  recorder.Calls.clear();
  // The point -1, -1 is how Windows marks a context menu asked for by keyboard. Sending it
  // straight to the panel tests the window procedure alone, without focus or real input.
  SendMessageW(panel->Handle(), WM_CONTEXTMENU, WPARAM(panel->Handle()), MAKELPARAM(-1, -1));
  EXPECT_TRUE(recorder.Calls.empty());
}

// The manager's own links travel in the form file by component names; a
// linked control or menu that goes leaves its link, and the manager that goes
// gives a linked control its window procedure back.
TEST(PopupMenuLinks, TheManagersLinksStreamAndLetGoOfWhatGoes) {
  THostForm* form = MakeForm();
  form->SetName(L"LinkHost");
  auto* manager = new TdxBarManager(form);
  manager->SetName(L"Bars");
  auto* panel = new TPanel(form);
  panel->SetName(L"WorkPanel");
  panel->SetParent(form);
  auto* menu = new TdxBarPopupMenu(form);
  menu->SetName(L"PanelMenu");
  TdxBarPopupMenuLink* link = manager->PopupMenuLinks()->Add();
  link->SetControl(panel);
  link->SetPopupMenu(menu);
  link->ProcessChildren = false;
  const String text = WriteFormText(form);
  for (const wchar_t* line :
       {L"PopupMenuLinks = <", L"Control = WorkPanel", L"PopupMenu = PanelMenu", L"ProcessChildren = False"})
    EXPECT_NE(text.find(line), String::npos) << UTF8Encode(line) << "\n" << UTF8Encode(text);
  // The first form is gone before the second is read, so everything found below comes from the
  // text.
  form->Free();

  THostForm* read = MakeForm();
  ASSERT_EQ(ReadFormText(text, read), L"");
  auto* m = dynamic_cast<TdxBarManager*>(read->FindComponent(L"Bars"));
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->PopupMenuLinks()->Count(), 1);
  TdxBarPopupMenuLink* readLink = m->PopupMenuLinks()->GetLink(0);
  auto* readPanel = dynamic_cast<TPanel*>(read->FindComponent(L"WorkPanel"));
  EXPECT_EQ(readLink->Control(), readPanel);
  EXPECT_EQ(readLink->PopupMenu(), read->FindComponent(L"PanelMenu"));
  EXPECT_FALSE(readLink->ProcessChildren);

  TActionRecorder recorder;
  readLink->OnAction = TdxBarPopupMenuLinkActionEvent(&recorder, &TActionRecorder::Action);
  // Only the menu goes. The link stays hooked to the panel and still raises OnAction, so a handler
  // can act on the request even when there is no menu to show.
  read->FindComponent(L"PanelMenu")->Free();
  EXPECT_EQ(readLink->PopupMenu(), nullptr) << "the freed menu left the link";
  SendMessageW(readPanel->Handle(), WM_CONTEXTMENU, WPARAM(readPanel->Handle()), MAKELPARAM(-1, -1));
  EXPECT_EQ(recorder.Calls.size(), 1u) << "the link still hears the menu key";

  // A second panel, linked too, outlives the manager: its requests reach no link.
  auto* other = new TPanel(read);
  other->SetParent(read);
  TdxBarPopupMenuLink* otherLink = m->PopupMenuLinks()->Add();
  otherLink->SetControl(other);
  otherLink->OnAction = TdxBarPopupMenuLinkActionEvent(&recorder, &TActionRecorder::Action);
  readPanel->Free();
  EXPECT_EQ(readLink->Control(), nullptr) << "the freed panel left the link";
  // The links belong to the manager, so readLink and otherLink must not be touched after this. The
  // panel stays, and its window procedure must no longer lead into the freed links.
  m->Free();
  recorder.Calls.clear();
  SendMessageW(other->Handle(), WM_CONTEXTMENU, WPARAM(other->Handle()), MAKELPARAM(-1, -1));
  EXPECT_TRUE(recorder.Calls.empty());
  read->Free();
}

// Sub-items, nested ones and pop-up menus name the items of their links in the
// form file; reading it links the same items again, whatever order they come in.
TEST(SubMenuLinks, SubItemsAndPopupMenusKeepTheirLinksInTheFormFile) {
  THostForm* form = MakeForm();
  form->SetName(L"MenuHost");
  auto* manager = new TdxBarManager(form);
  manager->SetName(L"Bars");
  auto* file = new TdxBarSubItem(form);
  file->SetName(L"FileMenu");
  auto* recent = new TdxBarSubItem(form);
  recent->SetName(L"RecentMenu");
  auto* list = new TdxBarListItem(form);
  list->SetName(L"RecentList");
  list->Items()->Add(L"C:\\Docs\\Plan.txt");
  list->ShowCheck = true;
  auto* open = new TdxBarButton(form);
  open->SetName(L"OpenButton");
  // FileMenu was made before RecentMenu, so in the text its link names an item that comes later.
  // The reader has to remember the name and resolve it once the item exists; the save button and
  // its menu are in the same position.
  file->ItemLinks()->AddItem(recent);
  file->ItemLinks()->AddItem(open)->SetBeginGroup(true);
  recent->ItemLinks()->AddItem(list);
  auto* popup = new TdxBarPopupMenu(form);
  popup->SetName(L"PanelMenu");
  popup->ItemLinks()->AddItem(open);
  popup->ItemLinks()->AddItem(file);
  popup->SetBarSize(12);
  auto* save = new TdxBarButton(form);
  save->SetName(L"SaveButton");
  save->SetButtonStyle(bsDropDown);
  auto* saveMenu = new TdxBarPopupMenu(form);
  saveMenu->SetName(L"SaveMenu");
  saveMenu->ItemLinks()->AddItem(open);
  save->SetDropDownMenu(saveMenu);
  const String text = WriteFormText(form);
  for (const wchar_t* line : {L"ItemName = 'RecentMenu'", L"ItemName = 'RecentList'", L"ItemName = 'FileMenu'",
                              L"ShowCheck = True", L"BarSize = 12", L"DropDownMenu = SaveMenu"})
    EXPECT_NE(text.find(line), String::npos) << UTF8Encode(line) << "\n" << UTF8Encode(text);
  // A default value is left out of the text, so the check after reading that ShowCaption is true
  // tests the constructor's default.
  EXPECT_EQ(text.find(L"ShowCaption"), String::npos) << "a sub-item shows its caption by default";
  form->Free();

  THostForm* read = MakeForm();
  ASSERT_EQ(ReadFormText(text, read), L"");
  auto* readFile = dynamic_cast<TdxBarSubItem*>(read->FindComponent(L"FileMenu"));
  auto* readRecent = dynamic_cast<TdxBarSubItem*>(read->FindComponent(L"RecentMenu"));
  auto* readPopup = dynamic_cast<TdxBarPopupMenu*>(read->FindComponent(L"PanelMenu"));
  ASSERT_TRUE(readFile && readRecent && readPopup);
  TComponent* readOpen = read->FindComponent(L"OpenButton");
  ASSERT_EQ(readFile->ItemLinks()->Count(), 2);
  EXPECT_EQ(readFile->ItemLinks()->Links(0)->Item(), readRecent) << "linked before it was read";
  EXPECT_EQ(readFile->ItemLinks()->Links(1)->Item(), readOpen);
  // Reads the stored flag, which does not depend on whether a visible link stands before this one.
  EXPECT_TRUE(readFile->ItemLinks()->Links(1)->StoredBeginGroup());
  ASSERT_EQ(readRecent->ItemLinks()->Count(), 1);
  EXPECT_EQ(readRecent->ItemLinks()->Links(0)->Item(), read->FindComponent(L"RecentList"));
  ASSERT_EQ(readPopup->ItemLinks()->Count(), 2);
  EXPECT_EQ(readPopup->ItemLinks()->Links(0)->Item(), readOpen);
  EXPECT_EQ(readPopup->ItemLinks()->Links(1)->Item(), readFile);
  EXPECT_EQ(readPopup->BarSize(), 12);
  EXPECT_TRUE(readFile->ShowCaption());
  EXPECT_EQ(static_cast<TdxBarButton*>(read->FindComponent(L"SaveButton"))->DropDownMenu(),
            read->FindComponent(L"SaveMenu"));
  // Writing the second form again compares every streamed property at once, including those not
  // checked one by one above.
  EXPECT_EQ(WriteFormText(read), text) << "written back unchanged";
  read->Free();
}

// --- Pop-up menus --------------------------------------------------------------------------

TEST(PopupMenu, NeedsAManager) {
  THostForm* form = MakeForm();
  try {
    // The constructor throws, so no object comes into being and no destructor runs; the form is
    // intact and is freed below.
    TdxBarPopupMenu menu(form);
    ADD_FAILURE() << "made without a manager";
  } catch (const EdxException& e) {
    EXPECT_EQ(e.Message(), L"There are no TdxBarManagers available");
  }
  form->Free();
}

TEST_F(MenuTest, APopupMenuClampsItsBandAndRefusesToContainItself) {
  auto* popup = new TdxBarPopupMenu(Form);
  EXPECT_EQ(popup->BarManager(), Manager);
  popup->SetBarSize(-5);
  EXPECT_EQ(popup->BarSize(), 0);
  popup->SetBarSize(12);
  EXPECT_EQ(popup->BarSize(), 12);
  // The chain is now the pop-up, File and Recent. Putting File into Recent would close a ring, so
  // AddItem throws. CanContainItem answers the same question without throwing and hands back the
  // message.
  popup->ItemLinks()->AddItem(File);
  // File contains Recent: Recent may not take File.
  EXPECT_THROW(Recent->ItemLinks()->AddItem(File), EdxException);
  String error;
  EXPECT_FALSE(File->CanContainItem(File, error));
  EXPECT_EQ(error, L"You cannot create recursive menus");
}

TEST_F(MenuTest, APopupMenuOwnLoopDropsCommandsAndEndsWhenTheMenuCloses) {
  auto* popup = new TdxBarPopupMenu(Form);
  popup->ItemLinks()->AddItem(New);
  popup->ItemLinks()->AddItem(Open);
  popup->OnPopup = TNotifyEvent(&Counter, &TCounter::Popup);
  // One command arrives while the menu is open; the menu closes later, and a
  // command posted after that waits for the caller's loop.
  struct TStep {
    // Fires while the menu's own loop is running, so the posted 77 is taken out of the queue by
    // that loop and not by the test.
    static void CALLBACK Command(HWND Window, UINT, UINT_PTR Id, DWORD) {
      KillTimer(Window, Id);
      PostMessageW(Window, WM_COMMAND, 77, 0);
    }
    // Closes the chain first and posts afterwards. The loop must end without fetching another
    // message, or 78 would be lost as well.
    static void CALLBACK Close(HWND Window, UINT, UINT_PTR Id, DWORD) {
      KillTimer(Window, Id);
      if (TCustomdxBarControl* active = GetActiveBarControl()) active->CloseUpChain();
      PostMessageW(Window, WM_COMMAND, 78, 0);
    }
  };
  SetTimer(Form->Handle(), 8, 30, &TStep::Command);
  SetTimer(Form->Handle(), 9, 200, &TStep::Close);
  // Returns when the menu has closed, so both timers have fired by the next line. They must be
  // started before this call, since nothing else would close the menu.
  popup->Popup(300, 300);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_EQ(popup->GetBarControl(), nullptr);
  EXPECT_EQ(Counter.Popups, 1);
  MSG msg{};
  // Gathers what is left in the queue for the form. The filter takes out WM_COMMAND alone and
  // leaves other messages for normal handling.
  std::vector<WPARAM> commands;
  while (PeekMessageW(&msg, Form->Handle(), WM_COMMAND, WM_COMMAND, PM_REMOVE)) commands.push_back(msg.wParam);
  EXPECT_EQ(commands, (std::vector<WPARAM>{78})) << "the command posted while open is lost, the later one arrives";
}

TEST_F(MenuTest, PopupTwiceDoesNothingTheSecondTimeAndARightClickPicksARow) {
  auto* popup = new TdxBarPopupMenu(Form);
  popup->ItemLinks()->AddItem(New);
  popup->ItemLinks()->AddItem(Exit);
  popup->PopupEx(200, 200, 0, 0, false, nullptr, false, nullptr);
  TdxBarSubMenuControl* first = popup->GetBarControl();
  ASSERT_NE(first, nullptr);
  // The menu is already open, so the new position is ignored: the control is the same one and
  // still stands at 200.
  popup->PopupEx(260, 260, 0, 0, false, nullptr, false, nullptr);
  EXPECT_EQ(popup->GetBarControl(), first);
  EXPECT_EQ(first->Left(), 200);
  // A menu opened at a point starts its own chain with no toolbar behind it. The right click on a
  // row below counts as a choice in such a chain.
  EXPECT_TRUE(first->IsContextMenuChain());
  const TPoint row = Centre(first, popup->ItemLinks()->Links(1));
  MoveTo(row);
  RightClick();
  pointer_test::WaitFor([&] { return Counter.Clicks > 0; });
  EXPECT_EQ(Counter.Clicks, 1) << "a right click picks the row of a menu opened at a point";
  EXPECT_EQ(popup->GetBarControl(), nullptr);
}

}  // namespace
