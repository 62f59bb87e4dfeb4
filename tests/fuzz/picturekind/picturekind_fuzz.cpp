// The kind of picture a file's first bytes name: any input gives one answer,
// the same for the input and for the input with more bytes after the
// signature, and a kind only where its signature is there.
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "PictureKind.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TPictureKind kind = PictureKindOf(data, size);
  std::vector<uint8_t> longer(data, data + size);
  longer.push_back(0x5A);
  fuzz::Check(kind == TPictureKind::Unknown || PictureKindOf(longer.data(), longer.size()) == kind,
              "a kind that more bytes after the start change");
  switch (kind) {
    case TPictureKind::Jpeg:
      fuzz::Check(size >= 3 && data[0] == 0xFF && data[1] == 0xD8, "a JPEG without its start marker");
      break;
    case TPictureKind::Png:
      fuzz::Check(size >= 8 && std::memcmp(data, "\x89PNG", 4) == 0, "a PNG without its signature");
      break;
    case TPictureKind::Bmp:
      fuzz::Check(size >= 14 && data[0] == 'B' && data[1] == 'M', "a bitmap without its file header");
      break;
    case TPictureKind::Icon:
      fuzz::Check(size >= 6 && data[2] == 1, "an icon without its directory");
      break;
    case TPictureKind::Unknown:
      break;
  }
  return 0;
}
