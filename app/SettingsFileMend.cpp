// A settings file cut short by a write that never finished (a power loss, a
// full disk, a program ended in the middle of the platform's writer, which
// cuts the file and then writes it whole), and mended from the last good
// copy. Pure code on the files' bytes: a file keeps its own encoding (8-bit,
// or UTF-16 in either order after its mark) and nothing is converted between
// code pages, so a line that is taken back reads as it did.
//
// A cut leaves holes in the file: its end (ending in zero characters, inside
// a line, or in the middle of a line break), and the lines that zero
// characters touch where a write's middle never reached the disk. Each hole
// gets back what stood in the last good copy between the file's whole line
// before it and the one after it (to the end, for the end): every key the
// file lacks, into its section, and every section the file lacks. A key the
// file lacks that stood before a line the file holds whole was removed on
// purpose and stays removed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <queue>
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
// No line of the last good copy: before its first.
const size_t BeforeAll = SIZE_MAX;

struct TDecoded {
  TEncoding Encoding = TEncoding::Bytes;
  std::string Mark;  // the byte-order mark it starts with, if any
  TText Text;        // without the zero characters that end it
  size_t Zeros = 0;  // zero characters that ended it; the odd zero byte of a UTF-16 file counts
  bool HalfUnit = false;  // a UTF-16 file that ends in half a character
  // A UTF-16 file whose zeros begin inside its last character: that
  // character is known by its first byte alone.
  bool LastUncertain = false;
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
  const bool little = d.Encoding == TEncoding::Utf16Le;
  if (d.Encoding == TEncoding::Bytes) {
    d.Text.reserve(bytes.size() - d.Mark.size());
    for (size_t at = d.Mark.size(); at < bytes.size(); ++at) {
      const unsigned char b = static_cast<unsigned char>(bytes[at]);
      d.Text.push_back(b < 0x80 ? char32_t(b) : ByteBeyondAscii + b);
    }
  } else {
    d.Mark = bytes.substr(0, 2);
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
  if (d.Encoding != TEncoding::Bytes && d.Zeros > 0 && !d.Text.empty())
    d.LastUncertain = little ? d.Text.back() >> 8 == 0 : (d.Text.back() & 0xFF) == 0;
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

// Letters as the profile functions match names: ASCII ones in either case.
char32_t Fold(char32_t c) { return c >= U'a' && c <= U'z' ? c - 32 : c; }

TText Folded(TView s) {
  TText folded(s);
  for (char32_t& c : folded) c = Fold(c);
  return folded;
}

// A line's text with its name (up to its first "=", or all of it) folded:
// two lines the profile functions read alike but for the case of a name's
// letters give the same.
TText NameFolded(TView s) {
  TText folded(s);
  const size_t name = std::min(folded.find(U'='), folded.size());
  for (size_t i = 0; i < name; ++i) folded[i] = Fold(folded[i]);
  return folded;
}

enum class TLineKind { Blank, Comment, Header, Key };

struct TLine {
  size_t Begin = 0, End = 0, Next = 0;  // its text [Begin, End), its break [End, Next)
  TLineKind Kind = TLineKind::Blank;
  TText Name;           // a header's section or a key's name, folded
  size_t Section = 0;   // the section it stands in (a header: its own)
  bool Touched = false;  // holds a zero character
};

TLine Classify(TView text, size_t begin, size_t end, size_t next) {
  TLine line{begin, end, next, TLineKind::Blank, {}, 0, false};
  const TView whole = text.substr(begin, end - begin);
  line.Touched = whole.find(char32_t(0)) != TView::npos;
  const TView content = Trimmed(whole);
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

// A section's lines: its header (none for the lines before the first header,
// the section named "") and its body.
struct TSection {
  TText Name;
  size_t Header = SIZE_MAX;
  size_t First = 0, Last = 0;  // body lines [First, Last)
};

// Maps looked up by a view of a name as well as by the name.
struct THash {
  using is_transparent = void;
  size_t operator()(TView name) const { return std::hash<TView>()(name); }
};
template <class T>
using TByName = std::unordered_map<TText, T, THash, std::equal_to<>>;

// A file's lines as the profile functions split them (at CR, LF or CR LF),
// in their sections, with the first section of each name and the first key
// of each name in it: what the platform reads.
struct TParsed {
  TText Text;
  std::vector<TLine> Lines;
  std::vector<TSection> Sections;  // [0] is the one named ""
  TByName<size_t> FirstSection;
  std::vector<TByName<size_t>> FirstKey;  // by section

  explicit TParsed(TText text) : Text(std::move(text)) {
    Sections.push_back(TSection{});
    FirstKey.emplace_back();
    FirstSection.emplace(TText(), 0);
    for (size_t at = 0; at < Text.size();) {
      size_t end = at;
      while (end < Text.size() && !IsBreak(Text[end])) ++end;
      size_t next = end;
      if (next < Text.size()) next += TView(Text).compare(next, 2, U"\r\n") == 0 ? 2 : 1;
      TLine line = Classify(Text, at, end, next);
      if (line.Kind == TLineKind::Header && !line.Touched) {
        Sections.back().Last = Lines.size();
        Sections.push_back(TSection{line.Name, Lines.size(), Lines.size() + 1, 0});
        FirstKey.emplace_back();
        FirstSection.emplace(line.Name, Sections.size() - 1);
      }
      line.Section = Sections.size() - 1;
      if (line.Kind == TLineKind::Key && !line.Touched) FirstKey[line.Section].emplace(line.Name, Lines.size());
      Lines.push_back(std::move(line));
      at = next;
    }
    Sections.back().Last = Lines.size();
  }
  TView Content(const TLine& line) const { return TView(Text).substr(line.Begin, line.End - line.Begin); }
  TView Whole(const TLine& line) const { return TView(Text).substr(line.Begin, line.Next - line.Begin); }
  const TText& SectionOf(size_t line) const { return Sections[Lines[line].Section].Name; }
  // The line the platform reads for a key of a section, or for a section's
  // header when `key` is empty (BeforeAll for the section named ""); npos
  // when there is none.
  size_t Find(TView section, TView key) const {
    const auto s = FirstSection.find(section);
    if (s == FirstSection.end()) return TText::npos;
    if (key.empty()) return s->second == 0 ? BeforeAll : Sections[s->second].Header;
    const auto k = FirstKey[s->second].find(key);
    return k == FirstKey[s->second].end() ? TText::npos : k->second;
  }
};

// How the last line of a file, without its break, stands to a line of the
// last good copy: the same line, its beginning, or neither. Names are
// compared as the profile functions compare them, values exactly; a last
// character known by one byte only matches by that byte.
enum class TFit { None, Whole, Begun };

struct TTail {
  TView Text;
  bool Uncertain = false;  // its last character
  bool Little = true;      // a UTF-16 file's order, for that character's known byte
};

bool UnitsMatch(char32_t a, char32_t b, bool fold, bool loose, bool little) {
  if (fold ? Fold(a) == Fold(b) : a == b) return true;
  return loose && (little ? (a & 0xFF) == (b & 0xFF) : (a >> 8) == (b >> 8));
}

TFit Fit(const TTail& tail, TView line) {
  const TView t = tail.Text;
  if (t.empty() || t.size() > line.size()) return TFit::None;
  const size_t name = std::min(t.find(U'='), t.size());
  bool exact = true;
  for (size_t i = 0; i < t.size(); ++i) {
    const bool last = i + 1 == t.size();
    if (!UnitsMatch(t[i], line[i], i < name, last && tail.Uncertain, tail.Little)) return TFit::None;
    if (last && t[i] != line[i] && Fold(t[i]) != Fold(line[i])) exact = false;
  }
  return exact && t.size() == line.size() ? TFit::Whole : TFit::Begun;
}

// The tail against the lines of the last good copy that it may be a line
// of: its headers for a header's beginning, else the lines of the sections
// named `section`. One that is a whole line there is not begun.
TFit FitInLastGood(const TTail& tail, const TText& section, const TParsed& good) {
  const bool header = Trimmed(tail.Text).front() == U'[';
  bool begun = false;
  for (const TSection& s : good.Sections) {
    if (header ? s.Header == SIZE_MAX : s.Name != section) continue;
    const size_t first = header ? s.Header : s.First, last = header ? s.Header + 1 : s.Last;
    for (size_t i = first; i < last; ++i) {
      const TFit fit = Fit(tail, good.Content(good.Lines[i]));
      if (fit == TFit::Whole) return TFit::Whole;
      begun = begun || fit == TFit::Begun;
    }
  }
  return begun ? TFit::Begun : TFit::None;
}

// A hole in the file: where the lines taken back go, and which lines of the
// last good copy they are: those after `From` and before `To`.
struct THole {
  size_t At = 0;  // before this line of the file (its count: at the end)
  TView Section;  // the section the hole lies in
  size_t From = BeforeAll;
  size_t To = 0;
};

// A key line's name and value as the profile functions read them.
struct TKeyText {
  TText Name, Value;
};
TKeyText KeyText(TView content) {
  content = Trimmed(content);
  const size_t equals = content.find(U'=');
  if (equals == TView::npos) return {Folded(content), {}};
  return {Folded(Trimmed(content.substr(0, equals))), TText(Trimmed(content.substr(equals + 1)))};
}

bool HeaderLike(TView text) {
  text = Trimmed(text);
  return !text.empty() && text.front() == U'[';
}

class TMending {
 public:
  TMending(const TParsed& file, const TParsed* good, TEncoding encoding)
      : FFile(file), FGood(good), FEncoding(encoding), FDropped(file.Lines.size()), FAdd(file.Lines.size() + 1) {
    for (const TLine& line : file.Lines) FSectionName.push_back(&file.Sections[line.Section].Name);
    FOverridden.assign(file.Lines.size(), false);
  }

  std::vector<TSettingsCutPoint> Found;

  // What the file holds whole: every line but those its zeros touch and a
  // last line the cut began. Finds the holes of the cut it shows.
  bool FindCut(const TDecoded& decoded) {
    const std::vector<TLine>& lines = FFile.Lines;
    bool cut = decoded.Zeros > 0 || decoded.HalfUnit;
    bool endCut = cut;
    if (!FGood) {
      for (const TLine& line : lines) cut = cut || line.Touched;
      return cut;
    }
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].Touched) {
        FDropped[i] = true;
        cut = true;
      }
    TText begun;
    if (!lines.empty() && lines.back().Next == lines.back().End && !lines.back().Touched) {
      const TLine& last = lines.back();
      const TView content = FFile.Content(last);
      if (Trimmed(content).empty()) {
        // Blanks after the last break hold nothing.
        if (cut) FDropped[lines.size() - 1] = true;
      } else {
        const TTail tail{content, decoded.LastUncertain, decoded.Encoding != TEncoding::Utf16Be};
        if (FitInLastGood(tail, FFile.SectionOf(lines.size() - 1), *FGood) == TFit::Begun) {
          FDropped[lines.size() - 1] = true;
          begun = TText(content);
          cut = endCut = true;
        }
      }
    } else if (!lines.empty() && FFile.Text.back() == U'\r' && !lines.back().Touched && BreakBegun(lines.back())) {
      cut = endCut = true;
    }
    if (FFile.Text.empty()) {
      const bool holds = std::any_of(FGood->Lines.begin(), FGood->Lines.end(),
                                     [](const TLine& l) { return l.Kind != TLineKind::Blank; });
      cut = cut || holds;
      endCut = endCut || holds;
    }
    // The runs of lines that zeros touch, then the end.
    for (size_t i = 0; i < lines.size();) {
      if (!lines[i].Touched) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < lines.size() && lines[end].Touched) ++end;
      THole hole = HoleAt(i);
      hole.To = end == lines.size() ? FGood->Lines.size()
                                    : LineAfter(end, hole.From, lines[i].Begin, BeforeZeros(i), AfterZeros(end - 1));
      // The lines after the zeros stand in the section of the first of them
      // the last good copy holds, whose header the zeros may have taken.
      if (hole.To < FGood->Lines.size() && FGood->Lines[hole.To].Kind == TLineKind::Key)
        for (size_t j = end; j < lines.size() && lines[j].Kind != TLineKind::Header; ++j) {
          FSectionName[j] = &FGood->Sections[FGood->Lines[hole.To].Section].Name;
          FOverridden[j] = true;
        }
      const TView first = FFile.Content(lines[i]);
      AddHole(hole, TText(first.substr(0, first.find(char32_t(0)))));
      i = end;
    }
    if (endCut) {
      THole hole = HoleAt(lines.size());
      hole.To = FGood->Lines.size();
      AddHole(hole, begun);
    }
    return cut;
  }

  // A cut found earlier: its begun line, still as the cut left it (or ended
  // by the platform's writer with an empty value), is taken back, and so is
  // what stood after it; a key stored since with a value is kept.
  void Remember(const TSettingsCutPoint& point) {
    THole hole;
    hole.From = FGood->Find(point.Section(), point.Key());
    if (hole.From == TText::npos) return;  // a cut of another last good copy
    hole.To = FGood->Lines.size();
    if (point.HasEnd()) {
      const size_t to = FGood->Find(point.EndSection(), point.EndKey());
      if (to != TText::npos && to != BeforeAll && (hole.From == BeforeAll || to > hole.From)) hole.To = to;
    }
    hole.At = SIZE_MAX;
    const auto s = FFile.FirstSection.find(point.Section());
    if (!point.Begun().empty() && s != FFile.FirstSection.end()) {
      const TSection& section = FFile.Sections[s->second];
      if (HeaderLike(point.Begun())) {
        // A header's beginning, with no "]", reads as a line of the section before.
        const TView begun = Trimmed(point.Begun());
        for (size_t i = section.First; i < section.Last; ++i)
          if (!FDropped[i] && Trimmed(FFile.Content(FFile.Lines[i])) == begun) DropBegun(i, hole);
      } else {
        // The begun line's name, folded into a store kept for every cut.
        const TView content = Trimmed(point.Begun());
        FName.assign(Trimmed(content.substr(0, std::min(content.find(U'='), content.size()))));
        for (char32_t& c : FName) c = Fold(c);
        const TView value = content.find(U'=') == TView::npos ? TView() : Trimmed(content.substr(content.find(U'=') + 1));
        if (const std::vector<size_t>* keys = KeysNamed(s->second, FName))
          for (size_t i : *keys)
            if (!FDropped[i] && i >= section.First && i < section.Last &&
                KeyText(FFile.Content(FFile.Lines[i])).Value == value)
              DropBegun(i, hole);
      }
    }
    if (hole.At == SIZE_MAX) {
      if (s != FFile.FirstSection.end()) {
        hole.At = EndOf(s->second);
        hole.Section = point.Section();
      } else {
        hole.At = FFile.Lines.size();
        hole.Section = SectionBefore(hole.At);
      }
    }
    FHoles.push_back(hole);
  }

  // Each line of the last good copy that a hole takes back goes there, or
  // into the file's section of its name; the hole that began last among
  // those it lies in has it.
  void TakeBack() {
    if (!FGood) return;
    Held();
    std::vector<size_t> order(FHoles.size());
    for (size_t h = 0; h < order.size(); ++h) order[h] = h;
    const auto from = [&](size_t h) { return FHoles[h].From == BeforeAll ? 0 : FHoles[h].From + 1; };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return from(a) < from(b); });
    FOpen.assign(FHoles.size(), TView());
    FIsOpen.assign(FHoles.size(), true);
    for (size_t h = 0; h < FHoles.size(); ++h) FOpen[h] = FHoles[h].Section;
    const auto later = [&](size_t a, size_t b) { return from(a) < from(b) || (from(a) == from(b) && a > b); };
    std::priority_queue<size_t, std::vector<size_t>, decltype(later)> active(later);
    size_t next = 0;
    for (size_t i = 0; i < FGood->Lines.size(); ++i) {
      while (next < order.size() && from(order[next]) <= i) active.push(order[next++]);
      while (!active.empty() && FHoles[active.top()].To <= i) active.pop();
      if (active.empty()) {
        if (next == order.size()) break;
        continue;
      }
      TakeBackLine(active.top(), i);
    }
  }

  // Whether anything but blank lines is left of the file.
  bool HoldsAnything() const {
    for (size_t i = 0; i < FFile.Lines.size(); ++i)
      if (!FDropped[i] && FFile.Lines[i].Kind != TLineKind::Blank) return true;
    return false;
  }
  void SetEncoding(TEncoding encoding) { FEncoding = encoding; }

  TText Text() const {
    TText text;
    text.reserve(FFile.Text.size());
    for (size_t i = 0; i <= FFile.Lines.size(); ++i) {
      for (size_t b : FAdd[i]) {
        const TLine& line = FGood->Lines[b];
        EndLine(text);
        text += FGood->Whole(line);
        if (line.Next == line.End) text += U"\r\n";
      }
      if (i < FFile.Lines.size() && !FDropped[i]) {
        if (!FAdd[i].empty()) EndLine(text);
        for (char32_t c : FFile.Whole(FFile.Lines[i]))
          if (c != 0) text.push_back(c);
      }
    }
    EndLine(text);
    return text;
  }

 private:
  static void EndLine(TText& text) {
    if (text.empty()) return;
    if (text.back() == U'\r') text += U'\n';
    else if (text.back() != U'\n') text += U"\r\n";
  }

  // A line whose break a cut began and did not end (CR of a CR LF): whether
  // the last good copy holds that line with CR LF after it.
  bool BreakBegun(const TLine& line) const {
    const TText content = NameFolded(FFile.Content(line));
    for (const TLine& l : FGood->Lines)
      if (l.Next - l.End == 2 && NameFolded(FGood->Content(l)) == content) return true;
    return false;
  }

  // The line of the last good copy that the file's whole line `i` is: the
  // key of its section's name or the header; npos when it holds neither.
  size_t InLastGood(size_t i) const {
    const TLine& line = FFile.Lines[i];
    if (line.Kind != TLineKind::Key && line.Kind != TLineKind::Header) return TText::npos;
    return FGood->Find(*FSectionName[i], line.Kind == TLineKind::Key ? line.Name : TText());
  }

  // A hole before the file's line `at`: in the section of the whole line
  // before it, from the last whole line before it that the last good copy
  // holds.
  // The section of the file's last whole line before `at`.
  TView SectionBefore(size_t at) const {
    for (size_t i = at; i-- > 0;)
      if (!FDropped[i]) return *FSectionName[i];
    return TView();
  }

  THole HoleAt(size_t at) const {
    THole hole;
    hole.At = at;
    hole.Section = SectionBefore(at);
    for (size_t i = at; i-- > 0;) {
      if (FDropped[i]) continue;
      const size_t good = InLastGood(i);
      if (good != TText::npos) {
        hole.From = good;
        break;
      }
    }
    return hole;
  }

  // The line of the last good copy after `from` that is the first whole
  // line from the file's line `at` on, the same text; its count when none
  // is. Of several such lines, the one after which the last good copy goes
  // on as the file does for longest is it, and of those the one whose
  // distance from `from` is nearest the distance in the file from the
  // hole's beginning, `holeBegin`: zeros stand where the bytes they
  // replaced stood. Before those, one that agrees with what the zeros left
  // of the lines they touched: `beforeZeros` begins a line between `from`
  // and it, and the line of the last good copy that stood where the hole
  // ends ends in `afterZeros`.
  size_t LineAfter(size_t at, size_t from, size_t holeBegin, TView beforeZeros, TView afterZeros) const {
    if (FByText.empty())
      for (size_t i = 0; i < FGood->Lines.size(); ++i) {
        const TLine& line = FGood->Lines[i];
        if (line.Kind == TLineKind::Key || line.Kind == TLineKind::Header)
          FByText[NameFolded(FGood->Content(line))].push_back(i);
      }
    const size_t start = from == BeforeAll ? 0 : FGood->Lines[from].Next;
    for (size_t i = at; i < FFile.Lines.size(); ++i) {
      const TLine& line = FFile.Lines[i];
      if (FDropped[i] || !Named(line)) continue;
      const auto same = FByText.find(NameFolded(FFile.Content(line)));
      if (same == FByText.end()) continue;
      const size_t distance = line.Begin - holeBegin;
      size_t best = FGood->Lines.size(), bestRun = 0, bestGap = SIZE_MAX;
      int bestAgrees = -1;
      // The nearest few: a line that many sections hold costs no more.
      const auto first = from == BeforeAll ? same->second.begin()
                                           : std::upper_bound(same->second.begin(), same->second.end(), from);
      for (auto j = first; j != same->second.end() && j - first < 64; ++j) {
        const size_t run = SameRun(i, *j);
        const size_t d = FGood->Lines[*j].Begin - start;
        const size_t gap = d > distance ? d - distance : distance - d;
        const int agrees = int(EndsIn(*j, i - at, afterZeros)) + int(BeginsIn(from, *j, beforeZeros));
        if (run > bestRun ||
            (run == bestRun && (agrees > bestAgrees || (agrees == bestAgrees && gap < bestGap)))) {
          best = *j;
          bestRun = run;
          bestGap = gap;
          bestAgrees = agrees;
        }
      }
      if (best < FGood->Lines.size()) return best;
    }
    return FGood->Lines.size();
  }

  // Whether the last good copy's line `skipped` lines before the one
  // before `j` ends in `text`.
  bool EndsIn(size_t j, size_t skipped, TView text) const {
    if (text.empty() || j < skipped + 1) return false;
    const TText content = Folded(FGood->Content(FGood->Lines[j - 1 - skipped]));
    const TText end = Folded(text);
    return content.size() >= end.size() && content.compare(content.size() - end.size(), end.size(), end) == 0;
  }

  // Whether one of the first few lines of the last good copy after `from`
  // and before `j` begins with `text` (any line, when it is empty).
  bool BeginsIn(size_t from, size_t j, TView text) const {
    const TText begin = NameFolded(text);
    const size_t first = from == BeforeAll ? 0 : from + 1;
    for (size_t k = first; k < j && k < first + 4; ++k) {
      const TText line = NameFolded(FGood->Content(FGood->Lines[k]));
      if (line.compare(0, begin.size(), begin) == 0) return true;
    }
    return false;
  }

  static bool Named(const TLine& line) { return line.Kind == TLineKind::Key || line.Kind == TLineKind::Header; }

  // How many of the keys and headers after the file's line `i` follow the
  // last good copy's line `j` in the same order, the same text, up to a few.
  size_t SameRun(size_t i, size_t j) const {
    const size_t most = 8;
    size_t run = 0;
    for (size_t a = i + 1, b = j + 1; run < most; ++a, ++b) {
      while (a < FFile.Lines.size() && (FDropped[a] || !Named(FFile.Lines[a]))) ++a;
      while (b < FGood->Lines.size() && !Named(FGood->Lines[b])) ++b;
      if (a == FFile.Lines.size() || b == FGood->Lines.size()) return run + (a == FFile.Lines.size()) * most;
      if (NameFolded(FFile.Content(FFile.Lines[a])) != NameFolded(FGood->Content(FGood->Lines[b]))) return run;
      ++run;
    }
    return run;
  }

  // The text of the file's line `i` before its first zero character.
  TView BeforeZeros(size_t i) const {
    const TView content = FFile.Content(FFile.Lines[i]);
    return content.substr(0, content.find(char32_t(0)));
  }

  // The text of the file's line `i` after its last zero character.
  TView AfterZeros(size_t i) const {
    const TView content = FFile.Content(FFile.Lines[i]);
    const size_t zero = content.rfind(char32_t(0));
    return zero == TView::npos ? content : content.substr(zero + 1);
  }

  void AddHole(const THole& hole, const TText& begun) {
    FHoles.push_back(hole);
    TText section, key, endSection, endKey;
    if (hole.From != BeforeAll) {
      const TLine& line = FGood->Lines[hole.From];
      section = FGood->Sections[line.Section].Name;
      if (line.Kind == TLineKind::Key) key = line.Name;
    }
    const bool hasEnd = hole.To < FGood->Lines.size();
    if (hasEnd) {
      const TLine& line = FGood->Lines[hole.To];
      endSection = FGood->Sections[line.Section].Name;
      if (line.Kind == TLineKind::Key) endKey = line.Name;
    }
    // The cut's own store, for it outlives the last good copy's parse.
    const TSettingsCutPoint point(section, key, begun, hasEnd, endSection, endKey);
    if (std::find(Found.begin(), Found.end(), point) == Found.end()) Found.push_back(point);
  }

  // The key lines of a section of the file by a name, every one.
  const std::vector<size_t>* KeysNamed(size_t section, TView name) {
    if (FKeys.empty()) {
      FKeys.resize(FFile.Sections.size());
      for (size_t i = 0; i < FFile.Lines.size(); ++i)
        if (FFile.Lines[i].Kind == TLineKind::Key) FKeys[FFile.Lines[i].Section][FFile.Lines[i].Name].push_back(i);
    }
    const auto found = FKeys[section].find(name);
    return found == FKeys[section].end() ? nullptr : &found->second;
  }

  void DropBegun(size_t i, THole& hole) {
    FDropped[i] = true;
    if (hole.At == SIZE_MAX) {
      hole.At = i;
      hole.Section = *FSectionName[i];
    }
  }

  // After a section's last line that is not blank.
  size_t EndOf(size_t section) const {
    const TSection& s = FFile.Sections[section];
    size_t end = s.Last;
    while (end > s.First && (FDropped[end - 1] || FFile.Lines[end - 1].Kind == TLineKind::Blank)) --end;
    return end;
  }

  // Whether the file holds a section of this name whole, the one the
  // platform reads: its index, or npos.
  size_t FileSection(const TText& name) const {
    const auto s = FFile.FirstSection.find(name);
    if (s == FFile.FirstSection.end()) return TText::npos;
    if (s->second > 0 && FDropped[FFile.Sections[s->second].Header]) return TText::npos;
    return s->second;
  }

  // The keys the file holds whole where the platform reads them.
  void Held() {
    for (size_t i = 0; i < FFile.Lines.size(); ++i) {
      const TLine& line = FFile.Lines[i];
      if (line.Kind != TLineKind::Key || FDropped[i]) continue;
      const TText& section = *FSectionName[i];
      if (FOverridden[i] || FFile.FirstSection.at(section) == line.Section) FHeld.insert(HeldKey(section, line.Name));
    }
  }
  static TText HeldKey(const TText& section, const TText& key) { return section + U'\n' + key; }
  bool Holds(const TText& section, const TText& key) const { return FHeld.count(HeldKey(section, key)) > 0; }

  // A line of the last good copy the file's encoding cannot hold, or that
  // holds a zero character, is left out.
  bool Insertable(size_t line) const {
    const TView whole = FGood->Whole(FGood->Lines[line]);
    return Encodable(FEncoding, whole) && whole.find(char32_t(0)) == TView::npos;
  }

  void Add(size_t at, size_t line) {
    if (Insertable(line)) FAdd[at].push_back(line);
  }

  void TakeBackLine(size_t h, size_t i) {
    const THole& hole = FHoles[h];
    const TLine& line = FGood->Lines[i];
    const TText& section = FGood->Sections[line.Section].Name;
    const bool here = FIsOpen[h] && FOpen[h] == section;
    switch (line.Kind) {
      case TLineKind::Header:
        if (FileSection(section) != TText::npos || FNewSections.count(section)) {
          FIsOpen[h] = false;  // its keys go into that section
        } else if (Insertable(i)) {
          Add(hole.At, i);
          FNewSections.emplace(section, hole.At);
          FOpen[h] = section;
          FIsOpen[h] = true;
        } else {
          FIsOpen[h] = false;
        }
        return;
      case TLineKind::Key: {
        if (Holds(section, line.Name)) return;
        if (here) {
          Add(hole.At, i);
        } else if (const size_t s = FileSection(section); s != TText::npos) {
          Add(EndOf(s), i);
        } else if (const auto added = FNewSections.find(section); added != FNewSections.end()) {
          // After the last line of that section taken back.
          std::vector<size_t>& list = FAdd[added->second];
          size_t after = list.size();
          while (after > 0 && FGood->Sections[FGood->Lines[list[after - 1]].Section].Name != section) --after;
          if (Insertable(i)) list.insert(list.begin() + long(after), i);
        } else {
          return;  // a section the file's encoding cannot name
        }
        FHeld.insert(HeldKey(section, line.Name));
        return;
      }
      default:
        if (here) Add(hole.At, i);
        return;
    }
  }

  const TParsed& FFile;
  const TParsed* FGood;
  TEncoding FEncoding;
  std::vector<bool> FDropped;
  std::vector<const TText*> FSectionName;  // by the file's line: the section it stands in
  std::vector<bool> FOverridden;           // one of the lines after zeros, in the section found for them
  std::vector<std::vector<size_t>> FAdd;  // by the file's line they go before: lines of the last good copy
  std::vector<THole> FHoles;
  std::vector<TView> FOpen;  // by hole: the section the lines taken back there stand in
  std::vector<bool> FIsOpen;
  std::unordered_set<TText> FHeld;
  std::unordered_map<TText, size_t> FNewSections;  // sections taken back whole, by where they went
  mutable std::unordered_map<TText, std::vector<size_t>> FByText;
  std::vector<TByName<std::vector<size_t>>> FKeys;  // by section
  TText FName;
};

// A file whose bytes, up to the zeros that end it, are the beginning of the
// last good copy's byte-order mark was cut inside it: it has that encoding.
bool CutInsideMark(const std::string& bytes, const TDecoded& good) {
  const size_t end = bytes.find_last_not_of('\0') + 1;
  return end > 0 && end < good.Mark.size() && good.Mark.compare(0, end, bytes, 0, end) == 0;
}

}  // namespace

TSettingsMend MendSettingsFile(const std::string& current, const std::string& lastGood,
                               const std::vector<TSettingsCutPoint>& remembered) {
  TSettingsMend mend;
  const bool haveLastGood = !lastGood.empty();
  const TDecoded good = haveLastGood ? Decode(lastGood) : TDecoded{};
  TDecoded file;
  if (haveLastGood && CutInsideMark(current, good)) {
    file.Encoding = good.Encoding;
    file.Zeros = 1;
  } else {
    file = Decode(current);
  }
  const TParsed goodParsed(haveLastGood ? good.Text : TText());
  const TParsed parsed(file.Text);
  TMending mending(parsed, haveLastGood ? &goodParsed : nullptr, file.Encoding);
  const bool cut = mending.FindCut(file);
  if (!cut && (remembered.empty() || !haveLastGood)) return mend;
  mend.Cut = true;
  mend.Found = mending.Found;
  // A file cut to nothing has no encoding of its own: it gets back the last
  // good copy's.
  const bool own = !file.Mark.empty() || !haveLastGood || mending.HoldsAnything();
  const TEncoding encoding = own ? file.Encoding : good.Encoding;
  const std::string& mark = own ? file.Mark : good.Mark;
  mending.SetEncoding(encoding);
  if (haveLastGood) {
    // A cut found again as it was remembered is mended as found.
    for (const TSettingsCutPoint& point : remembered)
      if (std::find(mend.Found.begin(), mend.Found.end(), point) == mend.Found.end()) mending.Remember(point);
    mending.TakeBack();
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
std::string HexUnits(TView units) {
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
bool UnitsOfHex(std::string_view text, TText& store) {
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

// Cuts read, each once: their names as they stand one after the other in
// the store, in one table made for as many as a text holds, no store of
// its own for each.
class TCutSet {
 public:
  TCutSet(const TText& store, size_t most) : FStore(store) {
    size_t size = 16;
    while (size < most * 2) size *= 2;
    FSlots.assign(size, TSlot{});
  }
  // Whether the store's [begin, end) was not there yet; it is now.
  bool Insert(size_t begin, size_t end) {
    const TView cut = TView(FStore).substr(begin, end - begin);
    const size_t mask = FSlots.size() - 1;
    for (size_t at = std::hash<TView>()(cut) & mask;; at = (at + 1) & mask) {
      TSlot& slot = FSlots[at];
      if (slot.End == 0) {
        slot = TSlot{uint32_t(begin), uint32_t(end)};
        return true;
      }
      if (TView(FStore).substr(slot.Begin, slot.End - slot.Begin) == cut) return false;
    }
  }

 private:
  struct TSlot {
    uint32_t Begin = 0, End = 0;  // End 0: free (every cut holds a separator)
  };
  const TText& FStore;
  std::vector<TSlot> FSlots;
};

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
  auto text = std::make_shared<TText>();
  const std::u32string_view parts[5] = {section, key, begun, endSection, endKey};
  for (int i = 0; i < 5; ++i) {
    FAt[i] = uint32_t(text->size());
    *text += parts[i];
    text->push_back(Separator);
  }
  FText = std::move(text);
}

TSettingsCutPoint::TSettingsCutPoint(std::shared_ptr<const std::u32string> text, const uint32_t (&at)[5], bool hasEnd)
    : FText(std::move(text)), FHasEnd(hasEnd) {
  std::copy(at, at + 5, FAt);
}

std::u32string_view TSettingsCutPoint::Part(int i) const {
  if (!FText) return {};
  const size_t begin = FAt[i];
  return std::u32string_view(*FText).substr(begin, FText->find(Separator, begin) - begin);
}

bool TSettingsCutPoint::operator==(const TSettingsCutPoint& other) const {
  return Section() == other.Section() && Key() == other.Key() && Begun() == other.Begun() &&
         FHasEnd == other.FHasEnd && EndSection() == other.EndSection() && EndKey() == other.EndKey();
}

std::string SettingsCutsText(const std::vector<TSettingsCutPoint>& cuts) {
  std::string text;
  for (const TSettingsCutPoint& cut : cuts) {
    text += HexUnits(cut.Section()) + ";" + HexUnits(cut.Key()) + ";" + HexUnits(cut.Begun());
    if (cut.HasEnd()) text += ";" + HexUnits(cut.EndSection()) + ";" + HexUnits(cut.EndKey());
    text += "\n";
  }
  return text;
}

// Each line once, in one pass, every name in one store. A line of two
// fields is what an earlier version kept: the section and the key of the
// line the cut began, which stands for that line as the cut left it, what
// stood after the section's header coming back.
std::vector<TSettingsCutPoint> SettingsCutsOfText(const std::string& text) {
  const size_t lines = size_t(std::count(text.begin(), text.end(), '\n')) + 1;
  std::vector<TSettingsCutPoint> cuts;
  cuts.reserve(lines);
  // A character or a separator for each field takes a digit or a ";" or a
  // line break of the text, and a line takes at least one of them: the
  // store never moves.
  auto store = std::make_shared<TText>();
  store->reserve(text.size() + 4 * lines + 1);
  TCutSet seen(*store, lines);
  std::string_view fields[5];
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line(text.data() + at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t count = Fields(line, fields);
    if (count < 2 || count > 5 || count == 4) continue;
    const size_t mark = store->size();
    // The earlier form's two fields stand as the section, no key and the
    // begun line, as they are written back; no end stands as an empty one.
    const std::string_view parts[5] = {fields[0], count == 2 ? std::string_view() : fields[1],
                                       count == 2 ? fields[1] : fields[2], count == 5 ? fields[3] : std::string_view(),
                                       count == 5 ? fields[4] : std::string_view()};
    uint32_t names[5];
    bool named = true;
    for (size_t f = 0; f < 5 && named; ++f) {
      names[f] = uint32_t(store->size());
      named = UnitsOfHex(parts[f], *store);
      store->push_back(Separator);
    }
    store->push_back(count == 5);
    if (!named || (count == 2 && parts[2].empty()) || !seen.Insert(mark, store->size())) {
      store->resize(mark);
      continue;
    }
    cuts.emplace_back(store, names, count == 5);
  }
  return cuts;
}

bool SettingsFileCut(const std::string& current, const std::string& lastGood) {
  return MendSettingsFile(current, lastGood).Cut;
}

namespace {

// Whether a file holds a zero character: in a UTF-16 file a zero unit.
bool HoldsZero(const std::string& bytes) {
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
  return HoldsZero(current);
}

bool SettingsFileFitToKeep(const std::string& bytes) {
  const TDecoded file = Decode(bytes);
  return file.Zeros == 0 && !file.HalfUnit && file.Text.find(char32_t(0)) == TText::npos &&
         (file.Text.empty() || IsBreak(file.Text.back()));
}
