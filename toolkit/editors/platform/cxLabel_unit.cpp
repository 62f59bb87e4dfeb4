// What a form file may set on a label, and the unit that registers it.
#include "cxExtEditConsts.h"
#include "cxLabel_win.h"
#include "cxTextEdit_control_win.h"

// The cast holds because the constructor passes TcxLabelProperties as the properties class.
TcxLabelProperties* TcxCustomLabel::GetProperties() const {
  return static_cast<TcxLabelProperties*>(TcxCustomEdit::Properties());
}

// Each class named here has its own table below, even where that table is empty; the unit's start
// and end register and unregister them as one group.
VAMIRE_STREAMED_CLASSES(cxLabelStreamed, TcxLabelLineOptions, TcxCustomLabelProperties, TcxLabelProperties,
                        TcxCustomLabel, TcxLabel)

using LineO = TcxLabelLineOptions;
// As usual in VCL streaming, a value equal to its default is left out of the form, so the defaults
// must match what a new object starts with. A hidden line is not written, while a visible one is,
// and loading it runs SetVisible, which also turns off the label's automatic size.
VAMIRE_STREAMED_TABLE(cxLabelStreamed, TcxLabelLineOptions,
                      Prop(L"Alignment", &LineO::Alignment, &LineO::SetAlignment).Default(cxllaCenter),
                      Prop(L"InnerColor", &LineO::InnerColor, &LineO::SetInnerColor)
                          .Idents(&ColorIdentMapper)
                          .Default(int64_t(clDefault)),
                      Prop(L"OuterColor", &LineO::OuterColor, &LineO::SetOuterColor)
                          .Idents(&ColorIdentMapper)
                          .Default(int64_t(clDefault)),
                      Prop(L"Visible", &LineO::Visible, &LineO::SetVisible).Default(false))

VAMIRE_STREAMED_TABLE(cxLabelStreamed, TcxCustomLabelProperties)

using LabP = TcxCustomLabelProperties;
using EP = TcxCustomEditProperties;
// The custom base class publishes nothing, and its properties become visible to forms here.
// Alignment and Glyph ask a function whether they need saving, instead of comparing with a fixed
// default. ShowEndEllipsis can be read from a form but is not written to one. An Angle of 0 or a
// PenWidth of 1 is left out, while an Angle of 45 is stored.
VAMIRE_STREAMED_TABLE(cxLabelStreamed, TcxLabelProperties,
                      Prop(L"Alignment", &EP::Alignment, &EP::SetAlignment).Stored(&EP::IsAlignmentStored),
                      Prop(L"Angle", &LabP::Angle, &LabP::SetAngle).Default(int64_t(0)),
                      Prop(L"Depth", &LabP::Depth, &LabP::SetDepth).Default(int64_t(0)),
                      Prop(L"Glyph", &LabP::Glyph, &LabP::SetGlyph).Stored(&LabP::IsGlyphStored),
                      Prop(L"LabelEffect", &LabP::LabelEffect, &LabP::SetLabelEffect).Default(cxleNormal),
                      Prop(L"LabelStyle", &LabP::LabelStyle, &LabP::SetLabelStyle).Default(cxlsNormal),
                      Prop(L"LineOptions", &LabP::LineOptions, &LabP::SetLineOptions),
                      Prop(L"Orientation", &LabP::Orientation, &LabP::SetOrientation).Default(cxoRightBottom),
                      Prop(L"PenWidth", &LabP::PenWidth, &LabP::SetPenWidth).Default(int64_t(1)),
                      Prop(L"ShadowedColor", &LabP::ShadowedColor, &LabP::SetShadowedColor)
                          .Idents(&ColorIdentMapper)
                          .Default(int64_t(clGrayText)),
                      Prop(L"ShowAccelChar", &LabP::ShowAccelChar, &LabP::SetShowAccelChar).Default(true),
                      Prop(L"ShowEndEllipsis", &LabP::ShowEndEllipsis, &LabP::SetShowEndEllipsis).Stored(false),
                      Prop(L"WordWrap", &LabP::WordWrap, &LabP::SetWordWrap).Default(false))

VAMIRE_STREAMED_TABLE(cxLabelStreamed, TcxCustomLabel)

using CL = TcxCustomLabel;
using C = TcxContainer;
// AutoSize goes through the label's own setter, so loading it as true also hides the line.
// Properties uses the typed getter above, which exposes the published label properties. TabOrder
// has no default and is not saved.
VAMIRE_STREAMED_TABLE(cxLabelStreamed, TcxLabel,
                      Prop(L"AutoSize", &TcxCustomEdit::AutoSize, &CL::SetAutoSize).Default(true),
                      Prop(L"FocusControl", &CL::FocusControl, &CL::SetFocusControl),
                      Prop(L"ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(true),
                      Prop(L"Properties", &CL::GetProperties, &CL::SetProperties),
                      Prop(L"Style", &C::Style, &C::SetStyle),
                      Prop(L"StyleDisabled", &C::StyleDisabled, &C::SetStyleDisabled),
                      Prop(L"StyleFocused", &C::StyleFocused, &C::SetStyleFocused),
                      Prop(L"StyleHot", &C::StyleHot, &C::SetStyleHot),
                      Prop(L"TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).NoDefault().Stored(false),
                      Prop(L"Transparent", &TcxCustomEdit::Transparent, &TcxCustomEdit::SetTransparent)
                          .Default(false))

namespace {

// The streamed classes are registered before the registries that refer to the properties class.
// The resource string supplies the name under which the label is listed in the properties
// registry.
void cxLabel_Initialize() {
  cxLabelStreamed::Register();
  EditPropertiesRegistry()->Register(TcxLabelProperties::StaticClass(),
                                     LoadResString(&scxSEditRepositoryLabelItem));
  // A label's value is filtered as text.
  GetFilterEditsController()->Register(TcxLabelProperties::StaticClass(), TcxFilterTextEditHelper::StaticClass());
}

// Undoes the registration in reverse order, so the streamed classes go last. Either getter may
// return null here, and that step is then skipped.
void cxLabel_Finalize() {
  if (TcxFilterEditsController* controller = GetFilterEditsController())
    controller->Unregister(TcxLabelProperties::StaticClass(), TcxFilterTextEditHelper::StaticClass());
  if (TcxRegisteredClasses* registry = EditPropertiesRegistry())
    registry->Unregister(TcxLabelProperties::StaticClass());
  cxLabelStreamed::Unregister();
}

}  // namespace

// Ties the unit's name to its start and end functions, which have internal linkage and are reached
// through this entry.
const TUnitEntry cxLabelUnit{L"cxLabel", &cxLabel_Initialize, &cxLabel_Finalize};
