// The view data: from the properties, the style and the editor's state to a view info.
#include <algorithm>
#include <climits>
#include <memory>

#include "cxEditPaintUtils.h"
#include "cxEdit_win.h"

#include <vssym32.h>

#include "dxOffice11_win.h"
#include "dxThemeManager.h"
#include "dxUxTheme.h"

namespace {

// Turns an editor's properties, style and current state into the geometry, colours and button
// states that a view info is painted from. Calculate is the main path: it settles the hot flag,
// border and colours, has CalcButtons create and place the buttons, and gives the client rectangle
// what border, buttons and scroll bars leave over. CalcEditSize runs the same path on a throwaway
// view info with practically endless bounds to learn how much room everything but the content
// needs. Hot and Layout are members shared by these steps, so a later step relies on the earlier
// ones having run for the same bounds.
bool PointIn(const TPoint& P, const TRect& R) { return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom; }

// Measures the theme part on a 100 by 100 sample and returns the distance from each side, not a
// rectangle: an inner rectangle of 3, 3, 97, 97 gives 3 on all four sides. Without a theme handle,
// or when the theme call fails, 2 pixels a side are assumed.
TRect ThemeContentMargins(TdxThemedObjectType AKind, int APart) {
  HTHEME theme = AcquireThemeHandle(AKind);
  if (!theme) return TRect{2, 2, 2, 2};
  RECT outer{0, 0, 100, 100}, inner{};
  HDC dc = GetDC(nullptr);
  const HRESULT hr = GetThemeBackgroundContentRect(theme, dc, APart, 1, &outer, &inner);
  ReleaseDC(nullptr, dc);
  if (FAILED(hr)) return TRect{2, 2, 2, 2};
  return TRect{int(inner.left), int(inner.top), 100 - int(inner.right), 100 - int(inner.bottom)};
}

// How much taller than AContentHeight the content must be for the buttons'
// glyphs (and, hosted, their captions) to fit inside the border; 0 when they do.
int CalcButtonsHeightExcess(TcxCustomEditViewData* AData, int AContentHeight) {
  TcxEditButtons* buttons = AData->Properties ? AData->Properties->Buttons() : nullptr;
  if (!buttons) return 0;
  int needed = 0;
  for (int i = 0; i < buttons->Count(); ++i) {
    TcxEditButton* button = buttons->Items(i);
    if (!button->Visible()) continue;
    if (button->Kind() == bkGlyph && button->HasGlyph())
      needed = std::max(needed, button->Glyph()->Height());
    else if (AData->IsHosted && button->Kind() == bkText && !button->VisibleCaption().empty())
      needed = std::max(needed, FontTextHeight(AData->Style->GetEffectiveFont(), button->VisibleCaption()));
  }
  // With no glyph or hosted caption to fit, the frame allowances below must not count, or plain
  // buttons would make the editor taller.
  if (needed <= 0) return 0;
  if (AData->NativeStyle && CanUseThemeKind(totButton)) {
    TcxLookAndFeel* lookAndFeel = AData->Style ? AData->Style->LookAndFeel() : nullptr;
    if (!(lookAndFeel && lookAndFeel->CurrentSkinPainter())) {
      const TRect margins = AData->GetNativeContentMargins();
      needed += margins.Top + margins.Bottom;
    }
    const TRect content = ThemeContentMargins(totButton, BP_PUSHBUTTON);
    needed += content.Top + content.Bottom;
  } else {
    // A glyph 16 pixels high needs 20 in a bts3D button; with 17 pixels of content the result is
    // 3. btsDefault gets no allowance.
    switch (AData->EffectiveButtonStyle()) {
      case btsDefault: break;
      case bts3D: needed += 4; break;
      default: needed += 2; break;
    }
  }
  return std::max(needed - AContentHeight, 0);
}

}  // namespace

// The derived fields are filled once here; after a change to the properties or the look and feel
// InitFromProperties has to run again for them to follow.
TcxCustomEditViewData::TcxCustomEditViewData(TcxCustomEditProperties* AProperties, TcxContainerStyle* AStyle,
                                             bool AIsHosted)
    : Properties(AProperties), Style(AStyle), IsHosted(AIsHosted) {
  InitFromProperties();
}

bool TcxCustomEditViewData::UsesNativeBorder(TcxLookAndFeel* ALookAndFeel) {
  return ALookAndFeel && ALookAndFeel->Painter() && ALookAndFeel->Painter()->GetPainterStyle() == lfsNative;
}

bool TcxCustomEditViewData::IsSkinned() const {
  return Style && Style->LookAndFeel() && Style->LookAndFeel()->CurrentSkinPainter() != nullptr;
}

void TcxCustomEditViewData::InitFromProperties() {
  ButtonsCount = Properties ? Properties->Buttons()->VisibleCount() : 0;
  if (Properties) {
    TcxEditAlignment* alignment = Properties->Alignment();
    HorzAlignment = alignment->Horz();
    VertAlignment = alignment->Vert();
  }
  // Set before NativeTextHeightFix, which depends on it.
  NativeStyle = Style && UsesNativeBorder(Style->MainStyle()->LookAndFeel());
  ContentOffsets = EditDefaultContentOffsets(IsHosted);
  NativeTextHeightFix = NativeStyle && Properties ? NativeTextContentHeightFix(IsHosted, Properties->Buttons()->Count()) : 0;
}

TcxEditBorderStyle TcxCustomEditViewData::GetEffectiveBorderStyle() {
  return CalcEffectiveBorderStyle(TcxEditBorderStyle(Style->BorderStyle()), IsHosted);
}

bool TcxCustomEditViewData::HasShadow() { return EditHasShadow(Style->Shadow(), NativeStyle, IsHosted); }

TRect TcxCustomEditViewData::GetBorderExtent() {
  TcxEditBorderExtentParams p;
  p.Hosted = IsHosted;
  p.HostedBorderRect = HostedBorderRect;
  p.Skinned = IsSkinned();
  p.TransparentBorder = Style->TransparentBorder();
  p.HasBorder = Style->BorderShown();
  p.Native = NativeStyle;
  p.NormalBorderStyle = TcxEditBorderStyle(Style->MainStyle()->BorderStyle());
  // A standalone native editor keeps the main style's border; hosted and non-native ones take the
  // effective style. Calculate makes the same choice for EditBorderStyle, and the two must agree
  // or the painted frame would not fit the space kept for it.
  p.BorderStyle = IsHosted || !NativeStyle ? GetEffectiveBorderStyle() : p.NormalBorderStyle;
  p.Edges = Style->Edges();
  p.Shadow = Style->Shadow();
  return CalcEditBorderExtent(p);
}

// The order of the tests matters: a hosted editor takes HostedBorderRect even when it is native,
// and a non-native one gets the ordinary border extent, so the theme is asked only for a
// standalone native editor.
TRect TcxCustomEditViewData::GetNativeContentMargins() {
  if (IsHosted) return HostedBorderRect;
  if (!NativeStyle) return GetBorderExtent();
  if (Style->MainStyle()->BorderStyle() == cbsNone && !Style->TransparentBorder()) return TRect{};
  if (CanUseThemeKind(totEdit)) return ThemeContentMargins(totEdit, 1);
  return TRect{2, 2, 2, 2};
}

// A skin colour wins unless it is clDefault, which leaves the choice to the style. Of the border
// styles only ebsUltraFlat and ebsOffice11 change colour with AHotOrFocused; the others show the
// style's colour.
TColor TcxCustomEditViewData::GetBorderColor(bool AHotOrFocused) {
  if (IsSkinned()) {
    const TColor skin = Style->LookAndFeel()->CurrentSkinPainter()->GetEditBorderColor(AHotOrFocused);
    if (skin != clDefault) return skin;
  }
  const TcxEditBorderStyle style = TcxEditBorderStyle(Style->BorderStyle());
  if (style != ebsUltraFlat && style != ebsOffice11) return Style->BorderColor();
  if (!AHotOrFocused) return clBtnShadow;
  return style == ebsOffice11 ? Office11SelectionBorderColor() : clHighlight;
}

TColor TcxCustomEditViewData::GetBackgroundColor(int ANativeState) {
  TcxContainer* container = Style->Container();
  if (container && container->PrefersParentColor()) return Style->Color();
  // A native editor shows the system's edit face unless its style names a colour.
  if (NativeStyle && State.Enabled && !Style->IsValueAssigned(svColor)) {
    COLORREF color = 0;
    // With no theme handle or no fill colour for this state, control falls through to the style's
    // colour below.
    if (HTHEME theme = AcquireThemeHandle(totEdit))
      if (SUCCEEDED(GetThemeColor(theme, EP_EDITTEXT, ANativeState, TMT_FILLCOLOR, &color))) return TColor(color);
  }
  return Style->Color();
}

TcxEditButtonStyle TcxCustomEditViewData::EffectiveButtonStyle() {
  TcxLookAndFeel* lf = Style->MainStyle()->LookAndFeel();
  return CalcEffectiveButtonStyle(EditStyle()->ButtonStyle(), IsHosted, TcxEditBorderStyle(Style->BorderStyle()),
                                  Style->HotTrack(), lf ? lf->Kind() : lfStandard);
}

// A width of 0 means none is set: the OnGetDefaultButtonWidth handler may supply one, and
// EditButtonAutoWidth gets the result together with the sizes of border, glyph and caption.
int TcxCustomEditViewData::GetEditButtonWidth(TcxCanvas* ACanvas, TcxEditButtonViewInfo* AButton) {
  TcxEditButtonWidthParams p;
  p.Kind = AButton->Kind;
  p.Width = AButton->Width;
  if (p.Width == 0 && OnGetDefaultButtonWidth) OnGetDefaultButtonWidth(this, AButton->ButtonIndex, p.Width);
  if (NativeStyle) {
    const TRect m = AButton->SingleDropDown ? ThemeContentMargins(totComboBox, 1) : ThemeContentMargins(totButton, 1);
    p.BorderExtent = m.Left + m.Right;
  }
  p.GlyphWidth = AButton->Glyph && !AButton->Glyph->Empty() ? AButton->Glyph->Width() : 0;
  // Measured in whatever font the canvas holds, so CalcButtons selects the editor's font before it
  // calls this for a text button. Without a canvas the caption is not measured.
  if (p.Kind == bkText && ACanvas) p.CaptionWidth = ACanvas->MeasureTextWidth(AButton->VisibleCaption);
  p.ScrollBarHeight = GetSystemMetrics(SM_CYHSCROLL);
  return EditButtonAutoWidth(p);
}

void TcxCustomEditViewData::InitButtonViewInfo(TcxEditButtonViewInfo* B, TcxEditButton* AButton) {
  B->Caption = AButton->Caption();
  B->VisibleCaption = AButton->VisibleCaption();
  B->ContentAlignment = AButton->ContentAlignment();
  B->Default = AButton->Default();
  B->Glyph = AButton->HasGlyph() ? AButton->Glyph() : nullptr;
  B->Hint = AButton->Hint();
  B->Kind = AButton->Kind();
  // Only the button's own setting; CalcButtons overwrites it with the side the layout chose.
  B->LeftAlignment = AButton->LeftAlignment();
  B->Stretchable = AButton->Stretchable();
  B->Gradient = EditStyle()->GradientButtons();
  B->Hosted = IsHosted;
  B->TextColor = AButton->TextColor();
  B->Width = AButton->Width();
  // ButtonsCount holds visible buttons, so a drop-down button next to a hidden one still counts as
  // single.
  B->SingleDropDown = ButtonsCount == 1 && AButton->Kind() == bkDown;
}

TcxEditButtonsLayout TcxCustomEditViewData::CalcButtonsLayout(TcxCanvas*, TcxCustomEditViewInfo*, const TRect& ASpace,
                                                              const std::vector<TcxEditButtonLayoutItem>& AItems,
                                                              bool AStretch) {
  return CalcEditButtonsLayout(ASpace, AItems, AStretch);
}

// Works in two passes: the first creates a view info and a layout item for each visible button,
// the second hands out places and states once the layout is known. Hidden buttons are skipped, so
// the index into the view info and the index into the collection can differ; ButtonIndex keeps the
// latter. With buttons 0, 1 and 2 and number 1 hidden, view info 1 has ButtonIndex 2.
void TcxCustomEditViewData::CalcButtons(TcxCanvas* ACanvas, TcxCustomEditViewInfo* AViewInfo, const TPoint& P,
                                        int AButtonCode, TShiftState AShift, bool AIsMouseEvent) {
  AViewInfo->ClearButtons();
  AViewInfo->PressedButton = AViewInfo->SelectedButton = -1;
  // Reset before the early return, since Calculate reads Layout afterwards and would otherwise
  // subtract the buttons of an earlier calculation.
  Layout = TcxEditButtonsLayout{};
  TcxCustomEditStyle* style = EditStyle();
  if (!AreEditButtonsShown(ButtonsCount, style->ButtonTransparency(), State.Focused, Hot)) return;
  const bool visualStyles = NativeStyle && CanUseThemes();
  std::vector<TcxEditButtonLayoutItem> items;
  TcxEditButtons* buttons = Properties->Buttons();
  const TcxEditButtonStyle buttonStyle = EffectiveButtonStyle();
  const bool transparent = IsEditButtonTransparent(style->ButtonTransparency(), State.Focused, Hot);
  bool fontSet = false;
  for (int i = 0; i < buttons->Count(); ++i) {
    TcxEditButton* button = buttons->Items(i);
    if (!button->Visible()) continue;
    TcxEditButtonViewInfo* b = AViewInfo->AddButton();
    b->ButtonIndex = i;
    b->Style = buttonStyle;
    b->Transparent = transparent;
    // Painting gives the button the view's background: calculated the same, a
    // refresh that changes nothing of the button does not repaint it.
    b->BackgroundColor = AViewInfo->BackgroundColor;
    InitButtonViewInfo(b, button);
    if (b->Kind == bkText && !fontSet && ACanvas) {
      ACanvas->SetFont(style->GetEffectiveFont());
      fontSet = true;
    }
    TcxEditButtonLayoutItem item;
    item.Width = GetEditButtonWidth(ACanvas, b);
    item.LeftAlignment = b->LeftAlignment;
    item.Stretchable = b->Stretchable;
    item.FixedWidth = IsFixedWidthButton(i);
    items.push_back(item);
  }
  TRect space = AViewInfo->Bounds;
  // A lone drop-down button in a standalone themed editor is laid out over the full bounds; other
  // buttons stay inside the content margins.
  const bool singleNative = !IsHosted && visualStyles && AViewInfo->ButtonCount() == 1 &&
                            AViewInfo->Button(0)->SingleDropDown;
  if (!singleNative) space = ShrinkByExtent(space, GetNativeContentMargins());
  // CalcEditSize measures with INT_MAX as the right edge, where stretched hosted buttons would
  // take up the endless width, so stretching is off there. A standalone editor stretches for
  // cxEditButtonsViewStretch only.
  const bool stretch = IsHosted ? Properties->ButtonsViewStyle() != 0 && AViewInfo->Bounds.Right < INT_MAX
                                : Properties->ButtonsViewStyle() == cxEditButtonsViewStretch;
  Layout = CalcButtonsLayout(ACanvas, AViewInfo, space, items, stretch);
  const bool leftDown = AButtonCode == 1;
  for (int i = 0; i < AViewInfo->ButtonCount(); ++i) {
    TcxEditButtonViewInfo* b = AViewInfo->Button(i);
    const TcxEditButtonPlace& place = Layout.Places[i];
    b->Bounds = place.Bounds;
    b->VisibleBounds = place.VisibleBounds;
    b->OuterEdge = place.OuterEdge;
    b->ContentSide = place.ContentSide;
    b->LeftAlignment = place.LeftSide;
    TcxEditButtonStateParams s;
    s.Enabled = State.Enabled && buttons->Items(b->ButtonIndex)->Enabled();
    s.DrawnPressed = IsButtonDrawnPressed(b->ButtonIndex);
    s.DesignTime = State.DesignTime;
    s.PointInside = PointIn(P, b->VisibleBounds);
    s.MouseButtonDown = AButtonCode != 0 || AShift.Contains(ssLeft) || AShift.Contains(ssRight) ||
                        AShift.Contains(ssMiddle);
    s.LeftButtonOnly = (leftDown || AShift.Contains(ssLeft)) && !AShift.Contains(ssRight) &&
                       !AShift.Contains(ssMiddle);
    // LastPressedButton is not touched by the reset above; StoreButtonStates sets it, which lets a
    // press carry over from one calculation to the next.
    s.WasPressed = AViewInfo->LastPressedButton == i;
    s.LeftPressEvent = AIsMouseEvent && leftDown;
    s.CanBeHot = CanButtonBeHot();
    s.IsCaptured = State.CapturedButton == i;
    TcxEditButtonState state = CalcEditButtonState(s);
    // Recorded before the handler runs, so a state changed by OnGetButtonState affects the
    // painting but not PressedButton and SelectedButton.
    if (state == ebsPressed) AViewInfo->PressedButton = i;
    if (state == ebsSelected) AViewInfo->SelectedButton = i;
    if (AViewInfo->OnGetButtonState) AViewInfo->OnGetButtonState(AViewInfo, i, state);
    b->State = state;
    CalcButtonNativeState(b);
  }
}

void TcxCustomEditViewData::CalcButtonNativeState(TcxEditButtonViewInfo* B) {
  // Indexed by the button state: disabled, normal, pressed and selected become the theme's 4, 1, 3
  // and 2.
  static constexpr int themeStates[] = {4, 1, 3, 2};
  // Part 7 is for a left-hand button and 6 for a right-hand one. DrawNativeButton takes a part
  // other than 1 as the sign to use the combo box theme.
  if (!IsHosted && NativeStyle && CanUseThemes() && B->SingleDropDown)
    B->NativePart = B->LeftAlignment ? 7 : 6;
  else
    B->NativePart = 1;
  B->NativeState = themeStates[B->State];
}

// These are the states of the theme's edit text part, and the first match wins: a disabled editor
// is 4 whatever else holds, and a read-only one is 6 only when it is neither hot nor focused.
int TcxCustomEditViewData::CalcNativeState() {
  return !State.Enabled ? 4 : Hot ? 2 : State.Focused ? 5 : Properties->ReadOnly() ? 6 : 1;
}

void TcxCustomEditViewData::Calculate(TcxCanvas* ACanvas, const TRect& ABounds, const TPoint& P, int AButtonCode,
                                      TShiftState AShift, TcxCustomEditViewInfo* V, bool AIsMouseEvent) {
  // With a mouse button held, the editor is hot only while one of its buttons has the capture.
  Hot = State.Enabled && !State.DesignTime && PointIn(P, ABounds) &&
        (AButtonCode == 0 || State.CapturedButton >= 0);
  V->HotState = State.DesignTime || !Style->HotTrack() || IsHosted ? HotStateNone
                : State.Focused || Hot                              ? HotStateHot
                                                                    : HotStateNormal;
  V->EditBorderStyle = IsHosted || !NativeStyle ? GetEffectiveBorderStyle()
                                                : TcxEditBorderStyle(Style->MainStyle()->BorderStyle());
  V->BorderStyle = TcxContainerBorderStyle(V->EditBorderStyle);
  V->Bounds = ABounds;
  V->Enabled = State.Enabled;
  V->Focused = State.Focused;
  V->IsHosted = IsHosted;
  V->Edges = Style->Edges();
  V->Font = Style->GetEffectiveFont();
  V->Shadow = HasShadow();
  V->WindowHandle = State.Window;
  V->LookAndFeel = Style->MainStyle()->LookAndFeel();
  V->NativeStyle = NativeStyle;
  V->UpdateStyle(Style);
  V->ContainerState = TcxContainerState(CalcEditStateBits(State.Enabled, State.DesignTime, State.Focused, Hot));
  V->NativeState = CalcNativeState();
  const TRect extent = GetBorderExtent();
  V->BorderRect = ShrinkByExtent(ABounds, extent);
  V->ShadowRect = V->BorderRect;
  V->BorderWidth = EditBorderStyleWidth(V->EditBorderStyle);
  if (!IsHosted) V->BorderColor = GetBorderColor(State.Focused || (Hot && Style->HotTrack()));
  V->HasOwnBorder = !IsHosted && Style->MainStyle()->BorderStyle() != cbsNone;
  V->UsesOffice11 = EffectiveButtonStyle() == btsOffice11;
  TColor background = clDefault, text = clDefault;
  // A skin's colours come first; clDefault means it has none, and the style or theme decides. The
  // background must be known before CalcButtons, which copies it into the buttons.
  V->GetSkinColors(background, text);
  if (text == clDefault) text = Style->TextColor();
  if (background == clDefault) background = GetBackgroundColor(V->NativeState);
  V->BackgroundColor = background;
  V->TextColor = text;
  CalcButtons(ACanvas, V, P, AButtonCode, AShift, AIsMouseEvent);
  TRect clientExtent = extent;
  // In a buttons view the sides come from the content margins, not from the border extent.
  if (Properties->ButtonsViewStyle() != 0 && V->ButtonCount() > 0) {
    const TRect margins = GetNativeContentMargins();
    clientExtent.Left = margins.Left;
    clientExtent.Right = margins.Right;
  }
  if (State.HasHScrollBar) clientExtent.Bottom += State.HScrollBarHeight;
  if (State.HasVScrollBar) clientExtent.Right += State.VScrollBarWidth;
  V->ClientRect = ShrinkByExtent(ABounds, CalcEditClientExtent(ABounds, clientExtent, Layout));
  V->InnerEditRect = V->ClientRect;
  TcxEditPopupBorderParams pp;
  pp.StyleValue = EditStyle()->PopupBorderStyle();
  pp.Hosted = IsHosted;
  pp.Kind = V->LookAndFeel ? V->LookAndFeel->Kind() : lfStandard;
  pp.BorderStyle = TcxEditBorderStyle(Style->BorderStyle());
  pp.HasButtons = V->ButtonCount() > 0;
  pp.FirstButtonKind = pp.HasButtons ? EditButtonStyleToLookAndFeelKind(V->Button(0)->Style) : lfStandard;
  V->PopupBorderStyle = CalcPopupBorderStyle(pp);
  CalcKindSpecificParts(ACanvas, V);
}

TSize TcxCustomEditViewData::CalcEditSize(TcxCanvas* ACanvas, const Variant& AEditValue,
                                          const TcxEditSizeProperties& ASize, TcxCustomEditViewInfo* AViewInfo) {
  // What border, buttons and scroll bars take, measured on a view info without a size limit.
  TClass viewInfoClass = AViewInfo ? AViewInfo->ClassType() : TcxCustomEditViewInfo::StaticClass();
  std::unique_ptr<TcxCustomEditViewInfo> vi(
      static_cast<TcxCustomEditViewInfo*>(TcxContainerViewInfo::CreateViewInfo(viewInfoClass)));
  vi->Edit = AViewInfo ? AViewInfo->Edit : nullptr;
  const TRect unbounded{0, 0, INT_MAX, INT_MAX};
  // Overwrites Hot and Layout of this object too, so the real bounds have to be calculated again
  // before those are used. The point -1, -1 lies outside, so nothing is hot.
  Calculate(ACanvas, unbounded, TPoint{-1, -1}, 0, TShiftState{}, vi.get(), false);
  // Adds what is missing on both sides: a client rectangle from 2 to INT_MAX - 20 gives 22.
  const int constWidth = vi->ClientRect.Left + (INT_MAX - vi->ClientRect.Right);
  const int constHeight = vi->ClientRect.Top + (INT_MAX - vi->ClientRect.Bottom);
  TcxEditSizeProperties content = ASize;
  bool tooNarrow = false;
  // A negative width or INT_MAX means no limit and passes through unchanged.
  if (ASize.Width >= 0 && ASize.Width != INT_MAX) {
    content.Width = ASize.Width - constWidth;
    // A width of 15 against 22 for border and buttons leaves -7: the content is measured at 0 and
    // the resulting width stays 15, not 22.
    if (content.Width < 0) {
      content.Width = 0;
      tooNarrow = true;
    }
  }
  TSize size{};
  // A buttons view does not measure the value: its height is one line of text, and its width is
  // what border and buttons take.
  if (Properties->ButtonsViewStyle() != 0 && vi->ButtonCount() > 0) {
    size.cy = ContentOffsets.Top + ContentOffsets.Bottom + FontTextHeight(Style->GetEffectiveFont(), L"Zg");
  } else {
    size = CalcEditContentSize(ACanvas, AEditValue, content);
  }
  // The buttons stand in the whole height inside the border: a tall glyph makes the editor taller.
  const TRect extent = GetBorderExtent();
  const int insideBorder = constHeight - extent.Top - extent.Bottom;
  // Border extents of 2 and 2, no scroll bar, 17 pixels of text and a button needing 20 give an
  // excess of 3 and a height of 24.
  size.cy += CalcButtonsHeightExcess(this, insideBorder + size.cy);
  return TSize{tooNarrow ? ASize.Width : constWidth + size.cx, constHeight + size.cy};
}
