// The spin editor's numbers without a window: the value type and its limits,
// the four step kinds, stepping with the three limit modes, reading a typed text
// as a number, which typed characters are wanted, and the check on leaving the
// editor. The editor and its properties keep one of these and ask it.
#pragma once

#include <cstdint>

#include "SysUtils.h"
#include "cxTextEdit.h"

enum TcxSpinEditValueType { vtInt, vtFloat };

enum TcxSpinEditButtonsPosition { sbpHorzLeftRight, sbpHorzRight, sbpVert };

// The step kinds; each is also the index of the spin button that makes it.
constexpr int cxSpinBackward = 0, cxSpinForward = 1, cxSpinFastBackward = 2, cxSpinFastForward = 3;

// What a step does at a bound.
constexpr int cxSpinLimitRefuse = 0, cxSpinLimitStop = 1, cxSpinLimitWrap = 2;

// A number in one of the two value types; Int is used for vtInt, Float for vtFloat.
struct TcxSpinNumber {
  TcxSpinEditValueType Type = vtInt;
  int64_t Int = 0;
  double Float = 0;

  static TcxSpinNumber OfInt(int64_t V) { return {vtInt, V, 0}; }
  static TcxSpinNumber OfFloat(double V) { return {vtFloat, 0, V}; }
  double AsDouble() const { return Type == vtInt ? double(Int) : Float; }
  bool operator==(const TcxSpinNumber& Other) const {
    return Type == Other.Type && (Type == vtInt ? Int == Other.Int : Float == Other.Float);
  }
  bool operator!=(const TcxSpinNumber& Other) const { return !(*this == Other); }
};

// The plain number text: the runtime's integer or float text.
String SpinNumberToText(const TcxSpinNumber& Value);

class TcxSpinEditRange {
 public:
  TcxSpinEditValueType ValueType = vtInt;
  TcxValueBounds Bounds;
  double Increment = 1.0;
  double LargeIncrement = 10.0;
  bool WrapAround = false;
  bool LimitsSpin = true;

  // Minus or plus Increment or LargeIncrement; raises EdxException for a kind
  // outside 0..3.
  double GetIncrement(int Kind) const;
  // The step in the value type: integers round it, halves to even.
  double GetSpinIncrement(int Kind) const;
  int GetSpinLimitMode() const;
  TcxSpinNumber GetTypeLimit(bool Lower) const;
  bool IsInValueTypeRange(double X) const;
  // X in the value type; integers round halves to even and saturate at the
  // type's limits, which a double may lie beyond.
  TcxSpinNumber ToValueType(double X) const;
  TcxSpinNumber GetEffectiveMinValue() const;
  TcxSpinNumber GetEffectiveMaxValue() const;
  // A number below an enforced minimum becomes the minimum, one above an
  // enforced maximum the maximum.
  double ClampToBounds(double Value) const;

  // Integers through the runtime's 64-bit conversion (it also reads "$10" as
  // 16); doubles with the runtime's decimal separator, inside the type's range.
  bool TextToNumber(const String& Text, TcxSpinNumber& Value) const;

  // Bound minus V toward the lower (Upper false) or the upper bound, never
  // leaving the value type's range.
  TcxSpinNumber BoundDistance(const TcxSpinNumber& V, bool Upper) const;
  // V moved by Delta under the limit mode; false when the step is refused.
  bool AddDelta(const TcxSpinNumber& V, double Delta, TcxSpinNumber& Result) const;
  // The value one step of Kind away from V; false when there is none.
  bool CalcNewValue(const TcxSpinNumber& V, int Kind, TcxSpinNumber& Result) const;

  // Whether a typed character suits the value type (or is a control character,
  // or one of ValidChars). Without CanEdit no character that would change the
  // text is wanted; an OnGetValue handler lets every character through.
  bool IsValidCharForData(wchar_t Ch, bool CanEdit, bool HasOnGetValue, const String& ValidChars) const;

  // The check on leaving the editor for a typed Text: false with ErrorText
  // ("" for the silent refusal) when it is no number, or, with
  // ExceptionOnInvalidInput, outside the bounds; otherwise true with the number
  // (brought inside the bounds) as Display.
  bool ValidateText(const String& Text, bool ExceptionOnInvalidInput, String& Display, String& ErrorText) const;

 private:
  bool IsInt() const { return ValueType == vtInt; }
};

// '.' and ',' typed into a spin editor stand for the locale's decimal separator.
wchar_t SpinEditKeyChar(wchar_t Key);
