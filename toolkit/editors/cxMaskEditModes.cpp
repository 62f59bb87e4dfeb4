/*
 * Decides what keys, pastes and new texts do to an edit under a mask, in three ways: fixed
 * positions with literals, a regular expression, and a regular expression that adds forced
 * characters by itself. The standard mode overwrites the host's text in place. The expression
 * modes split the text at the caret into FHead, which the expression has consumed, and FTail,
 * which it has not; their key handlers first resync that split, then keep it, the expression and
 * the host in step. A key handler returning true leaves the key to the edit control; false means
 * the mode has dealt with it.
 */
#include "cxMaskEditModes.h"

#include <algorithm>

#include "cxTextEdit.h"

namespace {

// The Windows virtual-key code of Delete. The 37 and 39 sent further down are Left and Right, and
// the character 8 is Backspace.
constexpr std::uint16_t kKeyDelete = 46;

}  // namespace

bool IsBlankMask(const String& Mask) {
  for (wchar_t c : Mask)
    if (c != L' ' && c != 0 && c != 9 && c != 10 && c != 12 && c != 13) return false;
  return true;
}

bool FindChangedRun(const String& Current, const String& New, TcxChangedRun& Run) {
  // What both texts share at the start and at the end is trimmed off. From abcd to abXd the head
  // is 2 and the tail 1, so one character at 2 is replaced by X. Equal texts leave Run untouched.
  size_t head = 0;
  while (head < Current.size() && head < New.size() && Current[head] == New[head]) ++head;
  if (head == Current.size() && head == New.size()) return false;
  size_t tail = 0;
  // The tail may not reach into the head. From aa to aaa the head takes both old characters, no
  // tail is left to match, and the run inserts one a at 2.
  while (tail < Current.size() - head && tail < New.size() - head &&
         Current[Current.size() - 1 - tail] == New[New.size() - 1 - tail])
    ++tail;
  Run.Start = head;
  Run.Length = Current.size() - head - tail;
  Run.Replacement = New.substr(head, New.size() - head - tail);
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
  // The empty value is only marked as due here; UpdateEditValue hands it to the host once. With a
  // live edit none becomes due.
  FNeedsUpdate = !HasLiveEdit();
}

void TcxMaskEditStandardMode::UpdateEditValue() {
  if (FNeedsUpdate && FHost) FHost->AssignEmptyMaskValue(GetEmptyString());
  FNeedsUpdate = false;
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
  // With IgnoreMaskBlank, the text that an empty value formats to passes as well.
  return FOptions.IgnoreMaskBlank && Text == GetFormattedText(String(), true);
}

bool TcxMaskEditStandardMode::IsLiteralAt(int Index) const {
  // An index outside the mask is no literal, which is what ends the loops that step over literals
  // in either direction.
  return Index >= 0 && Index < FMask.Count() && dynamic_cast<TcxStandardMaskLiteralItem*>(FMask.Items(Index));
}

bool TcxMaskEditStandardMode::IsCursorBegin() {
  // The beginning is the first position that is not a literal, which need not be 0. A longer
  // selection counts only with the caret at its start.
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
    // A symbol typed on a literal goes to the next editable position. Selecting is turned off
    // because PressRight does not move on while it is set.
    FHost->SetSelecting(false);
    if (FHost->SelLength() > 1) PressDelete();
    const int Before = FHost->SelStart();
    PressRight();
    // The retry runs only if the caret moved; otherwise the same literal would be tried again
    // without end.
    if (FHost->SelStart() != Before) PressSymbol(Ch);
    return false;
  }
  if (Start >= FMask.Count() || !FMask.Items(Start)->Accepts(Ch)) return false;
  if (!FHost->IsCharAllowedAt(Ch, Start + 1)) return false;
  if (Ch == 0) {
    BeepIfAllowed();
    return false;
  }
  // A longer selection is blanked before the text is read back, so that the symbol goes into the
  // blanked text and the old characters do not return.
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
  // Positions are blanked, not removed, so the length and the literals stay. With _ as the blank
  // and the slash a literal, deleting all of 12/34 leaves __/__.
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
      // Anchored behind the block, which one Left selects again: the pressed
      // Shift+Left then takes one more character, as it would in plain text.
      FHost->SetSelStartInternal(Start + 1);
      FHost->SetSelLengthInternal(0);
      FHost->SendInternalKeyDown(37);
    }
    return true;
  }
  if (Length > 1) {
    // A longer selection collapses to its first editable position. If it holds only literals, the
    // caret goes to the text's end when the selection reaches it, else to 0.
    int n = 0;
    while (n < Length && IsLiteralAt(Start + n)) ++n;
    if (n < Length) FHost->SetSelStart(Start + n);
    else FHost->SetSelStart(Start + Length >= int(FHost->Text().size()) ? int(FHost->Text().size()) : 0);
    return false;
  }
  // k counts the literals right before the caret. In 12/34 at 3 it is 1 and the caret goes to 1.
  // With only literals before the caret the target is -1 and the caret stays.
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
    // The block cursor is dropped so that the control's own Shift+Right starts from an empty
    // selection.
    if (Length == 1 && FHost->CaretPos() == Start) FHost->SetSelLengthInternal(0);
    return true;
  }
  if (Length <= 1) {
    // In 12/34 at 1 the slash is passed and the caret goes to 3. At 4 it goes to 5, the text's
    // length, which is still allowed.
    int k = 0;
    while (IsLiteralAt(Start + 1 + k)) ++k;
    if (Start + k + 1 <= TextLength) FHost->SetSelStart(Start + k + 1);
    return false;
  }
  // Onto the last editable position of the selection, or its last position
  // when it holds only literals.
  int p = Start + Length;
  if (p < TextLength) {
    // With 12/ selected in 12/34, q backs off the slash to 2 and the caret lands on 1. A selection
    // up to the text's end skips this and leaves the caret there.
    int q = p;
    while (q > Start && IsLiteralAt(q - 1)) --q;
    p = q > Start ? q - 1 : p - 1;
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
  // Selecting as many characters as are to be pasted makes the paste overwrite them instead of
  // pushing the mask's positions along.
  FHost->SetSelStartInternal(FPasteStart);
  FHost->SetSelLengthInternal(FClipboardTextLength);
}

void TcxMaskEditStandardMode::AfterPaste() {
  const int TextLength = int(FHost->Text().size());
  int Caret = FPasteStart + FClipboardTextLength;
  // The caret stays on a character, at most the last one. An empty text gives -1 here, which the
  // next line raises to 0.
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

void TcxMaskEditRegExprMode::SetCaseInsensitive(bool Value) {
  FOptions.CaseInsensitive = Value;
  FExpr->SetCaseInsensitive(Value);
}

void TcxMaskEditRegExprMode::Compile(const String& Mask) {
  FCompiledMask = Mask;
  if (IsBlankMask(Mask)) return;
  try {
    FExpr->CompileSource(Mask);
  } catch (const EcxRegExprError& E) {
    // All the errors found go into one message, one to a line, and reach the caller as a mask
    // error.
    String Message = LoadResString(&scxMaskEditRegExprError);
    for (int i = 0; i < E.Errors().Count(); ++i) Message += String(L"\r\n") + E.Errors().Items(i).MessageWithPosition();
    throw EcxMaskEditError(Message);
  }
}

bool TcxMaskEditRegExprMode::CompileCopy(TcxRegExpr& Other) const {
  // Checks run on a second expression compiled from the same source, so that the live one keeps
  // its place at the caret.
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
  // Refused characters are left out of the result. This runs on the live expression and leaves it
  // behind the last character taken.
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
  // Accepting each character is not enough: a text that stops halfway through the expression
  // passes only with IgnoreMaskBlank.
  return FOptions.IgnoreMaskBlank || Check.IsAccepting();
}

void TcxMaskEditRegExprMode::Resync() {
  // The text is read only when the mode may have lost track of it.
  if (!FMouseFlag && !(FHead.empty() && FTail.empty())) return;
  const String Text = FHost->Text();
  if (!FMouseFlag && Text.empty()) return;
  FMouseFlag = false;
  FExpr->Restart();
  FTail = Text;
  FHead.clear();
  const int Caret = std::min(FHost->CaretPos(), int(Text.size()));
  // The text before the caret is fed to the expression and becomes the head. With 12345 and the
  // caret at 2, the head is 12 and the tail 345.
  for (int i = 0; i < Caret; ++i) {
    wchar_t Ch = FTail[0];
    FExpr->Advance(Ch);
    FHead += FTail[0];
    FTail.erase(0, 1);
  }
}

bool TcxMaskEditRegExprMode::TailFits() {
  // A dry run: the tail is fed from the caret, then the expression steps back once for each
  // accepted character and ends where it began. The count holds only while a step covers one
  // character, so the extended mode turns completion off before it gets here.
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
  // Erases as many characters from SelStart as the tail holds, so a selection must be gone from
  // the host first. The caret ends behind the remaining text, where a key left to the control then
  // acts.
  if (Start < Text.size()) Text.erase(Start, FTail.size());
  FHost->SetInternalDisplayValue(Text);
  FHost->SetSelStartInternal(int(Text.size()));
  FTail.clear();
}

void TcxMaskEditRegExprMode::ExtractSelection() {
  const int Start = FHost->SelStart();
  const size_t Length = size_t(FHost->SelLength());
  // The head may stand at either end of the selection. With head 12 and tail 345, a selected 34
  // comes off the tail; with head 1234 it comes off the head and the expression steps back twice.
  // FTakenFromTail remembers the side for PutBackSelection.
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
  // The step back goes with the character moved, so that the expression still stands at the end of
  // the head.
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
  // The selection comes out first so that the symbol is tested where it will stand, not behind the
  // text it replaces.
  if (HadSelection) ExtractSelection();
  bool Answer;
  if (FExpr->Advance(Ch)) {
    FHead += Ch;
    Answer = true;
    if (!TailFits()) {
      if (!FSelectionStore.empty()) {
        // TruncateTail needs the selection gone, so the deletion and the symbol are sent from
        // here, and the answer is false so that the control does not enter the symbol again.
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
      // The selection is deleted before TruncateTail counts from SelStart; false then keeps the
      // control from deleting once more.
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
      // The tail has already lost its first character but the host has not. With 12 before the
      // caret and 345 behind it, a 45 that does not fit leaves 125 in the host, and the caret is
      // put in front of the 5.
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
    // The control collapses the selection to its left end. The head has to follow only if the
    // caret was at the right end; otherwise it is there already.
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
  // Without a paste the whole text goes to the tail. After one, the split lies behind the pasted
  // characters: a start of 1 and a length of 2 divide abcde into abc and de.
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

// --- Extended regular-expression mode ---------------------------------------------------

TcxMaskEditRegExprExMode::TcxMaskEditRegExprExMode(IcxMaskEditModeHost* Host, const TcxMaskEditModeOptions& Options)
    : TcxMaskEditRegExprMode(Host, Options) {
  // The handlers are connected before completion is switched on, since that can already report
  // forced characters.
  FExpr->OnForcedCharAdded = TcxRegExprForcedCharAddedEvent(this, &TcxMaskEditRegExprExMode::ForcedAdded);
  FExpr->OnForcedCharRemoved = TcxRegExprForcedCharRemovedEvent(this, &TcxMaskEditRegExprExMode::ForcedRemoved);
  Completion(true);
}

void TcxMaskEditRegExprExMode::ClearForced() {
  FForced.clear();
  FDeletedForced = 0;
}

void TcxMaskEditRegExprExMode::Compile(const String& Mask) {
  ClearForced();
  TcxMaskEditRegExprMode::Compile(Mask);
  // Switching completion on at the start collects the forced prefix in FForced, which
  // UpdateEditValue hands on as the empty value. Clearing it in between would lose the prefix.
  if (FExpr->IsCompiled()) Completion(true);
  FNeedsUpdate = !HasLiveEdit();
}

void TcxMaskEditRegExprExMode::UpdateEditValue() {
  if (FNeedsUpdate && FHost) FHost->AssignEmptyMaskValue(FForced);
  FNeedsUpdate = false;
}

String TcxMaskEditRegExprExMode::ForcedPrefix(TcxRegExpr& Copy) {
  Copy.SetCaseInsensitive(FOptions.CaseInsensitive);
  if (!CompileCopy(Copy)) return String();
  Copy.OnForcedCharAdded = TcxRegExprForcedCharAddedEvent(this, &TcxMaskEditRegExprExMode::CheckAdded);
  FCheckText.clear();
  // Turning completion on makes the copy report its forced prefix to CheckAdded. The handler comes
  // off afterwards because the caller may go on using the copy.
  Copy.SetAutoComplete(true);
  Copy.OnForcedCharAdded = TcxRegExprForcedCharAddedEvent();
  return FCheckText;
}

String TcxMaskEditRegExprExMode::GetEmptyString() {
  TcxRegExpr Copy;
  return ForcedPrefix(Copy);
}

String TcxMaskEditRegExprExMode::GetFormattedText(const String& Text, bool TextHasLiterals) {
  if (!FExpr->IsCompiled()) return String();
  // The text may already hold forced characters, so it is fed without completion. Switching
  // completion back on yields those due behind the text, which are appended.
  Completion(false);
  ClearForced();
  String Result = TcxMaskEditRegExprMode::GetFormattedText(Text, TextHasLiterals);
  Completion(true);
  return Result + FForced;
}

bool TcxMaskEditRegExprExMode::IsFullValidText(const String& Text) {
  TcxRegExpr Copy;
  if (!FExpr->IsCompiled()) return false;
  // The forced prefix alone passes as an empty value. For other texts the same copy is rewound
  // without completion and reads the text character by character.
  if (Text == ForcedPrefix(Copy)) return true;
  Copy.SetAutoComplete(false);
  Copy.Restart();
  for (wchar_t c : Text) {
    wchar_t Ch = c;
    if (!Copy.Advance(Ch)) return false;
  }
  return FOptions.IgnoreMaskBlank || Copy.IsAccepting();
}

void TcxMaskEditRegExprExMode::CursorToEnd() {
  Completion(false);
  TcxMaskEditRegExprMode::CursorToEnd();
  Completion(true);
}

void TcxMaskEditRegExprExMode::MoveRightEx() {
  if (FTail.empty()) return;
  ClearForced();
  wchar_t Ch = FTail[0];
  FExpr->Advance(Ch);
  // One step may bring forced characters along. With the tail 2-34 and a dash forced after the 2,
  // 2- moves to the head. FForced stays filled, as PressRight counts it afterwards.
  const size_t Taken = std::min(FTail.size(), FForced.size() + 1);
  FHead += FTail.substr(0, Taken);
  FTail.erase(0, Taken);
}

void TcxMaskEditRegExprExMode::MoveLeftEx() {
  if (FHead.empty()) return;
  ClearForced();
  FExpr->StepBack();
  // FDeletedForced tells how many forced characters the step back took along with the typed one.
  // Back at the start the whole head goes, forced prefix included.
  const size_t Taken = FExpr->IsAtStart() ? FHead.size() : std::min(FHead.size(), size_t(FDeletedForced) + 1);
  FTail = FHead.substr(FHead.size() - Taken) + FTail;
  FHead.erase(FHead.size() - Taken);
}

void TcxMaskEditRegExprExMode::ResyncEx() {
  if (!FHost || !FHost->HasWindow()) return;
  if (FHead.empty() && FTail.empty()) {
    const String Text = FHost->Text();
    if (!Text.empty()) {
      // An unknown split starts with everything in the tail; the flag makes the code below walk
      // the head to the caret.
      FTail = Text;
      FExpr->Restart();
      FMouseFlag = true;
    }
  }
  if (!FMouseFlag) return;
  FMouseFlag = false;
  const size_t a = size_t(FHost->SelStart());
  const size_t e = a + size_t(FHost->SelLength());
  if (FHead.size() < a) {
    // A forced run may carry the head past the caret: back one, caret behind it.
    while (FHead.size() < a && !FTail.empty()) MoveRightEx();
    if (FHead.size() > a) {
      MoveLeftEx();
      FHost->SetSelStartInternal(int(FHead.size()));
    }
  } else {
    while (FHead.size() > a) MoveLeftEx();
    if (FHead.size() < a) FHost->SetSelStartInternal(int(FHead.size()));
  }
  // With a selection the head goes on to its end, and the length is set anew because a forced run
  // can carry the head past it.
  if (a < e) {
    while (FHead.size() < e && !FTail.empty()) MoveRightEx();
    const int Start = FHost->SelStart();
    FHost->SetSelLengthInternal(int(FHead.size()) - Start);
  }
  ClearForced();
}

void TcxMaskEditRegExprExMode::FillTail() {
  ClearForced();
  if (FTail.empty()) return;
  const String Fed = FTail;
  // Needs completion off on entry. The tail is fed with the caret moving along, so that characters
  // forced behind it reach the host at the right place. Expression and caret then go back by the
  // lengthened tail: a 2 with a forced dash becomes 2- and takes two steps.
  for (wchar_t c : Fed) {
    wchar_t Ch = c;
    FExpr->Advance(Ch);
    FHost->SetSelStartInternal(FHost->SelStart() + 1);
  }
  Completion(true);
  const String Forced = FForced;
  FTail += Forced;
  if (!Forced.empty()) FHost->SendInternalText(Forced);
  Completion(false);
  for (size_t i = 0; i < FTail.size(); ++i) {
    FExpr->StepBack();
    FHost->SetSelStartInternal(FHost->SelStart() - 1);
  }
  ClearForced();
}

void TcxMaskEditRegExprExMode::RefitTail() {
  // The dry run and the filling both count one step for each character, which holds only with
  // completion off.
  Completion(false);
  if (TailFits()) FillTail();
  else TruncateTail();
  Completion(true);
}

void TcxMaskEditRegExprExMode::WithoutCompletion(void (TcxMaskEditRegExprExMode::*Step)()) {
  Completion(false);
  ClearForced();
  (this->*Step)();
  Completion(true);
  // Switching completion back on stepped over forced characters: undo that.
  if (!FForced.empty()) {
    FExpr->StepBack();
    ClearForced();
  }
}

void TcxMaskEditRegExprExMode::ExtractSelectionEx() { WithoutCompletion(&TcxMaskEditRegExprExMode::ExtractSelection); }

void TcxMaskEditRegExprExMode::PutBackSelectionEx() { WithoutCompletion(&TcxMaskEditRegExprExMode::PutBackSelection); }

// A selection from 0 holds the forced head, which no key replaces: the
// selection is made to start behind it, with the head and the expression
// there, and the key runs again on what is left of it.
bool TcxMaskEditRegExprExMode::SkipForcedHead() {
  if (FHost->SelStart() != 0 || !FHead.empty()) return false;
  // Switching completion off and on at the start makes the expression report its prefix and stand
  // behind it.
  Completion(false);
  ClearForced();
  Completion(true);
  const String Prefix = FForced;
  ClearForced();
  const String Text = FSelectionStore + FTail;
  if (Prefix.empty() || Text.compare(0, Prefix.size(), Prefix) != 0) {
    if (!Prefix.empty()) FExpr->StepBack();
    return false;
  }
  // The selection starts at 0, so its length is also its end. With a one-character prefix and 0..3
  // selected, the new selection starts at 1 and is 2 long. A start above 0 also keeps the caller's
  // second run from repeating this.
  const int End = FHost->SelLength();
  FHead = Prefix;
  FTail = Text.substr(Prefix.size());
  FSelectionStore.clear();
  FHost->SetSelStartInternal(int(Prefix.size()));
  FHost->SetSelLengthInternal(std::max(0, End - int(Prefix.size())));
  return true;
}

// A deletion of the forced head alone deletes nothing.
bool TcxMaskEditRegExprExMode::KeepForcedHead() {
  BeepIfAllowed();
  return false;
}

bool TcxMaskEditRegExprExMode::PressSymbol(wchar_t& Ch) {
  ResyncEx();
  ClearForced();
  const bool Selected = FHost->SelLength() > 0;
  if (Selected) {
    ExtractSelectionEx();
    if (SkipForcedHead()) return PressSymbol(Ch);
  }
  if (FExpr->Advance(Ch)) {
    // Only an accepted symbol deletes the selection in the host; a refused one puts it back into
    // the head or tail and leaves the host's text alone.
    if (Selected) FHost->SendInternalKeyDown(kKeyDelete);
    // Advance has filled FForced with what must follow the symbol, so head and host get the same
    // run: a typed 2 may arrive as 2-.
    FHead += Ch + FForced;
    FHost->SendInternalText(String(1, Ch) + FForced);
    RefitTail();
  } else {
    if (Selected) PutBackSelectionEx();
    BeepIfAllowed();
  }
  FSelectionStore.clear();
  return false;
}

bool TcxMaskEditRegExprExMode::PressBackspace() {
  ResyncEx();
  ClearForced();
  if (FHost->SelLength() > 0) {
    ExtractSelectionEx();
    if (SkipForcedHead()) return FHost->SelLength() > 0 ? PressBackspace() : KeepForcedHead();
    FHost->SendInternalChar(8);
    RefitTail();
  } else if (!FHead.empty()) {
    FExpr->StepBack();
    if (FExpr->IsAtStart() && FHost->SelStart() == FDeletedForced) {
      // Behind the forced prefix: it stays, and the step is undone.
      wchar_t Ch = FHead[0];
      FExpr->Advance(Ch);
      BeepIfAllowed();
    } else {
      // A typed character goes together with the forced ones behind it: in 12- with a forced dash,
      // Backspace removes both the dash and the 2.
      const size_t Lost = std::min(FHead.size(), size_t(FDeletedForced) + 1);
      for (size_t i = 0; i < Lost; ++i) FHost->SendInternalChar(8);
      FHead.erase(FHead.size() - Lost);
      RefitTail();
    }
  }
  FSelectionStore.clear();
  ClearForced();
  return false;
}

bool TcxMaskEditRegExprExMode::PressDelete() {
  ResyncEx();
  ClearForced();
  if (FHost->SelLength() > 0) {
    ExtractSelectionEx();
    if (SkipForcedHead()) return FHost->SelLength() > 0 ? PressDelete() : KeepForcedHead();
    FHost->SendInternalKeyDown(kKeyDelete);
    RefitTail();
  } else if (!FTail.empty()) {
    if (FHead.empty()) {
      // A forced prefix cannot be deleted.
      Completion(false);
      ClearForced();
      Completion(true);
      if (!FForced.empty()) {
        FExpr->StepBack();
        ClearForced();
        BeepIfAllowed();
        return false;
      }
    }
    wchar_t Ch = FTail[0];
    // Stepping forward shows how many forced characters hang on the deleted one, and the step back
    // below returns to the caret. From the tail 2-34 with a forced dash, 2- goes and 34 has to fit
    // again.
    FExpr->Advance(Ch);
    const size_t Lost = std::min(FTail.size(), FForced.size() + 1);
    for (size_t i = 0; i < Lost; ++i) FHost->SendInternalKeyDown(kKeyDelete);
    FTail.erase(0, Lost);
    FExpr->StepBack();
    RefitTail();
  }
  FSelectionStore.clear();
  ClearForced();
  return false;
}

bool TcxMaskEditRegExprExMode::PressLeft() {
  ResyncEx();
  ClearForced();
  if (FHead.empty()) return true;
  const int Length = FHost->SelLength();
  if (Length > 0 && !FHost->Selecting()) {
    if (FHost->CaretPos() == FHost->SelStart() + Length) {
      // Completion is off so that Length steps are Length characters. Switching it on again can
      // step over forced characters, which the step back undoes.
      Completion(false);
      for (int i = 0; i < Length; ++i) MoveLeft();
      ClearForced();
      Completion(true);
      if (!FForced.empty()) FExpr->StepBack();
    }
    return true;
  }
  FExpr->StepBack();
  // When the step covers the forced prefix alone, no typed character goes with it, so the one
  // added below is taken off beforehand: a prefix of 2 moves 2 characters, not 3.
  int Count = FDeletedForced;
  if (FExpr->IsAtStart() && Count > 0 &&
      Count == (FHost->SelStart() != 0 ? FHost->CaretPos() : FHost->SelLength()))
    --Count;
  const size_t Taken = std::min(FHead.size(), size_t(Count) + 1);
  FTail = FHead.substr(FHead.size() - Taken) + FTail;
  FHead.erase(FHead.size() - Taken);
  // The edit control's own Left moves one; the forced characters are skipped here.
  for (size_t i = 1; i < Taken; ++i) FHost->SendInternalKeyDown(37);
  ClearForced();
  return true;
}

bool TcxMaskEditRegExprExMode::PressRight() {
  ResyncEx();
  ClearForced();
  if (FTail.empty()) return true;
  const int Length = FHost->SelLength();
  if (Length > 0 && !FHost->Selecting()) {
    if (FHost->CaretPos() == FHost->SelStart()) {
      Completion(false);
      for (int i = 0; i < Length; ++i) MoveRight();
      ClearForced();
      Completion(true);
    }
    return true;
  }
  MoveRightEx();
  // The key left to the control moves the caret by one; this adds a Right for each forced
  // character MoveRightEx took, so FForced is cleared only afterwards.
  for (size_t i = 0; i < FForced.size(); ++i) FHost->SendInternalKeyDown(39);
  ClearForced();
  return true;
}

bool TcxMaskEditRegExprExMode::PressHome() {
  ResyncEx();
  ClearForced();
  if (!FHead.empty()) {
    FTail = FHead + FTail;
    FHead.clear();
    FExpr->Restart();
  }
  return true;
}

bool TcxMaskEditRegExprExMode::PressEnd() {
  ResyncEx();
  ClearForced();
  Completion(false);
  while (!FTail.empty()) MoveRight();
  Completion(true);
  ClearForced();
  return true;
}

void TcxMaskEditRegExprExMode::TakeText(const String& Text) {
  // The text is read without completion, and switching it on then adds what is forced behind it.
  // The head takes all of that first; with a host, the flag makes ResyncEx walk it back to the
  // actual caret.
  Completion(false);
  if (FExpr->IsCompiled()) {
    FExpr->Restart();
    for (wchar_t c : Text) {
      wchar_t Ch = c;
      FExpr->Advance(Ch);
    }
  }
  ClearForced();
  Completion(true);
  FHead = Text + FForced;
  FTail.clear();
  ClearForced();
  if (FHost) {
    FMouseFlag = true;
    ResyncEx();
  }
  FClipboardTextLength = 0;
}

// --- Choosing and checking ---------------------------------------------------------------

std::unique_ptr<TcxMaskEditCustomMode> CreateMaskEditMode(TcxEditMaskKind Kind, IcxMaskEditModeHost* Host,
                                                          const TcxMaskEditModeOptions& Options) {
  switch (Kind) {
    case emkStandard: return std::make_unique<TcxMaskEditStandardMode>(Host, Options);
    case emkRegExpr: return std::make_unique<TcxMaskEditRegExprMode>(Host, Options);
    default: return std::make_unique<TcxMaskEditRegExprExMode>(Host, Options);
  }
}

void CheckEditMask(TcxEditMaskKind Kind, const String& Mask, const TcxMaskEditModeOptions& Options) {
  // The mode lives only for this call and has no host; a faulty regular expression leaves Compile
  // as an EcxMaskEditError.
  CreateMaskEditMode(Kind, nullptr, Options)->Compile(Mask);
}
