// A mask mode wired to a Win32 EDIT control: the control's keys and characters
// go through the mode as the mask editor routes them (Up and Down inert, Tab
// and Esc typed as characters dropped, Enter left alone), its text and
// selection are the mode's, and clicks and programmatic selections reach the
// mode's click handling. The mask editor's inner control uses the same path.
#pragma once

#include <windows.h>

#include <memory>

#include "cxMaskEditModes.h"

class TcxMaskEditWindowHost : public IcxMaskEditModeHost {
 public:
  // Subclasses Edit until the host is destroyed, or until a later host made
  // for Edit takes it over.
  TcxMaskEditWindowHost(HWND Edit, TcxEditMaskKind Kind, const String& Mask, const TcxMaskEditModeOptions& Options);
  ~TcxMaskEditWindowHost() override;
  TcxMaskEditWindowHost(const TcxMaskEditWindowHost&) = delete;
  TcxMaskEditWindowHost& operator=(const TcxMaskEditWindowHost&) = delete;

  TcxMaskEditCustomMode* Mode() const { return FMode.get(); }

  bool HasWindow() const override { return IsWindow(FEdit) != FALSE; }
  String Text() const override;
  int SelStart() const override;
  int SelLength() const override;
  int CaretPos() const override;
  bool Selecting() const override { return FSelecting; }
  void SetSelecting(bool Value) override { FSelecting = Value; }
  void SetInternalDisplayValue(const String& Text) override;
  void SetSelStart(int Position) override;
  void SetSelStartInternal(int Position) override;
  void SetSelLengthInternal(int Length) override;
  void SendInternalKeyDown(std::uint16_t Key) override;
  void SendInternalChar(wchar_t Ch) override;
  void SendInternalText(const String& Text) override;
  bool IsCharAllowedAt(wchar_t&, int) override { return true; }
  void Beep() override;
  // A bare window has no value apart from its text.
  void AssignEmptyMaskValue(const String&) override {}

 private:
  static LRESULT CALLBACK EditProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
  LRESULT Handle(UINT Msg, WPARAM WParam, LPARAM LParam);
  // The masked key-down routing; false swallows the key.
  bool HandleEditKey(WPARAM Key);
  bool HandleEditChar(wchar_t& Ch);
  LRESULT CallDefault(UINT Msg, WPARAM WParam, LPARAM LParam);

  HWND FEdit;
  WNDPROC FOldProc;
  std::unique_ptr<TcxMaskEditCustomMode> FMode;
  bool FSelecting = false;
  bool FInternalKey = false;
};
