// The text editor on a real form: the part of its EDIT that shows (the theme's
// border and a host's grid lines keep a pixel), a host's activation, the one
// refresh that follows a burst of paints, and the tab rows of its form table.
#include <gtest/gtest.h>

#include <windows.h>
#include <imm.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "FormText.h"
#include "Streams.h"
#include "support/RealKeys.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"
#include "cxTextEdit_control_win.h"
#include "textedit_test_support.h"

using test_support::THostForm;

namespace {

class TGapsUnits : public edit_test::TTextEditUnits {
 public:
  void SetUp() override {
    edit_test::TTextEditUnits::SetUp();
    RegisterClasses({THostForm::StaticClass()});
  }
};
const auto* const GEnvironment = testing::AddGlobalTestEnvironment(new TGapsUnits);

class TRefreshCountingEdit : public TcxTextEdit {
  VAMIRE_CLASS(TRefreshCountingEdit, TcxTextEdit)
 public:
  using TcxTextEdit::TcxTextEdit;
  void DoEditorHookRefresh() override { ++Refreshes; }
  int Refreshes = 0;
};

HWND InnerWindow(TcxCustomTextEdit* AEdit) { return AEdit->GetInnerTextEdit()->InnerWindowControl()->Handle(); }

// The inner window's region box, in its own coordinates; false without a region.
bool InnerRegionBox(TcxCustomTextEdit* AEdit, RECT& ABox) {
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  const int kind = GetWindowRgn(InnerWindow(AEdit), rgn);
  GetRgnBox(rgn, &ABox);
  DeleteObject(rgn);
  return kind != ERROR;
}

class TTextGapsFixture : public edit_test::TTextEditFormFixture {
 protected:
  void Show() {
    Form->Show();
    SetForegroundWindow(Form->Handle());
    test_support::PumpFor(50);
  }
};

// The EDIT ends at the client's right edge; under the native look its region
// stops a pixel before it, so the theme's border shows whole.
TEST_F(TTextGapsFixture, TheEditLeavesTheThemesBorderAPixel) {
  const bool themed = vamire_test::InThemedPrefix();
  for (const bool native : {false, true}) {
    auto* edit = NewEdit(L"border", native ? 50 : 10);
    edit->Style()->LookAndFeel()->SetNativeStyle(native);
    Show();
    const bool nativeInForce = edit->EditViewInfo()->NativeStyle;
    EXPECT_EQ(nativeInForce, native && themed) << native;
    const TRect client = edit->EditViewInfo()->ClientRect;
    const TRect inner = edit->GetInnerTextEdit()->InnerWindowControl()->BoundsRect();
    EXPECT_EQ(inner.Right, client.Right) << native;
    RECT box{};
    const bool clipped = InnerRegionBox(edit, box);
    EXPECT_EQ(clipped, nativeInForce) << native;
    if (clipped) {
      EXPECT_EQ(box.right, client.Right - 1 - inner.Left) << native;
      EXPECT_EQ(box.left, 0) << native;
      EXPECT_EQ(box.top, 0) << native;
      EXPECT_EQ(box.bottom, std::min(inner.Bottom, client.Bottom - 1) - inner.Top) << native;
    }
  }
  vamire_test::CaptureWindow(Form->Handle())
      .SavePng(themed ? L"textedit_gaps_clip_themed.png" : L"textedit_gaps_clip_plain.png");
}

// A host's grid lines run along the cell's top and bottom: a hosted EDIT in
// a cell no taller than its text shows a pixel inside both.
TEST_F(TTextGapsFixture, AHostedEditLeavesAPixelAtTopAndBottom) {
  auto* hosted =
      static_cast<TcxTextEdit*>(TcxCustomEdit::CreateHosted(TcxTextEdit::StaticClass(), Form, true));
  hosted->SetParent(Form);
  hosted->SetText(L"cell");
  const int line = hosted->GetTextLineHeight();
  hosted->SetBounds(10, 10, 160, line);
  Show();
  const TRect client = hosted->EditViewInfo()->ClientRect;
  const TRect inner = hosted->GetInnerTextEdit()->InnerWindowControl()->BoundsRect();
  RECT box{};
  ASSERT_TRUE(InnerRegionBox(hosted, box)) << inner.Top << " " << inner.Bottom << " in " << client.Top << " "
                                           << client.Bottom;
  EXPECT_EQ(inner.Top + box.top, std::max(inner.Top, client.Top + 1));
  EXPECT_EQ(inner.Top + box.bottom, client.Bottom - 1);
}

// A host activates its editor for a cell: the caret starts at the text's
// start, or the whole text is selected when the properties auto-select.
TEST_F(TTextGapsFixture, AHostsActivationPutsTheCaretAtTheStartOrSelectsAll) {
  for (const bool autoSelect : {false, true}) {
    auto* hosted =
        static_cast<TcxTextEdit*>(TcxCustomEdit::CreateHosted(TcxTextEdit::StaticClass(), Form, true));
    hosted->SetParent(Form);
    hosted->SetBounds(10, 10, 160, 21);
    hosted->Properties()->SetAutoSelect(autoSelect);
    hosted->SetEditValue(Variant(L"hello"));
    Show();
    hosted->SetSelection(3, 1);
    TcxCustomEditData* data = nullptr;
    EXPECT_TRUE(hosted->Activate(data));
    EXPECT_TRUE(hosted->Focused()) << autoSelect;
    EXPECT_EQ(hosted->SelStart(), 0) << autoSelect;
    EXPECT_EQ(hosted->SelLength(), autoSelect ? 5 : 0) << autoSelect;
    delete data;
    delete hosted;
  }
}

// Painting posts one refresh to the EDIT; paints that come before it is
// handled add none, and a typed key brings the next.
TEST_F(TTextGapsFixture, PaintsBeforeTheRefreshArrivesBringOneRefresh) {
  auto* edit = NewEdit<TRefreshCountingEdit>(L"abc");
  Show();
  edit->SetFocus();
  edit->SetSelStart(3);
  test_support::PumpFor(30);
  EXPECT_GE(edit->Refreshes, 1) << "the first paint";
  edit->Refreshes = 0;
  HWND inner = InnerWindow(edit);
  for (int i = 0; i < 3; ++i) {
    InvalidateRect(inner, nullptr, FALSE);
    UpdateWindow(inner);
  }
  MSG m;
  EXPECT_TRUE(PeekMessageW(&m, inner, CXM_EDITHOOKREFRESH, CXM_EDITHOOKREFRESH, PM_NOREMOVE));
  EXPECT_EQ(edit->Refreshes, 0) << "posted, not called";
  test_support::PumpFor(30);
  EXPECT_EQ(edit->Refreshes, 1);
  test_support::Type({'X'});
  test_support::PumpFor(30);
  EXPECT_GE(edit->Refreshes, 2);
  EXPECT_EQ(edit->Text(), L"abcx");
}

// The properties' input-method mode holds while the EDIT has the focus: open
// or closed, a conversion mode, or no input method at all, which the window
// gets back when the focus leaves.
TEST_F(TTextGapsFixture, TheInputMethodModeHoldsWhileTheEditHasTheFocus) {
  auto* edit = NewEdit(L"a");
  auto* other = NewEdit(L"b", 40);
  Show();
  HWND inner = InnerWindow(edit);
  auto focus = [&](TcxTextEdit* AEdit) {
    AEdit->SetFocus();
    test_support::PumpFor(20);
  };
  struct TCase {
    TImeMode Mode;
    bool Open;
    DWORD Conversion;  // bits that must be set
  };
  const TCase cases[] = {
      {imOpen, true, 0}, {imClose, false, 0}, {imChinese, true, IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE}};
  for (const TCase& c : cases) {
    edit->Properties()->SetImeMode(c.Mode);
    focus(edit);
    HIMC context = ImmGetContext(inner);
    ASSERT_NE(context, nullptr) << int(c.Mode);
    EXPECT_EQ(ImmGetOpenStatus(context) != FALSE, c.Open) << int(c.Mode);
    DWORD conversion = 0, sentence = 0;
    ImmGetConversionStatus(context, &conversion, &sentence);
    EXPECT_EQ(conversion & c.Conversion, c.Conversion) << int(c.Mode);
    ImmReleaseContext(inner, context);
    focus(other);
  }
  edit->Properties()->SetImeMode(imDisable);
  focus(edit);
  EXPECT_EQ(ImmGetContext(inner), nullptr) << "no input method while focused";
  focus(other);
  HIMC back = ImmGetContext(inner);
  EXPECT_NE(back, nullptr) << "the window's own input method is back";
  if (back) ImmReleaseContext(inner, back);
  // A name no installed method carries leaves the keyboard layout alone.
  edit->Properties()->SetImeMode(imDontCare);
  edit->Properties()->SetImeName(L"No such input method");
  const HKL layout = GetKeyboardLayout(0);
  focus(edit);
  EXPECT_EQ(GetKeyboardLayout(0), layout);
}

// The form table keeps the tab order and stop of a text editor, and the
// input-method mode it took from its properties, and reads them back.
TEST_F(TTextGapsFixture, AFormKeepsTheTabRowsAndTheInputMethodMode) {
  auto* first = NewEdit(L"1");
  first->SetName(L"Edit1");
  auto* second = NewEdit(L"2", 40);
  second->SetName(L"Edit2");
  second->SetTabOrder(0);
  first->SetTabStop(false);
  first->Properties()->SetImeMode(imOpen);
  EXPECT_EQ(first->ImeMode(), imOpen);
  const String text = edit_test::FormTextOf(Form);
  EXPECT_NE(text.find(L"TabOrder = 1"), String::npos) << UTF8Encode(text);
  EXPECT_NE(text.find(L"TabStop = False"), String::npos) << UTF8Encode(text);
  EXPECT_NE(text.find(L"ImeMode = imOpen"), String::npos) << UTF8Encode(text);
  THostForm* other = edit_test::ReadHostForm(text);
  ASSERT_NE(other, nullptr);
  auto* read1 = dynamic_cast<TcxTextEdit*>(other->FindComponent(L"Edit1"));
  auto* read2 = dynamic_cast<TcxTextEdit*>(other->FindComponent(L"Edit2"));
  ASSERT_NE(read1, nullptr);
  ASSERT_NE(read2, nullptr);
  EXPECT_EQ(read1->TabOrder(), 1);
  EXPECT_EQ(read2->TabOrder(), 0);
  EXPECT_FALSE(read1->TabStop());
  EXPECT_TRUE(read2->TabStop());
  EXPECT_EQ(read1->ImeMode(), imOpen);
  EXPECT_EQ(read2->ImeMode(), imDontCare);
  delete other;
}

}  // namespace
