// A glyph's look kept between paints: the image DrawImageOrGlyph makes (the
// glyph or list image read, its mask applied, the draw mode's pixel work
// done) held apart, so that drawing it again is only the last blend. Kept out
// of the graphics header so that its few users don't rebuild everything that
// draws.
#pragma once

#include <cstdint>
#include <memory>

#include "cxGraphics_win.h"

class TcxGlyphLook {
 public:
  TcxGlyphLook();
  ~TcxGlyphLook();
  TcxGlyphLook(const TcxGlyphLook&) = delete;
  TcxGlyphLook& operator=(const TcxGlyphLook&) = delete;

  // Whether a look may be kept now: not while a custom glyph-drawing hook is
  // installed, which is asked at every drawing and draws without alpha.
  static bool CanKeep();
  // Makes the look of the glyph, or else of image AImageIndex of the list, as
  // DrawImageOrGlyph would draw it with these arguments; false (and empty)
  // when there is nothing to draw.
  bool Make(TBitmap* AGlyph, TCustomImageList* AImageList, int AImageIndex, TcxGlyphDrawMode ADrawMode,
            TColor ATransparentColor, bool AUseGlyphTransparentColor);
  // Draws it: the same pixels DrawImageOrGlyph draws from what the look was made of.
  void Draw(HDC DC, const TRect& AImageRect, const TRect& ABackgroundRect, bool ASmoothStretch = false,
            HBRUSH ABackgroundBrush = nullptr) const;
  bool Empty() const { return !FImage; }
  TcxAlphaBitmap* Image() const { return FImage.get(); }

 private:
  std::unique_ptr<TcxAlphaBitmap> FImage;
  std::uint8_t FAlpha = 255;
  int FGrow = 0;  // the image reaches this far beyond the rectangle it is drawn for (a shadow)
};
