// The painter operations of bars, menus and item kinds in the base, standard
// and enhanced looks: the metric tables, and the drawing checked pixel by
// pixel on memory surfaces, with system colours given by the test and what
// the system draws compared with the system's own call in the same process.
#include <functional>

#include "bars_test_support.h"
#include "syscolors_test_support.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"

namespace {

using namespace bars_test;
// Asks three shared painters for their metrics and lets them draw on memory surfaces, whose pixels
// are then read one by one or compared with a second surface drawn through Win32. A test fills a
// paint-info structure, pins system colours with TSysColors where the result depends on them,
// draws, and reads back. Colours change their byte order on the way: TColor and COLORREF literals
// are 0xBBGGRR, while TSurface::Pixel answers 0xRRGGBB, so TColor(0x0000FF) is read as 0xFF0000. A
// TSurface made without a colour starts white, which is how untouched pixels are recognised.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// These are built during static initialization, before GoogleTest calls the SetUp of the
// environment registered above, so their constructors must not need anything that set-up provides.
// Being const, they take no settings from one test to the next; all that varies goes in through
// the paint-info arguments.
const TdxBarPainter kBase(nullptr);
const TdxBarStandardPainter kStandard(nullptr);
const TdxBarEnhancedPainter kEnhanced(nullptr);

// --- Metrics -------------------------------------------------------------------------------

struct TMetricCase {
  const char* Name;
  // Reduces a metric to one int so that a single table can hold them all: yes-or-no answers are
  // cast to 0 or 1, and of a size or rectangle one member is taken.
  std::function<int(const TdxBarPainter&)> Get;
  // The expected answers of kBase, kStandard and kEnhanced, in that order. A row with three equal
  // numbers says that the look does not change this metric.
  int Base, Standard, Enhanced;
};

TEST(BarPainters, MetricsPerLook) {
  const std::vector<TMetricCase> cases = {
      {"button width for 16", [](const TdxBarPainter& p) { return p.ButtonSize(16).cx; }, 23, 23, 23},
      {"button height for 16", [](const TdxBarPainter& p) { return p.ButtonSize(16).cy; }, 22, 22, 22},
      {"button width for 32", [](const TdxBarPainter& p) { return p.ButtonSize(32).cx; }, 39, 39, 39},
      {"grip room", [](const TdxBarPainter& p) { return p.GripSize(); }, 0, 9, 6},
      {"quick customizing", [](const TdxBarPainter& p) { return int(p.BarAllowsQuickCustomizing()); }, 1, 0, 1},
      {"caption indent", [](const TdxBarPainter& p) { return p.FloatingCaptionIndent(); }, 0, 4, 4},
      {"caption top space", [](const TdxBarPainter& p) { return p.FloatingCaptionTopSpace(); }, 0, 2, 2},
      {"caption bottom space", [](const TdxBarPainter& p) { return p.FloatingCaptionBottomSpace(); }, 0, 1, 1},
      {"caption buttons framed", [](const TdxBarPainter& p) { return int(p.CaptionButtonsHaveFrame()); }, 0, 1, 1},
      {"floating frame", [](const TdxBarPainter& p) { return int(p.FloatingBarHasFrame()); }, 0, 1, 1},
      {"begin-group indent", [](const TdxBarPainter& p) { return p.MenuBeginGroupIndent(); }, 0, 2, 12},
      {"sub-menu border", [](const TdxBarPainter& p) { return p.SubMenuBorderWidth(); }, 2, 3, 3},
      {"recent-group frames", [](const TdxBarPainter& p) { return int(p.SubMenuFramesRecentGroups()); }, 0, 1, 1},
      {"segmented progress", [](const TdxBarPainter& p) { return int(p.ProgressIsSegmented()); }, 0, 1, 1},
      {"small bar",
       [](const TdxBarPainter& p) {
         // An 11 x 16 bar is small for the base look and for neither of the other two, which
         // therefore must not inherit the base answer.
         return int(p.BarIsSmall(TRect{0, 0, 11, 16}));
       },
       1, 0, 0},
      {"separate drop-down look", [](const TdxBarPainter& p) { return int(p.ItemHasSeparateDropDownLook()); }, 0, 1, 1},
      {"docked frame", [](const TdxBarPainter& p) { return p.DockedBarFrameWidths(nullptr, dsTop).Bottom; }, 1, 1, 1},
      {"status top space", [](const TdxBarPainter& p) { return p.StatusBarTopSpace(); }, 2, 2, 2},
      {"separator size", [](const TdxBarPainter& p) { return p.SeparatorSize(); }, 2, 2, 2},
      {"separator caption margin", [](const TdxBarPainter& p) { return p.SeparatorCaptionMargins().Left; }, 6, 6, 6},
      {"check size of 20", [](const TdxBarPainter& p) { return p.SubMenuCheckSize(20); }, 7, 7, 7},
      {"text indent",
       [](const TdxBarPainter& p) {
         // The text starts 3 pixels after the icon column, 24 + 3 = 27. The same 3 gives the text
         // column 43 for an icon column of 40 in the description test further down.
         TdxBarItemPaintInfo item;
         item.IconColumnWidth = 24;
         return p.SubMenuItemTextIndent(item);
       },
       27, 27, 27},
      {"small arrow width", [](const TdxBarPainter& p) { return p.SmallArrowSize().cx; }, 5, 5, 5},
      {"reference text size", [](const TdxBarPainter& p) { return p.MenuReferenceTextSize(); }, 19, 19, 19},
      {"footer line", [](const TdxBarPainter& p) { return p.ScreenTipFooterLineHeight(); }, 3, 3, 3},
  };
  for (const TMetricCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Get(kBase), c.Base);
    EXPECT_EQ(c.Get(kStandard), c.Standard);
    EXPECT_EQ(c.Get(kEnhanced), c.Enhanced);
  }
}

TEST(BarPainters, CaptionSizesComeFromTheNonClientMetrics) {
  NONCLIENTMETRICSW metrics{};
  // SystemParametersInfoW reads cbSize to learn which layout of the structure it is given and
  // fails when it is not set.
  metrics.cbSize = sizeof(metrics);
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));
  // The expected numbers are read from the running system, so the test holds for whatever caption
  // size is configured. The floating caption is one pixel higher than the small caption, and the
  // caption button is a square of the small caption's height.
  EXPECT_EQ(kBase.SmallCaptionHeight(), metrics.iSmCaptionHeight);
  EXPECT_EQ(kBase.FloatingCaptionHeight(), metrics.iSmCaptionHeight + 1);
  EXPECT_EQ(kBase.CaptionButtonSize(), (TSize{metrics.iSmCaptionHeight, metrics.iSmCaptionHeight}));
  EXPECT_EQ(kBase.SizeGripSize(), (TSize{GetSystemMetrics(SM_CXHSCROLL), GetSystemMetrics(SM_CYHSCROLL)}));
}

TEST(BarPainters, ComboAndSpinMetrics) {
  // Pairs of button width and arrow size. The sizes are odd throughout: 16 gives 5, 13, 12, 11 and
  // 8 all give 3, and a button of 4 still gets an arrow of 1.
  const std::vector<std::pair<int, int>> combo = {{12, 3}, {11, 3}, {16, 5}, {13, 3}, {8, 3}, {4, 1}};
  for (auto [width, size] : combo) EXPECT_EQ(dxBarComboArrowSize(width), size) << "combo button " << width;

  EXPECT_EQ(kBase.SpinArrowSize(22), (TSize{7, 4}));
  // For a height of 22 the button is 7 + 8 + 4 - 2 = 17 wide, and the buttons' area takes 2 more,
  // 19. In an item of 80 it therefore starts at 61. Part 0 is the whole area, 1 its upper half
  // down to row 11, 2 the lower half from there.
  EXPECT_EQ(kBase.SpinButtonWidth(22), 7 + 2 * 4 + 4 - 2);
  const TRect item{0, 0, 80, 22};
  const int area = kBase.SpinButtonWidth(22) + 2;
  EXPECT_EQ(kBase.CalcSpinButtonRect(item, 0), (TRect{80 - area, 0, 80, 22}));
  EXPECT_EQ(kBase.CalcSpinButtonRect(item, 1), (TRect{80 - area, 0, 80, 11}));
  EXPECT_EQ(kBase.CalcSpinButtonRect(item, 2), (TRect{80 - area, 11, 80, 22}));
  // An item of 2 x 19 = 38 is the limit case: the area would take exactly half, and that already
  // gives an empty rectangle, so callers must expect one for narrow items.
  EXPECT_EQ(kBase.CalcSpinButtonRect(TRect{0, 0, 2 * area, 22}, 0), TRect{}) << "half of the item or more";

  struct TSpinCase {
    bool Enabled;
    // Up and Down are the expected states: 1 normal, 2 hot, 3 pressed, 4 disabled. Disabled beats
    // everything and pressed beats hot for the same button. With button 2 pressed and 1 hot, each
    // answers for itself: up gives 2, down gives 3.
    int Pressed, Hot, Up, Down;
  };
  // Buttons 1 (up) and 2 (down); 0 names none.
  const std::vector<TSpinCase> spins = {
      {true, 0, 0, 1, 1}, {true, 0, 1, 2, 1},  {true, 1, 1, 3, 1},
      {true, 2, 1, 2, 3}, {false, 1, 1, 4, 4}, {false, 0, 2, 4, 4},
  };
  for (const TSpinCase& c : spins) {
    SCOPED_TRACE(testing::Message() << "enabled " << c.Enabled << " pressed " << c.Pressed << " hot " << c.Hot);
    EXPECT_EQ(kBase.SpinButtonState(c.Enabled, 1, c.Pressed, c.Hot), c.Up);
    EXPECT_EQ(kBase.SpinButtonState(c.Enabled, 2, c.Pressed, c.Hot), c.Down);
  }
}

// A docked bar keeps its mark in a strip of MarkSize at the end of its client rectangle: 120 - 11
// = 109 from the left on horizontal docks, 26 - 11 = 15 from the top on vertical ones. The caption
// passed in counts for a floating bar alone. The one bar structure is changed step by step, so
// later checks build on the settings before them.
TEST(BarPainters, MarkRectangles) {
  TdxBarControlPaintInfo bar;
  bar.ClientRect = TRect{0, 0, 120, 26};
  bar.MarkSize = 11;
  const TRect caption{4, 3, 116, 19};
  struct TCase {
    TdxBarDockingStyle Style;
    TRect Expected;
  };
  for (const TCase& c : std::vector<TCase>{{dsTop, {109, 0, 120, 26}},
                                           {dsBottom, {109, 0, 120, 26}},
                                           {dsLeft, {0, 15, 120, 26}},
                                           {dsRight, {0, 15, 120, 26}}}) {
    bar.DockingStyle = c.Style;
    EXPECT_EQ(kBase.MarkRect(bar, caption), c.Expected) << int(c.Style);
    EXPECT_EQ(kStandard.MarkRect(bar, caption), c.Expected) << int(c.Style);
  }
  bar.DockingStyle = dsNone;
  // Floating, the mark is a square of the caption's height, 19 - 3 = 16, at the caption's right
  // end: 116 - 16 = 100.
  EXPECT_EQ(kBase.MarkRect(bar, caption), (TRect{100, 3, 116, 19}));
  bar.ShowsCloseButton = true;
  bar.CloseButtonWidth = 16;
  // The close button moves the mark left by its width and one pixel of gap: the right edge becomes
  // 116 - 16 - 1 = 99 and the left 99 - 16 = 83.
  EXPECT_EQ(kBase.MarkRect(bar, caption), (TRect{83, 3, 99, 19}));
  EXPECT_EQ(kBase.MarkPaintRect(bar, caption), kBase.MarkRect(bar, caption));
  // With the caption ending at 30 the mark would run from -3 to 13. Its left is held at the
  // caption's 4 and its width of 16 is kept, so it ends at 20 and reaches into the close button's
  // place.
  EXPECT_EQ(kBase.MarkRect(bar, TRect{4, 3, 30, 19}), (TRect{4, 3, 20, 19})) << "never left of the caption";
  // Once the rectangle of the caption buttons is given, the standard and enhanced looks place the
  // mark at its left edge, 70, and make it 13 wide instead of the base look's square of 16.
  bar.CaptionButtonsRect = TRect{70, 3, 116, 19};
  EXPECT_EQ(kStandard.MarkRect(bar, caption), (TRect{70, 3, 83, 19}));
  EXPECT_EQ(kEnhanced.MarkRect(bar, caption), (TRect{70, 3, 83, 19}));
}

// 0xRRGGBB of a COLORREF, as TSurface::Pixel reads it.
uint32_t Rgb(COLORREF C) { return (GetRValue(C) << 16) | (GetGValue(C) << 8) | GetBValue(C); }

// Returns a bitmap filled with one colour; the handle passes to the caller. It is made compatible
// with the screen because a fresh memory DC holds a monochrome bitmap, and a bitmap compatible
// with that would lose the colour.
HBITMAP SolidBitmap(int W, int H, COLORREF Color) {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, W, H);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  HBRUSH brush = CreateSolidBrush(Color);
  RECT r{0, 0, W, H};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  // The bitmap has to leave this DC before it is returned: it can be selected into one DC at a
  // time, and image list functions need it unselected.
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

// Each possible source has a colour of its own: red for the bar's bitmap, blue for the manager's,
// green for the bar colour, 0x00C8C8 for the dock and magenta for the brush. Most cases offer
// several at once, so the pixel tells which one won. The first case has a bar colour and a status
// bar as well, and red must still come out.
TEST(BarPainters, BarBackgroundPrecedence) {
  TBitmap own, managerBar;
  own.SetHandle(SolidBitmap(8, 8, RGB(200, 0, 0)));
  managerBar.SetHandle(SolidBitmap(8, 8, RGB(0, 0, 200)));
  HBRUSH brush = CreateSolidBrush(RGB(200, 0, 200));
  struct TCase {
    const char* Name;
    // Which sources the case offers. Status with ManagerBitmap is the odd pair: the bitmap itself
    // is not drawn, but its presence makes a status bar use its own colour instead of the dock's.
    bool Own, Status, ManagerBitmap;
    TColor Color;
    TdxBarDockingStyle Style;
    uint32_t Expected;
  };
  const std::vector<TCase> cases = {
      {"own bitmap first", true, true, false, TColor(0x00C800), dsTop, 0xC80000},
      {"status bar from the dock", false, true, false, TColor(0x00C800), dsBottom, 0x00C8C8},
      {"status bar with a bar bitmap takes its colour", false, true, true, TColor(0x00C800), dsBottom, 0x00C800},
      {"bar colour", false, false, false, TColor(0x00C800), dsTop, 0x00C800},
      {"docked: the dock's fill", false, false, false, clDefault, dsTop, 0x00C8C8},
      {"floating: the manager's bar bitmap", false, false, true, clDefault, dsNone, 0x0000C8},
      {"floating without one: the brush", false, false, false, clDefault, dsNone, 0xC800C8},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSurface s(20, 20);
    TdxBarControlPaintInfo bar;
    bar.Bounds = bar.ClientRect = TRect{0, 0, 20, 20};
    bar.BackgroundBitmap = c.Own ? &own : nullptr;
    bar.ManagerBarBitmap = c.ManagerBitmap ? &managerBar : nullptr;
    bar.StatusBarLike = c.Status;
    bar.Color = c.Color;
    bar.DockingStyle = c.Style;
    bar.DockColor = TColor(0xC8C800);  // BGR: yellow-green reads 0x00C8C8
    // The bar covers the whole surface but only the rectangle from 2 to 18 is asked for. Pixel
    // (10, 10) shows the source chosen, and (1, 1), inside the bar and outside the rectangle, must
    // stay white.
    kStandard.DrawBarBackground(s.DC(), bar, brush, clBtnFace, bar.Bounds, TRect{2, 2, 18, 18});
    EXPECT_EQ(s.Pixel(10, 10), c.Expected);
    EXPECT_EQ(s.Pixel(1, 1), 0xFFFFFFu) << "nothing outside the rectangle";
  }
  DeleteObject(brush);
}

TEST(BarPainters, HotAndDownButtonSitsOnTheDownSelectedBrush) {
  // Four brushes that cannot be confused. The blue one for a selected item is expected in none of
  // the cases: a hot toolbar button keeps its normal face and is told apart by its edge, and a
  // button that is hot and down takes the fourth brush instead of the third.
  HBRUSH face = CreateSolidBrush(RGB(10, 20, 30)), selected = CreateSolidBrush(RGB(0, 0, 250)),
         down = CreateSolidBrush(RGB(0, 250, 0)), downSelected = CreateSolidBrush(RGB(250, 0, 0));
  struct TCase {
    bool Selected, Down;
    uint32_t Expected;
  };
  for (const TCase& c : std::vector<TCase>{
           {false, false, 0x0A141E}, {true, false, 0x0A141E}, {false, true, 0x00FA00}, {true, true, 0xFA0000}}) {
    SCOPED_TRACE(testing::Message() << "selected " << c.Selected << " down " << c.Down);
    TSurface s(40, 30);
    TdxBarItemPaintInfo item;
    item.ItemRect = TRect{2, 2, 25, 24};
    item.Selected = c.Selected;
    item.Down = c.Down;
    // With no caption and no image given, the middle of the button shows nothing but the brush
    // under test.
    item.ShowsCaption = false;
    item.Brush = face;
    item.SelectedBrush = selected;
    item.DownBrush = down;
    item.DownSelectedBrush = downSelected;
    kStandard.DrawButtonLikeItem(s.DC(), item);
    EXPECT_EQ(s.Pixel(12, 12), c.Expected);
    if (c.Selected || c.Down) {
      // The edge the system draws round it: sunken for down, raised for hot.
      TSurface expected(40, 30);
      RECT r{2, 2, 25, 24};
      DrawEdge(expected.DC(), &r, c.Down ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
      // The top-left and bottom-right corners are enough to tell raised from sunken, as the two
      // edges swap light and dark there. The rectangle's right and bottom are exclusive, so its
      // last pixel is (24, 23).
      EXPECT_EQ(s.Pixel(2, 2), expected.Pixel(2, 2));
      EXPECT_EQ(s.Pixel(24, 23), expected.Pixel(24, 23));
    }
  }
  for (HBRUSH b : {face, selected, down, downSelected}) DeleteObject(b);
}

TEST(BarPainters, CheckMarkBodyIsWhiteOnABlackButtonFace) {
  // Row 1 of the body runs through (x + 3, y + 5) for scale 1.
  for (const bool black : {false, true}) {
    // Lives for one round of the loop, so each round has its own button face. The body is normally
    // black and would vanish on a black face, hence the exchange of black and white.
    TSysColors colors({{COLOR_BTNFACE, black ? TColor(0) : TColor(0xC0C0C0)}});
    TSurface s(20, 20, RGB(0, 0, 255));
    kStandard.DrawCheckMarkGlyph(s.DC(), TPoint{4, 6}, 1, clBtnText, true);
    // From the origin (4, 6), (x + 3, y + 5) is (7, 11). The silver row just above is the same in
    // both rounds, while two rows below the body the opposite colour is expected.
    EXPECT_EQ(s.Pixel(7, 11), black ? 0xFFFFFFu : 0x000000u);
    EXPECT_EQ(s.Pixel(7, 10), 0xC0C0C0u) << "the silver row above it";
    EXPECT_EQ(s.Pixel(7, 13), black ? 0x000000u : 0xFFFFFFu) << "the other colour below";
  }
  TSysColors colors({{COLOR_BTNSHADOW, TColor(0x00FF00)}, {COLOR_BTNHIGHLIGHT, TColor(0xFF0000)}});
  TSurface s(20, 20, RGB(0, 0, 0));
  // The last argument asks for the disabled mark. Shadow is green and highlight blue here, so the
  // green at (7, 11) and (5, 9) also proves that the highlight does not cover the shadow rows.
  kStandard.DrawCheckMarkGlyph(s.DC(), TPoint{4, 6}, 1, clBtnText, false);
  EXPECT_EQ(s.Pixel(7, 11), 0x00FF00u) << "disabled rows in the shadow colour, one lower";
  EXPECT_EQ(s.Pixel(5, 9), 0x00FF00u);
  TSurface none(20, 20, RGB(0, 0, 0));
  kBase.DrawCheckMarkGlyph(none.DC(), TPoint{4, 6}, 1, clBtnText, true);
  EXPECT_EQ(none.Pixel(7, 11), 0u) << "the base look has no check mark of its own";
}

TEST(BarPainters, GripBarsOfTheStandardAndEnhancedLooks) {
  // Highlight reads as green and face as red. Neither is a colour the surfaces start with or are
  // painted over with, so each pixel below names the brush that made it.
  TSysColors colors({{COLOR_BTNHIGHLIGHT, TColor(0x00FF00)}, {COLOR_BTNFACE, TColor(0x0000FF)}});
  TdxBarControlPaintInfo bar;
  bar.ShowsGrip = true;
  const TRect r{0, 0, 60, 26};
  const TRect in{3, 3, 57, 23};  // inside the raised edge, less two
  {
    TSurface s(60, 26, RGB(255, 255, 255));
    // The bars start 2 pixels into the inner rectangle and follow one another directly: columns 2
    // to 4 and 5 to 7 counted from its left. Columns 3 and 6 are their middles, and column 9 lies
    // beyond both.
    kStandard.DrawDockedBarBorder(s.DC(), bar, r);
    // Two bars of 3 from GripOffset 2: highlight pixels at their bottom-left
    // corners, face in their middles.
    EXPECT_EQ(s.Pixel(in.Left + 2, in.Bottom - 1), 0x00FF00u);
    EXPECT_EQ(s.Pixel(in.Left + 5, in.Bottom - 1), 0x00FF00u);
    EXPECT_EQ(s.Pixel(in.Left + 3, 12), 0xFF0000u);
    EXPECT_EQ(s.Pixel(in.Left + 6, 12), 0xFF0000u);
    EXPECT_EQ(s.Pixel(in.Left + 9, 12), 0xFFFFFFu) << "nothing beyond the two bars";
    // The grip is kept out of what is drawn next.
    RECT all{0, 0, 60, 26};
    // The painter leaves the grip excluded from the DC's clip region, so even a fill of everything
    // spares it. A caller that wants to draw there again must save the DC before and restore it
    // afterwards, as DrawGallery does.
    FillRect(s.DC(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(s.Pixel(in.Left + 3, 12), 0xFF0000u);
    EXPECT_EQ(s.Pixel(30, 12), 0u);
  }
  {
    TSurface s(60, 26, RGB(255, 255, 255));
    // Drawn on a new surface, because the clip region of the first one still shuts out the grip.
    // The enhanced bar takes columns 1 to 3, with its middle at 2; a second one would have its
    // middle at 5.
    kEnhanced.DrawDockedBarBorder(s.DC(), bar, r);
    // One bar from GripOffset 1, a pixel shorter at each end.
    EXPECT_EQ(s.Pixel(in.Left + 1, in.Bottom - 2), 0x00FF00u);
    EXPECT_EQ(s.Pixel(in.Left + 2, 12), 0xFF0000u);
    EXPECT_EQ(s.Pixel(in.Left + 2, in.Top), 0xFFFFFFu);
    EXPECT_EQ(s.Pixel(in.Left + 5, 12), 0xFFFFFFu) << "no second bar";
  }
  bar.Vertical = true;
  TSurface s(26, 60, RGB(255, 255, 255));
  // On a vertical bar the grip bars lie across and are stacked downwards. The inner rectangle runs
  // from 3 to 23, so the first bar's highlight corner is at (22, 5), two rows below the top.
  kStandard.DrawDockedBarBorder(s.DC(), bar, TRect{0, 0, 26, 60});
  EXPECT_EQ(s.Pixel(23 - 1, 3 + 2), 0x00FF00u) << "top-right corner on vertical bars";
}

// The painter's drawing against the system's own in the same process.
void ExpectSameAs(const std::function<void(HDC)>& Ours, const std::function<void(HDC)>& Theirs, int W, int H) {
  // Both surfaces start with the same fill, so pixels touched by neither side agree. The
  // differences are counted and checked once, which keeps a wrong drawing from giving a failure
  // for each pixel.
  TSurface a(W, H), b(W, H);
  Ours(a.DC());
  Theirs(b.DC());
  int differ = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) differ += a.Pixel(x, y) != b.Pixel(x, y);
  EXPECT_EQ(differ, 0);
}

TEST(BarPainters, FrameAndCaptionButtonsAreTheSystemsOwn) {
  TdxBarControlPaintInfo bar;
  // The value is used unchanged for CreateSolidBrush below, since both take the colour as
  // 0xBBGGRR.
  bar.CaptionColor = TColor(0x804020);
  for (const bool pressed : {false, true}) {
    SCOPED_TRACE(pressed ? "pressed close" : "close");
    ExpectSameAs(
        [&](HDC DC) {
          kStandard.DrawFloatingCloseButton(DC, bar, pressed, TRect{2, 2, 20, 18});
        },
        [&](HDC DC) {
          HBRUSH b = CreateSolidBrush(0x804020);
          RECT r{2, 2, 20, 18};
          FrameRect(DC, &r, b);
          DeleteObject(b);
          // The outer ring belongs to the caption colour and the system's button fills what is
          // left inside. Without this step the control would cover the ring.
          InflateRect(&r, -1, -1);
          DrawFrameControl(DC, &r, DFC_CAPTION, DFCS_CAPTIONCLOSE | (pressed ? DFCS_PUSHED : 0));
        },
        24, 20);
  }
  // The index is the kind that DrawMDIButton takes: 0 minimise, 1 restore, 2 close. Of its states,
  // 0 is normal, 1 inactive and 4 pushed; all nine pairs must equal DrawFrameControl with the
  // matching flags.
  const UINT kinds[3] = {DFCS_CAPTIONMIN, DFCS_CAPTIONRESTORE, DFCS_CAPTIONCLOSE};
  const std::pair<int, UINT> states[3] = {{0, 0}, {1, DFCS_INACTIVE}, {4, DFCS_PUSHED}};
  for (int kind = 0; kind < 3; ++kind)
    for (auto [state, flag] : states) {
      SCOPED_TRACE(testing::Message() << "MDI kind " << kind << " state " << state);
      ExpectSameAs(
          [&](HDC DC) {
            kStandard.DrawMDIButton(DC, kind, state, false, TRect{1, 1, 17, 15});
          },
          [&](HDC DC) {
            RECT r{1, 1, 17, 15};
            DrawFrameControl(DC, &r, DFC_CAPTION, kinds[kind] | flag);
          },
          18, 16);
    }
  // The flat close button keeps only the system glyph inside its own edge.
  TSurface flat(18, 16);
  kStandard.DrawMDIButton(flat.DC(), 2, 0, true, TRect{1, 1, 17, 15});
  TSurface edge(18, 16);
  RECT r{1, 1, 17, 15};
  DrawEdge(edge.DC(), &r, BDR_RAISEDINNER, BF_RECT);
  // The top row alone is compared with a raised inner edge; it lies on the border, where the glyph
  // does not reach.
  for (int x = 1; x < 17; ++x) EXPECT_EQ(flat.Pixel(x, 1), edge.Pixel(x, 1)) << x;
  // The standard look leaves its push button to DrawFrameControl. The empty text keeps the
  // comparison to the frame; the base look's version, drawn by hand, has a test of its own further
  // down.
  ExpectSameAs(
      [&](HDC DC) {
        kStandard.DrawPushButton(DC, nullptr, TRect{0, 0, 40, 20}, String(), true);
      },
      [&](HDC DC) {
        RECT b{0, 0, 40, 20};
        DrawFrameControl(DC, &b, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
      },
      40, 20);
}

// A sub-item's arrow on a toolbar lies below the item's centre line by what
// the look's sub-item arrow offset answers for the bar's font height.
TEST(BarPainters, AToolbarSubItemsArrowSitsByTheLooksArrowOffset) {
  struct TOffsetPainter : TdxBarPainter {
    using TdxBarPainter::TdxBarPainter;
    int Offset = 0;
    // The answer for large menus is far outside the 40-pixel item, so a painter asking with the
    // wrong flag would lose the arrow or misplace it plainly. The first argument is ignored, which
    // leaves Offset as the one influence on the height.
    int SubItemArrowOffset(int, bool LargeMenu) const override { return LargeMenu ? 100 : Offset; }
  };
  // The top row of the arrow's ink on a 40 x 40 item.
  const auto arrowTop = [](const TdxBarPainter& P, int TextSize) {
    // Finds the arrow by looking for the first row holding a pixel that is not the background
    // green, and answers -1 when nothing was drawn. It needs no knowledge of the arrow's shape, so
    // it can only be used for comparing positions.
    TdxBarItemPaintInfo item;
    item.ItemRect = TRect{0, 0, 40, 40};
    item.ShowsArrow = true;
    item.ArrowSize = 4;
    item.TextSize = TextSize;
    TSurface s(40, 40, RGB(0, 128, 0));
    P.DrawSubItemArrow(s.DC(), item);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        if (s.Pixel(x, y) != 0x008000u) return y;
    return -1;
  };
  TOffsetPainter centred(nullptr);
  // With an offset of 0 the arrow sits on the centre line. The cases measure from this row, so the
  // test must stop if no arrow was found: a reference of -1 would make every difference
  // meaningless.
  const int top = arrowTop(centred, 16);
  ASSERT_GE(top, 0);
  struct TCase {
    const char* What;
    // The offset is subtracted from the position, so a negative one moves the arrow down: -11 puts
    // it 11 rows below the reference and 3 puts it 3 rows above. The base answers from the text
    // size, 8 rows for 16 and (13 + 1) / 2 = 7 for 13.
    int Offset;  // what the look answers; kNone: the base's own answer
    int TextSize, Below;
  };
  constexpr int kNone = 1000;
  const TCase cases[] = {
      {"the base: half an even height", kNone, 16, 8},
      {"the base: half an odd height rounded up", kNone, 13, 7},
      {"a look further down", -11, 16, 11},
      {"a look above the centre line", 3, 16, -3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TOffsetPainter look(nullptr);
    look.Offset = c.Offset;
    // For kNone the shared base painter is measured in place of look, whose Offset then holds the
    // marker value and is never asked for.
    EXPECT_EQ(arrowTop(c.Offset == kNone ? static_cast<const TdxBarPainter&>(kBase) : look, c.TextSize) - top,
              c.Below);
  }
}

TEST(BarPainters, HandDrawnPushButtonTakesTheGivenColours) {
  // Read back as pixels these are red for text, green for face, blue for shadow and cyan for
  // highlight. The button is nested rings: the outer one has text colour at the right and bottom
  // and face at the top, the inner one shadow below and highlight above.
  TSysColors colors({{COLOR_BTNTEXT, TColor(0x0000FF)},
                     {COLOR_BTNFACE, TColor(0x00FF00)},
                     {COLOR_BTNSHADOW, TColor(0xFF0000)},
                     {COLOR_BTNHIGHLIGHT, TColor(0xFFFF00)}});
  TSurface s(40, 20);
  kBase.DrawPushButton(s.DC(), nullptr, TRect{0, 0, 40, 20}, String(), false);
  EXPECT_EQ(s.Pixel(20, 19), 0xFF0000u) << "text colour at the bottom";
  EXPECT_EQ(s.Pixel(39, 10), 0xFF0000u) << "and at the right";
  EXPECT_EQ(s.Pixel(20, 0), 0x00FF00u) << "face at the top";
  EXPECT_EQ(s.Pixel(20, 18), 0x0000FFu) << "inner shadow";
  EXPECT_EQ(s.Pixel(20, 1), 0x00FFFFu) << "inner highlight";
  // Where the inner highlight row meets the shadow column neither colour wins; the corner pixel
  // stays in the face colour.
  EXPECT_EQ(s.Pixel(38, 1), 0x00FF00u) << "the face pixel at the inner top-right corner";
  EXPECT_EQ(s.Pixel(20, 10), 0x00FF00u) << "the face inside";
}

// --- Texts ---------------------------------------------------------------------------------

HFONT MakeFont(int Weight = FW_NORMAL) {
  // A negative height asks for 12 pixels of character height without the internal leading.
  // Antialiasing is off so that a text pixel has exactly the text colour, which the counting of
  // pixels in the tests below depends on. The caller deletes the font, after taking it out of
  // every DC.
  return CreateFontW(-12, 0, 0, 0, Weight, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     NONANTIALIASED_QUALITY, 0, L"Tahoma");
}

TEST(BarPainters, FloatingCaptionTextEndsBeforeItsButtons) {
  HFONT font = MakeFont();
  TdxBarControlPaintInfo bar;
  bar.Caption = L"Formatting";
  bar.CaptionFont = font;
  bar.CaptionColor = TColor(0x800000);
  bar.CaptionTextColor = TColor(0xFFFFFF);
  bar.ShowsCaptionButtons = true;
  HBRUSH brush = CreateSolidBrush(RGB(0, 200, 0));
  const TRect caption{0, 0, 60, 16};
  // The buttons sit at the caption's end: the text keeps its start and ends
  // before them, and their area shows the caption's colour.
  struct Case {
    // With the area starting at 0 the buttons take the whole caption, so there is no room for text
    // and all 60 columns must show the caption colour. Starting at 24 it leaves the first 24
    // columns, where some white must appear; how much depends on the font, hence -1.
    int AreaLeft, TextPixelsLeftOfArea;  // -1: some
  };
  for (const Case c : {Case{0, 0}, Case{24, -1}}) {
    bar.CaptionButtonsRect = TRect{c.AreaLeft, 0, 60, 16};
    TSurface s(60, 20);
    kStandard.DrawFloatingCaption(s.DC(), bar, brush, caption);
    int text = 0, inArea = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 60; ++x) {
        if (x < c.AreaLeft) text += s.Pixel(x, y) == 0xFFFFFF;
        else inArea += s.Pixel(x, y) != 0x000080u;
      }
    if (c.TextPixelsLeftOfArea < 0) {
      EXPECT_GT(text, 0) << "the start of the text shows";
    } else EXPECT_EQ(text, c.TextPixelsLeftOfArea);
    EXPECT_EQ(inArea, 0) << "nothing of the text over the buttons' area, " << c.AreaLeft;
    // Row 16 lies just below the caption, which ends before it. The painter fills it with the
    // brush passed in, no matter how the text was cut.
    EXPECT_EQ(s.Pixel(10, 16), 0x00C800u) << "the line below the caption all the same";
  }
  // Without caption buttons the text starts 2 pixels in, on the caption colour,
  // as the system writes it with the same font.
  bar.ShowsCaptionButtons = false;
  TSurface ours(60, 20), theirs(60, 20);
  kStandard.DrawFloatingCaption(ours.DC(), bar, brush, caption);
  HGDIOBJ old = SelectObject(theirs.DC(), font);
  SetTextColor(theirs.DC(), 0xFFFFFF);
  SetBkColor(theirs.DC(), 0x800000);
  SIZE wg{};
  GetTextExtentPoint32W(theirs.DC(), L"Wg", 2, &wg);
  RECT clip{0, 0, 60, 16};
  // The line is centred by the height of "Wg", a pair with both a tall letter and one below the
  // base line, so captions without such letters sit at the same height. ETO_OPAQUE fills the whole
  // clip rectangle with the background colour, and 10 is the number of characters in the text.
  ExtTextOutW(theirs.DC(), 2, (16 - wg.cy) / 2, ETO_CLIPPED | ETO_OPAQUE, &clip, L"Formatting", 10, nullptr);
  // The font must be out of the DC before it is deleted at the end, since GDI does not delete a
  // font that is still selected.
  SelectObject(theirs.DC(), old);
  int differ = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 60; ++x) differ += ours.Pixel(x, y) != theirs.Pixel(x, y);
  EXPECT_EQ(differ, 0);
  DeleteObject(brush);
  DeleteObject(font);
}

TEST(BarPainters, AThreeLineDescriptionIsDrawnAsTwoWithAnEllipsis) {
  HFONT font = MakeFont();
  TSurface s(220, 60);
  // The splitting below measures with whatever font the DC holds, so the item's font has to be
  // selected first.
  SelectObject(s.DC(), font);
  const String text =
      L"Opens the wall layout of the selected preset and shows every source "
      L"assigned to its screens, ready to be switched";
  String first, second;
  // The item below is 220 wide, its text column from 43, less the text size of
  // 30 at the right.
  const int width = 220 - 43 - 30;
  kBase.SplitMenuDescription(s.DC(), text, width, first, second);
  SIZE extent{};
  GetTextExtentPoint32W(s.DC(), first.c_str(), int(first.size()), &extent);
  EXPECT_LE(extent.cx, width);
  // The text is broken at a space, and that space belongs to neither part. The rest is not broken
  // again, however long it is; cutting it is left to the drawing.
  EXPECT_EQ(first + L" " + second, text) << "the second line holds all the rest";
  GetTextExtentPoint32W(s.DC(), second.c_str(), int(second.size()), &extent);
  EXPECT_GT(extent.cx, width) << "the rest needs more than one line";

  // Drawn in a large menu item: the two lines below the bold caption, the
  // second cut with an ellipsis where DrawText cuts it.
  TdxBarItemPaintInfo item;
  item.InMenu = true;
  item.ItemRect = TRect{0, 0, 220, 60};
  item.IconColumnWidth = 40;
  item.TextSize = 30;
  item.Font = font;
  item.Caption = L"Layout";
  item.Description = text;
  item.ShowsDescription = true;
  item.ShowsGlyph = false;
  HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  item.Brush = white;
  kBase.DrawButtonLikeItem(s.DC(), item);
  TSurface expected(220, 60);
  SelectObject(expected.DC(), font);
  const int h = [&] {
    SIZE wg{};
    GetTextExtentPoint32W(expected.DC(), L"Wg", 2, &wg);
    return int(wg.cy);
  }();
  // Three lines of height h, the caption and two of description, leave 60 - 3h, shared out in
  // quarters. Two quarters stay below the description. If h were 14, a quarter would be 18 / 4 = 4
  // and the description would start at 60 - (8 + 28) = 24.
  const int top = 60 - (2 * ((60 - 3 * h) / 4) + 2 * h);
  SetBkMode(expected.DC(), TRANSPARENT);
  SetTextColor(expected.DC(), GetSysColor(COLOR_BTNTEXT));
  // Both lines run from the text column 40 + 3 = 43 to 220 - 30 = 190, which is the width of 147
  // used for splitting.
  RECT line1{43, top, 190, top + h}, line2{43, top + h, 190, top + 2 * h};
  const UINT format = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_LEFT | DT_TOP;
  DrawTextW(expected.DC(), first.c_str(), int(first.size()), &line1, format);
  DrawTextW(expected.DC(), second.c_str(), int(second.size()), &line2, format);
  int differ = 0, ink = 0;
  // Just the two description rows are compared. The caption above them is drawn bold by the
  // painter and has no counterpart on the expected surface.
  for (int y = top; y < top + 2 * h; ++y)
    for (int x = 0; x < 220; ++x) {
      differ += s.Pixel(x, y) != expected.Pixel(x, y);
      ink += expected.Pixel(x, y) != 0xFFFFFF;
    }
  EXPECT_EQ(differ, 0);
  // Two blank surfaces would agree as well, so the expected one must hold a fair amount of text.
  EXPECT_GT(ink, 100);
  // Both DCs still hold the font, and putting a stock font in its place is what allows the
  // deletion below.
  SelectObject(s.DC(), GetStockObject(SYSTEM_FONT));
  SelectObject(expected.DC(), GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}

// --- Progress ------------------------------------------------------------------------------

struct TProgressCase {
  const char* Name;
  // The filled length is the share of the range times the bar's 100 pixels. For position 30
  // between 20 and 40 that is 10 / 20, so 50 pixels and the same blocks as for 50 between 0 and
  // 100.
  int Position, Min, Max;
  std::vector<std::pair<int, int>> Blocks;  // [from, to) along the bar
};

TEST(BarPainters, ProgressBlocksAndEmptyRanges) {
  TSysColors colors({{COLOR_HIGHLIGHT, TColor(0x0000FF)}});
  // Blocks repeat every 10 pixels and the last one is cut where the filled length ends: 55 gives a
  // block from 50 to 55. A position past the maximum counts as full, ending with 90 to 98. An
  // empty or reversed range shows no block at all, so the painter has to deal with it before
  // dividing.
  HBRUSH back = CreateSolidBrush(RGB(0, 255, 0));
  // Thickness 12: blocks of 8 with gaps of 2.
  const std::vector<TProgressCase> cases = {
      {"half", 50, 0, 100, {{0, 8}, {10, 18}, {20, 28}, {30, 38}, {40, 48}}},
      {"last block cut", 55, 0, 100, {{0, 8}, {10, 18}, {20, 28}, {30, 38}, {40, 48}, {50, 55}}},
      {"offset range", 30, 20, 40, {{0, 8}, {10, 18}, {20, 28}, {30, 38}, {40, 48}}},
      {"maximum equal to minimum", 5, 5, 5, {}},
      {"maximum below minimum", 5, 10, 0, {}},
      {"below the minimum", -10, 0, 100, {}},
      {"beyond the maximum",
       500,
       0,
       10,
       {{0, 8}, {10, 18}, {20, 28}, {30, 38}, {40, 48}, {50, 58}, {60, 68}, {70, 78}, {80, 88}, {90, 98}}},
  };
  for (const bool vertical : {false, true})
    for (const TProgressCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.Name << (vertical ? " vertical" : ""));
      TSurface s(vertical ? 12 : 100, vertical ? 100 : 12);
      TdxBarItemPaintInfo item;
      item.Vertical = vertical;
      item.Position = c.Position;
      item.Min = c.Min;
      item.Max = c.Max;
      item.Brush = item.BarBrush = back;
      kStandard.DrawProgress(s.DC(), item, TRect{0, 0, vertical ? 12 : 100, vertical ? 100 : 12});
      // Follows the middle of the bar along its length, where each pixel must be either highlight
      // or background. For a vertical bar the length runs downwards, so its blocks are counted
      // from the top as well.
      for (int at = 0; at < 100; ++at) {
        bool inBlock = false;
        for (auto [from, to] : c.Blocks) inBlock = inBlock || (at >= from && at < to);
        const uint32_t p = vertical ? s.Pixel(6, at) : s.Pixel(at, 6);
        // A wrong block would fail at many places, so the test ends at the first one.
        ASSERT_EQ(p, inBlock ? 0xFF0000u : 0x00FF00u) << "at " << at;
      }
    }
  // A smooth bar is one block.
  TSurface s(100, 12);
  TdxBarItemPaintInfo item;
  item.SmoothProgress = true;
  item.Position = 50;
  item.Brush = item.BarBrush = back;
  kStandard.DrawProgress(s.DC(), item, TRect{0, 0, 100, 12});
  // Pixel 9 falls into the first gap, 8 to 10, of a segmented bar, so finding it filled tells the
  // two kinds apart. Pixel 50 is the first one past the filled half.
  EXPECT_EQ(s.Pixel(9, 6), 0xFF0000u);
  EXPECT_EQ(s.Pixel(50, 6), 0x00FF00u);
  DeleteObject(back);
}

// --- Separators and lines ------------------------------------------------------------------

TEST(BarPainters, SeparatorsAreEtchedLines) {
  HBRUSH back = CreateSolidBrush(RGB(0, 255, 0));
  TdxBarControlPaintInfo bar;
  bar.Bounds = bar.ClientRect = TRect{0, 0, 40, 30};
  bar.Color = TColor(0x00FF00);
  bar.ToolbarBrush = back;
  ExpectSameAs(
      [&](HDC DC) {
        // Of the 6 pixels, the middle two carry the etched line and the two on either side are
        // filled with the background: 10 to 12, 12 to 14, 14 to 16. The flag says whether the line
        // is horizontal, and the second comparison is the same layout turned.
        kStandard.DrawToolbarSeparator(DC, bar, false, back, TRect{10, 0, 16, 30});
      },
      [&](HDC DC) {
        RECT bands[2] = {{10, 0, 12, 30}, {14, 0, 16, 30}};
        for (RECT& b : bands) FillRect(DC, &b, back);
        RECT line{12, 0, 14, 30};
        DrawEdge(DC, &line, EDGE_ETCHED, BF_LEFT);
      },
      40, 30);
  ExpectSameAs(
      [&](HDC DC) {
        kStandard.DrawToolbarSeparator(DC, bar, true, back, TRect{0, 10, 40, 16});
      },
      [&](HDC DC) {
        RECT bands[2] = {{0, 10, 40, 12}, {0, 14, 40, 16}};
        for (RECT& b : bands) FillRect(DC, &b, back);
        RECT line{0, 12, 40, 14};
        DrawEdge(DC, &line, EDGE_ETCHED, BF_TOP);
      },
      40, 30);
  // A captioned menu separator: its caption, a line at its top (none when it
  // comes first) and one at its bottom.
  HFONT font = MakeFont(FW_BOLD);
  for (const bool first : {false, true}) {
    TSurface s(80, 24);
    TdxBarItemPaintInfo item;
    item.InMenu = true;
    item.ItemRect = TRect{0, 0, 80, 24};
    item.Caption = L"Presets";
    item.Font = font;
    item.ShowsGlyph = false;
    item.FirstInBar = first;
    item.Brush = item.BarBrush = back;
    kStandard.DrawSeparatorItem(s.DC(), item, bar);
    TSurface line(80, 24);
    RECT top{0, 0, 80, 2};
    // An etched line is two pixels thick with a different shade in each row. Its first row serves
    // as the model for both lines of the item, at row 0 and, in a height of 24, at row 22.
    DrawEdge(line.DC(), &top, EDGE_ETCHED, BF_TOP);
    // The first item of a menu has nothing above to be separated from, so its top row keeps the
    // green background.
    EXPECT_EQ(s.Pixel(40, 0), first ? 0x00FF00u : line.Pixel(40, 0)) << first;
    EXPECT_EQ(s.Pixel(40, 22), line.Pixel(40, 0)) << first;
  }
  DeleteObject(font);
  DeleteObject(back);
}

// --- Spin, header, edit and menu pieces ----------------------------------------------------

TEST(BarPainters, SpinArrowsAndButtons) {
  TSysColors colors(
      {{COLOR_BTNTEXT, TColor(0x0000FF)}, {COLOR_BTNSHADOW, TColor(0x00FF00)}, {COLOR_BTNHIGHLIGHT, TColor(0xFF0000)}});
  // An up arrow 7 wide centred in its rectangle: the base row at the bottom, the apex three rows above.
  TSurface up(20, 20);
  // The rectangle is 7 wide and 4 high, and the rows widen by two pixels each: 1, 3, 5 and 7. So
  // row 7 has the single pixel 8, and row 10 runs from 5 to 11.
  kStandard.DrawSpinArrow(up.DC(), TRect{5, 7, 12, 11}, 7, true, true, false);
  for (int x = 5; x < 12; ++x) EXPECT_EQ(up.Pixel(x, 10), 0xFF0000u) << x;
  EXPECT_EQ(up.Pixel(4, 10), 0xFFFFFFu);
  EXPECT_EQ(up.Pixel(8, 7), 0xFF0000u) << "the apex";
  EXPECT_EQ(up.Pixel(7, 7), 0xFFFFFFu);
  EXPECT_EQ(up.Pixel(8, 6), 0xFFFFFFu);
  TSurface down(20, 20);
  kStandard.DrawSpinArrow(down.DC(), TRect{5, 10, 12, 14}, 7, false, false, false);
  EXPECT_EQ(down.Pixel(5, 10), 0x00FF00u) << "disabled: the shadow colour";
  // A disabled arrow is drawn twice, in highlight shifted by (1, 1) and then in shadow over it.
  // The shifted base row ends at (12, 11), where the narrower second row of the shadow arrow does
  // not cover it.
  EXPECT_EQ(down.Pixel(12, 11), 0x0000FFu) << "over the highlight one pixel right and down";
  EXPECT_EQ(down.Pixel(8, 13), 0x00FF00u) << "the apex below";

  EXPECT_EQ(kBase.SpinArrowOrigin(TRect{0, 0, 15, 11}, 4, 4, false), (TPoint{4, 3}));
  EXPECT_EQ(kBase.SpinArrowOrigin(TRect{0, 0, 15, 11}, 4, 4, true), (TPoint{4, 6}));
  const TRect item{0, 0, 80, 22};
  // For this item the buttons start at 61, so the text ends at 60, one pixel before them.
  // CalcSpinEditParts additionally takes the border margin off, as the last part test shows.
  EXPECT_EQ(kBase.CalcSpinTextRect(item).Right, kBase.CalcSpinButtonRect(item, 0).Left - 1);

  // A pressed button: sunken, as the system draws the edge.
  HBRUSH back = CreateSolidBrush(RGB(0, 255, 255));
  TdxBarItemPaintInfo spin;
  spin.BarBrush = spin.Brush = back;
  spin.ArrowOffset = 4;
  TSurface pressed(20, 12), edge(20, 12);
  // The arguments after the item are the button, 1 for the upper one, and its state as
  // SpinButtonState answers it: 3 is pressed here and 1 is normal below.
  kStandard.DrawSpinButton(pressed.DC(), spin, 1, 3, TRect{0, 0, 15, 11});
  RECT r{0, 0, 15, 11};
  DrawEdge(edge.DC(), &r, BDR_SUNKENOUTER, BF_RECT);
  EXPECT_EQ(pressed.Pixel(0, 0), edge.Pixel(0, 0));
  EXPECT_EQ(pressed.Pixel(14, 10), edge.Pixel(14, 10));
  TSurface normal(20, 12);
  kStandard.DrawSpinButton(normal.DC(), spin, 1, 1, TRect{0, 0, 15, 11});
  EXPECT_EQ(normal.Pixel(0, 0), 0x00FFFFu) << "not hot: a frame in the bar's brush";
  DeleteObject(back);
}

TEST(BarPainters, EditColoursMarginsAndBorder) {
  // Such an unusual colour can hardly come out by chance: a disabled edit is expected to answer
  // it, so the painter must read the colour back from the brush.
  HBRUSH bar = CreateSolidBrush(RGB(1, 2, 3));
  EXPECT_EQ(kBase.EditColor(true, clDefault, bar), clWindow);
  EXPECT_EQ(kBase.EditColor(true, TColor(0x123456), bar), TColor(0x123456)) << "the item's StyleEdit colour";
  EXPECT_EQ(kBase.EditColor(false, TColor(0x123456), bar), TColor(RGB(1, 2, 3))) << "disabled: the bar's colour";
  EXPECT_EQ(kBase.EditFontColor(true, clDefault), clWindowText);
  EXPECT_EQ(kBase.EditFontColor(true, TColor(0x00AA00)), TColor(0x00AA00));
  // A disabled item ignores the style's colours for both text and background, while an enabled one
  // replaces just clDefault with the window colours.
  EXPECT_EQ(kBase.EditFontColor(false, TColor(0x00AA00)), clGrayText);

  TdxBarItemPaintInfo item;
  item.GlyphSize = 16;
  item.ShowsGlyph = false;
  // The rectangles hold margins, not positions. Part 0 is the caption and part 1 the glyph;
  // without a glyph the caption takes a left margin of 2 itself.
  EXPECT_EQ(kBase.EditPartMargins(item, 0), (TRect{2, 0, 4, 0})) << "no glyph";
  item.ShowsGlyph = true;
  EXPECT_EQ(kBase.EditPartMargins(item, 0), (TRect{0, 0, 4, 0}));
  // A 16-pixel glyph has a button width of 23, as in the metric table. The 7 pixels over are split
  // into 3 on the left and 4 on the right.
  EXPECT_EQ(kBase.EditPartMargins(item, 1), (TRect{3, 0, 4, 0})) << "the glyph centred in the button width";
  item.InMenu = true;
  EXPECT_EQ(kBase.EditPartMargins(item, 0), (TRect{2, 0, 4, 0}));
  EXPECT_EQ(kBase.EditPartMargins(item, 1), (TRect{4, 0, 0, 0}));
  item.Selected = true;
  // A selected menu item paints its caption as a solid area but leaves the margin out. On a
  // toolbar, being selected does not make the caption solid, so the menu flag is needed as well.
  EXPECT_TRUE(kBase.EditCaptionSolid(item));
  EXPECT_FALSE(kBase.EditMarginSolid(item));
  item.InMenu = false;
  EXPECT_FALSE(kBase.EditCaptionSolid(item));

  // Selected: a sunken outer ring as the system draws it; the rectangle ends two smaller.
  item.BarBrush = bar;
  TSurface s(40, 20), edge(40, 20);
  TRect r{0, 0, 40, 20};
  // The rectangle is passed by reference and comes back as the room inside the border: one pixel
  // for the sunken ring and one for the inner ring on each side. Callers place the edit's content
  // by it, as DrawGallery does.
  kBase.DrawEditBorder(s.DC(), item, false, r);
  EXPECT_EQ(r, (TRect{2, 2, 38, 18}));
  RECT e{0, 0, 40, 20};
  DrawEdge(edge.DC(), &e, BDR_SUNKENOUTER, BF_RECT);
  EXPECT_EQ(s.Pixel(0, 0), edge.Pixel(0, 0));
  EXPECT_EQ(s.Pixel(39, 19), edge.Pixel(39, 19));
  EXPECT_EQ(s.Pixel(1, 1), 0x010203u) << "the inner ring in the bar's brush";
  EXPECT_EQ(s.Pixel(2, 2), 0xFFFFFFu);
  DeleteObject(bar);
}

TEST(BarPainters, HeadersAndRecentGroupFrames) {
  HBRUSH bar = CreateSolidBrush(RGB(0, 255, 0)), selected = CreateSolidBrush(RGB(255, 0, 0));
  TdxBarItemPaintInfo header;
  header.ItemRect = TRect{0, 0, 100, 18};
  header.BarBrush = bar;
  header.SelectedBrush = selected;
  header.Caption = L"Recent";
  header.ArrowSize = 3;
  TSurface plain(100, 18);
  kBase.DrawHeaderItem(plain.DC(), header, false);
  // The row at the top belongs to the bar and is not covered by the header's own fill, which
  // starts below it.
  EXPECT_EQ(plain.Pixel(50, 0), 0x00FF00u) << "the line at the top in the bar's background";
  // No colours are pinned yet, so the expectation is taken from the system at run time. TSysColors
  // comes later in this test, after the header checks.
  EXPECT_EQ(plain.Pixel(2, 10), Rgb(GetSysColor(COLOR_BTNSHADOW)));
  header.Selected = true;
  TSurface hot(100, 18);
  kBase.DrawHeaderItem(hot.DC(), header, true);
  EXPECT_EQ(hot.Pixel(2, 10), 0xFF0000u);

  // Standard recent-group frames: the line above a change of group in the
  // colour of the item's side, the highlight pixels at the group's corners.
  TSysColors colors({{COLOR_BTNHIGHLIGHT, TColor(0x0000FF)}, {COLOR_BTNSHADOW, TColor(0x00FFFF)}});
  TdxBarControlPaintInfo menu;
  menu.ClientRect = TRect{0, 0, 120, 100};
  menu.ToolbarBrush = bar;
  TdxBarItemPaintInfo item;
  item.ItemRect = TRect{4, 20, 100, 40};
  // The side of the group decides the colours: highlight, read as red, for a recent item and
  // shadow, read as yellow, for a non-recent one. The pixel at 101 is in the item's right margin,
  // filled with the bar's brush just for the non-recent side.
  for (const bool nonRecent : {false, true}) {
    TSurface s(120, 100);
    item.NonRecent = nonRecent;
    kStandard.SubMenuDrawItemFrame(s.DC(), menu, item, true);
    EXPECT_EQ(s.Pixel(3, 19), nonRecent ? 0xFFFF00u : 0xFF0000u) << "one pixel further left, just above";
    EXPECT_EQ(s.Pixel(101, 30), nonRecent ? 0x00FF00u : 0xFFFFFFu) << "two pixels right of a non-recent item";
  }
  // NonRecent is still true from the last round of the loop, so this is a non-recent group made of
  // a single item. It has both ends at once: the corner above its first item and the fill below
  // its last one down to row 99.
  item.FirstInBar = item.LastInBar = true;
  TSurface s(120, 100);
  kStandard.SubMenuDrawItemFrame(s.DC(), menu, item, false);
  EXPECT_EQ(s.Pixel(101, 18), 0xFF0000u) << "(right + 1, top - 2)";
  EXPECT_EQ(s.Pixel(2, 99), 0xFF0000u) << "(left - 2, client height - 1)";
  EXPECT_EQ(s.Pixel(50, 70), 0x00FF00u) << "below the last item down to the client bottom";
  TSurface none(120, 100);
  kBase.SubMenuDrawItemFrame(none.DC(), menu, item, true);
  EXPECT_EQ(none.Pixel(50, 70), 0xFFFFFFu) << "the base look frames nothing";
  DeleteObject(bar);
  DeleteObject(selected);
}

TEST(BarPainters, StaticItemIndentsAndBorders) {
  HBRUSH bar = CreateSolidBrush(RGB(0, 255, 0));
  TdxBarItemPaintInfo label;
  label.ItemRect = TRect{0, 0, 80, 20};
  label.BarBrush = bar;
  label.BorderStyle = 4;
  TSurface s(80, 20);
  // In spite of its name the method also paints: it fills the indents with the bar's brush, as the
  // two pixels below show. What it returns is the room inside: 5 + 2 = 7 on the left, 80 - 7 - 2 =
  // 71 on the right, and the border of 2 alone at top and bottom.
  EXPECT_EQ(kBase.CalcStaticItemSize(s.DC(), label, 5, 7), (TRect{7, 2, 71, 18})) << "indents, then the bump";
  EXPECT_EQ(s.Pixel(2, 10), 0x00FF00u);
  EXPECT_EQ(s.Pixel(76, 10), 0x00FF00u);
  label.Vertical = true;
  label.BorderStyle = 3;
  // On a vertical bar the indents move to top and bottom: 5 + 2 = 7 and 20 - 7 - 2 = 11, while the
  // sides lose just the border, 2 and 78.
  EXPECT_EQ(kBase.CalcStaticItemSize(s.DC(), label, 5, 7), (TRect{2, 7, 78, 11}));
  const std::vector<std::pair<int, int>> widths = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}};
  // Border widths by style. The table goes from no border through 1 pixel for styles 1 and 2 to 2
  // pixels for styles 3 and 4.
  for (auto [style, width] : widths) {
    label.BorderStyle = style;
    EXPECT_EQ(kBase.StaticBorderWidths(label).Left, width) << style;
  }
  DeleteObject(bar);
}

TEST(BarPainters, StatusBarGripAndEditItems) {
  HBRUSH bar = CreateSolidBrush(RGB(0, 255, 0));
  TdxBarControlPaintInfo status;
  status.Bounds = status.ClientRect = TRect{0, 0, 120, 24};
  status.Color = TColor(0x00FF00);
  status.StatusBarLike = true;
  status.ManagerBarBitmap = nullptr;
  // Blue when read back, against a green bar colour. As in the precedence test, a status bar
  // without a manager bitmap takes the dock's colour, so the grip's strip must not come out green.
  status.DockColor = TColor(0xFF0000);
  status.ShowsSizeGrip = true;
  TSurface s(120, 24);
  kStandard.DrawStatusBarSizeGrip(s.DC(), status);
  const TSize grip = kStandard.SizeGripSize();
  EXPECT_EQ(s.Pixel(120 - grip.cx, 0), 0x0000FFu) << "the strip from the dock's fill, as status bars take it";
  EXPECT_EQ(s.Pixel(120 - grip.cx - 1, 0), 0xFFFFFFu) << "nothing left of the strip";
  status.ShowsSizeGrip = false;
  TSurface none(120, 24);
  kStandard.DrawStatusBarSizeGrip(none.DC(), status);
  EXPECT_EQ(none.Pixel(119, 0), 0xFFFFFFu);

  // An edit item: its value on the style's colour, the caption right-aligned before the edit part.
  TdxBarItemPaintInfo edit;
  edit.ItemRect = TRect{0, 0, 160, 22};
  edit.BarBrush = edit.Brush = bar;
  edit.ShowsGlyph = false;
  edit.Caption = L"Wall";
  HFONT font = MakeFont();
  edit.Font = font;
  TSurface e(160, 22);
  // The rectangles are the caption, the glyph, empty here, and the edit part. The caption keeps a
  // right margin of 4, columns 46 to 49, so column 48 shows background even though the text is
  // aligned to the right. Column 150 is far from the single digit and shows the edit's ground.
  kStandard.DrawEditItem(e.DC(), edit, TRect{0, 0, 50, 22}, TRect{}, TRect{50, 0, 160, 22}, L"3");
  EXPECT_EQ(e.Pixel(48, 2), 0x00FF00u) << "the caption's right margin in the bar's background";
  EXPECT_EQ(e.Pixel(150, 11), Rgb(GetSysColor(COLOR_WINDOW))) << "the value on the edit colour";
  TSurface styled(160, 22);
  // Empty text leaves the background fill alone to be seen, which makes the colour and the limits
  // of the rectangle readable at any pixel.
  kStandard.DrawEditText(styled.DC(), edit, TColor(0x0000FF), clDefault, TRect{10, 2, 150, 20}, L"");
  EXPECT_EQ(styled.Pixel(80, 10), 0xFF0000u) << "the style's own colour";
  EXPECT_EQ(styled.Pixel(5, 10), 0xFFFFFFu) << "clipped to the rectangle";
  TColor text{}, back{};
  // For a disabled edit the two results leave through the last two arguments, and the style's text
  // colour has no effect on the first.
  kStandard.EditColors(false, TColor(0x0000FF), TColor(0x00FF00), bar, text, back);
  EXPECT_EQ(text, clGrayText);
  EXPECT_EQ(back, TColor(RGB(0, 255, 0)));
  DeleteObject(font);
  DeleteObject(bar);
}

TEST(BarPainters, AnEditTakesTheLookOfTheManagersStyle) {
  THostForm* form = MakeForm();
  auto* manager = new TdxBarManager(form);
  for (const TdxBarManagerStyle style : {bmsStandard, bmsFlat, bmsOffice11}) {
    manager->SetStyle(style);
    TcxLookAndFeel ours(nullptr), direct(nullptr);
    // A name left from before must be cleared by the assignment, as an edit with a skin would not
    // follow the manager's style. The expected kind is asked from the manager directly, so this
    // test does not repeat the table of styles.
    ours.SetSkinName(L"Left over");
    kStandard.AssignEditLookAndFeel(manager, &ours);
    manager->ApplyStyleToLookAndFeel(&direct);
    EXPECT_EQ(ours.SkinName(), L"") << int(style);
    EXPECT_EQ(ours.Kind(), direct.Kind()) << int(style);
  }
  kStandard.AssignEditLookAndFeel(nullptr, nullptr);  // nothing to give, nothing done
  form->Free();
}

// --- Gallery -------------------------------------------------------------------------------

HIMAGELIST GalleryGlyphs(TCustomImageList& List) {
  HIMAGELIST handle = List.Handle();
  const COLORREF colors[3] = {RGB(30, 110, 200), RGB(200, 60, 40), RGB(40, 150, 60)};
  for (COLORREF c : colors) {
    // Magenta stands for transparent: ImageList_AddMasked turns that colour into the mask, so only
    // the ellipse shows when the glyph is drawn.
    HBITMAP bitmap = SolidBitmap(16, 16, RGB(255, 0, 255));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(c);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Ellipse(dc, 1, 1, 15, 15);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
    // The bitmap must be unselected before it is added. The list stores its own copy, so the
    // bitmap can be deleted straight after, and a fresh one is made for each colour because adding
    // with a mask may alter the source.
    SelectObject(dc, old);
    DeleteDC(dc);
    ImageList_AddMasked(handle, bitmap, RGB(255, 0, 255));
    DeleteObject(bitmap);
  }
  return handle;
}

// Draws one look's pieces into a panel 300 wide and 440 high that starts at Left. It checks
// nothing itself; the picture is for looking at. The DC is handed back with its font, brush, clip
// region and origin as they were, so a second panel can follow on the same DC.
void DrawGallery(HDC DC, const TdxBarPainter& P, int Left, TCustomImageList* Images, HFONT Font) {
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  TdxBarControlPaintInfo bar;
  bar.Bounds = bar.ClientRect = TRect{Left, 0, Left + 300, 440};
  bar.ToolbarBrush = face;
  bar.DockColor = clBtnFace;
  bar.DockingStyle = dsTop;
  bar.ShowsGrip = true;
  RECT all{Left, 0, Left + 300, 440};
  FillRect(DC, &all, face);
  // A docked toolbar: grip, buttons in every state, a separator and a split button.
  const int save = SaveDC(DC);
  // This excludes the grip from the clip region of the DC, and the RestoreDC after the separator
  // lifts that again.
  P.DrawDockedBarBorder(DC, bar, TRect{Left + 4, 4, Left + 292, 34});
  const char* const captions[] = {"Open", "Hot", "Down", "Off"};
  // Past the bar's left edge, the 3 pixels of its border, the look's own grip and a gap of 2. With
  // Left at 0 and a grip of 9 the first button starts at 18; a grip of 6 would put it at 15.
  int x = Left + 4 + 3 + P.GripSize() + 2;
  for (int state = 0; state < 4; ++state) {
    TdxBarItemPaintInfo item;
    item.ItemRect = TRect{x, 7, x + 62, 29};
    item.Selected = state == 1;
    item.Down = state == 2;
    item.Enabled = state != 3;
    item.Brush = item.BarBrush = face;
    item.Images = Images;
    // There are three glyphs for four buttons, so the last one takes the first glyph again.
    item.ImageIndex = state % 3;
    item.Font = Font;
    item.Caption = String(captions[state], captions[state] + strlen(captions[state]));
    P.DrawButtonLikeItem(DC, item);
    x += 63;
  }
  P.DrawToolbarSeparator(DC, bar, false, face, TRect{x, 7, x + P.ToolbarSeparatorSize(), 29});
  RestoreDC(DC, save);

  // Split and plain drop-down buttons, combo buttons, ellipsis, push and spin buttons.
  TdxBarItemPaintInfo split;
  split.ItemRect = TRect{Left + 8, 44, Left + 42, 66};
  split.SplitButton = split.ShowsArrow = true;
  split.ShowsCaption = false;
  split.Selected = true;
  split.Brush = split.BarBrush = face;
  split.Images = Images;
  split.ImageIndex = 0;
  P.DrawButtonLikeItem(DC, split);
  split.ItemRect = TRect{Left + 48, 44, Left + 82, 66};
  // The same structure is drawn a second time, still selected, so the two pictures differ in the
  // dropped-down state alone.
  split.DroppedDown = true;
  P.DrawButtonLikeItem(DC, split);
  TdxBarItemPaintInfo combo;
  combo.Brush = combo.BarBrush = face;
  combo.Selected = true;
  P.DrawComboButton(DC, combo, TRect{Left + 92, 44, Left + 108, 66});
  combo.Selected = false;
  P.DrawComboButton(DC, combo, TRect{Left + 112, 44, Left + 124, 66});
  P.DrawEllipsisButton(DC, combo, TRect{Left + 130, 44, Left + 150, 66});
  // DrawPushButton takes no font, so it writes with the one selected in the DC.
  HGDIOBJ oldFont = SelectObject(DC, Font);
  P.DrawPushButton(DC, nullptr, TRect{Left + 156, 44, Left + 216, 66}, L"Apply", false);
  P.DrawPushButton(DC, nullptr, TRect{Left + 222, 44, Left + 282, 66}, L"Apply", true);
  SelectObject(DC, oldFont);

  // A floating caption with its close button, and MDI buttons.
  TdxBarControlPaintInfo floating = bar;
  floating.DockingStyle = dsNone;
  floating.Caption = L"Wall tools";
  floating.CaptionFont = Font;
  floating.ShowsCloseButton = true;
  const TRect caption{Left + 8, 76, Left + 200, 92};
  P.DrawFloatingBarBorder(DC, floating, TRect{Left + 4, 72, Left + 204, 120});
  P.DrawFloatingCaption(DC, floating, face, caption);
  P.DrawFloatingCloseButton(DC, floating, false, TRect{Left + 184, 77, Left + 199, 91});
  for (int kind = 0; kind < 3; ++kind) {
    // Upper row normal, lower row pushed, for the three kinds in the order the MDI test uses.
    P.DrawMDIButton(DC, kind, 0, false, TRect{Left + 212 + kind * 18, 78, Left + 228 + kind * 18, 92});
    P.DrawMDIButton(DC, kind, 4, false, TRect{Left + 212 + kind * 18, 96, Left + 228 + kind * 18, 110});
  }

  // A menu: border, items with glyph, check, shortcut, description, separators.
  TdxBarControlPaintInfo menu;
  menu.Bounds = TRect{Left + 8, 130, Left + 250, 330};
  menu.TearOffHeight = 0;
  const int save2 = SaveDC(DC);
  // Moves the origin to the menu's corner so that the menu is drawn in coordinates of its own,
  // from 0 to 242 and 0 to 200, as in its own window. The matching RestoreDC brings the panel's
  // coordinates back.
  SetViewportOrgEx(DC, Left + 8, 130, nullptr);
  TdxBarControlPaintInfo local = menu;
  local.Bounds = TRect{0, 0, 242, 200};
  P.SubMenuDrawBorder(DC, local);
  P.SubMenuDrawClientBorder(DC, local, face, TRect{1, 1, 241, 199});
  HBRUSH highlight = GetSysColorBrush(COLOR_HIGHLIGHT);
  const int itemLeft = 3, itemRight = 239;
  int y = 4;
  // Gives a prepared item at the current height and moves y on by reference, so the order of the
  // calls is the order from top to bottom. The item is returned by value, and the caller sets what
  // is special about it before drawing.
  auto menuItem = [&](const wchar_t* Caption, int Height) {
    TdxBarItemPaintInfo item;
    item.InMenu = true;
    item.ItemRect = TRect{itemLeft, y, itemRight, y + Height};
    item.IconColumnWidth = 24;
    item.TextSize = 16;
    item.Font = Font;
    item.Brush = item.BarBrush = face;
    item.SelectedBrush = highlight;
    item.Images = Images;
    item.Caption = Caption;
    y += Height;
    return item;
  };
  TdxBarItemPaintInfo open = menuItem(L"&Open preset", 22);
  open.ImageIndex = 1;
  open.ShortCutText = L"Ctrl+O";
  P.DrawButtonLikeItem(DC, open);
  TdxBarItemPaintInfo hot = menuItem(L"&Save preset", 22);
  hot.Selected = true;
  hot.ImageIndex = 2;
  hot.ShortCutText = L"Ctrl+S";
  P.DrawButtonLikeItem(DC, hot);
  TdxBarItemPaintInfo checked = menuItem(L"Show &grid", 22);
  checked.Down = true;
  P.DrawButtonLikeItem(DC, checked);
  // The height of a plain separator comes from the look, so everything below it may sit a little
  // differently in the two panels.
  TdxBarItemPaintInfo group = menuItem(L"", P.MenuSeparatorHeight());
  P.DrawSeparatorItem(DC, group, local);
  TdxBarItemPaintInfo large = menuItem(L"Layout", 52);
  large.ShowsDescription = true;
  large.Description =
      L"Opens the wall layout of the selected preset and shows "
      L"every source assigned to its screens";
  large.ImageIndex = 0;
  P.DrawButtonLikeItem(DC, large);
  TdxBarItemPaintInfo sub = menuItem(L"Recent walls", 22);
  sub.ShowsArrow = true;
  sub.ArrowWidth = 16;
  P.DrawButtonLikeItem(DC, sub);
  TdxBarItemPaintInfo disabled = menuItem(L"Disconnect", 22);
  disabled.Enabled = false;
  P.DrawButtonLikeItem(DC, disabled);
  RestoreDC(DC, save2);

  // Static labels with their borders, a captioned separator, progress.
  TdxBarItemPaintInfo label;
  label.Brush = label.BarBrush = face;
  label.Font = Font;
  label.ShowsGlyph = false;
  for (int style = 0; style < 5; ++style) {
    TRect r{Left + 8 + style * 56, 340, Left + 60 + style * 56, 362};
    label.BorderStyle = style;
    P.DrawStaticBorder(DC, label, r);
    label.ItemRect = r;
    label.Alignment = 2;
    label.Caption = L"Label";
    P.DrawStaticItem(DC, label);
  }
  TdxBarItemPaintInfo progress;
  progress.Brush = progress.BarBrush = face;
  progress.Position = 62;
  P.DrawProgress(DC, progress, TRect{Left + 8, 372, Left + 200, 384});
  progress.SmoothProgress = true;
  P.DrawProgress(DC, progress, TRect{Left + 8, 390, Left + 200, 402});

  // A spin item with its two buttons, an edit item's border and value, a menu group header.
  TdxBarItemPaintInfo spin;
  spin.Brush = spin.BarBrush = face;
  spin.ArrowOffset = 3;
  const TRect spinItem{Left + 8, 412, Left + 90, 434};
  // The looks divide the spin area differently, so the rectangles are asked from the painter and
  // not written down. The upper button is then shown hot, state 2, and the lower one pressed,
  // state 3.
  const TRect up = P.CalcSpinButtonRect(spinItem, 1), down = P.CalcSpinButtonRect(spinItem, 2);
  P.FillSpinBackground(DC, spin, spinItem);
  P.DrawSpinButton(DC, spin, 1, 2, up);
  P.DrawSpinButton(DC, spin, 2, 3, down);
  TdxBarItemPaintInfo edit;
  edit.Brush = edit.BarBrush = face;
  edit.Selected = true;
  TRect editRect{Left + 100, 412, Left + 190, 434};
  // Shrinks editRect to the room inside the border, and the value below is written into what is
  // left.
  P.DrawEditBorder(DC, edit, false, editRect);
  // DrawEditValue is given neither a brush nor a font, so both are selected here and put back in
  // reverse order.
  HGDIOBJ oldBrush = SelectObject(DC, GetSysColorBrush(COLOR_WINDOW));
  HGDIOBJ oldEditFont = SelectObject(DC, Font);
  P.DrawEditValue(DC, editRect, L"Wall 3");
  SelectObject(DC, oldEditFont);
  SelectObject(DC, oldBrush);
  TdxBarItemPaintInfo header;
  header.ItemRect = TRect{Left + 198, 412, Left + 292, 430};
  header.Brush = header.BarBrush = face;
  header.Font = Font;
  header.Caption = L"Recent";
  header.ArrowSize = 3;
  P.DrawHeaderItem(DC, header, true);
}

TEST(BarPainters, GalleryOfBothLooks) {
  HFONT font = MakeFont();
  TCustomImageList images(nullptr, 16, 16);
  GalleryGlyphs(images);
  TSurface s(600, 440);
  // The panels stand side by side, the second shifted by the width of the first, which lets the
  // two looks be compared row by row in one picture.
  DrawGallery(s.DC(), kStandard, 0, &images, font);
  DrawGallery(s.DC(), kEnhanced, 300, &images, font);
  const vamire_test::Capture shot = vamire_test::CaptureDC(s.DC(), 0, 0, 600, 440);
  // The file name follows the prefix, so a run with themes does not overwrite the picture of a run
  // without.
  EXPECT_TRUE(shot.SavePng(vamire_test::InThemedPrefix() ? L"bars_painters_gallery_themed.png"
                                                         : L"bars_painters_gallery_plain.png"));
  // A rough guard against an empty picture: of 600 x 440 = 264000 pixels, more than 5000 must
  // differ from the button face.
  EXPECT_GT(shot.CountNot(Rgb(GetSysColor(COLOR_BTNFACE))), 5000u);
  DeleteObject(font);
}

}  // namespace

namespace {

// The parts of an ellipsis edit and of a spin edit per look, worked out from
// the button widths and margins each look gives, then drawn side by side.
TEST(BarPainters, EllipsisAndSpinEditParts) {
  const TdxBarFlatPainter flat(nullptr);
  const TdxBarOffice11Painter office(nullptr);
  const TRect item{0, 0, 100, 22};
  const TRect noImage{}, image{2, 2, 18, 18};
  // (22 - 4) div 7 x 7 less the margins 1 + 1, plus 4.
  EXPECT_EQ(kBase.EllipsisButtonWidth(22), 16);
  // The button takes the last 16 pixels, 100 - 16 = 84. It is left out when the item is narrower
  // than two of them, so 31 gives none where 32 is needed.
  EXPECT_EQ(kBase.CalcEllipsisButtonRect(item, true), (TRect{84, 0, 100, 22}));
  EXPECT_EQ(kBase.CalcEllipsisButtonRect(item, false), TRect{}) << "no button";
  EXPECT_EQ(kBase.CalcEllipsisButtonRect(TRect{0, 0, 31, 22}, true), TRect{}) << "narrower than two buttons";
  struct TCase {
    const char* Look;
    const TdxBarPainter* Painter;
    TRect Image;
    int DropDown;
    // Expected parts in the order the methods deliver them: edit, ellipsis button and drop-down
    // button, then text, upper and lower button of the spin edit. A part that does not exist keeps
    // its place as an empty rectangle.
    std::vector<TRect> Ellipsis, Spin;
  };
  // In the drop-down case the edit's room ends at 84 - 2 = 82. Two pixels of margin put the
  // button's right edge at 80, its width of 11 puts the left at 69, and the gap of one ends the
  // edit at 68. The spin text of the base look ends at 81 - 1 - 2 = 78, of the flat one at 81 - 1
  // - 1 = 79.
  const TCase cases[] = {
      // The edit ends at the button less the border margin 2; the spin text 1 + 2 left of its buttons.
      {"base", &kBase, noImage, 0, {{0, 0, 82, 22}, {84, 0, 100, 22}, {}},
       {{0, 0, 78, 22}, {81, 0, 100, 11}, {81, 11, 100, 22}}},
      {"base with an image", &kBase, image, 0, {{0, 0, 81, 22}, {84, 0, 100, 22}, {}},
       {{0, 0, 78, 22}, {81, 0, 100, 11}, {81, 11, 100, 22}}},
      // The drop-down button cut from the edit as a combo's: inside the margins, a gap of 1 before it.
      {"base with a drop-down", &kBase, noImage, 11, {{0, 0, 68, 22}, {84, 0, 100, 22}, {69, 2, 80, 20}},
       {{0, 0, 78, 22}, {81, 0, 100, 11}, {81, 11, 100, 22}}},
      // Flat margins of 1; the upper spin button one pixel taller.
      {"flat", &flat, noImage, 0, {{0, 0, 83, 22}, {84, 0, 100, 22}, {}},
       {{0, 0, 79, 22}, {81, 0, 100, 12}, {81, 12, 100, 22}}},
      {"office 11", &office, noImage, 0, {{0, 0, 83, 22}, {84, 0, 100, 22}, {}},
       {{0, 0, 79, 22}, {81, 0, 100, 12}, {81, 12, 100, 22}}},
  };
  TSurface shot(120, 30 * int(std::size(cases)), RGB(212, 208, 200));
  HBRUSH face = CreateSolidBrush(RGB(212, 208, 200));
  int row = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Look);
    std::vector<TRect> parts;
    // The same vector is used for both calls and for the drawing below. The comparisons cover it
    // whole, so a method that appended to the old parts instead of replacing them would fail.
    c.Painter->CalcEllipsisEditParts(item, c.Image, true, c.DropDown, false, parts);
    EXPECT_EQ(parts, c.Ellipsis);
    c.Painter->CalcSpinEditParts(item, false, parts);
    EXPECT_EQ(parts, c.Spin);
    // An ellipsis edit over a spin edit, 50 wide each, in the look.
    TdxBarItemPaintInfo info;
    info.Enabled = true;
    info.BarBrush = info.Brush = face;
    info.ArrowOffset = 4;
    // Each case has a strip of 30 rows, the items taking 22 of them from the fourth on. They do
    // not start at 0, so the picture also shows whether the parts move along with the item.
    const TRect left{4, 4 + 30 * row, 56, 26 + 30 * row}, right{62, 4 + 30 * row, 114, 26 + 30 * row};
    c.Painter->CalcEllipsisEditParts(left, noImage, true, 0, false, parts);
    auto whiten = [&](const TRect& R) {
      const RECT r{R.Left, R.Top, R.Right, R.Bottom};
      FillRect(shot.DC(), &r, HBRUSH(GetStockObject(WHITE_BRUSH)));
    };
    // The text part is painted white by hand, as the painter is asked for the buttons alone. Seen
    // against the grey, it shows the margin each look leaves before its buttons.
    whiten(parts[0]);
    c.Painter->DrawEllipsisButton(shot.DC(), info, parts[1]);
    c.Painter->CalcSpinEditParts(right, false, parts);
    whiten(parts[0]);
    c.Painter->DrawSpinButton(shot.DC(), info, 1, 1, parts[1]);
    c.Painter->DrawSpinButton(shot.DC(), info, 2, 1, parts[2]);
    ++row;
  }
  DeleteObject(face);
  EXPECT_TRUE(vamire_test::CaptureDC(shot.DC(), 0, 0, shot.Width(), shot.Height()).SavePng(L"bars_ellipsis_spin_edits.png"));
}

}  // namespace

namespace {

// A menu's border leaves the client room its items do not take in the look's
// menu background: the bar's own brush in the flat look, the Office 11 menu
// colour there; nothing is filled while that room is empty. The quick
// pop-up's brush: the window colour in the flat look, the menu colour there.
TEST(BarPainters, ClientExtraAndQuickBrushPerLook) {
  const TdxBarFlatPainter flat(nullptr);
  const TdxBarOffice11Painter office(nullptr);
  HBRUSH own = CreateSolidBrush(RGB(10, 20, 30));
  auto colourOf = [](HBRUSH ABrush) {
    LOGBRUSH lb{};
    // Reads the colour out of the brush handle. This is meaningful for solid brushes, where
    // lbColor holds the colour itself.
    GetObject(ABrush, sizeof(lb), &lb);
    return lb.lbColor;
  };
  struct TCase {
    const char* Look;
    const TdxBarPainter* Painter;
    // The expected colours are looked up when the test runs, as the window colour and the Office
    // 11 menu colour depend on the system's settings.
    COLORREF Extra, Quick;
  };
  for (const TCase& c : {TCase{"flat", &flat, RGB(10, 20, 30), COLORREF(GetSysColor(COLOR_WINDOW))},
                         TCase{"office 11", &office, COLORREF(ColorToRGB(Office11MenuColor())),
                               COLORREF(ColorToRGB(Office11MenuColor()))}}) {
    SCOPED_TRACE(c.Look);
    TdxBarControlPaintInfo bar;
    bar.Menu = true;
    bar.Bounds = TRect{0, 0, 40, 30};
    bar.ClientRect = TRect{1, 1, 39, 29};
    bar.ToolbarBrush = own;
    // ClientExtra has not been set yet, so this first drawing shows the border without any extra
    // room. Its green ground is in neither look's expected colours and marks what was left alone.
    TSurface empty(40, 30, RGB(0, 128, 0));
    c.Painter->SubMenuDrawBorder(empty.DC(), bar);
    EXPECT_EQ(empty.Color(20, 25), RGB(0, 128, 0)) << "no extra room: nothing filled";
    // The client's last 9 rows, 20 to 28, are free of items. Row 25 lies in them and must be
    // filled, while row 10 is in the items' part and must keep the green.
    bar.ClientExtra = TRect{1, 20, 39, 29};
    TSurface s(40, 30, RGB(0, 128, 0));
    c.Painter->SubMenuDrawBorder(s.DC(), bar);
    EXPECT_EQ(s.Color(20, 25), c.Extra);
    EXPECT_EQ(s.Color(20, 10), RGB(0, 128, 0)) << "the items' room is left alone";
    EXPECT_EQ(colourOf(c.Painter->QuickCustomizingBrush(nullptr)), c.Quick);
  }
  DeleteObject(own);
}

}  // namespace
