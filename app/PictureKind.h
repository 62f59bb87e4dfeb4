// What kind of picture a file holds, told from its first bytes rather than
// from its name: a JPEG saved as "x.png" is still read as a JPEG, and a
// file that is no picture is known before any decoder sees it.
#pragma once

#include <cstddef>
#include <cstdint>

enum class TPictureKind { Unknown, Jpeg, Png, Bmp, Icon };

// The kind whose signature `data` starts with; Unknown for anything else,
// a short or empty start included.
TPictureKind PictureKindOf(const std::uint8_t* data, std::size_t size);

// Bytes PictureKindOf needs to tell every kind.
constexpr std::size_t PictureSignatureSize = 8;
