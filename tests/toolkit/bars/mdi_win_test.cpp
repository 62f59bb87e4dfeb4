// MDI tracking on a real MDI client: the main form's manager puts a maximised
// document's system-menu item first on its main menu and takes it away again,
// builds the item's entries from the document's live system menu, merges the
// documents' own main menus (through the bar merge or the OnMenuMerge handler),
// undoes merges while customizing, and runs the MDI buttons' commands.
#include <vector>

#include "Menus.h"
#include "dxBarButtons_win.h"
#include "dxBarEdit_win.h"
#include "dxBarMDI_win.h"
#include "docking_test_support.h"
#include "support/WindowCapture.h"
#include "toolkit/editors/pointer_test_support.h"

namespace {

using namespace bars_test;
using pointer_test::MouseInput;
using pointer_test::MoveTo;
// Must run before the tests start, which initialising a namespace-scope constant ensures. The test
// framework takes ownership of the object.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// Adds no behaviour of its own; it gives the frame a class that Application->CreateForm can
// create.
class TMDIFrame : public TForm {
  VAMIRE_CLASS(TMDIFrame, TForm)
 public:
  using TForm::TForm;
};

// A document that notes the system commands it is sent.
class TMDIDocument : public TForm {
  VAMIRE_CLASS(TMDIDocument, TForm)
 public:
  using TForm::TForm;
  std::vector<WPARAM> Commands;
  void Dispatch(TMessage& Message) override {
    // Windows uses the low four bits of a WM_SYSCOMMAND wParam itself, so they are masked off
    // before comparing: 0xF012 is noted as 0xF010, which is SC_MOVE. The note is taken before the
    // base class acts on the command, which may change the document's state.
    if (Message.Msg == WM_SYSCOMMAND) Commands.push_back(Message.WParam & 0xFFF0);
    TForm::Dispatch(Message);
  }
};

// Records the manager's events in the order they arrive. In both merge lists true stands for a
// merge and false for its undoing. It derives from TObject so that its methods can be bound as
// event handlers.
struct TMergeLog : TObject {
  std::vector<bool> MenuMerges, Merges;
  std::vector<TdxBarMDIStateChangeEventData> Changes;
  void MenuMerge(TdxBarManager*, TdxBarManager*, bool AddItems) { MenuMerges.push_back(AddItems); }
  void Merge(TdxBarManager*, TdxBarManager*, bool AddItems) { Merges.push_back(AddItems); }
  void Changed(TObject*, const void* Args) {
    // Copied, because the argument is a pointer lent by the sender and the tests read the entry
    // long after the event.
    Changes.push_back(*static_cast<const TdxBarMDIStateChangeEventData*>(Args));
  }
};

// The item gets AOwner as its owner, so the tests do not free it; the link list merely shows it.
TdxBarSubItem* AddSub(TComponent* AOwner, TdxBarItemLinks* ALinks, const String& ACaption) {
  auto* item = new TdxBarSubItem(AOwner);
  item->SetCaption(ACaption);
  ALinks->AddItem(item);
  return item;
}

// A frame whose manager has a main menu with "&File".
class MDITest : public testing::Test {
 protected:
  void SetUp() override {
    Frame = static_cast<TMDIFrame*>(Application->CreateForm(TMDIFrame::StaticClass()));
    Frame->SetFormStyle(fsMDIForm);
    Frame->SetBounds(60, 60, 560, 420);
    // The frame is the manager's owner, and TearDown accordingly frees the frame and nothing else
    // by name.
    Manager = new TdxBarManager(Frame);
    Manager->SetStyle(bmsFlat);
    MainMenu = Manager->Bars()->Add();
    MainMenu->SetIsMainMenu(true);
    File = AddSub(Frame, MainMenu->ItemLinks(), L"&File");
    MainMenu->SetDockingStyle(dsTop);
    MainMenu->SetVisible(true);
    // Log is a member of the test object, so it is still alive when the frame and its manager are
    // freed and events may still be sent.
    Manager->MDIStateChangedHandlers()->Add(TcxEventHandler(&Log, &TMergeLog::Changed));
    Frame->Show();
    // Some tests use real mouse input, which needs the frame in front. Activation can take a
    // moment, hence the wait before pumping.
    SetForegroundWindow(Frame->Handle());
    pointer_test::WaitFor([this] { return GetForegroundWindow() == Frame->Handle(); });
    test_support::PumpFor(50);
  }
  void TearDown() override {
    // Takes the real cursor off the bars, so that a hot item or a hint does not carry over into
    // the next test.
    MoveTo(TPoint{5, 5});
    Frame->Free();
    // Handles messages still queued after the frame is gone, before another test creates its own.
    Application->ProcessMessages();
  }
  // A document, with a manager whose main menu holds "&Edit" when asked.
  TMDIDocument* NewDocument(bool WithMenu) {
    auto* doc = static_cast<TMDIDocument*>(Application->CreateForm(TMDIDocument::StaticClass()));
    doc->SetFormStyle(fsMDIChild);
    doc->SetBounds(10, 10, 240, 160);
    doc->SetCaption(L"Doc");
    // These fields keep the latest document that was given a menu. A later document without one
    // leaves them as they are, so they still describe the earlier document.
    if (WithMenu) {
      DocManager = new TdxBarManager(doc);
      DocManager->SetStyle(bmsFlat);
      DocMenu = DocManager->Bars()->Add();
      DocMenu->SetIsMainMenu(true);
      Edit = AddSub(doc, DocMenu->ItemLinks(), L"&Edit");
      DocMenu->SetDockingStyle(dsTop);
      DocMenu->SetVisible(true);
    }
    // Shown after its menu is complete, because showing activates the document and activation
    // alone can trigger a merge when AlwaysMerge is set.
    doc->Show();
    test_support::PumpFor(30);
    return doc;
  }
  // The pumping matters as much as the state change: the manager's reaction, adding or removing
  // items and merging, is checked straight after this returns.
  static void SetMaximized(TCustomForm* ADoc, bool AValue) {
    ADoc->SetWindowState(AValue ? wsMaximized : wsNormal);
    test_support::PumpFor(30);
  }
  // Looks at the first link alone, so an item placed anywhere else counts as missing. An empty
  // menu gives null, as does a first item of another type.
  TSystemMenuSubItem* SystemItem() {
    return MainMenu->ItemLinks()->Count() ? dynamic_cast<TSystemMenuSubItem*>(MainMenu->ItemLinks()->Links(0)->Item())
                                          : nullptr;
  }
  // Compares item pointers, not captions, so a different item with the same text does not count.
  bool MainMenuHas(TdxBarItem* AItem) {
    for (int i = 0; i < MainMenu->ItemLinks()->Count(); ++i)
      if (MainMenu->ItemLinks()->Links(i)->Item() == AItem) return true;
    return false;
  }

  TMDIFrame* Frame = nullptr;
  TdxBarManager* Manager = nullptr;
  TdxBar* MainMenu = nullptr;
  TdxBarSubItem* File = nullptr;
  // Null until a test asks for a document with a menu.
  TdxBarManager* DocManager = nullptr;
  TdxBar* DocMenu = nullptr;
  TdxBarSubItem* Edit = nullptr;
  TMergeLog Log;
};

TEST_F(MDITest, MaximisingPutsTheSystemMenuItemFirstAndRestoringRemovesIt) {
  TMDIDocument* doc = NewDocument(false);
  EXPECT_EQ(GetActiveMDIChildHandle(), doc->Handle());
  EXPECT_EQ(SystemItem(), nullptr) << "no item while the document is not maximised";
  SetMaximized(doc, true);
  EXPECT_TRUE(Manager->MDIMaximized());
  TSystemMenuSubItem* item = SystemItem();
  ASSERT_NE(item, nullptr) << "the maximised document's item comes first";
  EXPECT_EQ(item->MDIChildWindow(), doc->Handle());
  EXPECT_EQ(MainMenu->ItemLinks()->Count(), 2);
  EXPECT_EQ(MainMenu->ItemLinks()->Links(1)->Item(), File);
  // The link's control exists only once the bar has laid the link out; SetMaximized has pumped
  // messages for that.
  TdxBarItemControl* control = MainMenu->ItemLinks()->Links(0)->Control();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->ClassName(), L"TSystemMenuSubItemControl");
  EXPECT_EQ(control->FinalWidth(), GetSystemMetrics(SM_CXSMICON));
  ASSERT_FALSE(Log.Changes.empty());
  EXPECT_EQ(Log.Changes.back().Change, 2) << "the maximised state changed";
  EXPECT_EQ(Log.Changes.back().Wnd, doc->Handle());

  // Paints what is still pending, so that the capture shows the new item.
  UpdateWindow(MainMenu->GetBarControl()->Handle());
  const vamire_test::Capture shot = vamire_test::CaptureWindow(MainMenu->GetBarControl()->Handle());
  EXPECT_TRUE(shot.SavePng(L"mdi_system_item.png"));

  SetMaximized(doc, false);
  EXPECT_FALSE(Manager->MDIMaximized());
  EXPECT_EQ(SystemItem(), nullptr);
  EXPECT_EQ(MainMenu->ItemLinks()->Count(), 1);
  // Taking the link off the menu is not enough; the manager must also have given up the item it
  // made.
  EXPECT_FALSE(Manager->HasInternalItems());
}

// A maximised document freed: the main form's manager hears its window go
// (the document's own procedure hears nothing while it is freed) and takes
// its system-menu item away.
TEST_F(MDITest, FreeingAMaximisedDocumentTakesItsSystemMenuItemAway) {
  TMDIDocument* doc = NewDocument(false);
  SetMaximized(doc, true);
  ASSERT_NE(SystemItem(), nullptr);
  // From here doc points to a freed form, so the checks below read the manager and the main menu
  // alone.
  doc->Free();
  test_support::PumpFor(30);
  EXPECT_EQ(SystemItem(), nullptr);
  EXPECT_FALSE(Manager->MDIMaximized());
  EXPECT_EQ(MainMenu->ItemLinks()->Count(), 1);
}

// The entries are those of the document's system menu as the system reports
// them, read here through the same interface: no text is assumed.
TEST_F(MDITest, EntriesAreReadFromTheLiveSystemMenu) {
  TMDIDocument* doc = NewDocument(false);
  SetMaximized(doc, true);
  TSystemMenuSubItem* item = SystemItem();
  ASSERT_NE(item, nullptr);
  // FALSE returns the window's own copy of the menu, which can be changed; TRUE would reset it to
  // the default and discard the changes made below.
  HMENU menu = GetSystemMenu(doc->Handle(), FALSE);
  ASSERT_NE(menu, nullptr);
  // What the live menu says now is what the entries show.
  EnableMenuItem(menu, SC_MOVE, MF_BYCOMMAND | MF_GRAYED);
  // Move is greyed while size is enabled and checked, so the loop below meets a disabled, a plain
  // and a checked entry. The changes have to come before Popup, which is when the entries are
  // built.
  EnableMenuItem(menu, SC_SIZE, MF_BYCOMMAND | MF_ENABLED);
  CheckMenuItem(menu, SC_SIZE, MF_BYCOMMAND | MF_CHECKED);
  MENUITEMINFOW bitmap{};
  bitmap.cbSize = sizeof(bitmap);
  // With MIIM_BITMAP as the mask the bitmap alone is set; text, identifier and state stay as they
  // were.
  bitmap.fMask = MIIM_BITMAP;
  bitmap.hbmpItem = HBMMENU_POPUP_MINIMIZE;
  SetMenuItemInfoW(menu, SC_MINIMIZE, FALSE, &bitmap);
  item->Popup();

  TdxBarItemLinks* links = item->ItemLinks();
  // Counts links separately from menu positions, because a separator has no link of its own and
  // instead sets BeginGroup on the next entry. For a menu of Restore, separator, Close, position 2
  // is link 1 and that link begins a group.
  int link = 0;
  bool afterSeparator = false, sawClose = false;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[256] = {};
    MENUITEMINFOW info{};
    // Filled in anew for each position, since GetMenuItemInfoW overwrites cch with the length of
    // the text it copied.
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = 256;
    ASSERT_TRUE(GetMenuItemInfoW(menu, UINT(i), TRUE, &info));
    if (info.fType & MFT_SEPARATOR) {
      afterSeparator = true;
      continue;
    }
    ASSERT_LT(link, links->Count());
    TdxBarItemLink* l = links->Links(link++);
    auto* button = dynamic_cast<TdxBarButton*>(l->Item());
    ASSERT_NE(button, nullptr);
    const String whole = text;
    // The text before the tab is the caption and the rest names the shortcut: "Close\tAlt+F4"
    // gives "Close" and Alt+F4. Without a tab, find returns npos, so substr yields the whole text
    // and the shortcut is expected to be 0.
    const size_t tab = whole.find(L'\t');
    SCOPED_TRACE(UTF8Encode(whole));
    EXPECT_EQ(button->Caption(), whole.substr(0, tab));
    EXPECT_EQ(button->ShortCut(), tab == String::npos ? 0 : TextToShortCut(whole.substr(tab + 1)));
    // The button carries the command identifier in its Tag, which is how the later loops find an
    // entry.
    EXPECT_EQ(button->Tag(), intptr_t(info.wID));
    EXPECT_EQ(button->Enabled(), (info.fState & MFS_GRAYED) == 0);
    EXPECT_EQ(l->BeginGroup(), afterSeparator);
    afterSeparator = false;
    if (info.wID == SC_MOVE) {
      EXPECT_FALSE(button->Enabled()) << "a greyed entry gives a disabled button";
    }
    if (info.wID == SC_SIZE) {
      EXPECT_EQ(button->ButtonStyle(), bsChecked);
      EXPECT_TRUE(button->Down());
    }
    if (info.wID == SC_MINIMIZE) {
      EXPECT_FALSE(button->Glyph()->Empty()) << "HBMMENU_POPUP_MINIMIZE has a glyph";
    }
    if (info.wID == SC_CLOSE) {
      sawClose = true;
      if (tab != String::npos) {
        EXPECT_NE(button->ShortCut(), 0) << "the close entry's shortcut is read";
      }
    }
  }
  // Shows that there are no surplus buttons; the check inside the loop shows that none is lacking.
  EXPECT_EQ(link, links->Count());
  EXPECT_TRUE(sawClose);

  // Opening again builds the entries again, from the menu as it is then.
  EnableMenuItem(menu, SC_MOVE, MF_BYCOMMAND | MF_ENABLED);
  // The buttons are made again here, so ones fetched earlier must not be reused; the loop looks
  // the entry up by its Tag.
  item->Popup();
  for (int i = 0; i < item->ItemLinks()->Count(); ++i)
    if (item->ItemLinks()->Links(i)->Item()->Tag() == SC_MOVE) {
      EXPECT_TRUE(item->ItemLinks()->Links(i)->Item()->Enabled());
    }

  // A click on an entry sends its command to the document.
  for (int i = 0; i < item->ItemLinks()->Count(); ++i)
    if (auto* button = dynamic_cast<TdxBarButton*>(item->ItemLinks()->Links(i)->Item());
        button && button->Tag() == SC_RESTORE) {
      button->Click();
      // The loop has to end here: restoring the document removes the system-menu item whose links
      // are being walked.
      break;
    }
  test_support::PumpFor(30);
  ASSERT_FALSE(doc->Commands.empty());
  EXPECT_EQ(doc->Commands.back(), WPARAM(SC_RESTORE));
  EXPECT_FALSE(IsZoomed(doc->Handle()));
  EXPECT_EQ(SystemItem(), nullptr) << "restored through its own entry, the item goes";
}

TEST_F(MDITest, ADoubleClickOnTheIconSendsTheDefaultCommand) {
  TMDIDocument* doc = NewDocument(false);
  SetMaximized(doc, true);
  ASSERT_NE(SystemItem(), nullptr);
  test_support::PumpFor(50);
  TCustomdxBarControl* bar = MainMenu->GetBarControl();
  // The link's rectangle is in the bar's client coordinates, whereas real mouse input needs a
  // point on the screen.
  const TRect r = MainMenu->ItemLinks()->Links(0)->ItemRect();
  const TPoint p = bar->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  // Asked by identifier, not position. GMDI_USEDISABLED lets a greyed default entry count too, and
  // -1 would mean that the menu has no default.
  const UINT expected = GetMenuDefaultItem(GetSystemMenu(doc->Handle(), FALSE), FALSE, GMDI_USEDISABLED);
  ASSERT_NE(expected, UINT(-1));
  // Maximising may have sent commands of its own, and the check below looks at the first one
  // noted.
  doc->Commands.clear();
  // The two clicks follow at one point with no pumping between them, which keeps them within the
  // system's double-click time and distance.
  MoveTo(p);
  MouseInput(MOUSEEVENTF_LEFTDOWN);
  MouseInput(MOUSEEVENTF_LEFTUP);
  MouseInput(MOUSEEVENTF_LEFTDOWN);
  MouseInput(MOUSEEVENTF_LEFTUP);
  pointer_test::WaitFor([doc] { return !doc->Commands.empty(); });
  test_support::PumpFor(50);
  ASSERT_FALSE(doc->Commands.empty());
  // The expected identifier is masked in the same way as the noted ones, otherwise the two could
  // differ in their low bits.
  EXPECT_EQ(doc->Commands.front(), WPARAM(expected & 0xFFF0));
  EXPECT_EQ(GetActiveBarControl(), nullptr) << "the menus are closed: " << (GetActiveBarControl() ? UTF8Encode(GetActiveBarControl()->ClassName()) : "");
}

TEST_F(MDITest, ADocumentsMenuIsMergedWhileMaximised) {
  TMDIDocument* doc = NewDocument(true);
  EXPECT_FALSE(MainMenuHas(Edit)) << "not merged while not maximised";
  EXPECT_TRUE(DocMenu->Visible());
  SetMaximized(doc, true);
  EXPECT_EQ(DocMenu->MergedWith(), MainMenu);
  bool merged = false;
  // Merged entries are recognised by MergeOrigin together with the caption, so a link of the main
  // menu's own with the same text would not pass.
  for (int i = 0; i < MainMenu->ItemLinks()->Count(); ++i)
    merged = merged || (MainMenu->ItemLinks()->Links(i)->MergeOrigin() == DocMenu &&
                        MainMenu->ItemLinks()->Links(i)->Caption() == L"&Edit");
  EXPECT_TRUE(merged) << "the document's entries come into the main menu";
  EXPECT_FALSE(DocMenu->Visible()) << "the document's own menu bar hides";

  // Customizing shows each bar as itself and merges again afterwards.
  Manager->SetCustomizing(true);
  EXPECT_EQ(DocMenu->MergedWith(), nullptr);
  // The merge is undone but remembered: the count of 1 is what lets the end of customizing merge
  // the same bar again, after which it drops to 0.
  EXPECT_EQ(MainMenu->SavedMergedBarCount(), 1);
  EXPECT_EQ(MainMenu->ItemLinks()->Count(), 2) << "system item and File";
  Manager->SetCustomizing(false);
  EXPECT_EQ(DocMenu->MergedWith(), MainMenu);
  EXPECT_EQ(MainMenu->SavedMergedBarCount(), 0);

  SetMaximized(doc, false);
  EXPECT_EQ(DocMenu->MergedWith(), nullptr);
  EXPECT_EQ(MainMenu->ItemLinks()->Count(), 1);
  EXPECT_TRUE(DocMenu->Visible()) << "its visibility before merging comes back";
}

TEST_F(MDITest, AlwaysMergeMergesOnActivationAndIgnoresTheMaximisedState) {
  // Both are set before the document exists, because with AlwaysMerge the merge happens as soon as
  // the document is activated.
  Manager->AlwaysMerge = true;
  Manager->OnMerge = TdxBarMergeEvent(&Log, &TMergeLog::Merge);
  TMDIDocument* doc = NewDocument(true);
  EXPECT_EQ(DocMenu->MergedWith(), MainMenu) << "merged although not maximised";
  ASSERT_FALSE(Log.Merges.empty());
  EXPECT_TRUE(Log.Merges.back());
  // Remembered so that maximising and restoring can be shown to cause neither an unmerge nor a
  // second merge, which the final state by itself would not reveal.
  const size_t merges = Log.Merges.size();
  SetMaximized(doc, true);
  SetMaximized(doc, false);
  EXPECT_EQ(DocMenu->MergedWith(), MainMenu);
  EXPECT_EQ(Log.Merges.size(), merges) << "the maximised state changes nothing";
  // Another document taking over unmerges the first.
  NewDocument(false);
  // The second document has no menu, so DocMenu is still the first one's.
  EXPECT_EQ(DocMenu->MergedWith(), nullptr);
  ASSERT_FALSE(Log.Merges.empty());
  EXPECT_FALSE(Log.Merges.back());
}

TEST_F(MDITest, WithOnMenuMergeTheHandlerAddsAndTheDocumentsMenuOnlyHides) {
  // The handler here just logs and adds no links, so whatever turned up in the main menu would
  // have come from the manager itself.
  Manager->OnMenuMerge = TdxBarMergeEvent(&Log, &TMergeLog::MenuMerge);
  TMDIDocument* doc = NewDocument(true);
  SetMaximized(doc, true);
  ASSERT_EQ(Log.MenuMerges, (std::vector<bool>{true}));
  EXPECT_EQ(DocMenu->MergedWith(), MainMenu) << "recorded as merged";
  EXPECT_FALSE(MainMenuHas(Edit)) << "nothing added but by the handler";
  EXPECT_FALSE(DocMenu->Visible());
  SetMaximized(doc, false);
  // One call for maximising and one for restoring; the false tells the handler to take its entries
  // out again.
  EXPECT_EQ(Log.MenuMerges, (std::vector<bool>{true, false}));
  EXPECT_EQ(DocMenu->MergedWith(), nullptr);
  EXPECT_TRUE(DocMenu->Visible());
}

TEST_F(MDITest, MDIButtonsSendTheirCommandsToTheActiveDocument) {
  TMDIDocument* doc = NewDocument(false);
  SetMaximized(doc, true);
  // Index 0 is minimize, 1 restore and 2 close; 3 is past the end and must be ignored. The
  // document is not maximised again between cases, so the later commands reach it when it is
  // already restored or minimized.
  const struct {
    int Index;
    WPARAM Command;
  } cases[] = {{1, SC_RESTORE}, {0, SC_MINIMIZE}, {2, SC_CLOSE}, {3, 0}};
  for (const auto& c : cases) {
    doc->Commands.clear();
    Manager->ExecuteMDIButton(c.Index);
    test_support::PumpFor(10);
    if (c.Command) {
      // The size is asserted first, so that a missing command ends the test instead of reading an
      // empty list.
      ASSERT_EQ(doc->Commands.size(), 1u) << c.Index;
      EXPECT_EQ(doc->Commands[0], c.Command);
    } else {
      EXPECT_TRUE(doc->Commands.empty()) << "no button " << c.Index;
    }
  }
}


// The main menu's MDI buttons come from the manager's tracking: they show for
// a maximised document only, three widths and two pixels long with the close
// button set apart, at the end the links leave free, enabled as the
// document's system menu says.
TEST_F(MDITest, MDIButtonsShowForAMaximisedDocumentAndFollowItsSystemMenu) {
  // Replaces the bars' source of system metrics, so that the button size does not depend on the
  // machine: menu sizes of 20 and 22 give buttons of 18 by 18. Other metrics still come from the
  // system.
  auto savedMetric = TdxBarControl::SystemMetric;
  TdxBarControl::SystemMetric = [](int Index) {
    return Index == SM_CXMENUSIZE ? 20 : Index == SM_CYMENUSIZE ? 22 : GetSystemMetrics(Index);
  };
  // Puts the function back on leaving the test, even when a failed ASSERT returns early; otherwise
  // later tests would measure with the fixed sizes.
  struct TRestore {
    decltype(savedMetric) Saved;
    ~TRestore() { TdxBarControl::SystemMetric = Saved; }
  } restore{savedMetric};
  TMDIDocument* doc = NewDocument(false);
  auto* control = static_cast<TdxBarControl*>(MainMenu->GetBarControl());
  // The bar was measured before the metrics were replaced, so it has to measure again.
  control->CalcMetrics();
  EXPECT_EQ(control->MaximizedMDIChild(), nullptr);
  EXPECT_FALSE(control->HasMDIButtons()) << "not while the document is restored";
  SetMaximized(doc, true);
  test_support::PumpFor(30);
  EXPECT_EQ(control->MaximizedMDIChild(), doc->Handle());
  ASSERT_TRUE(control->HasMDIButtons());
  EXPECT_EQ(control->MDIButtonWidth(), 18);
  EXPECT_EQ(control->MDIButtonHeight(), 18);
  EXPECT_EQ(control->GetMDIButtonsWidth(), 3 * 18 + 2);
  // The buttons are laid out backwards from here, the end of the client area less the mark. Close
  // ends at this point, restore ends 2 pixels before close begins, and minimize adjoins restore,
  // which makes 3 * 18 + 2 = 56 in total.
  const int end = control->ClientWidth() - control->GetMarkSize();
  EXPECT_EQ(control->GetMDIButtonRect(2).Right, end);
  EXPECT_EQ(control->GetMDIButtonRect(2).Left - control->GetMDIButtonRect(1).Right, 2) << "the close button apart";
  EXPECT_EQ(control->GetMDIButtonRect(0).Left, end - (3 * 18 + 2));
  EXPECT_EQ(control->GetMDIButtonRect(0).Right, control->GetMDIButtonRect(1).Left);
  const TRect r = control->GetMDIButtonRect(1);
  if (control->IsMultiLine()) {
    EXPECT_EQ(r.Bottom, control->ClientHeight()) << "at the far side of a wrapping bar";
  } else EXPECT_EQ(r.Top, (control->ClientHeight() - 18) / 2) << "centred across a single row";
  for (int i = 0; i < MainMenu->ItemLinks()->Count(); ++i)
    EXPECT_LE(MainMenu->ItemLinks()->Links(i)->ItemRect().Right, control->GetMDIButtonRect(0).Left)
        << "the links leave the buttons their room";
  // The second argument names the menu state bits that count as disabled. Close is first seen
  // enabled, so the greying below is what changes the answer.
  EXPECT_TRUE(control->IsMDIButtonEnabled(2, MF_GRAYED | MF_DISABLED));
  HMENU menu = GetSystemMenu(doc->Handle(), FALSE);
  EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
  EnableMenuItem(menu, SC_RESTORE, MF_BYCOMMAND | MF_GRAYED);
  EXPECT_FALSE(control->IsMDIButtonEnabled(2, MF_GRAYED | MF_DISABLED));
  EXPECT_EQ(control->MDIButtonState(2), 1) << "drawn disabled";
  EXPECT_TRUE(control->IsMDIButtonEnabled(1, MF_GRAYED)) << "restore always";
  // Enabled again so that the picture shows the buttons in their normal state.
  EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
  EnableMenuItem(menu, SC_RESTORE, MF_BYCOMMAND | MF_ENABLED);

  control->Invalidate();
  UpdateWindow(control->Handle());
  const vamire_test::Capture shot = vamire_test::CaptureWindow(control->Handle());
  EXPECT_TRUE(shot.SavePng(L"mdi_buttons.png"));

  SetMaximized(doc, false);
  EXPECT_EQ(control->MaximizedMDIChild(), nullptr);
  EXPECT_FALSE(control->HasMDIButtons());
  // The width is not 0 when the buttons are hidden, so it cannot tell whether they show;
  // HasMDIButtons has to be asked for that.
  EXPECT_EQ(control->GetMDIButtonsWidth(), 18) << "the close button alone";
}

// On a wrapping main menu the MDI buttons sit at the end of the last row: an
// item aligned right or centred is laid out as if the row ended before them.
TEST_F(MDITest, AlignedItemsOfAWrappingMainMenuKeepOffTheMDIButtons) {
  MainMenu->SetMultiLine(true);
  MainMenu->SetUseRestSpace(true);
  TdxBarSubItem* help = AddSub(Frame, MainMenu->ItemLinks(), L"&Help");
  TMDIDocument* doc = NewDocument(false);
  auto* control = static_cast<TdxBarControl*>(MainMenu->GetBarControl());
  // Maximised and restored alternate, so each alignment is checked with the buttons taking room
  // and again after they have given it back.
  const struct {
    TdxBarItemAlign Align;
    bool Maximized;
  } cases[] = {{iaRight, true}, {iaRight, false}, {iaCenter, true}, {iaCenter, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "align " << int(c.Align) << " maximised " << c.Maximized);
    help->SetAlign(c.Align);
    SetMaximized(doc, c.Maximized);
    test_support::PumpFor(30);
    ASSERT_EQ(control->HasMDIButtons(), c.Maximized);
    ASSERT_TRUE(control->IsMultiLine());

    // Searched for in each case, because the system-menu item comes and goes at the front and
    // shifts the index of Help by one.
    TdxBarItemLink* link = nullptr;
    for (int i = 0; i < MainMenu->ItemLinks()->Count(); ++i)
      if (MainMenu->ItemLinks()->Links(i)->Item() == help) link = MainMenu->ItemLinks()->Links(i);
    ASSERT_NE(link, nullptr);
    const TRect r = link->ItemRect();
    // File comes before Help, so the index is at least 1 and the previous link exists.
    TdxBarItemLink* before = MainMenu->ItemLinks()->Links(link->Index() - 1);
    // Where the row ends for the item: before the buttons while they show.
    const int end = c.Maximized ? control->GetMDIButtonRect(0).Left : control->ClientWidth() - control->GetMarkSize();
    if (c.Align == iaRight) {
      EXPECT_EQ(r.Right, end);
    } else {
      // A centred item is placed in the space between the previous item and the row's end, not in
      // the whole bar. With a start of 100, an end of 400 and a width of 60, its left is 100 +
      // (300 - 60) / 2 = 220.
      const int start = before->ItemRect().Right, width = r.Right - r.Left;
      EXPECT_EQ(r.Left, start + (end - start - width) / 2);
    }
  }
}

// On a wrapping main menu the buttons keep to the bottom edge, unless an item of
// the last row reaches into their band: then they sit in the middle of that row.
TEST_F(MDITest, TheButtonsSitInTheMiddleOfALastRowThatReachesIntoThem) {
  MainMenu->SetMultiLine(true);
  MainMenu->SetUseRestSpace(true);
  // A half-width filler keeps the first row too full for the edit.
  auto* filler = new TdxBarEdit(Frame);
  filler->SetCategory(0);
  filler->SetShowCaption(false);
  filler->SetWidth(260);
  MainMenu->ItemLinks()->AddItem(filler);
  auto* edit = new TdxBarEdit(Frame);
  edit->SetCategory(0);
  edit->SetShowCaption(false);
  edit->SetWidth(100);
  MainMenu->ItemLinks()->AddItem(edit);
  TMDIDocument* doc = NewDocument(false);
  SetMaximized(doc, true);
  auto* control = static_cast<TdxBarControl*>(MainMenu->GetBarControl());
  ASSERT_TRUE(control->HasMDIButtons());
  ASSERT_TRUE(control->IsMultiLine());
  TdxBarItemLink* link = edit->Links(0);
  // Measured once for the three cases: the edit's width can change the buttons' height on the bar
  // but not where their band begins.
  const int bandStart = control->GetMDIButtonRect(0).Left, buttonHeight = control->MDIButtonHeight();
  // An edit ending 10 pixels inside the band moves the buttons. One ending exactly at its start
  // does not, since a rectangle's right edge lies outside it and nothing overlaps.
  const struct {
    const char* Name;
    int EndsAt;  // from the band's start
    bool Centred;
  } cases[] = {{"reaching in", 10, true}, {"short of it", -10, false}, {"just short", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Wide enough to go to a row of its own, ending where the case says.
    edit->SetWidth(control->ClientWidth());
    test_support::PumpFor(30);
    // The width is the wanted right edge less the present left edge. With the band at 480, the
    // edit at 20 and 10 to reach in, the width is 470 and the edit ends at 490.
    edit->SetWidth(bandStart + c.EndsAt - link->ItemRect().Left);
    test_support::PumpFor(30);
    const TRect r = link->ItemRect();
    ASSERT_EQ(r.Right, bandStart + c.EndsAt);
    ASSERT_GT(r.Top, File->Links(0)->ItemRect().Top) << "the edit is on the last row";
    // Needed to tell the two placements apart. With a spare height of 0 or 1, halving gives an
    // offset of 0; from 2 pixels on, a centred button stands clear of both edges of the row.
    ASSERT_GT(r.Bottom - r.Top, buttonHeight + 1) << "a row thicker than the buttons";
    for (int i = 0; i < 3; ++i) {
      const TRect button = control->GetMDIButtonRect(i);
      EXPECT_EQ(button.Bottom - button.Top, buttonHeight);
      if (c.Centred) {
        EXPECT_EQ(button.Top, r.Top + (r.Bottom - r.Top - buttonHeight) / 2) << i;
      } else
        EXPECT_EQ(button.Bottom, control->ClientHeight()) << i;
    }
  }
}

// Real presses on the buttons: released over the pressed button its command
// goes to the document; released elsewhere nothing happens; a greyed close
// command leaves its button dead.
TEST_F(MDITest, PressingAnMDIButtonActsOnTheMaximisedDocument) {
  TMDIDocument* doc = NewDocument(false);
  SetMaximized(doc, true);
  test_support::PumpFor(50);
  auto* control = static_cast<TdxBarControl*>(MainMenu->GetBarControl());
  ASSERT_TRUE(control->HasMDIButtons());
  // Worked out at each call, so the point follows the buttons if the bar is laid out again between
  // cases.
  auto centre = [control](int Index) {
    const TRect r = control->GetMDIButtonRect(Index);
    return control->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  };
  // The greyed case presses close and expects nothing. Minimize and restore leave the document no
  // longer maximised, so restore comes last and minimize relies on the loop to maximise the
  // document again.
  const struct {
    const char* Name;
    int Index;
    bool ReleaseOutside, GreyClose;
    WPARAM Command;
  } cases[] = {{"minimize", 0, false, false, SC_MINIMIZE},
               {"released outside", 1, true, false, 0},
               {"greyed close", 2, false, true, 0},
               {"restore", 1, false, false, SC_RESTORE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    if (!IsZoomed(doc->Handle())) SetMaximized(doc, true);
    test_support::PumpFor(30);
    ASSERT_TRUE(control->HasMDIButtons());
    // Set in each case, so the greying of one does not last into the next.
    EnableMenuItem(GetSystemMenu(doc->Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND | (c.GreyClose ? MF_GRAYED : MF_ENABLED));
    // Cleared after the document has been maximised again, so that commands from that step are not
    // taken for the button's.
    doc->Commands.clear();
    MoveTo(centre(c.Index));
    // Real input arrives through the message queue, so messages are pumped after each step before
    // the state is read.
    test_support::PumpFor(30);
    MouseInput(MOUSEEVENTF_LEFTDOWN);
    test_support::PumpFor(30);
    if (!c.GreyClose) {
      EXPECT_EQ(GetCapture(), control->Handle()) << "a pressed button holds the mouse";
      // The button states seen here are 4 for pressed under the mouse and 3 for pressed with the
      // mouse elsewhere; a disabled button has 1.
      EXPECT_EQ(control->MDIButtonState(c.Index), 4) << "pressed under the mouse";
    } else {
      EXPECT_NE(GetCapture(), control->Handle()) << "a press on a disabled button is ignored";
    }
    if (c.ReleaseOutside) {
      // Far enough to the left and down to be off the button. The bar still hears the move and the
      // release, because it has captured the mouse.
      MoveTo(TPoint{centre(c.Index).X - 200, centre(c.Index).Y + 120});
      test_support::PumpFor(30);
      EXPECT_EQ(control->MDIButtonState(c.Index), 3) << "pressed with the mouse off it";
    }
    // Sent even when the press was ignored, so that the mouse button is not left held for the next
    // case.
    MouseInput(MOUSEEVENTF_LEFTUP);
    test_support::PumpFor(50);
    EXPECT_NE(GetCapture(), control->Handle());
    if (c.Command) {
      // Exactly one command: neither the press nor the moves may send one of their own.
      ASSERT_EQ(doc->Commands.size(), 1u);
      EXPECT_EQ(doc->Commands[0], c.Command);
    } else {
      EXPECT_TRUE(doc->Commands.empty());
    }
  }
  EnableMenuItem(GetSystemMenu(doc->Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
}

}  // namespace
