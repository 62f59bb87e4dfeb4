// The customization dialogs streamed from their form files and driven with
// real keys while they run modally (the library's message boxes answered
// through the dialog service); the sub-menu editor over a live menu; the
// manager's toolbar naming through the name dialog; the checkable button.
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "DialogService.h"
#include "bars_test_support.h"
#include "dxBarButtons_win.h"
#include "dxBarCustomizationDialogForms_win.h"
#include "dxBarCustomizationLists_win.h"
#include "dxBarStrs.h"
#include "dxBarSubMenu_win.h"
#include "customization_test_support.h"
#include "support/RealKeys.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"
#include "toolkit/editors/pointer_test_support.h"

namespace {

using namespace bars_test;
// Each modal test sets up a TModalDriver first and then makes the blocking call that shows the
// dialog. The driver's steps run while the dialog is open, send keys and note what they see in
// locals, and the checks follow once the call has returned. The base fixture builds one form with
// a manager, two toolbars, two categories and three buttons, and the derived fixtures add groups,
// sub-menus or a button with a menu on top of it. Message boxes are answered by a
// TDialogAnswerScope, which also records the requests to check. Key and mouse input is real, so
// the tests need the foreground window and pump messages before they look at results.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// The suffix keeps the themed and the plain run from overwriting each other's pictures:
// "customization_namedialog" becomes "customization_namedialog_plain.png" in the plain one.
std::wstring ShotName(const wchar_t* ABase) {
  return std::wstring(ABase) + (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") + L".png";
}

// What the screen shows in the rectangle: a window with the menu it opened.
void SaveScreenShot(const RECT& R, const wchar_t* ABase) {
  // The menu is a window of its own, so capturing the editor's window would miss it. The screen's
  // device context takes in both, in screen coordinates, and has to be released again.
  HDC screen = GetDC(nullptr);
  vamire_test::CaptureDC(screen, R.left, R.top, R.right - R.left, R.bottom - R.top).SavePng(ShotName(ABase));
  ReleaseDC(nullptr, screen);
}

String ReadResourceForm(const char* AFile) {
  // The resource directory is a path without a drive, so Z: is put before it. A file that can't be
  // opened gives an empty text, which shows up as a failed comparison in the caller.
  std::ifstream in(std::string("Z:") + VAMIRE_BARS_RESOURCES_DIR + "/" + AFile, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  String result = UTF8Decode(text.str());
  // The file is read in binary and may hold CR LF line ends. Dropping the CR leaves LF alone, the
  // form in which the texts are compared.
  std::erase(result, L'\r');
  return result;
}

// The form's outer size follows from its client size and the frame this
// prefix draws: the files hold the client size alone.
String WithoutFrameSize(const String& AText) {
  String result;
  size_t start = 0;
  // Each line is taken with its line feed, so the kept lines join up unchanged, and a last line
  // without one runs to the end of the text.
  while (start < AText.size()) {
    size_t end = AText.find(L'\n', start);
    end = end == String::npos ? AText.size() : end + 1;
    const String line = AText.substr(start, end - start);
    // Exactly two spaces of indentation mark the form's own properties. "  Width = 272" is
    // dropped, while "    Width = 75" of a control on the form and "  ClientWidth = 266" stay in
    // the comparison.
    if (!line.starts_with(L"  Width = ") && !line.starts_with(L"  Height = ")) result += line;
    start = end;
  }
  return result;
}

class CustomizationDialogsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The form owns the manager and the items made below, so freeing it in TearDown releases them
    // and the fixture keeps plain pointers.
    ManagerForm = MakeForm();
    ManagerForm->Show();
    Manager = new TdxBarManager(ManagerForm);
    for (const wchar_t* caption : {L"Standard", L"Formatting"}) {
      TdxBar* bar = Manager->Bars()->Add();
      bar->SetCaption(caption);
      Bars.push_back(bar);
    }
    Manager->Categories()->Add(L"File");
    Manager->Categories()->Add(L"Edit");
    int n = 0;
    for (const wchar_t* caption : {L"New", L"Open", L"Cut"}) {
      auto* item = new TdxBarButton(ManagerForm);
      item->SetBarManager(Manager);
      // The counter is raised here, before the category is chosen from it. New and Open become
      // Button1 and Button2 in category 1 (File), and Cut becomes Button3 in category 2 (Edit).
      item->SetName(String(L"Button") + IntToStr(++n));
      item->SetCaption(caption);
      item->SetCategory(n == 3 ? 2 : 1);  // after the manager's default category
      Items.push_back(item);
    }
    // Real keys go to the foreground window, so the form is brought there before a test opens a
    // dialog over it.
    SetForegroundWindow(ManagerForm->Handle());
    test_support::PumpFor(50);
  }
  void TearDown() override {
    // The editor may still show links that belong to items of the form, so it goes before the form
    // does.
    FreeSubMenuEditor();
    ManagerForm->Free();
  }
  // Waits until the dialog of the class is gone (the modal call has returned by then).
  THostForm* ManagerForm = nullptr;
  TdxBarManager* Manager = nullptr;
  std::vector<TdxBar*> Bars;
  std::vector<TdxBarItem*> Items;
};

// --- Form files ----------------------------------------------------------------------------

TEST_F(CustomizationDialogsTest, EachFormFileStreamsWithoutUnknownPropertiesAndWritesBackUnchanged) {
  struct Case {
    const char* File;
    std::function<TCustomForm*()> Make;
    String Caption;
    int ClientWidth, ClientHeight;
  };
  const Case cases[] = {
      {"dxBarNameEd.dfm", [] { return TCustomForm::Create<TdxBarNameEd>(nullptr); }, L"Add Toolbar", 266, 87},
      {"dxBarPopupMenuEd.dfm", [] { return TCustomForm::Create<TdxBarSubMenuEditor>(nullptr); },
       L"Corvane SubMenu Editor", 196, 4},
      {"dxBarItemEd.dfm", [] { return TCustomForm::Create<TdxBarItemAddEditor>(nullptr); }, L"Add New Corvane Item",
       263, 150},
      {"dxBarAddGroupItemsEd.dfm", [] { return TCustomForm::Create<TfrmAddGroupItems>(nullptr); },
       L"Add Group Items", 356, 373},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    // Streamed from the program's resources by the form's constructor: an
    // unknown property or a missing control raises there.
    TCustomForm* form = nullptr;
    // An exception is turned into a failure that carries its class and message. FAIL leaves the
    // test at once, so the remaining form files are not tried after that.
    try {
      form = c.Make();
    } catch (const Exception& e) {
      FAIL() << UTF8Encode(e.ClassName() + L": " + e.Message());
    }
    EXPECT_EQ(form->Caption(), c.Caption);
    EXPECT_EQ(form->ClientWidth(), c.ClientWidth);
    EXPECT_EQ(form->ClientHeight(), c.ClientHeight);
    // Writing the streamed form out again must give the file's own text, so a property that is
    // lost, added or changed on the way shows up as a difference.
    EXPECT_EQ(WithoutFrameSize(WriteFormText(form)), ReadResourceForm(c.File));
    // When the variable names a directory, the text just written is stored there under the form
    // file's name. It still has the outer Width and Height lines that the comparison leaves out.
    if (const char* dump = getenv("VAMIRE_DUMP_FORMS")) {
      std::ofstream out(std::string(dump) + "/" + c.File, std::ios::binary);
      out << UTF8Encode(WriteFormText(form));
    }
    form->Free();
  }
}

// The dialogs are shown without a modal loop, so no driver is needed. Only the saving of each
// picture is checked, not its pixels.
TEST_F(CustomizationDialogsTest, CapturesOfEachDialog) {
  auto* name = TCustomForm::Create<TdxBarNameEd>(nullptr);
  name->Prepare(L"Custom 1", 1, 2, nullptr, Manager);
  auto* add = TCustomForm::Create<TdxBarItemAddEditor>(nullptr);
  add->Prepare(Manager, 1);
  TdxBarGroup* group = Manager->AddGroup();
  group->AddItem(Items[1]);
  auto* groupItems = TCustomForm::Create<TfrmAddGroupItems>(nullptr);
  groupItems->Prepare(group);
  groupItems->lbGroupItems->SetSelected(3, true);
  const std::pair<TCustomForm*, const wchar_t*> shots[] = {
      {name, L"customization_namedialog"}, {add, L"customization_additem"},
      {groupItems, L"customization_addgroupitems"}};
  for (const auto& [form, base] : shots) {
    form->Show();
    test_support::PumpFor(100);
    EXPECT_TRUE(vamire_test::CaptureWindow(form->Handle()).SavePng(ShotName(base)));
    form->Free();
  }
}

// --- Name dialog ---------------------------------------------------------------------------

TEST_F(CustomizationDialogsTest, NameDialogCaptionsAndLabelsByKindAndMode) {
  // The meaning of a mode depends on the kind: mode 1 renames a toolbar (kind 0) but inserts a
  // category (kind 1), whose renaming is mode 2.
  struct Case {
    int Kind, Mode;
    const wchar_t *Caption, *Label;
  };
  const Case cases[] = {
      {0, 0, L"Add Toolbar", L"&Toolbar name:"},       {0, 1, L"Rename Toolbar", L"&Toolbar name:"},
      {1, 0, L"Add Category", L"&Category name:"},     {1, 1, L"Insert Category", L"&Category name:"},
      {1, 2, L"Rename Category", L"&Category name:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Kind << "/" << c.Mode);
    auto* dialog = TCustomForm::Create<TdxBarNameEd>(nullptr);
    dialog->Prepare(L"Tools", c.Kind, c.Mode, nullptr, Manager);
    EXPECT_EQ(dialog->Caption(), String(c.Caption));
    EXPECT_EQ(dialog->LName->Caption(), String(c.Label));
    EXPECT_EQ(dialog->EName->Text(), String(L"Tools"));
    EXPECT_EQ(dialog->BOK->Caption(), String(L"OK"));
    EXPECT_EQ(dialog->BCancel->Caption(), String(L"Cancel"));
    dialog->Free();
  }
}

TEST_F(CustomizationDialogsTest, NameDialogKeepsOkDisabledWhileEmptyAndOneTypedCharacterEnablesIt) {
  String name;
  bool disabledAtFirst = false, enabledAfterKey = false, focusInEdit = false;
  // The driver has to exist before ShowNameDialog, which doesn't return until the dialog closes.
  // Its two steps are separate so that the typed key has been handled before the second one looks
  // at the OK button.
  TModalDriver driver(L"TdxBarNameEd", {[&](HWND w) {
                                          auto* d = FormOf<TdxBarNameEd>(w);
                                          disabledAtFirst = !IsWindowEnabled(d->BOK->Handle());
                                          // GetFocus knows only the calling thread's focus, so
                                          // this comparison holds because the step runs on the
                                          // dialog's own thread.
                                          focusInEdit = GetFocus() == d->EName->Handle();
                                          test_support::SendKeys({'Q'});
                                        },
                                        [&](HWND w) {
                                          enabledAfterKey = IsWindowEnabled(FormOf<TdxBarNameEd>(w)->BOK->Handle());
                                          test_support::SendKeys({VK_RETURN});
                                        }});
  EXPECT_TRUE(ShowNameDialog(name, 1, 0, nullptr, Manager));
  EXPECT_TRUE(disabledAtFirst);
  EXPECT_TRUE(focusInEdit);
  EXPECT_TRUE(enabledAfterKey);
  // 'Q' is sent as a virtual key without Shift, so the edit receives a lower-case q.
  EXPECT_EQ(name, String(L"q"));
}

TEST_F(CustomizationDialogsTest, RenamingAcceptsTheBarsOwnCaptionAndRefusesAnotherBarsStayingOpen) {
  struct Case {
    const wchar_t* Start;
    bool Refused;
  };
  // The bar being renamed is Bars[0], "Standard". Its own caption passes, "Formatting" belongs to
  // the other bar and is refused, and "Formattin" passes because only a whole caption counts as
  // taken.
  const Case cases[] = {{L"Standard", false}, {L"Formatting", true}, {L"Formattin", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(UTF8Encode(c.Start));
    TDialogAnswerScope answers;
    if (c.Refused) answers.Expect(dkMessageBox, IDOK);
    bool openAfterRefusal = false;
    // Return is enough when the name is accepted. After a refusal the dialog is still open, so a
    // second step has to end it with Escape, which also makes ShowNameDialog return false.
    std::vector<TModalDriver::TStep> steps{[](HWND) { test_support::SendKeys({VK_RETURN}); }};
    if (c.Refused)
      steps.push_back([&](HWND w) {
        openAfterRefusal = IsWindowVisible(w);
        test_support::SendKeys({VK_ESCAPE});
      });
    TModalDriver driver(L"TdxBarNameEd", steps);
    String name = c.Start;
    EXPECT_EQ(ShowNameDialog(name, 0, 1, Bars[0], Manager), !c.Refused);
    // This stops the test on a wrong number of message boxes, so that Requests()[0] below is not
    // read from an empty list.
    ASSERT_EQ(answers.Requests().size(), c.Refused ? 1u : 0u);
    if (c.Refused) {
      EXPECT_TRUE(openAfterRefusal);
      EXPECT_EQ(answers.Requests()[0].Text, String(L"A toolbar named 'Formatting' already exists. Type another name."));
      EXPECT_EQ(answers.Requests()[0].Type & MB_ICONMASK, UINT(MB_ICONERROR));
    }
  }
}

TEST_F(CustomizationDialogsTest, AddToolbarAsksTheNameAndCancellingAddsNothing) {
  {
    // End puts the caret behind the proposed name and drops any selection, so the 7 is appended:
    // "Custom 1" becomes "Custom 17".
    TModalDriver driver(L"TdxBarNameEd", {[](HWND) { test_support::SendKeys({VK_END, '7', VK_RETURN}); }});
    TdxBar* bar = Manager->AddToolbar(false, true);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Caption(), String(L"Custom 17"));
  }
  // Counted after the first toolbar was added, so that only the cancelled attempt can make a
  // difference.
  const int count = Manager->Bars()->Count();
  {
    TModalDriver driver(L"TdxBarNameEd", {[](HWND) { test_support::SendKeys({VK_ESCAPE}); }});
    EXPECT_EQ(Manager->AddToolbar(false, true), nullptr);
  }
  EXPECT_EQ(Manager->Bars()->Count(), count);
}

TEST_F(CustomizationDialogsTest, RenameToolbarSetsTheCaptionOnlyWhenConfirmed) {
  {
    // The caption is edited before Escape, which shows that typing alone doesn't reach the
    // toolbar.
    TModalDriver driver(L"TdxBarNameEd", {[](HWND) { test_support::SendKeys({VK_END, 'X', VK_ESCAPE}); }});
    Manager->RenameToolbar(Bars[1]);
  }
  EXPECT_EQ(Bars[1]->Caption(), String(L"Formatting"));
  {
    TModalDriver driver(L"TdxBarNameEd", {[](HWND) { test_support::SendKeys({VK_END, 'X', VK_RETURN}); }});
    Manager->RenameToolbar(Bars[1]);
  }
  EXPECT_EQ(Bars[1]->Caption(), String(L"Formattingx"));
  // No driver is waiting here, so a dialog opened for a null toolbar would have nobody to close
  // it. The call has to return by itself.
  Manager->RenameToolbar(nullptr);
}

// --- Add-item dialog -----------------------------------------------------------------------

TEST_F(CustomizationDialogsTest, AddItemDialogSelectsTheGivenCategoryOrTheFirst) {
  struct Case {
    int Index, Selected;
  };
  const int categories = Manager->Categories()->Count();
  ASSERT_EQ(categories, 3);
  // With three categories the valid indices are 0 to 2. Below that (-1), just past the end (3) and
  // far beyond (99), the dialog falls back to the first category.
  const Case cases[] = {{-1, 0}, {0, 0}, {2, 2}, {categories, 0}, {99, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Index);
    auto* dialog = TCustomForm::Create<TdxBarItemAddEditor>(nullptr);
    dialog->Prepare(Manager, c.Index);
    EXPECT_EQ(dialog->ComboBox2->Items()->Count(), categories);
    EXPECT_EQ(dialog->ComboBox2->ItemIndex(), c.Selected);
    // The offered kinds, the first chosen and a name made for it.
    EXPECT_EQ(dialog->ComboBox1->Items()->Count(), GetBarItemRegistry()->OfferedCount());
    EXPECT_EQ(dialog->ComboBox1->ItemIndex(), 0);
    EXPECT_EQ(dialog->Edit1->Text(), Manager->GetNewItemName(GetBarItemRegistry()->OfferedItemClass(0)));
    EXPECT_EQ(dialog->Edit2->Text(), String(L"New Item"));
    dialog->Free();
  }
}

TEST_F(CustomizationDialogsTest, AddItemWithABadNameKeepsNoItemShowsWhyAndKeepsTheTypedName) {
  // "1 bad" is not an identifier, and "Button1" is already the name of the fixture's first item,
  // so both ways a name can be refused are tried.
  const String bad[] = {L"1 bad", L"Button1"};
  for (const String& name : bad) {
    SCOPED_TRACE(UTF8Encode(name));
    const int items = Manager->ItemCount(), components = ManagerForm->ComponentCount();
    TDialogAnswerScope answers;
    answers.Expect(dkMessageBox, IDOK);
    int itemsWhileOpen = -1, componentsWhileOpen = -1;
    String nameWhileOpen;
    TModalDriver driver(L"TdxBarItemAddEditor",
                        {[&](HWND w) {
                           auto* d = FormOf<TdxBarItemAddEditor>(w);
                           // Category 2 is chosen only in this first step, while the dialog was
                           // opened with 0. The finished item having category 2 shows that the
                           // choice survives the refusal.
                           d->ComboBox2->SetItemIndex(2);
                           d->Edit1->SetText(name);
                           test_support::SendKeys({VK_RETURN});
                         },
                         [&](HWND w) {
                           // Read after the refusal with the dialog still open. Counts equal to
                           // those from before mean that the item tried under the bad name is gone
                           // from both the manager and its owner.
                           itemsWhileOpen = Manager->ItemCount();
                           componentsWhileOpen = ManagerForm->ComponentCount();
                           nameWhileOpen = FormOf<TdxBarItemAddEditor>(w)->Edit1->Text();
                           // The count is one higher in the second pass, so the two accepted names
                           // differ and can't clash on the same form.
                           FormOf<TdxBarItemAddEditor>(w)->Edit1->SetText(L"Fresh" + IntToStr(items));
                           test_support::SendKeys({VK_RETURN});
                         }});
    TdxBarItem* item = ShowAddItemDialog(Manager, 0);
    EXPECT_EQ(itemsWhileOpen, items);
    EXPECT_EQ(componentsWhileOpen, components);
    EXPECT_EQ(nameWhileOpen, name);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_FALSE(answers.Requests()[0].Text.empty());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Name(), L"Fresh" + IntToStr(items));
    EXPECT_EQ(item->Category(), 2);
    EXPECT_EQ(item->Caption(), String(L"New Item"));
    EXPECT_EQ(item->Owner(), ManagerForm);
    EXPECT_EQ(Manager->ItemCount(), items + 1);
  }
}

TEST_F(CustomizationDialogsTest, AddItemCancelledMakesNothing) {
  const int items = Manager->ItemCount();
  TModalDriver driver(L"TdxBarItemAddEditor", {[](HWND) { test_support::SendKeys({VK_ESCAPE}); }});
  EXPECT_EQ(ShowAddItemDialog(Manager, 0), nullptr);
  EXPECT_EQ(Manager->ItemCount(), items);
}

// --- Add-group-items dialog ----------------------------------------------------------------

class AddGroupItemsTest : public CustomizationDialogsTest {
 protected:
  void SetUp() override {
    CustomizationDialogsTest::SetUp();
    Group = Manager->AddGroup();
    Group->SetName(L"Clipboard");
    Other = Manager->AddGroup();
    Other->SetName(L"Files");
    Group->AddItem(Items[2]);
    // Files now contains Clipboard, so putting Files into Clipboard would close a circle. The
    // tests rely on this to provoke the refusal.
    Other->AddItem(Group);
  }
  TdxBarGroup *Group = nullptr, *Other = nullptr;
};

TEST_F(AddGroupItemsTest, ListsHeadersOtherGroupsAndItemsAndGreysTheGroupsOwnEntries) {
  auto* dialog = TCustomForm::Create<TfrmAddGroupItems>(nullptr);
  dialog->Prepare(Group);
  TListBox* list = dialog->lbGroupItems;
  struct Row {
    const wchar_t* Text;
    TObject* Object;
  };
  // Headers start with "~" and carry no object. The edited group itself is absent from the rows,
  // while Cut is listed although the group already holds it.
  const Row rows[] = {{L"~< Groups >", nullptr}, {L"Files", Other},    {L"~File", nullptr},
                      {L"New", Items[0]},        {L"Open", Items[1]},  {L"~Edit", nullptr},
                      {L"Cut", Items[2]}};
  ASSERT_EQ(list->Items()->Count(), int(std::size(rows)));
  for (int i = 0; i < int(std::size(rows)); ++i) {
    EXPECT_EQ(list->Items()->Strings(i), String(rows[i].Text)) << i;
    EXPECT_EQ(list->Items()->Objects(i), rows[i].Object) << i;
  }
  dialog->Show();
  test_support::PumpFor(100);
  const vamire_test::Capture shot = vamire_test::CaptureClient(list->Handle());
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT) & 0xFFFFFF, face = GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
  // Counts the pixels of exactly one colour in the left half of a row. Drawing further right does
  // not enter the result.
  auto count = [&](int Index, COLORREF Colour) {
    const TRect r = list->ItemRect(Index);
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < (r.Left + r.Right) / 2 - 1; ++x) n += shot.At(x, y) == Colour;
    return n;
  };
  EXPECT_GT(count(3, text), 0);        // "New": not in the group
  EXPECT_EQ(count(6, text), 0);        // "Cut": in the group, greyed
  EXPECT_GT(count(6, face), 0);
  EXPECT_GT(count(0, face), 100);      // a header on the face colour
  // Below the last row: the face colour.
  const TRect last = list->ItemRect(int(std::size(rows)) - 1);
  EXPECT_EQ(shot.At(10, last.Bottom + 5), face);
  shot.SavePng(ShotName(L"customization_addgroupitems_list"));
  dialog->Free();
}

TEST_F(AddGroupItemsTest, OkHandsOverTheSelectedEntriesAndTheGroupRefusesRecursion) {
  std::vector<TdxBarComponent*> result;
  TModalDriver driver(L"TfrmAddGroupItems", {[](HWND w) {
                                               auto* d = FormOf<TfrmAddGroupItems>(w);
                                               // Four rows are selected, but row 0 is a header
                                               // without an object, so three entries come back, in
                                               // list order: Files, New and Cut.
                                               for (int i : {0, 1, 3, 6}) d->lbGroupItems->SetSelected(i, true);
                                               // The focus moves to the OK button so that Return
                                               // presses it.
                                               d->btnOk->SetFocus();
                                               test_support::SendKeys({VK_RETURN});
                                             }});
  ASSERT_TRUE(ShowAddGroupItemsDialog(Group, result));
  ASSERT_EQ(result.size(), 3u);
  EXPECT_EQ(result[0], Other);
  EXPECT_EQ(result[1], Items[0]);
  EXPECT_EQ(result[2], Items[2]);
  // The caller adds them: an entry held already is ignored, a recursive one refused.
  EXPECT_THROW(Group->AddItem(result[0]), EdxException);
  Group->AddItem(result[1]);
  Group->AddItem(result[2]);
  // The group held Cut from SetUp. New is added, the second Cut is ignored and Files was refused,
  // which makes two.
  EXPECT_EQ(Group->ItemCount(), 2);
}

// --- Sub-menu editor -----------------------------------------------------------------------

class SubMenuEditorTest : public CustomizationDialogsTest {
 protected:
  void SetUp() override {
    CustomizationDialogsTest::SetUp();
    // Both sub-menus share Cut but differ in their first item: File holds New and Cut, Edit holds
    // Open and Cut.
    for (int i = 0; i < 2; ++i) {
      auto* sub = new TdxBarSubItem(ManagerForm);
      sub->SetBarManager(Manager);
      sub->SetCaption(i ? L"Edit" : L"File");
      sub->ItemLinks()->AddItem(Items[i]);
      sub->ItemLinks()->AddItem(Items[2]);
      Subs.push_back(sub);
    }
  }
  void TearDown() override {
    FreeSubMenuEditor();
    // Opening the editor puts the manager into customizing. That is switched off while the manager
    // still exists, before the base class frees the form that owns it.
    Manager->SetCustomizing(false);
    CustomizationDialogsTest::TearDown();
  }
  // The editor open and its menu shown.
  bool Opened(TdxBarItemLinks* Links) {
    auto open = [Links] {
      return dxBarSubMenuEditor && dxBarSubMenuEditor->SubMenu() && Links->BarControl() &&
             IsWindowVisible(Links->BarControl()->Handle());
    };
    // A wait that runs out is not an error in itself. The condition is tested again after another
    // 50 ms of messages, so a menu that never came or closed at once gives false.
    pointer_test::WaitFor(open);
    test_support::PumpFor(50);
    return open();
  }
  // The menu's top-left corner is the editor's bottom-left one.
  void ExpectMenuBelowEditor(TdxBarItemLinks* Links) {
    // Both windows must exist, so the tests call this only after Opened has returned true.
    RECT editor{}, menu{};
    GetWindowRect(dxBarSubMenuEditor->Handle(), &editor);
    GetWindowRect(Links->BarControl()->Handle(), &menu);
    EXPECT_EQ(menu.left, editor.left);
    EXPECT_EQ(menu.top, editor.bottom);
  }
  std::vector<TdxBarSubItem*> Subs;
};

TEST_F(SubMenuEditorTest, OpenedTwiceItReusesItsWindowWithTheNewLinksAndFollowsWhenMoved) {
  ShowSubMenuEditor(Subs[0]->ItemLinks());
  ASSERT_TRUE(Opened(Subs[0]->ItemLinks()));
  // Pointer and window handle are kept to show that the second call gives the same editor new
  // links instead of making another one.
  TdxBarSubMenuEditor* editor = dxBarSubMenuEditor;
  const HWND window = editor->Handle();
  EXPECT_TRUE(Manager->InCustomizing());
  EXPECT_EQ(editor->Caption(), String(L"Corvane SubMenu Editor"));
  EXPECT_EQ(editor->ClientHeight(), 0);
  EXPECT_EQ(editor->Width(), Subs[0]->ItemLinks()->BarControl()->Width());
  ExpectMenuBelowEditor(Subs[0]->ItemLinks());
  RECT editorRect{}, menuRect{};
  GetWindowRect(window, &editorRect);
  GetWindowRect(Subs[0]->ItemLinks()->BarControl()->Handle(), &menuRect);
  RECT both{};
  UnionRect(&both, &editorRect, &menuRect);
  SaveScreenShot(both, L"customization_submenueditor");

  ShowSubMenuEditor(Subs[1]->ItemLinks());
  ASSERT_TRUE(Opened(Subs[1]->ItemLinks()));
  EXPECT_EQ(dxBarSubMenuEditor, editor);
  EXPECT_EQ(editor->Handle(), window);
  EXPECT_EQ(editor->ItemLinks(), Subs[1]->ItemLinks());
  EXPECT_EQ(Subs[0]->ItemLinks()->BarControl(), nullptr);

  // Only the editor is moved, by 40 and 30 pixels. The menu has to follow by itself to be at its
  // lower edge again.
  editor->SetBounds(editor->Left() + 40, editor->Top() + 30, editor->Width(), editor->Height());
  test_support::PumpFor(50);
  ExpectMenuBelowEditor(Subs[1]->ItemLinks());
}

TEST_F(SubMenuEditorTest, ItsCloseButtonClosesTheMenuAndFreeingItClearsTheEditor) {
  ShowSubMenuEditor(Subs[0]->ItemLinks());
  ASSERT_TRUE(Opened(Subs[0]->ItemLinks()));
  RECT r{};
  GetWindowRect(dxBarSubMenuEditor->Handle(), &r);
  // The close button, found where the window says it is.
  POINT close{-1, -1};
  // The height is the middle of the caption: the window's top, plus the sizing frame, plus half
  // the caption's height.
  const int y = r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
  // Walks left from the right edge until the window reports its close button, then goes three
  // pixels further in to be clear of the button's border. A first hit at x = 300 gives 297. If
  // nothing is found, x stays -1 and the assertion below stops the test before it clicks
  // elsewhere.
  for (int x = r.right - 2; x > r.left && close.x < 0; --x)
    if (SendMessageW(dxBarSubMenuEditor->Handle(), WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) close = {x - 3, y};
  ASSERT_GE(close.x, 0);
  pointer_test::MoveTo(TPoint{close.x, close.y});
  pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
  pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
  pointer_test::WaitFor([&] { return Subs[0]->ItemLinks()->BarControl() == nullptr; });
  EXPECT_EQ(Subs[0]->ItemLinks()->BarControl(), nullptr);
  // The links' owner going frees the editor.
  Subs[0]->Free();
  // The pointer is dangling after Free, so it leaves the list that later code could walk.
  Subs.erase(Subs.begin());
  test_support::PumpFor(50);
  EXPECT_EQ(dxBarSubMenuEditor, nullptr);
}

// --- Checkable button ----------------------------------------------------------------------

TEST_F(CustomizationDialogsTest, CheckableButtonIsMadeOnlyAtDesignTimeInThePlaceholdersPlace) {
  for (bool designing : {false, true}) {
    SCOPED_TRACE(designing);
    auto* label = new TLabel(ManagerForm);
    label->SetParent(ManagerForm);
    label->SetBounds(10, 10, 60, 16);
    auto* placeholder = new TButton(ManagerForm);
    placeholder->SetParent(ManagerForm);
    placeholder->SetBounds(40, 8, 150, 20);
    const int components = ManagerForm->ComponentCount();
    TCheckableButton* button = TCheckableButton::CreateInPlaceOf(placeholder, label, nullptr, designing);
    // The placeholder is removed in both cases. At run time the count drops by one, and at design
    // time the new button makes up for it.
    EXPECT_EQ(ManagerForm->ComponentCount(), components - 1 + (designing ? 1 : 0));
    if (!designing) {
      EXPECT_EQ(button, nullptr);
    } else {
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(button->Caption(), String(L"... modify"));
      // The label ends at 10 + 60 = 70 and the button starts five pixels after it. It ends where
      // the placeholder did, at 40 + 150 = 190, so its width is 115.
      EXPECT_EQ(button->Left(), 75);
      EXPECT_EQ(button->Width(), 190 - 75);
      EXPECT_EQ(button->Top(), 8);
      EXPECT_EQ(button->Height(), 20);
      EXPECT_EQ(button->Parent(), ManagerForm);
    }
  }
}

class CheckableButtonTest : public CustomizationDialogsTest {
 protected:
  void SetUp() override {
    CustomizationDialogsTest::SetUp();
    Button = new TCheckableButton(ManagerForm);
    Button->SetCaption(L"... modify");
    Button->SetBounds(20, 20, 120, 22);
    Button->SetParent(ManagerForm);
    Menu = new TdxBarPopupMenu(ManagerForm);
    Menu->ItemLinks()->AddItem(Items[0]);
    Menu->ItemLinks()->AddItem(Items[1]);
    Button->SetDropDownMenu(Menu);
    // The pointer is parked away from the button, so each test starts with the button not hot.
    pointer_test::MoveTo(TPoint{5, 5});
    test_support::PumpFor(50);
  }
  TPoint Centre() {
    POINT p{Button->Left() + Button->Width() / 2, Button->Top() + Button->Height() / 2};
    ClientToScreen(ManagerForm->Handle(), &p);
    return TPoint{p.x, p.y};
  }
  // The button's top-left pixel belongs to its edge, so its colour tells flat, raised and sunken
  // apart. It is captured anew on each call, which lets WaitFor poll it.
  COLORREF Corner() {
    const vamire_test::Capture shot = vamire_test::CaptureClient(ManagerForm->Handle());
    return shot.At(Button->Left(), Button->Top());
  }
  TCheckableButton* Button = nullptr;
  TdxBarPopupMenu* Menu = nullptr;
};

TEST_F(CheckableButtonTest, ItsEdgeShowsWhenHotOrDown) {
  ManagerForm->Repaint();
  test_support::PumpFor(50);
  const COLORREF face = ColorToRGB(ManagerForm->Color()) & 0xFFFFFF;
  EXPECT_EQ(Corner(), face);
  pointer_test::MoveTo(Centre());
  pointer_test::WaitFor([&] { return Corner() != face; });
  EXPECT_EQ(Corner(), GetSysColor(COLOR_BTNHIGHLIGHT) & 0xFFFFFF);  // raised
  pointer_test::MoveTo(TPoint{5, 5});
  pointer_test::WaitFor([&] { return Corner() == face; });
  EXPECT_EQ(Corner(), face);
  // The menu is taken off first, so that setting the button down shows the pressed edge alone.
  Button->SetDropDownMenu(nullptr);
  Button->SetDown(true);
  test_support::PumpFor(50);
  EXPECT_EQ(Corner(), GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF);  // sunken
}

TEST_F(CheckableButtonTest, PressingItWhileItsMenuIsOpenClosesTheMenuWithoutReopeningIt) {
  // The timer callback is a plain function pointer and can't capture, so it reaches the test
  // through statics. They are set again on each run, and popups counts the second presses sent,
  // not the menus opened.
  static int popups, ticks;
  static bool forced;
  static TCheckableButton* button;
  static TdxBarPopupMenu* menu;
  popups = ticks = 0;
  forced = false;
  button = Button;
  menu = Menu;
  auto click = [] {
    INPUT press[2]{};
    press[0].type = press[1].type = INPUT_MOUSE;
    press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, press, sizeof(INPUT));
  };
  pointer_test::MoveTo(Centre());
  // The second press is sent once the menu shows, from whatever loop runs it;
  // a menu still open after five seconds is closed so that the test ends.
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) WINAPI {
    ++ticks;
    TCustomdxBarControl* open = menu->ItemLinks()->BarControl();
    if (popups == 0 && button->Down() && open && IsWindowVisible(open->Handle())) {
      // Pressed as a person presses: held a moment, released on a later tick.
      ++popups;
      INPUT press{};
      press.type = INPUT_MOUSE;
      press.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
      SendInput(1, &press, sizeof(INPUT));
    } else if (popups == 1 && GetAsyncKeyState(VK_LBUTTON) < 0) {
      INPUT release{};
      release.type = INPUT_MOUSE;
      release.mi.dwFlags = MOUSEEVENTF_LEFTUP;
      SendInput(1, &release, sizeof(INPUT));
    } else if (ticks > 50 && open) {
      forced = true;
      open->Hide();
    }
  });
  click();
  const DWORD start = GetTickCount();
  // Ends as soon as the second press was sent and the menu is gone, or after three seconds.
  while (GetTickCount() - start < 3000 && !(popups > 0 && !Menu->ItemLinks()->BarControl()))
    test_support::PumpFor(20);
  // A menu that wrongly reopens needs a moment to appear, so messages are pumped a little longer
  // before the final checks.
  test_support::PumpFor(300);
  // The statics point to this fixture's button and menu, so the timer has to stop before TearDown
  // frees them.
  KillTimer(nullptr, timer);
  EXPECT_EQ(popups, 1);
  EXPECT_FALSE(forced);
  EXPECT_FALSE(Button->Down());
  EXPECT_EQ(Menu->ItemLinks()->BarControl(), nullptr);
}

}  // namespace
