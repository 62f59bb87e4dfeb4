// Styles, repositories, sheets, styles objects and the bar items' styles data.
#include "cxStyles_win.h"

#include <algorithm>

#include "Forms.h"
#include "Streaming.h"
#include "SysUtils.h"

using enum TcxStyleValue;

namespace {

template <class T>
void EraseValue(std::vector<T>& List, const T& Value) {
  // Takes out every equal element and does nothing when there is none, so callers need not check
  // first.
  List.erase(std::remove(List.begin(), List.end(), Value), List.end());
}

template <class T>
bool ListHas(const std::vector<T>& List, const T& Value) {
  return std::find(List.begin(), List.end(), Value) != List.end();
}

}  // namespace

// A height of 12 stored at 96 pixels per inch becomes 12 * 144 / 96 = 18 on a screen at 144.
// MulDiv rounds, and keeps the sign of negative heights. A stored value of zero or less means no
// usable origin and leaves the height alone, which also keeps zero from becoming the divisor.
int cxScaleStyleFontHeight(int AHeight, bool AScalable, int AStoredPixelsPerInch, int AScreenPixelsPerInch) {
  if (!AScalable || AStoredPixelsPerInch <= 0 || AStoredPixelsPerInch == AScreenPixelsPerInch) return AHeight;
  return MulDiv(AHeight, AScreenPixelsPerInch, AStoredPixelsPerInch);
}

// --- Custom style --------------------------------------------------------------------------

// Each listener leaves the list before it is told, so one that does not take
// itself off cannot keep the loop going.
void TcxCustomStyle::BeforeDestruction() {
  inherited::BeforeDestruction();
  while (!FListeners.empty()) {
    IcxStyleChangeListener* listener = FListeners.back();
    FListeners.pop_back();
    listener->StyleRemoved(this);
  }
}

TcxCustomStyle::~TcxCustomStyle() {
  // Whoever attached after BeforeDestruction is told here, so no listener is left with a dead
  // pointer. The descendant's part of the style is already gone, so a StyleRemoved handler may
  // compare the pointer and call DetachListener but must not read colors or fonts.
  while (!FListeners.empty()) {
    IcxStyleChangeListener* listener = FListeners.back();
    FListeners.pop_back();
    listener->StyleRemoved(this);
  }
  if (FStyleRepository) FStyleRepository->RemoveStyle(this);
}

// Works on a copy, newest listener first, and looks each one up in the live list before calling
// it. With listeners A, B and C, C is told first; if its handler detaches A, A is skipped, as it
// may already be destroyed. A listener attached during the round is not told.
void TcxCustomStyle::StyleModified() {
  const std::vector<IcxStyleChangeListener*> listeners = FListeners;
  for (auto it = listeners.rbegin(); it != listeners.rend(); ++it)
    if (ListHas(FListeners, *it)) (*it)->StyleChanged(this);
}

// A listener is held once however often it attaches, and one detach removes it. Listeners that use
// a style in several places must therefore detach only when the last use ends.
void TcxCustomStyle::AttachListener(IcxStyleChangeListener* AListener) {
  if (AListener && !ListHas(FListeners, AListener)) FListeners.push_back(AListener);
}

void TcxCustomStyle::DetachListener(IcxStyleChangeListener* AListener) { EraseValue(FListeners, AListener); }

TComponent* TcxCustomStyle::GetParentComponent() { return FStyleRepository; }

void TcxCustomStyle::SetParentComponent(TComponent* Value) {
  // During loading the repository comes from ReadState, so this call is ignored then. Outside
  // loading, a null or a parent of another kind leaves the style where it is.
  if (ComponentState().Contains(csLoading)) return;
  if (auto* repository = dynamic_cast<TcxStyleRepository*>(Value)) repository->AddStyle(this);
}

void TcxCustomStyle::ReadState(TReader* Reader) {
  // Joining the repository here is what lets TcxStyle::ReadState find it afterwards for scaling
  // the font.
  if (auto* repository = dynamic_cast<TcxStyleRepository*>(Reader->Parent())) repository->AddStyle(this);
  inherited::ReadState(Reader);
}

// --- Style ---------------------------------------------------------------------------------

TcxStyle::TcxStyle(TComponent* AOwner) : TcxCustomStyle(AOwner) {
  FBitmap = std::make_unique<TBitmap>();
  // The handlers catch changes made directly on the bitmap or font as well as those through
  // SetBitmap and SetFont. The font's handler is set only after the font is made, so its initial
  // state does not count as assigned.
  FBitmap->OnChange = TNotifyEvent(this, &TcxStyle::BitmapChanged);
  FFont = std::make_unique<TFont>();
  FFont->OnChange = TNotifyEvent(this, &TcxStyle::FontChanged);
}

TcxStyle::~TcxStyle() {
  // The bitmap and font are destroyed after this body, and must not call back into a style that is
  // half gone.
  FBitmap->OnChange = nullptr;
  FFont->OnChange = nullptr;
}

// Changes only which values count. A color whose flag is taken out stays in its field, but
// TdxBarItemStylesData::ViewParams no longer passes it on.
void TcxStyle::SetAssignedValues(TcxStyleValues Value) {
  if (FAssignedValues == Value) return;
  FAssignedValues = Value;
  StyleModified();
}

// The style keeps its own bitmap object and takes over the content; the flag and the notice to
// listeners follow from BitmapChanged.
void TcxStyle::SetBitmap(TBitmap* Value) { FBitmap->Assign(Value); }

void TcxStyle::BitmapChanged(TObject*) {
  if (FBitmap->Empty()) FAssignedValues.Exclude(svBitmap);
  else FAssignedValues.Include(svBitmap);
  StyleModified();
}

void TcxStyle::SetFont(TFont* Value) { FFont->Assign(Value); }

void TcxStyle::FontChanged(TObject*) {
  // A font has no value that means "none", so every change marks it as assigned. SetAssignedValues
  // or ResetValues takes the mark away.
  FAssignedValues.Include(svFont);
  StyleModified();
}

void TcxStyle::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  // clDefault stands for "not assigned": a real color puts svColor in, and going back to clDefault
  // takes it out.
  if (Value == clDefault) FAssignedValues.Exclude(svColor);
  else FAssignedValues.Include(svColor);
  StyleModified();
}

void TcxStyle::SetTextColor(TColor Value) {
  if (FTextColor == Value) return;
  FTextColor = Value;
  if (Value == clDefault) FAssignedValues.Exclude(svTextColor);
  else FAssignedValues.Include(svTextColor);
  StyleModified();
}

void TcxStyle::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxStyle*>(Source);
  if (!source) return inherited::Assign(Source);
  SetBitmap(source->Bitmap());
  SetColor(source->Color());
  SetFont(source->Font());
  SetTextColor(source->TextColor());
  // The flags must come last, because the setters before this line change them. If the source
  // holds a red color with svColor taken out, SetColor adds svColor here and this line removes it
  // again. Listeners may be told several times during one Assign.
  SetAssignedValues(source->AssignedValues());
}

void TcxStyle::ResetValues() {
  FAssignedValues = TcxStyleValues();
  // The handler is off while the bitmap is emptied, so listeners hear of the whole reset once, at
  // the end. The font keeps its attributes; only its flag goes.
  FBitmap->OnChange = nullptr;
  FBitmap->Assign(nullptr);
  FBitmap->OnChange = TNotifyEvent(this, &TcxStyle::BitmapChanged);
  FColor = clDefault;
  FTextColor = clDefault;
  StyleModified();
}

// A font stored at other pixels per inch is scaled here; the font of a style
// that assigns none stays the runtime's default.
void TcxStyle::ReadState(TReader* Reader) {
  inherited::ReadState(Reader);
  // The scale uses the repository's stored pixels per inch, so that value must have been read
  // before its styles. Setting the height also runs FontChanged, so listeners are told.
  if (StyleRepository() && FAssignedValues.Contains(svFont))
    FFont->SetHeight(StyleRepository()->ScaleFontHeight(FFont->Height()));
}

// --- Repository ----------------------------------------------------------------------------

TcxStyleRepository::~TcxStyleRepository() {
  while (!FStyles.empty()) FStyles.back()->Free();
  while (!FStyleSheets.empty()) FStyleSheets.back()->Free();
}

TcxCustomStyle* TcxStyleRepository::NewStyle(TcxCustomStyleClass AStyleClass) {
  return NewStyleOwned(AStyleClass, this);
}

TcxCustomStyle* TcxStyleRepository::NewStyleOwned(TcxCustomStyleClass AStyleClass, TComponent* AOwner) {
  // Owner and repository are separate ties. GetChildren picks styles by owner, while the
  // repository's destructor frees each style in its list, whoever owns it.
  auto* style = static_cast<TcxCustomStyle*>(AStyleClass->Create(AOwner));
  AddStyle(style);
  return style;
}

TcxCustomStyleSheet* TcxStyleRepository::NewStyleSheet(TcxCustomStyleSheetClass ASheetClass) {
  return NewStyleSheetOwned(ASheetClass, this);
}

TcxCustomStyleSheet* TcxStyleRepository::NewStyleSheetOwned(TcxCustomStyleSheetClass ASheetClass,
                                                             TComponent* AOwner) {
  auto* sheet = static_cast<TcxCustomStyleSheet*>(ASheetClass->Create(AOwner));
  AddStyleSheet(sheet);
  return sheet;
}

// A style is in one repository at a time, so it leaves the old one before it joins this one.
// Adding it again changes nothing and keeps its place in the list.
void TcxStyleRepository::AddStyle(TcxCustomStyle* AStyle) {
  if (AStyle->FStyleRepository == this) return;
  if (AStyle->FStyleRepository) AStyle->FStyleRepository->RemoveStyle(AStyle);
  FStyles.push_back(AStyle);
  AStyle->FStyleRepository = this;
}

void TcxStyleRepository::RemoveStyle(TcxCustomStyle* AStyle) {
  // A dying style calls this from its destructor, and the shrinking list is what ends the loop in
  // the repository's own destructor.
  EraseValue(FStyles, AStyle);
  AStyle->FStyleRepository = nullptr;
}

void TcxStyleRepository::AddStyleSheet(TcxCustomStyleSheet* ASheet) {
  if (ASheet->FStyleRepository == this) return;
  if (ASheet->FStyleRepository) ASheet->FStyleRepository->RemoveStyleSheet(ASheet);
  FStyleSheets.push_back(ASheet);
  ASheet->FStyleRepository = this;
}

void TcxStyleRepository::RemoveStyleSheet(TcxCustomStyleSheet* ASheet) {
  EraseValue(FStyleSheets, ASheet);
  ASheet->FStyleRepository = nullptr;
}

int TcxStyleRepository::ScaleFontHeight(int AHeight) const {
  // Without a Screen object, 96 is assumed, the usual Windows value for unscaled displays.
  return cxScaleStyleFontHeight(AHeight, FScalable, FStoredPixelsPerInch, Screen ? Screen->PixelsPerInch() : 96);
}

void TcxStyleRepository::GetChildren(TGetChildProc Proc, TComponent* Root) {
  // Goes through a copy, so Proc may change the repository's list. Styles owned by anything but
  // Root are left out.
  for (TcxCustomStyle* style : std::vector<TcxCustomStyle*>(FStyles))
    if (style->Owner() == Root) Proc(style);
  for (TcxCustomStyleSheet* sheet : std::vector<TcxCustomStyleSheet*>(FStyleSheets))
    if (sheet->Owner() == Root) Proc(sheet);
}

void TcxStyleRepository::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  // Written only when there is no ancestor to compare with, so an inherited form does not store it
  // again.
  Filer->DefineProperty(L"PixelsPerInch", TReaderProc(this, &TcxStyleRepository::ReadPixelsPerInch),
                        TWriterProc(this, &TcxStyleRepository::WritePixelsPerInch), Filer->Ancestor() == nullptr);
}

void TcxStyleRepository::ReadPixelsPerInch(TReader* Reader) { FStoredPixelsPerInch = Reader->ReadInteger(); }

void TcxStyleRepository::WritePixelsPerInch(TWriter* Writer) {
  // The present screen's value is written and not the one read, since a scalable repository's font
  // heights were brought to this screen on loading. Writing the old value would have them scaled a
  // second time at the next load.
  Writer->WriteInteger(Screen ? Screen->PixelsPerInch() : 96);
}

// --- Style sheet ---------------------------------------------------------------------------

TcxCustomStyleSheet::TcxCustomStyleSheet(TComponent* AOwner) : TcxComponent(AOwner) {
  FBuiltIn = ComponentState().Contains(csDesigning);
  FStyles.reset(static_cast<TcxCustomStyles*>(StylesClassOf()->Create(this)));
  // This link makes the object a sheet's own styles: NotifyIndexChanged passes changes on through
  // it, and IsAcceptable uses it to keep a sheet from following itself.
  FStyles->FOwnerStyleSheet = this;
}

TcxCustomStyleSheet::~TcxCustomStyleSheet() {
  while (!FUsers.empty()) FUsers.back()->AttachStyleSheet(nullptr);
  // The styles may go only now. Each user detached above still walked this sheet's entries,
  // through CollectIndexes, to learn which indexes it loses, and took itself off FUsers, which
  // ended the loop.
  FStyles.reset();
  if (FStyleRepository) FStyleRepository->RemoveStyleSheet(this);
}

TClass TcxCustomStyleSheet::StylesClassOf() { return TcxCustomStyles::StaticClass(); }

void TcxCustomStyleSheet::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomStyleSheet*>(Source);
  if (!source) return inherited::Assign(Source);
  SetCaption(source->Caption());
  FStyles->Assign(source->Styles());
}

String TcxCustomStyleSheet::Caption() const { return FCaption.empty() ? Name() : FCaption; }

// A caption equal to the name, in any letter case, is stored as empty, so it follows later
// renames. With the name Sheet1, setting "sheet1" stores nothing, and after a rename to Dark the
// caption reads Dark.
void TcxCustomStyleSheet::SetCaption(const String& Value) { FCaption = SameText(Value, Name()) ? String() : Value; }

void TcxCustomStyleSheet::CollectForeignOwners(TList* AList) {
  for (int i = 0; i < FStyles->Count(); ++i) {
    TcxCustomStyle* style = FStyles->FEntries[size_t(i)].Style;
    // Each owner other than the sheet's own is listed once, however many of its styles the sheet
    // uses.
    if (style && style->Owner() != Owner() && AList->IndexOf(style->Owner()) < 0) AList->Add(style->Owner());
  }
}

// Tells the styles objects that follow this sheet, even those with a style of their own at the
// index. A follower that belongs to another sheet passes the notice on to that sheet's followers,
// so a change runs down the whole chain. It ends because IsAcceptable refuses loops. The copy and
// the lookup allow followers to detach during the round.
void TcxCustomStyleSheet::PropagateStyleChange(int AIndex) {
  for (TcxCustomStyles* user : std::vector<TcxCustomStyles*>(FUsers))
    if (ListHas(FUsers, user)) user->NotifyIndexChanged(AIndex);
  RefreshFakeLinks();
}

TComponent* TcxCustomStyleSheet::GetParentComponent() { return FStyleRepository; }

void TcxCustomStyleSheet::SetParentComponent(TComponent* Value) {
  if (ComponentState().Contains(csLoading)) return;
  if (auto* repository = dynamic_cast<TcxStyleRepository*>(Value)) repository->AddStyleSheet(this);
}

void TcxCustomStyleSheet::ReadState(TReader* Reader) {
  if (auto* repository = dynamic_cast<TcxStyleRepository*>(Reader->Parent())) repository->AddStyleSheet(this);
  inherited::ReadState(Reader);
}

void TcxCustomStyleSheet::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  Filer->DefineProperty(L"BuiltIn", TReaderProc(this, &TcxCustomStyleSheet::ReadBuiltIn),
                        TWriterProc(this, &TcxCustomStyleSheet::WriteBuiltIn), true);
}

void TcxCustomStyleSheet::ReadBuiltIn(TReader* Reader) { FBuiltIn = Reader->ReadBoolean(); }

void TcxCustomStyleSheet::WriteBuiltIn(TWriter* Writer) { Writer->WriteBoolean(FBuiltIn); }

// --- Styles object -------------------------------------------------------------------------

TcxCustomStyles::TcxCustomStyles(TPersistent* AOwner) : TcxInterfacedPersistent(AOwner) {}

TcxCustomStyles::~TcxCustomStyles() {
  // Raised first, so that neither IndexChanged nor the owning sheet is called for an object being
  // torn down. Entries still detach from their styles, and the last step takes this object off its
  // sheet's list.
  FDestroying = true;
  while (!FEntries.empty()) RemoveEntry(int(FEntries.size()) - 1);
  AttachStyleSheet(nullptr);
}

void TcxCustomStyles::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomStyles*>(Source);
  if (!source) return inherited::Assign(Source);
  // Takes over the link to the source's sheet and nothing else: entries set here stay, and the
  // source's own entries are not copied.
  AttachStyleSheet(source->StyleSheet());
}

void TcxCustomStyles::RemoveAll() {
  while (!FEntries.empty()) RemoveEntry(int(FEntries.size()) - 1);
}

// An entry by its position in the list (not its style index).
void TcxCustomStyles::RemoveEntry(int AIndex) {
  if (AIndex < 0 || AIndex >= Count()) return;
  // A copy, because the erase below shifts the elements and a reference would then show another
  // entry or none.
  const TEntry entry = FEntries[size_t(AIndex)];
  FEntries.erase(FEntries.begin() + AIndex);
  // One attachment serves all entries with the same style. With a style at indexes 1 and 4,
  // removing the first keeps the listener, and removing the second detaches it.
  const bool stillUsed =
      std::any_of(FEntries.begin(), FEntries.end(), [&](const TEntry& e) { return e.Style == entry.Style; });
  if (entry.Style && !stillUsed) entry.Style->DetachListener(this);
  // Told last, so that a handler calling Values already gets the sheet's style, or null.
  NotifyIndexChanged(entry.Index);
}

// An own entry wins; otherwise the sheet's styles are asked, which may go on to their own sheet in
// turn. Null means nobody in the chain sets the index.
TcxCustomStyle* TcxCustomStyles::Values(int AIndex) const {
  for (const TEntry& entry : FEntries)
    if (entry.Index == AIndex) return entry.Style;
  return FStyleSheet ? FStyleSheet->Styles()->Values(AIndex) : nullptr;
}

void TcxCustomStyles::SetValues(int AIndex, TcxCustomStyle* AStyle) {
  for (int i = 0; i < Count(); ++i)
    if (FEntries[size_t(i)].Index == AIndex) {
      if (FEntries[size_t(i)].Style == AStyle) return;
      // Keeps at most one entry per index. Replacing a style gives two notices, one from the
      // removal and one at the end; setting null gives only the first. The loop has to stop here
      // because the positions have shifted.
      RemoveEntry(i);
      break;
    }
  if (!AStyle) return;
  FEntries.push_back({AIndex, AStyle});
  AStyle->AttachListener(this);
  NotifyIndexChanged(AIndex);
}

bool TcxCustomStyles::IsAcceptable(TcxCustomStyleSheet* Value) const {
  if (!Value) return true;
  // The class must match exactly, since an index has its meaning only within one styles class.
  if (Value == FOwnerStyleSheet || Value->Styles()->ClassType() != ClassType()) return false;
  if (!FOwnerStyleSheet) return true;
  // A chain longer than the sheets that exist has come round: refused too.
  int steps = 0;
  // Walks the chain that Value already follows. If sheet A follows sheet B, then B asking to
  // follow A meets B on the second step and is refused; otherwise lookups and notices would run in
  // a circle.
  for (TcxCustomStyleSheet* sheet = Value; sheet; sheet = sheet->Styles()->StyleSheet()) {
    if (sheet == FOwnerStyleSheet || ++steps > 10000) return false;
  }
  return true;
}

void TcxCustomStyles::CollectIndexes(TcxCustomStyleSheet* ASheet, std::vector<int>& AIndexes) const {
  for (int steps = 0; ASheet && steps < 10000; ASheet = ASheet->Styles()->StyleSheet(), ++steps)
    for (const TEntry& entry : ASheet->Styles()->FEntries)
      if (!ListHas(AIndexes, entry.Index)) AIndexes.push_back(entry.Index);
}

void TcxCustomStyles::AttachStyleSheet(TcxCustomStyleSheet* Value) {
  // An unacceptable sheet is ignored without an error, and the present one stays attached.
  if (Value == FStyleSheet || !IsAcceptable(Value)) return;
  std::vector<int> indexes;
  // The old chain's indexes have to be gathered before the link changes. If the old sheets set 1
  // and 2 and the new ones 2 and 5, then 1, 2 and 5 are each told once.
  if (FStyleSheet) {
    EraseValue(FStyleSheet->FUsers, this);
    if (!FDestroying) CollectIndexes(FStyleSheet, indexes);
  }
  CollectIndexes(Value, indexes);
  FStyleSheet = Value;
  if (FStyleSheet) FStyleSheet->FUsers.push_back(this);
  // Told only after the new link stands, so that handlers read the new styles.
  for (int index : indexes) NotifyIndexChanged(index);
}

void TcxCustomStyles::NotifyIndexChanged(int AIndex) {
  if (FDestroying) return;
  IndexChanged(AIndex);
  if (FOwnerStyleSheet) FOwnerStyleSheet->PropagateStyleChange(AIndex);
}

void TcxCustomStyles::StyleChanged(TcxCustomStyle* AStyle) {
  // A copy, since handlers may change the entries. A style used at two indexes gives two notices.
  const std::vector<TEntry> entries = FEntries;
  for (const TEntry& entry : entries)
    if (entry.Style == AStyle) NotifyIndexChanged(entry.Index);
}

void TcxCustomStyles::StyleRemoved(TcxCustomStyle* AStyle) {
  // Runs from the back, because RemoveEntry shortens the list, and checks the position again,
  // because the notice it sends may remove further entries.
  for (int i = Count() - 1; i >= 0; --i)
    if (i < Count() && FEntries[size_t(i)].Style == AStyle) RemoveEntry(i);
  AStyle->DetachListener(this);
}

// --- Item styles data ----------------------------------------------------------------------

TdxBarItemStylesData::TdxBarItemStylesData(TPersistent* AOwner, int ASlotCount,
                                           TdxBarItemStyleChangeEvent AOnChange)
    : TcxInterfacedPersistent(AOwner), FSlots(size_t(std::max(ASlotCount, 0))), FOnChange(AOnChange) {}

TdxBarItemStylesData::~TdxBarItemStylesData() {
  FDestroying = true;
  // SetStyle still detaches from each style, while the flag keeps Reread from reporting to the
  // owner.
  for (int i = 0; i < SlotCount(); ++i) SetStyle(i, nullptr);
}

TcxStyle* TdxBarItemStylesData::Style(int ASlot) const {
  return ASlot >= 0 && ASlot < SlotCount() ? FSlots[size_t(ASlot)].Style : nullptr;
}

// Needed because a style keeps a listener only once: attaching belongs to the first slot with that
// style and detaching to the last.
bool TdxBarItemStylesData::UsedByOtherSlot(TcxStyle* AStyle, int ASlot) const {
  for (int i = 0; i < SlotCount(); ++i)
    if (i != ASlot && FSlots[size_t(i)].Style == AStyle) return true;
  return false;
}

void TdxBarItemStylesData::SetStyle(int ASlot, TcxStyle* AStyle) {
  if (ASlot < 0 || ASlot >= SlotCount() || FSlots[size_t(ASlot)].Style == AStyle) return;
  TcxStyle* old = FSlots[size_t(ASlot)].Style;
  // The slot is changed before the other slots are checked. If slots 0 and 2 share a style and 0
  // is cleared, slot 2 still holds it, so the listener stays attached.
  FSlots[size_t(ASlot)].Style = AStyle;
  if (old && !UsedByOtherSlot(old, ASlot)) old->DetachListener(this);
  if (AStyle && !UsedByOtherSlot(AStyle, ASlot)) AStyle->AttachListener(this);
  Reread(ASlot);
}

namespace {
bool FontDataDiffers(const TFont* A, const TFont* B) {
  // Names are compared over 31 characters, the longest face name a LOGFONT holds, and Reread cuts
  // the remembered name to the same length.
  return A->Height() != B->Height() || A->Pitch() != B->Pitch() || A->Style() != B->Style() ||
         A->Charset() != B->Charset() || A->Name().substr(0, 31) != B->Name().substr(0, 31);
}
}  // namespace

// Compares the style with what the slot saw last time. The snapshot is needed because a style
// tells its listeners after it has changed, when its former values are gone.
void TdxBarItemStylesData::Reread(int ASlot) {
  if (FDestroying) return;
  TSlot& slot = FSlots[size_t(ASlot)];
  const TcxStyleValues oldValues = slot.Seen.Values;
  const TcxStyleValues newValues = slot.Style ? slot.Style->AssignedValues() : TcxStyleValues();
  auto either = [&](TcxStyleValue V) { return oldValues.Contains(V) || newValues.Contains(V); };
  auto both = [&](TcxStyleValue V) { return oldValues.Contains(V) && newValues.Contains(V); };
  // A color counts as changed when it was added, dropped, or resolves to another RGB value, so a
  // system color and its plain equal are the same. The slot's style is read only when both sides
  // have the flag, so an empty slot is never dereferenced.
  const bool colorChanged =
      either(svColor) && (!both(svColor) || ColorToRGB(slot.Seen.Color) != ColorToRGB(slot.Style->Color()));
  const bool textColorChanged =
      either(svTextColor) &&
      (!both(svTextColor) || ColorToRGB(slot.Seen.TextColor) != ColorToRGB(slot.Style->TextColor()));
  // A font on one side only is a change in itself; with one on both sides, the remembered data is
  // put into a temporary font and compared.
  bool fontChanged = either(svFont);
  if (both(svFont)) {
    TFont seen;
    seen.SetHeight(slot.Seen.Height);
    seen.SetPitch(slot.Seen.Pitch);
    seen.SetStyle(slot.Seen.Style);
    seen.SetCharset(slot.Seen.Charset);
    seen.SetName(slot.Seen.Name);
    fontChanged = FontDataDiffers(&seen, slot.Style->Font());
  }
  // The snapshot is renewed before the report, so a handler that leads back here compares with the
  // new state. A color or font without its flag keeps the old data, which is not compared while
  // the flag is out.
  slot.Seen.Values = newValues;
  if (newValues.Contains(svColor)) slot.Seen.Color = slot.Style->Color();
  if (newValues.Contains(svTextColor)) slot.Seen.TextColor = slot.Style->TextColor();
  if (newValues.Contains(svFont)) {
    TFont* font = slot.Style->Font();
    slot.Seen.Height = font->Height();
    slot.Seen.Pitch = font->Pitch();
    slot.Seen.Style = font->Style();
    slot.Seen.Charset = font->Charset();
    slot.Seen.Name = font->Name().substr(0, 31);
  }
  // At most one report per reading: a font change may alter sizes, so it outranks a change of
  // color.
  if (fontChanged) Report(sckSize);
  else if (colorChanged || textColorChanged) Report(sckColor);
}

void TdxBarItemStylesData::Report(int AKind) {
  if (FLockCount > 0) {
    // While locked, only the strongest kind is kept: color, size, color ends as one size report.
    if (FPendingKind != sckSize) FPendingKind = AKind;
    return;
  }
  if (FOnChange) FOnChange(AKind);
}

void TdxBarItemStylesData::LockChanges() {
  // Locks nest, and only the outermost one clears what is pending.
  if (FLockCount++ == 0) FPendingKind = sckNone;
}

void TdxBarItemStylesData::UnlockChanges() {
  // An unlock without a lock is ignored. The outermost unlock brings the count to 0 first, so
  // Report then reaches the handler and does not store the kind again.
  if (FLockCount == 0 || --FLockCount > 0) return;
  if (FPendingKind != sckNone) Report(FPendingKind);
}

void TdxBarItemStylesData::StyleChanged(TcxCustomStyle* AStyle) {
  // The lock joins the reports of all slots with this style: one used in three slots gives one
  // call of the handler, or none if nothing visible to Reread changed.
  LockChanges();
  struct TUnlock {
    TdxBarItemStylesData* Self;
    // Unlocking in a destructor keeps the count balanced even when a reading throws; otherwise
    // later changes would stay pending for good.
    ~TUnlock() { Self->UnlockChanges(); }
  } unlock{this};
  for (int i = 0; i < SlotCount(); ++i)
    if (FSlots[size_t(i)].Style == AStyle) Reread(i);
}

void TdxBarItemStylesData::StyleRemoved(TcxCustomStyle* AStyle) {
  LockChanges();
  struct TUnlock {
    TdxBarItemStylesData* Self;
    ~TUnlock() { Self->UnlockChanges(); }
  } unlock{this};
  // Clearing the last slot also detaches this listener, which does nothing if the style has
  // already taken it off its list.
  for (int i = 0; i < SlotCount(); ++i)
    if (FSlots[size_t(i)].Style == AStyle) SetStyle(i, nullptr);
}

TcxViewParams TdxBarItemStylesData::ViewParams(int ASlot) const {
  TcxViewParams params;
  TcxStyle* style = Style(ASlot);
  if (!style) return params;
  // Only values marked as assigned are filled in; the others keep the defaults of TcxViewParams,
  // as do all of them for an empty or invalid slot.
  const TcxStyleValues values = style->AssignedValues();
  if (values.Contains(svBitmap)) params.Bitmap = style->Bitmap();
  if (values.Contains(svColor)) params.Color = style->Color();
  if (values.Contains(svFont)) params.Font = style->Font();
  if (values.Contains(svTextColor)) params.TextColor = style->TextColor();
  return params;
}

// --- Form files and the unit ---------------------------------------------------------------

using S = TcxStyle;
// The property names below are the ones found in form files, so renaming one makes saved forms
// unreadable. PixelsPerInch is absent because the repository handles it in DefineProperties.
VAMIRE_STREAMED_CLASSES(cxStylesStreamed, TcxStyleRepository, TcxStyle)
VAMIRE_STREAMED_TABLE(cxStylesStreamed, TcxStyleRepository,
                      Prop(L"Scalable", &TcxStyleRepository::Scalable, &TcxStyleRepository::SetScalable)
                          .Default(false))
VAMIRE_STREAMED_TABLE(cxStylesStreamed, TcxStyle,
                      Prop(L"AssignedValues", &S::AssignedValues, &S::SetAssignedValues).Default(TcxStyleValues{}),
                      Prop(L"Color", &S::Color, &S::SetColor).Idents(&ColorIdentMapper).Stored(&S::IsColorStored),
                      Prop(L"Bitmap", &S::Bitmap, &S::SetBitmap).Stored(&S::IsBitmapStored),
                      Prop(L"Font", &S::Font, &S::SetFont).Stored(&S::IsFontStored),
                      Prop(L"TextColor", &S::TextColor, &S::SetTextColor).Idents(&ColorIdentMapper)
                          .Stored(&S::IsTextColorStored))

namespace {
void cxStyles_Initialize() { cxStylesStreamed::Register(); }
void cxStyles_Finalize() { cxStylesStreamed::Unregister(); }
}  // namespace

// Ties the registration to the unit's start and end, so the streamed classes are known to form
// files only between the two.
const TUnitEntry cxStylesUnit{L"cxStyles", cxStyles_Initialize, cxStyles_Finalize};
