// The skin painter drawing from the probe skin, in which every frame of every
// picture is a flat colour of its own and every named colour distinct: the
// button's caption laid out at several heights and coloured by state, check
// box and radio images by state, editor colours by state with their
// fall-backs, the ellipsis button's dots, scroll-bar tracks, a painter
// whose skin left the registry drawing as the Office11 look, and pictures
// with transparency the right way up through the caches the painter draws with.
#include <gtest/gtest.h>

#include <algorithm>

#include "cxLookAndFeelPainters_ultraflat_win.h"
#include "dxGDIPlusClasses_win.h"
#include "dxOffice11_win.h"
#include "dxSkinsCore_win.h"
#include "dxSkinsLookAndFeelPainter.h"
#include "lookandfeel_test_support.h"
#include "toolkit/core/png_test_support.h"

using lookandfeel_test::CanvasSurface;
using lookandfeel_test::Pixels;
using lookandfeel_test::Rgb;
using E = TdxSkinElementSlot;
using P = TdxSkinPropertySlot;

namespace {

// Drives the skin painter on off-screen surfaces and judges it by pixels, compared with frame
// colours read from the skin's own pictures, with a reference surface put together by hand, or
// with the Office11 painter's drawing. The global environment starts the toolkit units before the
// first test and ends them after the last. Within that span the fixture builds and files a new
// skin for each of its tests, so a test may delete properties or unregister the skin without
// spoiling the next. The painter is one shared instance whose skin comes from the registry, so
// what it draws depends on what is filed at that moment. The cache test works without the fixture,
// on an element of its own.
class TProbeUnits : public testing::Environment {
 public:
  void SetUp() override {
    InitializeUnits({dxUxThemeUnit, dxThemeManagerUnit, dxGDIPlusAPIUnit, dxCoreUnit, cxClassesUnit,
                     dxGDIPlusClassesUnit, cxGraphicsUnit, dxOffice11Unit, cxLookAndFeelPaintersUnit, dxSkinsCoreUnit});
  }
  void TearDown() override { FinalizeUnits(); }
};
// The variable exists only so that the call runs during static initialisation, before the tests
// start. GoogleTest takes ownership of the environment, which must therefore not be deleted here.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TProbeUnits);

TcxCustomLookAndFeelPainterClass Office11() { return TcxOffice11LookAndFeelPainter::Instance(); }

// The probe filed as "Probe" with the plain skin painter for the fixture's life.
class SkinPainterTest : public testing::Test {
 protected:
  void SetUp() override {
    FInfo = new TdxSkinLookAndFeelPainterInfo(new TdxSkin(L"Probe", GetModuleHandleW(nullptr), true));
    // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on the skin
    // being filed.
    ASSERT_TRUE(ExtendedStylePainterRegistry()->Register(L"Probe", Painter(), FInfo));
  }
  // The result is not checked, because one test has already unregistered the name itself by the
  // time this runs.
  void TearDown() override { ExtendedStylePainterRegistry()->Unregister(L"Probe"); }
  // Instance() is typed as the general painter class; the cast is needed to reach skin-only
  // members such as GetSkinInfo.
  static const TdxSkinLookAndFeelPainter* Painter() {
    return static_cast<const TdxSkinLookAndFeelPainter*>(TdxSkinLookAndFeelPainter::Instance());
  }
  TdxSkinElement* Element(E ASlot) const { return FInfo->Element(ASlot); }
  TColor ColorOf(P ASlot) const { return FInfo->Color(ASlot)->Value(); }
  // The flat colour of frame (image, state) of the element's picture, read from the picture itself.
  static std::uint32_t FrameColor(TdxSkinElement* AElement, int AImageIndex, TdxSkinElementState AState) {
    TdxSkinImage* image = AElement->Image();
    const TRect frame = image->GetSourceRect(AImageIndex, AState);
    TdxPNGImage* picture = SkinImagePicture(image);
    const TRGBColors bits = picture->Image()->GetBits();
    // The bits are one run of rows, so the index is row times picture width plus column. A frame
    // spanning 0 to 10 across and 10 to 20 down in a picture 30 wide gives row 15, column 5, index
    // 455.
    const TRGBQuad q = bits[std::size_t((frame.Top + frame.Bottom) / 2) * std::size_t(picture->Width()) +
                            std::size_t((frame.Left + frame.Right) / 2)];
    // Packed as 0xRRGGBB, the form in which the captured surface pixels are compared.
    return std::uint32_t(q.rgbRed) << 16 | std::uint32_t(q.rgbGreen) << 8 | q.rgbBlue;
  }
  TdxSkinLookAndFeelPainterInfo* FInfo = nullptr;
};

// --- Buttons ----------------------------------------------------------------------------------

TEST_F(SkinPainterTest, ButtonCaptionsSitOnTheContentRectOfTheirHeight) {
  TdxSkinElement* button = Element(E::CommonButton);
  const TRect co = button->ContentOffset()->Rect();
  // Content height -> how the caption's rectangle moves at the top and the bottom.
  const struct {
    // Two rules meet in this table: content lower than 18 lifts the top by one pixel, and odd
    // content lifts the bottom by one. Height 17 gets both, so its rectangle stays 17 high but
    // sits a pixel higher, while 19 shrinks to 18.
    int Content, Top, Bottom;
  } cases[] = {{16, -1, 0}, {17, -1, -1}, {18, 0, 0}, {19, 0, -1}, {24, 0, 0}, {25, 0, -1}};
  for (const auto& c : cases) {
    for (bool wrap : {false, true}) {
      SCOPED_TRACE(testing::Message() << "content " << c.Content << (wrap ? " word-wrapped" : " single line"));
      // Adds the margins back on, so that the content left after the painter takes them off is
      // exactly the height in the table.
      const int height = c.Content + co.Top + co.Bottom;
      // The button starts two pixels in and the surfaces are larger than it on every side, so
      // anything painted outside the rectangle also breaks the comparison.
      const TRect r{2, 2, 72, 2 + height};
      CanvasSurface drawn(76, height + 4), expected(76, height + 4);
      Painter()->PaintButtonCell(&drawn.Cx, r, L"Tg", cxbsNormal, true, clDefault, clDefault, wrap, false);
      // The reference is built in the painter's order, frame first and caption over it.
      button->DrawToDC(expected.Dc, r, 0, esNormal);
      const TRect text{r.Left + co.Left, r.Top + co.Top + c.Top, r.Right - co.Right, r.Bottom - co.Bottom + c.Bottom};
      expected.Cx.Font()->SetColor(button->TextColor());
      // A clear brush keeps the text from filling its background over the frame just drawn.
      expected.Cx.Brush()->SetStyle(bsClear);
      expected.Cx.DrawTextInRect(L"Tg", text,
                                 cxAlignHCenter | cxAlignVCenter | cxShowPrefix | (wrap ? cxWordBreak : cxSingleLine));
      EXPECT_EQ(Pixels(drawn), Pixels(expected));
    }
  }
}

TEST_F(SkinPainterTest, ButtonFramesAndCaptionColoursFollowTheState) {
  TdxSkinElement* button = Element(E::CommonButton);
  const struct {
    TcxButtonState State;
    TdxSkinElementState Frame;
  } cases[] = {{cxbsDefault, esActive}, {cxbsNormal, esNormal}, {cxbsHot, esHot}, {cxbsPressed, esPressed},
               {cxbsDisabled, esDisabled}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.State));
    // The face is painted without a caption so that no letter can cover the centre pixel sampled
    // below; the captioned button gets a surface of its own.
    CanvasSurface face(80, 40), s(80, 40);
    Painter()->PaintButtonCell(&face.Cx, TRect{0, 0, 80, 40}, String(), c.State, true, clDefault, clDefault, false,
                               false);
    // A state the picture lacks shows its lowest state (the default button's "active" frame).
    EXPECT_EQ(face.Cap().At(40, 20), FrameColor(button, 0, button->Image()->AdjustState(c.Frame)));
    Painter()->PaintButtonCell(&s.Cx, TRect{0, 0, 80, 40}, L"MMM", c.State, true, clDefault, clDefault, false, false);
    vamire_test::Capture cap = s.Cap();
    // Only the disabled state has a named colour of its own here; the other four share the
    // element's text colour.
    const TColor caption = c.State == cxbsDisabled ? ColorOf(P::CommonButtonDisabledText) : button->TextColor();
    EXPECT_EQ(Painter()->GetButtonGlyphColor(c.State, clDefault), caption);
    // The caption is drawn in that colour, not embossed in system colours.
    std::size_t inCaptionColour = 0;
    // Only exact matches count, so edge pixels blended with the frame are left out; the wide
    // letters leave enough solid ones to pass the threshold.
    for (std::uint32_t p : cap.Pixels) inCaptionColour += p == Rgb(caption);
    EXPECT_GT(inCaptionColour, 10u);
  }
  // A caller's colour wins; a button without caption draws only its frame.
  CanvasSurface s(80, 40), frame(80, 40);
  // With an empty caption the red passed in must leave no trace, so the whole surface has to equal
  // the bare hot frame.
  Painter()->PaintButtonCell(&s.Cx, TRect{0, 0, 80, 40}, String(), cxbsHot, true, clDefault, clRed, false, false);
  button->DrawToDC(frame.Dc, TRect{0, 0, 80, 40}, 0, esHot);
  EXPECT_EQ(Pixels(s), Pixels(frame));
  EXPECT_EQ(Painter()->GetButtonBorderWidth(cxbsNormal), 0);
}

// --- Check boxes and radio buttons ------------------------------------------------------------

TEST_F(SkinPainterTest, CheckAndRadioImagesFollowTheCheckAndButtonState) {
  TdxSkinElement* check = Element(E::EditorsCheckbox);
  TdxSkinElement* radio = Element(E::EditorsRadioButton);
  const TSize size = check->Image()->GetFrameSize();
  EXPECT_EQ(Painter()->GetCheckGlyphSize(), size);
  EXPECT_EQ(Painter()->GetRadioGlyphSize(), radio->Image()->GetFrameSize());
  const std::pair<TcxButtonState, TdxSkinElementState> states[] = {
      {cxbsDefault, esActive}, {cxbsNormal, esNormal}, {cxbsHot, esHot}, {cxbsPressed, esPressed},
      {cxbsDisabled, esDisabled}};
  // The second value is the image index within the picture, which is combined with the button
  // state to pick one frame.
  const std::pair<TcxCheckBoxState, int> checks[] = {{cbsUnchecked, 0}, {cbsChecked, 1}, {cbsGrayed, 2}};
  for (const auto& [state, frame] : states) {
    for (const auto& [checkState, image] : checks) {
      SCOPED_TRACE(testing::Message() << "state " << int(state) << " check " << int(checkState));
      CanvasSurface s(size.cx, size.cy);
      Painter()->PaintCheckBox(&s.Cx, TRect{0, 0, size.cx, size.cy}, state, checkState);
      EXPECT_EQ(s.Cap().At(size.cx / 2, size.cy / 2), FrameColor(check, image, check->Image()->AdjustState(frame)));
    }
    for (bool checked : {false, true}) {
      const TSize r = radio->Image()->GetFrameSize();
      // A margin of three pixels surrounds the glyph, so that the check at (1, 1) lands outside it
      // and shows whether the red background spilled over.
      CanvasSurface s(r.cx + 6, r.cy + 6);
      Painter()->DrawRadioButton(&s.Cx, 3, 3, state, checked, false, clRed, false);
      vamire_test::Capture cap = s.Cap();
      EXPECT_EQ(cap.At(3 + r.cx / 2, 3 + r.cy / 2),
                FrameColor(radio, checked ? 1 : 0, radio->Image()->AdjustState(frame)));
      EXPECT_EQ(cap.At(1, 1), 0xFFFFFFu) << "the background colour fills the glyph's rectangle only";
    }
  }
}

// --- Editors ----------------------------------------------------------------------------------

TEST_F(SkinPainterTest, EditorColoursByStateFallBackToTheNormalStateThenToTheOffice11Look) {
  // Both arrays are indexed by the numeric value of TcxEditStateColorKind through the cast in the
  // loop, so their order must follow that enumeration.
  const P text[] = {P::EditorsTextColor, P::EditorsTextDisabledColor, P::EditorsTextInactiveColor,
                    P::EditorsTextReadOnlyColor};
  const P back[] = {P::EditorsBackgroundColor, P::EditorsBackgroundDisabledColor,
                    P::EditorsBackgroundInactiveColor, P::EditorsBackgroundReadOnlyColor};
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(Painter()->GetEditorTextColorForState(TcxEditStateColorKind(s)), ColorOf(text[s])) << s;
    EXPECT_EQ(Painter()->GetEditorBackgroundColorForState(TcxEditStateColorKind(s)), ColorOf(back[s])) << s;
  }
  TdxSkinControlGroup* editors = FInfo->Group(TdxSkinGroupSlot::Editors);
  const TColor normal = ColorOf(P::EditorsTextColor);
  // A colour can be missing in two ways, and both must lead to the normal colour: the property is
  // gone, or it is present but holds clNone.
  editors->DeleteProperty(FInfo->Property(P::EditorsTextReadOnlyColor));
  FInfo->Color(P::EditorsTextInactiveColor)->SetValue(clNone);
  EXPECT_EQ(Painter()->GetEditorTextColorForState(esckReadOnly), normal);
  EXPECT_EQ(Painter()->GetEditorTextColorForState(esckInactive), normal);
  // With the normal colour gone too, the skin has nothing left to fall back on. Disabled is set to
  // clDefault, which must count as unset just as clNone does.
  editors->DeleteProperty(FInfo->Property(P::EditorsTextColor));
  FInfo->Color(P::EditorsTextDisabledColor)->SetValue(clDefault);
  // Disabled takes Office11's disabled colour, but inactive and read-only take its normal one, not
  // the Office11 colours of their own states.
  for (TcxEditStateColorKind s : {esckNormal, esckDisabled, esckInactive, esckReadOnly})
    EXPECT_EQ(Painter()->GetEditorTextColorForState(s), Office11()->GetEditorTextColorForState(
                                                            s == esckDisabled ? esckDisabled : esckNormal))
        << int(s);
}

TEST_F(SkinPainterTest, AnEllipsisButtonDrawsThreeDotsSizedByItsContentWidth) {
  TdxSkinElement* button = Element(E::EditorsEditorButton);
  const TRect co = button->ContentOffset()->Rect();
  const bool merge = FInfo->BooleanValue(P::EditorsEditorButtonMergeBorders);
  for (const auto& [content, dot] : {std::pair{11, 1}, std::pair{12, 2}}) {
    SCOPED_TRACE(content);
    // Works back from the wanted content width to the button's width. With merged borders only the
    // left margin is taken off, so the right one must not be added.
    const int width = merge ? content + co.Left : content + co.Left + co.Right;
    CanvasSurface s(width, 22);
    Painter()->PaintEditButton(&s.Cx, TRect{0, 0, width, 22}, cxbkEllipsisBtn, cxbsNormal, cxbpRight);
    // The dots: d x d squares two pixels apart, in the button's text colour.
    std::size_t dots = 0;
    for (std::uint32_t p : s.Cap().Pixels) dots += p == Rgb(button->TextColor());
    // Content 11 gives three dots of one pixel, 3 in all; content 12 gives three of 2 x 2, 12 in
    // all. The count relies on no frame pixel sharing the text colour.
    EXPECT_EQ(dots, std::size_t(3 * dot * dot));
  }
}

// --- Scroll bars ------------------------------------------------------------------------------

TEST_F(SkinPainterTest, ANormalScrollTrackLeavesTheBarsBackgroundAndOtherStatesDrawIt) {
  for (TcxScrollBarPart part : {sbpPageUp, sbpPageDown}) {
    CanvasSurface normal(17, 60), hot(17, 60);
    Painter()->PaintScrollBarPart(&normal.Cx, false, TRect{0, 0, 17, 60}, part, cxbsNormal);
    Painter()->PaintScrollBarPart(&hot.Cx, false, TRect{0, 0, 17, 60}, part, cxbsHot);
    // The surface starts white, so a count of zero means the normal track painted nothing visible
    // and whatever lies beneath shows through.
    EXPECT_EQ(normal.Cap().CountNot(0xFFFFFF), 0u);
    EXPECT_GT(hot.Cap().CountNot(0xFFFFFF), 0u);
  }
  CanvasSurface background(17, 60);
  Painter()->DrawScrollBarBackground(&background.Cx, TRect{0, 0, 17, 60}, false);
  // All 17 x 60 = 1020 pixels must be covered, since a normal track would leave any gap visible.
  EXPECT_EQ(background.Cap().CountNot(0xFFFFFF), 0u + 17 * 60);
  EXPECT_EQ(Painter()->GetMinScrollBarThumbSize(true),
            FInfo->ScrollBarPart(0, int(sbpThumbnail))->Element->Image()->GetFrameSize().cy);
}

// --- What the painter keeps ------------------------------------------------------------------

// A group box's parts at a button's size are kept for the next paint; the
// background of a whole panel, of a size of its own, is drawn the same at
// every paint but not held after it.
TEST_F(SkinPainterTest, AWholePanelsBackgroundIsDrawnAlikeAndNotKept) {
  struct TCase {
    const char* Name;
    int W, H;
    bool Kept;
  } cases[] = {{"button size", 90, 40, true}, {"panel size", 600, 300, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Earlier tests may have left pictures in the cache, so only the growth from this point is
    // measured.
    const std::size_t before = dxskinpainter::KeptPicturePixels();
    CanvasSurface s(c.W, c.H);
    const TRect r{0, 0, c.W, c.H};
    s.Fill(clWhite);
    Painter()->DrawGroupBoxContent(&s.Cx, r, cxgpTop, cxBordersAll);
    const std::vector<std::uint32_t> first = Pixels(s);
    // Guards against an empty pass: two blank surfaces would also be equal. At 90 x 40 fewer than
    // 1800 of the 3600 pixels may stay white.
    EXPECT_LT(std::count(first.begin(), first.end(), 0xFFFFFFu), c.W * c.H / 2) << "the box is drawn";
    const std::size_t kept = dxskinpainter::KeptPicturePixels() - before;
    if (c.Kept) {
      EXPECT_GT(kept, 0u);
      // Each of the two pictures is at most as large as the box, so 90 x 40 allows up to 7200
      // pixels.
      EXPECT_LE(kept, std::size_t(2 * c.W * c.H));  // the frame and the body inside it
    } else {
      EXPECT_EQ(kept, 0u);
    }
    // Back to the same white ground, so that a difference can only come from the second paint and
    // not from blending over the first.
    s.Fill(clWhite);
    Painter()->DrawGroupBoxContent(&s.Cx, r, cxgpTop, cxBordersAll);
    EXPECT_EQ(Pixels(s), first);
    // An unchanged total shows that the second paint added no further copies.
    EXPECT_EQ(dxskinpainter::KeptPicturePixels() - before, kept);
  }
}

// --- Without its skin -------------------------------------------------------------------------

TEST_F(SkinPainterTest, APainterWhoseSkinLeftTheRegistryDrawsAsTheOffice11Look) {
  // Five kinds of control go side by side on one surface without overlapping, so a single
  // comparison covers them all.
  auto draw = [](TcxCustomLookAndFeelPainterClass APainter) {
    CanvasSurface s(240, 40);
    APainter->PaintButtonCell(&s.Cx, TRect{0, 0, 80, 24}, L"Ok", cxbsHot, true, clDefault, clDefault, false, false);
    APainter->PaintCheckBox(&s.Cx, TRect{90, 0, 103, 13}, cxbsNormal, cbsChecked);
    APainter->PaintScrollBarPart(&s.Cx, false, TRect{110, 0, 127, 17}, sbpLineUp, cxbsNormal);
    APainter->PaintEditButton(&s.Cx, TRect{130, 0, 147, 20}, cxbkComboBtn, cxbsNormal, cxbpRight);
    APainter->PaintGroupBoxFrame(&s.Cx, TRect{150, 0, 230, 38}, true, cxgpTop, cxBordersAll);
    return Pixels(s);
  };
  const std::vector<std::uint32_t> skinned = draw(Painter());
  // If both looks drew alike while the skin was filed, the equality checked after it is removed
  // would prove nothing.
  ASSERT_NE(skinned, draw(Office11()));
  ExtendedStylePainterRegistry()->Unregister(L"Probe");
  EXPECT_EQ(Painter()->GetSkinInfo(), nullptr);
  EXPECT_EQ(draw(Painter()), draw(Office11()));
  EXPECT_EQ(Painter()->GetEditorTextColorForState(esckReadOnly), Office11()->GetEditorTextColorForState(esckReadOnly));
  EXPECT_EQ(Painter()->DefaultColor44(), Office11()->DefaultColor44());
}

// --- Caches -----------------------------------------------------------------------------------

TEST(SkinElementCacheTest, APictureWithTransparencyIsTheRightWayUpThroughTheCaches) {
  // Red and opaque above, blue and half transparent below.
  png_test::TPixels pixels(8 * 8);
  // Pixels are written as RRGGBBAA from the top row down, so the first 32 fill the upper four rows
  // and 0x80 is an alpha of 128.
  for (int i = 0; i < 64; ++i) pixels[std::size_t(i)] = i < 32 ? 0xFF0000FFu : 0x0000FF80u;
  const std::vector<std::uint8_t> png = png_test::EncodePng(8, 8, pixels);
  TdxSkinElement element(nullptr);
  element.Image()->LoadFromPngData(png.data(), png.size());
  // With a single state the whole 8 x 8 picture is one frame; stretched to 16 x 16, red covers
  // about rows 0 to 7 and blue the rest.
  element.Image()->SetStates({esNormal});
  const TRect r{0, 0, 16, 16};
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(pass == 0 ? "direct" : pass == 1 ? "element cache" : "painter cache");
    // The element's own cache is on for the middle pass only, so the last one tests the painter's
    // cache by itself.
    element.SetUseCache(pass == 1);
    CanvasSurface s(16, 16);
    if (pass == 2) dxskinpainter::DrawElement(&s.Cx, &element, r);
    else element.DrawToDC(s.Dc, r, 0, esNormal);
    vamire_test::Capture cap = s.Cap();
    EXPECT_EQ(cap.At(8, 2), 0xFF0000u);
    // Half-transparent blue over white keeps blue near 255 and leaves red at about 255 x (1 -
    // 128/255) = 127, or 0x7F, below the 0x90 limit. A flipped picture would show red at 0xFF
    // here, and lost transparency would fail no check on red but a black ground would lower the
    // blue.
    EXPECT_GT(cap.At(8, 13) & 0xFF, 0xF0u);
    EXPECT_LT(cap.At(8, 13) >> 16, 0x90u);
  }
}

}  // namespace
