// What a form file may set on a track bar, and the unit that registers it.
#include "cxTrackBar_win.h"

// Each of the three classes named here has its own table below. The one for TcxCustomTrackBar is
// empty, so a form file can set nothing through that class itself; a control class derived from it
// has to list what it wants to publish, as TcxTrackBar does.
VAMIRE_STREAMED_CLASSES(cxTrackBarStreamed, TcxTrackBarProperties, TcxCustomTrackBar, TcxTrackBar)

using P = TcxTrackBarProperties;
using V = TcxTrackBarProperties::TValues;
using EP = TcxCustomEditProperties;
// Most entries reach one field of TValues through the same getter and setter templates, with the
// field's member pointer as the template argument. A new field therefore needs only a line here,
// not its own pair of methods. By the VCL streaming convention a default describes a value and
// does not set it: a property equal to its default is left out of the form file, so each default
// has to agree with what a new object starts with. The events are plain member pointers without
// setter or default.
VAMIRE_STREAMED_TABLE(
    cxTrackBarStreamed, TcxTrackBarProperties,
    Prop(L"AutoSize", &P::Value<&V::AutoSize>, &P::SetValue<&V::AutoSize>).Default(true),
    Prop(L"BorderWidth", &P::Value<&V::BorderWidth>, &P::SetValue<&V::BorderWidth>).Default(int64_t(0)),
    Prop(L"ClearKey", &EP::ClearKey, &EP::SetClearKey).Default(int64_t(0)),
    Prop(L"Frequency", &P::Value<&V::Frequency>, &P::SetValue<&V::Frequency>).Default(int64_t(1)),
    Prop(L"Max", &P::Value<&V::Max>, &P::SetValue<&V::Max>).Default(int64_t(10)),
    Prop(L"Min", &P::Value<&V::Min>, &P::SetValue<&V::Min>).Default(int64_t(0)),
    Prop(L"Orientation", &P::Value<&V::Orientation>, &P::SetValue<&V::Orientation>).Default(tboHorizontal),
    Prop(L"PageSize", &P::Value<&V::PageSize>, &P::SetValue<&V::PageSize>).Default(int64_t(1)),
    Prop(L"SelectionColor", &P::Value<&V::SelectionColor>, &P::SetValue<&V::SelectionColor>)
        .Idents(&ColorIdentMapper)
        .Default(int64_t(clHighlight)),
    Prop(L"SelectionEnd", &P::Value<&V::SelectionEnd>, &P::SetValue<&V::SelectionEnd>).Default(int64_t(0)),
    Prop(L"SelectionStart", &P::Value<&V::SelectionStart>, &P::SetValue<&V::SelectionStart>).Default(int64_t(0)),
    Prop(L"ShowTicks", &P::Value<&V::ShowTicks>, &P::SetValue<&V::ShowTicks>).Default(true),
    Prop(L"ShowTrack", &P::Value<&V::ShowTrack>, &P::SetValue<&V::ShowTrack>).Default(true),
    Prop(L"TextOrientation", &P::Value<&V::TextOrientation>, &P::SetValue<&V::TextOrientation>)
        .Default(tbtoHorizontal),
    Prop(L"ThumbColor", &P::Value<&V::ThumbColor>, &P::SetValue<&V::ThumbColor>)
        .Idents(&ColorIdentMapper)
        .Default(int64_t(clBtnFace)),
    Prop(L"ThumbHeight", &P::Value<&V::ThumbHeight>, &P::SetValue<&V::ThumbHeight>).Default(int64_t(12)),
    Prop(L"ThumbHighlightColor", &P::Value<&V::ThumbHighlightColor>, &P::SetValue<&V::ThumbHighlightColor>)
        .Idents(&ColorIdentMapper)
        .Default(int64_t(clSilver)),
    Prop(L"ThumbStep", &P::Value<&V::ThumbStep>, &P::SetValue<&V::ThumbStep>).Default(cxtsNormal),
    Prop(L"ThumbType", &P::Value<&V::ThumbType>, &P::SetValue<&V::ThumbType>).Default(cxttRegular),
    Prop(L"ThumbWidth", &P::Value<&V::ThumbWidth>, &P::SetValue<&V::ThumbWidth>).Default(int64_t(7)),
    Prop(L"TickColor", &P::Value<&V::TickColor>, &P::SetValue<&V::TickColor>)
        .Idents(&ColorIdentMapper)
        .Default(int64_t(clWindowText)),
    Prop(L"TickMarks", &P::Value<&V::TickMarks>, &P::SetValue<&V::TickMarks>).Default(cxtmBottomRight),
    Prop(L"TickSize", &P::Value<&V::TickSize>, &P::SetValue<&V::TickSize>).Default(int64_t(3)),
    Prop(L"TickType", &P::Value<&V::TickType>, &P::SetValue<&V::TickType>).Default(tbttTicks),
    Prop(L"TrackColor", &P::Value<&V::TrackColor>, &P::SetValue<&V::TrackColor>)
        .Idents(&ColorIdentMapper)
        .Default(int64_t(clWindow)),
    Prop(L"TrackSize", &P::Value<&V::TrackSize>, &P::SetValue<&V::TrackSize>).Default(int64_t(5)),
    Prop(L"OnChange", &EP::OnChange), Prop(L"OnDrawThumb", &P::OnDrawThumb),
    Prop(L"OnGetThumbRect", &P::OnGetThumbRect))

VAMIRE_STREAMED_TABLE(cxTrackBarStreamed, TcxCustomTrackBar)

using T = TcxCustomTrackBar;
using C = TcxContainer;
// Position stands before Properties, so a position may be read while Min and Max still hold their
// starting values. SetPosition therefore does not clamp during loading: with Max still 10, a
// stored 50 would otherwise shrink to 10 before the real Max of 100 arrived.
VAMIRE_STREAMED_TABLE(cxTrackBarStreamed, TcxTrackBar,
                      Prop(L"ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(true),
                      Prop(L"Position", &T::Position, &T::SetPosition).Default(int64_t(0)),
                      Prop(L"Properties", &T::GetProperties, &T::SetProperties),
                      Prop(L"Style", &C::Style, &C::SetStyle),
                      Prop(L"StyleDisabled", &C::StyleDisabled, &C::SetStyleDisabled),
                      Prop(L"StyleFocused", &C::StyleFocused, &C::SetStyleFocused),
                      Prop(L"StyleHot", &C::StyleHot, &C::SetStyleHot),
                      Prop(L"Transparent", &TcxCustomEdit::Transparent, &TcxCustomEdit::SetTransparent)
                          .Default(false),
                      Prop(L"OnEditing", &TcxCustomEdit::OnEditing))

void TcxFilterTrackBarHelper::PreparePropertiesForFilter(TcxCustomFilterEditHelperClass AHelper,
                                                         TcxCustomEditProperties* AProperties,
                                                         TcxCustomEditProperties* ASource, bool AKeepButtons) {
  // The inherited step runs first, so the limits set below override whatever it put into the
  // target.
  TcxFilterSpinEditHelper::PreparePropertiesForFilter(AHelper, AProperties, ASource, AKeepButtons);
  auto* spin = dynamic_cast<TcxCustomSpinEditProperties*>(AProperties);
  auto* bar = dynamic_cast<TcxTrackBarProperties*>(ASource);
  // The target must be a spin edit and the source a track bar. With any other pair, or a null
  // pointer, the result of the inherited step stands as it is.
  if (!spin || !bar) return;
  // The three setters are bracketed so that they count as one change, and no listener meets a new
  // minimum beside an old maximum.
  spin->BeginUpdate();
  spin->SetMinValue(bar->Values().Min);
  spin->SetMaxValue(bar->Values().Max);
  // A bar from 0 to 100 with PageSize 10 gives a filter editor limited to 0..100 with a large
  // increment of 10, the page step the bar itself uses for its keys.
  spin->SetLargeIncrement(bar->Values().PageSize);
  spin->EndUpdate();
}

namespace {

// The classes are registered for streaming before the two registries are told about them. The
// finalizer undoes the three steps in the reverse order.
void cxTrackBar_Initialize() {
  cxTrackBarStreamed::Register();
  EditPropertiesRegistry()->Register(TcxTrackBarProperties::StaticClass(),
                                     LoadResString(&scxSEditRepositoryTrackBarItem));
  // The helper is entered under the properties class, and the same pair of classes has to be
  // passed again to remove it.
  GetFilterEditsController()->Register(TcxTrackBarProperties::StaticClass(),
                                       TcxFilterTrackBarHelper::StaticClass());
}

void cxTrackBar_Finalize() {
  // Either getter may return null at shutdown. Each is tested on its own, so a missing controller
  // does not keep the registry entry or the streamed classes from being removed.
  if (TcxFilterEditsController* controller = GetFilterEditsController())
    controller->Unregister(TcxTrackBarProperties::StaticClass(), TcxFilterTrackBarHelper::StaticClass());
  if (TcxRegisteredClasses* registry = EditPropertiesRegistry())
    registry->Unregister(TcxTrackBarProperties::StaticClass());
  cxTrackBarStreamed::Unregister();
}

}  // namespace

// Both functions have internal linkage and are reached only through the pointers in this entry.
const TUnitEntry cxTrackBarUnit{L"cxTrackBar", &cxTrackBar_Initialize, &cxTrackBar_Finalize};
