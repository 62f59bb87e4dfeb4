// How a text reads on what is under it, measured on a capture: the ground is
// the most common colour of the text's rectangle, the text the pixel that
// stands out most from it, and their contrast the ratio the accessibility
// guidelines use (4.5:1 for body text). Around a control, the ground of its
// parent just outside it tells whether the control wears a patch of
// another shade.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "support/WindowCapture.h"

namespace test_support {

// The relative luminance of a colour 0x00RRGGBB (sRGB).
inline double Luminance(uint32_t c) {
  const auto channel = [](uint32_t v) {
    const double s = double(v & 0xFF) / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c >> 16) + 0.7152 * channel(c >> 8) + 0.0722 * channel(c);
}
// 1 for one colour, 21 for black on white.
inline double ContrastRatio(uint32_t a, uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// Two grounds a person sees as one: within a few steps in every channel.
inline bool SameShade(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 6) return false;
  return true;
}

inline RECT Clipped(RECT r, const vamire_test::Capture& cap) {
  return RECT{std::max(0L, r.left), std::max(0L, r.top), std::min(LONG(cap.Width), r.right),
              std::min(LONG(cap.Height), r.bottom)};
}

// The most common colour of `r` (0 for an empty one), and how many pixels of it there are.
inline std::pair<uint32_t, int> Commonest(const vamire_test::Capture& cap, RECT r, RECT hole = RECT{}) {
  r = Clipped(r, cap);
  std::map<uint32_t, int> counts;
  for (LONG y = r.top; y < r.bottom; ++y)
    for (LONG x = r.left; x < r.right; ++x)
      if (!(x >= hole.left && x < hole.right && y >= hole.top && y < hole.bottom)) ++counts[cap.At(int(x), int(y))];
  std::pair<uint32_t, int> best{0, 0};
  for (const auto& [pixel, n] : counts)
    if (n > best.second) best = {pixel, n};
  return best;
}

struct TTextLook {
  uint32_t Ground = 0;
  uint32_t Text = 0;
  double Contrast = 1;
};
// The text of a rectangle against its ground.
inline TTextLook ReadText(const vamire_test::Capture& cap, RECT area) {
  TTextLook look;
  look.Ground = Commonest(cap, area).first;
  look.Text = look.Ground;
  area = Clipped(area, cap);
  for (LONG y = area.top; y < area.bottom; ++y)
    for (LONG x = area.left; x < area.right; ++x) {
      const uint32_t p = cap.At(int(x), int(y));
      const double c = ContrastRatio(p, look.Ground);
      if (c > look.Contrast) look = {look.Ground, p, c};
    }
  return look;
}

// The ground of a band `width` pixels wide just outside `area`, inside `limit`.
inline uint32_t GroundAround(const vamire_test::Capture& cap, RECT area, RECT limit, int width = 3) {
  RECT band{std::max(limit.left, area.left - width), std::max(limit.top, area.top - width),
            std::min(limit.right, area.right + width), std::min(limit.bottom, area.bottom + width)};
  return Commonest(cap, band, area).first;
}

}  // namespace test_support
