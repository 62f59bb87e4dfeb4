// Whether a control's window is going because the control makes a new one
// (RecreateWnd on it or on one of its parents). Code that keeps state per
// window can then hand that state to the next window of the same control
// instead of dropping it with the old one.
#pragma once

class TWinControl;

bool IsRecreatingWindow(const TWinControl* AControl);
