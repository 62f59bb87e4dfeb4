// The forms behind the customization dialogs' calls (dxBarCustomizationDialogs_win.h).
// Each streams its own form resource; callers use the calls, tests reach the
// forms' controls here.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "StdLists.h"
#include "dxBarCustomizationDialogs_win.h"

class TdxBarSubMenuControl;

// Names a toolbar (Kind 0) or a category (Kind 1); see ShowNameDialog.
class TdxBarNameEd : public TForm {
  VAMIRE_CLASS(TdxBarNameEd, TForm)
 public:
  using TForm::TForm;
  TLabel* LName = nullptr;
  TEdit* EName = nullptr;
  TButton* BOK = nullptr;
  TButton* BCancel = nullptr;

  int Kind = 0;
  TdxBarManager* BarManager = nullptr;
  TdxBar* Bar = nullptr;  // the bar being renamed, or none

  // Caption and label by kind and mode, the starting text, the buttons' texts.
  void Prepare(const String& AName, int AKind, int AMode, TdxBar* ABar, TdxBarManager* AManager);

  void ENameChange(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);

 protected:
  void Loaded() override;
  void CreateParams(TCreateParams& Params) override;
};

// A sub-item's links shown as a live menu below this small captioned window
// while customizing; one per process (dxBarSubMenuEditor).
class TdxBarSubMenuEditor : public TForm {
  VAMIRE_CLASS(TdxBarSubMenuEditor, TForm)
 public:
  using TForm::TForm;
  ~TdxBarSubMenuEditor() override;

  TdxBarItemLinks* ItemLinks() const { return FItemLinks; }
  // Null releases the editor.
  void SetItemLinks(TdxBarItemLinks* Value);
  // The menu shown under the editor, or none.
  TCustomdxBarControl* SubMenu() const;

  void FormClose(TObject* Sender, TCloseAction& Action);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Dispatch(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void OpenSubMenu();
  void CloseSubMenu();
  void PlaceSubMenu();
  void KeepOnWorkArea();
  void ReleaseSelf();

  TdxBarItemLinks* FItemLinks = nullptr;
  TComponent* FLinksOwner = nullptr;
  int FSubMenuWidth = 0;
};

// Makes a new item of an offered kind; see ShowAddItemDialog.
class TdxBarItemAddEditor : public TForm {
  VAMIRE_CLASS(TdxBarItemAddEditor, TForm)
 public:
  using TForm::TForm;
  TLabel* LName = nullptr;
  TLabel* LCaption = nullptr;
  TLabel* LType = nullptr;
  TLabel* LCategory = nullptr;
  TEdit* Edit1 = nullptr;  // name
  TEdit* Edit2 = nullptr;  // caption
  TComboBox* ComboBox1 = nullptr;  // kind
  TComboBox* ComboBox2 = nullptr;  // category
  TButton* BOk = nullptr;
  TButton* BCancel = nullptr;

  TdxBarManager* BarManager = nullptr;
  TdxBarItem* Item = nullptr;  // made by OK

  void Prepare(TdxBarManager* AManager, int ACategoryIndex);
  TClass SelectedClass() const;

  void ComboBox1Change(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);

 protected:
  void Loaded() override;
};

// Picks groups and items to add to a group; see ShowAddGroupItemsDialog.
class TfrmAddGroupItems : public TForm {
  VAMIRE_CLASS(TfrmAddGroupItems, TForm)
 public:
  using TForm::TForm;
  ~TfrmAddGroupItems() override;
  TPanel* pnlBottom = nullptr;
  TPanel* pnlLeftMargin = nullptr;
  TPanel* pnlRightMargin = nullptr;
  TPanel* pnlTopMargin = nullptr;
  TListBox* lbGroupItems = nullptr;
  TButton* btnOk = nullptr;
  TButton* btnCancel = nullptr;

  TdxBarGroup* Group = nullptr;

  void Prepare(TdxBarGroup* AGroup);
  // The objects of the selected rows (headers carry none).
  void CollectSelection(std::vector<TdxBarComponent*>& AResult);

  void lbGroupItemsDrawItem(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State);
  void lbGroupItemsMeasureItem(TWinControl* Control, int Index, int& Height);

 protected:
  void Loaded() override;

 private:
  void ListWndProc(TMessage& Message);
  void FillList();
  TWndMethod FPreviousListProc;
  int FRowHeight = 16;
};
