// The demonstration form in the skin look of two built-in skins, in both
// prefixes, with a sub-menu open: the skin painter is the one in use and the
// form is captured to PNG for a person to look at.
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
    EXPECT_TRUE(SaveOpenMenuShot(form, std::wstring(L"bars_demo_skin_menus_") + skin));
    form->Free();
  }
}

}  // namespace
