// A skinned form's frame: its geometry and state read from the window, the
// system and the skin, and its drawing, composed off screen where layers
// would otherwise flicker.
#include <algorithm>
#include <cstring>
#include <optional>

#include "cxControls.h"
#include "cxGeometry.h"
#include "cxGraphics_dib.h"
#include "dxSkinsForm_win.h"

namespace {

// Turns a window's styles, system metrics and skin into a set of frame rectangles and button
// states, then paints and hit-tests from them. Calculate fills the fields in dependency order:
// styles, window and client rectangles, caption font, border widths, then caption buttons and
// scroll bars. Hit testing and TdxSkinFormPainter read the stored results, so Calculate has to run
// before either, and again once style, size or skin changes. Rectangles are kept relative to the
// corner of FWindowRect, and mouse positions are converted to that origin before they are
// compared. Between full calculations, UpdateIconStates and CalculateScrollBars refresh just the
// parts that follow the pointer.
TRect ScreenToWindowRect(const TRect& R, const TRect& AWindowRect) {
  return OffsetRectBy(R, -AWindowRect.Left, -AWindowRect.Top);
}

int RectW(const TRect& R) { return R.Right - R.Left; }
int RectH(const TRect& R) { return R.Bottom - R.Top; }

// A device context with a 32-bit bitmap of its own. A bitmap compatible with
// a window's DC would ask the window server for the display's format each time.
class TOffscreen {
 public:
  // Sizes below 1 are raised to 1, so an empty rectangle still yields a bitmap that can be
  // selected and released like any other.
  TOffscreen(HDC ADC, int AWidth, int AHeight)
      : FDC(CreateCompatibleDC(ADC)), FBitmap(cxCreateTopDownDIB(ADC, std::max(1, AWidth), std::max(1, AHeight), 32, &FBits)) {
    FOld = SelectObject(FDC, FBitmap);
  }
  // The bitmap must leave the DC before it is deleted, since GDI does not delete a bitmap that is
  // still selected. Putting the old object back first makes the two deletions below work.
  ~TOffscreen() {
    SelectObject(FDC, FOld);
    DeleteObject(FBitmap);
    DeleteDC(FDC);
  }
  HDC DC() const { return FDC; }

 private:
  // Declared ahead of FBitmap on purpose: members are initialised in declaration order, and
  // creating the bitmap writes its pixel address here. Placed later, the nullptr initialiser would
  // wipe that address out again.
  void* FBits = nullptr;
  HDC FDC;
  HBITMAP FBitmap;
  HGDIOBJ FOld;
};

// A toolkit canvas on a DC for one painter call.
class TDCCanvas {
 public:
  explicit TDCCanvas(HDC DC) : FCanvas(std::make_unique<TCanvas>()) {
    FCanvas->SetHandle(DC);
    FcxCanvas = std::make_unique<TcxCanvas>(FCanvas.get());
  }
  // The TcxCanvas points at FCanvas, so it goes first. The handle is then detached because the DC
  // is borrowed: its creator, such as a TOffscreen, still draws from it and deletes it.
  ~TDCCanvas() {
    FcxCanvas.reset();
    FCanvas->SetHandle(nullptr);
  }
  TcxCanvas* Canvas() const { return FcxCanvas.get(); }

 private:
  std::unique_ptr<TCanvas> FCanvas;
  std::unique_ptr<TcxCanvas> FcxCanvas;
};

// Takes the larger of the image's size and the element's minimum size along one axis. An image 2
// wide with a minimum width of 5 gives 5; a null element gives 0.
int SideThickness(TdxSkinElement* AElement, bool AByWidth) {
  if (!AElement) return 0;
  const TSize image = AElement->GetImageSize();
  const TSize minSize = AElement->MinSize()->GetSize();
  return AByWidth ? std::max(image.cx, minSize.cx) : std::max(image.cy, minSize.cy);
}

}  // namespace

// The cursor is read once, here, so tests made with the same object agree even if the mouse moves
// meanwhile. If the call fails the position stays at 0, 0.
TdxSkinFormPointer::TdxSkinFormPointer() {
  POINT cursor{};
  GetCursorPos(&cursor);
  FCursor = {cursor.x, cursor.y};
}

// The key state is fetched at the first question and kept; a negative FMainButtonDown means not
// asked yet. With swapped buttons the main one is the right key, and the high bit of the answer
// means held down.
bool TdxSkinFormPointer::MainButtonDown() const {
  if (FMainButtonDown < 0)
    FMainButtonDown = (GetKeyState(GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) & 0x8000) != 0;
  return FMainButtonDown != 0;
}

// --- TdxSkinFormNonClientAreaInfo -----------------------------------------------------------
TdxSkinFormNonClientAreaInfo::TdxSkinFormNonClientAreaInfo(TdxSkinFormController* AController)
    : FController(AController) {}

TdxSkinFormNonClientAreaInfo::~TdxSkinFormNonClientAreaInfo() {
  if (FCaptionFont) DeleteObject(FCaptionFont);
}

// WS_CAPTION consists of WS_BORDER and WS_DLGFRAME, so a window with a caption passes this test
// without a bit of its own.
bool TdxSkinFormNonClientAreaInfo::HasBorder() const {
  return (FStyle & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) != 0 || (FExStyle & WS_EX_DLGMODALFRAME) != 0;
}

// Reads FStyle, FHasMenuBar, FMDIClient and FThemesActive as stored, so these must be current. A
// negative FThemesActive, not yet determined, would count as themed, which is why Calculate
// settles it before asking.
bool TdxSkinFormNonClientAreaInfo::UsesSystemMetrics() const {
  return dxSkinFormUsesSystemMetrics((FStyle & WS_MAXIMIZE) != 0, FHasMenuBar, FMDIClient, FThemesActive != 0);
}

// The origin is the stored FWindowRect, which Calculate moves inward for some maximized windows.
// The result can therefore differ from a position measured from the real window corner.
TPoint TdxSkinFormNonClientAreaInfo::ScreenToWindow(const TPoint& P) const {
  return {P.X - FWindowRect.Left, P.Y - FWindowRect.Top};
}

// Gives null without a skin and for sfiMenu, whose picture is the window's icon and not a skin
// element. Callers have to handle null.
TdxSkinElement* TdxSkinFormNonClientAreaInfo::IconElement(TdxSkinFormIconType AType) const {
  if (!FSkinInfo) return nullptr;
  switch (AType) {
    case sfiHelp: return FSkinInfo->Element(TdxSkinElementSlot::FormFormButtonHelp);
    case sfiMinimize: return FSkinInfo->Element(TdxSkinElementSlot::FormFormButtonMinimize);
    case sfiMaximize: return FSkinInfo->Element(TdxSkinElementSlot::FormFormButtonMaximize);
    case sfiRestore: return FSkinInfo->Element(TdxSkinElementSlot::FormFormButtonRestore);
    case sfiClose:
      return FSkinInfo->Element(IsToolWindow() ? TdxSkinElementSlot::FormSmallFormButtonClose
                                               : TdxSkinElementSlot::FormFormButtonClose);
    default: return nullptr;
  }
}

// The order of the steps matters. Styles and the theme flag decide UsesSystemMetrics, that decides
// whether FWindowRect is moved, and widths, borders, caption and scroll bars are then measured
// against the moved rectangle.
void TdxSkinFormNonClientAreaInfo::Calculate() {
  const HWND wnd = FController->Handle();
  FMetrics = {};
  FMetrics.cbSize = sizeof(FMetrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(FMetrics), &FMetrics, 0);
  FStyle = DWORD(GetWindowLongPtrW(wnd, GWL_STYLE));
  FExStyle = DWORD(GetWindowLongPtrW(wnd, GWL_EXSTYLE));
  FMDIChild = TdxSkinWinController::IsMDIChild(wnd);
  FMDIClient = TdxSkinWinController::IsMDIClient(wnd);
  // GetMenu has no defined result for a child window, so child windows are ruled out before it is
  // called.
  FHasMenuBar = !FMDIChild && (FStyle & WS_CHILD) == 0 && GetMenu(wnd) != nullptr;
  // Asked once and then kept for later calculations, as long as the field is not set back to a
  // negative value.
  if (FThemesActive < 0) FThemesActive = AreThemesEnabled() ? 1 : 0;
  FPainter = FController->Painter();
  FSkinInfo = dxSkinPainterInfo(FPainter);
  const bool small = IsToolWindow();
  const bool maximized = (FStyle & WS_MAXIMIZE) != 0;
  const bool minimized = (FStyle & WS_MINIMIZE) != 0;
  // Minimized takes precedence: a window with both style bits set gets 1, not 2.
  FWindowState = minimized ? 1 : maximized ? 2 : 0;
  const bool systemMetrics = UsesSystemMetrics();

  // Geometry.
  GetWindowRect(wnd, reinterpret_cast<RECT*>(&FWindowRect));
  FWorkingOrigin = {0, 0};
  RECT client{};
  GetClientRect(wnd, &client);
  // Maps the rectangle's two corners to screen coordinates, the same space as FWindowRect, so the
  // two can be subtracted later.
  MapWindowPoints(wnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
  FClientRect = {client.left, client.top, client.right, client.bottom};
  TWinControl* form = FController->Form();
  FBorderWidth = form && form->InheritsFrom(TCustomForm::StaticClass()) ? form->BorderWidth() : 0;

  TRect skinWidths = FSkinInfo ? FSkinInfo->FormFrameWidths(small) : TRect{};
  FBand = HasBorder() ? TSize{skinWidths.Bottom, skinWidths.Right} : TSize{0, 0};
  if (systemMetrics && HasBorder()) {
    const bool sizeable = (FStyle & WS_THICKFRAME) != 0;
    // A frame that cannot be sized is taken as one border thinner than the sizing frame.
    const int fx = GetSystemMetrics(SM_CXSIZEFRAME) - (sizeable ? 0 : GetSystemMetrics(SM_CXBORDER));
    const int fy = GetSystemMetrics(SM_CYSIZEFRAME) - (sizeable ? 0 : GetSystemMetrics(SM_CYBORDER));
    FBand = {std::min(FBand.cx, fx), std::min(FBand.cy, fy)};
    // A maximized window lies past the screen by the system frame on each
    // side. The skin's band is thinner: the working rectangle comes in by the
    // difference, so that the skin's frame lies off the screen and its caption
    // and buttons start at the screen's edge.
    if (maximized) {
      // With a system frame of 8 and a band of 3, the origin is 5, and a window reaching from -8
      // to 1928 becomes -3 to 1923: exactly the 3 pixels of skin frame stay outside a screen 1920
      // wide. The band was limited to the system frame just above, so the shift is never negative.
      FWorkingOrigin = {fx - FBand.cx, fy - FBand.cy};
      FWindowRect = {FWindowRect.Left + FWorkingOrigin.X, FWindowRect.Top + FWorkingOrigin.Y,
                     FWindowRect.Right - FWorkingOrigin.X, FWindowRect.Bottom - FWorkingOrigin.Y};
    }
  }

  // The small icon, through the procedures below the controller.
  TMessage getIcon{WM_GETICON, ICON_SMALL2, 0, 0};
  FController->DefWndProc(getIcon);
  FIcon = reinterpret_cast<HICON>(getIcon.Result);
  // The class icon is the fallback when the message yields none. Neither handle belongs to this
  // object, so neither is destroyed here.
  if (!FIcon) FIcon = reinterpret_cast<HICON>(GetClassLongPtrW(wnd, GCLP_HICONSM));

  // The height runs from the top of the first item to the bottom of the last, so a menu wrapped
  // onto several rows is counted whole. An empty menu, or a failed call, leaves 0.
  FMenuBarHeight = 0;
  if (FHasMenuBar) {
    HMENU menu = GetMenu(wnd);
    const int count = GetMenuItemCount(menu);
    RECT first{}, last{};
    if (count > 0 && GetMenuItemRect(wnd, menu, 0, &first) && GetMenuItemRect(wnd, menu, count - 1, &last))
      FMenuBarHeight = std::max(0L, last.bottom - first.top);
  }

  // Caption font and colours.
  LOGFONTW lf = small ? FMetrics.lfSmCaptionFont : FMetrics.lfCaptionFont;
  if (!small && FSkinInfo) {
    // A negative lfHeight is a character height and a positive one a cell height, so growing the
    // font means moving away from zero in either case. With a CaptionFontDelta of 3, delta is 2:
    // -12 becomes -14, and 15 becomes 17.
    const int delta = FSkinInfo->CaptionFontDelta() - 1;
    lf.lfHeight = lf.lfHeight < 0 ? lf.lfHeight - delta : lf.lfHeight + delta;
  }
  // Made and measured again only when the system's or the skin's font changed.
  if (!FCaptionFont || std::memcmp(&lf, &FCaptionLogFont, sizeof lf) != 0) {
    if (FCaptionFont) DeleteObject(FCaptionFont);
    // If creation fails the handle is null, and the test above tries again at the next calculation
    // even though the description is unchanged.
    FCaptionFont = CreateFontIndirectW(&lf);
    FCaptionLogFont = lf;
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FCaptionFont);
    SIZE size{};
    // Just the height is used; it is the font's line height, so it does not depend on which
    // letters are measured.
    GetTextExtentPoint32W(dc, L"Wg", 2, &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    FCaptionFontHeight = size.cy;
  }
  // Frame elements are numbered by side: 0 left, 1 caption, 2 right, 3 bottom. FBorders uses index
  // 1 for the caption as well.
  TdxSkinElement* caption = FSkinInfo ? FSkinInfo->FormFrame(small, 1) : nullptr;
  FTextColorActive = clCaptionText;
  FTextColorInactive = clInactiveCaptionText;
  FTextShadowColor = clBtnShadow;
  if (FSkinInfo) {
    if (caption && caption->TextColor() != clDefault) FTextColorActive = caption->TextColor();
    const TColor inactive = FSkinInfo->ColorValue(TdxSkinPropertySlot::FormTextColorInactive);
    // A skin without an inactive colour shows inactive captions in the active colour, so this has
    // to follow the choice of FTextColorActive.
    FTextColorInactive = inactive != clDefault && inactive != clNone ? inactive : FTextColorActive;
    const TColor shadow = FSkinInfo->ColorValue(TdxSkinPropertySlot::FormTextShadowColor);
    if (shadow != clDefault) FTextShadowColor = shadow;
  }

  // Border widths.
  const TRect clientInWindow = ScreenToWindowRect(FClientRect, FWindowRect);
  const int windowW = RectW(FWindowRect), windowH = RectH(FWindowRect);
  FWidths = HasBorder() ? TRect{skinWidths.Left, 0, skinWidths.Right, skinWidths.Bottom} : TRect{};
  if (systemMetrics) {
    // The skin's border may not be wider than the room the system really left beside the client
    // area. If the skin wants 6 and the client starts at 4 with no form border, 4 is used; a
    // negative gap counts as 0.
    FWidths.Left = std::min(FWidths.Left, std::max(0, clientInWindow.Left - FBorderWidth));
    FWidths.Right = std::min(FWidths.Right, std::max(0, windowW - clientInWindow.Right - FBorderWidth));
    FWidths.Bottom = std::min(FWidths.Bottom, std::max(0, windowH - clientInWindow.Bottom - FBorderWidth));
  }
  const TRect offsets = caption ? caption->ContentOffset()->Rect() : TRect{};
  // WS_CAPTION is two bits, and both are needed. A plain test for non-zero would give a caption to
  // a window that has WS_BORDER alone.
  if ((FStyle & WS_CAPTION) != WS_CAPTION) {
    FWidths.Top = 0;
  } else if (systemMetrics) {
    // What remains above the client area after the form border, the menu and the one-pixel line
    // below it. With the client at 51, no border and a menu of 20, the caption is 30 high.
    FWidths.Top = std::max(0, clientInWindow.Top - FBorderWidth - (FMenuBarHeight ? FMenuBarHeight + 1 : 0));
  } else {
    // Here the height comes from the content: the tallest button picture or the text, whichever is
    // greater, plus the skin's offsets. Buttons of 18, text of 15 and offsets of 4 and 3 give 25.
    // The menu icon has no element and so does not take part.
    int tallest = 0;
    TdxSkinFormFrameStyle style;
    style.SystemMenu = (FStyle & WS_SYSMENU) != 0;
    style.MinimizeBox = (FStyle & WS_MINIMIZEBOX) != 0;
    style.MaximizeBox = (FStyle & WS_MAXIMIZEBOX) != 0;
    style.ToolWindow = small;
    style.Dialog = (FExStyle & WS_EX_DLGMODALFRAME) != 0;
    style.ContextHelp = (FExStyle & WS_EX_CONTEXTHELP) != 0;
    for (TdxSkinFormIconType t : dxSkinFormCaptionIcons(style))
      if (TdxSkinElement* e = IconElement(t)) tallest = std::max(tallest, e->GetImageSize().cy);
    FWidths.Top = std::max(tallest, FCaptionFontHeight) + offsets.Top + offsets.Bottom;
  }
  FBorders = dxSkinFormBorderRects({windowW, windowH}, FWidths);
  FMenuStrip = {};
  if (FHasMenuBar) {
    // The strip is the single pixel row under the menu. With a caption of 30 and a menu of 20 it
    // covers row 50, and the client area begins at 51.
    const int top = FWidths.Top + FMenuBarHeight;
    FMenuStrip = {FWidths.Left, top, windowW - FWidths.Right, top + 1};
  }
  // One pointer serves both calls, so buttons and scroll bars are judged by the same cursor
  // position and key state. Both calls need the rectangles and widths set above.
  const TdxSkinFormPointer pointer;
  CalculateCaption(pointer);
  CalculateScrollBars(&pointer);
}

// Rebuilds FIcons from scratch: the button list follows from the styles, each button gets a
// picture size, and the placing function fills in the bounds and returns the space left for the
// text. FBorders, FWidths and FBand must already be set.
void TdxSkinFormNonClientAreaInfo::CalculateCaption(const TdxSkinFormPointer& APointer) {
  const bool small = IsToolWindow();
  const bool maximized = (FStyle & WS_MAXIMIZE) != 0;
  TdxSkinFormFrameStyle style;
  style.Caption = (FStyle & WS_CAPTION) == WS_CAPTION;
  style.SystemMenu = (FStyle & WS_SYSMENU) != 0;
  style.MinimizeBox = (FStyle & WS_MINIMIZEBOX) != 0;
  style.MaximizeBox = (FStyle & WS_MAXIMIZEBOX) != 0;
  style.Sizeable = (FStyle & WS_THICKFRAME) != 0;
  style.ToolWindow = small;
  style.Dialog = (FExStyle & WS_EX_DLGMODALFRAME) != 0;
  style.ContextHelp = (FExStyle & WS_EX_CONTEXTHELP) != 0;
  style.Minimized = (FStyle & WS_MINIMIZE) != 0;
  style.Maximized = maximized;

  TdxSkinElement* caption = FSkinInfo ? FSkinInfo->FormFrame(small, 1) : nullptr;
  TRect offsets = caption ? caption->ContentOffset()->Rect() : TRect{};
  if (UsesSystemMetrics() && caption) {
    // The skin's offsets shrink with a caption lower than the skin's own.
    const int skinHeight = std::max(1, std::max(caption->GetImageSize().cy, FCaptionFontHeight + offsets.Top + offsets.Bottom));
    if (FWidths.Top < skinHeight)
      offsets = {MulDiv(offsets.Left, FWidths.Top, skinHeight), MulDiv(offsets.Top, FWidths.Top, skinHeight),
                 MulDiv(offsets.Right, FWidths.Top, skinHeight), MulDiv(offsets.Bottom, FWidths.Top, skinHeight)};
  }
  const TRect area = dxSkinFormCaptionArea(FBorders[1], offsets, FWidths.Left, FBand, maximized, small);
  std::vector<TdxSkinFormCaptionButton> buttons;
  for (TdxSkinFormIconType t : dxSkinFormCaptionIcons(style)) {
    TSize picture;
    if (t == sfiMenu) {
      // A tool window's icon is fitted to its low caption, less an edge above and below: 23 with
      // edges of 2 gives 19.
      const int side = small ? GetSystemMetrics(SM_CYSMCAPTION) - 2 * GetSystemMetrics(SM_CYEDGE)
                             : GetSystemMetrics(SM_CYSMICON);
      picture = {side, side};
    } else {
      TdxSkinElement* e = IconElement(t);
      picture = dxSkinFormButtonPictureSize(RectH(area), e ? e->GetImageSize() : TSize{},
                                            e && e->Image()->Stretch() == smTile);
    }
    buttons.push_back({t, picture, {}, {}});
  }
  FCaptionTextRect = dxSkinFormPlaceCaptionButtons(buttons, area, offsets.Left, FCaptionFontHeight, maximized,
                                                   RectW(FWindowRect));
  // FALSE asks for the window's current system menu; TRUE would reset it to the default and lose
  // the program's changes to it.
  const HMENU sysMenu = GetSystemMenu(FController->Handle(), FALSE);
  const UINT closeState = sysMenu ? GetMenuState(sysMenu, SC_CLOSE, MF_BYCOMMAND) : 0;
  FIcons.clear();
  for (const TdxSkinFormCaptionButton& b : buttons) {
    TdxSkinFormIconInfo icon;
    icon.IconType = b.IconType;
    icon.HitBounds = b.HitBounds;
    icon.Bounds = b.Bounds;
    switch (b.IconType) {
      case sfiMinimize: icon.Enabled = style.MinimizeBox; break;
      case sfiMaximize: icon.Enabled = style.MaximizeBox; break;
      // GetMenuState answers -1 when the menu has no close item. That value has the grayed and
      // disabled bits set too, so it is tested first and leaves the button enabled, as does a
      // window without a system menu.
      case sfiClose: icon.Enabled = closeState == UINT(-1) || (closeState & (MF_GRAYED | MF_DISABLED)) == 0; break;
      default: icon.Enabled = true;
    }
    FIcons.push_back(icon);
  }
  if (!FindIcon(FHotIcon)) FHotIcon = -1;
  // A pressed button can vanish when the list is rebuilt, for instance when the styles change
  // during the press. Clearing the type keeps the press from coming back with a later button of
  // that type.
  if (!FindIcon(FPressedIcon)) FPressedIcon = -1;
  UpdateIconStates(APointer);
}

void TdxSkinFormNonClientAreaInfo::CalculateScrollBars() { CalculateScrollBars(nullptr); }

// Works from the FStyle, FClientRect and FWindowRect of the last Calculate; just the system's
// scroll state is read anew. A null AKnown means the pointer is read here, and then not before a
// bar is known to be present.
void TdxSkinFormNonClientAreaInfo::CalculateScrollBars(const TdxSkinFormPointer* AKnown) {
  const HWND wnd = FController->Handle();
  const TRect client = ScreenToWindowRect(FClientRect, FWindowRect);
  const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
  const bool minimized = (FStyle & WS_MINIMIZE) != 0;
  FScrollBars[sbkHorizontal] = {};
  FScrollBars[sbkVertical] = {};
  FScrollBars[sbkHorizontal].Present = !minimized && (FStyle & WS_HSCROLL) != 0;
  FScrollBars[sbkVertical].Present = !minimized && (FStyle & WS_VSCROLL) != 0;
  // Both bars lie directly outside the client area, one below and one to the right. The size box
  // fills the corner between them, and so exists when both are present.
  FScrollBars[sbkHorizontal].Bounds = {client.Left, client.Bottom, client.Right, client.Bottom + cy};
  FScrollBars[sbkVertical].Bounds = {client.Right, client.Top, client.Right + cx, client.Bottom};
  FSizeBoxPresent = FScrollBars[0].Present && FScrollBars[1].Present;
  FSizeBox = {client.Right, client.Bottom, client.Right + cx, client.Bottom + cy};

  if (!FScrollBars[sbkHorizontal].Present && !FScrollBars[sbkVertical].Present) return;
  std::optional<TdxSkinFormPointer> now;
  const TdxSkinFormPointer& pointer = AKnown ? *AKnown : now.emplace();
  const TPoint cursor = ScreenToWindow(pointer.Cursor());
  // SCROLLBARINFO's states: 1 first arrow, 2 track before, 3 thumb, 4 track after, 5 second arrow.
  static constexpr int kStateIndex[6] = {0, 1, 5, 3, 2, 4};
  for (int kind = sbkHorizontal; kind <= sbkVertical; ++kind) {
    TdxSkinFormScrollBar& bar = FScrollBars[kind];
    if (!bar.Present) continue;
    const LONG object = kind == sbkHorizontal ? OBJID_HSCROLL : OBJID_VSCROLL;
    const int sbBar = kind == sbkHorizontal ? SB_HORZ : SB_VERT;
    bar.Info.cbSize = sizeof(bar.Info);
    // On failure the structure is zeroed, which reads as an enabled bar with no part pressed or
    // hot.
    if (!GetScrollBarInfo(wnd, object, &bar.Info)) {
      bar.Info = {};
      bar.Info.cbSize = sizeof(bar.Info);
    }
    // The arrows and thumb are placed here as the system places them: Wine's
    // SCROLLBARINFO answers the thumb's length for the arrow size. The
    // thumb being dragged stands where the drag has it.
    const bool horizontal = kind == sbkHorizontal;
    // During a drag nPos may still hold the old position, so the tracked bar takes nTrackPos and
    // its thumb follows the mouse.
    const bool tracked = FTrackedBar == kind;
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(wnd, sbBar, &si);
    const TcxScrollBarRange range{si.nMin, si.nMax, tracked ? si.nTrackPos : si.nPos, int(si.nPage)};
    const TcxScrollBarMetrics metrics{
        horizontal ? GetSystemMetrics(SM_CXHSCROLL) : GetSystemMetrics(SM_CYVSCROLL),
        horizontal ? GetSystemMetrics(SM_CXHTHUMB) : GetSystemMetrics(SM_CYVTHUMB),
        FPainter ? FPainter->GetMinScrollBarThumbSize(!horizontal) : 8};
    const int width = bar.Bounds.Right - bar.Bounds.Left, height = bar.Bounds.Bottom - bar.Bounds.Top;
    const bool enabled = (bar.Info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE) == 0;
    // The rectangles are computed for a bar at 0, 0 from its size alone. Arrow length and thumb
    // ends are then read along the bar's own axis, so one call below can place the parts for
    // either direction.
    const TcxScrollBarRects rects = CalcScrollBarRects(width, height, horizontal, enabled, range, metrics);
    const int arrow = horizontal ? rects.TopLeftArrow.Right - rects.TopLeftArrow.Left
                                 : rects.TopLeftArrow.Bottom - rects.TopLeftArrow.Top;
    const int thumbTop = horizontal ? rects.Thumb.Left : rects.Thumb.Top;
    const int thumbBottom = horizontal ? rects.Thumb.Right : rects.Thumb.Bottom;
    const auto parts = dxSkinFormScrollBarParts(bar.Bounds, horizontal, arrow, thumbTop, thumbBottom);
    for (int i = 1; i <= 5; ++i) {
      TdxSkinFormScrollBarPart& part = bar.Parts[i];
      // Parts are numbered first arrow, second arrow, thumb, track before, track after, while the
      // system counts from one end to the other. The table translates: part 2 reads state 5, part
      // 4 reads state 2 and part 5 reads state 4.
      const DWORD state = bar.Info.rgstate[kStateIndex[i]];
      part.Bounds = parts[i];
      // Present where it has room (the system's flags follow its own placing).
      part.Present = !RectHasNoArea(parts[i]);
      if (!part.Present) continue;
      const bool inPart = PointInRect(part.Bounds, cursor);
      // The first match wins. The system's pressed flag comes before disabled, and disabled before
      // the drag test, which keeps the thumb pressed while the mouse strays off the bar. Otherwise
      // a part under the cursor is pressed while the main button is down and hot when it is not.
      if (state & STATE_SYSTEM_PRESSED) part.State = cxbsPressed;
      else if (!enabled || (state & STATE_SYSTEM_UNAVAILABLE)) part.State = cxbsDisabled;
      else if (tracked && i == 3) part.State = cxbsPressed;
      else if ((state & STATE_SYSTEM_HOTTRACKED) || inPart) part.State = inPart && pointer.MainButtonDown() ? cxbsPressed : cxbsHot;
      else part.State = cxbsNormal;
    }
  }
}

void TdxSkinFormNonClientAreaInfo::UpdateIconStates(const TPoint& AScreenCursor) {
  UpdateIconStates(TdxSkinFormPointer(AScreenCursor));
}

void TdxSkinFormNonClientAreaInfo::UpdateIconStates(const TdxSkinFormPointer& APointer) {
  FHotIcon = IconAt(ScreenToWindow(APointer.Cursor()));
  for (TdxSkinFormIconInfo& icon : FIcons) {
    // MainButtonDown stands last in the condition below, so the key state is not fetched unless
    // the other tests hold.
    const bool hot = int(icon.IconType) == FHotIcon, pressed = int(icon.IconType) == FPressedIcon;
    // The button counts only for a button hot and pressed.
    icon.State = dxSkinFormIconState(FActive, hot, icon.Enabled, pressed,
                                     FActive && hot && icon.Enabled && pressed && APointer.MainButtonDown());
  }
}

// Tests HitBounds, which is kept apart from the drawn Bounds. Disabled buttons are found too, and
// -1 means no button.
int TdxSkinFormNonClientAreaInfo::IconAt(const TPoint& AWindowPoint) const {
  for (const TdxSkinFormIconInfo& icon : FIcons)
    if (PointInRect(icon.HitBounds, AWindowPoint)) return icon.IconType;
  return -1;
}

// The pointer leads into FIcons and is invalid once CalculateCaption rebuilds the list. Passing
// -1, for no button, gives null.
TdxSkinFormIconInfo* TdxSkinFormNonClientAreaInfo::FindIcon(int AType) {
  for (TdxSkinFormIconInfo& icon : FIcons)
    if (int(icon.IconType) == AType) return &icon;
  return nullptr;
}

// Bar and part are packed into one number, kind times 8 plus part: kind 1 with part 3, the thumb,
// gives 11. Parts start at 1, so 0 is free to mean nothing was hit.
int TdxSkinFormNonClientAreaInfo::ScrollBarPartAt(const TPoint& AScreenPoint) const {
  const TPoint p = ScreenToWindow(AScreenPoint);
  for (int kind = sbkHorizontal; kind <= sbkVertical; ++kind) {
    if (!FScrollBars[kind].Present) continue;
    for (int i = 1; i <= 5; ++i)
      if (FScrollBars[kind].Parts[i].Present && PointInRect(FScrollBars[kind].Parts[i].Bounds, p))
        return kind * 8 + i;
  }
  return 0;
}

// Hands the stored layout to the shared hit-test function with the point made window-relative. The
// buttons carry no picture size here, just their placed bounds.
int TdxSkinFormNonClientAreaInfo::HitTest(const TPoint& AScreenPoint) const {
  std::vector<TdxSkinFormCaptionButton> buttons;
  for (const TdxSkinFormIconInfo& icon : FIcons) buttons.push_back({icon.IconType, {}, icon.HitBounds, icon.Bounds});
  TdxSkinFormHitTestInfo info;
  info.WindowSize = {RectW(FWindowRect), RectH(FWindowRect)};
  info.Widths = FWidths;
  info.Band = FBand;
  info.Sizeable = (FStyle & WS_THICKFRAME) != 0;
  info.Maximized = (FStyle & WS_MAXIMIZE) != 0;
  // The structure borrows the local list, so it must not be kept beyond this call.
  info.Buttons = &buttons;
  return dxSkinFormHitTest(info, ScreenToWindow(AScreenPoint));
}

// Applies the stored widths to a rectangle supplied by the caller, which need not be the window's
// present one. The widths are those of the last Calculate.
TRect TdxSkinFormNonClientAreaInfo::ClientRectFor(const TRect& AWindowRect) const {
  return dxSkinFormClientRect(AWindowRect, FWidths, FBorderWidth, (FStyle & WS_HSCROLL) != 0,
                              (FStyle & WS_VSCROLL) != 0,
                              {GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)});
}

// --- TdxSkinFormPainter -------------------------------------------------------------------------
TdxSkinElementCache& TdxSkinFormPainter::Cache(std::unique_ptr<TdxSkinElementCache>& ACache) {
  if (!ACache) ACache = std::make_unique<TdxSkinElementCache>();
  return *ACache;
}

// Dropping the caches is enough, since Cache makes a new one at the next draw that needs it.
void TdxSkinFormPainter::FlushCache() {
  for (auto& c : FBorderCaches) c.reset();
  for (auto& c : FIconCaches) c.reset();
  FContentCache.reset();
  FCaptionCache.reset();
}

// Fills with the skin's form background: an element with an image is drawn directly, one without
// goes through the cache, and a missing element gives the system's button colour. The buffered
// painting below uses it as the bottom layer.
void TdxSkinFormPainter::PaintContent(HDC DC, const TRect& R) {
  TdxSkinElement* content = FInfo->SkinInfo() ? FInfo->SkinInfo()->Element(TdxSkinElementSlot::FormFormContent) : nullptr;
  if (!content) {
    FillRect(DC, reinterpret_cast<const RECT*>(&R), GetSysColorBrush(COLOR_BTNFACE));
  } else if (!content->Image()->Empty()) {
    content->DrawToDC(DC, R, 0, esNormal);
  } else {
    Cache(FContentCache).Draw(DC, content, 0, esNormal, R);
  }
}

void TdxSkinFormPainter::PaintClientBackground(HDC DC, const TRect& R) { PaintContent(DC, R); }

// Coordinates are relative to FWindowRect, so the DC's origin must lie at that corner, even where
// Calculate moved it. The skin is checked here once; PaintCaption, PaintIcon and PaintBorders use
// it without a test of their own.
void TdxSkinFormPainter::PaintNonClient(HDC DC, HRGN AClip) {
  TdxSkinInfo* skin = FInfo->SkinInfo();
  if (!skin) return;
  const bool minimized = (FInfo->FStyle & WS_MINIMIZE) != 0;
  const TRect client = ScreenToWindowRect(FInfo->FClientRect, FInfo->FWindowRect);
  // The band between the borders and the client area: the form's own border
  // width, or an MDI client's edge.
  const bool mdiEdge = FInfo->FMDIClient && (FInfo->FExStyle & WS_EX_CLIENTEDGE) != 0;
  if (!minimized && (FInfo->FBorderWidth > 0 || mdiEdge)) {
    // The client area is cut out of the clipping for this fill alone. Restoring the DC lets the
    // later steps draw with the clipping the caller set.
    const int saved = SaveDC(DC);
    ExcludeClipRect(DC, client.Left, client.Top, client.Right, client.Bottom);
    const TRect inner = {FInfo->FWidths.Left, FInfo->FWidths.Top + (FInfo->FHasMenuBar ? FInfo->FMenuBarHeight + 1 : 0),
                         RectW(FInfo->FWindowRect) - FInfo->FWidths.Right,
                         RectH(FInfo->FWindowRect) - FInfo->FWidths.Bottom};
    // This fill also covers the place of the scroll bars, which is why they are painted last.
    PaintContent(DC, inner);
    RestoreDC(DC, saved);
  }
  PaintCaption(DC);
  PaintBorders(DC, AClip);
  if (FInfo->FHasMenuBar && !minimized)
    FillRect(DC, reinterpret_cast<const RECT*>(&FInfo->FMenuStrip), GetSysColorBrush(COLOR_MENU));
  if (!minimized) PaintScrollBars(DC);
}

void TdxSkinFormPainter::PaintCaption(HDC DC) {
  const TRect& caption = FInfo->FBorders[1];
  if (RectHasNoArea(caption) || !RectVisible(DC, reinterpret_cast<const RECT*>(&caption))) return;
  TdxSkinInfo* skin = FInfo->SkinInfo();
  const bool small = FInfo->IsToolWindow();
  TOffscreen buffer(DC, RectW(caption), RectH(caption));
  const TRect local = {0, 0, RectW(caption), RectH(caption)};
  TRect elementRect = local;
  // A minimized window has no separate bottom border, so the bottom element is laid under the
  // whole caption and the caption is drawn one row shorter. At a height of 28 the caption covers
  // rows 0 to 26, and row 27 shows the bottom element.
  if (FInfo->FStyle & WS_MINIMIZE) {
    EmptyElementOr(skin->FormFrame(small, 3))->DrawToDC(buffer.DC(), local, 0, FrameState());
    elementRect.Bottom -= 1;
  }
  if (TdxSkinElement* element = skin->FormFrame(small, 1))
    Cache(FCaptionCache).Draw(buffer.DC(), element, 0, FrameState(), elementRect);
  else
    EmptyElementOr(nullptr)->DrawToDC(buffer.DC(), elementRect, 0, FrameState());
  PaintCaptionText(buffer.DC(), caption);
  // Icon bounds are window-relative, so the caption's corner is passed along to shift them into
  // the buffer.
  for (const TdxSkinFormIconInfo& icon : FInfo->FIcons) PaintIcon(buffer.DC(), icon, caption.TopLeft());
  BitBlt(DC, caption.Left, caption.Top, RectW(caption), RectH(caption), buffer.DC(), 0, 0, SRCCOPY);
}

void TdxSkinFormPainter::PaintCaptionText(HDC DC, const TRect& AOrigin) {
  if (FInfo->FCaptionText.empty()) return;
  TRect r = OffsetRectBy(FInfo->FCaptionTextRect, -AOrigin.Left, -AOrigin.Top);
  HGDIOBJ old = SelectObject(DC, FInfo->FCaptionFont);
  SetBkMode(DC, TRANSPARENT);
  // DT_NOPREFIX shows an ampersand in the title as it is, and DT_END_ELLIPSIS shortens a title too
  // long for the space between the buttons.
  const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS | DT_EDITCONTROL;
  const TColor shadow = FInfo->FTextShadowColor;
  if (FInfo->FActive && !FInfo->IsToolWindow() && shadow != clNone && shadow != clDefault) {
    SetTextColor(DC, ColorToRGB(shadow));
    DrawTextW(DC, FInfo->FCaptionText.c_str(), int(FInfo->FCaptionText.size()), reinterpret_cast<RECT*>(&r), flags);
  }
  // The text moves up and left by one pixel even when no shadow was drawn. Otherwise the title
  // would jump each time the window gains or loses activation.
  r = OffsetRectBy(r, -1, -1);
  SetTextColor(DC, ColorToRGB(FInfo->FActive ? FInfo->FTextColorActive : FInfo->FTextColorInactive));
  DrawTextW(DC, FInfo->FCaptionText.c_str(), int(FInfo->FCaptionText.size()), reinterpret_cast<RECT*>(&r), flags);
  // Takes the caption font out of the DC again, since the info object owns it and deletes it when
  // the font changes.
  SelectObject(DC, old);
}

// AOffset is the window-relative position of the target DC's origin; subtracting it turns the
// stored bounds into buffer coordinates. A button whose element is missing from the skin is left
// out.
void TdxSkinFormPainter::PaintIcon(HDC DC, const TdxSkinFormIconInfo& AIcon, const TPoint& AOffset) {
  const TRect r = OffsetRectBy(AIcon.Bounds, -AOffset.X, -AOffset.Y);
  if (RectHasNoArea(r) || !RectVisible(DC, reinterpret_cast<const RECT*>(&r))) return;
  if (AIcon.IconType == sfiMenu) {
    if (FInfo->FIcon) DrawIconEx(DC, r.Left, r.Top, FInfo->FIcon, RectW(r), RectH(r), 0, nullptr, DI_NORMAL);
    return;
  }
  TdxSkinElement* element = nullptr;
  TdxSkinInfo* skin = FInfo->SkinInfo();
  switch (AIcon.IconType) {
    case sfiHelp: element = skin->Element(TdxSkinElementSlot::FormFormButtonHelp); break;
    case sfiMinimize: element = skin->Element(TdxSkinElementSlot::FormFormButtonMinimize); break;
    case sfiMaximize: element = skin->Element(TdxSkinElementSlot::FormFormButtonMaximize); break;
    case sfiRestore: element = skin->Element(TdxSkinElementSlot::FormFormButtonRestore); break;
    default:
      element = skin->Element(FInfo->IsToolWindow() ? TdxSkinElementSlot::FormSmallFormButtonClose
                                                    : TdxSkinElementSlot::FormFormButtonClose);
  }
  if (element) Cache(FIconCaches[AIcon.IconType]).Draw(DC, element, 0, AIcon.State, r);
}

// Chooses between two ways of drawing. Thick borders on an ordinary window go straight to the DC;
// with a thin side or a layered window, each side is first composed over the form background in a
// buffer.
void TdxSkinFormPainter::PaintBorders(HDC DC, HRGN AClip) {
  TdxSkinInfo* skin = FInfo->SkinInfo();
  const bool small = FInfo->IsToolWindow();
  const int w = RectW(FInfo->FWindowRect), h = RectH(FInfo->FWindowRect);
  const TRect& widths = FInfo->FWidths;
  bool thin = false;
  // One side under 3 pixels is enough to make the frame thin, and the caption is measured too.
  // Sides 0 and 2 are measured by width, the others by height. A missing element is skipped and
  // does not count as thin.
  for (int side = 0; side < 4; ++side)
    if (TdxSkinElement* e = skin->FormFrame(small, side))
      thin = thin || SideThickness(e, side == 0 || side == 2) < 3;
  // For an MDI client the layered style is looked up on its parent, the window that holds it.
  HWND frameWnd = FInfo->FMDIClient ? GetParent(FInfo->Controller()->Handle()) : FInfo->Controller()->Handle();
  const bool layered = (GetWindowLongPtrW(frameWnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
  // A side has to touch both the DC's own clipping and AClip, when one is given; a null region
  // sets no limit.
  auto visible = [&](const TRect& R) {
    if (RectHasNoArea(R) || !RectVisible(DC, reinterpret_cast<const RECT*>(&R))) return false;
    return !AClip || RectInRegion(AClip, reinterpret_cast<const RECT*>(&R));
  };
  if (!thin && !layered) {
    // The three rectangles do not overlap: the sides stop where the bottom begins, and the bottom
    // takes both corners.
    const TRect rects[3] = {{0, widths.Top, widths.Left, h - widths.Bottom},
                            {w - widths.Right, widths.Top, w, h - widths.Bottom},
                            {0, h - widths.Bottom, w, h}};
    const int sides[3] = {0, 2, 3};
    for (int i = 0; i < 3; ++i)
      if (TdxSkinElement* e = skin->FormFrame(small, sides[i]); e && visible(rects[i]))
        Cache(FBorderCaches[sides[i]]).Draw(DC, e, 0, FrameState(), rects[i]);
    return;
  }
  // The sides run down to the visible thickness of the bottom element, not to the top of the
  // bottom band. With a band of 8 and an element of 2 they reach 6 rows into it, so the bottom is
  // drawn first and the sides go over its corners.
  const int bottomThickness = std::min(widths.Bottom, SideThickness(skin->FormFrame(small, 3), false));
  const TRect rects[3] = {{0, h - widths.Bottom, w, h},
                          {0, widths.Top, widths.Left, h - bottomThickness},
                          {w - widths.Right, widths.Top, w, h - bottomThickness}};
  const int sides[3] = {3, 0, 2};
  for (int i = 0; i < 3; ++i) {
    const TRect& r = rects[i];
    if (!visible(r)) continue;
    TOffscreen buffer(DC, RectW(r), RectH(r));
    const TRect local = {0, 0, RectW(r), RectH(r)};
    // The background goes in first, so parts of the buffer that the element leaves open or
    // translucent show the form's content.
    PaintContent(buffer.DC(), local);
    if (TdxSkinElement* e = skin->FormFrame(small, sides[i]))
      Cache(FBorderCaches[sides[i]]).Draw(buffer.DC(), e, 0, FrameState(), local);
    BitBlt(DC, r.Left, r.Top, RectW(r), RectH(r), buffer.DC(), 0, 0, SRCCOPY);
  }
}

// Bars are drawn singly, then the corner between them when both are present. Without a painter
// nothing is drawn here.
void TdxSkinFormPainter::PaintScrollBars(HDC DC) {
  for (int kind = sbkHorizontal; kind <= sbkVertical; ++kind)
    if (FInfo->FScrollBars[kind].Present) PaintScrollBar(DC, FInfo->FScrollBars[kind], kind == sbkHorizontal);
  if (!FInfo->FSizeBoxPresent || !FInfo->FPainter) return;
  const TRect& r = FInfo->FSizeBox;
  TOffscreen buffer(DC, RectW(r), RectH(r));
  const TRect local = {0, 0, RectW(r), RectH(r)};
  PaintContent(buffer.DC(), local);
  {
    // The inner block ends the canvas before the copy below, so the DC is detached from it by the
    // time the buffer is read.
    TDCCanvas canvas(buffer.DC());
    FInfo->FPainter->PaintSizeGripAt(canvas.Canvas(), local, clNone, coBottomRight);
  }
  BitBlt(DC, r.Left, r.Top, RectW(r), RectH(r), buffer.DC(), 0, 0, SRCCOPY);
}

// Background, track and parts are layered in a buffer and copied in one step. Part states come
// from the last CalculateScrollBars and are not read again here.
void TdxSkinFormPainter::PaintScrollBar(HDC DC, const TdxSkinFormScrollBar& ABar, bool AHorizontal) {
  const TRect& r = ABar.Bounds;
  if (RectHasNoArea(r) || !FInfo->FPainter) return;
  TOffscreen buffer(DC, RectW(r), RectH(r));
  const TRect local = {0, 0, RectW(r), RectH(r)};
  PaintContent(buffer.DC(), local);
  {
    TDCCanvas canvas(buffer.DC());
    FInfo->FPainter->DrawScrollBarBackground(canvas.Canvas(), local, AHorizontal);
    // Indexed by the same part numbers as ABar.Parts, so its order must change together with the
    // numbering used in CalculateScrollBars.
    static constexpr TcxScrollBarPart kParts[6] = {sbpNone, sbpLineUp, sbpLineDown, sbpThumbnail, sbpPageUp,
                                                   sbpPageDown};
    for (int i = 1; i <= 5; ++i) {
      const TdxSkinFormScrollBarPart& part = ABar.Parts[i];
      if (!part.Present) continue;
      // Part bounds are window-relative, and taking off the bar's corner places them in the
      // buffer: a part starting at 310 in a bar at 300 is drawn at 10.
      FInfo->FPainter->PaintScrollBarPart(canvas.Canvas(), AHorizontal, OffsetRectBy(part.Bounds, -r.Left, -r.Top),
                                          kParts[i], part.State);
    }
  }
  BitBlt(DC, r.Left, r.Top, RectW(r), RectH(r), buffer.DC(), 0, 0, SRCCOPY);
}
