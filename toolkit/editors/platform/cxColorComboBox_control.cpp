// The colour combo box: its item collections, the list built from the MRU,
// custom and prepared colours, the naming of values, the colour box in the
// editor and in the list, and the editor's choosing, typing and dialog.
#include <algorithm>
#include <memory>

#include "cxColorComboBox_win.h"
#include "cxExtEditConsts.h"
#include "cxExtEditUtils.h"
#include "cxExtEditUtils_win.h"

namespace {

// Empty and Null both count as "no value", so callers need a single test before they treat a value
// as a colour.
bool IsNoValue(const Variant& V) { return V.IsEmpty() || V.IsNull(); }

// The colour a value holds: a number, or a text the colour reader takes.
bool ValueToColor(const Variant& AValue, TColor& AColor) {
  // Without a value AColor is left as the caller set it.
  if (IsNoValue(AValue)) return false;
  try {
    // A number whose conversion raises an Exception is reported as no colour and is not tried
    // again as text. Other kinds of value go through their text below.
    if (VarIsNumeric(AValue)) {
      AColor = TColor(AValue.AsInteger());
      return true;
    }
  } catch (const Exception&) {
    return false;
  }
  return TextToColor(VarToStr(AValue), AColor);
}

// Turns a symbolic colour into plain RGB. A system colour keeps its GetSysColor index in the low
// byte, so one ending in 0x0F asks for index 15, COLOR_BTNFACE. clNone and clDefault just lose
// their top byte.
TColor ResolveColor(TColor AColor) {
  if (IsSystemColor(AColor)) return TColor(GetSysColor(int(unsigned(AColor) & 0xFF)));
  if (AColor == clNone || AColor == clDefault) return TColor(unsigned(AColor) & 0xFFFFFF);
  return AColor;
}

}  // namespace

// --- Drawing ----------------------------------------------------------------------------------
void DrawColorBox(TcxCanvas* ACanvas, const TRect& R, TColor AFrameColor, TcxDefaultColorStyle AStyle,
                  TColor ABackground, TColor AColor) {
  if (R.Right <= R.Left || R.Bottom <= R.Top) return;
  // The box is built as nested rings, each one pixel further in: background, frame, then the fill.
  // For R = (0,0,20,12) the frame is (1,1,19,11) and the inside is (2,2,18,10).
  ACanvas->FrameRectBorders(R, ABackground);
  const TRect frame{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  ACanvas->FrameRectBorders(frame, AFrameColor);
  const TRect inside{frame.Left + 1, frame.Top + 1, frame.Right - 1, frame.Bottom - 1};
  // A box four pixels or less in width or height has no inside left, so it ends with its two
  // rings.
  if (inside.Right <= inside.Left || inside.Bottom <= inside.Top) return;
  switch (AStyle) {
    case cxdcClear: ACanvas->FillRect(inside, ABackground); break;
    case cxdcHatched: {
      // The cross-hatch brush paints just its lines in TRANSPARENT mode, so the background has to
      // be laid down first to show between them.
      ACanvas->FillRect(inside, ABackground);
      TCanvas* canvas = ACanvas->Canvas();
      canvas->Brush()->SetColor(AColor);
      canvas->Brush()->SetStyle(bsDiagCross);
      SetBkMode(canvas->Handle(), TRANSPARENT);
      const TRect hatch{inside.Left + 1, inside.Top + 1, inside.Right - 1, inside.Bottom - 1};
      canvas->FillRect(hatch);
      // The canvas is shared with later drawing, so the brush goes back to solid before anything
      // else fills with it.
      canvas->Brush()->SetStyle(bsSolid);
      ACanvas->FrameRectBorders(inside, AFrameColor);
      break;
    }
    default: ACanvas->FillRect(inside, AColor); break;
  }
}

// --- Items ------------------------------------------------------------------------------------
void TcxColorComboBoxItem::Assign(TPersistent* Source) {
  // The fields are copied directly, not through the setters, so the collection hears of one change
  // instead of one for colour and another for description.
  if (auto* item = dynamic_cast<TcxColorComboBoxItem*>(Source)) {
    FColor = item->FColor;
    FDescription = item->FDescription;
    FTag = item->FTag;
    FIsCustomColor = item->FIsCustomColor;
    Changed(false);
    return;
  }
  inherited::Assign(Source);
}

void TcxColorComboBoxItem::SetColor(TColor Value) {
  // An equal value returns early. A report here would run the collection's OnChange and rebuild
  // the list texts for nothing.
  if (FColor == Value) return;
  FColor = Value;
  Changed(false);
}

void TcxColorComboBoxItem::SetDescription(const String& Value) {
  if (FDescription == Value) return;
  FDescription = Value;
  Changed(false);
}

TcxColorComboBoxItem* TcxColorComboBoxItems::FindColorItem(TColor AColor) {
  const int index = IndexOfColor(AColor);
  return index >= 0 ? Items(index) : nullptr;
}

TcxColorComboBoxItem* TcxColorComboBoxItems::AddColor(TColor AColor, const String& ADescription) {
  return InsertColor(Count(), AColor, ADescription);
}

// Keeps colours unique when adding: a colour already present gives nullptr and changes nothing, so
// callers must test the result before using it. The index is clamped to 0..Count, so AddColor can
// pass Count to append.
TcxColorComboBoxItem* TcxColorComboBoxItems::InsertColor(int AIndex, TColor AColor, const String& ADescription) {
  if (IndexOfColor(AColor) >= 0) return nullptr;
  // The update lock folds the insertion, the colour and the description into one notice, so
  // OnChange does not see a half-filled item. The catch block keeps the lock count balanced.
  BeginUpdate();
  TcxColorComboBoxItem* item = nullptr;
  try {
    item = static_cast<TcxColorComboBoxItem*>(Insert(std::max(0, std::min(AIndex, Count()))));
    item->SetColor(AColor);
    item->SetDescription(ADescription);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
  return item;
}

// A bad source index is ignored, while the target is clamped to the last place: with 5 items,
// moving 3 to 9 puts it at 4. Moving 3 to 0 pushes the former 0, 1 and 2 down by one.
void TcxColorComboBoxItems::MoveColor(int AFromIndex, int AToIndex) {
  if (AFromIndex == AToIndex || AFromIndex < 0 || AFromIndex >= Count()) return;
  Items(AFromIndex)->SetIndex(std::max(0, std::min(AToIndex, Count() - 1)));
}

void TcxColorComboBoxItems::ClearCustom() {
  BeginUpdate();
  // Runs from the end because Delete shifts the later items down, which would make a forward loop
  // skip the neighbour of a deleted item.
  for (int i = Count() - 1; i >= 0; --i)
    if (Items(i)->IsCustomColor()) Delete(i);
  EndUpdate();
}

void TcxColorComboBoxItems::ClearPrepared() {
  BeginUpdate();
  for (int i = Count() - 1; i >= 0; --i)
    if (!Items(i)->IsCustomColor()) Delete(i);
  EndUpdate();
}

// A linear search on the raw colour value: a system colour and the RGB it currently resolves to
// count as different colours.
int TcxColorComboBoxItems::IndexOfColor(TColor AColor) const {
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->Color() == AColor) return i;
  return -1;
}

// This is where a collection change leaves for the properties. TCollection holds the call back
// while an update lock is open, so a batch arrives as one OnChange.
void TcxColorComboBoxItems::Update(TCollectionItem* Item) {
  inherited::Update(Item);
  if (OnChange) OnChange(this);
}

// --- Properties -------------------------------------------------------------------------------
TcxCustomColorComboBoxProperties::TcxCustomColorComboBoxProperties(TPersistent* AOwner, TClass AKind)
    : TcxCustomComboBoxProperties(AOwner, AKind) {
  FDefaultDescription = ResolveResourceString(&cxSColorComboBoxDefaultDescription);
  FItems = new TcxColorComboBoxItems(this);
  FCustomColors = new TcxColorComboBoxItems(this);
  FMRUColors = new TcxColorComboBoxItems(this);
  // The item and MRU collections share a handler that just refreshes texts. The custom colours
  // need their own, because their rows must first be merged into FItems.
  FItems->OnChange = TNotifyEvent(this, &TcxCustomColorComboBoxProperties::ItemsChanged);
  FMRUColors->OnChange = TNotifyEvent(this, &TcxCustomColorComboBoxProperties::ItemsChanged);
  FCustomColors->OnChange = TNotifyEvent(this, &TcxCustomColorComboBoxProperties::CustomColorsChanged);
  SetDropDownListStyle(lsFixedList);
  // The dialog button, hidden until AllowSelectColor.
  TcxEditButton* dialog = Buttons()->Add();
  // SetAllowSelectColor and DoButtonClick find this button by index 1, so it has to stay second in
  // the collection.
  dialog->SetKind(bkEllipsis);
  dialog->SetDefault(false);
  dialog->SetVisible(false);
  // The first build has nothing to keep. OnColorListLoaded is still unassigned here, since the
  // editor hooks it after its properties exist.
  RebuildColorList(FPrepareList, false, false);
}

TcxCustomColorComboBoxProperties::~TcxCustomColorComboBoxProperties() {
  // The handlers are unhooked before the deletes because they read all three collections, and must
  // not run once one of them is gone.
  FItems->OnChange = TNotifyEvent();
  FMRUColors->OnChange = TNotifyEvent();
  FCustomColors->OnChange = TNotifyEvent();
  delete FMRUColors;
  delete FCustomColors;
  delete FItems;
}

TcxCustomEditViewData* TcxCustomColorComboBoxProperties::CreateViewData(TcxContainerStyle* AStyle, bool AIsHosted,
                                                                        bool AFlag) {
  // The registered class info decides the view data class, with the virtual method as fallback. A
  // descendant that names another view data class is left to the inherited factory.
  auto* info = dynamic_cast<const TcxEditPropertiesClassInfo*>(ClassType());
  if ((info ? info->GetViewDataClass() : GetViewDataClass()) == TcxCustomColorComboBoxViewData::StaticClass())
    return new TcxCustomColorComboBoxViewData(this, AStyle, AIsHosted);
  return inherited::CreateViewData(AStyle, AIsHosted, AFlag);
}

void TcxCustomColorComboBoxProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomColorComboBoxProperties*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // The setters below may each call Changed. The lock holds these together until the whole source
  // has been copied.
  BeginUpdate();
  try {
    inherited::Assign(Source);
    SetAllowSelectColor(source->FAllowSelectColor);
    SetColorBoxAlign(source->FColorBoxAlign);
    SetColorBoxFrameColor(source->FColorBoxFrameColor);
    SetColorBoxWidth(source->FColorBoxWidth);
    SetColorComboStyle(source->FColorComboStyle);
    SetColorDialogType(source->FColorDialogType);
    SetColorValueFormat(source->FColorValueFormat);
    SetDefaultColor(source->FDefaultColor);
    SetDefaultColorStyle(source->FDefaultColorStyle);
    SetDefaultDescription(source->FDefaultDescription);
    SetMaxMRUColors(source->FMaxMRUColors);
    SetNamingConvention(source->FNamingConvention);
    SetShowDescriptions(source->FShowDescriptions);
    // Written to the field on purpose: SetPrepareList would rebuild the rows, and the next line
    // copies the finished rows from the source anyway.
    FPrepareList = source->FPrepareList;
    FItems->Assign(source->FItems);
    // CustomColorsChanged is unhooked during this copy. It would rebuild the custom rows just
    // copied into FItems and raise OnColorListLoaded, on which an editor clears its value.
    FCustomColors->OnChange = TNotifyEvent();
    FCustomColors->Assign(source->FCustomColors);
    FCustomColors->OnChange = TNotifyEvent(this, &TcxCustomColorComboBoxProperties::CustomColorsChanged);
    FMRUColors->Assign(source->FMRUColors);
    // OnColorListLoaded is not among the copied events: it ties these properties to their own
    // editor, which sets it in its constructor.
    OnAddedMRUColor = source->OnAddedMRUColor;
    OnDeletedMRUColor = source->OnDeletedMRUColor;
    OnGetDefaultColor = source->OnGetDefaultColor;
    OnNamingConvention = source->OnNamingConvention;
    OnSelectCustomColor = source->OnSelectCustomColor;
    // The texts are built again at the end because OnNamingConvention, which can change names, was
    // assigned after the lists.
    SyncListTexts();
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// Old forms hold "Items" (read as the custom colours) and "PrepareInfo" (dropped).
void TcxCustomColorComboBoxProperties::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  // The false at the end says there is nothing to write, so these two names are read from a form
  // but not saved again.
  Filer->DefineProperty(L"Items", TReaderProc(this, &TcxCustomColorComboBoxProperties::ReadItems), TWriterProc(),
                        false);
  Filer->DefineProperty(L"PrepareInfo", TReaderProc(this, &TcxCustomColorComboBoxProperties::ReadPrepareInfo),
                        TWriterProc(), false);
}

// Filling FCustomColors also runs CustomColorsChanged, which puts the colours that were read at
// the head of FItems.
void TcxCustomColorComboBoxProperties::ReadItems(TReader* Reader) { Reader->ReadCollection(FCustomColors); }
void TcxCustomColorComboBoxProperties::ReadPrepareInfo(TReader* Reader) { Reader->SkipValue(); }

void TcxCustomColorComboBoxProperties::SetAllowSelectColor(bool Value) {
  if (FAllowSelectColor == Value) return;
  BeginUpdate();
  try {
    // The flag is set before the glyph button moves, because UpdateGlyphButtonKind chooses the
    // button's kind from it.
    FAllowSelectColor = Value;
    if (Buttons()->Count() >= 2) {
      Buttons()->Items(1)->SetVisible(Value);
      // The glyph goes along to the button that is the glyph button now.
      SetGlyphButtonIndex(Value ? 1 : 0);
    }
    Changed();
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// With two or more buttons, a glyph wins. Otherwise the kind follows the button that holds the
// glyph index: the dialog button gets the ellipsis, the drop-down button gets the arrow.
void TcxCustomColorComboBoxProperties::UpdateGlyphButtonKind() {
  TcxEditButton* button = GlyphButton();
  if (!button || Buttons()->Count() < 2) {
    inherited::UpdateGlyphButtonKind();
    return;
  }
  button->SetKind(button->HasGlyph() ? bkGlyph : FAllowSelectColor ? bkEllipsis : bkDown);
}

void TcxCustomColorComboBoxProperties::SetColorValueFormat(TcxColorValueFormat Value) {
  if (FColorValueFormat == Value) return;
  FColorValueFormat = Value;
  // The value format goes into the names NameColor makes, so the stored list texts are rebuilt
  // before Changed tells anyone to redraw.
  SyncListTexts();
  Changed();
}

// No SyncListTexts here: GetListText gives the default description just for an index outside the
// list, so no row's text depends on it.
void TcxCustomColorComboBoxProperties::SetDefaultDescription(const String& Value) {
  if (FDefaultDescription == Value) return;
  FDefaultDescription = Value;
  Changed();
}

// The description is saved just when it differs from the resource text, so a form left at the
// default follows the current resource string.
bool TcxCustomColorComboBoxProperties::IsDefaultDescriptionStored() const {
  return FDefaultDescription != ResolveResourceString(&cxSColorComboBoxDefaultDescription);
}

void TcxCustomColorComboBoxProperties::SetMaxMRUColors(int Value) {
  Value = std::max(0, std::min(Value, 255));
  if (FMaxMRUColors == Value) return;
  FMaxMRUColors = Value;
  // New entries go in at index 0, so the end holds the ones used longest ago. Going from 10 to 3
  // with 5 entries drops indexes 4 and 3 and raises OnDeletedMRUColor twice. A limit of 0 empties
  // the MRU.
  while (FMRUColors->Count() > FMaxMRUColors) {
    FMRUColors->Delete(FMRUColors->Count() - 1);
    if (OnDeletedMRUColor) OnDeletedMRUColor(this);
  }
  Changed();
}

void TcxCustomColorComboBoxProperties::SetNamingConvention(TcxColorNamingConvention Value) {
  if (FNamingConvention == Value) return;
  FNamingConvention = Value;
  SyncListTexts();
  Changed();
}

void TcxCustomColorComboBoxProperties::SetPrepareList(TcxColorPrepareList Value) {
  if (FPrepareList == Value) return;
  FPrepareList = Value;
  RebuildColorList(Value, true, true);
  Changed();
}

// Rebuilds FItems as custom colours first, then the prepared ones. Both collections stay locked
// throughout, so ItemsChanged does nothing until the last EndUpdate. OnColorListLoaded comes at
// the end, when rows and texts agree.
void TcxCustomColorComboBoxProperties::RebuildColorList(TcxColorPrepareList AKind, bool AKeepCustom, bool AKeepMRU) {
  FItems->BeginUpdate();
  FMRUColors->BeginUpdate();
  try {
    // Old custom rows stay for now, so that the MRU check below still finds their colours. They
    // are replaced after it.
    if (AKeepCustom)
      FItems->ClearPrepared();
    else
      FItems->Clear();
    if (!AKeepMRU) FMRUColors->Clear();
    // AddColor returns nullptr for a colour that an old custom row already holds. That colour then
    // comes back through FCustomColors and keeps its custom description. Clearing the flag
    // protects prepared rows from ClearCustom.
    for (const TcxNamedColor& entry : PreparedColors(AKind))
      if (TcxColorComboBoxItem* item = FItems->AddColor(entry.Color, entry.Name)) item->SetIsCustomColor(false);
    // An MRU entry must have a row in FItems. Entries whose colour belonged just to the previous
    // prepared list are dropped here.
    if (AKeepMRU)
      for (int i = FMRUColors->Count() - 1; i >= 0; --i)
        if (FItems->IndexOfColor(FMRUColors->Items(i)->Color()) < 0) FMRUColors->Delete(i);
    FItems->ClearCustom();
    // Inserting at 0 from the last to the first keeps the order: for customs A, B, first B goes
    // in, then A in front of it.
    for (int i = FCustomColors->Count() - 1; i >= 0; --i) {
      TcxColorComboBoxItem* custom = FCustomColors->Items(i);
      if (FItems->IndexOfColor(custom->Color()) >= 0) continue;
      FItems->InsertColor(0, custom->Color(), custom->Description());
    }
  } catch (...) {
    FMRUColors->EndUpdate();
    FItems->EndUpdate();
    throw;
  }
  FMRUColors->EndUpdate();
  FItems->EndUpdate();
  SyncListTexts();
  if (OnColorListLoaded) OnColorListLoaded(this);
}

// Replaces the custom rows of FItems with the present custom colours, leaving the prepared rows in
// place. InsertColor refuses a custom colour that a prepared row already has. The event at the end
// makes a hooked editor drop its row and possibly its value.
void TcxCustomColorComboBoxProperties::CustomColorsChanged(TObject*) {
  FItems->BeginUpdate();
  try {
    FItems->ClearCustom();
    for (int i = FCustomColors->Count() - 1; i >= 0; --i) {
      TcxColorComboBoxItem* custom = FCustomColors->Items(i);
      FItems->InsertColor(0, custom->Color(), custom->Description());
    }
  } catch (...) {
    FItems->EndUpdate();
    throw;
  }
  FItems->EndUpdate();
  SyncListTexts();
  if (OnColorListLoaded) OnColorListLoaded(this);
  Changed();
}

void TcxCustomColorComboBoxProperties::ItemsChanged(TObject*) {
  // While either collection is locked the two may not match yet, so the notice is ignored. The
  // EndUpdate that opens the last lock brings another one.
  if (FItems->UpdateCount() > 0 || FMRUColors->UpdateCount() > 0) return;
  SyncListTexts();
  Changed();
}

// Copies the row texts into LookupItems so that row i there is row i here, MRU first. Without
// descriptions the texts are empty, but there are still as many rows.
void TcxCustomColorComboBoxProperties::SyncListTexts() {
  // Building the texts can run an OnNamingConvention handler, which may change the properties and
  // lead back here. The flag stops that recursion.
  if (FSyncingTexts) return;
  FSyncingTexts = true;
  try {
    std::unique_ptr<TStringList> texts(new TStringList);
    for (int i = 0; i < ListCount(); ++i) texts->Add(GetListText(i));
    LookupItems()->Assign(texts.get());
  } catch (...) {
    FSyncingTexts = false;
    throw;
  }
  FSyncingTexts = false;
}

// Rows are numbered through the MRU and then through FItems. With 3 MRU entries, index 2 is the
// last MRU entry and index 5 is FItems row 2. An index outside both, such as -1, gives the default
// colour.
TColor TcxCustomColorComboBoxProperties::GetColorByIndex(int AIndex) const {
  const int mru = FMRUColors->Count();
  if (AIndex >= 0 && AIndex < mru) return FMRUColors->Items(AIndex)->Color();
  if (AIndex >= mru && AIndex < mru + FItems->Count()) return FItems->Items(AIndex - mru)->Color();
  return FDefaultColor;
}

// The inverse of GetColorByIndex. A colour in the MRU has a row in FItems as well, and the MRU row
// wins. The result is -1 for an unlisted colour and for a value that holds no colour.
int TcxCustomColorComboBoxProperties::IndexOfColor(const Variant& AValue) const {
  TColor color = clNone;
  if (!ValueToColor(AValue, color)) return -1;
  const int mru = FMRUColors->IndexOfColor(color);
  if (mru >= 0) return mru;
  const int item = FItems->IndexOfColor(color);
  return item >= 0 ? FMRUColors->Count() + item : -1;
}

// ColorName gets both the raw colour and its resolved RGB. The event runs last, so a handler has
// the final word on the name.
String TcxCustomColorComboBoxProperties::NameColor(TColor AColor, const String& ADescription) {
  String name = ColorName(AColor, ResolveColor(AColor), ADescription, FNamingConvention, FColorValueFormat);
  if (OnNamingConvention) OnNamingConvention(this, AColor, name);
  return name;
}

String TcxCustomColorComboBoxProperties::GetListText(int AIndex) {
  // This test comes before the one for descriptions, so an invalid row gives the default
  // description even where row texts are hidden.
  if (AIndex < 0 || AIndex >= ListCount()) return FDefaultDescription;
  if (!FShowDescriptions) return String();
  const int mru = FMRUColors->Count();
  TcxColorComboBoxItem* item = AIndex < mru ? FMRUColors->Items(AIndex) : FItems->Items(AIndex - mru);
  return NameColor(item->Color(), item->Description());
}

// Finds the text and the colour to show for a value, in three steps: the listed row, then a name
// made from the colour itself, then the default colour and description.
String TcxCustomColorComboBoxProperties::GetColorText(const Variant& AValue, TColor& AColor, bool AForEdit) {
  const int index = IndexOfColor(AValue);
  // Without descriptions GetListText is empty. A text meant for editing therefore skips this step
  // and gets the colour's name below.
  if (!IsNoValue(AValue) && index >= 0 && (!AForEdit || FShowDescriptions)) {
    AColor = GetColorByIndex(index);
    return GetListText(index);
  }
  if (ValueToColor(AValue, AColor)) {
    // In the combo list style an unlisted colour is shown as the default, although the value
    // itself is left alone.
    if (index < 0 && FColorComboStyle == cxccsComboList) {
      AColor = FDefaultColor;
      return FDefaultDescription;
    }
    return NameColor(AColor, String());
  }
  AColor = FDefaultColor;
  return FDefaultDescription;
}

// Puts a colour at the front of the MRU. The result is 0 when nothing changed, 1 when an entry
// moved up and 2 when one was added. An MRU switched off, a colour already in front and a colour
// missing from FItems all give 0.
int TcxCustomColorComboBoxProperties::AddMRUColor(TColor AColor) {
  if (FMaxMRUColors <= 0) return 0;
  const int index = FMRUColors->IndexOfColor(AColor);
  if (index == 0) return 0;
  if (index > 0) {
    FMRUColors->MoveColor(index, 0);
    SyncListTexts();
    if (OnAddedMRUColor) OnAddedMRUColor(this);
    return 1;
  }
  TcxColorComboBoxItem* item = FItems->FindColorItem(AColor);
  if (!item) return 0;
  FMRUColors->BeginUpdate();
  FMRUColors->InsertColor(0, AColor, item->Description());
  int dropped = 0;
  // With the limit at 10 and 10 entries, the insertion makes 11 and the last one goes. The events
  // wait until the lock is released and the texts are synced, so handlers see the finished list.
  while (FMRUColors->Count() > FMaxMRUColors) {
    FMRUColors->Delete(FMRUColors->Count() - 1);
    ++dropped;
  }
  FMRUColors->EndUpdate();
  SyncListTexts();
  for (int i = 0; i < dropped; ++i)
    if (OnDeletedMRUColor) OnDeletedMRUColor(this);
  if (OnAddedMRUColor) OnAddedMRUColor(this);
  return 2;
}

bool TcxCustomColorComboBoxProperties::DeleteMRUColor(TColor AColor) {
  const int index = FMRUColors->IndexOfColor(AColor);
  if (index < 0) return false;
  FMRUColors->Delete(index);
  SyncListTexts();
  if (OnDeletedMRUColor) OnDeletedMRUColor(this);
  return true;
}

// Unlike DeleteMRUColor this raises no OnDeletedMRUColor for the entries it removes.
void TcxCustomColorComboBoxProperties::ClearMRUColors() {
  FMRUColors->Clear();
  SyncListTexts();
}

void TcxCustomColorComboBoxProperties::DoGetDefaultColor(TColor& AColor) {
  if (OnGetDefaultColor) OnGetDefaultColor(this, AColor);
}

unsigned TcxCustomColorComboBoxProperties::GetEditCapabilities() {
  // A button adds bit 0x20, turning 0x31C into 0x33C, and descriptions add 0x40 to either.
  unsigned capabilities = Buttons()->Count() > 0 ? 0x33Cu : 0x31Cu;
  if (FShowDescriptions) capabilities |= 0x40u;
  return capabilities;
}

void TcxCustomColorComboBoxProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool) {
  TColor color = clNone;
  // Asks for the text for editing, so a listed colour has a name here even when descriptions are
  // hidden. GetDisplayText passes false and gets an empty text in that case.
  DisplayValue = Variant(GetColorText(AEditValue, color, true));
}

String TcxCustomColorComboBoxProperties::GetDisplayText(const Variant& AValue, bool, bool) {
  TColor color = clNone;
  return GetColorText(AValue, color, false);
}

// Compares what would be seen, not the values: whether a box is drawn, its colour and, if
// descriptions show, the text. Two different unlisted colours in the combo list style both appear
// as the default and so compare equal.
bool TcxCustomColorComboBoxProperties::CompareDisplayValues(const Variant& V1, const Variant& V2) {
  TColor c1 = clNone, c2 = clNone;
  const String t1 = GetColorText(V1, c1, false), t2 = GetColorText(V2, c2, false);
  const bool box1 = IsColorInList(V1) || FDefaultColorStyle != cxdcText;
  const bool box2 = IsColorInList(V2) || FDefaultColorStyle != cxdcText;
  if (box1 != box2 || c1 != c2) return false;
  return !FShowDescriptions || TextsEqual(t1, t2, false);
}

// --- View data and view info --------------------------------------------------------------------
TcxCustomColorComboBoxProperties* TcxCustomColorComboBoxViewData::ColorProperties() const {
  return static_cast<TcxCustomColorComboBoxProperties*>(Properties);
}

void TcxCustomColorComboBoxViewData::Calculate(TcxCanvas* ACanvas, const TRect& ABounds, const TPoint& P,
                                               int AButtonCode, TShiftState AShift, TcxCustomEditViewInfo* AViewInfo,
                                               bool AIsMouseEvent) {
  // The inherited pass goes first: the colour box is cut out of the TextBounds and takes over the
  // BackgroundColor it leaves behind.
  inherited::Calculate(ACanvas, ABounds, P, AButtonCode, AShift, AViewInfo, AIsMouseEvent);
  if (auto* vi = dynamic_cast<TcxCustomColorComboBoxViewInfo*>(AViewInfo)) InitColorBoxParams(vi);
}

void TcxCustomColorComboBoxViewData::InitColorBoxParams(TcxCustomColorComboBoxViewInfo* AViewInfo) {
  TcxCustomColorComboBoxProperties* p = ColorProperties();
  AViewInfo->ShowDescriptions = p->ShowDescriptions();
  AViewInfo->ColorBoxAlign = p->ColorBoxAlign();
  AViewInfo->ColorBoxWidth = p->ColorBoxWidth();
  AViewInfo->ColorBoxFrameColor = p->ColorBoxFrameColor();
  AViewInfo->ColorBoxBackground = AViewInfo->BackgroundColor;
  auto* edit = dynamic_cast<TcxCustomEdit*>(AViewInfo->Edit);
  // An empty value here means none was handed to the view data, so the editor's own value is used
  // if there is an editor.
  const Variant value = EditValue.IsEmpty() && edit ? edit->EditValue() : EditValue;
  AViewInfo->Found = p->IsColorInList(value);
  TColor color = p->DefaultColor();
  p->GetColorText(value, color, false);
  // A listed colour is drawn as a plain filled box. The default colour style, and with it the
  // OnGetDefaultColor event, applies to values outside the list.
  AViewInfo->DefaultColorStyle = AViewInfo->Found ? cxdcColor : p->DefaultColorStyle();
  if (AViewInfo->DefaultColorStyle == cxdcCustom) p->DoGetDefaultColor(color);
  AViewInfo->ColorBoxColor = color;
  // The fixed list shows its text plainly, never as a selection bar: the box keeps the editor's background.
  if (!IsHosted) AViewInfo->HighlightLength = 0;
  AViewInfo->SelectionBarDrawn = false;
  // Copied before TextBounds changes, because box and text are both measured from the full area.
  const TRect area = AViewInfo->TextBounds;
  const bool noBox = !AViewInfo->Found && AViewInfo->DefaultColorStyle == cxdcText;
  if (!p->ShowDescriptions()) {
    AViewInfo->ColorBoxRect = noBox ? TRect{} : area;
    AViewInfo->DisplayText.clear();
    // Without descriptions the box takes the whole area, and the text shrinks to zero width at its
    // left edge.
    AViewInfo->TextBounds = TRect{area.Left, area.Top, area.Left, area.Bottom};
  } else if (noBox) {
    AViewInfo->ColorBoxRect = TRect{};
  } else {
    // The box cannot be wider than the area. For an area from 4 to 104 and a width of 30, a left
    // box covers 4 to 34 with text from 36. A right box covers 74 to 104 with text ending at 72.
    const int width = std::min(p->ColorBoxWidth(), std::max(0, area.Right - area.Left));
    if (p->ColorBoxAlign() == cbaLeft) {
      AViewInfo->ColorBoxRect = TRect{area.Left, area.Top, area.Left + width, area.Bottom};
      AViewInfo->TextBounds.Left = area.Left + width + 2;
    } else {
      AViewInfo->ColorBoxRect = TRect{area.Right - width, area.Top, area.Right, area.Bottom};
      AViewInfo->TextBounds.Right = area.Right - width - 2;
    }
  }
  // The inherited pass laid the text out for the old bounds, so that layout has to be discarded.
  AViewInfo->InvalidateTextLayout();
  // With no text to carry the focus, the box gets the focus rectangle, except while the list is
  // open.
  AViewInfo->FocusBox = !p->ShowDescriptions() && edit && edit->Focused() && !edit->IsPopupOpen();
}

TSize TcxCustomColorComboBoxViewData::CalcEditContentSize(TcxCanvas* ACanvas, const Variant& AEditValue,
                                                          const TcxEditSizeProperties& ASize) {
  TSize size = inherited::CalcEditContentSize(ACanvas, AEditValue, ASize);
  if (ColorProperties()->ShowDescriptions()) size.cx += ColorProperties()->ColorBoxWidth() + 6;
  return size;
}

void TcxCustomColorComboBoxViewInfo::PaintBackgroundAndBorder(TcxCanvas* ACanvas) {
  inherited::PaintBackgroundAndBorder(ACanvas);
  // An empty rectangle is how InitColorBoxParams says that there is no box.
  if (ColorBoxRect.Right <= ColorBoxRect.Left) return;
  DrawColorBox(ACanvas, ColorBoxRect, ColorBoxFrameColor, DefaultColorStyle, ColorBoxBackground, ColorBoxColor);
  if (FocusBox) ACanvas->DrawFocusRect(ColorBoxRect);
}

void TcxCustomColorComboBoxViewInfo::Shift(int DX, int DY) {
  inherited::Shift(DX, DY);
  // The box is kept apart from the inherited rectangles and must move with them, or it would be
  // painted at its old place.
  ColorBoxRect = OffsetRectBy(ColorBoxRect, DX, DY);
}

// --- List -------------------------------------------------------------------------------------
bool TcxCustomColorComboBoxListBox::DoDrawItem(int AIndex, const TRect& ARect, TOwnerDrawState AState) {
  // True from the inherited method means the row has been drawn already, so nothing may be painted
  // over it.
  if (inherited::DoDrawItem(AIndex, ARect, AState)) return true;
  auto* combo = dynamic_cast<TcxCustomColorComboBox*>(Combo());
  if (!combo) return false;
  TcxCustomColorComboBoxProperties* p = combo->ActiveColorProperties();
  TcxCanvas* canvas = cxCanvas();
  const bool selected = AState.Contains(odSelected);
  const TColor background = selected ? clHighlight : Color();
  canvas->FillRect(ARect, background);
  const int mru = p->MRUColors()->Count();
  TRect row = ARect;
  // The last MRU row is 3 pixels taller, and the separator goes into that strip. With an empty MRU
  // the test compares with -1, which no row has.
  if (AIndex == mru - 1) row.Bottom -= 3;
  const TRect inner{row.Left + 1, row.Top + 1, row.Right - 1, row.Bottom - 1};
  TRect box = inner, text = inner;
  if (p->ShowDescriptions()) {
    const int width = std::min(p->ColorBoxWidth(), std::max(0, inner.Right - inner.Left));
    if (p->ColorBoxAlign() == cbaLeft) {
      box.Right = box.Left + width;
      text.Left = box.Right + 4;
    } else {
      box.Left = box.Right - width;
      text.Right = box.Left - 4;
    }
    String name = p->GetListText(AIndex);
    canvas->Font()->Assign(Font());
    canvas->Font()->SetColor(selected ? clHighlightText : Font()->Color());
    // A clear brush lets the text lie on the row colour already painted. It is made solid again
    // before the box is filled.
    canvas->Brush()->SetStyle(bsClear);
    canvas->DrawText(name, text, cxAlignLeft | cxAlignVCenter | cxSingleLine | cxShowEndEllipsis);
    canvas->Brush()->SetStyle(bsSolid);
  }
  DrawColorBox(canvas, box, p->ColorBoxFrameColor(), cxdcColor, background, p->GetColorByIndex(AIndex));
  if (AIndex == mru - 1) DrawDoubleSeparatorLine(canvas, ARect, selected);
  return true;
}

int TcxCustomColorComboBoxListBox::GetItemHeightAt(int AIndex) {
  TcxCustomComboBox* combo = Combo();
  const int itemHeight = combo ? combo->ActiveComboProperties()->ItemHeight() : 0;
  int height = itemHeight > 0 ? itemHeight : std::max(16, GetFontTextHeight(Font()));
  // A measure handler may replace the height, so the 3 separator pixels are added after it. With 3
  // MRU entries and a height of 16, row 2 becomes 19. DoDrawItem takes the same 3 off again.
  if (combo && AIndex >= 0) combo->DoMeasureItem(AIndex, cxCanvas(), height);
  auto* colorCombo = dynamic_cast<TcxCustomColorComboBox*>(combo);
  if (colorCombo && AIndex >= 0 && AIndex == colorCombo->ActiveColorProperties()->MRUColors()->Count() - 1)
    height += 3;
  return height;
}

int TcxCustomColorComboBoxListBox::GetItemWidth(int AIndex) {
  auto* combo = dynamic_cast<TcxCustomColorComboBox*>(Combo());
  // The extra 6 pixels match DoDrawItem: one for the margin on each side and 4 between box and
  // text.
  return inherited::GetItemWidth(AIndex) + (combo ? combo->ActiveColorProperties()->ColorBoxWidth() + 6 : 0);
}

void TcxCustomColorComboBoxListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  TcxCustomComboBox* combo = Combo();
  // The inherited handler may have closed the list already, hence the test for DroppedDown.
  if (Button != mbLeft || !combo || !combo->DroppedDown()) return;
  // The capture is given back before the list closes, so that the mouse is not left tied to a
  // hidden window.
  if (GetCapture() == Handle()) ReleaseCapture();
  combo->CloseUp(crEnter);
}

// --- The editor -------------------------------------------------------------------------------
TcxCustomColorComboBox::TcxCustomColorComboBox(TComponent* AOwner, TClass APropertiesClass)
    : TcxCustomComboBox(AOwner, APropertiesClass) {
  if (auto* p = dynamic_cast<TcxCustomColorComboBoxProperties*>(Properties()))
    p->OnColorListLoaded = TNotifyEvent(this, &TcxCustomColorComboBox::ColorListLoaded);
}

TcxCustomColorComboBox::~TcxCustomColorComboBox() {
  // The hook points into this object, so it is removed before the rest of the editor is torn down.
  if (auto* p = dynamic_cast<TcxCustomColorComboBoxProperties*>(Properties())) p->OnColorListLoaded = TNotifyEvent();
  delete FColorDialog;
}

// This is the colour shown, not always the one stored: with no value it is the default colour.
TColor TcxCustomColorComboBox::ColorValue() {
  TColor color = clNone;
  ActiveColorProperties()->GetColorText(EditValue(), color, false);
  return color;
}

// The dialog takes the input focus away, but during that time the editor still counts as focused.
bool TcxCustomColorComboBox::Focused() { return FDialogOpen || inherited::Focused(); }

void TcxCustomColorComboBox::SetColorValue(TColor Value) {
  // ColorValue gives the default colour for a missing value, so that case is tested first.
  // Otherwise setting the default colour on an empty editor would be taken as no change and not be
  // stored.
  if (!IsNoValue(EditValue()) && ColorValue() == Value) {
    FChosenFromList = false;
    return;
  }
  LockClick(true);
  try {
    SetEditValue(Variant(int(Value)));
  } catch (...) {
    LockClick(false);
    throw;
  }
  LockClick(false);
  // Set, not chosen, even where the list followed the value.
  FChosenFromList = false;
}

// Made on first use and without an owner, so the destructor has to delete it.
TColorDialog* TcxCustomColorComboBox::ColorDialog() {
  if (!FColorDialog) FColorDialog = new TColorDialog(nullptr);
  return FColorDialog;
}

// A rebuilt list holds other rows: no row stays chosen, and a value that may
// change is cleared and posted.
void TcxCustomColorComboBox::ColorListLoaded(TObject*) {
  if (IsLoading() || IsEditDestroying()) return;
  SetItemIndex(-1);
  if (IsNoValue(EditValue()) || !CanModify()) return;
  ResetColorValue();
  PostEditValue();
}

void TcxCustomColorComboBox::ResetColorValue() {
  LockClick(true);
  try {
    SetEditValue(Variant::Null());
  } catch (...) {
    LockClick(false);
    throw;
  }
  LockClick(false);
  FChosenFromList = false;
}

void TcxCustomColorComboBox::LookupKeyToEditValue(const Variant& AKey, Variant& AEditValue) {
  const int index = LookupKeyToItemIndex(AKey);
  if (index < 0 || index >= ActiveColorProperties()->ListCount()) {
    AEditValue = Variant::Null();
    return;
  }
  AEditValue = Variant(int(ActiveColorProperties()->GetColorByIndex(index)));
  // Remembers that the value came from a row. AddChosenToMRU needs this mark, and SetColorValue
  // and ResetColorValue remove it.
  FChosenFromList = true;
}

// A typed colour is taken (and added when it is not listed); any other text
// means the current item.
void TcxCustomColorComboBox::DisplayToEditValue(const Variant& ADisplayValue, Variant& AEditValue, bool) {
  TcxCustomColorComboBoxProperties* p = ActiveColorProperties();
  const String text = VarToStr(ADisplayValue);
  // Row texts are tried before the colour reader, so a custom description finds its colour. Empty
  // text is skipped because it would match the first row when descriptions are hidden.
  for (int i = 0; i < p->ListCount(); ++i)
    if (!text.empty() && TextsEqual(p->GetListText(i), text, false)) {
      AEditValue = Variant(int(p->GetColorByIndex(i)));
      return;
    }
  TColor color = clNone;
  if (TextToColor(text, color)) {
    if (!p->IsColorInList(Variant(int(color)))) SelectColor(color, String(), true);
    AEditValue = Variant(int(color));
    FChosenFromList = false;
    return;
  }
  LookupKeyToEditValue(ReadLookupKey(), AEditValue);
}

void TcxCustomColorComboBox::SelectColor(TColor AColor, const String& ADescription, bool AAddToList) {
  TcxCustomColorComboBoxProperties* p = ActiveColorProperties();
  if (AAddToList && p->IndexOfColor(Variant(int(AColor))) < 0) {
    // The colour must be in the custom list first, since AddMRUColor takes just colours that
    // FItems holds. This addition also runs ColorListLoaded, which may clear the value, so the
    // value is set further down.
    p->CustomColors()->AddColor(AColor, ADescription);
    p->AddMRUColor(AColor);
  } else {
    SetItemIndex(p->IndexOfColor(Variant(int(AColor))));
  }
  AddToMRU(AColor);
  if (AAddToList && DoEditing()) {
    SetColorValue(AColor);
    // MRU entries are the first rows, so an MRU index can serve directly as the item index.
    if (p->MRUColors()->Count() > 0) SetItemIndex(p->MRUColors()->IndexOfColor(AColor));
    SetEditModified(true);
    PostEditValue();
  }
  DoClosePopup(crEnter);
}

void TcxCustomColorComboBox::AddToMRU(TColor AColor) {
  TcxCustomColorComboBoxProperties* p = ActiveColorProperties();
  // A 0 can also mean that the colour is already in front. Just when it is not in the MRU at all
  // is there no row to follow. A value at FItems row 2 behind 3 entries was at row 5 and is now at
  // row 0.
  if (p->AddMRUColor(AColor) == 0 && p->MRUColors()->IndexOfColor(AColor) < 0) return;
  // The value's row is its MRU entry now.
  if (ColorValue() == AColor) SetItemIndex(p->IndexOfColor(Variant(int(AColor))));
}

void TcxCustomColorComboBox::SelectCustomColor() {
  TcxCustomColorComboBoxProperties* p = ActiveColorProperties();
  TColor color = clNone;
  // With another dialog type no dialog opens here. The colour starts as clNone and the
  // OnSelectCustomColor handler supplies it.
  if (p->ColorDialogType() == cxcdtDefault) {
    TColorDialog* dialog = ColorDialog();
    dialog->SetColor(ColorValue());
    FDialogOpen = true;
    bool chosen = false;
    try {
      chosen = dialog->Execute();
    } catch (...) {
      // The flag must be cleared on failure too, or Focused would go on answering true.
      FDialogOpen = false;
      throw;
    }
    FDialogOpen = false;
    if (!chosen) {
      DoClosePopup(crCancel);
      return;
    }
    color = dialog->Color();
  }
  String description;
  bool addToList = true;
  // The handler may change the colour, describe it, or clear the add flag. In that last case
  // SelectColor does not set the colour as the value.
  if (p->OnSelectCustomColor) p->OnSelectCustomColor(this, color, description, addToList);
  SelectColor(color, description, addToList);
}

void TcxCustomColorComboBox::DoButtonClick(int AButtonIndex) {
  if (AButtonIndex == 1 && ActiveColorProperties()->AllowSelectColor()) {
    SelectCustomColor();
    return;
  }
  inherited::DoButtonClick(AButtonIndex);
}

void TcxCustomColorComboBox::CloseUp(TcxEditCloseUpReason AReason) {
  inherited::CloseUp(AReason);
  // The inherited call settles the value first. Closing for another reason, such as a cancel,
  // leaves the MRU as it was.
  if (AReason == crEnter || AReason == crTab || AReason == crClose) AddChosenToMRU();
}

void TcxCustomColorComboBox::AddChosenToMRU() {
  // A value set by code or typed in does not enter the MRU this way. A repeated call finds the
  // colour in front and adds no second entry.
  if (!FChosenFromList || !ActiveColorProperties()->IsColorInList(EditValue())) return;
  AddToMRU(ColorValue());
}

// A row taken with the keys alone (the list never open) is a choice too.
void TcxCustomColorComboBox::DoExit() {
  inherited::DoExit();
  if (!IsEditDestroying()) AddChosenToMRU();
}

void TcxCustomColorComboBox::AfterPostValue() {
  inherited::AfterPostValue();
  // A hosted editor records the choice when its value is posted, as well as on closing and on
  // exit.
  if (IsHosted() && !IsEditDestroying()) AddChosenToMRU();
}

// The EDIT that shows the text keeps clear of the colour box; without
// descriptions it shows nothing.
void TcxCustomColorComboBox::NarrowInnerEditBounds(TRect& ABounds) {
  TcxCustomColorComboBoxProperties* p = ActiveColorProperties();
  // Uses the same 2 pixel gap as InitColorBoxParams: bounds from 0 to 100 with a left box of 30
  // start at 32. Without descriptions the shift is the full width. The clamps below keep the edges
  // from crossing.
  const int shift = p->ShowDescriptions() ? p->ColorBoxWidth() + 2 : ABounds.Right - ABounds.Left;
  if (p->ColorBoxAlign() == cbaLeft)
    ABounds.Left = std::min(ABounds.Right, ABounds.Left + shift);
  else
    ABounds.Right = std::max(ABounds.Left, ABounds.Right - shift);
}

void TcxCustomColorComboBox::PropertiesChanged(TObject* Sender) {
  // A notice that arrives while one is being handled is dropped, not queued, which keeps a
  // property changed in a handler from recursing.
  if (FPropertiesChanging) return;
  FPropertiesChanging = true;
  try {
    inherited::PropertiesChanged(Sender);
  } catch (...) {
    FPropertiesChanging = false;
    throw;
  }
  FPropertiesChanging = false;
}

// The colour is saved just when it differs from the default. An editor without a value reads as
// the default and so is not saved.
bool TcxColorComboBox::IsColorValueStored() { return ColorValue() != ActiveColorProperties()->DefaultColor(); }

// --- Filter helper ------------------------------------------------------------------------------
void TcxFilterColorComboBoxHelper::GetAllowedOperators(TcxCustomEditProperties*, bool, bool, uint64_t& AOperators,
                                                       bool AExtended) {
  // Assigned, not added, so what the caller passed in is replaced: the result is 0x606, or 0x6606
  // when extended operators are asked for.
  AOperators = (1u << 1) | (1u << 2) | (1u << 9) | (1u << 10);
  if (AExtended) AOperators |= (1u << 13) | (1u << 14);
}

void TcxFilterColorComboBoxHelper::PreparePropertiesForFilter(TcxCustomFilterEditHelperClass AHelper,
                                                              TcxCustomEditProperties* AProperties,
                                                              TcxCustomEditProperties* ASource, bool AKeepButtons) {
  TcxFilterComboBoxHelper::PreparePropertiesForFilter(AHelper, AProperties, ASource, AKeepButtons);
  // Done after the inherited preparation, so the fixed list holds whatever style that step left in
  // the properties.
  if (auto* combo = dynamic_cast<TcxCustomComboBoxProperties*>(AProperties)) combo->SetDropDownListStyle(lsFixedList);
}
