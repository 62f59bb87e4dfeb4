// The painters' unit started and ended from the program's unit list.
#include <gtest/gtest.h>

#include "Units.h"
#include "cxLookAndFeelPainters_win.h"
#include "dxCore.h"
#include "dxThemeManager.h"
#include "dxUxTheme.h"

namespace {

TEST(LookAndFeelUnitsTest, StartMakesTheSharedResourcesAndEndFreesThem) {
  // The program's order: the theme units, the core, then the look-and-feel.
  InitializeUnits({dxUxThemeUnit, dxThemeManagerUnit, dxCoreUnit, cxGraphicsUnit, cxLookAndFeelPaintersUnit});
  ASSERT_NE(ExtendedStylePainterRegistry(), nullptr);
  ASSERT_NE(RowMarkerImages(), nullptr);
  EXPECT_EQ(RowMarkerImages()->Count(), 6);
  EXPECT_NE(ScrollBarPatternBitmap(false), nullptr);
  EXPECT_NE(ScrollBarPatternBitmap(true), nullptr);
  EXPECT_GT(CheckGlyphSize().cx, 0);
  // What the start leaves behind is DIB-backed: under Wine every device bitmap made or selected
  // costs a round of requests to the window system, many of them at each start of the program.
  for (bool pressed : {false, true}) {
    TBitmap* pattern = ScrollBarPatternBitmap(pressed);
    EXPECT_EQ(pattern->HandleType(), bmDIB);
    EXPECT_EQ(pattern->PixelFormat(), pf32bit);
    DIBSECTION dib{};
    EXPECT_EQ(GetObjectW(pattern->Handle(), sizeof dib, &dib), int(sizeof dib));
    EXPECT_EQ(pattern->Width(), 8);
    EXPECT_EQ(pattern->Height(), 8);
  }
  TcxImageInfoCollection* infos = RowMarkerImages()->ImageInfo();
  ASSERT_EQ(infos->Count(), 6);
  for (int i = 0; i < infos->Count(); ++i)
    EXPECT_EQ(infos->Items(i)->ImageInfo()->Image()->PixelFormat(), pf4bit) << "the resource's 16 colours, kept";
  bool freed = false;
  class TInfo : public TObject {
   public:
    explicit TInfo(bool* AFreed) : FFreed(AFreed) {}
    ~TInfo() override { *FFreed = true; }

   private:
    bool* FFreed;
  };
  ExtendedStylePainterRegistry()->Register(L"Left over", TcxFlatLookAndFeelPainter::Instance(), new TInfo(&freed));
  ASSERT_NE(GetRadioButtonImageList(), nullptr);
  EXPECT_TRUE(IsUnitStarted(L"cxLookAndFeelPainters"));

  FinalizeUnits();
  EXPECT_TRUE(freed) << "the registry goes with every entry still filed";
  EXPECT_EQ(ExtendedStylePainterRegistry(), nullptr);
  EXPECT_EQ(RowMarkerImages(), nullptr);
  EXPECT_EQ(ScrollBarPatternBitmap(false), nullptr);
  EXPECT_EQ(GetRadioButtonImageList(), nullptr) << "not made again by late callers";
  // Painters outlive the unit: a late caller still gets answers.
  EXPECT_EQ(TcxStandardLookAndFeelPainter::Instance()->GetBorderWidth(), 2);
}

}  // namespace
