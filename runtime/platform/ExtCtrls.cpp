/*
 * Three groups of controls share this code: timers that tick through one hidden window per thread,
 * a panel that paints nested bevels around a caption, and an image control that scales and places
 * a picture. Changing a timer property disarms the timer and arms it again if it still qualifies;
 * the shared window's procedure then finds the ticking timer in the thread's list and calls its
 * handler. The panel's bevel settings feed both its child layout and its painting, so their
 * setters redo both. Image setters and changes in the picture itself meet in one routine, which
 * updates transparency, size and the opaque flag before repainting.
 */
#include "ExtCtrls.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "MessageWindow.h"
#include "Streaming.h"

namespace {
const TResStringRec SNoTimers{L"SNoTimers", L"Not enough timers available"};

// The timers armed on one thread tick through one hidden window of that
// thread, made when the first of them is armed and freed with the last: forms
// stream several running timers, and each window costs a dozen trips to the
// window server. A tick names its timer by the timer's address. The window's
// procedure belongs to a timer object of its own that is never armed.
struct TThreadTimers {
  // Owned by this record and freed by the last user's destructor. Its FWindowHandle is the shared
  // window that the users copy.
  TTimer* Dispatcher = nullptr;
  // Not owned. A timer joins when it is first armed and stays while disarmed, leaving only in its
  // destructor, so the window outlives a mere pause.
  std::vector<TTimer*> Users;  // the timers holding the window
};
// A plain pointer: a timer may be freed after the thread's own objects are.
thread_local TThreadTimers* GThreadTimers = nullptr;

// Addresses of live timers differ, so many timers can use one window without their ids colliding.
UINT_PTR TimerId(const TTimer* Timer) { return reinterpret_cast<UINT_PTR>(Timer); }
}  // namespace

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

TTimer::~TTimer() {
  // With FEnabled false, UpdateTimer can only kill the tick; it cannot arm the timer again or
  // throw out of the destructor.
  FEnabled = false;
  UpdateTimer();
  TThreadTimers* timers = GThreadTimers;
  // A timer that was never armed has no handle and leaves here. So does the dispatcher, whose
  // handle is cleared before it is deleted.
  if (!FWindowHandle || !timers) return;
  const auto user = std::find(timers->Users.begin(), timers->Users.end(), this);
  if (user == timers->Users.end()) return;
  timers->Users.erase(user);
  if (!timers->Users.empty()) return;
  // Cleared before the window goes, so a tick that arrives during the teardown finds no list, and
  // a timer armed later builds a new window.
  GThreadTimers = nullptr;
  TTimer* dispatcher = timers->Dispatcher;
  delete timers;
  DeallocateHWnd(dispatcher->FWindowHandle);
  // Without this the dispatcher's own destructor would call KillTimer on a window that no longer
  // exists.
  dispatcher->FWindowHandle = nullptr;
  delete dispatcher;
}

void TTimer::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned Value) {
  if (Value == FInterval) return;
  FInterval = Value;
  UpdateTimer();
}

// There is no test for an equal value here, so assigning even the same handler to a running timer
// starts its interval afresh.
void TTimer::SetOnTimer(TNotifyEvent Value) {
  FOnTimer = Value;
  UpdateTimer();
}

// A timer without a handler is not armed: nothing would hear it.
void TTimer::UpdateTimer() {
  // Killing comes first because the new settings may leave the timer disarmed, and nothing else
  // would stop the old tick.
  if (FWindowHandle) KillTimer(FWindowHandle, TimerId(this));
  if (FInterval != 0 && FEnabled && FOnTimer) {
    if (!FWindowHandle) {
      if (!GThreadTimers) {
        // The unique_ptr frees the dispatcher if making the window throws; it is released only
        // once the window exists.
        auto dispatcher = std::make_unique<TTimer>(nullptr);
        dispatcher->FWindowHandle = AllocateMessageHWnd(TWndMethod(dispatcher.get(), &TTimer::WndProc));
        GThreadTimers = new TThreadTimers{dispatcher.release(), {}};
      }
      // Reached once per timer, since the handle set below is kept when the timer is disarmed. The
      // list therefore holds no duplicates.
      GThreadTimers->Users.push_back(this);
      FWindowHandle = GThreadTimers->Dispatcher->FWindowHandle;
    }
    if (SetTimer(FWindowHandle, TimerId(this), FInterval, nullptr) == 0) throw EOutOfResources(LoadResString(&SNoTimers));
  }
}

void TTimer::Timer() {
  if (FOnTimer) FOnTimer(this);
}

void TTimer::WndProc(TMessage& Message) {
  // This runs on the dispatcher, not on the timer that ticks, so FWindowHandle here is the shared
  // window itself.
  if (Message.Msg != WM_TIMER) {
    Message.Result = DefWindowProcW(FWindowHandle, Message.Msg, Message.WParam, Message.LParam);
    return;
  }
  if (!GThreadTimers) return;
  const std::vector<TTimer*>& users = GThreadTimers->Users;
  // WParam is compared as a number and not followed as a pointer, because the timer it names may
  // already be gone.
  const auto found = std::find_if(users.begin(), users.end(),
                                  [&](const TTimer* t) { return TimerId(t) == UINT_PTR(Message.WParam); });
  if (found == users.end()) return;  // freed after its tick was queued
  // Copied out of the list before the handler runs: a handler that arms another timer can grow
  // Users and invalidate the iterator.
  TTimer* timer = *found;
  try {
    timer->Timer();
  } catch (...) {
    // A handler's exception ends here instead of unwinding through the window procedure into the
    // system.
    HandleCallbackException(timer);
  }
}

VAMIRE_PUBLISHED(TTimer,
                 Prop(L"Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(true),
                 Prop(L"Interval", &TTimer::Interval, &TTimer::SetInterval).Default(1000u),
                 Prop(L"OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer))

// --- Frame3D -----------------------------------------------------------------------------
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width) {
  // Each pass draws the outermost ring left, and the rectangle moves in by one.
  Canvas->Pen()->SetWidth(1);
  // Right and Bottom become the last pixels inside while the rings are drawn. For {0,0,10,10} and
  // Width 2 the rings run along 0..9 and 1..8, and the caller gets back {2,2,8,8}. Width 0 draws
  // nothing and returns the rectangle unchanged.
  --Rect.Right;
  --Rect.Bottom;
  for (int i = 0; i < Width; ++i) {
    Canvas->Pen()->SetColor(TopColor);
    const TPoint topLeft[] = {{Rect.Left, Rect.Bottom}, {Rect.Left, Rect.Top}, {Rect.Right, Rect.Top}};
    Canvas->Polyline(topLeft, 3);
    Canvas->Pen()->SetColor(BottomColor);
    // Polyline leaves out its final point, so the line runs to Left - 1 to cover the bottom left
    // pixel. Both shared corners, top right and bottom left, end up in BottomColor.
    const TPoint bottomRight[] = {{Rect.Right, Rect.Top}, {Rect.Right, Rect.Bottom}, {Rect.Left - 1, Rect.Bottom}};
    Canvas->Polyline(bottomRight, 3);
    ++Rect.Left;
    ++Rect.Top;
    --Rect.Right;
    --Rect.Bottom;
  }
  ++Rect.Right;
  ++Rect.Bottom;
}

// --- TCustomPanel ------------------------------------------------------------------------
TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks,
                                csReplicatable, csParentBackground};
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
  SetParentColor(false);
}

void TCustomPanel::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // Keeps the face fill in Paint from drawing over child windows.
  Params.Style |= WS_CLIPCHILDREN;
  AddSingleBorder(Params, FBorderStyle == bsSingle);
  // Without these class styles the system does not repaint the whole panel on each resize; the
  // WM_WINDOWPOSCHANGED case in Dispatch decides that instead.
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TCustomPanel::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomPanel::SetBevelInner(TPanelBevel Value) {
  if (Value == FBevelInner) return;
  FBevelInner = Value;
  // AdjustClientRect depends on the bevels, so aligned children have to be placed again as well as
  // the frame redrawn.
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelOuter(TPanelBevel Value) {
  if (Value == FBevelOuter) return;
  FBevelOuter = Value;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelWidth(TBevelWidth Value) {
  if (Value < 1) Value = 1;
  if (Value == FBevelWidth) return;
  FBevelWidth = Value;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value) {
  if (Value != bsNone && Value != bsSingle) Value = bsSingle;
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  // The border is part of the window style that CreateParams sets, so a new window is made for it.
  RecreateWnd();
}

void TCustomPanel::AdjustClientRect(TRect& Rect) {
  TCustomControl::AdjustClientRect(Rect);
  // Each bevel other than bvNone takes FBevelWidth from every side, bvSpace included: two bevels
  // of width 2 move the children in by 4.
  int bevel = 0;
  if (FBevelOuter != bvNone) bevel += FBevelWidth;
  if (FBevelInner != bvNone) bevel += FBevelWidth;
  Rect.Left += bevel;
  Rect.Top += bevel;
  Rect.Right -= bevel;
  Rect.Bottom -= bevel;
}

namespace {
void BevelColors(TPanelBevel Bevel, TColor Face, TColor& Top, TColor& Bottom) {
  Top = Bevel == bvLowered ? clBtnShadow : clBtnHighlight;
  Bottom = Bevel == bvLowered ? clBtnHighlight : clBtnShadow;
  // A spacing bevel takes up its width but is drawn in the face colour, so it does not show.
  if (Bevel == bvSpace) Top = Bottom = Face;
}
}  // namespace

void TCustomPanel::Paint() {
  TCanvas* canvas = TCustomControl::Canvas();
  // Each Frame3D call shrinks r, so the order runs from outside in: outer bevel, border, inner
  // bevel, then the face and caption in what is left. A client area of 185 by 41 with only an
  // outer bevel of width 1 leaves {1,1,184,40}.
  TRect r = ClientRect();
  TColor top, bottom;
  if (FBevelOuter != bvNone) {
    BevelColors(FBevelOuter, Color(), top, bottom);
    Frame3D(canvas, r, top, bottom, FBevelWidth);
  }
  Frame3D(canvas, r, Color(), Color(), BorderWidth());
  if (FBevelInner != bvNone) {
    BevelColors(FBevelInner, Color(), top, bottom);
    Frame3D(canvas, r, top, bottom, FBevelWidth);
  }
  canvas->Brush()->SetColor(Color());
  canvas->Brush()->SetStyle(bsSolid);
  canvas->FillRect(r);
  const String caption = Caption();
  if (!caption.empty()) {
    canvas->Font()->Assign(Font());
    canvas->Brush()->SetStyle(bsClear);
    // The text is drawn with plain GDI calls, so the canvas must first have its font and clear
    // brush in the device context.
    canvas->RequiredState({csHandleValid, csFontValid, csBrushValid});
    // DT_VCENTER works only with DT_SINGLELINE, so a caption containing line breaks is still drawn
    // on one line.
    UINT flags = DT_EXPANDTABS | DT_VCENTER | DT_SINGLELINE;
    flags |= FAlignment == taLeftJustify ? DT_LEFT : FAlignment == taRightJustify ? DT_RIGHT : DT_CENTER;
    const HDC dc = canvas->Handle();
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, COLORREF(ColorToRGB(Enabled() ? Font()->Color() : clGrayText)));
    DrawTextW(dc, caption.c_str(), int(caption.size()), AsRect(r), flags);
    SetBkMode(dc, oldMode);
    canvas->Brush()->SetStyle(bsSolid);
  }
  TCustomControl::Paint();
}

void TCustomPanel::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_TEXTCHANGED:
    case CM_ENABLEDCHANGED:
    case CM_BORDERCHANGED:
      TCustomControl::Dispatch(Message);
      Invalidate();
      return;
    case CM_CTL3DCHANGED:
      TCustomControl::Dispatch(Message);
      if (FBorderStyle == bsSingle) RecreateWnd();
      return;
    // Turning FullRepaint off therefore matters only for a panel without a caption.
    case WM_WINDOWPOSCHANGED:
      // Caption and bevels move with the size: the whole face is painted again.
      if (FFullRepaint || !Caption().empty()) Invalidate();
      TCustomControl::Dispatch(Message);
      return;
    default: TCustomControl::Dispatch(Message);
  }
}

// --- TImage ------------------------------------------------------------------------------
namespace {
const TResStringRec SImageCanvasNeedsBitmap{L"SImageCanvasNeedsBitmap",
                                            L"Can only modify an image if it contains a bitmap"};
}

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(new TPicture()) {
  FControlStyle.Include(csReplicatable);
  FPicture->OnChange = TNotifyEvent(this, &TImage::PictureChanged);
  SetBounds(0, 0, 105, 105);
}

TImage::~TImage() {
  // Unhooked first, so that a change reported while the picture is being freed cannot reach a
  // control already in destruction.
  FPicture->OnChange = TNotifyEvent();
  delete FPicture;
}

void TImage::SetCenter(bool Value) {
  if (Value == FCenter) return;
  FCenter = Value;
  PictureChanged(this);
}

void TImage::SetStretch(bool Value) {
  if (Value == FStretch) return;
  FStretch = Value;
  PictureChanged(this);
}

void TImage::SetProportional(bool Value) {
  if (Value == FProportional) return;
  FProportional = Value;
  PictureChanged(this);
}

void TImage::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  PictureChanged(this);
}

TCanvas* TImage::Canvas() {
  // An image without a graphic gets a blank bitmap of the control's size, so that drawing can
  // start at once. The local bitmap is deleted after the handover, so the canvas returned is taken
  // from the picture's graphic and not from bmp.
  if (!FPicture->Graphic()) {
    auto* bmp = new TBitmap();
    try {
      bmp->SetSize(FWidth, FHeight);
      FPicture->SetGraphic(bmp);
    } catch (...) {
      delete bmp;
      throw;
    }
    delete bmp;
  }
  if (!FPicture->Graphic()->InheritsFrom(TBitmap::StaticClass()))
    throw EInvalidOperation(LoadResString(&SImageCanvasNeedsBitmap));
  return static_cast<TBitmap*>(FPicture->Graphic())->Canvas();
}

TRect TImage::DestRect() {
  int w = FPicture->Width(), h = FPicture->Height();
  const int cw = ClientWidth(), ch = ClientHeight();
  // Proportional alone only shrinks a picture that is too large; together with Stretch it also
  // enlarges a small one.
  if (FStretch || (FProportional && (w > cw || h > ch))) {
    if (FProportional && w > 0 && h > 0) {
      // The long side fills; the other follows the picture's aspect.
      const double aspect = double(w) / double(h);
      // If filling the long side overflows the other, the other side decides instead. A 400x300
      // picture in a 100x50 client first gives 100x75, then, as 75 exceeds 50, 66x50.
      if (w > h) {
        w = cw;
        h = int(cw / aspect);
        if (h > ch) {
          h = ch;
          w = int(ch * aspect);
        }
      } else {
        h = ch;
        w = int(ch * aspect);
        if (w > cw) {
          w = cw;
          h = int(cw / aspect);
        }
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  int x = 0, y = 0;
  if (FCenter) {
    // Negative when the picture is larger than the client, which crops it evenly: a width of 200
    // in 100 starts at -50.
    x = (cw - w) / 2;
    y = (ch - h) / 2;
  }
  return TRect{x, y, x + w, y + h};
}

bool TImage::CanAutoSize(int& NewWidth, int& NewHeight) {
  // An empty picture leaves the proposed size as it came.
  if (FPicture->Width() <= 0 || FPicture->Height() <= 0) return true;
  NewWidth = FPicture->Width();
  NewHeight = FPicture->Height();
  return true;
}

void TImage::Paint() {
  TGraphic* graphic = FPicture->Graphic();
  if (!graphic || graphic->Empty()) {
    TGraphicControl::Paint();
    return;
  }
  // Drawing a bitmap selects it into its own DC; a change it reports then is not a new picture.
  FDrawing = true;
  try {
    TGraphicControl::Canvas()->StretchDraw(DestRect(), graphic);
  } catch (...) {
    // If the flag stayed set after a failed draw, PictureChanged would ignore every later change.
    FDrawing = false;
    throw;
  }
  FDrawing = false;
  TGraphicControl::Paint();
}

void TImage::PictureChanged(TObject* /*Sender*/) {
  if (FDrawing) return;
  TGraphic* graphic = FPicture->Graphic();
  if (graphic) {
    if (!graphic->InheritsFrom(TIcon::StaticClass()) && graphic->Transparent() != FTransparent) {
      // Setting transparency can make the graphic report a change, which would re-enter this
      // routine through OnChange; the flag makes that call return at once.
      FDrawing = true;
      graphic->SetTransparent(FTransparent);
      FDrawing = false;
    }
    // Resizing comes before DestRect below, so the opaque test sees the new bounds.
    if (AutoSize() && FPicture->Width() > 0 && FPicture->Height() > 0)
      SetBounds(FLeft, FTop, FPicture->Width(), FPicture->Height());
  }
  // An opaque picture covering the whole control lets the parent skip painting under it.
  const TRect d = DestRect();
  // A 50x50 picture in a 105x105 control ends at 50 and leaves the parent visible, so the control
  // is not opaque; stretched to {0,0,105,105} it is.
  if (graphic && !graphic->Empty() && !FTransparent && d.Left <= 0 && d.Top <= 0 && d.Right >= FWidth &&
      d.Bottom >= FHeight)
    FControlStyle.Include(csOpaque);
  else
    FControlStyle.Exclude(csOpaque);
  Invalidate();
}

// --- Published properties ----------------------------------------------------------------
VAMIRE_PUBLISHED(TCustomPanel,
                 Prop(L"Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment).Default(taCenter),
                 Prop(L"BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner).Default(bvNone),
                 Prop(L"BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter).Default(bvRaised),
                 Prop(L"BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth).Default(int64_t(1)),
                 Prop(L"BorderWidth", &TWinControl::BorderWidth, &TWinControl::SetBorderWidth).Default(int64_t(0)),
                 Prop(L"BorderStyle", &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle).Default(bsNone),
                 Prop(L"FullRepaint", &TCustomPanel::FullRepaint, &TCustomPanel::SetFullRepaint).Default(true),
                 Prop(L"Locked", &TCustomPanel::Locked, &TCustomPanel::SetLocked).Default(false),
                 Prop(L"ParentBackground", &TWinControl::ParentBackground, &TWinControl::SetParentBackground).Default(true),
                 Prop(L"Color", &TControl::Color, &TControl::SetColor).Idents(&ColorIdentMapper).Default(clBtnFace).Stored(&TControl::IsColorStored),
                 Prop(L"ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(false),
                 Prop(L"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(false),
                 Prop(L"TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).NoDefault(),
                 Prop(L"OnEnter", &TWinControl::OnEnter),
                 Prop(L"OnExit", &TWinControl::OnExit))

VAMIRE_PUBLISHED(TImage,
                 Prop(L"AutoSize", &TControl::AutoSize, &TControl::SetAutoSize).Default(false),
                 Prop(L"Center", &TImage::Center, &TImage::SetCenter).Default(false),
                 Prop(L"Picture", &TImage::Picture, &TImage::SetPicture),
                 Prop(L"Proportional", &TImage::Proportional, &TImage::SetProportional).Default(false),
                 Prop(L"Stretch", &TImage::Stretch, &TImage::SetStretch).Default(false),
                 Prop(L"Transparent", &TImage::Transparent, &TImage::SetTransparent).Default(false))
