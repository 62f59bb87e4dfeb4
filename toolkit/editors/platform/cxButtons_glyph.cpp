// The button's glyph: its image source, the state images built once and kept
// in glyph lists shared by size, and the placing and drawing of glyph and caption.
#include "cxButtons_win.h"
#include "cxGraphics_dib.h"

#include <commctrl.h>

#include <algorithm>

namespace {
// Shared by all button glyphs and created on demand by NeedCache. It is deleted only when empty,
// and reset to null so that a later glyph can create it again.
TcxGlyphCache* GCache = nullptr;

TcxGlyphCache* NeedCache() {
  if (!GCache) GCache = new TcxGlyphCache();
  return GCache;
}

// Pixels of the key colour become transparent (black, alpha 0), the rest
// opaque: the copy of a strip cell carries no alpha of its own, and the
// system may leave any alpha byte in it.
void KeyOut(TcxBitmap32* AImage, TColor AKey) {
  // A system colour has to be resolved to its actual RGB value first, or no pixel would compare
  // equal to it.
  const COLORREF key = ColorToRGB(AKey);
  TRGBColors pixels = AImage->GetPixels();
  for (TRGBQuad& p : pixels) {
    if (RGB(p.rgbRed, p.rgbGreen, p.rgbBlue) == key)
      p = TRGBQuad{0, 0, 0, 0};
    else
      p.rgbReserved = 255;
  }
  AImage->SetPixels(pixels);
}
// A copy of a keyed strip cell as a bitmap of its own. Its alpha is all or
// nothing and its keyed pixels are 0 (KeyOut), so blending it gives the pixels
// the list's transparent drawing gives; the list's drawing makes and frees
// bitmaps and device contexts every time (most of a glyph button's repaint).
HBITMAP MakeStateCopy(TcxBitmap32* AImage) {
  // Returns null on any failure, and PaintGlyph then draws from the image list instead. The caller
  // owns the bitmap; ClearStateImages deletes it.
  const int width = AImage->Width(), height = AImage->Height();
  void* bits = nullptr;
  HBITMAP bitmap = cxCreateTopDownDIB(nullptr, width, height, 32, &bits);
  if (!bitmap) return nullptr;
  TRGBColors pixels;
  // The copy below writes every element of pixels into the bitmap's memory, so the count must
  // match its width times height exactly.
  if (!GetBitmapColors(AImage, pixels, true) || pixels.size() != std::size_t(width) * std::size_t(height)) {
    DeleteObject(bitmap);
    return nullptr;
  }
  std::copy(pixels.begin(), pixels.end(), static_cast<TRGBQuad*>(bits));
  return bitmap;
}

// One memory DC the copies are selected into while they are blended.
class TStateCopyDC {
 public:
  TStateCopyDC() = default;
  TStateCopyDC(const TStateCopyDC&) = delete;
  TStateCopyDC& operator=(const TStateCopyDC&) = delete;
  ~TStateCopyDC() {
    if (FDC) DeleteDC(FDC);
  }
  // The DC is created at the first blend and kept for later ones. A false result leaves the
  // drawing to the caller.
  bool Blend(HDC ADest, const TPoint& APos, HBITMAP ACopy, int AWidth, int AHeight) {
    if (!FDC) FDC = CreateCompatibleDC(nullptr);
    if (!FDC) return false;
    const HGDIOBJ old = SelectObject(FDC, ACopy);
    const TRect r{0, 0, AWidth, AHeight};
    const bool blended =
        SystemAlphaBlend(ADest, FDC, TRect{APos.X, APos.Y, APos.X + AWidth, APos.Y + AHeight}, 255, r);
    // The copy must not stay selected: GDI does not delete a bitmap that is selected into a DC,
    // and ClearStateImages may delete this one at any later time.
    SelectObject(FDC, old);
    return blended;
  }

 private:
  HDC FDC = nullptr;
};

TStateCopyDC& StateCopyDC() {
  static TStateCopyDC dc;
  return dc;
}
}  // namespace

// Null until a glyph has been created and again after the cache is freed; unlike NeedCache it
// never creates one.
TcxGlyphCache* GlyphCache() { return GCache; }

void FreeGlyphCache() {
  // Buttons still alive (a program's forms outlive its units' end) keep
  // their lists: the last of them frees the cache as it goes.
  if (!GCache || !GCache->IsEmpty()) return;
  delete GCache;
  GCache = nullptr;
}

// --- TcxGlyphList -------------------------------------------------------------------------
TcxGlyphList::TcxGlyphList(int AWidth, int AHeight) : TcxImageList(nullptr, AWidth, AHeight) {}

int TcxGlyphList::StoreImage(TBitmap* AImage, TBitmap* AMask) {
  // A released slot is overwritten before the list grows. The tracker and the list must stay in
  // step, because an appended image is expected at exactly the index returned here.
  const int index = FUsed.FirstFree();
  if (index >= Count())
    AddBitmap(AImage, AMask);
  else
    ReplaceImage(index, AImage, AMask);
  FUsed.MarkUsed(index);
  return index;
}

// Only the slot is given back; the old picture stays in the list until StoreImage replaces it.
void TcxGlyphList::ReleaseIndex(int AIndex) { FUsed.Release(AIndex); }

// --- TcxGlyphCache ------------------------------------------------------------------------
TcxGlyphCache::~TcxGlyphCache() {
  for (TcxGlyphList* list : FLists) delete list;
}

TcxGlyphList* TcxGlyphCache::GetList(int AWidth, int AHeight) {
  // Lists are matched on the exact cell size, newest first, so buttons with glyphs of equal size
  // share one list.
  for (auto it = FLists.rbegin(); it != FLists.rend(); ++it)
    if ((*it)->Width() == AWidth && (*it)->Height() == AHeight) return *it;
  FLists.push_back(new TcxGlyphList(AWidth, AHeight));
  return FLists.back();
}

void TcxGlyphCache::ReturnList(TcxGlyphList* AList) {
  // A list in which another button still holds images survives. The caller therefore has to
  // release its own indexes before returning the list.
  if (!AList || AList->UsedCount() > 0) return;
  const auto it = std::find(FLists.begin(), FLists.end(), AList);
  if (it == FLists.end()) return;
  FLists.erase(it);
  delete AList;
}

// --- TcxButtonGlyph -----------------------------------------------------------------------
bool TcxButtonGlyph::TcxImageInfo::IsAssigned() {
  return IsNonEmptyBitmap(Glyph.get()) || IsValidImageIndex(Images, ImageIndex);
}

TcxButtonGlyph::TcxButtonGlyph(TcxCustomButton* AOwner) : FOwner(AOwner), FImageInfo(new TcxImageInfo) {
  FImageInfo->Glyph.reset(new TBitmap());
  FImageInfo->Glyph->OnChange = TNotifyEvent(this, &TcxButtonGlyph::GlyphBitmapChanged);
  NeedCache();
}

TcxButtonGlyph::~TcxButtonGlyph() {
  // Detached first, so that no change of the bitmap during destruction can call back into this
  // object.
  FImageInfo->Glyph->OnChange = TNotifyEvent();
  // This gives back the images and possibly the list, which is what can make the cache empty for
  // the test below.
  ClearStateImages();
  FImageInfo.reset();
  if (GCache && GCache->IsEmpty()) {
    delete GCache;
    GCache = nullptr;
  }
}

void TcxButtonGlyph::SetGlyph(TBitmap* Value) {
  FImageInfo->Glyph->Assign(Value);
  TBitmap* glyph = FImageInfo->Glyph.get();
  int n = 1;
  if (Value && !glyph->Empty()) n = cxGlyphCountOfStrip(glyph->Width(), glyph->Height());
  // The count must be in place before GlyphChanged, since both the cell width and the choice of
  // image depend on it and a handler may repaint at once.
  FNumGlyphs = n;
  GlyphChanged();
}

void TcxButtonGlyph::SetNumGlyphs(int Value) {
  // The lower limit matters beyond the strip's format: GetGlyphSize divides by this count.
  Value = std::clamp(Value, 1, 4);
  if (Value == FNumGlyphs) return;
  FNumGlyphs = Value;
  GlyphChanged();
}

void TcxButtonGlyph::SetImages(TCustomImageList* Value) {
  if (Value == FImageInfo->Images) return;
  FImageInfo->Images = Value;
  // A non-empty glyph bitmap takes precedence over the image list, so a new list changes the
  // picture only when there is no bitmap and an index is set.
  if (FImageInfo->Glyph->Empty() && FImageInfo->ImageIndex != -1) GlyphChanged();
}

void TcxButtonGlyph::SetImageIndex(int Value) {
  if (Value == FImageInfo->ImageIndex) return;
  FImageInfo->ImageIndex = Value;
  if (FImageInfo->Glyph->Empty() && FImageInfo->Images) GlyphChanged();
}

void TcxButtonGlyph::GlyphBitmapChanged(TObject* /*Sender*/) { GlyphChanged(); }

void TcxButtonGlyph::GlyphChanged() {
  // The old images go before the event is raised, so a handler that repaints gets newly built
  // ones.
  ClearStateImages();
  if (OnChange) OnChange(this);
}

void TcxButtonGlyph::ClearStateImages() {
  for (int& index : FImageIndexes) {
    // Indexes are released before the list is returned below, because ReturnList keeps a list that
    // still has used slots. Setting -1 marks the kind as not built and makes a second call
    // harmless.
    if (index != -1 && FGlyphList) FGlyphList->ReleaseIndex(index);
    index = -1;
  }
  for (HBITMAP& copy : FStateCopies) {
    if (copy) DeleteObject(copy);
    copy = nullptr;
  }
  if (FGlyphList && GCache) GCache->ReturnList(FGlyphList);
  // Forgotten even if the list lives on for other buttons: the next image may have another size
  // and need another list.
  FGlyphList = nullptr;
}

TSize TcxButtonGlyph::GetGlyphSize() {
  TBitmap* glyph = FImageInfo->Glyph.get();
  // The bitmap is a horizontal strip of equal cells: 64 by 16 with 4 glyphs gives a cell of 16 by
  // 16.
  if (IsNonEmptyBitmap(glyph)) return TSize{glyph->Width() / FNumGlyphs, glyph->Height()};
  if (FImageInfo->Images) return TSize{FImageInfo->Images->Width(), FImageInfo->Images->Height()};
  return TSize{0, 0};
}

bool TcxButtonGlyph::HasCaption() const {
  return FOwner->PaintStyle() != bpsGlyph && !FOwner->Caption().empty();
}

bool TcxButtonGlyph::HasImage() { return FOwner->PaintStyle() != bpsCaption && FImageInfo->IsAssigned(); }

void TcxButtonGlyph::BuildImage(TcxButtonImageKind AKind, TcxBitmap32* AImage, TBitmap* AMask) {
  const TRect r{0, 0, AImage->Width(), AImage->Height()};
  const HDC dc = AImage->Canvas()->Handle();
  TBitmap* glyph = FImageInfo->Glyph.get();
  if (IsNonEmptyBitmap(glyph)) {
    // Only the low 24 bits are kept, which leaves a plain RGB value as the key.
    const TColor transparent = TColor(glyph->TransparentColor() & 0xFFFFFF);
    if (AKind == cxbikDisabled && FNumGlyphs == 1) {
      // No disabled cell: one is made from the up cell over the glyph's transparent colour.
      const HBRUSH brush = CreateSolidBrush(ColorToRGB(transparent));
      DrawImageOrGlyph(dc, r, r, glyph, nullptr, -1, gdmDisabled, false, brush, clNone, true);
      DeleteObject(brush);
    } else {
      // A kind the strip has no cell for falls back to the up cell. In a strip of 2 cells, each 16
      // wide, kind 1 is read from x = 16 and kind 3 from x = 0.
      const int cell = AKind < FNumGlyphs ? int(AKind) : 0;
      DrawBitmapOnDC(dc, glyph, r, SRCCOPY, TPoint{cell * r.Right, 0});
    }
    // Keying comes before the mask is filled, because the mask is made from the keyed image.
    KeyOut(AImage, transparent);
    FillMaskBitmap(AImage, AMask);
    glyph->Dormant();
    return;
  }
  TCustomImageList* images = FImageInfo->Images;
  if (AKind == cxbikDisabled) {
    DrawImageOrGlyph(dc, r, r, nullptr, images, FImageInfo->ImageIndex, gdmDisabled);
    FillMaskBitmap(AImage, AMask);
  } else {
    TcxImageList::ReadImageBitmaps(images->Handle(), FImageInfo->ImageIndex, AMask, AImage);
  }
}

int TcxButtonGlyph::PrepareStateImage(TcxButtonState AState) {
  const TcxButtonImageKind kind = cxGetStateImageKind(AState, FNumGlyphs);
  // A reference into the array, so the assignment further down records the new image for this
  // kind. Each kind is built at its first paint and reused until ClearStateImages.
  int& index = FImageIndexes[kind];
  if (index != -1 || !FImageInfo->IsAssigned()) return index;
  const TSize size = GetGlyphSize();
  // A strip narrower than its glyph count gets a cell width of 0, for example 3 / 4, and cannot be
  // built.
  if (size.cx <= 0 || size.cy <= 0) return -1;
  TcxBitmap32 image(size.cx, size.cy, true);
  TBitmap mask;
  mask.SetMonochrome(true);
  mask.SetSize(size.cx, size.cy);
  BuildImage(kind, &image, &mask);
  // One list serves all kinds of this button, since their size is the same until the next
  // ClearStateImages.
  if (!FGlyphList) FGlyphList = NeedCache()->GetList(size.cx, size.cy);
  index = FGlyphList->StoreImage(&image, &mask);
  // Only images from the glyph bitmap went through KeyOut and have all-or-nothing alpha. Those
  // from an image list get no copy and are drawn by the list.
  if (IsNonEmptyBitmap(FImageInfo->Glyph.get())) FStateCopies[kind] = MakeStateCopy(&image);
  return index;
}

TRect TcxButtonGlyph::GetTextMargins(TButtonLayout /*ALayout*/) {
  return HasImage() ? TRect{0, 0, 0, 0} : TRect{1, 0, 2, 0};
}

void TcxButtonGlyph::PaintGlyph(TcxCanvas* ACanvas, const TPoint& APos, TcxButtonState AState) {
  const int index = PrepareStateImage(AState);
  if (index < 0 || !FGlyphList) return;
  // The state images are ready to draw (alpha and mask made when built): the
  // system list draws them without the toolkit's buffered glyph pipeline.
  const HBITMAP copy = FStateCopies[cxGetStateImageKind(AState, FNumGlyphs)];
  // Without a copy, or when blending fails, control falls through to the list's own drawing.
  if (copy && StateCopyDC().Blend(ACanvas->Handle(), APos, copy, FGlyphList->Width(), FGlyphList->Height())) return;
  ImageList_Draw(FGlyphList->Handle(), index, ACanvas->Handle(), APos.X, APos.Y, ILD_TRANSPARENT);
}

void TcxButtonGlyph::DrawCaption(TcxCanvas* ACanvas, const String& ACaption, const TRect& R, TcxButtonState AState,
                                 unsigned ATextFlags, bool /*ANative*/, bool AWordWrap, bool ASkinned) {
  if (!HasCaption()) return;
  TBrush* brush = ACanvas->Brush();
  const TBrushStyle style = brush->Style();
  // A clear brush keeps the text from filling its background; the previous style is restored at
  // the end because the canvas is the caller's.
  brush->SetStyle(bsClear);
  const unsigned flags = ATextFlags | DT_CENTER | DT_VCENTER | (AWordWrap ? DT_WORDBREAK : 0u);
  if (AState == cxbsDisabled && !ASkinned) {
    // The highlight copy lies one pixel right and down and is drawn first, so the caption proper
    // covers it and looks engraved.
    TRect shadow{R.Left + 1, R.Top + 1, R.Right + 1, R.Bottom + 1};
    DrawTextOnCanvas(ACanvas->Canvas(), ACaption, shadow, clBtnHighlight, flags);
  }
  TRect r = R;
  DrawTextOnCanvas(ACanvas->Canvas(), ACaption, r, ACanvas->Font()->Color(), flags);
  brush->SetStyle(style);
}

TcxButtonContentLayout TcxButtonGlyph::CalcContentLayout(TcxCanvas* ACanvas, const TRect& AClient, int AShift,
                                                         const String& ACaption, TButtonLayout ALayout,
                                                         int AMargin, int ASpacing, unsigned ATextFlags,
                                                         bool AWordWrap) {
  TcxButtonContentParams p;
  p.Client = AClient;
  p.Shift = AShift;
  p.GlyphCell = GetGlyphSize();
  p.HasImage = HasImage();
  p.HasCaption = HasCaption();
  p.TextMargins = GetTextMargins(ALayout);
  p.Layout = TcxGlyphLayout(ALayout);
  p.Margin = AMargin;
  p.Spacing = ASpacing;
  p.RightToLeft = (ATextFlags & DT_RIGHT) != 0;
  // DT_CALCRECT measures without drawing. The word-break flag must agree with DrawCaption, or the
  // caption would wrap differently from the rectangle computed for it.
  const unsigned flags = ATextFlags | DT_CALCRECT | (AWordWrap ? DT_WORDBREAK : 0u);
  // The layout calls back for the text's size with the rectangle it offers; the copy is handed
  // back as the measured result.
  return CalcButtonContentLayout(p, [&](const TRect& R) {
    TRect r = R;
    DrawTextOnCanvas(ACanvas->Canvas(), ACaption, r, clDefault, flags);
    return r;
  });
}

void TcxButtonGlyph::RenderContent(TcxCanvas* ACanvas, const TRect& AClient, int AShift, const String& ACaption,
                                   TButtonLayout ALayout, int AMargin, int ASpacing, TcxButtonState AState,
                                   unsigned ATextFlags, bool ANative, bool AWordWrap, bool ASkinned) {
  const TcxButtonContentLayout l =
      CalcContentLayout(ACanvas, AClient, AShift, ACaption, ALayout, AMargin, ASpacing, ATextFlags, AWordWrap);
  if (HasImage()) PaintGlyph(ACanvas, l.GlyphPos, AState);
  DrawCaption(ACanvas, ACaption, l.CaptionRect, AState, ATextFlags, ANative, AWordWrap, ASkinned);
}

// CalcContentLayout casts TButtonLayout straight to TcxGlyphLayout, which is valid only while
// these values agree.
static_assert(int(cxglGlyphLeft) == int(blGlyphLeft) && int(cxglGlyphRight) == int(blGlyphRight) &&
              int(cxglGlyphTop) == int(blGlyphTop) && int(cxglGlyphBottom) == int(blGlyphBottom));
