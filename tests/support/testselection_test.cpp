// A shared test program runs, for each ctest entry, the cases of that entry's
// sources and no others (cmake/VamireTest.cmake).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TestSelection.h"

namespace {

using vamire_test::IsInSources;

TEST(TestSelection, ASourceMatchesThePathTheCompilerSawAtAFolderBoundary) {
  const std::vector<std::string> sources{"tests/app/a_test.cpp", "tests/app/b_support.cpp"};
  struct {
    const char* File;
    bool In;
  } cases[] = {
      {"../../tests/app/a_test.cpp", true},           // relative, as the compiler cache passes it
      {"/home/ci/src/tests/app/a_test.cpp", true},    // absolute
      {"..\\..\\tests\\app\\a_test.cpp", true},       // with the other separator
      {"tests/app/a_test.cpp", true},                 // the path itself
      {"../../mytests/app/a_test.cpp", false},        // another folder ending the same way
      {"../../tests/app/xa_test.cpp", false},         // another file ending the same way
      {"../../tests/app/a_test.cpp.in", false},
      {"../../tests/runtime/a_test.cpp", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsInSources(c.File, sources), c.In) << c.File;
  EXPECT_FALSE(IsInSources("../../tests/app/a_test.cpp", {}));
}

// Run by ctest, the program was given this source: exactly its cases run.
TEST(TestSelection, TheEntryRunsTheCasesOfItsSourcesOnly) {
  const std::vector<std::string> sources = vamire_test::SelectedSources();
  if (sources.empty()) GTEST_SKIP() << "run without VAMIRE_TEST_SOURCES";
  const std::string filter = GTEST_FLAG_GET(filter);
  const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  int selected = 0;
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const testing::TestSuite& suite = *unit.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const testing::TestInfo& info = *suite.GetTestInfo(t);
      const bool mine = IsInSources(info.file(), sources);
      EXPECT_EQ(info.should_run(), mine) << info.test_suite_name() << "." << info.name() << " in " << info.file();
      selected += mine;
    }
  }
  EXPECT_EQ(selected, 2) << filter;
}

}  // namespace
