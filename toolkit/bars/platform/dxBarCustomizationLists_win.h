// The helpers behind the customization form's three list boxes (toolbars,
// categories, commands): each hooks its list's events and window procedure,
// fills the list from the manager, draws the toolbar entries and maps keys and
// mouse gestures to the form's actions. And the small button that opens the
// categories and commands pop-up menus at design time.
#pragma once

#include <windows.h>

#include "StdCtrls.h"
#include "dxBarCustomizationPainters_win.h"
#include "dxBar_win.h"

class TdxBarPopupMenu;

// What the form does for its lists. The helpers ask, the form acts.
enum TdxBarCustomizationListAction {
  dxclaNewToolBar,
  dxclaDeleteToolBar,
  dxclaInsertCategory,
  dxclaDeleteCategory,
  dxclaAddItem,
  dxclaDeleteItem,
  dxclaMoveUpItem,
  dxclaMoveDownItem
};

class IdxBarCustomizationListOwner {
 public:
  virtual TdxBarManager* CustomizedBarManager() = 0;
  virtual TdxBarCustomizationFormPainterClass CustomizationPainterClass() = 0;
  // Runs the form's action (which keeps to its own enabled state).
  virtual void ExecuteListAction(TdxBarCustomizationListAction AAction) = 0;
  // Shows or hides the bar when it may be closed, else beeps.
  virtual void ToggleBarVisible(TdxBar* ABar) = 0;
  // Hands the list's selected objects to the designer.
  virtual void PushListSelection(TCustomListBox* AListBox) = 0;
  // The form's answers to the synchronise and update-actions messages.
  virtual void SynchronizeListSelection(TCustomListBox* AListBox) = 0;
  virtual void UpdateToolbarActions() = 0;
  virtual void UpdateCommandActions() = 0;
  // Fills the commands list for the selected category again.
  virtual void RefillCommandsList() = 0;
  // The design-time pop-up menus of the categories and commands lists.
  virtual void ShowCategoriesPopup(const TPoint& AScreenPos) = 0;
  virtual void ShowCommandsPopup(const TPoint& AScreenPos) = 0;

 protected:
  ~IdxBarCustomizationListOwner() = default;
};

class TdxBarCustomizationFormListBoxHelper : public TObject {
  VAMIRE_CLASS(TdxBarCustomizationFormListBoxHelper, TObject)
 public:
  // Installs the helper's window procedure; destruction puts the previous one back.
  TdxBarCustomizationFormListBoxHelper(IdxBarCustomizationListOwner* AOwner, TListBox* AListBox);
  ~TdxBarCustomizationFormListBoxHelper() override;

  IdxBarCustomizationListOwner* Owner() const { return FOwner; }
  TListBox* ListBox() const { return FListBox; }
  TdxBarManager* BarManager() const { return FOwner->CustomizedBarManager(); }
  TdxBarCustomizationFormPainterClass PainterClass() const { return FOwner->CustomizationPainterClass(); }
  bool IsDesigning() const { return BarManager() && BarManager()->IsDesigning(); }

  // The fill message: with an object, rewrite the entry at Index; without, refill.
  virtual void Fill(TObject* /*AObject*/, int /*AIndex*/) {}

 protected:
  // The list messages, then the previous procedure.
  virtual void WndProc(TMessage& Message);
  void CallPrevious(TMessage& Message) { FPreviousWndProc(Message); }
  virtual void UpdateActions() {}
  // The entry under a client point; -1 when none.
  int EntryAt(int X, int Y);

 private:
  IdxBarCustomizationListOwner* FOwner;
  TListBox* FListBox;
  TWndMethod FPreviousWndProc;
};

class TdxBarCustomizationFormBarListHelper : public TdxBarCustomizationFormListBoxHelper {
  VAMIRE_CLASS(TdxBarCustomizationFormBarListHelper, TdxBarCustomizationFormListBoxHelper)
 public:
  TdxBarCustomizationFormBarListHelper(IdxBarCustomizationListOwner* AOwner, TListBox* AListBox);
  void Fill(TObject* AObject, int AIndex) override;
  // May the bar be closed from the list (it allows closing, is not the main menu, its control agrees)?
  static bool BarCanClose(TdxBar* ABar);

 protected:
  void WndProc(TMessage& Message) override;
  void UpdateActions() override { Owner()->UpdateToolbarActions(); }

 private:
  void ListClick(TObject* Sender);
  void DrawEntry(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State);
  TdxBar* BarAt(int Index);
  void ToggleAt(int Index);
};

class TdxBarCustomizationFormCategoryListHelper : public TdxBarCustomizationFormListBoxHelper {
  VAMIRE_CLASS(TdxBarCustomizationFormCategoryListHelper, TdxBarCustomizationFormListBoxHelper)
 public:
  TdxBarCustomizationFormCategoryListHelper(IdxBarCustomizationListOwner* AOwner, TListBox* AListBox);
  void Fill(TObject* AObject, int AIndex) override;
  int DraggingIndex() const { return FDraggingIndex; }

 protected:
  void WndProc(TMessage& Message) override;

 private:
  void ListClick(TObject* Sender);
  void ListDragOver(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept);
  void ListEndDrag(TObject* Sender, TObject* Target, int X, int Y);
  int FDraggingIndex = -1;
};

class TdxBarCustomizationFormItemsListHelper : public TdxBarCustomizationFormListBoxHelper {
  VAMIRE_CLASS(TdxBarCustomizationFormItemsListHelper, TdxBarCustomizationFormListBoxHelper)
 public:
  TdxBarCustomizationFormItemsListHelper(IdxBarCustomizationListOwner* AOwner, TListBox* AListBox,
                                         TCustomListBox* ACategoryList);
  void Fill(TObject* AObject, int AIndex) override;
  TdxBarItem* FocusedItem();

 protected:
  void WndProc(TMessage& Message) override;
  void UpdateActions() override { Owner()->UpdateCommandActions(); }

 private:
  void ListClick(TObject* Sender);
  void ListDblClick(TObject* Sender);
  void EraseBackground(TMessage& Message);
  bool HandleKey(uint16_t Key, TShiftState Shift);
  TCustomListBox* FCategoryList;
};

// A flat button that drops its menu down while it is held down.
class TCheckableButton : public TGraphicControl {
  VAMIRE_CLASS(TCheckableButton, TGraphicControl)
 public:
  explicit TCheckableButton(TComponent* AOwner);
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  TdxBarPopupMenu* DropDownMenu() const { return FDropDownMenu; }
  void SetDropDownMenu(TdxBarPopupMenu* Value) { FDropDownMenu = Value; }
  // Made only at design time, in place of APlaceholder (freed in any case),
  // stretched from 5 pixels right of ALabel to its own right edge.
  static TCheckableButton* CreateInPlaceOf(TControl* APlaceholder, TControl* ALabel, TdxBarPopupMenu* AMenu,
                                           bool ADesigning);

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Dispatch(TMessage& Message) override;

 private:
  void MenuClosed(TObject* Sender);
  bool IsHot();
  TdxBarPopupMenu* FDropDownMenu = nullptr;
  bool FDown = false, FPressedWhileClosing = false, FMouseInside = false;
};
