// The plain arrows of a spin button, as drawn without a skin or a theme.
#pragma once

#include "cxGraphics_win.h"
#include "cxSpinEditLayout.h"

// Arrows of size ArrowSize for the button of Kind in R. ButtonState: 0
// disabled (embossed: highlight one pixel right and down, shadow on top),
// 1 normal, 2 pressed (one pixel right and down), 3 hot.
void DrawSpinButtonArrows(TcxCanvas* Canvas, const TRect& R, int Kind, TcxSpinEditButtonsPosition Position,
                          int ArrowSize, int ButtonState);
