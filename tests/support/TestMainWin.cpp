// Entry point of every test program under Windows. The wide entry point keeps
// argument text intact whatever the ANSI code page is; the runtime's platform
// parts are installed as the program body installs them.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <exception>

#include "DialogService.h"
#include "Runtime.h"
#include "SysUtils.h"
#include "TestSelection.h"

namespace {

// No test may wait for a person: a dialog no test answered fails the running
// test, naming it, and is cancelled at once.
class TFailingAnswerer : public TDialogAnswerer {
 public:
  bool Answer(TDialogRequest& Request, int&) override {
    ADD_FAILURE() << "Unanswered " << DialogKindName(Request.Kind) << " \"" << Request.Caption
                  << "\": " << Request.Text;
    return false;
  }
};

// The framework names only standard exceptions; ours derive from TObject, so a
// unit that fails to start in a test environment showed as "unknown C++
// exception" and nothing more. The framework reports that failure from inside
// its catch block, so the exception is still in flight here to be named.
class TExceptionNamer : public testing::EmptyTestEventListener {
 public:
  void OnTestPartResult(const testing::TestPartResult& Result) override {
    const std::exception_ptr current = std::current_exception();
    if (!Result.failed() || !current) return;
    try {
      std::rethrow_exception(current);
    } catch (const Exception& e) {
      std::printf("The exception in flight: %s: %s\n", UTF8Encode(e.ClassName()).c_str(), UTF8Encode(e.Message()).c_str());
    } catch (...) {
      return;
    }
    std::fflush(stdout);
  }
};

// A program on a foreground display (VAMIRE_FOREGROUND=1, scripts/wine-exec)
// meets the pointer where the program before it there left it, and a control
// under the pointer draws itself hot and takes a click meant for somewhere
// else. Each of its cases starts with the pointer in the screen's bottom right
// corner, where no case puts a control; a case that needs it elsewhere puts
// it there itself. On the display the other programs share, the pointer is
// left where it is, for them.
class TPointerAtRest : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override {
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  }
};

bool OnAForegroundDisplay() {
  const wchar_t* foreground = _wgetenv(L"VAMIRE_FOREGROUND");
  return foreground && std::wcscmp(foreground, L"1") == 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  InstallPlatformRuntime();
  static TFailingAnswerer answerer;
  SetDialogAnswerer(&answerer);
  testing::InitGoogleTest(&argc, argv);
  if (!vamire_test::SelectTestsOfSources()) return 1;
  testing::UnitTest::GetInstance()->listeners().Append(new TExceptionNamer);
  if (OnAForegroundDisplay()) testing::UnitTest::GetInstance()->listeners().Append(new TPointerAtRest);
  return RUN_ALL_TESTS();
}
