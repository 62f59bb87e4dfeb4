// The image combo box's arithmetic, apart from any window so it can be
// checked natively: where the image and the text go in the editor, how tall
// a row of the drop-down list is, where a row's image and text go, and how
// wide the list wants to be. The control is platform/cxImageComboBox_win.h.
#pragma once

#include "Types.h"

enum TcxImageAlign { iaLeft, iaRight };

// --- The editor ---------------------------------------------------------------------------------
struct TcxImageComboEditLayout {
  TRect ImageRect;  // empty without images
  TRect TextArea;   // what is left for the text
};

// AClient: the editor's client area; AImage: the image list's image size, or
// 0 x 0 without images. The image sits 2 pixels in from the side of its
// alignment (centred without descriptions) and centred vertically where the
// area is taller; the text keeps a gap of 2 pixels from it (4 when hosted).
// An image as wide as the area leaves no text at all.
TcxImageComboEditLayout CalcImageComboEditLayout(const TRect& AClient, const TSize& AImage, bool AHasImages,
                                                 bool AShowDescriptions, TcxImageAlign AAlign, bool AIsHosted);

// The editor's content grows by the image: at least its height, and its width plus 5 (1 without images).
TSize ImageComboContentSize(const TSize& ATextContent, const TSize& AImage, bool AHasImages);

// --- The list -----------------------------------------------------------------------------------
// The width a row's text may wrap in: the measuring width less 2, less the
// image and 4 more with images. 0 or less: the row does not wrap.
int ImageComboRowTextWidth(int AMeasureWidth, bool AHasImages, int AImageWidth);

// A row's height: the larger of the image part (image height plus 2, or 0
// without images) and the text's height plus 2.
int ImageComboRowHeight(bool AHasImages, int AImageHeight, int ATextHeight);

struct TcxImageComboRowLayout {
  TRect ImageRect;  // the image's cell, image width plus 4 wide; empty without images
  TPoint ImageOrigin;
  TRect TextRect;   // may be empty
};

// A row of ARow: the text inset by 2 pixels on the reading side; the image
// cell at the ImageAlign side, the image 1 pixel in from the cell's left,
// centred vertically; the text cut off where the cell begins.
TcxImageComboRowLayout CalcImageComboRowLayout(const TRect& ARow, const TSize& AImage, bool AHasImages,
                                               TcxImageAlign AAlign, bool ARightToLeft);

// The widest row the list may need: image allowance (image width plus 8, or
// 4 without images) plus the widest description, plus a vertical scroll
// bar's width when the list shows fewer rows than it has.
int ImageComboMaxItemWidth(int AWidestText, bool AHasImages, int AImageWidth, int ARowCount, int AItemCount,
                           int AScrollBarWidth);
