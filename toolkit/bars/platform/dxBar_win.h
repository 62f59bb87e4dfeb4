// The bar library's main unit on the window system: the bar manager that owns a
// form's bars, items, categories and groups and picks their painter; its hints,
// fonts, colours and image settings; the library's routines (searches, pumps,
// sounds, arrows, glyphs, backgrounds, frames, size grips); the item-class
// registry and the unit's start and end.
#pragma once

#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Classes.h"
#include "Controls.h"
#include "Forms.h"
#include "Graphics.h"
#include "ImgList.h"
#include "IniFiles.h"
#include "ActnList.h"
#include "Streaming.h"
#include "Units.h"
#include "cxStyles_win.h"
#include "cxClasses.h"
#include "cxControls_win.h"
#include "cxGraphics_win.h"
#include "cxLookAndFeels.h"
#include "dxBar.h"
#include "dxBarStrs.h"
#include "dxCore.h"
#include "dxThemeManager.h"

class TdxBarManager;
class TdxBar;
class TdxBarItem;
struct TdxBarLayoutBar;
class TdxBarGroup;
class TcxStyle;
class TCustomdxBarControl;
class TdxBarItemControl;
class TdxBarItemControlDrawParams;
class TdxSkinInfo;
class TdxSkinElement;
class TdxSkinElementCacheList;
enum class TdxSkinElementSlot;
class TdxBarPopupMenuLinks;
class TdxBarCaptionButtons;
class TdxBarDragInfo;
class TdxBarCustomHintViewInfo;
class TdxBarScreenTip;

enum TdxBarDockingStyle { dsNone, dsLeft, dsTop, dsRight, dsBottom };
VAMIRE_ENUM_NAMES(TdxBarDockingStyle, L"dsNone", L"dsLeft", L"dsTop", L"dsRight", L"dsBottom")
using TdxBarDockingStyles = TSet<TdxBarDockingStyle, 5>;
enum TdxBarManagerStyle { bmsStandard, bmsEnhanced, bmsFlat, bmsXP, bmsOffice11, bmsUseLookAndFeel };
VAMIRE_ENUM_NAMES(TdxBarManagerStyle, L"bmsStandard", L"bmsEnhanced", L"bmsFlat", L"bmsXP", L"bmsOffice11",
                  L"bmsUseLookAndFeel")
enum TdxBarMenuAnimations { maNone, maRandom, maUnfold, maSlide, maFade };
VAMIRE_ENUM_NAMES(TdxBarMenuAnimations, L"maNone", L"maRandom", L"maUnfold", L"maSlide", L"maFade")
enum TdxBarItemVisible { ivNever, ivInCustomizing, ivAlways };
VAMIRE_ENUM_NAMES(TdxBarItemVisible, L"ivNever", L"ivInCustomizing", L"ivAlways")

#include "dxBarPaintInfo_win.h"

// --- Painters -----------------------------------------------------------------------------
// The bar painters are made by their manager at each restyle, with the
// look-and-feel's skin painter, and freed at the next. A painter keeps no state
// of a control: it answers from its arguments, and its operations are virtual
// so that an override is seen by every base operation that calls it.

// The unit's constant tables that the painter operations index.
extern const TcxArrowDirection dxBarDropDownArrowDirections[3];  // by paint kind
extern const int dxBarTearOffCaptionColors[2];                        // by active flag
extern const UINT dxBarStaticBorderEdges[4];                          // none .. etched
extern const int dxBarStaticBorderWidths[5];                          // none .. bump
extern const int dxBarSubMenuSeparatorColors[2];
extern const TcxArrowDirection dxBarStaticSubArrowDirections[2];  // horizontal, vertical

class TdxBarPainter : public TcxIUnknownObject {
  VAMIRE_CLASS(TdxBarPainter, TcxIUnknownObject)
 public:
  using TCreateArg = TcxCustomLookAndFeelPainter;
  explicit TdxBarPainter(TcxCustomLookAndFeelPainter* ASkinPainter) : FSkinPainter(ASkinPainter) {}
  TcxCustomLookAndFeelPainterClass SkinPainter() const { return FSkinPainter; }

  // Metrics (g a glyph size, t a text size).
  virtual TSize ButtonSize(int GlyphSize) const;
  virtual int FloatingFrameWidth() const;
  virtual int FloatingFrameHeight() const;
  virtual int SmallCaptionHeight() const;
  virtual int FloatingCaptionHeight() const;
  virtual int FloatingCaptionIndent() const { return 0; }
  virtual int FloatingCaptionTopSpace() const { return 0; }
  virtual int FloatingCaptionBottomSpace() const { return 0; }
  virtual TRect CaptionOffsets() const { return TRect{2, 2, 2, 3}; }
  // A docked bar's border widths (left, top, right, bottom) for its docking style.
  virtual TRect DockedBorderWidths(TdxBar*, TdxBarDockingStyle) const { return TRect{2, 2, 2, 2}; }
  virtual int GripSize() const { return 0; }
  virtual int GripWidth() const { return 3; }
  virtual int GripOffset() const { return 0; }
  virtual int GriplessIndent() const { return 0; }
  virtual int MarkSize() const { return 11; }
  virtual int ToolbarSeparatorSize() const { return 6; }
  virtual int ToolbarSeparatorInset() const { return (ToolbarSeparatorSize() - 2) / 2; }
  virtual int MenuSeparatorHeight() const { return 10; }
  virtual int MenuBeginGroupIndent() const { return 0; }
  virtual int SubMenuOuterBorder() const { return 1; }
  virtual int SubMenuInnerBorder() const { return 1; }
  virtual int SubMenuArrowWidth(int TextSize) const { return TextSize / 4 * 3 + 1; }
  virtual int SubMenuScrollArrowOffset() const { return 2; }
  virtual int PopupBorderWidth() const { return 2; }
  virtual int DropDownListBorderSize() const { return 2; }
  virtual TRect EditTextMargins(bool /*InMenu*/) const { return TRect{2, 2, 2, 2}; }
  virtual int MenuItemTextIndent(bool InMenu, int TextSize) const { return InMenu ? TextSize + 1 : 0; }
  virtual TRect ItemTextMargins() const { return TRect{4, 0, 0, 0}; }
  virtual int EllipsisDotOffset(int DotSize) const { return DotSize; }
  virtual int ComboDropDownButtonWidth(int Value) const { return 2 * Value - 1; }
  virtual bool HasFlatLook() const { return false; }

  // Shared drawing. Each operation deletes what it creates and puts back the
  // clip region it changed, also when drawing raises.
  virtual TColor ItemTextColor(bool Selected, bool Flat) const;
  // First and second colour of an item's text; they differ for embossed
  // disabled text, whose second colour is drawn one pixel right and down first.
  // An enabled item whose style assigns a text colour is drawn in it.
  virtual void ItemTextColors(bool Enabled, bool Selected, bool Flat, TColor& First, TColor& Second,
                              const TdxBarItemControl* AItemControl = nullptr) const;
  virtual void DrawCheckMarkGlyph(HDC, const TPoint&, int, TColor, bool) const {}
  // The check mark's rectangle centred in a glyph rectangle: 9 x 7, 18 x 14
  // with a bar font of 16 points or more.
  static TRect MenuCheckMarkRect(const TRect& GlyphRect, int FontPoints);
  virtual void DrawMenuCheckMark(HDC DC, const TRect& GlyphRect, int FontPoints, TColor Color, bool Enabled) const;
  virtual void DrawArrowTriangle(HDC DC, const TRect& R, TcxArrowDirection Direction, TColor Color) const;
  virtual void DrawCaptionDownArrow(HDC DC, const TRect& R, TColor Color) const;
  virtual void DrawMarkChevrons(HDC DC, bool Horizontal, bool Small, int Offset, int ClientWidth) const;
  // Three square dots, each drawn by DrawEllipsisDot in the button's state.
  virtual void DrawEllipsisGlyph(HDC DC, const TRect& R, bool Enabled, bool Selected, bool Pressed) const;
  // Item text on a device context; vertical text needs a rotated font selected
  // and gets its accelerator underline drawn by hand. Alignment: 0 left, 1 centre, 2 right.
  virtual void DrawItemText(HDC DC, UINT Format, bool Flat, bool Clip, bool Vertical, bool Selected, bool Enabled,
                            int Alignment, const TRect& R, const String& Text,
                            const TdxBarItemControl* AItemControl = nullptr) const;

  // --- What bar and item controls ask (dxBar_painter_controls.cpp)
  virtual bool BarNeedsDoubleBuffer() const { return false; }
  virtual bool AllowsLargeIcons() const { return true; }
  virtual bool PaintsFlatItems() const { return false; }
  // Whether the painter draws marks and buttons for fading: none of the base looks does.
  virtual bool SupportsFading() const { return false; }
  virtual bool UsesFlatPopupLook() const { return HasFlatLook(); }
  virtual bool BarControlHasShadow(TCustomdxBarControl* ABarControl) const;
  virtual bool BarControlShadowReachesParent(TCustomdxBarControl* ABarControl) const;
  virtual HBRUSH BarControlBrush(TCustomdxBarControl* ABarControl) const;
  virtual HBRUSH ToolbarBrush() const { return GetSysColorBrush(COLOR_BTNFACE); }
  // The background brush of a bar control's items.
  virtual HBRUSH BarBrush(TCustomdxBarControl*) const { return ToolbarBrush(); }
  // The background of a toolbar's quick-customization pop-up.
  virtual HBRUSH QuickCustomizingBrush(TCustomdxBarControl* ABarControl) const { return BarBrush(ABarControl); }
  // The bar control's extra client rectangle, when not empty, in its brush.
  virtual void FillBarClientExtra(HDC DC, const TdxBarControlPaintInfo& Bar) const;
  virtual HBRUSH DownBrush() const;
  virtual HBRUSH DownSelectedBrush() const { return GetSysColorBrush(COLOR_BTNFACE); }
  virtual HBRUSH SelectedBrush() const { return GetSysColorBrush(COLOR_HIGHLIGHT); }
  // The text height of "Wg" in the DC's font plus 6.
  virtual int EditHeight(HDC DC) const;
  // An edit-like item's height for a text height.
  virtual int EditItemHeight(int TextHeight) const;
  virtual int MenuItemHeight(TCustomdxBarControl* ABarControl) const;
  virtual void AdjustMenuItemHeight(int&) const {}
  virtual void AdjustItemSize(TSize&) const {}
  virtual int MenuReferenceTextSize() const { return 19; }
  virtual TRect ItemContentMargins() const { return TRect{3, 0, 3, 0}; }
  virtual int MenuIconAreaSize(TdxBarItemControl* AItemControl) const;
  virtual int SubMenuTopOffset() const { return 0; }
  // The rectangle a caption needs on one line in the DC's font.
  virtual TRect CalcItemTextRect(HDC DC, const String& Caption) const;
  // With a drop-down part, the main part ends where the arrow part begins.
  virtual void CalcButtonParts(bool HasDropDownPart, int ArrowWidth, const TRect& R,
                               std::vector<TRect>& Parts) const;
  // An edit item's parts from its item rectangle: the caption part (CaptionWidth wide, margins
  // included), the edit area after it, and the text inside the edit's border margins, ending
  // EditButtonGap left of a button ButtonWidth wide.
  virtual void CalcEditParts(const TRect& R, int CaptionWidth, int ButtonWidth, bool InMenu,
                             std::vector<TRect>& Parts) const;
  // A combo's parts: caption, none, text, and the drop-down button inside the border margins at
  // the item's right, the text part ending EditButtonGap left of it.
  virtual void CalcComboParts(const TRect& R, const TRect& EditArea, int ButtonWidth, bool InMenu,
                              std::vector<TRect>& Parts) const;
  // The ellipsis button at an item's right, EllipsisButtonWidth wide; empty without a
  // button or on an item narrower than twice that.
  virtual TRect CalcEllipsisButtonRect(const TRect& Item, bool HasButton) const;
  // (Height - 4) div 7 x 7, less the buttons' horizontal margins, plus 4.
  virtual int EllipsisButtonWidth(int Height) const;
  // One dot of the ellipsis glyph: the text colour (the face colour on a white face
  // when selected in a flat look, whose selection fills the button); disabled, FillDisabledShadow.
  virtual void DrawEllipsisDot(HDC DC, const TRect& R, bool Enabled, bool Selected) const;
  // An ellipsis edit's parts: the edit, the ellipsis button, and a drop-down button
  // DropDownWidth wide (none at 0) cut from the edit's right as a combo's is.
  virtual void CalcEllipsisEditParts(const TRect& Item, const TRect& ImageBounds, bool HasButton,
                                     int DropDownWidth, bool InMenu, std::vector<TRect>& Parts) const;
  // A spin edit's parts: the text, the upper button and the lower button.
  virtual void CalcSpinEditParts(const TRect& Item, bool InMenu, std::vector<TRect>& Parts) const;
  virtual void DrawItemCaption(TdxBarItemControlDrawParams* AParams, HDC DC, UINT Format, const TRect& R,
                               int Alignment) const;

  // --- Colours, flags and shapes the bars, menus and item kinds share
  virtual void ItemDisabledTextColors(bool Selected, bool Flat, TColor& First, TColor& Second) const;
  virtual TColor ItemDefaultTextColor(bool Selected, bool Flat) const { return ItemTextColor(Selected, Flat); }
  virtual bool ItemArrowUsesTextColor() const { return false; }
  // clDefault: the arrow routine picks its own colours.
  virtual TColor ItemArrowColor(bool Enabled, bool Selected, bool Flat) const;
  virtual bool UseFadedDisabledImages(TdxBarManager* AManager) const;
  virtual bool ItemHasSeparateDropDownLook() const { return false; }
  virtual bool NonRecentKeepsMenuBrush() const { return false; }
  // A sub-item that shows as a menu title would: hot or open, it is filled as a menu row.
  virtual bool SubItemArrowAlwaysShown(const TdxBarItemPaintInfo&) const { return false; }
  virtual bool BarHasOwnNonClient() const { return false; }
  virtual bool UseGrayGlyphsWhenDisabled() const { return false; }
  virtual bool GlyphHighlightShadow() const { return false; }
  virtual bool UsesNativeGlyphFrame() const { return false; }
  virtual bool ButtonHasSeparateArrowFrame() const { return false; }
  virtual bool ButtonCanShowPushed() const { return true; }
  virtual bool EditHasOwnFrame() const { return false; }
  virtual bool UsesMenuItemBrush() const { return true; }
  virtual bool FlatStyleOnColouredFace() const;
  virtual int GlyphShiftX() const { return 0; }
  virtual int GlyphShiftY() const { return 0; }
  virtual int LoweredFrameExtraWidth() const { return 0; }
  virtual int DockRowSpacing() const { return 0; }
  virtual int AutoAlignToolbarOffset() const { return 0; }
  // Minus half the bar font's height, rounded down.
  virtual int SubItemArrowOffset(int FontHeight, bool LargeMenu) const;
  virtual int ButtonGlyphSize(TdxBarManager* AManager) const;
  // The glyph room of a large button: (large icons + 1) glyph sizes, made even.
  virtual int LargeButtonGlyphSpace(TdxBarManager* AManager) const;
  virtual TColor CaptionColor(bool Active) const;
  virtual TColor CaptionTextColor() const;
  // State 0 normal, 1 hot, 2 pressed.
  virtual TColor MarkArrowColor(int State) const;
  virtual int MarkElementColor(int /*State*/) const { return COLOR_BTNTEXT; }
  // A mark rectangle 16 pixels high or less: the chevrons start a row higher.
  virtual bool BarIsSmall(const TRect& MarkRect) const { return MarkRect.Bottom - MarkRect.Top <= 16; }
  virtual void DrawMark(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R, bool Horizontal,
                        bool QuickCustomizing, bool HasHiddenLinks, int ClientWidth, int State) const;
  virtual void DrawSpinArrow(HDC DC, const TRect& R, int ArrowSize, bool Up, bool Enabled, bool Selected) const;
  virtual void DrawPushButtonCaption(HDC DC, const TRect& R, const String& Caption, bool Opaque, int Offset) const;
  virtual void DrawExpandArrows(HDC DC, const TRect& R, int Size, bool Selected) const;
  virtual void DrawExpandButtonFrame(HDC DC, const TRect& R, HBRUSH LightBrush) const;
  // Drawn off screen in 24 bits, copied, and its rectangle taken out of the clip region.
  virtual void PaintExpandButton(HDC DC, const TRect& R, int ArrowSize, bool Selected, HBRUSH Background,
                                 HBRUSH LightBrush) const;
  virtual int ScrollButtonHeight(int TextSize) const { return TextSize; }
  virtual int ScrollArrowSize(int Height) const { return Height / 3 - 1; }
  // The top (or bottom) ScrollButtonHeight rows of a sub-menu's item area.
  virtual TRect ScrollButtonRect(const TRect& ItemsRect, int TextSize, bool Top) const;
  virtual void DrawScrollButtonBackground(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH Brush,
                                          const TRect& R) const;
  // The bottom button's first row when the first visible item begins a group; taken out of the clip region.
  virtual void DrawScrollButtonSeparator(HDC DC, const TRect& R, bool Top, bool FirstVisibleBeginsGroup) const;
  // One scroll button of a sub-menu, hot under the cursor; its rectangle leaves the clip region.
  virtual void DrawScrollButton(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH Brush, const TRect& ItemsRect,
                                int TextSize, bool Top, const TPoint& Cursor, bool FirstVisibleBeginsGroup) const;
  // DrawEdge sunken outer on all sides; R shrinks by 1.
  virtual void DrawLoweredFrame(HDC DC, TRect& R) const;
  virtual void FillDisabledShadow(HDC DC, const TRect& R) const;
  virtual TRect CaptionBorderWidths() const { return TRect{0, 2, 0, 2}; }
  virtual TRect CalcCaptionContentRect(const TRect& R) const;
  virtual int StatusBarTopSpace() const { return 2; }
  virtual TRect StatusBarBorderOffsets() const { return TRect{}; }
  virtual TSize SizeGripSize() const;
  // A size grip pointing to the bottom right, over what R already shows.
  virtual void PaintSizeGrip(HDC DC, const TRect& R) const;
  // Left, top, right and bottom border widths of a bar for a docking style.
  virtual TRect CalcBarBorders(TdxBar* ABar, TdxBarDockingStyle AStyle, bool ASizeGrip) const;
  // A large glyph in its area: centred, or at the edge its layout (a
  // TdxBarGlyphLayout) names when a caption is shown.
  virtual TRect PlaceLargeGlyph(const TRect& Area, const TSize& Glyph, bool ShowsCaption, int Layout,
                                bool Rotated) const;
  // The caption of a large button beside its glyph; Alignment 0 left, 1 centre, 2 right.
  virtual TRect CalcLargeButtonTextRect(const TRect& ItemRect, const TRect& GlyphRect, int Layout, bool Rotated,
                                        int& Alignment) const;
  // A large button's caption, when its draw parameters show one, placed by
  // CalcLargeButtonTextRect and drawn in one line, cut with an ellipsis.
  virtual void DrawLargeButtonCaption(TdxBarItemControlDrawParams* AParams, HDC DC, const TRect& ItemRect,
                                      const TRect& GlyphRect, int Layout) const;
  // An item control's glyph: its rectangle in R (kept as the view info's
  // image bounds), then its background, frame and image. Background and frame
  // come from the operations on the control's paint-info record.
  virtual void DrawItemGlyph(TdxBarItemControlDrawParams* AParams, HDC DC, const TRect& R) const;
  virtual bool NeedsGlyphBackground(TdxBarItemControlDrawParams* AParams) const;
  virtual bool DrawsGlyphBackground(TdxBarItemControlDrawParams* AParams) const;

  // --- Bar controls ------------------------------------------------------------------------
  // What a bar or item control hands in describes it for this one call (dxBarPaintInfo_win.h).
  virtual bool BarAllowsQuickCustomizing() const { return true; }
  virtual int DockedBarFrameWidth() const { return 1; }
  virtual TRect DockedBarFrameWidths(TdxBar* ABar, TdxBarDockingStyle AStyle) const;
  virtual TSize CaptionButtonSize() const;
  virtual bool FloatingCaptionUsesTheme() const { return false; }
  virtual bool CaptionButtonsHaveFrame() const { return false; }
  virtual bool FloatingBarHasFrame() const { return false; }
  virtual int FloatingCaptionTextLeft(const TdxBarControlPaintInfo& Bar, TRect& Text) const;
  virtual TRect MarkRect(const TdxBarControlPaintInfo& Bar, const TRect& Caption) const;
  virtual TRect MarkPaintRect(const TdxBarControlPaintInfo& Bar, const TRect& Caption) const {
    return MarkRect(Bar, Caption);
  }
  virtual void FillFloatingCaption(HDC DC, HBRUSH Brush, const TRect& R) const;
  virtual void FillDockedBarBackground(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const;
  // A dock's background without a picture: the brush, else the colour.
  virtual void FillDockBackground(HDC DC, const TdxBarDockPaintInfo& Dock, const TRect& R, const TRect& Origin,
                                  TColor Color, HBRUSH Brush) const;
  virtual void FillFloatingBarBackground(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH Brush,
                                         const TRect& R) const;
  virtual void FillBarBackgroundFromDock(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& Origin,
                                         const TRect& R) const;
  virtual void DrawBarBackground(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH Brush, TColor Color,
                                 const TRect& Origin, const TRect& R) const;
  // HorizontalLine: the separator is a horizontal line (between items stacked on a vertical bar).
  virtual void DrawToolbarSeparator(HDC DC, const TdxBarControlPaintInfo& Bar, bool HorizontalLine, HBRUSH Brush,
                                    const TRect& R) const;
  // State 0 normal, 1 hot, 2 pressed.
  virtual void DrawCaptionButtonBackground(HDC DC, const TdxBarControlPaintInfo& Bar, int State,
                                           const TRect& R) const;
  virtual void DrawCaptionButtonGlyph(HDC DC, const TdxBarControlPaintInfo&, int, const TRect& R, TColor Color) const {
    DrawCaptionDownArrow(DC, R, Color);
  }
  virtual void DrawFloatingCloseButton(HDC, const TdxBarControlPaintInfo&, bool, const TRect&) const {}
  // A bar's own caption button (State 0 normal, 1 hot, 2 pressed): its
  // background, then its glyph centred (left-bottom pixel transparent), greyed when disabled.
  virtual void DrawBarCaptionButton(HDC DC, const TdxBarControlPaintInfo& Bar, int State, bool Enabled,
                                    TBitmap* Glyph, const TRect& R) const;
  virtual void DrawDockedBarBorder(HDC, const TdxBarControlPaintInfo&, const TRect&) const {}
  virtual void DrawFloatingBarBorder(HDC, const TdxBarControlPaintInfo&, const TRect&) const {}
  virtual void DrawFloatingCaption(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH Brush, const TRect& R) const;
  // Kind 0 minimize, 1 restore, 2 close; state 0 normal, 1 disabled, 4 pressed.
  virtual void DrawMDIButton(HDC, int, int, bool, const TRect&) const {}
  virtual void DrawStatusBarTopBand(HDC DC, const TdxBarControlPaintInfo& Bar) const;
  // State 0 normal, 1 hot, 2 pressed.
  virtual void DrawMarkBackground(HDC, const TdxBarControlPaintInfo&, int, HBRUSH, const TRect&) const {}

  // --- Buttons and combos ------------------------------------------------------------------
  virtual TRect QuickCustItemCheckRect(const TRect& Item) const;
  virtual int QuickCustItemTextOffset() const { return 0; }
  virtual int ButtonHeightPadding() const { return 6; }
  virtual int ButtonWidthPadding() const { return 7; }
  virtual int ButtonHeightForGlyph(int GlyphSize) const { return GlyphSize + ButtonHeightPadding(); }
  virtual int ButtonWidthForGlyph(int GlyphSize) const { return GlyphSize + ButtonWidthPadding(); }
  virtual TSize SmallArrowSize() const { return TSize{5, 3}; }
  virtual void OffsetPressedContent(const TdxBarItemPaintInfo& Item, TRect& R) const;
  virtual void OffsetPressedEllipsis(bool Pressed, TRect& R) const;
  virtual bool SplitButtonIsFlat() const { return HasFlatLook(); }
  virtual bool FillsItemBackgroundSolid(const TdxBarItemPaintInfo& Item) const;
  virtual bool ArrowDrawnInverted(const TdxBarItemPaintInfo& Item) const;
  // Not solid: the bar's own background shows through (its brush as fall-back).
  virtual void FillItemBackground(HDC DC, const TdxBarItemPaintInfo& Item, HBRUSH Brush, bool Solid,
                                  const TRect& R) const;
  // The item's bar or menu has a picture of its own to show behind its items.
  static bool ShowsBarPicture(const TdxBarItemPaintInfo& Item);
  virtual void DrawSelectionBackground(HDC, const TdxBarItemPaintInfo&, const TRect&) const {}
  virtual HBRUSH GlyphBackgroundBrush(const TdxBarItemPaintInfo& Item) const { return Item.Brush; }
  virtual void DrawGlyphFrame(HDC, const TdxBarItemPaintInfo&, const TRect&) const {}
  virtual void DrawItemGlyphImage(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const;
  virtual void DrawButtonLikeItem(HDC DC, const TdxBarItemPaintInfo& Item) const;
  virtual void DrawItemArrow(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const;
  virtual void DrawSplitArrowBackground(HDC DC, const TdxBarItemPaintInfo& Item, HBRUSH Brush, TRect R) const;
  virtual void DrawSplitDropDownPart(HDC DC, const TdxBarItemPaintInfo& Item) const;
  virtual TColor ComboArrowColor(const TdxBarItemPaintInfo&) const { return clBtnText; }
  virtual HBRUSH ComboButtonBrush(const TdxBarItemPaintInfo& Item) const { return Item.Brush; }
  virtual int EditButtonGap() const { return 1; }
  virtual TRect EditBorderMargins(bool InMenu) const { return EditTextMargins(InMenu); }
  virtual void DrawComboArrow(HDC DC, const TRect& R, int Size, TColor Color, bool Enabled) const;
  virtual void DrawComboButton(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const;
  virtual void DrawComboButtonFrame(HDC, const TdxBarItemPaintInfo&, TRect&) const {}
  virtual void DrawDropDownListBorder(HDC DC, const TRect& R, TColor Color) const;
  // A drop-down window's system panel (size grip and close button) and its whole
  // non-client frame; Corner 0 top-left .. 3 bottom-right is where the grip sits.
  // Not sizeable: the border only, and both rectangles (screen coordinates) empty.
  virtual int DropDownSysPanelHeight() const;
  virtual void DrawDropDownFrame(HWND Wnd, bool Sizeable, int Corner, TRect& GripRect, TRect& CloseButtonRect,
                                 bool CloseHot, bool ClosePressed) const;

  // --- Sub-menus ---------------------------------------------------------------------------
  virtual bool SubMenuHasSideBand() const { return false; }
  virtual bool SubMenuFramesRecentGroups() const { return false; }
  virtual int SubMenuBorderWidth() const { return SubMenuOuterBorder() + SubMenuInnerBorder(); }
  virtual void CalcMenuArrowMetrics(HDC DC, int TextSize, int& ArrowWidth, int& ArrowHeight) const;
  virtual TRect SubMenuClientMargins(const TdxBarControlPaintInfo& Bar) const;
  virtual int SubMenuTextLeft(const TdxBarControlPaintInfo& Bar) const;
  virtual int MenuTextVerticalGrow() const { return 0; }
  virtual int SubMenuCheckSize(int Size) const { return (Size - 6) / 2; }
  virtual TRect SubMenuItemIconRect(const TdxBarItemPaintInfo& Item) const;
  virtual int SubMenuItemTextIndent(const TdxBarItemPaintInfo& Item) const {
    return Item.CheckColumnWidth + Item.IconColumnWidth + 3;
  }
  virtual TRect SubMenuItemTextRect(const TdxBarItemPaintInfo& Item) const;
  virtual TRect SubMenuBeginGroupRect(const TRect& Item, bool ChangesRecentGroup) const;
  virtual TRect SubMenuItemContentRect(const TRect& R) const;
  virtual void SubMenuDrawBorder(HDC DC, const TdxBarControlPaintInfo& Bar) const;
  virtual void SubMenuDrawClientBorder(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH MenuBrush,
                                       const TRect& R) const;
  virtual void SubMenuDrawTearOffBar(HDC DC, bool Active, const TRect& R) const;
  virtual void SubMenuDrawSeparator(HDC DC, const TRect& R) const;
  virtual void SubMenuDrawBeginGroup(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const;
  // The description of a large menu item as at most two lines that fit the width.
  virtual void SplitMenuDescription(HDC DC, const String& Text, int Width, String& First, String& Second) const;

  // --- Edit and combo items ----------------------------------------------------------------
  virtual TColor EditBackgroundColor() const { return clWindow; }
  virtual TColor DisabledEditBackgroundColor(HBRUSH BarBrush) const;
  // StyleColor and StyleTextColor: the item's StyleEdit values, clDefault when not assigned.
  virtual TColor EditColor(bool Enabled, TColor StyleColor, HBRUSH BarBrush) const;
  virtual TColor EditTextColor() const { return clWindowText; }
  virtual TColor DisabledEditTextColor() const { return clGrayText; }
  virtual TColor EditFontColor(bool Enabled, TColor StyleTextColor) const;
  virtual bool EditCanShowFrame() const { return true; }
  virtual int EditFrameInset() const { return 0; }
  virtual int EditButtonInset() const { return 0; }
  virtual bool EditArrowIsLeading() const { return false; }
  virtual int EditMenuCaptionMargin(const TdxBarItemPaintInfo&) const { return 2; }
  virtual int EditCaptionMargin(const TdxBarItemPaintInfo&) const { return 2; }
  virtual int EditCaptionRightMargin() const { return 4; }
  virtual TRect EditMenuGlyphMargins(const TdxBarItemPaintInfo&) const { return TRect{4, 0, 0, 0}; }
  virtual bool EditGlyphShowsPressed() const { return false; }
  virtual bool EditFillsDropDownArea() const { return false; }
  virtual bool EditHasInnerGlyph() const { return false; }
  virtual TRect EditGlyphMargins() const { return TRect{1, 2, 1, 2}; }
  virtual void SelectAllEditText(HWND Edit, bool NotifyChange) const;
  virtual void DrawEditFrame(HDC, const TdxBarItemPaintInfo&, const TRect&) const {}
  virtual void DrawEllipsisButton(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const;
  virtual void ClearEditBorder(HDC DC, HBRUSH BarBrush, const TRect& R) const;

  // --- Other item kinds --------------------------------------------------------------------
  virtual bool PushButtonsFlat() const { return false; }
  virtual TColor PushButtonHeaderColor() const { return clBtnFace; }
  virtual void DrawPushButton(HDC DC, TdxBarManager* AManager, const TRect& R, const String& Caption,
                              bool Pressed) const;
  virtual TRect SpinButtonMargins() const { return TRect{1, 0, 1, 0}; }
  // Width 2a - 1 and height a for a = ((h div 2) - 2) div 2.
  virtual TSize SpinArrowSize(int ButtonHeight) const;
  virtual int SpinButtonWidth(int ButtonHeight) const;
  // Button 0 the whole button area, 1 its upper half, 2 its lower half.
  virtual TRect CalcSpinButtonRect(const TRect& Item, int Button) const;
  // 4 disabled, 3 pressed, 2 hot, 1 normal.
  virtual int SpinButtonState(bool Enabled, int Button, int PressedButton, int HotButton) const;
  virtual TColor ProgressColor() const { return clHighlight; }
  virtual bool ProgressIsSegmented() const { return false; }
  virtual int ProgressMinThickness() const { return 12; }
  virtual int ProgressMenuIndent(const TdxBarItemPaintInfo&) const { return 0; }
  virtual void DrawProgress(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const;
  // R becomes the part the chunks may fill, inside any frame drawn round it.
  virtual void DrawProgressBackground(HDC DC, const TdxBarItemPaintInfo& Item, TRect& R) const;
  virtual void DrawProgressSegments(HDC DC, bool Vertical, HBRUSH Brush, const TRect& Bar, const TRect& Done) const;
  virtual void FillProgressPart(HDC DC, HBRUSH Brush, const TRect& R) const;
  virtual void FillProgressBlock(HDC DC, HBRUSH Brush, const TRect& R) const { FillProgressPart(DC, Brush, R); }
  virtual int HeaderExtraSize() const { return 0; }
  virtual int HeaderTextIndent() const { return 5; }
  virtual bool HeaderFlatText(const TdxBarItemPaintInfo&) const { return true; }
  virtual TRect StaticBorderWidths(const TdxBarItemPaintInfo& Item) const;
  virtual void DrawStaticBackground(HDC DC, const TdxBarItemPaintInfo& Item, bool Pushed) const;
  virtual void DrawStaticBorder(HDC DC, const TdxBarItemPaintInfo& Item, TRect& R) const;
  virtual void DrawStaticItem(HDC DC, const TdxBarItemPaintInfo& Item) const;
  virtual TRect SeparatorCaptionMargins() const { return TRect{6, 0, 0, 0}; }
  virtual int SeparatorLineSize() const { return 2; }
  virtual int SeparatorSize() const { return SeparatorLineSize(); }
  virtual void DrawSeparatorLine(HDC DC, const TRect& R) const { SubMenuDrawSeparator(DC, R); }
  virtual void DrawSeparatorItem(HDC DC, const TdxBarItemPaintInfo& Item, const TdxBarControlPaintInfo& Bar) const;
  virtual TColor ScreenTipDescriptionColor() const { return clDefault; }
  virtual TColor ScreenTipHeaderColor() const { return clDefault; }
  virtual int ScreenTipFooterLineHeight() const { return 3; }
  virtual void DrawScreenTipBackground(HDC, const TRect&) const {}
  virtual void DrawScreenTipFooterLine(HDC, const TRect&) const {}
  // The view info of a hint (the caller owns it): a plain hint at the cursor; the skin
  // painter shows the item's screen tip.
  virtual TdxBarCustomHintViewInfo* CreateHintViewInfo(TdxBarManager* AManager, const String& AHint,
                                                       const String& AShortCut, TdxBarScreenTip* AScreenTip) const;
  virtual void DrawSeparatorCaption(HDC DC, const TdxBarItemPaintInfo& Item) const { DrawStaticItem(DC, Item); }
  virtual bool StaticIsPushed(bool Pushed) const { return Pushed; }
  // The label's indents (left and right, or top and bottom on vertical bars) filled, its
  // border drawn; answers what is left for the label's own drawing.
  virtual TRect CalcStaticItemSize(HDC DC, const TdxBarItemPaintInfo& Item, int LeadingIndent,
                                   int TrailingIndent) const;
  // Headers of sub-menu groups.
  virtual HBRUSH HeaderBrush() const { return GetSysColorBrush(COLOR_BTNSHADOW); }
  virtual int HeaderHeight(int TextSize) const { return TextSize; }
  virtual bool HeaderTextSelected(const TdxBarItemPaintInfo& Item) const { return Item.Selected; }
  virtual void DrawHeaderArrow(HDC DC, const TdxBarItemPaintInfo& Item, bool Expanded) const;
  virtual void DrawHeaderBackground(HDC DC, const TdxBarItemPaintInfo& Item) const;
  virtual void DrawHeaderItem(HDC DC, const TdxBarItemPaintInfo& Item, bool Expanded) const;
  // Spin buttons.
  virtual TPoint SpinArrowOrigin(const TRect& Button, int ArrowOffset, int ArrowSize, bool Up) const;
  virtual TRect CalcSpinTextRect(const TRect& Item) const;
  // How far a pressed spin button's arrow moves right and down.
  virtual int SpinArrowPressedShift() const { return 1; }
  virtual void DrawSpinButton(HDC DC, const TdxBarItemPaintInfo& Item, int Button, int State,
                              const TRect& R) const;
  virtual void FillSpinBackground(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const;
  // Edit and combo items.
  virtual bool EditUsesMenuLook() const { return false; }
  virtual bool EditCaptionSolid(const TdxBarItemPaintInfo& Item) const;
  virtual bool EditMarginSolid(const TdxBarItemPaintInfo& Item) const;
  virtual int EditCaptionLeftMargin(const TdxBarItemPaintInfo& Item) const;
  // Part 0 the caption, 1 the glyph.
  virtual TRect EditPartMargins(const TdxBarItemPaintInfo& Item, int Part) const;
  virtual HBRUSH EditCaptionBrush(const TdxBarItemPaintInfo& Item) const { return Item.BarBrush; }
  virtual bool ItemHasImageBounds(const TRect& ImageBounds) const { return ImageBounds.Right > ImageBounds.Left; }
  virtual TRect CalcInnerGlyphRect(const TRect& R, const TRect& ImageBounds, int GlyphWidth) const;
  virtual void DrawEditCaptionBackground(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& Caption,
                                         const TRect& Glyph) const;
  virtual void DrawEditMenuSelection(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R, const TRect&) const {
    DrawSelectionBackground(DC, Item, R);
  }
  virtual void DrawEditCaption(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const;
  virtual void DrawEditItemGlyph(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const;
  // EditActive: the item's edit window is open.
  virtual void DrawEditBorder(HDC DC, const TdxBarItemPaintInfo& Item, bool EditActive, TRect& R) const;
  virtual void DrawEditValue(HDC DC, const TRect& R, const String& Text) const;
  // Where one line of the value's text lies in the value's rectangle R: centred between
  // the caption's offsets and borders. The open editor puts its text on the same pixels.
  TRect EditValueTextRect(const TRect& R, int TextHeight) const;
  virtual void DrawComboListLine(HDC DC, const TRect& R, const String& Text) const;
  virtual void DrawSubMenuArrow(HDC DC, const TRect& R, int Direction, int Size, TColor Color, bool Enabled,
                                bool Selected) const;
  virtual void DrawSubItemArrow(HDC DC, const TdxBarItemPaintInfo& Item) const;
  // Menus and their panes.
  virtual HBRUSH MenuItemBrush() const { return GetSysColorBrush(COLOR_BTNFACE); }
  virtual int SubMenuTearOffAreaSize(int TearOffCaptionHeight) const { return TearOffCaptionHeight + 3; }
  virtual void DrawMenuGlyphArea(HDC, const TdxBarItemPaintInfo&) const {}
  // Recent-group frames: Changes tells the item starts a change between recent and non-recent items.
  virtual void SubMenuDrawItemFrame(HDC, const TdxBarControlPaintInfo&, const TdxBarItemPaintInfo&, bool) const {}
  virtual void AppMenuDrawBorder(HDC DC, const TdxBarControlPaintInfo& Bar) const { SubMenuDrawBorder(DC, Bar); }
  virtual TRect AppMenuFrameMargins() const { return TRect{}; }
  // The menu's (or pane's) background picture tiled, its brush where there is none.
  virtual void SubMenuFillBackground(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH Brush, const TRect& R) const;
  virtual void ExtraPaneFillBackground(HDC DC, const TdxBarControlPaintInfo& Pane, HBRUSH Brush,
                                       const TRect& R) const;
  virtual void AppMenuDrawExtraPaneArea(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& Excluded,
                                        const TRect& R) const;
  virtual void ExtraPaneDrawSeparator(HDC DC, const TdxBarControlPaintInfo& Bar, bool HorizontalLine,
                                      const TRect& R) const {
    DrawToolbarSeparator(DC, Bar, HorizontalLine, Bar.ToolbarBrush, R);
  }
  virtual int MenuItemTextHeight(HDC DC) const { return EditHeight(DC); }
  virtual int SubMenuIconAreaSize(const TdxBarControlPaintInfo& Bar) const { return Bar.IconColumnWidth; }
  virtual int SubMenuSpareMetric() const { return 0; }
  // Before each item: the sub-menu's current brush becomes the menu item brush when the look asks for it.
  virtual void SubMenuPickItemBrush(HBRUSH& Current) const {
    if (UsesMenuItemBrush()) Current = MenuItemBrush();
  }
  virtual void SubMenuDrawScrollButtonFrame(HDC, const TRect&, bool) const {}
  virtual void AppMenuDrawButtons(HDC, const TdxBarControlPaintInfo&) const {}
  // One button of the application menu's bottom row: a toolbar button in the base.
  virtual void AppMenuDrawButton(HDC DC, const TdxBarItemPaintInfo& Item) const { DrawButtonLikeItem(DC, Item); }
  virtual HBRUSH ItemBackgroundBrush(const TdxBarItemPaintInfo& Item) const { return Item.Brush; }
  virtual void DrawQuickCustItemCheck(HDC, const TRect&, bool, const TRect& /*GlyphRect*/, HBRUSH /*HotBrush*/) const {}
  virtual bool EditIsHighlighted(const TdxBarItemPaintInfo& Item) const { return Item.Selected; }
  virtual void EditBeforeDraw(HDC, const TdxBarItemPaintInfo&) const {}
  virtual void EditAfterDraw(HDC, const TdxBarItemPaintInfo&) const {}
  virtual void DrawEditButtonBackground(HDC, const TdxBarItemPaintInfo&, const TRect&) const {}
  // Gives an edit control's look-and-feel the look of the manager's style.
  virtual void AssignEditLookAndFeel(TdxBarManager* AManager, TcxLookAndFeel* ALookAndFeel) const;
  // Status-bar-like bars with a size grip: the strip at the right, the grip in its bottom square.
  virtual void DrawStatusBarSizeGrip(HDC DC, const TdxBarControlPaintInfo& Bar) const;
  // The text and background colours of an edit (StyleColor, StyleTextColor: clDefault when not assigned).
  virtual void EditColors(bool Enabled, TColor StyleColor, TColor StyleTextColor, HBRUSH BarBrush, TColor& Text,
                          TColor& Back) const;
  virtual void DrawEditText(HDC DC, const TdxBarItemPaintInfo& Item, TColor StyleColor, TColor StyleTextColor,
                            const TRect& R, const String& Text) const;
  // An edit or combo item: caption and glyph parts, then the edit part with its border and value.
  virtual void DrawEditItem(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& Caption, const TRect& Glyph,
                            const TRect& Edit, const String& Text) const;

 private:
  TcxCustomLookAndFeelPainterClass FSkinPainter;
};
using TdxBarPainterClass = TClass;

class TdxBarStandardPainter : public TdxBarPainter {
  VAMIRE_CLASS(TdxBarStandardPainter, TdxBarPainter)
 public:
  using TdxBarPainter::TdxBarPainter;
  int FloatingCaptionIndent() const override { return 4; }
  int FloatingCaptionTopSpace() const override { return 2; }
  int FloatingCaptionBottomSpace() const override { return 1; }
  TRect CaptionOffsets() const override { return TRect{2, 1, 2, 1}; }
  int GripSize() const override { return 2 * GripWidth() + GripOffset() + 1; }
  int GripOffset() const override { return 2; }
  int MenuBeginGroupIndent() const override { return 2; }
  int SubMenuInnerBorder() const override { return 2; }
  // The classic raised and sunken look.
  void DrawGlyphFrame(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const override;
  void DrawCheckMarkGlyph(HDC DC, const TPoint& P, int Scale, TColor Color, bool Enabled) const override;
  bool ItemHasSeparateDropDownLook() const override { return true; }
  bool BarIsSmall(const TRect&) const override { return false; }
  void DrawMarkChevrons(HDC DC, bool Horizontal, bool Small, int Offset, int ClientWidth) const override;
  void DrawMarkBackground(HDC DC, const TdxBarControlPaintInfo& Bar, int State, HBRUSH Brush,
                          const TRect& R) const override;
  void FillDisabledShadow(HDC DC, const TRect& R) const override;
  void DrawEditFrame(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const override;
  HBRUSH GlyphBackgroundBrush(const TdxBarItemPaintInfo& Item) const override;
  bool BarAllowsQuickCustomizing() const override { return false; }
  void DrawFloatingCloseButton(HDC DC, const TdxBarControlPaintInfo& Bar, bool Pressed,
                               const TRect& R) const override;
  void DrawDockedBarBorder(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const override;
  void DrawFloatingBarBorder(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const override;
  void DrawMDIButton(HDC DC, int Kind, int State, bool FlatClose, const TRect& R) const override;
  TRect MarkRect(const TdxBarControlPaintInfo& Bar, const TRect& Caption) const override;
  bool CaptionButtonsHaveFrame() const override { return true; }
  bool FloatingBarHasFrame() const override { return true; }
  void DrawSplitArrowBackground(HDC DC, const TdxBarItemPaintInfo& Item, HBRUSH Brush, TRect R) const override;
  void DrawComboButtonFrame(HDC DC, const TdxBarItemPaintInfo& Item, TRect& R) const override;
  void DrawDropDownListBorder(HDC DC, const TRect& R, TColor Color) const override;
  bool SubMenuFramesRecentGroups() const override { return true; }
  TRect SubMenuClientMargins(const TdxBarControlPaintInfo& Bar) const override;
  bool ProgressIsSegmented() const override { return true; }
  int SubMenuTopOffset() const override { return 2; }
  TRect CaptionBorderWidths() const override { return TRect{0, 0, 0, 2}; }
  int GlyphShiftX() const override { return 1; }
  int GlyphShiftY() const override { return 1; }
  int LoweredFrameExtraWidth() const override { return 1; }
  bool UsesMenuItemBrush() const override { return false; }
  void DrawMenuGlyphArea(HDC DC, const TdxBarItemPaintInfo& Item) const override;
  void SubMenuDrawItemFrame(HDC DC, const TdxBarControlPaintInfo& Bar, const TdxBarItemPaintInfo& Item,
                            bool Changes) const override;

 protected:
  // One grip bar across the bar, then kept out of the items' clip region.
  void DrawGripBar(HDC DC, bool Vertical, const TRect& R) const;
};
class TdxBarEnhancedPainter : public TdxBarStandardPainter {
  VAMIRE_CLASS(TdxBarEnhancedPainter, TdxBarStandardPainter)
 public:
  using TdxBarStandardPainter::TdxBarStandardPainter;
  int GripSize() const override { return GripWidth() + GripOffset() + 2; }
  int GripOffset() const override { return 1; }
  int MenuBeginGroupIndent() const override { return 12; }
  void DrawMarkChevrons(HDC DC, bool Horizontal, bool Small, int Offset, int ClientWidth) const override;
  void DrawMarkBackground(HDC DC, const TdxBarControlPaintInfo& Bar, int State, HBRUSH Brush,
                          const TRect& R) const override;
  bool BarAllowsQuickCustomizing() const override { return true; }
  void DrawDockedBarBorder(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const override;
};
// The flat look: no 3D edges; hot and pressed items in a one-pixel highlight
// frame round a tinted fill; menus with a shaded icon column, open toward the
// button that dropped them down. Its tinted brushes are the manager's (made
// from the system colours); a painter without a manager makes its own.
class TdxBarFlatPainter : public TdxBarPainter {
  VAMIRE_CLASS(TdxBarFlatPainter, TdxBarPainter)
 public:
  using TdxBarPainter::TdxBarPainter;
  ~TdxBarFlatPainter() override;
  // The manager whose flat brushes the painter reads; set by the manager that made it.
  void SetBrushOwner(TdxBarManager* AManager) { FBrushOwner = AManager; }
  // Brush 0 border, 1 toolbar, 2 down, 3 down-selected, 4 selected (the manager's order).
  HBRUSH FlatBrush(int Index) const;
  void DrawDropDownFrame(HWND Wnd, bool Sizeable, int Corner, TRect& GripRect, TRect& CloseButtonRect, bool CloseHot,
                         bool ClosePressed) const override;

  int GripSize() const override { return GripWidth() + GripOffset() + 2; }
  int GripOffset() const override { return 1; }
  int ToolbarSeparatorSize() const override { return 5; }
  int ToolbarSeparatorInset() const override { return (ToolbarSeparatorSize() - 1) / 2; }
  int MenuSeparatorHeight() const override { return 5; }
  int MenuBeginGroupIndent() const override { return 8; }
  int SubMenuScrollArrowOffset() const override { return 1; }
  TRect EditTextMargins(bool) const override { return TRect{1, 1, 1, 1}; }
  int MenuItemTextIndent(bool InMenu, int TextSize) const override { return InMenu ? TextSize + 3 : 0; }
  // The upper button one pixel taller.
  void CalcSpinEditParts(const TRect& Item, bool InMenu, std::vector<TRect>& Parts) const override;
  bool HasFlatLook() const override { return true; }
  int MenuReferenceTextSize() const override { return 20; }
  bool PaintsFlatItems() const override { return true; }
  int SubMenuTopOffset() const override { return 1; }
  void DrawScrollButtonSeparator(HDC, const TRect&, bool, bool) const override {}
  bool UseGrayGlyphsWhenDisabled() const override { return true; }
  bool GlyphHighlightShadow() const override { return true; }
  int LoweredFrameExtraWidth() const override { return 1; }
  int LargeButtonGlyphSpace(TdxBarManager* AManager) const override;
  int ButtonGlyphSize(TdxBarManager* AManager) const override;
  void AdjustMenuItemHeight(int& Height) const override { Height += 2; }
  void AdjustItemSize(TSize& Size) const override { Size.cx += 9; }
  int SubMenuCheckSize(int Size) const override;
  int SubMenuTearOffAreaSize(int TearOffCaptionHeight) const override { return TearOffCaptionHeight + 1; }
  int MenuItemTextHeight(HDC DC) const override { return TdxBarPainter::MenuItemTextHeight(DC) + 1; }
  // A menu edit's caption starts where the menu's item texts start.
  int EditMenuCaptionMargin(const TdxBarItemPaintInfo& Item) const override;
  int EditCaptionMargin(const TdxBarItemPaintInfo&) const override { return 6; }
  int EditCaptionRightMargin() const override { return 5; }
  TRect EditMenuGlyphMargins(const TdxBarItemPaintInfo&) const override { return TRect{7, 0, 0, 0}; }
  bool PushButtonsFlat() const override { return true; }
  bool ProgressIsSegmented() const override { return true; }
  int HeaderExtraSize() const override { return 9; }
  // A selected header shows the selected text only on a coloured face; on a
  // white face its text stays the flat one.
  bool HeaderTextSelected(const TdxBarItemPaintInfo& Item) const override {
    return Item.Selected && FlatStyleOnColouredFace();
  }
  bool HeaderFlatText(const TdxBarItemPaintInfo& Item) const override {
    return !Item.Selected || !FlatStyleOnColouredFace();
  }
  int QuickCustItemTextOffset() const override { return 1; }
  TColor CaptionColor(bool Active) const override;
  TColor MarkArrowColor(int State) const override;
  int MarkElementColor(int State) const override;
  int SubItemArrowOffset(int FontHeight, bool LargeMenu) const override;
  TColor ComboArrowColor(const TdxBarItemPaintInfo& Item) const override;

  HBRUSH ToolbarBrush() const override { return FlatBrush(1); }
  // A main menu and a status bar keep the plain face under their items.
  HBRUSH BarBrush(TCustomdxBarControl* ABarControl) const override;
  HBRUSH DownBrush() const override { return FlatBrush(2); }
  HBRUSH DownSelectedBrush() const override { return FlatBrush(3); }
  HBRUSH SelectedBrush() const override { return FlatBrush(4); }
  HBRUSH MenuItemBrush() const override { return GetSysColorBrush(COLOR_WINDOW); }
  HBRUSH QuickCustomizingBrush(TCustomdxBarControl*) const override { return GetSysColorBrush(COLOR_WINDOW); }
  HBRUSH GlyphBackgroundBrush(const TdxBarItemPaintInfo& Item) const override;
  HBRUSH ItemBackgroundBrush(const TdxBarItemPaintInfo& Item) const override;
  HBRUSH ComboButtonBrush(const TdxBarItemPaintInfo& Item) const override;

  void DrawCheckMarkGlyph(HDC DC, const TPoint& P, int Scale, TColor Color, bool Enabled) const override;
  void DrawSelectionBackground(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const override;
  void DrawGlyphFrame(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const override;
  void DrawMenuGlyphArea(HDC DC, const TdxBarItemPaintInfo& Item) const override;
  void DrawLoweredFrame(HDC DC, TRect& R) const override;
  void DrawEditFrame(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const override;
  void DrawEditBorder(HDC DC, const TdxBarItemPaintInfo& Item, bool EditActive, TRect& R) const override;
  void DrawSplitArrowBackground(HDC DC, const TdxBarItemPaintInfo& Item, HBRUSH Brush, TRect R) const override;
  void DrawComboButtonFrame(HDC DC, const TdxBarItemPaintInfo& Item, TRect& R) const override;
  void DrawSpinArrow(HDC DC, const TRect& R, int ArrowSize, bool Up, bool Enabled, bool Selected) const override;
  void DrawExpandButtonFrame(HDC DC, const TRect& R, HBRUSH LightBrush) const override;
  void DrawPushButton(HDC DC, TdxBarManager* AManager, const TRect& R, const String& Caption,
                      bool Pressed) const override;
  void DrawStaticBorder(HDC DC, const TdxBarItemPaintInfo& Item, TRect& R) const override;
  TRect QuickCustItemCheckRect(const TRect& Item) const override;
  void DrawQuickCustItemCheck(HDC DC, const TRect& R, bool Checked, const TRect& GlyphRect,
                              HBRUSH HotBrush) const override;
  // Outside menus an item that is not lit shows the bar's own background under it.
  bool FillsItemBackgroundSolid(const TdxBarItemPaintInfo& Item) const override;
  void FillItemBackground(HDC DC, const TdxBarItemPaintInfo& Item, HBRUSH Brush, bool Solid,
                          const TRect& R) const override;
  bool EditMarginSolid(const TdxBarItemPaintInfo& Item) const override {
    return Item.InMenu && (Item.Selected || Item.NonRecent);
  }
  HBRUSH EditCaptionBrush(const TdxBarItemPaintInfo& Item) const override {
    return Item.InMenu && Item.Selected && Item.SelectedBrush ? Item.SelectedBrush : Item.BarBrush;
  }
  // The flat arrow stays where it is when pressed.
  int SpinArrowPressedShift() const override { return 0; }

  int FloatingCaptionTextLeft(const TdxBarControlPaintInfo& Bar, TRect& Text) const override;
  void DrawCaptionButtonGlyph(HDC DC, const TdxBarControlPaintInfo& Bar, int State, const TRect& R,
                              TColor Color) const override;
  void DrawToolbarSeparator(HDC DC, const TdxBarControlPaintInfo& Bar, bool HorizontalLine, HBRUSH Brush,
                            const TRect& R) const override;
  void DrawFloatingCloseButton(HDC DC, const TdxBarControlPaintInfo& Bar, bool Pressed,
                               const TRect& R) const override;
  void DrawDockedBarBorder(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const override;
  void DrawFloatingBarBorder(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const override;
  void DrawMDIButton(HDC DC, int Kind, int State, bool FlatClose, const TRect& R) const override;
  void DrawMarkBackground(HDC DC, const TdxBarControlPaintInfo& Bar, int State, HBRUSH Brush,
                          const TRect& R) const override;

  TRect SubMenuItemIconRect(const TdxBarItemPaintInfo& Item) const override;
  TRect SubMenuItemTextRect(const TdxBarItemPaintInfo& Item) const override;
  int SubMenuItemTextIndent(const TdxBarItemPaintInfo& Item) const override {
    return TdxBarPainter::SubMenuItemTextIndent(Item) + 6;
  }
  TRect SubMenuBeginGroupRect(const TRect& Item, bool ChangesRecentGroup) const override;
  TRect SubMenuItemContentRect(const TRect& R) const override;
  void SubMenuDrawBorder(HDC DC, const TdxBarControlPaintInfo& Bar) const override;
  void SubMenuDrawClientBorder(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH MenuBrush,
                               const TRect& R) const override;
  void SubMenuDrawTearOffBar(HDC DC, bool Active, const TRect& R) const override;
  void SubMenuDrawBeginGroup(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const override;
  void SubMenuDrawSeparator(HDC DC, const TRect& R) const override;

  // The flat look's own operations.
  // The drop-down part of a split button.
  virtual void DrawSplitArrowFrame(HDC DC, const TdxBarItemPaintInfo& Item, HBRUSH Brush, const TRect& R) const;
  virtual HBRUSH MenuIconColumnBrush() const { return FlatBrush(1); }
  virtual HBRUSH StaticBorderBrush() const { return GetSysColorBrush(COLOR_BTNSHADOW); }
  // OwnerLink: where the element meets its owner, in the DC's coordinates; empty for none.
  virtual void DrawDroppedDownFrame(HDC DC, const TRect& R, const TRect& OwnerLink) const;
  // The element's border, left open where it meets its owner.
  virtual void DrawOwnerFrame(HDC DC, const TRect& R, const TRect& OwnerLink) const;
  // Where a dropped-down item's frame R stays open toward its menu: the edge row on the
  // menu's side, less a pixel at each end; below (beside, on vertical bars) when unknown.
  static TRect DroppedDownOwnerLink(const TdxBarItemPaintInfo& Item, const TRect& R);
  virtual void DrawOwnerBorder(HDC DC, const TRect& R) const;
  virtual void FillOwnerLink(HDC DC, const TRect& OwnerLink) const;
  virtual TColor FlatSeparatorColor() const { return clBtnShadow; }

 protected:
  // A combo button that is not selected: a frame in the edit's colour (the bar's brush when
  // disabled), the column left of it too.
  void FrameComboButtonInEditBrush(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const;

 private:
  TdxBarManager* FBrushOwner = nullptr;
  mutable HBRUSH FOwnBrushes[5] = {};
};
// The Office 11 look: gradient docks and toolbars with rounded corners,
// dotted grips, menus with a gradient icon column, hot and pressed gradients;
// every colour from the look-and-feel's Office 11 colour set.
class TdxBarOffice11Painter : public TdxBarFlatPainter {
  VAMIRE_CLASS(TdxBarOffice11Painter, TdxBarFlatPainter)
 public:
  using TdxBarFlatPainter::TdxBarFlatPainter;
  TColor ItemTextColor(bool Selected, bool Flat) const override;
  void ItemDisabledTextColors(bool Selected, bool Flat, TColor& First, TColor& Second) const override;
  bool UseFadedDisabledImages(TdxBarManager*) const override { return true; }
  bool NonRecentKeepsMenuBrush() const override { return true; }
  TColor CaptionColor(bool Active) const override;
  TColor CaptionTextColor() const override;
  TColor MarkArrowColor(int State) const override;
  bool UseGrayGlyphsWhenDisabled() const override { return false; }
  bool GlyphHighlightShadow() const override { return false; }
  bool ButtonCanShowPushed() const override;
  int GripOffset() const override { return TdxBarFlatPainter::GripOffset() + GripExtraOffset(); }
  int FloatingFrameWidth() const override { return 3; }
  int FloatingFrameHeight() const override { return 3; }
  int GriplessIndent() const override { return 2; }
  bool UsesNativeGlyphFrame() const override { return true; }
  HBRUSH BarControlBrush(TCustomdxBarControl*) const override;
  HBRUSH ToolbarBrush() const override;
  HBRUSH MenuItemBrush() const override { return ToolbarBrush(); }
  HBRUSH QuickCustomizingBrush(TCustomdxBarControl*) const override { return ToolbarBrush(); }
  void FillBarClientExtra(HDC DC, const TdxBarControlPaintInfo& Bar) const override;
  HBRUSH DownBrush() const override;
  HBRUSH DownSelectedBrush() const override;
  HBRUSH SelectedBrush() const override;
  HBRUSH ItemBackgroundBrush(const TdxBarItemPaintInfo& Item) const override;
  HBRUSH ComboButtonBrush(const TdxBarItemPaintInfo& Item) const override;
  HBRUSH MenuIconColumnBrush() const override { return ToolbarBrush(); }
  // In menus only a selected row is filled solid: the gradient column shows under the others.
  bool FillsItemBackgroundSolid(const TdxBarItemPaintInfo& Item) const override;
  HBRUSH StaticBorderBrush() const override;
  int ComboDropDownButtonWidth(int) const override { return 13; }
  TRect EditTextMargins(bool) const override { return TRect{1, 1, 1, 1}; }
  TColor DisabledEditBackgroundColor(HBRUSH) const override { return TColor(ColorToRGB(clBtnFace)); }
  TColor DisabledEditTextColor() const override;
  TColor FlatSeparatorColor() const override;
  HBRUSH HeaderBrush() const override;
  // Where the manager can use themes, the visual-styles push button.
  void DrawPushButton(HDC DC, TdxBarManager* AManager, const TRect& R, const String& Caption,
                      bool Pressed) const override;
  TColor PushButtonHeaderColor() const override;
  bool EditCaptionSolid(const TdxBarItemPaintInfo& Item) const override { return Item.InMenu && Item.Selected; }
  bool EditMarginSolid(const TdxBarItemPaintInfo& Item) const override { return Item.InMenu && Item.Selected; }
  void DrawEditButtonBackground(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const override;
  void DrawSubMenuArrow(HDC DC, const TRect& R, int Direction, int Size, TColor Color, bool Enabled,
                        bool Selected) const override;
  bool SubMenuHasSideBand() const override { return true; }
  int SubMenuTearOffAreaSize(int TearOffCaptionHeight) const override { return TearOffCaptionHeight + 5; }
  TRect SubMenuItemContentRect(const TRect& R) const override {
    return TRect{R.Left + 2, R.Top + 4, R.Right - 2, R.Bottom - 4};
  }
  // A docked main-menu bar is 2 pixels deep across the bar only.
  TRect DockedBorderWidths(TdxBar* ABar, TdxBarDockingStyle AStyle) const override;
  TRect DockedBarFrameWidths(TdxBar* ABar, TdxBarDockingStyle AStyle) const override {
    return DockedBorderWidths(ABar, AStyle);
  }
  TColor ComboArrowColor(const TdxBarItemPaintInfo& Item) const override;
  int EditCaptionMargin(const TdxBarItemPaintInfo& Item) const override;
  TRect EditMenuGlyphMargins(const TdxBarItemPaintInfo& Item) const override;
  int ProgressMenuIndent(const TdxBarItemPaintInfo& Item) const override;

  void DrawSelectionBackground(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const override;
  void DrawGlyphFrame(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const override;
  void DrawMenuGlyphArea(HDC DC, const TdxBarItemPaintInfo& Item) const override;
  void DrawEditFrame(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const override;
  void DrawEditBorder(HDC DC, const TdxBarItemPaintInfo& Item, bool EditActive, TRect& R) const override;
  void DrawComboButtonFrame(HDC DC, const TdxBarItemPaintInfo& Item, TRect& R) const override;
  void DrawDropDownListBorder(HDC DC, const TRect& R, TColor Color) const override;
  void DrawSplitArrowFrame(HDC DC, const TdxBarItemPaintInfo& Item, HBRUSH Brush, const TRect& R) const override;
  void DrawQuickCustItemCheck(HDC DC, const TRect& R, bool Checked, const TRect& GlyphRect,
                              HBRUSH HotBrush) const override;
  void DrawOwnerBorder(HDC DC, const TRect& R) const override;
  void FillOwnerLink(HDC DC, const TRect& OwnerLink) const override;

  // The gradient runs along the dock's side; a dock's kept bitmap holds it once drawn.
  void FillDockBackground(HDC DC, const TdxBarDockPaintInfo& Dock, const TRect& R, const TRect& Origin, TColor Color,
                          HBRUSH Brush) const override;
  void FillDockedBarBackground(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const override;
  void FillFloatingBarBackground(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH Brush,
                                 const TRect& R) const override;
  void DrawToolbarSeparator(HDC DC, const TdxBarControlPaintInfo& Bar, bool HorizontalLine, HBRUSH Brush,
                            const TRect& R) const override;
  void DrawCaptionButtonBackground(HDC DC, const TdxBarControlPaintInfo& Bar, int State,
                                   const TRect& R) const override;
  void DrawDockedBarBorder(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const override;
  void DrawFloatingBarBorder(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const override;
  void DrawFloatingCaption(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH Brush, const TRect& R) const override;
  void DrawMarkBackground(HDC DC, const TdxBarControlPaintInfo& Bar, int State, HBRUSH Brush,
                          const TRect& R) const override;
  // The customize glyph and the chevrons, each first in the shadow colour a pixel right and down.
  void DrawMark(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R, bool Horizontal, bool QuickCustomizing,
                bool HasHiddenLinks, int ClientWidth, int State) const override;

  void SubMenuFillBackground(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH Brush, const TRect& R) const override;
  void SubMenuDrawBorder(HDC DC, const TdxBarControlPaintInfo& Bar) const override;
  void SubMenuDrawClientBorder(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH MenuBrush,
                               const TRect& R) const override;
  void SubMenuDrawTearOffBar(HDC DC, bool Active, const TRect& R) const override;

  // The Office 11 look's own operations.
  // Vertical: the dots form a column (a grip across a horizontal bar).
  virtual void DrawGripDots(HDC DC, const TRect& R, bool Vertical) const;
  virtual int GripExtraOffset() const { return 2; }
  // The two ends of a hot or pressed item's gradient (leading edge first).
  virtual void HotAndPressedColors(const TdxBarItemPaintInfo& Item, bool Pressed, bool Selected, TColor& Color1,
                                   TColor& Color2) const;
  ~TdxBarOffice11Painter() override;

 protected:
  // A solid brush of a colour, kept while the painter lives.
  HBRUSH ColorBrush(TColor Color) const;

 private:
  mutable std::vector<std::pair<COLORREF, HBRUSH>> FColorBrushes;
};
// The visual-styles look: buttons, separators, grips, combo and spin buttons,
// edit borders, progress bars and caption buttons are theme parts. Made only
// while themes are usable; each construction measures the theme's metrics
// again, so the painter made after a theme change sees the new ones.
class TdxBarXPPainter : public TdxBarPainter {
  VAMIRE_CLASS(TdxBarXPPainter, TdxBarPainter)
 public:
  explicit TdxBarXPPainter(TcxCustomLookAndFeelPainter* ASkinPainter);
  // Theme states of the parts the look draws (1 normal, 2 hot, 3 pressed, 4 disabled, 5 checked).
  static int ButtonThemeState(const TdxBarItemPaintInfo& Item);
  static int SplitArrowThemeState(const TdxBarItemPaintInfo& Item);
  // Whether a dock row draws its highlight line (leading edge) and shadow line (trailing edge).
  static void DockRowLines(TdxBarDockingStyle Style, int Row, int RowCount, bool& Highlight, bool& Shadow);
  // The themed push button, its caption drawn by the given painter: the Office 11 look
  // draws its push buttons so too while themes can be used.
  static void DrawThemedPushButton(const TdxBarPainter& Painter, HDC DC, const TRect& R, const String& Caption,
                                   bool Pressed);

  void DrawGlyphFrame(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const override;
  void DrawCheckMarkGlyph(HDC DC, const TPoint& P, int Scale, TColor Color, bool Enabled) const override;
  bool UseFadedDisabledImages(TdxBarManager*) const override { return true; }
  bool SubItemArrowAlwaysShown(const TdxBarItemPaintInfo& Item) const override { return Item.MainMenuSubItem; }
  void DrawMarkBackground(HDC DC, const TdxBarControlPaintInfo& Bar, int State, HBRUSH Brush,
                          const TRect& R) const override;
  int FloatingCaptionTextLeft(const TdxBarControlPaintInfo& Bar, TRect& Text) const override;
  int EllipsisDotOffset(int DotSize) const override { return 2 * DotSize; }
  void DrawEllipsisDot(HDC DC, const TRect& R, bool Enabled, bool Selected) const override;
  void DrawMenuGlyphArea(HDC DC, const TdxBarItemPaintInfo& Item) const override;
  HBRUSH GlyphBackgroundBrush(const TdxBarItemPaintInfo& Item) const override;
  int GlyphShiftX() const override { return 1; }
  int GlyphShiftY() const override { return 1; }
  void OffsetPressedContent(const TdxBarItemPaintInfo& Item, TRect& R) const override;
  bool UseGrayGlyphsWhenDisabled() const override { return true; }
  int GripOffset() const override { return 0; }
  int GripSize() const override { return GripWidth() + GripOffset() + 2; }
  int GripWidth() const override;
  int LargeButtonGlyphSpace(TdxBarManager* AManager) const override;
  int ButtonGlyphSize(TdxBarManager* AManager) const override;
  void FillDockBackground(HDC DC, const TdxBarDockPaintInfo& Dock, const TRect& R, const TRect& Origin, TColor Color,
                          HBRUSH Brush) const override;
  bool UsesNativeGlyphFrame() const override { return true; }
  HBRUSH ToolbarBrush() const override;
  HBRUSH DownSelectedBrush() const override { return GetSysColorBrush(COLOR_BTNFACE); }
  HBRUSH SelectedBrush() const override { return GetSysColorBrush(COLOR_HIGHLIGHT); }
  int ComboDropDownButtonWidth(int) const override;
  int ToolbarSeparatorInset() const override { return (ToolbarSeparatorSize() - 1) / 2; }
  int ToolbarSeparatorSize() const override;
  int DockedBarFrameWidth() const override { return 0; }
  void FillFloatingCaption(HDC DC, HBRUSH Brush, const TRect& R) const override;
  bool FloatingCaptionUsesTheme() const override { return true; }
  TSize CaptionButtonSize() const override;
  void DrawToolbarSeparator(HDC DC, const TdxBarControlPaintInfo& Bar, bool HorizontalLine, HBRUSH Brush,
                            const TRect& R) const override;
  void DrawFloatingCloseButton(HDC DC, const TdxBarControlPaintInfo& Bar, bool Pressed,
                               const TRect& R) const override;
  void DrawDockedBarBorder(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const override;
  void DrawFloatingBarBorder(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const override;
  void DrawMDIButton(HDC DC, int Kind, int State, bool FlatClose, const TRect& R) const override;
  int QuickCustItemTextOffset() const override { return 1; }
  bool UsesFlatPopupLook() const override { return true; }
  int ButtonHeightPadding() const override;
  int ButtonWidthPadding() const override { return ButtonHeightPadding(); }
  void AdjustMenuItemHeight(int& Height) const override { ++Height; }
  void DrawItemArrow(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const override;
  void DrawSplitArrowBackground(HDC DC, const TdxBarItemPaintInfo& Item, HBRUSH Brush, TRect R) const override;
  int EditButtonGap() const override { return 0; }
  void DrawComboButton(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const override;
  int SubMenuScrollArrowOffset() const override { return 1; }
  TRect SubMenuBeginGroupRect(const TRect& Item, bool ChangesRecentGroup) const override;
  int MenuSeparatorHeight() const override;
  int SubMenuTearOffAreaSize(int TearOffCaptionHeight) const override { return TearOffCaptionHeight + 1; }
  void SubMenuDrawBeginGroup(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const override;
  void SubMenuDrawSeparator(HDC DC, const TRect& R) const override;
  void SubMenuDrawBorder(HDC DC, const TdxBarControlPaintInfo& Bar) const override;
  void SubMenuDrawClientBorder(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH MenuBrush,
                               const TRect& R) const override;
  TRect SubMenuItemContentRect(const TRect& R) const override { return Shrunk2(R); }
  HBRUSH MenuItemBrush() const override { return GetSysColorBrush(COLOR_MENU); }
  TColor EditBackgroundColor() const override;
  TColor DisabledEditBackgroundColor(HBRUSH BarBrush) const override;
  TColor EditTextColor() const override;
  TColor DisabledEditTextColor() const override;
  TRect EditTextMargins(bool InMenu) const override;
  void DrawEditBorder(HDC DC, const TdxBarItemPaintInfo& Item, bool EditActive, TRect& R) const override;
  bool EditMarginSolid(const TdxBarItemPaintInfo& Item) const override {
    return Item.InMenu && (Item.Selected || Item.NonRecent);
  }
  int SeparatorLineSize() const override { return MenuSeparatorHeight(); }
  TRect SpinButtonMargins() const override { return TRect{0, 0, 0, 0}; }
  void DrawSpinButton(HDC DC, const TdxBarItemPaintInfo& Item, int Button, int State,
                      const TRect& R) const override;
  bool PushButtonsFlat() const override { return true; }
  void DrawPushButton(HDC DC, TdxBarManager* AManager, const TRect& R, const String& Caption,
                      bool Pressed) const override;
  int ProgressMinThickness() const override;
  void DrawProgress(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const override;
  int DropDownSysPanelHeight() const override;
  void DrawDropDownFrame(HWND Wnd, bool Sizeable, int Corner, TRect& GripRect, TRect& CloseButtonRect, bool CloseHot,
                         bool ClosePressed) const override;

 private:
  static TRect Shrunk2(const TRect& R) { return TRect{R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2}; }
};
// The XP look's unit-level brush goes with the bar library's unit.
void dxBarXPFreeResources();

// The skin look: bars, docks, menus and items from the elements of the
// look-and-feel's skin, looked up again at every use, so that a skin change
// shows at the next paint. Without skin information every element is absent
// and each operation falls back to the base drawing. The last eight bar
// backgrounds drawn are kept, so repainting a bar does not render them again.
class TdxBarSkinPainter : public TdxBarPainter {
  VAMIRE_CLASS(TdxBarSkinPainter, TdxBarPainter)
 public:
  explicit TdxBarSkinPainter(TcxCustomLookAndFeelPainter* ASkinPainter);
  ~TdxBarSkinPainter() override;
  // The skin's element table, or null (no skin painter, or one not registered).
  TdxSkinInfo* SkinInfo() const;
  TdxSkinElement* Element(TdxSkinElementSlot ASlot) const;
  // The element of a bar control's background, and the one its texts and
  // drop-down look follow; TdxSkinElementSlot::None for none.
  static TdxSkinElementSlot BarElementSlot(const TdxBarControlPaintInfo& Bar);
  static TdxSkinElementSlot TextElementSlot(const TdxBarControlPaintInfo& Bar);
  // The skin state (a TdxSkinElementState) of a selected or down item outside menus.
  static int LinkState(const TdxBarItemPaintInfo& Item);
  TdxSkinElementCacheList* BarElementCache() const { return FBarCache.get(); }
  // The pictures of the small elements a bar repaints as they were: grips,
  // marks, separators and the frames of items that stay down.
  TdxSkinElementCacheList* ItemElementCache() const { return FItemCache.get(); }
  // Draws an element in a state (a TdxSkinElementState); false when the skin lacks it.
  bool DrawElement(HDC DC, TdxSkinElementSlot ASlot, const TRect& R, int AState = 0, int AImageIndex = 0) const;

  bool BarNeedsDoubleBuffer() const override { return true; }
  // Its marks and MDI buttons fade between their normal and hot elements.
  bool SupportsFading() const override { return true; }
  void DrawGlyphFrame(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const override;
  void DrawMenuCheckMark(HDC DC, const TRect& GlyphRect, int FontPoints, TColor Color, bool Enabled) const override;
  void ItemDisabledTextColors(bool Selected, bool Flat, TColor& First, TColor& Second) const override;
  // The text colour of the element of the item's bar ("TextColorHot" for a selected item).
  TColor ItemTextColor(bool Selected, bool Flat) const override;
  void ItemTextColors(bool Enabled, bool Selected, bool Flat, TColor& First, TColor& Second,
                      const TdxBarItemControl* AItemControl = nullptr) const override;
  bool ItemArrowUsesTextColor() const override { return true; }
  void FillBarBackgroundFromDock(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& Origin,
                                 const TRect& R) const override;
  TColor CaptionTextColor() const override;
  void DrawMarkBackground(HDC DC, const TdxBarControlPaintInfo& Bar, int State, HBRUSH Brush,
                          const TRect& R) const override;
  void DrawMark(HDC, const TdxBarControlPaintInfo&, const TRect&, bool, bool, bool, int, int) const override {}
  int FloatingCaptionTextLeft(const TdxBarControlPaintInfo& Bar, TRect& Text) const override;
  void DrawExpandArrows(HDC DC, const TRect& R, int Size, bool Selected) const override;
  void DrawExpandButtonFrame(HDC DC, const TRect& R, HBRUSH LightBrush) const override;
  // The content offset of the element the bar's control is drawn with; none without it.
  TRect DockedBorderWidths(TdxBar* ABar, TdxBarDockingStyle AStyle) const override;
  // The border widths with the grip's room at the leading side.
  TRect DockedBarFrameWidths(TdxBar* ABar, TdxBarDockingStyle AStyle) const override;
  int PopupBorderWidth() const override { return 1; }
  void DrawMenuGlyphArea(HDC DC, const TdxBarItemPaintInfo& Item) const override;
  bool UseGrayGlyphsWhenDisabled() const override { return true; }
  bool HasFlatLook() const override { return true; }
  int FloatingFrameWidth() const override { return 2; }
  int FloatingFrameHeight() const override { return 2; }
  int GripSize() const override { return GripWidth(); }
  int GripWidth() const override;
  int MenuBeginGroupIndent() const override;
  void FillDockBackground(HDC DC, const TdxBarDockPaintInfo& Dock, const TRect& R, const TRect& Origin, TColor Color,
                          HBRUSH Brush) const override;
  bool UsesNativeGlyphFrame() const override { return true; }
  int DockRowSpacing() const override { return 1; }
  void FillDockedBarBackground(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const override;
  void FillFloatingBarBackground(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH Brush,
                                 const TRect& R) const override;
  int ComboDropDownButtonWidth(int Value) const override { return Value + 11; }
  int ToolbarSeparatorSize() const override;
  void FillFloatingCaption(HDC DC, HBRUSH Brush, const TRect& R) const override;
  bool FloatingCaptionUsesTheme() const override { return true; }
  void DrawToolbarSeparator(HDC DC, const TdxBarControlPaintInfo& Bar, bool HorizontalLine, HBRUSH Brush,
                            const TRect& R) const override;
  void DrawFloatingCloseButton(HDC DC, const TdxBarControlPaintInfo& Bar, bool Pressed,
                               const TRect& R) const override;
  void DrawCaptionButtonGlyph(HDC DC, const TdxBarControlPaintInfo& Bar, int State, const TRect& R,
                              TColor Color) const override;
  void DrawDockedBarBorder(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const override;
  void DrawFloatingBarBorder(HDC DC, const TdxBarControlPaintInfo& Bar, const TRect& R) const override;
  void DrawMDIButton(HDC DC, int Kind, int State, bool FlatClose, const TRect& R) const override;
  int MarkSize() const override;
  int StatusBarTopSpace() const override { return 0; }
  int QuickCustItemTextOffset() const override { return 1; }
  bool FillsItemBackgroundSolid(const TdxBarItemPaintInfo&) const override { return false; }
  // Not solid: the bar's or menu's own picture behind the item.
  void FillItemBackground(HDC DC, const TdxBarItemPaintInfo& Item, HBRUSH Brush, bool Solid,
                          const TRect& R) const override;
  bool ArrowDrawnInverted(const TdxBarItemPaintInfo&) const override { return false; }
  bool SplitButtonIsFlat() const override { return false; }
  void AdjustMenuItemHeight(int& Height) const override { Height += 5; }
  void DrawSplitArrowBackground(HDC DC, const TdxBarItemPaintInfo& Item, HBRUSH Brush, TRect R) const override;
  int EditButtonGap() const override { return 0; }
  bool SubMenuHasSideBand() const override { return true; }
  int SubMenuScrollArrowOffset() const override { return 1; }
  // Menu texts keep the flat look's distance from the icon column.
  int SubMenuItemTextIndent(const TdxBarItemPaintInfo& Item) const override;
  int MenuSeparatorHeight() const override;
  int SeparatorLineSize() const override { return MenuSeparatorHeight(); }
  void CalcMenuArrowMetrics(HDC DC, int TextSize, int& ArrowWidth, int& ArrowHeight) const override;
  void SubMenuDrawSeparator(HDC DC, const TRect& R) const override;
  // A group's band lies wholly above its first item; its line starts under the texts.
  TRect SubMenuBeginGroupRect(const TRect& Item, bool ChangesRecentGroup) const override;
  void SubMenuDrawBeginGroup(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const override;
  void SubMenuFillBackground(HDC DC, const TdxBarControlPaintInfo& Bar, HBRUSH Brush, const TRect& R) const override;
  int SpinButtonWidth(int) const override { return 17; }
  int EllipsisButtonWidth(int) const override { return 17; }
  // The text reaches the buttons: the skin's buttons carry their own margins.
  void CalcSpinEditParts(const TRect& Item, bool InMenu, std::vector<TRect>& Parts) const override;
  int ProgressMinThickness() const override { return 24; }
  int ProgressMenuIndent(const TdxBarItemPaintInfo& Item) const override;
  // In menus an edit's caption lines up with the items' texts.
  int EditCaptionMargin(const TdxBarItemPaintInfo& Item) const override;
  // Combo, spin and ellipsis buttons and progress bars are the skin painter's own.
  void DrawComboButton(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const override;
  void DrawSpinButton(HDC DC, const TdxBarItemPaintInfo& Item, int Button, int State,
                      const TRect& R) const override;
  void DrawEllipsisButton(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const override;
  void DrawProgressBackground(HDC DC, const TdxBarItemPaintInfo& Item, TRect& R) const override;
  void FillProgressPart(HDC DC, HBRUSH Brush, const TRect& R) const override;
  TColor ScreenTipDescriptionColor() const override;
  TColor ScreenTipHeaderColor() const override;
  int ScreenTipFooterLineHeight() const override;
  void DrawScreenTipBackground(HDC DC, const TRect& R) const override;
  void DrawScreenTipFooterLine(HDC DC, const TRect& R) const override;
  TdxBarCustomHintViewInfo* CreateHintViewInfo(TdxBarManager* AManager, const String& AHint,
                                               const String& AShortCut, TdxBarScreenTip* AScreenTip) const override;
  // Edits: colours and border from the skin painter, the bar's picture around them.
  TColor EditBackgroundColor() const override;
  TColor DisabledEditBackgroundColor(HBRUSH BarBrush) const override;
  TColor EditTextColor() const override;
  TColor DisabledEditTextColor() const override;
  TRect EditTextMargins(bool InMenu) const override { return InMenu ? TRect{1, 2, 1, 2} : TRect{1, 1, 1, 1}; }
  void DrawEditBorder(HDC DC, const TdxBarItemPaintInfo& Item, bool EditActive, TRect& R) const override;
  void DrawEditCaptionBackground(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& Caption,
                                 const TRect& Glyph) const override;
  // Edit: the item's edit part, which keeps its own look under the selected row.
  void DrawEditMenuSelection(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R, const TRect& Edit) const override;
  bool EditCaptionSolid(const TdxBarItemPaintInfo&) const override { return false; }
  bool EditMarginSolid(const TdxBarItemPaintInfo&) const override { return false; }
  bool EditHasInnerGlyph() const override { return true; }
  TRect EditGlyphMargins() const override;
  TRect SpinButtonMargins() const override { return EditGlyphMargins(); }
  void ClearEditBorder(HDC DC, HBRUSH BarBrush, const TRect& R) const override;
  void FillSpinBackground(HDC DC, const TdxBarItemPaintInfo& Item, const TRect& R) const override;
  TRect CalcSpinTextRect(const TRect& Item) const override { return Item; }
  // Push buttons, separator captions, labels on a status bar and group headers.
  bool PushButtonsFlat() const override { return true; }
  void DrawPushButton(HDC DC, TdxBarManager* AManager, const TRect& R, const String& Caption,
                      bool Pressed) const override;
  TColor PushButtonHeaderColor() const override;
  void DrawSeparatorCaption(HDC DC, const TdxBarItemPaintInfo& Item) const override;
  void DrawStaticBackground(HDC DC, const TdxBarItemPaintInfo& Item, bool Pushed) const override;
  // On a status bar a label's border is the skin's static link element.
  TRect StaticBorderWidths(const TdxBarItemPaintInfo& Item) const override;
  void DrawStaticBorder(HDC DC, const TdxBarItemPaintInfo& Item, TRect& R) const override;
  bool HeaderFlatText(const TdxBarItemPaintInfo&) const override { return false; }
  void DrawHeaderBackground(HDC DC, const TdxBarItemPaintInfo& Item) const override;
  TSize SizeGripSize() const override;
  void PaintSizeGrip(HDC DC, const TRect& R) const override;
  // An element drawn over R grown by its content offset, clipped to R: only its inside shows.
  bool DrawElementInside(HDC DC, TdxSkinElementSlot ASlot, const TRect& R, int AState = 0) const;

 private:
  // The skin look-and-feel painter, null without one.
  const TcxCustomLookAndFeelPainter* LookAndFeelPainter() const;
  // An editor button of the skin painter drawn on the shared paint canvas (state 1..4 as TcxButtonState).
  bool PaintEditButton(HDC DC, const TRect& R, int Kind, int State) const;
  // The text colour of an element, "TextColorHot" when selected; clDefault when not defined.
  TColor ElementTextColor(TdxSkinElementSlot ASlot, bool Selected) const;
  // The customize element of a bar and its grip element.
  TdxSkinElementSlot MarkSlot(const TdxBarControlPaintInfo& Bar) const;
  TdxSkinElementSlot GripSlot(const TdxBarControlPaintInfo& Bar) const;
  // The dock behind a bar first when the element is missing or lets it show through.
  void DrawBehind(HDC DC, const TdxBarControlPaintInfo& Bar, TdxSkinElement* AElement, const TRect& R) const;
  // The background of a docked bar with its grip and mark (unless Partial).
  void DrawBarBackgroundOf(HDC DC, const TdxBarControlPaintInfo& Bar, bool Partial) const;
  std::unique_ptr<TdxSkinElementCacheList> FBarCache;
  std::unique_ptr<TdxSkinElementCacheList> FItemCache;
};

// The painter class of the skin style: the standard painter until the skin
// bar painter's unit files its own.
TdxBarPainterClass dxBarSkinPainterClass();
void SetdxBarSkinPainterClass(TdxBarPainterClass Value);

// --- Items, bars, links, groups and categories (the model the manager owns) ---------------
class TdxBarItemLink;
class TdxBarItemLinks;
class TdxBarComponentList;
class TdxBarItemActionLink;

enum TdxBarItemAlign { iaLeft, iaCenter, iaRight, iaClient };
VAMIRE_ENUM_NAMES(TdxBarItemAlign, L"iaLeft", L"iaCenter", L"iaRight", L"iaClient")
// Scoped: the edit masks have an mkNone of their own.
enum class TdxBarItemMergeKind { mkAdd, mkMergeByCaption, mkNone };
VAMIRE_ENUM_NAMES(TdxBarItemMergeKind, L"mkAdd", L"mkMergeByCaption", L"mkNone")
enum TdxBarPaintStyle { psStandard, psCaption, psCaptionInMenu, psCaptionGlyph };
VAMIRE_ENUM_NAMES(TdxBarPaintStyle, L"psStandard", L"psCaption", L"psCaptionInMenu", L"psCaptionGlyph")
enum TdxBarGlyphLayout { glLeft, glRight, glTop, glBottom };
VAMIRE_ENUM_NAMES(TdxBarGlyphLayout, L"glLeft", L"glRight", L"glTop", L"glBottom")
enum TdxBarUserDefine { udCaption, udGlyph, udPaintStyle, udWidth };
VAMIRE_ENUM_NAMES(TdxBarUserDefine, L"udCaption", L"udGlyph", L"udPaintStyle", L"udWidth")
using TdxBarUserDefines = TSet<TdxBarUserDefine, 4>;
enum TdxBarButtonGroupPosition { bgpNone, bgpStart, bgpMember };
VAMIRE_ENUM_NAMES(TdxBarButtonGroupPosition, L"bgpNone", L"bgpStart", L"bgpMember")
enum TdxBarItemPosition { ipBeginsNewRow, ipBeginsNewColumn, ipContinuesRow };
VAMIRE_ENUM_NAMES(TdxBarItemPosition, L"ipBeginsNewRow", L"ipBeginsNewColumn", L"ipContinuesRow")
enum TdxBarItemRealViewLevel { ivlLargeIconWithText, ivlSmallIconWithText, ivlSmallIcon, ivlControlOnly };
VAMIRE_ENUM_NAMES(TdxBarItemRealViewLevel, L"ivlLargeIconWithText", L"ivlSmallIconWithText", L"ivlSmallIcon",
                  L"ivlControlOnly")
using TdxBarItemViewLevels = TSet<TdxBarItemRealViewLevel, 4>;
enum TdxBarItemOptionValue { ioShowDescriptions, ioShowShortCuts, ioSize };
VAMIRE_ENUM_NAMES(TdxBarItemOptionValue, L"ioShowDescriptions", L"ioShowShortCuts", L"ioSize")
using TdxBarItemOptionValues = TSet<TdxBarItemOptionValue, 3>;
enum TdxBarMenuItemSize { misNormal, misLarge };
VAMIRE_ENUM_NAMES(TdxBarMenuItemSize, L"misNormal", L"misLarge")
enum TdxBarBorderStyle { bbsNone, bbsSingle };
VAMIRE_ENUM_NAMES(TdxBarBorderStyle, L"bbsNone", L"bbsSingle")
// The bar-control kinds a relayout request names: toolbar 0, quick customization 1, sub-menu 2.
using TdxBarControlKinds = TSet<int, 3>;

// The owner of a link collection: a bar, a sub item, a container item or a pop-up menu.
class IdxBarLinksOwner {
 public:
  // May the item be linked here? When not, AErrorText says why.
  virtual bool CanContainItem(TdxBarItem* AItem, String& AErrorText) = 0;
  virtual TComponent* GetInstance() = 0;
  virtual TdxBarItemLinks* GetItemLinks() = 0;

 protected:
  ~IdxBarLinksOwner() = default;
};

// What every object that can be selected while customizing answers (bars,
// links, items, groups, pop-up menus). Destruction means the object itself is
// deleted rather than a link to it. Selection operations: 2 selects
// exclusively; 0 and 2 make the object the design controller's last
// selected; 1 only re-checks the last selection.
class IdxBarSelectableItem {
 public:
  virtual bool CanBeDeleted(bool Destruction) = 0;
  // Frees the object (or what stands for it), clearing Reference first when it goes.
  virtual void DeleteFromSelection(IdxBarSelectableItem*& Reference, bool Destruction) = 0;
  // Takes over one setting of the design controller's customizing link.
  virtual void ExecuteCustomizationAction(int Action) = 0;
  virtual TdxBarManager* GetBarManager() = 0;
  virtual TPersistent* GetInstance() = 0;
  // Adds the objects that contain this one.
  virtual void GetMasterObjects(TList* AList) = 0;
  // Item := the next selectable object after this one (null: none).
  virtual void GetNextSelectableItem(IdxBarSelectableItem*& Item) = 0;
  virtual TPersistent* GetSelectableParent() = 0;
  virtual uint8_t GetSelectionStatus() = 0;
  // Bits of the customizing actions (dxBarCustomizingEntries.h).
  virtual uint16_t GetSupportedActions() = 0;
  virtual void Invalidate() = 0;
  virtual bool IsComplex() = 0;
  virtual bool IsSelected() = 0;
  virtual void SelectComponent(int AOperation) = 0;
  virtual bool SelectParentComponent() = 0;
  virtual void SelectionChanged() = 0;

 protected:
  ~IdxBarSelectableItem() = default;
};
// The selectable object behind a pointer of a designer's selection list, or null.
IdxBarSelectableItem* AsSelectableItem(void* AObject);

// The base of items, groups and pop-up menus: the answers of a component that
// can be selected while customizing, and the lists told of its changes.
class TdxBarComponent : public TComponent, public IdxBarSelectableItem {
  VAMIRE_CLASS(TdxBarComponent, TComponent)
 public:
  explicit TdxBarComponent(TComponent* AOwner) : TComponent(AOwner) {}
  ~TdxBarComponent() override;
  TdxBarManager* BarManager() const { return FBarManager; }
  // Every list that shows the component is told (the whole list with WholeList).
  virtual void ComponentChanged(bool WholeList = false);
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool Value) = 0;
  virtual TdxBarItemVisible Visible() const { return FVisible; }
  virtual void SetVisible(TdxBarItemVisible Value) = 0;
  // --- IdxBarSelectableItem
  bool CanBeDeleted(bool Destruction) override;
  // Frees the component when it may be deleted, clearing the caller's reference first.
  void DeleteFromSelection(IdxBarSelectableItem*& Reference, bool Destruction) override;
  void ExecuteCustomizationAction(int) override {}
  TdxBarManager* GetBarManager() override { return FBarManager; }
  TPersistent* GetInstance() override { return this; }
  void GetMasterObjects(TList* AList) override;
  void GetNextSelectableItem(IdxBarSelectableItem*& Item) override { Item = nullptr; }
  TPersistent* GetSelectableParent() override { return Owner(); }
  uint8_t GetSelectionStatus() override;
  uint16_t GetSupportedActions() override { return 2; }
  void Invalidate() override {}
  bool IsComplex() override { return false; }
  bool IsSelected() override;
  void SelectComponent(int AOperation) override;
  bool SelectParentComponent() override { return false; }
  void SelectionChanged() override {}
  int NotifyListCount() const { return int(FNotifyLists.size()); }

 protected:
  TdxBarManager* FBarManager = nullptr;
  bool FEnabled = true;
  TdxBarItemVisible FVisible = ivAlways;

 private:
  friend class TdxBarComponentList;
  std::vector<TdxBarComponentList*> FNotifyLists;
};

// A list of bar components that tells each member it is listed, so the
// member's changes reach every list that shows it.
class TdxBarComponentList : public TcxComponentList {
  VAMIRE_CLASS(TdxBarComponentList, TcxComponentList)
 public:
  TdxBarComponentList() = default;
  ~TdxBarComponentList() override;
  TdxBarComponent* Items(int Index) const { return static_cast<TdxBarComponent*>(TcxComponentList::Items(Index)); }
  // Told by a member that it changed.
  void ComponentChanged(TdxBarComponent* AComponent, bool WholeList);

 protected:
  void DoNotifyComponent(TComponent* AComponent, TListNotification AAction) override;
  TClass GetAcceptedClass() override { return TdxBarComponent::StaticClass(); }
};

// A list that does not own its objects.
class TdxObjectList : public TObjectList {
  VAMIRE_CLASS(TdxObjectList, TObjectList)
 public:
  TdxObjectList() : TObjectList(false) {}
  // A non-null object not yet listed.
  void AddUnique(TObject* AObject);
  void CopyTo(TObjectList* ADest) const;
  TObject* Last() const { return Count() > 0 ? Items(Count() - 1) : nullptr; }
  TObject* ItemOrNil(int Index) const { return Index >= 0 && Index < Count() ? Items(Index) : nullptr; }
};

// --- Items --------------------------------------------------------------------------------
class TdxBarItem : public TdxBarComponent {
  VAMIRE_CLASS(TdxBarItem, TdxBarComponent)
 public:
  explicit TdxBarItem(TComponent* AOwner);
  ~TdxBarItem() override;
  void BeforeDestruction() override;

  // --- published
  TBasicAction* Action() const;
  void SetAction(TBasicAction* Value);
  TdxBarItemAlign Align() const { return FAlign; }
  void SetAlign(TdxBarItemAlign Value);
  virtual String Caption() const { return FCaption; }
  virtual void SetCaption(const String& Value);
  bool IsCaptionStored() const;
  int Category() const { return FCategory; }
  void SetCategory(int Value);
  // The index alone, the item staying where it is (the categories keep them in step).
  void SetCategoryIndex(int Value) { FCategory = Value; }
  const String& Description() const { return FDescription; }
  void SetDescription(const String& Value);
  bool Enabled() const override;
  void SetEnabled(bool Value) override;
  bool IsEnabledStored() const;
  int HelpContext() const { return FHelpContext; }
  void SetHelpContext(int Value) { FHelpContext = Value; }
  bool IsHelpContextStored() const;
  virtual String Hint() const { return FHint; }
  void SetHint(const String& Value);
  bool IsHintStored() const;
  // Not owned; cleared when the screen tip is freed.
  virtual TdxBarScreenTip* ScreenTip() const { return FScreenTip; }
  void SetScreenTip(TdxBarScreenTip* Value);
  const String& KeyTip() const { return FKeyTip; }
  void SetKeyTip(const String& Value) { FKeyTip = Value; }
  TdxBarItemMergeKind MergeKind() const { return FMergeKind; }
  void SetMergeKind(TdxBarItemMergeKind Value) { FMergeKind = Value; }
  int MergeOrder() const { return FMergeOrder; }
  void SetMergeOrder(int Value) { FMergeOrder = Value < 0 ? 0 : Value; }
  TcxStyle* Style() const;
  void SetStyle(TcxStyle* Value);
  void SetVisible(TdxBarItemVisible Value) override;
  bool IsVisibleStored() const;
  TNotifyEvent OnDestroy;
  // Published by the kinds that show them.
  // The glyphs are made at first need: most items of a form have none.
  virtual TBitmap* Glyph() const;
  void SetGlyph(TBitmap* Value) { Glyph()->Assign(Value); }
  TBitmap* LargeGlyph() const;
  void SetLargeGlyph(TBitmap* Value) { LargeGlyph()->Assign(Value); }
  virtual int ImageIndex() const { return FImageIndex; }
  virtual void SetImageIndex(int Value);
  bool IsImageIndexStored() const;
  int LargeImageIndex() const { return FLargeImageIndex; }
  virtual void SetLargeImageIndex(int Value);
  TdxBarPaintStyle PaintStyle() const { return FPaintStyle; }
  void SetPaintStyle(TdxBarPaintStyle Value);
  uint16_t ShortCut() const { return FShortCut; }
  void SetShortCut(uint16_t Value);
  bool IsShortCutStored() const;
  bool UnclickAfterDoing = false;
  int Width() const { return FWidth; }
  virtual void SetWidth(int Value);
  TdxBarGlyphLayout GlyphLayout() const { return FGlyphLayout; }
  void SetGlyphLayout(TdxBarGlyphLayout Value);
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool Value);
  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(const TNotifyEvent& Value) { FOnClick = Value; }
  bool IsOnClickStored() const;
  // Fired from Loaded.
  TNotifyEvent OnCreate;
  TObject* UserData = nullptr;
  bool Selectable = true;

  // --- kinds' answers
  virtual void BarManagerChanged() {}
  // Kind 0 toolbar (with its bar), 1 menu.
  virtual bool CanBePlacedOn(int APlaceKind, TdxBar* ABar, String& AReason);
  virtual bool SupportsPaintStyle() { return false; }
  virtual bool IsClickable() { return true; }
  virtual int GetLinkedImageIndex() { return FImageIndex; }
  virtual void SetLinkedImageIndex(int Value) { SetImageIndex(Value); }
  // The control class the registry files for exactly this item's class, or
  // null; a kind may show otherwise on the bar control of the link it is asked for.
  virtual TClass GetItemControlClass(TdxBarItemLink* ALink = nullptr);
  virtual bool HideInCommandList() { return false; }
  // The item's entry in the customization form's commands list, drawn by the
  // form's entry painter; the content is the sample inside an edit-like entry.
  virtual void DrawCustomizingEntry(TCanvas* ACanvas, const TRect& ARect, bool ASelected);
  virtual void DrawCustomizingContent(TCanvas* ACanvas, const TRect& ARect, bool ASelected);
  virtual TdxBarItemLinks* SubItemLinks() { return nullptr; }
  virtual int GetStyleCount() const { return 1; }
  virtual bool CanActivateByAccelerator(TdxBarItemLink*) { return Enabled(); }
  virtual bool IsShownAtRunTime() { return true; }
  virtual bool CanMergeWith(TdxBarItem*) { return false; }
  // Whether the item has a say on being the drop target of a dragged item (AAllowed
  // then holds it); no say in the base, so the control's own answer stands.
  virtual bool AnswersDropTarget(TdxBarItem* /*ADraggedItem*/, bool& /*AAllowed*/) { return false; }
  virtual bool HandleShortCut(uint16_t AShortCut);
  virtual bool UsesStyleBackground() { return false; }
  virtual bool WantsControlHiddenNotice() { return false; }
  // A toolbar painting outside design time tells an item that asked for it
  // about each of its links there that is not shown (AControl: that link's control).
  virtual void ControlHidden(TdxBarItemControl* /*AControl*/) {}
  virtual void BarFreeNotification(int, TdxBar*) {}
  virtual void UpdateControls() {}
  virtual void Changed(TdxBarControlKinds AKinds);
  virtual bool HasHotImage() { return false; }
  virtual bool HasImage() { return FImageIndex >= 0 || FLargeImageIndex >= 0; }
  virtual String GetDefaultCaption();
  virtual String GetDefaultHint() { return String(); }
  TCustomImageList* Images() const;

  // --- change operations (what the links and, through them, the item controls are told)
  virtual void CaptionChanged();
  virtual void EnabledChanged();
  virtual void GlyphChanged();
  virtual void HotGlyphChanged();
  virtual void LargeGlyphChanged();
  virtual void PaintStyleChanged() {}
  virtual void ShortCutChanged();
  virtual void VisibleChanged();
  virtual void WidthChanged();

  // --- links
  int LinkCount() const { return int(FLinks.size()); }
  TdxBarItemLink* Links(int Index) const;
  // Visibility rule: ivAlways shown at run time (or customizing), ivInCustomizing only while customizing.
  bool IsShownNow();
  TcxViewParams GetStyleViewParams() const;
  TdxBarItemStylesData* StylesData() const { return FStylesData ? &*FStylesData : nullptr; }
  bool IsApplyingActionValues() const { return FApplyingAction; }

  // --- click chain
  virtual void Click();
  virtual void DoClick();
  virtual void DoExecute();
  // Item controls set it for one click.
  TdxBarItemLink* ClickLink = nullptr;

  // --- actions, assignment, streaming
  virtual void ActionChange(TObject* Sender, bool CheckDefaults);
  virtual TActionLinkClass GetActionLinkClass();
  TdxBarItemActionLink* ActionLink() const { return FActionLink.get(); }
  void Assign(TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) override;
  void Loaded() override;
  void ReadState(TReader* Reader) override;
  void SetName(const String& NewName) override;
  bool HasParent() override { return FCategory >= 0; }
  TComponent* GetParentComponent() override;
  void SetParentComponent(TComponent* Value) override;
  // Sets the manager (joining its item list) without the streaming checks.
  void SetBarManager(TdxBarManager* Value);

  // --- customizing
  bool CanBeDeleted(bool Destruction) override;
  void DeleteFromSelection(IdxBarSelectableItem*& Reference, bool Destruction) override;
  void ExecuteCustomizationAction(int Action) override;
  uint16_t GetSupportedActions() override;
  bool IsComplex() override { return LinkCount() > 1; }
  void GetMasterObjects(TList* AList) override;
  void SelectComponent(int AOperation) override;
  void SelectionChanged() override;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The kinds' view of the click flag and Down (buttons).
  bool FApplyingAction = false;

 private:
  friend class TdxBarItemLink;
  friend class TdxBarItemActionLink;
  void StyleChangeHandler(int AKind);
  void GlyphBitmapChanged(TObject* Sender);
  void LargeGlyphBitmapChanged(TObject* Sender);
  void ActionChangeHandler(TObject* Sender);
  bool HintFollowsCaption() const;
  void AddLink(TdxBarItemLink* ALink);
  void RemoveLink(TdxBarItemLink* ALink);

  std::unique_ptr<TdxBarItemActionLink> FActionLink;
  TdxBarItemAlign FAlign = iaLeft;
  String FCaption, FDescription, FHint, FKeyTip;
  TdxBarScreenTip* FScreenTip = nullptr;
  int FCategory = -1, FHelpContext = 0, FMergeOrder = 0;
  TdxBarItemMergeKind FMergeKind = TdxBarItemMergeKind::mkAdd;
  // Held in the item: one allocation less for each item a form reads.
  mutable std::optional<TdxBarItemStylesData> FStylesData;
  mutable std::unique_ptr<TBitmap> FGlyph, FLargeGlyph;
  int FImageIndex = -1, FLargeImageIndex = -1, FWidth = 0;
  TdxBarPaintStyle FPaintStyle = psStandard;
  uint16_t FShortCut = 0;
  TdxBarGlyphLayout FGlyphLayout = glTop;
  bool FShowCaption = false, FItemDestroying = false;
  TNotifyEvent FOnClick;
  std::vector<TdxBarItemLink*> FLinks;
};
using TdxBarItemClass = TClass;

// Static text on a bar or menu; it cannot be clicked.
class TdxBarLabel : public TdxBarItem {
  VAMIRE_CLASS(TdxBarLabel, TdxBarItem)
 public:
  explicit TdxBarLabel(TComponent* AOwner);
};

// A separator line with an optional caption, for menus only. A link
// collection also leaves out separators that would stand last or next to
// another one.
class TdxBarSeparator : public TdxBarLabel {
  VAMIRE_CLASS(TdxBarSeparator, TdxBarLabel)
 public:
  using TdxBarLabel::TdxBarLabel;
  bool CanBePlacedOn(int APlaceKind, TdxBar* ABar, String& AReason) override;
  String GetDefaultCaption() override;
  uint16_t GetSupportedActions() override;
};

// Connects an item to an action: a value is linked while the item still shows the action's.
class TdxBarItemActionLink : public TActionLink {
  VAMIRE_CLASS(TdxBarItemActionLink, TActionLink)
 public:
  explicit TdxBarItemActionLink(TObject* AClient);
  TdxBarItem* Item() const { return FItem; }
  bool IsCaptionLinked() override;
  bool IsEnabledLinked() override;
  bool IsHelpContextLinked() override;
  bool IsHintLinked() override;
  bool IsImageIndexLinked() override;
  bool IsShortCutLinked() override;
  bool IsVisibleLinked() override;
  bool IsOnExecuteLinked() override;
  void SetCaption(const String& Value) override;
  void SetEnabled(bool Value) override;
  void SetHelpContext(int Value) override;
  void SetHint(const String& Value) override;
  void SetImageIndex(int Value) override;
  void SetShortCut(TShortCut Value) override;
  void SetVisible(bool Value) override;
  void SetOnExecute(const TNotifyEvent& Value) override;

 private:
  TCustomAction* CustomAction() const { return dynamic_cast<TCustomAction*>(Action()); }
  TdxBarItem* FItem;
};

// --- Item links ---------------------------------------------------------------------------
class TdxBarItemLink : public TcxInterfacedCollectionItem, public IdxBarSelectableItem {
  VAMIRE_CLASS(TdxBarItemLink, TcxInterfacedCollectionItem)
 public:
  explicit TdxBarItemLink(TCollection* ACollection);
  ~TdxBarItemLink() override;
  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;

  // --- published
  bool BeginGroup();
  void SetBeginGroup(bool Value);
  bool StoredBeginGroup() const { return FBeginGroup; }
  TdxBarButtonGroupPosition ButtonGroup() const { return FButtonGroup; }
  void SetButtonGroup(TdxBarButtonGroupPosition Value);
  bool Distributed() const { return FDistributed; }
  void SetDistributed(bool Value);
  TdxBarItem* Item() const;
  void SetItem(TdxBarItem* Value);
  bool MostRecentlyUsed() const { return FMostRecentlyUsed; }
  void SetMostRecentlyUsed(bool Value);
  TdxBarItemPosition Position() const { return FPosition; }
  void SetPosition(TdxBarItemPosition Value);
  const String& UserCaption() const { return FUserCaption; }
  void SetUserCaption(const String& Value);
  TdxBarUserDefines UserDefine() const { return FUserDefine; }
  void SetUserDefine(TdxBarUserDefines Value);
  TBitmap* UserGlyph() const;  // made at first need
  void SetUserGlyph(TBitmap* Value);
  TdxBarPaintStyle UserPaintStyle() const { return FUserPaintStyle; }
  void SetUserPaintStyle(TdxBarPaintStyle Value);
  int UserWidth() const { return FUserWidth; }
  void SetUserWidth(int Value);
  TdxBarItemViewLevels ViewLevels() const { return FViewLevels; }
  void SetViewLevels(TdxBarItemViewLevels Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

  // --- effective values and places
  TdxBarItemLinks* GetLinks() const;
  TdxBarManager* GetBarManager() const;
  String Caption() const;
  TBitmap* Glyph() const;
  TdxBarPaintStyle GetPaintStyle() const;
  int GetWidth() const;
  int GetShownIndex() const;
  int GetVisibleIndex() const;
  int GetRecentIndex() const;
  TdxBarItemLink* GetOriginalLink() { return FOriginalLink ? FOriginalLink : this; }
  TdxBarItemLink* OriginalLink() const { return FOriginalLink; }
  void SetOriginalLink(TdxBarItemLink* Value) { FOriginalLink = Value; }
  TdxBar* MergeOrigin() const { return FMergeOrigin; }
  int UseCount() const { return FUseCount; }
  void SetUseCount(int Value) { FUseCount = Value; }
  const String& LoadedItemName() const { return FLoadedItemName; }

  // --- recency
  void MarkAsRecentlyUsed(bool CountUse = true);
  void MoveToRecentIndex(int AIndex);
  void MoveToRecentEnd();
  // A use counted while the link stood out of its collection takes its place now.
  void TakePendingRecentIndex();
  void CopyUsageFrom(TdxBarItemLink* ALink);
  void SavePrevRecentIndex() { FPrevRecentIndex = GetRecentIndex(); }
  void RestorePrevRecentIndex() { MoveToRecentIndex(FPrevRecentIndex); }
  void ToggleNextBeginGroup();
  bool MatchesAccelerator(uint16_t Key, TShiftState Shift) const;
  void SetDistributedFromLayout(bool Value);
  bool IsDistributedChanged() const;
  intptr_t Data = 0;
  // Test hook: how many links exist.
  static int LiveCount();
  // --- the screen side: the item control shown while the collection has a bar
  // control, and the rectangle the bar control's layout gives the link
  // (dxBar_itemcontrol.cpp)
  TdxBarItemControl* Control() const { return FControl; }
  TCustomdxBarControl* BarControl() const;
  const TRect& ItemRect() const { return FItemRect; }
  void SetItemRect(const TRect& R) { FItemRect = R; }
  void CreateControl();
  void FreeControl();
  void RecreateControl();
  // --- IdxBarSelectableItem (dxBar_design.cpp)
  bool CanBeDeleted(bool) override { return true; }
  void DeleteFromSelection(IdxBarSelectableItem*& Reference, bool Destruction) override;
  void ExecuteCustomizationAction(int Action) override;
  TdxBarManager* GetBarManager() override { return static_cast<const TdxBarItemLink*>(this)->GetBarManager(); }
  TPersistent* GetInstance() override { return this; }
  void GetMasterObjects(TList* AList) override;
  void GetNextSelectableItem(IdxBarSelectableItem*& Item) override;
  TPersistent* GetSelectableParent() override;
  uint8_t GetSelectionStatus() override;
  uint16_t GetSupportedActions() override;
  void Invalidate() override;
  bool IsComplex() override { return false; }
  bool IsSelected() override;
  void SelectComponent(int AOperation) override;
  bool SelectParentComponent() override;
  void SelectionChanged() override;
  // Pending loaded state, applied by the collection after loading.
  bool LoadedVisible = true;
  int LoadedRecentIndex = -1, LoadedUseCount = 0;

 private:
  friend class TdxBarItemLinks;
  friend class TdxBarItem;
  friend class TdxBarItemControl;
  void SetRecencyAnew();
  void Notify();
  // The user glyph's bitmap changed: the control shows it when it is in force.
  void UserGlyphChanged(TObject* Sender);
  void ReadItemName(TReader* Reader);
  void WriteItemName(TWriter* Writer);
  bool IsItemNameStored(TFiler* Filer);

  TdxBarItem* FItem = nullptr;
  bool FBeginGroup = false, FDistributed = true, FMostRecentlyUsed = true, FVisible = true;
  TdxBarButtonGroupPosition FButtonGroup = bgpNone;
  TdxBarItemPosition FPosition = ipBeginsNewRow;
  String FUserCaption, FLoadedItemName;
  TdxBarUserDefines FUserDefine;
  mutable std::unique_ptr<TBitmap> FUserGlyph;
  TdxBarPaintStyle FUserPaintStyle = psStandard;
  int FUserWidth = 0;
  TdxBarItemViewLevels FViewLevels{ivlLargeIconWithText, ivlSmallIconWithText, ivlSmallIcon, ivlControlOnly};
  int FUseCount = 0, FPrevRecentIndex = -1, FPendingRecentIndex = -1;
  TdxBarItemLink* FOriginalLink = nullptr;
  TdxBar* FMergeOrigin = nullptr;
  TdxBarItemControl* FControl = nullptr;
  TRect FItemRect{};
};

// The menu options of a link collection; an option not assigned answers the collection's default.
class TdxBarItemOptions : public TPersistent {
  VAMIRE_CLASS(TdxBarItemOptions, TPersistent)
 public:
  explicit TdxBarItemOptions(TdxBarItemLinks* ALinks);
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() override;
  TdxBarItemOptionValues AssignedValues() const { return FAssignedValues; }
  void SetAssignedValues(TdxBarItemOptionValues Value) { FAssignedValues = Value; }
  bool ShowDescriptions() const;
  void SetShowDescriptions(bool Value);
  bool ShowShortCuts() const;
  void SetShowShortCuts(bool Value);
  TdxBarMenuItemSize Size() const;
  void SetSize(TdxBarMenuItemSize Value);
  bool IsShowDescriptionsStored() const { return FAssignedValues.Contains(ioShowDescriptions); }
  bool IsShowShortCutsStored() const { return FAssignedValues.Contains(ioShowShortCuts); }
  bool IsSizeStored() const { return FAssignedValues.Contains(ioSize); }

 private:
  TdxBarItemLinks* FLinks;
  TdxBarItemOptionValues FAssignedValues;
  bool FShowDescriptions = false, FShowShortCuts = true;
  TdxBarMenuItemSize FSize = misNormal;
};

// The links of a bar, sub item, container item or pop-up menu, with the lists
// a bar control reads: available, visible and shown links, and the recent order.
class TdxBarItemLinks : public TCollection {
  VAMIRE_CLASS(TdxBarItemLinks, TCollection)
 public:
  TdxBarItemLinks(TdxBarManager* ABarManager, IdxBarLinksOwner* AOwner);
  ~TdxBarItemLinks() override;
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() override;

  TdxBarManager* BarManager() const { return FBarManager; }
  void SetBarManager(TdxBarManager* Value) { FBarManager = Value; }
  IdxBarLinksOwner* LinksOwner() const { return FOwner; }
  // Another collection's owner taken over (the application menu's bottom buttons).
  void SetLinksOwner(IdxBarLinksOwner* Value) { FOwner = Value; }
  TComponent* GetLinksOwner() const { return FOwner ? FOwner->GetInstance() : nullptr; }
  TdxBarItemLink* Links(int Index) const { return static_cast<TdxBarItemLink*>(Items(Index)); }

  TdxBarItemLink* AddLink();
  TdxBarItemLink* AddItem(TdxBarItem* AItem);
  TdxBarItemLink* AddItemOfClass(TdxBarItemClass AItemClass, TdxBarManager* AManager = nullptr);
  TdxBarItemLink* InsertLink(int Index);
  void MoveLink(int From, int To);
  int IndexOfLink(TdxBarItemLink* ALink) const;
  int IndexOfItemName(const String& AName) const;

  int GetAvailableLinkCount() const { return int(FAvailable.size()); }
  TdxBarItemLink* GetAvailableLink(int I) const { return At(FAvailable, I); }
  int GetVisibleLinkCount() const { return int(FVisibleLinks.size()); }
  TdxBarItemLink* GetVisibleLink(int I) const { return At(FVisibleLinks, I); }
  int GetShownLinkCount() const { return int(FShown.size()); }
  TdxBarItemLink* GetShownLink(int I) const { return At(FShown, I); }
  int RecentCount() const { return int(FRecent.size()); }
  TdxBarItemLink* GetRecentLink(int I) const { return At(FRecent, I); }
  int GetFittingLinkCount() const;
  int GetRecentLinkCount() const;
  int RecentLinkLimit() const { return FRecentLimit; }
  void SetRecentLinkLimit(int N);
  void RestoreRecentLinkLimit();
  bool UsesRecentItems() const;
  bool UseRecentItems() const { return FUseRecentItems; }
  void SetUseRecentItems(bool Value);
  void RebuildLinkLists();
  bool ShowDescriptions();
  bool ShowShortCuts();
  TdxBarMenuItemSize GetMenuItemSize();
  TdxBarItemOptions* ItemOptions() const { return FItemOptions.get(); }
  void SetItemOptions(TdxBarItemOptions* Value) { FItemOptions->Assign(Value); }
  void UpdateActions();
  bool HandleShortCut(uint16_t AShortCut);
  TdxBarItemLink* FindLinkByAccelerator(uint16_t Key, TShiftState Shift, TdxBarItemLink* AStartLink);
  TdxBarItemLink* GetFirstSelectableLink();
  TdxBarItemLink* GetLastSelectableLink();
  TdxBarItemLink* GetNextSelectableLink(TdxBarItemLink* ALink, bool AnyLink);
  TdxBarItemLink* GetPrevSelectableLink(TdxBarItemLink* ALink, bool AnyLink);
  bool ContainsLinksOwner(IdxBarLinksOwner* AOwner, int ADepth = 0) const;
  void ResolveLoadedItems();
  void ApplyLoadedState(bool WithVisibility);
  void MoveHiddenToRecentEnd();
  void MergeLinks(TdxBarItemLinks* ASource);
  void UnmergeLinks(TdxBar* ABar);
  void BeginUpdate() override;
  void EndUpdate() override;
  bool IsAssigning() const { return FAssigning; }
  TNotifyEvent OnChange;
  // The bar control that shows the links (null while none does).
  TCustomdxBarControl* BarControl() const { return FBarControl; }
  void SetBarControl(TCustomdxBarControl* Value) { FBarControl = Value; }
  bool HasItemControl(const TdxBarItemControl* AControl) const;

  virtual bool AllLinksFit() const;
  virtual TdxBarItemLink* FindLinkByAcceleratorFrom(uint16_t Key, TShiftState Shift, TdxBarItemLink* ALink) = 0;
  virtual void GetDefaultItemOption(TdxBarItemOptionValue Option, int& Value);
  virtual void GetItemOption(TdxBarItemOptionValue Option, int& Value);
  virtual bool CanContainItem(TdxBarItem* AItem, String& AErrorText);

 protected:
  void Update(TCollectionItem* Item) override;
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
  // The links that select by keyboard: the first fitting shown links.
  bool IsSelectable(TdxBarItemLink* ALink) const;

 private:
  friend class TdxBarItemLink;
  static TdxBarItemLink* At(const std::vector<TdxBarItemLink*>& L, int I) {
    return I >= 0 && I < int(L.size()) ? L[size_t(I)] : nullptr;
  }
  bool IsCustomizingOrDesigning() const;
  bool IsDesigning() const;
  bool IsOwnerLoading() const;
  void MoveInRecent(TdxBarItemLink* ALink, int AIndex);
  TdxBarManager* FBarManager;
  IdxBarLinksOwner* FOwner;
  std::vector<TdxBarItemLink*> FAvailable, FVisibleLinks, FShown, FRecent, FDistributedChanged;
  int FRecentLimit = -1, FSavedRecentLimit = -1;
  bool FUseRecentItems = true, FAssigning = false, FDestroying = false;
  std::unique_ptr<TdxBarItemOptions> FItemOptions;
  TCustomdxBarControl* FBarControl = nullptr;
};

// The links of a bar.
class TdxBarControlItemLinks : public TdxBarItemLinks {
  VAMIRE_CLASS(TdxBarControlItemLinks, TdxBarItemLinks)
 public:
  using TdxBarItemLinks::TdxBarItemLinks;
  // Only a shown bar window answers: until the bars have windows, none.
  TdxBarItemLink* FindLinkByAcceleratorFrom(uint16_t Key, TShiftState Shift, TdxBarItemLink* ALink) override;
};

// The links of sub items, pop-up menus and the library's own menus: all of them fit.
class TdxBarSubMenuControlItemLinks : public TdxBarItemLinks {
  VAMIRE_CLASS(TdxBarSubMenuControlItemLinks, TdxBarItemLinks)
 public:
  using TdxBarItemLinks::TdxBarItemLinks;
  bool AllLinksFit() const override { return true; }
  TdxBarItemLink* FindLinkByAcceleratorFrom(uint16_t Key, TShiftState Shift, TdxBarItemLink* ALink) override;
};

// --- Bars ---------------------------------------------------------------------------------
// A toolbar or menu bar of a manager: its caption, links, docked or floating place and look.
class TdxBar : public TcxComponentCollectionItem, public IdxBarLinksOwner, public IdxBarSelectableItem {
  VAMIRE_CLASS(TdxBar, TcxComponentCollectionItem)
 public:
  explicit TdxBar(TComponent* AOwner);
  ~TdxBar() override;
  void BeforeDestruction() override;
  void Assign(TPersistent* Source) override;
  void SetName(const String& NewName) override;
  TcxComponentCollection* GetCollectionFor(TComponent* AParent) override;
  void SetParentComponent(TComponent* Value) override;
  // A place set while the bar was updating is taken once it is done.
  void Updated() override;
  // A bar read from a form file joins the manager it is read in.
  bool HasParent() override { return true; }

  // --- published
  bool AllowClose() const { return FAllowClose; }
  void SetAllowClose(bool Value);
  bool AllowCustomizing = true;
  bool AllowQuickCustomizing() const { return FAllowQuickCustomizing; }
  // A floating bar repaints its caption; a docked one rebuilds where its look shows the mark by it.
  void SetAllowQuickCustomizing(bool Value);
  bool AllowReset = true;
  uint8_t AlphaBlendValue() const { return FAlphaBlendValue; }
  void SetAlphaBlendValue(uint8_t Value);
  TBitmap* BackgroundBitmap() const { return FBackgroundBitmap.get(); }
  void SetBackgroundBitmap(TBitmap* Value);
  TdxBarBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TdxBarBorderStyle Value);
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value);
  // The buttons a floating caption shows besides the close button.
  TdxBarCaptionButtons* CaptionButtons() const { return FCaptionButtons.get(); }
  void SetCaptionButtons(TdxBarCaptionButtons* Value);
  void CaptionButtonsChanged();
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TObject* DockControl() const { return FDockControl; }
  void SetDockControl(TObject* Value);
  TObject* DockedDockControl() const { return FDockedDockControl; }
  // Only a dock control of the bar's own manager is taken.
  void SetDockedDockControl(TObject* Value);
  TdxBarDockingStyle DockedDockingStyle() const { return FDockedDockingStyle; }
  void SetDockedDockingStyle(TdxBarDockingStyle Value);
  bool IsDockedDockingStyleStored() const { return FDockedDockControl == nullptr; }
  int DockedLeft() const { return FDockedLeft; }
  void SetDockedLeft(int Value);
  int DockedTop() const { return FDockedTop; }
  void SetDockedTop(int Value);
  TdxBarDockingStyle DockingStyle() const;
  void SetDockingStyle(TdxBarDockingStyle Value);
  bool IsDockingStyleStored() const { return FDockControl == nullptr; }
  int FloatLeft() const { return FFloatLeft; }
  void SetFloatLeft(int Value);
  int FloatTop() const { return FFloatTop; }
  void SetFloatTop(int Value);
  int FloatClientWidth() const { return FFloatClientWidth; }
  void SetFloatClientWidth(int Value);
  int FloatClientHeight() const { return FFloatClientHeight; }
  void SetFloatClientHeight(int Value);
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  bool IsFontStored() const { return FUseOwnFont; }
  virtual TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(TBitmap* Value) { FGlyph->Assign(Value); }
  bool Hidden() const { return FHidden; }
  void SetHidden(bool Value);
  bool IsMainMenu() const { return FIsMainMenu; }
  void SetIsMainMenu(bool Value);
  TdxBarItemLinks* ItemLinks() const { return FItemLinks.get(); }
  void SetItemLinks(TdxBarItemLinks* Value);
  String KeyTip;
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool Value);
  TdxBarDockingStyles NotDocking() const { return FNotDocking; }
  void SetNotDocking(TdxBarDockingStyles Value);
  String OldName;
  // Set once the bar has been shown in a dock.
  bool WasDocked = false;
  // Hidden by the manager because its category change left it showing no link.
  bool HiddenForBeingEmpty = false;
  bool OneOnRow() const { return FOneOnRow; }
  void SetOneOnRow(bool Value) { FOneOnRow = Value; }
  bool RotateWhenVertical() const { return FRotateWhenVertical; }
  void SetRotateWhenVertical(bool Value);
  int Row() const { return FRow; }
  void SetRow(int Value);
  // The row its dock gives it, taken without counting as a change.
  void SetRowQuietly(int Value) { FRow = std::max(Value, 0); }
  // Makes, docks, or frees the toolbar window as visibility and docking ask (dxBar_toolbar.cpp).
  void UpdateBarControl();
  void ShowFloating();
  bool ShowMark() const { return FShowMark; }
  void SetShowMark(bool Value);
  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool Value);
  bool UseOwnFont() const { return FUseOwnFont; }
  void SetUseOwnFont(bool Value);
  bool UseRecentItems() const;
  void SetUseRecentItems(bool Value);
  bool UseRestSpace() const { return FUseRestSpace; }
  void SetUseRestSpace(bool Value);
  bool Visible() const;
  void SetVisible(bool Value);
  bool WholeRow() const { return FWholeRow; }
  void SetWholeRow(bool Value);

  // --- operations
  TdxBarManager* BarManager() const;
  // The toolbar window that shows the bar (none while the bar is hidden).
  TCustomdxBarControl* GetBarControl() const { return FControl; }
  void SetBarControl(TCustomdxBarControl* Value) { FControl = Value; }
  // The dock a docked bar stands in: its placed dock control, else its edge's (none while floating).
  TObject* GetEffectiveDockControl() const;
  // Places the bar; a form-edge dock control counts as none (the style names it).
  void DockTo(TdxBarDockingStyle AStyle, TObject* ADockControl);
  bool IsStatusBar() const { return FBorderStyle == bbsNone && DockingStyle() == dsBottom && FWholeRow; }
  // A status bar's grip, unless its form is maximized or its window does not
  // reach the bottom of the form through its parents.
  bool IsSizeGripShown() const;
  bool CanClose() const { return FAllowClose && !FIsMainMenu; }
  bool CanReset() const { return FPredefined && AllowReset; }
  bool CanDockAnywhere() const;
  void Reset();
  void ResetWithConfirmation();
  void Merge(TdxBar* ABar, bool ARestoreVisibility = true);
  void UnMerge(TdxBar* ABar, bool ARestoreVisibility = true);
  void UnmergeBarsOfManager(TdxBarManager* AManager, bool ARestoreVisibility);
  TdxBar* MergedWith() const { return FMergedWith; }
  bool VisibleBeforeMerging() const { return FVisibleBeforeMerging; }
  int MergedBarCount() const { return int(FMergedBars.size()); }
  TdxBar* MergedBars(int Index) const { return FMergedBars[size_t(Index)]; }
  // A bar made by merging is freed (or, keeping it, hidden) when its last merged bar leaves.
  bool CreatedByMerging = false;
  bool KeepWhenEmptied = false;
  // What was merged into this bar, kept while customizing undoes the merges;
  // a kept bar that is freed leaves the list.
  void SaveMergedBars();
  void CopyMergedBars(std::vector<TdxBar*>& AList) const { AList.insert(AList.end(), FMergedBars.begin(), FMergedBars.end()); }
  void ClearSavedMergedBars();
  int SavedMergedBarCount() const { return int(FSavedMergedBars.size()); }
  TdxBar* SavedMergedBars(int Index) const { return FSavedMergedBars[size_t(Index)]; }
  // Counts this bar as merged into ABar without taking its links (a manager's
  // OnMenuMerge does the adding itself).
  void RecordMergeInto(TdxBar* ABar);
  // An MDI document whose menu bar shows or hides keeps its place and size.
  void SetVisibleKeepingBounds(bool Value);
  bool Predefined() const { return FPredefined; }
  void SetPredefined(bool Value) { FPredefined = Value; }
  void MarkChanged() { FChanged = true; }
  void ClearChanged() { FChanged = false; }
  bool IsChanged() const { return FChanged; }
  bool HandleShortCut(uint16_t AShortCut) { return FItemLinks && FItemLinks->HandleShortCut(AShortCut); }
  TFont* EditFont() const { return FEditFont.get(); }
  // The manager's font, taken without counting as a change of one's own.
  void ApplyManagerFont();
  // Sub items that detach their menus onto this bar; each is told when the bar goes.
  void AddFreeNotificationItem(TdxBarItem* ASubItem);
  void RemoveFreeNotificationItem(TdxBarItem* ASubItem);
  TNotifyEvent OnDestroyNotify;

  // --- IdxBarLinksOwner
  bool CanContainItem(TdxBarItem* AItem, String& AErrorText) override;
  TComponent* GetInstance() override { return this; }
  TdxBarItemLinks* GetItemLinks() override { return FItemLinks.get(); }

  // --- IdxBarSelectableItem (dxBar_design.cpp)
  bool CanBeDeleted(bool Destruction) override;
  void DeleteFromSelection(IdxBarSelectableItem*& Reference, bool Destruction) override;
  void ExecuteCustomizationAction(int) override {}
  TdxBarManager* GetBarManager() override { return BarManager(); }
  void GetMasterObjects(TList* AList) override;
  void GetNextSelectableItem(IdxBarSelectableItem*& Item) override;
  TPersistent* GetSelectableParent() override;
  uint8_t GetSelectionStatus() override;
  uint16_t GetSupportedActions() override { return 2; }
  void Invalidate() override;
  bool IsComplex() override { return false; }
  bool IsSelected() override;
  void SelectComponent(int AOperation) override;
  bool SelectParentComponent() override;
  void SelectionChanged() override;

 private:
  void FontChanged(TObject* Sender);
  void DoChanged();
  // A shown bar goes to its stored place: a docked one at (DockedLeft,
  // DockedTop) of its dock, a floating one at its floating place and size.
  void UpdatePosition(bool Docked);
  // The shown toolbar lays its links out again (and its dock row with it).
  void RebuildBarControl();
  // The shown toolbar measures its frame again and rebuilds.
  void RefreshBarControlFrame();
  // A docked toolbar leaves its row and is put into its dock again, as a bar
  // being shown is.
  void RedockBarControl(bool LeaveRow);
  void SavedMergedBarFreed(TComponent* Sender);

  std::unique_ptr<TdxBarControlItemLinks> FItemLinks;
  std::unique_ptr<TdxBarCaptionButtons> FCaptionButtons;
  std::unique_ptr<TBitmap> FBackgroundBitmap, FGlyph;
  std::unique_ptr<TFont> FFont, FEditFont;
  bool FAllowClose = true, FAllowQuickCustomizing = true, FHidden = false, FIsMainMenu = false, FMultiLine = false;
  bool FOneOnRow = false, FRotateWhenVertical = true, FShowMark = true, FSizeGrip = true, FUseOwnFont = false;
  bool FUseRestSpace = false, FVisible = false, FWholeRow = false, FPredefined = false, FChanged = false;
  bool FInternalFontChange = false, FDockingStyleChanging = false, FLoadedVisible = false;
  bool FInternallyHidden = false, FVisibleBeforeMerging = false, FPositionUpdatePending = false;
  uint8_t FAlphaBlendValue = 255;
  TdxBarBorderStyle FBorderStyle = bbsSingle;
  String FCaption;
  TColor FColor = clDefault;
  TObject* FDockControl = nullptr;
  TObject* FDockedDockControl = nullptr;
  TdxBarDockingStyle FDockedDockingStyle = dsTop, FDockingStyle = dsNone, FLoadedDockingStyle = dsNone;
  int FDockedLeft = 0, FDockedTop = 0, FFloatLeft = 0, FFloatTop = 0, FFloatClientWidth = 0,
      FFloatClientHeight = 0, FRow = 0;
  TdxBarDockingStyles FNotDocking;
  TdxBar* FMergedWith = nullptr;
  std::vector<TdxBar*> FMergedBars;
  std::vector<TdxBar*> FSavedMergedBars;
  std::unique_ptr<TcxFreeNotificator> FSavedMergedNotifier;
  std::vector<TdxBarItem*> FFreeNotificationItems;
  TCustomdxBarControl* FControl = nullptr;
};

class TdxBars : public TcxComponentCollection {
  VAMIRE_CLASS(TdxBars, TcxComponentCollection)
 public:
  explicit TdxBars(TdxBarManager* ABarManager);
  TdxBarManager* BarManager() const { return FBarManager; }
  TdxBar* Items(int Index) const { return static_cast<TdxBar*>(TcxComponentCollection::Items(Index)); }
  TdxBar* GetBar(int Index) const { return Index >= 0 && Index < Count() ? Items(Index) : nullptr; }
  TdxBar* Add() { return static_cast<TdxBar*>(AddItem()); }
  TdxBar* AddBar() { return Add(); }
  // Every shown bar's toolbar measures itself for the manager's painter and rebuilds.
  void RebuildAll();
  int DockingZoneSize = 23;
  // The move loop: the toolbar follows the mouse, docking where a dock's zone
  // takes it, until the button is released, Escape or the capture is lost.
  void DragBarControl(TCustomdxBarControl* ABarControl);
  bool Moving() const { return FMoving; }
  // The toolbar being moved (nil outside a move).
  TCustomdxBarControl* MovingBarControl = nullptr;

 protected:
  void AssignItemName(TcxComponentCollectionItem* AItem) override;
  void UpdateItems(TcxComponentCollectionItem* AItem, TcxComponentCollectionNotification AAction) override;

 private:
  TdxBarManager* FBarManager;
  bool FMoving = false;
};

// --- Groups -------------------------------------------------------------------------------
// Items and groups switched on and off together.
class TdxBarGroup : public TdxBarComponent {
  VAMIRE_CLASS(TdxBarGroup, TdxBarComponent)
 public:
  explicit TdxBarGroup(TComponent* AOwner);
  ~TdxBarGroup() override;
  bool Enabled() const override { return FEnabled; }
  void SetEnabled(bool Value) override;
  void SetVisible(TdxBarItemVisible Value) override;
  void AddItem(TdxBarComponent* AComponent);
  void RemoveItem(TdxBarComponent* AComponent);
  int IndexOfItem(TdxBarComponent* AComponent) const;
  int ItemCount() const;
  TdxBarComponent* Items(int Index) const;
  // Does this group hold AGroup, directly or through nested groups?
  bool Contains(TdxBarComponent* AComponent, int ADepth = 0) const;
  void SetGroupIndex(int AIndex);
  void SetBarManager(TdxBarManager* Value);

  bool HasParent() override { return true; }
  TComponent* GetParentComponent() override;
  void SetParentComponent(TComponent* Value) override;
  void DefineProperties(TFiler* Filer) override;
  void Loaded() override;
  void SetName(const String& NewName) override;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  template <class F>
  void ForEachLocked(bool ForEnabled, F Action);
  void ReadItems(TReader* Reader);
  void WriteItems(TWriter* Writer);
  bool ItemNamesDiffer(TFiler* Filer);
  std::unique_ptr<TdxBarComponentList> FItems;
  std::unique_ptr<TStringList> FLoadedNames;
};

// --- Backgrounds and key tips -------------------------------------------------------------

// --- Image options ------------------------------------------------------------------------
// A persistent object owned by a bar manager.
class TdxBarPersistent : public TPersistent {
  VAMIRE_CLASS(TdxBarPersistent, TPersistent)
 public:
  explicit TdxBarPersistent(TdxBarManager* ABarManager) : FBarManager(ABarManager) {}
  TdxBarManager* BarManager() const { return FBarManager; }
  TPersistent* GetOwner() override;

 private:
  TdxBarManager* FBarManager;
};

// The manager's bar and sub-menu backgrounds.
class TdxBarBackgrounds : public TdxBarPersistent {
  VAMIRE_CLASS(TdxBarBackgrounds, TdxBarPersistent)
 public:
  explicit TdxBarBackgrounds(TdxBarManager* ABarManager);
  ~TdxBarBackgrounds() override;
  void Assign(TPersistent* Source) override;
  TBitmap* Bar() const { return FBar.get(); }
  void SetBar(TBitmap* Value);
  TBitmap* SubMenu() const { return FSubMenu.get(); }
  void SetSubMenu(TBitmap* Value) { FSubMenu->Assign(Value); }

 private:
  void BarChanged(TObject* Sender);
  std::unique_ptr<TBitmap> FBar, FSubMenu;
};

// One key tip of keyboard navigation: what the key-tip window shows and where.
struct TdxBarKeyTipInfo {
  String KeyTip;
  TPoint BasePoint;
  uint8_t HorzAlign = 0, VertAlign = 0, Flags = 0;
  // Whether the tip shows, whether it can run, and what runs when it is chosen.
  bool Visible = false, Enabled = false;
  TNotifyEvent OnExecute;
};
// Makes and removes key-tip windows; none in this system, so callers hand one in.
class IdxBarKeyTipWindowsManager {
 public:
  virtual TObject* Add(const String& ACaption, const TPoint& ABasePoint, uint8_t AHorzAlign, uint8_t AVertAlign,
                       uint8_t AFlags) = 0;
  virtual void Remove(TObject* AWindow) = 0;

 protected:
  ~IdxBarKeyTipWindowsManager() = default;
};
class TdxBarKeyTipData : public TObject {
  VAMIRE_CLASS(TdxBarKeyTipData, TObject)
 public:
  explicit TdxBarKeyTipData(const TdxBarKeyTipInfo& AInfo) : Info(AInfo) {}
  TdxBarKeyTipInfo Info;
  String KeyTipText() const;
  void ShowKeyTipWindow(IdxBarKeyTipWindowsManager* AManager);
  void CloseKeyTipWindow(IdxBarKeyTipWindowsManager* AManager);
  TObject* Window() const { return FWindow; }

 private:
  TObject* FWindow = nullptr;
};

// The manager's image lists and how glyphs are drawn from them.
class TdxBarImageOptions : public TdxBarPersistent {
  VAMIRE_CLASS(TdxBarImageOptions, TdxBarPersistent)
 public:
  enum TList { ilDisabled, ilDisabledLarge, ilHot, ilImages, ilLarge, ilCount };
  explicit TdxBarImageOptions(TdxBarManager* ABarManager);
  ~TdxBarImageOptions() override;
  // From another image-option object: everything but CacheGlyphs.
  void Assign(TPersistent* Source) override;

  bool CacheGlyphs() const { return FCacheGlyphs; }
  void SetCacheGlyphs(bool Value) { FCacheGlyphs = Value; }
  TCustomImageList* DisabledImages() const { return FLists[ilDisabled]; }
  void SetDisabledImages(TCustomImageList* Value) { SetList(ilDisabled, Value); }
  TCustomImageList* DisabledLargeImages() const { return FLists[ilDisabledLarge]; }
  void SetDisabledLargeImages(TCustomImageList* Value) { SetList(ilDisabledLarge, Value); }
  TCustomImageList* HotImages() const { return FLists[ilHot]; }
  void SetHotImages(TCustomImageList* Value) { SetList(ilHot, Value); }
  TCustomImageList* Images() const { return FLists[ilImages]; }
  void SetImages(TCustomImageList* Value) { SetList(ilImages, Value); }
  TCustomImageList* LargeImages() const { return FLists[ilLarge]; }
  void SetLargeImages(TCustomImageList* Value);
  TColor ImageListBkColor() const { return FImageListBkColor; }
  void SetImageListBkColor(TColor Value);
  bool LargeIcons() const { return FLargeIcons; }
  void SetLargeIcons(bool Value);
  bool MakeDisabledImagesFaded() const { return FMakeDisabledImagesFaded; }
  void SetMakeDisabledImagesFaded(bool Value);
  bool SmoothGlyphs() const { return FSmoothGlyphs; }
  void SetSmoothGlyphs(bool Value) { FSmoothGlyphs = Value; }
  bool StretchGlyphs() const { return FStretchGlyphs; }
  void SetStretchGlyphs(bool Value) { FStretchGlyphs = Value; }
  bool UseLargeImagesForLargeIcons() const { return FUseLargeImagesForLargeIcons; }
  void SetUseLargeImagesForLargeIcons(bool Value);
  bool UseLeftBottomPixelAsTransparent() const { return FUseLeftBottomPixelAsTransparent; }
  void SetUseLeftBottomPixelAsTransparent(bool Value);

  int GlyphSize() const { return FGlyphSize; }
  void UpdateGlyphSize();
  bool UsesLargeImagesForLargeIcons() const { return FUseLargeImagesForLargeIcons && FLists[ilLarge]; }
  // Any of the lists still being read from a form resource.
  bool ImageListsLoading() const;

  TNotifyEvent OnChanged;
  TNotifyEvent OnLargeIconsChanged;
  // Told which list's contents changed.
  TMethod<void(TList List)> OnImageListChanged;

 private:
  void SetList(TList Index, TCustomImageList* Value);
  void Changed();
  void LargeIconsChanged();
  void ListFreed(TComponent* AComponent);

  class TSlotLink;
  TCustomImageList* FLists[ilCount] = {};
  std::unique_ptr<TSlotLink> FLinks[ilCount];
  TcxFreeNotificator* FFreeNotificator;
  bool FCacheGlyphs = true;
  TColor FImageListBkColor = TColor(0xFF00FF);
  bool FLargeIcons = false, FMakeDisabledImagesFaded = false, FSmoothGlyphs = false, FStretchGlyphs = true;
  bool FUseLargeImagesForLargeIcons = false, FUseLeftBottomPixelAsTransparent = true;
  int FGlyphSize = 16;
};

// --- Hints --------------------------------------------------------------------------------

// What an object under the mouse tells the hint machinery.
class IdxBarHintSource : public virtual IInterface {
  VAMIRE_INTERFACE(IdxBarHintSource, IInterface, "{587A00C4-A7E0-4032-98E5-4DB8F3918ADF}")
 public:
  virtual bool HasHint(String& AHint, String& AShortCut) = 0;
  virtual bool IsEnabled() = 0;
  // The view info of its hint (the caller owns it); null: the hint window makes a plain one.
  virtual TdxBarCustomHintViewInfo* CreateHintView(const String& /*AHint*/, const String& /*AShortCut*/) {
    return nullptr;
  }
  // Where the hint window of that height goes for the cursor; false: below the cursor.
  virtual bool GetHintPlacement(const TPoint& /*ACursorPos*/, int /*AHeight*/, TPoint& /*APos*/) { return false; }
};

// The one hint window of the library. It shows what a view info measures and
// paints; a screen-tip look gives it a rounded region and longer timings.
class TdxBarHintWindow : public TcxBaseHintWindow {
  VAMIRE_CLASS(TdxBarHintWindow, TcxBaseHintWindow)
 public:
  explicit TdxBarHintWindow(TComponent* AOwner);
  ~TdxBarHintWindow() override;
  // The screen-tip look, set by the view info being shown.
  bool ScreenTipMode = false;
  virtual int GetShowPause() const { return ScreenTipMode ? 900 : 1000; }
  virtual int GetHideTimeout() const { return ScreenTipMode ? 200000 : 10000; }
  // The manager's hint object as a hint source, or its bar control; each may be null.
  virtual void GetHintSource(TdxBarManager* AManager, IdxBarHintSource*& ASource, TCustomdxBarControl*& ABarControl);
  // Hides the window and makes it again when the look changes.
  virtual void RecreateForLook(bool AScreenTipLook);
  // Shows the hint (the shortcut text, " (Ctrl+S)", after it) of the manager's hint
  // object; false when there is nothing to show.
  virtual bool ShowHint(TdxBarManager* AManager, const String& AHint, const String& AShortCutText);
  bool IsShown() const;
  void HideHint();
  const String& ShownText() const { return FShownText; }
  TdxBarCustomHintViewInfo* ViewInfo() const { return FViewInfo.get(); }
  // How many times the window was made for a new look (a test reads it).
  int LookRecreations() const { return FLookRecreations; }

 protected:
  void Paint() override;
  void Dispatch(TMessage& Message) override;

 private:
  void UpdateRegion();
  std::unique_ptr<TdxBarCustomHintViewInfo> FViewInfo;
  String FShownText;
  int FLookRecreations = 0;
};

TdxBarHintWindow* dxBarHintWindow();
// The hint state machine's timers, for tests that fire them instead of waiting (a tick of the
// show/hide timer, of the 400 ms re-show timer); whether each is running.
void dxBarFireHintTimer();
void dxBarFireHintReshowTimer();
bool dxBarHintTimerRunning();
bool dxBarHintReshowTimerRunning();
bool dxBarHintQuickReshow();

// --- Manager ------------------------------------------------------------------------------
class TdxBarManager;
using TdxBarEvent = TMethod<void(TdxBarManager* Sender, TdxBar* ABar)>;
using TdxBarMergeEvent = TMethod<void(TdxBarManager* Sender, TdxBarManager* ChildBarManager, bool AddItems)>;
using TdxBarClickItemEvent = TMethod<void(TdxBarManager* Sender, TdxBarItem* ClickedItem)>;
using TdxBarShowPopupEvent = TMethod<void(TdxBarManager* Sender, TdxBarItemLinks* PopupItemLinks)>;
using TdxBarCanDockingEvent =
    TMethod<void(TdxBar* Sender, TdxBarDockingStyle Style, TObject* DockControl, bool& CanDocking)>;
using TdxBarItemLinkEvent = TMethod<void(TdxBarManager* Sender, TdxBarItemLink* AItemLink)>;
using TdxBarMergeItemLinkEvent =
    TMethod<void(TdxBarManager* Sender, TdxBarItemLinks* ADstItemLinks, TdxBarItemLinks* ASrcItemLinks,
                 TdxBarItemLink* ASrcItemLink, TdxBarItemMergeKind& AMergeKind, int& AMergeIndex)>;

// What a design-time package does with the manager's selection and names;
// there is none in this system (tests install one).
class IdxBarDesigner {
 public:
  virtual bool CanDesign(TComponent* AComponent) = 0;
  virtual void GetSelection(TList* AList) = 0;
  virtual uint8_t GetSelectionStatus(TPersistent* APersistent) = 0;
  virtual void SelectComponent(TPersistent* APersistent, int AOperation) = 0;
  virtual void SetSelection(TList* AList) = 0;
  virtual void ItemNotification(TdxBarItem* AItem) = 0;
  virtual void UniqueName(const String& ABaseName, String& AName) = 0;

 protected:
  ~IdxBarDesigner() = default;
};

// The data a category string carries.
class TdxBarCategoryData : public TObject {
  VAMIRE_CLASS(TdxBarCategoryData, TObject)
 public:
  TdxBarItemVisible ItemsVisible = ivAlways;
  TdxBarItemVisible LoadedItemsVisible = ivAlways;
  bool Visible = true;
};

// The manager's categories: a string list whose strings carry category data (owned).
class TdxBarManagerCategories : public TStringList {
  VAMIRE_CLASS(TdxBarManagerCategories, TStringList)
 public:
  // Holds "Default" unless the manager is being read.
  explicit TdxBarManagerCategories(TdxBarManager* ABarManager);
  ~TdxBarManagerCategories() override;
  TdxBarCategoryData* Data(int Index) const;
  TdxBarCategoryData* EnsureData(int Index);
  // Each keeps the items' category indexes in step with the list.
  void Clear() override;
  void Delete(int Index) override;
  void Insert(int Index, const String& S) override;
  void InsertObject(int Index, const String& S, TObject* AObject) override;
  void Exchange(int Index1, int Index2) override;
  void Move(int CurIndex, int NewIndex) override;
  void CustomSort(TStringListSortCompare Compare) override;
  void DefineProperties(TFiler* Filer) override;

 private:
  bool IsValid(int Index) const { return Index >= 0 && Index < Count(); }
  void ShiftItems(int From, int To, int Delta);
  void ListChanged(TObject* Sender);
  void ReadItemsVisibles(TReader* Reader);
  void WriteItemsVisibles(TWriter* Writer);
  void ReadVisibles(TReader* Reader);
  void WriteVisibles(TWriter* Writer);
  TdxBarManager* FBarManager;
  bool FMoving = false;
};

class TdxBarManager : public TComponent {
  VAMIRE_CLASS(TdxBarManager, TComponent)
 public:
  explicit TdxBarManager(TComponent* AOwner);
  ~TdxBarManager() override;

  // --- published values
  bool AllowCallFromAnotherForm = false;
  bool AllowReset = true;
  bool AlwaysMerge = false;
  bool AlwaysSaveText = false;
  bool AutoAlignBars() const { return FAutoAlignBars; }
  void SetAutoAlignBars(bool Value);
  bool AutoDockColor() const { return FAutoDockColor; }
  void SetAutoDockColor(bool Value);
  bool AutoHideEmptyBars() const { return FAutoHideEmptyBars; }
  void SetAutoHideEmptyBars(bool Value);
  bool Scaled() const { return FScaled; }
  void SetScaled(bool Value);
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  bool IsFontStored() const { return !FUseSystemFont; }
  int ButtonArrowWidth() const { return FButtonArrowWidth; }
  void SetButtonArrowWidth(int Value);
  bool CanCustomize = true;
  TStrings* Categories() const;
  void SetCategories(TStrings* Value);
  TColor DockColor() const;
  void SetDockColor(TColor Value);
  bool IsDockColorStored() const { return !FAutoDockColor; }
  bool FlatCloseButton() const { return FFlatCloseButton; }
  void SetFlatCloseButton(bool Value);
  TBitmap* HelpButtonGlyph() const { return FHelpButtonGlyph.get(); }
  void SetHelpButtonGlyph(TBitmap* Value) { FHelpButtonGlyph->Assign(Value); }
  int HelpContext = 0;
  bool HideFloatingBarsWhenInactive() const { return FHideFloatingBarsWhenInactive; }
  void SetHideFloatingBarsWhenInactive(bool Value);
  TdxBarImageOptions* ImageOptions() const { return FImageOptions.get(); }
  void SetImageOptions(TdxBarImageOptions* Value) { FImageOptions->Assign(Value); }
  // The pop-up menus attached to controls of the form (owned).
  TdxBarPopupMenuLinks* PopupMenuLinks() const { return FPopupMenuLinks; }
  void SetPopupMenuLinks(TdxBarPopupMenuLinks* Value);
  TCustomImageList* Images() const { return FImageOptions->Images(); }
  void SetImages(TCustomImageList* Value) { FImageOptions->SetImages(Value); }
  bool LargeIcons() const { return FImageOptions->LargeIcons(); }
  void SetLargeIcons(bool Value) { FImageOptions->SetLargeIcons(Value); }
  TCustomImageList* DisabledImages() const { return FImageOptions->DisabledImages(); }
  void SetDisabledImages(TCustomImageList* Value) { FImageOptions->SetDisabledImages(Value); }
  TCustomImageList* DisabledLargeImages() const { return FImageOptions->DisabledLargeImages(); }
  void SetDisabledLargeImages(TCustomImageList* Value) { FImageOptions->SetDisabledLargeImages(Value); }
  TCustomImageList* HotImages() const { return FImageOptions->HotImages(); }
  void SetHotImages(TCustomImageList* Value) { FImageOptions->SetHotImages(Value); }
  TCustomImageList* LargeImages() const { return FImageOptions->LargeImages(); }
  void SetLargeImages(TCustomImageList* Value) { FImageOptions->SetLargeImages(Value); }
  TColor ImageListBkColor() const { return FImageOptions->ImageListBkColor(); }
  void SetImageListBkColor(TColor Value) { FImageOptions->SetImageListBkColor(Value); }
  bool MakeDisabledImagesFaded() const { return FImageOptions->MakeDisabledImagesFaded(); }
  void SetMakeDisabledImagesFaded(bool Value) { FImageOptions->SetMakeDisabledImagesFaded(Value); }
  bool UseLargeImagesForLargeIcons() const { return FImageOptions->UseLargeImagesForLargeIcons(); }
  void SetUseLargeImagesForLargeIcons(bool Value) { FImageOptions->SetUseLargeImagesForLargeIcons(Value); }
  bool StretchGlyphs() const { return FImageOptions->StretchGlyphs(); }
  // Written straight into the image options: no change is reported.
  void SetStretchGlyphs(bool Value) { FImageOptions->SetStretchGlyphs(Value); }
  String IniFileName;
  int LargeButtonArrowWidth() const { return FLargeButtonArrowWidth; }
  void SetLargeButtonArrowWidth(int Value);
  TcxLookAndFeel* LookAndFeel() const { return FLookAndFeel.get(); }
  void SetLookAndFeel(TcxLookAndFeel* Value) { FLookAndFeel->Assign(Value); }
  TdxBarMenuAnimations MenuAnimations() const { return FMenuAnimations; }
  void SetMenuAnimations(TdxBarMenuAnimations Value);
  bool MenusShowRecentItemsFirst() const { return FMenusShowRecentItemsFirst; }
  void SetMenusShowRecentItemsFirst(bool Value);
  int MostRecentItemsPercents() const { return FMostRecentItemsPercents; }
  void SetMostRecentItemsPercents(int Value);
  TdxBarDockingStyles NotDocking() const { return FNotDocking; }
  void SetNotDocking(TdxBarDockingStyles Value);
  const String& RegistryPath() const { return FRegistryPath; }
  void SetRegistryPath(const String& Value) { FRegistryPath = dxBarNormalizeRegistryPath(Value); }
  bool ShowCloseButton() const { return FShowCloseButton; }
  void SetShowCloseButton(bool Value);
  bool ShowFullMenusAfterDelay() const { return FShowFullMenusAfterDelay; }
  void SetShowFullMenusAfterDelay(bool Value);
  bool ShowHelpButton() const { return FShowHelpButton; }
  void SetShowHelpButton(bool Value);
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool ShowHintForDisabledItems = true;
  bool ShowShortCutInHint() const { return FShowShortCutInHint; }
  void SetShowShortCutInHint(bool Value);
  bool StoreInIniFile = false;
  bool StoreInRegistry = false;
  TdxBarManagerStyle Style() const { return FStyle; }
  void SetStyle(TdxBarManagerStyle Value);
  bool SunkenBorder() const { return FSunkenBorder; }
  void SetSunkenBorder(bool Value);
  bool UseF10ForMenu = true;
  bool UseFullReset = false;
  // The toolbar that holds the keyboard focus and the item control last selected (none: null).
  // The selection is written through AssignSelectedItemControl or SelectItemControl only.
  TCustomdxBarControl* FocusedBarControl = nullptr;
  TdxBarItemControl* SelectedItemControl = nullptr;
  bool UseSystemFont() const { return FUseSystemFont; }
  void SetUseSystemFont(bool Value);
  int WaitForDockingTime() const { return FWaitForDockingTime; }
  void SetWaitForDockingTime(int Value);

  TdxBarEvent OnBarAdd, OnBarDelete, OnBarClose, OnBarBeforeReset, OnBarAfterReset, OnBarDockingStyleChange,
      OnBarVisibleChange;
  TdxBarClickItemEvent OnClickItem;
  TdxBarCanDockingEvent OnDocking;
  TNotifyEvent OnCloseButtonClick, OnHelpButtonClick, OnHideCustomizingForm, OnShowCustomizingForm;
  // Before the design controller's customizing and toolbars pop-ups show, with their links.
  TdxBarShowPopupEvent OnShowCustomizingPopup, OnShowToolbarsPopup;
  TdxBarMergeEvent OnMenuMerge, OnMerge;
  // Links made, freed and changed (none while loading), and each link a merge is about to place.
  TdxBarItemLinkEvent OnItemLinkAdd, OnItemLinkDelete, OnItemLinkChange;
  TdxBarMergeItemLinkEvent OnMergeItemLink;

  // --- state queries
  bool IsDesigning() const { return ComponentState().Contains(csDesigning); }
  bool IsDestroying() const { return ComponentState().Contains(csDestroying); }
  bool IsLoading() const { return ComponentState().Contains(csLoading); }
  bool IsLoadingOrInLoaded() const { return IsLoading() || FState.Contains(bmsLoading); }
  bool IsCustomizingOrDesigning() const { return FInCustomizing || IsDesigning(); }
  bool IsApplyingLoadedBars() const { return FState.Contains(bmsApplyingLoadedBars); }
  // Bars whose dock had no window yet get theirs at their stored rows.
  bool IsRestoringHiddenBars() const { return FState.Contains(bmsRestoringHiddenBars); }
  void SetRestoringHiddenBars(bool Value) {
    if (Value) FState.Include(bmsRestoringHiddenBars);
    else FState.Exclude(bmsRestoringHiddenBars);
  }
  bool IsUpdateLocked() const { return FLockUpdate > 0; }
  bool IsDesignerModifiedUnlocked() const { return FDesignerModifiedLock == 0; }
  bool IsFlatStyle() const { return FStyle == bmsFlat; }
  bool CanShowRecentItemsFirst() const;
  bool CanResetWhileStreamed() const { return FReadStateCount > 0 && AllowReset; }
  bool IsOwnerEditable() const;
  bool InCustomizing() const { return FInCustomizing; }
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }
  int RecentUseThreshold() const { return FRecentUseThreshold; }
  int ReadStateCount() const { return FReadStateCount; }
  // Whether any state bit of the manager is set (the Loading, ApplyingLoadedBars ... bits).
  bool HasStateBits() const { return !FState.Empty(); }

  // --- MDI tracking and menu merging (dxBar_mdi.cpp)
  // The main form's manager follows its MDI client: Window is the document a
  // message concerned; the active document is read from the client.
  void HandleMDIChange(HWND Window);
  // Kind 0 activated, 1 deactivated, 2 maximised state changed.
  void MDIStateChanged(int Kind, HWND ChildWindow);
  void AddSystemMenuItem(HWND ChildWindow);
  void ClearInternalItems();
  bool HasInternalItems() const { return FInternalItems.Count() > 0; }
  TdxBarItem* InternalItems(int Index) const { return static_cast<TdxBarItem*>(FInternalItems.Items(Index)); }
  bool MDIMaximized() const { return FMDIMaximized; }
  // 0 minimise, 1 restore, 2 close the active document.
  void ExecuteMDIButton(int Index);
  void UnmergeForCustomizing();
  void RemergeAfterCustomizing();
  TcxEventHandlerCollection* MDIStateChangedHandlers() const { return FMDIStateChangedHandlers.get(); }

  // --- style and painter
  TdxBarManagerStyle GetEffectiveStyle() const;
  TdxBarManagerStyle GetPainterStyle() const;
  virtual TdxBarPainterClass GetPainterClass();
  TdxBarPainter* Painter() const { return FPainter.get(); }
  TdxBarPainterClass GetPainterClassInUse() const { return FPainter ? FPainter->ClassType() : nullptr; }
  void ApplyStyleToLookAndFeel(TcxLookAndFeel* ALookAndFeel);
  void Restyle();
  bool ThemesUsable() const { return FThemesUsable; }

  // --- owners, forms and other managers
  TComponent* OwnerOfManager() const { return Owner(); }
  TCustomForm* GetTopForm() const;
  TCustomForm* GetMDIChildOrTopForm() const;
  TCustomForm* GetNearestForm() const;
  TdxBarManager* GetParentManager() const;
  TdxBar* GetMainMenuBar() const;
  bool OwnerIsMDIChild(bool Recursive) const;
  bool IsOwnerShown() const;
  bool IsOtherManagerCustomizing() const;

  // --- items, groups, bars, categories
  TdxBars* Bars() const { return FBars.get(); }
  int ItemCount() const { return FItems.Count(); }
  TdxBarItem* Items(int Index) const;
  TdxBarItem* FindItemByName(const String& AName) const;
  int IndexOfItem(TdxBarItem* AItem) const { return FItems.IndexOf(AItem); }
  int GetItemsOfCategory(int ACategory, TList* AList) const;
  // The items the customization form lists for a category: all at design
  // time, else those that may show while customizing and keep to the list.
  int GetShownItemsOfCategory(int ACategory, TList* AList) const;
  void MoveItem(int CurIndex, int NewIndex);
  String GetNewItemName(TClass AItemClass);
  int GroupCount() const { return FGroups.Count(); }
  TdxBarGroup* Groups(int Index) const { return static_cast<TdxBarGroup*>(FGroups.Items(Index)); }
  int IndexOfGroup(TdxBarGroup* AGroup) const { return FGroups.IndexOf(AGroup); }
  void MoveGroup(int CurIndex, int NewIndex);
  TdxBarBackgrounds* Backgrounds() const { return FBackgrounds.get(); }
  TdxBarGroup* AddGroup();
  TdxBar* FindBarByName(const String& AName) const;
  TdxBar* FindBarByCaption(const String& ACaption) const;
  String GetUniqueBarName(const String& APrefix);
  String GetUniqueBarCaption(const String& APrefix) const;
  // Null when the name was asked and the dialog cancelled.
  TdxBar* AddToolbar(bool AIsMainMenu = false, bool AAskName = false);
  // Asks the new caption in the toolbar-name dialog; nothing for null or Cancel.
  void RenameToolbar(TdxBar* ABar);
  TdxBarItemVisible CategoryItemsVisible(int Index) const;
  void SetCategoryItemsVisible(int Index, TdxBarItemVisible Value);
  bool CategoryVisible(int Index) const;
  void SetCategoryVisible(int Index, bool Value);
  int VisibleCategoryIndex(int N) const;
  // The heights and widths of the four default dock controls ("DockControlHeights").
  int DefaultDockSize(int Index) const { return FDockSizes[Index]; }
  // The dock controls that hold this manager's bars (dxBar_dock.cpp): the four
  // form-edge docks, made on first need, and the placed ones registered with it.
  // Pop-up menus bound to this manager; the manager's end frees them.
  void AddPopupMenu(TComponent* AMenu) {
    if (FPopupMenus.IndexOf(AMenu) < 0) FPopupMenus.Add(AMenu);
  }
  void RemovePopupMenu(TComponent* AMenu) { FPopupMenus.Remove(AMenu); }
  int PopupMenuCount() const { return FPopupMenus.Count(); }
  TComponent* PopupMenus(int Index) const { return FPopupMenus.Items(Index); }
  void AddDockControl(TObject* ADock);
  void RemoveDockControl(TObject* ADock);
  int DockControlCount() const { return int(FDockControls.size()); }
  TObject* DockControls(int Index) const { return FDockControls[size_t(Index)]; }
  TObject* EdgeDockControl(TdxBarDockingStyle AStyle) const { return FEdgeDocks[AStyle]; }
  void SetEdgeDockControl(TdxBarDockingStyle AStyle, TObject* ADock) { FEdgeDocks[AStyle] = ADock; }
  void SetDefaultDockSize(int Index, int Value) { FDockSizes[Index] = Value; }

  // --- update locking and modification
  void LockUpdate(bool LockRedraw = false);
  void UnlockUpdate(bool Rebuild = false, bool Redraw = false);
  void UnlockUpdateNoLayout(bool Redraw = false);
  void NotifyModified();
  void LockDesignerModified();
  void UnlockDesignerModified(bool Notify = true);
  // Test hook: how many full updates ran.
  int UpdateCount() const { return FFullUpdates; }
  // A menu whose rebuild the update lock held back; the last unlock rebuilds it.
  void MarkSubMenuChanged(TCustomdxBarControl* ASubMenu);

  // --- customizing and usage data
  // Closes the bars' open menus, shows or hides what is shown only while
  // customizing, and rebuilds the bar controls.
  void SetCustomizing(bool Value);
  // The floating bars' windows, disabled while another manager's customization form is open.
  void DisableFloatingBarWindows();
  void EnableFloatingBarWindows();
  bool HasFocusedBarControl() const { return FocusedBarControl != nullptr; }
  // Records the selected item control and nothing more.
  void AssignSelectedItemControl(TdxBarItemControl* AControl) { SelectedItemControl = AControl; }
  // Records it; while customizing or designing the bar control (or customizing pop-up) of
  // the one recorded before loses its selection when the new one is elsewhere.
  void SelectItemControl(TdxBarItemControl* AControl);
  void ResetToolbar(TdxBar* ABar);
  // --- mouse tracking: one bar control at a time; the one left gets its leave handling.
  void TrackBarControl(TCustomdxBarControl* ABarControl);
  void UntrackBarControl(TCustomdxBarControl* ABarControl);
  bool IsTrackedBarControl(TCustomdxBarControl* ABarControl) const {
    return ABarControl && ABarControl == FTrackedBarControl;
  }
  // Additions, removals, moves and caption changes of the manager's items
  // (null item: the whole list); the customization form listens.
  TMethod<void(TdxBarItem*, TcxComponentCollectionNotification)> OnItemListChange;
  void ItemListChanged(TdxBarItem* AItem, TcxComponentCollectionNotification AAction) {
    if (OnItemListChange) OnItemListChange(AItem, AAction);
  }
  // Groups joining, leaving, moving or renamed (null group: the whole list);
  // the customization form's groups page listens.
  TMethod<void(TdxBarGroup*, TcxComponentCollectionNotification)> OnGroupListChange;
  // --- dragging items and links while customizing (dxBar_draginfo.cpp)
  TdxBarDragInfo* DragInfo() const { return FDragInfo.get(); }
  bool IsDragging() const;
  TdxBarItem* GetDraggingItem() const;
  TdxBarItemLink* GetDraggingItemLink() const;
  void SetDraggingItem(TdxBarItem* Value);
  void SetDraggingItemLink(TdxBarItemLink* Value);
  // Runs the whole drag of an item (a link of it, when given) to its drop.
  void DragItem(TdxBarItem* AItem, TdxBarItemLink* ALink);
  // The window that holds the mouse while a drag runs: the application's when visible, else the owner's.
  HWND GetDragCaptureWindow() const;
  void ResetUsageData();
  void RestoreUsageData();

  // --- layout persistence (dxBar_layout.cpp). Ini text is in the ANSI code page.
  // An empty path or file name (without an attached stream) does nothing.
  void LoadLayoutFromRegistry(const String& Path);
  void SaveLayoutToRegistry(const String& Path);
  void LoadLayoutFromIniFile(const String& FileName);
  void SaveLayoutToIniFile(const String& FileName);
  // Ini text read from or written to a stream, for one load or save.
  void LoadLayoutFromStream(TStream* Stream);
  void SaveLayoutToStream(TStream* Stream);
  // The whole stored layout is read before anything changes; reading runs under the update lock.
  void ReadLayout(TCustomIniFile* IniFile, const String& Base, bool Registry);
  // Every section under Base is erased first.
  void WriteLayout(TCustomIniFile* IniFile, const String& Base, bool Registry);
  void SaveDefaultLayout();
  // The first bar of the default-layout snapshot with this caption; -1 when none.
  int FindSnapshotBarIndex(const String& Caption);
  // "Form1.BarManager1.": the manager's name after its owners' up to the form.
  String GetLayoutBase() const;
  // The snapshot, its ini text made from the writes kept at loading on first need.
  TMemIniFile* DefaultLayout() const;
  TcxEventHandlerCollection* IniFileReadHandlers() const { return FIniFileReadHandlers.get(); }
  TcxEventHandlerCollection* IniFileWriteHandlers() const { return FIniFileWriteHandlers.get(); }
  // The owner's window goes while the owner is destroyed: the layout is saved where the manager stores it.
  void OwnerWindowDestroying();
  // Reads one bar's section of a store into the bar (a bar's reset reads the snapshot's).
  void ReadBarLayout(TdxBar* ABar, TCustomIniFile* IniFile, const String& Base, bool Registry, int N,
                     bool WithPositions);
  // Each of the first stored links of Section in the snapshot gets its "MostRecentlyUsed" (by index).
  void RestoreSnapshotUsage(TdxBarItemLinks* ALinks, const String& Section);
  // An item's own usage from the snapshot: a named sub item's links get their flags.
  void RestoreSnapshotItemUsage(TdxBarItem* AItem);

  // --- form messages, activation and shortcuts (dxBar_formmessages.cpp)
  // What the manager does with a message of its owner's window (the window-procedure hook calls it).
  void HandleOwnerMessage(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);
  // A message of the activation set goes to every other manager inside Window.
  void BroadcastToChildManagers(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);
  bool FormActive() const { return FFormActive; }
  void SetFormActive(bool Active, bool Force, HWND Window);
  void ShowHideFloatingBars(bool Active, bool Force, HWND Window);
  void FitFloatingBarsIntoWorkArea();
  void SimulateMouseMove(TCustomdxBarControl* ABarControl);
  void CloseActiveBarControl();
  // AWParam: WM_ACTIVATE's (the state, and the minimized flag in the high word).
  void HandleActivate(int AWParam, HWND OtherWindow, HWND Window);
  void HandleAppActivate(bool Active);
  // Bars hidden because the owner's window went; they come back with its next WM_CREATE.
  void AddBarToRestoringList(TdxBar* ABar);
  void RemoveBarFromRestoringList(TdxBar* ABar);
  bool IsBarInRestoringList(TdxBar* ABar) const;
  bool HasRestoringList() const { return FRestoringBars != nullptr; }

  // --- hints, fonts, colours, images (hints, fonts and brushes: dxBar_hints.cpp)
  void UpdateHint(bool AShow, const String& AText, TObject* AHintObject);
  void HideHint() { UpdateHint(false, String(), nullptr); }
  TObject* HintObject() const { return FHintObject; }
  void RefreshSystemFont();
  TFont* BarCaptionFont() const { return FBarCaptionFont.get(); }
  TFont* EditFont() const { return FEditFont.get(); }
  TColor GetFlatBorderColor() const;
  TColor GetFlatFaceColor() const;
  TColor GetFlatDownColor() const;
  TColor GetFlatDownSelectedColor() const;
  TColor GetFlatSelectedColor() const;
  HBRUSH FlatBrush(int Index) const { return FFlatBrushes[Index]; }
  HBRUSH ThemedBrush() const { return FThemedBrush; }
  void CreateColorResources();
  void RefreshColorResources();
  void FreeColorResources();
  // Docks and bar controls drop their cached backgrounds and paint again, frames included.
  void RepaintAll();
  // Every floating bar's shadow is made again (after a system colour change).
  void RefreshFloatingShadows();
  int GetButtonGlyphSize() const { return FImageOptions->GlyphSize(); }
  TcxEventHandlerCollection* SystemFontChangedHandlers() const { return FSystemFontChangedHandlers.get(); }

  // --- designer: each call goes to the designer object; without one the
  // component may be designed and nothing is selected.
  void SetDesigner(IdxBarDesigner* ADesigner) { FDesigner = ADesigner; }
  IdxBarDesigner* Designer() const { return FDesigner; }
  bool CanDesign(TComponent* AComponent);
  void GetSelection(TList* AList);
  uint8_t GetSelectionStatus(TPersistent* APersistent);
  bool IsSelected(TPersistent* APersistent);
  void SelectComponent(TPersistent* APersistent, int AOperation);
  void SetSelection(TList* AList);
  // The designer's selection without what its status does not mark as selected.
  void FilterSelection(TList* AList);

  // --- streaming
  void DefineProperties(TFiler* Filer) override;
  void ReadState(TReader* Reader) override;
  void Loaded() override;
  void SetName(const String& NewName) override;
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;
  TComponent* GetChildOwner() override { return Owner(); }
  void SetChildOrder(TComponent* Child, int Order) override;

  // Raising operations.
  virtual void DoClickItem(TdxBarItem* AItem);
  virtual bool CanDock(TdxBar* ABar, TdxBarDockingStyle AStyle, TObject* ADockControl);

  // Used by the items, bars and groups when they join or leave.
  void AddItem(TdxBarItem* AItem);
  void RemoveItem(TdxBarItem* AItem);
  void AddGroupToList(TdxBarGroup* AGroup);
  void RemoveGroupFromList(TdxBarGroup* AGroup);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  enum TStateBit { bmsLoading, bmsApplyingLoadedBars, bmsConstructing, bmsRestoringHiddenBars, bmsClosing,
                   bmsActivating, bmsActivationChanging, bmsReactivatePending, bmsSavingDefaultLayout };
  using TStateBits = TSet<TStateBit, 16>;

  void RecreatePainter();
  void RecolorDockControls();
  void RebuildBarControls();
  void RebuildMainMenuControl();
  void LookAndFeelChanged(TcxLookAndFeel* Sender, TcxLookAndFeelValues AChangedValues);
  void GroupsChanged(TObject* Sender, TComponent* AGroup, TcxComponentCollectionNotification AAction);
  void ThemeChanged(TObject* Sender);
  void FontChanged(TObject* Sender);
  void HandleFontChange();
  // The manager's font goes to every bar and pop-up menu that has no font of its own.
  void RefreshBarFonts();
  void RefreshPopupMenuFonts();
  void HelpButtonGlyphChanged(TObject*) {}
  void ImageOptionsChanged(TObject* Sender);
  void LargeIconsChanged(TObject* Sender);
  void ImageListContentsChanged(TdxBarImageOptions::TList AList);
  void FullUpdate(bool Rebuild, bool Redraw);
  void RestoreDockRedraw();
  void CreateFlatBrushes();
  void FreeFlatBrushes();
  void CreateThemedBrush();
  void FreeThemedBrush();
  void ReadBars(TReader* Reader);
  void WriteBars(TWriter*) {}
  void ReadDockControlHeights(TReader* Reader);
  void WriteDockControlHeights(TWriter* Writer);
  void CheckBrokenLinks();

  TStateBits FState;
  bool FAutoAlignBars = false, FAutoDockColor = true, FAutoHideEmptyBars = false, FScaled = true;
  int FButtonArrowWidth = 11, FLargeButtonArrowWidth = 13;
  TColor FDockColor = clBtnFace;
  bool FFlatCloseButton = false, FHideFloatingBarsWhenInactive = true;
  TdxBarMenuAnimations FMenuAnimations = maNone;
  bool FMenusShowRecentItemsFirst = true;
  int FMostRecentItemsPercents = 95, FRecentUseThreshold = 20;
  TdxBarDockingStyles FNotDocking;
  String FRegistryPath;
  bool FShowCloseButton = false, FShowFullMenusAfterDelay = true, FShowHelpButton = false, FShowHint = true,
       FShowShortCutInHint = false;
  TdxBarManagerStyle FStyle = bmsUseLookAndFeel;
  bool FSunkenBorder = false, FUseSystemFont = false;
  int FWaitForDockingTime = 21;
  bool FInCustomizing = false, FModified = false, FDesignerModifiedPending = false, FThemesUsable = false;
  bool FStyleChanging = false, FInternalFontChange = false;
  int FLockUpdate = 0, FDesignerModifiedLock = 0, FReadStateCount = 0, FFullUpdates = 0;
  int FDockSizes[4] = {};
  std::vector<TObject*> FDockControls;
  std::vector<TObject*> FRedrawLockedDocks;  // the docks the outermost lock turned redraw off for
  TcxObjectLink* FChangedSubMenu = nullptr;
  TObject* FEdgeDocks[5] = {};
  TObject* FHintObject = nullptr;
  TCustomdxBarControl* FTrackedBarControl = nullptr;
  std::vector<HWND> FDisabledFloatingWindows;
  bool FFloatingWindowsDisabled = false;
  bool FFormActive = false;
  std::unique_ptr<TdxObjectList> FRestoringBars;
  IdxBarDesigner* FDesigner = nullptr;

  std::unique_ptr<TdxBars> FBars;
  std::unique_ptr<TdxBarDragInfo> FDragInfo;
  // A plain list: an item leaves it itself when it goes (its destructor clears
  // its manager), so no member needs a free notification of it.
  TList FItems;
  TComponentList FInternalItems{true};
  bool FMDIMaximized = false;
  HWND FPreviousMDIChild = nullptr;
  std::unique_ptr<TdxBarManagerCategories> FCategories;
  TdxBarComponentList FGroups;
  TComponentList FOwnedObjects{true};
  // The pop-up menus bound to the manager, freed with it (their links read it).
  TComponentList FPopupMenus{false};
  std::unique_ptr<TcxLookAndFeel> FLookAndFeel;
  std::unique_ptr<TFont> FFont, FBarCaptionFont, FEditFont;
  std::unique_ptr<TBitmap> FHelpButtonGlyph;
  std::unique_ptr<TdxBarImageOptions> FImageOptions;
  std::unique_ptr<TdxBarBackgrounds> FBackgrounds;
  TdxBarPopupMenuLinks* FPopupMenuLinks = nullptr;
  std::unique_ptr<TdxThemeChangedNotificator> FThemeNotificator;
  std::unique_ptr<TcxEventHandlerCollection> FIniFileReadHandlers, FIniFileWriteHandlers, FMDIStateChangedHandlers,
      FSystemFontChangedHandlers;
  std::unique_ptr<TMemIniFile> FDefaultLayout;
  // The snapshot's values as taken at loading, until something reads the snapshot.
  mutable std::unique_ptr<TObject> FDefaultLayoutWrites;
  std::unique_ptr<TObject> TakeLayout(bool Registry) const;
  void ApplyBarLayout(TdxBar* ABar, const TdxBarLayoutBar& V, bool WithPositions);
  TStream* FLayoutStream = nullptr;  // attached for one load or save
  std::vector<String> FLayoutNewItems;  // during one ReadLayout
  std::unique_ptr<TdxBarPainter> FPainter;
  HBRUSH FFlatBrushes[5] = {};
  HBRUSH FThemedBrush = nullptr;
  bool FOffice11ColorsHeld = false;

  friend void dxBarShowHintNow(TdxBarManager* AManager);
};

// --- Unit-wide lists and routines ---------------------------------------------------------
// Every live bar manager of the program, in registration order.
class TdxBarManagerList : public TdxObjectList {
  VAMIRE_CLASS(TdxBarManagerList, TdxObjectList)
 public:
  TdxBarManagerList() = default;
  // The hooks go first.
  ~TdxBarManagerList() override;
  TdxBarManager* Managers(int Index) const { return static_cast<TdxBarManager*>(Items(Index)); }
  TdxBarManager* GetCustomizingManager() const;
  // The next manager in the ring (Forward or back) that belongs to the same top
  // form; AManager itself when none does.
  TdxBarManager* NextManager(TdxBarManager* AManager, bool Forward) const;
};
// Null before the unit starts and after it ends.
TdxBarManagerList* dxBarManagerList();
// A shortcut offered to the focused control's pop-up menus, then the managers of the
// owner's window and its parents, then the other managers of the same top form; true
// when some link or pop-up menu executed it.
bool ExecuteShortCut(TdxBarManager* AManager, uint16_t AShortCut);
// The link whose accelerator is Key (Alt with a letter), searched in the same order.
TdxBarItemLink* FindLinkByAccelerator(TdxBarManager* AManager, uint16_t Key, TShiftState Shift);
// Every manager of the program, in creation order.
int dxBarManagerCount();
// The customization form (dxBar_customizationform.cpp): opens it for the
// manager (AShow) or frees the open one; whether one is open; the open form's
// refresh for its manager: 0 appearance, 1 help button, 2 options.
void ShowCustomizationForm(TdxBarManager* ABarManager, bool AShow);
bool dxBarCustomizationFormOpen();
void dxBarRefreshCustomizationForm(TdxBarManager* AManager, int AWhat);
TdxBarManager* dxBarManagers(int Index);

// Managers, forms and windows.
TdxBarManager* FindManagerOfOwner(TComponent* AComponent);
TWinControl* FindWindowedOwner(TComponent* AComponent);
TdxBarManager* FindManagerOfComponent(TComponent* AComponent);
TdxBarManager* FindManagerOfWindow(HWND Window);
TWinControl* FindControlAboveChildWindow(HWND Window);
TCustomForm* FindControlForm(TControl* AControl, int AKind);
TControl* FindNearestControlOfWindow(HWND Window);
TCustomForm* FormOfComponent(TComponent* AComponent);
TCustomForm* FormOfManager(TdxBarManager* AManager, int AKind);
bool WindowContainsManagerOwner(TdxBarManager* AManager, HWND Window);
TWinControl* WindowedControlOf(TControl* AControl);
bool IsControlWithin(TControl* AContainer, TControl* AControl);
bool IsControlInManagerOwner(TdxBarManager* AManager, TControl* AControl);
bool WindowHasAncestor(HWND Window, HWND Ancestor);
bool IsInsideFocusedWindow(HWND Window);
TCustomForm* FindActiveEnabledForm();
void ActivateTopLevelParent(HWND Window);
void DestroyWindowAndClear(HWND& Window, bool Destroy);
// The application-active and other-process flags the hooks keep (the application is active at start).
bool dxBarApplicationActive();
void SetdxBarApplicationActive(bool Value);
bool dxBarOtherProcessActive();
void SetdxBarOtherProcessActive(bool Value);
bool ApplicationHasActiveWindow();
TRect GetMonitorWorkAreaAtPoint(const TPoint& P);
bool IsLoadingFromAncestorOnly(TComponent* AComponent);
void FreeObjectAndClear(TObject*& AObject);
TBitmap* CreateBitmapWithChangeHandler(TNotifyEvent AHandler);
TdxBarItemVisible BooleanToItemVisible(bool Value);
bool IsPrimaryMouseButtonDown();
bool IsSecondaryMouseButtonDown();
void SetWindowZOrder(HWND Window, HWND InsertAfter, bool Activate, UINT ExtraFlags);
void SetWindowAlpha(HWND Window, int Alpha);
bool KillTimerAndClear(HWND Window, UINT_PTR& TimerID);
bool IsOtherProcessWindow(HWND Window);
void DeleteAndClearGDIObject(HGDIOBJ& Handle);

// Keys, messages, values.
void RemoveCharMessages(HWND Window);
void DispatchPendingMouseMessages();
void DispatchPendingPaintMessages();
bool KeyProducesChar(uint16_t Key);
uint16_t KeyToShortCut(uint16_t Key, intptr_t KeyData);
String ShortCutHintText(uint16_t ShortCut);
// The names of an enumeration's values, from the lowest to the highest.
std::vector<String> EnumNamesToStrings(const TEnumNames& ATypeInfo);
int ScaleByScreenDPI(int Value, int Base = 96);
// Test hook: the horizontal pixels per inch ScaleByScreenDPI uses (0: the screen's).
void SetdxBarScreenDPIOverride(int DPI);
TColor NearestDeviceColor(TColor Color);
bool IsMouseButtonDown(int Button, int SwappedButton);
int ShowLibraryMessageBox(const String& Text, UINT Flags);
BOOL PlayMenuSound(int Kind);
void LoadMenuSounds();
// The PlaySound binding (winmm, loaded at the first sound); a test puts its own in force.
// SND_ALIAS | SND_ASYNC | SND_NODEFAULT | SND_NOWAIT.
constexpr DWORD dxBarMenuSoundFlags = 0x12003;
using TdxPlaySoundProc = BOOL(WINAPI*)(LPCWSTR Sound, HMODULE Module, DWORD Flags);
TdxPlaySoundProc SetdxBarPlaySoundProc(TdxPlaySoundProc Proc);

// Fonts.
HFONT CreateSmallCaptionFont(TFont* AFont, bool Exact);
HFONT CopyFontHandle(HFONT AFont);
void AssignEditFont(TFont* AFont, TFont* ATarget, bool FromSystem);

// GDI, clipping and frames.
void RestoreAndDeleteGDIObject(HDC DC, HGDIOBJ Previous);
void SaveDCClipRegion(HDC DC, HRGN& Region, bool& Exists);
void RestoreDCClipRegion(HDC DC, HRGN Region, bool Exists);
void UniteClipWithRect(HDC DC, const TRect& R);
void ExcludeFrameFromClip(TcxCanvas* ACanvas, const TRect& FrameRect, const TRect& ContentRect);
void DrawColoredPolygon(HDC DC, const TPoint* Points, int HighIndex, TColor FillColor, TColor PenColor);
void FrameHighlightRect(HDC DC, const TRect& R);
void DrawDoubleFrameRect(HDC DC, const TRect& R, int ColorIndex);
void DrawDoubleFocusRect(HDC DC, const TRect& R);
void RefreshScreenColorDepth();
int ScreenColorDepth();
void BuildCheckedButtonBrush();
HBRUSH CheckedButtonBrush();
void DrawDimmedOverlay(HDC DC, const TRect& R);
void FillBarBackground(HDC DC, const TRect& R, const TRect& OriginRect, TBitmap* ABitmap, TColor AColor,
                       HBRUSH ABrush);

// Glyphs and arrows.
void DrawArrowOfSize(HDC DC, const TRect& R, int Direction, TColor Color, bool Flat, bool Enabled, bool Selected,
                     int Size);
void DrawArrowInRect(HDC DC, const TRect& R, int Direction, TColor Color, bool Flat, bool Enabled, bool Selected);
void DrawBarGlyph(HDC DC, const TRect& R, TBitmap* ABitmap, bool Enabled);
// The glyph an item control keeps between paints: its look, valid for one
// mode, bitmap, list image and colour left out, drawn at any size.
class TcxGlyphLook;
class TdxCachedImageOptions : public TObject {
  VAMIRE_CLASS(TdxCachedImageOptions, TObject)
 public:
  TdxCachedImageOptions();
  ~TdxCachedImageOptions() override;
  bool IsValid(TcxGlyphDrawMode AMode, TBitmap* ABitmap, TCustomImageList* AList, int AIndex,
               TColor ATransparentColor) const;
  void Invalidate();
  TBitmap* Image() const;
  int Builds() const { return FBuilds; }

 private:
  friend void DrawItemControlImage(TdxCachedImageOptions*, bool, HDC, HBRUSH, bool, bool,
                                   const TdxBarImageDrawState&, TColor, int, TCustomImageList*, TBitmap*,
                                   const TRect&, const TRect&);
  std::unique_ptr<TcxGlyphLook> FLook;
  TcxGlyphDrawMode FMode = gdmNormal;
  TBitmap* FBitmap = nullptr;
  TCustomImageList* FList = nullptr;
  int FIndex = -1;
  TColor FTransparentColor = clNone;
  int FBuilds = 0;
};
// An item control's glyph: Cache is the control's cached image (null: no
// control), CacheGlyphs its manager's setting.
void DrawItemControlImage(TdxCachedImageOptions* Cache, bool CacheGlyphs, HDC DC, HBRUSH Brush,
                          bool LeftBottomTransparent, bool Smooth, const TdxBarImageDrawState& State,
                          TColor BackgroundColor, int ImageIndex, TCustomImageList* ImageList, TBitmap* Bitmap,
                          const TRect& R, const TRect& SourceRect);

// Themes and size grips.
TColor GetThemedEditFillColor(HTHEME Theme, int State);
TColor GetThemedEditTextColor(HTHEME Theme, int State);
TColor ThemedToolbarFillColor();
TSize GetThemedCloseButtonExtent();
void DrawThemedCloseButton(HDC DC, TRect& R, bool Hot, int Corner, bool Pressed);
TSize GetThemedSizeGripExtent();
void DrawThemedSizeGrip(HDC DC, TRect& R, int Corner);
void DrawTransparentSizeGrip(HDC DC, const TRect& R);

// --- Live bar controls and the unit's singletons -------------------------------------------
// Every existing bar control (a control adds itself when made and leaves when freed).
void AddLiveBarControl(TObject* AControl);
void RemoveLiveBarControl(TObject* AControl);
bool IsBarControlAlive(TObject* AControl);

// The keyboard navigation (dxBarAccessibility_win.h), made at start.
class TdxBarNavigationController;
class TdxBarCustomizingPopup;
class TdxBarToolbarsPopup;
class TdxBarControl;
class TdxBarItemLinks;
class TCustomdxBarControlDesignHelper;
class TdxBarControlEditor;

// What the controller asks of the quick-customization window of a toolbar's
// mark. The window's unit sets the factory, which makes the window for the
// toolbar and its bar with its links filled by the toolbar; the controller
// gives it the toolbar's painter, watches it go (OnDestroy) and shows it at
// the mark's bounds. Until a factory is set there is no quick customizing.
class IdxBarQuickControl {
 public:
  virtual TCustomdxBarControl* Control() = 0;
  // Shows the window at Bounds (screen coordinates).
  virtual void ShowAt(const TRect& Bounds) = 0;

 protected:
  ~IdxBarQuickControl() = default;
};
// Makes the quick control of a toolbar (null: the toolbar has none).
using TdxBarQuickControlFactory = IdxBarQuickControl* (*)(TCustomdxBarControl* AToolbar, TdxBar* ABar);
TdxBarQuickControlFactory SetdxBarQuickControlFactory(TdxBarQuickControlFactory Factory);

// The one design controller of the library: the last selected object, the
// customizing pop-up of a link and the toolbars pop-up, deleting the
// selection and quick customizing (dxBar_design.cpp). Made on first use.
class TdxBarDesignController : public TcxDesignController {
  VAMIRE_CLASS(TdxBarDesignController, TcxDesignController)
 public:
  TdxBarDesignController();
  ~TdxBarDesignController() override;
  // A menu is being dragged off: the hooks leave the input to the drag's loop.
  bool Dragging = false;
  // Design state bit 0: a toolbar is being moved (the keyboard hook ignores keys).
  uint8_t DesignStates = 0;

  // --- registrations
  void RegisterDesignHelper(TClass AControlClass, TClass AHelperClass);
  void UnregisterDesignHelper(TClass AControlClass, TClass AHelperClass);
  void RegisterControlEditor(TClass AEditorClass);
  void UnregisterControlEditor(TClass AEditorClass);
  int ControlEditorCount() const { return int(FControlEditors.size()); }
  TClass ControlEditors(int Index) const { return FControlEditors[size_t(Index)]; }
  // The helper class for a bar control class (its own or its nearest ancestor's).
  TClass GetDesignHelperClass(TClass AControlClass) const;

  // --- internal items (the entries of the controller's own menus)
  TdxBarItemLink* AddMenuItem(TdxBarItemLinks* ALinks, TClass AItemClass, bool ABeginGroup, TdxBar* ABar,
                              const TNotifyEvent& AOnClick, const String& ACaption);
  void AddCustomizeEntry(TdxBarItemLinks* ALinks, TClass AItemClass, bool ABeginGroup);
  // The items the controller builds for its own menus (a system menu's entries,
  // the quick-customization pop-up's), freed when the next such menu is built.
  void AddInternalItem(TComponent* AItem) { FInternalItems.Add(AItem); }
  void ClearInternalItems();
  int InternalItemCount() const { return FInternalItems.Count(); }

  // --- selection
  void SelectSelectableItem(IdxBarSelectableItem* AItem, int AOperation);
  void SelectDesignObject(TPersistent* AObject, int AOperation);
  void ReleaseSelection(IdxBarSelectableItem* AItem);
  IdxBarSelectableItem* LastSelectedItem() const { return FLastSelectedItem; }
  bool IsLastSelectedItem(IdxBarSelectableItem* AItem) const { return AItem && AItem == FLastSelectedItem; }
  bool ItemHasUserSettings(IdxBarSelectableItem* AItem) const;
  bool LinkHasUserSettings() const { return FCustomizingPopup && FCustomizingLink; }
  bool HasSingleSelection(TdxBarManager* AManager);
  bool HasComplexSelection(TdxBarManager* AManager);
  bool IsPrimarySelection(IdxBarSelectableItem* AItem);
  void RecheckLastSelection();
  // The manager's selection, cleaned to the objects that are selectable.
  void GetSelectableSelection(TdxBarManager* AManager, std::vector<IdxBarSelectableItem*>& AList);

  // --- deleting
  bool DeleteSelectedObjects(bool Destruction, bool CheckFocus);
  bool SelectParentOfSelection();

  // --- pop-ups
  void ShowCustomizingPopup(TCustomdxBarControl* ABarControl, TdxBarItemLink* ALink);
  // A right click on a row of a menu outside customizing: the pop-up at the
  // cursor holds what the chain the menu belongs to puts in it (NotifyOwner);
  // an empty one is not shown.
  void ShowOwnerPopup(TCustomdxBarControl* ABarControl);
  void ShowToolbarsPopup(TdxBarManager* AManager, TdxBarPainter* APainter);
  void ShowQuickCustomizing(TCustomdxBarControl* AToolbar, const TRect& ABounds);
  void SetPopupTopMost(bool TopMost);
  // The customizing pop-up's links filled as for a right click on ALink of
  // ABarControl, without showing them; false when nothing was added.
  bool FillCustomizingLinks(TdxBarItemLinks* ALinks, TCustomdxBarControl* ABarControl, TdxBarItemLink* ALink);
  void FillToolbarsLinks(TdxBarItemLinks* ALinks, TdxBarManager* AManager);
  // An editor's entry was clicked: a new item of AItemClass after the customizing link.
  TdxBarItem* AddNewItem(TClass AItemClass);

  TdxBarManager* CustomizingBarManager() const { return FCustomizingBarManager; }
  TCustomdxBarControl* CustomizingBarControl() const { return FCustomizingBarControl; }
  TdxBarItemLinks* CustomizingItemLinks() const { return FCustomizingItemLinks; }
  TdxBarItemLink* CustomizingItemLink() const { return FCustomizingLink; }
  TdxBarCustomizingPopup* CustomizingPopup() const { return FCustomizingPopup; }
  TdxBarToolbarsPopup* ToolbarsPopup() const { return FToolbarsPopup; }
  IdxBarQuickControl* QuickControl() const { return FQuickControl; }
  // A link goes: it is no longer the last selected or the customizing link.
  void LinkDestroyed(TdxBarItemLink* ALink);
  // A manager goes: the entries made for it and the context it was customized in go first.
  void ManagerDestroying(TdxBarManager* AManager);

 private:
  void SetLastSelectedItem(IdxBarSelectableItem* AItem);
  void SetCustomizingContext(TdxBarManager* AManager, TCustomdxBarControl* ABarControl, TdxBarItemLinks* ALinks,
                             TdxBarItemLink* ALink);
  void ComponentFreed(TComponent* AComponent);
  TdxBarManager* FindCustomizingManager();
  bool IsOwnerFocused(TdxBarManager* AManager);
  bool PassesMasterTest(IdxBarSelectableItem* AItem, TList* ASelection);
  void FillEntries(TdxBarItemLinks* ALinks, TCustomdxBarControl* ABarControl, TdxBarItemLink* ALink);
  void ActionEntryClick(TObject* Sender);
  void NameEntryKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void ExecuteForSelection(int Action);
  void ToolbarEntryClick(TObject* Sender);
  void CustomizeEntryClick(TObject* Sender);
  void PopupClosed(TObject* Sender);
  void PopupDestroyed(TObject* Sender);
  // Shows the customizing pop-up for ABarControl at the cursor once AFill put links in it.
  void ShowPopupFilledBy(TCustomdxBarControl* ABarControl, const std::function<bool(TdxBarItemLinks*)>& AFill);
  void ToolbarsPopupDestroyed(TObject* Sender);
  void QuickControlGone(TObject* Sender);

  TcxRegisteredClassList FDesignHelpers;
  std::vector<TClass> FControlEditors;
  std::unique_ptr<TcxFreeNotificator> FFreeNotifier;
  TComponentList FInternalItems{true};
  TObjectList FEditors{true};
  TdxBarManager* FCustomizingBarManager = nullptr;
  TCustomdxBarControl* FCustomizingBarControl = nullptr;
  TdxBarItemLinks* FCustomizingItemLinks = nullptr;
  TdxBarItemLink* FCustomizingLink = nullptr;
  TdxBarCustomizingPopup* FCustomizingPopup = nullptr;
  TdxBarToolbarsPopup* FToolbarsPopup = nullptr;
  IdxBarQuickControl* FQuickControl = nullptr;
  IdxBarSelectableItem* FLastSelectedItem = nullptr;
  TComponent* FWatched = nullptr;
  int FSelectCalls = 0;
  // The entries being deleted; one freed by another's deletion reads null.
  std::vector<IdxBarSelectableItem*> FDeleting;
};
TdxBarNavigationController* GetBarNavigationController();
// Null once the unit's end has begun.
TdxBarDesignController* GetBarDesignController();
TdxBarFlatPainter* GetSharedFlatPainter();

// --- Item-class registry ------------------------------------------------------------------
class TRegItemRecord : public TObject {
  VAMIRE_CLASS(TRegItemRecord, TObject)
 public:
  TRegItemRecord(TClass AItemClass, TClass AControlClass, bool AOffered)
      : ItemClass(AItemClass), ControlClass(AControlClass), Offered(AOffered) {}
  TClass ItemClass;
  TClass ControlClass;
  bool Offered;
};

class TdxBarItemList : public TList {
  VAMIRE_CLASS(TdxBarItemList, TList)
 public:
  TdxBarItemList() = default;
  ~TdxBarItemList() override;
  TRegItemRecord* EntryAt(int Index) const { return static_cast<TRegItemRecord*>(Items(Index)); }
  TClass ItemClassAt(int Index) const { return EntryAt(Index)->ItemClass; }
  void UnregisterAt(int Index);
  int OfferedCount() const;
  TClass OfferedItemClass(int N) const;
  // The control class of the first entry for exactly this class, or null.
  TClass ControlClassOf(TClass AItemClass) const;
};

TdxBarItemList* GetBarItemRegistry();
void RegisterBarItem(TClass AItemClass, TClass AControlClass, bool AOffered);

// --- Unit ---------------------------------------------------------------------------------
// True once the unit's end has begun: the creating getters answer null.
bool dxBarFinalizing();
// The layered-window functions of the system (null when missing).
using TSetLayeredWindowAttributes = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
TSetLayeredWindowAttributes dxBarSetLayeredWindowAttributesProc();
FARPROC dxBarUpdateLayeredWindowProc();
FARPROC dxBarAnimateWindowProc();
// The library's cursors.
constexpr TCursor crdxBarDrag = 1041;
constexpr TCursor crdxBarDragCopy = 1042;
constexpr TCursor crdxBarDragNoDrop = 1043;
constexpr TCursor crdxBarEditSizing = 1044;

void dxBar_Initialize();
void dxBar_Finalize();
extern const TUnitEntry dxBarUnit;
