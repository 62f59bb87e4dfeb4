// A swatch press of the background colour window on the largest selection
// (15 x 15 panels: 225 keys written to "cfg.ini", then the wall grid
// repainted, reading every panel's colour back from the file as it paints),
// side by side in one run with the platform doing the same writes with
// WritePrivateProfileStringW and painting the same 256 cells with FillRect
// and TextOut on a plain window. Two swatches take turns, so every write
// changes the file.
// Then one setting written into a settings file of 5 MB (thousands of
// sections): the console's write (a copy, the copy checked whole, the file
// replaced and its last good copy kept) against the platform writing the
// same key alone with WritePrivateProfileStringW. Each writes a file of its
// own, as the console is the one writer of its settings file, and flips its
// value, so each write changes its file.
// Last, every section of 40,000 named alike but for their number listed in
// one pass: Chinese and Greek names against ASCII ones.
// The platform's side runs on a thread of its own that never starts the
// application, its window made and destroyed there.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <vector>
#include <string>

#include "CfgIni.h"
#include "IniSection.h"
#include "Runtime.h"
#include "SysUtils.h"
#include "PlainGridWindow.h"
#include "TestMainWindow.h"
#include "Unit20.h"
#include "support/BenchTiming.h"

namespace {

const int Panels = app_test::PlainGridPanels;
const int CellW = app_test::PlainCellWidth, CellH = app_test::PlainCellHeight;

COLORREF PlainFill = RGB(255, 0, 0);
COLORREF PlainColour(int, int) { return PlainFill; }

void WriteFileBytes(const String& path, const std::string& bytes) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(f, bytes.data(), DWORD(bytes.size()), &written, nullptr);
  CloseHandle(f);
}

// A settings file of 5 MB: the console's sections, then a wall's records.
void WriteLargeSettingsFile(const String& path) {
  std::string bytes = "[config]\r\nlanguage=0\r\nrow=2\r\ncol=3\r\n[setting]\r\nserialCtrl=1\r\ncom port=5\r\n";
  for (int n = 1; bytes.size() < 5 * 1024 * 1024; ++n) {
    bytes += "[wall" + std::to_string(n) + "]\r\n";
    for (int k = 1; k <= 24; ++k) bytes += "cell" + std::to_string(k) + "=" + std::to_string(n * 31 + k) + "\r\n";
  }
  WriteFileBytes(path, bytes);
}

void MeasureOneSettingInALargeFile(const String& folder, vamire_bench::TPlainThread& apart) {
  const String stem = folder + L"vamire_large_cfg_" + IntToStr(int(GetCurrentProcessId()));
  const String ours = stem + L".ini", platform = stem + L"_plain.ini";
  WriteLargeSettingsFile(ours);
  WriteLargeSettingsFile(platform);
  TCfgIni ini(ours);
  bool oursFlip = false, platformFlip = false;
  const auto [oursUs, platformUs] = vamire_bench::MeasureApart(
      [&] { ini.WriteString(L"SkinName", L"Skin", (oursFlip = !oursFlip) ? L"1" : L"2"); }, apart,
      [&] {
        WritePrivateProfileStringW(L"SkinName", L"Skin", (platformFlip = !platformFlip) ? L"1" : L"2",
                                   platform.c_str());
      },
      7, 1);
  std::printf("One setting written into a settings file of 5 MB (median of 7 rounds):\n");
  std::printf("  ours: written through a copy checked whole      %10.1f us\n", oursUs);
  std::printf("  platform: WritePrivateProfileString alone       %10.1f us\n", platformUs);
  std::printf("  ratio %.2f (goal 3)\n", oursUs / platformUs);
  DeleteFileW(ours.c_str());
  DeleteFileW((ours + L".bak").c_str());
  DeleteFileW(platform.c_str());
}

// A settings file's text of 40,000 sections named alike but for their
// number: "<stem>00001".."<stem>40000", two keys each.
std::wstring SectionsNamedAlike(const std::wstring& stem) {
  std::wstring text;
  wchar_t number[16];
  for (int n = 1; n <= 40000; ++n) {
    std::swprintf(number, 16, L"%05d", n);
    text += L"[" + stem + number + L"]\r\nname=Hall\r\nrow=" + std::to_wstring(n % 9) + L"\r\n";
  }
  return text;
}

// Listing every section of a file in one pass (what a settings write does
// with the file twice): names of one shape beyond ASCII, Chinese and Greek,
// against ASCII names of the same count, which are each compared with
// none; the platform listing the Chinese file's names beside them.
void MeasureListingNamesAlike(const String& folder, vamire_bench::TPlainThread& apart) {
  const std::wstring ascii = SectionsNamedAlike(L"scene"), chinese = SectionsNamedAlike(L"\u573a\u666f"),
                     greek = SectionsNamedAlike(L"\u03a3");
  const String path = folder + L"vamire_alike_cfg_" + IntToStr(int(GetCurrentProcessId())) + L".ini";
  const AnsiString bytes = StringToAnsi(chinese);
  WriteFileBytes(path, bytes);
  std::vector<wchar_t> names(1 << 22);
  size_t listed[3] = {};
  bool ambiguous = false;
  const std::vector<double> us = vamire_bench::MeasureRounds(
      {vamire_bench::Here([&] { listed[0] = ProfileSectionsOfText(chinese, ambiguous).size(); }, 1),
       vamire_bench::Here([&] { listed[1] = ProfileSectionsOfText(greek, ambiguous).size(); }, 1),
       vamire_bench::Here([&] { listed[2] = ProfileSectionsOfText(ascii, ambiguous).size(); }, 1),
       apart.Side([&] { GetPrivateProfileSectionNamesW(names.data(), DWORD(names.size()), path.c_str()); }, 1)},
      5);
  std::printf("Every section of 40,000 named alike but for their number listed in one pass (median of 5 rounds;"
              " %zu, %zu and %zu listed):\n", listed[0], listed[1], listed[2]);
  std::printf("  ours: Chinese names                            %10.1f us\n", us[0]);
  std::printf("  ours: ASCII names                              %10.1f us\n", us[2]);
  std::printf("  ratio %.2f (goal 3)\n", us[0] / us[2]);
  std::printf("  ours: Greek names                              %10.1f us\n", us[1]);
  std::printf("  ours: ASCII names                              %10.1f us\n", us[2]);
  std::printf("  ratio %.2f (goal 3)\n", us[1] / us[2]);
  std::printf("  (the platform listing the Chinese names alone, GetPrivateProfileSectionNames: %.1f us)\n", us[3]);
  DeleteFileW(path.c_str());
}

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const String ours = String(temp) + L"vamire_swatch_bench_" + IntToStr(int(GetCurrentProcessId())) + L".ini";
  const String platform = String(temp) + L"vamire_swatch_plain_" + IntToStr(int(GetCurrentProcessId())) + L".ini";
  vamire_bench::TPlainThread apart;
  {
    app_test::TTestMainWindow main;
    main.GridSettingsFile = ours;
    main.PanelWidth = 32 + Panels * CellW;
    main.PanelHeight = 32 + Panels * CellH;
    main.RebuildWallGrid(Panels, Panels);
    main.ShowHost();
    TGridRect all;
    all.Left = all.Top = 1;
    all.Right = all.Bottom = Panels;
    main.Grid()->SetSelection(all);
    TForm20* form = TCustomForm::Create<TForm20>(nullptr);
    form->SettingsFile = ours;
    const int width = main.Grid()->Width(), height = main.Grid()->Height();
    HWND plain = nullptr;
    apart.Run([&] { plain = app_test::MakePlainGridWindow(width, height, &PlainColour); });
    bool red = false, plainRed = false;
    const auto [oursUs, platformUs] = vamire_bench::MeasureApart(
        [&] {
          TLabel* swatch = (red = !red) ? form->lbl3 : form->lbl4;
          swatch->OnClick(swatch);
        },
        apart,
        [&] {
          plainRed = !plainRed;
          PlainFill = plainRed ? RGB(255, 0, 0) : RGB(0, 0, 255);
          const wchar_t* colour = plainRed ? L"clRed" : L"clBlue";
          wchar_t key[8];
          for (int r = 1; r <= Panels; ++r)
            for (int c = 1; c <= Panels; ++c) {
              wsprintfW(key, L"%d,%d", r, c);
              WritePrivateProfileStringW(L"stringgrid", key, colour, platform.c_str());
            }
          RedrawWindow(plain, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        },
        11, 2);
    std::printf("Swatch press on a 15 x 15 selection (median of 11 rounds of 2):\n");
    std::printf("  ours: 225 keys written, grid repainted    %10.1f us\n", oursUs);
    std::printf("  platform: 225 writes, 256 cells painted   %10.1f us\n", platformUs);
    std::printf("  ratio %.2f (goal 1.5)\n", oursUs / platformUs);
    apart.Run([&] { DestroyWindow(plain); });
    form->Free();
  }
  DeleteFileW(ours.c_str());
  DeleteFileW(platform.c_str());
  MeasureOneSettingInALargeFile(temp, apart);
  MeasureListingNamesAlike(temp, apart);
  return 0;
}
