// Keyboard navigation and key tips: the navigation node every bar part
// answers through, its spatial and logical searches, and the unit-wide
// controller that the keyboard hook feeds.
#include <cmath>

#include "dxBarAccessibility_win.h"
#include "dxBarHooks_win.h"
#include "dxBarQuick_win.h"
#include "dxBar_internal.h"

namespace {

void SystemBeep() { MessageBeep(MB_OK); }
// Stays non-null, because SetdxBarBeepProc puts SystemBeep back when it is given null; MatchKeyTip
// therefore calls it without a test.
TdxBarBeepProc GBeep = &SystemBeep;

TdxBarNavigationController* Controller() { return GetBarNavigationController(); }

// Compares the objects behind the interfaces, not the interface pointers. Two nulls count as the
// same object, a null and a non-null do not.
bool SameObject(IdxBarAccessibilityHelper* A, IdxBarAccessibilityHelper* B) {
  if (!A || !B) return A == B;
  return A->GetHelperObject() == B->GetHelperObject();
}

// Gives null when the child is not a bar helper, so callers must test the result; CollectVisible
// does so on entry.
TdxBarAccessibilityHelper* ChildBarHelper(TdxBarAccessibilityHelper* AHelper, int AIndex) {
  return dynamic_cast<TdxBarAccessibilityHelper*>(AHelper->ChildObject(AIndex));
}

// Every object of a tree below (and with) the root that is visible, depth first.
void CollectVisible(TdxBarAccessibilityHelper* ARoot, TdxBarAccessibilityHelper* ASkip,
                    std::vector<TdxBarAccessibilityHelper*>& AList) {
  // A hidden node cuts off its whole subtree, even if objects below it would report themselves
  // visible.
  if (!ARoot || !ARoot->IsObjectVisible()) return;
  // Only selectable objects are listed. ASkip is left out itself, but its children are still
  // visited.
  if (ARoot != ASkip && ARoot->IsSelectable()) AList.push_back(ARoot);
  for (int i = 0; i < ARoot->ChildObjectCount(); ++i) CollectVisible(ChildBarHelper(ARoot, i), ASkip, AList);
}

// Keys that produce no character give 0, which MatchKeyTip turns away with its test for values
// below 32. The mask keeps the low 16 bits, dropping the high-bit mark Windows sets for dead keys.
wchar_t KeyChar(uint16_t AKey) { return wchar_t(MapVirtualKeyW(AKey, MAPVK_VK_TO_CHAR) & 0xFFFF); }

}  // namespace

// Returns the previous procedure so that a caller can put it back later; null selects the system
// beep.
TdxBarBeepProc SetdxBarBeepProc(TdxBarBeepProc AProc) {
  TdxBarBeepProc previous = GBeep;
  GBeep = AProc ? AProc : &SystemBeep;
  return previous;
}

TdxBarAccessibilityHelper* BarHelperOf(IdxBarAccessibilityHelper* AHelper) {
  return AHelper ? AHelper->GetBarHelper() : nullptr;
}

// --- TdxBarAccessibilityHelper -------------------------------------------------------------

TdxBarAccessibilityHelper::~TdxBarAccessibilityHelper() = default;

HRESULT STDMETHODCALLTYPE TdxBarAccessibilityHelper::QueryInterface(REFIID riid, void** ppv) {
  if (ppv && riid == __uuidof(IdxBarAccessibilityHelper)) {
    *ppv = static_cast<IdxBarAccessibilityHelper*>(this);
    AddRef();
    return S_OK;
  }
  return TcxAccessibilityHelper::QueryInterface(riid, ppv);
}

void STDMETHODCALLTYPE TdxBarAccessibilityHelper::NotifyOwnerGone() {
  // The controller must let go first: if this object holds the open key tips, closing their
  // windows still asks it for the window manager.
  if (TdxBarNavigationController* controller = Controller()) controller->ForgetObject(this);
  TcxAccessibilityHelper::NotifyOwnerGone();
}

// Climbs the key tip parents until one overrides this with a real answer. If none does, the result
// is false and the manager is null.
bool TdxBarAccessibilityHelper::SupportsKeyTips(IdxBarKeyTipWindowsManager*& AWindowManager) {
  AWindowManager = nullptr;
  TdxBarAccessibilityHelper* parent = GetKeyTipParent();
  return parent && parent->SupportsKeyTips(AWindowManager);
}

// There is no general answer at this level, so a class whose objects can be selected or used as a
// navigation root has to override this and FindDefaultObject. EndKeyboardControl and WantsKey call
// this one, BeginNavigationAt the other.
TdxBarManager* TdxBarAccessibilityHelper::OwningManager() { throw EdxException(String()); }
IdxBarAccessibilityHelper* TdxBarAccessibilityHelper::FindDefaultObject() { throw EdxException(String()); }

IdxBarAccessibilityHelper* TdxBarAccessibilityHelper::GetRootHelper() {
  // The cast is unchecked, so the root of every tree has to be a bar helper; FindNeighbour relies
  // on the same rule.
  return static_cast<TdxBarAccessibilityHelper*>(RootObject());
}

bool TdxBarAccessibilityHelper::IsCurrentSelection() {
  TdxBarNavigationController* controller = Controller();
  return controller && SameObject(controller->GetSelectedObject(), this);
}

void TdxBarAccessibilityHelper::TakeSelection(bool) {
  if (TdxBarNavigationController* controller = Controller()) controller->SetStoredSelection(this, BarParent());
}

// Clears the stored parent along with the object, whatever the successor is. A new selection must
// therefore be taken after the old one is dropped, as TransferSelection does.
void TdxBarAccessibilityHelper::DropSelection(IdxBarAccessibilityHelper*) {
  if (TdxBarNavigationController* controller = Controller()) controller->SetStoredSelection(nullptr, nullptr);
}

IdxBarAccessibilityHelper* TdxBarAccessibilityHelper::FindNeighbour(int ADirection) {
  std::vector<TdxBarAccessibilityHelper*> candidates;
  // The candidates come from the whole tree, not just from the siblings, so an arrow key can leave
  // the current container.
  CollectVisible(static_cast<TdxBarAccessibilityHelper*>(RootObject()), this, candidates);
  return FindBestNeighbour(this, candidates, ADirection, true);
}

IdxBarAccessibilityHelper* TdxBarAccessibilityHelper::FindTabNeighbour(TShiftState AShift) {
  TdxBarAccessibilityHelper* parent = BarParent();
  // A root has no siblings, so the search runs through its own children, starting just outside the
  // range: -1 makes the first step land on child 0, and the child count makes a backward step land
  // on the last child.
  if (!parent) return FindLogicalNeighbour(AShift.Contains(ssShift) ? LogicalChildCount() : -1, AShift);
  return parent->FindLogicalNeighbour(parent->LogicalIndexOf(this), AShift);
}

TdxBarAccessibilityHelper* TdxBarAccessibilityHelper::LogicalChild(int AIndex) { return ChildBarHelper(this, AIndex); }

// Depth first, with the node itself tested before its children, so a selectable container hides
// its contents from this search in both directions. Hidden nodes end the search of their branch.
TdxBarAccessibilityHelper* TdxBarAccessibilityHelper::FindFirstSelectable(bool AForward) {
  if (!IsObjectVisible()) return nullptr;
  if (IsSelectable()) return this;
  const int count = LogicalChildCount();
  for (int k = 0; k < count; ++k)
    if (TdxBarAccessibilityHelper* child = LogicalChild(AForward ? k : count - 1 - k))
      if (TdxBarAccessibilityHelper* found = child->FindFirstSelectable(AForward)) return found;
  return nullptr;
}

// From the child at AIndex onwards (backward with Shift); at the end, the
// search goes on after this object in its parent, or wraps round at the root.
IdxBarAccessibilityHelper* TdxBarAccessibilityHelper::FindLogicalNeighbour(int AIndex, TShiftState AShift) {
  const bool forward = !AShift.Contains(ssShift);
  const int step = forward ? 1 : -1;
  TdxBarAccessibilityHelper* node = this;
  int index = AIndex;
  bool wrapped = false;
  for (;;) {
    const int count = node->LogicalChildCount();
    for (int i = index + step; i >= 0 && i < count; i += step)
      if (TdxBarAccessibilityHelper* child = node->LogicalChild(i))
        if (TdxBarAccessibilityHelper* found = child->FindFirstSelectable(forward)) return found;
    TdxBarAccessibilityHelper* parent = node->BarParent();
    if (!parent) {
      // The second arrival at the root means that a full round found nothing; without this flag a
      // tree with no selectable object would loop forever.
      if (wrapped) return nullptr;
      wrapped = true;
      // Sets the index just outside the range again, so that the next pass covers all the root's
      // children. The round may end at the object it started from, which TransferSelection treats
      // as no change.
      index = forward ? -1 : count;
      continue;
    }
    // The position must be read while node is still the child; the search then continues beside
    // it, one level up.
    index = parent->LogicalIndexOf(node);
    node = parent;
  }
}

String TdxBarAccessibilityHelper::GetKeyTipText() {
  String text = AssignedKeyTipText();
  if (text.empty()) text = DefaultKeyTipText();
  // The limit applies to the assigned or default text only; MakeKeyTipsUnique may lengthen it
  // afterwards.
  if (text.size() > 3) text.resize(3);
  return text;
}

void TdxBarAccessibilityHelper::GetKeyTipInfo(TdxBarKeyTipInfo& AInfo) {
  AInfo = TdxBarKeyTipInfo{};
  AInfo.KeyTip = GetKeyTipText();
  AInfo.Visible = IsObjectVisible();
  AInfo.OnExecute = TNotifyEvent(this, &TdxBarAccessibilityHelper::ExecuteKeyTip);
}

// The caller owns the result. AddKeyTipData passes it to the list, and the controller creates its
// lists as owning ones.
TdxBarKeyTipData* TdxBarAccessibilityHelper::CreateKeyTipData() {
  TdxBarKeyTipInfo info;
  GetKeyTipInfo(info);
  return new TdxBarKeyTipData(info);
}

void TdxBarAccessibilityHelper::AddKeyTipData(TObjectList* AList) { AList->Add(CreateKeyTipData()); }

void TdxBarAccessibilityHelper::CollectKeyTips(TObjectList* AList) {
  if (!IsObjectVisible()) return;
  for (int i = 0; i < ChildObjectCount(); ++i)
    if (TdxBarAccessibilityHelper* child = ChildBarHelper(this, i)) {
      // A selectable child contributes its own tip and is not entered from here; any other child
      // is only a passage to the objects below it. Visibility of a selectable child is not tested
      // here but travels in Info.Visible, which RefreshKeyTips checks before it opens a window.
      if (child->IsSelectable()) child->AddKeyTipData(AList);
      else child->CollectKeyTips(AList);
    }
}

TdxBarAccessibilityHelper* TdxBarAccessibilityHelper::GetKeyTipParent() { return BarParent(); }

// Goes back one level: the tips of the container above replace the present ones and this object
// becomes the selection. With no container above, keyboard control ends altogether.
void TdxBarAccessibilityHelper::EscapeFromKeyTips() {
  TdxBarNavigationController* controller = Controller();
  if (!controller) return;
  if (TdxBarAccessibilityHelper* container = FindKeyTipContainerAbove(this)) {
    controller->ShowKeyTips(container, String());
    controller->TransferSelection(true, this, nullptr);
  } else {
    controller->EndKeyboardControl();
  }
}

// --- Unit-level routines -------------------------------------------------------------------

TdxBarAccessibilityHelper* FindKeyTipContainerAbove(TdxBarAccessibilityHelper* AHelper) {
  // The search starts at the parent, so AHelper itself is never the answer. If no ancestor holds
  // key tips, the topmost one is returned; null comes only from a null AHelper or one without a
  // key tip parent.
  TdxBarAccessibilityHelper* current = AHelper ? AHelper->GetKeyTipParent() : nullptr;
  while (current && !current->HoldsKeyTips())
    if (TdxBarAccessibilityHelper* parent = current->GetKeyTipParent()) current = parent;
    else break;
  return current;
}

void EscapeKeyTips(TdxBarAccessibilityHelper* AContainer) {
  if (AContainer) AContainer->EscapeFromKeyTips();
}

// Picks the candidate with the smallest gap between facing edges in the given direction. Equal
// gaps are settled by the smaller angle between the line of centres and the direction, and a full
// tie by list order. An unknown direction gives null.
TdxBarAccessibilityHelper* FindBestNeighbourFrom(const TRect& AOwn,
                                                 const std::vector<TdxBarAccessibilityHelper*>& ACandidates,
                                                 int ADirection, bool AWrap) {
  if (ADirection < 0 || ADirection > 3) return nullptr;
  const bool vertical = ADirection == dxBarDirUp || ADirection == dxBarDirDown;
  TdxBarAccessibilityHelper* best = nullptr;
  long long bestGap = 0;
  double bestDeviation = 0;
  const double ownX = (AOwn.Left + AOwn.Right) / 2.0, ownY = (AOwn.Top + AOwn.Bottom) / 2.0;
  for (TdxBarAccessibilityHelper* candidate : ACandidates) {
    const TRect r = candidate->ScreenRectOf(CHILDID_SELF);
    if (vertical) {
      // The columns must truly overlap; rectangles that merely share an edge coordinate do not. Up
      // and down thus stay within the column, as left and right stay within the row.
      if (!(AOwn.Left < r.Right && r.Left < AOwn.Right)) continue;
      if (ADirection == dxBarDirUp ? AOwn.Top < r.Bottom : r.Top < AOwn.Bottom) continue;
    } else {
      if (!(AOwn.Top < r.Bottom && r.Top < AOwn.Bottom)) continue;
      // An object with exactly the same left and right edges lies straight above or below, so it
      // is no horizontal neighbour.
      if (r.Left == AOwn.Left && r.Right == AOwn.Right) continue;
    }
    long long gap = 0;
    switch (ADirection) {
      case dxBarDirLeft: gap = (long long)AOwn.Left - r.Right; break;
      case dxBarDirUp: gap = (long long)AOwn.Top - r.Bottom; break;
      case dxBarDirRight: gap = (long long)r.Left - AOwn.Right; break;
      default: gap = (long long)r.Top - AOwn.Bottom; break;
    }
    // Touching edges give a gap of 0 and are accepted. For example, going left from an object with
    // Left 10, a candidate with Right 8 has gap 2, while one with Right 12 has gap -2 and is
    // dropped.
    if (gap < 0) continue;
    double angle = std::atan2((r.Top + r.Bottom) / 2.0 - ownY, (r.Left + r.Right) / 2.0 - ownX) * 180.0 / 3.14159265358979;
    // Indexed by direction, so the constants must run left, up, right, down. Screen y grows
    // downwards, which puts down at 90 and up at 270 degrees.
    static const double kShift[] = {180, 270, 0, 90};
    angle -= kShift[ADirection];
    // The angle may be a full turn off, so both readings are tried. A centre straight above gives
    // -90; less 270 that is -360, the shifted value is 0, and the deviation is 0.
    const double shifted = angle > 0 ? angle - 360 : angle + 360;
    const double deviation = std::min(std::fabs(angle), std::fabs(shifted));
    if (!best || gap < bestGap || (gap == bestGap && deviation < bestDeviation)) {
      best = candidate;
      bestGap = gap;
      bestDeviation = deviation;
    }
  }
  // Wrapping exists for left and right only. The own rectangle is moved far beyond the opposite
  // side at the same height, so going left the nearest candidate is the rightmost one in the row.
  // The repeated search passes false, which limits it to one wrap.
  if (!best && AWrap && !vertical) {
    TRect moved = AOwn;
    const int width = AOwn.Right - AOwn.Left;
    if (ADirection == dxBarDirLeft) {
      moved.Right = 0x3FFFFFFF;
      moved.Left = moved.Right - width;
    } else {
      moved.Left = -0x3FFFFFFF;
      moved.Right = moved.Left + width;
    }
    return FindBestNeighbourFrom(moved, ACandidates, ADirection, false);
  }
  return best;
}

TdxBarAccessibilityHelper* FindBestNeighbour(TdxBarAccessibilityHelper* AHelper,
                                             const std::vector<TdxBarAccessibilityHelper*>& ACandidates,
                                             int ADirection, bool AWrap) {
  if (!AHelper) return nullptr;
  return FindBestNeighbourFrom(AHelper->ScreenRectOf(CHILDID_SELF), ACandidates, ADirection, AWrap);
}

// Extends the texts until none equals another or begins another. MatchKeyTip runs a tip as soon as
// its whole text is typed, so with "F" beside "FA" the second could never be reached; here "F"
// becomes "F1".
void MakeKeyTipsUnique(TObjectList* AList) {
  auto text = [&](int i) -> String& { return static_cast<TdxBarKeyTipData*>(AList->Items(i))->Info.KeyTip; };
  const int count = AList->Count();
  // A suffix can create a new clash, so passes repeat until one changes nothing. "F", "F", "F1"
  // first become "F1", "F2", "F1"; the two "F1" then turn into "F11" and "F12", and the next pass
  // leaves all three alone.
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < count; ++i) {
      const String own = text(i);
      std::vector<int> group;
      for (int j = 0; j < count; ++j)
        if (text(j) == own) group.push_back(j);
      if (group.size() >= 2) {
        // Numbers are padded to equal width so that none begins another: ten equal texts "F" get
        // "F01" to "F10", not "F1" beside "F10".
        const int digits = int(std::to_wstring(group.size()).size());
        for (size_t k = 0; k < group.size(); ++k) {
          String suffix = std::to_wstring(k + 1);
          while (int(suffix.size()) < digits) suffix.insert(suffix.begin(), L'0');
          text(group[k]) += suffix;
        }
        changed = true;
      } else {
        for (int j = 0; j < count; ++j)
          if (j != i && text(j).compare(0, own.size(), own) == 0) {
            text(i) += L"1";
            changed = true;
            break;
          }
      }
    }
  }
}

// --- TdxBarNavigationController ------------------------------------------------------------

TdxBarNavigationController::~TdxBarNavigationController() {
  // The timer goes first so that no tick can arrive during the teardown. The container reference
  // is still held when the windows are closed, since it supplies their manager.
  FTimer.reset();
  FWaitingRoot = nullptr;
  HideKeyTipWindows();
}

// These values are only the fallback: GetSelectedObject and GetSelectedParent prefer what the bar
// control under navigation reports.
void TdxBarNavigationController::SetStoredSelection(IdxBarAccessibilityHelper* AObject,
                                                    IdxBarAccessibilityHelper* AParent) {
  FSelectedObject = AObject;
  FSelectedParent = AParent;
}

void TdxBarNavigationController::FreeTimer() { FTimer.reset(); }

void TdxBarNavigationController::StartKeyTipsWaiting(IdxBarAccessibilityHelper* ARoot) {
  if (!ARoot) throw EdxException(String());
  // Only one root can wait at a time. Asking again for the same root is harmless and does not
  // restart the running interval.
  if (IsAwaitingKeyTips() && !SameObject(ARoot, FWaitingRoot.Get())) throw EdxException(String());
  if (IsKeyTipsShown() || IsAwaitingKeyTips()) return;
  FWaitingRoot = ARoot;
  FTimer = std::make_unique<TcxTimer>(nullptr);
  FTimer->SetInterval(500);
  FTimer->SetOnTimer(TNotifyEvent(this, &TdxBarNavigationController::TimerTick));
  FTimer->SetEnabled(true);
}

void TdxBarNavigationController::TimerTick(TObject*) {
  // HandleKey clears the flag when another key comes in during the wait, and the tips then stay
  // away.
  if (dxBarMenuKeyAlone()) StopKeyTipsWaiting(true);
  else FreeTimer();
}

void TdxBarNavigationController::StopKeyTipsWaiting(bool AShowNow) {
  SetdxBarMenuKeyAlone(false);
  if (!IsAwaitingKeyTips()) return;
  FreeTimer();
  // The local reference keeps the root alive once the field is cleared. The field is cleared
  // first, so the waiting state is already over when the tips appear.
  TcxHelperRef<IdxBarAccessibilityHelper> root = FWaitingRoot;
  FWaitingRoot = nullptr;
  if (AShowNow) ShowKeyTips(root.Get(), String());
}

void TdxBarNavigationController::HideKeyTipWindows() {
  if (!FKeyTips) return;
  // The windows can only be closed through the manager of the container that opened them, so
  // FKeyTipContainer must not be replaced before this has run.
  IdxBarKeyTipWindowsManager* manager = nullptr;
  if (FKeyTipContainer) FKeyTipContainer->SupportsKeyTips(manager);
  if (manager)
    for (int i = 0; i < FKeyTips->Count(); ++i)
      static_cast<TdxBarKeyTipData*>(FKeyTips->Items(i))->CloseKeyTipWindow(manager);
  FKeyTips.reset();
}

// A different container rebuilds the tips, null just closes them, and the same container with new
// typed text only refilters the windows. Same container and same text, ignoring case, does
// nothing.
void TdxBarNavigationController::ShowKeyTips(IdxBarAccessibilityHelper* AContainer, const String& ATyped) {
  if (!SameObject(AContainer, FKeyTipContainer.Get())) {
    HideKeyTipWindows();
    FKeyTipContainer = AContainer;
    FTyped = String();
    if (AContainer) {
      FTyped = AnsiUpperCase(ATyped);
      FKeyTips = std::make_unique<TObjectList>(true);
      BarHelperOf(AContainer)->CollectKeyTips(FKeyTips.get());
      // Must come before the windows open, because it changes the texts that they show and that
      // typing is matched against.
      MakeKeyTipsUnique(FKeyTips.get());
      RefreshKeyTips();
    }
  } else if (AContainer && AnsiUpperCase(ATyped) != FTyped) {
    FTyped = AnsiUpperCase(ATyped);
    RefreshKeyTips();
  }
}

void TdxBarNavigationController::RefreshKeyTips() {
  IdxBarKeyTipWindowsManager* manager = nullptr;
  if (FKeyTipContainer) FKeyTipContainer->SupportsKeyTips(manager);
  if (!manager || !FKeyTips) return;
  for (int i = 0; i < FKeyTips->Count(); ++i) {
    auto* data = static_cast<TdxBarKeyTipData*>(FKeyTips->Items(i));
    if (!data->Info.Visible) continue;
    // With "F" typed, the windows of "F1" and "F2" stay and that of "H" closes. An empty typed
    // text shows every visible tip.
    if (!FTyped.empty() && data->KeyTipText().compare(0, FTyped.size(), FTyped) != 0)
      data->CloseKeyTipWindow(manager);
    else
      data->ShowKeyTipWindow(manager);
  }
}

bool TdxBarNavigationController::IsArrowOrTabKey(uint16_t AKey) {
  // The four arrow key codes are consecutive, from left to down. Tab counts only while Ctrl is up;
  // GetKeyState is negative for a key held down.
  return (AKey >= VK_LEFT && AKey <= VK_DOWN) || (AKey == VK_TAB && GetKeyState(VK_CONTROL) >= 0);
}

// The result says whether the key belongs to the key tips, AFound whether some tip begins with the
// typed text plus this key. Both are needed: a character that fits no tip is still taken, unless
// Alt is held. AHandler is filled only when the whole text of an enabled tip is complete.
bool TdxBarNavigationController::MatchKeyTip(uint16_t AKey, TShiftState AShift, bool& AFound,
                                             TNotifyEvent* AHandler) {
  AFound = false;
  if (AHandler) *AHandler = TNotifyEvent();
  if (IsKeyTipsShown() && AKey == VK_ESCAPE) return true;
  const wchar_t ch = KeyChar(AKey);
  if (ch < 32 || ch == L' ') return false;
  bool result = !AShift.Contains(ssAlt);
  TObjectList* list = FKeyTips.get();
  std::unique_ptr<TObjectList> temporary;
  String typed = FTyped;
  if (!IsKeyTipsShown()) {
    if (!IsAwaitingKeyTips()) return false;
    // While the tips are still awaited no list exists, so one is built from the waiting root for
    // this call alone. That lets a quick typist use a tip before its window appears.
    temporary = std::make_unique<TObjectList>(true);
    BarHelperOf(FWaitingRoot.Get())->CollectKeyTips(temporary.get());
    MakeKeyTipsUnique(temporary.get());
    list = temporary.get();
    typed = String();
  }
  const String wanted = typed + AnsiUpperCase(String(1, ch));
  for (int i = 0; list && i < list->Count(); ++i) {
    auto* data = static_cast<TdxBarKeyTipData*>(list->Items(i));
    const String text = data->KeyTipText();
    if (text.compare(0, wanted.size(), wanted) != 0) continue;
    AFound = true;
    if (AHandler && text == wanted && data->Info.Enabled) *AHandler = data->Info.OnExecute;
    // The first hit is enough: since no tip begins another, a complete text has no rival. With
    // "F1" and "F2", "F" is found without a handler, and "1" then completes "F1".
    return true;
  }
  // Only HandleKey sets the flag, so the enquiries made through ClaimsKey stay silent.
  if (FHandlingKey) GBeep();
  return result;
}

bool TdxBarNavigationController::MatchesKeyTip(uint16_t AKey, TShiftState AShift) {
  bool found = false;
  return MatchKeyTip(AKey, AShift, found, nullptr);
}

void TdxBarNavigationController::ProcessKeyTip(uint16_t AKey, TShiftState AShift) {
  bool found = false;
  TNotifyEvent handler;
  const bool handling = FHandlingKey;
  FHandlingKey = false;  // the search was made and beeped already
  MatchKeyTip(AKey, AShift, found, &handler);
  FHandlingKey = handling;
  if (found && handler) {
    // The wait ends before the command runs, so a timer tick during the command cannot bring up
    // key tips.
    FWaitingRoot = nullptr;
    FreeTimer();
    handler(nullptr);
    return;
  }
  TcxHelperRef<IdxBarAccessibilityHelper> container = FKeyTipContainer;
  // No tips are open yet, so the waiting root becomes the container and its tips open already
  // narrowed to this first character.
  if (!container) {
    container = FWaitingRoot;
    FWaitingRoot = nullptr;
    FreeTimer();
  }
  ShowKeyTips(container.Get(), FTyped + AnsiUpperCase(String(1, KeyChar(AKey))));
}

// Offers the key first to the awaited or shown key tips, then to the exit keys, then to the target
// itself, and only last uses it to move the selection. Each stage returns once it has dealt with
// the key.
void TdxBarNavigationController::HandleKey(uint16_t AKey, TShiftState AShift, IdxBarAccessibilityHelper* ASelected,
                                           IdxBarAccessibilityHelper* AParent) {
  FHandlingKey = true;
  // Resets the flag on every way out, including an exception from a key tip's command.
  struct TClear {
    bool& Flag;
    ~TClear() { Flag = false; }
  } clear{FHandlingKey};
  if (IsAwaitingKeyTips()) {
    SetdxBarMenuKeyAlone(false);
    bool found = false;
    if (MatchKeyTip(AKey, AShift, found, nullptr)) {
      if (found) {
        ProcessKeyTip(AKey, AShift);
        StopKeyTipsWaiting(false);
      }
      return;
    }
  } else if (IsKeyTipsShown() && AKey != VK_ESCAPE) {
    bool found = false;
    if (MatchKeyTip(AKey, AShift, found, nullptr)) {
      if (found) ProcessKeyTip(AKey, AShift);
      return;
    }
    // The key is not one for the tips, an arrow for instance, so they close and the key goes on as
    // plain navigation. Escape is kept out of this branch because it steps back one level further
    // down.
    ShowKeyTips(nullptr, String());
    StopKeyTipsWaiting(false);
  }
  // Counted references, because dropping or moving the selection below can clear the controller's
  // own.
  TcxHelperRef<IdxBarAccessibilityHelper> selected = ASelected ? ASelected : GetSelectedObject();
  TcxHelperRef<IdxBarAccessibilityHelper> parent = AParent ? AParent : GetSelectedParent();
  IdxBarAccessibilityHelper* target = selected ? selected.Get() : parent.Get();
  if (AKey == VK_ESCAPE && IsKeyTipsShown()) {
    BarHelperOf(FKeyTipContainer.Get())->EscapeFromKeyTips();
    return;
  }
  if (!target) return;
  if (AKey == VK_MENU || AKey == VK_ESCAPE || AKey == VK_F10) {
    uint16_t key = AKey;
    // Only Escape is offered to the target before the selection is dropped; Alt and F10 always
    // leave.
    if (AKey == VK_ESCAPE && target->ConsumeNavigationKey(key)) return;
    target->DropSelection(nullptr);
    return;
  }
  uint16_t key = AKey;
  if (target->ConsumeNavigationKey(key)) return;
  IdxBarAccessibilityHelper* found = nullptr;
  if (!selected) {
    // With a parent but no selection, any navigation key just enters at the first selectable
    // object, whatever its direction.
    found = parent ? BarHelperOf(parent.Get())->FindFirstSelectable(true) : nullptr;
  } else if (AKey == VK_TAB) {
    found = selected->FindTabNeighbour(AShift);
  } else {
    int direction;
    switch (AKey) {
      case VK_LEFT: direction = dxBarDirLeft; break;
      case VK_UP: direction = dxBarDirUp; break;
      case VK_RIGHT: direction = dxBarDirRight; break;
      case VK_DOWN: direction = dxBarDirDown; break;
      // Other keys that get this far act like right, or like left with Shift.
      default: direction = AShift.Contains(ssShift) ? dxBarDirLeft : dxBarDirRight; break;
    }
    found = selected->FindNeighbour(direction);
  }
  TransferSelection(AKey == VK_TAB, found, selected.Get());
}

// Arrows and Tab are wanted in every state. Alt and F10 count only while no bar control is active
// and no quick control is open, F10 also needing the manager's UseF10ForMenu. Whatever is refused
// so far is put to the selected object, or to the parent if nothing is selected.
bool TdxBarNavigationController::WantsKey(uint16_t AKey) {
  bool result = IsArrowOrTabKey(AKey);
  if (!result) {
    if (GetActiveBarControl() || dxBarOpenQuickControl()) result = false;
    else if (AKey == VK_MENU) result = true;
    else if (AKey == VK_F10) {
      IdxBarAccessibilityHelper* parent = GetSelectedParent();
      TdxBarManager* manager = parent ? parent->OwningManager() : nullptr;
      result = manager && manager->UseF10ForMenu;
    }
  }
  if (!result) {
    if (IdxBarAccessibilityHelper* selected = GetSelectedObject()) result = selected->TreatsAsNavigationKey(AKey);
    else if (IdxBarAccessibilityHelper* parent = GetSelectedParent()) result = parent->TreatsAsNavigationKey(AKey);
  }
  return result;
}

bool TdxBarNavigationController::ClaimsKey(uint16_t AKey, TShiftState AShift) {
  if (WantsKey(AKey)) {
    IdxBarAccessibilityHelper* parent = GetSelectedParent();
    // A wanted key is claimed only if the selected parent lets navigation into its children;
    // otherwise the key tips still get their chance below.
    if (parent && parent->AllowsChildNavigation(AKey)) return true;
  }
  if (IsAwaitingKeyTips() || IsKeyTipsShown()) return MatchesKeyTip(AKey, AShift);
  return false;
}

void TdxBarNavigationController::TransferSelection(bool AByTab, IdxBarAccessibilityHelper* ANewObject,
                                                   IdxBarAccessibilityHelper* AOldObject) {
  // A search that found nothing leaves the present selection untouched.
  if (!ANewObject) return;
  TcxHelperRef<IdxBarAccessibilityHelper> keepNew = ANewObject;
  TcxHelperRef<IdxBarAccessibilityHelper> old = AOldObject ? AOldObject : GetSelectedObject();
  if (SameObject(old.Get(), ANewObject)) return;
  // Dropping must precede taking, since the basic DropSelection empties the stored selection and
  // would wipe out the new one. The references above keep both objects alive in between.
  if (old) old->DropSelection(ANewObject);
  ANewObject->TakeSelection(AByTab);
}

void TdxBarNavigationController::BeginNavigationAt(IdxBarAccessibilityHelper* ARoot) {
  if (!ARoot) return;
  if (IdxBarAccessibilityHelper* object = ARoot->FindDefaultObject()) {
    // Set only once there is an object to select, and before it is selected, so that
    // IsNavigatedBarControl already answers for the new state.
    FNavigationMode = true;
    object->TakeSelection(false);
  }
}

void TdxBarNavigationController::EndKeyboardControl() {
  SetdxBarMenuKeyAlone(false);
  if (IdxBarAccessibilityHelper* selected = GetSelectedObject())
    if (TdxBarManager* manager = selected->OwningManager()) manager->HideHint();
  DropCurrentSelection();
  // Asked afresh: once the bar control's selected item is dropped, GetSelectedObject may fall back
  // to the stored object, which has to be dropped too.
  if (IdxBarAccessibilityHelper* selected = GetSelectedObject()) selected->DropSelection(nullptr);
  ShowKeyTips(nullptr, String());
  StopKeyTipsWaiting(false);
}

void TdxBarNavigationController::ForgetObject(IdxBarAccessibilityHelper* AObject) {
  if (!AObject) return;
  if (SameObject(FSelectedObject.Get(), AObject)) FSelectedObject = nullptr;
  // Without its parent the stored object has no place either, so both are cleared.
  if (SameObject(FSelectedParent.Get(), AObject)) {
    FSelectedObject = nullptr;
    FSelectedParent = nullptr;
  }
  if (SameObject(FKeyTipContainer.Get(), AObject)) ShowKeyTips(nullptr, String());
  if (SameObject(FWaitingRoot.Get(), AObject)) {
    FWaitingRoot = nullptr;
    FreeTimer();
  }
}

void TdxBarNavigationController::DropCurrentSelection() {
  if (IdxBarAccessibilityHelper* selected = GetSelectedObject()) selected->DropSelection(nullptr);
}

TCustomdxBarControl* TdxBarNavigationController::GetNavigationBarControl() {
  TCustomdxBarControl* active = GetActiveBarControl();
  // The mark's pop-up is shown without taking the activation: while it is open
  // the keys move in it all the same.
  if (!active) {
    TdxBarQuickControl* quick = dxBarOpenQuickControl();
    return quick && quick->HandleAllocated() && IsWindowVisible(quick->Handle()) ? quick : nullptr;
  }
  // A disabled active control, or one whose manager is customizing or designing, gives null; the
  // quick control is not tried instead.
  if (!active->HandleAllocated() || !IsWindowEnabled(active->Handle())) return nullptr;
  TdxBarManager* manager = active->GetBarManager();
  if (manager && manager->IsCustomizingOrDesigning()) return nullptr;
  return active;
}

bool TdxBarNavigationController::IsNavigatedBarControl(TCustomdxBarControl* ABarControl) {
  return FNavigationMode && ABarControl && ABarControl == GetNavigationBarControl();
}

IdxBarAccessibilityHelper* TdxBarNavigationController::GetSelectedObject() {
  // The live selection of the bar control wins over the stored one, which serves when no such
  // control exists or it has no selected item.
  if (TCustomdxBarControl* control = GetNavigationBarControl())
    if (TdxBarItemControl* selected = control->GetSelectedItemControl())
      return QueryBarAccessibilityHelper(selected);
  return FSelectedObject.Get();
}

IdxBarAccessibilityHelper* TdxBarNavigationController::GetSelectedParent() {
  if (TCustomdxBarControl* control = GetNavigationBarControl()) return QueryBarAccessibilityHelper(control);
  return FSelectedParent.Get();
}
