// A full repaint of the largest wall grid (15 x 15 panels with a header row
// and column, every panel with a stored colour), side by side in one run with
// the platform painting as many cells with FillRect and TextOut in a plain
// window of the same size. The grid reads each panel's colour from the
// settings file as it paints (uncached, as the console's settings are); a
// third figure shows the same grid with the colours held in memory, which is
// the part of the cost that the file reads make. The plain window's colours
// are in memory; beside the grid reading the file it is also timed reading the
// same section with GetPrivateProfileSectionW before each paint, the same work.
// The plain window lives on a thread of its own that has no window of ours.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <iterator>

#include "CfgIni.h"
#include "Forms.h"
#include "Grids.h"
#include "Runtime.h"
#include "SysUtils.h"
#include "WallGridView.h"
#include "app/MemorySettings.h"
#include "app/PlainGridWindow.h"
#include "support/BenchTiming.h"
#include "support/HostForm.h"

namespace {

const int Panels = app_test::PlainGridPanels;
const int CellW = app_test::PlainCellWidth, CellH = app_test::PlainCellHeight;

COLORREF PanelColour(int c, int r) { return RGB(40 + c * 12, 200 - r * 9, 120); }

// The colours as the platform reads them from the file: "row,column=$00BBGGRR"
// entries of one section, read whole.
COLORREF GFileColours[Panels + 1][Panels + 1];
COLORREF FileColour(int c, int r) { return GFileColours[r][c]; }

void ReadFileColours(const wchar_t* path) {
  static wchar_t section[32 * 1024];
  GetPrivateProfileSectionW(L"stringgrid", section, DWORD(std::size(section)), path);
  for (const wchar_t* entry = section; *entry; entry += wcslen(entry) + 1) {
    wchar_t* end = nullptr;
    const long r = wcstol(entry, &end, 10);
    if (*end != L',') continue;
    const long c = wcstol(end + 1, &end, 10);
    if (*end != L'=' || end[1] != L'$' || r < 1 || r > Panels || c < 1 || c > Panels) continue;
    const unsigned long bgr = wcstoul(end + 2, nullptr, 16);
    GFileColours[r][c] = RGB(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
  }
}

void Repaint(HWND wnd) { RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }

struct TGridWindow {
  TGridWindow(ISettingsStore* store) {
    form = test_support::MakeForm(580, 420);
    grid = new TStringGrid(form);
    grid->SetParent(form);
    grid->SetBounds(0, 0, 16 + Panels * (CellW + 1) + 2, 14 + Panels * (CellH + 1) + 2);
    grid->SetBorderStyle(bsNone);
    view = new TWallGridView(grid, store);
    view->Build(Panels, Panels, 32 + Panels * CellW, 32 + Panels * CellH);
    form->Show();
    test_support::Pump();
  }
  ~TGridWindow() {
    delete view;
    form->Free();
  }
  test_support::THostForm* form;
  TStringGrid* grid;
  TWallGridView* view;
};

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  // The colours as the background-colours window stores them, in a file and in memory.
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const String path = String(temp) + L"vamire_grid_bench_" + IntToStr(int(GetCurrentProcessId())) + L".ini";
  TCfgIni file(path);
  app_test::TMemorySettings memory;
  for (int r = 1; r <= Panels; ++r)
    for (int c = 1; c <= Panels; ++c) {
      const String key = IntToStr(r) + L"," + IntToStr(c);
      const COLORREF rgb = PanelColour(c, r);
      const String value = L"$00" + IntToHex(int(GetBValue(rgb)), 2) + IntToHex(int(GetGValue(rgb)), 2) +
                           IntToHex(int(GetRValue(rgb)), 2);
      file.WriteString(L"stringgrid", key, value);
      memory.WriteString(L"stringgrid", key, value);
    }
  {
    TGridWindow fromFile(&file), fromMemory(&memory);
    vamire_bench::TPlainThread apart;
    const int width = fromFile.grid->Width(), height = fromFile.grid->Height();
    HWND plain = nullptr;
    apart.Run([&] { plain = app_test::MakePlainGridWindow(width, height, &PanelColour); });
    const auto plainFrom = [&](app_test::TPlainCellColour colour) {
      return [&, colour] {
        app_test::PlainGridColour() = colour;
        if (colour == &FileColour) ReadFileColours(path.c_str());
        Repaint(plain);
      };
    };
    const std::vector<double> us = vamire_bench::MeasureRounds(
        {vamire_bench::Here([&] { Repaint(fromFile.grid->Handle()); }, 3),
         vamire_bench::Here([&] { Repaint(fromMemory.grid->Handle()); }, 3), apart.Side(plainFrom(&PanelColour), 3),
         apart.Side(plainFrom(&FileColour), 3)},
        21);
    std::printf("15 x 15 wall grid, full repaint (median of 21 rounds of 3):\n");
    std::printf("  grid, colours read from cfg.ini   %9.1f us   platform, FillRect and TextOut    %9.1f us   ratio %.2f\n",
                us[0], us[2], us[0] / us[2]);
    std::printf("  grid, colours held in memory      %9.1f us   platform, FillRect and TextOut    %9.1f us   ratio %.2f\n",
                us[1], us[2], us[1] / us[2]);
    std::printf("  grid, colours read from cfg.ini   %9.1f us   platform, the section read first  %9.1f us   ratio %.2f\n",
                us[0], us[3], us[0] / us[3]);
    int same = 0;
    for (int r = 1; r <= Panels; ++r)
      for (int c = 1; c <= Panels; ++c) same += GFileColours[r][c] == PanelColour(c, r);
    std::printf("  colours the platform read from the file as written: %d of %d\n", same, Panels * Panels);
    apart.Run([&] { DestroyWindow(plain); });
  }
  DeleteFileW(path.c_str());
  return 0;
}
