// What the painters share for the life of the unit: the row-marker images, the
// scroll-bar pattern bitmaps, the check-glyph size, the radio-button images
// and the registry of named painters; and the unit's start and end.
#include <algorithm>
#include <cstdint>

#include "SysUtils.h"
#include "cxLookAndFeelPainters_internal.h"
#include "dxCore.h"

namespace {

// Keeps what all painters share in one static structure and hands it out as borrowed pointers and
// handles, which callers must not free. cxLookAndFeelPainters_Initialize fills it and
// cxLookAndFeelPainters_Finalize empties it; Started marks the time between and gates the
// rebuilding of the patterns. The radio-button images are the exception, made on first request.
// The registry files painters by name in sorted order and tells its listeners after each change to
// the list. Nothing here takes a lock.
struct TSharedResources {
  std::unique_ptr<TcxExtendedStylePainters> Registry;
  std::unique_ptr<TcxImageList> RowMarkers;
  std::unique_ptr<TBitmap> Patterns[2];
  HBRUSH PatternBrushes[2] = {};
  std::unique_ptr<TcxRadioButtonImageList> RadioImages;
  TSize CheckGlyph;
  bool Started = false;
};

// A function-local static is built on the first call, so an accessor used before the unit starts
// finds null members and not unbuilt ones.
TSharedResources& Shared() {
  static TSharedResources resources;
  return resources;
}

// The row-marker bitmaps in the order of TcxRowMarkerKind (after rmkNone).
const wchar_t* const kRowMarkerResources[] = {L"CX_ARROWBITMAP",      L"CX_EDITBITMAP",
                                              L"CX_INSERTBITMAP",     L"CX_MULTIDOTBITMAP",
                                              L"CX_MULTIARROWBITMAP", L"CX_FILTERBITMAP"};

// Images are added in array order, so the first name becomes image 0. Reordering the names would
// show the wrong marker for a kind.
std::unique_ptr<TcxImageList> LoadRowMarkerImages() {
  std::unique_ptr<TcxImageList> list;
  for (const wchar_t* name : kRowMarkerResources) {
    TBitmap bitmap;
    // As DIB sections: the resource's own 16 colours, and no display device involved in
    // making, copying or masking them (each use of a device bitmap asks the window system).
    HBITMAP handle = HBITMAP(LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    // Leaves the unit's start before Started is set; the partly filled list is freed by its
    // unique_ptr.
    if (!handle) throw EdxException(Format(L"The bitmap resource %s is missing from the program", {String(name)}));
    bitmap.SetHandle(handle);
    // The first bitmap gives the size of them all.
    if (!list) list = std::make_unique<TcxImageList>(nullptr, bitmap.Width(), bitmap.Height());
    // White pixels become the transparent ones, so a marker cannot contain visible white.
    list->AddBitmapMasked(&bitmap, clWhite);
  }
  return list;
}

// The brushes are bare GDI handles that no destructor frees. Clearing each one makes a second call
// harmless.
void DeletePatternBrushes() {
  for (HBRUSH& brush : Shared().PatternBrushes) {
    if (brush) DeleteObject(brush);
    brush = nullptr;
  }
}

// Written straight into the 32-bit pixels: no DC to select the bitmap into.
void PaintPattern(TBitmap* ABitmap, TColor APattern, TColor AOther) {
  // A COLORREF keeps red in its low byte, a 32-bit bitmap pixel keeps blue there, so the two are
  // swapped. RGB(255, 128, 0) is 0x000080FF as a COLORREF and becomes 0x00FF8000. ColorToRGB first
  // resolves system colours such as clBtnFace to their present value.
  auto pixel = [](TColor AColor) {
    const COLORREF rgb = COLORREF(ColorToRGB(AColor));
    return std::uint32_t(GetRValue(rgb)) << 16 | std::uint32_t(GetGValue(rgb)) << 8 | GetBValue(rgb);
  };
  const std::uint32_t pattern = pixel(APattern), other = pixel(AOther);
  for (int y = 0; y < 8; ++y) {
    // Needs the pf32bit format and the 8 by 8 size set in RefreshScrollBarPatternBitmaps; another
    // format would make the cast write over the wrong pixels.
    auto* row = static_cast<std::uint32_t*>(ABitmap->ScanLine(y));
    // A pixel takes the pattern colour when exactly one of its coordinates is odd: (0, 0) gets
    // AOther, (1, 0) and (0, 1) get APattern, (1, 1) gets AOther. As 8 is even, the checks
    // continue unbroken from tile to tile.
    for (int x = 0; x < 8; ++x) row[x] = (x % 2) != (y % 2) ? pattern : other;
  }
  ABitmap->SetModified(true);
}

// The system bitmap is a grid of 4 columns and 3 rows of glyphs, so one of 52 by 39 pixels gives
// 13 by 13. The same size is the fallback when the bitmap cannot be loaded or read.
TSize MeasureCheckGlyph() {
  HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(32759));  // OBM_CHECKBOXES
  BITMAP data{};
  const bool read = bitmap && GetObjectW(bitmap, sizeof data, &data) == int(sizeof data);
  if (bitmap) DeleteObject(bitmap);
  return read ? TSize{data.bmWidth / 4, data.bmHeight / 3} : TSize{13, 13};
}

}  // namespace

// --- Shared resources -------------------------------------------------------------------------

TSize CheckGlyphSize() { return Shared().Started ? Shared().CheckGlyph : MeasureCheckGlyph(); }

TcxImageList* RowMarkerImages() { return Shared().RowMarkers.get(); }

TBitmap* ScrollBarPatternBitmap(bool APressed) { return Shared().Patterns[APressed ? 1 : 0].get(); }

void RefreshScrollBarPatternBitmaps() {
  // Outside the unit's life a colour change must not bring the bitmaps back.
  if (!Shared().Started) return;
  // Existing bitmaps are repainted and not replaced, so pointers from ScrollBarPatternBitmap
  // survive a refresh.
  for (auto& bitmap : Shared().Patterns)
    if (!bitmap) {
      bitmap = std::make_unique<TBitmap>();
      bitmap->SetPixelFormat(pf32bit);
      bitmap->SetSize(8, 8);
    }
  PaintPattern(Shared().Patterns[0].get(), clBtnHighlight, clBtnFace);
  PaintPattern(Shared().Patterns[1].get(), cl3DDkShadow, clBlack);
  // Tracks are brushed often: each bitmap's brush is made once with it.
  DeletePatternBrushes();
  // A pattern brush keeps the pixels it was made from, so repainting the bitmap alone would leave
  // the old colours in use. Handles fetched before a refresh are deleted by it and must be asked
  // for again.
  for (int i = 0; i < 2; ++i) Shared().PatternBrushes[i] = CreatePatternBrush(Shared().Patterns[i]->Handle());
}

HBRUSH cxpainters::ScrollBarPatternBrush(bool APressed) { return Shared().PatternBrushes[APressed ? 1 : 0]; }

TcxRadioButtonImageList* GetRadioButtonImageList() {
  TSharedResources& shared = Shared();
  // Once finalizing has begun no new list is made, but one that exists is still returned until it
  // is freed. Callers have to allow for null.
  if (!shared.RadioImages && !IsFinalizing()) shared.RadioImages = std::make_unique<TcxRadioButtonImageList>();
  return shared.RadioImages.get();
}

void cxLookAndFeelPaintersPaletteChanged() {
  // Looks at the member directly, as GetRadioButtonImageList would build a list just to rebuild
  // it.
  if (TcxRadioButtonImageList* images = Shared().RadioImages.get()) images->Rebuild();
}

void DrawSortTriangle(TcxCustomLookAndFeelPainterClass APainter, TcxCanvas* ACanvas, const TRect& R,
                      TColor ADarkColor, TColor ALightColor, bool AAscending) {
  // The light colour goes first here, the reverse of this function's own parameter order.
  cxpainters::DrawStroke(ACanvas, SortTriangleStroke(R, APainter->GetSortGlyphSize(), AAscending), ALightColor,
                         ADarkColor);
}

// --- Named painters ---------------------------------------------------------------------------

TcxExtendedStylePainterInfo::TcxExtendedStylePainterInfo(const String& AName,
                                                         TcxCustomLookAndFeelPainterClass APainter, TObject* AInfo)
    : FInfo(AInfo), FName(AName), FPainter(APainter) {}

TcxExtendedStylePainterInfo::~TcxExtendedStylePainterInfo() = default;

TcxExtendedStylePainters::TcxExtendedStylePainters() = default;
TcxExtendedStylePainters::~TcxExtendedStylePainters() = default;

int TcxExtendedStylePainters::IndexOfName(const String& AName) const {
  // Filed names never differ in letter case alone, so one found as it was
  // filed is the one. Most lookups ask so (every look-and-feel at every
  // change), and comparing without case asks the locale once an entry.
  for (std::size_t i = 0; i < FPainters.size(); ++i)
    if (FPainters[i]->Name() == AName) return int(i);
  // With "Blue" filed, asking for "BLUE" fails the exact pass and is found by this one.
  for (std::size_t i = 0; i < FPainters.size(); ++i)
    if (AnsiSameText(FPainters[i]->Name(), AName)) return int(i);
  return -1;
}

bool TcxExtendedStylePainters::Register(const String& AName, TcxCustomLookAndFeelPainterClass APainter,
                                        TObject* AInfo) {
  if (IndexOfName(AName) >= 0) return false;
  FPainters.push_back(std::make_unique<TcxExtendedStylePainterInfo>(AName, APainter, AInfo));
  // Sorting moves entries, so an index used with Names or Painters is not valid after another
  // registration.
  std::stable_sort(FPainters.begin(), FPainters.end(), [](const auto& a, const auto& b) {
    return AnsiCompareStr(a->Name(), b->Name()) < 0;
  });
  // Told after filing, so a listener can already look the painter up.
  NotifyListeners(APainter);
  return true;
}

bool TcxExtendedStylePainters::Unregister(const String& AName) {
  const int index = IndexOfName(AName);
  if (index < 0) return false;
  // Out of the list before anyone hears of it, so a listener looking the name up finds nothing.
  std::unique_ptr<TcxExtendedStylePainterInfo> entry = std::move(FPainters[std::size_t(index)]);
  // The move left a null slot that IndexOfName would dereference, so it goes before any listener
  // can start a search.
  FPainters.erase(FPainters.begin() + index);
  // The local entry keeps the information object alive until the listeners have returned.
  NotifyListeners(entry->Painter());
  return true;
}

// APainter is left untouched when the name is not found, unlike the searches by painter, which
// clear their result first.
bool TcxExtendedStylePainters::FindPainterByName(const String& AName,
                                                 TcxCustomLookAndFeelPainterClass& APainter) const {
  const int index = IndexOfName(AName);
  if (index < 0) return false;
  APainter = FPainters[std::size_t(index)]->Painter();
  return true;
}

// Only names are unique, so one painter may be filed twice; the first in sorted order wins,
// "Alpha" before "Beta".
bool TcxExtendedStylePainters::GetNameByPainter(TcxCustomLookAndFeelPainterClass APainter, String& AName) const {
  AName.clear();
  for (const auto& entry : FPainters)
    if (entry->Painter() == APainter) {
      AName = entry->Name();
      return true;
    }
  return false;
}

// True with a null AInfo means a painter filed without information. The object stays the entry's
// and dies with it.
bool TcxExtendedStylePainters::GetInfoByPainter(TcxCustomLookAndFeelPainterClass APainter, TObject*& AInfo) const {
  AInfo = nullptr;
  for (const auto& entry : FPainters)
    if (entry->Painter() == APainter) {
      AInfo = entry->Info();
      return true;
    }
  return false;
}

// A negative index turns into a huge unsigned one, so at() throws for it just as for one past the
// end.
const String& TcxExtendedStylePainters::Names(int AIndex) const { return FPainters.at(std::size_t(AIndex))->Name(); }

TcxCustomLookAndFeelPainterClass TcxExtendedStylePainters::Painters(int AIndex) const {
  return FPainters.at(std::size_t(AIndex))->Painter();
}

// The list holds bare pointers and keeps no listener alive, so a listener must detach before it is
// destroyed.
void TcxExtendedStylePainters::AttachListener(IcxExtendedStylePaintersListener* AListener) {
  if (AListener && std::find(FListeners.begin(), FListeners.end(), AListener) == FListeners.end())
    FListeners.push_back(AListener);
}

void TcxExtendedStylePainters::DetachListener(IcxExtendedStylePaintersListener* AListener) {
  FListeners.erase(std::remove(FListeners.begin(), FListeners.end(), AListener), FListeners.end());
}

void TcxExtendedStylePainters::NotifyListeners(TcxCustomLookAndFeelPainterClass APainter) {
  const std::vector<IcxExtendedStylePaintersListener*> snapshot = FListeners;
  // With A, B and C attached, C is told first; if it detaches A, B is still told and A is skipped.
  // The check compares addresses only, so a listener destroyed after detaching is not touched. One
  // attached during the round waits for the next change.
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
    if (std::find(FListeners.begin(), FListeners.end(), *it) != FListeners.end()) (*it)->PainterChanged(APainter);
}

TcxExtendedStylePainters* ExtendedStylePainterRegistry() { return Shared().Registry.get(); }

// --- Unit -------------------------------------------------------------------------------------

void cxLookAndFeelPainters_Initialize() {
  TSharedResources& shared = Shared();
  shared.Registry = std::make_unique<TcxExtendedStylePainters>();
  shared.RowMarkers = LoadRowMarkerImages();
  // Must come before the next call, which returns at once while Started is false.
  shared.Started = true;
  RefreshScrollBarPatternBitmaps();
  shared.CheckGlyph = MeasureCheckGlyph();
}

void cxLookAndFeelPainters_Finalize() {
  TSharedResources& shared = Shared();
  // Cleared first, so a refresh arriving during the teardown cannot make the patterns again.
  shared.Started = false;
  cxpainters::ReleaseScrollArrowCopies();
  DeletePatternBrushes();
  for (auto& bitmap : shared.Patterns) bitmap.reset();
  shared.RowMarkers.reset();
  shared.RadioImages.reset();
  // Entries still filed are destroyed without any listener being told.
  shared.Registry.reset();
}

// The extern declaration in the header gives this constant external linkage; a namespace-scope
// const would otherwise be private to this file.
const TUnitEntry cxLookAndFeelPaintersUnit{L"cxLookAndFeelPainters", &cxLookAndFeelPainters_Initialize,
                                           &cxLookAndFeelPainters_Finalize};
