#pragma once
// Cursors registered at a unit's start but loaded at their first lookup: each
// load from a resource costs trips to the window server under Wine, and most
// of a library's cursors are never shown in a run.
#include "Controls.h"

using TCursorLoader = HCURSOR (*)(HINSTANCE Instance, const wchar_t* Name);

// Registers Id as SetCursorHandle(Id, Load(Instance, Name)) would, with the
// load put off until GetCursorHandle(Id) first asks (Name may be an
// integer resource). A load that fails answers as an unregistered id does.
// SetCursorHandle(Id, ...) before then drops the pending load.
void SetCursorLoader(TCursor Id, TCursorLoader Load, HINSTANCE Instance, const wchar_t* Name);
