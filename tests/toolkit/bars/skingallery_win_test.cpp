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

// The menu of the main menu's sub-item at AIndex dropped down and done
// opening; null when it did not open.
TdxBarSubMenuControl* DropDownMainMenu(TBarsDemoForm* AForm, int AIndex) {
  auto* opener = dynamic_cast<TdxBarSubItemControl*>(AForm->Link(L"MainMenuBar", AIndex)->Control());
  if (!opener) return nullptr;
  opener->DropDown(false);
  test_support::PumpFor(150);
  auto* item = dynamic_cast<TCustomdxBarSubItem*>(opener->Item());
  auto* menu = item ? dynamic_cast<TdxBarSubMenuControl*>(item->ItemLinks()->BarControl()) : nullptr;
  if (menu) pointer_test::WaitFor([menu] { return !menu->RunningAnimation(); });
  return menu;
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
    EXPECT_GT(CountButtonPixels(form, L"StandardBar", 0, kDemoNavyLighter), 40)
        << "the first glyph shows on the skin, lighter at rest";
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
    TdxBarSubMenuControl* menu = DropDownMainMenu(form, 1);
    ASSERT_NE(menu, nullptr);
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

// Menu texts start at the flat look's indent; every row of the File and Edit
// menus, and of the recent-files sub-menu, still holds its caption, and after
// it its shortcut or its sub-menu arrow.
TEST(BarSkinGallery, MenuRowsHoldTheirCaptionsShortcutsAndArrows) {
  for (const wchar_t* skin : {L"Blue", L"Black"}) {
    SCOPED_TRACE(testing::Message() << UTF8Encode(skin));
    TBarsDemoForm* form = MakeSkinnedDemoForm(skin);
    ASSERT_NE(form, nullptr);
    TdxBarPainter* painter = form->Manager()->Painter();
    int rows = 0, shortcuts = 0, arrows = 0;
    const auto check = [&](TCustomdxBarSubItem* AMenu) {
      auto* menu = dynamic_cast<TdxBarSubMenuControl*>(AMenu->ItemLinks()->BarControl());
      ASSERT_NE(menu, nullptr);
      for (int i = 0; i < AMenu->ItemLinks()->Count(); ++i) {
        TdxBarItemControl* control = AMenu->ItemLinks()->Links(i)->Control();
        if (!control || !dynamic_cast<TdxBarButtonLikeControl*>(control)) continue;
        TdxBarItemPaintInfo info;
        control->FillPaintInfo(info);
        if (!info.ShowsCaption || info.Caption.empty()) continue;
        SCOPED_TRACE(testing::Message() << UTF8Encode(info.Caption));
        const TRect& r = info.ItemRect;
        const int textRight = painter->SubMenuItemTextRect(info).Left + control->GetCaptionWidth();
        int end = r.Right;
        if (!info.ShortCutText.empty()) {
          end = r.Right - (info.TextSize + 5) - control->TextWidth(info.ShortCutText);
          ++shortcuts;
        }
        if (dynamic_cast<TdxBarSubItemControl*>(control)) {
          end = std::min(end, r.Right + info.ArrowSize - info.TextSize);
          ++arrows;
        }
        EXPECT_LT(textRight, end) << "the caption ends before what follows it";
        ++rows;
      }
    };
    for (const auto& [opener, name] : {std::pair{0, L"FileMenu"}, std::pair{1, L"EditMenu"}}) {
      ASSERT_NE(DropDownMainMenu(form, opener), nullptr);
      auto* menuItem = static_cast<TCustomdxBarSubItem*>(form->FindComponent(name));
      check(menuItem);
      if (opener == 0) {
        auto* recent = static_cast<TCustomdxBarSubItem*>(form->FindComponent(L"RecentMenu"));
        ASSERT_NE(recent, nullptr);
        for (int i = 0; i < menuItem->ItemLinks()->Count(); ++i)
          if (menuItem->ItemLinks()->Links(i)->Item() == recent)
            if (auto* sub = dynamic_cast<TdxBarSubItemControl*>(menuItem->ItemLinks()->Links(i)->Control()))
              sub->DropDown(false);
        test_support::PumpFor(150);
        check(recent);
      }
      if (TCustomdxBarControl* active = GetActiveBarControl()) active->CloseUpChain();
      if (auto* menu = dynamic_cast<TdxBarSubMenuControl*>(menuItem->ItemLinks()->BarControl())) menu->Hide();
      test_support::PumpFor(50);
    }
    EXPECT_GT(rows, 8);
    EXPECT_GT(shortcuts, 0);
    EXPECT_GT(arrows, 0);
    form->Free();
  }
}

// The pixels of an edit's frame (its edit part less the place of its own
// window) and, for each, the pixel just left of the edit part in its row.
struct TEditFrame {
  std::vector<uint32_t> Ring, Beside;
};
TEditFrame EditFramePixels(TCustomdxBarControl* ABar, TdxBarEditControl* AControl) {
  RedrawWindow(ABar->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  test_support::PumpFor(50);
  const vamire_test::Capture shot = vamire_test::CaptureClient(ABar->Handle());
  const TRect edit = AControl->CalcEditArea(AControl->ItemRect()), inner = AControl->CalcInnerRect();
  TEditFrame frame;
  for (int y = edit.Top; y < edit.Bottom; ++y)
    for (int x = edit.Left; x < edit.Right; ++x)
      if (x < inner.Left || x >= inner.Right || y < inner.Top || y >= inner.Bottom) {
        frame.Ring.push_back(shot.At(x, y));
        frame.Beside.push_back(shot.At(edit.Left - 1, y));
      }
  return frame;
}

// An edit opened by a real click stays the selected item, so each look frames
// it as it frames the hot edit; only the skin look leaves an open edit in a
// menu without its frame line, the menu's background round it.
TEST(EditItemLook, AnOpenEditIsFramedAsItsLookSays) {
  struct TCase {
    const wchar_t* Name;
    TdxBarManagerStyle Style;
    const wchar_t* Skin;
  };
  const TCase looks[] = {{L"standard", bmsStandard, nullptr}, {L"enhanced", bmsEnhanced, nullptr},
                         {L"flat", bmsFlat, nullptr},         {L"office11", bmsOffice11, nullptr},
                         {L"xp", bmsXP, nullptr},             {L"skin_Blue", bmsUseLookAndFeel, L"Blue"},
                         {L"skin_Black", bmsUseLookAndFeel, L"Black"}};
  for (const TCase& c : looks) {
    SCOPED_TRACE(testing::Message() << UTF8Encode(c.Name));
    TBarsDemoForm* form = c.Skin ? MakeSkinnedDemoForm(c.Skin) : MakeDemoForm(c.Style);
    ASSERT_NE(form, nullptr);
    SetForegroundWindow(form->Handle());
    pointer_test::WaitFor([form] { return GetForegroundWindow() == form->Handle(); });
    auto* find = static_cast<TdxBarItem*>(form->FindComponent(L"FindEdit"));
    auto* editMenu = static_cast<TCustomdxBarSubItem*>(form->FindComponent(L"EditMenu"));
    TdxBarItemLink* inMenu = editMenu->ItemLinks()->AddItem(find);
    for (const bool menu : {false, true}) {
      SCOPED_TRACE(menu ? "in a menu" : "on a bar");
      TCustomdxBarControl* bar = form->Toolbar(L"FormatBar");
      TdxBarItemLink* link = form->Link(L"FormatBar", 2);
      if (menu) {
        bar = DropDownMainMenu(form, 1);
        ASSERT_NE(bar, nullptr);
        link = inMenu;
      }
      auto* control = dynamic_cast<TdxBarEditControl*>(link->Control());
      ASSERT_NE(control, nullptr);
      const TRect inner = control->CalcInnerRect();
      const TPoint onEdit = bar->ClientToScreen(TPoint{(inner.Left + inner.Right) / 2, (inner.Top + inner.Bottom) / 2});
      pointer_test::MoveTo(onEdit);
      pointer_test::WaitFor([&] { return control->IsSelected(); });
      ASSERT_TRUE(control->IsSelected()) << "hot under the pointer";
      const std::vector<uint32_t> hot = EditFramePixels(bar, control).Ring;
      pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
      pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
      pointer_test::WaitFor([&] { return control->HasFocus() && IsWindowVisible(control->InnerHandle()); });
      ASSERT_TRUE(control->HasFocus()) << "the click opens the edit";
      EXPECT_TRUE(control->IsSelected()) << "an open edit stays the selected item";
      const TEditFrame frame = EditFramePixels(bar, control);
      const std::vector<uint32_t>& open = frame.Ring;
      const std::wstring name = std::wstring(L"bars_edit_open_") + c.Name + (menu ? L"_menu" : L"_bar") +
                                (vamire_test::InThemedPrefix() ? L"_themed.png" : L"_plain.png");
      EXPECT_TRUE(vamire_test::CaptureClient(bar->Handle()).SavePng(name));
      ASSERT_EQ(open.size(), hot.size());
      int changed = 0;
      for (size_t i = 0; i < open.size(); ++i) changed += open[i] != hot[i];
      if (c.Skin && menu) {
        EXPECT_GT(changed, 0) << "the frame line goes";
        int other = 0;
        for (size_t i = 0; i < open.size(); ++i) other += open[i] != frame.Beside[i];
        EXPECT_EQ(other, 0) << "the whole ring shows the menu's background, as beside the edit part";
      } else
        EXPECT_EQ(changed, 0) << "framed as the hot edit";
      std::printf("%ls %s: %d of %d frame pixels changed\n", c.Name, menu ? "menu" : "bar", changed, int(open.size()));
      control->SetFocused(false);
      if (TCustomdxBarControl* active = GetActiveBarControl()) active->CloseUpChain();
      test_support::PumpFor(50);
    }
    pointer_test::MoveTo(TPoint{5, 5});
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
