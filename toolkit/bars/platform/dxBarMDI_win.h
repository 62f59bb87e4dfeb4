// The system-menu item of a maximised MDI document: the document's icon first
// on the main form's main menu, opening the document's own system menu.
#pragma once

#include <windows.h>

#include "dxBarSubMenu_win.h"

// The document window of the application main form's MDI client that the
// client reports active; 0 without a main form or without a client.
HWND GetActiveMDIChildHandle();

// The event data the manager's MDI-state-changed handlers get: Change 0 a
// document was activated, 1 deactivated, 2 its maximised state changed.
struct TdxBarMDIStateChangeEventData {
  int Change;
  HWND Wnd;
};

// Its links are built again from the document's live system menu each time it opens.
class TSystemMenuSubItem : public TCustomdxBarSubItem {
  VAMIRE_CLASS(TSystemMenuSubItem, TCustomdxBarSubItem)
 public:
  using TCustomdxBarSubItem::TCustomdxBarSubItem;
  HWND MDIChildWindow() const { return FMDIChildWindow; }
  void SetMDIChildWindow(HWND Value) { FMDIChildWindow = Value; }
  void Popup() override;

 private:
  void BuildLinks(TdxBarItemLinks* ALinks, HMENU AMenu);
  void EntryClick(TObject* Sender);
  HWND FMDIChildWindow = nullptr;
};

class TSystemMenuSubItemControl : public TdxBarSubItemControl {
  VAMIRE_CLASS(TSystemMenuSubItemControl, TdxBarSubItemControl)
 public:
  using TdxBarSubItemControl::TdxBarSubItemControl;
  TSystemMenuSubItem* SystemMenuItem() const { return dynamic_cast<TSystemMenuSubItem*>(Item()); }

  int CalcWidth() override { return InMenu() ? TdxBarSubItemControl::CalcWidth() : GetSystemMetrics(SM_CXSMICON); }
  int CalcHeight() override { return InMenu() ? TdxBarSubItemControl::CalcHeight() : GetSystemMetrics(SM_CYSMICON); }
  void DrawContent(const TRect& R, int Flag) override;
  void FillPaintInfo(TdxBarItemPaintInfo& Info) override;
  bool IsItemOfOwnManager() override { return false; }
  bool CanSelect() override;
  bool UsesFlatLook() override { return false; }
  bool CanDropDown() override;
  bool AcceptsDoubleClick() override { return true; }
  // Closes the open menus and runs the system menu's default command on the document.
  void DoubleClick() override;
};

void dxBarRegisterMDIItems();
