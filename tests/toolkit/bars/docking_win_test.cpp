// Docked toolbars: the thread hooks the managers install, the zones and rows
// of dock controls, the row layout, dock sizes, the toolbar's own layout and
// sizes, its separators, and its keyboard and activation chain.
#include "docking_test_support.h"
#include "dxBarDragInfo_win.h"
#include "support/WindowCapture.h"

namespace {

using namespace bars_test;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// --- Hooks ---------------------------------------------------------------------------------

// The hooks wait for a window that can take input: managers on forms never
// shown set none; the first form shown sets them once, the last manager to
// leave removes them.
TEST(BarHooks, TwoManagersInstallTheHooksOnceShownAndTheLastRemovesThem) {
  ASSERT_EQ(dxBarManagerCount(), 0);
  EXPECT_EQ(dxBarKeyboardHook(), nullptr);
  THostForm* a = MakeForm();
  THostForm* b = MakeForm();
  auto* first = new TdxBarManager(a);
  auto* second = new TdxBarManager(b);
  EXPECT_EQ(dxBarKeyboardHook(), nullptr) << "no form shown";
  EXPECT_EQ(dxBarMouseHook(), nullptr);
  a->Show();
  const HHOOK keyboard = dxBarKeyboardHook(), mouse = dxBarMouseHook();
  EXPECT_NE(keyboard, nullptr);
  EXPECT_NE(mouse, nullptr);
  // Every message sent in the thread would pass it: the managers hook their own windows instead.
  EXPECT_EQ(dxBarCallWndProcHook(), nullptr);
  b->Show();
  EXPECT_EQ(dxBarKeyboardHook(), keyboard);
  EXPECT_EQ(dxBarMouseHook(), mouse);
  EXPECT_EQ(dxBarCallWndProcHook(), nullptr);
  first->Free();
  EXPECT_EQ(dxBarKeyboardHook(), keyboard) << "one manager is left";
  second->Free();
  EXPECT_EQ(dxBarKeyboardHook(), nullptr);
  EXPECT_EQ(dxBarMouseHook(), nullptr);
  EXPECT_EQ(dxBarCallWndProcHook(), nullptr);
  a->Free();
  b->Free();
}

// A manager made on a form already on screen sets them at once; one made
// again after the last went waits again for a window shown.
TEST(BarHooks, AManagerOnAShownFormSetsTheHooksAtOnce) {
  ASSERT_EQ(dxBarManagerCount(), 0);
  THostForm* shown = MakeForm();
  shown->Show();
  EXPECT_EQ(dxBarKeyboardHook(), nullptr) << "no manager, no hooks";
  auto* manager = new TdxBarManager(shown);
  EXPECT_NE(dxBarKeyboardHook(), nullptr);
  EXPECT_NE(dxBarMouseHook(), nullptr);
  manager->Free();
  EXPECT_EQ(dxBarKeyboardHook(), nullptr);
  THostForm* hidden = MakeForm();
  manager = new TdxBarManager(hidden);
  EXPECT_EQ(dxBarKeyboardHook(), nullptr) << "its form is hidden";
  // A system window takes the activation: no window of ours hears it.
  HWND plain = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 500, 60, 80, 40, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  SetActiveWindow(plain);
  EXPECT_EQ(dxBarKeyboardHook(), nullptr) << "a window of ours lost the activation";
  // A form without a manager taking the activation may take keys for one (the main form's shortcuts).
  SetActiveWindow(shown->Handle());
  EXPECT_NE(dxBarKeyboardHook(), nullptr);
  DestroyWindow(plain);
  manager->Free();
  hidden->Free();
  shown->Free();
}

// A drag reads the thread's window changes (its hit-test cache): the
// call-window hook that counts them is there for the drag's length only.
TEST(BarHooks, TheWindowLayoutIsCountedForTheLengthOfADrag) {
  TDockFixture f;
  TdxBarControl* bar = f.Show(f.MakeBar({40, 40}), dsTop);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(dxBarWindowLayoutStamp(), 0u) << "no drag, no count";
  TdxBarDragInfo* info = f.Manager->DragInfo();
  TdxBarItemLink* link = bar->ItemLinks()->Links(0);
  info->BeginDrag(link->Item(), link);
  EXPECT_NE(dxBarCallWndProcHook(), nullptr);
  const unsigned before = dxBarWindowLayoutStamp();
  EXPECT_NE(before, 0u);
  HWND popup = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  ShowWindow(popup, SW_SHOWNOACTIVATE);
  EXPECT_NE(dxBarWindowLayoutStamp(), before) << "a window made and shown during the drag";
  DestroyWindow(popup);
  info->EndDrag();
  EXPECT_EQ(dxBarCallWndProcHook(), nullptr);
  EXPECT_EQ(dxBarWindowLayoutStamp(), 0u);
}

// The keyboard hook asked directly (as an edit inside a bar asks) answers 1
// only for a key it would consume; a peeked key and an input-method key pass.
TEST(BarHooks, TheKeyboardHookConsumesKeysOnlyForAnActiveToolbar) {
  TDockFixture f;
  TdxBarControl* bar = f.Show(f.MakeBar({40, 40, 40}), dsTop);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(CallKeyboardHookDirectly(VK_RIGHT, 0), 0) << "no toolbar is active";
  bar->TakeFocus(nullptr);
  ASSERT_EQ(GetActiveBarControl(), bar);
  EXPECT_EQ(KeyboardHookProc(HC_NOREMOVE, VK_RIGHT, 0), 0) << "a peeked key is left alone";
  EXPECT_EQ(CallKeyboardHookDirectly(VK_PROCESSKEY, 0), 0);
  EXPECT_EQ(bar->SelectedLink(), bar->Bar()->ItemLinks()->Links(0));
  EXPECT_EQ(CallKeyboardHookDirectly(VK_RIGHT, 0), 1);
  EXPECT_EQ(bar->SelectedLink(), bar->Bar()->ItemLinks()->Links(1)) << "the key reached the toolbar";
  EXPECT_EQ(CallKeyboardHookDirectly(VK_RIGHT, LPARAM(0xC0000001)), 1) << "its release is consumed too";
  EXPECT_EQ(CallKeyboardHookDirectly(VK_ESCAPE, 0), 1);
  EXPECT_EQ(GetActiveBarControl(), nullptr) << "Escape ended the chain";
  SetdxBarMDIButtonPressed(true);
  EXPECT_EQ(CallKeyboardHookDirectly('A', 0), 1) << "every key while an MDI button is held";
  SetdxBarMDIButtonPressed(false);
}

// --- Zones and rows ------------------------------------------------------------------------

struct TZoneCase {
  TdxBarDockingStyle Style;
  int Offset;  // into row 0, across the dock
  int Row;
  bool NewRow;
};

// Row 0 is 26 pixels (a 22-pixel button and the standard look's borders);
// the docking zone is 23: the 5-pixel band starts 9 pixels into the row on an
// origin dock and ends 9 pixels before its end on a far-edge dock.
TEST(DockZones, ThePointAcrossTheDockPicksTheRowOrANewOne) {
  const TZoneCase cases[] = {
      {dsTop, 0, 0, false},    {dsTop, 8, 0, false},    {dsTop, 9, 1, true},     {dsTop, 13, 1, true},
      {dsTop, 14, 1, false},   {dsTop, 25, 1, false},   {dsTop, -1, 0, false},   {dsTop, -12, 0, true},
      {dsTop, 40, 2, true},    {dsBottom, 0, 0, false}, {dsBottom, 11, 0, false}, {dsBottom, 12, 1, true},
      {dsBottom, 16, 1, true}, {dsBottom, 17, 1, false},
  };
  for (const TZoneCase& c : cases) {
    TDockFixture f;
    TdxBarControl* first = f.Show(f.MakeBar({40}), c.Style);
    TdxBarControl* second = f.Show(f.MakeBar({40}), c.Style, 0, 1);
    TdxDockControl* dock = f.Dock(c.Style);
    ASSERT_EQ(dock->GetRowCount(), 2) << "the second bar got a row of its own";
    const TRect row0 = dock->GetRowRect(0);
    ASSERT_EQ(row0.Bottom - row0.Top, first->Height());
    ASSERT_EQ(first->Height(), 26);
    (void)second;
    bool newRow = false;
    const int row = dock->GetRowAtPoint(dock->ClientToScreen(TPoint{100, row0.Top + c.Offset}), newRow);
    EXPECT_EQ(row, c.Row) << int(c.Style) << " offset " << c.Offset;
    EXPECT_EQ(newRow, c.NewRow) << int(c.Style) << " offset " << c.Offset;
  }
}

TEST(DockZones, DroppingNineToThirteenPixelsIntoRowZeroMakesARowBetween) {
  TDockFixture f;
  f.Show(f.MakeBar({40}), dsTop);
  f.Show(f.MakeBar({40}), dsTop, 0, 1);
  TdxDockControl* dock = f.Dock(dsTop);
  TdxBarControl* third = f.Show(f.MakeBar({40}), dsNone);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->GetDockControl(), nullptr) << "a floating bar is in no dock";
  TdxBar* bar = f.MakeBar({30});
  TdxBarControl* dropped = f.Show(bar, dsTop);
  dock->MoveBarControl(dropped, dock->ClientToScreen(TPoint{200, 11}));
  ASSERT_EQ(dock->GetRowCount(), 3);
  EXPECT_EQ(dock->Row(1)->GetColCount(), 1);
  EXPECT_EQ(dock->Row(1)->GetCol(0)->BarControl(), dropped);
  EXPECT_TRUE(bar->OneOnRow());
  EXPECT_EQ(bar->Row(), 1);
}

// A toolbar placed while locked goes to its bar's Row: past the last row it
// joins the last one, unless it wants a row of its own.
TEST(DockZones, ARowPastTheLastJoinsTheLastUnlessOneOnRow) {
  for (const bool oneOnRow : {false, true}) {
    TDockFixture f;
    f.Show(f.MakeBar({40}), dsTop);
    f.Show(f.MakeBar({40}), dsTop, 0, 1);
    TdxDockControl* dock = f.Dock(dsTop);
    TdxBar* bar = f.MakeBar({30});
    TdxBarControl* control = f.Show(bar, dsTop);
    f.RedockLocked(bar, 10, oneOnRow, TPoint{300, 0});
    EXPECT_EQ(dock->GetRowCount(), oneOnRow ? 3 : 2);
    int row = -1, col = -1;
    ASSERT_TRUE(dock->FindColumn(control, row, col));
    EXPECT_EQ(row, oneOnRow ? 2 : 1);
    EXPECT_EQ(bar->Row(), row);
  }
}

// While a form's bars get their windows at their stored rows, missing rows are
// made: a bar stored in row 3 of an empty dock lies in the fourth row.
TEST(DockZones, InsideTheRestoringLockMissingRowsAreMade) {
  TDockFixture f;
  f.Show(f.MakeBar({40}), dsTop);
  TdxDockControl* dock = f.Dock(dsTop);
  TdxBar* bar = f.MakeBar({30});
  TdxBarControl* control = f.Show(bar, dsTop);
  f.Manager->SetRestoringHiddenBars(true);
  f.RedockLocked(bar, 3, true, TPoint{0, 0});
  f.Manager->SetRestoringHiddenBars(false);
  ASSERT_EQ(dock->GetRowCount(), 4);
  int row = -1, col = -1;
  ASSERT_TRUE(dock->FindColumn(control, row, col));
  EXPECT_EQ(row, 3);
  EXPECT_EQ(dock->Row(1)->GetColCount(), 0) << "the rows between stay empty";
  dock->RealignBars();
  EXPECT_EQ(dock->GetRowsSize(), 2 * 26) << "empty rows take no room";
}

// Setting a shown bar's Row moves it between the rows of its dock: a row past
// the last is one new row (all the missing ones inside the manager's lock,
// and the last unlock drops those left empty), the row it leaves goes when
// left empty, and every bar of the dock reads the row it stands in. A (row 0), B (row 1) and C, in row 1 beside B or alone in
// row 2, in the top dock of a real form.
TEST(DockZones, SettingRowMovesTheBarBetweenTheDocksRows) {
  struct {
    const char* Name;
    bool CAlone, Locked;
    char Mover;
    int Value;
    int Rows;         // the dock's rows afterwards
    int MoverRow;     // the row the moved bar stands in
    int ARow, BRow;   // and the others
  } cases[] = {
      {"past the last", false, false, 'C', 10, 3, 2, 0, 1},
      {"past the last, locked", false, true, 'C', 10, 3, 2, 0, 1},
      {"into the first", false, false, 'C', 0, 2, 0, 0, 1},
      {"leaving a row alone", true, false, 'C', 0, 2, 0, 0, 1},
      {"the first row left empty", false, false, 'A', 1, 1, 0, 0, 0},
      {"its own row again", false, false, 'B', 1, 2, 1, 0, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Name);
    TDockFixture f;
    TdxBar* a = f.MakeBar({40});
    TdxBar* b = f.MakeBar({40});
    TdxBar* c = f.MakeBar({30});
    f.Show(a, dsTop);
    f.Show(b, dsTop, 0, 1);
    TdxDockControl* dock = f.Dock(dsTop);
    TdxBarControl* control = f.Show(c, dsTop, 0, 1);
    dock->MoveBarControl(control, dock->ClientToScreen(k.CAlone ? TPoint{0, 60} : TPoint{200, 30}));
    ASSERT_EQ(dock->GetRowCount(), k.CAlone ? 3 : 2);
    ASSERT_EQ(c->Row(), k.CAlone ? 2 : 1);
    TdxBar* mover = k.Mover == 'A' ? a : k.Mover == 'B' ? b : c;
    if (k.Locked) f.Manager->LockUpdate();
    mover->SetRow(k.Value);
    if (k.Locked) {
      EXPECT_EQ(dock->GetRowCount(), k.Value + 1) << "every missing row while locked";
      EXPECT_EQ(mover->Row(), k.Value);
      f.Manager->UnlockUpdate();
    }
    Pump();
    EXPECT_EQ(dock->GetRowCount(), k.Rows);
    int row = -1, col = -1;
    auto* moved = static_cast<TdxBarControl*>(mover->GetBarControl());
    ASSERT_TRUE(dock->FindColumn(moved, row, col));
    EXPECT_EQ(row, k.MoverRow);
    EXPECT_EQ(mover->Row(), k.MoverRow);
    EXPECT_EQ(dock->RowOfBar(mover), dock->Row(k.MoverRow));
    EXPECT_EQ(a->Row(), k.ARow);
    EXPECT_EQ(b->Row(), k.BRow);
    EXPECT_EQ(moved->Top(), dock->GetRowRect(k.MoverRow).Top) << "the window stands in its row";
    for (int r = 0; r < dock->GetRowCount(); ++r)
      EXPECT_EQ(dock->Row(r)->GetColCount() == 1, dock->Row(r)->GetColCount() > 0 && dock->Row(r)->GetCol(0)
                                                                                        ->BarControl()
                                                                                        ->Bar()
                                                                                        ->OneOnRow())
          << "row " << r;
  }
}

// A placed dock control travels in a form file with its manager and its own
// sunken border and colour; a bar put on it docks there.
TEST(DockZones, APlacedDockReadFromAFormFile) {
  THostForm* form = TCustomForm::Create<THostForm>(nullptr);
  const String text =
      L"object Host: THostForm\n  Width = 400\n  Height = 300\n"
      L"  object Bars: TdxBarManager\n    Categories.Strings = (\n      'Default')\n"
      L"    Categories.ItemsVisibles = (\n      2)\n    Categories.Visibles = (\n      True)\n  end\n"
      L"  object Dock: TdxBarDockControl\n    Align = dalBottom\n    BarManager = Bars\n"
      L"    Color = clRed\n    ParentColor = False\n    SunkenBorder = True\n    UseOwnColor = True\n"
      L"    UseOwnSunkenBorder = True\n  end\nend\n";
  ASSERT_EQ(ReadFormText(text, form), String());
  auto* dock = dynamic_cast<TdxBarDockControl*>(form->FindComponent(L"Dock"));
  auto* manager = dynamic_cast<TdxBarManager*>(form->FindComponent(L"Bars"));
  ASSERT_NE(dock, nullptr);
  EXPECT_EQ(dock->BarManager(), manager);
  EXPECT_EQ(dock->DockAlign(), dalBottom);
  EXPECT_EQ(dock->DockingStyle(), dsBottom);
  EXPECT_TRUE(dock->SunkenBorder());
  EXPECT_FALSE(manager->SunkenBorder());
  EXPECT_EQ(dock->Color(), clRed);
  form->HandleNeeded();
  RegisterFixedKind();
  TdxBar* bar = manager->Bars()->Add();
  auto* item = new TFixedItem(form);
  item->SetCategory(0);
  bar->ItemLinks()->AddItem(item);
  bar->SetDockControl(dock);
  bar->SetVisible(true);
  ASSERT_NE(bar->GetBarControl(), nullptr);
  EXPECT_EQ(bar->GetBarControl()->DockControl(), dock);
  EXPECT_EQ(bar->GetBarControl()->DockingStyle(), dsBottom);
  EXPECT_EQ(dock->Height(), 26 + 2) << "the row and the sunken border";
  const String written = WriteFormText(form);
  EXPECT_NE(written.find(L"Align = dalBottom"), String::npos) << UTF8Encode(written);
  EXPECT_NE(written.find(L"SunkenBorder = True"), String::npos);
  form->Free();
}

TEST(DockZones, AWholeRowBarStaysAloneInItsRow) {
  TDockFixture f;
  TdxBar* menu = f.MakeBar({40, 40});
  menu->SetWholeRow(true);
  f.Show(menu, dsTop);
  TdxBarControl* other = f.Show(f.MakeBar({40}), dsTop, 300, 0);
  TdxDockControl* dock = f.Dock(dsTop);
  ASSERT_EQ(dock->GetRowCount(), 2);
  int row = -1, col = -1;
  ASSERT_TRUE(dock->FindColumn(other, row, col));
  EXPECT_EQ(row, 0) << "a new row before the whole-row bar";
  EXPECT_EQ(dock->Row(1)->GetColCount(), 1);
  EXPECT_EQ(menu->GetBarControl()->Width(), dock->ClientWidth()) << "the whole row is the bar's";
}

TEST(DockZones, DockingLeftTakesTheBarOffAPlacedDock) {
  TDockFixture f;
  auto* placed = new TdxBarDockControl(f.Form);
  placed->SetParent(f.Form);
  placed->SetBarManager(f.Manager);
  TdxBar* bar = f.MakeBar({40, 40});
  bar->SetDockControl(placed);
  bar->SetVisible(true);
  ASSERT_NE(bar->GetBarControl(), nullptr);
  EXPECT_EQ(bar->GetBarControl()->DockControl(), placed);
  EXPECT_EQ(placed->Height(), bar->GetBarControl()->Height());
  bar->SetDockingStyle(dsLeft);
  EXPECT_EQ(bar->DockControl(), nullptr);
  EXPECT_EQ(bar->GetBarControl()->DockControl(), f.Dock(dsLeft));
  EXPECT_EQ(placed->GetRowCount(), 0);
  EXPECT_EQ(placed->Height(), 0) << "an empty placed dock is nothing thick at run time";
  placed->SetDesigning(true);
  placed->UpdateSize();
  EXPECT_EQ(placed->Height(), 3) << "at design time it stays visible";
  placed->SetAllowZeroSizeInDesignTime(true);
  EXPECT_EQ(placed->Height(), 0);
}

// Placing a bar where it already is changes nothing and tells nobody: a
// form-edge dock named as the dock is the bar's style, and a bar in a placed
// dock has that dock's style. Only a real change is told, once.
TEST(DockZones, DockingABarWhereItIsTellsNothing) {
  TDockFixture f;
  auto* placed = new TdxBarDockControl(f.Form);
  placed->SetParent(f.Form);
  placed->SetAlign(alLeft);
  placed->SetBarManager(f.Manager);
  TdxBar* edge = f.MakeBar({40, 40});
  f.Show(edge, dsTop);
  TdxBar* inPlaced = f.MakeBar({40, 40});
  inPlaced->SetDockControl(placed);
  inPlaced->SetVisible(true);
  ASSERT_NE(inPlaced->GetBarControl(), nullptr);
  EXPECT_EQ(inPlaced->DockingStyle(), dsLeft) << "the style of the dock it stands in";
  dxBarEdgeDock(f.Manager, dsLeft);
  int told = 0;
  struct TCounter {
    int* Count;
    void Docking(TdxBarManager*, TdxBar*) { ++*Count; }
  } counter{&told};
  f.Manager->OnBarDockingStyleChange = TdxBarEvent(&counter, &TCounter::Docking);
  const struct {
    const char* What;
    TdxBar* Bar;
    TdxBarDockingStyle Style;
    TObject* Dock;
    TObject* ExpectedDock;
    TdxBarDockingStyle ExpectedStyle;
    int Told;
  } cases[] = {
      {"its form edge named", edge, dsTop, f.Dock(dsTop), nullptr, dsTop, 0},
      {"its style alone", edge, dsTop, nullptr, nullptr, dsTop, 0},
      {"its placed dock named", inPlaced, dsLeft, placed, placed, dsLeft, 0},
      {"the form edge of its style", inPlaced, dsLeft, f.Dock(dsLeft), nullptr, dsLeft, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    told = 0;
    TCustomdxBarControl* control = c.Bar->GetBarControl();
    c.Bar->DockTo(c.Style, c.Dock);
    EXPECT_EQ(told, c.Told);
    EXPECT_EQ(c.Bar->DockControl(), c.ExpectedDock);
    EXPECT_EQ(c.Bar->DockingStyle(), c.ExpectedStyle);
    ASSERT_NE(c.Bar->GetBarControl(), nullptr);
    EXPECT_EQ(c.Bar->GetBarControl()->DockControl(), c.ExpectedDock ? c.ExpectedDock : f.Dock(c.ExpectedStyle));
    if (c.Told == 0) {
      EXPECT_EQ(c.Bar->GetBarControl(), control) << "the toolbar stays";
    }
  }
  f.Manager->OnBarDockingStyleChange = TdxBarEvent();
}

// A row remembers its bars even while they have no window; a bar that goes
// must leave every row, or the next toolbar placed in the dock writes the row
// number into the freed bar.
TEST(DockZones, AFreedBarLeavesTheRowsOfItsDock) {
  struct {
    const char* Name;
    bool HideFirst;
  } cases[] = {{"shown", false}, {"hidden before it goes", true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Name);
    TDockFixture f;
    f.Show(f.MakeBar({40}), dsTop);
    TdxDockControl* dock = f.Dock(dsTop);
    ASSERT_NE(dock, nullptr);
    TdxBar* going = f.MakeBar({40});
    f.Show(going, dsTop, 0, 1);
    ASSERT_EQ(dock->GetRowCount(), 2);
    if (k.HideFirst) going->SetVisible(false);
    going->Free();
    for (int r = 0; r < dock->GetRowCount(); ++r)
      for (int b = 0; b < dock->Row(r)->BarCount(); ++b) EXPECT_NE(dock->Row(r)->Bars(b), going) << "row " << r;
    EXPECT_EQ(dock->GetRowCount(), 1) << "its row went with it";
    TdxBar* next = f.MakeBar({40});
    ASSERT_NE(f.Show(next, dsTop, 0, 1), nullptr);
    EXPECT_EQ(next->Row(), 1);
  }
}

// --- Row layout ----------------------------------------------------------------------------

struct TRowCase {
  const char* Name;
  int Length;                     // the dock's client width
  std::vector<int> Positions;     // where each toolbar of the row asks to be
  bool AutoAlign = false;
  int RestSpace = -1;             // the bar that uses the rest space
  std::vector<int> Lefts, Widths;
  std::vector<bool> Truncated;
};

// Three toolbars of 3, 2 and 2 buttons of 40 pixels: full lengths 133, 93, 93
// (the standard look's 2 + 2 pixels of border and its 9-pixel grip); a
// truncatable toolbar's minimum is its first button, its border and the
// mark's 11 pixels: 64.
TEST(DockRowLayout, TheRowGivesEachToolbarItsPlaceAndLength) {
  const TRowCase cases[] = {
      {"room for all, asked places kept", 500, {0, 150, 300}, false, -1, {0, 150, 300}, {133, 93, 93},
       {false, false, false}},
      {"room for all, pushed left from the end", 400, {0, 200, 380}, false, -1, {0, 200, 307}, {133, 93, 93},
       {false, false, false}},
      {"shrinking from the right, the first keeps its length", 280, {0, 133, 226}, false, -1, {0, 133, 216},
       {133, 83, 64}, {false, true, true}},
      {"too short for all, the first reaches the next", 250, {0, 133, 226}, false, -1, {0, 122, 186},
       {122, 64, 64}, {true, true, true}},
      {"auto-aligned side by side", 500, {0, 150, 300}, true, -1, {0, 133, 226}, {133, 93, 93},
       {false, false, false}},
      {"the middle bar takes the rest", 500, {0, 150, 300}, false, 1, {0, 133, 300}, {133, 167, 93},
       {false, false, false}},
  };
  for (const TRowCase& c : cases) {
    TDockFixture f;
    f.Form->SetClientWidth(c.Length);
    f.Manager->SetAutoAlignBars(c.AutoAlign);
    std::vector<TdxBar*> bars{f.MakeBar({40, 40, 40}), f.MakeBar({40, 40}), f.MakeBar({40, 40})};
    if (c.RestSpace >= 0) bars[size_t(c.RestSpace)]->SetUseRestSpace(true);
    std::vector<TdxBarControl*> controls;
    for (size_t i = 0; i < bars.size(); ++i) controls.push_back(f.Show(bars[i], dsTop, c.Positions[i], 0));
    TdxDockControl* dock = f.Dock(dsTop);
    ASSERT_EQ(dock->GetRowCount(), 1) << c.Name;
    for (size_t i = 0; i < bars.size(); ++i) {
      dock->Row(0)->GetCol(int(i))->Pos = TPoint{c.Positions[i], 0};
    }
    dock->RealignBars();
    for (size_t i = 0; i < bars.size(); ++i) {
      TdxBarControl* control = controls[i];
      EXPECT_EQ(control->Left(), c.Lefts[i]) << c.Name << ", bar " << i;
      EXPECT_EQ(control->Width(), c.Widths[i]) << c.Name << ", bar " << i;
      EXPECT_EQ(control->Truncated, c.Truncated[i]) << c.Name << ", bar " << i;
      EXPECT_EQ(control->Height(), 26) << c.Name;
    }
  }
}

TEST(DockRowLayout, ATruncatedLastToolbarStretchesToTheRowEnd) {
  TDockFixture f;
  f.Form->SetClientWidth(180);
  TdxBarControl* a = f.Show(f.MakeBar({40, 40}), dsTop, 0, 0);
  TdxBarControl* b = f.Show(f.MakeBar({40, 40, 40}), dsTop, 100, 0);
  EXPECT_TRUE(b->Truncated);
  EXPECT_EQ(b->Left() + b->Width(), 180);
  EXPECT_EQ(a->Left(), 0);
  // The short single-row bar hides its last links: they keep no rectangle.
  TdxBarItemLinks* links = b->Bar()->ItemLinks();
  const int shown = b->ClientWidth() / 40;
  for (int i = 0; i < links->Count(); ++i) {
    const TRect r = links->Links(i)->ItemRect();
    EXPECT_EQ(r.Right > r.Left, i < shown) << i;
  }
}

// A link added to or hidden on a docked toolbar changes the toolbar's length
// in its row at once, and the bar beside it makes room or keeps its place; a
// floating toolbar takes the size its links need.
TEST(DockRowLayout, AToolbarWhoseLinksChangeTakesItsNewLengthInTheRow) {
  TDockFixture f;
  f.Form->SetClientWidth(500);
  TdxBarControl* a = f.Show(f.MakeBar({40, 40}), dsTop, 0, 0);
  TdxBarControl* b = f.Show(f.MakeBar({40, 40}), dsTop, 93, 0);
  ASSERT_EQ(a->Width(), 93);
  ASSERT_EQ(b->Left(), 93);
  TdxBarItemLink* added = a->Bar()->ItemLinks()->AddItem(f.Item(40));
  EXPECT_EQ(a->Width(), 133) << "one link longer";
  EXPECT_EQ(b->Left(), 133) << "the bar beside it is pushed along";
  added->SetVisible(false);
  EXPECT_EQ(a->Width(), 93) << "the hidden link's room is given back";
  added->SetVisible(true);
  EXPECT_EQ(a->Width(), 133);

  TdxBarControl* floating = f.Show(f.MakeBar({40, 40}), dsNone);
  ASSERT_NE(floating, nullptr);
  const int height = floating->ClientHeight();
  floating->Bar()->ItemLinks()->AddItem(f.Item(40, 40));
  TSize size{};
  floating->CalcSizeForWidth(dsNone, floating->ClientWidth(), size);
  EXPECT_EQ(floating->ClientWidth(), size.cx);
  EXPECT_EQ(floating->ClientHeight(), size.cy);
  EXPECT_GT(floating->ClientHeight(), height) << "room for the taller link";
}

// --- Dock sizes ----------------------------------------------------------------------------

TEST(DockSizes, RowsSpacingAndTheSunkenBorderMakeTheDockThickness) {
  TDockFixture f;
  f.Show(f.MakeBar({40}, 22), dsTop);
  f.Show(f.MakeBar({40}, 30), dsTop, 0, 1);
  TdxDockControl* dock = f.Dock(dsTop);
  ASSERT_EQ(dock->GetRowCount(), 2);
  EXPECT_EQ(dock->GetRowsSize(), 26 + 34);
  EXPECT_EQ(dock->Height(), 60);
  f.Manager->SetSunkenBorder(true);
  dock->UpdateFrame();
  EXPECT_EQ(dock->Height(), 62);
  EXPECT_EQ(dock->ClientHeight(), 60);
}

TEST(DockSizes, ARightDockThatGainsARowKeepsItsRightEdge) {
  TDockFixture f;
  f.Show(f.MakeBar({40, 40}), dsRight);
  TdxDockControl* dock = f.Dock(dsRight);
  const int right = dock->Left() + dock->Width();
  const int width = dock->Width();
  EXPECT_EQ(right, f.Form->ClientWidth());
  f.Show(f.MakeBar({40, 40}), dsRight, 0, 1);
  EXPECT_EQ(dock->GetRowCount(), 2);
  EXPECT_EQ(dock->Width(), 2 * width);
  EXPECT_EQ(dock->Left() + dock->Width(), right);
}

// A status bar's grip is the form's corner: the bar shows it only in the
// dock's last row, and its frame is measured again for the grip it has now
// when it moves between rows or its dock moves.
TEST(DockSizes, AStatusBarShowsItsGripOnlyAtTheBottomAndItsFrameFollows) {
  TDockFixture f;
  f.Manager->SetStyle(bmsFlat);
  TdxBar* other = f.MakeBar({40, 40});
  f.Show(other, dsBottom, 0, 0);
  TdxBar* status = f.MakeBar({60});
  status->SetBorderStyle(bbsNone);
  status->SetWholeRow(true);
  f.Show(status, dsBottom, 0, 1);
  f.Form->Show();
  Pump();
  auto* control = static_cast<TdxBarControl*>(status->GetBarControl());
  ASSERT_TRUE(status->IsStatusBar());
  const struct {
    const char* What;
    std::function<void()> Move;
    bool Grip;
    const wchar_t* Shot;
  } cases[] = {
      {"in the last row", [] {}, true, L"bars_status_grip_last_row.png"},
      {"the other bar goes below it", [&] { other->SetRow(2); }, false, L"bars_status_grip_first_row.png"},
      {"the other bar hidden: the dock shrinks", [&] { other->SetVisible(false); }, true, L"bars_status_grip_back.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    RECT before{};
    GetWindowRect(control->Handle(), &before);
    c.Move();
    Pump();
    RECT w{}, client{};
    GetWindowRect(control->Handle(), &w);
    GetClientRect(control->Handle(), &client);
    EXPECT_EQ(w.right - w.left, before.right - before.left) << "not sized";
    EXPECT_EQ(status->IsSizeGripShown(), c.Grip);
    const TRect b = control->BarBorders(dsBottom);
    EXPECT_EQ(client.right, (w.right - w.left) - b.Left - b.Right) << "the frame is measured for the grip";
    EXPECT_TRUE(vamire_test::CaptureWindow(f.Form->Handle()).SavePng(c.Shot));
  }
}

// --- The toolbar's own layout --------------------------------------------------------------

TEST(ToolbarLayout, TheFirstLinkOfARowIsPlacedEvenWhenLongerThanTheRow) {
  TDockFixture f;
  f.Form->SetClientWidth(60);
  TdxBarControl* bar = f.Show(f.MakeBar({120, 40}), dsTop);
  const TRect first = bar->Bar()->ItemLinks()->Links(0)->ItemRect();
  EXPECT_EQ(first.Left, 0);
  EXPECT_EQ(first.Right, 120);
  EXPECT_TRUE(bar->Bar()->ItemLinks()->Links(1)->ItemRect().Right <= 0);
}

// Only the last link of a bar that takes the rest of its row is aligned.
TEST(ToolbarLayout, ARightAlignedLastItemEndsAtTheRowEnd) {
  TDockFixture f;
  TdxBar* bar = f.MakeBar({40, 40, 40});
  bar->SetWholeRow(true);
  bar->SetUseRestSpace(true);
  bar->ItemLinks()->Links(2)->Item()->SetAlign(iaRight);
  bar->ItemLinks()->Links(1)->Item()->SetAlign(iaRight);
  TdxBarControl* control = f.Show(bar, dsTop);
  EXPECT_EQ(bar->ItemLinks()->Links(2)->ItemRect().Right, control->ClientWidth());
  EXPECT_EQ(bar->ItemLinks()->Links(1)->ItemRect().Left, 40) << "not the last link: stays in place";
  EXPECT_FALSE(control->Truncated);
}

struct TWrapCase {
  const char* Name;
  std::vector<int> Widths;
  std::vector<bool> Groups;  // begins a group
  int Length;
  std::vector<int> NewRows;  // indexes of the links that start a row
  int Across;
};

// Buttons 22 high, separators 6: a group that does not fit wraps whole; after a
// wrap outside a group the next group starts a row of its own.
TEST(ToolbarLayout, TheWrappedLayoutKeepsGroupsTogether) {
  const TWrapCase cases[] = {
      {"fits", {40, 40, 40}, {false, false, false}, 130, {}, 22},
      {"plain wrap", {40, 40, 40}, {false, false, false}, 100, {2}, 44},
      {"a group wraps whole", {40, 40, 40, 40}, {false, false, true, false}, 150, {2}, 50},
      {"after a plain wrap the next group starts a row", {40, 40, 40, 40}, {false, false, false, true}, 90, {2, 3},
       22 + 22 + 6 + 22},
  };
  for (const TWrapCase& c : cases) {
    TDockFixture f;
    TdxBar* bar = f.MakeBar({});
    for (size_t i = 0; i < c.Widths.size(); ++i)
      bar->ItemLinks()->AddItem(f.Item(c.Widths[i]))->SetBeginGroup(c.Groups[i]);
    bar->SetMultiLine(true);
    TdxBarControl* control = f.Show(bar, dsTop);
    TSize size{0, 0};
    control->CalcWrapLayout(false, c.Length, size);
    for (int i = 0; i < bar->ItemLinks()->Count(); ++i) {
      const bool starts = std::find(c.NewRows.begin(), c.NewRows.end(), i) != c.NewRows.end();
      EXPECT_EQ(control->StartsNewRow(bar->ItemLinks()->Links(i)->Control()), starts) << c.Name << ", link " << i;
    }
    EXPECT_EQ(size.cy, c.Across) << c.Name;
  }
}

TEST(ToolbarLayout, AFloatingToolbarIsNeverNarrowerThan51Pixels) {
  TDockFixture f;
  TdxBarControl* control = f.Show(f.MakeBar({20}), dsTop);
  EXPECT_EQ(control->GetMinWidth(dsNone), 51);
  EXPECT_EQ(control->GetMinWidth(dsTop), 20);
  TdxBarControl* wide = f.Show(f.MakeBar({70}), dsTop);
  EXPECT_EQ(wide->GetMinWidth(dsNone), 70);
}

// The separators of a group start: within a row, above a wrapped row, above an
// item of a vertical bar, and beside a new column of a vertical bar.
TEST(ToolbarLayout, SeparatorRectanglesInTheFourCases) {
  TDockFixture f;
  TdxBar* bar = f.MakeBar({});
  bar->ItemLinks()->AddItem(f.Item(40));
  bar->ItemLinks()->AddItem(f.Item(40))->SetBeginGroup(true);
  TdxBarControl* control = f.Show(bar, dsTop);
  TRect r;
  bool vertical = false;
  ASSERT_EQ(control->ViewInfo()->GetSeparatorCount(), 1);
  control->ViewInfo()->GetSeparatorInfo(0, r, vertical);
  EXPECT_TRUE(vertical);
  EXPECT_EQ(r.Left, 40);
  EXPECT_EQ(r.Right, 46);
  EXPECT_EQ(r.Bottom - r.Top, 22);

  TdxBar* wrapped = f.MakeBar({});
  wrapped->ItemLinks()->AddItem(f.Item(40));
  wrapped->ItemLinks()->AddItem(f.Item(40))->SetBeginGroup(true);
  wrapped->SetMultiLine(true);
  f.Form->SetClientWidth(70);
  TdxBarControl* w = f.Show(wrapped, dsBottom);
  ASSERT_EQ(w->ViewInfo()->GetSeparatorCount(), 1);
  w->ViewInfo()->GetSeparatorInfo(0, r, vertical);
  EXPECT_FALSE(vertical) << "a line above the second row";
  EXPECT_EQ(r.Left, 0);
  EXPECT_EQ(r.Top, 22);
  EXPECT_EQ(r.Bottom, 28);

  f.Form->SetClientWidth(600);
  TdxBar* side = f.MakeBar({});
  side->ItemLinks()->AddItem(f.Item(40));
  side->ItemLinks()->AddItem(f.Item(40))->SetBeginGroup(true);
  TdxBarControl* v = f.Show(side, dsLeft);
  ASSERT_EQ(v->ViewInfo()->GetSeparatorCount(), 1);
  v->ViewInfo()->GetSeparatorInfo(0, r, vertical);
  EXPECT_FALSE(vertical) << "a line above the item on a vertical bar";
  EXPECT_EQ(r.Bottom, side->ItemLinks()->Links(1)->ItemRect().Top);
  EXPECT_EQ(r.Bottom - r.Top, 6);
}

// While another manager customizes, a toolbar is drawn dimmed, frame and client.
TEST(ToolbarLayout, AnotherManagerCustomizingDimsTheToolbar) {
  TDockFixture f, other;
  TdxBarControl* bar = f.Show(f.MakeBar({40, 40}), dsTop);
  f.Form->Show();
  auto capture = [&] {
    RedrawWindow(bar->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    return vamire_test::CaptureWindow(bar->Handle());
  };
  const vamire_test::Capture plain = capture();
  other.Manager->SetCustomizing(true);
  const vamire_test::Capture dimmed = capture();
  other.Manager->SetCustomizing(false);
  const vamire_test::Capture again = capture();
  ASSERT_EQ(plain.Width, dimmed.Width);
  const int cx = bar->Width() - 4, cy = bar->Height() / 2;
  EXPECT_NE(plain.At(cx, cy), dimmed.At(cx, cy)) << "the client";
  EXPECT_NE(plain.At(0, 0), dimmed.At(0, 0)) << "the frame";
  EXPECT_EQ(plain.Pixels, again.Pixels) << "plain again once the other manager is done";
}

// An item that asks for it hears, each time a toolbar paints, of its links
// there that the toolbar does not show; one that does not ask hears nothing.
class TShyItem : public TFixedItem {
  VAMIRE_CLASS(TShyItem, TFixedItem)
 public:
  using TFixedItem::TFixedItem;
  bool WantsControlHiddenNotice() override { return Wants; }
  void ControlHidden(TdxBarItemControl* AControl) override { Hidden.push_back(AControl); }
  bool Wants = true;
  std::vector<TdxBarItemControl*> Hidden;
};

TEST(ToolbarLayout, AnItemHearsOfItsLinksTheToolbarDoesNotShow) {
  RegisterBarItem(TShyItem::StaticClass(), TFixedItemControl::StaticClass(), false);
  TDockFixture f;
  auto* item = new TShyItem(f.Form);
  item->SetCategory(0);
  TdxBar* bar = f.MakeBar({40});
  TdxBarItemLink* shown = bar->ItemLinks()->AddItem(item);
  TdxBarItemLink* hidden = bar->ItemLinks()->AddItem(item);
  hidden->SetVisible(false);
  TdxBarControl* control = f.Show(bar, dsTop);
  f.Form->Show();
  Pump();
  ASSERT_GE(shown->GetShownIndex(), 0);
  ASSERT_LT(hidden->GetShownIndex(), 0);
  auto paint = [&] {
    item->Hidden.clear();
    RedrawWindow(control->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  };
  paint();
  ASSERT_EQ(item->Hidden.size(), 1u) << "one paint, one link not shown";
  EXPECT_EQ(item->Hidden[0], hidden->Control());
  item->Wants = false;
  paint();
  EXPECT_TRUE(item->Hidden.empty()) << "an item that does not ask";
}

// --- Keys and the activation chain ---------------------------------------------------------

struct TKeyCase {
  int Start;  // selected link, -1 none
  WORD Key;
  bool Vertical;
  int Expected;
};

TEST(ToolbarKeys, TheKeysMoveTheSelectionWithWrapping) {
  const TKeyCase cases[] = {
      {0, VK_RIGHT, false, 1}, {3, VK_RIGHT, false, 0}, {0, VK_LEFT, false, 3}, {2, VK_HOME, false, 0},
      {1, VK_END, false, 3},   {-1, VK_LEFT, false, 0}, {-1, VK_RIGHT, false, 0}, {0, VK_DOWN, true, 1},
      {1, VK_UP, true, 0},     {0, VK_TAB, false, 1},   {1, VK_RIGHT, true, 1},
  };
  for (const TKeyCase& c : cases) {
    TDockFixture f;
    TdxBarControl* bar = f.Show(f.MakeBar({30, 30, 30, 30}), c.Vertical ? dsLeft : dsTop);
    TdxBarItemLinks* links = bar->Bar()->ItemLinks();
    bar->TakeFocus(links->Links(0)->Control());
    bar->SelectItemControl(c.Start >= 0 ? links->Links(c.Start)->Control() : nullptr);
    SendMessageW(bar->Handle(), WM_KEYDOWN, c.Key, 0);
    EXPECT_EQ(bar->SelectedLink(), links->Links(c.Expected))
        << "from " << c.Start << " key " << c.Key << (c.Vertical ? " vertical" : "");
    bar->CloseUpChain();
  }
}

TEST(ToolbarKeys, AUniqueAcceleratorClicksASharedOneSelectsTheNextMatch) {
  TDockFixture f;
  TdxBar* bar = f.MakeBar({});
  TFixedItem* save = f.Item(40, 22, L"&Save");
  TFixedItem* open1 = f.Item(40, 22, L"&Open");
  TFixedItem* other = f.Item(40, 22, L"&Other");
  for (TFixedItem* item : {save, open1, other}) bar->ItemLinks()->AddItem(item);
  TdxBarControl* control = f.Show(bar, dsTop);
  f.Form->Show();
  control->TakeFocus(bar->ItemLinks()->Links(0)->Control());
  SendMessageW(control->Handle(), WM_KEYDOWN, 'O', 0);
  EXPECT_EQ(control->SelectedLink(), bar->ItemLinks()->Links(1));
  EXPECT_EQ(open1->Clicks + other->Clicks, 0) << "a shared accelerator only selects";
  SendMessageW(control->Handle(), WM_KEYDOWN, 'O', 0);
  EXPECT_EQ(control->SelectedLink(), bar->ItemLinks()->Links(2)) << "the next match";
  SendMessageW(control->Handle(), WM_KEYDOWN, 'S', 0);
  EXPECT_EQ(save->Clicks, 1) << "a unique accelerator clicks";
  EXPECT_EQ(GetActiveBarControl(), nullptr) << "the click closed the chain";
}

TEST(ToolbarKeys, F10ClosesTheChainOnlyWithUseF10ForMenu) {
  for (const bool useF10 : {true, false}) {
    TDockFixture f;
    f.Manager->UseF10ForMenu = useF10;
    TdxBarControl* bar = f.Show(f.MakeBar({30, 30}), dsTop);
    bar->TakeFocus(nullptr);
    SendMessageW(bar->Handle(), WM_KEYDOWN, VK_F10, 0);
    EXPECT_EQ(bar->IsActive(), !useF10);
    EXPECT_EQ(f.Manager->FocusedBarControl == bar, !useF10);
    bar->CloseUpChain();
  }
}

// A toolbar whose behaviour flags and pop-up chain a test sets.
class TFlaggedBarControl : public TdxBarControl {
  VAMIRE_CLASS(TFlaggedBarControl, TdxBarControl)
 public:
  using TdxBarControl::TdxBarControl;
  uint16_t Flags = 0;
  bool PopupChain = false;
  uint16_t GetBehaviourFlags() override { return Flags; }
  bool IsPopupToolbarChain() override { return PopupChain; }
};

TEST(ToolbarKeys, TheContextMenuShowsOnTheDownOrTheUpAsTheFlagsSay) {
  struct TCase {
    bool FlagOnUp, PopupChain, Customizing, OnDown, OnUp;
  };
  const TCase cases[] = {
      {false, false, false, true, false}, {false, true, false, false, false}, {true, false, false, false, true},
      {true, true, false, false, true},   {true, false, true, true, false},   {false, true, true, true, false},
  };
  TDockFixture f;
  TdxBar* bar = f.MakeBar({30});
  auto* control = new TFlaggedBarControl(f.Manager, bar);
  for (const TCase& c : cases) {
    control->Flags = c.FlagOnUp ? bcbContextMenuOnUp : 0;
    control->PopupChain = c.PopupChain;
    f.Manager->SetCustomizing(c.Customizing);
    EXPECT_EQ(control->ShowsContextMenuOn(true), c.OnDown) << c.FlagOnUp << c.PopupChain << c.Customizing;
    EXPECT_EQ(control->ShowsContextMenuOn(false), c.OnUp) << c.FlagOnUp << c.PopupChain << c.Customizing;
  }
  f.Manager->SetCustomizing(false);
  control->Free();
}

// Ctrl+Tab walks the bars of the manager, then of the next manager, wrapping,
// and steps over hidden bars and bars without a selectable link.
TEST(ToolbarKeys, CtrlTabWalksAcrossManagersAndSkipsHiddenBars) {
  TDockFixture a, b;
  TdxBarControl* a1 = a.Show(a.MakeBar({30, 30}), dsTop);
  TdxBarControl* a2 = a.Show(a.MakeBar({30}), dsTop, 200, 0);
  TdxBarControl* b1 = b.Show(b.MakeBar({30}), dsTop);
  TdxBarControl* b2 = b.Show(b.MakeBar({30}), dsTop, 200, 0);
  a.Form->Show();
  b.Form->Show();
  a1->TakeFocus(nullptr);
  a1->SelectNextToolbar(true);
  EXPECT_EQ(GetActiveBarControl(), a2);
  EXPECT_FALSE(a1->IsActive());
  ShowWindow(b1->Handle(), SW_HIDE);
  a2->SelectNextToolbar(true);
  EXPECT_EQ(GetActiveBarControl(), b2) << "the hidden bar is stepped over";
  b2->SelectNextToolbar(true);
  EXPECT_EQ(GetActiveBarControl(), a1) << "past the last manager the first again";
  a1->SelectNextToolbar(false);
  EXPECT_EQ(GetActiveBarControl(), b2) << "backwards before the first";
  b2->CloseUpChain();
  EXPECT_EQ(GetActiveBarControl(), nullptr);
}

TEST(ToolbarKeys, EscapeClosesByEscapeAndTheFocusGoesBack) {
  TDockFixture f;
  auto* edit = new TEdit(f.Form);
  edit->SetParent(f.Form);
  edit->SetBounds(10, 200, 100, 20);
  f.Form->Show();
  SetFocus(edit->Handle());
  TdxBarControl* bar = f.Show(f.MakeBar({30, 30}), dsTop);
  bar->TakeFocus(nullptr);
  EXPECT_EQ(f.Manager->FocusedBarControl, bar);
  SendMessageW(bar->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_FALSE(bar->IsActive());
  EXPECT_TRUE(bar->ClosedByEscape());
  EXPECT_EQ(f.Manager->FocusedBarControl, nullptr);
  EXPECT_EQ(SendMessageW(bar->Handle(), WM_GETDLGCODE, 0, 0), 7);
}

}  // namespace
