// The hidden clock of the subtitle settings window, streamed from its form
// file: the box enables the format list, writes the time in the chosen
// format into the memo and starts the 500 ms tick; each tick writes it to
// the horizontal subtitle and the memo; clearing the box stops it. The
// clock reads a time the test sets.
#include <windows.h>

#include <gtest/gtest.h>

#include "DateTime.h"
#include "ExtCtrls.h"
#include "MemorySettings.h"
#include "RzStatus.h"
#include "TestMainWindow.h"
#include "cxCheckBox_win.h"
#include "cxDropDownEdit_combo_win.h"
#include "cxMemo_win.h"
#include "support/RealKeys.h"
#include "uSubtitleSettings.h"

namespace {

TDateTime TestTime = 0;
TDateTime TestNow() { return TestTime; }

class SubtitleClockTest : public testing::Test {
 protected:
  void SetUp() override {
    TestTime = EncodeDate(2026, 12, 11) + EncodeTime(22, 5, 9, 0);
    FPreviousNow = SetNowProc(&TestNow);
    Horizontal = TCustomForm::Create<TfrmLEDDisplay>(nullptr);
    Form = TCustomForm::Create<TfrmSubtitleSettings>(nullptr);
    Form->Store = &Store;
    Form->HorizontalWindow = Horizontal;
    Form->Show();
    test_support::Pump();
  }
  void TearDown() override {
    delete Form;
    delete Horizontal;
    SetNowProc(FPreviousNow);
  }
  void SetClock(bool on) {
    Form->CheckBoxShowTime->SetChecked(on);
    Form->CheckBoxShowTimeClick(Form->CheckBoxShowTime);
  }

  app_test::TTestMainWindow Main;
  app_test::TMemorySettings Store;
  TfrmSubtitleSettings* Form = nullptr;
  TfrmLEDDisplay* Horizontal = nullptr;

 private:
  TNowProc FPreviousNow = nullptr;
};

// Each format of the list, "mm" after an hour being minutes.
TEST_F(SubtitleClockTest, TheBoxWritesTheTimeInTheChosenFormatAndStartsTheTick) {
  const struct {
    int Index;
    const wchar_t* Text;
  } formats[] = {{0, L"26-12-11 22:05:09"}, {1, L"2026-12-11 22:05:09"}, {2, L"12-11 22:05:09"}, {3, L"22:05:09"}};
  ASSERT_EQ(Form->cbbTimeFormat->Properties()->Items()->Count(), 4);
  EXPECT_FALSE(Form->cbbTimeFormat->Enabled());
  EXPECT_FALSE(Form->tmr1->Enabled());
  EXPECT_EQ(Form->tmr1->Interval(), 500u);
  for (const auto& f : formats) {
    SCOPED_TRACE(f.Index);
    Form->cbbTimeFormat->SetItemIndex(f.Index);
    SetClock(true);
    EXPECT_TRUE(Form->cbbTimeFormat->Enabled());
    EXPECT_TRUE(Form->tmr1->Enabled());
    EXPECT_EQ(Form->cxmText->Text(), f.Text);
    EXPECT_NE(Horizontal->rzmrqstsText->Caption(), f.Text) << "the subtitle waits for the first tick";
    SetClock(false);
    EXPECT_FALSE(Form->cbbTimeFormat->Enabled());
    EXPECT_FALSE(Form->tmr1->Enabled());
  }
}

TEST_F(SubtitleClockTest, EachTickWritesTheTimeToTheSubtitleAndTheMemo) {
  Form->cbbTimeFormat->SetItemIndex(3);
  SetClock(true);
  TestTime += EncodeTime(0, 0, 2, 0);
  Form->tmr1->OnTimer()(Form->tmr1);
  EXPECT_EQ(Horizontal->rzmrqstsText->Caption(), L"22:05:11");
  EXPECT_EQ(Form->cxmText->Text(), L"22:05:11");

  // The platform's timer drives it while the box is checked, and no longer after.
  TestTime += EncodeTime(0, 0, 1, 0);
  test_support::PumpFor(800);
  EXPECT_EQ(Form->cxmText->Text(), L"22:05:12");
  SetClock(false);
  TestTime += EncodeTime(0, 0, 1, 0);
  test_support::PumpFor(800);
  EXPECT_EQ(Form->cxmText->Text(), L"22:05:12");
  EXPECT_EQ(Horizontal->rzmrqstsText->Caption(), L"22:05:12");
}

}  // namespace
