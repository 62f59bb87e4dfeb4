// The canvas: selects its font, brush and pen into the DC only when a drawing
// call needs them, and deselects them (stock objects in their place) when
// they change or the DC is given up, so no handle is deleted while selected.
#include <atomic>
#include <utility>

#include "Graphics.h"

namespace {

// Asked once: the platform answers the display's depth slowly (a round trip
// to the display server under some), and a window DC has the display's.
bool ScreenIsTrueColour() {
  static const bool trueColour = [] {
    HDC dc = GetDC(nullptr);
    const int bits = dc ? GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES) : 0;
    if (dc) ReleaseDC(nullptr, dc);
    return bits >= 15;
  }();
  return trueColour;
}

// True for the DC of a window on a screen of 15 bits a pixel or more: there a
// solid brush and the DC's own brush of one colour set the same pixels (no
// palette, no dithering).
bool IsTrueColourWindowDC(HDC DC) {
  // A window's DC stays one for as long as its handle lives (the cached ones
  // pass from window to window), and a handle made again comes back with
  // another value: the last one found is remembered, so a grid painting
  // cell after cell asks the platform once.
  static std::atomic<HDC> last{nullptr};
  if (DC && DC == last.load(std::memory_order_relaxed)) return true;
  if (!DC || GetObjectType(DC) != OBJ_DC || !WindowFromDC(DC) || !ScreenIsTrueColour()) return false;
  last.store(DC, std::memory_order_relaxed);
  return true;
}

// Whether the canvas draws Brush on DC as the DC's own brush in its colour: a
// plain solid brush whose handle nobody has made (a handle given from
// outside, or one a caller asked for, is used as it is) on a window of a
// true-colour screen, where both give the same pixels. A grid whose cells
// change colour one after the other then makes, selects and deletes no brush
// object per cell.
bool DrawsWithDCBrush(HDC DC, TBrush* Brush) {
  return Brush->Style() == bsSolid && !Brush->Bitmap() && !Brush->HandleAllocated() && IsTrueColourWindowDC(DC);
}

COLORREF BrushRGB(TBrush* Brush) { return COLORREF(ColorToRGB(Brush->Color())) & 0xFFFFFFu; }

// ::FillRect with the brush as the canvas draws it.
void FillWithBrush(HDC DC, TBrush* Brush, const TRect& Rect) {
  if (DrawsWithDCBrush(DC, Brush)) {
    SetDCBrushColor(DC, BrushRGB(Brush));
    const HBRUSH dcBrush = HBRUSH(GetStockObject(DC_BRUSH));
    // Most often the canvas has selected it already: then the fill is the
    // pattern copy that ::FillRect makes between selecting it and back.
    if (GetCurrentObject(DC, OBJ_BRUSH) == dcBrush)
      PatBlt(DC, Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top, PATCOPY);
    else
      ::FillRect(DC, AsRect(Rect), dcBrush);
  } else {
    ::FillRect(DC, AsRect(Rect), Brush->Handle());
  }
}

// Whether two brushes draw alike, without making a handle for either.
bool SameBrush(TBrush* A, TBrush* B) {
  if (A->HandleAllocated() || B->HandleAllocated())
    return A->HandleAllocated() && B->HandleAllocated() && A->Handle() == B->Handle();
  return A->Color() == B->Color() && A->Style() == B->Style() && A->Bitmap() == B->Bitmap();
}

}  // namespace

TCanvas::TCanvas() : FFont(new TFont), FBrush(new TBrush), FPen(new TPen) {
  FFont->OnChange = TNotifyEvent(this, &TCanvas::FontChanged);
  FBrush->OnChange = TNotifyEvent(this, &TCanvas::BrushChanged);
  FPen->OnChange = TNotifyEvent(this, &TCanvas::PenChanged);
}

TCanvas::~TCanvas() {
  try {
    SetHandle(nullptr);
  } catch (...) {
    // The held text could not be drawn; the canvas goes all the same.
    FHandle = nullptr;
  }
  delete FHeldText.Font;
  delete FHeldText.Brush;
  delete FFont;
  delete FBrush;
  delete FPen;
}

HDC TCanvas::Handle() {
  // Whoever takes the DC may change what is selected in it; a colour not yet
  // given to the kept brush leaves it as a change of brush always did.
  if (FBrushColourDue) SettleBrushColour();
  FDCBrushKept = false;
  RequiredState(TCanvasStates{csHandleValid});
  return FHandle;
}

void TCanvas::SetHandle(HDC Value) {
  if (FHandle == Value) return;
  if (FHandle) {
    DrawHeldText();
    DeselectHandles();
    FHandle = nullptr;
    FState.Exclude(csHandleValid);
  }
  if (Value) {
    FHandle = Value;
    FState.Include(csHandleValid);
  }
}

void TCanvas::Lock() {
  FMutex.lock();
  ++FLockCount;
}

bool TCanvas::TryLock() {
  if (!FMutex.try_lock()) return false;
  ++FLockCount;
  return true;
}

void TCanvas::Unlock() {
  if (FLockCount <= 0) return;
  --FLockCount;
  FMutex.unlock();
}

void TCanvas::RequiredState(TCanvasStates Req) {
  // Whoever draws or looks at the DC gets it with the held text drawn.
  if (FHeldText.Held) DrawHeldText();
  if (FBrushColourDue && Req.Contains(csBrushValid)) SettleBrushColour();
  TCanvasStates needed = Req - FState;
  if (needed.Empty()) return;
  if (needed.Contains(csHandleValid)) {
    CreateHandle();
    if (!FHandle) throw EInvalidOperation(LoadResString(&SNoCanvasHandle));
  }
  if (needed.Contains(csFontValid)) SelectFontObject();
  if (needed.Contains(csPenValid)) SelectPenObject();
  if (needed.Contains(csBrushValid)) SelectBrushObject();
  FState += needed;
}

void TCanvas::SelectFontObject() {
  SelectObject(FHandle, FFont->Handle());
  SetTextColor(FHandle, COLORREF(ColorToRGB(FFont->Color())) & 0xFFFFFFu);
}

void TCanvas::SelectPenObject() {
  SelectObject(FHandle, FPen->Handle());
  SetROP2(FHandle, PenModeToROP2(FPen->Mode()));
}

void TCanvas::SelectBrushObject() {
  const COLORREF color = BrushRGB(FBrush);
  FBrushColourDue = false;
  FDCBrushKept = DrawsWithDCBrush(FHandle, FBrush);
  if (FDCBrushKept) {
    SelectObject(FHandle, GetStockObject(DC_BRUSH));
    SetDCBrushColor(FHandle, color);
  } else {
    HBRUSH brush = FBrush->Handle();
    UnrealizeObject(brush);
    SelectObject(FHandle, brush);
  }
  if (FBrush->Style() == bsSolid) {
    SetBkColor(FHandle, color);
    SetBkMode(FHandle, OPAQUE);
  } else {
    // Hatch gaps show through; the inverted colour keeps hatch lines visible
    // should something draw opaquely anyway.
    SetBkColor(FHandle, ~color & 0xFFFFFFu);
    SetBkMode(FHandle, TRANSPARENT);
  }
}

void TCanvas::DeselectHandles() {
  if (!FHandle) return;
  if (FState.Contains(csPenValid)) SelectObject(FHandle, GetStockObject(BLACK_PEN));
  if (FState.Contains(csBrushValid)) SelectObject(FHandle, GetStockObject(HOLLOW_BRUSH));
  if (FState.Contains(csFontValid)) SelectObject(FHandle, GetStockObject(SYSTEM_FONT));
  FState -= TCanvasStates{csPenValid, csBrushValid, csFontValid};
  FDCBrushKept = false;
  FBrushColourDue = false;
}

// The brush as a change of it leaves the DC when nothing is kept: no brush
// of the canvas's selected, the next drawing selects the brush anew.
void TCanvas::SettleBrushColour() {
  FBrushColourDue = false;
  FDCBrushKept = false;
  if (!FState.Contains(csBrushValid)) return;
  FState.Exclude(csBrushValid);
  SelectObject(FHandle, GetStockObject(HOLLOW_BRUSH));
}

void TCanvas::FontChanged(TObject*) {
  if (!FState.Contains(csFontValid)) return;
  // A new colour leaves the selected font as it is: selecting a font again
  // makes the platform look it up anew, which a grid changing the text colour
  // cell by cell pays on every cell.
  if (FFont->HandleAllocated() && HGDIOBJ(FFont->Handle()) == GetCurrentObject(FHandle, OBJ_FONT)) {
    SetTextColor(FHandle, COLORREF(ColorToRGB(FFont->Color())) & 0xFFFFFFu);
    return;
  }
  FState.Exclude(csFontValid);
  SelectObject(FHandle, GetStockObject(SYSTEM_FONT));
}

void TCanvas::BrushChanged(TObject*) {
  if (!FState.Contains(csBrushValid)) return;
  // A grid painting cell after cell in colours of their own changes the
  // colour twice a cell: the kept DC brush takes the last one at the fill.
  if (FDCBrushKept && DrawsWithDCBrush(FHandle, FBrush)) {
    FBrushColourDue = true;
    return;
  }
  SettleBrushColour();
}

void TCanvas::PenChanged(TObject*) {
  if (!FState.Contains(csPenValid)) return;
  FState.Exclude(csPenValid);
  SelectObject(FHandle, GetStockObject(BLACK_PEN));
}

void TCanvas::Refresh() { DeselectHandles(); }

void TCanvas::Changing() {
  if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
  if (OnChange) OnChange(this);
}

void TCanvas::FillRect(const TRect& Rect) {
  // The held text draws inside its rectangle only, and a solid brush sets
  // every pixel it fills whatever was there: over the whole rectangle, the
  // text would never be seen.
  const TRect& held = FHeldText.Rect;
  if (FHeldText.Held && FBrush->Style() == bsSolid && !FBrush->Bitmap() && held.Left < held.Right &&
      held.Top < held.Bottom && Rect.Left <= held.Left && Rect.Top <= held.Top && Rect.Right >= held.Right &&
      Rect.Bottom >= held.Bottom)
    FHeldText.Held = false;
  Changing();
  if (FHeldText.Held) DrawHeldText();
  // The kept DC brush takes its new colour here, and the background colour
  // that opaque text and brush selection give follows it. Code on the DC may
  // have restored another brush since (a saved DC state): then it is
  // selected anew below.
  if (FBrushColourDue && GetCurrentObject(FHandle, OBJ_BRUSH) == GetStockObject(DC_BRUSH)) {
    FBrushColourDue = false;
    const COLORREF color = BrushRGB(FBrush);
    SetDCBrushColor(FHandle, color);
    SetBkColor(FHandle, color);
    PatBlt(FHandle, Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top, PATCOPY);
    Changed();
    return;
  }
  if (FBrushColourDue) SettleBrushColour();
  // A brush this call selects has just given the DC's own brush its colour:
  // the fill is the pattern copy alone. One selected earlier may since have
  // met a restored DC state, and is filled with afresh.
  const bool selectedNow = !FState.Contains(csBrushValid);
  RequiredState(TCanvasStates{csHandleValid, csBrushValid});
  if (selectedNow && DrawsWithDCBrush(FHandle, FBrush))
    PatBlt(FHandle, Rect.Left, Rect.Top, Rect.Right - Rect.Left, Rect.Bottom - Rect.Top, PATCOPY);
  else
    FillWithBrush(FHandle, FBrush, Rect);
  Changed();
}

void TCanvas::FrameRect(const TRect& Rect) {
  Changing();
  RequiredState(TCanvasStates{csHandleValid, csBrushValid});
  ::FrameRect(FHandle, AsRect(Rect), FBrush->Handle());
  Changed();
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  Changing();
  RequiredState(TCanvasStates{csHandleValid, csBrushValid, csPenValid});
  ::Rectangle(FHandle, X1, Y1, X2, Y2);
  Changed();
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
  Changing();
  RequiredState(TCanvasStates{csHandleValid, csBrushValid, csPenValid});
  ::RoundRect(FHandle, X1, Y1, X2, Y2, X3, Y3);
  Changed();
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  Changing();
  RequiredState(TCanvasStates{csHandleValid, csBrushValid, csPenValid});
  ::Ellipse(FHandle, X1, Y1, X2, Y2);
  Changed();
}

void TCanvas::Polygon(const TPoint* Points, int Count) {
  if (!Points || Count <= 0) return;
  Changing();
  RequiredState(TCanvasStates{csHandleValid, csBrushValid, csPenValid});
  ::Polygon(FHandle, reinterpret_cast<const POINT*>(Points), Count);
  Changed();
}

void TCanvas::Polyline(const TPoint* Points, int Count) {
  if (!Points || Count <= 0) return;
  Changing();
  RequiredState(TCanvasStates{csHandleValid, csPenValid});
  ::Polyline(FHandle, reinterpret_cast<const POINT*>(Points), Count);
  Changed();
}

void TCanvas::MoveTo(int X, int Y) {
  RequiredState(TCanvasStates{csHandleValid});
  MoveToEx(FHandle, X, Y, nullptr);
}

void TCanvas::LineTo(int X, int Y) {
  Changing();
  RequiredState(TCanvasStates{csHandleValid, csPenValid, csBrushValid});
  ::LineTo(FHandle, X, Y);
  Changed();
}

TPoint TCanvas::PenPos() {
  RequiredState(TCanvasStates{csHandleValid});
  POINT p{};
  GetCurrentPositionEx(FHandle, &p);
  return TPoint{p.x, p.y};
}

namespace {
// Whether drawing with TA_UPDATECP leaves the pen where X plus the text's
// width is: left-aligned, left-to-right text of an upright font on a DC whose
// logical x grows to the right as the device's does.
bool PenFollowsTextAlongX(HDC DC) {
  if (GetTextAlign(DC) & (TA_UPDATECP | TA_CENTER | TA_RIGHT | TA_RTLREADING)) return false;
  if (GetMapMode(DC) != MM_TEXT || GetGraphicsMode(DC) != GM_COMPATIBLE || GetLayout(DC) != 0) return false;
  LOGFONTW font;
  return GetObjectW(GetCurrentObject(DC, OBJ_FONT), sizeof font, &font) == int(sizeof font) && font.lfEscapement == 0;
}

bool EmptyTextIsAFill(HDC DC, TBrush* Brush, UINT Options) {
  if (!(Options & ETO_OPAQUE) || Brush->Style() != bsSolid || Brush->Bitmap()) return false;
  // Memory bitmaps and palette screens may turn a brush colour into other
  // pixels than a background colour; there the platform fills as before.
  // Whoever set another background colour on the DC gets that one.
  return GetObjectType(DC) == OBJ_DC && ScreenIsTrueColour() &&
         GetBkColor(DC) == (COLORREF(ColorToRGB(Brush->Color())) & 0xFFFFFFu);
}
}  // namespace

void TCanvas::TextOut(int X, int Y, const String& Text) {
  Changing();
  if (Text.empty()) {
    // No text draws nothing and leaves the pen at X, Y; measuring and laying
    // out nothing costs a font lookup on the platform all the same.
    MoveTo(X, Y);
    Changed();
    return;
  }
  RequiredState(TCanvasStates{csHandleValid, csFontValid, csBrushValid});
  if (PenFollowsTextAlongX(FHandle)) {
    // The platform moves the pen past the text as it draws: the same place
    // as X plus the text's width, without measuring the text a second time.
    MoveToEx(FHandle, X, Y, nullptr);
    const UINT align = GetTextAlign(FHandle);
    SetTextAlign(FHandle, align | TA_UPDATECP);
    ExtTextOutW(FHandle, X, Y, UINT(FTextFlags), nullptr, Text.c_str(), UINT(Text.size()), nullptr);
    SetTextAlign(FHandle, align);
  } else {
    ExtTextOutW(FHandle, X, Y, UINT(FTextFlags), nullptr, Text.c_str(), UINT(Text.size()), nullptr);
    MoveTo(X + TextWidth(Text), Y);
  }
  Changed();
}

void TCanvas::TextRect(const TRect& Rect, int X, int Y, const String& Text) {
  Changing();
  RequiredState(TCanvasStates{csHandleValid, csFontValid, csBrushValid});
  UINT options = ETO_CLIPPED | UINT(FTextFlags);
  if (FBrush->Style() != bsClear) options |= ETO_OPAQUE;
  if (Text.empty() && EmptyTextIsAFill(FHandle, FBrush, options)) {
    // An empty text only fills the box with the background colour, which is
    // the solid brush's: filling with that brush gives the same pixels on a
    // true-colour window without the platform's text layout.
    FillWithBrush(FHandle, FBrush, Rect);
    Changed();
    return;
  }
  if (Text.empty() && !(options & ETO_OPAQUE)) {
    Changed();
    return;
  }
  ExtTextOutW(FHandle, X, Y, options, AsRect(Rect), Text.c_str(), UINT(Text.size()), nullptr);
  Changed();
}

void TCanvas::TextRectUnlessCovered(const TRect& Rect, int X, int Y, const String& Text) {
  DrawHeldText();
  RequiredState(TCanvasStates{csHandleValid});
  if (!FHeldText.Font) {
    FHeldText.Font = new TFont;
    FHeldText.Brush = new TBrush;
  }
  // Shares the resources of the canvas's objects: no handle is made here. A
  // brush without a handle has its values copied instead, so the canvas's
  // brush stays its own and changes colour in place, as a cell's drawing
  // right after will have it.
  FHeldText.Font->Assign(FFont);
  if (FBrush->HandleAllocated()) {
    FHeldText.Brush->Assign(FBrush);
  } else {
    FHeldText.Brush->SetBitmap(FBrush->Bitmap());
    FHeldText.Brush->SetColor(FBrush->Color());
    FHeldText.Brush->SetStyle(FBrush->Style());
  }
  FHeldText.Rect = Rect;
  FHeldText.X = X;
  FHeldText.Y = Y;
  FHeldText.Text = Text;
  FHeldText.Held = true;
}

void TCanvas::DrawHeldText() {
  if (!FHeldText.Held) return;
  FHeldText.Held = false;
  // Most often the canvas still has the font and brush the text was held
  // with; otherwise the held ones stand in for this one call.
  const bool same = FFont->Color() == FHeldText.Font->Color() && FFont->Handle() == FHeldText.Font->Handle() &&
                    SameBrush(FBrush, FHeldText.Brush);
  if (same) {
    TextRect(FHeldText.Rect, FHeldText.X, FHeldText.Y, FHeldText.Text);
    return;
  }
  DeselectHandles();
  std::swap(FFont, FHeldText.Font);
  std::swap(FBrush, FHeldText.Brush);
  struct TPutBack {
    TCanvas* C;
    ~TPutBack() {
      C->DeselectHandles();
      std::swap(C->FFont, C->FHeldText.Font);
      std::swap(C->FBrush, C->FHeldText.Brush);
    }
  } putBack{this};
  TextRect(FHeldText.Rect, FHeldText.X, FHeldText.Y, FHeldText.Text);
}

TSize TCanvas::TextExtent(const String& Text) {
  RequiredState(TCanvasStates{csHandleValid, csFontValid});
  SIZE s{};
  GetTextExtentPoint32W(FHandle, Text.c_str(), int(Text.size()), &s);
  return TSize{s.cx, s.cy};
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic) {
  if (!Graphic || Graphic->Empty()) return;
  StretchDraw(Bounds(X, Y, Graphic->Width(), Graphic->Height()), Graphic);
}

void TCanvas::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
  if (!Graphic) return;
  Changing();
  RequiredState(TCanvasStates{csHandleValid});
  // Monochrome pictures take these two colours on the way to the DC.
  SetBkColor(FHandle, COLORREF(ColorToRGB(FBrush->Color())) & 0xFFFFFFu);
  SetTextColor(FHandle, COLORREF(ColorToRGB(FFont->Color())) & 0xFFFFFFu);
  Graphic->Draw(this, Rect);
  Changed();
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
  if (!Canvas) return;
  Changing();
  RequiredState(TCanvasStates{csHandleValid, csFontValid, csBrushValid});
  Canvas->RequiredState(TCanvasStates{csHandleValid, csBrushValid});
  StretchBlt(FHandle, Dest.Left, Dest.Top, Dest.Right - Dest.Left, Dest.Bottom - Dest.Top, Canvas->FHandle,
             Source.Left, Source.Top, Source.Right - Source.Left, Source.Bottom - Source.Top, DWORD(FCopyMode));
  Changed();
}

void TCanvas::DrawFocusRect(const TRect& Rect) {
  Changing();
  RequiredState(TCanvasStates{csHandleValid, csBrushValid});
  ::DrawFocusRect(FHandle, AsRect(Rect));
  Changed();
}

TColor TCanvas::Pixels(int X, int Y) {
  RequiredState(TCanvasStates{csHandleValid});
  return TColor(GetPixel(FHandle, X, Y));
}

void TCanvas::SetPixels(int X, int Y, TColor Value) {
  Changing();
  RequiredState(TCanvasStates{csHandleValid, csPenValid});
  SetPixel(FHandle, X, Y, COLORREF(ColorToRGB(Value)) & 0xFFFFFFu);
  Changed();
}

TRect TCanvas::ClipRect() {
  RequiredState(TCanvasStates{csHandleValid});
  TRect r;
  GetClipBox(FHandle, AsRect(r));
  return r;
}

// --- TScreenCanvas ------------------------------------------------------------------------
TScreenCanvas::~TScreenCanvas() { FreeHandle(); }

void TScreenCanvas::CreateHandle() {
  if (FDC) return;
  FWindow = GetDesktopWindow();
  FDC = GetDCEx(FWindow, nullptr, DCX_CACHE | DCX_LOCKWINDOWUPDATE);
  SetHandle(FDC);
}

void TScreenCanvas::FreeHandle() {
  if (!FDC) return;
  SetHandle(nullptr);
  ReleaseDC(FWindow, FDC);
  FDC = nullptr;
  FWindow = nullptr;
}
