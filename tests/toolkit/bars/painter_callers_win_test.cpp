// The looks' answers reach what is drawn: a look that answers one operation
// otherwise is put where the bars, items and the painter's own drawing ask it,
// and the pixels follow. Item drawings go on memory surfaces; edit items and a
// status bar are drawn by a real toolbar on a form.
#include <functional>
#include <set>
#include <vector>

#include "bars_test_support.h"
#include "editcombo_test_support.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"

namespace {

using namespace bars_test;
// googletest takes ownership of the registered environment, so nothing here deletes it.
// Registering from a namespace-scope constant makes it happen during static initialisation, before
// the tests run.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// Themed and plain runs get different file names, so a picture from one run does not overwrite the
// other's.
std::wstring ShotName(const std::wstring& ABase) {
  return ABase + (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") + L".png";
}

// A COLORREF keeps red in its lowest byte, while surfaces and captures are read back as 0xRRGGBB.
// A fill with kRed is therefore expected as 0xFF0000u, and one with kBlue as 0x0000FFu.
constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);

// The right and bottom edges are exclusive, as FillRect has them: a rectangle from 39 to 40 paints
// one column. The brush lives for one call, so callers have nothing to free.
void Fill(HDC DC, const TRect& R, COLORREF Color) {
  HBRUSH brush = CreateSolidBrush(Color);
  RECT r{R.Left, R.Top, R.Right, R.Bottom};
  FillRect(DC, &r, brush);
  DeleteObject(brush);
}

// --- Item drawings that ask the look a question on their way --------------------------------

class TSolidStaticPainter : public TdxBarPainter {
 public:
  using TdxBarPainter::TdxBarPainter;
  // With this answer DrawStaticItem fills the label from Brush; the base painter's own answer
  // leads it to BarBrush.
  bool StaticIsPushed(bool) const override { return true; }
};

class TJoinedDropDownPainter : public TdxBarStandardPainter {
 public:
  using TdxBarStandardPainter::TdxBarStandardPainter;
  // The standard look keeps the main part raised while the menu is open. Answering false makes the
  // whole button look pressed, so its top-left corner turns from highlight to shadow.
  bool ItemHasSeparateDropDownLook() const override { return false; }
};

class TFlatSplitPainter : public TdxBarPainter {
 public:
  using TdxBarPainter::TdxBarPainter;
  bool SplitButtonIsFlat() const override { return true; }
};

class TButtonLikeSubItemPainter : public TdxBarXPPainter {
 public:
  using TdxBarXPPainter::TdxBarXPPainter;
  // The XP look paints a hot main-menu sub-item in the highlight colour. This answer takes it off
  // that path, and the test only asks that the pixel be some other colour.
  bool SubItemArrowAlwaysShown(const TdxBarItemPaintInfo&) const override { return false; }
};

class TRedEditButtonPainter : public TdxBarOffice11Painter {
 public:
  using TdxBarOffice11Painter::TdxBarOffice11Painter;
  void DrawEditButtonBackground(HDC DC, const TdxBarItemPaintInfo&, const TRect& R) const override {
    Fill(DC, R, kRed);
  }
};

// Each variant derives from the same class as the painter it is compared with, so the one
// overridden answer is the only difference between the two drawings of a case.
TEST(PainterCallers, ItemDrawingsFollowTheLooksAnswers) {
  HBRUSH green = CreateSolidBrush(kGreen), blue = CreateSolidBrush(kBlue);
  const TdxBarPainter base(nullptr);
  const TSolidStaticPainter solidStatic(nullptr);
  const TdxBarStandardPainter standard(nullptr);
  const TJoinedDropDownPainter joined(nullptr);
  const TFlatSplitPainter flatSplit(nullptr);
  const TdxBarXPPainter xp(nullptr);
  const TButtonLikeSubItemPainter buttonLike(nullptr);
  const TdxBarOffice11Painter office(nullptr);
  const TRedEditButtonPainter redButton(nullptr);

  TdxBarItemPaintInfo label;
  label.ItemRect = TRect{0, 0, 40, 20};
  // With neither caption nor glyph, no text or picture can land on the pixel that is probed.
  label.ShowsCaption = label.ShowsGlyph = false;
  // The two brushes differ in colour, so a single pixel tells which of them the painter chose.
  label.BarBrush = green;
  label.Brush = blue;

  // A dropped-down split button, hot, its arrow part 11 wide at the right.
  TdxBarItemPaintInfo split;
  // The arrow part takes x 29 to 40, since 40 - 11 = 29. Probing x = 38 is inside it, and x = 28
  // is the last column of the main part, which a flat part covers as well.
  split.ItemRect = TRect{0, 0, 40, 22};
  split.ShowsCaption = split.ShowsGlyph = false;
  split.SplitButton = split.ShowsArrow = true;
  split.DroppedDown = split.Selected = true;
  split.BarBrush = split.Brush = green;
  // Copied after the geometry and brushes are set, so the closed button differs from the open one
  // in its state alone.
  TdxBarItemPaintInfo closed = split;
  closed.DroppedDown = closed.Selected = false;

  // A hot sub-item on a main-menu bar.
  TdxBarItemPaintInfo title;
  title.ItemRect = TRect{0, 0, 40, 22};
  title.ShowsCaption = title.ShowsGlyph = false;
  title.MainMenuSubItem = title.Selected = true;
  title.BarBrush = title.Brush = green;

  // A combo's button in an enabled menu row, not hot.
  TdxBarItemPaintInfo combo;
  combo.ItemRect = TRect{0, 0, 40, 20};
  combo.InMenu = true;
  combo.BarBrush = combo.Brush = green;

  // System colours depend on the desktop's scheme, so the expected values are read at run time.
  const uint32_t highlight = PixelRgb(clBtnHighlight), shadow = PixelRgb(clBtnShadow);
  struct TCase {
    const char* What;
    std::function<void(HDC)> Draw, DrawOtherwise;
    int X, Y;
    // An Otherwise of 0 means "anything but Usual", used where the other look's exact colour is
    // not pinned down. Black is also 0, so a case cannot ask for black by value.
    uint32_t Usual, Otherwise;
  } cases[] = {
      {"a label pushed in its look is filled with its own brush, else with the bar's",
       [&](HDC dc) { base.DrawStaticItem(dc, label); }, [&](HDC dc) { solidStatic.DrawStaticItem(dc, label); }, 20,
       10, 0x00FF00u, 0x0000FFu},
      {"a split button's main part stays raised while its own drop-down part is open",
       [&](HDC dc) { standard.DrawButtonLikeItem(dc, split); }, [&](HDC dc) { joined.DrawButtonLikeItem(dc, split); },
       0, 0, highlight, shadow},
      {"a flat split part is not filled while its menu is open",
       [&](HDC dc) { base.DrawSplitDropDownPart(dc, split); },
       [&](HDC dc) { flatSplit.DrawSplitDropDownPart(dc, split); }, 38, 1, 0x00FF00u, 0xFFFFFFu},
      {"a flat split part reaches one pixel into the main part",
       [&](HDC dc) { base.DrawSplitDropDownPart(dc, closed); },
       [&](HDC dc) { flatSplit.DrawSplitDropDownPart(dc, closed); }, 28, 1, 0xFFFFFFu, 0x00FF00u},
      {"a main menu's sub-item is hot as a menu title is, in the highlight",
       [&](HDC dc) { xp.DrawButtonLikeItem(dc, title); }, [&](HDC dc) { buttonLike.DrawButtonLikeItem(dc, title); }, 20,
       11, PixelRgb(clHighlight), 0},
      {"a combo's button in a menu is filled by the edit button background",
       [&](HDC dc) { office.DrawComboButton(dc, combo, TRect{24, 2, 38, 18}); },
       [&](HDC dc) { redButton.DrawComboButton(dc, combo, TRect{24, 2, 38, 18}); }, 26, 4,
       PixelRgb(Office11EditButtonColor()), 0xFF0000u},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // Fresh surfaces for each drawing keep one painter's pixels from showing through in the
    // other's result.
    TSurface usual(40, 22), otherwise(40, 22);
    c.Draw(usual.DC());
    c.DrawOtherwise(otherwise.DC());
    EXPECT_EQ(usual.Pixel(c.X, c.Y), c.Usual);
    if (c.Otherwise) {
      EXPECT_EQ(otherwise.Pixel(c.X, c.Y), c.Otherwise);
    } else
      EXPECT_NE(otherwise.Pixel(c.X, c.Y), c.Usual) << "drawn as the look answers";
  }
  // The paint infos hold only the brush handles, so the brushes have to outlive the last drawing.
  // The loop uses no ASSERT, so a failed expectation still reaches these deletions.
  DeleteObject(green);
  DeleteObject(blue);
}

// --- Edit items on a toolbar ----------------------------------------------------------------

// Keeps what the toolbar's edit items asked and answers what a test sets.
class TEditAskingPainter : public TdxBarStandardPainter {
 public:
  using TdxBarStandardPainter::TdxBarStandardPainter;
  // Mutable because the drawing hooks are const. Each entry holds 'B' for before or 'A' for after,
  // with the item's rectangle, in the order the calls came.
  mutable std::vector<std::pair<char, TRect>> Calls;
  bool AlwaysHighlighted = false;
  int ContentDown = 0;

  void EditBeforeDraw(HDC, const TdxBarItemPaintInfo& Item) const override { Calls.push_back({'B', Item.ItemRect}); }
  // A mark down the item's last column: it shows only when it comes after the combo's button.
  void EditAfterDraw(HDC DC, const TdxBarItemPaintInfo& Item) const override {
    Calls.push_back({'A', Item.ItemRect});
    // Right is exclusive, so the last column starts at Right - 1: an item ending at 110 is marked
    // at x = 109.
    Fill(DC, TRect{Item.ItemRect.Right - 1, Item.ItemRect.Top, Item.ItemRect.Right, Item.ItemRect.Bottom}, kRed);
  }
  bool EditIsHighlighted(const TdxBarItemPaintInfo& Item) const override {
    // The flag can only add a highlight. While it is false, the standard look's answer stands.
    return AlwaysHighlighted || TdxBarStandardPainter::EditIsHighlighted(Item);
  }
  TRect CalcCaptionContentRect(const TRect& R) const override {
    TRect r = TdxBarStandardPainter::CalcCaptionContentRect(R);
    // Top and bottom move together, so the content keeps its height and only its position changes.
    // A ContentDown of 0 gives the standard rectangle.
    return TRect{r.Left, r.Top + ContentDown, r.Right, r.Bottom + ContentDown};
  }
};

// RDW_UPDATENOW has the toolbar painted before RedrawWindow returns, so the capture shows the
// painter's current settings. The client area is captured because item rectangles are in client
// coordinates. Every call also adds entries to the painter's Calls.
vamire_test::Capture Redrawn(TEditComboFixture& F) {
  RedrawWindow(F.Toolbar->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Pump();
  return vamire_test::CaptureClient(F.Toolbar->Handle());
}

// The first row of the edit's value box that holds a pixel other than the box's colour.
int FirstTextRow(const vamire_test::Capture& Shot, const TRect& Inner) {
  const uint32_t paper = PixelRgb(clWindow);
  for (int y = Inner.Top; y < Inner.Bottom; ++y)
    for (int x = Inner.Left; x < Inner.Right; ++x)
      if (Shot.At(x, y) != paper) return y;
  // A blank box gives -1, which cannot be mistaken for a row.
  return -1;
}

TEST(PainterCallers, EditItemsAskTheLookAroundAndWithinTheirDrawing) {
  // Declared before the fixture and so destroyed after it: if an ASSERT leaves the test early, the
  // toolbar never holds a pointer to a dead painter.
  TEditAskingPainter painter(nullptr);
  TEditComboFixture f;
  f.Toolbar->SetOwnPainter(&painter);
  f.Form->Show();
  f.Edit->SetText(L"Hello");
  f.Combo->SetItemIndex(1);
  Pump();
  // Showing the form and setting the values may already have painted the items. Clearing here
  // leaves only the calls of the redraw that is examined.
  painter.Calls.clear();
  const vamire_test::Capture usual = Redrawn(f);
  EXPECT_TRUE(usual.SavePng(ShotName(L"bars_edit_look_asked")));
  const TRect edit = f.Bar->ItemLinks()->Links(0)->ItemRect(), combo = f.Bar->ItemLinks()->Links(1)->ItemRect();
  // However often the toolbar paints an item, each drawing is prepared before and finished after.
  ASSERT_EQ(painter.Calls.size() % 2, 0u);
  // A set, because an item may be painted more than once; repeats collapse into one entry.
  std::set<std::pair<int, int>> drawn;
  // The loop reads entries in pairs, i and i + 1, which is why an even count is asserted first.
  for (size_t i = 0; i < painter.Calls.size(); i += 2) {
    EXPECT_EQ(painter.Calls[i].first, 'B') << i;
    EXPECT_EQ(painter.Calls[i + 1].first, 'A') << i;
    EXPECT_EQ(painter.Calls[i].second, painter.Calls[i + 1].second) << i;
    drawn.insert({painter.Calls[i].second.Left, painter.Calls[i].second.Right});
  }
  // An empty call list passes the parity check and skips the loop, so this comparison is what
  // fails when the hooks are not called. It also fails if either item is left out or another one
  // is drawn.
  EXPECT_EQ(drawn, (std::set<std::pair<int, int>>{{edit.Left, edit.Right}, {combo.Left, combo.Right}}));
  EXPECT_EQ(usual.At(combo.Right - 1, (combo.Top + combo.Bottom) / 2), 0xFF0000u) << "finished after the button";

  // Not hot: the box's outer ring is the bar's; highlighted, it is sunken.
  const TRect area = f.EditControl()->CalcEditArea(edit);
  EXPECT_NE(usual.At(area.Left, area.Top), PixelRgb(clBtnShadow));
  painter.AlwaysHighlighted = true;
  EXPECT_EQ(Redrawn(f).At(area.Left, area.Top), PixelRgb(clBtnShadow)) << "the look's highlight, not the item's state";
  // Switched off again so that the last redraw differs from the first capture in ContentDown
  // alone.
  painter.AlwaysHighlighted = false;

  // The value is written where the caption's content rectangle puts it.
  const TRect inner = f.EditControl()->CalcInnerRect();
  const int top = FirstTextRow(usual, inner);
  // Without this check a blank box would give -1, and the comparison below would look for text in
  // row 1.
  ASSERT_GE(top, 0) << "the value is drawn";
  painter.ContentDown = 2;
  // The same inner rectangle is searched both times, so only the text's position can change the
  // result: a value starting in row 6 has to start in row 8.
  EXPECT_EQ(FirstTextRow(Redrawn(f), inner), top + 2);
  f.Toolbar->SetOwnPainter(nullptr);
}

// --- A status bar's frame -------------------------------------------------------------------

class TStatusFramePainter : public TdxBarStandardPainter {
 public:
  using TdxBarStandardPainter::TdxBarStandardPainter;
  mutable std::vector<TRect> Bands, Grips;
  void DrawStatusBarTopBand(HDC DC, const TdxBarControlPaintInfo& Bar) const override {
    Bands.push_back(Bar.ClientRect);
    // Paints two rows of red in place of the standard band, which is not called, so the band's
    // reach can be read from the pixels.
    Fill(DC, TRect{Bar.ClientRect.Left, Bar.ClientRect.Top, Bar.ClientRect.Right, Bar.ClientRect.Top + 2}, kRed);
  }
  void DrawStatusBarSizeGrip(HDC DC, const TdxBarControlPaintInfo& Bar) const override {
    Grips.push_back(Bar.ClientRect);
    // The standard grip is still drawn after the call is noted, so its pixels can be compared with
    // those of the manager's look.
    TdxBarStandardPainter::DrawStatusBarSizeGrip(DC, Bar);
  }
};

TEST(PainterCallers, AStatusBarsFrameIsItsTopBandAndItsGripStrip) {
  TStatusFramePainter painter(nullptr);
  TDockFixture f;
  TdxBar* status = f.MakeBar({60});
  // No border, a whole row and docking at the bottom together make the bar a status bar; the size
  // grip asserted below depends on it.
  status->SetBorderStyle(bbsNone);
  status->SetWholeRow(true);
  f.Show(status, dsBottom);
  f.Form->Show();
  Pump();
  auto* control = static_cast<TdxBarControl*>(status->GetBarControl());
  ASSERT_TRUE(status->IsSizeGripShown());
  RECT w{};
  GetWindowRect(control->Handle(), &w);
  // The size comes from the window rectangle, not the client area, because the capture and the
  // rectangles given to the painter cover the whole window.
  const int width = w.right - w.left, height = w.bottom - w.top;
  const TSize grip = painter.SizeGripSize();

  // The look of the manager draws the grip in the window's bottom-right square.
  RedrawWindow(control->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  Pump();
  const vamire_test::Capture usual = vamire_test::CaptureWindow(control->Handle());
  // The middle of the top row serves as the background colour; pixels in the grip square that
  // differ from it are counted as the grip's.
  const uint32_t face = usual.At(width / 2, 0);
  int gripPixels = 0;
  for (int y = height - grip.cy; y < height; ++y)
    for (int x = width - grip.cx; x < width; ++x) gripPixels += usual.At(x, y) != face;
  EXPECT_GT(gripPixels, 4) << "the grip's lines";

  // The control's own painter now answers instead of the manager's look. RDW_FRAME in the next
  // call is needed to have the non-client area repainted too.
  control->SetOwnPainter(&painter);
  RedrawWindow(control->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  Pump();
  const vamire_test::Capture asked = vamire_test::CaptureWindow(control->Handle());
  EXPECT_TRUE(asked.SavePng(ShotName(L"bars_status_frame_asked")));
  // Asserted because back() on an empty vector is undefined.
  ASSERT_FALSE(painter.Bands.empty());
  ASSERT_FALSE(painter.Grips.empty());
  EXPECT_EQ(painter.Bands.back(), (TRect{0, 0, width, height})) << "measured from the whole window";
  EXPECT_EQ(painter.Grips.back(), (TRect{0, 0, width, height}));
  // Both ends and the middle are probed, to show that the band spans the full width.
  for (const int x : {0, width / 2, width - 1}) EXPECT_EQ(asked.At(x, 0), 0xFF0000u) << "the band at " << x;
  // This holds only while the two red rows stay above the grip square, since the earlier capture
  // has no red there.
  for (int y = height - grip.cy; y < height; ++y)
    for (int x = width - grip.cx; x < width; ++x) EXPECT_EQ(asked.At(x, y), usual.At(x, y)) << x << "," << y;
  control->SetOwnPainter(nullptr);
}

}  // namespace
