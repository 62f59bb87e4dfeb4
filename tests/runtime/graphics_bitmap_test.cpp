// Bitmaps: pixel formats and scan lines, bitmap files both ways, damaged
// files, the streamed form, dormant images and transparent drawing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "Graphics.h"
#include "Streams.h"
#include "graphics_test_support.h"

using graphics_test::Rgb;
using graphics_test::Surface;

namespace {

// The format is set before the size, so the pixels are made in the format asked for. The fill goes
// through the canvas, which leaves the choice of stored bits to the bitmap. Right and bottom of a
// rectangle are exclusive, so Rect(0, 0, w, h) reaches the last pixel.
std::unique_ptr<TBitmap> MakeBitmap(TPixelFormat pf, int w, int h, TColor fill) {
  auto b = std::make_unique<TBitmap>();
  b->SetPixelFormat(pf);
  b->SetSize(w, h);
  b->Canvas()->Brush()->SetColor(fill);
  b->Canvas()->FillRect(Rect(0, 0, w, h));
  return b;
}

// Writing leaves the stream at its end, so it is rewound before the bytes are read back. An empty
// stream gives an empty vector and skips the read, as data() may then be null.
std::vector<std::uint8_t> FileOf(TBitmap& b) {
  TMemoryStream s;
  b.SaveToStream(&s);
  std::vector<std::uint8_t> data(size_t(s.Size()));
  s.SetPosition(0);
  if (!data.empty()) s.ReadBuffer(data.data(), std::int32_t(data.size()));
  return data;
}

// Rewinds for the same reason as FileOf. An exception from LoadFromStream passes through to the
// caller, which the test of damaged files relies on.
void LoadBytes(TBitmap& b, const std::vector<std::uint8_t>& data) {
  TMemoryStream s;
  if (!data.empty()) s.WriteBuffer(data.data(), std::int32_t(data.size()));
  s.SetPosition(0);
  b.LoadFromStream(&s);
}

// Each case fills 16 x 4 pixels with one colour and compares raw bytes. Words are stored low byte
// first: red is 0x7C00 in 5-5-5 and 0xF800 in 5-6-5, hence 00 7C and 00 F8. 24-bit pixels are
// stored blue, green, red.
TEST(BitmapTest, EveryPixelFormatStoresItsBitsAsTheFormatSays) {
  struct Case {
    TPixelFormat Format;
    TColor Fill;
    std::vector<std::uint8_t> FirstBytes;  // of scan line 0
  } cases[] = {
      {pf1bit, clWhite, {0xFF}},
      {pf4bit, clRed, {0x99}},  // index 9 of the 16 standard colours
      {pf15bit, clRed, {0x00, 0x7C}},
      {pf16bit, clRed, {0x00, 0xF8}},
      {pf24bit, clRed, {0x00, 0x00, 0xFF, 0x00, 0x00, 0xFF}},
      {pf32bit, clBlue, {0xFF, 0x00, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "format " << c.Format);
    auto b = MakeBitmap(c.Format, 16, 4, c.Fill);
    EXPECT_EQ(b->PixelFormat(), c.Format);
    EXPECT_EQ(b->HandleType(), bmDIB);
    auto* row = static_cast<std::uint8_t*>(b->ScanLine(0));
    // As many bytes are compared as the case lists, so the fourth byte of a 32-bit pixel is left
    // open.
    EXPECT_EQ(std::vector<std::uint8_t>(row, row + c.FirstBytes.size()), c.FirstBytes);
    // The last column and row, to show that the fill reached the far corner.
    EXPECT_EQ(b->Canvas()->Pixels(15, 3), c.Fill);
  }
  // An 8-bit bitmap keeps indexes into its colour table, which its palette shows.
  auto b8 = MakeBitmap(pf8bit, 4, 4, clRed);
  EXPECT_EQ(b8->Canvas()->Pixels(0, 0), clRed);
  HPALETTE pal = b8->Palette();
  ASSERT_NE(pal, nullptr);
  // The palette must list its colours in the order of the colour table: the entry nearest to red
  // has to be the very index stored in the first pixel.
  EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(255, 0, 0)), UINT(*static_cast<std::uint8_t*>(b8->ScanLine(0))));
  EXPECT_EQ(MakeBitmap(pf24bit, 2, 2, clRed)->Palette(), nullptr);
}

// A 24-bit row of 3 pixels takes 9 bytes, padded to 12. Bytes 6 to 8 are therefore the third
// pixel, and what is written through the pointer must be seen by the canvas.
TEST(BitmapTest, ScanLinesAreTopDownAndWritable) {
  auto b = MakeBitmap(pf24bit, 3, 3, clWhite);
  auto* row = static_cast<std::uint8_t*>(b->ScanLine(0));
  row[0] = 0xFF, row[1] = 0, row[2] = 0;  // blue at the top left
  auto* last = static_cast<std::uint8_t*>(b->ScanLine(2));
  last[6] = 0, last[7] = 0, last[8] = 0xFF;  // red at the bottom right
  EXPECT_EQ(b->Canvas()->Pixels(0, 0), clBlue);
  EXPECT_EQ(b->Canvas()->Pixels(2, 2), clRed);
  // Valid lines are 0 to 2; these are the nearest values on either side.
  for (int bad : {-1, 3}) EXPECT_THROW(b->ScanLine(bad), EInvalidGraphicOperation);
  try {
    // Checks the wording alone; the loop above already fails if nothing is thrown.
    b->ScanLine(3);
  } catch (const EInvalidGraphicOperation& e) {
    EXPECT_EQ(e.Message(), L"Scan line index out of range");
  }
}

TEST(BitmapTest, DeviceBitmapsBecomeDibsForScanLinesAndMonochromeDrawsBlackOnWhite) {
  TBitmap b;
  b.SetSize(8, 8);
  EXPECT_EQ(b.PixelFormat(), pfDevice);
  EXPECT_EQ(b.HandleType(), bmDDB);
  BITMAP made{};
  // For a bitmap that is no DIB section, GetObjectW fills a BITMAP and returns its size.
  ASSERT_EQ(GetObjectW(b.Handle(), sizeof made, &made), int(sizeof made));
  const HDC screen = GetDC(nullptr);
  // Depth is bits per pixel times planes, so the products are compared and not the single factors.
  EXPECT_EQ(made.bmBitsPixel * made.bmPlanes, GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES))
      << "a device bitmap takes the screen's format";
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(b.Canvas()->Pixels(7, 7), clWhite) << "new area of a bitmap is white";
  // Set before the scan line is asked for, so that the change from device bitmap to DIB has a
  // pixel to carry over.
  b.Canvas()->SetPixels(1, 1, clRed);
  ASSERT_NE(b.ScanLine(1), nullptr);
  EXPECT_EQ(b.HandleType(), bmDIB);
  EXPECT_EQ(b.Canvas()->Pixels(1, 1), clRed);

  TBitmap m;
  m.SetSize(4, 4);
  m.SetMonochrome(true);
  EXPECT_TRUE(m.Monochrome());
  m.Canvas()->Brush()->SetColor(clBlack);
  // Columns 0 and 1 turn black; columns 2 and 3 keep the white that new area gets.
  m.Canvas()->FillRect(Rect(0, 0, 2, 4));
  Surface s(4, 4);
  s.Fill(clRed);
  // GDI shows the 0 bits of a monochrome source in the target's text colour and the 1 bits in its
  // background colour. Without care in Draw, the black half would come out lime.
  s.Canvas.Font()->SetColor(clLime);  // must not colour a monochrome picture
  s.Canvas.Draw(0, 0, &m);
  auto c = s.Cap();
  EXPECT_EQ(c.At(0, 0), 0u);
  EXPECT_EQ(c.At(3, 3), 0xFFFFFFu);
}

// Pixel (3, 3) is the last of the old 4 x 4 area and (7, 5) the last of the new 8 x 6 one.
TEST(BitmapTest, ResizingKeepsThePixelsAndAddsWhite) {
  auto b = MakeBitmap(pf24bit, 4, 4, clRed);
  b->SetSize(8, 6);
  EXPECT_EQ(b->Width(), 8);
  EXPECT_EQ(b->Height(), 6);
  EXPECT_EQ(b->Canvas()->Pixels(3, 3), clRed);
  EXPECT_EQ(b->Canvas()->Pixels(7, 5), clWhite);
  // One zero dimension is enough to make the bitmap empty, whatever the other is, and its handle
  // must go too.
  b->SetSize(0, 6);
  EXPECT_TRUE(b->Empty());
  EXPECT_FALSE(b->HandleAllocated());
}

TEST(BitmapTest, FilesReadBackWithTheirFormatAndPixels) {
  for (TPixelFormat pf : {pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfDevice}) {
    SCOPED_TRACE(testing::Message() << "format " << pf);
    // A width of 13 needs row padding at every depth below 32 bits: at 24 bits, 39 bytes become
    // 40. A wrong row length would shift the later rows.
    auto b = MakeBitmap(pf, 13, 7, clWhite);
    b->Canvas()->Brush()->SetColor(clBlack);
    // Black covers columns 0 to 4 and rows 0 to 2. The pixels checked below are its inner corner
    // and the neighbours to the right and beneath, so a shift by one or an upside-down image
    // shows.
    b->Canvas()->FillRect(Rect(0, 0, 5, 3));
    std::vector<std::uint8_t> file = FileOf(*b);
    // 54 bytes are the 14-byte file header and the 40-byte info header, so a valid file must be
    // longer.
    ASSERT_GT(file.size(), 54u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    TBitmap back;
    LoadBytes(back, file);
    EXPECT_EQ(back.Width(), 13);
    EXPECT_EQ(back.Height(), 7);
    // A file has no mark for the device format; such a bitmap is saved with 24 bits and comes back
    // as that.
    EXPECT_EQ(back.PixelFormat(), pf == pfDevice ? pf24bit : pf);
    EXPECT_EQ(back.Canvas()->Pixels(4, 2), clBlack);
    EXPECT_EQ(back.Canvas()->Pixels(5, 2), clWhite);
    EXPECT_EQ(back.Canvas()->Pixels(4, 3), clWhite);
  }
}

// A 2 x 2 file: header fields set by the caller, 24-bit rows of 8 bytes.
std::vector<std::uint8_t> SmallBmp(int height, std::uint16_t bpp = 24, std::uint32_t compression = BI_RGB) {
  // Two rows of two 3-byte pixels: 6 bytes each, padded to 8, so 70 bytes with the headers.
  // Nothing here checks the arguments, as the damaged cases need headers that do not fit the
  // pixels.
  std::vector<std::uint8_t> f(54 + 16, 0);
  // The fields start at offsets such as 2 and 10, which are not aligned for 32 bits, so they are
  // copied bytewise.
  auto put32 = [&](size_t at, std::uint32_t v) { std::memcpy(&f[at], &v, 4); };
  auto put16 = [&](size_t at, std::uint16_t v) { std::memcpy(&f[at], &v, 2); };
  f[0] = 'B', f[1] = 'M';
  put32(2, std::uint32_t(f.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, 2);
  // A negative height marks a top-down file; the cast keeps its two's complement bits, so -2 is
  // stored as 0xFFFFFFFE.
  put32(22, std::uint32_t(height));
  put16(26, 1);
  put16(28, bpp);
  put32(30, compression);
  // first stored row: blue, blue; second: red, red
  const std::uint8_t rows[16] = {0xFF, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0};
  std::memcpy(&f[54], rows, 16);
  return f;
}

// The first two files differ in the sign of the height alone, so the same stored row has to land
// at the bottom of one and at the top of the other.
TEST(BitmapTest, TopDownFilesAndRunLengthFilesRead) {
  TBitmap up, down;
  LoadBytes(up, SmallBmp(2));
  LoadBytes(down, SmallBmp(-2));
  EXPECT_EQ(up.Canvas()->Pixels(0, 1), clBlue) << "bottom-up: first stored row is the bottom";
  EXPECT_EQ(down.Canvas()->Pixels(0, 0), clBlue) << "top-down: first stored row is the top";
  EXPECT_EQ(down.Canvas()->Pixels(1, 1), clRed);

  // 8-bit run-length: 4 x 2, bottom row "3 x index 1, 1 x index 0", top row index 1.
  std::vector<std::uint8_t> f(54 + 8 + 12, 0);
  auto put32 = [&](size_t at, std::uint32_t v) { std::memcpy(&f[at], &v, 4); };
  f[0] = 'B', f[1] = 'M';
  // The pixels start at 62, behind the headers and two colour entries of 4 bytes.
  put32(10, 54 + 8);
  put32(14, 40);
  put32(18, 4);
  put32(22, 2);
  // Planes and bits per pixel are 16-bit fields; their high bytes are already zero.
  f[26] = 1;
  f[28] = 8;
  put32(30, BI_RLE8);
  // The number of colours in the table. Zero would mean the full 256 entries of an 8-bit file.
  put32(46, 2);
  // Entries are blue, green, red and an unused byte, so 0, 0, 0xFF, 0 is red.
  const std::uint8_t table[8] = {0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0};  // white, red
  std::memcpy(&f[54], table, 8);
  // Pairs of count and index: 3 of index 1, 1 of index 0, then 0, 0 ends the line; 4 of index 1,
  // then 0, 1 ends the bitmap. The last two bytes lie behind that end.
  const std::uint8_t runs[12] = {3, 1, 1, 0, 0, 0, 4, 1, 0, 1, 0, 0};
  std::memcpy(&f[62], runs, 12);
  TBitmap rle;
  LoadBytes(rle, f);
  EXPECT_EQ(rle.PixelFormat(), pf8bit);
  EXPECT_EQ(rle.Canvas()->Pixels(2, 1), clRed);
  EXPECT_EQ(rle.Canvas()->Pixels(3, 1), clWhite);
  EXPECT_EQ(rle.Canvas()->Pixels(3, 0), clRed);
}

// Each case breaks one thing in a file that otherwise reads. The target holds a red image
// beforehand, so a loader that drops the old image before it has checked the new one fails here.
TEST(BitmapTest, DamagedFilesRaiseAndLeaveTheBitmapAsItWas) {
  struct Case {
    const char* What;
    std::vector<std::uint8_t> Data;
  };
  std::vector<Case> cases;
  auto badSig = SmallBmp(2);
  badSig[0] = 'X';
  cases.push_back({"signature", badSig});
  auto cut = SmallBmp(2);
  // Leaves the headers whole and 6 of the 16 pixel bytes.
  cut.resize(60);
  cases.push_back({"cut in the pixels", cut});
  auto headerOnly = SmallBmp(2);
  // Ends 6 bytes into the info header, before the width.
  headerOnly.resize(20);
  cases.push_back({"header only", headerOnly});
  cases.push_back({"7 bits per pixel", SmallBmp(2, 7)});
  cases.push_back({"unknown compression", SmallBmp(2, 24, 9)});
  cases.push_back({"rle on 24 bits", SmallBmp(2, 24, BI_RLE8)});
  cases.push_back({"zero height", SmallBmp(0)});
  // 2^30 rows of 8 bytes are 2^33 bytes. In 32 bits that product wraps to 0, so a size check done
  // in 32 bits would let it pass.
  cases.push_back({"absurd height", SmallBmp(1 << 30)});
  auto hdr = SmallBmp(2);
  hdr[14] = 41;
  cases.push_back({"header size", hdr});
  auto off = SmallBmp(2);
  // An offset of 0xFFF0, or 65520, in a file of 70 bytes.
  off[10] = 0xF0, off[11] = 0xFF;
  cases.push_back({"pixel offset past the end", off});
  auto colors = SmallBmp(2, 8);
  colors[46] = 0x01, colors[47] = 0x01;  // 257 colours
  cases.push_back({"colour count", colors});
  // With this compression three 32-bit masks follow the 40-byte header. The pixel bytes stand in
  // their place, and the first reads as 0xFF0000FF, which does not fit a 16-bit pixel.
  auto fields = SmallBmp(2, 16, BI_BITFIELDS);
  cases.push_back({"unsupported bit masks", fields});

  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    auto b = MakeBitmap(pf24bit, 3, 3, clRed);
    try {
      LoadBytes(*b, c.Data);
      ADD_FAILURE() << "no error";
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(e.Message(), L"Bitmap image is not valid");
    }
    EXPECT_EQ(b->Width(), 3);
    EXPECT_EQ(b->Canvas()->Pixels(1, 1), clRed);
  }
}

TEST(BitmapTest, StreamedFormIsALengthThenTheFile) {
  auto b = MakeBitmap(pf24bit, 5, 3, clLime);
  TMemoryStream s;
  b->WriteData(&s);
  std::int32_t length = 0;
  s.SetPosition(0);
  s.ReadBuffer(&length, 4);
  EXPECT_EQ(length, std::int32_t(s.Size() - 4));
  char sig[2] = {};
  s.ReadBuffer(sig, 2);
  EXPECT_EQ(sig[0], 'B');
  s.SetPosition(0);
  TBitmap back;
  back.ReadData(&s);
  EXPECT_EQ(back.Width(), 5);
  EXPECT_EQ(back.Canvas()->Pixels(4, 2), clLime);
  // Reading must stop exactly where the length says, as other data may follow in the same stream.
  EXPECT_EQ(s.Position(), s.Size());

  TBitmap empty;
  TMemoryStream e;
  empty.WriteData(&e);
  // An empty bitmap writes its length and no file bytes. Reading that back has to clear the image
  // that back still holds.
  EXPECT_EQ(e.Size(), 4);
  e.SetPosition(0);
  back.ReadData(&e);
  EXPECT_TRUE(back.Empty());

  // A length beyond the data is a read error, not a read past the end.
  TMemoryStream cut;
  // Promises 1000 bytes where 2 follow.
  const std::int32_t big = 1000;
  cut.WriteBuffer(&big, 4);
  cut.WriteBuffer("BM", 2);
  cut.SetPosition(0);
  EXPECT_THROW(back.ReadData(&cut), EReadError);
}

TEST(BitmapTest, DormantBitmapsLetGoOfTheirHandleAndKeepTheirImage) {
  auto b = MakeBitmap(pf8bit, 6, 6, clBlue);
  b->Canvas()->SetPixels(2, 3, clRed);
  b->Dormant();
  EXPECT_FALSE(b->HandleAllocated());
  EXPECT_EQ(b->Width(), 6);
  EXPECT_EQ(b->PixelFormat(), pf8bit);
  // Reading a pixel needs the handle again, so this brings the image back; HandleAllocated below
  // confirms it.
  EXPECT_EQ(b->Canvas()->Pixels(2, 3), clRed);
  EXPECT_EQ(b->Canvas()->Pixels(0, 0), clBlue);
  EXPECT_TRUE(b->HandleAllocated());

  TBitmap device;
  device.SetSize(3, 3);
  device.Dormant();
  EXPECT_EQ(device.Canvas()->Pixels(1, 1), clWhite);
  // The device format survives being dormant, unlike a trip through a file, which turns it into 24
  // bits.
  EXPECT_EQ(device.PixelFormat(), pfDevice);
}

TEST(BitmapTest, AssignCopiesAndTheCopiesStayApart) {
  auto a = MakeBitmap(pf4bit, 4, 4, clRed);
  TBitmap b;
  b.Assign(a.get());
  EXPECT_EQ(b.PixelFormat(), pf4bit);
  // Changed after the copy was taken: if both shared one image, b would turn blue here as well.
  a->Canvas()->SetPixels(0, 0, clBlue);
  EXPECT_EQ(b.Canvas()->Pixels(0, 0), clRed);
  EXPECT_EQ(a->Canvas()->Pixels(0, 0), clBlue);
  b.Assign(nullptr);
  EXPECT_TRUE(b.Empty());
}

// A copy holds the source's file bytes and no GDI object until it is first
// drawn, changed or asked for its handle; until then and after, it shows what
// a copy made at once would: size, format, file bytes, pixels, colour table,
// transparent colour.
TEST(BitmapTest, CopiesMakeTheirImageAtFirstUse) {
  struct Case {
    const char* Name;
    // A function, so that each source is made inside its own loop pass and a failure is reported
    // under its name.
    std::function<std::unique_ptr<TBitmap>()> Source;
  } cases[] = {
      {"1 bit", [] { return MakeBitmap(pf1bit, 5, 3, clWhite); }},
      {"4 bits", [] { return MakeBitmap(pf4bit, 5, 3, clRed); }},
      {"8 bits", [] { return MakeBitmap(pf8bit, 5, 3, clTeal); }},
      {"15 bits", [] { return MakeBitmap(pf15bit, 5, 3, clRed); }},
      {"16 bits", [] { return MakeBitmap(pf16bit, 5, 3, clLime); }},
      {"24 bits", [] { return MakeBitmap(pf24bit, 5, 3, clFuchsia); }},
      {"32 bits", [] { return MakeBitmap(pf32bit, 5, 3, clBlue); }},
      {"dormant device bitmap",
       [] {
         auto b = MakeBitmap(pfDevice, 5, 3, clNavy);
         b->Dormant();
         return b;
       }},
      {"top-down DIB taken over",
       [] {
         HDC dc = CreateCompatibleDC(nullptr);
         void* bits = nullptr;
         HBITMAP h = vamire_test::CreateTopDownDib(dc, 5, 3, &bits);
         DeleteDC(dc);
         // The three colour bytes are equal, so the result does not depend on their order.
         for (int i = 0; i < 5 * 3; ++i) static_cast<std::uint32_t*>(bits)[i] = 0x404040;
         auto b = std::make_unique<TBitmap>();
         b->SetHandle(h);
         return b;
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TBitmap> source = c.Source();
    // One yellow pixel gives the transparent colour something to match. A 1-bit bitmap has no room
    // for a third colour and goes without.
    if (source->PixelFormat() != pf1bit) source->Canvas()->SetPixels(1, 0, clYellow);
    source->SetTransparentColor(clYellow);
    const std::vector<std::uint8_t> file = FileOf(*source);
    const TPixelFormat format = source->PixelFormat();
    // Setting the pixel woke the device bitmap, so it is made dormant again to be copied in that
    // state.
    if (format == pfDevice) source->Dormant();

    TBitmap copy;
    copy.Assign(source.get());
    EXPECT_FALSE(copy.HandleAllocated()) << "made before it is used";
    EXPECT_EQ(copy.Width(), 5);
    EXPECT_EQ(copy.Height(), 3);
    EXPECT_EQ(copy.PixelFormat(), format);
    EXPECT_EQ(copy.TransparentColor(), clYellow);
    EXPECT_EQ(copy.TransparentMode(), tmFixed);
    EXPECT_EQ(FileOf(copy), file);
    TBitmap second;
    second.Assign(&copy);
    // Size, format, transparent colour and file bytes have been asked for by now, and none of
    // these may have made the image.
    EXPECT_FALSE(copy.HandleAllocated()) << "copying a copy makes neither";
    EXPECT_FALSE(second.HandleAllocated());

    // Drawn, it shows the source's pixels, transparent where the source is.
    source->SetTransparent(true);
    copy.SetTransparent(true);
    Surface expected(5, 3), drawn(5, 3);
    // Grey differs from the yellow pixel, so a copy that drew it opaque would not match.
    expected.Fill(clGray);
    drawn.Fill(clGray);
    expected.Canvas.Draw(0, 0, source.get());
    drawn.Canvas.Draw(0, 0, &copy);
    EXPECT_TRUE(copy.HandleAllocated());
    EXPECT_EQ(drawn.Cap().Pixels, expected.Cap().Pixels);
    EXPECT_EQ(copy.PixelFormat(), format);
    EXPECT_EQ(FileOf(copy), file);
    if (HPALETTE palette = source->Palette()) {
      PALETTEENTRY a[256]{}, b[256]{};
      ASSERT_NE(copy.Palette(), nullptr);
      // The count returned is the palette's size; that many entries are compared.
      const UINT n = GetPaletteEntries(palette, 0, 256, a);
      EXPECT_EQ(GetPaletteEntries(copy.Palette(), 0, 256, b), n);
      EXPECT_EQ(std::memcmp(a, b, n * sizeof a[0]), 0);
    } else {
      EXPECT_EQ(copy.Palette(), nullptr);
    }
    // The copies stay apart from the source and from each other.
    second.Canvas()->SetPixels(0, 0, clBlack);
    EXPECT_EQ(FileOf(copy), file);
    // None of the sources has black at (0, 0), so the bytes must differ.
    EXPECT_NE(FileOf(second), file);
  }
}

// A picture's copy made at its first use goes with the picture.
TEST(BitmapTest, ACopyMadeLateIsFreedWithItsOwner) {
  auto source = MakeBitmap(pf4bit, 4, 4, clRed);
  auto picture = std::make_unique<TPicture>();
  picture->SetBitmap(source.get());
  // Asking for the handle makes the image. The handle is kept to be tested after the picture is
  // gone, when GetObjectType gives 0 for it.
  HBITMAP handle = picture->Bitmap()->Handle();
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(GetObjectType(handle), DWORD(OBJ_BITMAP));
  picture.reset();
  EXPECT_EQ(GetObjectType(handle), 0u);
}

TEST(BitmapTest, TransparentColourKeepsTheBackgroundWhereItIs) {
  auto b = MakeBitmap(pf24bit, 4, 4, clFuchsia);
  b->Canvas()->Brush()->SetColor(clBlue);
  // Blue covers columns 1 and 2 and rows 0 to 2, leaving the bottom-left pixel fuchsia for the
  // automatic colour.
  b->Canvas()->FillRect(Rect(1, 0, 3, 3));
  EXPECT_EQ(b->TransparentColor(), clFuchsia | 0x02000000) << "automatic: the bottom-left pixel";
  b->SetTransparent(true);
  Surface s(8, 8);
  s.Fill(clYellow);
  // At twice the size the blue block covers (2, 0) to (5, 5), so (3, 2) lies inside it and (7, 7)
  // comes from the fuchsia corner.
  s.Canvas.StretchDraw(Rect(0, 0, 8, 8), b.get());
  s.Save(L"bitmap_transparent");
  auto c = s.Cap();
  EXPECT_EQ(c.At(0, 0), Rgb(clYellow));
  EXPECT_EQ(c.At(3, 2), Rgb(clBlue));
  EXPECT_EQ(c.At(7, 7), Rgb(clYellow));

  // Naming a colour also switches the mode to fixed. Now blue lets the background through and
  // fuchsia is drawn; tmAuto below returns to the corner pixel.
  b->SetTransparentColor(clBlue);
  EXPECT_EQ(b->TransparentMode(), tmFixed);
  s.Fill(clYellow);
  s.Canvas.Draw(0, 0, b.get());
  c = s.Cap();
  EXPECT_EQ(c.At(1, 1), Rgb(clYellow));
  EXPECT_EQ(c.At(0, 0), Rgb(clFuchsia));
  b->SetTransparentMode(tmAuto);
  EXPECT_EQ(b->TransparentColor(), clFuchsia | 0x02000000);
}

TEST(BitmapTest, BrushPatternAndOwnHandle) {
  auto pattern = MakeBitmap(pf24bit, 8, 8, clRed);
  pattern->Canvas()->Brush()->SetColor(clBlue);
  pattern->Canvas()->FillRect(Rect(0, 0, 4, 8));
  Surface s(16, 8);
  s.Canvas.Brush()->SetBitmap(pattern.get());
  s.Canvas.FillRect(Rect(0, 0, 16, 8));
  auto c = s.Cap();
  EXPECT_EQ(c.At(1, 1), Rgb(clBlue));
  EXPECT_EQ(c.At(5, 1), Rgb(clRed));
  // The pattern repeats every 8 pixels, so column 9 shows column 1 again.
  EXPECT_EQ(c.At(9, 1), Rgb(clBlue));
  s.Canvas.Brush()->SetBitmap(nullptr);

  TBitmap owner;
  HBITMAP h = CreateBitmap(5, 4, 1, 1, nullptr);
  owner.SetHandle(h);
  EXPECT_EQ(owner.Width(), 5);
  EXPECT_TRUE(owner.Monochrome());
  // Releasing hands the handle back to the caller and leaves the bitmap empty, so the test has to
  // delete it itself.
  EXPECT_EQ(owner.ReleaseHandle(), h);
  EXPECT_TRUE(owner.Empty());
  DeleteObject(h);
}

}  // namespace
