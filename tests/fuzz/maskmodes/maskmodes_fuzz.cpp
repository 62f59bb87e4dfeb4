// A mask (a form file brings it) and keys typed into a masked editor. A
// standard mask keeps one character per position; a regular expression keeps
// the text a prefix of a match; the selection never leaves the text.
#include "../../toolkit/editors/maskmodes_test_support.h"
#include "FuzzSupport.h"
#include "SysUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1024) return 0;
  fuzz::TFuzzReader in(data, size);
  FormatSettings().DateSeparator = L'/';
  FormatSettings().TimeSeparator = L':';
  const TcxEditMaskKind kind = TcxEditMaskKind(in.Pick(3));
  // A forced control character would reach the edit control as a key (a
  // forced backspace deletes): masks are kept to printable characters.
  String mask = in.Text(64);
  for (wchar_t& c : mask)
    if (c < 32) c = wchar_t(c + 32);
  // Without a mask the editor is a plain text editor and asks no mode.
  if (IsBlankMask(mask)) return 0;
  TcxMaskEditModeOptions options;
  options.CaseInsensitive = in.Bool();
  maskmodes::TFakeHost host;
  auto mode = CreateMaskEditMode(kind, &host, options);
  // A prefix of a match is valid when blanks are ignored; letters compare as
  // the editor's expression compares them.
  TcxMaskEditModeOptions checkOptions = options;
  checkOptions.IgnoreMaskBlank = true;
  auto check = CreateMaskEditMode(kind, nullptr, checkOptions);
  host.Mode = mode.get();
  try {
    mode->Compile(mask);
    check->Compile(mask);
  } catch (const EcxMaskEditError&) {
    return 0;
  }
  host.SetInternalDisplayValue(mode->GetFormattedText(String(), true));
  const size_t length = host.FText.size();
  static const char* const kKeys[] = {"<L>", "<R>", "<H>", "<E>", "<D>", "<B>"};
  for (int step = 0; step < 64 && in.Left() > 0; ++step) {
    const unsigned k = in.Pick(8);
    // Control characters reach the editor's own handling (Backspace, the
    // clipboard keys), not the mode's typing: the keys type printable ones.
    char typed = char(in.Byte() & 0x7F);
    if (typed < 32) typed = char(typed + 32);
    std::string keys = k < 6 ? kKeys[k] : std::string(1, typed == '<' ? 'a' : typed);
    host.Script(keys);
    fuzz::Check(host.FStart >= 0 && host.FStart + host.FLength <= int(host.FText.size()), "the selection left the text");
    if (kind == emkStandard)
      fuzz::Check(host.FText.size() == length, "a standard mask's text changed its length");
    if (kind != emkStandard)
      fuzz::Check(check->IsFullValidText(host.FText), "the text is no prefix of a match");
  }
  return 0;
}
