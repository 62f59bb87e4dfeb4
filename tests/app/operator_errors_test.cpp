// The console's exception handler: errors the runtime raises with its own
// English texts, raised for real, reach the operator through the application
// as one box in the console's words and the UI language.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "DialogService.h"
#include "FieldNumbers.h"
#include "Forms.h"
#include "Grids.h"
#include "IniFiles.h"
#include "Jpeg.h"
#include "OperatorErrors.h"
#include "Streams_win.h"
#include "SysUtils.h"
#include "TestMainWindow.h"

namespace {

String Missing() { return ProgramFolder() + L"no such folder\\cfg.ini"; }

struct TCase {
  const char* Name;
  std::function<void()> Raise;
  String Chinese, English;
};

std::vector<TCase> Cases() {
  return {
      {"a port number that is no integer", [] { StrToInt(L"0x"); }, L"“0x”不是有效的整数值。",
       L"'0x' is not a valid integer value."},
      {"a settings file that refuses a write", [] { TIniFile(Missing()).WriteString(L"config", L"row", L"2"); },
       L"设置未能保存：无法写入文件“" + Missing() + L"”。",
       L"The setting could not be saved: \"" + Missing() + L"\" cannot be written."},
      {"a file that cannot be opened", [] { TFileStream(Missing(), fmOpenRead); },
       L"无法打开文件“" + Missing() + L"”。", L"The file \"" + Missing() + L"\" cannot be opened."},
      {"a picture that is no JPEG",
       [] {
         const std::uint8_t bytes[] = {0xFF, 0xD8, 0x00, 0x00, 'x'};
         TJPEGImage().LoadFromBytes(bytes, sizeof bytes);
       },
       L"无法读取此图片。", L"The picture cannot be read."},
      {"a runtime text the console has no words for",
       [] { throw EInvalidGridOperation(LoadResString(&SGridIndexOutOfRange)); },
       L"操作未能完成。", L"The operation could not be completed."},
      {"a typed number refused in the console's words", [] { TypedFieldInteger(L"x"); }, L"“x”不是有效的整数值。",
       L"'x' is not a valid integer value."},
  };
}

// Each error goes the way an event handler's does: out of the handler into
// the application, which hands it, as raised, to the console's handler.
TEST(OperatorErrorsTest, TheRuntimesErrorsReachTheOperatorInTheConsolesWords) {
  app_test::TTestMainWindow main;
  InstallOperatorErrorHandler();
  for (int language : {0, 1}) {
    main.LanguageFlag = language;
    for (const TCase& c : Cases()) {
      SCOPED_TRACE(c.Name);
      TDialogAnswerScope dialogs;
      dialogs.Expect(dkMessageBox, IDOK);
      try {
        c.Raise();
        ADD_FAILURE() << "nothing raised";
      } catch (...) {
        Application->HandleException(nullptr);
      }
      ASSERT_EQ(dialogs.Requests().size(), 1u);
      EXPECT_EQ(dialogs.Requests()[0].Text, language == 1 ? c.English : c.Chinese);
      EXPECT_EQ(dialogs.Requests()[0].Type & MB_ICONMASK, UINT(MB_ICONSTOP));
    }
  }
  RemoveOperatorErrorHandler();
  EXPECT_FALSE(Application->OnException);
}

}  // namespace
