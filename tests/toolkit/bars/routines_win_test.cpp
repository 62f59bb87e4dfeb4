// The library's routines on real windows and memory surfaces: arrows, frames,
// the checked pattern, background tiling, glyph modes and their cache, the
// searches for managers and forms, pumps, keys, DPI, alpha and the message box.
#include "DialogService.h"
#include "bars_test_support.h"
#include "support/WindowCapture.h"

namespace {

using namespace bars_test;
// GoogleTest takes ownership of the environment, so nothing here deletes it. The constant exists
// so that the registration runs during static initialization, before the tests start.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// Pixel values are written 0xRRGGBB, red in the high byte. A COLORREF has red in the low byte, so
// system colours need their bytes swapped before they are compared with these.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// Right and Bottom are exclusive, so {0, 0, 16, 16} covers exactly 256 pixels and an empty
// rectangle gives 0. Color must be in the 0xRRGGBB order of TSurface::Pixel.
int CountColor(const TSurface& S, uint32_t Color, const TRect& R) {
  int n = 0;
  for (int y = R.Top; y < R.Bottom; ++y)
    for (int x = R.Left; x < R.Right; ++x) n += S.Pixel(x, y) == Color ? 1 : 0;
  return n;
}

// Each case draws a black arrow and counts its pixels. Rows of 1, 3 and 5 pixels give 9 for size
// 3; adding rows of 7 and 9 gives 25 for size 5. One more pixel of width therefore moves the arrow
// from size 3 to size 5.
TEST(BarRoutinesTest, ArrowsAt16And17Pixels) {
  struct {
    int Width;
    int Size;
    int Pixels;  // a filled triangle of Size rows: Size * Size pixels
  } cases[] = {{16, 3, 9}, {17, 5, 25}};
  for (const auto& c : cases) {
    TSurface s(c.Width, 16);
    DrawArrowInRect(s.DC(), TRect{0, 0, c.Width, 16}, dxBarArrowDown, clBlack, true, true, false);
    EXPECT_EQ(CountColor(s, kBlack, TRect{0, 0, c.Width, 16}), c.Pixels) << c.Width;
    // The shape is computed apart from the drawing, with the expected size. Its three corners must
    // be black, so the count above cannot be met by an arrow of the right area in the wrong place.
    const TdxBarArrowShape shape = dxBarArrowShape(TRect{0, 0, c.Width, 16}, dxBarArrowDown, c.Size);
    EXPECT_EQ(s.Pixel(shape.Points[0].X, shape.Points[0].Y), kBlack);
    EXPECT_EQ(s.Pixel(shape.Points[1].X, shape.Points[1].Y), kBlack);
    EXPECT_EQ(s.Pixel(shape.Points[2].X, shape.Points[2].Y), kBlack) << "the tip";
    // The row below the tip stays white, which fixes the tip as the lowest pixel of the arrow.
    EXPECT_EQ(s.Pixel(shape.Points[2].X, shape.Points[2].Y + 1), kWhite);
  }
  // Disabled: the button-shadow colour, and an embossed edge unless flat.
  const uint32_t shadow = ColorToRGB(clBtnShadow), highlight = ColorToRGB(clBtnHighlight);
  // Swaps red and blue to turn a COLORREF into the order that Pixel returns: 0x0000FF, red as a
  // COLORREF, becomes 0xFF0000. Green stays in the middle byte.
  auto rgb = [](uint32_t c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); };
  // Both surfaces start black, so shadow and highlight pixels are found only where the arrow put
  // them, provided that neither system colour is black itself.
  TSurface flat(16, 16, RGB(0, 0, 0)), raised(16, 16, RGB(0, 0, 0));
  // The two calls differ only in the flat flag, so a highlight pixel that appears on one surface
  // alone comes from the embossed edge.
  DrawArrowInRect(flat.DC(), TRect{0, 0, 16, 16}, dxBarArrowRight, TColor(0x20000000), true, false, false);
  DrawArrowInRect(raised.DC(), TRect{0, 0, 16, 16}, dxBarArrowRight, TColor(0x20000000), false, false, false);
  EXPECT_EQ(CountColor(flat, rgb(shadow), TRect{0, 0, 16, 16}), 16) << "size 4: 7 + 5 + 3 + 1";
  EXPECT_EQ(CountColor(flat, rgb(highlight), TRect{0, 0, 16, 16}), 0) << "no embossed edge when flat";
  EXPECT_GT(CountColor(raised, rgb(highlight), TRect{0, 0, 16, 16}), 0);
}

TEST(BarRoutinesTest, FramesAndTheCheckedPattern) {
  TSurface s(8, 7, RGB(255, 255, 255));
  DrawDoubleFocusRect(s.DC(), TRect{0, 0, 8, 7});
  const COLORREF text = GetSysColor(COLOR_BTNTEXT);
  // Comparing the two truth values checks both directions at once: a frame pixel that was left out
  // fails, and so does a stray pixel inside or outside the frame.
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(s.Color(x, y) == text, dxBarDoubleFocusPixel(TRect{0, 0, 8, 7}, x, y)) << x << "," << y;

  TSurface c(16, 8);
  const RECT r{0, 0, 16, 8};
  FillRect(c.DC(), &r, CheckedButtonBrush());
  const COLORREF face = GetSysColor(COLOR_BTNFACE), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  // The pattern is a checkerboard of single pixels: where x and y are both even or both odd, as at
  // (0,0) and (1,1), the face colour shows, elsewhere the highlight. Starting the pattern one
  // pixel off would swap the two colours and fail everywhere.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) EXPECT_EQ(c.Color(x, y), (x % 2) == (y % 2) ? face : light) << x << "," << y;

  TSurface dim(10, 10, RGB(255, 255, 255));
  DrawDimmedOverlay(dim.DC(), TRect{0, 0, 10, 10});
  EXPECT_NE(dim.Pixel(0, 0), kWhite) << "the hatch lies over the area";
}

TEST(BarRoutinesTest, BackgroundTilesAtTheOriginRect) {
  TBitmap tile;
  tile.SetWidth(16);
  tile.SetHeight(16);
  HDC t = tile.Canvas()->Handle();
  // Each pixel encodes its own place in the tile, red for the column and green for the row, so a
  // pixel read later tells which tile pixel was copied there. The largest value is 15 * 16 = 240,
  // which still fits in a byte.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) SetPixelV(t, x, y, RGB(x * 16, y * 16, 0x80));
  // The surface is larger than the filled rectangle, so the margin can show that nothing was
  // painted outside. Its colour cannot be mistaken for a tile pixel, because each tile pixel has
  // 0x80 in blue.
  TSurface s(40, 12, RGB(1, 2, 3));
  // The first rectangle is the area to paint, the second sets where the tiling begins. With its
  // left edge at 8, pixel 20 takes column (20 + 8) mod 16 = 12, so in row 3 it reads red 192,
  // green 48 and blue 128, or 0xC03080.
  FillBarBackground(s.DC(), TRect{0, 0, 32, 10}, TRect{8, 0, 40, 10}, &tile, clRed, nullptr);
  // The tiles went to x = -8, 8 and 24: pixel x shows the tile's column (x + 8) mod 16.
  for (int x : {0, 7, 8, 20, 31})
    EXPECT_EQ(s.Pixel(x, 3), uint32_t((((x + 8) % 16) * 16) << 16 | (3 * 16) << 8 | 0x80)) << x;
  EXPECT_EQ(s.Pixel(32, 3), 0x010203u) << "clipped to the rectangle";
  EXPECT_EQ(s.Pixel(5, 10), 0x010203u);

  // Clip regions saved and restored in pairs.
  HRGN saved = nullptr;
  // Starts as true so that the check below proves that the save wrote the flag: no clip region has
  // been set on this DC yet, and the answer must be false.
  bool existed = true;
  SaveDCClipRegion(s.DC(), saved, existed);
  EXPECT_FALSE(existed);
  IntersectClipRect(s.DC(), 0, 0, 2, 2);
  // The clip is now two separate pieces, 0 to 2 and 30 to 34. GetClipBox returns the rectangle
  // around both, so a right edge of 34 shows that the second piece was added; an intersection
  // would have left nothing.
  UniteClipWithRect(s.DC(), TRect{30, 0, 34, 2});
  RECT box{};
  GetClipBox(s.DC(), &box);
  EXPECT_EQ(box.right, 34);
  RestoreDCClipRegion(s.DC(), saved, existed);
  // GetClipRgn copies into a region that must already exist, hence the empty one made first. It
  // returns 0 when the DC has no clip region at all, which differs from having an empty one.
  HRGN probe = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(s.DC(), probe), 0) << "no clipping again";
  DeleteObject(probe);

  // A bitmap object without a size counts as no bitmap, just as a null pointer does in the call
  // further down.
  TBitmap empty;
  TSurface plain(10, 10);
  FillBarBackground(plain.DC(), TRect{0, 0, 10, 10}, TRect{0, 0, 10, 10}, &empty, clRed, nullptr);
  EXPECT_EQ(plain.Pixel(4, 4), 0xFF0000u) << "no bitmap: the colour";
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  // The surface is already red from the fill before, so a blue pixel can come only from the brush
  // and shows that it wins over the colour passed with it.
  FillBarBackground(plain.DC(), TRect{0, 0, 10, 10}, TRect{0, 0, 10, 10}, nullptr, clRed, blue);
  EXPECT_EQ(plain.Pixel(4, 4), 0x0000FFu) << "the brush before the colour";
  DeleteObject(blue);
}

TEST(BarRoutinesTest, GlyphModesAndTheirCache) {
  TBitmap glyph;
  glyph.SetWidth(16);
  glyph.SetHeight(16);
  HDC g = glyph.Canvas()->Handle();
  // The red square covers 4 to 11 in both directions. Pixel (8, 8) therefore samples the glyph's
  // body and (1, 1) its ground, and the bottom-left pixel that gives the transparent colour is
  // magenta.
  const RECT all{0, 0, 16, 16}, inner{4, 4, 12, 12};
  HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255)), red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(g, &all, magenta);
  FillRect(g, &inner, red);
  DeleteObject(magenta);
  DeleteObject(red);

  // One cache serves the whole test. Builds() counts how often its image was made, so the expected
  // numbers below add up from call to call and depend on the order of the draws.
  TdxCachedImageOptions cache;
  const TRect r{0, 0, 16, 16};
  TSurface normal(16, 16), disabled(16, 16);
  TdxBarImageDrawState state;
  DrawItemControlImage(&cache, true, normal.DC(), nullptr, true, false, state, clNone, -1, nullptr, &glyph, r, r);
  EXPECT_EQ(normal.Pixel(8, 8), 0xFF0000u) << "normal: the glyph";
  EXPECT_EQ(normal.Pixel(1, 1), kWhite) << "its left-bottom colour is transparent";
  EXPECT_EQ(cache.Builds(), 1);
  DrawItemControlImage(&cache, true, normal.DC(), nullptr, true, false, state, clNone, -1, nullptr, &glyph, r, r);
  EXPECT_EQ(cache.Builds(), 1) << "drawn again from the cache";
  // Only this field changes; the glyph and the rectangles stay the same. The next build is
  // therefore caused by the look alone.
  state.NormalLook = false;
  DrawItemControlImage(&cache, true, disabled.DC(), nullptr, true, false, state, clNone, -1, nullptr, &glyph, r, r);
  EXPECT_EQ(cache.Builds(), 2) << "another mode makes the cache again";
  EXPECT_NE(disabled.Pixel(8, 8), 0xFF0000u) << "disabled does not show the glyph's colour";
  // The same disabled look is drawn with no cache, onto a fresh surface, to give a reference for
  // the cached result.
  TSurface direct(16, 16);
  DrawItemControlImage(nullptr, true, direct.DC(), nullptr, true, false, state, clNone, -1, nullptr, &glyph, r, r);
  EXPECT_EQ(direct.Pixel(8, 8), disabled.Pixel(8, 8)) << "the cache draws what the routine draws";
  // The whole state is replaced, so fields that are not named return to their defaults and
  // NormalLook = false from above does not carry over.
  state = TdxBarImageDrawState{.HighlightShadow = true, .Selected = true, .Lighten = true};
  DrawItemControlImage(&cache, true, normal.DC(), nullptr, true, false, state, clNone, -1, nullptr, &glyph, r, r);
  EXPECT_EQ(cache.Builds(), 2) << "the shadowed mode is not cached";
  // The cache was last built for the disabled look, so a cached draw in the default look would
  // raise the count to 3. Staying at 2 shows that the second argument, when false, keeps the cache
  // out of it even though one is passed.
  DrawItemControlImage(&cache, false, normal.DC(), nullptr, true, false, TdxBarImageDrawState{}, clNone, -1, nullptr,
                       &glyph, r, r);
  EXPECT_EQ(cache.Builds(), 2) << "CacheGlyphs off";
}

// Glyphs of four kinds in each look, as they are, stretched and over a brush,
// drawn over a striped background from the cache (and by the drawing that
// makes it) and without one: the pixels must match.
TEST(BarRoutinesTest, TheCacheDrawsEveryPixelTheRoutineDraws) {
  TBitmap device;  // a device bitmap keyed by its magenta corner
  device.SetSize(16, 16);
  HDC g = device.Canvas()->Handle();
  // The body spans 3 to 12 in both directions, and its red changes with the column and its blue
  // with the row. No two body pixels are alike, so a glyph shifted or stretched wrongly changes
  // the colours that are compared.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      SetPixelV(g, x, y, x > 2 && x < 13 && y > 2 && y < 13 ? RGB(x * 16, 90, 255 - y * 12) : RGB(255, 0, 255));
  TImageList list(nullptr);
  list.SetWidth(16);
  list.SetHeight(16);
  // The mask comes from the magenta ground. Magenta has equal red and blue, so the constant reads
  // the same in either byte order.
  list.AddMasked(&device, TColor(0xFF00FF));
  TImageList unmasked(nullptr);  // its background is the manager's list background colour
  unmasked.SetWidth(16);
  unmasked.SetHeight(16);
  // Without a mask the magenta ground is part of the image. This list becomes transparent only
  // through the Background colour given for it in the table of glyphs.
  unmasked.Add(&device, nullptr);
  TBitmap alpha;  // 32 bits with premultiplied alpha: an opaque body in a half-transparent ring
  // The rows are written as uint32_t below, which holds only once the bitmap has 32 bits per
  // pixel.
  alpha.SetPixelFormat(pf32bit);
  alpha.SetSize(16, 16);
  for (int y = 0; y < 16; ++y) {
    auto* row = static_cast<uint32_t*>(alpha.ScanLine(y));
    for (int x = 0; x < 16; ++x) {
      // The distance to the nearest border, 0 to 7. The outermost pixels are fully transparent,
      // distances 1 and 2 form the half-transparent ring, and from 3 inwards the body is opaque.
      const int edge = std::min({x, y, 15 - x, 15 - y});
      const uint32_t a = edge == 0 ? 0 : edge < 3 ? 96 : 255;
      // Each channel is scaled by the alpha, as premultiplied pixels require, so none exceeds it.
      // In the ring at x = 2, with a = 96, the division gives red 75, green 15 and blue 11.
      row[x] = a << 24 | (200 * a / 255) << 16 | (40 * a / 255) << 8 | (x * 15 * a / 255);
    }
  }
  // Each row sets either Bitmap or List and leaves the other null. Together the rows cover four
  // ways to become transparent: the corner colour, a mask, a background colour and alpha.
  struct Glyph {
    const char* Name;
    TBitmap* Bitmap;
    TCustomImageList* List;
    bool LeftBottomTransparent;
    TColor Background;
  } glyphs[] = {{"device bitmap", &device, nullptr, true, clNone},
                {"image list", nullptr, &list, false, clNone},
                {"list over a background colour", nullptr, &unmasked, false, TColor(0xFF00FF)},
                {"alpha bitmap", &alpha, nullptr, false, clNone}};
  // Each look names only the fields it changes; the others keep the defaults of
  // TdxBarImageDrawState, so "normal" is the state as constructed.
  struct Look {
    const char* Name;
    TdxBarImageDrawState State;
  } looks[] = {{"normal", {}},
               {"disabled", {.NormalLook = false}},
               {"faded", {.Faded = true, .NormalLook = false}},
               {"grayed", {.Grayed = true}},
               {"light", {.Lighten = true}}};
  HBRUSH cream = CreateSolidBrush(RGB(250, 240, 200));
  // Rect is where the glyph goes and Background is the area behind it. They are equal in the first
  // two rows. The second enlarges 16 pixels to 24, and the third leaves a margin of 4 pixels that
  // the brush must fill.
  struct Placing {
    TRect Rect, Background;
    HBRUSH Brush;
  } placings[] = {{{4, 4, 20, 20}, {4, 4, 20, 20}, nullptr},  // as it is
                  {{4, 4, 28, 28}, {4, 4, 28, 28}, nullptr},  // stretched
                  {{6, 6, 22, 22}, {2, 2, 26, 26}, cream}};   // over a brush's background
  auto background = [](TSurface& s) {
    // Stripes make the result depend on what lies under the glyph, so blending against a wrong or
    // remembered background shows up. The remainders keep red within 40 to 239 and blue within 51
    // to 250.
    for (int x = 0; x < s.Width(); x += 3) {
      HBRUSH b = CreateSolidBrush(RGB(40 + x * 7 % 200, 160, 250 - x * 5 % 200));
      // On a 32-pixel surface the last stripe runs from 30 to 33; GDI clips what lies beyond the
      // edge.
      const RECT stripe{x, 0, x + 3, s.Height()};
      FillRect(s.DC(), &stripe, b);
      DeleteObject(b);
    }
  };
  // The sheet has a column for each glyph, placing and drawing, 4 * 3 * 2 = 24 in all, and a row
  // for each of the 5 looks. Cells are 64 pixels wide with a gap of 2. The second surface keeps
  // the bare stripes for the corner check.
  TSurface sheet(int(std::size(glyphs)) * int(std::size(placings)) * 2 * 66, int(std::size(looks)) * 64), plain(32, 32);
  background(sheet);
  background(plain);
  int row = 0;
  for (const Look& look : looks) {
    int column = 0;
    for (const Glyph& glyph : glyphs)
      for (const Placing& placing : placings) {
        const TRect& r = placing.Rect;
        // A new cache for each combination makes the expected count of 1 independent of what was
        // drawn before.
        TdxCachedImageOptions cache;
        TSurface made(32, 32), cached(32, 32), direct(32, 32);
        for (TSurface* s : {&made, &cached, &direct}) background(*s);
        const auto draw = [&](TdxCachedImageOptions* c, HDC dc) {
          DrawItemControlImage(c, true, dc, placing.Brush, glyph.LeftBottomTransparent, false, look.State,
                               glyph.Background, 0, glyph.List, glyph.Bitmap, r, placing.Background);
        };
        // The order matters: the first call builds the cache and the second must reuse it, which
        // the count confirms. The third draws without a cache and is the reference for both.
        draw(&cache, made.DC());
        draw(&cache, cached.DC());
        draw(nullptr, direct.DC());
        EXPECT_EQ(cache.Builds(), 1) << glyph.Name << ", " << look.Name;
        int differ = 0;
        for (int y = 0; y < 32; ++y)
          for (int x = 0; x < 32; ++x) {
            // A pixel counts once if either the building draw or the cached draw departs from the
            // reference. Adding them up gives one message for a combination instead of up to 1024.
            differ += cached.Pixel(x, y) != direct.Pixel(x, y) || made.Pixel(x, y) != direct.Pixel(x, y) ? 1 : 0;
          }
        EXPECT_EQ(differ, 0) << glyph.Name << ", " << look.Name << ", " << r.Right - r.Left << " pixels"
                             << (placing.Brush ? ", a brush" : "");
        // The top-left pixel of each glyph is transparent, so the background must show there: the
        // brush's cream, 0xFAF0C8, or else the untouched stripe at the same place. This also
        // catches an error that the cached and direct drawings share.
        EXPECT_EQ(direct.Pixel(r.Left, r.Top), placing.Brush ? 0xFAF0C8u : plain.Pixel(r.Left, r.Top))
            << "the background shows through " << glyph.Name << ", " << look.Name;
        // Drawn twice the size, from the cache beside without one.
        for (const TSurface* s : {&cached, &direct}) {
          StretchBlt(sheet.DC(), column * 66, row * 64, 64, 64, s->DC(), 0, 0, 32, 32, SRCCOPY);
          ++column;
        }
      }
    ++row;
  }
  DeleteObject(cream);
  EXPECT_TRUE(vamire_test::CaptureDC(sheet.DC(), 0, 0, sheet.Width(), sheet.Height()).SavePng(L"bars_glyph_cache.png"));
}

TEST(BarRoutinesTest, SearchesForManagersAndForms) {
  THostForm* form = MakeForm();
  auto* manager = new TdxBarManager(form);
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  // The searches by window below need real handles, and a control gets one only when asked. The
  // parent is set first so that the window is created as a child.
  panel->HandleNeeded();
  auto* inner = new TPanel(panel);
  inner->SetParent(panel);
  inner->HandleNeeded();
  // This component has no window of its own, only an owner. It is the starting point for the
  // searches that must climb the chain of owners.
  auto* plain = new TComponent(inner);
  EXPECT_EQ(FindManagerOfOwner(nullptr), nullptr);
  EXPECT_EQ(FindManagerOfOwner(manager), manager);
  EXPECT_EQ(FindManagerOfOwner(form), manager);
  EXPECT_EQ(FindWindowedOwner(plain), inner);
  EXPECT_EQ(FindManagerOfComponent(plain), manager) << "climbs from the panel to the form's manager";
  EXPECT_EQ(FindManagerOfWindow(form->Handle()), manager);
  // The search by window does not climb: the form's handle finds the manager and the panel's
  // handle finds nothing, although the search by component above reached it from deeper down.
  EXPECT_EQ(FindManagerOfWindow(panel->Handle()), nullptr);
  // The result is the parent and not the control whose handle was passed.
  EXPECT_EQ(FindControlAboveChildWindow(inner->Handle()), panel);
  EXPECT_EQ(FindControlForm(inner, 0), form);
  EXPECT_EQ(FindControlForm(inner, 1), form) << "no MDI child: the top form";
  EXPECT_EQ(FindControlForm(inner, 2), form);
  EXPECT_TRUE(IsControlWithin(form, inner));
  EXPECT_TRUE(IsControlWithin(panel, inner));
  // The relation has a direction: the container comes first, the control that may lie inside it
  // second.
  EXPECT_FALSE(IsControlWithin(inner, panel));
  EXPECT_TRUE(IsControlInManagerOwner(manager, inner));
  EXPECT_TRUE(WindowContainsManagerOwner(manager, form->Handle()));
  // The manager's owner is the form. Its own window counts as containing it, while a panel on the
  // form does not.
  EXPECT_FALSE(WindowContainsManagerOwner(manager, panel->Handle()));
  EXPECT_EQ(FormOfManager(manager, 0), form);
  EXPECT_EQ(FormOfComponent(plain), form);
  EXPECT_EQ(FindNearestControlOfWindow(inner->Handle()), inner);
  EXPECT_TRUE(WindowHasAncestor(inner->Handle(), form->Handle()));
  EXPECT_FALSE(WindowHasAncestor(form->Handle(), inner->Handle()));
  EXPECT_EQ(BooleanToItemVisible(true), ivAlways);
  EXPECT_EQ(BooleanToItemVisible(false), ivNever);
  EXPECT_FALSE(IsOtherProcessWindow(form->Handle()));
  // A null handle counts as foreign, so callers get true for a window that does not exist.
  EXPECT_TRUE(IsOtherProcessWindow(nullptr));
  form->Free();
}

TEST(BarRoutinesTest, PumpsPassQuitOnAndKeysMakeShortCuts) {
  THostForm* form = MakeForm();
  PostMessageW(form->Handle(), WM_MOUSEMOVE, 0, 0);
  // Windows hands out the quit only when no posted message is left, so the pump meets it after the
  // mouse move. If the pump swallowed it, the application's main loop would never end.
  PostQuitMessage(7);
  DispatchPendingMouseMessages();
  MSG msg;
  // An assertion, because msg is not filled in when no message is found. The exit code must
  // survive as well, in wParam.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit is posted again";
  EXPECT_EQ(msg.wParam, 7u);
  PostMessageW(form->Handle(), WM_CHAR, 'a', 0);
  PostMessageW(form->Handle(), WM_CHAR, 'b', 0);
  RemoveCharMessages(form->Handle());
  // PM_NOREMOVE only looks into the queue. Both characters must be gone, not just the first.
  EXPECT_FALSE(PeekMessageW(&msg, form->Handle(), WM_CHAR, WM_CHAR, PM_NOREMOVE));

  // The thread's key state is saved here and put back below, so that the pressed modifiers do not
  // leak into the later checks or tests. The high bit, 0x80, marks a key as down.
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  BYTE pressed[256];
  memcpy(pressed, keys, sizeof(keys));
  pressed[VK_SHIFT] = 0x80;
  pressed[VK_CONTROL] = 0x80;
  SetKeyboardState(pressed);
  // Shift adds 0x2000 and Ctrl 0x4000, which makes 0x6000. Bit 29 of a key message's LPARAM tells
  // that Alt is down and adds 0x8000, hence 0xE000 in the next check. A key code of 0 gives 0
  // whatever the modifiers.
  EXPECT_EQ(KeyToShortCut('S', 0), 0x6000 + 'S');
  EXPECT_EQ(KeyToShortCut('S', LPARAM(1) << 29), 0xE000 + 'S');
  EXPECT_EQ(KeyToShortCut(0, LPARAM(1) << 29), 0);
  SetKeyboardState(keys);
  // This expects that no modifier was held when the state was saved.
  EXPECT_EQ(KeyToShortCut('S', 0), 'S');
  EXPECT_EQ(ShortCutHintText(0), L"");
  // The text brings its own leading space and brackets, so it can be appended straight to a hint.
  EXPECT_EQ(ShortCutHintText(0x4000 + 'S'), L" (Ctrl+S)");
  EXPECT_TRUE(KeyProducesChar('A'));
  // The space bar is reported as false although it types a character, so the result means a
  // visible character.
  EXPECT_FALSE(KeyProducesChar(VK_SPACE));
  EXPECT_FALSE(KeyProducesChar(VK_F5));
  form->Free();
}

TEST(BarRoutinesTest, DpiAlphaAndTheLibraryMessageBox) {
  SetdxBarScreenDPIOverride(144);
  EXPECT_EQ(ScaleByScreenDPI(16), 24);
  EXPECT_EQ(ScaleByScreenDPI(3), 4) << "4.5 to the even neighbour";
  EXPECT_EQ(ScaleByScreenDPI(5), 8) << "7.5 to the even neighbour";
  // Zero removes the override, and scaling goes back to the screen's own DPI over 96. Left at 144,
  // the override would change the sizes in later tests.
  SetdxBarScreenDPIOverride(0);
  EXPECT_EQ(ScaleByScreenDPI(16), MulDiv(16, GetScreenDPI().X, 96));

  THostForm* form = MakeForm();
  const HWND wnd = form->Handle();
  // The style is remembered so that the first call can be shown to leave it alone; the later calls
  // must add the layered bit and take it away again.
  const LONG_PTR style = GetWindowLongPtrW(wnd, GWL_EXSTYLE);
  SetWindowAlpha(wnd, 255);
  EXPECT_EQ(GetWindowLongPtrW(wnd, GWL_EXSTYLE), style) << "255 on a window that is not layered changes nothing";
  SetWindowAlpha(wnd, 128);
  EXPECT_TRUE(GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED);
  BYTE alpha = 0;
  DWORD flags = 0;
  GetLayeredWindowAttributes(wnd, nullptr, &alpha, &flags);
  EXPECT_EQ(alpha, 128);
  SetWindowAlpha(wnd, 255);
  EXPECT_FALSE(GetWindowLongPtrW(wnd, GWL_EXSTYLE) & WS_EX_LAYERED);

  // The interval of ten seconds keeps the timer from firing during the test. The first call clears
  // the variable through its reference, so the second finds 0 and reports that there was nothing
  // to stop.
  UINT_PTR timer = SetTimer(wnd, 5, 10000, nullptr);
  EXPECT_TRUE(KillTimerAndClear(wnd, timer));
  EXPECT_EQ(timer, 0u);
  EXPECT_FALSE(KillTimerAndClear(wnd, timer));

  auto* manager = new TdxBarManager(form);
  Application->SetTitle(L"Quellor");
  TDialogAnswerScope answers;
  String text, caption;
  UINT type = 0;
  // The handler stands in for the user: it records what the box was asked to show and answers No,
  // so the test does not wait for a click.
  answers.Expect(dkMessageBox, [&](TDialogRequest& r) {
    text = r.Text;
    caption = r.Caption;
    type = r.Type;
    return IDNO;
  });
  manager->ResetUsageData();
  EXPECT_EQ(text,
            L"This will delete the record of the commands you've used in this application and restore the default "
            L"set of visible commands to the menus and toolbars. It will not undo any explicit customizations.   "
            L"Are you sure you want to proceed?");
  EXPECT_EQ(caption, L"Quellor") << "the application's title";
  // MB_DEFBUTTON2 puts the focus on No, so pressing Enter by habit does not discard the usage
  // record.
  EXPECT_EQ(type, UINT(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
  form->Free();
}

// The routines side by side on the button face, saved for a person to look at.
TEST(BarRoutinesTest, SampleSheet) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  TSurface s(232, 40, face);
  HDC dc = s.DC();
  DrawArrowInRect(dc, TRect{4, 4, 20, 20}, dxBarArrowDown, TColor(0x20000000), false, true, false);
  // This rectangle is 17 pixels wide where its neighbours have 16, the width at which the arrow
  // grows from size 3 to size 5.
  DrawArrowInRect(dc, TRect{24, 4, 41, 20}, dxBarArrowDown, TColor(0x20000000), false, false, false);
  DrawArrowInRect(dc, TRect{44, 4, 60, 20}, dxBarArrowRight, TColor(0x20000000), true, false, false);
  DrawArrowInRect(dc, TRect{64, 4, 80, 20}, dxBarArrowRight, clNavy, true, true, false);
  DrawDoubleFocusRect(dc, TRect{84, 4, 110, 20});
  const RECT checked{114, 4, 134, 20};
  FillRect(dc, &checked, CheckedButtonBrush());
  DrawTransparentSizeGrip(dc, TRect{138, 4, 154, 20});
  DrawDimmedOverlay(dc, TRect{158, 4, 190, 20});
  TBitmap glyph;
  glyph.SetWidth(16);
  glyph.SetHeight(16);
  HDC g = glyph.Canvas()->Handle();
  const RECT all{0, 0, 16, 16}, body{3, 3, 13, 13};
  HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255)), teal = CreateSolidBrush(RGB(0, 128, 128));
  FillRect(g, &all, magenta);
  FillRect(g, &body, teal);
  DeleteObject(magenta);
  DeleteObject(teal);
  TdxCachedImageOptions cache;
  TdxBarImageDrawState state;
  // Both looks go through one cache. They are placed side by side, and the second draw makes the
  // cache again for the disabled look.
  DrawItemControlImage(&cache, true, dc, nullptr, true, false, state, clNone, -1, nullptr, &glyph, TRect{194, 4, 210, 20},
                       TRect{194, 4, 210, 20});
  state.NormalLook = false;
  DrawItemControlImage(&cache, true, dc, nullptr, true, false, state, clNone, -1, nullptr, &glyph,
                       TRect{212, 4, 228, 20}, TRect{212, 4, 228, 20});
  FrameHighlightRect(dc, TRect{4, 24, 228, 36});
  const vamire_test::Capture shot = vamire_test::CaptureDC(dc, 0, 0, 232, 40);
  EXPECT_TRUE(shot.SavePng(L"bars_routines.png"));
  // Guards against saving an empty sheet: of its 9280 pixels more than 200 must differ from the
  // button face. The expression swaps red and blue, since the count is taken in 0xRRGGBB order.
  EXPECT_GT(shot.CountNot(((face & 0xFF) << 16) | (face & 0xFF00) | ((face >> 16) & 0xFF)), 200u);
}

}  // namespace
