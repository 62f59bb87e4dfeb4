// The test programs' entry point names the runtime's exceptions the framework
// only calls unknown. The program runs itself as a child that throws where it
// is told to, and reads what the child printed.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>
#include <string>

#include "SysUtils.h"

namespace {

const wchar_t kModeVariable[] = L"VAMIRE_TESTMAIN_THROW";

String Mode() {
  wchar_t value[16] = {};
  return GetEnvironmentVariableW(kModeVariable, value, 16) ? value : L"";
}

// Throws in the set-up of the whole program, as a unit that fails to start.
class TThrowingEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    if (Mode() == L"environment") throw EOutOfResources(L"无法创建应用程序窗口");
  }
};
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new TThrowingEnvironment);

TEST(TestMainChild, Throws) {
  if (Mode() == L"body") throw EConvertError(L"'x' is not a valid integer");
  if (Mode() == L"standard") throw std::runtime_error("standard failure");
}

struct TChildRun {
  DWORD ExitCode = 0;
  std::string Output;
};

TChildRun RunChild(const String& ModeValue) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE read = nullptr, write = nullptr;
  EXPECT_TRUE(CreatePipe(&read, &write, &inherit, 0));
  SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = write;
  si.hStdError = write;
  String command = L"\"" + String(path) + L"\" --gtest_filter=TestMainChild.*";
  SetEnvironmentVariableW(kModeVariable, ModeValue.c_str());
  PROCESS_INFORMATION pi{};
  const bool started = CreateProcessW(path, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  SetEnvironmentVariableW(kModeVariable, nullptr);
  CloseHandle(write);
  TChildRun run;
  EXPECT_TRUE(started) << GetLastError();
  if (started) {
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(read, buffer, sizeof(buffer), &got, nullptr) && got) run.Output.append(buffer, got);
    WaitForSingleObject(pi.hProcess, INFINITE);
    GetExitCodeProcess(pi.hProcess, &run.ExitCode);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  CloseHandle(read);
  return run;
}

TEST(TestMainTest, ARuntimeExceptionIsNamedWithItsMessageWhereverItEndsATest) {
  struct Case {
    const wchar_t* Mode;
    const char* FrameworkSays;
    const char* Named;  // null: the framework names it itself
  } cases[] = {
      {L"environment", "Unknown C++ exception thrown in auxiliary test code (environments",
       "The exception in flight: EOutOfResources: 无法创建应用程序窗口"},
      {L"body", "Unknown C++ exception thrown in the test body",
       "The exception in flight: EConvertError: 'x' is not a valid integer"},
      {L"standard", "standard failure", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UTF8Encode(c.Mode));
    const TChildRun run = RunChild(c.Mode);
    EXPECT_EQ(run.ExitCode, 1u);
    const size_t said = run.Output.find(c.FrameworkSays);
    ASSERT_NE(said, std::string::npos) << run.Output;
    if (c.Named) {
      EXPECT_NE(run.Output.find(c.Named, said), std::string::npos) << run.Output;
    } else
      EXPECT_EQ(run.Output.find("The exception in flight"), std::string::npos) << run.Output;
  }
}

// A child told nothing passes, so the parent's run is the only one that fails.
TEST(TestMainTest, AChildToldNothingPasses) {
  const TChildRun run = RunChild(L"none");
  EXPECT_EQ(run.ExitCode, 0u) << run.Output;
  EXPECT_NE(run.Output.find("[  PASSED  ] 1 test"), std::string::npos) << run.Output;
}

}  // namespace
