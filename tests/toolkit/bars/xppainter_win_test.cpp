// The visual-styles bar look: which theme part and state each bar, button,
// menu and caption part asks for (through a recording theme library), the
// metrics it measures, the dock's row lines, and in the themed prefix a
// toolbar button's pixels against the theme's own drawing of the same part.
#include <vssym32.h>

#include "bars_demo_support.h"
#include "dxCore.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"
#include "toolkit/lookandfeel/lookandfeel2_test_support.h"

namespace {

using namespace bars_test;
using lookandfeel2_test::TFakeThemeLibrary;
using lookandfeel2_test::TThemeCall;
// Checks the XP painter against a recording theme library and against the real one. Where a
// TFakeThemeLibrary is in force, a test draws and compares the recorded calls by theme class,
// part, state and rectangle; TakeCalls also empties the record, so it is called before a drawing
// to drop what came earlier. The tests for the themed prefix compare pixels with
// DrawThemeBackground or save pictures. The bar units are supplied by the environment registered
// here, which googletest sets up before the tests and tears down after them. GPanelAtTop and one
// window class are shared by the two drop-down frame tests, so their order matters.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// Stops at the first pixel that differs. The bounds come from A alone, so B must be at least as
// large; the callers pass surfaces of equal size.
bool SameSurfaces(const TSurface& A, const TSurface& B) {
  for (int y = 0; y < A.Height(); ++y)
    for (int x = 0; x < A.Width(); ++x)
      if (A.Pixel(x, y) != B.Pixel(x, y)) return false;
  return true;
}

// An item in the states a case names.
struct TFlags {
  // The cases fill these by position: {true, false, false, true, false, false, false} is an
  // enabled, selected item. Another order here would still compile and would change the meaning of
  // the rows.
  bool Enabled, Pressed, Down, Selected, DroppedDown, Split, InMenu;
};
void Apply(const TFlags& F, TdxBarItemPaintInfo& Item) {
  Item.Enabled = F.Enabled;
  Item.Pressed = F.Pressed;
  Item.Down = F.Down;
  Item.Selected = F.Selected;
  Item.DroppedDown = F.DroppedDown;
  Item.SplitButton = F.Split;
  Item.InMenu = F.InMenu;
}

// Starts an item at rest with a glyph, on the button face colour. The brush belongs to the system,
// so nobody has to delete it.
TdxBarItemPaintInfo Button(const TRect& R) {
  TdxBarItemPaintInfo item;
  item.ItemRect = R;
  item.ShowsGlyph = true;
  item.Brush = item.BarBrush = GetSysColorBrush(COLOR_BTNFACE);
  return item;
}

TEST(XPPainter, ButtonStatesAndParts) {
  TFakeThemeLibrary themes;
  const TdxBarXPPainter painter(nullptr);
  // Flags: enabled, pressed, down, selected, dropped down, split, in a menu.
  // Arrow: the case draws the split part's background, else the button.
  struct TCase {
    const char* What;
    TFlags Flags;
    bool Arrow;
    int Part, State;
  };
  // The rows stand where states compete. On the plain button, disabled wins over pressed and
  // pressed over down, and an open item looks checked. With a split part the open state moves to
  // the arrow: the arrow is drawn pressed while the button beside it stays hot.
  const TCase cases[] = {
      {"normal", {true, false, false, false, false, false, false}, false, TP_BUTTON, TS_NORMAL},
      {"hot", {true, false, false, true, false, false, false}, false, TP_BUTTON, TS_HOT},
      {"checked", {true, false, true, false, false, false, false}, false, TP_BUTTON, TS_CHECKED},
      {"checked and hot", {true, false, true, true, false, false, false}, false, TP_BUTTON, TS_CHECKED},
      {"pressed beats checked", {true, true, true, true, false, false, false}, false, TP_BUTTON, TS_PRESSED},
      {"disabled beats all", {false, true, true, true, true, false, false}, false, TP_BUTTON, TS_DISABLED},
      {"dropped down without a split part", {true, false, false, true, true, false, false}, false, TP_BUTTON,
       TS_CHECKED},
      {"split button dropped down", {true, false, false, true, true, true, false}, false, TP_SPLITBUTTON, TS_HOT},
      {"split button pressed", {true, true, false, true, false, true, false}, false, TP_SPLITBUTTON, TS_PRESSED},
      {"arrow hot", {true, false, false, true, false, true, false}, true, TP_SPLITBUTTONDROPDOWN, TS_HOT},
      {"arrow dropped down", {true, false, false, true, true, true, false}, true, TP_SPLITBUTTONDROPDOWN,
       TS_PRESSED},
      {"arrow pressed", {true, true, false, true, false, true, false}, true, TP_SPLITBUTTONDROPDOWN, TS_PRESSED},
      {"arrow down", {true, false, true, false, false, true, false}, true, TP_SPLITBUTTONDROPDOWN, TS_CHECKED},
      {"arrow down in a menu is only hot", {true, false, true, true, false, true, true}, true, TP_BUTTON, TS_HOT},
      {"arrow disabled", {false, true, false, true, true, true, false}, true, TP_SPLITBUTTONDROPDOWN, TS_DISABLED},
  };
  // The arrow's strip is x 12 to 23 of the 23-wide button. As the two rectangles differ, a
  // background drawn over the wrong area fails the comparison.
  const TRect r{0, 0, 23, 22}, part{12, 0, 23, 22};
  TSurface surface(30, 30, 0xC0C0C0);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TdxBarItemPaintInfo item = Button(r);
    Apply(c.Flags, item);
    themes.TakeCalls();
    if (c.Arrow)
      painter.DrawSplitArrowBackground(surface.DC(), item, item.Brush, part);
    else
      painter.DrawGlyphFrame(surface.DC(), item, r);
    // Comparing the whole list demands exactly one theme call; a second one, even a harmless
    // repeat, fails the case.
    EXPECT_EQ(themes.TakeCalls(), (std::vector<TThemeCall>{{L"ToolBar", c.Part, c.State, c.Arrow ? part : r}}));
  }
}

TEST(XPPainter, HotMainMenuSubItemIsFilledNotThemed) {
  TFakeThemeLibrary themes;
  const TdxBarXPPainter painter(nullptr);
  TSurface surface(40, 24);
  // With open false the item is selected and nothing else; with open true it is dropped down and
  // pressed but not selected. Both ways must lead to the highlight fill.
  for (const bool open : {false, true}) {
    TdxBarItemPaintInfo item = Button(TRect{0, 0, 40, 24});
    item.MainMenuSubItem = true;
    item.ShowsGlyph = false;
    item.Selected = !open;
    item.DroppedDown = item.Pressed = open;
    themes.TakeCalls();
    painter.DrawGlyphFrame(surface.DC(), item, item.ItemRect);
    EXPECT_TRUE(themes.TakeCalls().empty()) << "open " << open;
    // The middle of the 40 by 24 item, away from anything drawn along its edges.
    EXPECT_EQ(surface.Color(20, 12), GetSysColor(COLOR_HIGHLIGHT)) << "open " << open;
  }
  TdxBarItemPaintInfo idle = Button(TRect{0, 0, 40, 24});
  idle.MainMenuSubItem = true;
  painter.DrawGlyphFrame(surface.DC(), idle, idle.ItemRect);
  EXPECT_EQ(themes.TakeCalls(), (std::vector<TThemeCall>{{L"ToolBar", TP_BUTTON, TS_NORMAL, idle.ItemRect}}))
      << "an idle main-menu item is a plain themed button";
}

TEST(XPPainter, CaptionMDISpinMarkAndSeparatorParts) {
  TFakeThemeLibrary themes;
  const TdxBarXPPainter painter(nullptr);
  TSurface surface(40, 40);
  const TRect r{2, 2, 18, 16};
  // Pairs of the painter's state and the theme state it must ask for. The two numberings differ: 1
  // becomes 4 and 4 becomes 3, 2 stays 2, and 0 and 3 both fall to 1.
  const std::vector<std::pair<int, int>> mdiStates = {{0, 1}, {1, 4}, {2, 2}, {3, 1}, {4, 3}};
  // Indexed by the kind handed to DrawMDIButton: 0 minimises, 1 restores, 2 closes.
  const int mdiParts[3] = {WP_MDIMINBUTTON, WP_MDIRESTOREBUTTON, WP_MDICLOSEBUTTON};
  for (int kind = 0; kind < 3; ++kind)
    for (auto [state, theme] : mdiStates) {
      themes.TakeCalls();
      painter.DrawMDIButton(surface.DC(), kind, state, false, r);
      EXPECT_EQ(themes.TakeCalls(), (std::vector<TThemeCall>{{L"Window", mdiParts[kind], theme, r}}))
          << "kind " << kind << " state " << state;
    }
  // Here the states 1 to 4 pass through unchanged and 0 is raised to 1, so idle and state 1 look
  // the same.
  const std::vector<std::pair<int, int>> spinStates = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
  for (auto [state, theme] : spinStates)
    for (const int button : {1, 2}) {
      themes.TakeCalls();
      painter.DrawSpinButton(surface.DC(), Button(r), button, state, r);
      EXPECT_EQ(themes.TakeCalls(),
                (std::vector<TThemeCall>{{L"Spin", button == 1 ? SPNP_UP : SPNP_DOWN, theme, r}}))
          << "button " << button << " state " << state;
    }
  TdxBarControlPaintInfo bar;
  bar.Bounds = TRect{0, 0, 40, 40};
  bar.ToolbarBrush = GetSysColorBrush(COLOR_BTNFACE);
  bar.DockingStyle = dsTop;
  bar.ShowsGrip = true;
  // The mark's states count from 0 and the theme's from 1, hence the expected state + 1.
  for (int state = 0; state < 3; ++state) {
    themes.TakeCalls();
    painter.DrawMarkBackground(surface.DC(), bar, state, nullptr, r);
    EXPECT_EQ(themes.TakeCalls(), (std::vector<TThemeCall>{{L"ToolBar", TP_BUTTON, state + 1, r}}));
  }
  // Without the grip this horizontal bar's mark loses two pixels at the top and two at the bottom:
  // {2, 2, 18, 16} is asked for as {2, 4, 18, 14}.
  bar.ShowsGrip = false;
  painter.DrawMarkBackground(surface.DC(), bar, 0, nullptr, r);
  EXPECT_EQ(themes.TakeCalls(),
            (std::vector<TThemeCall>{{L"ToolBar", TP_BUTTON, 1, TRect{r.Left, r.Top + 2, r.Right, r.Bottom - 2}}}))
      << "a bar without a border shrinks the mark across it";
  // Five drawings are recorded together and compared as one list, so the order of these lines must
  // match the order of the rows below. The flag of the close button chooses state 3 or 1, and that
  // of the separator chooses the horizontal or the vertical part.
  painter.DrawFloatingCloseButton(surface.DC(), bar, true, r);
  painter.DrawFloatingCloseButton(surface.DC(), bar, false, r);
  painter.DrawToolbarSeparator(surface.DC(), bar, false, nullptr, r);
  painter.DrawToolbarSeparator(surface.DC(), bar, true, nullptr, r);
  painter.SubMenuDrawSeparator(surface.DC(), r);
  EXPECT_EQ(themes.TakeCalls(), (std::vector<TThemeCall>{{L"Window", WP_SMALLCLOSEBUTTON, 3, r},
                                                         {L"Window", WP_SMALLCLOSEBUTTON, 1, r},
                                                         {L"ToolBar", TP_SEPARATOR, 1, r},
                                                         {L"ToolBar", TP_SEPARATORVERT, 1, r},
                                                         {L"ToolBar", TP_SEPARATORVERT, 1, r}}));
  bar.ShowsGrip = true;
  painter.DrawDockedBarBorder(surface.DC(), bar, TRect{0, 0, 40, 26});
  bar.Vertical = true;
  painter.DrawDockedBarBorder(surface.DC(), bar, TRect{0, 0, 26, 40});
  // The grip starts two pixels in and stops two before the far edge: on a bar 26 high it runs from
  // y 2 to 24, and w wide from x 2. The vertical bar swaps the axes.
  const int w = painter.GripWidth();
  EXPECT_EQ(themes.TakeCalls(), (std::vector<TThemeCall>{{L"Rebar", RP_GRIPPER, 1, TRect{2, 2, 2 + w, 24}},
                                                         {L"Rebar", RP_GRIPPERVERT, 1, TRect{2, 2, 24, 2 + w}}}));
  bar.ShowsGrip = false;
  painter.DrawDockedBarBorder(surface.DC(), bar, TRect{0, 0, 26, 40});
  EXPECT_TRUE(themes.TakeCalls().empty()) << "a bar that cannot dock has no grip";
}

TEST(XPPainter, MetricsComeFromTheTheme) {
  TFakeThemeLibrary themes;
  // Width and height differ in both separator entries, so reading the wrong axis or the wrong part
  // gives another number: the toolbar separator is the 8 of 8 by 4, the menu separator the 7 of 4
  // by 7.
  themes.Sizes[{L"ToolBar", TP_SEPARATOR}] = SIZE{8, 4};
  themes.Sizes[{L"ToolBar", TP_SEPARATORVERT}] = SIZE{4, 7};
  themes.Sizes[{L"Window", WP_SMALLCLOSEBUTTON}] = SIZE{15, 14};
  themes.Sizes[{L"ComboBox", CP_DROPDOWNBUTTON}] = SIZE{21, 20};
  themes.Sizes[{L"Rebar", RP_GRIPPER}] = SIZE{5, 20};
  themes.Sizes[{L"Progress", PP_CHUNK}] = SIZE{8, 11};
  themes.Contents[{L"ToolBar", TP_SPLITBUTTON}] = TRect{3, 4, 3, 5};
  themes.Contents[{L"Edit", EP_EDITTEXT}] = TRect{1, 2, 3, 4};
  themes.Contents[{L"Progress", PP_BAR}] = TRect{2, 2, 3, 2};
  // Forces the version the painter goes by, so the width expected of the combo button does not
  // depend on the system the test runs on.
  DetectWindowsVersion(2, 6, 0, false);
  const TdxBarXPPainter painter(nullptr);
  EXPECT_EQ(painter.ToolbarSeparatorSize(), 8);
  EXPECT_EQ(painter.ToolbarSeparatorInset(), 3);
  EXPECT_EQ(painter.MenuSeparatorHeight(), 7);
  EXPECT_EQ(painter.SeparatorLineSize(), 7);
  EXPECT_EQ(painter.CaptionButtonSize(), (TSize{15, 14}));
  EXPECT_EQ(painter.ComboDropDownButtonWidth(5), 21) << "whatever the argument";
  EXPECT_EQ(painter.GripWidth(), 5);
  EXPECT_EQ(painter.GripSize(), 7);
  // The chunk's height of 11 plus the bar's left and right margins, 2 and 3, gives 16. Its top and
  // bottom margins, 2 and 2, would give 15, so the check tells the two pairs apart.
  EXPECT_EQ(painter.ProgressMinThickness(), 11 + 2 + 3);
  EXPECT_EQ(painter.ButtonHeightPadding(), 9);
  EXPECT_EQ(painter.ButtonWidthPadding(), 9);
  EXPECT_EQ(painter.EditTextMargins(false), (TRect{1, 2, 3, 4}));

  // Windows 7 sizes the combo button as the horizontal scroll bar, whatever the theme says.
  DetectWindowsVersion(2, 6, 1, false);
  // A new painter is made after the version changes, because the width belongs to the painter that
  // measured it.
  const TdxBarXPPainter seven(nullptr);
  EXPECT_EQ(seven.ComboDropDownButtonWidth(5), GetSystemMetrics(SM_CYHSCROLL));
  DetectWindowsVersion(2, 6, 2, false);
  EXPECT_EQ(TdxBarXPPainter(nullptr).ComboDropDownButtonWidth(5), 21) << "measured again by each painter";
  // The forced version holds for the whole process, so it must not be left in force for the tests
  // that follow.
  DetectWindowsVersion();
}

TEST(XPPainter, PressedAndDownMoveTheContentOnce) {
  TFakeThemeLibrary themes;
  const TdxBarXPPainter painter(nullptr);
  struct TCase {
    bool Pressed, Down;
    int Shift;
  };
  // Pressed and down together still move the content by one pixel, not two: {0, 0, 20, 20} becomes
  // {1, 1, 21, 21}.
  for (const TCase c : {TCase{false, false, 0}, TCase{true, false, 1}, TCase{false, true, 1}, TCase{true, true, 1}}) {
    TdxBarItemPaintInfo item = Button(TRect{0, 0, 20, 20});
    item.Pressed = c.Pressed;
    item.Down = c.Down;
    TRect r{0, 0, 20, 20};
    painter.OffsetPressedContent(item, r);
    EXPECT_EQ(r, (TRect{c.Shift, c.Shift, 20 + c.Shift, 20 + c.Shift})) << c.Pressed << c.Down;
  }
}

TEST(XPPainter, DockRowLines) {
  struct TCase {
    TdxBarDockingStyle Style;
    int Row, Count;
    bool Highlight, Shadow;
  };
  // The highlight is missing on row 0 of a top or left dock, and the shadow on the last row of a
  // top, bottom or right one. So a single row has neither line at the top but keeps its highlight
  // at the bottom, and the last row of a left dock keeps its shadow.
  const TCase cases[] = {
      {dsTop, 0, 3, false, true},   {dsTop, 1, 3, true, true},     {dsTop, 2, 3, true, false},
      {dsBottom, 0, 2, true, true}, {dsBottom, 1, 2, true, false}, {dsLeft, 0, 2, false, true},
      {dsLeft, 1, 2, true, true},   {dsRight, 0, 2, true, true},   {dsRight, 1, 2, true, false},
      {dsTop, 0, 1, false, false},  {dsBottom, 0, 1, true, false},
  };
  for (const TCase& c : cases) {
    bool highlight = false, shadow = false;
    TdxBarXPPainter::DockRowLines(c.Style, c.Row, c.Count, highlight, shadow);
    EXPECT_EQ(highlight, c.Highlight) << c.Style << " row " << c.Row << " of " << c.Count;
    EXPECT_EQ(shadow, c.Shadow) << c.Style << " row " << c.Row << " of " << c.Count;
  }

  // Drawn: a top dock of three rows, the middle one a status-bar-like row without lines.
  TFakeThemeLibrary themes;
  const TdxBarXPPainter painter(nullptr);
  TBitmap cache;
  TdxBarDockPaintInfo dock;
  dock.DockingStyle = dsTop;
  dock.Bounds = TRect{0, 0, 50, 60};
  // The finished picture is kept in this bitmap, which belongs to the test and has to outlive both
  // fillings.
  dock.Cache = &cache;
  // A row is its start, its end and whether it has lines. The three rows cover the 60-pixel dock
  // without a gap. A highlight lies on a row's first pixel line and a shadow on its last, so the
  // third row is probed at 40 and 59.
  dock.Rows = {{0, 20, true}, {20, 40, false}, {40, 60, true}};
  TSurface surface(50, 60);
  painter.FillDockBackground(surface.DC(), dock, TRect{0, 0, 50, 60}, TRect{0, 0, 50, 60}, clBtnFace, nullptr);
  EXPECT_EQ(themes.TakeCalls(), (std::vector<TThemeCall>{{L"Rebar", 0, 1, TRect{0, 0, 50, 60}}}));
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW),
                 face = GetSysColor(COLOR_BTNFACE);
  EXPECT_EQ(surface.Color(10, 0), face) << "no highlight above the first row of a top dock";
  EXPECT_EQ(surface.Color(10, 19), dark);
  EXPECT_EQ(surface.Color(10, 20), face) << "a row without a border draws no lines";
  EXPECT_EQ(surface.Color(10, 39), face);
  EXPECT_EQ(surface.Color(10, 40), light);
  EXPECT_EQ(surface.Color(10, 59), face) << "no shadow below the last row";
  // A second filling copies the kept picture: no theme call.
  TSurface part(20, 10);
  // The second rectangle places the dock in the target's coordinates. With its origin at (-5,
  // -15), the target's point (3, 4) is the dock's (8, 19), on the first row's shadow line.
  painter.FillDockBackground(part.DC(), dock, TRect{0, 0, 20, 10}, TRect{-5, -15, 45, 45}, clBtnFace, nullptr);
  EXPECT_TRUE(themes.TakeCalls().empty());
  EXPECT_EQ(part.Color(3, 4), dark) << "the dock's row 19 lies at the target's row 4";
}

// A drop-down window with a one-pixel border and the XP look's system panel
// below (or above) its client area.
bool GPanelAtTop = false;
// Reserves the non-client room that DrawDropDownFrame paints: one pixel all round and the panel on
// the edge GPanelAtTop names. The height is asked of a new painter at that moment, so it follows
// the theme in force when the window is made.
LRESULT CALLBACK XPPanelWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_NCCALCSIZE) {
    const int panel = TdxBarXPPainter(nullptr).DropDownSysPanelHeight();
    // In both forms of this message the data begins with the window's proposed rectangle, so one
    // cast serves whatever WParam says. What is written back becomes the client area.
    RECT& r = *reinterpret_cast<RECT*>(LParam);
    r = GPanelAtTop ? RECT{r.left + 1, r.top + 1 + panel, r.right - 1, r.bottom - 1}
                    : RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1 - panel};
    return 0;
  }
  // Swallowed so that the default frame is not painted over the one the test draws itself.
  if (Msg == WM_NCPAINT) return 0;
  return DefWindowProcW(Wnd, Msg, WParam, LParam);
}

TEST(XPPainter, TheDropDownFrameWithItsGripAndCloseButton) {
  TFakeThemeLibrary themes;
  themes.Sizes[{L"Window", WP_SMALLCLOSEBUTTON}] = SIZE{13, 13};
  themes.Sizes[{L"ScrollBar", SBP_SIZEBOX}] = SIZE{12, 12};
  const TdxBarXPPainter painter(nullptr);
  // The larger of the button and 4, and the grip (12 + 2) and 1.
  EXPECT_EQ(painter.DropDownSysPanelHeight(), 17);
  WNDCLASSW cls{};
  cls.lpfnWndProc = &XPPanelWindowProc;
  cls.hInstance = GetModuleHandleW(nullptr);
  cls.lpszClassName = L"BarsXPDropDownFrameTest";
  cls.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  // The class is left registered on purpose of reuse: the capture test below makes its window from
  // the same name and relies on this test having run first in the process.
  RegisterClassW(&cls);
  struct TCase {
    int Corner;
    bool Hot, Pressed;
    int CloseState;
  };
  // Pressed counts only together with hot: both give state 3, while the last row, pressed with the
  // mouse elsewhere, stays at 1.
  const TCase cases[] = {{3, false, false, 1}, {2, true, false, 2}, {1, true, true, 3}, {0, false, true, 1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Corner);
    // Must be set before the window is created, because WM_NCCALCSIZE arrives during creation and
    // reads it. Corners 0 and 1 put the panel at the top, 2 and 3 at the bottom.
    GPanelAtTop = c.Corner < 2;
    HWND wnd = CreateWindowExW(WS_EX_TOPMOST, cls.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 300, 300, 160, 110,
                               nullptr, nullptr, cls.hInstance, nullptr);
    ASSERT_NE(wnd, nullptr);
    RECT wr{};
    GetWindowRect(wnd, &wr);
    // Both start one pixel wide, so the empty rectangles asserted after the first drawing must
    // have been written by the painter.
    TRect grip{1, 1, 2, 2}, close{1, 1, 2, 2};
    painter.DrawDropDownFrame(wnd, false, c.Corner, grip, close, c.Hot, c.Pressed);
    EXPECT_TRUE(grip.Right == grip.Left && close.Right == close.Left) << "not sizeable: nothing to hit";
    themes.TakeCalls();
    painter.DrawDropDownFrame(wnd, true, c.Corner, grip, close, c.Hot, c.Pressed);
    std::vector<TThemeCall> buttons;
    // Calls for other theme classes are left aside; the grip is checked through its rectangle
    // instead.
    for (const TThemeCall& call : themes.TakeCalls())
      if (call.Class == L"Window") buttons.push_back(call);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].Part, WP_SMALLCLOSEBUTTON);
    EXPECT_EQ(buttons[0].State, c.CloseState) << "hot " << c.Hot << " pressed " << c.Pressed;
    // The panel: 16 rows inside the frame beside the line that parts it from the list.
    const TRect panel = GPanelAtTop ? TRect{wr.left + 1, wr.top + 1, wr.right - 1, wr.top + 17}
                                    : TRect{wr.left + 1, wr.bottom - 17, wr.right - 1, wr.bottom - 1};
    // Corners 1 and 3 lie on the right, so the grip is measured there against the panel's right
    // edge, and otherwise against its left.
    const bool right = c.Corner == 1 || c.Corner == 3;
    EXPECT_EQ(right ? grip.Right : grip.Left, right ? panel.Right : panel.Left) << "the grip in its corner";
    EXPECT_EQ(GPanelAtTop ? grip.Top : grip.Bottom, GPanelAtTop ? panel.Top : panel.Bottom);
    EXPECT_EQ(close.Right - close.Left, 13);
    // A button of 13 in 16 rows leaves 3 to share out, 1 above and 2 below. The remainder term,
    // (16 - 13) % 2 = 1, makes up for the odd pixel.
    EXPECT_EQ(close.Top - panel.Top, panel.Bottom - close.Bottom - (16 - 13) % 2) << "centred across the panel";
    if (right) {
      EXPECT_LT(close.Right, grip.Left) << "the button at the panel's other end";
    } else
      EXPECT_GT(close.Left, grip.Right);
    // The frame and the panel lie outside the client area, which GetDC would not reach. This DC
    // has its origin at the window's corner, so the probes below use window and not screen
    // coordinates.
    HDC dc = GetWindowDC(wnd);
    const vamire_test::Capture frame = vamire_test::CaptureDC(dc, 0, 0, wr.right - wr.left, wr.bottom - wr.top);
    ReleaseDC(wnd, dc);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), face = GetSysColor(COLOR_BTNFACE);
    // A COLORREF has red in its lowest byte, the capture has it in the highest of three, so red
    // and blue change places: RGB(1, 2, 3) is 0x030201 and becomes 0x010203.
    auto rgb = [](COLORREF C) { return uint32_t(GetRValue(C)) << 16 | uint32_t(GetGValue(C)) << 8 | GetBValue(C); };
    // The line lies just beyond the 16 panel rows. In this window of height 110 the lower panel
    // begins at 93 and its line is at 92; the upper panel covers 1 to 16 and its line is at 17.
    const int lineY = GPanelAtTop ? 17 : (wr.bottom - wr.top) - 18;
    EXPECT_EQ(frame.At(0, 50), rgb(shadow)) << "the window's frame";
    EXPECT_EQ(frame.At(80, lineY), rgb(shadow)) << "the line between list and panel";
    EXPECT_EQ(frame.At(80, GPanelAtTop ? 8 : (wr.bottom - wr.top) - 9), rgb(face)) << "the panel's face";
    DestroyWindow(wnd);
  }
}

// With the prefix's own visual style, to be looked at: grip and hot close button.
TEST(XPPainter, TheThemedDropDownFrameCaptured) {
  if (!vamire_test::InThemedPrefix() || !CanUseThemes()) return;
  // The frame test leaves this true after its last case, corner 0, while the drawing below asks
  // for corner 3, whose panel is at the bottom.
  GPanelAtTop = false;
  HWND wnd = CreateWindowExW(WS_EX_TOPMOST, L"BarsXPDropDownFrameTest", L"", WS_POPUP | WS_VISIBLE, 300, 300, 160,
                             110, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(wnd, nullptr) << "the class the frame test registers";
  const TdxBarXPPainter painter(nullptr);
  TRect grip, close;
  painter.DrawDropDownFrame(wnd, true, 3, grip, close, true, false);
  EXPECT_GT(close.Right, close.Left);
  RECT wr{};
  GetWindowRect(wnd, &wr);
  HDC dc = GetWindowDC(wnd);
  const vamire_test::Capture frame = vamire_test::CaptureDC(dc, 0, 0, wr.right - wr.left, wr.bottom - wr.top);
  ReleaseDC(wnd, dc);
  EXPECT_TRUE(frame.SavePng(L"bars_xp_dropdown_frame_themed.png"));
  DestroyWindow(wnd);
}

// In the themed prefix the face of a hot toolbar button is the theme's own.
TEST(XPPainter, ThemedButtonPixelsAreTheThemes) {
  if (!vamire_test::InThemedPrefix() || !CanUseThemes()) {
    EXPECT_FALSE(CanUseThemes() && vamire_test::InThemedPrefix());
    return;
  }
  const TdxBarXPPainter painter(nullptr);
  const TRect r{2, 2, 25, 24};
  for (const int state : {TS_HOT, TS_PRESSED, TS_CHECKED}) {
    TdxBarItemPaintInfo item = Button(r);
    // Selected stays on in all three passes, so pressed and checked have to win over hot, as in
    // the table of button states.
    item.Selected = true;
    item.Pressed = state == TS_PRESSED;
    item.Down = state == TS_CHECKED;
    // Both surfaces begin in the same colour, so places where the theme lets the ground show
    // through still compare equal.
    TSurface ours(30, 30, GetSysColor(COLOR_BTNFACE)), theirs(30, 30, GetSysColor(COLOR_BTNFACE));
    painter.DrawGlyphFrame(ours.DC(), item, r);
    const RECT rect{r.Left, r.Top, r.Right, r.Bottom};
    ASSERT_TRUE(SUCCEEDED(DrawThemeBackground(AcquireThemeHandle(totToolBar), theirs.DC(), TP_BUTTON, state, &rect,
                                              nullptr)));
    EXPECT_TRUE(SameSurfaces(ours, theirs)) << "state " << state;
  }
}

// A push button is the theme's toolbar button on the window colour. The Office 11
// look draws its push buttons so where its manager can use themes, else as the
// flat look does; no manager means no themes.
TEST(XPPainter, PushButtonsAreThemedInTheXPLookAndInOffice11WhereTheManagerCanUseThemes) {
  // In force before the manager is made, so ThemesUsable can be true on a system without visual
  // styles.
  TFakeThemeLibrary themes;
  THostForm* form = MakeForm();
  auto* manager = new TdxBarManager(form);
  manager->SetStyle(bmsOffice11);
  ASSERT_TRUE(manager->ThemesUsable());
  const TdxBarXPPainter xp(nullptr);
  const TdxBarOffice11Painter office(nullptr);
  const TdxBarFlatPainter flat(nullptr);
  struct TCase {
    const char* What;
    const TdxBarPainter* Painter;
    TdxBarManager* Manager;
    bool ThemesOn, Themed;
  };
  const TCase cases[] = {
      {"XP", &xp, manager, true, true},
      {"XP without a manager", &xp, nullptr, true, true},
      {"Office 11 with themes", &office, manager, true, true},
      {"Office 11 without a manager", &office, nullptr, true, false},
      {"Office 11 after themes went off", &office, manager, false, false},
  };
  const TRect r{2, 3, 62, 25};
  for (const TCase& c : cases)
    for (const bool pressed : {false, true}) {
      SCOPED_TRACE(std::string(c.What) + (pressed ? " pressed" : ""));
      // One manager serves all rows and follows this switch at once, which the next line confirms
      // before anything is drawn.
      themes.SetActive(c.ThemesOn);
      ASSERT_EQ(manager->ThemesUsable(), c.ThemesOn);
      // The green ground makes untouched pixels plain: (62, 25), just beyond the corner of r, must
      // still be green after the drawing.
      TSurface ours(64, 28, RGB(0, 128, 0)), plain(64, 28, RGB(0, 128, 0));
      themes.TakeCalls();
      c.Painter->DrawPushButton(ours.DC(), c.Manager, r, String(), pressed);
      if (!c.Themed) {
        EXPECT_TRUE(themes.TakeCalls().empty());
        flat.DrawPushButton(plain.DC(), nullptr, r, String(), pressed);
        EXPECT_TRUE(SameSurfaces(ours, plain)) << "the flat push button";
        continue;
      }
      // A push button at rest asks for the hot state and not the normal one.
      EXPECT_EQ(themes.TakeCalls(),
                (std::vector<TThemeCall>{{L"ToolBar", TP_BUTTON, pressed ? TS_PRESSED : TS_HOT, r}}));
      EXPECT_EQ(ours.Color(r.Left, r.Top), GetSysColor(COLOR_WINDOW)) << "the window colour under the face";
      EXPECT_EQ(ours.Color(r.Right - 1, r.Bottom - 1), GetSysColor(COLOR_WINDOW));
      EXPECT_EQ(ours.Color(r.Right, r.Bottom), RGB(0, 128, 0)) << "nothing outside";
    }
  // The last row of the table switched themes off, and the caption is checked on the themed face.
  themes.SetActive(true);
  // The caption lies on the face, one pixel right and down while pressed.
  TSurface up(64, 28), down(64, 28);
  office.DrawPushButton(up.DC(), manager, r, L"Wg", false);
  office.DrawPushButton(down.DC(), manager, r, L"Wg", true);
  int ink = 0;
  for (int y = r.Top; y < r.Bottom - 1; ++y)
    for (int x = r.Left; x < r.Right - 1; ++x) {
      // The recording library adds no picture of its own, so a pixel that is not in the window
      // colour belongs to the caption. It must appear again one to the right and one down in the
      // pressed drawing; the loops stop one short so that this neighbour still lies inside r.
      if (up.Color(x, y) == GetSysColor(COLOR_WINDOW)) continue;
      ++ink;
      EXPECT_EQ(down.Pixel(x + 1, y + 1), up.Pixel(x, y)) << x << ", " << y;
    }
  // Without this the loop could pass with no pixel to compare.
  EXPECT_GT(ink, 20) << "the caption is written";
  form->Free();
}

// With the system's themes: the XP push button is the theme's own toolbar button
// on the window colour, and so is Office 11's while its manager can use themes.
TEST(XPPainter, ThemedPushButtonsCaptured) {
  THostForm* form = MakeForm();
  auto* manager = new TdxBarManager(form);
  manager->SetStyle(bmsOffice11);
  const bool themed = vamire_test::InThemedPrefix() && CanUseThemes();
  EXPECT_EQ(manager->ThemesUsable(), themed);
  const TdxBarXPPainter xp(nullptr);
  const TdxBarOffice11Painter office(nullptr);
  const TRect r{0, 0, 60, 22};
  for (const bool pressed : {false, true}) {
    SCOPED_TRACE(pressed ? "pressed" : "not pressed");
    // Without themes theirs keeps its bare window colour, and the XP button is then expected to be
    // just that. The button covers the whole surface, so the ground the other two start with does
    // not matter.
    TSurface ours(60, 22), office11(60, 22), theirs(60, 22, GetSysColor(COLOR_WINDOW));
    xp.DrawPushButton(ours.DC(), nullptr, r, String(), pressed);
    office.DrawPushButton(office11.DC(), manager, r, String(), pressed);
    if (themed) {
      const RECT rect{r.Left, r.Top, r.Right, r.Bottom};
      ASSERT_TRUE(SUCCEEDED(DrawThemeBackground(AcquireThemeHandle(totToolBar), theirs.DC(), TP_BUTTON,
                                                pressed ? TS_PRESSED : TS_HOT, &rect, nullptr)));
    }
    EXPECT_TRUE(SameSurfaces(ours, theirs));
    EXPECT_EQ(SameSurfaces(office11, ours), themed) << "Office 11 borrows the themed button only with themes";
  }
  // A row to look at: XP, Office 11 with the manager, Office 11 without one; each up and pressed.
  TSurface shot(400, 34, GetSysColor(COLOR_BTNFACE));
  const HGDIOBJ oldFont = SelectObject(shot.DC(), GetStockObject(DEFAULT_GUI_FONT));
  const std::pair<const TdxBarPainter*, TdxBarManager*> looks[] = {{&xp, nullptr}, {&office, manager}, {&office, nullptr}};
  int x = 6;
  for (const auto& [painter, owner] : looks)
    for (const bool pressed : {false, true}) {
      // Six buttons of 58 pixels at steps of 64: x runs from 6 to 326, and the last one ends at
      // 384, inside the 400-pixel row.
      painter->DrawPushButton(shot.DC(), owner, TRect{x, 6, x + 58, 28}, L"Apply", pressed);
      x += 64;
    }
  // The former font goes back before the surface and its DC come to their end.
  SelectObject(shot.DC(), oldFont);
  const vamire_test::Capture capture = vamire_test::CaptureDC(shot.DC(), 0, 0, 400, 34);
  EXPECT_TRUE(capture.SavePng(themed ? L"bars_xp_push_buttons_themed.png" : L"bars_xp_push_buttons_plain.png"));
  form->Free();
}

// The demonstration form in the XP look: themed where visual styles are
// usable, the enhanced look where they are not.
TEST(XPPainter, TheDemonstrationFormInTheXPLook) {
  TBarsDemoForm* form = MakeDemoForm(bmsXP);
  ASSERT_NE(form, nullptr);
  const bool themed = vamire_test::InThemedPrefix() && CanUseThemes();
  TdxBarManager* manager = form->Toolbar(L"StandardBar")->GetBarManager();
  // The style asked for is bmsXP either way, so the painter class in use is what reveals the
  // fallback.
  EXPECT_EQ(manager->GetPainterClassInUse(),
            themed ? TdxBarXPPainter::StaticClass() : TdxBarEnhancedPainter::StaticClass());
  EXPECT_TRUE(SaveDemoShot(form, L"bars_demo_xp"));
  // The XP look lightens a glyph at rest (the enhanced look it falls back to does not).
  EXPECT_GT(CountButtonPixels(form, L"StandardBar", 0, themed ? kDemoNavyLighter : 0x000080), 40)
      << "the first glyph shows over the themed face";
  EXPECT_GT(CountButtonPixels(form, L"FormatBar", 0, kDemoNavyGray), 100) << "a large glyph shows too, gray at rest";
  EXPECT_TRUE(SaveOpenMenuShot(form, L"bars_demo_xp_menus"));
  EXPECT_TRUE(SaveOpenComboShot(form, L"bars_demo_xp_combo"));
  form->Free();
}

}  // namespace
