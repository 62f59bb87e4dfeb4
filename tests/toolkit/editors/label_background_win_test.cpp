// A label shows its parent's colour: parent-coloured (the default) or
// transparent, in the standard and the native look, in both prefixes. Its
// pixels away from the text are the parent's, not the theme's white edit
// face; the picture "label_background_<prefix>.png" shows the four.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ExtCtrls.h"
#include "cxLabel_win.h"
#include "cxLookAndFeels.h"
#include "edit_test_support.h"
#include "support/HostForm.h"
#include "support/RealKeys.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"

namespace {

const auto* const GEnvironment = testing::AddGlobalTestEnvironment(new edit_test::TEditUnits);

const TColor PanelColor = TColor(0x00B4D8E8);  // a pale sand, far from white and from clBtnFace

TEST(LabelBackground, ALabelShowsItsParentsColourInEveryLook) {
  test_support::THostForm* form = test_support::MakeForm(420, 200);
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetBounds(10, 10, 400, 180);
  panel->SetBevelOuter(bvNone);
  panel->SetColor(PanelColor);
  const struct {
    const wchar_t* Caption;
    bool Native;
    bool Transparent;
  } cases[] = {{L"背景 parent colour", false, false},
               {L"背景 native", true, false},
               {L"透明 transparent", false, true},
               {L"透明 native transparent", true, true}};
  std::vector<TcxLabel*> labels;
  int top = 8;
  for (const auto& c : cases) {
    auto* label = new TcxLabel(form);
    label->SetParent(panel);
    label->SetAutoSize(false);
    label->SetBounds(8, top, 220, 28);
    label->SetCaption(c.Caption);
    label->Style()->LookAndFeel()->SetNativeStyle(c.Native);
    label->SetTransparent(c.Transparent);
    labels.push_back(label);
    top += 40;
  }
  form->Show();
  SetForegroundWindow(form->Handle());
  RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  test_support::PumpFor(150);
  const uint32_t expected = uint32_t(GetRValue(PanelColor)) << 16 | uint32_t(GetGValue(PanelColor)) << 8 |
                            uint32_t(GetBValue(PanelColor));
  for (size_t i = 0; i < labels.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "case " << i);
    const vamire_test::Capture shot = vamire_test::CaptureClient(labels[i]->Handle());
    ASSERT_GT(shot.Width, 0);
    EXPECT_EQ(shot.At(0, 0), expected);
    EXPECT_EQ(shot.At(shot.Width - 1, shot.Height - 1), expected);
    const size_t total = size_t(shot.Width) * size_t(shot.Height);
    const size_t other = shot.CountNot(expected);
    EXPECT_GT(other, 20u) << "the text shows";
    EXPECT_LT(other, total / 4) << "the rest is the parent's colour";
  }
  EXPECT_TRUE(vamire_test::CaptureClient(form->Handle())
                  .SavePng(std::wstring(L"label_background_") +
                           (vamire_test::InThemedPrefix() ? L"themed" : L"plain") + L".png"));
  delete form;
}

}  // namespace
