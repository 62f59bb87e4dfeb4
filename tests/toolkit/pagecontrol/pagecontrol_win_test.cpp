// The page control and its pages under Wine: pages and tabs in step, the
// active page with its events in order, TabVisible, PageIndex and what
// removing a page activates.
#include <algorithm>
#include <functional>

#include "ExtCtrls.h"
#include "FormText.h"
#include "tabcontrol_test_support.h"

using namespace pc_test;

namespace {

// GoogleTest must know an environment before the tests run, so it is registered while globals are
// initialized. GoogleTest owns the object, and nothing here deletes it.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TPageControlUnits);

// Records every event of a page control and its pages, in order.
class TEventLog : public TObject {
 public:
  std::vector<String> Events;
  // While set, every page change that asks OnPageChanging is refused. A test that sets it has to
  // clear it before it expects a page to change again.
  bool VetoPage = false;
  void Changing(TObject*, bool&) { Events.push_back(L"OnChanging"); }
  // The request is logged before the veto is applied, so a refused change still leaves one entry.
  // A null page is logged as "-". AllowChange is written only to refuse; otherwise the caller's
  // value stands.
  void PageChanging(TObject*, TcxTabSheet* ANewPage, bool& AllowChange) {
    Events.push_back(L"OnPageChanging " + (ANewPage ? ANewPage->Caption() : String(L"-")));
    if (VetoPage) AllowChange = false;
  }
  void Changed(TObject*) { Events.push_back(L"OnChange"); }
  // The cast is unchecked, so Hidden and Shown may be hooked only to events whose sender is a
  // TcxTabSheet. The caption is read when the event fires, so a page renamed later keeps its old
  // name in earlier entries.
  void Hidden(TObject* Sender) { Events.push_back(L"OnHide " + static_cast<TcxTabSheet*>(Sender)->Caption()); }
  void Shown(TObject* Sender) { Events.push_back(L"OnShow " + static_cast<TcxTabSheet*>(Sender)->Caption()); }
};

// Gives each test a fresh form with one empty page control. The form owns the control and the
// pages, so deleting it in TearDown frees whatever a test left behind. The log is a member of the
// fixture and outlives TearDown, so handlers hooked to it still have a valid receiver while the
// form is destroyed.
class PageControlTest : public testing::Test {
 protected:
  void SetUp() override {
    form = MakeForm();
    ShowQuietly(form);
    control = new TcxPageControl(form);
    control->SetBounds(10, 10, 300, 150);
    control->SetParent(form);
    // The click test uses fixed client coordinates, which fit only one tab layout, so the painter
    // is chosen here and not left to the default.
    control->SetStyle(TTestPCPainter::GetStyleID());
  }
  void TearDown() override { delete form; }
  // The handlers are hooked after SetPageControl, so an event fired while the page is being
  // inserted cannot reach the log. From then on OnHide and OnShow are recorded, even before Listen
  // is called.
  TcxTabSheet* AddPage(const wchar_t* ACaption) {
    auto* page = new TcxTabSheet(form);
    page->SetCaption(ACaption);
    page->SetPageControl(control);
    page->OnHide = TNotifyEvent(&log, &TEventLog::Hidden);
    page->OnShow = TNotifyEvent(&log, &TEventLog::Shown);
    return page;
  }
  // Call this once the pages are built and the starting page is chosen. The pages already log
  // their own OnHide and OnShow during that setup, so the log is emptied last and the test sees
  // only what follows.
  void Listen() {
    control->OnChanging = TcxTabChangingEvent(&log, &TEventLog::Changing);
    control->OnPageChanging = TcxPageChangingEvent(&log, &TEventLog::PageChanging);
    control->OnChange = TNotifyEvent(&log, &TEventLog::Changed);
    log.Events.clear();
  }
  String ActiveCaption() { return control->ActivePage() ? control->ActivePage()->Caption() : String(L"-"); }
  THostForm* form = nullptr;
  TcxPageControl* control = nullptr;
  TEventLog log;
};

TEST_F(PageControlTest, TheFirstPageBecomesActiveAndPagesFollowTheirTabs) {
  TcxTabSheet* a = AddPage(L"A");
  EXPECT_EQ(control->ActivePage(), a);
  EXPECT_EQ(control->TabIndex(), 0);
  EXPECT_TRUE(a->Visible());
  TcxTabSheet* b = AddPage(L"B");
  EXPECT_EQ(control->ActivePage(), a) << "a second page changes nothing";
  EXPECT_FALSE(b->Visible());
  // Everything is set on the page and read back from the tab, which proves that the page passes
  // its changes on. B is inactive here, so disabling it does not touch the active page.
  b->SetCaption(L"Beta");
  b->SetImageIndex(3);
  b->SetHighlighted(true);
  b->SetEnabled(false);
  TcxTab* tab = control->Tabs()->Tab(1);
  EXPECT_EQ(tab->Caption(), L"Beta");
  EXPECT_TRUE(tab->Highlighted());
  EXPECT_FALSE(tab->Enabled());
  EXPECT_TRUE(tab->IsImageIndexStored());
  EXPECT_EQ(b->PageIndex(), 1);
  EXPECT_EQ(b->Tab(), tab);
  // The page fills the display area.
  EXPECT_EQ(a->BoundsRect(), control->GetDisplayRect());
}

TEST_F(PageControlTest, ATabClickFiresItsEventsInOrderAndAVetoKeepsThePage) {
  TcxTabSheet* a = AddPage(L"A");
  TcxTabSheet* b = AddPage(L"B");
  Listen();
  // The point (75, 10) lies on B's tab. SendMessageW returns only after the window has handled the
  // message, so the log is complete after the second call without pumping.
  SendMessageW(control->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(75, 10));
  SendMessageW(control->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(75, 10));
  EXPECT_EQ(log.Events, (std::vector<String>{L"OnChanging", L"OnPageChanging B", L"OnHide A", L"OnShow B", L"OnChange"}));
  EXPECT_EQ(control->ActivePage(), b);

  log.Events.clear();
  log.VetoPage = true;
  // Moving the tab index goes through both questions, OnChanging and then OnPageChanging. The veto
  // comes at the second one, before any page is hidden, so page and tab index both stay at B,
  // index 1.
  control->SetTabIndex(0);
  EXPECT_EQ(log.Events, (std::vector<String>{L"OnChanging", L"OnPageChanging A"}));
  EXPECT_EQ(control->ActivePage(), b);
  EXPECT_EQ(control->TabIndex(), 1);
  log.VetoPage = false;

  // In code: OnChanging is not asked.
  log.Events.clear();
  control->SetActivePage(a);
  EXPECT_EQ(log.Events, (std::vector<String>{L"OnPageChanging A", L"OnHide B", L"OnShow A", L"OnChange"}));
  EXPECT_EQ(control->TabIndex(), 0);
}

TEST_F(PageControlTest, HidingTheActivePagesTabActivatesTheNextOrThePrevious) {
  // Each case activates one page, hides the tabs in HiddenFirst and then hides the active page's
  // own tab. With B active, C takes over; with C active nothing follows, so B does; with A and C
  // hidden first, hiding B leaves no candidate and the caption reads "-".
  struct TCase {
    const char* Name;
    int Active;
    std::vector<int> HiddenFirst;
    const wchar_t* Expected;
  };
  const TCase cases[] = {{"B active gives C", 1, {}, L"C"},
                         {"C active gives B", 2, {}, L"B"},
                         {"only B visible gives none", 1, {0, 2}, L"-"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TcxTabSheet* pages[] = {AddPage(L"A"), AddPage(L"B"), AddPage(L"C")};
    control->SetActivePage(pages[c.Active]);
    // These tabs belong to inactive pages, so the active page is still the chosen one when its own
    // tab is hidden on the next line.
    for (int i : c.HiddenFirst) pages[i]->SetTabVisible(false);
    pages[c.Active]->SetTabVisible(false);
    EXPECT_EQ(ActiveCaption(), c.Expected);
    EXPECT_FALSE(pages[c.Active]->Visible());
    // The cases share one control, so the pages are deleted to let the next case start empty. The
    // count after the loop proves that a deleted page takes itself out of the control.
    for (TcxTabSheet* page : pages) delete page;
    EXPECT_EQ(control->PageCount(), 0);
  }
}

TEST_F(PageControlTest, ShowingTheOnlyPagesTabActivatesIt) {
  TcxTabSheet* a = AddPage(L"A");
  a->SetTabVisible(false);
  EXPECT_EQ(control->ActivePage(), nullptr);
  a->SetTabVisible(true);
  EXPECT_EQ(control->ActivePage(), a);
  TcxTabSheet* b = AddPage(L"B");
  a->SetTabVisible(false);
  EXPECT_EQ(control->ActivePage(), b);
  // Now both tabs are hidden and no page is active. Showing A again is the same call that
  // activated it above, but the control then had one page and now has two.
  b->SetTabVisible(false);
  a->SetTabVisible(true);
  EXPECT_EQ(control->ActivePage(), nullptr) << "with two pages, showing a tab activates nothing";
}

// Showing a page, or a control that lies on it, brings the page up as the
// active one, and only the active page shows: a page of a page control that
// lies on another page brings that page up too; a page the page control
// refuses stays hidden.
TEST_F(PageControlTest, ShowingAPageOrAControlOnItMakesItTheOnlyPageShown) {
  TcxTabSheet* a = AddPage(L"A");
  TcxTabSheet* b = AddPage(L"B");
  TcxTabSheet* c = AddPage(L"C");
  auto* onC = new TPanel(form);
  onC->SetParent(c);
  // The inner control and its pages X and Y are built without AddPage or Listen, so their events
  // never enter the log. The expected lists hold the outer control's events alone.
  auto* inner = new TcxPageControl(form);
  inner->SetParent(b);
  inner->SetStyle(TTestPCPainter::GetStyleID());
  auto* x = new TcxTabSheet(form);
  x->SetCaption(L"X");
  x->SetPageControl(inner);
  auto* y = new TcxTabSheet(form);
  y->SetCaption(L"Y");
  y->SetPageControl(inner);
  Listen();
  // The cases run in order on the same control, and each starts from the page the previous one
  // left: A, then B, C, A, B, and at last a refused A that leaves B. Reordering them changes the
  // expected OnHide entries.
  const struct {
    const char* What;
    std::function<void()> Act;
    bool Veto;
    TcxTabSheet* Active;
    std::vector<String> Events;
  } cases[] = {
      {"Show() on a page", [&] { b->Show(); }, false, b, {L"OnPageChanging B", L"OnHide A", L"OnShow B", L"OnChange"}},
      {"Show() on a control on a page", [&] { onC->Show(); }, false, c,
       {L"OnPageChanging C", L"OnHide B", L"OnShow C", L"OnChange"}},
      {"Visible := true on a page", [&] { a->SetVisible(true); }, false, a,
       {L"OnShow A", L"OnPageChanging A", L"OnHide C", L"OnChange"}},
      {"Show() on a page of a page control on a page", [&] { y->Show(); }, false, b,
       {L"OnPageChanging B", L"OnHide A", L"OnShow B", L"OnChange"}},
      {"Show() on a refused page", [&] { a->Show(); }, true, b, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.What);
    log.Events.clear();
    log.VetoPage = k.Veto;
    k.Act();
    Pump();
    EXPECT_EQ(control->ActivePage(), k.Active);
    EXPECT_EQ(control->TabIndex(), k.Active->PageIndex());
    // For a refused page the full list is not compared. What counts is that the question came
    // once, with no second attempt, and that no change was reported.
    if (k.Veto) {
      EXPECT_EQ(std::count(log.Events.begin(), log.Events.end(), L"OnPageChanging A"), 1) << "asked once";
      EXPECT_EQ(std::count(log.Events.begin(), log.Events.end(), L"OnChange"), 0);
    } else {
      EXPECT_EQ(log.Events, k.Events);
    }
    for (TcxTabSheet* page : {a, b, c}) {
      EXPECT_EQ(page->Visible(), page == k.Active) << page->Caption();
      // IsWindowVisible also requires every parent window to be visible, so this check depends on
      // the form having been shown in SetUp. It catches a window that is out of step with the
      // Visible property.
      EXPECT_EQ(IsWindowVisible(page->Handle()) != FALSE, page == k.Active) << page->Caption();
    }
  }
  EXPECT_EQ(inner->ActivePage(), y) << "the inner page control shows its own page";
  EXPECT_FALSE(x->Visible());
}

TEST_F(PageControlTest, PageIndexMovesPageAndTabOrRaisesTheListError) {
  TcxTabSheet* a = AddPage(L"A");
  AddPage(L"B");
  TcxTabSheet* c = AddPage(L"C");
  control->SetActivePage(c);
  Listen();
  try {
    // With three pages the valid indexes are 0 to 2, so 3 is the first one too high; -1 below
    // covers the other end.
    a->SetPageIndex(3);
    ADD_FAILURE() << "no error";
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), L"3 is an invalid PageIndex value.  PageIndex must be between 0 and 2");
  }
  EXPECT_THROW(a->SetPageIndex(-1), EListError);
  // C is active and moves from index 2 to 0. The tab index has to follow it to 0, yet the active
  // page is the same, so no event may fire.
  c->SetPageIndex(0);
  EXPECT_EQ(control->Pages(0), c);
  EXPECT_EQ(control->Tabs()->Strings(0), L"C");
  EXPECT_EQ(control->TabIndex(), 0) << "the active page keeps its tab selected";
  EXPECT_TRUE(log.Events.empty());
}

TEST_F(PageControlTest, RemovingAnyPageActivatesTheOneAfterIt) {
  TcxTabSheet* a = AddPage(L"A");
  TcxTabSheet* b = AddPage(L"B");
  AddPage(L"C");
  control->SetActivePage(a);
  Listen();
  // B is inactive, yet deleting it moves the activation from A to C. C slides from index 2 to 1,
  // which is the tab index expected below.
  delete b;
  EXPECT_EQ(ActiveCaption(), L"C") << "an inactive page between others: its next page";
  EXPECT_EQ(log.Events, (std::vector<String>{L"OnPageChanging C", L"OnHide A", L"OnShow C", L"OnChange"}));
  EXPECT_EQ(control->TabIndex(), 1);
  delete control->ActivePage();
  EXPECT_EQ(ActiveCaption(), L"A") << "the last page: the one before it";
}

TEST_F(PageControlTest, ALastPageAfterTheActiveOneGoesWithoutAnyEvent) {
  // The picture-adjustment window: TabSheet4 last, directly after an active ColorAdjust.
  AddPage(L"GammaAdjust");
  TcxTabSheet* colorAdjust = AddPage(L"ColorAdjust");
  TcxTabSheet* sheet4 = AddPage(L"TabSheet4");
  control->SetActivePage(colorAdjust);
  Listen();
  // TabSheet4 has no page after it, and the one before it, ColorAdjust, is already active. Nothing
  // switches, so index 1 stays and the log remains empty.
  delete sheet4;
  EXPECT_EQ(control->ActivePage(), colorAdjust);
  EXPECT_TRUE(colorAdjust->Visible());
  EXPECT_EQ(control->TabIndex(), 1);
  EXPECT_TRUE(log.Events.empty());
}

TEST_F(PageControlTest, ForeignPagesAndParentsAreRefused) {
  TcxTabSheet* a = AddPage(L"A");
  auto* other = new TcxPageControl(form);
  other->SetParent(form);
  other->SetStyle(TTestPCPainter::GetStyleID());
  auto* foreign = new TcxTabSheet(form);
  foreign->SetPageControl(other);
  // A page of another control and, below, a page of none are both ignored without an exception.
  // Moving a page to a parent that is no page control raises EAbort instead and leaves it where it
  // was.
  control->SetActivePage(foreign);
  EXPECT_EQ(control->ActivePage(), a);
  auto* loose = new TcxTabSheet(form);
  control->SetActivePage(loose);
  EXPECT_EQ(control->ActivePage(), a);
  EXPECT_THROW(a->SetParent(form), EAbort);
  EXPECT_EQ(a->PageControl(), control);
  EXPECT_EQ(a->Parent(), control);
  // The close button frees the active page.
  control->CloseActiveTab();
  EXPECT_EQ(control->PageCount(), 0);
  EXPECT_EQ(control->ActivePage(), nullptr);
}

TEST_F(PageControlTest, AtDesignTimeOnlyPagesStayOnThePageControl) {
  TcxTabSheet* a = AddPage(L"A");
  control->SetDesigning(true, false);
  auto* stray = new TPanel(form);
  stray->SetBounds(5, 7, 40, 30);
  stray->SetParent(control);
  EXPECT_EQ(stray->Parent(), form);
  // The control stands at (10, 10), so the panel's (5, 7) becomes (15, 17); with its size of 40 by
  // 30 the far corner is (55, 47).
  EXPECT_EQ(stray->BoundsRect(), (TRect{15, 17, 55, 47})) << "the same place, the page control's position added";
  auto* page = new TcxTabSheet(form);
  page->SetPageControl(control);
  EXPECT_EQ(page->Parent(), control);
  control->SetDesigning(false, false);
  auto* runTime = new TPanel(form);
  runTime->SetParent(control);
  EXPECT_EQ(runTime->Parent(), control) << "at run time the control keeps what it is given";
  EXPECT_EQ(control->PageCount(), 2);
  EXPECT_EQ(control->ActivePage(), a);
}

class TPagesForm : public TForm {
  VAMIRE_CLASS(TPagesForm, TForm)
 public:
  using TForm::TForm;
};

TEST(PageControlFormTest, PagesStreamInOrderAndADisabledActivePageIsDropped) {
  RegisterClasses({TPagesForm::StaticClass()});
  // ActivePage names TabSheet2 before that page appears in the text, so the reference can be
  // resolved only later. The page is also disabled, which is what makes the control drop it.
  const String text =
      L"object PagesForm: TPagesForm\n"
      L"  Left = 0\n"
      L"  Top = 0\n"
      L"  Width = 400\n"
      L"  Height = 300\n"
      L"  object PageControl1: TcxPageControl\n"
      L"    Left = 8\n"
      L"    Top = 8\n"
      L"    Width = 300\n"
      L"    Height = 200\n"
      L"    ActivePage = TabSheet2\n"
      L"    NavigatorPosition = npLeftTop\n"
      L"    Options = [pcoGoDialog, pcoSort]\n"
      L"    Style = 101\n"
      L"    ClientRectBottom = 200\n"
      L"    ClientRectLeft = 0\n"
      L"    ClientRectRight = 300\n"
      L"    ClientRectTop = 20\n"
      L"    object TabSheet1: TcxTabSheet\n"
      L"      Caption = 'One'\n"
      L"    end\n"
      L"    object TabSheet2: TcxTabSheet\n"
      L"      Caption = 'Two'\n"
      L"      Enabled = False\n"
      L"    end\n"
      L"    object TabSheet3: TcxTabSheet\n"
      L"      Caption = 'Three'\n"
      L"      ImageIndex = 2\n"
      L"      TabVisible = False\n"
      L"    end\n"
      L"  end\n"
      L"end\n";
  TPagesForm form(nullptr);
  TStringStream in(FormTextToBinary(text));
  try {
    ReadComponentFromStream(&in, &form);
  } catch (const Exception& e) {
    FAIL() << UTF8Encode(e.ClassName() + L": " + e.Message());
  }
  auto* control = dynamic_cast<TcxPageControl*>(form.FindComponent(L"PageControl1"));
  ASSERT_NE(control, nullptr);
  ASSERT_EQ(control->PageCount(), 3);
  EXPECT_EQ(control->Pages(2)->Caption(), L"Three");
  EXPECT_EQ(control->Tabs()->Strings(1), L"Two");
  EXPECT_FALSE(control->Tabs()->Tab(1)->Enabled());
  EXPECT_FALSE(control->Tabs()->Tab(2)->Visible());
  // Three tabs less the hidden TabSheet3 give two. The disabled TabSheet2 still counts as visible.
  EXPECT_EQ(control->VisibleTabs().Count(), 2);
  EXPECT_EQ(control->ActivePage(), nullptr) << "a disabled streamed active page is dropped";
  EXPECT_EQ(control->NavigatorPosition(), npLeftTop);
  EXPECT_EQ(control->Options(), (TcxPCOptions{pcoGoDialog, pcoSort}));
}

}  // namespace
