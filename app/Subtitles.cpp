/*
 * Turns coordinates, intervals, colours and text into the answers a subtitle window needs, and
 * carries its settings to and from a store. Both vertical-text functions find surrogate pairs
 * through PairAt, so they agree on what one character is. Displayed text is stored through
 * EncodeSubtitleText and read back through DecodeSubtitleText, so a change to one needs its
 * counterpart in the other.
 */
#include "Subtitles.h"

#include <algorithm>

#include "SysUtils.h"

int SubtitleHitTest(const TPoint& p, const TRect& w, int def) {
  const int L = w.Left, T = w.Top, W = w.Right - w.Left, H = w.Bottom - w.Top;
  const bool right = p.X >= L + W - 2, left = p.X <= L + 2, top = p.Y <= T + 2, bottom = p.Y >= T + H - 2;
  // Corners go before edges, as a corner point also meets both edge tests and would otherwise
  // resize one side only. With Left 100 and Right 500, right holds from X 498 and left up to 102.
  if (right && bottom) return shBottomRight;
  if (left && bottom) return shBottomLeft;
  if (left && top) return shTopLeft;
  if (right && top) return shTopRight;
  if (p.X >= L && left) return shLeft;
  if (right) return shRight;
  if (top) return shTop;
  if (bottom) return shBottom;
  if (p.X >= L && p.Y <= T + 50) return shCaption;
  return def;
}

TColor SubtitleKeyColor(TColor text, TColor background) {
  switch (text) {
    case clRed: return clMaroon;
    case clGreen: return clTeal;
    case clYellow: return clWhite;
    case clBlue: return clNavy;
    case clWhite: return clCream;
    default: return background;
  }
}

int MarqueeScrollSize(int workAreaWidth) { return std::max(1, workAreaWidth / 600); }

TMarqueeMotion MarqueeMotion(int interval) {
  if (interval < 1) return {};
  return {true, std::min(interval, 65535)};
}

int VerticalTimerInterval(int interval) { return std::clamp(interval, 0, 65535) + 10; }

int VerticalScrollStep(int workAreaHeight) { return std::max(1, workAreaHeight / 300); }

// Halving comes last so an odd line height loses at most half a pixel in all: 5 characters of 33
// give 82, not 80.
int VerticalScrollHeight(int characters, int lineHeight) { return characters * lineHeight / 2; }

int VerticalNextTop(int top, int step, int scrollHeight, int clientHeight) {
  top -= step;
  // With scroll height 100 and step 3, a top of -96 moves to -99 and stays, while -98 reaches -101
  // and restarts at clientHeight.
  return top + scrollHeight <= 0 ? clientHeight : top;
}

namespace {

// A half without its partner, or one at the end of the text, is no pair and counts as a character
// by itself.
bool PairAt(const String& text, size_t i) {
  return i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] >= 0xDC00 &&
         text[i + 1] <= 0xDFFF;
}

}  // namespace

String VerticalSubtitleText(const String& text) {
  String out;
  for (size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (PairAt(text, i)) out += text[++i];
    out += L'\n';
  }
  return out;
}

int SubtitleCharacterCount(const String& text) {
  int n = 0;
  for (size_t i = 0; i < text.size(); ++i, ++n)
    if (PairAt(text, i)) ++i;
  return n;
}

const std::vector<TSubtitleColor>& SubtitleBackgroundColors() {
  static const std::vector<TSubtitleColor> colors = {
      {clBlack, L"clBlack"},     {clMaroon, L"clMaroon"}, {clGreen, L"clGreen"},     {clOlive, L"clOlive"},
      {clNavy, L"clNavy"},       {clPurple, L"clPurple"}, {clTeal, L"clTeal"},       {clGray, L"clGray"},
      {clSilver, L"clSilver"},   {clRed, L"clRed"},       {clLime, L"clLime"},       {clYellow, L"clYellow"},
      {clBlue, L"clBlue"},       {clFuchsia, L"clFuchsia"}, {clAqua, L"clAqua"},     {clWhite, L"clWhite"},
      {clSkyBlue, L"clSkyBlue"}, {clCream, L"clCream"},
  };
  return colors;
}

namespace {
const wchar_t* const Section = L"subtitle";
}

TSubtitleSettings ReadSubtitleSettings(ISettingsStore& store, const TSubtitleSettings& current) {
  TSubtitleSettings s;
  // A stored text goes through the decoding; the dialog's own default is taken as it is.
  const String text = store.ReadString(Section, L"displaytext", EncodeSubtitleText(current.DisplayText));
  // The default was encoded too, so this decoding restores it; unencoded, a current text C:\new
  // would come back with a line break after the colon.
  s.DisplayText = DecodeSubtitleText(text);
  s.FontName = store.ReadString(Section, L"fontname", current.FontName);
  s.ColorName = store.ReadString(Section, L"colorname", current.ColorName);
  s.FontSize = ReadSettingInteger(store, Section, L"fontsize", current.FontSize);
  // A size of 0 or 721 is replaced by current's, not clamped to the nearest limit.
  if (s.FontSize < SmallestSubtitleFontSize || s.FontSize > LargestSubtitleFontSize) s.FontSize = current.FontSize;
  // s is still fresh here, so these defaults are its member initialisers and not current's values.
  s.BgColorName = store.ReadString(Section, L"bgcolorname", s.BgColorName);
  s.Interval = store.ReadString(Section, L"interval", s.Interval);
  s.Transparent = ReadSettingBool(store, Section, L"istranp", s.Transparent);
  return s;
}

void WriteSubtitleSettings(ISettingsStore& store, const TSubtitleSettings& s) {
  store.WriteString(Section, L"displaytext", EncodeSubtitleText(s.DisplayText));
  store.WriteString(Section, L"fontname", s.FontName);
  store.WriteString(Section, L"colorname", s.ColorName);
  WriteSettingInteger(store, Section, L"fontsize", s.FontSize);
  store.WriteString(Section, L"bgcolorname", s.BgColorName);
  store.WriteString(Section, L"interval", s.Interval);
  WriteSettingBool(store, Section, L"istranp", s.Transparent);
}

String EncodeSubtitleText(const String& text) {
  String out;
  auto isBreak = [&](size_t i) { return i < text.size() && (text[i] == L'\r' || text[i] == L'\n'); };
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (isBreak(i)) {
      if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
      out += L"\\n";
    } else if (c == L'\\') {
      // Only a backslash the reader would take as the start of an escape is doubled.
      const bool escapeFollows = isBreak(i + 1) || (i + 1 < text.size() && (text[i + 1] == L'n' || text[i + 1] == L'\\'));
      // A backslash before a real break is doubled too, since that break becomes \n: left single,
      // the three characters \\n would decode as a backslash and the letter n.
      out += escapeFollows ? L"\\\\" : L"\\";
    } else {
      out += c;
    }
  }
  return out;
}

String DecodeSubtitleText(const String& stored) {
  String out;
  for (size_t i = 0; i < stored.size(); ++i) {
    if (stored[i] == L'\r' || stored[i] == L'\n') {
      // No file line holds one, but a text handed in otherwise may: a break as the memo keeps it.
      if (stored[i] == L'\r' && i + 1 < stored.size() && stored[i + 1] == L'\n') ++i;
      out += L"\r\n";
    } else if (stored[i] == L'\\' && i + 1 < stored.size() && stored[i + 1] == L'n') {
      out += L"\r\n";
      ++i;
    } else if (stored[i] == L'\\' && i + 1 < stored.size() && stored[i + 1] == L'\\') {
      out += L'\\';
      // Skipping the second backslash stops it from starting an escape of its own: stored \\n
      // yields a backslash and n, not a break.
      ++i;
    } else {
      out += stored[i];
    }
  }
  return out;
}
