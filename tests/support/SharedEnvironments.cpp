// In a program several tests share (cmake/VamireTest.cmake), each test's
// source may start the same global environment its own program started once.
// The link sends every registration through here (--wrap), and a second
// environment of a kind already registered is dropped: each runs once, set up
// before the first case and torn down after the last, as in a program of its own.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>

#if defined(__i386__)
#define VAMIRE_MEMBER_CALL __attribute__((thiscall))
#else
#define VAMIRE_MEMBER_CALL
#endif

// testing::UnitTest::AddEnvironment, the framework's own and the link's redirect.
extern "C" testing::Environment* VAMIRE_MEMBER_CALL
__real__ZN7testing8UnitTest14AddEnvironmentEPNS_11EnvironmentE(testing::UnitTest* Unit, testing::Environment* Env);

extern "C" testing::Environment* VAMIRE_MEMBER_CALL
__wrap__ZN7testing8UnitTest14AddEnvironmentEPNS_11EnvironmentE(testing::UnitTest* Unit, testing::Environment* Env) {
  static std::set<std::string> kinds;
  if (Env && !kinds.insert(typeid(*Env).name()).second) {
    delete Env;
    return nullptr;
  }
  return __real__ZN7testing8UnitTest14AddEnvironmentEPNS_11EnvironmentE(Unit, Env);
}
