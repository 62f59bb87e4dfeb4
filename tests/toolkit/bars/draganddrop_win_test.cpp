// Dragging links while the bars are customized, under the real pointer: a move
// to another toolbar, a copy with Ctrl, a drop off every bar, Escape; the
// no-op table and the insertion mark that its second drawing erases.
#include <functional>

#include "docking_test_support.h"
#include "dxBarDragInfo_win.h"
#include "support/WindowCapture.h"
#include "toolkit/editors/pointer_test_support.h"

namespace {

using namespace bars_test;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// Input steps run one per timer tick, so they go on while the drag's own loop
// serves the thread (it dispatches the timer's messages).
std::vector<std::function<void()>> GSteps;
size_t GNextStep = 0;
void CALLBACK RunStep(HWND, UINT, UINT_PTR, DWORD) {
  if (GNextStep < GSteps.size()) GSteps[GNextStep++]();
}

void SendMouse(DWORD AFlags, const TPoint& P) {
  if (AFlags & MOUSEEVENTF_MOVE) SetCursorPos(P.X, P.Y);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = AFlags | MOUSEEVENTF_ABSOLUTE;
  input.mi.dx = LONG((P.X * 65535 + GetSystemMetrics(SM_CXSCREEN) / 2) / (GetSystemMetrics(SM_CXSCREEN) - 1));
  input.mi.dy = LONG((P.Y * 65535 + GetSystemMetrics(SM_CYSCREEN) / 2) / (GetSystemMetrics(SM_CYSCREEN) - 1));
  SendInput(1, &input, sizeof(INPUT));
}

void SendKey(WORD AKey, bool Up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = AKey;
  input.ki.dwFlags = Up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof(INPUT));
}

class DragAndDropTest : public testing::Test {
 protected:
  void SetUp() override {
    F = std::make_unique<TDockFixture>();
    F->Form->Show();
    SetForegroundWindow(F->Form->Handle());
    pointer_test::WaitFor([this] { return GetForegroundWindow() == F->Form->Handle(); });
    A = F->MakeBar({40, 40, 40});
    B = F->MakeBar({40, 40});
    F->Show(A, dsTop);
    F->Show(B, dsBottom);
    test_support::PumpFor(50);
    F->Manager->SetCustomizing(true);
  }
  void TearDown() override {
    F->Manager->SetCustomizing(false);
    pointer_test::MoveTo(TPoint{5, 5});
    F.reset();
  }
  // The screen point at (DX, DY) from the top-left of a link's item rectangle.
  static TPoint At(TdxBarItemLink* ALink, int DX, int DY) {
    POINT p{ALink->ItemRect().Left + DX, ALink->ItemRect().Top + DY};
    ClientToScreen(ALink->BarControl()->Handle(), &p);
    return TPoint{p.x, p.y};
  }
  // Presses on From, drags through To, runs Extra while there, and releases
  // (Escape instead of releasing when Cancel): the whole drag as steps.
  void Drag(const TPoint& From, const TPoint& To, std::function<void()> Extra = {}, bool Cancel = false) {
    GSteps = {
        [From] { SendMouse(MOUSEEVENTF_MOVE, From); },
        [From] { SendMouse(MOUSEEVENTF_LEFTDOWN, From); },
        [From] { SendMouse(MOUSEEVENTF_MOVE, TPoint{From.X + 9, From.Y + 2}); },
        [To] { SendMouse(MOUSEEVENTF_MOVE, TPoint{To.X - 1, To.Y}); },
        [To] { SendMouse(MOUSEEVENTF_MOVE, To); },
        [] {},
        [this, Extra] {
          DraggingSeen = F->Manager->IsDragging();
          if (Extra) Extra();
        },
        [] {},
        [To] { SendMouse(MOUSEEVENTF_MOVE, To); },
        [this] { CursorSeen = GetCursor(); },
        [To, Cancel] {
          if (Cancel) {
            SendKey(VK_ESCAPE, false);
            SendKey(VK_ESCAPE, true);
          } else {
            SendMouse(MOUSEEVENTF_LEFTUP, To);
          }
        },
        [] {},
        [] {},
        [To, Cancel] {
          if (Cancel) SendMouse(MOUSEEVENTF_LEFTUP, To);
        },
        [] {},
    };
    GNextStep = 0;
    const UINT_PTR timer = SetTimer(nullptr, 0, 40, &RunStep);
    const DWORD start = GetTickCount();
    while (GNextStep < GSteps.size() && GetTickCount() - start < 5000) test_support::PumpFor(10);
    KillTimer(nullptr, timer);
    test_support::PumpFor(50);
    ASSERT_EQ(GNextStep, GSteps.size()) << "the steps ran";
    EXPECT_TRUE(DraggingSeen) << "the drag's loop was running";
    EXPECT_FALSE(F->Manager->IsDragging());
    EXPECT_NE(GetCapture(), F->Form->Handle()) << "the capture was let go";
  }
  static std::vector<TdxBarItem*> ItemsOf(TdxBar* ABar) {
    std::vector<TdxBarItem*> items;
    for (int i = 0; i < ABar->ItemLinks()->Count(); ++i) items.push_back(ABar->ItemLinks()->Links(i)->Item());
    return items;
  }
  std::unique_ptr<TDockFixture> F;
  TdxBar* A = nullptr;
  TdxBar* B = nullptr;
  bool DraggingSeen = false;
  HCURSOR CursorSeen = nullptr;
};

TEST_F(DragAndDropTest, ALinkDraggedToAnotherToolbarMoves) {
  const std::vector<TdxBarItem*> a = ItemsOf(A), b = ItemsOf(B);
  Drag(At(A->ItemLinks()->Links(1), 20, 11), At(B->ItemLinks()->Links(0), 30, 11));
  EXPECT_EQ(ItemsOf(A), (std::vector<TdxBarItem*>{a[0], a[2]}));
  EXPECT_EQ(ItemsOf(B), (std::vector<TdxBarItem*>{b[0], a[1], b[1]})) << "after the link under the right half";
  EXPECT_EQ(CursorSeen, GetCursorHandle(crdxBarDrag));
  EXPECT_TRUE(F->Manager->Modified());
}

TEST_F(DragAndDropTest, WithCtrlHeldTheLinkIsCopied) {
  const std::vector<TdxBarItem*> a = ItemsOf(A), b = ItemsOf(B);
  Drag(At(A->ItemLinks()->Links(0), 20, 11), At(B->ItemLinks()->Links(1), 8, 11),
       [] { SendKey(VK_CONTROL, false); });
  SendKey(VK_CONTROL, true);
  test_support::PumpFor(50);
  EXPECT_EQ(CursorSeen, GetCursorHandle(crdxBarDragCopy));
  EXPECT_EQ(ItemsOf(A), a) << "the source keeps its link";
  EXPECT_EQ(ItemsOf(B), (std::vector<TdxBarItem*>{b[0], a[0], b[1]})) << "before the link under the left half";
}

TEST_F(DragAndDropTest, ALinkDroppedOffEveryBarGoesAndItsNeighbourStartsTheGroup) {
  A->ItemLinks()->Links(1)->SetBeginGroup(true);
  test_support::PumpFor(50);
  const std::vector<TdxBarItem*> a = ItemsOf(A), b = ItemsOf(B);
  POINT middle{F->Form->ClientWidth() / 2, F->Form->ClientHeight() / 2};
  ClientToScreen(F->Form->Handle(), &middle);
  Drag(At(A->ItemLinks()->Links(1), 20, 11), TPoint{middle.x, middle.y});
  EXPECT_EQ(CursorSeen, GetCursorHandle(crdxBarDragNoDrop));
  ASSERT_EQ(ItemsOf(A), (std::vector<TdxBarItem*>{a[0], a[2]}));
  EXPECT_TRUE(A->ItemLinks()->Links(1)->BeginGroup()) << "the next link took the separator";
  EXPECT_EQ(ItemsOf(B), b);
}

TEST_F(DragAndDropTest, EscapeChangesNothing) {
  const std::vector<TdxBarItem*> a = ItemsOf(A), b = ItemsOf(B);
  F->Manager->SetModified(false);
  Drag(At(A->ItemLinks()->Links(1), 20, 11), At(B->ItemLinks()->Links(0), 30, 11), {}, true);
  EXPECT_EQ(ItemsOf(A), a);
  EXPECT_EQ(ItemsOf(B), b);
  EXPECT_FALSE(F->Manager->Modified());
}

TEST_F(DragAndDropTest, LosingTheCaptureEndsTheDragWithoutADrop) {
  const std::vector<TdxBarItem*> a = ItemsOf(A), b = ItemsOf(B);
  HWND other = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  Drag(At(A->ItemLinks()->Links(1), 20, 11), At(B->ItemLinks()->Links(0), 30, 11), [other] { SetCapture(other); });
  ReleaseCapture();
  DestroyWindow(other);
  EXPECT_EQ(ItemsOf(A), a);
  EXPECT_EQ(ItemsOf(B), b);
}

// Quit messages taken from the queue, whoever takes them.
int GQuitsTaken = 0;
LRESULT CALLBACK CountQuits(int Code, WPARAM WParam, LPARAM LParam) {
  if (Code == HC_ACTION && WParam == PM_REMOVE && reinterpret_cast<MSG*>(LParam)->message == WM_QUIT &&
      reinterpret_cast<MSG*>(LParam)->wParam == 7)
    ++GQuitsTaken;
  return CallNextHookEx(nullptr, Code, WParam, LParam);
}

TEST_F(DragAndDropTest, AQuitMessageEndsTheDragAndIsPostedAgain) {
  const std::vector<TdxBarItem*> a = ItemsOf(A), b = ItemsOf(B);
  GQuitsTaken = 0;
  HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, &CountQuits, nullptr, GetCurrentThreadId());
  Drag(At(A->ItemLinks()->Links(1), 20, 11), At(B->ItemLinks()->Links(0), 30, 11), [] { PostQuitMessage(7); });
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(GQuitsTaken, 2) << "the drag's loop took it and posted it again for the application's loop";
  EXPECT_EQ(ItemsOf(A), a);
  EXPECT_EQ(ItemsOf(B), b);
}

// Whether a drop leaves everything where it is, for the link under the
// pointer (relative to the dragged link 1 of 0..3), the group zone and the half.
TEST_F(DragAndDropTest, TheNoOpMoveTable) {
  TdxBar* bar = F->MakeBar({40, 40, 40, 40});
  TdxBarControl* control = F->Show(bar, dsTop, 0, 1);
  test_support::PumpFor(50);
  TdxBarItemLinks* links = bar->ItemLinks();
  TdxBarDragInfo* info = F->Manager->DragInfo();
  struct Case {
    int Over;  // -1: an empty spot of the bar
    bool BeginGroup, FirstPart, DraggedStartsGroup, OverStartsGroup;
    bool Want;
  };
  const Case cases[] = {
      {1, false, false, false, false, true},  {1, false, true, false, false, true},
      {1, true, false, false, false, true},   {1, true, true, false, false, false},
      {0, false, false, false, false, true},  {0, false, false, true, false, false},
      {0, true, false, false, false, false},  {0, false, true, false, false, false},
      {2, false, true, false, false, true},   {2, false, true, false, true, false},
      {2, true, true, false, true, true},     {2, false, false, false, false, false},
      {3, false, true, false, false, false},  {-1, false, false, false, false, true},
  };
  info->SetDraggedItem(links->Links(1)->Item());
  info->SetDraggedLink(links->Links(1));
  for (const Case& c : cases) {
    links->Links(1)->SetBeginGroup(c.DraggedStartsGroup);
    if (c.Over >= 0) links->Links(c.Over)->SetBeginGroup(c.Over == 1 ? c.DraggedStartsGroup : c.OverStartsGroup);
    info->SetOverForTest(control, c.Over >= 0 ? links->Links(c.Over) : nullptr, c.BeginGroup, c.FirstPart);
    EXPECT_EQ(info->IsNoOpMove(), c.Want) << "over " << c.Over << " group zone " << c.BeginGroup << " first part "
                                          << c.FirstPart << " dragged starts " << c.DraggedStartsGroup
                                          << " over starts " << c.OverStartsGroup;
    for (int i = 0; i < links->Count(); ++i) links->Links(i)->SetBeginGroup(false);
  }
  info->SetDraggedLink(nullptr);
  info->SetOverForTest(control, links->Links(2), false, false);
  EXPECT_FALSE(info->IsNoOpMove()) << "an item from the customization form always lands";
  info->SetOverForTest(nullptr, nullptr, false, false);
  info->SetDraggedItem(nullptr);
}

// The window under the pointer is looked up again once a window of the thread
// appears or goes: a pop-up shown over the toolbar takes the drop away from it.
TEST_F(DragAndDropTest, AWindowShownOverTheToolbarTakesItsPlaceUnderThePointer) {
  TdxBarDragInfo* info = F->Manager->DragInfo();
  TdxBarItemLink* target = A->ItemLinks()->Links(1);
  info->SetDraggedItem(A->ItemLinks()->Links(0)->Item());
  info->SetDraggedLink(A->ItemLinks()->Links(0));
  // No cursor or mark refresh: this drag has no loop and no cursor of its own to go back to.
  info->LockUpdates();
  const TPoint first = At(target, 5, 5), second = At(target, 30, 5);
  SetCursorPos(second.X, second.Y);
  info->UpdateDragOver(first);
  EXPECT_EQ(info->OverBarControl(), A->GetBarControl());
  EXPECT_EQ(info->OverLink(), target);
  // A static control answers the hit test only with SS_NOTIFY; without it the pointer goes through.
  HWND cover = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE | SS_NOTIFY,
                               first.X - 4, first.Y - 4, 60, 24, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(cover, nullptr);
  info->UpdateDragOver(second);
  EXPECT_EQ(info->OverBarControl(), nullptr) << "the pop-up covers the toolbar there";
  EXPECT_EQ(info->OverLink(), nullptr);
  DestroyWindow(cover);
  info->UpdateDragOver(first);
  EXPECT_EQ(info->OverBarControl(), A->GetBarControl()) << "the toolbar is found again once the pop-up goes";
  info->SetOverForTest(nullptr, nullptr, false, false);
  info->SetDraggedLink(nullptr);
  info->SetDraggedItem(nullptr);
}

// The mark over a patterned surface, drawn in both directions and at both
// ends: the first drawing changes exactly its pixels, the second restores all.
TEST(DragInsertionMark, DrawnTwiceLeavesThePixelsAsTheyWere) {
  TcxBitmap32 surface(60, 40, false);
  HDC dc = surface.Canvas()->Handle();
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) SetPixel(dc, x, y, RGB(x * 4, y * 6, (x * y) & 255));
  const vamire_test::Capture before = vamire_test::CaptureDC(dc, 0, 0, 60, 40);
  struct Case {
    bool Vertical, FirstPart;
    int Changed;
  };
  // A vertical mark: 6 + 4 + 2 x 26 + 4 + 6 pixels in a rectangle 30 high; a horizontal one: 2 x 36 across 40.
  for (const Case& c : {Case{false, true, 72}, Case{false, false, 72}, Case{true, true, 92}, Case{true, false, 92}}) {
    SCOPED_TRACE(testing::Message() << "vertical " << c.Vertical << " first " << c.FirstPart);
    const TRect r{10, 5, 50, 35};
    TdxBarDragInfo::DrawInsertionMark(dc, r, c.Vertical, c.FirstPart);
    const vamire_test::Capture once = vamire_test::CaptureDC(dc, 0, 0, 60, 40);
    size_t changed = 0;
    for (size_t i = 0; i < once.Pixels.size(); ++i) changed += once.Pixels[i] != before.Pixels[i];
    EXPECT_EQ(changed, size_t(c.Changed));
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN) << "the raster operation is back to copy";
    TdxBarDragInfo::DrawInsertionMark(dc, r, c.Vertical, c.FirstPart);
    EXPECT_EQ(vamire_test::CaptureDC(dc, 0, 0, 60, 40).Pixels, before.Pixels);
  }
}

}  // namespace
