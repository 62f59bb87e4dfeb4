// The mend of a cut settings file held to its rule on files made here, the
// way real files come: a last good copy (8-bit or UTF-16, either line end)
// with two sections of one name, a key twice in a section, like lines in
// several sections and keys before the first header; another program's
// edits of it (a value changed, a line added, a key removed, a name in
// another case); then a cut: at any byte (the file's start too), with zeros
// after it or not, zeros over a stretch inside it, over a header, right
// after the CR of a line break, two stretches of zeros, zeros and a begun
// end, or whole lines deleted by hand.
//
// The rule is simple and is checked as it reads: what the mended file
// reads, as the platform reads it (the first section of a name, the first
// key of a name in it), is what the file's whole lines read, plus every key
// of the last good copy that reading lacks, with the copy's value; the
// whole lines stand in the mended file in their order, and every other line
// of it is a header or key line of the last good copy. The whole lines are
// found here on their own, from their definition: no zero touches the line
// (inside it, right after its text, or right after the CR of its break), it
// is not a last line the cut began, and no touched line before it in its
// section may have been or held a header, its zeros any characters.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Settings.h"

namespace app_test {

using TUnits = std::u16string;

inline char16_t FoldUnit(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; }
inline TUnits FoldUnits(TUnits s) {
  for (char16_t& c : s) c = FoldUnit(c);
  return s;
}
inline bool BlankUnit(char16_t c) { return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == 0x1A; }
inline TUnits TrimUnits(const TUnits& s) {
  size_t b = 0, e = s.size();
  while (b < e && BlankUnit(s[b])) ++b;
  while (e > b && BlankUnit(s[e - 1])) --e;
  return s.substr(b, e - b);
}

enum class TIniEncoding { Bytes, Utf16Le, Utf16Be };

// A file's units after its byte-order mark (8-bit bytes as they are), and
// the zero characters that end it, which are not among them. A UTF-16
// file's odd last byte counts as a zero when it is one, else as half a unit.
struct TFileUnits {
  TUnits Units;
  TIniEncoding Encoding = TIniEncoding::Bytes;
  std::string Mark;
  size_t Zeros = 0;
  bool HalfUnit = false;
};

inline TFileUnits UnitsOfFile(const std::string& bytes) {
  TFileUnits f;
  size_t at = 0;
  if (bytes.compare(0, 2, "\xFF\xFE") == 0) f.Encoding = TIniEncoding::Utf16Le, at = 2;
  else if (bytes.compare(0, 2, "\xFE\xFF") == 0) f.Encoding = TIniEncoding::Utf16Be, at = 2;
  else if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) at = 3;
  f.Mark = bytes.substr(0, at);
  if (f.Encoding == TIniEncoding::Bytes) {
    for (; at < bytes.size(); ++at) f.Units.push_back(static_cast<unsigned char>(bytes[at]));
  } else {
    for (; at + 1 < bytes.size(); at += 2) {
      const char16_t a = static_cast<unsigned char>(bytes[at]), b = static_cast<unsigned char>(bytes[at + 1]);
      f.Units.push_back(f.Encoding == TIniEncoding::Utf16Le ? char16_t(a | b << 8) : char16_t(b | a << 8));
    }
    if (at < bytes.size()) {
      if (bytes[at] == 0) ++f.Zeros;
      else f.HalfUnit = true;
    }
  }
  if (!f.HalfUnit)
    while (!f.Units.empty() && f.Units.back() == 0) {
      f.Units.pop_back();
      ++f.Zeros;
    }
  return f;
}

// A line of units: its text and its break, as the platform splits lines.
struct TUnitLine {
  TUnits Text, Break;
};

inline std::vector<TUnitLine> SplitUnits(const TUnits& units) {
  std::vector<TUnitLine> lines;
  for (size_t at = 0; at < units.size();) {
    size_t end = at;
    while (end < units.size() && units[end] != u'\r' && units[end] != u'\n') ++end;
    size_t next = end;
    if (next < units.size()) next += units.compare(next, 2, u"\r\n") == 0 ? 2 : 1;
    lines.push_back(TUnitLine{units.substr(at, end - at), units.substr(end, next - end)});
    at = next;
  }
  return lines;
}

// A line as the platform reads it.
struct TReadLine {
  enum TKind { Blank, Comment, Header, Key } Kind = Blank;
  TUnits Name;  // folded: a header's section or a key's name
  TUnits Value;
  bool Bare = false;
};

inline TReadLine ReadUnitLine(const TUnits& text) {
  TReadLine read;
  const TUnits line = TrimUnits(text);
  if (line.empty()) return read;
  if (line[0] == u';') {
    read.Kind = TReadLine::Comment;
    return read;
  }
  const size_t close = line.rfind(u']');
  if (line[0] == u'[' && line.size() >= 2 && close != TUnits::npos && close > 0) {
    read.Kind = TReadLine::Header;
    read.Name = FoldUnits(TrimUnits(line.substr(1, close - 1)));
    return read;
  }
  read.Kind = TReadLine::Key;
  const size_t equals = line.find(u'=');
  read.Name = FoldUnits(TrimUnits(line.substr(0, equals)));
  read.Bare = equals == TUnits::npos;
  if (!read.Bare) read.Value = TrimUnits(line.substr(equals + 1));
  return read;
}

// What the profile functions read: the first section of each name and the
// first key of each name in it, names in one case, values without their
// outer blanks; a bare key reads as its mark.
using TIniRead = std::map<std::pair<TUnits, TUnits>, TUnits>;
const TUnits BareValue = u"\xFFFF<bare>";

inline TIniRead ReadLines(const std::vector<TUnits>& lines) {
  TIniRead read;
  std::set<TUnits> sections = {TUnits()};
  TUnits section;
  bool first = true;
  for (const TUnits& text : lines) {
    if (text.find(char16_t(0)) != TUnits::npos) continue;
    const TReadLine line = ReadUnitLine(text);
    if (line.Kind == TReadLine::Header) {
      section = line.Name;
      first = sections.insert(section).second;
    } else if (line.Kind == TReadLine::Key && first) {
      read.emplace(std::make_pair(section, line.Name), line.Bare ? BareValue : line.Value);
    }
  }
  return read;
}

inline std::vector<TUnits> LineTexts(const TUnits& units) {
  std::vector<TUnits> texts;
  for (const TUnitLine& line : SplitUnits(units)) texts.push_back(line.Text);
  return texts;
}

inline TIniRead ReadIni(const std::string& bytes) { return ReadLines(LineTexts(UnitsOfFile(bytes).Units)); }

// Whether a line, its zeros any characters (a line break too), may have
// been or held a header: a "[" or a zero where a line may begin, and a "]"
// or a zero after it. Written plainly: every place a line may begin is tried.
inline bool MayHaveHeldHeader(const TUnits& text) {
  for (size_t start = 0; start <= text.size(); ++start) {
    if (start > 0 && text[start - 1] != 0) continue;
    size_t p = start;
    while (p < text.size() && BlankUnit(text[p])) ++p;
    if (p == text.size() || (text[p] != u'[' && text[p] != 0)) continue;
    for (size_t q = p + 1; q < text.size(); ++q)
      if (text[q] == u']' || text[q] == 0) return true;
  }
  return false;
}

// The last good copy's lines, each with the section it stands in.
struct TSectionedLine {
  TUnits Section;  // folded
  TUnits Text, Break;
};

inline std::vector<TSectionedLine> SectionedLines(const TUnits& units) {
  std::vector<TSectionedLine> lines;
  TUnits section;
  for (const TUnitLine& line : SplitUnits(units)) {
    const TReadLine read = ReadUnitLine(line.Text);
    if (read.Kind == TReadLine::Header && line.Text.find(char16_t(0)) == TUnits::npos) section = read.Name;
    lines.push_back(TSectionedLine{section, line.Text, line.Break});
  }
  return lines;
}

// How a file's last line, without its break, stands to a line of the last
// good copy: 0 neither, 1 its beginning, 2 the same line.
inline int FitOf(const TUnits& tail, const TUnits& line) {
  if (tail.empty() || tail.size() > line.size()) return 0;
  const size_t name = std::min(tail.find(u'='), tail.size());
  for (size_t i = 0; i < tail.size(); ++i)
    if (i < name ? FoldUnit(tail[i]) != FoldUnit(line[i]) : tail[i] != line[i]) return 0;
  return tail.size() == line.size() ? 2 : 1;
}

// What the rule makes of a file against its last good copy: whether it is
// cut, and the lines it keeps whole.
struct TWholeLines {
  bool Cut = false;
  std::vector<TUnits> Kept;
  std::vector<size_t> KeptLines;  // their places among the file's lines
  bool AnythingKept = false;
};

inline TWholeLines WholeLinesOf(const TFileUnits& file, const TFileUnits& good) {
  TWholeLines whole;
  const std::vector<TUnitLine> lines = SplitUnits(file.Units);
  const std::vector<TSectionedLine> goodLines = SectionedLines(good.Units);
  whole.Cut = file.Zeros > 0 || file.HalfUnit;
  std::vector<bool> kept(lines.size(), false);
  std::vector<TUnits> sectionOf(lines.size());
  bool unknown = false;
  TUnits section;
  for (size_t i = 0; i < lines.size(); ++i) {
    const TUnitLine& line = lines[i];
    const bool loneCr = line.Break == u"\r";
    const bool zeroAfter = i + 1 < lines.size() ? !lines[i + 1].Text.empty() && lines[i + 1].Text[0] == 0 : file.Zeros > 0;
    const bool touched = line.Text.find(char16_t(0)) != TUnits::npos || (loneCr && zeroAfter) ||
                         (line.Break.empty() && file.Zeros > 0);
    if (touched) {
      whole.Cut = true;
      if (MayHaveHeldHeader(line.Text)) unknown = true;
      continue;
    }
    const TReadLine read = ReadUnitLine(line.Text);
    if (read.Kind == TReadLine::Header) {
      unknown = false;
      section = read.Name;
    }
    sectionOf[i] = section;
    kept[i] = !unknown;
  }
  // The last line, without its break: begun, or blanks that hold nothing.
  bool blankTail = false;
  if (!lines.empty() && kept.back() && lines.back().Break.empty()) {
    const TUnits& tail = lines.back().Text;
    const TReadLine read = ReadUnitLine(tail);
    if (read.Kind == TReadLine::Blank) {
      blankTail = true;
    } else {
      const bool header = TrimUnits(tail)[0] == u'[';
      TUnits inSection = sectionOf.back();
      if (read.Kind == TReadLine::Header) {
        inSection.clear();
        for (size_t i = lines.size() - 1; i-- > 0;)
          if (kept[i] && ReadUnitLine(lines[i].Text).Kind == TReadLine::Header) {
            inSection = ReadUnitLine(lines[i].Text).Name;
            break;
          }
      }
      int best = 0;
      for (const TSectionedLine& g : goodLines) {
        const bool isHeader = ReadUnitLine(g.Text).Kind == TReadLine::Header;
        if (header ? !isHeader : (isHeader || g.Section != inSection)) continue;
        best = std::max(best, FitOf(tail, g.Text) == 2 ? 3 : FitOf(tail, g.Text));
      }
      if (best == 1) {
        whole.Cut = true;
        kept.back() = false;
      }
    }
  } else if (!lines.empty() && kept.back() && lines.back().Break == u"\r") {
    for (const TSectionedLine& g : goodLines)
      if (g.Break == u"\r\n" && g.Text.size() == lines.back().Text.size() &&
          (g.Text.empty() || FitOf(lines.back().Text, g.Text) == 2))
        whole.Cut = true;
  }
  if (file.Units.empty())
    for (const TSectionedLine& g : goodLines)
      if (ReadUnitLine(g.Text).Kind != TReadLine::Blank && g.Text.find(char16_t(0)) == TUnits::npos) whole.Cut = true;
  if (blankTail && whole.Cut) kept.back() = false;
  for (size_t i = 0; i < lines.size(); ++i)
    if (kept[i]) {
      whole.Kept.push_back(lines[i].Text);
      whole.KeptLines.push_back(i);
      whole.AnythingKept = whole.AnythingKept || ReadUnitLine(lines[i].Text).Kind != TReadLine::Blank;
    }
  return whole;
}

// A line of a file made here.
struct TIniLine {
  enum TKind { Header, Key, Comment, Blank } Kind = Blank;
  TUnits Text;
};

struct TIniFile {
  std::vector<TIniLine> Lines;
  TIniEncoding Encoding = TIniEncoding::Bytes;
  bool Crlf = true;
};

// A file's bytes, with where each line's text and break stand in them.
struct TIniBytes {
  std::string Bytes;
  size_t Mark = 0, Unit = 1;
  std::vector<size_t> Begin, End, Next;
};

inline TIniBytes EncodeIni(const TIniFile& file) {
  TIniBytes out;
  const auto put = [&](char16_t c) {
    if (file.Encoding == TIniEncoding::Bytes) {
      out.Bytes.push_back(char(c));
    } else if (file.Encoding == TIniEncoding::Utf16Le) {
      out.Bytes.push_back(char(c & 0xFF));
      out.Bytes.push_back(char(c >> 8));
    } else {
      out.Bytes.push_back(char(c >> 8));
      out.Bytes.push_back(char(c & 0xFF));
    }
  };
  if (file.Encoding != TIniEncoding::Bytes) {
    out.Bytes = file.Encoding == TIniEncoding::Utf16Le ? "\xFF\xFE" : "\xFE\xFF";
    out.Unit = 2;
  }
  out.Mark = out.Bytes.size();
  for (const TIniLine& line : file.Lines) {
    out.Begin.push_back(out.Bytes.size());
    for (char16_t c : line.Text) put(c);
    out.End.push_back(out.Bytes.size());
    if (file.Crlf) put(u'\r');
    put(u'\n');
    out.Next.push_back(out.Bytes.size());
  }
  return out;
}

// Where the choices come from: a fuzzer's bytes, or a seeded sequence.
class TChoices {
 public:
  virtual ~TChoices() = default;
  // One of 0..n - 1 (n > 0).
  virtual size_t Next(size_t n) = 0;
  bool Chance(size_t in) { return Next(in) == 0; }
};

class TSeededChoices : public TChoices {
 public:
  explicit TSeededChoices(uint64_t seed) : FState(seed * 2654435761u + 0x9E3779B97F4A7C15ull) {}
  size_t Next(size_t n) override {
    FState ^= FState << 13;
    FState ^= FState >> 7;
    FState ^= FState << 17;
    return size_t(FState % n);
  }

 private:
  uint64_t FState;
};

class TByteChoices : public TChoices {
 public:
  TByteChoices(const uint8_t* data, size_t size) : FData(data), FSize(size) {}
  size_t Next(size_t n) override {
    size_t v = 0;
    for (size_t range = 1; range < n && range < (size_t(1) << 24); range <<= 8) v = v << 8 | (FAt < FSize ? FData[FAt++] : 0);
    return v % n;
  }

 private:
  const uint8_t* FData;
  size_t FSize, FAt = 0;
};

inline TIniLine IniLine(TIniLine::TKind kind, const TUnits& text) { return TIniLine{kind, text}; }

// A last good copy: a few sections, a name now and then twice, of a few
// keys, a key now and then twice in its section and a line now and then
// standing alike in another section; names beginning one another; values of
// ASCII, of the code page's double bytes or of UTF-16 beyond it; now and
// then keys before the first header, a comment or a blank.
inline TIniFile MakeGoodIni(TChoices& c) {
  TIniFile file;
  file.Encoding = TIniEncoding(c.Next(3));
  file.Crlf = !c.Chance(4);
  const bool wide = file.Encoding != TIniEncoding::Bytes;
  static const TUnits sectionNames[] = {u"s", u"a", u"aq", u"setting", u"S17keep", u"scene"};
  static const TUnits keyNames[] = {u"k", u"j", u"k1", u"k12", u"KJ", u"name", u"com port", u"k2"};
  const TUnits values[] = {u"1", u"v", u"value-12-long", u"", u"a b", u"0",
                           wide ? TUnits(u"\u77E9\u9635") : TUnits(u"\u00BE\u00D8\u00D5\u00F3"),
                           wide ? TUnits(u"x\u0131") : TUnits(u"\u00CA\u00D3")};
  std::vector<TUnits> sections;
  if (c.Chance(5)) sections.push_back(TUnits());
  for (size_t n = 1 + c.Next(5); n > 0; --n) sections.push_back(sectionNames[c.Next(6)]);
  std::vector<TIniLine> keys;  // every key line so far, to stand again elsewhere
  for (const TUnits& section : sections) {
    if (!section.empty()) file.Lines.push_back(IniLine(TIniLine::Header, u"[" + section + u"]"));
    for (size_t n = c.Next(5), first = c.Next(8); n > 0; --n) {
      if (c.Chance(8)) {
        const bool comment = c.Chance(2);
        file.Lines.push_back(IniLine(comment ? TIniLine::Comment : TIniLine::Blank, comment ? u";note" : u""));
      }
      TIniLine key = IniLine(TIniLine::Key, keyNames[(first + n) % 8] + u"=" + values[c.Next(8)]);
      if (!keys.empty() && c.Chance(5)) key = keys[c.Next(keys.size())];  // a line alike, here or elsewhere
      file.Lines.push_back(key);
      keys.push_back(key);
    }
  }
  return file;
}

// Another program's edits of the last good copy before the cut.
inline TIniFile EditIni(const TIniFile& good, TChoices& c) {
  TIniFile file = good;
  const auto keyLines = [&] {
    std::vector<size_t> keys;
    for (size_t i = 0; i < file.Lines.size(); ++i)
      if (file.Lines[i].Kind == TIniLine::Key) keys.push_back(i);
    return keys;
  };
  if (!keyLines().empty() && c.Chance(3)) {
    // A name rewritten in another case, its value kept.
    const std::vector<size_t> keys = keyLines();
    TUnits& text = file.Lines[keys[c.Next(keys.size())]].Text;
    for (size_t i = 0; i < text.size() && text[i] != u'='; ++i) {
      char16_t& u = text[i];
      u = u >= u'a' && u <= u'z' ? char16_t(u - 32) : u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
    }
  }
  if (!keyLines().empty() && c.Chance(3)) {
    // A value changed.
    const std::vector<size_t> keys = keyLines();
    TUnits& text = file.Lines[keys[c.Next(keys.size())]].Text;
    text = text.substr(0, text.find(u'=') + 1) + (c.Chance(2) ? u"9" : u"changed-value");
  }
  if (!keyLines().empty() && c.Chance(3)) {
    const std::vector<size_t> keys = keyLines();
    file.Lines.erase(file.Lines.begin() + long(keys[c.Next(keys.size())]));
  }
  if (c.Chance(2)) {
    const size_t at = c.Next(file.Lines.size() + 1);
    file.Lines.insert(file.Lines.begin() + long(at),
                      IniLine(TIniLine::Key, TUnits(c.Chance(2) ? u"mine" : u"added") + u"=" +
                                                 (c.Chance(2) ? u"1" : u"value-12")));
  }
  return file;
}

enum class TIniCut {
  Cut,             // the file ends at a byte, its start included
  ZerosAfter,      // ... and zeros follow
  ZerosInside,     // zeros over a stretch inside it
  ZerosOverHeader, // zeros over a stretch that takes in a header, or part of one
  ZerosAfterCr,    // zeros from right after the CR of a line break
  TwoStretches,    // zeros over two stretches
  ZerosBegunEnd,   // zeros over a stretch, and the file ends inside a later line
  ByHand,          // whole lines deleted at the end
};
const size_t IniCutShapes = 8;

struct TIniCase {
  TIniFile Good, Written;
  TIniCut Shape = TIniCut::Cut;
  size_t End = 0;  // the bytes of the written file the cut file keeps
  std::vector<std::pair<size_t, size_t>> Zeros;  // stretches [from, to) of zeros over those bytes
  size_t ZerosAfter = 0;                         // zeros after them
};

// The file the case makes.
inline std::string CutIni(const TIniCase& k) {
  std::string bytes = EncodeIni(k.Written).Bytes.substr(0, k.End);
  for (const auto& [from, to] : k.Zeros)
    for (size_t i = from; i < to && i < bytes.size(); ++i) bytes[i] = '\0';
  return bytes + std::string(k.ZerosAfter, '\0');
}

// A case of a shape, its bytes chosen by `c`; a written file too short for
// the shape asked gives a cut of it.
inline TIniCase MakeIniCase(TChoices& c, TIniCut shape) {
  TIniCase k;
  k.Good = MakeGoodIni(c);
  k.Written = EditIni(k.Good, c);
  k.Shape = shape;
  const TIniBytes w = EncodeIni(k.Written);
  const size_t size = w.Bytes.size(), unit = w.Unit;
  k.End = size;
  // A stretch of whole units from `from`.
  const auto stretch = [&](size_t from, size_t most) {
    const size_t to = std::min(size, from + unit * (1 + c.Next(std::max<size_t>(most, 1))));
    return std::make_pair(from, std::max(to, from));
  };
  const auto unitAt = [&](size_t from, size_t to) { return from + unit * c.Next(std::max<size_t>((to - from) / unit, 1)); };
  if (size <= w.Mark + unit) shape = TIniCut::Cut;
  switch (shape) {
    case TIniCut::Cut:
      // A cut of the file's start now and then: inside its first line.
      k.End = c.Chance(4) && !w.End.empty() ? c.Next(w.End[0] + 1) : c.Next(size + 1);
      break;
    case TIniCut::ZerosAfter:
      k.End = c.Next(size + 1);
      k.ZerosAfter = 1 + c.Next(40);
      break;
    case TIniCut::ZerosInside:
      k.Zeros.push_back(stretch(unitAt(w.Mark, size), c.Chance(2) ? 3 : 40));
      break;
    case TIniCut::ZerosOverHeader: {
      std::vector<size_t> headers;
      for (size_t i = 0; i < k.Written.Lines.size(); ++i)
        if (k.Written.Lines[i].Kind == TIniLine::Header) headers.push_back(i);
      if (headers.empty()) {
        k.Zeros.push_back(stretch(unitAt(w.Mark, size), 20));
        break;
      }
      const size_t h = headers[c.Next(headers.size())];
      // From somewhere in the line before it or the header, to somewhere in
      // the header or the lines after it.
      const size_t from = unitAt(h > 0 ? w.Begin[h - 1] : w.Begin[h], w.End[h]);
      const size_t to = std::min(size, w.Begin[h] + unit * (1 + c.Next((w.Next[h] - w.Begin[h]) / unit + 12)));
      k.Zeros.push_back({from, std::max(to, from + unit)});
      break;
    }
    case TIniCut::ZerosAfterCr: {
      if (!k.Written.Crlf || w.End.empty()) {
        k.Zeros.push_back(stretch(unitAt(w.Mark, size), 20));
        break;
      }
      const size_t line = c.Next(w.End.size());
      k.Zeros.push_back(stretch(w.End[line] + unit, 30));
      break;
    }
    case TIniCut::TwoStretches: {
      const auto first = stretch(unitAt(w.Mark, size), 20);
      k.Zeros.push_back(first);
      if (first.second < size) k.Zeros.push_back(stretch(unitAt(first.second, size), 20));
      break;
    }
    case TIniCut::ZerosBegunEnd: {
      const auto first = stretch(unitAt(w.Mark, size), 20);
      k.Zeros.push_back(first);
      k.End = first.second + c.Next(size - first.second + 1);
      break;
    }
    case TIniCut::ByHand:
      if (!w.Next.empty()) {
        const size_t line = c.Next(w.Next.size());
        k.End = c.Chance(2) ? w.Next[line] : w.End[line];
      }
      break;
  }
  for (auto& z : k.Zeros) z.second = std::min(z.second, k.End);
  return k;
}

inline TIniCase MakeIniCase(TChoices& c) { return MakeIniCase(c, TIniCut(c.Next(IniCutShapes))); }

inline std::string Hexed(const std::string& bytes) {
  std::string text;
  static const char digits[] = "0123456789abcdef";
  for (unsigned char b : bytes) {
    if (b >= 0x20 && b < 0x7F && b != '\\') {
      text += char(b);
    } else {
      text += "\\x";
      text += digits[b >> 4];
      text += digits[b & 15];
    }
  }
  return text;
}

// The rule's reading of a mended file: the whole lines' reading, and every
// key of the last good copy it lacks with the copy's value.
inline TIniRead RuleReading(const std::vector<TUnits>& kept, const TIniRead& good) {
  TIniRead read = ReadLines(kept);
  for (const auto& [key, value] : good) read.emplace(key, value);
  return read;
}

// Whether `kept` stand in `mended` in their order, and every other line of
// it is a header or key line of the last good copy.
inline std::string LinesOfTheMend(const std::vector<TUnits>& kept, const std::vector<TUnits>& mended,
                                  const std::vector<TUnits>& good) {
  const std::set<TUnits> goodLines(good.begin(), good.end());
  size_t k = 0;
  for (const TUnits& line : mended) {
    if (k < kept.size() && line == kept[k]) {
      ++k;
      continue;
    }
    const TReadLine read = ReadUnitLine(line);
    if ((read.Kind != TReadLine::Header && read.Kind != TReadLine::Key) || !goodLines.count(line))
      return "a line neither the file held whole nor the last good copy's";
  }
  return k == kept.size() ? "" : "a whole line of the file missing or out of its order";
}

// What the rule says of a mend of `current` against `good` (with cuts
// `remembered`, whose begun line, the file's line `takenBack`, the rule takes
// out of the whole lines); empty when it holds, else what failed, with the
// files.
inline std::string CheckMendOf(const std::string& current, const std::string& good,
                               const std::vector<TSettingsCutPoint>& remembered = {},
                               size_t takenBack = size_t(-1)) {
  const TSettingsMend mend = MendSettingsFile(current, good, remembered);
  std::string failure;
  const auto fail = [&](const std::string& what) {
    if (failure.empty())
      failure = what + "\n  last good: " + Hexed(good) + "\n  file:      " + Hexed(current) +
                "\n  mended:    " + Hexed(mend.Bytes);
  };
  const TFileUnits file = UnitsOfFile(current), copy = UnitsOfFile(good);
  TWholeLines whole = WholeLinesOf(file, copy);
  // A file cut inside the last good copy's byte-order mark has no text of
  // its own: it is cut, and keeps nothing.
  const size_t text = current.find_last_not_of('\0') + 1;
  const bool inMark = text > 0 && text < copy.Mark.size() && copy.Mark.compare(0, text, current, 0, text) == 0;
  if (inMark) whole = TWholeLines{true, {}, {}, false};
  for (size_t i = 0; i < whole.KeptLines.size(); ++i)
    if (whole.KeptLines[i] == takenBack) whole.Kept.erase(whole.Kept.begin() + long(i));
  if (mend.Cut != (whole.Cut || !remembered.empty())) {
    fail(mend.Cut ? "a whole file taken as cut" : "a cut file not taken as cut");
    return failure;
  }
  if (!mend.Cut) return failure;
  if (!SettingsFileFitToKeep(mend.Bytes)) fail("a mended file not fit to keep");
  const TFileUnits mended = UnitsOfFile(mend.Bytes);
  const bool own = whole.AnythingKept || !file.Mark.empty();
  if (mended.Mark != (own && !inMark ? file.Mark : copy.Mark)) fail("a mended file in another encoding");
  const TIniRead read = ReadLines(LineTexts(mended.Units));
  const TIniRead goodRead = ReadLines(LineTexts(copy.Units));
  const TIniRead rule = RuleReading(whole.Kept, goodRead);
  for (const auto& [key, value] : goodRead)
    if (!read.count(key)) fail("a key of the last good copy lost");
  if (read != rule) fail("the mended file reads otherwise than its whole lines and the last good copy's keys");
  if (!own) whole.Kept.clear();  // blank lines, in an encoding no longer the file's
  const std::string lines = LinesOfTheMend(whole.Kept, LineTexts(mended.Units), LineTexts(copy.Units));
  if (!lines.empty()) fail(lines);
  // The cut found again as it was remembered is mended as found.
  if (!mend.Found.empty() && remembered.empty() && MendSettingsFile(current, good, mend.Found).Bytes != mend.Bytes)
    fail("a cut remembered mended otherwise than found");
  return failure;
}

// The case's mend held to the rule; then, for a cut that left a line begun
// and was not mended, the platform's writer ending that line and another
// program storing a key of its own: mended with the cut remembered, the
// begun line takes back the last good copy's value and the rest reads as
// the rule says.
inline std::string CheckIniMend(const TIniCase& k) {
  const std::string good = EncodeIni(k.Good).Bytes, current = CutIni(k);
  std::string failure = CheckMendOf(current, good);
  if (!failure.empty() || !k.Zeros.empty() || k.ZerosAfter > 0) return failure;
  const TSettingsMend mend = MendSettingsFile(current, good);
  const TSettingsCutPoint* begun = nullptr;
  for (const TSettingsCutPoint& cut : mend.Found)
    if (!cut.Begun().empty()) begun = &cut;
  if (!begun) return failure;
  // The platform's writer ends the begun line with a break and adds a section.
  const TFileUnits file = UnitsOfFile(current);
  TUnits units = file.Units;
  const TUnits lineBreak = k.Written.Crlf ? u"\r\n" : u"\n";
  units += lineBreak + u"[hand]" + lineBreak + u"added=1" + lineBreak;
  std::string written = file.Mark;
  for (char16_t u : units) {
    if (file.Encoding == TIniEncoding::Bytes) {
      written.push_back(char(u));
    } else if (file.Encoding == TIniEncoding::Utf16Le) {
      written.push_back(char(u & 0xFF));
      written.push_back(char(u >> 8));
    } else {
      written.push_back(char(u >> 8));
      written.push_back(char(u & 0xFF));
    }
  }
  // The begun line is the file's last line before what was added; it is
  // taken back where the platform reads it, as the cut left it.
  const std::vector<TUnitLine> lines = SplitUnits(file.Units);
  size_t takenBack = size_t(-1);
  if (!lines.empty()) {
    std::u16string cutSection;
    for (char32_t c : begun->Section()) cutSection.push_back(char16_t(c >= 0x110000 ? c - 0x110000 : c));
    const TReadLine left = ReadUnitLine(lines.back().Text);
    TUnits section;
    std::set<TUnits> seen = {TUnits()};
    bool first = true, found = false;
    for (size_t i = 0; i < lines.size(); ++i) {
      const TReadLine read = ReadUnitLine(lines[i].Text);
      if (read.Kind == TReadLine::Header) {
        section = read.Name;
        first = seen.insert(section).second;
      } else if (!found && first && read.Kind == TReadLine::Key && read.Name == left.Name && cutSection == section) {
        found = true;
        if (read.Value.empty() || read.Value == left.Value) takenBack = i;
      }
    }
  }
  const std::string again = CheckMendOf(written, good, mend.Found, takenBack);
  if (!again.empty()) failure = "with the cut remembered: " + again;
  return failure;
}

}  // namespace app_test
