// The spin editor: a mask editor without a mask whose value is a 64-bit
// integer or a double, stepped by two or four spin buttons, the arrow and page
// keys and the wheel, with optional bounds. While the user types, the text is
// the value; while the user spins, the editor keeps the number itself and
// shows its text. The numbers' arithmetic is cxSpinEditValues', the buttons'
// places cxSpinEditLayout's; this unit puts them into an editor.
#pragma once

#include "cxMaskEdit_win.h"
#include "cxSpinEditLayout.h"
#include "cxSpinEditValues.h"

VAMIRE_ENUM_NAMES(TcxSpinEditButtonsPosition, L"sbpHorzLeftRight", L"sbpHorzRight", L"sbpVert")
VAMIRE_ENUM_NAMES(TcxSpinEditValueType, L"vtInt", L"vtFloat")

// What the spin editor stands on: the mask editor, whose mask it never sets.
using TcxSpinEditBaseProperties = TcxCustomMaskEditProperties;
using TcxSpinEditBase = TcxCustomMaskEdit;
using TcxFilterSpinEditBaseHelper = TcxFilterMaskEditHelper;

class TcxCustomSpinEdit;
class TcxCustomSpinEditProperties;

// A number variant of the value type, and back: an integer variant keeps all
// 64 bits, a double one is rounded into the type.
Variant SpinNumberToVariant(const TcxSpinNumber& ANumber);
TcxSpinNumber SpinNumberOfVariant(const Variant& AValue, const TcxSpinEditRange& ARange);
// Whether ANumber lies below the minimum or above the maximum in force.
void SpinNumberOutside(const TcxSpinNumber& ANumber, const TcxSpinEditRange& ARange, bool& ABelow, bool& AAbove);

// AText: the typed text; AValue: the number it stands for; clear Error to accept it.
using TcxSpinEditGetValueEvent =
    TMethod<void(TObject* Sender, const String& AText, Variant& AValue, String& ErrorText, bool& Error)>;

// --- Buttons and assigned values ------------------------------------------------------------
class TcxSpinEditButtons : public TPersistent {
  VAMIRE_CLASS(TcxSpinEditButtons, TPersistent)
 public:
  using TCreateArg = TPersistent;
  explicit TcxSpinEditButtons(TPersistent* AOwner) : FOwner(AOwner) {}
  static TObject* CreateFresh() { return new TcxSpinEditButtons(nullptr); }
  // Another object's three values with one report of the owner.
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() override { return FOwner; }

  TcxSpinEditButtonsPosition Position() const { return FPosition; }
  void SetPosition(TcxSpinEditButtonsPosition Value) { SetField(FPosition, Value); }
  bool ShowFastButtons() const { return FShowFastButtons; }
  void SetShowFastButtons(bool Value) { SetField(FShowFastButtons, Value); }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { SetField(FVisible, Value); }
  // The edit buttons these settings ask for: 0 hidden, 4 with fast buttons, else 2.
  int ButtonCount() const { return !FVisible ? 0 : FShowFastButtons ? 4 : 2; }

 private:
  template <class T>
  void SetField(T& AField, const T& AValue) {
    if (AField == AValue) return;
    AField = AValue;
    if (auto* owner = dynamic_cast<TcxCustomEditProperties*>(FOwner)) owner->Changed();
  }
  TPersistent* FOwner;
  TcxSpinEditButtonsPosition FPosition = sbpVert;
  bool FShowFastButtons = false;
  bool FVisible = true;
};

class TcxSpinEditPropertiesValues : public TcxTextEditPropertiesValues {
  VAMIRE_CLASS(TcxSpinEditPropertiesValues, TcxTextEditPropertiesValues)
 public:
  using TCreateArg = TcxCustomEditProperties;
  explicit TcxSpinEditPropertiesValues(TcxCustomEditProperties* AOwner) : TcxTextEditPropertiesValues(AOwner) {}
  static TObject* CreateFresh() { return new TcxSpinEditPropertiesValues(nullptr); }
  void Assign(TPersistent* Source) override;
  void ClearAssignedFlags() override;
  bool ValueType() const { return FValueType; }
  void SetValueType(bool Value);

 private:
  bool FValueType = false;
};

// --- Properties -----------------------------------------------------------------------------
class TcxCustomSpinEditProperties : public TcxSpinEditBaseProperties {
  VAMIRE_TEXT_EDIT_PROPERTIES_CLASS(TcxCustomSpinEditProperties, TcxSpinEditBaseProperties)
 public:
  using TCreateArg = TPersistent;
  explicit TcxCustomSpinEditProperties(TPersistent* AOwner) : TcxCustomSpinEditProperties(AOwner, StaticClass()) {}
  ~TcxCustomSpinEditProperties() override;
  void Assign(TPersistent* Source) override;
  // "ZeroIncrement" and "ZeroLargeIncrement": a zero step, which the
  // published properties do not write.
  void DefineProperties(TFiler* Filer) override;

  static TClass GetAssignedValuesClass() { return TcxSpinEditPropertiesValues::StaticClass(); }
  static TClass GetContainerClass();
  static TClass GetViewDataClass();
  static TClass GetViewInfoClass();

  TcxSpinEditPropertiesValues* AssignedValues() const {
    return static_cast<TcxSpinEditPropertiesValues*>(TcxCustomEditProperties::AssignedValues());
  }
  void SetAssignedValues(TcxSpinEditPropertiesValues* Value) { AssignedValues()->Assign(Value); }
  TcxSpinEditButtons* SpinButtons() const { return FSpinButtons; }
  void SetSpinButtons(TcxSpinEditButtons* Value) { FSpinButtons->Assign(Value); }
  bool CanEdit() const { return FCanEdit; }
  void SetCanEdit(bool Value) { SetField(FCanEdit, Value); }
  double Increment() const { return FIncrement; }
  void SetIncrement(double Value) { SetField(FIncrement, Value); }
  double LargeIncrement() const { return FLargeIncrement; }
  void SetLargeIncrement(double Value) { SetField(FLargeIncrement, Value); }
  bool ExceptionOnInvalidInput() const { return FExceptionOnInvalidInput; }
  void SetExceptionOnInvalidInput(bool Value) { SetField(FExceptionOnInvalidInput, Value); }
  bool UseCtrlIncrement() const { return FUseCtrlIncrement; }
  void SetUseCtrlIncrement(bool Value) { SetField(FUseCtrlIncrement, Value); }
  bool WrapAround() const { return FWrapAround; }
  void SetWrapAround(bool Value) { SetField(FWrapAround, Value); }
  // The stored type when assigned; else the data source's (0 integers), and
  // doubles without a data source.
  TcxSpinEditValueType ValueType() const;
  void SetValueType(TcxSpinEditValueType Value);

  bool IsIncrementStored() const { return FIncrement != 1.0; }
  bool IsLargeIncrementStored() const { return FLargeIncrement != 10.0; }
  bool IsValueTypeStored() const { return AssignedValues()->ValueType(); }
  bool IsMaxValueStored() const { return AssignedValues()->MaxValue(); }
  bool IsMinValueStored() const { return AssignedValues()->MinValue(); }

  // --- Virtual operations, in slot order
  virtual bool LimitsSpin() { return true; }
  // 2 wraps, 1 stops at a bound, 0 refuses a step past it.
  virtual int GetSpinLimitMode();
  // The bound in the value type, or the type's limit where none is in force.
  virtual Variant GetEffectiveMaxValue();
  virtual Variant GetEffectiveMinValue();
  virtual bool ValidatesNumericText() { return true; }
  // Null and an empty text count as 0; the result is in the value type.
  virtual Variant ToValueTypeOrZero(const Variant& AValue);
  virtual bool KeepsSelectionOnSpin() { return false; }

  // Minus or plus Increment (kinds 0, 1) or LargeIncrement (2, 3); EdxException otherwise.
  double GetIncrement(int AKind);
  Variant GetTypeLimit(bool ALower);
  bool IsInValueTypeRange(double X);
  // A number converted to the value type (integers round halves to even); any
  // other value unchanged.
  Variant ToValueType(const Variant& AValue);
  // False, with AValue unassigned, when the text is no number of the value type.
  bool TextToNumber(const String& AText, Variant& AValue);
  // A number below the minimum in force becomes it, one above the maximum that.
  Variant ClampToBounds(const Variant& AValue);
  // The settings as the numbers' arithmetic takes them.
  TcxSpinEditRange Range();
  // AValue (a number or its text) as the number it stands for, in the value
  // type; false when it stands for none or does not fit the type.
  bool ToEditNumber(Variant& AValue);

  // --- Operations of the text properties
  // Inside an update without a report: as many edit buttons as SpinButtons asks for.
  void FirePropertiesChanged() override;
  using TcxSpinEditBaseProperties::IsEditValueValid;
  bool IsEditValueValid(const Variant& AValue, bool AEditing) override;
  // The typed text (or, when not typed, the number spun to) brought inside the
  // bounds, or refused; then OnValidate.
  bool ValidateDisplayValue(Variant& ADisplayValue, String& AErrorText, bool& AError, TcxCustomEdit* AEdit) override;
  bool IsValueFormattingSupported() override;
  Variant GetEmptyDisplayValue() override;
  bool IsEditValueNumeric() override { return true; }
  // A text that is no number is refused; one outside the bounds becomes its plain number.
  bool IsDisplayValueValid(Variant& AValue, bool AEditing) override;
  // The spin view data, with the key-pressed button of the style's editor.
  TcxCustomEditViewData* CreateViewData(TcxContainerStyle* AStyle, bool AIsHosted, bool AFlag = false) override;

  TcxSpinEditGetValueEvent OnGetValue;

 protected:
  TcxCustomSpinEditProperties(TPersistent* AOwner, TClass AKind);

 private:
  template <class T>
  void SetField(T& AField, const T& AValue) {
    if (AField == AValue) return;
    AField = AValue;
    Changed();
  }
  void ReadZeroIncrement(TReader* Reader);
  void ReadZeroLargeIncrement(TReader* Reader);
  void WriteZeroIncrement(TWriter* Writer);
  void WriteZeroLargeIncrement(TWriter* Writer);

  TcxSpinEditButtons* FSpinButtons = nullptr;
  bool FCanEdit = true;
  double FIncrement = 1.0;
  double FLargeIncrement = 10.0;
  bool FExceptionOnInvalidInput = false;
  bool FUseCtrlIncrement = false;
  bool FWrapAround = false;
  TcxSpinEditValueType FValueType = vtInt;
};

class TcxSpinEditProperties : public TcxCustomSpinEditProperties {
  VAMIRE_TEXT_EDIT_PROPERTIES_CLASS(TcxSpinEditProperties, TcxCustomSpinEditProperties)
 public:
  using TCreateArg = TPersistent;
  explicit TcxSpinEditProperties(TPersistent* AOwner) : TcxCustomSpinEditProperties(AOwner, StaticClass()) {}
};

// --- View info and view data ------------------------------------------------------------------
class TcxSpinEditViewInfo : public TcxCustomTextEditViewInfo {
  VAMIRE_CLASS(TcxSpinEditViewInfo, TcxCustomTextEditViewInfo)
 public:
  TcxSpinEditViewInfo() = default;

  // A skin's spin button, else the plain arrows of the button's kind.
  void DrawButtonContent(TcxCanvas* ACanvas, int AButtonIndex, const TRect& AContentRect, TColor APenColor,
                         TColor ABrushColor, bool ANeedOffsetContent) override;
  // The spin theme's part instead of a push button's.
  void DrawNativeButton(TcxCanvas* ACanvas, TcxEditButtonViewInfo* B, TRect& AContentRect) override;
  // Flat looks draw their lines only where a button faces the text or another
  // button: the editor's border lies on the other sides.
  void DrawButtonBorderHotFlat(TcxCanvas* ACanvas, int AButtonIndex, TRect& R, TColor& APenColor,
                               TColor& ABrushColor) override;
  void DrawButtonBorderUltraFlat(TcxCanvas* ACanvas, int AButtonIndex, TRect& R, TColor& ABrushColor) override;
  // Then the line between two themed buttons, in the background colour.
  void PaintBackgroundAndBorder(TcxCanvas* ACanvas) override;
  void Assign(TcxContainerViewInfo* AViewInfo) override;
  void Shift(int DX, int DY) override;

  int ArrowSize = 0;
  TcxSpinEditButtonsPosition ButtonsPosition = sbpVert;
  bool ShowFastButtons = false;
  // Both ends of the line between two themed buttons; no line when equal.
  TPoint DelimiterFrom, DelimiterTo;
};

class TcxSpinEditViewData : public TcxCustomTextEditViewData {
  VAMIRE_CLASS(TcxSpinEditViewData, TcxCustomTextEditViewData)
 public:
  TcxSpinEditViewData(TcxCustomEditProperties* AProperties, TcxContainerStyle* AStyle, bool AIsHosted)
      : TcxCustomTextEditViewData(AProperties, AStyle, AIsHosted) {}
  TcxCustomSpinEditProperties* SpinProperties() const {
    return static_cast<TcxCustomSpinEditProperties*>(Properties);
  }

  void Calculate(TcxCanvas* ACanvas, const TRect& ABounds, const TPoint& P, int AButtonCode, TShiftState AShift,
                 TcxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override;
  // The buttons go where the spin layout puts them, not side by side.
  TcxEditButtonsLayout CalcButtonsLayout(TcxCanvas* ACanvas, TcxCustomEditViewInfo* AViewInfo, const TRect& ASpace,
                                         const std::vector<TcxEditButtonLayoutItem>& AItems, bool AStretch) override;
  void InitButtonViewInfo(TcxEditButtonViewInfo* AButtonViewInfo, TcxEditButton* AButton) override;
  // The text keeps clear of the buttons on its left.
  void CalcButtons(TcxCanvas* ACanvas, TcxCustomEditViewInfo* AViewInfo, const TPoint& P, int AButtonCode,
                   TShiftState AShift, bool AIsMouseEvent) override;
  // The spin parts and states are set with the layout, in Calculate.
  void CalcButtonNativeState(TcxEditButtonViewInfo*) override {}
  // No hot button while a key holds one pressed.
  bool CanButtonBeHot() override { return KeyPressedButton == 0; }
  bool IsButtonDrawnPressed(int AButtonIndex) override { return AButtonIndex + 1 == KeyPressedButton; }
  bool IsFixedWidthButton(int AButtonIndex) override;
  // The buttons' places and looks do not follow the text.
  bool KeepsViewOnTextChange() override;

  // The spin kind plus 1 of the button a key holds pressed, 0 none.
  int KeyPressedButton = 0;

 private:
  // The spin theme is drawn (and no handler draws the buttons' background).
  bool UsesSpinTheme(TcxCustomEditViewInfo* AViewInfo) const;
  TcxSpinButtonSizes CalcSizes(TcxCanvas* ACanvas, TcxCustomEditViewInfo* AViewInfo, const TRect& ASpace,
                               int AVerticalWidth, int& AArrowSize) const;
};

// --- The editor -----------------------------------------------------------------------------
class TcxCustomSpinEdit : public TcxSpinEditBase {
  VAMIRE_CLASS(TcxCustomSpinEdit, TcxSpinEditBase)
 public:
  explicit TcxCustomSpinEdit(TComponent* AOwner)
      : TcxCustomSpinEdit(AOwner, TcxCustomSpinEditProperties::StaticClass()) {}
  ~TcxCustomSpinEdit() override;
  static TClass GetPropertiesClass() { return TcxCustomSpinEditProperties::StaticClass(); }
  TcxCustomSpinEditProperties* ActiveSpinProperties() {
    return static_cast<TcxCustomSpinEditProperties*>(ActiveProperties());
  }

  // The number the editor stands for: the typed text's while typed, else the
  // number last spun to or shown; outside the focus the edit value's.
  Variant Value() { return GetValue(); }
  // Numbers only; one the properties do not take (1.5 for integers) is ignored.
  void SetValue(const Variant& AValue) { WriteValue(AValue); }
  const Variant& InternalValue() const { return FInternalValue; }
  bool TextTyped() const { return FTextTyped; }
  int KeyPressedButton() const { return FKeyPressedButton; }
  // The repeat timer while a spin button is held with the mouse, else null.
  TcxTimer* SpinTimer() const { return FSpinTimer; }

  // --- Virtual operations, in slot order
  // The step of a kind; integers round it, halves to even.
  virtual double GetSpinIncrement(int AKind);
  virtual Variant GetValue();
  virtual String ValueToDisplayText(const Variant& AValue);
  virtual void WriteValue(const Variant& AValue);
  // One step; answers whether the shown text changed.
  virtual bool DoSpin(int AKind);

  // The number one step of AKind away, or false when there is none.
  bool CalcNewValue(int AKind, Variant& ANewValue);
  // The number a text stands for: an empty text Null (or 0 where the data
  // treats it so), a text that is no number what OnGetValue makes of it;
  // false with AErrorText (empty unless ExceptionOnInvalidInput) when it stays
  // none. ARaiseOnError raises what it would report.
  bool DisplayTextToValue(const Variant& ADisplayValue, bool ARaiseOnError, String& AErrorText, Variant& AValue);
  bool HasOnGetValue();
  void StopSpinning();

  // --- Operations of the text editor
  Variant InternalGetEditingValue() override { return GetValue(); }
  bool IsValidCharForData(wchar_t AChar) override;
  void ChangeHandler(TObject* Sender) override;
  void PropertiesChanged(TObject* Sender) override;
  void UpdateDisplayFromValue() override;
  void UpdateValueFromDisplay() override;
  void DisplayToEditValue(const Variant& ADisplayValue, Variant& AEditValue, bool AEditFocused) override;
  void ClearSelection() override;
  void CutToClipboard() override;
  void PasteFromClipboard() override;
  void DoLookupCompletion() override;
  TcxContainerStyleValues GetUnstoredStyleValues() override;
  bool RefreshViewState(const TPoint& P, int AButtonCode, TShiftState AShift, bool ANotify) override;
  void DoButtonDown(int AButtonIndex) override;

 protected:
  TcxCustomSpinEdit(TComponent* AOwner, TClass APropertiesClass);

  void HandleEditKey(uint16_t& Key, TShiftState Shift) override;
  void DoEditKeyPress(wchar_t& Key) override;
  void DoEditKeyUp(uint16_t& Key, TShiftState Shift) override;
  void FocusChanged() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;

 private:
  // The value, its text and the next value for a known focus state.
  Variant ValueWhen(bool AFocused);
  String DisplayTextWhen(const Variant& AValue, bool AFocused);
  bool CalcNewValueWhen(int AKind, Variant& ANewValue, bool AFocused);
  void SetInternalValue(const Variant& AValue);
  void SetKeyPressedButton(int ACode);
  // True when the last view found the pointer off the editor, no refresh waits
  // and no held button repeats: nothing since has moved the pointer onto it.
  bool PointerKnownOff();
  void StartSpinTimer();
  void SpinTimerTick(TObject* Sender);
  // An OnGetValue handler's answer for a text that is no number.
  void DoGetValue(const Variant& ADisplayValue, Variant& AValue, String& AErrorText, bool& AError);
  // The clipboard and clearing operations run as typing when the text may be edited.
  template <class F>
  void AsTyping(F AOperation);

  Variant FInternalValue;
  bool FTextTyped = false;
  bool FTyping = false;
  int FKeyPressedButton = 0;
  TcxTimer* FSpinTimer = nullptr;
};

class TcxSpinEdit : public TcxCustomSpinEdit {
  VAMIRE_CLASS(TcxSpinEdit, TcxCustomSpinEdit)
 public:
  using TCreateArg = TComponent;
  explicit TcxSpinEdit(TComponent* AOwner) : TcxCustomSpinEdit(AOwner, TcxSpinEditProperties::StaticClass()) {}
  static TClass GetPropertiesClass() { return TcxSpinEditProperties::StaticClass(); }
  TcxSpinEditProperties* Properties() const {
    return static_cast<TcxSpinEditProperties*>(TcxCustomEdit::Properties());
  }
  void SetProperties(TcxSpinEditProperties* Value) { TcxCustomEdit::Properties()->Assign(Value); }
  // Value as a form file holds it: a plain number, written when not 0.
  double StreamedValue() { return VarIsNumeric(Value()) ? Value().AsDouble() : 0.0; }
  void SetStreamedValue(double AValue);
};

// A filter value typed into a spin editor, which stays editable.
class TcxFilterSpinEditHelper : public TcxFilterSpinEditBaseHelper {
  VAMIRE_CLASS_META(TcxFilterSpinEditHelper, TcxFilterSpinEditBaseHelper,
                    TcxFilterEditHelperClassOf<TcxFilterSpinEditHelper>)
 public:
  TcxFilterSpinEditHelper() = default;
  static TClass GetEditorClass() { return TcxSpinEdit::StaticClass(); }
  static bool KeepsEditButtons() { return true; }
  // Operators 1 to 6, 9 and 10; extended also 11 to 14.
  static void GetAllowedOperators(TcxCustomEditProperties*, bool, bool, uint64_t& AOperators, bool AExtended);
  static void PreparePropertiesForFilter(TcxCustomFilterEditHelperClass AHelper, TcxCustomEditProperties* AProperties,
                                         TcxCustomEditProperties* ASource, bool AKeepButtons);
};

extern const TUnitEntry cxSpinEditUnit;
