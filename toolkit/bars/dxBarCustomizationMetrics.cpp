/*
 * Turns an entry's rectangle, look and selection state into the rectangles, arrow points and
 * colours used to paint it. The layout comes first, because the arrow points are computed from its
 * arrow rectangle. The glyph strip's colour falls back on the entry's background rule, so a change
 * there reaches the strip too. Nothing is kept between calls.
 */
#include "dxBarCustomizationMetrics.h"

#include <algorithm>

TdxBarCustomizationEntryRects dxBarCustomizationCalcEntryRects(const TRect& R, bool DropDownButton) {
  TdxBarCustomizationEntryRects r;
  const int height = R.Bottom - R.Top;
  r.Strip = TRect{R.Left, R.Top, R.Left + height, R.Bottom};
  r.Text = TRect{r.Strip.Right + dxBarCustomizationTextIndent, R.Top, R.Right, R.Bottom};
  // Must come before the arrow rectangle, which starts where the text ends. A 200 x 22 entry at 0,
  // 0 gets its strip at 0 to 22, text at 27 to 187 and arrow at 187 to 200; without a drop-down
  // the arrow has no width.
  if (DropDownButton) r.Text.Right -= dxBarCustomizationDropDownSpace;
  r.Arrow = TRect{r.Text.Right, R.Top, R.Right, R.Bottom};
  return r;
}

std::array<TPoint, 3> dxBarCustomizationSubMenuArrowPoints(const TRect& ArrowRect, int EntryTop) {
  const int x = ArrowRect.Right - dxBarCustomizationArrowOffset;
  // Centres on the fixed entry height, not on ArrowRect: 7 pixels below EntryTop, with the tip at
  // 10.
  const int y = EntryTop + (dxBarCustomizationEntryHeight - 7) / 2;
  return {TPoint{x, y}, TPoint{x, y + 6}, TPoint{x + 3, y + 3}};
}

int dxBarCustomizationDropDownButtonWidth(TdxBarCustomizationFormLook Look) { return Look == cflXP ? 13 : 12; }

TColor dxBarCustomizationEntryBackColor(TdxBarCustomizationFormLook Look, bool Selected,
                                        const TdxBarCustomizationColors& Colors) {
  switch (Look) {
    case cflFlat:
      return Selected ? Colors.FlatSelected : clWindow;
    case cflOffice11:
      return Selected ? Colors.Office11Selected : Colors.Office11Menu;
    // Serves both the standard and the XP look.
    default:
      return Selected ? clHighlight : clBtnFace;
  }
}

TColor dxBarCustomizationEntryTextColor(TdxBarCustomizationFormLook Look, bool Selected,
                                        const TdxBarCustomizationColors& Colors) {
  switch (Look) {
    case cflFlat:
      // WhiteButtonFace matters only for a selected entry, here and in the Office look.
      return Selected && Colors.WhiteButtonFace ? clBtnFace : clBtnText;
    case cflOffice11:
      return Selected && Colors.WhiteButtonFace ? clBtnFace : Colors.Office11Text;
    default:
      return Selected ? clHighlightText : clBtnText;
  }
}

TColor dxBarCustomizationListColor(TdxBarCustomizationFormLook Look, const TdxBarCustomizationColors& Colors) {
  return Look == cflOffice11 ? Colors.Office11DropDown : clBtnFace;
}

TColor dxBarCustomizationGlyphStripColor(TdxBarCustomizationFormLook Look, bool Selected,
                                         const TdxBarCustomizationColors& Colors) {
  // Unselected entries in these two looks keep a strip of the button face beside their own
  // background; a selected entry has one colour throughout.
  if ((Look == cflFlat || Look == cflOffice11) && !Selected) return clBtnFace;
  return dxBarCustomizationEntryBackColor(Look, Selected, Colors);
}

TRect dxBarCustomizationFocusRect(TdxBarCustomizationFormLook Look, const TRect& R, bool SkipStrip) {
  switch (Look) {
    case cflFlat:
    case cflOffice11:
      return TRect{};
    case cflStandard:
      return TRect{R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2};
    case cflXP: {
      TRect r = R;
      // Skips the square strip and one more pixel: a 22-pixel high row moves its left edge by 23.
      if (SkipStrip) r.Left += (R.Bottom - R.Top) + 1;
      return r;
    }
  }
  return R;
}

TRect dxBarCustomizationEraseRect(const TRect& Client, int LastBottom) {
  // The maximum keeps the area from starting above the client when the last entry ends above it.
  // With a client of 0 to 300 and a last bottom of 66, 66 to 300 is erased.
  const int top = std::max(Client.Top, LastBottom < 0 ? Client.Top : LastBottom);
  if (top >= Client.Bottom) return TRect{};
  return TRect{Client.Left, top, Client.Right, Client.Bottom};
}
