#include "WindowRegionRead.h"

#include <algorithm>
#include <vector>

#include "Controls.h"

// Every runtime window's procedure (Controls_wincontrol.cpp).
LRESULT CALLBACK ControlWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

namespace {

struct TReadRegion {
  HWND Window;
  int Kind;
  HRGN Region;  // null unless Kind is SIMPLEREGION or COMPLEXREGION
};

// The parents of transparent controls and the refreshed containers: a list
// searched from the front, each entry gone at its window's next move or end. Locked, for
// a program whose second thread has windows of its own.
std::vector<TReadRegion>& ReadRegions() {
  static auto* regions = new std::vector<TReadRegion>;
  return *regions;
}
SRWLOCK GReadRegionsLock = SRWLOCK_INIT;

class TReadRegionsLock {
 public:
  TReadRegionsLock() { AcquireSRWLockExclusive(&GReadRegionsLock); }
  ~TReadRegionsLock() { ReleaseSRWLockExclusive(&GReadRegionsLock); }
  TReadRegionsLock(const TReadRegionsLock&) = delete;
  TReadRegionsLock& operator=(const TReadRegionsLock&) = delete;
};

// A runtime window hears every message first only while its procedure is
// still the runtime's own: a procedure put in front of it since may keep the
// news of a new frame from it.
bool HearsEveryFrameChange(HWND AWindow) {
  return HearsEveryMessage(AWindow) && OwnWindowClassProc(AWindow) == &ControlWndProc;
}

void Forget(std::vector<TReadRegion>& ARegions, std::vector<TReadRegion>::iterator AEntry) {
  if (AEntry->Region) DeleteObject(AEntry->Region);
  ARegions.erase(AEntry);
}

}  // namespace

int ReadWindowRegion(HWND AWindow, HRGN ARegion) {
  const TReadRegionsLock lock;
  std::vector<TReadRegion>& regions = ReadRegions();
  auto it = std::find_if(regions.begin(), regions.end(), [AWindow](const TReadRegion& r) { return r.Window == AWindow; });
  if (it != regions.end() && !HearsEveryFrameChange(AWindow)) {
    Forget(regions, it);
    it = regions.end();
  }
  if (it == regions.end()) {
    const int kind = GetWindowRgn(AWindow, ARegion);
    // Only a runtime window says when its region may have changed.
    if (!FindControl(AWindow) || !HearsEveryFrameChange(AWindow)) return kind;
    HRGN kept = nullptr;
    if (kind == SIMPLEREGION || kind == COMPLEXREGION) {
      kept = CreateRectRgn(0, 0, 0, 0);
      CombineRgn(kept, ARegion, nullptr, RGN_COPY);
    }
    regions.push_back(TReadRegion{AWindow, kind, kept});
    return kind;
  }
  if (it->Region) CombineRgn(ARegion, it->Region, nullptr, RGN_COPY);
  return it->Kind;
}

void vamire_controls::ForgetWindowRegion(HWND AWindow) {
  const TReadRegionsLock lock;
  std::vector<TReadRegion>& regions = ReadRegions();
  auto it = std::find_if(regions.begin(), regions.end(), [AWindow](const TReadRegion& r) { return r.Window == AWindow; });
  if (it != regions.end()) Forget(regions, it);
}
