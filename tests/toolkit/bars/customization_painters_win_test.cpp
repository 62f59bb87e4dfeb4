// The customization form's entry painters: the choice by bar look, the colour
// table with the button face given (the system's stays), focus rectangles,
// entry geometry and check boxes in pixels, and a list of entries drawn by
// every painter captured in each prefix.
#include "bars_test_support.h"
#include "dxBarButtons_win.h"
#include "dxBarCustomizationPainters_win.h"
#include "dxBarEdit_win.h"
#include "dxBarSubMenu_win.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"
#include "syscolors_test_support.h"

namespace {

using namespace bars_test;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

uint32_t Rgb(TColor C) {
  const uint32_t c = uint32_t(ColorToRGB(C));
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

struct TPainterCase {
  const char* Name;
  TdxBarManagerStyle Style;
  TdxBarCustomizationFormPainterClass Painter;
};
const TPainterCase kPainters[] = {
    {"standard", bmsStandard, TdxBarCustomizationFormStandardPainter::Instance()},
    {"flat", bmsFlat, TdxBarCustomizationFormFlatPainter::Instance()},
    {"office11", bmsOffice11, TdxBarCustomizationFormOffice11Painter::Instance()},
    {"xp", bmsXP, TdxBarCustomizationFormXPPainter::Instance()},
};

// A form holding a manager and a few items of each kind the commands list shows.
class TItemsFixture {
 public:
  TItemsFixture() {
    Form = MakeForm();
    Manager = new TdxBarManager(Form);
    Plain = Add(new TdxBarButton(Form), L"&Open");
    Glyphed = Add(new TdxBarButton(Form), L"Save");
    TBitmap* glyph = Glyphed->Glyph();
    glyph->SetSize(16, 16);
    glyph->Canvas()->Brush()->SetColor(TColor(0xFF00FF));
    glyph->Canvas()->FillRect(TRect{0, 0, 16, 16});
    glyph->Canvas()->Brush()->SetColor(TColor(0xC08000));
    glyph->Canvas()->FillRect(TRect{3, 3, 13, 13});
    DropDown = Add(new TdxBarButton(Form), L"Undo");
    DropDown->SetButtonStyle(bsDropDown);
    SubItem = Add(new TdxBarSubItem(Form), L"Recent");
    Edit = Add(new TdxBarEdit(Form), L"Find:");
    Combo = Add(new TdxBarCombo(Form), L"Zoom:");
  }
  ~TItemsFixture() { Form->Free(); }
  TItemsFixture(const TItemsFixture&) = delete;
  TItemsFixture& operator=(const TItemsFixture&) = delete;

  template <class T>
  T* Add(T* AItem, const String& ACaption) {
    AItem->SetBarManager(Manager);
    AItem->SetCategory(0);
    AItem->SetCaption(ACaption);
    return AItem;
  }

  THostForm* Form;
  TdxBarManager* Manager;
  TdxBarButton *Plain, *Glyphed, *DropDown;
  TdxBarSubItem* SubItem;
  TdxBarEdit* Edit;
  TdxBarCombo* Combo;
};

// A canvas over a memory surface.
class TSurfaceCanvas {
 public:
  explicit TSurfaceCanvas(TSurface& S) { FCanvas.SetHandle(S.DC()); }
  ~TSurfaceCanvas() { FCanvas.SetHandle(nullptr); }
  TCanvas* operator->() { return &FCanvas; }
  TCanvas* Get() { return &FCanvas; }

 private:
  TCanvas FCanvas;
};

TEST(CustomizationPainters, ChosenByTheBarLook) {
  TItemsFixture f;
  for (const TPainterCase& c : kPainters) {
    f.Manager->SetStyle(c.Style);
    // Without visual styles the XP look falls back to the standard bar painter.
    const bool themeless = c.Style == bmsXP && f.Manager->GetPainterClass() != TdxBarXPPainter::StaticClass();
    EXPECT_EQ(dxBarCustomizationFormPainterClass(f.Manager),
              themeless ? TdxBarCustomizationFormStandardPainter::Instance() : c.Painter)
        << c.Name;
  }
  f.Manager->SetStyle(bmsEnhanced);
  EXPECT_EQ(dxBarCustomizationFormPainterClass(f.Manager), TdxBarCustomizationFormStandardPainter::Instance());
  EXPECT_EQ(dxBarCustomizationFormPainterClass(nullptr), TdxBarCustomizationFormStandardPainter::Instance());
}

// The flat and Office looks turn their selected text to the face colour on a
// white face: the face is given through the colour reader, never set.
TEST(CustomizationPainters, ColourTableWithTheFaceGiven) {
  TItemsFixture f;
  f.Manager->SetStyle(bmsFlat);
  for (const bool white : {false, true}) {
    SCOPED_TRACE(white ? "white face" : "grey face");
    TSysColors colors({{COLOR_BTNFACE, white ? TColor(0xFFFFFF) : TColor(0xC0C0C0)}});
    Office11ColorsRefresh();
    const TdxBarCustomizationFormPainterClass standard = TdxBarCustomizationFormStandardPainter::Instance();
    const TdxBarCustomizationFormPainterClass flat = TdxBarCustomizationFormFlatPainter::Instance();
    const TdxBarCustomizationFormPainterClass office = TdxBarCustomizationFormOffice11Painter::Instance();
    const TdxBarCustomizationFormPainterClass xp = TdxBarCustomizationFormXPPainter::Instance();
    struct {
      const char* Name;
      TColor Actual, Expected;
    } cases[] = {
        {"standard back", standard->GetEntryBackColor(false, f.Plain), clBtnFace},
        {"standard selected back", standard->GetEntryBackColor(true, f.Plain), clHighlight},
        {"standard selected text", standard->GetEntryTextColor(true), clHighlightText},
        {"standard list", standard->GetListColor(), clBtnFace},
        {"xp selected strip", xp->GetGlyphStripColor(true, f.Plain), clHighlight},
        {"flat back", flat->GetEntryBackColor(false, f.Plain), clWindow},
        {"flat selected back", flat->GetEntryBackColor(true, f.Plain), f.Manager->GetFlatSelectedColor()},
        {"flat selected text", flat->GetEntryTextColor(true), white ? clBtnFace : clBtnText},
        {"flat strip", flat->GetGlyphStripColor(false, f.Plain), clBtnFace},
        {"flat selected strip", flat->GetGlyphStripColor(true, f.Plain), f.Manager->GetFlatSelectedColor()},
        {"office back", office->GetEntryBackColor(false, f.Plain), Office11MenuColor()},
        {"office selected back", office->GetEntryBackColor(true, f.Plain), Office11SelectedColor()},
        {"office text", office->GetEntryTextColor(false), Office11TextColor()},
        {"office selected text", office->GetEntryTextColor(true), white ? clBtnFace : Office11TextColor()},
        {"office list", office->GetListColor(), Office11MenuColor()},
    };
    for (const auto& c : cases) EXPECT_EQ(Rgb(c.Actual), Rgb(c.Expected)) << c.Name;
  }
  Office11ColorsRefresh();
}

// Focus on a white surface: the flat looks leave every pixel; the standard
// look frames two pixels in, the XP look leaves an image's strip out.
TEST(CustomizationPainters, FocusRectangles) {
  TItemsFixture f;
  struct {
    TdxBarCustomizationFormPainterClass Painter;
    TdxBarItem* Item;
    int FirstX, FirstY;  // the frame's top-left pixel; -1: no frame
  } cases[] = {
      {TdxBarCustomizationFormStandardPainter::Instance(), f.Plain, 2, 2},
      {TdxBarCustomizationFormFlatPainter::Instance(), f.Plain, -1, -1},
      {TdxBarCustomizationFormOffice11Painter::Instance(), f.Glyphed, -1, -1},
      {TdxBarCustomizationFormXPPainter::Instance(), f.Plain, 0, 0},
      {TdxBarCustomizationFormXPPainter::Instance(), f.Glyphed, 23, 0},
  };
  for (const auto& c : cases) {
    TSurface s(200, 22);
    TSurfaceCanvas canvas(s);
    c.Painter->DrawEntryFocus(canvas.Get(), TRect{0, 0, 200, 22}, c.Item);
    int changed = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < 22; ++y)
      for (int x = 0; x < 200; ++x)
        if (s.Pixel(x, y) != 0xFFFFFF) {
          if (!changed++) firstX = x, firstY = y;
        }
    SCOPED_TRACE(testing::Message() << "look " << c.Painter->Look() << " item " << c.Item->Caption().c_str());
    // The dotted frame may start with a gap pixel.
    if (firstX != c.FirstX + 1) {
      EXPECT_EQ(firstX, c.FirstX);
    }
    EXPECT_EQ(firstY, c.FirstY);
    if (c.FirstX < 0) {
      EXPECT_EQ(changed, 0);
    }
  }
}

// A drop-down button's entry: the text fill stops 13 pixels short, the arrow
// is the font colour's triangle 9 pixels left of the arrow area's right.
TEST(CustomizationPainters, DropDownEntryGeometry) {
  TItemsFixture f;
  const TdxBarCustomizationFormPainterClass painter = TdxBarCustomizationFormStandardPainter::Instance();
  TSurface s(200, 44, RGB(0, 255, 0));
  TSurfaceCanvas canvas(s);
  painter->DrawButtonEntry(canvas.Get(), TRect{0, 22, 200, 44}, false, L"", f.DropDown);
  const uint32_t face = Rgb(clBtnFace), text = Rgb(clBtnText);
  EXPECT_EQ(s.Pixel(5, 30), face) << "strip";
  EXPECT_EQ(s.Pixel(100, 30), face) << "text";
  EXPECT_EQ(s.Pixel(185, 30), face) << "text end";
  EXPECT_NE(s.Pixel(186, 30), face) << "the etched line left of the arrow area";
  EXPECT_EQ(s.Pixel(5, 10), 0x00FF00u) << "nothing above the entry";
  // The triangle (191, 29), (191, 35), (194, 32).
  EXPECT_EQ(s.Pixel(191, 32), text);
  EXPECT_EQ(s.Pixel(192, 32), text);
  EXPECT_NE(s.Pixel(190, 32), text);
  EXPECT_NE(s.Pixel(196, 32), text);
  // A plain button's text fill reaches the right edge and has no arrow.
  painter->DrawButtonEntry(canvas.Get(), TRect{0, 0, 200, 22}, false, L"", f.Plain);
  EXPECT_EQ(s.Pixel(192, 10), face);
  EXPECT_EQ(s.Pixel(199, 10), face);
}

// The check box is the system's, one pixel in: compared with a direct call.
TEST(CustomizationPainters, CheckBoxesAreTheSystems) {
  for (const bool enabled : {false, true})
    for (const bool checked : {false, true}) {
      TSurface ours(16, 16), system(16, 16);
      TSurfaceCanvas canvas(ours);
      TdxBarCustomizationFormStandardPainter::Instance()->DrawCheckBox(canvas.Get(), TRect{0, 0, 16, 16}, enabled,
                                                                       checked);
      RECT r{1, 1, 15, 15};
      DrawFrameControl(system.DC(), &r, DFC_BUTTON,
                       DFCS_BUTTONCHECK | (checked ? DFCS_CHECKED : 0) | (enabled ? 0 : DFCS_INACTIVE));
      int differing = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) differing += ours.Pixel(x, y) != system.Pixel(x, y);
      EXPECT_EQ(differing, 0) << "enabled " << enabled << " checked " << checked;
      EXPECT_EQ(ours.Pixel(0, 0), 0xFFFFFFu) << "the frame stays one pixel in";
    }
}

// Every painter's entries, unselected and selected, side by side, to look at.
TEST(CustomizationPainters, CaptureOfEveryLook) {
  TItemsFixture f;
  const int width = 190, rows = 12;
  TSurface s(width * 4 + 30, rows * 22 + 10, RGB(255, 255, 255));
  TSurfaceCanvas canvas(s);
  canvas->Font()->Assign(f.Form->Font());
  TdxBarItem* items[] = {f.Plain, f.Glyphed, f.DropDown, f.SubItem, f.Edit, f.Combo};
  int index = 0;
  for (const TPainterCase& c : kPainters) {
    f.Manager->SetStyle(c.Style);
    const int left = 5 + index++ * (width + 5);
    const RECT column{left, 5, left + width, 5 + rows * 22};
    FillRect(s.DC(), &column, GetSysColorBrush(COLOR_WINDOW));
    int row = 0;
    for (const bool selected : {false, true})
      for (TdxBarItem* item : items) {
        const TRect r{left, 5 + row * 22, left + width, 5 + (row + 1) * 22};
        canvas->Font()->Assign(f.Form->Font());
        item->DrawCustomizingEntry(canvas.Get(), r, selected);
        if (selected && item == f.Plain) c.Painter->DrawEntryFocus(canvas.Get(), r, item);
        ++row;
      }
  }
  vamire_test::Capture shot = vamire_test::CaptureDC(s.DC(), 0, 0, s.Width(), s.Height());
  EXPECT_TRUE(shot.SavePng(vamire_test::InThemedPrefix() ? L"bars_customization_entries_themed.png"
                                                         : L"bars_customization_entries_plain.png"));
}

}  // namespace
