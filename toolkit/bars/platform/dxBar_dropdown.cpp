// Drop-down windows: the frame routines (system panel, size grip, close
// button) and the list window of bar combos.
#include <windowsx.h>

#include <algorithm>

#include "dxBarEdit_win.h"
#include "dxBarPaintUtils.h"
#include "dxBar_internal.h"

// --- Frame routines ------------------------------------------------------------------------

int DropDownPanelHeightFor(int CyHScroll, int CySize) {
  // Equals the larger of CyHScroll + 2 and CySize, plus 1. With 17 and 22 the result is 23; with
  // 17 and 18 it is 20.
  if (CyHScroll + 2 < CySize) return CySize + 1;
  return CyHScroll + 3;
}

// Reads the metrics at each call, so a change of the system settings is picked up without a
// refresh.
int DropDownPanelHeight() { return DropDownPanelHeightFor(GetSystemMetrics(SM_CYHSCROLL), GetSystemMetrics(SM_CYSIZE)); }

// Picks the corner of the list that lies away from the edit. For an edit at 10,10,110,30 and a
// list at 10,30,110,200, 30 is less than 200 and 10 less than 110, which gives coBottomRight. The
// comparisons are strict: equal bottoms count as a list above the edit.
TdxCorner GetGripCorner(const TRect& EditRect, const TRect& DropDownRect) {
  const bool below = EditRect.Bottom < DropDownRect.Bottom;
  const bool rightward = EditRect.Left < DropDownRect.Right;
  if (below) return rightward ? coBottomRight : coBottomLeft;
  return rightward ? coTopRight : coTopLeft;
}

namespace {

bool IsRightCorner(TdxCorner C) { return C == coTopRight || C == coBottomRight; }
bool IsBottomCorner(TdxCorner C) { return C == coBottomLeft || C == coBottomRight; }

void FillSys(HDC DC, const TRect& R, int Index) {
  RECT r{R.Left, R.Top, R.Right, R.Bottom};
  // GetSysColorBrush() returns a brush the system owns, so it is not deleted here, unlike the
  // brushes of the two helpers below.
  FillRect(DC, &r, GetSysColorBrush(Index));
}

void FillColorRect(HDC DC, const TRect& R, TColor Color) {
  HBRUSH brush = CreateSolidBrush(ColorToRGB(Color));
  RECT r{R.Left, R.Top, R.Right, R.Bottom};
  FillRect(DC, &r, brush);
  DeleteObject(brush);
}

void FrameColorRect(HDC DC, const TRect& R, TColor Color) {
  HBRUSH brush = CreateSolidBrush(ColorToRGB(Color));
  RECT r{R.Left, R.Top, R.Right, R.Bottom};
  FrameRect(DC, &r, brush);
  DeleteObject(brush);
}

// Takes a finished rectangle out of the clip, so that later fills of the surrounding area pass
// over it.
void Exclude(HDC DC, const TRect& R) { ExcludeClipRect(DC, R.Left, R.Top, R.Right, R.Bottom); }

}  // namespace

// R comes in as the whole panel and goes out as the grip's cell in the given corner, sized by the
// scroll bar metrics.
void PaintCornerSizeGrip(HDC DC, TRect& R, TdxCorner Corner) {
  const int w = GetSystemMetrics(SM_CXVSCROLL), h = GetSystemMetrics(SM_CYHSCROLL);
  const bool right = IsRightCorner(Corner), bottom = IsBottomCorner(Corner);
  R = TRect{right ? R.Right - w : R.Left, bottom ? R.Bottom - h : R.Top, right ? R.Right : R.Left + w,
            bottom ? R.Bottom : R.Top + h};
  TRect rest = R;
  // The bands along the outer edges keep the ridges off the frame.
  if (!right) {
    FillSys(DC, TRect{rest.Left, rest.Top, rest.Left + 2, rest.Bottom}, COLOR_BTNFACE);
    rest.Left += 2;
  } else {
    FillSys(DC, TRect{rest.Right - 2, rest.Top, rest.Right, rest.Bottom}, COLOR_BTNFACE);
    rest.Right -= 2;
  }
  if (!bottom) {
    FillSys(DC, TRect{rest.Left, rest.Top, rest.Right, rest.Top + 2}, COLOR_BTNFACE);
    rest.Top += 2;
  } else {
    FillSys(DC, TRect{rest.Left, rest.Bottom - 2, rest.Right, rest.Bottom}, COLOR_BTNFACE);
    rest.Bottom -= 2;
  }
  // What is left after a band of two pixels on one vertical and one horizontal side: a 17 by 17
  // cell leaves 15 by 15 for the ridges.
  const int cw = rest.Right - rest.Left, ch = rest.Bottom - rest.Top;
  if (cw <= 0 || ch <= 0) return;
  HDC memory = CreateCompatibleDC(DC);
  // Compatible with DC and not with the memory DC, whose initial bitmap is monochrome.
  HBITMAP bitmap = CreateCompatibleBitmap(DC, cw, ch);
  HGDIOBJ old = SelectObject(memory, bitmap);
  RECT all{0, 0, cw, ch};
  DrawFrameControl(memory, &all, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  // The system grip points to the bottom right: mirrored for the other corners.
  const int x = right ? rest.Left : rest.Left + cw - 1, dx = right ? cw : -cw;
  // A mirrored copy starts at the last row and runs upward: with rest.Top 2 and ch 15 it starts at
  // row 16 with height -15 and covers rows 16 to 2.
  const int y = bottom ? rest.Top : rest.Top + ch - 1, dy = bottom ? ch : -ch;
  StretchBlt(DC, x, y, dx, dy, memory, 0, 0, cw, ch, SRCCOPY);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

// Paints the non-client frame from the details to the filling: border, dividing line, grip and
// close button, then the rest of the panel. Grip and button are cut out of the clip once they are
// drawn, so the last fill cannot cover them and no pixel of theirs flickers.
void DrawDropDownWindowFrame(HWND Wnd, bool Sizeable, bool Flat, TdxCorner Corner, TRect& GripRect,
                             TRect& CloseButtonRect, bool CloseHot, bool ClosePressed) {
  // Cleared before the early returns, so a window without a DC or without a panel reports empty
  // rectangles instead of old ones.
  GripRect = CloseButtonRect = TRect{};
  const dxbar_paint::TWindowFrameDC frame(Wnd);
  HDC dc = frame.DC();
  if (!dc) return;
  const TRect window = frame.Window, client = frame.Client;
  // The left inset of the client area is taken as the border width for all four sides.
  const int border = client.Left;
  const TColor borderColor = Flat ? clBtnShadow : clWindowFrame;
  FillColorRect(dc, TRect{0, 0, window.Right, border}, borderColor);
  FillColorRect(dc, TRect{0, window.Bottom - border, window.Right, window.Bottom}, borderColor);
  FillColorRect(dc, TRect{0, 0, border, window.Bottom}, borderColor);
  FillColorRect(dc, TRect{window.Right - border, 0, window.Right, window.Bottom}, borderColor);
  if (!Sizeable) return;
  const bool bottom = IsBottomCorner(Corner), right = IsRightCorner(Corner);
  // The panel is the strip between the client area and the border. In a window 200 high with
  // border 1 and a client bottom of 179 it runs from 179 to 199.
  TRect panel{border, border, window.Right - border, window.Bottom - border};
  if (bottom) panel.Top = client.Bottom;
  else panel.Bottom = client.Top;
  // From here on drawing is limited to the panel, so nothing below can reach the border or the
  // client area.
  IntersectClipRect(dc, panel.Left, panel.Top, panel.Right, panel.Bottom);
  if (bottom) FillColorRect(dc, TRect{panel.Left, panel.Top, panel.Right, panel.Top + 1}, borderColor);
  else FillColorRect(dc, TRect{panel.Left, panel.Bottom - 1, panel.Right, panel.Bottom}, borderColor);
  TRect grip = panel;
  PaintCornerSizeGrip(dc, grip, Corner);
  Exclude(dc, grip);
  // Both rectangles are handed back in screen coordinates, while the painting here uses window
  // coordinates.
  GripRect = frame.ToScreen(grip);
  // The close button at the panel's other end, centred in a band of its side plus 4.
  const int panelHeight = panel.Bottom - panel.Top;
  // The side is made odd. With a panel of 20 and SM_CXSIZE 18 the smaller of 18 and 16 is 16,
  // which becomes 15; the button then starts 2 pixels into its band.
  int side = std::min(GetSystemMetrics(SM_CXSIZE), panelHeight - 4);
  if (side % 2 == 0) --side;
  if (side > 0) {
    const int band = side + 4;
    const int bandLeft = right ? panel.Left : panel.Right - band;
    TRect button{bandLeft + (band - side) / 2, panel.Top + (panelHeight - side) / 2, 0, 0};
    // In a bottom panel the first row holds the dividing line, so the button moves down by one.
    if (bottom) ++button.Top;
    button.Right = button.Left + side;
    button.Bottom = button.Top + side;
    RECT b{button.Left, button.Top, button.Right, button.Bottom};
    UINT state = DFCS_CAPTIONCLOSE | DFCS_FLAT;
    // The pushed face shows only while the pointer is over the pressed button; dragging off it
    // releases the look but not the press.
    if (!Flat && ClosePressed && CloseHot) state |= DFCS_PUSHED;
    DrawFrameControl(dc, &b, DFC_CAPTION, state);
    RECT outer{b.left - 1, b.top - 1, b.right + 1, b.bottom + 1};
    // Pressed and hot together give the sunken edge, either one alone the raised edge. In the
    // remaining cases the ring is painted in the face colour, which also wipes an edge left from
    // an earlier state.
    if (!Flat && (CloseHot || ClosePressed))
      DrawEdge(dc, &outer, ClosePressed && CloseHot ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    else
      FrameColorRect(dc, TRect{outer.left, outer.top, outer.right, outer.bottom}, clBtnFace);
    FrameColorRect(dc, button, clBtnFace);
    const TRect excluded{outer.left, outer.top, outer.right, outer.bottom};
    Exclude(dc, excluded);
    // The reported rectangle includes the ring of one pixel around the button.
    CloseButtonRect = frame.ToScreen(excluded);
  }
  FillColorRect(dc, panel, clBtnFace);
}

// The standard look's frame; other looks draw their own.
int TdxBarPainter::DropDownSysPanelHeight() const { return DropDownPanelHeight(); }

// Corner arrives as a plain number and is clamped to 0 to 3 before it becomes a TdxCorner, so an
// out-of-range value still names a corner.
void TdxBarPainter::DrawDropDownFrame(HWND Wnd, bool Sizeable, int Corner, TRect& GripRect, TRect& CloseButtonRect,
                                      bool CloseHot, bool ClosePressed) const {
  DrawDropDownWindowFrame(Wnd, Sizeable, false, TdxCorner(std::clamp(Corner, 0, 3)), GripRect, CloseButtonRect,
                          CloseHot, ClosePressed);
}

// The flat looks (and Office 11 through them) frame in the shadow colour with a flat close button.
void TdxBarFlatPainter::DrawDropDownFrame(HWND Wnd, bool Sizeable, int Corner, TRect& GripRect,
                                          TRect& CloseButtonRect, bool CloseHot, bool ClosePressed) const {
  DrawDropDownWindowFrame(Wnd, Sizeable, true, TdxCorner(std::clamp(Corner, 0, 3)), GripRect, CloseButtonRect,
                          CloseHot, ClosePressed);
}

// --- The drop-down list box ----------------------------------------------------------------

TdxBarDropDownListBox::TdxBarDropDownListBox(TComponent* AOwner) : TCustomListBox(AOwner) {
  // Starts hidden and without a border of its own; the border is made by the WM_NCCALCSIZE and
  // WM_NCPAINT cases of WndProc(). The owner-draw style makes the list ask MeasureItem() and
  // DrawItem() for its rows.
  SetVisible(false);
  SetStyle(lbOwnerDrawVariable);
  SetBorderStyle(bsNone);
}

void TdxBarDropDownListBox::CreateParams(TCreateParams& Params) {
  TCustomListBox::CreateParams(Params);
  // A pop-up owned by the bar it drops from: the bar hears its notifications.
  Params.Style = (Params.Style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP;
  Params.ExStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
  // Read only when the window is created, which is why SetOwnerWindow() has to destroy an existing
  // handle.
  Params.WndParent = FOwnerWindow;
  Params.WindowClass.style |= CS_SAVEBITS;
}

void TdxBarDropDownListBox::SetOwnerWindow(HWND Value) {
  if (FOwnerWindow == Value) return;
  FOwnerWindow = Value;
  // An existing window keeps the owner it was created with. It is destroyed here, so the next
  // window is created through CreateParams() with the new owner.
  if (HandleAllocated()) DestroyHandle();
}

bool TdxBarDropDownListBox::IsOpen() const { return HandleAllocated() && IsWindowVisible(FHandle); }

void TdxBarDropDownListBox::MeasureItem(int Index, int& Height) {
  // Without a combo Height keeps the value it came in with.
  if (Combo) Combo->MeasureItem(Index, Height);
}

// A combo without an active link or bar still draws its rows, but passes a null painter.
void TdxBarDropDownListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
  if (!Combo) return;
  TCustomdxBarControl* bar = nullptr;
  if (TdxBarItemLink* link = Combo->ActiveLink()) bar = link->BarControl();
  TdxBarPainter* painter = bar ? bar->GetPainter() : nullptr;
  Combo->DrawItem(painter, Canvas()->Handle(), Index, State, Rect);
}

// P is in client coordinates. Points outside the client area leave the selection alone, and so do
// points below the last row, where the index is negative; a row already selected is not selected
// again.
void TdxBarDropDownListBox::TrackTo(const TPoint& P) {
  RECT client{};
  ::GetClientRect(FHandle, &client);
  if (P.X < 0 || P.Y < 0 || P.X >= client.right || P.Y >= client.bottom) return;
  const int index = ItemAtPos(P, true);
  if (index >= 0 && index != ItemIndex()) SetItemIndex(index);
}

// Combo and index are read into locals first, because closing the chain can run code that changes
// or ends them. The new index is set last, after the list has closed, and only if the combo
// survived.
void TdxBarDropDownListBox::PickSelected() {
  TdxBarCustomCombo* combo = Combo;
  if (!combo) return;
  const int index = ItemIndex();
  TdxBarObjectGuard alive(combo);
  if (TdxBarItemLink* link = combo->ActiveLink()) {
    link->GetOriginalLink()->MarkAsRecentlyUsed(true);
    if (TCustomdxBarControl* bar = link->BarControl()) bar->CloseUpChain();
  }
  if (alive.Alive() && index >= 0) combo->SetItemIndex(index);
}

void TdxBarDropDownListBox::KeyToList(TMessage& Message) {
  // With rows but no selection the first key only selects the top visible row and is used up. The
  // following keys go to the list window, which moves the selection in its usual way.
  if (ItemIndex() < 0 && Items()->Count() > 0) {
    SetItemIndex(TopIndex());
    Message.Result = 0;
    return;
  }
  Message.Result = SendMessageW(FHandle, UINT(Message.Msg), Message.WParam, Message.LParam);
}

void TdxBarDropDownListBox::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_MOUSEACTIVATE:
      // Keeps activation where it is when the list is clicked, so the edit goes on receiving the
      // keys.
      Message.Result = MA_NOACTIVATE;
      return;
    case WM_ERASEBKGND:
      Message.Result = 1;
      return;
    case WM_MOUSEMOVE:
      TrackTo(TPoint{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
      Message.Result = 0;
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const TPoint p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
      RECT window{};
      GetWindowRect(FHandle, &window);
      POINT screen{p.X, p.Y};
      ::ClientToScreen(FHandle, &screen);
      // Coordinates are signed, so a captured press left of the list arrives as, say, -5. The test
      // uses the whole window and not the client area: a press on the border does not close the
      // list, and TrackTo() then ignores it.
      if (!PtInRect(&window, screen)) {
        // A press outside the open list closes it and the item's chain.
        MouseDownPending = false;
        if (Combo)
          if (TdxBarItemLink* link = Combo->ActiveLink())
            if (auto* control = dynamic_cast<TCustomdxBarComboControl*>(link->Control())) control->SetListOpen(false);
        Message.Result = 0;
        return;
      }
      MouseDownPending = false;
      TrackTo(p);
      Message.Result = 0;
      return;
    }
    case WM_LBUTTONUP: {
      const TPoint p{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
      RECT client{};
      ::GetClientRect(FHandle, &client);
      const bool inside = p.X >= 0 && p.Y >= 0 && p.X < client.right && p.Y < client.bottom;
      // MouseDownPending marks a press whose release has not yet been seen. It is cleared by the
      // first release, by a press received here or by a loss of capture.
      if (MouseDownPending && !inside) {
        // The press that opened the list ends outside it: the list stays open.
        MouseDownPending = false;
        Message.Result = 0;
        return;
      }
      MouseDownPending = false;
      // Selects the row under the pointer before picking, so the choice is right even if no move
      // message came first. A release outside picks nothing.
      if (inside) {
        TrackTo(p);
        PickSelected();
      }
      Message.Result = 0;
      return;
    }
    case WM_CAPTURECHANGED:
      TCustomListBox::WndProc(Message);
      MouseDownPending = false;
      return;
    case WM_NCCALCSIZE: {
      TCustomListBox::WndProc(Message);
      // The message carries either a RECT or an NCCALCSIZE_PARAMS, whose first member is a RECT,
      // so this cast fits both forms.
      RECT& r = *reinterpret_cast<RECT*>(Message.LParam);
      int border = 2;
      if (Combo)
        if (TdxBarItemLink* link = Combo->ActiveLink())
          if (TCustomdxBarControl* bar = link->BarControl()) border = bar->GetPainter()->DropDownListBorderSize();
      // Reserves the space that WM_NCPAINT draws the border into; 2 pixels are used when no bar
      // can be reached to ask.
      InflateRect(&r, -border, -border);
      return;
    }
    case WM_NCPAINT: {
      // The standard handling comes first, since it paints the scroll bar, and the border is drawn
      // after it.
      TCustomListBox::WndProc(Message);
      TdxBarPainter* painter = nullptr;
      if (Combo)
        if (TdxBarItemLink* link = Combo->ActiveLink())
          if (TCustomdxBarControl* bar = link->BarControl()) painter = bar->GetPainter();
      HDC dc = GetWindowDC(FHandle);
      RECT w{};
      GetWindowRect(FHandle, &w);
      // A window DC has its origin at the window's corner, so the screen rectangle is shifted to
      // 0,0.
      const TRect r{0, 0, w.right - w.left, w.bottom - w.top};
      if (painter) painter->DrawDropDownListBorder(dc, r, Color());
      else FrameColorRect(dc, r, clWindowFrame);
      ReleaseDC(FHandle, dc);
      Message.Result = 0;
      return;
    }
    default: break;
  }
  TCustomListBox::WndProc(Message);
}
