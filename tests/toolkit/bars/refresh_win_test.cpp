// What follows a change made while the bars are shown: the manager's font and a
// bar's own reach the toolbars and the pop-up menus, an edit item's StyleEdit
// paints its value, a floating bar's new caption shows, a system colour change
// repaints the docks and toolbars, a link's next user glyph shows, the menu that
// waits for its rebuild under the update lock is the highest of its chain and large
// icons resize the toolbars.
#include <algorithm>

#include "dxBarEdit_win.h"
#include "dxBarSubMenu_win.h"
#include "docking_test_support.h"
#include "support/RealKeys.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"
#include "syscolors_test_support.h"

namespace {

using namespace bars_test;
// Registered during static initialisation, so the bar units are set up before the first test; the
// pointer exists only to make that call run, and googletest owns the environment.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// The suffix keeps the themed and the plain run from overwriting each other's pictures:
// refresh_syscolors becomes refresh_syscolors_plain.png or refresh_syscolors_themed.png.
std::wstring ShotName(const std::wstring& ABase) {
  return ABase + (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") + L".png";
}

// A picture of one colour.
std::unique_ptr<TBitmap> SolidBitmap(int ASize, COLORREF AColor) {
  // The size has to be set before the canvas is filled, since an unsized bitmap has no pixels to
  // take the colour. The caller owns the result.
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetWidth(ASize);
  bitmap->SetHeight(ASize);
  HBRUSH brush = CreateSolidBrush(AColor);
  RECT all{0, 0, ASize, ASize};
  FillRect(bitmap->Canvas()->Handle(), &all, brush);
  DeleteObject(brush);
  return bitmap;
}

// A COLORREF holds red in its lowest byte, while captured pixels are compared as 0xRRGGBB.
// RGB(255, 214, 0) is 0x00D6FF as a COLORREF and 0xFFD600 here.
uint32_t Rgb(COLORREF C) { return (uint32_t(GetRValue(C)) << 16) | (uint32_t(GetGValue(C)) << 8) | GetBValue(C); }

// A form with one toolbar docked on top: a button that shows its caption.
class RefreshTest : public testing::Test {
 protected:
  void SetUp() override {
    Form = MakeForm();
    Form->SetBounds(80, 80, 520, 300);
    Manager = new TdxBarManager(Form);
    Manager->SetStyle(bmsStandard);
    // The font given here stays as given: no scaling to the system's menu font.
    Manager->SetScaled(false);
    Bar = AddBar(L"Tools", dsTop, {L"Refresh"});
    // The unchecked cast holds because AddBar has just put a single TdxBarButton on this bar, as
    // link 0.
    Button = static_cast<TdxBarButton*>(Bar->ItemLinks()->Links(0)->Item());
    Form->Show();
    test_support::PumpFor(50);
  }
  // The manager, items, menus and styles are created with the form as their owner, so freeing it
  // is the only cleanup the tests need.
  void TearDown() override { Form->Free(); }
  // A bar with buttons of these captions (and Extra after them), shown where the style says.
  TdxBar* AddBar(const String& ACaption, TdxBarDockingStyle AStyle, std::initializer_list<const wchar_t*> AButtons,
                 TdxBarItem* AExtra = nullptr) {
    TdxBar* bar = Manager->Bars()->Add();
    bar->SetCaption(ACaption);
    for (const wchar_t* caption : AButtons) AddButton(bar->ItemLinks(), caption);
    if (AExtra) bar->ItemLinks()->AddItem(AExtra);
    // The new bar is already counted here, so the fixture's bar gets row 0 and the next one row 1;
    // two bars docked on top thus never share a row.
    bar->SetRow(Manager->Bars()->Count() - 1);
    // Used when the bar floats: with the form at 80, 80 this gives 220, 200, over the form, so
    // window captures of the form can include it.
    bar->SetFloatLeft(Form->Left() + 140);
    bar->SetFloatTop(Form->Top() + 120);
    bar->SetDockingStyle(AStyle);
    bar->SetVisible(true);
    return bar;
  }
  // Takes any link list, so the tests use it for toolbars, pop-up menus and submenus alike. The
  // form owns the button, and the returned pointer is not to be deleted.
  TdxBarButton* AddButton(TdxBarItemLinks* ALinks, const String& ACaption) {
    auto* item = new TdxBarButton(Form);
    item->SetCaption(ACaption);
    item->SetCategory(0);
    item->SetPaintStyle(psCaption);
    ALinks->AddItem(item);
    return item;
  }
  // Looks the control up on each call and passes on null when the bar has none, so a test that
  // depends on it asserts first.
  static TdxBarControl* Toolbar(TdxBar* ABar) { return static_cast<TdxBarControl*>(ABar->GetBarControl()); }
  static TSize SizeOf(TWinControl* AControl) { return TSize{AControl->Width(), AControl->Height()}; }

  THostForm* Form = nullptr;
  TdxBarManager* Manager = nullptr;
  TdxBar* Bar = nullptr;
  TdxBarButton* Button = nullptr;
};

TEST_F(RefreshTest, TheManagersFontReachesEveryToolbarAndMenuWithoutAFontOfItsOwn) {
  TdxBar* own = AddBar(L"Own", dsNone, {L"Own font"});
  // Changing the font object itself is what makes the font the bar's own; no separate switch is
  // set. A negative height gives the character height in pixels.
  own->Font()->SetHeight(-13);
  EXPECT_TRUE(own->UseOwnFont()) << "a font set on the bar is its own";
  auto* menu = new TdxBarPopupMenu(Form);
  // The same button item is now linked from both the toolbar and this menu.
  menu->ItemLinks()->AddItem(Button);
  auto* ownMenu = new TdxBarPopupMenu(Form);
  ownMenu->Font()->SetHeight(-13);
  EXPECT_TRUE(ownMenu->UseOwnFont()) << "the same for a pop-up menu";
  test_support::PumpFor(30);
  // Both measures are taken before the manager's font changes: the first toolbar must outgrow its
  // height, the one with its own font must keep its size exactly.
  const int height = Toolbar(Bar)->Height();
  const TSize ownSize = SizeOf(Toolbar(own));

  Manager->Font()->SetHeight(-24);
  test_support::PumpFor(30);
  EXPECT_EQ(Bar->Font()->Height(), -24);
  EXPECT_FALSE(Bar->UseOwnFont()) << "the manager's font is no font of the bar's own";
  EXPECT_EQ(Toolbar(Bar)->Font()->Height(), -24) << "the toolbar shows it";
  EXPECT_GT(Toolbar(Bar)->Height(), height) << "and is measured with it";
  EXPECT_EQ(own->Font()->Height(), -13);
  EXPECT_EQ(Toolbar(own)->Font()->Height(), -13);
  EXPECT_EQ(SizeOf(Toolbar(own)), ownSize);
  EXPECT_EQ(menu->Font()->Height(), -24);
  EXPECT_FALSE(menu->UseOwnFont());
  EXPECT_EQ(ownMenu->Font()->Height(), -13);

  // A root menu opens in its pop-up menu's font.
  menu->PopupEx(200, 200, 0, 0, false, nullptr, false, Form);
  // PopupEx returns with the menu still open, so its control can be read here. It is closed again
  // before the second menu opens.
  TdxBarSubMenuControl* opened = menu->GetBarControl();
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->Font()->Height(), -24);
  opened->CloseUpChain();
  test_support::PumpFor(30);
  ownMenu->ItemLinks()->AddItem(Button);
  ownMenu->PopupEx(200, 200, 0, 0, false, nullptr, false, Form);
  ASSERT_NE(ownMenu->GetBarControl(), nullptr);
  EXPECT_EQ(ownMenu->GetBarControl()->Font()->Height(), -13);
  ownMenu->GetBarControl()->CloseUpChain();
  test_support::PumpFor(30);
}

// A bar's own font shows on its toolbar at once, docked or floating, and the toolbar takes the size it gives.
TEST_F(RefreshTest, ABarsOwnFontShowsOnItsToolbarAtOnce) {
  TdxBar* floating = AddBar(L"Floating", dsNone, {L"Floating button"});
  test_support::PumpFor(30);
  for (TdxBar* bar : {Bar, floating}) {
    SCOPED_TRACE(bar == Bar ? "docked" : "floating");
    TdxBarControl* toolbar = Toolbar(bar);
    ASSERT_NE(toolbar, nullptr);
    const TSize before = SizeOf(toolbar);
    bar->Font()->SetHeight(-26);
    EXPECT_TRUE(bar->UseOwnFont());
    // The font must reach the existing control, not a replacement, which also keeps the toolbar
    // pointer valid for the checks below. No messages are pumped since SetHeight, so the new font
    // and size have to be in place when that call returns.
    EXPECT_EQ(Toolbar(bar), toolbar);
    EXPECT_EQ(toolbar->Font()->Height(), -26);
    EXPECT_GT(toolbar->Height(), before.cy);
    EXPECT_GT(toolbar->Width(), before.cx);
  }
  test_support::PumpFor(50);
  EXPECT_TRUE(vamire_test::CaptureWindow(Form->Handle()).SavePng(ShotName(L"refresh_bar_font")));
}

// The colours of the edit part's style paint the value's background and text.
TEST_F(RefreshTest, AnEditItemsStyleEditPaintsItsValue) {
  auto* edit = new TdxBarEdit(Form);
  edit->SetCategory(0);
  edit->SetText(L"Wall 1");
  // With no button captions the edit is the bar's only item, hence link 0 below.
  TdxBar* bar = AddBar(L"Edit", dsTop, {}, edit);
  auto* style = new TcxStyle(Form);
  style->SetColor(TColor(RGB(255, 214, 0)));
  edit->SetStyleEdit(style);
  EXPECT_EQ(edit->StyleEdit(), style);
  EXPECT_EQ(edit->GetStyleEditViewParams().Color, TColor(RGB(255, 214, 0)));
  // Only the background was given to the style, so the text colour stays at its default.
  EXPECT_EQ(edit->GetStyleEditViewParams().TextColor, clDefault);
  test_support::PumpFor(50);
  TdxBarControl* toolbar = Toolbar(bar);
  const TRect r = bar->ItemLinks()->Links(0)->ItemRect();
  const vamire_test::Capture shot = vamire_test::CaptureClient(toolbar->Handle());
  // Sampled 5 pixels in from the right edge at mid-height, where the short text does not reach, so
  // the pixel is pure background.
  EXPECT_EQ(shot.At(r.Right - 5, (r.Top + r.Bottom) / 2), 0xFFD600u) << "the style's colour behind the value";
  EXPECT_TRUE(vamire_test::CaptureWindow(Form->Handle()).SavePng(ShotName(L"refresh_style_edit")));

  // The style is changed in place and not assigned again, so the item has to learn of it from the
  // style. RGB(0, 170, 80) reads back as 0x00AA50.
  style->SetColor(TColor(RGB(0, 170, 80)));
  test_support::PumpFor(50);
  EXPECT_EQ(vamire_test::CaptureClient(toolbar->Handle()).At(r.Right - 5, (r.Top + r.Bottom) / 2), 0x00AA50u)
      << "a change of the style repaints the item";
  edit->SetStyleEdit(nullptr);
  test_support::PumpFor(50);
  EXPECT_EQ(vamire_test::CaptureClient(toolbar->Handle()).At(r.Right - 5, (r.Top + r.Bottom) / 2),
            Rgb(GetSysColor(COLOR_WINDOW)))
      << "without a style the window colour";
}

TEST_F(RefreshTest, AFloatingBarsNewCaptionIsItsWindowsTextAndIsDrawnAtOnce) {
  TdxBar* floating = AddBar(L"Floating", dsNone, {L"Go"});
  test_support::PumpFor(30);
  TdxBarControl* toolbar = Toolbar(floating);
  ASSERT_TRUE(toolbar && toolbar->HandleAllocated());
  wchar_t text[64]{};
  GetWindowTextW(toolbar->Handle(), text, 64);
  EXPECT_STREQ(text, L"Floating");
  // The counter is compared right after SetCaption with no pumping between, so a repaint that was
  // merely queued would not pass.
  const int paints = toolbar->NonClientPaints();
  floating->SetCaption(L"Renamed");
  GetWindowTextW(toolbar->Handle(), text, 64);
  EXPECT_STREQ(text, L"Renamed");
  EXPECT_GT(toolbar->NonClientPaints(), paints) << "the caption is drawn again without waiting";
  // "Tools" is the caption SetUp gave the fixture's docked bar, so the window text has to stay at
  // the last accepted caption.
  floating->SetCaption(L"Tools");
  GetWindowTextW(toolbar->Handle(), text, 64);
  EXPECT_STREQ(text, L"Renamed") << "a caption another bar has is refused";
}

TEST_F(RefreshTest, ASystemColourChangeRepaintsTheToolbarsInTheNewColours) {
  Manager->SetStyle(bmsFlat);
  test_support::PumpFor(50);
  TdxBarControl* toolbar = Toolbar(Bar);
  const TRect r = Bar->ItemLinks()->Links(0)->ItemRect();
  // A corner of the button, clear of its caption: the toolbar's face shows there.
  const TPoint corner{r.Left + 2, r.Bottom - 2};
  // Each call captures the client area afresh, so before and after are separate readings of the
  // same point.
  auto pixel = [&] { return vamire_test::CaptureClient(toolbar->Handle()).At(corner.X, corner.Y); };
  const uint32_t before = pixel();
  const int paints = toolbar->NonClientPaints();
  // The colours are changed before the message is sent, because the repaint it causes has to find
  // the new ones.
  TSysColors colors({{COLOR_BTNFACE, TColor(RGB(200, 40, 40))}, {COLOR_BTNSHADOW, TColor(RGB(90, 10, 10))}});
  // Only the form gets the message; the toolbars have to be reached through it.
  SendMessageW(Form->Handle(), WM_SYSCOLORCHANGE, 0, 0);
  test_support::PumpFor(50);
  EXPECT_GT(toolbar->NonClientPaints(), paints) << "the frame too";
  const uint32_t after = pixel();
  EXPECT_NE(after, before) << "the toolbar is painted again";
  // Red must lead green by more than 60, which a grey face cannot do; the colour set above leads
  // by 200 - 40 = 160. The margin avoids depending on the exact shade painted.
  EXPECT_GT(int(after >> 16 & 0xFF), int(after >> 8 & 0xFF) + 60) << "in the new, red face colour";
  EXPECT_TRUE(vamire_test::CaptureWindow(Form->Handle()).SavePng(ShotName(L"refresh_syscolors")));
}

TEST_F(RefreshTest, ALinksNextUserGlyphShows) {
  // AddButton chose the caption-only style, under which the glyph would not be seen.
  Button->SetPaintStyle(psStandard);
  TdxBarItemLink* link = Bar->ItemLinks()->Links(0);
  auto glyph = [](COLORREF AColor) {
    auto bitmap = SolidBitmap(16, AColor);
    // The left-bottom pixel is the transparent colour.
    SetPixel(bitmap->Canvas()->Handle(), 0, 15, RGB(255, 0, 255));
    return bitmap;
  };
  // The link's rectangle is read on every call, so the sample stays in the middle even if a new
  // glyph changes the layout.
  auto centre = [&] {
    const TRect r = link->ItemRect();
    return vamire_test::CaptureClient(Toolbar(Bar)->Handle()).At((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  };
  // The temporary bitmap is destroyed at the end of this statement, so the later capture passes
  // only if the link has a picture of its own.
  link->SetUserGlyph(glyph(RGB(220, 0, 0)).get());
  test_support::PumpFor(50);
  EXPECT_EQ(centre(), 0xDC0000u);
  link->SetUserGlyph(glyph(RGB(0, 0, 220)).get());
  test_support::PumpFor(50);
  EXPECT_EQ(centre(), 0x0000DCu) << "the user glyph already in force shows its new picture";
  // Goes past SetUserGlyph and writes into the glyph object the link already has, so the link must
  // notice the object's own change.
  link->UserGlyph()->Assign(glyph(RGB(0, 160, 0)).get());
  test_support::PumpFor(50);
  EXPECT_EQ(centre(), 0x00A000u) << "and so does a picture put into it";
}

// While the update lock holds, one menu of a chain waits for its rebuild: a
// menu below the waiting one does not take its place.
TEST_F(RefreshTest, TheMenuThatWaitsForItsRebuildIsTheHighestOfItsChain) {
  auto* menu = new TdxBarPopupMenu(Form);
  menu->ItemLinks()->AddItem(Button);
  auto* sub = new TdxBarSubItem(Form);
  sub->SetCaption(L"More");
  sub->SetCategory(0);
  menu->ItemLinks()->AddItem(sub);
  AddButton(sub->ItemLinks(), L"Plan");
  menu->PopupEx(200, 200, 0, 0, false, nullptr, false, Form);
  TdxBarSubMenuControl* root = menu->GetBarControl();
  ASSERT_NE(root, nullptr);
  // The submenu is opened by selecting its item and sending the Right key straight to the root's
  // window, so neither the mouse position nor the keyboard focus matters.
  root->SelectItemControl(menu->ItemLinks()->Links(1)->Control());
  SendMessageW(root->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
  test_support::PumpFor(50);
  auto* child = dynamic_cast<TdxBarSubMenuControl*>(sub->ItemLinks()->BarControl());
  ASSERT_NE(child, nullptr);
  ASSERT_EQ(child->ParentBar(), root);
  EXPECT_TRUE(root->IsParentOf(child));
  EXPECT_FALSE(child->IsParentOf(root));
  // The relation is strict: a menu is not its own parent.
  EXPECT_FALSE(root->IsParentOf(root));

  Manager->LockUpdate();
  // The order matters: the root menu changes first and so is the one waiting when the submenu
  // below it changes too. If the submenu took its place, the root would not be rebuilt and the new
  // link would have no control.
  TdxBarButton* added = AddButton(menu->ItemLinks(), L"Added");
  AddButton(sub->ItemLinks(), L"Budget");
  Manager->UnlockUpdate();
  test_support::PumpFor(50);
  // The root must still be the same open control, updated in place and not closed by the rebuild.
  ASSERT_EQ(menu->GetBarControl(), root);
  EXPECT_NE(menu->ItemLinks()->Links(2)->Control(), nullptr) << added->Caption() << " shows on the menu it joined";
  root->CloseUpChain();
  test_support::PumpFor(30);
}


TEST_F(RefreshTest, LargeIconsTurnedOnWhileShownGrowTheToolbar) {
  Button->SetPaintStyle(psStandard);
  Button->SetGlyph(SolidBitmap(16, RGB(0, 90, 200)).get());
  test_support::PumpFor(30);
  Manager->SetLargeIcons(true);
  test_support::PumpFor(30);
  EXPECT_EQ(Manager->GetButtonGlyphSize(), 32);
  const int large = Toolbar(Bar)->Height();
  // The large glyph is 32 pixels high and at least 4 more are expected around it, so the toolbar
  // must reach 36.
  EXPECT_GE(large, 32 + 4) << "the buttons are laid out for the large glyphs at once";
  Manager->SetLargeIcons(false);
  test_support::PumpFor(30);
  // Going from 32 to 16 pixel glyphs must give back at least the 16 pixels between them: a toolbar
  // 40 high may be at most 24 afterwards.
  EXPECT_LE(Toolbar(Bar)->Height(), large - 16) << "and for the small ones again";
}


}  // namespace
