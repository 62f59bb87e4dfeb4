// Published rows every editor kind shares in its form table, in the table's
// name order: the four container styles, the tab rows and the focus and key
// events. Kinds differ only in the rows between them.
#pragma once

#include "cxContainer_win.h"

#define VAMIRE_EDITOR_STYLE_ROWS                                                   \
  Prop(L"Style", &TcxContainer::Style, &TcxContainer::SetStyle),                   \
      Prop(L"StyleDisabled", &TcxContainer::StyleDisabled, &TcxContainer::SetStyleDisabled), \
      Prop(L"StyleFocused", &TcxContainer::StyleFocused, &TcxContainer::SetStyleFocused),    \
      Prop(L"StyleHot", &TcxContainer::StyleHot, &TcxContainer::SetStyleHot)

#define VAMIRE_EDITOR_TAB_ROWS                                                       \
  Prop(L"TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).NoDefault(), \
      Prop(L"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(true)

#define VAMIRE_EDITOR_KEY_EVENT_ROWS                                                      \
  Prop(L"OnEnter", &TWinControl::OnEnter), Prop(L"OnExit", &TWinControl::OnExit),        \
      Prop(L"OnKeyDown", &TWinControl::OnKeyDown), Prop(L"OnKeyPress", &TWinControl::OnKeyPress), \
      Prop(L"OnKeyUp", &TWinControl::OnKeyUp)
