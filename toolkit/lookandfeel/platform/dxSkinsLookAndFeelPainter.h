// The painter that draws toolkit controls from a skin. Every operation it
// overrides looks its element, colour or value up in the skin's lookup table
// (dxSkinInfo.h) and, when the slot is empty or there is no table, does what
// the Office11 painter does. One subclass per built-in skin stands for that
// skin in the registry of named painters; like every painter it is a
// stateless class with one instance that lives as long as the process.
#pragma once

#include <cstddef>

#include "cxLookAndFeelPainters_ultraflat_win.h"
#include "dxSkinInfo.h"

// An override follows one pattern: ask SkinElement, SkinColor or GetSkinInfo, and on null call the
// same method of the Office11 painter with the same arguments. The methods are const and the class
// declares no fields, so what a skin changes belongs in the lookup table and not here. Keep the
// pattern when adding an override, since a painter that is not filed in the registry must still
// draw.
class TdxSkinLookAndFeelPainter : public TcxOffice11LookAndFeelPainter {
  VAMIRE_CLASS(TdxSkinLookAndFeelPainter, TcxOffice11LookAndFeelPainter)
 public:
  // Callers share the one object and must not delete it. The registry lookup in GetSkinInfo goes
  // by this pointer, so a second object of the class would not find the table filed for this one.
  static TcxCustomLookAndFeelPainterClass Instance();

  // The lookup table filed with this painter in the registry of named
  // painters; null when the painter is not (or no longer) filed there.
  virtual TdxSkinLookAndFeelPainterInfo* GetSkinInfo() const;
  // The unit that declares the painter class.
  virtual String GetSkinUnitName() const;

  // --- Colours ---
  TColor DefaultColor01() const override;
  // Even and odd content colours come from separate slots, and each falls back on its own: a skin
  // that fills just one gets the other from Office11.
  TColor DefaultColor02() const override;
  TColor DefaultColor03() const override;
  TColor DefaultColor04() const override;
  // The state's number serves as the index into the table's editor colours, so the order of
  // TcxEditStateColorKind and the layout of that table have to agree.
  TColor GetEditorBackgroundColorForState(TcxEditStateColorKind AState) const override;
  // Goes through the same three steps as the background, but with its own set of colours; the two
  // are resolved independently.
  TColor GetEditorTextColorForState(TcxEditStateColorKind AState) const override;
  // The filter panel's text colour, passed on as the element holds it, even if that is clNone or
  // clDefault.
  TColor DefaultColor10() const override;
  // Shares the fixed line element with DefaultColor28. The two agree while the element exists and
  // can differ once each falls back to its own inherited colour.
  TColor DefaultColor11() const override;
  // Tied to DefaultColor22 through a virtual call, so a subclass that changes that colour changes
  // this one and DefaultColor37 too.
  TColor DefaultColor12() const override;
  // Reads the same slot as DefaultColor01 and GetPageFrameColor, so one skin value moves all
  // three; their fallbacks stay separate.
  TColor DefaultColor14() const override;
  TColor DefaultColor15() const override;
  TColor DefaultColor17() const override;
  // Background and text of a group row come from one element, this one from its colour and
  // DefaultColor19 from its text colour, so both fall back together when the element is missing.
  TColor DefaultColor18() const override;
  TColor DefaultColor19() const override;
  // Like DefaultColor21, accepts whatever the colour object holds, so a caller may get clNone or
  // clDefault from the skin and should be ready for it.
  TColor DefaultColor20() const override;
  TColor DefaultColor21() const override;
  // The colour of the common header element. DefaultColor12 and DefaultColor37 return it as well
  // when there is a table, so a change here reaches three colours.
  TColor DefaultColor22() const override;
  TColor DefaultColor23() const override;
  // DefaultColor24 and DefaultColor27 read the same hyperlink slot, so a skin cannot set them
  // apart.
  TColor DefaultColor24() const override;
  TColor DefaultColor27() const override;
  TColor DefaultColor28() const override;
  // Comes from the form's content element, so the corner between two scroll bars matches the form
  // around it.
  TColor GetScrollBarsCornerColor() const override;
  TColor DefaultColor30() const override;
  // DefaultColor31 and DefaultColor32 are the colour and text colour of one category element;
  // DefaultColor33 and DefaultColor34 pair up in the same way on the row header element.
  TColor DefaultColor31() const override;
  TColor DefaultColor32() const override;
  TColor DefaultColor33() const override;
  TColor DefaultColor34() const override;
  TColor DefaultColor35() const override;
  TColor DefaultColor37() const override;
  // AFlag matters for the fallback alone. With a header element both values give the same text
  // colour, equal to DefaultColor23.
  TColor DefaultColor38(bool AFlag) const override;
  // The calendar colours from here to DefaultColor47 each read a slot of their own and skip
  // unassigned values, except DefaultColor44, which takes no value from the skin.
  TColor DefaultColor39() const override;
  TColor DefaultColor40() const override;
  TColor DefaultColor41() const override;
  TColor DefaultColor42() const override;
  TColor DefaultColor43() const override;
  // Returns clNone under a skin, so callers must treat the result as possibly no colour before
  // they paint with it.
  TColor DefaultColor44() const override;
  TColor DefaultColor45() const override;
  TColor DefaultColor46() const override;
  TColor DefaultColor47() const override;
  // Same slot and same rule as DefaultColor51: the content colour is taken as it stands, without
  // the assigned test that DefaultColor01 makes.
  TColor DefaultColor48() const override;
  // Uses the same border slot as PaintControlBorder and as GetEditBorderColor without highlight,
  // so these borders match under a skin.
  TColor DefaultColor50() const override;
  TColor DefaultColor51() const override;
  TColor DefaultColor52() const override;
  // The ruler's colour, and DefaultColor54 its text colour, are each tested for being assigned: a
  // ruler element that sets one alone takes the other from Office11.
  TColor DefaultColor53() const override;
  TColor DefaultColor54() const override;
  // DefaultColor56 and DefaultColor57 both return the appointment element's text colour and can
  // differ just in what they fall back to.
  TColor DefaultColor56() const override;
  TColor DefaultColor57() const override;
  // The selection colour and the selection text colour in DefaultColor59 sit in separate slots. A
  // skin that fills one alone mixes with the inherited other, so fill both to keep the text
  // readable.
  TColor DefaultColor58() const override;
  TColor DefaultColor59() const override;
  TColor DefaultColor60() const override;
  // Reads the time grid header's text colour, as DefaultColor68 does; an unassigned value falls
  // back to two separate inherited colours.
  TColor DefaultColor66() const override;
  TColor DefaultColor68() const override;
  // AFlag reaches the inherited method alone, so a skin colour is the same for both values.
  TColor GetPanelColorFor(bool AFlag) const override;
  TColor GetOfficePanelColor() const override;
  TColor GetOfficePanelTextColor() const override;
  // Edge and text of the cell come from the grid's group panel element, here its colour and in
  // GetCellColor its text colour. DefaultColor17 reads that same text colour but lets unassigned
  // values through.
  TColor GetCellEdgeColor() const override;
  TColor GetCellColor() const override;
  // The highlighted and the plain border have a slot each. An empty highlight slot leads to the
  // inherited highlighted colour, not to the skin's plain border.
  TColor GetEditBorderColor(bool AHighlighted) const override;
  // Filled and empty parts have separate slots, so text that crosses the end of the bar can be
  // drawn in two colours. An unassigned slot falls back with the same AFilled.
  TColor GetProgressTextColorFor(bool AFilled) const override;
  // AEnabled has no effect on a colour the skin supplies; it is passed on for the fallback. A
  // caller that needs a dimmed caption cannot count on it here.
  TColor GetGroupBoxCaptionTextColor(bool AEnabled, TcxGroupBoxCaptionPosition ACaptionPosition) const override;
  // Also supplies the caption colour for centred captions under a skin, so an override changes
  // both.
  TColor GetGroupBoxPanelTextColor() const override;
  TColor GetPageAreaColor() const override;
  // The calculator button colour at AIndex. An unassigned entry falls back to the inherited colour
  // at that same index.
  TColor GetPageColor(int AIndex) const override;
  TColor GetPageFrameColor() const override;
  // Fills R with GetPageAreaColor when there is a table. The call is virtual, so overriding the
  // colour is enough to change the fill.
  void PaintPageArea(TcxCanvas* ACanvas, const TRect& R) const override;

  // --- Borders, content ---
  void PaintControlBorder(TcxCanvas* ACanvas, const TRect& R) const override;
  // Draws through PaintLabelLine, so a change to label lines also shows in border edges.
  void PaintBorderEdges(TcxCanvas* ACanvas, const TRect& R, bool AVertical) const override;
  // Draws text alone under a skin, so the element behind it has to be painted first or old pixels
  // stay around the letters.
  void PaintContent(TcxCanvas* ACanvas, const TRect& ABounds, const TRect& ATextAreaBounds, TcxButtonState AState,
                    TAlignment AAlignmentHorz, TcxAlignmentVert AAlignmentVert, bool AMultiLine,
                    bool AShowEndEllipsis, const String& AText, TFont* AFont, TColor ATextColor, TColor ABkColor,
                    TcxDrawBackgroundEvent AOnDrawBackground, bool AIsFlat) const override;

  // --- Buttons and expand buttons ---
  void PaintButtonCell(TcxCanvas* ACanvas, const TRect& R, const String& ACaption, TcxButtonState AState,
                       bool ADrawBorder, TColor AFaceColor, TColor ATextColor, bool AWordWrap,
                       bool AIsToolButton) const override;
  TColor GetButtonGlyphColor(TcxButtonState AState, TColor ADefaultColor) const override;
  int GetButtonBorderWidth(TcxButtonState AState) const override;
  TRect GetButtonGroupBorderWidths(int ACount, int AIndex) const override;
  void PaintGroupButton(TcxCanvas* ACanvas, const TRect& R, TcxButtonState AState, int ACount, int AIndex,
                        TColor AColor) const override;
  void PaintButtonEdgeEx(TcxCanvas* ACanvas, const TRect& R, bool ADark, bool AHighlighted) const override;
  void PaintTreeButton(TcxCanvas* ACanvas, const TRect& R, bool AExpanded, TColor AColor) const override;
  void PaintPlusMinusBox(TcxCanvas* ACanvas, const TRect& R, bool AExpanded, TColor AColor) const override;
  void PaintRotatedChevronButton(TcxCanvas* ACanvas, const TRect& R, TcxButtonState AState, bool AExpanded,
                                 TcxBitmapRotation ARotation) const override;
  int GetTreeButtonSize() const override;

  // --- Check boxes, radio buttons, label lines ---
  void PaintCheckBox(TcxCanvas* ACanvas, const TRect& R, TcxButtonState AState,
                     TcxCheckBoxState ACheckState) const override;
  TSize GetCheckGlyphSize() const override;
  void DrawRadioButton(TcxCanvas* ACanvas, int X, int Y, TcxButtonState AState, bool AChecked, bool AFocused,
                       TColor ABackColor, bool AIsDesigning) const override;
  TSize GetRadioGlyphSize() const override;
  // PaintBorderEdges passes clDefault for both colours, so an override has to accept that value
  // and not paint with it literally.
  void PaintLabelLine(TcxCanvas* ACanvas, const TRect& R, TColor AOuterColor, TColor AInnerColor,
                      bool AVertical) const override;
  int GetLabelLineThickness() const override;

  // --- Scroll bars, size grip, splitters ---
  void PaintScrollBarPart(TcxCanvas* ACanvas, bool AHorizontal, const TRect& R, TcxScrollBarPart APart,
                          TcxButtonState AState) const override;
  void DrawScrollBarBackground(TcxCanvas* ACanvas, const TRect& R, bool AHorizontal) const override;
  int GetMinScrollBarThumbSize(bool AVertical) const override;
  TSize GetScrollBarCornerSize() const override;
  void PaintSizeGrip(TcxCanvas* ACanvas, const TRect& R) const override;
  void PaintSplitter(TcxCanvas* ACanvas, const TRect& R, bool AHighlighted, bool AClicked,
                     bool AHorizontal) const override;
  TSize GetSplitterGripSize(bool AHorizontal) const override;

  // --- Editor buttons ---
  void PaintEditButton(TcxCanvas* ACanvas, const TRect& R, TcxEditBtnKind AButtonKind, TcxButtonState AState,
                       TcxEditBtnPosition APosition) const override;
  int GetEditButtonCaptionOffset() const override;
  TSize GetFixedEditButtonSize() const override;
  TColor GetEditButtonCaptionColor(TcxButtonState AState) const override;

  // --- Group boxes ---
  void DrawGroupBoxBackground(TcxCanvas* ACanvas, const TRect& R, const TRect& AClipRect) const override;
  void DrawGroupBoxCaption(TcxCanvas* ACanvas, const TRect& R,
                           TcxGroupBoxCaptionPosition ACaptionPosition) const override;
  void DrawGroupBoxContent(TcxCanvas* ACanvas, const TRect& R, TcxGroupBoxCaptionPosition ACaptionPosition,
                           TcxBorders ABorders) const override;
  void PaintGroupBoxFrame(TcxCanvas* ACanvas, const TRect& R, bool AEnabled,
                          TcxGroupBoxCaptionPosition ACaptionPosition, TcxBorders ABorders) const override;
  TRect GetGroupBoxFrameExtents(bool AIsCaption, TcxGroupBoxCaptionPosition ACaptionPosition) const override;
  bool IsGroupBoxPartTransparent(bool AIsCaption, TcxGroupBoxCaptionPosition ACaptionPosition) const override;
  void PaintGroupBoxChevron(TcxCanvas* ACanvas, const TRect& R, TcxButtonState AState, bool AExpanded,
                            TcxBitmapRotation ARotation) const override;
  void PaintGroupBoxPanelBorder(TcxCanvas* ACanvas, const TRect& R) const override;
  void DrawGroupBoxPanelStyle(TcxCanvas* ACanvas, const TRect& R, bool ABordered) const override;

  // --- Track bars ---
  void DrawTrackBarTrack(TcxCanvas* ACanvas, const TRect& R, const TRect& ASelection, bool AShowSelection,
                         bool AEnabled, bool AHorizontal, TColor AColor) const override;
  void DrawTrackBarThumb(TcxCanvas* ACanvas, const TRect& R, TcxButtonState AState, bool AHorizontal,
                         TcxTrackBarTicksAlign ATicks, TColor AColor) const override;
  TSize GetTrackBarThumbSize(bool AHorizontal) const override;
  int GetSplitterHighlightWidth() const override;

  // --- Progress bars and navigator glyphs ---
  void PaintProgressChunk(TcxCanvas* ACanvas, const TRect& R, bool AVertical) const override;
  void PaintProgressFill(TcxCanvas* ACanvas, const TRect& R, bool AVertical) const override;
  TRect GetProgressFrameRect(bool AVertical) const override;
  void PaintProgressImage(TcxCanvas* ACanvas, TCustomImageList* AImages, bool AUseImageList, bool AEnabled,
                          const TRect& R, int AGlyphIndex) const override;
  TSize GetProgressImageSize() const override;
  // R is a changeable reference, unlike in the other progress bar methods. Pass a copy if the
  // original rectangle is needed after the call.
  void PaintProgressFrame(TcxCanvas* ACanvas, TRect& R) const override;

  // --- Headers ---
  void PaintHeader(TcxCanvas* ACanvas, const TRect& ABounds, const TRect& ATextAreaBounds, TcxNeighbors ANeighbors,
                   TcxBorders ABorders, TcxButtonState AState, TAlignment AAlignmentHorz,
                   TcxAlignmentVert AAlignmentVert, bool AMultiLine, bool AShowEndEllipsis, const String& AText,
                   TFont* AFont, TColor ATextColor, TColor ABkColor, TcxDrawBackgroundEvent AOnDrawBackground,
                   bool AIsSpecial) const override;
  void PaintHeaderPlain(TcxCanvas* ACanvas, const TRect& ABounds, const TRect& ATextAreaBounds,
                        TcxNeighbors ANeighbors, TcxBorders ABorders, TcxButtonState AState,
                        TAlignment AAlignmentHorz, TcxAlignmentVert AAlignmentVert, bool AMultiLine,
                        bool AShowEndEllipsis, const String& AText, TFont* AFont, TColor ATextColor,
                        TColor ABkColor) const override;
  void PaintIndentedSeparator(TcxCanvas* ACanvas, const TRect& ABounds, int AIndentSize, TColor AColor,
                              const TcxViewStyleParams& AViewParams) const override;
  TcxBorders GetHeaderEdges(TcxNeighbors ANeighbors) const override;
  bool IsSortGlyphRight() const override;
  bool IsSortGlyphRightAlt() const override;

  // --- Cells, layout-view records, footers, filter, indicator, popups ---
  void PaintBackgroundAlt(TcxCanvas* ACanvas, const TRect& R, bool ATransparent, TColor AColor,
                          TBitmap* ABitmap) const override;
  void PaintFramedCell(TcxCanvas* ACanvas, const TRect& R, TcxBorders ABorders, TcxButtonState AState) const override;
  void PaintFramedPanel(TcxCanvas* ACanvas, const TRect& R, TcxBorders ABorders,
                        TcxButtonState AState) const override;
  void PaintPanelChevron(TcxCanvas* ACanvas, const TRect& R, bool AExpanded, TcxButtonState AState) const override;
  TRect GetPanelFrameRect(int AKind) const override;
  TRect GetCellFrameRect(int AKind) const override;
  void PaintCellBackground(TcxCanvas* ACanvas, const TRect& R, TcxBorders ABorders,
                           TcxButtonState AState) const override;
  void PaintCellSectionContent(TcxCanvas* ACanvas, const TRect& ABounds, TAlignment AAlignment, bool AMultiLine,
                               const String& AText, const TcxViewStyleParams& AViewParams) const override;
  void PaintPanelEdge(TcxCanvas* ACanvas, const TRect& R) const override;
  void PaintCellSeparator(TcxCanvas* ACanvas, const TRect& R) const override;
  void PaintViewBackground(TcxCanvas* ACanvas, const TRect& R, const TcxViewStyleParams& AViewParams) const override;
  void PaintBandedPanel(TcxCanvas* ACanvas, const TRect& R, TcxBorders ABorders) const override;
  int GetCellEdgeWidth() const override;
  bool IsCellsFirst() const override;
  TColor GetBandColor() const override;
  void PaintDropButton(TcxCanvas* ACanvas, const TRect& R, TcxButtonState AState, bool AActive) const override;
  void PaintCrossButton(TcxCanvas* ACanvas, const TRect& R, TcxButtonState AState) const override;
  void PaintBackgroundAlt2(TcxCanvas* ACanvas, const TRect& R, bool ATransparent, TColor AColor,
                           TBitmap* ABitmap) const override;
  TSize GetCrossButtonSize() const override;
  void PaintLinesMark(TcxCanvas* ACanvas, const TRect& R, TColor AColor) const override;
  void PaintRowMarkerImage(TcxCanvas* ACanvas, const TRect& R, TcxRowMarkerKind AKind) const override;
  void PaintRowMarkerCell(TcxCanvas* ACanvas, const TRect& R, TcxNeighbors ANeighbors, TcxBorders ABorders,
                          TcxRowMarkerKind AKind, TColor ABkColor,
                          TcxDrawBackgroundEvent AOnDrawBackground) const override;
  void PaintRowMarkerCellPlain(TcxCanvas* ACanvas, const TRect& R, TcxNeighbors ANeighbors, TcxBorders ABorders,
                               TcxRowMarkerKind AKind, TColor ABkColor) const override;
  bool IsRowMarkerHot() const override;
  void FillPopupClientArea(TcxCanvas* ACanvas, const TRect& R) const override;
  TSize GetSizeGripSize() const override;
  void PaintCrossButtonAlt(TcxCanvas* ACanvas, const TRect& R, TcxButtonState AState) const override;

  // --- Navigation buttons, progress blocks, clock, printed pages ---
  void PaintSideButtonContent(TcxCanvas* ACanvas, const TRect& R, const TRect& AArrowRect, bool AFlag,
                              TcxButtonState AState) const override;
  // The results come back through the last three rectangles; the sizes of the two texts are inputs
  // and have to be measured beforehand.
  void CalcSideButtonRects(bool AFlag, bool ANoText, const TSize& ATextSize1, const TSize& ATextSize2,
                           TRect& AButtonRect, TRect& ATextRect, TRect& AArrowRect) const override;
  void PaintArrowHeader(TcxCanvas* ACanvas, const TRect& ABounds, const String& AText, TcxNeighbors ANeighbors,
                        const TcxViewStyleParams& AViewParams,
                        TcxDrawBackgroundEvent AOnDrawBackground) const override;
  void PaintProgressBlock(TcxCanvas* ACanvas, const TRect& ABounds, const TRect& ABlockRect,
                          const TcxViewStyleParams& AViewParams, bool ATransparent) const override;
  void PaintNavButton(TcxCanvas* ACanvas, const TRect& R, TcxButtonState AState) const override;
  TRect GetProgressBlockMargins() const override;
  TColor GetSideButtonTextColor(bool AFlag, TcxButtonState AState, TColor ADefaultColor) const override;
  void GetSideButtonSizes(bool AFlag, TRect& ABorders, TSize& AArrowSize, bool& AHasTextArea) const override;
  void PaintClockFace(TcxCanvas* ACanvas, const TRect& R, TDateTime ATime, TColor AColor) const override;
  TRect GetPageMargins() const override;
  void PaintPageAreaDark(TcxCanvas* ACanvas, const TRect& R) const override;
  void PaintPage(TcxCanvas* ACanvas, const TRect& R, const TRect& AInnerRect, bool ASelected,
                 bool AFillInner) const override;

 protected:
  // Protected, so outside code gets the painter from Instance while the classes of single skins
  // can still derive from it. There is nothing to set up, as the class holds no state.
  TdxSkinLookAndFeelPainter() = default;

  // The slot of the table in force, null without a table.
  TdxSkinElement* SkinElement(TdxSkinElementSlot ASlot) const;
  // Takes the same slot type as SkinColor, so the compiler does not tell a colour slot from
  // another property. Pick the accessor by what the slot holds, and test the result for null.
  TdxSkinProperty* SkinProperty(TdxSkinPropertySlot ASlot) const;
  // The result belongs to the table. Use it at once and do not store it, as the table can leave
  // the registry between two calls.
  TdxSkinColor* SkinColor(TdxSkinPropertySlot ASlot) const;
};

// --- What the drawing shares ------------------------------------------------------------------
namespace dxskinpainter {

// The element state a button state draws with.
TdxSkinElementState ButtonStateToElementState(TcxButtonState AState);
// The image index of a check state: unchecked 0, checked 1, grayed 2.
int CheckStateToImageIndex(TcxCheckBoxState AState);
// The element state of a layout-view record caption.
TdxSkinElementState LayoutCaptionState(TcxButtonState AState);
// A colour that holds a value: neither clNone nor clDefault.
bool IsColorAssigned(TColor AColor);
// The skin colour's value when it is assigned, else AInherited.
TColor AssignedOr(const TdxSkinColor* AColor, TColor AInherited);
// Draws the element with DrawToDC on the canvas's DC; false without an element.
// Pictures of up to KeptPixelLimit pixels are kept for the next draw at their
// size; larger ones are drawn alike and let go.
constexpr std::size_t KeptPixelLimit = 128 * 128;
// AState is an element state, so a button state has to go through ButtonStateToElementState or
// LayoutCaptionState first. The defaults draw the first image in its normal state. The canvas must
// exist whenever the element does.
bool DrawElement(TcxCanvas* ACanvas, TdxSkinElement* AElement, const TRect& R, int AImageIndex = 0,
                 TdxSkinElementState AState = esNormal);
// The pixels of the pictures DrawElement keeps, all elements together.
std::size_t KeptPicturePixels();
// The frame size of the element's image; (0, 0) without an element.
TSize FrameSize(TdxSkinElement* AElement);
// The content rectangle of a button of R height, as the skin's button content is laid out:
// an odd height loses its bottom row, and one then below 18 grows one row at the top.
TRect ButtonContentRect(const TRect& AContent);

}  // namespace dxskinpainter
