// The last steps of the editors' painting and lists: a native editor's frame
// is the edit theme's border part where the theme has one with an inside,
// else its text part, over the parent where the part is partly transparent
// (themed prefix, read from the screen); the colour combo box's list closes
// on a left button up anywhere in it, and a hosted colour combo box's post
// of a colour from its list adds it to the MRU colours (real input); a radio
// group's buttons show the group's skinned background under them.
#include <gtest/gtest.h>
#include <windows.h>
#include <vssym32.h>

#include <cstdio>
#include <vector>

#include "StdCtrls.h"
#include "cxColorComboBox_win.h"
#include "cxContainer_popup_win.h"
#include "cxExtEditConsts.h"
#include "cxExtEditUtils.h"
#include "cxLookAndFeelPainters_win.h"
#include "cxRadioGroup_win.h"
#include "pointer_test_support.h"
#include "support/RealKeys.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"
#include "edit_test_support.h"
#include "textedit_test_support.h"

using test_support::THostForm;

namespace {

class TLastStepsUnits : public edit_test::TTextEditUnits {
 public:
  void SetUp() override {
    edit_test::TTextEditUnits::SetUp();
    InitializeUnits({cxContainerPopupsUnit, cxExtEditConstsUnit, cxDropDownEditUnit, cxColorComboBoxUnit,
                     cxExtEditUtilsUnit, cxCheckBoxUnit, cxGroupBoxUnit, cxRadioGroupUnit});
  }
};
const auto* const GEnvironment = testing::AddGlobalTestEnvironment(new TLastStepsUnits);

uint32_t Rgb(COLORREF c) { return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c); }

template <class F>
bool WaitUntil(F ADone) {
  const DWORD start = GetTickCount();
  while (!ADone() && GetTickCount() - start < 5000) test_support::PumpFor(10);
  return ADone();
}

vamire_test::Capture ScreenCapture(HWND AWnd) {
  const TRect r = pointer_test::ScreenRect(AWnd);
  HDC screen = GetDC(nullptr);
  vamire_test::Capture cap = vamire_test::CaptureDC(screen, r.Left, r.Top, GetRectWidth(r), GetRectHeight(r));
  ReleaseDC(nullptr, screen);
  return cap;
}

// --- The native frame ---------------------------------------------------------------------------
// The theme in force with some of its answers about the edit theme's border
// part shaped by a case; it still draws every part itself, and the drawing
// and the parent painting are logged.
struct TShapedTheme {
  enum TDefined { AsIs, Defined, Undefined };
  TDefined BorderDefined = AsIs;
  int BorderMargin = -1;  // the border part's content inset; -1 the theme's own
  TDefined Transparent = AsIs;  // whether the frame parts are partly transparent (Defined: they are)
  struct TCall {
    const char* What;
    int Part, State;
    HWND Window;
    HDC DC;
  };
  std::vector<TCall> Calls;

  TShapedTheme() : FReal(UxThemeApi()) {
    Current() = this;
    TdxUxThemeApi api = FReal;
    api.IsThemePartDefined = &PartDefined;
    api.GetThemeBackgroundContentRect = &Content;
    api.IsThemeBackgroundPartiallyTransparent = &PartlyTransparent;
    api.DrawThemeBackground = &Draw;
    api.DrawThemeParentBackground = &ParentBackground;
    SetUxThemeApi(api);
  }
  ~TShapedTheme() {
    SetUxThemeApi(FReal);
    Current() = nullptr;
  }
  TShapedTheme(const TShapedTheme&) = delete;
  TShapedTheme& operator=(const TShapedTheme&) = delete;

  // The edit-theme frame draws of the log (part, state).
  std::vector<std::pair<int, int>> FrameDraws() const {
    std::vector<std::pair<int, int>> draws;
    for (const TCall& c : Calls)
      if (std::string(c.What) == "draw" && (c.Part == EP_EDITTEXT || c.Part == EP_EDITBORDER_NOSCROLL))
        draws.emplace_back(c.Part, c.State);
    return draws;
  }

 private:
  static TShapedTheme*& Current() {
    static TShapedTheme* current = nullptr;
    return current;
  }
  static BOOL WINAPI PartDefined(HTHEME theme, int part, int state) {
    TShapedTheme* t = Current();
    if (part == EP_EDITBORDER_NOSCROLL && t->BorderDefined != AsIs) return t->BorderDefined == Defined;
    return t->FReal.IsThemePartDefined ? t->FReal.IsThemePartDefined(theme, part, state) : FALSE;
  }
  static HRESULT WINAPI Content(HTHEME theme, HDC dc, int part, int state, const RECT* bounds, RECT* content) {
    TShapedTheme* t = Current();
    if (part == EP_EDITBORDER_NOSCROLL && t->BorderMargin >= 0) {
      const int m = t->BorderMargin;
      *content = RECT{bounds->left + m, bounds->top + m, bounds->right - m, bounds->bottom - m};
      return S_OK;
    }
    return t->FReal.GetThemeBackgroundContentRect(theme, dc, part, state, bounds, content);
  }
  static BOOL WINAPI PartlyTransparent(HTHEME theme, int part, int state) {
    TShapedTheme* t = Current();
    if (t->Transparent != AsIs && (part == EP_EDITTEXT || part == EP_EDITBORDER_NOSCROLL))
      return t->Transparent == Defined;
    return t->FReal.IsThemeBackgroundPartiallyTransparent(theme, part, state);
  }
  static HRESULT WINAPI Draw(HTHEME theme, HDC dc, int part, int state, const RECT* r, const RECT* clip) {
    TShapedTheme* t = Current();
    t->Calls.push_back(TCall{"draw", part, state, nullptr, dc});
    return t->FReal.DrawThemeBackground(theme, dc, part, state, r, clip);
  }
  static HRESULT WINAPI ParentBackground(HWND wnd, HDC dc, const RECT* r) {
    TShapedTheme* t = Current();
    t->Calls.push_back(TCall{"parent", 0, 0, wnd, dc});
    return t->FReal.DrawThemeParentBackground(wnd, dc, r);
  }
  TdxUxThemeApi FReal;
};

class NativeFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!CanUseThemeKind(totEdit)) GTEST_SKIP() << "themes are off in the plain prefix";
    Form = test_support::MakeForm(320, 140);
    Form->SetBounds(90, 90, 320, 140);
    Form->SetColor(TColor(0x00B4D8E8));
    Edit = new TcxTextEdit(Form);
    Edit->SetParent(Form);
    Edit->SetBounds(20, 30, 180, 24);
    Edit->SetText(L"frame");
    Edit->Style()->LookAndFeel()->SetNativeStyle(true);
    Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(20, 80, 180, 21);
    // The frame's states are read with the pointer off the editor: over it,
    // the editor draws its hot state.
    pointer_test::MoveBeside(TRect{90, 90, 90 + 320, 90 + 140});
    Form->Show();
    SetForegroundWindow(Form->Handle());
    Other->SetFocus();
    test_support::PumpFor(60);
  }
  void TearDown() override { delete Form; }

  // The editor painted afresh as the screen shows it.
  vamire_test::Capture Repainted() {
    RedrawWindow(Edit->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    test_support::PumpFor(30);
    return ScreenCapture(Edit->Handle());
  }
  // What the theme draws for the part by itself over the editor's bounds.
  vamire_test::Capture ThemeDrawing(int APart, int AState) {
    const int w = Edit->Width(), h = Edit->Height();
    edit_test::TMemoryCanvas paper(w, h);
    paper.Cx.FillRect(TRect{0, 0, w, h}, Edit->EditViewInfo()->BackgroundColor);
    const RECT bounds{0, 0, w, h};
    DrawThemeBackground(AcquireThemeHandle(totEdit), paper.Dc, APart, AState, &bounds, nullptr);
    return vamire_test::CaptureDC(paper.Dc, 0, 0, w, h);
  }

  THostForm* Form = nullptr;
  TcxTextEdit* Edit = nullptr;
  TEdit* Other = nullptr;
};

// The frame is the chosen part as the theme draws it, the inside its content
// rectangle filled with the editor's colour; the editor always shows a frame.
TEST_F(NativeFrameTest, TheFrameIsTheBorderPartWhereTheThemeHasOneWithAnInsideElseTheTextPart) {
  HTHEME theme = AcquireThemeHandle(totEdit);
  // Whether the theme as it is gives its border part an inside.
  bool realBorder = false;
  {
    HDC screen = GetDC(nullptr);
    const RECT bounds{0, 0, Edit->Width(), Edit->Height()};
    RECT content{};
    realBorder = IsThemePartDefined(theme, EP_EDITBORDER_NOSCROLL, 0) &&
                 SUCCEEDED(GetThemeBackgroundContentRect(theme, screen, EP_EDITBORDER_NOSCROLL, EPSN_NORMAL, &bounds,
                                                         &content)) &&
                 !(content.left == 0 && content.top == 0 && content.right == bounds.right &&
                   content.bottom == bounds.bottom);
    ReleaseDC(nullptr, screen);
  }
  std::printf("the theme's border part: %s\n", realBorder ? "with an inside" : "none with an inside");
  struct TCase {
    const char* What;
    TShapedTheme::TDefined Defined;
    int Margin;
    bool Focused;
    int Part, State;  // expected; part 0: as the theme itself answers
  };
  const TCase cases[] = {
      {"the theme as it is", TShapedTheme::AsIs, -1, false, 0, 0},
      {"a border part with an inside", TShapedTheme::Defined, 2, false, EP_EDITBORDER_NOSCROLL, EPSN_NORMAL},
      {"a border part with an inside, focused", TShapedTheme::Defined, 2, true, EP_EDITBORDER_NOSCROLL, EPSN_FOCUSED},
      {"a border part covering its bounds", TShapedTheme::Defined, 0, false, EP_EDITTEXT, ETS_NORMAL},
      {"no border part", TShapedTheme::Undefined, 2, false, EP_EDITTEXT, ETS_NORMAL},
      {"no border part, focused", TShapedTheme::Undefined, 2, true, EP_EDITTEXT, ETS_FOCUSED},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    if (c.Focused) Edit->SetFocus();
    else Other->SetFocus();
    test_support::PumpFor(30);
    TShapedTheme shaped;
    shaped.BorderDefined = c.Defined;
    shaped.BorderMargin = c.Margin;
    const vamire_test::Capture cap = Repainted();
    int part = c.Part, state = c.State;
    if (part == 0) {
      part = realBorder ? EP_EDITBORDER_NOSCROLL : EP_EDITTEXT;
      state = realBorder ? int(EPSN_NORMAL) : int(ETS_NORMAL);
    }
    const std::vector<std::pair<int, int>> draws = shaped.FrameDraws();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back(), std::make_pair(part, state));
    // The frame on screen is the theme's drawing of that part; the editor's
    // colour does not cover it.
    const vamire_test::Capture theme_ = ThemeDrawing(part, state);
    const int w = cap.Width, h = cap.Height;
    const uint32_t inside = Rgb(COLORREF(ColorToRGB(Edit->EditViewInfo()->BackgroundColor)));
    for (const TPoint p : {TPoint{w / 3, 0}, TPoint{0, h / 2}, TPoint{w / 3, h - 1}}) {
      EXPECT_EQ(cap.At(p.X, p.Y), theme_.At(p.X, p.Y)) << p.X << "," << p.Y;
      EXPECT_NE(cap.At(p.X, p.Y), inside) << "a frame shows at " << p.X << "," << p.Y;
    }
    if (c.Margin == 2 && part == EP_EDITBORDER_NOSCROLL) {
      EXPECT_EQ(cap.At(w / 3, 2), inside) << "the inside starts at the content rectangle";
    }
    cap.SavePng(std::wstring(L"editors_laststeps_frame_") + std::to_wstring(&c - cases) + L".png");
  }
}

// A partly transparent frame part has the parent painted under it first,
// through the editor's own window.
TEST_F(NativeFrameTest, APartlyTransparentFramePartHasTheParentPaintedFirst) {
  // Not erased with the parent's picture: the frame's own painting shows it.
  Edit->SetParentBackground(false);
  TShapedTheme shaped;
  // Whether the frame is drawn over the parent's painting through the
  // editor's window on the same device context (the window's own erasing
  // paints the parent too, on the window's DC, before any buffered paint).
  const auto parentJustBefore = [&] {
    const std::vector<TShapedTheme::TCall>& calls = shaped.Calls;
    for (std::size_t i = 0; i < calls.size(); ++i)
      if (std::string(calls[i].What) == "draw" && (calls[i].Part == EP_EDITTEXT || calls[i].Part == EP_EDITBORDER_NOSCROLL))
        return i > 0 && std::string(calls[i - 1].What) == "parent" && calls[i - 1].Window == Edit->Handle() &&
               calls[i - 1].DC == calls[i].DC;
    ADD_FAILURE() << "no frame drawn";
    return false;
  };
  shaped.Transparent = TShapedTheme::Defined;
  Repainted();
  EXPECT_TRUE(parentJustBefore()) << "partly transparent: the parent first";
  shaped.Calls.clear();
  shaped.Transparent = TShapedTheme::Undefined;
  Repainted();
  EXPECT_FALSE(parentJustBefore()) << "opaque: no parent under the frame";
}

// --- The colour combo box -------------------------------------------------------------------------
class ColorComboLastStepsTest : public testing::Test {
 protected:
  void SetUp() override {
    Form = test_support::MakeForm(320, 300);
    Form->SetBounds(80, 80, 320, 300);
    Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 200, 120, 21);
  }
  void TearDown() override { delete Form; }
  void ShowAndFocus(TWinControl* AControl) {
    Form->Show();
    SetForegroundWindow(Form->Handle());
    AControl->SetFocus();
    test_support::PumpFor(80);
  }
  THostForm* Form = nullptr;
  TEdit* Other = nullptr;
};

// Below the last row the list is still the list: a release there closes it
// as an Enter does (reason 4), keeping the row chosen.
TEST_F(ColorComboLastStepsTest, ALeftButtonUpAnywhereInTheListClosesIt) {
  auto* combo = new TcxColorComboBox(Form);
  combo->SetParent(Form);
  combo->SetBounds(10, 10, 200, 21);
  TcxColorComboBoxProperties* p = combo->Properties();
  p->SetPrepareList(cxplHTML4);
  p->SetDropDownRows(16);
  // A list taller than its rows: room under the last one.
  p->SetPopupAutoSize(false);
  p->SetPopupHeight(16 * 40);
  std::vector<int> reasons;
  struct TReasons : TObject {
    std::vector<int>* Log;
    void Closed(TObject*, int AReason) { Log->push_back(AReason); }
  } closes;
  closes.Log = &reasons;
  p->OnClosePopup = TcxEditClosePopupEvent(&closes, &TReasons::Closed);
  combo->SetColorValue(clRed);
  ShowAndFocus(combo);
  test_support::Type({VK_F4});
  ASSERT_TRUE(WaitUntil([&] { return combo->DroppedDown(); }));
  test_support::PumpFor(60);
  IcxTextEditLookupData* lookup = combo->GetLookupData();
  ASSERT_TRUE(lookup && lookup->GetListControl());
  const HWND listWnd = lookup->GetListControl()->Handle();
  RECT client{};
  GetClientRect(listWnd, &client);
  const int rows = int(SendMessageW(listWnd, LB_GETCOUNT, 0, 0));
  RECT last{};
  SendMessageW(listWnd, LB_GETITEMRECT, WPARAM(rows - 1), reinterpret_cast<LPARAM>(&last));
  if (client.bottom - last.bottom <= 10) {
    p->OnClosePopup = TcxEditClosePopupEvent();
    FAIL() << "no room below the last row";
  }
  POINT below{(client.left + client.right) / 2, (last.bottom + client.bottom) / 2};
  ClientToScreen(listWnd, &below);
  const int index = combo->ItemIndex();
  pointer_test::MoveTo(TPoint{below.x, below.y});
  pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
  pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(WaitUntil([&] { return !combo->DroppedDown(); })) << "closed";
  EXPECT_EQ(reasons, std::vector<int>{int(crEnter)});
  EXPECT_TRUE(combo->ItemIndex() >= 0 || index < 0);
  p->OnClosePopup = TcxEditClosePopupEvent();
  if (combo->DroppedDown()) combo->CloseUp(crCancel);
}

// A hosted editor posts its value to its host, and stays where it is: a
// colour taken from the list and posted is a choice, and joins the MRU colours.
TEST_F(ColorComboLastStepsTest, AHostedPostOfAColourFromTheListAddsItToTheMruColours) {
  auto* combo =
      static_cast<TcxColorComboBox*>(TcxCustomEdit::CreateHosted(TcxColorComboBox::StaticClass(), Form, true));
  combo->SetParent(Form);
  combo->SetBounds(10, 10, 200, 21);
  TcxColorComboBoxProperties* p = combo->Properties();
  p->SetMaxMRUColors(4);
  p->SetImmediatePost(true);
  int posts = 0;
  struct TPosts : TObject {
    int* Count;
    void Posted(TObject*) { ++*Count; }
  } posted;
  posted.Count = &posts;
  combo->OnPostEditValue = TNotifyEvent(&posted, &TPosts::Posted);
  combo->SetColorValue(clRed);
  ShowAndFocus(combo);
  ASSERT_EQ(p->MRUColors()->Count(), 0);
  test_support::TypeHandled({VK_DOWN});
  ASSERT_TRUE(WaitUntil([&] { return posts > 0; })) << "the key posted the value";
  const TColor picked = combo->ColorValue();
  EXPECT_NE(picked, clRed);
  ASSERT_EQ(p->MRUColors()->Count(), 1) << "posted while hosted, the editor still focused";
  EXPECT_EQ(p->MRUColors()->Items(0)->Color(), picked);
  EXPECT_EQ(combo->ItemIndex(), 0) << "the value's row is its MRU entry";
}

// --- The radio group ------------------------------------------------------------------------------
// A skin whose group box content is a gradient down its height, and whose
// radio glyph is a plain square: a block of the group's colour under a
// button would show against the gradient.
class TGradientSkinPainter : public TcxStandardLookAndFeelPainter {
  VAMIRE_CLASS(TGradientSkinPainter, TcxStandardLookAndFeelPainter)
 public:
  static TGradientSkinPainter* Get() {
    static TGradientSkinPainter painter;
    return &painter;
  }
  static constexpr const wchar_t* Name = L"GradientContent";
  static TColor At(int Y) { return TColor(RGB(40 + (Y * 3) % 200, 90, 160)); }
  void DrawGroupBoxContent(TcxCanvas* ACanvas, const TRect& R, TcxGroupBoxCaptionPosition, TcxBorders) const override {
    for (int y = R.Top; y < R.Bottom; ++y) ACanvas->FillRect(TRect{R.Left, y, R.Right, y + 1}, At(y));
  }
  void DrawGroupBoxBackground(TcxCanvas* ACanvas, const TRect& R, const TRect&) const override {
    DrawGroupBoxContent(ACanvas, R, cxgpCenter, TcxBorders{});
  }
  void DrawRadioButton(TcxCanvas* ACanvas, int X, int Y, TcxButtonState, bool AChecked, bool, TColor ABackColor,
                       bool) const override {
    Backs.push_back(ABackColor);
    const TSize size = GetRadioGlyphSize();
    ACanvas->FillRect(TRect{X, Y, X + size.cx, Y + size.cy}, AChecked ? clGreen : clMaroon);
  }
  mutable std::vector<TColor> Backs;

 private:
  TGradientSkinPainter() = default;
};

// Each button of a skinned group shows the group's own background under its
// caption, as the group draws it at that place, and its glyph is drawn over
// it without a colour of its own ("editors_laststeps_radiogroup_skin.png").
TEST(RadioGroupLastSteps, AButtonShowsTheGroupsSkinnedBackground) {
  ExtendedStylePainterRegistry()->Register(TGradientSkinPainter::Name, TGradientSkinPainter::Get(), nullptr);
  THostForm* form = test_support::MakeForm(320, 200);
  form->SetBounds(70, 70, 320, 200);
  auto* group = new TcxRadioGroup(form);
  group->SetParent(form);
  group->SetBounds(10, 10, 260, 130);
  group->SetCaption(L"Outputs");
  group->Style()->LookAndFeel()->SetNativeStyle(false);
  group->Style()->LookAndFeel()->SetSkinName(TGradientSkinPainter::Name);
  for (const wchar_t* caption : {L"A", L"B"}) group->Properties()->Items()->Add()->SetCaption(caption);
  group->SetItemIndex(0);
  // Off the buttons, none of which is then drawn hot.
  pointer_test::MoveBeside(TRect{70, 70, 70 + 320, 70 + 200});
  form->Show();
  SetForegroundWindow(form->Handle());
  TGradientSkinPainter::Get()->Backs.clear();
  RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  test_support::PumpFor(80);
  ASSERT_EQ(group->ButtonCount(), 2);
  const vamire_test::Capture shot = vamire_test::CaptureClient(group->Handle());
  EXPECT_TRUE(shot.SavePng(L"editors_laststeps_radiogroup_skin.png"));
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    TWinControl* button = group->Button(i);
    // Points of the button right of its short caption show what the group
    // shows beside the button on the same line, not the group's colour.
    for (int dy : {2, button->Height() / 2, button->Height() - 3}) {
      const int y = button->Top() + dy;
      const uint32_t beside = shot.At(button->Left() - 2, y);
      EXPECT_NE(beside, Rgb(COLORREF(ColorToRGB(group->Style()->Color()))));
      for (int dx : {button->Width() - 4, button->Width() - 30})
        EXPECT_EQ(shot.At(button->Left() + dx, y), beside) << dx << "," << dy;
    }
  }
  const std::vector<TColor>& backs = TGradientSkinPainter::Get()->Backs;
  ASSERT_FALSE(backs.empty());
  for (TColor back : backs) EXPECT_EQ(back, clNone) << "the skin's glyph draws without a colour";
  delete form;
  ExtendedStylePainterRegistry()->Unregister(TGradientSkinPainter::Name);
}

}  // namespace
