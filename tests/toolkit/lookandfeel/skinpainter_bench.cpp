// What drawing through a built-in skin's painter costs beside the system
// drawing the same element with GDI on the same DC in the same run: the
// painters' draw set (a 75 x 23 button cell without and with caption, a check
// box, the scroll-bar parts, a repaint of 166 captioned buttons), each skin in
// turn, and our Office 11 painter once (it draws the same whatever the skin).
// Ours and the system take turns; one line a comparison, naming the system's
// operation.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <functional>
#include <optional>

#include "cxLookAndFeelPainters_ultraflat_win.h"
#include "support/BenchTiming.h"
#include "support/WindowCapture.h"
#include "toolkit/lookandfeel/PainterDrawSet.h"
#include "toolkit/lookandfeel/skinunits_win_test_support.h"

namespace {

constexpr int Rounds = 41;
constexpr int Repeats = 200;

}  // namespace

int wmain() {
  skinunits_test::Start(skinunits_test::BaseUnits());
  skinunits_test::Start(skinunits_test::SkinUnits());
  const int width = 83 * 14, height = 31 * 12;
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP surface = vamire_test::CreateTopDownDib(dc, width, height, &bits);
  HGDIOBJ oldBitmap = SelectObject(dc, surface);
  TCanvas runtimeCanvas;
  runtimeCanvas.SetHandle(dc);
  TcxCanvas canvas(&runtimeCanvas);
  canvas.Font()->SetName(L"Tahoma");
  canvas.Font()->SetHeight(-11);

  std::optional<vamire_bench::TSystemElements> systemElements(std::in_place, dc, canvas.Font()->Handle());
  const std::vector<vamire_bench::TPainterJob> jobs = vamire_bench::PainterDrawSet(canvas, *systemElements, Repeats);
  auto compare = [&](TcxCustomLookAndFeelPainterClass painter, const vamire_bench::TPainterJob& job, const char* look) {
    const std::vector<double> m =
        vamire_bench::MeasureInTurns({[&] { job.Draw(painter); }, job.System}, Rounds, job.Repeats);
    vamire_bench::PrintDrawComparison(job, look, m[0], m[1]);
    runtimeCanvas.Refresh();
  };
  vamire_bench::PrintDrawSetHeading(Rounds, Repeats);
  TcxExtendedStylePainters* registry = ExtendedStylePainterRegistry();
  for (const wchar_t* name : {L"Black", L"Blue", L"Foggy", L"LiquidSky", L"Silver", L"Xmas2008Blue", L"UserSkin"}) {
    TcxCustomLookAndFeelPainterClass skin = nullptr;
    if (!registry->FindPainterByName(name, skin)) {
      std::printf("%ls is not filed\n", name);
      continue;
    }
    // The user skin's painter draws the skin built into the program.
    const std::string look = std::wstring(name) == L"UserSkin" ? std::string("built-in user skin")
                                                                : std::string(name, name + wcslen(name)) + " skin";
    for (const auto& job : jobs) compare(skin, job, look.c_str());
  }
  for (const auto& job : jobs) compare(TcxOffice11LookAndFeelPainter::Instance(), job, "Office 11 look");

  systemElements.reset();
  runtimeCanvas.SetHandle(nullptr);
  SelectObject(dc, oldBitmap);
  DeleteObject(surface);
  DeleteDC(dc);
  FinalizeUnits();
  return 0;
}
