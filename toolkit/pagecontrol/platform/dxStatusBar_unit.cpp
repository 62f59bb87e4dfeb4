// What a form file may set on a status bar, its panels and their styles; the
// registry of panel styles by class name; the unit.
#include "dxStatusBar_win.h"

namespace {
// Null until GetRegisteredStatusBarPanelStyles is first called and again after
// dxStatusBar_Finalize. Code that needs a registry goes through that function; only the finalizer
// reads the pointer directly.
TcxRegisteredClasses* GPanelStyles = nullptr;

// The four records stay private to this unit. dxStatusBar_Initialize passes them to LoadResString,
// so the descriptions are fetched at registration and not when these constants are set up.
const TResStringRec dxSBAR_TEXTPANELSTYLE{L"dxSBAR_TEXTPANELSTYLE", L"Text Panel"};
const TResStringRec dxSBAR_CONTAINERPANELSTYLE{L"dxSBAR_CONTAINERPANELSTYLE", L"Container Panel"};
const TResStringRec dxSBAR_KEYBOARDSTATEPANELSTYLE{L"dxSBAR_KEYBOARDSTATEPANELSTYLE", L"Keyboard State Panel"};
const TResStringRec dxSBAR_STATEINDICATORPANELSTYLE{L"dxSBAR_STATEINDICATORPANELSTYLE", L"State Indicator Panel"};
}  // namespace

TcxRegisteredClasses* GetRegisteredStatusBarPanelStyles() {
  // Creating on demand spares callers any dependence on unit start order: a unit that registers
  // its own style earlier gets the same registry that dxStatusBar_Initialize fills later.
  if (!GPanelStyles) GPanelStyles = new TcxRegisteredClasses();
  return GPanelStyles;
}

using PS = TdxStatusBarPanelStyle;
// Color has no fixed default because its getter falls back to the bar's colour. Storage follows
// FColorAssigned instead: a panel never given a colour writes nothing and still follows the bar
// after loading, even if the bar's colour has changed.
VAMIRE_PUBLISHED(TdxStatusBarPanelStyle,
                 Prop(L"Color", &PS::Color, &PS::SetColor).Idents(&ColorIdentMapper).Stored(&PS::IsColorStored))

VAMIRE_PUBLISHED(TdxStatusBarTextPanelStyle,
                 Prop(L"Alignment", &PS::Alignment, &PS::SetAlignment).Default(taLeftJustify),
                 Prop(L"AutoHint", &TdxStatusBarTextPanelStyle::AutoHint, &TdxStatusBarTextPanelStyle::SetAutoHint).Default(false),
                 Prop(L"EllipsisType", &TdxStatusBarTextPanelStyle::EllipsisType, &TdxStatusBarTextPanelStyle::SetEllipsisType).Default(dxetNone),
                 Prop(L"Font", &PS::Font, &PS::SetFont).Stored(&PS::IsFontStored),
                 Prop(L"ImageIndex", &TdxStatusBarTextPanelStyle::ImageIndex, &TdxStatusBarTextPanelStyle::SetImageIndex).Default(int64_t(-1)),
                 Prop(L"ParentFont", &PS::ParentFont, &PS::SetParentFont).Default(true),
                 Prop(L"OnGetText", &TdxStatusBarTextPanelStyle::OnGetText))

using SI = TdxStatusBarStateIndicatorItem;
// The defaults must equal the field initialisers, sitOff and true. A value equal to its default is
// left out of the form file, so a mismatch would load as a different value. The bitmap is not
// listed, since setting IndicatorType reloads it.
VAMIRE_PUBLISHED(TdxStatusBarStateIndicatorItem,
                 Prop(L"IndicatorType", &SI::IndicatorType, &SI::SetIndicatorType).Default(sitOff),
                 Prop(L"Visible", &SI::Visible, &SI::SetVisible).Default(true))

using SS = TdxStatusBarStateIndicatorPanelStyle;
// SetIndicators copies the items into the collection the style already owns, so the pointer
// returned by Indicators stays the same.
VAMIRE_PUBLISHED(TdxStatusBarStateIndicatorPanelStyle,
                 Prop(L"Indicators", &SS::Indicators, &SS::SetIndicators),
                 Prop(L"Spacing", &SS::Spacing, &SS::SetSpacing).Default(int64_t(4)))

using KA = TdxStatusBarKeyStateAppearance;
// The captions carry no default because each key receives its own through the constructor, while
// the two colours start the same for every key. Id and Code are fixed at construction and so are
// not published.
VAMIRE_PUBLISHED(TdxStatusBarKeyStateAppearance,
                 Prop(L"ActiveCaption", &KA::ActiveCaption, &KA::SetActiveCaption),
                 Prop(L"ActiveFontColor", &KA::ActiveFontColor, &KA::SetActiveFontColor).Idents(&ColorIdentMapper).Default(clWindowText),
                 Prop(L"InactiveCaption", &KA::InactiveCaption, &KA::SetInactiveCaption),
                 Prop(L"InactiveFontColor", &KA::InactiveFontColor, &KA::SetInactiveFontColor).Idents(&ColorIdentMapper).Default(clBtnShadow))

using KS = TdxStatusBarKeyboardStatePanelStyle;
// The default set matches the initialiser of FKeyboardStates: with all four keys shown nothing is
// written, with only Caps Lock and Num Lock the set is. Font is stored only while ParentFont is
// false.
VAMIRE_PUBLISHED(TdxStatusBarKeyboardStatePanelStyle,
                 Prop(L"CapsLockKeyAppearance", &KS::CapsLockKeyAppearance, &KS::SetCapsLockKeyAppearance),
                 Prop(L"Font", &PS::Font, &PS::SetFont).Stored(&PS::IsFontStored),
                 Prop(L"FullRect", &KS::FullRect, &KS::SetFullRect).Default(false),
                 Prop(L"InsertKeyAppearance", &KS::InsertKeyAppearance, &KS::SetInsertKeyAppearance),
                 Prop(L"KeyboardStates", &KS::KeyboardStates, &KS::SetKeyboardStates)
                     .Default(TdxStatusBarKeyboardStates{dxksCapsLock, dxksNumLock, dxksScrollLock, dxksInsert}),
                 Prop(L"NumLockKeyAppearance", &KS::NumLockKeyAppearance, &KS::SetNumLockKeyAppearance),
                 Prop(L"ParentFont", &PS::ParentFont, &PS::SetParentFont).Default(true),
                 Prop(L"ScrollLockKeyAppearance", &KS::ScrollLockKeyAppearance, &KS::SetScrollLockKeyAppearance))

using CS = TdxStatusBarContainerPanelStyle;
// Container refers to a separate control held by plain pointer, unlike the indicators and key
// appearances, which their style owns and fills by Assign.
VAMIRE_PUBLISHED(TdxStatusBarContainerPanelStyle,
                 Prop(L"AlignControl", &CS::AlignControl, &CS::SetAlignControl).Default(true),
                 Prop(L"Container", &CS::Container, &CS::SetContainer))

using P = TdxStatusBarPanel;
// MinWidth must also stay ahead of Width, because SetWidth stores the larger of its value and
// MinWidth. For a saved minimum of 10 and width of 15, this order gives 15; with Width first, the
// initial minimum of 20 would raise it to 20.
VAMIRE_PUBLISHED(TdxStatusBarPanel,
                 // Streamed before PanelStyle: it makes the style the values go into.
                 Prop(L"PanelStyleClassName", &P::PanelStyleClassName, &P::SetPanelStyleClassName),
                 Prop(L"PanelStyle", &P::PanelStyle, &P::SetPanelStyle),
                 Prop(L"Bevel", &P::Bevel, &P::SetBevel).Default(dxpbLowered),
                 Prop(L"BiDiMode", &P::BiDiMode, &P::SetBiDiMode).Stored(&P::IsBiDiModeStored),
                 Prop(L"Fixed", &P::Fixed, &P::SetFixed).Default(true),
                 Prop(L"MinWidth", &P::MinWidth, &P::SetMinWidth).Stored(&P::IsMinWidthStored),
                 Prop(L"ParentBiDiMode", &P::ParentBiDiMode, &P::SetParentBiDiMode).Default(true),
                 Prop(L"Text", &P::Text, &P::SetText),
                 Prop(L"Visible", &P::Visible, &P::SetVisible).Default(true),
                 Prop(L"Width", &P::Width, &P::SetWidth).Stored(&P::IsWidthStored),
                 Prop(L"OnClick", &P::OnClick),
                 Prop(L"OnDblClick", &P::OnDblClick),
                 Prop(L"OnDrawPanel", &P::OnDrawPanel))

using SB = TdxCustomStatusBar;
// BiDiMode is stored only while ParentBiDiMode is off, and setting it turns ParentBiDiMode off, so
// the two agree after loading.
VAMIRE_PUBLISHED(TdxStatusBar,
                 Prop(L"Panels", &SB::Panels, &SB::SetPanels),
                 Prop(L"PaintStyle", &SB::PaintStyle, &SB::SetPaintStyle).Stored(&SB::IsPaintStyleStored),
                 Prop(L"SizeGrip", &SB::SizeGrip, &SB::SetSizeGrip).Default(true),
                 Prop(L"LookAndFeel", &TcxControl::LookAndFeel, &TcxControl::SetLookAndFeel),
                 Prop(L"Images", &SB::Images, &SB::SetImages),
                 Prop(L"BorderWidth", &SB::BorderWidth, &SB::SetBorderWidth).Default(int64_t(0)),
                 Prop(L"BiDiMode", &SB::BiDiMode, &SB::SetBiDiMode).Stored(&SB::IsBiDiModeStored),
                 Prop(L"ParentBiDiMode", &SB::ParentBiDiMode, &SB::SetParentBiDiMode).Default(true),
                 Prop(L"OnHint", &SB::OnHint))

void dxStatusBar_Initialize() {
  TcxRegisteredClasses* styles = GetRegisteredStatusBarPanelStyles();
  styles->Register(TdxStatusBarTextPanelStyle::StaticClass(), LoadResString(&dxSBAR_TEXTPANELSTYLE));
  styles->Register(TdxStatusBarContainerPanelStyle::StaticClass(), LoadResString(&dxSBAR_CONTAINERPANELSTYLE));
  styles->Register(TdxStatusBarKeyboardStatePanelStyle::StaticClass(), LoadResString(&dxSBAR_KEYBOARDSTATEPANELSTYLE));
  styles->Register(TdxStatusBarStateIndicatorPanelStyle::StaticClass(),
                   LoadResString(&dxSBAR_STATEINDICATORPANELSTYLE));
  // Only the bar and the container control are registered here. Panels and indicator items are
  // made by their collections, and panel styles are found through the style registry.
  RegisterClasses({TdxStatusBar::StaticClass(), TdxStatusBarContainerControl::StaticClass()});
}

void dxStatusBar_Finalize() {
  // This comes before the null test so that the two classes are withdrawn even when no style
  // registry exists.
  UnRegisterClasses({TdxStatusBar::StaticClass(), TdxStatusBarContainerControl::StaticClass()});
  // Tests the pointer itself, since GetRegisteredStatusBarPanelStyles would create a registry
  // merely to delete it.
  if (!GPanelStyles) return;
  GPanelStyles->Unregister(TdxStatusBarTextPanelStyle::StaticClass());
  GPanelStyles->Unregister(TdxStatusBarContainerPanelStyle::StaticClass());
  GPanelStyles->Unregister(TdxStatusBarKeyboardStatePanelStyle::StaticClass());
  GPanelStyles->Unregister(TdxStatusBarStateIndicatorPanelStyle::StaticClass());
  delete GPanelStyles;
  // Without the reset, a later start of the unit would register its styles in the deleted object;
  // with it, a fresh registry is made.
  GPanelStyles = nullptr;
}

// The extern declaration in the header gives this constant external linkage, which a
// namespace-scope const otherwise lacks in C++.
const TUnitEntry dxStatusBarUnit = {L"dxStatusBar", &dxStatusBar_Initialize, &dxStatusBar_Finalize};
