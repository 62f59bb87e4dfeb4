// Bitmaps: DIB sections of a chosen pixel format or device bitmaps, their
// memory-DC canvas, and the bitmap file format (read with every size, count
// and offset checked, so a damaged file is an EInvalidGraphic, not a crash).
#include <algorithm>
#include <cstring>
#include <limits>

#include "Graphics.h"
#include "Streams.h"

namespace {

[[noreturn]] void InvalidBitmap() { throw EInvalidGraphic(LoadResString(&SInvalidBitmap)); }
[[noreturn]] void OutOfResources() { throw EOutOfResources(LoadResString(&SOutOfResources)); }

// pf15bit and pf16bit both take 16 bits a pixel; only the masks tell them apart. pfDevice and
// pfCustom give 0, which Palette and Assign read as "no known DIB layout".
int BitsOf(TPixelFormat pf) {
  switch (pf) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    case pf15bit:
    case pf16bit: return 16;
    case pf24bit: return 24;
    case pf32bit: return 32;
    default: return 0;
  }
}

// Rows are padded to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
// words, so 16 bytes. Widening to size_t comes before the multiplication so that it is not done in
// int.
std::size_t Stride(int width, int bpp) { return (std::size_t(width) * std::size_t(bpp) + 31) / 32 * 4; }

// Largest image the file reader accepts: beyond it a header is taken as damaged.
constexpr int kMaxSide = 0x7FFF;
// The side limit alone would still let a 32-bit image of nearly 4 GB through, so the byte total
// has its own cap.
constexpr std::size_t kMaxImageBytes = std::size_t(256) << 20;

// Laid out like a BITMAPINFO with room for a full 256-entry table, and cast to one for GDI. Colors
// must therefore stay directly behind Header.
struct TDibInfo {
  BITMAPINFOHEADER Header{};
  RGBQUAD Colors[256]{};  // the three masks of BI_BITFIELDS come first
};

void SetMasks(TDibInfo& bi, DWORD r, DWORD g, DWORD b) {
  DWORD masks[3] = {r, g, b};
  std::memcpy(bi.Colors, masks, sizeof masks);
}

// Writes only the entries it knows, so the rest keep their earlier value: for 1 bit, index 0 stays
// black because a new TDibInfo is zeroed.
void FillDefaultTable(TDibInfo& bi, int bpp) {
  if (bpp == 1) {
    bi.Colors[1] = RGBQUAD{255, 255, 255, 0};
  } else if (bpp == 4) {
    static const COLORREF vga[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                     0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                     0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    // A COLORREF holds red in its lowest byte while RGBQUAD starts with blue, so the channels are
    // picked out one by one: 0x000080 becomes blue 0, green 0, red 128.
    for (int i = 0; i < 16; ++i) bi.Colors[i] = RGBQUAD{GetBValue(vga[i]), GetGValue(vga[i]), GetRValue(vga[i]), 0};
  } else if (bpp == 8) {
    HPALETTE pal = CreateHalftonePalette(nullptr);
    PALETTEENTRY entries[256]{};
    UINT n = pal ? GetPaletteEntries(pal, 0, 256, entries) : 0;
    if (pal) DeleteObject(pal);
    // If the halftone palette could not be made, n is 0 and the table is left as it was.
    for (UINT i = 0; i < n && i < 256; ++i) bi.Colors[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
  }
}

// The height is passed on as given; callers give a positive one, which makes the rows bottom
// first. DecodeBmp calls this twice on one structure when it finds 5-6-5 masks, so each call must
// set again whatever depends on the format.
void FillHeader(TDibInfo& bi, int width, int height, TPixelFormat pf) {
  const int bpp = BitsOf(pf);
  bi.Header.biSize = sizeof(BITMAPINFOHEADER);
  bi.Header.biWidth = width;
  bi.Header.biHeight = height;
  bi.Header.biPlanes = 1;
  bi.Header.biBitCount = WORD(bpp);
  bi.Header.biCompression = BI_RGB;
  // Plain BI_RGB at 16 bits means 5-5-5 to GDI, so 5-6-5 has to be spelled out with masks.
  if (pf == pf16bit) {
    bi.Header.biCompression = BI_BITFIELDS;
    SetMasks(bi, 0xF800, 0x07E0, 0x001F);
  }
  if (bpp <= 8) {
    bi.Header.biClrUsed = 1u << bpp;
    FillDefaultTable(bi, bpp);
  }
}

// The pixel memory returned in bits belongs to the bitmap and is valid only until the handle is
// deleted. Failure throws, so callers do not test for null.
HBITMAP CreateDib(const TDibInfo& bi, void** bits) {
  HBITMAP h = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&bi), DIB_RGB_COLORS, bits, nullptr, 0);
  if (!h) OutOfResources();
  return h;
}

// A display DC of our own, made once: it answers what the screen's DC does
// (depth, compatible bitmaps, DIB conversion) and reads the display's state at
// each call, so it follows a display change; GetDC of the desktop would cost
// three trips to the window server under Wine at every bitmap made.
HDC DisplayDC() {
  static const HDC display = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
  return display;
}

// A depth not listed, 32 included, falls to pf32bit, so the result is a format that CreateDib can
// build.
TPixelFormat DeviceFormat() {
  const HDC dc = DisplayDC();
  int bpp = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
  switch (bpp) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 15: return pf15bit;
    case 16: return pf16bit;
    case 24: return pf24bit;
    default: return pf32bit;
  }
}

TPixelFormat FormatOfDib(const DIBSECTION& ds) {
  switch (ds.dsBmih.biBitCount) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    // The green mask decides: 0x07E0 has six bits and so means 5-6-5. A 16-bit DIB with other
    // masks or none counts as 5-5-5.
    case 16: return ds.dsBmih.biCompression == BI_BITFIELDS && ds.dsBitfields[1] == 0x07E0 ? pf16bit : pf15bit;
    case 24: return pf24bit;
    case 32: return pf32bit;
    default: return pfCustom;
  }
}

// --- Reading bitmap files ---------------------------------------------------------------
struct TReader {
  const std::uint8_t* P;
  std::size_t N;
  // Put together byte by byte, low byte first, so the position needs no alignment: 28 00 00 00 in
  // hex reads as 40.
  std::uint32_t U32(std::size_t at) const {
    if (at + 4 > N) InvalidBitmap();
    return std::uint32_t(P[at]) | std::uint32_t(P[at + 1]) << 8 | std::uint32_t(P[at + 2]) << 16 |
           std::uint32_t(P[at + 3]) << 24;
  }
  std::uint16_t U16(std::size_t at) const {
    if (at + 2 > N) InvalidBitmap();
    return std::uint16_t(P[at] | P[at + 1] << 8);
  }
};

// Expands run-length data into one palette index per pixel, rows bottom first.
// Runs that leave the image are clipped; the data may end without its end mark.
std::vector<std::uint8_t> DecodeRle(const std::uint8_t* p, std::size_t n, int width, int height, bool rle4) {
  // Starts at index 0, which is what pixels keep when a delta jumps over them or the data ends
  // early.
  std::vector<std::uint8_t> px(std::size_t(width) * std::size_t(height), 0);
  std::size_t i = 0;
  long x = 0, y = 0;
  auto put = [&](std::uint8_t v) {
    // x goes on counting past the right edge, so the surplus of a long run is dropped and does not
    // spill into the next row.
    if (x < width && y < height) px[std::size_t(y) * std::size_t(width) + std::size_t(x)] = v;
    ++x;
  };
  // Each step needs a pair of bytes; a single one left at the end is ignored.
  while (i + 1 < n && y < height) {
    std::uint8_t count = p[i], value = p[i + 1];
    i += 2;
    if (count > 0) {
      // In 4-bit data the value holds two colours used in turn, high half first: count 5 with
      // value 0x3A gives 3, 10, 3, 10, 3.
      for (int k = 0; k < count; ++k) put(rle4 ? std::uint8_t(k % 2 ? value & 15 : value >> 4) : value);
      continue;
    }
    // A count of 0 makes the second byte a command: 0 ends the row, 1 ends the image, 2 moves
    // right and up by the next two bytes, and 3 or more is the number of literal pixels that
    // follow.
    if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      if (i + 2 > n) InvalidBitmap();
      x += p[i];
      y += p[i + 1];
      i += 2;
    } else {
      // Two 4-bit pixels share a byte, an odd last one taking a byte of its own: 5 pixels need 3
      // bytes.
      std::size_t bytes = rle4 ? (std::size_t(value) + 1) / 2 : value;
      if (i + bytes > n) InvalidBitmap();
      for (int k = 0; k < value; ++k)
        put(rle4 ? std::uint8_t(k % 2 ? p[i + std::size_t(k / 2)] & 15 : p[i + std::size_t(k / 2)] >> 4) : p[i + std::size_t(k)]);
      // Literal runs are padded to an even length, so those 3 bytes advance i by 4. If the pad
      // byte is absent at the end of the data, i passes n and the loop stops.
      i += (bytes + 1) & ~std::size_t(1);
    }
  }
  return px;
}

// A plain carrier without a destructor: whoever receives it owns Handle and must store or delete
// it.
struct TDecoded {
  HBITMAP Handle = nullptr;
  void* Bits = nullptr;
  TPixelFormat Format = pfCustom;
  int Width = 0;
  int Height = 0;
};

// Turns a whole bitmap file into a new DIB section with its rows bottom first, whatever order the
// file used. The DIB is made only after the last check that can throw, RLE decoding included, so a
// rejected file leaves no handle behind.
TDecoded DecodeBmp(const std::uint8_t* data, std::size_t size) {
  TReader r{data, size};
  // 26 bytes are the file header plus the smallest info header, the 12-byte one. The size is
  // tested first because the signature is read without TReader.
  if (size < 14 + 12 || data[0] != 'B' || data[1] != 'M') InvalidBitmap();
  const std::uint32_t offBits = r.U32(10);
  const std::uint32_t hdrSize = r.U32(14);
  long width, height;
  int planes, bpp;
  std::uint32_t compression = BI_RGB, clrUsed = 0;
  std::size_t entrySize = 4;
  bool core = hdrSize == 12;
  // The 12-byte header has 16-bit sizes and is followed by colour entries of three bytes instead
  // of four.
  if (core) {
    width = r.U16(18);
    height = std::int16_t(r.U16(20));
    planes = r.U16(22);
    bpp = r.U16(24);
    entrySize = 3;
  } else if (hdrSize == 40 || hdrSize == 52 || hdrSize == 56 || hdrSize == 108 || hdrSize == 124) {
    // Positions count from the start of the file, so each is 14 more than the field's place in the
    // info header: the width is at 4 there, hence 18.
    width = std::int32_t(r.U32(18));
    height = std::int32_t(r.U32(22));
    planes = r.U16(26);
    bpp = r.U16(28);
    compression = r.U32(30);
    clrUsed = r.U32(46);
  } else {
    InvalidBitmap();
  }
  // The sign of the height tells only the row order; from here on height is the plain number of
  // rows.
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (planes != 1 || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) InvalidBitmap();
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) InvalidBitmap();
  const bool rle = compression == BI_RLE8 || compression == BI_RLE4;
  if (compression == BI_RLE8 && bpp != 8) InvalidBitmap();
  if (compression == BI_RLE4 && bpp != 4) InvalidBitmap();
  if (compression == BI_BITFIELDS && bpp != 16 && bpp != 32) InvalidBitmap();
  if (compression != BI_RGB && compression != BI_BITFIELDS && !rle) InvalidBitmap();
  // DecodeRle numbers rows from the bottom up, so a top-down compressed image has no meaning here.
  if (rle && topDown) InvalidBitmap();
  const std::size_t stride = Stride(int(width), bpp);
  // With both sides at most 32767 and 32 bits a pixel, the product stays just under 2^32, so it
  // cannot wrap even where size_t has 32 bits.
  if (stride * std::size_t(height) > kMaxImageBytes) InvalidBitmap();

  // pos follows the end of what has been read; it ends up as the place of the pixels when the file
  // gives no offset.
  std::size_t pos = 14 + hdrSize;
  TDibInfo bi;
  TPixelFormat pf = bpp == 1 ? pf1bit : bpp == 4 ? pf4bit : bpp == 8 ? pf8bit : bpp == 24 ? pf24bit : bpp == 32 ? pf32bit : pf15bit;
  FillHeader(bi, int(width), int(height), pf);
  if (compression == BI_BITFIELDS) {
    // Either way the masks start at byte 54. Behind a 40-byte header they are extra data that
    // moves the colour table and pixels on by 12; in the longer headers they are fields already
    // counted in hdrSize.
    std::size_t at = hdrSize == 40 ? pos : 14 + 40;
    if (hdrSize == 40) pos += 12;
    const std::uint32_t rm = r.U32(at), gm = r.U32(at + 4), bm = r.U32(at + 8);
    // Only mask sets that equal one of our own formats pass: 5-6-5, 5-5-5 and 8-8-8. Others are
    // refused, because the rows are copied later without converting pixels.
    if (bpp == 16 && rm == 0xF800 && gm == 0x07E0 && bm == 0x001F) {
      pf = pf16bit;
      FillHeader(bi, int(width), int(height), pf);
    } else if (!(bpp == 16 && rm == 0x7C00 && gm == 0x03E0 && bm == 0x001F) &&
               !(bpp == 32 && rm == 0xFF0000 && gm == 0xFF00 && bm == 0xFF)) {
      InvalidBitmap();
    }
  }
  if (bpp <= 8) {
    const std::uint32_t maxColors = 1u << bpp;
    // A count of 0 stands for the full table, so a 4-bit image then needs all 16 entries in the
    // file.
    const std::uint32_t colors = clrUsed == 0 ? maxColors : clrUsed;
    if (colors > maxColors) InvalidBitmap();
    if (pos + colors * entrySize > size) InvalidBitmap();
    // FillHeader has put in the default colours; without clearing them, a file with a short table
    // would show defaults for the indexes it leaves out.
    std::memset(bi.Colors, 0, sizeof bi.Colors);
    for (std::uint32_t i = 0; i < colors; ++i) {
      const std::uint8_t* e = data + pos + i * entrySize;
      bi.Colors[i] = RGBQUAD{e[0], e[1], e[2], 0};
    }
    pos += colors * entrySize;
  }
  // An offset of 0 means that the pixels follow the headers and table directly.
  const std::size_t bitsAt = offBits != 0 ? offBits : pos;
  // Keeping bitsAt within size also keeps size - bitsAt below from wrapping around.
  if (bitsAt < 14 + hdrSize || bitsAt > size) InvalidBitmap();

  TDecoded d;
  d.Format = pf;
  d.Width = int(width);
  d.Height = int(height);
  if (rle) {
    std::vector<std::uint8_t> px = DecodeRle(data + bitsAt, size - bitsAt, int(width), int(height), bpp == 4);
    d.Handle = CreateDib(bi, &d.Bits);
    auto* out = static_cast<std::uint8_t*>(d.Bits);
    for (long y = 0; y < height; ++y) {
      std::uint8_t* row = out + std::size_t(y) * stride;
      const std::uint8_t* src = px.data() + std::size_t(y) * std::size_t(width);
      for (long x = 0; x < width; ++x) {
        // In 4-bit rows the even pixel takes the high half of the byte: indexes 3 and 10 become
        // 0x3A. The OR needs bytes that start at zero.
        if (bpp == 8) row[x] = src[x];
        else row[x / 2] = std::uint8_t(row[x / 2] | (x % 2 ? src[x] & 15 : src[x] << 4));
      }
    }
    return d;
  }
  // Uncompressed rows must all be present in full; extra bytes behind them are ignored.
  if (stride * std::size_t(height) > size - bitsAt) InvalidBitmap();
  d.Handle = CreateDib(bi, &d.Bits);
  auto* out = static_cast<std::uint8_t*>(d.Bits);
  for (long y = 0; y < height; ++y) {
    // Turns a top-down file over: with 3 rows, the DIB's first row, the bottom one, comes from
    // file row 2.
    const long from = topDown ? height - 1 - y : y;
    std::memcpy(out + std::size_t(y) * stride, data + bitsAt + std::size_t(from) * stride, stride);
  }
  return d;
}

}  // namespace

TMemoryDC::TMemoryDC() : FDC(CreateCompatibleDC(nullptr)) {
  if (!FDC) OutOfResources();
}

// A negative Count asks for the rest of the stream; a position beyond the end counts as nothing
// left. The upper limit is there because ReadBuffer is given a 32-bit count.
std::vector<std::uint8_t> ReadGraphicData(TStream* Stream, std::int64_t Count) {
  if (Count < 0) Count = std::max<std::int64_t>(0, Stream->Size() - Stream->Position());
  if (Count > std::numeric_limits<std::int32_t>::max()) throw EInvalidGraphic(LoadResString(&SInvalidBitmap));
  std::vector<std::uint8_t> data(static_cast<std::size_t>(Count));
  if (Count > 0) Stream->ReadBuffer(data.data(), std::int32_t(Count));
  return data;
}

// --- The bitmap's canvas --------------------------------------------------------------------
// Draws on the bitmap through a memory DC that holds it selected; the DC goes
// whenever the bitmap's handle is wanted elsewhere or replaced.
class TBitmapCanvas : public TCanvas {
  VAMIRE_CLASS(TBitmapCanvas, TCanvas)
 public:
  explicit TBitmapCanvas(TBitmap* bitmap) : FBitmap(bitmap) {}
  ~TBitmapCanvas() override { FreeContext(); }

  // The bitmap must leave the DC before anyone deletes it, since GDI does not delete a bitmap that
  // is selected. The DC is kept in a local because the canvas has given it up by the time the old
  // bitmap goes back in.
  void FreeContext() {
    if (!HandleAllocated()) return;
    HDC dc = Handle();
    SetHandle(nullptr);
    if (FOld) SelectObject(dc, FOld);
    FOld = nullptr;
    DeleteDC(dc);
  }

 protected:
  // Makes a dormant bitmap real first, so there is something to select. An empty bitmap gets a DC
  // with nothing of ours in it, and FOld stays null to tell FreeContext that there is nothing to
  // put back.
  void CreateHandle() override {
    FBitmap->HandleNeeded();
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) OutOfResources();
    FOld = FBitmap->FHandle ? SelectObject(dc, FBitmap->FHandle) : nullptr;
    SetHandle(dc);
  }

 private:
  // Not owned: the bitmap owns this canvas and deletes it first in its destructor.
  TBitmap* FBitmap;
  HGDIOBJ FOld = nullptr;
};

// --- TBitmap --------------------------------------------------------------------------------
TBitmap::TBitmap() = default;

TBitmap::~TBitmap() {
  // Must come before the handle is deleted: the canvas's destructor takes the bitmap out of its
  // DC.
  delete FCanvas;
  if (FHandle) DeleteObject(FHandle);
  if (FPalette) DeleteObject(FPalette);
}

// Made at first use and kept for the bitmap's life. Its OnChanging brings a dormant image back
// before drawing, and its OnChange passes the change on as the bitmap's own.
TCanvas* TBitmap::Canvas() {
  if (!FCanvas) {
    FCanvas = new TBitmapCanvas(this);
    FCanvas->OnChanging = TNotifyEvent(this, &TBitmap::Changing);
    FCanvas->OnChange = TNotifyEvent(this, &TBitmap::Changed);
  }
  return FCanvas;
}

void TBitmap::FreeContext() {
  if (FCanvas) FCanvas->FreeContext();
}

// Runs use(dc) with a DC that has the image selected: the canvas's own when
// it has one (so a locked canvas keeps it), else a temporary one.
template <class F>
void TBitmap::WithImageDC(F use) {
  // A bitmap can be selected into only one DC at a time, so while the canvas holds it a second DC
  // could not take it.
  if (FCanvas && FCanvas->HandleAllocated()) {
    use(FCanvas->Handle());
    return;
  }
  TMemoryDC dc;
  TGdiSelection sel(dc, FHandle);
  use(HDC(dc));
}

// The size is kept apart from the handle, so asking for it does not wake a dormant image.
int TBitmap::Width() { return FWidth; }
int TBitmap::Height() { return FHeight; }

// Decodes the kept file bytes into a DIB; does nothing if a handle exists or there is no data.
// Methods that need FHandle or FBits call this first. Changed is not called, because the picture
// stays the same.
void TBitmap::HandleNeeded() {
  if (FHandle || FDormant.empty()) return;
  std::vector<std::uint8_t> data = std::move(FDormant);
  FDormant.clear();
  const TPixelFormat wanted = FPixelFormat;
  const bool mono = FMonochrome;
  TDecoded d = DecodeBmp(data.data(), data.size());
  FHandle = d.Handle;
  FBits = d.Bits;
  FTopDown = false;
  FPixelFormat = d.Format;
  FMonochrome = false;
  // The bytes may hold another format than the one asked for: SaveToBytes writes a colour device
  // bitmap as 24 bits, so here it is converted back to pfDevice. FPixelFormat has to describe the
  // decoded DIB until then, and wanted keeps the real target.
  if (wanted != d.Format) NewImage(MakeCopy(FWidth, FHeight, wanted, mono), wanted, mono);
}

void TBitmap::Changing(TObject*) { HandleNeeded(); }

void TBitmap::Changed(TObject* Sender) { inherited::Changed(Sender); }

// Builds a separate image, white at first, and copies the overlapping top left part of the current
// one; BitBlt converts the colours. Going from 10 x 10 to 20 x 5 copies 10 x 5 and leaves the
// right half white. This bitmap is not altered, and the caller owns the result. A side of 0 or
// less gives an image without a handle.
TBitmap::TImage TBitmap::MakeCopy(int width, int height, TPixelFormat format, bool monochrome) {
  TImage image;
  if (width <= 0 || height <= 0) return image;
  if (format == pfDevice) {
    if (monochrome) {
      image.Handle = CreateBitmap(width, height, 1, 1, nullptr);
    } else {
      // Compatible with the display, not with a new memory DC: that one holds a monochrome bitmap
      // and would yield a monochrome result.
      image.Handle = CreateCompatibleBitmap(DisplayDC(), width, height);
    }
    if (!image.Handle) OutOfResources();
  } else {
    TDibInfo bi;
    FillHeader(bi, width, height, format);
    image.Handle = CreateDib(bi, &image.Bits);
  }
  TMemoryDC dc;
  TGdiSelection sel(dc, image.Handle);
  // A brush, not WHITENESS: that also sets the fourth byte of 32-bit pixels,
  // and such white then fails to match plain white (colour keys, masks).
  const RECT all{0, 0, width, height};
  FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
  if (FHandle)
    WithImageDC([&](HDC src) {
      BitBlt(dc, 0, 0, std::min(width, FWidth), std::min(height, FHeight), src, 0, 0, SRCCOPY);
    });
  return image;
}

// Takes ownership of the image and deletes the old handle, palette and dormant data, so a copy of
// the old image must be finished before the call. Width and height are not touched and Changed is
// not called; both are left to the caller.
void TBitmap::NewImage(TImage image, TPixelFormat format, bool monochrome) {
  FreeContext();
  if (FHandle) DeleteObject(FHandle);
  if (FPalette) DeleteObject(FPalette);
  FPalette = nullptr;
  FHandle = image.Handle;
  FBits = image.Bits;
  FTopDown = false;
  FPixelFormat = format;
  // The flag has meaning only for device bitmaps; a monochrome DIB is told by pf1bit.
  FMonochrome = format == pfDevice && monochrome;
  FDormant.clear();
}

// Negative sizes count as 0, and an unchanged size returns before a dormant image is woken.
void TBitmap::SetSize(int AWidth, int AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (AWidth == FWidth && AHeight == FHeight) return;
  HandleNeeded();
  NewImage(MakeCopy(AWidth, AHeight, FPixelFormat, FMonochrome), FPixelFormat, FMonochrome);
  // Set only after the copy, because MakeCopy uses the old size to find how much there is to copy.
  FWidth = AWidth;
  FHeight = AHeight;
  Changed(this);
}

// Gives up the canvas's DC so that the caller can select the bitmap into one of its own; a locked
// canvas keeps it. The bitmap still owns the handle, which is null when there is no image.
HBITMAP TBitmap::Handle() {
  HandleNeeded();
  if (FCanvas && FCanvas->LockCount() == 0) FreeContext();
  return FHandle;
}

// Takes ownership of Value and reads size and format from it; null leaves the bitmap empty. The
// old image is released completely before the new one is examined.
void TBitmap::SetHandle(HBITMAP Value) {
  if (Value == FHandle) return;
  FreeContext();
  if (FHandle) DeleteObject(FHandle);
  if (FPalette) DeleteObject(FPalette);
  FPalette = nullptr;
  FHandle = nullptr;
  FBits = nullptr;
  FTopDown = false;
  FDormant.clear();
  FWidth = FHeight = 0;
  FMonochrome = false;
  FPixelFormat = pfDevice;
  if (Value) {
    FHandle = Value;
    DIBSECTION ds{};
    BITMAP bm{};
    // Only a DIB section fills the whole DIBSECTION; for a device bitmap GetObject returns a
    // smaller size, and the second branch asks for the plain BITMAP.
    if (GetObjectW(Value, sizeof ds, &ds) == int(sizeof ds)) {
      FBits = ds.dsBm.bmBits;
      FPixelFormat = FormatOfDib(ds);
      FTopDown = ds.dsBmih.biHeight < 0;
      FWidth = ds.dsBm.bmWidth;
      FHeight = ds.dsBm.bmHeight;
    } else if (GetObjectW(Value, sizeof bm, &bm) != 0) {
      FMonochrome = bm.bmBitsPixel == 1 && bm.bmPlanes == 1;
      FWidth = bm.bmWidth;
      FHeight = bm.bmHeight;
    }
  }
  Changed(this);
}

// The caller becomes the owner and must delete the handle. The bitmap is left empty but keeps its
// pixel format, and no change is reported.
HBITMAP TBitmap::ReleaseHandle() {
  HandleNeeded();
  FreeContext();
  HBITMAP h = FHandle;
  FHandle = nullptr;
  FBits = nullptr;
  FWidth = FHeight = 0;
  return h;
}

TBitmapHandleType TBitmap::HandleType() { return FPixelFormat == pfDevice ? bmDDB : bmDIB; }

void TBitmap::SetHandleType(TBitmapHandleType Value) {
  if (Value == HandleType()) return;
  // A device bitmap becomes a DIB by way of SetPixelFormat, with one bit if it is monochrome, else
  // with the display's depth.
  if (Value == bmDIB) {
    SetPixelFormat(FMonochrome ? pf1bit : DeviceFormat());
    return;
  }
  HandleNeeded();
  const bool mono = Monochrome();
  NewImage(MakeCopy(FWidth, FHeight, pfDevice, mono), pfDevice, mono);
  Changed(this);
}

TPixelFormat TBitmap::PixelFormat() { return FPixelFormat; }

void TBitmap::SetPixelFormat(TPixelFormat Value) {
  if (Value == pfCustom) throw EInvalidGraphic(LoadResString(&SInvalidPixelFormat));
  // Asking for pfDevice on a monochrome device bitmap is still a change: it yields a colour one.
  if (Value == FPixelFormat && !(Value == pfDevice && FMonochrome)) return;
  HandleNeeded();
  NewImage(MakeCopy(FWidth, FHeight, Value, false), Value, false);
  Changed(this);
}

bool TBitmap::Monochrome() { return FPixelFormat == pf1bit || (FPixelFormat == pfDevice && FMonochrome); }

// Setting it on a DIB gives a 1-bit DIB, but clearing it on a 1-bit DIB gives a colour device
// bitmap, so the handle type changes as well.
void TBitmap::SetMonochrome(bool Value) {
  if (Value == Monochrome()) return;
  if (Value && FPixelFormat != pfDevice) {
    SetPixelFormat(pf1bit);
    return;
  }
  HandleNeeded();
  NewImage(MakeCopy(FWidth, FHeight, pfDevice, Value), pfDevice, Value);
  Changed(this);
}

// Row 0 is the top row. The pointer leads straight into the DIB and is lost as soon as the image
// is replaced, for example by a change of size or format.
void* TBitmap::ScanLine(int Row) {
  if (Row < 0 || Row >= FHeight) throw EInvalidGraphicOperation(LoadResString(&SScanLine));
  HandleNeeded();
  // Device bitmaps have no pixel memory to point at, so the image is replaced by a DIB here and an
  // earlier handle is no longer valid.
  if (FPixelFormat == pfDevice) SetHandleType(bmDIB);
  if (!FBits) throw EInvalidGraphicOperation(LoadResString(&SScanLine));
  // GDI may hold back drawing calls in a batch; without the flush the caller could see old pixels
  // or have its own painted over.
  GdiFlush();
  const std::size_t stride = Stride(FWidth, BitsOf(FPixelFormat));
  // With 10 rows stored bottom first, Row 0 lies at memory row 9.
  const std::size_t row = std::size_t(FTopDown ? Row : FHeight - 1 - Row);
  return static_cast<std::uint8_t*>(FBits) + row * stride;
}

// In automatic mode the colour comes from the bottom left pixel, or is white for a monochrome
// image, so it can change with the picture.
TColor TBitmap::TransparentColor() {
  if (FTransparentMode == tmFixed) return FTransparentColor;
  if (Empty()) return clDefault;
  TColor c = Monochrome() ? clWhite : Canvas()->Pixels(0, FHeight - 1);
  return c | 0x02000000;
}

void TBitmap::SetTransparentColor(TColor Value) {
  // Nothing to do only if both the colour and the mode it implies are already set: clDefault goes
  // with tmAuto, other colours with tmFixed.
  if (Value == FTransparentColor && (Value == clDefault) == (FTransparentMode == tmAuto)) return;
  FTransparentMode = Value == clDefault ? tmAuto : tmFixed;
  FTransparentColor = Value;
  Changed(this);
}

void TBitmap::SetTransparentMode(TTransparentMode Value) {
  if (Value == FTransparentMode) return;
  // Switching to fixed freezes the colour found automatically at this moment. An empty bitmap
  // finds clDefault and therefore stays automatic.
  SetTransparentColor(Value == tmAuto ? clDefault : TransparentColor());
}

// Trades the GDI bitmap for its file bytes until HandleNeeded decodes them. The bytes are taken
// while the handle still exists, since without it SaveToBytes returns only FDormant. Size and
// format stay known meanwhile.
void TBitmap::Dormant() {
  if (!FHandle) return;
  std::vector<std::uint8_t> data = SaveToBytes();
  FreeContext();
  DeleteObject(FHandle);
  FHandle = nullptr;
  FBits = nullptr;
  FTopDown = false;
  FDormant = std::move(data);
}

// Built from the DIB's colour table at the first call and cached until the image is replaced; the
// bitmap owns it. Without a cached palette, device bitmaps and formats above 8 bits give null.
HPALETTE TBitmap::Palette() {
  HandleNeeded();
  const int bpp = BitsOf(FPixelFormat);
  if (FPalette || !FHandle || bpp == 0 || bpp > 8) return FPalette;
  RGBQUAD colors[256]{};
  UINT count = 0;
  WithImageDC([&](HDC dc) { count = GetDIBColorTable(dc, 0, 1u << bpp, colors); });
  if (count == 0) return nullptr;
  // A LOGPALETTE with room for all 256 entries, as the system's own type declares just one.
  struct {
    WORD Version;
    WORD Count;
    PALETTEENTRY Entries[256];
  } log{0x300, WORD(count), {}};
  for (UINT i = 0; i < count; ++i) log.Entries[i] = PALETTEENTRY{colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue, 0};
  FPalette = CreatePalette(reinterpret_cast<const LOGPALETTE*>(&log));
  return FPalette;
}

void TBitmap::LoadFromClipboardFormat(std::uint16_t AFormat, HANDLE AData, HPALETTE) {
  if (AFormat != CF_BITMAP || !AData) throw EInvalidGraphic(LoadResString(&SUnknownClipboardFormat));
  // The handle passed in stays with its owner; SetHandle gets a copy that this bitmap may delete.
  HBITMAP copy = HBITMAP(CopyImage(AData, IMAGE_BITMAP, 0, 0, 0));
  if (!copy) throw EInvalidGraphic(LoadResString(&SInvalidBitmap));
  SetHandle(copy);
}

void TBitmap::SaveToClipboardFormat(std::uint16_t& AFormat, HANDLE& AData, HPALETTE& APalette) {
  AFormat = CF_BITMAP;
  // Hands out a copy, so the receiver's handle does not depend on this bitmap's life; an empty
  // bitmap gives null.
  AData = Empty() ? nullptr : CopyImage(Handle(), IMAGE_BITMAP, 0, 0, 0);
  APalette = nullptr;
}

void TBitmap::Assign(TPersistent* Source) {
  if (!Source) {
    // Assigning nothing empties the image but keeps its format for the next size that is set.
    NewImage(TImage{}, FPixelFormat, FMonochrome);
    FWidth = FHeight = 0;
    Changed(this);
    return;
  }
  auto* src = dynamic_cast<TBitmap*>(Source);
  if (!src) {
    inherited::Assign(Source);
    return;
  }
  // NewImage would delete the very image being copied.
  if (src == this) return;
  // A copy of a DIB, or of an image kept as data, is kept as the source's file
  // bytes and makes its own DIB when first drawn, changed or asked for its handle:
  // glyphs are copied to many controls of which most never paint.
  const bool asData =
      !src->Empty() && (src->FHandle ? src->FBits && BitsOf(src->FPixelFormat) != 0 : !src->FDormant.empty());
  if (asData) {
    std::vector<std::uint8_t> data = src->SaveToBytes();
    NewImage(TImage{}, src->FPixelFormat, src->FMonochrome);
    // Must follow NewImage, which clears FDormant. If the source's format differs from that of the
    // bytes, HandleNeeded converts on waking.
    FDormant = std::move(data);
  } else {
    src->HandleNeeded();
    TImage image;
    if (src->FHandle) {
      // A copy of the same format, colour table included, then the pixels.
      if (src->FPixelFormat == pfDevice) {
        image = src->MakeCopy(src->FWidth, src->FHeight, pfDevice, src->FMonochrome);
      } else {
        TDibInfo bi;
        FillHeader(bi, src->FWidth, src->FHeight, src->FPixelFormat);
        if (BitsOf(src->FPixelFormat) <= 8)
          src->WithImageDC([&](HDC dc) { GetDIBColorTable(dc, 0, 256, bi.Colors); });
        // Created with the source's own colour table, so that BitBlt finds the same colours at the
        // same indexes.
        image.Handle = CreateDib(bi, &image.Bits);
        TMemoryDC dc;
        TGdiSelection sel(dc, image.Handle);
        src->WithImageDC([&](HDC from) { BitBlt(dc, 0, 0, src->FWidth, src->FHeight, from, 0, 0, SRCCOPY); });
      }
    }
    NewImage(image, src->FPixelFormat, src->FMonochrome);
  }
  FWidth = src->FWidth;
  FHeight = src->FHeight;
  FTransparentColor = src->FTransparentColor;
  FTransparentMode = src->FTransparentMode;
  Changed(this);
}

// Stretches the image into Rect. The transparent path works with fixed raster operations; the
// other two use the target canvas's CopyMode.
void TBitmap::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (Empty() || !ACanvas) return;
  HandleNeeded();
  TCanvas* own = Canvas();
  // While locked, the canvas keeps its DC even if something asks for the bitmap's handle, so src
  // stays valid to the end. The guard unlocks it on an exception too.
  own->Lock();
  struct TUnlock {
    TCanvas* c;
    ~TUnlock() { c->Unlock(); }
  } unlock{own};
  HDC src = own->Handle();
  HDC dst = ACanvas->Handle();
  const int w = Rect.Right - Rect.Left, h = Rect.Bottom - Rect.Top;
  const bool mono = Monochrome();
  // When shrinking, BLACKONWHITE keeps black pixels of a monochrome image, while COLORONCOLOR
  // drops lines without mixing colours.
  const int oldMode = SetStretchBltMode(dst, mono ? BLACKONWHITE : COLORONCOLOR);
  if (Transparent()) {
    // Pixels of the transparent colour keep the destination: XOR the image in,
    // clear the opaque part through a mask, XOR the image again.
    const COLORREF key = COLORREF(ColorToRGB(TransparentColor())) & 0xFFFFFFu;
    TMemoryDC maskDC;
    HBITMAP mask = CreateBitmap(FWidth, FHeight, 1, 1, nullptr);
    if (!mask) OutOfResources();
    {
      TGdiSelection sel(maskDC, mask);
      // Copying colour to monochrome turns pixels equal to the source's background colour into 1
      // and others into 0, so the mask is 1 where the image is transparent.
      const COLORREF oldSrcBk = SetBkColor(src, key);
      BitBlt(maskDC, 0, 0, FWidth, FHeight, src, 0, 0, SRCCOPY);
      SetBkColor(src, oldSrcBk);
      // These colours decide how the mask is expanded on the target: 0 becomes black, 1 becomes
      // white. Other values would spoil the AND.
      const COLORREF oldText = SetTextColor(dst, 0), oldBk = SetBkColor(dst, 0xFFFFFF);
      // For target D and image S, an opaque pixel goes through ((D xor S) and 0) xor S = S, a
      // transparent one through ((D xor S) and all ones) xor S = D. The three calls need the same
      // rectangles and this order.
      StretchBlt(dst, Rect.Left, Rect.Top, w, h, src, 0, 0, FWidth, FHeight, SRCINVERT);
      StretchBlt(dst, Rect.Left, Rect.Top, w, h, maskDC, 0, 0, FWidth, FHeight, SRCAND);
      StretchBlt(dst, Rect.Left, Rect.Top, w, h, src, 0, 0, FWidth, FHeight, SRCINVERT);
      SetTextColor(dst, oldText);
      SetBkColor(dst, oldBk);
    }
    // Only after the inner block, when the mask is no longer selected.
    DeleteObject(mask);
  } else if (mono) {
    // A 1-bit image takes the target's text and background colours, so black and white are set for
    // the copy and then put back.
    const COLORREF oldText = SetTextColor(dst, 0), oldBk = SetBkColor(dst, 0xFFFFFF);
    StretchBlt(dst, Rect.Left, Rect.Top, w, h, src, 0, 0, FWidth, FHeight, DWORD(ACanvas->CopyMode()));
    SetTextColor(dst, oldText);
    SetBkColor(dst, oldBk);
  } else {
    StretchBlt(dst, Rect.Left, Rect.Top, w, h, src, 0, 0, FWidth, FHeight, DWORD(ACanvas->CopyMode()));
  }
  SetStretchBltMode(dst, oldMode);
}

// Builds a complete file with rows bottom first, the form DecodeBmp reads. A dormant image returns
// its bytes as they are. Device bitmaps are written with 1 or 24 bits; DIBs keep their format.
std::vector<std::uint8_t> TBitmap::SaveToBytes() {
  if (!FHandle) return FDormant;
  if (Empty()) return {};
  const bool mono = Monochrome();
  const TPixelFormat pf = FPixelFormat == pfDevice ? (mono ? pf1bit : pf24bit) : FPixelFormat;
  const int bpp = BitsOf(pf);
  TDibInfo bi;
  FillHeader(bi, FWidth, FHeight, pf);
  const std::size_t stride = Stride(FWidth, bpp);
  // 4 bits need 16 entries of 4 bytes, so 64; 5-6-5 needs its three masks, 12 bytes; the other
  // formats have no table. A 3 x 2 image of 24 bits thus has a head of 54 and two rows of 12, in
  // all 78 bytes.
  const std::size_t tableBytes = bpp <= 8 ? (std::size_t(1) << bpp) * 4 : pf == pf16bit ? 12 : 0;
  const std::size_t head = 14 + sizeof(BITMAPINFOHEADER) + tableBytes;
  std::vector<std::uint8_t> file(head + stride * std::size_t(FHeight));
  std::uint8_t* bits = file.data() + head;
  if (FBits) {
    GdiFlush();
    // The rows through the system, which knows their order: a DIB taken over may
    // hold its top row first, which its description (GetObject) does not tell. The
    // canvas keeps its DC: a caller may still be drawing through it.
    TDibInfo rows = bi;
    // GetDIBits may write to the header and table it is given, hence the copy in rows. If it does
    // not deliver every row, they are copied from memory in the order FTopDown tells.
    if (GetDIBits(DisplayDC(), FHandle, 0, UINT(FHeight), bits, reinterpret_cast<BITMAPINFO*>(&rows), DIB_RGB_COLORS) !=
        FHeight)
      for (int y = 0; y < FHeight; ++y) {
        const int from = FTopDown ? FHeight - 1 - y : y;
        std::memcpy(bits + std::size_t(y) * stride, static_cast<std::uint8_t*>(FBits) + std::size_t(from) * stride, stride);
      }
    // Reads the image's real colours over the default ones that FillHeader put there.
    if (bpp <= 8) WithImageDC([&](HDC dc) { GetDIBColorTable(dc, 0, 1u << bpp, bi.Colors); });
  } else {
    // GetDIBits wants the bitmap out of any DC, so the canvas lets go of it unless it is locked.
    if (FCanvas && FCanvas->LockCount() == 0) FreeContext();
    GetDIBits(DisplayDC(), FHandle, 0, UINT(FHeight), bits, reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS);
    bi.Header.biSize = sizeof(BITMAPINFOHEADER);
  }
  bi.Header.biSizeImage = DWORD(stride * std::size_t(FHeight));
  BITMAPFILEHEADER fh{};
  // Stored low byte first, this gives the letters B and M that DecodeBmp looks for.
  fh.bfType = 0x4D42;
  fh.bfSize = DWORD(file.size());
  fh.bfOffBits = DWORD(head);
  std::memcpy(file.data(), &fh, 14);
  std::memcpy(file.data() + 14, &bi.Header, sizeof(BITMAPINFOHEADER));
  std::memcpy(file.data() + 14 + sizeof(BITMAPINFOHEADER), bi.Colors, tableBytes);
  return file;
}

// Decoding comes first, so a damaged file throws while the present image is still whole. The
// bitmap takes on the file's format, and no bytes at all empty it.
void TBitmap::LoadFromBytes(const std::uint8_t* Data, std::size_t Size) {
  if (Size == 0) {
    Assign(nullptr);
    return;
  }
  TDecoded d = DecodeBmp(Data, Size);
  NewImage(TImage{d.Handle, d.Bits}, d.Format, false);
  FWidth = d.Width;
  FHeight = d.Height;
  Changed(this);
}

void TBitmap::LoadFromStream(TStream* Stream) {
  std::vector<std::uint8_t> data = ReadGraphicData(Stream);
  LoadFromBytes(data.data(), data.size());
}

// An empty bitmap writes nothing, which LoadFromStream reads back as empty if the stream ends
// there.
void TBitmap::SaveToStream(TStream* Stream) {
  std::vector<std::uint8_t> data = SaveToBytes();
  if (!data.empty()) Stream->WriteBuffer(data.data(), std::int32_t(data.size()));
}

// Reads a 4-byte length and then just that many bytes, so other data may follow in the stream.
void TBitmap::ReadData(TStream* Stream) {
  std::int32_t size = 0;
  Stream->ReadBuffer(&size, 4);
  // ReadGraphicData would take a negative count as "the rest of the stream", so it has to be
  // stopped here.
  if (size < 0) throw EInvalidGraphic(LoadResString(&SInvalidBitmap));
  std::vector<std::uint8_t> data = ReadGraphicData(Stream, size);
  LoadFromBytes(data.data(), data.size());
}

// Counterpart of ReadData: the length is written even when it is 0, so an empty bitmap can be read
// back.
void TBitmap::WriteData(TStream* Stream) {
  std::vector<std::uint8_t> data = SaveToBytes();
  const std::int32_t size = std::int32_t(data.size());
  Stream->WriteBuffer(&size, 4);
  if (size > 0) Stream->WriteBuffer(data.data(), size);
}
