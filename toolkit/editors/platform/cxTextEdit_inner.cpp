// The EDIT window inside a text editor and the helper that answers the
// inner-edit interfaces for it. Every key, character and text change is
// offered to the editor before the EDIT sees it; the EDIT itself only types,
// moves the caret and selects.
#include <windows.h>
#include <imm.h>

#include <algorithm>

#include "cxControls_internal.h"
#include "FocusRead.h"
#include "cxDWMApi.h"
#include "cxTextEdit_control_win.h"

namespace {

bool IsComponentDestroying(const TComponent* AComponent) {
  return AComponent->ComponentState().Contains(csDestroying);
}

// The input-method functions, looked up once in the imm32 that user32
// brings along; without it the modes and names are left alone.
struct TImmApi {
  // A null pointer here means the whole table is unusable. ImmApi fills the six functions that set
  // modes together or not at all, so ApplyIme tests this one and may then call the other five.
  HIMC(WINAPI* GetContext)(HWND) = nullptr;
  BOOL(WINAPI* ReleaseContext)(HWND, HIMC) = nullptr;
  HIMC(WINAPI* AssociateContext)(HWND, HIMC) = nullptr;
  BOOL(WINAPI* SetOpenStatus)(HIMC, BOOL) = nullptr;
  BOOL(WINAPI* GetConversionStatus)(HIMC, DWORD*, DWORD*) = nullptr;
  BOOL(WINAPI* SetConversionStatus)(HIMC, DWORD, DWORD) = nullptr;
  // Not among the functions that must be present: without it FindImeLayout answers null and
  // input-method names have no effect, while the modes still work.
  UINT(WINAPI* GetDescription)(HKL, wchar_t*, UINT) = nullptr;
};

template <class F>
void LoadImmFunction(HMODULE AModule, const char* AName, F& AFunction) {
  // GetProcAddress answers null for an export it cannot find, and that null stays in the table as
  // the sign of a missing function. The step through void* keeps compilers from warning about a
  // cast between unlike function types.
  AFunction = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(AModule, AName)));
}

const TImmApi& ImmApi() {
  // The lambda runs once, on the first call, and the language makes that thread-safe. A module
  // loaded here is not freed, because the table keeps pointers into it for the life of the
  // process.
  static const TImmApi api = [] {
    TImmApi result;
    HMODULE module = GetModuleHandleW(L"imm32.dll");
    if (!module) module = LoadLibraryW(L"imm32.dll");
    if (!module) return result;
    LoadImmFunction(module, "ImmGetContext", result.GetContext);
    LoadImmFunction(module, "ImmReleaseContext", result.ReleaseContext);
    LoadImmFunction(module, "ImmAssociateContext", result.AssociateContext);
    LoadImmFunction(module, "ImmSetOpenStatus", result.SetOpenStatus);
    LoadImmFunction(module, "ImmGetConversionStatus", result.GetConversionStatus);
    LoadImmFunction(module, "ImmSetConversionStatus", result.SetConversionStatus);
    LoadImmFunction(module, "ImmGetDescriptionW", result.GetDescription);
    // A partial set is thrown away: a context that could be fetched but not released, or opened
    // but not given its conversion mode, would leave the callers halfway through their work.
    if (!result.GetContext || !result.ReleaseContext || !result.AssociateContext || !result.SetOpenStatus ||
        !result.GetConversionStatus || !result.SetConversionStatus)
      result = TImmApi{};
    return result;
  }();
  return api;
}

// The conversion mode each open mode asks for (0: the mode only opens the method).
DWORD ImeConversionMode(TImeMode AMode) {
  // The full-width variants differ from the half-width ones by one bit. For example imSKata is
  // NATIVE | KATAKANA, 1 | 2 = 3, and imKata adds FULLSHAPE, 8, to make 11. imSAlpha yields 0, the
  // same as the default, so ApplyIme has to test for that mode by name as well.
  switch (AMode) {
    case imSAlpha: return IME_CMODE_ALPHANUMERIC;
    case imAlpha: return IME_CMODE_ALPHANUMERIC | IME_CMODE_FULLSHAPE;
    case imHira: return IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE;
    case imSKata: return IME_CMODE_NATIVE | IME_CMODE_KATAKANA;
    case imKata: return IME_CMODE_NATIVE | IME_CMODE_KATAKANA | IME_CMODE_FULLSHAPE;
    case imChinese: return IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE;
    case imSHanguel: return IME_CMODE_NATIVE;
    case imHanguel: return IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE;
    default: return 0;
  }
}

// The installed keyboard layout whose input method carries that name, or null.
HKL FindImeLayout(const String& AName) {
  const TImmApi& imm = ImmApi();
  // An empty name means that no particular input method is wanted, so no layout is looked for and
  // ApplyIme leaves the thread's layout as it is.
  if (!imm.GetDescription || AName.empty()) return nullptr;
  const int count = GetKeyboardLayoutList(0, nullptr);
  if (count <= 0) return nullptr;
  // The list is read in two calls: the first, with no buffer, answers the number of layouts, the
  // second fills a vector of that size. Entries that the second call leaves unfilled stay null.
  std::vector<HKL> layouts(size_t(count), nullptr);
  GetKeyboardLayoutList(count, layouts.data());
  for (HKL layout : layouts) {
    // The buffer is zeroed and offered as 255 of its 256 characters, so the name is terminated
    // whatever the driver writes. The first layout that matches wins.
    wchar_t name[256] = {};
    if (imm.GetDescription(layout, name, 255) > 0 && AName == name) return layout;
  }
  return nullptr;
}

}  // namespace

// --- Saved state ------------------------------------------------------------------------------
void SaveInnerEditState(IcxInnerTextEdit* AControl, bool AWithText, TcxCustomInnerTextEditPrevState& AState) {
  // HasText records whether Text was filled. Without it the text comparison is skipped later, so a
  // stale Text in a reused record does no harm. The selection is read through the interface, which
  // answers the saved one while input-method characters are pending.
  AState.HasText = AWithText;
  if (AWithText) AState.Text = VarToStr(AControl->ReadValue());
  AState.SelStart = AControl->ReadSelStart();
  AState.SelLength = AControl->ReadSelLength();
}

bool HasInnerEditStateChanged(IcxInnerTextEdit* AControl, const TcxCustomInnerTextEditPrevState& AState) {
  TWinControl* control = AControl->InnerWindowControl();
  // A window that went away while the key was handled counts as a change, so the key is not
  // reported as one that the EDIT ignored.
  if (!control->HandleAllocated()) return true;
  // The selection is compared first because it usually settles the question: typing moves the
  // caret, and the longer read of the text is then avoided.
  if (AControl->ReadSelStart() != AState.SelStart || AControl->ReadSelLength() != AState.SelLength) return true;
  return AState.HasText && VarToStr(AControl->ReadValue()) != AState.Text;
}

// --- Helper -----------------------------------------------------------------------------------
TcxCustomInnerTextEditHelper::TcxCustomInnerTextEditHelper(TcxCustomInnerTextEdit* AEdit)
    : TcxInterfacedPersistent(nullptr), InnerControl(AEdit) {}

bool TcxCustomInnerTextEditHelper::GetInterface(const TGUID& iid, void** obj) {
  return InterfaceTable<IcxContainerInnerControl, IcxInnerTextEdit>(this, iid, obj) ||
         inherited::GetInterface(iid, obj);
}

TWinControl* TcxCustomInnerTextEditHelper::GetControl() { return InnerControl; }
TcxContainer* TcxCustomInnerTextEditHelper::GetControlContainer() { return OwnerEditor(); }
TWinControl* TcxCustomInnerTextEditHelper::InnerWindowControl() { return InnerControl; }
// Unlike the inner edit's Editor(), this does not turn null while the editor is being destroyed.
// It is null only when the owner is not an editor.
TcxCustomEdit* TcxCustomInnerTextEditHelper::OwnerEditor() { return dynamic_cast<TcxCustomEdit*>(InnerControl->Owner()); }

LRESULT TcxCustomInnerTextEditHelper::PassToOriginalWndProc(UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
  // The call goes straight to the procedure kept in DefWndProc, past WndProc and Dispatch of the
  // inner edit, so the editor is not offered the message again. Without a window the answer is 0.
  if (!InnerControl->HandleAllocated() || !InnerControl->DefWndProc()) return 0;
  return CallWindowProcW(InnerControl->DefWndProc(), InnerControl->Handle(), AMsg, AWParam, ALParam);
}

Variant TcxCustomInnerTextEditHelper::ReadValue() { return Variant(InnerControl->Text()); }
TNotifyEvent TcxCustomInnerTextEditHelper::ReadChangeEvent() { return InnerControl->OnChange; }
bool TcxCustomInnerTextEditHelper::ReadReadOnly() { return InnerControl->ReadOnly(); }

void TcxCustomInnerTextEditHelper::LockBoundsChange(bool ALock) {
  // Locks nest, and an unlock without a lock is ignored, so the count cannot go below zero. While
  // it is above zero SetBounds drops the requests it gets; they are not repeated at the unlock, so
  // the caller must place the control again itself.
  if (ALock)
    ++InnerControl->FBoundsLockCount;
  else if (InnerControl->FBoundsLockCount > 0)
    --InnerControl->FBoundsLockCount;
}

void TcxCustomInnerTextEditHelper::FocusWithoutAutoSelect() {
  const bool autoSelect = InnerControl->AutoSelect();
  // AutoSelect is switched off just for the focus change, so that entering the control keeps the
  // caret and selection it has. The old setting is put back on an exception too, otherwise a
  // failed focus would switch it off for good.
  InnerControl->SetAutoSelect(false);
  try {
    InnerControl->SetFocus();
  } catch (...) {
    InnerControl->SetAutoSelect(autoSelect);
    throw;
  }
  InnerControl->SetAutoSelect(autoSelect);
}

void TcxCustomInnerTextEditHelper::WriteValue(const Variant& Value) {
  const String text = VarToStr(Value);
  // The text in the control is read only where it decides something: each
  // read is two messages through the editor's window procedures.
  const bool designing = InnerControl->ComponentState().Contains(csDesigning);
  // This must be compared before the text is written, since afterwards the two would be equal. At
  // design time Change is then called by hand at the end, and an unchanged text raises nothing.
  const bool changedAtDesign = designing && text != InnerControl->Text();
  bool keepSelection = false;
  if (!designing && InnerControl->HandleAllocated()) {
    auto* editor = dynamic_cast<TcxCustomTextEdit*>(OwnerEditor());
    // A lookup completion that only changes the letter case keeps what is selected.
    if (editor && editor->IsValidating() && editor->ActiveTextProperties()->UseLookupData() &&
        editor->FindSelection()) {
      const String current = InnerControl->Text();
      keepSelection = text != current && TextsEqual(text, current, false);
    }
  }
  // Setting the text of an EDIT puts its caret back at the start, so both values are read first.
  // The start is restored before the length, which counts from it. For example, when "abc" with
  // "bc" selected becomes "ABC", start 1 and length 2 select "BC" again.
  if (keepSelection) {
    const int start = InnerControl->SelStart(), length = InnerControl->SelLength();
    InnerControl->SetText(text);
    InnerControl->SetSelStart(start);
    InnerControl->SetSelLength(length);
  } else {
    InnerControl->SetText(text);
  }
  if (changedAtDesign) InnerControl->Change();
}

void TcxCustomInnerTextEditHelper::AttachToParent(TWinControl* AParent) { InnerControl->SetParent(AParent); }
void TcxCustomInnerTextEditHelper::WriteChangeEvent(TNotifyEvent Value) { InnerControl->OnChange = Value; }
void TcxCustomInnerTextEditHelper::WriteReadOnly(bool Value) { InnerControl->SetReadOnly(Value); }

void TcxCustomInnerTextEditHelper::EraseSelectedText() { InnerControl->ClearSelection(); }
void TcxCustomInnerTextEditHelper::CopySelectedText() { InnerControl->CopyToClipboard(); }
TAlignment TcxCustomInnerTextEditHelper::ReadAlignment() { return InnerControl->FAlignment; }
bool TcxCustomInnerTextEditHelper::ReadAutoSelect() { return InnerControl->AutoSelect(); }
TEditCharCase TcxCustomInnerTextEditHelper::ReadCharCase() { return InnerControl->CharCase(); }
TcxEditEchoMode TcxCustomInnerTextEditHelper::ReadEchoMode() { return InnerControl->FEchoMode; }

int TcxCustomInnerTextEditHelper::FirstVisibleCharIndex() {
  if (!InnerControl->HandleAllocated()) return 0;
  // The character nearest to the client area's top left corner is the first one in view. The low
  // word of the answer is its index; the high word, a line number, is dropped.
  return LOWORD(SendMessageW(InnerControl->Handle(), EM_CHARFROMPOS, 0, MAKELPARAM(0, 0)));
}

bool TcxCustomInnerTextEditHelper::ReadHideSelection() { return InnerControl->HideSelection(); }
uint8_t TcxCustomInnerTextEditHelper::ReadImeTrailByte() {
  // The byte has a meaning only while characters are pending. It is set for a double-byte
  // character in a non-Unicode window and is 0 in a Unicode one.
  return InnerControl->FImeCharsPending > 0 ? InnerControl->FImeTrailByte : 0;
}
TImeMode TcxCustomInnerTextEditHelper::ReadImeMode() { return InnerControl->FImeMode; }
String TcxCustomInnerTextEditHelper::ReadImeName() { return InnerControl->FImeName; }
bool TcxCustomInnerTextEditHelper::ReadKeyEatenByEditor() { return InnerControl->FKeyEatenByEditor; }
int TcxCustomInnerTextEditHelper::ReadMaxLength() { return InnerControl->MaxLength(); }
bool TcxCustomInnerTextEditHelper::ReadOEMConvert() { return InnerControl->OEMConvert(); }
TNotifyEvent TcxCustomInnerTextEditHelper::ReadAfterSetSelEvent() { return InnerControl->OnAfterSetSel; }
wchar_t TcxCustomInnerTextEditHelper::ReadPasswordChar() { return InnerControl->FPasswordChar; }

int TcxCustomInnerTextEditHelper::ReadSelLength() {
  // From the first WM_IME_CHAR until the last WM_CHAR made from it has been handled, the editor
  // works with the saved selection instead of the EDIT's, which shifts as the units are inserted.
  // ReadSelStart and the two writers follow the same rule, so all four must be kept in step.
  return InnerControl->FImeCharsPending > 0 ? SavedSelLength : InnerControl->SelLength();
}
int TcxCustomInnerTextEditHelper::ReadSelStart() {
  return InnerControl->FImeCharsPending > 0 ? SavedSelStart : InnerControl->SelStart();
}
String TcxCustomInnerTextEditHelper::ReadSelText() { return InnerControl->SelText(); }
bool TcxCustomInnerTextEditHelper::ReadUseLeftAlignmentOnEditing() { return InnerControl->FUseLeftAlignmentOnEditing; }

void TcxCustomInnerTextEditHelper::SelectAllText() {
  if (InnerControl->HandleAllocated()) InnerControl->SelectAll();
}

void TcxCustomInnerTextEditHelper::WriteAlignment(TAlignment Value) {
  if (InnerControl->FAlignment == Value) return;
  InnerControl->FAlignment = Value;
  // The alignment is a window style, so a change needs a new window. With left-aligned editing on,
  // the running window is made left-aligned whatever this value is, and rebuilding it would gain
  // nothing.
  if (!InnerControl->FUseLeftAlignmentOnEditing) InnerControl->RecreateIfShown();
}

void TcxCustomInnerTextEditHelper::WriteAutoSelect(bool Value) { InnerControl->SetAutoSelect(Value); }
void TcxCustomInnerTextEditHelper::WriteCharCase(TEditCharCase Value) { InnerControl->SetCharCase(Value); }

void TcxCustomInnerTextEditHelper::WriteEchoMode(TcxEditEchoMode Value) {
  if (InnerControl->FEchoMode == Value) return;
  InnerControl->FEchoMode = Value;
  // The password style is chosen in CreateParams, so the new mode shows only after the window has
  // been made again.
  InnerControl->RecreateIfShown();
}

void TcxCustomInnerTextEditHelper::WriteHideSelection(bool Value) { InnerControl->SetHideSelection(Value); }
void TcxCustomInnerTextEditHelper::WriteKeyEatenByEditor(bool Value) { InnerControl->FKeyEatenByEditor = Value; }
void TcxCustomInnerTextEditHelper::WriteImeMode(TImeMode Value) {
  if (InnerControl->FImeMode == Value) return;
  InnerControl->FImeMode = Value;
  // Without the focus the mode is just stored; WMSetFocusMessage applies it when the EDIT is
  // entered. Applying it earlier would change the input method of whichever control is being typed
  // in. The name below follows the same rule.
  if (InnerControl->HandleAllocated() && GetFocus() == InnerControl->Handle()) InnerControl->ApplyIme();
}

void TcxCustomInnerTextEditHelper::WriteImeName(const String& Value) {
  if (InnerControl->FImeName == Value) return;
  InnerControl->FImeName = Value;
  if (InnerControl->HandleAllocated() && GetFocus() == InnerControl->Handle()) InnerControl->ApplyIme();
}
void TcxCustomInnerTextEditHelper::WriteMaxLength(int Value) { InnerControl->SetMaxLength(Value); }
void TcxCustomInnerTextEditHelper::WriteOEMConvert(bool Value) { InnerControl->SetOEMConvert(Value); }
void TcxCustomInnerTextEditHelper::WriteAfterSetSelEvent(TNotifyEvent Value) { InnerControl->OnAfterSetSel = Value; }

void TcxCustomInnerTextEditHelper::WritePasswordChar(wchar_t Value) {
  if (InnerControl->FPasswordChar == Value) return;
  InnerControl->FPasswordChar = Value;
  // The character is sent to the window in CreateHandle, so a new one needs a new window, but only
  // while the text is shown as a password. CreateHandle takes it from the editor's properties,
  // which must therefore hold the new value by now.
  if (InnerControl->FEchoMode == eemPassword) InnerControl->RecreateIfShown();
}

void TcxCustomInnerTextEditHelper::WriteSelLength(int Value) {
  if (!InnerControl->HandleAllocated()) return;
  // While input-method characters are pending the value goes into the saved selection, and WMChar
  // hands it to the EDIT after the last of them if a completion is on show. Written to the EDIT at
  // once, it would be undone by the units still to come.
  if (InnerControl->FImeCharsPending > 0)
    SavedSelLength = Value;
  else
    InnerControl->SetSelLength(Value);
}

void TcxCustomInnerTextEditHelper::WriteSelStart(int Value) {
  if (!InnerControl->HandleAllocated()) return;
  if (InnerControl->FImeCharsPending > 0)
    SavedSelStart = Value;
  else
    InnerControl->SetSelStart(Value);
}

void TcxCustomInnerTextEditHelper::WriteSelText(const String& Value) { InnerControl->SetSelText(Value); }

void TcxCustomInnerTextEditHelper::WriteUseLeftAlignmentOnEditing(bool Value) {
  if (InnerControl->FUseLeftAlignmentOnEditing == Value) return;
  InnerControl->FUseLeftAlignmentOnEditing = Value;
  // For a left-aligned text both settings give the same window style, so the window is kept.
  if (InnerControl->FAlignment != taLeftJustify) InnerControl->RecreateIfShown();
}

// --- Inner edit: life -------------------------------------------------------------------------
TcxCustomInnerTextEdit::TcxCustomInnerTextEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
  // While this flag is set SetBounds drops what it is asked, so the property changes below cannot
  // place a half-built control. The helper is made right after it, because the interface queries
  // are answered through it.
  FConstructing = true;
  FImplementor = new TcxCustomInnerTextEditHelper(this);
  FControlStyle.Include(csDoubleClicks);
  // The editor places it; its height never follows its own font.
  SetAutoSize(false);
  SetParentColor(true);
  SetParentFont(false);
  FKeyEatenByEditor = false;
  FAlignment = taLeftJustify;
  FConstructing = false;
  FUseLeftAlignmentOnEditing = true;
}

TcxCustomInnerTextEdit::~TcxCustomInnerTextEdit() {
  // The pointer is cleared before the window goes, so that an interface query arriving meanwhile
  // falls back to the inherited answer. The window is destroyed here and not left to the base
  // destructor: by then this class's Dispatch would no longer receive the last messages, among
  // them the WM_KILLFOCUS that gives the input method and layout back.
  delete FImplementor;
  FImplementor = nullptr;
  if (HandleAllocated()) DestroyHandle();
}

bool TcxCustomInnerTextEdit::GetInterface(const TGUID& iid, void** obj) {
  // The inner-edit interfaces are implemented by the helper, so a query for them on the control is
  // passed on. Callers get the helper's interface and can go back to the window through
  // InnerWindowControl.
  if (FImplementor && (iid == IcxContainerInnerControl::IID || iid == IcxCustomInnerEdit::IID ||
                       iid == IcxInnerTextEdit::IID))
    return FImplementor->GetInterface(iid, obj);
  return inherited::GetInterface(iid, obj);
}

TcxCustomEdit* TcxCustomInnerTextEdit::Editor() const {
  auto* editor = dynamic_cast<TcxCustomEdit*>(Owner());
  // Null during destruction is what lets the forwarding methods of this class do without a state
  // check of their own. They must test the result, and ask again after a call that may have run
  // event handlers.
  if (!editor || IsComponentDestroying(editor) || IsComponentDestroying(this)) return nullptr;
  return editor;
}

TcxCustomTextEdit* TcxCustomInnerTextEdit::TextEditor() const { return dynamic_cast<TcxCustomTextEdit*>(Editor()); }

TcxCustomTextEditProperties* TcxCustomInnerTextEdit::ActiveTextProperties() const {
  TcxCustomEdit* editor = Editor();
  return editor ? dynamic_cast<TcxCustomTextEditProperties*>(editor->ActiveProperties()) : nullptr;
}

bool TcxCustomInnerTextEdit::IsEditorHosted() const {
  TcxCustomEdit* editor = Editor();
  return editor && editor->IsHosted();
}

void TcxCustomInnerTextEdit::RecreateIfShown() {
  // The test is for a window, visible or not. Without one there is nothing to rebuild, as the next
  // creation reads the current settings anyway.
  if (HandleAllocated()) RecreateWnd();
}

void TcxCustomInnerTextEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (FConstructing || FBoundsLockCount > 0) return;
  TcxCustomEdit* editor = Editor();
  if (!editor) {
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
    return;
  }
  // The editor's alignment of its controls is held while its inner control moves, so that the move
  // does not set off another layout in the middle of this one. The lock is a pair, so it is
  // released on the exception path too.
  editor->LockAlignControls(true);
  try {
    inherited::SetBounds(ALeft, ATop, AWidth, AHeight);
  } catch (...) {
    editor->LockAlignControls(false);
    throw;
  }
  editor->LockAlignControls(false);
}

bool TcxCustomInnerTextEdit::CanFocus() {
  TcxCustomEdit* editor = Editor();
  return editor ? editor->CanFocus() : inherited::CanFocus();
}

void TcxCustomInnerTextEdit::AdjustMargins() {
  // The left margin becomes 0 and the right one 1 pixel. This is repeated after creation and after
  // each font or size message, since the EDIT may set margins of its own then. PaintAlignedText
  // reads them back from the window.
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 1));
}

// --- Window -----------------------------------------------------------------------------------
TAlignment TcxCustomInnerTextEdit::GetStyleAlignment() {
  TcxCustomEdit* editor = Editor();
  const TAlignment horz = editor ? editor->ActiveProperties()->Alignment()->Horz() : FAlignment;
  // A running editor that edits left-aligned gets a left-aligned window, and its real alignment is
  // drawn by PaintAlignedText while it lacks the focus. The designer gets the real alignment in
  // the window itself.
  if (FUseLeftAlignmentOnEditing && !ComponentState().Contains(csDesigning)) return taLeftJustify;
  return horz;
}

void TcxCustomInnerTextEdit::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // Both bits are cleared first, because the inherited call may have set one for the control's own
  // alignment. Left needs no case below: ES_LEFT is 0.
  Params.Style &= ~DWORD(ES_RIGHT | ES_CENTER);
  switch (GetStyleAlignment()) {
    case taRightJustify: Params.Style |= ES_RIGHT; break;
    case taCenter: Params.Style |= ES_CENTER; break;
    default: break;
  }
  // The editor draws the frame, so the window must have no border to take room from the text.
  // Horizontal scrolling lets the text grow wider than the window.
  Params.Style &= ~DWORD(WS_BORDER | WS_DLGFRAME | WS_THICKFRAME);
  Params.Style |= ES_AUTOHSCROLL;
  TcxCustomTextEditProperties* properties = ActiveTextProperties();
  // The properties decide when there are any; the control's own echo mode counts only without
  // them.
  if (properties ? properties->EchoMode() == eemPassword : FEchoMode == eemPassword) Params.Style |= ES_PASSWORD;
  Params.ExStyle &= ~DWORD(WS_EX_CLIENTEDGE);
}

void TcxCustomInnerTextEdit::CreateWindowHandle(const TCreateParams& Params) {
  // The text goes in afterwards, past the editor's own WM_SETTEXT handling.
  const String text = Params.Caption;
  TCreateParams params = Params;
  params.Caption = String();
  inherited::CreateWindowHandle(params);
  // The procedure is called directly so that WM_SETTEXT does not pass through WndProc and
  // Dispatch, where it would look like a text change to be handled. An empty text needs no
  // message, since the window was made without a caption.
  if (HandleAllocated() && !text.empty() && DefWndProc())
    CallWindowProcW(DefWndProc(), Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void TcxCustomInnerTextEdit::CreateWnd() {
  inherited::CreateWnd();
  AdjustMargins();
}

void TcxCustomInnerTextEdit::CreateHandle() {
  TcxCustomEdit* editor = Editor();
  if (editor) editor->ResetInnerControlRegion();
  inherited::CreateHandle();
  TcxCustomTextEditProperties* properties = ActiveTextProperties();
  if (!HandleAllocated() || !properties || properties->EchoMode() != eemPassword) return;
  wchar_t passwordChar = properties->PasswordChar();
  // The themed EDIT may keep its own password glyph unless PaintAlignedText has to draw the text.
  // A right-aligned password edited left-aligned, for example, makes this false, so with no
  // character set in the properties '*' is used, and the text looks the same with and without the
  // focus.
  const bool nativeGlyph = CanUseThemes() && editor && editor->UsesNativeTheme() &&
                           !(properties->Alignment()->Horz() != taLeftJustify && FUseLeftAlignmentOnEditing);
  if (passwordChar == 0 && !nativeGlyph) passwordChar = L'*';
  if (passwordChar != 0) SendMessageW(Handle(), EM_SETPASSWORDCHAR, WPARAM(passwordChar), 0);
}

void TcxCustomInnerTextEdit::DefaultHandler(TMessage& Message) {
  if (Editor() && ContainerHandlesInnerMessage(this, Message)) return;
  inherited::DefaultHandler(Message);
}

void TcxCustomInnerTextEdit::WndProc(TMessage& Message) {
  TcxCustomEdit* editor = Editor();
  // A key message that the editor handles ends here: neither Dispatch nor the KeyDown and KeyPress
  // forwarding below sees it.
  if (editor && editor->ProcessInnerKeyMessage(Message)) return;
  // With automatic dragging the press starts a drag of the whole editor instead of reaching the
  // EDIT, so it neither moves the caret nor begins a selection. The designer keeps its own use of
  // the mouse.
  if ((Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) && editor &&
      editor->DragMode() == dmAutomatic && !editor->ComponentState().Contains(csDesigning)) {
    editor->BeginDrag(false);
    return;
  }
  inherited::WndProc(Message);
}

// --- Messages ---------------------------------------------------------------------------------
void TcxCustomInnerTextEdit::Dispatch(TMessage& Message) {
  TcxCustomEdit* editor = Editor();
  switch (Message.Msg) {
    case WM_CHAR: WMChar(Message); return;
    case WM_KEYDOWN: WMKeyDownMessage(Message); return;
    case WM_IME_CHAR: WMImeChar(Message); return;
    case WM_GETDLGCODE: WMGetDlgCode(Message); return;
    case WM_CLEAR:
      // The message does not reach the EDIT in either case. The deletion is done by the editor's
      // ClearSelection as an action of the user, so the editor's own rules for changing text apply
      // to it.
      if (ReadOnly()) return;
      if (TcxCustomTextEdit* textEditor = TextEditor()) {
        const TcxCustomEdit::TUserActionScope user(textEditor, true);
        textEditor->ClearSelection();
      }
      return;
    case WM_UNDO:
      inherited::Dispatch(Message);
      // The undo has already changed the text inside the EDIT, so the editor is told afterwards
      // and can bring its own state in line.
      if (TcxCustomTextEdit* textEditor = TextEditor()) textEditor->AfterSetSelText();
      return;
    case EM_REPLACESEL:
      // Replacing the selection is refused when the focused editor may not start editing. Without
      // the focus it is let through unasked, since it then comes from code and not from typing.
      if (editor && editor->Focused() && !editor->DoEditing()) return;
      inherited::Dispatch(Message);
      return;
    case WM_IME_COMPOSITION:
      // The question is asked before the composition shows: once the EDIT had inserted the
      // provisional text, a refusal would come too late.
      if (editor && !editor->DoEditing()) return;
      inherited::Dispatch(Message);
      return;
    case EM_SETSEL:
      inherited::Dispatch(Message);
      // The event comes after the inherited call, so its handler reads the new selection.
      if (OnAfterSetSel) OnAfterSetSel(this);
      return;
    // The answer 1 says that the background is done. The paint fills it together with the text,
    // which avoids the flicker of a separate erase.
    case WM_ERASEBKGND: Message.Result = 1; return;
    case WM_NCPAINT: Message.Result = 0; return;
    case WM_PAINT: WMPaintMessage(Message); return;
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC:
      inherited::Dispatch(Message);
      // The EDIT asks for its colours whenever it draws, also outside WM_PAINT, as when a
      // character is typed. That makes the request a sign that it drew directly on the window, and
      // a buffered repaint is posted to follow. The flag keeps a burst of requests down to one
      // message in the queue.
      if (editor && editor->RepaintThroughBuffer() && IsDwmCompositionEnabled() && !FBufferedRepaintPending &&
          HandleAllocated()) {
        FBufferedRepaintPending = true;
        PostMessageW(Handle(), CXM_BUFFEREDREPAINT, 0, 0);
      }
      return;
    case CXM_BUFFEREDREPAINT:
      FBufferedRepaintPending = false;
      if (HandleAllocated()) BufferedRepaintWindow(Handle());
      return;
    case WM_SETFOCUS: WMSetFocusMessage(Message); return;
    case WM_KILLFOCUS: WMKillFocusMessage(Message); return;
    case WM_SETFONT:
    case WM_SIZE:
      inherited::Dispatch(Message);
      AdjustMargins();
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
      inherited::Dispatch(Message);
      TControl* control = Message.LParam ? reinterpret_cast<TControl*>(Message.LParam) : this;
      if (Message.Msg == CM_MOUSEENTER)
        MouseEnter(control);
      else
        MouseLeave(control);
      return;
    }
    default: inherited::Dispatch(Message); return;
  }
}

// The EDIT sees a key only when the editor left it; a key it then ignored
// (nothing typed, caret and selection where they were) goes to the editor's
// after-key-down, so arrows at the text's ends can move between fields.
void TcxCustomInnerTextEdit::WMKeyDownMessage(TMessage& Message) {
  const TFocusReadScope focus;
  TcxCustomEdit* editor = Editor();
  TcxCustomTextEdit* textEditor = TextEditor();
  // A hosted editor's list keys belong to its lookup list.
  if (textEditor && textEditor->IsHosted() &&
      textEditor->ActiveTextProperties()->IsLookupListKey(uint16_t(Message.WParam),
                                                          KeyDataToShiftState(Message.LParam))) {
    // The key is offered to the lookup list first. An answer of 0 means the list used it and the
    // EDIT must not see it, or an arrow would move the caret as well. Any other answer lets the
    // key go on as usual.
    TWinControl* list = textEditor->LookupListControl();
    if (list && list->HandleAllocated() &&
        SendMessageW(list->Handle(), WM_KEYDOWN, Message.WParam, Message.LParam) == 0)
      return;
  }
  // Only the after-key-down event asks whether the EDIT used the key: with no
  // one listening, the text is not read around every key typed.
  const bool listened = editor && editor->OnAfterKeyDown;
  TcxCustomInnerTextEditPrevState state;
  if (listened) SaveInnerEditState(FImplementor, true, state);
  // KeyDown sets this when the editor takes the key. It is cleared before the dispatch so that the
  // value tested below belongs to this key and not to an earlier one.
  FKeyEatenByEditor = false;
  inherited::Dispatch(Message);
  // The handlers that ran may have begun to destroy the editor or taken the window away, so both
  // are checked again before they are used.
  editor = Editor();
  if (!listened || !editor || !HandleAllocated()) return;
  uint16_t key = uint16_t(Message.WParam);
  // With the caret at 0 and nothing selected, Left leaves start 0, length 0 and the same text, so
  // the editor gets the key. From 3 the caret goes to 2, which is a change, and nothing is
  // reported. The handler's key is written back to the message.
  if (key != 0 && !FKeyEatenByEditor && !HasInnerEditStateChanged(FImplementor, state)) {
    editor->DoAfterKeyDown(key, KeyDataToShiftState(Message.LParam));
    Message.WParam = key;
  }
}

void TcxCustomInnerTextEdit::WMChar(TMessage& Message) {
  // The key's checks, the change and the view each ask whether the editor
  // has the focus: the window server is asked once.
  const TFocusReadScope focus;
  TcxCustomInnerTextEditPrevState state;
  SaveInnerEditState(FImplementor, true, state);
  FKeyEatenByEditor = false;
  inherited::Dispatch(Message);
  TcxCustomTextEdit* editor = TextEditor();
  // The count falls only after the inherited call, so the editor's key handling still sees the
  // saved selection. With two units pending, the first WM_CHAR leaves 1 and does nothing here; the
  // second leaves 0, and the selection the editor chose for its completion is given to the EDIT.
  if (FImeCharsPending > 0 && --FImeCharsPending == 0 && editor && editor->FindSelection()) {
    SetSelStart(FImplementor->SavedSelStart);
    SetSelLength(FImplementor->SavedSelLength);
  }
  if (!editor) return;
  editor->SetLookupUpdating(false);
  // Only a completion on show is ended by a change: without one the text is not read again.
  if (!FKeyEatenByEditor && editor->FindSelection() && HasInnerEditStateChanged(FImplementor, state))
    editor->SetFindSelection(false);
}

// An input-method character becomes the WM_CHAR messages the editor sees
// typed characters as. The window is a Unicode one: one message per UTF-16
// unit. The EDIT is not given WM_IME_CHAR itself, since some EDITs insert it
// directly and the editor would never see (nor limit) the character.
void TcxCustomInnerTextEdit::WMImeChar(TMessage& Message) {
  // The selection is saved before the first pending unit only. A second unit arriving while the
  // first is still queued must not replace it with a later state.
  if (FImeCharsPending == 0) {
    FImplementor->SavedSelStart = SelStart();
    FImplementor->SavedSelLength = SelLength();
  }
  if (IsWindowUnicode(Handle())) {
    ++FImeCharsPending;
    FImeTrailByte = 0;
    // The character is posted, not sent, so it goes through the message loop like a typed one. The
    // count is raised beforehand and stays raised until WMChar has handled it.
    PostMessageW(Handle(), WM_CHAR, Message.WParam, Message.LParam);
  } else if (HIBYTE(LOWORD(Message.WParam)) != 0) {
    // A double-byte character becomes two messages, lead byte first, as the EDIT expects them. For
    // example 0x82A0 posts 0x82 and then 0xA0, and the count grows by 2.
    FImeCharsPending += 2;
    FImeTrailByte = LOBYTE(LOWORD(Message.WParam));
    PostMessageA(Handle(), WM_CHAR, HIBYTE(LOWORD(Message.WParam)), Message.LParam);
    PostMessageA(Handle(), WM_CHAR, FImeTrailByte, Message.LParam);
  } else {
    ++FImeCharsPending;
    PostMessageA(Handle(), WM_CHAR, LOBYTE(LOWORD(Message.WParam)), Message.LParam);
  }
  Message.Result = 0;
}

void TcxCustomInnerTextEdit::WMGetDlgCode(TMessage& Message) {
  inherited::Dispatch(Message);
  Message.Result |= DLGC_WANTCHARS;
  TcxCustomEdit* editor = Editor();
  if (!editor) return;
  // GetKeyState is negative while a key is down, so Tab is claimed only without Ctrl, and Ctrl+Tab
  // stays with the form.
  if (editor->TakesTabKey() && GetKeyState(VK_CONTROL) >= 0) Message.Result |= DLGC_WANTTAB;
  // In a host or with its popup open the editor needs Enter and Esc too, which a dialog would
  // otherwise use for its default and cancel buttons.
  if (editor->IsHosted() || editor->IsPopupOpen()) Message.Result |= DLGC_WANTALLKEYS;
}

// The editor's input-method mode and name hold while the EDIT has the focus:
// a disabled method is detached from the window, a named one made the
// thread's layout, an open mode sets the method's conversion.
void TcxCustomInnerTextEdit::ApplyIme() {
  const TImmApi& imm = ImmApi();
  if (!imm.GetContext || !HandleAllocated()) return;
  if (FImeMode == imDisable) {
    // AssociateContext answers the context it replaces, and that one is kept for RestoreIme. A
    // second call with the method already detached would get null and lose the real context, hence
    // the flag.
    if (!FImeDetached) {
      FDetachedImeContext = imm.AssociateContext(Handle(), nullptr);
      FImeDetached = true;
    }
    return;
  }
  // A context detached by an earlier mode must be back before the method can be opened below. The
  // layout is kept, since the focus is not leaving.
  RestoreIme(false);
  if (HKL layout = FindImeLayout(FImeName); layout && layout != GetKeyboardLayout(0)) {
    // The user's layout is remembered once per stay. If the name changes the layout from A to B
    // and then to C, leaving still brings back A. The flag below also stays set when a later
    // activation fails, so that A is not forgotten.
    if (!FImeLayoutChanged) FLayoutBeforeIme = GetKeyboardLayout(0);
    FImeLayoutChanged = ActivateKeyboardLayout(layout, 0) != nullptr || FImeLayoutChanged;
  }
  if (FImeMode == imDontCare) return;
  HIMC context = imm.GetContext(Handle());
  if (!context) return;
  imm.SetOpenStatus(context, FImeMode != imClose);
  // A mode value of 0 normally means that the conversion is left alone, but for imSAlpha 0 is the
  // mode itself. The sentence mode is read first and written back unchanged.
  if (const DWORD mode = ImeConversionMode(FImeMode); mode != 0 || FImeMode == imSAlpha) {
    DWORD conversion = 0, sentence = 0;
    imm.GetConversionStatus(context, &conversion, &sentence);
    imm.SetConversionStatus(context, mode, sentence);
  }
  imm.ReleaseContext(Handle(), context);
}

// Gives the window its input method back and, on leaving, the layout it had.
void TcxCustomInnerTextEdit::RestoreIme(bool ALeaving) {
  const TImmApi& imm = ImmApi();
  // The flag and the context are cleared below even when no window is left to give the context to,
  // so a new window starts with nothing detached.
  if (FImeDetached && imm.AssociateContext && HandleAllocated()) imm.AssociateContext(Handle(), FDetachedImeContext);
  FImeDetached = false;
  FDetachedImeContext = nullptr;
  if (ALeaving && FImeLayoutChanged) {
    ActivateKeyboardLayout(FLayoutBeforeIme, 0);
    FImeLayoutChanged = false;
  }
}

void TcxCustomInnerTextEdit::WMSetFocusMessage(TMessage& Message) {
  inherited::Dispatch(Message);
  ApplyIme();
  TcxCustomEdit* editor = Editor();
  if (!editor) return;
  const HWND from = reinterpret_cast<HWND>(Message.WParam);
  // WParam is the window that lost the focus. When that is the editor itself, the focus has only
  // moved inward and the editor has not been entered anew, so no change is reported.
  if (editor->HandleAllocated() && from == editor->Handle()) return;
  editor->FocusChanged();
}

void TcxCustomInnerTextEdit::WMKillFocusMessage(TMessage& Message) {
  inherited::Dispatch(Message);
  RestoreIme(true);
  if (TcxCustomEdit* editor = Editor()) editor->FocusChanged();
}

// --- Painting ---------------------------------------------------------------------------------
bool TcxCustomInnerTextEdit::PaintsAlignedText() {
  TcxCustomEdit* editor = Editor();
  if (!editor || !FUseLeftAlignmentOnEditing) return false;
  // The window itself is left-aligned, so only an unfocused editor with another alignment needs
  // its text drawn here. With the focus the EDIT must draw, or the text would not stand where its
  // caret and selection are.
  return editor->ActiveProperties()->Alignment()->Horz() != taLeftJustify && GetFocus() != Handle();
}

void TcxCustomInnerTextEdit::WMPaintMessage(TMessage& Message) {
  TcxCustomEdit* editor = Editor();
  if (PaintsAlignedText()) {
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    PAINTSTRUCT ps{};
    // A paint without a DC must be bracketed by BeginPaint and EndPaint, which marks the window as
    // painted; otherwise WM_PAINT would keep coming. A DC passed in WParam belongs to the sender
    // and is neither begun nor ended here.
    if (!dc) dc = BeginPaint(Handle(), &ps);
    PaintAlignedText(dc);
    if (!Message.WParam) EndPaint(Handle(), &ps);
    Message.Result = 0;
    return;
  }
  if (editor && editor->RepaintThroughBuffer() && IsDwmCompositionEnabled()) {
    BufferedPaintWindow(Handle());
    Message.Result = 0;
    return;
  }
  inherited::Dispatch(Message);
}

// Unfocused, an editor that edits left-aligned shows its text where its
// alignment puts it; a password shows as that many password characters.
void TcxCustomInnerTextEdit::PaintAlignedText(HDC ADC) {
  TcxCustomEdit* editor = Editor();
  TcxCustomTextEditProperties* properties = ActiveTextProperties();
  TCanvas canvas;
  canvas.SetHandle(ADC);
  canvas.Font()->Assign(Font());
  canvas.Brush()->SetColor(Color());
  String text = Text();
  wchar_t passwordChar = TCustomEdit::PasswordChar();
  // The control's own password character comes first, then the one CreateHandle gave the window,
  // and '*' last. The text is then replaced by as many of these characters, so its length shows
  // but not its content.
  if (passwordChar == 0 && properties && properties->EchoMode() == eemPassword) {
    passwordChar = HandleAllocated() ? wchar_t(SendMessageW(Handle(), EM_GETPASSWORDCHAR, 0, 0)) : 0;
    if (passwordChar == 0) passwordChar = L'*';
  }
  if (passwordChar != 0) text = String(text.size(), passwordChar);
  const DWORD margins = HandleAllocated() ? DWORD(SendMessageW(Handle(), EM_GETMARGINS, 0, 0)) : 0;
  const int leftMargin = LOWORD(margins), rightMargin = HIWORD(margins);
  const TRect client = ClientRect();
  const int clientWidth = client.Right - client.Left;
  const int textWidth = canvas.TextWidth(text);
  int x = 0;
  // With a client width of 100, a text width of 40 and margins of 0 and 1, right alignment starts
  // at 0 + 100 - 40 - 1 = 59 and centring at (100 - 1 - 0 - 40) / 2 = 29. A right-aligned text 120
  // wide starts at -21, so its end stays in view. The editor is not null here, as
  // PaintsAlignedText has checked it.
  switch (editor->ActiveProperties()->Alignment()->Horz()) {
    case taRightJustify: x = leftMargin + clientWidth - textWidth - rightMargin; break;
    case taCenter: x = leftMargin + (clientWidth - rightMargin - leftMargin - textWidth) / 2; break;
    default: break;
  }
  canvas.TextRect(client, x, 0, text);
  // The DC belongs to the caller, so the canvas lets go of it before it is destroyed.
  canvas.SetHandle(nullptr);
}

// --- Forwarding to the editor -----------------------------------------------------------------
void TcxCustomInnerTextEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
  FKeyEatenByEditor = false;
  if (TcxCustomEdit* editor = Editor()) {
    editor->KeyDown(Key, Shift);
    // A key set to 0 is the editor's sign that it took it. The flag carries that back to
    // WMKeyDownMessage, which then does not offer the key again as unused.
    if (Key == 0) {
      FKeyEatenByEditor = true;
      return;
    }
  }
  inherited::KeyDown(Key, Shift);
}

void TcxCustomInnerTextEdit::KeyPress(wchar_t& Key) {
  FKeyEatenByEditor = false;
  // Tab moves between controls and is not text, so its character is dropped before the editor sees
  // it. It counts as eaten below.
  if (Key == L'\t') Key = 0;
  TcxCustomTextEdit* textEditor = TextEditor();
  TcxCustomEdit* editor = Editor();
  if (Key != 0 && editor) editor->KeyPress(Key);
  if ((Key == L'\r' || Key == 27) && editor) {
    const bool swallow = textEditor && textEditor->SwallowNextEnterEsc();
    // A single-line EDIT beeps on Enter and Esc, so these are stopped here after the editor has
    // had them. A host and the swallow flag stop both keys; BeepOnEnter set to false stops Enter
    // alone. The swallow flag is used up by the key it stops.
    if (editor->IsHosted() || swallow || (Key == L'\r' && textEditor && !textEditor->BeepOnEnter())) {
      Key = 0;
      if (textEditor) textEditor->SetSwallowNextEnterEsc(false);
    }
  }
  if (Key == 0) {
    FKeyEatenByEditor = true;
    return;
  }
  inherited::KeyPress(Key);
}

void TcxCustomInnerTextEdit::KeyUp(uint16_t& Key, TShiftState Shift) {
  FKeyEatenByEditor = false;
  if (Key == VK_TAB) Key = 0;
  if (Key != 0)
    if (TcxCustomEdit* editor = Editor()) editor->KeyUp(Key, Shift);
  if (Key == 0) {
    FKeyEatenByEditor = true;
    return;
  }
  inherited::KeyUp(Key, Shift);
}

void TcxCustomInnerTextEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The inherited call runs event handlers that may free this control or its editor. The guards
  // tell whether each still exists before it is touched again; the move, release and click
  // handlers use the same pattern.
  TcxObjectLinkGuard self(this);
  inherited::MouseDown(Button, Shift, X, Y);
  TcxCustomEdit* editor = self.Alive() ? Editor() : nullptr;
  if (!editor) return;
  // The editor expects its own coordinates. With the EDIT at (3, 2) a press at (10, 5) is passed
  // on as (13, 7).
  const TPoint p = ToEditor(X, Y);
  TcxObjectLinkGuard owner(editor);
  // The flag marks this press as coming from the inner control and holds just for the call. It is
  // cleared on an exception too, but not in an editor that the call destroyed.
  editor->InnerControlMouseDown = true;
  try {
    editor->MouseDown(Button, Shift, p.X, p.Y);
  } catch (...) {
    if (owner.Alive()) editor->InnerControlMouseDown = false;
    throw;
  }
  if (owner.Alive()) editor->InnerControlMouseDown = false;
}

void TcxCustomInnerTextEdit::MouseMove(TShiftState Shift, int X, int Y) {
  TcxObjectLinkGuard self(this);
  inherited::MouseMove(Shift, X, Y);
  TcxCustomEdit* editor = self.Alive() ? Editor() : nullptr;
  if (!editor) return;
  const TPoint p = ToEditor(X, Y);
  editor->MouseMove(Shift, p.X, p.Y);
}

void TcxCustomInnerTextEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TcxObjectLinkGuard self(this);
  inherited::MouseUp(Button, Shift, X, Y);
  TcxCustomEdit* editor = self.Alive() ? Editor() : nullptr;
  if (!editor) return;
  const TPoint p = ToEditor(X, Y);
  editor->MouseUp(Button, Shift, p.X, p.Y);
}

void TcxCustomInnerTextEdit::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  TcxCustomEdit* editor = Editor();
  if (!editor) {
    inherited::DragOver(Source, X, Y, State, Accept);
    return;
  }
  const TPoint p = ToEditor(X, Y);
  // With an editor the decision is left to it, and the inherited handling does not run, so the
  // drop target is the editor as a whole. DragDrop below must keep to the same choice.
  editor->DragOver(Source, p.X, p.Y, State, Accept);
}

void TcxCustomInnerTextEdit::DragDrop(TObject* Source, int X, int Y) {
  TcxCustomEdit* editor = Editor();
  if (!editor) {
    inherited::DragDrop(Source, X, Y);
    return;
  }
  const TPoint p = ToEditor(X, Y);
  editor->DragDrop(Source, p.X, p.Y);
}

void TcxCustomInnerTextEdit::Click() {
  TcxObjectLinkGuard self(this);
  inherited::Click();
  if (!self.Alive()) return;
  if (TcxCustomEdit* editor = Editor()) editor->Click();
}

void TcxCustomInnerTextEdit::DblClick() {
  TcxObjectLinkGuard self(this);
  inherited::DblClick();
  if (!self.Alive()) return;
  if (TcxCustomEdit* editor = Editor()) editor->DblClick();
}

// The editor handles the wheel.
bool TcxCustomInnerTextEdit::DoMouseWheel(TShiftState, int, TPoint) { return false; }

void TcxCustomInnerTextEdit::Change() { inherited::Change(); }

void TcxCustomInnerTextEdit::MouseEnter(TControl*) {}

void TcxCustomInnerTextEdit::MouseLeave(TControl*) {
  if (TcxCustomEdit* editor = Editor()) RefreshViewStateAtCursor(editor, true);
}

// --- Caret ------------------------------------------------------------------------------------
int CaretCharIndex(TWinControl* AControl) {
  auto* edit = dynamic_cast<TcxCustomInnerTextEdit*>(AControl);
  if (!edit || !edit->HandleAllocated()) return 0;
  const int length = int(edit->Text().size());
  // An empty text ends here because the search below needs at least one character: its upper bound
  // is the length minus 1.
  if (length == 0) return 0;
  POINT caret{};
  GetCaretPos(&caret);
  auto pos = [&](int AIndex) {
    const LRESULT r = SendMessageW(edit->Handle(), EM_POSFROMCHAR, WPARAM(AIndex), 0);
    // The x position is a signed 16-bit value: characters scrolled out to the left have negative
    // positions, which would turn into large numbers without the cast to short.
    return int(short(LOWORD(r)));
  };
  int low = 0, high = length - 1;
  // Positions grow with the index, so the caret is found by halving the range instead of measuring
  // each character. The loop stops with at most two candidates, low and high, which are then
  // compared directly.
  while (high - low >= 2) {
    const int mid = (low + high) / 2;
    if (pos(mid) < caret.x)
      low = mid;
    else
      high = mid;
  }
  if (pos(low) == caret.x) return low;
  // A caret past the last character matches neither candidate and gives the index after it. With
  // characters at 0, 8 and 16 and the caret at 24, the search ends with low 1 and high 2, and the
  // answer is 3. With the caret at 16 it is 2.
  return high + (pos(high) != caret.x ? 1 : 0);
}
