// A settings file cut short by a write that never finished (a power loss, a
// full disk, a program ended in the middle of the platform's writer, which
// cuts the file and then writes it whole), and mended from the last good
// copy. Pure code on the files' bytes: a file keeps its own encoding (8-bit,
// or UTF-16 in either order after its mark) and nothing is converted between
// code pages, so a line that is taken back reads as it did.
//
// The mend goes by what the platform reads, never by where lines stood, so
// no file can make it choose wrongly between like lines: every whole line
// of the file stays, in its order, and every key the platform reads in the
// last good copy and not in those lines comes back with the copy's value,
// into the first section of its name (a section the file lacks comes back
// whole at its end). A line is whole when no zero touches it, it is not a
// last line the cut began, and its section's header is whole: zeros that
// may have held a header took what the lines after them meant, up to the
// next whole header.
//
// The files are read where their bytes stand, through tables of their
// headers and keys sorted by name: time n log n and memory a few times the
// files' size, whatever they hold.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "Settings.h"

namespace {

enum class TEncoding { Bytes, Utf16Le, Utf16Be };

// A byte beyond ASCII of an 8-bit file: beyond every UTF-16 unit, so the two
// never match and neither can be written into a file of the other.
const char32_t ByteBeyondAscii = 0x110000;

// A file's characters read where its bytes stand (or a text of the cuts'
// own), one at a time: no copy of a file is made.
class TText {
 public:
  TText() = default;
  TText(const char* bytes, size_t count, TEncoding encoding) : FBytes(bytes), FCount(count), FEncoding(encoding) {}
  explicit TText(std::u32string_view wide) : FWide(wide.data()), FCount(wide.size()) {}
  size_t Size() const { return FCount; }
  char32_t operator[](size_t i) const {
    if (FWide) return FWide[i];
    if (FEncoding == TEncoding::Bytes) {
      const unsigned char b = static_cast<unsigned char>(FBytes[i]);
      return b < 0x80 ? char32_t(b) : ByteBeyondAscii + b;
    }
    const char32_t a = static_cast<unsigned char>(FBytes[2 * i]), b = static_cast<unsigned char>(FBytes[2 * i + 1]);
    return FEncoding == TEncoding::Utf16Le ? a | b << 8 : b | a << 8;
  }
  // The bytes that hold the characters [begin, end) of a file.
  std::string_view Bytes(size_t begin, size_t end) const {
    const size_t width = FEncoding == TEncoding::Bytes ? 1 : 2;
    return std::string_view(FBytes + begin * width, (end - begin) * width);
  }
  std::u32string Copy(size_t begin, size_t end) const {
    std::u32string copy;
    copy.reserve(end - begin);
    for (size_t i = begin; i < end; ++i) copy.push_back((*this)[i]);
    return copy;
  }

 private:
  const char* FBytes = nullptr;
  const char32_t* FWide = nullptr;
  size_t FCount = 0;
  TEncoding FEncoding = TEncoding::Bytes;
};

// Characters [Begin, End) of a text. 32 bits: the console is a 32-bit
// program, and a table of many short lines costs as little natively.
struct TSpan {
  uint32_t Begin = 0, End = 0;
  uint32_t Size() const { return End - Begin; }
  bool Empty() const { return End == Begin; }
};

struct TDecoded {
  TEncoding Encoding = TEncoding::Bytes;
  std::string Mark;  // the byte-order mark it starts with, if any
  TText Text;        // after the mark, without the zero characters that end it
  size_t Zeros = 0;  // zero characters that ended it; the odd zero byte of a UTF-16 file counts
  bool HalfUnit = false;  // a UTF-16 file that ends in half a character
};

bool StartsWith(const std::string& bytes, std::string_view mark) {
  return bytes.size() >= mark.size() && bytes.compare(0, mark.size(), mark) == 0;
}

TDecoded Decode(const std::string& bytes) {
  TDecoded d;
  if (StartsWith(bytes, "\xFF\xFE")) {
    d.Encoding = TEncoding::Utf16Le;
  } else if (StartsWith(bytes, "\xFE\xFF")) {
    d.Encoding = TEncoding::Utf16Be;
  } else if (StartsWith(bytes, "\xEF\xBB\xBF")) {
    d.Mark = bytes.substr(0, 3);
  }
  if (d.Encoding == TEncoding::Bytes) {
    size_t count = bytes.size() - d.Mark.size();
    while (count > 0 && bytes[d.Mark.size() + count - 1] == 0) {
      --count;
      ++d.Zeros;
    }
    d.Text = TText(bytes.data() + d.Mark.size(), count, d.Encoding);
    return d;
  }
  d.Mark = bytes.substr(0, 2);
  size_t count = (bytes.size() - 2) / 2;
  if ((bytes.size() - 2) % 2) {
    if (bytes.back() == 0) ++d.Zeros;
    else d.HalfUnit = true;
  }
  if (!d.HalfUnit)
    while (count > 0 && bytes[2 * count] == 0 && bytes[2 * count + 1] == 0) {
      --count;
      ++d.Zeros;
    }
  d.Text = TText(bytes.data() + 2, count, d.Encoding);
  return d;
}

bool IsBreak(char32_t c) { return c == U'\r' || c == U'\n'; }
// What the profile functions drop around lines, names and values.
bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\v' || c == U'\f' || c == 0x1A; }
// Letters as the profile functions match names: ASCII ones in either case.
char32_t Fold(char32_t c) { return c >= U'a' && c <= U'z' ? c - 32 : c; }

TSpan Trimmed(const TText& t, TSpan s) {
  while (!s.Empty() && IsBlank(t[s.Begin])) ++s.Begin;
  while (!s.Empty() && IsBlank(t[s.End - 1])) --s.End;
  return s;
}

int CompareFolded(const TText& a, TSpan x, const TText& b, TSpan y) {
  const uint32_t n = std::min(x.Size(), y.Size());
  for (uint32_t i = 0; i < n; ++i) {
    const char32_t p = Fold(a[x.Begin + i]), q = Fold(b[y.Begin + i]);
    if (p != q) return p < q ? -1 : 1;
  }
  return x.Size() == y.Size() ? 0 : x.Size() < y.Size() ? -1 : 1;
}

bool SameFolded(const TText& a, TSpan x, const TText& b, TSpan y) {
  return x.Size() == y.Size() && CompareFolded(a, x, b, y) == 0;
}

bool SameExactly(const TText& a, TSpan x, const TText& b, TSpan y) {
  if (x.Size() != y.Size()) return false;
  for (uint32_t i = 0; i < x.Size(); ++i)
    if (a[x.Begin + i] != b[y.Begin + i]) return false;
  return true;
}

// A line: its text [Begin, End) and its break [End, Next), split as the
// profile functions split lines (at CR, LF or CR LF).
struct TLineAt {
  uint32_t Begin = 0, End = 0, Next = 0;
  TSpan Content() const { return TSpan{Begin, End}; }
};

TLineAt LineFrom(const TText& t, size_t at) {
  size_t end = at;
  while (end < t.Size() && !IsBreak(t[end])) ++end;
  size_t next = end;
  if (next < t.Size()) next += t[next] == U'\r' && next + 1 < t.Size() && t[next + 1] == U'\n' ? 2 : 1;
  return TLineAt{uint32_t(at), uint32_t(end), uint32_t(next)};
}

enum class TKind { Blank, Comment, Header, Key };

// A line as the profile functions read it: a header and its section's name,
// or a key's name and value (a bare key has no "=").
struct TLineRead {
  TKind Kind = TKind::Blank;
  TSpan Name, Value;
  bool Bare = false;
};

TLineRead ReadLine(const TText& t, TSpan line) {
  TLineRead read;
  const TSpan s = Trimmed(t, line);
  if (s.Empty()) return read;
  if (t[s.Begin] == U';') {
    read.Kind = TKind::Comment;
    return read;
  }
  if (t[s.Begin] == U'[' && s.Size() >= 2) {
    // The last "]" ends the name.
    for (uint32_t close = s.End; close-- > s.Begin + 1;)
      if (t[close] == U']') {
        read.Kind = TKind::Header;
        read.Name = Trimmed(t, TSpan{s.Begin + 1, close});
        return read;
      }
  }
  read.Kind = TKind::Key;
  uint32_t equals = s.Begin;
  while (equals < s.End && t[equals] != U'=') ++equals;
  read.Name = Trimmed(t, TSpan{s.Begin, equals});
  read.Bare = equals == s.End;
  if (!read.Bare) read.Value = Trimmed(t, TSpan{equals + 1, s.End});
  return read;
}

// Whether a line that zeros touch may have been, or held, a section's
// header: the platform reads a header from a "[" that begins a line (after
// blanks) to a "]" after it, and a zero may have been any character, a line
// break included. So a header may stand where a "[" or a zero begins the
// line, or follows a zero, and a "]" or a zero comes after it.
bool MayHoldHeader(const TText& t, TSpan line) {
  bool opened = false, lineStart = true;
  for (uint32_t i = line.Begin; i < line.End; ++i) {
    const char32_t c = t[i];
    if (opened && (c == U']' || c == 0)) return true;
    if (lineStart && !IsBlank(c)) {
      opened = opened || c == U'[' || c == 0;
      lineStart = false;
    }
    if (c == 0) lineStart = true;
  }
  return false;
}

bool HoldsZero(const TText& t, TSpan s) {
  for (uint32_t i = s.Begin; i < s.End; ++i)
    if (t[i] == 0) return true;
  return false;
}

// A text's line break as a line added to it ends: its first, CR LF for a
// lone CR (a line added never ends in one); none when it has none.
std::u32string FirstBreak(const TText& t) {
  for (size_t i = 0; i < t.Size(); ++i) {
    if (t[i] == U'\n') return U"\n";
    if (t[i] == U'\r') return U"\r\n";
  }
  return U"";
}

// --- The last good copy, as the platform reads it --------------------------------------

struct TGoodSection {
  TSpan Name;
  TLineAt Header;  // none for the lines before the first header (the section "")
  uint32_t BodyBegin = 0, BodyEnd = 0;
  bool First = false;  // the first of its name: the one the platform reads
};

struct TGoodKey {
  uint32_t Section = 0;
  TSpan Name;
};

class TGood {
 public:
  explicit TGood(const TDecoded& decoded) : Text(decoded.Text) {
    Sections.push_back(TGoodSection{});
    Sections[0].First = true;
    for (size_t at = 0; at < Text.Size();) {
      const TLineAt line = LineFrom(Text, at);
      at = line.Next;
      // A line with a zero character is none the platform reads as written.
      if (HoldsZero(Text, line.Content())) continue;
      const TLineRead read = ReadLine(Text, line.Content());
      if (read.Kind != TKind::Blank) HoldsAnything = true;
      if (read.Kind == TKind::Header) {
        Sections.back().BodyEnd = line.Begin;
        Sections.push_back(TGoodSection{read.Name, line, line.Next, 0, false});
      }
    }
    Sections.back().BodyEnd = uint32_t(Text.Size());
  }

  // The tables of what the platform reads, made only for a file that is
  // mended: the first section of each name, by name, and the first key of
  // each name in those sections.
  void ReadKeys() {
    for (uint32_t i = 1; i < Sections.size(); ++i) FirstByName.push_back(i);
    std::stable_sort(FirstByName.begin(), FirstByName.end(), [&](uint32_t a, uint32_t b) {
      return CompareFolded(Text, Sections[a].Name, Text, Sections[b].Name) < 0;
    });
    std::vector<uint32_t> first;
    for (size_t i = 0; i < FirstByName.size(); ++i) {
      const uint32_t s = FirstByName[i];
      if (!Sections[s].Name.Empty() &&
          (i == 0 || !SameFolded(Text, Sections[s].Name, Text, Sections[FirstByName[i - 1]].Name))) {
        Sections[s].First = true;
        first.push_back(s);
      }
    }
    FirstByName = std::move(first);
    for (uint32_t s = 0; s < Sections.size(); ++s) {
      if (!Sections[s].First) continue;
      for (size_t at = Sections[s].BodyBegin; at < Sections[s].BodyEnd;) {
        const TLineAt line = LineFrom(Text, at);
        at = line.Next;
        if (HoldsZero(Text, line.Content())) continue;
        const TLineRead read = ReadLine(Text, line.Content());
        if (read.Kind == TKind::Key) Keys.push_back(TGoodKey{s, read.Name});
      }
    }
    std::stable_sort(Keys.begin(), Keys.end(), [&](const TGoodKey& a, const TGoodKey& b) {
      if (a.Section != b.Section) return a.Section < b.Section;
      return CompareFolded(Text, a.Name, Text, b.Name) < 0;
    });
    Keys.erase(std::unique(Keys.begin(), Keys.end(),
                           [&](const TGoodKey& a, const TGoodKey& b) {
                             return a.Section == b.Section && SameFolded(Text, a.Name, Text, b.Name);
                           }),
               Keys.end());
  }

  // The section the platform reads by a name of another text; 0 for "",
  // none (npos) when there is none.
  size_t SectionNamed(const TText& t, TSpan name) const {
    if (name.Empty()) return 0;
    const auto found = std::lower_bound(FirstByName.begin(), FirstByName.end(), name, [&](uint32_t s, TSpan n) {
      return CompareFolded(Text, Sections[s].Name, t, n) < 0;
    });
    if (found == FirstByName.end() || !SameFolded(Text, Sections[*found].Name, t, name)) return npos;
    return *found;
  }
  // The key the platform reads in the section, by a name of another text:
  // its place in Keys, or npos.
  size_t KeyNamed(size_t section, const TText& t, TSpan name) const {
    const auto found = std::lower_bound(Keys.begin(), Keys.end(), name, [&](const TGoodKey& k, TSpan n) {
      if (k.Section != section) return k.Section < section;
      return CompareFolded(Text, k.Name, t, n) < 0;
    });
    if (found == Keys.end() || found->Section != section || !SameFolded(Text, found->Name, t, name)) return npos;
    return size_t(found - Keys.begin());
  }
  // A key's whole line, without its break.
  TSpan KeyLine(const TGoodKey& key) const {
    uint32_t begin = key.Name.Begin, end = key.Name.End;
    while (begin > 0 && !IsBreak(Text[begin - 1])) --begin;
    while (end < Text.Size() && !IsBreak(Text[end])) ++end;
    return TSpan{begin, end};
  }

  static const size_t npos = size_t(-1);
  TText Text;
  std::vector<TGoodSection> Sections;  // [0] is the section "": the lines before the first header
  std::vector<uint32_t> FirstByName;   // the sections the platform reads, by name
  std::vector<TGoodKey> Keys;          // the keys the platform reads, by section and name
  bool HoldsAnything = false;
};

// How the last line of a file, without its break, stands to a line of the
// last good copy: the same line, its beginning, or neither. Names are
// compared as the profile functions compare them, values exactly.
enum class TFit { None, Whole, Begun };

TFit Fit(const TText& t, TSpan tail, const TText& g, TSpan line) {
  if (tail.Empty() || tail.Size() > line.Size()) return TFit::None;
  uint32_t name = 0;
  while (name < tail.Size() && t[tail.Begin + name] != U'=') ++name;
  for (uint32_t i = 0; i < tail.Size(); ++i) {
    const char32_t a = t[tail.Begin + i], b = g[line.Begin + i];
    if (i < name ? Fold(a) != Fold(b) : a != b) return TFit::None;
  }
  return tail.Size() == line.Size() ? TFit::Whole : TFit::Begun;
}

// Whether the file's last line, without its break, is the beginning of a
// longer line of the last good copy and no whole line of it: of a header,
// when it begins like one, else of a line of the sections named as the one
// it stands in.
bool BegunInLastGood(const TText& t, TSpan tail, const TText& sectionText, TSpan section, const TGood& good) {
  const TSpan content = Trimmed(t, tail);
  const bool header = !content.Empty() && t[content.Begin] == U'[';
  bool begun = false;
  for (const TGoodSection& s : good.Sections) {
    if (header) {
      if (s.Header.Next == 0) continue;
      const TFit fit = Fit(t, tail, good.Text, s.Header.Content());
      if (fit == TFit::Whole) return false;
      begun = begun || fit == TFit::Begun;
      continue;
    }
    if (!SameFolded(good.Text, s.Name, sectionText, section)) continue;
    for (size_t at = s.BodyBegin; at < s.BodyEnd;) {
      const TLineAt line = LineFrom(good.Text, at);
      at = line.Next;
      const TFit fit = Fit(t, tail, good.Text, line.Content());
      if (fit == TFit::Whole) return false;
      begun = begun || fit == TFit::Begun;
    }
  }
  return begun;
}

// A line whose break a cut began and did not end (the CR of a CR LF):
// whether the last good copy holds that line with CR LF after it.
bool BreakBegunInLastGood(const TText& t, TSpan content, const TGood& good) {
  const TText& g = good.Text;
  for (size_t at = 0; at < g.Size();) {
    const TLineAt line = LineFrom(g, at);
    at = line.Next;
    if (line.Next - line.End != 2 || line.End - line.Begin != content.Size()) continue;
    uint32_t name = 0;
    while (name < content.Size() && t[content.Begin + name] != U'=') ++name;
    bool same = true;
    for (uint32_t i = 0; i < content.Size() && same; ++i) {
      const char32_t a = t[content.Begin + i], b = g[line.Begin + i];
      same = i < name ? Fold(a) == Fold(b) : a == b;
    }
    if (same) return true;
  }
  return false;
}

// --- The cut file ----------------------------------------------------------------------

// One of the file's sections, opened by a whole header (or the lines before
// the first, the section "").
struct TFileSection {
  TSpan Name;
  // After this line the keys it gets back go: its last line that is not
  // blank, or its header. The section "" with no such line: before all.
  uint32_t InsertAfter = BeforeAll;
  bool Gone = false;   // its header is the begun last line
  bool First = false;  // the first of its name: the one the platform reads
  size_t Good = TGood::npos;  // the last good copy's section of its name
  static const uint32_t BeforeAll = uint32_t(-1);
};

// A line of the file with what the cut left of it.
struct TFileLine {
  TLineAt At;
  TLineRead Read;
  uint32_t Number = 0;
  uint32_t Section = 0;
  bool Touched = false;  // a zero touches it: inside, or in its break
  bool Known = true;     // its section's header is whole
};

// The file's lines one by one, with what the cut left of each: a line is
// touched when a zero stands in it, right after its text, or right after
// the CR of its break (half a break); the lines after one that may have held
// a header stand in no known section up to the next whole header.
class TFileWalk {
 public:
  explicit TFileWalk(const TDecoded& file) : FFile(file) {}
  bool Next(TFileLine& line) {
    const TText& t = FFile.Text;
    if (FAt >= t.Size()) return false;
    line.At = LineFrom(t, FAt);
    FAt = line.At.Next;
    line.Number = FNumber++;
    const TLineAt& at = line.At;
    const bool loneCr = at.Next - at.End == 1 && t[at.End] == U'\r';
    const bool followedByZero = at.Next < t.Size() ? t[at.Next] == 0 : FFile.Zeros > 0;
    line.Touched = HoldsZero(t, at.Content()) || (loneCr && followedByZero) ||
                   (at.Next == at.End && FFile.Zeros > 0);
    line.Read = line.Touched ? TLineRead{} : ReadLine(t, at.Content());
    if (line.Read.Kind == TKind::Header) {
      ++FSection;
      FUnknown = false;
    } else if (line.Touched && MayHoldHeader(t, at.Content())) {
      FUnknown = true;
    }
    line.Section = FSection;
    line.Known = !FUnknown;
    return true;
  }

 private:
  const TDecoded& FFile;
  size_t FAt = 0;
  uint32_t FNumber = 0, FSection = 0;
  bool FUnknown = false;
};

// A cut remembered: the key of the line it began, and that line's value.
struct TRemembered {
  std::u32string_view Section, Name, Value;
};

TRemembered RememberedOf(const TSettingsCutPoint& cut) {
  const TText begun(cut.Begun());
  const TLineRead read = ReadLine(begun, TSpan{0, uint32_t(cut.Begun().size())});
  if (read.Kind != TKind::Key) return TRemembered{};
  const auto view = [&](TSpan s) { return cut.Begun().substr(s.Begin, s.Size()); };
  return TRemembered{cut.Section(), view(read.Name), view(read.Value)};
}

int CompareViews(std::u32string_view a, std::u32string_view b) {
  return CompareFolded(TText(a), TSpan{0, uint32_t(a.size())}, TText(b), TSpan{0, uint32_t(b.size())});
}

// Cuts in one order, for sets of them made in time n log n.
int CompareCuts(const TSettingsCutPoint& a, const TSettingsCutPoint& b) {
  const std::u32string_view x[5] = {a.Section(), a.Key(), a.Begun(), a.EndSection(), a.EndKey()};
  const std::u32string_view y[5] = {b.Section(), b.Key(), b.Begun(), b.EndSection(), b.EndKey()};
  for (int i = 0; i < 5; ++i)
    if (const int c = x[i].compare(y[i])) return c;
  return int(a.HasEnd()) - int(b.HasEnd());
}

bool CutBefore(const TSettingsCutPoint& a, const TSettingsCutPoint& b) { return CompareCuts(a, b) < 0; }

// Each cut once, the first of each kept in its place.
std::vector<TSettingsCutPoint> UniqueCuts(std::vector<TSettingsCutPoint> cuts) {
  std::vector<uint32_t> order(cuts.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return CutBefore(cuts[a], cuts[b]); });
  std::vector<bool> again(cuts.size(), false);
  for (size_t i = 1; i < order.size(); ++i) again[order[i]] = CompareCuts(cuts[order[i - 1]], cuts[order[i]]) == 0;
  std::vector<TSettingsCutPoint> unique;
  unique.reserve(cuts.size());
  for (size_t i = 0; i < cuts.size(); ++i)
    if (!again[i]) unique.push_back(std::move(cuts[i]));
  return unique;
}

// The output: the mended file's bytes, in its encoding.
class TWriter {
 public:
  TWriter(TEncoding encoding, const std::string& mark, std::u32string lineBreak)
      : FEncoding(encoding), FBreak(std::move(lineBreak)) {
    Bytes = mark;
  }
  std::string Bytes;

  bool Encodable(const TText& t, TSpan s) const {
    for (uint32_t i = s.Begin; i < s.End; ++i) {
      const char32_t c = t[i];
      if (c == 0) return false;
      if (FEncoding == TEncoding::Bytes ? c >= 0x80 && (c < ByteBeyondAscii || c >= ByteBeyondAscii + 0x100)
                                        : c > 0xFFFF)
        return false;
    }
    return true;
  }
  // The file's own bytes, which are in this encoding.
  void Raw(std::string_view bytes, char32_t last) {
    Bytes.append(bytes.data(), bytes.size());
    if (!bytes.empty()) FLast = last;
  }
  // A line of its own, ended by the file's break: the text must be Encodable.
  void Line(const TText& t, TSpan s) {
    EndLine();
    for (uint32_t i = s.Begin; i < s.End; ++i) Put(t[i]);
    for (char32_t c : FBreak) Put(c);
  }
  // What stands ends in a line break (a lone CR gets its LF).
  void EndLine() {
    if (FLast == 0 || FLast == U'\n') return;
    if (FLast == U'\r') Put(U'\n');
    else
      for (char32_t c : FBreak) Put(c);
  }

 private:
  void Put(char32_t c) {
    if (FEncoding == TEncoding::Bytes) {
      Bytes.push_back(char(c < 0x80 ? c : c - ByteBeyondAscii));
    } else if (FEncoding == TEncoding::Utf16Le) {
      Bytes.push_back(char(c & 0xFF));
      Bytes.push_back(char(c >> 8));
    } else {
      Bytes.push_back(char(c >> 8));
      Bytes.push_back(char(c & 0xFF));
    }
    FLast = c;
  }
  TEncoding FEncoding;
  std::u32string FBreak;
  char32_t FLast = 0;  // the last character written; none yet
};

// A file whose bytes, up to the zeros that end it, are the beginning of the
// last good copy's byte-order mark was cut inside it: it has that encoding.
bool CutInsideMark(const std::string& bytes, const TDecoded& good) {
  const size_t end = bytes.find_last_not_of('\0') + 1;
  return end > 0 && end < good.Mark.size() && good.Mark.compare(0, end, bytes, 0, end) == 0;
}

// With no last good copy, the text the cut left is kept, its zero
// characters dropped.
TSettingsMend KeepWhatIsLeft(const TDecoded& file) {
  TSettingsMend mend;
  const TText& t = file.Text;
  mend.Cut = file.Zeros > 0 || file.HalfUnit || HoldsZero(t, TSpan{0, uint32_t(t.Size())});
  if (!mend.Cut) return mend;
  std::u32string lineBreak = FirstBreak(t);
  if (lineBreak.empty()) lineBreak = U"\r\n";
  TWriter out(file.Encoding, file.Mark, lineBreak);
  for (uint32_t at = 0; at < t.Size();) {
    uint32_t end = at;
    while (end < t.Size() && t[end] != 0) ++end;
    if (end > at) out.Raw(t.Bytes(at, end), t[end - 1]);
    at = end + 1;
  }
  out.EndLine();
  mend.Bytes = std::move(out.Bytes);
  return mend;
}

}  // namespace

TSettingsMend MendSettingsFile(const std::string& current, const std::string& lastGood,
                               const std::vector<TSettingsCutPoint>& remembered) {
  TSettingsMend mend;
  const TDecoded goodDecoded = Decode(lastGood);
  TDecoded file;
  if (!lastGood.empty() && CutInsideMark(current, goodDecoded)) {
    file.Encoding = goodDecoded.Encoding;
    file.Zeros = 1;
    file.Text = TText(current.data(), 0, file.Encoding);
  } else {
    file = Decode(current);
  }
  if (lastGood.empty()) return KeepWhatIsLeft(file);
  TGood good(goodDecoded);
  const TText& t = file.Text;

  // The file's sections, the lines it holds whole, and the cut it shows.
  std::vector<TFileSection> sections(1);
  bool touched = false, anyKept = false;
  uint32_t keptNonBlank = 0;
  TFileLine line, last;
  bool haveLast = false;
  std::vector<TSettingsCutPoint> found;
  const auto sectionName = [&](uint32_t s) {
    std::u32string name = t.Copy(sections[s].Name.Begin, sections[s].Name.End);
    for (char32_t& c : name) c = Fold(c);
    return name;
  };
  for (TFileWalk walk(file); walk.Next(line);) {
    last = line;
    haveLast = true;
    if (line.Read.Kind == TKind::Header) {
      sections.push_back(TFileSection{line.Read.Name, line.Number});
    } else if (line.Touched) {
      touched = true;
      // A key line the zeros left begun, in a known section: remembered
      // with what stands before them, which the platform's writer keeps.
      if (line.Known && !MayHoldHeader(t, line.At.Content())) {
        uint32_t end = line.At.Begin;
        while (end < line.At.End && t[end] != 0) ++end;
        const TSpan begun{line.At.Begin, end};
        const TLineRead read = ReadLine(t, begun);
        if (read.Kind == TKind::Key) {
          std::u32string key = t.Copy(read.Name.Begin, read.Name.End);
          for (char32_t& c : key) c = Fold(c);
          found.emplace_back(sectionName(line.Section), key, t.Copy(begun.Begin, begun.End));
        }
      }
      continue;
    }
    if (!line.Known || line.Read.Kind == TKind::Blank) continue;
    ++keptNonBlank;
    sections[line.Section].InsertAfter = line.Number;
  }
  // The last line, without its break: begun, or blanks that hold nothing.
  bool begun = false, breakBegun = false, blankTail = false;
  if (haveLast && !last.Touched && last.Known) {
    if (last.At.Next == last.At.End) {
      if (last.Read.Kind == TKind::Blank) {
        blankTail = true;
      } else {
        const uint32_t s = last.Section;
        begun = BegunInLastGood(t, last.At.Content(), t, sections[s].Name, good);
        if (begun) {
          --keptNonBlank;
          if (last.Read.Kind == TKind::Header) sections.back().Gone = true;
          std::u32string key = t.Copy(last.Read.Name.Begin, last.Read.Name.End);
          for (char32_t& c : key) c = Fold(c);
          if (last.Read.Kind == TKind::Key)
            found.emplace_back(sectionName(s), key, t.Copy(last.At.Begin, last.At.End));
        }
      }
    } else if (last.At.Next - last.At.End == 1 && t[last.At.End] == U'\r') {
      breakBegun = BreakBegunInLastGood(t, last.At.Content(), good);
    }
  }
  const bool cut = touched || file.Zeros > 0 || file.HalfUnit || begun || breakBegun ||
                   (t.Size() == 0 && good.HoldsAnything);
  if (!cut && remembered.empty()) return mend;
  mend.Cut = true;
  if (cut) {
    // The fact of the cut, whatever it left begun: until it is mended,
    // every key the file lacks comes back.
    found.insert(found.begin(), TSettingsCutPoint(U"", U"", U""));
    mend.Found = UniqueCuts(std::move(found));
  }
  anyKept = keptNonBlank > 0;
  good.ReadKeys();

  // The sections the platform reads, by name.
  std::vector<uint32_t> byName;
  for (uint32_t s = 1; s < sections.size(); ++s)
    if (!sections[s].Gone) byName.push_back(s);
  std::stable_sort(byName.begin(), byName.end(), [&](uint32_t a, uint32_t b) {
    return CompareFolded(t, sections[a].Name, t, sections[b].Name) < 0;
  });
  {
    std::vector<uint32_t> first;
    for (size_t i = 0; i < byName.size(); ++i) {
      const uint32_t s = byName[i];
      if (!sections[s].Name.Empty() && (i == 0 || !SameFolded(t, sections[s].Name, t, sections[byName[i - 1]].Name)))
        first.push_back(s);
    }
    byName = std::move(first);
  }
  sections[0].First = true;
  for (uint32_t s : byName) sections[s].First = true;
  for (TFileSection& s : sections)
    if (s.First) s.Good = good.SectionNamed(t, s.Name);

  // Cuts remembered from before, other than those found now: the key of
  // the line each began, in the sections the platform reads.
  std::vector<TRemembered> cuts;
  {
    std::vector<TSettingsCutPoint> fresh = mend.Found;
    std::sort(fresh.begin(), fresh.end(), CutBefore);
    for (const TSettingsCutPoint& point : remembered) {
      if (point.Begun().empty() || std::binary_search(fresh.begin(), fresh.end(), point, CutBefore)) continue;
      const TRemembered r = RememberedOf(point);
      if (!r.Name.empty()) cuts.push_back(r);
    }
    std::stable_sort(cuts.begin(), cuts.end(), [](const TRemembered& a, const TRemembered& b) {
      const int c = CompareViews(a.Section, b.Section);
      return c != 0 ? c < 0 : CompareViews(a.Name, b.Name) < 0;
    });
  }
  std::vector<bool> cutMet(cuts.size(), false);

  // What the lines kept read, against the last good copy, and the lines a
  // remembered cut takes back: the line a cut began is taken back while it
  // is as the cut left it (its beginning, or its name with an empty value);
  // a key stored there since with a value is kept.
  std::vector<bool> present(good.Keys.size(), false);
  std::vector<uint32_t> takenBack;
  std::u32string section;  // the name of the section the walk is in, once a remembered cut needs it
  uint32_t named = uint32_t(-1);
  for (TFileWalk walk(file); walk.Next(line);) {
    if (line.Touched || !line.Known || line.Read.Kind != TKind::Key || !sections[line.Section].First) continue;
    if (begun && line.Number == last.Number) continue;
    if (!cuts.empty()) {
      if (named != line.Section) {
        section = sectionName(line.Section);
        named = line.Section;
      }
      const auto key = std::lower_bound(cuts.begin(), cuts.end(), line, [&](const TRemembered& r, const TFileLine& l) {
        const int c = CompareViews(r.Section, section);
        if (c != 0) return c < 0;
        return CompareFolded(TText(r.Name), TSpan{0, uint32_t(r.Name.size())}, t, l.Read.Name) < 0;
      });
      const auto sameKey = [&](const TRemembered& r) {
        return CompareViews(r.Section, section) == 0 &&
               SameFolded(TText(r.Name), TSpan{0, uint32_t(r.Name.size())}, t, line.Read.Name);
      };
      if (key != cuts.end() && sameKey(*key) && !cutMet[size_t(key - cuts.begin())]) {
        bool asLeft = line.Read.Value.Empty();
        for (auto r = key; r != cuts.end() && sameKey(*r); ++r) {
          cutMet[size_t(r - cuts.begin())] = true;
          asLeft = asLeft || SameExactly(TText(r->Value), TSpan{0, uint32_t(r->Value.size())}, t, line.Read.Value);
        }
        if (asLeft) {
          takenBack.push_back(line.Number);
          continue;
        }
      }
    }
    const size_t g = sections[line.Section].Good;
    if (g == TGood::npos) continue;
    const size_t k = good.KeyNamed(g, t, line.Read.Name);
    if (k != TGood::npos) present[k] = true;
  }

  // Every key of the last good copy the lines kept do not read comes back:
  // into the first section of its name, after its last line, else in a
  // section added after the file's last line; in the last good copy's order.
  std::vector<uint32_t> missing;
  for (uint32_t k = 0; k < good.Keys.size(); ++k)
    if (!present[k]) missing.push_back(k);
  std::sort(missing.begin(), missing.end(),
            [&](uint32_t a, uint32_t b) { return good.Keys[a].Name.Begin < good.Keys[b].Name.Begin; });
  // The file's section each of the last good copy's sections goes into.
  std::vector<uint32_t> into(good.Sections.size(), uint32_t(-1));
  into[0] = 0;
  for (uint32_t s : byName)
    if (sections[s].Good != TGood::npos) into[sections[s].Good] = s;

  // The file's own encoding, unless nothing of it is left.
  const bool own = anyKept || !file.Mark.empty();
  const TEncoding encoding = own ? file.Encoding : goodDecoded.Encoding;
  std::u32string lineBreak = FirstBreak(t);
  if (lineBreak.empty()) lineBreak = FirstBreak(good.Text);
  if (lineBreak.empty()) lineBreak = U"\r\n";
  TWriter out(encoding, own ? file.Mark : goodDecoded.Mark, lineBreak);

  // Where the keys go: after a line of the file, by its number.
  struct TInsert {
    uint32_t After;
    uint32_t Key;  // in good.Keys
  };
  std::vector<TInsert> inserts;
  std::vector<uint32_t> added;  // keys of sections the file lacks
  for (uint32_t k : missing) {
    const uint32_t s = into[good.Keys[k].Section];
    if (s == uint32_t(-1)) added.push_back(k);
    else inserts.push_back(TInsert{sections[s].InsertAfter, k});
  }
  std::stable_sort(inserts.begin(), inserts.end(), [](const TInsert& a, const TInsert& b) {
    return a.After + 1 < b.After + 1;  // BeforeAll first
  });
  const auto addKey = [&](uint32_t k) {
    const TSpan whole = good.KeyLine(good.Keys[k]);
    if (out.Encodable(good.Text, whole)) out.Line(good.Text, whole);
  };

  size_t nextInsert = 0, nextTaken = 0;
  while (nextInsert < inserts.size() && inserts[nextInsert].After == TFileSection::BeforeAll)
    addKey(inserts[nextInsert++].Key);
  for (TFileWalk walk(file); walk.Next(line);) {
    bool kept = !line.Touched && line.Known;
    if (line.Number == last.Number && (begun || blankTail) && cut) kept = false;
    if (nextTaken < takenBack.size() && takenBack[nextTaken] == line.Number) {
      ++nextTaken;
      kept = false;
    }
    if (kept && own) {
      const TLineAt& at = line.At;
      if (at.Next > at.Begin) out.Raw(t.Bytes(at.Begin, at.Next), t[at.Next - 1]);
    }
    while (nextInsert < inserts.size() && inserts[nextInsert].After == line.Number)
      addKey(inserts[nextInsert++].Key);
  }
  // The sections the file lacks, each with its keys, in the last good
  // copy's order.
  for (size_t i = 0; i < added.size();) {
    const uint32_t s = good.Keys[added[i]].Section;
    const TSpan header = good.Sections[s].Header.Content();
    const bool named = out.Encodable(good.Text, header);
    if (named) out.Line(good.Text, header);
    for (; i < added.size() && good.Keys[added[i]].Section == s; ++i)
      if (named) addKey(added[i]);
  }
  out.EndLine();
  mend.Bytes = std::move(out.Bytes);
  // Zero bytes dropped from before what reads as a byte-order mark would
  // have the file read in another encoding.
  if (!own || file.Mark.empty()) {
    const size_t mark = own ? 0 : goodDecoded.Mark.size();
    if (mark == 0)
      while (StartsWith(mend.Bytes, "\xFF\xFE") || StartsWith(mend.Bytes, "\xFE\xFF") ||
             StartsWith(mend.Bytes, "\xEF\xBB\xBF"))
        mend.Bytes.erase(0, mend.Bytes[0] == '\xEF' ? 3 : 2);
  }
  return mend;
}

namespace {

// A name's characters as hexadecimal numbers, a blank between two.
std::string HexUnits(std::u32string_view units) {
  std::string text;
  char number[16];
  for (char32_t c : units) {
    if (!text.empty()) text += ' ';
    std::snprintf(number, sizeof number, "%x", unsigned(c));
    text += number;
  }
  return text;
}

// The characters `text` names, appended to `store` (which must have room
// for them, so that views of it stay valid); false, `store` as it was, when
// `text` is no such list.
bool UnitsOfHex(std::string_view text, std::u32string& store) {
  const size_t begin = store.size();
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find(' ', at), text.size());
    char32_t c = 0;
    bool ok = end != at && end - at <= 6;
    for (size_t i = at; ok && i < end; ++i) {
      const char d = text[i];
      const int v = d >= '0' && d <= '9' ? d - '0' : d >= 'a' && d <= 'f' ? d - 'a' + 10 : -1;
      ok = v >= 0;
      c = c * 16 + char32_t(v);
    }
    if (!ok || c > ByteBeyondAscii + 0xFF) {
      store.resize(begin);
      return false;
    }
    store.push_back(c);
    at = end + (end < text.size());
  }
  return true;
}

// Stands between the names of a cut in the store: no character is it.
const char32_t Separator = 0xFFFFFFFF;

// The fields of a line, split at ";": their count, at most `N` + 1.
template <size_t N>
size_t Fields(std::string_view line, std::string_view (&fields)[N]) {
  size_t count = 0;
  for (size_t at = 0;; ++count) {
    const size_t end = std::min(line.find(';', at), line.size());
    if (count < N) fields[count] = line.substr(at, end - at);
    if (end == line.size()) return count + 1;
    at = end + 1;
  }
}

}  // namespace

TSettingsCutPoint::TSettingsCutPoint(std::u32string_view section, std::u32string_view key, std::u32string_view begun,
                                     bool hasEnd, std::u32string_view endSection, std::u32string_view endKey)
    : FHasEnd(hasEnd) {
  auto text = std::make_shared<std::u32string>();
  for (std::u32string_view part : {section, key, begun, endSection, endKey}) {
    *text += part;
    text->push_back(Separator);
  }
  FText = std::move(text);
}

TSettingsCutPoint::TSettingsCutPoint(std::shared_ptr<const std::u32string> text, uint32_t at, bool hasEnd)
    : FText(std::move(text)), FAt(at), FHasEnd(hasEnd) {}

std::u32string_view TSettingsCutPoint::Part(int i) const {
  if (!FText) return {};
  size_t begin = FAt;
  for (; i > 0; --i) begin = FText->find(Separator, begin) + 1;
  return std::u32string_view(*FText).substr(begin, FText->find(Separator, begin) - begin);
}

bool TSettingsCutPoint::operator==(const TSettingsCutPoint& other) const { return CompareCuts(*this, other) == 0; }

std::string SettingsCutsText(const std::vector<TSettingsCutPoint>& cuts) {
  std::string text;
  for (const TSettingsCutPoint& cut : cuts) {
    text += HexUnits(cut.Section()) + ";" + HexUnits(cut.Key()) + ";" + HexUnits(cut.Begun());
    if (cut.HasEnd()) text += ";" + HexUnits(cut.EndSection()) + ";" + HexUnits(cut.EndKey());
    text += "\n";
  }
  return text;
}

namespace {

// A line of the cuts' text that names a cut, as the cut it names: its five
// names, each ended by a separator, and whether it had an end (the flag
// last). A line of two fields is what an earlier version kept: the section
// and the line the cut began, which stand as the section, no key and the
// begun line, as they are written back; no end stands as an empty one.
// False when the line names no cut.
bool CutOfLine(std::string_view line, std::u32string& cut) {
  cut.clear();
  std::string_view fields[5];
  const size_t count = Fields(line, fields);
  if (count < 2 || count > 5 || count == 4) return false;
  const std::string_view parts[5] = {fields[0], count == 2 ? std::string_view() : fields[1],
                                     count == 2 ? fields[1] : fields[2], count == 5 ? fields[3] : std::string_view(),
                                     count == 5 ? fields[4] : std::string_view()};
  if (count == 2 && parts[2].empty()) return false;
  for (const std::string_view part : parts) {
    cut.reserve(cut.size() + part.size() + 1);
    if (!UnitsOfHex(part, cut)) return false;
    cut.push_back(Separator);
  }
  cut.push_back(count == 5);
  return true;
}

}  // namespace

// The lines that name cuts, each once: lines written again found by sorting
// the lines, then a cut spelt two ways by sorting the cuts read from the
// lines left. No text can make this slower than n log n, and a line written
// again costs no store of its own.
std::vector<TSettingsCutPoint> SettingsCutsOfText(const std::string& text) {
  struct TLine {
    uint32_t Begin, End;
    uint32_t Cut = 0, Length = 0;  // where the cut it names stands in the store
  };
  const std::string_view all(text);
  std::vector<TLine> lines;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    TLine line{uint32_t(at), uint32_t(end)};
    at = end + 1;
    if (line.End > line.Begin && text[line.End - 1] == '\r') --line.End;
    if (line.End > line.Begin) lines.push_back(line);
  }
  const auto raw = [&](uint32_t i) { return all.substr(lines[i].Begin, lines[i].End - lines[i].Begin); };
  // The indices of `order` each once, the first of each run of equals, in
  // the text's order.
  const auto firsts = [&](std::vector<uint32_t> order, const auto& less, const auto& same) {
    std::stable_sort(order.begin(), order.end(), less);
    std::vector<uint32_t> kept;
    for (size_t i = 0; i < order.size(); ++i)
      if (i == 0 || !same(order[i - 1], order[i])) kept.push_back(order[i]);
    std::sort(kept.begin(), kept.end());
    return kept;
  };
  std::vector<uint32_t> order(lines.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  const std::vector<uint32_t> unique = firsts(
      std::move(order), [&](uint32_t x, uint32_t y) { return raw(x) < raw(y); },
      [&](uint32_t x, uint32_t y) { return raw(x) == raw(y); });
  // The store made to the size of the cuts it holds: they are read twice.
  std::u32string cut;
  size_t size = 0;
  for (uint32_t i : unique)
    if (CutOfLine(raw(i), cut)) size += cut.size();
  auto store = std::make_shared<std::u32string>();
  store->reserve(size);
  std::vector<uint32_t> named;
  for (uint32_t i : unique) {
    if (!CutOfLine(raw(i), cut)) continue;
    lines[i].Cut = uint32_t(store->size());
    lines[i].Length = uint32_t(cut.size());
    *store += cut;
    named.push_back(i);
  }
  const auto stored = [&](uint32_t i) { return std::u32string_view(*store).substr(lines[i].Cut, lines[i].Length); };
  const std::vector<uint32_t> cuts = firsts(
      std::move(named), [&](uint32_t x, uint32_t y) { return stored(x) < stored(y); },
      [&](uint32_t x, uint32_t y) { return stored(x) == stored(y); });
  std::vector<TSettingsCutPoint> read;
  read.reserve(cuts.size());
  for (uint32_t i : cuts) read.emplace_back(store, lines[i].Cut, stored(i).back() != 0);
  return read;
}

bool AddSettingsCuts(std::vector<TSettingsCutPoint>& into, const std::vector<TSettingsCutPoint>& more) {
  const size_t before = into.size();
  into.insert(into.end(), more.begin(), more.end());
  into = UniqueCuts(std::move(into));
  return into.size() > before;
}

bool SettingsFileCut(const std::string& current, const std::string& lastGood) {
  return MendSettingsFile(current, lastGood).Cut;
}

namespace {

// Whether a file holds a zero character: in a UTF-16 file a zero unit.
bool HoldsZeroCharacter(const std::string& bytes) {
  const bool utf16 = StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF");
  if (!utf16) return bytes.find('\0') != std::string::npos;
  for (size_t at = 2; at + 1 < bytes.size(); at += 2)
    if (bytes[at] == 0 && bytes[at + 1] == 0) return true;
  return false;
}

}  // namespace

bool SettingsFileMayBeCut(const std::string& current) {
  const bool little = StartsWith(current, "\xFF\xFE");
  if (little || StartsWith(current, "\xFE\xFF")) {
    const size_t size = current.size();
    if (size < 4 || size % 2) return true;
    const char32_t a = static_cast<unsigned char>(current[size - 2]), b = static_cast<unsigned char>(current[size - 1]);
    if ((little ? a | b << 8 : b | a << 8) != U'\n') return true;
  } else if (current.empty() || current.back() != '\n') {
    return true;
  }
  return HoldsZeroCharacter(current);
}

bool SettingsFileFitToKeep(const std::string& bytes) {
  const TDecoded file = Decode(bytes);
  const TText& t = file.Text;
  return file.Zeros == 0 && !file.HalfUnit && !HoldsZero(t, TSpan{0, uint32_t(t.Size())}) &&
         (t.Size() == 0 || IsBreak(t[t.Size() - 1]));
}
