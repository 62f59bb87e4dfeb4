// A check box disabled and enabled again draws as it did before it was
// disabled: its caption in the text colour, not the greyed one.
#include "boxes2_test_support.h"
#include "support/WindowCapture.h"

using namespace boxes2_test;

namespace {

const auto* const GEnvironment = testing::AddGlobalTestEnvironment(new TBoxUnits);

// The near-black pixels of the box's caption and glyph: the drawn text.
int DarkPixels(TWinControl* control) {
  RedrawWindow(control->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  PumpFor(100);
  const vamire_test::Capture shot = vamire_test::CaptureWindow(control->Handle());
  int dark = 0;
  for (uint32_t p : shot.Pixels)
    if (((p >> 16) & 0xFF) < 64 && ((p >> 8) & 0xFF) < 64 && (p & 0xFF) < 64) ++dark;
  return dark;
}

TEST(CheckBoxEnableTest, EnabledAgainDrawsItsCaptionAsBeforeInEveryLook) {
  for (TcxLookAndFeelKind kind : {lfStandard, lfFlat, lfUltraFlat, lfOffice11}) {
    SCOPED_TRACE(int(kind));
    test_support::THostForm* form = test_support::MakeForm(300, 100);
    auto* box = new TcxCheckBox(form);
    box->SetParent(form);
    box->SetBounds(20, 20, 200, 21);
    box->SetCaption(L"Slot 1 armed");
    box->Style()->LookAndFeel()->SetNativeStyle(false);
    box->Style()->LookAndFeel()->SetKind(kind);
    form->Show();
    // The form gives its first control the focus as it comes up; the box
    // disabled loses it, so every look is measured without the focus frame.
    ::SetFocus(form->Handle());
    PumpFor(100);
    const int enabled = DarkPixels(box);
    ASSERT_GT(enabled, 20) << "the caption is drawn in the text colour";
    box->SetEnabled(false);
    EXPECT_LT(DarkPixels(box), enabled / 2) << "disabled, it is greyed";
    box->SetEnabled(true);
    EXPECT_EQ(DarkPixels(box), enabled) << "enabled again, it is drawn as before";
    delete form;
  }
}

}  // namespace
