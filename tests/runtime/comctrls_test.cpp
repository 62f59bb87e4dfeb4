// Page controls, tree views, tool bars bound to actions and bevels: read from
// form text and written back, and at work on their windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ActnList.h"
#include "Bevel.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "FormText.h"
#include "ImgList.h"
#include "Streams.h"
#include "SysUtils.h"
#include "extctrls_test_support.h"

using namespace extctrls_test;

namespace {

// A root that streams its other components before its controls, as a form does.
class TFormRoot : public THost {
  VAMIRE_CLASS(TFormRoot, THost)
 public:
  using THost::THost;
  // Passes on the components that are no controls and have no parent, then leaves the controls to
  // THost. The HasParent check keeps out the actions, which are written inside their action list;
  // without it they would turn up a second time at the top level.
  void GetChildren(TGetChildProc Proc, TComponent* Root) override {
    for (int i = 0; i < ComponentCount(); ++i)
      if (!dynamic_cast<TControl*>(Components(i)) && !Components(i)->HasParent()) Proc(Components(i));
    THost::GetChildren(Proc, Root);
  }
};

void InitUnits() { InitializeUnits({ImgListUnit, ActnListUnit, StdCtrlsUnit, ComCtrlsUnit}); }

// This text is both the input and the expected output, so it has to be exactly what the writer
// produces: properties in its order, and values equal to their defaults left out. ActivePage names
// a page that comes later in the text, so the reference can be settled only after that page is
// read. The damage test edits this text too, and finds its places by whole lines with their
// indent.
const wchar_t* const kForm =
    L"object Host: TFormRoot\n"
    L"  Left = 40\n"
    L"  Top = 40\n"
    L"  Width = 400\n"
    L"  Height = 300\n"
    L"  Caption = 'Host'\n"
    L"  object imgGroups: TImageList\n"
    L"  end\n"
    L"  object alGroupCustomize: TActionList\n"
    L"    Images = imgGroups\n"
    L"    object aAddGroup: TAction\n"
    L"      Caption = 'Add Group'\n"
    L"      Hint = 'Add Group (Ins)'\n"
    L"      ImageIndex = 0\n"
    L"    end\n"
    L"    object aMoveUpGroup: TAction\n"
    L"      Tag = -1\n"
    L"      Caption = 'Move Up Group'\n"
    L"      ImageIndex = 2\n"
    L"    end\n"
    L"  end\n"
    L"  object PageControl1: TPageControl\n"
    L"    Left = 8\n"
    L"    Top = 8\n"
    L"    Width = 380\n"
    L"    Height = 250\n"
    L"    ActivePage = tsGroups\n"
    L"    TabOrder = 0\n"
    L"    object tsToolbars: TTabSheet\n"
    L"      Caption = ' Toolbars '\n"
    L"      object Bevel1: TBevel\n"
    L"        Left = 10\n"
    L"        Top = 10\n"
    L"        Width = 100\n"
    L"        Height = 2\n"
    L"        Shape = bsTopLine\n"
    L"      end\n"
    L"    end\n"
    L"    object tsGroups: TTabSheet\n"
    L"      Caption = 'Groups'\n"
    L"      object ToolBar1: TToolBar\n"
    L"        Left = 0\n"
    L"        Top = 0\n"
    L"        Width = 372\n"
    L"        Height = 24\n"
    L"        Flat = True\n"
    L"        object btnAddGroup: TToolButton\n"
    L"          Left = 0\n"
    L"          Top = 0\n"
    L"          Action = aAddGroup\n"
    L"        end\n"
    L"        object ToolButton1: TToolButton\n"
    L"          Left = 23\n"
    L"          Top = 0\n"
    L"          Width = 8\n"
    L"          Style = tbsSeparator\n"
    L"        end\n"
    L"        object btnMoveUp: TToolButton\n"
    L"          Left = 31\n"
    L"          Top = 0\n"
    L"          Caption = 'Up'\n"
    L"          Enabled = False\n"
    L"          ImageIndex = 2\n"
    L"          Style = tbsCheck\n"
    L"        end\n"
    L"      end\n"
    L"    end\n"
    L"    object TabSheet1: TTabSheet\n"
    L"      Caption = 'Key Tips'\n"
    L"      TabVisible = False\n"
    L"      object tvKeyTips: TTreeView\n"
    L"        Left = 0\n"
    L"        Top = 0\n"
    L"        Width = 200\n"
    L"        Height = 150\n"
    L"        HideSelection = False\n"
    L"        ReadOnly = True\n"
    L"        ShowRoot = False\n"
    L"        TabOrder = 0\n"
    L"      end\n"
    L"    end\n"
    L"  end\n"
    L"end\n";

// Reads Text into Root: the error's class and message, empty when it was read.
String ReadText(const String& Text, TComponent* Root) {
  // Converting the text and reading the binary form share one try block, so a syntax error and a
  // bad property value come back in the same shape, as class name, colon and message.
  try {
    TStringStream in(FormTextToBinary(Text));
    ReadComponentFromStream(&in, Root);
  } catch (const Exception& e) {
    return e.ClassName() + L": " + e.Message();
  }
  return String();
}

// Goes the way of ReadText backwards: the component is written in binary to memory, and the bytes
// are then turned into form text.
String WriteText(TComponent* Root) {
  TMemoryStream out;
  WriteComponentToStream(&out, Root);
  String text = FormBinaryToText(std::string(static_cast<const char*>(out.Memory()), size_t(out.Size())));
  // kForm breaks its lines with a bare line feed, so carriage returns are dropped before the two
  // are compared.
  std::erase(text, L'\r');
  return text;
}

// Gives null both for a name that is not there and for a component of another type, so one null
// check covers both.
template <class T>
T* Find(TComponent* Root, const wchar_t* Name) {
  return dynamic_cast<T*>(Root->FindComponent(Name));
}

TEST(ComCtrlsStreamTest, TheControlsReadTheirValuesAndWriteThemBackUnchanged) {
  InitUnits();
  TFormRoot host(nullptr);
  ASSERT_EQ(ReadText(kForm, &host), L"");
  auto* pages = Find<TPageControl>(&host, L"PageControl1");
  auto* groups = Find<TTabSheet>(&host, L"tsGroups");
  auto* keyTips = Find<TTabSheet>(&host, L"TabSheet1");
  auto* bevel = Find<TBevel>(&host, L"Bevel1");
  auto* bar = Find<TToolBar>(&host, L"ToolBar1");
  auto* add = Find<TToolButton>(&host, L"btnAddGroup");
  auto* up = Find<TToolButton>(&host, L"btnMoveUp");
  auto* tree = Find<TTreeView>(&host, L"tvKeyTips");
  auto* action = Find<TAction>(&host, L"aAddGroup");
  // Stops here if a component is missing, since the checks below use the pointers without looking.
  ASSERT_TRUE(pages && groups && keyTips && bevel && bar && add && up && tree && action);

  ASSERT_EQ(pages->PageCount(), 3);
  EXPECT_EQ(pages->ActivePage(), groups);
  EXPECT_TRUE(groups->Visible());
  EXPECT_FALSE(Find<TTabSheet>(&host, L"tsToolbars")->Visible()) << "only the active page shows";
  EXPECT_FALSE(keyTips->TabVisible());
  // PageIndex counts pages and TabIndex counts tabs. The third page keeps its place 2, but has no
  // tab and so answers -1.
  EXPECT_EQ(keyTips->TabIndex(), -1);
  EXPECT_EQ(keyTips->PageIndex(), 2);
  EXPECT_EQ(bevel->Shape(), bsTopLine);
  // The text gives no Style, so this is the default of a new bevel.
  EXPECT_EQ(bevel->Style(), bsLowered);
  EXPECT_TRUE(bar->Flat());
  ASSERT_EQ(bar->ButtonCount(), 3);
  EXPECT_EQ(bar->Buttons(0), add);
  EXPECT_EQ(add->Action(), action);
  // The text gives this button nothing but its place and its action; the caption, hint and image
  // index checked here come from aAddGroup.
  EXPECT_EQ(add->Caption(), L"Add Group") << "a bound button shows its action";
  EXPECT_EQ(add->Hint(), L"Add Group (Ins)");
  EXPECT_EQ(add->ImageIndex(), 0);
  EXPECT_EQ(bar->Buttons(1)->Style(), tbsSeparator);
  EXPECT_EQ(up->Style(), tbsCheck);
  EXPECT_FALSE(up->Enabled());
  EXPECT_EQ(up->ImageIndex(), 2);
  // The separator starts at 23 and is 8 wide, so the next button starts at 31.
  EXPECT_EQ(up->Left(), 31) << "buttons follow each other";
  auto* list = Find<TActionList>(&host, L"alGroupCustomize");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Images(), Find<TImageList>(&host, L"imgGroups"));
  EXPECT_EQ(Find<TAction>(&host, L"aMoveUpGroup")->Tag(), -1);
  EXPECT_EQ(list->ActionCount(), 2) << "the actions stay inside their list";
  EXPECT_FALSE(tree->HideSelection());
  EXPECT_TRUE(tree->ReadOnly());
  EXPECT_FALSE(tree->ShowRoot());
  EXPECT_TRUE(tree->ShowLines());

  // This also proves that what btnAddGroup took from its action is not written as its own, since
  // kForm has no Caption, Hint or ImageIndex for it.
  EXPECT_EQ(WriteText(&host), kForm);

  // With their windows made, nothing written changes either.
  host.HandleNeeded();
  PumpMessages();
  // Creating the windows may make the controls take sizes and states back from them; none of that
  // may leak into the form text.
  EXPECT_EQ(WriteText(&host), kForm);

  // What a person sees: the tool bar's page, then the tree's (its tab stays hidden).
  ShowWindow(host.Handle(), SW_SHOWNOACTIVATE);
  PumpMessages();
  vamire_test::CaptureWindow(host.Handle()).SavePng(L"comctrls_groups_page.png");
  // The nodes are added only after both comparisons, so they cannot affect the written text.
  TTreeNode* root = tree->Items()->AddChild(nullptr, L"TCustomizeForm");
  tree->Items()->AddChild(tree->Items()->AddChild(root, L"TdxBar"), L"TdxBarButton");
  tree->Items()->AddChild(root, L"TdxBarDock");
  tree->FullExpand();
  pages->SetActivePage(keyTips);
  EXPECT_EQ(pages->TabIndex(), -1) << "a page without a tab shows with no tab selected";
  PumpMessages();
  vamire_test::CaptureWindow(host.Handle()).SavePng(L"comctrls_tree_page.png");

  // The action list forgets its image list when that is freed.
  Find<TImageList>(&host, L"imgGroups")->Free();
  // The list holds a plain pointer to the image list, and must drop it when its target goes.
  EXPECT_EQ(list->Images(), nullptr);
}

// A page not shown yet already has the place it will show in, so that what
// is aligned in it has its size when the form's code first looks.
TEST(ComCtrlsStreamTest, ControlsAlignedInAHiddenPageAreSizedOnceLoaded) {
  InitUnits();
  TFormRoot host(nullptr);
  ASSERT_EQ(ReadText(L"object Host: TFormRoot\n"
                     L"  object Pages: TPageControl\n"
                     L"    Left = 8\n"
                     L"    Top = 8\n"
                     L"    Width = 350\n"
                     L"    Height = 265\n"
                     L"    ActivePage = Shown\n"
                     L"    object Shown: TTabSheet\n"
                     L"      Caption = 'Shown'\n"
                     L"    end\n"
                     L"    object Hidden: TTabSheet\n"
                     L"      Caption = 'Hidden'\n"
                     L"      object Tree: TTreeView\n"
                     L"        Align = alClient\n"
                     L"      end\n"
                     L"    end\n"
                     L"  end\n"
                     L"end\n",
                     &host),
            L"");
  auto* shown = Find<TTabSheet>(&host, L"Shown");
  auto* tree = Find<TTreeView>(&host, L"Tree");
  ASSERT_TRUE(shown && tree);
  EXPECT_FALSE(Find<TTabSheet>(&host, L"Hidden")->Visible());
  // The control is 350 wide and its frame takes a little off the page. The exact amount depends on
  // the system's look, so only a lower bound is checked here.
  EXPECT_GT(shown->Width(), 300);
  // The hidden page must have the same area as the shown one for the tree aligned in it to match
  // the shown page's size.
  EXPECT_EQ(tree->Width(), shown->Width());
  EXPECT_EQ(tree->Height(), shown->Height());
}

// The writer leaves out a property that equals its declared default. If a new object started with
// some other value, that property would come back wrong after being written and read, with no
// error.
TEST(ComCtrlsStreamTest, FreshControlsHoldTheDefaultsTheirTablesDeclare) {
  InitUnits();
  // The components have no owner, so the unique_ptrs are what frees them.
  std::vector<std::unique_ptr<TComponent>> fresh;
  fresh.emplace_back(new TPageControl(nullptr));
  fresh.emplace_back(new TTabSheet(nullptr));
  fresh.emplace_back(new TTreeView(nullptr));
  fresh.emplace_back(new TToolBar(nullptr));
  fresh.emplace_back(new TToolButton(nullptr));
  fresh.emplace_back(new TBevel(nullptr));
  for (const auto& c : fresh) {
    // The mismatches are joined into one string, so that a failure shows the whole list for the
    // class at once.
    std::string lines;
    for (const String& m : PublishedDefaultMismatches(c.get())) lines += UTF8Encode(m) + "\n";
    EXPECT_EQ(lines, "") << UTF8Encode(c->ClassName());
  }
}

// Each case swaps one line of kForm for a damaged one and reads the result into a new root, so no
// case sees what another left behind.
TEST(ComCtrlsStreamTest, DamagedFormsAreRefusedWithTheirReason) {
  InitUnits();
  struct TCase {
    const wchar_t* From;
    const wchar_t* To;
    const wchar_t* Error;  // what the message holds; %d: the damaged line
  };
  // Damage to the text is found with its line; a value the property cannot
  // take, once the text is converted, with the component and property.
  const TCase cases[] = {
      {L"      TabVisible = False\n", L"      TabVisible False\n", L"EParserError: Line %d: '=' expected"},
      {L"      Caption = 'Groups'\n", L"      Caption = 'Groups\n", L"EParserError: Line %d: unterminated string"},
      {L"        Shape = bsTopLine\n", L"        Shape = bsOval\n", L"EReadError: Error reading Bevel1.Shape"},
      {L"          Style = tbsSeparator\n", L"          Style = 7\n", L"EReadError: Error reading ToolButton1.Style"},
      {L"      TabVisible = False\n", L"      TabVisible = Maybe\n", L"EReadError: Error reading TabSheet1.TabVisible"},
  };
  for (const TCase& c : cases) {
    String text = kForm;
    const size_t at = text.find(c.From);
    // Catches a case whose line no longer stands in kForm after someone edits the form; the
    // replacement would otherwise have no valid place.
    ASSERT_NE(at, String::npos) << UTF8Encode(c.From);
    text.replace(at, wcslen(c.From), c.To);
    const int line = int(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), L'\n')) + 1;
    String expected = c.Error;
    // Only the parser errors carry the mark; the reader errors name a component and property and
    // are compared as they stand.
    if (const size_t mark = expected.find(L"%d"); mark != String::npos) expected.replace(mark, 2, std::to_wstring(line));
    TFormRoot host(nullptr);
    const String error = ReadText(text, &host);
    // rfind from position 0 can match only at the start, so this is a prefix test. The message may
    // go on after the expected part.
    EXPECT_EQ(error.rfind(expected, 0), 0u) << UTF8Encode(c.To) << " gave: " << UTF8Encode(error);
  }
}

// --- Page control ------------------------------------------------------------------------
struct TPageLog : TObject {
  std::vector<String> Lines;
  bool Allow = true;
  // Runs while the old page is still active, so the name logged is that of the page being left.
  // Changed, below, logs the page arrived at.
  void Changing(TObject* Sender, bool& AllowChange) {
    AllowChange = Allow;
    Lines.push_back(L"changing " + static_cast<TPageControl*>(Sender)->ActivePage()->Name());
  }
  void Changed(TObject* Sender) { Lines.push_back(L"change " + static_cast<TPageControl*>(Sender)->ActivePage()->Name()); }
};

// The sheets join in the order of Names, so Pages(i) is the i-th name. Host owns the control and
// the sheets, and no window is asked for here, so a test can still set things up before
// HandleNeeded.
TPageControl* MakePages(THost& Host, std::initializer_list<const wchar_t*> Names) {
  auto* pages = new TPageControl(&Host);
  pages->SetParent(&Host);
  pages->SetBounds(8, 8, 300, 200);
  for (const wchar_t* name : Names) {
    auto* sheet = new TTabSheet(&Host);
    sheet->SetName(name);
    sheet->SetCaption(name);
    sheet->SetPageControl(pages);
  }
  return pages;
}

// Asks the window and not the object, so that a test notices when the two disagree.
int WindowTabCount(TPageControl* Pages) { return int(SendMessageW(Pages->Handle(), TCM_GETITEMCOUNT, 0, 0)); }

// The buffer starts zeroed, so a tab that does not exist gives an empty string. Index counts the
// tabs in the window, which differs from the page index once a tab is hidden.
String WindowTabText(TPageControl* Pages, int Index) {
  wchar_t buf[64] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = buf;
  item.cchTextMax = 64;
  SendMessageW(Pages->Handle(), TCM_GETITEMW, WPARAM(Index), reinterpret_cast<LPARAM>(&item));
  return buf;
}

TEST(PageControlTest, HidingATabTakesItOffAndMovesTheActivePage) {
  THost host(nullptr);
  TPageControl* pages = MakePages(host, {L"A", L"B", L"C", L"D"});
  host.HandleNeeded();
  EXPECT_EQ(pages->ActivePage(), pages->Pages(0)) << "the first page shows at first";
  ASSERT_EQ(WindowTabCount(pages), 4);

  pages->SetActivePage(pages->Pages(2));
  EXPECT_EQ(pages->TabIndex(), 2);
  pages->Pages(1)->SetTabVisible(false);
  ASSERT_EQ(WindowTabCount(pages), 3);
  // With B's tab gone the window holds A, C and D, so tab 1 is page 2.
  EXPECT_EQ(WindowTabText(pages, 1), L"C");
  EXPECT_EQ(pages->ActivePage(), pages->Pages(2)) << "hiding another tab keeps the page";
  EXPECT_EQ(pages->TabIndex(), 1) << "its tab moved left";

  // The active page's tab goes: the page now at its place shows.
  pages->Pages(2)->SetTabVisible(false);
  // C stood at tab 1 among A, C and D. With it gone, D moves up to tab 1 and is shown.
  EXPECT_EQ(pages->ActivePage(), pages->Pages(3));
  EXPECT_TRUE(pages->Pages(3)->Visible());
  EXPECT_FALSE(pages->Pages(2)->Visible());
  // The last tab goes: the one before it shows.
  pages->Pages(3)->SetTabVisible(false);
  EXPECT_EQ(pages->ActivePage(), pages->Pages(0));
  pages->Pages(0)->SetTabVisible(false);
  EXPECT_EQ(pages->ActivePage(), nullptr) << "no tab left, no page";
  EXPECT_EQ(WindowTabCount(pages), 0);
  pages->Pages(1)->SetTabVisible(true);
  // With no page active, the first tab to come back brings its page up by itself.
  EXPECT_EQ(pages->ActivePage(), pages->Pages(1));
  EXPECT_EQ(WindowTabText(pages, 0), L"B");

  // A caption change reaches the tab.
  pages->Pages(1)->SetCaption(L"Bee");
  EXPECT_EQ(WindowTabText(pages, 0), L"Bee");
}

TEST(PageControlTest, TheUsersPickAsksFirstAndReportsAfter) {
  THost host(nullptr);
  TPageControl* pages = MakePages(host, {L"A", L"B", L"C"});
  TPageLog log;
  pages->OnChanging = TTabChangingEvent(&log, &TPageLog::Changing);
  pages->OnChange = TNotifyEvent(&log, &TPageLog::Changed);
  host.HandleNeeded();
  pages->SetActivePage(pages->Pages(1));
  EXPECT_TRUE(log.Lines.empty()) << "a page set by code runs no event";

  // A click on the third tab, as the mouse gives it.
  RECT r{};
  // The place of the tab is asked from the window, as it depends on font and theme. Index 2 is
  // also the page index here, because no tab is hidden.
  SendMessageW(pages->Handle(), TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
  // Mouse messages carry client coordinates packed in one LPARAM, and the rectangle is already in
  // client coordinates.
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  log.Allow = false;
  SendMessageW(pages->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(pages->Handle(), WM_LBUTTONUP, 0, at);
  PumpMessages();
  // After a refusal the window and the object must agree again, so the tab index is checked along
  // with the page.
  EXPECT_EQ(pages->ActivePage(), pages->Pages(1)) << "OnChanging kept the page";
  EXPECT_EQ(pages->TabIndex(), 1);
  log.Allow = true;
  SendMessageW(pages->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(pages->Handle(), WM_LBUTTONUP, 0, at);
  PumpMessages();
  EXPECT_EQ(pages->ActivePage(), pages->Pages(2));
  EXPECT_TRUE(pages->Pages(2)->Visible());
  EXPECT_FALSE(pages->Pages(1)->Visible());
  // The refused click leaves one line and the accepted one two. Both changing lines name B, since
  // the page turns only between the two events.
  EXPECT_EQ(log.Lines, (std::vector<String>{L"changing B", L"changing B", L"change C"}));

  // The pages fill the display area the tab control leaves.
  RECT display{0, 0, pages->Width(), pages->Height()};
  // With FALSE the message turns the control's whole rectangle into the area left for a page, in
  // place.
  SendMessageW(pages->Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  EXPECT_EQ(pages->Pages(2)->BoundsRect(), (TRect{display.left, display.top, display.right, display.bottom}));

  // A freed page leaves no dangling active page.
  delete pages->Pages(2);
  EXPECT_EQ(pages->PageCount(), 2);
  // The deleted page was the active one, so another has to take over, and its tab must leave the
  // window as well.
  EXPECT_NE(pages->ActivePage(), nullptr);
  EXPECT_EQ(WindowTabCount(pages), 2);
}

// --- Tree view ---------------------------------------------------------------------------
struct TTreeLog : TObject {
  std::vector<String> Lines;
  // Node may be null when nothing is selected, so that case gets a text of its own.
  void Changed(TObject*, TTreeNode* Node) { Lines.push_back(Node ? Node->Text() : L"(none)"); }
};

// Follows one tree through its life: nodes made before there is a window, nodes added to a live
// window, selection from both sides, a window made again, and deletion. The log runs through the
// whole test, so its expected lines depend on the order of the steps.
TEST(TreeViewTest, NodesAddedInCodeReachTheWindowWhenEverItIsMade) {
  THost host(nullptr);
  auto* tree = new TTreeView(&host);
  tree->SetParent(&host);
  tree->SetBounds(8, 8, 200, 200);
  TTreeLog log;
  tree->OnChange = TTVChangedEvent(&log, &TTreeLog::Changed);
  // Before the window: a root with two children, one of them with a child.
  TTreeNode* root = tree->Items()->AddChild(nullptr, L"TForm");
  TTreeNode* bar = tree->Items()->AddChild(root, L"TdxBar");
  tree->Items()->AddChild(bar, L"TdxBarButton");
  // Put in front of TdxBar, so the order depth first is TForm, TdxBarDock, TdxBar, TdxBarButton,
  // at 0 to 3.
  TTreeNode* dock = tree->Items()->AddChildFirst(root, L"TdxBarDock");
  // False opens this node alone and not the branches under it, which is why bar is still closed
  // further down. The state is set before the window exists and has to be carried over to it.
  root->Expand(false);
  host.HandleNeeded();
  const HWND wnd = tree->Handle();
  EXPECT_EQ(SendMessageW(wnd, TVM_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(tree->Items()->Count(), 4);
  EXPECT_EQ(tree->Items()->Item(1), dock) << "depth first, in sibling order";
  EXPECT_EQ(tree->Items()->Item(3)->Text(), L"TdxBarButton");
  EXPECT_EQ(tree->Items()->Item(3)->Level(), 2);
  EXPECT_TRUE(SendMessageW(wnd, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(root->ItemId()), TVIS_EXPANDED) & TVIS_EXPANDED);
  EXPECT_FALSE(bar->Expanded());

  // After the window: a node goes in where it belongs.
  TTreeNode* late = tree->Items()->Add(dock, L"TdxBarPopupMenu");
  // Add makes a sibling of dock and puts it last: dock is 0, bar 1 and the new node 2.
  EXPECT_EQ(late->Index(), 2);
  EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessageW(wnd, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(bar->ItemId()))),
            late->ItemId());

  // Selection both ways, each move reported once.
  tree->SetSelected(bar);
  EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessageW(wnd, TVM_GETNEXTITEM, TVGN_CARET, 0)), bar->ItemId());
  // The selection is moved in the window directly, past the object, as a user's click or key would
  // move it.
  SendMessageW(wnd, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(dock->ItemId()));
  EXPECT_EQ(tree->Selected(), dock);
  EXPECT_TRUE(dock->Selected());
  // Setting the selection in code is reported here as well, unlike a page set in code on the page
  // control.
  EXPECT_EQ(log.Lines, (std::vector<String>{L"TdxBar", L"TdxBarDock"}));

  // Expanding in the window is seen by the node.
  SendMessageW(wnd, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(bar->ItemId()));
  EXPECT_TRUE(bar->Expanded());

  // A window made again keeps nodes, states and selection.
  tree->SetShowLines(false);
  // Changing the lines makes a new window, so wnd is dead from here on and the handle has to be
  // asked for again. The item handles are new too, so ItemId is read afresh in the checks below.
  EXPECT_NE(tree->Handle(), wnd);
  EXPECT_EQ(SendMessageW(tree->Handle(), TVM_GETCOUNT, 0, 0), 5);
  EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessageW(tree->Handle(), TVM_GETNEXTITEM, TVGN_CARET, 0)), dock->ItemId());
  EXPECT_EQ(log.Lines.size(), 2u) << "remaking the window is no change of selection";

  // Deleting a branch takes its nodes and the selection with it.
  tree->SetSelected(tree->Items()->Item(3));
  // The selected Item(3) is TdxBarButton, the child of bar. Deleting bar takes both away, so five
  // nodes become three and the window has to select another.
  bar->Delete();
  EXPECT_EQ(tree->Items()->Count(), 3);
  EXPECT_EQ(SendMessageW(tree->Handle(), TVM_GETCOUNT, 0, 0), 3);
  EXPECT_NE(tree->Selected(), nullptr) << "the window moved the selection to a live node";
  tree->Items()->Clear();
  EXPECT_EQ(tree->Selected(), nullptr);
  EXPECT_EQ(SendMessageW(tree->Handle(), TVM_GETCOUNT, 0, 0), 0);
  // Once the list is empty, index 0 is out of range as well and must raise.
  EXPECT_THROW(tree->Items()->Item(0), EListError);
}

// --- Tool bar ----------------------------------------------------------------------------
TEST(ToolBarTest, ButtonsFollowTheirActions) {
  InitUnits();
  THost host(nullptr);
  auto* list = new TActionList(&host);
  auto* action = new TAction(&host);
  action->SetActionList(list);
  action->SetCaption(L"Move Up");
  action->SetHint(L"Move Up (Ctrl+Up)");
  auto* bar = new TToolBar(&host);
  bar->SetParent(&host);
  bar->SetBounds(0, 0, 200, 26);
  bar->SetShowCaptions(true);
  // This button has no action. It stands first so that the bound one is second, and a mix-up
  // between the two would show.
  auto* other = new TToolButton(&host);
  other->SetParent(bar);
  auto* button = new TToolButton(&host);
  button->SetParent(bar);
  button->SetStyle(tbsCheck);
  button->SetAction(action);
  host.HandleNeeded();
  const HWND wnd = bar->Handle();
  ASSERT_EQ(SendMessageW(wnd, TB_BUTTONCOUNT, 0, 0), 2);
  // TB_GETSTATE and TB_GETBUTTONTEXTW take a button's command identifier, not its index. The
  // second button answers to 2 here, though its index is 1.
  auto state = [&] { return SendMessageW(wnd, TB_GETSTATE, 2, 0); };
  auto text = [&] {
    wchar_t buf[64] = {};
    SendMessageW(wnd, TB_GETBUTTONTEXTW, 2, reinterpret_cast<LPARAM>(buf));
    return String(buf);
  };
  EXPECT_EQ(text(), L"Move Up");
  EXPECT_TRUE(state() & TBSTATE_ENABLED);

  // The steps build on each other: each row gives the complete state after its change and those
  // before it. That way a change to one property that disturbs another is caught too.
  struct TStep {
    const wchar_t* What;
    void (*Change)(TAction*);
    bool Enabled, Checked, Shown;
    const wchar_t* Caption;
  };
  const TStep steps[] = {
      {L"disabled", [](TAction* a) { a->SetEnabled(false); }, false, false, true, L"Move Up"},
      {L"checked", [](TAction* a) { a->SetChecked(true); }, false, true, true, L"Move Up"},
      {L"enabled", [](TAction* a) { a->SetEnabled(true); }, true, true, true, L"Move Up"},
      {L"renamed", [](TAction* a) { a->SetCaption(L"Up"); }, true, true, true, L"Up"},
      {L"hidden", [](TAction* a) { a->SetVisible(false); }, true, true, false, L"Up"},
      {L"shown", [](TAction* a) { a->SetVisible(true); }, true, true, true, L"Up"},
      {L"unchecked", [](TAction* a) { a->SetChecked(false); }, true, false, true, L"Up"},
  };
  for (const TStep& s : steps) {
    // After each change the object and the window's button are both checked, so an update that
    // reaches only one of them fails.
    s.Change(action);
    EXPECT_EQ(button->Enabled(), s.Enabled) << UTF8Encode(s.What);
    EXPECT_EQ(button->Down(), s.Checked) << UTF8Encode(s.What);
    EXPECT_EQ(button->Visible(), s.Shown) << UTF8Encode(s.What);
    EXPECT_EQ((state() & TBSTATE_ENABLED) != 0, s.Enabled) << UTF8Encode(s.What);
    EXPECT_EQ((state() & TBSTATE_CHECKED) != 0, s.Checked) << UTF8Encode(s.What);
    // The window keeps a bit for hidden, so it must be clear when the button is to be shown.
    EXPECT_EQ((state() & TBSTATE_HIDDEN) == 0, s.Shown) << UTF8Encode(s.What);
    EXPECT_EQ(text(), s.Caption) << UTF8Encode(s.What);
  }
  // The objects stand where the window shows the buttons.
  for (int i = 0; i < bar->ButtonCount(); ++i) {
    RECT r{};
    // Unlike the two messages above, this one takes the index from zero.
    SendMessageW(wnd, TB_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(bar->Buttons(i)->BoundsRect(), (TRect{r.left, r.top, r.right, r.bottom})) << i;
  }
  // The hint over each button is that button's (its short part).
  other->SetHint(L"Other|Does another thing");
  for (TToolButton* b : {other, button}) {
    THintInfo info;
    info.CursorPos = TPoint{b->Left() + 3, b->Top() + 3};
    // The hint is asked of the bar, not of the button: the bar has to find the button under
    // CursorPos and fill in its text and rectangle. The point lies 3 pixels inside the button's
    // corner.
    EXPECT_EQ(bar->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)), 0);
    // A hint is split at the bar character, and the part before it is what pops up: Other from the
    // text set above.
    EXPECT_EQ(info.HintStr, b == other ? L"Other" : L"Move Up (Ctrl+Up)");
    EXPECT_EQ(info.CursorRect, b->BoundsRect());
  }

  // A freed action leaves the button alone.
  delete action;
  EXPECT_EQ(button->Action(), nullptr);
  // The button keeps what it last took from the action, including the new name.
  EXPECT_EQ(button->Caption(), L"Up");
  // A freed button leaves the bar.
  delete other;
  EXPECT_EQ(bar->ButtonCount(), 1);
  EXPECT_EQ(SendMessageW(wnd, TB_BUTTONCOUNT, 0, 0), 1);
}

// The bar's image list gives the buttons their pictures, the disabled one greyed.
TEST(ToolBarTest, ButtonsShowTheirImages) {
  InitUnits();
  THost host(nullptr);
  host.SetBounds(40, 40, 120, 30);
  auto* images = new TImageList(&host);
  images->SetWidth(16);
  images->SetHeight(16);
  for (TColor c : {clRed, clBlue}) {
    // Each picture is a 16 by 16 square of one colour with a white 8 by 8 hole, which leaves 256 -
    // 64 = 192 coloured pixels. The mask colour does not occur in it, so nothing turns
    // transparent.
    std::unique_ptr<TBitmap> bmp(MakeBitmap(16, 16, c));
    bmp->Canvas()->Brush()->SetColor(clWhite);
    bmp->Canvas()->FillRect(TRect{4, 4, 12, 12});
    images->AddMasked(bmp.get(), clFuchsia);
  }
  auto* bar = new TToolBar(&host);
  bar->SetParent(&host);
  bar->SetBounds(0, 0, 120, 26);
  bar->SetFlat(true);
  bar->SetImages(images);
  // Buttons 1 and 2 share the blue image, and only the second of them is disabled later. Any
  // difference between them therefore comes from the disabled state and not from the picture.
  for (int i : {0, 1, 1}) {
    auto* b = new TToolButton(&host);
    b->SetParent(bar);
    b->SetImageIndex(i);
  }
  bar->Buttons(2)->SetEnabled(false);
  host.HandleNeeded();
  ShowWindow(host.Handle(), SW_SHOWNOACTIVATE);
  PumpMessages();
  // The bar's client area is captured, so a button's bounds can be used as places in the picture
  // unchanged.
  const auto shot = vamire_test::CaptureClient(bar->Handle());
  shot.SavePng(L"comctrls_toolbar_images.png");
  auto count = [&](int Button, uint32_t Colour) {
    const TRect r = bar->Buttons(Button)->BoundsRect();
    return CountColor(shot, r, Colour);
  };
  // A drawn image has up to 192 pixels of its colour, so more than 100 shows it is there without
  // asking for a perfect copy.
  EXPECT_GT(count(0, Rgb(clRed)), 100);
  EXPECT_EQ(count(0, Rgb(clBlue)), 0);
  EXPECT_GT(count(1, Rgb(clBlue)), 100);
  EXPECT_EQ(count(2, Rgb(clBlue)), 0) << "a disabled button's image is drawn greyed";
  // A freed image list leaves the bar without pictures, not with a dead handle.
  delete images;
  EXPECT_EQ(bar->Images(), nullptr);
  // The window must let go of the image list too; checking the object alone would not show that.
  EXPECT_EQ(SendMessageW(bar->Handle(), TB_GETIMAGELIST, 0, 0), 0);
}

// --- Bevel -------------------------------------------------------------------------------
TEST(BevelTest, ShapesAndStylesDrawTheirLines) {
  THost host(nullptr);
  host.SetBounds(40, 40, 370, 70);
  // A panel without an outer edge fills the host and gives the bevels a plain background, so that
  // a pixel no bevel draws has the face colour.
  auto* face = new TPanel(&host);
  face->SetParent(&host);
  face->SetAlign(alClient);
  face->SetBevelOuter(bvNone);
  struct TCase {
    TBevelShape Shape;
    TBevelStyle Style;
  };
  const TCase cases[] = {{bsBox, bsLowered},      {bsBox, bsRaised},       {bsFrame, bsLowered},
                         {bsTopLine, bsLowered},  {bsBottomLine, bsRaised}, {bsLeftLine, bsLowered},
                         {bsRightLine, bsLowered}, {bsSpacer, bsLowered}};
  std::vector<TBevel*> bevels;
  int x = 10;
  for (const TCase& c : cases) {
    auto* b = new TBevel(&host);
    b->SetParent(face);
    b->SetBounds(x, 10, 36, 40);
    b->SetShape(c.Shape);
    b->SetStyle(c.Style);
    bevels.push_back(b);
    // Bevels are 36 wide and start 44 apart, which leaves 8 pixels between them. The eighth starts
    // at 10 + 7 * 44 = 318 and ends at 354, inside the host's 370.
    x += 44;
  }
  host.HandleNeeded();
  PumpMessages();
  const auto shot = Shoot(face);
  shot.SavePng(L"comctrls_bevels.png");
  const uint32_t shadow = Rgb(clBtnShadow), light = Rgb(clBtnHighlight), fill = Rgb(clBtnFace);
  // Takes places counted from the bevel's own corner and moves them into the picture of the panel,
  // its parent.
  auto at = [&](size_t i, int X, int Y) { return shot.At(bevels[i]->Left() + X, bevels[i]->Top() + Y); };
  // {bevel, x, y, colour}: the corners and edges each shape must have.
  struct TPixel {
    // An index into cases, which bevels follows in the same order; a new case in the middle shifts
    // the numbers in the table below.
    size_t Bevel;
    int X, Y;
    uint32_t Colour;
  };
  // A bevel is 36 by 40, so its last pixel is 35, 39. A lowered box is dark at the top left and
  // light at the bottom right, and a raised one the reverse. The frame is two outlines one pixel
  // apart, so dark and light lie side by side at both corners. The line shapes are two pixels
  // thick on one edge and leave the opposite edge plain, and the spacer draws nothing when the
  // program runs.
  const TPixel pixels[] = {
      {0, 0, 0, shadow},  {0, 35, 39, light}, {0, 17, 0, shadow}, {0, 35, 20, light}, {0, 17, 20, fill},
      {1, 0, 0, light},   {1, 35, 39, shadow},
      {2, 0, 0, shadow},  {2, 1, 1, light},   {2, 34, 38, shadow}, {2, 35, 39, light}, {2, 17, 20, fill},
      {3, 17, 0, shadow}, {3, 17, 1, light},  {3, 17, 2, fill},    {3, 17, 39, fill},
      {4, 17, 38, light}, {4, 17, 39, shadow}, {4, 17, 0, fill},
      {5, 0, 20, shadow}, {5, 1, 20, light},  {5, 35, 20, fill},
      {6, 34, 20, shadow}, {6, 35, 20, light}, {6, 0, 20, fill},
      {7, 0, 0, fill},    {7, 35, 39, fill},
  };
  for (const TPixel& p : pixels)
    EXPECT_EQ(at(p.Bevel, p.X, p.Y), p.Colour) << "bevel " << p.Bevel << " at " << p.X << "," << p.Y;
}

}  // namespace
