// Edit and combo items without the real keyboard: the value rules, the search
// that follows typed text, key routing and placement of a drop-down window,
// the item-class registry, the drop-down frame routines and how an edit item
// and its list are drawn.
#include <algorithm>

#include "editcombo_test_support.h"
#include "support/TestPrefix.h"

namespace {

using namespace bars_test;
// The initializer runs during static initialization, before main, so the environment is registered
// before the tests start. GoogleTest takes ownership of the object, so nothing here may delete it.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// The item is made without an owner and put on no bar, so these rules are checked on the item
// alone.
TEST(EditItems, ValueRules) {
  TdxBarEdit edit(nullptr);
  EXPECT_EQ(edit.Width(), 100) << "made 100 wide";
  for (const int w : {0, -5}) {
    edit.SetWidth(w);
    EXPECT_EQ(edit.Width(), 100) << "a width of " << w << " is ignored";
  }
  edit.SetWidth(60);
  EXPECT_EQ(edit.Width(), 60);
  // A bad length is handled differently from a bad width: it replaces the stored value with 0
  // instead of leaving it as it was.
  edit.SetMaxLength(-3);
  EXPECT_EQ(edit.MaxLength(), 0) << "a negative length stores 0";
  int changes = 0;
  // A local struct cannot capture the test's variables, so the handler reaches the counter through
  // a pointer. It derives from TObject because the event binds an object together with one of its
  // methods.
  struct TCounter : TObject {
    int* Count;
    void Changed(TObject*) { ++*Count; }
  } counter;
  // Count has no initial value, so it must be set before the first SetText can call the handler.
  counter.Count = &changes;
  edit.OnChange = TNotifyEvent(&counter, &TCounter::Changed);
  edit.SetText(L"a");
  edit.SetText(L"a");
  EXPECT_EQ(changes, 1) << "only a new text is a change";
}

// The result is the index of the line with the longest common start, ignoring case, or -1 when not
// even the first character is shared.
TEST(ComboItems, TheTypedTextFindsTheLineSharingTheLongestStart) {
  TStringList items;
  for (const wchar_t* s : {L"Apple", L"Apricot", L"Banana"}) items.Add(s);
  struct TCase {
    const wchar_t* Text;
    int Expected;
  };
  // "apr" shares two characters with Apple and three with Apricot, which gives 1. "Apz" shares two
  // with both, and the earlier line wins. "Applesauce" shares all five of Apple's characters, so
  // typed text may run past the end of a line and still find it. Empty text shares nothing and
  // gives -1.
  const TCase cases[] = {{L"apr", 1}, {L"Apz", 0}, {L"x", -1}, {L"APPLE", 0}, {L"b", 2}, {L"", -1}, {L"Applesauce", 0}};
  for (const TCase& c : cases)
    EXPECT_EQ(TdxBarCustomCombo::FindLongestShared(&items, c.Text), c.Expected) << String(c.Text);
}

// Index and text are two views of one choice: setting either updates the other, and sorting must
// keep them in step.
TEST(ComboItems, ItemIndexTextAndSorting) {
  TdxBarCombo combo(nullptr);
  for (const wchar_t* s : {L"Pear", L"Apple", L"Fig"}) combo.Items()->Add(s);
  combo.SetItemIndex(2);
  EXPECT_EQ(combo.Text(), L"Fig");
  // Three lines allow indexes 0 to 2, so 10 is stored as -1 rather than cut down to the last line.
  combo.SetItemIndex(10);
  EXPECT_EQ(combo.ItemIndex(), -1) << "past the end is none";
  EXPECT_EQ(combo.Text(), L"") << "and clears the text";
  combo.SetText(L"Pear");
  EXPECT_EQ(combo.ItemIndex(), 0) << "a text equal to a line selects it";
  // Sorting turns Pear, Apple, Fig into Apple, Fig, Pear. The chosen text stays Pear, so its index
  // has to move from 0 to 2.
  combo.SetSorted(true);
  EXPECT_EQ(combo.Items()->Strings(0), L"Apple");
  EXPECT_EQ(combo.ItemIndex(), 2) << "the index follows the text into the sorted order";
  // A text that equals no line is still accepted; it just leaves no line selected.
  combo.SetText(L"Kiwi");
  EXPECT_EQ(combo.ItemIndex(), -1);
}

// The handler raises Allow for one chosen key and otherwise leaves it as it came in, so the
// combo's own rule still decides about the other keys.
struct TKeyRecorder : TObject {
  uint16_t AllowKey = 0;
  void Check(TObject*, uint16_t Key, bool& Allow, TShiftState) {
    if (Key == AllowKey) Allow = true;
  }
};

// True means the key goes to the drop-down window. A combo with an application window passes on
// all the tabled keys but Tab, Enter and Escape. A list combo passes on just the four unshifted
// navigation keys, so letters, Left and Shift+Down are not sent to the list.
TEST(ComboItems, KeysRoutedToTheDropDownWindow) {
  TCustomdxBarCombo own(nullptr);
  TdxBarCombo list(nullptr);
  TKeyRecorder recorder;
  struct TCase {
    uint16_t Key;
    TShiftState Shift;
    bool Own, List;
  };
  const TShiftState none, shift{ssShift};
  const TCase cases[] = {{VK_TAB, none, false, false},   {VK_RETURN, none, false, false}, {VK_ESCAPE, none, false, false},
                         {'A', none, true, false},       {VK_UP, none, true, true},       {VK_DOWN, none, true, true},
                         {VK_PRIOR, none, true, true},   {VK_NEXT, none, true, true},     {VK_DOWN, shift, true, false},
                         {VK_LEFT, none, true, false}};
  for (const TCase& c : cases) {
    EXPECT_EQ(own.CheckKeyForDropDownWindow(c.Key, c.Shift), c.Own) << "application window, key " << c.Key;
    EXPECT_EQ(list.CheckKeyForDropDownWindow(c.Key, c.Shift), c.List) << "list, key " << c.Key;
  }
  // The handler is attached after the table has run, so the table tests the built-in rule alone.
  // Tab, which the handler does not name, must still be refused afterwards.
  recorder.AllowKey = VK_RETURN;
  own.OnCheckKeyForDropDownWindow = TdxBarCheckKeyForDropDownWindowEvent(&recorder, &TKeyRecorder::Check);
  EXPECT_TRUE(own.CheckKeyForDropDownWindow(VK_RETURN, none)) << "the event may let Enter through";
  EXPECT_FALSE(own.CheckKeyForDropDownWindow(VK_TAB, none));
}

// At is the wished top left corner of the drop-down, and it is the result wherever the window
// fits. The work area is passed in, so the expected numbers do not depend on the screen the test
// runs on.
TEST(ComboItems, DropDownPlacementInTheWorkArea) {
  const TRect work{0, 0, 800, 600};
  struct TCase {
    const char* Name;
    TPoint At;
    bool Vertical;
    TPoint Expected;
  };
  const TSize window{200, 150}, item{100, 22};
  // With a 200 x 150 window, x = 700 would end at 900, so it moves to 800 - 200 = 600. At y = 550
  // the window would end at 700; the item's top is at 550 - 22 = 528, which leaves room above, so
  // the window starts at 528 - 150 = 378. Beside a vertical bar it flips across the item's width
  // instead: 750 - 100 - 200 = 450. A vertical bar's drop-down that is too low slides up to 600 -
  // 150 = 450 without flipping.
  const TCase cases[] = {
      {"room below", {100, 100}, false, {100, 100}},
      {"past the right edge: moved in", {700, 100}, false, {600, 100}},
      {"past the bottom with more room above: above the item", {100, 550}, false, {100, 550 - 22 - 150}},
      {"past the bottom, less room above: kept in", {100, 160}, false, {100, 160}},
      {"vertical bar near the right edge: to the left of the item", {750, 100}, true, {750 - 200 - 100, 100}},
      {"vertical bar near the bottom: moved up", {300, 500}, true, {300, 450}},
      {"never above or left of the work area", {-50, -20}, false, {0, 0}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(TCustomdxBarCombo::CalcDropDownPosition(c.At.X, c.At.Y, window, item, work, c.Vertical), c.Expected)
        << c.Name;
}

TEST(EditItemRegistry, NineOfferedClassesInTableOrder) {
  TdxBarItemList* registry = GetBarItemRegistry();
  ASSERT_NE(registry, nullptr);
  // Comparing whole vectors checks the count and the order together, so adding, removing or moving
  // an offered class means changing this list too.
  const std::vector<TClass> expected = {
      TdxBarButton::StaticClass(),      TdxBarLargeButton::StaticClass(), TdxBarEdit::StaticClass(),
      TCustomdxBarCombo::StaticClass(), TdxBarCombo::StaticClass(),       FindClass(L"TdxBarSubItem"),
      FindClass(L"TdxBarListItem"),     FindClass(L"TdxBarContainerItem"), TdxBarSeparator::StaticClass()};
  std::vector<TClass> offered;
  for (int i = 0; i < registry->OfferedCount(); ++i) offered.push_back(registry->OfferedItemClass(i));
  EXPECT_EQ(offered, expected);
  TdxBarCombo combo(nullptr);
  EXPECT_EQ(combo.GetItemControlClass(), TdxBarComboControl::StaticClass());
}

// --- Drop-down frame routines --------------------------------------------------------------

TEST(DropDownFrame, PanelHeightFromTheMetrics) {
  // The values fit a height of the first metric plus 3, unless that metric plus 2 is less than the
  // second; then it is the second plus 1. So 17 and 18 give 20, while 19 < 22 gives 22 + 1 = 23.
  EXPECT_EQ(DropDownPanelHeightFor(17, 18), 20);
  EXPECT_EQ(DropDownPanelHeightFor(17, 22), 23) << "a tall caption button sets the height";
  EXPECT_EQ(DropDownPanelHeightFor(17, 19), 20) << "17 + 2 is not less than 19";
}

TEST(DropDownFrame, TheGripSitsInTheCornerFarthestFromTheEdit) {
  const TRect edit{100, 100, 200, 120};
  struct TCase {
    TRect DropDown;
    TcxCorner Expected;
  };
  // A drop-down below the edit has its grip at the bottom, one above it at the top. One that
  // starts at the edit's left edge and reaches past its right has the grip on the right; one lying
  // wholly to the left has it on the left.
  const TCase cases[] = {{{100, 120, 300, 300}, coBottomRight},
                         {{0, 120, 90, 300}, coBottomLeft},
                         {{100, 0, 300, 100}, coTopRight},
                         {{0, 0, 90, 100}, coTopLeft}};
  for (const TCase& c : cases)
    EXPECT_EQ(GetGripCorner(edit, c.DropDown), c.Expected) << c.DropDown.Left << "," << c.DropDown.Top;
}

// The grip against the system's own, mirrored here by hand.
TEST(DropDownFrame, TheGripIsTheSystemGripMirroredIntoItsCorner) {
  // The grip is as wide as a vertical scroll bar and as high as a horizontal one, so the expected
  // size follows the system's settings.
  const int w = GetSystemMetrics(SM_CXVSCROLL), h = GetSystemMetrics(SM_CYHSCROLL);
  HDC screen = GetDC(nullptr);
  for (const TcxCorner corner : {coTopLeft, coTopRight, coBottomLeft, coBottomRight}) {
    // Each corner gets a fresh surface, so pixels of the previous grip cannot count towards the
    // next comparison.
    HDC dc = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP bitmap = vamire_test::CreateTopDownDib(screen, 60, 60, &bits);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 60, 60};
    FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
    TRect r{10, 10, 50, 50};
    // The rectangle goes in as the whole area and comes back as the grip's own. With a 17-pixel
    // grip at the right, 10..50 becomes 33..50.
    PaintCornerSizeGrip(dc, r, corner);
    const bool right = corner == coTopRight || corner == coBottomRight;
    const bool bottom = corner == coBottomLeft || corner == coBottomRight;
    EXPECT_EQ(r.Right - r.Left, w);
    EXPECT_EQ(r.Bottom - r.Top, h);
    EXPECT_EQ(r.Left, right ? 50 - w : 10);
    EXPECT_EQ(r.Top, bottom ? 50 - h : 10);
    const vamire_test::Capture ours = vamire_test::CaptureDC(dc, 0, 0, 60, 60);
    // The system grip of the remaining size, flipped as the corner asks.
    const int cw = w - 2, ch = h - 2;
    HDC plain = CreateCompatibleDC(screen);
    void* plainBits = nullptr;
    HBITMAP plainBitmap = vamire_test::CreateTopDownDib(screen, cw, ch, &plainBits);
    HGDIOBJ oldPlain = SelectObject(plain, plainBitmap);
    RECT grip{0, 0, cw, ch};
    // The system draws its grip for the bottom right corner, so that corner is compared directly
    // and the other three through mirrored coordinates.
    DrawFrameControl(plain, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    const vamire_test::Capture system = vamire_test::CaptureDC(plain, 0, 0, cw, ch);
    // Two pixels stay out of the comparison on the sides facing the corner. For a 17-pixel grip,
    // 15 columns are compared: 33 to 47 at the right, where the rectangle is 33..50, and 12 to 26
    // at the left, where it is 10..27.
    const int x0 = right ? r.Left : r.Left + 2, y0 = bottom ? r.Top : r.Top + 2;
    int differing = 0;
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x) {
        // Mirroring reads the system's grip from the far end: with 15 columns, x = 0 is compared
        // with column 14.
        const int sx = right ? x : cw - 1 - x, sy = bottom ? y : ch - 1 - y;
        if (ours.At(x0 + x, y0 + y) != system.At(sx, sy)) ++differing;
      }
    EXPECT_EQ(differing, 0) << "corner " << int(corner);
    // A bitmap cannot be deleted properly while it is selected into a device context, so the old
    // one goes back first, here and for the larger surface below.
    SelectObject(plain, oldPlain);
    DeleteObject(plainBitmap);
    DeleteDC(plain);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  ReleaseDC(nullptr, screen);
}

// A drop-down window with a one-pixel border and the system panel below its client area.
LRESULT CALLBACK PanelWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  // LParam points to a RECT or to an NCCALCSIZE_PARAMS, depending on WParam. The latter begins
  // with the same window rectangle, so one cast serves both forms.
  if (Msg == WM_NCCALCSIZE) {
    RECT& r = *reinterpret_cast<RECT*>(LParam);
    // The rectangle arrives as the window's and leaves as the client area. With a panel of 20, a
    // 160 x 110 window keeps a client area of 158 x 88, and the strip below it stays non-client
    // for the frame routines to draw in.
    r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1 - DropDownPanelHeight()};
    return 0;
  }
  // Swallowing the message keeps the default frame from being painted, so what is captured there
  // comes from the routine under test.
  if (Msg == WM_NCPAINT) return 0;
  return DefWindowProcW(Wnd, Msg, WParam, LParam);
}

// A shown drop-down window of that procedure, 160 x 110 at (300, 300).
HWND MakePanelWindow() {
  // A class name can be registered once per process, and several tests make this window. The
  // static runs the registration on the first call and keeps its result for later ones.
  static const bool registered = [] {
    WNDCLASSW cls{};
    cls.lpfnWndProc = &PanelWindowProc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = L"BarsDropDownFrameTest";
    cls.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
    return RegisterClassW(&cls) != 0;
  }();
  if (!registered) return nullptr;
  // Being topmost helps to keep ordinary windows from covering it while its pixels are read back.
  // The caller destroys the window.
  return CreateWindowExW(WS_EX_TOPMOST, L"BarsDropDownFrameTest", L"", WS_POPUP | WS_VISIBLE, 300, 300, 160, 110,
                         nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

TEST(DropDownFrame, TheFrameOfASizeableWindowAndOfAnother) {
  HWND wnd = MakePanelWindow();
  ASSERT_NE(wnd, nullptr);
  // Both rectangles start non-empty, so finding them empty afterwards proves that the call cleared
  // them.
  TRect grip{1, 1, 2, 2}, close{1, 1, 2, 2};
  DrawDropDownWindowFrame(wnd, false, true, coBottomRight, grip, close, false, false);
  EXPECT_TRUE(grip.Right == grip.Left && close.Right == close.Left) << "not sizeable: nothing for a hit test to find";
  RECT wr{};
  GetWindowRect(wnd, &wr);
  struct TCase {
    TcxCorner Corner;
    bool GripRight, GripBottom;
  };
  // Just the bottom corners are tried, because the window procedure reserves the panel's strip at
  // the bottom.
  const TCase cases[] = {{coBottomRight, true, true}, {coBottomLeft, false, true}};
  for (const TCase& c : cases) {
    DrawDropDownWindowFrame(wnd, true, false, c.Corner, grip, close, false, false);
    // The rectangles are in screen coordinates, one pixel inside the window for its border. A
    // window spanning 300 to 460 puts the grip's right edge at 459, or its left edge at 301.
    EXPECT_EQ(c.GripRight ? grip.Right : grip.Left, c.GripRight ? wr.right - 1 : wr.left + 1) << int(c.Corner);
    EXPECT_EQ(grip.Bottom, wr.bottom - 1) << "the grip in the panel's corner";
    // The side is limited by the system's caption button and by the panel height less 4, then made
    // odd: 18 becomes 17 and 17 stays. The frame adds one pixel on each side, giving 19.
    const int side = std::min(GetSystemMetrics(SM_CXSIZE), DropDownPanelHeight() - 4);
    EXPECT_EQ(close.Right - close.Left, (side % 2 ? side : side - 1) + 2) << "an odd square and its frame";
    if (c.GripRight) {
      EXPECT_LT(close.Right, grip.Left) << "the close button at the panel's other end";
    } else EXPECT_GT(close.Left, grip.Right);
    EXPECT_GE(close.Top, wr.bottom - 1 - DropDownPanelHeight()) << "inside the panel";
  }
  // The border and the panel lie outside the client area, so the window's own device context is
  // needed; its origin is the window's top left corner.
  HDC dc = GetWindowDC(wnd);
  const vamire_test::Capture frame = vamire_test::CaptureDC(dc, 0, 0, wr.right - wr.left, wr.bottom - wr.top);
  ReleaseDC(wnd, dc);
  EXPECT_TRUE(frame.SavePng(L"bars_dropdown_frame.png"));
  DestroyWindow(wnd);
}

// The painter's operation frames by its look: the flat looks (Office 11
// among them) in the shadow colour, the standard look in the frame colour.
TEST(DropDownFrame, EachLookFramesInItsOwnColour) {
  HWND wnd = MakePanelWindow();
  ASSERT_NE(wnd, nullptr);
  const TdxBarStandardPainter standard(nullptr);
  const TdxBarFlatPainter flat(nullptr);
  const TdxBarOffice11Painter office11(nullptr);
  struct TCase {
    const TdxBarPainter* Painter;
    int BorderColor;
  };
  const TCase cases[] = {{&standard, COLOR_WINDOWFRAME}, {&flat, COLOR_BTNSHADOW}, {&office11, COLOR_BTNSHADOW}};
  RECT wr{};
  GetWindowRect(wnd, &wr);
  for (const TCase& c : cases) {
    TRect grip, close;
    c.Painter->DrawDropDownFrame(wnd, true, coBottomRight, grip, close, false, false);
    HDC dc = GetWindowDC(wnd);
    const vamire_test::Capture frame = vamire_test::CaptureDC(dc, 0, 0, wr.right - wr.left, wr.bottom - wr.top);
    ReleaseDC(wnd, dc);
    const COLORREF expected = GetSysColor(c.BorderColor);
    // A COLORREF holds red in its lowest byte, while a captured pixel holds it in the highest, so
    // the channels are reordered: 0x563412 becomes 0x123456.
    const uint32_t rgb = (GetRValue(expected) << 16) | (GetGValue(expected) << 8) | GetBValue(expected);
    // The two samples lie on the left and top borders, away from the corners and above the panel,
    // where nothing but the frame colour is expected.
    EXPECT_EQ(frame.At(0, 40), rgb) << c.Painter->ClassName();
    EXPECT_EQ(frame.At(80, 0), rgb) << c.Painter->ClassName();
    EXPECT_GT(grip.Right, grip.Left) << "sizeable: the grip is there to hit";
  }
  DestroyWindow(wnd);
}

// --- Drawing -------------------------------------------------------------------------------

TEST(EditComboLook, AnEditItemShowsItsTextInAWindowColouredBox) {
  const struct {
    TdxBarManagerStyle Style;
    const wchar_t* Name;
  } looks[] = {{bmsStandard, L"standard"}, {bmsEnhanced, L"enhanced"}, {bmsFlat, L"flat"}, {bmsOffice11, L"office11"}};
  for (const auto& [style, look] : looks) {
    SCOPED_TRACE(testing::Message() << int(style));
    // A new form for each style keeps one look's state from reaching the next.
    TEditComboFixture f;
    f.Manager->SetStyle(style);
    f.Form->Show();
    f.Edit->SetText(L"Hello");
    f.Combo->SetItemIndex(1);
    // RDW_UPDATENOW paints before the call returns, and RDW_ALLCHILDREN carries it to the toolbar
    // inside the form. Without a finished paint the capture could show an older state.
    RedrawWindow(f.Form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    const vamire_test::Capture bar = vamire_test::CaptureClient(f.Toolbar->Handle());
    const std::wstring name =
        std::wstring(L"bars_edit_combo_") + look + (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") + L".png";
    EXPECT_TRUE(bar.SavePng(name));
    const uint32_t window = uint32_t(ColorToRGB(clWindow));
    // Swaps red and blue, since ColorToRGB returns red in the low byte and the capture has it in
    // the high one.
    const uint32_t paper = ((window & 0xFF) << 16) | (window & 0xFF00) | ((window >> 16) & 0xFF);
    const TRect inner = f.EditControl()->CalcInnerRect();
    int text = 0, background = 0;
    for (int y = inner.Top; y < inner.Bottom; ++y)
      for (int x = inner.Left; x < inner.Right; ++x)
        (bar.At(x, y) == paper ? background : text)++;
    // Every pixel not exactly in the window colour counts as text, smoothed edges included.
    // Comparing amounts rather than exact pixels leaves room for different fonts.
    EXPECT_GT(background, text) << "the edit's box is in the window colour";
    EXPECT_GT(text, 15) << "and its text is drawn";
    // The combo's button part differs from its edit box.
    const TRect button = f.ComboControl()->Parts()[3];
    EXPECT_NE(bar.At(button.Right - 4, (button.Top + button.Bottom) / 2), paper) << "the button is drawn";
  }
}

// A combo that draws its own lines draws the chosen one in its box on the
// toolbar too: the bar's painting hands the box to the item.
struct TLineRecorder : TObject {
  struct TLine {
    int Index;
    TRect Rect;
  };
  std::vector<TLine> Lines;
  // Draws each line as a red block on the canvas the combo gives its handler.
  void Draw(TdxBarCustomCombo* Sender, int Index, TRect Rect, TOwnerDrawState) {
    // The call is recorded before anything can fail, so the test still sees it if the canvas is
    // missing.
    Lines.push_back({Index, Rect});
    TCanvas* canvas = Sender->GetCanvas();
    // A failed ASSERT returns from this handler alone, not from the test that caused the painting.
    ASSERT_NE(canvas, nullptr) << "a handler has a canvas to draw on";
    canvas->Brush()->SetColor(clRed);
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(Rect);
  }
};

TEST(EditComboLook, AnOwnerDrawnComboDrawsItsChosenLineInItsBox) {
  for (const bool editor : {true, false}) {
    SCOPED_TRACE(editor ? "with its editor" : "a list only, without its editor");
    TEditComboFixture f;
    TLineRecorder recorder;
    f.Combo->OnDrawItem = TdxBarComboDrawItemEvent(&recorder, &TLineRecorder::Draw);
    f.Combo->SetShowEditor(editor);
    f.Combo->SetItemIndex(2);
    f.Form->Show();
    RedrawWindow(f.Toolbar->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
    // The loop below would pass with no lines at all, so an empty record has to stop the test
    // here.
    ASSERT_FALSE(recorder.Lines.empty()) << "the toolbar's painting reaches the combo's own drawing";
    const TRect item = f.Bar->ItemLinks()->Links(1)->ItemRect();
    const TRect button = f.ComboControl()->Parts()[3];
    for (const TLineRecorder::TLine& line : recorder.Lines) {
      // The box handed over may run on beneath the button, so its right end is held against the
      // item's edge and just its left end against the button.
      EXPECT_EQ(line.Index, 2) << "the chosen line";
      // The button is drawn over the box's right end afterwards.
      EXPECT_TRUE(line.Rect.Left > item.Left && line.Rect.Left < button.Left && line.Rect.Right < item.Right &&
                  line.Rect.Top > item.Top && line.Rect.Bottom < item.Bottom)
          << "inside the combo's box";
    }
    // The recorded calls prove that the handler was asked; the pixels prove that its canvas leads
    // to the toolbar. Counting stops at the button, which is painted over the block.
    const vamire_test::Capture bar = vamire_test::CaptureClient(f.Toolbar->Handle());
    int red = 0;
    for (int y = item.Top; y < item.Bottom; ++y)
      for (int x = item.Left; x < button.Left; ++x) red += bar.At(x, y) == 0xFF0000;
    EXPECT_GT(red, 40) << "what the handler drew on its canvas shows in the box";
  }
}

// A combo without its editor still shows its chosen line in its box.
TEST(EditComboLook, AComboWithoutItsEditorShowsItsChosenLine) {
  TEditComboFixture f;
  // No draw handler is attached here, so the combo itself has to write the line's text although it
  // has no editor to show it.
  f.Combo->SetShowEditor(false);
  f.Combo->SetItemIndex(2);
  f.Form->Show();
  RedrawWindow(f.Toolbar->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  Pump();
  const vamire_test::Capture bar = vamire_test::CaptureClient(f.Toolbar->Handle());
  EXPECT_TRUE(bar.SavePng(std::wstring(L"bars_combo_list_only") +
                          (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") + L".png"));
  const TRect item = f.Bar->ItemLinks()->Links(1)->ItemRect();
  const TRect button = f.ComboControl()->Parts()[3];
  const uint32_t window = uint32_t(ColorToRGB(clWindow));
  const uint32_t paper = ((window & 0xFF) << 16) | (window & 0xFF00) | ((window >> 16) & 0xFF);
  int text = 0;
  // The insets keep the box's frame and the button's edge out of the count, as their pixels would
  // otherwise pass for text.
  for (int y = item.Top + 3; y < item.Bottom - 3; ++y)
    for (int x = item.Left + 3; x < button.Left - 1; ++x) text += bar.At(x, y) != paper;
  EXPECT_GT(text, 15) << "\"Banana\" is written in the box";
}

}  // namespace
