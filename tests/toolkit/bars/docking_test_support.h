// Docked toolbars for the tests: an item kind of a fixed size (so row and
// wrap tables read in whole pixels), a form with a manager whose bars dock
// along its edges, and helpers that put toolbars of given sizes into docks.
#pragma once

#include <functional>
#include <vector>

#include "bars_test_support.h"
#include "dxBarDock_win.h"
#include "dxBarHooks_win.h"

namespace bars_test {

// A command whose toolbar button is Width x Height pixels (before rotation).
class TFixedItem : public TdxBarItem {
  VAMIRE_CLASS(TFixedItem, TdxBarItem)
 public:
  explicit TFixedItem(TComponent* AOwner) : TdxBarItem(AOwner) {
    SetOnClick(TNotifyEvent(this, &TFixedItem::Count));
  }
  int FixedWidth = 40, FixedHeight = 22;
  int Clicks = 0;

 private:
  void Count(TObject*) { ++Clicks; }
};

class TFixedItemControl : public TdxBarItemControl {
  VAMIRE_CLASS(TFixedItemControl, TdxBarItemControl)
 public:
  using TdxBarItemControl::TdxBarItemControl;
  TFixedItem* Fixed() const { return static_cast<TFixedItem*>(Item()); }
  int CalcToolbarWidth() override { return Fixed()->FixedWidth; }
  int CalcToolbarHeight() override { return Fixed()->FixedHeight; }
  void DrawContent(const TRect& R, int) override {
    RECT r{R.Left, R.Top, R.Right, R.Bottom};
    FillRect(DrawParams()->Canvas->Handle(), &r,
             GetSysColorBrush(DrawParams()->DrawSelected ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
  }
};

inline void RegisterFixedKind() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterBarItem(TFixedItem::StaticClass(), TFixedItemControl::StaticClass(), false);
}

// A form with a manager in the standard look; bars are made with links to
// fixed items and docked where a test asks.
class TDockFixture {
 public:
  TDockFixture() {
    RegisterFixedKind();
    Form = MakeForm();
    Form->SetClientWidth(600);
    Form->SetClientHeight(300);
    Manager = new TdxBarManager(Form);
    Manager->SetStyle(bmsStandard);
  }
  ~TDockFixture() { Form->Free(); }
  TDockFixture(const TDockFixture&) = delete;
  TDockFixture& operator=(const TDockFixture&) = delete;

  TFixedItem* Item(int Width, int Height = 22, const String& Caption = L"Item") {
    auto* item = new TFixedItem(Form);
    item->FixedWidth = Width;
    item->FixedHeight = Height;
    item->SetCaption(Caption);
    item->SetCategory(0);
    return item;
  }
  // A bar not yet shown, with one link per width.
  TdxBar* MakeBar(std::initializer_list<int> Widths, int Height = 22) {
    TdxBar* bar = Manager->Bars()->Add();
    for (int w : Widths) bar->ItemLinks()->AddItem(Item(w, Height));
    return bar;
  }
  // The bar shown on its docking style's edge in Row at Left along it: a row
  // past the dock's last is a new one.
  TdxBarControl* Show(TdxBar* Bar, TdxBarDockingStyle Style, int Left = 0, int Row = 0) {
    TdxDockControl* dock = Style == dsNone ? nullptr : Dock(Style);
    const bool vertical = Style == dsLeft || Style == dsRight;
    Bar->SetDockedLeft(vertical ? 0 : Left);
    Bar->SetDockedTop(vertical ? Left : 0);
    Bar->SetRow(Row);
    Bar->SetOneOnRow(!dock || Row >= dock->GetRowCount());
    Bar->SetDockingStyle(Style);
    Bar->SetVisible(true);
    return static_cast<TdxBarControl*>(Bar->GetBarControl());
  }
  // Takes a shown bar's toolbar out of its dock and puts it back while locked,
  // as a form's bars are placed: at its bar's Row.
  void RedockLocked(TdxBar* Bar, int Row, bool OneOnRow, const TPoint& ClientPoint) {
    auto* control = static_cast<TdxBarControl*>(Bar->GetBarControl());
    TdxDockControl* dock = control->GetDockControl();
    dock->RemoveBarControl(control, nullptr, false);
    for (int r = dock->GetRowCount() - 1; r >= 0; --r) dock->Row(r)->RemoveBar(Bar, true);
    Bar->SetRowQuietly(Row);  // the stored row, as a form file gives it
    Bar->SetOneOnRow(OneOnRow);
    control->IncInternalLock();
    dock->InsertBarControl(control, dock->ClientToScreen(ClientPoint), true);
    control->DecInternalLock();
  }
  TdxDockControl* Dock(TdxBarDockingStyle Style) const {
    return static_cast<TdxDockControl*>(Manager->EdgeDockControl(Style));
  }

  THostForm* Form;
  TdxBarManager* Manager;
};

// An edit that counts the cancel-mode notices it is sent.
class TCancelCountingEdit : public TEdit {
 public:
  using TEdit::TEdit;
  int CancelModes = 0;
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == CM_CANCELMODE) ++CancelModes;
    TEdit::Dispatch(Message);
  }
};

}  // namespace bars_test
