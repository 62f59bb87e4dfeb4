// The skin data without drawing: lookups by name, change propagation, the
// element and image values, the frame geometry, and the stream form (round
// trips, older versions, refusals, unknown classes, listing).
#include <functional>

#include <gtest/gtest.h>

#include "skins_test_support.h"

using namespace skins_test;

namespace {

// The initialiser runs before main, so the environment is registered before RUN_ALL_TESTS starts.
// GoogleTest takes ownership of the object, so nothing here deletes it; the variable exists only
// to make the call happen.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TSkinDataUnits);

// --- The tree ------------------------------------------------------------------------------

TEST(SkinTreeTest, NamesAreFoundExactlyAndAfterEveryChange) {
  TdxSkin skin(L"S");
  TdxSkinControlGroup* group = skin.AddGroup(L"Common");
  TdxSkinElement* upper = group->AddElement(L"Button");
  TdxSkinElement* lower = group->AddElement(L"button");
  TdxSkinElement* other = group->AddElement(L"Alpha");
  // Names that differ only in case are separate items, and a spelling that matches neither finds
  // nothing rather than the nearest one.
  EXPECT_EQ(group->FindElement(L"Button"), upper);
  EXPECT_EQ(group->FindElement(L"button"), lower);
  EXPECT_EQ(group->FindElement(L"BUTTON"), nullptr);
  EXPECT_TRUE(group->Elements()->Sorted());
  // A change of an item leaves its list unsorted; the next lookup sorts it again.
  upper->SetColor(clRed);
  EXPECT_FALSE(group->Elements()->Sorted());
  TdxSkinElement* zulu = group->AddElement(L"Zulu");
  // The colour change and the new element both came after the last sort, so each of the four
  // lookups has to work on a list that was put back in order.
  for (TdxSkinElement* e : {upper, lower, other, zulu}) EXPECT_EQ(group->FindElement(e->Name()), e);
  EXPECT_EQ(skin.FindGroup(L"Common"), group);
  EXPECT_EQ(skin.FindGroup(L"Editors"), nullptr);
  EXPECT_EQ(skin.FindColor(L"None"), nullptr);
}

// Lookups stay right when the list is reordered without a change, when two items share a
// name and when one leaves.
TEST(SkinTreeTest, LookupsFollowMovesSharedNamesAndRemovals) {
  TdxSkin skin(L"S");
  TdxSkinControlGroup* group = skin.AddGroup(L"Common");
  TdxSkinElement* alpha = group->AddElement(L"Alpha");
  TdxSkinElement* beta = group->AddElement(L"Beta");
  TdxSkinElement* gamma = group->AddElement(L"Gamma");
  EXPECT_EQ(group->FindElement(L"Beta"), beta);
  // Swapping the ends turns Alpha, Beta, Gamma into Gamma, Beta, Alpha. A search that still took
  // the list for sorted would miss the outer two.
  group->Elements()->Exchange(0, 2);
  for (TdxSkinElement* e : {alpha, beta, gamma}) EXPECT_EQ(group->FindElement(e->Name()), e);
  TdxSkinElement* twin = group->AddElement(L"Beta");
  // Which of two equal names comes back is left open; what must hold is that the pair does not
  // hide its neighbours, such as Alpha.
  TdxSkinElement* found = group->FindElement(L"Beta");
  EXPECT_TRUE(found == beta || found == twin);
  EXPECT_EQ(group->FindElement(L"Alpha"), alpha);
  // Extract hands the item back alive instead of destroying it, so the test owns gamma from here
  // on and deletes it at the end.
  EXPECT_EQ(group->Elements()->Extract(gamma), gamma);
  EXPECT_EQ(group->FindElement(L"Gamma"), nullptr);
  EXPECT_EQ(group->FindElement(L"Delta"), nullptr);
  delete gamma;
}

// A rename moves the item in the name order: the renamed item is found by its new name
// only, and so are the items whose places moved with it, in every list of the tree.
TEST(SkinTreeTest, ARenamedItemAndTheOthersAreFoundAfterALookup) {
  // Each of the four lists gets three items in ascending name order, so the first item is known to
  // hold the lowest name before any rename.
  TdxSkin skin(L"S");
  TdxSkinControlGroup* group = skin.AddGroup(L"Common");
  skin.AddGroup(L"Editors");
  skin.AddGroup(L"Form");
  for (const wchar_t* name : {L"Button", L"Edit", L"Frame"}) group->AddElement(name);
  for (const wchar_t* name : {L"Header", L"Link", L"Text"}) skin.Colors()->AddColor(name, clRed);
  for (const wchar_t* name : {L"Alpha", L"Middle", L"Zeta"}) group->AddProperty(name, TdxSkinIntegerProperty::StaticClass());
  // The lists have different lookup methods, so each row wraps its own in a function returning the
  // common base class, and one loop can put all four through the same steps.
  struct TCase {
    const char* List;
    TdxSkinCustomPersistentObjectList* Items;
    std::function<TdxSkinCustomPersistentObject*(const String&)> Find;
  } cases[] = {
      {"colours", skin.Colors(), [&](const String& N) { return skin.FindColor(N); }},
      {"elements", group->Elements(), [&](const String& N) { return group->FindElement(N); }},
      {"groups", skin.Groups(), [&](const String& N) { return skin.FindGroup(N); }},
      {"properties", group->PropertyList(), [&](const String& N) { return group->FindProperty(N); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.List);
    TdxSkinCustomPersistentObject* first = c.Items->Items(0);
    const String old = first->Name();
    ASSERT_EQ(c.Find(old), first) << "a lookup sorts the list first";
    // The new name sorts last, so every place shifts: Button, Edit, Frame becomes Edit, Frame, Zz
    // renamed. Finding the item proves that the order was rebuilt after the rename.
    first->SetName(L"Zz renamed");
    EXPECT_EQ(c.Find(L"Zz renamed"), first);
    EXPECT_EQ(c.Find(old), nullptr) << "the old name is gone";
    for (int i = 0; i < c.Items->Count(); ++i) EXPECT_EQ(c.Find(c.Items->Items(i)->Name()), c.Items->Items(i));
    // This rename goes the other way: a digit sorts before the letters, so the item moves towards
    // the front.
    c.Items->Items(1)->SetName(L"0 first now");
    for (int i = 0; i < c.Items->Count(); ++i) EXPECT_EQ(c.Find(c.Items->Items(i)->Name()), c.Items->Items(i));
  }
}

// Counts the notices it gets and can change the skin's listener list from inside a notice, which
// is how the tests reach the case of a list altered while it is being walked.
class TRecordingListener : public TcxIUnknownObject, public IdxSkinChangeListener {
 public:
  int32_t QueryInterface(const TGUID& iid, void** obj) override { return TcxIUnknownObject::QueryInterface(iid, obj); }
  // Reference counting is switched off: the tests keep listeners as local variables, so releasing
  // a reference must never destroy one.
  int32_t _AddRef() override { return -1; }
  int32_t _Release() override { return -1; }
  void SkinChanged(TdxSkin* ASkin) override {
    ++Calls;
    // Remove stays set and acts on every call until the test clears it, while Add is swapped for
    // null as it is used, so that listener is registered only once.
    if (Remove) ASkin->RemoveListener(Remove);
    if (Add) ASkin->AddListener(std::exchange(Add, nullptr));
  }
  int Calls = 0;
  IdxSkinChangeListener* Remove = nullptr;
  IdxSkinChangeListener* Add = nullptr;
};

TEST(SkinTreeTest, ChangesReachTheListenersUnlessALevelIsLocked) {
  TdxSkin skin(L"S");
  TdxSkinElement* element = skin.AddGroup(L"Common")->AddElement(L"Button");
  TRecordingListener first, second, late;
  int skinChanges = 0;
  // TNotifyEvent binds an object and one of its methods, so the count needs a small object of its
  // own; it writes through the pointer to the local variable.
  struct TCounter {
    int* Count;
    void Changed(TObject*) { ++*Count; }
  } counter{&skinChanges};
  skin.OnChange = TNotifyEvent(&counter, &TCounter::Changed);
  skin.AddListener(&first);
  skin.AddListener(&second);

  element->Image()->Margins()->SetLeft(3);  // image -> element -> group -> skin
  EXPECT_EQ(first.Calls, 1);
  EXPECT_EQ(second.Calls, 1);
  EXPECT_EQ(skinChanges, 1);

  // The lock is on the group, one level above the element, so both the text colour and the border
  // change are held back there. Ending the update passes on a single notice, taking the count from
  // 1 to 2 and not to 3.
  element->Group()->BeginUpdate();
  element->SetTextColor(clRed);
  element->Borders()->Top()->SetThin(4);
  EXPECT_EQ(first.Calls, 1);
  element->Group()->EndUpdate();  // once at the end
  EXPECT_EQ(first.Calls, 2);

  // A listener removed during the round is skipped; one added waits for the next change.
  first.Remove = &second;
  first.Add = &late;
  element->SetAlpha(10);
  EXPECT_EQ(second.Calls, 2);
  EXPECT_EQ(late.Calls, 0);
  // Only Remove needs clearing, as the listener emptied Add itself during the previous round.
  first.Remove = nullptr;
  element->SetAlpha(20);
  EXPECT_EQ(late.Calls, 1);
}

TEST(SkinTreeTest, ElementValues) {
  TdxSkin skin(L"S");
  TdxSkinElement* e = skin.AddGroup(L"Common")->AddElement(L"Button");
  // Zero and negative counts are both raised to 1, so an element has at least one image.
  for (int count : {0, -5}) {
    e->SetImageCount(count);
    EXPECT_EQ(e->ImageCount(), 1);
  }
  // Without a picture, transparency is the colour's.
  e->SetColor(clNone);
  EXPECT_TRUE(e->HasTransparency());
  e->SetColor(clDefault);
  EXPECT_FALSE(e->HasTransparency());
  e->SetColor(clRed);
  EXPECT_TRUE(e->ColorAssigned());
  // 254 is the highest alpha below the fully opaque 255, so this checks the exact limit with a
  // colour that is itself solid.
  e->SetAlpha(254);
  EXPECT_TRUE(e->HasTransparency());

  // The state's colour comes from a property found by name, with the element's own text colour as
  // the fallback. The steps below go through a missing property, one still at clDefault, one with
  // a value, and one of the wrong class.
  e->SetTextColor(clRed);
  EXPECT_EQ(e->GetTextColor(2), clRed);  // no "TextColorHot"
  auto* hot = static_cast<TdxSkinColor*>(e->AddProperty(L"TextColorHot", TdxSkinColor::StaticClass()));
  EXPECT_EQ(e->GetTextColor(2), clRed);  // it holds clDefault
  hot->SetValue(0x00FF00);
  EXPECT_EQ(e->GetTextColor(2), 0x00FF00);
  // The value set for state 2 does not leak into another state, which still falls back to the
  // element's colour.
  EXPECT_EQ(e->GetTextColor(1), clRed);
  e->AddProperty(L"TextColorDisabled", TdxSkinIntegerProperty::StaticClass());
  EXPECT_EQ(e->GetTextColor(4), clRed);  // not a colour

  // The folder is the group's name with a backslash, known even without a picture. The file name
  // stays empty until a picture is loaded, then joins the element's name to _Image.png; the source
  // name is folder plus file name.
  EXPECT_EQ(e->GetImageFolder(), L"Common\\");
  EXPECT_EQ(e->Image()->GetName(), L"");
  const std::vector<std::uint8_t> png = SamplePng();
  e->Image()->LoadFromPngData(png.data(), png.size());
  EXPECT_EQ(e->Image()->GetName(), L"Button_Image.png");
  EXPECT_EQ(e->Image()->GetSourceName(), L"Common\\Button_Image.png");
  EXPECT_TRUE(e->HasTransparency());  // the PNG has an alpha channel
}

TEST(SkinTreeTest, PropertyCaptionsEqualityAndDisplayName) {
  const std::pair<TClass, const wchar_t*> captions[] = {
      {TdxSkinIntegerProperty::StaticClass(), L"Integer"}, {TdxSkinBooleanProperty::StaticClass(), L"Boolean"},
      {TdxSkinColor::StaticClass(), L"Color"},             {TdxSkinRectProperty::StaticClass(), L"Rect"},
      {TdxSkinSizeProperty::StaticClass(), L"Size"},       {TdxSkinBorder::StaticClass(), L"Border"},
      {TdxSkinBorders::StaticClass(), L"Borders"},         {TdxSkinStringProperty::StaticClass(), L"String"},
      {TdxSkinWideStringProperty::StaticClass(), L"WideString"}};
  for (const auto& [cls, caption] : captions) {
    // The object is created through its class reference with no owner, so the test has to free it.
    std::unique_ptr<TdxSkinProperty> p(static_cast<TdxSkinProperty*>(cls->Create(nullptr)));
    EXPECT_EQ(p->GetTypeCaption(), caption);
  }

  TdxSkinBorders a(nullptr), b(nullptr);
  EXPECT_TRUE(a.IsEqual(&b));
  // Equality reaches into the nested borders: a different colour on one side is enough to make the
  // two sets unequal.
  b.Left()->SetColor(clRed);
  EXPECT_FALSE(a.IsEqual(&b));

  TdxSkin skin(L"Name");
  EXPECT_EQ(skin.DisplayName(), L"Name");
  // A property with the right name but not a string class is ignored, so the display name still
  // falls back to the skin's name.
  skin.AddProperty(L"DisplayName", TdxSkinIntegerProperty::StaticClass());
  EXPECT_EQ(skin.DisplayName(), L"Name");

  // A property of another class is not assigned from.
  TdxSkinIntegerProperty i(nullptr);
  TdxSkinColor c(nullptr);
  EXPECT_THROW(i.Assign(&c), EConvertError);
}

TEST(SkinTreeTest, CloneCopiesTheWholeTree) {
  std::unique_ptr<TdxSkin> skin = SampleSkin();
  // The clone belongs to the caller. Comparing the stream bytes of both skins checks everything
  // that is written in one step; the lookups after it show that the copied tree can also be
  // searched.
  std::unique_ptr<TdxSkin> clone(static_cast<TdxSkin*>(skin->Clone()));
  EXPECT_EQ(clone->Name(), L"Sample");
  EXPECT_EQ(SkinBytes(clone.get()), SkinBytes(skin.get()));
  TdxSkinElement* e = clone->FindGroup(L"Common")->FindElement(L"Button");
  EXPECT_TRUE(e->IsEqual(skin->FindGroup(L"Common")->FindElement(L"Button")));
  EXPECT_EQ(e->Image()->GetSourceName(), L"Common\\Button_Image.png");
}

// --- Frames --------------------------------------------------------------------------------

TEST(SkinGeometryTest, FramesFollowStatesAndImages) {
  TdxSkin skin(L"S");
  TdxSkinElement* e = skin.AddGroup(L"G")->AddElement(L"E");
  // The picture is 40 by 10 and is divided by images times states: 2 x 2 gives four frames, each
  // 10 wide. Image 1 in its second state is frame 1 x 2 + 1 = 3, hence x from 30 to 40.
  const std::vector<std::uint8_t> png = SamplePng(40, 10);
  e->Image()->LoadFromPngData(png.data(), png.size());
  e->SetImageCount(2);
  e->Image()->SetStates({esNormal, esHot});
  EXPECT_EQ(e->GetImageSize(), (TSize{10, 10}));
  EXPECT_EQ(e->Image()->GetStateCount(), 2);
  EXPECT_EQ(e->Image()->GetSourceRect(1, esHot), (TRect{30, 0, 40, 10}));
  EXPECT_EQ(e->Image()->GetSourceRect(0, esPressed), (TRect{0, 0, 10, 10}));  // the lowest state
  EXPECT_EQ(e->Image()->StateRect(esPressed), TRect{});

  // Vertical: the same along y; a change of the count recomputes.
  const std::vector<std::uint8_t> tall = SamplePng(8, 24);
  e->Image()->LoadFromPngData(tall.data(), tall.size());
  e->Image()->SetImageLayout(ilVertical);
  // Three images with two states make six frames, 24 / 6 = 4 high. Image 2 in its second state is
  // frame 2 x 2 + 1 = 5, hence y from 20 to 24.
  e->SetImageCount(3);
  e->Image()->SetStates({esHot, esDisabled});
  EXPECT_EQ(e->GetImageSize(), (TSize{8, 4}));
  EXPECT_EQ(e->Image()->GetSourceRect(2, esDisabled), (TRect{0, 20, 8, 24}));
  // esNormal is not among the states held, so the lowest one held, esHot, supplies frame 0.
  EXPECT_EQ(e->Image()->GetSourceRect(0, esNormal), (TRect{0, 0, 8, 4}));
}

TEST(SkinGeometryTest, NinePartsAndShrunkMargins) {
  // Parts run row by row, with the centre at index 4. Margins of 2, 3, 4 and 5 for left, top,
  // right and bottom cut the columns at 12 and 26 and the rows at 23 and 35.
  const auto parts = dxSkinNinePartRects(TRect{10, 20, 30, 40}, TRect{2, 3, 4, 5});
  const TRect expected[9] = {{10, 20, 12, 23}, {12, 20, 26, 23}, {26, 20, 30, 23},
                             {10, 23, 12, 35}, {12, 23, 26, 35}, {26, 23, 30, 35},
                             {10, 35, 12, 40}, {12, 35, 26, 40}, {26, 35, 30, 40}};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(parts[std::size_t(i)], expected[i]) << "part " << i;
  // Margins wider than the rectangle leave no centre and nothing outside it.
  const auto squeezed = dxSkinNinePartRects(TRect{0, 0, 5, 5}, TRect{4, 4, 4, 4});
  EXPECT_LE(squeezed[4].Right, squeezed[4].Left);
  EXPECT_EQ(squeezed[8], (TRect{1, 1, 5, 5}));

  // Each axis is scaled on its own and only when its margins do not fit: 6 + 4 is cut to 5 as 3
  // and 2, while 1 + 1 fits into 10 and stays.
  EXPECT_EQ(dxSkinShrinkMargins(TRect{6, 1, 4, 1}, 5, 10), (TRect{3, 1, 2, 1}));
  // Margins that fill the size exactly are kept. On the other axis 6 and 4 share 3, so 1.8 and 1.2
  // become 2 and 1, which still add up to 3.
  EXPECT_EQ(dxSkinShrinkMargins(TRect{6, 6, 4, 4}, 10, 3), (TRect{6, 2, 4, 1}));
  EXPECT_EQ(dxSkinShrinkMargins(TRect{3, 3, 3, 3}, 0, 0), TRect{});
}

// --- Streams -------------------------------------------------------------------------------

TEST(SkinStreamTest, EveryKindOfObjectSurvivesARoundTrip) {
  std::unique_ptr<TdxSkin> skin = SampleSkin();
  const std::string bytes = SkinBytes(skin.get());
  // Writing the loaded skin again must give identical bytes, which shows that no field is lost and
  // that the order of items is stable.
  TdxSkin untouched(L"");
  LoadSkinBytes(&untouched, bytes);
  EXPECT_EQ(SkinBytes(&untouched), bytes);  // written again, the same bytes
  TdxSkin read(L"Other");
  LoadSkinBytes(&read, bytes);
  EXPECT_EQ(read.Name(), L"Sample");
  EXPECT_EQ(read.Version(), 1.03);
  EXPECT_EQ(read.DisplayName(), L"Sample skin");
  ASSERT_EQ(read.Colors()->Count(), 1);
  EXPECT_TRUE(read.Colors()->Items(0)->IsEqual(skin->Colors()->Items(0)));
  const std::pair<TdxSkinPersistent*, TdxSkinPersistent*> owners[] = {
      {skin.get(), &read}, {skin->FindGroup(L"Common"), read.FindGroup(L"Common")}};
  // Properties are matched by name, so the comparison does not depend on both lists holding them
  // in the same places.
  for (const auto& [written, got] : owners) {
    ASSERT_EQ(got->PropertyCount(), 7);
    for (int i = 0; i < 7; ++i)
      EXPECT_TRUE(written->Properties(i)->IsEqual(got->FindProperty(written->Properties(i)->Name())))
          << written->Properties(i)->Name();
  }
  TdxSkinElement* button = read.FindGroup(L"Common")->FindElement(L"Button");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->IsEqual(skin->FindGroup(L"Common")->FindElement(L"Button")));
  // The last character lies outside the basic plane and takes two UTF-16 units, so the stored
  // length has to cover both for the text to come back whole.
  EXPECT_EQ(static_cast<TdxSkinWideStringProperty*>(button->FindProperty(L"Wide"))->Value(),
            L"\u76AE\u80A4 \U0001F600");
  EXPECT_TRUE(button->Glyph()->HasGradient());
  EXPECT_EQ(button->Glyph()->Gradient(), gmBackwardDiagonal);
  EXPECT_EQ(button->Image()->ImageLayout(), ilVertical);
  EXPECT_NE(read.FindGroup(L"Editors")->FindElement(L"Checkbox"), nullptr);
}

// The same skin is written in each supported layout. Fields common to all versions must read the
// same, and a later field must be left at its default without shifting what follows it.
TEST(SkinStreamTest, OlderVersionsReadWithoutTheFieldsTheyLacked) {
  for (double version : {1.0, 1.01, 1.02, 1.03}) {
    TBytes b;
    b.Header(version, version == 1.0 ? 0 : 99).Str("Old");
    b.Int(1).Str("TdxSkinColor").Str("ContentColor").Int(0x0000FF);
    b.Int(0);                                 // skin properties
    // One group with one element; the closing zero is the group's own empty property list, after
    // the one inside the element.
    b.Int(1).Str("Common").Int(1).Element("Button", version).Int(0);
    TdxSkin skin(L"S");
    LoadSkinBytes(&skin, b.Data());
    SCOPED_TRACE(version);
    EXPECT_EQ(skin.Version(), version);
    EXPECT_EQ(skin.FindColor(L"ContentColor")->Value(), 0x0000FF);
    TdxSkinElement* e = skin.FindGroup(L"Common")->FindElement(L"Button");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Color(), 0x123456);
    EXPECT_TRUE(e->ColorAssigned());
    EXPECT_EQ(e->Alpha(), 200);
    EXPECT_EQ(e->ImageCount(), 3);
    EXPECT_EQ(e->Image()->Margins()->Rect(), (TRect{1, 2, 3, 4}));
    EXPECT_EQ(e->Image()->Stretch(), smTile);
    EXPECT_EQ(e->Image()->States(), (TdxSkinElementStates{esNormal, esHot}));
    // The gradient is part of an image only from 1.02 on, so the expected result depends on the
    // version being read.
    EXPECT_EQ(e->Image()->HasGradient(), version >= 1.02);
    EXPECT_EQ(e->Borders()->Right()->Color(), 0x808080);
    EXPECT_EQ(e->Borders()->Right()->Thin(), 2);
    EXPECT_EQ(e->TextColor(), 0x00FF00);
    EXPECT_EQ(e->MinSize()->GetSize(), (TSize{5, 6}));
  }
}

TEST(SkinStreamTest, ListGatesBelowTheOldestSkinVersion) {
  // The list readers still know the shapes older than a whole skin may be.
  TdxSkin skin(L"S");
  TBytes colours;
  // At this version an entry is just name and value. The newer form above puts the class name
  // TdxSkinColor in front of each.
  colours.Int(1).Str("Plain").Int(0x112233);
  TStringStream c(colours.Data());
  skin.Colors()->ReadFromStream(&c, 0.91);
  EXPECT_EQ(skin.FindColor(L"Plain")->Value(), 0x112233);

  // Before 0.91 groups have no properties; before 0.92 borders no class names;
  // before 0.93 elements no text colour.
  TBytes groups;
  groups.Int(1).Str("H").Int(1).Element("E", 0.90);
  TStringStream h(groups.Data());
  skin.Groups()->ReadFromStream(&h, 0.90);
  // Ending exactly at the last byte shows that the reader neither looked for a field this version
  // lacks nor left one behind.
  EXPECT_EQ(h.Position(), h.Size());
  TdxSkinElement* e = skin.FindGroup(L"H")->FindElement(L"E");
  EXPECT_EQ(e->TextColor(), clDefault);
  // The border still has its name although none was in the data, so names must not depend on
  // reading them.
  EXPECT_EQ(e->Borders()->Left()->Name(), L"Left");
}

TEST(SkinStreamTest, RefusedStreamsSayWhy) {
  // A version below 1.0: name and version are taken, the rest is left alone.
  TdxSkin skin(L"Before");
  // This group marks the old contents: finding it after the refusal shows that the load stopped
  // before replacing the tree.
  skin.AddGroup(L"Kept");
  TBytes old;
  old.Header(0.99).Str("Old").Int(0).Int(0).Int(0);
  try {
    LoadSkinBytes(&skin, old.Data());
    ADD_FAILURE() << "no exception";
  } catch (const EdxSkin& e) {
    EXPECT_EQ(e.Message(),
              L"The skin data version is older than the current version of the skin library.\r\n"
              L"Skins cannot be loaded due to a version mismatch.");
  }
  EXPECT_EQ(skin.Name(), L"Old");
  EXPECT_EQ(skin.Version(), 0.99);
  EXPECT_NE(skin.FindGroup(L"Kept"), nullptr);

  // A version that is no number is no newer version.
  TBytes nan;
  // Every ordered comparison with NaN is false, so a check that only asks whether the version is
  // below 1.0 would let this stream through.
  nan.Header(std::numeric_limits<double>::quiet_NaN()).Str("N").Int(0).Int(0).Int(0);
  EXPECT_THROW(LoadSkinBytes(&skin, nan.Data()), EdxSkin);

  // No data at all, a signature cut one character short, and one of full length with a wrong last
  // letter. The explicit lengths are needed because the zero bytes would otherwise end the
  // strings.
  for (const std::string& data : {std::string(), std::string("\6\0\0\0dxSki", 9), std::string("\6\0\0\0dxSkiX", 10)}) {
    try {
      LoadSkinBytes(&skin, data);
      ADD_FAILURE() << "no exception";
    } catch (const EdxSkin& e) {
      EXPECT_EQ(e.Message(), L"Invalid stream format");
    }
  }
  // Fields out of their range are damage, not values.
  TBytes layout;
  layout.Header(1.03).Str("L").Int(0).Int(0).Int(1).Str("G").Int(1).Str("E").Int(0).Byte(255).Int(1).Rect(0, 0, 0, 0);
  // The data stops right after the value 9 in the image's layout field. Expecting EdxSkin shows
  // that the value itself is refused, before the reader runs out of bytes.
  layout.Rect(0, 0, 0, 0).Byte(9);
  EXPECT_THROW(LoadSkinBytes(&skin, layout.Data()), EdxSkin);
}

TEST(SkinStreamTest, UnknownPropertyClassesRaiseAndKeepWhatWasRead) {
  TdxSkin skin(L"S");
  TRecordingListener listener;
  skin.AddListener(&listener);
  // A border class in an element's property list is no property class.
  for (const char* cls : {"TdxSkinBorder", "TdxSkinElement", "TNoSuchClass"}) {
    TBytes b;
    // The helper closes an element with a property count of zero, four bytes long. Cutting it off
    // lets the test append a list of one property whose class cannot be created.
    std::string element = TBytes().Element("E", 1.03).Data();
    element.resize(element.size() - 4);  // the empty property list goes
    b.Header(1.03).Str("S").Int(1).Str("TdxSkinColor").Str("C").Int(1).Int(0);
    b.Int(1).Str("G").Int(1).Raw(element).Int(1).Str(cls).Str("P").Int(0).Int(1).Int(2);
    // The listener stays registered through all three rounds, so the count is compared with its
    // value just before each load.
    const int before = listener.Calls;
    try {
      LoadSkinBytes(&skin, b.Data());
      ADD_FAILURE() << "no exception for " << cls;
    } catch (const EClassNotFound& e) {
      EXPECT_EQ(e.Message(), L"Class " + UTF8Decode(cls) + L" not found");
    }
    EXPECT_NE(skin.FindColor(L"C"), nullptr);
    // Loading does not roll back: the colour and the element read ahead of the bad property remain
    // in the skin, and the exception still reaches the caller.
    EXPECT_NE(skin.FindGroup(L"G")->FindElement(L"E"), nullptr);
    EXPECT_EQ(listener.Calls, before + 1);  // told once, of what was read
  }
}

TEST(SkinStreamTest, APictureShorterThanItsSizeLeavesTheStreamAtTheNextField) {
  const std::vector<std::uint8_t> png = SamplePng();
  TBytes b;
  b.Header(1.03).Str("S").Int(0).Int(0).Int(1).Str("G").Int(1).Str("E").Int(clRed).Byte(255).Int(1).Rect(0, 0, 0, 0);
  b.EmptyImage(1.03);
  b.Rect(0, 0, 0, 0).Byte(0).Word(1).Byte(0).Int(clNone).Int(clNone).Byte(0);
  // The stated size covers the PNG and five filler bytes. The reader must move on by the stated
  // size, not by what the decoder used, or the filler would be taken for the first border.
  b.Int(std::int32_t(png.size() + 5)).Raw(std::string(png.begin(), png.end())).Raw("pad!!");
  for (const char* side : {"Left", "Top", "Right", "Bottom"}) b.Str("TdxSkinBorder").Str(side).Int(clNone).Int(1);
  // Text colour, minimum size 1 by 2, then the empty property lists of the element and the group.
  // Reading these correctly proves that the position after the picture was right.
  b.Int(0x00ABCDEF).Int(1).Int(2).Int(0).Int(0);
  TdxSkin skin(L"S");
  LoadSkinBytes(&skin, b.Data());
  TdxSkinElement* e = skin.FindGroup(L"G")->FindElement(L"E");
  // With one image and one state the frame is the whole picture.
  EXPECT_EQ(e->Image()->GetFrameSize(), (TSize{6, 4}));
  EXPECT_EQ(e->TextColor(), 0x00ABCDEF);
  EXPECT_EQ(e->MinSize()->GetSize(), (TSize{1, 2}));
}

TEST(SkinStreamTest, APartStreamEndsWhereWritingEnded) {
  TStringStream source(std::string(20, 'x'));
  // The arguments are size, then offset: the window covers bytes 5 to 14 of the source, and
  // positions within it count from 0. After two bytes the source therefore stands at 5 + 2 = 7.
  TdxSkinPartStream part(&source, 10, 5);
  EXPECT_EQ(part.Size(), 10);
  // Two bytes written at the start of the ten-byte window leave it two bytes long.
  part.SetPosition(0);
  part.WriteBuffer("ab", 2);
  EXPECT_EQ(part.Size(), 2);
  EXPECT_EQ(source.Position(), 7);
  EXPECT_EQ(part.Seek(0, soEnd), 2);
  // Writing on past the old end moves it there.
  part.WriteBuffer("0123456789ab", 12);
  EXPECT_EQ(part.Size(), 14);
  EXPECT_EQ(source.DataString().substr(5, 14), "ab0123456789ab");
}

// --- Listing -------------------------------------------------------------------------------

std::string NamedSkin(const wchar_t* name, const wchar_t* display = nullptr) {
  TdxSkin skin(name);
  // Without a display name the property is left out altogether, so a listing has to fall back to
  // the skin's name, as it does for Foggy below.
  if (display)
    static_cast<TdxSkinStringProperty*>(skin.AddProperty(L"DisplayName", TdxSkinStringProperty::StaticClass()))
        ->SetValue(display);
  skin.AddGroup(L"Common")->AddElement(L"Button");
  return SkinBytes(&skin);
}

TEST(SkinListingTest, SingleAndMultiSkinStreams) {
  {
    TStringStream single(NamedSkin(L"Black", L"Black Night"));
    TdxSkinBinaryReader reader(&single);
    ASSERT_EQ(reader.Count(), 1);
    EXPECT_EQ(reader.Names(0), L"Black");
    EXPECT_EQ(reader.DisplayNames(0), L"Black Night");
    EXPECT_EQ(reader.Positions(0), 0);
  }
  {
    // Both kinds of stream begin with the same 18 bytes; the next four hold the name's length in a
    // single skin and the number of skins in a multi-skin stream.
    TStringStream unnamed(NamedSkin(L""));  // its empty name reads as a count of 0
    EXPECT_EQ(TdxSkinBinaryReader(&unnamed).Count(), 0);
  }
  const std::vector<std::string> skins = {NamedSkin(L"Black"), NamedSkin(L"Granite", L"Grey"), NamedSkin(L"Foggy")};
  TStringStream multi;
  WriteMultiSkinStream(&multi, skins);
  multi.SetPosition(0);
  TdxSkinBinaryReader reader(&multi);
  ASSERT_EQ(reader.Count(), 3);
  EXPECT_EQ(reader.Names(1), L"Granite");
  EXPECT_EQ(reader.DisplayNames(1), L"Grey");
  EXPECT_EQ(reader.DisplayNames(2), L"Foggy");
  // The 18 header bytes are a 4-byte length, 6 characters and an 8-byte version. The skin count
  // and the first skin's size follow, 4 bytes each, so a position points past the size, at the
  // skin's own header.
  EXPECT_EQ(reader.Positions(0), 18 + 4 + 4);
  EXPECT_EQ(reader.Positions(1), 18 + 4 + 4 + std::int64_t(skins[0].size()) + 4);
  TdxSkin second(L"");
  TStringStream again(multi.DataString());
  // A listed position can be handed straight to a load, which reads that one skin from the middle
  // of the stream.
  again.SetPosition(reader.Positions(1));
  second.LoadFromStream(&again);
  EXPECT_EQ(second.Name(), L"Granite");

  // A header of version 1.0 is no multi-skin header.
  std::string v10 = multi.DataString();
  const std::string one = TBytes().Double(1.0).Data();
  // The version lies at offset 10, after the 4-byte length and the 6 characters, and is 8 bytes
  // long.
  v10.replace(10, 8, one);
  TStringStream old(v10);
  EXPECT_EQ(TdxSkinBinaryReader(&old).Count(), 0);
}

TEST(SkinListingTest, DamagedMultiSkinStreamsListNothingOfTheFailedAttempt) {
  TStringStream multi;
  WriteMultiSkinStream(&multi, {NamedSkin(L"One"), NamedSkin(L"Two")});
  std::string cut = multi.DataString();
  cut.resize(cut.size() - 10);  // the second skin's size now runs past the end
  TStringStream damaged(cut);
  // The first skin is still complete, yet it is not listed either: one entry that does not fit
  // discards the whole list, and no exception is raised.
  EXPECT_EQ(TdxSkinBinaryReader(&damaged).Count(), 0);
  TStringStream foreign(std::string("not a skin file at all"));
  EXPECT_EQ(TdxSkinBinaryReader(&foreign).Count(), 0);
}

}  // namespace
