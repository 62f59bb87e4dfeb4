// Edit buttons, the editor styles and their controller.
#include "cxEdit_win.h"

// --- Buttons --------------------------------------------------------------------------------
String RemoveAccelChars(const String& S) {
  String result;
  for (size_t i = 0; i < S.size(); ++i) {
    // A doubled ampersand stands for a literal one and a single one is dropped, also at the end of
    // the text: "&Save && Close" becomes "Save & Close".
    if (S[i] == L'&') {
      if (i + 1 < S.size() && S[i + 1] == L'&') {
        result += L'&';
        ++i;
      }
      continue;
    }
    result += S[i];
  }
  return result;
}

TcxEditButton::TcxEditButton(TCollection* Collection) : TCollectionItem(Collection) {}

// The glyph bitmap is owned by the button and made only on demand, so it may still be null here.
TcxEditButton::~TcxEditButton() { delete FGlyph; }

template <class T>
void TcxEditButton::SetField(T& AField, const T& AValue) {
  // Setting the value already held does nothing, so the collection's OnChange is not raised
  // without need. Changed(false) reports this one item.
  if (AField == AValue) return;
  AField = AValue;
  Changed(false);
}

void TcxEditButton::SetCaption(const String& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  // The visible caption is derived data and must be renewed wherever FCaption is written; Assign
  // copies both.
  FVisibleCaption = RemoveAccelChars(Value);
  Changed(false);
}

void TcxEditButton::SetContentAlignment(TAlignment Value) { SetField(FContentAlignment, Value); }
void TcxEditButton::SetEnabled(bool Value) { SetField(FEnabled, Value); }
void TcxEditButton::SetKind(TcxEditButtonKind Value) { SetField(FKind, Value); }
void TcxEditButton::SetLeftAlignment(bool Value) { SetField(FLeftAlignment, Value); }
void TcxEditButton::SetStretchable(bool Value) { SetField(FStretchable, Value); }
void TcxEditButton::SetTextColor(TColor Value) { SetField(FTextColor, Value); }
void TcxEditButton::SetVisible(bool Value) { SetField(FVisible, Value); }
void TcxEditButton::SetWidth(int Value) { SetField(FWidth, Value); }

void TcxEditButton::SetDefault(bool Value) {
  if (FDefault == Value) return;
  // The siblings lose the flag through the field and not the setter, which would notify once for
  // each. The single Changed(true) below then covers all the items, as more than one may have
  // altered.
  if (Value)
    if (auto* buttons = dynamic_cast<TcxEditButtons*>(Collection()))
      for (int i = 0; i < buttons->Count(); ++i) buttons->Items(i)->FDefault = false;
  FDefault = Value;
  Changed(true);
}

TBitmap* TcxEditButton::Glyph() {
  // Merely asking for the glyph creates an empty bitmap. HasGlyph tests without that side effect.
  if (!FGlyph) {
    FGlyph = new TBitmap();
    FGlyph->OnChange = TNotifyEvent(this, &TcxEditButton::GlyphChanged);
  }
  return FGlyph;
}

bool TcxEditButton::HasGlyph() const { return FGlyph && !FGlyph->Empty(); }

void TcxEditButton::SetGlyph(TBitmap* Value) {
  // Null deletes the bitmap and has to report the change itself. Any other value is copied into
  // the button's own bitmap, whose OnChange reports it through GlyphChanged, and the caller keeps
  // Value.
  if (!Value) {
    delete FGlyph;
    FGlyph = nullptr;
    Changed(false);
    return;
  }
  Glyph()->Assign(Value);
}

void TcxEditButton::GlyphChanged(TObject*) { Changed(false); }

void TcxEditButton::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxEditButton*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // The update lock folds the glyph's own notification and the final Changed into one update of
  // the collection. A button outside a collection has nothing to lock.
  if (Collection()) Collection()->BeginUpdate();
  FCaption = source->FCaption;
  FVisibleCaption = source->FVisibleCaption;
  FContentAlignment = source->FContentAlignment;
  FDefault = source->FDefault;
  FEnabled = source->FEnabled;
  // A glyph is copied when the source has one and dropped when only this button has one. When
  // neither has one, no bitmap is created.
  if (source->FGlyph)
    Glyph()->Assign(source->FGlyph);
  else if (FGlyph)
    SetGlyph(nullptr);
  FKind = source->FKind;
  FLeftAlignment = source->FLeftAlignment;
  FStretchable = source->FStretchable;
  FTag = source->FTag;
  FTextColor = source->FTextColor;
  FVisible = source->FVisible;
  FWidth = source->FWidth;
  FHint = source->FHint;
  Changed(false);
  if (Collection()) Collection()->EndUpdate();
}

TcxEditButtons::TcxEditButtons(TPersistent* AOwner, TClass AButtonClass) : TOwnedCollection(AOwner, AButtonClass) {}

int TcxEditButtons::VisibleCount() const {
  int count = 0;
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->Visible()) ++count;
  return count;
}

// Each item change and each change of the whole collection arrives here. OnChange passes it on
// without saying which item it was.
void TcxEditButtons::Update(TCollectionItem* Item) {
  TOwnedCollection::Update(Item);
  if (OnChange) OnChange(this);
}

// --- Styles ---------------------------------------------------------------------------------
TcxCustomEditStyle::TcxCustomEditStyle(TcxContainerStyleCreateParams* AParams) : TcxContainerStyle(AParams) {}

TcxCustomEditStyle::TcxCustomEditStyle(TPersistent* AOwner, bool ADirectAccessMode, TcxContainerStyle* AParentStyle,
                                       TcxContainerStateIndex AState)
    : TcxContainerStyle(AOwner, ADirectAccessMode, AParentStyle, AState) {}

TObject* TcxCustomEditStyle::CreateFresh() { return new TcxCustomEditStyle(nullptr, false); }
TObject* TcxEditStyle::CreateFresh() { return new TcxEditStyle(nullptr, false); }

// Looks for the style that really sets a value: first this one, then the style for the same state
// in the controller of its main style, then that style's controller, and so on. Null means that
// nobody sets it and the default applies.
const TcxCustomEditStyle* TcxCustomEditStyle::FindAssigning(TcxContainerStyleValue AValue) const {
  const TcxCustomEditStyle* s = this;
  // A controller naming itself through its styles cannot loop forever.
  for (int depth = 0; s && depth < 64; ++depth) {
    if (s->AssignedValues().Contains(AValue)) return s;
    // A direct access style answers only for itself and never asks a controller.
    if (s->DirectAccessMode()) return nullptr;
    TcxStyleController* controller = s->MainStyle()->ActiveStyleController();
    s = controller ? dynamic_cast<const TcxCustomEditStyle*>(controller->GetStyle(s->State())) : nullptr;
  }
  return nullptr;
}

// Values below 10 belong to the container style. Those from 10 up are this class's and count as
// assigned when a controller sets them too.
bool TcxCustomEditStyle::IsValueAssigned(TcxContainerStyleValue AValue) const {
  if (int(AValue) < 10) return TcxContainerStyle::IsValueAssigned(AValue);
  return FindAssigning(AValue) != nullptr;
}

#define CX_EDIT_STYLE_VALUE(Type, Name, Field, Bit)                  \
  Type TcxCustomEditStyle::Name() const {                            \
    if (const TcxCustomEditStyle* s = FindAssigning(Bit)) return s->Field; \
    return GetDefault##Name();                                       \
  }
// Each getter tries FindAssigning and then its default. For a hot style without a Gradient that
// means its controllers' hot styles, then the normal style through GetDefaultGradient, then the
// normal style's controllers, and false at last.
CX_EDIT_STYLE_VALUE(TcxEditButtonStyle, ButtonStyle, FButtonStyle, svButtonStyle)
CX_EDIT_STYLE_VALUE(TcxEditButtonTransparency, ButtonTransparency, FButtonTransparency, svButtonTransparency)
CX_EDIT_STYLE_VALUE(TcxEditPopupBorderStyle, PopupBorderStyle, FPopupBorderStyle, svPopupBorderStyle)
CX_EDIT_STYLE_VALUE(bool, GradientButtons, FGradientButtons, svGradientButtons)
CX_EDIT_STYLE_VALUE(bool, Gradient, FGradient, svGradient)
CX_EDIT_STYLE_VALUE(TcxEditGradientDirection, GradientDirection, FGradientDirection, svGradientDirection)
#undef CX_EDIT_STYLE_VALUE

template <class T>
void TcxCustomEditStyle::SetValue(T& AField, const T& AValue, TcxContainerStyleValue ABit) {
  // An unassigned value is stored even when it equals the field, because marking it as assigned is
  // itself a change: it now hides what a controller would give.
  const bool assigned = AssignedValues().Contains(ABit);
  if (assigned && AField == AValue) return;
  BeginUpdate();
  AField = AValue;
  if (!assigned) {
    TcxContainerStyleValues values = AssignedValues();
    values.Include(ABit);
    SetAssignedValues(values);
  }
  NotifyChanged();
  EndUpdate();
}

// Transparency, popup border, gradient and gradient direction are kept once, in the main style, so
// setting them on a state style writes there. ButtonStyle and GradientButtons are written to the
// state's own style.
TcxCustomEditStyle* TcxCustomEditStyle::WriteTarget() {
  return IsMainStyle() ? this : static_cast<TcxCustomEditStyle*>(MainStyle());
}

void TcxCustomEditStyle::SetButtonStyle(TcxEditButtonStyle Value) { SetValue(FButtonStyle, Value, svButtonStyle); }
void TcxCustomEditStyle::SetButtonTransparency(TcxEditButtonTransparency Value) {
  TcxCustomEditStyle* s = WriteTarget();
  s->SetValue(s->FButtonTransparency, Value, svButtonTransparency);
}
void TcxCustomEditStyle::SetPopupBorderStyle(TcxEditPopupBorderStyle Value) {
  TcxCustomEditStyle* s = WriteTarget();
  s->SetValue(s->FPopupBorderStyle, Value, svPopupBorderStyle);
}
void TcxCustomEditStyle::SetGradientButtons(bool Value) {
  SetValue(FGradientButtons, Value, svGradientButtons);
}
void TcxCustomEditStyle::SetGradient(bool Value) {
  TcxCustomEditStyle* s = WriteTarget();
  s->SetValue(s->FGradient, Value, svGradient);
}
void TcxCustomEditStyle::SetGradientDirection(TcxEditGradientDirection Value) {
  TcxCustomEditStyle* s = WriteTarget();
  s->SetValue(s->FGradientDirection, Value, svGradientDirection);
}

namespace {
// Relies on the main style of an edit style being an edit style as well; the cast does not check
// it.
const TcxCustomEditStyle* NormalOf(const TcxCustomEditStyle* AStyle) {
  return static_cast<const TcxCustomEditStyle*>(AStyle->MainStyle());
}
}  // namespace

TcxEditButtonStyle TcxCustomEditStyle::GetDefaultButtonStyle() const {
  return IsMainStyle() ? btsDefault : NormalOf(this)->ButtonStyle();
}
TcxEditButtonTransparency TcxCustomEditStyle::GetDefaultButtonTransparency() const {
  return IsMainStyle() ? ebtNone : NormalOf(this)->ButtonTransparency();
}
bool TcxCustomEditStyle::GetDefaultGradient() const { return IsMainStyle() ? false : NormalOf(this)->Gradient(); }
bool TcxCustomEditStyle::GetDefaultGradientButtons() const {
  return IsMainStyle() ? false : NormalOf(this)->GradientButtons();
}
TcxEditGradientDirection TcxCustomEditStyle::GetDefaultGradientDirection() const {
  return IsMainStyle() ? dirDown : NormalOf(this)->GradientDirection();
}
TcxEditPopupBorderStyle TcxCustomEditStyle::GetDefaultPopupBorderStyle() const {
  return IsMainStyle() ? epbsDefault : NormalOf(this)->PopupBorderStyle();
}

TcxStyleController* TcxCustomEditStyle::GetDefaultStyleControllerFor() const {
  // Neither a direct access style nor the style of a hosted editor follows the default controller.
  if (DirectAccessMode()) return nullptr;
  if (TcxContainer* container = Container())
    if (container->IsHosted()) return nullptr;
  return GetDefaultEditStyleController();
}

TcxContainerStyleValues TcxCustomEditStyle::GetUnpublishedStyleValues() const {
  TcxContainerStyleValues values;
  // Turns the bit mask into a set, bit i standing for value i: a mask of 5 would give values 0 and
  // 2.
  for (int i = 0; i < cxEditStyleValueCount; ++i)
    if (cxEditUnpublishedStyleValuesMask >> i & 1) values.Include(TcxContainerStyleValue(i));
  return values;
}

bool TcxCustomEditStyle::GetValueName(TcxContainerStyleValue AValue, String& AName) const {
  // The order must follow the style values from 10 up: value 12 reads index 2, "PopupBorderStyle".
  // With six names here, cxEditStyleValueCount may not pass 16 unless a name is added too.
  static const wchar_t* const names[] = {L"ButtonStyle", L"ButtonTransparency", L"PopupBorderStyle",
                                         L"GradientButtons", L"Gradient", L"GradientDirection"};
  if (int(AValue) < 10) return TcxContainerStyle::GetValueName(AValue, AName);
  if (int(AValue) >= cxEditStyleValueCount) return false;
  AName = names[int(AValue) - 10];
  return true;
}

void TcxCustomEditStyle::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomEditStyle*>(Source);
  if (!source) {
    TcxContainerStyle::Assign(Source);
    return;
  }
  BeginUpdate();
  try {
    // The fields are copied whether or not the source has them assigned. The base Assign and the
    // notification follow, so listeners find the new fields in place.
    FButtonStyle = source->FButtonStyle;
    FButtonTransparency = source->FButtonTransparency;
    FPopupBorderStyle = source->FPopupBorderStyle;
    FGradientButtons = source->FGradientButtons;
    FGradient = source->FGradient;
    FGradientDirection = source->FGradientDirection;
    FPopupCloseButton = source->FPopupCloseButton;
    TcxContainerStyle::Assign(Source);
    NotifyChanged();
  } catch (...) {
    // The update lock must be released on a failure too, or the style would stay locked and
    // silent.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

TcxEditStyleController::TcxEditStyleController(TComponent* AOwner) : TcxStyleController(AOwner) {}
