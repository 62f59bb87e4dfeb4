// A radio group drawn without its button windows: a host paints a cell from
// the group's view alone (each button's glyph, checked for the item index,
// and its caption), and a container takes a copy of a standalone group with
// its buttons. Pixels are compared between the glyphs the same painter drew.
// A check box, which has no child windows, the same two ways.
#include <memory>

#include "boxes2_test_support.h"
#include "support/TestPrefix.h"

using namespace boxes2_test;

namespace {

const auto* const GEnvironment = testing::AddGlobalTestEnvironment(new TBoxUnits);

// A white bitmap to paint into.
struct TPaper {
  TPaper(int AWidth, int AHeight) : Canvas(Bitmap.Canvas()) {
    Bitmap.SetPixelFormat(pf24bit);
    Bitmap.SetSize(AWidth, AHeight);
    Bitmap.Canvas()->Brush()->SetColor(clWhite);
    Bitmap.Canvas()->FillRect(TRect{0, 0, AWidth, AHeight});
  }
  vamire_test::Capture Take() {
    GdiFlush();
    return vamire_test::CaptureDC(Bitmap.Canvas()->Handle(), 0, 0, Bitmap.Width(), Bitmap.Height());
  }
  TBitmap Bitmap;
  TcxCanvas Canvas;
};

// What a host paints in a cell for an editor: its view calculated for the
// cell and rendered, with no window of its own; answers the view.
std::unique_ptr<TcxCustomEditViewInfo> PaintCell(TcxCustomEdit* AEdit, TPaper& APaper) {
  const TRect cell{0, 0, APaper.Bitmap.Width(), APaper.Bitmap.Height()};
  std::unique_ptr<TcxCustomEditViewData> data(AEdit->CreateViewData());
  TcxCustomEditPropertiesClass info = TcxCustomEditProperties::ClassInfoOf(AEdit->ActiveProperties()->ClassType());
  std::unique_ptr<TcxCustomEditViewInfo> view(
      static_cast<TcxCustomEditViewInfo*>(TcxContainerViewInfo::CreateViewInfo(info->GetViewInfoClass())));
  data->Calculate(&APaper.Canvas, cell, TPoint{-1, -1}, 0, TShiftState{}, view.get(), false);
  view->Render(&APaper.Canvas);
  return view;
}

// The pixels of R in a capture, row by row.
std::vector<uint32_t> Cut(const vamire_test::Capture& ACapture, const TRect& R) {
  std::vector<uint32_t> pixels;
  for (int y = R.Top; y < R.Bottom; ++y)
    for (int x = R.Left; x < R.Right; ++x) pixels.push_back(ACapture.At(x, y));
  return pixels;
}

size_t CountDark(const vamire_test::Capture& ACapture, const TRect& R) {
  size_t dark = 0;
  for (int y = R.Top; y < R.Bottom; ++y)
    for (int x = R.Left; x < R.Right; ++x) {
      const uint32_t p = ACapture.At(x, y);
      dark += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 100;
    }
  return dark;
}

class TRadioCopyFixture : public testing::Test {
 protected:
  void SetUp() override {
    Form = test_support::MakeForm(420, 300);
    Form->Show();
    PumpFor(50);
  }
  void TearDown() override { delete Form; }
  // Three items in one column, the second checked.
  template <class G>
  void Fill(G* AGroup) {
    AGroup->SetParent(Form);
    const bool native = vamire_test::InThemedPrefix();
    AGroup->Style()->LookAndFeel()->SetKind(lfUltraFlat);
    AGroup->Style()->LookAndFeel()->SetNativeStyle(native);
    for (const wchar_t* caption : {L"VGA", L"DVI", L"HDMI"})
      AGroup->RadioProperties()->Items()->Add()->SetCaption(caption);
    AGroup->SetItemIndex(1);
  }
  test_support::THostForm* Form = nullptr;
};

// A host paints a cell of a hosted group from its view: one glyph per item
// where the layout puts it, the checked one for the item index only, and
// each caption beside its glyph.
TEST_F(TRadioCopyFixture, AHostsCellShowsEveryButtonFromTheViewAlone) {
  auto* group =
      static_cast<TcxRadioGroup*>(TcxCustomEdit::CreateHosted(TcxRadioGroup::StaticClass(), Form, true));
  Fill(group);
  group->SetBounds(10, 10, 160, 66);
  PumpFor(30);
  ASSERT_EQ(group->ItemIndex(), 1);
  for (const int checked : {1, 2}) {
    group->SetItemIndex(checked);
    TPaper paper(160, 66);
    const std::unique_ptr<TcxCustomEditViewInfo> view = PaintCell(group, paper);
    auto* radio = dynamic_cast<TcxCustomRadioGroupViewInfo*>(view.get());
    ASSERT_NE(radio, nullptr);
    ASSERT_EQ(radio->ButtonCount(), 3);
    const vamire_test::Capture picture = paper.Take();
    picture.SavePng(std::wstring(L"radiogroup_hosted_cell_") + (vamire_test::InThemedPrefix() ? L"themed" : L"plain") +
                    L"_" + std::to_wstring(checked) + L".png");
    std::vector<std::vector<uint32_t>> glyphs;
    for (int i = 0; i < 3; ++i) {
      auto* button = static_cast<TcxGroupBoxButtonViewInfo*>(radio->Buttons[size_t(i)]);
      EXPECT_EQ(button->Row, i);
      EXPECT_EQ(button->Caption, (std::vector<String>{L"VGA", L"DVI", L"HDMI"})[size_t(i)]);
      TRect glyph;
      button->GetGlyphRect(radio->GlyphSize, glyph, taRightJustify);
      EXPECT_GT(picture.CountNot(0xFFFFFF), 0u);
      glyphs.push_back(Cut(picture, glyph));
      EXPECT_GT(std::count_if(glyphs.back().begin(), glyphs.back().end(), [](uint32_t p) { return p != 0xFFFFFF; }),
                8)
          << "a glyph at button " << i;
      const TRect caption{glyph.Right, button->Bounds.Top, button->Bounds.Right, button->Bounds.Bottom};
      EXPECT_GT(CountDark(picture, caption), 10u) << "a caption beside button " << i;
    }
    const int unchecked = checked == 1 ? 2 : 1;
    EXPECT_EQ(glyphs[0], glyphs[size_t(unchecked)]) << "the unchecked glyphs are alike";
    EXPECT_NE(glyphs[0], glyphs[size_t(checked)]) << "the item index's glyph is checked";
  }
}

// A container's copy of a standalone group holds its buttons as they show
// on screen: the copy of a button equals the button's own window picture.
TEST_F(TRadioCopyFixture, AContainersCopyHoldsTheButtonsAsTheyShow) {
  auto* group = new TcxRadioGroup(Form);
  Fill(group);
  group->SetCaption(L"Output");
  group->SetBounds(10, 10, 180, 100);
  PumpFor(80);
  TPaper paper(180, 100);
  PaintControlCopy(group, &paper.Canvas, TPoint{0, 0}, TRect{0, 0, 180, 100}, false, false, true);
  const vamire_test::Capture copy = paper.Take();
  copy.SavePng(std::wstring(L"radiogroup_copy_") + (vamire_test::InThemedPrefix() ? L"themed" : L"plain") + L".png");
  const vamire_test::Capture screen = vamire_test::CaptureClient(group->Handle());
  for (int i = 0; i < 3; ++i) {
    const TRect r = group->Button(i)->BoundsRect();
    EXPECT_EQ(Cut(copy, r), Cut(screen, r)) << "button " << i;
    EXPECT_GT(CountDark(copy, r), 10u) << "button " << i;
  }
}

// A hosted check box is drawn by its view alone: a host's cell shows the
// state the editor holds; the copy of a standalone box equals its screen.
TEST_F(TRadioCopyFixture, ACheckBoxCellAndCopyShowItsState) {
  auto* hosted = static_cast<TcxCheckBox*>(TcxCustomEdit::CreateHosted(TcxCheckBox::StaticClass(), Form, true));
  hosted->SetParent(Form);
  hosted->SetBounds(10, 10, 120, 21);
  hosted->SetCaption(L"Linkage");
  hosted->Style()->LookAndFeel()->SetKind(lfUltraFlat);
  hosted->Style()->LookAndFeel()->SetNativeStyle(vamire_test::InThemedPrefix());
  PumpFor(30);
  std::vector<vamire_test::Capture> cells;
  for (const bool checked : {false, true}) {
    hosted->SetChecked(checked);
    TPaper paper(120, 21);
    PaintCell(hosted, paper);
    cells.push_back(paper.Take());
  }
  EXPECT_GT(cells[0].CountNot(0xFFFFFF), 20u);
  EXPECT_NE(cells[0].Pixels, cells[1].Pixels) << "the cell shows the state";
  cells[1].SavePng(std::wstring(L"checkbox_hosted_cell_") + (vamire_test::InThemedPrefix() ? L"themed" : L"plain") +
                   L".png");

  auto* box = new TcxCheckBox(Form);
  box->SetParent(Form);
  box->SetBounds(10, 60, 120, 21);
  box->SetCaption(L"Linkage");
  box->SetChecked(true);
  PumpFor(50);
  TPaper paper(120, 21);
  PaintControlCopy(box, &paper.Canvas, TPoint{0, 0}, TRect{0, 0, 120, 21}, false, false, true);
  const vamire_test::Capture copy = paper.Take();
  const vamire_test::Capture screen = vamire_test::CaptureClient(box->Handle());
  EXPECT_EQ(Cut(copy, TRect{0, 0, 120, 21}), Cut(screen, TRect{0, 0, 120, 21}));
}

// Where ink is in a capture (anything but its first pixel's colour):
// the columns from the first to the last, or {-1, -1}.
std::pair<int, int> InkColumns(const vamire_test::Capture& AShot) {
  const uint32_t paper = AShot.At(0, 0);
  int first = -1, last = -1;
  for (int x = 0; x < AShot.Width; ++x)
    for (int y = 0; y < AShot.Height; ++y)
      if (AShot.At(x, y) != paper) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

// A hosted check box shows its glyph alone, in a host's cell and in its own
// window: centred, or on the side of its alignment when it keeps it; the
// caption is not drawn, and stays the editor's.
TEST_F(TRadioCopyFixture, AHostedCheckBoxShowsItsGlyphWithoutTheCaption) {
  for (const bool keepAlignment : {false, true}) {
    SCOPED_TRACE(keepAlignment ? "aligned" : "centred");
    auto* hosted = static_cast<TcxCheckBox*>(TcxCustomEdit::CreateHosted(TcxCheckBox::StaticClass(), Form, true));
    hosted->SetParent(Form);
    hosted->SetBounds(10, 10, 160, 21);
    hosted->SetCaption(L"Linkage 联动");
    hosted->Properties()->SetUseAlignmentWhenInplace(keepAlignment);
    hosted->Style()->LookAndFeel()->SetKind(lfUltraFlat);
    hosted->Style()->LookAndFeel()->SetNativeStyle(vamire_test::InThemedPrefix());
    hosted->SetChecked(true);
    PumpFor(30);
    TPaper paper(160, 21);
    PaintCell(hosted, paper);
    hosted->Repaint();
    const vamire_test::Capture shots[] = {paper.Take(), vamire_test::CaptureClient(hosted->Handle())};
    shots[0].SavePng(std::wstring(L"checkbox_hosted_glyph_") + (keepAlignment ? L"aligned_" : L"centred_") +
                     (vamire_test::InThemedPrefix() ? L"themed" : L"plain") + L".png");
    for (const vamire_test::Capture& shot : shots) {
      const auto [first, last] = InkColumns(shot);
      ASSERT_GE(first, 0) << "the glyph shows";
      EXPECT_LT(last - first, 24) << "no caption beside the glyph";
      if (keepAlignment) {
        EXPECT_LT(first, 10) << "on the left";
      } else {
        EXPECT_NEAR((first + last) / 2, 80, 3) << "centred";
      }
    }
    EXPECT_EQ(hosted->Caption(), L"Linkage 联动");
    delete hosted;
  }
}

}  // namespace
