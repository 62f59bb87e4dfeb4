// TcxGroupBox: panel style, extents, caption layout, painting, children's
// rectangle, the accelerator and the frame of a skinned non-client caption.
#include <algorithm>
#include <memory>

#include "cxEditPaintUtils_win.h"
#include "cxGroupBox_win.h"
#include "cxLookAndFeelPainters_native_win.h"
#include "cxLookAndFeelPainters_win.h"
#include "cxMessages.h"
#include "dxOffice11_win.h"
#include "dxThemeManager.h"

namespace {

// E holds a width for each side, not a rectangle: 0..100 with a left extent of 5 and a right one
// of 7 becomes 5..93.
TRect ShrinkBy(const TRect& R, const TRect& E) { return TRect{R.Left + E.Left, R.Top + E.Top, R.Right - E.Right, R.Bottom - E.Bottom}; }

bool IsEmpty(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }

// The accelerator mark is not part of the visible text, so "&File" is measured as "File". An empty
// caption still gets the height of a text line, taken from sample letters.
TSize CaptionTextSize(TFont* AFont, const String& ACaption) {
  const String text = RemoveAccelChars(ACaption);
  return TSize{FontTextWidth(AFont, text), FontTextHeight(AFont, text.empty() ? String(L"Wg") : text)};
}

}  // namespace

// --- Panel style ----------------------------------------------------------------------------------
TPersistent* TcxPanelStyle::GetOwner() { return FOwner; }

void TcxPanelStyle::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TcxPanelStyle*>(Source)) {
    // The fields are written directly, not through the setters, so the copy costs one layout. It
    // is forced, because a panel that has just become inactive needs a new layout as well.
    FActive = source->FActive;
    FCaptionIndent = source->FCaptionIndent;
    FWordWrap = source->FWordWrap;
    FOfficeBackgroundKind = source->FOfficeBackgroundKind;
    Changed(true);
    return;
  }
  TPersistent::Assign(Source);
}

// Settings of an inactive panel style don't show, so changing them causes no layout unless AAlways
// is set. Without an owner nothing happens.
void TcxPanelStyle::Changed(bool AAlways) {
  if (FOwner && (AAlways || FActive)) FOwner->LayoutChanged();
}

void TcxPanelStyle::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  // Forced, because on switching off FActive is already false and the plain call would skip the
  // layout.
  Changed(true);
}

void TcxPanelStyle::SetBorderWidth(int Value) {
  if (FBorderWidth == Value) return;
  FBorderWidth = std::max(Value, 0);
  Changed();
}

void TcxPanelStyle::SetCaptionIndent(int Value) {
  // Clamped before the comparison, so a value below the minimum changes nothing when the minimum
  // is already set.
  Value = std::max(Value, cxGroupBoxMinCaptionIndent);
  if (FCaptionIndent == Value) return;
  FCaptionIndent = Value;
  Changed();
}

void TcxPanelStyle::SetOfficeBackgroundKind(TcxPanelOffice11BackgroundKind Value) {
  if (FOfficeBackgroundKind == Value) return;
  FOfficeBackgroundKind = Value;
  // DrawBackground uses the kind only for an Office 11 panel; under other looks the value is
  // stored without a new layout.
  if (FActive && FOwner && FOwner->Style()->LookAndFeel()->Kind() == lfOffice11) FOwner->LayoutChanged();
}

void TcxPanelStyle::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  Changed();
}

// --- Properties -----------------------------------------------------------------------------------
TClass TcxCustomGroupBoxProperties::GetContainerClass() { return TcxGroupBox::StaticClass(); }
TClass TcxCustomGroupBoxProperties::GetViewDataClass() { return TcxGroupBoxViewData::StaticClass(); }
// Calculate casts its view info to TcxGroupBoxViewInfo without a test, so a class returned by an
// override must derive from it.
TClass TcxCustomGroupBoxProperties::GetViewInfoClass() { return TcxGroupBoxViewInfo::StaticClass(); }

TcxCustomEditViewData* TcxCustomGroupBoxProperties::CreateViewData(TcxContainerStyle* AStyle, bool AIsHosted, bool) {
  return new TcxGroupBoxViewData(this, AStyle, AIsHosted);
}

// Centres the glyph vertically and puts it at one end. taRightJustify means glyph on the left, any
// other alignment glyph on the right. With bounds of 100 by 20 and a glyph of 13 by 13, the top is
// (20 - 13) / 2 = 3, and the left is 0 or 87.
void TcxGroupBoxButtonViewInfo::GetGlyphRect(const TSize& AGlyphSize, TRect& ARect, TAlignment AAlignment) const {
  const int top = Bounds.Top + (Bounds.Bottom - Bounds.Top - AGlyphSize.cy) / 2;
  const int left = AAlignment == taRightJustify ? Bounds.Left : Bounds.Right - AGlyphSize.cx;
  ARect = TRect{left, top, left + AGlyphSize.cx, top + AGlyphSize.cy};
}

// --- View data ------------------------------------------------------------------------------------
TcxGroupBoxExtentParams TcxGroupBoxViewData::ExtentParams() {
  // Collects the inputs for the border extent, the client extent and the caption layout in one
  // place, so that all three work from the same facts about the box.
  TcxGroupBoxExtentParams p;
  // The base's version is named on purpose: this class's GetBorderExtent() calls ExtentParams()
  // and would recurse without end.
  p.BorderExtent = TcxCustomEditViewData::GetBorderExtent();
  p.Standalone = !IsHosted;
  // Without a box only the border and the standalone flag are known; the other fields keep their
  // defaults.
  if (!Box) return p;
  p.PanelStyle = Box->PanelStyle()->Active();
  p.Alignment = Box->Alignment();
  p.CaptionTextHeight = FontTextHeight(Box->CaptionFont(), L"Wg");
  p.Shadow = HasShadow();
  p.Skinned = IsSkinned();
  if (p.Skinned) {
    TcxCustomLookAndFeelPainterClass skin = Style->LookAndFeel()->CurrentSkinPainter();
    const TcxGroupBoxCaptionPosition position = GroupBoxAlignmentToCaptionPosition(p.Alignment);
    p.SkinFrameExtents = p.PanelStyle ? skin->GetGroupBoxPanelBorderExtents()
                                      : skin->GetGroupBoxFrameExtents(false, position);
    p.SkinCaptionBand = CalcGroupBoxSkinCaptionBand(p.Alignment, skin->GetGroupBoxFrameExtents(true, position));
    p.NonClientCaption = Box->IsNonClientCaption();
  }
  return p;
}

TRect TcxGroupBoxViewData::GetBorderExtent() { return CalcGroupBoxBorderExtent(ExtentParams()); }

TRect TcxGroupBoxViewData::GetClientExtent() { return CalcGroupBoxClientExtent(ExtentParams()); }

// The box and the base must both agree before a shadow is counted.
bool TcxGroupBoxViewData::HasShadow() { return Box && Box->HasShadow() && TcxCustomEditViewData::HasShadow(); }

// Only the ultra-flat and Office 11 borders get a highlight colour, and a disabled box shows them
// in the button shadow colour. Other styles use the colour set in the style.
TColor TcxGroupBoxViewData::GetBorderColor(bool) {
  const TcxEditBorderStyle style = TcxEditBorderStyle(Style->BorderStyle());
  if (style != ebsUltraFlat && style != ebsOffice11) return Style->BorderColor();
  return State.Enabled ? GetEditHighlightBorderColor(style == ebsOffice11) : TColor(clBtnShadow);
}

// Runs the base's calculation, copies the box's settings into the view info for painting, then
// lays out the caption in one of three ways: panel, skinned or framed. Without a box it stops
// early, and a hosted one gets no caption layout.
void TcxGroupBoxViewData::Calculate(TcxCanvas* ACanvas, const TRect& ABounds, const TPoint& P, int AButtonCode,
                                    TShiftState AShift, TcxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  // A group box is never hot or focused: only enabled or not.
  State.Focused = false;
  TcxCustomEditViewData::Calculate(ACanvas, ABounds, TPoint{-1, -1}, 0, TShiftState{}, AViewInfo, AIsMouseEvent);
  (void)P;
  (void)AButtonCode;
  (void)AShift;
  auto* v = static_cast<TcxGroupBoxViewInfo*>(AViewInfo);
  v->ContainerState = State.Enabled ? ContainerStateNormal : ContainerStateDisabled;
  v->Box = Box;
  v->IsDesigning = State.DesignTime;
  if (!Box) return;
  const TcxGroupBoxExtentParams params = ExtentParams();
  v->Alignment = params.Alignment;
  v->PanelStyle = params.PanelStyle;
  v->PanelBorderWidth = Box->PanelStyle()->BorderWidth();
  v->PanelWordWrap = Box->PanelStyle()->WordWrap();
  v->OfficeBackgroundKind = Box->PanelStyle()->OfficeBackgroundKind();
  v->Caption = Box->Caption();
  v->CaptionFont = Box->CaptionFont();
  v->Ctl3D = Box->Ctl3D();
  v->HasShadowFrame = params.Shadow;
  // The shadow is carried by HasShadowFrame instead, which DrawBackground and DrawFrame read.
  v->Shadow = false;
  v->ClientRect = ShrinkBy(ABounds, CalcGroupBoxClientExtent(params));
  // Cleared before the early returns, so a rectangle from a former calculation cannot outlive a
  // removed caption.
  v->CaptionRect = v->CaptionTextRect = TRect{};
  if (IsHosted) return;
  const int width = ABounds.Right - ABounds.Left, height = ABounds.Bottom - ABounds.Top;
  const bool hasCaption = !v->Caption.empty();
  if (params.PanelStyle) {
    TRect bounds = ABounds;
    if (params.Shadow) {
      // The shadow takes a strip at the right and bottom; the caption is placed in what remains.
      bounds.Right -= cxGroupBoxShadowSize;
      bounds.Bottom -= cxGroupBoxShadowSize;
    }
    const int border = GetContainerBorderWidth(TcxContainerBorderStyle(Style->BorderStyle()), nullptr);
    bounds = CalcGroupBoxPanelCaptionBounds(bounds, params.Alignment, Style->BorderShown() ? border : 0,
                                            Box->PanelStyle()->CaptionIndent());
    TRect measured{0, 0, bounds.Right - bounds.Left, 0};
    if (hasCaption) {
      // A screen device context is enough, since the text is only measured here.
      HDC dc = GetDC(nullptr);
      HGDIOBJ old = SelectObject(dc, v->CaptionFont->Handle());
      // The starting width matters for wrapped text: DrawTextW breaks lines at it and returns the
      // height needed. For a single line it returns the text's own width.
      RECT r{0, 0, measured.Right, 0};
      // Measured at the top: with vertical centring the system shrinks the result.
      const unsigned flags = Box->GetPanelTextFlags() & ~unsigned(DT_VCENTER | DT_BOTTOM);
      DrawTextW(dc, v->Caption.c_str(), int(v->Caption.size()), &r, flags | DT_CALCRECT);
      // The former font goes back before the context is released, so that the box's font does not
      // stay selected in it.
      SelectObject(dc, old);
      ReleaseDC(nullptr, dc);
      measured = TRect{0, 0, int(r.right - r.left), int(r.bottom - r.top)};
      v->CaptionTextRect = PlaceGroupBoxPanelCaption(bounds, TSize{measured.Right, measured.Bottom}, params.Alignment);
      // Clipped to the caption's bounds, not to the measured text: letters of
      // a substituted font may reach beyond the measured height.
      v->CaptionRect = bounds;
    }
    return;
  }
  if (params.Skinned) {
    TcxCustomLookAndFeelPainterClass skin = Style->LookAndFeel()->CurrentSkinPainter();
    TcxGroupBoxSkinnedCaptionParams sp;
    sp.Width = width;
    sp.Height = height;
    sp.Alignment = params.Alignment;
    const TSize text = CaptionTextSize(v->CaptionFont, v->Caption);
    // At least the height of a line with a capital and a descender, so the caption band does not
    // shrink for text made of low letters or for an empty caption.
    sp.TextSize = TSize{text.cx, std::max(int(text.cy), FontTextHeight(v->CaptionFont, L"Qq"))};
    sp.CaptionPartExtents = skin->GetGroupBoxFrameExtents(true, GroupBoxAlignmentToCaptionPosition(params.Alignment));
    sp.NonClientCaption = params.NonClientCaption;
    const TcxGroupBoxCaptionLayout layout = CalcGroupBoxSkinnedCaption(sp);
    v->CaptionRect = layout.CaptionRect;
    v->CaptionTextRect = layout.CaptionTextRect;
    v->BorderRect = layout.BorderRect;
    // The handler receives the thickness by reference and may change it. Only CaptionRect follows;
    // the text and border rectangles stay as laid out above.
    if (Box->OnMeasureCaptionHeight) {
      int thickness = GroupBoxCaptionBandThickness(v->CaptionRect, params.Alignment);
      Box->OnMeasureCaptionHeight(Box, skin, thickness);
      v->CaptionRect = ResizeGroupBoxCaptionBand(v->CaptionRect, params.Alignment, thickness);
    }
    return;
  }
  const TRect r = CalcGroupBoxFramedCaptionRect(params.Alignment, width, height,
                                                CaptionTextSize(v->CaptionFont, v->Caption), params.Shadow, hasCaption);
  // In the framed look the text rectangle is also the gap in the frame: PaintBackgroundAndBorder
  // excludes it before the frame is drawn.
  v->CaptionRect = v->CaptionTextRect = r;
}

// --- View info: painting --------------------------------------------------------------------------
void TcxGroupBoxViewInfo::DrawBackground(TcxCanvas* ACanvas, TcxCustomLookAndFeelPainterClass ASkin) {
  // Tries three ways in turn, each returning when done: the skin, then the native style or an
  // Office 11 panel, then the plain fill with its shadow. The parent's background is painted only
  // when there is a control to ask for it.
  TWinControl* control = Box;
  const TcxLookAndFeelKind kind = LookAndFeel ? LookAndFeel->Kind() : lfStandard;
  TRect panel = Bounds;
  if (HasShadowFrame) {
    panel.Right -= cxGroupBoxShadowSize;
    panel.Bottom -= cxGroupBoxShadowSize;
  }
  if (ASkin) {
    // A panel fills everything but the shadow, a bordered box only its border rectangle, and a
    // borderless one all its bounds.
    TRect r = PanelStyle ? panel : EditBorderStyle != ebsNone ? BorderRect : Bounds;
    // A handler that reports the background as done replaces all the skin's drawing below.
    if (Box && Box->DoCustomDrawContentBackground(ACanvas, ASkin)) return;
    const TcxGroupBoxCaptionPosition position =
        Caption.empty() ? cxgpCenter : GroupBoxAlignmentToCaptionPosition(Alignment);
    if (PanelStyle) {
      ASkin->DrawGroupBoxPanelStyle(ACanvas, r, EditBorderStyle != ebsNone);
    } else if (EditBorderStyle != ebsNone) {
      // Transparent skin parts let the parent show through, so its background must be there before
      // the content is drawn.
      if (control && (ASkin->IsGroupBoxPartTransparent(false, position) || ASkin->IsGroupBoxPartTransparent(true, position)))
        PaintParentBackground(control, ACanvas, Bounds, false);
      ASkin->DrawGroupBoxContent(ACanvas, r, position, Edges);
    } else {
      ASkin->DrawGroupBoxBackground(ACanvas, r, Bounds);
    }
    return;
  }
  const bool office11Panel = PanelStyle && kind == lfOffice11 && !NativeStyle;
  if (NativeStyle || office11Panel) {
    if (PanelStyle) {
      TcxCustomLookAndFeelPainterClass painter = LookPainter();
      // Leaves the border strip out of the fill; DrawFrame paints the native border separately.
      if (EditBorderStyle != ebsNone) panel = ShrinkBy(panel, TRect{painter->GetBorderWidth(), painter->GetBorderWidth(),
                                                                    painter->GetBorderWidth(), painter->GetBorderWidth()});
      // Both colours start as the background colour. Transparency is decided first, then the
      // Office 11 colours; a native background shows the parent's and leaves without filling.
      TColor color1 = BackgroundColor, color2 = BackgroundColor;
      if (Transparent) {
        color1 = color2 = clDefault;
      } else if (office11Panel) {
        if (OfficeBackgroundKind == pobkGradient) {
          color1 = Office11ToolbarColor1();
          color2 = Office11ToolbarColor2();
        } else if (OfficeBackgroundKind == pobkOffice11Color) {
          color1 = color2 = BlendColors(Office11ToolbarColor1(), Office11ToolbarColor2(), 50);
        }
      } else if (NativeBackground && control) {
        cxDrawThemeParentBackground(control, ACanvas, panel);
        return;
      }
      painter->PaintGroupBoxCaptionArea(ACanvas, control, panel, color1, color2);
      return;
    }
    if (Transparent) {
      if (control) PaintParentBackground(control, ACanvas, Bounds, false);
    } else if (NativeBackground && control &&
               IsThemeBackgroundPartiallyTransparent(AcquireThemeHandle(totButton), 4, Enabled ? 1 : 2)) {
      cxDrawThemeParentBackground(control, ACanvas, Bounds);
    } else {
      ACanvas->FillRect(Bounds, BackgroundColor);
    }
    return;
  }
  if (HasShadowFrame) {
    TRect frame = PanelStyle ? Bounds : BorderRect;
    // BorderRect lies inside the border, so the frame grows by the border on each side and by the
    // shadow at the right and bottom. With a border of 2, a rectangle from 2 to 98 becomes 0 to
    // 100 plus the shadow.
    if (!PanelStyle) frame = TRect{frame.Left - BorderWidth, frame.Top - BorderWidth, frame.Right + BorderWidth + cxGroupBoxShadowSize,
                                   frame.Bottom + BorderWidth + cxGroupBoxShadowSize};
    PaintContainerShadow(ACanvas, frame);
  }
  if (Transparent) {
    if (control) PaintParentBackground(control, ACanvas, Bounds, false);
  } else {
    ACanvas->FillRect(Bounds, BackgroundColor);
  }
}

// Serves two callers: the normal painting and PaintNonClientCaption, which draws on the window's
// frame. It therefore relies only on the given canvas and on rectangles in client coordinates.
void TcxGroupBoxViewInfo::DrawCaption(TcxCanvas* ACanvas) {
  if (Caption.empty()) return;
  ACanvas->SaveDeviceState();
  ACanvas->IntersectClipRectangle(CaptionRect);
  TcxCustomLookAndFeelPainterClass skin = UsesSkinPainter ? Painter : nullptr;
  // The handler always gets a painter, the skin or else the look's own. If it reports the caption
  // as done, neither band nor text is drawn; the clip set above holds for it too.
  if (!(Box && Box->DoCustomDrawCaption(ACanvas, skin ? skin : LookPainter()))) {
    if (CaptionFont) ACanvas->SetFont(CaptionFont);
    TColor color = TextColor;
    if (skin || NativeStyle) {
      TcxCustomLookAndFeelPainterClass painter = skin ? skin : LookPainter();
      const TColor painterColor =
          PanelStyle ? painter->GetGroupBoxPanelTextColor()
                     : painter->GetGroupBoxCaptionTextColor(Enabled, GroupBoxAlignmentToCaptionPosition(Alignment));
      // clDefault means the painter has no colour of its own, so the style's text colour stays.
      if (painterColor != clDefault) color = painterColor;
    }
    ACanvas->Font()->SetColor(color);
    if (skin && !PanelStyle) {
      // Without a border the band is grown towards the content by the frame's extent. The clip
      // stays at CaptionRect, so the part of the band that reaches beyond it is cut off.
      TRect band = CaptionRect;
      if (EditBorderStyle == ebsNone) {
        const TRect e = skin->GetGroupBoxFrameExtents(false, GroupBoxAlignmentToCaptionPosition(Alignment));
        switch (GroupBoxAlignmentToCaptionPosition(Alignment)) {
          case cxgpTop: band.Bottom += e.Bottom; break;
          case cxgpBottom: band.Top -= e.Top; break;
          case cxgpLeft: band.Right += e.Right; break;
          case cxgpRight: band.Left -= e.Left; break;
          default: break;
        }
      }
      skin->DrawGroupBoxCaption(ACanvas, band, GroupBoxAlignmentToCaptionPosition(Alignment));
    }
    if (PanelStyle) {
      // The panel caption goes through the canvas's text routine, placed by
      // the panel's flags inside its measured rectangle.
      const unsigned dt = Box->GetPanelTextFlags();
      // Translates the system's text flags: DT_CENTER, DT_VCENTER and DT_WORDBREAK become
      // cxAlignHCenter, cxAlignVCenter and cxWordBreak. DT_LEFT and DT_TOP are zero and cannot be
      // tested, so they are what remains when the other flags are absent.
      TcxTextFlags flags = cxShowPrefix;
      flags |= (dt & DT_CENTER) ? cxAlignHCenter : (dt & DT_RIGHT) ? cxAlignRight : cxAlignLeft;
      flags |= (dt & DT_VCENTER) ? cxAlignVCenter : (dt & DT_BOTTOM) ? cxAlignBottom : cxAlignTop;
      flags |= (dt & DT_WORDBREAK) ? cxWordBreak : cxSingleLine;
      // A clear brush keeps the text from painting a box behind itself; the solid one is put back
      // afterwards.
      ACanvas->Brush()->SetStyle(bsClear);
      ACanvas->DrawTextInRect(Caption, CaptionTextRect, flags);
      ACanvas->Brush()->SetStyle(bsSolid);
    } else {
      DrawGroupBoxCaptionText(ACanvas, Caption, CaptionTextRect, Alignment, false, DT_SINGLELINE | DT_LEFT | DT_TOP);
    }
  }
  ACanvas->RestoreDeviceState();
}

void TcxGroupBoxViewInfo::DrawFrame(TcxCanvas* ACanvas, TcxCustomLookAndFeelPainterClass ASkin) {
  // With a skin, frame and background are drawn together in DrawBackground.
  if (ASkin) return;
  if (NativeStyle) {
    if (PanelStyle) {
      if (EditBorderStyle != ebsNone) {
        TRect panel = Bounds;
        LookPainter()->PaintControlBorder(ACanvas, panel);
      }
      return;
    }
    const int qq = CaptionFont ? FontTextHeight(CaptionFont, L"Qq") : 0;
    const TRect frame = CalcGroupBoxNativeFrameRect(Bounds, Alignment, qq);
    // The position passed is fixed; the gap for the caption comes from the clip set in
    // PaintBackgroundAndBorder.
    TcxWinXPLookAndFeelPainter::Instance()->PaintGroupBoxFrame(ACanvas, frame, Enabled, cxgpCenter, cxBordersAll);
    return;
  }
  TRect frame = BorderRect;
  if (PanelStyle) {
    frame = Bounds;
    if (HasShadowFrame) {
      frame.Right -= cxGroupBoxShadowSize;
      frame.Bottom -= cxGroupBoxShadowSize;
    }
  } else {
    // Only sides present in Edges grow by the border. With a border of 2 and no left edge, 2..98
    // becomes 2..100.
    if (Edges.Contains(bLeft)) frame.Left -= BorderWidth;
    if (Edges.Contains(bTop)) frame.Top -= BorderWidth;
    if (Edges.Contains(bRight)) frame.Right += BorderWidth;
    if (Edges.Contains(bBottom)) frame.Bottom += BorderWidth;
  }
  TcxGroupBoxFrameParams p;
  p.BorderStyle = EditBorderStyle;
  p.Ctl3D = Ctl3D;
  p.BorderColor = BorderColor;
  p.BackgroundColor = BackgroundColor;
  p.Edges = Edges;
  p.Enabled = Enabled;
  p.Position = GroupBoxAlignmentToCaptionPosition(Alignment);
  PaintGroupBoxFrameByBorderStyle(ACanvas, frame, p);
}

// True for a skin and for an Office 11 panel without native style. These conditions repeat those
// in DrawBackground and must be kept in step with them.
bool TcxGroupBoxViewInfo::DrawsCustomBackground() const {
  if (IsHosted) return false;
  if (UsesSkinPainter && Painter) return true;
  return PanelStyle && !NativeStyle && LookAndFeel && LookAndFeel->Kind() == lfOffice11;
}

void TcxGroupBoxViewInfo::PaintBackgroundAndBorder(TcxCanvas* ACanvas) {
  if (IsHosted) {
    DrawBackgroundByKind(ACanvas, Bounds, true, TRect{});
    return;
  }
  TcxCustomLookAndFeelPainterClass skin = UsesSkinPainter ? Painter : nullptr;
  // Each step gets its own saved state, so a clip or brush changed while drawing the background
  // does not affect the caption or the frame.
  ACanvas->SaveDeviceState();
  DrawBackground(ACanvas, skin);
  ACanvas->RestoreDeviceState();
  DrawCaption(ACanvas);
  ACanvas->SaveDeviceState();
  // Keeps the frame line from running through the caption. A panel's caption lies inside the
  // border, so its frame needs no gap.
  if (!PanelStyle && !IsEmpty(CaptionRect)) ACanvas->ExcludeClipRectangle(CaptionRect);
  DrawFrame(ACanvas, skin);
  ACanvas->RestoreDeviceState();
}

// --- Control --------------------------------------------------------------------------------------
TcxCustomGroupBox::TcxCustomGroupBox(TComponent* AOwner)
    : TcxCustomGroupBox(AOwner, false, TcxCustomGroupBoxProperties::StaticClass()) {}

TcxCustomGroupBox::TcxCustomGroupBox(TComponent* AOwner, bool AIsHosted, TClass APropertiesClass)
    : TcxCustomEdit(AOwner, AIsHosted, APropertiesClass) {
  // Reaches this class's Initialize only, as the derived part does not exist yet; a derived class
  // has to call its own from its constructor.
  Initialize();
}

TcxCustomGroupBox::~TcxCustomGroupBox() {
  delete FPanelStyle;
  // Set to null, not just deleted, because LayoutChanged, HasShadow and others test the pointer to
  // learn whether the box is complete.
  FPanelStyle = nullptr;
  delete FCaptionFont;
  FCaptionFont = nullptr;
}

// The base's part ran in its own constructor; the box's part runs once the box exists.
void TcxCustomGroupBox::Initialize() {
  // The panel style is made last and so marks the box as complete. A second call stops here, and
  // until then LayoutChanged ignores whatever the setters below set off.
  if (FPanelStyle) return;
  TControlStyle style = ControlStyle();
  style.Include(csAcceptsControls);
  style.Include(csCaptureMouse);
  style.Include(csClickEvents);
  SetControlStyle(style);
  SetAutoSize(false);
  SetBounds(Left(), Top(), 185, 105);
  FCaptionFont = new TFont();
  UpdateCaptionFont();
  SetTabStop(false);
  SetParentColor(true);
  FPanelStyle = CreatePanelStyle();
}

void TcxCustomGroupBox::InitializeViewData(TcxCustomEditViewData* AViewData) {
  TcxCustomEdit::InitializeViewData(AViewData);
  AViewData->State.Focused = false;
  // Without this link ExtentParams knows only the border, and Calculate stops before it has a
  // caption.
  if (auto* data = dynamic_cast<TcxGroupBoxViewData*>(AViewData)) data->Box = this;
}

void TcxCustomGroupBox::UpdateCaptionFont() {
  // The caption font is a copy of the style's effective font and does not follow it by itself, so
  // style and layout changes call this again.
  if (FCaptionFont) FCaptionFont->Assign(Style()->GetEffectiveFont());
}

void TcxCustomGroupBox::SetAlignment(TcxCaptionAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  LayoutChanged();
}

void TcxCustomGroupBox::SetPanelStyle(TcxPanelStyle* Value) {
  // Copies the settings into the box's own object; the caller keeps Value.
  FPanelStyle->Assign(Value);
  LayoutChanged();
}

void TcxCustomGroupBox::LayoutChanged() {
  // Does nothing before Initialize has finished or once destruction has begun.
  if (!FPanelStyle || IsEditDestroying()) return;
  // The order counts: the caption is measured with the font, so the font comes before the view
  // state, and the frame is settled before the children are aligned within it.
  UpdateCaptionFont();
  RefreshViewStateAtCursor(this, false);
  UpdateFrame();
  Realign();
  Invalidate();
}

// True for an inactive panel style with a skin and a caption that is not centred, if the box
// allows it. Only top and left captions then move into the frame, as NonClientCaptionMargins gives
// zeros for the rest.
bool TcxCustomGroupBox::IsNonClientCaption() {
  TcxLookAndFeel* lookAndFeel = Style()->LookAndFeel();
  return FPanelStyle && !FPanelStyle->Active() && CanUseNonClientCaption() && lookAndFeel &&
         lookAndFeel->CurrentSkinPainter() && !Caption().empty() && FAlignment != alCenterCenter;
}

void TcxCustomGroupBox::UpdateFrame() {
  if (!HandleAllocated()) return;
  // Neither size nor position changes; SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE, where
  // the caption margins are applied.
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // Posted, not sent, so the redraw and the new alignment come after the work now in progress.
  PostMessageW(Handle(), CXM_GROUPBOXREFRAME, 0, 0);
}

// Gives the strip that the caption takes from the client area: a band of 20 at the top yields (0,
// 20, 0, 0).
TRect TcxCustomGroupBox::NonClientCaptionMargins() {
  if (!IsNonClientCaption()) return TRect{};
  const TcxGroupBoxCaptionPosition position = GroupBoxAlignmentToCaptionPosition(FAlignment);
  TcxCustomLookAndFeelPainterClass skin = Style()->LookAndFeel()->CurrentSkinPainter();
  const int band = CalcGroupBoxSkinCaptionBand(FAlignment, skin->GetGroupBoxFrameExtents(true, position));
  if (position == cxgpTop) return TRect{0, band, 0, 0};
  if (position == cxgpLeft) return TRect{band, 0, 0, 0};
  return TRect{};
}

void TcxCustomGroupBox::PaintNonClientCaption() {
  const TRect margins = NonClientCaptionMargins();
  if (!HandleAllocated() || (margins.Left == 0 && margins.Top == 0)) return;
  // The window's context covers the frame as well; a client context would not reach the band.
  HDC dc = GetWindowDC(Handle());
  if (!dc) return;
  {
    TCanvas canvas;
    canvas.SetHandle(dc);
    TcxCanvas cx(&canvas);
    const TRect band = margins.Top > 0 ? TRect{0, 0, Width(), margins.Top} : TRect{0, 0, margins.Left, Height()};
    // Set while the origin is still at the window's corner; after the shift below the same numbers
    // would mean other pixels.
    IntersectClipRect(dc, band.Left, band.Top, band.Right, band.Bottom);
    // The view info's coordinates are the client area's.
    SetWindowOrgEx(dc, -margins.Left, -margins.Top, nullptr);
    GroupViewInfo()->DrawCaption(&cx);
    // The canvas lets go of the handle before it is destroyed, as the context is released
    // separately below.
    canvas.SetHandle(nullptr);
  }
  ReleaseDC(Handle(), dc);
}

bool TcxCustomGroupBox::HasShadow() {
  TcxLookAndFeel* lookAndFeel = Style()->LookAndFeel();
  const bool native = TcxCustomEditViewData::UsesNativeBorder(lookAndFeel);
  const bool skinned = lookAndFeel && lookAndFeel->CurrentSkinPainter();
  return FPanelStyle && GroupBoxHasShadow(Style()->Shadow(), FPanelStyle->Active(), FAlignment, native, skinned);
}

bool TcxCustomGroupBox::UsesNativeBackground() {
  return TcxCustomEditViewData::UsesNativeBorder(Style()->LookAndFeel()) && ParentBackground() && !IsHosted() &&
         !Transparent();
}

TcxContainerStyle* TcxCustomGroupBox::GetStyleForState(TcxContainerState AState) {
  // Hot and focused states get the normal style, in line with Calculate, which tells only enabled
  // from disabled.
  return (AState & ContainerStateDisabled) ? StyleDisabled() : Style();
}

void TcxCustomGroupBox::StyleChanged(TObject* Sender) {
  UpdateCaptionFont();
  TcxCustomEdit::StyleChanged(Sender);
  // FFrameMargins holds what WM_NCCALCSIZE last applied, so the frame is recalculated only when
  // the margins differ and not on every change of colour or font.
  if (HandleAllocated() && FPanelStyle) {
    // A skin set or taken away moves the caption band into the frame or out of it.
    if (NonClientCaptionMargins() != FFrameMargins) UpdateFrame();
    Realign();
  }
}

TcxContainerStyleValues TcxCustomGroupBox::GetUnstoredStyleValues() {
  TcxContainerStyleValues values = TcxCustomEdit::GetUnstoredStyleValues();
  values.Include(svHotTrack);
  return values;
}

// Builds temporary view data for each call and frees it on return. View data of another class
// gives zero extents.
TRect TcxCustomGroupBox::ClientExtent() {
  std::unique_ptr<TcxCustomEditViewData> data(CreateViewData());
  auto* groupData = dynamic_cast<TcxGroupBoxViewData*>(data.get());
  return groupData ? groupData->GetClientExtent() : TRect{};
}

void TcxCustomGroupBox::AdjustClientRect(TRect& Rect) {
  if (!FPanelStyle) {
    TcxCustomEdit::AdjustClientRect(Rect);
    return;
  }
  // The incoming rectangle is replaced, not narrowed: the result comes from the full size, the
  // extents and the panel's border.
  Rect = CalcGroupBoxClientRect(Width(), Height(), ClientExtent(), FPanelStyle->Active(), FPanelStyle->BorderWidth());
}

void TcxCustomGroupBox::GetBorderBounds(TRect& R) {
  TRect inherited = R;
  TcxCustomEdit::GetBorderBounds(inherited);
  if (!FPanelStyle) {
    R = inherited;
    return;
  }
  R = CalcGroupBoxBorderBounds(TRect{0, 0, Width(), Height()}, inherited, FPanelStyle->Active(), HasShadow(),
                               FAlignment);
}

void TcxCustomGroupBox::GetRegionMargins(TRect& AMargins) {
  TcxCustomEdit::GetRegionMargins(AMargins);
  const TcxGroupBoxCaptionPosition position = GroupBoxAlignmentToCaptionPosition(FAlignment);
  // Top and left captions push the border inwards, so the margin on that side is taken from
  // BorderRect; the others stay as the base set them.
  if (position == cxgpTop) AMargins.Top = EditViewInfo()->BorderRect.Top;
  if (position == cxgpLeft) AMargins.Left = EditViewInfo()->BorderRect.Left;
}

void TcxCustomGroupBox::CreateHandle() {
  TcxCustomEdit::CreateHandle();
  // Earlier calls of UpdateFrame had no window to act on, so the margins are applied once it
  // exists.
  UpdateFrame();
}

bool TcxCustomGroupBox::DoCustomDrawCaption(TcxCanvas* ACanvas, TcxCustomLookAndFeelPainterClass APainter) {
  // Without a handler this stays false and the standard drawing goes ahead.
  bool done = false;
  if (OnCustomDrawCaption) OnCustomDrawCaption(this, ACanvas, APainter, done);
  return done;
}

bool TcxCustomGroupBox::DoCustomDrawContentBackground(TcxCanvas* ACanvas, TcxCustomLookAndFeelPainterClass APainter) {
  bool done = false;
  if (OnCustomDrawContentBackground) OnCustomDrawContentBackground(this, ACanvas, APainter, done);
  return done;
}

void TcxCustomGroupBox::Paint() {
  bool done = false;
  if (OnCustomDraw) OnCustomDraw(this, done);
  if (!done) TcxCustomEdit::Paint();
}

void TcxCustomGroupBox::Resize() {
  TcxCustomEdit::Resize();
  // The band in the frame runs along the whole width or height, so the frame must be repainted
  // when the size changes.
  if (IsNonClientCaption() && HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// The accelerator in the caption moves the focus to the first child in tab order. With the caption
// "&Options", Alt+O counts as handled even if there is no child to take the focus.
void TcxCustomGroupBox::CMDialogChar(TMessage& Message) {
  if (IsAccel(WPARAM(Message.WParam), Caption()) && CanFocus()) {
    // Up only while the focus moves, so code run by SetFocus can tell an accelerator from other
    // causes; it is lowered on an exception too.
    FDialogChar = true;
    try {
      if (TWinControl* first = FindNextControl(nullptr, true, true, false)) first->SetFocus();
    } catch (...) {
      FDialogChar = false;
      throw;
    }
    FDialogChar = false;
    Message.Result = 1;
    return;
  }
  // Goes straight to the base's Dispatch; this class's own would come back here without end.
  TcxCustomEdit::Dispatch(Message);
}

void TcxCustomGroupBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_DIALOGCHAR: CMDialogChar(Message); return;
    // Posted by UpdateFrame. The window may be gone by the time the message is handled, hence the
    // test before the redraw.
    case CXM_GROUPBOXREFRAME:
      if (HandleAllocated())
        RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
      Realign();
      return;
    case WM_NCCALCSIZE: {
      // The base computes the usual client rectangle first, and the margins are then taken off it:
      // a top of 100 with a band of 20 becomes 120.
      TcxCustomEdit::Dispatch(Message);
      // The proposed client rectangle comes first in both forms of the message.
      const TRect margins = NonClientCaptionMargins();
      auto* client = reinterpret_cast<RECT*>(Message.LParam);
      client->left += margins.Left;
      client->top += margins.Top;
      FFrameMargins = margins;
      return;
    }
    case WM_NCPAINT:
      // The base paints its frame first, so the caption band ends up on top of it.
      TcxCustomEdit::Dispatch(Message);
      PaintNonClientCaption();
      return;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
      TcxCustomEdit::Dispatch(Message);
      // Text and font both alter the caption's size, and an emptied caption also takes the band
      // out of the frame, so a full layout is needed.
      LayoutChanged();
      return;
    case CM_ENABLEDCHANGED:
      TcxCustomEdit::Dispatch(Message);
      // Enabling changes colours but no extents, so a refreshed view state and a repaint are
      // enough.
      RefreshViewStateAtCursor(this, false);
      Invalidate();
      return;
    default: TcxCustomEdit::Dispatch(Message); return;
  }
}
