// The library's one hint: requested, shown and hidden by its timers, whose
// ticks the tests fire instead of waiting; the quick re-show after a hint
// vanished; disabled items; shortcut texts.
#include "bars_test_support.h"

namespace {

using namespace bars_test;
// The pointer is there only so that its initialiser runs before main, since GoogleTest wants
// environments registered before the tests start. GoogleTest owns the object and deletes it.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// An object under the mouse that has a hint (or not), enabled or not.
class THintSource : public TcxIUnknownObject, public IdxBarHintSource {
  VAMIRE_CLASS(THintSource, TcxIUnknownObject)
 public:
  THintSource(const String& AHint, const String& AShortCut, bool AEnabled = true)
      : Hint(AHint), ShortCut(AShortCut), Enabled(AEnabled) {}
  // The base lookup is asked only when the id is not that of IdxBarHintSource, so code holding
  // just the object can still reach HasHint and IsEnabled.
  bool GetInterface(const TGUID& iid, void** obj) override {
    return InterfaceTable<IdxBarHintSource>(this, iid, obj) || inherited::GetInterface(iid, obj);
  }
  // Both texts are filled in even when the answer is no. The answer rests on the hint text alone:
  // a shortcut with an empty hint counts as no hint.
  bool HasHint(String& AHint, String& AShortCut) override {
    AHint = Hint;
    AShortCut = ShortCut;
    return !Hint.empty();
  }
  bool IsEnabled() override { return Enabled; }
  String Hint, ShortCut;
  bool Enabled;
};

class BarHintTest : public testing::Test {
 protected:
  void SetUp() override {
    Form = MakeForm();
    Manager = new TdxBarManager(Form);
    ASSERT_NE(dxBarHintWindow(), nullptr);
    // The application adds shortcuts to hints unless told not to; these cases
    // ask for them through the manager.
    ASSERT_TRUE(Application->HintShortCuts()) << "on by default";
    // Application is shared by all tests in the process, so TearDown must switch this back on;
    // otherwise the check above would fail in the next test.
    Application->SetHintShortCuts(false);
  }
  // The form is freed last because the manager goes with it and HideHint still needs it. Firing a
  // pending re-show timer ends the quick re-show period, so the next test starts with the full
  // show delay.
  void TearDown() override {
    Application->SetHintShortCuts(true);
    Manager->HideHint();
    if (dxBarHintReshowTimerRunning()) dxBarFireHintReshowTimer();
    Form->Free();
  }
  // The hint window goes with the hooks when the last manager goes.
  static bool Shown() { return dxBarHintWindow() && dxBarHintWindow()->IsShown(); }
  // Unlike Shown, this does not check for a missing window, so call it only while a manager is
  // alive.
  static String Text() { return dxBarHintWindow()->ShownText(); }
  THostForm* Form = nullptr;
  TdxBarManager* Manager = nullptr;
};

TEST_F(BarHintTest, ShowHintOffChangesNothing) {
  THintSource open(L"Open", L" (Ctrl+O)");
  Manager->SetShowHint(false);
  Manager->UpdateHint(true, String(), &open);
  EXPECT_EQ(Manager->HintObject(), nullptr) << "not even the hint object";
  EXPECT_FALSE(dxBarHintTimerRunning());
  EXPECT_FALSE(Shown());
}

TEST_F(BarHintTest, ShowThenHideByTheirTimers) {
  THintSource open(L"Open", L" (Ctrl+O)");
  // The empty second argument leaves the wording to the source. One timer serves both delays: its
  // first tick shows the hint, its second hides it.
  Manager->UpdateHint(true, String(), &open);
  EXPECT_EQ(Manager->HintObject(), &open);
  EXPECT_TRUE(dxBarHintTimerRunning()) << "the show delay runs";
  EXPECT_FALSE(Shown());
  EXPECT_EQ(dxBarHintWindow()->GetShowPause(), 1000);
  dxBarFireHintTimer();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Text(), L"Open") << "no shortcut unless asked for";
  EXPECT_TRUE(dxBarHintTimerRunning()) << "the hide delay runs";
  EXPECT_EQ(dxBarHintWindow()->GetHideTimeout(), 10000);
  dxBarFireHintTimer();
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(dxBarHintTimerRunning());
  dxBarHintWindow()->ScreenTipMode = true;
  EXPECT_EQ(dxBarHintWindow()->GetShowPause(), 900);
  EXPECT_EQ(dxBarHintWindow()->GetHideTimeout(), 200000);
  dxBarHintWindow()->ScreenTipMode = false;
}

TEST_F(BarHintTest, AHintThatVanishedLetsTheNextShowAtOnce) {
  THintSource open(L"Open", String()), save(L"Save", String());
  Manager->UpdateHint(true, String(), &open);
  dxBarFireHintTimer();
  ASSERT_TRUE(Shown());
  // With no source the hint goes without waiting for a tick, and the quick re-show period begins.
  Manager->UpdateHint(true, String(), nullptr);
  EXPECT_FALSE(Shown()) << "nothing with a hint under the mouse";
  EXPECT_TRUE(dxBarHintQuickReshow());
  EXPECT_TRUE(dxBarHintReshowTimerRunning());
  Manager->UpdateHint(true, String(), &save);
  EXPECT_TRUE(Shown()) << "within the 400 ms: at once";
  EXPECT_EQ(Text(), L"Save");
  Manager->HideHint();
  EXPECT_FALSE(Shown());
  dxBarFireHintReshowTimer();
  EXPECT_FALSE(dxBarHintQuickReshow());
  EXPECT_FALSE(dxBarHintReshowTimerRunning());
  Manager->UpdateHint(true, String(), &open);
  EXPECT_FALSE(Shown()) << "after the 400 ms the show delay applies again";
  EXPECT_TRUE(dxBarHintTimerRunning());
}

TEST_F(BarHintTest, DisabledItemsAndShortCuts) {
  THintSource cut(L"Cut", L" (Ctrl+X)", false);
  Manager->ShowHintForDisabledItems = false;
  Manager->UpdateHint(true, String(), &cut);
  // The request did start the delay; the refusal shows at the tick, which also leaves no hide
  // delay running.
  dxBarFireHintTimer();
  EXPECT_FALSE(Shown()) << "a disabled item shows no hint";
  EXPECT_FALSE(dxBarHintTimerRunning());
  Manager->ShowHintForDisabledItems = true;
  Manager->UpdateHint(true, String(), &cut);
  dxBarFireHintTimer();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Text(), L"Cut");
  Manager->HideHint();
  Manager->SetShowShortCutInHint(true);
  Manager->UpdateHint(true, String(), &cut);
  dxBarFireHintTimer();
  EXPECT_EQ(Text(), L"Cut (Ctrl+X)");
  Manager->HideHint();
  // With the manager's flag off and the application's on, the shortcut still appears, so either
  // flag is enough.
  Manager->SetShowShortCutInHint(false);
  Application->SetHintShortCuts(true);
  Manager->UpdateHint(true, String(), &cut);
  dxBarFireHintTimer();
  EXPECT_EQ(Text(), L"Cut (Ctrl+X)") << "the application's choice alone adds it too";
  Manager->HideHint();
  Manager->UpdateHint(true, L"Plain text", &cut);
  dxBarFireHintTimer();
  EXPECT_EQ(Text(), L"Plain text") << "a text wins and has no shortcut";
}

TEST_F(BarHintTest, ATickForAManagerBeingFreedDoesNothing) {
  THintSource open(L"Open", String());
  Manager->UpdateHint(true, String(), &open);
  ASSERT_TRUE(dxBarHintTimerRunning());
  // Freed while the show delay is still pending, so the tick fired below comes after its manager
  // has gone.
  Form->Free();
  EXPECT_FALSE(dxBarHintTimerRunning()) << "the manager's timer goes with it";
  dxBarFireHintTimer();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(dxBarHintWindow(), nullptr) << "the last manager took the hint window with it";
  // TearDown uses both pointers, so they must refer to live objects again.
  Form = MakeForm();
  Manager = new TdxBarManager(Form);
}

}  // namespace
