// The thread's bar hooks under real keys and the real pointer: on an MDI
// frame the menu key takes the main menu past a maximised document's
// system-menu item; while a manager is customized, presses on its bars reach
// them though the system refuses them (a disabled frame or form around the
// bar) or the press fell inside a document that owns the manager, presses
// elsewhere in that document reach nothing, and a disabled window over a bar
// keeps the press from it.
#include <functional>
#include <vector>

#include "ExtCtrls.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "dxBarButtons_win.h"
#include "dxBarCustomizationForm_win.h"
#include "dxBarMDI_win.h"
#include "docking_test_support.h"
#include "toolkit/editors/pointer_test_support.h"

namespace {

using namespace bars_test;
using pointer_test::MouseInput;
using pointer_test::MoveTo;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

class TMDIFrame : public TForm {
  VAMIRE_CLASS(TMDIFrame, TForm)
 public:
  using TForm::TForm;
};

class TMDIDocument : public TForm {
  VAMIRE_CLASS(TMDIDocument, TForm)
 public:
  using TForm::TForm;
};

TdxBarSubItem* AddSub(TComponent* AOwner, TdxBarItemLinks* ALinks, const String& ACaption) {
  auto* item = new TdxBarSubItem(AOwner);
  item->SetCaption(ACaption);
  ALinks->AddItem(item);
  return item;
}

bool Foreground(HWND AWindow) {
  SetForegroundWindow(AWindow);
  return WaitUntil([AWindow] { return GetForegroundWindow() == AWindow; });
}

struct TClickCount : TObject {
  int Clicks = 0;
  void Click(TObject*) { ++Clicks; }
};

// An MDI frame; its manager's main menu ("&File", "&Edit") and a document
// with a manager and a toolbar of its own are made as a test asks.
class BarHookMDITest : public testing::Test {
 protected:
  void SetUp() override {
    Frame = static_cast<TMDIFrame*>(Application->CreateForm(TMDIFrame::StaticClass()));
    ASSERT_EQ(Application->MainForm(), Frame) << "documents need the frame as the main form";
    Frame->SetFormStyle(fsMDIForm);
    Frame->SetBounds(60, 60, 560, 420);
    Frame->Show();
    ASSERT_TRUE(Foreground(Frame->Handle()));
    test_support::PumpFor(50);
  }
  void TearDown() override {
    if (DocManager && DocManager->InCustomizing()) DocManager->SetCustomizing(false);
    MoveTo(TPoint{5, 5});
    // The documents belong to the program: freed with the frame only as windows.
    while (Frame && Frame->MDIChildCount()) Frame->MDIChildren(0)->Free();
    if (Frame) Frame->Free();
    Application->ProcessMessages();
  }
  void AddMainMenu() {
    Manager = new TdxBarManager(Frame);
    Manager->SetStyle(bmsFlat);
    MainMenu = Manager->Bars()->Add();
    MainMenu->SetIsMainMenu(true);
    File = AddSub(Frame, MainMenu->ItemLinks(), L"&File");
    AddSub(Frame, MainMenu->ItemLinks(), L"&Edit");
    MainMenu->SetDockingStyle(dsTop);
    MainMenu->SetVisible(true);
    test_support::PumpFor(30);
  }
  TMDIDocument* NewDocument() {
    auto* doc = static_cast<TMDIDocument*>(Application->CreateForm(TMDIDocument::StaticClass()));
    doc->SetFormStyle(fsMDIChild);
    doc->SetBounds(10, 10, 360, 260);
    doc->SetCaption(L"Doc");
    return doc;
  }
  // A shown document whose own manager docks a toolbar of "One" and "Two" on
  // its top edge, with a push button below it.
  TMDIDocument* DocumentWithToolbar() {
    TMDIDocument* doc = NewDocument();
    DocManager = new TdxBarManager(doc);
    DocManager->SetStyle(bmsFlat);
    Toolbar = DocManager->Bars()->Add();
    for (const wchar_t* caption : {L"One", L"Two"}) {
      auto* button = new TdxBarButton(doc);
      button->SetCaption(caption);
      button->SetPaintStyle(psCaption);
      Toolbar->ItemLinks()->AddItem(button);
    }
    Toolbar->SetDockingStyle(dsTop);
    Toolbar->SetVisible(true);
    Push = new TButton(doc);
    Push->SetParent(doc);
    Push->SetBounds(40, 120, 120, 30);
    Push->SetCaption(L"Push");
    Push->OnClick = TNotifyEvent(&PushClicks, &TClickCount::Click);
    doc->Show();
    test_support::PumpFor(50);
    return doc;
  }
  // The document's manager customized, its form beside the frame and in front.
  TdxBarCustomCustomizationForm* CustomizeDocument() {
    DocManager->SetCustomizing(true);
    TdxBarCustomCustomizationForm* form = GetActiveCustomizationForm();
    if (!form) return nullptr;
    form->SetBounds(Frame->Left() + Frame->Width() + 10, Frame->Top(), form->Width(), form->Height());
    if (!Foreground(form->Handle())) return nullptr;
    test_support::PumpFor(50);
    return form;
  }
  static void Maximize(TCustomForm* ADoc) {
    ADoc->SetWindowState(wsMaximized);
    test_support::PumpFor(30);
  }

  TMDIFrame* Frame = nullptr;
  TdxBarManager* Manager = nullptr;
  TdxBar* MainMenu = nullptr;
  TdxBarSubItem* File = nullptr;
  TdxBarManager* DocManager = nullptr;
  TdxBar* Toolbar = nullptr;
  TButton* Push = nullptr;
  TClickCount PushClicks;
};

// --- The menu key and the system-menu item ---------------------------------------------------

// Alt or F10 alone with a maximised document: the main menu takes the
// keyboard on its first real menu, not on the document's icon that leads it.
TEST_F(BarHookMDITest, TheMenuKeySelectsTheFirstMenuPastTheSystemMenuItem) {
  AddMainMenu();
  TMDIDocument* doc = NewDocument();
  doc->Show();
  Maximize(doc);
  ASSERT_GE(MainMenu->ItemLinks()->Count(), 3);
  ASSERT_NE(dynamic_cast<TSystemMenuSubItemControl*>(MainMenu->ItemLinks()->Links(0)->Control()), nullptr)
      << "the document's system-menu item leads the main menu";
  auto* bar = static_cast<TdxBarControl*>(MainMenu->GetBarControl());
  for (WORD key : {WORD(VK_MENU), WORD(VK_F10)}) {
    SCOPED_TRACE(key == VK_MENU ? "Alt" : "F10");
    ASSERT_TRUE(Foreground(Frame->Handle()));
    test_support::TypeHandled({key});
    ASSERT_TRUE(WaitUntil([&] { return Manager->FocusedBarControl == bar && bar->SelectedLink(); }))
        << "the main menu takes the keyboard";
    EXPECT_EQ(bar->SelectedLink(), File->Links(0)) << "File, past the system-menu item";
    test_support::TypeHandled({VK_ESCAPE});
    EXPECT_TRUE(WaitUntil([&] { return !Manager->FocusedBarControl; }));
  }
}

// --- Presses while a document's manager is customized ---------------------------------------

TPoint Centre(TdxBarItemLink* ALink) {
  const TRect r = ALink->ItemRect();
  return ALink->BarControl()->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
}

void Click(const TPoint& P) {
  MoveTo(P);
  MouseInput(MOUSEEVENTF_LEFTDOWN);
  MouseInput(MOUSEEVENTF_LEFTUP);
}

bool Selected(TdxBarItemLink* ALink) { return GetBarDesignController()->IsPrimarySelection(ALink); }

// The frame's own manager waits while the document's is customized: the
// frame is disabled, and the system gives every press inside it, the
// document's toolbar too, to the frame as refused. The press still selects
// the link under it, and the customization form stays in front.
TEST_F(BarHookMDITest, APressOnADocumentsToolbarInADisabledFrameSelectsItsLink) {
  AddMainMenu();
  DocumentWithToolbar();
  TdxBarCustomCustomizationForm* form = CustomizeDocument();
  ASSERT_NE(form, nullptr);
  ASSERT_FALSE(IsWindowEnabled(Frame->Handle())) << "the other manager's form waits";
  for (int i : {1, 0}) {
    SCOPED_TRACE(i);
    TdxBarItemLink* link = Toolbar->ItemLinks()->Links(i);
    Click(Centre(link));
    EXPECT_TRUE(WaitUntil([link] { return Selected(link); })) << "the pressed link is selected";
    EXPECT_EQ(GetForegroundWindow(), form->Handle());
  }
}

// A document's manager is owned by a child window: while it is customized,
// the document's toolbar takes its presses as before, and a press elsewhere
// in the document reaches none of its controls.
TEST_F(BarHookMDITest, WhileADocumentsManagerIsCustomizedOnlyItsBarsTakePressesInIt) {
  DocumentWithToolbar();
  TdxBarCustomCustomizationForm* form = CustomizeDocument();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(IsWindowEnabled(Frame->Handle()));
  TdxBarItemLink* link = Toolbar->ItemLinks()->Links(1);
  Click(Centre(link));
  EXPECT_TRUE(WaitUntil([link] { return Selected(link); })) << "the pressed link is selected";
  EXPECT_EQ(GetForegroundWindow(), form->Handle());

  RECT push{};
  GetWindowRect(Push->Handle(), &push);
  Click(TPoint{(push.left + push.right) / 2, (push.top + push.bottom) / 2});
  test_support::PumpFor(100);
  EXPECT_EQ(PushClicks.Clicks, 0) << "the document's button is not pressed";
  EXPECT_EQ(GetForegroundWindow(), form->Handle()) << "the customization form stays in front";
  EXPECT_TRUE(Selected(link));
}

// A disabled window of the program lying over the document's toolbar: a
// press on it is refused, and the toolbar it covers does not take it.
TEST_F(BarHookMDITest, APressOnADisabledWindowOverADocumentsToolbarSelectsNothing) {
  DocumentWithToolbar();
  TdxBarItemLink* link = Toolbar->ItemLinks()->Links(1);
  const TPoint centre = Centre(link);
  THostForm* cover = MakeForm();
  struct TFree {
    THostForm* Form;
    ~TFree() { Form->Free(); }
  } freeCover{cover};
  cover->SetBounds(centre.X - 40, centre.Y - 30, 120, 80);
  cover->Show();
  EnableWindow(cover->Handle(), FALSE);
  TdxBarCustomCustomizationForm* form = CustomizeDocument();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(GetAncestor(WindowFromPoint(POINT{centre.X, centre.Y}), GA_ROOT), cover->Handle());
  Click(centre);
  test_support::PumpFor(100);
  EXPECT_FALSE(Selected(link)) << "the covered link is not selected";
  EXPECT_EQ(GetForegroundWindow(), form->Handle());
}

// Drag steps run one per timer tick, so they go on while the drag's own loop
// serves the thread.
std::vector<std::function<void()>> GSteps;
size_t GNextStep = 0;
void CALLBACK RunStep(HWND, UINT, UINT_PTR, DWORD) {
  if (GNextStep < GSteps.size()) GSteps[GNextStep++]();
}

// A press the hook handed on starts a drag as a press of the bar's own does:
// "One" dragged onto the right half of "Two" lands after it, with the frame
// disabled by its own manager or enabled without one.
TEST_F(BarHookMDITest, ALinkOfADocumentsToolbarIsDraggedWhileCustomized) {
  for (bool frameManager : {false, true}) {
    SCOPED_TRACE(frameManager ? "frame disabled" : "frame enabled");
    if (frameManager) AddMainMenu();
    DocumentWithToolbar();
    TdxBarCustomCustomizationForm* form = CustomizeDocument();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(IsWindowEnabled(Frame->Handle()) != FALSE, !frameManager);
    TdxBarItem* moved = Toolbar->ItemLinks()->Links(0)->Item();
    const TPoint from = Centre(Toolbar->ItemLinks()->Links(0));
    const TRect two = Toolbar->ItemLinks()->Links(1)->ItemRect();
    const TPoint to = Toolbar->GetBarControl()->ClientToScreen(TPoint{two.Right - 3, (two.Top + two.Bottom) / 2});
    bool dragging = false;
    GSteps = {
        [from] { pointer_test::SendMouse(MOUSEEVENTF_MOVE, from); },
        [] { pointer_test::SendMouse(MOUSEEVENTF_LEFTDOWN); },
        [from] { pointer_test::SendMouse(MOUSEEVENTF_MOVE, TPoint{from.X + 9, from.Y + 2}); },
        [to] { pointer_test::SendMouse(MOUSEEVENTF_MOVE, TPoint{to.X - 1, to.Y}); },
        [to] { pointer_test::SendMouse(MOUSEEVENTF_MOVE, to); },
        [] {},
        [&] { dragging = DocManager->IsDragging(); },
        [] { pointer_test::SendMouse(MOUSEEVENTF_LEFTUP); },
        [] {},
        [] {},
    };
    GNextStep = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 40, &RunStep);
    WaitUntil([] { return GNextStep == GSteps.size(); });
    KillTimer(nullptr, timer);
    test_support::PumpFor(50);
    EXPECT_TRUE(dragging) << "the drag's loop was running";
    ASSERT_EQ(Toolbar->ItemLinks()->Count(), 2);
    EXPECT_EQ(Toolbar->ItemLinks()->Links(1)->Item(), moved) << "One lands after Two";
    DocManager->SetCustomizing(false);
    DocManager->Owner()->Free();
    DocManager = nullptr;
    test_support::PumpFor(30);
  }
}

// --- A toolbar on another, disabled form -------------------------------------------------------

// A manager's dock placed on a second form that is disabled: while the
// manager is customized and its own form is the active window, a press on
// the toolbar there (refused by the disabled form) still selects the link
// under it.
TEST(BarHookOtherFormTest, APressOnAToolbarOfADisabledFormSelectsItsLinkWhileTheOwnerIsActive) {
  TDockFixture f;
  f.Form->SetBounds(80, 80, 360, 220);
  THostForm* other = MakeForm();
  struct TFree {
    THostForm* Form;
    ~TFree() { Form->Free(); }
  } freeOther{other};
  other->SetBounds(80, 320, 360, 160);
  auto* dock = new TdxBarDockControl(other);
  dock->SetParent(other);
  dock->SetAlign(alTop);
  dock->SetBarManager(f.Manager);
  TdxBar* bar = f.MakeBar({40, 40});
  bar->SetDockControl(dock);
  bar->SetVisible(true);
  other->Show();
  f.Form->Show();
  test_support::PumpFor(50);
  f.Manager->SetCustomizing(true);
  struct TEnd {
    TdxBarManager* Manager;
    ~TEnd() {
      if (Manager->InCustomizing()) Manager->SetCustomizing(false);
      MoveTo(TPoint{5, 5});
    }
  } end{f.Manager};
  TdxBarCustomCustomizationForm* form = GetActiveCustomizationForm();
  ASSERT_NE(form, nullptr);
  form->SetBounds(f.Form->Left() + f.Form->Width() + 10, f.Form->Top(), form->Width(), form->Height());
  EnableWindow(other->Handle(), FALSE);
  ASSERT_TRUE(Foreground(f.Form->Handle())) << "the customized manager's form is the active window";
  TdxBarItemLink* link = bar->ItemLinks()->Links(1);
  Click(Centre(link));
  EXPECT_TRUE(WaitUntil([link] { return Selected(link); })) << "the pressed link is selected";
}

}  // namespace
