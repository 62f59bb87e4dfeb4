/*
 * Maps colours to names and back by scanning one static table from top to bottom. Both string
 * conversions try the names first, then fall back to a number: parsed when reading, hex digits
 * when writing. The lookups report a miss through their result and leave the output argument
 * untouched.
 */
#include "GraphicsColors.h"

#include <iterator>

#include "SysUtils.h"

namespace {

// clLtGray and clDkGray are absent: their values come out as clSilver and clGray, and their names
// are not recognised when read.
const TIdentMapEntry GColors[] = {
    {clBlack, L"clBlack"},
    {clMaroon, L"clMaroon"},
    {clGreen, L"clGreen"},
    {clOlive, L"clOlive"},
    {clNavy, L"clNavy"},
    {clPurple, L"clPurple"},
    {clTeal, L"clTeal"},
    {clGray, L"clGray"},
    {clSilver, L"clSilver"},
    {clRed, L"clRed"},
    {clLime, L"clLime"},
    {clYellow, L"clYellow"},
    {clBlue, L"clBlue"},
    {clFuchsia, L"clFuchsia"},
    {clAqua, L"clAqua"},
    {clWhite, L"clWhite"},
    {clMoneyGreen, L"clMoneyGreen"},
    {clSkyBlue, L"clSkyBlue"},
    {clCream, L"clCream"},
    {clMedGray, L"clMedGray"},
    {clActiveBorder, L"clActiveBorder"},
    {clActiveCaption, L"clActiveCaption"},
    {clAppWorkSpace, L"clAppWorkSpace"},
    {clBackground, L"clBackground"},
    {clBtnFace, L"clBtnFace"},
    {clBtnHighlight, L"clBtnHighlight"},
    {clBtnShadow, L"clBtnShadow"},
    {clBtnText, L"clBtnText"},
    {clCaptionText, L"clCaptionText"},
    {clDefault, L"clDefault"},
    {clGradientActiveCaption, L"clGradientActiveCaption"},
    {clGradientInactiveCaption, L"clGradientInactiveCaption"},
    {clGrayText, L"clGrayText"},
    {clHighlight, L"clHighlight"},
    {clHighlightText, L"clHighlightText"},
    {clHotLight, L"clHotLight"},
    {clInactiveBorder, L"clInactiveBorder"},
    {clInactiveCaption, L"clInactiveCaption"},
    {clInactiveCaptionText, L"clInactiveCaptionText"},
    {clInfoBk, L"clInfoBk"},
    {clInfoText, L"clInfoText"},
    {clMenu, L"clMenu"},
    {clMenuBar, L"clMenuBar"},
    {clMenuHighlight, L"clMenuHighlight"},
    {clMenuText, L"clMenuText"},
    {clNone, L"clNone"},
    {clScrollBar, L"clScrollBar"},
    {cl3DDkShadow, L"cl3DDkShadow"},
    {cl3DLight, L"cl3DLight"},
    {clWindow, L"clWindow"},
    {clWindowFrame, L"clWindowFrame"},
    {clWindowText, L"clWindowText"},
};

}  // namespace

// The array has no end marker, so count is its only bound; the storage is static and not the
// caller's to free.
const TIdentMapEntry* ColorIdentTable(std::size_t& count) {
  count = std::size(GColors);
  return GColors;
}

bool IdentToColor(const String& ident, TColor& color) {
  // Every name begins with "cl": a stored number ("$00FF8000") is turned away
  // without comparing it with each name (a grid reads one per cell it paints).
  if (ident.size() < 2 || (ident[0] != L'c' && ident[0] != L'C') || (ident[1] != L'l' && ident[1] != L'L')) return false;
  for (const auto& e : GColors)
    if (SameText(ident, e.Name)) {
      color = e.Value;
      return true;
    }
  return false;
}

bool ColorToIdent(TColor color, String& ident) {
  for (const auto& e : GColors)
    if (e.Value == color) {
      ident = e.Name;
      return true;
    }
  return false;
}

String ColorToString(TColor color) {
  String ident;
  if (ColorToIdent(color, ident)) return ident;
  // System colours are negative as a TColor; the cast hands their bits on as unsigned, so system
  // index 25, which has no name, gives "$FF000019".
  return L"$" + IntToHex(std::uint32_t(color), 8);
}

TColor StringToColor(const String& text) {
  // This black never stands for a miss: a name overwrites it, or StrToInt supplies the result.
  TColor color = clBlack;
  if (IdentToColor(text, color)) return color;
  return TColor(StrToInt(text));
}

void GetColorValues(TGetStrProc proc) {
  if (!proc) return;
  for (const auto& e : GColors) proc(e.Name);
}
