// Floating toolbars under the real pointer: a form in front with one bar
// docked on its top edge and one to be shown floating.
#pragma once

#include <memory>

#include "docking_test_support.h"
#include "toolkit/editors/pointer_test_support.h"

namespace bars_test {

class TFloatingTest : public testing::Test {
 protected:
  // The form shown in front; Floating gets links of Widths, its caption, its
  // place Offset from the form's top-left and its client width.
  void Prepare(std::initializer_list<int> Widths, const TPoint& Offset, int ClientWidth) {
    F = std::make_unique<TDockFixture>();
    F->Form->Show();
    SetForegroundWindow(F->Form->Handle());
    pointer_test::WaitFor([this] { return GetForegroundWindow() == F->Form->Handle(); });
    Docked = F->MakeBar({40, 40});
    F->Show(Docked, dsTop);
    Floating = F->MakeBar(Widths);
    Floating->SetCaption(L"Tools");
    Floating->SetFloatLeft(F->Form->Left() + Offset.X);
    Floating->SetFloatTop(F->Form->Top() + Offset.Y);
    Floating->SetFloatClientWidth(ClientWidth);
  }
  void TearDown() override {
    pointer_test::MoveTo(TPoint{5, 5});
    F.reset();
  }
  TdxBarControl* ShowFloating() {
    F->Show(Floating, dsNone);
    test_support::PumpFor(50);
    return Control(Floating);
  }
  static TdxBarControl* Control(TdxBar* ABar) { return static_cast<TdxBarControl*>(ABar->GetBarControl()); }
  // A point of a floating bar's caption on screen: FromLeft pixels in, or its middle for -1.
  static TPoint CaptionPoint(TdxBarControl* AControl, int FromLeft = -1) {
    RECT w{};
    GetWindowRect(AControl->Handle(), &w);
    POINT client{0, 0};
    ClientToScreen(AControl->Handle(), &client);
    return TPoint{FromLeft < 0 ? (w.left + w.right) / 2 : w.left + FromLeft, (w.top + client.y) / 2};
  }
  std::unique_ptr<TDockFixture> F;
  TdxBar* Docked = nullptr;
  TdxBar* Floating = nullptr;
};

}  // namespace bars_test
