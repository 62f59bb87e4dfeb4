// The image list over the system's image lists, its change links, and the
// images' form data.
// The COM stream declarations must come before the image-list header, which
// declares ImageList_Read and ImageList_Write only when they are there.
#include <objbase.h>

#include "ImgList.h"

#include <algorithm>
#include <cstring>

#include "ImgListData.h"
#include "Streaming.h"
#include "Streams.h"

// Fail and the stream errors load these texts by address, so each one must outlive the functions
// that name it. The first string of each record is its key and the second its text.
const TResStringRec SImageIndexError{L"SImageIndexError", L"Invalid ImageList Index"};
const TResStringRec SImageReadFail{L"SImageReadFail", L"Failed to read ImageList data from stream"};
const TResStringRec SImageWriteFail{L"SImageWriteFail", L"Failed to write ImageList data to stream"};
const TResStringRec SInvalidImageSize{L"SInvalidImageSize", L"Invalid image size"};
const TResStringRec SInvalidImageList{L"SInvalidImageList", L"Invalid ImageList"};
const TResStringRec SReplaceImage{L"SReplaceImage", L"Unable to Replace Image"};
const TResStringRec SAddImage{L"SAddImage", L"Unable to Add Image"};

namespace {

// The list's colours for the system: clNone and clDefault have their own values.
COLORREF ListColor(TColor Color) {
  // CLR_NONE and CLR_DEFAULT are special values to the system's image lists and not colours, so
  // they are matched before ColorToRGB, which is left to deal with real colours only.
  if (Color == clNone) return CLR_NONE;
  if (Color == clDefault) return CLR_DEFAULT;
  return COLORREF(ColorToRGB(Color));
}

// Being noreturn, it serves as a guard: the code after a failed check may use the pointer or index
// as valid. The text is loaded only when the exception is thrown.
[[noreturn]] void Fail(PResStringRec Message) { throw EInvalidOperation(LoadResString(Message)); }

// Releases a COM stream when the scope ends.
struct TStreamRef {
  // Stays null until CreateStreamOnHGlobal fills it in, so a failed creation releases nothing.
  IStream* Ptr = nullptr;
  ~TStreamRef() {
    if (Ptr) Ptr->Release();
  }
};

// A copy of Image and its mask where the pixels of MaskColor are transparent.
// For a masked list those pixels become black in the copy, as the system
// stores them.
void MakeMaskedPair(TBitmap* Image, COLORREF MaskColor, bool BlackenImage, TBitmap& Copy, TBitmap& Mask) {
  // Works on a copy so the caller's bitmap keeps its pixels and its format. The mask has to be
  // taken before the copy is blackened, since blackening removes the very colour the mask is made
  // from.
  Copy.Assign(Image);
  // Raster operations on a bitmap with a palette combine palette indexes, not
  // colours: the copy is masked in true colour.
  if (Copy.PixelFormat() >= pf1bit && Copy.PixelFormat() <= pf8bit) Copy.SetPixelFormat(pf24bit);
  const int w = Copy.Width(), h = Copy.Height();
  Mask.SetMonochrome(true);
  Mask.SetSize(w, h);
  HDC image = Copy.Canvas()->Handle();
  HDC mask = Mask.Canvas()->Handle();
  // Colour to monochrome: pixels of the source's background colour become 1.
  const COLORREF oldBk = SetBkColor(image, MaskColor);
  BitBlt(mask, 0, 0, w, h, image, 0, 0, SRCCOPY);
  SetBkColor(image, oldBk);
  // With magenta as MaskColor, a magenta pixel has mask bit 1, is combined with black by SRCAND
  // and becomes black. Any other pixel has bit 0, is combined with white and keeps its colour.
  if (BlackenImage) {
    // Monochrome to colour: 0 bits take the text colour, 1 bits the background.
    const COLORREF oldText = SetTextColor(image, RGB(255, 255, 255));
    const COLORREF oldBack = SetBkColor(image, RGB(0, 0, 0));
    BitBlt(image, 0, 0, w, h, mask, 0, 0, SRCAND);
    SetTextColor(image, oldText);
    SetBkColor(image, oldBack);
  }
}

}  // namespace

// The common control classes have to be set up before an image list is created, and each list's
// constructor comes through here. Repeated calls return at once.
void InitCommonControls32() {
  static bool done = false;
  if (done) return;
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  done = true;
}

// --- TChangeLink ----------------------------------------------------------------------------

TChangeLink::~TChangeLink() {
  // Takes the link out of the list's clients, so that the list does not later notify a destroyed
  // link.
  if (FSender) FSender->UnRegisterChanges(this);
}

// Called by the list the link is registered with. FSender is that list, so one handler can serve
// links to several lists.
void TChangeLink::Change() {
  if (OnChange) OnChange(FSender);
}

// --- TCustomImageList -----------------------------------------------------------------------

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) { TCustomImageList::Initialize(); }

// The size is stored before Initialize runs, because Initialize checks it. A bad size makes the
// constructor throw before a system list exists.
TCustomImageList::TCustomImageList(TComponent* AOwner, int AWidth, int AHeight)
    : TComponent(AOwner), FWidth(AWidth), FHeight(AHeight) {
  TCustomImageList::Initialize();
}

// Unregistering clears each link's sender as well, so a link that outlives the list does not reach
// back to it from its own destructor. The loop ends because each call erases at least the last
// client.
TCustomImageList::~TCustomImageList() {
  while (!FClients.empty()) UnRegisterChanges(FClients.back());
  FreeHandle();
}

// The constructors call it with its class name, so this version is the one that runs. The system
// list is not made here but by HandleNeeded on first use, which lets the properties be set first
// at no cost.
void TCustomImageList::Initialize() {
  InitCommonControls32();
  if (FWidth < 1 || FHeight < 1 || FHeight > 32768) Fail(&SInvalidImageSize);
}

UINT TCustomImageList::CreateFlags() const {
  // 24 bits per pixel: the same look at every screen depth, and no alpha
  // channel for the system to guess at.
  return ILC_COLOR24 | (FMasked ? ILC_MASK : 0);
}

// Creates the system list on demand from the current size, mask and growth settings; later changes
// to those fields do not reach an existing list by themselves. On failure FHandle stays null, so
// the next call tries again.
void TCustomImageList::HandleNeeded() {
  if (FHandle) return;
  FHandle = ImageList_Create(FWidth, FHeight, CreateFlags(), FAllocBy, FAllocBy);
  if (!FHandle) Fail(&SInvalidImageList);
  // A new system list knows nothing of FBkColor, so the colour is passed on at each creation.
  // SetBkColor passes it on only when a list already exists.
  ImageList_SetBkColor(FHandle, ListColor(FBkColor));
}

// With FShareImages set the system list belongs to someone else and is only forgotten, not
// destroyed. The handle is null afterwards in both cases, so HandleNeeded can make a new one.
void TCustomImageList::FreeHandle() {
  if (FHandle && !FShareImages) ImageList_Destroy(FHandle);
  FHandle = nullptr;
}

HIMAGELIST TCustomImageList::Handle() {
  HandleNeeded();
  return FHandle;
}

// Setting the handle already held does nothing, as freeing it first would leave the list with a
// destroyed handle. Otherwise the old list is released and the size and background colour are
// taken from the new one. Null leaves an empty list with its former size.
void TCustomImageList::SetHandle(HIMAGELIST Value) {
  if (Value == FHandle) return;
  FreeHandle();
  if (Value) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(Value, &cx, &cy);
    FWidth = cx;
    FHeight = cy;
    FHandle = Value;
    const COLORREF bk = ImageList_GetBkColor(Value);
    // The reverse of ListColor for the no-colour value: CLR_NONE comes back as clNone, and other
    // values are taken as plain colours.
    FBkColor = bk == CLR_NONE ? clNone : TColor(bk);
  }
  Change();
}

// Asking for the count does not create the system list; without a handle the count is 0. The index
// checks rely on this: an index below Count() means that FHandle is set.
int TCustomImageList::Count() { return FHandle ? ImageList_GetImageCount(FHandle) : 0; }

// The system fixes image size and masking at creation, so a change to them needs a new list, and
// the images held are lost. The size is checked before the old handle is freed. Without a handle
// nothing is created, but the users are still told.
void TCustomImageList::Recreate() {
  if (FWidth < 1 || FHeight < 1 || FHeight > 32768) Fail(&SInvalidImageSize);
  if (FHandle) {
    FreeHandle();
    HandleNeeded();
  }
  Change();
}

void TCustomImageList::SetWidth(int Value) {
  if (Value == FWidth) return;
  const int old = FWidth;
  FWidth = Value;
  try {
    // A refused size such as 0 is thrown before the handle is freed, so with the old width put
    // back the list is as it was, images included.
    Recreate();
  } catch (...) {
    FWidth = old;
    throw;
  }
}

void TCustomImageList::SetHeight(int Value) {
  if (Value == FHeight) return;
  const int old = FHeight;
  FHeight = Value;
  try {
    // As for the width: the field must hold the new height while Recreate runs, and goes back to
    // the old one if that throws.
    Recreate();
  } catch (...) {
    FHeight = old;
    throw;
  }
}

// Whether a list has masks is a creation flag of the system list, so the change goes through
// Recreate and drops the images.
void TCustomImageList::SetMasked(bool Value) {
  if (Value == FMasked) return;
  FMasked = Value;
  Recreate();
}

void TCustomImageList::SetBkColor(TColor Value) {
  if (Value == FBkColor) return;
  FBkColor = Value;
  // The background colour can be changed on a living system list, so unlike size and masking it
  // costs no images.
  if (FHandle) ImageList_SetBkColor(FHandle, ListColor(Value));
  Change();
}

// Blend colour, drawing style and image type are used only when drawing, so a change needs no call
// to the system, just a notice to the users to repaint.
void TCustomImageList::SetBlendColor(TColor Value) {
  if (Value == FBlendColor) return;
  FBlendColor = Value;
  Change();
}

void TCustomImageList::SetDrawingStyle(TDrawingStyle Value) {
  if (Value == FDrawingStyle) return;
  FDrawingStyle = Value;
  Change();
}

void TCustomImageList::SetImageType(TImageType Value) {
  if (Value == FImageType) return;
  FImageType = Value;
  Change();
}

// Values below 1 become 1. The number is used when the next system list is created, both as its
// initial room and as its growth step; an existing list keeps its own.
void TCustomImageList::SetAllocBy(int Value) { FAllocBy = std::max(Value, 1); }

void TCustomImageList::SetShareImages(bool Value) { FShareImages = Value; }

// With 3 images, 0 to 2 pass, and 3 passes only with AllowCount, which is for inserting at the
// end. A pass without AllowCount also proves that FHandle is set, which Replace and Move depend
// on.
void TCustomImageList::CheckIndex(int Index, bool AllowCount) {
  if (Index < 0 || Index > Count() || (Index == Count() && !AllowCount)) Fail(&SImageIndexError);
}

// --- adding and editing

int TCustomImageList::Add(TBitmap* Image, TBitmap* Mask) {
  if (!Image || Image->Empty()) Fail(&SAddImage);
  if (Image->Width() < FWidth || Image->Height() < FHeight) Fail(&SInvalidImageSize);
  HandleNeeded();
  // The system cuts a wide bitmap into images of the list's width: a 48 by 16 bitmap adds three
  // images to a 16 by 16 list. The result is the index of the first of them.
  const int result = ImageList_Add(FHandle, Image->Handle(), Mask ? Mask->Handle() : nullptr);
  if (result < 0) Fail(&SAddImage);
  Change();
  return result;
}

// clDefault stands for the bitmap's own transparent colour. The mask 0xFFFFFF keeps its three
// colour bytes and drops the top byte, so ColorToRGB receives a plain colour.
TColor TCustomImageList::MaskColorOf(TBitmap* Image, TColor MaskColor) {
  return MaskColor == clDefault ? TColor(Image->TransparentColor() & 0xFFFFFF) : MaskColor;
}

int TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor) {
  if (!Image || Image->Empty()) Fail(&SAddImage);
  TBitmap copy, mask;
  // The image is blackened only for a masked list. In a list without masks the pixels of the mask
  // colour are drawn like the others and have to keep that colour.
  MakeMaskedPair(Image, COLORREF(ColorToRGB(MaskColorOf(Image, MaskColor))), FMasked, copy, mask);
  return Add(&copy, &mask);
}

int TCustomImageList::AddIcon(TIcon* Image) {
  if (!Image || Image->Empty()) Fail(&SAddImage);
  HandleNeeded();
  const int result = ImageList_AddIcon(FHandle, Image->Handle());
  if (result < 0) Fail(&SAddImage);
  Change();
  return result;
}

// Null or the list itself adds nothing. Images are copied one at a time at the source's size, so
// Add refuses a source whose images are smaller than this list's. The update bracket turns the
// separate additions into one notice, sent even if a later image fails.
void TCustomImageList::AddImages(TCustomImageList* Value) {
  if (!Value || Value == this) return;
  BeginUpdate();
  try {
    for (int i = 0, n = Value->Count(); i < n; ++i) {
      // The source's own bitmaps stay selected in its DCs, so each image is
      // read by drawing it: the image on black, the mask on its own.
      TBitmap image, mask;
      image.SetPixelFormat(pf24bit);
      image.SetSize(Value->Width(), Value->Height());
      // Transparent pixels are not drawn and so keep the fill. It has to be black because that is
      // what a masked list expects under its transparent pixels.
      image.Canvas()->Brush()->SetColor(clBlack);
      image.Canvas()->FillRect(Rect(0, 0, image.Width(), image.Height()));
      ImageList_DrawEx(Value->Handle(), i, image.Canvas()->Handle(), 0, 0, 0, 0, CLR_NONE, CLR_NONE, ILD_NORMAL);
      mask.SetMonochrome(true);
      mask.SetSize(Value->Width(), Value->Height());
      ImageList_DrawEx(Value->Handle(), i, mask.Canvas()->Handle(), 0, 0, 0, 0, CLR_NONE, CLR_NONE, ILD_MASK);
      Add(&image, &mask);
    }
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// Image From goes to position To; the images between shift by one. The
// system's swap of two images is not dependable everywhere, so a spare slot
// at the end holds the moving image while the others are copied along.
void TCustomImageList::MoveImage(int From, int To) {
  // Moving an image to its own place returns early, before the spare slot is made. The callers
  // have already checked both positions, so FHandle is set here.
  if (From == To) return;
  const int count = Count();
  ImageList_SetImageCount(FHandle, UINT(count + 1));
  ImageList_Copy(FHandle, count, FHandle, From, ILCF_MOVE);
  const int step = To > From ? 1 : -1;
  // From 0 to 2 among A B C: A is copied to the spare slot 3, then B to 0 and C to 1, and A goes
  // from 3 to 2, giving B C A. Going the other way the step is -1, so a slot is read before it is
  // overwritten.
  for (int pos = From; pos != To; pos += step) ImageList_Copy(FHandle, pos, FHandle, pos + step, ILCF_MOVE);
  ImageList_Copy(FHandle, To, FHandle, count, ILCF_MOVE);
  ImageList_SetImageCount(FHandle, UINT(count));
}

// The images just added at First..Count-1 move to Index on.
void TCustomImageList::InsertFromEnd(int Index, int First) {
  // With A B C and the new X Y at 3 and 4, inserting at 1 moves 3 to 1, giving A X B C Y, then 4
  // to 2, giving A X Y B C. Moving an image forward shifts only those before its old place, so the
  // next new image is still at First + k.
  for (int k = 0, last = Count() - 1; First + k <= last; ++k) MoveImage(First + k, Index + k);
}

// Adds at the end through AddImage, then moves what was added to Index; the
// users of the list hear of it once.
void TCustomImageList::InsertAt(int Index, const std::function<int()>& AddImage) {
  // The index is checked before anything is added, so a bad one leaves the list unchanged. Index
  // may equal Count(), which makes the insertion a plain addition.
  CheckIndex(Index, true);
  BeginUpdate();
  try {
    // AddImage returns the index of the first image it added. If it throws, nothing is moved, and
    // EndUpdate must still run or the list would stay silent from then on.
    InsertFromEnd(Index, AddImage());
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TCustomImageList::Insert(int Index, TBitmap* Image, TBitmap* Mask) {
  InsertAt(Index, [&] { return Add(Image, Mask); });
}

void TCustomImageList::InsertMasked(int Index, TBitmap* Image, TColor MaskColor) {
  InsertAt(Index, [&] { return AddMasked(Image, MaskColor); });
}

void TCustomImageList::InsertIcon(int Index, TIcon* Image) {
  InsertAt(Index, [&] { return AddIcon(Image); });
}

void TCustomImageList::Replace(int Index, TBitmap* Image, TBitmap* Mask) {
  CheckIndex(Index);
  if (!Image || Image->Empty()) Fail(&SReplaceImage);
  if (!ImageList_Replace(FHandle, Index, Image->Handle(), Mask ? Mask->Handle() : nullptr)) Fail(&SReplaceImage);
  Change();
}

void TCustomImageList::ReplaceMasked(int Index, TBitmap* NewImage, TColor MaskColor) {
  CheckIndex(Index);
  if (!NewImage || NewImage->Empty()) Fail(&SReplaceImage);
  TBitmap copy, mask;
  MakeMaskedPair(NewImage, COLORREF(ColorToRGB(MaskColorOf(NewImage, MaskColor))), FMasked, copy, mask);
  Replace(Index, &copy, &mask);
}

void TCustomImageList::ReplaceIcon(int Index, TIcon* Image) {
  CheckIndex(Index);
  if (!Image || Image->Empty() || ImageList_ReplaceIcon(FHandle, Index, Image->Handle()) < 0) Fail(&SReplaceImage);
  Change();
}

void TCustomImageList::Delete(int Index) {
  // -1 is let through because ImageList_Remove takes it to mean all images; Clear relies on that.
  // It also passes on a list without a handle, where only the notice is sent.
  if (Index < -1 || Index >= Count()) Fail(&SImageIndexError);
  if (FHandle) ImageList_Remove(FHandle, Index);
  Change();
}

void TCustomImageList::Clear() { Delete(-1); }

void TCustomImageList::Move(int CurIndex, int NewIndex) {
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  if (CurIndex == NewIndex) return;
  // MoveImage sends no notice of its own, since InsertAt calls it once for each image, so the
  // notice is given here.
  MoveImage(CurIndex, NewIndex);
  Change();
}

// --- reading and drawing

bool TCustomImageList::GetBitmap(int Index, TBitmap* Image) {
  // A bad index or a list without a system handle answers false and leaves Image untouched.
  // Reading and drawing do not raise for a bad index as the editing methods do.
  if (!Image || !FHandle || Index < 0 || Index >= Count()) return false;
  Image->SetSize(FWidth, FHeight);
  Draw(Image->Canvas(), 0, 0, Index);
  return true;
}

void TCustomImageList::GetIcon(int Index, TIcon* Image) { GetIcon(Index, Image, FDrawingStyle, FImageType); }

void TCustomImageList::GetIcon(int Index, TIcon* Image, TDrawingStyle ADrawingStyle, TImageType AImageType) {
  // Indexed by the drawing style, so the order of the flags has to follow that of TDrawingStyle.
  // Draw and DrawOverlay hold the same table, and a change to the enumeration concerns all three.
  static const UINT kStyles[] = {ILD_FOCUS, ILD_SELECTED, ILD_NORMAL, ILD_TRANSPARENT};
  if (!Image || !FHandle || Index < 0 || Index >= Count()) return;
  const UINT flags = kStyles[ADrawingStyle] | (AImageType == itMask ? ILD_MASK : 0);
  if (HICON icon = ImageList_GetIcon(FHandle, Index, flags)) Image->SetHandle(icon);
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled) {
  Draw(Canvas, X, Y, Index, FDrawingStyle, FImageType, Enabled);
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, TDrawingStyle ADrawingStyle,
                            TImageType AImageType, bool Enabled) {
  static const UINT kStyles[] = {ILD_FOCUS, ILD_SELECTED, ILD_NORMAL, ILD_TRANSPARENT};
  // The checks are made here because DoDraw makes none: it uses the handle, the index and the
  // canvas as they are.
  if (!Canvas || !FHandle || Index < 0 || Index >= Count()) return;
  DoDraw(Index, Canvas, X, Y, kStyles[ADrawingStyle] | (AImageType == itMask ? ILD_MASK : 0), Enabled);
}

void TCustomImageList::DrawOverlay(TCanvas* Canvas, int X, int Y, int ImageIndex, TOverlay Overlay, bool Enabled) {
  DrawOverlay(Canvas, X, Y, ImageIndex, Overlay, FDrawingStyle, FImageType, Enabled);
}

void TCustomImageList::DrawOverlay(TCanvas* Canvas, int X, int Y, int ImageIndex, TOverlay Overlay,
                                   TDrawingStyle ADrawingStyle, TImageType AImageType, bool Enabled) {
  static const UINT kStyles[] = {ILD_FOCUS, ILD_SELECTED, ILD_NORMAL, ILD_TRANSPARENT};
  if (!Canvas || !FHandle || ImageIndex < 0 || ImageIndex >= Count() || Overlay > 3) return;
  // The system numbers overlays from 1, while TOverlay runs from 0 to 3 here. Overlay 2 therefore
  // becomes INDEXTOOVERLAYMASK(3), the same slot that Overlay() fills with Overlay + 1.
  const UINT style = kStyles[ADrawingStyle] | (AImageType == itMask ? ILD_MASK : 0) | INDEXTOOVERLAYMASK(Overlay + 1);
  DoDraw(ImageIndex, Canvas, X, Y, style, Enabled);
}

// Makes an image of the list the one that DrawOverlay lays over others under this number. False
// means a bad number or index, or that the system refused it.
bool TCustomImageList::Overlay(int ImageIndex, TOverlay Overlay) {
  if (Overlay > 3 || ImageIndex < 0 || ImageIndex >= Count()) return false;
  return ImageList_SetOverlayImage(FHandle, ImageIndex, Overlay + 1) != FALSE;
}

void TCustomImageList::DoDraw(int Index, TCanvas* Canvas, int X, int Y, UINT Style, bool Enabled) {
  // The grayed look is built from the image and its mask alone, so Style plays no part in it.
  if (!Enabled) {
    DrawDisabled(Index, Canvas, X, Y);
    return;
  }
  ImageList_DrawEx(FHandle, Index, Canvas->Handle(), X, Y, 0, 0, ListColor(FBkColor), ListColor(FBlendColor), Style);
}

// The grayed look: every opaque pixel that is not white is ink; the ink is
// drawn in the 3D highlight colour one pixel down and right, then in the 3D
// shadow colour in place. Transparent and white pixels leave the canvas alone.
void TCustomImageList::DrawDisabled(int Index, TCanvas* Canvas, int X, int Y) {
  TBitmap image, shape, mono;
  image.SetPixelFormat(pf24bit);
  image.SetSize(FWidth, FHeight);
  shape.SetPixelFormat(pf24bit);
  shape.SetSize(FWidth, FHeight);
  const TRect all = Rect(0, 0, FWidth, FHeight);
  // White is the value for pixels that are not ink, so what the mask drawing does not touch
  // already counts as background.
  shape.Canvas()->Brush()->SetColor(clWhite);
  shape.Canvas()->FillRect(all);
  ImageList_DrawEx(FHandle, Index, image.Canvas()->Handle(), 0, 0, 0, 0, CLR_NONE, CLR_NONE, ILD_NORMAL);
  ImageList_DrawEx(FHandle, Index, shape.Canvas()->Handle(), 0, 0, 0, 0, CLR_NONE, CLR_NONE, ILD_MASK);
  // shape: black where the image is opaque. Ink stays black, the rest white.
  for (int y = 0; y < FHeight; ++y) {
    auto* imageRow = static_cast<std::uint8_t*>(image.ScanLine(y));
    auto* shapeRow = static_cast<std::uint8_t*>(shape.ScanLine(y));
    for (int x = 0; x < FWidth; ++x) {
      // Both bitmaps are pf24bit, which is three bytes a pixel; the factor 3 and the byte tests
      // depend on that format.
      std::uint8_t* s = shapeRow + 3 * x;
      const std::uint8_t* p = imageRow + 3 * x;
      const bool opaque = s[0] == 0 && s[1] == 0 && s[2] == 0;
      const bool white = p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF;
      // An opaque red pixel gives 0 and is ink. An opaque white one gives 0xFF, and so does a
      // transparent one whatever colour the image bitmap holds there.
      const std::uint8_t v = opaque && !white ? 0 : 0xFF;
      s[0] = s[1] = s[2] = v;
    }
  }
  mono.SetMonochrome(true);
  mono.SetSize(FWidth, FHeight);
  // In the monochrome copy white becomes 1 and ink becomes 0, the opposite of what the raster
  // operation in blit needs.
  BitBlt(mono.Canvas()->Handle(), 0, 0, FWidth, FHeight, shape.Canvas()->Handle(), 0, 0, SRCCOPY);
  HDC src = mono.Canvas()->Handle();
  constexpr DWORD kDSPDxax = 0x00E20746;  // the brush where the source is 1 (white), the destination elsewhere
  auto blit = [&](TColor color, int offset) {
    Canvas->Brush()->SetColor(color);
    Canvas->RequiredState({csHandleValid, csBrushValid});
    HDC dest = Canvas->Handle();
    // White text and black background turn the bits round on the way to the canvas: ink, bit 0,
    // arrives as all ones and the rest as zeros. The operation is D ^ (S & (P ^ D)), so all ones
    // give the brush P and zeros leave the destination D.
    const COLORREF oldText = ::SetTextColor(dest, RGB(255, 255, 255));
    const COLORREF oldBk = ::SetBkColor(dest, RGB(0, 0, 0));
    BitBlt(dest, X + offset, Y + offset, FWidth, FHeight, src, 0, 0, kDSPDxax);
    ::SetTextColor(dest, oldText);
    ::SetBkColor(dest, oldBk);
  };
  // The highlight goes first so that the shadow wins where they overlap. Ink at (4,4) is lit at
  // (5,5), but if (5,5) is ink too, the second blit covers it with shadow.
  blit(clBtnHighlight, 1);
  blit(clBtnShadow, 0);
}

// --- change links

void TCustomImageList::RegisterChanges(TChangeLink* Value) {
  if (!Value) return;
  // A link has one sender at a time, so it leaves its former list before joining this one.
  // Registering it twice with the same list keeps a single entry, and so a single notice for each
  // change.
  if (Value->Sender() && Value->Sender() != this) Value->Sender()->UnRegisterChanges(Value);
  Value->SetSender(this);
  if (std::find(FClients.begin(), FClients.end(), Value) == FClients.end()) FClients.push_back(Value);
}

void TCustomImageList::UnRegisterChanges(TChangeLink* Value) {
  if (!Value) return;
  std::erase(FClients, Value);
  // The sender is cleared only if it is this list, so unregistering a link here by mistake does
  // not cut it off from the list it belongs to.
  if (Value->Sender() == this) Value->SetSender(nullptr);
}

// Updates nest: Assign opens one and AddImages another inside it, and only the outermost EndUpdate
// sends the notice. Each call needs its EndUpdate on the exception path too.
void TCustomImageList::BeginUpdate() { ++FUpdateCount; }

void TCustomImageList::EndUpdate() {
  // A surplus EndUpdate does not take the count below 0. Without a change during the update no
  // notice is sent.
  if (FUpdateCount > 0) --FUpdateCount;
  if (FUpdateCount == 0 && FChanged) Change();
}

void TCustomImageList::Change() {
  // Set before the count is tested, so that a change inside an update is remembered for EndUpdate.
  FChanged = true;
  if (FUpdateCount > 0) return;
  FChanged = false;
  // A link's handler may unregister links, so walk a copy.
  const std::vector<TChangeLink*> clients = FClients;
  // A link that an earlier handler unregistered is skipped. Its pointer is only compared with the
  // current clients and not followed, so the link may already have been destroyed. The list's own
  // OnChange comes last.
  for (TChangeLink* link : clients)
    if (std::find(FClients.begin(), FClients.end(), link) != FClients.end()) link->Change();
  if (OnChange) OnChange(this);
}

// --- copying and streaming

void TCustomImageList::Assign(TPersistent* Source) {
  auto* src = dynamic_cast<TCustomImageList*>(Source);
  if (!src) {
    inherited::Assign(Source);
    return;
  }
  if (src == this) return;
  BeginUpdate();
  try {
    Clear();
    FWidth = src->FWidth;
    FHeight = src->FHeight;
    FMasked = src->FMasked;
    // The old system list has the old size and masking, so it must go before images are added. The
    // first Add then creates a new one from the copied fields, which is why they are all set
    // before AddImages.
    FreeHandle();
    FBkColor = src->FBkColor;
    FBlendColor = src->FBlendColor;
    FDrawingStyle = src->FDrawingStyle;
    FImageType = src->FImageType;
    FAllocBy = src->FAllocBy;
    AddImages(src);
    Change();
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TCustomImageList::AssignTo(TPersistent* Dest) {
  auto* list = dynamic_cast<TCustomImageList*>(Dest);
  if (list) list->Assign(this);
  else inherited::AssignTo(Dest);
}

// The system writes only to a COM stream, so the data goes through one in memory first. Handle()
// creates the system list if need be, so an empty list can be written as well.
void TCustomImageList::WriteData(TStream* Stream) {
  TStreamRef ref;
  // TRUE makes the stream own its memory and free it on release; the block is therefore not freed
  // here, and it must be used before ref goes out of scope.
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &ref.Ptr))) throw EWriteError(LoadResString(&SImageWriteFail));
  if (!ImageList_Write(Handle(), ref.Ptr)) throw EWriteError(LoadResString(&SImageWriteFail));
  HGLOBAL memory = nullptr;
  ULARGE_INTEGER size{};
  LARGE_INTEGER zero{};
  // A move by zero from the current position returns where the system's writing ended. The memory
  // block itself may be larger than that, so its size is not used.
  if (FAILED(GetHGlobalFromStream(ref.Ptr, &memory)) || FAILED(ref.Ptr->Seek(zero, STREAM_SEEK_CUR, &size)))
    throw EWriteError(LoadResString(&SImageWriteFail));
  const void* data = GlobalLock(memory);
  try {
    Stream->WriteBuffer(data, int32_t(size.QuadPart));
  } catch (...) {
    GlobalUnlock(memory);
    throw;
  }
  GlobalUnlock(memory);
}

void TCustomImageList::ReadData(TStream* Stream) {
  // Takes all that is left in the stream as image data, so nothing else may follow it there.
  const int64_t size = Stream->Size() - Stream->Position();
  if (size <= 0) throw EReadError(LoadResString(&SImageReadFail));
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, SIZE_T(size));
  if (!memory) throw EReadError(LoadResString(&SImageReadFail));
  void* data = GlobalLock(memory);
  try {
    Stream->ReadBuffer(data, int32_t(size));
  } catch (...) {
    GlobalUnlock(memory);
    // Until a COM stream has taken the block it belongs to this method, so each failure before
    // that has to free it.
    GlobalFree(memory);
    throw;
  }
  // The system reads the data as it finds it; damaged data must not reach it.
  const String problem = CheckImageListData(static_cast<const std::uint8_t*>(data), std::size_t(size));
  GlobalUnlock(memory);
  if (!problem.empty()) {
    GlobalFree(memory);
    throw EReadError(LoadResString(&SImageReadFail) + L" (" + problem + L")");
  }
  TStreamRef ref;
  // From here on the stream owns the block and frees it when ref goes. Only if its creation fails
  // is the block still ours to free.
  if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &ref.Ptr))) {
    GlobalFree(memory);
    throw EReadError(LoadResString(&SImageReadFail));
  }
  HIMAGELIST list = ImageList_Read(ref.Ptr);
  if (!list) throw EReadError(LoadResString(&SImageReadFail));
  // Replaces the former images only after the new ones have been read in full, so a failed read
  // leaves the list as it was. The size comes from the data, and the users are told.
  SetHandle(list);
}

void TCustomImageList::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  bool write = Count() > 0;
  if (auto* ancestor = dynamic_cast<TCustomImageList*>(Filer->Ancestor())) {
    // Written only when the images differ from the ancestor's.
    TMemoryStream mine, theirs;
    // A list without a handle is compared as an empty stream, so that comparing does not create a
    // system list for it.
    if (HandleAllocated()) WriteData(&mine);
    if (ancestor->HandleAllocated()) ancestor->WriteData(&theirs);
    // The sizes are compared first, so memcmp runs only on streams of equal length. This result
    // replaces the test on Count(): an emptied list whose ancestor has images is still written, or
    // reading it back would bring the ancestor's images.
    write = mine.Size() != theirs.Size() ||
            std::memcmp(mine.Memory(), theirs.Memory(), size_t(mine.Size())) != 0;
  }
  Filer->DefineBinaryProperty(L"Bitmap", TStreamProc(this, &TCustomImageList::ReadData),
                              TStreamProc(this, &TCustomImageList::WriteData), write);
}

// --- TDragImageList -------------------------------------------------------------------------

TDragImageList::~TDragImageList() {
  // The lock is given up before the drag is ended. Both calls do nothing when there is no lock or
  // drag.
  DragUnlock();
  EndDrag();
}

bool TDragImageList::BeginDrag(HWND Window, int X, int Y) {
  // Refuses a second drag, and checks the index again because SetDragImage may have accepted it
  // before the list had a handle to check against.
  if (FDragging || !HandleAllocated() || FDragIndex < 0 || FDragIndex >= Count()) return false;
  if (!ImageList_BeginDrag(Handle(), FDragIndex, FDragHotspot.X, FDragHotspot.Y)) return false;
  if (!ImageList_DragEnter(Window, X, Y)) {
    // The drag has already begun in the system by this point, so it is ended again; otherwise it
    // would stay open with FDragging false and EndDrag would not close it.
    ImageList_EndDrag();
    return false;
  }
  FDragging = true;
  FDragWindow = Window;
  return true;
}

bool TDragImageList::DragMove(int X, int Y) { return FDragging && ImageList_DragMove(X, Y); }

bool TDragImageList::EndDrag() {
  if (!FDragging) return false;
  // Leaves the window given to BeginDrag, which is why that one was kept: the leave has to match
  // the enter.
  ImageList_DragLeave(FDragWindow);
  ImageList_EndDrag();
  FDragging = false;
  FDragWindow = nullptr;
  return true;
}

void TDragImageList::ShowDragImage() {
  // Shows or hides the image without changing the window's lock, so a caller can hide it, paint
  // beneath it and show it again during a drag.
  if (FDragging) ImageList_DragShowNolock(TRUE);
}

void TDragImageList::HideDragImage() {
  if (FDragging) ImageList_DragShowNolock(FALSE);
}

bool TDragImageList::DragLock(HWND Window, int XPos, int YPos) {
  // Asking again for the window already locked succeeds without moving the image. Another window
  // takes the lock over, as one is held at a time; if entering it fails, the former lock is gone
  // as well.
  if (Window == FLockedWindow) return true;
  DragUnlock();
  if (!ImageList_DragEnter(Window, XPos, YPos)) return false;
  FLockedWindow = Window;
  return true;
}

void TDragImageList::DragUnlock() {
  if (!FLockedWindow) return;
  ImageList_DragLeave(FLockedWindow);
  FLockedWindow = nullptr;
}

bool TDragImageList::SetDragImage(int Index, int HotSpotX, int HotSpotY) {
  // Without a system list there is no count to compare with, so only a negative index is refused
  // and BeginDrag makes the full check.
  if (Index < 0 || (HandleAllocated() && Index >= Count())) return false;
  FDragIndex = Index;
  FDragHotspot = TPoint{HotSpotX, HotSpotY};
  // During a drag the new image and hot spot are handed to the system at once. Otherwise they are
  // only stored, and BeginDrag uses them.
  if (FDragging) return ImageList_SetDragCursorImage(Handle(), Index, HotSpotX, HotSpotY) != FALSE;
  return true;
}

// --- Published tables -----------------------------------------------------------------------

VAMIRE_PUBLISHED(TImageList,
  Prop(L"AllocBy", &TCustomImageList::AllocBy, &TCustomImageList::SetAllocBy).Default(4),
  Prop(L"BlendColor", &TCustomImageList::BlendColor, &TCustomImageList::SetBlendColor).Default(clNone)
      .Idents(&ColorIdentMapper),
  Prop(L"BkColor", &TCustomImageList::BkColor, &TCustomImageList::SetBkColor).Default(clNone)
      .Idents(&ColorIdentMapper),
  Prop(L"DrawingStyle", &TCustomImageList::DrawingStyle, &TCustomImageList::SetDrawingStyle).Default(dsNormal),
  Prop(L"Height", &TCustomImageList::Height, &TCustomImageList::SetHeight).Default(16),
  Prop(L"ImageType", &TCustomImageList::ImageType, &TCustomImageList::SetImageType).Default(itImage),
  Prop(L"Masked", &TCustomImageList::Masked, &TCustomImageList::SetMasked).Default(true),
  Prop(L"ShareImages", &TCustomImageList::ShareImages, &TCustomImageList::SetShareImages).Default(false),
  Prop(L"Width", &TCustomImageList::Width, &TCustomImageList::SetWidth).Default(16),
  Prop(L"OnChange", &TCustomImageList::OnChange))

namespace {
// Registers the class by name so that form data naming TImageList can be turned into an object;
// DoneImgList takes back the same class, so the two lists have to agree.
void InitImgList() { RegisterClasses({TImageList::StaticClass()}); }
void DoneImgList() { UnRegisterClasses({TImageList::StaticClass()}); }
}  // namespace

// Ties the unit's name to its start and finish functions, which are local to this file and reached
// from outside through this entry.
const TUnitEntry ImgListUnit = {L"ImgList", &InitImgList, &DoneImgList};
