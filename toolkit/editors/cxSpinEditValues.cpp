#include "cxSpinEditValues.h"

#include <cmath>
#include <limits>

#include "cxControlsBase.h"
#include "cxEditConsts.h"
#include "dxCore.h"

namespace {

constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
// The float type's limits are the decimal constant, not the largest double.
constexpr double kFloatLimit = 1.7E308;

// Steps Offset (0..N-1) by Delta around a ring of N values; N 0 stands for 2^64.
uint64_t RingStep(uint64_t Offset, int64_t Delta, uint64_t N) {
  if (N == 0) return Offset + uint64_t(Delta);
  if (Delta >= 0) {
    const uint64_t d = uint64_t(Delta) % N;
    return Offset >= N - d ? Offset - (N - d) : Offset + d;
  }
  // The magnitude of a negative 64-bit number, -2^63 included.
  const uint64_t d = (uint64_t(0) - uint64_t(Delta)) % N;
  return Offset >= d ? Offset - d : Offset + (N - d);
}

// No assumption that Low <= High: a bound given beyond the type's limit may cross it.
double ClampInside(double X, double Low, double High) { return X < Low ? Low : X > High ? High : X; }

}  // namespace

String SpinNumberToText(const TcxSpinNumber& Value) {
  return Value.Type == vtInt ? IntToStr(Value.Int) : FloatToStr(Value.Float);
}

double TcxSpinEditRange::GetIncrement(int Kind) const {
  switch (Kind) {
    case cxSpinBackward: return -Increment;
    case cxSpinForward: return Increment;
    case cxSpinFastBackward: return -LargeIncrement;
    case cxSpinFastForward: return LargeIncrement;
    default: throw EdxException(L"TcxCustomSpinEditProperties.GetIncrement fails");
  }
}

double TcxSpinEditRange::GetSpinIncrement(int Kind) const {
  const double Step = GetIncrement(Kind);
  return IsInt() ? ToValueType(Step).AsDouble() : Step;
}

int TcxSpinEditRange::GetSpinLimitMode() const {
  if (WrapAround) return cxSpinLimitWrap;
  return LimitsSpin ? cxSpinLimitStop : cxSpinLimitRefuse;
}

TcxSpinNumber TcxSpinEditRange::GetTypeLimit(bool Lower) const {
  if (IsInt()) return TcxSpinNumber::OfInt(Lower ? kInt64Min : kInt64Max);
  return TcxSpinNumber::OfFloat(Lower ? -kFloatLimit : kFloatLimit);
}

bool TcxSpinEditRange::IsInValueTypeRange(double X) const {
  // 2^63 is the first double past the integer top; -2^63 is the bottom itself.
  if (IsInt()) return X >= -9223372036854775808.0 && X < 9223372036854775808.0;
  return X >= -kFloatLimit && X <= kFloatLimit;
}

TcxSpinNumber TcxSpinEditRange::ToValueType(double X) const {
  if (!IsInt()) return TcxSpinNumber::OfFloat(X);
  if (std::isnan(X)) return TcxSpinNumber::OfInt(0);
  if (X >= 9223372036854775808.0) return TcxSpinNumber::OfInt(kInt64Max);
  if (X < -9223372036854775808.0) return TcxSpinNumber::OfInt(kInt64Min);
  // Halves near 2^63 round up past the top.
  const double Whole = std::floor(X);
  if (Whole >= 9223372036854775807.0) return TcxSpinNumber::OfInt(kInt64Max);
  return TcxSpinNumber::OfInt(Round(X));
}

TcxSpinNumber TcxSpinEditRange::GetEffectiveMinValue() const {
  return HasValueBound(cxLowerBound, Bounds) ? ToValueType(Bounds.Min) : GetTypeLimit(true);
}

TcxSpinNumber TcxSpinEditRange::GetEffectiveMaxValue() const {
  return HasValueBound(cxUpperBound, Bounds) ? ToValueType(Bounds.Max) : GetTypeLimit(false);
}

double TcxSpinEditRange::ClampToBounds(double Value) const {
  if (HasValueBound(cxLowerBound, Bounds) && Value < Bounds.Min) return Bounds.Min;
  if (HasValueBound(cxUpperBound, Bounds) && Value > Bounds.Max) return Bounds.Max;
  return Value;
}

bool TcxSpinEditRange::TextToNumber(const String& Text, TcxSpinNumber& Value) const {
  if (IsInt()) {
    int64_t V;
    if (!TryStrToInt64(Text, V)) return false;
    Value = TcxSpinNumber::OfInt(V);
    return true;
  }
  double V;
  if (!TryStrToFloat(Text, V) || !IsInValueTypeRange(V)) return false;
  Value = TcxSpinNumber::OfFloat(V);
  return true;
}

TcxSpinNumber TcxSpinEditRange::BoundDistance(const TcxSpinNumber& V, bool Upper) const {
  const TcxSpinNumber Bound = Upper ? GetEffectiveMaxValue() : GetEffectiveMinValue();
  const TcxSpinNumber Limit = GetTypeLimit(!Upper);
  if (IsInt()) {
    // A distance that does not fit is as far as the type reaches.
    int64_t D;
    return TcxSpinNumber::OfInt(__builtin_sub_overflow(Bound.Int, V.Int, &D) ? Limit.Int : D);
  }
  const double D = Bound.Float - V.Float;
  return TcxSpinNumber::OfFloat(std::fabs(D) > kFloatLimit ? Limit.Float : D);
}

bool TcxSpinEditRange::AddDelta(const TcxSpinNumber& V, double Delta, TcxSpinNumber& Result) const {
  const TcxSpinNumber D = ToValueType(Delta);
  const TcxSpinNumber Down = BoundDistance(V, false);
  const TcxSpinNumber Up = BoundDistance(V, true);
  const TcxSpinNumber Min = GetEffectiveMinValue();
  const TcxSpinNumber Max = GetEffectiveMaxValue();
  if (IsInt()) {
    int64_t Sum;
    if (D.Int >= Down.Int && D.Int <= Up.Int && !__builtin_add_overflow(V.Int, D.Int, &Sum)) {
      Result = TcxSpinNumber::OfInt(Sum);
      return true;
    }
  } else if (D.Float >= Down.Float && D.Float <= Up.Float) {
    // Rounding may carry a sum of far-apart doubles past the bound it reaches.
    Result = TcxSpinNumber::OfFloat(ClampInside(V.Float + D.Float, Min.Float, Max.Float));
    return true;
  }
  switch (GetSpinLimitMode()) {
    case cxSpinLimitRefuse: return false;
    case cxSpinLimitStop:
      Result = D.AsDouble() < Down.AsDouble() ? Min : Max;
      return true;
    default: break;
  }
  // Wrapping goes round the Max - Min + 1 values of the range however long the
  // step is.
  if (IsInt()) {
    const uint64_t N = uint64_t(Max.Int) - uint64_t(Min.Int) + 1;
    const uint64_t Offset = uint64_t(V.Int) - uint64_t(Min.Int);
    Result = TcxSpinNumber::OfInt(int64_t(uint64_t(Min.Int) + RingStep(Offset, D.Int, N)));
    return true;
  }
  const double N = Max.Float - Min.Float + 1;
  double To;
  if (!std::isfinite(N)) {
    To = D.Float < Down.Float ? Max.Float + D.Float + 1 - Down.Float : Min.Float + D.Float - 1 - Up.Float;
  } else {
    double Offset = std::fmod(V.Float - Min.Float + D.Float, N);
    if (Offset < 0) Offset += N;
    // The ring's extra unit lies past Max: a step that ends inside it goes on
    // to the bound it was heading for next.
    if (Offset > Max.Float - Min.Float) To = D.Float > 0 ? Min.Float : Max.Float;
    else To = Min.Float + Offset;
  }
  // Near the type's limits a double cannot tell the ring's places apart; the
  // value still stays inside the bounds.
  Result = TcxSpinNumber::OfFloat(ClampInside(To, Min.Float, Max.Float));
  return true;
}

bool TcxSpinEditRange::CalcNewValue(const TcxSpinNumber& V, int Kind, TcxSpinNumber& Result) const {
  const TcxSpinNumber Min = GetEffectiveMinValue();
  const TcxSpinNumber Max = GetEffectiveMaxValue();
  const bool Forward = Kind == cxSpinForward || Kind == cxSpinFastForward;
  const bool Wraps = GetSpinLimitMode() == cxSpinLimitWrap;
  const bool Below = IsInt() ? V.Int < Min.Int : V.Float < Min.Float;
  const bool Above = IsInt() ? V.Int > Max.Int : V.Float > Max.Float;
  if (Below || Above) {
    // Outside the bounds a step toward them lands on the nearer bound; a step
    // further out lands on the other one only when wrapping.
    if (Below == Forward) Result = Below ? Min : Max;
    else if (Wraps) Result = Below ? Max : Min;
    else return false;
    return true;
  }
  return AddDelta(V, GetSpinIncrement(Kind), Result);
}

bool TcxSpinEditRange::IsValidCharForData(wchar_t Ch, bool CanEdit, bool HasOnGetValue, const String& ValidChars) const {
  if (CanEdit && HasOnGetValue) return true;
  bool Valid = IsInt() ? IsNumericInputChar(Ch, nikInteger) || Ch == L'e' || Ch == L'E'
                       : IsNumericInputChar(Ch, nikFloatWithExponent);
  Valid = Valid || Ch < 32 || ValidChars.find(Ch) != String::npos;
  if (Valid && !CanEdit && (Ch == 8 || Ch >= 32)) return false;
  return Valid;
}

bool TcxSpinEditRange::ValidateText(const String& Text, bool ExceptionOnInvalidInput, String& Display,
                                    String& ErrorText) const {
  ErrorText.clear();
  TcxSpinNumber V;
  if (Text.empty()) V = ToValueType(ClampToBounds(0));
  else if (!TextToNumber(Text, V)) {
    if (ExceptionOnInvalidInput) ErrorText = LoadResString(&cxSSpinEditInvalidNumericValue);
    return false;
  }
  const TcxSpinNumber Min = GetEffectiveMinValue();
  const TcxSpinNumber Max = GetEffectiveMaxValue();
  const bool Below = IsInt() ? V.Int < Min.Int : V.Float < Min.Float;
  const bool Above = IsInt() ? V.Int > Max.Int : V.Float > Max.Float;
  if (ExceptionOnInvalidInput && (Below || Above)) {
    ErrorText = LoadResString(&cxSEditValueOutOfBounds);
    return false;
  }
  if (Below) V = Min;
  else if (Above) V = Max;
  Display = SpinNumberToText(V);
  return true;
}

wchar_t SpinEditKeyChar(wchar_t Key) {
  return Key == L'.' || Key == L',' ? GetLocaleDecimalSeparator(0) : Key;
}
