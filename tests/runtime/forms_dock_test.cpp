// Docking in the runtime with plain controls as dock sites: ManualDock and
// the events on both sides, what a host hears of its client, and the dock
// drag: onto a site, outside every site (the control floats in a host window
// of its own), refused by the site, cancelled by Esc.
#include "controls_test_support.h"
#include "forms_test_support.h"

using namespace controls_test;

namespace {

// Gives the log a short name for an object. A null pointer and an object that is no component both
// read "-", because the cast gives null for either. A component without a name reads "host": these
// tests name neither the scene's form nor the window a control floats in.
String NameOf(TObject* AObject) {
  auto* component = dynamic_cast<TComponent*>(AObject);
  if (!component) return L"-";
  return component->Name().empty() ? String(L"host") : component->Name();
}

// A dock site that records what it hears.
class TSite : public TMyPanel {
  VAMIRE_CLASS(TSite, TMyPanel)
 public:
  TSite(TComponent* AOwner, std::vector<String>* ALog) : TMyPanel(AOwner), FLog(ALog) {}
  // Logs first and then hands the message on, so the panel's own handling still runs.
  // Notifications about other client messages pass without a log line.
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == CM_DOCKNOTIFICATION) {
      // LParam points to the record of the client's message. For WM_SETTEXT the record's own
      // MsgLParam is in turn a pointer to the new text, copied here into a String.
      const auto* rec = reinterpret_cast<const TDockNotifyRec*>(Message.LParam);
      if (rec->ClientMsg == WM_SETTEXT)
        FLog->push_back(L"text " + String(reinterpret_cast<const wchar_t*>(rec->MsgLParam)));
      else if (rec->ClientMsg == CM_VISIBLECHANGED)
        FLog->push_back(L"visible " + std::to_wstring(rec->MsgWParam));
    } else if (Message.Msg == CM_UNDOCKCLIENT) {
      FLog->push_back(L"undock-client " + NameOf(reinterpret_cast<TObject*>(Message.LParam)));
    }
    TMyPanel::Dispatch(Message);
  }

 protected:
  void DoRemoveDockClient(TControl* Client) override { FLog->push_back(L"removed " + NameOf(Client)); }

 private:
  // Not owned. Both sites write to the scene's one log, so the order of lines between the old and
  // the new site can be compared.
  std::vector<String>* FLog;
};

// A host form with two sites and one dockable panel. It derives from TObject because its methods
// are bound as event handlers.
struct TDockScene : TObject {
  // Declared before host and so destroyed after it: the sites hold a pointer to this log and may
  // still write to it while the host goes down.
  std::vector<String> Log;
  // Read on each DockOver, so a test can set it after the scene is built and before the drag
  // starts.
  bool RefuseOver = false;
  THost host{nullptr};
  TSite* left;
  TSite* right;
  TMyPanel* client;
  TDockScene() {
    host.SetBounds(100, 100, 400, 200);
    left = MakeSite(L"Left", 10);
    right = MakeSite(L"Right", 200);
    client = new TMyPanel(&host);
    client->SetName(L"Client");
    // Both sites end at y = 130 (10 + 120), so the panel starts below them and on neither.
    client->SetBounds(150, 150, 40, 30);
    client->SetParent(&host);
    client->SetDragKind(dkDock);
    client->OnStartDock = TStartDockEvent(this, &TDockScene::StartDock);
    client->OnEndDock = TEndDragEvent(this, &TDockScene::EndDock);
    host.Show();
    host.Update();
    // A drag starts where the mouse is: on the control.
    const TPoint grip = client->ClientToScreen(TPoint{20, 15});
    // The point (20, 15) is the middle of the 40 by 30 panel. The floating test counts on this
    // grip lying inside the control.
    SetCursorPos(grip.X, grip.Y);
  }
  // Both sites share the scene's handlers; Sender's name tells them apart in the log. Left covers
  // x 10 to 190 and Right 200 to 380, so they do not overlap.
  TSite* MakeSite(const wchar_t* AName, int ALeft) {
    auto* site = new TSite(&host, &Log);
    site->SetName(AName);
    site->SetBounds(ALeft, 10, 180, 120);
    site->SetParent(&host);
    site->SetDockSite(true);
    site->OnDockDrop = TDockDropEvent(this, &TDockScene::DockDrop);
    site->OnDockOver = TDockOverEvent(this, &TDockScene::DockOver);
    site->OnUnDock = TUnDockEvent(this, &TDockScene::UnDock);
    return site;
  }
  // Leaves the drag object reference as it came; the tests then find a TDragDockObject in
  // DragObject().
  void StartDock(TObject* Sender, TDragDockObject*&) { Log.push_back(L"start " + NameOf(Sender)); }
  // Target reads "-" after a cancelled drag and "host" when the control ended in a floating
  // window.
  void EndDock(TObject* Sender, TObject* Target, int, int) {
    Log.push_back(L"end " + NameOf(Sender) + L" " + NameOf(Target));
  }
  void DockDrop(TObject* Sender, TDragDockObject* Source, int, int) {
    Log.push_back(L"drop " + NameOf(Sender) + L" " + NameOf(Source->Control()));
  }
  // Only the entry is logged, so further moves over a site add no lines. The refusal is given in
  // every state, not just on entry.
  void DockOver(TObject* Sender, TDragDockObject*, int, int, TDragState State, bool& Accept) {
    if (State == dsDragEnter) Log.push_back(L"over " + NameOf(Sender));
    if (RefuseOver) Accept = false;
  }
  void UnDock(TObject* Sender, TControl* Client, TWinControl* NewTarget, bool&) {
    Log.push_back(L"undock " + NameOf(Sender) + L" " + NameOf(Client) + L" " + NameOf(NewTarget));
  }
  // Looks for the drag's frame by its window class. A frame window that exists but is hidden
  // counts as not showing.
  static bool FrameShowing() {
    HWND frame = FindWindowW(L"VamireDockFrame", nullptr);
    return frame && IsWindowVisible(frame);
  }
};

// The client area in screen coordinates, the form in which a drag gives its DockRect.
TRect ScreenClientArea(TWinControl* AControl) {
  const TPoint origin = AControl->ClientToScreen(TPoint{0, 0});
  return TRect{origin.X, origin.Y, origin.X + AControl->ClientWidth(), origin.Y + AControl->ClientHeight()};
}

TEST(DockTest, ManualDockPlacesTheControlInTheSiteAndMovesItOn) {
  TDockScene s;
  ASSERT_TRUE(s.client->ManualDock(s.left));
  EXPECT_EQ(s.client->Parent(), s.left);
  EXPECT_EQ(s.client->HostDockSite(), s.left);
  EXPECT_EQ(s.client->BoundsRect(), s.left->ClientRect());
  ASSERT_EQ(s.left->DockClientCount(), 1);
  EXPECT_EQ(s.left->DockClients(0), s.client);
  // Docked straight from one site to the other, with no undocking in between. No "start" or "end"
  // line is expected, since this is not a drag.
  ASSERT_TRUE(s.client->ManualDock(s.right));
  EXPECT_EQ(s.client->Parent(), s.right);
  EXPECT_EQ(s.left->DockClientCount(), 0);
  // The old site hears of the leaving once the control has arrived, before OnDockDrop.
  EXPECT_EQ(s.Log, (std::vector<String>{L"drop Left Client", L"undock Left Client Right", L"removed Client",
                                        L"drop Right Client"}));
}

TEST(DockTest, TheHostHearsItsClientsCaptionVisibilityAndLeaving) {
  TDockScene s;
  s.client->SetCaption(L"before");  // not docked yet: nobody hears it
  ASSERT_TRUE(s.client->ManualDock(s.left));
  // Drops the "drop Left Client" line, so the expected list holds only what the site hears
  // afterwards.
  s.Log.clear();
  s.client->SetCaption(L"A\r\nB");
  s.client->Hide();
  s.client->Show();
  // Moved away by code, the control leaves the site as if it undocked.
  s.client->SetParent(&s.host);
  EXPECT_EQ(s.client->HostDockSite(), nullptr);
  EXPECT_EQ(s.left->DockClientCount(), 0);
  s.client->SetCaption(L"after");
  EXPECT_EQ(s.Log, (std::vector<String>{L"text A\r\nB", L"visible 0", L"visible 1", L"undock-client Client",
                                        L"removed Client"}));
}

TEST(DockTest, ADockDragOntoASiteDocksThere) {
  TDockScene s;
  s.client->BeginDrag(true);
  const TPoint at = s.right->ClientToScreen(TPoint{50, 40});
  PostToDrag(WM_MOUSEMOVE, at);
  auto* drag = dynamic_cast<TDragDockObject*>(DragObject());
  ASSERT_NE(drag, nullptr);
  EXPECT_FALSE(drag->Floating());
  EXPECT_EQ(drag->DockRect(), ScreenClientArea(s.right));
  EXPECT_TRUE(TDockScene::FrameShowing());
  PostToDrag(WM_LBUTTONUP, at);
  EXPECT_FALSE(TDockScene::FrameShowing());
  EXPECT_EQ(s.client->HostDockSite(), s.right);
  EXPECT_EQ(s.Log,
            (std::vector<String>{L"start Client", L"over Right", L"drop Right Client", L"end Client Right"}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST(DockTest, ADockDragOutsideEverySiteFloatsTheControl) {
  TDockScene s;
  s.client->SetCaption(L"浮动");
  s.client->BeginDrag(true);
  // The host spans x 100 to 500 and y 100 to 300.
  const TPoint at{700, 500};  // right of and below the host
  PostToDrag(WM_MOUSEMOVE, at);
  auto* drag = dynamic_cast<TDragDockObject*>(DragObject());
  ASSERT_NE(drag, nullptr);
  EXPECT_TRUE(drag->Floating());
  EXPECT_EQ(drag->DockRect().Right - drag->DockRect().Left, 40);
  PostToDrag(WM_LBUTTONUP, at);
  ASSERT_TRUE(s.client->Floating());
  TWinControl* floating = s.client->HostDockSite();
  ASSERT_NE(floating, nullptr);
  EXPECT_TRUE(floating->Showing());
  EXPECT_EQ(floating->Caption(), L"浮动");
  // It fills the host's client area, at its own height (a tool window may not be as narrow).
  EXPECT_EQ(s.client->BoundsRect(), floating->ClientRect());
  EXPECT_EQ(s.client->Height(), 30);
  EXPECT_GE(s.client->Width(), 40);
  const TPoint origin = s.client->ClientToScreen(TPoint{0, 0});
  EXPECT_LE(origin.X, at.X) << "the mouse keeps its grip on the control";
  EXPECT_GT(origin.X + 40, at.X);
  // No site was under the mouse, so there is neither an "over" nor a "drop" line.
  EXPECT_EQ(s.Log, (std::vector<String>{L"start Client", L"end Client host"}));
  // Freed while it floats, the control takes its host window with it.
  const HWND window = floating->Handle();
  delete s.client;
  PumpMessages();
  EXPECT_FALSE(IsWindow(window));
}

// Closing the floating host hides the control; shown again, the host shows with it.
TEST(DockTest, TheFloatingHostShowsAndHidesWithItsControl) {
  TDockScene s;
  ASSERT_TRUE(s.client->ManualFloat(TRect{600, 400, 640, 430}));
  auto* floating = dynamic_cast<TCustomForm*>(s.client->HostDockSite());
  ASSERT_NE(floating, nullptr);
  EXPECT_TRUE(floating->Showing());
  // Closing only hides this host: the same object is used again below.
  floating->Close();
  EXPECT_FALSE(s.client->Visible());
  EXPECT_FALSE(floating->Showing());
  s.client->Show();
  EXPECT_TRUE(floating->Showing());
  EXPECT_EQ(s.client->HostDockSite(), floating);
  ASSERT_TRUE(s.client->ManualDock(s.left));
  PumpMessages();
}

TEST(DockTest, ASiteThatRefusesLetsTheControlFloatAndEscapeCancels) {
  TDockScene s;
  s.RefuseOver = true;
  s.client->BeginDrag(true);
  const TPoint at = s.left->ClientToScreen(TPoint{50, 40});
  PostToDrag(WM_MOUSEMOVE, at);
  ASSERT_NE(dynamic_cast<TDragDockObject*>(DragObject()), nullptr);
  // A refusing site counts as no site at all: the drag floats although the mouse is over Left.
  EXPECT_TRUE(static_cast<TDragDockObject*>(DragObject())->Floating());
  PostMessageW(s.host.Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
  PumpMessages();
  EXPECT_EQ(DragObject(), nullptr);
  EXPECT_FALSE(TDockScene::FrameShowing());
  EXPECT_EQ(s.client->Parent(), &s.host) << "a cancelled drag leaves the control where it was";
  EXPECT_EQ(s.client->HostDockSite(), nullptr);
  EXPECT_EQ(s.Log.back(), L"end Client -");
  s.Log.clear();
  s.client->BeginDrag(true);
  PostToDrag(WM_MOUSEMOVE, at);
  PostToDrag(WM_LBUTTONUP, at);
  EXPECT_TRUE(s.client->Floating()) << "dropped on a site that refuses it, it floats";
  EXPECT_EQ(s.left->DockClientCount(), 0);
  // Docked again, so that the control is not left floating when the scene is destroyed.
  s.client->ManualDock(s.left);
}

}  // namespace
