// The image combo box's arithmetic, natively: where the image and the text go
// in the editor for each alignment, without descriptions and when the image
// leaves no room; the content size; the list rows' height, text width and
// layout; the list's widest row.
#include <gtest/gtest.h>

#include "cxImageComboBox.h"

namespace {

// Feeds plain rectangles and sizes to the combo box's layout functions and checks the numbers that
// come back, without creating an editor. The tests go from the editor's split between image and
// text, through the sizes of content and rows, to the split of a single list row. Their constants
// have to agree: the image cell is 4 wider than the image both where a row's text width is
// measured and where the row is laid out.
TEST(ImageComboEditLayout, TheImageTakesItsSideAndTheTextKeepsTheGap) {
  const TRect client{0, 0, 100, 20};
  const TSize image{16, 16};
  struct {
    const char* Name;
    bool HasImages, ShowDescriptions;
    TcxImageAlign Align;
    bool Hosted;
    // On the left the image is inset by 2 and the text starts 2 after it, 2 + 16 + 2 = 20; a
    // hosted editor adds 2 more. On the right the same gaps count back from 100, so the text ends
    // at 80. Alone, the image starts at (100 - 16) / 2 = 42 and the text area shrinks to zero
    // width at the right edge.
    TRect Image, Text;
  } cases[] = {
      {"no images", false, true, iaLeft, false, TRect{}, TRect{0, 0, 100, 20}},
      {"left", true, true, iaLeft, false, TRect{2, 2, 18, 18}, TRect{20, 0, 100, 20}},
      {"left hosted", true, true, iaLeft, true, TRect{2, 2, 18, 18}, TRect{22, 0, 100, 20}},
      {"right", true, true, iaRight, false, TRect{82, 2, 98, 18}, TRect{0, 0, 80, 20}},
      {"image alone, centred", true, false, iaLeft, false, TRect{42, 2, 58, 18}, TRect{100, 0, 100, 20}},
  };
  for (const auto& c : cases) {
    const TcxImageComboEditLayout layout =
        CalcImageComboEditLayout(client, image, c.HasImages, c.ShowDescriptions, c.Align, c.Hosted);
    EXPECT_EQ(layout.ImageRect, c.Image) << c.Name;
    EXPECT_EQ(layout.TextArea, c.Text) << c.Name;
  }
}

TEST(ImageComboEditLayout, AnImageWiderThanTheEditorLeavesNoTextAndAShortEditorIsNotCentred) {
  const TcxImageComboEditLayout wide = CalcImageComboEditLayout(TRect{0, 0, 30, 20}, TSize{40, 16}, true, true,
                                                                iaLeft, false);
  // The text area must close up, not turn inside out with Left beyond Right; the image is cut to
  // the editor less 2 on each side.
  EXPECT_EQ(wide.TextArea.Left, wide.TextArea.Right);
  EXPECT_EQ(wide.ImageRect, (TRect{2, 2, 28, 18}));
  // An image taller than the editor keeps the editor's height (it is clipped when drawn).
  const TcxImageComboEditLayout tall = CalcImageComboEditLayout(TRect{0, 0, 100, 12}, TSize{16, 16}, true, true,
                                                                iaLeft, false);
  EXPECT_EQ(tall.ImageRect, (TRect{2, 0, 18, 12}));
}

TEST(ImageComboSizes, ContentRowsAndWidths) {
  // An image adds its width and 5, 50 + 16 + 5 = 71, and the taller of the two sets the height;
  // text alone adds 1.
  EXPECT_EQ(ImageComboContentSize(TSize{50, 13}, TSize{16, 16}, true), (TSize{71, 16}));
  EXPECT_EQ(ImageComboContentSize(TSize{50, 13}, TSize{16, 16}, false), (TSize{51, 13}));
  // The taller of image and text, plus 2: 16 + 2 = 18 here, 13 + 2 = 15 once the image is only 8
  // high.
  EXPECT_EQ(ImageComboRowHeight(true, 16, 13), 18);
  EXPECT_EQ(ImageComboRowHeight(true, 8, 13), 15);
  EXPECT_EQ(ImageComboRowHeight(false, 16, 13), 15);
  // The image cell takes 16 + 4 and the text's inset 2, leaving 178 of 200.
  EXPECT_EQ(ImageComboRowTextWidth(200, true, 16), 178);
  EXPECT_EQ(ImageComboRowTextWidth(200, false, 16), 198);
  EXPECT_LE(ImageComboRowTextWidth(0, true, 16), 0) << "no measuring width: no wrapping";
  // 80 for the text, 20 for the image cell and 4 more make 104; the case below has no image but
  // adds the bar, 80 + 4 + 17 = 101.
  EXPECT_EQ(ImageComboMaxItemWidth(80, true, 16, 8, 8, 17), 104);
  EXPECT_EQ(ImageComboMaxItemWidth(80, false, 16, 8, 9, 17), 101) << "a scroll bar when rows stay hidden";
}

TEST(ImageComboRowLayout, TheImageCellAndTheTextNeverOverlap) {
  const TRect row{0, 10, 120, 30};
  const TcxImageComboRowLayout left = CalcImageComboRowLayout(row, TSize{16, 16}, true, iaLeft, false);
  EXPECT_EQ(left.ImageRect, (TRect{0, 10, 20, 30}));
  EXPECT_EQ(left.ImageOrigin, (TPoint{1, 12}));
  EXPECT_EQ(left.TextRect, (TRect{20, 10, 120, 30}));
  const TcxImageComboRowLayout right = CalcImageComboRowLayout(row, TSize{16, 16}, true, iaRight, false);
  EXPECT_EQ(right.ImageRect, (TRect{100, 10, 120, 30}));
  // Here the text is inset by 2 from the row's edge, whereas beside a left image it starts right
  // at the cell, at 20.
  EXPECT_EQ(right.TextRect, (TRect{2, 10, 100, 30}));
  const TcxImageComboRowLayout plain = CalcImageComboRowLayout(row, TSize{16, 16}, false, iaLeft, true);
  EXPECT_EQ(plain.TextRect, (TRect{0, 10, 118, 30})) << "right-to-left reading insets the right side";
  const TcxImageComboRowLayout narrow = CalcImageComboRowLayout(TRect{0, 0, 12, 16}, TSize{16, 16}, true, iaLeft,
                                                                false);
  // The cell needs 16 + 4 = 20 in a row of 12, so no text fits. A negative width passes too, so
  // Right may lie left of Left.
  EXPECT_LE(narrow.TextRect.Right - narrow.TextRect.Left, 0);
}

}  // namespace
