// The menu of "Add or Remove Buttons", opened by real clicks on a toolbar's
// mark and on that entry, in the standard, flat, Office 11 and skin looks: its rows
// keep a check column of their own left of the glyph column, so the check
// boxes stand in one column, the glyphs in the next and every caption starts
// at one x after them; Office 11 fills the check column solid with the icon
// column's second colour and the skin's side strip covers it.
// Windows made anew under shown bars (the form's, a dock's alone, a
// toolbar's own): every bar shown before shows after, where it was.
// The quick pop-up's frame has no caption, and what it draws knows that.
#include "docking_test_support.h"
#include "dxBarQuick_win.h"
#include "probeskin_test_support.h"
#include "support/WindowCapture.h"
#include "toolkit/editors/pointer_test_support.h"

namespace {

using namespace bars_test;
using pointer_test::MouseInput;
using pointer_test::MoveTo;
using E = TdxSkinElementSlot;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TProbeSkinUnits);

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

std::unique_ptr<TBitmap> Square(TColor AColor) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetWidth(16);
  bitmap->SetHeight(16);
  bitmap->Canvas()->Brush()->SetColor(AColor);
  bitmap->Canvas()->FillRect(TRect{0, 0, 16, 16});
  // The bottom-left pixel is the transparent colour.
  bitmap->Canvas()->SetPixels(0, 15, clWhite);
  return bitmap;
}

// A toolbar "Tools" of three buttons (Alpha and Gamma with a glyph, Beta
// without), its menu of check rows opened by the pointer.
class QuickColumnTest : public testing::Test {
 protected:
  void SetUp() override {
    Form = MakeForm();
    Form->SetBounds(80, 80, 460, 300);
    Manager = new TdxBarManager(Form);
    Bar = Manager->Bars()->Add();
    Bar->SetCaption(L"Tools");
    for (const auto& [caption, colour] : {std::pair{L"Alpha", clRed}, std::pair{L"Beta", clNone},
                                          std::pair{L"Gamma", clBlue}}) {
      auto* button = new TdxBarButton(Form);
      button->SetCaption(caption);
      button->SetPaintStyle(psCaptionGlyph);
      if (colour != clNone) button->SetGlyph(Square(colour).get());
      Bar->ItemLinks()->AddItem(button);
    }
    Bar->SetDockingStyle(dsTop);
    Bar->SetVisible(true);
    Form->Show();
    SetForegroundWindow(Form->Handle());
    pointer_test::WaitFor([this] { return GetForegroundWindow() == Form->Handle(); });
    test_support::PumpFor(50);
  }
  void TearDown() override {
    MoveTo(TPoint{5, 5});
    Form->Free();
  }
  void UseLook(TdxBarManagerStyle AStyle) {
    if (AStyle == bmsUseLookAndFeel) {
      Manager->LookAndFeel()->SetNativeStyle(false);
      Manager->LookAndFeel()->SetSkinName(L"Probe");
    }
    Manager->SetStyle(AStyle);
    test_support::PumpFor(50);
  }
  TdxBarControl* Toolbar() { return static_cast<TdxBarControl*>(Bar->GetBarControl()); }
  static void Click(const TPoint& P) {
    MoveTo(P);
    MouseInput(MOUSEEVENTF_LEFTDOWN);
    MouseInput(MOUSEEVENTF_LEFTUP);
  }
  static TPoint Centre(TCustomdxBarControl* ABar, const TRect& R) {
    return ABar->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
  }
  // The mark's centre on the screen (its bounds are in window coordinates).
  TPoint MarkCentre() {
    RECT w{};
    GetWindowRect(Toolbar()->Handle(), &w);
    const TRect m = Toolbar()->GetMarkBounds();
    return TPoint{w.left + (m.Left + m.Right) / 2, w.top + (m.Top + m.Bottom) / 2};
  }
  // The mark's pop-up, then its last entry's menu, each opened by a click.
  TdxBarSubMenuControl* OpenMenu() {
    EXPECT_TRUE(Toolbar()->CanDrawMark());
    Click(MarkCentre());
    pointer_test::WaitFor([this] { return Toolbar()->QuickPopup() != nullptr; });
    TdxBarQuickControl* quick = Toolbar()->QuickPopup();
    if (!quick) {
      ADD_FAILURE() << "the mark opened no pop-up";
      return nullptr;
    }
    TdxBarItemLinks* links = quick->ItemLinks();
    Access = dynamic_cast<TdxBarQuickAccessItem*>(links->Links(links->Count() - 1)->Item());
    if (!Access) {
      ADD_FAILURE() << "the pop-up has no quick-access entry";
      return nullptr;
    }
    test_support::PumpFor(30);
    Click(Centre(quick, links->Links(links->Count() - 1)->ItemRect()));
    auto menu = [this] { return dynamic_cast<TdxBarSubMenuControl*>(Access->ItemLinks()->BarControl()); };
    pointer_test::WaitFor([&] { return menu() && !menu()->RunningAnimation() && IsWindowVisible(menu()->Handle()); });
    if (!menu()) {
      ADD_FAILURE() << "the entry opened no menu";
      return nullptr;
    }
    // Away from the rows, so that none is hot, and painted whole.
    MoveTo(TPoint{5, 5});
    pointer_test::WaitFor([&] { return !menu()->GetSelectedItemControl(); });
    RedrawWindow(menu()->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    test_support::PumpFor(50);
    return menu();
  }
  // The row standing for the toolbar's link Index.
  TdxBarItemLink* Row(int Index) {
    for (int i = 0; i < Access->ItemLinks()->Count(); ++i)
      if (TdxBarQuickCustItem::RepresentedLink(Access->ItemLinks()->Links(i)) == Bar->ItemLinks()->Links(Index))
        return Access->ItemLinks()->Links(i);
    return nullptr;
  }
  // The first x of a row (between From and the row's right) where Test holds, -1 when none.
  static int FirstX(const vamire_test::Capture& AShot, const TRect& R, int From, const std::function<bool(uint32_t)>& Test) {
    for (int x = From; x < R.Right; ++x)
      for (int y = R.Top + 1; y < R.Bottom - 1; ++y)
        if (Test(AShot.At(x, y))) return x;
    return -1;
  }

  THostForm* Form = nullptr;
  TdxBarManager* Manager = nullptr;
  TdxBar* Bar = nullptr;
  TdxBarQuickAccessItem* Access = nullptr;
};

TEST_F(QuickColumnTest, RowsKeepACheckColumnBeforeTheirGlyphsAndText) {
  enum TColumn { cPlain, cShaded, cGradient, cSideStrip };
  const struct {
    const char* What;
    TdxBarManagerStyle Style;
    TColumn Column;
    const wchar_t* Shot;
  } cases[] = {{"standard", bmsEnhanced, cPlain, L"barquickcolumn_standard.png"},
               {"flat", bmsFlat, cShaded, L"barquickcolumn_flat.png"},
               {"Office 11", bmsOffice11, cGradient, L"barquickcolumn_office11.png"},
               {"skin", bmsUseLookAndFeel, cSideStrip, L"barquickcolumn_skin.png"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    UseLook(c.Style);
    TdxBarSubMenuControl* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsQuickCustomizingPopup());
    const vamire_test::Capture shot = vamire_test::CaptureClient(menu->Handle());
    EXPECT_TRUE(shot.SavePng(c.Shot));
    TdxBarItemLink *alpha = Row(0), *beta = Row(1), *gamma = Row(2);
    ASSERT_TRUE(alpha && beta && gamma);
    TdxBarItemLink* reset = Access->ItemLinks()->Links(Access->ItemLinks()->Count() - 1);
    const TRect a = alpha->ItemRect(), g = gamma->ItemRect(), r = reset->ItemRect();
    // The glyphs stand in one column, right of a check column as wide as the text size.
    int column = menu->TextSize();
    menu->GetPainter()->AdjustMenuItemHeight(column);
    const int red = FirstX(shot, a, a.Left, [](uint32_t p) { return p == kRed; });
    const int blue = FirstX(shot, g, g.Left, [](uint32_t p) { return p == kBlue; });
    ASSERT_GE(red, 0);
    EXPECT_EQ(blue, red) << "the glyphs line up";
    EXPECT_GE(red, a.Left + column) << "the check column comes first";
    // Every caption, of a check row or of the menu's own entries, starts at
    // one x after the glyphs: the first pixel unlike the row's second line there.
    auto textLeft = [&](const TRect& R) {
      for (int x = red + 19; x < R.Right - 2; ++x)
        for (int y = R.Top + 2; y < R.Bottom - 2; ++y)
          if (shot.At(x, y) != shot.At(x, R.Top + 1)) return x;
      return -1;
    };
    const int text = textLeft(a);
    ASSERT_GT(text, red + 16);
    for (TdxBarItemLink* link : {beta, gamma, reset})
      EXPECT_NEAR(textLeft(link->ItemRect()), text, 1) << UTF8Encode(link->Control()->Caption());
    // The column of a row at rest (the last entry is never checked and has no
    // glyph): under its check column and its glyph column.
    const int y = (r.Top + r.Bottom) / 2;
    const uint32_t check = shot.At(r.Left + 2, y), glyph = shot.At(red + 15, y), body = shot.At(text - 2, y);
    if (c.Column == cPlain) {
      EXPECT_EQ(check, body) << "the standard look keeps the row's own background";
      EXPECT_EQ(glyph, body);
    } else if (c.Column == cShaded) {
      EXPECT_NE(glyph, body);
      EXPECT_EQ(check, glyph) << "the shaded icon column takes in the check column";
    } else if (c.Column == cGradient) {
      TdxBarControlPaintInfo info;
      menu->FillPaintInfo(info);
      const int gradientEnd = menu->GetPainter()->SubMenuTextLeft(info);
      TSurface gradient(gradientEnd, 1);
      FillRectSplitGradient(gradient.DC(), TRect{0, 0, gradientEnd, 1}, Office11MenuIconColor1(),
                            Office11MenuIconColor2(), true);
      EXPECT_EQ(check, gradient.Pixel(r.Left + 2, 0)) << "the icon column's gradient runs on under the check column";
      EXPECT_EQ(glyph, PixelRgb(Office11MenuIconColor2())) << "then the column goes on in its second colour";
      EXPECT_NE(body, glyph);
    } else {
      const uint32_t strip = shot.At(r.Left, y);
      EXPECT_NE(strip, body);
      EXPECT_EQ(check, strip) << "the side strip covers the check column";
      EXPECT_EQ(glyph, strip) << "and the glyph column after it";
    }
    menu->CloseUpChain();
    MoveTo(TPoint{5, 5});
    Click(MarkCentre());
    test_support::PumpFor(50);
    pointer_test::WaitFor([this] { return !Toolbar()->QuickPopup(); });
  }
}

// --- Windows made anew under shown bars ------------------------------------------------------

// What a manager reports of its bars' visibility while windows are made again.
class TVisibleChanges : public TObject {
 public:
  void Changed(TdxBarManager*, TdxBar* ABar) { Bars.push_back(ABar); }
  std::vector<TdxBar*> Bars;
};

class RecreatedWindowsTest : public testing::Test, public TDockFixture {
 protected:
  void SetUp() override {
    Form->SetBounds(60, 60, 640, 360);
    Form->Show();
    SetForegroundWindow(Form->Handle());
    pointer_test::WaitFor([this] { return GetForegroundWindow() == Form->Handle(); });
    Left = MakeBar({40, 40});
    Right = MakeBar({40});
    Floating = MakeBar({40});
    Show(Left, dsTop, 0, 0);
    Show(Right, dsTop, 200, 0);
    Floating->SetFloatLeft(300);
    Floating->SetFloatTop(300);
    Show(Floating, dsNone);
    test_support::PumpFor(50);
  }
  // Shown, with a window on the screen.
  static bool Shows(TdxBar* ABar) {
    TCustomdxBarControl* control = ABar->GetBarControl();
    return ABar->Visible() && control && control->HandleAllocated() && IsWindowVisible(control->Handle());
  }
  TdxBar *Left = nullptr, *Right = nullptr, *Floating = nullptr;
};

// The form's window made again hides the shown bars with it and brings them
// back with the new one (TheOwnersWindowGoingTakesItsShownBarsToTheNext); a
// dock's window or a toolbar's own made again alone keeps every bar shown,
// none hidden even for a moment, the two docked ones on their one row.
TEST_F(RecreatedWindowsTest, EveryBarShownBeforeShowsAfter) {
  const struct {
    const char* What;
    std::function<void()> Recreate;
    bool HidesMeanwhile;
  } cases[] = {
      {"the form's window", [this] { Form->RecreateWnd(); Form->HandleNeeded(); }, true},
      {"the top dock's window", [this] { Dock(dsTop)->RecreateWnd(); Dock(dsTop)->HandleNeeded(); }, false},
      {"a docked toolbar's window",
       [this] {
         Left->GetBarControl()->RecreateWnd();
         Left->GetBarControl()->HandleNeeded();
       },
       false},
      {"the floating toolbar's window",
       [this] {
         Floating->GetBarControl()->RecreateWnd();
         Floating->GetBarControl()->HandleNeeded();
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    for (TdxBar* bar : {Left, Right, Floating}) ASSERT_TRUE(Shows(bar));
    ASSERT_FALSE(Left->OneOnRow());
    TVisibleChanges changes;
    Manager->OnBarVisibleChange = TdxBarEvent(&changes, &TVisibleChanges::Changed);
    c.Recreate();
    pointer_test::WaitFor([&] { return Shows(Left) && Shows(Right) && Shows(Floating); });
    Manager->OnBarVisibleChange = TdxBarEvent();
    for (TdxBar* bar : {Left, Right, Floating}) EXPECT_TRUE(Shows(bar)) << UTF8Encode(bar->Name());
    if (!c.HidesMeanwhile) {
      EXPECT_TRUE(changes.Bars.empty()) << changes.Bars.size() << " changes of visibility";
    }
    EXPECT_FALSE(Manager->HasRestoringList()) << "nothing waits for another window";
    EXPECT_EQ(Dock(dsTop)->GetRowCount(), 1);
    EXPECT_FALSE(Left->OneOnRow()) << "the two bars keep sharing their row";
    EXPECT_FALSE(Right->OneOnRow());
    EXPECT_EQ(Left->DockingStyle(), dsTop);
    EXPECT_EQ(Floating->DockingStyle(), dsNone);
  }
}

// --- The quick pop-up's borders --------------------------------------------------------------

// The pop-up floats without a caption: the client its drawing is told of is
// the window's own client, in every look.
TEST_F(QuickColumnTest, ThePopupsClientIsItsWindowsWithoutACaption) {
  for (const TdxBarManagerStyle style : {bmsFlat, bmsOffice11, bmsUseLookAndFeel}) {
    SCOPED_TRACE(int(style));
    UseLook(style);
    Click(MarkCentre());
    pointer_test::WaitFor([this] { return Toolbar()->QuickPopup() != nullptr; });
    TdxBarQuickControl* quick = Toolbar()->QuickPopup();
    ASSERT_NE(quick, nullptr);
    test_support::PumpFor(50);
    RECT w{}, c{};
    GetWindowRect(quick->Handle(), &w);
    GetClientRect(quick->Handle(), &c);
    POINT origin{0, 0};
    ClientToScreen(quick->Handle(), &origin);
    TdxBarControlPaintInfo info;
    quick->FillPaintInfo(info);
    EXPECT_EQ(info.ClientRect.Left, origin.x - w.left);
    EXPECT_EQ(info.ClientRect.Top, origin.y - w.top) << "no caption above the client";
    EXPECT_EQ(info.ClientRect.Right - info.ClientRect.Left, c.right);
    EXPECT_EQ(info.ClientRect.Bottom - info.ClientRect.Top, c.bottom);
    Click(MarkCentre());
    pointer_test::WaitFor([this] { return !Toolbar()->QuickPopup(); });
  }
}

}  // namespace
