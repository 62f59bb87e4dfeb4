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
// The range message in the UI language, ended as a sentence so the
// application's handler adds no "." to the Chinese text.
String OutOfRangeMessage(int low, int high);
// Raises ERefusedNumber with OutOfRangeMessage.
[[noreturn]] void RefuseOutOfRange(int low, int high);
// A typed number that a frame carries, within low..high: the range message
// in the UI language (ERefusedNumber) beyond them, where the frame's byte
// would address another panel.
int TypedFieldInRange(const String& text, int low, int high);
// A field loaded from cfg.ini that the operator may have typed over: while
// it still shows `shown`, what the file held, it keeps the runtime's
// reading; a typed text takes decimal digits only.
int EditedFieldInteger(const String& text, const String& shown);
// The UI language of the console now (0 Chinese, 1 English).
int ConsoleLanguage();
