// A native label with a frame keeps only what lies inside the theme's frame
// in its off-screen copy: the frame itself is drawn over the parent, where a
// partly transparent theme part shows the parent through its corners. In the
// plain prefix (no themes) the copy is the whole label.
#include <gtest/gtest.h>
#include <windows.h>
#include <vssym32.h>

#include "ExtCtrls.h"
#include "cxLabel_win.h"
#include "edit_test_support.h"
#include "support/HostForm.h"
#include "support/RealKeys.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"

namespace {

const auto* const GEnvironment = testing::AddGlobalTestEnvironment(new edit_test::TEditUnits);

const TColor PanelColor = TColor(0x00B4D8E8);

uint32_t Rgb(COLORREF c) { return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c); }

TEST(LabelNative, TheCachedCopyIsTheThemesContentRectangle) {
  test_support::THostForm* form = test_support::MakeForm(320, 120);
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetBounds(0, 0, 320, 120);
  panel->SetBevelOuter(bvNone);
  panel->SetColor(PanelColor);
  auto* label = new TcxLabel(form);
  label->SetParent(panel);
  label->SetAutoSize(false);
  label->SetBounds(10, 10, 200, 30);
  label->SetCaption(L"框 framed");
  label->Style()->LookAndFeel()->SetNativeStyle(true);
  label->Style()->SetBorderStyle(TcxContainerBorderStyle(ebsSingle));
  form->Show();
  RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  test_support::PumpFor(100);
  auto* vi = dynamic_cast<TcxCustomLabelViewInfo*>(label->EditViewInfo());
  ASSERT_NE(vi, nullptr);
  ASSERT_NE(vi->Bitmap, nullptr);
  const TRect bounds = vi->Bounds;
  TRect expected = bounds;
  // What the theme would draw there by itself, over the parent's colour.
  uint32_t corner = 0;
  const bool themed = CanUseThemeKind(totEdit);
  if (themed) {
    edit_test::TMemoryCanvas paper(bounds.Right, bounds.Bottom);
    paper.Cx.FillRect(TRect{0, 0, bounds.Right, bounds.Bottom}, PanelColor);
    const RECT b{bounds.Left, bounds.Top, bounds.Right, bounds.Bottom};
    RECT content{};
    HTHEME theme = AcquireThemeHandle(totEdit);
    ASSERT_TRUE(SUCCEEDED(GetThemeBackgroundContentRect(theme, paper.Dc, EP_EDITTEXT, vi->NativeState, &b, &content)));
    expected = TRect{int(content.left), int(content.top), int(content.right), int(content.bottom)};
    DrawThemeBackground(theme, paper.Dc, EP_EDITTEXT, vi->NativeState, &b, nullptr);
    corner = Rgb(GetPixel(paper.Dc, bounds.Left, bounds.Top));
  }
  EXPECT_EQ(vi->Bitmap->Width(), GetRectWidth(expected));
  EXPECT_EQ(vi->Bitmap->Height(), GetRectHeight(expected));
  const vamire_test::Capture shot = vamire_test::CaptureClient(label->Handle());
  if (themed) {
    EXPECT_EQ(shot.At(0, 0), corner) << "the frame's corner over the parent";
  }
  EXPECT_GT(shot.CountNot(shot.At(shot.Width / 2, 2)), 20u) << "the caption shows";
  EXPECT_TRUE(shot.SavePng(std::wstring(L"editors_label_native_") +
                           (vamire_test::InThemedPrefix() ? L"themed" : L"plain") + L".png"));
  delete form;
}

}  // namespace
