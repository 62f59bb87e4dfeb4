// The skin bar look drawing from the probe skin, in which every frame of
// every picture is a flat colour of its own: which element a bar, a menu and
// an item take and in which state, the kept bar backgrounds, a partial
// repaint that leaves grip and mark alone, the metrics the skin gives, and a
// painter without skin information drawing as the base look.
#include <set>

#include "bars_test_support.h"
#include "docking_test_support.h"
#include "dxBarSubMenu_win.h"
#include "dxGDIPlusClasses_win.h"
#include "dxSkinInfo.h"
#include "dxSkinsCore_win.h"
#include "dxSkinsLookAndFeelPainter.h"
#include "support/WindowCapture.h"
#include "toolkit/editors/pointer_test_support.h"

namespace {

using namespace bars_test;
using E = TdxSkinElementSlot;

// The bar units with the skin data, and the skin look filed by the bar unit
// until it ends.
class TSkinBarUnits : public testing::Environment {
 public:
  void SetUp() override {
    StartUnits();
    InitializeUnits({dxGDIPlusClassesUnit, dxSkinsCoreUnit});
  }
  void TearDown() override {
    FinalizeUnits();
    if (dxBarSkinPainterClass() != TdxBarStandardPainter::StaticClass())
      ADD_FAILURE() << "the bar unit's end puts the standard look back";
  }
};
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TSkinBarUnits);

TcxCustomLookAndFeelPainter* ProbePainter() {
  return const_cast<TcxCustomLookAndFeelPainter*>(TdxSkinLookAndFeelPainter::Instance());
}

// The probe filed as "Probe" with the plain skin painter for the fixture's life.
class BarSkinPainter : public testing::Test {
 protected:
  void SetUp() override {
    FInfo = new TdxSkinLookAndFeelPainterInfo(new TdxSkin(L"Probe", GetModuleHandleW(nullptr), true));
    ASSERT_TRUE(ExtendedStylePainterRegistry()->Register(L"Probe", ProbePainter(), FInfo));
    FPainter = std::make_unique<TdxBarSkinPainter>(ProbePainter());
  }
  void TearDown() override {
    FPainter.reset();
    ExtendedStylePainterRegistry()->Unregister(L"Probe");
  }
  TdxSkinElement* Element(E ASlot) const { return FInfo->Element(ASlot); }
  // The colour at the centre of frame (image, state) of the element's picture, as 0xRRGGBB.
  uint32_t FrameColor(E ASlot, int AImageIndex, TdxSkinElementState AState) const {
    TdxSkinImage* image = Element(ASlot)->Image();
    const TRect frame = image->GetSourceRect(AImageIndex, AState);
    TdxPNGImage* picture = SkinImagePicture(image);
    const TRGBColors bits = picture->Image()->GetBits();
    const TRGBQuad q = bits[std::size_t((frame.Top + frame.Bottom) / 2) * std::size_t(picture->Width()) +
                            std::size_t((frame.Left + frame.Right) / 2)];
    return uint32_t(q.rgbRed) << 16 | uint32_t(q.rgbGreen) << 8 | q.rgbBlue;
  }
  static TdxBarControlPaintInfo DockedBar(int Width, int Height) {
    TdxBarControlPaintInfo bar;
    bar.DockingStyle = dsTop;
    bar.Bounds = TRect{0, 0, Width, Height};
    bar.ClientRect = TRect{8, 2, Width - 2, Height - 2};
    bar.ToolbarBrush = GetSysColorBrush(COLOR_BTNFACE);
    return bar;
  }
  TdxSkinLookAndFeelPainterInfo* FInfo = nullptr;
  std::unique_ptr<TdxBarSkinPainter> FPainter;
};

TEST(BarSkinLook, IsFiledByTheBarUnit) {
  EXPECT_EQ(dxBarSkinPainterClass(), TdxBarSkinPainter::StaticClass());
}

TEST(BarSkinLook, ElementChoice) {
  struct TCase {
    const char* What;
    bool Menu, MainMenu, Vertical, StatusBar, HasBorder;
    E Bar, Text;
  };
  const TCase cases[] = {
      {"toolbar", false, false, false, false, true, E::BarsBar, E::BarsBar},
      {"vertical toolbar", false, false, true, false, true, E::BarsBarVertical, E::BarsBar},
      {"main menu", false, true, false, false, true, E::BarsMainMenu, E::BarsMainMenu},
      {"vertical main menu", false, true, true, false, true, E::BarsBarVertical, E::BarsBar},
      {"status bar", false, false, false, true, false, E::BarsStatusBar, E::BarsStatusBar},
      {"menu", true, false, false, false, true, E::BarsPopupMenu, E::BarsPopupMenu},
      {"toolbar without a border", false, false, false, false, false, E::BarsBar, E::BarsDock},
      {"vertical toolbar without a border", false, false, true, false, false, E::BarsBarVertical, E::BarsDock},
  };
  for (const TCase& c : cases) {
    TdxBarControlPaintInfo bar;
    bar.DockingStyle = c.Menu ? dsNone : c.Vertical ? dsLeft : dsTop;
    bar.Menu = c.Menu;
    bar.MainMenu = c.MainMenu;
    bar.Vertical = c.Vertical;
    bar.StatusBarLike = c.StatusBar;
    bar.HasBorder = c.HasBorder;
    EXPECT_EQ(TdxBarSkinPainter::BarElementSlot(bar), c.Bar) << c.What;
    EXPECT_EQ(TdxBarSkinPainter::TextElementSlot(bar), c.Text) << c.What;
  }
}

TEST_F(BarSkinPainter, LinkStatesAreDrawnFromTheirFrames) {
  struct TCase {
    const char* What;
    bool Selected, Down, Pressed, DroppedDown;
    TdxSkinElementState State;
  };
  const TCase cases[] = {
      {"checked, not hot", false, true, false, false, esChecked},
      {"checked and hot", true, true, false, false, esHotCheck},
      {"checked and pressed", true, true, true, false, esCheckPressed},
      {"hot", true, false, false, false, esHot},
      {"pressed", true, false, true, false, esPressed},
      {"pressed while dropped down shows hot", true, false, true, true, esHot},
  };
  std::set<uint32_t> colours;
  for (const TCase& c : cases) colours.insert(FrameColor(E::BarsLinkSelected, 0, c.State));
  EXPECT_EQ(colours.size(), 5u) << "each state has a picture of its own";
  const TRect r{0, 0, 40, 24};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TdxBarItemPaintInfo item;
    item.ItemRect = r;
    item.Selected = c.Selected;
    item.Down = c.Down;
    item.Pressed = c.Pressed;
    item.DroppedDown = c.DroppedDown;
    item.Brush = item.BarBrush = GetSysColorBrush(COLOR_BTNFACE);
    EXPECT_EQ(TdxBarSkinPainter::LinkState(item), int(c.State));
    TSurface surface(40, 24);
    FPainter->DrawGlyphFrame(surface.DC(), item, r);
    EXPECT_EQ(surface.Pixel(20, 12), FrameColor(E::BarsLinkSelected, 0, c.State));
    item.MainMenuSubItem = true;
    FPainter->DrawGlyphFrame(surface.DC(), item, r);
    EXPECT_EQ(surface.Pixel(20, 12), FrameColor(E::BarsMainMenuLinkSelected, 0, c.State)) << "on a main menu";
  }
  TdxBarItemPaintInfo idle;
  idle.ItemRect = r;
  idle.Brush = idle.BarBrush = GetSysColorBrush(COLOR_BTNFACE);
  TSurface surface(40, 24, 0x123456);
  FPainter->DrawGlyphFrame(surface.DC(), idle, r);
  EXPECT_EQ(surface.Color(20, 12), GetSysColor(COLOR_BTNFACE)) << "neither hot nor down: the bar's background only";
}

// A skin's split button is not flat: its drop-down part starts at its own left,
// so the main part keeps its last column in its hot picture.
TEST_F(BarSkinPainter, ASplitButtonsPartsEachKeepTheirPicture) {
  TdxBarItemPaintInfo item;
  item.ItemRect = TRect{0, 0, 40, 24};
  item.ShowsGlyph = item.ShowsCaption = false;
  item.SplitButton = item.ShowsArrow = item.Selected = true;
  item.Brush = item.BarBrush = GetSysColorBrush(COLOR_BTNFACE);
  EXPECT_FALSE(FPainter->SplitButtonIsFlat());
  TSurface surface(40, 24);
  FPainter->DrawButtonLikeItem(surface.DC(), item);
  const int split = 40 - item.ArrowWidth;
  EXPECT_EQ(surface.Pixel(split - 1, 12), surface.Pixel(39, 12))
      << "the main part ends in its picture's right edge, as the drop-down part does";
  EXPECT_NE(surface.Color(split - 1, 12), GetSysColor(COLOR_BTNFACE)) << "not the bar's background";
}

TEST_F(BarSkinPainter, MetricsFromTheSkin) {
  EXPECT_EQ(FPainter->DockRowSpacing(), 1);
  EXPECT_EQ(FPainter->ComboDropDownButtonWidth(10), 21);
  EXPECT_EQ(FPainter->SpinButtonWidth(22), 17);
  EXPECT_EQ(FPainter->EllipsisButtonWidth(22), 17);
  EXPECT_EQ(FPainter->CalcEllipsisButtonRect(TRect{0, 0, 100, 22}, true), (TRect{83, 0, 100, 22}));
  std::vector<TRect> spin;
  FPainter->CalcSpinEditParts(TRect{0, 0, 100, 22}, false, spin);
  ASSERT_EQ(spin.size(), 3u);
  EXPECT_GT(spin[2].Right, spin[2].Left);
  EXPECT_EQ(spin[0], (TRect{0, 0, spin[2].Left, 22})) << "the text reaches the buttons";
  EXPECT_EQ(FPainter->PopupBorderWidth(), 1);
  EXPECT_EQ(FPainter->FloatingFrameWidth(), 2);
  EXPECT_EQ(FPainter->FloatingFrameHeight(), 2);
  EXPECT_EQ(FPainter->GripWidth(), Element(E::BarsBarDragGrip)->GetImageSize().cx);
  EXPECT_EQ(FPainter->GripSize(), FPainter->GripWidth());
  EXPECT_EQ(FPainter->MarkSize(), Element(E::BarsBarCustomize)->GetImageSize().cx);
  EXPECT_EQ(FPainter->ToolbarSeparatorSize(), Element(E::BarsBarSeparator)->GetImageSize().cx);
  EXPECT_EQ(FPainter->MenuSeparatorHeight(), Element(E::BarsPopupMenuSeparator)->GetImageSize().cy);
  TSurface surface(4, 4);
  int width = 0, height = 0;
  FPainter->CalcMenuArrowMetrics(surface.DC(), 16, width, height);
  EXPECT_EQ(height, Element(E::BarsPopupMenuExpandButton)->GetImageSize().cy) << "the expand button's height";
}

// A docked bar's border is as wide as the content offset of the element it
// is drawn with, side by side; a skin without it leaves no border.
TEST_F(BarSkinPainter, DockedBordersAreTheBarElementsContentOffset) {
  const struct {
    TdxBarDockingStyle Style;
    E Element;
  } cases[] = {{dsTop, E::BarsBar}, {dsBottom, E::BarsBar}, {dsLeft, E::BarsBarVertical}, {dsRight, E::BarsBarVertical}};
  for (const auto& c : cases) {
    const TRect expected = Element(c.Element)->ContentOffset()->Rect();
    EXPECT_EQ(FPainter->DockedBorderWidths(nullptr, c.Style), expected) << int(c.Style);
  }
  EXPECT_NE(Element(E::BarsBar)->ContentOffset()->Rect(), Element(E::BarsBarVertical)->ContentOffset()->Rect())
      << "the probe tells the two elements apart";
  EXPECT_EQ(TdxBarSkinPainter(nullptr).DockedBorderWidths(nullptr, dsTop), TRect{}) << "no skin, no element";
}

TEST_F(BarSkinPainter, BarBackgroundGripAndMark) {
  TdxBarControlPaintInfo bar = DockedBar(120, 26);
  bar.ShowsGrip = true;
  const int grip = FPainter->GripWidth();
  TSurface whole(120, 26);
  FPainter->FillDockedBarBackground(whole.DC(), bar, bar.Bounds);
  EXPECT_EQ(whole.Pixel(grip / 2, 13), FrameColor(E::BarsBarDragGrip, 0, esNormal)) << "the grip at the leading edge";
  EXPECT_EQ(whole.Pixel(60, 13), FrameColor(E::BarsBar, 0, esNormal));

  // A part repainted, the grip's strip included: the bar's element, no grip drawn over it.
  TSurface part(120, 26);
  FPainter->FillDockedBarBackground(part.DC(), bar, TRect{0, 0, 60, 26});
  EXPECT_NE(part.Pixel(grip / 2, 13), FrameColor(E::BarsBarDragGrip, 0, esNormal));
  EXPECT_EQ(part.Pixel(100, 13), 0xFFFFFFu) << "nothing outside the part";

  // A horizontal main menu takes its own customize element, a vertical bar the vertical one.
  TdxBarControlPaintInfo menu = DockedBar(120, 26);
  menu.MainMenu = true;
  TSurface mark(20, 30);
  FPainter->DrawMarkBackground(mark.DC(), menu, 1, nullptr, TRect{0, 0, 12, 22});
  EXPECT_EQ(mark.Pixel(6, 11), FrameColor(E::BarsMainMenuCustomize, 0, esHot));
  menu.MainMenu = false;
  menu.Vertical = true;
  FPainter->DrawMarkBackground(mark.DC(), menu, 0, nullptr, TRect{0, 0, 20, 12});
  EXPECT_EQ(mark.Pixel(10, 6), FrameColor(E::BarsBarCustomizeVertical, 0, esNormal));
}

TEST_F(BarSkinPainter, GripMarkSeparatorsAndDownItemsRepaintFromKeptPictures) {
  TdxBarControlPaintInfo bar = DockedBar(160, 26);
  bar.ShowsGrip = bar.ShowsCaptionButtons = true;
  TdxBarItemPaintInfo down;
  down.ItemRect = TRect{40, 2, 80, 24};
  down.Down = true;
  down.Brush = down.BarBrush = GetSysColorBrush(COLOR_BTNFACE);
  const TRect separator{90, 2, 96, 24};
  auto paint = [&](HDC DC) {
    FPainter->FillDockedBarBackground(DC, bar, bar.Bounds);
    FPainter->DrawGlyphFrame(DC, down, down.ItemRect);
    FPainter->DrawToolbarSeparator(DC, bar, false, nullptr, separator);
  };
  TSurface first(160, 26), again(160, 26);
  paint(first.DC());
  TdxSkinElementCacheList* kept = FPainter->ItemElementCache();
  const int pictures = kept->Count();
  EXPECT_EQ(pictures, 4) << "grip, mark, the down item's frame and the separator";
  paint(again.DC());
  ASSERT_EQ(kept->Count(), pictures) << "the second repaint makes no picture of its own";
  for (int i = 0; i < kept->Count(); ++i) EXPECT_EQ(kept->Items(i)->RenderCount(), 1) << i;
  for (int y = 0; y < 26; ++y)
    for (int x = 0; x < 160; ++x) ASSERT_EQ(again.Pixel(x, y), first.Pixel(x, y)) << x << "," << y;
  EXPECT_EQ(again.Pixel(60, 13), FrameColor(E::BarsLinkSelected, 0, esChecked));
  EXPECT_EQ(again.Pixel(93, 13), FrameColor(E::BarsBarSeparator, 0, esNormal));

  // The kept picture is the element's own: the same pixels as drawn straight through GDI+.
  TSurface straight(160, 26), copied(160, 26);
  TdxSkinElement* grip = Element(E::BarsBarDragGrip);
  const TRect strip{0, 0, FPainter->GripWidth(), 26};
  grip->DrawToDC(straight.DC(), strip, 0, esNormal);
  kept->Draw(copied.DC(), grip, 0, esNormal, strip);
  for (int y = 0; y < 26; ++y)
    for (int x = 0; x < strip.Right; ++x) ASSERT_EQ(copied.Pixel(x, y), straight.Pixel(x, y)) << x << "," << y;

  // Another state of the same item draws anew, in its own frame.
  down.Selected = true;
  FPainter->DrawGlyphFrame(again.DC(), down, down.ItemRect);
  EXPECT_EQ(again.Pixel(60, 13), FrameColor(E::BarsLinkSelected, 0, esHotCheck));
}

TEST_F(BarSkinPainter, TheNinthBarBackgroundEvictsTheOldest) {
  TSurface surface(200, 30);
  for (int i = 0; i < 9; ++i) {
    const TdxBarControlPaintInfo bar = DockedBar(100 + i, 26);
    FPainter->FillDockedBarBackground(surface.DC(), bar, bar.Bounds);
    // Drawn again at the same size: the kept picture, no new entry.
    FPainter->FillDockedBarBackground(surface.DC(), bar, bar.Bounds);
  }
  TdxSkinElementCacheList* cache = FPainter->BarElementCache();
  ASSERT_EQ(cache->Count(), 8);
  EXPECT_EQ(cache->Items(0)->Rect(), (TRect{0, 0, 101, 26})) << "the first bar's picture went";
  EXPECT_EQ(cache->Items(7)->Rect(), (TRect{0, 0, 108, 26}));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(cache->Items(i)->RenderCount(), 1) << i;
}

TEST_F(BarSkinPainter, MenusAndMDIButtons) {
  TdxBarItemPaintInfo row;
  row.InMenu = true;
  row.ItemRect = TRect{0, 0, 120, 22};
  row.Selected = true;
  row.Brush = row.BarBrush = GetSysColorBrush(COLOR_MENU);
  TSurface surface(120, 22);
  FPainter->DrawMenuGlyphArea(surface.DC(), row);
  EXPECT_EQ(surface.Pixel(60, 11), FrameColor(E::BarsPopupMenuLinkSelected, 0, esHot));
  row.Enabled = false;
  FPainter->DrawMenuGlyphArea(surface.DC(), row);
  EXPECT_EQ(surface.Pixel(60, 11), FrameColor(E::BarsPopupMenuLinkSelected, 0, esDisabled));

  const std::pair<int, TdxSkinElementState> states[] = {{0, esNormal}, {1, esDisabled}, {2, esHot}, {4, esPressed}};
  const E kinds[3] = {E::BarsMDIButtonMinimize, E::BarsMDIButtonRestore, E::BarsMDIButtonClose};
  for (int kind = 0; kind < 3; ++kind)
    for (auto [state, skin] : states) {
      TSurface button(16, 16);
      FPainter->DrawMDIButton(button.DC(), kind, state, false, TRect{0, 0, 16, 16});
      EXPECT_EQ(button.Pixel(8, 8), FrameColor(kinds[kind], 0, skin)) << "kind " << kind << " state " << state;
    }
}

bool SamePixels(const TSurface& A, const TSurface& B) {
  for (int y = 0; y < A.Height(); ++y)
    for (int x = 0; x < A.Width(); ++x)
      if (A.Pixel(x, y) != B.Pixel(x, y)) return false;
  return true;
}

// Combo, spin and ellipsis buttons are the skin painter's editor buttons in the item's state.
TEST_F(BarSkinPainter, EditorButtonsAreTheSkinPainters) {
  const TRect r{0, 0, 17, 20};
  // The skin painter's own button on a surface of one colour.
  auto theirs = [&](TcxEditBtnKind Kind, TcxButtonState State, COLORREF Fill = RGB(255, 255, 255)) {
    auto surface = std::make_unique<TSurface>(17, 20, Fill);
    TcxPaintCanvas* canvas = GetPaintCanvas();
    canvas->BeginPaintOnDC(surface->DC());
    ProbePainter()->PaintEditButton(canvas, r, Kind, State, cxbpRight);
    canvas->EndPaint();
    return surface;
  };
  struct TCase {
    const char* What;
    bool Enabled, Selected, DroppedDown;
    TcxButtonState State;
  };
  for (const TCase& c : {TCase{"normal", true, false, false, cxbsNormal}, TCase{"hot", true, true, false, cxbsHot},
                         TCase{"dropped down", true, true, true, cxbsPressed},
                         TCase{"disabled", false, true, true, cxbsDisabled}}) {
    TdxBarItemPaintInfo item;
    item.Enabled = c.Enabled;
    item.Selected = c.Selected;
    item.DroppedDown = c.DroppedDown;
    TSurface ours(17, 20);
    FPainter->DrawComboButton(ours.DC(), item, r);
    const TColor back = FPainter->EditColor(c.Enabled, clDefault, nullptr);
    EXPECT_TRUE(SamePixels(ours, *theirs(cxbkComboBtn, c.State, COLORREF(ColorToRGB(back))))) << c.What;
  }
  for (const int state : {1, 2, 3, 4}) {
    TSurface up(17, 20), down(17, 20);
    FPainter->DrawSpinButton(up.DC(), TdxBarItemPaintInfo{}, 1, state, r);
    FPainter->DrawSpinButton(down.DC(), TdxBarItemPaintInfo{}, 2, state, r);
    EXPECT_TRUE(SamePixels(up, *theirs(cxbkSpinUpBtn, TcxButtonState(state)))) << "up " << state;
    EXPECT_TRUE(SamePixels(down, *theirs(cxbkSpinDownBtn, TcxButtonState(state)))) << "down " << state;
  }
}

// 0xRRGGBB of a colour, as the surfaces answer pixels.
uint32_t Rgb(TColor Color) {
  const COLORREF c = COLORREF(ColorToRGB(Color));
  return uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

TEST_F(BarSkinPainter, EditColoursAreTheSkinPaintersEditorColours) {
  const TcxCustomLookAndFeelPainter* skin = ProbePainter();
  struct TCase {
    const char* What;
    TColor Ours, Theirs;
  };
  const TCase cases[] = {
      {"background", FPainter->EditBackgroundColor(), skin->GetEditorBackgroundColorForState(esckNormal)},
      {"disabled background", FPainter->DisabledEditBackgroundColor(nullptr),
       skin->GetEditorBackgroundColorForState(esckDisabled)},
      {"text", FPainter->EditTextColor(), skin->GetEditorTextColorForState(esckNormal)},
      {"disabled text", FPainter->DisabledEditTextColor(), skin->GetEditorTextColorForState(esckDisabled)},
  };
  for (const TCase& c : cases) {
    ASSERT_NE(c.Theirs, clDefault) << c.What << ": the skin defines it";
    EXPECT_EQ(c.Ours, c.Theirs) << c.What;
  }
  const TdxBarSkinPainter bare(nullptr);
  const TdxBarPainter base(nullptr);
  EXPECT_EQ(bare.EditBackgroundColor(), base.EditBackgroundColor()) << "without a skin the base colours";
  EXPECT_EQ(bare.EditTextColor(), base.EditTextColor());
}

// The edit's frame lies one pixel outside its content, in the skin's border
// colour (highlighted while the item is hot on a bar); an open editor on a
// bar that is not hot, or in a menu, goes without it. The margins the frame
// leaves show the row's background.
TEST_F(BarSkinPainter, EditBorders) {
  const TcxCustomLookAndFeelPainter* skin = ProbePainter();
  ASSERT_NE(skin->GetEditBorderColor(false), skin->GetEditBorderColor(true));
  struct TCase {
    const char* What;
    bool InMenu, Selected, Active;
    int Frame;  // 0 none, 1 normal, 2 highlighted
    TRect Content;
  };
  const TRect r{4, 4, 64, 24};
  const TRect bar{5, 5, 63, 23}, menu{5, 6, 63, 22};
  const TCase cases[] = {
      {"on a bar", false, false, false, 1, bar},
      {"hot on a bar", false, true, false, 2, bar},
      {"open on a bar", false, false, true, 0, bar},
      {"open and hot on a bar", false, true, true, 2, bar},
      {"in a menu", true, true, false, 1, menu},
      {"open in a menu", true, true, true, 0, menu},
  };
  for (const TCase& c : cases) {
    TdxBarItemPaintInfo item;
    item.ItemRect = r;
    item.InMenu = c.InMenu;
    item.Selected = c.Selected;
    item.Brush = item.BarBrush = GetSysColorBrush(COLOR_BTNFACE);
    const uint32_t background = Rgb(clBtnFace);
    TSurface surface(70, 30, RGB(1, 2, 3));
    TRect edit = r;
    FPainter->DrawEditBorder(surface.DC(), item, c.Active, edit);
    EXPECT_EQ(edit, c.Content) << c.What;
    const uint32_t ring = surface.Pixel(30, c.Content.Top - 1);
    if (c.Frame == 0) {
      EXPECT_EQ(ring, background) << c.What << ": no frame";
    } else
      EXPECT_EQ(ring, Rgb(skin->GetEditBorderColor(c.Frame == 2))) << c.What;
    EXPECT_EQ(surface.Pixel(30, r.Top), c.InMenu ? background : ring) << c.What << ": the top margin row";
    EXPECT_EQ(surface.Pixel(30, r.Bottom - 1), c.InMenu ? background : ring) << c.What << ": the bottom margin row";
    EXPECT_EQ(surface.Pixel(30, 14), 0x010203u) << c.What << ": the content is the value's";
    EXPECT_EQ(surface.Pixel(2, 14), 0x010203u) << c.What << ": nothing outside the edit part";
  }
}

TEST_F(BarSkinPainter, EditAndSpinBackgroundsKeepTheirRightAndVerticalMargins) {
  const TRect r{0, 0, 30, 20};
  TdxBarItemPaintInfo item;
  item.ItemRect = r;
  item.Enabled = false;
  TSurface spin(30, 20, RGB(1, 2, 3)), clear(30, 20, RGB(1, 2, 3));
  FPainter->FillSpinBackground(spin.DC(), item, r);
  FPainter->ClearEditBorder(clear.DC(), nullptr, r);
  const uint32_t disabled = Rgb(FPainter->EditColor(false, clDefault, nullptr));
  const uint32_t enabled = Rgb(FPainter->EditColor(true, clDefault, nullptr));
  ASSERT_NE(disabled, enabled);
  for (auto [surface, colour] : {std::pair{&spin, disabled}, std::pair{&clear, enabled}}) {
    EXPECT_EQ(surface->Pixel(0, 10), colour) << "no left margin";
    EXPECT_EQ(surface->Pixel(28, 10), colour);
    EXPECT_EQ(surface->Pixel(29, 10), 0x010203u) << "the right margin left alone";
    EXPECT_EQ(surface->Pixel(10, 0), 0x010203u) << "the top margin left alone";
  }
}

TEST_F(BarSkinPainter, PushButtonsAndSizeGripsAreTheSkinPaintersOwn) {
  const TRect r{0, 0, 60, 22};
  for (const bool pressed : {false, true}) {
    TSurface ours(60, 22), theirs(60, 22, GetSysColor(COLOR_WINDOW));
    FPainter->DrawPushButton(ours.DC(), nullptr, r, L"OK", pressed);
    TcxPaintCanvas* canvas = GetPaintCanvas();
    canvas->BeginPaintOnDC(theirs.DC());
    ProbePainter()->PaintButtonCell(canvas, r, L"OK", pressed ? cxbsPressed : cxbsNormal, true, clDefault, clDefault,
                                    false, false);
    canvas->EndPaint();
    EXPECT_TRUE(SamePixels(ours, theirs)) << "pressed " << pressed;
  }
  const TSize grip = FPainter->SizeGripSize();
  EXPECT_EQ(grip, ProbePainter()->GetScrollBarCornerSize());
  TSurface ours(grip.cx, grip.cy, RGB(1, 2, 3)), theirs(grip.cx, grip.cy, RGB(1, 2, 3));
  FPainter->PaintSizeGrip(ours.DC(), TRect{0, 0, grip.cx, grip.cy});
  TcxPaintCanvas* canvas = GetPaintCanvas();
  canvas->BeginPaintOnDC(theirs.DC());
  ProbePainter()->PaintSizeGripAt(canvas, TRect{0, 0, grip.cx, grip.cy}, clNone, coBottomRight);
  canvas->EndPaint();
  EXPECT_TRUE(SamePixels(ours, theirs)) << "drawn over what is there";
}

// A separator with a caption shows the skin's separator picture between the
// menu separator's lines (none above the first); a group header shows the
// side strip's inside, or the selected row when hot.
TEST_F(BarSkinPainter, SeparatorCaptionsAndHeaders) {
  const TRect r{0, 0, 120, 30};
  TdxBarControlPaintInfo bar = DockedBar(120, 30);
  const int line = FPainter->SeparatorSize();
  ASSERT_GT(line, 0);
  for (const bool first : {false, true}) {
    TdxBarItemPaintInfo item;
    item.ItemRect = r;
    item.Caption = L"Group";
    item.FirstInBar = first;
    item.Brush = item.BarBrush = GetSysColorBrush(COLOR_BTNFACE);
    TSurface surface(120, 30);
    FPainter->DrawSeparatorItem(surface.DC(), item, bar);
    EXPECT_EQ(surface.Pixel(110, 15), FrameColor(E::BarsItemSeparator, 0, esNormal)) << "first " << first;
    EXPECT_EQ(surface.Pixel(110, 29), FrameColor(E::BarsPopupMenuSeparator, 0, esNormal)) << "the line below";
    if (first) {
      EXPECT_EQ(surface.Pixel(110, 0), FrameColor(E::BarsItemSeparator, 0, esNormal)) << "no line above the first";
    } else
      EXPECT_EQ(surface.Pixel(110, 0), FrameColor(E::BarsPopupMenuSeparator, 0, esNormal)) << "the line above";
    int text = 0;
    const uint32_t back = FrameColor(E::BarsItemSeparator, 0, esNormal);
    for (int y = line; y < 30 - line; ++y)
      for (int x = 0; x < 60; ++x) text += surface.Pixel(x, y) != back;
    EXPECT_GT(text, 10) << "the caption is drawn";
  }
  TdxBarItemPaintInfo header;
  header.InMenu = true;
  header.ItemRect = TRect{0, 0, 120, 20};
  header.Caption = L"Recent";
  TSurface surface(120, 20);
  FPainter->DrawHeaderBackground(surface.DC(), header);
  EXPECT_EQ(surface.Pixel(60, 10), FrameColor(E::BarsPopupMenuSideStrip, 0, esNormal)) << "the strip's inside";
  header.Selected = true;
  FPainter->DrawHeaderBackground(surface.DC(), header);
  EXPECT_EQ(surface.Pixel(60, 10), FrameColor(E::BarsPopupMenuLinkSelected, 0, esHot));
  EXPECT_FALSE(FPainter->HeaderFlatText(header));
}

// Menu texts keep the flat look's distance from the icon column; in menus an
// edit's caption starts where the items' texts do, and a progress bar without
// a glyph where the texts start after the icon column; on bars both keep the
// base values.
TEST_F(BarSkinPainter, MenuEditCaptionsAndProgressBarsLineUpWithTheTexts) {
  struct TCase {
    const char* What;
    bool InMenu, ShowsGlyph;
    int TextIndent, CaptionMargin, ProgressIndent;
  };
  // A 24-pixel icon column: the texts at 24 + 3 + 6, the text left 24 + 5 (the skin's row extra).
  const TCase cases[] = {
      {"menu row without a glyph", true, false, 33, 33, 29},
      {"menu row with a glyph", true, true, 33, 33, 0},
      {"bar", false, false, 33, 2, 0},
      {"bar with a glyph", false, true, 33, 2, 0},
  };
  for (const TCase& c : cases) {
    TdxBarItemPaintInfo item;
    item.InMenu = c.InMenu;
    item.ShowsGlyph = c.ShowsGlyph;
    item.IconColumnWidth = 24;
    EXPECT_EQ(FPainter->SubMenuItemTextIndent(item), c.TextIndent) << c.What;
    EXPECT_EQ(FPainter->SubMenuItemTextIndent(item), GetSharedFlatPainter()->SubMenuItemTextIndent(item)) << c.What;
    EXPECT_EQ(FPainter->EditCaptionMargin(item), c.CaptionMargin) << c.What;
    EXPECT_EQ(FPainter->ProgressMenuIndent(item), c.ProgressIndent) << c.What;
  }
}

// A docked bar's frame is its border plus, when it shows a grip, the grip's
// room at the leading side: the left across the top or bottom, the top down
// the left or right.
TEST_F(BarSkinPainter, DockedFramesMakeRoomForTheGrip) {
  THostForm* form = MakeForm();
  auto* manager = new TdxBarManager(form);
  TdxBar* bar = manager->AddToolbar();
  const int grip = FPainter->GripSize();
  ASSERT_GT(grip, 0);
  struct TCase {
    const char* What;
    TdxBarDockingStyle Style;
    TdxBarBorderStyle Border;
    bool CannotDock;
    TRect Room;  // added to the border widths
  };
  const TCase cases[] = {
      {"top", dsTop, bbsSingle, false, {grip, 0, 0, 0}},
      {"bottom", dsBottom, bbsSingle, false, {grip, 0, 0, 0}},
      {"left", dsLeft, bbsSingle, false, {0, grip, 0, 0}},
      {"right", dsRight, bbsSingle, false, {0, grip, 0, 0}},
      {"no border, no grip", dsTop, bbsNone, false, {}},
      {"docking nowhere else, no grip", dsTop, bbsSingle, true, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    bar->SetBorderStyle(c.Border);
    bar->SetNotDocking(c.CannotDock ? TdxBarDockingStyles{dsNone, dsLeft, dsTop, dsRight, dsBottom}
                                    : TdxBarDockingStyles{});
    const TRect b = FPainter->DockedBorderWidths(bar, c.Style);
    EXPECT_EQ(FPainter->DockedBarFrameWidths(bar, c.Style),
              (TRect{b.Left + c.Room.Left, b.Top + c.Room.Top, b.Right, b.Bottom}));
  }
  EXPECT_EQ(FPainter->DockedBarFrameWidths(nullptr, dsTop), FPainter->DockedBorderWidths(nullptr, dsTop))
      << "no bar, no grip";
  form->Free();
}

// A label with a border on a status bar is framed by the skin's static link
// element, as wide as its content offset; elsewhere, or without a border, the
// base edges.
TEST_F(BarSkinPainter, StatusBarLabelsAreFramedByTheStaticLinkElement) {
  TDockFixture f;
  TdxBar* status = f.MakeBar({60});
  status->SetBorderStyle(bbsNone);
  status->SetWholeRow(true);
  TCustomdxBarControl* statusControl = f.Show(status, dsBottom);
  TCustomdxBarControl* toolbarControl = f.Show(f.MakeBar({60}), dsTop);
  ASSERT_TRUE(statusControl->IsStatusBar());
  ASSERT_FALSE(toolbarControl->IsStatusBar());
  // The skins here give the element no border; one is given for the test.
  const TRect o{2, 3, 4, 1};
  Element(E::BarsLinkStatic)->ContentOffset()->SetRect(o);
  const TRect r{10, 4, 90, 26};
  TSurface element(100, 30);
  Element(E::BarsLinkStatic)->DrawToDC(element.DC(), r, 0, esNormal);
  const uint32_t frame = element.Pixel(50, r.Top);
  struct TCase {
    const char* What;
    TCustomdxBarControl* Bar;
    int BorderStyle;
    bool Skin;
  };
  const TCase cases[] = {
      {"lowered on a status bar", statusControl, 1, true},
      {"bump on a status bar", statusControl, 4, true},
      {"no border on a status bar", statusControl, 0, false},
      {"lowered on a toolbar", toolbarControl, 1, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TdxBarItemPaintInfo item;
    item.ItemRect = r;
    item.BarControl = c.Bar;
    item.BorderStyle = c.BorderStyle;
    item.Brush = item.BarBrush = GetSysColorBrush(COLOR_BTNFACE);
    const TRect base = TdxBarPainter(nullptr).StaticBorderWidths(item);
    const TRect widths = c.Skin ? o : base;
    EXPECT_EQ(FPainter->StaticBorderWidths(item), widths);
    TSurface surface(100, 30, RGB(1, 2, 3));
    TRect content = r;
    FPainter->DrawStaticBorder(surface.DC(), item, content);
    EXPECT_EQ(content, (TRect{r.Left + widths.Left, r.Top + widths.Top, r.Right - widths.Right,
                              r.Bottom - widths.Bottom}));
    EXPECT_EQ(surface.Pixel(50, 15), 0x010203u) << "the inside is the label's";
    EXPECT_EQ(surface.Pixel(5, 15), 0x010203u) << "nothing outside the item";
    if (c.Skin) {
      EXPECT_EQ(surface.Pixel(50, r.Top), frame) << "the element's border";
    } else if (c.BorderStyle == 0) {
      EXPECT_EQ(surface.Pixel(50, r.Top), 0x010203u) << "no border drawn";
    } else
      EXPECT_NE(surface.Pixel(50, r.Top), frame) << "the base edge, not the element";
  }
}

// A selected edit row in a menu shows the selected-row element everywhere but
// over the edit part, which keeps its own look; with its editor open the part
// keeps one pixel more round it.
TEST_F(BarSkinPainter, TheMenuSelectionLeavesTheEditPartAlone) {
  const TRect row{0, 0, 120, 22}, edit{60, 0, 120, 22};
  struct TCase {
    const char* What;
    bool Enabled, Active;
    TdxSkinElementState State;
    int LastSelectedX;  // the selection's last column left of the edit part
  };
  const TCase cases[] = {
      {"closed", true, false, esHot, 59},
      {"open", true, true, esHot, 58},
      {"disabled", false, false, esDisabled, 59},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TdxBarItemPaintInfo item;
    item.InMenu = item.Selected = true;
    item.Enabled = c.Enabled;
    item.EditActive = c.Active;
    item.ItemRect = row;
    TSurface surface(120, 22, RGB(1, 2, 3));
    FPainter->DrawEditMenuSelection(surface.DC(), item, row, edit);
    const uint32_t selected = FrameColor(E::BarsPopupMenuLinkSelected, 0, c.State);
    EXPECT_EQ(surface.Pixel(30, 11), selected);
    EXPECT_EQ(surface.Pixel(c.LastSelectedX, 11), selected);
    EXPECT_EQ(surface.Pixel(c.LastSelectedX + 1, 11), 0x010203u);
    EXPECT_EQ(surface.Pixel(90, 0), 0x010203u) << "the edit part's margin row";
    EXPECT_EQ(surface.Pixel(90, 11), 0x010203u);
  }
  // Drawn as an edit item: the part handed to the item reaches the selection.
  TdxBarItemPaintInfo item;
  item.InMenu = item.Selected = true;
  item.ItemRect = row;
  item.ShowsGlyph = false;
  item.Caption = L"Zoom";
  item.Brush = item.BarBrush = GetSysColorBrush(COLOR_BTNFACE);
  TSurface surface(120, 22, RGB(1, 2, 3));
  FPainter->DrawEditItem(surface.DC(), item, TRect{0, 0, 60, 22}, TRect{0, 0, 0, 22}, edit, L"100%");
  EXPECT_EQ(surface.Color(90, 0), GetSysColor(COLOR_BTNFACE))
      << "the margin above the edit's frame is the row's background, not the selection";
  EXPECT_EQ(surface.Pixel(20, 11), FrameColor(E::BarsPopupMenuLinkSelected, 0, esHot));
}

// A progress bar in the skin look: the chunks fill only the inside of the
// skin's progress frame, which stays whole round them, across and down.
TEST_F(BarSkinPainter, ProgressChunksKeepOffTheFrame) {
  const TRect o{3, 2, 4, 1};
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    TdxSkinElement* border = Element(vertical ? E::EditorsProgressBorderVert : E::EditorsProgressBorder);
    ASSERT_NE(border, nullptr);
    // The skins here give the frame no border; one is given for the test.
    const TRect kept = border->ContentOffset()->Rect();
    border->ContentOffset()->SetRect(o);
    const TRect r = vertical ? TRect{10, 5, 30, 95} : TRect{5, 10, 95, 30};
    const TRect inside{r.Left + o.Left, r.Top + o.Top, r.Right - o.Right, r.Bottom - o.Bottom};
    TdxBarItemPaintInfo item;
    item.Vertical = vertical;
    item.SmoothProgress = true;
    item.ItemRect = r;
    item.Brush = item.BarBrush = GetSysColorBrush(COLOR_BTNFACE);
    TSurface empty(100, 100), full(100, 100);
    item.Position = item.Min;
    FPainter->DrawProgress(empty.DC(), item, r);
    item.Position = item.Max;
    FPainter->DrawProgress(full.DC(), item, r);
    int ring = 0, filled = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) {
        const bool in = x >= inside.Left && x < inside.Right && y >= inside.Top && y < inside.Bottom;
        if (!in) ring += full.Pixel(x, y) != empty.Pixel(x, y);
        else filled += full.Pixel(x, y) != empty.Pixel(x, y);
      }
    EXPECT_EQ(ring, 0) << "the frame is not drawn over";
    EXPECT_GT(filled, 0) << "the chunks fill the inside";
    EXPECT_TRUE(vamire_test::CaptureDC(full.DC(), 0, 0, 100, 100)
                    .SavePng(vertical ? L"bars_skin_progress_full_vertical.png" : L"bars_skin_progress_full.png"));
    EXPECT_NE(full.Pixel((inside.Left + inside.Right) / 2, (inside.Top + inside.Bottom) / 2),
              empty.Pixel((inside.Left + inside.Right) / 2, (inside.Top + inside.Bottom) / 2));
    TRect content = r;
    FPainter->DrawProgressBackground(empty.DC(), item, content);
    EXPECT_EQ(content, inside) << "the background hands its caller the frame's inside";
    border->ContentOffset()->SetRect(kept);
  }
}

// A manager of the fixture's form in the probe skin's bar look.
void UseProbeLook(TdxBarManager* AManager) {
  AManager->LookAndFeel()->SetNativeStyle(false);
  AManager->LookAndFeel()->SetSkinName(L"Probe");
  AManager->SetStyle(bmsUseLookAndFeel);
}

// A pop-up menu of the probe look, shown; its second row begins a group.
TdxBarSubMenuControl* ShowGroupedMenu(TDockFixture& AFixture) {
  auto* popup = new TdxBarPopupMenu(AFixture.Form);
  for (const wchar_t* caption : {L"Alpha", L"Beta"}) {
    auto* button = new TdxBarButton(AFixture.Form);
    button->SetCaption(caption);
    popup->ItemLinks()->AddItem(button);
  }
  popup->ItemLinks()->Links(1)->SetBeginGroup(true);
  popup->PopupEx(200, 200, 0, 0, false, nullptr, false, AFixture.Form);
  TdxBarSubMenuControl* menu = popup->GetBarControl();
  if (menu) pointer_test::WaitFor([menu] { return !menu->RunningAnimation(); });
  test_support::PumpFor(50);
  return menu;
}

// A group's band in a skin menu lies wholly above its first row and shows the
// menu's own picture, side strip and all; its line is the separator element
// along the band's bottom, starting under the texts.
TEST_F(BarSkinPainter, AGroupsBandInAMenuShowsTheMenuWithTheLineUnderTheTexts) {
  TDockFixture f;
  UseProbeLook(f.Manager);
  auto* painter = dynamic_cast<TdxBarSkinPainter*>(f.Manager->Painter());
  ASSERT_NE(painter, nullptr);
  ASSERT_NE(painter->SkinInfo(), nullptr) << "the probe is found by its name";
  TdxBarSubMenuControl* menu = ShowGroupedMenu(f);
  ASSERT_NE(menu, nullptr);
  TdxBarItemControl* second = menu->ItemLinks()->Links(1)->Control();
  ASSERT_NE(second, nullptr);
  TdxBarItemPaintInfo info;
  second->FillPaintInfo(info);
  const TRect row = menu->ItemLinks()->Links(1)->ItemRect();
  const TRect band = painter->SubMenuBeginGroupRect(row, true);
  EXPECT_EQ(band.Bottom, row.Top) << "the band ends at the row, whatever the recent group";
  EXPECT_EQ(band.Bottom - band.Top, painter->MenuSeparatorHeight());
  RedrawWindow(menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  test_support::PumpFor(50);
  const vamire_test::Capture shot = vamire_test::CaptureClient(menu->Handle());
  EXPECT_TRUE(shot.SavePng(L"bars_skin_menu_group_band.png"));
  const uint32_t strip = FrameColor(E::BarsPopupMenuSideStrip, 0, esNormal);
  const int start = band.Left + painter->MenuBeginGroupIndent() + painter->MenuItemTextIndent(true, info.TextSize);
  ASSERT_LT(start + 4, band.Right);
  // The line as the element draws it over the band from the texts' start.
  TSurface line(shot.Width, shot.Height, RGB(1, 2, 3));
  Element(E::BarsPopupMenuSeparator)->DrawToDC(line.DC(), TRect{start, band.Top, band.Right, band.Bottom}, 0, esNormal);
  for (int y = band.Top; y < band.Bottom; ++y) {
    SCOPED_TRACE(testing::Message() << "row " << y);
    EXPECT_EQ(shot.At(band.Left + 2, y), strip) << "the side strip runs on through the band";
    EXPECT_NE(shot.At(start - 1, y), line.Pixel(start, y)) << "no line before the texts' start";
    int differ = 0;
    for (int x = start; x < band.Right; ++x) differ += shot.At(x, y) != line.Pixel(x, y);
    EXPECT_EQ(differ, 0) << "the separator element from the texts' start to the band's right";
  }
  menu->Hide();
  test_support::PumpFor(50);
}

TEST(BarSkinLook, WithoutSkinInformationTheBaseLookDraws) {
  const TdxBarSkinPainter painter(nullptr);
  const TdxBarPainter base(nullptr);
  EXPECT_EQ(painter.SkinInfo(), nullptr);
  EXPECT_EQ(painter.GripWidth(), base.GripWidth());
  EXPECT_EQ(painter.MarkSize(), base.MarkSize());
  EXPECT_EQ(painter.MenuSeparatorHeight(), base.MenuSeparatorHeight());
  TSurface ours(40, 24), theirs(40, 24);
  EXPECT_FALSE(painter.DrawElement(ours.DC(), E::BarsBar, TRect{0, 0, 40, 24}));
  painter.SubMenuDrawSeparator(ours.DC(), TRect{0, 0, 40, 10});
  base.SubMenuDrawSeparator(theirs.DC(), TRect{0, 0, 40, 10});
  for (int x = 0; x < 40; ++x) EXPECT_EQ(ours.Pixel(x, 0), theirs.Pixel(x, 0)) << x;
}

}  // namespace
