// Translucent drawing: blending one device context onto another, resampling,
// hatching, the glyph pipeline with its six looks, the mixed highlight colours
// and the cursor's size.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "cxGraphics_glyphlook.h"
#include "cxGraphics_internal.h"
#include "cxGraphics_win.h"
#include "dxGDIPlusClasses_win.h"

namespace {

using TAlphaBlend = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);

HMODULE GMsimg32 = nullptr;
TAlphaBlend GAlphaBlend = nullptr;
TcxCustomDrawImageProc GCustomDrawImageProc = nullptr;
// The glyph pipeline's background buffer, image, mask and list mask, kept
// from first use to the unit's end.
std::unique_ptr<TcxAlphaBitmap> GWorkBitmaps[4];

constexpr DWORD kDSna = 0x00220326;  // destination and not source

int RectWidth(const TRect& R) { return R.Right - R.Left; }
int RectHeight(const TRect& R) { return R.Bottom - R.Top; }
bool SameSize(const TRect& A, const TRect& B) {
  return RectWidth(A) == RectWidth(B) && RectHeight(A) == RectHeight(B);
}

// A work bitmap of the size, its transparent colours emptied. It is not
// cleared: every use covers it whole (SRCCOPY) before reading it.
void PrepareWorkBitmap(TcxAlphaBitmap* ABitmap, int AWidth, int AHeight) {
  ABitmap->SetSize(AWidth, AHeight);
  ABitmap->TransparentPixels().clear();
}

TcxAlphaBitmap* WorkBitmap(int AIndex) {
  if (!GWorkBitmaps[AIndex]) GWorkBitmaps[AIndex] = std::make_unique<TcxAlphaBitmap>();
  return GWorkBitmaps[AIndex].get();
}

// A system list's image read from the bits of the list's DIB section, the
// 24- or 32-bit pixels as a copy of them gives: reading it through a copy of
// the list's whole bitmap (the list keeps its own selected in its DC) made and
// freed bitmaps and device contexts on every glyph drawn. False when the list
// keeps its images otherwise.
bool ReadListImageBits(HIMAGELIST AList, int AIndex, TcxAlphaBitmap* AImage) {
  IMAGEINFO info{};
  if (!AList || !ImageList_GetImageInfo(AList, AIndex, &info)) return false;
  DIBSECTION dib{};
  if (GetObjectW(info.hbmImage, sizeof dib, &dib) != int(sizeof dib) || !dib.dsBm.bmBits) return false;
  const int bits = dib.dsBmih.biBitCount, height = std::abs(dib.dsBmih.biHeight);
  if ((bits != 24 && bits != 32) || dib.dsBmih.biCompression != BI_RGB) return false;
  const RECT& r = info.rcImage;
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w != AImage->Width() || h != AImage->Height() || r.left < 0 || r.top < 0 || r.right > dib.dsBm.bmWidth ||
      r.bottom > height)
    return false;
  GdiFlush();  // the list's drawing into its bitmap reaches the bits first
  const std::size_t stride = (std::size_t(dib.dsBm.bmWidth) * std::size_t(bits) + 31) / 32 * 4;
  const std::size_t bytes = std::size_t(bits / 8);
  const auto* base = static_cast<const std::uint8_t*>(dib.dsBm.bmBits);
  TRGBColors pixels(std::size_t(w) * std::size_t(h));
  for (int y = 0; y < h; ++y) {
    const int row = dib.dsBmih.biHeight > 0 ? height - 1 - (r.top + y) : r.top + y;
    const std::uint8_t* from = base + std::size_t(row) * stride + std::size_t(r.left) * bytes;
    for (int x = 0; x < w; ++x, from += bytes)
      pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] =
          TRGBQuad{from[0], from[1], from[2], bytes == 4 ? from[3] : std::uint8_t(0)};
  }
  PutBitmapColors(AImage, pixels, true);
  AImage->SetModified(true);
  return true;
}

// A list's mask, white where the image is transparent: read from the rows of
// the list's one-bit mask bitmap, or else drawn by the list itself. Drawing
// it (ILD_MASK) costs the list's whole drawing again, most of a glyph's time.
bool DrawListMask(HIMAGELIST AList, int AIndex, TcxAlphaBitmap* AMask) {
  IMAGEINFO info{};
  if (!AList || !ImageList_GetImageInfo(AList, AIndex, &info) || !info.hbmMask) return false;
  HDC dc = AMask->Canvas()->Handle();
  const int w = AMask->Width(), h = AMask->Height();
  const RECT& r = info.rcImage;
  BITMAP bits{};
  if (GetObjectW(info.hbmMask, sizeof bits, &bits) == int(sizeof bits) && bits.bmBitsPixel == 1 &&
      bits.bmPlanes == 1 && r.right - r.left == w && r.bottom - r.top == h && r.left >= 0 && r.top >= 0 &&
      r.right <= bits.bmWidth && r.bottom <= bits.bmHeight) {
    struct {
      BITMAPINFOHEADER Header;
      RGBQUAD Colors[2];
    } format{};
    format.Header.biSize = sizeof format.Header;
    format.Header.biWidth = bits.bmWidth;
    format.Header.biHeight = bits.bmHeight;  // bottom-up: scan 0 is the bitmap's last row
    format.Header.biPlanes = 1;
    format.Header.biBitCount = 1;
    format.Header.biCompression = BI_RGB;
    const std::size_t stride = (std::size_t(bits.bmWidth) + 31) / 32 * 4;
    std::vector<std::uint8_t> rows(stride * std::size_t(h));
    if (GetDIBits(dc, info.hbmMask, UINT(bits.bmHeight - r.bottom), UINT(h), rows.data(),
                  reinterpret_cast<BITMAPINFO*>(&format), DIB_RGB_COLORS) == h) {
      // A set bit is the bitmap's background colour, white: the list's transparent pixels.
      TRGBColors pixels(std::size_t(w) * std::size_t(h));
      for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = rows.data() + std::size_t(h - 1 - y) * stride;
        for (int x = 0; x < w; ++x) {
          const int column = r.left + x;
          const bool set = row[column / 8] >> (7 - column % 8) & 1;
          const RGBQUAD& c = format.Colors[set ? 1 : 0];
          pixels[std::size_t(y) * std::size_t(w) + std::size_t(x)] = TRGBQuad{c.rgbBlue, c.rgbGreen, c.rgbRed, 0};
        }
      }
      PutBitmapColors(AMask, pixels, true);
      AMask->SetModified(true);
      return true;
    }
  }
  const RECT all{0, 0, w, h};
  ::FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const bool drawn = ImageList_Draw(AList, AIndex, dc, 0, 0, ILD_MASK) != FALSE;
  AMask->SetModified(true);
  return drawn;
}

std::uint32_t TransparentColorEntry(TColor AColor) { return PackRGBQuad(ColorToRGBQuad(AColor, 0)) & 0xFFFFFF; }

// The blending of the bitmap path: the source area, brought to the
// destination's size, blended over a copy of the destination area.
void BlendThroughBitmaps(HDC ADestDC, HDC ASourceDC, const TRect& ADestRect, std::uint8_t AAlpha, bool ASmooth,
                         const TRect& ASourceRect) {
  const bool resize = !SameSize(ADestRect, ASourceRect);
  TcxBitmap32 source(RectWidth(ASourceRect), RectHeight(ASourceRect), true);
  BitBltRect(source.Canvas()->Handle(), ASourceDC, source.GetClientRect(), SRCCOPY, TPoint{ASourceRect.Left, ASourceRect.Top});
  if (OSFlagWow64 && IsGdiPlusAvailable()) {
    // There AlphaBlend of a 32-bit program is not dependable; GDI+ draws instead.
    TdxGPGraphics graphics(ADestDC);
    graphics.SetInterpolationMode(ASmooth && resize ? cxInterpolationHighQualityBicubic : cxInterpolationLowQuality);
    graphics.DrawBitmap(&source, ADestRect, AAlpha);
    return;
  }
  TcxBitmap32 dest(RectWidth(ADestRect), RectHeight(ADestRect));
  BitBltRect(dest.Canvas()->Handle(), ADestDC, dest.GetClientRect(), SRCCOPY, TPoint{ADestRect.Left, ADestRect.Top});
  TcxBitmap32* blended = &source;
  std::unique_ptr<TcxBitmap32> resized;
  if (resize) {
    resized = std::make_unique<TcxBitmap32>(RectWidth(ADestRect), RectHeight(ADestRect), true);
    if (ASmooth) {
      ResampleBitmap(&source, resized.get(), true);
    } else {
      StretchBlt(resized->Canvas()->Handle(), 0, 0, resized->Width(), resized->Height(), source.Canvas()->Handle(), 0,
                 0, source.Width(), source.Height(), SRCCOPY);
      resized->SetModified(true);
    }
    blended = resized.get();
  }
  const TRect all = dest.GetClientRect();
  if (!SystemAlphaBlend(dest.Canvas()->Handle(), blended->Canvas()->Handle(), all, AAlpha, all)) {
    TRGBColors over = blended->GetPixels(), under = dest.GetPixels();
    for (std::size_t i = 0; i < under.size() && i < over.size(); ++i) BlendPixel(over[i], under[i], AAlpha);
    dest.SetPixels(under);
  }
  BitBltRect(ADestDC, dest.Canvas()->Handle(), ADestRect, SRCCOPY, TPoint{});
}

// Whether a blend into AImageRect may go onto the DC itself instead of through
// the work buffer: the same pixels the buffer would carry back, since the
// destination is a 32-bit bitmap on a plain device space and the image lies
// whole inside the background area. The buffer's copies are spared.
bool DrawsStraightOnto(HDC DC, const TRect& AImageRect, const TRect& ABackgroundRect) {
  if (AImageRect.Left < ABackgroundRect.Left || AImageRect.Top < ABackgroundRect.Top ||
      AImageRect.Right > ABackgroundRect.Right || AImageRect.Bottom > ABackgroundRect.Bottom)
    return false;
  if (GetObjectType(DC) != OBJ_MEMDC || GetMapMode(DC) != MM_TEXT || GetGraphicsMode(DC) != GM_COMPATIBLE ||
      GetLayout(DC) != 0)
    return false;
  BITMAP target{};
  HGDIOBJ bitmap = GetCurrentObject(DC, OBJ_BITMAP);
  return bitmap && GetObjectW(bitmap, sizeof target, &target) == int(sizeof target) && target.bmBitsPixel == 32;
}

// Whether a glyph with alpha, drawn as it is and unscaled, may be blended onto the DC itself.
bool BlendsStraightOnto(HDC DC, const TRect& AImageRect, const TRect& ABackgroundRect, TBitmap* AGlyph) {
  if (AGlyph->PixelFormat() != pf32bit || RectWidth(AImageRect) != AGlyph->Width() ||
      RectHeight(AImageRect) != AGlyph->Height())
    return false;
  return DrawsStraightOnto(DC, AImageRect, ABackgroundRect) && BitmapHasAlpha(AGlyph);
}

// The background area copied into the work buffer (or filled with the brush),
// ADraw(buffer, the background area's top-left) drawing into it, and the
// buffer drawn back.
template <class F>
void DrawThroughBuffer(HDC DC, const TRect& ABackgroundRect, HBRUSH ABackgroundBrush, F ADraw) {
  TcxAlphaBitmap* buffer = WorkBitmap(0);
  PrepareWorkBitmap(buffer, RectWidth(ABackgroundRect), RectHeight(ABackgroundRect));
  HDC bufferDC = buffer->Canvas()->Handle();
  const TRect bufferRect = buffer->GetClientRect();
  if (ABackgroundBrush)
    ::FillRect(bufferDC, AsRect(bufferRect), ABackgroundBrush);
  else
    BitBltRect(bufferDC, DC, bufferRect, SRCCOPY, TPoint{ABackgroundRect.Left, ABackgroundRect.Top});
  ADraw(buffer, TPoint{ABackgroundRect.Left, ABackgroundRect.Top});
  DrawBitmapOnDC(DC, buffer, ABackgroundRect, SRCCOPY, TPoint{});
}

TRect Offset(const TRect& R, const TPoint& ABy) {
  return TRect{R.Left - ABy.X, R.Top - ABy.Y, R.Right - ABy.X, R.Bottom - ABy.Y};
}

struct TLookBlend {
  std::uint8_t Alpha = 255;
  int Grow = 0;
};

// Makes AImage the look of the glyph (or the list image) in the draw mode,
// AMask serving as the mask; answers how it is blended.
TLookBlend MakeLook(TBitmap* AGlyph, TCustomImageList* AImageList, int AImageIndex, TcxGlyphDrawMode ADrawMode,
                    TColor ATransparentColor, bool AUseGlyphTransparentColor, TcxAlphaBitmap* AImage,
                    TcxAlphaBitmap* AMask) {
  const bool glyph = IsNonEmptyBitmap(AGlyph);
  const int width = glyph ? AGlyph->Width() : AImageList->Width();
  const int height = glyph ? AGlyph->Height() : AImageList->Height();
  PrepareWorkBitmap(AImage, width, height);
  // A list of the toolkit's own keeps its images apart; a system list's are read from its bitmap.
  const HIMAGELIST systemList = glyph || dynamic_cast<TcxImageList*>(AImageList) ? nullptr : AImageList->Handle();
  if (glyph)
    AImage->CopyBitmap(AGlyph);
  else if (!ReadListImageBits(systemList, AImageIndex, AImage))
    TcxImageList::GetImageFromList(AImageList, AImageIndex, nullptr, AImage);
  const int sourceBits =
      glyph ? GetBitmapBitsPerPixel(AGlyph) : TcxImageList::GetImageListBitsPerPixel(AImageList->Handle());
  const bool alpha = sourceBits == 32 && AImage->HasAlpha();
  if (!alpha) AImage->ApplyPixelOperation(poMakeOpaque);

  // With alpha and no colour keyed out the mask would only clear pixels that
  // are 0 already; it is made when it changes something or a look draws with it.
  const bool keyed = ATransparentColor != clNone || (AUseGlyphTransparentColor && glyph);
  if (!alpha || keyed || ADrawMode == gdmShadowed) {
    PrepareWorkBitmap(AMask, width, height);
    AMask->CopyBitmap(AImage);
    if (!alpha && !glyph) {
      // The list's mask: white (transparent) pixels made opaque white, so DSna clears them.
      TcxAlphaBitmap* listMask = WorkBitmap(3);
      PrepareWorkBitmap(listMask, width, height);
      if (!DrawListMask(systemList, AImageIndex, listMask)) {
        // Black where no mask is read, as a new bitmap is.
        listMask->Clear();
        TcxImageList::GetImageFromList(AImageList, AImageIndex, listMask, nullptr);
      }
      listMask->ApplyPixelOperation(poCorrectAlpha);
      AMask->CopyBitmap(listMask, kDSna);
    }
    if (ATransparentColor != clNone) AMask->TransparentPixels().push_back(TransparentColorEntry(ATransparentColor));
    if (AUseGlyphTransparentColor && glyph)
      AMask->TransparentPixels().push_back(TransparentColorEntry(TColor(AGlyph->TransparentColor() & 0xFFFFFF)));
    AMask->ApplyPixelOperation(poMask);
    AImage->CopyBitmap(AMask, kDSna);
  }

  TLookBlend blend;
  switch (ADrawMode) {
    case gdmNormal: break;
    case gdmDisabled:
      if (alpha) {
        AImage->ApplyPixelOperation(poDisabledWithAlpha);
        blend.Alpha = cxDisabledGlyphAlpha;
      } else {
        AImage->ApplyPixelOperation(poDisabled);
        DrawGlyphShadow(AImage, AMask, 1, false, clBtnHighlight);
      }
      break;
    case gdmFaded:
      AImage->ApplyPixelOperation(poFade);
      blend.Alpha = cxFadedGlyphAlpha;
      break;
    case gdmGrayScale: AImage->ApplyPixelOperation(poGrayScale); break;
    case gdmLight: AImage->ApplyPixelOperation(poLight); break;
    case gdmShadowed:
      DrawGlyphShadow(AImage, AMask, 2, true, clBtnShadow);
      blend.Grow = 1;
      break;
  }
  return blend;
}

TRect Grown(const TRect& R, int ABy) { return TRect{R.Left - ABy, R.Top - ABy, R.Right + ABy, R.Bottom + ABy}; }

// Mixes the button face, highlight and window colours by the percentages.
TColor MixHighlightColor(int AFace, int AHighlight, int AWindow) {
  const TColor face = ColorToRGB(clBtnFace), highlight = ColorToRGB(clHighlight), window = ColorToRGB(clWindow);
  if (face == 0 || face == 0xFFFFFF) return NearestScreenColor(highlight);
  auto channel = [&](int shift) {
    const auto part = [&](TColor c, int percent) { return MulDiv(int(c >> shift & 0xFF), percent, 100); };
    return ClampColorChannel(part(face, AFace) + part(highlight, AHighlight) + part(window, AWindow));
  };
  return NearestScreenColor(TColor(channel(0) | channel(8) << 8 | channel(16) << 16));
}

}  // namespace

void StartAlphaBlending() {
  GMsimg32 = LoadLibraryW(L"msimg32.dll");
  GAlphaBlend = GMsimg32 ? reinterpret_cast<TAlphaBlend>(reinterpret_cast<void*>(GetProcAddress(GMsimg32, "AlphaBlend")))
                         : nullptr;
}

void EndAlphaBlending() {
  for (auto& bitmap : GWorkBitmaps) bitmap.reset();
  GAlphaBlend = nullptr;
  if (GMsimg32) FreeLibrary(GMsimg32);
  GMsimg32 = nullptr;
}

bool IsAlphaBlendAvailable() { return GAlphaBlend != nullptr; }

bool SystemAlphaBlend(HDC ADestDC, HDC ASourceDC, const TRect& ADestRect, std::uint8_t AAlpha,
                      const TRect& ASourceRect) {
  if (!GAlphaBlend) return false;
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, AAlpha, AC_SRC_ALPHA};
  return GAlphaBlend(ADestDC, ADestRect.Left, ADestRect.Top, RectWidth(ADestRect), RectHeight(ADestRect), ASourceDC,
                     ASourceRect.Left, ASourceRect.Top, RectWidth(ASourceRect), RectHeight(ASourceRect),
                     blend) != FALSE;
}

void AlphaBlendDC(HDC ADestDC, HDC ASourceDC, const TRect& ADestRect, std::uint8_t AAlpha, bool ASmoothStretch,
                  const TRect& ASourceRect) {
  if (RectWidth(ADestRect) <= 0 || RectHeight(ADestRect) <= 0 || RectWidth(ASourceRect) <= 0 ||
      RectHeight(ASourceRect) <= 0)
    return;
  const bool direct = !(ASmoothStretch && !SameSize(ADestRect, ASourceRect)) && !OSFlagWow64 && !OSFlagWin9x &&
                      IsAlphaBlendAvailable();
  if (direct && SystemAlphaBlend(ADestDC, ASourceDC, ADestRect, AAlpha, ASourceRect)) return;
  BlendThroughBitmaps(ADestDC, ASourceDC, ADestRect, AAlpha, ASmoothStretch, ASourceRect);
}

void AlphaBlendBitmaps(TBitmap* ADest, TBitmap* ASource, const TRect& ADestRect, std::uint8_t AAlpha,
                       bool ASmoothStretch, const TRect& ASourceRect) {
  AlphaBlendDC(ADest->Canvas()->Handle(), ASource->Canvas()->Handle(), ADestRect, AAlpha, ASmoothStretch, ASourceRect);
  ADest->SetModified(true);
}

void AlphaBlendBitmapToDC(HDC DC, TcxAlphaBitmap* ABitmap, const TRect& ADestRect, std::uint8_t AAlpha,
                          bool ASmoothStretch, const TRect& ASourceRect) {
  AlphaBlendDC(DC, ABitmap->Canvas()->Handle(), ADestRect, AAlpha, ASmoothStretch, ASourceRect);
}

void ResampleBitmap(TBitmap* ASource, TBitmap* ADest, bool AForceSoftware) {
  if (ASource->Empty() || ADest->Empty()) return;
  ASource->Canvas()->Lock();
  ADest->Canvas()->Lock();
  if (OSFlagWinNT && !AForceSoftware) {
    HDC dest = ADest->Canvas()->Handle();
    const int oldMode = SetStretchBltMode(dest, HALFTONE);
    StretchBlt(dest, 0, 0, ADest->Width(), ADest->Height(), ASource->Canvas()->Handle(), 0, 0, ASource->Width(),
               ASource->Height(), SRCCOPY);
    SetStretchBltMode(dest, oldMode);
  } else {
    TRGBColors pixels;
    if (GetBitmapColors(ASource, pixels, true))
      PutBitmapColors(ADest, ResamplePixels(pixels, ASource->Width(), ASource->Height(), ADest->Width(), ADest->Height()),
                      true);
  }
  ADest->Canvas()->Unlock();
  ASource->Canvas()->Unlock();
  ADest->SetModified(true);
}

void DrawHatchOnDC(HDC DC, const TRect& R, TColor AColor1, TColor AColor2, std::uint8_t AStep, std::uint8_t AAlpha1,
                   std::uint8_t AAlpha2) {
  if (RectWidth(R) <= 0 || RectHeight(R) <= 0) return;
  TcxAlphaBitmap hatch(RectWidth(R), RectHeight(R));
  BitBltRect(hatch.Canvas()->Handle(), DC, hatch.GetClientRect(), SRCCOPY, TPoint{R.Left, R.Top});
  hatch.SetHatch(AColor1, AColor2, AStep, AAlpha1, AAlpha2);
  BitBltRect(DC, hatch.Canvas()->Handle(), R, SRCCOPY, TPoint{});
}

TcxCustomDrawImageProc SetCustomDrawImageProc(TcxCustomDrawImageProc AProc) {
  TcxCustomDrawImageProc previous = GCustomDrawImageProc;
  GCustomDrawImageProc = AProc;
  return previous;
}

void DrawImageOrGlyph(HDC DC, const TRect& AImageRect, const TRect& ABackgroundRect, TBitmap* AGlyph,
                      TCustomImageList* AImageList, int AImageIndex, TcxGlyphDrawMode ADrawMode, bool ASmoothStretch,
                      HBRUSH ABackgroundBrush, TColor ATransparentColor, bool AUseGlyphTransparentColor) {
  const bool glyph = IsNonEmptyBitmap(AGlyph);
  if (!glyph && !IsValidImageIndex(AImageList, AImageIndex)) return;
  if (glyph && ADrawMode == gdmNormal && !ABackgroundBrush && ATransparentColor == clNone &&
      !AUseGlyphTransparentColor && !GCustomDrawImageProc && BlendsStraightOnto(DC, AImageRect, ABackgroundRect, AGlyph)) {
    AlphaBlendDC(DC, AGlyph->Canvas()->Handle(), AImageRect, 255, ASmoothStretch,
                 TRect{0, 0, AGlyph->Width(), AGlyph->Height()});
    return;
  }
  DrawThroughBuffer(DC, ABackgroundRect, ABackgroundBrush, [&](TcxAlphaBitmap* buffer, const TPoint& origin) {
    const TRect imageRect = Offset(AImageRect, origin);
    if (GCustomDrawImageProc &&
        GCustomDrawImageProc(buffer->cxCanvas(), AImageList, AImageIndex, ADrawMode, imageRect, AGlyph))
      return;
    TcxAlphaBitmap* image = WorkBitmap(1);
    const TLookBlend blend = MakeLook(AGlyph, AImageList, AImageIndex, ADrawMode, ATransparentColor,
                                      AUseGlyphTransparentColor, image, WorkBitmap(2));
    AlphaBlendDC(buffer->Canvas()->Handle(), image->Canvas()->Handle(), Grown(imageRect, blend.Grow), blend.Alpha,
                 ASmoothStretch, image->GetClientRect());
  });
}

TcxGlyphLook::TcxGlyphLook() = default;
TcxGlyphLook::~TcxGlyphLook() = default;

bool TcxGlyphLook::CanKeep() { return !GCustomDrawImageProc; }

bool TcxGlyphLook::Make(TBitmap* AGlyph, TCustomImageList* AImageList, int AImageIndex, TcxGlyphDrawMode ADrawMode,
                        TColor ATransparentColor, bool AUseGlyphTransparentColor) {
  FImage.reset();
  if (!IsNonEmptyBitmap(AGlyph) && !IsValidImageIndex(AImageList, AImageIndex)) return false;
  auto image = std::make_unique<TcxAlphaBitmap>();
  const TLookBlend blend = MakeLook(AGlyph, AImageList, AImageIndex, ADrawMode, ATransparentColor,
                                    AUseGlyphTransparentColor, image.get(), WorkBitmap(2));
  FImage = std::move(image);
  FAlpha = blend.Alpha;
  FGrow = blend.Grow;
  return true;
}

namespace {

// The DC a kept look is blended from, one for the thread: a look's own canvas
// would keep a DC of its own for as long as the look is kept (two handles
// for every cached glyph). Asking for the bitmap's handle lets its canvas go.
class TLookSource {
 public:
  explicit TLookSource(TcxAlphaBitmap* AImage) : FOld(SelectObject(DC(), AImage->Handle())) {}
  ~TLookSource() { SelectObject(DC(), FOld); }
  TLookSource(const TLookSource&) = delete;
  TLookSource& operator=(const TLookSource&) = delete;
  static HDC DC() {
    thread_local const struct TOwned {
      HDC Handle = CreateCompatibleDC(nullptr);
      ~TOwned() { if (Handle) DeleteDC(Handle); }
    } dc;
    return dc.Handle;
  }

 private:
  HGDIOBJ FOld;
};

}  // namespace

void TcxGlyphLook::Draw(HDC DC, const TRect& AImageRect, const TRect& ABackgroundRect, bool ASmoothStretch,
                        HBRUSH ABackgroundBrush) const {
  if (!FImage) return;
  const TLookSource source(FImage.get());
  HDC imageDC = TLookSource::DC();
  const TRect all = FImage->GetClientRect(), target = Grown(AImageRect, FGrow);
  if (!ABackgroundBrush && DrawsStraightOnto(DC, target, ABackgroundRect)) {
    AlphaBlendDC(DC, imageDC, target, FAlpha, ASmoothStretch, all);
    return;
  }
  DrawThroughBuffer(DC, ABackgroundRect, ABackgroundBrush, [&](TcxAlphaBitmap* buffer, const TPoint& origin) {
    AlphaBlendDC(buffer->Canvas()->Handle(), imageDC, Offset(target, origin), FAlpha, ASmoothStretch, all);
  });
}

void DrawGlyphShadow(TcxAlphaBitmap* AImage, TcxAlphaBitmap* AMask, int AOffset, bool AGrow, TColor AColor) {
  const int width = AImage->Width(), height = AImage->Height();
  TRGBColors image, mask;
  if (!GetBitmapColors(AImage, image, true)) return;
  if (!GetBitmapColors(AMask, mask, true) || AMask->Width() != width || AMask->Height() != height) return;
  const TRGBColors result = GlyphShadowPixels(image, mask, width, height, AOffset, AGrow, ColorToRGBQuad(AColor));
  if (AGrow) AImage->SetSize(width + AOffset, height + AOffset);
  PutBitmapColors(AImage, result, true);
  AImage->SetModified(true);
}

void FillMaskBitmap(TcxBitmap32* ABitmap, TBitmap* ADest) {
  TcxAlphaBitmap copy(ABitmap->Width(), ABitmap->Height());
  copy.CopyBitmap(ABitmap);
  if (!copy.HasAlpha()) copy.SetTransparentColor(TColor(ABitmap->TransparentColor() & 0xFFFFFF));
  copy.ApplyPixelOperation(poMask);
  BitBltRect(ADest->Canvas()->Handle(), copy.Canvas()->Handle(), copy.GetClientRect(), SRCCOPY, TPoint{});
  ADest->SetModified(true);
}

// Colour sets are matched to the screen dozens of times while the units start;
// a display DC of our own answers without the window-server trips that each
// GetDC of the desktop costs under Wine, and follows the display's format.
TColor NearestScreenColor(TColor AColor) {
  static const HDC screen = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
  return TColor(GetNearestColor(screen, COLORREF(ColorToRGB(AColor))));
}

int ClampColorChannel(int AValue) { return std::clamp(AValue, 0, 255); }

TColor GetPressedHighlightColor() { return MixHighlightColor(14, 44, 40); }

TColor GetHotHighlightColor() { return MixHighlightColor(-2, 30, 72); }

TSize GetCurrentCursorSize() {
  TSize size{GetSystemMetrics(SM_CXCURSOR), GetSystemMetrics(SM_CYCURSOR)};
  ICONINFO info{};
  HCURSOR cursor = GetCursor();
  if (!cursor || !GetIconInfo(cursor, &info)) return size;
  BITMAP mask{};
  if (info.hbmMask && GetObjectW(info.hbmMask, sizeof mask, &mask) == int(sizeof mask) && mask.bmWidth > 0 &&
      mask.bmHeight > 0) {
    struct {
      BITMAPINFOHEADER Header;
      RGBQUAD Colors[2];
    } bi{};
    bi.Header.biSize = sizeof(BITMAPINFOHEADER);
    bi.Header.biWidth = mask.bmWidth;
    bi.Header.biHeight = mask.bmHeight;
    bi.Header.biPlanes = 1;
    bi.Header.biBitCount = 1;
    const std::size_t row = (std::size_t(mask.bmWidth) + 31) / 32 * 4;
    std::vector<std::uint8_t> bits(row * std::size_t(mask.bmHeight));
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, info.hbmMask, 0, UINT(mask.bmHeight), bits.data(),
                               reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (rows == mask.bmHeight) {
      size.cx = mask.bmWidth;
      size.cy = CursorMaskHeight(bits.data(), bits.size(), mask.bmWidth, mask.bmHeight, size.cy) - int(info.yHotspot);
    }
  }
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  return size;
}
