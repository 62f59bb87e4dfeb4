// The ways a mask editor applies its mask, each a strategy the editor asks on
// every key, caret move, click, paste and conversion: overwrite editing in a
// fixed-length standard mask, and insert editing that keeps the text a prefix
// of a match of a regular expression. The editor is reached through a host
// interface, so the modes run against a simulated edit buffer as well.
#pragma once

#include <cstdint>
#include <memory>

#include "System.h"
#include "cxEditConsts.h"
#include "cxRegExpr.h"
#include "cxStandardMask.h"

enum TcxEditMaskKind { emkStandard, emkRegExpr, emkRegExprEx };

// Raised when a regular-expression mask does not compile.
VAMIRE_EXCEPTION(EcxMaskEditError, EcxEditError)

// Empty, or only space, NUL, tab, line feed, form feed and carriage return.
bool IsBlankMask(const String& Mask);

// The one run of Current that a mode's edit changes into New: a keystroke
// under a mask changes a character or a few in place, and an EDIT told to
// replace that run alone does far less than one given the whole text again.
struct TcxChangedRun {
  size_t Start = 0;
  size_t Length = 0;    // in Current
  String Replacement;   // what takes its place
};
// False when the texts are equal.
bool FindChangedRun(const String& Current, const String& New, TcxChangedRun& Run);

// What a mode needs of its editor.
class IcxMaskEditModeHost {
 public:
  virtual ~IcxMaskEditModeHost() = default;
  virtual bool HasWindow() const = 0;
  virtual String Text() const = 0;
  virtual int SelStart() const = 0;
  virtual int SelLength() const = 0;
  // Where the caret is; differs from SelStart after a right-to-left selection.
  virtual int CaretPos() const = 0;
  // Shift held at the last key, or a mouse drag under way.
  virtual bool Selecting() const = 0;
  virtual void SetSelecting(bool Value) = 0;
  // Shows Text; the editor hands it back to the mode (TakeText).
  virtual void SetInternalDisplayValue(const String& Text) = 0;
  // A caret move the editor reports back to the mode (ClickHandler).
  virtual void SetSelStart(int Position) = 0;
  // Moves that the mode makes without hearing of them again.
  virtual void SetSelStartInternal(int Position) = 0;
  virtual void SetSelLengthInternal(int Length) = 0;
  // Keys and characters the inner control carries out as if typed.
  virtual void SendInternalKeyDown(std::uint16_t Key) = 0;
  virtual void SendInternalChar(wchar_t Ch) = 0;
  // Characters the inner control inserts at the caret as one typed edit: a
  // character with the forced ones it brings repaints and notifies once.
  virtual void SendInternalText(const String& Text) = 0;
  // A descendant's veto on a character at a 1-based position.
  virtual bool IsCharAllowedAt(wchar_t& Ch, int Position) = 0;
  // The program's one replaceable beep.
  virtual void Beep() = 0;
  // A mask compiled while the editor could not show it gives the editor the
  // mask's empty text as its value; a value holding text is kept.
  virtual void AssignEmptyMaskValue(const String& Text) = 0;
};

// The properties a mode reads.
struct TcxMaskEditModeOptions {
  bool BeepOnError = false;
  bool IgnoreMaskBlank = false;
  bool CaseInsensitive = true;
  int CharCase = 0;  // cxCharCaseNormal
};

class TcxMaskEditCustomMode : public TObject {
  VAMIRE_CLASS(TcxMaskEditCustomMode, TObject)
 public:
  // Host null makes a mode without an editor, for compiling and formatting.
  TcxMaskEditCustomMode(IcxMaskEditModeHost* Host, const TcxMaskEditModeOptions& Options)
      : FHost(Host), FOptions(Options) {}

  virtual TcxEditMaskKind ServedMaskKind() const = 0;
  virtual void Compile(const String& Mask) = 0;
  virtual String GetEmptyString() = 0;
  virtual String GetFormattedText(const String& Text, bool TextHasLiterals) = 0;
  virtual String GetStrippedText(const String& Text, bool TextHasLiterals) = 0;
  virtual bool IsFullValidText(const String& Text) = 0;
  virtual void CursorToEnd() = 0;
  virtual bool IsCursorBegin() = 0;
  virtual bool IsCursorEnd() = 0;
  virtual void ClickHandler() = 0;
  virtual void BeforePaste() = 0;
  virtual void AfterPaste() = 0;
  virtual bool PressBackspace() = 0;
  virtual bool PressDelete() = 0;
  virtual bool PressEnd() = 0;
  virtual bool PressHome() = 0;
  virtual bool PressLeft() = 0;
  virtual bool PressRight() = 0;
  virtual bool PressSymbol(wchar_t& Ch) = 0;
  virtual void TakeText(const String& Text) = 0;
  // After a compile that found no live editor: the editor is given the empty
  // text of the mask (nothing in this base).
  virtual void UpdateEditValue() { FNeedsUpdate = false; }

  const String& CompiledMask() const { return FCompiledMask; }
  TcxMaskEditModeOptions& Options() { return FOptions; }
  // Set by the editor before a paste.
  void SetClipboardTextLength(int Length) { FClipboardTextLength = Length; }
  bool NeedsUpdate() const { return FNeedsUpdate; }

 protected:
  // An editor whose window shows what the mode makes.
  bool HasLiveEdit() const { return FHost != nullptr && FHost->HasWindow(); }
  bool IsMasked() const { return !IsBlankMask(FCompiledMask); }
  void BeepIfAllowed() const;

  IcxMaskEditModeHost* FHost;
  TcxMaskEditModeOptions FOptions;
  String FCompiledMask;
  int FClipboardTextLength = 0;
  bool FNeedsUpdate = false;
};

class TcxMaskEditStandardMode : public TcxMaskEditCustomMode {
  VAMIRE_CLASS(TcxMaskEditStandardMode, TcxMaskEditCustomMode)
 public:
  using TcxMaskEditCustomMode::TcxMaskEditCustomMode;

  TcxEditMaskKind ServedMaskKind() const override { return emkStandard; }
  void Compile(const String& Mask) override;
  String GetEmptyString() override { return FMask.EmptyValue(); }
  void UpdateEditValue() override;
  String GetFormattedText(const String& Text, bool TextHasLiterals) override;
  String GetStrippedText(const String& Text, bool TextHasLiterals) override;
  bool IsFullValidText(const String& Text) override;
  void CursorToEnd() override {}
  bool IsCursorBegin() override;
  bool IsCursorEnd() override;
  void ClickHandler() override;
  void BeforePaste() override;
  void AfterPaste() override;
  bool PressBackspace() override;
  bool PressDelete() override;
  bool PressEnd() override;
  bool PressHome() override;
  bool PressLeft() override;
  bool PressRight() override;
  bool PressSymbol(wchar_t& Ch) override;
  void TakeText(const String&) override { ClickHandler(); }

  wchar_t GetBlank() const { return FMask.Blank(); }
  const TcxStandardMask& Mask() const { return FMask; }

 private:
  bool IsLiteralAt(int Index) const;
  TcxStandardMask FMask;
  int FPasteStart = 0;
};

class TcxMaskEditRegExprMode : public TcxMaskEditCustomMode {
  VAMIRE_CLASS(TcxMaskEditRegExprMode, TcxMaskEditCustomMode)
 public:
  TcxMaskEditRegExprMode(IcxMaskEditModeHost* Host, const TcxMaskEditModeOptions& Options);

  TcxEditMaskKind ServedMaskKind() const override { return emkRegExpr; }
  void Compile(const String& Mask) override;
  String GetEmptyString() override { return String(); }
  String GetFormattedText(const String& Text, bool TextHasLiterals) override;
  String GetStrippedText(const String& Text, bool) override { return Text; }
  bool IsFullValidText(const String& Text) override;
  void CursorToEnd() override;
  bool IsCursorBegin() override;
  bool IsCursorEnd() override;
  void ClickHandler() override { FMouseFlag = true; }
  void BeforePaste() override {}
  void AfterPaste() override {}
  bool PressBackspace() override;
  bool PressDelete() override;
  bool PressEnd() override;
  bool PressHome() override;
  bool PressLeft() override;
  bool PressRight() override;
  bool PressSymbol(wchar_t& Ch) override;
  void TakeText(const String& Text) override;

  const String& Head() const { return FHead; }
  const String& Tail() const { return FTail; }
  // The editor hands its properties' setting on at every change of them.
  void SetCaseInsensitive(bool Value);

 protected:
  void Resync();
  bool TailFits();
  void TruncateTail();
  void ExtractSelection();
  void PutBackSelection();
  // Compiles Other from this expression's source; false when this one is not
  // compiled or Other fails.
  bool CompileCopy(TcxRegExpr& Other) const;
  void MoveLeft();
  void MoveRight();

  std::unique_ptr<TcxRegExpr> FExpr;
  bool FMouseFlag = false;
  String FHead;
  String FTail;
  String FSelectionStore;
  bool FTakenFromTail = false;
};

// As the regular-expression mode, and characters the expression forces (only
// one can follow) are inserted by themselves, skipped by the arrows as a unit
// and deleted together with the character before them.
class TcxMaskEditRegExprExMode : public TcxMaskEditRegExprMode {
  VAMIRE_CLASS(TcxMaskEditRegExprExMode, TcxMaskEditRegExprMode)
 public:
  TcxMaskEditRegExprExMode(IcxMaskEditModeHost* Host, const TcxMaskEditModeOptions& Options);

  TcxEditMaskKind ServedMaskKind() const override { return emkRegExprEx; }
  void Compile(const String& Mask) override;
  String GetEmptyString() override;
  String GetFormattedText(const String& Text, bool TextHasLiterals) override;
  bool IsFullValidText(const String& Text) override;
  void CursorToEnd() override;
  void BeforePaste() override { ResyncEx(); }
  bool PressBackspace() override;
  bool PressDelete() override;
  bool PressEnd() override;
  bool PressHome() override;
  bool PressLeft() override;
  bool PressRight() override;
  bool PressSymbol(wchar_t& Ch) override;
  void TakeText(const String& Text) override;

  const String& ForcedText() const { return FForced; }
  void UpdateEditValue() override;

 private:
  void ForcedAdded(wchar_t Ch) { FForced += Ch; }
  void ForcedRemoved() { ++FDeletedForced; }
  void CheckAdded(wchar_t Ch) { FCheckText += Ch; }
  void ClearForced();
  void Completion(bool On) { FExpr->SetAutoComplete(On); }
  void ResyncEx();
  // One character right or left, taking the forced characters next to it along.
  void MoveRightEx();
  void MoveLeftEx();
  void FillTail();
  // Runs a step of the plain mode with completion off.
  void WithoutCompletion(void (TcxMaskEditRegExprExMode::*Step)());
  void ExtractSelectionEx();
  void PutBackSelectionEx();
  // After ExtractSelectionEx: true when the selection began inside the forced
  // head and now begins behind it (the key is then run again).
  bool SkipForcedHead();
  bool KeepForcedHead();
  // The forced characters an expression starts with, through a fresh copy.
  String ForcedPrefix(TcxRegExpr& Copy);
  // Deletions and edits end here: the tail fills in or goes.
  void RefitTail();

  String FForced;
  int FDeletedForced = 0;
  String FCheckText;
};

// The mode class for a mask kind, bound to Host (null for none).
std::unique_ptr<TcxMaskEditCustomMode> CreateMaskEditMode(TcxEditMaskKind Kind, IcxMaskEditModeHost* Host,
                                                          const TcxMaskEditModeOptions& Options);

// A change of kind across the standard and the regular-expression families
// clears the mask; one between the two regular-expression kinds keeps it.
inline bool MaskKindChangeClearsMask(TcxEditMaskKind Old, TcxEditMaskKind New) {
  return (Old == emkStandard) != (New == emkStandard);
}

// What the EditMask setter does before it stores a mask: compiles it in a mode
// without an editor, raising EcxMaskEditError for an expression with errors.
void CheckEditMask(TcxEditMaskKind Kind, const String& Mask, const TcxMaskEditModeOptions& Options);
