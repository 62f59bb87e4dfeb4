// What a bar that is already shown does when it is changed: its place, its
// row, its mark, its rotation and its items' paint style reach the toolbar on
// screen at once; a change of look measures every toolbar again; edits and
// combos on a turned bar are buttons; a right click on a dock or a toolbar
// offers the closable bars, and a click there brings a closed one back.
#include "docking_test_support.h"
#include "dxBarButtons_win.h"
#include "dxBarDesign_win.h"
#include "dxBarEdit_win.h"
#include "dxBarItemControls_win.h"
#include "dxBarMDI_win.h"
#include "dxBarSubMenu_win.h"
#include "support/RealKeys.h"
#include "support/WindowCapture.h"
#include "toolkit/editors/pointer_test_support.h"

namespace {

using namespace bars_test;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

TRect WindowBounds(TWinControl* AControl) { return pointer_test::ScreenRect(AControl->Handle()); }
int Width(const TRect& R) { return R.Right - R.Left; }
int Height(const TRect& R) { return R.Bottom - R.Top; }

// A form with a manager whose bars dock along its edges (see TDockFixture).
class ShownBarsTest : public testing::Test, public TDockFixture {
 protected:
  void SetUp() override {
    Form->SetBounds(60, 60, 640, 360);
    Form->Show();
    test_support::PumpFor(30);
  }
  void Settle() { test_support::PumpFor(40); }
  TdxBarButton* Button(const String& ACaption, TdxBarPaintStyle AStyle = psStandard) {
    auto* button = new TdxBarButton(Form);
    button->SetCaption(ACaption);
    button->SetCategory(0);
    button->SetPaintStyle(AStyle);
    auto glyph = std::make_unique<TBitmap>();
    glyph->SetWidth(16);
    glyph->SetHeight(16);
    glyph->Canvas()->Brush()->SetColor(clRed);
    glyph->Canvas()->FillRect(TRect{0, 0, 16, 16});
    button->SetGlyph(glyph.get());
    return button;
  }
  void BringFormForward() {
    SetForegroundWindow(Form->Handle());
    pointer_test::WaitFor([this] { return GetForegroundWindow() == Form->Handle(); });
  }
};

// --- The toolbars pop-up -------------------------------------------------------------------

// A right click on the dock beside a toolbar, and one on a toolbar's button,
// each open the check list of the bars that can close; clicking the closed
// bar's entry shows that bar again.
TEST_F(ShownBarsTest, ARightClickOnADockOrAToolbarBringsAClosedBarBack) {
  TdxBar* standard = MakeBar({40, 40, 40});
  standard->SetCaption(L"Standard");
  TdxBarControl* toolbar = Show(standard, dsTop);
  TdxBar* drawing = MakeBar({40, 40});
  drawing->SetCaption(L"Drawing");
  drawing->SetDockingStyle(dsTop);
  Settle();
  TdxBarDesignController* controller = GetBarDesignController();
  ASSERT_NE(controller, nullptr);
  struct TCase {
    const wchar_t* Target;
    std::function<TPoint()> Point;
  } cases[] = {
      {L"the dock", [&] { return Dock(dsTop)->ClientToScreen(TPoint{560, 6}); }},
      {L"a toolbar", [&] {
         const TRect r = standard->ItemLinks()->Links(1)->ItemRect();
         return toolbar->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Target);
    drawing->SetVisible(false);
    toolbar = static_cast<TdxBarControl*>(standard->GetBarControl());
    Settle();
    BringFormForward();
    pointer_test::MoveTo(c.Point());
    pointer_test::MouseInput(MOUSEEVENTF_RIGHTDOWN);
    pointer_test::MouseInput(MOUSEEVENTF_RIGHTUP);
    pointer_test::WaitFor([&] {
      TdxBarToolbarsPopup* p = controller->ToolbarsPopup();
      return p && p->HandleAllocated() && IsWindowVisible(p->Handle());
    });
    TdxBarToolbarsPopup* popup = controller->ToolbarsPopup();
    ASSERT_NE(popup, nullptr) << "no pop-up opened";
    ASSERT_TRUE(popup->HandleAllocated() && IsWindowVisible(popup->Handle()));
    std::vector<std::wstring> captions;
    TdxBarItemLink* entry = nullptr;
    for (int i = 0; i < popup->OwnLinks()->Count(); ++i) {
      TdxBarItemLink* link = popup->OwnLinks()->Links(i);
      captions.push_back(link->Item()->Caption());
      if (link->Item()->Caption() == L"Drawing") entry = link;
    }
    EXPECT_EQ(captions, (std::vector<std::wstring>{L"Standard", L"Drawing", L"&Customize..."}));
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(static_cast<TdxBarButton*>(entry->Item())->Down()) << "a closed bar is not checked";
    test_support::PumpFor(150);  // the opening animation ends
    const TRect r = entry->ItemRect();
    pointer_test::MoveTo(popup->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
    pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
    pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
    pointer_test::WaitFor([&] { return drawing->Visible(); });
    EXPECT_TRUE(drawing->Visible()) << "the click shows the bar again";
    ASSERT_NE(drawing->GetBarControl(), nullptr);
    EXPECT_TRUE(IsWindowVisible(drawing->GetBarControl()->Handle()));
    pointer_test::WaitFor([&] { return controller->ToolbarsPopup() == nullptr; });
    EXPECT_EQ(controller->ToolbarsPopup(), nullptr) << "the pop-up closed";
  }
  pointer_test::MoveTo(TPoint{5, 5});
}

// --- A button's paint style ---------------------------------------------------------------

// The caption a button's new paint style asks for shows on the toolbar at
// once, and the toolbar grows for it; a link with a paint style of its own
// keeps showing its own.
TEST_F(ShownBarsTest, AButtonsPaintStyleReachesItsShownLinks) {
  TdxBarButton* print = Button(L"Print");
  TdxBar* bar = MakeBar({40});
  bar->ItemLinks()->AddItem(print);
  TdxBarControl* toolbar = Show(bar, dsTop);
  TdxBar* other = MakeBar({40});
  TdxBarItemLink* own = other->ItemLinks()->AddItem(print);
  TdxBarUserDefines defines = own->UserDefine();
  defines.Include(udPaintStyle);
  own->SetUserDefine(defines);
  TdxBarControl* otherToolbar = Show(other, dsTop, 0, 1);
  Settle();
  const int width = Width(WindowBounds(toolbar)), otherWidth = Width(WindowBounds(otherToolbar));
  const int buttonWidth = Width(bar->ItemLinks()->Links(1)->ItemRect());
  print->SetPaintStyle(psCaptionGlyph);
  Settle();
  const TRect r = bar->ItemLinks()->Links(1)->ItemRect();
  EXPECT_GT(Width(r), buttonWidth + 20) << "the link's control shows the caption beside the glyph";
  EXPECT_GT(Width(WindowBounds(toolbar)), width + 20) << "the toolbar grew for it";
  EXPECT_EQ(Width(WindowBounds(otherToolbar)), otherWidth) << "the link's own paint style stays";
  // The caption's letters are drawn right of the glyph.
  const vamire_test::Capture shot = vamire_test::CaptureClient(toolbar->Handle());
  EXPECT_TRUE(shot.SavePng(L"shownbars_paintstyle.png"));
  int text = 0;
  const uint32_t ink = PixelRgb(clBtnText);
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left + 24; x < r.Right; ++x) text += shot.At(x, y) == ink;
  EXPECT_GT(text, 10) << "no caption drawn";
}

// --- A change of look ---------------------------------------------------------------------

// A toolbar shown before the manager changes its look is measured for the new
// painter as one shown after it: same edit height, combo button and mark.
TEST_F(ShownBarsTest, ARestyleMeasuresShownToolbarsForTheNewPainter) {
  auto makeBar = [this](int Row) {
    TdxBar* bar = Manager->Bars()->Add();
    auto* edit = new TdxBarEdit(Form);
    edit->SetCategory(0);
    edit->SetText(L"text");
    auto* combo = new TdxBarCombo(Form);
    combo->SetCategory(0);
    combo->SetWidth(90);
    combo->Items()->Add(L"Apple");
    bar->ItemLinks()->AddItem(edit);
    bar->ItemLinks()->AddItem(combo);
    bar->ItemLinks()->AddItem(Item(40));
    return Show(bar, dsTop, 0, Row);
  };
  TdxBarControl* before = makeBar(0);
  Settle();
  Manager->SetStyle(bmsOffice11);
  Settle();
  TdxBarControl* after = makeBar(1);
  Settle();
  const TRect b = WindowBounds(before), a = WindowBounds(after);
  EXPECT_EQ(Width(b), Width(a));
  EXPECT_EQ(Height(b), Height(a)) << "the edit height of the old look stayed";
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(before->ItemLinks()->Links(i)->ItemRect(), after->ItemLinks()->Links(i)->ItemRect());
  }
  auto* combo = static_cast<TdxBarComboControl*>(before->ItemLinks()->Links(1)->Control());
  auto* fresh = static_cast<TdxBarComboControl*>(after->ItemLinks()->Links(1)->Control());
  ASSERT_TRUE(combo && fresh);
  EXPECT_EQ(combo->Parts()[3], fresh->Parts()[3]) << "the combo's button keeps the old look's width";
}

// The manager's pop-up menus go with it, also one owned by another form: its
// links would read the manager. A toolbar the manager adds is selected.
TEST_F(ShownBarsTest, TheManagerFreesItsPopupMenusAndSelectsAnAddedToolbar) {
  THostForm* other = MakeForm();
  auto* menu = new TdxBarPopupMenu(other);
  menu->SetBarManager(Manager);
  menu->ItemLinks()->AddItem(Item(40));
  struct TWatch : TObject {
    bool Freed = false;
    void Gone(TComponent*) { Freed = true; }
  } watch;
  TcxFreeNotificator notificator(nullptr);
  notificator.OnFreeNotification = TcxFreeNotificationEvent(&watch, &TWatch::Gone);
  notificator.AddSender(menu);
  EXPECT_EQ(Manager->PopupMenuCount(), 1);

  TdxBar* added = Manager->AddToolbar(false, false);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(GetBarDesignController()->LastSelectedItem(), static_cast<IdxBarSelectableItem*>(added))
      << "the added toolbar is the selection";

  Form->Free();
  Form = MakeForm();  // the fixture frees one
  EXPECT_TRUE(watch.Freed) << "the pop-up menu outlived its manager";
  EXPECT_EQ(other->ComponentCount(), 0);
  // A menu left behind would read its freed manager as it goes: it is left alone then.
  if (watch.Freed) other->Free();
}

// --- A shown bar's place and row ----------------------------------------------------------

// The place set on a shown bar moves its toolbar: along its dock row when
// docked, on the screen when floating; a bar in an update moves when the
// update ends.
TEST_F(ShownBarsTest, APlaceSetOnAShownBarMovesItsToolbar) {
  TdxBar* docked = MakeBar({40, 40});
  TdxBarControl* toolbar = Show(docked, dsTop);
  TdxBar* floating = MakeBar({40, 40});
  floating->SetFloatLeft(200);
  floating->SetFloatTop(200);
  TdxBarControl* window = Show(floating, dsNone);
  Settle();
  ASSERT_EQ(WindowBounds(window).Left, 200);

  docked->SetDockedLeft(150);
  Settle();
  EXPECT_EQ(toolbar->Left(), 150) << "DockedLeft";
  floating->SetFloatLeft(260);
  floating->SetFloatTop(230);
  Settle();
  EXPECT_EQ(WindowBounds(window).Left, 260) << "FloatLeft";
  EXPECT_EQ(WindowBounds(window).Top, 230) << "FloatTop";

  docked->Updating();
  docked->SetDockedLeft(300);
  Settle();
  EXPECT_EQ(toolbar->Left(), 150) << "the bar waits for its update to end";
  docked->Updated();
  Settle();
  EXPECT_EQ(toolbar->Left(), 300) << "and then moves";
  EXPECT_EQ(docked->DockedLeft(), 300);

  TdxBar* side = MakeBar({40, 40});
  TdxBarControl* column = Show(side, dsLeft);
  Settle();
  side->SetDockedTop(90);
  Settle();
  EXPECT_EQ(column->Top(), 90) << "DockedTop";
}

// A value that changes how a shown bar lays out reaches its toolbar at once.
TEST_F(ShownBarsTest, ValuesOfAShownBarReachItsToolbar) {
  struct TCase {
    const wchar_t* Name;
    std::function<TdxBar*()> Make;
    std::function<void(TdxBar*)> Change;
    std::function<void(TdxBar*, const TRect& Before, const TRect& After)> Check;
  } cases[] = {
      {L"MultiLine wraps a toolbar longer than its row",
       [&] {
         TdxBar* bar = MakeBar({80, 80, 80, 80, 80, 80, 80, 80, 80, 80});
         Show(bar, dsTop);
         return bar;
       },
       [](TdxBar* b) { b->SetMultiLine(true); },
       [](TdxBar*, const TRect& B, const TRect& A) { EXPECT_GE(Height(A), 2 * Height(B) - 8); }},
      {L"UseRestSpace stretches a toolbar to the row's end",
       [&] {
         TdxBar* bar = MakeBar({80, 80});
         Show(bar, dsTop);
         return bar;
       },
       [](TdxBar* b) { b->SetUseRestSpace(true); },
       [&](TdxBar*, const TRect& B, const TRect& A) {
         EXPECT_LT(Width(B), 300);
         EXPECT_EQ(Width(A), Dock(dsTop)->ClientWidth());
       }},
      {L"WholeRow takes a row of its own",
       [&] {
         Show(MakeBar({80, 80}), dsTop);
         TdxBar* bar = MakeBar({80, 80});
         Show(bar, dsTop, 300, 0);
         return bar;
       },
       [](TdxBar* b) { b->SetWholeRow(true); },
       [&](TdxBar* b, const TRect&, const TRect& A) {
         EXPECT_EQ(Dock(dsTop)->GetRowCount(), 2);
         EXPECT_NE(A.Top, WindowBounds(Manager->Bars()->Items(0)->GetBarControl()).Top);
         EXPECT_EQ(Width(A), Dock(dsTop)->ClientWidth());
         EXPECT_NE(Dock(dsTop)->RowOfBar(b), Dock(dsTop)->RowOfBar(Manager->Bars()->Items(0)));
       }},
      {L"ShowMark off gives the mark's room back",
       [&] {
         Manager->SetStyle(bmsEnhanced);
         TdxBar* bar = MakeBar({80, 80});
         Show(bar, dsTop);
         return bar;
       },
       [](TdxBar* b) { b->SetShowMark(false); },
       [&](TdxBar*, const TRect& B, const TRect& A) {
         EXPECT_EQ(Width(A), Width(B) - Manager->Painter()->MarkSize());
       }},
      {L"RotateWhenVertical off lays a side toolbar's captions across",
       [&] {
         TdxBar* bar = MakeBar({});
         bar->ItemLinks()->AddItem(Button(L"Print preview", psCaptionGlyph));
         Show(bar, dsLeft);
         return bar;
       },
       [](TdxBar* b) { b->SetRotateWhenVertical(false); },
       [](TdxBar*, const TRect& B, const TRect& A) {
         EXPECT_GT(Width(A), Width(B) + 30);
         EXPECT_LT(Height(A), Height(B));
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TdxBar* bar = c.Make();
    Settle();
    const TRect before = WindowBounds(bar->GetBarControl());
    c.Change(bar);
    Settle();
    ASSERT_NE(bar->GetBarControl(), nullptr);
    c.Check(bar, before, WindowBounds(bar->GetBarControl()));
    while (Manager->Bars()->Count() > 0) Manager->Bars()->Items(0)->Free();
    Manager->SetStyle(bmsStandard);
    Settle();
  }
}

// --- Edits and combos on a turned bar ---------------------------------------------------------

// A side toolbar turns its text: its edit and combo show as plain buttons,
// with no edit field drawn across the strip; upright again, they are edits.
TEST_F(ShownBarsTest, EditsAndCombosOnATurnedToolbarAreButtons) {
  auto* edit = new TdxBarEdit(Form);
  edit->SetCategory(0);
  edit->SetCaption(L"Find");
  edit->SetText(L"text");
  auto* combo = new TdxBarCombo(Form);
  combo->SetCategory(0);
  combo->SetCaption(L"Zoom");
  combo->SetWidth(90);
  combo->Items()->Add(L"100%");
  TdxBar* bar = MakeBar({});
  bar->ItemLinks()->AddItem(edit);
  bar->ItemLinks()->AddItem(combo);
  TdxBarControl* toolbar = Show(bar, dsLeft);
  Settle();
  ASSERT_TRUE(toolbar->IsRotated());
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(bar->ItemLinks()->Links(i)->Control(), nullptr);
    EXPECT_EQ(bar->ItemLinks()->Links(i)->Control()->ClassType(), TdxBarButtonControl::StaticClass());
  }
  EXPECT_LT(Width(WindowBounds(toolbar)), 60) << "the strip keeps a button's width";
  const vamire_test::Capture shot = vamire_test::CaptureClient(toolbar->Handle());
  EXPECT_TRUE(shot.SavePng(L"shownbars_turned_edits.png"));
  int field = 0;
  for (uint32_t p : shot.Pixels) field += p == PixelRgb(clWindow);
  EXPECT_EQ(field, 0) << "an edit field is drawn on the turned bar";

  bar->SetRotateWhenVertical(false);
  Settle();
  EXPECT_EQ(bar->ItemLinks()->Links(0)->Control()->ClassType(), TdxBarEditControl::StaticClass());
  EXPECT_EQ(bar->ItemLinks()->Links(1)->Control()->ClassType(), TdxBarComboControl::StaticClass());
  EXPECT_GE(Width(WindowBounds(bar->GetBarControl())), 100) << "upright, the edit keeps its width";
}

// --- A group start of hidden links -------------------------------------------------------------

// The group start of a hidden link does not pass to a link the toolbar puts
// at its end (right-aligned, the bar using the rest of its row): no separator
// is drawn before it. Before a left-aligned link it still is.
TEST_F(ShownBarsTest, AHiddenGroupStartDoesNotPassToARightAlignedLink) {
  TdxBar* bar = MakeBar({40, 40, 40});
  bar->SetUseRestSpace(true);
  TdxBarItemLinks* links = bar->ItemLinks();
  links->Links(1)->SetBeginGroup(true);
  links->Links(1)->SetVisible(false);
  TdxBarControl* toolbar = Show(bar, dsTop);
  Settle();
  EXPECT_TRUE(links->Links(2)->BeginGroup()) << "a left-aligned link takes the group start";
  EXPECT_EQ(toolbar->ViewInfo()->GetSeparatorCount(), 1);
  links->Links(2)->Item()->SetAlign(iaRight);
  Settle();
  const TRect r = links->Links(2)->ItemRect();
  ASSERT_EQ(r.Right, toolbar->ClientWidth()) << "the link stands at the end";
  EXPECT_FALSE(links->Links(2)->BeginGroup());
  EXPECT_EQ(toolbar->ViewInfo()->GetSeparatorCount(), 0);
  const vamire_test::Capture shot = vamire_test::CaptureClient(toolbar->Handle());
  EXPECT_TRUE(shot.SavePng(L"shownbars_group_start.png"));
  int line = 0;
  for (int y = 0; y < shot.Height; ++y)
    for (int x = r.Left - 6; x < r.Left; ++x) line += shot.At(x, y) == PixelRgb(clBtnShadow);
  EXPECT_EQ(line, 0) << "a separator is drawn before the link";
}

// How a shown bar looks follows its values at once: its colour and picture
// fill it, its border and grip come and go, a floating bar takes its
// transparency and shows or drops its close button.
TEST_F(ShownBarsTest, LooksOfAShownBarReachItsToolbar) {
  auto middle = [](TdxBar* b) {
    const vamire_test::Capture shot = vamire_test::CaptureClient(b->GetBarControl()->Handle());
    return shot.At(shot.Width - 3, shot.Height / 2);
  };
  auto clientInset = [](TdxBar* b) {
    return Width(WindowBounds(b->GetBarControl())) - b->GetBarControl()->ClientWidth();
  };
  auto closeHit = [](TdxBar* b) {
    auto* toolbar = static_cast<TdxBarControl*>(b->GetBarControl());
    const TRect r = toolbar->GetCloseButtonRect();
    const TRect w = WindowBounds(toolbar);
    return SendMessageW(toolbar->Handle(), WM_NCHITTEST, 0,
                        MAKELPARAM(w.Left + (r.Left + r.Right) / 2, w.Top + (r.Top + r.Bottom) / 2));
  };
  struct TCase {
    const wchar_t* Name;
    TdxBarDockingStyle Style;
    std::function<void(TdxBar*)> Before, Change;
    std::function<void(TdxBar*)> Check;
  } cases[] = {
      {L"Color fills the toolbar", dsTop, [](TdxBar* b) { b->SetUseRestSpace(true); },
       [](TdxBar* b) { b->SetColor(clLime); }, [&](TdxBar* b) { EXPECT_EQ(middle(b), PixelRgb(clLime)); }},
      {L"BackgroundBitmap is tiled over it", dsTop, [](TdxBar* b) { b->SetUseRestSpace(true); },
       [](TdxBar* b) {
         TBitmap picture;
         picture.SetWidth(8);
         picture.SetHeight(8);
         picture.Canvas()->Brush()->SetColor(clBlue);
         picture.Canvas()->FillRect(TRect{0, 0, 8, 8});
         b->SetBackgroundBitmap(&picture);
       },
       [&](TdxBar* b) { EXPECT_EQ(middle(b), PixelRgb(clBlue)); }},
      {L"BorderStyle none leaves no border", dsTop, [](TdxBar*) {}, [](TdxBar* b) { b->SetBorderStyle(bbsNone); },
       [&](TdxBar* b) { EXPECT_EQ(clientInset(b), 0); }},
      {L"SizeGrip off takes a status bar's grip away", dsBottom,
       [](TdxBar* b) {
         b->SetBorderStyle(bbsNone);
         b->SetWholeRow(true);
       },
       [](TdxBar* b) { b->SetSizeGrip(false); },
       [](TdxBar* b) {
         auto* toolbar = static_cast<TdxBarControl*>(b->GetBarControl());
         const TRect w = WindowBounds(toolbar);
         EXPECT_NE(SendMessageW(toolbar->Handle(), WM_NCHITTEST, 0, MAKELPARAM(w.Right - 3, w.Bottom - 3)),
                   HTBOTTOMRIGHT);
       }},
      {L"AlphaBlendValue makes a floating bar see-through", dsNone, [](TdxBar*) {},
       [](TdxBar* b) { b->SetAlphaBlendValue(128); },
       [](TdxBar* b) {
         BYTE alpha = 0;
         DWORD flags = 0;
         ASSERT_TRUE(GetLayeredWindowAttributes(b->GetBarControl()->Handle(), nullptr, &alpha, &flags));
         EXPECT_EQ(alpha, 128);
       }},
      {L"AllowClose off takes the close button away", dsNone,
       [&](TdxBar* b) { EXPECT_EQ(closeHit(b), HTCLOSE); }, [](TdxBar* b) { b->SetAllowClose(false); },
       [&](TdxBar* b) { EXPECT_NE(closeHit(b), HTCLOSE); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TdxBar* bar = MakeBar({40, 40, 40});
    bar->SetFloatLeft(300);
    bar->SetFloatTop(300);
    Show(bar, c.Style, 0, 0);
    c.Before(bar);
    Settle();
    c.Change(bar);
    Settle();
    ASSERT_NE(bar->GetBarControl(), nullptr);
    c.Check(bar);
    bar->Free();
    Settle();
  }
}

// DockedDockControl takes only a dock control of the bar's own manager.
TEST_F(ShownBarsTest, ABarTakesNoOtherManagersDockToReturnTo) {
  THostForm* otherForm = MakeForm();
  auto* otherManager = new TdxBarManager(otherForm);
  auto* foreign = new TdxBarDockControl(otherForm);
  foreign->SetParent(otherForm);
  foreign->SetBarManager(otherManager);
  auto* own = new TdxBarDockControl(Form);
  own->SetParent(Form);
  own->SetBarManager(Manager);
  TdxBar* bar = MakeBar({40});
  bar->SetDockedDockControl(own);
  bar->SetDockedDockControl(foreign);
  EXPECT_EQ(bar->DockedDockControl(), own);
  otherForm->Free();
}

// A bar whose links are assigned keeps a maximized document's system menu first.
TEST_F(ShownBarsTest, AssignedLinksKeepTheSystemMenuFirst) {
  TdxBar* menu = MakeBar({40});
  menu->SetIsMainMenu(true);
  Show(menu, dsTop);
  Manager->AddSystemMenuItem(Form->Handle());
  ASSERT_NE(dynamic_cast<TSystemMenuSubItem*>(menu->ItemLinks()->Links(0)->Item()), nullptr);
  TdxBar* source = MakeBar({50, 60});
  menu->ItemLinks()->Assign(source->ItemLinks());
  ASSERT_EQ(menu->ItemLinks()->Count(), 3);
  EXPECT_NE(dynamic_cast<TSystemMenuSubItem*>(menu->ItemLinks()->Links(0)->Item()), nullptr);
  EXPECT_EQ(menu->ItemLinks()->Links(1)->Item(), source->ItemLinks()->Links(0)->Item());
}

// A bar hidden while its form's window is made anew comes back with the new
// window, unless it was hidden meanwhile; a freed one is forgotten.
TEST_F(ShownBarsTest, TheBarsToRestoreFollowVisibility) {
  TdxBar* kept = MakeBar({40});
  TdxBar* closed = MakeBar({40});
  TdxBar* freed = MakeBar({40});
  for (TdxBar* bar : {kept, closed, freed}) {
    bar->SetDockingStyle(dsTop);
    Manager->AddBarToRestoringList(bar);  // as the form's window going leaves them
  }
  closed->SetVisible(false);
  EXPECT_FALSE(Manager->IsBarInRestoringList(closed)) << "hidden meanwhile, it stays listed";
  freed->Free();
  EXPECT_FALSE(Manager->IsBarInRestoringList(freed)) << "a freed bar stays listed";
  // Left listed, it would be read once freed: the test does not go on with it.
  if (Manager->IsBarInRestoringList(freed)) Manager->RemoveBarFromRestoringList(freed);
  Form->RecreateWnd();
  Form->HandleNeeded();
  Settle();
  EXPECT_TRUE(kept->Visible()) << "the new window brings it back";
  EXPECT_FALSE(closed->Visible()) << "a bar hidden meanwhile stays hidden";
  EXPECT_FALSE(Manager->HasRestoringList());
}

// A floating bar shown while its form is hidden stays hidden until the form
// shows and is activated.
TEST_F(ShownBarsTest, AFloatingBarShowsWithItsForm) {
  Form->Hide();
  Settle();
  TdxBar* bar = MakeBar({40, 40});
  bar->SetFloatLeft(300);
  bar->SetFloatTop(300);
  Show(bar, dsNone);
  Settle();
  ASSERT_NE(bar->GetBarControl(), nullptr);
  EXPECT_FALSE(IsWindowVisible(bar->GetBarControl()->Handle())) << "shown without its form";
  Form->Show();
  BringFormForward();
  pointer_test::WaitFor([&] { return IsWindowVisible(bar->GetBarControl()->Handle()); });
  EXPECT_TRUE(IsWindowVisible(bar->GetBarControl()->Handle())) << "the form's activation shows it";
}

}  // namespace
