// What a form's show costs its child windows and the window server: each
// child erased once on the way to its first full paint, the clipping style
// back on the form afterwards, no position round for a form already in
// front, no frame painting for children without a frame, and a double
// buffer that shows what painting directly shows.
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

// The system class behind a child with or without a frame: counts the frame
// paints that reach a system procedure.
std::map<HWND, int> GFramePaints;

LRESULT CALLBACK CountingFrameProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == WM_NCPAINT) ++GFramePaints[Wnd];
  return DefWindowProcW(Wnd, Msg, WParam, LParam);
}

class TFrameChild : public TWinControl {
  VAMIRE_CLASS(TFrameChild, TWinControl)
 public:
  using TWinControl::TWinControl;
  bool Framed = false;

 protected:
  void CreateParams(TCreateParams& Params) override {
    TWinControl::CreateParams(Params);
    static const bool registered = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = &CountingFrameProc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"VamireCountingFrame";
      return RegisterClassW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    CreateSubClass(Params, L"VamireCountingFrame");
    if (Framed) Params.ExStyle |= WS_EX_CLIENTEDGE;
  }
};

// A sunken frame is still drawn by the system; a child whose client area is
// the whole window has no frame to draw, so its frame paint stops short of
// the system (which would only take a window DC for it).
TEST_F(FormShowTest, OnlyChildrenWithAFrameHaveItPainted) {
  auto* framed = new TFrameChild(FForm);
  framed->Framed = true;
  framed->SetParent(FForm);
  framed->SetBounds(130, 80, 60, 40);
  framed->SetColor(clWhite);
  auto* plain = new TFrameChild(FForm);
  plain->SetParent(FForm);
  plain->SetBounds(200, 80, 40, 40);
  plain->SetColor(clYellow);
  GFramePaints.clear();
  FForm->Show();
  RedrawWindow(FForm->Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
  EXPECT_GE(GFramePaints[framed->Handle()], 1);
  EXPECT_EQ(GFramePaints[plain->Handle()], 0);
  const vamire_test::Capture cap = vamire_test::CaptureClient(FForm->Handle());
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  EXPECT_EQ(cap.At(130, 80), uint32_t(GetRValue(shadow)) << 16 | uint32_t(GetGValue(shadow)) << 8 | GetBValue(shadow));
  EXPECT_EQ(cap.At(160, 100), 0xFFFFFFu);
  EXPECT_EQ(cap.At(200, 80), 0xFFFF00u);
  EXPECT_EQ(cap.At(239, 119), 0xFFFF00u);
  ExpectPanelsShown();
}

// A panel that draws shapes and text over its colour.
class TPatternPanel : public TCustomControl {
  VAMIRE_CLASS(TPatternPanel, TCustomControl)
 public:
  using TCustomControl::TCustomControl;

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(clTeal);
    Canvas()->FillRect(ClientRect());
    Canvas()->Pen()->SetColor(clRed);
    Canvas()->MoveTo(0, 0);
    Canvas()->LineTo(Width(), Height());
    Canvas()->Brush()->SetColor(clYellow);
    Canvas()->Ellipse(20, 5, 60, 35);
    Canvas()->Font()->SetColor(clNavy);
    Canvas()->TextOut(4, 30, L"Buffer 123");
  }
};

// Painted through the double buffer, a control shows the very pixels it shows
// painted straight onto its window.
TEST_F(FormShowTest, ADoubleBufferedControlShowsWhatDirectPaintingShows) {
  TPatternPanel* panels[2];
  for (int i = 0; i < 2; ++i) {
    panels[i] = new TPatternPanel(FForm);
    panels[i]->SetParent(FForm);
    panels[i]->SetBounds(10 + 120 * i, 110, 100, 50);
    panels[i]->SetDoubleBuffered(i == 1);
  }
  FForm->Show();
  RedrawWindow(FForm->Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
  const vamire_test::Capture cap = vamire_test::CaptureClient(FForm->Handle());
  int differing = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 100; ++x) differing += cap.At(10 + x, 110 + y) != cap.At(130 + x, 110 + y);
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(cap.At(12, 150), 0x008080u);
  EXPECT_GT(cap.CountNot(0x008080u), 0u);
}

}  // namespace
