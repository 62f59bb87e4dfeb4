// A stored bar layout as ini text, one byte a character: sections, counts,
// ordinals and binary values are all the file's. Reading never walks past the
// sections present, answers only ordinals of their types and defined bits, and
// never fails.
#include <map>

#include "FuzzSupport.h"
#include "dxBarLayout.h"

namespace {

// Turns the fuzz input into an in-memory ini source and checks what dxBarReadLayout makes of it.
// TTextSource parses the text once, in its constructor, into a map of sections; its reads then
// look up names folded by Upper, which changes ASCII letters only. The entry point reads that one
// source twice, with ini-style and with registry-style names, and holds counts, ordinals and flag
// bits to their bounds. CheckLinks does this for the links of bars and sub items alike.
String Upper(String s) {
  for (wchar_t& c : s)
    if (c >= L'a' && c <= L'z') c = wchar_t(c - 32);
  return s;
}

// Ini text as the runtime's ini classes read it: case-insensitive sections and
// keys, the first of a repeated key wins, binary values as hexadecimal digits.
class TTextSource : public TdxBarLayoutSource {
 public:
  explicit TTextSource(const String& text) {
    String section;
    size_t start = 0;
    // At start equal to the size, substr still gives an empty line, and the step after it puts
    // start past the size and ends the loop. In a CR LF pair each character ends a line, so an
    // empty line falls between them and is skipped.
    while (start <= text.size()) {
      size_t end = text.find_first_of(L"\r\n", start);
      if (end == String::npos) end = text.size();
      const String line = text.substr(start, end - start);
      if (!line.empty() && line[0] == L'[') {
        const size_t close = line.find(L']');
        // A header with no closing bracket runs to the end of its line: [ab] and [ab both give AB.
        // An empty name, from [], is entered too, but the keys below it are dropped.
        section = Upper(line.substr(1, close == String::npos ? String::npos : close - 1));
        FSections[section];
      } else if (const size_t eq = line.find(L'='); eq != String::npos && !section.empty()) {
        FSections[section].emplace(Upper(line.substr(0, eq)), line.substr(eq + 1));
      }
      start = end + 1;
    }
  }
  // A section with a header and no keys counts as absent here, though SectionCount includes it.
  bool SectionExists(const String& Section) const override {
    auto s = FSections.find(Upper(Section));
    return s != FSections.end() && !s->second.empty();
  }
  bool ValueExists(const String& Section, const String& Key) const override { return Find(Section, Key) != nullptr; }
  String ReadString(const String& Section, const String& Key, const String& Default) const override {
    const String* v = Find(Section, Key);
    return v ? *v : Default;
  }
  int ReadInteger(const String& Section, const String& Key, int Default) const override {
    const String* v = Find(Section, Key);
    return v ? StrToIntDef(*v, Default) : Default;
  }
  bool ReadBool(const String& Section, const String& Key, bool Default) const override {
    return ReadInteger(Section, Key, Default ? 1 : 0) != 0;
  }
  std::vector<uint8_t> ReadBinary(const String& Section, const String& Key) const override {
    std::vector<uint8_t> bytes;
    const String* v = Find(Section, Key);
    if (!v) return bytes;
    auto digit = [](wchar_t c) {
      if (c >= L'0' && c <= L'9') return c - L'0';
      if (c >= L'A' && c <= L'F') return c - L'A' + 10;
      if (c >= L'a' && c <= L'f') return c - L'a' + 10;
      return -1;
    };
    // Stops at the first pair that is not hexadecimal and keeps the bytes before it; an odd last
    // digit is dropped. 0A1F3 gives 10 and 31.
    for (size_t i = 0; i + 1 < v->size(); i += 2) {
      const int hi = digit((*v)[i]), lo = digit((*v)[i + 1]);
      if (hi < 0 || lo < 0) break;
      bytes.push_back(uint8_t(hi * 16 + lo));
    }
    return bytes;
  }
  size_t SectionCount() const { return FSections.size(); }

 private:
  // The pointer leads into FSections, which only the constructor changes, so it holds while the
  // source lives. Null means an absent section or key, as opposed to an empty value.
  const String* Find(const String& Section, const String& Key) const {
    auto s = FSections.find(Upper(Section));
    if (s == FSections.end()) return nullptr;
    auto k = s->second.find(Upper(Key));
    return k == s->second.end() ? nullptr : &k->second;
  }
  std::map<String, std::map<String, String>> FSections;
};

void CheckLinks(const std::vector<TdxBarLayoutLink>& links, size_t sections, bool bar) {
  // The bound is the number of sections in the text, so a huge count stored in it can't justify
  // more links.
  fuzz::Check(links.size() <= sections, "more links than sections");
  for (const TdxBarLayoutLink& l : links) {
    fuzz::Check((l.UserDefine & ~dxBarUserDefineMask) == 0, "an undefined user-define bit");
    fuzz::Check(l.UserPaintStyle >= 0 && l.UserPaintStyle < 4, "a paint style outside its type");
    // An absent optional value passes; one that is present must be in range.
    fuzz::Check(!l.ButtonGroup || (*l.ButtonGroup >= 0 && *l.ButtonGroup < 3), "a button group outside its type");
    fuzz::Check(!l.Position || (*l.Position >= 0 && *l.Position < 3), "a position outside its type");
    fuzz::Check(!l.ViewLevels || (*l.ViewLevels & ~dxBarViewLevelsMask) == 0, "an undefined view level");
    fuzz::Check(bar || (!l.ButtonGroup && !l.Position && !l.ViewLevels), "bar keys on a sub item's link");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TTextSource source(fuzz::Narrow(data, size));
  for (const bool registry : {false, true}) {
    const TdxBarLayoutNames names{registry ? String(L"\\Software\\App\\") : String(L"Form1.BarManager1."), registry};
    TdxBarLayoutQuery query;
    query.RecentKeys = true;
    query.ItemNames = {L"Cut", L"Copy", L"Paste", L"FileMenu"};
    query.SubItemNames = {L"FileMenu"};
    const TdxBarLayout layout = dxBarReadLayout(source, names, query);
    const size_t sections = source.SectionCount();
    fuzz::Check(layout.Bars.size() <= sections, "more bars than sections");
    fuzz::Check(!layout.MenuAnimations || (*layout.MenuAnimations >= 0 && *layout.MenuAnimations < 5),
                "menu animations outside its type");
    fuzz::Check(layout.NewItems.size() <= query.ItemNames.size(), "new items the program does not have");
    for (const TdxBarLayoutBar& bar : layout.Bars) {
      for (const auto& style : {bar.DockingStyle, bar.DockedDockingStyle})
        fuzz::Check(!style || (*style >= 0 && *style < 5), "a docking style outside its type");
      CheckLinks(bar.Links, sections, true);
    }
    for (const TdxBarLayoutSubItem& sub : layout.SubItems) CheckLinks(sub.Links, sections, false);
    (void)dxBarFindLayoutBar(source, names, L"Standard");
  }
  return 0;
}
