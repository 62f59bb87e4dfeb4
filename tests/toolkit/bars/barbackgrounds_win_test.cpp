// A toolbar's background and frame answers asked by their callers: a picture
// on its dock, on the bar or on the manager shows behind a real toolbar in
// the looks that otherwise paint bars themselves; a floating toolbar of the
// flat look is the one without the framed look; a docked toolbar outside the
// standard look rebuilds, once what runs now is done, when its mark comes or goes.
#include "docking_test_support.h"
#include "dxBarDock_win.h"
#include "support/WindowCapture.h"

namespace {

using namespace bars_test;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

constexpr COLORREF kPicture = RGB(20, 170, 90);

// A picture of one colour.
void FillPicture(TBitmap* ABitmap, COLORREF AColor) {
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  HBRUSH brush = CreateSolidBrush(AColor);
  RECT r{0, 0, 8, 8};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  ABitmap->SetHandle(bitmap);
}

enum class TPictureOn { None, Dock, Bar, Manager };

// Each source of a picture, docked and floating, in the Office 11 look, whose
// own drawing of a bar is a gradient: the picture is what shows above a short
// item in the client area, and the toolbar answers that it has one.
TEST(BarBackgrounds, APictureOnTheDockTheBarOrTheManagerShowsBehindTheToolbar) {
  const struct {
    const char* What;
    TPictureOn On;
    TdxBarDockingStyle Style;
  } cases[] = {
      {"no picture, docked", TPictureOn::None, dsTop},
      {"no picture, floating", TPictureOn::None, dsNone},
      {"the dock's", TPictureOn::Dock, dsTop},
      {"the bar's, docked", TPictureOn::Bar, dsTop},
      {"the bar's, floating", TPictureOn::Bar, dsNone},
      {"the manager's, docked", TPictureOn::Manager, dsTop},
      {"the manager's, floating", TPictureOn::Manager, dsNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TDockFixture f;
    f.Manager->SetStyle(bmsOffice11);
    TBitmap picture;
    FillPicture(&picture, kPicture);
    // A short item beside a tall one: the background shows above the short one.
    TdxBar* bar = f.MakeBar({40}, 22);
    bar->ItemLinks()->AddItem(f.Item(40, 40));
    bar->SetShowMark(false);
    bar->SetWholeRow(true);
    bar->SetFloatClientWidth(200);
    bar->SetFloatLeft(300);
    bar->SetFloatTop(300);
    if (c.On == TPictureOn::Bar) bar->SetBackgroundBitmap(&picture);
    if (c.On == TPictureOn::Manager) f.Manager->Backgrounds()->SetBar(&picture);
    TdxBarControl* control = f.Show(bar, c.Style);
    // The form's edge dock is made with the first bar docked on it.
    if (c.On == TPictureOn::Dock) f.Dock(dsTop)->SetBackgroundBitmap(&picture);
    f.Form->Show();
    Pump();
    ASSERT_NE(control, nullptr);
    control = static_cast<TdxBarControl*>(bar->GetBarControl());
    EXPECT_EQ(control->HasBackgroundImage(), c.On != TPictureOn::None);
    EXPECT_EQ(control->HasCustomBackground(), c.On != TPictureOn::None);
    RedrawWindow(control->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    vamire_test::Capture client = vamire_test::CaptureClient(control->Handle());
    ASSERT_GE(client.Height, 40);
    // On a loaded machine the display may map a new floating window a little
    // after it is shown; until then the screen under it reads black.
    for (int wait = 0; wait < 400 && client.At(20, 3) == 0; ++wait) {
      Sleep(50);
      Pump();
      client = vamire_test::CaptureClient(control->Handle());
    }
    const uint32_t shown = client.At(20, 3);
    if (c.On == TPictureOn::None)
      EXPECT_NE(shown, PixelRgb(TColor(kPicture))) << "the look's own background";
    else
      EXPECT_EQ(shown, PixelRgb(TColor(kPicture)));
  }
}

// Without a dock a bar control has no picture behind it; with a colour of its
// own a toolbar has a background of its own, and is drawn double-buffered.
TEST(BarBackgrounds, AColourOfTheBarIsABackgroundOfItsOwn) {
  TDockFixture f;
  TdxBar* bar = f.MakeBar({40});
  bar->SetColor(TColor(RGB(200, 30, 30)));
  TdxBarControl* control = f.Show(bar, dsTop);
  f.Form->Show();
  Pump();
  EXPECT_FALSE(control->HasBackgroundImage());
  EXPECT_TRUE(control->HasCustomBackground());
  control->RefreshFrame();
  EXPECT_TRUE(control->DoubleBuffered());
}

// Floating under the flat look a toolbar has no framed look; docked, or in
// any other look, it has.
TEST(BarBackgrounds, OnlyAFloatingToolbarOfTheFlatLookIsNotFramed) {
  const struct {
    TdxBarManagerStyle Style;
    TdxBarDockingStyle Docking;
    bool Framed;
  } cases[] = {
      {bmsFlat, dsNone, false}, {bmsFlat, dsTop, true},     {bmsFlat, dsLeft, true},
      {bmsStandard, dsNone, true}, {bmsOffice11, dsNone, true}, {bmsXP, dsNone, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << int(c.Style) << " docking " << int(c.Docking));
    TDockFixture f;
    f.Manager->SetStyle(c.Style);
    TdxBar* bar = f.MakeBar({40, 40});
    TdxBarControl* control = f.Show(bar, c.Docking);
    f.Form->Show();
    Pump();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->IsFramedLook(), c.Framed);
  }
}

bool RebuildQueued(TCustomdxBarControl* AControl) {
  MSG m{};
  return PeekMessageW(&m, AControl->Handle(), CXM_BARREBUILD, CXM_BARREBUILD, PM_NOREMOVE) != 0;
}

// Turning the bar's quick customization off takes the mark away in every look
// but the standard one: a docked toolbar there posts itself the rebuild
// message, and the rebuild makes its item controls again; in the standard look,
// or floating, nothing is posted.
TEST(BarBackgrounds, ADockedToolbarOutsideTheStandardLookRebuildsLater) {
  const struct {
    TdxBarManagerStyle Style;
    TdxBarDockingStyle Docking;
    bool Posts;
  } cases[] = {
      {bmsFlat, dsTop, true},      {bmsOffice11, dsLeft, true}, {bmsXP, dsBottom, true},
      {bmsStandard, dsTop, false}, {bmsFlat, dsNone, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << int(c.Style) << " docking " << int(c.Docking));
    TDockFixture f;
    f.Manager->SetStyle(c.Style);
    TdxBar* bar = f.MakeBar({40, 40});
    TdxBarControl* control = f.Show(bar, c.Docking);
    f.Form->Show();
    Pump();
    ASSERT_NE(control, nullptr);
    ASSERT_FALSE(RebuildQueued(control));
    TdxBarItemControl* before = bar->ItemLinks()->Links(0)->Control();
    ASSERT_NE(before, nullptr);
    before->StartsRecentRun = true;  // a mark on this very control, which a new one lacks
    bar->SetAllowQuickCustomizing(false);
    EXPECT_EQ(RebuildQueued(control), c.Posts);
    EXPECT_TRUE(bar->ItemLinks()->Links(0)->Control()->StartsRecentRun) << "nothing rebuilt yet";
    Pump();
    EXPECT_FALSE(RebuildQueued(control));
    EXPECT_EQ(!bar->ItemLinks()->Links(0)->Control()->StartsRecentRun, c.Posts) << "the item controls made again";
    EXPECT_FALSE(c.Style != bmsStandard && c.Docking != dsNone && control->HasMark()) << "the mark went";
  }
}

}  // namespace
