// What the flat and Office 11 looks and the layout persistence cost next to
// the platform doing the same work in the same run:
// - a docked bar of 30 buttons repainted in each look, against a system flat
//   toolbar of 30 buttons repainted;
// - the demonstration form's layout saved to and loaded from an ini file,
//   against the same number of WritePrivateProfileStringW and
//   GetPrivateProfileStringW calls on the same sections and keys;
// - the same layout saved to and loaded from the registry, against the same
//   keys made and values set with RegSetValueExW and read with RegQueryValueExW.
// The platform's side runs on a thread of its own that never starts the
// application, its toolbar on a plain window of its own.
// Prints the medians and the ratios.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <sstream>

#include "Runtime.h"
#include "bars_demo_support.h"
#include "support/BenchTiming.h"

namespace {

constexpr int Rounds = 15, Repeats = 5, Buttons = 30;

struct TEntry {
  String Section, Key, Value;
};

// The sections and keys of ini text, in order.
std::vector<TEntry> Entries(const String& Text) {
  std::vector<TEntry> entries;
  std::wstringstream in(Text);
  std::wstring line, section;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    if (!line.empty() && line[0] == L'[') section = line.substr(1, line.size() - 2);
    else if (const size_t eq = line.find(L'='); eq != std::wstring::npos)
      entries.push_back({section, line.substr(0, eq), line.substr(eq + 1)});
  }
  return entries;
}

String TempFile(const wchar_t* Name) {
  wchar_t path[MAX_PATH]{};
  GetTempPathW(MAX_PATH, path);
  return String(path) + Name + IntToStr(int(GetCurrentProcessId())) + L".ini";
}

void BarRepaint(bars_test::THostForm* AForm, TdxBarManagerStyle AStyle, vamire_bench::TPlainThread& APlain,
                HWND AToolbar) {
  auto* manager = new TdxBarManager(AForm);
  manager->SetStyle(AStyle);
  TdxBar* bar = manager->Bars()->Add();
  for (int i = 0; i < Buttons; ++i) {
    auto* item = new TdxBarButton(AForm);
    item->SetCaption(L"C" + IntToStr(i));
    item->SetPaintStyle(psCaption);
    bar->ItemLinks()->AddItem(item);
  }
  bar->SetDockingStyle(dsTop);
  bar->SetVisible(true);
  test_support::Pump();
  HWND ours = bar->GetBarControl()->Handle();
  const auto repaint = [](HWND W) {
    return [W] { RedrawWindow(W, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW); };
  };
  const auto times = vamire_bench::MeasureApart(repaint(ours), APlain, repaint(AToolbar), Rounds, Repeats);
  vamire_bench::PrintSideBySide(AStyle == bmsFlat ? "30-button bar repainted, flat look"
                                                  : "30-button bar repainted, Office 11 look",
                                times, "system flat toolbar");
  manager->Free();
  test_support::Pump();
}

// The demonstration form's layout saved to and loaded from the registry N
// times, for a profiler attached to the run.
int ProfileRegistry(int Rounds) {
  bars_test::TBarsDemoForm* demo = bars_test::MakeDemoForm(bmsOffice11);
  if (!demo) return 1;
  const String key = L"Software\\VamireBarsBenchProfile" + IntToStr(int(GetCurrentProcessId()));
  for (int round = 0; round < Rounds; ++round) {
    demo->Manager()->SaveLayoutToRegistry(key);
    demo->Manager()->LoadLayoutFromRegistry(key);
  }
  RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str());
  demo->Free();
  FinalizeUnits();
  return 0;
}

}  // namespace

// "bars_flat_layout_bench profile registry N" only saves and loads the layout
// in the registry N times, for a profiler attached to the run.
int wmain(int argc, wchar_t** argv) {
  InstallPlatformRuntime();
  bars_test::StartUnits();
  INITCOMMONCONTROLSEX init{sizeof(init), ICC_BAR_CLASSES};
  InitCommonControlsEx(&init);
  if (argc > 3 && std::wstring(argv[1]) == L"profile" && std::wstring(argv[2]) == L"registry")
    return ProfileRegistry(_wtoi(argv[3]));

  vamire_bench::TPlainThread apart;
  // --- Repainting a bar
  {
    bars_test::THostForm* form = bars_test::MakeForm();
    form->SetBounds(40, 40, 900, 200);
    form->Show();
    std::vector<String> captions;
    std::vector<TBBUTTON> buttons(Buttons);
    for (int i = 0; i < Buttons; ++i) captions.push_back(L"C" + IntToStr(i));
    for (int i = 0; i < Buttons; ++i)
      buttons[size_t(i)] = TBBUTTON{I_IMAGENONE, 100 + i, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0,
                                    reinterpret_cast<INT_PTR>(captions[size_t(i)].c_str())};
    HWND host = nullptr, toolbar = nullptr;
    RECT last{};
    apart.Run([&] {
      host = vamire_bench::PlainHost(40, 260, 900, 200);
      toolbar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", WS_CHILD | TBSTYLE_FLAT | TBSTYLE_LIST | CCS_NORESIZE, 0,
                                100, 880, 24, host, nullptr, GetModuleHandleW(nullptr), nullptr);
      SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
      SendMessageW(toolbar, TB_ADDBUTTONSW, Buttons, reinterpret_cast<LPARAM>(buttons.data()));
      // The toolbar paints only the buttons it shows: its buttons are kept as
      // narrow as ours, so all 30 fit and both sides draw 30 buttons.
      SendMessageW(toolbar, TB_SETBUTTONWIDTH, 0, MAKELPARAM(0, 24));
      SendMessageW(toolbar, TB_GETITEMRECT, Buttons - 1, reinterpret_cast<LPARAM>(&last));
      ShowWindow(toolbar, SW_SHOWNA);
    });
    std::printf("  system toolbar: %d buttons, the last ending at %ld of 880 pixels\n", Buttons, last.right);
    for (const TdxBarManagerStyle style : {bmsFlat, bmsOffice11}) BarRepaint(form, style, apart, toolbar);
    apart.Run([&] { DestroyWindow(host); });
    form->Free();
  }

  // --- The demonstration form's layout
  bars_test::TBarsDemoForm* demo = bars_test::MakeDemoForm(bmsOffice11);
  if (!demo) return 1;
  TdxBarManager* manager = demo->Manager();
  int links = 0;
  for (int i = 0; i < manager->Bars()->Count(); ++i) links += manager->Bars()->Items(i)->ItemLinks()->Count();
  TStringStream text;
  manager->SaveLayoutToStream(&text);
  const std::vector<TEntry> entries = Entries(AnsiToString(text.DataString()));
  std::printf("  layout: %d bars, %d links, %zu keys\n", manager->Bars()->Count(), links, entries.size());

  const String ours = TempFile(L"bars_bench_ours"), theirs = TempFile(L"bars_bench_platform");
  const auto oursIni = [&] {
    manager->SaveLayoutToIniFile(ours);
    manager->LoadLayoutFromIniFile(ours);
  };
  const auto platformIni = [&] {
    DeleteFileW(theirs.c_str());
    for (const TEntry& e : entries)
      WritePrivateProfileStringW(e.Section.c_str(), e.Key.c_str(), e.Value.c_str(), theirs.c_str());
    wchar_t value[256];
    for (const TEntry& e : entries)
      GetPrivateProfileStringW(e.Section.c_str(), e.Key.c_str(), L"", value, 256, theirs.c_str());
  };
  vamire_bench::PrintSideBySide("layout saved and loaded, ini file",
                                vamire_bench::MeasureApart(oursIni, apart, platformIni, 7, 1),
                                "profile string calls");
  DeleteFileW(ours.c_str());
  DeleteFileW(theirs.c_str());

  const String pid = IntToStr(int(GetCurrentProcessId()));
  const String oursKey = L"Software\\VamireBarsBenchOurs" + pid, theirsKey = L"Software\\VamireBarsBenchPlatform" + pid;
  const auto oursReg = [&] {
    manager->SaveLayoutToRegistry(oursKey);
    manager->LoadLayoutFromRegistry(oursKey);
  };
  // One key a section, as the registry layout has, and the same values.
  const auto platformReg = [&] {
    RegDeleteTreeW(HKEY_CURRENT_USER, theirsKey.c_str());
    for (const TEntry& e : entries) {
      const String sub = theirsKey + L"\\" + e.Section;
      HKEY key = nullptr;
      RegCreateKeyExW(HKEY_CURRENT_USER, sub.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
      const DWORD size = DWORD((e.Value.size() + 1) * sizeof(wchar_t));
      RegSetValueExW(key, e.Key.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(e.Value.c_str()), size);
      RegCloseKey(key);
    }
    wchar_t value[256];
    for (const TEntry& e : entries) {
      HKEY key = nullptr;
      const String sub = theirsKey + L"\\" + e.Section;
      if (RegOpenKeyExW(HKEY_CURRENT_USER, sub.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
      DWORD size = sizeof(value);
      RegQueryValueExW(key, e.Key.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
      RegCloseKey(key);
    }
  };
  vamire_bench::PrintSideBySide("layout saved and loaded, registry",
                                vamire_bench::MeasureApart(oursReg, apart, platformReg, 7, 1),
                                "registry value calls");
  RegDeleteTreeW(HKEY_CURRENT_USER, oursKey.c_str());
  RegDeleteTreeW(HKEY_CURRENT_USER, theirsKey.c_str());
  demo->Free();
  FinalizeUnits();
  return 0;
}
