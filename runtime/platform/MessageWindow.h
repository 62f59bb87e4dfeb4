// Hidden windows that only carry a component's own messages.
#pragma once

#include "HiddenWindow.h"

// As AllocateHWnd, but message-only: the window takes posted and sent messages
// and timers and never broadcasts. It has no screen window behind it, so the
// window server makes it for a fraction of what a hidden top-level window
// costs (a few dozen requests each under Wine). Freed with DeallocateHWnd.
HWND AllocateMessageHWnd(TWndMethod Method);
