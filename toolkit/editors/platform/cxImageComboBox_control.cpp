// The image combo box: its items, its properties and their image lists, the
// image beside the editor's text, the drawn and measured list rows, and the
// editor whose value is the chosen item's.
#include <algorithm>

#include "cxCheckBox_win.h"
#include "cxEditPaintUtils.h"
#include "cxEditPaintUtils_win.h"
#include "cxImageComboBox_win.h"
#include "cxVariants.h"

namespace {

// An index of -1, an index past the end or a missing list all mean "no image". Painting code must
// pass this test before it draws, and with 3 images only 0, 1 and 2 pass.
bool HasImage(TCustomImageList* AImages, int AIndex) { return AImages && AIndex >= 0 && AIndex < AImages->Count(); }

// A missing list measures 0 by 0, so the layout functions can be called without a null check. They
// are told separately whether a list exists.
TSize ImageSize(TCustomImageList* AImages) {
  return AImages ? TSize{AImages->Width(), AImages->Height()} : TSize{};
}

// Gives null when the collection is missing, is not an owned one or belongs to something else, so
// an item can also be created outside an image combo's properties.
TcxCustomImageComboBoxProperties* OwningProperties(TCollection* ACollection) {
  auto* items = dynamic_cast<TOwnedCollection*>(ACollection);
  return items ? dynamic_cast<TcxCustomImageComboBoxProperties*>(items->GetOwner()) : nullptr;
}

// The height of AText word-wrapped in AWidth pixels in AFont.
int WrappedTextHeight(TFont* AFont, const String& AText, int AWidth) {
  TcxScreenCanvas* canvas = GetScreenCanvas();
  if (!canvas) return 0;
  canvas->Font()->Assign(AFont);
  // DT_CALCRECT draws nothing: it keeps the width given here and moves the bottom down to fit the
  // wrapped lines. The other flags must match those DoDrawItem uses for wrapped rows, or a row's
  // height would not suit its text.
  RECT r{0, 0, AWidth, 0};
  ::DrawTextW(canvas->Handle(), AText.c_str(), int(AText.size()), &r,
              DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK | DT_EXPANDTABS);
  canvas->ReleaseHandle();
  return r.bottom - r.top;
}

}  // namespace

// --- Items ------------------------------------------------------------------------------------
TcxImageComboBoxItem::TcxImageComboBoxItem(TCollection* ACollection) : TCollectionItem(ACollection) {
  // The base constructor has already put the item in the collection, so the count includes it.
  // With 3 images the third item gets index 2, while a fourth fails the test and keeps -1. The
  // field is set directly, so this default raises no change of its own.
  TcxCustomImageComboBoxProperties* properties = OwningProperties(ACollection);
  TCustomImageList* images = properties ? properties->Images() : nullptr;
  if (images && ACollection && images->Count() >= ACollection->Count()) FImageIndex = Index();
}

void TcxImageComboBoxItem::Assign(TPersistent* Source) {
  // The fields are copied directly and reported once at the end; going through the setters would
  // report up to three separate changes. A source of another class is left to the base class.
  if (auto* item = dynamic_cast<TcxImageComboBoxItem*>(Source)) {
    FDescription = item->FDescription;
    FImageIndex = item->FImageIndex;
    FTag = item->FTag;
    FValue = item->FValue;
    Changed(false);
    return;
  }
  inherited::Assign(Source);
}

void TcxImageComboBoxItem::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  // Value can hold any variant type, so it is streamed here and not through the published table. A
  // Null value is not written, and an item read without one keeps the Null it was created with.
  Filer->DefineProperty(L"Value", TReaderProc(this, &TcxImageComboBoxItem::ReadValue),
                        TWriterProc(this, &TcxImageComboBoxItem::WriteValue), !FValue.IsNull());
}

void TcxImageComboBoxItem::ReadValue(TReader* Reader) { SetValue(ReadStreamedVariant(Reader)); }
void TcxImageComboBoxItem::WriteValue(TWriter* Writer) { WriteStreamedVariant(Writer, FValue); }

void TcxImageComboBoxItem::SetDescription(const String& Value) {
  if (FDescription == Value) return;
  FDescription = Value;
  Changed(false);
}

void TcxImageComboBoxItem::SetImageIndex(int Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Changed(false);
}

void TcxImageComboBoxItem::SetValue(const Variant& Value) {
  // This test is the strict comparison, while IndexOfValue searches with AreVariantsEqual. Do not
  // assume that two values the search treats as equal are also equal here.
  if (VariantsEqualStrict(FValue, Value)) return;
  FValue = Value;
  Changed(false);
}

void TcxImageComboBoxItems::Update(TCollectionItem* Item) {
  inherited::Update(Item);
  // Item changes reach the editor by this route: a setter calls Changed, the collection calls
  // Update, and the properties then announce a change of their own.
  if (auto* properties = dynamic_cast<TcxCustomImageComboBoxProperties*>(GetOwner())) properties->Changed();
}

// --- Properties -------------------------------------------------------------------------------
TcxCustomImageComboBoxProperties::TcxCustomImageComboBoxProperties(TPersistent* AOwner, TClass AKind)
    : TcxCustomComboBoxProperties(AOwner, AKind) {
  FItems = new TcxImageComboBoxItems(this);
  // Both links share one handler, since a change in either list is reported simply as a change of
  // the properties.
  FImagesLink.OnChange = TNotifyEvent(this, &TcxCustomImageComboBoxProperties::ImageListChanged);
  FLargeImagesLink.OnChange = TNotifyEvent(this, &TcxCustomImageComboBoxProperties::ImageListChanged);
  SetDropDownListStyle(lsFixedList);
}

TcxCustomImageComboBoxProperties::~TcxCustomImageComboBoxProperties() {
  // The handlers are cleared first so that nothing below can call back into an object being
  // destroyed. The links are members of this object, so each list must drop its pointer to them
  // before they go.
  FImagesLink.OnChange = TNotifyEvent();
  FLargeImagesLink.OnChange = TNotifyEvent();
  if (FImages) {
    FImages->UnRegisterChanges(&FImagesLink);
    if (FreeNotificator()) FreeNotificator()->RemoveSender(FImages);
  }
  if (FLargeImages) {
    FLargeImages->UnRegisterChanges(&FLargeImagesLink);
    if (FreeNotificator()) FreeNotificator()->RemoveSender(FLargeImages);
  }
  delete FItems;
}

TClass TcxCustomImageComboBoxProperties::GetContainerClass() { return TcxImageComboBox::StaticClass(); }

TcxCustomEditViewData* TcxCustomImageComboBoxProperties::CreateViewData(TcxContainerStyle* AStyle, bool AIsHosted,
                                                                        bool AFlag) {
  // The view data class comes from the class information of the actual properties class, with this
  // class's own as the fallback. Only an exact match is created directly; a descendant that names
  // another view data class goes through the inherited path.
  auto* info = dynamic_cast<const TcxEditPropertiesClassInfo*>(ClassType());
  if ((info ? info->GetViewDataClass() : GetViewDataClass()) == TcxImageComboBoxViewData::StaticClass())
    return new TcxImageComboBoxViewData(this, AStyle, AIsHosted);
  return inherited::CreateViewData(AStyle, AIsHosted, AFlag);
}

void TcxCustomImageComboBoxProperties::SetImageList(TCustomImageList* Value, TCustomImageList*& AField,
                                                    TChangeLink* ALink) {
  // Setting the same list again stops here, so its link is never registered twice and no change is
  // reported.
  if (AField == Value) return;
  // The old list has to be released while the field still points to it. AField is a reference to
  // FImages or FLargeImages, and ALink must be the link that belongs to that same field.
  if (AField) {
    AField->UnRegisterChanges(ALink);
    if (FreeNotificator()) FreeNotificator()->RemoveSender(AField);
  }
  AField = Value;
  if (AField) {
    AField->RegisterChanges(ALink);
    if (FreeNotificator()) FreeNotificator()->AddSender(AField);
  }
  Changed();
}

void TcxCustomImageComboBoxProperties::SetImages(TCustomImageList* Value) { SetImageList(Value, FImages, &FImagesLink); }

void TcxCustomImageComboBoxProperties::SetLargeImages(TCustomImageList* Value) {
  SetImageList(Value, FLargeImages, &FLargeImagesLink);
}

void TcxCustomImageComboBoxProperties::ImageListChanged(TObject*) { Changed(); }

void TcxCustomImageComboBoxProperties::FreeNotification(TComponent* AComponent) {
  inherited::FreeNotification(AComponent);
  // The list is going: its links are its own business now.
  if (AComponent && AComponent == FImages) {
    FImages = nullptr;
    Changed();
  }
  if (AComponent && AComponent == FLargeImages) {
    FLargeImages = nullptr;
    Changed();
  }
}

void TcxCustomImageComboBoxProperties::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TcxCustomImageComboBoxProperties*>(Source);
  if (!source) {
    inherited::Assign(Source);
    return;
  }
  // The setters below each report their own change, so they run inside one update block. EndUpdate
  // is called on the failure path too, otherwise the properties would stay locked after an
  // exception.
  BeginUpdate();
  try {
    inherited::Assign(Source);
    SetDefaultDescription(source->FDefaultDescription);
    SetDefaultImageIndex(source->FDefaultImageIndex);
    SetImageAlign(source->FImageAlign);
    SetImages(source->FImages);
    // The items are copied into this object's own collection, whereas the image lists are shared
    // by pointer with the source.
    FItems->Assign(source->FItems);
    SetLargeImages(source->FLargeImages);
    SetMultiLineText(source->FMultiLineText);
    SetShowDescriptions(source->FShowDescriptions);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TcxCustomImageComboBoxProperties::GetItemInfo(TcxImageComboBoxItem* AItem, String& AText, bool AForEditing,
                                                   int& AImageIndex) {
  AText = AItem ? AItem->Description() : FDefaultDescription;
  // Only the text is hidden; the image index is returned either way. For an item "Red" with image
  // 2 and ShowDescriptions off, drawing gets an empty text and 2, and editing gets "Red" and 2.
  if (!AForEditing && !FShowDescriptions) AText.clear();
  AImageIndex = AItem ? AItem->ImageIndex() : FDefaultImageIndex;
}

// The search is linear and stops at the first match, so a later item with a duplicate value cannot
// be reached by value. For the values 1, 2, 2 a search for 2 returns index 1.
int TcxCustomImageComboBoxProperties::IndexOfValue(const Variant& AValue) const {
  for (int i = 0; i < FItems->Count(); ++i)
    if (AreVariantsEqual(FItems->Items(i)->Value(), AValue)) return i;
  return -1;
}

TcxImageComboBoxItem* TcxCustomImageComboBoxProperties::FindItemByValue(const Variant& AValue) const {
  const int index = IndexOfValue(AValue);
  return index >= 0 ? FItems->Items(index) : nullptr;
}

TcxImageComboBoxItem* TcxCustomImageComboBoxProperties::FindItemByText(const String& AText) const {
  // With descriptions hidden no text names an item, so IsLookupItemText, which relies on this
  // method, answers false for every text.
  if (!FShowDescriptions) return nullptr;
  for (int i = 0; i < FItems->Count(); ++i)
    if (FItems->Items(i)->Description() == AText) return FItems->Items(i);
  return nullptr;
}

unsigned TcxCustomImageComboBoxProperties::GetEditCapabilities() {
  // The button collection decides bit 0x20 and ShowDescriptions decides bit 0x40. With a button
  // and descriptions the result is 0x37C; with neither it is 0x31C.
  unsigned capabilities = Buttons()->Count() > 0 ? 0x33Cu : 0x31Cu;
  if (FShowDescriptions) capabilities |= 0x40u;
  return capabilities;
}

void TcxCustomImageComboBoxProperties::PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool) {
  String text;
  int image = -1;
  // Asks for the text as for editing, so the description is returned even when ShowDescriptions is
  // off. GetDisplayText asks as for drawing and returns an empty text in that case.
  GetItemInfo(FindItemByValue(AEditValue), text, true, image);
  DisplayValue = Variant(text);
}

String TcxCustomImageComboBoxProperties::GetDisplayText(const Variant& AValue, bool, bool) {
  String text;
  int image = -1;
  GetItemInfo(FindItemByValue(AValue), text, false, image);
  return text;
}

bool TcxCustomImageComboBoxProperties::CompareDisplayValues(const Variant& V1, const Variant& V2) {
  String t1, t2;
  int i1 = -1, i2 = -1;
  // Two values are compared by what the editor would show for them, not by the values themselves.
  // Two different values that match no item both give the default text and image and so compare as
  // equal. The image index counts only when Images is set.
  GetItemInfo(FindItemByValue(V1), t1, false, i1);
  GetItemInfo(FindItemByValue(V2), t2, false, i2);
  return TextsEqual(t1, t2, false) && (!FImages || i1 == i2);
}

// --- View data and view info --------------------------------------------------------------------
TcxCustomImageComboBoxProperties* TcxImageComboBoxViewData::ImageProperties() const {
  return static_cast<TcxCustomImageComboBoxProperties*>(Properties);
}

TcxImageComboBoxItem* TcxImageComboBoxViewData::ItemToDraw(TcxCustomEditViewInfo* AViewInfo) {
  auto* edit = dynamic_cast<TcxCustomImageComboBox*>(AViewInfo ? AViewInfo->Edit : nullptr);
  if (edit)
    if (TcxImageComboBoxItem* current = edit->CurrentItem()) return current;
  // The view data's own value is used unless it is empty and there is an editor to ask. A value
  // that matches no item gives null, which GetItemInfo turns into the default description and
  // image.
  const Variant value = EditValue.IsEmpty() && edit ? edit->EditValue() : EditValue;
  return ImageProperties()->FindItemByValue(value);
}

String TcxImageComboBoxViewData::EditValueToDisplayText(const Variant& AValue) {
  return ImageProperties()->GetDisplayText(AValue, false, true);
}

void TcxImageComboBoxViewData::PrepareDrawValue(const Variant&, TcxCustomTextEditViewInfo* AViewInfo) {
  auto* info = dynamic_cast<TcxImageComboBoxViewInfo*>(AViewInfo);
  String text;
  int image = -1;
  // The value passed in is ignored, because ItemToDraw finds the item from the editor or from
  // EditValue. That is why Calculate can pass an empty variant.
  ImageProperties()->GetItemInfo(ItemToDraw(AViewInfo), text, false, image);
  AViewInfo->DisplayText = text;
  AViewInfo->InvalidateTextLayout();
  if (info) info->ImageIndex = image;
}

void TcxImageComboBoxViewData::Calculate(TcxCanvas* ACanvas, const TRect& ABounds, const TPoint& P, int AButtonCode,
                                         TShiftState AShift, TcxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) {
  // The inherited layout must come first, since the image is placed within the ClientRect it
  // calculates.
  inherited::Calculate(ACanvas, ABounds, P, AButtonCode, AShift, AViewInfo, AIsMouseEvent);
  auto* info = dynamic_cast<TcxImageComboBoxViewInfo*>(AViewInfo);
  if (!info) return;
  TcxCustomImageComboBoxProperties* p = ImageProperties();
  info->ImageAlign = p->ImageAlign();
  info->Images = p->Images();
  info->ShowDescriptions = p->ShowDescriptions();
  // Sets the text and the image index for the item being drawn. The steps after it may still
  // change the text and its bounds.
  PrepareDrawValue(Variant(), info);
  const TcxImageComboEditLayout layout = CalcImageComboEditLayout(
      info->ClientRect, ImageSize(p->Images()), p->Images() != nullptr, p->ShowDescriptions(), p->ImageAlign(),
      IsHosted);
  info->ImageRect = layout.ImageRect;
  // The text keeps to the area the image leaves (the EDIT that shows it is placed there too).
  if (!IsHosted && p->Images()) {
    // The text is inset by 2 pixels at the sides and 1 at top and bottom: an area from 20 to 100
    // across and 2 to 22 down gives bounds of 22 to 98 and 3 to 21.
    info->TextBounds = TRect{layout.TextArea.Left + 2, layout.TextArea.Top + 1, layout.TextArea.Right - 2,
                             layout.TextArea.Bottom - 1};
    // A very narrow editor could turn the bounds inside out. An area from 50 to 52 gives 52 and 50
    // after the inset, and the right edge is then moved back to 52 for an empty width.
    if (info->TextBounds.Right < info->TextBounds.Left) info->TextBounds.Right = info->TextBounds.Left;
  }
  // A standalone image combo never shows its text as a selection bar.
  if (!IsHosted) {
    info->HighlightLength = 0;
    info->SelectionBarDrawn = false;
  }
  // GetItemInfo is virtual and an override may return a text even for drawing, so the text is
  // cleared here as well.
  if (!p->ShowDescriptions()) info->DisplayText.clear();
  // The bounds and the text may have changed since PrepareDrawValue, so any layout worked out in
  // between must be dropped.
  info->InvalidateTextLayout();
}

TSize TcxImageComboBoxViewData::CalcEditContentSize(TcxCanvas* ACanvas, const Variant& AEditValue,
                                                    const TcxEditSizeProperties& ASize) {
  TCustomImageList* images = ImageProperties()->Images();
  // Sizing uses Images and not LargeImages, which only the list draws.
  return ImageComboContentSize(inherited::CalcEditContentSize(ACanvas, AEditValue, ASize), ImageSize(images),
                               images != nullptr);
}

void TcxImageComboBoxViewInfo::PaintBackgroundAndBorder(TcxCanvas* ACanvas) {
  const RECT bounds{Bounds.Left, Bounds.Top, Bounds.Right, Bounds.Bottom};
  if (!RectVisible(ACanvas->Handle(), &bounds)) return;
  inherited::PaintBackgroundAndBorder(ACanvas);
  // The image is drawn after the inherited painting so that the background does not cover it.
  if (!HasImage(Images, ImageIndex)) return;
  // The clip is the overlap of the two rectangles: an image from 2 to 34 inside a border from 1 to
  // 20 is clipped to 2 to 20.
  const TRect clip{std::max(ImageRect.Left, BorderRect.Left), std::max(ImageRect.Top, BorderRect.Top),
                   std::min(ImageRect.Right, BorderRect.Right), std::min(ImageRect.Bottom, BorderRect.Bottom)};
  // An empty overlap returns before the clip region is pushed, which keeps every push matched by
  // the pop below.
  if (clip.Right <= clip.Left || clip.Bottom <= clip.Top) return;
  ACanvas->PushClipRegion();
  ACanvas->IntersectClipRectangle(clip);
  // A transparent or natively drawn editor has no plain background of its own, so the image goes
  // straight over what is already painted. Otherwise BackgroundColor is handed to the drawing
  // routine.
  if (Transparent || NativeStyle)
    Images->Draw(ACanvas->Canvas(), ImageRect.Left, ImageRect.Top, ImageIndex, Enabled);
  else
    DrawImageListImage(ACanvas, Images, ImageIndex, nullptr, Enabled, BackgroundColor, ImageRect);
  ACanvas->PopClipRegion();
}

void TcxImageComboBoxViewInfo::Shift(int DX, int DY) {
  inherited::Shift(DX, DY);
  // The image rectangle is this class's own addition, so the inherited shift does not move it.
  // Without this line the image would stay behind when the view info moves.
  ImageRect = OffsetRectBy(ImageRect, DX, DY);
}

// --- List -------------------------------------------------------------------------------------
TcxCustomImageComboBoxProperties* TcxImageComboBoxListBox::ImageProperties() {
  auto* combo = dynamic_cast<TcxCustomImageComboBox*>(Combo());
  return combo ? combo->ActiveImageProperties() : nullptr;
}

TCustomImageList* TcxImageComboBoxListBox::ListImages() {
  TcxCustomImageComboBoxProperties* p = ImageProperties();
  if (!p) return nullptr;
  return p->LargeImages() ? p->LargeImages() : p->Images();
}

int TcxImageComboBoxListBox::GetItemHeightAt(int AIndex) {
  TcxCustomImageComboBoxProperties* p = ImageProperties();
  TCustomImageList* images = ListImages();
  const int textWidth = ImageComboRowTextWidth(MeasureWidth, images != nullptr, images ? images->Width() : 0);
  // One line of text is the starting height. It is also the final text height for rows that do not
  // wrap, for an index outside the items such as -1, and while MeasureWidth is 0.
  int textHeight = FontTextHeight(Font(), L"Wg");
  if (p && p->MultiLineText() && MeasureWidth > 0 && textWidth > 0 && AIndex >= 0 && AIndex < p->Items()->Count())
    textHeight = WrappedTextHeight(Font(), p->Items()->Items(AIndex)->Description(), textWidth);
  int height = ImageComboRowHeight(images != nullptr, images ? images->Height() : 0, textHeight);
  // The editor has the last word on a real row's height. Index -1 stands for no row and is not
  // passed on.
  if (TcxCustomComboBox* combo = Combo(); combo && AIndex >= 0) combo->DoMeasureItem(AIndex, cxCanvas(), height);
  return height;
}

int TcxImageComboBoxListBox::GetItemWidth(int AIndex) {
  TcxCustomImageComboBoxProperties* p = ImageProperties();
  return p && p->MultiLineText() ? 0 : inherited::GetItemWidth(AIndex);
}

int TcxImageComboBoxListBox::GetMaxItemWidth() {
  TcxCustomImageComboBoxProperties* p = ImageProperties();
  if (!p) return 0;
  int widest = 0;
  for (int i = 0; i < p->Items()->Count(); ++i)
    widest = std::max(widest, FontTextWidth(Font(), p->Items()->Items(i)->Description()));
  TCustomImageList* images = ListImages();
  return ImageComboMaxItemWidth(widest, images != nullptr, images ? images->Width() : 0, p->DropDownRows(),
                                p->Items()->Count(), GetSystemMetrics(SM_CXVSCROLL));
}

// Wrapped rows are measured in up to two passes, because the height depends on the width and the
// width depends on whether a scroll bar is needed. MeasureWidth is the shared state: it must be
// set before the inherited call, which measures the rows through GetItemHeightAt.
int TcxImageComboBoxListBox::GetHeightForRows(int ARowCount) {
  TcxCustomImageComboBoxProperties* p = ImageProperties();
  auto* combo = dynamic_cast<TcxCustomImageComboBox*>(Combo());
  HasScrollBar = false;
  if (!p || !combo || !p->MultiLineText()) {
    // Zero tells GetItemHeightAt not to wrap, and clears a width left from an earlier multi-line
    // popup.
    MeasureWidth = 0;
    return inherited::GetHeightForRows(ARowCount);
  }
  TcxCustomEditPopupWindow* popup = combo->PopupWindow();
  const TRect extent = popup->EditViewInfo()->CalculateClientExtent();
  MeasureWidth = GetRectWidth(combo->GetPopupOwnerBounds()) - extent.Left - extent.Right;
  int height = inherited::GetHeightForRows(ARowCount);
  const TSize maxSize = popup->GetMaxClientSize();
  // A scroll bar takes width from the rows, so they may wrap into more lines and must be measured
  // again. With an owner 200 wide, borders of 1 and 1 and a bar of 17, the first pass uses 198 and
  // the second 181.
  if (height > maxSize.cy || ARowCount < p->Items()->Count()) {
    HasScrollBar = true;
    MeasureWidth -= GetSystemMetrics(SM_CXVSCROLL);
    height = inherited::GetHeightForRows(ARowCount);
  }
  return height;
}

void TcxImageComboBoxListBox::UpdateItemHeight() {
  // Index -1 gives the height of a plain row, with no item's text and no call to the editor's
  // measuring.
  SetItemHeight(GetItemHeightAt(-1));
  SetStyle(lbOwnerDrawVariable);
}

bool TcxImageComboBoxListBox::DoDrawItem(int AIndex, const TRect& ARect, TOwnerDrawState AState) {
  // When the inherited method reports the row as drawn, nothing may be painted over it.
  if (inherited::DoDrawItem(AIndex, ARect, AState)) return true;
  TcxCustomImageComboBoxProperties* p = ImageProperties();
  if (!p) return false;
  TcxCanvas* canvas = cxCanvas();
  canvas->FillRect(ARect, Canvas()->Brush()->Color());
  // A row outside the items still counts as drawn, with just its background filled.
  if (AIndex < 0 || AIndex >= p->Items()->Count()) return true;
  // The extended styles are read only from a window that already exists. Without one they are 0,
  // which means left-aligned text in left-to-right order.
  const LONG_PTR exStyle = HandleAllocated() ? GetWindowLongPtrW(Handle(), GWL_EXSTYLE) : 0;
  TCustomImageList* images = ListImages();
  // The layout depends on whether there is a list, not on whether this item has an image. Rows
  // without an image therefore keep their text in line with the others.
  const TcxImageComboRowLayout layout = CalcImageComboRowLayout(ARect, ImageSize(images), images != nullptr,
                                                                p->ImageAlign(), (exStyle & WS_EX_RIGHT) != 0);
  TcxImageComboBoxItem* item = p->Items()->Items(AIndex);
  if (HasImage(images, item->ImageIndex()))
    images->Draw(Canvas(), layout.ImageOrigin.X, layout.ImageOrigin.Y, item->ImageIndex(), Enabled());
  if (layout.TextRect.Right <= layout.TextRect.Left) return true;
  // DT_NOPREFIX makes an ampersand in a description appear as itself instead of underlining the
  // next letter.
  UINT flags = DT_NOPREFIX | DT_EXPANDTABS;
  flags |= p->MultiLineText() ? UINT(DT_WORDBREAK) : UINT(DT_SINGLELINE | DT_VCENTER);
  if (exStyle & WS_EX_RIGHT) flags |= DT_RIGHT;
  if (exStyle & WS_EX_RTLREADING) flags |= DT_RTLREADING;
  HDC dc = Canvas()->Handle();
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ColorToRGB(Canvas()->Font()->Color()));
  const String& text = item->Description();
  // Wrapped rows keep the 1-pixel margin their height was measured with.
  RECT rc{layout.TextRect.Left, layout.TextRect.Top + (p->MultiLineText() ? 1 : 0), layout.TextRect.Right,
          layout.TextRect.Bottom};
  ::DrawTextW(dc, text.c_str(), int(text.size()), &rc, flags);
  return true;
}

// --- Lookup data ------------------------------------------------------------------------------
void TcxImageComboBoxLookupData::GetItemText(int AIndex, String& AText) {
  auto* p = dynamic_cast<TcxCustomImageComboBoxProperties*>(GetEditProperties());
  AText = p && AIndex >= 0 && AIndex < p->Items()->Count() ? p->Items()->Items(AIndex)->Description() : String();
}

int TcxImageComboBoxLookupData::GetItemCount() {
  auto* p = dynamic_cast<TcxCustomImageComboBoxProperties*>(GetEditProperties());
  return p ? p->Items()->Count() : 0;
}

void TcxImageComboBoxLookupData::SyncItemIndex() {
  if (EditorInCanModify()) return;
  auto* p = dynamic_cast<TcxCustomImageComboBoxProperties*>(GetEditProperties());
  TcxCustomEdit* edit = Editor();
  if (!p || !edit) return;
  // A value that matches no item passes -1 here, so the previous item does not remain current.
  MakeItemCurrent(p->IndexOfValue(edit->EditValue()));
}

// --- The editor -------------------------------------------------------------------------------
TcxCustomImageComboBox::TcxCustomImageComboBox(TComponent* AOwner, TClass APropertiesClass)
    : TcxCustomComboBox(AOwner, APropertiesClass) {}

TcxImageComboBoxItem* TcxCustomImageComboBox::CurrentItem() {
  const int index = LookupKeyToItemIndex(ReadLookupKey());
  TcxImageComboBoxItems* items = ActiveImageProperties()->Items();
  // The key's index is checked against the present item count, because the collection may have
  // shrunk since the key was set.
  return index >= 0 && index < items->Count() ? items->Items(index) : nullptr;
}

void TcxCustomImageComboBox::LookupKeyToEditValue(const Variant& AKey, Variant& AEditValue) {
  const int index = LookupKeyToItemIndex(AKey);
  TcxImageComboBoxItems* items = ActiveImageProperties()->Items();
  // With no current item the edit value becomes Null. For items with the values 10 and 20, index 1
  // gives 20 and index -1 gives Null.
  AEditValue = index >= 0 && index < items->Count() ? items->Items(index)->Value() : Variant::Null();
}

void TcxCustomImageComboBox::DisplayToEditValue(const Variant&, Variant& AEditValue, bool) {
  // Taking the value from the key and not from the text keeps items with the same description
  // apart.
  LookupKeyToEditValue(ReadLookupKey(), AEditValue);
}

void TcxCustomImageComboBox::UpdateDisplayFromValue() {
  LockChangeEvents(true);
  try {
    if (IcxTextEditLookupData* lookup = GetLookupData()) {
      // The key is read before and after the sync, and comparing the two shows whether the value
      // moved the editor to another item.
      const Variant oldKey = lookup->ReadKey();
      // Clicks are held back while the item index moves, so that the move itself does not click.
      // The lock is released before the comparison below, which raises the click at most once.
      // Both locks are undone on the exception paths too.
      LockClick(true);
      try {
        lookup->SyncItemIndex();
      } catch (...) {
        LockClick(false);
        throw;
      }
      LockClick(false);
      const Variant key = lookup->ReadKey();
      // Item indexes are compared, not values: a new value that leads to the same item, or from
      // one unmatched value to another, does not click. Loading an editor never counts as a
      // modification.
      if (!IsLoading() && LookupKeyToItemIndex(key) != LookupKeyToItemIndex(oldKey)) SetModifiedAndClick();
    }
    inherited::UpdateDisplayFromValue();
  } catch (...) {
    LockChangeEvents(false);
    throw;
  }
  LockChangeEvents(false);
}

TSize TcxCustomImageComboBox::CalcPopupClientSize() {
  TSize size = inherited::CalcPopupClientSize();
  IcxTextEditLookupData* lookup = GetLookupData();
  auto* list = dynamic_cast<TcxImageComboBoxListBox*>(lookup ? lookup->GetListControl() : nullptr);
  if (!list) return size;
  if (ActiveImageProperties()->MultiLineText()) {
    // The popup takes the editor's width; the rows are measured at it.
    size.cx = 0;
    // A variable-height owner-drawn list box asks for a row's height when the row is added. An
    // existing list has to be rebuilt for its rows to be measured again at the current width.
    if (list->HandleAllocated()) list->RecreateList();
  } else {
    // Rows that do not wrap need the widest description to fit, so the popup can grow beyond the
    // inherited width but not shrink below it.
    size.cx = std::max(int(size.cx), list->GetMaxItemWidth());
  }
  return size;
}

// The EDIT that shows the text keeps to the area the image leaves.
void TcxCustomImageComboBox::NarrowInnerEditBounds(TRect& ABounds) {
  TcxCustomImageComboBoxProperties* p = ActiveImageProperties();
  if (!p->Images()) return;
  // The arguments match those of the view data's Calculate, so the inner edit and the painted text
  // share the same area. Change both together.
  const TcxImageComboEditLayout layout =
      CalcImageComboEditLayout(EditViewInfo()->ClientRect, ImageSize(p->Images()), true, p->ShowDescriptions(),
                               p->ImageAlign(), IsHosted());
  // The bounds are only ever narrowed: 2 to 100 with a text area of 20 to 90 becomes 20 to 90. The
  // right edge is kept from passing the left, so too little room gives an empty width and not a
  // negative one.
  ABounds.Left = std::max(ABounds.Left, layout.TextArea.Left);
  ABounds.Right = std::max(ABounds.Left, std::min(ABounds.Right, layout.TextArea.Right));
}

// --- Filter helper ------------------------------------------------------------------------------
void TcxFilterImageComboBoxHelper::GetAllowedOperators(TcxCustomEditProperties*, bool, bool, uint64_t& AOperators,
                                                       bool AExtended) {
  // The mask is assigned, not added to what the caller passed in. It comes to 0x606, or 0x6606
  // when AExtended is set.
  AOperators = (1u << 1) | (1u << 2) | (1u << 9) | (1u << 10);
  if (AExtended) AOperators |= (1u << 13) | (1u << 14);
}

void TcxFilterImageComboBoxHelper::PreparePropertiesForFilter(TcxCustomFilterEditHelperClass AHelper,
                                                              TcxCustomEditProperties* AProperties,
                                                              TcxCustomEditProperties* ASource, bool AKeepButtons) {
  // The inherited preparation runs first so that the settings below have the last word.
  TcxFilterComboBoxHelper::PreparePropertiesForFilter(AHelper, AProperties, ASource, AKeepButtons);
  auto* p = dynamic_cast<TcxCustomImageComboBoxProperties*>(AProperties);
  if (!p) return;
  p->SetDropDownListStyle(lsFixedList);
  p->SetImmediateDropDown(true);
  // With descriptions hidden, items without an image could not be told apart in the filter, and
  // FindItemByText would find none of them.
  p->SetShowDescriptions(true);
}
