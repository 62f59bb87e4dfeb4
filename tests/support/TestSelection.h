// Several tests of a folder share one program (cmake/VamireTest.cmake), so the
// toolkit is linked once for them instead of once each. Each ctest entry still
// runs its own test alone: it names its source files in VAMIRE_TEST_SOURCES,
// and the program runs only the cases defined in them.
#pragma once

#include <string>
#include <vector>

namespace vamire_test {

// The sources VAMIRE_TEST_SOURCES names (comma-separated, relative to the
// project root); empty when the variable is not set.
std::vector<std::string> SelectedSources();

// Whether a case defined in File (as the compiler saw the path) belongs to one
// of Sources: the path ends with one of them at a folder boundary.
bool IsInSources(const std::string& File, const std::vector<std::string>& Sources);

// Narrows the registered cases to those of the selected sources, unless the
// command line chose cases itself. Called between the framework's start and
// RUN_ALL_TESTS. False, with a message, when the sources define no case.
bool SelectTestsOfSources();

}  // namespace vamire_test
