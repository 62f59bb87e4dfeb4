// The numbers the console's fields hold, converted where an action uses them.
// A text that is no number stops the action with the console's own message in
// the UI language (ERefusedNumber, shown by the application's handler), not
// with the runtime's English one.
#pragma once

#include "System.h"

// A number the console refused, its message already in the console's words.
VAMIRE_EXCEPTION(ERefusedNumber, EConvertError)

// The runtime's reading ("$c" is 12): for fields that hold what cfg.ini stored.
int FieldInteger(const String& text);
// Decimal digits only: for a value the operator has just typed.
int TypedFieldInteger(const String& text);
// The UI language of the console now (0 Chinese, 1 English).
int ConsoleLanguage();
