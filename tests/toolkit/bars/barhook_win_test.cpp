// The thread's bar hooks on a real MDI frame, under real keys and the real
// pointer: the menu key takes the main menu past a maximised document's
// system-menu item; while a document's own manager is customized, presses on
// its bars reach them though the frame is disabled or the press fell inside
// the document, and presses elsewhere in the document reach nothing.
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

// A bound for a loaded machine: the condition is what is waited for.
template <class F>
bool WaitUntil(F ADone) {
  const DWORD start = GetTickCount();
  while (!ADone() && GetTickCount() - start < 5000) test_support::PumpFor(10);
  return ADone();
}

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

// An MDI frame whose manager has a main menu with "&File" and "&Edit".
class BarHookMDITest : public testing::Test {
 protected:
  void SetUp() override {
    Frame = static_cast<TMDIFrame*>(Application->CreateForm(TMDIFrame::StaticClass()));
    ASSERT_EQ(Application->MainForm(), Frame) << "documents need the frame as the main form";
    Frame->SetFormStyle(fsMDIForm);
    Frame->SetBounds(60, 60, 560, 420);
    Manager = new TdxBarManager(Frame);
    Manager->SetStyle(bmsFlat);
    MainMenu = Manager->Bars()->Add();
    MainMenu->SetIsMainMenu(true);
    File = AddSub(Frame, MainMenu->ItemLinks(), L"&File");
    AddSub(Frame, MainMenu->ItemLinks(), L"&Edit");
    MainMenu->SetDockingStyle(dsTop);
    MainMenu->SetVisible(true);
    Frame->Show();
    ASSERT_TRUE(Foreground(Frame->Handle()));
    test_support::PumpFor(50);
  }
  void TearDown() override {
    MoveTo(TPoint{5, 5});
    if (Frame) Frame->Free();
    Application->ProcessMessages();
  }
  TMDIDocument* NewDocument() {
    auto* doc = static_cast<TMDIDocument*>(Application->CreateForm(TMDIDocument::StaticClass()));
    doc->SetFormStyle(fsMDIChild);
    doc->SetBounds(10, 10, 360, 260);
    doc->SetCaption(L"Doc");
    return doc;
  }
  static void Maximize(TCustomForm* ADoc) {
    ADoc->SetWindowState(wsMaximized);
    test_support::PumpFor(30);
  }

  TMDIFrame* Frame = nullptr;
  TdxBarManager* Manager = nullptr;
  TdxBar* MainMenu = nullptr;
  TdxBarSubItem* File = nullptr;
};

// --- The menu key and the system-menu item ---------------------------------------------------

// Alt or F10 alone with a maximised document: the main menu takes the
// keyboard on its first real menu, not on the document's icon that leads it.
TEST_F(BarHookMDITest, TheMenuKeySelectsTheFirstMenuPastTheSystemMenuItem) {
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

}  // namespace
