// A host activating an editor by a real key: the host's key goes to the
// editor while its inner window is hooked (subclassed for the text editor,
// kept from redrawing for a masked one) and the hook is gone afterwards; the
// EDIT makes its caret.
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

}  // namespace
