/*
 * Supplies what the blending, special-shape and play-mode windows need to show and send: label
 * text, blend widths, command tables and a check of typed numbers. The two button tables are built
 * on the first call and returned by reference, so callers share one copy.
 */
#include "ShapeCommands.h"

#include "Settings.h"
#include "SysUtils.h"

String BlendLabelText(int language, bool vertical, int position) {
  // Language 0 ignores the vertical flag; any other language picks the prefix by it.
  const wchar_t* prefix = language == 0 ? L"调节  " : vertical ? L"V. Boder  " : L"H. boder ";
  return prefix + IntToStr(position);
}

TBlendWidths BlendWidths(bool enabled, int horizontalPosition, int verticalPosition) {
  if (!enabled) return {};
  return {horizontalPosition, verticalPosition};
}

const std::vector<TShapeApplyButton>& ShapeApplyButtons() {
  static const std::vector<TShapeApplyButton> buttons = {
      {L"Button5", L"Edit2", 0xF4, 0xF5},  // horizontal start
      {L"Button1", L"Edit3", 0xF6, 0xF7},  // horizontal size
      {L"Button2", L"Edit4", 0xF8, 0xF9},  // vertical start
      {L"Button3", L"Edit5", 0xFA, 0xFB},  // vertical size
  };
  return buttons;
}

// Only Valid writes to value, so after a refusal the caller's variable keeps what it had.
TShapeValueCheck CheckShapeValue(const String& text, int& value) {
  int v = 0;
  if (!TryTypedInteger(text, v)) return TShapeValueCheck::NotInteger;
  if (v < 0 || v > 65535) return TShapeValueCheck::OutOfRange;
  value = v;
  return TShapeValueCheck::Valid;
}

String ShapeRangeMessage(int language) {
  return ValueRangeMessage(0, 65535, language);
}

const std::vector<TPlayModeButton>& PlayModeButtons() {
  static const std::vector<TPlayModeButton> buttons = {
      {L"rbPicMode", 0x20, 10}, {L"rbVidMode", 0x20, 11}, {L"rbZero", 0xF0, 0},
      {L"rbNinty", 0xF0, 1},    {L"rbOheity", 0xF0, 2},   {L"rbThevty", 0xF0, 3},
  };
  return buttons;
}
