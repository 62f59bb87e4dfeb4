// The memo's settings, its measuring, and the editor: the line settings
// pushed into the EDIT, Enter, Tab and Ctrl+A, the selection operations that
// ask the editor first, and the scroll bars mirrored from the EDIT's.
#include <algorithm>
#include <memory>

#include "cxContainer_win.h"
#include "cxMemo_win.h"

// --- Properties -------------------------------------------------------------------------------
TcxCustomMemoProperties::TcxCustomMemoProperties(TPersistent* AOwner, TClass AKind)
    : TcxCustomTextEditProperties(AOwner, AKind) {
  Alignment()->SetVert(taTopJustify);
  SetAutoSelect(false);
}

// A Source of another class, or a null one, fails the cast and is left to the inherited Assign.
void TcxCustomMemoProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomMemoProperties*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // The inherited settings and the five line settings are copied inside one BeginUpdate/EndUpdate
  // pair, so they form one change. The catch block closes the pair before rethrowing; a failed
  // copy would otherwise leave the update open.
  BeginUpdate();
  try {
    inherited::Assign(Source);
    SetScrollBars(source->ScrollBars());
    SetVisibleLineCount(source->VisibleLineCount());
    SetWantReturns(source->WantReturns());
    SetWantTabs(source->WantTabs());
    SetWordWrap(source->WordWrap());
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

unsigned TcxCustomMemoProperties::GetEditCapabilities() { return inherited::GetEditCapabilities() | 2048u; }

bool TcxCustomMemoProperties::IsValueFormattingSupported() {
  // Without a provider, formatting counts as supported; a provider turns it off by answering true
  // to SuppressesFormatting.
  IcxEditDefaultValuesProvider* provider = DefaultValuesProvider();
  return !(provider && provider->SuppressesFormatting());
}

// The inherited call gets true as its third argument whatever the caller passed. MemoDisplayText
// then works on that result, with AFullText handed to both steps.
String TcxCustomMemoProperties::GetDisplayText(const Variant& AValue, bool AFullText, bool) {
  return MemoDisplayText(inherited::GetDisplayText(AValue, AFullText, true), AFullText);
}

// The view data class comes from the registered class info where there is one, otherwise from
// GetViewDataClass. The test is for exact equality, so a class derived from TcxCustomMemoViewData
// goes on to the inherited factory.
TcxCustomEditViewData* TcxCustomMemoProperties::CreateViewData(TcxContainerStyle* AStyle, bool AIsHosted, bool AFlag) {
  auto* info = dynamic_cast<const TcxEditPropertiesClassInfo*>(ClassType());
  TClass viewDataClass = info ? info->GetViewDataClass() : GetViewDataClass();
  if (viewDataClass == TcxCustomMemoViewData::StaticClass()) return new TcxCustomMemoViewData(this, AStyle, AIsHosted);
  return inherited::CreateViewData(AStyle, AIsHosted, AFlag);
}

TAlignment TcxMemoProperties::HorzAlignment() const {
  // Alignment() is not const, so the cast is needed to read it from this const getter; nothing is
  // changed through it.
  return const_cast<TcxMemoProperties*>(this)->Alignment()->Horz();
}
void TcxMemoProperties::SetHorzAlignment(TAlignment Value) { Alignment()->SetHorz(Value); }

// --- View data --------------------------------------------------------------------------------
unsigned TcxCustomMemoViewData::GetDrawTextFlags() {
  unsigned flags = cxtoEditControl | cxtoKeepLeft | cxtoExpandTabs;
  switch (HorzAlignment) {
    case taRightJustify: flags |= cxtoRight; break;
    case taCenter: flags |= cxtoCenterHorizontally; break;
    default: break;
  }
  const TScrollStyle bars = MemoProperties()->ScrollBars();
  // Lines are broken at the edge only when no horizontal bar is set. With WordWrap on and
  // ssVertical both break flags are added; with WordWrap on and ssBoth neither is, since the text
  // can be scrolled sideways instead.
  if (MemoProperties()->WordWrap() && bars != ssHorizontal && bars != ssBoth) flags |= cxtoWordBreak | cxtoCharBreak;
  return flags;
}

TRect TcxCustomMemoViewData::GetTextOffsets() { return IsHosted ? TRect{1, 1, 1, 1} : TRect{1, 1, 1, 3}; }

// A positive VisibleLineCount in the properties wins; zero or less means not set and leaves the
// count to the inherited rule.
int TcxCustomMemoViewData::GetVisibleLineCount() {
  const int count = MemoProperties()->VisibleLineCount();
  return count > 0 ? count : inherited::GetVisibleLineCount();
}

TSize TcxCustomMemoViewData::CalcEditContentSize(TcxCanvas* ACanvas, const Variant& AEditValue,
                                                 const TcxEditSizeProperties& ASize) {
  TSize size = inherited::CalcEditContentSize(ACanvas, AEditValue, ASize);
  // Without a canvas the inherited size goes back as it is, with neither the bar nor the line
  // minimum added.
  if (!ACanvas) return size;
  const TScrollStyle bars = MemoProperties()->ScrollBars();
  if (bars == ssHorizontal || bars == ssBoth) size.cy += GetSystemScrollBarSize().cy;
  const int lines = MemoProperties()->VisibleLineCount();
  if (lines > 0) {
    const TRect offsets = GetTextOffsets();
    // The line count sets a minimum height and never shrinks a taller result. With 3 lines of 13
    // pixels a standalone memo needs at least 1 + 3 + 39 = 43, a hosted one 1 + 1 + 39 = 41.
    size.cy = std::max(size.cy, offsets.Top + offsets.Bottom + FontTextHeight(Style->GetEffectiveFont(), L"Zg") * lines);
  }
  return size;
}

// --- The memo ---------------------------------------------------------------------------------
TcxCustomMemo::TcxCustomMemo(TComponent* AOwner, TClass APropertiesClass)
    : TcxCustomTextEdit(AOwner, APropertiesClass, TcxCustomInnerMemo::StaticClass()) {
  SetBounds(Left(), Top(), 185, 89);
  FLastScrollPos = 0;
}

// Answers null while there is no inner edit or its window control does not offer IcxInnerMemo, so
// callers test the result before using it.
IcxInnerMemo* TcxCustomMemo::GetInnerMemo() {
  IcxInnerMemo* memo = nullptr;
  if (IcxCustomInnerEdit* inner = InnerEdit()) Supports(inner->InnerWindowControl(), memo);
  return memo;
}

// Run after the program, not the user, changed the text: the value is read back from the display
// and the modified mark is taken off. During a user action it returns at once, which leaves the
// mark and the value to the editor's own handling.
void TcxCustomMemo::SyncValueFromText() {
  if (UserAction()) return;
  ResetLookupState();
  UpdateValueFromDisplay();
  SetModifiedSinceEnter(false);
}

// Enter counts when WantReturns is set or Ctrl is held. Tab counts when WantTabs is set, or
// regardless of it when the caller passes AnyTab.
bool TcxCustomMemo::IsNewLineOrTabKey(uint16_t Key, TShiftState Shift, bool AnyTab) {
  if (Key == VK_RETURN) return ActiveMemoProperties()->WantReturns() || Shift.Contains(ssCtrl);
  if (Key == VK_TAB) return AnyTab || ActiveMemoProperties()->WantTabs();
  return false;
}

bool TcxCustomMemo::TakesTabKey() { return ActiveMemoProperties()->WantsTabKey(); }

// Enter and Tab are added to the inherited answer only as far as the EDIT would put them into the
// text; AnyTab is false here, so Tab depends on WantTabs.
bool TcxCustomMemo::CanKeyDownModifyEdit(uint16_t Key, TShiftState Shift) {
  return inherited::CanKeyDownModifyEdit(Key, Shift) || IsNewLineOrTabKey(Key, Shift, false);
}

// A hosted memo's Enter that the EDIT takes as a line break (plain with
// WantReturns, with Ctrl without) goes straight to the editing keys: the
// host's key events do not see it.
void TcxCustomMemo::KeyDown(uint16_t& Key, TShiftState Shift) {
  // The inequality works as an exclusive or. With WantReturns set, plain Enter gives false != true
  // and goes straight on, while Ctrl+Enter gives true != true and takes the inherited route.
  if (IsHosted() && Key == VK_RETURN && Shift.Contains(ssCtrl) != ActiveMemoProperties()->WantReturns()) {
    HandleEditKey(Key, Shift);
    return;
  }
  inherited::KeyDown(Key, Shift);
}

// Enter and Tab that the memo takes ask the editor like any typing key (the
// text editor's handling); Ctrl+A (without Shift or Alt) then selects the
// whole text and goes no further, and an empty memo leaves it.
void TcxCustomMemo::HandleEditKey(uint16_t& Key, TShiftState Shift) {
  // The inherited handling comes first and may set Key to 0, in which case the test for 'A' below
  // fails and nothing is selected.
  inherited::HandleEditKey(Key, Shift);
  if (Key != 'A' || !Shift.Contains(ssCtrl) || Shift.Contains(ssShift) || Shift.Contains(ssAlt)) return;
  IcxInnerMemo* memo = GetInnerMemo();
  if (!memo || memo->ReadLines()->Count() < 1) return;
  memo->SelectAllText();
  // Called while Key still holds 'A', since it is cleared only on the next line to stop further
  // handling.
  DoAfterKeyDown(Key, Shift);
  Key = 0;
}

void TcxCustomMemo::AdjustInnerEditPosition() {
  IcxInnerMemo* memo = GetInnerMemo();
  if (!memo || FAdjustingMemo) return;
  // Moving or aligning the inner control can lead back here, so the flag turns a nested call into
  // a no-op. It is lowered on failure too; left up, it would stop the inner memo from being placed
  // again.
  FAdjustingMemo = true;
  try {
    TWinControl* inner = memo->InnerWindowControl();
    const TRect client = EditViewInfo()->ClientRect;
    // The EDIT is made 2 pixels larger than the client area on each side. A client area of 0, 0,
    // 100, 50 gives bounds of -2, -2, 102, 52, that is a width of 104 and a height of 54. The
    // comparison below skips SetBounds when nothing moved.
    const TRect bounds{client.Left - 2, client.Top - 2, client.Right + 2, client.Bottom + 2};
    if (inner->BoundsRect() != bounds)
      inner->SetBounds(bounds.Left, bounds.Top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
    TRect rect = client;
    // The inner memo's SetBounds locks the editor's aligning while it runs, so the alignment is
    // asked for here explicitly, on a copy of the client rectangle.
    AlignControls(inner, rect);
  } catch (...) {
    FAdjustingMemo = false;
    throw;
  }
  FAdjustingMemo = false;
}

void TcxCustomMemo::ChangeHandler(TObject* Sender) {
  inherited::ChangeHandler(Sender);
  PostUpdateScrollBars(this);
}

void TcxCustomMemo::PropertiesChanged(TObject* Sender) {
  IcxInnerMemo* memo = GetInnerMemo();
  // Without an inner memo, or while the editor is being destroyed, the change is dropped whole,
  // the inherited handling included.
  if (!memo || IsEditDestroying()) return;
  TcxCustomMemoProperties* properties = ActiveMemoProperties();
  if (memo->ReadScrollBars() != properties->ScrollBars()) {
    // HasScrollBars answers false until this flag is up, so it is raised before the presence of
    // the bars is brought into line.
    FScrollBarsApplied = true;
    SyncScrollBarsPresence();
    memo->WriteScrollBars(properties->ScrollBars());
    // Changed bars need new windows: the editor's is made again first, then the inner one if it
    // has a handle at that point.
    if (HandleAllocated()) RecreateWnd();
    if (memo->InnerWindowControl()->HandleAllocated()) RecreateControlWnd(memo->InnerWindowControl());
  }
  // These settings go to the EDIT before the inherited handling, which therefore finds the inner
  // memo already up to date.
  memo->WriteWantReturns(properties->WantReturns());
  memo->WriteWantTabs(properties->WantTabs());
  memo->WriteWordWrap(properties->WordWrap());
  inherited::PropertiesChanged(Sender);
}

// The selection is replaced only as far as MaxLength leaves room, and not at
// all when the editor refuses the change. Focused (or setting its text
// itself) the change is the user's, whoever asked for it.
void TcxCustomMemo::SetSelText(const String& AText) {
  IcxInnerMemo* memo = GetInnerMemo();
  if (!memo || !memo->InnerWindowControl()->HandleAllocated()) {
    inherited::SetSelText(AText);
    return;
  }
  String text = AText;
  const int maxLength = ActiveMemoProperties()->MaxLength();
  if (maxLength > 0) {
    // The selected text is about to go, so it does not count against the limit. With MaxLength 10,
    // a text of 8 and 3 selected, 5 stay and there is room for 5; a new text of 7 is cut to 5.
    const int kept = int(VarToStr(memo->ReadValue()).size()) - memo->ReadSelLength();
    const int room = std::max(0, maxLength - kept);
    // A full memo ignores new text and keeps its selection. An empty AText still goes on, since it
    // only removes the selection.
    if (room == 0 && !AText.empty()) return;
    if (int(text.size()) > room) {
      size_t n = size_t(room);
      // A cut just after a high surrogate would leave half a character, so that unit is dropped as
      // well.
      if (n > 0 && IS_HIGH_SURROGATE(text[n - 1])) --n;
      text = text.substr(0, n);
    }
  }
  const bool user = Focused() || SettingTextInternally();
  if (user && !DoEditing()) return;
  // The scope stays open through SyncValueFromText, which leaves value and modified mark alone
  // during a user action.
  const TUserActionScope scope(this, user);
  memo->WriteSelText(text);
  SyncValueFromText();
}

// Focused, the clearing is the user's (whoever asked for it): the editor is
// asked first and the change stays marked as the user's.
void TcxCustomMemo::ClearSelection() {
  IcxInnerMemo* memo = GetInnerMemo();
  if (!memo || !memo->InnerWindowControl()->HandleAllocated() || memo->ReadSelLength() <= 0) return;
  const bool focused = Focused();
  if (focused && !DoEditing()) return;
  const TUserActionScope user(this, focused);
  // The flag tells the inner memo's WMClear that this WM_CLEAR is the editor's own and may reach
  // the EDIT. Without it WMClear would call back into this method. The earlier value is put back
  // instead of false, so a nested call does not lower an outer one's flag.
  const bool saved = FClearingSelection;
  FClearingSelection = true;
  try {
    memo->EraseSelectedText();
  } catch (...) {
    FClearingSelection = saved;
    throw;
  }
  FClearingSelection = saved;
  SyncValueFromText();
}

void TcxCustomMemo::CutToClipboard() {
  IcxInnerMemo* memo = GetInnerMemo();
  if (!memo || memo->ReadSelLength() <= 0) return;
  // Asked before copying, so that a refused cut leaves the clipboard as it was. ClearSelection
  // asks again when focused.
  if (Focused() && !DoEditing()) return;
  memo->CopySelectedText();
  ClearSelection();
}

bool TcxCustomMemo::HasScrollBars() {
  // ActiveProperties is tested before ActiveMemoProperties is read.
  return FScrollBarsApplied && ActiveProperties() && ActiveMemoProperties()->ScrollBars() != ssNone;
}

bool TcxCustomMemo::CanScrollContent(TcxDirection ADirection) { return ADirection == dirUp || ADirection == dirDown; }

void TcxCustomMemo::Scroll(TScrollBarKind AScrollBarKind, TScrollCode AScrollCode, int& AScrollPos) {
  IcxInnerMemo* memo = GetInnerMemo();
  if (!memo || !memo->InnerWindowControl()->HandleAllocated()) return;
  const HWND inner = memo->InnerWindowControl()->Handle();
  if (AScrollBarKind == sbVertical && (AScrollCode == scLineUp || AScrollCode == scLineDown)) {
    // Line steps go through EM_LINESCROLL, whose LPARAM counts lines: -1 up, 1 down. The first
    // argument, for horizontal movement, stays 0.
    SendMessageW(inner, EM_LINESCROLL, 0, AScrollCode == scLineUp ? -1 : 1);
  } else {
    const bool vertical = AScrollBarKind == sbVertical;
    TcxControlScrollBar* bar = vertical ? VScrollBar() : HScrollBar();
    const HWND barWindow = bar && bar->HandleAllocated() ? bar->Handle() : nullptr;
    // The other codes go straight to the EDIT's own window procedure, past the inner memo's
    // message handling. The low word is the scroll code, so TScrollCode values must agree with the
    // SB_ codes.
    memo->PassToOriginalWndProc(vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(WORD(AScrollCode), WORD(AScrollPos)),
                                reinterpret_cast<LPARAM>(barWindow));
  }
  // The position is read back from the EDIT, so the caller gets where it really stands and not
  // what was asked for.
  AScrollPos = GetScrollPos(inner, AScrollBarKind == sbVertical ? SB_VERT : SB_HORZ);
  // While the thumb is dragged the same position can be reported repeatedly; the event and the
  // repaint follow only when it has moved.
  if (AScrollCode == scTrack && AScrollPos != FLastScrollPos) {
    DoScrolled();
    memo->InnerWindowControl()->Invalidate();
  }
  FLastScrollPos = AScrollPos;
  UpdateScrollBarsFromInner(false);
}

void TcxCustomMemo::FillSizeProperties(TcxEditSizeProperties& ASize) {
  inherited::FillSizeProperties(ASize);
  ASize.MaxLineCount = ActiveMemoProperties()->VisibleLineCount();
}

// The line count is what gives the memo a height of its own, so without one there is nothing to
// size to. A hosted memo does not size itself.
bool TcxCustomMemo::CanAutoSize() { return !IsHosted() && ActiveMemoProperties()->VisibleLineCount() >= 1; }

void TcxCustomMemo::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.WindowClass.style &= ~UINT(CS_VREDRAW);
  const TScrollStyle bars = ActiveMemoProperties()->ScrollBars();
  // Only text wrapped at the window's edge flows anew when the width changes. With a horizontal
  // bar or without WordWrap it does not, and the full repaint on a width change is switched off.
  if (bars == ssHorizontal || bars == ssBoth || !ActiveMemoProperties()->WordWrap())
    Params.WindowClass.style &= ~UINT(CS_HREDRAW);
}

void TcxCustomMemo::Dispatch(TMessage& Message) {
  // The inherited handling goes first, so the bars are read from the EDIT after the message has
  // taken effect.
  inherited::Dispatch(Message);
  switch (Message.Msg) {
    case WM_COMMAND:
      if (HIWORD(Message.WParam) == EN_HSCROLL || HIWORD(Message.WParam) == EN_VSCROLL)
        UpdateScrollBarsFromInner(false);
      break;
    case WM_WINDOWPOSCHANGED:
    case WM_NCCALCSIZE:
    case CM_WININICHANGE: PostUpdateScrollBars(this); break;
    case CM_ENABLEDCHANGED:
    case CM_FONTCHANGED: UpdateScrollBarsFromInner(false); break;
    default: break;
  }
}

// --- Published memo -----------------------------------------------------------------------------
TStrings* TcxMemo::GetLines() {
  IcxInnerMemo* memo = GetInnerMemo();
  return memo ? memo->ReadLines() : nullptr;
}

// One text for the whole list: the EDIT is set once and the value follows once,
// where adding line by line would read the growing text back for every line.
void TcxMemo::SetLines(TStrings* Value) {
  TStrings* lines = GetLines();
  if (!lines) return;
  if (!Value) {
    lines->Clear();
    return;
  }
  String text;
  for (int i = 0; i < Value->Count(); ++i) {
    // Breaks go between lines and not after the last: "a" and "b" give "a\r\nb", and an empty list
    // gives an empty text.
    if (i) text += L"\r\n";
    text += Value->Strings(i);
  }
  lines->SetText(text);
}
