// What the console says when an action of the operator's fails, in the UI
// language (0 Chinese, 1 English): a setting it could not store, a number it
// could not read, a file or picture it could not open. The runtime's own
// texts never reach the operator; these words stand for them. Pure texts;
// the exception handler of the console chooses among them (OperatorErrors.h).
#pragma once

#include <vector>

#include "System.h"

// cfg.ini (or another settings file) refused a write: nothing was stored.
String SettingsNotSavedMessage(const String& file, int language);
// A text that is no integer where one is needed (a port name's number, a
// matrix id or base port). The English text is the runtime's own.
String InvalidIntegerMessage(const String& text, int language);
String FileNotOpenedMessage(const String& file, int language);
String FileNotCreatedMessage(const String& file, int language);
String UnreadablePictureMessage(int language);
// Anything else that stopped an action.
String OperationFailedMessage(int language);

// The console's words for a runtime text, by the identifier of its resource
// string and the arguments it was formatted with; empty when the console has
// no words of its own for it.
String OperatorTextFor(const String& identifier, const std::vector<String>& arguments, int language);
