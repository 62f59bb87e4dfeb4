/*
 * Turns a spin button's kind and position into an arrow direction and count and has DrawEditArrows
 * paint them, in two passes when disabled and one otherwise.
 */
#include "cxSpinEditPaint_win.h"

#include "cxEditPaintUtils_win.h"

void DrawSpinButtonArrows(TcxCanvas* Canvas, const TRect& R, int Kind, TcxSpinEditButtonsPosition Position,
                          int ArrowSize, int ButtonState) {
  const TcxArrowDirection Direction = SpinButtonArrowDirection(Kind, Position);
  // Counts the arrows beyond the first: a double arrow gives 1.
  const int Extra = SpinButtonArrowCount(Kind) - 1;
  if (ButtonState == 0) {
    const TRect Shifted{R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1};
    DrawEditArrows(Canvas, ArrowSize, Shifted, clBtnHighlight, false, Extra, Direction);
    DrawEditArrows(Canvas, ArrowSize, R, clBtnShadow, false, Extra, Direction);
    return;
  }
  DrawEditArrows(Canvas, ArrowSize, R, clBtnText, ButtonState == 2, Extra, Direction);
}
