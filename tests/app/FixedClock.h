// The time of day the console's handlers see, set by the test through the
// runtime's replaceable time of day (D-100) for the life of the object.
#pragma once

#include "DateTime.h"
#include "SysUtils.h"

namespace app_test {

inline TDateTime& Clock() {
  static TDateTime clock = 0;
  return clock;
}
inline TDateTime FixedClock() { return Clock(); }

class TSetClock {
 public:
  TSetClock() : FPrevious(SetNowProc(&FixedClock)) {}
  ~TSetClock() { SetNowProc(FPrevious); }
  void Set(int hour, int minute, int second = 0) { Clock() = EncodeDate(2026, 12, 11) + EncodeTime(hour, minute, second, 0); }

 private:
  TNowProc FPrevious;
};

}  // namespace app_test
