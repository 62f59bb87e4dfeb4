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

TEST(BarSkinGallery, TheDemonstrationFormInTwoSkins) {
  for (const wchar_t* skin : {L"Blue", L"Black"}) {
    TBarsDemoForm* form = MakeDemoForm(bmsStandard);
    ASSERT_NE(form, nullptr);
    TdxBarManager* manager = form->Manager();
    manager->LookAndFeel()->SetNativeStyle(false);
    manager->LookAndFeel()->SetSkinName(skin);
    manager->SetStyle(bmsUseLookAndFeel);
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

}  // namespace
