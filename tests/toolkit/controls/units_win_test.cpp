// The controls unit started and ended from the program's list: the library's
// cursors registered under their ids and the anchor bitmaps found, the scroll
// bar among the streamable classes, and a tracking timer left running at the
// end released quietly.
#include <set>
#include <vector>

#include "controls_test_support.h"

namespace {

// A cursor's hot spot and the bits of its mask and colour bitmaps: two handles
// of one resource answer the same.
std::vector<LONG> CursorImage(HCURSOR Cursor) {
  std::vector<LONG> image;
  ICONINFO info{};
  if (!GetIconInfo(Cursor, &info)) return image;
  image = {LONG(info.xHotspot), LONG(info.yHotspot)};
  for (HBITMAP bitmap : {info.hbmMask, info.hbmColor}) {
    if (!bitmap) continue;
    BITMAP data{};
    GetObjectW(bitmap, sizeof data, &data);
    std::vector<BYTE> bits(std::size_t(data.bmWidthBytes) * std::size_t(data.bmHeight));
    GetBitmapBits(bitmap, LONG(bits.size()), bits.data());
    image.insert(image.end(), {data.bmWidth, data.bmHeight, LONG(data.bmBitsPixel)});
    image.insert(image.end(), bits.begin(), bits.end());
    DeleteObject(bitmap);
  }
  return image;
}

TEST(ControlsUnitsTest, StartRegistersAndEndReleasesWhatIsLeftQuietly) {
  controls_test::TControlsUnits units;
  units.SetUp();
  EXPECT_TRUE(IsUnitStarted(L"cxControls"));
  EXPECT_NE(GetClass(L"TcxScrollBar"), nullptr);
  const HCURSOR arrow = GetCursorHandle(crArrow);
  std::set<HCURSOR> seen;
  for (int id = 2100; id <= 2115; ++id) {
    const HCURSOR cursor = GetCursorHandle(TCursor(id));
    EXPECT_NE(cursor, arrow) << id;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info)) << id;
    EXPECT_FALSE(info.fIcon) << id << " is a cursor";
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    seen.insert(cursor);
  }
  EXPECT_EQ(seen.size(), 16u) << "each its own";
  // Loaded when first asked for: each id answers the image of its own resource.
  const wchar_t* const resources[] = {
      L"CX_DRAGCOPYCURSOR",   L"CX_FULLSCROLLCURSOR", L"CX_HORSCROLLCURSOR",   L"CX_VERSCROLLCURSOR",
      L"CX_UPSCROLLCURSOR",   L"CX_RIGHTSCROLLCURSOR", L"CX_DOWNSCROLLCURSOR", L"CX_LEFTSCROLLCURSOR",
      L"CX_REMOVECURSOR",     L"CX_VERTSIZECURSOR",   L"CX_HORZSIZECURSOR",    L"CX_MULTIDRAGCURSOR",
      L"CX_NODROPCURSOR",     L"CX_DRAGCURSOR",       L"CX_COLORPICKERCURSOR", L"CX_MULTIDRAGCOPYCURSOR"};
  for (int id = 2100; id <= 2115; ++id) {
    const auto own = static_cast<HCURSOR>(
        LoadImageW(GetModuleHandleW(nullptr), resources[id - 2100], IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
    ASSERT_NE(own, nullptr) << id;
    EXPECT_EQ(CursorImage(GetCursorHandle(TCursor(id))), CursorImage(own)) << id;
    EXPECT_EQ(GetCursorHandle(TCursor(id)), GetCursorHandle(TCursor(id))) << id << " is loaded once";
    DestroyCursor(own);
  }
  EXPECT_EQ(GetCursorHandle(crcxHandPoint), LoadCursorW(nullptr, IDC_HAND));
  for (const wchar_t* name : {L"CX_VERSCROLLBITMAP", L"CX_HORSCROLLBITMAP", L"CX_FULLSCROLLBITMAP"}) {
    HANDLE bitmap = LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_BITMAP, 0, 0, 0);
    EXPECT_NE(bitmap, nullptr) << UTF8Encode(name);
    if (bitmap) DeleteObject(bitmap);
  }
  controls_test::TBoundsCaller caller;
  StartMouseTracking(nullptr, TRect{0, 0, 10, 10}, &caller);
  ASSERT_TRUE(IsMouseTracked(&caller));
  const int running = GetRunningTimerList()->Count();
  EXPECT_GE(running, 1);
  EXPECT_NO_THROW(FinalizeUnits()) << "a timer left running ends with the program, quietly";
  EXPECT_EQ(MouseTrackingTimerList(), nullptr);
  EXPECT_EQ(caller.Leaves, 0);
  EXPECT_EQ(GetClass(L"TcxScrollBar"), nullptr);
  EXPECT_EQ(GetCursorHandle(crcxDragCopy), GetCursorHandle(crArrow)) << "the library's cursors go with the unit";
  StartMouseTracking(nullptr, TRect{0, 0, 10, 10}, &caller);
  EXPECT_FALSE(IsMouseTracked(&caller)) << "nothing is tracked once the unit has ended";
}

}  // namespace
