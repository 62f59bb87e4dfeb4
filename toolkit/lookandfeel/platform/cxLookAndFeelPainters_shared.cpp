// Drawing steps shared by the painters of the unit.
#include <algorithm>

#include "cxGeometry.h"
#include "cxLookAndFeelPainters_internal.h"
#include "cxGraphics_dib.h"

namespace cxpainters {

namespace {

// Tells the canvas's users of drawing done on its DC, as its own drawing calls do.
class TCanvasDrawing {
 public:
  // OnChanging is raised before the first pixel is drawn and OnChange when the guard ends, so a
  // group of GDI calls under one guard is reported as a single change.
  explicit TCanvasDrawing(TcxCanvas* ACanvas) : FCanvas(ACanvas->Canvas()), FDC(ACanvas->Handle()) {
    if (FCanvas->OnChanging) FCanvas->OnChanging(FCanvas);
  }
  ~TCanvasDrawing() {
    if (FCanvas->OnChange) FCanvas->OnChange(FCanvas);
  }
  TCanvasDrawing(const TCanvasDrawing&) = delete;
  TCanvasDrawing& operator=(const TCanvasDrawing&) = delete;
  HDC DC() const { return FDC; }
  // The colour the fills after it take, resolved once.
  void SetColor(TColor AColor) const { SetDCBrushColor(FDC, COLORREF(ColorToRGB(AColor)) & 0xFFFFFFu); }
  // The brush goes straight to FillRect, so whatever brush is selected in the DC stays there. The
  // colour is the one last given to SetColor, which must come first. Empty and inverted rectangles
  // are skipped, so callers may pass the result of an inset that went too far.
  void Fill(const TRect& R) const {
    if (R.Left < R.Right && R.Top < R.Bottom) ::FillRect(FDC, AsRect(R), HBRUSH(GetStockObject(DC_BRUSH)));
  }

 private:
  TCanvas* FCanvas;
  HDC FDC;
};

// The DC's own pen and brush in one colour for the guard's lifetime.
class TDCPenAndBrush {
 public:
  // SelectObject returns the object it replaces, and that is what the destructor puts back.
  // Without ABrush the DC's brush is left alone, which is enough for lines, since they use the pen
  // only.
  TDCPenAndBrush(HDC ADC, TColor AColor, bool ABrush)
      : FDC(ADC), FPen(SelectObject(ADC, GetStockObject(DC_PEN))),
        FBrush(ABrush ? SelectObject(ADC, GetStockObject(DC_BRUSH)) : nullptr) {
    // GDI reads the top byte of a COLORREF as a kind, such as a palette index, so it is cleared to
    // leave a plain RGB value.
    const COLORREF color = COLORREF(ColorToRGB(AColor)) & 0xFFFFFFu;
    SetDCPenColor(ADC, color);
    if (ABrush) SetDCBrushColor(ADC, color);
  }
  // Only the selections are restored. The pen and brush colours stay on the DC, so each drawing
  // has to set its own colour first. FBrush is null when no brush was selected.
  ~TDCPenAndBrush() {
    SelectObject(FDC, FPen);
    if (FBrush) SelectObject(FDC, FBrush);
  }
  TDCPenAndBrush(const TDCPenAndBrush&) = delete;
  TDCPenAndBrush& operator=(const TDCPenAndBrush&) = delete;

 private:
  HDC FDC;
  HGDIOBJ FPen, FBrush;
};

}  // namespace

// clNone returns before the guard is made, so it neither draws nor raises change events. Colours
// other than clNone and clDefault go straight to the DC and leave the canvas's brush as it was.
void FillSolid(TcxCanvas* ACanvas, const TRect& R, TColor AColor) {
  if (AColor == clNone) return;
  // clDefault keeps the canvas's own brush.
  if (AColor == clDefault) {
    ACanvas->FillRect(R, clDefault);
    return;
  }
  const TCanvasDrawing d(ACanvas);
  d.SetColor(AColor);
  d.Fill(R);
}

// Draws one-pixel strips just inside R, whose right and bottom are exclusive. For {0,0,10,8} the
// right strip is {9,0,10,8} and the bottom one {0,7,10,8}. They are drawn after the left and top
// strips, so with all sides on, the corner pixels (9,0) and (0,7) take ARightBottom. Swapping the
// two blocks would move those corners to ALeftTop.
void FrameTwoColor(TcxCanvas* ACanvas, const TRect& R, TColor ALeftTop, TColor ARightBottom, TcxBorders ABorders) {
  const TCanvasDrawing d(ACanvas);
  if (ABorders.Contains(bLeft) || ABorders.Contains(bTop)) {
    d.SetColor(ALeftTop);
    if (ABorders.Contains(bLeft)) d.Fill({R.Left, R.Top, R.Left + 1, R.Bottom});
    if (ABorders.Contains(bTop)) d.Fill({R.Left, R.Top, R.Right, R.Top + 1});
  }
  if (ABorders.Contains(bRight) || ABorders.Contains(bBottom)) {
    d.SetColor(ARightBottom);
    if (ABorders.Contains(bRight)) d.Fill({R.Right - 1, R.Top, R.Right, R.Bottom});
    if (ABorders.Contains(bBottom)) d.Fill({R.Left, R.Bottom - 1, R.Right, R.Bottom});
  }
}

// Draws one line of a two-line edge. Raised outer is light over dark shadow and raised inner is
// highlight over shadow; sunken outer is shadow over highlight and sunken inner is dark shadow
// over light. A full edge takes two calls, the second on Inset(R, 1).
void Edge3D(TcxCanvas* ACanvas, const TRect& R, bool ASunken, bool AOuter, TcxBorders ABorders) {
  if (ASunken) FrameTwoColor(ACanvas, R, AOuter ? clBtnShadow : cl3DDkShadow, AOuter ? clBtnHighlight : cl3DLight, ABorders);
  else FrameTwoColor(ACanvas, R, AOuter ? cl3DLight : clBtnHighlight, AOuter ? cl3DDkShadow : clBtnShadow, ABorders);
}

// Nothing is clamped: {0,0,3,3} inset by 2 gives {2,2,1,1}. Callers rely on Fill to skip such a
// result or test it with IsEmptyRect.
TRect Inset(const TRect& R, int D) { return TRect{R.Left + D, R.Top + D, R.Right - D, R.Bottom - D}; }

// Moves only the sides that carry a line, so that the face runs on to the edge where there is
// none. {0,0,10,10} with D 1 and top and bottom gives {0,1,10,9}.
TRect InsetBorders(const TRect& R, int D, TcxBorders ABorders) {
  return TRect{R.Left + (ABorders.Contains(bLeft) ? D : 0), R.Top + (ABorders.Contains(bTop) ? D : 0),
               R.Right - (ABorders.Contains(bRight) ? D : 0), R.Bottom - (ABorders.Contains(bBottom) ? D : 0)};
}

bool IsEmptyRect(const TRect& R) { return R.Left >= R.Right || R.Top >= R.Bottom; }

// Polygon outlines with the pen and fills with the brush, so both take AColor and no border shows.
// It closes the shape itself, so the first point need not be repeated. The cast needs TPoint to be
// laid out like POINT.
void FillPolygon(TcxCanvas* ACanvas, const std::vector<TPoint>& APoints, TColor AColor) {
  if (APoints.empty()) return;
  const TCanvasDrawing d(ACanvas);
  const TDCPenAndBrush pen(d.DC(), AColor, true);
  Polygon(d.DC(), reinterpret_cast<const POINT*>(APoints.data()), int(APoints.size()));
}

// GDI leaves out the last pixel of a polyline, so a line that must cover its end has to run one
// pixel further.
void PolylineIn(TcxCanvas* ACanvas, const std::vector<TPoint>& APoints, TColor AColor) {
  if (APoints.empty()) return;
  const TCanvasDrawing d(ACanvas);
  const TDCPenAndBrush pen(d.DC(), AColor, false);
  Polyline(d.DC(), reinterpret_cast<const POINT*>(APoints.data()), int(APoints.size()));
}

void DrawStroke(TcxCanvas* ACanvas, const TcxStroke& AStroke, TColor AColor, TColor ASecondColor) {
  if (AStroke.Points.empty()) return;
  const TCanvasDrawing d(ACanvas);
  const TDCPenAndBrush pen(d.DC(), AColor, false);
  MoveToEx(d.DC(), AStroke.Points[0].X, AStroke.Points[0].Y, nullptr);
  for (std::size_t i = 1; i < AStroke.Points.size(); ++i) {
    // The line from point i - 1 takes the second colour once the change is reached.
    if (AStroke.ColorChange > 0 && int(i) - 1 == AStroke.ColorChange)
      SetDCPenColor(d.DC(), COLORREF(ColorToRGB(ASecondColor)) & 0xFFFFFFu);
    LineTo(d.DC(), AStroke.Points[i].X, AStroke.Points[i].Y);
  }
}

// A bitmap wins over the colour. Without one, clNone and clDefault keep the meaning FillSolid
// gives them.
void FillWithViewParams(TcxCanvas* ACanvas, const TRect& R, const TcxViewStyleParams& AParams) {
  if (IsNonEmptyBitmap(AParams.Bitmap)) ACanvas->FillRectWithBitmap(R, AParams.Bitmap);
  else FillSolid(ACanvas, R, AParams.Color);
}

TcxTextFlags AlignmentFlags(TAlignment AHorz, TcxAlignmentVert AVert) {
  const TcxTextFlags horz = AHorz == taLeftJustify ? cxAlignLeft : AHorz == taRightJustify ? cxAlignRight
                                                                                          : cxAlignHCenter;
  const TcxTextFlags vert = AVert == vaTop ? cxAlignTop : AVert == vaBottom ? cxAlignBottom : cxAlignVCenter;
  return horz | vert;
}

// The font is chosen before the colour, because the colour is set on the canvas's current font.
// Both stay on the canvas after the call.
void DrawTextClear(TcxCanvas* ACanvas, const String& AText, const TRect& R, TcxTextFlags AFlags, TFont* AFont,
                   TColor AColor, bool AEnabled) {
  if (AText.empty()) return;
  if (AFont) ACanvas->SetFont(AFont);
  if (AColor != clDefault) ACanvas->Font()->SetColor(AColor);
  ACanvas->Brush()->SetStyle(bsClear);
  ACanvas->DrawText(AText, R, AFlags, AEnabled);
  // The style goes to solid whatever it was before, so a caller that uses another brush style must
  // set it again.
  ACanvas->Brush()->SetStyle(bsSolid);
}

// An etched line two pixels thick: the standard look's border width, which the
// flat look draws its separators with too.
void PaintEtchedBand(TcxCanvas* ACanvas, const TRect& R, bool AVertical) {
  // For a vertical band in {0,0,10,20} the left edge is (0 + 10 - 2) / 2 = 4, which gives
  // {4,0,6,20}. The zeros in the initialisers are filled in once the centred edge is known.
  constexpr int width = 2;
  TRect band = AVertical ? TRect{(R.Left + R.Right - width) / 2, R.Top, 0, R.Bottom}
                         : TRect{R.Left, (R.Top + R.Bottom - width) / 2, R.Right, 0};
  if (AVertical) band.Right = band.Left + width;
  else band.Bottom = band.Top + width;
  // Taking a pixel off both far sides leaves room for the shifted highlight. The band {4,0,6,20}
  // becomes a shadow line {4,0,5,19} and a highlight {5,1,6,20}, together two pixels wide.
  band.Right -= 1;
  band.Bottom -= 1;
  FillSolid(ACanvas, band, clBtnShadow);
  FillSolid(ACanvas, OffsetRectBy(band, 1, 1), clBtnHighlight);
}

// ABorders does not limit the frame here; it only chooses at which ends the corner pixels are
// recoloured. The frame has to come first, as the pixels are set over it.
void PaintRaisedHeaderEdge(TcxCanvas* ACanvas, const TRect& R, TcxBorders ABorders) {
  Edge3D(ACanvas, R, false, false);
  // Rounds the cell's corners into its neighbours'.
  if (ABorders.Contains(bLeft)) {
    ACanvas->SetPixel(R.Left, R.Top + 1, clBtnFace);
    ACanvas->SetPixel(R.Left, R.Bottom - 2, clBtnFace);
  }
  if (ABorders.Contains(bRight)) {
    // FrameTwoColor gives the top right pixel to the right line, so it is set back to highlight
    // here to carry the top line through to the end.
    ACanvas->SetPixel(R.Right - 1, R.Top, clBtnHighlight);
    ACanvas->SetPixel(R.Right - 1, R.Top + 1, clBtnFace);
    ACanvas->SetPixel(R.Right - 1, R.Bottom - 2, clBtnFace);
  }
}

// R is the strip of one side, not the whole tab. The strip is shortened where it meets other
// sides, and single pixels set one step inwards make the rounded corners.
void PaintTabEdgeStrip(TcxCanvas* ACanvas, const TRect& R, TcxBorder ASide, TcxBorders ABorders, bool AVertical) {
  TRect r = R;
  TColor color = clBtnHighlight;
  if (AVertical) {
    if (ASide == bLeft) {
      r.Top += ABorders.Contains(bTop) ? 2 : 1;
      r.Bottom -= ABorders.Contains(bBottom) ? 2 : 1;
      // The end pixels sit one column in from the shortened strip. For {0,0,1,20} with neither top
      // nor bottom in ABorders, the strip is {0,1,1,19} and the pixels are (1,0) and (1,19).
      ACanvas->SetPixel(r.Left + 1, r.Top - 1, clBtnHighlight);
      ACanvas->SetPixel(r.Left + 1, r.Bottom, clBtnHighlight);
    } else if (ASide == bTop || ASide == bBottom) {
      if (ABorders.Contains(bLeft)) r.Left += 1;
    }
    if (ASide == bBottom) color = clBtnShadow;
  } else {
    if (ASide == bLeft || ASide == bRight) {
      // Two rows are left free for the top strip and for the corner pixel it sets at Top + 1.
      if (ABorders.Contains(bTop)) r.Top += 2;
      if (ABorders.Contains(bBottom)) r.Bottom -= 1;
    } else if (ASide == bTop) {
      r.Left += 1;
      r.Right -= 1;
      ACanvas->SetPixel(r.Left - 1, r.Top + 1, clBtnHighlight);
      ACanvas->SetPixel(r.Right, r.Top + 1, clBtnHighlight);
    }
    if (ASide == bRight) color = clBtnShadow;
  }
  FillSolid(ACanvas, r, color);
}

// Only the pressed state changes the edge, to shadow at the top left and highlight at the bottom
// right; the other states look alike. In the blue-green-red order of TColor, 0xFF0000 is blue, the
// arrow colour of an active button.
void PaintEdgedDropButton(TcxCustomLookAndFeelPainterClass APainter, TcxCanvas* ACanvas, const TRect& R,
                          TcxButtonState AState, bool AActive) {
  Edge3D(ACanvas, R, AState == cxbsPressed, AState == cxbsPressed);
  const TRect inner = Inset(R, 1);
  FillSolid(ACanvas, inner, clBtnFace);
  APainter->PaintDownTriangle(ACanvas, inner, AActive ? TColor(0xFF0000) : clBtnText);
}

// Without a pattern brush the track falls back to a plain colour. The brush is only borrowed and
// must not be deleted here.
void PaintScrollBarTrack(TcxCanvas* ACanvas, const TRect& R, bool APressed) {
  HBRUSH pattern = ScrollBarPatternBrush(APressed);
  if (!pattern) {
    FillSolid(ACanvas, R, APressed ? cl3DDkShadow : clBtnFace);
    return;
  }
  const TCanvasDrawing d(ACanvas);
  ::FillRect(d.DC(), AsRect(R), pattern);
}

namespace {

// Copies of scroll arrows as they were drawn, one per size and style. An arrow is
// drawn alike again and again (every scroll bar has two, repainted whole), and
// drawing it takes the system's frame control and the fills of two frames, each
// a call into the graphics engine; its copy is one blit. The copies hold while
// the system colours the drawing reads are the ones they were made in.
class TScrollArrowCopies {
 public:
  TScrollArrowCopies() = default;
  TScrollArrowCopies(const TScrollArrowCopies&) = delete;
  TScrollArrowCopies& operator=(const TScrollArrowCopies&) = delete;
  ~TScrollArrowCopies() { Clear(); }

  // Returns false whenever a copy cannot be used or made, and the caller then draws the arrow
  // directly. The colour check must come before the lookup, or an arrow in outdated colours could
  // be found.
  bool Draw(TcxCanvas* ACanvas, const TRect& R, UINT AStyle, TScrollArrowPaint APaint) {
    const int width = R.Right - R.Left, height = R.Bottom - R.Top;
    if (width > kMaxSide || height > kMaxSide) return false;
    HDC dc = ACanvas->Handle();
    // A copy lands pixel for pixel only on a plain device space.
    if (GetMapMode(dc) != MM_TEXT || GetGraphicsMode(dc) != GM_COMPATIBLE || GetLayout(dc) != 0) return false;
    if (!ColorsHold()) Clear();
    const TEntry* entry = Find(width, height, AStyle);
    if (!entry) entry = Make(width, height, AStyle, APaint);
    if (!entry) return false;
    // The bitmap used last stays selected in FDC, so drawing the same arrow again needs no new
    // selection.
    if (FSelected != entry->Bitmap) {
      SelectObject(FDC, entry->Bitmap);
      FSelected = entry->Bitmap;
    }
    const TCanvasDrawing d(ACanvas);
    return BitBlt(dc, R.Left, R.Top, width, height, FDC, 0, 0, SRCCOPY) != FALSE;
  }

  // GDI does not delete a bitmap that is selected in a DC, so the default one is put back before
  // the copies are deleted. All fields return to their first state, so a second call does nothing
  // and the next Make starts afresh.
  void Clear() {
    if (FDC) {
      SelectObject(FDC, FDefaultBitmap);
      DeleteDC(FDC);
    }
    FDC = nullptr;
    FSelected = nullptr;
    for (const TEntry& entry : FEntries) DeleteObject(entry.Bitmap);
    FEntries.clear();
  }

 private:
  struct TEntry {
    int Width, Height;
    UINT Style;
    HBITMAP Bitmap;
  };
  // At 64 by 64 pixels of four bytes a copy takes at most 16 KB, so 32 of them stay within 512 KB.
  // Larger arrows are drawn directly each time.
  static constexpr int kMaxSide = 64;
  static constexpr std::size_t kMaxEntries = 32;
  // Every colour the system's frame control draws in, and those our frames draw in
  // (these as the toolkit reads system colours, which a program may redirect).
  static constexpr int kSystemColors[] = {COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW,
                                          COLOR_BTNFACE, COLOR_BTNTEXT,    COLOR_GRAYTEXT};
  static constexpr TColor kFrameColors[] = {clBtnFace, cl3DDkShadow, clBtnHighlight, clBtnShadow};
  static constexpr std::size_t kColorCount = std::size(kSystemColors) + std::size(kFrameColors);

  // Stores the new colours as soon as they differ, so a false result is given only once for a
  // change. The caller must clear the copies at once, or the next call would accept them.
  bool ColorsHold() {
    COLORREF colors[kColorCount];
    COLORREF* next = colors;
    for (int index : kSystemColors) *next++ = GetSysColor(index);
    for (TColor color : kFrameColors) *next++ = COLORREF(ColorToRGB(color));
    if (std::equal(colors, colors + kColorCount, FColors)) return true;
    std::copy(colors, colors + kColorCount, FColors);
    return false;
  }

  // The pointer is good only until Make or Clear changes FEntries.
  const TEntry* Find(int AWidth, int AHeight, UINT AStyle) const {
    for (const TEntry& entry : FEntries)
      if (entry.Width == AWidth && entry.Height == AHeight && entry.Style == AStyle) return &entry;
    return nullptr;
  }

  // Draws the arrow once into a new bitmap and keeps it. The entry is added only after the
  // painting, so a failed creation leaves no empty entry behind.
  const TEntry* Make(int AWidth, int AHeight, UINT AStyle, TScrollArrowPaint APaint) {
    if (!FDC) {
      FDC = CreateCompatibleDC(nullptr);
      if (!FDC) return nullptr;
      FDefaultBitmap = GetCurrentObject(FDC, OBJ_BITMAP);
    }
    // The copy made first goes first, however often it is used. If it is the one selected in FDC,
    // it is deselected before it is deleted.
    if (FEntries.size() >= kMaxEntries) {
      if (FSelected == FEntries.front().Bitmap) {
        SelectObject(FDC, FDefaultBitmap);
        FSelected = nullptr;
      }
      DeleteObject(FEntries.front().Bitmap);
      FEntries.erase(FEntries.begin());
    }
    void* bits = nullptr;
    HBITMAP bitmap = cxCreateTopDownDIB(FDC, AWidth, AHeight, 32, &bits);
    if (!bitmap) return nullptr;
    SelectObject(FDC, bitmap);
    FSelected = bitmap;
    {
      // The canvas only borrows FDC, which belongs to this class. Its handle is therefore cleared
      // before the canvas goes out of scope.
      TCanvas canvas;
      canvas.SetHandle(FDC);
      TcxCanvas target(&canvas);
      APaint(&target, TRect{0, 0, AWidth, AHeight}, AStyle);
      canvas.SetHandle(nullptr);
    }
    // GDI may hold drawing calls in a batch, so they are flushed to finish the picture before it
    // is kept.
    GdiFlush();
    FEntries.push_back(TEntry{AWidth, AHeight, AStyle, bitmap});
    return &FEntries.back();
  }

  std::vector<TEntry> FEntries;
  COLORREF FColors[kColorCount] = {};
  HDC FDC = nullptr;
  HGDIOBJ FDefaultBitmap = nullptr;
  // The copy now selected in FDC, or null while the default bitmap is there. It must follow each
  // SelectObject on FDC, since Draw skips the selection on its word.
  HBITMAP FSelected = nullptr;
};

TScrollArrowCopies& ScrollArrowCopies() {
  static TScrollArrowCopies copies;
  return copies;
}

}  // namespace

// A copy is found by size and style alone and is painted at the origin. APaint must therefore
// depend on nothing but these and the colours ColorsHold compares, and must cover the whole
// rectangle, because the blit copies every pixel.
void PaintScrollArrowCopy(TcxCanvas* ACanvas, const TRect& R, UINT AStyle, TScrollArrowPaint APaint) {
  if (IsEmptyRect(R)) return;
  if (!ScrollArrowCopies().Draw(ACanvas, R, AStyle, APaint)) APaint(ACanvas, R, AStyle);
}

void ReleaseScrollArrowCopies() { ScrollArrowCopies().Clear(); }

TcxArrowDirection ScrollBarArrowDirection(bool AHorizontal, TcxScrollBarPart APart) {
  if (AHorizontal) return APart == sbpLineUp ? adLeft : adRight;
  return APart == sbpLineUp ? adUp : adDown;
}

void PaintHeaderArrows(TcxCustomLookAndFeelPainterClass APainter, TcxCanvas* ACanvas, const TRect& R) {
  // Each arrow in a square at its end of the header, a little in from the edges.
  const int side = std::max(0, R.Bottom - R.Top);
  // For {0,0,100,20} the side is 20 and the margin 5, so the arrows get {5,5,15,15} and
  // {85,5,95,15}.
  const int margin = side / 4;
  const TRect left{R.Left + margin, R.Top + margin, R.Left + side - margin, R.Bottom - margin};
  const TRect right{R.Right - side + margin, R.Top + margin, R.Right - margin, R.Bottom - margin};
  // A header narrower than two squares gets no arrows at all, as they would overlap.
  if (IsEmptyRect(left) || R.Right - R.Left < 2 * side) return;
  APainter->PaintArrow(ACanvas, left, adLeft, clWindowText);
  APainter->PaintArrow(ACanvas, right, adRight, clWindowText);
}

}  // namespace cxpainters
