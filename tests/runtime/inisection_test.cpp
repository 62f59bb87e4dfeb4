// A whole ini file's text read in one pass into every section's listing: the
// same listing a read of each section alone gives, the first section of a
// name only, and the names the platform alone can match marked as such.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IniSection.h"

namespace {

// One section a case expects, in the order its header stands in the text. A later section of the
// same name gets no entry of its own, so a case may hold fewer of these than its text has headers.
struct TExpected {
  std::wstring Name;
  std::wstring List;  // entries ended by "|" here, by NUL in the listing
  bool Ambiguous;
};

// Turns a case's readable list into the listing's form: "row=2|col=3|" becomes row=2 NUL col=3
// NUL. An empty list stays empty, with no closing NUL. Since every bar is replaced, no expected
// entry can hold a "|" of its own.
std::wstring Listed(const std::wstring& bars) {
  std::wstring list = bars;
  for (wchar_t& c : list)
    if (c == L'|') c = L'\0';
  return list;
}

TEST(IniSectionTest, EverySectionOfAWholeTextInOnePass) {
  const struct {
    const char* Name;
    // Built from a plain literal, so it would end at the first NUL; a text with a NUL needs the
    // test of its own below.
    std::wstring Text;
    std::vector<TExpected> Sections;
  } cases[] = {
      {"sections in file order", L"[config]\r\nrow=2\r\ncol = 3 \r\n[scene]\r\nscene1=First\r\n",
       {{L"config", L"row=2|col=3|", false}, {L"scene", L"scene1=First|", false}}},
      {"an empty section and one at the end without a line break", L"[empty]\n[last]\nk=v",
       {{L"empty", L"", false}, {L"last", L"k=v|", false}}},
      {"a name again in another case: its first section only, spelled as first",
       L"[Config]\nrow=2\n[other]\na=1\n[CONFIG]\nrow=9\nextra=1\n",
       {{L"Config", L"row=2|", false}, {L"other", L"a=1|", false}}},
      {"lines before any header and a section named \"\" are listed by no name",
       L"loose=1\n[]\nhidden=1\n[s]\nk=v\n", {{L"s", L"k=v|", false}}},
      {"comments, blank lines, a line without a separator, blanks of each kind",
       L"[s]\n;comment=1\n\n\t key \t= \v value\x1A\nbare\n=nameless\n",
       {{L"s", L"key=value|bare|=nameless|", false}}},
      {"CR, LF and both end lines; the last bracket ends a name", L"[a]b]\rk=1\n\n[c]\r\n\r\nj=2",
       {{L"a]b", L"k=1|", false}, {L"c", L"j=2|", false}}},
      {"blanks around a name are not the name's", L"[ s\t]\nk=1\n[s]\nj=2\n", {{L"s", L"k=1|", false}}},
      {"a \"[\" alone and one without its bracket are entries", L"[s]\n[\n[open\n", {{L"s", L"[|[open|", false}}},
      {"Chinese names of one length that differ in ASCII are distinct", L"[场景1]\na=1\n[场景2]\nb=2\n",
       {{L"场景1", L"a=1|", false}, {L"场景2", L"b=2|", false}}},
      {"characters without case match no other: only the cased ones might",
       L"[场景]\na=1\n[设置]\nb=2\n[ä场]\nc=3\n[Ä场]\nd=4\n[xy]\ne=5\n",
       {{L"场景", L"a=1|", false},
        {L"设置", L"b=2|", false},
        {L"ä场", L"c=3|", true},
        {L"Ä场", L"d=4|", true},
        {L"xy", L"e=5|", false}}},
      {"names beyond ASCII that might match in another case", L"[\u00c4x]\na=1\n[\u00e4X]\nb=2\n[\u00e4y]\nc=3\n",
       {{L"\u00c4x", L"a=1|", true}, {L"\u00e4X", L"b=2|", true}, {L"\u00e4y", L"c=3|", false}}},
      {"an ASCII name that a character beyond ASCII might match", L"[\u0131d]\na=1\n[id]\nb=2\n[ids]\nc=3\n",
       {{L"\u0131d", L"a=1|", true}, {L"id", L"b=2|", true}, {L"ids", L"c=3|", false}}},
      {"names alike but for their digits beyond ASCII are distinct; one in another case may match",
       L"[\u03a3001]\na=1\n[\u03a3002]\nb=2\n[\u03c3001]\nc=3\n",
       {{L"\u03a3001", L"a=1|", true}, {L"\u03a3002", L"b=2|", false}, {L"\u03c3001", L"c=3|", true}}},
      {"a letter beyond ASCII matches an ASCII one only as long S, dotted I or the Kelvin sign",
       L"[\u03b1x]\n[ax]\n[\u017fx]\n[sx]\n[\u212ax]\n[kx]\n[\u0130y]\n[iy]\n",
       {{L"\u03b1x", L"", false},
        {L"ax", L"", false},
        {L"\u017fx", L"", true},
        {L"sx", L"", true},
        {L"\u212ax", L"", true},
        {L"kx", L"", true},
        {L"\u0130y", L"", true},
        {L"iy", L"", true}}},
      {"nothing", L"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Starts as true so that the check for false proves the call sets it.
    bool ambiguous = true;
    const std::vector<TProfileSectionText> read = ProfileSectionsOfText(c.Text, ambiguous);
    EXPECT_FALSE(ambiguous);
    // Must stop the test here: the loop indexes the expected sections by the size of what was
    // read.
    ASSERT_EQ(read.size(), c.Sections.size());
    for (size_t i = 0; i < read.size(); ++i) {
      EXPECT_EQ(read[i].Name, c.Sections[i].Name);
      EXPECT_EQ(read[i].List, Listed(c.Sections[i].List));
      // This flag belongs to one section and is apart from the one for the whole text: "Ä场" and
      // "ä场" are both marked while the call's own flag stays false.
      EXPECT_EQ(read[i].Ambiguous, c.Sections[i].Ambiguous);
      // Read alone, a section whose name is sure lists the same.
      bool alone = true;
      // The flag tells whether this single read was sure. If it comes back true, the two lists are
      // not compared.
      const std::wstring list = ProfileSectionOfText(c.Text, read[i].Name, alone);
      if (!alone) {
        EXPECT_EQ(list, read[i].List);
      }
    }
  }
}

TEST(IniSectionTest, ATextWithANulIsLeftToThePlatform) {
  bool ambiguous = false;
  // The length is passed because the constructor would otherwise stop at the NUL and give the 7
  // characters "[s]", line feed, "k=v". With 10 the NUL, the "w" and the last line feed are in the
  // text.
  EXPECT_TRUE(ProfileSectionsOfText(std::wstring(L"[s]\nk=v\0w\n", 10), ambiguous).empty());
  EXPECT_TRUE(ambiguous);
}

}  // namespace
