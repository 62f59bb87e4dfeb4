// An inner edit control as the mask editor's modes see it, for the modes'
// keystroke tests and their fuzz target: text, selection, caret, the keys and
// characters it carries out, and the notifications it gives the mode.
#pragma once

#include <algorithm>
#include <string>

#include "cxMaskEditModes.h"

namespace maskmodes {

inline std::string Narrow(const String& S) { return std::string(S.begin(), S.end()); }

constexpr std::uint16_t kLeft = 37, kRight = 39, kHome = 36, kEnd = 35, kDelete = 46;

class TFakeHost : public IcxMaskEditModeHost {
 public:
  TcxMaskEditCustomMode* Mode = nullptr;
  String FText;
  int FStart = 0, FLength = 0, FCaret = 0;
  bool FSelecting = false;
  int Beeps = 0;

  bool HasWindow() const override { return true; }
  String Text() const override { return FText; }
  int SelStart() const override { return FStart; }
  int SelLength() const override { return FLength; }
  int CaretPos() const override { return FCaret; }
  bool Selecting() const override { return FSelecting; }
  void SetSelecting(bool Value) override { FSelecting = Value; }
  void SetInternalDisplayValue(const String& Text) override {
    FText = Text;
    Select(0, 0);
    Mode->TakeText(Text);
  }
  void SetSelStart(int Position) override {
    Select(Position, 0);
    Mode->ClickHandler();
  }
  void SetSelStartInternal(int Position) override { Select(Position, 0); }
  void SetSelLengthInternal(int Length) override { Select(FStart, Length); }
  void SendInternalKeyDown(std::uint16_t Key) override { Default(Key); }
  void SendInternalChar(wchar_t Ch) override { Type(Ch); }
  void SendInternalText(const String& Text) override {
    for (wchar_t c : Text) Type(c);
  }
  bool IsCharAllowedAt(wchar_t&, int) override { return true; }
  void Beep() override { ++Beeps; }
  void AssignEmptyMaskValue(const String&) override {}

  void Select(int Start, int Length) {
    const int n = int(FText.size());
    FStart = std::clamp(Start, 0, n);
    FLength = std::clamp(Length, 0, n - FStart);
    FCaret = FStart;
  }
  // What the edit control does with a key the mode lets through.
  void Default(std::uint16_t Key) {
    const int n = int(FText.size());
    switch (Key) {
      case kLeft: Select(FLength ? FStart : FStart - 1, 0); break;
      case kRight: Select(FLength ? FStart + FLength : FStart + 1, 0); break;
      case kHome: Select(0, 0); break;
      case kEnd: Select(n, 0); break;
      case kDelete:
        if (FLength == 0 && FStart < n) FLength = 1;
        FText.erase(size_t(FStart), size_t(FLength));
        Select(FStart, 0);
        break;
    }
  }
  void Type(wchar_t Ch) {
    FText.erase(size_t(FStart), size_t(FLength));
    if (Ch == 8) {
      if (FLength == 0 && FStart > 0) FText.erase(size_t(--FStart), 1);
      Select(FStart, 0);
      return;
    }
    FText.insert(size_t(FStart), 1, Ch);
    Select(FStart + 1, 0);
  }

  // The editor's key handling in the masked case: "<L>" Left, "<R>" Right, "<r>" Shift+Right,
  // "<H>" Home, "<E>" End, "<D>" Delete, "<B>" Backspace; other characters are typed.
  void Script(const std::string& Keys) {
    for (size_t i = 0; i < Keys.size(); ++i) {
      FSelecting = false;
      if (Keys[i] == '<') {
        const char k = Keys[i + 1];
        i += 2;
        if (k == 'B') {
          if (Mode->PressBackspace()) Type(8);
          continue;
        }
        if (k == 'r') {  // Shift+Right: the selection grows at the caret's end
          FSelecting = true;
          if (Mode->PressRight() && FStart + FLength < int(FText.size())) {
            Select(FStart, FLength + 1);
            FCaret = FStart + FLength;
          }
          continue;
        }
        const std::uint16_t Key = k == 'L' ? kLeft : k == 'R' ? kRight : k == 'H' ? kHome : k == 'E' ? kEnd : kDelete;
        const bool Pass = Key == kLeft    ? Mode->PressLeft()
                          : Key == kRight ? Mode->PressRight()
                          : Key == kHome  ? Mode->PressHome()
                          : Key == kEnd   ? Mode->PressEnd()
                                          : Mode->PressDelete();
        if (Pass) Default(Key);
        continue;
      }
      wchar_t Ch = wchar_t(Keys[i]);
      if (Mode->PressSymbol(Ch)) Type(Ch);
    }
  }
  // The text with the selection in brackets, or "|" at a bare caret.
  std::string Shown() const {
    const std::string t = Narrow(FText);
    if (FLength == 0) return t.substr(0, size_t(FStart)) + "|" + t.substr(size_t(FStart));
    return t.substr(0, size_t(FStart)) + "[" + t.substr(size_t(FStart), size_t(FLength)) + "]" +
           t.substr(size_t(FStart + FLength));
  }
};

}  // namespace maskmodes
