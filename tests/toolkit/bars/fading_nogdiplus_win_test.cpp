// Without GDI+ nothing fades, whatever the mode: the element changes its look at once.
#include "fading_test_support.h"

namespace {

using namespace bars_test;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

TEST(FaderWithoutGdiPlus, NeverFades) {
  TFaderScope scope(1, 32);
  EXPECT_FALSE(scope.Fader->IsFadingAvailable());
  TTestFadingObject object;
  scope.Fader->FadeIn(&object);
  EXPECT_EQ(object.Prepared, 0);
  EXPECT_EQ(scope.Fader->Count(), 0);
  EXPECT_FALSE(scope.Fader->TimerEnabled());
}

}  // namespace
