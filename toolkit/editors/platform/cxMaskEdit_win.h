// The mask editor: the text editor with an input mask. The mask (its text and
// kind) lives in the properties; the editor owns one mode of the kind's class
// (cxMaskEditModes.h) and asks it about every key, caret move, click, paste,
// validity check and conversion between display text and value. Without a
// mask (an empty mask or one of blanks only) every path is the text
// editor's: the drop-down kinds and the spin editor build on this unmasked
// way.
#pragma once

#include <memory>

#include "cxMaskEditModes.h"
#include "cxTextEdit_control_win.h"

VAMIRE_ENUM_NAMES(TcxEditMaskKind, L"emkStandard", L"emkRegExpr", L"emkRegExprEx")

using TcxEditMask = String;

class TcxCustomMaskEdit;

// --- Properties -----------------------------------------------------------------------------
class TcxCustomMaskEditProperties : public TcxCustomTextEditProperties {
  VAMIRE_TEXT_EDIT_PROPERTIES_CLASS(TcxCustomMaskEditProperties, TcxCustomTextEditProperties)
 public:
  using TCreateArg = TPersistent;
  explicit TcxCustomMaskEditProperties(TPersistent* AOwner) : TcxCustomMaskEditProperties(AOwner, StaticClass()) {}
  ~TcxCustomMaskEditProperties() override;
  // The text settings, then the kind before the mask, so the mask compiles with it.
  void Assign(TPersistent* Source) override;

  static TClass GetContainerClass();
  // The mode class that serves a kind.
  static TClass GetModeClass(TcxEditMaskKind AKind);

  bool AlwaysShowBlanksAndLiterals() const { return FAlwaysShowBlanksAndLiterals; }
  void SetAlwaysShowBlanksAndLiterals(bool Value);
  bool CaseInsensitive() const { return FCaseInsensitive; }
  // Stays true while CharCase converts the letters; always reports a change.
  void SetCaseInsensitive(bool Value);
  // The stored mask; a blank standard mask is the data source's mask, if any.
  TcxEditMask EditMask() const;
  // Compiled in a bare mode before it is stored: a regular expression with
  // errors raises EcxMaskEditError and leaves the stored mask as it was.
  void SetEditMask(const TcxEditMask& Value);
  bool IgnoreMaskBlank() const { return FIgnoreMaskBlank; }
  void SetIgnoreMaskBlank(bool Value) { FIgnoreMaskBlank = Value; }
  TcxEditMaskKind MaskKind() const { return FMaskKind; }
  void SetMaskKind(TcxEditMaskKind Value);
  bool IsMasked() const { return !IsBlankMask(EditMask()); }
  bool IsEditMaskStored() const { return !FEditMask.empty(); }
  // Some mask text is set, if only blanks: the inner control then stays
  // writable and 0x800 goes. A blank standard mask counts too, though the
  // getter answers the data source's mask for it.
  bool HasMaskText() const { return !FEditMask.empty() || !EditMask().empty(); }
  // What a mode reads of these settings.
  TcxMaskEditModeOptions ModeOptions() const;

  // --- Overrides
  void SetCharCase(TEditCharCase Value) override;
  // Masked, MaxLength stays 0.
  void MaxLengthChanged() override;
  bool UseLookupData() override;
  using TcxCustomTextEditProperties::IsEditValueValid;
  bool IsEditValueValid(const Variant& AValue, bool AEditing) override;
  bool IsDisplayFormatUsed() override { return !IsMasked(); }
  // The text editor's flags, less 0x800 while a mask text is set.
  unsigned GetEditCapabilities() override;
  void FirePropertiesChanged() override;
  void PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool AEditing) override;
  bool ValidateDisplayValue(Variant& ADisplayValue, String& AErrorText, bool& AError, TcxCustomEdit* AEdit) override;

 protected:
  TcxCustomMaskEditProperties(TPersistent* AOwner, TClass AKind);

 private:
  // The editor clears and restores the stored mask when the kind changes family.
  friend class TcxCustomMaskEdit;
  // A mode without an editor that compiled the current mask; null unmasked.
  std::unique_ptr<TcxMaskEditCustomMode> CreateCompiledMode() const;

  std::unique_ptr<TcxMaskEditCustomMode> FTempMode;
  bool FAlwaysShowBlanksAndLiterals = false;
  bool FCaseInsensitive = true;
  bool FMaxLengthGuard = false;
  TcxEditMask FEditMask;
  bool FIgnoreMaskBlank = false;
  TcxEditMaskKind FMaskKind = emkStandard;
};

class TcxMaskEditProperties : public TcxCustomMaskEditProperties {
  VAMIRE_TEXT_EDIT_PROPERTIES_CLASS(TcxMaskEditProperties, TcxCustomMaskEditProperties)
 public:
  using TCreateArg = TPersistent;
  explicit TcxMaskEditProperties(TPersistent* AOwner) : TcxCustomMaskEditProperties(AOwner, StaticClass()) {}

 protected:
  TcxMaskEditProperties(TPersistent* AOwner, TClass AKind) : TcxCustomMaskEditProperties(AOwner, AKind) {}
};

// --- The editor -----------------------------------------------------------------------------
class TcxCustomMaskEdit : public TcxCustomTextEdit {
  VAMIRE_CLASS(TcxCustomMaskEdit, TcxCustomTextEdit)
  class THost;

 public:
  explicit TcxCustomMaskEdit(TComponent* AOwner)
      : TcxCustomMaskEdit(AOwner, TcxCustomMaskEditProperties::StaticClass()) {}
  ~TcxCustomMaskEdit() override;
  static TClass GetPropertiesClass() { return TcxCustomMaskEditProperties::StaticClass(); }

  TcxCustomMaskEditProperties* ActiveMaskProperties() {
    return static_cast<TcxCustomMaskEditProperties*>(ActiveProperties());
  }
  // The mode serving the current kind; it exists for the editor's whole life.
  TcxMaskEditCustomMode* Mode() const { return FMode.get(); }
  bool IsMasked() { return ActiveMaskProperties()->IsMasked(); }
  // The inner control's current text, whatever the mask.
  String GetCurrentText();
  // The value form of the empty text (masked), else empty.
  String GetEmptyMaskText();
  bool IsCursorAtBegin();
  bool IsCursorAtEnd();
  // Shift held at the last key, or a drag under way.
  bool Selecting() const { return FSelecting; }

  // --- Virtual operations the mask editor adds, in slot order
  // Every new text of the editor goes to the mode.
  virtual bool NeedsModeTextSync() { return true; }
  // A descendant may veto a typed character at a 1-based position or change
  // it (true with Ch 0 beeps).
  virtual bool IsCharAllowedAt(wchar_t& /*Ch*/, int /*Position*/) { return true; }
  // Shows the current text again through the mask.
  virtual void ReapplyText();

  // --- Overrides
  void Loaded() override;
  void ChangeHandler(TObject* Sender) override;
  void InternalSetDisplayValue(const Variant& ADisplayValue) override;
  void PropertiesChanged(TObject* Sender) override;
  void UpdateDisplayFromValue() override;
  void CutToClipboard() override;
  void PasteFromClipboard() override;
  void DisplayToEditValue(const Variant& ADisplayValue, Variant& AEditValue, bool AEditFocused) override;
  bool IsPlainTextEditable() override;
  String GetInnerText() override;
  bool SetInnerText(const String& AText) override;
  void UpdateMaskedText() override;
  // Masked, assigning the selected text is a paste.
  void SetSelText(const String& AText) override;
  void AfterSetSelText() override;
  void ApplyReadOnlyToInnerEdit() override;
  void InnerEditAfterWndProc(TMessage& Message) override;
  // Masked, a host's activation by a key is not drawn step by step: the EDIT
  // is kept from redrawing until the key has gone through the mask.
  void HookInnerEditWindow() override;
  void UnhookInnerEditWindow() override;

 protected:
  TcxCustomMaskEdit(TComponent* AOwner, TClass APropertiesClass);
  TcxCustomMaskEdit(TComponent* AOwner, TClass APropertiesClass, TClass AInnerEditClass);

  void DblClick() override;
  void DoEnter() override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyPress(wchar_t& Key) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void HandleEditKey(uint16_t& Key, TShiftState Shift) override;
  void DoEditKeyPress(wchar_t& Key) override;

  // Keys and characters the inner control carries out as if typed, unseen by
  // the editor's handlers.
  void SendInternalKeyDown(uint16_t Key);
  void SendInternalChar(wchar_t Ch);
  void SendInternalText(const String& AText);
  // Selection moves the mode makes without hearing of them again.
  void SetSelStartInternal(int Position);
  void SetSelLengthInternal(int Length);
  // The editor's text handed to the mode.
  void SyncModeText(const String& AText);

 private:
  struct TSelectionBatch;
  struct TTextChange;
  void InitializeMaskEdit();
  // The selection the mode asked for: kept during a batch, else made at once.
  void SetInnerSelection(int AStart, int AEnd);
  void FlushSelection();
  // The mode when a mask is set and compiled, its settings current; else null.
  TcxMaskEditCustomMode* ActiveMode();
  // The display again from the value, and the mode in step with it.
  void RefreshFromValue();
  // The inner control's text made AText by replacing only what differs;
  // false when there is no window to do it in.
  bool ReplaceChangedText(const String& AText);

  std::unique_ptr<THost> FHost;
  std::unique_ptr<TcxMaskEditCustomMode> FMode;
  bool FInternalSelection = false;
  int FSelectionBatch = 0;
  bool FPendingSelection = false;
  int FPendingStart = 0;
  int FPendingEnd = 0;
  // The inner control's text as last read during a key's work; any change of
  // the text forgets it.
  String FBatchText;
  bool FBatchTextKnown = false;
  bool FInternalKey = false;
  bool FSelecting = false;
  // Redraw of the EDIT is off for an activation by a key (masked when it began).
  bool FRedrawHeld = false;
  String FValueText;
  TEditCharCase FModeCharCase = ecNormal;
  TcxEditEchoMode FModeEchoMode = eemNormal;
};

class TcxMaskEdit : public TcxCustomMaskEdit {
  VAMIRE_CLASS(TcxMaskEdit, TcxCustomMaskEdit)
 public:
  using TCreateArg = TComponent;
  explicit TcxMaskEdit(TComponent* AOwner) : TcxCustomMaskEdit(AOwner, TcxMaskEditProperties::StaticClass()) {}
  static TClass GetPropertiesClass() { return TcxMaskEditProperties::StaticClass(); }
  TcxMaskEditProperties* Properties() const {
    return static_cast<TcxMaskEditProperties*>(TcxCustomEdit::Properties());
  }
  void SetProperties(TcxMaskEditProperties* Value) { TcxCustomEdit::Properties()->Assign(Value); }

 protected:
  TcxMaskEdit(TComponent* AOwner, TClass APropertiesClass) : TcxCustomMaskEdit(AOwner, APropertiesClass) {}
};

// How a filter row edits a masked value.
class TcxFilterMaskEditHelper : public TcxFilterTextEditHelper {
  VAMIRE_CLASS_META(TcxFilterMaskEditHelper, TcxFilterTextEditHelper,
                    TcxFilterEditHelperClassOf<TcxFilterMaskEditHelper>)
 public:
  TcxFilterMaskEditHelper() = default;
  static TClass GetEditorClass() { return TcxMaskEdit::StaticClass(); }
  static void GetAllowedOperators(TcxCustomEditProperties* AProperties, bool AValueIsString, bool,
                                  uint64_t& AOperators, bool AExtended);
  static void PreparePropertiesForFilter(TcxCustomFilterEditHelperClass AHelper, TcxCustomEditProperties* AProperties,
                                         TcxCustomEditProperties* ASource, bool AKeepButtons);
};

extern const TUnitEntry cxMaskEditUnit;
