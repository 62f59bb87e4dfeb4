/*
 * Turns the text of a catalogue or a skin description into the structures that BuildSkin takes.
 * Both parsers get their lines from ForEachLine, already cut into words and paired with a
 * "file:line" string for errors. The first word picks the branch, while context carries over from
 * earlier lines: the current group and its defaults in a catalogue, the open style in a
 * description. Line order therefore matters: a property's element and a style's base must stand
 * above the line that uses them. The first error throws, so a caller never receives a half-filled
 * result.
 */
#include "SkinSource.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <stdexcept>

namespace skinc {

namespace {

// Being noreturn, it lets the checks below use a value right after testing it, with no else
// branch. The exception ends the whole parse.
[[noreturn]] void Fail(const std::string& AWhere, const std::string& AMessage) {
  throw std::runtime_error(AWhere + ": " + AMessage);
}

// The words of a line: blanks separate, double quotes keep blanks (and are
// dropped); a "#" that starts a word and is followed by a blank (or ends the
// line) starts a comment, so colours such as #E4E8EE stay words.
std::vector<std::string> Words(const std::string& ALine, const std::string& AWhere) {
  std::vector<std::string> words;
  std::string word;
  // "any" means a word has begun, even if it holds no characters yet. An opening quote sets it, so
  // "" yields an empty word instead of vanishing. Quotes may also open in mid-word: text="a b"
  // becomes the single word text=a b.
  bool quoted = false, any = false;
  for (std::size_t i = 0; i < ALine.size(); ++i) {
    const char c = ALine[i];
    if (quoted) {
      if (c == '"') quoted = false;
      else word += c;
    } else if (c == '"') {
      quoted = any = true;
    } else if (c == '#' && !any && (i + 1 == ALine.size() || ALine[i + 1] == ' ' || ALine[i + 1] == '\t' ||
                                    ALine[i + 1] == '\r')) {
      // Reached only between words and outside quotes, so a "#" inside a word or a quoted text is
      // kept.
      break;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      // A run of blanks adds no empty words, since "any" is already false after the first.
      // Counting "\r" as a blank lets files with CRLF line ends parse alike.
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (quoted) Fail(AWhere, "a quote is not closed");
  if (any) words.push_back(word);
  return words;
}

// Blank and comment lines are skipped but still counted, so the reported number matches the file.
// AHandle gets at least one word, which is why the parsers read w[0] unchecked.
template <class F>
void ForEachLine(const std::string& AText, const std::string& AFile, F AHandle) {
  std::istringstream in(AText);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string where = AFile + ":" + std::to_string(number);
    std::vector<std::string> words = Words(line, where);
    if (!words.empty()) AHandle(words, where);
  }
}

// stoi stops at the first character that is not a digit, so the count of characters used is
// compared with the whole length: "12px" uses 2 of 4 and fails. Empty text and values beyond int
// make stoi throw, which ends in the same error.
int Number(const std::string& AText, const std::string& AWhere) {
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(AText, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != AText.size()) Fail(AWhere, "not a number: \"" + AText + "\"");
  return value;
}

// An empty part between separators is kept, so "check,,dot" gives three parts with the middle one
// empty and later entries keep their index. Empty text gives no parts, and a separator at the very
// end adds none.
std::vector<std::string> Split(const std::string& AText, char ASeparator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(AText);
  while (std::getline(in, part, ASeparator)) parts.push_back(part);
  return parts;
}

std::vector<int> Numbers(const std::string& AText, char ASeparator, std::size_t ACount, const std::string& AWhere) {
  const std::vector<std::string> parts = Split(AText, ASeparator);
  if (parts.size() != ACount) Fail(AWhere, "expected " + std::to_string(ACount) + " numbers in \"" + AText + "\"");
  std::vector<int> values;
  for (const std::string& p : parts) values.push_back(Number(p, AWhere));
  return values;
}

// The order is left, top, right, bottom, as in TMargins: "2,3,4,5" has Top 3 and Bottom 5.
TMargins MarginsOf(const std::string& AText, const std::string& AWhere) {
  const std::vector<int> v = Numbers(AText, ',', 4, AWhere);
  for (int m : v)
    if (m < 0) Fail(AWhere, "a margin below 0 in \"" + AText + "\"");
  return TMargins{v[0], v[1], v[2], v[3]};
}

// Going through a set sorts the ordinals and drops repeats, whatever order the text uses:
// "pressed,normal,pressed" gives 0, 2. This keeps the ascending order TElementSpec promises.
std::vector<int> StatesOf(const std::string& AText, const std::string& AWhere) {
  std::set<int> states;
  for (const std::string& name : Split(AText, ',')) {
    const auto it = std::find(StateNames().begin(), StateNames().end(), name);
    if (it == StateNames().end()) Fail(AWhere, "no state \"" + name + "\"");
    states.insert(int(it - StateNames().begin()));
  }
  if (states.empty()) Fail(AWhere, "no states");
  return std::vector<int>(states.begin(), states.end());
}

// Width comes first, so "16x24" is 16 wide and 24 high. Both ends of the range are accepted, and
// the outputs are written after both numbers pass.
void SizeOf(const std::string& AText, int& AWidth, int& AHeight, const std::string& AWhere) {
  const std::vector<int> v = Numbers(AText, 'x', 2, AWhere);
  if (v[0] < 0 || v[1] < 0 || v[0] > 1024 || v[1] > 1024) Fail(AWhere, "a size out of 0..1024: \"" + AText + "\"");
  AWidth = v[0];
  AHeight = v[1];
}

const std::set<std::string> kClasses = {"integer", "boolean", "color", "rect", "size", "string", "widestring"};

}  // namespace

// A name's position is its ordinal: "normal" is 0, "hot" 1, "checked" 7. StatesOf stores these
// positions, so reordering the list changes the meaning of stored states. The vector is static, so
// iterators from separate calls belong to the same list and may be compared.
const std::vector<std::string>& StateNames() {
  static const std::vector<std::string> names = {"normal",  "hot",      "pressed",  "disabled",
                                                 "active",  "focused",  "droppeddown", "checked",
                                                 "hotcheck", "activedisabled", "checkpressed"};
  return names;
}

// Words apply from left to right and a repeated key replaces the earlier value, lists included.
// Callers rely on this to layer specific words over general ones. If a word fails, the changes
// made before it stay in AElement.
void ApplyElementAttributes(TElementSpec& AElement, const std::vector<std::string>& AWords,
                            const std::string& AWhere) {
  for (const std::string& word : AWords) {
    const std::size_t eq = word.find('=');
    // The first "=" divides the word, so a value may itself contain "=".
    if (eq == std::string::npos) Fail(AWhere, "expected key=value, not \"" + word + "\"");
    const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
    if (key == "images") {
      AElement.Images = Number(value, AWhere);
      if (AElement.Images < 1) Fail(AWhere, "images below 1");
    } else if (key == "states") {
      AElement.States = StatesOf(value, AWhere);
    } else if (key == "layout") {
      if (value != "h" && value != "v") Fail(AWhere, "layout is h or v");
      AElement.Vertical = value == "v";
    } else if (key == "size") {
      SizeOf(value, AElement.Width, AElement.Height, AWhere);
    } else if (key == "margins") {
      AElement.Margins = MarginsOf(value, AWhere);
    } else if (key == "stretch") {
      static const std::vector<std::string> modes = {"stretch", "tile", "none"};
      const auto it = std::find(modes.begin(), modes.end(), value);
      if (it == modes.end()) Fail(AWhere, "stretch is stretch, tile or none");
      // The index is the stored code, so the order of the modes must stay as TElementSpec::Stretch
      // lists it: "tile" gives 1.
      AElement.Stretch = int(it - modes.begin());
    } else if (key == "content") {
      AElement.Content = MarginsOf(value, AWhere);
    } else if (key == "minsize") {
      const std::vector<int> v = Numbers(value, ',', 2, AWhere);
      AElement.MinWidth = v[0];
      AElement.MinHeight = v[1];
    } else if (key == "draw") {
      AElement.Draw = value;
    } else if (key == "marks") {
      AElement.Marks = Split(value, ',');
    } else if (key == "glyph") {
      SizeOf(value, AElement.GlyphWidth, AElement.GlyphHeight, AWhere);
    } else if (key == "glyphstates") {
      AElement.GlyphStates = StatesOf(value, AWhere);
    } else if (key == "glyphmarks") {
      AElement.GlyphMarks = Split(value, ',');
    } else if (key == "glyphdraw") {
      AElement.GlyphDraw = value;
    } else if (key == "color") {
      AElement.Color = value;
    } else if (key == "text") {
      AElement.TextColor = value;
    } else if (key == "alpha") {
      AElement.Alpha = Number(value, AWhere);
      if (AElement.Alpha < 0 || AElement.Alpha > 255) Fail(AWhere, "alpha out of 0..255");
    } else if (key == "border") {
      AElement.BorderColor = value;
    } else if (key == "borderthin") {
      AElement.BorderThin = Number(value, AWhere);
    } else {
      Fail(AWhere, "unknown element attribute \"" + key + "\"");
    }
  }
}

TCatalogue ParseCatalogue(const std::string& AText, const std::string& AFile) {
  TCatalogue catalogue;
  std::string group;
  std::vector<std::string> defaults;
  // Holds "Group.Element" for the elements read so far. It catches duplicates and lets a property
  // line check its owner.
  std::set<std::string> seen;
  ForEachLine(AText, AFile, [&](const std::vector<std::string>& w, const std::string& where) {
    const std::string& keyword = w[0];
    if (keyword == "group") {
      if (w.size() != 2) Fail(where, "group NAME");
      group = w[1];
      // Defaults last until the next group or the next "defaults" line, which replaces them rather
      // than adding to them.
      defaults.clear();
      if (std::find(catalogue.Groups.begin(), catalogue.Groups.end(), group) != catalogue.Groups.end())
        Fail(where, "group " + group + " twice");
      catalogue.Groups.push_back(group);
    } else if (keyword == "defaults") {
      if (group.empty()) Fail(where, "defaults outside a group");
      defaults.assign(w.begin() + 1, w.end());
    } else if (keyword == "element") {
      if (group.empty()) Fail(where, "element outside a group");
      if (w.size() < 2) Fail(where, "element NAME key=value...");
      TElementSpec e;
      e.Group = group;
      e.Name = w[1];
      e.Where = where;
      if (!seen.insert(group + "." + e.Name).second) Fail(where, "element " + group + "." + e.Name + " twice");
      // Defaults go first so that the element's own words win. They are checked here, not on their
      // own line, so a bad default is reported at the first element that uses it.
      ApplyElementAttributes(e, defaults, where);
      ApplyElementAttributes(e, std::vector<std::string>(w.begin() + 2, w.end()), where);
      catalogue.Elements.push_back(e);
    } else if (keyword == "property" || keyword == "skin-property" || keyword == "skin-color") {
      TPropertySpec p;
      p.Where = where;
      // Index of the next unread word. A skin-color line has its name at 1, the other two have a
      // class at 1 and the name at 2.
      std::size_t at = 1;
      p.SkinColor = keyword == "skin-color";
      if (p.SkinColor) {
        p.Class = "color";
      } else {
        if (w.size() < 3) Fail(where, keyword + " CLASS NAME [= VALUE]");
        p.Class = w[at++];
        if (!kClasses.count(p.Class)) Fail(where, "no property class \"" + p.Class + "\"");
      }
      if (at >= w.size()) Fail(where, "a property needs a name");
      std::string name = w[at++];
      if (keyword == "property") {
        if (group.empty()) Fail(where, "property outside a group");
        const std::size_t dot = name.find('.');
        // In group G, "Item.Size" gives Owner "G.Item" and Name "Size", while plain "Size" gives
        // Owner "G". The other two keywords skip this, leaving Owner empty and any dot in the
        // name.
        p.Owner = dot == std::string::npos ? group : group + "." + name.substr(0, dot);
        if (dot != std::string::npos) {
          if (!seen.count(p.Owner)) Fail(where, "no element " + p.Owner + " above");
          name = name.substr(dot + 1);
        }
      }
      p.Name = name;
      if (at < w.size()) {
        // The "=" must be a word of its own with exactly one word after it, so a value with blanks
        // needs quotes.
        if (w[at] != "=" || at + 2 != w.size()) Fail(where, "expected \"= VALUE\"");
        p.Value = w[at + 1];
      }
      catalogue.Properties.push_back(p);
    } else {
      Fail(where, "unknown line \"" + keyword + "\"");
    }
  });
  return catalogue;
}

TDescription ParseDescription(const std::string& AText, const std::string& AFile) {
  TDescription d;
  d.File = AFile;
  // Points into d.Styles while a style is open. Map entries do not move when others are added, so
  // the pointer stays valid.
  TStyle* style = nullptr;
  static const std::set<std::string> stateFields = {"fill", "edge", "highlight", "mark", "gloss"};
  ForEachLine(AText, AFile, [&](const std::vector<std::string>& w, const std::string& where) {
    const std::string& keyword = w[0];
    // Style fields are recognised only while a style is open; elsewhere they end as unknown lines.
    if (style && (stateFields.count(keyword) || keyword == "radius" || keyword == "border" || keyword == "inset" ||
                  keyword == "marksize" || keyword == "open")) {
      if (keyword == "open") {
        static const std::set<std::string> sides = {"top", "bottom", "left", "right", "none"};
        if (w.size() != 2 || !sides.count(w[1])) Fail(where, "open top, bottom, left, right or none");
        // "none" stores the empty string, which lets a derived style undo the side copied from its
        // base.
        style->Open = w[1] == "none" ? std::string() : w[1];
      } else if (stateFields.count(keyword)) {
        if (w.size() < 3) Fail(where, keyword + " STATE VALUE...");
        if (w[1] != "*" && std::find(StateNames().begin(), StateNames().end(), w[1]) == StateNames().end())
          Fail(where, "no state \"" + w[1] + "\"");
        // The remaining words are rejoined with single blanks, so a paint of several words needs
        // no quotes.
        std::string value = w[2];
        for (std::size_t i = 3; i < w.size(); ++i) value += " " + w[i];
        // The last branch takes whatever is left, here "mark". A keyword added to stateFields
        // needs its own branch, or its values land in Mark.
        auto& field = keyword == "fill"        ? style->Fill
                      : keyword == "edge"      ? style->Edge
                      : keyword == "highlight" ? style->Highlight
                      : keyword == "gloss"     ? style->Gloss
                                               : style->Mark;
        field[w[1]] = value;
      } else {
        if (w.size() != 2) Fail(where, keyword + " N");
        const int n = Number(w[1], where);
        if (n < 0 || n > 256) Fail(where, keyword + " out of 0..256");
        (keyword == "radius" ? style->Radius : keyword == "border" ? style->Border
         : keyword == "inset"  ? style->Inset
                               : style->MarkSize) = n;
      }
      return;
    }
    // Any other keyword closes the open style, even one that has nothing to do with styles.
    style = nullptr;
    if (keyword == "skin") {
      if (w.size() != 2) Fail(where, "skin NAME");
      d.Name = w[1];
    } else if (keyword == "display") {
      if (w.size() != 2) Fail(where, "display \"TEXT\"");
      d.DisplayName = w[1];
    } else if (keyword == "probe") {
      d.Probe = true;
    } else if (keyword == "palette") {
      if (w.size() != 3) Fail(where, "palette ROLE COLOR");
      d.Palette[w[1]] = w[2];
    } else if (keyword == "style") {
      if (w.size() != 2 && !(w.size() == 4 && w[2] == "from")) Fail(where, "style NAME [from BASE]");
      if (w.size() == 4) {
        const auto base = d.Styles.find(w[3]);
        if (base == d.Styles.end()) Fail(where, "no style \"" + w[3] + "\" above");
        // Copies the base as it stands now; later lines for the base do not reach this style. The
        // copy brings the base's Name along, so Name is set again below.
        d.Styles[w[1]] = base->second;
      }
      // Without "from", naming an existing style reopens it and keeps its fields.
      style = &d.Styles[w[1]];
      style->Name = w[1];
    } else if (keyword == "element") {
      if (w.size() < 3 || w[1].find('.') == std::string::npos) Fail(where, "element GROUP.NAME key=value...");
      auto& words = d.ElementOverrides[w[1]];
      // Several lines for one element add up in file order, so later words win once
      // ApplyElementAttributes runs over them. Keys and values are not checked here.
      words.insert(words.end(), w.begin() + 2, w.end());
    } else if (keyword == "without") {
      if (w.size() != 2 || w[1].find('.') == std::string::npos) Fail(where, "without GROUP.NAME");
      d.Omitted.insert(w[1]);
    } else if (keyword == "set") {
      if (w.size() != 4 || w[2] != "=") Fail(where, "set KEY = VALUE");
      d.Values[w[1]] = w[3];
    } else {
      Fail(where, "unknown line \"" + keyword + "\"");
    }
  });
  // Checked after the last line because "skin" may stand anywhere, so this error carries the file
  // without a line number.
  if (d.Name.empty()) Fail(AFile, "the description names no skin (skin NAME)");
  return d;
}

}  // namespace skinc
