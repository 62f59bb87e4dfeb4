/*
 * Words the failures an operator can meet and maps the runtime's resource identifiers to those
 * words. OperatorTextFor takes the first argument as the file name or the rejected text and passes
 * it to the message function its identifier selects. The texts worded here are English for
 * language 1 and Chinese for any other value; the wording for a bad number comes from
 * NotANumberMessage.
 */
#include "OperatorMessages.h"

#include "Settings.h"

namespace {

// The argument `index`, or an empty text when the source gave fewer.
String Argument(const std::vector<String>& arguments, size_t index) {
  return index < arguments.size() ? arguments[index] : String();
}

}  // namespace

String SettingsNotSavedMessage(const String& file, int language) {
  if (language == 1) return L"The setting could not be saved: \"" + file + L"\" cannot be written.";
  return L"设置未能保存：无法写入文件“" + file + L"”。";
}

// One refusal, one wording per language, whether the runtime or the console
// found the text was no number.
String InvalidIntegerMessage(const String& text, int language) { return NotANumberMessage(text, language); }

String FileNotOpenedMessage(const String& file, int language) {
  if (language == 1) return L"The file \"" + file + L"\" cannot be opened.";
  return L"无法打开文件“" + file + L"”。";
}

String FileNotCreatedMessage(const String& file, int language) {
  if (language == 1) return L"The file \"" + file + L"\" cannot be created.";
  return L"无法创建文件“" + file + L"”。";
}

String UnreadablePictureMessage(int language) {
  return language == 1 ? L"The picture cannot be read." : L"无法读取此图片。";
}

String OperationFailedMessage(int language) {
  return language == 1 ? L"The operation could not be completed." : L"操作未能完成。";
}

String OperatorTextFor(const String& identifier, const std::vector<String>& arguments, int language) {
  // Read before the identifier is known, so an empty argument list must be harmless: Argument then
  // gives an empty text, and a file message shows empty quotes. Further arguments are ignored.
  const String first = Argument(arguments, 0);
  if (identifier == L"SIniFileWriteError") return SettingsNotSavedMessage(first, language);
  if (identifier == L"SInvalidInteger") return InvalidIntegerMessage(first, language);
  if (identifier == L"SFOpenErrorEx") return FileNotOpenedMessage(first, language);
  if (identifier == L"SFCreateErrorEx") return FileNotCreatedMessage(first, language);
  return String();
}
