// Where the pointer is, for a container's refresh at the cursor. Asking the
// window server for the cursor and the keys costs more under Wine than the
// whole view calculation; a caller that already knows them says so here.
#pragma once

#include "Classes.h"
#include "Types.h"

class TcxContainer;

// While a scope lives, RefreshViewStateAtCursor of its container takes the
// point (client coordinates; (-1, -1) for off the control) and the keys given
// here instead of asking the window server. Scopes nest; the inner one holds.
class TcxKnownPointerScope {
 public:
  TcxKnownPointerScope(TcxContainer* AContainer, const TPoint& APoint, TShiftState AShift);
  ~TcxKnownPointerScope();
  TcxKnownPointerScope(const TcxKnownPointerScope&) = delete;
  TcxKnownPointerScope& operator=(const TcxKnownPointerScope&) = delete;

 private:
  TcxContainer* FSavedContainer;
  TPoint FSavedPoint;
  TShiftState FSavedShift;
};
