// Image lists over the system's: editing keeps images in order, masks make
// pixels transparent, the grayed look, change links, shared handles, and the
// images' form data.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FormText.h"
#include "ImgList.h"
#include "Streams.h"
#include "graphics_test_support.h"

namespace {

using graphics_test::Rgb;
using graphics_test::Surface;

// Paints one square per colour, left to right, so three colours at size 16 give a 48 x 16 strip.
// The caller owns the result. Most tests pass a temporary's pointer, which is valid until the call
// ends, so the list has to take its own copy of the pixels.
std::unique_ptr<TBitmap> Solid(std::initializer_list<TColor> Colors, int Size = 16) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSize(Size * int(Colors.size()), Size);
  int x = 0;
  for (TColor c : Colors) {
    bitmap->Canvas()->Brush()->SetColor(c);
    bitmap->Canvas()->FillRect(Bounds(x, 0, Size, Size));
    x += Size;
  }
  return bitmap;
}

// A fuchsia 16 x 16 bitmap with a red square at 4..11 and one white pixel in it.
std::unique_ptr<TBitmap> Sprite() {
  auto bitmap = Solid({clFuchsia});
  bitmap->Canvas()->Brush()->SetColor(clRed);
  bitmap->Canvas()->FillRect(Rect(4, 4, 12, 12));
  // Has to come after the red square, which would paint over it. It lies at Width / 2, Height / 2
  // of the image, the point that Centres samples.
  bitmap->Canvas()->SetPixels(8, 8, clWhite);
  return bitmap;
}

// The colour at the centre of each image, drawn on white.
std::vector<std::uint32_t> Centres(TCustomImageList& List) {
  // Each image gets a surface of its own, so nothing drawn earlier can show through a transparent
  // one.
  std::vector<std::uint32_t> result;
  for (int i = 0; i < List.Count(); ++i) {
    Surface s(List.Width(), List.Height());
    List.Draw(&s.Canvas, 0, 0, i);
    result.push_back(s.Cap().At(List.Width() / 2, List.Height() / 2));
  }
  return result;
}

// Follows one list through the edits by the colour of each image, since a count alone would not
// notice a wrong order. Add returns the index of the first image it added.
TEST(ImageListTest, EditingKeepsImagesInOrder) {
  TCustomImageList list(nullptr);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Add(Solid({clRed}).get(), nullptr), 0);
  EXPECT_EQ(list.Add(Solid({clLime, clBlue, clYellow}).get(), nullptr), 1) << "a strip adds one image per width";
  EXPECT_EQ(Centres(list), (std::vector<std::uint32_t>{Rgb(clRed), Rgb(clLime), Rgb(clBlue), Rgb(clYellow)}));

  // Replace turns the lime image black in place, then Delete drops the red one and the rest move
  // down by one.
  list.Replace(1, Solid({clBlack}).get(), nullptr);
  list.Delete(0);
  EXPECT_EQ(Centres(list), (std::vector<std::uint32_t>{Rgb(clBlack), Rgb(clBlue), Rgb(clYellow)}));
  list.Insert(0, Solid({clAqua}).get(), nullptr);
  // Index 4 equals the count at this point, so this insertion appends.
  list.Insert(4, Solid({clGray}).get(), nullptr);
  EXPECT_EQ(Centres(list),
            (std::vector<std::uint32_t>{Rgb(clAqua), Rgb(clBlack), Rgb(clBlue), Rgb(clYellow), Rgb(clGray)}));
  // The target is the index the image has after the move: aqua leaves 0, the next three move down,
  // and aqua ends at 3 with gray still at 4.
  list.Move(0, 3);
  EXPECT_EQ(Centres(list),
            (std::vector<std::uint32_t>{Rgb(clBlack), Rgb(clBlue), Rgb(clYellow), Rgb(clAqua), Rgb(clGray)}));
  list.Move(4, 0);
  EXPECT_EQ(Centres(list).front(), Rgb(clGray));
  // -1 stands for all images, which is why the test of bad indexes below uses -2.
  list.Delete(-1);
  EXPECT_EQ(list.Count(), 0);
}

TEST(ImageListTest, BadIndexesAndImagesRaiseAndChangeNothing) {
  TCustomImageList list(nullptr);
  list.Add(Solid({clRed, clLime}).get(), nullptr);
  // Declared before the table because its functions capture them by reference and run later, in
  // the loop.
  auto image = Solid({clBlue});
  auto small = Solid({clBlue}, 8);
  const struct {
    const char* What;
    // Wrapped in a function so that the call happens inside EXPECT_THROW and not while the table
    // is built.
    std::function<void()> Call;
  } cases[] = {
      {"Delete past the end", [&] { list.Delete(2); }},
      {"Delete below -1", [&] { list.Delete(-2); }},
      {"Replace past the end", [&] { list.Replace(2, image.get(), nullptr); }},
      {"Insert past the end", [&] { list.Insert(3, image.get(), nullptr); }},
      {"Move past the end", [&] { list.Move(0, 2); }},
      {"Add nothing", [&] { list.Add(nullptr, nullptr); }},
      {"Add a smaller bitmap", [&] { list.Add(small.get(), nullptr); }},
      {"AddMasked nothing", [&] { list.AddMasked(nullptr, clRed); }},
      {"ReplaceMasked past the end", [&] { list.ReplaceMasked(5, image.get(), clRed); }},
  };
  // The list holds images 0 and 1. Deleting at 2 is already out of range, while inserting at 2
  // would append, so the insert case uses 3. The count is checked after each call to catch an edit
  // that was half done before the exception.
  for (const auto& c : cases) {
    EXPECT_THROW(c.Call(), EInvalidOperation) << c.What;
    EXPECT_EQ(list.Count(), 2) << c.What;
  }
  EXPECT_THROW(TCustomImageList(nullptr, 0, 16), EInvalidOperation);
  EXPECT_THROW(list.SetWidth(0), EInvalidOperation);
  EXPECT_EQ(list.Width(), 16);
  TBitmap out;
  // A bad index makes GetBitmap return false, where the editing methods raise.
  EXPECT_FALSE(list.GetBitmap(2, &out));
  EXPECT_TRUE(list.GetBitmap(1, &out));
  EXPECT_EQ(out.Canvas()->Pixels(8, 8), clLime);
}

// Builds the same picture in three ways, by a named mask colour, by the colour of a corner pixel
// and by a separate mask, then expects the same pixels from each.
TEST(ImageListTest, MaskColourIsTransparentAndTheSourceStaysAsItWas) {
  TCustomImageList list(nullptr);
  auto sprite = Sprite();
  list.AddMasked(sprite.get(), clFuchsia);
  // Overwrites image 0, so the first pass of the loop below checks ReplaceMasked, and the
  // AddMasked after it makes image 1.
  list.ReplaceMasked(0, sprite.get(), clFuchsia);
  list.AddMasked(sprite.get(), clDefault);  // the bottom-left pixel: fuchsia
  EXPECT_EQ(sprite->Canvas()->Pixels(0, 0), clFuchsia) << "AddMasked must not change the caller's bitmap";
  // An explicit mask: white bits are transparent.
  TBitmap mask;
  mask.SetMonochrome(true);
  mask.SetSize(16, 16);
  mask.Canvas()->Brush()->SetColor(clWhite);
  mask.Canvas()->FillRect(Rect(0, 0, 16, 16));
  mask.Canvas()->Brush()->SetColor(clBlack);
  // The black square covers the same pixels as the red one in the sprite, so the mask alone has to
  // hide the fuchsia around it.
  mask.Canvas()->FillRect(Rect(4, 4, 12, 12));
  list.Add(Sprite().get(), &mask);

  for (int i = 0; i < list.Count(); ++i) {
    Surface s(16, 16);
    // Navy does not occur in the sprite, so a navy pixel can only be the background showing
    // through.
    s.Fill(clNavy);
    list.Draw(&s.Canvas, 0, 0, i);
    const auto cap = s.Cap();
    EXPECT_EQ(cap.At(0, 0), Rgb(clNavy)) << "image " << i;
    EXPECT_EQ(cap.At(15, 3), Rgb(clNavy)) << "image " << i;
    EXPECT_EQ(cap.At(5, 5), Rgb(clRed)) << "image " << i;
    EXPECT_EQ(cap.At(8, 8), Rgb(clWhite)) << "image " << i;
  }
}

// A bitmap with a palette keeps its colours: masking it must not combine
// palette indexes as if they were colours.
TEST(ImageListTest, MaskedBitmapsOfEveryDepthKeepTheirColours) {
  // Depths 4 and 8 replace the sprite with a palette bitmap built by hand; 24 skips that block and
  // uses the bitmap from Sprite as it is.
  for (int bits : {4, 8, 24}) {
    SCOPED_TRACE(bits);
    // The sprite with the palette fuchsia, red, white (white is not all ones).
    auto sprite = Sprite();
    if (bits < 24) {
      struct {
        BITMAPINFOHEADER Header;
        // With biClrUsed left at 0 the system takes a full palette, 16 entries for 4 bits and 256
        // for 8. BITMAPINFO itself has room for one, hence this larger struct and the cast.
        RGBQUAD Colors[256];
      } info{};
      info.Header.biSize = sizeof(BITMAPINFOHEADER);
      info.Header.biWidth = 16;
      info.Header.biHeight = 16;
      info.Header.biPlanes = 1;
      info.Header.biBitCount = WORD(bits);
      info.Header.biCompression = BI_RGB;
      // RGBQUAD holds blue, green, red and a reserved byte in that order, so {0, 0, 255, 0} is
      // red.
      info.Colors[0] = {255, 0, 255, 0};
      info.Colors[1] = {0, 0, 255, 0};
      info.Colors[2] = {255, 255, 255, 0};
      void* pixels = nullptr;
      HBITMAP dib = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pixels, nullptr, 0);
      ASSERT_NE(dib, nullptr);
      // Rows of a DIB are padded to whole 32-bit units: 16 pixels take 16 bytes at 8 bits, and at
      // 4 bits (64 + 31) / 32 = 2 units, or 8 bytes.
      const int stride = ((16 * bits + 31) / 32) * 4;
      // Writes a palette index at X, Y counted from the top. A positive biHeight stores the bottom
      // row first, hence 15 - Y. At 4 bits a byte holds two pixels, the even X in the high half,
      // and the other half is kept.
      auto put = [&](int X, int Y, int Index) {
        auto* row = static_cast<uint8_t*>(pixels) + (15 - Y) * stride;
        if (bits == 8) row[X] = uint8_t(Index);
        else row[X / 2] = uint8_t(X % 2 ? (row[X / 2] & 0xF0) | Index : (row[X / 2] & 0x0F) | Index << 4);
      };
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) put(x, y, x >= 4 && x < 12 && y >= 4 && y < 12 ? 1 : 0);
      // Follows the loop, which would otherwise set this pixel back to index 1.
      put(8, 8, 2);
      sprite = std::make_unique<TBitmap>();
      sprite->SetHandle(dib);
    }
    TCustomImageList list(nullptr);
    list.AddMasked(sprite.get(), clFuchsia);
    Surface s(16, 16);
    s.Fill(clNavy);
    list.Draw(&s.Canvas, 0, 0, 0);
    const auto cap = s.Cap();
    EXPECT_EQ(cap.At(0, 0), Rgb(clNavy));
    EXPECT_EQ(cap.At(5, 5), Rgb(clRed));
    EXPECT_EQ(cap.At(8, 8), Rgb(clWhite));
  }
}

// Draws the image twice side by side, normal at x 0 and disabled at x 20, so the disabled probes
// are the sprite's coordinates plus 20.
TEST(ImageListTest, DisabledLookDiffersFromNormal) {
  TCustomImageList list(nullptr);
  list.AddMasked(Sprite().get(), clFuchsia);
  Surface s(40, 20);
  s.Fill(clNavy);
  list.Draw(&s.Canvas, 0, 0, 0, true);
  list.Draw(&s.Canvas, 20, 0, 0, false);
  const auto cap = s.Cap();
  EXPECT_EQ(cap.At(5, 5), Rgb(clRed));
  EXPECT_EQ(cap.At(25, 5), Rgb(clBtnShadow)) << "ink in the shadow colour";
  // The square covers 4 to 11, so pixel 12, 12 is outside it and is reached just by a copy shifted
  // by one, which covers 5 to 12.
  EXPECT_EQ(cap.At(20 + 12, 12), Rgb(clBtnHighlight)) << "the highlight one pixel down and right";
  EXPECT_EQ(cap.At(21, 1), Rgb(clNavy)) << "transparent pixels leave the canvas";
}

TEST(ImageListTest, DrawingStylesAndImageTypes) {
  TCustomImageList list(nullptr);
  list.AddMasked(Sprite().get(), clFuchsia);
  list.SetBlendColor(clBlue);
  // Samples 5, 5 rather than the exact middle, because 8, 8 is the sprite's white pixel.
  auto centre = [&](TDrawingStyle style, TImageType type) {
    Surface s(16, 16);
    list.Draw(&s.Canvas, 0, 0, 0, style, type);
    return s.Cap().At(5, 5);
  };
  // Blending may be dithered: count the red square's pixels that changed.
  auto blended = [&](TDrawingStyle style) {
    Surface s(16, 16);
    list.Draw(&s.Canvas, 0, 0, 0, style, itImage);
    const auto cap = s.Cap();
    int n = 0;
    // Pixels 4 to 7 each way are a quarter of the red square that does not contain the white
    // pixel, so an unblended image counts 0 out of 16.
    for (int y = 4; y < 8; ++y)
      for (int x = 4; x < 8; ++x) n += cap.At(x, y) != Rgb(clRed);
    return n;
  };
  EXPECT_EQ(centre(dsNormal, itImage), Rgb(clRed));
  EXPECT_EQ(centre(dsTransparent, itImage), Rgb(clRed));
  EXPECT_EQ(blended(dsNormal), 0);
  EXPECT_GT(blended(dsSelected), 0) << "selected images are blended with the blend colour";
  EXPECT_EQ(centre(dsNormal, itMask), 0u) << "the mask: opaque pixels black";

  // What a person sees: normal, disabled, selected, focused, mask.
  Surface s(5 * 20, 20);
  s.Fill(clBtnFace);
  list.Draw(&s.Canvas, 2, 2, 0);
  list.Draw(&s.Canvas, 22, 2, 0, false);
  list.Draw(&s.Canvas, 42, 2, 0, dsSelected, itImage);
  list.Draw(&s.Canvas, 62, 2, 0, dsFocus, itImage);
  list.Draw(&s.Canvas, 82, 2, 0, dsNormal, itMask);
  // The picture is for looking at; nothing is asserted about it.
  s.Save(L"imglist_draw_styles");
}

// Counts notifications by recording their senders. The counter is declared first, so it outlives
// the link that calls it.
TEST(ImageListTest, ChangeLinksHearOfChangesOncePerUpdate) {
  struct TCounter : TObject {
    std::vector<TObject*> Senders;
    void Changed(TObject* Sender) { Senders.push_back(Sender); }
  } counter;
  auto list = std::make_unique<TCustomImageList>(nullptr);
  auto link = std::make_unique<TChangeLink>();
  link->OnChange = TNotifyEvent(&counter, &TCounter::Changed);
  list->RegisterChanges(link.get());
  EXPECT_EQ(link->Sender(), list.get());

  list->Add(Solid({clRed}).get(), nullptr);
  ASSERT_EQ(counter.Senders.size(), 1u);
  EXPECT_EQ(counter.Senders[0], list.get());
  list->BeginUpdate();
  // Updates nest: two calls to BeginUpdate need two to EndUpdate, and the Add and the Delete
  // between them arrive as one notification.
  list->BeginUpdate();
  list->Add(Solid({clRed}).get(), nullptr);
  list->Delete(0);
  list->EndUpdate();
  EXPECT_EQ(counter.Senders.size(), 1u) << "held back while updating";
  list->EndUpdate();
  EXPECT_EQ(counter.Senders.size(), 2u);
  list->EndUpdate();  // one too many does nothing
  EXPECT_EQ(counter.Senders.size(), 2u);

  // A freed link leaves the list; a freed list lets go of its links.
  auto second = std::make_unique<TChangeLink>();
  list->RegisterChanges(second.get());
  // The link goes while still registered, so the Clear that follows would call a dead object if
  // the list had kept it.
  second.reset();
  list->Clear();
  // Also shows that the surplus EndUpdate left the list still able to notify.
  EXPECT_EQ(counter.Senders.size(), 3u);
  list.reset();
  EXPECT_EQ(link->Sender(), nullptr);
}

// The sharing list starts at the default size and takes 24 x 24 from the handle it is given. Its
// destructor runs at the end of the inner block, before the owner's handle is used again.
TEST(ImageListTest, SharedHandlesOutliveTheSharingList) {
  TCustomImageList owner(nullptr, 24, 24);
  owner.Add(Solid({clRed, clBlue}, 24).get(), nullptr);
  {
    TCustomImageList sharer(nullptr);
    sharer.SetShareImages(true);
    sharer.SetHandle(owner.Handle());
    EXPECT_EQ(sharer.Width(), 24);
    EXPECT_EQ(sharer.Height(), 24);
    EXPECT_EQ(sharer.Count(), 2);
    EXPECT_EQ(Centres(sharer).back(), Rgb(clBlue));
  }
  EXPECT_EQ(ImageList_GetImageCount(owner.Handle()), 2) << "the sharing list must not destroy the handle";
  EXPECT_EQ(Centres(owner).front(), Rgb(clRed));
}

TEST(ImageListTest, AssignCopiesSizeAndImages) {
  TCustomImageList source(nullptr, 20, 20);
  // The second image is wholly in the mask colour, so it draws nothing. The copy proves it has the
  // mask by leaving the navy canvas untouched.
  source.AddMasked(Solid({clLime, clFuchsia}, 20).get(), clFuchsia);
  TCustomImageList copy(nullptr);
  copy.Assign(&source);
  EXPECT_EQ(copy.Width(), 20);
  ASSERT_EQ(copy.Count(), 2);
  // Separate handles mean a real copy and not a shared system list.
  EXPECT_NE(copy.Handle(), source.Handle());
  Surface s(20, 20);
  s.Fill(clNavy);
  copy.Draw(&s.Canvas, 0, 0, 1);
  EXPECT_EQ(s.Cap().At(10, 10), Rgb(clNavy)) << "the mask came along";
  EXPECT_EQ(Centres(copy).front(), Rgb(clLime));
}

TEST(ImageListTest, ImagesReadBackFromTheirData) {
  TCustomImageList source(nullptr);
  source.AddMasked(Sprite().get(), clFuchsia);
  source.Add(Solid({clYellow}).get(), nullptr);
  TMemoryStream data;
  source.WriteData(&data);
  EXPECT_GT(data.Size(), 0);

  // Made with another size on purpose, so that a width of 16 can only have come from the data.
  TCustomImageList copy(nullptr, 32, 32);
  // Writing leaves the position at the end, so it has to go back to the start before reading.
  data.SetPosition(0);
  copy.ReadData(&data);
  EXPECT_EQ(copy.Width(), 16);
  EXPECT_EQ(Centres(copy), Centres(source));

  TStringStream damaged(std::string("not an image list"));
  EXPECT_THROW(copy.ReadData(&damaged), EReadError);
  EXPECT_EQ(copy.Count(), 2) << "damaged data leaves the list as it was";
}

// A plain root component for streaming. GetChildren passes on the components whose owner is Root,
// which is how the image list gets into the form data.
class TImageForm : public TComponent {
  VAMIRE_CLASS(TImageForm, TComponent)
 public:
  using TComponent::TComponent;
  void GetChildren(TGetChildProc Proc, TComponent* Root) override {
    for (int i = 0; i < ComponentCount(); ++i)
      if (Components(i)->Owner() == Root) Proc(Components(i));
  }
};

TEST(ImageListTest, FormsStreamTheImagesAsBitmapData) {
  // The unit and the form class are registered before any streaming, because the reader creates
  // components from the class names it finds in the data.
  InitializeUnits({ImgListUnit});
  RegisterClasses({TImageForm::StaticClass()});
  TImageForm form(nullptr);
  auto* list = new TImageList(&form);
  list->SetName(L"ImageList1");
  list->SetDrawingStyle(dsTransparent);
  list->AddMasked(Sprite().get(), clFuchsia);
  TMemoryStream stream;
  WriteComponentToStream(&stream, &form);
  const String text =
      FormBinaryToText(std::string(static_cast<const char*>(stream.Memory()), size_t(stream.Size())));
  EXPECT_NE(text.find(L"DrawingStyle = dsTransparent"), String::npos) << text;
  EXPECT_NE(text.find(L"Bitmap = {"), String::npos) << text;

  // An empty form, so ImageList1 can be found in it just when the reader has created it.
  TImageForm read(nullptr);
  stream.SetPosition(0);
  ReadComponentFromStream(&stream, &read);
  auto* copy = dynamic_cast<TImageList*>(read.FindComponent(L"ImageList1"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->DrawingStyle(), dsTransparent);
  EXPECT_EQ(Centres(*copy), Centres(*list));
  UnRegisterClass(TImageForm::StaticClass());
}

// Walks through a whole drag in order: refusals before there is an image, the hotspot, start,
// move, hide and show, end. Out-of-turn calls return false and do not raise.
TEST(DragImageListTest, DraggingFollowsThePointUntilItEnds) {
  TDragImageList list(nullptr);
  EXPECT_FALSE(list.BeginDrag(nullptr, 0, 0)) << "no image to drag";
  list.Add(Solid({clRed}).get(), nullptr);
  EXPECT_FALSE(list.SetDragImage(3, 0, 0));
  EXPECT_TRUE(list.SetDragImage(0, 4, 5));
  EXPECT_EQ(list.DragHotspot(), (TPoint{4, 5}));
  HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(list.BeginDrag(window, 10, 10));
  EXPECT_TRUE(list.Dragging());
  EXPECT_FALSE(list.BeginDrag(window, 10, 10)) << "one drag at a time";
  EXPECT_TRUE(list.DragMove(20, 20));
  list.HideDragImage();
  list.ShowDragImage();
  EXPECT_TRUE(list.EndDrag());
  // Once the drag is over, ending or moving it again reports false.
  EXPECT_FALSE(list.EndDrag());
  EXPECT_FALSE(list.DragMove(30, 30));
  DestroyWindow(window);
}

}  // namespace
