// Styles: what the item styles data reports for each kind of change, locking,
// listeners shared by two slots, freeing a style in use, sheet cycles, the
// removal loop with a listener that stays, and font scaling.
#include <vector>

#include "bars_test_support.h"

namespace {

using namespace bars_test;
using enum TcxStyleValue;
// googletest takes ownership of the environment, so nothing here deletes it. The constant exists
// to make the registration run during static initialization, before the tests start.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

struct TKinds {
  std::vector<int> Reported;
  void Changed(int AKind) { Reported.push_back(AKind); }
};

// In these rows a colour change reports kind 0 and a new font height or name reports kind 1. A
// font colour, a bitmap, or a colour that resolves to the same RGB value reports nothing.
TEST(StylesTest, WhatTheItemIsTold) {
  struct {
    const char* What;
    std::function<void(TcxStyle*)> Before, Change;
    std::vector<int> Reported;
  } cases[] = {
      {"font colour only", [](TcxStyle* s) { s->Font()->SetHeight(-12); },
       [](TcxStyle* s) { s->Font()->SetColor(clRed); }, {}},
      {"font added", [](TcxStyle*) {}, [](TcxStyle* s) { s->Font()->SetHeight(-20); }, {1}},
      {"font name", [](TcxStyle* s) { s->Font()->SetHeight(-12); },
       [](TcxStyle* s) { s->Font()->SetName(L"Courier New"); }, {1}},
      {"bitmap only", [](TcxStyle*) {},
       [](TcxStyle* s) {
         s->Bitmap()->SetWidth(4);
         s->Bitmap()->SetHeight(4);
       },
       {}},
      {"colour", [](TcxStyle*) {}, [](TcxStyle* s) { s->SetColor(clRed); }, {0}},
      {"same colour by value", [](TcxStyle* s) { s->SetColor(clBtnFace); },
       [](TcxStyle* s) { s->SetColor(ColorToRGB(clBtnFace)); }, {}},
      {"text colour back to default", [](TcxStyle* s) { s->SetTextColor(clBlue); },
       [](TcxStyle* s) { s->SetTextColor(clDefault); }, {0}},
  };
  for (const auto& c : cases) {
    TcxStyle style(nullptr);
    c.Before(&style);
    // Declared before the data object, which holds its address in the event, so it is destroyed
    // after it.
    TKinds kinds;
    TdxBarItemStylesData data(nullptr, 1, TdxBarItemStyleChangeEvent(&kinds, &TKinds::Changed));
    data.SetStyle(0, &style);
    // Whatever SetStyle itself reported is dropped here, so the comparison below sees the reports
    // of Change alone.
    kinds.Reported.clear();
    c.Change(&style);
    EXPECT_EQ(kinds.Reported, c.Reported) << c.What;
  }
}

// The three changes under the lock would report 0, 1 and 0; unlocking reports the highest of them,
// 1, a single time. The second lock and unlock shows that the pending kind was cleared by the
// first report.
TEST(StylesTest, ALockReportsOnceWithTheStrongestKind) {
  TcxStyle style(nullptr);
  TKinds kinds;
  TdxBarItemStylesData data(nullptr, 1, TdxBarItemStyleChangeEvent(&kinds, &TKinds::Changed));
  data.SetStyle(0, &style);
  data.LockChanges();
  style.SetColor(clRed);          // 0
  style.Font()->SetHeight(-30);   // 1
  style.SetColor(clBlue);         // 0
  EXPECT_TRUE(kinds.Reported.empty());
  data.UnlockChanges();
  EXPECT_EQ(kinds.Reported, std::vector<int>{1});
  data.LockChanges();
  data.UnlockChanges();
  EXPECT_EQ(kinds.Reported, std::vector<int>{1}) << "nothing pending, nothing told";
}

// The data object registers with a style once however many of its slots hold it, and must stay
// registered until the last of those slots lets go. Bar items register separately, so two items
// make two listeners.
TEST(StylesTest, TwoSlotsShareOneListenerAndAFreedStyleLeavesThem) {
  auto* style = new TcxStyle(nullptr);
  TdxBarItemStylesData data(nullptr, 2, nullptr);
  data.SetStyle(0, style);
  data.SetStyle(1, style);
  EXPECT_EQ(style->ListenerCount(), 1);
  data.SetStyle(0, nullptr);
  EXPECT_EQ(style->ListenerCount(), 1) << "slot 1 still uses it";
  data.SetStyle(1, nullptr);
  EXPECT_EQ(style->ListenerCount(), 0);

  THostForm* form = MakeForm();
  auto* manager = new TdxBarManager(form);
  auto* first = new TdxBarItem(form);
  auto* second = new TdxBarItem(form);
  EXPECT_EQ(first->BarManager(), manager);
  first->SetStyle(style);
  second->SetStyle(style);
  EXPECT_EQ(style->ListenerCount(), 2);
  // The style goes before the items that use it, so they have to drop their pointers now;
  // otherwise freeing the form would leave them with a dead style.
  style->Free();
  EXPECT_EQ(first->Style(), nullptr);
  EXPECT_EQ(second->Style(), nullptr);
  form->Free();
}

// A listener that ignores the removal it is told of.
struct TStubbornListener : IcxStyleChangeListener {
  int Removed = 0;
  void StyleChanged(TcxCustomStyle*) override {}
  void StyleRemoved(TcxCustomStyle*) override { ++Removed; }
};

// These listeners do not detach when told of the removal, so a loop that waits for the listener
// list to become empty would not end. Telling each listener once is what makes Free return.
TEST(StylesTest, RemovalEndsEvenWhenAListenerStays) {
  TStubbornListener a, b;
  auto* style = new TcxStyle(nullptr);
  style->AttachListener(&a);
  style->AttachListener(&b);
  // Attaching the same listener again adds no second entry, which is why the count below is 2 and
  // a is told once.
  style->AttachListener(&a);
  EXPECT_EQ(style->ListenerCount(), 2);
  style->Free();
  EXPECT_EQ(a.Removed, 1);
  EXPECT_EQ(b.Removed, 1);
}

// At design time a sheet whose style changes links the repositories its
// styles come from, other than its own; at run time it links nothing.
TEST(StylesTest, ASheetLinksTheOwnersOfItsForeignStylesAtDesignTime) {
  TcxStyleRepository here(nullptr), there(nullptr);
  auto* own = static_cast<TcxStyle*>(here.NewStyle(TcxStyle::StaticClass()));
  auto* foreign = static_cast<TcxStyle*>(there.NewStyle(TcxStyle::StaticClass()));
  auto* sheet = here.NewStyleSheet(TcxCustomStyleSheet::StaticClass());
  sheet->Styles()->SetValues(0, own);
  sheet->Styles()->SetValues(1, foreign);
  // The foreign style stands in two places, so its owner could be linked twice if owners were not
  // compared.
  sheet->Styles()->SetValues(2, foreign);
  foreign->SetColor(clRed);
  EXPECT_EQ(sheet->FakeComponentLink1(), nullptr) << "at run time nothing is linked";
  sheet->SetDesigning(true);
  own->SetColor(clRed);
  EXPECT_EQ(sheet->FakeComponentLink1(), &there) << "a change of any of its styles refreshes the links";
  EXPECT_EQ(sheet->FakeComponentLink2(), nullptr) << "each owner once, its own owner never";
}

TEST(StylesTest, StyleValuesAndSheets) {
  TcxStyleRepository repository(nullptr);
  auto* style = static_cast<TcxStyle*>(repository.NewStyle(TcxStyle::StaticClass()));
  EXPECT_EQ(style->StyleRepository(), &repository);
  style->SetColor(clRed);
  EXPECT_TRUE(style->IsColorStored());
  style->SetColor(clDefault);
  EXPECT_FALSE(style->AssignedValues().Contains(svColor)) << "clDefault is not stored";
  TcxStyle copy(nullptr);
  // The colour was set back to clDefault above, so the text colour is the single stored value that
  // Assign can carry over.
  style->SetTextColor(clGreen);
  copy.Assign(style);
  EXPECT_EQ(copy.AssignedValues(), TcxStyleValues{svTextColor});
  copy.ResetValues();
  EXPECT_TRUE(copy.AssignedValues().Empty());
  EXPECT_EQ(copy.TextColor(), clDefault);

  auto* a = repository.NewStyleSheet(TcxCustomStyleSheet::StaticClass());
  auto* b = repository.NewStyleSheet(TcxCustomStyleSheet::StaticClass());
  auto* c = repository.NewStyleSheet(TcxCustomStyleSheet::StaticClass());
  a->Styles()->SetValues(3, style);
  a->Styles()->AttachStyleSheet(b);
  b->Styles()->AttachStyleSheet(c);
  // The chain already runs a to b to c. Accepting a here would close a ring, and a lookup that
  // follows the sheets could go round it without end.
  c->Styles()->AttachStyleSheet(a);
  EXPECT_EQ(c->Styles()->StyleSheet(), nullptr) << "a chain back to its own sheet is refused";
  a->Styles()->AttachStyleSheet(a);
  EXPECT_EQ(a->Styles()->StyleSheet(), b);
  TcxCustomStyles user(nullptr);
  user.AttachStyleSheet(a);
  EXPECT_EQ(user.ChangedIndexes, std::vector<int>{3}) << "the indexes of the new sheet's styles";
  EXPECT_EQ(user.Values(3), style);
  style->SetColor(clBlue);
  EXPECT_EQ(user.ChangedIndexes, (std::vector<int>{3, 3})) << "a style change reaches the sheet's users";
  a->SetName(L"Sheet");
  EXPECT_EQ(a->Caption(), L"Sheet");
  a->SetCaption(L"SHEET");
  EXPECT_FALSE(a->IsCaptionStored()) << "the name again, ignoring case";
  b->Free();
  EXPECT_EQ(a->Styles()->StyleSheet(), nullptr) << "a freed sheet leaves its users";
  EXPECT_EQ(repository.StyleSheetCount(), 2);
}

// The height is multiplied by Screen / Stored and rounded to the nearest integer: -11 * 120 / 96 =
// -13.75 gives -14, and -11 * 96 / 120 = -8.8 gives -9. A stored value of 0 leaves the height as
// it is instead of dividing by it.
TEST(StylesTest, FontHeightsScaleByPixelsPerInch) {
  struct {
    int Height;
    bool Scalable;
    int Stored, Screen, Expected;
  } cases[] = {
      {-11, true, 96, 120, -14}, {-11, true, 120, 96, -9}, {-11, false, 96, 120, -11},
      {-11, true, 0, 120, -11},  {-11, true, 96, 96, -11},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cxScaleStyleFontHeight(c.Height, c.Scalable, c.Stored, c.Screen), c.Expected)
        << c.Height << " " << c.Stored << " to " << c.Screen;
}

}  // namespace
