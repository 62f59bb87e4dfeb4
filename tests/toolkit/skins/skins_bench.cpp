// What the built-in skins cost, side by side with the platform doing the same
// work in the same run:
// - from the resource to a skin with its lookup table, against decoding the
//   same pictures straight through GDI+;
// - one element drawn uncached and through its cache, against drawing its
//   picture through GDI+ in one call, against a plain BitBlt of the same
//   size (the goal for opaque elements: a cached draw within 1.2 times the
//   BitBlt) and against a plain AlphaBlend of the same size (the same for
//   elements with transparency, whose cache blends);
// - the same uncached element against GDI+ drawing its picture as the element
//   draws it: nine parts, the frame's margins kept and the rest stretched
//   (one call of the whole picture scales the corners too, which no element
//   does; a skin tiling its middle costs GDI+ more calls still).
// Rounds alternate; prints medians and ratios.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <functional>
#include <vector>

#include "Runtime.h"
#include "dxSkinInfo.h"

namespace {

// The skin as a reader of the figures knows it: the program's built-in user
// skin is filed under its resource's name.
const wchar_t* Shown(const wchar_t* ASkin) {
  return std::wstring(ASkin) == L"DefaultUserSkinData" ? L"built-in user skin" : ASkin;
}

// Seven rounds of a tenth to a twentieth of a second each keep the medians
// steady and the whole run (35 measurements) within a minute.
constexpr int Rounds = 7;
constexpr double LoadingBudgetUs = 100000, DrawingBudgetUs = 50000;

double Now() {
  LARGE_INTEGER counter, frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return double(counter.QuadPart) * 1e6 / double(frequency.QuadPart);
}

bool HasArea(const TRect& R) { return R.Right > R.Left && R.Bottom > R.Top; }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The median time of one call of each, in microseconds; rounds alternate
// between them. Each takes about ABudget microseconds a round (at least one call).
std::vector<double> Measure(double ABudget, const std::vector<std::function<void()>>& AWork) {
  std::vector<std::vector<double>> times(AWork.size());
  std::vector<int> calls(AWork.size());
  for (std::size_t w = 0; w < AWork.size(); ++w) {
    const double start = Now();
    AWork[w]();
    calls[w] = std::max(1, int(ABudget / std::max(Now() - start, 0.01)));
  }
  for (int round = 0; round < Rounds; ++round)
    for (std::size_t w = 0; w < AWork.size(); ++w) {
      const double start = Now();
      for (int i = 0; i < calls[w]; ++i) AWork[w]();
      times[w].push_back((Now() - start) / calls[w]);
    }
  std::vector<double> medians;
  for (auto& t : times) medians.push_back(Median(t));
  return medians;
}

void MeasureLoading(const wchar_t* AName) {
  // The skin's pictures as PNG data, for the plain decoding.
  std::vector<std::string> pictures;
  {
    TdxSkin skin(AName, GetModuleHandleW(nullptr), true);
    for (int g = 0; g < skin.Groups()->Count(); ++g)
      for (int e = 0; e < skin.Groups()->Items(g)->Count(); ++e)
        for (TdxSkinImage* image :
             {skin.Groups()->Items(g)->Items(e)->Image(), skin.Groups()->Items(g)->Items(e)->Glyph()})
          if (!image->Texture()->Empty()) {
            TStringStream png;
            image->SaveTexture(&png);
            pictures.push_back(png.DataString());
          }
  }
  const auto medians =
      Measure(LoadingBudgetUs,
              {[&] { TdxSkinLookAndFeelPainterInfo info(new TdxSkin(AName, GetModuleHandleW(nullptr), true)); },
                       [&] {
                         for (const std::string& data : pictures) {
                           TdxPNGImage picture;
                           TStringStream stream(data);
                           picture.LoadFromStream(&stream);
                         }
                       }});
  std::printf("%-10ls resource to skin and table: %8.0f us   %3zu pictures decoded by GDI+: %8.0f us   ratio %.2f\n",
              Shown(AName), medians[0], pictures.size(), medians[1], medians[0] / medians[1]);
}

void MeasureDrawing(const wchar_t* ASkin, const wchar_t* AGroup, const wchar_t* AElement, int AWidth, int AHeight) {
  TdxSkin skin(ASkin, GetModuleHandleW(nullptr), true);
  TdxSkinElement* element = skin.FindGroup(AGroup)->FindElement(AElement);
  TcxBitmap surface(640, 480, pf32bit);
  HDC dc = surface.Canvas()->Handle();
  TcxBitmap source(AWidth, AHeight, pf32bit);
  HDC sourceDC = source.Canvas()->Handle();
  TcxBitmap32 alphaSource(AWidth, AHeight, true);
  HDC alphaDC = alphaSource.Canvas()->Handle();
  // The plain copies read a picture of the element, as the cache does, not a
  // bitmap never drawn into (whose pages may all be the one zero page).
  element->DrawToDC(sourceDC, TRect{0, 0, AWidth, AHeight}, 0, esNormal);
  element->DrawToDC(alphaDC, TRect{0, 0, AWidth, AHeight}, 0, esNormal);
  TdxPNGImage* picture = SkinImagePicture(element->Image());
  const TRect frame = element->Image()->GetSourceRect(0, esNormal);
  const TRect target{7, 9, 7 + AWidth, 9 + AHeight};
  const TRect margins = element->Image()->Margins()->Rect();
  auto nineParts = [&](const TRect& AOuter, const TRect& AMargins) {
    const int xs[] = {AOuter.Left, AOuter.Left + AMargins.Left, AOuter.Right - AMargins.Right, AOuter.Right};
    const int ys[] = {AOuter.Top, AOuter.Top + AMargins.Top, AOuter.Bottom - AMargins.Bottom, AOuter.Bottom};
    std::vector<TRect> parts;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) parts.push_back(TRect{xs[x], ys[y], xs[x + 1], ys[y + 1]});
    return parts;
  };
  const std::vector<TRect> sourceParts = nineParts(frame, margins), targetParts = nineParts(target, margins);
  TdxSkinElement cached(nullptr);
  cached.Assign(element);
  cached.SetUseCache(true);
  // The first draw makes the cache (as long as an uncached draw). Left to the
  // calibration below, it set one call a round, each a cold copy right after
  // the uncached and GDI+ draws had flushed the processor's caches, against
  // thousands of warm BitBlts: the cached draw read 1.3 to 5.5 times BitBlt.
  cached.DrawToDC(dc, target, 0, esNormal);
  // The platform's own calls: a graphics on the DC and the picture drawn,
  // without the toolkit's checks of the DC and of what is visible.
  GpImage* image = picture->Image()->Handle();
  const auto drawPicture = [&](GpGraphics* AGraphics, const TRect& ADest, const TRect& ASource) {
    const TRect s = AdjustGdipSourceRect(ADest, ASource);
    GdipApi().GdipDrawImageRectRectI(AGraphics, image, ADest.Left, ADest.Top, ADest.Right - ADest.Left,
                                     ADest.Bottom - ADest.Top, s.Left, s.Top, s.Right - s.Left, s.Bottom - s.Top,
                                     Gdiplus::UnitPixel, nullptr, nullptr, nullptr);
  };
  const auto medians = Measure(
      DrawingBudgetUs,
      {[&] { element->DrawToDC(dc, target, 0, esNormal); }, [&] { cached.DrawToDC(dc, target, 0, esNormal); },
               [&] {
                 TdxGPGraphics graphics(dc);
                 drawPicture(graphics.Handle(), target, frame);
               },
               [&] { BitBlt(dc, target.Left, target.Top, AWidth, AHeight, sourceDC, 0, 0, SRCCOPY); },
               [&] {
                 TdxGPGraphics graphics(dc);
                 for (std::size_t i = 0; i < sourceParts.size(); ++i)
                   if (HasArea(sourceParts[i]) && HasArea(targetParts[i]))
                     drawPicture(graphics.Handle(), targetParts[i], sourceParts[i]);
               },
               [&] {
                 SystemAlphaBlend(dc, alphaDC, target, 255, TRect{0, 0, AWidth, AHeight});
               }});
  const bool alpha = element->HasTransparency();
  std::printf(
      "%-10ls %-14ls %3dx%-3d %s  uncached %7.1f us  cached %6.1f us  GDI+ picture %7.1f us"
      "  BitBlt %6.1f us  AlphaBlend %6.1f us  GDI+ nine parts %7.1f us  cached/%s %.2f  uncached/GDI+ %.2f"
      "  uncached/GDI+ nine parts %.2f\n",
      Shown(ASkin), AElement, AWidth, AHeight, alpha ? "alpha " : "opaque", medians[0], medians[1], medians[2], medians[3],
      medians[5], medians[4], alpha ? "AlphaBlend" : "BitBlt", medians[1] / medians[alpha ? 5 : 3],
      medians[0] / medians[2], medians[0] / medians[4]);
}

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  InitializeUnits({dxGDIPlusAPIUnit, dxCoreUnit, dxGDIPlusClassesUnit, cxGraphicsUnit, dxSkinsCoreUnit});
  const wchar_t* const skins[] = {L"DefaultUserSkinData", L"Silver", L"LiquidSky", L"Blue",
                                  L"Black", L"Foggy", L"Xmas2008Blue"};
  for (const wchar_t* name : skins) MeasureLoading(name);
  for (const wchar_t* name : skins) {
    MeasureDrawing(name, L"Common", L"Button", 75, 23);
    MeasureDrawing(name, L"Common", L"Button", 120, 32);
    MeasureDrawing(name, L"PageControl", L"TabPane", 400, 300);
  }
  FinalizeUnits();
  return 0;
}
