/*
 * Paints the flat parts of the editors with GDI brushes: frames, rings, arrow heads and straight
 * lines all end in FillRectWithCachedBrush, which takes a brush from one shared cache and lets the
 * canvas fill when it gets none. System colours come from a table of system brushes, other colours
 * from the cache's sorted arrays. Glyphs and image-list images are composed through bitmaps
 * instead. The unit's start fills the table and makes the cache; after its end the cache is null
 * and fills still work, through the canvas.
 */
#include "cxEditPaintUtils_win.h"

#include <algorithm>
#include <memory>

#include "cxControlsBase.h"
#include "cxEditPaintUtils.h"
#include "cxLookAndFeelPainters_native_win.h"
#include "cxLookAndFeels.h"
#include "dxOffice11_win.h"
#include "dxThemeManager.h"

namespace {

constexpr int kSystemBrushCount = 31;
HBRUSH GSystemBrushes[kSystemBrushCount] = {};
TcxSolidBrushCache* GBrushCache = nullptr;

// Both ends are included, so a colour that passes gives an index from 0 to 30 and can be used on
// GSystemBrushes without another check.
bool IsSystemBrushColor(TColor AColor) { return AColor >= clScrollBar && AColor <= SystemColor(kSystemBrushCount - 1); }

}  // namespace

// --- Brush cache ----------------------------------------------------------------------------
TcxSolidBrushCache::TcxSolidBrushCache(int ACapacity) : FCapacity(ACapacity) {
  // The cache owns the notifier. Brushes are made from resolved RGB values, so they go stale when
  // the palette changes, and PaletteChanged then drops them all.
  auto* notifier = new TcxSystemPaletteChangedNotifier();
  notifier->OnPaletteChanged = TNotifyEvent(this, &TcxSolidBrushCache::PaletteChanged);
  FNotifier = notifier;
}

TcxSolidBrushCache::~TcxSolidBrushCache() {
  // The notifier goes first, so that no palette change can call into a cache whose brushes are
  // being deleted.
  delete FNotifier;
  Clear();
}

void TcxSolidBrushCache::PaletteChanged(TObject*) { Clear(); }

// The three arrays run in parallel and must always be emptied together. Handles given out earlier
// by Brush are dead after this; FCreated is kept, as it counts over the cache's whole life.
void TcxSolidBrushCache::Clear() {
  for (HBRUSH brush : FBrushes) DeleteObject(brush);
  FColors.clear();
  FBrushes.clear();
  FUseCounts.clear();
}

// The cache keeps ownership of the handle it returns. A caller must not delete it and should use
// it at once, since a later call for another colour may evict it.
HBRUSH TcxSolidBrushCache::Brush(TColor AColor) {
  if (IsSystemBrushColor(AColor)) return EditSystemBrush(AColor);
  // The arrays are sorted by colour, so the search gives either the entry itself or the place
  // where a new one keeps the order.
  auto it = std::lower_bound(FColors.begin(), FColors.end(), AColor);
  size_t at = size_t(it - FColors.begin());
  if (it != FColors.end() && *it == AColor) {
    // Only repeated requests count: a colour asked for three times has a count of 2, because the
    // call that creates it stores 0.
    ++FUseCounts[at];
    return FBrushes[at];
  }
  // The test for an empty cache matters with a capacity of 0 or less: there is nothing to evict
  // yet, and the cache then holds one brush at a time.
  if (int(FColors.size()) >= FCapacity && !FColors.empty()) {
    // The rarest goes: the first unused entry, else the first of the smallest count.
    size_t victim = 0;
    // With counts 3, 1, 1 the victim is index 1, since a tie keeps the earlier entry. A count of 0
    // cannot be beaten, so it ends the search.
    for (size_t i = 0; i < FUseCounts.size(); ++i) {
      if (FUseCounts[i] == 0) {
        victim = i;
        break;
      }
      if (FUseCounts[i] < FUseCounts[victim]) victim = i;
    }
    DeleteObject(FBrushes[victim]);
    FColors.erase(FColors.begin() + victim);
    FBrushes.erase(FBrushes.begin() + victim);
    FUseCounts.erase(FUseCounts.begin() + victim);
    // Erasing an entry before the insertion point shifts that point down. With colours 10, 20, 30
    // and a request for 25, at is 2; when 10 is evicted, at becomes 1 and 25 lands between 20 and
    // 30.
    if (at > victim) --at;
  }
  HBRUSH brush = CreateSolidBrush(COLORREF(ColorToRGB(AColor)));
  ++FCreated;
  FColors.insert(FColors.begin() + at, AColor);
  FBrushes.insert(FBrushes.begin() + at, brush);
  FUseCounts.insert(FUseCounts.begin() + at, 0u);
  return brush;
}

TcxSolidBrushCache* EditBrushCache() { return GBrushCache; }

HBRUSH EditSystemBrush(TColor AColor) {
  if (!IsSystemBrushColor(AColor)) return nullptr;
  const int index = int(AColor - clScrollBar);
  // Filled on demand as well, so the function works before the unit's start. These brushes belong
  // to the system and must never be passed to DeleteObject.
  if (!GSystemBrushes[index]) GSystemBrushes[index] = GetSysColorBrush(index);
  return GSystemBrushes[index];
}

// --- Fills and lines ------------------------------------------------------------------------
void FillRectWithBrush(HDC DC, const TRect& R, HBRUSH ABrush) {
  const RECT r{R.Left, R.Top, R.Right, R.Bottom};
  ::FillRect(DC, &r, ABrush);
}

void FillRectWithCachedBrush(TcxCanvas* ACanvas, const TRect& R, TColor AColor) {
  // clNone means that nothing is painted, and an empty or inverted rectangle is dropped before it
  // can cost a brush.
  if (AColor == clNone || R.Right <= R.Left || R.Bottom <= R.Top) return;
  HBRUSH brush = GBrushCache ? GBrushCache->Brush(AColor) : nullptr;
  if (brush)
    FillRectWithBrush(ACanvas->Handle(), R, brush);
  else
    ACanvas->FillRect(R, AColor);
}

void FillRectRing(TcxCanvas* ACanvas, const TRect& AOuter, const TRect& AInner, TColor AColor) {
  TRect bands[4];
  const int count = CalcBandsExcept(AOuter, AInner, bands);
  for (int i = 0; i < count; ++i) FillRectWithCachedBrush(ACanvas, bands[i], AColor);
}

void DrawEditBorderLines(TcxCanvas* ACanvas, TRect& R, unsigned ASides, TColor AColor) {
  TRect lines[4];
  const int count = CalcEditBorderLines(R, ASides, lines);
  for (int i = 0; i < count; ++i) FillRectWithCachedBrush(ACanvas, lines[i], AColor);
}

void DrawEditFrame(TcxCanvas* ACanvas, TRect& R, TColor AColor) { DrawEditFrame3D(ACanvas, R, AColor, AColor); }

// The second pass starts from the left and top already shrunk by the first. For a frame of 0, 0,
// 10, 10 it works on 1, 1, 10, 10, so column 0 and row 0 keep the top-left colour up to their
// ends.
void DrawEditFrame3D(TcxCanvas* ACanvas, TRect& R, TColor ATopLeftColor, TColor ABottomRightColor) {
  TRect r = R;
  DrawEditBorderLines(ACanvas, r, cxEditBorderLeft | cxEditBorderTop, ATopLeftColor);
  TRect rb = R;
  rb.Left = r.Left;
  rb.Top = r.Top;
  DrawEditBorderLines(ACanvas, rb, cxEditBorderRight | cxEditBorderBottom, ABottomRightColor);
  R = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
}

void DrawEditArrows(TcxCanvas* ACanvas, int ASize, const TRect& R, TColor AColor, bool APressed, int ACount,
                    TcxArrowDirection ADirection) {
  const int heads = ACount + 1;
  // With ASize 4 and ACount 0 a down arrow is 7 wide and 4 high. In a 17 by 17 rectangle at the
  // origin it starts at 5, 6: the widest line covers x 5 to 11 at y 6, the tip is the single pixel
  // 8, 9.
  const int length = ASize * heads;     // along the direction
  const int breadth = 2 * ASize - 1;    // across it
  const bool vertical = IsVerticalArrow(ADirection);
  const int w = vertical ? breadth : length, h = vertical ? length : breadth;
  int x = R.Left + (R.Right - R.Left - w) / 2, y = R.Top + (R.Bottom - R.Top - h) / 2;
  if (APressed) ++x, ++y;
  for (int head = 0; head < heads; ++head)
    for (int line = 0; line < ASize; ++line) {
      // Line 0 is the tip: one pixel, then two more per line.
      const int half = line;
      // Up and left arrows have their tip at the low end of the axis, so the lines count upwards;
      // for down and right the order is reversed.
      const int along = head * ASize + (ADirection == adUp || ADirection == adLeft ? line : ASize - 1 - line);
      TRect r = vertical ? TRect{x + ASize - 1 - half, y + along, x + ASize + half, y + along + 1}
                         : TRect{x + along, y + ASize - 1 - half, x + along + 1, y + ASize + half};
      FillRectWithCachedBrush(ACanvas, r, AColor);
    }
}

void DrawColorPolyline(TcxCanvas* ACanvas, const std::vector<TPoint>& APoints, bool AUseBrush, TColor AColor) {
  if (APoints.empty()) return;
  if (AUseBrush) {
    // Each segment fills its bounding box, which is a line only when the segment is horizontal or
    // vertical. From 2, 5 to 9, 5 the box is 2, 5, 10, 6, both end pixels included.
    for (size_t i = 0; i + 1 < APoints.size(); ++i) {
      const TPoint a = APoints[i], b = APoints[i + 1];
      FillRectWithCachedBrush(ACanvas, TRect{std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X) + 1,
                                             std::max(a.Y, b.Y) + 1},
                              AColor);
    }
  } else {
    ACanvas->Pen()->SetColor(AColor);
    ACanvas->Polyline(APoints);
  }
  // A GDI polyline leaves out its end point, so it is set here. This also paints a list of one
  // point, which has no segment.
  ACanvas->SetPixel(APoints.back().X, APoints.back().Y, AColor);
}

// --- Painters and colours -------------------------------------------------------------------
TcxCustomLookAndFeelPainterClass GetEditPainterClass(bool ANative, TcxLookAndFeelKind AKind) {
  if (ANative && CanUseThemes()) return TcxWinXPLookAndFeelPainter::Instance();
  return GetPainterOfKind(AKind);
}

TColor GetEditHighlightBorderColor(bool AOffice11) {
  return AOffice11 ? Office11SelectionBorderColor() : clHighlight;
}

TColor GetEditButtonHighlightColor(bool APressed, bool AOffice11) {
  return GetPainterOfKind(AOffice11 ? lfOffice11 : lfUltraFlat)->GetButtonFaceColor(APressed ? cxbsPressed : cxbsHot);
}

void SetCanvasFontFromLogFont(TcxCanvas* ACanvas, const LOGFONTW& ALogFont) {
  ACanvas->Font()->SetHandle(CreateFontIndirectW(&ALogFont));
}

bool GetCanvasLogFont(TcxCanvas* ACanvas, LOGFONTW& ALogFont) {
  return GetObjectW(ACanvas->Font()->Handle(), sizeof(ALogFont), &ALogFont) != 0;
}

// --- Unit -----------------------------------------------------------------------------------
void cxEditPaintUtils_Initialize() {
  for (int i = 0; i < kSystemBrushCount; ++i) GSystemBrushes[i] = GetSysColorBrush(i);
  // A second call keeps the existing cache and its brushes.
  if (!GBrushCache) GBrushCache = new TcxSolidBrushCache(128);
}

void cxEditPaintUtils_Finalize() {
  delete GBrushCache;
  GBrushCache = nullptr;
  // The system brushes are only forgotten, not deleted, as the system owns them.
  for (HBRUSH& brush : GSystemBrushes) brush = nullptr;
}

const TUnitEntry cxEditPaintUtilsUnit{L"cxEditPaintUtils", &cxEditPaintUtils_Initialize, &cxEditPaintUtils_Finalize};

// --- Glyphs ---------------------------------------------------------------------------------
namespace {

// The glyph greyed through a one-image list masked by its transparent colour.
void DrawDisabledGlyph(TCanvas* ACanvas, int X, int Y, TBitmap* AGlyph) {
  TCustomImageList list(nullptr, AGlyph->Width(), AGlyph->Height());
  list.AddMasked(AGlyph, AGlyph->TransparentColor());
  list.Draw(ACanvas, X, Y, 0, false);
}

}  // namespace

void DrawEditGlyph(TcxCanvas* ACanvas, int X, int Y, TBitmap* ABackground, TColor ABackgroundColor, bool AEnabled,
                   TBitmap* AGlyph) {
  if (!AGlyph || AGlyph->Empty()) return;
  const TRect area{X, Y, X + AGlyph->Width(), Y + AGlyph->Height()};
  if (!AEnabled) {
    // The glyph is painted into the caller's background bitmap itself, which stays changed after
    // the call.
    if (ABackground) {
      DrawDisabledGlyph(ABackground->Canvas(), 0, 0, AGlyph);
      ACanvas->Canvas()->Draw(X, Y, ABackground);
    } else if (ABackgroundColor != clNone) {
      TBitmap bitmap;
      bitmap.SetSize(AGlyph->Width(), AGlyph->Height());
      bitmap.Canvas()->Brush()->SetColor(ABackgroundColor);
      bitmap.Canvas()->FillRect(TRect{0, 0, AGlyph->Width(), AGlyph->Height()});
      DrawDisabledGlyph(bitmap.Canvas(), 0, 0, AGlyph);
      ACanvas->Canvas()->Draw(X, Y, &bitmap);
    } else {
      DrawDisabledGlyph(ACanvas->Canvas(), X, Y, AGlyph);
    }
    return;
  }
  // Drawn as a transparent bitmap for the call only; the caller's glyph keeps its own setting.
  // Its owner hears nothing of the toggle: an edit button repaints on a glyph change, and
  // would paint again without end.
  const bool wasTransparent = AGlyph->Transparent();
  const TNotifyEvent onChange = AGlyph->OnChange;
  AGlyph->OnChange = TNotifyEvent();
  AGlyph->SetTransparent(true);
  try {
    if (ABackground) {
      ABackground->Canvas()->Draw(0, 0, AGlyph);
      ACanvas->Canvas()->Draw(X, Y, ABackground);
    } else {
      if (ABackgroundColor != clNone) FillRectWithCachedBrush(ACanvas, area, ABackgroundColor);
      ACanvas->Canvas()->Draw(X, Y, AGlyph);
    }
  } catch (...) {
    // The order counts: the transparency is put back while the handler is still detached,
    // otherwise the owner would hear of this toggle after all.
    AGlyph->SetTransparent(wasTransparent);
    AGlyph->OnChange = onChange;
    throw;
  }
  AGlyph->SetTransparent(wasTransparent);
  AGlyph->OnChange = onChange;
}

void DrawImageListImage(TcxCanvas* ACanvas, TCustomImageList* AImages, int AIndex, TBitmap* ABackground,
                        bool AEnabled, TColor ABackgroundColor, const TRect& R) {
  if (!AImages || AIndex < 0 || AIndex >= AImages->Count()) return;
  std::unique_ptr<TBitmap> own;
  TBitmap* target = ABackground;
  // Without a background a temporary bitmap of the list's image size takes its place; it is freed
  // when the function returns.
  if (!target) {
    own = std::make_unique<TBitmap>();
    own->SetSize(AImages->Width(), AImages->Height());
    own->Canvas()->Brush()->SetColor(ABackgroundColor);
    own->Canvas()->FillRect(TRect{0, 0, AImages->Width(), AImages->Height()});
    target = own.get();
  }
  AImages->Draw(target->Canvas(), 0, 0, AIndex, AEnabled);
  ACanvas->Canvas()->Draw(R.Left, R.Top, target);
}

bool IsRegionEmpty(TcxRegion* ARegion) { return !ARegion || ARegion->IsEmpty(); }

void UniteRegions(TcxRegion* A, TcxRegion* B) {
  if (A && B) A->CombineWith(B, roAdd, false);
}

void SendMouseMessage(TWinControl* AControl, UINT AMessage, TShiftState AShift, const TPoint& P) {
  if (!AControl || !AControl->HandleAllocated()) return;
  // The call returns after the window has handled the message. MAKELPARAM keeps the low 16 bits of
  // each coordinate, so -1 travels as 0xFFFF and reads back as -1 when taken as signed.
  SendMessageW(AControl->Handle(), AMessage, ShiftStateToMouseKeys(AShift), MAKELPARAM(P.X, P.Y));
}

void SendKeyMessage(TWinControl* AEditor, UINT AMessage, WPARAM AKey) {
  if (AEditor && AEditor->HandleAllocated()) SendMessageW(AEditor->Handle(), AMessage, AKey, 0);
}
