// Drag and drop between controls: the drag starts at once or after the
// threshold, targets accept or refuse, a drop reaches the target's
// OnDragDrop and the source's OnEndDrag, and Esc cancels.
#include <gtest/gtest.h>

#include "controls_test_support.h"

using namespace controls_test;

namespace {

// Drags a shape onto a panel and compares the order of the events that fire with an expected log.
// One TDragEvents object receives the events of both ends, and TDragScene builds a shown host with
// the source and target wired to it. A test begins the drag on the source, feeds it mouse messages
// through PostToDrag, and reads the log. Expected decides the outcome: the target accepts a drag
// only from that object.
struct TDragEvents : TObject {
  TObject* Expected = nullptr;
  std::vector<std::wstring> Log;
  void Start(TObject*, TDragObject*&) { Log.push_back(L"start"); }
  void Over(TObject*, TObject* Source, int, int, TDragState State, bool& Accept) {
    if (State == dsDragEnter) Log.push_back(L"enter");
    Accept = Source == Expected;
  }
  void Drop(TObject*, TObject* Source, int X, int Y) {
    Log.push_back(L"drop " + std::to_wstring(X) + L"," + std::to_wstring(Y) + (Source == Expected ? L" source" : L""));
  }
  void End(TObject*, TObject* Target, int, int) { Log.push_back(Target ? L"end on target" : L"end nowhere"); }
};

struct TDragScene {
  // Declared before the host so that it is destroyed after it: the handlers of the controls point
  // into this object.
  TDragEvents ev;
  THost host{nullptr};
  TMyShape* source;
  TMyPanel* target;
  TDragScene() {
    host.SetBounds(100, 100, 300, 200);
    source = new TMyShape(&host);
    source->SetBounds(10, 10, 40, 40);
    source->SetParent(&host);
    target = new TMyPanel(&host);
    target->SetBounds(150, 10, 100, 100);
    target->SetParent(&host);
    ev.Expected = source;
    source->OnStartDrag = TStartDragEvent(&ev, &TDragEvents::Start);
    source->OnEndDrag = TEndDragEvent(&ev, &TDragEvents::End);
    target->OnDragOver = TDragOverEvent(&ev, &TDragEvents::Over);
    target->OnDragDrop = TDragDropEvent(&ev, &TDragEvents::Drop);
    host.Show();
    host.Update();
  }
};

TEST(ControlDragTest, ADropOnAnAcceptingTargetReachesBothEnds) {
  TDragScene s;
  s.source->BeginDrag(true);
  EXPECT_TRUE(s.source->Dragging());
  // The point (30, 40) of the target is (180, 50) in the host, whose panel starts at (150, 10).
  // The drop must report 30,40 again, so it is converted back to the target's own coordinates.
  const TPoint at = s.target->ClientToScreen(TPoint{30, 40});
  PostToDrag(WM_MOUSEMOVE, at);
  PostToDrag(WM_LBUTTONUP, at);
  EXPECT_FALSE(s.source->Dragging());
  EXPECT_EQ(s.ev.Log, (std::vector<std::wstring>{L"start", L"enter", L"drop 30,40 source", L"end on target"}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST(ControlDragTest, ARefusedDropEndsNowhere) {
  TDragScene s;
  // No source equals null, so Over answers false; the release then skips Drop and gives End a null
  // target.
  s.ev.Expected = nullptr;  // the target refuses everything
  s.source->BeginDrag(true);
  const TPoint at = s.target->ClientToScreen(TPoint{30, 40});
  PostToDrag(WM_MOUSEMOVE, at);
  PostToDrag(WM_LBUTTONUP, at);
  EXPECT_EQ(s.ev.Log, (std::vector<std::wstring>{L"start", L"enter", L"end nowhere"}));
}

// The threshold is larger than the screen, so no real mouse movement on the
// shared display can start the drag early.
TEST(ControlDragTest, ADelayedDragStartsOnlyPastTheThreshold) {
  TDragScene s;
  s.source->BeginDrag(false, 3000);
  // The threshold is measured from where the mouse is now, so the posted points are built from
  // this position.
  const TPoint start = Mouse->CursorPos();
  // Both axes are one pixel short of 3000, although the diagonal distance is about 4242: the axes
  // are compared separately, not as a distance.
  PostToDrag(WM_MOUSEMOVE, TPoint{start.X + 2999, start.Y - 2999});
  EXPECT_TRUE(s.ev.Log.empty()) << "still inside the threshold";
  EXPECT_EQ(DragObject(), nullptr);
  // Exactly 3000 on one axis is enough to start.
  PostToDrag(WM_MOUSEMOVE, TPoint{start.X, start.Y + 3000});
  EXPECT_EQ(s.ev.Log, (std::vector<std::wstring>{L"start"}));
  EXPECT_NE(DragObject(), nullptr);
  // False ends the drag without a drop, so the target reported is null.
  s.source->EndDrag(false);
  EXPECT_EQ(s.ev.Log.back(), L"end nowhere");
}

TEST(ControlDragTest, EscapeCancelsTheDrag) {
  TDragScene s;
  s.source->BeginDrag(true);
  PostToDrag(WM_MOUSEMOVE, s.target->ClientToScreen(TPoint{30, 40}));
  // Posted to the host's window, since the dragged shape has none of its own.
  PostMessageW(s.host.Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
  PumpMessages();
  EXPECT_FALSE(s.source->Dragging());
  EXPECT_EQ(s.ev.Log.back(), L"end nowhere");
  EXPECT_EQ(DragObject(), nullptr);
}

TEST(ControlDragTest, FreeingTheSourceEndsItsDrag) {
  TDragScene s;
  s.source->BeginDrag(true);
  // Unhooked first, so the deletion is judged by the drag object and the mouse capture alone.
  s.source->OnEndDrag = nullptr;
  delete s.source;
  EXPECT_EQ(DragObject(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
