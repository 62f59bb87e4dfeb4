/*
 * Converts between JPEG data and a 24-bit bitmap through libjpeg, keeping the compressed bytes in
 * FData beside the decoded picture in FBitmap. LoadFromStream, ReadData and Compress end in
 * LoadFromBytes, which decodes first and replaces both fields only once the new bitmap is filled.
 * Saving writes FData as it stands, so a loaded picture is not compressed again. Library errors
 * come back by longjmp to Decode or Encode, which answer false, and the calling method then throws
 * EJPEG with the library's message.
 */
#include "Jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Streams.h"

extern "C" {
#include <jpeglib.h>
#include <jerror.h>
}

namespace {

// Pictures beyond this many pixels are refused before any memory is taken.
constexpr unsigned long kMaxPixels = 64ul << 20;

struct TErrorManager {
  // Must stay the first member: the library holds only a pointer to Pub, and ErrorExit casts that
  // pointer back to the whole struct.
  jpeg_error_mgr Pub;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

// libjpeg would end the process here; instead control goes back to the
// decoder's setjmp with the library's message kept.
extern "C" void ErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<TErrorManager*>(cinfo->err);
  cinfo->err->format_message(cinfo, err->Message);
  std::longjmp(err->Jump, 1);
}

// Warnings that mean the data is damaged or cut short end the decoding; the
// rest (stray bytes between markers and the like) are let through.
extern "C" void EmitMessage(j_common_ptr cinfo, int level) {
  // Level -1 marks a warning; trace messages have levels from 0 up and are dropped.
  if (level != -1) return;
  switch (cinfo->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
      ErrorExit(cinfo);
      break;
    default:
      break;
  }
}

struct TPixels {
  int Width = 0;
  int Height = 0;
  bool Grayscale = false;
  std::vector<std::uint8_t> Bgr;  // rows top first, 3 bytes a pixel
};

// Decodes into px. Between setjmp and the library's longjmp this frame holds
// no object with a destructor; px is the caller's.
bool Decode(const std::uint8_t* data, std::size_t size, TPixels& px, TErrorManager& err) {
  jpeg_decompress_struct cinfo;
  // Zeroed so that jpeg_destroy_decompress finds a null memory manager and does nothing if
  // jpeg_create_decompress itself fails.
  std::memset(&cinfo, 0, sizeof cinfo);
  cinfo.err = jpeg_std_error(&err.Pub);
  err.Pub.error_exit = ErrorExit;
  err.Pub.emit_message = EmitMessage;
  err.Message[0] = 0;
  // Set before the first library call that can fail. The direct call gives 0 and goes on; a
  // longjmp from ErrorExit arrives here with 1.
  if (setjmp(err.Jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  // The header alone gives the size, so this check comes before the pixel buffer is allocated.
  // 8192 x 8192 is exactly the limit and passes; 8192 x 8193 is refused.
  if (cinfo.image_width == 0 || cinfo.image_height == 0 ||
      static_cast<unsigned long>(cinfo.image_width) * cinfo.image_height > kMaxPixels) {
    std::snprintf(err.Message, sizeof err.Message, "JPEG image is too large (%ux%u)", unsigned(cinfo.image_width),
                  unsigned(cinfo.image_height));
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  // The library turns YCCK into CMYK but neither of them into RGB, so these pictures are taken as
  // CMYK and converted in the loop below. Grayscale is expanded to RGB by the library.
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  px.Grayscale = cinfo.jpeg_color_space == JCS_GRAYSCALE;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const int w = int(cinfo.output_width), h = int(cinfo.output_height), channels = cinfo.output_components;
  try {
    px.Bgr.assign(std::size_t(w) * std::size_t(h) * 3, 0);
  } catch (...) {
    jpeg_destroy_decompress(&cinfo);
    throw;
  }
  px.Width = w;
  px.Height = h;
  JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                               JDIMENSION(w * channels), 1);
  // Adobe writes CMYK inverted; without its marker the values are plain.
  const bool inverted = cinfo.saw_Adobe_marker;
  while (cinfo.output_scanline < cinfo.output_height) {
    // Read before jpeg_read_scanlines, which advances output_scanline.
    const int y = int(cinfo.output_scanline);
    if (jpeg_read_scanlines(&cinfo, row, 1) != 1) break;
    std::uint8_t* out = px.Bgr.data() + std::size_t(y) * std::size_t(w) * 3;
    const JSAMPLE* in = row[0];
    for (int x = 0; x < w; ++x, out += 3) {
      if (cmyk) {
        const int c = in[x * 4], m = in[x * 4 + 1], ye = in[x * 4 + 2], k = in[x * 4 + 3];
        // Both forms give the same colour. Inverted, v = 200 and k = 128 give 200 * 128 / 255 =
        // 100; the plain values 55 and 127 give (255 - 55) * (255 - 127) / 255 = 100 as well.
        auto channel = [&](int v) {
          return std::uint8_t(inverted ? v * k / 255 : (255 - v) * (255 - k) / 255);
        };
        // Blue comes first in the output and is the complement of yellow; green pairs with magenta
        // and red with cyan.
        out[0] = channel(ye);
        out[1] = channel(m);
        out[2] = channel(c);
      } else {
        out[0] = in[x * 3 + 2];
        out[1] = in[x * 3 + 1];
        out[2] = in[x * 3];
      }
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

// Encodes px (rows top first, 3 bytes a pixel, blue first) at `quality`.
// The library's buffer is kept in `out` between the calls, so a longjmp
// leaves nothing of this frame to clean; the caller frees it.
struct TEncoded {
  unsigned char* Data = nullptr;
  unsigned long Size = 0;
};

bool Encode(const TPixels& px, int quality, TEncoded& out, TErrorManager& err) {
  jpeg_compress_struct cinfo;
  std::memset(&cinfo, 0, sizeof cinfo);
  cinfo.err = jpeg_std_error(&err.Pub);
  err.Pub.error_exit = ErrorExit;
  err.Message[0] = 0;
  if (setjmp(err.Jump)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &out.Data, &out.Size);
  cinfo.image_width = JDIMENSION(px.Width);
  cinfo.image_height = JDIMENSION(px.Height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so it is set before this call; the quality comes after
  // it, as the defaults would overwrite it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                               JDIMENSION(px.Width * 3), 1);
  while (cinfo.next_scanline < cinfo.image_height) {
    const std::uint8_t* in = px.Bgr.data() + std::size_t(cinfo.next_scanline) * std::size_t(px.Width) * 3;
    for (int x = 0; x < px.Width; ++x) {
      // Swaps blue-first pixels to the red-first order that JCS_RGB expects.
      row[0][x * 3] = in[x * 3 + 2];
      row[0][x * 3 + 1] = in[x * 3 + 1];
      row[0][x * 3 + 2] = in[x * 3];
    }
    jpeg_write_scanlines(&cinfo, row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

}  // namespace

TJPEGImage::TJPEGImage() : FBitmap(new TBitmap) {}

TJPEGImage::~TJPEGImage() { delete FBitmap; }

int TJPEGImage::Width() { return FBitmap->Width(); }
int TJPEGImage::Height() { return FBitmap->Height(); }

void TJPEGImage::LoadFromBytes(const std::uint8_t* Data, std::size_t Size) {
  TPixels px;
  TErrorManager err;
  if (!Decode(Data, Size, px, err)) {
    const std::string text(err.Message);
    throw EJPEG(String(text.begin(), text.end()));
  }
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf24bit);
  bitmap->SetSize(px.Width, px.Height);
  // Copied row by row, because rows in px are packed while a bitmap's scan lines may be padded.
  for (int y = 0; y < px.Height; ++y)
    std::memcpy(bitmap->ScanLine(y), px.Bgr.data() + std::size_t(y) * std::size_t(px.Width) * 3,
                std::size_t(px.Width) * 3);
  delete FBitmap;
  FBitmap = bitmap.release();
  FData.assign(Data, Data + Size);
  FGrayscale = px.Grayscale;
  Changed(this);
}

void TJPEGImage::LoadFromStream(TStream* Stream) {
  std::vector<std::uint8_t> data = ReadGraphicData(Stream);
  LoadFromBytes(data.data(), data.size());
}

void TJPEGImage::SaveToStream(TStream* Stream) {
  if (!FData.empty()) Stream->WriteBuffer(FData.data(), std::int32_t(FData.size()));
}

// Reads what WriteData stores: a 4-byte length, then that many bytes. Length 0 stands for an empty
// picture and clears this one.
void TJPEGImage::ReadData(TStream* Stream) {
  std::int32_t size = 0;
  Stream->ReadBuffer(&size, 4);
  if (size < 0) throw EJPEG(L"JPEG data length is not valid");
  if (size == 0) {
    Assign(nullptr);
    return;
  }
  std::vector<std::uint8_t> data = ReadGraphicData(Stream, size);
  LoadFromBytes(data.data(), data.size());
}

void TJPEGImage::WriteData(TStream* Stream) {
  const std::int32_t size = std::int32_t(FData.size());
  Stream->WriteBuffer(&size, 4);
  if (size > 0) Stream->WriteBuffer(FData.data(), size);
}

void TJPEGImage::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (!Empty()) ACanvas->StretchDraw(Rect, FBitmap);
}

// Null clears the picture and a bitmap is compressed. Another JPEG is copied with its data and its
// pixels, so nothing is decoded or compressed again and no quality is lost.
void TJPEGImage::Assign(TPersistent* Source) {
  if (!Source) {
    FData.clear();
    FBitmap->Assign(nullptr);
    FGrayscale = false;
    Changed(this);
    return;
  }
  if (auto* bitmap = dynamic_cast<TBitmap*>(Source)) {
    Compress(bitmap);
    return;
  }
  auto* jpeg = dynamic_cast<TJPEGImage*>(Source);
  if (!jpeg) {
    inherited::Assign(Source);
    return;
  }
  if (jpeg == this) return;
  FData = jpeg->FData;
  FBitmap->Assign(jpeg->FBitmap);
  FGrayscale = jpeg->FGrayscale;
  Changed(this);
}

void TJPEGImage::AssignTo(TPersistent* Dest) {
  if (auto* bitmap = dynamic_cast<TBitmap*>(Dest)) {
    bitmap->Assign(FBitmap);
    return;
  }
  inherited::AssignTo(Dest);
}

void TJPEGImage::Compress(TBitmap* Source) {
  if (Source->Empty()) {
    Assign(nullptr);
    return;
  }
  TBitmap copy;
  copy.Assign(Source);
  // The format is changed on a copy, so the caller's bitmap keeps its own.
  copy.SetPixelFormat(pf24bit);
  TPixels px;
  px.Width = copy.Width();
  px.Height = copy.Height();
  px.Bgr.resize(std::size_t(px.Width) * std::size_t(px.Height) * 3);
  for (int y = 0; y < px.Height; ++y)
    std::memcpy(px.Bgr.data() + std::size_t(y) * std::size_t(px.Width) * 3, copy.ScanLine(y),
                std::size_t(px.Width) * 3);
  TEncoded out;
  TErrorManager err;
  const bool done = Encode(px, FCompressionQuality, out, err);
  std::vector<std::uint8_t> data;
  if (done) data.assign(out.Data, out.Data + out.Size);
  // The library allocates this buffer with malloc, hence free. It is released before the throw
  // below, on success and failure alike; a null pointer does no harm.
  std::free(out.Data);
  if (!done) {
    const std::string text(err.Message);
    throw EJPEG(String(text.begin(), text.end()));
  }
  // Read back, so the picture shows what the data holds.
  LoadFromBytes(data.data(), data.size());
}
