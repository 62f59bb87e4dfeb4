// The font-name combo box: a fixed-list combo box whose value is the name of
// an installed font family. A worker thread gathers the families; until it
// hands them over the editor shows "Loading ...". The recently used names
// (MRU) stand above a double line, each row may show a TrueType or other-font
// icon and be drawn in its own font, and an optional preview strip above the
// list shows a sample in the current font with four style buttons.
#pragma once

#include <functional>

#include "Threads.h"
#include "cxButtons_win.h"
#include "cxDropDownEdit_combo_win.h"
#include "cxFontNameComboBox.h"

class TcxCustomFontNameComboBox;
class TcxCustomFontNameComboBoxProperties;
class TcxFontLoader;
class TFontPreviewPanel;

enum TcxShowFontIconType { ftiShowInCombo, ftiShowInList };
using TcxShowFontIconTypes = TSet<TcxShowFontIconType, 2>;
enum TcxFontPreviewType { cxfpFontName, cxfpCustom, cxfpFullAlphabet };
enum TcxFontButtonType { cxfbtBold, cxfbtItalic, cxfbtUnderline, cxfbtStrikeOut };
VAMIRE_ENUM_NAMES(TcxFontType, L"cxftTTF", L"cxftRaster", L"cxftDevice", L"cxftFixed", L"cxftSymbol")
VAMIRE_ENUM_NAMES(TcxShowFontIconType, L"ftiShowInCombo", L"ftiShowInList")
VAMIRE_ENUM_NAMES(TcxFontPreviewType, L"cxfpFontName", L"cxfpCustom", L"cxfpFullAlphabet")
VAMIRE_ENUM_NAMES(TcxFontButtonType, L"cxfbtBold", L"cxfbtItalic", L"cxfbtUnderline", L"cxfbtStrikeOut")

using TcxDeleteMRUFontEvent = TMethod<void(TObject* Sender, const String& DeletedMRUFontName)>;
using TcxFontButtonClickEvent = TMethod<void(TObject* Sender, TcxFontButtonType ButtonType)>;
using TcxFontLoaderHook = TMethod<void(TcxFontLoader* ALoader)>;

// --- Enumeration --------------------------------------------------------------------------------
// One enumerated font: its face name, the enumeration's type bits, character
// set and pitch-and-family byte. Answering false ends the enumeration.
using TcxFontFamilyReport =
    std::function<bool(const String& AFaceName, int AFontType, int ACharSet, int APitchAndFamily)>;
// Reports the system's fonts; runs on the loader's thread.
using TcxFontEnumerator = void (*)(const TcxFontFamilyReport& AReport);
// EnumFontFamiliesExW over the screen for every character set.
void SystemFontEnumerator(const TcxFontFamilyReport& AReport);
// Replaces the enumerator the next loaders use (null: the system's); answers the previous one.
TcxFontEnumerator SetFontEnumerator(TcxFontEnumerator AEnumerator);

// The two 13 x 13 icons of the list and the editor, shared by every font-name combo.
TBitmap* FontComboTrueTypeBitmap();
TBitmap* FontComboOtherBitmap();

// --- The loader ---------------------------------------------------------------------------------
// Frees itself when done. Its hooks run on the GUI thread and only there are
// they read or cleared, so a loader whose hooks were cleared never reaches
// its former owner again; one told to terminate, or still running when the
// program ends, drops its result instead of waiting for the GUI thread.
class TcxFontLoader : public TThread {
  VAMIRE_CLASS(TcxFontLoader, TThread)
 public:
  // Created suspended: the owner sets the hooks, then starts it.
  explicit TcxFontLoader(const TcxFontTypes& AFontTypes);
  ~TcxFontLoader() override;
  TStringList* FontList() const { return FFontList; }
  const TcxFontTypes& FontTypes() const { return FFontTypes; }
  TcxFontLoaderHook OnCompleteThread;
  TcxFontLoaderHook OnDestroyThread;
  // Clears the hooks and tells the loader to stop, when it still runs; safe
  // to call with a loader that has already freed itself.
  static void Detach(TcxFontLoader* ALoader);
  // Unit end: every loader still running stops and drops its result.
  static void TerminateAll();
  // Loaders alive now (tests).
  static int LiveCount();

 protected:
  void Execute() override;

 private:
  void CompleteThread();
  void DestroyThread();
  TcxFontTypes FFontTypes;
  TStringList* FFontList = nullptr;
  TcxFontEnumerator FEnumerator;
};

// --- MRU names ----------------------------------------------------------------------------------
class TcxMRUFontNameItem : public TCollectionItem {
  VAMIRE_CLASS(TcxMRUFontNameItem, TCollectionItem)
 public:
  using TCreateArg = TCollection;
  explicit TcxMRUFontNameItem(TCollection* ACollection) : TCollectionItem(ACollection) {}
  void Assign(TPersistent* Source) override;
  const String& FontName() const { return FFontName; }
  void SetFontName(const String& Value);
  int Tag() const { return FTag; }
  void SetTag(int Value) { FTag = Value; }

 private:
  String FFontName;
  int FTag = 0;
};

class TcxMRUFontNameItems : public TOwnedCollection {
  VAMIRE_CLASS(TcxMRUFontNameItems, TOwnedCollection)
 public:
  explicit TcxMRUFontNameItems(TPersistent* AOwner)
      : TOwnedCollection(AOwner, TcxMRUFontNameItem::StaticClass()) {}
  TcxMRUFontNameItem* Items(int Index) const { return static_cast<TcxMRUFontNameItem*>(TCollection::Items(Index)); }

  // --- Virtual operations, in slot order
  // None for an empty name or one already present.
  virtual TcxMRUFontNameItem* AddMRU(const String& AName);
  virtual TcxMRUFontNameItem* InsertMRU(int AIndex, const String& AName);
  virtual void MoveMRU(int AFromIndex, int AToIndex);
  // Exact, case-sensitive.
  virtual TcxMRUFontNameItem* FindFontName(const String& AName);

 protected:
  void Update(TCollectionItem* Item) override;
};

// --- Preview settings and panel ---------------------------------------------------------------------
class TcxFontPreview : public TPersistent {
  VAMIRE_CLASS(TcxFontPreview, TPersistent)
 public:
  using TCreateArg = TPersistent;
  explicit TcxFontPreview(TPersistent* AOwner) : FOwner(AOwner) {}
  ~TcxFontPreview() override { FDestroying = true; }
  void Assign(TPersistent* Source) override;
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  virtual void Changed();

  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { SetField(FVisible, Value); }
  TFontStyles FontStyle() const { return FFontStyle; }
  void SetFontStyle(TFontStyles Value) { SetField(FFontStyle, Value); }
  TcxFontPreviewType PreviewType() const { return FPreviewType; }
  void SetPreviewType(TcxFontPreviewType Value) { SetField(FPreviewType, Value); }
  const String& PreviewText() const { return FPreviewText; }
  void SetPreviewText(const String& Value) { SetField(FPreviewText, Value); }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value) { SetField(FAlignment, Value); }
  bool ShowButtons() const { return FShowButtons; }
  void SetShowButtons(bool Value) { SetField(FShowButtons, Value); }
  bool ShowEndEllipsis() const { return FShowEndEllipsis; }
  void SetShowEndEllipsis(bool Value) { SetField(FShowEndEllipsis, Value); }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { SetField(FColor, Value); }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value) { SetField(FWordWrap, Value); }

  TcxFontButtonClickEvent OnButtonClick;
  // Nothing in the toolkit installs it; an application may.
  TNotifyEvent OnChanged;

 protected:
  TPersistent* GetOwner() override { return FOwner; }

 private:
  template <class T>
  void SetField(T& AField, const T& AValue) {
    if (AField == AValue) return;
    AField = AValue;
    Changed();
  }
  TPersistent* FOwner;
  bool FVisible = true;
  TFontStyles FFontStyle;
  TcxFontPreviewType FPreviewType = cxfpFontName;
  String FPreviewText;
  TAlignment FAlignment = taCenter;
  bool FShowButtons = true;
  bool FShowEndEllipsis = true;
  TColor FColor = clWindow;
  bool FWordWrap = false;
  int FUpdateCount = 0;
  bool FModified = false;
  bool FDestroying = false;
};

// A style button of the preview: its clicks also reach the panel while the
// popup holds the mouse.
class TcxFontPanelButton : public TcxButton {
  VAMIRE_CLASS(TcxFontPanelButton, TcxButton)
 public:
  using TCreateArg = TComponent;
  explicit TcxFontPanelButton(TComponent* AOwner) : TcxButton(AOwner) {}

 protected:
  void WndProc(TMessage& Message) override;
};

class TFontPreviewPanel : public TCustomControl {
  VAMIRE_CLASS(TFontPreviewPanel, TCustomControl)
 public:
  using TCreateArg = TComponent;
  explicit TFontPreviewPanel(TComponent* AOwner);
  ~TFontPreviewPanel() override;

  // --- Virtual operations, in slot order
  // Sets the canvas font to the sample's font at the largest size from 8 up at which the caption fits R.
  virtual void FitPreviewFont(const TRect& R);
  virtual TFontStyles GetFontStyle() { return FFontStyle; }

  const String& FontName() const { return FFontName; }
  void SetFontName(const String& Value) { SetAndInvalidate(FFontName, Value); }
  TFontStyles FontStyle() const { return FFontStyle; }
  void SetFontStyle(TFontStyles Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value) { SetAndInvalidate(FAlignment, Value); }
  bool EndEllipsis() const { return FEndEllipsis; }
  void SetEndEllipsis(bool Value) { SetAndInvalidate(FEndEllipsis, Value); }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value) { SetAndInvalidate(FWordWrap, Value); }
  bool ShowButtons() const { return FShowButtons; }
  void SetShowButtons(bool Value);
  TcxBorders BorderSides() const { return FBorderSides; }
  void SetBorderSides(TcxBorders Value) { SetAndInvalidate(FBorderSides, Value); }
  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor Value) { SetAndInvalidate(FBorderColor, Value); }
  bool Updating() const { return FUpdating; }
  // Off: the panel is drawn again once.
  void SetUpdating(bool Value);
  TcxFontPreview* FontPreview() const { return FFontPreview; }
  void SetFontPreview(TcxFontPreview* Value) { FFontPreview = Value; }
  TcxLookAndFeel* LookAndFeel() const { return FLookAndFeel; }
  TcxFontPanelButton* Button(TcxFontButtonType AType) const { return FButtons[AType]; }
  unsigned GetTextFlags(unsigned ABase);
  void LayoutButtons();
  void UpdateButtons();
  // The point size of the last paint.
  int LastFontSize() const { return FLastFontSize; }

 protected:
  void Paint() override;
  void Resize() override;

 private:
  template <class T>
  void SetAndInvalidate(T& AField, const T& AValue) {
    AField = AValue;
    if (!FUpdating) Invalidate();
  }
  void CreateButtons();
  void ButtonClick(TObject* Sender);

  String FFontName;
  TFontStyles FFontStyle;
  TAlignment FAlignment = taCenter;
  bool FEndEllipsis = true;
  bool FWordWrap = false;
  bool FShowButtons = true;
  TcxBorders FBorderSides = cxBordersAll;
  TColor FBorderColor = clWindowFrame;
  bool FUpdating = false;
  TcxFontPanelButton* FButtons[4] = {};
  TcxCanvas* FcxCanvas = nullptr;
  TcxLookAndFeel* FLookAndFeel = nullptr;
  TcxFontPreview* FFontPreview = nullptr;
  int FLastFontSize = 0;
};

// --- View ---------------------------------------------------------------------------------------
class TcxCustomFontNameComboBoxViewInfo : public TcxCustomTextEditViewInfo {
  VAMIRE_CLASS(TcxCustomFontNameComboBoxViewInfo, TcxCustomTextEditViewInfo)
 public:
  TcxCustomFontNameComboBoxViewInfo() = default;
  // The editor's painting, then the font type icon of a listed value.
  void PaintBackgroundAndBorder(TcxCanvas* ACanvas) override;
  void Shift(int DX, int DY) override;

  int CurrentIndex = -1;
  bool IsTrueTypeFont = false;
  TcxShowFontIconTypes ShowFontTypeIcon;
  TRect ImageRect;
};

class TcxCustomFontNameComboBoxViewData : public TcxCustomDropDownEditViewData {
  VAMIRE_CLASS(TcxCustomFontNameComboBoxViewData, TcxCustomDropDownEditViewData)
 public:
  using TcxCustomDropDownEditViewData::TcxCustomDropDownEditViewData;
  TcxCustomFontNameComboBoxProperties* FontProperties() const;
  void Calculate(TcxCanvas* ACanvas, const TRect& ABounds, const TPoint& P, int AButtonCode, TShiftState AShift,
                 TcxCustomEditViewInfo* AViewInfo, bool AIsMouseEvent) override;
  TSize CalcEditContentSize(TcxCanvas* ACanvas, const Variant& AEditValue, const TcxEditSizeProperties& ASize) override;
  bool IsComboBoxStyle() { return true; }
};

// --- List ---------------------------------------------------------------------------------------
// A press released over a row chooses it and closes the popup (the combo box's list does that).
class TcxFontNameComboBoxListBox : public TcxComboBoxListBox {
  VAMIRE_CLASS(TcxFontNameComboBoxListBox, TcxComboBoxListBox)
 public:
  using TCreateArg = TComponent;
  explicit TcxFontNameComboBoxListBox(TComponent* AOwner) : TcxComboBoxListBox(AOwner) {}
  bool DoDrawItem(int AIndex, const TRect& ARect, TOwnerDrawState AState) override;
  int GetItemHeightAt(int AIndex) override;
  int GetItemWidth(int AIndex) override;
  void UpdateItemHeight() override;

 private:
  TcxCustomFontNameComboBoxProperties* FontProperties();
};

class TcxFontNameComboBoxLookupData : public TcxComboBoxLookupData {
  VAMIRE_CLASS(TcxFontNameComboBoxLookupData, TcxComboBoxLookupData)
 public:
  using TCreateArg = TPersistent;
  explicit TcxFontNameComboBoxLookupData(TPersistent* AOwner) : TcxComboBoxLookupData(AOwner) {}
  ~TcxFontNameComboBoxLookupData() override;
  TClass GetListBoxClass() override { return TcxFontNameComboBoxListBox::StaticClass(); }
  void CalcListSize(int AMaxHeight, int AMaxWidth, TSize& ASize) override;
  bool CanResizeList(TSize& ASize, int AMaxHeight, int AMaxWidth) override;
  void PrepareList(TWinControl* APopup) override;
  void SetListBounds(const TRect& R) override;
  void ListSelectionChanged(TObject* Sender) override;

  // --- Virtual operations, in slot order
  // A current item below the MRU part moves to the first entry of its name.
  virtual void LocateMRU();

  String GetPreviewText();
  // Made on the first preparation of a list with the preview on; owned by the popup.
  TFontPreviewPanel* PreviewPanel() const {
    return FPanelLink ? static_cast<TFontPreviewPanel*>(FPanelLink->Target()) : nullptr;
  }

 private:
  TcxCustomFontNameComboBoxProperties* FontProperties();
  bool PreviewVisible();
  TcxObjectLink* FPanelLink = nullptr;
};

// --- Properties ---------------------------------------------------------------------------------
class TcxCustomFontNameComboBoxProperties : public TcxCustomComboBoxProperties {
  VAMIRE_TEXT_EDIT_PROPERTIES_CLASS(TcxCustomFontNameComboBoxProperties, TcxCustomComboBoxProperties)
 public:
  using TCreateArg = TPersistent;
  explicit TcxCustomFontNameComboBoxProperties(TPersistent* AOwner)
      : TcxCustomFontNameComboBoxProperties(AOwner, StaticClass()) {}
  ~TcxCustomFontNameComboBoxProperties() override;
  void Assign(TPersistent* Source) override;

  static TClass GetContainerClass();
  static TClass GetViewDataClass() { return TcxCustomFontNameComboBoxViewData::StaticClass(); }
  static TClass GetViewInfoClass() { return TcxCustomFontNameComboBoxViewInfo::StaticClass(); }
  static TClass GetLookupDataClass() { return TcxFontNameComboBoxLookupData::StaticClass(); }
  TcxCustomEditViewData* CreateViewData(TcxContainerStyle* AStyle, bool AIsHosted, bool AFlag = false) override;

  TcxFontPreview* FontPreview() const { return FFontPreview; }
  void SetFontPreview(TcxFontPreview* Value) { FFontPreview->Assign(Value); }
  TcxFontTypes FontTypes() const { return FFontTypes; }
  // A different filter empties the MRU part and loads the list again.
  void SetFontTypes(TcxFontTypes Value);
  int MaxMRUFonts() const { return FMaxMRUFonts; }
  // Lower: the surplus is dropped, each with OnDeletedMRUFont.
  void SetMaxMRUFonts(int Value);
  TcxShowFontIconTypes ShowFontTypeIcon() const { return FShowFontTypeIcon; }
  void SetShowFontTypeIcon(TcxShowFontIconTypes Value);
  bool UseOwnFont() const { return FUseOwnFont; }
  void SetUseOwnFont(bool Value);
  TcxMRUFontNameItems* MRUFontNames() const { return FMRUFontNames; }
  bool FontsLoaded() const { return FFontsLoaded; }
  TcxFontLoader* Loader() const { return FLoader; }

  // -1 while loading or for an empty value, else the value's first index in Items.
  int IndexOfFontName(const Variant& AValue);
  // While loading: -1 and "Loading ...".
  void GetFontNameInfo(const Variant& AValue, int& AIndex, String& AText);
  TcxFontTypes GetItemFontTypes(int AIndex);

  // --- Virtual operations, in slot order
  // 1 nothing to do (off, or already first), 0 not a listed font, 2 moved to the top, 3 added.
  virtual int AddMRUFontName(const String& AName);
  // 4 removed, 0 not an MRU name.
  virtual int DeleteMRUFontName(const String& AName);
  virtual void LoadFontNames();

  // --- Overrides
  bool CompareDisplayValues(const Variant& V1, const Variant& V2) override;
  bool IsLookupItemText(const String& AText) override;
  void AssignExtraData(TcxCustomEditProperties* ATarget) override;
  void PrepareDisplayValue(const Variant& AEditValue, Variant& DisplayValue, bool AEditing) override;
  using TcxCustomTextEditProperties::GetDisplayText;
  String GetDisplayText(const Variant& AValue, bool AFullText, bool ADisplayForm) override;

  TNotifyEvent OnAddedMRUFont;
  TNotifyEvent OnMovedMRUFont;
  TcxDeleteMRUFontEvent OnDeletedMRUFont;
  TNotifyEvent OnLoadFontComplete;
  // The editor that shows the list; the last one initialised on these properties.
  TNotifyEvent OnFontsLoadedInternal;

 protected:
  TcxCustomFontNameComboBoxProperties(TPersistent* AOwner, TClass AKind);

 private:
  void StopFontLoader();
  void FontsLoadedHandler(TcxFontLoader* ALoader);
  void FontLoaderDestroyed(TcxFontLoader* ALoader);
  void TrimMRUFontNames();
  void DeleteMRUEntry(int AIndex);

  TcxFontPreview* FFontPreview = nullptr;
  TcxMRUFontNameItems* FMRUFontNames = nullptr;
  TcxFontTypes FFontTypes;
  int FMaxMRUFonts = 10;
  TcxShowFontIconTypes FShowFontTypeIcon;
  bool FUseOwnFont = false;
  TcxFontLoader* FLoader = nullptr;
  bool FFontsLoaded = false;
};

class TcxFontNameComboBoxProperties : public TcxCustomFontNameComboBoxProperties {
  VAMIRE_TEXT_EDIT_PROPERTIES_CLASS(TcxFontNameComboBoxProperties, TcxCustomFontNameComboBoxProperties)
 public:
  using TCreateArg = TPersistent;
  explicit TcxFontNameComboBoxProperties(TPersistent* AOwner)
      : TcxCustomFontNameComboBoxProperties(AOwner, StaticClass()) {}
};

// --- The editor ---------------------------------------------------------------------------------
class TcxCustomFontNameComboBox : public TcxCustomComboBox {
  VAMIRE_CLASS(TcxCustomFontNameComboBox, TcxCustomComboBox)
 public:
  explicit TcxCustomFontNameComboBox(TComponent* AOwner)
      : TcxCustomFontNameComboBox(AOwner, TcxCustomFontNameComboBoxProperties::StaticClass()) {}
  ~TcxCustomFontNameComboBox() override;
  static TClass GetPropertiesClass() { return TcxCustomFontNameComboBoxProperties::StaticClass(); }
  TcxCustomFontNameComboBoxProperties* ActiveFontProperties() {
    return static_cast<TcxCustomFontNameComboBoxProperties*>(ActiveProperties());
  }
  TcxFontNameComboBoxLookupData* FontLookupData() const {
    return dynamic_cast<TcxFontNameComboBoxLookupData*>(LookupData());
  }

  // Empty: no item. While the list loads the name is kept and chosen once it arrives.
  void SetFontName(const String& AName);
  const String& PendingFontName() const { return FFontName; }
  int AddMRUFontName(const String& AName) { return ActiveFontProperties()->AddMRUFontName(AName); }
  void SetItemIndex(int Value) override;
  void CloseUp(TcxEditCloseUpReason AReason) override;
  // A host that ends editing while the list closes still gets the MRU update.
  bool Deactivate() override;

  // --- New operations
  virtual void ApplyMRU();

 protected:
  TcxCustomFontNameComboBox(TComponent* AOwner, TClass APropertiesClass);
  void NarrowInnerEditBounds(TRect& ABounds) override;
  void Initialize() override;
  void AfterPostValue() override;

 private:
  void InitializeFontName();
  void FontListLoaded(TObject* Sender);
  String FFontName;
  bool FMRUPending = false;
  bool FPostedWhileHosted = false;
};

class TcxFontNameComboBox : public TcxCustomFontNameComboBox {
  VAMIRE_CLASS(TcxFontNameComboBox, TcxCustomFontNameComboBox)
 public:
  using TCreateArg = TComponent;
  explicit TcxFontNameComboBox(TComponent* AOwner)
      : TcxCustomFontNameComboBox(AOwner, TcxFontNameComboBoxProperties::StaticClass()) {}
  static TClass GetPropertiesClass() { return TcxFontNameComboBoxProperties::StaticClass(); }
  TcxFontNameComboBoxProperties* Properties() const {
    return static_cast<TcxFontNameComboBoxProperties*>(TcxCustomEdit::Properties());
  }
  TcxFontNameComboBoxProperties* GetProperties() const { return Properties(); }
  void SetProperties(TcxFontNameComboBoxProperties* Value) { TcxCustomEdit::Properties()->Assign(Value); }
};

class TcxFilterFontNameComboBoxHelper : public TcxFilterComboBoxHelper {
  VAMIRE_CLASS_META(TcxFilterFontNameComboBoxHelper, TcxFilterComboBoxHelper,
                    TcxFilterEditHelperClassOf<TcxFilterFontNameComboBoxHelper>)
 public:
  TcxFilterFontNameComboBoxHelper() = default;
  static TClass GetEditorClass() { return TcxFontNameComboBox::StaticClass(); }
  static void GetAllowedOperators(TcxCustomEditProperties*, bool, bool, uint64_t& AOperators, bool AExtended);
  static void PreparePropertiesForFilter(TcxCustomFilterEditHelperClass AHelper, TcxCustomEditProperties* AProperties,
                                         TcxCustomEditProperties* ASource, bool AKeepButtons);
};

extern const TUnitEntry cxFontNameComboBoxUnit;
