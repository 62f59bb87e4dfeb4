// What the bar model costs next to native menus holding the same entries, in
// one run with alternating rounds: reading a hidden form whose manager holds
// 200 items, 6 bars and 400 links and freeing it, against CreatePopupMenu, 400
// AppendMenuW and DestroyMenu; rebuilding the shown links of a 200-link
// collection after one visibility change, against 200 ModifyMenuW. Prints the
// medians and ratios. Reading is also set beside the platform reading the same
// six bars of links as six pop-up menus from a menu template. The platform's
// menus are made on a thread of their own that never starts the application.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Runtime.h"
#include "bars_test_support.h"
#include "support/BenchTiming.h"

namespace {

constexpr int Rounds = 40;

class TBenchItem : public TdxBarItem {
  VAMIRE_CLASS(TBenchItem, TdxBarItem)
 public:
  using TdxBarItem::TdxBarItem;
};

void Report(const char* What, std::pair<double, double> Times, const char* Platform) {
  std::printf("%-52s ours %9.1f us   %-36s %9.1f us   ratio %.2f\n", What, Times.first, Platform, Times.second,
              Times.first / Times.second);
}

// The form file of a manager with 200 items, 6 bars and 400 links, as the reader takes it.
std::string MakeFormBinary(int Items, int Bars) {
  auto* form = TCustomForm::Create<bars_test::THostForm>(nullptr);
  form->SetName(L"Host");
  auto* manager = new TdxBarManager(form);
  manager->SetName(L"Bars");
  std::vector<TdxBarItem*> items;
  for (int i = 0; i < Items; ++i) {
    auto* item = new TBenchItem(form);
    item->SetName(L"Item" + IntToStr(i));
    item->SetCaption(L"Command &" + IntToStr(i));
    item->SetCategory(0);
    items.push_back(item);
  }
  for (int b = 0; b < Bars; ++b) {
    TdxBar* bar = manager->AddToolbar();
    for (int l = b; l < 400; l += 6) bar->ItemLinks()->AddItem(items[size_t(l % 200)]);
  }
  TMemoryStream out;
  WriteComponentToStream(&out, form);
  form->Free();
  return std::string(static_cast<const char*>(out.Memory()), size_t(out.Size()));
}

// The platform holding the same 400 entries.
void NativeMenus() {
  HMENU menu = CreatePopupMenu();
  for (int i = 0; i < 400; ++i) {
    const std::wstring text = L"Command &" + std::to_wstring(i % 200);
    AppendMenuW(menu, MF_STRING, UINT_PTR(i + 1), text.c_str());
  }
  DestroyMenu(menu);
}

// The same six bars of links as a menu template the platform reads: the twin
// of reading them from a form, six pop-up menus of the 400 entries made from
// binary data.
std::vector<WORD> MenuTemplate(int Bars) {
  std::vector<WORD> words = {0, 0};  // the header: version 0, items right after it
  auto text = [&](const std::wstring& AText) {
    words.insert(words.end(), AText.begin(), AText.end());
    words.push_back(0);
  };
  for (int b = 0; b < Bars; ++b) {
    words.push_back(WORD(MF_POPUP | (b == Bars - 1 ? MF_END : 0)));
    text(L"Bar " + std::to_wstring(b));
    for (int l = b; l < 400; l += Bars) {
      words.push_back(WORD(l + Bars >= 400 ? MF_END : 0));
      words.push_back(WORD(l + 1));
      text(L"Command &" + std::to_wstring(l % 200));
    }
  }
  return words;
}

}  // namespace

// "bars_model_bench profile N [empty|full [resident]]" only reads and frees the
// form N times (the manager alone with "empty"; while another form holds a
// manager with "resident"), for a profiler attached to the run.
int wmain(int argc, wchar_t** argv) {
  InstallPlatformRuntime();
  bars_test::StartUnits();
  RegisterClasses({bars_test::THostForm::StaticClass(), TBenchItem::StaticClass()});

  const std::string binary = MakeFormBinary(200, 6), empty = MakeFormBinary(0, 0);
  auto readAndFree = [](const std::string& Binary) {
    auto* form = TCustomForm::Create<bars_test::THostForm>(nullptr);
    TStringStream in(Binary);
    ReadComponentFromStream(&in, form);
    form->Free();
  };
  if (argc > 2 && std::wstring(argv[1]) == L"profile") {
    const std::string& profiled = argc > 3 && std::wstring(argv[3]) == L"empty" ? empty : binary;
    // "resident" after the rest: another form holds a manager meanwhile.
    auto* resident = argc > 4 && std::wstring(argv[4]) == L"resident" ? TCustomForm::Create<bars_test::THostForm>(nullptr)
                                                                       : nullptr;
    if (resident) new TdxBarManager(resident);
    for (int round = _wtoi(argv[2]); round > 0; --round) readAndFree(profiled);
    if (resident) resident->Free();
    UnRegisterClasses({bars_test::THostForm::StaticClass(), TBenchItem::StaticClass()});
    FinalizeUnits();
    return 0;
  }
  vamire_bench::TPlainThread apart;
  Report("read and free a form: 200 items, 6 bars, 400 links",
         vamire_bench::MeasureApart([&] { readAndFree(binary); }, apart, NativeMenus, Rounds, 1),
         "CreatePopupMenu, 400 AppendMenuW");

  const std::vector<WORD> menuTemplate = MenuTemplate(6);
  const auto emptyMenu = [] { DestroyMenu(CreatePopupMenu()); };
  {
    int menus = 0, entries = 0;
    apart.Run([&] {
      HMENU bars = LoadMenuIndirectW(menuTemplate.data());
      menus = GetMenuItemCount(bars);
      for (int b = 0; b < menus; ++b) entries += GetMenuItemCount(GetSubMenu(bars, b));
      DestroyMenu(bars);
    });
    std::printf("  the template's menus: %d, entries %d\n", menus, entries);
  }
  Report("  the same against menus read from a template",
         vamire_bench::MeasureApart([&] { readAndFree(binary); }, apart,
                                    [&] { DestroyMenu(LoadMenuIndirectW(menuTemplate.data())); }, Rounds, 1),
         "LoadMenuIndirectW, 6 menus of 400");

  // The thread's three hooks come with the application's first manager and go
  // with its last: the form above pays them each round, being the only one. The
  // same reading while another form (say the main form) holds a manager:
  {
    auto* resident = TCustomForm::Create<bars_test::THostForm>(nullptr);
    new TdxBarManager(resident);
    Report("  the same while another form holds a manager",
           vamire_bench::MeasureApart([&] { readAndFree(binary); }, apart, NativeMenus, Rounds, 1),
           "CreatePopupMenu, 400 AppendMenuW");
    Report("  a form with the manager alone, another holding one",
           vamire_bench::MeasureApart([&] { readAndFree(empty); }, apart, emptyMenu, Rounds, 1),
           "CreatePopupMenu, DestroyMenu");
    resident->Free();
  }

  // Where the time goes: reading alone, freeing alone, and the snapshot's ini
  // text, made only when something first reads the snapshot (a bar's reset).
  {
    std::vector<double> read, freeing, text;
    for (int round = 0; round < Rounds; ++round) {
      auto* form = TCustomForm::Create<bars_test::THostForm>(nullptr);
      TStringStream in(binary);
      double start = vamire_bench::Now();
      ReadComponentFromStream(&in, form);
      read.push_back(vamire_bench::Now() - start);
      if (round % 2) {
        start = vamire_bench::Now();
        static_cast<TdxBarManager*>(form->FindComponent(L"Bars"))->DefaultLayout();
        text.push_back(vamire_bench::Now() - start);
      }
      start = vamire_bench::Now();
      form->Free();
      if (round % 2 == 0) freeing.push_back(vamire_bench::Now() - start);
    }
    std::printf("  of which reading %.1f us, freeing %.1f us; the snapshot's text when first read %.1f us\n",
                vamire_bench::Median(read), vamire_bench::Median(freeing), vamire_bench::Median(text));
  }

  Report("  of which making and freeing the empty host form",
         vamire_bench::MeasureApart([&] { TCustomForm::Create<bars_test::THostForm>(nullptr)->Free(); }, apart,
                                    emptyMenu, Rounds, 1),
         "CreatePopupMenu, DestroyMenu");

  // What the manager alone costs (its fonts, brushes, painter and look and feel),
  // and here, being the only one, the thread's hooks too.
  Report("  of which a form with the manager alone",
         vamire_bench::MeasureApart([&] { readAndFree(empty); }, apart, emptyMenu, Rounds, 1),
         "CreatePopupMenu, DestroyMenu");

  bars_test::THostForm* form = TCustomForm::Create<bars_test::THostForm>(nullptr);
  auto* manager = new TdxBarManager(form);
  manager->SetStyle(bmsFlat);
  TdxBarSubMenuControlItemLinks links(manager, nullptr);
  for (int i = 0; i < 200; ++i) {
    auto* item = new TBenchItem(form);
    item->SetCaption(L"Command &" + IntToStr(i));
    item->SetCategory(0);
    links.AddItem(item);
  }
  HMENU menu = nullptr;
  apart.Run([&] {
    menu = CreatePopupMenu();
    for (int i = 0; i < 200; ++i) AppendMenuW(menu, MF_STRING, UINT_PTR(i + 1), L"Command");
  });
  TdxBarItemLink* toggled = links.Links(100);
  bool visible = true;
  Report("rebuild 200 shown links after one visibility change",
         vamire_bench::MeasureApart(
             [&] {
               visible = !visible;
               toggled->SetVisible(visible);
             },
             apart,
             [&] {
               for (int i = 0; i < 200; ++i)
                 ModifyMenuW(menu, UINT(i), MF_BYPOSITION | MF_STRING, UINT_PTR(i + 1), L"Command");
             },
             Rounds, 20),
         "200 ModifyMenuW");
  std::printf("  shown links at the end: %d\n", links.GetShownLinkCount());
  apart.Run([&] { DestroyMenu(menu); });
  form->Free();

  UnRegisterClasses({bars_test::THostForm::StaticClass(), TBenchItem::StaticClass()});
  FinalizeUnits();
  return 0;
}
