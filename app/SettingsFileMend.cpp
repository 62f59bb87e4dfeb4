// A settings file cut short by a write that never finished (a power loss, a
// full disk, a program ended in the middle of the platform's writer, which
// cuts the file and then writes it whole), and mended from the last good
// copy. Pure code on the files' bytes: a file keeps its own encoding (8-bit,
// or UTF-16 in either order after its mark) and nothing is converted between
// code pages, so a line that is taken back reads as it did.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Settings.h"

namespace {

using TText = std::u32string;
using TView = std::u32string_view;

enum class TEncoding { Bytes, Utf16Le, Utf16Be };

// A byte beyond ASCII of an 8-bit file: beyond every UTF-16 unit, so the two
// never match and neither can be written into a file of the other.
const char32_t ByteBeyondAscii = 0x110000;

struct TDecoded {
  TEncoding Encoding = TEncoding::Bytes;
  std::string Mark;  // the byte-order mark it starts with, if any
  TText Text;        // without the zero characters that end it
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
    d.Text.reserve(bytes.size() - d.Mark.size());
    for (size_t at = d.Mark.size(); at < bytes.size(); ++at) {
      const unsigned char b = static_cast<unsigned char>(bytes[at]);
      d.Text.push_back(b < 0x80 ? char32_t(b) : ByteBeyondAscii + b);
    }
  } else {
    d.Mark = bytes.substr(0, 2);
    const bool little = d.Encoding == TEncoding::Utf16Le;
    size_t at = 2;
    d.Text.reserve((bytes.size() - at) / 2);
    for (; at + 1 < bytes.size(); at += 2) {
      const char32_t a = static_cast<unsigned char>(bytes[at]), b = static_cast<unsigned char>(bytes[at + 1]);
      d.Text.push_back(little ? a | b << 8 : b | a << 8);
    }
    if (at < bytes.size()) {
      if (bytes[at] == 0) ++d.Zeros;
      else d.HalfUnit = true;
    }
  }
  if (!d.HalfUnit)
    while (!d.Text.empty() && d.Text.back() == 0) {
      d.Text.pop_back();
      ++d.Zeros;
    }
  return d;
}

bool Encodable(TEncoding encoding, TView text) {
  for (char32_t c : text) {
    if (encoding == TEncoding::Bytes ? c >= 0x80 && (c < ByteBeyondAscii || c >= ByteBeyondAscii + 0x100)
                                     : c > 0xFFFF)
      return false;
  }
  return true;
}

// `text` must be Encodable.
std::string Encode(TEncoding encoding, const std::string& mark, TView text) {
  std::string bytes = mark;
  bytes.reserve(mark.size() + text.size() * (encoding == TEncoding::Bytes ? 1 : 2));
  for (char32_t c : text) {
    if (encoding == TEncoding::Bytes) {
      bytes.push_back(char(c < 0x80 ? c : c - ByteBeyondAscii));
    } else if (encoding == TEncoding::Utf16Le) {
      bytes.push_back(char(c & 0xFF));
      bytes.push_back(char(c >> 8));
    } else {
      bytes.push_back(char(c >> 8));
      bytes.push_back(char(c & 0xFF));
    }
  }
  return bytes;
}

bool IsBreak(char32_t c) { return c == U'\r' || c == U'\n'; }
// What the profile functions drop around lines, names and values.
bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\v' || c == U'\f' || c == 0x1A; }

TView Trimmed(TView s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A name as the profile functions match it, its ASCII letters in one case.
TText Folded(TView s) {
  TText folded(s);
  for (char32_t& c : folded)
    if (c >= U'a' && c <= U'z') c -= 32;
  return folded;
}

enum class TLineKind { Blank, Comment, Header, Key };

struct TLine {
  size_t Begin = 0, End = 0, Next = 0;  // its text [Begin, End), its break [End, Next)
  TLineKind Kind = TLineKind::Blank;
  TText Name;  // a header's section or a key's name, folded
};

TLine Classify(TView text, size_t begin, size_t end, size_t next) {
  TLine line{begin, end, next, TLineKind::Blank, {}};
  const TView content = Trimmed(text.substr(begin, end - begin));
  if (content.empty()) return line;
  if (content.front() == U';') {
    line.Kind = TLineKind::Comment;
    return line;
  }
  const size_t close = content.rfind(U']');
  if (content.front() == U'[' && close != TView::npos) {
    line.Kind = TLineKind::Header;
    line.Name = Folded(Trimmed(content.substr(1, close - 1)));
    return line;
  }
  line.Kind = TLineKind::Key;
  line.Name = Folded(Trimmed(content.substr(0, content.find(U'='))));
  return line;
}

// Lines as the profile functions split them: at CR, LF or CR LF.
std::vector<TLine> Lines(TView text) {
  std::vector<TLine> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = at;
    while (end < text.size() && !IsBreak(text[end])) ++end;
    size_t next = end;
    if (next < text.size()) next += text.compare(next, 2, U"\r\n") == 0 ? 2 : 1;
    lines.push_back(Classify(text, at, end, next));
    at = next;
  }
  return lines;
}

// A section's lines: its header (none for the lines before the first header,
// the section named "") and its body.
struct TSection {
  TText Name;
  size_t Header = SIZE_MAX;
  size_t First = 0, Last = 0;  // body lines [First, Last)
};

struct TParsed {
  TText Text;
  std::vector<TLine> Lines;
  std::vector<TSection> Sections;  // [0] is the one named ""
  std::unordered_map<TText, std::vector<size_t>> ByName;  // sections by name, in order

  explicit TParsed(TText text) : Text(std::move(text)), Lines(::Lines(Text)) {
    Sections.push_back(TSection{});
    for (size_t i = 0; i < Lines.size(); ++i) {
      if (Lines[i].Kind != TLineKind::Header) continue;
      Sections.back().Last = i;
      Sections.push_back(TSection{Lines[i].Name, i, i + 1, 0});
    }
    Sections.back().Last = Lines.size();
    for (size_t s = 0; s < Sections.size(); ++s) ByName[Sections[s].Name].push_back(s);
  }
  TView Content(const TLine& line) const { return TView(Text).substr(line.Begin, line.End - line.Begin); }
  TView Whole(const TLine& line) const { return TView(Text).substr(line.Begin, line.Next - line.Begin); }
  const std::vector<size_t>* Named(const TText& name) const {
    const auto found = ByName.find(name);
    return found == ByName.end() ? nullptr : &found->second;
  }
};

// Whether `tail`, a last line without its break, is the beginning of a
// longer line of `lastGood`: a section's header, or a line of a section
// named `section`. One that is a whole line there is not.
bool BegunInLastGood(TView tail, const TText& section, const TParsed& lastGood) {
  const bool header = Trimmed(tail).front() == U'[';
  bool begun = false;
  const auto look = [&](const TLine& line) {
    const TView content = lastGood.Content(line);
    if (content == tail) return false;
    begun = begun || (content.size() > tail.size() && content.compare(0, tail.size(), tail) == 0);
    return true;
  };
  if (header) {
    for (const TLine& line : lastGood.Lines)
      if (line.Kind == TLineKind::Header && !look(line)) return false;
    return begun;
  }
  if (const std::vector<size_t>* named = lastGood.Named(section))
    for (size_t s : *named)
      for (size_t i = lastGood.Sections[s].First; i < lastGood.Sections[s].Last; ++i)
        if (!look(lastGood.Lines[i])) return false;
  return begun;
}

// A line whose break a cut began and did not end (CR of a CR LF): whether
// `lastGood` holds that line with CR LF after it.
bool BreakBegunInLastGood(TView line, const TParsed& lastGood) {
  for (const TLine& l : lastGood.Lines)
    if (lastGood.Content(l) == line && l.Next - l.End == 2) return true;
  return false;
}

// The section the last of `lines` stands in.
const TText& SectionAtEnd(const TParsed& parsed) { return parsed.Sections.back().Name; }

// What the file keeps of itself, and the cut found in it now.
struct TCutFound {
  bool Cut = false;
  TText Kept;  // the file's text as kept: zero characters and a line begun dropped
  bool HasPoint = false;
  TSettingsCutPoint Point;
};

TCutFound FindCut(const TDecoded& file, const TParsed* lastGood) {
  TCutFound found;
  const TText& text = file.Text;
  found.Cut = file.Zeros > 0 || file.HalfUnit;
  if (text.empty()) {
    const bool holds = lastGood && std::any_of(lastGood->Lines.begin(), lastGood->Lines.end(),
                                               [](const TLine& l) { return l.Kind != TLineKind::Blank; });
    found.Cut = found.Cut || holds;
    found.HasPoint = found.Cut && lastGood;
    return found;
  }
  const size_t lastBreak = text.find_last_of(U"\r\n");
  const size_t tailBegin = lastBreak == TText::npos ? 0 : lastBreak + 1;
  const TView tail = TView(text).substr(tailBegin);
  const TParsed before(text.substr(0, tailBegin));
  found.Point.Section = SectionAtEnd(before);
  found.Kept = text;
  if (!Trimmed(tail).empty()) {
    if (lastGood && BegunInLastGood(tail, found.Point.Section, *lastGood)) {
      found.Cut = true;
      found.Kept.resize(tailBegin);
      found.Point.Key = Classify(tail, 0, tail.size(), tail.size()).Name;
    } else if (found.Cut) {
      found.Kept += U"\r\n";  // a last line that may be whole: kept, ended
    }
  } else if (found.Cut) {
    found.Kept.resize(tailBegin);  // blanks after the last break hold nothing
    if (!found.Kept.empty() && found.Kept.back() == U'\r') found.Kept += U'\n';
  } else if (lastGood && text.back() == U'\r' && !before.Lines.empty() &&
             BreakBegunInLastGood(before.Content(before.Lines.back()), *lastGood)) {
    found.Cut = true;
    found.Kept += U'\n';
  }
  found.HasPoint = found.Cut && lastGood;
  return found;
}

// The mended text: `kept` with the lines named in `drop` left out, the lines
// each of its sections gets back after its last line that is not blank, and
// the sections it gets back at its end.
class TMending {
 public:
  TMending(const TParsed& kept, const TParsed& lastGood, TEncoding encoding)
      : FKept(kept), FLastGood(lastGood), FEncoding(encoding), FAdded(kept.Sections.size()) {}

  // A line the cut began and another program's write then ended as a key
  // of its own (an empty value): the line is taken back from the last good copy.
  void DropBegunLine(const TSettingsCutPoint& point) {
    if (point.Key.empty()) return;
    const std::vector<size_t>* named = FKept.Named(point.Section);
    if (!named) return;
    const TSection& s = FKept.Sections[named->back()];
    for (size_t i = s.Last; i-- > s.First;)
      if (FKept.Lines[i].Kind == TLineKind::Key && FKept.Lines[i].Name == point.Key) {
        FDropped.insert(i);
        return;
      }
  }

  // What the cut at `point` took: the keys of its section that the file
  // lacks (with the comments after the last key it holds), and every section
  // after it that the file lacks.
  void TakeBack(const TSettingsCutPoint& point) {
    const std::vector<size_t>* good = FLastGood.Named(point.Section);
    const std::vector<size_t>* kept = FKept.Named(point.Section);
    size_t after = 0;  // the last good copy's sections after this one are taken back
    if (good && kept) {
      after = good->front();
      TakeBackKeys(FLastGood.Sections[after], kept->back());
    } else if (good) {
      after = good->front();
      TakeBackSection(after);
    } else {
      // A section the last good copy lacks: the cut fell after the last one
      // of the file that it holds.
      for (size_t s = FKept.Sections.size(); s-- > 1;)
        if (const std::vector<size_t>* g = FLastGood.Named(FKept.Sections[s].Name)) {
          after = g->front();
          break;
        }
    }
    for (size_t s = after + 1; s < FLastGood.Sections.size(); ++s)
      if (!FKept.Named(FLastGood.Sections[s].Name)) TakeBackSection(s);
  }

  TText Text() const {
    TText text;
    text.reserve(FKept.Text.size());
    for (size_t s = 0; s < FKept.Sections.size(); ++s) {
      const TSection& section = FKept.Sections[s];
      if (section.Header != SIZE_MAX) Put(text, FKept.Whole(FKept.Lines[section.Header]));
      size_t end = section.Last;
      while (end > section.First && FKept.Lines[end - 1].Kind == TLineKind::Blank) --end;
      for (size_t i = section.First; i < section.Last; ++i) {
        if (i == end) AddLines(text, FAdded[s]);
        if (!FDropped.count(i)) Put(text, FKept.Whole(FKept.Lines[i]));
      }
      if (end == section.Last) AddLines(text, FAdded[s]);
    }
    for (size_t s : FSectionsBack) {
      const TSection& section = FLastGood.Sections[s];
      AddLines(text, {section.Header});
      std::vector<size_t> body;
      for (size_t i = section.First; i < section.Last; ++i) body.push_back(i);
      AddLines(text, body);
    }
    if (!text.empty() && text.back() != U'\n') text += text.back() == U'\r' ? U"\n" : U"\r\n";
    return text;
  }

 private:
  void TakeBackKeys(const TSection& good, size_t keptSection) {
    const TSection& kept = FKept.Sections[keptSection];
    std::unordered_set<TText> held;
    for (size_t i = kept.First; i < kept.Last; ++i)
      if (FKept.Lines[i].Kind == TLineKind::Key && !FDropped.count(i)) held.insert(FKept.Lines[i].Name);
    size_t lastHeld = good.First;
    for (size_t i = good.First; i < good.Last; ++i)
      if (FLastGood.Lines[i].Kind == TLineKind::Key && held.count(FLastGood.Lines[i].Name)) lastHeld = i + 1;
    // Keys another cut of the same section took back already.
    std::vector<size_t>& added = FAdded[keptSection];
    for (size_t i : added)
      if (FLastGood.Lines[i].Kind == TLineKind::Key) held.insert(FLastGood.Lines[i].Name);
    for (size_t i = good.First; i < good.Last; ++i) {
      const TLine& line = FLastGood.Lines[i];
      const bool wanted = line.Kind == TLineKind::Key ? !held.count(line.Name)
                                                      : line.Kind == TLineKind::Comment && i >= lastHeld;
      if (wanted && std::find(added.begin(), added.end(), i) == added.end()) {
        added.push_back(i);
        if (line.Kind == TLineKind::Key) held.insert(line.Name);
      }
    }
  }

  void TakeBackSection(size_t s) {
    if (std::find(FSectionsBack.begin(), FSectionsBack.end(), s) != FSectionsBack.end()) return;
    if (FLastGood.Sections[s].Header == SIZE_MAX) return;
    if (!Encodable(FEncoding, FLastGood.Content(FLastGood.Lines[FLastGood.Sections[s].Header]))) return;
    FSectionsBack.push_back(s);
  }

  // A line of the file, without the zero characters it may hold.
  static void Put(TText& text, TView line) {
    for (char32_t c : line)
      if (c != 0) text.push_back(c);
  }

  // Lines of the last good copy, each ended, after the text's last line
  // ended; one the file's encoding cannot hold, or that holds a zero
  // character, is left out.
  void AddLines(TText& text, const std::vector<size_t>& lines) const {
    for (size_t i : lines) {
      const TLine& line = FLastGood.Lines[i];
      const TView whole = FLastGood.Whole(line);
      if (!Encodable(FEncoding, whole) || whole.find(char32_t(0)) != TView::npos) continue;
      if (!text.empty() && !IsBreak(text.back())) text += U"\r\n";
      text += whole;
      if (line.Next == line.End) text += U"\r\n";
    }
  }

  const TParsed& FKept;
  const TParsed& FLastGood;
  TEncoding FEncoding;
  std::vector<std::vector<size_t>> FAdded;  // by the file's sections: lines of the last good copy
  std::vector<size_t> FSectionsBack;        // sections of the last good copy
  std::unordered_set<size_t> FDropped;      // lines of the file
};

}  // namespace

TSettingsMend MendSettingsFile(const std::string& current, const std::string& lastGood,
                               const std::vector<TSettingsCutPoint>& remembered) {
  TSettingsMend mend;
  const TDecoded file = Decode(current);
  const bool haveLastGood = !lastGood.empty();
  const TDecoded good = haveLastGood ? Decode(lastGood) : TDecoded{};
  const TParsed goodParsed(haveLastGood ? good.Text : TText());
  const TCutFound found = FindCut(file, haveLastGood ? &goodParsed : nullptr);
  if (!found.Cut && (remembered.empty() || !haveLastGood)) return mend;
  mend.Cut = true;
  if (found.HasPoint) mend.Found.push_back(found.Point);
  // A file cut to nothing has no encoding of its own: it gets back the last
  // good copy's.
  const bool own = !found.Kept.empty() || !file.Mark.empty() || !haveLastGood;
  const TEncoding encoding = own ? file.Encoding : good.Encoding;
  const std::string& mark = own ? file.Mark : good.Mark;
  TText whole = found.Cut ? found.Kept : file.Text;
  if (!whole.empty() && !IsBreak(whole.back())) whole += U"\r\n";
  const TParsed kept(std::move(whole));
  TMending mending(kept, goodParsed, encoding);
  if (haveLastGood) {
    // The cut found again as it was remembered has no begun line left to drop.
    for (const TSettingsCutPoint& point : remembered)
      if (std::find(mend.Found.begin(), mend.Found.end(), point) == mend.Found.end()) mending.DropBegunLine(point);
    for (const TSettingsCutPoint& point : remembered) mending.TakeBack(point);
    for (const TSettingsCutPoint& point : mend.Found) mending.TakeBack(point);
  }
  mend.Bytes = Encode(encoding, mark, mending.Text());
  // Zero bytes dropped from before what reads as a byte-order mark would
  // have the file read in another encoding.
  if (mark.empty())
    while (StartsWith(mend.Bytes, "\xFF\xFE") || StartsWith(mend.Bytes, "\xFE\xFF") ||
           StartsWith(mend.Bytes, "\xEF\xBB\xBF"))
      mend.Bytes.erase(0, mend.Bytes[0] == '\xEF' ? 3 : 2);
  return mend;
}

namespace {

// A name's characters as hexadecimal numbers, a blank between two.
std::string HexUnits(const TText& units) {
  std::string text;
  char number[16];
  for (char32_t c : units) {
    if (!text.empty()) text += ' ';
    std::snprintf(number, sizeof number, "%x", unsigned(c));
    text += number;
  }
  return text;
}

bool UnitsOfHex(std::string_view text, TText& units) {
  units.clear();
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find(' ', at), text.size());
    if (end == at || end - at > 6) return false;
    char32_t c = 0;
    for (size_t i = at; i < end; ++i) {
      const char d = text[i];
      const int v = d >= '0' && d <= '9' ? d - '0' : d >= 'a' && d <= 'f' ? d - 'a' + 10 : -1;
      if (v < 0) return false;
      c = c * 16 + char32_t(v);
    }
    if (c > ByteBeyondAscii + 0xFF) return false;
    units.push_back(c);
    at = end + (end < text.size());
  }
  return true;
}

}  // namespace

std::string SettingsCutsText(const std::vector<TSettingsCutPoint>& cuts) {
  std::string text;
  for (const TSettingsCutPoint& cut : cuts) text += HexUnits(cut.Section) + ";" + HexUnits(cut.Key) + "\n";
  return text;
}

std::vector<TSettingsCutPoint> SettingsCutsOfText(const std::string& text) {
  std::vector<TSettingsCutPoint> cuts;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line(text.data() + at, end - at);
    const size_t split = line.find(';');
    TSettingsCutPoint cut;
    if (split != std::string_view::npos && UnitsOfHex(line.substr(0, split), cut.Section) &&
        UnitsOfHex(line.substr(split + 1), cut.Key) &&
        std::find(cuts.begin(), cuts.end(), cut) == cuts.end())
      cuts.push_back(cut);
    at = end + 1;
  }
  return cuts;
}

bool SettingsFileCut(const std::string& current, const std::string& lastGood) {
  return MendSettingsFile(current, lastGood).Cut;
}

bool SettingsFileMayBeCut(const std::string& current) {
  const bool little = StartsWith(current, "\xFF\xFE");
  if (little || StartsWith(current, "\xFE\xFF")) {
    const size_t size = current.size();
    if (size < 4 || size % 2) return true;
    const char32_t a = static_cast<unsigned char>(current[size - 2]), b = static_cast<unsigned char>(current[size - 1]);
    return (little ? a | b << 8 : b | a << 8) != U'\n';
  }
  return current.empty() || current.back() != '\n';
}

bool SettingsFileFitToKeep(const std::string& bytes) {
  const TDecoded file = Decode(bytes);
  return file.Zeros == 0 && !file.HalfUnit && file.Text.find(char32_t(0)) == TText::npos &&
         (file.Text.empty() || IsBreak(file.Text.back()));
}
