// The standard painter: the classic three-dimensional look, two-pixel sunken
// borders and raised buttons with a dark outer shadow.
#include "cxGeometry.h"
#include "cxLookAndFeelPainters_internal.h"

using namespace cxpainters;

// The one instance is made on the first call and never deleted, so the pointer stays good until
// the process ends.
TcxCustomLookAndFeelPainterClass TcxStandardLookAndFeelPainter::Instance() {
  static const auto* instance = new TcxStandardLookAndFeelPainter();
  return instance;
}

TcxLookAndFeelStyle TcxStandardLookAndFeelPainter::GetPainterStyle() const { return lfsStandard; }
TColor TcxStandardLookAndFeelPainter::DefaultColor55() const { return clWindow; }
// Must equal the number of nested frames in PaintControlBorder.
int TcxStandardLookAndFeelPainter::GetBorderWidth() const { return 2; }

// Shadow above highlight on both lines makes the border look sunken, with the darker pair inside.
void TcxStandardLookAndFeelPainter::PaintControlBorder(TcxCanvas* ACanvas, const TRect& R) const {
  FrameTwoColor(ACanvas, R, clBtnShadow, clBtnHighlight);
  FrameTwoColor(ACanvas, Inset(R, 1), cl3DDkShadow, cl3DLight);
}

void TcxStandardLookAndFeelPainter::PaintBorderEdges(TcxCanvas* ACanvas, const TRect& R, bool AVertical) const {
  PaintEtchedBand(ACanvas, R, AVertical);
}

// The default button has one black line more than the others. These widths must match what
// PaintButtonEdge draws, and PaintScrollBarPart insets the thumb's face by the normal one.
int TcxStandardLookAndFeelPainter::GetButtonBorderWidth(TcxButtonState AState) const {
  return AState == cxbsDefault ? 3 : 2;
}

int TcxStandardLookAndFeelPainter::GetButtonCaptionOffset() const { return 1; }
int TcxStandardLookAndFeelPainter::GetPressedShift() const { return 1; }

// A pressed button gets a black and a shadow line with no relief, two pixels like the normal edge.
// For a default button in {0,0,20,10} the black line lies on R, the outer pair on {1,1,19,9} and
// the inner pair on {2,2,18,8}, which leaves the face to start at 3.
void TcxStandardLookAndFeelPainter::PaintButtonEdge(TcxCanvas* ACanvas, const TRect& R, TcxButtonState AState) const {
  TRect r = R;
  if (AState == cxbsPressed) {
    ACanvas->FrameRectBorders(r, clBlack, 1);
    FrameTwoColor(ACanvas, Inset(r, 1), clBtnShadow, clBtnShadow);
    return;
  }
  if (AState == cxbsDefault) {
    ACanvas->FrameRectBorders(r, clBlack, 1);
    r = Inset(r, 1);
  }
  FrameTwoColor(ACanvas, r, clBtnHighlight, cl3DDkShadow);
  FrameTwoColor(ACanvas, Inset(r, 1), cl3DLight, clBtnShadow);
}

// The raised edge is uneven: one highlight line at the left and top, but dark shadow and then
// shadow at the right and bottom. In {0,0,12,12} that leaves the face {1,1,10,10}, nine pixels a
// side.
void TcxStandardLookAndFeelPainter::PaintTreeButton(TcxCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                    TColor AColor) const {
  Edge3D(ACanvas, R, false, false, TcxBorders{bLeft, bTop});
  Edge3D(ACanvas, R, false, true, TcxBorders{bRight, bBottom});
  TRect r = Inset(R, 1);
  Edge3D(ACanvas, r, false, false, TcxBorders{bRight, bBottom});
  r.Right -= 1;
  r.Bottom -= 1;
  FillSolid(ACanvas, r, AColor == clDefault ? clBtnFace : AColor);
  for (const TRect& bar : TreeButtonCross(r, AExpanded)) FillSolid(ACanvas, bar, clBtnText);
  // Taking the button out of the clip region lets the caller fill the background behind it
  // afterwards without painting over it.
  ACanvas->ExcludeClipRectangle(R);
}

// The chevron is the flat look's, so a change there shows in this look too.
void TcxStandardLookAndFeelPainter::PaintChevronButton(TcxCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                       TcxButtonState AState) const {
  TcxFlatLookAndFeelPainter::Instance()->PaintChevronButton(ACanvas, R, AExpanded, AState);
}

// Three of the twelve pixels go to the edge, which leaves an odd face of nine with a middle line
// for the cross.
int TcxStandardLookAndFeelPainter::GetTreeButtonSize() const { return 12; }
// Agrees with PaintScrollBarPart, which draws a hot part as a normal one.
bool TcxStandardLookAndFeelPainter::HasHotScrollBarParts() const { return false; }

// The line pairs are in the opposite order to PaintControlBorder: the dark shadow pair lies
// outside and the shadow pair inside. The state makes no difference to the frame.
void TcxStandardLookAndFeelPainter::PaintCheckFrame(TcxCanvas* ACanvas, const TRect& R, TcxButtonState) const {
  Edge3D(ACanvas, R, true, false);
  Edge3D(ACanvas, Inset(R, 1), true, true);
}

void TcxStandardLookAndFeelPainter::PaintHeaderEdge(TcxCanvas* ACanvas, const TRect& R, TcxNeighbors,
                                                    TcxBorders ABorders) const {
  PaintRaisedHeaderEdge(ACanvas, R, ABorders);
}

// The second line is inset only on the sides in ABorders, so on an open side both lines run on to
// the edge of R. The pressed edge is a single flat line, and GetHeaderPartEdgeWidth reports 1 for
// it and 2 otherwise.
void TcxStandardLookAndFeelPainter::PaintHeaderPartEdge(TcxCanvas* ACanvas, const TRect& R, TcxButtonState AState,
                                                        TcxBorders ABorders) const {
  if (AState == cxbsPressed) {
    FrameTwoColor(ACanvas, R, clBtnShadow, clBtnShadow, ABorders);
    return;
  }
  FrameTwoColor(ACanvas, R, clBtnHighlight, cl3DDkShadow, ABorders);
  FrameTwoColor(ACanvas, InsetBorders(R, 1, ABorders), cl3DLight, clBtnShadow, ABorders);
}

void TcxStandardLookAndFeelPainter::PaintSortGlyph(TcxCanvas* ACanvas, const TRect& R, bool AAscending) const {
  DrawSortTriangle(this, ACanvas, R, clBtnShadow, clBtnHighlight, AAscending);
}

int TcxStandardLookAndFeelPainter::GetHeaderEdgeWidth() const { return 1; }

int TcxStandardLookAndFeelPainter::GetHeaderPartEdgeWidth(TcxButtonState AState) const {
  return AState == cxbsPressed ? 1 : 2;
}

TSize TcxStandardLookAndFeelPainter::GetSortGlyphSize() const { return TSize{8, 7}; }
int TcxStandardLookAndFeelPainter::GetPanelEdgeWidth() const { return 1; }
int TcxStandardLookAndFeelPainter::GetCellEdgeWidth() const { return 1; }
int TcxStandardLookAndFeelPainter::GetCellOffset() const { return 1; }

void TcxStandardLookAndFeelPainter::PaintPanelEdge(TcxCanvas* ACanvas, const TRect& R) const {
  Edge3D(ACanvas, R, false, false);
}

void TcxStandardLookAndFeelPainter::PaintCellSeparator(TcxCanvas* ACanvas, const TRect& R) const {
  Edge3D(ACanvas, R, true, true);
}

// Passes itself on, so that the arrow comes from this painter's own PaintDownTriangle.
void TcxStandardLookAndFeelPainter::PaintDropButton(TcxCanvas* ACanvas, const TRect& R, TcxButtonState AState,
                                                    bool AActive) const {
  PaintEdgedDropButton(this, ACanvas, R, AState, AActive);
}

void TcxStandardLookAndFeelPainter::PaintTabItemEdge(TcxCanvas* ACanvas, const TRect& R, TcxBorder ASide,
                                                     TcxBorders ABorders, bool AVertical) const {
  PaintTabEdgeStrip(ACanvas, R, ASide, ABorders, AVertical);
}

void TcxStandardLookAndFeelPainter::PaintTabRow(TcxCanvas* ACanvas, const TRect& R, TcxBorders ABorders, bool) const {
  Edge3D(ACanvas, R, false, false, ABorders);
}

int TcxStandardLookAndFeelPainter::GetTabEdgeWidth() const { return 1; }

namespace {

// The system arrow in a raised frame; while pressed (DFCS_PUSHED) a flat one, a
// pixel down and right inside a plain frame, and kept inside R.
void PaintScrollArrow(TcxCanvas* ACanvas, const TRect& R, UINT AStyle) {
  // Only the pushed arrow needs the clip: moved by a pixel, {0,0,16,16} becomes {1,1,17,17} and
  // would spill over the right and bottom.
  if (AStyle & DFCS_PUSHED) {
    HDC dc = ACanvas->Handle();
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, R.Left, R.Top, R.Right, R.Bottom);
    TRect r = OffsetRectBy(R, 1, 1);
    // The pushed flag is taken off because the shift is already done by the rectangle. The
    // direction and inactive flags pass through.
    DrawFrameControl(dc, AsRect(r), DFC_SCROLL, (AStyle & ~UINT(DFCS_PUSHED)) | DFCS_FLAT);
    RestoreDC(dc, saved);
    // The two frames cover the outer two pixels, so nothing of the system control's own edge is
    // left there. They come after the control for that reason.
    FrameTwoColor(ACanvas, R, clBtnShadow, clBtnShadow);
    FrameTwoColor(ACanvas, Inset(R, 1), clBtnFace, clBtnFace);
    return;
  }
  TRect r = R;
  DrawFrameControl(ACanvas->Handle(), AsRect(r), DFC_SCROLL, AStyle);
  FrameTwoColor(ACanvas, R, clBtnFace, cl3DDkShadow);
  FrameTwoColor(ACanvas, Inset(R, 1), clBtnHighlight, clBtnShadow);
}

}  // namespace

void TcxStandardLookAndFeelPainter::PaintScrollBarPart(TcxCanvas* ACanvas, bool AHorizontal, const TRect& R,
                                                       TcxScrollBarPart APart, TcxButtonState AState) const {
  // A disabled bar shows no thumb, so nothing is drawn for it.
  if (IsEmptyRect(R) || (APart == sbpThumbnail && AState == cxbsDisabled)) return;
  const TcxButtonState state = AState == cxbsHot ? cxbsNormal : AState;
  const bool pressed = state == cxbsPressed;
  if (APart == sbpPageUp || APart == sbpPageDown) {
    PaintScrollBarTrack(ACanvas, R, pressed);
    return;
  }
  if (APart == sbpLineUp || APart == sbpLineDown) {
    // Indexed by TcxArrowDirection, so the entries must stand in the order of its enumerators.
    static const UINT kArrow[] = {DFCS_SCROLLUP, DFCS_SCROLLDOWN, DFCS_SCROLLLEFT, DFCS_SCROLLRIGHT};
    UINT style = kArrow[ScrollBarArrowDirection(AHorizontal, APart)];
    if (state == cxbsDisabled) style |= DFCS_INACTIVE;
    if (pressed) style |= DFCS_PUSHED;
    // The finished style, with the inactive and pushed flags, is part of what a copy is looked up
    // by, so each state gets a copy of its own.
    PaintScrollArrowCopy(ACanvas, R, style, &PaintScrollArrow);
    return;
  }
  // The thumb has the same two frames as an arrow button that is not pressed, and its face starts
  // inside both.
  FrameTwoColor(ACanvas, R, clBtnFace, cl3DDkShadow);
  FrameTwoColor(ACanvas, Inset(R, 1), clBtnHighlight, clBtnShadow);
  FillSolid(ACanvas, Inset(R, GetButtonBorderWidth(cxbsNormal)), clBtnFace);
}

void TcxStandardLookAndFeelPainter::PaintArrowHeader(TcxCanvas* ACanvas, const TRect& ABounds, const String& AText,
                                                     TcxNeighbors ANeighbors, const TcxViewStyleParams& AViewParams,
                                                     TcxDrawBackgroundEvent AOnDrawBackground) const {
  // A black line on each side that does not touch another header.
  TcxBorders borders;
  for (auto [n, b] : {std::pair{nLeft, bLeft}, {nTop, bTop}, {nRight, bRight}, {nBottom, bBottom}})
    if (!ANeighbors.Contains(n)) borders.Include(b);
  // With a neighbour only on the left, {0,0,50,20} gets lines at the top, right and bottom, and
  // the content takes {0,1,49,19}. The arrows come last, or the content's background would cover
  // them.
  ACanvas->FrameRectBorders(ABounds, clBlack, 1, borders);
  const TRect inner = InsetBorders(ABounds, 1, borders);
  PaintContent(ACanvas, inner, inner, cxbsNormal, taCenter, vaCenter, false, true, AText, AViewParams.Font,
               AViewParams.TextColor, AViewParams.Color, AOnDrawBackground, false);
  PaintHeaderArrows(this, ACanvas, inner);
}

// Lines run only along the two long sides. A horizontal splitter in {0,0,100,6} spends two rows on
// each and fills {0,2,100,4}, so one of four rows or fewer has no face left.
void TcxStandardLookAndFeelPainter::PaintSplitterEdge(TcxCanvas* ACanvas, const TRect& R, bool AHorizontal,
                                                      const TcxViewStyleParams& AViewParams) const {
  const TcxBorders sides = AHorizontal ? TcxBorders{bTop, bBottom} : TcxBorders{bLeft, bRight};
  FrameTwoColor(ACanvas, R, clBtnFace, cl3DDkShadow, sides);
  const TRect r = InsetBorders(R, 1, sides);
  FrameTwoColor(ACanvas, r, clBtnHighlight, clBtnShadow, sides);
  FillWithViewParams(ACanvas, InsetBorders(r, 1, sides), AViewParams);
}

void TcxStandardLookAndFeelPainter::PaintGroupBoxFrame(TcxCanvas* ACanvas, const TRect& R, bool,
                                                       TcxGroupBoxCaptionPosition, TcxBorders ABorders) const {
  // One pixel is held back for the shifted highlight frame: {0,0,50,30} gives {0,0,49,29}, and its
  // copy {1,1,50,30} still ends inside R. The highlight is drawn second and wins where the two
  // cross.
  const TRect r{R.Left, R.Top, R.Right - 1, R.Bottom - 1};
  ACanvas->FrameRectBorders(r, clBtnShadow, 1, ABorders, true);
  ACanvas->FrameRectBorders(OffsetRectBy(r, 1, 1), clBtnHighlight, 1, ABorders, true);
}

void TcxStandardLookAndFeelPainter::PaintTrackEdge(TcxCanvas* ACanvas, const TRect& R) const {
  FrameTwoColor(ACanvas, R, clBtnShadow, clBtnHighlight);
  FrameTwoColor(ACanvas, Inset(R, 1), cl3DDkShadow, cl3DLight);
}

// Where the lines share pixels the later one wins, so the dark outer shadow is drawn last.
void TcxStandardLookAndFeelPainter::PaintThumbEdge(TcxCanvas* ACanvas, const std::vector<TPoint>& ALightLine,
                                                   const std::vector<TPoint>& AInnerShadowLine,
                                                   const std::vector<TPoint>& AOuterShadowLine) const {
  PolylineIn(ACanvas, ALightLine, clBtnHighlight);
  PolylineIn(ACanvas, AInnerShadowLine, clBtnShadow);
  PolylineIn(ACanvas, AOuterShadowLine, cl3DDkShadow);
}

// The same two frames as a normal button's edge, for thumbs that are plain rectangles.
void TcxStandardLookAndFeelPainter::PaintThumbRectEdge(TcxCanvas* ACanvas, const TRect& R) const {
  FrameTwoColor(ACanvas, R, clBtnHighlight, cl3DDkShadow);
  FrameTwoColor(ACanvas, Inset(R, 1), cl3DLight, clBtnShadow);
}
