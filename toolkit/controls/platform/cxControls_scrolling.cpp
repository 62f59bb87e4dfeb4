// A control's own scroll bars: made with its window or its first layout, shown as its
// descendant's values say without bars that switch each other on and off,
// placed at the bottom and right of its bounds; and the watcher that resizes
// them when the system's scroll-bar metrics change.
#include <algorithm>

#include "BroadcastListener.h"
#include "cxControls_internal.h"
#include "cxControls_win.h"

namespace {

// Keeps a control's two bars and size grip in step with its content. UpdateScrollBars is the hub:
// it makes the bars if needed, has CalculateScrollBarsParams fill each bar's pending Data through
// the descendant's ComputeScrollBarParams and SetScrollBarInfo, then puts the result in force and
// places the bars. A change of visibility goes through BoundsChanged, which re-enters
// UpdateScrollBars, so flags tell the outermost call from nested ones. This pointer holds the one
// settings controller, which lists each control that has bars.
TcxSettingsController* GSettingsController = nullptr;

// A descendant whose values never settle must not hang the window: after
// this many passes the last one stands.
constexpr int kMaxScrollBarPasses = 8;

}  // namespace

// --- Settings controller --------------------------------------------------------------------
TcxSettingsController* cxSettingsController() {
  // Once cxControlsFinalizing is set nothing is made, so a late caller gets null instead of
  // reviving a controller that was already freed.
  if (!GSettingsController && !cxControlsFinalizing) GSettingsController = new TcxSettingsController();
  return GSettingsController;
}

void FreeSettingsController() {
  delete GSettingsController;
  GSettingsController = nullptr;
}

// The controller hears the broadcasts through the thread's one listener
// window while it has controls to tell.
TcxSettingsController::~TcxSettingsController() {
  // FWindow is non-null exactly while the handler is registered, so it doubles as the flag for
  // taking it off.
  if (FWindow) RemoveBroadcastHandler(TWndMethod(this, &TcxSettingsController::WndProc));
}

void TcxSettingsController::AddListener(TcxControl* AControl) {
  // A control is listed once at most, so the single erase in RemoveListener ends its membership.
  if (std::find(FList.begin(), FList.end(), AControl) != FList.end()) return;
  FList.push_back(AControl);
  if (!FWindow) {
    AddBroadcastHandler(TWndMethod(this, &TcxSettingsController::WndProc));
    FWindow = BroadcastListenerWindow();
  }
}

void TcxSettingsController::RemoveListener(TcxControl* AControl) {
  std::erase(FList, AControl);
  if (FList.empty() && FWindow) {
    RemoveBroadcastHandler(TWndMethod(this, &TcxSettingsController::WndProc));
    FWindow = nullptr;
  }
}

void TcxSettingsController::WndProc(TMessage& Message) {
  try {
    // The message covers many settings; WParam narrows it to the non-client metrics, which include
    // the scroll-bar sizes.
    if (Message.Msg == WM_SETTINGCHANGE && Message.WParam == SPI_SETNONCLIENTMETRICS) {
      // SendNotifyMessageW calls a window of the same thread directly, so a control may be removed
      // from FList during the loop. The loop walks a copy and looks each control up again before
      // touching it.
      for (TcxControl* control : std::vector<TcxControl*>(FList))
        if (std::find(FList.begin(), FList.end(), control) != FList.end() && control->HandleAllocated())
          SendNotifyMessageW(control->Handle(), CXM_SCROLLBARSIZESCHANGED, 0, 0);
    }
  } catch (...) {
    // An exception must not travel out through the system's window-procedure call, so it is
    // handled here.
    HandleCallbackException(this);
  }
}

// --- The control's bars ----------------------------------------------------------------------
void TcxControl::CreateScrollBars() {
  // FHScrollBar stands for all three parts: they are made together, and other methods test only
  // this pointer before using the rest.
  if (!HasScrollBars() || FHScrollBar) return;
  auto make = [this](TScrollBarKind kind) {
    auto* bar = static_cast<TcxControlScrollBar*>(GetScrollBarClass(kind)->Create(nullptr));
    bar->SetKind(kind);
    bar->OnScroll = TScrollEvent(this, &TcxControl::ScrollBarScroll);
    bar->LookAndFeel()->SetMaster(FLookAndFeel);
    bar->SetControlStyle(bar->ControlStyle() + TControlStyle{csReplicatable});
    return bar;
  };
  FHScrollBar = make(sbHorizontal);
  FVScrollBar = make(sbVertical);
  FSizeGrip = new TcxSizeGrip(nullptr);
  FSizeGrip->LookAndFeel()->SetMaster(FLookAndFeel);
  FSizeGrip->SetControlStyle(FSizeGrip->ControlStyle() + TControlStyle{csReplicatable});
  FSizeGrip->SetVisible(false);
  // Parented from the start: the runtime would make a parentless window
  // that is shown a top-level one.
  SetScrollBarsParent();
  if (TcxSettingsController* controller = cxSettingsController()) controller->AddListener(this);
}

void TcxControl::DestroyScrollBars() {
  // Uses the pointer itself, not cxSettingsController(), so that destroying a control never
  // creates a controller.
  if (GSettingsController) GSettingsController->RemoveListener(this);
  ForgetSystemPaint(this);
  delete FSizeGrip;
  FSizeGrip = nullptr;
  delete FVScrollBar;
  FVScrollBar = nullptr;
  delete FHScrollBar;
  FHScrollBar = nullptr;
}

void TcxControl::SyncScrollBarsPresence() {
  if (HasScrollBars()) {
    CreateScrollBars();
    // CreateScrollBars returns early when the bars exist, so they are parented again here once
    // there is a window.
    if (HandleAllocated()) SetScrollBarsParent();
  } else {
    DestroyScrollBars();
  }
}

void TcxControl::SetScrollBarsParent() {
  if (!FHScrollBar) return;
  FHScrollBar->SetParent(this);
  FVScrollBar->SetParent(this);
  FSizeGrip->SetParent(this);
}

// An override must return a class derived from TcxControlScrollBar, because CreateScrollBars casts
// the new object to it unchecked.
TClass TcxControl::GetScrollBarClass(TScrollBarKind) { return TcxControlScrollBar::StaticClass(); }

// Serves both bars, told apart by the sender's Kind. ScrollPos is a reference, so what Scroll
// writes to it goes back to the bar.
void TcxControl::ScrollBarScroll(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos) {
  Scroll(static_cast<TcxScrollBar*>(Sender)->Kind(), ScrollCode, ScrollPos);
}

void TcxControl::SetScrollBars(TScrollStyle Value) {
  if (FScrollBars == Value) return;
  FScrollBars = Value;
  BoundsChanged();
}

bool TcxControl::IsHScrollBarVisible() const {
  if (!FHScrollBar) return false;
  // During the calculation the pending flag answers, so the client area shrinks for a bar that is
  // not on screen yet.
  return FCalculatingScrollBarsParams ? FHScrollBar->Data.Visible : FHScrollBar->Visible();
}

bool TcxControl::IsVScrollBarVisible() const {
  if (!FVScrollBar) return false;
  return FCalculatingScrollBarsParams ? FVScrollBar->Data.Visible : FVScrollBar->Visible();
}

bool TcxControl::IsInternalControl(TControl* AControl) {
  // The null test comes first because the three fields are null before creation and would
  // otherwise match a null AControl.
  return AControl && (AControl == FHScrollBar || AControl == FVScrollBar || AControl == FSizeGrip);
}

TcxMouseWheelScrollingKind TcxControl::GetMouseWheelScrollKind() {
  return IsVScrollBarVisible() ? mwskVertical : mwskNone;
}

void TcxControl::SetScrollBarInfo(TScrollBarKind AKind, int AMin, int AMax, int AStep, int APage, int APos,
                                  bool AAllowShow, bool AAllowHide) {
  TcxControlScrollBar* bar = AKind == sbHorizontal ? FHScrollBar : FVScrollBar;
  if (!bar) return;
  // A bar that FScrollBars leaves out still receives its values, but with allowed false.
  const bool allowed = FScrollBars == ssBoth || FScrollBars == (AKind == sbHorizontal ? ssHorizontal : ssVertical);
  SetPendingScrollBarInfo(bar->Data, AMin, AMax, AStep, APage, APos, AAllowShow, AAllowHide, allowed);
}

void TcxControl::CalculateScrollBarsParams() {
  // Keeps a call made from within ComputeScrollBarParams from restarting the passes. The bars must
  // exist already; UpdateScrollBars sees to that.
  if (FCalculatingScrollBarsParams) return;
  FCalculatingScrollBarsParams = true;
  try {
    TcxScrollBarPendingData& h = FHScrollBar->Data;
    TcxScrollBarPendingData& v = FVScrollBar->Data;
    h.Visible = v.Visible = false;
    // Each pass sees the client area the previous one left: a bar that
    // appears narrows the room, which may call for the other bar.
    for (int pass = 0; pass < kMaxScrollBarPasses; ++pass) {
      // Settled means a pass changed neither flag. With 17-pixel bars and content 100 wide by 150
      // high in a 100 by 100 area, pass one shows the vertical bar, pass two finds 83 wide and
      // shows the horizontal one, and pass three changes nothing and ends the loop.
      const bool hv = h.Visible, vv = v.Visible;
      ComputeScrollBarParams();
      if (h.Visible == hv && v.Visible == vv) break;
    }
    // Two pixel bars can each be needed only because the other takes room. If each range fits
    // without the other bar, both are computed again with that room returned: a page of 83 beside
    // a 17-pixel bar becomes 100.
    if (h.Visible && v.Visible && h.Enabled && v.Enabled && h.AllowHide && v.AllowHide &&
        IsPixelScrollBar(sbHorizontal) && IsPixelScrollBar(sbVertical) &&
        IsRangeCoveredWithoutOtherBar(h, FVScrollBar->Width()) &&
        IsRangeCoveredWithoutOtherBar(v, FHScrollBar->Height())) {
      // Copies, since SetScrollBarInfo writes into the very data h and v refer to.
      const TcxScrollBarPendingData oldH = h, oldV = v;
      SetScrollBarInfo(sbHorizontal, oldH.Min, oldH.Max, oldH.SmallChange, oldH.PageSize + FVScrollBar->Width(),
                       oldH.Position, oldH.AllowShow, true);
      SetScrollBarInfo(sbVertical, oldV.Min, oldV.Max, oldV.SmallChange, oldV.PageSize + FHScrollBar->Height(),
                       oldV.Position, oldV.AllowShow, true);
    }
  } catch (...) {
    FCalculatingScrollBarsParams = false;
    throw;
  }
  FCalculatingScrollBarsParams = false;
}

void TcxControl::UpdateScrollBars() {
  if (!HasScrollBars() || ComponentState().Contains(csDestroying)) return;
  CreateScrollBars();
  // Only the outermost call records the starting visibility; nested calls compare their result
  // with it to detect a bar switching back.
  const bool outermost = !FUpdatingScrollBars;
  if (outermost) {
    FInitialHScrollBarVisible = FHScrollBar->Visible();
    FInitialVScrollBarVisible = FVScrollBar->Visible();
  }
  const bool wasUpdating = FUpdatingScrollBars;
  FUpdatingScrollBars = true;
  auto restore = [&] {
    FUpdatingScrollBars = wasUpdating;
    // The settled state lasts until the outermost call ends, so the next update calculates afresh.
    if (outermost) FInitialScrollBarsParams = false;
  };
  try {
    const bool hBefore = FHScrollBar->Visible(), vBefore = FVScrollBar->Visible();
    // Once a nested call has settled the bars, deeper calls skip the calculation and only place
    // them.
    if (!FInitialScrollBarsParams) {
      CalculateScrollBarsParams();
      // Example: neither bar shows at first, the outer call shows the vertical one, and the nested
      // call, with less room, finds it unneeded. Hiding it would start the cycle over.
      if (!outermost && FHScrollBar->Data.Visible == FInitialHScrollBarVisible &&
          FVScrollBar->Data.Visible == FInitialVScrollBarVisible) {
        // The bars would switch back to where they began: the one that
        // appeared stays, disabled, instead of flickering.
        FInitialScrollBarsParams = true;
        for (auto [bar, initial] : {std::pair{FHScrollBar, FInitialHScrollBarVisible},
                                    std::pair{FVScrollBar, FInitialVScrollBarVisible}}) {
          if (bar->Visible() != initial) {
            bar->SetEnabled(false);
            bar->SetVisible(true);
          }
        }
      } else {
        FHScrollBar->ApplyData();
        FVScrollBar->ApplyData();
      }
    }
    // After a change, placing is left to the nested update that BoundsChanged brings; the call
    // that finds no further change does it.
    if (FHScrollBar->Visible() != hBefore || FVScrollBar->Visible() != vBefore) {
      BoundsChanged();
    } else {
      FSizeGrip->SetVisible(FHScrollBar->Visible() && FVScrollBar->Visible());
      SetScrollBarsBounds();
      if (KeepScrollBarsOnTop()) BringScrollBarsToFront();
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

TRect TcxControl::GetHScrollBarBounds() { return CalcHScrollBarBounds(GetClientBounds(), FHScrollBar->Height()); }

TRect TcxControl::GetVScrollBarBounds() { return CalcVScrollBarBounds(GetClientBounds(), FVScrollBar->Width()); }

TRect TcxControl::GetSizeGripBounds() {
  return CalcSizeGripBounds(GetClientBounds(), FHScrollBar->Height(), FVScrollBar->Width());
}

void TcxControl::SetScrollBarsBounds() {
  if (!FHScrollBar) return;
  // Hidden parts keep their old bounds; showing one leads to another placement through
  // UpdateScrollBars.
  if (FHScrollBar->Visible()) FHScrollBar->SetBoundsRect(GetHScrollBarBounds());
  if (FVScrollBar->Visible()) FVScrollBar->SetBoundsRect(GetVScrollBarBounds());
  if (FSizeGrip->Visible()) FSizeGrip->SetBoundsRect(GetSizeGripBounds());
}

void TcxControl::BringScrollBarsToFront() {
  if (!FHScrollBar) return;
  FHScrollBar->BringToFront();
  FVScrollBar->BringToFront();
  FSizeGrip->BringToFront();
}

void TcxControl::RefreshScrollBars() {
  // Does not create the bars, so painting before the first layout has no side effects.
  if (!HasScrollBars() || !FHScrollBar) return;
  if (FHScrollBar->Visible()) FHScrollBar->RefreshShowing();
  if (FVScrollBar->Visible()) FVScrollBar->RefreshShowing();
  if (FSizeGrip->Visible()) FSizeGrip->RefreshShowing();
}

void TcxControl::ScrollBarSizesChanged() {
  if (!HasScrollBars() || !FHScrollBar) return;
  const int height = GetSystemMetrics(SM_CYHSCROLL), width = GetSystemMetrics(SM_CXVSCROLL);
  // Only the thickness of each bar depends on the metrics; when both already match, the layout is
  // left alone.
  if (FHScrollBar->Height() == height && FVScrollBar->Width() == width) return;
  FHScrollBar->SetHeight(height);
  FVScrollBar->SetWidth(width);
  BoundsChanged();
}
