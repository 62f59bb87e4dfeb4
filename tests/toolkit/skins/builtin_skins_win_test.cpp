// The built-in skins as the program carries them: each read from its resource
// fills the lookup table without a placeholder and draws every element from
// a picture or a colour of its own; the skin file the build puts beside the
// program lists the seven looks in their fixed order, with their display
// names, each built-in one as carried.
#include <gtest/gtest.h>

#include <memory>
#include <span>

#include "Streams_win.h"
#include "dxSkinsDefaultPainters_win.h"
#include "dxSkinInfo.h"
#include "graphics_win_test_support.h"
#include "skins_win_test_support.h"

namespace {

const auto* const kUnits = testing::AddGlobalTestEnvironment(new skins_test::TSkinUnits);

const wchar_t* const kBuiltIn[] = {L"DefaultUserSkinData", L"Silver", L"LiquidSky", L"Blue",
                                   L"Black", L"Foggy", L"Xmas2008Blue"};

// The build knows the program's folder by its Linux path; Wine shows the Linux root as Z:.
String WindowsPath(const char* AUnixPath) {
  String path = L"Z:";
  for (const char* p = AUnixPath; *p; ++p) path += *p == '/' ? L'\\' : wchar_t(static_cast<unsigned char>(*p));
  return path;
}

bool Assigned(TColor AColor) { return AColor != clDefault && AColor != clNone; }

TEST(BuiltInSkinsTest, EachFillsItsTableWithoutAPlaceholder) {
  for (const wchar_t* name : kBuiltIn) {
    SCOPED_TRACE(UTF8Encode(name));
    auto info = std::make_unique<TdxSkinLookAndFeelPainterInfo>(new TdxSkin(name, GetModuleHandleW(nullptr), true));
    TdxSkin* skin = info->Skin();
    EXPECT_EQ(skin->Name(), name);
    EXPECT_EQ(skin->Version(), 1.03);
    for (int g = 0; g < skin->Groups()->Count(); ++g) {
      TdxSkinControlGroup* group = skin->Groups()->Items(g);
      EXPECT_FALSE(group->State().Contains(sosAddedByLookup)) << UTF8Encode(group->Name());
      for (int e = 0; e < group->Count(); ++e) {
        TdxSkinElement* element = group->Items(e);
        const std::string where = UTF8Encode(group->Name() + L"." + element->Name());
        EXPECT_FALSE(element->State().Contains(sosAddedByLookup)) << where;
        EXPECT_TRUE(!element->Image()->Empty() || !element->Glyph()->Empty() || Assigned(element->Color())) << where;
      }
    }
    for (int e = 0; e < int(TdxSkinElementSlot::Count); ++e)
      EXPECT_NE(info->Element(TdxSkinElementSlot(e)), nullptr) << "element slot " << e;
    // What every control draws has a picture.
    for (TdxSkinElementSlot slot :
         {TdxSkinElementSlot::CommonButton, TdxSkinElementSlot::EditorsCheckbox, TdxSkinElementSlot::EditorsRadioButton,
          TdxSkinElementSlot::EditorsEditorButton, TdxSkinElementSlot::CommonGroupPanel,
          TdxSkinElementSlot::CommonGroupPanelCaptionTop, TdxSkinElementSlot::CommonScrollButton,
          TdxSkinElementSlot::CommonScrollThumbVert, TdxSkinElementSlot::CommonScrollThumbHorz,
          TdxSkinElementSlot::CommonScrollContentVert, TdxSkinElementSlot::CommonScrollContentHorz,
          TdxSkinElementSlot::CommonSizeGrip, TdxSkinElementSlot::FormFormCaption,
          TdxSkinElementSlot::FormFormFrameLeft, TdxSkinElementSlot::FormFormFrameRight,
          TdxSkinElementSlot::FormFormFrameBottom, TdxSkinElementSlot::FormFormButtonClose,
          TdxSkinElementSlot::PageControlTabHeader, TdxSkinElementSlot::PageControlTabPane})
      EXPECT_FALSE(info->Element(slot)->Image()->Empty()) << "element slot " << int(slot);
  }
}

// Every element of every look drawn on a DC paints within its rectangle what
// GDI+ drawing each layer and part straight on the DC paints (each blended
// layer may round a channel a step the other way): at its own size, shrunk
// and stretched, at an odd place over a background of many colours, with the
// DC's window origin moved or not. Outside the rectangle it paints nothing,
// as its kept picture paints nothing there: a picture that does not resize,
// larger than the rectangle, is cut at its edges.
TEST(BuiltInSkinsTest, EachElementDrawsWhatItsLayersDrawOnTheDC) {
  using core_graphics_test::CanvasSurface;
  const auto background = [](CanvasSurface& AS) {
    GdiFlush();
    DIBSECTION dib{};
    GetObjectW(AS.Bmp, sizeof dib, &dib);
    const std::span<std::uint32_t> bits{static_cast<std::uint32_t*>(dib.dsBm.bmBits),
                                        std::size_t(AS.Width) * std::size_t(AS.Height)};
    for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = 0xFF000000u | (std::uint32_t(i) * 2654435761u >> 8);
  };
  std::size_t compared = 0;
  for (const wchar_t* name : kBuiltIn) {
    TdxSkin skin(name, GetModuleHandleW(nullptr), true);
    for (int g = 0; g < skin.Groups()->Count(); ++g)
      for (int e = 0; e < skin.Groups()->Items(g)->Count(); ++e) {
        TdxSkinElement* element = skin.Groups()->Items(g)->Items(e);
        const TSize own = element->Image()->GetFrameSize();
        for (const TSize size : {own, TSize{7, 5}, TSize{130, 41}}) {
          if (size.cx <= 0 || size.cy <= 0) continue;
          for (TdxSkinElementState state : {g % 2 ? esNormal : esPressed}) {
            const std::string where = UTF8Encode(String(name) + L" " + skin.Groups()->Items(g)->Name() + L"." +
                                                 element->Name()) +
                                      " " + std::to_string(size.cx) + "x" + std::to_string(size.cy) +
                                      (state == esNormal ? " normal" : " pressed");
            // On the device at (3, 5); every other element through a moved window origin.
            const TRect r{3, 5, 3 + size.cx, 5 + size.cy};
            const TPoint origin = e % 2 ? TPoint{-9, 4} : TPoint{0, 0};
            const TRect logical{r.Left + origin.X, r.Top + origin.Y, r.Right + origin.X, r.Bottom + origin.Y};
            CanvasSurface drawn(size.cx + 7, size.cy + 9), layered(size.cx + 7, size.cy + 9),
                clipped(size.cx + 7, size.cy + 9);
            for (CanvasSurface* surface : {&drawn, &layered, &clipped}) background(*surface);
            const vamire_test::Capture untouched = layered.Cap();
            for (CanvasSurface* surface : {&drawn, &layered, &clipped})
              SetWindowOrgEx(surface->Dc, origin.X, origin.Y, nullptr);
            element->DrawToDC(drawn.Dc, logical, 0, state);
            // Drawn again where a clip leaves a part of it, from two pixels in
            // at the top left: the part shows what the whole showed there.
            const TRect part{r.Left + 2, r.Top + 2, r.Right, r.Bottom + 4};
            IntersectClipRect(clipped.Dc, part.Left + origin.X, part.Top + origin.Y, part.Right + origin.X,
                              part.Bottom + origin.Y);
            element->DrawToDC(clipped.Dc, logical, 0, state);
            {
              TdxSkinCanvas canvas(layered.Dc, logical);
              element->DrawOnCanvas(&canvas, logical, 0, state);
            }
            const vamire_test::Capture a = drawn.Cap(), b = layered.Cap(), c = clipped.Cap();
            int worst = 0, outside = 0, clipWrong = 0;
            for (int y = 0; y < drawn.Height; ++y)
              for (int x = 0; x < drawn.Width; ++x) {
                clipWrong += c.At(x, y) != (core_graphics_test::InRect(x, y, part) ? a.At(x, y) : untouched.At(x, y));
                if (!core_graphics_test::InRect(x, y, r)) {
                  outside += a.At(x, y) != untouched.At(x, y);
                  continue;
                }
                for (int shift = 0; shift < 24; shift += 8)
                  worst = std::max(worst, std::abs(int(a.At(x, y) >> shift & 0xFF) - int(b.At(x, y) >> shift & 0xFF)));
              }
            ++compared;
            EXPECT_LE(worst, 2) << where;
            EXPECT_EQ(outside, 0) << where;
            EXPECT_EQ(clipWrong, 0) << where << ": drawn under a clip";
          }
        }
      }
  }
  EXPECT_GT(compared, 500u);
}

TEST(BuiltInSkinsTest, TheFileBesideTheProgramListsTheSevenInOrder) {
  const String path = WindowsPath(VAMIRE_ALL_SKINS_BESIDE_PROGRAM);
  const wchar_t* const listed[] = {L"Black",      L"Blue",   L"Foggy",       L"LiquidSky",
                                   L"MoneyTwins", L"Silver", L"Xmas2008Blue"};
  // As the main window lists them: names, appended after what the list holds.
  TStringList names;
  names.Add(L"before");
  ASSERT_TRUE(ReadSkinNames(path, &names, false));
  ASSERT_EQ(names.Count(), 8);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(names.Strings(i + 1), listed[i]);
  TStringList shown;
  ASSERT_TRUE(ReadSkinNames(path, &shown, true));
  ASSERT_EQ(shown.Count(), 7);
  EXPECT_EQ(shown.Strings(3), L"Liquid Sky");
  EXPECT_EQ(shown.Strings(6), L"Xmas 2008 Blue");

  TFileStream file(path, fmOpenRead | fmShareDenyNone);
  TdxSkinBinaryReader reader(&file);
  ASSERT_EQ(reader.Count(), 7);
  for (int i = 0; i < reader.Count(); ++i) {
    EXPECT_EQ(reader.Names(i), listed[i]);
    // A listed skin the program carries is the same skin in both places.
    if (std::wstring(listed[i]) == L"MoneyTwins") continue;
    TResourceStream carried(GetModuleHandleW(nullptr), listed[i], L"DXSKINS");
    std::string expected(std::size_t(carried.Size()), '\0'), stored(expected.size(), '\0');
    carried.ReadBuffer(expected.data(), std::int32_t(expected.size()));
    file.SetPosition(reader.Positions(i));
    file.ReadBuffer(stored.data(), std::int32_t(stored.size()));
    EXPECT_TRUE(stored == expected) << UTF8Encode(listed[i]);
  }
}

}  // namespace
