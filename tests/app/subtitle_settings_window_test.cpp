// The subtitle settings window from its form file: what it reads from section
// "subtitle" when shown, the 18 background colours, the transparency box
// disabling the colour list, the seven keys it saves in order, the subtitle
// it opens and closes with the dialog's values, and its layout and pictures
// in both languages.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "DialogService.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "MemorySettings.h"
#include "OperatorInput.h"
#include "TestMainWindow.h"
#include "cxButtons_win.h"
#include "cxCheckBox_win.h"
#include "cxColorComboBox_win.h"
#include "cxMemo_win.h"
#include "support/LayoutCheck.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"
#include "uSubtitleSettings.h"

namespace {

// Drives the settings form without a user: the fixture builds the main window, both subtitle
// windows and the form over an in-memory store, and the tests call Show, set controls and call the
// click handlers directly. The form loads its values when shown, so a test changes stored values
// before Show and control values after it. Results are read from the controls, the store, the
// collected messages and the visibility of the subtitle windows. Between steps Settle serves
// messages in turns of 10 ms, so 50 gives five turns and a value below 10 none.
void Settle(int ms = 200) {
  for (int i = 0; i < ms / 10; ++i) {
    Application->ProcessMessages();
    Sleep(10);
  }
}

using app_test::TMessages;

// Creation and destruction mirror each other: the main window is made first and reset last, after
// the three forms, which the fixture owns through bare pointers, are deleted.
class SubtitleSettingsWindow : public testing::Test {
 protected:
  void SetUp() override {
    Main.reset(new app_test::TTestMainWindow);
    Horizontal = TCustomForm::Create<TfrmLEDDisplay>(nullptr);
    Upright = TCustomForm::Create<TForm19>(nullptr);
    try {
      Form = TCustomForm::Create<TfrmSubtitleSettings>(nullptr);
    } catch (const Exception& e) {
      // FAIL returns from SetUp, so the test body is skipped while TearDown still runs; Form is
      // then null, and deleting null does nothing.
      FAIL() << UTF8Encode(e.Message());
    }
    Form->Store = &Store;
    Form->HorizontalWindow = Horizontal;
    Form->VerticalWindow = Upright;
    // The stored text holds a backslash and the letter n, two characters, where the memo later
    // shows a line break.
    S(L"displaytext", L"欢迎光临\\n第二行");
    S(L"fontname", L"宋体");
    S(L"colorname", L"clYellow");
    S(L"fontsize", L"24");
    S(L"bgcolorname", L"clSkyBlue");
    S(L"interval", L"30");
    S(L"istranp", L"0");
  }
  void TearDown() override {
    delete Form;
    delete Horizontal;
    delete Upright;
    Main.reset();
  }
  // Overwrites any earlier value of the key, so a test can replace a single default of SetUp and
  // keep the others.
  void S(const wchar_t* key, const wchar_t* value) { Store.Values[{L"subtitle", key}] = value; }

  std::unique_ptr<app_test::TTestMainWindow> Main;
  app_test::TMemorySettings Store;
  TfrmSubtitleSettings* Form = nullptr;
  TfrmLEDDisplay* Horizontal = nullptr;
  TForm19* Upright = nullptr;
};

TEST_F(SubtitleSettingsWindow, ShowReadsTheStoredSettingsAndTheEighteenColours) {
  Form->Show();
  Settle(50);
  EXPECT_EQ(Form->cxmText->Text(), L"欢迎光临\r\n第二行");
  EXPECT_EQ(Form->cxmText->Lines()->Count(), 2);
  EXPECT_EQ(Form->dlgFont->Font()->Name(), L"宋体");
  EXPECT_EQ(Form->dlgFont->Font()->Size(), 24);
  EXPECT_EQ(Form->dlgFont->Font()->Color(), clYellow);
  EXPECT_EQ(Form->lbledtInterval->Text(), L"30");
  // Eighteen entries have the indexes 0 to 17, so the two texts read below are the first and the
  // last.
  EXPECT_EQ(Form->cbbBGColor->GetProperties()->ListCount(), 18);
  EXPECT_EQ(Form->cbbBGColor->GetProperties()->GetListText(0), L"clBlack");
  EXPECT_EQ(Form->cbbBGColor->GetProperties()->GetListText(17), L"clCream");
  EXPECT_EQ(Form->cbbBGColor->Text(), L"clSkyBlue");
  EXPECT_EQ(Form->cbbBGColor->ColorValue(), clSkyBlue);
  EXPECT_FALSE(Form->cbTranp->Checked());
  EXPECT_TRUE(Form->cbbBGColor->Enabled());
  EXPECT_FALSE(Form->cxCheckBox1->Visible());
  EXPECT_FALSE(Form->cbbTimeFormat->Enabled());
  EXPECT_EQ(Form->cxmText->Properties()->ScrollBars(), ssVertical);
}

// A damaged colour name or size keeps the dialog's own value; the rest loads.
TEST_F(SubtitleSettingsWindow, ShowKeepsTheDialogsColourAndSizeForStoredOnesThatAreUnreadable) {
  // Taken before Show, because showing the form is what applies stored values to the dialog's
  // font.
  const TColor colour = Form->dlgFont->Font()->Color();
  const int size = Form->dlgFont->Font()->Size();
  S(L"colorname", L"clNoSuchColour");
  S(L"fontsize", L"big");
  Form->Show();
  Settle(50);
  EXPECT_TRUE(Form->Visible());
  EXPECT_EQ(Form->dlgFont->Font()->Color(), colour);
  EXPECT_EQ(Form->dlgFont->Font()->Size(), size);
  EXPECT_EQ(Form->dlgFont->Font()->Name(), L"宋体");
  EXPECT_EQ(Form->lbledtInterval->Text(), L"30");
}

// Shown again, the stored transparency disables the colour list; unchecked, it is enabled.
TEST_F(SubtitleSettingsWindow, TransparencyDisablesTheColourList) {
  S(L"istranp", L"1");
  Form->Show();
  Settle(50);
  EXPECT_TRUE(Form->cbTranp->Checked());
  EXPECT_FALSE(Form->cbbBGColor->Enabled());
  Form->cbTranp->SetChecked(false);
  // Calling the handler by hand keeps the test independent of whether SetChecked raises a click
  // itself.
  Form->cbTranpClick(Form->cbTranp);
  EXPECT_TRUE(Form->cbbBGColor->Enabled());
}

TEST_F(SubtitleSettingsWindow, SaveWritesTheSevenKeysInOrder) {
  Form->Show();
  Settle(50);
  Form->cxmText->Lines()->SetText(L"新字幕\r\nline 2");
  Form->cbbBGColor->SetText(L"clNavy");
  Form->lbledtInterval->SetText(L"50");
  Form->cbTranp->SetChecked(true);
  // Emptied just before saving, so the list compared below holds the writes of this save alone;
  // comparing whole vectors also catches a missing, repeated or misplaced key.
  Store.Written.clear();
  Form->btnSaveClick(Form->btnSave);
  EXPECT_EQ(Store.Written, (std::vector<String>{L"displaytext", L"fontname", L"colorname", L"fontsize",
                                                L"bgcolorname", L"interval", L"istranp"}));
  EXPECT_EQ((Store.Values[{L"subtitle", L"displaytext"}]), L"新字幕\\nline 2");
  EXPECT_EQ((Store.Values[{L"subtitle", L"bgcolorname"}]), L"clNavy");
  EXPECT_EQ((Store.Values[{L"subtitle", L"interval"}]), L"50");
  EXPECT_EQ((Store.Values[{L"subtitle", L"istranp"}]), L"1");
  // The test never touches the font dialog, so the colour loaded at Show has to come back under
  // its name.
  EXPECT_EQ((Store.Values[{L"subtitle", L"colorname"}]), L"clYellow");
}

TEST_F(SubtitleSettingsWindow, OpenShowsTheHorizontalSubtitleAndCloseHidesIt) {
  Form->Show();
  Settle(50);
  Form->btnOpenDisplayClick(Form->btnOpenDisplay);
  Settle(50);
  EXPECT_TRUE(Horizontal->Visible());
  EXPECT_FALSE(Upright->Visible());
  EXPECT_EQ(Horizontal->rzmrqstsText->Caption(), L"欢迎光临\r\n第二行");
  EXPECT_EQ(Horizontal->rzmrqstsText->FillColor(), clSkyBlue);
  Form->btnCloseDisplayClick(Form->btnCloseDisplay);
  Settle(50);
  EXPECT_FALSE(Horizontal->Visible());
}

// An interval that is no number is the operator's to mend: a message, no subtitle, no crash.
TEST_F(SubtitleSettingsWindow, AnIntervalThatIsNoNumberShowsAMessageAndNothing) {
  TMessages messages;
  Form->Show();
  Settle(50);
  Form->lbledtInterval->SetText(L"fast");
  Form->btnOpenDisplayClick(Form->btnOpenDisplay);
  Settle(50);
  // ASSERT rather than EXPECT, since the next line indexes the first message and must not run on
  // an empty list.
  ASSERT_EQ(messages.Texts.size(), 1u);
  EXPECT_NE(messages.Texts[0].find(L"fast"), String::npos) << UTF8Encode(messages.Texts[0]);
  EXPECT_FALSE(Horizontal->Visible());
  EXPECT_FALSE(Upright->Visible());
}

// A typed interval takes decimal digits only (D-140): these are refused by
// "保存" and by "打开字幕" with the console's message, nothing stored and
// nothing shown; the stored value, shown as it was, keeps its reading.
TEST_F(SubtitleSettingsWindow, ATypedIntervalThatIsNotDecimalDigitsIsRefusedBySaveAndOpen) {
  // The first four are spellings of 12 that a lenient number parser could accept: two hexadecimal
  // forms, a leading space and a sign. The empty text and plain letters complete the set.
  for (const wchar_t* text : {L"$c", L"0x0C", L" 12", L"+12", L"", L"abc"}) {
    SCOPED_TRACE(UTF8Encode(String(text)));
    // A fresh collector for each round, so exactly two messages are expected: one from saving and
    // one from opening.
    TMessages messages;
    Form->Show();
    Settle(50);
    Form->lbledtInterval->SetText(text);
    Store.Written.clear();
    Form->btnSaveClick(Form->btnSave);
    Form->btnOpenDisplayClick(Form->btnOpenDisplay);
    Settle(50);
    const String message = L"“" + String(text) + L"”不是有效的整数值。";
    EXPECT_EQ(messages.Texts, (std::vector<String>{message, message}));
    EXPECT_TRUE(Store.Written.empty());
    EXPECT_EQ((Store.Values[{L"subtitle", L"interval"}]), L"30");
    EXPECT_FALSE(Horizontal->Visible());
    EXPECT_FALSE(Upright->Visible());
    // Ends the round with the window closed, so the Show of the next round is a new showing.
    Form->Close();
  }
  // Here the hexadecimal text comes from the store, not from typing. Saved without an edit, it
  // raises no message and is written back as $1E, not converted to 30.
  S(L"interval", L"$1E");
  TMessages messages;
  Form->Show();
  Settle(50);
  Form->btnSaveClick(Form->btnSave);
  EXPECT_TRUE(messages.Texts.empty());
  EXPECT_EQ((Store.Values[{L"subtitle", L"interval"}]), L"$1E");
}

TEST_F(SubtitleSettingsWindow, TheWindowInBothLanguages) {
  for (const int language : {0, 1}) {
    // Set before the form is created, which is why each language gets a form of its own instead of
    // the one from SetUp.
    Main->LanguageFlag = language;
    auto* form = TCustomForm::Create<TfrmSubtitleSettings>(nullptr);
    form->Store = &Store;
    form->Show();
    Settle();
    const std::wstring suffix = std::wstring(language ? L"_english" : L"_chinese") +
                                (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") + L".png";
    EXPECT_TRUE(vamire_test::CaptureWindow(form->Handle()).SavePng(L"subtitle_settings" + suffix));
    EXPECT_EQ(form->Width(), 487);
    EXPECT_EQ(form->Height(), 360);
    EXPECT_EQ(form->Caption(), language ? String(L"Subtitle Setting") : String(L"字幕设置"));
    // CheckLayout returns its findings as strings; comparing with an empty vector makes a failing
    // run print them.
    EXPECT_EQ(test_support::CheckLayout(form), std::vector<std::string>{});
    delete form;
  }
}

}  // namespace
