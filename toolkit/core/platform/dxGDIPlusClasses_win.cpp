// The GDI+ graphics and image wrappers and the drawing routines around them.
#include "dxGDIPlusClasses_win.h"

#include <algorithm>
#include <cstring>

#include "SysUtils.h"
#include "Streams.h"
#include "Streams_win.h"
#include "cxGraphics.h"
#include "cxDCDepth.h"
#include "cxGraphics_dib.h"

namespace {

// The class NewOfImageClass creates. While it is null, before the unit starts and after it ends,
// GetGPImageClass answers TdxGPNullImage instead.
TClass GImageClass = nullptr;

const TdxGdiPlusApi& Api() { return GdipApi(); }

int RectWidth(const TRect& R) { return R.Right - R.Left; }
int RectHeight(const TRect& R) { return R.Bottom - R.Top; }
// Reversed rectangles count as empty too: Left 10 and Right 8 give a width of -2.
bool IsRectEmpty(const TRect& R) { return RectWidth(R) <= 0 || RectHeight(R) <= 0; }

// A 32-bit bitmap of the pixels (rows from the top).
std::unique_ptr<TBitmap> BitmapOfPixels(int AWidth, int AHeight, const TRGBColors& APixels) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf32bit);
  bitmap->SetSize(AWidth, AHeight);
  // Format and size must be set first, since PutBitmapColors refuses an empty bitmap.
  PutBitmapColors(bitmap.get(), APixels, true);
  return bitmap;
}

// The pixels of a GDI+ image as straight ARGB, rows from the top.
TRGBColors StraightPixels(GpImage* AImage, int AWidth, int AHeight) {
  TRGBColors pixels(std::size_t(AWidth) * std::size_t(AHeight));
  Gdiplus::Rect all(0, 0, AWidth, AHeight);
  Gdiplus::BitmapData data{};
  // Asking for the straight ARGB format makes GDI+ convert while locking, whatever format the
  // image is stored in. The cast holds only for bitmap images.
  CheckGdipStatus(Api().GdipBitmapLockBits(static_cast<GpBitmap*>(AImage), &all, Gdiplus::ImageLockModeRead,
                                           PixelFormat32bppARGB, &data));
  // Copied row by row, because the stride may be wider than four bytes per pixel or negative for a
  // bottom-up image; the signed offset covers both.
  for (int y = 0; y < AHeight; ++y)
    std::memcpy(&pixels[std::size_t(y) * std::size_t(AWidth)],
                static_cast<const std::uint8_t*>(data.Scan0) + std::ptrdiff_t(y) * data.Stride, std::size_t(AWidth) * 4);
  CheckGdipStatus(Api().GdipBitmapUnlockBits(static_cast<GpBitmap*>(AImage), &data));
  return pixels;
}

// AOver drawn over ABase at the constant alpha, all premultiplied, as GDI+
// composes a source-over at that alpha: out = over * a + base * (1 - overA * a),
// rounded to the nearest. AResult may be either input.
void BlendPixels(const TRGBQuad* ABase, const TRGBQuad* AOver, TRGBQuad* AResult, std::size_t ACount,
                 std::uint8_t AAlpha) {
  // Weights are in units of 1/65025, so both alphas multiply without an intermediate rounding and
  // the products still fit 32 bits.
  constexpr std::uint32_t Full = 255u * 255u;
  // Example: over 200 with alpha 255, base 100, AAlpha 128. The over weight is 32640 and keep is
  // 65025 - 32640 = 32385, so the sum 6528000 + 3238500 + 32512 divided by 65025 gives 150.
  const std::uint32_t over = std::uint32_t(AAlpha) * 255u;
  auto mix = [](std::uint8_t AOverValue, std::uint32_t AOverWeight, std::uint8_t ABaseValue, std::uint32_t AKeep) {
    return std::uint8_t((AOverValue * AOverWeight + ABaseValue * AKeep + Full / 2) / Full);
  };
  for (std::size_t i = 0; i < ACount; ++i) {
    // Both pixels are copied before the result is written, which is what lets AResult be one of
    // the inputs.
    const TRGBQuad b = ABase[i], o = AOver[i];
    const std::uint32_t keep = Full - std::uint32_t(o.rgbReserved) * AAlpha;
    AResult[i].rgbBlue = mix(o.rgbBlue, over, b.rgbBlue, keep);
    AResult[i].rgbGreen = mix(o.rgbGreen, over, b.rgbGreen, keep);
    AResult[i].rgbRed = mix(o.rgbRed, over, b.rgbRed, keep);
    AResult[i].rgbReserved = mix(o.rgbReserved, over, b.rgbReserved, keep);
  }
}

}  // namespace

// --- TdxGPBase ----------------------------------------------------------------------------

void* TdxGPBase::operator new(std::size_t ASize) {
  // Must come first: it loads GDI+ when needed and throws without it, where the GdipAlloc pointer
  // would be null.
  CheckGdiPlusAvailable();
  void* memory = Api().GdipAlloc(ASize);
  if (!memory) throw EdxGdipException(Gdiplus::OutOfMemory);
  return memory;
}

void TdxGPBase::operator delete(void* APointer) {
  // After GDI+ has shut down at program end the memory went with it.
  if (APointer && Api().GdipFree) Api().GdipFree(APointer);
}

// --- Graphics -----------------------------------------------------------------------------

TdxGPGraphics::TdxGPGraphics(GpGraphics* AHandle) : FHandle(AHandle) {}

TdxGPGraphics::TdxGPGraphics(HDC DC) {
  CheckGdiPlusAvailable();
  CheckGdipStatus(Api().GdipCreateFromHDC(DC, &FHandle));
}

// The handle is owned whichever constructor set it. The pointer is tested as well, since the table
// is cleared when GDI+ is unloaded and an object may outlive that.
TdxGPGraphics::~TdxGPGraphics() {
  if (FHandle && Api().GdipDeleteGraphics) Api().GdipDeleteGraphics(FHandle);
}

// Until ReleaseDC gives the DC back, GDI+ refuses other calls on this graphics as busy, so the two
// must be paired closely.
HDC TdxGPGraphics::GetDC() {
  HDC dc = nullptr;
  CheckGdipStatus(Api().GdipGetDC(FHandle, &dc));
  return dc;
}

void TdxGPGraphics::ReleaseDC(HDC DC) { CheckGdipStatus(Api().GdipReleaseDC(FHandle, DC)); }

void TdxGPGraphics::SetInterpolationMode(int AMode) {
  CheckGdipStatus(Api().GdipSetInterpolationMode(FHandle, Gdiplus::InterpolationMode(AMode)));
}

void TdxGPGraphics::DrawBitmap(TBitmap* ABitmap, const TRect& R, std::uint8_t AAlpha) {
  if (!ABitmap || ABitmap->Empty()) return;
  // The bitmap is copied into a temporary image for each call; AAlpha then applies on top of
  // whatever alpha the pixels carry.
  std::unique_ptr<TdxGPImage> image = TdxPNGImage::CreateImageFromBitmap(ABitmap);
  DrawGdipImageWithAlpha(FHandle, R, image->GetBounds(), AAlpha, image->Handle());
}

void TdxGPGraphics::DrawImage(TdxPNGImage* AImage, const TRect& ADest, const TRect& ASource) {
  if (AImage) AImage->DrawOnGraphics(FHandle, ADest, ASource);
}

void TdxGPGraphics::DrawImageTiled(TdxPNGImage* AImage, const TRect& ADest, const TRect& ASource) {
  if (!AImage || !AImage->Image() || !AImage->Image()->HandleAllocated() || IsRectEmpty(ASource) ||
      IsRectEmpty(ADest))
    return;
  // Asked first so that a destination outside the clipping region costs neither a brush nor an
  // area bitmap.
  BOOL visible = FALSE;
  CheckGdipStatus(Api().GdipIsVisibleRectI(FHandle, ADest.Left, ADest.Top, RectWidth(ADest), RectHeight(ADest), &visible));
  if (!visible) return;
  GpImage* image = AImage->Image()->Handle();
  // Only a source smaller than the destination in some direction has to repeat. Covering 100 x 40
  // with a 10 x 10 source would take 40 separate draws, but a texture brush does it in one fill.
  if (RectWidth(ASource) < RectWidth(ADest) || RectHeight(ASource) < RectHeight(ADest)) {
    Gdiplus::GpTexture* brush = nullptr;
    // A brush that cannot be made is no error here: control falls through to the loop below, which
    // draws tile by tile.
    if (Api().GdipCreateTexture2I(image, Gdiplus::WrapModeTile, ASource.Left, ASource.Top, RectWidth(ASource),
                                  RectHeight(ASource), &brush) == Gdiplus::Ok) {
      // Filled once in a bitmap of the area, which is then drawn once.
      GpBitmap* area = nullptr;
      GpGraphics* graphics = nullptr;
      // Failures of the direct calls are kept in status and raised after the clean-up; the catch
      // is for the helpers, which throw on their own.
      GpStatus status = Gdiplus::Ok;
      try {
        area = CreateGdipBitmapForRect(ADest);
        status = Api().GdipGetImageGraphicsContext(area, &graphics);
        if (status == Gdiplus::Ok)
          status = Api().GdipFillRectangleI(graphics, brush, 0, 0, RectWidth(ADest), RectHeight(ADest));
        if (status == Gdiplus::Ok)
          DrawGdipImageWithAlpha(FHandle, ADest, TRect{0, 0, RectWidth(ADest), RectHeight(ADest)}, 255, area);
      } catch (...) {
        if (graphics) Api().GdipDeleteGraphics(graphics);
        if (area) Api().GdipDisposeImage(area);
        Api().GdipDeleteBrush(brush);
        throw;
      }
      // The graphics goes before the bitmap it draws on, and the status is checked last so that an
      // exception leaks none of the three objects.
      if (graphics) Api().GdipDeleteGraphics(graphics);
      if (area) Api().GdipDisposeImage(area);
      Api().GdipDeleteBrush(brush);
      CheckGdipStatus(status);
      return;
    }
  }
  for (const TdxImageTile& tile : ImageTiles(ADest, ASource))
    DrawGdipImageWithAlpha(FHandle, tile.Dest, tile.Source, 255, image);
}

// Drawing goes to a 32-bit buffer that starts as a copy of what the DC shows in R, so translucent
// drawing blends with the real background. The destructor copies the buffer back, so nothing
// reaches DC before the object is deleted.
TdxGPBufferedGraphics::TdxGPBufferedGraphics(HDC DC, const TRect& R)
    : FRect(R), FTargetDC(DC), FBuffer(std::make_unique<TBitmap>()) {
  CheckGdiPlusAvailable();
  FBuffer->SetPixelFormat(pf32bit);
  FBuffer->SetSize(RectWidth(R), RectHeight(R));
  // Held until the destructor, because FHandle keeps drawing through this canvas's DC.
  FBuffer->Canvas()->Lock();
  HDC buffer = FBuffer->Canvas()->Handle();
  BitBlt(buffer, 0, 0, RectWidth(R), RectHeight(R), DC, R.Left, R.Top, SRCCOPY);
  // Lets callers go on using the coordinates of the target: with R.Left 100, drawing at x = 100
  // lands in column 0 of the buffer. It must follow the BitBlt, which addresses the buffer from 0,
  // and precede the GDI+ graphics, which is made from the DC as it then is.
  SetWindowOrgEx(buffer, R.Left, R.Top, nullptr);
  const GpStatus status = Api().GdipCreateFromHDC(buffer, &FHandle);
  if (status != Gdiplus::Ok) {
    // A constructor that throws gets no destructor call, so the lock is released here.
    FBuffer->Canvas()->Unlock();
    CheckGdipStatus(status);
  }
}

TdxGPBufferedGraphics::~TdxGPBufferedGraphics() {
  // Deleted first, so that GDI+ has finished with the buffer's DC before its pixels are read. The
  // base destructor then finds a null handle.
  if (FHandle && Api().GdipDeleteGraphics) Api().GdipDeleteGraphics(FHandle);
  FHandle = nullptr;
  // The origin goes back to 0, 0 because the copy below reads the buffer from its top left corner.
  SetWindowOrgEx(FBuffer->Canvas()->Handle(), 0, 0, nullptr);
  MakeBitmapOpaque(FBuffer.get());
  // The temporary canvas may change pens, fonts or modes of a DC that belongs to the caller;
  // RestoreDC undoes that.
  const int saved = SaveDC(FTargetDC);
  {
    TCanvas target;
    target.SetHandle(FTargetDC);
    target.Draw(FRect.Left, FRect.Top, FBuffer.get());
    // Detaches the caller's DC before the canvas is destroyed.
    target.SetHandle(nullptr);
  }
  RestoreDC(FTargetDC, saved);
  FBuffer->Canvas()->Unlock();
}

// True for raster printers, for fewer than 17 bits per pixel and for devices with a colour table;
// drawing then goes through TdxGPBufferedGraphics.
bool NeedsGdipDoubleBuffer(HDC DC) {
  // A DC of the display (a window's, or a memory DC made for the screen)
  // answers the depth and colours of the screen, asked once: each of those
  // two questions goes through the platform's list of display devices, under
  // Wine three server round trips, and every skin element paints through here.
  const int technology = GetDeviceCaps(DC, TECHNOLOGY);
  if (technology == DT_RASPRINTER || cxDCBitsPerPixel(DC) < 17) return true;
  // NUMCOLORS is -1 on devices with more than 8 bits per pixel, so a value above 1 means a limited
  // set of colours.
  if (technology != DT_RASDISPLAY) return GetDeviceCaps(DC, NUMCOLORS) > 1;
  static const bool screenPalette = [] {
    HDC dc = GetDC(nullptr);
    const bool answer = dc && GetDeviceCaps(dc, NUMCOLORS) > 1;
    if (dc) ReleaseDC(nullptr, dc);
    return answer;
  }();
  return screenPalette;
}

// The caller owns the result and must pass it to EndGdipPaint on every path, exceptions included:
// with a buffered graphics that is the step that puts the drawing on DC.
TdxGPGraphics* BeginGdipPaint(HDC DC, const TRect& R) {
  if (NeedsGdipDoubleBuffer(DC)) return new TdxGPBufferedGraphics(DC, R);
  return new TdxGPGraphics(DC);
}

void EndGdipPaint(TdxGPGraphics*& AGraphics) {
  delete AGraphics;
  AGraphics = nullptr;
}

// The central drawing routine for images: it stretches ASource to ADest and scales the image's
// alpha by AAlpha. A null image, an empty rectangle or a destination outside the clipping region
// draws nothing and is no error.
void DrawGdipImageWithAlpha(GpGraphics* AGraphics, const TRect& ADest, const TRect& ASource, std::uint8_t AAlpha,
                            GpImage* AImage) {
  if (!AImage || IsRectEmpty(ADest) || IsRectEmpty(ASource)) return;
  BOOL visible = FALSE;
  CheckGdipStatus(
      Api().GdipIsVisibleRectI(AGraphics, ADest.Left, ADest.Top, RectWidth(ADest), RectHeight(ADest), &visible));
  if (!visible) return;
  const TRect s = AdjustGdipSourceRect(ADest, ASource);
  // Full opacity needs no colour matrix, so the common case creates no attributes object.
  if (AAlpha == 255) {
    CheckGdipStatus(Api().GdipDrawImageRectRectI(AGraphics, AImage, ADest.Left, ADest.Top, RectWidth(ADest),
                                                 RectHeight(ADest), s.Left, s.Top, RectWidth(s), RectHeight(s),
                                                 Gdiplus::UnitPixel, nullptr, nullptr, nullptr));
    return;
  }
  Gdiplus::GpImageAttributes* attributes = nullptr;
  CheckGdipStatus(Api().GdipCreateImageAttributes(&attributes));
  Gdiplus::ColorMatrix matrix{};
  // The identity matrix leaves the colours as they are; only the alpha factor changes, so AAlpha
  // 128 gives about 0.502.
  for (int i = 0; i < 5; ++i) matrix.m[i][i] = 1;
  matrix.m[3][3] = float(AAlpha) / 255;
  GpStatus status = Api().GdipSetImageAttributesColorMatrix(attributes, Gdiplus::ColorAdjustTypeBitmap, TRUE, &matrix,
                                                            nullptr, Gdiplus::ColorMatrixFlagsDefault);
  if (status == Gdiplus::Ok)
    status = Api().GdipDrawImageRectRectI(AGraphics, AImage, ADest.Left, ADest.Top, RectWidth(ADest),
                                          RectHeight(ADest), s.Left, s.Top, RectWidth(s), RectHeight(s),
                                          Gdiplus::UnitPixel, attributes, nullptr, nullptr);
  // Released before the status is checked, so a failed draw leaks nothing.
  Api().GdipDisposeImageAttributes(attributes);
  CheckGdipStatus(status);
}

void FillRectWithGdipGradient(GpGraphics* AGraphics, const TRect& R, TColor AColor1, TColor AColor2, int AMode) {
  // The brush area reaches one pixel past R on each side, because with tiling the gradient starts
  // over at the edge of its area and the first colour could show up at the far end. R from 10 to
  // 110 gives an area from 9 to 111.
  const Gdiplus::Rect area(R.Left - 1, R.Top - 1, RectWidth(R) + 2, RectHeight(R) + 2);
  Gdiplus::GpLineGradient* brush = nullptr;
  CheckGdipStatus(Api().GdipCreateLineBrushFromRectI(&area, ColorToGdipARGB(AColor1), ColorToGdipARGB(AColor2),
                                                     Gdiplus::LinearGradientMode(AMode), Gdiplus::WrapModeTile,
                                                     &brush));
  const GpStatus status = Api().GdipFillRectangleI(AGraphics, brush, R.Left, R.Top, RectWidth(R), RectHeight(R));
  Api().GdipDeleteBrush(brush);
  CheckGdipStatus(status);
}

// --- TdxGPImage ---------------------------------------------------------------------------

TdxGPImage::~TdxGPImage() { FreeHandle(); }

// Creates through the class reference, so without GDI+ the factories below produce a
// TdxGPNullImage.
std::unique_ptr<TdxGPImage> TdxGPImage::NewOfImageClass() {
  return std::unique_ptr<TdxGPImage>(static_cast<TdxGPImage*>(GetGPImageClass()->Create()));
}

std::unique_ptr<TdxGPImage> TdxGPImage::CreateFromBitmap(TBitmap* ABitmap) {
  std::unique_ptr<TdxGPImage> image = NewOfImageClass();
  image->InitFromBitmap(ABitmap);
  return image;
}

std::unique_ptr<TdxGPImage> TdxGPImage::CreateFromBits(int AWidth, int AHeight, const TRGBColors& ABits,
                                                       bool AHasAlpha) {
  std::unique_ptr<TdxGPImage> image = NewOfImageClass();
  image->InitFromBits(AWidth, AHeight, ABits, AHasAlpha);
  return image;
}

std::unique_ptr<TdxGPImage> TdxGPImage::CreateFromStream(TStream* AStream) {
  std::unique_ptr<TdxGPImage> image = NewOfImageClass();
  image->InitFromStream(AStream);
  return image;
}

void TdxGPImage::FreeHandle() {
  // The screen copy has the size of the old pixels, so it goes with the handle and is made again
  // at the next draw that needs it.
  FreeScreenCopy();
  // The image is disposed of before its stream is released below, since GDI+ may read from the
  // stream for as long as the image lives.
  if (FHandle && Api().GdipDisposeImage) Api().GdipDisposeImage(FHandle);
  FHandle = nullptr;
  // The decoded data goes with the image it was kept for.
  if (FData) FData->Release();
  FData = nullptr;
}

void TdxGPImage::InitFromBitmap(TBitmap* ABitmap) {
  if (IsGdiPlusAvailable()) InitPngEncoderClsid();
  TRGBColors pixels;
  // The scan lines are the fallback when the system refuses to hand out the pixels.
  if (!GetBitmapColors(ABitmap, pixels, true)) GetBitmapColorsFromScanLines(ABitmap, pixels);
  // Only a 32-bit bitmap has an alpha byte worth keeping; for other depths InitFromBits makes the
  // pixels opaque.
  InitFromBits(ABitmap->Width(), ABitmap->Height(), pixels, GetBitmapBitsPerPixel(ABitmap) == 32);
}

void TdxGPImage::InitFromBits(int AWidth, int AHeight, const TRGBColors& ABits, bool AHasAlpha) {
  // The old GDI+ bitmap uses the memory of FBits, so it must be gone before the vector is assigned
  // or resized.
  FreeHandle();
  FBits = ABits;
  // Brings the buffer to exactly width x height, as GDI+ will address all of it: 4 x 3 gives 12
  // pixels, missing ones become zero and extra ones are cut. A negative size counts as zero and
  // leaves the image empty.
  FBits.resize(std::size_t(std::max(AWidth, 0)) * std::size_t(std::max(AHeight, 0)));
  FBitsWidth = FBits.empty() ? 0 : AWidth;
  FBitsHeight = FBits.empty() ? 0 : AHeight;
  // Without real alpha the fourth byte may hold 0, which would make the picture invisible.
  if (!AHasAlpha)
    for (TRGBQuad& p : FBits) p.rgbReserved = 255;
  if (FBits.empty() || !IsGdiPlusAvailable()) return;
  GpBitmap* bitmap = nullptr;
  // GDI+ does not copy the pixels but works in FBits directly: drawing through the handle changes
  // FBits, and FBits must not be reallocated while the handle lives.
  CheckGdipStatus(Api().GdipCreateBitmapFromScan0(AWidth, AHeight, AWidth * 4, GdipPixelFormat32bppPARGB,
                                                  reinterpret_cast<BYTE*>(FBits.data()), &bitmap));
  FHandle = bitmap;
}

void TdxGPImage::InitFromStream(TStream* AStream) {
  const std::int64_t remaining = AStream->Size() - AStream->Position();
  // An exhausted stream or absent GDI+ leaves the image empty without an exception.
  if (!IsGdiPlusAvailable() || remaining <= 0) return;
  // Fewer bytes than any picture file needs would once have made an empty image without a word.
  if (remaining < 14) throw EInvalidGraphic(String(L"Picture data is too short"));
  std::uint8_t head[14];
  AStream->ReadBuffer(head, sizeof head);
  // The bytes were only looked at; both readers below expect the stream at the start of the
  // picture.
  AStream->Seek(-std::int64_t(sizeof head), soCurrent);
  // Windows bitmaps are read by TBitmap and end up in FBits; other formats are left to the GDI+
  // decoders and keep FBits empty.
  if (head[0] == 'B' && head[1] == 'M') {
    TBitmap bitmap;
    bitmap.LoadFromStream(AStream);
    InitFromBitmap(&bitmap);
  } else {
    LoadFromStream(AStream);
  }
}

void TdxGPImage::LoadFromStream(TStream* AStream) {
  const std::vector<std::uint8_t> data = ReadGraphicData(AStream);
  // PNG data is checked before GDI+ sees it, so a damaged file raises EInvalidGraphic with the
  // reason rather than a bare status code.
  if (HasPngSignature(data.data(), data.size())) {
    TSize size;
    const String problem = CheckPngData(data.data(), data.size(), size);
    if (!problem.empty()) throw EInvalidGraphic(L"PNG image is not valid (" + problem + L")");
  }
  IStream* stream = nullptr;
  // Decoded before the old image is let go, so data that GDI+ rejects leaves this image unchanged.
  GpBitmap* bitmap = CreateGdipBitmapFromData(data.data(), data.size(), stream);
  FreeHandle();
  FBits.clear();
  FBitsWidth = FBitsHeight = 0;
  FHandle = bitmap;
  // Kept until FreeHandle, as the GDI+ bitmap goes on using the stream.
  FData = stream;
}

// Answers premultiplied pixels from either source: FBits is handed over as it is, while a decoded
// image is read as straight ARGB and multiplied here. Without pixels or handle the bitmap is
// empty.
std::unique_ptr<TBitmap> TdxGPImage::GetAsBitmap() {
  if (!FBits.empty()) return BitmapOfPixels(Width(), Height(), FBits);
  if (!FHandle) return std::make_unique<TBitmap>();
  const int width = Width(), height = Height();
  TRGBColors pixels = StraightPixels(FHandle, width, height);
  PremultiplyAlpha(pixels);
  return BitmapOfPixels(width, height, pixels);
}

std::unique_ptr<TdxGPImage> TdxGPImage::Clone() {
  std::unique_ptr<TdxGPImage> image = NewOfImageClass();
  // An image with pixels gets its own copy of them. Cloning the handle instead would leave the
  // clone tied to memory this image owns.
  if (!FBits.empty()) {
    image->InitFromBits(Width(), Height(), FBits, true);
  } else if (FHandle) {
    CheckGdipStatus(Api().GdipCloneImage(FHandle, &image->FHandle));
    // The clone may read the same data later.
    image->FData = FData;
    // Each image releases the stream in its own FreeHandle, so the clone needs a reference of its
    // own.
    if (FData) FData->AddRef();
  }
  return image;
}

void TdxGPImage::SaveToStream(TStream* AStream) {
  if (!FHandle) return;
  InitPngEncoderClsid();
  IStream* adapter = new TStreamAdapter(AStream, soReference);
  const GpStatus status = Api().GdipSaveImageToStream(FHandle, adapter, &PngEncoderClsid(), nullptr);
  // Released before the status is checked, so that a failed save does not leak the adapter.
  adapter->Release();
  CheckGdipStatus(status);
}

TRGBColors TdxGPImage::GetBits() {
  if (!FBits.empty() || !FHandle) return FBits;
  TRGBColors pixels;
  // A decoded image has no FBits, so the pixels are converted anew at each call; hold on to the
  // result when it is needed more than once.
  std::unique_ptr<TBitmap> bitmap = GetAsBitmap();
  GetBitmapColors(bitmap.get(), pixels, true);
  return pixels;
}

TRect TdxGPImage::GetBounds() {
  if (!FHandle) return TRect{};
  UINT width = 0, height = 0;
  CheckGdipStatus(Api().GdipGetImageWidth(FHandle, &width));
  CheckGdipStatus(Api().GdipGetImageHeight(FHandle, &height));
  return TRect{0, 0, int(width), int(height)};
}

void TdxGPImage::Draw(GpGraphics* AGraphics, const TRect& ADest, std::uint8_t AAlpha, const TRect& ASource) {
  DrawGdipImageWithAlpha(AGraphics, ADest, ASource, AAlpha, FHandle);
}

// Also used to clean up when UpdateScreenCopy gets only part of the way, so each handle is tested
// by itself.
void TdxGPImage::FreeScreenCopy() {
  if (FCopyDC) {
    // A bitmap cannot be deleted while it is selected into a DC, so the original one is put back
    // first.
    SelectObject(FCopyDC, FCopyOldBitmap);
    DeleteDC(FCopyDC);
  }
  if (FCopyBitmap) DeleteObject(FCopyBitmap);
  FCopyDC = nullptr;
  FCopyBitmap = nullptr;
  FCopyOldBitmap = nullptr;
  FCopyBits = nullptr;
}

// Copied at every draw: the pixels are the GDI+ bitmap's memory and may have
// been drawn on through the handle since.
bool TdxGPImage::UpdateScreenCopy() {
  if (!FCopyDC) {
    FCopyBitmap = cxCreateTopDownDIB(nullptr, FBitsWidth, FBitsHeight, 32, &FCopyBits);
    FCopyDC = FCopyBitmap ? CreateCompatibleDC(nullptr) : nullptr;
    if (!FCopyDC) {
      FreeScreenCopy();
      return false;
    }
    FCopyOldBitmap = SelectObject(FCopyDC, FCopyBitmap);
  }
  // GDI batches its calls, so pending work on the section has to finish before its memory is
  // written directly.
  GdiFlush();
  // One copy is enough because 32-bit rows have no padding and both buffers run from the top down.
  std::memcpy(FCopyBits, FBits.data(), FBits.size() * sizeof(TRGBQuad));
  return true;
}

void TdxGPImage::DrawOnDC(HDC DC, const TRect& R) {
  if (!FHandle) return;
  // At its own size an image with pixels goes out through AlphaBlend, which avoids a GDI+ graphics
  // per draw. Scaled or decoded images, and a failed copy or blend, take the GDI+ way below.
  if (!FBits.empty() && RectWidth(R) == FBitsWidth && RectHeight(R) == FBitsHeight && UpdateScreenCopy()) {
    // AC_SRC_ALPHA expects premultiplied colours, which is how FBits holds them; the constant 255
    // adds no further fading.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // A device that cannot blend (a printer, say) is left to GDI+.
    if (AlphaBlend(DC, R.Left, R.Top, FBitsWidth, FBitsHeight, FCopyDC, 0, 0, FBitsWidth, FBitsHeight, blend)) return;
  }
  TdxGPGraphics* graphics = BeginGdipPaint(DC, R);
  try {
    Draw(graphics->Handle(), R, 255, GetBounds());
  } catch (...) {
    EndGdipPaint(graphics);
    throw;
  }
  EndGdipPaint(graphics);
}

std::unique_ptr<TdxGPImage> TdxGPImage::CreateBlended(TdxGPImage* AOther, std::uint8_t AAlpha) {
  std::unique_ptr<TdxGPImage> result = NewOfImageClass();
  result->AssignBlended(this, AOther, AAlpha);
  return result;
}

// Makes this image ABase with AOther over it at AAlpha. Either source may be this image, and a
// null AOther gives just the base.
void TdxGPImage::AssignBlended(TdxGPImage* ABase, TdxGPImage* AOther, std::uint8_t AAlpha) {
  const bool pixels = !ABase->FBits.empty();
  // Pixels over pixels of the same size are mixed here, without a GDI+ drawing.
  if (pixels && AOther && AOther->FBitsWidth == ABase->FBitsWidth && AOther->FBitsHeight == ABase->FBitsHeight) {
    // A target of the right size keeps its buffer and handle, so repeated blends, as in an
    // animation, allocate nothing. The new handle sees the mixed pixels because it shares FBits.
    if (FBitsWidth != ABase->FBitsWidth || FBitsHeight != ABase->FBitsHeight || (!FHandle && IsGdiPlusAvailable()))
      InitFromBits(ABase->FBitsWidth, ABase->FBitsHeight, TRGBColors(ABase->FBits.size()), true);
    BlendPixels(ABase->FBits.data(), AOther->FBits.data(), FBits.data(), FBits.size(), AAlpha);
    return;
  }
  // Starting afresh would lose a source that is this image.
  std::unique_ptr<TdxGPImage> source;
  if (ABase == this || AOther == this) {
    source = Clone();
    // One clone stands in for both when the base and the other image are this one.
    if (ABase == this) ABase = source.get();
    if (AOther == this) AOther = source.get();
  }
  const TRect bounds = pixels ? TRect{0, 0, ABase->FBitsWidth, ABase->FBitsHeight} : ABase->GetBounds();
  // Starts from zeroed pixels, that is fully transparent ones, so that drawing the base over them
  // reproduces it.
  InitFromBits(bounds.Right, bounds.Bottom, TRGBColors(std::size_t(bounds.Right) * std::size_t(bounds.Bottom)), true);
  // No handle means an empty size or no GDI+, and then there is nothing to draw on.
  if (!FHandle) return;
  GpGraphics* graphics = nullptr;
  CheckGdipStatus(Api().GdipGetImageGraphicsContext(FHandle, &graphics));
  // Takes over the graphics, so it is deleted even when one of the draws throws.
  TdxGPGraphics owner(graphics);
  ABase->Draw(graphics, bounds, 255, bounds);
  // An image of another size is stretched to the bounds of the base.
  if (AOther) AOther->Draw(graphics, bounds, AAlpha, AOther->GetBounds());
}

TClass GetGPImageClass() { return GImageClass ? GImageClass : TdxGPNullImage::StaticClass(); }

// --- TdxPNGImage --------------------------------------------------------------------------

TdxPNGImage::TdxPNGImage() = default;

TdxPNGImage::~TdxPNGImage() = default;

std::unique_ptr<TdxGPImage> TdxPNGImage::CreateImageFromBitmap(TBitmap* ABitmap) {
  // Called for its effect, not its answer: it makes sure the load has been tried before the image
  // is built.
  IsGdiPlusAvailable();
  return TdxGPImage::CreateFromBitmap(ABitmap);
}

void TdxPNGImage::SetImage(std::unique_ptr<TdxGPImage> AImage) {
  // Setting the same image again must not reach the move and raises no change notice.
  if (AImage.get() == FImage.get()) return;
  FImage = std::move(AImage);
  Changed(this);
}

void TdxPNGImage::Changed(TObject* Sender) {
  // The cached alpha answer belongs to the old picture. It is dropped before the inherited call,
  // which may notify listeners that ask UsesAlpha at once.
  FUsesAlphaKnown = false;
  inherited::Changed(Sender);
}

void TdxPNGImage::Assign(TPersistent* Source) {
  if (!Source) {
    SetImage(nullptr);
  } else if (auto* bitmap = dynamic_cast<TBitmap*>(Source)) {
    SetImage(CreateImageFromBitmap(bitmap));
  } else if (auto* png = dynamic_cast<TdxPNGImage*>(Source)) {
    // The other picture's image is cloned, since FImage has a single owner. Assigning a picture to
    // itself changes nothing.
    if (png != this) SetImage(png->FImage ? png->FImage->Clone() : nullptr);
  } else {
    inherited::Assign(Source);
  }
}

void TdxPNGImage::AssignTo(TPersistent* Dest) {
  if (auto* png = dynamic_cast<TdxPNGImage*>(Dest)) {
    png->Assign(this);
  } else if (auto* bitmap = dynamic_cast<TBitmap*>(Dest)) {
    std::unique_ptr<TBitmap> copy = GetAsBitmap();
    bitmap->Assign(copy.get());
  } else {
    inherited::AssignTo(Dest);
  }
}

int TdxPNGImage::Width() {
  if (!FImage || !FImage->HandleAllocated()) return 0;
  float width = 0, height = 0;
  CheckGdipStatus(GdipApi().GdipGetImageDimension(FImage->Handle(), &width, &height));
  // GDI+ answers the dimensions as floating point, hence the rounding.
  return int(Round(width));
}

int TdxPNGImage::Height() {
  if (!FImage || !FImage->HandleAllocated()) return 0;
  float width = 0, height = 0;
  CheckGdipStatus(GdipApi().GdipGetImageDimension(FImage->Handle(), &width, &height));
  return int(Round(height));
}

void TdxPNGImage::LoadFromStream(TStream* Stream) {
  // A stream with nothing left clears the picture, where TdxGPImage would raise an error for one
  // that is merely too short.
  if (Stream->Size() - Stream->Position() <= 0) {
    SetImage(nullptr);
    return;
  }
  SetImage(TdxGPImage::CreateFromStream(Stream));
}

void TdxPNGImage::SaveToStream(TStream* Stream) {
  if (!FImage || !FImage->HandleAllocated()) return;
  // Encoded in memory first, so a failure in GDI+ leaves Stream untouched.
  TMemoryStream png;
  FImage->SaveToStream(&png);
  if (png.Size() > 0) Stream->WriteBuffer(png.Memory(), std::int32_t(png.Size()));
}

void TdxPNGImage::LoadFromClipboardFormat(std::uint16_t AFormat, HANDLE AData, HPALETTE APalette) {
  TBitmap bitmap;
  bitmap.SetPixelFormat(pf32bit);
  bitmap.LoadFromClipboardFormat(AFormat, AData, APalette);
  SetBitmap(&bitmap);
}

void TdxPNGImage::SaveToClipboardFormat(std::uint16_t& AFormat, HANDLE& AData, HPALETTE& APalette) {
  TBitmap bitmap;
  bitmap.SetSize(Width(), Height());
  // The picture is drawn over white, so transparent parts come out white in the pasted bitmap
  // instead of in whatever colour it started with.
  bitmap.Canvas()->Brush()->SetColor(TColor(0xFFFFFF));
  bitmap.Canvas()->FillRect(TRect{0, 0, Width(), Height()});
  DrawToDC(bitmap.Canvas()->Handle(), TRect{0, 0, Width(), Height()});
  bitmap.SaveToClipboardFormat(AFormat, AData, APalette);
}

void TdxPNGImage::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (FImage) DrawOnDC(ACanvas->Handle(), Rect, FImage->GetBounds());
}

void TdxPNGImage::DrawToDC(HDC DC, const TRect& R) {
  if (FImage) DrawOnDC(DC, R, FImage->GetBounds());
}

void TdxPNGImage::DrawOnDC(HDC DC, const TRect& ADest, const TRect& ASource) {
  if (!FImage || !FImage->HandleAllocated()) return;
  TdxGPGraphics* graphics = BeginGdipPaint(DC, ADest);
  try {
    DrawOnGraphics(graphics->Handle(), ADest, ASource);
  } catch (...) {
    // A failed draw still has to end the painting, which frees the graphics and, when buffered,
    // unlocks its canvas.
    EndGdipPaint(graphics);
    throw;
  }
  EndGdipPaint(graphics);
}

void TdxPNGImage::DrawOnGraphics(GpGraphics* AGraphics, const TRect& ADest, const TRect& ASource) {
  if (FImage) FImage->Draw(AGraphics, ADest, 255, ASource);
}

std::unique_ptr<TBitmap> TdxPNGImage::GetAsBitmap() {
  return FImage ? FImage->GetAsBitmap() : std::make_unique<TBitmap>();
}

void TdxPNGImage::SetBitmap(TBitmap* ASource) { SetImage(CreateImageFromBitmap(ASource)); }

bool TdxPNGImage::UsesAlpha() {
  if (!FUsesAlphaKnown) {
    // Goes through all pixels and may have to convert a decoded image, so the answer is kept until
    // Changed. Without an image there are no pixels and the answer is false.
    const TRGBColors pixels = FImage ? FImage->GetBits() : TRGBColors();
    FUsesAlpha = std::any_of(pixels.begin(), pixels.end(), [](const TRGBQuad& p) { return p.rgbReserved != 255; });
    FUsesAlphaKnown = true;
  }
  return FUsesAlpha;
}

bool TdxPNGImage::IsEqualImage(TdxPNGImage* AOther) {
  if (!AOther || Width() != AOther->Width() || Height() != AOther->Height()) return false;
  // The sizes already match here, so an empty picture equals another empty one, and FImage is not
  // touched below.
  if (Empty() || AOther->Empty()) return true;
  const TRGBColors mine = FImage->GetBits(), theirs = AOther->FImage->GetBits();
  // Compares colour and alpha together. Decoded pixels arrive premultiplied, so fully transparent
  // ones are equal whatever colour the file gave them.
  return mine.size() == theirs.size() &&
         std::equal(mine.begin(), mine.end(), theirs.begin(),
                    [](const TRGBQuad& a, const TRGBQuad& b) { return PackRGBQuad(a) == PackRGBQuad(b); });
}

// --- Unit ---------------------------------------------------------------------------------

namespace {

const wchar_t* const kPngDescription = L"Portable Network Graphics";

void InitializeImageClasses() {
  // The null class stays in force when GDI+ is not there, and PNG is then not registered as a
  // picture format.
  GImageClass = TdxGPNullImage::StaticClass();
  // GDI+ itself starts with the first picture; the PNG encoder is looked up with the first save.
  if (!CanLoadGdiPlus()) return;
  GImageClass = TdxGPImage::StaticClass();
  RegisterClasses({TdxPNGImage::StaticClass()});
  TPicture::RegisterFileFormat(L"PNG", kPngDescription, TdxPNGImage::StaticClass());
}

void FinalizeImageClasses() {
  TPicture::UnregisterGraphicClass(TdxPNGImage::StaticClass());
  UnRegisterClasses({TdxPNGImage::StaticClass()});
}

}  // namespace

void dxGDIPlusClasses_Initialize() {
  // Registers after the GDI+ unit has registered its own procedures, so the classes are withdrawn
  // before UnloadGdiPlus runs.
  if (TdxUnitsLoader* loader = GetUnitsLoader()) loader->RegisterUnit(InitializeImageClasses, FinalizeImageClasses);
}

void dxGDIPlusClasses_Finalize() {
  // Runs the end procedure now, if it is still listed. Once the GDI+ unit has ended there is no
  // loader and nothing more to unregister.
  if (TdxUnitsLoader* loader = GetUnitsLoader()) loader->UnregisterUnit(FinalizeImageClasses);
  GImageClass = nullptr;
}

const TUnitEntry dxGDIPlusClassesUnit{L"dxGDIPlusClasses", dxGDIPlusClasses_Initialize, dxGDIPlusClasses_Finalize};
