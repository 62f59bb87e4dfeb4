#include "TestSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vamire_test {

std::vector<std::string> SelectedSources() {
  std::vector<std::string> sources;
  const char* value = std::getenv("VAMIRE_TEST_SOURCES");
  if (!value) return sources;
  std::string rest = value;
  for (size_t start = 0; start <= rest.size();) {
    size_t end = rest.find(',', start);
    if (end == std::string::npos) end = rest.size();
    if (end > start) sources.push_back(rest.substr(start, end - start));
    start = end + 1;
  }
  return sources;
}

bool IsInSources(const std::string& File, const std::vector<std::string>& Sources) {
  std::string file = File;
  std::replace(file.begin(), file.end(), '\\', '/');
  for (const std::string& source : Sources) {
    if (file.size() < source.size()) continue;
    const size_t at = file.size() - source.size();
    if (file.compare(at, source.size(), source) != 0) continue;
    if (at == 0 || file[at - 1] == '/') return true;
  }
  return false;
}

bool SelectTestsOfSources() {
  const std::vector<std::string> sources = SelectedSources();
  if (sources.empty()) return true;
  // A filter given on the command line is a person's choice: it wins.
  if (GTEST_FLAG_GET(filter) != "*") return true;
  std::string filter;
  int cases = 0;
  testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const testing::TestSuite& suite = *unit.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const testing::TestInfo& info = *suite.GetTestInfo(t);
      if (!IsInSources(info.file(), sources)) continue;
      if (!filter.empty()) filter += ':';
      filter += std::string(info.test_suite_name()) + "." + info.name();
      ++cases;
    }
  }
  // A test whose cases are not found would otherwise pass having run none.
  if (filter.empty()) {
    std::fprintf(stderr, "No test case is defined in VAMIRE_TEST_SOURCES=%s\n", std::getenv("VAMIRE_TEST_SOURCES"));
    return false;
  }
  // Nor may a part of a test run in parts (every n-th case) be left without one.
  if (const char* parts = std::getenv("GTEST_TOTAL_SHARDS"); parts && std::atoi(parts) > cases) {
    std::fprintf(stderr, "%d cases cannot fill %s parts\n", cases, parts);
    return false;
  }
  GTEST_FLAG_SET(filter, filter);
  return true;
}

}  // namespace vamire_test
