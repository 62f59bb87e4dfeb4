// The bar units with the skin data, and the probe skin (which the program
// embeds, vamire_bars_embed_probe_skin), in which every frame of every picture
// is a flat colour of its own, filed as "Probe" for the program's run.
#pragma once

#include "bars_test_support.h"
#include "dxGDIPlusClasses_win.h"
#include "dxSkinInfo.h"
#include "dxSkinsCore_win.h"
#include "dxSkinsLookAndFeelPainter.h"

namespace bars_test {

class TProbeSkinUnits : public testing::Environment {
 public:
  void SetUp() override {
    StartUnits();
    InitializeUnits({dxGDIPlusClassesUnit, dxSkinsCoreUnit});
    auto* info = new TdxSkinLookAndFeelPainterInfo(new TdxSkin(L"Probe", GetModuleHandleW(nullptr), true));
    ASSERT_TRUE(ExtendedStylePainterRegistry()->Register(
        L"Probe", const_cast<TcxCustomLookAndFeelPainter*>(TdxSkinLookAndFeelPainter::Instance()), info));
  }
  void TearDown() override {
    ExtendedStylePainterRegistry()->Unregister(L"Probe");
    FinalizeUnits();
  }
};

}  // namespace bars_test
