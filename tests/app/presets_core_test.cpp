// The stored native-matrix record read back: the split that the record's
// reader uses, and which splices a record replays when it is whole, empty,
// cut or damaged (D-25).
#include <gtest/gtest.h>

#include "PresetRecord.h"

namespace {

TEST(SplitStringTest, EmptyPiecesBeforeADelimiterAreDroppedAndTheLastPieceIsAlwaysKept) {
  struct {
    const wchar_t* Text;
    const wchar_t* Delimiter;
    std::vector<String> Pieces;
  } cases[] = {
      {L"3,1,", L",", {L"3", L"1", L""}},
      {L"3,1", L",", {L"3", L"1"}},
      {L"", L",", {L""}},
      {L",,3,,1", L",", {L"3", L"1"}},
      {L",", L",", {L""}},
      {L"0,0,0,0,0", L",", {L"0", L"0", L"0", L"0", L"0"}},
      {L"a::b::", L"::", {L"a", L"b", L""}},
      {L"a:b", L"", {L"a:b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(String(c.Text)));
    EXPECT_EQ(SplitString(c.Text, c.Delimiter), c.Pieces);
  }
}

TEST(NativeRecordTest, OnlyCompleteEntriesUpToTheCountAreReplayed) {
  const TRecordedSplice first{1, 1, 2, 2, 3}, second{3, 1, 3, 2, 5};
  struct {
    const char* Name;
    const wchar_t* Value;
    std::vector<TRecordedSplice> Splices;
  } cases[] = {
      {"two splices as a recording stores them", L"2,1,1,2,2,3,3,1,3,2,5,", {first, second}},
      {"no record", L"0", {}},
      {"the all-zero value", L"0,0,0,0,0", {}},
      {"count 0 with entries behind it", L"0,1,1,2,2,3,", {}},
      {"a negative count", L"-1,1,1,2,2,3,", {}},
      {"a count that is no number", L"x,1,1,2,2,3,", {}},
      {"an empty value", L"", {}},
      {"a count below the entries present", L"1,1,1,2,2,3,3,1,3,2,5,", {first}},
      {"a count above the entries present (a cut record)", L"9,1,1,2,2,3,3,1,3", {first}},
      {"a number inside that is no number", L"2,1,1,2,2,3,3,x,3,2,5,", {first}},
      // Every number ends with ","; "5" may be what is left of "55".
      {"the last entry cut inside its last number", L"2,1,1,2,2,3,3,1,3,2,5", {first}},
      {"a count too large for an integer", L"99999999999,1,1,2,2,3,", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ReadNativeRecord(c.Value), c.Splices);
  }
  EXPECT_EQ(FormatNativeRecord(2, L"1,1,2,2,3,3,1,3,2,5,"), L"2,1,1,2,2,3,3,1,3,2,5,");
}

// A record made on a larger wall keeps entries a smaller one lacks.
TEST(NativeRecordTest, AnEntryFitsAWallWhenItsCornersLieOnItInOrder) {
  struct {
    const char* Name;
    TRecordedSplice Splice;
    bool Fits;  // on a wall of 3 columns and 2 rows
  } cases[] = {
      {"the whole wall", {1, 1, 3, 2, 1}, true},
      {"one panel", {2, 2, 2, 2, 7}, true},
      {"a column beyond", {1, 1, 4, 2, 1}, false},
      {"a row beyond", {1, 1, 3, 3, 1}, false},
      {"corner 0", {0, 1, 1, 1, 1}, false},
      {"a negative row", {1, -1, 1, 1, 1}, false},
      {"corners out of order", {3, 1, 2, 1, 1}, false},
      {"rows out of order", {1, 2, 1, 1, 1}, false},
      {"input 0", {1, 1, 1, 1, 0}, false},
      {"the largest numbers", {2147483647, 1, 2147483647, 1, 1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(SpliceFitsWall(c.Splice, 3, 2), c.Fits);
  }
}

}  // namespace
