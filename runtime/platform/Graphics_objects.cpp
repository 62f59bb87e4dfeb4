// Fonts, brushes and pens. Equal objects share one resource (its data and
// one GDI handle); a change moves the object to the resource of its new data,
// after its users were told (so a canvas deselects the old handle before the
// last user's release deletes it).
#include <algorithm>
#include <atomic>
#include <vector>

#include "Graphics.h"

// Turns the properties of fonts, brushes and pens into GDI handles, made only when first asked
// for. A setter builds the wanted data and passes it through Update, which either rewrites the
// object's resource in place or moves the object to another one found or made by Acquire. Handle()
// goes through HandleOf, which may also swap the object's resource for an equal one that already
// has a handle. The resource lists, reference counts and handles are shared state under one mutex,
// which is not recursive, so code holding it must not call Acquire, Share or Release. Colour
// translation and the pen mode table at the top serve the handle code and canvases.
const TResStringRec SInvalidBitmap = {L"SInvalidBitmap", L"Bitmap image is not valid"};
const TResStringRec SInvalidIcon = {L"SInvalidIcon", L"Icon image is not valid"};
const TResStringRec SUnknownExtension = {L"SUnknownExtension", L"Unknown picture file extension (.%s)"};
const TResStringRec SNoCanvasHandle = {L"SNoCanvasHandle", L"Canvas does not allow drawing"};
const TResStringRec SScanLine = {L"SScanLine", L"Scan line index out of range"};
const TResStringRec SChangeIconSize = {L"SChangeIconSize", L"Cannot change the size of an icon"};
const TResStringRec SInvalidPixelFormat = {L"SInvalidPixelFormat", L"Invalid pixel format"};
const TResStringRec SOutOfResources = {L"SOutOfResources", L"Out of system resources"};
const TResStringRec SUnknownClipboardFormat = {L"SUnknownClipboardFormat", L"Unsupported clipboard format"};

namespace {
TColor SystemSysColor(int index) { return TColor(GetSysColor(index)); }
std::atomic<TSysColorReader> GSysColorReader{&SystemSysColor};
}  // namespace

// A system colour carries its index in the low byte, which goes to the installed reader; other
// colours come back as they are, flag bits included, so GDI callers mask them with GdiColor.
TColor ColorToRGB(TColor color) {
  if (IsSystemColor(color)) return GSysColorReader.load(std::memory_order_relaxed)(color & 0xFF);
  return color;
}

// Returns the reader that was in place, so a caller can put it back later; null restores
// GetSysColor. MakeHandle resolves colours while the resource mutex is held, so a reader must not
// create, change or destroy fonts, brushes or pens, or it would lock that mutex twice.
TSysColorReader SetSysColorReader(TSysColorReader reader) {
  return GSysColorReader.exchange(reader ? reader : &SystemSysColor);
}

// Measured once and kept for the life of the process. The fallback of 96 keeps the font size
// arithmetic away from a zero divisor when no screen DC can be had.
int ScreenLogPixels() {
  static const int pixels = [] {
    HDC dc = GetDC(nullptr);
    int v = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc) ReleaseDC(nullptr, dc);
    return v > 0 ? v : 96;
  }();
  return pixels;
}

namespace {

// Indexed by TPenMode, so the order must follow that enum. The sixteen values are all different,
// which makes the reverse search in ROP2ToPenMode unambiguous.
const int kPenModes[] = {R2_BLACK,       R2_WHITE,       R2_NOP,        R2_NOT,
                         R2_COPYPEN,     R2_NOTCOPYPEN,  R2_MERGEPENNOT, R2_MASKPENNOT,
                         R2_MERGENOTPEN, R2_MASKNOTPEN,  R2_MERGEPEN,   R2_NOTMERGEPEN,
                         R2_MASKPEN,     R2_NOTMASKPEN,  R2_XORPEN,     R2_NOTXORPEN};

// GDI takes 24-bit values; the flag bits a runtime colour may carry are not GDI's.
COLORREF GdiColor(TColor color) { return COLORREF(ColorToRGB(color)) & 0x00FFFFFFu; }

}  // namespace

// There is no range check: mode must be one of the enum's values, since it indexes the table
// directly.
int PenModeToROP2(TPenMode mode) { return kPenModes[mode]; }

// Returns false for a value that is not in the table and then leaves mode untouched, so the caller
// may preset a default.
bool ROP2ToPenMode(int rop2, TPenMode& mode) {
  for (int i = 0; i < int(std::size(kPenModes)); ++i)
    if (kPenModes[i] == rop2) {
      mode = TPenMode(i);
      return true;
    }
  return false;
}

// --- Shared resources ---------------------------------------------------------------------
namespace vamire_graphics {

enum class TKind { Font, Brush, Pen };

struct TFontData {
  int Height;
  TFontPitch Pitch;
  TFontStyles Style;
  TFontCharset Charset;
  String Name;
  bool operator==(const TFontData&) const = default;
};
// A system colour's value counts too, so a brush or pen asked for after the
// system colours changed is made anew rather than shared with a stale one.
struct TBrushData {
  // Holds the colour as set, possibly a system colour; Rgb holds what it stood for when the
  // resource was asked for.
  TColor Color;
  // Compared by address and not freed here, so the bitmap must stay alive at least until the brush
  // handle has been made from it.
  TBitmap* Bitmap;
  TBrushStyle Style;
  TColor Rgb = 0;
  bool operator==(const TBrushData&) const = default;
};
struct TPenData {
  TColor Color;
  int Width;
  TPenStyle Style;
  TColor Rgb = 0;
  bool operator==(const TPenData&) const = default;
};

// Only the data member that matches Kind has meaning; the other two keep their defaults. Once a
// resource is in a list, its fields are changed only under ResourceMutex.
struct TResource {
  TKind Kind;
  TFontData Font{};
  TBrushData Brush{};
  TPenData Pen{};
  HGDIOBJ Handle = nullptr;
  bool Given = false;  // a handle from outside: never shared by value
  // Counts the graphics objects pointing here; a new resource starts with its first user already
  // counted.
  int RefCount = 1;

  bool SameData(const TResource& o) const {
    // A resource with a handle from outside matches nothing, not even itself, so it can never be
    // found by a search for equal data.
    if (Kind != o.Kind || Given || o.Given) return false;
    switch (Kind) {
      case TKind::Font: return Font == o.Font;
      case TKind::Brush: return Brush == o.Brush;
      case TKind::Pen: return Pen == o.Pen;
    }
    return false;
  }
};

namespace {

std::mutex& ResourceMutex() {
  static std::mutex m;
  return m;
}
// One list a kind: a brush looks only among the brushes.
std::vector<TResource*>& Resources(TKind kind) {
  static std::vector<TResource*> lists[3];
  return lists[int(kind)];
}

// The caller must hold ResourceMutex, and must keep it until the reference is counted, or the
// resource found could be deleted in between.
TResource* FindShared(const TResource& wanted) {
  for (TResource* r : Resources(wanted.Kind))
    if (r->SameData(wanted)) return r;
  return nullptr;
}

// Must run before data is compared. The Rgb copied from an older resource may be out of date, and
// two brushes of the same system colour are equal only if that colour had the same value for both.
void TakeSystemColours(TResource& wanted) {
  if (wanted.Kind == TKind::Brush) wanted.Brush.Rgb = ColorToRGB(wanted.Brush.Color);
  if (wanted.Kind == TKind::Pen) wanted.Pen.Rgb = ColorToRGB(wanted.Pen.Color);
}

// Returns a resource with one reference counted for the caller, who gives it back with Release.
// Data with a handle from outside finds no match and so gets a resource of its own.
TResource* Acquire(TResource wanted) {
  // Done before locking, so that the colour reader is not called under the mutex here.
  TakeSystemColours(wanted);
  std::lock_guard<std::mutex> lock(ResourceMutex());
  if (TResource* shared = FindShared(wanted)) {
    ++shared->RefCount;
    return shared;
  }
  auto* r = new TResource(wanted);
  r->RefCount = 1;
  Resources(r->Kind).push_back(r);
  return r;
}

// Null is allowed. The last release takes the resource off its list before deleting it, so no
// search can meet a dead pointer. It also deletes the GDI handle, including one that came in
// through SetHandle: giving a handle to an object gives away its ownership.
void Release(TResource* r) {
  if (!r) return;
  std::lock_guard<std::mutex> lock(ResourceMutex());
  if (--r->RefCount > 0) return;
  auto& list = Resources(r->Kind);
  list.erase(std::find(list.begin(), list.end(), r));
  if (r->Handle) DeleteObject(r->Handle);
  delete r;
}

// Tells Update what is left to do: No means find or make another resource, Same means nothing
// changed and nobody needs to hear, Changed means the values are already in place and only the
// notice is missing.
enum class TInPlace { No, Same, Changed };

// Gives r the values of `wanted` where nobody can tell: r has one user and
// no handle yet, so no DC holds it and no other object reads it. A canvas
// whose brush changes colour cell after cell then allocates, frees and
// searches nothing. Equal values may so stand in two resources for a while;
// the handle is still one (HandleOf).
TInPlace EditInPlace(TResource* r, TResource wanted) {
  if (!r || wanted.Given) return TInPlace::No;
  TakeSystemColours(wanted);
  std::lock_guard<std::mutex> lock(ResourceMutex());
  // With a second user, the edit would change that object too; with a handle, the handle would no
  // longer match the data. The kind must agree because the resource stays in the list of its kind.
  if (r->RefCount != 1 || r->Handle || r->Given || r->Kind != wanted.Kind) return TInPlace::No;
  if (r->SameData(wanted)) return TInPlace::Same;
  // The whole struct is copied over, the count with it, so it is set to the one user that r has.
  wanted.RefCount = 1;
  *r = wanted;
  return TInPlace::Changed;
}

// The caller must already own a reference, or hold an object that does, so that r cannot be
// deleted before the count goes up.
void Share(TResource* r) {
  std::lock_guard<std::mutex> lock(ResourceMutex());
  ++r->RefCount;
}

// Called by HandleOf under the resource mutex. It returns null when GDI fails and leaves the error
// to the caller.
HGDIOBJ MakeHandle(TResource& r) {
  switch (r.Kind) {
    case TKind::Font: {
      LOGFONTW lf{};
      // Taken over with its sign: GDI reads a negative height as character height and a positive
      // one as cell height.
      lf.lfHeight = r.Font.Height;
      lf.lfWeight = r.Font.Style.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
      lf.lfItalic = r.Font.Style.Contains(fsItalic);
      lf.lfUnderline = r.Font.Style.Contains(fsUnderline);
      lf.lfStrikeOut = r.Font.Style.Contains(fsStrikeOut);
      lf.lfCharSet = r.Font.Charset;
      lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
      lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
      lf.lfQuality = DEFAULT_QUALITY;
      lf.lfPitchAndFamily = r.Font.Pitch == fpVariable ? VARIABLE_PITCH
                            : r.Font.Pitch == fpFixed  ? FIXED_PITCH
                                                       : DEFAULT_PITCH;
      // copy() writes no terminating zero; at most 31 characters go in, and the zeroed LOGFONTW
      // supplies the end.
      r.Font.Name.copy(lf.lfFaceName, LF_FACESIZE - 1);
      return CreateFontIndirectW(&lf);
    }
    case TKind::Brush: {
      // A bitmap takes precedence over style and colour. HandleOf has already asked for its handle
      // before taking the lock.
      if (r.Brush.Bitmap) return CreatePatternBrush(r.Brush.Bitmap->Handle());
      LOGBRUSH lb{};
      lb.lbColor = GdiColor(r.Brush.Color);
      if (r.Brush.Style == bsSolid) {
        lb.lbStyle = BS_SOLID;
      } else if (r.Brush.Style == bsClear) {
        lb.lbStyle = BS_HOLLOW;
      } else {
        lb.lbStyle = BS_HATCHED;
        // The hatch styles of the enum must stay in GDI's order: bsHorizontal gives 0, which is
        // HS_HORIZONTAL, and the next style gives 1.
        lb.lbHatch = ULONG_PTR(r.Brush.Style - bsHorizontal);  // HS_HORIZONTAL .. HS_DIAGCROSS
      }
      return CreateBrushIndirect(&lb);
    }
    case TKind::Pen: {
      LOGPEN lp{};
      lp.lopnStyle = UINT(r.Pen.Style);  // PS_SOLID .. PS_INSIDEFRAME in the same order
      lp.lopnWidth.x = r.Pen.Width;
      lp.lopnColor = GdiColor(r.Pen.Color);
      return CreatePenIndirect(&lp);
    }
  }
  return nullptr;
}

// The handle of r, made when first asked for; an object whose resource has
// none moves to an equal resource that has one, so equal objects draw with
// one handle.
HGDIOBJ HandleOf(TResource*& r) {
  // The bitmap of a pattern brush may need its own handle made first, which
  // must not happen under the resource lock.
  if (r->Kind == TKind::Brush && r->Brush.Bitmap && !r->Handle) r->Brush.Bitmap->Handle();
  std::lock_guard<std::mutex> lock(ResourceMutex());
  if (r->Handle) return r->Handle;
  for (TResource* made : Resources(r->Kind))
    if (made != r && made->Handle && made->SameData(*r)) {
      ++made->RefCount;
      // Written out instead of calling Release, which would lock the same mutex again. There is no
      // handle to delete, as r had none. If other objects still use r, it stays, and they move
      // when they ask for a handle themselves.
      if (--r->RefCount == 0) {
        auto& list = Resources(r->Kind);
        list.erase(std::find(list.begin(), list.end(), r));
        delete r;
      }
      r = made;
      return r->Handle;
    }
  r->Handle = MakeHandle(*r);
  // The resource stays in use without a handle, so a later call tries again.
  if (!r->Handle) throw EOutOfResources(LoadResString(&SOutOfResources));
  return r->Handle;
}

TFontData DefaultFontData() {
  // Eight points as a negative pixel height: at 96 pixels per inch, 8 * 96 / 72 is 10.67, rounded
  // to -11.
  return TFontData{-MulDiv(8, ScreenLogPixels(), 72), fpDefault, TFontStyles{}, DEFAULT_CHARSET, L"MS Sans Serif"};
}

}  // namespace
}  // namespace vamire_graphics

using namespace vamire_graphics;

// --- TGraphicsObject ----------------------------------------------------------------------
TGraphicsObject::~TGraphicsObject() { Release(FResource); }

// Only looks; unlike Handle(), it does not make one.
bool TGraphicsObject::HandleAllocated() const { return FResource && FResource->Handle; }

void TGraphicsObject::Changed() {
  if (OnChange) OnChange(this);
}

namespace vamire_graphics {

// Reaches the protected members of the graphics objects for the helpers below.
struct TResourceAccess {
  static void Notify(TGraphicsObject& o) { o.Changed(); }
  static TResource*& Res(TGraphicsObject& o) { return o.FResource; }
};

}  // namespace vamire_graphics

namespace {

// Moves obj to the resource of `wanted` (or gives its own resource those
// values when nobody else can tell); users hear of it before the old
// resource may go.
void Update(TGraphicsObject& obj, const TResource& wanted) {
  TResource*& field = TResourceAccess::Res(obj);
  // A wanted handle from outside is refused here and takes the longer way below.
  switch (EditInPlace(field, wanted)) {
    case TInPlace::Changed: TResourceAccess::Notify(obj); return;
    case TInPlace::Same: return;
    case TInPlace::No: break;
  }
  TResource* old = field;
  field = Acquire(wanted);
  // The field already points to the new resource, so a listener that reads the object sees the new
  // values while the old handle still exists.
  if (field != old) TResourceAccess::Notify(obj);
  // Also right when Acquire returned the resource already in use: its count went from, say, 2 to 3
  // and now returns to 2.
  Release(old);
}

// Shares source's resource. Users hear once when that or `otherChange` changed
// anything.
void ShareFrom(TGraphicsObject& obj, TGraphicsObject& source, bool otherChange) {
  TResource*& mine = TResourceAccess::Res(obj);
  TResource* theirs = TResourceAccess::Res(source);
  TResource* old = mine;
  if (mine != theirs) {
    // Counted before the old resource is released, while source still keeps theirs alive.
    Share(theirs);
    mine = theirs;
  }
  if (old != theirs || otherChange) TResourceAccess::Notify(obj);
  if (old != theirs) Release(old);
}

}  // namespace

// --- TFont --------------------------------------------------------------------------------
TFont::TFont() : FPixelsPerInch(ScreenLogPixels()) {
  TResource r{TKind::Font};
  r.Font = DefaultFontData();
  FResource = Acquire(r);
}

void TFont::Assign(TPersistent* Source) {
  if (auto* f = dynamic_cast<TFont*>(Source)) {
    bool colorChanged = FColor != f->FColor;
    // Colour belongs to the font object and not to the resource. It is set before sharing, so the
    // single notice covers both changes.
    FColor = f->FColor;
    ShareFrom(*this, *f, colorChanged);
    // The shared height is in pixels of the other font's resolution. A source of -11 at 96 per
    // inch has size 8; at 120 here, SetSize(8) gives -13. This can send a second notice.
    if (FPixelsPerInch != f->FPixelsPerInch) SetSize(f->Size());
    return;
  }
  inherited::Assign(Source);
}

HFONT TFont::Handle() { return HFONT(HandleOf(FResource)); }

// Takes over the handle and reads its description, so the properties report what it is. If
// GetObjectW fails, the default data stands beside the handle. Null brings back the default font
// with an ordinary, shareable resource.
void TFont::SetHandle(HFONT Value) {
  TResource r{TKind::Font};
  r.Font = DefaultFontData();
  LOGFONTW lf{};
  if (Value && GetObjectW(Value, sizeof lf, &lf) == int(sizeof lf)) {
    r.Font.Height = lf.lfHeight;
    r.Font.Style = TFontStyles{};
    // A weight below 700, such as semibold, reads as not bold, though the handle itself keeps its
    // weight.
    if (lf.lfWeight >= FW_BOLD) r.Font.Style.Include(fsBold);
    if (lf.lfItalic) r.Font.Style.Include(fsItalic);
    if (lf.lfUnderline) r.Font.Style.Include(fsUnderline);
    if (lf.lfStrikeOut) r.Font.Style.Include(fsStrikeOut);
    r.Font.Charset = lf.lfCharSet;
    // The low two bits hold the pitch; the higher ones hold the font family and are masked off.
    r.Font.Pitch = (lf.lfPitchAndFamily & 3) == VARIABLE_PITCH ? fpVariable
                   : (lf.lfPitchAndFamily & 3) == FIXED_PITCH  ? fpFixed
                                                               : fpDefault;
    r.Font.Name = lf.lfFaceName;
  }
  r.Handle = Value;
  r.Given = Value != nullptr;
  Update(*this, r);
}

String TFont::Name() const { return FResource->Font.Name; }
int TFont::Height() const { return FResource->Font.Height; }
// The inverse of SetSize, up to rounding: -11 at 96 per inch gives 8. A positive height gives a
// negative size.
int TFont::Size() const { return -MulDiv(Height(), 72, FPixelsPerInch); }
TFontStyles TFont::Style() const { return FResource->Font.Style; }
TFontCharset TFont::Charset() const { return FResource->Font.Charset; }
TFontPitch TFont::Pitch() const { return FResource->Font.Pitch; }

namespace {
template <class F>
void ChangeFont(TFont& font, TResource* current, F edit) {
  TResource r{TKind::Font};
  r.Font = current->Font;
  edit(r.Font);
  if (!current->Given && r.Font == current->Font) return;
  Update(font, r);
}
}  // namespace

void TFont::SetName(const String& Value) {
  if (Value.empty()) return;
  // Cut to 31 characters before the comparison, so a longer name with the same beginning counts as
  // no change.
  ChangeFont(*this, FResource, [&](TFontData& d) { d.Name = Value.substr(0, LF_FACESIZE - 1); });
}
void TFont::SetHeight(int Value) {
  ChangeFont(*this, FResource, [&](TFontData& d) { d.Height = Value; });
}
void TFont::SetSize(int Value) { SetHeight(-MulDiv(Value, FPixelsPerInch, 72)); }
void TFont::SetStyle(TFontStyles Value) {
  ChangeFont(*this, FResource, [&](TFontData& d) { d.Style = Value; });
}
void TFont::SetCharset(TFontCharset Value) {
  ChangeFont(*this, FResource, [&](TFontData& d) { d.Charset = Value; });
}
void TFont::SetPitch(TFontPitch Value) {
  ChangeFont(*this, FResource, [&](TFontData& d) { d.Pitch = Value; });
}
// GDI fonts have no colour, so the resource and its handle stay and only the users are told.
void TFont::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  Changed();
}

// --- TBrush -------------------------------------------------------------------------------
TBrush::TBrush() {
  TResource r{TKind::Brush};
  r.Brush = TBrushData{clWhite, nullptr, bsSolid};
  FResource = Acquire(r);
}

void TBrush::Assign(TPersistent* Source) {
  if (auto* b = dynamic_cast<TBrush*>(Source)) {
    // Nothing but the resource needs sharing: a brush's colour, style and bitmap pointer all live
    // there.
    ShareFrom(*this, *b, false);
    return;
  }
  inherited::Assign(Source);
}

HBRUSH TBrush::Handle() { return HBRUSH(HandleOf(FResource)); }

// The object takes over the handle. Styles other than hollow and the known hatches are reported as
// bsSolid, while drawing still uses the given handle.
void TBrush::SetHandle(HBRUSH Value) {
  TResource r{TKind::Brush};
  r.Brush = TBrushData{clWhite, nullptr, bsSolid};
  LOGBRUSH lb{};
  if (Value && GetObjectW(Value, sizeof lb, &lb) == int(sizeof lb)) {
    r.Brush.Color = TColor(lb.lbColor);
    if (lb.lbStyle == BS_HOLLOW) r.Brush.Style = bsClear;
    else if (lb.lbStyle == BS_HATCHED && lb.lbHatch <= HS_DIAGCROSS) r.Brush.Style = TBrushStyle(bsHorizontal + int(lb.lbHatch));
  }
  r.Handle = Value;
  r.Given = Value != nullptr;
  Update(*this, r);
}

TColor TBrush::Color() const { return FResource->Brush.Color; }
TBrushStyle TBrush::Style() const { return FResource->Brush.Style; }
TBitmap* TBrush::Bitmap() const { return FResource->Brush.Bitmap; }

namespace {
template <class F>
void ChangeBrush(TBrush& brush, TResource* current, F edit) {
  TResource r{TKind::Brush};
  r.Brush = current->Brush;
  edit(r.Brush);
  if (!current->Given && r.Brush == current->Brush) return;
  Update(brush, r);
}
template <class F>
void ChangePen(TPen& pen, TResource* current, F edit) {
  TResource r{TKind::Pen};
  r.Pen = current->Pen;
  edit(r.Pen);
  if (!current->Given && r.Pen == current->Pen) return;
  Update(pen, r);
}
}  // namespace

void TBrush::SetColor(TColor Value) {
  ChangeBrush(*this, FResource, [&](TBrushData& d) {
    d.Color = Value;
    // A clear brush would not show its colour, so setting one makes it solid, even when the colour
    // itself is the same as before.
    if (d.Style == bsClear) d.Style = bsSolid;
  });
}
void TBrush::SetStyle(TBrushStyle Value) {
  ChangeBrush(*this, FResource, [&](TBrushData& d) { d.Style = Value; });
}
void TBrush::SetBitmap(TBitmap* Value) {
  ChangeBrush(*this, FResource, [&](TBrushData& d) { d.Bitmap = Value; });
}

// --- TPen ---------------------------------------------------------------------------------
TPen::TPen() {
  TResource r{TKind::Pen};
  r.Pen = TPenData{clBlack, 1, psSolid};
  FResource = Acquire(r);
}

void TPen::Assign(TPersistent* Source) {
  if (auto* p = dynamic_cast<TPen*>(Source)) {
    bool modeChanged = FMode != p->FMode;
    // The mode is kept per pen object, not in the resource, because GDI applies it through the
    // DC's ROP2 and not through the pen handle.
    FMode = p->FMode;
    ShareFrom(*this, *p, modeChanged);
    return;
  }
  inherited::Assign(Source);
}

HPEN TPen::Handle() { return HPEN(HandleOf(FResource)); }

void TPen::SetHandle(HPEN Value) {
  TResource r{TKind::Pen};
  r.Pen = TPenData{clBlack, 1, psSolid};
  LOGPEN lp{};
  // For a pen that does not fill a whole LOGPEN, the properties stay at black, width 1 and solid,
  // though the handle is still used.
  if (Value && GetObjectW(Value, sizeof lp, &lp) == int(sizeof lp)) {
    r.Pen.Color = TColor(lp.lopnColor);
    r.Pen.Width = lp.lopnWidth.x;
    if (lp.lopnStyle <= PS_INSIDEFRAME) r.Pen.Style = TPenStyle(lp.lopnStyle);
  }
  r.Handle = Value;
  r.Given = Value != nullptr;
  Update(*this, r);
}

TColor TPen::Color() const { return FResource->Pen.Color; }
int TPen::Width() const { return FResource->Pen.Width; }
TPenStyle TPen::Style() const { return FResource->Pen.Style; }

void TPen::SetColor(TColor Value) {
  ChangePen(*this, FResource, [&](TPenData& d) { d.Color = Value; });
}
void TPen::SetWidth(int Value) {
  // Negative widths are ignored without a notice; 0 is accepted, and GDI draws it one pixel wide.
  if (Value < 0) return;
  ChangePen(*this, FResource, [&](TPenData& d) { d.Width = Value; });
}
void TPen::SetStyle(TPenStyle Value) {
  ChangePen(*this, FResource, [&](TPenData& d) { d.Style = Value; });
}
void TPen::SetMode(TPenMode Value) {
  if (FMode == Value) return;
  FMode = Value;
  Changed();
}
