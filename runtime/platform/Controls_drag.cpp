// Drag and drop between controls, and the drag that docks a control (its
// DragKind is dkDock): over a dock site that takes it the control docks
// there, elsewhere it floats. A drag holds the mouse through a hidden window
// of its own; moves and the release reach it through the message loop, so
// nothing here waits.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Controls.h"
#include "Controls_internal.h"

// Carries one drag at a time from BeginDrag to its end in the single object Current() returns.
// BeginDrag sets Source and captures the mouse; the drag object is made once the threshold is
// passed, or at once for an immediate drag. Each move then finds a target and sends it enter, move
// or leave through CM_DRAG, which CMDrag turns into DragOver or DockOver. Done clears the state
// before it reports the end. Handlers run at nearly every step and may end the drag, so Source and
// Object must be checked again after calling out.
struct TDragLoop {
  TControl* Source = nullptr;      // the control being dragged from
  TDragObject* Object = nullptr;   // null until the threshold is passed
  HWND Window = nullptr;           // holds the capture
  // In screen coordinates, like the positions passed to MoveTo.
  TPoint StartPos;
  int Threshold = 0;
  // The latest answer of the target under the mouse; Done goes by it when the button is released.
  bool Accepted = false;
  bool Docking = false;            // a dock drag: Object is a TDragDockObject

  static TDragLoop& Current() {
    static TDragLoop loop;
    return loop;
  }

  void WndProc(TMessage& Message);
  void Forget(TControl* Control);
  void Start();
  void MoveTo(TPoint Pos);
  void Done(bool Drop);
  LRESULT SendDrag(TControl* Target, TDragMessage Msg, TPoint Pos);
  bool Step(TControl* Target, TPoint Pos);
  // The dock drag's steps.
  void StartDock();
  void MoveDock(TPoint Pos);
  void DropDock(TDragDockObject* Obj, bool Drop, bool WasAccepted);
};

namespace {
// Goes by Source, not Object, so a drag still short of its threshold counts and can be cancelled.
bool Active() { return TDragLoop::Current().Source != nullptr; }
}

TDragObject* DragObject() { return TDragLoop::Current().Object; }

void CancelDrag() {
  if (Active()) TDragLoop::Current().Done(false);
}

LRESULT TDragLoop::SendDrag(TControl* Target, TDragMessage Msg, TPoint Pos) {
  // No target reads as a refusal.
  if (!Target) return 0;
  TDragRec rec{Pos, Object, Target, Docking};
  return Target->Perform(CM_DRAG, WPARAM(Msg), reinterpret_cast<LPARAM>(&rec));
}

void TDragLoop::Start() {
  if (Docking) {
    StartDock();
    return;
  }
  TDragObject* obj = nullptr;
  Source->DoStartDrag(obj);
  // The source may have ended the drag (or been freed) in OnStartDrag.
  if (!Source) return;
  if (!obj) obj = new TDragControlObjectEx(Source);
  Object = obj;
  Object->FDragPos = StartPos;
  // With Object set, this goes past the threshold test and tells the target under the mouse
  // straight away.
  MoveTo(StartPos);
}

void TDragLoop::MoveTo(TPoint Pos) {
  if (!Source) return;
  if (!Object) {
    // Either axis alone can start the drag. With a threshold of 5, a move of (4, 4) waits and one
    // of (5, 0) starts; a threshold of 0 starts at the first mouse move.
    if (std::abs(Pos.X - StartPos.X) < Threshold && std::abs(Pos.Y - StartPos.Y) < Threshold) return;
    if (Docking) {
      // The control is gripped where the button went down.
      Start();
      // StartDock worked from the point where the button went down, so the control still has to
      // catch up with the mouse.
      if (Source && Object) MoveDock(Pos);
      return;
    }
    // A plain drag begins where the threshold was passed, unlike a dock drag, which keeps the
    // original point for its grip.
    StartPos = Pos;
    Start();
    return;
  }
  if (Docking) {
    MoveDock(Pos);
    return;
  }
  TControl* target = FindDragTarget(Pos, false);
  Accepted = Step(target, Pos);
  // A handler called by Step may have ended the drag, and Object with it.
  if (!Source || !Object) return;
  if (target) Object->FDragTargetPos = target->ScreenToClient(Pos);
  ::SetCursor(GetCursorHandle(Object->GetDragCursor(Accepted, Pos.X, Pos.Y)));
}

// Tells the target under the mouse of the move, the one it left first;
// answers whether the target takes the drop.
bool TDragLoop::Step(TControl* Target, TPoint Pos) {
  TControl* old = Object->FDragTarget;
  Object->FDragPos = Pos;
  // While the target stays the same it gets moves only; enter and leave are sent on a change.
  if (Target == old) return Target && SendDrag(Target, dmDragMove, Pos) != 0;
  if (old) SendDrag(old, dmDragLeave, Pos);
  if (!Source || !Object) return false;
  // Stored before the enter message, so that Forget can clear it if the target is destroyed in its
  // own handler.
  Object->FDragTarget = Target;
  return Target && SendDrag(Target, dmDragEnter, Pos) != 0;
}

void TDragLoop::Done(bool Drop) {
  // The state is copied and cleared before anything else. ReleaseCapture sends WM_CAPTURECHANGED
  // to the window, which calls Done again; that inner call finds only nulls and returns.
  TControl* source = Source;
  TDragObject* obj = Object;
  HWND wnd = Window;
  Source = nullptr;
  Object = nullptr;
  Window = nullptr;
  if (wnd) {
    if (GetCapture() == wnd) ReleaseCapture();
    DeallocateHWnd(wnd);
  }
  // The threshold was never passed: it was a mere click, and no drag event is raised.
  if (!obj) return;
  if (Docking) {
    DropDock(static_cast<TDragDockObject*>(obj), Drop, Accepted);
    return;
  }
  TControl* target = obj->FDragTarget;
  const TPoint pos = obj->FDragPos;
  const bool accepted = Drop && target && Accepted;
  obj->FCancelling = !Drop;
  if (target) {
    TDragRec rec{pos, obj, target, false};
    if (accepted) {
      // Set before the message, so the drop handler already sees the drag as dropped.
      obj->FDropped = true;
      target->Perform(CM_DRAG, WPARAM(dmDragDrop), reinterpret_cast<LPARAM>(&rec));
    } else {
      // A target that was entered but gets no drop hears a leave, so it can undo any feedback it
      // shows.
      target->Perform(CM_DRAG, WPARAM(dmDragLeave), reinterpret_cast<LPARAM>(&rec));
    }
  }
  const TPoint tp = accepted && target ? target->ScreenToClient(pos) : TPoint{};
  (void)source;
  try {
    obj->Finished(accepted ? static_cast<TObject*>(target) : nullptr, tp.X, tp.Y, accepted);
  } catch (...) {
    // The object goes even if the end handler throws. One without AutoFree is left to whoever
    // supplied it.
    if (obj->AutoFree()) delete obj;
    throw;
  }
  if (obj->AutoFree()) delete obj;
}

void TDragLoop::StartDock() {
  TDragDockObject* obj = nullptr;
  Source->DoStartDock(obj);
  if (!Source) return;
  if (!obj) obj = new TDragDockObjectEx(Source);
  Object = obj;
  // Where the mouse grips the control, kept while it moves at its floating size.
  // A floating control moves with the mouse as it is gripped (its host's
  // caption lies outside it); a docked one, gripped by a tab or by code with
  // the mouse elsewhere, comes out with its nearest edge under the mouse.
  const TRect r = obj->FDockRect;
  const bool asGripped = Source->Floating();
  // Gives the grip as a share of the size, so that it still fits when the control changes to its
  // undock size. An offset of 50 in 200 gives 0.25. An offset of -10, as on a floating host's
  // border, stays -0.05 when floating but becomes 0 for a docked control. An empty size gives 0.
  auto grip = [asGripped](int Offset, int Size) {
    if (Size <= 0) return 0.0;
    const double at = double(Offset) / Size;
    return asGripped ? at : std::clamp(at, 0.0, 1.0);
  };
  obj->FMouseDeltaX = grip(StartPos.X - r.Left, r.Right - r.Left);
  obj->FMouseDeltaY = grip(StartPos.Y - r.Top, r.Bottom - r.Top);
  obj->FDragPos = StartPos;
  MoveDock(StartPos);
}

void TDragLoop::MoveDock(TPoint Pos) {
  auto* obj = static_cast<TDragDockObject*>(Object);
  TControl* client = obj->Control();
  if (!client) return;
  const int w = client->UndockWidth(), h = client->UndockHeight();
  // With a grip of 0.25 and an undock width of 120, the left edge lies 30 pixels left of the
  // mouse: Pos.X 500 gives 470.
  const int left = Pos.X - int(std::lround(obj->FMouseDeltaX * w));
  const int top = Pos.Y - int(std::lround(obj->FMouseDeltaY * h));
  const TRect floating{left, top, left + w, top + h};
  TWinControl* site = vamire_controls::FindDockSite(client, Pos);
  // Step reaches the site's DockOver, which writes the site's rectangle into FDockRect.
  Accepted = Step(site, Pos);
  if (!Source || !Object) return;
  obj->FFloating = !Accepted;
  // Must follow Step: a site that refused has already put its own rectangle there, and the drop
  // floats the control at whatever FDockRect holds.
  if (!Accepted) obj->FDockRect = floating;
  if (site) obj->FDragTargetPos = site->ScreenToClient(Pos);
  obj->DrawDragDockImage();
  ::SetCursor(GetCursorHandle(obj->GetDragCursor(true, Pos.X, Pos.Y)));
}

// The drop: into the site that accepted it (its host letting it go), else
// floating where the frame was. Refused or cancelled, the control stays.
void TDragLoop::DropDock(TDragDockObject* Obj, bool Drop, bool WasAccepted) {
  // The frame is topmost, so it is hidden before handlers run and windows move.
  Obj->EraseDragDockImage();
  // The cast holds because MoveDock takes its targets from FindDockSite, which returns only
  // windowed controls.
  auto* site = static_cast<TWinControl*>(Obj->FDragTarget);
  TControl* client = Obj->Control();
  const TPoint pos = Obj->FDragPos;
  Obj->FCancelling = !Drop;
  TObject* target = nullptr;
  TPoint at{};
  bool done = false;
  try {
    if (Drop && client && site && WasAccepted) {
      TWinControl* host = client->HostDockSite();
      // Only a different host is asked for leave; a drop back on the same site needs none. If the
      // host refuses, the control stays where it is and does not float either, and Finished
      // reports the drag as not accepted.
      if (!host || host == site || host->DoUnDock(site, client)) {
        Obj->FDropped = true;
        TDragRec rec{pos, Obj, site, true};
        site->Perform(CM_DRAG, WPARAM(dmDragDrop), reinterpret_cast<LPARAM>(&rec));
        target = site;
        at = site->ScreenToClient(pos);
        done = true;
      }
    } else {
      // Reached on a cancel or when the last site refused; that site hears a leave before the
      // control floats.
      if (site) {
        TDragRec rec{pos, Obj, site, true};
        site->Perform(CM_DRAG, WPARAM(dmDragLeave), reinterpret_cast<LPARAM>(&rec));
      }
      if (Drop && client && client->ManualFloat(Obj->FDockRect)) {
        Obj->FDropped = true;
        // The end event names the floating host as target, or the control itself when it floats
        // without one.
        target = client->HostDockSite();
        if (!target) target = client;
        at = TPoint{Obj->FDockRect.Left, Obj->FDockRect.Top};
        done = true;
      }
    }
    Obj->Finished(target, at.X, at.Y, done);
  } catch (...) {
    if (Obj->AutoFree()) delete Obj;
    throw;
  }
  if (Obj->AutoFree()) delete Obj;
}

void TDragLoop::WndProc(TMessage& Message) {
  try {
    switch (Message.Msg) {
      case WM_MOUSEMOVE: {
        // The hidden window has the capture, so the points are relative to it and are often
        // negative; the casts to short keep the sign.
        POINT p{short(LOWORD(Message.LParam)), short(HIWORD(Message.LParam))};
        ClientToScreen(Window, &p);
        MoveTo(TPoint{p.x, p.y});
        return;
      }
      case WM_LBUTTONUP: {
        POINT p{short(LOWORD(Message.LParam)), short(HIWORD(Message.LParam))};
        ClientToScreen(Window, &p);
        // A last move brings target and answer up to the release point. Without an object the drag
        // never began, and a move here could start one on a plain click.
        if (Object) MoveTo(TPoint{p.x, p.y});
        Done(true);
        return;
      }
      case WM_RBUTTONDOWN:
      case WM_CAPTURECHANGED:
        // The capture passing to this same window is no loss; passing to any other cancels the
        // drag.
        if (Message.Msg == WM_CAPTURECHANGED && reinterpret_cast<HWND>(Message.LParam) == Window) break;
        Done(false);
        return;
      case CN_KEYDOWN:
      case WM_KEYDOWN:
        if (Message.WParam == VK_ESCAPE) {
          Done(false);
          Message.Result = 1;
          return;
        }
        // Other keys are marked as handled, so typing during a drag has no effect elsewhere.
        Message.Result = 1;
        return;
      case CN_KEYUP:
      case CN_CHAR:
        Message.Result = 1;
        return;
    }
  } catch (...) {
    // An exception must not travel out through the system's window procedure call, so it is
    // reported here.
    HandleCallbackException(nullptr);
    return;
  }
  Message.Result = DefWindowProcW(Window, Message.Msg, Message.WParam, Message.LParam);
}

// The order matters: target and dragged control are cleared before Done, which then sends no leave
// to the dying control and raises no end event on it. If only the target dies, the drag goes on
// and the next move finds a new one.
void TDragLoop::Forget(TControl* Control) {
  if (Object && Object->FDragTarget == Control) Object->FDragTarget = nullptr;
  if (auto* co = dynamic_cast<TBaseDragControlObject*>(Object); co && co->Control() == Control) co->SetControl(nullptr);
  if (Source == Control) Done(false);
}

// --- TControl side -----------------------------------------------------------------------
void TControl::BeginDrag(bool Immediate, int Threshold) {
  if (ComponentState().Contains(csDesigning)) return;
  TDragLoop& loop = TDragLoop::Current();
  // The state is shared, so a second drag cannot begin until the first has ended.
  if (loop.Source) return;
  // A negative threshold asks for the mouse's default distance.
  if (Threshold < 0) Threshold = Mouse->DragThreshold();
  loop.Source = this;
  loop.Threshold = Threshold;
  loop.Accepted = false;
  loop.Docking = FDragKind == dkDock;
  loop.StartPos = Mouse->CursorPos();
  loop.Window = AllocateHWnd(TWndMethod(&loop, &TDragLoop::WndProc));
  // Done by now: the fields the window procedure reads are filled in before mouse messages can
  // reach it.
  SetCapture(loop.Window);
  if (Immediate) loop.Start();
}

void TControl::EndDrag(bool Drop) {
  // Only the control that began the drag can end it this way; CancelDrag ends it whoever began it.
  if (Dragging()) TDragLoop::Current().Done(Drop);
}

bool TControl::Dragging() const { return TDragLoop::Current().Source == this; }

void TControl::DoStartDrag(TDragObject*& DragObject) {
  if (OnStartDrag) OnStartDrag(this, DragObject);
}

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  Accept = false;
  if (OnDragOver) {
    // Having a handler means yes unless it says no; without one, the control refuses every drag.
    Accept = true;
    OnDragOver(this, Source, X, Y, State, Accept);
  }
}

void TControl::DragDrop(TObject* Source, int X, int Y) {
  if (OnDragDrop) OnDragDrop(this, Source, X, Y);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y) {
  if (OnEndDrag) OnEndDrag(this, Target, X, Y);
}

void TControl::CMDrag(TMessage& Message) {
  auto* rec = reinterpret_cast<TDragRec*>(Message.LParam);
  Message.Result = 0;
  if (!rec) return;
  // A dock drag goes to the site methods, but only on a windowed control; otherwise the message is
  // handled as a plain drag below.
  auto* site = rec->Docking ? dynamic_cast<TWinControl*>(this) : nullptr;
  if (site) {
    auto* source = static_cast<TDragDockObject*>(rec->Source);
    const TPoint p = ScreenToClient(rec->Pos);
    switch (TDragMessage(Message.WParam)) {
      case dmDragEnter:
      case dmDragLeave:
      case dmDragMove: {
        // A dock site accepts by default, even without an OnDockOver handler, whereas DragOver
        // starts from a refusal.
        bool accept = true;
        // The same number is read as TDragMessage and as TDragState, so enter, leave and move must
        // keep equal values in both enums.
        site->DockOver(source, p.X, p.Y, TDragState(Message.WParam), accept);
        Message.Result = accept ? 1 : 0;
        return;
      }
      case dmDragDrop: site->DockDrop(source, p.X, p.Y); return;
      default: break;
    }
  }
  switch (TDragMessage(Message.WParam)) {
    case dmDragEnter:
    case dmDragLeave:
    case dmDragMove: {
      const TPoint p = ScreenToClient(rec->Pos);
      bool accept = true;
      // Instance() gives the handler the dragged control itself when the object stands for a
      // control, rather than the drag object.
      DragOver(rec->Source ? rec->Source->Instance() : nullptr, p.X, p.Y, TDragState(Message.WParam), accept);
      Message.Result = accept ? 1 : 0;
      break;
    }
    case dmDragDrop: {
      const TPoint p = ScreenToClient(rec->Pos);
      DragDrop(rec->Source ? rec->Source->Instance() : nullptr, p.X, p.Y);
      break;
    }
    case dmFindTarget: {
      TControl* c = nullptr;
      if (auto* w = dynamic_cast<TWinControl*>(this)) c = w->ControlAtPos(ScreenToClient(rec->Pos), false);
      // Answers with a child control at the point, or with this control if there is none, as a
      // pointer carried in the message result.
      Message.Result = reinterpret_cast<LRESULT>(c ? c : this);
      break;
    }
    default: break;
  }
}

// --- Drag objects ------------------------------------------------------------------------
TCursor TDragObject::GetDragCursor(bool Accepted, int, int) { return Accepted ? crDrag : crNoDrop; }

TObject* TBaseDragControlObject::Instance() { return FControl; }

// The dragged control hears the end: refused drags as cancelled, with no target.
void TBaseDragControlObject::Finished(TObject* Target, int X, int Y, bool Accepted) {
  // Null once the dragged control has been destroyed, so nobody is left to tell.
  if (!FControl) return;
  if (!Accepted) {
    FControl->DragCanceled();
    Target = nullptr;
  }
  FControl->DoEndDrag(Target, X, Y);
}

TCursor TDragControlObject::GetDragCursor(bool Accepted, int X, int Y) {
  // The control's own cursor shows only over a target that accepts; a refusal falls back to the
  // no-drop cursor.
  if (Accepted && FControl) return FControl->DragCursor();
  return TDragObject::GetDragCursor(Accepted, X, Y);
}

TDragImageList* TDragControlObject::GetDragImages() { return nullptr; }
void TDragControlObject::HideDragImage() {}
void TDragControlObject::ShowDragImage() {}

namespace vamire_controls {

// Harmless for a control that has no part in a drag, since Forget acts only on pointers that match
// it.
void DragControlDestroyed(TControl* Control) { TDragLoop::Current().Forget(Control); }

}  // namespace vamire_controls
