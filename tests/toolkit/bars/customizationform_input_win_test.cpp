// The customization form under the real pointer: a command dragged from the
// commands list onto a toolbar of the demonstration form becomes a link there.
#include "bars_demo_support.h"
#include "dxBarCustomizationForm_win.h"

namespace {

using namespace bars_test;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// Served inside the manager's drag loop: once the item is being dragged, the
// pointer goes to the drop point and, a tick later, the button comes up.
TdxBarManager* GManager = nullptr;
TPoint GDropPoint;
int GStep = 0;
void CALLBACK DriveDrag(HWND, UINT, UINT_PTR, DWORD) {
  if (!GManager || !GManager->GetDraggingItem()) return;
  INPUT input{};
  input.type = INPUT_MOUSE;
  if (GStep < 4) {
    // A few moves, so the loop sees the pointer travel onto the toolbar.
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    const TPoint p{GDropPoint.X - (3 - GStep) * 10, GDropPoint.Y};
    input.mi.dx = LONG((p.X * 65535 + GetSystemMetrics(SM_CXSCREEN) / 2) / (GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = LONG((p.Y * 65535 + GetSystemMetrics(SM_CYSCREEN) / 2) / (GetSystemMetrics(SM_CYSCREEN) - 1));
  } else {
    input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  }
  ++GStep;
  if (GStep <= 5) SendInput(1, &input, sizeof(INPUT));
}

TEST(CustomizationFormInput, ACommandDraggedOntoAToolbarBecomesALink) {
  TBarsDemoForm* demo = MakeDemoForm(bmsStandard);
  ASSERT_NE(demo, nullptr);
  TdxBarManager* manager = demo->Manager();
  manager->SetCustomizing(true);
  auto* form = static_cast<TdxBarCustomizationForm*>(GetActiveCustomizationForm());
  ASSERT_NE(form, nullptr);
  // Beside the demonstration form, in front.
  form->SetBounds(demo->Left() + demo->Width() + 10, demo->Top(), form->Width(), form->Height());
  form->PageControl->SetActivePage(form->tsItems);
  SetForegroundWindow(form->Handle());
  pointer_test::WaitFor([form] { return GetForegroundWindow() == form->Handle(); });
  test_support::PumpFor(100);

  TListBox* list = form->lbItems;
  int entry = -1;
  for (int i = 0; i < list->Items()->Count() && entry < 0; ++i)
    if (static_cast<TdxBarItem*>(list->Items()->Objects(i))->Name() == L"ExitButton") entry = i;
  ASSERT_GE(entry, 0);
  list->SetTopIndex(entry);
  test_support::PumpFor(50);
  TdxBar* bar = demo->Bar(L"FormatBar");
  const int links = bar->ItemLinks()->Count();
  GDropPoint = LinkCentreOnScreen(demo->Toolbar(L"FormatBar"), bar->ItemLinks()->Links(0));
  const TRect r = list->ItemRect(entry);
  const TPoint from = list->ClientToScreen(TPoint{r.Left + 40, (r.Top + r.Bottom) / 2});
  pointer_test::MoveTo(from);
  GManager = manager;
  GStep = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, 40, &DriveDrag);
  // The press and a move past the drag rectangle go in together: the drag
  // detection takes both from the queue.
  INPUT input[2]{};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  const TPoint away{from.X - 20, from.Y};
  input[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  input[1].mi.dx = LONG((away.X * 65535 + GetSystemMetrics(SM_CXSCREEN) / 2) / (GetSystemMetrics(SM_CXSCREEN) - 1));
  input[1].mi.dy = LONG((away.Y * 65535 + GetSystemMetrics(SM_CYSCREEN) / 2) / (GetSystemMetrics(SM_CYSCREEN) - 1));
  SendInput(2, input, sizeof(INPUT));
  const DWORD start = GetTickCount();
  while (GStep < 6 && GetTickCount() - start < 4000) {
    test_support::PumpFor(20);
    if (GStep >= 5) ++GStep;
  }
  KillTimer(nullptr, timer);
  GManager = nullptr;
  if (GetAsyncKeyState(VK_LBUTTON) < 0) pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
  test_support::PumpFor(100);
  EXPECT_EQ(manager->GetDraggingItem(), nullptr);
  ASSERT_EQ(bar->ItemLinks()->Count(), links + 1);
  bool found = false;
  for (int i = 0; i < bar->ItemLinks()->Count(); ++i)
    found = found || bar->ItemLinks()->Links(i)->Item()->Name() == L"ExitButton";
  EXPECT_TRUE(found);
  manager->SetCustomizing(false);
  pointer_test::MoveTo(TPoint{5, 5});
  demo->Free();
}

}  // namespace
