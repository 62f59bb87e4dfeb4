// The image combo box's layout of editor and list rows.
#include "cxImageComboBox.h"

#include <algorithm>

namespace {

int Width(const TRect& R) { return R.Right - R.Left; }
int Height(const TRect& R) { return R.Bottom - R.Top; }

// ASize centred vertically in R where R is taller; otherwise R's own height.
void CentreVertically(TRect& R, int AHeight) {
  // A part as tall as the area or taller keeps the area's own top and bottom. With R from 0 to 20,
  // a height of 16 gives 2 to 18.
  if (Height(R) <= AHeight) return;
  R.Top += (Height(R) - AHeight) / 2;
  R.Bottom = R.Top + AHeight;
}

}  // namespace

TcxImageComboEditLayout CalcImageComboEditLayout(const TRect& AClient, const TSize& AImage, bool AHasImages,
                                                 bool AShowDescriptions, TcxImageAlign AAlign, bool AIsHosted) {
  TcxImageComboEditLayout layout;
  layout.TextArea = AClient;
  if (!AHasImages) return layout;
  const int gap = AIsHosted ? 4 : 2;
  TRect image{AClient.Left + 2, AClient.Top, AClient.Right - 2, AClient.Bottom};
  // The test is against the area already inset by 2 on both sides: in a client 20 wide, an image
  // of 16 pixels takes 2 to 18 and the text shrinks to zero width at the right edge.
  if (AImage.cx >= Width(image)) {
    layout.TextArea.Left = layout.TextArea.Right;
  } else if (!AShowDescriptions) {
    image.Left += (Width(image) - AImage.cx) / 2;
    image.Right = image.Left + AImage.cx;
    layout.TextArea.Left = layout.TextArea.Right;
  } else if (AAlign == iaRight) {
    image.Left = image.Right - AImage.cx;
    // The max keeps the text area from turning inside out. In a client from 0 to 20, a 15 pixel
    // image starts at 3, and a hosted gap of 4 would put the text's right edge at -1; it stays at
    // 0.
    layout.TextArea.Right = std::max(layout.TextArea.Left, image.Left - gap);
  } else {
    image.Right = image.Left + AImage.cx;
    layout.TextArea.Left = std::min(layout.TextArea.Right, image.Right + gap);
  }
  CentreVertically(image, AImage.cy);
  layout.ImageRect = image;
  return layout;
}

TSize ImageComboContentSize(const TSize& ATextContent, const TSize& AImage, bool AHasImages) {
  TSize size = ATextContent;
  if (!AHasImages) {
    size.cx += 1;
    return size;
  }
  size.cy = std::max(size.cy, AImage.cy);
  size.cx += AImage.cx + 5;
  return size;
}

int ImageComboRowTextWidth(int AMeasureWidth, bool AHasImages, int AImageWidth) {
  int width = AMeasureWidth - 2;
  if (AHasImages) width -= AImageWidth + 4;
  return width;
}

int ImageComboRowHeight(bool AHasImages, int AImageHeight, int ATextHeight) {
  const int imagePart = AHasImages ? AImageHeight + 2 : 0;
  return std::max(imagePart, ATextHeight + 2);
}

TcxImageComboRowLayout CalcImageComboRowLayout(const TRect& ARow, const TSize& AImage, bool AHasImages,
                                               TcxImageAlign AAlign, bool ARightToLeft) {
  TcxImageComboRowLayout layout;
  layout.TextRect = ARow;
  if (ARightToLeft)
    layout.TextRect.Right -= 2;
  else
    layout.TextRect.Left += 2;
  if (!AHasImages) return layout;
  const int cell = AImage.cx + 4;
  if (AAlign == iaRight) {
    layout.ImageRect = TRect{ARow.Right - cell, ARow.Top, ARow.Right, ARow.Bottom};
    layout.TextRect.Right = std::min(layout.TextRect.Right, layout.ImageRect.Left);
  } else {
    layout.ImageRect = TRect{ARow.Left, ARow.Top, ARow.Left + cell, ARow.Bottom};
    layout.TextRect.Left = std::max(layout.TextRect.Left, layout.ImageRect.Right);
  }
  // A cell wider than the row would put the text's right edge before its left. In a row from 0 to
  // 10, a 16 pixel image on the left makes a 20 pixel cell, and the text becomes an empty
  // rectangle at 20.
  if (layout.TextRect.Right < layout.TextRect.Left) layout.TextRect.Right = layout.TextRect.Left;
  // An image taller than the row starts above it: 20 in a row of 16 begins 2 pixels over the top.
  layout.ImageOrigin = TPoint{layout.ImageRect.Left + 1, ARow.Top + (Height(ARow) - AImage.cy) / 2};
  return layout;
}

int ImageComboMaxItemWidth(int AWidestText, bool AHasImages, int AImageWidth, int ARowCount, int AItemCount,
                           int AScrollBarWidth) {
  int width = (AHasImages ? AImageWidth + 8 : 4) + AWidestText;
  if (ARowCount < AItemCount) width += AScrollBarWidth;
  return width;
}
