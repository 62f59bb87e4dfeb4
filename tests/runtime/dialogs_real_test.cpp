// The real dialogs, driven from inside their own modal loop: the message
// dialog and input box made from in-memory templates, and the platform's
// common dialogs with their hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "DialogLanguage.h"
#include "Dialogs.h"
#include "HiddenWindow.h"
#include "SysUtils.h"
#include "dialogs_driver.h"
#include "support/WindowCapture.h"

namespace {

using namespace dialogs_test;

// mbHelp is in the set although it has no result: it does not close the dialog, so
// EveryButtonInOrderGivesItsResult checks just its place and caption.
const TMsgDlgButtons kAllButtons{mbYes, mbNo,    mbOK,  mbCancel,  mbAbort,    mbRetry,
                                 mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp};

// The button texts, as the system's own message boxes show them: Chinese
// under the Chinese code page (the program runs twice, 936 and 1252).
const bool Chinese = GetACP() == 936;
// Must stay between Chinese and the captions below. These constants are set at start-up in the
// order they are defined; a caption built before Chinese had its value would be English under code
// page 936 too.
String Text(const wchar_t* english, const wchar_t* chinese) { return Chinese ? chinese : english; }
const String Yes = Text(L"&Yes", L"是(&Y)"), No = Text(L"&No", L"否(&N)"), Ok = Text(L"OK", L"确定"),
             Cancel = Text(L"Cancel", L"取消"), Help = Text(L"&Help", L"帮助(&H)");

// Two steps work on the same dialog. The first inspects it and clicks Help; that the second finds
// it still open to click No shows that Help does not end it, since the driver fails the test when
// a step has not run.
TEST(RealMessageDlgTest, LayoutCaptionsAndTheButtonPressed) {
  const String message = L"Save the changes to preset 3?\r\n保存场景 3 的修改吗?";
  DialogDriver driver({
      [&](HWND dlg) {
        EXPECT_EQ(ClassOf(dlg), L"TMessageForm");
        EXPECT_EQ(TextOf(dlg), L"Confirm");
        EXPECT_EQ(ButtonCaptions(dlg), (std::vector<String>{Yes, No, Cancel, Help}));
        // The icon and the message are both Static children, so the message is searched for among
        // them instead of being taken by position.
        std::vector<String> texts;
        for (HWND s : Children(dlg, L"Static")) texts.push_back(TextOf(s));
        EXPECT_NE(std::find(texts.begin(), texts.end(), message), texts.end());
        bool hasIcon = false;
        for (HWND s : Children(dlg, L"Static")) hasIcon |= SendMessageW(s, STM_GETICON, 0, 0) != 0;
        EXPECT_TRUE(hasIcon);
        // Centred on the screen.
        RECT r;
        GetWindowRect(dlg, &r);
        // One pixel of slack allows for halving odd sums: a dialog from 809 to 1110 on a screen
        // 1920 wide has its middle at 1919 / 2 = 959, against 960.
        EXPECT_LE(std::abs((r.left + r.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2), 1);
        EXPECT_LE(std::abs((r.top + r.bottom) / 2 - GetSystemMetrics(SM_CYSCREEN) / 2), 1);
        // Yes is the default button when there is no OK.
        EXPECT_EQ(LOWORD(SendMessageW(dlg, DM_GETDEFID, 0, 0)), WORD(mrYes));
        // Each code page has its own file name, so the second run does not overwrite the first
        // run's picture.
        Capture(dlg, Chinese ? L"dialogs_messagedlg.png" : L"dialogs_messagedlg_1252.png");
        Click(dlg, Help);  // does not close it
      },
      [&](HWND dlg) { Click(dlg, No); },
  });
  EXPECT_EQ(MessageDlg(message, mtConfirmation, {mbYes, mbNo, mbCancel, mbHelp}, 0), mrNo);
}

// The expected results are plain numbers, not the mr constants, so a change to a constant's value
// fails here. Each case shows the dialog with all the buttons again and clicks one of them.
TEST(RealMessageDlgTest, EveryButtonInOrderGivesItsResult) {
  struct Case {
    TMsgDlgBtn Button;
    String Caption;
    TModalResult Result;
  } cases[] = {
      {mbYes, Yes, 6},
      {mbNo, No, 7},
      {mbOK, Ok, 1},
      {mbCancel, Cancel, 2},
      {mbAbort, Text(L"&Abort", L"中止(&A)"), 3},
      {mbRetry, Text(L"&Retry", L"重试(&R)"), 4},
      {mbIgnore, Text(L"&Ignore", L"忽略(&I)"), 5},
      {mbAll, Text(L"&All", L"全部(&A)"), 8},
      {mbNoToAll, Text(L"N&o to All", L"全部否(&O)"), 9},
      {mbYesToAll, Text(L"Yes to &All", L"全部是(&A)"), 10},
  };
  // The cases stand in screen order, with Help last. ButtonCaptions sorts by left edge, so
  // comparing with this list checks where the buttons are, not the order in which they were
  // created.
  std::vector<String> order;
  for (const Case& c : cases) order.push_back(c.Caption);
  order.push_back(Help);
  for (const Case& c : cases) {
    SCOPED_TRACE(UTF8Encode(c.Caption));
    DialogDriver driver({[&](HWND dlg) {
      EXPECT_EQ(ButtonCaptions(dlg), order);
      Click(dlg, c.Caption);
    }});
    EXPECT_EQ(MessageDlg(L"Pick one", mtWarning, kAllButtons, 0), c.Result);
  }
}

// Escape takes Cancel when it is there; the other sets shown give No, OK or Abort. Enter presses
// the default button: OK when present, Yes in the Yes, No, Cancel set and Retry in the Abort,
// Retry, Ignore set.
TEST(RealMessageDlgTest, EscapeAndEnter) {
  struct Case {
    TMsgDlgButtons Buttons;
    WPARAM Key;
    TModalResult Expected;
  } cases[] = {
      {{mbYes, mbNo, mbCancel}, VK_ESCAPE, mrCancel},
      {{mbYes, mbNo}, VK_ESCAPE, mrNo},
      {{mbOK}, VK_ESCAPE, mrOk},
      {{mbAbort, mbRetry, mbIgnore}, VK_ESCAPE, mrAbort},
      {{mbYes, mbNo, mbCancel}, VK_RETURN, mrYes},
      {{mbOK, mbCancel}, VK_RETURN, mrOk},
      {{mbAbort, mbRetry, mbIgnore}, VK_RETURN, mrRetry},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.Key << ", expected " << c.Expected);
    DialogDriver driver({[&](HWND dlg) {
      HWND target = GetFocus();
      // The focus may be nowhere or in a window outside the dialog. The key then goes to the
      // dialog itself, so that it still reaches this dialog.
      if (!target || (target != dlg && !IsChild(dlg, target))) target = dlg;
      // Posted, not sent: the dialog's message loop turns Escape and Enter into button presses,
      // and a sent message would go straight to the window procedure, past that loop.
      PostMessageW(target, WM_KEYDOWN, c.Key, 1);
      // A key-up message has the top two bits of its LPARAM set (the key was down and is being
      // released); the low word is the repeat count, 1.
      PostMessageW(target, WM_KEYUP, c.Key, LPARAM(0xC0000001u));
    }});
    EXPECT_EQ(MessageDlg(L"Key", mtError, c.Buttons, 0), c.Expected);
  }
}

// A program that names its language has every box's buttons, the
// platform's message box too, and the typed captions in it, under either
// code page.
TEST(RealMessageDlgTest, AChosenLanguageCaptionsTheButtonsWhateverTheCodePage) {
  struct Case {
    TDialogLanguage Language;
    String Caption, Yes, No, Cancel;
  } cases[] = {
      {TDialogLanguage::Chinese, L"错误", L"是(&Y)", L"否(&N)", L"取消"},
      {TDialogLanguage::English, L"Error", L"&Yes", L"&No", L"Cancel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Caption);
    SetDialogLanguage(c.Language);
    // Filled by the steps but declared out here, because they are compared only after both dialogs
    // have closed and the language is back.
    std::vector<String> shown, boxShown;
    String caption;
    {
      // Each dialog has a driver in a block of its own. DialogDriver keeps the current driver in
      // one static pointer, and its destructor clears that pointer and checks that the steps ran,
      // so the first must be gone before the second is made.
      DialogDriver driver({[&](HWND dlg) {
        caption = TextOf(dlg);
        shown = ButtonCaptions(dlg);
        // Clicking by caption works only if the button is already in the chosen language;
        // otherwise Click reports that there is no such button.
        Click(dlg, c.No);
      }});
      EXPECT_EQ(MessageDlg(L"Store?", mtError, {mbYes, mbNo, mbCancel}, 0), mrNo);
    }
    {
      DialogDriver driver({[&](HWND dlg) {
        EXPECT_EQ(ClassOf(dlg), L"#32770");
        // The platform's box hides the buttons its type does not use.
        for (HWND b : Children(dlg, L"Button"))
          if (IsWindowVisible(b)) boxShown.push_back(TextOf(b));
        Click(dlg, c.Cancel);
      }});
      EXPECT_EQ(DialogMessageBox(nullptr, L"Store?", L"Box", MB_YESNOCANCEL), IDCANCEL);
    }
    // Set back before the results are compared, so that later dialogs get the system's language
    // again; the check after the loop confirms it.
    SetDialogLanguage(TDialogLanguage::System);
    EXPECT_EQ(caption, c.Caption);
    EXPECT_EQ(shown, (std::vector<String>{c.Yes, c.No, c.Cancel}));
    EXPECT_EQ(boxShown, (std::vector<String>{c.Yes, c.No, c.Cancel}));
  }
  EXPECT_EQ(MsgDlgButtonCaption(mbOK), Ok) << "the system's language again";
}

// Typing and reading back need two steps: the posted characters are handled by the dialog's loop
// only once the first step has returned.
TEST(RealInputBoxTest, TypedTextIsReturned) {
  const String typed = L"大厅 A";
  DialogDriver driver({
      [&](HWND dlg) {
        EXPECT_EQ(TextOf(dlg), L"Rename preset");
        std::vector<HWND> edits = Children(dlg, L"Edit");
        ASSERT_EQ(edits.size(), 1u);
        EXPECT_EQ(TextOf(edits[0]), L"Scene 1");
        // EM_GETSEL gives the first selected position and the one after the last, so the seven
        // characters of "Scene 1" give 0 and 7.
        DWORD start = 0, end = 0;
        SendMessageW(edits[0], EM_GETSEL, WPARAM(&start), LPARAM(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, 7u);  // all selected: typing replaces it
        EXPECT_EQ(ButtonCaptions(dlg), (std::vector<String>{Ok, Cancel}));
        // Timer messages come after posted ones, so all the characters are in the edit box by the
        // next tick.
        for (wchar_t ch : typed) PostMessageW(edits[0], WM_CHAR, ch, 1);
      },
      [&](HWND dlg) {
        EXPECT_EQ(TextOf(Children(dlg, L"Edit")[0]), typed);
        Capture(dlg, Chinese ? L"dialogs_inputbox.png" : L"dialogs_inputbox_1252.png");
        Click(dlg, Ok);
      },
  });
  EXPECT_EQ(InputBox(L"Rename preset", L"New name for the preset:", L"Scene 1"), typed);
}

TEST(RealInputBoxTest, EscapeKeepsTheValue) {
  DialogDriver driver({
      [&](HWND dlg) {
        HWND edit = Children(dlg, L"Edit")[0];
        // The whole value is selected when the box opens, so this character replaces it: the next
        // step finds "x", not "Scene 1x".
        PostMessageW(edit, WM_CHAR, L'x', 1);
      },
      [&](HWND dlg) {
        HWND edit = Children(dlg, L"Edit")[0];
        EXPECT_EQ(TextOf(edit), L"x");
        // Posted so that the dialog's loop sees it and cancels. By now the edit box differs from
        // the caller's value, so the last check proves that the edit is thrown away.
        PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 1);
      },
  });
  String value = L"Scene 1";
  EXPECT_FALSE(InputQuery(L"Rename preset", L"New name:", value));
  EXPECT_EQ(value, L"Scene 1");
}

// --- The platform's common dialogs ---------------------------------------------------------

// Records OnShow and OnClose, and the dialog's window as OnShow sees it.
struct DialogEvents : TObject {
  // Both events point at this object, so it must live for as long as the dialog can raise them.
  // The tests declare it after the dialog and call Execute while both are in scope.
  explicit DialogEvents(TCommonDialog& Dialog) : Dialog(Dialog) {
    Dialog.OnShow = TNotifyEvent(this, &DialogEvents::Show);
    Dialog.OnClose = TNotifyEvent(this, &DialogEvents::Close);
  }
  // The log entry and the handle are stored before the exception is raised, so a test with Raise
  // set still sees that OnShow ran.
  void Show(TObject*) {
    Log.push_back(L"show");
    Shown = Dialog.Handle();
    if (Raise) throw Exception(L"raised in OnShow");
  }
  void Close(TObject*) { Log.push_back(L"close"); }

  TCommonDialog& Dialog;
  std::vector<String> Log;
  HWND Shown = nullptr;
  bool Raise = false;
};

// Finds the button by its control id, so unlike Click it does not depend on the language of the
// caption. The ASSERT leaves only this helper, not the test that called it.
void Press(HWND Dialog, int Id) {
  HWND button = GetDlgItem(Dialog, Id);
  ASSERT_NE(button, nullptr);
  SendMessageW(button, BM_CLICK, 0, 0);
}

TEST(RealCommonDialogTest, ColourDialogOkAndCancel) {
  struct Case {
    int Button;
    bool Accepted;
  } cases[] = {{IDOK, true}, {IDCANCEL, false}};
  for (const Case& c : cases) {
    TColorDialog dialog(nullptr);
    dialog.SetColor(TColor(RGB(10, 20, 30)));
    DialogEvents events(dialog);
    // Holds the window the driver found, to compare with the handle OnShow saw after the dialog is
    // gone and Handle() is null again.
    HWND seen = nullptr;
    DialogDriver driver({[&](HWND dlg) {
      seen = dlg;
      EXPECT_EQ(dialog.Handle(), dlg);
      // OnShow has run before the first step and OnClose has not; "close" joins the log only when
      // the button ends the dialog.
      EXPECT_EQ(events.Log, std::vector<String>{L"show"});
      Press(dlg, c.Button);
    }});
    EXPECT_EQ(dialog.Execute(), c.Accepted);
    EXPECT_EQ(events.Log, (std::vector<String>{L"show", L"close"}));
    EXPECT_EQ(events.Shown, seen);
    EXPECT_EQ(dialog.Handle(), nullptr);
    EXPECT_EQ(dialog.Color(), TColor(RGB(10, 20, 30)));
    // Accepting copies all 16 custom colour slots back into the list; cancelling leaves the list
    // empty as it was.
    EXPECT_EQ(dialog.CustomColors()->Count(), c.Accepted ? 16 : 0);
  }
}

// A TrueType face the font dialog lists (the machine's fonts differ).
int CALLBACK TakeFace(const LOGFONTW* Font, const TEXTMETRICW*, DWORD Type, LPARAM Out) {
  // Returning 1 goes on to the next font and 0 stops, so the first match is kept. Names that start
  // with @ are the variants for vertical text.
  if (!(Type & TRUETYPE_FONTTYPE) || Font->lfFaceName[0] == L'@') return 1;
  *reinterpret_cast<String*>(Out) = Font->lfFaceName;
  return 0;
}

// Returns an empty string if no face qualifies, which the caller must check before it uses the
// name.
String TrueTypeFace() {
  String face;
  LOGFONTW query{};
  query.lfCharSet = DEFAULT_CHARSET;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(dc, &query, &TakeFace, LPARAM(&face), 0);
  ReleaseDC(nullptr, dc);
  return face;
}

// OK is pressed with nothing changed, so name, size, style and colour must all survive the way
// into the dialog and back.
TEST(RealCommonDialogTest, FontDialogAcceptsTheFontItWasGiven) {
  const String face = TrueTypeFace();
  ASSERT_FALSE(face.empty());
  TFontDialog dialog(nullptr);
  dialog.Font()->SetName(face);
  dialog.Font()->SetSize(10);
  dialog.Font()->SetStyle({fsBold});
  dialog.Font()->SetColor(clRed);
  DialogDriver driver({[&](HWND dlg) { Press(dlg, IDOK); }});
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.Font()->Name(), face);
  EXPECT_EQ(dialog.Font()->Size(), 10);
  EXPECT_EQ(dialog.Font()->Style(), TFontStyles{fsBold});
  EXPECT_EQ(dialog.Font()->Color(), clRed);
}

TEST(RealCommonDialogTest, OpenDialogReturnsTheChosenFile) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  const String path = String(folder) + L"vamire dialogs 打开.txt";
  // The file must be there before the dialog opens: with ofFileMustExist, OK on a missing name
  // would not close it.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // The file was opened without sharing, so the handle has to be closed before the dialog or
  // DeleteFileW can use it.
  CloseHandle(file);
  TOpenDialog dialog(nullptr);
  dialog.SetFilter(L"Text|*.txt|All|*.*");
  dialog.SetFileName(path);
  dialog.SetOptions({ofFileMustExist, ofHideReadOnly});
  DialogEvents events(dialog);
  DialogDriver driver({[&](HWND dlg) {
    // The hook serves a child of the explorer-style dialog; Handle is the dialog.
    EXPECT_EQ(dialog.Handle(), dlg);
    Press(dlg, IDOK);
  }});
  // The result is kept so that the file is deleted before an ASSERT can end the test.
  const bool accepted = dialog.Execute();
  DeleteFileW(path.c_str());
  ASSERT_TRUE(accepted);
  EXPECT_EQ(CompareText(dialog.FileName(), path), 0) << dialog.FileName();
  EXPECT_EQ(dialog.Files()->Count(), 1);
  // Filter indexes count from 1, so this is still "Text|*.txt".
  EXPECT_EQ(dialog.FilterIndex(), 1);
  EXPECT_EQ(events.Log, (std::vector<String>{L"show", L"close"}));
}

// An exception in OnShow goes to the callback exception handler; the dialog
// goes on and can still be answered.
struct HandlerLog : TObject {
  std::vector<String> Messages;
  void Handle(TObject*, const Exception& E) { Messages.push_back(E.Message()); }
};

TEST(RealCommonDialogTest, ExceptionInOnShowDoesNotEscapeTheHook) {
  HandlerLog handler;
  SetCallbackExceptionHandler(TExceptionHandler(&handler, &HandlerLog::Handle));
  TColorDialog dialog(nullptr);
  DialogEvents events(dialog);
  events.Raise = true;
  DialogDriver driver({[&](HWND dlg) { Press(dlg, IDCANCEL); }});
  EXPECT_FALSE(dialog.Execute());
  // The handler is a local object that the callback setting points to, so the setting is cleared
  // before the object goes out of scope.
  SetCallbackExceptionHandler(nullptr);
  EXPECT_EQ(handler.Messages, std::vector<String>{L"raised in OnShow"});
  EXPECT_EQ(events.Log, (std::vector<String>{L"show", L"close"}));
}

// A real dialog is modal to the whole program: the thread's other windows
// take no input while it is up, and afterwards only those enabled before are
// enabled again, the dialog's owner included (here the disabled window, which
// was activated last, is the owner: the platform enables an owner at the end).
TEST(RealDialogModalityTest, OtherWindowsAreDisabledWhileItIsUp) {
  struct Case {
    const char* Name;
    std::function<void()> Run;
    // The id of the button that ends the dialog. It suits the message dialog too, whose button ids
    // are its modal results: IDOK and mrOk are both 1.
    int Close;
  } cases[] = {
      {"message dialog", [] { MessageDlg(L"Modal", mtInformation, {mbOK}, 0); }, IDOK},
      {"input box", [] { InputBox(L"Modal", L"Text:", L""); }, IDCANCEL},
      {"colour dialog", [] { TColorDialog(nullptr).Execute(); }, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    HWND open = CreateWindowExW(0, L"STATIC", L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    HWND closed = CreateWindowExW(0, L"STATIC", L"off", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_DISABLED, 220, 10,
                                  200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(open && closed);
    {
      DialogDriver driver({[&](HWND dlg) {
        // These checks have to run inside a step, because Run returns only after the dialog has
        // closed and the windows have been given back their state.
        EXPECT_FALSE(IsWindowEnabled(open));
        EXPECT_FALSE(IsWindowEnabled(closed));
        EXPECT_TRUE(IsWindowEnabled(dlg));
        Press(dlg, c.Close);
      }});
      c.Run();
    }
    EXPECT_TRUE(IsWindowEnabled(open));
    EXPECT_FALSE(IsWindowEnabled(closed));
    DestroyWindow(open);
    DestroyWindow(closed);
  }
}

}  // namespace
