// The console's answer to an error that stops an operator's action: one
// message box in the UI language, in the console's words (OperatorMessages.h),
// whatever the runtime's text of the error was.
#pragma once

#include "System.h"

// The console's words for E in `language`: the message itself when the
// console raised E in its own words (ERefusedNumber); else the words for the
// runtime text E's message was formatted from (the runtime's own resource
// string, read back the same way); else those for its kind (a picture that
// cannot be read); else that the action could not be completed.
String OperatorMessage(const Exception& E, int language);
// Shows OperatorMessage(E) in the console's language now, as the application
// shows an exception (a box with the program's title and a stop icon).
void ShowOperatorError(const Exception& E);
// From then on the application shows every exception it handles through
// ShowOperatorError; Remove gives it its own way back.
void InstallOperatorErrorHandler();
void RemoveOperatorErrorHandler();
