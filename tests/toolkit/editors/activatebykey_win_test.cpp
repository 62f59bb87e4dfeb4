// A host activating an editor by a real key: the host's key goes to the
// editor while its inner window is hooked (subclassed for the text editor,
// kept from redrawing for a masked one) and the hook is gone afterwards; the
// EDIT makes its caret. And the value a mask compiled before the editor had a
// window owes it: the mask's empty text for an empty value, never in place of
// a value that holds text.
#include <memory>
#include <vector>

#include "cxMemo_win.h"
#include "maskeditor_test_support.h"

namespace {

using namespace maskedit_test;

testing::Environment* const units = testing::AddGlobalTestEnvironment(new TMaskEditUnits);

// The WM_SETREDRAW a window was sent, in order (0 off, 1 on), seen in front of its procedure.
struct TRedrawSpy {
  static std::vector<int>& Sent() {
    static std::vector<int> sent;
    return sent;
  }
  static WNDPROC& Previous() {
    static WNDPROC previous = nullptr;
    return previous;
  }
  static LRESULT CALLBACK Proc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_SETREDRAW) Sent().push_back(WParam ? 1 : 0);
    return CallWindowProcW(Previous(), Wnd, Msg, WParam, LParam);
  }
  explicit TRedrawSpy(HWND AWnd) : Wnd(AWnd) {
    Sent().clear();
    Previous() = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(Wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  ~TRedrawSpy() { SetWindowLongPtrW(Wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Previous())); }
  HWND Wnd;
};

// A stand-in for a grid: a focused field whose typing key activates the editor.
struct TKeyHost : TObject {
  TcxCustomEdit* Editor = nullptr;
  TcxCustomEditData* Data = nullptr;
  // What the editor's inner window was like while the key's change ran.
  bool Hooked = false;
  bool RedrawOn = true;
  int Changes = 0;
  // And right after the activation, before anything was painted.
  bool UpdatePending = false;
  void KeyPress(TObject*, wchar_t& Key) {
    const wchar_t key = Key;
    Key = 0;
    Editor->ActivateByKey(key, Data);
    UpdatePending = GetUpdateRect(Editor->InnerEdit()->InnerWindowControl()->Handle(), nullptr, FALSE) != FALSE;
  }
  void Change(TObject*) {
    ++Changes;
    TWinControl* inner = Editor->InnerEdit()->InnerWindowControl();
    Hooked = GetWindowProcController()->FindControlChain(inner) != nullptr;
    RedrawOn = TRedrawSpy::Sent().empty() || TRedrawSpy::Sent().back() == 1;
  }
};

class ActivateByKey : public TMaskEditFixture {
 protected:
  // The editor under a focused host field, hidden as a grid keeps it between
  // cells, or still shown from the last cell.
  template <class E>
  E* Hosted(const wchar_t* AText, bool AShown = false) {
    auto* edit = new E(Form);
    edit->SetParent(Form);
    edit->SetBounds(10, 40, 180, 21);
    edit->SetText(AText);
    edit->Properties()->OnChange = TNotifyEvent(&Host, &TKeyHost::Change);
    edit->SetVisible(AShown);
    Host.Editor = edit;
    Field = new TEdit(Form);
    Field->SetParent(Form);
    Field->SetBounds(10, 10, 180, 21);
    Field->OnKeyPress = TKeyPressEvent(&Host, &TKeyHost::KeyPress);
    Form->Show();
    SetForegroundWindow(Form->Handle());
    Field->SetFocus();
    test_support::PumpFor(50);
    return edit;
  }
  HWND InnerHandle() { return Host.Editor->InnerEdit()->InnerWindowControl()->Handle(); }
  HWND CaretWindow() {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    GetGUIThreadInfo(GetCurrentThreadId(), &info);
    return info.hwndCaret;
  }
  TKeyHost Host;
  TEdit* Field = nullptr;
};

TEST_F(ActivateByKey, TheKeyTypesIntoTheHookedTextEditorWhoseEditMakesItsCaret) {
  TcxTextEdit* edit = Hosted<TcxTextEdit>(L"HDMI");
  TypeHandled({'V'});
  test_support::PumpFor(30);
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(Narrow(edit->Text()), "v") << "the selected text is replaced by the key";
  EXPECT_EQ(Shown(edit), "v|");
  EXPECT_TRUE(Host.Hooked) << "the key went through the hook";
  EXPECT_EQ(GetWindowProcController()->FindControlChain(edit->InnerEdit()->InnerWindowControl()), nullptr);
  EXPECT_EQ(CaretWindow(), InnerHandle()) << "the EDIT saw WM_SETFOCUS";
  TypeHandled({'X'});
  EXPECT_EQ(Narrow(edit->Text()), "vx") << "typing goes on in the editor";
}

// A key not passed on (Enter to a memo) leaves the caret at the start, the text unselected.
TEST_F(ActivateByKey, AMemoActivatedByEnterShowsItsTextFromTheStart) {
  TcxMemo* memo = Hosted<TcxMemo>(L"left wall");
  TypeHandled({VK_RETURN});
  test_support::PumpFor(30);
  EXPECT_TRUE(memo->Focused());
  EXPECT_EQ(Narrow(memo->Text()), "left wall");
  EXPECT_EQ(Shown(memo), "|left wall");
  EXPECT_EQ(Host.Changes, 0);
  EXPECT_EQ(CaretWindow(), InnerHandle());
}

TEST_F(ActivateByKey, AMaskedEditorRedrawsOnceTheKeyWentThroughTheMask) {
  struct TCase {
    const char* What;
    const wchar_t* Mask;
    const char* Shown;
    bool Hooked;
    bool RedrawDuring;
    std::vector<int> RedrawSent;
  } cases[] = {
      {"masked", L"00:00", "1[_]:__", false, false, {0, 1}},
      {"unmasked", L"", "1|", true, true, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    Host.Hooked = false;
    Host.RedrawOn = true;
    Host.Changes = 0;
    TcxMaskEdit* edit = Hosted<TcxMaskEdit>(L"", true);
    edit->Properties()->SetEditMask(c.Mask);
    ASSERT_NE(InnerHandle(), nullptr);
    {
      const TRedrawSpy spy(InnerHandle());
      TypeHandled({'1'});
    }
    EXPECT_GE(Host.Changes, 1);
    EXPECT_EQ(Host.Hooked, c.Hooked);
    EXPECT_EQ(Host.RedrawOn, c.RedrawDuring) << "redraw off while the key goes through the mask";
    EXPECT_EQ(TRedrawSpy::Sent(), c.RedrawSent);
    if (!c.Hooked) {
      EXPECT_TRUE(Host.UpdatePending) << "and the EDIT repaints";
    }
    test_support::PumpFor(30);
    EXPECT_EQ(Shown(edit), c.Shown);
    EXPECT_EQ(GetWindowProcController()->FindControlChain(edit->InnerEdit()->InnerWindowControl()), nullptr);
    delete edit;
    delete Field;
  }
}

// The mask compiled without a window owes an empty value its empty text; a
// value holding text is the user's and stays, whenever the debt is paid.
TEST_F(ActivateByKey, AMaskCompiledBeforeTheWindowGivesOnlyAnEmptyValueItsEmptyText) {
  enum TValue { NoValue, Empty, Digits };
  struct TCase {
    const char* What;
    TcxEditMaskKind Kind;
    const wchar_t* Mask;
    bool WindowFirst;
    TValue Before;
    TValue After;  // set once the mask is compiled, before the next change
    const wchar_t* Expected;  // null: Null
  } cases[] = {
      {"empty", emkStandard, L"00:00", false, Empty, NoValue, L"  :  "},
      {"empty, forced", emkRegExprEx, L"x\\d", false, Empty, NoValue, L"x"},
      {"empty, plain expression", emkRegExpr, L"\\d\\d", false, Empty, NoValue, L""},
      {"digits", emkStandard, L"00:00", false, Digits, NoValue, L"1234"},
      {"null", emkStandard, L"00:00", false, NoValue, NoValue, nullptr},
      {"digits set later", emkStandard, L"00:00", false, NoValue, Digits, L"1234"},
      {"window first", emkStandard, L"00:00", true, Empty, NoValue, L""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    // A form not yet made on screen: its editor has no window.
    std::unique_ptr<test_support::THostForm> holder(TCustomForm::Create<test_support::THostForm>(nullptr));
    holder->SetBounds(60, 60, 300, 120);
    auto* edit = new TcxMaskEdit(holder.get());
    edit->SetBounds(10, 10, 180, 21);
    edit->SetParent(holder.get());
    TWinControl* inner = edit->InnerEdit()->InnerWindowControl();
    if (c.WindowFirst) edit->HandleNeeded();
    ASSERT_EQ(inner->HandleAllocated(), c.WindowFirst);
    const auto give = [edit](TValue AValue) {
      if (AValue == Empty) edit->SetEditValue(Variant(String(L"")));
      if (AValue == Digits) edit->SetEditValue(Variant(String(L"1234")));
    };
    give(c.Before);
    edit->Properties()->SetMaskKind(c.Kind);
    edit->Properties()->SetEditMask(c.Mask);
    ASSERT_EQ(inner->HandleAllocated(), c.WindowFirst);
    give(c.After);
    // Another change of the properties before the window, one after.
    edit->Properties()->SetBeepOnError(true);
    holder->Show();
    test_support::PumpFor(20);
    ASSERT_TRUE(inner->HandleAllocated());
    edit->Properties()->SetBeepOnError(false);
    if (c.Expected)
      EXPECT_EQ(Narrow(VarToStr(edit->EditValue())), Narrow(c.Expected));
    else
      EXPECT_TRUE(edit->EditValue().IsNull());
  }
}

}  // namespace
