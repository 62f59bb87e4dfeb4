// The page-control styles: the standard base every style shares (navigator,
// tab sizes, the order one tab is drawn in, the 3D frame), the notebook Tabs
// style (native or classic) with its Flat variant, and the banded ExtraFlat,
// UltraFlat and Office11 styles.
// The unit registers the styles with the painter registry in one ordered list.
#pragma once

#include <vector>

#include "cxPC_win.h"
#include "dxOffice11_win.h"

// What a navigator glyph is drawn with.
struct TcxPCNavigatorButtonInfo {
  TColor BrushColor = clBtnText;
  TColor PenColor = clBtnText;
  bool Enabled = true;
  bool SmallCross = false;
};

struct TcxPCNavigatorButtonPosition {
  TcxPCNavigatorButton Button;
  TRect Rect;
};
using TcxPCNavigatorButtonPositions = std::vector<TcxPCNavigatorButtonPosition>;

class TcxPCStandardPainter : public TcxPCCustomPainter {
  VAMIRE_PC_PAINTER(TcxPCStandardPainter, TcxPCCustomPainter)
 public:
  explicit TcxPCStandardPainter(TcxCustomTabControl* ATabControl);

  // --- New operations
  virtual void DrawTab(int AVisibleIndex);
  virtual bool GetNavigatorButtonInfo(TcxPCNavigatorButton AButton, TcxPCNavigatorButtonInfo& AInfo);
  virtual void CalculateNavigatorAreaBounds(const TcxPCNavigatorButtons& AButtons);
  virtual void CalculateNavigatorButtons(const TcxPCNavigatorButtons& AButtons);
  virtual int GetNavigatorAreaWidth(const TcxPCNavigatorButtons& AButtons);
  virtual TColor GetNavigatorButtonColor(TcxPCNavigatorButtonState AState);
  virtual TColor GetNavigatorArrowColor(TcxPCNavigatorButtonState AState);
  virtual TcxPCNavigatorButtonState GetNavigatorArrowOffset(TcxPCNavigatorButton AButton, TPoint& AOffset);
  virtual int GetNavigatorButtonHeight() { return 20; }
  virtual int GetNavigatorButtonWidth(TcxPCNavigatorButton AButton);
  virtual int GetMinTabNormalHeight();
  virtual int GetStandardMinTabWidth() { return 42; }
  virtual TColor GetBackgroundColor();
  virtual int GetMinFrameSize() { return 2 * GetFrameThickness(); }
  virtual int GetTabExtraWidth(int AVisibleIndex);
  virtual void GetTabsRowMargins(TRect& AMargins) { AMargins = TRect{}; }
  virtual int GetTabContentHeight();
  virtual void DrawTabFocusRect(int AVisibleIndex, const TRect& R);
  virtual void DrawNavigatorButton(TcxPCNavigatorButton AButton, const TRect& R);
  virtual void FillNavigatorButton(const TRect& R, TcxPCNavigatorButtonState AState);
  virtual void DrawNavigatorButtonFrame(TRect& R, TcxPCNavigatorButtonState AState);
  virtual void DrawFrameBorder(const TRect& R);
  virtual void DrawTabShape(TcxTab* ATab, int AVisibleIndex) = 0;
  virtual void PrepareTabBitmap(TcxTab* /*ATab*/, int /*AVisibleIndex*/) {}
  virtual void GetNavigatorButtons(const TcxPCNavigatorButtons& AButtons, TcxPCNavigatorButtonPositions& AList);

  // --- Base operations
  int CalculateTabNormalWidth(TcxTab* ATab) override;
  void GetTabImageOffsets(int AVisibleIndex, int AOffsets[4]) override;
  void GetImageOnlyTabOffsets(int, int AOffsets[2]) override { AOffsets[0] = AOffsets[1] = 0; }
  void GetTabTextOffsets(int AVisibleIndex, int AOffsets[4]) override;
  int GetFrameThickness() override { return 2; }
  int GetImageTextDistance(int) override { return 6; }
  int GetMinTabWidth(int AVisibleIndex) override;
  TColor GetTabColor(int AVisibleIndex) override;
  void GetTextMargins(int AVisibleIndex, int AMargins[2]) override;
  TPoint GetTabsSpacing() override;
  void GetTabsAreaInfo(const TcxPCNavigatorButtons& AButtons, TcxPCTabsAreaInfo& AInfo) override;
  void GetTruncatedTextMargins(int AVisibleIndex, int AMargins[2]) override;
  void SetTabImageAndTextRects(int AVisibleIndex, const TRect& AImageRect, const TRect& ATextRect) override;
  bool GetNavigatorButtonAt(int X, int Y, TcxPCNavigatorButton& AButton) override;
  int GetTabDrawState(int AVisibleIndex) override;
  void PaintAll() override;
  void DrawNavigatorButtons() override;
  void DrawFrame() override;
  void DrawTabs() override;
  void InvalidateNavigatorButtons(TcxPCNavigatorButton AButton, TcxPCNavigatorButtonState AOld) override;
  void InvalidateNavigatorArea() override;
  void RepaintTab(int AVisibleIndex, TcxPCTabChangeReason AReason) override;
  int CalculateTabNormalHeight() override;
  TRect GetGoDialogButtonRect() override;

  const TcxPCNavigatorButtonPositions& NavigatorButtonList() const { return FNavigatorButtons; }
  const TRect& NavigatorArea() const { return FNavigatorArea; }

 protected:
  // The style kind of the painter's own class: 0 tab, 1 button, 2 flat button.
  int StyleKind() const { return PainterClass()->GetStyleKind(); }
  bool TabsAreHorizontal() const;
  // The shown buttons' widths and the spacing between them.
  int GetNavigatorButtonsLength(const TcxPCNavigatorButtons& AButtons);
  // The navigator sits at the start of the strip.
  bool IsNavigatorAtStart() const;
  void DrawNavigatorGlyph(TcxPCNavigatorButton AButton, const TPoint& AOrigin, const TcxPCNavigatorButtonInfo& AInfo,
                          TColor APen, TColor ABrush);
  // A one-pixel line from A to B including B.
  void DrawLine(int X1, int Y1, int X2, int Y2, TColor AColor);
  // A one-pixel polyline through the points, its last pixel included.
  void DrawPoints(std::initializer_list<TPoint> APoints, TColor AColor) {
    DrawPolyline(APoints.begin(), int(APoints.size()) - 1, nullptr, AColor);
  }
  // The fixed glyph offsets of the notebook and button styles; pressed adds 1, 1.
  TcxPCNavigatorButtonState GetFixedNavigatorArrowOffset(TcxPCNavigatorButton AButton, TPoint& AOffset);
  // Shortens a row rectangle by the navigator's width at the navigator's end.
  void TakeNavigatorOff(TRect& ARow, int AWidth);
  // Top and left in one colour, bottom and right in the other, one pixel inside R.
  void FrameTwoColors(const TRect& R, TColor ALeftTop, TColor ARightBottom);
  // A 32-bit bitmap of that size for a native tab's picture, its canvas set as
  // a new one's; it stays the painter's, for the next tab of that size.
  TBitmap* TabBitmap(int AWidth, int AHeight);

 private:
  TcxPCNavigatorButtonPositions FNavigatorButtons;
  TRect FNavigatorArea;
  // Making a bitmap for every tab of every paint cost more than drawing the
  // tab: the few sizes a row of tabs has are kept, the latest used last.
  std::vector<std::unique_ptr<TBitmap>> FTabBitmaps;
};

// Notebook tabs: through the system's "Tab" theme when the look-and-feel asks
// for the native look and themes work, else with classic 3D lines.
class TcxPCTabsPainter : public TcxPCStandardPainter {
  VAMIRE_PC_PAINTER(TcxPCTabsPainter, TcxPCStandardPainter)
 public:
  using TcxPCStandardPainter::TcxPCStandardPainter;
  static TcxPCStyleID GetStyleID() { return 1; }
  static String GetStyleName() { return L"Tabs"; }
  static bool IsLookAndFeelSupported(TcxLookAndFeel* ALookAndFeel);
  static bool IsNativeFor(TcxLookAndFeel* ALookAndFeel);

  virtual void CalculateFocusRect(const TRect& ABounds, TRect& R) { R = InflateRectXY(ABounds, -2, -2); }
  virtual void DrawNativeTab(HDC DC, int AVisibleIndex, const TRect& R);
  virtual void GetTabCornerColors(int AVisibleIndex, TColor& AFirst, TColor& ALast);
  virtual void DrawTabCorners(int AVisibleIndex);
  virtual void DrawClassicTabBorder(int AVisibleIndex);
  virtual void DrawNativeClientArea(TcxCanvas* ACanvas);
  // The ground of a native tab's bitmap before the tab is drawn on it (R: the bitmap's area).
  virtual void FillTabBitmapBackground(TBitmap* ABitmap, const TRect& R, TcxTab* ATab);

  void GetTabRectCorrection(int AVisibleIndex, TRect& ADeltas) override;
  void PaintTabSheetBackground(HDC DC, TObject* ATabSheet) override;
  TcxPCNavigatorButtonState GetNavigatorArrowOffset(TcxPCNavigatorButton AButton, TPoint& AOffset) override;
  int GetNavigatorButtonHeight() override { return IsNativePainting() ? 17 : 20; }
  int GetNavigatorButtonWidth(TcxPCNavigatorButton AButton) override;
  TRect GetDisplayAreaMargins() override;
  TRect GetTabsAreaMargins() override;
  void GetTabImageOffsets(int AVisibleIndex, int AOffsets[4]) override;
  void GetTabTextOffsets(int AVisibleIndex, int AOffsets[4]) override;
  void GetImageOnlyTabOffsets(int AVisibleIndex, int AOffsets[2]) override;
  std::unique_ptr<TcxRegion> CreateTabClipRegion(int AVisibleIndex) override;
  TcxRegionCombineMode GetTabClipOperation(int AVisibleIndex) override;
  void GetTextMargins(int AVisibleIndex, int AMargins[2]) override;
  void GetTruncatedTextMargins(int AVisibleIndex, int AMargins[2]) override { GetTextMargins(AVisibleIndex, AMargins); }
  void GetNativeTabPartAndState(int AVisibleIndex, int& APart, int& AState) override;
  void GetTabsAreaInfo(const TcxPCNavigatorButtons& AButtons, TcxPCTabsAreaInfo& AInfo) override;
  void SetTabImageAndTextRects(int AVisibleIndex, const TRect& AImageRect, const TRect& ATextRect) override;
  void InvalidateTab(int AVisibleIndex) override;
  bool IsNativePainting() override;
  bool IsFrameVisible() override { return true; }
  void DrawNavigatorButton(TcxPCNavigatorButton AButton, const TRect& R) override;
  void DrawClientArea() override;
  void DrawTabs() override;
  void RepaintTab(int AVisibleIndex, TcxPCTabChangeReason AReason) override;
  int GetTabContentHeight() override;
  void DrawTabShape(TcxTab* ATab, int AVisibleIndex) override;
  void PrepareTabBitmap(TcxTab* ATab, int AVisibleIndex) override;

 protected:
  // The selected tab's rectangle reaching one pixel into the page.
  TRect TabRectTowardsPage(int AVisibleIndex);
  void DrawClassicTabShape(int AVisibleIndex);
};

// The Tabs geometry drawn flat with one-pixel lines, never natively.
class TcxPCFlatPainter : public TcxPCTabsPainter {
  VAMIRE_PC_PAINTER(TcxPCFlatPainter, TcxPCTabsPainter)
 public:
  using TcxPCTabsPainter::TcxPCTabsPainter;
  static TcxPCStyleID GetStyleID() { return 7; }
  static String GetStyleName() { return L"Flat"; }
  static bool IsLookAndFeelSupported(TcxLookAndFeel* ALookAndFeel);

  int GetFrameThickness() override { return 1; }
  std::unique_ptr<TcxRegion> CreateTabClipRegion(int AVisibleIndex) override;
  TcxRegionCombineMode GetTabClipOperation(int) override { return roIntersect; }
  bool IsNativePainting() override { return false; }
  bool IsFrameVisible() override { return true; }
  TcxPCNavigatorButtonState GetNavigatorArrowOffset(TcxPCNavigatorButton AButton, TPoint& AOffset) override;
  int GetNavigatorButtonHeight() override { return TcxPCTabsPainter::GetNavigatorButtonHeight() - 2; }
  int GetNavigatorButtonWidth(TcxPCNavigatorButton AButton) override {
    return TcxPCTabsPainter::GetNavigatorButtonWidth(AButton) - 2;
  }
  void DrawNavigatorButtonFrame(TRect& R, TcxPCNavigatorButtonState AState) override;
  void DrawFrameBorder(const TRect& R) override;
  void DrawClassicTabBorder(int AVisibleIndex) override;
};

// Tab rows drawn as bands across the control: flat tabs divided by thin
// separators, the active tab framed and joined to the page by a strip of its
// colour. ExtraFlat uses the system colours with a light and a dark side.
class TcxPCExtraFlatPainter : public TcxPCStandardPainter {
  VAMIRE_PC_PAINTER(TcxPCExtraFlatPainter, TcxPCStandardPainter)
 public:
  using TcxPCStandardPainter::TcxPCStandardPainter;
  static TcxPCStyleID GetStyleID() { return 5; }
  static String GetStyleName() { return L"ExtraFlat"; }

  // --- New operations
  virtual int GetRowSpacing() { return 3; }
  virtual void GetActiveTabFocusRect(TRect& R);
  virtual void GetSeparatorIndents(int& AFirst, int& ASecond) { AFirst = ASecond = 2; }
  // AVisibleIndex -1 paints the row background.
  virtual void DrawTabBackground(TcxCanvas* ACanvas, const TRect& R, int AVisibleIndex);
  virtual void CorrectDisplayAreaMargins(TRect& AMargins);
  virtual TColor GetTabsAreaColor();
  virtual void GetTabsAreaStripRect(TRect& R);
  virtual void GetTabRowBounds(int AFirstVisibleIndex, bool AWholeRow, TRect& R);
  virtual int GetSeparatorWidth() { return 1; }
  virtual TColor LightFaceColor();
  virtual bool IsRowFramed() { return false; }
  // Draws on the three sides away from the page and leaves R inside them.
  virtual void DrawActiveTabBorder(TRect& R);
  virtual void DrawSeparator(const TRect& R);
  virtual void DrawRowBorder(const TRect& R, int ARow);

  // --- Overrides
  int CalculateTabNormalWidth(TcxTab* ATab) override;
  void GetTabRectCorrection(int AVisibleIndex, TRect& ADeltas) override;
  int GetNavigatorButtonSpacing(TcxPCNavigatorButton AButton, TcxPCNavigatorButton ANextButton) override;
  int GetNavigatorAreaSideIndent() override { return 6; }
  int GetNavigatorAreaLeadingIndent() override { return IsRowFramed() ? GetFrameThickness() + 1 : 1; }
  TRect GetDisplayAreaMargins() override;
  TColor GetDefaultColor() override;
  TRect GetTabsAreaMargins() override;
  void GetTabImageOffsets(int AVisibleIndex, int AOffsets[4]) override;
  void GetTabTextOffsets(int AVisibleIndex, int AOffsets[4]) override;
  int GetFrameThickness() override { return 1; }
  int GetMinTabWidth(int AVisibleIndex) override { return GetTabExtraWidth(AVisibleIndex); }
  TColor GetTabColor(int AVisibleIndex) override;
  void GetTextMargins(int AVisibleIndex, int AMargins[2]) override;
  void GetTruncatedTextMargins(int AVisibleIndex, int AMargins[2]) override {
    GetTextMargins(AVisibleIndex, AMargins);
  }
  TPoint GetTabsSpacing() override;
  void GetTabsAreaInfo(const TcxPCNavigatorButtons& AButtons, TcxPCTabsAreaInfo& AInfo) override;
  void Paint() override;
  void DrawClientArea() override;
  void DrawFrame() override;
  void DrawTabs() override;
  void RepaintTab(int AVisibleIndex, TcxPCTabChangeReason AReason) override;
  int CalculateTabNormalHeight() override;
  bool GetNavigatorButtonInfo(TcxPCNavigatorButton AButton, TcxPCNavigatorButtonInfo& AInfo) override;
  TColor GetNavigatorButtonColor(TcxPCNavigatorButtonState AState) override;
  TColor GetNavigatorArrowColor(TcxPCNavigatorButtonState AState) override;
  TcxPCNavigatorButtonState GetNavigatorArrowOffset(TcxPCNavigatorButton AButton, TPoint& AOffset) override;
  int GetNavigatorButtonHeight() override { return 13; }
  int GetNavigatorButtonWidth(TcxPCNavigatorButton) override { return 13; }
  int GetMinTabNormalHeight() override { return 17; }
  TColor GetBackgroundColor() override { return clBtnFace; }
  int GetTabExtraWidth(int AVisibleIndex) override;
  int GetTabContentHeight() override { return TcxPCStandardPainter::GetTabContentHeight() - 3; }
  void DrawNavigatorButtonFrame(TRect& R, TcxPCNavigatorButtonState AState) override;
  void DrawTabShape(TcxTab* ATab, int AVisibleIndex) override;

 protected:
  int ActiveTab() const;
  // The tabs are shown and lie in at least one row.
  bool TabsShownInRows();
  // The row rectangle of a display row, across the whole control; empty without tabs on it.
  TRect RowRect(int ADisplayRow);
  // The frame's two colours: top and left, bottom and right.
  virtual void GetFrameColors(TColor& ALight, TColor& ADark) {
    ALight = clBtnHighlight;
    ADark = clBtnShadow;
  }
  // One-pixel line along an edge of R, that edge's pixels taken off R.
  void TakeEdgeLine(TRect& R, TcxTabPosition AEdge, TColor AColor);
};

// ExtraFlat with darker single-colour frames: the console's look without visual styles.
class TcxPCUltraFlatPainter : public TcxPCExtraFlatPainter {
  VAMIRE_PC_PAINTER(TcxPCUltraFlatPainter, TcxPCExtraFlatPainter)
 public:
  using TcxPCExtraFlatPainter::TcxPCExtraFlatPainter;
  static TcxPCStyleID GetStyleID() { return 6; }
  static String GetStyleName() { return L"UltraFlat"; }
  static bool IsLookAndFeelSupported(TcxLookAndFeel* ALookAndFeel);

  void GetActiveTabFocusRect(TRect& R) override;
  void DrawActiveTabBorder(TRect& R) override;
  void DrawRowBorder(const TRect& R, int ARow) override;
  int GetNavigatorButtonSpacing(TcxPCNavigatorButton AButton, TcxPCNavigatorButton ANextButton) override;
  int GetNavigatorAreaSideIndent() override { return 3; }
  bool GetNavigatorButtonInfo(TcxPCNavigatorButton AButton, TcxPCNavigatorButtonInfo& AInfo) override;
  TColor GetNavigatorButtonColor(TcxPCNavigatorButtonState AState) override;
  TcxPCNavigatorButtonState GetNavigatorArrowOffset(TcxPCNavigatorButton AButton, TPoint& AOffset) override {
    return TcxPCStandardPainter::GetNavigatorArrowOffset(AButton, AOffset);
  }
  int GetNavigatorButtonHeight() override { return 15; }
  int GetNavigatorButtonWidth(TcxPCNavigatorButton AButton) override;
  void DrawNavigatorButtonFrame(TRect& R, TcxPCNavigatorButtonState AState) override;

 protected:
  void GetFrameColors(TColor& ALight, TColor& ADark) override { ALight = ADark = clBtnShadow; }
};

// The band styles in the Office colour set, with gradients where the
// control's options ask for them.
class TcxPCOffice11Painter : public TcxPCUltraFlatPainter {
  VAMIRE_PC_PAINTER(TcxPCOffice11Painter, TcxPCUltraFlatPainter)
 public:
  using TcxPCUltraFlatPainter::TcxPCUltraFlatPainter;
  static TcxPCStyleID GetStyleID() { return 8; }
  static String GetStyleName() { return L"Office11"; }
  static bool IsLookAndFeelSupported(TcxLookAndFeel* ALookAndFeel);

  virtual TColor GetBorderColor();

  int GetRowSpacing() override { return 1; }
  void GetSeparatorIndents(int& AFirst, int& ASecond) override;
  void DrawTabBackground(TcxCanvas* ACanvas, const TRect& R, int AVisibleIndex) override;
  void CorrectDisplayAreaMargins(TRect&) override {}
  TColor GetTabsAreaColor() override;
  void GetTabsAreaStripRect(TRect& R) override;
  int GetSeparatorWidth() override { return 2; }
  bool IsRowFramed() override { return IsFrameVisible(); }
  void DrawActiveTabBorder(TRect& R) override;
  void DrawSeparator(const TRect& R) override;
  void DrawRowBorder(const TRect& R, int ARow) override;

  TRect GetDisplayAreaMargins() override;
  TColor GetTabColor(int AVisibleIndex) override;
  bool ClipsTabContentOnly(int AVisibleIndex) override;
  bool NeedsRedrawOnResize() override;
  void FillDisplayBackground() override;
  void DrawClientArea() override;
  void DrawFrame() override;
  TColor GetNavigatorArrowColor(TcxPCNavigatorButtonState AState) override;
  TColor GetBackgroundColor() override { return GetBorderColor(); }
  void FillNavigatorButton(const TRect& R, TcxPCNavigatorButtonState AState) override;
  void DrawNavigatorButtonFrame(TRect& R, TcxPCNavigatorButtonState AState) override;
  void PrepareTabContentBitmap(TBitmap* ABitmap, const TRect& R, int AVisibleIndex) override;

 private:
  bool UsesGradient() const;
  // The two colours a tab without a colour of its own (or the row, -1) is shaded with.
  TOffice11ColorPair TabGradient(int AVisibleIndex);
  // A gradient across the row over R, or the half-and-half mix without pcoGradient.
  void FillAcrossRow(HDC DC, const TRect& R, const TOffice11ColorPair& AColors);
};

// Tabs shown as push buttons; several may be down at once and a click selects
// on release. Never a default style: no look-and-feel asks for it.
class TcxPCButtonedPainter : public TcxPCStandardPainter {
  VAMIRE_PC_PAINTER(TcxPCButtonedPainter, TcxPCStandardPainter)
 public:
  using TcxPCStandardPainter::TcxPCStandardPainter;
  static bool KeepsSelectedRowAdjacent() { return false; }
  static bool AllowsMultiSelect() { return true; }
  static bool SelectsTabOnMouseUp() { return true; }

  TcxPCNavigatorButtonState GetNavigatorArrowOffset(TcxPCNavigatorButton AButton, TPoint& AOffset) override {
    return GetFixedNavigatorArrowOffset(AButton, AOffset);
  }
  int GetNavigatorAreaSideIndent() override { return 0; }
  int GetNavigatorAreaLeadingIndent() override { return 0; }
  TRect GetTabsAreaMargins() override;
  TColor GetTabColor(int AVisibleIndex) override;
  void GetTextMargins(int AVisibleIndex, int AMargins[2]) override;
  void GetTruncatedTextMargins(int AVisibleIndex, int AMargins[2]) override { GetTextMargins(AVisibleIndex, AMargins); }
  int GetTabDrawState(int AVisibleIndex) override;

 protected:
  // Pressed, Selected or the active tab.
  bool IsTabDown(int AVisibleIndex);
  bool IsTabFocused(int AVisibleIndex);
};

// Raised 3D buttons, sunken while down or keyboard-focused.
class TcxPCButtonsPainter : public TcxPCButtonedPainter {
  VAMIRE_PC_PAINTER(TcxPCButtonsPainter, TcxPCButtonedPainter)
 public:
  using TcxPCButtonedPainter::TcxPCButtonedPainter;
  static int GetStyleKind() { return 1; }
  static TcxPCStyleID GetStyleID() { return 2; }
  static String GetStyleName() { return L"Buttons"; }
  static bool IsLookAndFeelSupported(TcxLookAndFeel*) { return false; }

  int GetTabDrawState(int AVisibleIndex) override;
  void DrawTabShape(TcxTab* ATab, int AVisibleIndex) override;
};

// Flat buttons that rise under the mouse and sink when down, with etched
// separators between neighbours of one line.
class TcxPCFlatButtonsPainter : public TcxPCButtonedPainter {
  VAMIRE_PC_PAINTER(TcxPCFlatButtonsPainter, TcxPCButtonedPainter)
 public:
  using TcxPCButtonedPainter::TcxPCButtonedPainter;
  static int GetStyleKind() { return 2; }
  static TcxPCStyleID GetStyleID() { return 3; }
  static String GetStyleName() { return L"FlatButtons"; }
  static bool IsLookAndFeelSupported(TcxLookAndFeel*) { return false; }

  void DrawTab(int AVisibleIndex) override;
  void DrawTabShape(TcxTab* ATab, int AVisibleIndex) override;

 private:
  // Another button follows this one in its line.
  bool HasFollowingButton(int AVisibleIndex);
};

// Tabs with cut or slanted sides (the control's TabSlants), gradient faces
// and a highlight band on the hot and the active tab. Chosen by Style only.
class TcxPCSlantedPainter : public TcxPCStandardPainter {
  VAMIRE_PC_PAINTER(TcxPCSlantedPainter, TcxPCStandardPainter)
 public:
  using TcxPCStandardPainter::TcxPCStandardPainter;
  static TcxPCStyleID GetStyleID() { return 9; }
  static String GetStyleName() { return L"Slanted"; }
  static bool IsLookAndFeelSupported(TcxLookAndFeel*) { return false; }

  // --- New operations
  virtual bool UsesHotTabGradient() { return false; }
  virtual void FillTabBackground(TcxCanvas* ACanvas, const TRect& R, bool AFlip, bool AHorizontal, int AVisibleIndex);
  virtual void DrawActiveTabJoin(int AVisibleIndex);
  virtual void GetTabGradientColors(int AVisibleIndex, TColor& AFirst, TColor& ASecond);
  virtual int GetMinSlantedTabWidth();
  virtual TColor GetOutlineColor() { return clBtnShadow; }
  virtual TcxTabSlantPositions GetFullSlantSides();
  virtual void GetImageAreaSize(int& AWidth, int& AHeight);
  virtual int CalculateCutValue();
  virtual std::unique_ptr<TcxRegion> CreateTabShapeRegion(int AVisibleIndex, bool AWithBorder);
  // What the face fills before the outline is drawn over it: every pixel the
  // tab claims, since a claimed pixel left unpainted keeps what an earlier
  // paint left there (a neighbour's old caption, say).
  virtual std::unique_ptr<TcxRegion> CreateTabFaceRegion(int AVisibleIndex) {
    return CreateTabShapeRegion(AVisibleIndex, false);
  }
  virtual void DrawTabOutline(int AVisibleIndex, const TRect& R);
  virtual void DrawTabHotBand(int AVisibleIndex);

  // --- Overrides
  int CalculateTabNormalWidth(TcxTab* ATab) override;
  int GetNavigatorButtonSpacing(TcxPCNavigatorButton AButton, TcxPCNavigatorButton ANextButton) override {
    return AButton == nbClose || ANextButton == nbClose ? 3 : 1;
  }
  int GetNavigatorAreaTrailingIndent() override { return 1; }
  int GetNavigatorAreaSideIndent() override { return 1; }
  int GetNavigatorAreaLeadingIndent() override { return 0; }
  TRect GetDisplayAreaMargins() override;
  void GetTabImageOffsets(int AVisibleIndex, int AOffsets[4]) override;
  void GetTabTextOffsets(int AVisibleIndex, int AOffsets[4]) override;
  int GetFrameThickness() override { return 1; }
  bool UsesPageColorForTabs() override { return true; }
  int GetImageTextDistance(int) override { return 3; }
  int GetMinTabWidth(int AVisibleIndex) override { return GetTabExtraWidth(AVisibleIndex); }
  TColor GetTabColor(int AVisibleIndex) override;
  std::unique_ptr<TcxRegion> CreateTabClipRegion(int AVisibleIndex) override;
  TcxRegionCombineMode GetTabClipOperation(int) override { return roIntersect; }
  void GetTextMargins(int AVisibleIndex, int AMargins[2]) override;
  void GetTruncatedTextMargins(int AVisibleIndex, int AMargins[2]) override { GetTextMargins(AVisibleIndex, AMargins); }
  TPoint GetTabsSpacing() override;
  void BeforeLayout() override { FCutValue = CalculateCutValue(); }
  bool IsPointInTab(int AVisibleIndex, int X, int Y) override;
  int GetTabDrawState(int) override { return 0; }
  void DrawFrame() override;
  void DrawTabs() override;
  bool GetNavigatorButtonInfo(TcxPCNavigatorButton AButton, TcxPCNavigatorButtonInfo& AInfo) override;
  TColor GetNavigatorButtonColor(TcxPCNavigatorButtonState AState) override;
  TColor GetNavigatorArrowColor(TcxPCNavigatorButtonState AState) override;
  int GetNavigatorButtonHeight() override { return 17; }
  int GetNavigatorButtonWidth(TcxPCNavigatorButton AButton) override;
  int GetMinTabNormalHeight() override { return 0; }
  int GetTabExtraWidth(int AVisibleIndex) override;
  void GetTabsRowMargins(TRect& AMargins) override;
  int GetTabContentHeight() override;
  void DrawNavigatorButtonFrame(TRect& R, TcxPCNavigatorButtonState AState) override;
  void DrawTabShape(TcxTab* ATab, int AVisibleIndex) override;
  void PrepareTabContentBitmap(TBitmap* ABitmap, const TRect& R, int AVisibleIndex) override;

  int CutValue() const { return FCutValue; }

 protected:
  int SlantSideCount();
  // The outline of a tab on top turned to the tab's side.
  std::vector<TPoint> OutlinePoints(int AVisibleIndex, const TRect& R);

 private:
  int FCutValue = 0;
};

// Notebook-divider tabs: one long slanted side, bevelled corners and the
// colours of the Office colour scheme in force. Never rotated.
class TcxPCOneNotePainter : public TcxPCSlantedPainter {
  VAMIRE_PC_PAINTER(TcxPCOneNotePainter, TcxPCSlantedPainter)
 public:
  using TcxPCSlantedPainter::TcxPCSlantedPainter;
  static TcxPCStyleID GetStyleID() { return 10; }
  static String GetStyleName() { return L"OneNote"; }
  static bool CanRotateTabs() { return false; }

  bool UsesHotTabGradient() override { return true; }
  void DrawActiveTabJoin(int AVisibleIndex) override;
  int GetMinSlantedTabWidth() override { return CutValue() + 4; }
  TColor GetOutlineColor() override;
  TcxTabSlantPositions GetFullSlantSides() override { return TcxTabSlantPositions{spLeft}; }
  int CalculateCutValue() override { return CalculateTabNormalHeight() + 2; }
  std::unique_ptr<TcxRegion> CreateTabShapeRegion(int AVisibleIndex, bool AWithBorder) override;
  // Inside the outline: the outline's light and shaded lines lie beside it.
  std::unique_ptr<TcxRegion> CreateTabFaceRegion(int AVisibleIndex) override {
    return CreateTabShapeRegion(AVisibleIndex, true);
  }
  void DrawTabOutline(int AVisibleIndex, const TRect& R) override;
  int GetNavigatorAreaSideIndent() override { return 0; }
  void GetTabImageOffsets(int AVisibleIndex, int AOffsets[4]) override;
  void GetTabTextOffsets(int AVisibleIndex, int AOffsets[4]) override;
  void GetTextMargins(int AVisibleIndex, int AMargins[2]) override;
  TPoint GetTabsSpacing() override { return TPoint{5 - CutValue(), -3}; }
  void GetTabsRowMargins(TRect& AMargins) override { AMargins = TRect{4, 4, 4, 4}; }

 private:
  // The colour the control shows at a point given for a tab on top in R.
  TColor ColorAt(const TRect& R, TPoint P, int ASide);
};

// The six OneNote colours of the Office colour scheme in force (0 to 5:
// active outline, other outlines, white, hot, face light, face base).
TColor PCOneNoteColor(int AIndex);

// The light face colour of the flat styles: the button face with every
// channel raised by 20 (capped at 255), taken once after the unit starts.
TColor PCLightFaceColor();

void cxPCPainters_Initialize();
void cxPCPainters_Finalize();
extern const TUnitEntry cxPCPaintersUnit;
