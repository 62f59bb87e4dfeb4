// The item controls of edits and combos: an "EDIT" child shown over the item
// while it is focused, its keys routed to the item and the bar, the text kept
// or dropped as the focus leaves, and a combo's list opened by pointer and keys.
#include <algorithm>
#include <string>

#include "Forms.h"
#include "cxControlsBase_win.h"
#include "dxBarEdit_win.h"
#include "dxBar_internal.h"

namespace {

TShiftState KeyShift() {
  // The high bit of GetKeyState() means that the key is down, which makes the value negative. The
  // state is the one belonging to the message being handled, not the keyboard's at this instant.
  TShiftState shift;
  if (GetKeyState(VK_SHIFT) < 0) shift.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) shift.Include(ssCtrl);
  if (GetKeyState(VK_MENU) < 0) shift.Include(ssAlt);
  return shift;
}

// Escape held alone: the text typed is dropped. With Ctrl or Alt it does not count.
bool EscapeHeldAlone() {
  return GetKeyState(VK_ESCAPE) < 0 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
}

}  // namespace

// --- Window control ------------------------------------------------------------------------

void TdxBarWinControl::BeforeDestruction() {
  // Takes the edit off the screen without saving its text. The flag is cleared first, so handlers
  // run by the hiding and the change of focus already see a control without focus.
  if (FHasFocus) {
    FHasFocus = false;
    if (HWND inner = InnerHandle()) {
      const bool hadFocus = GetFocus() == inner;
      ShowWindow(inner, SW_HIDE);
      if (hadFocus && FFocusBefore && IsWindow(FFocusBefore)) ::SetFocus(FFocusBefore);
    }
  }
  // The hooks hold method pointers to this object, so they must be gone before it is.
  UnhookInner();
  TdxBarItemControl::BeforeDestruction();
}

// An empty rectangle means that the inner window is not to be seen. SetFocused() still gives such
// a window the focus, so a combo without an editor receives keys through an edit of zero size.
TRect TdxBarWinControl::InnerRect() {
  auto* combo = dynamic_cast<TCustomdxBarCombo*>(Item());
  if (combo && !combo->ShowEditor()) return TRect{};
  if (!Parent() || !Parent()->HandleAllocated() || !IsWindowVisible(Parent()->Handle())) return TRect{};
  return CalcInnerRect();
}

bool TdxBarWinControl::CanSelect() { return TdxBarItemControl::CanSelect(); }

void TdxBarWinControl::HookInner() {
  HWND inner = InnerHandle();
  // FHook doubles as the mark that hooking is done, so repeated calls do not stack a second
  // procedure.
  if (!inner || FHook) return;
  if (TcxWindowProcController* controller = GetWindowProcController()) {
    FHook = controller->AddHandleWindowProc(inner, TWndMethod(this, &TdxBarWinControl::InnerWndProc));
    FHookedWindow = inner;
    // The parent is hooked too, because an edit sends its change notices and colour requests to
    // its parent and not to itself.
    if (Parent() && !FParentHook)
      FParentHook = controller->AddControlWindowProc(Parent(), TWndMethod(this, &TdxBarWinControl::ParentWndProc));
  }
}

// Can be called repeatedly: each field is cleared after use, and cleared too when the controller
// no longer exists and there is nothing to remove.
void TdxBarWinControl::UnhookInner() {
  TcxWindowProcController* controller = GetWindowProcController();
  if (FParentHook && controller) controller->RemoveWindowProc(FParentHook);
  FParentHook = nullptr;
  if (!FHook) return;
  if (TcxWindowProcController* controller = GetWindowProcController()) controller->RemoveWindowProc(FHook);
  FHook = nullptr;
  FHookedWindow = nullptr;
}

String TdxBarWinControl::GetText() {
  TdxBarWindowItem* item = WindowItem();
  return item ? item->ReadText() : String();
}

// Does nothing at this level; TdxBarEditControl overrides it to write into its window.
void TdxBarWinControl::SetText(const String&) {}

void TdxBarWinControl::SaveText() {
  if (TdxBarWindowItem* item = WindowItem()) item->WriteText(GetText());
}

void TdxBarWinControl::ControlClick(bool, wchar_t) {
  if (!IsEnabled() || !Parent()) return;
  SetFocused(true);
}

void TdxBarWinControl::Deactivate(bool Immediate) {
  // Giving up the focus may save the text and run handlers that end this control, so the base is
  // called only if it still exists.
  TdxBarObjectGuard self(this);
  SetFocused(false);
  if (self.Alive()) TdxBarItemControl::Deactivate(Immediate);
}

void TdxBarWinControl::Recalculate() {
  TdxBarItemControl::Recalculate();
  HWND inner = InnerHandle();
  // The inner window is moved only while it is in use; otherwise SetFocused() places it the next
  // time it is shown.
  if (!FHasFocus || !inner || !IsWindowVisible(inner)) return;
  const TRect r = InnerRect();
  SetWindowPos(inner, nullptr, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, SWP_NOACTIVATE | SWP_NOZORDER);
  InnerPositionChanged();
}

void TdxBarWinControl::SetFocused(bool Value) {
  // Stops nested calls: both directions change FHasFocus before they run code that could come back
  // here.
  if (FHasFocus == Value) return;
  TdxBarWindowItem* item = WindowItem();
  TdxBarManager* manager = BarManager();
  HWND inner = InnerHandle();
  if (Value) {
    // Without an inner window or a parent handle the focus is refused and FHasFocus stays false.
    if (!inner || !Parent() || !Parent()->HandleAllocated()) return;
    // Noted before the focus moves, because this is the window that gets it back later.
    FFocusBefore = GetFocus();
    FHasFocus = true;
    if (!IsActive()) TdxBarItemControl::Activate(true, false);
    // The font has to be in place before PrepareInner(), which in TdxBarEditControl measures it to
    // position the text.
    ApplyFonts();
    const TRect r = InnerRect();
    SetWindowPos(inner, HWND_TOP, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    PrepareInner();
    // Setting the text makes the edit send EN_CHANGE; the flag keeps ParentWndProc() from
    // reporting that as typing by the user.
    FLoadingText = true;
    SetText(item ? item->ReadText() : String());
    FLoadingText = false;
    GetPainter()->SelectAllEditText(inner, false);
    ::SetFocus(inner);
    Repaint();
    return;
  }
  FHasFocus = false;
  TdxBarObjectGuard self(this);
  // On leaving, the text is saved only under AlwaysSaveText and not while Escape is held alone.
  // Saving can run item code, hence the check that follows.
  if (manager && manager->AlwaysSaveText && !EscapeHeldAlone()) SaveText();
  if (!self.Alive()) return;
  if (!inner) return;
  // Asked before hiding, since a hidden window may lose the focus and the answer would then be no.
  const bool hadFocus = GetFocus() == inner;
  ShowWindow(inner, SW_HIDE);
  if (hadFocus) {
    HWND back = FFocusBefore;
    // The earlier window may have been closed or hidden meanwhile; then the owner form's focus
    // window is used instead.
    if (!(back && IsWindow(back) && IsWindowVisible(back))) back = dxBarOwnerFormFocusWindow(manager);
    if (back) ::SetFocus(back);
  }
  FFocusBefore = nullptr;
  Repaint();
}

void TdxBarWinControl::DropPendingChars() {
  HWND inner = InnerHandle();
  if (!inner) return;
  MSG m;
  // A key-down has its WM_CHAR queued separately. Removing the queued ones keeps the character of
  // a finished key, such as Enter, from being handled after the edit is done.
  while (PeekMessageW(&m, inner, WM_CHAR, WM_CHAR, PM_REMOVE)) {
  }
}

// Key is in and out: setting it to 0 marks the key as used up, and InnerMessage() then keeps the
// message from the edit. Special keys are sorted out first, next comes the item's own handler, and
// last the keys that end editing.
void TdxBarWinControl::KeyDownInside(uint16_t& Key) {
  if (KeyIsSpecialDown(Key)) {
    // KeyUpInside() closes the chain on a special key's release only if its press was counted
    // here.
    ++FInnerKeyDownCount;
    if (Key == VK_MENU) {
      Key = 0;
    } else if (Key == VK_F10) {
      // F10 closes the chain with Shift held or when the manager uses F10 for the menu; otherwise
      // it goes on to the edit.
      if (GetKeyState(VK_SHIFT) < 0 || (BarManager() && BarManager()->UseF10ForMenu)) {
        if (Parent()) Parent()->CloseUpChain();
        Key = 0;
      }
    }
    return;
  }
  TdxBarObjectGuard self(this);
  // Each key-state query asks the window server: the state is read only for a listener.
  if (TdxBarWindowItem* item = WindowItem())
    if (item->OnKeyDown) item->KeyDown(Key, KeyShift());
  // The item's handler may have freed this control or its window; the key then counts as used, so
  // that nothing is passed on to a missing edit.
  if (!self.Alive() || !InnerHandle()) {
    Key = 0;
    return;
  }
  TCustomdxBarControl* parent = Parent();
  TdxBarObjectGuard parentAlive(parent);
  // Each case clears Key before calling out and works on the local parent, since saving or
  // deselecting can end this control or the bar.
  switch (Key) {
    case VK_TAB:
      Key = 0;
      SaveText();
      // The bar moves to the next item as for its own Tab (Shift+Tab: the previous one).
      if (self.Alive() && parentAlive.Alive() && parent->HandleAllocated())
        SendMessageW(parent->Handle(), WM_KEYDOWN, VK_TAB, 0);
      break;
    case VK_RETURN:
      Key = 0;
      ItemLink()->GetOriginalLink()->MarkAsRecentlyUsed(true);
      SaveText();
      if (!self.Alive()) return;
      // The queued character of Enter is removed while the inner window can still be found, before
      // the deselection.
      DropPendingChars();
      if (parentAlive.Alive()) {
        parent->SelectItemControl(nullptr);
        if (parentAlive.Alive()) parent->CloseUpChain();
      }
      break;
    case VK_ESCAPE:
      Key = 0;
      // No SaveText() on this path. SetFocused(false) skips its own saving too when it runs while
      // Escape is still held alone.
      DropPendingChars();
      if (parentAlive.Alive()) {
        parent->SelectItemControl(nullptr);
        // The bar gets this control as the starting point, or null if the deselection has already
        // ended it.
        if (parentAlive.Alive()) parent->SelectOrCloseByEscape(self.Alive() ? this : nullptr);
      }
      break;
    default: break;
  }
}

void TdxBarWinControl::KeyUpInside(uint16_t& Key) {
  if (KeyIsSpecialUp(Key)) {
    // Pressing and releasing a special key closes the chain, but only when the press was seen
    // here; a release whose press went elsewhere is just swallowed.
    if (FInnerKeyDownCount > 0) {
      FInnerKeyDownCount = 0;
      if (Parent()) Parent()->CloseUpChain();
    }
    Key = 0;
    return;
  }
  // An ordinary key released with Alt down means that Alt was part of a combination, so its later
  // release must not close the chain.
  if (AltInKeyData()) FInnerKeyDownCount = 0;
  if (TdxBarWindowItem* item = WindowItem())
    if (item->OnKeyUp) item->KeyUp(Key, KeyShift());
}

void TdxBarWinControl::KeyPressInside(wchar_t& Key) {
  if (TdxBarWindowItem* item = WindowItem()) item->KeyPress(Key);
}

// True means that the message is finished and Result is set; false lets InnerWndProc() pass it on
// to the edit.
bool TdxBarWinControl::InnerMessage(TMessage& Message) {
  TdxBarWindowItem* item = WindowItem();
  switch (Message.Msg) {
    case WM_SETFOCUS:
      if (item) item->Enter();
      return false;
    case WM_KILLFOCUS:
      if (item) item->Exit();
      // Pending characters are dropped only when the control itself has given up editing. If the
      // focus merely leaves for a while, FHasFocus is still true and they stay.
      if (!FHasFocus) DropPendingChars();
      return false;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      // Stored before the key is handled, because the Alt test of the key handlers depends on the
      // key data of this message.
      FKeyData = Message.LParam;
      uint16_t key = uint16_t(Message.WParam);
      KeyDownInside(key);
      if (!key) {
        Message.Result = 0;
        return true;
      }
      // A handler may have replaced the key by another one, so the edit is given the changed
      // value.
      Message.WParam = key;
      return false;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      FKeyData = Message.LParam;
      uint16_t key = uint16_t(Message.WParam);
      KeyUpInside(key);
      if (!key) {
        Message.Result = 0;
        return true;
      }
      Message.WParam = key;
      return false;
    }
    case WM_CHAR: {
      wchar_t key = wchar_t(Message.WParam);
      // The characters of Enter, Tab and Escape did their work as keys.
      if (key == L'\r' || key == L'\t' || key == 0x1B || key == L'\n') {
        Message.Result = 0;
        return true;
      }
      KeyPressInside(key);
      if (!key) {
        Message.Result = 0;
        return true;
      }
      Message.WParam = key;
      return false;
    }
    case WM_GETDLGCODE:
      // Claims Tab, the arrows, Enter and Escape for the edit, so that dialog key handling does
      // not take them before KeyDownInside() sees them.
      Message.Result = DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB;
      return true;
    default: return false;
  }
}

namespace {

// A value is one line. The editor's window is a multi-line edit (for its text rectangle),
// which would take text of several lines pasted in as it stands: the first line goes in.
bool PasteFirstLine(HWND AInner) {
  // OpenClipboard() is tested last, so the other refusals do not leave the clipboard open. False
  // sends the message on to the edit's own paste.
  if ((GetWindowLongW(AInner, GWL_STYLE) & ES_READONLY) || !IsClipboardFormatAvailable(CF_UNICODETEXT) ||
      !OpenClipboard(AInner))
    return false;
  std::wstring text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT))
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      // Copied before unlocking, since the pointer is not valid afterwards. The clipboard is then
      // closed before the edit may need to open it for its own paste.
      text = chars;
      GlobalUnlock(data);
    }
  CloseClipboard();
  const std::size_t end = text.find_first_of(L"\r\n");
  // Text without a line break is left to the edit. "ab\r\ncd" goes in as "ab", and text that
  // starts with a line break replaces the selection with nothing.
  if (end == std::wstring::npos) return false;
  text.resize(end);
  // TRUE makes the replacement undoable, as a normal paste is.
  SendMessageW(AInner, EM_REPLACESEL, TRUE, LPARAM(text.c_str()));
  return true;
}

}  // namespace

void TdxBarWinControl::InnerWndProc(TMessage& Message) {
  TcxWindowProcLinkedObject* hook = FHook;
  const UINT msg = Message.Msg;
  // Only the focus, key and wheel messages can end the control; the rest pass straight on.
  const bool mayEnd = (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) || msg == WM_SETFOCUS || msg == WM_KILLFOCUS ||
                      msg == WM_MOUSEWHEEL || msg == WM_GETDLGCODE;
  try {
    if (msg == WM_PASTE && PasteFirstLine(InnerHandle())) {
      Message.Result = 0;
      return;
    }
    // The many messages that cannot end the control skip the guard and go directly to the previous
    // procedure.
    if (!mayEnd) {
      CallPreviousWindowProc(hook, Message);
      return;
    }
    TdxBarObjectGuard self(this);
    // If a handler ended the control there is no edit left to pass the message to, so it stops
    // here.
    if (InnerMessage(Message) || !self.Alive()) return;
    CallPreviousWindowProc(hook, Message);
  } catch (...) {
    // An exception must not travel out through the window procedure into the system's calling
    // code, so it is reported here instead.
    if (Application) Application->HandleException(nullptr);
  }
}

void TdxBarWinControl::ParentWndProc(TMessage& Message) {
  HWND inner = InnerHandle();
  TcxWindowProcLinkedObject* hook = FParentHook;
  if (inner && Message.Msg == WM_COMMAND && HWND(Message.LParam) == inner) {
    // Typing is reported to the item, while text set under FLoadingText is not. Other notices from
    // the inner window are consumed as well, so the bar does not mistake them for its own.
    if (HIWORD(Message.WParam) == EN_CHANGE && !FLoadingText)
      if (TdxBarWindowItem* item = WindowItem()) item->CurChange();
    Message.Result = 0;
    return;
  }
  // An edit that is read-only or disabled asks for its colours with the static message instead of
  // the edit one, so both are answered.
  if (inner && (Message.Msg == WM_CTLCOLOREDIT || Message.Msg == WM_CTLCOLORSTATIC) && HWND(Message.LParam) == inner)
    if (HBRUSH brush = InnerColors(HDC(Message.WParam))) {
      Message.Result = LRESULT(brush);
      return;
    }
  CallPreviousWindowProc(hook, Message);
}

// --- Edit control --------------------------------------------------------------------------

TdxBarCustomEditControl::~TdxBarCustomEditControl() = default;

bool TdxBarCustomEditControl::ShowsCaption() {
  TdxBarItem* item = Item();
  // In a menu the caption is shown whatever the item says; on a bar the item decides.
  return InMenu() || (item && item->ShowCaption());
}

int TdxBarCustomEditControl::GetClassicContentParts() { return ShowsCaption() ? dxBarCaptionPart : 0; }

TdxBarItemViewLevels TdxBarCustomEditControl::GetPossibleViewLevels() {
  return TdxBarItemViewLevels{ivlSmallIconWithText, ivlControlOnly};
}

int TdxBarCustomEditControl::CaptionPartWidth() {
  if (!ShowsCaption()) return 0;
  TdxBarPainter* painter = GetPainter();
  TdxBarItemPaintInfo info;
  FillPaintInfo(info);
  const TRect margins = InMenu() ? TRect{GetIconAreaWidth() + painter->EditMenuCaptionMargin(info), 0, 0, 0}
                                 : TRect{painter->EditCaptionMargin(info), 0, 0, 0};
  // With a left margin of 3, a caption of 40 and a right margin of 4 the part is 47 wide. In a
  // menu the icon area is added to the left margin.
  return margins.Left + GetCaptionWidth() + painter->EditCaptionRightMargin();
}

// Entry 1 of the painter's parts is the edit area, entry 2 the place of the inner window, which
// CalcInnerRect() returns. The painter has to fill at least that many.
TRect TdxBarCustomEditControl::CalcEditArea(const TRect& R) {
  std::vector<TRect> parts;
  GetPainter()->CalcEditParts(R, CaptionPartWidth(), ButtonWidth(), InMenu(), parts);
  return parts[1];
}

int TdxBarCustomEditControl::EditTextHeight() {
  // A positive size from the bar wins; otherwise the painter works it out from the text size.
  if (Parent() && Parent()->EditTextSize() > 0) return Parent()->EditTextSize();
  return GetPainter()->EditItemHeight(GetTextSize());
}

int TdxBarCustomEditControl::CalcToolbarWidth() {
  TdxBarItem* item = Item();
  // The link's own width comes before the item's, and 100 is used without an item. These widths
  // leave out the caption: an item width of 80 with a caption part of 47 gives 127, provided the
  // minimum is not above 80.
  int width = ItemLink() && ItemLink()->GetWidth() > 0 ? ItemLink()->GetWidth() : (item ? item->Width() : 100);
  return CaptionPartWidth() + std::max(width, int(MinimalEditWidth));
}

int TdxBarCustomEditControl::CalcToolbarHeight() {
  int height = EditTextHeight();
  if (ShowsCaption() && Parent()) height = std::max(height, Parent()->TextSize());
  return height;
}

int TdxBarCustomEditControl::CalcMenuItemWidth() { return CalcToolbarWidth(); }

int TdxBarCustomEditControl::CalcMenuItemHeight() {
  return std::max(TdxBarItemControl::CalcMenuItemHeight(), EditTextHeight());
}

// Proposed is the width of the whole item, so the caption is added to the minimum before
// comparing.
int TdxBarCustomEditControl::SizedWidth(int Proposed) {
  return std::max(Proposed, CaptionPartWidth() + int(MinimalEditWidth));
}

bool TdxBarCustomEditControl::CanResizeAt(const TPoint& P) {
  const TRect r = ItemRect();
  if (!Parent() || !Parent()->IsCustomizing() || P.Y < r.Top || P.Y >= r.Bottom) return false;
  const TRect edit = CalcEditArea(r);
  constexpr int Strip = 7;
  // Only while customizing, and only within 7 pixels of either end of the edit area: for an edit
  // from 50 to 150 these are 50 to 56 and 143 to 149.
  return (P.X >= edit.Left && P.X < edit.Left + Strip) || (P.X >= edit.Right - Strip && P.X < edit.Right);
}

void TdxBarCustomEditControl::BeginResize(const TPoint& P) {
  const TRect r = ItemRect();
  // The half of the item that was pressed decides which edge moves; the other stays put until
  // EndResize().
  FSizingRightEdge = P.X >= (r.Left + r.Right) / 2;
  FSizing = true;
  FSizingStartX = P.X;
  FSizingStartWidth = FSizingWidth = r.Right - r.Left;
  InvertSizingFrame();
}

void TdxBarCustomEditControl::ResizeTo(const TPoint& P) {
  if (!FSizing) return;
  // Dragging the left edge outward lowers X, so the difference is turned round: from 10 to 4 adds
  // 6, and a start width of 120 becomes 126.
  const int delta = FSizingRightEdge ? P.X - FSizingStartX : FSizingStartX - P.X;
  const int width = SizedWidth(FSizingStartWidth + delta);
  if (width == FSizingWidth) return;
  // The frame is inverted with the old width to remove it and with the new one to draw it.
  // Changing FSizingWidth before the first call would leave the old frame on the screen.
  InvertSizingFrame();
  FSizingWidth = width;
  InvertSizingFrame();
}

// Takes the frame away before anything else, while the item's rectangle and the sizing fields
// still match what was drawn.
void TdxBarCustomEditControl::EndResize(bool Apply) {
  if (!FSizing) return;
  InvertSizingFrame();
  FSizing = false;
  if (Apply && FSizingWidth != FSizingStartWidth && ItemLink()) {
    TCustomdxBarControl* parent = Parent();
    // The link stores the width without the caption: 126 with a caption part of 47 is saved as 79,
    // and CalcToolbarWidth() adds the caption again.
    ItemLink()->SetUserWidth(FSizingWidth - CaptionPartWidth());
    // The bar lays the new width out; this control may go with the old layout.
    if (parent) parent->Rebuild();
    return;
  }
  Repaint();
}

// Each call draws or takes away the frame: inverting twice restores the screen.
void TdxBarCustomEditControl::InvertSizingFrame() {
  if (!Parent() || !Parent()->HandleAllocated()) return;
  const TRect r = ItemRect();
  // The edge that is not dragged stays fixed. For an item from 10 to 130 sized to 126 by its left
  // edge, the frame runs from 4 to 130.
  TRect frame{FSizingRightEdge ? r.Left : r.Right - FSizingWidth, r.Top, 0, r.Bottom};
  frame.Right = frame.Left + FSizingWidth;
  const TPoint origin = Parent()->ClientToScreen(TPoint{frame.Left, frame.Top});
  const int w = frame.Right - frame.Left, h = frame.Bottom - frame.Top;
  // Drawn on the screen DC, because the frame can reach past the bar's window while it is dragged.
  HDC dc = GetDC(nullptr);
  constexpr int Line = 2;
  PatBlt(dc, origin.X, origin.Y, w, Line, DSTINVERT);
  PatBlt(dc, origin.X, origin.Y + h - Line, w, Line, DSTINVERT);
  // The side bars leave out the rows of the top and bottom bars: a corner inverted twice would
  // turn back to its old colour.
  PatBlt(dc, origin.X, origin.Y + Line, Line, h - 2 * Line, DSTINVERT);
  PatBlt(dc, origin.X + w - Line, origin.Y + Line, Line, h - 2 * Line, DSTINVERT);
  ReleaseDC(nullptr, dc);
  FFrameShown = !FFrameShown;
}

TRect TdxBarCustomEditControl::CalcInnerRect() {
  std::vector<TRect> parts;
  GetPainter()->CalcEditParts(ItemRect(), CaptionPartWidth(), ButtonWidth(), InMenu(), parts);
  return parts[2];
}

void TdxBarCustomEditControl::DrawContent(const TRect& R, int) {
  TdxBarItemPaintInfo info;
  FillPaintInfo(info);
  info.ItemRect = R;
  HDC dc = DrawParams()->Canvas->Handle();
  TdxBarPainter* painter = GetPainter();
  const TRect edit = CalcEditArea(R);
  const TRect caption{R.Left, R.Top, edit.Left, R.Bottom};
  auto* edititem = Edit();
  String text = edititem ? edititem->Text() : String();
  // While the inner window is in use its present text is drawn and not the item's, because the
  // item may not have the typed text yet.
  info.EditActive = FHasFocus && InnerHandle();
  if (info.EditActive) text = GetText();
  // A look may prepare the device context for the whole item and put it back after the button.
  painter->EditBeforeDraw(dc, info);
  painter->DrawEditItem(dc, info, caption, TRect{caption.Left, caption.Top, caption.Left, caption.Bottom}, edit, text);
  const int button = ButtonWidth();
  if (button > 0) {
    // Entry 3 is the button's rectangle, the same part number that the combo's MouseDown() and
    // MouseUp() test for.
    std::vector<TRect> parts;
    painter->CalcComboParts(R, edit, button, InMenu(), parts);
    DrawButton(dc, info, parts[3]);
  }
  painter->EditAfterDraw(dc, info);
}

// Safe to run after BeforeDestruction(), which has already unhooked: the second unhooking then
// finds empty fields.
TdxBarEditControl::~TdxBarEditControl() { DestroyInner(); }

void TdxBarEditControl::CreateInner() {
  if (FEditWnd || !Parent() || !Parent()->HandleAllocated()) return;
  // Created with zero size; SetFocused() gives it its place and shows it.
  FEditWnd = CreateWindowExW(0, L"EDIT", L"", EditWindowStyle(), 100, 100, 0, 0, Parent()->Handle(), nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  if (!FEditWnd) return;
  // A limit of 0 means the largest text the edit allows, not an empty one.
  if (TdxBarEdit* edit = Edit()) SendMessageW(FEditWnd, EM_LIMITTEXT, WPARAM(edit->MaxLength()), 0);
  HookInner();
}

void TdxBarEditControl::DestroyInner() {
  // Unhooked first, so the messages sent during the destruction no longer reach this object.
  UnhookInner();
  if (FEditWnd) {
    HWND wnd = FEditWnd;
    // Cleared before DestroyWindow(), so code run by the destruction finds no window in this
    // field. The window may already be gone with its parent, hence the IsWindow() test.
    FEditWnd = nullptr;
    if (IsWindow(wnd)) DestroyWindow(wnd);
  }
  if (FBrush) {
    DeleteObject(FBrush);
    FBrush = nullptr;
  }
}

// The system uses the returned brush after this call but does not take it over. It is therefore
// kept in FBrush, replaced only when the colour changes and released by DestroyInner().
HBRUSH TdxBarEditControl::InnerColors(HDC DC) {
  TColor text{}, back{};
  GetPainter()->EditColors(IsEnabled(), StyleEditColor(), StyleEditTextColor(),
                           Parent() ? Parent()->BackgroundBrush() : nullptr, text, back);
  const COLORREF color = ColorToRGB(back);
  if (!FBrush || FBrushColor != color) {
    if (FBrush) DeleteObject(FBrush);
    FBrush = CreateSolidBrush(color);
    FBrushColor = color;
  }
  SetTextColor(DC, ColorToRGB(text));
  SetBkColor(DC, color);
  return FBrush;
}

void TdxBarEditControl::SetFocused(bool Value) {
  if (Value) {
    // A window made for another parent (the bar rebuilt its window) is made anew.
    if (FEditWnd && (!IsWindow(FEditWnd) || !Parent() || GetParent(FEditWnd) != Parent()->Handle())) DestroyInner();
    // Does nothing if a usable window is still there. It must come before the base call, which
    // refuses the focus without an inner window.
    CreateInner();
  }
  TdxBarCustomEditControl::SetFocused(Value);
}

String TdxBarEditControl::GetText() {
  if (!FEditWnd) return TdxBarCustomEditControl::GetText();
  const int n = GetWindowTextLengthW(FEditWnd);
  // One place more than the length, since GetWindowTextW() also writes the closing zero; the
  // resize afterwards takes it off again.
  String s(size_t(n) + 1, L'\0');
  GetWindowTextW(FEditWnd, s.data(), n + 1);
  s.resize(size_t(n));
  return s;
}

void TdxBarEditControl::SetText(const String& Value) {
  if (FEditWnd) SetWindowTextW(FEditWnd, Value.c_str());
}

void TdxBarEditControl::ApplyFonts() {
  if (!FEditWnd || !Parent()) return;
  TFont* font = Parent()->GetEditFont();
  // Sent without a redraw, as the window is about to be positioned and shown.
  if (font) SendMessageW(FEditWnd, WM_SETFONT, WPARAM(font->Handle()), FALSE);
}

void TdxBarEditControl::PrepareInner() {
  if (!FEditWnd) return;
  TdxBarEdit* edit = Edit();
  auto* combo = dynamic_cast<TCustomdxBarCombo*>(edit);
  // A combo that shows no editor is made read-only as well, so its hidden edit takes keys but no
  // typing.
  const bool readOnly = (edit && edit->ReadOnly()) || (combo && !combo->ShowEditor());
  SendMessageW(FEditWnd, EM_SETREADONLY, readOnly, 0);
  InnerPositionChanged();
}

void TdxBarEditControl::InnerPositionChanged() {
  if (!FEditWnd) return;
  RECT client{};
  GetClientRect(FEditWnd, &client);
  HDC dc = GetDC(FEditWnd);
  // A new DC holds the system font; the edit's own font must be selected for the measured height
  // to fit its text.
  HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageW(FEditWnd, WM_GETFONT, 0, 0)));
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(FEditWnd, dc);
  // The text where the painter draws the value, so that showing the window moves nothing;
  // none of the margins the edit takes from its font (they put the text a pixel to the right).
  const int height = int(tm.tmHeight);
  const TRect line = GetPainter()->EditValueTextRect(TRect{0, 0, client.right, client.bottom}, height);
  // Keeps the line inside the window: with a client height of 16 and text of 13, a wanted top of 5
  // becomes 3. Text taller than the window starts at 0.
  const int y = std::clamp(int(line.Top), 0, std::max(0, int(client.bottom) - height));
  SendMessageW(FEditWnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
  RECT text{line.Left, y, line.Right, y + height};
  // This message works on multi-line edits only, which is why the editor is one. The NP form does
  // not redraw.
  SendMessageW(FEditWnd, EM_SETRECTNP, 0, LPARAM(&text));
}

// --- Combo control -------------------------------------------------------------------------

void TCustomdxBarComboControl::BeforeDestruction() {
  // The flag is cleared before the combo is told, so a call coming back from CloseUp() finds the
  // list already closed.
  if (FListOpen) {
    FListOpen = false;
    if (TCustomdxBarCombo* combo = Combo()) combo->CloseUp();
  }
  TdxBarEditControl::BeforeDestruction();
}

int TCustomdxBarComboControl::ButtonWidth() {
  // The bar's arrow width, when positive, takes the place of the painter's.
  if (Parent() && Parent()->ComboBoxArrowWidth() > 0) return Parent()->ComboBoxArrowWidth();
  return GetPainter()->ComboDropDownButtonWidth(7);
}

TRect TCustomdxBarComboControl::CalcEditArea(const TRect& R) { return TdxBarEditControl::CalcEditArea(R); }

void TCustomdxBarComboControl::CalcParts() {
  const TRect r = ItemRect();
  std::vector<TRect> parts;
  GetPainter()->CalcComboParts(r, CalcEditArea(r), ButtonWidth(), InMenu(), parts);
  SetParts(std::move(parts));
}

void TCustomdxBarComboControl::DrawButton(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) {
  TdxBarItemPaintInfo info = Item;
  // The button looks pressed for as long as the list is open, not just while the mouse is held
  // down.
  info.Pressed = FListOpen;
  info.DroppedDown = FListOpen;
  GetPainter()->DrawComboButton(DC, info, R);
}

TPoint TCustomdxBarComboControl::DropDownPoint() {
  const TRect r = ItemRect();
  TPoint p;
  // On a horizontal bar of kind 0 the list starts below the left end of the edit area; elsewhere
  // it opens from the item's top right corner, as a submenu does.
  if (Parent() && Parent()->GetKind() == 0 && !Parent()->IsVertical()) p = TPoint{CalcEditArea(r).Left, r.Bottom};
  else p = TPoint{r.Right, r.Top};
  return Parent() ? Parent()->ClientToScreen(p) : p;
}

void TCustomdxBarComboControl::SetListOpen(bool Value) {
  if (FListOpen == Value) return;
  TCustomdxBarCombo* combo = Combo();
  if (!combo) return;
  // A read-only combo refuses to open its list, but a list that is open can still be closed.
  if (Value && combo->ReadOnly()) return;
  // Set before the combo is called, so a nested call with the same value returns at once.
  FListOpen = Value;
  TdxBarObjectGuard self(this);
  if (Value) {
    const TPoint p = DropDownPoint();
    combo->DropDown(p.X, p.Y);
  } else {
    combo->CloseUp();
  }
  if (self.Alive()) Repaint();
}

void TCustomdxBarComboControl::SetFocused(bool Value) {
  // The list closes before the edit gives up its focus, so it does not stay open without a control
  // that has the keys.
  if (!Value) SetListOpen(false);
  TdxBarEditControl::SetFocused(Value);
}

void TCustomdxBarComboControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TdxBarEditControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !IsEnabled() || !Parent()) return;
  TCustomdxBarCombo* combo = Combo();
  const int part = HitTestPart(TPoint{X, Y});
  // Part 3 is the button. When the combo shows no editor, a press on part 0 opens the list as
  // well.
  const bool onButton = part == 3 || (combo && !combo->ShowEditor() && part == 0);
  if (!onButton) return;
  // MouseUp() needs to know whether the list was open before this press; an open list is left open
  // here and closed on the release.
  FListOpenAtPress = FListOpen;
  if (FListOpen) return;
  TdxBarObjectGuard self(this);
  if (!FHasFocus) {
    // The list needs the control to have the focus, since the keys for it arrive through the inner
    // edit. Both steps can end the control, so each is checked.
    Parent()->TakeFocus(this);
    if (!self.Alive()) return;
    SetFocused(true);
    if (!self.Alive()) return;
  }
  SetListOpen(true);
}

void TCustomdxBarComboControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TdxBarEditControl::MouseUp(Button, Shift, X, Y);
  // Closes only if the list was already open at the press. The release that belongs to the opening
  // press therefore leaves it open.
  if (Button == mbLeft && FListOpenAtPress && HitTestPart(TPoint{X, Y}) == 3) SetListOpen(false);
  FListOpenAtPress = false;
}

void TCustomdxBarComboControl::KeyDownInside(uint16_t& Key) {
  const bool alt = AltInKeyData();
  // F4 alone and Alt with Up or Down toggle the list. Alt+F4 is left alone, so it can still close
  // the window.
  if ((Key == VK_F4 && !alt) || (alt && (Key == VK_UP || Key == VK_DOWN))) {
    SetListOpen(!FListOpen);
    Key = 0;
    return;
  }
  TCustomdxBarCombo* combo = Combo();
  // While the list is open the combo chooses which keys belong to it; the rest, such as typed
  // letters, stay with the edit. An accepted key is used up even when no drop-down window is
  // found.
  if (FListOpen && !alt && combo && combo->CheckKeyForDropDownWindow(Key, KeyShift())) {
    if (HWND window = combo->GetDropDownWindow()) {
      auto* list = dynamic_cast<TdxBarDropDownListBox*>(FindControl(window));
      TMessage message{WM_KEYDOWN, WPARAM(Key), 0, 0};
      if (list) list->KeyToList(message);
      else SendMessageW(window, WM_KEYDOWN, Key, 0);
    }
    Key = 0;
    return;
  }
  TdxBarEditControl::KeyDownInside(Key);
}

bool TCustomdxBarComboControl::InnerMessage(TMessage& Message) {
  if (Message.Msg == WM_KILLFOCUS) {
    TdxBarObjectGuard self(this);
    const bool handled = TdxBarEditControl::InnerMessage(Message);
    // Closes the list only when the control has really given up editing. A focus loss with
    // FHasFocus still set leaves it open.
    if (self.Alive() && !FHasFocus) SetListOpen(false);
    return handled;
  }
  return TdxBarEditControl::InnerMessage(Message);
}

// --- Combo control with items --------------------------------------------------------------

void TdxBarComboControl::SetFocused(bool Value) {
  // Taken from the combo only when the focus is first gained, so a repeated call does not undo
  // steps made since.
  if (Value && !FHasFocus)
    if (TdxBarCustomCombo* combo = ItemsCombo()) ShownItemIndex = combo->ItemIndex();
  TCustomdxBarComboControl::SetFocused(Value);
}

void TdxBarComboControl::SaveText() {
  TdxBarCustomCombo* combo = ItemsCombo();
  // If the text still matches the row last shown, the row's index is saved instead of the text.
  // With rows A, B, A and row 2 shown, this picks row 2, where the text alone could not tell it
  // from row 0. Edited text goes the ordinary way.
  if (combo && !combo->ReadOnly() && ShownItemIndex >= 0 && ShownItemIndex < combo->Items()->Count() &&
      combo->Items()->Strings(ShownItemIndex) == GetText()) {
    combo->SetItemIndex(ShownItemIndex);
    return;
  }
  TCustomdxBarComboControl::SaveText();
}

void TdxBarComboControl::StepItem(int Delta) {
  TdxBarCustomCombo* combo = ItemsCombo();
  if (!combo || combo->ReadOnly()) return;
  const int count = combo->Items()->Count();
  if (count == 0) return;
  // With five rows and none shown, a step down gives 0 and a step up gives 4. From row 4 a step
  // down stays at 4, and the next line then returns without touching the text.
  const int index = std::clamp(ShownItemIndex < 0 ? (Delta > 0 ? 0 : count - 1) : ShownItemIndex + Delta, 0, count - 1);
  if (index == ShownItemIndex) return;
  ShownItemIndex = index;
  // Changes only what the edit shows; the combo's index follows in SaveText(). FLoadingText is not
  // set here, so the item hears of the change as if it were typed.
  SetText(combo->Items()->Strings(index));
  if (HWND inner = InnerHandle()) GetPainter()->SelectAllEditText(inner, false);
}

void TdxBarComboControl::KeyDownInside(uint16_t& Key) {
  TdxBarCustomCombo* combo = ItemsCombo();
  // Plain Up and Down step through the rows while the list is closed. With a modifier, or with the
  // list open, the key goes to the base class, which handles Alt and the list.
  if (!ListOpen() && (Key == VK_UP || Key == VK_DOWN) && combo && !combo->ReadOnly() && KeyShift().Empty()) {
    StepItem(Key == VK_DOWN ? 1 : -1);
    Key = 0;
    return;
  }
  TCustomdxBarComboControl::KeyDownInside(Key);
}

bool TdxBarComboControl::InnerMessage(TMessage& Message) {
  if (Message.Msg == WM_MOUSEWHEEL) {
    TdxBarCustomCombo* combo = ItemsCombo();
    const int delta = GET_WHEEL_DELTA_WPARAM(Message.WParam);
    if (combo && !combo->ReadOnly()) {
      TdxBarDropDownListBox* list = combo->ListBox();
      // An open list scrolls by one row per wheel message whatever the size of the delta, and its
      // selection stays. The top row is kept at 0 or above.
      if (ListOpen() && list && list->HandleAllocated()) list->SetTopIndex(std::max(0, list->TopIndex() + (delta > 0 ? -1 : 1)));
      else StepItem(delta > 0 ? -1 : 1);
    }
    // The wheel is used up even for a read-only combo, so the edit does not get it.
    Message.Result = 0;
    return true;
  }
  return TCustomdxBarComboControl::InnerMessage(Message);
}
