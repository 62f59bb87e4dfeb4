// What the bar library's tests share: the units in the program's order, a host
// form, and a memory surface whose pixels read back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <windows.h>

#include "ActnList.h"
#include "DialogService.h"
#include "ExtCtrls.h"
#include "FormText.h"
#include "Forms.h"
#include "ImgList.h"
#include "Menus.h"
#include "StdLists.h"
#include "Streaming.h"
#include "StdCtrls.h"
#include "Threads.h"
#include "Units.h"
#include "cxClasses.h"
#include "cxControlsBase_win.h"
#include "cxControls_win.h"
#include "cxDWMApi.h"
#include "cxGraphics_win.h"
#include "cxLookAndFeelPainters_win.h"
#include "cxLookAndFeels.h"
#include "dxBarStrs.h"
#include "dxBar_win.h"
#include "dxCore.h"
#include "dxFading_win.h"
#include "dxGDIPlusAPI.h"
#include "dxOffice11_win.h"
#include "dxThemeManager.h"
#include "dxUxTheme.h"
#include "support/HostForm.h"
#include "support/RealKeys.h"

namespace bars_test {

using test_support::THostForm;
using test_support::Pump;

// Waits for a condition, pumping messages, with a bound a loaded machine keeps
// within; answers whether it came.
template <class F>
bool WaitUntil(F ADone, DWORD ABound = 5000) {
  const DWORD start = GetTickCount();
  while (!ADone() && GetTickCount() - start < ABound) test_support::PumpFor(10);
  return ADone();
}

// The units the bar library stands on and its own, in the program's order.
inline void StartUnits() {
  InitializeUnits({ThreadsUnit, ImgListUnit, MenusUnit, FormsUnit, ActnListUnit, StdCtrlsUnit, StdListsUnit,
                   ExtCtrlsUnit, dxUxThemeUnit, dxThemeManagerUnit, cxDWMApiUnit, dxGDIPlusAPIUnit, dxCoreUnit, cxClassesUnit, cxGraphicsUnit,
                   cxControlsBaseUnit, dxOffice11Unit, cxLookAndFeelsUnit, cxLookAndFeelPaintersUnit, cxControlsUnit,
                   dxBarStrsUnit, cxStylesUnit, dxBarUnit, dxFadingUnit});
  Application->Initialize();
}

class TBarUnits : public testing::Environment {
 public:
  void SetUp() override { StartUnits(); }
  void TearDown() override { FinalizeUnits(); }
};

// Answers every message box with one button and keeps what it was asked.
class TMessageBoxAnswer : public TDialogAnswerer {
 public:
  explicit TMessageBoxAnswer(int AButton) : FButton(AButton), FPrevious(SetDialogAnswerer(this)) {}
  ~TMessageBoxAnswer() override { SetDialogAnswerer(FPrevious); }
  TMessageBoxAnswer(const TMessageBoxAnswer&) = delete;
  TMessageBoxAnswer& operator=(const TMessageBoxAnswer&) = delete;
  bool Answer(TDialogRequest& Request, int& Result) override {
    Asked.push_back(Request.Text);
    Captions.push_back(Request.Caption);
    Types.push_back(Request.Type);
    Result = FButton;
    return true;
  }
  std::vector<String> Asked, Captions;
  std::vector<UINT> Types;

 private:
  int FButton;
  TDialogAnswerer* FPrevious;
};

// A component tree as form-file text, line ends as "\n" whatever the converter writes;
// with an Ancestor, only what differs from it, as an inherited form's file holds.
inline String WriteFormText(TComponent* Root, TComponent* Ancestor = nullptr) {
  TMemoryStream out;
  TWriter(&out).WriteDescendent(Root, Ancestor);
  String text = FormBinaryToText(std::string(static_cast<const char*>(out.Memory()), size_t(out.Size())));
  std::erase(text, L'\r');
  return text;
}

// Reads form-file text into Root: the reader's error text, empty when it was read.
inline String ReadFormText(const String& Text, TComponent* Root) {
  TStringStream in(FormTextToBinary(Text));
  try {
    ReadComponentFromStream(&in, Root);
  } catch (const Exception& e) {
    return e.ClassName() + L": " + e.Message();
  }
  return String();
}

inline THostForm* MakeForm() {
  THostForm* form = TCustomForm::Create<THostForm>(nullptr);
  form->SetBounds(60, 60, 400, 300);
  form->HandleNeeded();
  return form;
}

// A colour as the surfaces and captures read it: 0xRRGGBB.
inline uint32_t PixelRgb(TColor C) {
  const uint32_t c = uint32_t(ColorToRGB(C));
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// A 32-bit top-down memory surface filled with one colour; Pixel reads 0xRRGGBB.
class TSurface {
 public:
  TSurface(int W, int H, COLORREF Fill = RGB(255, 255, 255)) : FW(W), FH(H) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = W;
    info.bmiHeader.biHeight = -H;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    FDC = CreateCompatibleDC(nullptr);
    FBitmap = CreateDIBSection(FDC, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&FBits), nullptr, 0);
    FOld = SelectObject(FDC, FBitmap);
    HBRUSH brush = CreateSolidBrush(Fill);
    RECT r{0, 0, W, H};
    FillRect(FDC, &r, brush);
    DeleteObject(brush);
  }
  ~TSurface() {
    SelectObject(FDC, FOld);
    DeleteObject(FBitmap);
    DeleteDC(FDC);
  }
  HDC DC() const { return FDC; }
  uint32_t Pixel(int X, int Y) const {
    GdiFlush();
    return FBits[Y * FW + X] & 0xFFFFFF;
  }
  // Pixel as a COLORREF (0xBBGGRR).
  COLORREF Color(int X, int Y) const {
    const uint32_t p = Pixel(X, Y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  int Width() const { return FW; }
  int Height() const { return FH; }

 private:
  int FW, FH;
  HDC FDC;
  HBITMAP FBitmap;
  HGDIOBJ FOld;
  uint32_t* FBits = nullptr;
};

// A design-time package's stand-in: selects what it is told, names by a counter.
class TFakeDesigner : public IdxBarDesigner {
 public:
  std::vector<TPersistent*> Selected;
  TComponent* Refused = nullptr;
  bool CanDesign(TComponent* AComponent) override { return AComponent != Refused; }
  void GetSelection(TList* AList) override {
    for (TPersistent* p : Selected) AList->Add(p);
  }
  uint8_t GetSelectionStatus(TPersistent* APersistent) override {
    return std::find(Selected.begin(), Selected.end(), APersistent) != Selected.end() ? 1 : 2;
  }
  void SelectComponent(TPersistent* APersistent, int) override { Selected = {APersistent}; }
  void SetSelection(TList* AList) override {
    Selected.clear();
    for (int i = 0; i < AList->Count(); ++i) Selected.push_back(static_cast<TPersistent*>(AList->Items(i)));
  }
  void ItemNotification(TdxBarItem*) override {}
  void UniqueName(const String& ABaseName, String& AName) override { AName = ABaseName + L"_" + IntToStr(++Names); }
  int Names = 0;
};

}  // namespace bars_test
