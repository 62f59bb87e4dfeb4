// Where the spin buttons go: their widths, their places in the button area in
// the three layouts, the theme part and the skin button kind of each. Pure
// arithmetic, so the spin editor's view data and its tests share it.
#pragma once

#include "Types.h"
#include "cxEditPaintUtils.h"
#include "cxLookAndFeelPainters.h"
#include "cxSpinEditValues.h"

// The width of a horizontal spin button drawn with plain arrows of size A.
inline int PlainSpinButtonWidth(int A) { return 4 * A - 3; }
// The same under a skin whose fixed edit button is E high.
inline int SkinSpinButtonWidth(int E, int A) { return E / 2 + A; }
// A fast button is half as wide again as a horizontal spin button.
int FastSpinButtonWidth(int Wh, bool Skin, int E);

struct TcxSpinButtonSizes {
  int W = 0;          // the vertical pair's width
  int Wh = 0;         // a horizontal spin button's width
  int Wf = 0;         // a fast button's width
  int Delimiter = 0;  // 1 between native-themed buttons, else 0
  // Buttons other than the vertical pair and the right-hand decrement stop one
  // pixel above the area's bottom (native theme on later systems).
  bool BottomCorrection = false;
};

struct TcxSpinButtonsPlacement {
  int Count = 0;         // 2 or 4
  TRect Bounds[4] = {};  // by spin kind
  TRect TextArea = {};   // what the buttons leave of the area
};

// Places the spin buttons in Area, taking from its right and left edges.
TcxSpinButtonsPlacement PlaceSpinButtons(const TRect& Area, TcxSpinEditButtonsPosition Position, bool ShowFastButtons,
                                         const TcxSpinButtonSizes& Sizes);

// The spin theme class's part of a button (0 without the native theme).
int SpinButtonNativePart(int Kind, TcxSpinEditButtonsPosition Position, bool Native);
// The theme state of a button state (0 disabled, 1 normal, 2 pressed, 3 hot).
int SpinButtonNativeState(int ButtonState);
// Where a spin button's plain arrow points: up and down in the vertical pair,
// left and right otherwise; fast buttons always left and right.
TcxArrowDirection SpinButtonArrowDirection(int Kind, TcxSpinEditButtonsPosition Position);
// A fast button draws two stacked heads, the others one.
inline int SpinButtonArrowCount(int Kind) { return Kind >= cxSpinFastBackward ? 2 : 1; }
// The kind of button a skin draws for a spin button.
TcxEditBtnKind SpinButtonSkinKind(int Kind, TcxSpinEditButtonsPosition Position);

// The sides of a spin button (cxEditBorderLeft and the rest) that face the
// text and those that face another spin button; the others lie on the
// editor's border. A flat button draws its lines only there.
struct TcxSpinButtonSides {
  unsigned Text = 0;
  unsigned Neighbours = 0;
};
TcxSpinButtonSides SpinButtonBorderSides(int Kind, TcxSpinEditButtonsPosition Position, bool ShowFastButtons);
