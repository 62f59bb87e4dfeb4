// The view info: paints an editor's background, border and buttons, answers
// hit tests and hints, and tells what changed since an older calculation.
#include <vssym32.h>

#include <algorithm>
#include <memory>

#include "cxEditPaintUtils.h"
#include "cxEditPaintUtils_win.h"
#include "cxEdit_control_win.h"
#include "cxEdit_win.h"
#include "dxOffice11_win.h"
#include "dxThemeManager.h"

namespace {

// Paints an editor from the rectangles, colours and states that the view data stored in it, and
// works out what has to be repainted when they change. Render draws the frame and fill first and
// then the buttons; a button goes through PaintButton, DrawButton and DrawButtonLayers, where the
// border step hands rectangles and colours on to the background and content steps. Event handlers
// may take over several of these stages, and themed, skinned and plain looks part ways inside
// them. For refreshes, Assign keeps a copy of the old look, which CreateUpdateRegion and
// InvalidateChangedParts can compare against.
bool IsEmptyRect(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

RECT ToRECT(const TRect& R) { return RECT{R.Left, R.Top, R.Right, R.Bottom}; }

// Glyph and text buttons are the skin's plain editor button under their content.
TcxEditBtnKind EditButtonKindToSkinKind(TcxEditButtonKind AKind) {
  // Indexed by the button kind, so the order has to follow that enumeration: ellipsis, down,
  // glyph, text.
  static constexpr TcxEditBtnKind kinds[] = {cxbkEllipsisBtn, cxbkComboBtn, cxbkEditorBtn, cxbkEditorBtn};
  return kinds[AKind];
}

// The border part has states of its own: the text part's focused (and
// selected) state is its focused one, read-only and the rest its normal one.
int EditBorderStateOf(int ATextState) {
  switch (ATextState) {
    case ETS_HOT: return EPSN_HOT;
    case ETS_SELECTED:
    case ETS_FOCUSED: return EPSN_FOCUSED;
    case ETS_DISABLED: return EPSN_DISABLED;
    default: return EPSN_NORMAL;
  }
}

bool SameRect(const RECT& A, const RECT& B) {
  return A.left == B.left && A.top == B.top && A.right == B.right && A.bottom == B.bottom;
}

}  // namespace

// --- Button view info -----------------------------------------------------------------------
void TcxEditButtonViewInfo::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxEditButtonViewInfo*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // Copies the place and look that comparisons and hit tests need. Kind, caption and glyph are
  // left out, so such a copy does not hold enough to paint the button.
  NativeState = source->NativeState;
  BackgroundColor = source->BackgroundColor;
  Bounds = source->Bounds;
  VisibleBounds = source->VisibleBounds;
  Style = source->Style;
  State = source->State;
}

// Position is not compared: a button that only moved counts as unchanged here.
bool TcxEditButtonViewInfo::DiffersFrom(const TcxEditButtonViewInfo* AOld) const {
  return Style != AOld->Style || State != AOld->State || BackgroundColor != AOld->BackgroundColor ||
         NativeState != AOld->NativeState;
}

// --- View info ------------------------------------------------------------------------------
TcxCustomEditViewInfo::~TcxCustomEditViewInfo() { ClearButtons(); }

// The view info owns its buttons, so pointers taken from Button() are invalid after this.
void TcxCustomEditViewInfo::ClearButtons() {
  for (TcxEditButtonViewInfo* b : Buttons) delete b;
  Buttons.clear();
}

TcxEditButtonViewInfo* TcxCustomEditViewInfo::AddButton() {
  auto* b = static_cast<TcxEditButtonViewInfo*>(GetButtonViewInfoClass()->Create(nullptr));
  Buttons.push_back(b);
  return b;
}

TcxCustomLookAndFeelPainterClass TcxCustomEditViewInfo::LookPainter() const {
  if (LookAndFeel && LookAndFeel->Painter()) return LookAndFeel->Painter();
  return GetPainterOfKind(lfStandard);
}

int TcxCustomEditViewInfo::GetPartIndexAt(const TPoint& P) const {
  std::vector<TRect> bounds;
  for (const TcxEditButtonViewInfo* b : Buttons) bounds.push_back(b->VisibleBounds);
  return CalcEditPartIndexAt(P, BorderRect, bounds);
}

TRect TcxCustomEditViewInfo::GetPartRect(int APartIndex) const {
  // Negative indexes mean the editor's content rather than a button; an index past the last button
  // gives an empty rectangle.
  if (APartIndex >= 0) return APartIndex < ButtonCount() ? Buttons[APartIndex]->Bounds : TRect{};
  TRect r = BorderRect;
  for (const TcxEditButtonViewInfo* b : Buttons) {
    // Only buttons facing the content narrow it. With a border rectangle from 2 to 98 and a
    // right-hand button from 80 to 98, the content part is 2 to 80.
    if (!b->ContentSide || IsEmptyRect(b->Bounds)) continue;
    if (b->LeftAlignment)
      r.Left = std::max(r.Left, b->Bounds.Right);
    else
      r.Right = std::min(r.Right, b->Bounds.Left);
  }
  return r;
}

int TcxCustomEditViewInfo::FindPressedButton() const {
  for (int i = 0; i < ButtonCount(); ++i)
    if (Buttons[i]->State == ebsSelected) return i;
  return -1;
}

String TcxCustomEditViewInfo::GetHintText(int APartIndex) const {
  if (APartIndex < 0 || APartIndex >= ButtonCount()) return String();
  const String& hint = Buttons[APartIndex]->Hint;
  // Only the text before the first bar is shown: "Save|Save the file" gives "Save".
  const auto bar = hint.find(L'|');
  return bar == String::npos ? hint : hint.substr(0, bar);
}

// P only picks the part; the rectangle is placed at the real mouse position, one cursor height
// below it. An empty hint returns false with ARect untouched.
bool TcxCustomEditViewInfo::GetHintInfo(TcxCanvas* /*ACanvas*/, const TPoint& P, String& AText, bool& AMultiLine,
                                        TRect& ARect) {
  AMultiLine = false;
  AText = GetHintText(GetPartIndexAt(P));
  if (AText.empty()) return false;
  // Measured by a hint window of the application's class, never shown.
  TClass windowClass = HintWindowClass && HintWindowClass->InheritsFrom(THintWindow::StaticClass())
                           ? HintWindowClass
                           : THintWindow::StaticClass();
  std::unique_ptr<THintWindow> window(static_cast<THintWindow*>(windowClass->Create(nullptr)));
  const TRect size = window->CalcHintRect(Screen->Width(), AText, nullptr);
  POINT cursor{};
  GetCursorPos(&cursor);
  const int below = GetCurrentCursorSize().cy;
  ARect = TRect{size.Left + cursor.x, size.Top + cursor.y + below, size.Right + cursor.x,
                size.Bottom + cursor.y + below};
  return true;
}

// Must run before the next calculation, which resets PressedButton and SelectedButton but reads
// LastPressedButton to know that a press is going on.
void TcxCustomEditViewInfo::StoreButtonStates() {
  LastPressedButton = PressedButton;
  LastSelectedButton = SelectedButton;
}

void TcxCustomEditViewInfo::Assign(TcxContainerViewInfo* AViewInfo) {
  TcxContainerViewInfo::Assign(AViewInfo);
  auto* source = dynamic_cast<TcxCustomEditViewInfo*>(AViewInfo);
  // Another kind of container view info gives only the inherited part; the editor's own fields and
  // buttons stay as they are.
  if (!source) return;
  Bounds = source->Bounds;
  BorderRect = source->BorderRect;
  // A refresh tells a button's new look from a new frame by these too.
  BorderStyle = source->BorderStyle;
  Shadow = source->Shadow;
  BackgroundColor = source->BackgroundColor;
  BorderColor = source->BorderColor;
  EditBorderStyle = source->EditBorderStyle;
  NativeState = source->NativeState;
  ContainerState = source->ContainerState;
  PressedButton = source->PressedButton;
  SelectedButton = source->SelectedButton;
  // The buttons are copied into new objects, so the copy outlives a recalculation of the source.
  ClearButtons();
  for (TcxEditButtonViewInfo* b : source->Buttons) AddButton()->Assign(b);
}

void TcxCustomEditViewInfo::Shift(int DX, int DY) {
  TcxContainerViewInfo::Shift(DX, DY);
  auto move = [&](TRect& R) { R = OffsetRectBy(R, TPoint{DX, DY}); };
  move(InnerEditRect);
  move(ShadowRect);
  for (TcxEditButtonViewInfo* b : Buttons) {
    // Both rectangles move together, since PaintButton compares them to decide on clipping.
    move(b->Bounds);
    move(b->VisibleBounds);
  }
}

TcxRegion* TcxCustomEditViewInfo::CreateUpdateRegion(TcxContainerViewInfo* AViewInfo) {
  TcxRegion* region = TcxContainerViewInfo::CreateUpdateRegion(AViewInfo);
  auto* old = dynamic_cast<TcxCustomEditViewInfo*>(AViewInfo);
  // The null test comes first and guards the rest. Without a border its colour cannot show, so a
  // change of it is ignored. Equal button counts are also what makes the index into the old list
  // valid in the loop below.
  const bool sameFrame = old && (EditBorderStyle == ebsNone || old->BorderColor == BorderColor) &&
                         old->EditBorderStyle == EditBorderStyle && old->ButtonCount() == ButtonCount() &&
                         old->NativeState == NativeState;
  if (!sameFrame) {
    TcxRegion bounds(Bounds);
    UniteRegions(region, &bounds);
    return region;
  }
  for (int i = 0; i < ButtonCount(); ++i)
    if (Buttons[i]->DiffersFrom(old->Buttons[i])) {
      TcxRegion button(Buttons[i]->Bounds);
      UniteRegions(region, &button);
    }
  return region;
}

void TcxCustomEditViewInfo::InvalidateAll(HWND AWindow) {
  if (AWindow) InvalidateRectExcept(AWindow, Bounds, InnerEditRect, true);
}

// Goes from the widest change to the narrowest and returns whether anything was invalidated. With
// no older view info to compare, everything counts as changed.
bool TcxCustomEditViewInfo::InvalidateChangedParts(HWND AWindow, TcxCustomEditViewInfo* AOld) {
  if (!AWindow) return false;
  if (!AOld) {
    InvalidateAll(AWindow);
    return true;
  }
  // The early return on a different button count also protects the loop below, which uses one
  // index for both lists.
  if (AOld->NativeState != NativeState || AOld->BackgroundColor != BackgroundColor ||
      (RepaintsOnStateChange() && AOld->ContainerState != ContainerState) || AOld->ButtonCount() != ButtonCount()) {
    InvalidateAll(AWindow);
    return true;
  }
  bool result = false;
  // A new border touches only the band between Bounds and BorderRect.
  if (AOld->BorderColor != BorderColor || AOld->EditBorderStyle != EditBorderStyle) {
    InvalidateRectExcept(AWindow, Bounds, BorderRect, true);
    result = true;
  }
  for (int i = 0; i < ButtonCount(); ++i)
    if (Buttons[i]->DiffersFrom(AOld->Buttons[i])) {
      const RECT r = ToRECT(Buttons[i]->Bounds);
      InvalidateRect(AWindow, &r, TRUE);
      result = true;
    }
  return result;
}

// --- Painting -------------------------------------------------------------------------------
void TcxCustomEditViewInfo::Render(TcxCanvas* ACanvas) {
  if (OnPaint) OnPaint(this, ACanvas);
  PaintBackgroundAndBorder(ACanvas);
}

void TcxCustomEditViewInfo::PaintBackgroundAndBorder(TcxCanvas* ACanvas) {
  ACanvas->SaveDeviceState();
  // Opaque buttons are cut out of the background so that it is not drawn where they will cover it;
  // transparent ones need it behind them. The first button speaks for the rest, because
  // CalcButtons gives them one common Transparent value.
  const bool clipButtons = ButtonCount() > 0 && !Buttons[0]->Transparent;
  if (clipButtons)
    for (TcxEditButtonViewInfo* b : Buttons)
      if (!IsEmptyRect(b->VisibleBounds)) ACanvas->ExcludeClipRectangle(b->VisibleBounds);
  bool handled = false;
  // A handler that takes over replaces frame and fill; the buttons are still painted below.
  if (OnDrawBackground) OnDrawBackground(this, ACanvas, handled);
  // A standalone transparent editor shows its parent under the frame instead
  // of its own background colour (background kinds 4 and 5).
  const bool parentShows = !IsHosted && IsEditBackgroundTransparent(GetBackgroundKind(nullptr, Bounds));
  // parentShows holds only for the parent kinds, so DrawBackgroundByKind does not come back here
  // through its standard case.
  const auto fill = [&](const TRect& R) {
    if (Transparent) return;
    if (parentShows)
      DrawBackgroundByKind(ACanvas, R, true, TRect{});
    else
      FillRectWithCachedBrush(ACanvas, R, BackgroundColor);
  };
  if (!handled) {
    if (NativeStyle && CanUseThemeKind(totEdit)) {
      // The frame is drawn first, while the argument is worked out, and the inside it returns is
      // then filled.
      fill(DrawNativeFrame(ACanvas));
    } else {
      // The frame sits just outside the border rectangle, on the edge sides only.
      const int width = EditBorderStyleWidth(EditBorderStyle);
      // The shadow needs the frame as it shows, without width on a missing right or bottom edge;
      // the drawing calls below take the full frame and the set of edges. With BorderRect from 1
      // to 99 across, width 1 and no right edge, the shadow gets 0 to 99 and the frame 0 to 100.
      TRect frame = BorderRect;
      frame.Left -= width;
      frame.Top -= width;
      if (Edges.Contains(bRight)) frame.Right += width;
      if (Edges.Contains(bBottom)) frame.Bottom += width;
      if (Shadow) PaintContainerShadow(ACanvas, frame);
      if (!Edges.Contains(bRight)) frame.Right += width;
      if (!Edges.Contains(bBottom)) frame.Bottom += width;
      const TcxBorders edges = Edges;
      switch (EditBorderStyle) {
        case ebsNone:
          break;
        // Flat and 3D borders are two nested frames in system colours, so BorderColor plays no
        // part in them.
        case ebsFlat:
          ACanvas->DrawTwoColorFrame(frame, clBtnShadow, clBtnHighlight, edges);
          ACanvas->FrameRectBorders(TRect{frame.Left + 1, frame.Top + 1, frame.Right - 1, frame.Bottom - 1},
                                    clBtnFace, 1, edges);
          break;
        case ebs3D:
          ACanvas->DrawTwoColorFrame(frame, clBtnShadow, clBtnHighlight, edges);
          ACanvas->DrawTwoColorFrame(TRect{frame.Left + 1, frame.Top + 1, frame.Right - 1, frame.Bottom - 1},
                                     cl3DDkShadow, cl3DLight, edges);
          break;
        default:
          ACanvas->FrameRectBorders(frame, BorderColor, width, edges);
          break;
      }
      fill(BorderRect);
    }
  }
  // Ends the clipping that kept the buttons out, which has to happen before they are painted.
  ACanvas->RestoreDeviceState();
  for (int i = 0; i < ButtonCount(); ++i) PaintButton(ACanvas, i);
}

// Draws the themed frame and returns the rectangle the caller is to fill. A hosted or borderless
// editor gets no frame, and its whole bounds are returned.
TRect TcxCustomEditViewInfo::DrawNativeFrame(TcxCanvas* ACanvas) {
  if (IsHosted || EditBorderStyle == ebsNone) return Bounds;
  HTHEME theme = AcquireThemeHandle(totEdit);
  const HDC dc = ACanvas->Handle();
  const RECT bounds = ToRECT(Bounds);
  // The border part where the theme has one that leaves an inside: a theme
  // whose border part covers its whole bounds would have the fill paint its
  // frame over, so the editor takes the text part's frame there.
  int part = EP_EDITBORDER_NOSCROLL, state = EditBorderStateOf(NativeState);
  RECT content = bounds;
  const bool border = IsThemePartDefined(theme, part, 0) &&
                      SUCCEEDED(GetThemeBackgroundContentRect(theme, dc, part, state, &bounds, &content)) &&
                      !SameRect(content, bounds);
  // The text part takes NativeState directly, as that is already one of its states. If its content
  // rectangle cannot be had either, the whole bounds are returned.
  if (!border) {
    part = EP_EDITTEXT;
    state = NativeState;
    if (FAILED(GetThemeBackgroundContentRect(theme, dc, part, state, &bounds, &content))) content = bounds;
  }
  // Where the theme part lets its background through, the parent has to be drawn first, or old
  // pixels would show in the see-through places. The bare window handle serves when Edit is no
  // control with a handle of its own.
  if (IsThemeBackgroundPartiallyTransparent(theme, part, state)) {
    if (auto* control = dynamic_cast<TWinControl*>(Edit); control && control->HandleAllocated())
      cxDrawThemeParentBackground(control, ACanvas, Bounds);
    else if (WindowHandle)
      DrawThemeParentBackground(WindowHandle, dc, &bounds);
  }
  DrawThemeBackground(theme, dc, part, state, &bounds, nullptr);
  return TRect{int(content.left), int(content.top), int(content.right), int(content.bottom)};
}

void TcxCustomEditViewInfo::PaintButton(TcxCanvas* ACanvas, int AButtonIndex) {
  // Guards against a handler or painter that leads back here while a button is being drawn.
  if (FPaintingButton) return;
  TcxEditButtonViewInfo* b = Buttons[AButtonIndex];
  // The same value CalcButtons gives, so painting does not make DiffersFrom report a change.
  b->BackgroundColor = BackgroundColor;
  if (IsEmptyRect(b->VisibleBounds)) return;
  if (auto* edit = dynamic_cast<TcxCustomEdit*>(Edit); edit && edit->IsOwnButtonWindow(WindowFromDC(ACanvas->Handle())))
    return;
  FPaintingButton = true;
  try {
    // A partly hidden button is drawn at its full size and clipped, so its glyph and caption keep
    // their place.
    const bool clip = !(b->VisibleBounds == b->Bounds);
    if (clip) {
      ACanvas->SaveDeviceState();
      ACanvas->IntersectClipRectangle(b->VisibleBounds);
    }
    bool handled = false;
    if (OnDrawButton) OnDrawButton(this, ACanvas, AButtonIndex, handled);
    if (!handled) DrawButton(ACanvas, AButtonIndex);
    if (clip) ACanvas->RestoreDeviceState();
  } catch (...) {
    // Without this reset one failing handler would stop later buttons from being painted, as the
    // guard above would stay set.
    FPaintingButton = false;
    throw;
  }
  FPaintingButton = false;
}

bool TcxCustomEditViewInfo::DrawsButtonOffScreen(const TcxEditButtonViewInfo* B) const {
  const bool glyph = B->Kind == bkGlyph && B->Glyph && !B->Glyph->Empty();
  return glyph || (UsesSkinPainter && Painter);
}

void TcxCustomEditViewInfo::DrawButton(TcxCanvas* ACanvas, int AButtonIndex) {
  TcxEditButtonViewInfo* b = Buttons[AButtonIndex];
  if (DrawsButtonOffScreen(b) && !IsEmptyRect(b->Bounds)) {
    // Glyphs and skin parts are drawn in several layers; composing them off
    // screen keeps a repaint from showing the half-drawn button.
    const TRect& r = b->Bounds;
    TcxBitmap bitmap(r, pf32bit);
    TcxCanvas* off = bitmap.cxCanvas();
    // What lies behind the button first: skin parts and glyphs may leave pixels untouched.
    BitBlt(off->Handle(), 0, 0, r.Right - r.Left, r.Bottom - r.Top, ACanvas->Handle(), r.Left, r.Top, SRCCOPY);
    // The button keeps its coordinates: the bitmap's origin is moved instead.
    POINT previous{};
    SetWindowOrgEx(off->Handle(), r.Left, r.Top, &previous);
    DrawButtonLayers(off, AButtonIndex);
    // Put back before copying: the source point 0, 0 is a logical one and would otherwise miss the
    // button's pixels. For a button whose left edge is 80, logical 80 was pixel 0 while the layers
    // were drawn.
    SetWindowOrgEx(off->Handle(), previous.x, previous.y, nullptr);
    BitBlt(ACanvas->Handle(), r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top, off->Handle(), 0, 0, SRCCOPY);
    return;
  }
  DrawButtonLayers(ACanvas, AButtonIndex);
}

void TcxCustomEditViewInfo::DrawButtonLayers(TcxCanvas* ACanvas, int AButtonIndex) {
  TcxEditButtonViewInfo* b = Buttons[AButtonIndex];
  TRect background, content;
  TColor pen = clBtnText, brush = clBtnFace;
  // Its outputs steer the rest: an empty background or content rectangle makes the matching step
  // below be skipped.
  DrawButtonBorderByStyle(ACanvas, AButtonIndex, background, content, pen, brush);
  if (!IsEmptyRect(background)) {
    bool handled = false;
    if (OnDrawButtonBackground) OnDrawButtonBackground(this, ACanvas, background, AButtonIndex, handled);
    if (!handled && !(NativeStyle && CanUseThemes())) DrawButtonBackground(ACanvas, AButtonIndex, background, brush);
  }
  if (!IsEmptyRect(content)) DrawButtonContent(ACanvas, AButtonIndex, content, pen, brush, b->State == ebsPressed);
}

TcxButtonState EditButtonStateToButtonState(TcxEditButtonState AState) {
  // Indexed by the edit button state, so the order must match that enumeration; ebsSelected is the
  // hot state here.
  static constexpr TcxButtonState states[] = {cxbsDisabled, cxbsNormal, cxbsPressed, cxbsHot};
  return states[AState];
}

void TcxCustomEditViewInfo::DrawNativeButton(TcxCanvas* ACanvas, TcxEditButtonViewInfo* B, TRect& AContentRect) {
  const TdxThemedObjectType kind = B->SingleDropDown && B->NativePart != 1 ? totComboBox : totButton;
  HTHEME theme = AcquireThemeHandle(kind);
  const RECT bounds = ToRECT(B->Bounds);
  DrawThemeBackground(theme, ACanvas->Handle(), B->NativePart, B->NativeState, &bounds, nullptr);
  if (kind == totComboBox) {
    // The combo box part already shows its arrow, and an empty content rectangle keeps
    // DrawButtonContent from drawing a second one.
    AContentRect = TRect{};
    return;
  }
  RECT content{};
  if (SUCCEEDED(GetThemeBackgroundContentRect(theme, ACanvas->Handle(), 1, B->NativeState, &bounds, &content)))
    AContentRect = TRect{int(content.left), int(content.top), int(content.right), int(content.bottom)};
}

void TcxCustomEditViewInfo::DrawButtonBorderByStyle(TcxCanvas* ACanvas, int AButtonIndex, TRect& ABackgroundRect,
                                                    TRect& AContentRect, TColor& APenColor, TColor& ABrushColor) {
  TcxEditButtonViewInfo* b = Buttons[AButtonIndex];
  TRect r = b->Bounds;
  // Full bounds are the starting values, so a handler or branch that changes nothing leaves the
  // whole button to the later steps.
  ABackgroundRect = r;
  AContentRect = r;
  APenColor = clBtnText;
  ABrushColor = b->Transparent ? BackgroundColor : clBtnFace;
  bool handled = false;
  if (OnDrawButtonBorder) {
    OnDrawButtonBorder(this, ACanvas, AButtonIndex, ABackgroundRect, AContentRect, handled);
    if (handled) return;
  }
  // Tested before the skin and the plain styles. The theme paints the face itself, so the
  // background rectangle is emptied.
  if (NativeStyle && CanUseThemes()) {
    ABackgroundRect = TRect{};
    DrawNativeButton(ACanvas, b, AContentRect);
    return;
  }
  if (UsesSkinPainter && Painter) {
    // The skin draws the whole button with its content.
    ABackgroundRect = TRect{};
    APenColor = Painter->GetEditButtonCaptionColor(EditButtonStateToButtonState(b->State));
    return;
  }
  const bool pressed = b->State == ebsPressed, hot = b->State == ebsSelected;
  TcxEditButtonStyle style = b->Style;
  // A simple button shows the flat look while pressed or hot.
  if (style == btsSimple && (pressed || hot)) style = btsFlat;
  switch (style) {
    case btsDefault:
    case bts3D:
      if (pressed) {
        DrawEditFrame(ACanvas, r, clBtnShadow);
        DrawEditFrame(ACanvas, r, ABrushColor);
      } else {
        DrawEditFrame3D(ACanvas, r, cl3DLight, cl3DDkShadow);
        DrawEditFrame3D(ACanvas, r, clBtnHighlight, clBtnShadow);
      }
      break;
    case btsSimple:
      if (!Transparent) DrawEditFrame(ACanvas, r, BackgroundColor);
      DrawEditBorderLines(ACanvas, r, cxEditBorderLeft | cxEditBorderRight, ABrushColor);
      break;
    case btsFlat:
      DrawEditBorderLines(ACanvas, r, cxEditBorderLeft, BackgroundColor);
      {
        // The 3D frame stops one pixel short of the right edge; that side gets a line in the
        // editor's background colour, and background and content then use the inner rectangle.
        TRect inner = r;
        inner.Right -= 1;
        if (pressed)
          DrawEditFrame3D(ACanvas, inner, clBtnShadow, clBtnHighlight);
        else
          DrawEditFrame3D(ACanvas, inner, clBtnHighlight, clBtnShadow);
        DrawEditBorderLines(ACanvas, r, cxEditBorderRight, BackgroundColor);
        r = inner;
      }
      break;
    case btsHotFlat:
      DrawButtonBorderHotFlat(ACanvas, AButtonIndex, r, APenColor, ABrushColor);
      break;
    case btsUltraFlat:
    case btsOffice11:
      DrawButtonBorderUltraFlat(ACanvas, AButtonIndex, r, ABrushColor);
      break;
    default:
      break;
  }
  ABackgroundRect = r;
  AContentRect = r;
}

void TcxCustomEditViewInfo::GetHotFlatButtonColors(const TcxEditButtonViewInfo* B, TColor& APenColor,
                                                   TColor& ABrushColor) const {
  static constexpr TColor byState[] = {clBtnFace, clBtnFace, clBtnText, clBtnShadow};
  ABrushColor = B->Transparent ? BackgroundColor : byState[B->State];
  // A hot opaque button gets a clWindow pen on a clBtnShadow brush; a transparent one has the
  // editor's background behind it instead, so its pen is clBtnShadow.
  APenColor = B->State == ebsDisabled || B->State == ebsNormal ? clBtnText
              : B->Transparent && B->State == ebsSelected      ? clBtnShadow
                                                               : clWindow;
}

void TcxCustomEditViewInfo::DrawButtonBorderHotFlat(TcxCanvas* ACanvas, int AButtonIndex, TRect& R,
                                                    TColor& APenColor, TColor& ABrushColor) {
  TcxEditButtonViewInfo* b = Buttons[AButtonIndex];
  GetHotFlatButtonColors(b, APenColor, ABrushColor);
  // A button facing the content is framed on all sides. Others get a line in the background colour
  // on the side toward the content, so a right-hand button has dark lines at right, top and bottom
  // only.
  if (b->ContentSide) {
    DrawEditFrame(ACanvas, R, clBtnShadow);
  } else {
    const unsigned outer = b->LeftAlignment ? cxEditBorderLeft : cxEditBorderRight;
    const unsigned inner = b->LeftAlignment ? cxEditBorderRight : cxEditBorderLeft;
    DrawEditBorderLines(ACanvas, R, outer | cxEditBorderTop | cxEditBorderBottom, clBtnShadow);
    DrawEditBorderLines(ACanvas, R, inner, BackgroundColor);
  }
  DrawEditBorderLines(ACanvas, R, cxEditBorderLeft | cxEditBorderRight, BackgroundColor);
}

TColor TcxCustomEditViewInfo::GetUltraFlatButtonColor(const TcxEditButtonViewInfo* B) const {
  const bool office11 = B->Style == btsOffice11;
  // Comes before the state tests, so a transparent button keeps the editor's background even when
  // pressed or hot.
  if (B->Transparent) return BackgroundColor;
  if (B->State == ebsDisabled) return clBtnFace;
  if (B->State == ebsNormal) return office11 ? GetPainterOfKind(lfOffice11)->GetButtonFaceColor(cxbsNormal) : clBtnFace;
  return GetEditButtonHighlightColor(B->State == ebsPressed, office11);
}

void TcxCustomEditViewInfo::DrawButtonBorderUltraFlat(TcxCanvas* ACanvas, int AButtonIndex, TRect& R,
                                                      TColor& ABrushColor) {
  TcxEditButtonViewInfo* b = Buttons[AButtonIndex];
  const bool lit = b->State == ebsPressed || b->State == ebsSelected;
  ABrushColor = GetUltraFlatButtonColor(b);
  const TColor border = GetEditHighlightBorderColor(b->Style == btsOffice11);
  // An unlit button gets a frame in its own fill colour, which does not stand out. A lit one shows
  // the highlight border, in full when the editor has no border of its own.
  if (!lit || !HasOwnBorder) {
    const TColor frame = lit ? border : b->Transparent ? BackgroundColor : ABrushColor;
    DrawEditFrame(ACanvas, R, frame);
  } else {
    // Only the side toward the content: the editor's border draws the others.
    const unsigned side = b->LeftAlignment ? cxEditBorderRight : cxEditBorderLeft;
    DrawEditBorderLines(ACanvas, R, side, border);
  }
}

void TcxCustomEditViewInfo::DrawButtonContent(TcxCanvas* ACanvas, int AButtonIndex, const TRect& AContentRect,
                                              TColor APenColor, TColor, bool ANeedOffsetContent) {
  TcxEditButtonViewInfo* b = Buttons[AButtonIndex];
  const bool enabled = b->State != ebsDisabled;
  // The content of a pressed button moves one pixel right and down, except under a theme.
  const int offset = ANeedOffsetContent && !(NativeStyle && CanUseThemes()) ? 1 : 0;
  // Dots and arrows are placed inside the content; only glyphs and text need the clip.
  const bool clip = b->Kind == bkGlyph || b->Kind == bkText;
  if (clip) {
    ACanvas->SaveDeviceState();
    ACanvas->IntersectClipRectangle(AContentRect);
  }
  TRect r = OffsetRectBy(AContentRect, TPoint{offset, offset});
  if (UsesSkinPainter && Painter) {
    // The skin's button with its own arrow or dots; a glyph or caption goes on top.
    Painter->PaintEditButton(ACanvas, b->Bounds, EditButtonKindToSkinKind(b->Kind),
                             EditButtonStateToButtonState(b->State), b->LeftAlignment ? cxbpLeft : cxbpRight);
    if (b->Kind != bkGlyph && b->Kind != bkText) {
      if (clip) ACanvas->RestoreDeviceState();
      return;
    }
    // Drops the pressed offset: over a skin the glyph or caption stays where it is.
    r = AContentRect;
  }
  // A disabled mark is drawn twice, a light copy one pixel right and down and the dark one over
  // it, which gives the engraved look. The order matters where the two overlap.
  auto embossed = [&](auto draw) {
    if (enabled) {
      draw(r, APenColor);
    } else {
      draw(OffsetRectBy(r, TPoint{1, 1}), clBtnHighlight);
      draw(r, clBtnShadow);
    }
  };
  switch (b->Kind) {
    case bkEllipsis: {
      // A button wider than 11 pixels gets dots of 2, otherwise 1, with gaps of 2, so total is 10
      // or 7. In content from 80 to 96 the dots start at 83, 87 and 91.
      const int size = b->Bounds.Right - b->Bounds.Left > 11 ? 2 : 1;
      const int total = size * 3 + 2 * 2;
      embossed([&](const TRect& R, TColor color) {
        const int x = R.Left + (R.Right - R.Left - total) / 2, y = R.Top + (R.Bottom - R.Top - size) / 2;
        for (int i = 0; i < 3; ++i)
          FillRectWithCachedBrush(ACanvas, TRect{x + i * (size + 2), y, x + i * (size + 2) + size, y + size}, color);
      });
      break;
    }
    case bkDown: {
      const TSize arrow = ArrowHeadExtent(TSize{r.Right - r.Left, r.Bottom - r.Top}, adDown);
      embossed([&](const TRect& R, TColor color) {
        const int x = R.Left + (R.Right - R.Left - arrow.cx) / 2, y = R.Top + (R.Bottom - R.Top - arrow.cy) / 2;
        // The standard painter's arrow, as the drop-down button of every look shows it.
        GetPainterOfKind(lfStandard)->PaintArrow(ACanvas, TRect{x, y, x + arrow.cx, y + arrow.cy}, adDown, color);
      });
      break;
    }
    case bkGlyph:
      if (b->Glyph) {
        // Centred even when larger than the content: the offset turns negative and the clip cuts
        // both sides.
        const int x = r.Left + (r.Right - r.Left - b->Glyph->Width()) / 2;
        const int y = r.Top + (r.Bottom - r.Top - b->Glyph->Height()) / 2;
        DrawEditGlyph(ACanvas, x, y, nullptr, clNone, enabled, b->Glyph);
      }
      break;
    case bkText: {
      if (Font) ACanvas->SetFont(Font);
      static constexpr TcxTextFlags align[] = {cxAlignLeft, cxAlignRight, cxAlignHCenter};
      const TcxTextFlags flags =
          align[b->ContentAlignment] | cxSingleLine | cxShowPrefix | cxShowEndEllipsis | cxAlignVCenter;
      // A hosted button gives the text its full content height; a standalone one keeps a pixel
      // free at top and bottom.
      TRect text{r.Left + 1, IsHosted ? r.Top : r.Top + 1, r.Right - 1, IsHosted ? r.Bottom : r.Bottom - 1};
      ACanvas->Font()->SetColor(APenColor);
      ACanvas->DrawText(b->Caption, text, flags, enabled);
      break;
    }
  }
  if (clip) ACanvas->RestoreDeviceState();
}

void TcxCustomEditViewInfo::DrawButtonBackground(TcxCanvas* ACanvas, int AButtonIndex, const TRect& R,
                                                 TColor ABrushColor) {
  TcxEditButtonViewInfo* b = Buttons[AButtonIndex];
  const bool gradient = b->Style == btsOffice11 && b->Gradient && !b->Transparent && b->State != ebsDisabled &&
                        !UsesSkinPainter;
  if (!gradient) {
    FillRectWithCachedBrush(ACanvas, R, ABrushColor);
    return;
  }
  const TOffice11EditColors colors = Office11EditColors();
  const TOffice11ColorPair pair = b->State == ebsPressed  ? colors.Pressed
                                  : b->State == ebsSelected ? colors.Hot
                                                            : colors.Normal;
  // The gradient spans the editor's border height (a normal button one pixel
  // beyond it), so buttons of one editor shade alike whatever their frames.
  const int beyond = b->State == ebsNormal ? 1 : 0;
  // With a border rectangle from 1 to 21 a normal button's gradient runs from 0 to 22 and a hot
  // one's from 1 to 21. The clip below keeps the drawing within R.
  const TRect column{R.Left, BorderRect.Top - beyond, R.Right, BorderRect.Bottom + beyond};
  ACanvas->SaveDeviceState();
  ACanvas->IntersectClipRectangle(R);
  GradientFillRect(ACanvas->Handle(), column, pair.Color1, pair.Color2, false);
  ACanvas->RestoreDeviceState();
}

// Both results stay clDefault without a skin, which tells Calculate to use the style or theme.
// Enabled is read here, so Calculate sets it before calling.
void TcxCustomEditViewInfo::GetSkinColors(TColor& ABackground, TColor& AText) const {
  ABackground = clDefault;
  AText = clDefault;
  if (!UsesSkinPainter || !Painter) return;
  const TcxEditStateColorKind state = Enabled ? esckNormal : esckDisabled;
  ABackground = Painter->GetEditorBackgroundColorForState(state);
  AText = Painter->GetEditorTextColorForState(state);
}

// Not a plain query: with a canvas, a hosted editor's handler may draw while it is asked.
// PaintBackgroundAndBorder passes null to learn the kind without drawing.
int TcxCustomEditViewInfo::GetBackgroundKind(TcxCanvas* ACanvas, const TRect& R) {
  bool handled = false;
  if (IsHosted && OnDrawBackground && ACanvas) {
    // The hook draws as it answers, clipped to R so it cannot spill.
    ACanvas->SaveDeviceState();
    ACanvas->IntersectClipRectangle(R);
    try {
      OnDrawBackground(this, ACanvas, handled);
    } catch (...) {
      ACanvas->RestoreDeviceState();
      throw;
    }
    ACanvas->RestoreDeviceState();
  }
  auto* container = dynamic_cast<TcxContainer*>(Edit);
  const bool transparent = Transparent || (container && !IsHosted && container->IsTransparentContainer());
  return CalcEditBackgroundKind(IsHosted, handled, transparent, NativeStyle, NativeBackground);
}

void TcxCustomEditViewInfo::DrawBackgroundByKind(TcxCanvas* ACanvas, const TRect& R, bool AWithButtons,
                                                 const TRect& AButtonsRect) {
  ACanvas->SaveDeviceState();
  try {
    // Comes before GetBackgroundKind, so the handler called there is kept off the buttons as well.
    if (!AWithButtons && !IsEmptyRect(AButtonsRect)) ACanvas->ExcludeClipRectangle(AButtonsRect);
    auto* control = dynamic_cast<TWinControl*>(Edit);
    switch (GetBackgroundKind(ACanvas, R)) {
      case cxEditBackgroundStandard:
        // The class name fixes the call to this version, even where a derived class has its own.
        TcxCustomEditViewInfo::PaintBackgroundAndBorder(ACanvas);
        break;
      case cxEditBackgroundFill:
        FillRectWithCachedBrush(ACanvas, R, BackgroundColor);
        break;
      case cxEditBackgroundParent:
        if (control) PaintParentBackground(control, ACanvas, R, false);
        break;
      case cxEditBackgroundThemedParent:
        if (control) cxDrawThemeParentBackground(control, ACanvas, R);
        break;
      default:  // the hook drew it, or nothing shows
        break;
    }
  } catch (...) {
    // The clip must be undone on an exception too, or later drawing on this canvas would stay
    // restricted.
    ACanvas->RestoreDeviceState();
    throw;
  }
  ACanvas->RestoreDeviceState();
}
