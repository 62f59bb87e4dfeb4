// A text typed into a spin editor, read as its number and checked on leaving,
// and steps of any size from there. A number read prints back to a text that
// reads as the same number; a step never leaves the bounds it started inside.
#include "FuzzSupport.h"
#include "SysUtils.h"
#include "cxSpinEditValues.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1024) return 0;
  fuzz::TFuzzReader in(data, size);
  FormatSettings() = fuzz::FormatSettingsFrom(in);
  TcxSpinEditRange range;
  range.ValueType = in.Pick(2) ? vtFloat : vtInt;
  range.WrapAround = in.Pick(2);
  range.LimitsSpin = in.Pick(2);
  range.Bounds.MinAssigned = in.Pick(2);
  range.Bounds.MaxAssigned = in.Pick(2);
  range.Bounds.Min = double(in.Int<int32_t>());
  range.Bounds.Max = double(in.Int<int32_t>());
  range.Increment = double(in.Int<int32_t>()) / 4;
  range.LargeIncrement = double(in.Int<int64_t>());
  const bool raise = in.Pick(2);
  const String text = in.Text(64);

  TcxSpinNumber value;
  if (range.TextToNumber(text, value)) {
    fuzz::Check(value.Type == range.ValueType, "a number read is not of the value type");
    TcxSpinNumber again;
    fuzz::Check(range.TextToNumber(SpinNumberToText(value), again), "a number's own text does not read back");
    if (range.ValueType == vtInt) fuzz::Check(again == value, "an integer's text reads as another integer");
  }
  String display, error;
  if (range.ValidateText(text, raise, display, error)) {
    TcxSpinNumber shown;
    fuzz::Check(range.TextToNumber(display, shown), "the corrected text is no number");
  }

  const TcxSpinNumber min = range.GetEffectiveMinValue(), max = range.GetEffectiveMaxValue();
  TcxSpinNumber v = range.ValueType == vtInt ? TcxSpinNumber::OfInt(in.Int<int64_t>())
                                             : TcxSpinNumber::OfFloat(double(in.Int<int32_t>()));
  for (int step = 0; step < 8 && in.Left() > 0; ++step) {
    const bool inside = v.AsDouble() >= min.AsDouble() && v.AsDouble() <= max.AsDouble();
    TcxSpinNumber next;
    if (!range.CalcNewValue(v, int(in.Pick(4)), next)) continue;
    fuzz::Check(next.Type == range.ValueType, "a step left the value type");
    if (inside || range.WrapAround)
      fuzz::Check(next.AsDouble() >= min.AsDouble() && next.AsDouble() <= max.AsDouble(), "a step left the bounds");
    v = next;
  }
  return 0;
}
