// The screen object: forms in activation order, fonts, monitors and the work area.
#include <algorithm>

#include "Forms.h"

namespace {

// Runs inside the GDI enumeration started by Fonts, with Data carrying the list. No exception may
// unwind through the system's frames, so one raised by Add is handled here and 0 ends the
// enumeration; the faces added so far stay in the list.
int CALLBACK CollectFontFace(const LOGFONTW* LogFont, const TEXTMETRICW*, DWORD, LPARAM Data) {
  try {
    reinterpret_cast<TStringList*>(Data)->Add(LogFont->lfFaceName);
  } catch (...) {
    HandleCallbackException(nullptr);
    return 0;
  }
  return 1;
}

BOOL CALLBACK CollectMonitor(HMONITOR Monitor, HDC, LPRECT, LPARAM Data) {
  reinterpret_cast<std::vector<HMONITOR>*>(Data)->push_back(Monitor);
  return TRUE;
}

// When the query fails, for instance because the display is gone, the record stays zeroed: the
// rectangles come out empty and the monitor does not count as primary.
MONITORINFO MonitorInfo(HMONITOR Handle) {
  MONITORINFO info{};
  // GetMonitorInfoW rejects a record whose size is not filled in beforehand.
  info.cbSize = sizeof(info);
  GetMonitorInfoW(Handle, &info);
  return info;
}

TRect FromRECT(const RECT& r) { return TRect{r.left, r.top, r.right, r.bottom}; }

DWORD MonitorFlags(TMonitorDefaultTo Default) {
  switch (Default) {
    case mdNull:
      return MONITOR_DEFAULTTONULL;
    case mdPrimary:
      return MONITOR_DEFAULTTOPRIMARY;
    default:
      return MONITOR_DEFAULTTONEAREST;
  }
}

}  // namespace

// --- Monitors ---------------------------------------------------------------------------------

TRect TMonitor::BoundsRect() const { return FromRECT(MonitorInfo(FHandle).rcMonitor); }
TRect TMonitor::WorkareaRect() const { return FromRECT(MonitorInfo(FHandle).rcWork); }
// Asked of the system on each call through BoundsRect, so a changed resolution shows without a new
// enumeration.
int TMonitor::Width() const {
  const TRect r = BoundsRect();
  return r.Right - r.Left;
}
int TMonitor::Height() const {
  const TRect r = BoundsRect();
  return r.Bottom - r.Top;
}
bool TMonitor::Primary() const { return (MonitorInfo(FHandle).dwFlags & MONITORINFOF_PRIMARY) != 0; }

// --- Screen -------------------------------------------------------------------------------------

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {
  FHintFont = new TFont;
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  // If the metrics can't be read, the hint font keeps what TFont's constructor gave it. SetHandle
  // takes the new handle over, so it is not deleted here.
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
    FHintFont->SetHandle(CreateFontIndirectW(&metrics.lfStatusFont));
  FHintFont->SetColor(clInfoText);
}

// The screen owns its monitors and both font objects; the forms are only listed and are left
// alone.
TScreen::~TScreen() {
  for (TMonitor* m : FMonitors) delete m;
  delete FFonts;
  delete FHintFont;
}

TCustomForm* TScreen::Forms(int Index) const {
  if (Index < 0 || Index >= FormCount()) TList::Error(&SListIndexError, Index);
  return FForms[size_t(Index)];
}

// A form is listed once, at the back, until SetActiveForm brings it forward.
void TScreen::AddForm(TCustomForm* Form) {
  if (std::find(FForms.begin(), FForms.end(), Form) == FForms.end()) FForms.push_back(Form);
}

void TScreen::RemoveForm(TCustomForm* Form) {
  FForms.erase(std::remove(FForms.begin(), FForms.end(), Form), FForms.end());
  if (FFocusedForm == Form) FFocusedForm = nullptr;
  if (FActiveForm == Form) {
    // Cleared before the event, so a handler already sees no active form.
    FActiveForm = nullptr;
    FActiveControl = nullptr;
    if (OnActiveFormChange) OnActiveFormChange(this);
  }
}

// The form just activated moves to the front of the list, so Forms(0) is the
// most recently active one.
void TScreen::SetActiveForm(TCustomForm* Form) {
  if (Form) {
    auto it = std::find(FForms.begin(), FForms.end(), Form);
    // Only the activated form changes its relative place: with A, B, C listed, activating C gives
    // C, A, B. This comes before the test for an unchanged form, so the order is put right even
    // when no event follows.
    if (it != FForms.end()) std::rotate(FForms.begin(), it, it + 1);
  }
  if (Form == FActiveForm) return;
  FActiveForm = Form;
  if (OnActiveFormChange) OnActiveFormChange(this);
}

void TScreen::SetActiveControl(TWinControl* Control) {
  if (Control == FActiveControl) return;
  FActiveControl = Control;
  if (OnActiveControlChange) OnActiveControlChange(this);
}

// The list object stays the same for the screen's life; a reset refills it.
TStrings* TScreen::Fonts() {
  if (!FFonts) {
    FFonts = new TStringList;
    // dupIgnore works only on a sorted list, and it is needed: DEFAULT_CHARSET enumerates every
    // character set, so one face name can be reported several times.
    FFonts->SetSorted(true);
    FFonts->SetDuplicates(dupIgnore);
  }
  if (!FFontsValid) {
    FFonts->BeginUpdate();
    FFonts->Clear();
    HDC dc = GetDC(nullptr);
    LOGFONTW filter{};
    filter.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(dc, &filter, &CollectFontFace, reinterpret_cast<LPARAM>(FFonts), 0);
    ReleaseDC(nullptr, dc);
    FFonts->EndUpdate();
    FFontsValid = true;
  }
  return FFonts;
}

// Only marks the list stale; a list already handed out keeps its old names until Fonts is called
// again.
void TScreen::ResetFonts() { FFontsValid = false; }

int TScreen::PixelsPerInch() const { return ScreenLogPixels(); }

TRect TScreen::DesktopRect() const {
  // Each metric of the screen is a trip to the window system: each is asked once.
  const int left = DesktopLeft(), top = DesktopTop();
  // Left and top can be negative: with a 1920-wide display to the left of an equal primary one,
  // left is -1920, the width 3840 and right 1920.
  return TRect{left, top, left + DesktopWidth(), top + DesktopHeight()};
}

TRect TScreen::WorkAreaRect() const {
  RECT r{};
  // Without an answer the whole primary screen stands in for the work area.
  if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0)) return TRect{0, 0, Width(), Height()};
  return FromRECT(r);
}

int TScreen::WorkAreaWidth() const {
  const TRect r = WorkAreaRect();
  return r.Right - r.Left;
}

int TScreen::WorkAreaHeight() const {
  const TRect r = WorkAreaRect();
  return r.Bottom - r.Top;
}

// Monitor objects that are still there are kept, so pointers handed out
// stay valid across a display change for the displays that remain.
void TScreen::EnumMonitors() {
  if (FMonitorsValid) return;
  std::vector<HMONITOR> handles;
  EnumDisplayMonitors(nullptr, nullptr, &CollectMonitor, reinterpret_cast<LPARAM>(&handles));
  std::vector<TMonitor*> monitors;
  for (HMONITOR h : handles) {
    auto it = std::find_if(FMonitors.begin(), FMonitors.end(), [h](TMonitor* m) { return m->FHandle == h; });
    TMonitor* m = it != FMonitors.end() ? *it : new TMonitor;
    // A reused object leaves the old list, so what remains there after the loop is exactly the
    // monitors that are gone. With A, B before and B, C now, B is kept, C is made and A is
    // deleted.
    if (it != FMonitors.end()) FMonitors.erase(it);
    m->FHandle = h;
    // The number is the position in the new list, so a kept monitor can be renumbered.
    m->FMonitorNum = int(monitors.size());
    monitors.push_back(m);
  }
  for (TMonitor* gone : FMonitors) delete gone;
  FMonitors = std::move(monitors);
  FMonitorsValid = true;
}

int TScreen::MonitorCount() {
  EnumMonitors();
  return int(FMonitors.size());
}

TMonitor* TScreen::Monitors(int Index) {
  EnumMonitors();
  if (Index < 0 || Index >= int(FMonitors.size())) TList::Error(&SListIndexError, Index);
  return FMonitors[size_t(Index)];
}

// Null comes in when mdNull was asked for and no monitor matched. An unknown handle costs one
// fresh enumeration at most, which can delete monitor objects that are gone.
TMonitor* TScreen::FindMonitor(HMONITOR Handle) {
  if (!Handle) return nullptr;
  EnumMonitors();
  for (TMonitor* m : FMonitors)
    if (m->FHandle == Handle) return m;
  // A monitor that appeared since the list was made: read the list again.
  FMonitorsValid = false;
  EnumMonitors();
  for (TMonitor* m : FMonitors)
    if (m->FHandle == Handle) return m;
  return nullptr;
}

TMonitor* TScreen::PrimaryMonitor() {
  EnumMonitors();
  for (TMonitor* m : FMonitors)
    if (m->Primary()) return m;
  // With no monitor flagged primary the first one serves; null only when none were enumerated.
  return FMonitors.empty() ? nullptr : FMonitors.front();
}

TMonitor* TScreen::MonitorFromPoint(const TPoint& Point, TMonitorDefaultTo MonitorDefault) {
  // The leading :: reaches the system function; without it the name would find this method.
  return FindMonitor(::MonitorFromPoint(POINT{Point.X, Point.Y}, MonitorFlags(MonitorDefault)));
}

TMonitor* TScreen::MonitorFromRect(const TRect& Rect, TMonitorDefaultTo MonitorDefault) {
  return FindMonitor(::MonitorFromRect(AsRect(Rect), MonitorFlags(MonitorDefault)));
}

TMonitor* TScreen::MonitorFromWindow(HWND Handle, TMonitorDefaultTo MonitorDefault) {
  return FindMonitor(::MonitorFromWindow(Handle, MonitorFlags(MonitorDefault)));
}

// Nothing is read here: the next monitor query enumerates again, and until then the old objects
// stay.
void TScreen::DisplayChanged() {
  FMonitorsValid = false;
  ResetFonts();
}
