// The item kinds shown as an in-place window inside a bar: text edits and
// combos (a text box with a drop-down window the application supplies, or a
// string list shown in the library's drop-down list box), their item controls
// that host a real "EDIT" child while focused, and the routines that measure
// and paint a drop-down window's frame.
#pragma once

#include "StdCtrls.h"
#include "StdLists.h"
#include "dxBarButtons_win.h"
#include "dxBarControl_win.h"

// --- Drop-down window frame routines -----------------------------------------------------
// Corners (TcxCorner) of a drop-down window at which its size grip sits: the one farthest from the edit.
using TdxCorner = TcxCorner;

// The height of the system panel, from SM_CYHSCROLL and SM_CYSIZE.
int DropDownPanelHeight();
int DropDownPanelHeightFor(int CyHScroll, int CySize);
TdxCorner GetGripCorner(const TRect& EditRect, const TRect& DropDownRect);
// A size grip in the corner of R, its ridges pointing into the corner; R becomes the grip's rectangle.
void PaintCornerSizeGrip(HDC DC, TRect& R, TdxCorner Corner);
// The whole non-client frame through the window's DC. Not sizeable: only the
// border, and both rectangles come back empty.
void DrawDropDownWindowFrame(HWND Wnd, bool Sizeable, bool Flat, TdxCorner Corner, TRect& GripRect,
                             TRect& CloseButtonRect, bool CloseHot, bool ClosePressed);

class TdxBarEditControl;
class TCustomdxBarComboControl;
class TdxBarCustomCombo;

// --- Items -------------------------------------------------------------------------------
class TdxBarWindowItem : public TdxBarItem {
  VAMIRE_CLASS(TdxBarWindowItem, TdxBarItem)
 public:
  using TdxBarItem::TdxBarItem;
  String Text() { return ReadText(); }
  void SetText(const String& Value) { WriteText(Value); }
  TNotifyEvent OnChange, OnCurChange, OnEnter, OnExit;
  TKeyEvent OnKeyDown, OnKeyUp;
  TKeyPressEvent OnKeyPress;

  virtual String ReadText() { return FText; }
  virtual void WriteText(const String& Value);
  // Opens the in-place editor of the first link shown by a window control
  // (only on a visible bar control when asked).
  virtual void SetFocus(bool VisibleOnly = false);
  virtual void Change();
  virtual void CurChange();
  virtual void Enter();
  virtual void Exit();
  virtual void KeyDown(uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(wchar_t& Key);
  virtual void KeyUp(uint16_t& Key, TShiftState Shift);
  bool IsClickable() override { return false; }
  // Turned text has no in-place editor: on a rotated bar the link shows a plain button.
  TClass GetItemControlClass(TdxBarItemLink* ALink = nullptr) override;
  // The active link whose window control holds the focus, else null.
  TdxBarItemLink* FocusedLink();
  // The active link whose control is a window control, else null.
  TdxBarItemLink* ActiveLink();
  // The open editor's text while a link is active, else the item's text.
  String CurText();
  void UpdateControls() override;

 protected:
  bool IsLoading() const { return ComponentState().Contains(csLoading); }
  String FText;
};

class TdxCustomBarEdit : public TdxBarWindowItem {
  VAMIRE_CLASS(TdxCustomBarEdit, TdxBarWindowItem)
 public:
  explicit TdxCustomBarEdit(TComponent* AOwner);
  // Values not above 0 are ignored.
  void SetWidth(int Value) override;
  int GetStyleCount() const override { return 2; }
  bool CanActivateByAccelerator(TdxBarItemLink* Link) override;
  void ReadState(TReader* Reader) override;
  void DrawCustomizingEntry(TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;

 private:
  bool FGlyphCleared = false;
};

class TdxBarEdit : public TdxCustomBarEdit {
  VAMIRE_CLASS(TdxBarEdit, TdxCustomBarEdit)
 public:
  using TdxCustomBarEdit::TdxCustomBarEdit;
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // The style of the edit part: its colour and text colour, when assigned, paint the value.
  TcxStyle* StyleEdit() const;
  void SetStyleEdit(TcxStyle* Value);
  TcxViewParams GetStyleEditViewParams() const;
  String GetDefaultCaption() override { return L"New Edit"; }
  // The value inside R, drawn through the control's painter.
  virtual void DrawInterior(TdxBarEditControl* Control, HDC DC, TdxBarItemLink* Link, const TRect& R);

 private:
  int FMaxLength = 0;
  bool FReadOnly = false;
};

using TdxBarCheckKeyForDropDownWindowEvent =
    TMethod<void(TObject* Sender, uint16_t Key, bool& Allow, TShiftState Shift)>;
using TdxBarGetDropDownWindowEvent = TMethod<void(TObject* Sender, HWND& Window)>;
using TdxBarComboDrawItemEvent = TMethod<void(TdxBarCustomCombo* Sender, int Index, TRect Rect, TOwnerDrawState State)>;
using TdxBarComboMeasureItemEvent = TMethod<void(TdxBarCustomCombo* Sender, int Index, int& Height)>;

class TCustomdxBarCombo : public TdxBarEdit {
  VAMIRE_CLASS(TCustomdxBarCombo, TdxBarEdit)
 public:
  using TdxBarEdit::TdxBarEdit;
  bool ShowEditor() const { return !FNoEditor; }
  void SetShowEditor(bool Value);
  TdxBarCheckKeyForDropDownWindowEvent OnCheckKeyForDropDownWindow;
  TNotifyEvent OnCloseUp, OnDropDown;
  TdxBarGetDropDownWindowEvent OnGetDropDownWindow;
  String GetDefaultCaption() override { return L"New Combo"; }
  void DrawCustomizingEntry(TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;

  // Whether a key goes to the open drop-down window.
  virtual bool CheckKeyForDropDownWindow(uint16_t Key, TShiftState Shift);
  virtual HWND GetDropDownWindow();
  virtual void InitDropDownWindow() {}
  // Opens the drop-down window at (X, Y) in screen coordinates, kept inside the work area there.
  virtual void DropDown(int X, int Y);
  virtual void CloseUp();
  virtual void DroppedDown() {}
  // Whether the active link's combo control has its list open.
  bool IsDroppedDown();
  // Where a W x H window opens for an item W x H at (X, Y), kept inside Work.
  // Vertical: in a sub-menu or a vertical bar, it opens beside the item.
  static TPoint CalcDropDownPosition(int X, int Y, const TSize& Window, const TSize& Item, const TRect& Work,
                                     bool Vertical);
  // The work area the window lands in; tests put their own in.
  static std::function<TRect(const TPoint&)> WorkAreaAt;

 private:
  bool FNoEditor = false;
};

class TdxBarDropDownListBox;

class TdxBarCustomCombo : public TCustomdxBarCombo {
  VAMIRE_CLASS(TdxBarCustomCombo, TCustomdxBarCombo)
 public:
  explicit TdxBarCustomCombo(TComponent* AOwner);
  ~TdxBarCustomCombo() override;
  int DropDownCount = 8;
  int DropDownWidth = 0;
  TdxBarComboDrawItemEvent OnDrawItem;
  TdxBarComboMeasureItemEvent OnMeasureItem;
  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  int ItemIndex() const { return FItemIndex; }
  virtual void SetItemIndex(int Value);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value) {
    FItemHeight = Value < 0 ? 0 : Value;
    FListStale = true;
  }
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TdxBarDropDownListBox* ListBox() const { return FListBox; }

  void WriteText(const String& Value) override;
  bool CheckKeyForDropDownWindow(uint16_t Key, TShiftState Shift) override;
  HWND GetDropDownWindow() override;
  void InitDropDownWindow() override;
  void DropDown(int X, int Y) override;
  void CloseUp() override;
  void DroppedDown() override;
  void CurChange() override;
  void DrawInterior(TdxBarEditControl* Control, HDC DC, TdxBarItemLink* Link, const TRect& R) override;

  virtual void DrawItem(TdxBarPainter* Painter, HDC DC, int Index, TOwnerDrawState State, const TRect& R);
  // Where an OnDrawItem handler draws: the bar's canvas while the box's own
  // line is drawn, the drop-down list's otherwise.
  TCanvas* GetCanvas();
  virtual int CalcDropDownWidth();
  virtual void MeasureItem(int Index, int& Height);
  virtual void GetItemWidth(int Index, int& Width);
  // The item sharing the longest start with Text, ignoring case (the first to
  // reach a length wins; one starting with all of Text at once); -1 when none
  // shares even the first character.
  static int FindLongestShared(TStrings* Items, const String& Text);
  // The list follows the editor's text while the active link's control is a combo control.
  void FollowText();

 private:
  void ItemsChanged(TObject* Sender);
  HDC MeasureDC();
  std::unique_ptr<TStringList> FItems;
  TdxBarDropDownListBox* FListBox = nullptr;
  int FItemIndex = -1, FItemHeight = 0, FWidestItem = 0;
  bool FSorted = false, FDrawingInterior = false, FListStale = true;
  TFont* FListFontSource = nullptr;
  std::vector<int> FHeights;
  std::unique_ptr<TCanvas> FInteriorCanvas;  // on the bar's device context while the box's line is drawn
};

class TdxBarCombo : public TdxBarCustomCombo {
  VAMIRE_CLASS(TdxBarCombo, TdxBarCustomCombo)
 public:
  using TdxBarCustomCombo::TdxBarCustomCombo;
};

// The list window of a bar combo: a top-most tool window that never takes the
// focus or the activation (the combo's editor keeps both), picks on release,
// tracks the pointer and holds the mouse capture while it is open, so a press
// outside it closes it.
class TdxBarDropDownListBox : public TCustomListBox {
  VAMIRE_CLASS(TdxBarDropDownListBox, TCustomListBox)
 public:
  explicit TdxBarDropDownListBox(TComponent* AOwner);
  TdxBarCustomCombo* Combo = nullptr;
  // The press that opened the list is still held.
  bool MouseDownPending = false;
  bool IsOpen() const;
  // The bar window the list drops from: it receives the list's notifications.
  void SetOwnerWindow(HWND Value);
  HWND OwnerWindow() const { return FOwnerWindow; }
  // Picks the selected line: the chain closes and the combo takes the index.
  void PickSelected();
  // Selects the top visible line when none is, then lets the list handle the key.
  void KeyToList(TMessage& Message);
  void WndProc(TMessage& Message) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;
  void MeasureItem(int Index, int& Height) override;

 private:
  void TrackTo(const TPoint& P);
  HWND FOwnerWindow = nullptr;
};

// --- Item controls -----------------------------------------------------------------------
class TdxBarEditLikeControlDrawParams : public TdxBarItemControlDrawParams {
  VAMIRE_CLASS(TdxBarEditLikeControlDrawParams, TdxBarItemControlDrawParams)
 public:
  using TdxBarItemControlDrawParams::TdxBarItemControlDrawParams;
};

// Hosts a real child window for in-place editing while focused, and draws the
// item itself otherwise.
class TdxBarWinControl : public TdxBarItemControl {
  VAMIRE_CLASS(TdxBarWinControl, TdxBarItemControl)
 public:
  using TdxBarItemControl::TdxBarItemControl;
  void BeforeDestruction() override;
  TdxBarWindowItem* WindowItem() const { return dynamic_cast<TdxBarWindowItem*>(Item()); }
  bool HasFocus() const { return FHasFocus; }
  bool LoadingText() const { return FLoadingText; }
  virtual HWND InnerHandle() const { return nullptr; }
  // The inner window's place in the parent's client area; empty while hidden.
  TRect InnerRect();
  virtual TRect CalcInnerRect() { return TRect{}; }
  virtual void SetFocused(bool Value);
  virtual String GetText();
  virtual void SetText(const String& Value);
  // Writes the editor's text to the item.
  virtual void SaveText();
  bool IsWindowed() override { return true; }
  bool CanSelect() override;
  void ControlClick(bool ByMouse, wchar_t Key = 0) override;
  void Deactivate(bool Immediate) override;
  // The position of the inner window follows the item.
  void Recalculate() override;
  virtual void InnerPositionChanged() {}

 protected:
  // Puts the window procedure in front of the inner window's / takes it out.
  void HookInner();
  void UnhookInner();
  virtual void ApplyFonts() {}
  virtual void PrepareInner() {}
  // The key steps; a step that clears the key swallows its message.
  virtual void KeyDownInside(uint16_t& Key);
  virtual void KeyUpInside(uint16_t& Key);
  virtual void KeyPressInside(wchar_t& Key);
  virtual bool KeyIsSpecialDown(uint16_t Key) { return Key == VK_F10 || Key == VK_MENU; }
  virtual bool KeyIsSpecialUp(uint16_t Key) { return Key == VK_MENU; }
  // The inner window's messages before its own procedure; true: handled.
  virtual bool InnerMessage(TMessage& Message);
  void InnerWndProc(TMessage& Message);
  // The bar hears the inner window's notifications: its text changes and colours.
  void ParentWndProc(TMessage& Message);
  virtual HBRUSH InnerColors(HDC) { return nullptr; }
  void DropPendingChars();
  // Alt held with the key being handled (bit 29 of its key data).
  bool AltInKeyData() const { return (FKeyData & (LPARAM(1) << 29)) != 0; }
  LPARAM FKeyData = 0;
  bool FHasFocus = false, FLoadingText = false;
  int FInnerKeyDownCount = 0;

 private:
  TcxWindowProcLinkedObject* FHook = nullptr;
  TcxWindowProcLinkedObject* FParentHook = nullptr;
  HWND FHookedWindow = nullptr;
  HWND FFocusBefore = nullptr;
};

class TdxBarCustomEditControl : public TdxBarWinControl {
  VAMIRE_CLASS(TdxBarCustomEditControl, TdxBarWinControl)
 public:
  using TdxBarWinControl::TdxBarWinControl;
  ~TdxBarCustomEditControl() override;
  TdxBarEdit* Edit() const { return dynamic_cast<TdxBarEdit*>(Item()); }
  // The colour and text colour the item's StyleEdit assigns, clDefault where it assigns none.
  TColor StyleEditColor() const;
  TColor StyleEditTextColor() const;
  static constexpr int MinimalEditWidth = 20;
  bool ShowsCaption();
  // The caption part's width (caption text and glyph), 0 when it is not shown.
  int CaptionPartWidth();
  // The edit area inside the item rectangle R.
  virtual TRect CalcEditArea(const TRect& R);
  int EditTextHeight();
  TClass GetDrawParamsClass() override { return TdxBarEditLikeControlDrawParams::StaticClass(); }
  int GetClassicContentParts() override;
  TdxBarItemViewLevels GetPossibleViewLevels() override;
  int CalcToolbarWidth() override;
  int CalcToolbarHeight() override;
  int CalcMenuItemWidth() override;
  int CalcMenuItemHeight() override;
  int GetMinWidth() override { return CaptionPartWidth() + MinimalEditWidth; }
  TRect CalcInnerRect() override;
  void DrawContent(const TRect& R, int Flag) override;
  // The width of a button part drawn after the edit (combos).
  virtual int ButtonWidth() { return 0; }
  virtual void DrawButton(HDC, const TdxBarItemPaintInfo&, const TRect&) {}
  // The edit sizing of customizing: a new width from a drag, the caption part
  // kept and the edit at least MinimalEditWidth.
  int SizedWidth(int Proposed);
  // The 7-pixel strips at the edit's left and right edges size it, shown by an
  // inverted frame on the screen until the release.
  bool CanResizeAt(const TPoint& P) override;
  void BeginResize(const TPoint& P) override;
  void ResizeTo(const TPoint& P) override;
  void EndResize(bool Apply) override;

 private:
  void InvertSizingFrame();
  bool FSizingRightEdge = false, FSizing = false, FFrameShown = false;
  int FSizingWidth = 0, FSizingStartX = 0, FSizingStartWidth = 0;
};

class TdxBarEditControl : public TdxBarCustomEditControl {
  VAMIRE_CLASS(TdxBarEditControl, TdxBarCustomEditControl)
 public:
  using TdxBarCustomEditControl::TdxBarCustomEditControl;
  ~TdxBarEditControl() override;
  HWND InnerHandle() const override { return FEditWnd; }
  virtual DWORD EditWindowStyle() { return 0x40000084; }
  void SetFocused(bool Value) override;
  String GetText() override;
  void SetText(const String& Value) override;
  void InnerPositionChanged() override;

 protected:
  void CreateInner();
  void DestroyInner();
  void ApplyFonts() override;
  void PrepareInner() override;
  HBRUSH InnerColors(HDC DC) override;

 private:
  HWND FEditWnd = nullptr;
  HBRUSH FBrush = nullptr;
  COLORREF FBrushColor = 0;
};

class TCustomdxBarComboControl : public TdxBarEditControl {
  VAMIRE_CLASS(TCustomdxBarComboControl, TdxBarEditControl)
 public:
  using TdxBarEditControl::TdxBarEditControl;
  void BeforeDestruction() override;
  TCustomdxBarCombo* Combo() const { return dynamic_cast<TCustomdxBarCombo*>(Item()); }
  bool ListOpen() const { return FListOpen; }
  virtual void SetListOpen(bool Value);
  // Below the edit area on a horizontal toolbar, else at the item's right-top corner; screen coordinates.
  TPoint DropDownPoint();
  bool IsShowingDropDown() override { return FListOpen; }
  int GetPartCount() override { return 4; }
  void CalcParts() override;
  int ButtonWidth() override;
  void DrawButton(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) override;
  TRect CalcEditArea(const TRect& R) override;
  void SetFocused(bool Value) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 protected:
  void KeyDownInside(uint16_t& Key) override;
  bool InnerMessage(TMessage& Message) override;
  bool FListOpenAtPress = false;

 private:
  bool FListOpen = false;
};

class TdxBarComboControl : public TCustomdxBarComboControl {
  VAMIRE_CLASS(TdxBarComboControl, TCustomdxBarComboControl)
 public:
  using TCustomdxBarComboControl::TCustomdxBarComboControl;
  TdxBarCustomCombo* ItemsCombo() const { return dynamic_cast<TdxBarCustomCombo*>(Item()); }
  // The index shown while the control is focused.
  int ShownItemIndex = -1;
  void SetFocused(bool Value) override;
  void SaveText() override;
  // Moves ShownItemIndex by Delta within the items and shows that line.
  void StepItem(int Delta);

 protected:
  void KeyDownInside(uint16_t& Key) override;
  bool InnerMessage(TMessage& Message) override;
};

// The item-class registry's rows of the edit and combo kinds.
void dxBarRegisterEditItems();
