// The page control as a dock site, driven by the real mouse: a panel dragged
// onto it becomes a page, the page's tab follows the panel's caption and
// visibility, a double click on the tab floats the panel in a host window of
// its own, and dragging the tab takes the panel to another page control; the
// docking events in their order.
#include "ExtCtrls.h"
#include "cxMaskEdit_win.h"
#include "cxSpinEdit_win.h"
#include "cxTextEdit_win.h"
#include "PropText.h"
#include "support/WindowCapture.h"
#include "tabcontrol_test_support.h"

using namespace pc_test;

namespace {

// Registers the environment during static initialization, so its set-up runs before the first
// test. GoogleTest takes ownership of the object, and the constant is there just to hold the
// result of the call.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TPageControlUnits);

// Gives log entries a stable text: "-" for null or for an object that is not a component, "host"
// for a component without a name, otherwise the name. The fixture names its panel and both sites
// so that they can be told apart in the expected lists.
String NameOf(TObject* AObject) {
  auto* component = dynamic_cast<TComponent*>(AObject);
  if (!component) return L"-";
  return component->Name().empty() ? String(L"host") : component->Name();
}

// The docking events, each site-info question once, dock-over only on entry.
class TDockLog : public TObject {
 public:
  std::vector<String> Events;
  // Set by a test to make the next undocking requests fail; it stays in force until it is cleared.
  bool RefuseUnDock = false;
  void StartDock(TObject* Sender, TDragDockObject*&) { Events.push_back(L"OnStartDock " + NameOf(Sender)); }
  void EndDock(TObject* Sender, TObject* Target, int, int) {
    Events.push_back(L"OnEndDock " + NameOf(Sender) + L" " + NameOf(Target));
  }
  // A site can be asked again as the mouse moves, so an entry already in the log is not repeated.
  // That keeps the expected lists independent of the number of mouse steps. The rectangle and the
  // flag are left as they came in.
  void SiteInfo(TObject* Sender, TControl*, TRect&, TPoint, bool&) {
    const String entry = L"OnGetSiteInfo " + NameOf(Sender);
    if (std::find(Events.begin(), Events.end(), entry) == Events.end()) Events.push_back(entry);
  }
  void DockOver(TObject* Sender, TDragDockObject*, int, int, TDragState State, bool&) {
    // Move and leave states are dropped for the same reason, but entering a site a second time
    // would be logged again.
    if (State == dsDragEnter) Events.push_back(L"OnDockOver " + NameOf(Sender));
  }
  void DockDrop(TObject* Sender, TDragDockObject* Source, int, int) {
    Events.push_back(L"OnDockDrop " + NameOf(Sender) + L" " + NameOf(Source->Control()));
  }
  // A null NewTarget is logged as "float". Allow is only ever turned off here, so without
  // RefuseUnDock the caller's own answer stands.
  void UnDock(TObject* Sender, TControl* Client, TWinControl* NewTarget, bool& Allow) {
    Events.push_back(L"OnUnDock " + NameOf(Sender) + L" " + NameOf(Client) + L" " +
                     (NewTarget ? NameOf(NewTarget) : String(L"float")));
    if (RefuseUnDock) Allow = false;
  }
};

// Waits while still dispatching messages, because the injected input and the docking it causes are
// handled on this same thread; a plain Sleep would leave them queued. The loop body runs at least
// once, even for a wait of 0.
void PumpFor(DWORD AMilliseconds) {
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  do {
    Pump();
    Sleep(5);
    QueryPerformanceCounter(&now);
  } while ((now.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart < AMilliseconds);
}

// Injects one real mouse event at a screen point and gives the program time to handle it. Every
// event carries a move, so a button flag takes effect at AAt, and AFlags of 0 is a pure move.
void Mouse(TPoint AAt, DWORD AFlags) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  // Absolute input runs from 0 to 65535 across the primary screen, whatever its size: on a screen
  // 1920 wide, pixel 1919 maps to 1919 * 65535 / 1919 = 65535. MulDiv keeps the product in 64
  // bits, so it cannot overflow.
  in.mi.dx = MulDiv(AAt.X, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  in.mi.dy = MulDiv(AAt.Y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  in.mi.dwFlags = AFlags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &in, sizeof in);
  PumpFor(60);
}

// Press at AFrom and move to ATo in steps, the button held.
void PressAndMove(TPoint AFrom, TPoint ATo) {
  // The pointer arrives before the button goes down, so the control under it sees an ordinary
  // hover first.
  Mouse(AFrom, 0);
  Mouse(AFrom, MOUSEEVENTF_LEFTDOWN);
  // Multiplying before dividing makes the sixth step land exactly on ATo. A distance of 40 gives
  // offsets 6, 13, 20, 26, 33 and 40.
  for (int i = 1; i <= 6; ++i)
    Mouse(TPoint{AFrom.X + (ATo.X - AFrom.X) * i / 6, AFrom.Y + (ATo.Y - AFrom.Y) * i / 6}, 0);
}

void Drag(TPoint AFrom, TPoint ATo) {
  PressAndMove(AFrom, ATo);
  Mouse(ATo, MOUSEEVENTF_LEFTUP);
  // The drop does its work after the button is released, so callers can check the result as soon
  // as this returns.
  PumpFor(100);
}

TPoint Centre(TControl* AControl) { return AControl->ClientToScreen(TPoint{AControl->Width() / 2, AControl->Height() / 2}); }

// Sets up a form with one dockable panel and two page controls that accept docking, all reporting
// to one log. Tests either drag with the real mouse or call ManualDock and ManualFloat, and then
// compare pages, parents and logged events. The mouse tests need the form in the foreground and
// nobody else moving the mouse.
class PageControlDockTest : public testing::Test {
 protected:
  void SetUp() override {
    form = MakeForm(560, 330);
    form->SetBounds(40, 40, 560, 330);
    panel = new TPanel(form);
    panel->SetName(L"Signals");
    // The panel spans x 20 to 140 and the sites x 220 to 520, one at y 20 to 140 and the other at
    // y 160 to 280. Nothing overlaps, so the centre of each control hits that control alone.
    panel->SetBounds(20, 40, 120, 80);
    panel->SetParent(form);
    panel->SetDragKind(dkDock);
    // With automatic drag mode the mouse press itself starts the drag, so no test has to begin one
    // in code.
    panel->SetDragMode(dmAutomatic);
    panel->OnStartDock = TStartDockEvent(&log, &TDockLog::StartDock);
    panel->OnEndDock = TEndDragEvent(&log, &TDockLog::EndDock);
    pages = MakeSite(L"Pages", 20);
    others = MakeSite(L"Others", 160);
    form->Show();
    // Injected input goes to whatever window is under the pointer, so the form has to be in front
    // and painted before a test begins.
    SetForegroundWindow(form->Handle());
    PumpFor(150);
  }
  void TearDown() override {
    // The panel and the sites are owned by the form and go with it. The log is a fixture member
    // and is destroyed later, so handlers that fire during this delete still have a valid target.
    delete form;
    Pump();
  }
  TcxPageControl* MakeSite(const wchar_t* AName, int ATop) {
    auto* site = new TcxPageControl(form);
    site->SetName(AName);
    site->SetBounds(220, ATop, 300, 120);
    site->SetParent(form);
    site->SetStyle(TTestPCPainter::GetStyleID());
    site->SetDockSite(true);
    site->OnGetSiteInfo = TGetSiteInfoEvent(&log, &TDockLog::SiteInfo);
    site->OnDockOver = TDockOverEvent(&log, &TDockLog::DockOver);
    site->OnDockDrop = TDockDropEvent(&log, &TDockLog::DockDrop);
    site->OnUnDock = TUnDockEvent(&log, &TDockLog::UnDock);
    return site;
  }
  // Returns the centre of the first visible tab in screen coordinates. The site must have a
  // visible tab, so call it only after something has been docked.
  TPoint FirstTab(TcxPageControl* ASite) {
    const TRect r = ASite->Tabs()->VisibleTab(0)->VisibleRect();
    return ASite->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  THostForm* form = nullptr;
  TPanel* panel = nullptr;
  TcxPageControl* pages = nullptr;
  TcxPageControl* others = nullptr;
  TDockLog log;
};

TEST_F(PageControlDockTest, APanelDraggedOntoThePageControlBecomesAPage) {
  panel->SetCaption(L"Inputs");
  Drag(Centre(panel), Centre(pages));
  ASSERT_EQ(pages->PageCount(), 1);
  TcxTabSheet* page = pages->Pages(0);
  EXPECT_EQ(panel->Parent(), page);
  EXPECT_EQ(panel->HostDockSite(), pages);
  EXPECT_EQ(pages->DockClientCount(), 1);
  // The panel was placed by its bounds before; docking switches its alignment so that it fills the
  // page.
  EXPECT_EQ(panel->Align(), alClient);
  EXPECT_EQ(pages->ActivePage(), page);
  EXPECT_TRUE(page->TabVisible());
  EXPECT_EQ(page->Caption(), L"") << "only a form gives its caption when it arrives";
  // Both sites are asked for their site info, though only the one under the pointer is entered.
  // There is no OnUnDock because the panel was not docked anywhere before.
  EXPECT_EQ(log.Events, (std::vector<String>{L"OnStartDock Signals", L"OnGetSiteInfo Pages", L"OnGetSiteInfo Others",
                                             L"OnDockOver Pages", L"OnDockDrop Pages Signals",
                                             L"OnEndDock Signals Pages"}));
  // From now on the tab follows the panel: its first line of text, its visibility.
  panel->SetCaption(L"Inputs\r\nand more");
  EXPECT_EQ(page->Caption(), L"Inputs");
  EXPECT_EQ(pages->Tabs()->Tab(0)->Caption(), L"Inputs");
  // Hiding the panel hides the tab but keeps the page. As it was the only page, no page is active
  // until the panel is shown again.
  panel->Hide();
  EXPECT_FALSE(page->TabVisible());
  EXPECT_EQ(pages->ActivePage(), nullptr);
  panel->Show();
  EXPECT_TRUE(page->TabVisible());
}

TEST_F(PageControlDockTest, ADoubleClickOnTheTabFloatsThePanel) {
  panel->SetCaption(L"Inputs");
  ASSERT_TRUE(panel->ManualDock(pages));
  ASSERT_EQ(pages->PageCount(), 1);
  // A docked panel leaves its page's caption empty, so the tab is given its text by hand.
  pages->Pages(0)->SetCaption(L"Inputs");
  PumpFor(100);
  // Drops what ManualDock logged, so the list checked below holds only what the double click
  // caused.
  log.Events.clear();
  const TPoint tab = FirstTab(pages);
  // Each event waits about 60 ms, so the second press follows the first by roughly 120 ms, well
  // inside the usual double-click time of 500 ms. Much longer waits in Mouse would turn this into
  // two single clicks.
  Mouse(tab, 0);
  Mouse(tab, MOUSEEVENTF_LEFTDOWN);
  Mouse(tab, MOUSEEVENTF_LEFTUP);
  Mouse(tab, MOUSEEVENTF_LEFTDOWN);
  Mouse(tab, MOUSEEVENTF_LEFTUP);
  PumpFor(150);
  EXPECT_EQ(pages->PageCount(), 0) << "the page goes with its control";
  EXPECT_EQ(pages->DockClientCount(), 0);
  EXPECT_TRUE(panel->Floating());
  TWinControl* host = panel->HostDockSite();
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(host->Showing());
  EXPECT_EQ(host->Caption(), L"Inputs");
  EXPECT_EQ(panel->Parent(), host);
  EXPECT_EQ(panel->Width(), 120) << "it floats at the size it had before it docked";
  EXPECT_EQ(panel->Height(), 80);
  // The double click floats the panel directly, without a drag, so neither OnStartDock nor
  // OnEndDock appears.
  EXPECT_EQ(log.Events, (std::vector<String>{L"OnUnDock Pages Signals float"}));
  // The host follows the panel's caption; docked again, the host goes.
  panel->SetCaption(L"Sources");
  EXPECT_EQ(host->Caption(), L"Sources");
  ASSERT_TRUE(panel->ManualDock(others));
  EXPECT_EQ(others->PageCount(), 1);
  EXPECT_FALSE(panel->Floating());
  PumpFor(100);
  // The window is looked up by its last caption, because the host pointer may no longer be used
  // once the panel has left it.
  EXPECT_EQ(FindControl(FindWindowW(nullptr, L"Sources")), nullptr) << "the floating host freed itself";
}

// Floating, the panel goes back by its host's caption: dropped on a page
// control it docks there, dropped elsewhere the host moves to the drop.
TEST_F(PageControlDockTest, TheFloatingHostsCaptionDragsThePanel) {
  ASSERT_TRUE(panel->ManualFloat(TRect{60, 420, 180, 500}));
  TWinControl* host = panel->HostDockSite();
  ASSERT_NE(host, nullptr);
  PumpFor(150);
  RECT frame;
  GetWindowRect(host->Handle(), &frame);
  // Halfway between the top of the window and the top of its client area lies the title bar; the
  // point is 10 pixels left of the middle.
  const TPoint caption{(frame.left + frame.right) / 2 - 10, (frame.top + host->ClientOrigin().Y) / 2};
  Drag(caption, TPoint{caption.X + 150, caption.Y + 40});
  EXPECT_EQ(panel->HostDockSite(), host) << "still floating";
  RECT moved;
  GetWindowRect(host->Handle(), &moved);
  // Dropped away from any site, the window must shift by exactly the distance the mouse travelled,
  // 150 across and 40 down.
  EXPECT_EQ(moved.left - frame.left, 150);
  EXPECT_EQ(moved.top - frame.top, 40);
  log.Events.clear();
  // The first drag moved the window, so its frame is read again before the caption is grabbed at
  // its new place.
  GetWindowRect(host->Handle(), &frame);
  Drag(TPoint{(frame.left + frame.right) / 2 - 10, caption.Y + 40}, Centre(others));
  EXPECT_EQ(panel->HostDockSite(), others);
  ASSERT_EQ(others->PageCount(), 1);
  EXPECT_EQ(panel->Parent(), others->Pages(0));
  // OnUnDock is absent: the panel leaves its floating host, and the log is attached only to the
  // two page controls.
  EXPECT_EQ(log.Events, (std::vector<String>{L"OnStartDock Signals", L"OnGetSiteInfo Pages", L"OnGetSiteInfo Others",
                                             L"OnDockOver Others", L"OnDockDrop Others Signals",
                                             L"OnEndDock Signals Others"}));
}

TEST_F(PageControlDockTest, DraggingTheTabTakesThePanelToAnotherPageControl) {
  ASSERT_TRUE(panel->ManualDock(pages));
  PumpFor(100);
  log.Events.clear();
  Drag(FirstTab(pages), Centre(others));
  EXPECT_EQ(pages->PageCount(), 0);
  ASSERT_EQ(others->PageCount(), 1);
  EXPECT_EQ(panel->Parent(), others->Pages(0));
  EXPECT_EQ(panel->HostDockSite(), others);
  // The old site is told about the undocking only at the drop, after the new site was entered and
  // before it receives the panel; the entry names that new site as the target.
  EXPECT_EQ(log.Events, (std::vector<String>{L"OnStartDock Signals", L"OnGetSiteInfo Others", L"OnDockOver Others",
                                             L"OnUnDock Pages Signals Others", L"OnDockDrop Others Signals",
                                             L"OnEndDock Signals Others"}));
}

// What the screen shows mid-drag: a chequered band round the page control the
// panel would become a page of; then the panel floating in its host window.
TEST_F(PageControlDockTest, TheDragShowsWhereThePanelWouldGoAndTheHostShowsIt) {
  panel->SetCaption(L"Inputs");
  const TPoint to = Centre(pages);
  // The button stays down until after the capture, since the band is there only while the drag
  // lasts.
  PressAndMove(Centre(panel), to);
  PumpFor(100);
  RECT frame;
  GetWindowRect(form->Handle(), &frame);
  // Copies from the screen rather than from the form's window, so whatever is drawn on top of the
  // form during the drag is included.
  const HDC screen = GetDC(nullptr);
  const vamire_test::Capture shot =
      vamire_test::CaptureDC(screen, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
  ReleaseDC(nullptr, screen);
  EXPECT_TRUE(shot.SavePng(L"pagecontrol_dock_frame.png"));
  Mouse(to, MOUSEEVENTF_LEFTUP);
  PumpFor(100);
  // The band covers the page control's edge: black and white side by side.
  const TPoint edge = pages->ClientToScreen(TPoint{pages->Width() / 2, 1});
  const int x = edge.X - frame.left, y = edge.Y - frame.top;
  EXPECT_NE(shot.At(x, y), shot.At(x + 1, y));
  // Either colour may come first, because which one falls on this pixel depends on where the
  // pattern starts.
  EXPECT_TRUE((shot.At(x, y) == 0 && shot.At(x + 1, y) == 0xFFFFFF) || (shot.At(x, y) == 0xFFFFFF && shot.At(x + 1, y) == 0));
  ASSERT_EQ(pages->PageCount(), 1);
  // Afterwards no band stays on the screen.
  const vamire_test::Capture after = vamire_test::CaptureWindow(form->Handle());
  EXPECT_NE(after.At(x, y) == 0 && after.At(x + 1, y) == 0xFFFFFF, true);

  // Docking to no site at all floats the panel.
  ASSERT_TRUE(panel->ManualDock(nullptr));
  TWinControl* host = panel->HostDockSite();
  ASSERT_NE(host, nullptr);
  PumpFor(150);
  const vamire_test::Capture floating = vamire_test::CaptureWindow(host->Handle());
  EXPECT_TRUE(floating.SavePng(L"pagecontrol_dock_floating.png"));
  // The captured window includes its border, so it must be wider than the panel inside it.
  EXPECT_GT(floating.Width, panel->Width());
}

TEST_F(PageControlDockTest, ARefusedUndockKeepsThePanelOnItsPage) {
  ASSERT_TRUE(panel->ManualDock(pages));
  log.RefuseUnDock = true;
  // Both ways out are tried, floating and moving to another site. Each must report failure and
  // leave the panel on its page, still filling it, with no page made at the other site.
  EXPECT_FALSE(panel->ManualDock(nullptr));
  EXPECT_FALSE(panel->ManualDock(others));
  EXPECT_EQ(pages->PageCount(), 1);
  EXPECT_EQ(panel->Parent(), pages->Pages(0));
  EXPECT_EQ(panel->Align(), alClient);
  EXPECT_EQ(others->PageCount(), 0);
}

TEST_F(PageControlDockTest, AFormGivesItsCaptionAndStandsAloneWhenItFloats) {
  THostForm* tool = MakeForm(200, 100);
  tool->SetName(L"Tool");
  tool->SetCaption(L"工具");
  ASSERT_TRUE(tool->ManualDock(pages));
  ASSERT_EQ(pages->PageCount(), 1);
  // Unlike a panel, a form passes its caption to the page on arrival.
  EXPECT_EQ(pages->Pages(0)->Caption(), L"工具");
  EXPECT_EQ(tool->Parent(), pages->Pages(0));
  ASSERT_TRUE(tool->ManualFloat(TRect{100, 100, 300, 200}));
  EXPECT_EQ(pages->PageCount(), 0);
  // A form needs no host window around it: it floats as a top-level window with no parent.
  EXPECT_EQ(tool->Parent(), nullptr);
  EXPECT_TRUE(tool->Floating());
  // The rectangle given to ManualFloat describes the client area, not the outer frame: 100, 100,
  // 300, 200 gives an origin of 100, 100 and a size of 200 by 100.
  EXPECT_EQ(tool->ClientOrigin(), (TPoint{100, 100}));
  EXPECT_EQ(tool->ClientWidth(), 200);
  EXPECT_EQ(tool->ClientHeight(), 100);
  delete tool;
}

// A page cannot sit on a page: the page made for it goes, the failure passes on.
TEST_F(PageControlDockTest, AControlThatCannotGoOntoAPageLeavesNoPageBehind) {
  auto* stray = new TcxTabSheet(form);
  // The exception has to reach the caller, and the checks after it show that the docking was
  // undone on both sides: no page, no dock client and no dock site.
  EXPECT_THROW(stray->ManualDock(pages), EAbort);
  EXPECT_EQ(pages->PageCount(), 0);
  EXPECT_EQ(pages->DockClientCount(), 0);
  EXPECT_EQ(stray->HostDockSite(), nullptr);
}

TEST_F(PageControlDockTest, FreeingADockedControlFreesItsPage) {
  ASSERT_TRUE(panel->ManualDock(pages));
  auto* other = new TPanel(form);
  other->SetParent(form);
  ASSERT_TRUE(other->ManualDock(pages));
  ASSERT_EQ(pages->PageCount(), 2);
  delete panel;
  // The pointer is cleared so that the fixture does not keep the address of a freed panel.
  panel = nullptr;
  EXPECT_EQ(pages->PageCount(), 1);
  EXPECT_EQ(pages->DockClientCount(), 1);
  // The page that is left becomes the active one.
  EXPECT_EQ(pages->ActivePage(), pages->Pages(0));
  // Moved away by code, the control leaves its page too.
  other->SetParent(form);
  EXPECT_EQ(pages->PageCount(), 0);
  EXPECT_EQ(other->HostDockSite(), nullptr);
}

// Form files may set docking on the page control and on the editors.
TEST(PublishedDocking, TheControlsPublishWhatTheirFormsMaySet) {
  for (const wchar_t* name : {L"DockSite", L"OnDockDrop", L"OnDockOver", L"OnGetSiteInfo", L"OnUnDock",
                              L"OnStartDock", L"OnEndDock", L"DragKind"})
    EXPECT_NE(FindPublished(TcxPageControl::StaticClass(), name), nullptr) << name;
  // The editors are checked only for the properties of a control being dragged, not for those of a
  // dock site.
  for (TClass cls : {TcxTextEdit::StaticClass(), TcxMaskEdit::StaticClass(), TcxSpinEdit::StaticClass()})
    for (const wchar_t* name : {L"OnStartDock", L"OnEndDock", L"DragKind"})
      EXPECT_NE(FindPublished(cls, name), nullptr) << cls->ClassName() << " " << name;
}

TEST_F(PageControlDockTest, DockSiteIsStoredOnlyWhenOn) {
  // MakeSite turned docking on, so the property must appear in the saved text; once it is off, its
  // name must not appear at all. Setting it from text then covers the way back.
  EXPECT_NE(controls_test::SaveToText(pages).find(L"DockSite = True"), String::npos);
  pages->SetDockSite(false);
  EXPECT_EQ(controls_test::SaveToText(pages).find(L"DockSite"), String::npos);
  EXPECT_TRUE(SetPropText(pages, L"DockSite", L"True"));
  EXPECT_TRUE(pages->DockSite());
}

}  // namespace
