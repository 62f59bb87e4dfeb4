// Dragging links while the bars are customized, under the real pointer: a move
// to another toolbar, a copy with Ctrl, a drop off every bar, Escape; the
// no-op table and the insertion mark that its second drawing erases.
#include <functional>

#include "docking_test_support.h"
#include "dxBarButtons_win.h"
#include "dxBarSubMenu_win.h"
#include "dxBarDragInfo_win.h"
#include "support/TestPrefix.h"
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
    AddLinks();
    F->Show(A, dsTop);
    F->Show(B, dsBottom);
    test_support::PumpFor(50);
    F->Manager->SetCustomizing(true);
  }
  // Links the bars get before they show.
  virtual void AddLinks() {}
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
    DragAlong(From, {}, [To] { return To; }, std::move(Extra), Cancel);
  }
  // The same through the points of Via, each stayed on a while (a menu may
  // open there); the points are taken when the pointer gets to them, so they
  // may lie in a window the drag itself opens.
  using TPointAt = std::function<TPoint()>;
  void DragAlong(const TPoint& From, const std::vector<TPointAt>& Via, const TPointAt& ToAt,
                 std::function<void()> Extra = {}, bool Cancel = false) {
    GSteps = {
        [From] { SendMouse(MOUSEEVENTF_MOVE, From); },
        [From] { SendMouse(MOUSEEVENTF_LEFTDOWN, From); },
        [From] { SendMouse(MOUSEEVENTF_MOVE, TPoint{From.X + 9, From.Y + 2}); },
    };
    for (const TPointAt& at : Via) {
      GSteps.push_back([at] { SendMouse(MOUSEEVENTF_MOVE, at()); });
      GSteps.push_back([] {});
      GSteps.push_back([] {});
    }
    auto to = std::make_shared<TPoint>();
    GSteps.push_back([to, ToAt] {
      *to = ToAt();
      SendMouse(MOUSEEVENTF_MOVE, TPoint{to->X - 1, to->Y});
    });
    std::vector<std::function<void()>> rest = {
        [to] { SendMouse(MOUSEEVENTF_MOVE, *to); },
        [] {},
        [this, Extra] {
          DraggingSeen = F->Manager->IsDragging();
          if (Extra) Extra();
        },
        [] {},
        [to] { SendMouse(MOUSEEVENTF_MOVE, *to); },
        [this] { CursorSeen = GetCursor(); },
        [to, Cancel] {
          if (Cancel) {
            SendKey(VK_ESCAPE, false);
            SendKey(VK_ESCAPE, true);
          } else {
            SendMouse(MOUSEEVENTF_LEFTUP, *to);
          }
        },
        [] {},
        [] {},
        [to, Cancel] {
          if (Cancel) SendMouse(MOUSEEVENTF_LEFTUP, *to);
        },
        [] {},
    };
    GSteps.insert(GSteps.end(), rest.begin(), rest.end());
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
  TdxBarItemLink *selectedOnA = nullptr, *selectedOnB = nullptr, *over = B->ItemLinks()->Links(0);
  TdxBarItemControl *recorded = nullptr, *overControl = nullptr;
  Drag(At(A->ItemLinks()->Links(1), 20, 11), At(over, 30, 11), [&] {
    selectedOnA = A->GetBarControl()->SelectedLink();
    selectedOnB = B->GetBarControl()->SelectedLink();
    recorded = F->Manager->SelectedItemControl;
    overControl = over->Control();
  });
  // Over the other toolbar its link is the one selected: the pressed one lets go.
  EXPECT_EQ(selectedOnA, nullptr) << "one link selected across the bars";
  EXPECT_EQ(selectedOnB, over);
  EXPECT_EQ(recorded, overControl);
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

// A sub-item on a toolbar with a menu of buttons ("New", "Open", "Save"; the
// last one a sub-item "Recent" holding "One" when Nested).
class DragIntoMenuTest : public DragAndDropTest {
 protected:
  void AddLinks() override {
    File = AddSubItem(A->ItemLinks(), L"File");
    for (const wchar_t* caption : {L"New", L"Open", L"Save"}) AddButton(File->ItemLinks(), caption);
    Recent = AddSubItem(File->ItemLinks(), L"Recent");
    AddButton(Recent->ItemLinks(), L"One");
  }
  TdxBarSubItem* AddSubItem(TdxBarItemLinks* ALinks, const String& ACaption) {
    auto* item = new TdxBarSubItem(F->Form);
    item->SetCaption(ACaption);
    item->SetCategory(0);
    ALinks->AddItem(item);
    return item;
  }
  void AddButton(TdxBarItemLinks* ALinks, const String& ACaption) {
    auto* item = new TdxBarButton(F->Form);
    item->SetCaption(ACaption);
    item->SetCategory(0);
    ALinks->AddItem(item);
  }
  static std::vector<String> CaptionsOf(TdxBarItemLinks* ALinks) {
    std::vector<String> captions;
    for (int i = 0; i < ALinks->Count(); ++i) captions.push_back(ALinks->Links(i)->Item()->Caption());
    return captions;
  }
  // The screen point DX from a row's left, Quarter quarters of its height
  // down, once its menu is open (nowhere before).
  static TPointAt InMenu(TdxBarSubItem* ASubItem, int AIndex, int DX, int Quarter) {
    return [ASubItem, AIndex, DX, Quarter] {
      TdxBarItemLink* link = ASubItem->ItemLinks()->Links(AIndex);
      if (!link->BarControl() || !link->BarControl()->HandleAllocated()) return TPoint{0, 0};
      return At(link, DX, (link->ItemRect().Bottom - link->ItemRect().Top) * Quarter / 4);
    };
  }
  static TPointAt OnLink(TdxBarItemLink* ALink, int DX, int DY) {
    return [ALink, DX, DY] { return At(ALink, DX, DY); };
  }
  // Pixels that differ between the window with its mark erased (drawn once
  // more) and the window painted afresh: a paint after the mark was drawn
  // leaves them. The mark is drawn again afterwards, as the drag expects it.
  static int StaleMarkPixels(HWND AWindow, const TdxBarDragInfo& AInfo) {
    RECT client{};
    GetClientRect(AWindow, &client);
    HDC dc = GetDC(AWindow);
    TdxBarDragInfo::DrawInsertionMark(dc, AInfo.LineRect(), AInfo.LineVertical(), AInfo.LineFirstPart());
    const vamire_test::Capture erased = vamire_test::CaptureDC(dc, 0, 0, client.right, client.bottom);
    RedrawWindow(AWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    const vamire_test::Capture fresh = vamire_test::CaptureDC(dc, 0, 0, client.right, client.bottom);
    TdxBarDragInfo::DrawInsertionMark(dc, AInfo.LineRect(), AInfo.LineVertical(), AInfo.LineFirstPart());
    ReleaseDC(AWindow, dc);
    int stale = 0;
    for (size_t i = 0; i < erased.Pixels.size(); ++i) stale += erased.Pixels[i] != fresh.Pixels[i];
    return stale;
  }
  int MarkLeftStale = -1;
  bool MenuOpen(TdxBarSubItem* ASubItem) const {
    TCustomdxBarControl* menu = ASubItem->ItemLinks()->BarControl();
    return menu && menu->HandleAllocated() && IsWindowVisible(menu->Handle());
  }
  TdxBarSubItem* File = nullptr;
  TdxBarSubItem* Recent = nullptr;
};

// A command dragged onto a sub-item opens its menu, the insertion mark shows
// between its rows, and the release puts the command there; a sub-item in the
// menu opens its own menu the same way. A menu whose sub-item refuses
// customizing takes no drop, and Escape leaves every menu as it was.
TEST_F(DragIntoMenuTest, ALinkDraggedOverASubItemOpensItsMenuAndDropsIntoIt) {
  enum TWay { Drop, NoAllowCustomizing, Escape };
  const struct {
    const char* What;
    TWay Way;
    bool Nested;  // on through "Recent" into its menu
    int Row, Quarter;  // where the release happens: the row of the last menu and the quarter of its height
    std::vector<String> WantFile, WantRecent;
    TCursor WantCursor;
    int WantB;
  } cases[] = {
      {"below Open", Drop, false, 1, 3, {L"New", L"Open", L"Print", L"Save", L"Recent"}, {L"One"}, crdxBarDrag, 1},
      {"above New", Drop, false, 0, 1, {L"Print", L"New", L"Open", L"Save", L"Recent"}, {L"One"}, crdxBarDrag, 1},
      {"into Recent's menu", Drop, true, 0, 1, {L"New", L"Open", L"Save", L"Recent"}, {L"Print", L"One"}, crdxBarDrag,
       1},
      {"a menu refusing customizing", NoAllowCustomizing, false, 1, 3, {L"New", L"Open", L"Save", L"Recent"},
       {L"One"}, crdxBarDragNoDrop, 1},
      {"Escape", Escape, true, 0, 3, {L"New", L"Open", L"Save", L"Recent"}, {L"One"}, crdxBarDrag, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    if (&c != &cases[0]) {
      TearDown();
      SetUp();
    }
    B->ItemLinks()->Links(0)->Item()->SetCaption(L"Print");
    if (c.Way == NoAllowCustomizing) File->AllowCustomizing = false;
    TdxBarDragInfo* info = F->Manager->DragInfo();
    TdxBarSubItem* target = c.Nested ? Recent : File;
    std::vector<TPointAt> via{OnLink(A->ItemLinks()->Links(3), 10, 10)};
    if (c.Nested) via.push_back(InMenu(File, 3, 30, 2));
    bool open = false, lineShown = false, rowSelected = false, openerKept = false;
    MarkLeftStale = c.Way == NoAllowCustomizing ? 0 : -1;
    DragAlong(At(B->ItemLinks()->Links(0), 20, 11), via, InMenu(target, c.Row, 30, c.Quarter), [&] {
      open = MenuOpen(target);
      TCustomdxBarControl* menu = target->ItemLinks()->BarControl();
      lineShown = info->LineVisible() && info->OverBarControl() == menu;
      // The row under the pointer is the selected one, for its menu and for the
      // manager, and the menu that opened a nested one keeps its opener's row.
      TdxBarItemLink* over = info->OverLink();
      rowSelected = over && menu && menu->SelectedLink() == over && F->Manager->SelectedItemControl == over->Control();
      openerKept = !c.Nested || File->ItemLinks()->BarControl()->SelectedLink() == File->ItemLinks()->Links(3);
      if (lineShown) MarkLeftStale = StaleMarkPixels(target->ItemLinks()->BarControl()->Handle(), *info);
      if (&c != &cases[0] && &c != &cases[2]) return;
      // The toolbar and the open menus as the user sees them, mark included: each
      // window read from its own DC (a repaint would take the mark away, and
      // Wine may not have put the mark on the screen yet).
      RECT area{};
      std::vector<HWND> windows{A->GetBarControl()->Handle()};
      GetWindowRect(windows[0], &area);
      for (TdxBarSubItem* item : {File, Recent})
        if (MenuOpen(item)) windows.push_back(item->ItemLinks()->BarControl()->Handle());
      for (HWND window : windows) {
        RECT r{};
        GetWindowRect(window, &r);
        UnionRect(&area, &area, &r);
      }
      HDC screen = GetDC(nullptr), shot = CreateCompatibleDC(screen);
      void* bits = nullptr;
      HBITMAP bitmap = vamire_test::CreateTopDownDib(screen, area.right - area.left, area.bottom - area.top, &bits);
      HGDIOBJ old = SelectObject(shot, bitmap);
      BitBlt(shot, 0, 0, area.right - area.left, area.bottom - area.top, screen, area.left, area.top, SRCCOPY);
      for (HWND window : windows) {
        RECT r{};
        GetWindowRect(window, &r);
        HDC dc = GetWindowDC(window);
        BitBlt(shot, r.left - area.left, r.top - area.top, r.right - r.left, r.bottom - r.top, dc, 0, 0, SRCCOPY);
        ReleaseDC(window, dc);
      }
      EXPECT_TRUE(vamire_test::CaptureDC(shot, 0, 0, area.right - area.left, area.bottom - area.top)
                      .SavePng(std::wstring(c.Nested ? L"bars_drag_into_submenu" : L"bars_drag_into_menu") +
                               (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") + L".png"));
      SelectObject(shot, old);
      DeleteObject(bitmap);
      DeleteDC(shot);
      ReleaseDC(nullptr, screen);
    }, c.Way == Escape);
    EXPECT_TRUE(open) << "the sub-item under the pointer opened its menu";
    EXPECT_EQ(lineShown, c.Way != NoAllowCustomizing) << "the insertion mark in the menu";
    EXPECT_EQ(MarkLeftStale, 0) << "the mark lay over the menu as it is painted now";
    EXPECT_EQ(rowSelected, c.Way != NoAllowCustomizing) << "the row under the pointer is selected under the mark";
    EXPECT_TRUE(openerKept) << "the outer menu keeps the row whose menu is open";
    EXPECT_EQ(CursorSeen, GetCursorHandle(c.WantCursor));
    EXPECT_EQ(CaptionsOf(File->ItemLinks()), c.WantFile);
    EXPECT_EQ(CaptionsOf(Recent->ItemLinks()), c.WantRecent);
    EXPECT_EQ(B->ItemLinks()->Count(), c.WantB);
  }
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
