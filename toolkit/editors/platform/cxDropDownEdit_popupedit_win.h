// The popup editor: a drop-down editor whose popup hosts a control of the
// application (a panel, a whole form). Opening moves that control into the
// popup, aligned to fill it; closing puts it back with its parent, bounds,
// alignment, visibility and a form's border as they were. The popup takes
// the keyboard focus and runs its own message loop while shown, so the
// hosted control works with the keyboard; a modal result set inside it
// closes the popup (OK accepting, Cancel rejecting). The editor takes no
// value from the control: what the close reason means is the application's.
#pragma once

#include "cxDropDownEdit_control_win.h"

class TcxCustomPopupEdit;

// The frame 3D border is the raised double edge with both inner frames, whatever the client edge.
class TcxPopupEditPopupWindowViewInfo : public TcxCustomEditPopupWindowViewInfo {
  VAMIRE_CLASS(TcxPopupEditPopupWindowViewInfo, TcxCustomEditPopupWindowViewInfo)
 public:
  TcxPopupEditPopupWindowViewInfo() = default;
  void DrawBorder(TcxCanvas* ACanvas, TRect& R) override;
};

class TcxPopupEditPopupWindow : public TcxCustomEditPopupWindow {
  VAMIRE_CLASS(TcxPopupEditPopupWindow, TcxCustomEditPopupWindow)
 public:
  using TcxCustomEditPopupWindow::TcxCustomEditPopupWindow;

 protected:
  TClass GetViewInfoClass() override { return TcxPopupEditPopupWindowViewInfo::StaticClass(); }
};

class TcxCustomPopupEditProperties : public TcxCustomDropDownEditProperties {
  VAMIRE_TEXT_EDIT_PROPERTIES_CLASS(TcxCustomPopupEditProperties, TcxCustomDropDownEditProperties)
 public:
  using TCreateArg = TPersistent;
  explicit TcxCustomPopupEditProperties(TPersistent* AOwner)
      : TcxCustomPopupEditProperties(AOwner, StaticClass()) {}
  ~TcxCustomPopupEditProperties() override;
  void Assign(TPersistent* Source) override;

  static TClass GetContainerClass();
  TClass GetPopupWindowClass() override { return TcxPopupEditPopupWindow::StaticClass(); }

  // Watched for its destruction, after which it is forgotten.
  TControl* PopupControl() const { return FPopupControl; }
  void SetPopupControl(TControl* Value);

  bool PopupHasLookupList() override { return false; }
  bool PopupTakesFocus() override { return true; }
  void FreeNotification(TComponent* AComponent) override;

 protected:
  TcxCustomPopupEditProperties(TPersistent* AOwner, TClass AKind);

 private:
  TControl* FPopupControl = nullptr;
};

class TcxPopupEditProperties : public TcxCustomPopupEditProperties {
  VAMIRE_TEXT_EDIT_PROPERTIES_CLASS(TcxPopupEditProperties, TcxCustomPopupEditProperties)
 public:
  using TCreateArg = TPersistent;
  explicit TcxPopupEditProperties(TPersistent* AOwner) : TcxCustomPopupEditProperties(AOwner, StaticClass()) {}
};

class TcxCustomPopupEdit : public TcxCustomDropDownEdit {
  VAMIRE_CLASS(TcxCustomPopupEdit, TcxCustomDropDownEdit)
 public:
  explicit TcxCustomPopupEdit(TComponent* AOwner)
      : TcxCustomPopupEdit(AOwner, TcxCustomPopupEditProperties::StaticClass()) {}
  ~TcxCustomPopupEdit() override;
  static TClass GetPropertiesClass() { return TcxCustomPopupEditProperties::StaticClass(); }
  TcxCustomPopupEditProperties* ActivePopupProperties() {
    return static_cast<TcxCustomPopupEditProperties*>(ActiveProperties());
  }

  // --- New virtual operations, in slot order
  // For the hosted content: the reason is remembered for the close-popup
  // event and the popup asked to close (CXM_POPUPCLOSEUP); nothing is taken.
  virtual void ClosePopup(TcxEditCloseUpReason AReason);
  virtual void RestorePopupControl();
  virtual void SavePopupControlState();

  // The control held in the popup now (its state is kept), or null.
  TControl* HostedControl() const { return FSavedControl; }

  bool CanDropDown() override { return ActivePopupProperties()->PopupControl() != nullptr; }
  TWinControl* GetPopupFocusedControl() override;
  TSize CalcPopupClientSize() override;
  void SetupPopupClient(const TRect& R) override;
  void PreparePopupWindow() override;
  // The circular-reference check comes before OnInitPopup.
  void InitPopupHooks() override;
  // The control goes home before the opening is finalised and OnCloseUp fires.
  void FinalizePopupHooks() override;

 protected:
  TcxCustomPopupEdit(TComponent* AOwner, TClass APropertiesClass);
  void TakeValueFromPopup(TcxEditCloseUpReason) override {}
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void ForgetSavedState();

  TControl* FSavedControl = nullptr;
  TWinControl* FPrevParent = nullptr;
  TAlign FPrevAlign = alNone;
  TRect FPrevBounds;
  bool FPrevVisible = false;
  TFormBorderStyle FPrevBorderStyle = bsNone;
};

class TcxPopupEdit : public TcxCustomPopupEdit {
  VAMIRE_CLASS(TcxPopupEdit, TcxCustomPopupEdit)
 public:
  using TCreateArg = TComponent;
  explicit TcxPopupEdit(TComponent* AOwner) : TcxCustomPopupEdit(AOwner, TcxPopupEditProperties::StaticClass()) {}
  static TClass GetPropertiesClass() { return TcxPopupEditProperties::StaticClass(); }
  TcxPopupEditProperties* Properties() const {
    return static_cast<TcxPopupEditProperties*>(TcxCustomEdit::Properties());
  }
  TcxPopupEditProperties* GetProperties() const { return Properties(); }
  void SetProperties(TcxPopupEditProperties* Value) { TcxCustomEdit::Properties()->Assign(Value); }
};

// Called by the drop-down editors' unit at its start and end: the popup
// editor's published tables and its place among the editor kinds.
void cxPopupEdit_Register();
void cxPopupEdit_Unregister();
