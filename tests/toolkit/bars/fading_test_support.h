// A fading object of the tests: black for its normal look and white for its
// hot one, so the blue byte of a blended frame reads the alpha back; it counts
// what the fader tells it.
#pragma once

#include "bars_test_support.h"
#include "dxFading_win.h"

namespace bars_test {

// An opaque 32-bit bitmap of one colour.
inline std::unique_ptr<TcxBitmap32> FilledBitmap(int W, int H, COLORREF AColor) {
  auto bitmap = std::make_unique<TcxBitmap32>(W, H, false);
  HBRUSH brush = CreateSolidBrush(AColor);
  RECT r{0, 0, W, H};
  FillRect(bitmap->Canvas()->Handle(), &r, brush);
  DeleteObject(brush);
  bitmap->MakeOpaque();
  return bitmap;
}

class TTestFadingObject : public TcxIUnknownObject, public IdxFadingObject {
  VAMIRE_CLASS(TTestFadingObject, TcxIUnknownObject)
 public:
  ~TTestFadingObject() override {
    if (TdxFader* fader = dxFader()) fader->StopFading(this);
  }
  bool GetInterface(const TGUID& iid, void** obj) override {
    return InterfaceTable<IdxFadingObject>(this, iid, obj) || inherited::GetInterface(iid, obj);
  }
  bool CanFade() override { return Fades; }
  void FaderInvalidate() override { ++Invalidations; }
  void SetFadingElementData(IdxFadingElementData* AData) override { Data = AData; }
  void ClearFadingElementData() override {
    Data = nullptr;
    ++Clears;
  }
  void PrepareFadingImages(std::unique_ptr<TBitmap>& ANormal, std::unique_ptr<TBitmap>& AHot, int& AInFrames,
                           int& AInDelay, int& AOutFrames, int& AOutDelay) override {
    ++Prepared;
    if (Width > 0) {
      ANormal = FilledBitmap(Width, Height, RGB(0, 0, 0));
      AHot = FilledBitmap(Width, Height, RGB(255, 255, 255));
    }
    if (InFrames) AInFrames = InFrames;
    if (InDelay) AInDelay = InDelay;
    if (OutFrames) AOutFrames = OutFrames;
    if (OutDelay) AOutDelay = OutDelay;
  }
  // The blue byte of the current frame's middle pixel; -1 without a frame.
  int FrameLevel() {
    TdxGPImage* image = nullptr;
    if (!Data || !Data->GetFadingImage(image)) return -1;
    const TRGBColors bits = image->GetBits();
    return bits.empty() ? -1 : bits[bits.size() / 2].rgbBlue;
  }

  bool Fades = true;
  int Width = 23, Height = 22;
  int InFrames = 0, InDelay = 0, OutFrames = 0, OutDelay = 0;
  int Invalidations = 0, Clears = 0, Prepared = 0;
  IdxFadingElementData* Data = nullptr;
};

// The fader in mode 1 on a 32-bit screen for a scope; ended fades go with it.
class TFaderScope {
 public:
  explicit TFaderScope(int AMode = 1, int ADepth = 32) : Fader(dxFader()) {
    Fader->Mode = AMode;
    Fader->ForcedScreenBitsPerPixel = ADepth;
  }
  ~TFaderScope() {
    while (Fader->Count() > 0) Fader->StopFading(Fader->Items(0)->FadingObject());
    Fader->Mode = 0;
    Fader->ForcedScreenBitsPerPixel = 0;
  }
  TFaderScope(const TFaderScope&) = delete;
  TFaderScope& operator=(const TFaderScope&) = delete;
  TdxFader* Fader;
};

}  // namespace bars_test
