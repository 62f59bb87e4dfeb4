// The gallery of the whole console: the 24 windows made as the program makes
// them (ConsoleWindowOrder), the main window shown first so that its loading
// block fills the others and sets the English texts it owns, then every
// window shown in turn, held to the layout check (a clipped text, an overlap
// or a control outside its parent fails) and captured for a person to look
// at ("gallery_TForm3_en_plain.png"), in both languages.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "ConsoleForms.h"
#include "ConsoleWindows.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "LookCapture.h"
#include "MainWindowFixture.h"
#include "ExtCtrls.h"
#include "PictureAdjust.h"
#include "StdCtrls.h"
#include "Unit18.h"
#include "Unit9.h"
#include "cxPC_win.h"
#include "uSubtitleSettings.h"
#include "cxButtons_win.h"
#include "cxCheckBox_win.h"
#include "cxColorComboBox_win.h"
#include "cxContainer_win.h"
#include "cxGroupBox_win.h"
#include "cxLabel_win.h"
#include "cxLookAndFeelPainters_win.h"
#include "cxMemo_win.h"
#include "cxRadioGroup_win.h"
#include "dxSkinInfo.h"
#include "dxSkinsForm_win.h"
#include "dxSkinsLookAndFeelPainter.h"
#include "support/GroundCheck.h"
#include "ConsoleGallery.h"

namespace {

using namespace app_test;

class ConsoleGalleryTest : public testing::TestWithParam<int> {};

// The horizontal subtitle as an operator shows it: a line typed into the
// settings window, yellow on navy, kept still (so that the capture holds the
// whole line), and its "Display" button pressed.
void ShowSubtitleFromItsSettings(const std::vector<TCustomForm*>& made, bool english) {
  auto* settings = MadeForm<TfrmSubtitleSettings>(made);
  ASSERT_NE(settings, nullptr);
  settings->Show();
  test_support::PumpFor(100);
  settings->cxmText->Lines()->SetText(english ? L"Welcome to the control room" : L"欢迎参观监控中心");
  settings->dlgFont->Font()->SetColor(clYellow);
  settings->dlgFont->Font()->SetSize(22);
  settings->cbbBGColor->SetText(L"clNavy");
  settings->lbledtInterval->SetText(L"0");
  settings->btnOpenDisplay->Click();
  settings->Hide();
  test_support::PumpFor(100);
}

// A window shown the way the console shows it: the rename window by the main
// window's "更改名称"/"Name..." button, which puts the current preset's name in
// its field and the button's caption in its title; the others as they are.
void ShowAsTheConsoleDoes(TCustomForm* main, TCustomForm* form) {
  auto* rename = dynamic_cast<TForm9*>(form);
  if (!rename) return form->Show();
  auto* button = dynamic_cast<TcxButton*>(main->FindComponent(L"Button2"));
  ASSERT_NE(button, nullptr);
  button->Click();
  EXPECT_TRUE(rename->Visible());
  EXPECT_EQ(rename->Edit1->Text(), static_cast<TForm1*>(main)->PresetText());
  EXPECT_NE(rename->Edit1->Text(), L"");
  EXPECT_EQ(rename->Caption(), button->Caption());
}

// The main window with each page of its upper page control in front
// ("gallery_TForm1_SerialOperate_zh_plain.png"); the window's own capture
// shows the page it starts on.
void CaptureMainWindowPages(TCustomForm* main, bool english) {
  auto* pages = static_cast<TForm1*>(main)->cxPageControl1;
  TcxTabSheet* first = pages->ActivePage();
  const struct {
    const wchar_t* Sheet;
    const wchar_t* Name;
  } shown[] = {{L"tsSerial", L"SerialOperate"}, {L"tsConfig", L"SystemConfig"}};
  for (const auto& page : shown) {
    SCOPED_TRACE(link_test::Utf8(page.Name));
    auto* sheet = dynamic_cast<TcxTabSheet*>(main->FindComponent(page.Sheet));
    ASSERT_NE(sheet, nullptr);
    pages->SetActivePage(sheet);
    SetForegroundWindow(main->Handle());
    RedrawWindow(main->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    test_support::PumpFor(200);
    for (const std::string& problem : test_support::CheckLayout(main)) ADD_FAILURE() << problem;
    const std::wstring file = std::wstring(L"gallery_TForm1_") + page.Name + (english ? L"_en_" : L"_zh_") +
                              (vamire_test::InThemedPrefix() ? L"themed" : L"plain") + L".png";
    EXPECT_TRUE(vamire_test::CaptureWindow(main->Handle()).SavePng(file));
  }
  pages->SetActivePage(first);
}

TEST_P(ConsoleGalleryTest, EveryWindowLaysOutCleanlyAndIsCaptured) {
  const bool english = GetParam() == 1;
  TConsoleWindows console(english, {{{L"config", L"row"}, L"3"}, {{L"config", L"col"}, L"4"}});
  ASSERT_TRUE(console.Made());
  const std::vector<TCustomForm*>& made = console.Windows;
  TCustomForm* splash = made.front();
  TCustomForm* main = made[1];
  for (TCustomForm* form : made) {
    // Without a logo the start-up window never shows (fully transparent, no
    // frame): a capture of it is only black. Its look with a logo is taken
    // by the start-up look test.
    if (form == splash) continue;
    // The subtitle's text reaches the vertical window too: the horizontal one
    // is shown last, after that one's own capture.
    if (dynamic_cast<TfrmLEDDisplay*>(form)) continue;
    if (form != main) ShowAsTheConsoleDoes(main, form);
    app_test::CheckLookAndCapture(form, english, &ByDesign, L"gallery_");
    if (form != main) form->Hide();
    EXPECT_TRUE(IsWindowVisible(main->Handle()) || form->ClassName() == L"TForm10")
        << link_test::Utf8(form->ClassName()) << " hid the main window";
    if (!IsWindowVisible(main->Handle())) main->Show();
  }
  if (auto* subtitle = MadeForm<TfrmLEDDisplay>(made)) {
    ShowSubtitleFromItsSettings(made, english);
    EXPECT_TRUE(subtitle->Visible());
    app_test::CheckLookAndCapture(subtitle, english, &ByDesign, L"gallery_");
    subtitle->Hide();
  }
  CaptureMainWindowPages(main, english);
  EXPECT_EQ(app_test::TMainWindowFixture::Messages(), std::vector<String>{}) << "a window showed a message";
}

INSTANTIATE_TEST_SUITE_P(Languages, ConsoleGalleryTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) { return info.param ? "English" : "Chinese"; });

// --- Skins ----------------------------------------------------------------------------------

// The look-and-feel a toolkit control draws through; null for the runtime's own controls.
TcxLookAndFeel* LookAndFeelOf(TComponent* c) {
  if (auto* button = dynamic_cast<TcxCustomButton*>(c)) return button->LookAndFeel();
  if (auto* radio = dynamic_cast<TcxRadioButton*>(c)) return radio->LookAndFeel();
  if (auto* container = dynamic_cast<TcxContainer*>(c)) return container->Style()->LookAndFeel();
  if (auto* control = dynamic_cast<TcxControl*>(c)) return control->LookAndFeel();
  return nullptr;
}

// The ground a window's client area shows where no control lies over it:
// the commonest colour of a band along its inside edges.
std::optional<uint32_t> ClientGround(const vamire_test::Capture& cap, TCustomForm* form) {
  const RECT client = ClientOnCapture(form->Handle(), form->Handle());
  std::vector<RECT> covered;
  for (int i = 0; i < form->ControlCount(); ++i)
    if (Showing(form->Controls(i))) covered.push_back(OnCapture(form->Controls(i), form->Handle()));
  std::map<uint32_t, int> counts;
  for (LONG y = std::max(0L, client.top); y < std::min(LONG(cap.Height), client.bottom); ++y)
    for (LONG x = std::max(0L, client.left); x < std::min(LONG(cap.Width), client.right); ++x) {
      const bool under = std::any_of(covered.begin(), covered.end(), [&](const RECT& r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
      });
      if (!under) ++counts[cap.At(int(x), int(y))];
    }
  if (counts.empty()) return std::nullopt;
  return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

// The ground a window of the console shows under `painter`: the skin's form
// ground for a framed window in the system face, the mini panel's own
// hot-light colour in every skin; none for the borderless windows.
std::optional<uint32_t> ExpectedGround(TCustomForm* form, TcxCustomLookAndFeelPainterClass painter) {
  // The subtitle windows show the operator's colours.
  const String name = form->ClassName();
  if (form->BorderStyle() == bsNone || name == L"TForm19" || name == L"TfrmLEDDisplay") return std::nullopt;
  if (name == L"TForm10") return Rgb(clHotLight);
  auto* skin = dynamic_cast<const TdxSkinLookAndFeelPainter*>(painter);
  TdxSkinInfo* info = skin ? skin->GetSkinInfo() : nullptr;
  if (!info) return Rgb(clBtnFace);
  return Rgb(info->Element(TdxSkinElementSlot::FormFormContent)->Color());
}

// The share of pixels (per thousand) where two captures of one window differ.
int DifferingPerMille(const vamire_test::Capture& a, const vamire_test::Capture& b) {
  if (a.Width != b.Width || a.Height != b.Height) return 1000;
  size_t differ = 0;
  for (size_t i = 0; i < a.Pixels.size(); ++i) differ += a.Pixels[i] != b.Pixels[i];
  return int(differ * 1000 / std::max<size_t>(1, a.Pixels.size()));
}

// Every text of one capture of a window: an enabled one at a contrast of at
// least 4.5:1 against its ground, a disabled one at least 2:1 and fainter
// than the faintest enabled one of its kind; no label, check box or radio
// button on a ground of another shade than its parent's just around it.
void CheckTexts(const vamire_test::Capture& capture, TCustomForm* form) {
  std::vector<TControl*> controls;
  Walk(form, controls);
  std::map<String, double> faintestEnabled;
  std::vector<std::pair<TControl*, double>> disabled;
  for (TControl* control : controls) {
    if (!Showing(control)) continue;
    const RECT bounds = OnCapture(control, form->Handle());
    const RECT area = TextArea(control, bounds);
    if (area.right <= area.left || area.bottom <= area.top) continue;
    const std::string name = UTF8Encode(form->ClassName() + L"." + control->Name() + L" (" + control->ClassName() + L")");
    if (!OnGround(control) && dynamic_cast<TCustomLabel*>(control) && control->Color() != form->Color()) continue;
    const test_support::TTextLook look = test_support::ReadText(capture, area);
    const bool enabled = control->Enabled();
    // The runtime draws a disabled label of its own embossed in the
    // system's shadow colour, whatever the ground.
    const bool systemDisabled = !enabled && dynamic_cast<TCustomLabel*>(control);
    const bool legible = look.Contrast >= (enabled ? 4.5 : 2.0);
    EXPECT_TRUE(legible) << name << (enabled ? " reads poorly: " : " disabled, is hardly seen: ") << look.Contrast
                         << ":1, text " << std::hex << look.Text << " on " << look.Ground << std::dec;
    if (systemDisabled) {
      // Its emboss lies light on a dark ground: it is no fainter there.
    } else if (!enabled) {
      disabled.emplace_back(control, look.Contrast);
    } else {
      auto [it, added] = faintestEnabled.emplace(control->ClassName(), look.Contrast);
      if (!added) it->second = std::min(it->second, look.Contrast);
    }
    if (!OnGround(control)) continue;
    const RECT limit = ClientOnCapture(control->Parent()->Handle(), form->Handle());
    const uint32_t own = test_support::Commonest(capture, bounds).first;
    const uint32_t around = test_support::GroundAround(capture, bounds, limit);
    EXPECT_TRUE(test_support::SameShade(own, around))
        << name << " shows a patch of " << std::hex << own << " on a ground of " << around << std::dec;
  }
  for (const auto& [control, contrast] : disabled) {
    const auto enabled = faintestEnabled.find(control->ClassName());
    if (enabled != faintestEnabled.end()) {
      EXPECT_LT(contrast, enabled->second)
          << UTF8Encode(form->ClassName() + L"." + control->Name()) << " disabled looks as clear as an enabled one";
    }
  }
}

class ConsoleSkinTest : public testing::TestWithParam<int> {};

// The operator chooses each skin in the list "换肤" with the keyboard. Every
// toolkit control of every window then draws through that skin's painter
// (the plain look of its kind for "MoneyTwins", which no built-in skin bears)
// while the windows keep their system frames; each framed window in the
// system face takes the skin's ground under its labels, check boxes and
// group boxes, runtime ones too, so it reads as one piece, and the mini
// panel keeps its own ground. Every text reads clearly on its ground, every
// disabled one stays visible but fainter; the main window, the login and
// the subtitle window look different in each skin. Each window is captured
// once a skin for a person to look at ("skin_Black_TForm2_zh_plain.png").
TEST_P(ConsoleSkinTest, EverySkinShowsOnEveryWindowAsOnePieceLegibly) {
  const bool english = GetParam() == 1;
  TConsoleWindows console(english);
  ASSERT_TRUE(console.Made());
  const std::vector<TCustomForm*>& made = console.Windows;
  TCustomForm* splash = made.front();
  auto* main = dynamic_cast<TForm1*>(made[1]);
  ASSERT_NE(main, nullptr);
  // The lower pages too, as debug mode shows them.
  main->SetDebugMode(true);
  main->UpdateControlStates();
  const auto madeOf = [&](const wchar_t* name) -> TCustomForm* {
    for (TCustomForm* form : made)
      if (form->ClassName() == name) return form;
    return nullptr;
  };
  TCustomForm* compared[] = {main, madeOf(L"TForm7"), madeOf(L"TfrmSubtitleSettings")};
  ASSERT_NE(compared[1], nullptr);
  ASSERT_NE(compared[2], nullptr);
  TcxLookAndFeel plain(nullptr);
  plain.SetNativeStyle(false);
  plain.SetSkinName(L"");
  std::vector<std::vector<vamire_test::Capture>> looks;
  TStrings* skins = main->cbbSkin->Properties()->Items();
  ASSERT_EQ(skins->Count(), 7);
  for (int i = 0; i < skins->Count(); ++i) {
    const String skin = skins->Strings(i);
    SCOPED_TRACE(UTF8Encode(skin));
    ChooseSkinWithKeys(main, i);
    ASSERT_EQ(main->cbbSkin->ItemIndex(), i);
    EXPECT_EQ(main->dxskncntrlrSkin->SkinName(), skin);
    EXPECT_TRUE(main->dxskncntrlrSkin->NativeStyle()) << "the windows keep their system frames";
    TcxCustomLookAndFeelPainterClass expected = plain.Painter();
    const bool builtIn = ExtendedStylePainterRegistry()->FindPainterByName(skin, expected);
    EXPECT_EQ(builtIn, skin != L"MoneyTwins");
    for (TCustomForm* form : made)
      for (int c = 0; c < form->ComponentCount(); ++c)
        if (TcxLookAndFeel* lf = LookAndFeelOf(form->Components(c))) {
          EXPECT_EQ(lf->Painter(), expected) << UTF8Encode(form->ClassName() + L"." + form->Components(c)->Name());
        }
    std::vector<vamire_test::Capture> look(std::size(compared));
    for (TCustomForm* form : made) {
      if (form == splash) continue;
      SCOPED_TRACE(UTF8Encode(form->ClassName()));
      if (form != main) form->Show();
      SetForegroundWindow(form->Handle());
      RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
      test_support::PumpFor(150);
      EXPECT_FALSE(IsSkinnedWindow(form->Handle())) << "the frame is the system's";
      const vamire_test::Capture capture = vamire_test::CaptureWindow(form->Handle());
      EXPECT_TRUE(capture.SavePng(L"skin_" + skin + L"_" + form->ClassName() + (english ? L"_en_" : L"_zh_") +
                                  (vamire_test::InThemedPrefix() ? L"themed" : L"plain") + L".png"));
      const auto kept = std::find(std::begin(compared), std::end(compared), form);
      if (kept != std::end(compared)) look[size_t(kept - std::begin(compared))] = capture;
      if (const std::optional<uint32_t> ground = ExpectedGround(form, expected)) {
        const std::optional<uint32_t> shown = ClientGround(capture, form);
        if (shown) {
          EXPECT_EQ(*shown, *ground) << "the window's ground is " << std::hex << *shown << ", not " << *ground;
        }
      }
      CheckTexts(capture, form);
      if (form != main) form->Hide();
      if (!IsWindowVisible(main->Handle())) main->Show();
    }
    for (size_t earlier = 0; earlier < looks.size(); ++earlier)
      for (size_t w = 0; w < look.size(); ++w)
        EXPECT_GE(DifferingPerMille(looks[earlier][w], look[w]), 20)
            << UTF8Encode(compared[w]->ClassName()) << " looks the same in " << UTF8Encode(skins->Strings(int(earlier)));
    looks.push_back(std::move(look));
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ConsoleSkinTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) { return info.param ? "English" : "Chinese"; });

}  // namespace
