// The flat and Office 11 looks: their metrics, the flat brushes from given
// system colours, frames and fills checked pixel by pixel on memory surfaces,
// a menu left open toward its button in a real window, the Office 11
// gradients by docking side, and the demonstration form in both looks.
#include <functional>
#include <set>

#include "bars_demo_support.h"
#include "bars_test_support.h"
#include "dxBarSubMenu_win.h"
#include "support/RealKeys.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"
#include "syscolors_test_support.h"

namespace {

using namespace bars_test;
// The variable exists so that the registration runs while globals are initialised, before the
// tests are started, which is when GoogleTest accepts an environment. GoogleTest takes ownership
// of the TBarUnits object, so it must not be deleted here.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// ColorToRGB turns a system colour constant such as clBtnFace into a real colour, laid out
// 0x00BBGGRR. Red and blue then change places, so that results compare directly with the 0xRRGGBB
// literals and captured pixels used below: RGB(10, 36, 106) is 0x6A240A on the way in and 0x0A246A
// on the way out.
uint32_t Rgb(TColor C) {
  const uint32_t c = uint32_t(ColorToRGB(C));
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// Reads the colour back from the brush handle itself, so it suits solid brushes. The structure
// starts zeroed, so a handle GetObjectW cannot describe reads as black.
uint32_t BrushRgb(HBRUSH Brush) {
  LOGBRUSH info{};
  GetObjectW(Brush, sizeof(info), &info);
  return Rgb(TColor(info.lbColor));
}

// Within 2 per channel: the system's gradient and ours may round apart.
bool Near(uint32_t A, uint32_t B) {
  // Shifts 0, 8 and 16 pick blue, green and red. The channels are compared one by one because a
  // difference of whole values says little: 0x100000 and 0x0FFFFF are one apart as numbers, yet
  // 255 apart in green.
  for (int shift = 0; shift < 24; shift += 8)
    if (std::abs(int((A >> shift) & 0xFF) - int((B >> shift) & 0xFF)) > 2) return false;
  return true;
}

// The suffix keeps a themed run and a plain run from overwriting each other's pictures.
std::wstring ShotName(const std::wstring& ABase) {
  return ABase + (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") + L".png";
}

// --- Metrics -------------------------------------------------------------------------------

// A row without a glyph in a menu (or on a bar) whose icon column is 24 pixels wide.
TdxBarItemPaintInfo MenuRow(bool InMenu) {
  // Fields not set here keep their defaults, so two rows made by this function differ in InMenu
  // alone. That is what lets the table below put down a difference between a menu row and a bar
  // row to the menu.
  TdxBarItemPaintInfo item;
  item.InMenu = InMenu;
  item.ShowsGlyph = false;
  item.IconColumnWidth = 24;
  item.GlyphSize = 16;
  return item;
}

// Both painters are made without a manager, so the numbers come from the looks themselves. A new
// metric needs one row in the table: a getter and its expected value in either look.
TEST(FlatLooks, MetricsPerLook) {
  const TdxBarFlatPainter flat(nullptr);
  const TdxBarOffice11Painter office(nullptr);
  // Get returns an int for whatever is measured, so yes-or-no answers are cast to 0 or 1 and a
  // rectangle or size is reduced to one of its sides.
  struct TCase {
    const char* Name;
    std::function<int(const TdxBarPainter&)> Get;
    int Flat, Office11;
  };
  // Where an operation changes a value passed to it, the row starts from a known size and expects
  // the sum: a menu row of 20 becomes 22, an item 10 wide becomes 19. The flat look's floating
  // frame is compared with what the base painter answers on this machine, not with a fixed number,
  // while Office 11 has 3 of its own.
  const std::vector<TCase> cases = {
      {"grip room", [](const TdxBarPainter& p) { return p.GripSize(); }, 6, 8},
      {"grip offset", [](const TdxBarPainter& p) { return p.GripOffset(); }, 1, 3},
      {"toolbar separator", [](const TdxBarPainter& p) { return p.ToolbarSeparatorSize(); }, 5, 5},
      {"separator inset", [](const TdxBarPainter& p) { return p.ToolbarSeparatorInset(); }, 2, 2},
      {"menu separator", [](const TdxBarPainter& p) { return p.MenuSeparatorHeight(); }, 5, 5},
      {"begin-group indent", [](const TdxBarPainter& p) { return p.MenuBeginGroupIndent(); }, 8, 8},
      {"sub-menu top offset", [](const TdxBarPainter& p) { return p.SubMenuTopOffset(); }, 1, 1},
      {"floating frame width", [](const TdxBarPainter& p) { return p.FloatingFrameWidth(); },
       TdxBarPainter(nullptr).FloatingFrameWidth(), 3},
      {"floating frame height", [](const TdxBarPainter& p) { return p.FloatingFrameHeight(); },
       TdxBarPainter(nullptr).FloatingFrameHeight(), 3},
      {"gripless indent", [](const TdxBarPainter& p) { return p.GriplessIndent(); }, 0, 2},
      {"combo button", [](const TdxBarPainter& p) { return p.ComboDropDownButtonWidth(8); }, 15, 13},
      {"tear-off area", [](const TdxBarPainter& p) { return p.SubMenuTearOffAreaSize(9); }, 10, 14},
      {"menu row extra", [](const TdxBarPainter& p) { int h = 20; p.AdjustMenuItemHeight(h); return h; }, 22, 22},
      {"item size extra", [](const TdxBarPainter& p) { TSize s{10, 10}; p.AdjustItemSize(s); return s.cx; }, 19, 19},
      {"button glyph", [](const TdxBarPainter& p) { return p.ButtonGlyphSize(nullptr); }, 15, 15},
      {"text indent", [](const TdxBarPainter& p) {
         // The text starts nine pixels right of the icon column in both looks: 24 + 9 = 33.
         TdxBarItemPaintInfo item;
         item.IconColumnWidth = 24;
         return p.SubMenuItemTextIndent(item);
       }, 33, 33},
      {"flat items", [](const TdxBarPainter& p) { return int(p.PaintsFlatItems()); }, 1, 1},
      {"gray disabled glyphs", [](const TdxBarPainter& p) { return int(p.UseGrayGlyphsWhenDisabled()); }, 1, 0},
      {"highlight shadow", [](const TdxBarPainter& p) { return int(p.GlyphHighlightShadow()); }, 1, 0},
      {"side band", [](const TdxBarPainter& p) { return int(p.SubMenuHasSideBand()); }, 0, 1},
      {"glyph frame first", [](const TdxBarPainter& p) { return int(p.UsesNativeGlyphFrame()); }, 0, 1},
      // Operations that answer for an item: a menu row with a 24-pixel icon column.
      {"menu edit caption margin", [](const TdxBarPainter& p) { return p.EditMenuCaptionMargin(MenuRow(true)); }, 9, 9},
      {"edit caption margin in a menu", [](const TdxBarPainter& p) { return p.EditCaptionMargin(MenuRow(true)); },
       6, 33},
      {"edit caption margin on a bar", [](const TdxBarPainter& p) { return p.EditCaptionMargin(MenuRow(false)); },
       6, 6},
      {"menu edit glyph margin", [](const TdxBarPainter& p) { return p.EditMenuGlyphMargins(MenuRow(true)).Left; },
       7, 8},
      {"menu progress indent", [](const TdxBarPainter& p) { return p.ProgressMenuIndent(MenuRow(true)); }, 0, 26},
      {"menu progress indent with a glyph", [](const TdxBarPainter& p) {
         // The same row with its glyph switched on: the Office 11 indent falls from 26 to 0, so
         // the indent stands in for a missing glyph.
         TdxBarItemPaintInfo row = MenuRow(true);
         row.ShowsGlyph = true;
         return p.ProgressMenuIndent(row);
       }, 0, 0},
      {"bar progress indent", [](const TdxBarPainter& p) { return p.ProgressMenuIndent(MenuRow(false)); }, 0, 0},
      {"sub-item arrow", [](const TdxBarPainter& p) { return p.SubItemArrowOffset(13, false); }, -7, -7},
      {"sub-item arrow in a large menu", [](const TdxBarPainter& p) { return p.SubItemArrowOffset(13, true); }, 8, 8},
      {"docked frame", [](const TdxBarPainter& p) { return p.DockedBarFrameWidths(nullptr, dsTop).Top; }, 1, 2},
  };
  // The trace adds the row's name to a failure, which would otherwise show two bare numbers from a
  // line shared by the whole table.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Get(flat), c.Flat);
    EXPECT_EQ(c.Get(office), c.Office11);
  }
  // (size - 4) div 2, even from 5 up.
  const std::vector<std::pair<int, int>> checks = {{10, 3}, {12, 4}, {13, 4}, {14, 4}, {16, 6}, {18, 6}, {19, 6}};
  // A half below 5 is kept even when odd: 10 gives 3 and stays 3. From 5 up an odd half drops by
  // one: 14 gives 5 and becomes 4, 18 and 19 both give 7 and become 6.
  for (auto [size, check] : checks) EXPECT_EQ(flat.SubMenuCheckSize(size), check) << "check size of " << size;
}

// --- Flat brushes --------------------------------------------------------------------------

TEST(FlatLooks, TheTintedBrushesComeFromTheSystemColours) {
  // Fixed colours make the expected tints computable on any machine. They have to be in place
  // before the form and its manager exist, since the brushes are derived from them.
  TSysColors colors({{COLOR_BTNFACE, TColor(RGB(212, 208, 200))}, {COLOR_BTNSHADOW, TColor(RGB(128, 128, 128))}});
  THostForm* form = MakeForm();
  auto* manager = new TdxBarManager(form);
  manager->SetStyle(bmsFlat);
  // This cast checks nothing at run time. The pointer is first used after the assertion on the
  // next line has confirmed the painter's real type.
  auto* painter = static_cast<const TdxBarFlatPainter*>(manager->Painter());
  ASSERT_TRUE(dynamic_cast<const TdxBarFlatPainter*>(manager->Painter()));
  // 16 % of the way to white: (219, 216, 209); the shadow times 8/10: 102; each as the screen shows it.
  EXPECT_EQ(BrushRgb(painter->ToolbarBrush()), Rgb(NearestDeviceColor(TColor(RGB(219, 216, 209)))));
  // Index 0 is the darkened shadow: 128 * 8 / 10 is 102 in each channel. Index 1 is the toolbar's
  // tint and index 4 the selected one, as the two handle comparisons below show.
  EXPECT_EQ(BrushRgb(painter->FlatBrush(0)), Rgb(NearestDeviceColor(TColor(RGB(102, 102, 102)))));
  EXPECT_EQ(painter->ToolbarBrush(), manager->FlatBrush(1)) << "the manager's own brush, not a copy";
  EXPECT_EQ(painter->SelectedBrush(), manager->FlatBrush(4));
  // A painter with no manager draws the same colours (before the screen's rounding) with brushes of its own.
  const TdxBarFlatPainter alone(nullptr);
  // The same figures written in hexadecimal: 219, 216, 209 is DB D8 D1 and 102 is 66. They are
  // compared without NearestDeviceColor because a painter on its own does not round to the
  // screen's colours.
  EXPECT_EQ(BrushRgb(alone.FlatBrush(1)), 0xDBD8D1u);
  EXPECT_EQ(BrushRgb(alone.FlatBrush(0)), 0x666666u);
  // This compares handles, not colours: the two brushes may well paint the same colour and must
  // still be separate objects.
  EXPECT_NE(alone.FlatBrush(1), manager->FlatBrush(1));
  form->Free();
}

// The three brushes are normally tints mixed for the face colour. On a white face the mixing is
// skipped and they all carry the highlight unchanged, here (10, 36, 106), which is 0x0A246A.
// Several text and arrow colours tested further down switch on the same white-face condition.
TEST(FlatLooks, AWhiteFaceTintsWithTheHighlightItself) {
  TSysColors colors({{COLOR_BTNFACE, TColor(0xFFFFFF)}, {COLOR_HIGHLIGHT, TColor(RGB(10, 36, 106))}});
  const TdxBarFlatPainter flat(nullptr);
  for (HBRUSH brush : {flat.DownBrush(), flat.DownSelectedBrush(), flat.SelectedBrush()})
    EXPECT_EQ(BrushRgb(brush), 0x0A246Au);
}

// A selected header on a coloured face is drawn with the selected text; on a
// white face its text stays the plain one, as an unselected header's.
TEST(FlatLooks, ASelectedHeadersTextFollowsTheFacesColour) {
  // Two strong colours that differ from each other and from both faces, so that a pixel found on
  // the surface can be traced to one text colour or the other.
  const TColor highlightText = TColor(RGB(0, 200, 255)), text = TColor(RGB(120, 0, 0));
  const struct {
    const char* Face;
    TColor FaceColor;
    bool Selected;
    TColor Expected;
  } cases[] = {{"coloured, selected", TColor(RGB(212, 208, 200)), true, highlightText},
               {"coloured, not selected", TColor(RGB(212, 208, 200)), false, text},
               {"white, selected", TColor(0xFFFFFF), true, text}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Face);
    // The colours are set anew for each case and before the painter is made, so the brushes handed
    // to the header below belong to this case's face.
    TSysColors colors({{COLOR_BTNFACE, c.FaceColor}, {COLOR_HIGHLIGHTTEXT, highlightText}, {COLOR_BTNTEXT, text}});
    {
      const TdxBarFlatPainter flat(nullptr);
      const TdxBarPainter* painter = &flat;
      TdxBarItemPaintInfo header;
      header.ItemRect = TRect{0, 0, 120, 20};
      // The header carries its brushes with it, so they have to be filled in from the same painter
      // that will draw it.
      header.BarBrush = painter->ToolbarBrush();
      header.SelectedBrush = painter->SelectedBrush();
      header.Caption = L"Recent";
      header.ArrowSize = 3;
      header.Selected = c.Selected;
      TSurface s(120, 20);
      painter->DrawHeaderItem(s.DC(), header, false);
      int expected = 0, other = 0;
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
          const uint32_t pixel = s.Pixel(x, y);
          // The second branch is reached only for a pixel that is not the expected colour, so it
          // counts the wrong one of the two text colours. Blended pixels at the edges of letters
          // equal neither and are left out of both counts.
          if (pixel == Rgb(c.Expected)) ++expected;
          else if (pixel == Rgb(highlightText) || pixel == Rgb(text)) ++other;
        }
      // An exact count would depend on the font. More than 15 pixels is enough to show that the
      // caption was really drawn, without which the zero below would prove nothing.
      EXPECT_GT(expected, 15);
      EXPECT_EQ(other, 0);
    }
  }
}

// --- Items ---------------------------------------------------------------------------------

TdxBarItemPaintInfo ToolbarButton(const TdxBarPainter& P, const TRect& R) {
  // With neither caption nor glyph, what reaches the surface is the background and the frame, so
  // their pixels can be checked without text in the way. The brushes are the painter's handles and
  // the item does not own them, so the painter has to stay alive while the item is used.
  TdxBarItemPaintInfo item;
  item.ItemRect = R;
  item.ShowsCaption = false;
  item.ShowsGlyph = false;
  item.Brush = item.BarBrush = P.ToolbarBrush();
  item.SelectedBrush = P.SelectedBrush();
  item.DownBrush = P.DownBrush();
  item.DownSelectedBrush = P.DownSelectedBrush();
  return item;
}

// The rectangle's right and bottom are exclusive: for {4, 4, 27, 26} the frame lies in columns 4
// and 26 and in rows 4 and 25. The button highlight is set to white so that a raised 3D edge, if
// one were drawn, would show against the tint.
TEST(FlatLooks, AHotButtonHasAOnePixelHighlightFrameRoundTheSelectedTint) {
  TSysColors colors({{COLOR_BTNFACE, TColor(RGB(212, 208, 200))}, {COLOR_HIGHLIGHT, TColor(RGB(10, 36, 106))},
                     {COLOR_BTNHIGHLIGHT, TColor(0xFFFFFF)}});
  const TdxBarFlatPainter flat(nullptr);
  TSurface s(40, 30);
  TdxBarItemPaintInfo item = ToolbarButton(flat, TRect{4, 4, 27, 26});
  item.Selected = true;
  flat.DrawButtonLikeItem(s.DC(), item);
  const uint32_t frame = 0x0A246A, tint = BrushRgb(flat.SelectedBrush());
  for (int x = 4; x < 27; ++x) {
    EXPECT_EQ(s.Pixel(x, 4), frame) << x;
    EXPECT_EQ(s.Pixel(x, 25), frame) << x;
  }
  for (int y = 4; y < 26; ++y) {
    EXPECT_EQ(s.Pixel(4, y), frame) << y;
    EXPECT_EQ(s.Pixel(26, y), frame) << y;
  }
  // Two opposite corners just inside the frame are sampled, because a 3D edge would light one and
  // shade the other.
  EXPECT_EQ(s.Pixel(5, 5), tint) << "no 3D edge inside the frame";
  EXPECT_EQ(s.Pixel(25, 24), tint);
  EXPECT_EQ(s.Pixel(3, 3), 0xFFFFFFu) << "nothing outside";
  // Not hot: no frame at all.
  TSurface plain(40, 30);
  // The same item is drawn again on a fresh surface, so no frame from the first drawing can be
  // left behind. Its corner must then be the bar's own brush.
  item.Selected = false;
  flat.DrawButtonLikeItem(plain.DC(), item);
  EXPECT_EQ(plain.Pixel(4, 4), BrushRgb(flat.ToolbarBrush()));
}

// The requested colour is black in all three cases, so a white or a grey mark shows the painter
// overriding it: white on a white face, the shadow colour when disabled.
TEST(FlatLooks, CheckMarksAreOneColourAndWhiteOnAWhiteFace) {
  struct TCase {
    const char* What;
    TColor Face;
    bool Enabled;
    uint32_t Expected;
  } cases[] = {
      {"grey face", TColor(RGB(212, 208, 200)), true, 0x000000},
      {"white face", TColor(0xFFFFFF), true, 0xFFFFFF},
      {"disabled", TColor(RGB(212, 208, 200)), false, 0x808080},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TSysColors colors({{COLOR_BTNFACE, c.Face}, {COLOR_BTNSHADOW, TColor(RGB(128, 128, 128))}});
    const TdxBarFlatPainter flat(nullptr);
    // The green ground differs from each expected colour, so a pixel that is no longer green
    // belongs to the mark.
    TSurface s(20, 20, RGB(0, 128, 0));
    flat.DrawCheckMarkGlyph(s.DC(), TPoint{4, 6}, 1, clBlack, c.Enabled);
    // The set keeps distinct colours and top the first row drawn on. The start value 99 lies below
    // the 20-row surface, so the first marked pixel replaces it; if nothing is drawn, the
    // assertion on the set's size stops the test first.
    std::set<uint32_t> seen;
    int top = 99;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        if (s.Pixel(x, y) != 0x008000) {
          seen.insert(s.Pixel(x, y));
          top = std::min(top, y);
        }
    ASSERT_EQ(seen.size(), 1u) << "one colour";
    EXPECT_EQ(*seen.begin(), c.Expected);
    // The mark is asked for at y = 6. An enabled one begins a row above, at 5, and a disabled one
    // at 6 itself.
    EXPECT_EQ(top, c.Enabled ? 6 - 1 : 6) << "a disabled mark stands one row lower";
  }
}

// Separator and grip are drawn on two surfaces. The first checks that a five-pixel band holds a
// single line, the second reads the grip's stripes column by column.
TEST(FlatLooks, SeparatorsAreOneShadowLineAndTheGripIsStriped) {
  TSysColors colors({{COLOR_BTNFACE, TColor(RGB(212, 208, 200))}, {COLOR_BTNSHADOW, TColor(RGB(128, 128, 128))}});
  const TdxBarFlatPainter flat(nullptr);
  TdxBarControlPaintInfo bar;
  bar.DockingStyle = dsTop;
  bar.Color = TColor(RGB(0, 0, 255));  // the background, told apart from the line
  bar.ToolbarBrush = flat.ToolbarBrush();
  TSurface s(20, 30);
  bar.Bounds = TRect{0, 0, 20, 30};
  // The band covers columns 5 to 9, the five pixels of ToolbarSeparatorSize, and the line stands
  // in the middle one, 7. The other four show bar.Color.
  flat.DrawToolbarSeparator(s.DC(), bar, false, bar.ToolbarBrush, TRect{5, 2, 10, 28});
  for (int x = 5; x < 10; ++x) EXPECT_EQ(s.Pixel(x, 10), x == 7 ? 0x808080u : 0x0000FFu) << x;

  TSurface g(60, 30, RGB(0, 128, 0));
  bar.ShowsGrip = true;
  flat.DrawDockedBarBorder(g.DC(), bar, TRect{0, 0, 60, 26});
  // Frame in the face, the grip from GripOffset inside it: shadow, bar brush, shadow.
  EXPECT_EQ(g.Pixel(0, 10), 0xD4D0C8u);
  // Counted from the left: column 0 is the one-pixel frame, column 1 the grip offset of 1, and
  // columns 2, 3 and 4 the grip. Downwards, the frame's one pixel and the three left free put the
  // grip's first row at 4, so row 3 is still the surface's green.
  EXPECT_EQ(g.Pixel(2, 10), 0x808080u);
  EXPECT_EQ(g.Pixel(3, 10), BrushRgb(flat.ToolbarBrush()));
  EXPECT_EQ(g.Pixel(4, 10), 0x808080u);
  EXPECT_EQ(g.Pixel(2, 3), 0x008000u) << "the grip is 3 shorter at each end";
  EXPECT_EQ(g.Pixel(2, 4), 0x808080u);
}

// White and black swap roles with the face: on grey a selected arrow stays black, on white it
// turns white. With the button highlight set to white as well, an embossed disabled arrow would
// leave white pixels beside its grey ones.
TEST(FlatLooks, ASpinArrowIsOneTriangleInTheColourOfItsState) {
  struct TCase {
    const char* What;
    TColor Face;
    bool Enabled, Selected;
    uint32_t Expected;
  } cases[] = {
      {"disabled", TColor(RGB(212, 208, 200)), false, false, 0x808080},
      {"grey face, selected", TColor(RGB(212, 208, 200)), true, true, 0x000000},
      {"white face", TColor(0xFFFFFF), true, false, 0x000000},
      {"white face, selected", TColor(0xFFFFFF), true, true, 0xFFFFFF},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TSysColors colors({{COLOR_BTNFACE, c.Face},
                       {COLOR_BTNTEXT, TColor(0)},
                       {COLOR_BTNSHADOW, TColor(RGB(128, 128, 128))},
                       {COLOR_BTNHIGHLIGHT, TColor(0xFFFFFF)}});
    const TdxBarFlatPainter flat(nullptr);
    TSurface s(20, 20, RGB(0, 128, 0));
    flat.DrawSpinArrow(s.DC(), TRect{0, 0, 20, 20}, 7, true, c.Enabled, c.Selected);
    int arrow = 0, other = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        const uint32_t p = s.Pixel(x, y);
        // A pixel that is neither the arrow's colour nor the green ground lands in the second
        // count, so the pair of counts accounts for the whole surface.
        if (p == c.Expected) ++arrow;
        else if (p != 0x008000) ++other;
      }
    // For size 7 the rows are 7, 5, 3 and 1 pixels long, 16 in total. The count would also catch a
    // triangle drawn twice with an offset.
    EXPECT_EQ(arrow, 7 + 5 + 3 + 1);
    EXPECT_EQ(other, 0) << "no embossed second colour";
  }
}

// The close cross of a floating bar takes the mark's arrow colour for the button's state.
TEST(FlatLooks, TheFloatingCloseCrossFollowsThePressedState) {
  const TdxBarFlatPainter flat(nullptr);
  const TdxBarOffice11Painter office(nullptr);
  // The expected values are read from the running system's colours, so this test holds under
  // whatever scheme is set. The flat look borrows the caption and button text colours, Office 11
  // its own pair.
  struct TCase {
    const char* What;
    const TdxBarPainter* Painter;
    bool Pressed;
    uint32_t Expected;
  } cases[] = {
      {"flat", &flat, false, Rgb(clCaptionText)},
      {"flat pressed", &flat, true, Rgb(clBtnText)},
      {"Office 11", &office, false, Rgb(Office11CaptionTextColor())},
      {"Office 11 pressed", &office, true, Rgb(Office11CaptionGlyphPressedColor())},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TdxBarControlPaintInfo bar;
    TSurface s(16, 16, RGB(0, 128, 0));
    c.Painter->DrawFloatingCloseButton(s.DC(), bar, c.Pressed, TRect{0, 0, 16, 16});
    // The cross's square starts at (4, 4); both two-pixel diagonals cross its middle.
    EXPECT_EQ(s.Pixel(6, 6), c.Expected);
    EXPECT_EQ(s.Pixel(7, 6), c.Expected);
    EXPECT_EQ(s.Pixel(11, 4), c.Expected) << "the other diagonal";
  }
}

// The mark's customize triangle: on a white face the hot mark is filled with the
// highlight colour, so the triangle turns to the face colour there.
TEST(FlatLooks, TheMarkTriangleTakesTheFaceColourOnlyWhenHotOnAWhiteFace) {
  // State is 0 at rest, 1 when hot and 2 when pressed. Hot alone changes the triangle, and only on
  // a white face, so the pressed row guards against treating any non-zero state alike.
  struct TCase {
    const char* What;
    TColor Face;
    int State;
    uint32_t Expected;
  } cases[] = {
      {"grey face, hot", TColor(RGB(212, 208, 200)), 1, 0x000000},
      {"white face", TColor(0xFFFFFF), 0, 0x000000},
      {"white face, hot", TColor(0xFFFFFF), 1, 0xFFFFFF},
      {"white face, pressed", TColor(0xFFFFFF), 2, 0x000000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TSysColors colors({{COLOR_BTNFACE, c.Face}, {COLOR_BTNTEXT, TColor(0)}});
    const TdxBarFlatPainter flat(nullptr);
    TSurface s(12, 24, RGB(0, 128, 0));
    flat.DrawMark(s.DC(), TdxBarControlPaintInfo{}, TRect{0, 0, 12, 24}, true, true, false, 12, c.State);
    // Rows of 5, 3 and 1 pixels from (left + 3, bottom - 7).
    for (int i = 0; i < 3; ++i) {
      // With left = 0 and bottom = 24 the first row runs from x = 3 to 7 at y = 17. Each next row
      // loses a pixel at both ends: 4 to 6, then the single pixel 5, where the two checks meet.
      EXPECT_EQ(s.Pixel(3 + i, 17 + i), c.Expected) << "row " << i;
      EXPECT_EQ(s.Pixel(7 - i, 17 + i), c.Expected) << "row " << i;
    }
    EXPECT_EQ(s.Pixel(2, 17), 0x008000u) << "nothing outside the triangle";
  }
}

// A combo's arrow by the item's state: a disabled arrow is greyed, a selected one
// follows the selection's fill.
TEST(FlatLooks, TheComboArrowColourFollowsTheItemsState) {
  // The painters are made once, before any case sets its face colour. ComboArrowColor therefore
  // has to look at the face when it is called, not remember it from construction.
  const TdxBarFlatPainter flat(nullptr);
  const TdxBarOffice11Painter office(nullptr);
  struct TCase {
    const char* What;
    const TdxBarPainter* Painter;
    TColor Face;
    bool Enabled, Selected, DroppedDown;
    TColor Expected;
  } cases[] = {
      {"flat", &flat, TColor(RGB(212, 208, 200)), true, false, false, clBtnText},
      {"flat disabled", &flat, TColor(RGB(212, 208, 200)), false, false, false, clBtnShadow},
      {"flat selected", &flat, TColor(RGB(212, 208, 200)), true, true, false, clBtnText},
      {"flat selected, dropped down", &flat, TColor(RGB(212, 208, 200)), true, true, true, clHighlightText},
      {"flat selected on a white face", &flat, TColor(0xFFFFFF), true, true, false, clHighlightText},
      {"Office 11", &office, TColor(RGB(212, 208, 200)), true, false, false, Office11TextColor()},
      {"Office 11 disabled", &office, TColor(RGB(212, 208, 200)), false, false, false, Office11DisabledTextColor()},
      {"Office 11 selected on a white face", &office, TColor(0xFFFFFF), true, true, false, TColor(0xFFFFFF)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TSysColors colors({{COLOR_BTNFACE, c.Face}});
    // The item is rebuilt for each case after the colours are set, so no state or brush is carried
    // over from the case before.
    TdxBarItemPaintInfo item = ToolbarButton(*c.Painter, TRect{0, 0, 13, 20});
    item.Enabled = c.Enabled;
    item.Selected = c.Selected;
    item.DroppedDown = c.DroppedDown;
    // The flat look's answers are compared as colour constants, not resolved values, so two
    // constants that happen to look alike under the current scheme still count as different.
    EXPECT_EQ(c.Painter->ComboArrowColor(item), c.Expected);
  }
  // Drawn: a disabled flat combo's arrow is one shadow-coloured triangle.
  TSysColors colors({{COLOR_BTNSHADOW, TColor(RGB(128, 128, 128))}, {COLOR_BTNTEXT, TColor(0)}});
  TSurface s(13, 20, RGB(0, 128, 0));
  TdxBarItemPaintInfo item = ToolbarButton(flat, TRect{0, 0, 13, 20});
  item.Enabled = false;
  // The table above checks the colour that is chosen; this drawing checks that the button really
  // uses it. Black stands for the enabled text colour, so a single black pixel would mean the
  // disabled state was ignored.
  flat.DrawComboButton(s.DC(), item, item.ItemRect);
  int shadow = 0, text = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 13; ++x) {
      shadow += s.Pixel(x, y) == 0x808080 ? 1 : 0;
      text += s.Pixel(x, y) == 0x000000 ? 1 : 0;
    }
  EXPECT_GT(shadow, 3);
  EXPECT_EQ(text, 0) << "no arrow in the enabled colour";
}

// The caption text starts right of the caption's start and ends where the caption buttons begin.
TEST(FlatLooks, TheFloatingCaptionTextEndsAtTheCaptionButtons) {
  // The base painter is included to show the difference: its text starts 2 pixels after the
  // caption's left edge, 10 + 2 = 12, while both derived looks leave 4.
  const TdxBarPainter base(nullptr);
  const TdxBarFlatPainter flat(nullptr);
  const TdxBarOffice11Painter office(nullptr);
  struct TCase {
    const char* What;
    const TdxBarPainter* Painter;
    int Left;
  } cases[] = {{"base", &base, 12}, {"flat", &flat, 14}, {"Office 11", &office, 14}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TdxBarControlPaintInfo bar;
    bar.ShowsCaptionButtons = true;
    bar.CaptionButtonsRect = TRect{70, 3, 90, 21};
    TRect text{10, 3, 84, 21};
    // One call does two things: it returns where the text starts and shortens the rectangle passed
    // to it. Here the right end moves from 84 back to 70, where the buttons begin.
    EXPECT_EQ(c.Painter->FloatingCaptionTextLeft(bar, text), c.Left);
    EXPECT_EQ(text.Right, 70);
    // The rectangle is set afresh because the call before changed it. Its end at 60 lies short of
    // 70 and must not be stretched to the buttons.
    text = TRect{10, 3, 60, 21};
    c.Painter->FloatingCaptionTextLeft(bar, text);
    EXPECT_EQ(text.Right, 60) << "a text already short of the buttons keeps its end";
  }
}

// A flat caption button: a caption-coloured line parts it from the close button;
// pressed, it is framed open like a dropped-down element.
TEST(FlatLooks, ACaptionButtonGlyphOnItsStateBackground) {
  const TdxBarFlatPainter flat(nullptr);
  // The corner tells which background was drawn: the caption's own colour at rest, or the dark
  // frame from FlatBrush(0) when pressed.
  struct TCase {
    const char* What;
    int State;
    bool CloseButton;
    uint32_t Corner;  // the button's top-left pixel
  } cases[] = {
      {"normal", 0, true, 0x102030},
      {"pressed", 2, true, BrushRgb(flat.FlatBrush(0))},
      {"normal, no close button", 0, false, 0x102030},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TdxBarControlPaintInfo bar;
    bar.CaptionColor = TColor(RGB(0x10, 0x20, 0x30));
    bar.ShowsCloseButton = c.CloseButton;
    TSurface s(16, 16, RGB(0, 128, 0));
    flat.DrawCaptionButtonGlyph(s.DC(), bar, c.State, TRect{0, 0, 16, 16}, TColor(RGB(0xFF, 0, 0)));
    EXPECT_EQ(s.Pixel(0, 0), c.Corner);
    // Column 15 is the last of the button. With a close button it holds the parting line in the
    // caption's colour; without one it must look like its neighbour in column 14.
    EXPECT_EQ(s.Pixel(15, 8), c.CloseButton ? 0x102030u : s.Pixel(14, 8)) << "the parting line";
    int glyph = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) glyph += s.Pixel(x, y) == 0xFF0000 ? 1 : 0;
    // Pure red is passed in as the glyph's colour and used nowhere else, so counting red pixels
    // counts the arrow: rows of 7, 5, 3 and 1.
    EXPECT_EQ(glyph, 7 + 5 + 3 + 1) << "the down arrow";
  }
}

// A checked quick-customization row: Office 11 frames the check and marks the
// glyph rectangle's right edge in the bar's hot brush.
TEST(Office11Look, ACheckedQuickCustomizationRowMarksItsGlyphInTheHotBrush) {
  const TdxBarOffice11Painter office(nullptr);
  // The brush is made and deleted by the test. The painter borrows it for the call and must not
  // delete it, since the second case uses the same handle.
  HBRUSH hot = CreateSolidBrush(RGB(0x40, 0x50, 0x60));
  for (const bool checked : {true, false}) {
    SCOPED_TRACE(checked ? "checked" : "not checked");
    TSurface s(30, 20, RGB(0, 128, 0));
    // The glyph rectangle ends at an exclusive 20, so the mark fills columns 20 and 21, just
    // outside it, and column 22 stays green. An unchecked row draws nothing at any of the sampled
    // places.
    office.DrawQuickCustItemCheck(s.DC(), TRect{1, 1, 19, 19}, checked, TRect{0, 0, 20, 20}, hot);
    EXPECT_EQ(s.Pixel(20, 10), checked ? 0x405060u : 0x008000u);
    EXPECT_EQ(s.Pixel(21, 10), checked ? 0x405060u : 0x008000u);
    EXPECT_EQ(s.Pixel(22, 10), 0x008000u);
    EXPECT_EQ(s.Pixel(1, 10) != 0x008000u, checked) << "the check's frame";
  }
  DeleteObject(hot);
}

// --- A menu dropped down from a toolbar button --------------------------------------------

// A form at Bounds whose toolbar, docked at Side, holds a "File" sub-item whose
// menu of buttons (their captions) is open.
struct TOpenFileMenu {
  // The order matters: the sub-item's control is looked up after the bar has been docked, shown
  // and its messages handled, because the button needs a control before it can be dropped down.
  TOpenFileMenu(TdxBarManagerStyle Style, const TRect& Bounds, TdxBarDockingStyle Side,
                std::initializer_list<const wchar_t*> Captions) {
    Form = MakeForm();
    Form->SetBounds(Bounds.Left, Bounds.Top, Bounds.Right - Bounds.Left, Bounds.Bottom - Bounds.Top);
    auto* manager = new TdxBarManager(Form);
    manager->SetStyle(Style);
    Bar = manager->Bars()->Add();
    auto* file = new TdxBarSubItem(Form);
    file->SetCaption(L"&File");
    Bar->ItemLinks()->AddItem(file);
    for (const wchar_t* caption : Captions) {
      auto* button = new TdxBarButton(Form);
      button->SetCaption(caption);
      file->ItemLinks()->AddItem(button);
    }
    Bar->SetDockingStyle(Side);
    Bar->SetVisible(true);
    Form->Show();
    Pump();
    // A link may have no control, in which case nothing is opened and the lookup after the wait
    // decides what Menu becomes.
    if (auto* button = static_cast<TdxBarSubItemControl*>(Bar->ItemLinks()->Links(0)->Control())) button->DropDown(false);
    test_support::PumpFor(100);
    // Stays null when no menu window came up, so a test has to assert on Menu before using it.
    Menu = dynamic_cast<TdxBarSubMenuControl*>(file->ItemLinks()->BarControl());
  }
  // The menu is hidden and the pending messages are handled while the form still exists. The form
  // is freed last, and the manager and the items were created with it as their owner, so they are
  // not freed here.
  ~TOpenFileMenu() {
    if (Menu) Menu->Hide();
    Pump();
    Form->Free();
  }
  // A copy would hide the same menu and free the same form a second time.
  TOpenFileMenu(const TOpenFileMenu&) = delete;
  TOpenFileMenu& operator=(const TOpenFileMenu&) = delete;
  THostForm* Form;
  TdxBar* Bar;
  // Form and Bar are set by the constructor in every case. Menu has an initial null because
  // opening it can fail.
  TdxBarSubMenuControl* Menu = nullptr;
};

TEST(FlatLooks, AMenuFromAToolbarButtonIsOpenAlongTheEdgeItShares) {
  for (const TdxBarManagerStyle style : {bmsFlat, bmsOffice11}) {
    SCOPED_TRACE(int(style));
    TOpenFileMenu open(style, TRect{80, 80, 440, 320}, dsTop, {L"&New", L"&Open...", L"E&xit"});
    TdxBar* bar = open.Bar;
    TdxBarSubMenuControl* menu = open.Menu;
    ASSERT_NE(menu, nullptr);
    // Forces the frame and the client area to be painted at once, so that the capture does not
    // catch a menu still waiting for its paint message.
    RedrawWindow(menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    Pump();
    const vamire_test::Capture shot = vamire_test::CaptureWindow(menu->Handle());
    EXPECT_TRUE(shot.SavePng(ShotName(style == bmsFlat ? L"bars_flat_dropdown" : L"bars_office11_dropdown")));
    const TRect item = bar->ItemLinks()->Links(0)->ItemRect();
    const int buttonWidth = item.Right - item.Left;
    TdxBarControlPaintInfo info;
    menu->FillPaintInfo(info);
    // In the menu's own coordinates the opening is a strip one pixel high along the top. Column 0
    // and column buttonWidth - 1 are left out, so the corners keep joining the menu's border to
    // the button's.
    EXPECT_EQ(info.OwnerLinkRect, (TRect{1, 0, buttonWidth - 1, 1})) << "the shared edge, corners kept";
    // The top right corner lies away from the opening and serves as the sample of the border's
    // colour for the checks that follow.
    const uint32_t border = shot.At(shot.Width - 1, 0);
    EXPECT_EQ(shot.At(0, 0), border);
    for (int x = 2; x < buttonWidth - 2; ++x) EXPECT_NE(shot.At(x, 0), border) << "open at " << x;
    EXPECT_EQ(shot.At(buttonWidth + 2, 0), border) << "closed past the button";
    EXPECT_EQ(shot.At(0, shot.Height / 2), border);
  }
}

// At the screen's bottom a menu opens above its toolbar button: the button is
// then open along its top, where the menu meets it, and closed below.
TEST(FlatLooks, AButtonWhoseMenuOpensAboveItIsOpenAlongItsTop) {
  // The work area leaves out the taskbar. Placing the form's bottom edge on it, with the bar
  // docked at the bottom, leaves no room under the button for five items.
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  for (const TdxBarManagerStyle style : {bmsFlat, bmsOffice11}) {
    SCOPED_TRACE(int(style));
    TOpenFileMenu open(style, TRect{80, work.bottom - 110, 440, work.bottom}, dsBottom,
                       {L"&New", L"&Open...", L"&Save", L"Save &As...", L"E&xit"});
    ASSERT_NE(open.Menu, nullptr);
    auto* toolbar = static_cast<TdxBarControl*>(open.Bar->GetBarControl());
    const TRect item = open.Bar->ItemLinks()->Links(0)->ItemRect();
    RECT m{};
    GetWindowRect(open.Menu->Handle(), &m);
    // Compared in screen coordinates. One pixel of overlap is allowed, as the menu and the button
    // share an edge.
    ASSERT_LE(m.bottom, toolbar->ClientToScreen(TPoint{item.Left, item.Top}).Y + 1) << "the menu opened above";
    const vamire_test::Capture shot = vamire_test::CaptureClient(toolbar->Handle());
    // The picture shows the menu and the bar it hangs from.
    RECT t{};
    GetWindowRect(toolbar->Handle(), &t);
    HDC screen = GetDC(nullptr);
    // Menu and toolbar are separate windows, so the picture is taken from the screen: as wide as
    // the toolbar, from the menu's top to the toolbar's bottom.
    const vamire_test::Capture both = vamire_test::CaptureDC(screen, t.left, m.top, t.right - t.left, t.bottom - m.top);
    ReleaseDC(nullptr, screen);
    EXPECT_TRUE(both.SavePng(ShotName(style == bmsFlat ? L"bars_flat_dropup" : L"bars_office11_dropup")));
    const uint32_t border = shot.At(item.Left, (item.Top + item.Bottom) / 2);
    EXPECT_EQ(shot.At(item.Right - 1, (item.Top + item.Bottom) / 2), border) << "framed at its sides";
    // Two columns are skipped at either end, where the side frames and the corners stand.
    for (int x = item.Left + 2; x < item.Right - 2; ++x) {
      EXPECT_NE(shot.At(x, item.Top), border) << "open at " << x;
      EXPECT_EQ(shot.At(x, item.Bottom - 1), border) << "closed at " << x;
    }
  }
}

// --- Office 11 -----------------------------------------------------------------------------

TEST(Office11Look, DocksShadeByTheirSide) {
  const TdxBarOffice11Painter office(nullptr);
  const TRect dock{0, 0, 200, 10};
  // Side docks have a single colour: the left dock the gradient's first, the right dock its
  // second. A top dock runs from one to the other, and its last column is computed with
  // GradientColorAt because a gradient need not quite reach its end colour there.
  struct TCase {
    TdxBarDockingStyle Side;
    uint32_t Left, Right;
  } cases[] = {
      {dsLeft, Rgb(Office11DockColor1()), Rgb(Office11DockColor1())},
      {dsRight, Rgb(Office11DockColor2()), Rgb(Office11DockColor2())},
      {dsTop, Rgb(Office11DockColor1()), Rgb(GradientColorAt(dock, 199, Office11DockColor1(), Office11DockColor2(), true))},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(int(c.Side));
    // A fresh bitmap for each case, since a cached gradient from another side would be painted
    // again.
    TBitmap cache;
    TdxBarDockPaintInfo info;
    info.DockingStyle = c.Side;
    info.Cache = &cache;
    TSurface s(200, 10);
    office.FillDockBackground(s.DC(), info, dock, dock, clBtnFace, nullptr);
    EXPECT_PRED2(Near, s.Pixel(0, 5), c.Left);
    EXPECT_PRED2(Near, s.Pixel(199, 5), c.Right);
    EXPECT_EQ(cache.Width(), 200) << "the gradient is kept in the dock's bitmap";
    // A later part comes from the kept bitmap at its place.
    TSurface part(200, 10);
    // Asked for columns 150 to 199 only. Column 199 must match the full drawing exactly, which
    // shows the part is taken from its own place in the dock and not started anew at 150, and
    // column 10 keeps the surface's white.
    office.FillDockBackground(part.DC(), info, TRect{150, 0, 200, 10}, dock, clBtnFace, nullptr);
    EXPECT_EQ(part.Pixel(199, 5), s.Pixel(199, 5));
    EXPECT_EQ(part.Pixel(10, 5), 0xFFFFFFu) << "outside the part nothing is drawn";
  }
  // Under some colour schemes both dock colours may be the same, and then there is no shading to
  // see. This drawing also passes no cache.
  if (ColorToRGB(Office11DockColor1()) != ColorToRGB(Office11DockColor2())) {
    TSurface s(200, 10);
    TdxBarDockPaintInfo top;
    top.DockingStyle = dsTop;
    office.FillDockBackground(s.DC(), top, dock, dock, clBtnFace, nullptr);
    EXPECT_NE(s.Pixel(0, 5), s.Pixel(199, 5)) << "top docks shade left to right";
  }
}

TEST(Office11Look, ToolbarsShadeAcrossTheBar) {
  const TdxBarOffice11Painter office(nullptr);
  for (const TdxBarDockingStyle side : {dsTop, dsLeft}) {
    SCOPED_TRACE(int(side));
    TdxBarControlPaintInfo bar;
    bar.DockingStyle = side;
    // The bar is 26 pixels thick either way, lying for a top dock and standing for a left one. The
    // square surface has room for both.
    bar.Bounds = side == dsTop ? TRect{0, 0, 120, 26} : TRect{0, 0, 26, 120};
    TSurface s(120, 120);
    office.FillDockedBarBackground(s.DC(), bar, bar.Bounds);
    EXPECT_EQ(s.Pixel(0, 0), Rgb(Office11ToolbarColor1())) << "colour 1 at the leading edge";
    if (side == dsTop) {
      EXPECT_EQ(s.Pixel(0, 20), s.Pixel(100, 20)) << "one colour along each row";
      // The second colour is expected on row 24, the last but one of 26. The last row is left out:
      // on a real toolbar it holds the border line, as the demonstration form's test checks.
      EXPECT_EQ(s.Pixel(5, 24), Rgb(Office11ToolbarColor2()));
    } else {
      EXPECT_EQ(s.Pixel(20, 0), s.Pixel(20, 100)) << "one colour down each column";
      EXPECT_EQ(s.Pixel(24, 5), Rgb(Office11ToolbarColor2()));
    }
  }
}

TEST(Office11Look, HotAndPressedGradients) {
  const TdxBarOffice11Painter office(nullptr);
  // Pressed and selected together turn the pressed gradient round, so its second colour comes
  // first.
  struct TCase {
    const char* What;
    bool Pressed, Selected;
    TColor C1, C2;
  } cases[] = {
      {"hot", false, true, Office11HotColor1(), Office11HotColor2()},
      {"pressed and selected", true, true, Office11PressedColor2(), Office11PressedColor1()},
      {"pressed", true, false, Office11PressedColor1(), Office11PressedColor2()},
  };
  for (const TCase& c : cases) {
    TColor c1{}, c2{};
    office.HotAndPressedColors(TdxBarItemPaintInfo{}, c.Pressed, c.Selected, c1, c2);
    TColor e1 = c.C1, e2 = c.C2;
    // When a scheme gives the pressed gradient two equal colours, it would not stand out as a
    // gradient, and the painter is expected to use the plain down colour for both ends instead.
    if (c.Pressed && !c.Selected && ColorToRGB(e1) == ColorToRGB(e2)) e1 = e2 = Office11DownColor();
    EXPECT_EQ(ColorToRGB(c1), ColorToRGB(e1)) << c.What;
    EXPECT_EQ(ColorToRGB(c2), ColorToRGB(e2)) << c.What;
  }
  // A checked button draws the pressed gradient inside the selection frame.
  TSurface s(30, 30);
  TdxBarItemPaintInfo item = ToolbarButton(office, TRect{2, 2, 25, 24});
  // Down is set and Selected is not, which is why the colours are asked for below with pressed
  // true and selected false.
  item.Down = true;
  office.DrawGlyphFrame(s.DC(), item, item.ItemRect);
  EXPECT_EQ(s.Pixel(10, 2), Rgb(Office11SelectionBorderColor()));
  TColor c1{}, c2{};
  office.HotAndPressedColors(item, true, false, c1, c2);
  // Row 2 is the frame, so row 3 is the first inside it. The gradient is still measured over the
  // whole item rectangle, and the position passed is the surface's row 3, not the distance from
  // the rectangle's top.
  EXPECT_EQ(s.Pixel(10, 3), Rgb(GradientColorAt(item.ItemRect, 3, c1, c2, false)));
}

TEST(Office11Look, DisabledTextIsOneColourAndSelectedTextFollowsTheFace) {
  const TdxBarOffice11Painter office(nullptr);
  // The painter returns two colours because an embossed text is drawn twice. Equal colours mean
  // that no highlight shows behind the text.
  TColor first{}, second{};
  office.ItemTextColors(false, false, false, first, second);
  EXPECT_EQ(first, Office11DisabledTextColor());
  EXPECT_EQ(second, first) << "drawn once: no embossed highlight";
  EXPECT_EQ(office.ItemTextColor(false, false), Office11TextColor());
  EXPECT_EQ(office.ItemTextColor(true, false), Office11SelectedTextColor());
  {
    // The white face is confined to this block, so the checks above see the system's own face.
    TSysColors colors({{COLOR_BTNFACE, TColor(0xFFFFFF)}});
    EXPECT_EQ(office.ItemTextColor(true, false), TColor(0xFFFFFF));
  }
}

TEST(Office11Look, TheMarkGlyphsAndTheirShadows) {
  const TdxBarOffice11Painter office(nullptr);
  TSurface s(14, 24, RGB(0, 128, 0));
  const TRect mark{0, 0, 14, 24};
  // Passes true for all three figures' switches, so the customize glyph and the chevrons appear
  // together on one mark.
  office.DrawMark(s.DC(), TdxBarControlPaintInfo{}, mark, true, true, true, 0, 0);
  const uint32_t arrow = Rgb(Office11MarkArrowColor()), shade = Rgb(Office11MarkArrowShadowColor());
  // The customize line from (right - 6, bottom - 8), five pixels long, its shadow one lower.
  for (int x = 8; x < 13; ++x) EXPECT_EQ(s.Pixel(x, 16), arrow) << x;
  // The line covers x 8 to 12 on row 16: 14 - 6 = 8 and 24 - 8 = 16. Its shadow is moved one pixel
  // right as well as down, so it sticks out at (13, 17).
  EXPECT_EQ(s.Pixel(13, 17), shade);
  EXPECT_EQ(s.Pixel(10, 21), arrow) << "the triangle's tip";
  // Chevrons from (right - 7, top + 3) and 4 further right.
  EXPECT_EQ(s.Pixel(7, 3), arrow);
  EXPECT_EQ(s.Pixel(11, 3), arrow);
  int shaded = 0;
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 14; ++x) shaded += s.Pixel(x, y) == shade ? 1 : 0;
  // If the scheme gives arrow and shadow the same colour, the count would include the figures
  // themselves and say nothing about shadows.
  if (shade != arrow) {
    EXPECT_GT(shaded, 6) << "each figure has its shadow";
  }
}

TEST(Office11Look, AMainMenuIsTwoPixelsAcrossTheBarWithoutCorners) {
  TBarsDemoForm* form = MakeDemoForm(bmsOffice11);
  ASSERT_NE(form, nullptr);
  const TdxBarPainter* painter = form->Manager()->Painter();
  TdxBar* menu = form->Bar(L"MainMenuBar");
  ASSERT_TRUE(menu->IsMainMenu());
  // The grip's room comes on top of the widths (0, 2, 0, 2), or (2, 0, 2, 0) when vertical.
  const int grip = painter->GripSize();
  // With the Office 11 grip room of 8 the rectangles come to (8, 2, 0, 2) along the top and (2, 8,
  // 2, 0) down the left side. An ordinary toolbar also has two pixels at its ends, so its left
  // border is 10.
  EXPECT_EQ(painter->CalcBarBorders(menu, dsTop, false), (TRect{grip, 2, 0, 2}));
  EXPECT_EQ(painter->CalcBarBorders(menu, dsLeft, false), (TRect{2, grip, 2, 0}));
  TdxBar* standard = form->Bar(L"StandardBar");
  EXPECT_EQ(painter->CalcBarBorders(standard, dsTop, false), (TRect{2 + grip, 2, 2, 2}));
  // The frame a docked bar paints is its border.
  EXPECT_EQ(painter->DockedBarFrameWidths(menu, dsTop), (TRect{0, 2, 0, 2}));
  EXPECT_EQ(painter->DockedBarFrameWidths(menu, dsRight), (TRect{2, 0, 2, 0}));
  EXPECT_EQ(painter->DockedBarFrameWidths(standard, dsTop), (TRect{2, 2, 2, 2}));
  // The menu bar's ends show the dock, never the toolbar's rounded corner or shadow line.
  const vamire_test::Capture shot = vamire_test::CaptureWindow(form->Toolbar(L"MainMenuBar")->Handle());
  const uint32_t line = Rgb(Office11ToolbarBorderColor());
  const vamire_test::Capture bar = vamire_test::CaptureWindow(form->Toolbar(L"StandardBar")->Handle());
  // The toolbar is checked first, to show that the line exists where it belongs, before the menu
  // bar is examined for its absence.
  EXPECT_EQ(bar.At(bar.Width / 2, bar.Height - 1), line) << "a toolbar's shadow line";
  // Both two-pixel bands show the dock's horizontal gradient, the same at the top and the bottom.
  for (int x = 0; x < shot.Width; x += 7) EXPECT_EQ(shot.At(x, shot.Height - 1), shot.At(x, 0)) << x;
  form->Free();
}

// A main menu and a status bar keep the plain face under their items; other
// toolbars take the look's toolbar brush.
TEST(FlatLooks, MainMenuAndStatusBarsKeepTheFaceBrush) {
  for (const TdxBarManagerStyle style : {bmsFlat, bmsOffice11}) {
    SCOPED_TRACE(style == bmsFlat ? "flat" : "Office 11");
    TBarsDemoForm* form = MakeDemoForm(style);
    ASSERT_NE(form, nullptr);
    const TdxBarPainter* painter = form->Manager()->Painter();
    struct TCase {
      const wchar_t* Bar;
      uint32_t Expected;
    } cases[] = {
        {L"MainMenuBar", Rgb(clBtnFace)},
        {L"StatusBar", Rgb(clBtnFace)},
        {L"StandardBar", BrushRgb(painter->ToolbarBrush())},
    };
    // If both brushes had the same colour, the table below would pass whichever one the painter
    // chose.
    ASSERT_NE(BrushRgb(painter->ToolbarBrush()), Rgb(clBtnFace)) << "the two told apart";
    for (const TCase& c : cases) {
      TdxBarControl* control = form->Toolbar(c.Bar);
      ASSERT_NE(control, nullptr);
      TSurface s(4, 4, RGB(0, 128, 0));
      const RECT all{0, 0, 4, 4};
      // The brush is painted and read back instead of being described by BrushRgb, so the check
      // covers what would appear under the items.
      FillRect(s.DC(), &all, painter->BarBrush(control));
      EXPECT_EQ(s.Pixel(1, 1), c.Expected) << c.Bar;
    }
    form->Free();
  }
}

// The first column of a separator's band before a link, from the link's left.
int ToolbarSeparatorBand(TBarsDemoForm* AForm) { return AForm->Manager()->Painter()->ToolbarSeparatorSize(); }

// --- The demonstration form ----------------------------------------------------------------

// The rows holding dark (text) pixels in a part of a capture: their count from the first to the last.
int InkHeight(const vamire_test::Capture& AShot, const TRect& R) {
  // Minus one marks that no ink has been found yet; it cannot be mistaken for a row, as rows start
  // at 0.
  int first = -1, last = -1;
  // The rectangle is clipped to the capture, so an item reaching past the picture's edge does not
  // read outside it.
  for (int y = std::max(0, R.Top); y < std::min(AShot.Height, R.Bottom); ++y)
    for (int x = std::max(0, R.Left); x < std::min(AShot.Width, R.Right); ++x) {
      const uint32_t p = AShot.At(x, y);
      // A pixel counts as ink when its three channels add up to less than 200: black gives 0 and
      // navy 128, while mid grey gives 384 and is skipped. One such pixel settles the row, hence
      // the break below.
      if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) >= 200) continue;
      if (first < 0) first = y;
      last = y;
      break;
    }
  // Rows without ink between the two ends are included: ink on rows 5 and 12 gives 8. An area
  // without ink gives 0.
  return first < 0 ? 0 : last - first + 1;
}

// A large button's caption is written in the bar's font, as the edit's beside it,
// not in whatever font the device context held before.
TEST(FlatLooks, LargeButtonCaptionsAreInTheBarsFont) {
  for (const TdxBarManagerStyle style : {bmsFlat, bmsOffice11}) {
    SCOPED_TRACE(style == bmsFlat ? "flat" : "Office 11");
    TBarsDemoForm* form = MakeDemoForm(style);
    ASSERT_NE(form, nullptr);
    const vamire_test::Capture bar = vamire_test::CaptureClient(form->Toolbar(L"FormatBar")->Handle());
    // Both links are on the same bar and are read from the same capture, so the two captions are
    // compared under the same font and scale.
    const TRect color = form->Link(L"FormatBar", 1)->ItemRect(), find = form->Link(L"FormatBar", 2)->ItemRect();
    // "Color" under its glyph (the bottom third of the button), "Find" left of its edit box.
    const int caption = InkHeight(bar, TRect{color.Left, color.Bottom - (color.Bottom - color.Top) / 3, color.Right,
                                             color.Bottom});
    // The first 24 pixels of the link take in the caption and stop short of the edit box, whose
    // frame and text would otherwise count as ink.
    const int edit = InkHeight(bar, TRect{find.Left, find.Top, find.Left + 24, find.Bottom});
    // Guards the comparison below, as two areas without any text would both measure 0 and agree.
    EXPECT_GT(edit, 5);
    EXPECT_NEAR(caption, edit, 1);
    form->Free();
  }
}

TEST(FlatLooks, TheDemonstrationFormInTheFlatAndOffice11Looks) {
  for (const TdxBarManagerStyle style : {bmsFlat, bmsOffice11}) {
    TBarsDemoForm* form = MakeDemoForm(style);
    ASSERT_NE(form, nullptr);
    // The pictures are saved before the pixel checks, so they are there to look at when one of
    // those fails.
    EXPECT_TRUE(SaveDemoShot(form, style == bmsFlat ? L"bars_demo_flat" : L"bars_demo_office11"));
    // The flat look lightens a glyph at rest, the Office 11 look does not.
    EXPECT_GT(CountButtonPixels(form, L"StandardBar", 0, style == bmsFlat ? kDemoNavyLighter : 0x000080), 40)
        << "the first glyph shows";
    {
      // A button at rest shows the bar's own background: its corner matches the
      // separator's band before the next group.
      const vamire_test::Capture bar = vamire_test::CaptureClient(form->Toolbar(L"StandardBar")->Handle());
      // Link 3 begins a group, so a separator's band lies to its left. Its first column is plain
      // background, because the line stands in the middle of the five, and that makes it the
      // reference for a button at rest.
      const TRect one = form->Link(L"StandardBar", 1)->ItemRect(), cut = form->Link(L"StandardBar", 3)->ItemRect();
      const int y = one.Top + 1;
      EXPECT_EQ(bar.At(one.Left + 1, y), bar.At(cut.Left - ToolbarSeparatorBand(form), y));
    }
    // The checked button: the down tint (flat) inside the selection frame.
    TdxBarItemLink* left = nullptr;
    // Despite their names, this variable and the capture below both refer to the standard bar,
    // which is where LeftButton is looked up.
    TdxBar* format = form->Bar(L"StandardBar");
    // The button is found by its item's name, so the check does not depend on its position on the
    // bar.
    for (int i = 0; i < format->ItemLinks()->Count(); ++i)
      if (format->ItemLinks()->Links(i)->Item()->Name() == L"LeftButton") left = format->ItemLinks()->Links(i);
    ASSERT_NE(left, nullptr);
    const vamire_test::Capture formatShot = vamire_test::CaptureClient(form->Toolbar(L"StandardBar")->Handle());
    const TRect d = left->ItemRect();
    if (style == bmsFlat) {
      EXPECT_EQ(formatShot.At(d.Left, d.Top + 3), Rgb(clHighlight));
      // Two pixels in from the corner is already inside the one-pixel frame, so this is the fill:
      // FlatBrush(2), the tint of a button that is down.
      EXPECT_EQ(formatShot.At(d.Left + 2, d.Top + 2), BrushRgb(form->Manager()->FlatBrush(2)));
    } else {
      EXPECT_EQ(formatShot.At(d.Left, d.Top + 3), Rgb(Office11SelectionBorderColor()));
    }
    form->Free();
  }
}

}  // namespace
