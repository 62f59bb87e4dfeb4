// Container styles and the style controller: values assigned or inherited
// along the controller chain, defaults by state, change notification once
// per update bracket, and the controller's listeners.
#include <algorithm>

#include "Streaming.h"
#include "SysUtils.h"
#include "cxContainer_internal.h"
#include "cxContainer_win.h"

// Resolves what a control's style looks like in each state. A getter takes the style's own value
// if its bit is set, then that of the same-state style of each controller up the chain, then a
// default, which for the other states mostly falls back on the normal state's style. That main
// style alone holds the font, the look and feel and the link to the controller. A setter marks its
// bit and notifies; in a controller's own styles this reaches Changed, which makes the listening
// styles refresh and notify in turn. Main styles attach to a controller when made and must detach
// before they go.
VAMIRE_ENUM_NAMES(TFontStyle, L"fsBold", L"fsItalic", L"fsUnderline", L"fsStrikeOut")
VAMIRE_ENUM_NAMES(TcxBorder, L"bLeft", L"bTop", L"bRight", L"bBottom")

namespace {

// Followed by main styles that were given no controller of their own. It is not owned here, and a
// controller that is destroyed while it is the default clears it.
TcxStyleController* GDefaultStyleController = nullptr;

// No controller chain is longer than this; a longer one can only be a cycle
// made behind the setter's back, and is read as ending there.
constexpr int MaxControllerChain = 64;

// Indexed by the value's number, so the order must follow the enumeration. FindStyleValue compares
// these with property names, so a renamed property needs its entry changed too.
const wchar_t* const kValueNames[cxContainerStyleValueCount] = {
    L"BorderColor", L"BorderStyle", L"Color",     L"Edges",     L"Font",
    L"HotTrack",    L"Shadow",      L"TextColor", L"TextStyle", L"TransparentBorder"};

// Values that exist once for a whole set of states. Their bit and field are kept in the main
// style, so a question about them must go there and not to the state's style.
bool IsMainOnlyValue(TcxContainerStyleValue AValue) {
  return AValue == svEdges || AValue == svFont || AValue == svHotTrack || AValue == svShadow ||
         AValue == svTransparentBorder;
}

// The assignment can raise the font's change event, which marks Font as assigned; callers raise
// FFontAssignLock first so that a reset does not count as an assignment.
void ResetFontToFresh(TFont* AFont) {
  TFont fresh;
  AFont->Assign(&fresh);
}

}  // namespace

TcxStyleController* GetDefaultStyleController() { return GDefaultStyleController; }
// Only the pointer changes. Styles already attached stay with the controller they have; the new
// default is picked up by main styles made later and by a later SetStyleController(nullptr).
void SetDefaultStyleController(TcxStyleController* AController) { GDefaultStyleController = AController; }

// --- Creation -------------------------------------------------------------------------------
TcxContainerStyle::TcxContainerStyle(TcxContainerStyleCreateParams* AParams)
    : TcxInterfacedPersistent(AParams ? AParams->Owner : nullptr) {
  // The base class is built before this check runs, which is why the initializer above tests
  // AParams for null as well.
  if (!AParams) throw EcxContainerError(L"A container style needs its creation parameters");
  Init(AParams->Owner, AParams->DirectAccessMode, AParams->ParentStyle, AParams->State);
}

TcxContainerStyle::TcxContainerStyle(TPersistent* AOwner, bool ADirectAccessMode, TcxContainerStyle* AParentStyle,
                                     TcxContainerStateIndex AState)
    : TcxInterfacedPersistent(AOwner) {
  Init(AOwner, ADirectAccessMode, AParentStyle, AState);
}

// What a style holds depends on its kind. Each has its own visible font, a main style also a look
// and feel, and a main style that is not direct a font it owns. A direct style starts with no font
// and is lent one later.
void TcxContainerStyle::Init(TPersistent* /*AOwner*/, bool ADirectAccessMode, TcxContainerStyle* AParentStyle,
                             TcxContainerStateIndex AState) {
  FDirectAccessMode = ADirectAccessMode;
  FState = AState;
  // A normal-state style drops any parent passed in, as it is the one the other states refer to.
  FParentStyle = AState == csiNormal ? nullptr : AParentStyle;
  // BorderStyle and HotTrack are left out, so their getters return the default for a direct style
  // until a setter marks them.
  if (FDirectAccessMode) FAssignedValues = TcxContainerStyleValues{svColor, svFont, svTextColor, svTextStyle};
  if (IsMainStyle() && !FDirectAccessMode) {
    FFont = new TFont();
    FOwnsFont = true;
    FFont->OnChange = TNotifyEvent(this, &TcxContainerStyle::HandleFontChange);
  }
  FVisibleFont = new TFont();
  if (IsMainStyle()) {
    FLookAndFeel = new TcxLookAndFeel(this);
    FLookAndFeel->OnChanged = TcxLookAndFeelChangedEvent(this, &TcxContainerStyle::LookAndFeelChanged);
    // A direct style holds plain values for a painter: no controller behind it.
    TcxStyleController* controller = FDirectAccessMode ? nullptr : GetDefaultStyleControllerFor();
    // The default controller owns its own styles; attaching them to it would put the controller
    // into its own chain. The look and feel has to exist by now, because AttachStyle sets its
    // master.
    if (controller && controller != Owner()) {
      FStyleController = controller;
      controller->AttachStyle(this);
    }
  }
}

TcxContainerStyle* TcxContainerStyle::CreateStyle(TClass AStyleClass, TPersistent* AOwner, bool ADirectAccessMode,
                                                  TcxContainerStyle* AParentStyle, TcxContainerStateIndex AState) {
  if (!AStyleClass || !AStyleClass->InheritsFrom(StaticClass()))
    throw EcxContainerError(L"Not a container style class");
  // The parameters live only for this call, so a style class has to copy what it needs from them
  // in its constructor.
  TcxContainerStyleCreateParams params(AOwner, ADirectAccessMode, AParentStyle, AState);
  return static_cast<TcxContainerStyle*>(AStyleClass->Create(&params));
}

// Sets the flag ahead of the destructors, so that a value changed by a derived destructor no
// longer fires OnChanged.
void TcxContainerStyle::BeforeDestruction() {
  FDestroying = true;
  inherited::BeforeDestruction();
}

TcxContainerStyle::~TcxContainerStyle() {
  FDestroying = true;
  // Detaching comes before the deletes, since DetachStyle still clears the master of this style's
  // look and feel.
  if (IsMainStyle() && FStyleController) FStyleController->DetachStyle(this);
  FStyleController = nullptr;
  delete FLookAndFeel;
  delete FVisibleFont;
  // A direct style's font belongs to someone else and must not be freed here.
  if (FOwnsFont) delete FFont;
}

// Null when the owner is not a container, as for the styles of a controller; callers have to test
// it.
TcxContainer* TcxContainerStyle::Container() const { return dynamic_cast<TcxContainer*>(Owner()); }

// --- Reading values ---------------------------------------------------------------------------
TcxContainerStyle* TcxContainerStyle::ControllerStyle() const {
  // Only the main style knows the controller, but the style returned is the one for this style's
  // own state.
  TcxStyleController* controller = MainStyle()->FStyleController;
  return controller ? controller->GetStyle(FState) : nullptr;
}

namespace {

// The style that assigns AValue for AStyle: itself or one along its
// controllers (each controller's style of the same state); null for none.
const TcxContainerStyle* FindAssigningStyle(const TcxContainerStyle* AStyle, TcxContainerStyleValue AValue) {
  const TcxContainerStyle* s = AStyle;
  // The state never changes along the way. If a focused style lacks BorderColor and its controller
  // assigns it for the normal state only, the search ends with null; GetDefaultBorderColor then
  // asks the main style, whose own search finds the controller's normal color.
  for (int depth = 0; s && depth < MaxControllerChain; ++depth) {
    if (s->AssignedValues().Contains(AValue)) return s;
    TcxStyleController* controller = s->MainStyle()->ActiveStyleController();
    s = controller ? controller->GetStyle(s->State()) : nullptr;
  }
  return nullptr;
}

}  // namespace

TcxContainerStyleValues TcxContainerStyle::AssignedValues() const {
  // A direct style reports all its values as assigned, whatever its bits say, so a search that
  // reaches it ends there. Code that needs the real bits reads FAssignedValues.
  if (!FDirectAccessMode) return FAssignedValues;
  TcxContainerStyleValues all;
  for (int i = 0; i < GetValueCount(); ++i) all.Include(TcxContainerStyleValue(i));
  return all;
}

bool TcxContainerStyle::IsValueAssigned(TcxContainerStyleValue AValue) const {
  if (int(AValue) > int(svTextStyle)) return false;
  const TcxContainerStyle* s = IsMainOnlyValue(AValue) ? MainStyle() : this;
  return FindAssigningStyle(s, AValue) != nullptr;
}

TcxStyleController* TcxContainerStyle::ActiveStyleController() const { return MainStyle()->FStyleController; }

TcxStyleController* TcxContainerStyle::StyleController() const {
  TcxStyleController* controller = ActiveStyleController();
  // The default controller is reported as none. Assign therefore passes on "use the default"
  // instead of a particular controller, and ChainLeadsTo stops when it gets there.
  return controller == GetDefaultStyleControllerFor() ? nullptr : controller;
}

TColor TcxContainerStyle::BorderColor() const {
  if (FDirectAccessMode) return clDefault;
  if (const TcxContainerStyle* s = FindAssigningStyle(this, svBorderColor)) return s->FBorderColor;
  return GetDefaultBorderColor();
}

TcxContainerBorderStyle TcxContainerStyle::BorderStyle() const {
  // Tests the raw bits, because AssignedValues would claim the value for any direct style.
  if (FDirectAccessMode) return FAssignedValues.Contains(svBorderStyle) ? FBorderStyle : GetDefaultBorderStyle();
  if (const TcxContainerStyle* s = FindAssigningStyle(this, svBorderStyle)) return s->FBorderStyle;
  return GetDefaultBorderStyle();
}

// While the container follows its parent's color, that color wins even over one assigned to the
// main style.
TColor TcxContainerStyle::EffectiveColor() const {
  if (FDirectAccessMode) return FColor;
  TcxContainer* container = Container();
  if (IsMainStyle() && container && container->ParentColor() && container->Parent())
    return container->Parent()->Color();
  if (const TcxContainerStyle* s = FindAssigningStyle(this, svColor)) return s->FColor;
  return GetDefaultColor();
}

// Asks in the opposite order to EffectiveColor. With ParentColor on, clRed assigned and a
// clBtnFace parent, this returns clRed where EffectiveColor returns clBtnFace. A hosted container
// does not take the parent's color here.
TColor TcxContainerStyle::GetPaintColor() const {
  if (FDirectAccessMode) return FColor;
  if (const TcxContainerStyle* s = FindAssigningStyle(this, svColor)) return s->FColor;
  TcxContainer* container = Container();
  if (IsMainStyle() && container && !container->IsHosted() && container->ParentColor() && container->Parent())
    return container->Parent()->Color();
  return GetDefaultColor();
}

TcxBorders TcxContainerStyle::Edges() const {
  if (FDirectAccessMode) return {};
  const TcxContainerStyle* main = MainStyle();
  if (const TcxContainerStyle* s = FindAssigningStyle(main, svEdges)) return s->FEdges;
  return main->GetDefaultEdges();
}

// The same font for all states of a set. It can be null, since a direct style has none until
// SetFont or Assign lends it one.
TFont* TcxContainerStyle::Font() const { return MainStyle()->FFont; }

bool TcxContainerStyle::HotTrack() const {
  if (FDirectAccessMode) return FAssignedValues.Contains(svHotTrack) ? FHotTrack : GetDefaultHotTrack();
  const TcxContainerStyle* main = MainStyle();
  if (const TcxContainerStyle* s = FindAssigningStyle(main, svHotTrack)) return s->FHotTrack;
  return main->GetDefaultHotTrack();
}

bool TcxContainerStyle::Shadow() const {
  if (FDirectAccessMode) return false;
  const TcxContainerStyle* main = MainStyle();
  if (const TcxContainerStyle* s = FindAssigningStyle(main, svShadow)) return s->FShadow;
  return main->GetDefaultShadow();
}

TColor TcxContainerStyle::EffectiveTextColor() const {
  if (FDirectAccessMode) return FTextColor;
  if (const TcxContainerStyle* s = FindAssigningStyle(this, svTextColor)) return s->FTextColor;
  return GetDefaultTextColor();
}

TFontStyles TcxContainerStyle::EffectiveTextStyle() const {
  if (FDirectAccessMode) return FFont ? FFont->Style() : TFontStyles{};
  if (const TcxContainerStyle* s = FindAssigningStyle(this, svTextStyle)) return s->FTextStyle;
  return GetDefaultTextStyle();
}

bool TcxContainerStyle::TransparentBorder() const {
  if (FDirectAccessMode) return true;
  const TcxContainerStyle* main = MainStyle();
  if (const TcxContainerStyle* s = FindAssigningStyle(main, svTransparentBorder)) return s->FTransparentBorder;
  return main->GetDefaultTransparentBorder();
}

TcxLookAndFeel* TcxContainerStyle::LookAndFeel() const { return MainStyle()->FLookAndFeel; }

TFont* TcxContainerStyle::GetEffectiveFont() const {
  // The font is rebuilt at each call and stays the style's property: callers must not free it, and
  // what they read from it holds only until the next call.
  UpdateVisibleFont();
  return FVisibleFont;
}

void TcxContainerStyle::UpdateVisibleFont() const {
  // The copy comes first because it overwrites color and style, which are then set for this state.
  // Without a font to copy, the other attributes stay as they were.
  if (TFont* font = Font()) FVisibleFont->Assign(font);
  FVisibleFont->SetColor(EffectiveTextColor());
  FVisibleFont->SetStyle(EffectiveTextStyle());
}

// --- Defaults -----------------------------------------------------------------------------------
TColor TcxContainerStyle::GetDefaultBorderColor() const {
  switch (FState) {
    case csiNormal: return clWindowFrame;
    case csiDisabled: return clBtnShadow;
    default: return MainStyle()->BorderColor();
  }
}

TcxContainerBorderStyle TcxContainerStyle::GetDefaultBorderStyle() const {
  // Only the normal state takes its border from the look and feel, and a missing one counts as
  // lfStandard, which gives cbs3D.
  if (FState == csiNormal) {
    switch (LookAndFeel() ? LookAndFeel()->Kind() : lfStandard) {
      case lfFlat: return cbsFlat;
      case lfStandard: return cbs3D;
      case lfUltraFlat: return cbsUltraFlat;
      case lfOffice11: return cbsOffice11;
    }
    return cbs3D;
  }
  const TcxContainerBorderStyle normal = MainStyle()->BorderStyle();
  // Disabled never shows the hot-track border. The remaining states do while HotTrack is on, and
  // it is derived from the normal border, so a border assigned to the main style changes theirs
  // too.
  if (FState == csiDisabled || !HotTrack()) return normal;
  return HotTrackBorderStyle(normal);
}

TColor TcxContainerStyle::GetDefaultColor() const {
  TcxContainer* container = Container();
  // A style without a container counts as preferring the parent's color, so its normal default is
  // clBtnFace.
  const bool prefersParent = !container || container->PrefersParentColor();
  switch (FState) {
    case csiNormal: return prefersParent ? clBtnFace : clWindow;
    // A container that does not prefer its parent's color goes from clWindow to clBtnFace when
    // disabled. Otherwise, and with no container, disabled keeps the main style's color.
    case csiDisabled: return container && !container->PrefersParentColor() ? clBtnFace : MainStyle()->Color();
    default: return MainStyle()->Color();
  }
}

TColor TcxContainerStyle::GetDefaultTextColor() const {
  switch (FState) {
    // An unassigned text color follows the font, so changing the font's color changes the text as
    // well.
    case csiNormal: return Font() ? Font()->Color() : clWindowText;
    case csiDisabled: return clBtnShadow;
    default: return MainStyle()->TextColor();
  }
}

TFontStyles TcxContainerStyle::GetDefaultTextStyle() const {
  if (FState == csiNormal) return Font() ? Font()->Style() : TFontStyles{};
  return MainStyle()->TextStyle();
}

TcxStyleController* TcxContainerStyle::GetDefaultStyleControllerFor() const { return GetDefaultStyleController(); }

// The same values as in IsMainOnlyValue: a state's style only passes them on from the main style.
TcxContainerStyleValues TcxContainerStyle::GetUnpublishedStyleValues() const {
  return TcxContainerStyleValues{svEdges, svFont, svHotTrack, svShadow, svTransparentBorder};
}

// --- Writing values -----------------------------------------------------------------------------
template <class T>
void TcxContainerStyle::SetOwnValue(T& AField, const T& AValue, TcxContainerStyleValue ABit) {
  // An equal value is skipped only if it is already assigned. Setting HotTrack to false while it
  // is merely false by default still sets the bit, and from then on a controller's value no longer
  // applies.
  if (FAssignedValues.Contains(ABit) && AField == AValue) return;
  AField = AValue;
  FAssignedValues.Include(ABit);
  NotifyChanged();
}

void TcxContainerStyle::SetBorderColor(TColor Value) { SetOwnValue(FBorderColor, Value, svBorderColor); }
void TcxContainerStyle::SetBorderStyle(TcxContainerBorderStyle Value) {
  SetOwnValue(FBorderStyle, Value, svBorderStyle);
}
void TcxContainerStyle::SetColor(TColor Value) { SetOwnValue(FColor, Value, svColor); }

void TcxContainerStyle::SetTextColor(TColor Value) {
  if (FAssignedValues.Contains(svTextColor) && EffectiveTextColor() == Value) return;
  FTextColor = Value;
  FAssignedValues.Include(svTextColor);
  NotifyChanged();
}

void TcxContainerStyle::SetTextStyle(TFontStyles Value) {
  if (FAssignedValues.Contains(svTextStyle) && EffectiveTextStyle() == Value) return;
  FTextStyle = Value;
  FAssignedValues.Include(svTextStyle);
  NotifyChanged();
}

// Edges, hot track, shadow and transparent border are written to the main style whichever state's
// style is called, so the change holds for all states and it is the main style that notifies.
void TcxContainerStyle::SetEdges(TcxBorders Value) {
  TcxContainerStyle* main = MainStyle();
  main->SetOwnValue(main->FEdges, Value, svEdges);
}
void TcxContainerStyle::SetHotTrack(bool Value) {
  TcxContainerStyle* main = MainStyle();
  main->SetOwnValue(main->FHotTrack, Value, svHotTrack);
}
void TcxContainerStyle::SetShadow(bool Value) {
  TcxContainerStyle* main = MainStyle();
  main->SetOwnValue(main->FShadow, Value, svShadow);
}
void TcxContainerStyle::SetTransparentBorder(bool Value) {
  TcxContainerStyle* main = MainStyle();
  main->SetOwnValue(main->FTransparentBorder, Value, svTransparentBorder);
}

void TcxContainerStyle::SetFont(TFont* Value) {
  TcxContainerStyle* main = MainStyle();
  if (main->FDirectAccessMode) {
    // A direct style keeps the pointer itself without copying or notifying, so the caller's font
    // must outlive its use here.
    main->FFont = Value;
    return;
  }
  if (Value) main->FFont->Assign(Value);  // the font's change event marks Font assigned
}

void TcxContainerStyle::SetLookAndFeel(TcxLookAndFeel* Value) {
  if (Value) LookAndFeel()->Assign(Value);
}

void TcxContainerStyle::SetAssignedValues(TcxContainerStyleValues Value) {
  if (FAssignedValues == Value) return;
  FAssignedValues = Value;
  // Clearing svFont leaves the old font in place, so it is fetched again before anyone is
  // notified. The other fields need nothing: setting a bit again simply brings back the value last
  // held in its field.
  if (IsMainStyle()) RefreshFont();
  NotifyChanged();
}

void TcxContainerStyle::HandleFontChange(TObject* /*Sender*/) {
  // A change made under the lock is an inherited or copied font and leaves the bit alone, but it
  // is still notified.
  if (FFontAssignLock == 0) FAssignedValues.Include(svFont);
  NotifyChanged();
}

void TcxContainerStyle::LookAndFeelChanged(TcxLookAndFeel* /*Sender*/, TcxLookAndFeelValues /*AChangedValues*/) {
  NotifyChanged();
}

// Brings an unassigned font in line with its source: the nearest controller that assigns one,
// otherwise a fresh font. A container that follows its parent's font keeps the one it has when no
// controller gives one. An assigned font and a direct style's are left alone.
void TcxContainerStyle::RefreshFont() {
  TcxContainerStyle* main = MainStyle();
  if (main->FDirectAccessMode || main->FAssignedValues.Contains(svFont) || !main->FFont) return;
  ++main->FFontAssignLock;
  try {
    TcxStyleController* controller = main->FStyleController;
    const TcxContainerStyle* source = controller ? FindAssigningStyle(controller->Style(), svFont) : nullptr;
    TcxContainer* container = main->Container();
    if (source && source->Font())
      main->FFont->Assign(source->Font());
    else if (!container || !container->ParentFont())
      ResetFontToFresh(main->FFont);
  } catch (...) {
    // If the lock stayed up after a failure, later font changes would no longer mark Font as
    // assigned.
    --main->FFontAssignLock;
    throw;
  }
  --main->FFontAssignLock;
}

// --- Notification ---------------------------------------------------------------------------------
void TcxContainerStyle::NotifyChanged() {
  // Inside an update bracket only the flag is kept, so three setters between LockUpdates and
  // UnlockUpdates give one OnChanged, fired by the outermost unlock.
  FModified = true;
  if (FUpdateCount != 0) return;
  // Cleared before the event: a handler that opens and closes a bracket without changing anything
  // would otherwise set off another notification from UnlockUpdates.
  FModified = false;
  if (!FDestroying && !FDirectAccessMode && OnChanged) OnChanged(this);
}

void TcxContainerStyle::LockUpdates() { ++FUpdateCount; }

void TcxContainerStyle::UnlockUpdates() {
  // An unlock without a lock is ignored; a negative count would hold back notifications.
  if (FUpdateCount <= 0) return;
  --FUpdateCount;
  if (FUpdateCount == 0 && FModified) NotifyChanged();
}

// --- Controller ------------------------------------------------------------------------------------
bool TcxContainerStyle::ChainLeadsTo(TcxStyleController* AController) const {
  // Finds out whether following AController would lead back to this style. If A follows B and B is
  // now to follow A, the walk starts at A, moves on to B, whose style is this one, and answers
  // true.
  TcxStyleController* c = AController;
  for (int depth = 0; c && depth < MaxControllerChain; ++depth) {
    if (c->Style() == this) return true;
    c = c->Style()->StyleController();
  }
  return c != nullptr;  // a chain too long to follow is refused as well
}

void TcxContainerStyle::SetStyleController(TcxStyleController* Value) {
  if (!IsMainStyle()) {
    MainStyle()->SetStyleController(Value);
    return;
  }
  TcxStyleController* defaultController = GetDefaultStyleControllerFor();
  // The default controller's own style ends the chain and takes no controller itself.
  if (defaultController && Owner() == defaultController) return;
  if (!Value) Value = defaultController;
  // A controller that would close a loop is ignored without an error, and the present one stays.
  if (Value && ChainLeadsTo(Value)) return;
  if (Value == FStyleController) return;
  // The old controller goes first: DetachStyle clears the master of the look and feel and would
  // wipe out the one AttachStyle sets.
  if (FStyleController) FStyleController->DetachStyle(this);
  FStyleController = Value;
  if (FStyleController) FStyleController->AttachStyle(this);
  ControllerChanged();
}

void TcxContainerStyle::ControllerChanged() {
  // The font is refreshed first, so that OnChanged handlers already read the new one. When this
  // style belongs to a controller, its notification carries the change on to that controller's
  // listeners.
  RefreshFont();
  NotifyChanged();
}

void TcxContainerStyle::ControllerFreed(TcxStyleController* AController) {
  // Called by a controller being destroyed, which has already taken this style off its list; that
  // is why the master is cleared here without DetachStyle. The default takes over unless it is the
  // one going or is being destroyed too.
  if (FStyleController != AController) return;
  FStyleController = nullptr;
  if (FLookAndFeel) FLookAndFeel->SetMaster(nullptr);
  TcxStyleController* defaultController = GetDefaultStyleControllerFor();
  if (defaultController && defaultController != AController && !defaultController->IsDestroying()) {
    FStyleController = defaultController;
    defaultController->AttachStyle(this);
  }
  ControllerChanged();
}

// --- Names and publishing --------------------------------------------------------------------------
bool TcxContainerStyle::GetValueName(TcxContainerStyleValue AValue, String& AName) const {
  if (int(AValue) < 0 || int(AValue) >= cxContainerStyleValueCount) return false;
  AName = kValueNames[AValue];
  return true;
}

bool TcxContainerStyle::FindStyleValue(const String& APropertyName, TcxContainerStyleValue& AValue) const {
  for (int i = 0; i < GetValueCount(); ++i) {
    String name;
    if (GetValueName(TcxContainerStyleValue(i), name) && SameText(name, APropertyName)) {
      AValue = TcxContainerStyleValue(i);
      return true;
    }
  }
  return false;
}

bool TcxContainerStyle::IsStylePropertyPublished(const String& APropertyName) const {
  // These two are properties but not style values, so they are settled by name first. A name that
  // matches no value counts as published.
  if (SameText(APropertyName, L"LookAndFeel") || SameText(APropertyName, L"StyleController")) return false;
  TcxContainerStyleValue value;
  if (!FindStyleValue(APropertyName, value)) return true;
  return !GetUnpublishedStyleValues().Contains(value);
}

bool TcxContainerStyle::IsStoredValue(TcxContainerStyleValue AValue, const wchar_t* AName) const {
  // Only the style's own bits count, so an inherited value is not written and is looked up afresh
  // after loading. After that a container decides; without one, a main style stores the value and
  // a state's style only if it is published.
  if (FDirectAccessMode || !FAssignedValues.Contains(AValue)) return false;
  if (TcxContainer* container = Container()) return container->IsStylePropertyStored(AName, !IsMainStyle());
  return IsMainStyle() || IsStylePropertyPublished(AName);
}

bool TcxContainerStyle::BorderShown() const { return IsMainStyle() ? true : MainStyle()->BorderShown(); }

void TcxContainerStyle::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  Filer->DefineProperty(L"IsFontAssigned", TReaderProc(this, &TcxContainerStyle::ReadIsFontAssigned),
                        TWriterProc(this, &TcxContainerStyle::WriteIsFontAssigned), IsFontStored());
}

void TcxContainerStyle::ReadIsFontAssigned(TReader* Reader) {
  // Marks the font directly, without relying on a change event while the font is being read.
  if (Reader->ReadBoolean()) MainStyle()->FAssignedValues.Include(svFont);
}

void TcxContainerStyle::WriteIsFontAssigned(TWriter* Writer) { Writer->WriteBoolean(true); }

// --- Assign and reset ------------------------------------------------------------------------------
void TcxContainerStyle::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxContainerStyle*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  LockUpdates();
  try {
    if (IsMainStyle() && source->IsMainStyle()) {
      // The controller is set while the old bits are still in force; any font this fetches is
      // replaced by the copy below.
      SetStyleController(source->StyleController());
      if (FLookAndFeel && source->FLookAndFeel) FLookAndFeel->Assign(source->FLookAndFeel);
    }
    FBorderColor = source->FBorderColor;
    FBorderStyle = source->FBorderStyle;
    FColor = source->FColor;
    FEdges = source->FEdges;
    FHotTrack = source->FHotTrack;
    FShadow = source->FShadow;
    FTransparentBorder = source->FTransparentBorder;
    if (FDirectAccessMode) {
      // A direct style shares the source's font instead of copying it, so that font must stay
      // alive as long as this style uses it.
      FFont = source->Font();
      FTextColor = source->EffectiveTextColor();
    } else {
      if (IsMainStyle() && FFont && source->Font()) {
        ++FFontAssignLock;
        FFont->Assign(source->Font());
        // A direct source keeps its text color apart from its font, so the color is put into the
        // copied font here.
        if (source->FDirectAccessMode) FFont->SetColor(source->EffectiveTextColor());
        --FFontAssignLock;
      }
      FTextColor = source->EffectiveTextColor();
      FTextStyle = source->EffectiveTextStyle();
    }
    // The fields were copied whether assigned or not, and the bits decide which of them count. A
    // value the source inherits stays inherited here, while a direct source hands over all its
    // values as assigned.
    FAssignedValues = source->FDirectAccessMode ? source->AssignedValues() : source->FAssignedValues;
    NotifyChanged();
  } catch (...) {
    // A failed copy must close the bracket too, or this style would stay silent for good.
    UnlockUpdates();
    throw;
  }
  UnlockUpdates();
}

void TcxContainerStyle::ResetToDefaults() {
  LockUpdates();
  try {
    SetAssignedValues({});
    if (IsMainStyle()) {
      if (FLookAndFeel) FLookAndFeel->ClearAssignedValues();
      if (TcxContainer* container = Container()) {
        container->SetParentColor(false);
        container->SetParentFont(true);
        TcxStyleController* controller = FStyleController;
        // EffectiveColor prefers the parent's color, so ParentColor is switched back on only if no
        // controller offers a color it would hide.
        const bool controllerColor = controller && controller->Style()->IsValueAssigned(svColor);
        if (container->PrefersParentColor() && !controllerColor) container->SetParentColor(true);
      } else if (!FDirectAccessMode && FFont) {
        ++FFontAssignLock;
        ResetFontToFresh(FFont);
        --FFontAssignLock;
      }
    }
  } catch (...) {
    UnlockUpdates();
    throw;
  }
  UnlockUpdates();
}

// --- The style set ----------------------------------------------------------------------------------
TcxContainerStyles::TcxContainerStyles(TcxContainerStylesCreateParams* AParams) {
  if (!AParams) throw EcxContainerError(L"A style set needs its creation parameters");
  Init(AParams->Owner, AParams->StyleClass);
}

TcxContainerStyles::TcxContainerStyles(TPersistent* AOwner, TClass AStyleClass) { Init(AOwner, AStyleClass); }

void TcxContainerStyles::Init(TPersistent* AOwner, TClass AStyleClass) {
  // The normal style is made first because the others take it as their parent. The loop relies on
  // the states from csiFocused to csiHot being consecutive.
  FStyles[csiNormal] = TcxContainerStyle::CreateStyle(AStyleClass, AOwner, false, nullptr, csiNormal);
  for (int s = csiFocused; s <= csiHot; ++s)
    FStyles[s] = TcxContainerStyle::CreateStyle(AStyleClass, AOwner, false, FStyles[csiNormal],
                                                TcxContainerStateIndex(s));
}

TcxContainerStyles::~TcxContainerStyles() {
  // Runs backwards so that the normal style, which the others refer to, is deleted last.
  for (int s = csiHot; s >= csiNormal; --s) {
    delete FStyles[s];
    FStyles[s] = nullptr;
  }
}

TcxContainerStyles* TcxContainerStyles::CreateStyles(TClass AStylesClass, TPersistent* AOwner, TClass AStyleClass) {
  if (!AStylesClass || !AStylesClass->InheritsFrom(StaticClass()))
    throw EcxContainerError(L"Not a container style set class");
  TcxContainerStylesCreateParams params(AOwner, AStyleClass);
  return static_cast<TcxContainerStyles*>(AStylesClass->Create(&params));
}

void TcxContainerStyles::SetOnChanged(TNotifyEvent Value) {
  for (TcxContainerStyle* s : FStyles) s->OnChanged = Value;
}

// --- The controller ---------------------------------------------------------------------------------
TcxStyleController::TcxStyleController(TComponent* AOwner) : TcxComponent(AOwner) {}

TcxContainerStyles* TcxStyleController::Styles() const {
  // Made at first use, even through a const controller, hence the cast. The handler is attached
  // once the styles exist, so building them does not raise StyleChanged.
  if (!FStyles) {
    auto* self = const_cast<TcxStyleController*>(this);
    FStyles = new TcxContainerStyles(self, ContainerStyleClass());
    FStyles->SetOnChanged(TNotifyEvent(self, &TcxStyleController::StyleChanged));
  }
  return FStyles;
}

void TcxStyleController::BeforeDestruction() {
  FDestroying = true;
  inherited::BeforeDestruction();
}

TcxStyleController::~TcxStyleController() {
  FDestroying = true;
  // Every listener goes back to the default controller, last first.
  while (!FListeners.empty()) {
    // Taken off the list before the call, so each pass shortens it, and the end is read anew each
    // time because the call may run other code.
    TcxContainerStyle* style = FListeners.back();
    FListeners.pop_back();
    style->ControllerFreed(this);
  }
  // Deleted only after the listeners have left, since their look and feels had the one in these
  // styles as master.
  delete FStyles;
  if (GDefaultStyleController == this) GDefaultStyleController = nullptr;
}

bool TcxStyleController::IsListening(const TcxContainerStyle* AStyle) const {
  return std::find(FListeners.begin(), FListeners.end(), AStyle) != FListeners.end();
}

void TcxStyleController::AttachStyle(TcxContainerStyle* AStyle) {
  // A style is listed once at most, so one change reaches it once.
  if (!AStyle || IsListening(AStyle)) return;
  FListeners.push_back(AStyle);
  if (TcxLookAndFeel* lf = AStyle->LookAndFeel()) lf->SetMaster(Style()->LookAndFeel());
}

void TcxStyleController::DetachStyle(TcxContainerStyle* AStyle) {
  auto it = std::find(FListeners.begin(), FListeners.end(), AStyle);
  // A style that is not listed keeps its look and feel's master, which may be another
  // controller's.
  if (it == FListeners.end()) return;
  FListeners.erase(it);
  if (TcxLookAndFeel* lf = AStyle->LookAndFeel()) lf->SetMaster(nullptr);
}

void TcxStyleController::StyleChanged(TObject* /*Sender*/) { Changed(); }

void TcxStyleController::Changed() {
  if (OnStyleChanged) OnStyleChanged(this);
  // The controller's own event still fires during destruction, but the listeners are no longer
  // told.
  if (FDestroying) return;
  // A listener that a change detaches is skipped; one attached meanwhile waits for the next change.
  const std::vector<TcxContainerStyle*> snapshot = FListeners;
  // IsListening compares pointers only, so a style destroyed during the loop, which its destructor
  // took off the list, is never dereferenced.
  for (TcxContainerStyle* style : snapshot)
    if (IsListening(style)) style->ControllerChanged();
}

void TcxStyleController::Loaded() {
  inherited::Loaded();
  // Has the listeners read the values again once loading is complete.
  Changed();
}

void TcxStyleController::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  Filer->DefineProperty(L"PixelsPerInch", TReaderProc(this, &TcxStyleController::ReadPixelsPerInch),
                        TWriterProc(this, &TcxStyleController::WritePixelsPerInch), Filer->Ancestor() == nullptr);
}

void TcxStyleController::ReadPixelsPerInch(TReader* Reader) {
  FPixelsPerInch = Reader->ReadInteger();
  const int screen = ScreenPixelsPerInch();
  // Heights saved at another resolution are scaled to this screen: stored at 96 and read at 120, a
  // height of -12 becomes MulDiv(-12, 120, 96) = -15. A stored value of zero or below leaves the
  // fonts alone.
  if (FPixelsPerInch > 0 && FPixelsPerInch != screen) {
    for (int s = csiNormal; s <= csiHot; ++s) {
      TcxContainerStyle* style = GetStyle(TcxContainerStateIndex(s));
      if (style->FAssignedValues.Contains(svFont) && style->Font())
        style->Font()->SetHeight(MulDiv(style->Font()->Height(), screen, FPixelsPerInch));
    }
  }
  Changed();
}

// Writes the screen's resolution and not the one read, because the font heights were converted to
// the screen's when they were loaded.
void TcxStyleController::WritePixelsPerInch(TWriter* Writer) { Writer->WriteInteger(ScreenPixelsPerInch()); }

int TcxStyleController::ScreenPixelsPerInch() const { return Screen ? Screen->PixelsPerInch() : 96; }

// --- Streaming --------------------------------------------------------------------------------------
using S = TcxContainerStyle;
// AssignedValues is not streamed, as the setters mark their values again on loading. Font has no
// setter here, so its mark travels separately as IsFontAssigned.
VAMIRE_PUBLISHED(TcxContainerStyle,
                 Prop(L"AssignedValues", &S::AssignedValues, &S::SetAssignedValues).Stored(false),
                 Prop(L"BorderColor", &S::BorderColor, &S::SetBorderColor)
                     .NoDefault()
                     .Idents(&ColorIdentMapper)
                     .Stored(&S::IsBorderColorStored),
                 Prop(L"BorderStyle", &S::BorderStyle, &S::SetBorderStyle).NoDefault().Stored(&S::IsBorderStyleStored),
                 Prop(L"Color", &S::Color, &S::SetColor).NoDefault().Idents(&ColorIdentMapper).Stored(&S::IsColorStored),
                 Prop(L"Edges", &S::Edges, &S::SetEdges).NoDefault().Stored(&S::IsEdgesStored),
                 Prop(L"Font", &S::Font, nullptr).Stored(&S::IsFontStored),
                 Prop(L"HotTrack", &S::HotTrack, &S::SetHotTrack).NoDefault().Stored(&S::IsHotTrackStored),
                 Prop(L"LookAndFeel", &S::LookAndFeel, &S::SetLookAndFeel).Stored(&S::IsLookAndFeelStored),
                 Prop(L"Shadow", &S::Shadow, &S::SetShadow).NoDefault().Stored(&S::IsShadowStored),
                 Prop(L"StyleController", &S::StyleController, &S::SetStyleController)
                     .Stored(&S::IsStyleControllerStored),
                 Prop(L"TextColor", &S::TextColor, &S::SetTextColor)
                     .NoDefault()
                     .Idents(&ColorIdentMapper)
                     .Stored(&S::IsTextColorStored),
                 Prop(L"TextStyle", &S::TextStyle, &S::SetTextStyle).NoDefault().Stored(&S::IsTextStyleStored),
                 Prop(L"TransparentBorder", &S::TransparentBorder, &S::SetTransparentBorder)
                     .NoDefault()
                     .Stored(&S::IsTransparentBorderStored))

VAMIRE_PUBLISHED(TcxStyleController,
                 Prop(L"FakeStyleController", &TcxStyleController::FakeStyleController,
                      &TcxStyleController::SetFakeStyleController)
                     .Stored(false),
                 Prop(L"OnStyleChanged", &TcxStyleController::OnStyleChanged))
