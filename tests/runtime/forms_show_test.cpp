// What a form's show costs its child windows and the window server: each
// child erased once on the way to its first full paint, the clipping style
// back on the form afterwards, and no position round for a form already in
// front.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>

#include "Forms.h"
#include "support/RealKeys.h"
#include "support/WindowCapture.h"
#include "forms_test_support.h"

namespace {

class TShowForm : public TForm {
  VAMIRE_CLASS(TShowForm, TForm)
 public:
  using TForm::TForm;
};

// A windowed child that fills itself with its colour.
class TColourPanel : public TCustomControl {
  VAMIRE_CLASS(TColourPanel, TCustomControl)
 public:
  using TCustomControl::TCustomControl;

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
  }
};

// The sent messages of this thread, per window and kind, while a counter lives.
std::map<std::pair<HWND, UINT>, int>* GSent = nullptr;

LRESULT CALLBACK CountSent(int Code, WPARAM WParam, LPARAM LParam) {
  if (Code == HC_ACTION && GSent) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(LParam);
    ++(*GSent)[{m->hwnd, m->message}];
  }
  return CallNextHookEx(nullptr, Code, WParam, LParam);
}

class TSentCounter {
 public:
  TSentCounter() : FHook(SetWindowsHookExW(WH_CALLWNDPROC, &CountSent, nullptr, GetCurrentThreadId())) {
    GSent = &FSent;
  }
  ~TSentCounter() {
    GSent = nullptr;
    UnhookWindowsHookEx(FHook);
  }
  int Of(HWND Wnd, UINT Msg) const {
    const auto it = FSent.find({Wnd, Msg});
    return it == FSent.end() ? 0 : it->second;
  }

 private:
  HHOOK FHook;
  std::map<std::pair<HWND, UINT>, int> FSent;
};

struct TPanelCase {
  int Left, Top;
  TColor Colour;
  COLORREF Expected;
};
const TPanelCase kPanels[] = {
    {10, 10, clRed, RGB(255, 0, 0)}, {120, 10, clLime, RGB(0, 255, 0)}, {10, 80, clBlue, RGB(0, 0, 255)}};

class FormShowTest : public testing::Test {
 protected:
  void SetUp() override {
    FForm = TCustomForm::Create<TShowForm>(nullptr);
    FForm->SetBounds(60, 60, 260, 180);
    FForm->SetColor(clWhite);
    for (const TPanelCase& c : kPanels) {
      auto* panel = new TColourPanel(FForm);
      panel->SetParent(FForm);
      panel->SetBounds(c.Left, c.Top, 90, 50);
      panel->SetColor(c.Colour);
      FPanels.push_back(panel);
    }
  }
  void TearDown() override {
    FForm->Free();
    Application->ProcessMessages();
  }
  // What a person sees in the middle of each panel.
  void ExpectPanelsShown() {
    const vamire_test::Capture cap = vamire_test::CaptureClient(FForm->Handle());
    for (size_t i = 0; i < FPanels.size(); ++i) {
      SCOPED_TRACE(i);
      const COLORREF c = kPanels[i].Expected;
      EXPECT_EQ(cap.At(kPanels[i].Left + 45, kPanels[i].Top + 25),
                uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c));
    }
    EXPECT_EQ(cap.At(160, 110), 0xFFFFFFu);
  }
  TShowForm* FForm = nullptr;
  std::vector<TColourPanel*> FPanels;
};

// Shown and at once repainted whole (as anything that redraws right after a
// show does): every child gets one erase and one frame paint, not two.
TEST_F(FormShowTest, EachChildIsErasedOnceOnTheWayToItsFirstFullPaint) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    TSentCounter sent;
    FForm->Show();
    RedrawWindow(FForm->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
    for (TColourPanel* panel : FPanels) {
      EXPECT_EQ(sent.Of(panel->Handle(), WM_ERASEBKGND), 1);
      EXPECT_EQ(sent.Of(panel->Handle(), WM_NCPAINT), 1);
      EXPECT_EQ(sent.Of(panel->Handle(), WM_PAINT), 1);
    }
    EXPECT_TRUE(GetWindowLongW(FForm->Handle(), GWL_STYLE) & WS_CLIPCHILDREN);
    ExpectPanelsShown();
    FForm->Hide();
  }
}

// Left to the message loop alone, the first paint shows every child whole,
// and the form's later paints still leave its children alone.
TEST_F(FormShowTest, ChildrenAppearWholeFromTheMessageLoop) {
  FForm->Show();
  test_support::PumpFor(150);
  ExpectPanelsShown();
  InvalidateRect(FForm->Handle(), nullptr, TRUE);
  UpdateWindow(FForm->Handle());
  ExpectPanelsShown();
}

// Show brings a form to the front; one that is there already, and active,
// gets no position round at all.
TEST_F(FormShowTest, ShowMovesOnlyAFormThatIsNotInFront) {
  FForm->Show();
  test_support::PumpFor(50);
  ASSERT_EQ(GetActiveWindow(), FForm->Handle());
  {
    TSentCounter sent;
    FForm->Show();
    EXPECT_EQ(sent.Of(FForm->Handle(), WM_WINDOWPOSCHANGING), 0);
  }
  TShowForm* other = TCustomForm::Create<TShowForm>(nullptr);
  other->SetBounds(100, 100, 200, 120);
  other->Show();
  test_support::PumpFor(50);
  ASSERT_EQ(GetActiveWindow(), other->Handle());
  FForm->Show();
  EXPECT_EQ(GetActiveWindow(), FForm->Handle());
  bool above = false;
  for (HWND w = GetWindow(FForm->Handle(), GW_HWNDNEXT); w && !above; w = GetWindow(w, GW_HWNDNEXT))
    above = w == other->Handle();
  EXPECT_TRUE(above);
  other->Free();
}

}  // namespace
