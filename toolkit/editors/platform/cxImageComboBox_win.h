// The image combo box: a fixed-list combo box whose items are a description,
// an image index and a value of any type. The editor's value is the chosen
// item's value; it shows the item's image from Images and, unless told not
// to, its description; the list shows each item's image (from LargeImages
// when set) beside its description, word-wrapped over several lines on
// request. A value that matches no item shows the default description and
// image. The layout arithmetic is cxImageComboBox.h's.
#pragma once

#include "ImgList.h"
#include "cxDropDownEdit_combo_win.h"
#include "cxImageComboBox.h"

class TcxCustomImageComboBox;
class TcxCustomImageComboBoxProperties;

VAMIRE_ENUM_NAMES(TcxImageAlign, L"iaLeft", L"iaRight")

// --- Items ------------------------------------------------------------------------------------
class TcxImageComboBoxItem : public TCollectionItem {
  VAMIRE_CLASS(TcxImageComboBoxItem, TCollectionItem)
 public:
  using TCreateArg = TCollection;
  // The image index is the item's own index while Images holds an image for every item.
  explicit TcxImageComboBoxItem(TCollection* ACollection);
  void Assign(TPersistent* Source) override;
  // "Value" is streamed as a variant, only when it is not Null.
  void DefineProperties(TFiler* Filer) override;

  const String& Description() const { return FDescription; }
  void SetDescription(const String& Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  int Tag() const { return FTag; }
  void SetTag(int Value) { FTag = Value; }
  const Variant& Value() const { return FValue; }
  void SetValue(const Variant& Value);

 private:
  void ReadValue(TReader* Reader);
  void WriteValue(TWriter* Writer);

  String FDescription;
  int FImageIndex = -1;
  int FTag = 0;
  Variant FValue = Variant::Null();
};

class TcxImageComboBoxItems : public TOwnedCollection {
  VAMIRE_CLASS(TcxImageComboBoxItems, TOwnedCollection)
 public:
  explicit TcxImageComboBoxItems(TPersistent* AOwner)
      : TOwnedCollection(AOwner, TcxImageComboBoxItem::StaticClass()) {}
  TcxImageComboBoxItem* Items(int Index) const {
    return static_cast<TcxImageComboBoxItem*>(TCollection::Items(Index));
  }
  TcxImageComboBoxItem* Add() { return static_cast<TcxImageComboBoxItem*>(TCollection::Add()); }

 protected:
  // The owning properties report the change.
  void Update(TCollectionItem* Item) override;
};

// --- View ---------------------------------------------------------------------------------------
class TcxImageComboBoxViewInfo : public TcxCustomTextEditViewInfo {
  VAMIRE_CLASS(TcxImageComboBoxViewInfo, TcxCustomTextEditViewInfo)
 public:
  TcxImageComboBoxViewInfo() = default;
  // The text editor's painting, then the image clipped to the border rectangle.
  void PaintBackgroundAndBorder(TcxCanvas* ACanvas) override;
  void Shift(int DX, int DY) override;

  TRect ImageRect;
  TCustomImageList* Images = nullptr;
  int ImageIndex = -1;
  TcxImageAlign ImageAlign = iaLeft;
  bool ShowDescriptions = true;
};

class TcxImageComboBoxViewData : public TcxCustomDropDownEditViewData {
  VAMIRE_CLASS(TcxImageComboBoxViewData, TcxCustomDropDownEditViewData)
 public:
  using TcxCustomDropDownEditViewData::TcxCustomDropDownEditViewData;
  TcxCustomImageComboBoxProperties* ImageProperties() const;

  // The drop-down editor's layout, then the image at its side of the text.
  void Calculate(TcxCanvas* ACanvas, const TRect& ABounds, const TPoint& P, int AButtonCode, TShiftState AShift,
                 TcxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override;
  String EditValueToDisplayText(const Variant& AValue) override;
  // The item drawn: the current one, else the one of the editor's value.
  void PrepareDrawValue(const Variant& AValue, TcxCustomTextEditViewInfo* AViewInfo) override;
  TSize CalcEditContentSize(TcxCanvas* ACanvas, const Variant& AEditValue, const TcxEditSizeProperties& ASize) override;

 private:
  TcxImageComboBoxItem* ItemToDraw(TcxCustomEditViewInfo* AViewInfo);
};

// --- List ---------------------------------------------------------------------------------------
class TcxImageComboBoxListBox : public TcxComboBoxListBox {
  VAMIRE_CLASS(TcxImageComboBoxListBox, TcxComboBoxListBox)
 public:
  using TCreateArg = TComponent;
  explicit TcxImageComboBoxListBox(TComponent* AOwner) : TcxComboBoxListBox(AOwner) {}
  TcxCustomImageComboBoxProperties* ImageProperties();
  // LargeImages when set, else Images.
  TCustomImageList* ListImages();

  // --- New virtual operation
  virtual int GetMaxItemWidth();

  bool DoDrawItem(int AIndex, const TRect& ARect, TOwnerDrawState AState) override;
  int GetItemHeightAt(int AIndex) override;
  int GetItemWidth(int AIndex) override;
  int GetHeightForRows(int ARowCount) override;
  // Rows differ in height: every row is measured again.
  void UpdateItemHeight() override;
  // The width rows wrap in (0: they do not); set while the popup is sized.
  int MeasureWidth = 0;
  bool HasScrollBar = false;
};

class TcxImageComboBoxLookupData : public TcxComboBoxLookupData {
  VAMIRE_CLASS(TcxImageComboBoxLookupData, TcxComboBoxLookupData)
 public:
  using TCreateArg = TPersistent;
  explicit TcxImageComboBoxLookupData(TPersistent* AOwner) : TcxComboBoxLookupData(AOwner) {}
  TClass GetListBoxClass() override { return TcxImageComboBoxListBox::StaticClass(); }
  // The items' descriptions; empty outside the items.
  void GetItemText(int AIndex, String& AText) override;
  int GetItemCount() override;
  // The current item is the first whose value equals the editor's.
  void SyncItemIndex() override;
};

// --- Properties ---------------------------------------------------------------------------------
class TcxCustomImageComboBoxProperties : public TcxCustomComboBoxProperties {
  VAMIRE_TEXT_EDIT_PROPERTIES_CLASS(TcxCustomImageComboBoxProperties, TcxCustomComboBoxProperties)
 public:
  using TCreateArg = TPersistent;
  explicit TcxCustomImageComboBoxProperties(TPersistent* AOwner)
      : TcxCustomImageComboBoxProperties(AOwner, StaticClass()) {}
  ~TcxCustomImageComboBoxProperties() override;
  void Assign(TPersistent* Source) override;

  static TClass GetContainerClass();
  static TClass GetViewDataClass() { return TcxImageComboBoxViewData::StaticClass(); }
  static TClass GetViewInfoClass() { return TcxImageComboBoxViewInfo::StaticClass(); }
  static TClass GetLookupDataClass() { return TcxImageComboBoxLookupData::StaticClass(); }
  TcxCustomEditViewData* CreateViewData(TcxContainerStyle* AStyle, bool AIsHosted, bool AFlag = false) override;

  const String& DefaultDescription() const { return FDefaultDescription; }
  void SetDefaultDescription(const String& Value) { SetField(FDefaultDescription, Value); }
  int DefaultImageIndex() const { return FDefaultImageIndex; }
  void SetDefaultImageIndex(int Value) { SetField(FDefaultImageIndex, Value); }
  TcxImageAlign ImageAlign() const { return FImageAlign; }
  void SetImageAlign(TcxImageAlign Value) { SetField(FImageAlign, Value); }
  // Watched for changes and for their destruction, after which they are forgotten.
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  TCustomImageList* LargeImages() const { return FLargeImages; }
  void SetLargeImages(TCustomImageList* Value);
  TcxImageComboBoxItems* Items() const { return FItems; }
  void SetItems(TcxImageComboBoxItems* Value) { FItems->Assign(Value); }
  bool MultiLineText() const { return FMultiLineText; }
  void SetMultiLineText(bool Value) { SetField(FMultiLineText, Value); }
  bool ShowDescriptions() const { return FShowDescriptions; }
  void SetShowDescriptions(bool Value) { SetField(FShowDescriptions, Value); }

  // --- New virtual operation
  // The text and image of an item, or of no item (the defaults); the text is
  // empty for drawing (not AForEditing) without ShowDescriptions.
  virtual void GetItemInfo(TcxImageComboBoxItem* AItem, String& AText, bool AForEditing, int& AImageIndex);

  // The first item, in collection order, whose value equals AValue; or none.
  TcxImageComboBoxItem* FindItemByValue(const Variant& AValue) const;
  int IndexOfValue(const Variant& AValue) const;
  // The first item whose description is AText exactly; none without ShowDescriptions.
  TcxImageComboBoxItem* FindItemByText(const String& AText) const;

  // --- Operations of the text properties
  bool IsDisplayFormatUsed() override { return false; }
  bool IsChangeDrivenByText() override { return false; }
  using TcxCustomTextEditProperties::IsEditValueValid;
  bool IsEditValueValid(const Variant&, bool) override { return true; }
  bool IsValueFormattingSupported() override { return false; }
  unsigned GetEditCapabilities() override;
  bool IsLookupItemText(const String& AText) override { return FindItemByText(AText) != nullptr; }
  void PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool AEditing) override;
  using TcxCustomTextEditProperties::GetDisplayText;
  String GetDisplayText(const Variant& AValue, bool AFullText, bool ADisplayForm) override;
  bool CompareDisplayValues(const Variant& V1, const Variant& V2) override;
  void FreeNotification(TComponent* AComponent) override;

 protected:
  TcxCustomImageComboBoxProperties(TPersistent* AOwner, TClass AKind);

 private:
  template <class T>
  void SetField(T& AField, const T& AValue) {
    if (AField == AValue) return;
    AField = AValue;
    Changed();
  }
  void SetImageList(TCustomImageList* Value, TCustomImageList*& AField, TChangeLink* ALink);
  void ImageListChanged(TObject* Sender);

  TcxImageComboBoxItems* FItems = nullptr;
  TCustomImageList* FImages = nullptr;
  TCustomImageList* FLargeImages = nullptr;
  TChangeLink FImagesLink;
  TChangeLink FLargeImagesLink;
  String FDefaultDescription;
  int FDefaultImageIndex = -1;
  TcxImageAlign FImageAlign = iaLeft;
  bool FMultiLineText = false;
  bool FShowDescriptions = true;
};

class TcxImageComboBoxProperties : public TcxCustomImageComboBoxProperties {
  VAMIRE_TEXT_EDIT_PROPERTIES_CLASS(TcxImageComboBoxProperties, TcxCustomImageComboBoxProperties)
 public:
  using TCreateArg = TPersistent;
  explicit TcxImageComboBoxProperties(TPersistent* AOwner) : TcxCustomImageComboBoxProperties(AOwner, StaticClass()) {}
};

// --- The editor -------------------------------------------------------------------------------
class TcxCustomImageComboBox : public TcxCustomComboBox {
  VAMIRE_CLASS(TcxCustomImageComboBox, TcxCustomComboBox)
 public:
  explicit TcxCustomImageComboBox(TComponent* AOwner)
      : TcxCustomImageComboBox(AOwner, TcxCustomImageComboBoxProperties::StaticClass()) {}
  static TClass GetPropertiesClass() { return TcxCustomImageComboBoxProperties::StaticClass(); }
  TcxCustomImageComboBoxProperties* ActiveImageProperties() {
    return static_cast<TcxCustomImageComboBoxProperties*>(ActiveProperties());
  }
  // The item of the lookup data's current key, or null.
  TcxImageComboBoxItem* CurrentItem();

  void LookupKeyToEditValue(const Variant& AKey, Variant& AEditValue) override;
  // The display text plays no part: the current item's value.
  void DisplayToEditValue(const Variant& ADisplayValue, Variant& AEditValue, bool AEditFocused) override;
  bool IsValidCharForData(wchar_t AChar) override { return AChar >= 32; }
  String GetSelectedItemText() override { return String(); }
  // The current item follows the value; a changed item marks the editor modified and clicks.
  void UpdateDisplayFromValue() override;
  // A value set by the program that moves the editor to another item clicks,
  // as a choice in the list does: the EditValue setter holds no click lock here.
  void AssignEditValue(const Variant& Value) override { AssignEditValueWithClick(Value); }
  TSize CalcPopupClientSize() override;

 protected:
  void NarrowInnerEditBounds(TRect& ABounds) override;
  TcxCustomImageComboBox(TComponent* AOwner, TClass APropertiesClass);
};

class TcxImageComboBox : public TcxCustomImageComboBox {
  VAMIRE_CLASS(TcxImageComboBox, TcxCustomImageComboBox)
 public:
  using TCreateArg = TComponent;
  explicit TcxImageComboBox(TComponent* AOwner)
      : TcxCustomImageComboBox(AOwner, TcxImageComboBoxProperties::StaticClass()) {}
  static TClass GetPropertiesClass() { return TcxImageComboBoxProperties::StaticClass(); }
  TcxImageComboBoxProperties* Properties() const {
    return static_cast<TcxImageComboBoxProperties*>(TcxCustomEdit::Properties());
  }
  TcxImageComboBoxProperties* GetProperties() const { return Properties(); }
  void SetProperties(TcxImageComboBoxProperties* Value) { TcxCustomEdit::Properties()->Assign(Value); }
};

class TcxFilterImageComboBoxHelper : public TcxFilterComboBoxHelper {
  VAMIRE_CLASS_META(TcxFilterImageComboBoxHelper, TcxFilterComboBoxHelper,
                    TcxFilterEditHelperClassOf<TcxFilterImageComboBoxHelper>)
 public:
  TcxFilterImageComboBoxHelper() = default;
  static TClass GetEditorClass() { return TcxImageComboBox::StaticClass(); }
  static void GetAllowedOperators(TcxCustomEditProperties*, bool, bool, uint64_t& AOperators, bool AExtended);
  static void PreparePropertiesForFilter(TcxCustomFilterEditHelperClass AHelper, TcxCustomEditProperties* AProperties,
                                         TcxCustomEditProperties* ASource, bool AKeepButtons);
};

extern const TUnitEntry cxImageComboBoxUnit;
