// The form controller: the messages a skinned form's frame answers itself,
// its window region, redraw locks and system menu. Every step after the
// default procedure first checks that the controller was not released
// meanwhile: closing the form inside that call frees it.
#include <algorithm>

#include "cxGeometry.h"
#include "dxSkinsForm_win.h"

namespace {

// Screen coordinates are signed, as a monitor left of the primary one has negative x. Going
// through short turns a low word of 0xFFF6 into -10, where the plain word would give 65526.
TPoint MessagePoint(LPARAM AParam) {
  return {static_cast<short>(LOWORD(AParam)), static_cast<short>(HIWORD(AParam))};
}

// Runs ABody with WS_VISIBLE taken from the window's style, so that the
// default procedure draws nothing of the frame meanwhile.
template <class TBody>
void WithoutVisibleStyle(HWND AHandle, TBody ABody) {
  const LONG_PTR style = GetWindowLongPtrW(AHandle, GWL_STYLE);
  const bool visible = (style & WS_VISIBLE) != 0;
  if (visible) SetWindowLongPtrW(AHandle, GWL_STYLE, style & ~LONG_PTR(WS_VISIBLE));
  ABody();
  // ABody may destroy the window, hence the test. The style is read again instead of being put
  // back from the saved value, so that other bits changed by ABody survive.
  if (visible && IsWindow(AHandle))
    SetWindowLongPtrW(AHandle, GWL_STYLE, GetWindowLongPtrW(AHandle, GWL_STYLE) | WS_VISIBLE);
}

// The frame is drawn relative to the working window rectangle: a window DC's
// origin moves to it for the painter's call.
class TWorkingOriginScope {
 public:
  TWorkingOriginScope(HDC DC, const TPoint& AOrigin) : FDC(DC) {
    // With a zero origin the DC is left alone, and the destructor must then restore nothing, since
    // FOld was not filled.
    FMoved = AOrigin.X != 0 || AOrigin.Y != 0;
    if (FMoved) OffsetViewportOrgEx(FDC, AOrigin.X, AOrigin.Y, &FOld);
  }
  ~TWorkingOriginScope() {
    if (FMoved) SetViewportOrgEx(FDC, FOld.x, FOld.y, nullptr);
  }
  TWorkingOriginScope(const TWorkingOriginScope&) = delete;
  TWorkingOriginScope& operator=(const TWorkingOriginScope&) = delete;

 private:
  HDC FDC;
  POINT FOld{};
  bool FMoved = false;
};

}  // namespace

TdxSkinFormController::TdxSkinFormController(HWND AHandle) : TdxSkinWinController(AHandle) {
  // The painter keeps working on the view info through a bare pointer, so the info is made first.
  FViewInfo = std::make_unique<TdxSkinFormNonClientAreaInfo>(this);
  FFormPainter = std::make_unique<TdxSkinFormPainter>(FViewInfo.get());
  // FWindowState is 0 for normal, 1 for minimized and 2 for maximized. The 1 is set only on
  // WM_SIZE, in AfterDefault.
  FViewInfo->FWindowState = (GetWindowLongPtrW(AHandle, GWL_STYLE) & WS_MAXIMIZE) ? 2 : 0;
  if (IsStandardFormClass(AHandle)) PostMessageW(AHandle, CXM_SKINTRANSPARENTLABELS, 0, 0);
}

TdxSkinFormController::~TdxSkinFormController() = default;

TWinControl* TdxSkinFormController::Form() const {
  // An MDI client window has no form of its own and counts as part of the form that is its parent.
  if (IsMDIClient(Handle())) return FindControl(GetParent(Handle()));
  return Control();
}

// FViewInfo is null until the constructor's body has made it; a call before that finds the form
// unskinned.
bool TdxSkinFormController::IsSkinned() const { return FViewInfo && TdxSkinWinController::IsSkinned(); }

TdxSkinWinController* TdxSkinFormController::FindMasterController(HWND AHandle) {
  return TdxSkinWinController::FindMasterController(AHandle);
}

void TdxSkinFormController::InitializePainter() {
  // A window made with its caption says so by no WM_SETTEXT: its text is read here.
  ReadCaptionText();
  TcxCustomLookAndFeelPainterClass painter = nullptr;
  const auto& controllers = dxSkinControllers();
  // The search stops at the first controller that yields a painter. The front one is asked by
  // GetFormPainter, the others by DoSkinForm with an empty name and found set to false. If none
  // answers, the painter becomes null.
  for (std::size_t i = 0; i < controllers.size() && !painter; ++i) {
    if (i == 0) {
      painter = controllers[i]->GetFormPainter(Form(), Handle());
    } else {
      String name;
      bool found = false;
      painter = controllers[i]->DoSkinForm(Form(), name, found);
    }
  }
  SetPainter(painter);
}

void TdxSkinFormController::UpdatePainter() {
  TdxSkinWinController::UpdatePainter();
  ReadCaptionText();
  // The list is copied so that the loop stays valid if a call in it adds or removes controllers.
  // It runs from the back and each live controller sets the painter anew, so the front one has the
  // last word: with A and B listed, B is applied first and A replaces its choice.
  const std::vector<TdxSkinController*> controllers = dxSkinControllers();
  for (auto it = controllers.rbegin(); it != controllers.rend(); ++it) {
    TdxSkinController* controller = *it;
    if (controller->IsDestroying()) continue;
    TcxCustomLookAndFeelPainterClass painter = OwnPainter();
    if (!painter) {
      SetPainter(controller->GetFormPainter(Form(), Handle()));
    } else if (!cxSkinRefuseMessage || SendMessageW(Handle(), cxSkinRefuseMessage, 0, 0) == 0) {
      String name;
      bool hasName = ExtendedStylePainterRegistry() && ExtendedStylePainterRegistry()->GetNameByPainter(painter, name);
      SetPainter(controller->DoSkinForm(Form(), name, hasName));
    } else {
      SetPainter(nullptr);
    }
  }
}

void TdxSkinFormController::FrameChanged() {
  TdxSkinWinController::FrameChanged();
  // What the painter has cached belongs to the frame as it was, so it goes before the new frame is
  // measured.
  FFormPainter->FlushCache();
  if (!Handle() || !IsWindow(Handle())) return;
  if (IsSkinned()) {
    InitializeForm();
    CalculateNonClient();
  } else {
    // A form that lost its skin must also lose the region, or it would stay clipped to the skinned
    // shape.
    ResetWindowRegion(false);
  }
}

void TdxSkinFormController::InitializeForm() {
  const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
  FViewInfo->FWindowState = (style & WS_MAXIMIZE) ? 2 : 0;
  RestoreSystemMenu();
  UpdateWindowRegion();
}

void TdxSkinFormController::ReadCaptionText() {
  const int length = GetWindowTextLengthW(Handle());
  String text(std::size_t(std::max(0, length)), L'\0');
  if (length > 0) text.resize(std::size_t(GetWindowTextW(Handle(), text.data(), length + 1)));
  FViewInfo->FCaptionText = text;
}

void TdxSkinFormController::CalculateNonClient() { FViewInfo->Calculate(); }

void TdxSkinFormController::UpdateWindowRegion() {
  if (!FViewInfo->HasBorder()) {
    ResetWindowRegion(true);
    return;
  }
  RECT wr{};
  GetWindowRect(Handle(), &wr);
  // SetWindowRgn wants window coordinates, so the rectangle starts at 0,0 wherever the window
  // stands.
  HRGN region = CreateRectRgn(0, 0, wr.right - wr.left, wr.bottom - wr.top);
  const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
  TWinControl* form = Form();
  // A form with a maximum size need not fill the monitor when maximized, so it is not cut at the
  // monitor's edge; neither is a child window.
  const bool constrained = form && (form->Constraints()->MaxWidth() || form->Constraints()->MaxHeight());
  if ((style & WS_MAXIMIZE) && !constrained && !(style & WS_CHILD)) {
    // A maximized frame must not spill onto the neighbouring monitor.
    MONITORINFO mi{sizeof(mi), {}, {}, 0};
    RECT bounds{};
    if (HMONITOR monitor = MonitorFromWindow(Handle(), MONITOR_DEFAULTTONULL); monitor && GetMonitorInfoW(monitor, &mi))
      bounds = mi.rcMonitor;
    else
      GetWindowRect(GetDesktopWindow(), &bounds);
    // The monitor's bounds are moved into window coordinates. A window at -8,-8 of 1936 by 1056 on
    // a monitor of 1920 by 1080 gives a screen region from 8,8 to 1928,1088, and the two meet in
    // 8,8 to 1928,1056.
    HRGN screen = CreateRectRgn(bounds.left - wr.left, bounds.top - wr.top, bounds.right - wr.left, bounds.bottom - wr.top);
    CombineRgn(region, region, screen, RGN_AND);
    DeleteObject(screen);
  }
  // On success the system owns the region and it must not be deleted; after a failure it is still
  // ours to free.
  if (SetWindowRgn(Handle(), region, TRUE)) FHasRegion = true;
  else DeleteObject(region);
}

void TdxSkinFormController::ResetWindowRegion(bool ARepaint) {
  // Only a region set by this controller is removed. The flag is cleared first because
  // SetWindowRgn sends messages at once, and these can lead back here.
  if (FHasRegion) {
    FHasRegion = false;
    SetWindowRgn(Handle(), nullptr, TRUE);
  }
  if (ARepaint) PostMessageW(Handle(), CXM_SKINREDRAW, 0, 0);
}

void TdxSkinFormController::PaintClientBackground(HDC DC) {
  RECT client{};
  GetClientRect(Handle(), &client);
  FFormPainter->PaintClientBackground(DC, {client.left, client.top, client.right, client.bottom});
}

void TdxSkinFormController::PaintNonClient(HDC DC, HRGN AClip) {
  if (!IsSkinned() || !IsWindow(Handle())) return;
  HRGN clip = nullptr;
  if (AClip) {
    // The update region comes in screen coordinates; the frame is drawn in the window's.
    clip = CreateRectRgn(0, 0, 0, 0);
    // The copy is shifted and later deleted, so AClip stays as the caller gave it. With the window
    // at 100,50 a clip that starts at 110,60 starts at 10,10 afterwards.
    CombineRgn(clip, AClip, nullptr, RGN_COPY);
    OffsetRgn(clip, -FViewInfo->FWindowRect.Left, -FViewInfo->FWindowRect.Top);
  }
  // A DC from the caller stays the caller's; one fetched here is released here, after the inner
  // block has put its origin back.
  if (DC) {
    const TWorkingOriginScope origin(DC, FViewInfo->FWorkingOrigin);
    FFormPainter->PaintNonClient(DC, clip);
  } else if (HDC windowDC = GetDCEx(Handle(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_CLIPSIBLINGS | DCX_VALIDATE)) {
    {
      const TWorkingOriginScope origin(windowDC, FViewInfo->FWorkingOrigin);
      FFormPainter->PaintNonClient(windowDC, clip);
    }
    ReleaseDC(Handle(), windowDC);
  }
  if (clip) DeleteObject(clip);
}

void TdxSkinFormController::PaintScrollBars(HDC DC) {
  if (DC) {
    const TWorkingOriginScope origin(DC, FViewInfo->FWorkingOrigin);
    FFormPainter->PaintScrollBars(DC);
  } else if (HDC windowDC = GetDCEx(Handle(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_CLIPSIBLINGS | DCX_VALIDATE)) {
    {
      const TWorkingOriginScope origin(windowDC, FViewInfo->FWorkingOrigin);
      FFormPainter->PaintScrollBars(windowDC);
    }
    ReleaseDC(Handle(), windowDC);
  }
}

void TdxSkinFormController::MakeLabelsTransparent() {
  TWinControl* form = Control();
  if (!form) return;
  // Only direct children are visited; a label inside a panel of the form keeps its setting.
  for (int i = 0; i < form->ControlCount(); ++i)
    if (form->Controls(i)->InheritsFrom(TCustomLabel::StaticClass()))
      static_cast<TCustomLabel*>(form->Controls(i))->SetTransparent(true);
}

void TdxSkinFormController::LockRedraw() {
  // Locks nest: the first turns drawing off and the last unlock turns it on, so each LockRedraw
  // needs its UnlockRedraw. The message goes straight to the default procedure, past WndProc.
  if (FRedrawLockCount++ == 0) {
    TMessage m{WM_SETREDRAW, FALSE, 0, 0};
    DefWndProc(m);
  }
}

void TdxSkinFormController::UnlockRedraw() {
  // A surplus unlock does nothing. A count below zero would keep the next lock from being seen as
  // the first.
  if (FRedrawLockCount > 0 && --FRedrawLockCount == 0) {
    TMessage m{WM_SETREDRAW, TRUE, 0, 0};
    DefWndProc(m);
  }
}

// --- System menu ------------------------------------------------------------------------------
void TdxSkinFormController::RebuildSystemMenu() {
  if (!FViewInfo->HasBorder()) return;
  HMENU source = LoadSystemMenuTemplate(IsMDIChild(Handle()) ? 1 : 0);
  if (!source) return;
  HMENU menu = GetSystemMenu(Handle(), FALSE);
  if (HMENU items = GetSubMenu(source, 0); menu && items) {
    CopyMenuItems(items, menu);
    const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
    // The icons follow the window's styles as they are now, not the properties of the form.
    TBorderIcons icons;
    if (style & WS_SYSMENU) icons.Include(biSystemMenu);
    if (style & WS_MINIMIZEBOX) icons.Include(biMinimize);
    if (style & WS_MAXIMIZEBOX) icons.Include(biMaximize);
    if (GetWindowLongPtrW(Handle(), GWL_EXSTYLE) & WS_EX_CONTEXTHELP) icons.Include(biHelp);
    AdjustSystemMenu(menu, Handle(), (GetWindowLongPtrW(Handle(), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME) != 0, true,
                     icons);
  }
  DestroyMenu(source);
}

void TdxSkinFormController::RestoreSystemMenu() {
  // Where the system has no template to rebuild it from, the window's own
  // menu, with whatever the program added to it, stays.
  HMENU probe = LoadSystemMenuTemplate(IsMDIChild(Handle()) ? 1 : 0);
  if (!probe) return;
  DestroyMenu(probe);
  // TRUE drops the window's own copy of the menu and returns to the system's default, so a menu
  // handle fetched earlier must not be used after this.
  GetSystemMenu(Handle(), TRUE);
  if (IsMDIChild(Handle())) RebuildSystemMenu();
}

void TdxSkinFormController::PopupSysMenuOnControllers(HMENU AMenu) {
  const std::vector<TdxSkinController*> controllers = dxSkinControllers();
  for (TdxSkinController* c : controllers) c->DoPopupSysMenu(Form(), AMenu);
}

void TdxSkinFormController::ShowSystemMenu(const TPoint& AScreenPoint) {
  HMENU menu = GetSystemMenu(Handle(), FALSE);
  if (!menu) return;
  TPMPARAMS params{sizeof(params), {0, 0, 0, 0}};
  // The handle is kept in a local because the menu runs its own message loop, in which the form
  // may be closed. After it only locals are used.
  const HWND wnd = Handle();
  const int command = int(TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_LEFTALIGN, AScreenPoint.X, AScreenPoint.Y, wnd,
                                           &params));
  // TPM_RETURNCMD makes the menu return the chosen command instead of sending it; 0 means it was
  // closed without a choice.
  if (command != 0) PostMessageW(wnd, WM_SYSCOMMAND, WPARAM(command), 0);
}

// --- Messages ---------------------------------------------------------------------------------
void TdxSkinFormController::WndProc(TMessage& Message) {
  // The messages down to the IsSkinned test are served without a skin too, so a form can receive
  // its first painter and keeps its caption text current.
  switch (Message.Msg) {
    case WM_SETTEXT:
      DefWndProc(Message);
      if (Released()) return;
      ReadCaptionText();
      FrameChanged();
      return;
    case WM_THEMECHANGED:
      FViewInfo->FThemesActive = -1;
      break;
    case CXM_SKINTRANSPARENTLABELS:
      MakeLabelsTransparent();
      Message.Result = 0;
      return;
  }
  // The number is tested against 0 first: 0 is WM_NULL, which would otherwise pass for an order to
  // update.
  if (cxSkinUpdatePainterMessage && Message.Msg == cxSkinUpdatePainterMessage) {
    UpdatePainter();
    FrameChanged();
    return;
  }
  if (!IsSkinned()) {
    DefWndProc(Message);
    return;
  }
  // A message takes one of two ways. Either HandleSkinnedMessage answers it whole and returns
  // true, or the default procedure runs between BeforeDefault and AfterDefault.
  if (HandleSkinnedMessage(Message) || Released()) return;
  BeforeDefault(Message);
  DefWndProc(Message);
  if (Released()) return;
  AfterDefault(Message);
}

bool TdxSkinFormController::HandleSkinnedMessage(TMessage& Message) {
  // WMNCLButtonDown sets this flag before a default call that may stay in a loop while the button
  // is held. The first message to arrive here repaints the frame, and clearing the flag beforehand
  // keeps the repaint from repeating itself.
  if (FNeedNonClientRepaint) {
    FNeedNonClientRepaint = false;
    RepaintNonClient();
  }
  switch (Message.Msg) {
    case WM_ACTIVATE:
    case WM_MOUSEACTIVATE:
      DefWndProc(Message);
      if (!Released()) RepaintNonClient();
      return true;
    case WM_ERASEBKGND:
      if (!Message.WParam) return false;
      {
        HDC dc = reinterpret_cast<HDC>(Message.WParam);
        // Painting may leave another clip region, font or origin in the DC, which the sender goes
        // on using; RestoreDC takes them back.
        const int saved = SaveDC(dc);
        PaintClientBackground(dc);
        RestoreDC(dc, saved);
      }
      Message.Result = 1;
      return true;
    case 0x003F:
      DefWndProc(Message);
      if (!Released()) FrameChanged();
      return true;
    case WM_CONTEXTMENU: {
      const TPoint p = MessagePoint(Message.LParam);
      const int hit = FViewInfo->HitTest(p);
      if (hit != HTCAPTION && hit != HTSYSMENU) return false;
      ShowSystemMenu(p);
      Message.Result = 0;
      return true;
    }
    case WM_NCCALCSIZE:
      WMNCCalcSize(Message);
      return true;
    case WM_NCHITTEST: {
      const int hit = FViewInfo->HitTest(MessagePoint(Message.LParam));
      // The system menu's spot, and any point for which the skin has no answer, are left to the
      // default procedure.
      if (hit == HTNOWHERE || hit == HTSYSMENU) return false;
      Message.Result = hit;
      return true;
    }
    case WM_NCPAINT:
      WMNCPaint(Message);
      return true;
    case WM_NCACTIVATE:
      WMNCActivate(Message);
      return true;
    case WM_SYNCPAINT:
    case 0x00AE:
    case 0x00AF:
      RepaintNonClient();
      Message.Result = 0;
      return true;
    case WM_NCMOUSEMOVE:
      if (!WMNCMouseMove(Message)) {
        // The default procedure gets hit code 0, HTNOWHERE, so it finds no caption button of its
        // own to light up. Only its result is copied back.
        TMessage plain{Message.Msg, 0, Message.LParam, 0};
        DefWndProc(plain);
        Message.Result = plain.Result;
        if (!Released()) RepaintNonClient();
      }
      return true;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      WMNCLButtonDown(Message);
      return true;
    case WM_NCLBUTTONUP:
      return WMNCLButtonUp(Message);
    case WM_SYSCOMMAND:
      WMSysCommand(Message);
      return true;
    case WM_INITMENU:
      WMInitMenu(Message);
      return true;
    case 0x0313:
      if (IsWindowEnabled(Handle())) {
        PopupSysMenuOnControllers(reinterpret_cast<HMENU>(Message.LParam));
        if (Released()) return true;
        POINT cursor{};
        GetCursorPos(&cursor);
        ShowSystemMenu({cursor.x, cursor.y});
      }
      Message.Result = 0;
      return true;
    case CXM_SKINREDRAW:
      RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      Message.Result = 0;
      return true;
    case CXM_SKINMDICAPTION:
      ReadCaptionText();
      RepaintNonClient();
      Message.Result = 0;
      return true;
    case CXM_SKININITIALIZE:
      InitializeForm();
      Message.Result = 0;
      return true;
    default:
      return false;
  }
}

void TdxSkinFormController::BeforeDefault(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT:
      // The bars lie outside the client area that WM_PAINT covers, so they are measured and drawn
      // separately, on a window DC.
      FViewInfo->CalculateScrollBars();
      if (FViewInfo->FScrollBars[sbkHorizontal].Present || FViewInfo->FScrollBars[sbkVertical].Present)
        PaintScrollBars(nullptr);
      break;
    case WM_QUERYOPEN:
    case WM_EXITMENULOOP:
      RestoreSystemMenu();
      break;
    case WM_SHOWWINDOW:
      PostMessageW(Handle(), CXM_SKINREDRAW, 0, 0);
      break;
    case WM_NCCREATE:
      ResetWindowRegion(true);
      CalculateNonClient();
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // Only a thumb drag names a bar here; every other scroll code, the end of the drag included,
      // sets sbkNone.
      FViewInfo->FTrackedBar = LOWORD(Message.WParam) != SB_THUMBTRACK ? sbkNone
                               : Message.Msg == WM_HSCROLL           ? sbkHorizontal
                                                                     : sbkVertical;
      break;
  }
}

void TdxSkinFormController::AfterDefault(TMessage& Message) {
  switch (Message.Msg) {
    case WM_DESTROY:
      SetPainter(nullptr);
      UnhookWindow();
      break;
    case WM_SIZE: {
      // This test still reads the state before the message, so a window that leaves the maximized
      // state is redrawn whole. The next line then stores the new state.
      if (FViewInfo->FWindowState == 2) PostMessageW(Handle(), CXM_SKINREDRAW, 0, 0);
      FViewInfo->FWindowState = Message.WParam == SIZE_MAXIMIZED ? 2 : Message.WParam == SIZE_MINIMIZED ? 1 : 0;
      break;
    }
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
      // Only a change with neither move nor resize, such as one of z-order, is passed over. A move
      // alone counts, since FWindowRect is in screen coordinates and the region can depend on the
      // monitor.
      if (pos && (pos->flags & (SWP_NOSIZE | SWP_NOMOVE)) != (SWP_NOSIZE | SWP_NOMOVE)) {
        CalculateNonClient();
        UpdateWindowRegion();
      }
      break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      // WMNCLButtonDown holds a lock while a scroll bar is dragged. It is lifted briefly to show
      // the scrolled content, and RDW_UPDATENOW completes the painting before the lock returns.
      if (FRedrawLockCount > 0) {
        UnlockRedraw();
        RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        LockRedraw();
      }
      break;
    case WM_PRINT:
      if ((Message.LParam & PRF_NONCLIENT) && (!(Message.LParam & PRF_CHECKVISIBLE) || IsWindowVisible(Handle()))) {
        CalculateNonClient();
        PaintNonClient(reinterpret_cast<HDC>(Message.WParam));
      }
      break;
  }
}

void TdxSkinFormController::WMNCCalcSize(TMessage& Message) {
  auto* rect = reinterpret_cast<RECT*>(Message.LParam);
  // The rectangle comes in as the proposed window and the default procedure overwrites it with its
  // client area, so it is saved first for ClientRectFor.
  const TRect kept = rect ? TRect{rect->left, rect->top, rect->right, rect->bottom} : TRect{};
  DefWndProc(Message);
  if (Released()) return;
  CalculateNonClient();
  const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_STYLE);
  const bool maximizedMDIChild = IsMDIChild(Handle()) && (style & WS_MAXIMIZE);
  // In the other cases the client area of the default procedure stands. WS_CAPTION consists of two
  // bits, WS_BORDER and WS_DLGFRAME, so a plain non-zero test would also accept a window with only
  // a border.
  if (Message.WParam && rect && (style & WS_CAPTION) == WS_CAPTION && !FViewInfo->UsesSystemMetrics() &&
      !maximizedMDIChild) {
    const TRect client = FViewInfo->ClientRectFor(kept);
    *rect = {client.Left, client.Top, client.Right, client.Bottom};
    Message.Result = 0;
  }
}

void TdxSkinFormController::WMNCPaint(TMessage& Message) {
  CalculateNonClient();
  // A WParam of 1 stands for the whole frame and is no region handle.
  HRGN given = Message.WParam > 1 ? reinterpret_cast<HRGN>(Message.WParam) : nullptr;
  PaintNonClient(nullptr, given);
  if (FViewInfo->FHasMenuBar || FViewInfo->FMDIClient) {
    // The system draws what the skin leaves: the menu bar, an MDI client's edge.
    const TRect& wr = FViewInfo->FWindowRect;
    const TRect& widths = FViewInfo->FWidths;
    // The region is in screen coordinates, as WM_NCPAINT expects, and starts inside the skin's
    // borders: a window at 100,200 with widths of 8 left and 30 top begins it at 108,230. The bars
    // and the size box are then cut out, or the system would draw its own over the skin's.
    HRGN rest = CreateRectRgn(wr.Left + widths.Left, wr.Top + widths.Top, wr.Right - widths.Right,
                              wr.Bottom - widths.Bottom);
    auto cut = [&](const TRect& R) {
      HRGN part = CreateRectRgn(wr.Left + R.Left, wr.Top + R.Top, wr.Left + R.Right, wr.Top + R.Bottom);
      CombineRgn(rest, rest, part, RGN_DIFF);
      DeleteObject(part);
    };
    if (FViewInfo->FSizeBoxPresent) cut(FViewInfo->FSizeBox);
    for (const TdxSkinFormScrollBar& bar : FViewInfo->FScrollBars)
      if (bar.Present) cut(bar.Bounds);
    if (given) CombineRgn(rest, rest, given, RGN_AND);
    TMessage def{WM_NCPAINT, reinterpret_cast<WPARAM>(rest), 0, 0};
    DefWndProc(def);
    DeleteObject(rest);
  }
  Message.Result = 0;
}

void TdxSkinFormController::WMNCActivate(TMessage& Message) {
  FViewInfo->FActive = Message.WParam != 0;
  // The default procedure draws a caption on this message. A child still gets it, but with
  // WS_VISIBLE off; another window does not get it, and TRUE lets the activation go on.
  if (GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_CHILD) {
    TMessage def = Message;
    WithoutVisibleStyle(Handle(), [&] { DefWndProc(def); });
    Message.Result = def.Result;
    if (Released()) return;
  } else {
    Message.Result = TRUE;
  }
  if (TWinControl* form = Form(); form && form->InheritsFrom(TCustomForm::StaticClass()) &&
                                  IsMDIParentForm(static_cast<TCustomForm*>(form))) {
    // The active MDI child is told as well, so that its caption changes together with its
    // parent's.
    HWND client = FindWindowExW(Handle(), nullptr, L"MDICLIENT", nullptr);
    if (HWND active = client ? reinterpret_cast<HWND>(SendMessageW(client, WM_MDIGETACTIVE, 0, 0)) : nullptr)
      SendMessageW(active, WM_NCACTIVATE, Message.WParam, 0);
    if (Released()) return;
  }
  POINT cursor{};
  GetCursorPos(&cursor);
  FViewInfo->UpdateIconStates({cursor.x, cursor.y});
  RepaintNonClient();
}

void TdxSkinFormController::WMNCLButtonDown(TMessage& Message) {
  FNeedNonClientRepaint = true;
  const TPoint p = MessagePoint(Message.LParam);
  FViewInfo->FPressedIcon = FViewInfo->IconAt(FViewInfo->ScreenToWindow(p));
  FViewInfo->UpdateIconStates(p);
  const bool scrollBar = Message.WParam == HTHSCROLL || Message.WParam == HTVSCROLL;
  if (scrollBar) LockRedraw();
  // On an icon other than the menu the default procedure is left out: it would track and draw its
  // own button, and WMNCLButtonUp carries out the command. Elsewhere the call may return only when
  // a move, resize or scroll drag has ended.
  if (FViewInfo->FPressedIcon < 0 || FViewInfo->FPressedIcon == sfiMenu) DefWndProc(Message);
  if (Released()) return;
  if (scrollBar) UnlockRedraw();
  UpdateMouseTracking();
  RepaintNonClient();
  Message.Result = 0;
}

bool TdxSkinFormController::WMNCLButtonUp(TMessage& Message) {
  const TPoint p = MessagePoint(Message.LParam);
  const int hot = FViewInfo->IconAt(FViewInfo->ScreenToWindow(p));
  // A click counts only when the button is released on the icon where it was pressed. Pressing
  // icon 2 and releasing over icon 3 gives -1, as does a release with nothing pressed.
  const int acting = FViewInfo->FPressedIcon >= 0 && FViewInfo->FPressedIcon == hot ? hot : -1;
  FViewInfo->FPressedIcon = -1;
  FViewInfo->UpdateIconStates(p);
  UpdateMouseTracking();
  RepaintNonClient();
  const TdxSkinFormIconInfo* icon = acting >= 0 ? FViewInfo->FindIcon(acting) : nullptr;
  // False passes the message on to the default procedure, as for the help icon below. A disabled
  // icon swallows the click without a command.
  if (!icon) return false;
  Message.Result = 0;
  if (!icon->Enabled) return true;
  if (icon->IconType == sfiHelp) return false;
  // The command may close the form, so nothing of the controller is touched after the send.
  SendMessageW(Handle(), WM_SYSCOMMAND, dxSkinFormIconCommand(icon->IconType), 0);
  return true;
}

bool TdxSkinFormController::UpdateMouseTracking() {
  POINT pos{};
  GetCursorPos(&pos);
  const TPoint cursor{pos.x, pos.y};
  std::vector<TdxSkinElementState> before;
  for (const TdxSkinFormIconInfo& icon : FViewInfo->FIcons) before.push_back(icon.State);
  FViewInfo->UpdateIconStates(cursor);
  bool changed = false;
  // The old count indexes the new list, so UpdateIconStates must not change the number of icons.
  for (std::size_t i = 0; i < before.size(); ++i) changed = changed || before[i] != FViewInfo->FIcons[i].State;
  const bool tracking = IsMouseTracked(this);
  const TPoint origin = FViewInfo->FWindowRect.TopLeft();
  auto track = [&](const TRect& AWindowRect) {
    // Stopping first leaves one tracked rectangle at a time. The given one is relative to the
    // window and is moved to the screen: 10,5 in a window at 100,200 becomes 110,205.
    StopMouseTracking(this);
    StartMouseTracking(nullptr, OffsetRectByPoint(AWindowRect, origin), this);
  };
  if (TdxSkinFormIconInfo* icon = FViewInfo->FindIcon(FViewInfo->FHotIcon)) {
    track(icon->Bounds);
    return changed;
  }
  if (const int part = FViewInfo->ScrollBarPartAt(cursor)) {
    // The number holds the bar times 8 plus the part, and 0 means no hit: 11 is part 3 of bar 1.
    track(FViewInfo->FScrollBars[part / 8].Parts[part % 8].Bounds);
    // True only if nothing was tracked before, so further moves within a part do not repaint each
    // time.
    return !tracking;
  }
  StopMouseTracking(this);
  // Leaving a tracked place asks for one more repaint, which clears the hot look.
  return changed || tracking;
}

bool TdxSkinFormController::WMNCMouseMove(TMessage& Message) {
  const bool outcome = UpdateMouseTracking();
  if (outcome) {
    RepaintNonClient();
    Message.Result = 0;
  }
  return outcome;
}

void TdxSkinFormController::MouseLeave() {
  // The call comes from the mouse tracking, not from a message, so the window may be gone by then.
  if (Released() || !IsWindow(Handle())) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  FViewInfo->UpdateIconStates({cursor.x, cursor.y});
  FViewInfo->CalculateScrollBars();
  RepaintNonClient();
}

void TdxSkinFormController::WMSysCommand(TMessage& Message) {
  if (FViewInfo->UsesSystemMetrics()) PostMessageW(Handle(), CXM_SKINREDRAW, 0, 0);
  const HWND wnd = Handle();
  // This is Alt+Space: 32 is the space, and the low four bits of the command are masked because
  // the system uses them itself. The window is locked against drawing during the call, and the
  // lock must be lifted afterwards, as the system has only one.
  if ((Message.WParam & 0xFFF0) == SC_KEYMENU && Message.LParam == 32) {
    LockWindowUpdate(wnd);
    DefWndProc(Message);
    LockWindowUpdate(nullptr);
  } else {
    DefWndProc(Message);
  }
  if (!Released()) RepaintNonClient();
}

void TdxSkinFormController::WMInitMenu(TMessage& Message) {
  HMENU menu = GetSystemMenu(Handle(), FALSE);
  Message.WParam = reinterpret_cast<WPARAM>(menu);
  // Changing the system menu can make the system redraw the caption, so the rebuild runs with the
  // style off too. The controllers follow it and receive the rebuilt menu.
  WithoutVisibleStyle(Handle(), [&] {
    RebuildSystemMenu();
    PopupSysMenuOnControllers(menu);
    if (!Released()) DefWndProc(Message);
  });
}

// --- Frames ---------------------------------------------------------------------------------------
TdxSkinWinController* TdxSkinFrameController::FindMasterController(HWND AHandle) {
  TWinControl* control = FindControl(AHandle);
  TCustomForm* form = control ? GetParentForm(control) : nullptr;
  return form && form->HandleAllocated() ? dxSkinWinControllerOf(form->Handle()) : nullptr;
}

void TdxSkinFrameController::PaintClientBackground(HDC DC) {
  TWinControl* control = Control();
  // A frame that does not show its parent's background is painted as a form is; otherwise the
  // parent's picture is drawn into the DC.
  if (!control || !control->ParentBackground()) {
    TdxSkinFormController::PaintClientBackground(DC);
    return;
  }
  TCanvas canvas;
  canvas.SetHandle(DC);
  {
    TcxCanvas cx(&canvas);
    RECT client{};
    GetClientRect(Handle(), &client);
    PaintParentBackground(control, &cx, {client.left, client.top, client.right, client.bottom}, false);
  }
  canvas.SetHandle(nullptr);
}

void TdxSkinFrameController::AfterDefault(TMessage& Message) {
  TdxSkinFormController::AfterDefault(Message);
  // Posted even where the base method finds neither move nor resize. A background taken from the
  // parent depends on the frame's place, so a move alone makes the old picture wrong.
  if (Message.Msg == WM_WINDOWPOSCHANGED) PostMessageW(Handle(), CXM_SKINREDRAW, 0, 0);
}
