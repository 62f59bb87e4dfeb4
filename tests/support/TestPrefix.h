// Which of the two Wine prefixes a test program runs in (D-10, D-45): the plain
// one has visual styles off, the themed one on. A test declared BOTH_PREFIXES
// runs once in each and asks here what to expect.
#pragma once
#include <windows.h>

#include <string>

namespace vamire_test {

// True when the run was started for the themed prefix (VAMIRE_THEMED=1).
inline bool InThemedPrefix() {
  wchar_t value[4] = {};
  const DWORD length = GetEnvironmentVariableW(L"VAMIRE_THEMED", value, 4);
  return length == 1 && value[0] == L'1';
}

// A file of this run's own, `stem` and the process id and `extension`, in
// the prefix's temporary folder. Not beside the program: the runs of a test
// declared BOTH_PREFIXES go side by side under two Wine servers, each giving
// process ids from the same start, so a name made of the id alone in a
// folder both see is one file to both, written and deleted under each other.
inline std::wstring OwnTempFile(const wchar_t* stem, const wchar_t* extension) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  return std::wstring(temp) + stem + std::to_wstring(GetCurrentProcessId()) + extension;
}

}  // namespace vamire_test
