// Bars and menu rows under the real pointer: a double click on a grip floats
// or docks a bar only where it may go, a status bar's size grip sizes its
// form, large menu rows are twice the text high (two and a half with their
// descriptions, which wrap in two lines), a label shows its glyph bitmap with
// its caption after it; in the Office 11 and skin looks the rows a menu shows
// only when expanded keep their own column colours, a pop-up toolbar's hot
// button is one flat colour and a borderless bar's mark one gradient; a hint
// over a menu goes when the pointer moves on; an item enabled under the
// resting pointer lights up.
#include <cmath>
#include <functional>
#include <memory>

#include "dxBarButtons_win.h"
#include "dxBarSubMenu_win.h"
#include "dxGDIPlusClasses_win.h"
#include "dxOffice11_win.h"
#include "dxSkinInfo.h"
#include "dxSkinsCore_win.h"
#include "dxSkinsLookAndFeelPainter.h"
#include "floating_test_support.h"
#include "support/WindowCapture.h"

namespace {

using namespace bars_test;
using pointer_test::MoveTo;
using E = TdxSkinElementSlot;

// The bar units, with the skin data for the skin look's cases.
class TBarRowsUnits : public testing::Environment {
 public:
  void SetUp() override {
    StartUnits();
    InitializeUnits({dxGDIPlusClassesUnit, dxSkinsCoreUnit});
  }
  void TearDown() override { FinalizeUnits(); }
};
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarRowsUnits);

// Waits for a condition for up to five seconds: a loaded machine delivers late.
bool WaitLong(const std::function<bool()>& ADone) {
  const DWORD start = GetTickCount();
  while (!ADone() && GetTickCount() - start < 5000) test_support::PumpFor(10);
  return ADone();
}

int Width(const TRect& R) { return R.Right - R.Left; }
int Height(const TRect& R) { return R.Bottom - R.Top; }
TPoint Middle(const TRect& R) { return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

// Queues the events at once: a press on a grip runs a modal loop that returns
// only at the release, so nothing could be sent after the press.
struct TMouseEvent {
  DWORD Flags;
  TPoint At{};
};
void QueueMouse(std::initializer_list<TMouseEvent> AEvents) {
  std::vector<INPUT> input;
  for (const TMouseEvent& e : AEvents) {
    INPUT i{};
    i.type = INPUT_MOUSE;
    i.mi.dwFlags = e.Flags;
    if (e.Flags & MOUSEEVENTF_MOVE) {
      i.mi.dwFlags |= MOUSEEVENTF_ABSOLUTE;
      i.mi.dx = LONG((e.At.X * 65535 + GetSystemMetrics(SM_CXSCREEN) / 2) / (GetSystemMetrics(SM_CXSCREEN) - 1));
      i.mi.dy = LONG((e.At.Y * 65535 + GetSystemMetrics(SM_CYSCREEN) / 2) / (GetSystemMetrics(SM_CYSCREEN) - 1));
    }
    input.push_back(i);
  }
  SendInput(UINT(input.size()), input.data(), sizeof(INPUT));
}

TBitmap* MakeGlyph(std::unique_ptr<TBitmap>& AHolder, int ASize, TColor AColor) {
  AHolder = std::make_unique<TBitmap>();
  AHolder->SetWidth(ASize);
  AHolder->SetHeight(ASize);
  AHolder->Canvas()->Brush()->SetColor(AColor);
  AHolder->Canvas()->FillRect(TRect{0, 0, ASize, ASize});
  // The bottom-left pixel names the transparent colour: one of another colour.
  SetPixel(AHolder->Canvas()->Handle(), 0, ASize - 1, RGB(255, 0, 255));
  return AHolder.get();
}

int CountPixels(const vamire_test::Capture& AShot, const TRect& R, uint32_t AColor) {
  int n = 0;
  for (int y = std::max(R.Top, 0); y < std::min<int>(R.Bottom, AShot.Height); ++y)
    for (int x = std::max(R.Left, 0); x < std::min<int>(R.Right, AShot.Width); ++x) n += AShot.At(x, y) == AColor;
  return n;
}

// --- The grip --------------------------------------------------------------------------------

class GripTest : public TFloatingTest {
 protected:
  void SetUp() override { Prepare({40, 40}, TPoint{120, 150}, 120); }
  void DoubleClick(const TPoint& P) {
    MoveTo(P);
    QueueMouse({{MOUSEEVENTF_LEFTDOWN}, {MOUSEEVENTF_LEFTUP}, {MOUSEEVENTF_LEFTDOWN}, {MOUSEEVENTF_LEFTUP}});
    test_support::PumpFor(300);
  }
  // A point of the grip of a docked bar, or of the caption of a floating one.
  TPoint GripPoint(TdxBarControl* AControl) {
    if (AControl->DockingStyle() == dsNone) return CaptionPoint(AControl);
    RECT w{};
    GetWindowRect(AControl->Handle(), &w);
    POINT client{0, 0};
    ClientToScreen(AControl->Handle(), &client);
    return TPoint{(w.left + client.x) / 2, (w.top + w.bottom) / 2};
  }
};

// The manager's OnDocking: refuses one docking style and counts the questions.
class TDockingAnswer : public TObject {
 public:
  void Docking(TdxBar*, TdxBarDockingStyle AStyle, TObject*, bool& ACanDock) {
    ++Asked;
    if (AStyle == Refused) ACanDock = false;
  }
  TdxBarDockingStyle Refused = dsNone;
  int Asked = 0;
};

// The bar's NotDocking and the manager's OnDocking are asked before a double
// click floats a docked bar or docks a floating one.
TEST_F(GripTest, ADoubleClickOnTheGripFloatsOrDocksOnlyWhereTheBarMayGo) {
  const struct {
    const char* What;
    bool Docked;
    bool NotDocking;  // the bar refuses where the click would take it
    bool Event;       // the manager's OnDocking refuses it
    TdxBarDockingStyle Expected;
  } cases[] = {
      {"a docked bar that may float floats", true, false, false, dsNone},
      {"a docked bar that may not float stays", true, true, false, dsTop},
      {"a docked bar whose manager says no stays", true, false, true, dsTop},
      {"a floating bar that may dock docks", false, false, false, dsTop},
      {"a floating bar that may not dock on top stays", false, true, false, dsNone},
      {"a floating bar whose manager says no stays", false, false, true, dsNone},
  };
  TDockingAnswer answer;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    Floating->SetNotDocking(TdxBarDockingStyles{});
    F->Manager->OnDocking = {};
    F->Show(Floating, c.Docked ? dsTop : dsNone, 0, 1);
    test_support::PumpFor(50);
    TdxBarControl* control = Control(Floating);
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(control->DockingStyle(), c.Docked ? dsTop : dsNone);
    answer.Refused = c.Docked ? dsNone : dsTop;
    TdxBarDockingStyles refused;
    if (c.NotDocking) refused.Include(answer.Refused);
    Floating->SetNotDocking(refused);
    if (c.Event) F->Manager->OnDocking = TdxBarCanDockingEvent(&answer, &TDockingAnswer::Docking);
    answer.Asked = 0;
    DoubleClick(GripPoint(control));
    WaitLong([&] { return Floating->DockingStyle() == c.Expected && Control(Floating) &&
                          Control(Floating)->DockingStyle() == c.Expected; });
    EXPECT_EQ(Floating->DockingStyle(), c.Expected);
    ASSERT_NE(Control(Floating), nullptr);
    EXPECT_EQ(Control(Floating)->DockingStyle(), c.Expected);
    if (c.Event) {
      EXPECT_GT(answer.Asked, 0) << "the manager was asked";
    }
  }
  Floating->SetNotDocking(TdxBarDockingStyles{});
  F->Manager->OnDocking = {};
}

// A docked status bar's grip is the form's corner: dragged, it sizes the form
// and the bar stays where it is.
TEST_F(GripTest, AStatusBarsSizeGripSizesItsFormAndMovesNoBar) {
  TdxBar* status = F->MakeBar({60});
  status->SetBorderStyle(bbsNone);
  status->SetWholeRow(true);
  TdxBarControl* control = F->Show(status, dsBottom);
  test_support::PumpFor(50);
  ASSERT_TRUE(status->IsSizeGripShown());
  const TRect grip = control->GetSizeGripRect();
  ASSERT_GT(Width(grip), 0);
  RECT w{};
  GetWindowRect(control->Handle(), &w);
  const TPoint p{w.left + (grip.Left + grip.Right) / 2, w.top + (grip.Top + grip.Bottom) / 2};
  EXPECT_EQ(SendMessageW(control->Handle(), WM_NCHITTEST, 0, MAKELPARAM(p.X, p.Y)), HTBOTTOMRIGHT);
  EXPECT_EQ(control->HitTestCode(), 17) << "the size grip's own code";
  const TRect before = pointer_test::ScreenRect(F->Form->Handle());
  MoveTo(p);
  // The form's sizing runs a modal loop from the press on: the drag and the
  // release come from a timer that loop serves.
  static TPoint start;
  start = p;
  struct TDrag {
    static void CALLBACK Step(HWND, UINT, UINT_PTR Id, DWORD) {
      KillTimer(nullptr, Id);
      QueueMouse({{MOUSEEVENTF_MOVE, TPoint{start.X + 10, start.Y + 8}},
                  {MOUSEEVENTF_MOVE, TPoint{start.X + 40, start.Y + 30}},
                  {MOUSEEVENTF_LEFTUP}});
    }
  };
  SetTimer(nullptr, 0, 300, &TDrag::Step);
  QueueMouse({{MOUSEEVENTF_LEFTDOWN}});
  WaitLong([&] { return pointer_test::ScreenRect(F->Form->Handle()).Right >= before.Right + 40; });
  test_support::PumpFor(100);
  const TRect after = pointer_test::ScreenRect(F->Form->Handle());
  EXPECT_EQ(Width(after), Width(before) + 40) << "the form grew with the drag";
  EXPECT_EQ(Height(after), Height(before) + 30);
  EXPECT_EQ(after.Left, before.Left);
  EXPECT_EQ(after.Top, before.Top);
  EXPECT_EQ(status->DockingStyle(), dsBottom) << "the status bar was not moved";
  ASSERT_NE(Control(status), nullptr);
  EXPECT_TRUE(GetWindowLongW(Control(status)->Handle(), GWL_STYLE) & WS_CHILD);
}

// --- Menu rows -------------------------------------------------------------------------------

// A form in front with a manager; pop-up menus are opened at a point on it.
class RowsTest : public testing::Test, public TDockFixture {
 protected:
  void SetUp() override {
    Form->SetBounds(60, 60, 640, 400);
    Form->Show();
    SetForegroundWindow(Form->Handle());
    pointer_test::WaitFor([this] { return GetForegroundWindow() == Form->Handle(); });
    test_support::PumpFor(30);
  }
  void TearDown() override { MoveTo(TPoint{5, 5}); }
  TdxBarButton* Button(const String& ACaption) {
    auto* button = new TdxBarButton(Form);
    button->SetCaption(ACaption);
    button->SetCategory(0);
    return button;
  }
  TdxBarSubMenuControl* Open(TdxBarPopupMenu* APopup) {
    APopup->PopupEx(200, 150, 0, 0, false, nullptr, false, Form);
    TdxBarSubMenuControl* menu = APopup->GetBarControl();
    if (menu) WaitLong([menu] { return !menu->RunningAnimation(); });
    test_support::PumpFor(60);
    return menu;
  }
  std::unique_ptr<TBitmap> Small, Large;
};

// Large rows are twice the text high, two and a half times with descriptions,
// so the large glyph shows whole; a description wraps in two lines, and the
// row is wide enough for them.
TEST_F(RowsTest, LargeMenuRowsFitTheirLargeGlyphsAndTwoLinesOfDescription) {
  const String description = L"Opens a document that was saved before, from any folder of this computer";
  const struct {
    const char* What;
    TdxBarMenuItemSize Size;
    bool Descriptions;
    double Times;
    const wchar_t* Shot;
  } cases[] = {
      {"normal rows", misNormal, false, 1.0, L"barrows_menu_normal.png"},
      {"large rows", misLarge, false, 2.0, L"barrows_menu_large.png"},
      {"large rows with descriptions", misLarge, true, 2.5, L"barrows_menu_large_descriptions.png"},
  };
  int normal = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    auto* popup = new TdxBarPopupMenu(Form);
    popup->ItemOptions()->SetSize(c.Size);
    popup->ItemOptions()->SetShowDescriptions(c.Descriptions);
    TdxBarButton* open = Button(L"Open");
    open->SetDescription(description);
    open->SetGlyph(MakeGlyph(Small, 16, clRed));
    open->SetLargeGlyph(MakeGlyph(Large, 32, clBlue));
    popup->ItemLinks()->AddItem(open);
    popup->ItemLinks()->AddItem(Button(L"Close"));
    TdxBarSubMenuControl* menu = Open(popup);
    ASSERT_NE(menu, nullptr);
    const TRect row = popup->ItemLinks()->Links(0)->ItemRect();
    const int text = menu->TextSize();
    if (c.Size == misNormal) {
      normal = Height(row);
    } else {
      EXPECT_EQ(Height(row) - normal, int(std::lround(text * c.Times)) - text) << "text size " << text;
    }
    RedrawWindow(menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    test_support::PumpFor(50);
    const vamire_test::Capture shot = vamire_test::CaptureClient(menu->Handle());
    EXPECT_TRUE(shot.SavePng(c.Shot));
    if (c.Size == misLarge) {
      EXPECT_GE(CountPixels(shot, row, PixelRgb(clBlue)), 32 * 32 - 1) << "the large glyph shows whole";
    }
    if (c.Descriptions) {
      // The description's rectangle runs from the texts' start to the text size before the row's end.
      HDC dc = CreateCompatibleDC(nullptr);
      const HGDIOBJ old = SelectObject(dc, menu->Font()->Handle());
      TRect two;
      CalcTextRectForLines(dc, description, 2, two);
      SelectObject(dc, old);
      DeleteDC(dc);
      EXPECT_GE(Width(row), menu->IconAreaSize() + 3 + Width(two) + text)
          << "the row holds the description in two lines";
    }
    menu->Hide();
    test_support::PumpFor(30);
    popup->Free();
  }
}

// A label with a glyph bitmap shows it, and its caption begins after it.
TEST_F(RowsTest, ALabelShowsItsGlyphBitmapAndItsCaptionAfterIt) {
  auto* label = new TdxBarLabel(Form);
  label->SetCaption(L"Ready");
  label->SetCategory(0);
  label->SetGlyph(MakeGlyph(Small, 16, clRed));
  TdxBar* bar = Manager->Bars()->Add();
  bar->ItemLinks()->AddItem(label);
  TdxBarControl* toolbar = Show(bar, dsTop);
  test_support::PumpFor(60);
  const TRect r = bar->ItemLinks()->Links(0)->ItemRect();
  const vamire_test::Capture shot = vamire_test::CaptureClient(toolbar->Handle());
  EXPECT_TRUE(shot.SavePng(L"barrows_label_glyph.png"));
  EXPECT_GE(CountPixels(shot, r, PixelRgb(clRed)), 16 * 16 - 1) << "the glyph is drawn";
  int firstInk = r.Right;
  const uint32_t ink = PixelRgb(clBtnText);
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x)
      if (shot.At(x, y) == ink) firstInk = std::min(firstInk, x);
  EXPECT_LT(firstInk, r.Right) << "the caption is drawn";
  EXPECT_GE(firstInk, r.Left + 16) << "the caption begins after the glyph";
}

// A menu opened from a pop-up menu: the hint shown over it goes as soon as the
// pointer moves on, though the row under it stays the same.
TEST_F(RowsTest, AHintOverAMenuGoesWhenThePointerMovesOn) {
  auto* popup = new TdxBarPopupMenu(Form);
  popup->ItemLinks()->AddItem(Button(L"A long caption to move along"));
  TdxBarSubMenuControl* menu = Open(popup);
  ASSERT_NE(menu, nullptr);
  const TRect row = popup->ItemLinks()->Links(0)->ItemRect();
  const TPoint p = menu->ClientToScreen(Middle(row));
  MoveTo(p);
  WaitLong([&] { return menu->SelectedLink() == popup->ItemLinks()->Links(0); });
  Manager->UpdateHint(true, L"Tip", nullptr);
  dxBarFireHintTimer();
  ASSERT_TRUE(dxBarHintWindow() && dxBarHintWindow()->IsShown()) << "the hint is on show";
  MoveTo(TPoint{p.X + 6, p.Y});
  WaitLong([] { return !dxBarHintWindow()->IsShown(); });
  EXPECT_FALSE(dxBarHintWindow()->IsShown()) << "the pointer moved on the menu";
  EXPECT_EQ(menu->SelectedLink(), popup->ItemLinks()->Links(0)) << "the same row";
  menu->Hide();
  test_support::PumpFor(30);
}

// A button enabled while the pointer rests on it lights up without a move.
TEST_F(RowsTest, AButtonEnabledUnderTheRestingPointerLightsUp) {
  TdxBarButton* paste = Button(L"Paste");
  paste->SetEnabled(false);
  TdxBar* bar = Manager->Bars()->Add();
  bar->ItemLinks()->AddItem(Button(L"Cut"));
  bar->ItemLinks()->AddItem(paste);
  TdxBarControl* toolbar = Show(bar, dsTop);
  test_support::PumpFor(60);
  TdxBarItemLink* link = bar->ItemLinks()->Links(1);
  MoveTo(toolbar->ClientToScreen(Middle(link->ItemRect())));
  test_support::PumpFor(100);
  ASSERT_NE(link->Control(), nullptr);
  ASSERT_EQ(link->Control()->HotPartIndex(), -1) << "a disabled button has no hot part";
  paste->SetEnabled(true);
  WaitLong([&] { return link->Control()->HotPartIndex() >= 0; });
  EXPECT_GE(link->Control()->HotPartIndex(), 0) << "the resting pointer's place is hot now";
}

// --- Rows shown by the expansion, pop-up toolbars and marks in two looks ---------------------

// The File menu of a toolbar with New and Open used often and Exit never.
class LooksTest : public RowsTest {
 protected:
  void SetUp() override {
    RowsTest::SetUp();
    Bar = Manager->Bars()->Add();
    File = new TdxBarSubItem(Form);
    File->SetCaption(L"File");
    File->SetCategory(0);
    Bar->ItemLinks()->AddItem(File);
    for (const wchar_t* caption : {L"New", L"Open", L"Exit"}) File->ItemLinks()->AddItem(Button(caption));
    Show(Bar, dsTop);
  }
  void TearDown() override {
    if (FSkinInfo) ExtendedStylePainterRegistry()->Unregister(L"Probe");
    RowsTest::TearDown();
  }
  void UseProbeLook() {
    FSkinInfo = new TdxSkinLookAndFeelPainterInfo(new TdxSkin(L"Probe", GetModuleHandleW(nullptr), true));
    ASSERT_TRUE(ExtendedStylePainterRegistry()->Register(
        L"Probe", const_cast<TcxCustomLookAndFeelPainter*>(TdxSkinLookAndFeelPainter::Instance()), FSkinInfo));
    Manager->LookAndFeel()->SetNativeStyle(false);
    Manager->LookAndFeel()->SetSkinName(L"Probe");
    Manager->SetStyle(bmsUseLookAndFeel);
  }
  // The File menu opened by a click and expanded at once.
  TdxBarSubMenuControl* OpenExpanded() {
    for (int i = 0; i < 3; ++i) File->ItemLinks()->Links(i)->SetUseCount(i < 2 ? 100 : 0);
    File->ItemLinks()->Links(2)->MoveToRecentEnd();
    auto* toolbar = static_cast<TdxBarControl*>(Bar->GetBarControl());
    MoveTo(toolbar->ClientToScreen(Middle(Bar->ItemLinks()->Links(0)->ItemRect())));
    pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
    pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
    auto menu = [this] { return dynamic_cast<TdxBarSubMenuControl*>(File->ItemLinks()->BarControl()); };
    WaitLong([&] { return menu() != nullptr; });
    if (!menu()) return nullptr;
    WaitLong([&] { return !menu()->RunningAnimation(); });
    menu()->ExpandTimerTick(dxBarExpandTimerId);
    WaitLong([&] { return menu() && File->ItemLinks()->Links(2)->Control(); });
    test_support::PumpFor(100);
    if (menu()) RedrawWindow(menu()->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    test_support::PumpFor(50);
    return menu();
  }
  TdxBar* Bar = nullptr;
  TdxBarSubItem* File = nullptr;
  TdxSkinLookAndFeelPainterInfo* FSkinInfo = nullptr;
};

// The column left of the rows: a row shown only by the expansion has the
// non-recent colours (Office 11: the icon column's gradient; skin: the side
// strip's element), the other rows the usual ones.
TEST_F(LooksTest, ARowShownByTheExpansionKeepsItsOwnColumnColours) {
  const struct {
    const char* What;
    bool Skin;
    const wchar_t* Shot;
  } cases[] = {{"Office 11", false, L"barrows_nonrecent_office11.png"}, {"skin", true, L"barrows_nonrecent_skin.png"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    if (c.Skin) UseProbeLook();
    else Manager->SetStyle(bmsOffice11);
    test_support::PumpFor(50);
    TdxBarSubMenuControl* menu = OpenExpanded();
    ASSERT_NE(menu, nullptr);
    TdxBarItemControl* exit = File->ItemLinks()->Links(2)->Control();
    ASSERT_NE(exit, nullptr);
    ASSERT_TRUE(exit->ShownByExpansion);
    const vamire_test::Capture shot = vamire_test::CaptureClient(menu->Handle());
    EXPECT_TRUE(shot.SavePng(c.Shot));
    const TRect recent = File->ItemLinks()->Links(0)->ItemRect(), expanded = File->ItemLinks()->Links(2)->ItemRect();
    const int x = recent.Left + 3;
    // What the column should show at x, drawn apart.
    TSurface usual(shot.Width, 1), own(shot.Width, 1);
    if (c.Skin) {
      for (auto [surface, slot] : {std::pair{&usual, E::BarsPopupMenuSideStrip},
                                   std::pair{&own, E::BarsPopupMenuSideStripNonRecent}})
        FSkinInfo->Element(slot)->DrawToDC(surface->DC(), TRect{0, 0, shot.Width, 1}, 0, esNormal);
    } else {
      TdxBarControlPaintInfo info;
      menu->FillPaintInfo(info);
      const int textLeft = Manager->Painter()->SubMenuTextLeft(info);
      FillRectSplitGradient(usual.DC(), TRect{0, 0, textLeft, 1}, Office11MenuIconColor1(), Office11MenuIconColor2(),
                            true);
      FillRectSplitGradient(own.DC(), TRect{0, 0, textLeft, 1}, Office11NonRecentIconColor1(),
                            Office11NonRecentIconColor2(), true);
    }
    ASSERT_NE(usual.Pixel(x, 0), own.Pixel(x, 0)) << "the look has colours of its own for those rows";
    EXPECT_EQ(shot.At(x, Middle(recent).Y), usual.Pixel(x, 0)) << "a recent row";
    EXPECT_EQ(shot.At(x, Middle(expanded).Y), own.Pixel(x, 0)) << "a row shown by the expansion";
    menu->CloseUpChain();
    test_support::PumpFor(50);
  }
}

// Office 11: a pop-up toolbar's checked button is one flat colour, not the
// toolbar's gradient; a borderless bar's mark is one gradient from its first
// column on, its figures further in.
TEST_F(LooksTest, Office11PopupToolbarsFillFlatAndBorderlessMarksAreOneGradient) {
  Manager->SetStyle(bmsOffice11);
  auto* parent = static_cast<TdxBarControl*>(Bar->GetBarControl());
  TdxBarControl* popup = TdxBarControl::CreatePopup(parent, Bar);
  ASSERT_NE(popup, nullptr);
  TdxBarButton* bold = Button(L"Bold");
  bold->SetButtonStyle(bsChecked);
  bold->SetDown(true);
  TdxBarItemLink* link = popup->Bar()->ItemLinks()->AddItem(bold);
  popup->ShowAt(TRect{300, 200, 320, 220});
  test_support::PumpFor(60);
  ASSERT_TRUE(popup->IsPopupToolbarChain());
  const vamire_test::Capture down = vamire_test::CaptureClient(popup->Handle());
  EXPECT_TRUE(down.SavePng(L"barrows_office11_popup_down.png"));
  const TRect r = link->ItemRect();
  const uint32_t flat = PixelRgb(Office11EditButtonColor());
  EXPECT_EQ(down.At(r.Left + 3, r.Top + 2), flat);
  EXPECT_EQ(down.At(r.Left + 3, r.Bottom - 3), flat) << "no gradient down the button";
  MoveTo(TPoint{5, 5});
  popup->Free();
  test_support::PumpFor(30);

  TdxBar* plain = Manager->Bars()->Add();
  for (int i = 0; i < 3; ++i) plain->ItemLinks()->AddItem(Button(L"Item"));
  plain->SetBorderStyle(bbsNone);
  TdxBarControl* toolbar = Show(plain, dsTop, 0, 1);
  test_support::PumpFor(60);
  ASSERT_TRUE(toolbar->HasMark());
  const TRect m = toolbar->GetMarkBounds();
  const vamire_test::Capture shot = vamire_test::CaptureWindow(toolbar->Handle());
  EXPECT_TRUE(shot.SavePng(L"barrows_office11_borderless_mark.png"));
  const int y = Middle(m).Y;
  EXPECT_EQ(shot.At(m.Left, y), shot.At(m.Left + 4, y)) << "the gradient runs across the bar from the first column";
  EXPECT_EQ(shot.At(m.Left + 1, m.Top), shot.At(m.Left + 4, m.Top)) << "no rounded corner";
  // The customize line, five pixels long, two further left and one higher than on a bordered bar.
  const uint32_t arrow = PixelRgb(Office11MarkArrowColor());
  for (int x = m.Right - 8; x < m.Right - 3; ++x) EXPECT_EQ(shot.At(x, m.Bottom - 9), arrow) << x;
  EXPECT_NE(shot.At(m.Right - 3, m.Bottom - 9), arrow);
}

}  // namespace
