// Filling the font-name combo box from the system's font families (its loader
// thread enumerating, the hand-over to the GUI thread, the list taken into the
// items) against a system owner-drawn, sorted combo box filled from
// EnumFontFamiliesExW with one CB_ADDSTRING per family on a GUI thread of its
// own that never starts the application; rounds alternate; prints the
// medians and the ratio.
#include <windows.h>

#include <cstdio>

#include "Runtime.h"
#include "cxExtEditConsts.h"
#include "cxFontNameComboBox_win.h"
#include "support/BenchTiming.h"
#include "textedit_test_support.h"

namespace {

int CALLBACK AddFamily(const LOGFONTW* AFont, const TEXTMETRICW*, DWORD, LPARAM AData) {
  const HWND combo = reinterpret_cast<HWND>(AData);
  // A family comes once per character set: listed once, as the font combo does.
  if (SendMessageW(combo, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(AFont->lfFaceName)) == CB_ERR)
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(AFont->lfFaceName));
  return 1;
}

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  edit_test::StartEditUnits();
  InitializeUnits({cxDrawTextUtilsUnit, cxTextEditUnit, cxContainerPopupsUnit, cxExtEditConstsUnit, cxButtonsUnit,
                   cxDropDownEditUnit, cxFontNameComboBoxUnit});
  Application->Initialize();

  vamire_bench::TPlainThread apart;
  HWND host = nullptr, combo = nullptr;
  apart.Run([&] {
    host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
    combo = CreateWindowExW(0, L"COMBOBOX", L"",
                            WS_CHILD | CBS_DROPDOWNLIST | CBS_SORT | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0, 0, 200,
                            200, host, nullptr, nullptr, nullptr);
  });
  int ours = 0, theirs = 0;
  const auto times = vamire_bench::MeasureApart(
      [&] {
        auto* properties = new TcxFontNameComboBoxProperties(nullptr);
        while (!properties->FontsLoaded() || properties->Loader()) CheckSynchronize(1);
        ours = properties->Items()->Count();
        delete properties;
      },
      apart,
      [&] {
        SendMessageW(combo, CB_RESETCONTENT, 0, 0);
        HDC dc = GetDC(nullptr);
        LOGFONTW font{};
        font.lfCharSet = DEFAULT_CHARSET;
        EnumFontFamiliesExW(dc, &font, &AddFamily, reinterpret_cast<LPARAM>(combo), 0);
        ReleaseDC(nullptr, dc);
        theirs = int(SendMessageW(combo, CB_GETCOUNT, 0, 0));
      },
      15, 3);
  std::printf("  font families listed: ours %d, system combo box %d\n", ours, theirs);
  vamire_bench::PrintSideBySide("font-name combo box, fill from the system", times, "EnumFontFamiliesExW + combo");
  apart.Run([&] { DestroyWindow(host); });
  FinalizeUnits();
  return 0;
}
