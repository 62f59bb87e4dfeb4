// Repaint of a dialog of 5 group boxes holding 20 check boxes and 10 radio
// buttons (ultra-flat, captions with Chinese text, some checked) against the
// same set of system buttons (BS_GROUPBOX, BS_AUTOCHECKBOX,
// BS_AUTORADIOBUTTON) with the same captions and font. Every control paints
// itself into one memory DC through its window's own painting
// (WM_PRINTCLIENT); rounds alternate; prints the medians and the ratio, for
// the whole dialog and for each kind of control alone; then both dialogs
// repainted on screen through the window server. The system's dialog lives on
// a thread of its own that never starts the application and paints into a
// memory DC of its own there.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "Runtime.h"
#include "boxes2_test_support.h"
#include "support/BenchTiming.h"
#include "support/WindowCapture.h"

namespace {

constexpr int Groups = 5, ChecksPerGroup = 4, RadiosPerGroup = 2;
constexpr int GroupW = 170, GroupH = 200, RowH = 26, ItemW = 150, ItemH = 21;

const wchar_t* CheckCaption(int I) { return I % 2 ? L"联动 Linkage" : L"Debug mode"; }
const wchar_t* RadioCaption(int I) { return I % 2 ? L"拼接屏 2 x 2" : L"Single screen"; }

// One control of a dialog: its window and where it stands in the dialog.
struct TPlaced {
  HWND Window;
  int X, Y;
};

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  edit_test::StartEditUnits();
  InitializeUnits({cxExtEditConstsUnit, cxExtEditUtilsUnit, cxCheckBoxUnit, cxGroupBoxUnit, cxRadioGroupUnit});
  Application->Initialize();
  const int width = Groups * (GroupW + 10), height = GroupH + 20;

  test_support::THostForm* form = test_support::MakeForm(width + 20, height + 60);
  std::vector<TPlaced> ourGroups, ourChecks, ourRadios;
  std::vector<TcxRadioButton*> radios;
  HFONT font = nullptr;
  for (int g = 0; g < Groups; ++g) {
    auto* group = new TcxGroupBox(form);
    group->SetParent(form);
    group->SetBounds(g * (GroupW + 10), 0, GroupW, GroupH);
    group->SetCaption(g % 2 ? L"输出 Output" : L"Options");
    group->Style()->LookAndFeel()->SetNativeStyle(false);
    group->Style()->LookAndFeel()->SetKind(lfUltraFlat);
    group->Style()->SetBorderStyle(ebsSingle);
    group->HandleNeeded();
    ourGroups.push_back({group->Handle(), group->Left(), group->Top()});
    for (int i = 0; i < ChecksPerGroup; ++i) {
      auto* box = new TcxCheckBox(form);
      box->SetParent(group);
      box->SetBounds(10, 22 + i * RowH, ItemW, ItemH);
      box->SetCaption(CheckCaption(i));
      box->Style()->LookAndFeel()->SetNativeStyle(false);
      box->Style()->LookAndFeel()->SetKind(lfUltraFlat);
      box->HandleNeeded();
      if (i % 2 == 0) box->SetChecked(true);
      ourChecks.push_back({box->Handle(), group->Left() + box->Left(), group->Top() + box->Top()});
      if (!font) font = box->Style()->GetEffectiveFont()->Handle();
    }
    for (int i = 0; i < RadiosPerGroup; ++i) {
      auto* radio = new TcxRadioButton(form);
      radio->SetParent(group);
      radio->SetBounds(10, 22 + (ChecksPerGroup + i) * RowH, ItemW, ItemH);
      radio->SetCaption(RadioCaption(i));
      radio->LookAndFeel()->SetNativeStyle(false);
      radio->LookAndFeel()->SetKind(lfUltraFlat);
      radio->HandleNeeded();
      if (i == 0) radio->SetChecked(true);
      ourRadios.push_back({radio->Handle(), group->Left() + radio->Left(), group->Top() + radio->Top()});
      radios.push_back(radio);
    }
  }

  LOGFONTW logFont{};
  GetObjectW(font, sizeof(logFont), &logFont);
  vamire_bench::TPlainThread apart;
  HWND host = nullptr;
  HFONT systemFont = nullptr;
  std::vector<TPlaced> systemGroups, systemChecks, systemRadios;
  apart.Run([&] {
    host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
    systemFont = CreateFontIndirectW(&logFont);
    auto button = [&](const wchar_t* ACaption, DWORD AStyle, int X, int Y, int W, int H) {
      HWND w = CreateWindowExW(0, L"BUTTON", ACaption, WS_CHILD | WS_VISIBLE | AStyle, X, Y, W, H, host, nullptr,
                               nullptr, nullptr);
      SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(systemFont), FALSE);
      return w;
    };
    for (int g = 0; g < Groups; ++g) {
      const int x = g * (GroupW + 10);
      systemGroups.push_back({button(g % 2 ? L"输出 Output" : L"Options", BS_GROUPBOX, x, 0, GroupW, GroupH), x, 0});
      for (int i = 0; i < ChecksPerGroup; ++i) {
        HWND w = button(CheckCaption(i), BS_AUTOCHECKBOX, x + 10, 22 + i * RowH, ItemW, ItemH);
        if (i % 2 == 0) SendMessageW(w, BM_SETCHECK, BST_CHECKED, 0);
        systemChecks.push_back({w, x + 10, 22 + i * RowH});
      }
      for (int i = 0; i < RadiosPerGroup; ++i) {
        HWND w = button(RadioCaption(i), BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0), x + 10,
                        22 + (ChecksPerGroup + i) * RowH, ItemW, ItemH);
        if (i == 0) SendMessageW(w, BM_SETCHECK, BST_CHECKED, 0);
        systemRadios.push_back({w, x + 10, 22 + (ChecksPerGroup + i) * RowH});
      }
    }
  });

  const vamire_test::MemorySurface surface(width, height);
  HDC dc = surface.Dc;
  const auto systemSurface = apart.Make<vamire_test::MemorySurface>(width, height);
  HDC systemDc = systemSurface->Dc;
  auto painter = [](HDC ADC, std::initializer_list<const std::vector<TPlaced>*> ASets) {
    std::vector<const std::vector<TPlaced>*> sets(ASets);
    return [sets, ADC] {
      for (const auto* set : sets)
        for (const TPlaced& p : *set) vamire_bench::PrintClientAt(p.Window, ADC, p.X, p.Y);
    };
  };
  // Where the radio buttons' time goes: their glyphs alone, drawn by the
  // painter as the buttons draw them, against the system drawing its own.
  TCanvas glyphCanvas;
  glyphCanvas.SetHandle(dc);
  TcxCanvas glyphs(&glyphCanvas);
  TcxCustomLookAndFeelPainterClass radioPainter = GetPainterOfKind(lfUltraFlat);
  const std::function<void()> ourGlyphs = [&] {
    for (int i = 0; i < Groups * RadiosPerGroup; ++i)
      radioPainter->DrawRadioButton(&glyphs, 0, i * RowH, cxbsNormal, i % 2 == 0, false, clBtnFace, false);
  };
  const std::function<void()> systemGlyphs = [&] {
    for (int i = 0; i < Groups * RadiosPerGroup; ++i) {
      RECT r{0, i * RowH, 13, i * RowH + 13};
      DrawFrameControl(systemDc, &r, DFC_BUTTON, DFCS_BUTTONRADIO | (i % 2 == 0 ? DFCS_CHECKED : 0));
    }
  };
  // The radio buttons' own drawing reached straight, without the system
  // button's printing and its owner-draw message to the parent.
  const std::function<void()> ourDrawing = [&] {
    for (std::size_t i = 0; i < radios.size(); ++i) {
      DRAWITEMSTRUCT item{};
      item.CtlType = ODT_BUTTON;
      item.itemAction = ODA_DRAWENTIRE;
      item.hwndItem = radios[i]->Handle();
      item.hDC = dc;
      item.rcItem = RECT{0, 0, ItemW, ItemH};
      const int saved = SaveDC(dc);
      SetViewportOrgEx(dc, ourRadios[i].X, ourRadios[i].Y, nullptr);
      radios[i]->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
      RestoreDC(dc, saved);
    }
  };
  // The same without printing on the system's side too: each radio button's
  // glyph and caption drawn straight, as the button draws them.
  const std::function<void()> systemDrawing = [&] {
    const HGDIOBJ oldFont = SelectObject(systemDc, systemFont);
    SetBkMode(systemDc, TRANSPARENT);
    for (std::size_t i = 0; i < systemRadios.size(); ++i) {
      const TPlaced& p = systemRadios[i];
      RECT glyph{p.X, p.Y + (ItemH - 13) / 2, p.X + 13, p.Y + (ItemH + 13) / 2};
      DrawFrameControl(systemDc, &glyph, DFC_BUTTON, DFCS_BUTTONRADIO | (i % 2 == 0 ? DFCS_CHECKED : 0));
      RECT text{p.X + 17, p.Y, p.X + ItemW, p.Y + ItemH};
      DrawTextW(systemDc, RadioCaption(int(i)), -1, &text, DT_SINGLELINE | DT_VCENTER);
    }
    SelectObject(systemDc, oldFont);
  };
  struct Row {
    const char* Name;
    std::function<void()> Ours, System;
    const char* SystemDoes;
  } rows[] = {
      {"dialog (5 group boxes, 20 check boxes, 10 radio buttons)", painter(dc, {&ourGroups, &ourChecks, &ourRadios}),
       painter(systemDc, {&systemGroups, &systemChecks, &systemRadios}),
       "the same 35 system buttons, each printed (WM_PRINTCLIENT)"},
      {"20 check boxes", painter(dc, {&ourChecks}), painter(systemDc, {&systemChecks}),
       "20 BS_AUTOCHECKBOX buttons, each printed (WM_PRINTCLIENT)"},
      {"10 radio buttons", painter(dc, {&ourRadios}), painter(systemDc, {&systemRadios}),
       "10 BS_AUTORADIOBUTTON buttons, each printed (WM_PRINTCLIENT)"},
      {"5 group boxes", painter(dc, {&ourGroups}), painter(systemDc, {&systemGroups}),
       "5 BS_GROUPBOX buttons, each printed (WM_PRINTCLIENT)"},
      {"10 radio glyphs alone, drawn by the painter", ourGlyphs, systemGlyphs, "DrawFrameControl, 10 radio glyphs"},
      {"10 radio buttons drawn straight, without printing", ourDrawing, systemDrawing,
       "DrawFrameControl and DrawText, 10 radio glyphs and captions"},
  };
  std::printf("repaint into a memory DC, medians of 21 rounds:\n");
  for (const Row& row : rows) {
    const auto times = vamire_bench::MeasureApart(row.Ours, apart, row.System, 21, 3);
    std::printf("  %s   %.0f us   %s   %.0f us   ratio %.2f\n", row.Name, times.first, row.SystemDoes, times.second,
                times.first / times.second);
  }

  // The dialog repainted on screen as a person sees it: every window of it
  // invalidated and painted through the window server (erase, paint, the
  // owner drawing), and the messages its painting posts served.
  form->Show();
  apart.Run([&] { SetWindowPos(host, HWND_TOP, 0, height + 100, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE); });
  auto repaint = [](HWND AWindow) {
    return std::function<void()>([AWindow] {
      RedrawWindow(AWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      MSG m;
      while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
      }
    });
  };
  repaint(form->Handle())();
  apart.Run(repaint(host));
  const auto screen = vamire_bench::MeasureApart(repaint(form->Handle()), apart, repaint(host), 21, 3);
  std::printf("  the dialog repainted on screen (RedrawWindow)   %.0f us   the system buttons' dialog, RedrawWindow"
              "   %.0f us   ratio %.2f\n",
              screen.first, screen.second, screen.first / screen.second);

  glyphCanvas.SetHandle(nullptr);
  apart.Run([&] {
    DestroyWindow(host);
    DeleteObject(systemFont);
  });
  delete form;
  FinalizeUnits();
  return 0;
}
