// Customizing the bars with the customization form open, under the real
// pointer: the form follows a change of the large icons; a dragged link is
// dropped with the form holding the pointer and stays selected; a disabled
// form hands its activation to the customization form. Besides: the mouse on
// the toolbar of an open quick pop-up closes it; a pop-up menu's rows give
// the application their hint; the application menu's bottom buttons are
// known by class name.
#include <functional>

#include "docking_test_support.h"
#include "dxBarAppMenu_win.h"
#include "dxBarButtons_win.h"
#include "dxBarCustomizationForm_win.h"
#include "dxBarQuick_win.h"
#include "dxBarSubMenu_win.h"
#include "toolkit/editors/pointer_test_support.h"

namespace {

using namespace bars_test;
using pointer_test::MouseInput;
using pointer_test::MoveTo;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

TPoint Centre(TdxBarItemLink* ALink) {
  const TRect r = ALink->ItemRect();
  return ALink->BarControl()->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
}

void Click(const TPoint& P, DWORD ADown = MOUSEEVENTF_LEFTDOWN, DWORD AUp = MOUSEEVENTF_LEFTUP) {
  MoveTo(P);
  MouseInput(ADown);
  MouseInput(AUp);
}

bool Showing(TWinControl* AControl) {
  return AControl && AControl->HandleAllocated() && IsWindowVisible(AControl->Handle());
}

// Drag steps run one per timer tick, so they go on while the drag's own loop
// serves the thread (it dispatches the timer's messages).
std::vector<std::function<void()>> GSteps;
size_t GNextStep = 0;
void CALLBACK RunStep(HWND, UINT, UINT_PTR, DWORD) {
  if (GNextStep < GSteps.size()) GSteps[GNextStep++]();
}

// A form with two toolbars (three and two fixed items), customized.
class BarCustomizeTest : public testing::Test {
 protected:
  void SetUp() override {
    F = std::make_unique<TDockFixture>();
    F->Form->SetBounds(60, 60, 520, 300);
    A = F->MakeBar({40, 40, 40});
    B = F->MakeBar({40, 40});
    F->Show(A, dsTop);
    F->Show(B, dsBottom);
    F->Form->Show();
    test_support::PumpFor(50);
  }
  void TearDown() override {
    if (F->Manager->InCustomizing()) F->Manager->SetCustomizing(false);
    MoveTo(TPoint{5, 5});
    F.reset();
  }
  // Customizing, the form beside the bars' form and in front.
  TdxBarCustomizationForm* Customize() {
    F->Manager->SetCustomizing(true);
    auto* form = static_cast<TdxBarCustomizationForm*>(GetActiveCustomizationForm());
    if (!form) return nullptr;
    form->SetBounds(F->Form->Left() + F->Form->Width() + 10, F->Form->Top(), form->Width(), form->Height());
    SetForegroundWindow(form->Handle());
    WaitUntil([form] { return GetForegroundWindow() == form->Handle(); });
    test_support::PumpFor(50);
    return form;
  }
  std::unique_ptr<TDockFixture> F;
  TdxBar* A = nullptr;
  TdxBar* B = nullptr;
};

// The manager's large icons turned on by the program show on the open form's
// options page at once.
TEST_F(BarCustomizeTest, TheOpenFormFollowsTheLargeIcons) {
  TdxBarCustomizationForm* form = Customize();
  ASSERT_NE(form, nullptr);
  ASSERT_FALSE(form->CBLargeIcons->Checked());
  F->Manager->SetLargeIcons(true);
  EXPECT_TRUE(form->CBLargeIcons->Checked());
  EXPECT_TRUE(form->CBLargeIconsEx->Checked());
  F->Manager->SetLargeIcons(false);
  EXPECT_FALSE(form->CBLargeIcons->Checked());
}

// A link dragged from one toolbar to the other: the customization form holds
// the pointer during the drag, and the dropped link is the selection.
TEST_F(BarCustomizeTest, ADroppedLinkIsTheSelectionAndTheFormHeldThePointer) {
  TdxBarCustomizationForm* form = Customize();
  ASSERT_NE(form, nullptr);
  TdxBarItem* moved = A->ItemLinks()->Links(1)->Item();
  const TPoint from = Centre(A->ItemLinks()->Links(1));
  const TPoint to = Centre(B->ItemLinks()->Links(0));
  HWND capture = nullptr;
  bool dragging = false;
  GSteps = {
      [from] { pointer_test::SendMouse(MOUSEEVENTF_MOVE, from); },
      [] { pointer_test::SendMouse(MOUSEEVENTF_LEFTDOWN); },
      [from] { pointer_test::SendMouse(MOUSEEVENTF_MOVE, TPoint{from.X + 9, from.Y + 2}); },
      [to] { pointer_test::SendMouse(MOUSEEVENTF_MOVE, TPoint{to.X - 1, to.Y}); },
      [to] { pointer_test::SendMouse(MOUSEEVENTF_MOVE, to); },
      [] {},
      [&] {
        dragging = F->Manager->IsDragging();
        capture = GetCapture();
      },
      [] { pointer_test::SendMouse(MOUSEEVENTF_LEFTUP); },
      [] {},
      [] {},
  };
  GNextStep = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 40, &RunStep);
  WaitUntil([] { return GNextStep == GSteps.size(); });
  KillTimer(nullptr, timer);
  test_support::PumpFor(50);
  ASSERT_TRUE(dragging) << "the drag's loop was running";
  EXPECT_EQ(capture, form->Handle()) << "the customization form holds the pointer";
  ASSERT_EQ(B->ItemLinks()->Count(), 3);
  TdxBarItemLink* dropped = B->ItemLinks()->Links(1);
  ASSERT_EQ(dropped->Item(), moved) << "after the link under the right half";
  TdxBarDesignController* controller = GetBarDesignController();
  ASSERT_NE(controller->LastSelectedItem(), nullptr);
  EXPECT_EQ(controller->LastSelectedItem()->GetInstance(), static_cast<TPersistent*>(dropped));
  EXPECT_TRUE(controller->IsPrimarySelection(dropped)) << "framed as the selection";
}

// The messages a window of the test is sent, by its own procedure.
struct TMessageLog {
  static inline std::vector<MSG> Messages;
  static inline WNDPROC Previous = nullptr;
  static LRESULT CALLBACK Proc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    Messages.push_back(MSG{Window, Msg, WParam, LParam, 0, {}});
    return CallWindowProcW(Previous, Window, Msg, WParam, LParam);
  }
  explicit TMessageLog(HWND AWindow) : Window(AWindow) {
    Messages.clear();
    Previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(AWindow, GWLP_WNDPROC, LONG_PTR(&Proc)));
  }
  ~TMessageLog() { SetWindowLongPtrW(Window, GWLP_WNDPROC, LONG_PTR(Previous)); }
  TMessageLog(const TMessageLog&) = delete;
  TMessageLog& operator=(const TMessageLog&) = delete;
  HWND Window;
};

// The customized form, disabled, is activated: the customization form is
// told, with the form as the other window, so it stays the one worked in.
TEST_F(BarCustomizeTest, ADisabledCustomizedFormHandsItsActivationToTheForm) {
  TdxBarCustomizationForm* form = Customize();
  ASSERT_NE(form, nullptr);
  // How often the customization form hears the form's activation.
  const auto toldOnActivation = [&] {
    TMessageLog log(form->Handle());
    SendMessageW(F->Form->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    int told = 0;
    for (const MSG& m : TMessageLog::Messages)
      told += m.message == WM_ACTIVATE && LOWORD(m.wParam) == WA_ACTIVE &&
              reinterpret_cast<HWND>(m.lParam) == F->Form->Handle();
    return told;
  };
  EnableWindow(F->Form->Handle(), FALSE);
  EXPECT_EQ(toldOnActivation(), 1);
  EnableWindow(F->Form->Handle(), TRUE);
  EXPECT_EQ(toldOnActivation(), 0) << "an enabled form keeps its own activation";
}

// --- The quick-customization pop-up ----------------------------------------------------------

// A toolbar of four captioned buttons on a form too narrow for all of them:
// the mark's pop-up lists the ones that did not fit.
class QuickKeysTest : public testing::Test {
 protected:
  void SetUp() override {
    Form = MakeForm();
    Form->SetBounds(80, 80, 460, 300);
    Manager = new TdxBarManager(Form);
    Manager->SetStyle(bmsFlat);
    Bar = Manager->Bars()->Add();
    for (const wchar_t* caption : {L"Alpha", L"Beta", L"Gamma", L"Delta"}) {
      auto* button = new TdxBarButton(Form);
      button->SetCaption(caption);
      button->SetPaintStyle(psCaption);
      Bar->ItemLinks()->AddItem(button);
    }
    Bar->SetDockingStyle(dsTop);
    Bar->SetVisible(true);
    Form->Show();
    SetForegroundWindow(Form->Handle());
    WaitUntil([this] { return GetForegroundWindow() == Form->Handle(); });
    test_support::PumpFor(50);
    const TRect r0 = Bar->ItemLinks()->Links(0)->ItemRect();
    Form->SetClientWidth(r0.Right + Toolbar()->GetMarkSize() + 16);
    test_support::PumpFor(80);
  }
  void TearDown() override {
    MoveTo(TPoint{5, 5});
    Form->Free();
  }
  TdxBarControl* Toolbar() { return static_cast<TdxBarControl*>(Bar->GetBarControl()); }
  TdxBarQuickControl* Open() {
    RECT w{};
    GetWindowRect(Toolbar()->Handle(), &w);
    const TRect m = Toolbar()->GetMarkBounds();
    Click(TPoint{w.left + (m.Left + m.Right) / 2, w.top + (m.Top + m.Bottom) / 2});
    WaitUntil([this] { return Toolbar()->QuickPopup() != nullptr; });
    test_support::PumpFor(30);
    return Toolbar()->QuickPopup();
  }
  THostForm* Form = nullptr;
  TdxBarManager* Manager = nullptr;
  TdxBar* Bar = nullptr;
};

// The pointer on the toolbar's own buttons selects one there: the pop-up's
// close timer starts and the pop-up closes.
TEST_F(QuickKeysTest, TheMouseSelectingOnTheToolbarClosesThePopup) {
  TdxBarQuickControl* quick = Open();
  ASSERT_NE(quick, nullptr);
  MoveTo(Centre(Bar->ItemLinks()->Links(0)));
  EXPECT_TRUE(WaitUntil([this] { return Toolbar()->QuickPopup() == nullptr && dxBarOpenQuickControl() == nullptr; }));
  EXPECT_EQ(Toolbar()->GetMarkState(), 0);
}

// --- A pop-up menu's hints ---------------------------------------------------------------------

// The pointer on a row of an open pop-up menu gives the application that
// row's long hint, and the next row's as it moves on.
TEST(BarCustomizeHints, APopupMenusRowsTellTheApplicationTheirHint) {
  THostForm* form = MakeForm();
  auto* manager = new TdxBarManager(form);
  form->Show();
  auto* menu = new TdxBarPopupMenu(form);
  menu->SetBarManager(manager);
  for (const wchar_t* hint : {L"Open|Opens a file", L"Save it"}) {
    auto* button = new TdxBarButton(form);
    button->SetCaption(String(hint).substr(0, 4));
    button->SetHint(hint);
    menu->ItemLinks()->AddItem(button);
  }
  Application->SetHint(String());
  menu->PopupEx(120, 120, 0, 0, false, nullptr, false, nullptr);
  ASSERT_TRUE(WaitUntil([menu] { return Showing(menu->GetBarControl()); }));
  MoveTo(Centre(menu->ItemLinks()->Links(0)));
  EXPECT_TRUE(WaitUntil([] { return Application->Hint() == L"Opens a file"; })) << Application->Hint();
  MoveTo(Centre(menu->ItemLinks()->Links(1)));
  EXPECT_TRUE(WaitUntil([] { return Application->Hint() == L"Save it"; })) << "without a bar the whole hint";
  menu->GetBarControl()->CloseUpChain();
  MoveTo(TPoint{5, 5});
  form->Free();
  Application->SetHint(String());
}

// --- The class registry -----------------------------------------------------------------------

// A form file names the application menu's bottom buttons by class.
TEST(BarCustomizeClasses, TheApplicationMenuButtonsAreKnownByName) {
  EXPECT_EQ(GetClass(L"TdxBarApplicationMenuButtons"), TdxBarApplicationMenuButtons::StaticClass());
  EXPECT_EQ(GetClass(L"TdxBarApplicationMenuButton"), TdxBarApplicationMenuButton::StaticClass());
}

}  // namespace
