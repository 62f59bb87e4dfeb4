/*
 * Reads, converts and saves logo images, turning a failed decode or write into false or null. An
 * import goes through ReadLogoPicture, which picks the decoder from the file's bytes and hands
 * back a JPEG the caller owns; SaveLogoPicture can then put that JPEG on disk.
 */
#include "LogoPictures.h"

#include <windows.h>

#include "Graphics.h"
#include "Jpeg.h"
#include "PictureKind.h"
#include "Streams.h"
#include "Streams_win.h"
#include "SysUtils.h"

namespace {

// The graphic class that decodes `kind`; null for a kind this console
// cannot decode now (PNG without GDI+).
TGraphicClass GraphicClassOf(TPictureKind kind) {
  switch (kind) {
    case TPictureKind::Png:
      return GraphicClassForExtension(L"png");
    case TPictureKind::Bmp:
      return TBitmap::StaticClass();
    case TPictureKind::Icon:
      return TIcon::StaticClass();
    default:
      return nullptr;
  }
}

}  // namespace

bool LoadReadablePicture(TPicture* picture, const String& file) {
  if (file.empty() || !FileExists(file)) return false;
  try {
    picture->LoadFromFile(file);
  } catch (const Exception&) {
    return false;
  }
  return true;
}

std::unique_ptr<TJPEGImage> ReadLogoPicture(const String& file) {
  if (file.empty() || !FileExists(file)) return nullptr;
  try {
    std::vector<std::uint8_t> data;
    {
      // The inner scope closes the file once its bytes are in memory, so it is not held open
      // during decoding.
      TFileStream stream(file, fmOpenRead | fmShareDenyWrite);
      data = ReadGraphicData(&stream);
    }
    const TPictureKind kind = PictureKindOf(data.data(), data.size());
    auto logo = std::make_unique<TJPEGImage>();
    if (kind == TPictureKind::Jpeg) {
      logo->LoadFromBytes(data.data(), data.size());
      // A JPEG returns before the redraw below, which would compress it a second time.
      return logo->Empty() ? nullptr : std::move(logo);
    }
    TGraphicClass cls = GraphicClassOf(kind);
    if (!cls) return nullptr;
    std::unique_ptr<TGraphic> picture(static_cast<TGraphic*>(cls->Create()));
    TMemoryStream bytes;
    bytes.WriteBuffer(data.data(), std::int32_t(data.size()));
    // Writing leaves the position at the end of the stream; without the rewind the decoder would
    // find nothing to read.
    bytes.SetPosition(0);
    picture->LoadFromStream(&bytes);
    if (picture->Empty()) return nullptr;
    // Transparent parts show the white the logo's place is painted in.
    TBitmap flat;
    flat.SetPixelFormat(pf24bit);
    flat.SetSize(picture->Width(), picture->Height());
    flat.Canvas()->Brush()->SetColor(clWhite);
    flat.Canvas()->FillRect(TRect{0, 0, flat.Width(), flat.Height()});
    flat.Canvas()->Draw(0, 0, picture.get());
    logo->Assign(&flat);
    return logo->Empty() ? nullptr : std::move(logo);
  } catch (const Exception&) {
    return nullptr;
  }
}

bool SaveLogoPicture(TJPEGImage* logo, const String& file) {
  // The part file lies in the target's own folder, so the move below stays on one volume, which it
  // must without MOVEFILE_COPY_ALLOWED.
  const String part = file + L".part";
  try {
    logo->SaveToFile(part);
  } catch (const Exception&) {
    DeleteFileW(part.c_str());
    return false;
  }
  // Until this move succeeds the old file is untouched; on failure only the part file is removed.
  if (MoveFileExW(part.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  DeleteFileW(part.c_str());
  return false;
}

String UnreadableLogoMessage(int language) {
  if (language == 1)
    return L"This file is no picture the console can read (JPEG, PNG, BMP or ICO). The picture was not imported.";
  return L"无法读取此文件：它不是控制台可读的图片（JPEG、PNG、BMP 或 ICO），图片未导入。";
}
