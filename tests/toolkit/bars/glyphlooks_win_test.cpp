// The glyphs of buttons on a real docked toolbar in each bar look: the looks
// that lighten draw a glyph at rest lighter, the flat look a hot one with a
// shadow (not while pressed), a down button keeps its colours; a large
// button's AutoGrayScale draws its glyph gray at rest; a disabled glyph never
// shows its colours. And the ellipsis button's dots in every state.
#include <cstdlib>
#include <cstring>

#include "bars_test_support.h"
#include "dxBarButtons_win.h"
#include "dxBarDock_win.h"
#include "dxBarItemControls_win.h"
#include "probeskin_test_support.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"
#include "syscolors_test_support.h"

namespace {

using namespace bars_test;

const auto* const kUnits = testing::AddGlobalTestEnvironment(new TProbeSkinUnits);

uint32_t ScreenRGB(TColor AColor) {
  const uint32_t c = uint32_t(ColorToRGB(AColor));
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// A red square on a transparent (bottom-left, fuchsia) ground, Inset pixels in.
std::unique_ptr<TBitmap> RedSquare(int Size, int Inset) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSize(Size, Size);
  bitmap->Canvas()->Brush()->SetColor(clFuchsia);
  bitmap->Canvas()->FillRect(TRect{0, 0, Size, Size});
  bitmap->Canvas()->Brush()->SetColor(clRed);
  bitmap->Canvas()->FillRect(TRect{Inset, Inset, Size - Inset, Size - Inset});
  return bitmap;
}

// The red square's pixels by look: as drawn, lighter (poLight takes each
// channel 30 % of the way to white), gray (the channel average 85), and the
// shadow in the button-shadow colour.
struct TGlyphPixels {
  int Red = 0, Light = 0, Gray = 0, Shadow = 0;
};

TGlyphPixels Classify(const vamire_test::Capture& AShot, const TRect& R) {
  TGlyphPixels n;
  const uint32_t shadow = ScreenRGB(clBtnShadow);
  for (int y = std::max(R.Top, 0); y < std::min(R.Bottom, AShot.Height); ++y)
    for (int x = std::max(R.Left, 0); x < std::min(R.Right, AShot.Width); ++x) {
      const uint32_t c = AShot.At(x, y);
      const int r = int(c >> 16), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
      n.Red += c == 0xFF0000;
      n.Light += r == 255 && g == b && g >= 70 && g <= 80;
      n.Gray += r == g && g == b && std::abs(r - 85) <= 1;
      n.Shadow += c == shadow;
    }
  return n;
}

std::wstring Wide(const char* AText) { return std::wstring(AText, AText + std::strlen(AText)); }
// Each prefix keeps its own pictures.
std::wstring Suffix() { return vamire_test::InThemedPrefix() ? L"_themed.png" : L"_plain.png"; }

enum TState { stRest, stHot, stPressed };
enum TExpected { exColours, exLighter, exGray, exShadowed, exNoColours };

struct TLook {
  const char* Name;
  TdxBarManagerStyle Style;
  const wchar_t* Skin;
};
const TLook kStandard{"standard", bmsStandard, nullptr}, kFlat{"flat", bmsFlat, nullptr},
    kOffice11{"office11", bmsOffice11, nullptr}, kXP{"xp", bmsXP, nullptr}, kSkin{"skin", bmsUseLookAndFeel, L"Probe"};

// A form whose manager docks one toolbar at the top: a small button, a down
// checked button, a disabled button (each with a 16-pixel glyph, a square of
// 10 x 10) and a large button (a 32-pixel large glyph, a square of 20 x 20).
class GlyphLooksTest : public testing::Test {
 protected:
  enum { kSmall, kDown, kDisabled, kLarge };
  void SetUp() override {
    Form = MakeForm();
    Manager = new TdxBarManager(Form);
    Small = RedSquare(16, 3);
    Big = RedSquare(32, 6);
    Bar = Manager->Bars()->Add();
    for (const wchar_t* caption : {L"Plain", L"Down", L"Off"}) {
      auto* button = new TdxBarButton(Form);
      button->SetCaption(caption);
      button->SetGlyph(Small.get());
      Bar->ItemLinks()->AddItem(button);
    }
    auto* down = static_cast<TdxBarButton*>(Bar->ItemLinks()->Links(kDown)->Item());
    down->SetButtonStyle(bsChecked);
    down->SetDown(true);
    Bar->ItemLinks()->Links(kDisabled)->Item()->SetEnabled(false);
    Large = new TdxBarLargeButton(Form);
    Large->SetCaption(L"Large");
    Large->SetShowCaption(false);
    Large->SetLargeGlyph(Big.get());
    Bar->ItemLinks()->AddItem(Large);
    Bar->SetDockingStyle(dsTop);
    Bar->SetVisible(true);
    Form->Show();
    Pump();
  }
  void TearDown() override { Form->Free(); }

  // False when the look cannot be had here (the XP look wants themes).
  bool SetLook(const TLook& ALook) {
    if (ALook.Skin) {
      Manager->LookAndFeel()->SetNativeStyle(false);
      Manager->LookAndFeel()->SetSkinName(ALook.Skin);
    }
    Manager->SetStyle(ALook.Style);
    Pump();
    if (ALook.Style == bmsXP) return dynamic_cast<TdxBarXPPainter*>(Manager->Painter()) != nullptr;
    return true;
  }
  TdxBarControl* Toolbar() { return static_cast<TdxBarControl*>(Bar->GetBarControl()); }
  TdxBarItemControl* LinkControl(int Index) { return Bar->ItemLinks()->Links(Index)->Control(); }
  void Put(int Index, TState AState) {
    TdxBarItemControl* control = LinkControl(Index);
    // The real pointer where the state says: the bar's tracking timer lets go
    // of a hot item the pointer is not over.
    POINT at{GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1};
    if (AState != stRest) {
      const TRect item = Bar->ItemLinks()->Links(Index)->ItemRect();
      at = POINT{(item.Left + item.Right) / 2, (item.Top + item.Bottom) / 2};
      ClientToScreen(Toolbar()->Handle(), &at);
    }
    SetCursorPos(at.x, at.y);
    Pump();
    control->SetPressed(AState == stPressed);
    Toolbar()->SetSelectedControl(AState == stRest ? nullptr : control);
  }
  vamire_test::Capture Shot() {
    RedrawWindow(Toolbar()->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Pump();
    return vamire_test::CaptureClient(Toolbar()->Handle());
  }
  // Where the glyph of link Index is drawn, with room for a shadow or a pressed shift.
  TRect GlyphArea(int Index) {
    const TRect item = Bar->ItemLinks()->Links(Index)->ItemRect();
    const int half = Index == kLarge ? 16 : 8;
    const int cx = (item.Left + item.Right) / 2, cy = (item.Top + item.Bottom) / 2;
    return TRect{cx - half - 3, cy - half - 3, cx + half + 3, cy + half + 3};
  }

  THostForm* Form = nullptr;
  TdxBarManager* Manager = nullptr;
  TdxBar* Bar = nullptr;
  TdxBarLargeButton* Large = nullptr;
  std::unique_ptr<TBitmap> Small, Big;
};

TEST_F(GlyphLooksTest, ALargeButtonsAutoGrayScaleDrawsItsGlyphGrayAtRestOnly) {
  for (const TLook& look : {kStandard, kFlat}) {
    SCOPED_TRACE(look.Name);
    ASSERT_TRUE(SetLook(look));
    const TRect area = GlyphArea(kLarge);
    Large->SetAutoGrayScale(false);
    const vamire_test::Capture coloured = Shot();
    Large->SetAutoGrayScale(true);
    const vamire_test::Capture gray = Shot();
    coloured.SavePng(L"bar_large_button_colour_" + Wide(look.Name) + Suffix());
    gray.SavePng(L"bar_large_button_gray_" + Wide(look.Name) + Suffix());
    EXPECT_NE(coloured.Pixels, gray.Pixels);
    // The 20 x 20 square: all gray with the property, none without it.
    const TGlyphPixels on = Classify(gray, area), off = Classify(coloured, area);
    EXPECT_EQ(on.Gray, 400);
    EXPECT_EQ(on.Red + on.Light, 0);
    EXPECT_EQ(off.Gray, 0);
    EXPECT_EQ(off.Red + off.Light, 400);
    // Hot, it shows its colours again.
    Put(kLarge, stHot);
    const TGlyphPixels hot = Classify(Shot(), area);
    EXPECT_EQ(hot.Red, 400);
    EXPECT_EQ(hot.Gray, 0);
    Put(kLarge, stRest);
  }
}

TEST_F(GlyphLooksTest, EachLookDrawsItsGlyphModes) {
  struct TCase {
    const TLook* Look;
    int Link;
    TState State;
    TExpected Expected;
  };
  const TCase cases[] = {
      // The looks that do not lighten draw an enabled glyph as it is.
      {&kStandard, kSmall, stRest, exColours},
      {&kStandard, kSmall, stHot, exColours},
      {&kStandard, kDisabled, stRest, exNoColours},
      {&kOffice11, kSmall, stRest, exColours},
      {&kOffice11, kSmall, stHot, exColours},
      {&kOffice11, kDisabled, stRest, exNoColours},
      // The flat look: lighter at rest, shadowed when hot, as it is while
      // pressed or down; the large button, gray by default, does the same hot.
      {&kFlat, kSmall, stRest, exLighter},
      {&kFlat, kSmall, stHot, exShadowed},
      {&kFlat, kSmall, stPressed, exColours},
      {&kFlat, kDown, stRest, exColours},
      {&kFlat, kDisabled, stRest, exNoColours},
      {&kFlat, kLarge, stRest, exGray},
      {&kFlat, kLarge, stHot, exShadowed},
      // The XP and skin looks lighten at rest and shadow nothing.
      {&kXP, kSmall, stRest, exLighter},
      {&kXP, kSmall, stHot, exColours},
      {&kXP, kDown, stRest, exColours},
      {&kXP, kDisabled, stRest, exNoColours},
      {&kSkin, kSmall, stRest, exLighter},
      {&kSkin, kSmall, stHot, exColours},
      {&kSkin, kDown, stRest, exColours},
      {&kSkin, kDisabled, stRest, exNoColours},
      {&kSkin, kLarge, stHot, exColours},
  };
  bool xpSeen = false;
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Look->Name << " link " << c.Link << " state " << int(c.State));
    if (!SetLook(*c.Look)) continue;
    xpSeen = xpSeen || c.Look == &kXP;
    Put(c.Link, c.State);
    const vamire_test::Capture shot = Shot();
    if (c.Link == kSmall && c.State != stPressed)
      shot.SavePng(L"bar_glyph_modes_" + Wide(c.Look->Name) + (c.State == stHot ? L"_hot" : L"_rest") + Suffix());
    const TGlyphPixels n = Classify(shot, GlyphArea(c.Link));
    const int square = c.Link == kLarge ? 400 : 100;
    switch (c.Expected) {
      case exColours:
        EXPECT_EQ(n.Red, square);
        EXPECT_EQ(n.Light + n.Gray, 0);
        break;
      case exLighter:
        EXPECT_EQ(n.Light, square);
        EXPECT_EQ(n.Red, 0);
        break;
      case exGray:
        EXPECT_EQ(n.Gray, square);
        EXPECT_EQ(n.Red + n.Light, 0);
        break;
      case exShadowed:
        // The square as it is, its outline in the shadow colour two pixels
        // right and down where the glyph is transparent: an L of 2 x 10 + 2 x 8 (small).
        EXPECT_EQ(n.Red, square);
        EXPECT_GE(n.Shadow, c.Link == kLarge ? 76 : 36);
        break;
      case exNoColours:
        EXPECT_EQ(n.Red + n.Light, 0);
        break;
    }
    // The flat look's frames have no shadow colour: only a glyph's shadow would show it there.
    if (c.Look == &kFlat && (c.Expected == exColours || c.Expected == exLighter)) {
      EXPECT_EQ(n.Shadow, 0);
    }
    Put(c.Link, stRest);
  }
  // The themed prefix has the XP look; the plain one falls back to the enhanced look.
  EXPECT_EQ(xpSeen, vamire_test::InThemedPrefix());
}

// The ellipsis button of an edit drawn by each look (no item kind of the
// library shows one; a tool that adds one draws it so): the three dots in the
// text colour, in the face colour on a white face when selected where the
// selection fills the button, and disabled the look's disabled shadow:
// embossed in the standard look, plain shadow in the others.
TEST(EllipsisDots, EachStateInEachLook) {
  const TdxBarStandardPainter standard(nullptr);
  const TdxBarFlatPainter flat(nullptr);
  const TdxBarOffice11Painter office(nullptr);
  struct TCase {
    const char* Look;
    const TdxBarPainter* Painter;
    bool WhiteFace, Enabled, Selected, Pressed;
    TColor Dot;        // the colour of the dots' pixels
    bool Embossed;     // a highlight copy one pixel right and down
  };
  const TCase cases[] = {
      {"standard", &standard, false, true, false, false, clBtnText, false},
      {"standard", &standard, false, true, true, true, clBtnText, false},
      {"standard", &standard, false, false, false, false, clBtnShadow, true},
      // The standard look's selection is an edge only: white dots on a white face would vanish.
      {"standard", &standard, true, true, true, false, clBtnText, false},
      {"flat", &flat, false, true, true, false, clBtnText, false},
      {"flat", &flat, true, true, true, false, clBtnFace, false},
      {"flat", &flat, true, true, false, false, clBtnText, false},
      {"flat", &flat, false, false, false, false, clBtnShadow, false},
      {"office11", &office, true, true, true, false, clBtnFace, false},
      {"office11", &office, false, false, false, false, clBtnShadow, false},
  };
  // The XP look, where themes are, keeps its dots in the text colour on a selected white face.
  std::vector<TCase> all(std::begin(cases), std::end(cases));
  std::unique_ptr<TdxBarXPPainter> xp;
  if (vamire_test::InThemedPrefix()) {
    xp = std::make_unique<TdxBarXPPainter>(nullptr);
    all.push_back({"xp", xp.get(), true, true, true, false, clBtnText, false});
    all.push_back({"xp", xp.get(), false, false, false, false, clBtnShadow, false});
  }
  constexpr int kW = 21, kH = 22;
  vamire_test::Capture sheet;
  sheet.Width = 30 * int(all.size());
  sheet.Height = 30;
  sheet.Pixels.assign(size_t(sheet.Width) * size_t(sheet.Height), 0x808080);
  int column = 0;
  for (const TCase& c : all) {
    SCOPED_TRACE(testing::Message() << c.Look << " white " << c.WhiteFace << " enabled " << c.Enabled
                                    << " selected " << c.Selected << " pressed " << c.Pressed);
    std::unique_ptr<TSysColors> white;
    if (c.WhiteFace) white = std::make_unique<TSysColors>(std::vector<TColorOverride>{{COLOR_BTNFACE, TColor(0xFFFFFF)}});
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = vamire_test::CreateTopDownDib(screen, kW, kH, &bits);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH face = CreateSolidBrush(COLORREF(ColorToRGB(clBtnFace)));
    const RECT all{0, 0, kW, kH};
    FillRect(dc, &all, face);
    TdxBarItemPaintInfo info;
    info.Enabled = c.Enabled;
    info.Selected = c.Selected;
    info.Pressed = c.Pressed;
    info.BarBrush = info.Brush = face;
    info.SelectedBrush = GetSysColorBrush(COLOR_HIGHLIGHT);
    info.DownSelectedBrush = GetSysColorBrush(COLOR_HIGHLIGHT);
    c.Painter->DrawEllipsisButton(dc, info, TRect{0, 0, kW, kH});
    const vamire_test::Capture shot = vamire_test::CaptureDC(dc, 0, 0, kW, kH);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DeleteObject(face);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) sheet.Pixels[size_t(y + 4) * size_t(sheet.Width) + size_t(30 * column + 4 + x)] = shot.At(x, y);
    ++column;
    // Dots of 3 (21 div 7) two sizes apart, centred, one size above the
    // bottom (two in the XP look), one pixel lower and right when pressed in the standard look.
    const int shift = c.Pressed && c.Painter == &standard ? 1 : 0;
    const int top = kH - c.Painter->EllipsisDotOffset(3) - 3 + shift;
    const uint32_t dot = ScreenRGB(c.Dot), highlight = ScreenRGB(clBtnHighlight);
    for (int d = 0; d < 3; ++d) {
      const int left = 3 + 6 * d + shift;
      for (int y = top; y < top + 3; ++y)
        for (int x = left; x < left + 3; ++x) EXPECT_EQ(shot.At(x, y), dot) << "dot " << d << " at " << x << "," << y;
      // The embossed copy shows one pixel right and below the dot (on a face that is not the highlight's white).
      if (!c.WhiteFace) {
        EXPECT_EQ(shot.At(left + 3, top + 3) == highlight, c.Embossed) << "dot " << d;
      }
    }
  }
  EXPECT_TRUE(sheet.SavePng(L"bar_ellipsis_dots" + Suffix()));
}

}  // namespace
