// What drawing a control through a painter costs beside the system drawing
// the same element on the same DC in the same run (the draw set of
// PainterDrawSet.h), for the standard and the flat painter. Rounds alternate
// between the painter and the system; prints the median time of each, the
// system's operation and the ratio.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Units.h"
#include "cxLookAndFeelPainters_win.h"
#include "dxCore.h"
#include "dxThemeManager.h"
#include "dxUxTheme.h"
#include "support/BenchTiming.h"
#include "support/WindowCapture.h"
#include "toolkit/lookandfeel/PainterDrawSet.h"

namespace {

constexpr int Rounds = 41;
constexpr int Repeats = 200;  // drawings per round, so a round is well above the timer's grain

}  // namespace

int wmain() {
  InitializeUnits({dxUxThemeUnit, dxThemeManagerUnit, dxCoreUnit, cxGraphicsUnit, cxLookAndFeelPaintersUnit});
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
  HFONT font = canvas.Font()->Handle();

  std::optional<vamire_bench::TSystemElements> systemElements(std::in_place, dc, font);
  const std::vector<vamire_bench::TPainterJob> jobs = vamire_bench::PainterDrawSet(canvas, *systemElements, Repeats);
  vamire_bench::PrintDrawSetHeading(Rounds, Repeats);
  const std::pair<const char*, TcxCustomLookAndFeelPainterClass> painters[] = {
      {"standard look", TcxStandardLookAndFeelPainter::Instance()}, {"flat look", TcxFlatLookAndFeelPainter::Instance()}};
  for (auto [look, p] : painters)
    for (const auto& job : jobs) {
      const auto [ours, platform] =
          vamire_bench::MeasureSideBySide([&, p = p] { job.Draw(p); }, job.System, Rounds, job.Repeats);
      vamire_bench::PrintDrawComparison(job, look, ours, platform);
      runtimeCanvas.Refresh();
    }

  systemElements.reset();
  runtimeCanvas.SetHandle(nullptr);
  SelectObject(dc, oldBitmap);
  DeleteObject(surface);
  DeleteDC(dc);
  FinalizeUnits();
  return 0;
}
