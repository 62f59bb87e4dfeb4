// Dragging items and links while the bars are customized: a link moves or is
// copied to another place, a link dropped off every bar goes, a short drag
// along the bar toggles the group separator in front of it, and an item dropped
// on the customization form's category list changes its category. The drag
// runs its own modal loop with the mouse captured; an inverted insertion mark
// shows where the drop would land.
#pragma once

#include <windows.h>

#include "dxBar_win.h"

class TCustomdxBarControl;
class TcxObjectLink;

// What a drag would do now.
enum TdxBarDragState : uint8_t { dgsIdle = 0, dgsNoDrop = 1, dgsGroupSeparator = 2, dgsCategory = 3, dgsCopy = 4, dgsMove = 5 };

class TdxBarDragInfo : public TObject {
  VAMIRE_CLASS(TdxBarDragInfo, TObject)
 public:
  explicit TdxBarDragInfo(TdxBarManager* AManager) : FManager(AManager) {}
  ~TdxBarDragInfo() override;

  TdxBarManager* Manager() const { return FManager; }
  TdxBarItem* DraggedItem() const { return FDraggedItem; }
  void SetDraggedItem(TdxBarItem* Value) { FDraggedItem = Value; }
  TdxBarItemLink* DraggedLink() const { return FDraggedLink; }
  void SetDraggedLink(TdxBarItemLink* Value) { FDraggedLink = Value; }
  TdxBarDragState State() const { return FState; }
  // A window the drag's source leaves behind; destroyed when the drag ends.
  HWND SourceWindow = nullptr;

  // The whole drag: begin, the loop, and the end also when an exception passes.
  void DragItem(TdxBarItem* AItem, TdxBarItemLink* ALink);
  void BeginDrag(TdxBarItem* AItem, TdxBarItemLink* ALink);
  void RunDragLoop();
  void EndDrag();
  void FinishDrop();
  // What lies under a screen point: the bar control, the link, and where on it.
  void UpdateDragOver(const TPoint& AScreenPoint);
  void RefreshCursorAndLine();
  void ShowDragLine(bool Visible);
  void SetState(TdxBarDragState Value);
  void SetOverLink(TdxBarItemLink* Value);
  void SetOverBeginGroup(bool Value);
  void SetOverFirstPart(bool Value);
  void SetOverVertical(bool Value);
  void LockUpdates() { ++FLockCount; }
  void UnlockUpdates();

  bool CanDropHere() const;
  bool IsCopy() const;
  // The drop would leave everything where it is.
  bool IsNoOpMove() const;
  // The customization form's category list while an item is dragged from it at design time.
  virtual HWND GetCategoryList() const { return nullptr; }

  TCustomdxBarControl* OverBarControl() const;
  TdxBarItemLink* OverLink() const { return FOverLink; }
  bool OverBeginGroup() const { return FOverBeginGroup; }
  bool OverFirstPart() const { return FOverFirstPart; }
  bool OverVertical() const { return FOverVertical; }
  bool LineVisible() const { return FLineVisible; }
  const TRect& LineRect() const { return FLineRect; }
  bool LineFirstPart() const { return FLineFirstPart; }
  bool LineVertical() const { return FLineVertical; }
  HWND CaptureWindow() const { return FCaptureWindow; }
  // Sets the over fields directly, for the query tables of the tests.
  void SetOverForTest(TCustomdxBarControl* ABarControl, TdxBarItemLink* ALink, bool ABeginGroup, bool AFirstPart);

  // The six inverted polylines of the insertion mark for rectangle R (drawing twice erases it).
  static void DrawInsertionMark(HDC DC, const TRect& R, bool Vertical, bool FirstPart);

 private:
  void HandleMouseMove();
  void Drop();
  void RemoveLink(TdxBarItemLink* ALink);
  void PlaceLine();
  void DrawLine();
  void ReleaseLineDC();
  HWND WindowUnderPoint(const TPoint& AScreenPoint);
  void SetOverBarControl(TCustomdxBarControl* Value);
  TCustomdxBarControl* LineBarControl() const;

  TdxBarManager* FManager;
  int FLockCount = 0;
  bool FUpdatePending = false;
  HWND FCaptureWindow = nullptr;
  HCURSOR FDefaultCursor = nullptr;
  HCURSOR FCursorSet = nullptr;  // the drag cursor set last, not set again while it stays
  HDC FLineDC = nullptr;         // held while a refresh hides and shows the mark
  HWND FLineDCWindow = nullptr;
  int FLineDCHolds = 0;
  HWND FHitWindow = nullptr;  // the bar control window last found under the pointer, with its screen rectangle
  RECT FHitRect{};
  unsigned FHitStamp = 0;
  bool FWatchingLayout = false;  // between BeginDrag and EndDrag: the thread's window changes are counted
  bool FPaintMayBeDue = false;  // the pointer came to another bar control or link since the mark was last drawn
  TPoint FDragDownPoint{};
  bool FLineVisible = false, FLineFirstPart = false, FLineVertical = false;
  TcxObjectLink* FLineBarControl = nullptr;
  TRect FLineRect{};
  TdxBarItem* FDraggedItem = nullptr;
  TdxBarItemLink* FDraggedLink = nullptr;
  TdxBarDragState FState = dgsIdle;
  bool FOverFirstPart = false, FOverBeginGroup = false, FOverVertical = false;
  TcxObjectLink* FOverBarControl = nullptr;
  TdxBarItemLink* FOverLink = nullptr;
};
