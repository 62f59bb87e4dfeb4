// A disabled label given a new caption shows that caption, drawn as a label
// disabled with it from the start: the language switch sets the English
// texts on labels the roles have disabled.
#include <gtest/gtest.h>
#include <windows.h>

#include "cxLabel_win.h"
#include "edit_test_support.h"
#include "support/HostForm.h"
#include "support/RealKeys.h"
#include "support/WindowCapture.h"

namespace {

// Two labels of equal size share one form: one gets its final caption after being disabled and
// shown, the other carries it before the form appears. The verdict rests on captured pixels alone,
// so layout or drawing kept from the old caption shows up as a difference.
const auto* const GEnvironment = testing::AddGlobalTestEnvironment(new edit_test::TEditUnits);

TcxLabel* AddLabel(TWinControl* parent, int top, const String& caption) {
  auto* label = new TcxLabel(parent);
  label->SetParent(parent);
  label->SetAutoSize(false);
  label->SetBounds(10, top, 160, 21);
  label->SetCaption(caption);
  label->SetEnabled(false);
  return label;
}

vamire_test::Capture Shot(TWinControl* control) {
  // RDW_UPDATENOW paints before RedrawWindow returns; the pump then lets pending messages run
  // before the pixels are read.
  RedrawWindow(control->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  test_support::PumpFor(80);
  return vamire_test::CaptureWindow(control->Handle());
}

TEST(LabelDisabledTest, ANewCaptionOfADisabledLabelIsLaidOutAndDrawn) {
  // The last case goes to an empty caption, so the old text has to disappear.
  const struct {
    const wchar_t* Before;
    const wchar_t* After;
  } cases[] = {{L"矩阵输入通道", L"Matrix Input"}, {L"Wall", L"Matrix model of the wall"}, {L"Matrix Input", L""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(UTF8Encode(c.After));
    test_support::THostForm* form = test_support::MakeForm(220, 120);
    TcxLabel* changed = AddLabel(form, 10, c.Before);
    // Only the top differs from the changed label, 50 against 10, so whole captures can be
    // compared.
    TcxLabel* fresh = AddLabel(form, 50, c.After);
    form->Show();
    test_support::PumpFor(100);
    const vamire_test::Capture before = Shot(changed);
    changed->SetCaption(c.After);
    test_support::PumpFor(100);
    const vamire_test::Capture after = Shot(changed);
    EXPECT_TRUE(after.Pixels != before.Pixels) << "the new caption shows";
    EXPECT_TRUE(after.Pixels == Shot(fresh).Pixels) << "drawn as a label disabled with it";
    delete form;
  }
}

}  // namespace
