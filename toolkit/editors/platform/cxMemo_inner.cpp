// The memo's EDIT and the helper that answers the inner-edit interfaces for it.
// The EDIT lets text in only as the editor allows: a replaced selection with
// its line breaks put in the EDIT's form, a cleared selection through the
// editor, and any text set on the window straight into the editor's value.
#include "cxContainer_win.h"
#include "cxControls_internal.h"
#include "cxMemo_win.h"

namespace {

bool IsComponentDestroying(const TComponent* AComponent) {
  return AComponent->ComponentState().Contains(csDestroying);
}

// Raised for the life of the scope, lowered again also on failure.
struct TCountScope {
  explicit TCountScope(int& ACount) : Count(ACount) { ++Count; }
  ~TCountScope() { --Count; }
  // Held by reference, so the counter must outlive the scope.
  int& Count;
};

}  // namespace

// --- Helper -----------------------------------------------------------------------------------
TcxCustomInnerMemoHelper::TcxCustomInnerMemoHelper(TcxCustomInnerMemo* AMemo)
    : TcxInterfacedPersistent(nullptr), InnerControl(AMemo) {}

// The text edit interfaces are looked up from the IcxInnerMemo base, which gives the cast one
// definite path to them.
bool TcxCustomInnerMemoHelper::GetInterface(const TGUID& iid, void** obj) {
  return InterfaceTable<IcxContainerInnerControl, IcxInnerMemo>(this, iid, obj) ||
         InterfaceTable<IcxInnerTextEdit, IcxCustomInnerEdit>(static_cast<IcxInnerMemo*>(this), iid, obj) ||
         inherited::GetInterface(iid, obj);
}

TWinControl* TcxCustomInnerMemoHelper::GetControl() { return InnerControl; }
TcxContainer* TcxCustomInnerMemoHelper::GetControlContainer() { return OwnerEditor(); }
TWinControl* TcxCustomInnerMemoHelper::InnerWindowControl() { return InnerControl; }
// Unlike the inner memo's Editor(), this still answers while the editor or the EDIT is being
// destroyed; it is null only when the owner is not a TcxCustomEdit.
TcxCustomEdit* TcxCustomInnerMemoHelper::OwnerEditor() { return dynamic_cast<TcxCustomEdit*>(InnerControl->Owner()); }

// Calls the EDIT's own procedure directly, so neither WndProc nor Dispatch of the inner memo sees
// the message. The answer is 0 when there is no window or no such procedure.
LRESULT TcxCustomInnerMemoHelper::PassToOriginalWndProc(UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
  if (!InnerControl->HandleAllocated() || !InnerControl->DefWndProc()) return 0;
  return CallWindowProcW(InnerControl->DefWndProc(), InnerControl->Handle(), AMsg, AWParam, ALParam);
}

// The window's text: the line list's text would end in a line break the memo does not hold.
Variant TcxCustomInnerMemoHelper::ReadValue() { return Variant(InnerControl->Text()); }
TNotifyEvent TcxCustomInnerMemoHelper::ReadChangeEvent() { return InnerControl->OnChange; }
bool TcxCustomInnerMemoHelper::ReadReadOnly() { return InnerControl->ReadOnly(); }

// Locks are counted and may nest; the inner memo's SetBounds ignores calls until the count is back
// at 0. An unlock without a lock is ignored, so the count cannot go negative.
void TcxCustomInnerMemoHelper::LockBoundsChange(bool ALock) {
  if (ALock)
    ++InnerControl->FBoundsLockCount;
  else if (InnerControl->FBoundsLockCount > 0)
    --InnerControl->FBoundsLockCount;
}

void TcxCustomInnerMemoHelper::FocusWithoutAutoSelect() {
  const bool autoSelect = InnerControl->FAutoSelect;
  // DoEnter selects the whole text when this flag is set, and it runs inside SetFocus. The flag is
  // therefore down for that call and put back afterwards, also when focusing fails.
  InnerControl->FAutoSelect = false;
  try {
    InnerControl->SetFocus();
  } catch (...) {
    InnerControl->FAutoSelect = autoSelect;
    throw;
  }
  InnerControl->FAutoSelect = autoSelect;
}

// The editor writing its own value: a pending OnChange fires, OnEditValueChanged does not.
void TcxCustomInnerMemoHelper::WriteValue(const Variant& Value) {
  const String text = VarToStr(Value);
  // Without a window the text is just kept in the control; CreateWindowHandle puts it into the
  // EDIT later.
  if (!InnerControl->HandleAllocated()) {
    InnerControl->SetText(text);
    return;
  }
  TcxCustomEdit* editor = OwnerEditor();
  if (editor) editor->LockChangeEvents(true);
  try {
    // While the count is up, WMSetText stops after the EDIT has taken the text. Otherwise the
    // value being written would be assigned to the editor a second time.
    const TCountScope internal(InnerControl->FInternalTextSettingCount);
    if (editor && editor->IsHosted() && InnerControl->WordWrap()) InnerControl->Lines()->Clear();
    InnerControl->Lines()->SetText(text);
  } catch (...) {
    if (editor) {
      // The pending edit-value notification is dropped while the lock still holds; after unlocking
      // it would be too late to hold it back. The normal path below keeps the same order.
      editor->DropPendingEditValueChanged();
      editor->LockChangeEvents(false, true);
    }
    throw;
  }
  if (editor) {
    editor->DropPendingEditValueChanged();
    editor->LockChangeEvents(false, true);
  }
}

void TcxCustomInnerMemoHelper::AttachToParent(TWinControl* AParent) { InnerControl->SetParent(AParent); }
void TcxCustomInnerMemoHelper::WriteChangeEvent(TNotifyEvent Value) { InnerControl->OnChange = Value; }
void TcxCustomInnerMemoHelper::WriteReadOnly(bool Value) { InnerControl->SetReadOnly(Value); }
// This arrives at the inner memo as WM_CLEAR. The editor's ClearSelection raises its flag before
// calling here, and WMClear lets the message through to the EDIT because of it.
void TcxCustomInnerMemoHelper::EraseSelectedText() { InnerControl->ClearSelection(); }
void TcxCustomInnerMemoHelper::CopySelectedText() { InnerControl->CopyToClipboard(); }
TAlignment TcxCustomInnerMemoHelper::ReadAlignment() { return InnerControl->Alignment(); }
bool TcxCustomInnerMemoHelper::ReadAutoSelect() { return InnerControl->FAutoSelect; }
TEditCharCase TcxCustomInnerMemoHelper::ReadCharCase() { return InnerControl->CharCase(); }

int TcxCustomInnerMemoHelper::FirstVisibleCharIndex() {
  if (!InnerControl->HandleAllocated()) return 0;
  // EM_CHARFROMPOS at the client origin answers with the character index in the low word and the
  // line in the high word; only the character is wanted.
  return LOWORD(SendMessageW(InnerControl->Handle(), EM_CHARFROMPOS, 0, MAKELPARAM(0, 0)));
}

bool TcxCustomInnerMemoHelper::ReadHideSelection() { return InnerControl->HideSelection(); }
TImeMode TcxCustomInnerMemoHelper::ReadImeMode() { return InnerControl->FImeMode; }
String TcxCustomInnerMemoHelper::ReadImeName() { return InnerControl->FImeName; }
bool TcxCustomInnerMemoHelper::ReadKeyEatenByEditor() { return InnerControl->FKeyEatenByEditor; }
int TcxCustomInnerMemoHelper::ReadMaxLength() { return InnerControl->MaxLength(); }
bool TcxCustomInnerMemoHelper::ReadOEMConvert() { return InnerControl->OEMConvert(); }
TNotifyEvent TcxCustomInnerMemoHelper::ReadAfterSetSelEvent() { return InnerControl->OnAfterSetSel; }
int TcxCustomInnerMemoHelper::ReadSelLength() { return InnerControl->SelLength(); }
int TcxCustomInnerMemoHelper::ReadSelStart() { return InnerControl->SelStart(); }
String TcxCustomInnerMemoHelper::ReadSelText() { return InnerControl->SelText(); }

void TcxCustomInnerMemoHelper::SelectAllText() {
  // Selecting needs the window, so without one the call does nothing instead of creating it.
  if (InnerControl->HandleAllocated()) InnerControl->SelectAll();
}

void TcxCustomInnerMemoHelper::WriteAlignment(TAlignment Value) { InnerControl->SetAlignment(Value); }
void TcxCustomInnerMemoHelper::WriteAutoSelect(bool Value) { InnerControl->FAutoSelect = Value; }
void TcxCustomInnerMemoHelper::WriteCharCase(TEditCharCase Value) { InnerControl->SetCharCase(Value); }
void TcxCustomInnerMemoHelper::WriteHideSelection(bool Value) { InnerControl->SetHideSelection(Value); }
void TcxCustomInnerMemoHelper::WriteKeyEatenByEditor(bool Value) { InnerControl->FKeyEatenByEditor = Value; }
void TcxCustomInnerMemoHelper::WriteImeMode(TImeMode Value) { InnerControl->FImeMode = Value; }
void TcxCustomInnerMemoHelper::WriteImeName(const String& Value) { InnerControl->FImeName = Value; }
void TcxCustomInnerMemoHelper::WriteMaxLength(int Value) { InnerControl->SetMaxLength(Value); }
void TcxCustomInnerMemoHelper::WriteOEMConvert(bool Value) { InnerControl->SetOEMConvert(Value); }
void TcxCustomInnerMemoHelper::WriteAfterSetSelEvent(TNotifyEvent Value) { InnerControl->OnAfterSetSel = Value; }
void TcxCustomInnerMemoHelper::WriteSelLength(int Value) { InnerControl->SetSelLength(Value); }
void TcxCustomInnerMemoHelper::WriteSelStart(int Value) { InnerControl->SetSelStart(Value); }
// The replacement reaches the window as EM_REPLACESEL, so EMReplaceSel converts the line breaks
// and updates the editor's value.
void TcxCustomInnerMemoHelper::WriteSelText(const String& Value) { InnerControl->SetSelText(Value); }

TPoint TcxCustomInnerMemoHelper::ReadCaretPos() { return InnerControl->CaretPos(); }
TStrings* TcxCustomInnerMemoHelper::ReadLines() { return InnerControl->Lines(); }
TScrollStyle TcxCustomInnerMemoHelper::ReadScrollBars() { return InnerControl->ScrollBars(); }
bool TcxCustomInnerMemoHelper::ReadWantReturns() { return InnerControl->WantReturns(); }
bool TcxCustomInnerMemoHelper::ReadWantTabs() { return InnerControl->WantTabs(); }
bool TcxCustomInnerMemoHelper::ReadWordWrap() { return InnerControl->WordWrap(); }

void TcxCustomInnerMemoHelper::WriteCaretPos(const TPoint& Value) {
  if (InnerControl->HandleAllocated()) InnerControl->SetCaretPos(Value);
}

// The window is made again on a change; the text survives through Lines.
void TcxCustomInnerMemoHelper::WriteScrollBars(TScrollStyle Value) { InnerControl->SetScrollBars(Value); }
void TcxCustomInnerMemoHelper::WriteWantReturns(bool Value) { InnerControl->SetWantReturns(Value); }
void TcxCustomInnerMemoHelper::WriteWantTabs(bool Value) { InnerControl->SetWantTabs(Value); }
void TcxCustomInnerMemoHelper::WriteWordWrap(bool Value) { InnerControl->SetWordWrap(Value); }

// --- Inner memo: life -------------------------------------------------------------------------
TcxCustomInnerMemo::TcxCustomInnerMemo(TComponent* AOwner) : TCustomMemo(AOwner) {
  // SetBounds ignores calls while this is set, so the setters below cannot move the control before
  // its helper exists.
  FConstructing = true;
  // At design time the cursor is left as it is.
  if (!ComponentState().Contains(csDesigning)) SetCursor(crIBeam);
  FControlStyle.Include(csDoubleClicks);
  SetParentColor(true);
  SetParentFont(true);
  FImplementor = new TcxCustomInnerMemoHelper(this);
  FKeyEatenByEditor = false;
  FConstructing = false;
}

TcxCustomInnerMemo::~TcxCustomInnerMemo() {
  // The helper goes first and the pointer is cleared, so that a GetInterface call made while the
  // window is being destroyed falls through to the control's own table and not to a deleted
  // object. The window is destroyed here, while this class's message handlers still exist.
  delete FImplementor;
  FImplementor = nullptr;
  if (HandleAllocated()) DestroyHandle();
}

bool TcxCustomInnerMemo::GetInterface(const TGUID& iid, void** obj) {
  // The four inner-edit interfaces are answered by the helper, which the control owns; other
  // requests go to the control's own table and then to the inherited one.
  if (FImplementor && (iid == IcxContainerInnerControl::IID || iid == IcxCustomInnerEdit::IID ||
                       iid == IcxInnerTextEdit::IID || iid == IcxInnerMemo::IID))
    return FImplementor->GetInterface(iid, obj);
  return InterfaceTable<IcxWindowEdgeQuery>(this, iid, obj) || inherited::GetInterface(iid, obj);
}

// Gives null once the editor or this control is being destroyed. Callers then act as a plain memo
// or do nothing, so that late messages do not reach a half-destroyed editor. Use this and not
// Owner() when forwarding.
TcxCustomEdit* TcxCustomInnerMemo::Editor() const {
  auto* editor = dynamic_cast<TcxCustomEdit*>(Owner());
  if (!editor || IsComponentDestroying(editor) || IsComponentDestroying(this)) return nullptr;
  return editor;
}

// Null also when the owner is an editor of another kind than TcxCustomMemo.
TcxCustomMemo* TcxCustomInnerMemo::MemoEditor() const { return dynamic_cast<TcxCustomMemo*>(Editor()); }

void TcxCustomInnerMemo::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (FConstructing || FBoundsLockCount > 0) return;
  TcxCustomEdit* editor = Editor();
  if (!editor) {
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    return;
  }
  // The move would otherwise make the editor align its controls in the middle of it. The lock is
  // taken off on failure too, because a lock left behind would keep the editor from aligning.
  editor->LockAlignControls(true);
  try {
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
  } catch (...) {
    editor->LockAlignControls(false);
    throw;
  }
  editor->LockAlignControls(false);
}

// The editor decides for its EDIT; the control's own answer counts only without one.
bool TcxCustomInnerMemo::CanFocus() {
  TcxCustomEdit* editor = Editor();
  return editor ? editor->CanFocus() : inherited::CanFocus();
}

// --- Window -----------------------------------------------------------------------------------
void TcxCustomInnerMemo::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.WindowClass.style &= ~UINT(CS_VREDRAW);
  // Text wrapped at the window's edge needs a full repaint on a width change, so CS_HREDRAW stays
  // only for WordWrap without a horizontal bar, by the same rule as in the editor's CreateParams.
  if (ScrollBars() == ssHorizontal || ScrollBars() == ssBoth || !WordWrap())
    Params.WindowClass.style &= ~UINT(CS_HREDRAW);
}

// The text goes in after the window exists, so its WM_SETTEXT reaches the editor's value.
void TcxCustomInnerMemo::CreateWindowHandle(const TCreateParams& Params) {
  {
    // Text set by the creation itself must stop in WMSetText. The inner block ends the scope
    // before Lines()->SetText below, whose text is meant to go on to the editor.
    const TCountScope internal(FInternalTextSettingCount);
    inherited::CreateWindowHandle(Params);
  }
  if (!HandleAllocated()) return;
  Lines()->SetText(Text());
  // A new window has new native bars, so the editor's mirrored ones are read again.
  if (TcxCustomEdit* editor = Editor()) editor->UpdateScrollBarsFromInner(false);
}

void TcxCustomInnerMemo::CreateHandle() {
  if (TcxCustomEdit* editor = Editor()) editor->ResetInnerControlRegion();
  inherited::CreateHandle();
}

void TcxCustomInnerMemo::DefaultHandler(TMessage& Message) {
  if (Editor() && ContainerHandlesInnerMessage(this, Message)) return;
  inherited::DefaultHandler(Message);
}

void TcxCustomInnerMemo::WndProc(TMessage& Message) {
  TcxCustomEdit* editor = Editor();
  // The editor sees key messages ahead of the control, and one it takes goes no further.
  if (editor && editor->ProcessInnerKeyMessage(Message)) return;
  if ((Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) && editor &&
      editor->DragMode() == dmAutomatic && !editor->ComponentState().Contains(csDesigning)) {
    // With automatic dragging the button press starts a drag of the whole editor and is kept from
    // the EDIT, which would otherwise move the caret or begin a selection. False lets the drag
    // wait for the mouse to move. At design time the press takes the normal way.
    editor->BeginDrag(false);
    return;
  }
  inherited::WndProc(Message);
}

// --- Messages ---------------------------------------------------------------------------------
void TcxCustomInnerMemo::Dispatch(TMessage& Message) {
  TcxCustomEdit* editor = Editor();
  switch (Message.Msg) {
    case WM_KEYDOWN: WMKeyDownMessage(Message); return;
    case WM_GETDLGCODE: WMGetDlgCode(Message); return;
    case CN_KEYDOWN: CNKeyDown(Message); return;
    case WM_CLEAR: WMClear(Message); return;
    case EM_REPLACESEL: EMReplaceSel(Message); return;
    case WM_SETTEXT: WMSetText(Message); return;
    case WM_NCPAINT: WMNCPaint(Message); return;
    case WM_IME_COMPOSITION:
      // Composed text would enter the EDIT without passing the typing keys, so the editor is asked
      // here; if it refuses, the message is dropped.
      if (editor && !editor->DoEditing()) return;
      inherited::Dispatch(Message);
      return;
    case EM_SETSEL:
      inherited::Dispatch(Message);
      // Raised after the EDIT has the new selection, so a handler reading SelStart or SelLength
      // gets the new values.
      if (OnAfterSetSel) OnAfterSetSel(this);
      return;
    case WM_SETFOCUS: WMSetFocusMessage(Message); return;
    case WM_KILLFOCUS: WMKillFocusMessage(Message); return;
    case WM_SETFONT:
      inherited::Dispatch(Message);
      // A new font can make the EDIT work out its margins again, so both are set to 0 after the
      // font is in, not before.
      if (HandleAllocated()) SendMessageW(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
      return;
    case WM_WINDOWPOSCHANGING:
      inherited::Dispatch(Message);
      if (editor) editor->UpdateScrollBarsFromInner(false);
      return;
    case WM_WINDOWPOSCHANGED:
      if (editor) editor->UpdateScrollBarsFromInner(false);
      inherited::Dispatch(Message);
      return;
    case CM_MOUSELEAVE:
      inherited::Dispatch(Message);
      if (editor) RefreshViewStateAtCursor(editor, true);
      return;
    default: inherited::Dispatch(Message); return;
  }
}

// A key the editor left and the EDIT ignored goes to the editor's after-key-down;
// Up and Down never do, so the memo keeps them at its first and last line.
void TcxCustomInnerMemo::WMKeyDownMessage(TMessage& Message) {
  TcxCustomInnerTextEditPrevState state;
  // The state is taken before the key is handled and compared afterwards: if nothing changed, the
  // EDIT had no use for the key. Left at the very start of the text is such a case and goes on to
  // DoAfterKeyDown.
  SaveInnerEditState(FImplementor, true, state);
  FKeyEatenByEditor = false;
  inherited::Dispatch(Message);
  TcxCustomEdit* editor = Editor();
  // A key handler may have taken away the editor or the window, so both are looked up again after
  // the dispatch.
  if (!editor || !HandleAllocated()) return;
  PostUpdateScrollBars(editor);
  // Read after the dispatch, since a handler may have set the key to 0, which ends the matter
  // below.
  uint16_t key = uint16_t(Message.WParam);
  if (FKeyEatenByEditor || key == 0 || key == VK_UP || key == VK_DOWN || HasInnerEditStateChanged(FImplementor, state))
    return;
  editor->DoAfterKeyDown(key, KeyDataToShiftState(Message.LParam));
  // The editor may have changed the key; writing it back passes that on to whoever sent the
  // message.
  Message.WParam = key;
}

void TcxCustomInnerMemo::WMGetDlgCode(TMessage& Message) {
  inherited::Dispatch(Message);
  TcxCustomEdit* editor = Editor();
  // GetKeyState is negative while a key is down, so Tab is claimed only without Ctrl. Ctrl+Tab
  // stays free for moving on, even where Tab goes into the text.
  if (editor && editor->TakesTabKey() && GetKeyState(VK_CONTROL) >= 0) Message.Result |= DLGC_WANTTAB;
  // Up only during CNKeyDown for Esc. Without the want-all-keys bit the dialog handling accepts
  // the key.
  if (FEscapePressed) Message.Result &= ~LRESULT(DLGC_WANTALLKEYS);
}

// Esc reaches the form's dialog keys (a Cancel button) though the memo wants all keys.
void TcxCustomInnerMemo::CNKeyDown(TMessage& Message) {
  if (Message.WParam != VK_ESCAPE) {
    inherited::Dispatch(Message);
    return;
  }
  // The inherited handling asks the control for its dialog code, and WMGetDlgCode reads this flag
  // to answer for Esc. It has to be lowered on every way out, or later keys would be answered as
  // if they were Esc.
  FEscapePressed = true;
  try {
    inherited::Dispatch(Message);
  } catch (...) {
    FEscapePressed = false;
    throw;
  }
  FEscapePressed = false;
}

// A WM_CLEAR from elsewhere, such as the EDIT's context menu, is turned into the editor's
// ClearSelection, which asks the editor and sends WM_CLEAR again with its flag up. That second
// message takes the first branch and does the clearing. A read-only memo, or one without a memo
// editor, ignores the first message.
void TcxCustomInnerMemo::WMClear(TMessage& Message) {
  TcxCustomMemo* memo = MemoEditor();
  if (memo && memo->ClearingSelection()) {
    inherited::Dispatch(Message);
    return;
  }
  if (ReadOnly() || !memo) return;
  const TcxCustomEdit::TUserActionScope user(memo, true);
  memo->ClearSelection();
}

void TcxCustomInnerMemo::EMReplaceSel(TMessage& Message) {
  TcxCustomEdit* editor = Editor();
  // The editor is asked only when it has the focus; a replacement made by the program elsewhere
  // goes through without the question.
  if (editor && editor->Focused() && !editor->DoEditing() && !ReadOnly()) return;
  const auto* original = reinterpret_cast<const wchar_t*>(Message.LParam);
  // The converted text must live until the dispatch is over, because the message points into it. A
  // null pointer counts as empty text, which just removes the selection.
  const String converted = ConvertMemoLineBreaks(original ? String(original) : String());
  Message.LParam = reinterpret_cast<LPARAM>(converted.c_str());
  try {
    inherited::Dispatch(Message);
  } catch (...) {
    Message.LParam = reinterpret_cast<LPARAM>(original);
    throw;
  }
  // The sender's own pointer is put back, since the converted string is gone after return.
  Message.LParam = reinterpret_cast<LPARAM>(original);
  auto* textEditor = dynamic_cast<TcxCustomTextEdit*>(editor);
  // The value follows the new text unless the editor is setting the text itself.
  if (textEditor && !textEditor->SettingTextInternally()) textEditor->UpdateValueFromDisplay();
}

void TcxCustomInnerMemo::WMSetText(TMessage& Message) {
  inherited::Dispatch(Message);
  // The EDIT has the text by now; a raised count means the text came from the editor or from
  // window creation, so it is not sent back as a new value.
  if (FInternalTextSettingCount > 0) return;
  TcxCustomEdit* editor = Editor();
  if (!editor) return;
  // Assigning the value can make the editor write its display text into the EDIT again. With the
  // count up, that inner WM_SETTEXT ends at the check above and does not loop. A null text is
  // assigned as an empty string.
  const TCountScope internal(FInternalTextSettingCount);
  const auto* text = reinterpret_cast<const wchar_t*>(Message.LParam);
  editor->AssignEditValueWithClick(Variant(text ? String(text) : String()));
}

// The corner is where the vertical bar's column meets the horizontal bar's row. A vertical bar
// from x 180 to 197 and a horizontal one from y 80 to 97 give 180, 80, 197, 97. If either bar
// cannot be read, is hidden or is off screen, the rectangle is empty.
TRect TcxCustomInnerMemo::GetScrollBarsCornerRect() {
  if (!HandleAllocated() || IsComponentDestroying(this)) return TRect{};
  auto barRect = [this](LONG AObject, TRect& R) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof(info);
    if (!GetScrollBarInfoSafe(Handle(), AObject, info)) return false;
    // Element 0 holds the state of the bar as a whole; the others belong to its parts.
    if (info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)) return false;
    // The bar's rectangle comes in screen coordinates and is turned into the window's own before
    // use.
    POINT a{info.rcScrollBar.left, info.rcScrollBar.top}, b{info.rcScrollBar.right, info.rcScrollBar.bottom};
    ::ScreenToClient(Handle(), &a);
    ::ScreenToClient(Handle(), &b);
    R = TRect{a.x + 2, a.y + 2, b.x + 2, b.y + 2};
    return true;
  };
  TRect h, v;
  if (!barRect(OBJID_HSCROLL, h) || !barRect(OBJID_VSCROLL, v)) return TRect{};
  return TRect{v.Left, h.Top, v.Right, h.Bottom};
}

// The editor's mirrored bars stand where the native ones are: those are not drawn.
void TcxCustomInnerMemo::WMNCPaint(TMessage& Message) {
  // Without bar information or a window, the native bars are painted as usual.
  if (!IsGetScrollBarInfoAvailable() || !HandleAllocated()) {
    inherited::Dispatch(Message);
    return;
  }
  const LONG style = GetWindowLongW(Handle(), GWL_STYLE);
  // With the two style bits off, the inherited painting leaves the bars out. They are off for this
  // one call only, and on failure the earlier style is put back.
  SetWindowLongW(Handle(), GWL_STYLE, style & ~LONG(WS_HSCROLL | WS_VSCROLL));
  try {
    inherited::Dispatch(Message);
  } catch (...) {
    SetWindowLongW(Handle(), GWL_STYLE, style);
    throw;
  }
  // The style is read again, so other bits changed during painting are kept. The bar bits are
  // rebuilt from ScrollBars() and not taken from the old style.
  LONG restored = GetWindowLongW(Handle(), GWL_STYLE) & ~LONG(WS_HSCROLL | WS_VSCROLL);
  if (ScrollBars() == ssHorizontal || ScrollBars() == ssBoth) restored |= WS_HSCROLL;
  if (ScrollBars() == ssVertical || ScrollBars() == ssBoth) restored |= WS_VSCROLL;
  SetWindowLongW(Handle(), GWL_STYLE, restored);
  // Only two bars leave a corner between them, which the editor's painting then fills.
  if (ScrollBars() == ssBoth)
    if (TcxCustomEdit* editor = Editor()) PaintScrollBarsCorner(editor, GetScrollBarsCornerRect());
}

void TcxCustomInnerMemo::WMSetFocusMessage(TMessage& Message) {
  inherited::Dispatch(Message);
  TcxCustomEdit* editor = Editor();
  if (!editor) return;
  const HWND from = reinterpret_cast<HWND>(Message.WParam);
  // Focus coming from the editor's own window stays within the same editor, so no change is
  // reported.
  if (editor->HandleAllocated() && from == editor->Handle()) return;
  editor->FocusChanged();
}

void TcxCustomInnerMemo::WMKillFocusMessage(TMessage& Message) {
  inherited::Dispatch(Message);
  if (TcxCustomEdit* editor = Editor()) editor->FocusChanged();
}

// --- Forwarding to the editor -----------------------------------------------------------------
void TcxCustomInnerMemo::KeyDown(uint16_t& Key, TShiftState Shift) {
  // Each key starts as not eaten. An editor that sets Key to 0 has eaten it; the flag is then
  // raised for KeyPress and WMKeyDownMessage to read, and the inherited handling is skipped.
  FKeyEatenByEditor = false;
  if (TcxCustomEdit* editor = Editor()) {
    editor->KeyDown(Key, Shift);
    if (Key == 0) {
      FKeyEatenByEditor = true;
      return;
    }
  }
  inherited::KeyDown(Key, Shift);
}

void TcxCustomInnerMemo::KeyPress(wchar_t& Key) {
  // The EDIT breaks the line or puts the tab on the character: that of an
  // Enter or Tab the editor ate (refused by it) goes too.
  if (FKeyEatenByEditor && (Key == L'\r' || Key == L'\n' || Key == L'\t')) {
    Key = 0;
    return;
  }
  // For other characters an eaten key-down does not decide; the editor gets its own say through
  // KeyPress.
  FKeyEatenByEditor = false;
  if (TcxCustomEdit* editor = Editor()) {
    editor->KeyPress(Key);
    if (Key == 0) {
      FKeyEatenByEditor = true;
      return;
    }
  }
  inherited::KeyPress(Key);
}

void TcxCustomInnerMemo::KeyUp(uint16_t& Key, TShiftState Shift) {
  FKeyEatenByEditor = false;
  // Without WantTabs, Tab belongs to moving the focus, and its release can arrive here after the
  // press moved the focus in. It is counted as eaten and not shown to the editor.
  if (Key == VK_TAB && !WantTabs()) Key = 0;
  if (Key != 0)
    if (TcxCustomEdit* editor = Editor()) editor->KeyUp(Key, Shift);
  if (Key == 0) {
    FKeyEatenByEditor = true;
    return;
  }
  inherited::KeyUp(Key, Shift);
}

void TcxCustomInnerMemo::DoEnter() {
  inherited::DoEnter();
  // FocusWithoutAutoSelect lowers this flag around SetFocus to skip the selecting.
  if (FAutoSelect) SelectAll();
}

void TcxCustomInnerMemo::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Mouse handlers may delete this control, so the guard is asked before Editor() reads any
  // member. MouseMove and MouseUp do the same.
  TcxObjectLinkGuard self(this);
  inherited::MouseDown(Button, Shift, X, Y);
  TcxCustomEdit* editor = self.Alive() ? Editor() : nullptr;
  if (!editor) return;
  // The editor expects positions in its own coordinates, not in the EDIT's.
  const TPoint p = ToEditor(X, Y);
  TcxObjectLinkGuard owner(editor);
  // Marks the call as coming from the inner control while the editor's MouseDown runs. The handler
  // may delete the editor, so the mark is lowered only if it is still alive, also on failure.
  editor->InnerControlMouseDown = true;
  try {
    editor->MouseDown(Button, Shift, p.X, p.Y);
  } catch (...) {
    if (owner.Alive()) editor->InnerControlMouseDown = false;
    throw;
  }
  if (owner.Alive()) editor->InnerControlMouseDown = false;
}

void TcxCustomInnerMemo::MouseMove(TShiftState Shift, int X, int Y) {
  TcxObjectLinkGuard self(this);
  inherited::MouseMove(Shift, X, Y);
  TcxCustomEdit* editor = self.Alive() ? Editor() : nullptr;
  if (!editor) return;
  const TPoint p = ToEditor(X, Y);
  editor->MouseMove(Shift, p.X, p.Y);
}

void TcxCustomInnerMemo::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TcxObjectLinkGuard self(this);
  inherited::MouseUp(Button, Shift, X, Y);
  TcxCustomEdit* editor = self.Alive() ? Editor() : nullptr;
  if (!editor) return;
  const TPoint p = ToEditor(X, Y);
  editor->MouseUp(Button, Shift, p.X, p.Y);
}

void TcxCustomInnerMemo::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  // The editor stands in for its EDIT as the drop target: it alone sets Accept, and the control's
  // own handling runs only without one. DragDrop follows the same rule.
  TcxCustomEdit* editor = Editor();
  if (!editor) {
    inherited::DragOver(Source, X, Y, State, Accept);
    return;
  }
  const TPoint p = ToEditor(X, Y);
  editor->DragOver(Source, p.X, p.Y, State, Accept);
}

void TcxCustomInnerMemo::DragDrop(TObject* Source, int X, int Y) {
  TcxCustomEdit* editor = Editor();
  if (!editor) {
    inherited::DragDrop(Source, X, Y);
    return;
  }
  const TPoint p = ToEditor(X, Y);
  editor->DragDrop(Source, p.X, p.Y);
}

void TcxCustomInnerMemo::Click() {
  // The control's own handler runs first and may delete the control, so the editor's Click follows
  // only if it is still there. DblClick works the same way.
  TcxObjectLinkGuard self(this);
  inherited::Click();
  if (!self.Alive()) return;
  if (TcxCustomEdit* editor = Editor()) editor->Click();
}

void TcxCustomInnerMemo::DblClick() {
  TcxObjectLinkGuard self(this);
  inherited::DblClick();
  if (!self.Alive()) return;
  if (TcxCustomEdit* editor = Editor()) editor->DblClick();
}
