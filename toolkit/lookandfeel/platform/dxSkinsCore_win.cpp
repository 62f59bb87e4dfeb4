// GDI+ textures of skin images, skins read from the program's resources, the
// canvas elements are drawn on, and the unit.
#include "dxSkinsCore_win.h"

#include <algorithm>
#include <optional>

#include "Streams_win.h"

// --- Textures ------------------------------------------------------------------------------

// The picture object is made when first asked for: a GDI+ image needs GDI+
// started, and reading a skin (its sizes, colours and properties) does not.
TdxSkinPNGTexture::TdxSkinPNGTexture() = default;

TdxSkinPNGTexture::~TdxSkinPNGTexture() = default;

TSize TdxSkinPNGTexture::Size() {
  if (!FData.empty()) return FDataSize;
  if (!FPicture) return TSize{};
  return TSize{FPicture->Width(), FPicture->Height()};
}

void TdxSkinPNGTexture::LoadFromStream(TStream* AStream) {
  const std::int64_t remaining = AStream->Size() - AStream->Position();
  std::vector<std::uint8_t> data(std::size_t(std::max<std::int64_t>(remaining, 0)));
  if (!data.empty()) data.resize(std::size_t(AStream->Read(data.data(), std::int32_t(data.size()))));
  TSize size;
  const String problem = CheckPngData(data.data(), data.size(), size);
  if (!problem.empty()) throw EdxSkin(L"PNG image is not valid (" + problem + L")");
  FData = std::move(data);
  FDataSize = size;
  FPicture.reset();
}

void TdxSkinPNGTexture::SaveToStream(TStream* AStream) {
  if (!FData.empty()) AStream->WriteBuffer(FData.data(), std::int32_t(FData.size()));
  else if (FPicture) FPicture->SaveToStream(AStream);
}

TdxPNGImage* TdxSkinPNGTexture::Picture() {
  if (!FPicture) FPicture = std::make_unique<TdxPNGImage>();
  if (!FData.empty()) {
    const std::vector<std::uint8_t> data = std::move(FData);
    FData.clear();
    TMemoryStream stream;
    stream.WriteBuffer(data.data(), std::int32_t(data.size()));
    stream.SetPosition(0);
    try {
      FPicture->LoadFromStream(&stream);
    } catch (const Exception&) {
      FPicture = std::make_unique<TdxPNGImage>();
    }
  }
  return FPicture.get();
}

bool TdxSkinPNGTexture::IsEqual(TdxSkinTexture* AOther) {
  auto* other = dynamic_cast<TdxSkinPNGTexture*>(AOther);
  if (!other) return false;
  if (!FData.empty() && FData == other->FData) return true;
  return Picture()->IsEqualImage(other->Picture());
}

void TdxSkinPNGTexture::AssignTexture(TdxSkinTexture* ASource) {
  auto* other = dynamic_cast<TdxSkinPNGTexture*>(ASource);
  if (!other) return inherited::AssignTexture(ASource);
  if (other == this) return;
  FData = other->FData;
  FDataSize = other->FDataSize;
  FPicture.reset();
  if (FData.empty() && other->FPicture) Picture()->Assign(other->FPicture.get());
}

void TdxSkinPNGTexture::Clear() {
  FData.clear();
  FDataSize = TSize{};
  FPicture.reset();
}

TdxPNGImage* SkinImagePicture(TdxSkinImage* AImage) {
  auto* texture = dynamic_cast<TdxSkinPNGTexture*>(AImage->Texture());
  if (!texture || texture->Empty()) return nullptr;
  TdxPNGImage* picture = texture->Picture();
  return picture->Empty() ? nullptr : picture;
}

// --- Skins from resources ------------------------------------------------------------------

TdxSkin::TdxSkin(const String& AName, HINSTANCE AModule, bool ALoadNow) : TdxSkin(AName) {
  if (ALoadNow) LoadFromResource(AModule);
}

void TdxSkin::LoadFromResource(HINSTANCE AModule) {
  TResourceStream stream(AModule, Name(), L"DXSKINS");
  LoadFromStream(&stream);
}

// --- Canvas --------------------------------------------------------------------------------

namespace {

int Width(const TRect& R) { return R.Right - R.Left; }
int Height(const TRect& R) { return R.Bottom - R.Top; }

TColor Mix(TColor A, TColor B, int AStep, int ASteps) {
  const TColor a = ColorToRGB(A), b = ColorToRGB(B);
  TColor result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int ca = a >> shift & 0xFF, cb = b >> shift & 0xFF;
    result |= TColor(ca + (cb - ca) * AStep / ASteps) << shift;
  }
  return result;
}

// How far before the first column (row) of a scaled picture its destination
// starts: Wine's GDI+ maps the first destination pixel to a source point a
// rounding error before the source rectangle for some scales, whatever the
// target's position, and leaves that pixel transparent: a column of the
// background between the parts of an element. Starting the destination a
// little before the bitmap, where it is clipped, puts that point inside the
// source; the scale changes by less than a hundredth of a pixel per picture.
// An axis drawn at its own size keeps its exact mapping.
float ScaledPictureLead(int ADestExtent, int ASourceExtent) {
  if (ADestExtent == ASourceExtent) return 0;
  return std::clamp(1e-3f * float(ADestExtent) / float(std::max(ASourceExtent, 1)), 0.01f, 0.5f);
}

// The scaled parts of a frame, each drawn first at the origin of a bitmap of
// its own extent: Wine's GDI+ drops the first row (column) of a scaled
// picture whose target starts at some odd coordinates, which left a line of
// the background between the parts of an element. One bitmap, as large as
// the largest part, takes them in turn; each part replaces what the one
// before left.
class TScaledParts {
 public:
  TScaledParts(int AWidth, int AHeight) : FBitmap(CreateGdipBitmap(AWidth, AHeight)) {
    GpStatus status = GdipApi().GdipGetImageGraphicsContext(FBitmap, &FGraphics);
    if (status == Gdiplus::Ok) status = GdipApi().GdipSetCompositingMode(FGraphics, Gdiplus::CompositingModeSourceCopy);
    if (status != Gdiplus::Ok) {
      if (FGraphics) GdipApi().GdipDeleteGraphics(FGraphics);
      GdipApi().GdipDisposeImage(FBitmap);
      CheckGdipStatus(status);
    }
  }
  ~TScaledParts() {
    GdipApi().GdipDeleteGraphics(FGraphics);
    GdipApi().GdipDisposeImage(FBitmap);
  }
  TScaledParts(const TScaledParts&) = delete;
  TScaledParts& operator=(const TScaledParts&) = delete;

  // ASource of the image scaled into ADest's extent at the bitmap's origin.
  GpBitmap* Scale(GpImage* AImage, const TRect& ADest, const TRect& ASource) {
    const int w = Width(ADest), h = Height(ADest);
    const TRect s = AdjustGdipSourceRect(TRect{0, 0, w, h}, ASource);
    const float dx = ScaledPictureLead(w, Width(s)), dy = ScaledPictureLead(h, Height(s));
    CheckGdipStatus(GdipApi().GdipDrawImageRectRect(FGraphics, AImage, -dx, -dy, float(w) + dx, float(h) + dy,
                                                    float(s.Left), float(s.Top), float(Width(s)), float(Height(s)),
                                                    Gdiplus::UnitPixel, nullptr, nullptr, nullptr));
    return FBitmap;
  }

 private:
  GpBitmap* FBitmap;
  GpGraphics* FGraphics = nullptr;
};

}  // namespace

TdxSkinCanvas::TdxSkinCanvas(HDC DC, const TRect& R) : FGraphics(BeginGdipPaint(DC, R)) {}

TdxSkinCanvas::TdxSkinCanvas(GpGraphics* AHandle) : FGraphics(new TdxGPGraphics(AHandle)), FOwnBitmap(true) {}

TdxSkinCanvas::~TdxSkinCanvas() { EndGdipPaint(FGraphics); }

void TdxSkinCanvas::FillRect(const TRect& R, TColor AColor, std::uint8_t AAlpha) {
  if (Width(R) <= 0 || Height(R) <= 0 || AColor == clNone) return;
  Gdiplus::GpSolidFill* brush = nullptr;
  CheckGdipStatus(GdipApi().GdipCreateSolidFill(ColorToGdipARGB(AColor, AAlpha), &brush));
  const GpStatus status = GdipApi().GdipFillRectangleI(FGraphics->Handle(), brush, R.Left, R.Top, Width(R), Height(R));
  GdipApi().GdipDeleteBrush(brush);
  CheckGdipStatus(status);
}

void TdxSkinCanvas::FillGradient(const TRect& R, TColor AColor1, TdxSkinGradientMode AMode, TColor AColor2) {
  if (Width(R) <= 0 || Height(R) <= 0) return;
  if (AColor1 == AColor2 || AColor2 == clNone || AColor2 == clDefault) {
    FillRect(R, AColor1);
    return;
  }
  if (AMode == gmForwardDiagonal || AMode == gmBackwardDiagonal) {
    FillRectWithGdipGradient(FGraphics->Handle(), R, AColor1, AColor2, AMode == gmForwardDiagonal ? 2 : 3);
    return;
  }
  const bool horizontal = AMode == gmHorizontal;
  const int extent = horizontal ? Width(R) : Height(R);
  const int bands = std::min(extent, 256);
  for (int i = 0; i < bands; ++i) {
    const int from = extent * i / bands, to = extent * (i + 1) / bands;
    const TRect band = horizontal ? TRect{R.Left + from, R.Top, R.Left + to, R.Bottom}
                                  : TRect{R.Left, R.Top + from, R.Right, R.Top + to};
    FillRect(band, Mix(AColor1, AColor2, i, std::max(bands - 1, 1)));
  }
}

void TdxSkinCanvas::DrawPicture(GpImage* AImage, const TRect& ADest, const TRect& ASource) {
  if (!FOwnBitmap) {
    DrawGdipImageWithAlpha(FGraphics->Handle(), ADest, ASource, 255, AImage);
    return;
  }
  if (!AImage || Width(ADest) <= 0 || Height(ADest) <= 0 || Width(ASource) <= 0 || Height(ASource) <= 0) return;
  const TRect s = AdjustGdipSourceRect(ADest, ASource);
  CheckGdipStatus(GdipApi().GdipDrawImageRectRectI(FGraphics->Handle(), AImage, ADest.Left, ADest.Top, Width(ADest),
                                                   Height(ADest), s.Left, s.Top, Width(s), Height(s),
                                                   Gdiplus::UnitPixel, nullptr, nullptr, nullptr));
}

void TdxSkinCanvas::DrawFrame(TdxSkinImage* AImage, const TRect& R, const TRect& AFrame) {
  TdxPNGImage* picture = SkinImagePicture(AImage);
  if (!picture) return;
  if (AImage->Stretch() == smNoResize) {
    FGraphics->SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    const TSize size = AImage->GetFrameSize();
    const int left = R.Left + (Width(R) - size.cx) / 2, top = R.Top + (Height(R) - size.cy) / 2;
    DrawPicture(picture->Image()->Handle(), TRect{left, top, left + size.cx, top + size.cy}, AFrame);
    return;
  }
  // The source is cut by the full margins, the target by margins shrunk to
  // fit it: small targets squeeze the corners.
  const TRect margins = dxSkinShrinkMargins(AImage->Margins()->Rect(), Width(R), Height(R));
  const std::array<TRect, 9> targets = dxSkinNinePartRects(R, margins);
  const std::array<TRect, 9>& sources = AImage->PartRects();
  FGraphics->SetInterpolationMode(Gdiplus::InterpolationModeDefault);
  const auto scaled = [&](int i) {
    const TRect& target = targets[std::size_t(i)];
    const TRect& source = sources[std::size_t(i)];
    return AImage->PartVisible(i) && !(i == 4 && AImage->HasGradient()) && AImage->Stretch() != smTile &&
           (Width(target) != Width(source) || Height(target) != Height(source)) && Width(target) > 0 &&
           Height(target) > 0;
  };
  TSize largest{};
  for (int i = 0; i < 9; ++i)
    if (scaled(i))
      largest = {std::max(largest.cx, Width(targets[std::size_t(i)])),
                 std::max(largest.cy, Height(targets[std::size_t(i)]))};
  std::optional<TScaledParts> parts;
  if (largest.cx > 0) parts.emplace(largest.cx, largest.cy);
  for (int i = 0; i < 9; ++i) {
    if (!AImage->PartVisible(i)) continue;
    const TRect& target = targets[std::size_t(i)];
    TRect source = sources[std::size_t(i)];
    source.Left += AFrame.Left;
    source.Right += AFrame.Left;
    source.Top += AFrame.Top;
    source.Bottom += AFrame.Top;
    if (i == 4 && AImage->HasGradient())
      FillGradient(target, AImage->GradientBeginColor(), AImage->Gradient(), AImage->GradientEndColor());
    else if (AImage->Stretch() == smTile)
      FGraphics->DrawImageTiled(picture, target, source);
    else if (Width(target) == Width(source) && Height(target) == Height(source))
      DrawPicture(picture->Image()->Handle(), target, source);
    else if (scaled(i))
      DrawPicture(parts->Scale(picture->Image()->Handle(), target, source), target,
                  TRect{0, 0, Width(target), Height(target)});
  }
}

// --- Unit ----------------------------------------------------------------------------------

namespace {

std::unique_ptr<TdxSkinTexture> NewPNGTexture() { return std::make_unique<TdxSkinPNGTexture>(); }

void StartSkins() {
  dxSkinsData_Initialize();
  SetSkinTextureFactory(&NewPNGTexture);
  // A skin is read only where GDI+ can be had, but reading it starts no GDI+:
  // that waits for the first picture drawn. The PNG encoder is looked up
  // with the first save.
  SetSkinReadableFunc(&CanLoadGdiPlus);
}

void EndSkins() {
  SetSkinReadableFunc(nullptr);
  SetSkinTextureFactory(nullptr);
  dxSkinsData_Finalize();
}

}  // namespace

void dxSkinsCore_Initialize() {
  if (TdxUnitsLoader* loader = GetUnitsLoader()) loader->RegisterUnit(StartSkins, EndSkins);
}

void dxSkinsCore_Finalize() {
  if (TdxUnitsLoader* loader = GetUnitsLoader()) loader->UnregisterUnit(EndSkins);
}

const TUnitEntry dxSkinsCoreUnit{L"dxSkinsCore", dxSkinsCore_Initialize, dxSkinsCore_Finalize};
