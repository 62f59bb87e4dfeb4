// What the files of the bar library's main unit share and nobody else needs.
#pragma once

#include <exception>

#include "SysUtils.h"
#include "cxControlsBase_win.h"
#include "dxBar_win.h"

// Runs its action when the scope is left, also by an exception (an action
// that raises while another exception passes is not let through).
template <class F>
class TdxBarFinally {
 public:
  explicit TdxBarFinally(F f) : FAction(f), FExceptions(std::uncaught_exceptions()) {}
  ~TdxBarFinally() noexcept(false) {
    if (std::uncaught_exceptions() == FExceptions) {
      FAction();
    } else {
      try {
        FAction();
      } catch (...) {
      }
    }
  }
  TdxBarFinally(const TdxBarFinally&) = delete;
  TdxBarFinally& operator=(const TdxBarFinally&) = delete;

 private:
  F FAction;
  int FExceptions;
};

// The clip region of a DC saved for a scope and put back when it is left.
class TdxBarClipScope {
 public:
  explicit TdxBarClipScope(HDC DC) : FDC(DC) { SaveDCClipRegion(DC, FRegion, FExists); }
  ~TdxBarClipScope() { RestoreDCClipRegion(FDC, FRegion, FExists); }
  TdxBarClipScope(const TdxBarClipScope&) = delete;
  TdxBarClipScope& operator=(const TdxBarClipScope&) = delete;

 private:
  HDC FDC;
  HRGN FRegion = nullptr;
  bool FExists = false;
};

// An item's list image or glyph drawn into R through the glyph routine, in the
// draw mode that the painter's switches and the item's states give (its control's
// gray request and disabled look included); the control keeps the drawn look.
void dxBarDrawItemImage(const TdxBarPainter& APainter, HDC DC, const TdxBarItemPaintInfo& AItem, HBRUSH ABrush,
                        int AImageIndex, TCustomImageList* AImages, TBitmap* AGlyph, const TRect& R);

// The active form's active control ends whatever mode it is in (a press held
// on a button, a drag), as the form's cancel-mode notice asks of it.
void dxBarSendCancelModeToActiveForm();

// The manager list: adding answers false for a manager already in it,
// removing false when there is no list.
// A status bar's size grip: the strip at the right of Bounds (the bar's window,
// less the painter's status-bar offsets) and the square at its bottom the grip
// is drawn in.
TRect dxBarStatusBarGripStrip(const TdxBarPainter& APainter, const TRect& ABounds);
TRect dxBarStatusBarGripRect(const TdxBarPainter& APainter, const TRect& ABounds);
bool dxBarAddManagerToList(TdxBarManager* AManager);
bool dxBarRemoveManagerFromList(TdxBarManager* AManager);
void dxBarCreateManagerList();
void dxBarFreeManagerList();
// The manager's hint timers go with it.
void dxBarKillHintTimersOf(TdxBarManager* AManager);
void dxBarFreeHintWindow();
void dxBarShowHintNow(TdxBarManager* AManager);
// The hint window is on the screen (it is not made for asking).
bool dxBarHintShown();
void dxBarFreeSoundLibrary();
void dxBarFreeCheckedButtonBrush();

// The items of managers were added, removed or renamed: a table of their names
// made before is stale.
void dxBarItemNamesChanged();
// Where the focus goes back to for a manager: its form when shown, else the
// window after the form; null without a form window.
HWND dxBarOwnerFormFocusWindow(TdxBarManager* AManager);
// The open customization form's window, or null.
HWND dxBarCustomizationFormWindow();
// While one lives, the collections of its manager that resolve their loaded
// links share one table of its items' names, made at the first of them.
class TdxBarSharedItemNames {
 public:
  explicit TdxBarSharedItemNames(TdxBarManager* AManager);
  ~TdxBarSharedItemNames();
  TdxBarSharedItemNames(const TdxBarSharedItemNames&) = delete;
  TdxBarSharedItemNames& operator=(const TdxBarSharedItemNames&) = delete;

 private:
  TdxBarManager* FPrevious;
};
