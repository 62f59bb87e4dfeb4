// The Skin page-control style: filed last, chosen by a skinned look-and-feel
// and by nothing else; tab sizes, faces, caption colours and the page from
// the skin; the selected tab's growth and its drawing last; a skin without
// tab faces leaves them to the Tabs style but keeps its page; without GDI+
// the style is filed but draws as Tabs (D-47, D-87). The built-in skins are
// captured side by side.
#include <gtest/gtest.h>

#include <memory>

#include "Forms.h"
#include "ImgList.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "ExtCtrls.h"
#include "Threads.h"
#include "cxClasses.h"
#include "cxControls_win.h"
#include "cxDWMApi.h"
#include "cxLookAndFeels.h"
#include "cxPCPainters.h"
#include "cxPCPaintersFactory.h"
#include "dxGDIPlusAPI.h"
#include "dxGDIPlusClasses_win.h"
#include "dxOffice11_win.h"
#include "dxSkinBlack.h"
#include "dxSkinBlue.h"
#include "dxSkinFoggy.h"
#include "dxSkinInfo.h"
#include "dxSkinLiquidSky.h"
#include "dxSkinSilver.h"
#include "dxSkinXmas2008Blue.h"
#include "dxSkinsCore_win.h"
#include "dxSkinsDefaultPainters_win.h"
#include "dxSkinscxPCPainter.h"
#include "dxThemeManager.h"
#include "dxUxTheme.h"
#include "support/HostForm.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"

using test_support::THostForm;

namespace {

// The two test skins, filed like the built-in ones.
class TNoHeaderPainter : public TdxSkinLookAndFeelPainter {
  VAMIRE_CLASS(TNoHeaderPainter, TdxSkinLookAndFeelPainter)
 public:
  static TcxCustomLookAndFeelPainterClass Instance();
  TdxSkinLookAndFeelPainterInfo* GetSkinInfo() const override;
  String GetSkinUnitName() const override { return L"NoHeaderTest"; }
};
class TGrownPainter : public TdxSkinLookAndFeelPainter {
  VAMIRE_CLASS(TGrownPainter, TdxSkinLookAndFeelPainter)
 public:
  static TcxCustomLookAndFeelPainterClass Instance();
  TdxSkinLookAndFeelPainterInfo* GetSkinInfo() const override;
  String GetSkinUnitName() const override { return L"GrownTest"; }
};
TdxSkinUnitSkins GTestSkins({{L"NoHeader", L"NoHeader", &TNoHeaderPainter::Instance, &CreateSkinPainterInfo},
                             {L"Grown", L"Grown", &TGrownPainter::Instance, &CreateSkinPainterInfo}});
TcxCustomLookAndFeelPainterClass TNoHeaderPainter::Instance() {
  static const auto* instance = new TNoHeaderPainter();
  return instance;
}
TdxSkinLookAndFeelPainterInfo* TNoHeaderPainter::GetSkinInfo() const { return GTestSkins.Info(0); }
TcxCustomLookAndFeelPainterClass TGrownPainter::Instance() {
  static const auto* instance = new TGrownPainter();
  return instance;
}
TdxSkinLookAndFeelPainterInfo* TGrownPainter::GetSkinInfo() const { return GTestSkins.Info(1); }
using TTestSkinsUnit = TdxSkinUnitProcedures<GTestSkins>;
const TUnitEntry TestSkinsUnit{L"SkinPainterTestSkins", TTestSkinsUnit::Initialize, TTestSkinsUnit::Finalize};

class TSkinPainterUnits : public testing::Environment {
 public:
  void SetUp() override {
    InitializeUnits({ThreadsUnit, ImgListUnit, MenusUnit, FormsUnit, StdCtrlsUnit, ExtCtrlsUnit, dxUxThemeUnit,
                     dxThemeManagerUnit, cxDWMApiUnit, dxGDIPlusAPIUnit, dxCoreUnit, cxClassesUnit,
                     dxGDIPlusClassesUnit, cxGraphicsUnit, cxControlsBaseUnit, dxOffice11Unit, cxLookAndFeelsUnit,
                     cxLookAndFeelPaintersUnit, cxControlsUnit, dxSkinsCoreUnit, dxSkinsDefaultPaintersUnit,
                     dxSkinSilverUnit, dxSkinLiquidSkyUnit, dxSkinBlueUnit, dxSkinBlackUnit, dxSkinFoggyUnit,
                     dxSkinXmas2008BlueUnit, TestSkinsUnit, cxPCPaintersFactoryUnit, cxPCUnit, cxPCPaintersUnit,
                     dxSkinscxPCPainterUnit});
    Application->Initialize();
    RegisterClasses({THostForm::StaticClass()});
  }
  void TearDown() override { FinalizeUnits(); }
};
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TSkinPainterUnits);

void Pump() {
  for (int i = 0; i < 5; ++i) test_support::Pump();
}

class SkinPainterTest : public testing::Test {
 protected:
  void SetUp() override {
    form = test_support::MakeForm(560, 420);
    form->Show();
  }
  void TearDown() override { delete form; }
  TcxPageControl* NewControl(const wchar_t* ASkin, int AStyle, int X = 10, int Y = 10) {
    auto* control = new TcxPageControl(form);
    control->SetBounds(X, Y, 250, 120);
    control->SetParent(form);
    control->LookAndFeel()->SetNativeStyle(ASkin == nullptr);
    if (ASkin) control->LookAndFeel()->SetSkinName(ASkin);
    control->SetStyle(AStyle);
    for (const wchar_t* caption : {L"Output", L"Input", L"Wall", L"Off"}) {
      auto* page = new TcxTabSheet(form);
      page->SetCaption(caption);
      page->SetPageControl(control);
    }
    control->SetTabIndex(1);
    Pump();
    return control;
  }
  static TcxPCSkinPainter* SkinPainter(TcxPageControl* AControl) {
    return dynamic_cast<TcxPCSkinPainter*>(AControl->Painter());
  }
  // The centre of the page, away from its frame.
  static TPoint PageCentre(TcxPageControl* AControl) {
    const TRect r = AControl->Painter()->CalculateDisplayRect();
    return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  THostForm* form = nullptr;
};

TEST_F(SkinPainterTest, TheSkinStyleIsFiledLastAndChosenOnlyForASkinnedLook) {
  TcxPCPaintersFactory* factory = PaintersFactory();
  ASSERT_NE(factory, nullptr);
  EXPECT_EQ(factory->PainterClass(factory->Count() - 1), TcxPCSkinPainter::PainterStaticClass());
  EXPECT_EQ(FindPainterClass(11), TcxPCSkinPainter::PainterStaticClass());
  EXPECT_EQ(TcxPCSkinPainter::GetStyleName(), L"Skin");
  TcxPageControl* plain = NewControl(nullptr, 0);
  EXPECT_EQ(SkinPainter(plain), nullptr) << "a look-and-feel without a skin never gets it";
  TcxPageControl* skinned = NewControl(L"Blue", 0);
  if (!IsGdiPlusAvailable()) {
    // Without GDI+ no skin is filed: Style 0 chooses another style, Style 11 draws as Tabs (D-47, D-87).
    EXPECT_EQ(SkinPainter(skinned), nullptr);
    TcxPageControl* asked = NewControl(L"Blue", 11, 280, 10);
    ASSERT_NE(SkinPainter(asked), nullptr);
    EXPECT_EQ(SkinPainter(asked)->SkinInfo(), nullptr);
    TcxPageControl* tabs = NewControl(L"Blue", 1, 280, 150);
    const vamire_test::Capture a = vamire_test::CaptureClient(asked->Handle());
    const vamire_test::Capture b = vamire_test::CaptureClient(tabs->Handle());
    EXPECT_EQ(a.Pixels, b.Pixels) << "Style 11 without a skin draws as Tabs";
    return;
  }
  ASSERT_NE(SkinPainter(skinned), nullptr);
  EXPECT_NE(SkinPainter(skinned)->SkinInfo(), nullptr);
}

TEST_F(SkinPainterTest, TabsAndPageComeFromTheSkin) {
  if (!IsGdiPlusAvailable()) GTEST_SKIP() << "no skins without GDI+";
  TcxPageControl* control = NewControl(L"Blue", 0);
  TcxPCSkinPainter* painter = SkinPainter(control);
  ASSERT_NE(painter, nullptr);
  TdxSkinInfo* info = painter->SkinInfo();
  TdxSkinElement* header = info->Element(TdxSkinElementSlot::PageControlTabHeader);
  ASSERT_NE(header, nullptr);
  const TRect o = header->ContentOffset()->Rect();
  EXPECT_EQ(painter->CalculateTabNormalHeight(),
            o.Top + o.Bottom + painter->TcxPCStandardPainter::CalculateTabNormalHeight() - 2);
  // The page shows the pane element's centre.
  TdxSkinElement* pane = info->Element(TdxSkinElementSlot::PageControlTabPane);
  const TRect frame = painter->CalculateTabsAreaInnerRect();
  const TPoint c = PageCentre(control);
  TBitmap expected;
  expected.SetPixelFormat(pf32bit);
  expected.SetSize(control->Width(), control->Height());
  pane->DrawToDC(expected.Canvas()->Handle(), frame, 0, esNormal);
  const vamire_test::Capture shot = vamire_test::CaptureClient(control->Handle());
  const COLORREF e = GetPixel(expected.Canvas()->Handle(), c.X, c.Y);
  EXPECT_EQ(shot.At(c.X, c.Y), uint32_t(GetRValue(e)) << 16 | uint32_t(GetGValue(e)) << 8 | GetBValue(e));
  // A disabled tab takes the skin's disabled caption colour and the disabled state.
  control->Tabs()->Tab(3)->SetEnabled(false);
  Pump();
  EXPECT_EQ(painter->GetTabState(3), 3);
  EXPECT_EQ(painter->GetTabTextColor(3), info->ColorValue(TdxSkinPropertySlot::PageControlTabHeaderTextColorDisabled));
  EXPECT_EQ(painter->GetTabState(1), 2);
  EXPECT_EQ(painter->GetTabState(0), 0);
}

TEST_F(SkinPainterTest, TheSelectedTabGrowsAndIsDrawnOverItsNeighbours) {
  if (!IsGdiPlusAvailable()) GTEST_SKIP() << "no skins without GDI+";
  TcxPageControl* control = NewControl(L"Grown", 0);
  ASSERT_NE(SkinPainter(control), nullptr);
  const TRect selected = control->Tabs()->VisibleTab(1)->FullRect();
  const TRect normal = control->Tabs()->VisibleTab(1)->NormalRect();
  // Up 2, sideways 3, down 1 (tabs on top).
  EXPECT_EQ(selected.Left, normal.Left - 3);
  EXPECT_EQ(selected.Right, normal.Right + 3);
  EXPECT_EQ(selected.Top, normal.Top - 2);
  EXPECT_EQ(selected.Bottom, normal.Bottom + 1);
  const TRect other = control->Tabs()->VisibleTab(0)->FullRect();
  EXPECT_EQ(other.Bottom, control->Tabs()->VisibleTab(0)->NormalRect().Bottom + 1) << "HeaderDownGrow 0, plus 1";
  // The row starts at the near indent plus the sideways growth.
  EXPECT_EQ(control->Tabs()->VisibleTab(0)->NormalRect().Left, 5 + 3);
  // Where the selected tab overlaps its left neighbour, the selected face shows.
  TcxPCSkinPainter* painter = SkinPainter(control);
  TdxSkinElement* header = painter->TabHeaderElement();
  ASSERT_NE(header, nullptr);
  TBitmap face;
  face.SetPixelFormat(pf32bit);
  face.SetSize(selected.Right - selected.Left, selected.Bottom - selected.Top);
  header->DrawToDC(face.Canvas()->Handle(), TRect{0, 0, face.Width(), face.Height()}, 0, esPressed);
  const vamire_test::Capture shot = vamire_test::CaptureClient(control->Handle());
  const int y = (selected.Top + selected.Bottom) / 2;
  const COLORREF e = GetPixel(face.Canvas()->Handle(), 1, y - selected.Top);
  EXPECT_EQ(shot.At(selected.Left + 1, y), uint32_t(GetRValue(e)) << 16 | uint32_t(GetGValue(e)) << 8 | GetBValue(e));
}

// Tab pictures are drawn on bitmaps the painter keeps from tab to tab and
// paint to paint: on every side the tabs look as they did at their first
// paint, whatever sides, sizes and captions were drawn in between. The skin's
// tabs, and the native ones of the Tabs style (drawn so in the themed prefix).
TEST_F(SkinPainterTest, OnEverySideTheTabsLookAsAtTheirFirstPaint) {
  if (!IsGdiPlusAvailable()) GTEST_SKIP() << "no skins without GDI+";
  for (const wchar_t* skin : {L"Blue", static_cast<const wchar_t*>(nullptr)}) {
    TcxPageControl* control = NewControl(skin, 0);
    ASSERT_EQ(SkinPainter(control) != nullptr, skin != nullptr);
    control->SetBounds(10, 10, 300, 200);
    auto shot = [&](TcxTabPosition APosition) {
      control->SetTabPosition(APosition);
      Pump();
      return vamire_test::PrintClient(control->Handle(), control->Width(), control->Height(), 0xFF00FF);
    };
    const TcxTabPosition sides[] = {tpTop, tpLeft, tpBottom, tpRight};
    std::vector<vamire_test::Capture> first;
    for (TcxTabPosition side : sides) first.push_back(shot(side));
    EXPECT_GT(first[0].CountNot(0xFF00FF), 10000u) << "the control painted itself";
    EXPECT_NE(first[0].Pixels, first[1].Pixels) << "the tabs moved";
    if (skin) {
      EXPECT_TRUE(first[1].SavePng(L"pagecontrol_skin_left.png"));
    }
    // Other tabs selected and other captions meanwhile, then every side again.
    control->SetTabIndex(3);
    control->Pages(0)->SetCaption(L"A longer caption");
    for (TcxTabPosition side : sides) shot(side);
    control->Pages(0)->SetCaption(L"Output");
    control->SetTabIndex(1);
    for (std::size_t i = 0; i < std::size(sides); ++i) {
      const vamire_test::Capture again = shot(sides[i]);
      EXPECT_EQ(again.Pixels, first[i].Pixels) << (skin ? "skin" : "native") << ", side " << int(sides[i]);
    }
    delete control;
  }
}

TEST_F(SkinPainterTest, ASkinWithoutTabFacesLeavesThemToTheTabsStyleButKeepsItsPage) {
  if (!IsGdiPlusAvailable()) GTEST_SKIP() << "no skins without GDI+";
  TcxPageControl* control = NewControl(L"NoHeader", 0);
  TcxPCSkinPainter* painter = SkinPainter(control);
  ASSERT_NE(painter, nullptr);
  EXPECT_EQ(painter->TabHeaderElement(), nullptr);
  TcxPageControl* tabs = NewControl(L"NoHeader", 1, 280, 10);
  EXPECT_EQ(painter->CalculateTabNormalHeight(), tabs->Painter()->CalculateTabNormalHeight());
  EXPECT_EQ(control->Tabs()->VisibleTab(2)->FullRect(), tabs->Tabs()->VisibleTab(2)->FullRect());
  // The tabs look like the Tabs style's; the page is the skin's pane.
  const vamire_test::Capture a = vamire_test::CaptureClient(control->Handle());
  const vamire_test::Capture b = vamire_test::CaptureClient(tabs->Handle());
  const TRect tab = control->Tabs()->VisibleTab(2)->FullRect();
  for (int x = tab.Left; x < tab.Right; x += 3) EXPECT_EQ(a.At(x, tab.Top + 3), b.At(x, tab.Top + 3)) << x;
  const TPoint c = PageCentre(control);
  TdxSkinElement* pane = painter->ClientAreaElement();
  ASSERT_NE(pane, nullptr);
  EXPECT_NE(a.At(c.X, c.Y), b.At(c.X, c.Y)) << "the pane is the skin's";
  // With the tabs hidden and no frame, the page is the form content.
  control->SetHideTabs(true);
  control->SetShowFrame(false);
  EXPECT_EQ(painter->ClientAreaElement(), painter->SkinInfo()->Element(TdxSkinElementSlot::FormFormContent));
}

// The style in each built-in skin, captured for a person to look at.
TEST_F(SkinPainterTest, TheBuiltInSkinsGallery) {
  if (!IsGdiPlusAvailable()) GTEST_SKIP() << "no skins without GDI+";
  const wchar_t* skins[] = {L"Blue", L"Black", L"Foggy", L"LiquidSky", L"Silver", L"Xmas2008Blue"};
  form->SetBounds(0, 0, 560, 520);
  int i = 0;
  for (const wchar_t* skin : skins) {
    TcxPageControl* control = NewControl(skin, 0, 10 + (i % 2) * 270, 10 + (i / 2) * 130);
    ASSERT_NE(SkinPainter(control), nullptr) << UTF8Encode(skin);
    ++i;
  }
  // A single row too long for the control shows the navigator from the skin's tab buttons.
  TcxPageControl* crowded = NewControl(L"Blue", 0, 10, 400);
  crowded->SetBounds(10, 400, 520, 60);
  for (int page = 0; page < 12; ++page) {
    auto* sheet = new TcxTabSheet(form);
    sheet->SetCaption(L"Output " + IntToStr(page + 1));
    sheet->SetPageControl(crowded);
  }
  Pump();
  EXPECT_FALSE(crowded->NavigatorButtons().Empty()) << "the row does not fit";
  const vamire_test::Capture shot = vamire_test::CaptureClient(form->Handle());
  const std::wstring prefix = vamire_test::InThemedPrefix() ? L"themed" : L"plain";
  EXPECT_TRUE(shot.SavePng(L"pagecontrol_skin_gallery_" + prefix + L".png"));
}

}  // namespace
