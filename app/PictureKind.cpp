#include "PictureKind.h"

#include <cstring>

namespace {

bool StartsWith(const std::uint8_t* data, std::size_t size, const char* signature, std::size_t length) {
  return size >= length && std::memcmp(data, signature, length) == 0;
}

}  // namespace

TPictureKind PictureKindOf(const std::uint8_t* data, std::size_t size) {
  if (!data) return TPictureKind::Unknown;
  if (StartsWith(data, size, "\xFF\xD8\xFF", 3)) return TPictureKind::Jpeg;
  if (StartsWith(data, size, "\x89PNG\r\n\x1A\n", 8)) return TPictureKind::Png;
  // A bitmap file's header is 14 bytes before the info header it names.
  if (StartsWith(data, size, "BM", 2) && size >= 14) return TPictureKind::Bmp;
  // An icon directory: reserved 0, type 1, at least one image.
  if (StartsWith(data, size, "\0\0\1\0", 4) && size >= 6 && (data[4] | data[5]) != 0) return TPictureKind::Icon;
  return TPictureKind::Unknown;
}
