// A form with a docked toolbar that holds an edit, a combo with items and a
// plain button after them, for the edit and combo tests.
#pragma once

#include "docking_test_support.h"
#include "dxBarEdit_win.h"
#include "support/WindowCapture.h"

namespace bars_test {

class TEditComboFixture : public TDockFixture {
 public:
  TEditComboFixture() {
    Form->SetClientHeight(260);
    Edit = new TdxBarEdit(Form);
    Edit->SetCategory(0);
    Edit->SetText(L"old");
    Combo = new TdxBarCombo(Form);
    Combo->SetCategory(0);
    Combo->SetWidth(90);
    for (const wchar_t* s : {L"Apple", L"Apricot", L"Banana"}) Combo->Items()->Add(s);
    Bar = Manager->Bars()->Add();
    Bar->ItemLinks()->AddItem(Edit);
    Bar->ItemLinks()->AddItem(Combo);
    Bar->ItemLinks()->AddItem(Item(40));
    Toolbar = Show(Bar, dsTop);
  }
  TdxBarEditControl* EditControl() const { return static_cast<TdxBarEditControl*>(Bar->ItemLinks()->Links(0)->Control()); }
  TdxBarComboControl* ComboControl() const {
    return static_cast<TdxBarComboControl*>(Bar->ItemLinks()->Links(1)->Control());
  }
  TPoint ScreenPointOf(TdxBarItemLink* Link, int DX = 0) const {
    const TRect r = Link->ItemRect();
    return Toolbar->ClientToScreen(TPoint{(r.Left + r.Right) / 2 + DX, (r.Top + r.Bottom) / 2});
  }
  // The middle of the combo's button part, on screen.
  TPoint ComboButtonPoint() const {
    const TRect r = ComboControl()->Parts()[3];
    return Toolbar->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  bool ListShown() const {
    TdxBarDropDownListBox* list = Combo->ListBox();
    return list && list->HandleAllocated() && IsWindowVisible(list->Handle());
  }

  TdxBarEdit* Edit;
  TdxBarCombo* Combo;
  TdxBar* Bar;
  TdxBarControl* Toolbar;
};

}  // namespace bars_test
