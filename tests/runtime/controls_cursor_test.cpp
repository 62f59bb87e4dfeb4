// Cursors: the registry of ids, their names for form files, and the cursor a
// window shows over a windowless child.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "CursorLoaders.h"
#include "controls_test_support.h"

using namespace controls_test;

namespace {

// Exercises the cursor registry first by direct lookup, then by registering, replacing and
// forgetting handles, then through a loader that runs late, and ends with cursor names and a real
// window answering WM_SETCURSOR. The registry is reached through free functions and outlives a
// single test, so tests that register an id give it back with a null handle before they end.
// Expected handles come from LoadCursorW with a null instance, which hands out the same shared
// handle again on a repeated call, so handles can be compared directly.
TEST(ControlCursorTest, BuiltInIdsHaveSystemCursorsAndUnknownIdsFallBackToTheArrow) {
  const HCURSOR arrow = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  struct TCase {
    TCursor Id;
    LPCWSTR System;
  } cases[] = {{crDefault, MAKEINTRESOURCEW(32512)}, {crArrow, MAKEINTRESOURCEW(32512)},
               {crIBeam, MAKEINTRESOURCEW(32513)},   {crHourGlass, MAKEINTRESOURCEW(32514)},
               {crHandPoint, MAKEINTRESOURCEW(32649)}, {crSizeWE, MAKEINTRESOURCEW(32644)},
               {crNo, MAKEINTRESOURCEW(32648)}};
  for (const auto& c : cases) EXPECT_EQ(GetCursorHandle(c.Id), LoadCursorW(nullptr, c.System)) << c.Id;
  // Null is a real answer here, not a failed lookup: SetCursor(nullptr) takes the pointer off the
  // screen, so this id must not fall back to the arrow as unknown ids do.
  EXPECT_EQ(GetCursorHandle(crNone), nullptr) << "crNone hides the mouse";
  EXPECT_EQ(GetCursorHandle(TCursor(1234)), arrow);
  // A negative number is not enough to make an id built in: -2 is crArrow, but -5 has no cursor
  // and gets the arrow like 1234.
  EXPECT_EQ(GetCursorHandle(TCursor(-5)), arrow);
}

TEST(ControlCursorTest, CustomCursorsCanBeRegisteredReplacedAndForgotten) {
  const HCURSOR cross = LoadCursorW(nullptr, MAKEINTRESOURCEW(32515));
  SetCursorHandle(5, cross);
  EXPECT_EQ(GetCursorHandle(5), cross);
  SetCursorHandle(crArrow, cross);
  EXPECT_EQ(GetCursorHandle(crArrow), cross) << "a built-in id can be redirected";
  // For a built-in id a null handle removes the redirection and uncovers the system cursor; for id
  // 5 below there is nothing underneath, so it becomes an unknown id again.
  SetCursorHandle(crArrow, nullptr);
  EXPECT_EQ(GetCursorHandle(crArrow), LoadCursorW(nullptr, MAKEINTRESOURCEW(32512))) << "and comes back";
  SetCursorHandle(5, nullptr);
  EXPECT_EQ(GetCursorHandle(5), LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));
  EXPECT_EQ(GetCursorHandle(crCross), cross) << "the shared system cursor was not destroyed";
}

// The loader is a plain function without state of its own, so its calls are counted here; the test
// sets the count to zero at the start of each case.
int CursorLoads = 0;

// A fresh cursor each time it runs; none for a null name.
HCURSOR CountedCursorLoad(HINSTANCE, const wchar_t* Name) {
  // Counted before the name is looked at, so that a failing load counts as a load too.
  ++CursorLoads;
  if (!Name) return nullptr;
  // One bit per pixel: 32 * 32 / 8 = 128 bytes a mask. AND bits of one with XOR bits of zero leave
  // the screen as it is, so the cursor is fully transparent.
  BYTE andBits[32 * 32 / 8], xorBits[32 * 32 / 8]{};
  std::fill(std::begin(andBits), std::end(andBits), BYTE(0xFF));
  // The hot spot (1, 2) is the mark by which the test recognises this cursor later.
  return CreateCursor(GetModuleHandleW(nullptr), 1, 2, 32, 32, andBits, xorBits);
}

TEST(ControlCursorTest, ACursorRegisteredForLaterLoadsOnceAtItsFirstLookupOrNeverWhenReplaced) {
  const HCURSOR arrow = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  const HCURSOR cross = LoadCursorW(nullptr, MAKEINTRESOURCEW(32515));
  struct TCase {
    const char* What;
    const wchar_t* Name;   // null: the load fails
    bool Replace;          // SetCursorHandle(Id, cross) before the first lookup
    bool Forget;           // SetCursorHandle(Id, nullptr) before the first lookup
    int Loads;             // loads after two lookups
  } cases[] = {{"asked for twice", L"a", false, false, 1},
               {"replaced before use", L"a", true, false, 0},
               {"forgotten before use", L"a", false, true, 0},
               {"failing load", nullptr, false, false, 1}};
  // The cases share this id, so each one must leave it forgotten for the next.
  const TCursor id = 2999;
  for (const auto& c : cases) {
    CursorLoads = 0;
    SetCursorLoader(id, &CountedCursorLoad, nullptr, c.Name);
    EXPECT_EQ(CursorLoads, 0) << c.What << ": nothing is loaded at registration";
    if (c.Replace) SetCursorHandle(id, cross);
    if (c.Forget) SetCursorHandle(id, nullptr);
    // The second lookup has to be answered from what the first one left behind. That holds for a
    // failure as well: the failing case expects one load, not a retry.
    const HCURSOR first = GetCursorHandle(id), second = GetCursorHandle(id);
    EXPECT_EQ(CursorLoads, c.Loads) << c.What;
    EXPECT_EQ(first, second) << c.What << ": one cursor, kept";
    if (c.Replace) {
      EXPECT_EQ(first, cross) << c.What;
    } else if (c.Forget || !c.Name) {
      EXPECT_EQ(first, arrow) << c.What << ": answers as an unknown id";
    } else {
      // GetIconInfo hands the caller new bitmaps, which have to be deleted here. A monochrome
      // cursor has no colour bitmap, hence the null checks.
      ICONINFO info{};
      ASSERT_TRUE(GetIconInfo(first, &info)) << c.What;
      EXPECT_EQ(info.xHotspot, 1u) << c.What << ": the loaded cursor itself";
      EXPECT_EQ(info.yHotspot, 2u) << c.What;
      if (info.hbmColor) DeleteObject(info.hbmColor);
      if (info.hbmMask) DeleteObject(info.hbmMask);
    }
    SetCursorHandle(id, nullptr);
    // Limited to the case where the registry loaded the cursor itself. The handle passed in by the
    // replaced case is a shared system cursor and must outlive its registration, which the check
    // after the loop confirms.
    if (!c.Replace && !c.Forget && c.Name) {
      ICONINFO info{};
      EXPECT_FALSE(GetIconInfo(first, &info)) << c.What << ": the loaded cursor is destroyed when let go";
    }
  }
  EXPECT_EQ(GetCursorHandle(crCross), cross) << "the shared system cursor was not destroyed";
}

// Text is read to Id, and Id is written as Written, which may differ from Text: case is ignored on
// reading, crSize is a second name for crSizeAll, and -2 comes back as crArrow. A number without a
// name, such as 17, stays a number.
TEST(ControlCursorTest, CursorNamesReadAndWriteBothWays) {
  struct TCase {
    const wchar_t* Text;
    TCursor Id;
    const wchar_t* Written;
  } cases[] = {{L"crHandPoint", crHandPoint, L"crHandPoint"}, {L"crhourglass", crHourGlass, L"crHourGlass"},
               {L"crSize", crSizeAll, L"crSizeAll"},         {L"17", 17, L"17"},
               {L"-2", crArrow, L"crArrow"},                 {L"crDefault", crDefault, L"crDefault"}};
  for (const auto& c : cases) {
    EXPECT_EQ(StringToCursor(c.Text), c.Id) << c.Text;
    EXPECT_EQ(CursorToString(c.Id), c.Written) << c.Text;
  }
  int value = 0;
  // The two readers report an unknown name differently: one returns false, the other throws.
  EXPECT_FALSE(IdentToCursor(L"crNothing", value));
  EXPECT_THROW(StringToCursor(L"crNothing"), EConvertError);
}

TEST(ControlCursorTest, TheWindowShowsTheCursorOfTheWindowlessChildUnderTheMouse) {
  THost host(nullptr);
  auto* shape = new TMyShape(&host);
  shape->SetBounds(0, 0, 320, 240);
  shape->SetParent(&host);
  shape->SetCursor(crHandPoint);
  host.Show();
  const TPoint inside = host.ClientToScreen(TPoint{20, 20});
  // WM_SETCURSOR carries no coordinates, so the real mouse pointer has to be over the shape before
  // the message is sent.
  SetCursorPos(inside.X, inside.Y);
  SendMessageW(host.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(host.Handle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), GetCursorHandle(crHandPoint));
  SetScreenCursorOverride(crHourGlass);
  SendMessageW(host.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(host.Handle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), GetCursorHandle(crHourGlass)) << "the screen's cursor wins";
  // The override is not tied to this host, so it is taken back before the next test.
  SetScreenCursorOverride(crDefault);
}

}  // namespace
