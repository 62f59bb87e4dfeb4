// The demonstration form in the skin look of two built-in skins, in both
// prefixes, with a sub-menu and then a combo list open: the skin painter is
// the one in use and the form is captured to PNG for a person to look at.
#include "bars_demo_support.h"
#include "dxGDIPlusClasses_win.h"
#include "dxSkinBlack.h"
#include "dxSkinBlue.h"
#include "dxSkinsCore_win.h"
#include "dxSkinsDefaultPainters_win.h"
#include "support/TestPrefix.h"

namespace {

using namespace bars_test;

class TSkinGalleryUnits : public testing::Environment {
 public:
  void SetUp() override {
    StartUnits();
    InitializeUnits({dxGDIPlusClassesUnit, dxSkinsCoreUnit, dxSkinsDefaultPaintersUnit, dxSkinBlueUnit,
                     dxSkinBlackUnit});
  }
  void TearDown() override { FinalizeUnits(); }
};
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TSkinGalleryUnits);

// The demonstration form in a built-in skin's bar look; null when it was not made.
TBarsDemoForm* MakeSkinnedDemoForm(const wchar_t* ASkin) {
  TBarsDemoForm* form = MakeDemoForm(bmsStandard);
  if (!form) return nullptr;
  TdxBarManager* manager = form->Manager();
  manager->LookAndFeel()->SetNativeStyle(false);
  manager->LookAndFeel()->SetSkinName(ASkin);
  manager->SetStyle(bmsUseLookAndFeel);
  return form;
}

TEST(BarSkinGallery, TheDemonstrationFormInTwoSkins) {
  for (const wchar_t* skin : {L"Blue", L"Black"}) {
    TBarsDemoForm* form = MakeSkinnedDemoForm(skin);
    ASSERT_NE(form, nullptr);
    TdxBarManager* manager = form->Manager();
    EXPECT_EQ(manager->GetPainterClassInUse(), TdxBarSkinPainter::StaticClass());
    auto* painter = static_cast<TdxBarSkinPainter*>(manager->Painter());
    ASSERT_NE(painter->SkinInfo(), nullptr) << "the skin's elements are found";
    EXPECT_TRUE(SaveDemoShot(form, std::wstring(L"bars_demo_skin_") + skin));
    EXPECT_GT(CountButtonPixels(form, L"StandardBar", 0, 0x000080), 40) << "the first glyph shows on the skin";
    {
      // The skins' floating frame is open in the middle: the bar shows through
      // it, not the black of a fresh paint buffer, from the client's top on.
      const TdxBarDockingStyle docked = FloatFormatBar(form);
      const vamire_test::Capture client = vamire_test::CaptureClient(form->Bar(L"FormatBar")->GetBarControl()->Handle());
      for (const TPoint p : {TPoint{3, 3}, TPoint{3, client.Height - 4}, TPoint{client.Width - 4, 3}})
        EXPECT_NE(client.At(p.X, p.Y), 0u) << "floating client at " << p.X << "," << p.Y;
      form->Bar(L"FormatBar")->SetDockingStyle(docked);
      test_support::Pump();
    }
    EXPECT_TRUE(SaveOpenMenuShot(form, std::wstring(L"bars_demo_skin_menus_") + skin));
    EXPECT_TRUE(SaveOpenComboShot(form, std::wstring(L"bars_demo_skin_combo_") + skin));
    form->Free();
  }
}

// An edit and a combo in a skin menu, the combo's row hot: the selected row's
// picture stops at the edit part, whose frame keeps two pixels above and below.
TEST(BarSkinGallery, EditsInAMenu) {
  for (const wchar_t* skin : {L"Blue", L"Black"}) {
    TBarsDemoForm* form = MakeSkinnedDemoForm(skin);
    ASSERT_NE(form, nullptr);
    auto* edit = static_cast<TCustomdxBarSubItem*>(form->FindComponent(L"EditMenu"));
    edit->ItemLinks()->AddItem(static_cast<TdxBarItem*>(form->FindComponent(L"FindEdit")))->SetBeginGroup(true);
    TdxBarItemLink* zoom = edit->ItemLinks()->AddItem(static_cast<TdxBarItem*>(form->FindComponent(L"ZoomCombo")));
    auto* opener = dynamic_cast<TdxBarSubItemControl*>(form->Link(L"MainMenuBar", 1)->Control());
    ASSERT_NE(opener, nullptr);
    opener->DropDown(false);
    test_support::PumpFor(150);
    auto* menu = dynamic_cast<TdxBarSubMenuControl*>(edit->ItemLinks()->BarControl());
    ASSERT_NE(menu, nullptr);
    pointer_test::WaitFor([&] { return !menu->RunningAnimation(); });
    ASSERT_NE(zoom->Control(), nullptr);
    menu->SetSelectedControl(zoom->Control());
    RedrawWindow(menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    test_support::PumpFor(50);
    EXPECT_TRUE(SaveScreenAround(form->Handle(), {menu->Handle()}, std::wstring(L"bars_demo_skin_menu_edits_") + skin));
    menu->Hide();
    test_support::PumpFor(50);
    form->Free();
  }
}

// Menu shadows are layered windows of per-pixel alpha. The test server has no
// compositing manager, so the screen shows their colour unblended (black, what
// a user of this server sees too); the captures blend them from the alpha each
// part was given, as a compositing desktop shows them.
TEST(BarSkinGallery, MenuShadowsAreBlendedInTheCaptures) {
  if (!TdxBarShadow::IsTransparent()) GTEST_SKIP() << "no layered windows: the shadows are drawn solid";
  TBarsDemoForm* form = MakeSkinnedDemoForm(L"Blue");
  ASSERT_NE(form, nullptr);
  auto* file = dynamic_cast<TdxBarSubItemControl*>(form->Link(L"MainMenuBar", 0)->Control());
  ASSERT_NE(file, nullptr);
  file->DropDown(false);
  test_support::PumpFor(300);
  const std::vector<TdxBarShadowPart*> parts = ShownShadowParts();
  ASSERT_FALSE(parts.empty()) << "the open menu casts a shadow";
  TdxBarShadowPart* part = parts.front();
  for (TdxBarShadowPart* p : parts)
    if (p->Kind() == dxBarShadowRight) part = p;
  RECT r{};
  GetWindowRect(part->Handle(), &r);
  HDC screen = GetDC(nullptr);
  const vamire_test::Capture raw = vamire_test::CaptureDC(screen, r.left, r.top, r.right - r.left, r.bottom - r.top);
  ReleaseDC(nullptr, screen);
  int blended = 0;
  const vamire_test::Capture composed = CaptureScreenComposed(r, &blended);
  EXPECT_EQ(blended, int(parts.size()));
  EXPECT_TRUE(IsWindowVisible(part->Handle())) << "the shadows show again after";
  // The middle row, away from the tapered ends: the casting edge darkest, fading outward.
  const int y = composed.Height / 2;
  const std::vector<std::uint8_t>& alpha = part->Image();
  int shaded = 0;
  for (int x = 0; x < composed.Width; ++x) {
    const uint32_t p = composed.At(x, y);
    if (alpha[size_t(y) * size_t(composed.Width) + size_t(x)] > 0 && p != 0) ++shaded;
  }
  EXPECT_EQ(shaded, composed.Width) << "every column of the strip is a shade of what lies below, none black";
  std::printf("unblended on this server, row %d of the right shadow:", y);
  for (int x = 0; x < raw.Width; ++x) std::printf(" %06x", raw.At(x, y));
  std::printf("\nblended:");
  for (int x = 0; x < composed.Width; ++x) std::printf(" %06x", composed.At(x, y));
  std::printf("\n");
  auto* menuItem = static_cast<TCustomdxBarSubItem*>(form->FindComponent(L"FileMenu"));
  if (auto* menu = dynamic_cast<TdxBarSubMenuControl*>(menuItem->ItemLinks()->BarControl())) menu->Hide();
  test_support::PumpFor(50);
  form->Free();
}

}  // namespace
