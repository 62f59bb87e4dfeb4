// What the console's gallery tests share besides the windows themselves
// (ConsoleWindows.h): a skin chosen as the operator chooses one, and
// where each control and its text lie on a capture of its window.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ConsoleForms.h"
#include "ConsoleWindows.h"
#include "ExtCtrls.h"
#include "MainWindowFixture.h"
#include "StdCtrls.h"
#include "Unit18.h"
#include "cxButtons_win.h"
#include "cxCheckBox_win.h"
#include "cxGroupBox_win.h"
#include "cxLabel_win.h"
#include "cxRadioGroup_win.h"
#include "support/RealKeys.h"

namespace app_test {

// The operator chooses skin `index` of the list "换肤" with the keyboard.
inline void ChooseSkinWithKeys(TForm1* main, int index) {
  SetForegroundWindow(main->Handle());
  main->cbbSkin->SetFocus();
  test_support::PumpFor(50);
  test_support::Type({VK_F4});
  test_support::PumpFor(100);
  test_support::Type({VK_HOME});
  for (int k = 0; k < index; ++k) test_support::Type({VK_DOWN});
  test_support::Type({VK_RETURN});
  test_support::PumpFor(100);
}

// Where a control lies on the capture of `window` (frame included).
inline RECT OnCapture(TControl* c, HWND window) {
  RECT w{};
  GetWindowRect(window, &w);
  POINT o{c->Left(), c->Top()};
  ClientToScreen(c->Parent()->Handle(), &o);
  return RECT{o.x - w.left, o.y - w.top, o.x - w.left + c->Width(), o.y - w.top + c->Height()};
}
// Where the client area of `child` lies on the capture of `window`.
inline RECT ClientOnCapture(HWND child, HWND window) {
  RECT w{}, c{};
  GetWindowRect(window, &w);
  GetClientRect(child, &c);
  POINT o{0, 0};
  ClientToScreen(child, &o);
  return RECT{o.x - w.left, o.y - w.top, o.x - w.left + c.right, o.y - w.top + c.bottom};
}
inline bool Showing(TControl* c) {
  if (!c->Visible() || !c->Parent() || !c->Parent()->HandleAllocated()) return false;
  auto* win = dynamic_cast<TWinControl*>(c);
  return IsWindowVisible(win ? win->Handle() : c->Parent()->Handle());
}
// Every control of a window, the labels of labelled edits among them.
inline void Walk(TWinControl* parent, std::vector<TControl*>& all) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    all.push_back(parent->Controls(i));
    if (auto* inner = dynamic_cast<TWinControl*>(parent->Controls(i))) Walk(inner, all);
  }
}

// A control that shows a text, and the part of it where the text lies: the
// caption strip of a group box (its children lie below), the caption of a
// check box or radio button beside its mark, a button's face inside its
// edge; empty for a control without one.
inline RECT TextArea(TControl* c, RECT r) {
  if (Trim(c->Caption()).empty()) return RECT{};
  const bool marked = dynamic_cast<TcxCheckBox*>(c) || dynamic_cast<TCustomCheckBox*>(c) ||
                      dynamic_cast<TRadioButton*>(c);
  if (marked) return RECT{r.left + 20, r.top, r.right, r.bottom};
  if (dynamic_cast<TcxCustomButton*>(c)) return RECT{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4};
  if (dynamic_cast<TcxLabel*>(c) || dynamic_cast<TCustomLabel*>(c)) return r;
  const bool group = dynamic_cast<TcxCustomGroupBox*>(c) || dynamic_cast<TCustomGroupBox*>(c);
  if (group && !c->Caption().empty()) return RECT{r.left + 4, r.top, r.right - 4, std::min(r.bottom, r.top + 16)};
  return RECT{};
}
// Labels, check boxes and radio buttons sit on their parent's ground; a
// swatch (a label its form colours itself) is a patch by design.
inline bool OnGround(TControl* c) {
  // The sub-picture preview's pointer label lies on the preview picture.
  for (int i = 0; i < c->Parent()->ControlCount(); ++i) {
    TControl* sibling = c->Parent()->Controls(i);
    const TRect a = sibling->BoundsRect(), b = c->BoundsRect();
    if (dynamic_cast<TImage*>(sibling) && a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom)
      return false;
  }
  const bool runtime = dynamic_cast<TCustomLabel*>(c) || dynamic_cast<TCustomCheckBox*>(c) ||
                       (dynamic_cast<TRadioButton*>(c) && !dynamic_cast<TcxRadioButton*>(c));
  if (runtime) return c->ParentColor() || c->Color() == c->Parent()->Color();
  return dynamic_cast<TcxLabel*>(c) || dynamic_cast<TcxCheckBox*>(c) || dynamic_cast<TcxRadioButton*>(c);
}

inline uint32_t Rgb(TColor c) {
  const uint32_t v = uint32_t(ColorToRGB(c));
  return (v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF);
}
}  // namespace app_test
