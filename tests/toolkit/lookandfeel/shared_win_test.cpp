// What the painters share: the registry of named painters with its listeners,
// the radio-button images, the embedded bitmaps, the scroll-bar patterns and
// the check-glyph size.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <set>

#include "lookandfeel_test_support.h"

namespace {

using namespace lookandfeel_test;

// googletest takes ownership of the environment, so nothing here deletes it. Registered during
// static initialisation, it is set up before the first test of the program and torn down after the
// last.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TPainterUnits);

// Stands for a skin's painter information: says when it is freed.
class TInfo : public TObject {
 public:
  explicit TInfo(bool* AFreed = nullptr) : FFreed(AFreed) {}
  ~TInfo() override {
    if (FFreed) *FFreed = true;
  }

 private:
  // Not owned and may be null, in which case the destruction goes unrecorded. A flag that is given
  // must outlive the object, because the destructor writes through it.
  bool* FFreed;
};

// Two distinct painters that add nothing to their bases. The tests tell them apart by address.
class TPainterA : public TcxFlatLookAndFeelPainter {};
class TPainterB : public TcxStandardLookAndFeelPainter {};
// Static lifetime keeps these addresses valid for as long as a registry in a test holds them.
const TPainterA kPainterA;
const TPainterB kPainterB;

// Records each painter it hears of and then runs an optional callback, so a test can look at or
// change the registry in the middle of a notification.
class TListener : public IcxExtendedStylePaintersListener {
 public:
  std::function<void(TcxCustomLookAndFeelPainterClass)> OnChanged;
  std::vector<TcxCustomLookAndFeelPainterClass> Heard;
  int32_t QueryInterface(const TGUID&, void**) override { return QI_NOINTERFACE; }
  // Nothing is counted here or in _Release. The listeners are locals of the tests, so their scope
  // ends them and no release may free them.
  int32_t _AddRef() override { return -1; }
  int32_t _Release() override { return -1; }
  void PainterChanged(TcxCustomLookAndFeelPainterClass APainter) override {
    // Recorded before the callback runs, so the record is complete whatever the callback does. The
    // check below is needed because calling an empty std::function throws.
    Heard.push_back(APainter);
    if (OnChanged) OnChanged(APainter);
  }
};

std::vector<String> Names(TcxExtendedStylePainters& R) {
  std::vector<String> names;
  for (int i = 0; i < R.Count(); ++i) names.push_back(R.Names(i));
  return names;
}

TEST(RegistryTest, ANameFiledInAnotherLetterCaseIsRefusedAndFoundEitherWay) {
  TcxExtendedStylePainters registry;
  bool secondFreed = false;
  // Kept in a pointer of its own, because a refused registration leaves the object with the
  // caller, who must then delete it.
  auto* second = new TInfo(&secondFreed);
  EXPECT_TRUE(registry.Register(L"Silver", &kPainterA, new TInfo));
  EXPECT_FALSE(registry.Register(L"SILVER", &kPainterB, second));
  EXPECT_FALSE(secondFreed) << "the refused information stays the caller's";
  // Right only because the registration was refused. Information the registry accepts is freed by
  // Unregister.
  delete second;
  TcxCustomLookAndFeelPainterClass found = nullptr;
  EXPECT_TRUE(registry.FindPainterByName(L"silver", found));
  // Still the first painter: the refused call did not replace the entry.
  EXPECT_EQ(found, &kPainterA);
  EXPECT_TRUE(registry.FindPainterByName(L"SILVER", found));
  EXPECT_EQ(registry.Count(), 1);
  EXPECT_FALSE(registry.FindPainterByName(L"Gold", found));
  EXPECT_FALSE(registry.Unregister(L"Gold"));
  EXPECT_EQ(registry.Count(), 1);
}

TEST(RegistryTest, NamesStaySortedWhateverTheOrderOfRegistration) {
  TcxExtendedStylePainters registry;
  // Deliberately unsorted, so that entries have to go in at the front, in the middle and at the
  // end. Black, for example, comes second and must move ahead of Xmas2008Blue.
  const wchar_t* order[] = {L"Xmas2008Blue", L"Black", L"LiquidSky", L"Blue", L"Foggy", L"Silver", L"UserSkin"};
  std::vector<String> registered;
  for (const wchar_t* name : order) {
    ASSERT_TRUE(registry.Register(name, &kPainterA, nullptr));
    registered.push_back(name);
    // Sorted afresh after each registration, so a misplaced entry shows at the step that filed it
    // and not only at the end.
    std::vector<String> sorted = registered;
    std::sort(sorted.begin(), sorted.end(), [](const String& a, const String& b) { return AnsiCompareStr(a, b) < 0; });
    EXPECT_EQ(Names(registry), sorted);
  }
  EXPECT_EQ(registry.Names(0), L"Black");
  // Seven names are filed, so index 6 is the last.
  EXPECT_EQ(registry.Names(6), L"Xmas2008Blue");
}

TEST(RegistryTest, LookupsByPainterAnswerTheFirstEntry) {
  TcxExtendedStylePainters registry;
  auto* info = new TInfo;
  // B is filed before A under the same painter, so the first entry in name order differs from the
  // first one registered.
  registry.Register(L"B", &kPainterB, info);
  registry.Register(L"A", &kPainterB, new TInfo);
  // The name and the object below start with values, so the failed lookups show that they clear
  // their results.
  String name = L"stale";
  TObject* found = info;
  EXPECT_TRUE(registry.GetNameByPainter(&kPainterB, name));
  EXPECT_EQ(name, L"A");
  // This painter was never filed in this registry, so the lookup fails.
  EXPECT_FALSE(registry.GetNameByPainter(&kPainterA, name));
  EXPECT_EQ(name, L"") << "cleared first";
  EXPECT_FALSE(registry.GetInfoByPainter(nullptr, found));
  EXPECT_EQ(found, nullptr) << "cleared first";
  EXPECT_TRUE(registry.GetInfoByPainter(&kPainterB, found));
  EXPECT_NE(found, info) << "A sorts first";
  // Index 1 is B. Both entries hold the same painter, so one painter may be filed under several
  // names.
  EXPECT_EQ(registry.Painters(1), &kPainterB);
}

TEST(RegistryTest, UnregisteringTellsTheListenersBeforeTheEntryAndItsInformationGo) {
  TcxExtendedStylePainters registry;
  bool freed = false;
  registry.Register(L"Blue", &kPainterA, new TInfo(&freed));
  TListener listener;
  // Both start as the opposite of what is expected, so a listener that is never called fails the
  // test too.
  bool freedWhenHeard = true, filedWhenHeard = true;
  listener.OnChanged = [&](TcxCustomLookAndFeelPainterClass) {
    // Copies the flag as it stands during the notification. Read after Unregister returns, it
    // would be true in either case.
    freedWhenHeard = freed;
    TcxCustomLookAndFeelPainterClass p = nullptr;
    filedWhenHeard = registry.FindPainterByName(L"Blue", p);
  };
  // Attached after the registration, so the only call it hears is the one for the removal.
  registry.AttachListener(&listener);
  EXPECT_TRUE(registry.Unregister(L"blue"));
  ASSERT_EQ(listener.Heard.size(), 1u);
  EXPECT_EQ(listener.Heard[0], &kPainterA);
  EXPECT_FALSE(freedWhenHeard) << "the information lives while listeners hear";
  EXPECT_FALSE(filedWhenHeard) << "the name is no longer found";
  EXPECT_TRUE(freed);
  // The painter itself never goes: it still answers.
  EXPECT_EQ(listener.Heard[0]->GetPainterStyle(), lfsFlat);
  // The listener is destroyed before the registry, being declared after it. Detaching first leaves
  // the registry without a pointer to a dead object.
  registry.DetachListener(&listener);
}

TEST(RegistryTest, ListenersHearLastToFirstOverASnapshot) {
  TcxExtendedStylePainters registry;
  TListener first, second, third, added;
  std::vector<TListener*> order;
  for (TListener* l : {&first, &second, &third}) {
    registry.AttachListener(l);
    // The listener pointer is captured by value, since the loop variable ends with each pass. The
    // order is captured by reference, so all the callbacks append to one list.
    l->OnChanged = [&order, l](auto) { order.push_back(l); };
  }
  registry.AttachListener(&second);  // attached once only
  // The third detaches the second and attaches another while it is told.
  third.OnChanged = [&](auto) {
    order.push_back(&third);
    // The second is next in the walk at this point, so this shows that a listener detached before
    // its turn is passed over.
    registry.DetachListener(&second);
    registry.AttachListener(&added);
  };
  // The walk goes from the third, which detaches the second and attaches the new one, past the
  // second to the first. That gives {third, first}.
  registry.Register(L"Black", &kPainterA, nullptr);
  EXPECT_EQ(order, (std::vector<TListener*>{&third, &first}));
  EXPECT_TRUE(added.Heard.empty()) << "one attached meanwhile is not told";
  EXPECT_TRUE(second.Heard.empty()) << "one detached meanwhile is skipped";
  order.clear();
  // Now the new listener is in the snapshot. The third attaches it again while it is told, but
  // attaching twice has no effect, so it hears this change once.
  registry.Register(L"White", &kPainterB, nullptr);
  EXPECT_EQ(added.Heard.size(), 1u);
  EXPECT_FALSE(registry.Register(L"white", &kPainterB, nullptr));
  EXPECT_EQ(added.Heard.size(), 1u) << "a refused registration tells nobody";
}

TEST(RegistryTest, TheUnitsRegistryLivesWithTheUnit) {
  ASSERT_NE(ExtendedStylePainterRegistry(), nullptr);
  // Zero holds only while no test of this program leaves a painter in the shared registry. The
  // other registry tests use local ones for that reason.
  EXPECT_EQ(ExtendedStylePainterRegistry()->Count(), 0);
}

// --- Radio-button images ------------------------------------------------------------------

TEST(RadioImagesTest, TheGlyphHasTheSystemsShapeAndEveryKeyAnImage) {
  TcxRadioButtonImageList* list = GetRadioButtonImageList();
  ASSERT_NE(list, nullptr);
  const TSize size = list->GetImageSize();
  const TSize cell = CheckGlyphSize();
  EXPECT_GT(size.cx, 6);
  EXPECT_LE(size.cx, cell.cx);
  EXPECT_LE(size.cy, cell.cy);
  EXPECT_TRUE(list->DotBounds().Left > list->CircleBounds().Left &&
              list->DotBounds().Right < list->CircleBounds().Right);
  // A set drops duplicates, so its size equals the number of keys only if no two keys share an
  // image.
  std::set<int> indexes;
  for (int key = 0; key < cxRadioImageCount; ++key) {
    const int index = list->ImageIndex(key);
    EXPECT_GE(index, 0) << key;
    indexes.insert(index);
  }
  EXPECT_EQ(indexes.size(), std::size_t(cxRadioImageCount));
  EXPECT_EQ(list->Images()->Count(), cxRadioImageCount);
  // Valid keys run from 0 to cxRadioImageCount - 1. The keys just outside either end answer -1 and
  // not some other image.
  EXPECT_EQ(list->ImageIndex(-1), -1);
  EXPECT_EQ(list->ImageIndex(cxRadioImageCount), -1);
  // The pattern has its rings and its dot.
  const TcxRadioPattern& p = list->PixelPattern();
  // At takes the row first and then the column, the reverse of the X, Y order of a TPoint.
  EXPECT_EQ(p.At(p.Height / 2, p.Width / 2), rpcCheck);
  EXPECT_EQ(p.At(0, 0), rpcOutside);
}

// The cell of the glyph whose code is wanted nearest the middle row, scanning from the left.
TPoint FirstCell(const TcxRadioPattern& P, TcxRadioPatternCode ACode) {
  // The column becomes X and the row Y, so the result can be added directly to the position where
  // a glyph is drawn.
  for (int j = 0; j < P.Width; ++j)
    if (P.At(P.Height / 2, j) == ACode) return {j, P.Height / 2};
  // No cell of the middle row has the code. Callers must check for this before they use the point
  // as an offset.
  return {-1, -1};
}

TEST(RadioImagesTest, DrawnGlyphsTakeTheColoursOfTheirMapAndTheDefaultStateIsNormal) {
  const TInjectedSysColors injected;
  TcxRadioButtonImageList* list = GetRadioButtonImageList();
  // The images keep the colours they were built with, so they are rebuilt once the injected
  // colours are in force. Otherwise the map and the images could disagree.
  list->Rebuild();
  const TcxRadioPattern& p = list->PixelPattern();
  const TPoint outline = FirstCell(p, rpcOuterLight), ring = FirstCell(p, rpcInnerLight);
  ASSERT_GE(outline.X, 0);
  ASSERT_GE(ring.X, 0);
  const auto standard = TcxStandardLookAndFeelPainter::Instance();
  // Four states, each unchecked and checked, give eight drawings.
  for (TcxButtonState state : {cxbsDefault, cxbsNormal, cxbsPressed, cxbsDisabled})
    for (bool checked : {false, true}) {
      CanvasSurface s(20, 20);
      s.Fill(clRed);
      // Drawn at 2, 3, so pattern cell X, Y lands on canvas pixel 2 + X, 3 + Y. With clDefault as
      // the background, the red around the circle must stay.
      standard->DrawRadioButton(&s.Cx, 2, 3, state, checked, false, clDefault, false);
      const auto c = s.Cap();
      const TcxRadioColorMap map = RadioButtonColorMap(lfStandard, state, checked, false, false, {});
      EXPECT_EQ(c.At(2 + outline.X, 3 + outline.Y), Rgb(map.OuterLight)) << state;
      EXPECT_EQ(c.At(2 + ring.X, 3 + ring.Y), Rgb(map.InnerLight)) << state;
      // The centre is compared in both cases: for an unchecked button the map's Check colour is
      // what fills the place of the dot.
      EXPECT_EQ(c.At(2 + p.Width / 2, 3 + p.Height / 2), Rgb(map.Check)) << state << " " << checked;
      EXPECT_EQ(c.At(2, 3), Rgb(clRed)) << "outside the circle the canvas shows";
      if (state == cxbsDefault) {
        CanvasSurface normal(20, 20);
        normal.Fill(clRed);
        standard->DrawRadioButton(&normal.Cx, 2, 3, cxbsNormal, checked, false, clDefault, false);
        EXPECT_EQ(Pixels(s), Pixels(normal)) << "the default state draws the normal image";
      }
    }
}

// Drawn over what is there, each image shows exactly what the list's own
// masked draw shows over the same pixels, and keeps showing it when drawn
// again; the pixels around the circle are the background's.
TEST(RadioImagesTest, OverTheBackgroundEachImageIsTheListsOwnMaskedDraw) {
  TcxRadioButtonImageList* list = GetRadioButtonImageList();
  list->Rebuild();
  const TSize size = list->GetImageSize();
  // A background of many colours, so a pixel taken from the wrong source shows.
  auto background = [&](CanvasSurface& S) {
    // Red changes with x and green with y: pixel 1, 2 is RGB(37, 106, 2). As 37 and 53 are odd,
    // neither repeats within 256 steps, so a shifted copy of the background differs at once.
    for (int y = 0; y < S.Height; ++y)
      for (int x = 0; x < S.Width; ++x) SetPixel(S.Dc, x, y, RGB(x * 37 % 256, y * 53 % 256, (x * y) % 256));
  };
  // The first round draws each image after the rebuild, the second draws them all again. Each
  // round covers 4 kinds, 4 states, checked or not and focused or not: 64 combinations.
  for (int round = 0; round < 2; ++round)
    for (TcxLookAndFeelKind kind : {lfFlat, lfStandard, lfUltraFlat, lfOffice11})
      for (TcxButtonState state : {cxbsNormal, cxbsHot, cxbsPressed, cxbsDisabled})
        for (bool checked : {false, true})
          for (bool focused : {false, true}) {
            // Six pixels larger than the glyph each way. Drawn at 3, 2, it leaves a margin on
            // every side, so painting outside the glyph is caught as well.
            CanvasSurface ours(size.cx + 6, size.cy + 6), system(size.cx + 6, size.cy + 6);
            background(ours);
            background(system);
            list->DrawImage(&ours.Cx, 3, 2, clDefault, kind, state, checked, focused, false);
            // The key must be made from the same values as the DrawImage call above, or two
            // different images would be compared.
            const int index = list->ImageIndex(RadioButtonImageKey(kind, state, checked, focused, false));
            ImageList_Draw(list->Images()->Handle(), index, system.Dc, 3, 2, ILD_NORMAL);
            // GDI may hold drawing calls in a batch. Flushing completes them before the pixels are
            // compared.
            GdiFlush();
            ASSERT_EQ(Pixels(ours), Pixels(system)) << round << " " << kind << " " << state << " " << checked << " "
                                                    << focused;
          }
}

TEST(RadioImagesTest, ABackgroundColourFillsAroundTheCircle) {
  CanvasSurface s(20, 20);
  TcxFlatLookAndFeelPainter::Instance()->DrawRadioButton(&s.Cx, 0, 0, cxbsNormal, false, false, clLime, false);
  EXPECT_EQ(s.Cap().At(0, 0), Rgb(clLime));
  const TSize size = TcxFlatLookAndFeelPainter::Instance()->GetRadioGlyphSize();
  // The glyph covers 0 to size - 1, so this pixel is the first one diagonally beyond its lower
  // right corner.
  EXPECT_EQ(s.Cap().At(size.cx, size.cy), Rgb(clWhite)) << "nothing outside the glyph";
}

TEST(RadioImagesTest, AfterASystemColourChangeTheGlyphsTakeTheNewColours) {
  TInjectedSysColors injected(0);
  TcxRadioButtonImageList* list = GetRadioButtonImageList();
  list->Rebuild();
  const TPoint centre{list->GetImageSize().cx / 2, list->GetImageSize().cy / 2};
  // Each call draws on a new surface, so a change in the result can come only from the images. The
  // button is unchecked, so its centre shows the window colour.
  auto centrePixel = [&] {
    CanvasSurface s(20, 20);
    TcxStandardLookAndFeelPainter::Instance()->DrawRadioButton(&s.Cx, 0, 0, cxbsNormal, false, false, clDefault,
                                                               false);
    return s.Cap().At(centre.X, centre.Y);
  };
  EXPECT_EQ(centrePixel(), Rgb(TInjectedSysColors::Of(COLOR_WINDOW)));
  // Must be taken before the shift, because Of answers the colour in force at the time of the
  // call.
  const uint32_t before = Rgb(TInjectedSysColors::Of(COLOR_WINDOW));
  injected.SetShift(3);
  // If the shift left this colour unchanged, the checks below could not tell old images from new
  // ones.
  ASSERT_NE(Rgb(TInjectedSysColors::Of(COLOR_WINDOW)), before);
  EXPECT_EQ(centrePixel(), before) << "the images keep their colours until rebuilt";
  cxLookAndFeelPaintersPaletteChanged();
  EXPECT_EQ(centrePixel(), Rgb(TInjectedSysColors::Of(COLOR_WINDOW)));
}

// --- Embedded bitmaps, patterns, check glyph ----------------------------------------------

TEST(LayerResourcesTest, EveryBitmapTheLayerEmbedsIsFound) {
  const wchar_t* names[] = {L"CX_ARROWBITMAP",      L"CX_EDITBITMAP",   L"CX_INSERTBITMAP",
                            L"CX_MULTIDOTBITMAP",   L"CX_MULTIARROWBITMAP", L"CX_FILTERBITMAP",
                            L"DXEXPANDBUTTON_MINUS", L"DXEXPANDBUTTON_PLUS"};
  for (const wchar_t* name : names) {
    // A null module name means the running executable, so the bitmaps must be linked into the test
    // program itself.
    HBITMAP bitmap = LoadBitmapW(GetModuleHandleW(nullptr), name);
    ASSERT_NE(bitmap, nullptr) << std::string(name, name + wcslen(name));
    BITMAP data{};
    GetObjectW(bitmap, sizeof data, &data);
    // The prefix tells the two sizes apart: the row markers are 8 x 9, the expand buttons 11 x 11.
    const bool rowMarker = wcsncmp(name, L"CX_", 3) == 0;
    EXPECT_EQ(data.bmWidth, rowMarker ? 8 : 11);
    EXPECT_EQ(data.bmHeight, rowMarker ? 9 : 11);
    DeleteObject(bitmap);
  }
  ASSERT_NE(RowMarkerImages(), nullptr);
  // One image for each of the six CX_ names above.
  EXPECT_EQ(RowMarkerImages()->Count(), 6);
  EXPECT_EQ(RowMarkerImages()->Width(), 8);
  EXPECT_EQ(RowMarkerImages()->Height(), 9);
}

TEST(ScrollBarPatternTest, CheckersInTheColoursInForceAfterARefresh) {
  const TInjectedSysColors injected;
  // The patterns are bitmaps made earlier, so they take the injected colours only when refreshed.
  RefreshScrollBarPatternBitmaps();
  for (bool pressed : {false, true}) {
    TBitmap* pattern = ScrollBarPatternBitmap(pressed);
    ASSERT_NE(pattern, nullptr);
    EXPECT_EQ(pattern->Width(), 8);
    const TColor on = pressed ? ColorToRGB(cl3DDkShadow) : ColorToRGB(clBtnHighlight);
    const TColor off = pressed ? TColor(0) : ColorToRGB(clBtnFace);
    // Pixels whose x and y differ in parity are on: 0, 0 is off, 1, 0 and 0, 1 are on, 1, 1 is
    // off.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        EXPECT_EQ(pattern->Canvas()->Pixels(x, y), (x % 2 != y % 2) ? on : off) << x << "," << y;
  }
}

// The resource's pixels as the system's own bitmap loader gives them, 0x00RRGGBB, row by row.
std::vector<uint32_t> ResourcePixels(const wchar_t* AName, int AWidth, int AHeight) {
  HBITMAP bitmap = LoadBitmapW(GetModuleHandleW(nullptr), AName);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  std::vector<uint32_t> pixels;
  for (int y = 0; y < AHeight; ++y)
    for (int x = 0; x < AWidth; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      // A COLORREF holds red in its lowest byte, so red and blue change places: pure blue,
      // 0x00FF0000, becomes 0x000000FF.
      pixels.push_back(uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c));
    }
  // The bitmap must be out of the DC before it is deleted, since GDI does not delete a bitmap that
  // is still selected.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return pixels;
}

TEST(RowMarkerImagesTest, EachMarkerIsItsResourceCentredWithWhiteShowingTheGround) {
  const wchar_t* names[] = {L"CX_ARROWBITMAP",    L"CX_EDITBITMAP",       L"CX_INSERTBITMAP",
                            L"CX_MULTIDOTBITMAP", L"CX_MULTIARROWBITMAP", L"CX_FILTERBITMAP"};
  // In the same order as the names above: index k pairs a resource with its marker.
  const TcxRowMarkerKind kinds[] = {rmkArrow, rmkEdit, rmkInsert, rmkMultiDot, rmkMultiArrow, rmkFilter};
  // Left (3 + 22 - 8) div 2 = 8, top (2 + 24 - 9) div 2 = 8.
  const TRect area{3, 2, 22, 24};
  const int left = 8, top = 8;
  for (int k = 0; k < 6; ++k) {
    const std::vector<uint32_t> resource = ResourcePixels(names[k], 8, 9);
    // A marker all white or without white would make the comparison below prove nothing, so both
    // sorts of pixel are required first.
    ASSERT_GT(std::count(resource.begin(), resource.end(), 0xFFFFFFu), 0) << "each marker has white to leave out";
    ASSERT_GT(std::count_if(resource.begin(), resource.end(), [](uint32_t c) { return c != 0xFFFFFFu; }), 0);
    // On white, a white pixel painted by mistake looks the same as one left out. The second ground
    // shows the difference.
    for (TColor ground : {clWhite, TColor(0x2F6BA4)}) {
      CanvasSurface s(26, 26);
      s.Fill(ground);
      TcxStandardLookAndFeelPainter::Instance()->PaintRowMarkerImage(&s.Cx, area, kinds[k]);
      const auto cap = s.Cap();
      for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 26; ++x) {
          const bool inside = x >= left && x < left + 8 && y >= top && y < top + 9;
          // Pixels outside the marker count as white, so one rule covers both: white expects the
          // ground. Pixel 9, 10 reads index (10 - 8) * 8 + (9 - 8) = 17.
          const uint32_t source = inside ? resource[std::size_t((y - top) * 8 + (x - left))] : 0xFFFFFFu;
          ASSERT_EQ(cap.At(x, y), source == 0xFFFFFFu ? Rgb(ground) : source)
              << "marker " << k << " on " << std::hex << ground << std::dec << " at " << x << "," << y;
        }
    }
  }
}

TEST(ScrollBarPatternTest, TracksAreBrushedInCheckersOfTheColoursInForceOverAnyGround) {
  // Held in an optional so that the injection can be ended before the last refresh, not only when
  // the test's scope closes.
  std::optional<TInjectedSysColors> injected(std::in_place, 5);
  RefreshScrollBarPatternBitmaps();
  for (bool pressed : {false, true}) {
    const uint32_t on = Rgb(pressed ? cl3DDkShadow : clBtnHighlight), off = pressed ? 0u : Rgb(clBtnFace);
    for (TColor ground : {clWhite, TColor(0x2F6BA4)}) {
      CanvasSurface s(20, 12);
      s.Fill(ground);
      // The track starts at 3, 2, a corner where the pattern is on when counted from the device's
      // origin. A brush aligned to the track's own corner would give off there, so a wrong origin
      // shows.
      TcxStandardLookAndFeelPainter::Instance()->PaintScrollBarPart(&s.Cx, true, TRect{3, 2, 17, 11}, sbpPageUp,
                                                                     pressed ? cxbsPressed : cxbsNormal);
      const auto cap = s.Cap();
      for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) {
          const bool inside = x >= 3 && x < 17 && y >= 2 && y < 11;
          // The brush is aligned to the device's origin.
          ASSERT_EQ(cap.At(x, y), !inside ? Rgb(ground) : (x % 2 != y % 2) ? on : off)
              << (pressed ? "pressed" : "normal") << " at " << x << "," << y;
        }
    }
  }
  // In this order, the refresh makes the patterns in the real colours again. Refreshed first, they
  // would carry the injected ones into later tests.
  injected.reset();
  RefreshScrollBarPatternBitmaps();
}

TEST(CheckGlyphTest, SizeIsOneCellOfTheSystemCheckBoxBitmap) {
  HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCEW(32759));
  ASSERT_NE(bitmap, nullptr);
  BITMAP data{};
  GetObjectW(bitmap, sizeof data, &data);
  DeleteObject(bitmap);
  const TSize size = TcxCustomLookAndFeelPainter::Instance()->GetCheckGlyphSize();
  // The system bitmap is a grid of cells, four across and three down, so one cell is a quarter of
  // its width and a third of its height.
  EXPECT_EQ(size.cx, data.bmWidth / 4);
  EXPECT_EQ(size.cy, data.bmHeight / 3);
}

}  // namespace
