// The demonstration form's toolbars next to the system's controls doing the
// same work in the same run: the "Standard" toolbar with 30 buttons (glyph and
// caption) repainted in the standard, enhanced, XP, Office 11 and skin looks against a system
// toolbar of 30 buttons with the same glyphs and captions; and the form's
// four edge docks laid out again on a width change against a rebar of four
// bands in a window resized the same way. The system's controls live on a
// thread of their own that never starts the application, in plain windows of
// their own, with a copy of the glyphs. Prints the medians and the ratios.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>

#include "Runtime.h"
#include "bars_demo_support.h"
#include "dxGDIPlusClasses_win.h"
#include "dxSkinBlue.h"
#include "dxSkinsCore_win.h"
#include "dxSkinsDefaultPainters_win.h"
#include "support/BenchTiming.h"

namespace {

constexpr int Rounds = 25, Repeats = 10, Buttons = 30;

void Repaint(HWND AWindow) {
  InvalidateRect(AWindow, nullptr, TRUE);
  UpdateWindow(AWindow);
}

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  bars_test::StartUnits();
  INITCOMMONCONTROLSEX init{sizeof(init), ICC_BAR_CLASSES | ICC_COOL_CLASSES};
  InitCommonControlsEx(&init);

  InitializeUnits({dxGDIPlusClassesUnit, dxSkinsCoreUnit, dxSkinsDefaultPaintersUnit, dxSkinBlueUnit});
  vamire_bench::TPlainThread apart;

  // The XP look where visual styles are usable (run it in the themed prefix):
  // the system toolbar is then themed too.
  struct TLook {
    TdxBarManagerStyle Style;
    const wchar_t* Skin;
    const char* Title;
  };
  const TLook looks[] = {
      {bmsStandard, nullptr, "30-button toolbar repainted, standard look"},
      {bmsEnhanced, nullptr, "30-button toolbar repainted, enhanced look"},
      {bmsXP, nullptr, "30-button toolbar repainted, XP look"},
      {bmsOffice11, nullptr, "30-button toolbar repainted, Office 11 look"},
      {bmsUseLookAndFeel, L"Blue", "30-button toolbar repainted, skin look (Blue)"},
  };
  for (const TLook& look : looks) {
    const TdxBarManagerStyle style = look.Style;
    bars_test::TBarsDemoForm* form = bars_test::MakeDemoForm(style);
    if (!form) return 1;
    form->SetBounds(20, 20, 900, 400);
    TdxBar* standard = form->Bar(L"StandardBar");
    auto* glyphs = static_cast<TCustomImageList*>(form->FindComponent(L"Glyphs"));
    std::vector<String> captions;
    standard->ItemLinks()->BeginUpdate();
    for (int i = 0; i < Buttons; ++i) {
      TdxBarButton* button = i < standard->ItemLinks()->Count()
                                 ? static_cast<TdxBarButton*>(standard->ItemLinks()->Links(i)->Item())
                                 : nullptr;
      if (!button) {
        button = new TdxBarButton(form);
        button->SetCategory(0);
        button->SetImageIndex(i % 9);
        standard->ItemLinks()->AddItem(button);
      }
      captions.push_back(L"Cmd" + IntToStr(i));
      button->SetCaption(captions.back());
      button->SetPaintStyle(psCaptionGlyph);
    }
    standard->ItemLinks()->EndUpdate();
    standard->SetWholeRow(true);
    form->Manager()->SetStyle(bmsStandard);
    if (look.Skin) {
      form->Manager()->LookAndFeel()->SetNativeStyle(false);
      form->Manager()->LookAndFeel()->SetSkinName(look.Skin);
    }
    form->Manager()->SetStyle(style);
    test_support::Pump();
    TdxBarControl* ours = form->Toolbar(L"StandardBar");

    HIMAGELIST plainGlyphs = ImageList_Duplicate(glyphs->Handle());
    std::vector<TBBUTTON> buttons(Buttons);
    for (int i = 0; i < Buttons; ++i)
      buttons[size_t(i)] = TBBUTTON{i % 9, 100 + i, TBSTATE_ENABLED, BTNS_BUTTON | BTNS_AUTOSIZE, {}, 0,
                                    reinterpret_cast<INT_PTR>(captions[size_t(i)].c_str())};
    const int height = ours->Height();
    HWND plainHost = nullptr, toolbar = nullptr;
    apart.Run([&] {
      plainHost = vamire_bench::PlainHost(20, 440, 900, 400);
      toolbar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST |
                                CCS_NORESIZE | CCS_NODIVIDER, 0, 200, 880, height, plainHost, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
      SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
      SendMessageW(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(plainGlyphs));
      SendMessageW(toolbar, TB_ADDBUTTONSW, Buttons, reinterpret_cast<LPARAM>(buttons.data()));
      test_support::Pump();
    });
    test_support::Pump();
    const auto paint = vamire_bench::MeasureApart([&] { Repaint(ours->Handle()); }, apart, [&] { Repaint(toolbar); },
                                                  Rounds, Repeats);
    // The look asked for is not always the one drawn (XP without usable themes).
    const std::string title = std::string(look.Title) + " (" +
                              UTF8Encode(form->Manager()->GetPainterClassInUse()->ClassName()) + ")";
    vamire_bench::PrintSideBySide(title.c_str(), paint, "system toolbar");
    apart.Run([&] { DestroyWindow(plainHost); });

    if (style == bmsStandard) {
      // A bar on each side dock too, so all four edge docks lay out.
      form->Bar(L"FormatBar")->SetDockingStyle(dsLeft);
      TdxBar* right = form->Manager()->Bars()->Add();
      right->ItemLinks()->AddItem(new TdxBarButton(form))->Item()->SetCategory(0);
      right->SetDockingStyle(dsRight);
      right->SetVisible(true);
      // The rebar sits in a window of its own that is resized the same way.
      HWND host = nullptr, rebar = nullptr;
      apart.Run([&] {
        host = vamire_bench::PlainHost(40, 440, 900, 400, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
        rebar = CreateWindowExW(0, REBARCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | RBS_VARHEIGHT | CCS_NODIVIDER, 0, 0,
                                880, 100, host, nullptr, GetModuleHandleW(nullptr), nullptr);
        for (int band = 0; band < 4; ++band) {
          HWND child = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"", WS_CHILD | TBSTYLE_FLAT | CCS_NORESIZE |
                                       CCS_NODIVIDER | CCS_NOPARENTALIGN, 0, 0, 200, 24, rebar, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
          SendMessageW(child, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
          SendMessageW(child, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(plainGlyphs));
          SendMessageW(child, TB_ADDBUTTONSW, 9, reinterpret_cast<LPARAM>(buttons.data()));
          REBARBANDINFOW info{};
          info.cbSize = sizeof(info);
          info.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_STYLE;
          info.fStyle = RBBS_GRIPPERALWAYS | (band == 2 ? RBBS_BREAK : 0);
          info.hwndChild = child;
          info.cxMinChild = 60;
          info.cyMinChild = 24;
          info.cx = 300;
          SendMessageW(rebar, RB_INSERTBANDW, WPARAM(-1), reinterpret_cast<LPARAM>(&info));
        }
        test_support::Pump();
      });
      test_support::Pump();
      int ourWidth = 900, theirWidth = 880;
      const auto layout = vamire_bench::MeasureApart(
          [&] {
            ourWidth = ourWidth == 900 ? 860 : 900;
            form->SetWidth(ourWidth);
            UpdateWindow(form->Handle());
          },
          apart,
          [&] {
            theirWidth = theirWidth == 880 ? 840 : 880;
            SetWindowPos(host, nullptr, 0, 0, theirWidth + 20, 400, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            SetWindowPos(rebar, nullptr, 0, 0, theirWidth, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            UpdateWindow(host);
          },
          Rounds, Repeats);
      vamire_bench::PrintSideBySide("form with four edge docks made narrower/wider", layout,
                                    "form with a rebar of 4 bands");
      apart.Run([&] { DestroyWindow(host); });
    }
    ImageList_Destroy(plainGlyphs);
    form->Free();
  }
  FinalizeUnits();
  return 0;
}
