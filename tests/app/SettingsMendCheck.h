// The mend of a cut settings file held to its rule on files made here: a
// last good copy (8-bit or UTF-16, either line end), another program's
// edits of it (a whole line added, a key removed, a name rewritten in
// another case), and then a cut: at any byte, with zeros after it or not,
// zeros over any stretch inside it, or whole lines deleted by hand. What
// the mended file reads, as the platform reads it, is checked against what
// the rule says: every key of the last good copy with its value, unless
// removed on purpose; every line another program added that the file holds
// whole; nothing else. A file shortened by hand is no cut.
#pragma once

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

// A file's units after its byte-order mark: 8-bit bytes as they are.
inline TUnits UnitsOfFile(const std::string& bytes, TIniEncoding* encoding = nullptr) {
  TIniEncoding e = TIniEncoding::Bytes;
  size_t at = 0;
  if (bytes.compare(0, 2, "\xFF\xFE") == 0) e = TIniEncoding::Utf16Le, at = 2;
  else if (bytes.compare(0, 2, "\xFE\xFF") == 0) e = TIniEncoding::Utf16Be, at = 2;
  else if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) at = 3;
  if (encoding) *encoding = e;
  TUnits units;
  if (e == TIniEncoding::Bytes) {
    for (; at < bytes.size(); ++at) units.push_back(static_cast<unsigned char>(bytes[at]));
  } else {
    for (; at + 1 < bytes.size(); at += 2) {
      const char16_t a = static_cast<unsigned char>(bytes[at]), b = static_cast<unsigned char>(bytes[at + 1]);
      units.push_back(e == TIniEncoding::Utf16Le ? char16_t(a | b << 8) : char16_t(b | a << 8));
    }
  }
  return units;
}

// What the profile functions read: the first section of each name and the
// first key of each name in it, names in one case, values without their
// outer blanks.
using TIniRead = std::map<std::pair<TUnits, TUnits>, TUnits>;

inline TIniRead ReadIni(const std::string& bytes) {
  const TUnits text = UnitsOfFile(bytes);
  TIniRead read;
  std::set<TUnits> sections = {TUnits()};
  TUnits section;
  bool first = true;
  for (size_t at = 0; at < text.size();) {
    size_t end = at;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
    const TUnits line = TrimUnits(text.substr(at, end - at));
    at = end + (end < text.size() && text.compare(end, 2, u"\r\n") == 0 ? 2 : 1);
    if (line.empty() || line[0] == u';') continue;
    const size_t close = line.rfind(u']');
    if (line[0] == u'[' && close != TUnits::npos) {
      section = FoldUnits(TrimUnits(line.substr(1, close - 1)));
      first = sections.insert(section).second;
      continue;
    }
    if (!first) continue;
    const size_t equals = line.find(u'=');
    const TUnits name = FoldUnits(TrimUnits(line.substr(0, equals)));
    read.emplace(std::make_pair(section, name), equals == TUnits::npos ? TUnits() : TrimUnits(line.substr(equals + 1)));
  }
  return read;
}

// A line of a file made here.
struct TIniLine {
  enum TKind { Header, Key, Comment, Blank } Kind = Blank;
  TUnits Section;  // folded: the section it stands in (a header: its own)
  TUnits Name;     // folded
  TUnits Value;
  TUnits Text;
  int Good = -1;   // its line in the last good copy; -1: another program's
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

inline TIniLine IniHeader(const TUnits& name) {
  TIniLine line;
  line.Kind = TIniLine::Header;
  line.Section = line.Name = FoldUnits(name);
  line.Text = u"[" + name + u"]";
  return line;
}

inline TIniLine IniKey(const TUnits& section, const TUnits& name, const TUnits& value) {
  TIniLine line;
  line.Kind = TIniLine::Key;
  line.Section = section;
  line.Name = FoldUnits(name);
  line.Value = value;
  line.Text = name + u"=" + value;
  return line;
}

// A last good copy: a few sections of a few keys, names shared between
// sections and beginning one another, values of ASCII, of the code page's
// double bytes or of UTF-16 beyond it, now and then a comment or a blank.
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
  for (size_t n = 1 + c.Next(4), first = c.Next(6); n > 0; --n) {
    const TUnits& name = sectionNames[(first + n) % 6];
    if (std::find(sections.begin(), sections.end(), name) == sections.end()) sections.push_back(name);
  }
  for (const TUnits& section : sections) {
    if (!section.empty()) file.Lines.push_back(IniHeader(section));
    const TUnits folded = FoldUnits(section);
    for (size_t n = c.Next(5), first = c.Next(8); n > 0; --n) {
      if (c.Chance(8)) {
        TIniLine comment;
        comment.Kind = c.Chance(2) ? TIniLine::Comment : TIniLine::Blank;
        comment.Section = folded;
        if (comment.Kind == TIniLine::Comment) comment.Text = u";note";
        file.Lines.push_back(comment);
      }
      file.Lines.push_back(IniKey(folded, keyNames[(first + n) % 8], values[c.Next(8)]));
    }
  }
  for (size_t i = 0; i < file.Lines.size(); ++i) file.Lines[i].Good = int(i);
  return file;
}

// Another program's edits of the last good copy before the cut.
struct TIniEdits {
  int Added = -1;    // the written file's line another program added
  int Removed = -1;  // the last good copy's key another program removed
};

inline TIniFile EditIni(const TIniFile& good, TChoices& c, TIniEdits& edits) {
  TIniFile file = good;
  std::vector<size_t> keys;
  for (size_t i = 0; i < file.Lines.size(); ++i)
    if (file.Lines[i].Kind == TIniLine::Key) keys.push_back(i);
  if (!keys.empty() && c.Chance(3)) {
    // A name rewritten in another case, its value kept.
    TIniLine& line = file.Lines[keys[c.Next(keys.size())]];
    TUnits name = line.Text.substr(0, line.Text.find(u'='));
    for (char16_t& u : name) u = u >= u'a' && u <= u'z' ? char16_t(u - 32) : u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
    line.Text = name + line.Text.substr(line.Text.find(u'='));
  }
  if (!keys.empty() && c.Chance(3)) {
    const size_t removed = keys[c.Next(keys.size())];
    edits.Removed = file.Lines[removed].Good;
    file.Lines.erase(file.Lines.begin() + long(removed));
  }
  if (c.Chance(2)) {
    const size_t at = c.Next(file.Lines.size() + 1);
    const TUnits section = at == 0 ? TUnits() : file.Lines[at - 1].Section;
    TIniLine added = IniKey(section, c.Chance(2) ? u"mine" : u"added", c.Chance(2) ? u"1" : u"value-12");
    file.Lines.insert(file.Lines.begin() + long(at), added);
    edits.Added = int(at);
  }
  return file;
}

enum class TIniCut { Cut, ZerosAfter, ZerosInside, ByHand };

struct TIniCase {
  TIniFile Good, Written;
  TIniEdits Edits;
  TIniCut Shape = TIniCut::Cut;
  size_t At = 0, To = 0;  // the cut's byte; zeros over [At, To) inside, or To - At zeros after
};

// The file the case makes.
inline std::string CutIni(const TIniCase& k) {
  const std::string written = EncodeIni(k.Written).Bytes;
  switch (k.Shape) {
    case TIniCut::Cut:
    case TIniCut::ByHand:
      return written.substr(0, k.At);
    case TIniCut::ZerosAfter:
      return written.substr(0, k.At) + std::string(k.To - k.At, '\0');
    case TIniCut::ZerosInside:
      return written.substr(0, k.At) + std::string(k.To - k.At, '\0') + written.substr(k.To);
  }
  return written;
}

// A case of each shape, its bytes chosen by `c`; a written file too short
// for the shape asked gives a cut of it.
inline TIniCase MakeIniCase(TChoices& c) {
  TIniCase k;
  k.Good = MakeGoodIni(c);
  k.Written = EditIni(k.Good, c, k.Edits);
  k.Shape = TIniCut(c.Next(4));
  const TIniBytes w = EncodeIni(k.Written);
  const size_t size = w.Bytes.size();
  // A cut falls after another program's line, which the file holds whole.
  const size_t earliest = k.Edits.Added >= 0 ? w.Next[size_t(k.Edits.Added)] : 0;
  switch (k.Shape) {
    case TIniCut::ByHand:
      if (!w.Next.empty()) {
        const size_t line = c.Next(w.Next.size());
        k.At = c.Chance(2) ? w.Next[line] : w.End[line];
        if (k.At < earliest) k.At = w.Next.back();
        break;
      }
      k.Shape = TIniCut::Cut;
      [[fallthrough]];
    case TIniCut::Cut:
      k.At = size == 0 ? 0 : std::max(earliest, c.Next(size));
      if (k.At >= size) k.At = size == 0 ? 0 : size - 1;
      break;
    case TIniCut::ZerosAfter:
      k.At = earliest + c.Next(size - earliest + 1);
      k.To = k.At + 1 + c.Next(40);
      break;
    case TIniCut::ZerosInside:
      if (size < w.Mark + 2 * w.Unit) {
        k.Shape = TIniCut::ZerosAfter;
        k.At = size;
        k.To = size + 1;
        break;
      }
      k.At = w.Mark + c.Next((size - w.Mark) / w.Unit - 1) * w.Unit;
      k.To = k.At + (1 + c.Next((size - k.At) / w.Unit - 1)) * w.Unit;
      break;
  }
  return k;
}

// Whether the file as cut holds the written file's line `i` whole: its text
// all there and, where zeros stand inside the file, a line of its own that
// no zero touches (zeros over a line break join two lines into one).
inline bool HoldsWhole(const TIniCase& k, const TIniBytes& w, size_t i) {
  if (k.Shape != TIniCut::ZerosInside) return w.End[i] <= k.At;
  if (w.Next[i] <= k.At) return true;
  if (w.End[i] > k.At && w.Begin[i] < k.To) return false;
  const std::string cut = CutIni(k);
  const auto isBreak = [&](size_t byte) {
    char low = cut[byte], high = w.Unit == 2 ? cut[byte + 1] : 0;
    if (k.Written.Encoding == TIniEncoding::Utf16Be) std::swap(low, high);
    return high == 0 && (low == '\r' || low == '\n');
  };
  const bool before = w.Begin[i] == w.Mark || isBreak(w.Begin[i] - w.Unit);
  const bool after = w.End[i] == cut.size() || isBreak(w.End[i]);
  return before && after;
}

// Whether the case is one the rule calls no cut: whole lines deleted, or
// the last one's break, by hand (a file with no text left is cut).
inline bool IniCaseIsNoCut(const TIniCase& k, const TIniBytes& w) {
  if (k.Shape != TIniCut::Cut && k.Shape != TIniCut::ByHand) return false;
  if (k.At <= w.Mark) return false;
  if (k.At == w.Bytes.size()) return true;
  for (size_t i = 0; i < w.Next.size(); ++i)
    if (k.At == w.Next[i] || k.At == w.End[i]) return true;
  return false;
}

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

// What the rule says of the case's mend; empty when it holds, else what
// failed, with the files.
inline std::string CheckIniMend(const TIniCase& asked) {
  const TIniBytes good = EncodeIni(asked.Good), w = EncodeIni(asked.Written);
  const std::string current = CutIni(asked);
  // Zeros that are the bytes the written file holds there (the second byte
  // of a UTF-16 character below 256) make no cut of their own.
  TIniCase k = asked;
  if (k.Shape == TIniCut::ZerosAfter && w.Bytes.compare(0, current.size(), current) == 0) {
    k.Shape = TIniCut::Cut;
    k.At = current.size();
  }
  // A lone zero byte that ends a UTF-16 character is no zero character: the
  // file is judged by its last line, which may be one the cut changed.
  if (k.Shape == TIniCut::ZerosAfter && w.Unit == 2 && (k.At - w.Mark) % 2 == 1 && k.To - k.At == 1) return "";
  const TSettingsMend mend = MendSettingsFile(current, good.Bytes);
  std::string failure;
  const auto fail = [&](const std::string& what) {
    if (failure.empty())
      failure = what + "\n  last good: " + Hexed(good.Bytes) + "\n  file:      " + Hexed(current) +
                "\n  mended:    " + Hexed(mend.Bytes);
  };
  if (IniCaseIsNoCut(k, w)) {
    if (mend.Cut) fail("a file shortened by whole lines taken as cut");
    return failure;
  }
  if (!mend.Cut) {
    // The cut left a file that is the last good copy, or another program's
    // write of it, whole (the bytes cut were the last line's break).
    const TIniRead read = ReadIni(current), written = ReadIni(w.Bytes);
    if (read != written) fail("a cut file not taken as cut");
    return failure;
  }
  // A key removed where zeros stand later leaves no trace of its removal:
  // nothing tells what the zeros took there.
  if (k.Shape == TIniCut::ZerosInside && k.Edits.Removed >= 0) {
    int before = -1, after = int(k.Good.Lines.size());
    for (size_t i = 0; i < k.Written.Lines.size(); ++i) {
      const TIniLine& line = k.Written.Lines[i];
      if (line.Good < 0 || line.Kind == TIniLine::Comment || line.Kind == TIniLine::Blank || !HoldsWhole(k, w, i))
        continue;
      if (w.Begin[i] < k.At) before = std::max(before, line.Good);
      else after = std::min(after, line.Good);
    }
    if (k.Edits.Removed > before && k.Edits.Removed < after) return failure;
  }
  if (!SettingsFileFitToKeep(mend.Bytes)) fail("a mended file not fit to keep");
  if (mend.Bytes.compare(0, good.Mark, good.Bytes, 0, good.Mark) != 0) fail("a mended file in another encoding");
  const TIniRead read = ReadIni(mend.Bytes);
  // The last line of the written file the cut file holds whole that is a
  // line of the last good copy: a key removed before it stays removed.
  int lastWholeGood = -1;
  if (k.Shape != TIniCut::ZerosInside)
    for (size_t i = 0; i < k.Written.Lines.size(); ++i) {
      const TIniLine& line = k.Written.Lines[i];
      if (line.Good >= 0 && (line.Kind == TIniLine::Key || line.Kind == TIniLine::Header) && HoldsWhole(k, w, i))
        lastWholeGood = std::max(lastWholeGood, line.Good);
    }
  std::set<std::pair<TUnits, TUnits>> known;
  for (const TIniLine& line : k.Good.Lines) {
    if (line.Kind != TIniLine::Key) continue;
    const auto key = std::make_pair(line.Section, line.Name);
    known.insert(key);
    const auto found = read.find(key);
    if (line.Good == k.Edits.Removed) {
      if (lastWholeGood > line.Good && found != read.end()) fail("a key removed on purpose came back");
      continue;
    }
    if (found == read.end()) fail("a key of the last good copy lost");
    else if (found->second != TrimUnits(line.Value)) fail("a key of the last good copy with another value");
  }
  if (k.Edits.Added >= 0) {
    const TIniLine& added = k.Written.Lines[size_t(k.Edits.Added)];
    const auto key = std::make_pair(added.Section, added.Name);
    known.insert(key);
    const auto found = read.find(key);
    if (HoldsWhole(k, w, size_t(k.Edits.Added)) && (found == read.end() || found->second != added.Value))
      fail("another program's line the file held whole lost");
  }
  for (const auto& [key, value] : read)
    if (!known.count(key)) fail("a key neither file held");
  return failure;
}

}  // namespace app_test
