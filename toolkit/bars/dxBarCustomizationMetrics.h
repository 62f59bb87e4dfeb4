// The arithmetic of the customization form's entries and lists: where an
// entry's glyph strip, text and arrow lie, which colour each look gives an
// entry, which looks draw a focus rectangle, and the few rules the list
// helpers apply to positions. Kept apart from the windows so every rule is a
// function of its inputs; the platform painters feed in the colours in force.
#pragma once

#include <array>

#include "GraphicsColors.h"
#include "Types.h"

// The four looks of the customization entries, chosen by the bar painter.
enum TdxBarCustomizationFormLook { cflStandard, cflFlat, cflOffice11, cflXP };

constexpr int dxBarCustomizationEntryHeight = 22;
// The gap between the glyph strip and the text.
constexpr int dxBarCustomizationTextIndent = 5;
// What a drop-down button's arrow area takes from the right of the text.
constexpr int dxBarCustomizationDropDownSpace = 13;
// The sub-menu arrow's distance from the right of the arrow rectangle.
constexpr int dxBarCustomizationArrowOffset = 9;

struct TdxBarCustomizationEntryRects {
  TRect Strip, Text, Arrow;
};
// The glyph strip is the square at the left of R; the text starts after it
// and, for a drop-down button, stops short of the arrow area at the right.
TdxBarCustomizationEntryRects dxBarCustomizationCalcEntryRects(const TRect& R, bool DropDownButton);
// The filled triangle of the sub-menu arrow: its tip three pixels right of
// the middle of a seven-pixel high edge.
std::array<TPoint, 3> dxBarCustomizationSubMenuArrowPoints(const TRect& ArrowRect, int EntryTop);
int dxBarCustomizationDropDownButtonWidth(TdxBarCustomizationFormLook Look);

// The colours an entry is drawn with that do not come from the system:
// the manager's flat selection colour and the Office colours in force.
struct TdxBarCustomizationColors {
  TColor FlatSelected = clHighlight;
  TColor Office11Selected = clHighlight, Office11Menu = clWindow, Office11Text = clBtnText;
  TColor Office11DropDown = clWindow;
  bool WhiteButtonFace = false;
};
TColor dxBarCustomizationEntryBackColor(TdxBarCustomizationFormLook Look, bool Selected,
                                        const TdxBarCustomizationColors& Colors);
TColor dxBarCustomizationEntryTextColor(TdxBarCustomizationFormLook Look, bool Selected,
                                        const TdxBarCustomizationColors& Colors);
TColor dxBarCustomizationListColor(TdxBarCustomizationFormLook Look, const TdxBarCustomizationColors& Colors);
TColor dxBarCustomizationGlyphStripColor(TdxBarCustomizationFormLook Look, bool Selected,
                                         const TdxBarCustomizationColors& Colors);
// The rectangle the focus of an entry is drawn on; empty for the looks that
// draw none. SkipStrip: the XP look leaves the glyph strip out (an entry with
// an image that is not an edit).
TRect dxBarCustomizationFocusRect(TdxBarCustomizationFormLook Look, const TRect& R, bool SkipStrip);

// The check area of a toolbar entry is the square of the row's height at its left.
inline bool dxBarCustomizationInCheckArea(const TRect& Row, int X) { return X - Row.Left < Row.Bottom - Row.Top; }
// What the commands list erases: from the last entry's bottom to the client
// bottom, empty when the entries fill the list. LastBottom < 0: no entries.
TRect dxBarCustomizationEraseRect(const TRect& Client, int LastBottom);
