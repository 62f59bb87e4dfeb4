/*
 * Turns field texts into ints or throws ERefusedNumber, worded for the language the main window
 * reports at that moment; the range check builds on the digits-only reading, so a text is parsed
 * before its bounds are compared.
 */
#include "FieldNumbers.h"

#include "MainWindow.h"
#include "Settings.h"
#include "SysUtils.h"

int ConsoleLanguage() {
  IMainWindow* main = MainWindow();
  return main ? main->Language() : 0;
}

int FieldInteger(const String& text) {
  int32_t value = 0;
  if (!TryStrToInt(text, value)) throw ERefusedNumber(NotANumberMessage(text, ConsoleLanguage()));
  return value;
}

int TypedFieldInteger(const String& text) {
  int value = 0;
  if (!TryTypedInteger(text, value)) throw ERefusedNumber(NotANumberMessage(text, ConsoleLanguage()));
  return value;
}

int EditedFieldInteger(const String& text, const String& shown) {
  // An untouched stored "$c" still reads as 12, while "$c" typed over another value is refused.
  return text == shown ? FieldInteger(text) : TypedFieldInteger(text);
}

int TypedFieldInRange(const String& text, int low, int high) {
  const int value = TypedFieldInteger(text);
  if (value < low || value > high) RefuseOutOfRange(low, high);
  return value;
}

String OutOfRangeMessage(int low, int high) {
  const int language = ConsoleLanguage();
  return ValueRangeMessage(low, high, language) + (language == 1 ? L"." : L"。");
}

void RefuseOutOfRange(int low, int high) { throw ERefusedNumber(OutOfRangeMessage(low, high)); }
