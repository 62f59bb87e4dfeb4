// What a form file may set on a group box, and the unit that registers it.
#include "cxGroupBox_win.h"

// Ties the group box classes to the form streaming system: this list names the classes, each table
// below gives one class its streamed properties, and the unit entry at the end registers and
// unregisters the whole list. Both properties classes have empty tables, so they add no streamed
// properties of their own.
VAMIRE_STREAMED_CLASSES(cxGroupBoxStreamed, TcxPanelStyle, TcxCustomGroupBoxProperties, TcxGroupBoxProperties,
                        TcxCustomGroupBox, TcxGroupBox)

using PS = TcxPanelStyle;
// A value equal to its Default is left out when a form is saved, and loading then relies on what
// the constructor set. These defaults therefore have to agree with the initial values of the
// TcxPanelStyle fields. CaptionIndent 2 is not written, 5 is; a 1 read from a file goes through
// the setter and ends as 2.
VAMIRE_STREAMED_TABLE(cxGroupBoxStreamed, TcxPanelStyle,
                      Prop(L"Active", &PS::Active, &PS::SetActive).Default(false),
                      Prop(L"BorderWidth", &PS::BorderWidth, &PS::SetBorderWidth).Default(int64_t(0)),
                      Prop(L"CaptionIndent", &PS::CaptionIndent, &PS::SetCaptionIndent).Default(int64_t(2)),
                      Prop(L"OfficeBackgroundKind", &PS::OfficeBackgroundKind, &PS::SetOfficeBackgroundKind)
                          .Default(pobkOffice11Color),
                      Prop(L"WordWrap", &PS::WordWrap, &PS::SetWordWrap).Default(false))

VAMIRE_STREAMED_TABLE(cxGroupBoxStreamed, TcxCustomGroupBoxProperties)
VAMIRE_STREAMED_TABLE(cxGroupBoxStreamed, TcxGroupBoxProperties)

using GB = TcxCustomGroupBox;
// Stored(false) lets older or hand-written forms set CaptionBkColor and Color while saving leaves
// both out; Color only forwards to the normal style's colour. NoDefault makes TabOrder written
// whatever its value, 0 included. Events are given as plain members, without a getter and setter.
VAMIRE_STREAMED_TABLE(cxGroupBoxStreamed, TcxCustomGroupBox,
                      Prop(L"Alignment", &GB::Alignment, &GB::SetAlignment).Default(alTopLeft),
                      Prop(L"CaptionBkColor", &GB::CaptionBkColor, &GB::SetCaptionBkColor).Stored(false),
                      Prop(L"Color", &GB::StyleColor, &GB::SetStyleColor).Stored(false),
                      Prop(L"PanelStyle", &GB::PanelStyle, &GB::SetPanelStyle),
                      Prop(L"ParentBackground", &TWinControl::ParentBackground, &TWinControl::SetParentBackground)
                          .Default(true),
                      Prop(L"ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(true),
                      Prop(L"RedrawOnResize", &GB::RedrawOnResize, &GB::SetRedrawOnResize).Default(true),
                      Prop(L"StyleDisabled", &TcxContainer::StyleDisabled, &TcxContainer::SetStyleDisabled),
                      Prop(L"StyleFocused", &TcxContainer::StyleFocused, &TcxContainer::SetStyleFocused),
                      Prop(L"StyleHot", &TcxContainer::StyleHot, &TcxContainer::SetStyleHot),
                      Prop(L"TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).NoDefault(),
                      Prop(L"Transparent", &TcxCustomEdit::Transparent, &TcxCustomEdit::SetTransparent).Default(false),
                      Prop(L"OnCustomDraw", &GB::OnCustomDraw), Prop(L"OnCustomDrawCaption", &GB::OnCustomDrawCaption),
                      Prop(L"OnCustomDrawContentBackground", &GB::OnCustomDrawContentBackground),
                      Prop(L"OnMeasureCaptionHeight", &GB::OnMeasureCaptionHeight),
                      Prop(L"OnEnter", &TWinControl::OnEnter), Prop(L"OnExit", &TWinControl::OnExit))

VAMIRE_STREAMED_TABLE(cxGroupBoxStreamed, TcxGroupBox,
                      Prop(L"DockSite", &TWinControl::DockSite, &TWinControl::SetDockSite).Default(false),
                      Prop(L"Style", &TcxGroupBox::Style, &TcxGroupBox::SetStyle),
                      Prop(L"TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(false),
                      Prop(L"OnDockDrop", &TWinControl::OnDockDrop), Prop(L"OnDockOver", &TWinControl::OnDockOver),
                      Prop(L"OnGetSiteInfo", &TWinControl::OnGetSiteInfo), Prop(L"OnUnDock", &TWinControl::OnUnDock))

void cxGroupBox_Initialize() { cxGroupBoxStreamed::Register(); }

// Takes back what cxGroupBox_Initialize registered, through the same class list.
void cxGroupBox_Finalize() { cxGroupBoxStreamed::Unregister(); }

// The extern declaration in the header gives this constant external linkage; without it a
// namespace-scope const would be private to this unit.
const TUnitEntry cxGroupBoxUnit{L"cxGroupBox", &cxGroupBox_Initialize, &cxGroupBox_Finalize};
