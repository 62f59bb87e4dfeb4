#include "cxMaskEditModes.h"

#include <algorithm>

#include "cxTextEdit.h"

namespace {

constexpr std::uint16_t kKeyDelete = 46;

}  // namespace

bool IsBlankMask(const String& Mask) {
  for (wchar_t c : Mask)
    if (c != L' ' && c != 0 && c != 9 && c != 10 && c != 12 && c != 13) return false;
  return true;
}

void TcxMaskEditCustomMode::BeepIfAllowed() const {
  if (FOptions.BeepOnError && FHost) FHost->Beep();
}

// --- Standard mode --------------------------------------------------------------------------

void TcxMaskEditStandardMode::Compile(const String& Mask) {
  FCompiledMask = Mask;
  if (!IsBlankMask(Mask)) FMask.SetMask(Mask);
  else FMask.Clear();
  FNeedsUpdate = !HasLiveEdit();
}

String TcxMaskEditStandardMode::GetFormattedText(const String& Text, bool TextHasLiterals) {
  String t = Text;
  FMask.Fit(t, true, TextHasLiterals);
  return t;
}

String TcxMaskEditStandardMode::GetStrippedText(const String& Text, bool TextHasLiterals) {
  String t = Text;
  if (FMask.Count() == 0) return t;
  FMask.Fit(t, FOptions.CharCase == cxCharCaseNormal, TextHasLiterals);
  FMask.Strip(t);
  return t;
}

bool TcxMaskEditStandardMode::IsFullValidText(const String& Text) {
  if (FMask.IsValid(Text)) return true;
  return FOptions.IgnoreMaskBlank && Text == GetFormattedText(String(), true);
}

bool TcxMaskEditStandardMode::IsLiteralAt(int Index) const {
  return Index >= 0 && Index < FMask.Count() && dynamic_cast<TcxStandardMaskLiteralItem*>(FMask.Items(Index));
}

bool TcxMaskEditStandardMode::IsCursorBegin() {
  int i = 0;
  while (IsLiteralAt(i)) ++i;
  return i >= FHost->SelStart() && (FHost->SelLength() < 2 || FHost->CaretPos() == FHost->SelStart());
}

bool TcxMaskEditStandardMode::IsCursorEnd() { return FHost->SelStart() == int(FHost->Text().size()); }

void TcxMaskEditStandardMode::ClickHandler() {
  // The one-character block cursor comes back after every click and caret move.
  if (FHost && FHost->HasWindow() && IsMasked() && FHost->SelLength() == 0) FHost->SetSelLengthInternal(1);
}

bool TcxMaskEditStandardMode::PressSymbol(wchar_t& Ch) {
  const String Text = FHost->Text();
  const int Start = FHost->SelStart();
  if (Text.empty() || Start >= int(Text.size())) return false;
  if (IsLiteralAt(Start)) {
    FHost->SetSelecting(false);
    if (FHost->SelLength() > 1) PressDelete();
    const int Before = FHost->SelStart();
    PressRight();
    if (FHost->SelStart() != Before) PressSymbol(Ch);
    return false;
  }
  if (Start >= FMask.Count() || !FMask.Items(Start)->Accepts(Ch)) return false;
  if (!FHost->IsCharAllowedAt(Ch, Start + 1)) return false;
  if (Ch == 0) {
    BeepIfAllowed();
    return false;
  }
  if (FHost->SelLength() > 1) PressDelete();
  String New = FHost->Text();
  New[size_t(Start)] = Ch;
  FHost->SetInternalDisplayValue(New);
  FHost->SetSelStart(Start);
  FHost->SetSelecting(false);
  PressRight();
  return false;
}

bool TcxMaskEditStandardMode::PressDelete() {
  const int Start = FHost->SelStart();
  const int Length = FHost->SelLength();
  for (int i = Start; i < Start + Length; ++i) {
    if (IsLiteralAt(i) || i >= FMask.Count()) continue;
    String Text = FHost->Text();
    if (i >= int(Text.size())) break;
    Text[size_t(i)] = FMask.Blank();
    FHost->SetInternalDisplayValue(Text);
    FHost->SetSelStart(Start);
  }
  return false;
}

bool TcxMaskEditStandardMode::PressBackspace() {
  if (FHost->SelLength() <= 1) PressLeft();
  return PressDelete();
}

bool TcxMaskEditStandardMode::PressLeft() {
  const int Start = FHost->SelStart();
  const int Length = FHost->SelLength();
  if (FHost->Selecting()) {
    if (Length == 1) {
      // Behind the block with nothing selected, so Shift+Left extends from there.
      FHost->SetSelStartInternal(Start + 1);
      FHost->SetSelLengthInternal(0);
      FHost->SendInternalKeyDown(37);
      FHost->SendInternalKeyDown(37);
    }
    return true;
  }
  if (Length > 1) {
    int n = 0;
    while (n < Length && IsLiteralAt(Start + n)) ++n;
    if (n < Length) FHost->SetSelStart(Start + n);
    else FHost->SetSelStart(Start + Length >= int(FHost->Text().size()) ? int(FHost->Text().size()) : 0);
    return false;
  }
  int k = 0;
  while (IsLiteralAt(Start - 1 - k)) ++k;
  if (Start - (k + 1) >= 0) FHost->SetSelStart(Start - (k + 1));
  return false;
}

bool TcxMaskEditStandardMode::PressRight() {
  const int Start = FHost->SelStart();
  const int Length = FHost->SelLength();
  const int TextLength = int(FHost->Text().size());
  if (FHost->Selecting()) {
    if (Length == 1 && FHost->CaretPos() == Start) FHost->SetSelLengthInternal(0);
    return true;
  }
  if (Length <= 1) {
    int k = 0;
    while (IsLiteralAt(Start + 1 + k)) ++k;
    if (Start + k + 1 <= TextLength) FHost->SetSelStart(Start + k + 1);
    return false;
  }
  int p = Start + Length;
  if (p < TextLength) {
    while (p - 1 > Start && IsLiteralAt(p - 1)) --p;
    --p;
  }
  FHost->SetSelStart(p);
  return false;
}

bool TcxMaskEditStandardMode::PressHome() {
  if (FHost->Selecting()) return true;
  FHost->SetSelStart(0);
  if (FMask.Count() > 0 && IsLiteralAt(0)) PressRight();
  return false;
}

bool TcxMaskEditStandardMode::PressEnd() {
  if (FHost->Selecting()) return true;
  FHost->SetSelStart(int(FHost->Text().size()));
  return false;
}

void TcxMaskEditStandardMode::BeforePaste() {
  FPasteStart = FHost->SelStart();
  FHost->SetSelStartInternal(FPasteStart);
  FHost->SetSelLengthInternal(FClipboardTextLength);
}

void TcxMaskEditStandardMode::AfterPaste() {
  const int TextLength = int(FHost->Text().size());
  int Caret = FPasteStart + FClipboardTextLength;
  if (Caret >= TextLength) Caret = TextLength - 1;
  if (Caret < 0) Caret = 0;
  FHost->SetSelStart(Caret);
  if (IsLiteralAt(Caret)) {
    FHost->SetSelecting(false);
    PressRight();
  }
}

// --- Regular-expression mode ------------------------------------------------------------

TcxMaskEditRegExprMode::TcxMaskEditRegExprMode(IcxMaskEditModeHost* Host, const TcxMaskEditModeOptions& Options)
    : TcxMaskEditCustomMode(Host, Options), FExpr(std::make_unique<TcxRegExpr>()) {
  FExpr->SetCaseInsensitive(Options.CaseInsensitive);
}

void TcxMaskEditRegExprMode::Compile(const String& Mask) {
  FCompiledMask = Mask;
  if (IsBlankMask(Mask)) return;
  try {
    FExpr->CompileSource(Mask);
  } catch (const EcxRegExprError& E) {
    String Message = LoadResString(&scxMaskEditRegExprError);
    for (int i = 0; i < E.Errors().Count(); ++i) Message += String(L"\r\n") + E.Errors().Items(i).MessageWithPosition();
    throw EcxMaskEditError(Message);
  }
}

bool TcxMaskEditRegExprMode::CompileCopy(TcxRegExpr& Other) const {
  if (!FExpr->IsCompiled()) return false;
  try {
    Other.CompileSource(*FExpr->CompiledSource());
    return true;
  } catch (const EcxRegExprError&) {
    return false;
  }
}

String TcxMaskEditRegExprMode::GetFormattedText(const String& Text, bool) {
  if (!FExpr->IsCompiled()) return String();
  FExpr->Restart();
  String Result;
  for (wchar_t c : Text) {
    wchar_t Ch = c;
    if (FExpr->Advance(Ch)) Result += Ch;
  }
  return Result;
}

bool TcxMaskEditRegExprMode::IsFullValidText(const String& Text) {
  if (Text.empty()) return true;
  TcxRegExpr Check;
  Check.SetCaseInsensitive(FOptions.CaseInsensitive);
  if (!CompileCopy(Check)) return false;
  for (wchar_t c : Text) {
    wchar_t Ch = c;
    if (!Check.Advance(Ch)) return false;
  }
  return FOptions.IgnoreMaskBlank || Check.IsAccepting();
}

void TcxMaskEditRegExprMode::Resync() {
  const String Text = FHost->Text();
  if (!((FHead.empty() && FTail.empty() && !Text.empty()) || FMouseFlag)) return;
  FMouseFlag = false;
  FExpr->Restart();
  FTail = Text;
  FHead.clear();
  const int Caret = std::min(FHost->CaretPos(), int(Text.size()));
  for (int i = 0; i < Caret; ++i) {
    wchar_t Ch = FTail[0];
    FExpr->Advance(Ch);
    FHead += FTail[0];
    FTail.erase(0, 1);
  }
}

bool TcxMaskEditRegExprMode::TailFits() {
  int Fed = 0;
  bool Fits = true;
  for (wchar_t c : FTail) {
    wchar_t Ch = c;
    if (!FExpr->Advance(Ch)) {
      Fits = false;
      break;
    }
    ++Fed;
  }
  for (int i = 0; i < Fed; ++i) FExpr->StepBack();
  return Fits;
}

void TcxMaskEditRegExprMode::TruncateTail() {
  String Text = FHost->Text();
  const size_t Start = size_t(FHost->SelStart());
  if (Start < Text.size()) Text.erase(Start, FTail.size());
  FHost->SetInternalDisplayValue(Text);
  FHost->SetSelStartInternal(int(Text.size()));
  FTail.clear();
}

void TcxMaskEditRegExprMode::ExtractSelection() {
  const int Start = FHost->SelStart();
  const size_t Length = size_t(FHost->SelLength());
  if (Start == int(FHead.size())) {
    FSelectionStore = FTail.substr(0, Length);
    FTail.erase(0, FSelectionStore.size());
    FTakenFromTail = true;
  } else if (Start + int(Length) == int(FHead.size())) {
    FSelectionStore = FHead.substr(FHead.size() - Length);
    FHead.erase(FHead.size() - Length);
    for (size_t i = 0; i < Length; ++i) FExpr->StepBack();
    FTakenFromTail = false;
  }
}

void TcxMaskEditRegExprMode::PutBackSelection() {
  if (FTakenFromTail) {
    FTail = FSelectionStore + FTail;
    return;
  }
  for (wchar_t c : FSelectionStore) {
    wchar_t Ch = c;
    FExpr->Advance(Ch);
    FHead += c;
  }
}

void TcxMaskEditRegExprMode::MoveLeft() {
  if (FHead.empty()) return;
  FExpr->StepBack();
  FTail.insert(FTail.begin(), FHead.back());
  FHead.pop_back();
}

void TcxMaskEditRegExprMode::MoveRight() {
  if (FTail.empty()) return;
  wchar_t Ch = FTail[0];
  FExpr->Advance(Ch);
  FHead += FTail[0];
  FTail.erase(0, 1);
}

void TcxMaskEditRegExprMode::CursorToEnd() {
  Resync();
  while (!FTail.empty()) MoveRight();
}

bool TcxMaskEditRegExprMode::IsCursorBegin() {
  Resync();
  return FHost->SelStart() == 0;
}

bool TcxMaskEditRegExprMode::IsCursorEnd() {
  Resync();
  return FHost->SelStart() == int(FHost->Text().size());
}

bool TcxMaskEditRegExprMode::PressSymbol(wchar_t& Ch) {
  Resync();
  const bool HadSelection = FHost->SelLength() > 0;
  if (HadSelection) ExtractSelection();
  bool Answer;
  if (FExpr->Advance(Ch)) {
    FHead += Ch;
    Answer = true;
    if (!TailFits()) {
      if (!FSelectionStore.empty()) {
        FHost->SendInternalKeyDown(kKeyDelete);
        FHost->SendInternalChar(Ch);
        Answer = false;
      }
      TruncateTail();
    }
  } else {
    PutBackSelection();
    Answer = false;
  }
  FSelectionStore.clear();
  if (!Answer) BeepIfAllowed();
  return Answer;
}

bool TcxMaskEditRegExprMode::PressBackspace() {
  Resync();
  bool Answer = true;
  if (FHost->SelLength() > 0) {
    ExtractSelection();
    if (!TailFits()) {
      FHost->SendInternalChar(8);
      TruncateTail();
      Answer = false;
    }
  } else if (!FHead.empty()) {
    FExpr->StepBack();
    FHead.pop_back();
    if (!TailFits()) TruncateTail();
  }
  FSelectionStore.clear();
  if (!Answer) BeepIfAllowed();
  return Answer;
}

bool TcxMaskEditRegExprMode::PressDelete() {
  Resync();
  bool Answer = true;
  if (FHost->SelLength() > 0) {
    ExtractSelection();
    if (!TailFits()) {
      FHost->SendInternalKeyDown(kKeyDelete);
      TruncateTail();
      Answer = false;
    }
  } else if (!FTail.empty()) {
    FSelectionStore = FTail.substr(0, 1);
    FTail.erase(0, 1);
    if (!TailFits()) {
      TruncateTail();
      // The Delete that follows then takes the one character left after the head.
      if (FHost->SelStart() > 0) FHost->SetSelStartInternal(FHost->SelStart() - 1);
    }
  }
  FSelectionStore.clear();
  if (!Answer) BeepIfAllowed();
  return Answer;
}

bool TcxMaskEditRegExprMode::PressLeft() {
  Resync();
  if (FHead.empty()) return true;
  const int Length = FHost->SelLength();
  if (Length > 0 && !FHost->Selecting()) {
    if (FHost->CaretPos() == FHost->SelStart() + Length)
      for (int i = 0; i < Length; ++i) MoveLeft();
    return true;
  }
  MoveLeft();
  return true;
}

bool TcxMaskEditRegExprMode::PressRight() {
  Resync();
  if (FTail.empty()) return true;
  const int Length = FHost->SelLength();
  if (Length > 0 && !FHost->Selecting()) {
    if (FHost->CaretPos() == FHost->SelStart())
      for (int i = 0; i < Length; ++i) MoveRight();
    return true;
  }
  MoveRight();
  return true;
}

bool TcxMaskEditRegExprMode::PressHome() {
  Resync();
  if (!FHead.empty()) {
    FTail = FHead + FTail;
    FHead.clear();
    FExpr->Restart();
  }
  return true;
}

bool TcxMaskEditRegExprMode::PressEnd() {
  Resync();
  while (!FTail.empty()) MoveRight();
  return true;
}

void TcxMaskEditRegExprMode::TakeText(const String& Text) {
  FExpr->Restart();
  if (FClipboardTextLength < 1 || Text.empty()) {
    FHead.clear();
    FTail = Text;
    return;
  }
  const size_t Split = std::min(Text.size(), size_t(FHost ? FHost->SelStart() : 0) + size_t(FClipboardTextLength));
  FHead = Text.substr(0, Split);
  FTail = Text.substr(Split);
  for (wchar_t c : FHead) {
    wchar_t Ch = c;
    FExpr->Advance(Ch);
  }
  FClipboardTextLength = 0;
}

// --- Choosing and checking ---------------------------------------------------------------

std::unique_ptr<TcxMaskEditCustomMode> CreateMaskEditMode(TcxEditMaskKind Kind, IcxMaskEditModeHost* Host,
                                                          const TcxMaskEditModeOptions& Options) {
  if (Kind == emkStandard) return std::make_unique<TcxMaskEditStandardMode>(Host, Options);
  return std::make_unique<TcxMaskEditRegExprMode>(Host, Options);
}

void CheckEditMask(TcxEditMaskKind Kind, const String& Mask, const TcxMaskEditModeOptions& Options) {
  CreateMaskEditMode(Kind, nullptr, Options)->Compile(Mask);
}
