// What the font-name combo box and its preview panel compute without Win32:
// the font types of an enumerated family, the full-alphabet sample, and the
// size the preview's sample is drawn at. The controls are platform code.
#pragma once

#include <functional>

#include "SysUtils.h"
#include "Types.h"

enum TcxFontType { cxftTTF, cxftRaster, cxftDevice, cxftFixed, cxftSymbol };
using TcxFontTypes = TSet<TcxFontType, 5>;

// Flags kept with a listed name: the enumeration's font type bits (1 raster,
// 2 device, 4 TrueType), 0x100 for a symbol character set, 0x200 for a pitch
// and family byte of exactly 1 (fixed pitch, no family).
constexpr int cxFontFlagRaster = 1, cxFontFlagDevice = 2, cxFontFlagTrueType = 4, cxFontFlagSymbol = 0x100,
              cxFontFlagFixed = 0x200;
int MakeFontFlags(int AFontType, int ACharSet, int APitchAndFamily);
TcxFontTypes FontFlagsToFontTypes(int AFlags);
// Whether the loader lists a family of that type, character set and pitch for the filter.
bool IsFontTypeAccepted(const TcxFontTypes& AFilter, int AFontType, int ACharSet, int APitchAndFamily);

// "A..Z a..z 1234567890".
String FullAlphabetSample();

// The point size the preview draws its sample at: the largest from 8 up at
// which AMeasure (the text's extent at a size) fits AAvailable, and 8 even
// when nothing fits. It stops where the text stops growing, as a bitmap font
// does past its largest size, instead of trying larger sizes for ever.
int FitPreviewFontSize(const std::function<TSize(int ASize)>& AMeasure, const TSize& AAvailable);
