#include "OperatorErrors.h"

#include <vector>

#include "CfgIni.h"
#include "FieldNumbers.h"
#include "Forms.h"
#include "Graphics.h"
#include "IniFiles.h"
#include "MatrixEncoders.h"
#include "OperatorMessages.h"
#include "Settings.h"
#include "Streams.h"
#include "SysUtils.h"

namespace {

class TOperatorErrorHandler {
 public:
  void Show(TObject*, const Exception& E) { ShowOperatorError(E); }
};

TOperatorErrorHandler GHandler;

TExceptionEvent HandlerEvent() { return TExceptionEvent(&GHandler, &TOperatorErrorHandler::Show); }

// The runtime texts the console has words of its own for.
const TResStringRec* const Worded[] = {&SIniFileWriteError, &SInvalidInteger, &SFOpenErrorEx, &SFCreateErrorEx};

// True when `message` is the text of `source` formatted with texts for its
// "%s" places; `arguments` then holds them. Each place takes the message up
// to the text that follows it in the source, the last one up to its end.
bool FormattedFrom(const String& message, const TResStringRec& source, std::vector<String>& arguments) {
  const String pattern = LoadResString(&source);
  std::vector<String> pieces;
  size_t start = 0;
  for (size_t at; (at = pattern.find(L"%s", start)) != String::npos; start = at + 2)
    pieces.push_back(pattern.substr(start, at - start));
  pieces.push_back(pattern.substr(start));
  if (pieces.size() < 2 || message.compare(0, pieces[0].size(), pieces[0]) != 0) return false;
  arguments.clear();
  size_t pos = pieces[0].size();
  for (size_t i = 1; i < pieces.size(); ++i) {
    const String& piece = pieces[i];
    size_t end;
    if (i + 1 < pieces.size()) {
      end = message.find(piece, pos);
      if (end == String::npos) return false;
    } else {
      if (message.size() < pos + piece.size() || message.compare(message.size() - piece.size(), piece.size(), piece))
        return false;
      end = message.size() - piece.size();
    }
    arguments.push_back(message.substr(pos, end - pos));
    pos = end + piece.size();
  }
  return true;
}

}  // namespace

String OperatorMessage(const Exception& E, int language) {
  // Both already speak the console's words.
  if (E.InheritsFrom(ERefusedNumber::StaticClass()) || E.InheritsFrom(ESettingNotStorable::StaticClass()))
    return E.Message();
  // A matrix id of digits beyond its brand's frame: the range it must keep.
  if (const auto* id = dynamic_cast<const EMatrixIdRefused*>(&E); id && id->Digits())
    return ValueRangeMessage(0, id->High(), language) + (language == 1 ? L"." : L"。");
  std::vector<String> arguments;
  for (const TResStringRec* source : Worded)
    if (FormattedFrom(E.Message(), *source, arguments)) return OperatorTextFor(source->Identifier, arguments, language);
  if (E.InheritsFrom(EInvalidGraphic::StaticClass())) return UnreadablePictureMessage(language);
  return OperationFailedMessage(language);
}

void ShowOperatorError(const Exception& E) {
  if (Application) Application->ShowException(Exception(OperatorMessage(E, ConsoleLanguage())));
}

void InstallOperatorErrorHandler() {
  if (Application) Application->OnException = HandlerEvent();
}

void RemoveOperatorErrorHandler() {
  if (Application && Application->OnException == HandlerEvent()) Application->OnException = nullptr;
}
