// What the unit's controls share: a child that belongs to the container it
// is placed in (a page in its page control, a button in its tool bar), and
// an image list followed through its change link.
#pragma once

#include "ComCtrls.h"

namespace vamire_comctrls {

// After Self got Parent as its parent: leaves the container it was in and
// joins Parent when Parent is one.
template <class Container, class Child>
void FollowParent(Child* Self, Container*& Field, TWinControl* Parent, void (Container::*Insert)(Child*),
                  void (Container::*Remove)(Child*)) {
  auto* container = dynamic_cast<Container*>(Parent);
  if (container == Field) return;
  if (Field) (Field->*Remove)(Self);
  Field = container;
  if (Field) (Field->*Insert)(Self);
}

// Moves Link from the list in Field to Value, which tells Client when it is
// freed; false when Value was there already.
inline bool ChangeImages(TComponent* Client, TCustomImageList*& Field, TCustomImageList* Value, TChangeLink& Link) {
  if (Value == Field) return false;
  if (Field) Field->UnRegisterChanges(&Link);
  Field = Value;
  if (Field) {
    Field->RegisterChanges(&Link);
    Field->FreeNotification(Client);
  }
  return true;
}

}  // namespace vamire_comctrls
