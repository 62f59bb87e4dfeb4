// Entry point of the natively built test programs.
#include <gtest/gtest.h>

#include "TestSelection.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!vamire_test::SelectTestsOfSources()) return 1;
  return RUN_ALL_TESTS();
}
