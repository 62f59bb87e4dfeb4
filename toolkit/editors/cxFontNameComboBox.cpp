/*
 * Turns what a font enumeration reports into compact flags, a type set or a filter decision, and
 * finds the size for a preview text by trial measuring. The functions keep no state.
 */
#include "cxFontNameComboBox.h"

namespace {

constexpr int kSymbolCharset = 2;

}  // namespace

int MakeFontFlags(int AFontType, int ACharSet, int APitchAndFamily) {
  // The mask drops other type bits, so none can be mistaken for the 0x100 and 0x200 flags added
  // below.
  int flags = AFontType & (cxFontFlagRaster | cxFontFlagDevice | cxFontFlagTrueType);
  if (ACharSet == kSymbolCharset) flags |= cxFontFlagSymbol;
  if (APitchAndFamily == 1) flags |= cxFontFlagFixed;
  return flags;
}

TcxFontTypes FontFlagsToFontTypes(int AFlags) {
  TcxFontTypes result;
  if (AFlags & cxFontFlagTrueType) result.Include(cxftTTF);
  if (AFlags & cxFontFlagRaster) result.Include(cxftRaster);
  if (AFlags & cxFontFlagDevice) result.Include(cxftDevice);
  if (AFlags & cxFontFlagFixed) result.Include(cxftFixed);
  if (AFlags & cxFontFlagSymbol) result.Include(cxftSymbol);
  return result;
}

// One matching kind is enough, and an empty filter accepts nothing. The fixed test reads only the
// low bit.
bool IsFontTypeAccepted(const TcxFontTypes& AFilter, int AFontType, int ACharSet, int APitchAndFamily) {
  return (AFilter.Contains(cxftTTF) && (AFontType & cxFontFlagTrueType)) ||
         (AFilter.Contains(cxftRaster) && (AFontType & cxFontFlagRaster)) ||
         (AFilter.Contains(cxftDevice) && (AFontType & cxFontFlagDevice)) ||
         (AFilter.Contains(cxftFixed) && (APitchAndFamily & 1)) ||
         (AFilter.Contains(cxftSymbol) && ACharSet == kSymbolCharset);
}

String FullAlphabetSample() {
  String s;
  for (wchar_t c = L'A'; c <= L'Z'; ++c) s += c;
  s += L' ';
  for (wchar_t c = L'a'; c <= L'z'; ++c) s += c;
  s += L" 1234567890";
  return s;
}

// With a text 10 units wide per point and 105 available, 8, 9 and 10 fit, 11 needs 110, and the
// result is 10.
int FitPreviewFontSize(const std::function<TSize(int ASize)>& AMeasure, const TSize& AAvailable) {
  auto fits = [&](const TSize& S) { return S.cx <= AAvailable.cx && S.cy <= AAvailable.cy; };
  int size = 8;
  TSize last = AMeasure(size);
  if (!fits(last)) return size;
  for (;;) {
    const TSize next = AMeasure(size + 1);
    // A size that draws no larger than the last one never will: a bitmap font has reached its largest.
    if (!fits(next) || (next.cx == last.cx && next.cy == last.cy)) return size;
    ++size;
    last = next;
  }
}
