// Screen tips: their widths and band metrics at two pixel densities, the
// header made of the hint and shortcut, the standard footer, the repository's
// fonts, and the hint window's looks (rounded region, remade window on the
// version branch), with a screen tip in a skin captured to PNG.
#include "bars_test_support.h"
#include "dxBarCaptionButtons_win.h"
#include "dxGDIPlusClasses_win.h"
#include "dxScreenTip_win.h"
#include "dxSkinBlue.h"
#include "dxSkinsCore_win.h"
#include "dxSkinsDefaultPainters_win.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"

namespace {

using namespace bars_test;

// The common units start first and the GDI+ and skin units are added on top, because the tests
// below select the "Blue" skin by name. FinalizeUnits ends them after the last test.
class TScreenTipUnits : public testing::Environment {
 public:
  void SetUp() override {
    StartUnits();
    InitializeUnits({dxGDIPlusClassesUnit, dxSkinsCoreUnit, dxSkinsDefaultPaintersUnit, dxSkinBlueUnit});
  }
  void TearDown() override { FinalizeUnits(); }
};
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TScreenTipUnits);

// A glyph: a square of one colour on a transparent (bottom-left pixel) magenta ground.
void FillGlyph(TBitmap* ABitmap, int W, int H, COLORREF AColor) {
  ABitmap->SetSize(W, H);
  HDC dc = ABitmap->Canvas()->Handle();
  HBRUSH ground = CreateSolidBrush(RGB(255, 0, 255)), brush = CreateSolidBrush(AColor);
  // The inset is an eighth of each side, rounded down: 32 by 32 leaves a square from 4 to 28, and
  // 200 by 100 leaves 25 to 175 by 12 to 88. Below 8 pixels the inset is 0 and the brush would
  // cover the corner that marks the transparent colour.
  RECT all{0, 0, W, H}, inner{W / 8, H / 8, W - W / 8, H - H / 8};
  FillRect(dc, &all, ground);
  FillRect(dc, &inner, brush);
  DeleteObject(ground);
  DeleteObject(brush);
}

// The object under the mouse: its hint shown as the given screen tip in the manager's look.
class TTipSource : public TcxIUnknownObject, public IdxBarHintSource {
  VAMIRE_CLASS(TTipSource, TcxIUnknownObject)
 public:
  TTipSource(TdxBarManager* AManager, TdxBarScreenTip* ATip, const String& AHint)
      : Manager(AManager), Tip(ATip), Hint(AHint) {}
  bool GetInterface(const TGUID& iid, void** obj) override {
    return InterfaceTable<IdxBarHintSource>(this, iid, obj) || inherited::GetInterface(iid, obj);
  }
  // Reports a hint even when the text is empty, which one test uses to reach the case without
  // bands. The shortcut is offered each time; whether it shows is decided elsewhere.
  bool HasHint(String& AHint, String& AShortCut) override {
    AHint = Hint;
    AShortCut = L" (Ctrl+O)";
    return true;
  }
  bool IsEnabled() override { return true; }
  // The view comes from the manager's current painter, so the same source gives a screen tip or a
  // plain hint depending on the style. Tip may be null for a plain hint.
  TdxBarCustomHintViewInfo* CreateHintView(const String& AHint, const String& AShortCut) override {
    return Manager->Painter()->CreateHintViewInfo(Manager, AHint, AShortCut, Tip);
  }
  // A fixed place makes the window's position independent of the mouse, so a test can check it.
  bool GetHintPlacement(const TPoint&, int, TPoint& APos) override {
    APos = TPoint{200, 200};
    return true;
  }
  TdxBarManager* Manager;
  TdxBarScreenTip* Tip;
  String Hint;
};

class ScreenTipTest : public testing::Test {
 protected:
  // The form owns the manager and the repository, so the fixture's raw pointers stay valid until
  // the form is freed. Emptying the header leaves the tip without content, and each test adds just
  // the bands it needs.
  void SetUp() override {
    Form = MakeForm();
    Manager = new TdxBarManager(Form);
    Repository = new TdxBarScreenTipRepository(Form);
    Tip = Repository->Items()->Add();
    ASSERT_EQ(Tip->Header()->Text(), Tip->Name()) << "a new tip's header shows its name";
    Tip->Header()->SetText(String());
    // Shortcuts show only when the manager asks for them here.
    Application->SetHintShortCuts(false);
  }
  // The shortcut setting and the DPI override are global and go back first. The hint is hidden and
  // a pending reshow timer is fired while the manager still exists, so neither reaches the next
  // test; the form goes last because it owns the rest.
  void TearDown() override {
    Application->SetHintShortCuts(true);
    SetdxBarScreenDPIOverride(0);
    Manager->HideHint();
    if (dxBarHintReshowTimerRunning()) dxBarFireHintReshowTimer();
    Form->Free();
  }
  // The tip measured with the given hint and shortcut text.
  std::unique_ptr<TdxBarScreenTipViewInfo> Measure(const String& AHint = String(), const String& AShortCut = String()) {
    // Measuring needs only a canvas, so it is done on the bitmap's, and no hint window is created.
    // The view refers to the tip, so it must not be used after the tip is freed.
    auto info = std::make_unique<TdxBarScreenTipViewInfo>(Tip, AHint, AShortCut, Manager->Painter());
    info->Calculate(Bitmap.Canvas());
    return info;
  }
  THostForm* Form = nullptr;
  TdxBarManager* Manager = nullptr;
  TdxBarScreenTipRepository* Repository = nullptr;
  TdxBarScreenTip* Tip = nullptr;
  TBitmap Bitmap;
};

// The widths at 120 dpi are those at 96 dpi times 1.25, with halves going to the even neighbour:
// 210 gives 262.5 and so 262, while 318 gives 397.5 and so 398.
TEST_F(ScreenTipTest, AutomaticWidthFollowsTheDescriptionGlyphAndTheScreen) {
  struct {
    int DPI;
    bool Glyph;
    int Width;
  } cases[] = {{96, false, 210}, {96, true, 318}, {120, false, 262}, {120, true, 398}};
  Tip->Header()->SetText(L"Paste");
  for (const auto& c : cases) {
    SetdxBarScreenDPIOverride(c.DPI);
    TBitmap glyph;
    if (c.Glyph) FillGlyph(&glyph, 32, 32, RGB(0, 0, 255));
    // In the cases without a glyph an empty bitmap is assigned, which also clears the glyph left
    // by the case before.
    Tip->Description()->SetGlyph(&glyph);
    EXPECT_EQ(Tip->GetWidth(), c.Width) << c.DPI << " dpi, glyph " << c.Glyph;
    EXPECT_EQ(Measure()->Bounds().Right, c.Width) << "a short header keeps the width";
  }
  // A width set by hand replaces the automatic one and is not scaled: the override is still 120
  // dpi here, yet the result is 150 and not 188.
  Tip->Width = 150;
  EXPECT_EQ(Tip->GetWidth(), 150);
}

TEST_F(ScreenTipTest, ADescriptionGlyphWiderThanItsColumnIsScaledDown) {
  SetdxBarScreenDPIOverride(96);
  Tip->Description()->SetText(L"Puts the clipboard's contents where the caret is.");
  FillGlyph(Tip->Description()->Glyph(), 200, 100, RGB(0, 128, 0));
  auto info = Measure();
  // The header is empty, so the description is the only band and has index 0.
  ASSERT_EQ(info->BandCount(), 1);
  TdxBarScreenTipBandViewInfo* band = info->Bands(0);
  // At 96 dpi the glyph's column is 94 pixels wide. A glyph of 200 by 100 shrinks to 94 by 47,
  // keeping its proportion of two to one.
  EXPECT_EQ(band->GlyphSize().cx, 94);
  EXPECT_EQ(band->GlyphSize().cy, 47);
  const TRect g = band->GlyphBounds();
  EXPECT_EQ(g.Right - g.Left, 94);
  EXPECT_EQ(g.Top, 6) << "the description's glyph starts at its margin";
  EXPECT_GE(band->TextBounds().Left, g.Right) << "the text stands right of the glyph";
  // The tip's own glyph is redrawn in place, so the tip has to be measured again: the earlier view
  // holds the old sizes.
  FillGlyph(Tip->Description()->Glyph(), 40, 30, RGB(0, 128, 0));
  info = Measure();
  EXPECT_EQ(info->Bands(0)->GlyphSize().cx, 40) << "a narrow glyph keeps its size";
  EXPECT_EQ(info->Bands(0)->GlyphSize().cy, 30);
}

TEST_F(ScreenTipTest, TheHeaderIsTheHintWithItsShortCutWhenAsked) {
  Tip->UseHintAsHeader = true;
  // The shortcut is passed straight to the view, so it appears here although the application's
  // setting was turned off in SetUp.
  auto info = Measure(L"Open", L" (Ctrl+O)");
  ASSERT_EQ(info->BandCount(), 1) << "an empty header shows for the hint";
  EXPECT_EQ(info->Bands(0)->GetText(), L"Open (Ctrl+O)");
  Tip->UseHintAsHeader = false;
  Tip->Header()->SetText(L"Open a file");
  info = Measure(L"Open", L" (Ctrl+O)");
  EXPECT_EQ(info->Bands(0)->GetText(), L"Open a file (Ctrl+O)") << "the hint is kept only for the header";
  // This time no hint or shortcut is passed, so the header alone causes the extra width. The text
  // must end one indent before the right edge, which shows that the tip grew to fit it.
  Tip->Header()->SetText(L"Open a file with a header far longer than the width of an automatic screen tip");
  info = Measure();
  EXPECT_GT(info->Bounds().Right, Tip->GetWidth()) << "a long header widens the tip";
  EXPECT_EQ(info->Bands(0)->TextBounds().Right, info->Bounds().Right - info->Bands(0)->Indent());
}

TEST_F(ScreenTipTest, TheStandardFooterReplacesTheTipsOwn) {
  Tip->Header()->SetText(L"Save");
  Tip->Footer()->SetText(L"Own footer");
  Repository->StandardFooter()->SetText(L"Press F1 for more help.");
  auto info = Measure();
  // The description is empty and takes no band, so the footer follows the header directly at index
  // 1.
  ASSERT_EQ(info->BandCount(), 2);
  EXPECT_EQ(info->Bands(1)->GetText(), L"Own footer");
  Tip->UseStandardFooter = true;
  info = Measure();
  ASSERT_EQ(info->BandCount(), 2);
  // Comparing the band itself, not only its text, shows that the repository's footer is used in
  // place of a copy.
  EXPECT_EQ(info->Bands(1)->Band(), Repository->StandardFooter());
  EXPECT_EQ(info->Bands(1)->GetText(), L"Press F1 for more help.");
  EXPECT_EQ(info->Bands(1)->Top(), info->Bands(0)->Height()) << "bands stack";
  EXPECT_EQ(info->Bounds().Bottom, info->Bands(0)->Height() + info->Bands(1)->Height());
}

TEST_F(ScreenTipTest, FontsAreTheHintFontUntilAssigned) {
  TFont* header = Repository->GetFont(stbHeader);
  EXPECT_EQ(header->Color(), dxScreenTipFontColor);
  EXPECT_TRUE(header->Style().Contains(fsBold));
  EXPECT_FALSE(Repository->GetFont(stbDescription)->Style().Contains(fsBold));
  EXPECT_TRUE(Repository->AssignedFonts().Empty());
  EXPECT_TRUE(Repository->UsesDefaultFontColor(stbHeader));
  // Changing a property of the font is enough to mark it as assigned; no separate call is needed.
  // Only the header's font is affected, and GetFont then returns the repository's own object.
  Repository->HeaderFont()->SetSize(14);
  EXPECT_TRUE(Repository->AssignedFonts().Contains(stbHeader));
  EXPECT_FALSE(Repository->AssignedFonts().Contains(stbFooter));
  EXPECT_EQ(Repository->GetFont(stbHeader), Repository->HeaderFont());
  Repository->HeaderFont()->SetColor(clRed);
  EXPECT_FALSE(Tip->Header()->UsesDefaultFontColor());
}

TEST_F(ScreenTipTest, RenamingCarriesAHeaderThatWasTheName) {
  // The header follows a new name only while its text equals the old one. Once it has a text of
  // its own, as further down, renaming leaves it alone.
  Tip->Header()->SetText(Tip->Name());
  Tip->SetName(L"PasteTip");
  EXPECT_EQ(Tip->Header()->Text(), L"PasteTip");
  EXPECT_EQ(Tip->DisplayName(), L"PasteTip - 'PasteTip'");
  Tip->Header()->SetText(L"Paste");
  Tip->SetName(L"PasteTip2");
  EXPECT_EQ(Tip->Header()->Text(), L"Paste");
}

TEST_F(ScreenTipTest, NothingToShowShowsNoWindow) {
  TdxBarHintWindow* window = dxBarHintWindow();
  EXPECT_FALSE(window->ShowHint(Manager, String(), String()));
  EXPECT_FALSE(window->IsShown());
  // UseHintAsHeader has not been turned on and the hint is empty too, so no band has anything to
  // show.
  TTipSource empty(Manager, Tip, String());
  Manager->UpdateHint(true, String(), &empty);
  // Firing the timer by hand replaces the wait for the hover delay, so the test does not depend on
  // the clock.
  dxBarFireHintTimer();
  EXPECT_FALSE(window->IsShown()) << "a screen tip without bands shows nothing";
}

// The screen-tip look rounds the window; the plain look has no region. On the
// XP branch the window and its class are made again for a new look.
TEST_F(ScreenTipTest, LooksSwitchTheRegionOnBothVersionBranches) {
  TdxBarHintWindow* window = dxBarHintWindow();
  // The flag is global to the library, so its value is kept and put back after both branches have
  // run.
  const bool wasXP = OSFlagWinXP;
  // The window must exist before the count of recreations is read, so that its first creation is
  // not taken for a change of look.
  window->HandleNeeded();
  for (bool xp : {false, true}) {
    OSFlagWinXP = xp;
    Tip->Header()->SetText(L"Cut");
    Tip->Description()->SetText(L"Moves the selection to the clipboard.");
    TTipSource source(Manager, Tip, L"Cut");
    Manager->LookAndFeel()->SetSkinName(L"Blue");
    Manager->LookAndFeel()->SetNativeStyle(false);
    Manager->SetStyle(bmsUseLookAndFeel);
    // The count is read anew in each pass, since the hint window is shared and its counter goes on
    // from the pass before.
    const int before = window->LookRecreations();
    Manager->UpdateHint(true, String(), &source);
    dxBarFireHintTimer();
    ASSERT_TRUE(window->IsShown()) << xp;
    EXPECT_TRUE(window->ScreenTipMode);
    EXPECT_EQ(window->GetShowPause(), 900);
    EXPECT_EQ(window->GetHideTimeout(), 200000);
    // GetWindowRgn copies into a region that must already exist and returns ERROR when the window
    // has none. The same region object serves both checks in this pass.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_NE(GetWindowRgn(window->Handle(), region), ERROR) << "rounded corners, xp " << xp;
    RECT box{}, frame{};
    GetRgnBox(region, &box);
    GetWindowRect(window->Handle(), &frame);
    EXPECT_EQ(box.right, frame.right - frame.left) << "the round rectangle covers the whole window";
    EXPECT_EQ(box.bottom, frame.bottom - frame.top);
    Manager->HideHint();
    // The standard style together with a null tip leads to the plain view, the second look of this
    // pass.
    Manager->SetStyle(bmsStandard);
    TTipSource plain(Manager, nullptr, L"Cut");
    Manager->UpdateHint(true, String(), &plain);
    dxBarFireHintTimer();
    ASSERT_TRUE(window->IsShown());
    EXPECT_FALSE(window->ScreenTipMode);
    EXPECT_EQ(GetWindowRgn(window->Handle(), region), ERROR) << "no region in the plain look";
    // Each pass changes the look twice, to the screen tip and back to plain, so the count rises by
    // exactly two on either branch.
    EXPECT_EQ(window->LookRecreations(), before + 2);
    DeleteObject(region);
    Manager->HideHint();
    if (dxBarHintReshowTimerRunning()) dxBarFireHintReshowTimer();
  }
  OSFlagWinXP = wasXP;
}

TEST_F(ScreenTipTest, AScreenTipInASkinIsCapturedToPNG) {
  Manager->LookAndFeel()->SetNativeStyle(false);
  Manager->LookAndFeel()->SetSkinName(L"Blue");
  Manager->SetStyle(bmsUseLookAndFeel);
  // Makes sure that the skin was really taken up. Otherwise another painter would draw the tip and
  // the picture would show the wrong look.
  ASSERT_EQ(Manager->GetPainterClassInUse(), TdxBarSkinPainter::StaticClass());
  Tip->UseHintAsHeader = true;
  Tip->Description()->SetText(L"Opens a wall layout from a file. 打开一个拼接布局文件。");
  FillGlyph(Tip->Description()->Glyph(), 48, 48, RGB(40, 110, 200));
  Repository->StandardFooter()->SetText(L"Press F1 for more help.");
  Tip->UseStandardFooter = true;
  TTipSource source(Manager, Tip, L"Open");
  Manager->UpdateHint(true, String(), &source);
  dxBarFireHintTimer();
  TdxBarHintWindow* window = dxBarHintWindow();
  ASSERT_TRUE(window->IsShown());
  EXPECT_EQ(window->ShownText(), L"Open") << "no shortcut unless the manager shows them";
  Manager->SetShowShortCutInHint(true);
  // The view already shown was made without the shortcut. Hiding the hint and asking again makes a
  // new one that takes the changed setting into account.
  Manager->HideHint();
  Manager->UpdateHint(true, String(), &source);
  dxBarFireHintTimer();
  ASSERT_TRUE(window->IsShown());
  auto* info = dynamic_cast<TdxBarScreenTipViewInfo*>(window->ViewInfo());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Bands(0)->GetText(), L"Open (Ctrl+O)");
  RECT r{};
  GetWindowRect(window->Handle(), &r);
  // The window is exactly as wide as the measured tip, and its left edge is the position the
  // source gave.
  EXPECT_EQ(r.right - r.left, info->Bounds().Right);
  EXPECT_EQ(r.left, 200);
  // Paints the whole window at once, before the capture, instead of leaving it to a later
  // WM_PAINT.
  RedrawWindow(window->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  test_support::Pump();
  const vamire_test::Capture shot = vamire_test::CaptureWindow(window->Handle());
  EXPECT_TRUE(shot.SavePng(vamire_test::InThemedPrefix() ? L"bars_screentip_themed.png" : L"bars_screentip_plain.png"));
}

// A hot caption button of a floating bar in a skin shows its own screen tip,
// and a freed tip leaves the button's plain hint.
TEST_F(ScreenTipTest, AHotCaptionButtonShowsItsScreenTipInTheSkin) {
  Manager->LookAndFeel()->SetSkinName(L"Blue");
  Manager->LookAndFeel()->SetNativeStyle(false);
  Manager->SetStyle(bmsUseLookAndFeel);
  Form->Show();
  TdxBar* bar = Manager->Bars()->Add();
  bar->SetCaption(L"Tools");
  TdxBarCaptionButton* button = bar->CaptionButtons()->Add();
  button->Hint = L"Pin";
  Tip->Header()->SetText(L"Pin the bar");
  Tip->Description()->SetText(L"It stays in front of the form.");
  button->SetScreenTip(Tip);
  bar->SetDockingStyle(dsNone);
  bar->SetVisible(true);
  ASSERT_NE(bar->GetBarControl(), nullptr);
  const TRect r = button->Rect();
  // An empty rectangle would mean that the button was not laid out, and the point computed from it
  // next would hit nothing.
  ASSERT_GT(r.Right, r.Left) << "laid out in the caption";
  // The centre of the button stands in for the mouse position, which makes the button hot and the
  // manager's hint object without moving the real cursor.
  bar->CaptionButtons()->UpdateButtonStates(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}, false);
  ASSERT_EQ(Manager->HintObject(), button);
  dxBarFireHintTimer();
  TdxBarHintWindow* window = dxBarHintWindow();
  ASSERT_TRUE(window->IsShown());
  auto* shown = dynamic_cast<TdxBarScreenTipViewInfo*>(window->ViewInfo());
  ASSERT_NE(shown, nullptr) << "the screen-tip look";
  EXPECT_EQ(shown->ScreenTip(), Tip);
  Manager->HideHint();
  // The tip is freed while the button still refers to it; the button must drop the reference, or
  // the next hint would use a freed object. The fixture's pointer is cleared for the same reason.
  Tip->Free();
  Tip = nullptr;
  EXPECT_EQ(button->ScreenTip(), nullptr);
  // Only a change to the hot state asks for a hint, so the button goes back to normal first.
  button->SetState(TdxBarCaptionButton::StateNormal);
  button->SetState(TdxBarCaptionButton::StateHot);
  // Hiding the first hint may have left the reshow timer running. Either timer can be the one that
  // brings up the new hint, so each is fired only if it is running.
  if (dxBarHintReshowTimerRunning()) dxBarFireHintReshowTimer();
  if (dxBarHintTimerRunning()) dxBarFireHintTimer();
  ASSERT_TRUE(window->IsShown()) << "the plain hint in the skin's look";
  EXPECT_EQ(window->ShownText(), L"Pin");
}

}  // namespace
