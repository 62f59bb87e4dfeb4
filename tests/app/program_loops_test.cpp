// The real console closed while a loop other than the program's own runs on
// its GUI thread: the platform's move loop (the subtitle dragged, the main
// window dragged by its title bar), the platform's pop-up menu of the wall
// grid, the platform's tracking of a scroll bar held (the log pane's), and
// the toolkit's waits on the mouse (a slider held, the skin list dropped).
// The close comes as the session's end (every window asked, then told, as
// the platform does it) or as WM_CLOSE posted to the main window, as a task
// manager's "end task" sends it. Whichever loop runs, the close ends it and
// the program: no window or menu is left, the program ends within 2 s as a
// close ends it, and the skin chosen is stored; at the session's end that
// close has run, the wall's port let go, before the first WM_ENDSESSION
// returns. A button held for a loop is let go only after the assertions, so
// the program's end cannot wait for its release.
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ProgramInput.h"
#include "ProgramRun.h"
#include "ProgramSession.h"
#include "SysUtils.h"

namespace {

using namespace app_test;
using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;

const String RunFolder = WindowsPath(VAMIRE_RUN_FOLDER);

// A case: which loop runs (Loops) and how the close comes (Closes).
class ProgramLoops : public SessionProgramTest, public testing::WithParamInterface<std::tuple<size_t, size_t>> {
 public:
  ProgramLoops() : SessionProgramTest(RunFolder) {}

  // The left button held down for the loop, let go when the case ends.
  std::unique_ptr<THeldButton> held;
};

// Waits (a loaded machine is slow) for the program's GUI thread to be in
// the platform's move loop.
AssertionResult InMoveLoop(const ProgramLoops& t, const char* what) {
  if (WaitFor([&] { return (GuiThreadOf(t.main).flags & GUI_INMOVESIZE) != 0; }, 20000)) return AssertionSuccess();
  return AssertionFailure() << what << " started no move loop";
}

// The left button pressed at `at`, then the pointer moved away with it held.
void HoldAndDrag(ProgramLoops& t, POINT at) {
  t.held = std::make_unique<THeldButton>(at);
  DragTo(POINT{at.x + 40, at.y + 30});
}

// The subtitle shown from its settings and held by the mouse: the window
// hands itself to the platform's move loop.
AssertionResult DragTheSubtitle(ProgramLoops& t) {
  HWND settings = t.ClickFor(UpperButton(t.main, L"字幕设置"), L"TfrmSubtitleSettings");
  if (!settings) return AssertionFailure() << "the subtitle settings did not open";
  HWND subtitle = t.ClickFor(Texted(settings, L"打开字幕"), L"TfrmLEDDisplay");
  if (!subtitle) return AssertionFailure() << "the subtitle did not show";
  RECT r{};
  GetWindowRect(subtitle, &r);
  HoldAndDrag(t, Centre(r));
  return InMoveLoop(t, "the subtitle held and dragged");
}

AssertionResult DragTheMainWindowByItsTitleBar(ProgramLoops& t) {
  POINT caption{};
  if (!PointAnswering(t.main, HTCAPTION, caption)) return AssertionFailure() << "the main window has no title bar";
  HoldAndDrag(t, caption);
  return InMoveLoop(t, "the title bar held and dragged");
}

AssertionResult OpenTheGridMenu(ProgramLoops& t) {
  if (!OpenGridMenu(t.main)) return AssertionFailure() << "the main window shows no grid";
  if (!WaitFor([&] { return t.program->WindowOfClass(L"#32768") && (GuiThreadOf(t.main).flags & GUI_INMENUMODE); },
               20000))
    return AssertionFailure() << "the grid's menu did not open";
  return AssertionSuccess();
}

// The first bar of the edge blending window, enabled by its box and held
// with the mouse: it holds the capture while the button is down.
AssertionResult HoldASlider(ProgramLoops& t) {
  if (!ChooseFromGridMenu(t.main, L"边缘融合")) return AssertionFailure() << "the grid's menu did not open";
  HWND blending = t.WaitForShown(L"TForm11");
  if (!blending) return AssertionFailure() << "the edge blending window did not open:" << ShownWindows(*t.program);
  const TChild* use = Texted(blending, L"使用融合效果");
  if (!use) return AssertionFailure() << "no box to use the blending";
  ClickAt(Centre(use->Rect));
  TChild bar{};
  if (!WaitFor(
          [&] {
            for (const TChild& c : Children(blending))
              if (c.Class == L"TcxTrackBar" && IsWindowEnabled(c.Window) && (!bar.Window || c.Rect.top < bar.Rect.top))
                bar = c;
            return bar.Window != nullptr;
          },
          20000))
    return AssertionFailure() << "the box did not enable the sliders";
  t.held = std::make_unique<THeldButton>(Centre(bar.Rect));
  const auto holds = [&] {
    HWND capture = GuiThreadOf(t.main).hwndCapture;
    return capture && (capture == bar.Window || IsChild(bar.Window, capture));
  };
  if (!WaitFor(holds, 20000)) return AssertionFailure() << "the slider held does not hold the mouse";
  return AssertionSuccess();
}

// The skin list opened again after the choice by its drop-down button (a
// click on its text would open it too, but only once it has the focus),
// and left open.
AssertionResult DropTheSkinList(ProgramLoops& t) {
  HWND skins = SkinList(t.main, L"播放设置", L"换肤");
  if (!skins) return AssertionFailure() << "no skin list";
  RECT r{};
  GetWindowRect(GetParent(skins), &r);
  ClickAt(POINT{r.right - 9, (r.top + r.bottom) / 2});
  if (!WaitFor([&] { return t.program->WindowOfClass(L"TcxComboBoxPopupWindow") != nullptr; }, 20000))
    return AssertionFailure() << "the skin list did not drop:" << ShownWindows(*t.program);
  return AssertionSuccess();
}

// The log pane that the maintenance role shows, given more lines than it
// shows (each splice's frame echoes there), its scroll bar held with the
// mouse: the platform's loop that tracks the bar holds the capture.
AssertionResult HoldTheLogPanesScrollBar(ProgramLoops& t) {
  HWND login = t.ClickFor(UpperButton(t.main, L"管理员"), L"TForm7");
  if (!login || !LogInAt(*t.program, login, L"40716")) return AssertionFailure() << "the maintenance login failed";
  TChild pane{}, splice{};
  if (!WaitFor(
          [&] {
            for (const TChild& c : Children(t.main)) {
              if (c.Class == L"TMemo") pane = c;
              if (c.Class == L"TcxButton" && c.Text == L"拼接") splice = c;
            }
            return pane.Window && splice.Window;
          },
          20000))
    return AssertionFailure() << "no log pane or no splice button";
  const auto lines = [&] {
    DWORD_PTR count = 0;
    app_test::Ask(pane.Window, EM_GETLINECOUNT, 0, 0, count);
    return int(count);
  };
  for (int i = 0; i < 16; ++i) ClickAt(Centre(splice.Rect));
  if (!WaitFor([&] { return lines() >= 16; }, 20000))
    return AssertionFailure() << "the log pane holds " << lines() << " lines";
  t.held = std::make_unique<THeldButton>(
      POINT{pane.Rect.right - GetSystemMetrics(SM_CXVSCROLL) / 2 - 1, (pane.Rect.top + pane.Rect.bottom) / 2});
  if (!WaitFor([&] { return GuiThreadOf(t.main).hwndCapture == pane.Window; }, 20000))
    return AssertionFailure() << "the scroll bar held does not hold the mouse";
  return AssertionSuccess();
}

struct TLoop {
  const char* Name;
  // Brings the loop up with real input and answers whether it runs.
  AssertionResult (*BringUp)(ProgramLoops& t);
};

const TLoop Loops[] = {
    {"the subtitle dragged", &DragTheSubtitle},
    {"the main window dragged by its title bar", &DragTheMainWindowByItsTitleBar},
    {"the grid's menu open", &OpenTheGridMenu},
    {"a slider held", &HoldASlider},
    {"the log pane's scroll bar held", &HoldTheLogPanesScrollBar},
    {"the skin list dropped", &DropTheSkinList},
};

struct TClose {
  const char* Name;
  bool SessionEnds;  // else WM_CLOSE posted to the main window
};

const TClose Closes[] = {{"the session ends", true}, {"WM_CLOSE", false}};

TEST_P(ProgramLoops, ACloseEndsTheLoopAndTheProgram) {
  const auto [loopIndex, closeIndex] = GetParam();
  const TLoop& loop = Loops[loopIndex];
  const TClose& close = Closes[closeIndex];
  ASSERT_NO_FATAL_FAILURE(Start(L"loops-" + IntToStr(int(loopIndex * std::size(Closes) + closeIndex)), WallOnCom5,
                                false));
  ASSERT_TRUE(peer.Held("com5")) << "the wall's port was not opened at the start";
  ASSERT_TRUE(loop.BringUp(*this));

  if (close.SessionEnds) {
    ASSERT_NO_FATAL_FAILURE(EndTheSessionTellingFirst(nullptr));  // in the platform's order
  } else {
    PostMessageW(main, WM_CLOSE, 0, 0);
  }
  EXPECT_TRUE(program->EndsCleanly(2000));
  // A program left running must not leave its loop's window or menu up either.
  EXPECT_EQ(ShownWindows(*program), "") << "left on the screen 2 s after the close";
  EXPECT_EQ(Stored(), ChosenSkin) << "the skin chosen was not stored";
  held.reset();  // only now: nothing above may have waited for the release
  program.reset();
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramLoops,
                         testing::Combine(testing::Range(size_t(0), std::size(Loops)),
                                          testing::Range(size_t(0), std::size(Closes))),
                         [](const testing::TestParamInfo<std::tuple<size_t, size_t>>& info) {
                           return CaseName(std::string(Loops[std::get<0>(info.param)].Name) + ", " +
                                           Closes[std::get<1>(info.param)].Name);
                         });

}  // namespace
