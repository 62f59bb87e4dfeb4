// The drop-down editor on a real form with real keys and pointer: F4 opens
// its popup after the key and F4 again closes it taking the list's item, the
// change before OnCloseUp; Esc takes nothing; typing opens it and the letter
// stays in the text; the drop-down button opens it and a second press closes
// it for good; leaving the editor closes it; the popup never runs a loop of
// its own for an editor whose popup leaves it the focus; the popup is cut to
// the work area unless the editor's properties say not; and a popup the user
// resized opens at that size again, kept in the properties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cxDropDownEdit_control_win.h"
#include "cxGeometry.h"
#include "edit_test_support.h"
#include "pointer_test_support.h"
#include "support/RealKeys.h"
#include "support/WindowCapture.h"

using pointer_test::ScreenRect;
using test_support::PumpFor;
using test_support::THostForm;
using test_support::Type;

namespace {

class TDropDownUnits : public testing::Environment {
 public:
  void SetUp() override {
    try {
      edit_test::StartEditUnits();
      InitializeUnits({cxContainerPopupsUnit, cxDrawTextUtilsUnit, cxTextEditUnit});
    } catch (const Exception& e) {
      FAIL() << "the units did not start: " << std::string(e.Message().begin(), e.Message().end());
    }
    Application->Initialize();
  }
  void TearDown() override { FinalizeUnits(); }
};
const auto* const GEnvironment = testing::AddGlobalTestEnvironment(new TDropDownUnits);

// Properties of a kind that drops down on a click in its text, as a fixed list does.
class TClickDropDownProperties : public TcxCustomDropDownEditProperties {
  VAMIRE_TEXT_EDIT_PROPERTIES_CLASS(TClickDropDownProperties, TcxCustomDropDownEditProperties)
 public:
  using TCreateArg = TPersistent;
  explicit TClickDropDownProperties(TPersistent* AOwner) : TcxCustomDropDownEditProperties(AOwner, StaticClass()) {}
  bool DropDownOnClick() override { return true; }
};

// Properties of a kind whose popup may reach past the work area.
class TUnboundPopupProperties : public TcxCustomDropDownEditProperties {
  VAMIRE_TEXT_EDIT_PROPERTIES_CLASS(TUnboundPopupProperties, TcxCustomDropDownEditProperties)
 public:
  using TCreateArg = TPersistent;
  explicit TUnboundPopupProperties(TPersistent* AOwner) : TcxCustomDropDownEditProperties(AOwner, StaticClass()) {}
  bool PopupAdjustsToWorkArea() override { return false; }
};

TRect GInjectedArea;
TRect ReadInjectedArea(const TPoint&) { return GInjectedArea; }

// A drop-down kind whose popup holds a list; an accepted close takes its item.
class TListDropDownEdit : public TcxCustomDropDownEdit {
  VAMIRE_CLASS(TListDropDownEdit, TcxCustomDropDownEdit)
 public:
  explicit TListDropDownEdit(TComponent* AOwner, TClass AProperties = TcxCustomDropDownEditProperties::StaticClass())
      : TcxCustomDropDownEdit(AOwner, AProperties) {
    List = new TListBox(PopupWindow());
    List->SetParent(PopupWindow());
    for (const wchar_t* item : {L"PAL", L"NTSC", L"SECAM"}) List->Items()->Add(item);
  }
  TcxCustomDropDownEditProperties* Props() { return static_cast<TcxCustomDropDownEditProperties*>(Properties()); }
  TListBox* List;
  bool CanDropDown() override { return true; }
  TSize CalcPopupClientSize() override { return TSize{160, 80}; }
  void SetupPopupClient(const TRect& R) override {
    List->SetBounds(R.Left, R.Top, GetRectWidth(R), GetRectHeight(R));
  }

 protected:
  void TakeValueFromPopup(TcxEditCloseUpReason) override {
    if (List->ItemIndex() >= 0) SetEditValue(Variant(List->Items()->Strings(List->ItemIndex())));
  }
};

struct TEventLog : TObject {
  std::vector<std::string> Events;
  void Init(TObject*) { Events.push_back("init"); }
  void Popup(TObject*) { Events.push_back("popup"); }
  void CloseUp(TObject*) { Events.push_back("closeup"); }
  void Finalize(TObject*) { Events.push_back("finalize"); }
  void ClosePopup(TObject*, int AReason) { Events.push_back("close " + std::to_string(AReason)); }
  void Change(TObject*) { Events.push_back("change"); }
  void EditValueChanged(TObject*) { Events.push_back("value"); }
};

void Mouse(DWORD AFlags) { pointer_test::MouseInput(AFlags); }
void PointAt(const TPoint& P) { pointer_test::MoveTo(P); }

// Drags the popup's size grip 60 pixels right and 30 down, in three steps.
void DragSizeGrip(TcxCustomEditPopupWindow* APopup) {
  const TRect grip = APopup->EditViewInfo()->SizeGripHitRect;
  POINT start{(grip.Left + grip.Right) / 2, (grip.Top + grip.Bottom) / 2};
  ClientToScreen(APopup->Handle(), &start);
  PointAt(TPoint{start.x, start.y});
  Mouse(MOUSEEVENTF_LEFTDOWN);
  for (int i = 1; i <= 3; ++i) PointAt(TPoint{start.x + 20 * i, start.y + 10 * i});
  Mouse(MOUSEEVENTF_LEFTUP);
}

class DropDownEditTest : public testing::Test {
 protected:
  void SetUp() override {
    form = test_support::MakeForm(420, 320);
    form->SetBounds(80, 80, 420, 320);
    edit = new TListDropDownEdit(form);
    edit->SetParent(form);
    edit->SetBounds(20, 30, 180, 21);
    other = new TEdit(form);
    other->SetParent(form);
    other->SetBounds(20, 220, 180, 21);
    auto* p = edit->Props();
    p->OnInitPopup = TNotifyEvent(&log, &TEventLog::Init);
    p->OnPopup = TNotifyEvent(&log, &TEventLog::Popup);
    p->OnCloseUp = TNotifyEvent(&log, &TEventLog::CloseUp);
    p->OnFinalizePopup = TNotifyEvent(&log, &TEventLog::Finalize);
    p->OnClosePopup = TcxEditClosePopupEvent(&log, &TEventLog::ClosePopup);
    p->OnChange = TNotifyEvent(&log, &TEventLog::Change);
    p->OnEditValueChanged = TNotifyEvent(&log, &TEventLog::EditValueChanged);
    form->Show();
    SetForegroundWindow(form->Handle());
    edit->SetFocus();
    PumpFor(50);
  }
  void TearDown() override {
    delete form;
    test_support::Pump();
    EXPECT_TRUE(VisiblePopups().empty());
  }
  HWND Inner() { return edit->InnerControl()->Handle(); }
  TPoint ButtonCentre() {
    const TRect b = edit->EditViewInfo()->Button(0)->Bounds;
    POINT p{(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
    ClientToScreen(edit->Handle(), &p);
    return TPoint{p.x, p.y};
  }
  bool Has(const std::string& AEvent) {
    return std::find(log.Events.begin(), log.Events.end(), AEvent) != log.Events.end();
  }
  int IndexOf(const std::string& AEvent) {
    return int(std::find(log.Events.begin(), log.Events.end(), AEvent) - log.Events.begin());
  }

  THostForm* form = nullptr;
  TListDropDownEdit* edit = nullptr;
  TEdit* other = nullptr;
  TEventLog log;
};

TEST_F(DropDownEditTest, F4OpensUnderTheEditorAndF4AgainTakesTheItemChangeBeforeCloseUp) {
  ASSERT_EQ(GetFocus(), Inner());
  Type({VK_F4});
  ASSERT_TRUE(edit->DroppedDown());
  EXPECT_EQ(log.Events, (std::vector<std::string>{"init", "popup"}));
  EXPECT_FALSE(edit->PopupWindow()->TopLevelMode()) << "the combo kinds' popup leaves the editor the focus";
  EXPECT_EQ(GetFocus(), Inner());
  // Against the editor's hot zone, in its parent's coordinates.
  const TRect zone = edit->GetPopupOwnerBounds(), popup = ScreenRect(edit->PopupWindow()->Handle());
  POINT corner{zone.Left, zone.Bottom};
  ClientToScreen(form->Handle(), &corner);
  EXPECT_EQ(popup.Left, corner.x);
  EXPECT_EQ(popup.Top, corner.y);
  EXPECT_EQ(edit->List->BoundsRect(), edit->PopupWindow()->EditViewInfo()->ClientRect);
  edit->List->SetItemIndex(1);
  log.Events.clear();
  Type({VK_F4});
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_EQ(edit->FirstCloseReason(), crClose);
  EXPECT_EQ(edit->Text(), L"NTSC");
  ASSERT_TRUE(Has("close 2"));
  ASSERT_TRUE(Has("closeup"));
  ASSERT_TRUE(Has("value") || Has("change")) << "the taken item changes the value";
  const int change = std::min(IndexOf("value"), IndexOf("change"));
  EXPECT_LT(change, IndexOf("finalize"));
  EXPECT_LT(IndexOf("finalize"), IndexOf("close 2"));
  EXPECT_LT(IndexOf("close 2"), IndexOf("closeup"));
  // Alt+Down opens as well; Esc closes taking nothing and leaves the typed text alone.
  edit->SetText(L"");
  edit->Props()->SetImmediateDropDown(false);
  Type({'P'});
  Type({VK_MENU, VK_DOWN});
  ASSERT_TRUE(edit->DroppedDown());
  edit->List->SetItemIndex(2);
  Type({VK_ESCAPE});
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_EQ(edit->FirstCloseReason(), crCancel);
  EXPECT_EQ(edit->Text(), L"p") << "the editor's own Esc reset did not run";
}

// The popup is as see-through as the form it drops from: the form's alpha
// and colour key are the popup window's too, and an opaque form's popup is
// no layered window.
TEST_F(DropDownEditTest, ThePopupIsAsSeeThroughAsItsForm) {
  const struct {
    bool Alpha, Key;
  } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "alpha " << c.Alpha << ", key " << c.Key);
    form->SetAlphaBlend(c.Alpha);
    form->SetAlphaBlendValue(200);
    form->SetTransparentColor(c.Key);
    form->SetTransparentColorValue(clFuchsia);
    Type({VK_F4});
    ASSERT_TRUE(edit->DroppedDown());
    const HWND popup = edit->PopupWindow()->Handle();
    const bool layered = (GetWindowLongW(popup, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
    EXPECT_EQ(layered, c.Alpha || c.Key);
    if (layered) {
      COLORREF key = 0;
      BYTE alpha = 0;
      DWORD flags = 0;
      ASSERT_TRUE(GetLayeredWindowAttributes(popup, &key, &alpha, &flags));
      EXPECT_EQ((flags & LWA_ALPHA) != 0, c.Alpha);
      EXPECT_EQ((flags & LWA_COLORKEY) != 0, c.Key);
      if (c.Alpha) {
        EXPECT_EQ(alpha, 200);
      }
      if (c.Key) {
        EXPECT_EQ(key, COLORREF(RGB(255, 0, 255)));
      }
    }
    Type({VK_ESCAPE});
    ASSERT_FALSE(edit->DroppedDown());
  }
}

TEST_F(DropDownEditTest, TypingOpensThePopupAndTheLetterStaysInTheText) {
  Type({'N'});
  EXPECT_TRUE(edit->DroppedDown());
  EXPECT_EQ(edit->Text(), L"n");
  edit->Props()->SetImmediateDropDown(false);
  edit->SetDroppedDown(false);
  Type({'T'});
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_EQ(edit->Text(), L"nt");
}

TEST_F(DropDownEditTest, TheButtonOpensAndASecondPressClosesForGood) {
  PointAt(ButtonCentre());
  Mouse(MOUSEEVENTF_LEFTDOWN);
  Mouse(MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(edit->DroppedDown());
  Mouse(MOUSEEVENTF_LEFTDOWN);
  Mouse(MOUSEEVENTF_LEFTUP);
  PumpFor(100);
  EXPECT_FALSE(edit->DroppedDown()) << "closed and not opened again";
  EXPECT_EQ(edit->FirstCloseReason(), crUnknown);
  EXPECT_EQ(std::count(log.Events.begin(), log.Events.end(), "init"), 1);
  EXPECT_EQ(std::count(log.Events.begin(), log.Events.end(), "finalize"), 1);
}

TEST_F(DropDownEditTest, TheButtonKeepsPressedWhileOpenWhenAskedAndThePopupFollowsTheEditorsLook) {
  edit->Style()->LookAndFeel()->SetKind(lfUltraFlat);
  EXPECT_EQ(edit->PopupWindow()->Style()->LookAndFeel()->Kind(), lfUltraFlat);
  for (const bool keep : {false, true}) {
    edit->Props()->KeepPressed = keep;
    edit->SetDroppedDown(true);
    PumpFor(50);
    ASSERT_TRUE(edit->DroppedDown());
    EXPECT_EQ(edit->EditViewInfo()->Button(0)->State == ebsPressed, keep) << "keep pressed " << keep;
    EXPECT_EQ(edit->PopupWindow()->EditViewInfo()->LookAndFeelKind, lfUltraFlat);
    edit->SetDroppedDown(false);
    PumpFor(50);
    EXPECT_NE(edit->EditViewInfo()->Button(0)->State, ebsPressed) << "released once closed";
  }
}

// For a person to look at: "editors_dropdown_open.png".
TEST_F(DropDownEditTest, AnOpenEditorWithItsPanelCaptured) {
  edit->Style()->LookAndFeel()->SetKind(lfUltraFlat);
  edit->Props()->SetPopupSysPanelStyle(true);
  edit->Props()->SetPopupSizeable(true);
  edit->SetText(L"NTSC");
  edit->SetDroppedDown(true);
  PumpFor(50);
  ASSERT_TRUE(edit->DroppedDown());
  edit->List->SetItemIndex(1);
  RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  RedrawWindow(edit->PopupWindow()->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpFor(50);
  const TRect f = ScreenRect(form->Handle()), p = ScreenRect(edit->PopupWindow()->Handle());
  const TRect all = UnionRects(f, p);
  HDC screen = GetDC(nullptr);
  const vamire_test::Capture cap = vamire_test::CaptureDC(screen, all.Left, all.Top, GetRectWidth(all), GetRectHeight(all));
  ReleaseDC(nullptr, screen);
  EXPECT_TRUE(cap.SavePng(L"editors_dropdown_open.png"));
}

// A press in the text closes an open popup (reason 0); a kind that drops down
// on a click opens with one, and the press that closes it does not open it again.
TEST_F(DropDownEditTest, APressInTheTextClosesAndOpensOnlyKindsThatDropDownOnClick) {
  auto textPoint = [](TcxCustomDropDownEdit* AEdit) {
    const TRect c = AEdit->EditViewInfo()->ClientRect;
    POINT p{c.Left + 10, (c.Top + c.Bottom) / 2};
    ClientToScreen(AEdit->Handle(), &p);
    return TPoint{p.x, p.y};
  };
  Type({VK_F4});
  ASSERT_TRUE(edit->DroppedDown());
  PointAt(textPoint(edit));
  Mouse(MOUSEEVENTF_LEFTDOWN);
  Mouse(MOUSEEVENTF_LEFTUP);
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_EQ(edit->FirstCloseReason(), crUnknown);
  Mouse(MOUSEEVENTF_LEFTDOWN);
  Mouse(MOUSEEVENTF_LEFTUP);
  EXPECT_FALSE(edit->DroppedDown()) << "this kind does not drop down on a click";

  auto* fixed = new TListDropDownEdit(form, TClickDropDownProperties::StaticClass());
  fixed->SetParent(form);
  fixed->SetBounds(20, 120, 180, 21);
  fixed->SetFocus();
  PumpFor(50);
  PointAt(textPoint(fixed));
  Mouse(MOUSEEVENTF_LEFTDOWN);
  Mouse(MOUSEEVENTF_LEFTUP);
  EXPECT_TRUE(fixed->DroppedDown());
  Mouse(MOUSEEVENTF_LEFTDOWN);
  Mouse(MOUSEEVENTF_LEFTUP);
  PumpFor(100);
  EXPECT_FALSE(fixed->DroppedDown()) << "closed by the press and not opened again";
}

// A work area 100 pixels wide that begins 40 pixels inside the editor: the
// popup is moved to its left edge and cut at its right one, unless the
// editor's properties let the popup reach past it.
TEST_F(DropDownEditTest, ThePopupIsCutToTheWorkAreaUnlessItsPropertiesSayNot) {
  struct TCase {
    TClass Properties;
    bool Adjusts;
  };
  for (const TCase c : {TCase{TcxCustomDropDownEditProperties::StaticClass(), true},
                        TCase{TUnboundPopupProperties::StaticClass(), false}}) {
    auto* probe = new TListDropDownEdit(form, c.Properties);
    probe->SetParent(form);
    probe->SetBounds(20, 120, 180, 21);
    probe->SetFocus();
    PumpFor(50);
    const TRect owner = ScreenRect(probe->Handle());
    GInjectedArea = TRect{owner.Left + 40, 0, owner.Left + 140, GetSystemMetrics(SM_CYSCREEN)};
    const TcxWorkAreaReader previous = SetWorkAreaReader(&ReadInjectedArea);
    Type({VK_F4});
    SetWorkAreaReader(previous);
    ASSERT_TRUE(probe->DroppedDown());
    const TRect popup = ScreenRect(probe->PopupWindow()->Handle());
    EXPECT_EQ(popup.Left, GInjectedArea.Left);
    if (c.Adjusts) {
      EXPECT_EQ(popup.Right, GInjectedArea.Right) << "cut at the work area's edge";
    } else {
      EXPECT_GT(popup.Right, GInjectedArea.Right) << "its whole width, past the work area";
    }
    Type({VK_ESCAPE});
    EXPECT_FALSE(probe->DroppedDown());
    delete probe;
    PumpFor(20);
  }
}

// Tab with PostPopupValueOnTab takes the item (reason 1) and moves on; without
// it the popup closes as the focus leaves, taking nothing.
TEST_F(DropDownEditTest, TabTakesTheItemOnlyWhenAskedAndMovesOn) {
  for (const bool post : {true, false}) {
    edit->SetText(L"");
    edit->SetFocus();
    PumpFor(50);
    edit->Props()->SetPostPopupValueOnTab(post);
    Type({VK_F4});
    ASSERT_TRUE(edit->DroppedDown());
    edit->List->SetItemIndex(2);
    Type({VK_TAB});
    EXPECT_FALSE(edit->DroppedDown()) << "post " << post;
    EXPECT_EQ(edit->FirstCloseReason(), post ? crTab : crUnknown);
    EXPECT_EQ(edit->Text(), post ? L"SECAM" : L"");
    EXPECT_EQ(GetFocus(), other->Handle()) << "the focus moved on";
  }
}

TEST_F(DropDownEditTest, LeavingTheEditorClosesWithReasonZero) {
  edit->SetDroppedDown(true);
  PumpFor(50);
  ASSERT_TRUE(edit->DroppedDown());
  EXPECT_TRUE(edit->Focused()) << "the editor counts as focused while open";
  edit->List->SetItemIndex(0);
  other->SetFocus();
  PumpFor(50);
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_EQ(edit->FirstCloseReason(), crUnknown);
  EXPECT_EQ(edit->Text(), L"") << "no value taken";
}

TEST_F(DropDownEditTest, APopupTheUserResizedOpensAtThatSizeAgain) {
  auto* p = edit->Props();
  p->SetPopupSizeable(true);
  p->SetPopupSysPanelStyle(true);
  p->SetPopupAutoSize(false);
  p->SetPopupMinWidth(120);
  edit->SetDroppedDown(true);
  PumpFor(50);
  ASSERT_TRUE(edit->DroppedDown());
  TcxCustomEditPopupWindow* popup = edit->PopupWindow();
  const TSize before{popup->Width(), popup->Height()};
  EXPECT_EQ(before.cx, GetRectWidth(edit->GetPopupOwnerBounds())) << "no stored width: the editor's";
  DragSizeGrip(popup);
  EXPECT_EQ(popup->Width(), before.cx + 60);
  EXPECT_EQ(p->PopupWidth(), before.cx + 60) << "kept in the properties";
  EXPECT_EQ(p->PopupHeight(), before.cy + 30);
  EXPECT_TRUE(edit->UserResizedPopup());
  edit->SetDroppedDown(false);
  edit->SetDroppedDown(true);
  PumpFor(50);
  ASSERT_TRUE(edit->DroppedDown());
  EXPECT_EQ((TSize{popup->Width(), popup->Height()}), (TSize{before.cx + 60, before.cy + 30}));
  // The stored sizes stay in range.
  p->SetPopupWidth(50);
  EXPECT_EQ(p->PopupWidth(), 120);
  p->SetPopupMinWidth(-4);
  EXPECT_EQ(p->PopupMinWidth(), 0);
}

// Hosted in cells, one editor serves each cell in turn: the size the user gave
// the popup in one cell is kept in that cell's data, not in the properties,
// and only that cell's popup opens at it again.
TEST_F(DropDownEditTest, AHostedPopupRemembersItsSizePerCell) {
  auto* hosted =
      static_cast<TListDropDownEdit*>(TcxCustomEdit::CreateHosted(TListDropDownEdit::StaticClass(), form, true));
  hosted->SetParent(form);
  hosted->SetBounds(20, 100, 180, 21);
  auto* p = hosted->Props();
  p->SetPopupSizeable(true);
  p->SetPopupSysPanelStyle(true);
  p->SetPopupAutoSize(false);
  p->SetPopupMinWidth(120);
  auto popupSize = [&] {
    hosted->SetDroppedDown(true);
    PumpFor(50);
    EXPECT_TRUE(hosted->DroppedDown());
    const TSize size{hosted->PopupWindow()->Width(), hosted->PopupWindow()->Height()};
    return size;
  };
  TcxCustomEditData* first = nullptr;
  TcxCustomEditData* second = nullptr;
  ASSERT_TRUE(hosted->Activate(first));
  auto* firstData = dynamic_cast<TcxCustomDropDownEditData*>(first);
  ASSERT_NE(firstData, nullptr);
  EXPECT_FALSE(firstData->SizeRemembered);
  const TSize before = popupSize();
  TcxCustomEditPopupWindow* popup = hosted->PopupWindow();
  DragSizeGrip(popup);
  const TSize resized{before.cx + 60, before.cy + 30};
  EXPECT_EQ((TSize{popup->Width(), popup->Height()}), resized);
  EXPECT_EQ((TSize{firstData->Width, firstData->Height}), resized) << "kept in the cell's data";
  EXPECT_EQ(p->PopupWidth(), 0) << "not in the properties the cells share";
  hosted->SetDroppedDown(false);
  EXPECT_TRUE(hosted->Deactivate());
  EXPECT_TRUE(firstData->SizeRemembered);

  ASSERT_TRUE(hosted->Activate(second));
  EXPECT_EQ(popupSize(), before) << "another cell: the size it never was given";
  hosted->SetDroppedDown(false);
  EXPECT_TRUE(hosted->Deactivate());
  ASSERT_TRUE(hosted->Activate(first));
  EXPECT_EQ(popupSize(), resized) << "the first cell again: its own size";
  hosted->SetDroppedDown(false);
  EXPECT_TRUE(hosted->Deactivate());
  delete hosted;
  delete first;
  delete second;
}

}  // namespace
