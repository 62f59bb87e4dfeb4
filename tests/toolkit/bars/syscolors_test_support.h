// System colours given by a bar test for a scope, through the runtime's colour
// reader: the painters see them, the system's own stay as they are (D-46).
#pragma once

#include <utility>
#include <vector>

#include "Graphics.h"

namespace bars_test {

struct TColorOverride {
  int Index;
  TColor Color;
};
inline std::vector<TColorOverride> GOverrides;

inline TColor OverridingReader(int Index) {
  for (const TColorOverride& o : GOverrides)
    if (o.Index == Index) return o.Color;
  return TColor(GetSysColor(Index));
}

// Puts the test's colours in force for a scope (D-46: the system's stay as they are).
class TSysColors {
 public:
  explicit TSysColors(std::vector<TColorOverride> Colors) {
    GOverrides = std::move(Colors);
    FPrevious = SetSysColorReader(&OverridingReader);
  }
  ~TSysColors() {
    SetSysColorReader(FPrevious);
    GOverrides.clear();
  }

 private:
  TSysColorReader FPrevious;
};

}  // namespace bars_test
