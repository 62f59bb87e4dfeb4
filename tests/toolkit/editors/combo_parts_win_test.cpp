// The combo box's own parts on a real form: a fixed list draws its text area
// through OnDrawItem (selection colours while focused) or as a selection bar,
// a click in the text is no Click, the owner-draw events stream with the form,
// and the drop-down button takes a glyph ("editors_combo_parts_*.png").
#include <gtest/gtest.h>
#include <vssym32.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "combo_test_support.h"
#include "pointer_test_support.h"
#include "support/RealKeys.h"
#include "support/WindowCapture.h"

using pointer_test::ScreenRect;
using test_support::PumpFor;
using test_support::THostForm;
using test_support::Type;

namespace {

const auto* const GEnvironment = testing::AddGlobalTestEnvironment(new combo_test::TComboUnits);

uint32_t Rgb(TColor AColor) {
  const COLORREF c = ColorToRGB(AColor);
  return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

// What each OnDrawItem call was given, and a mark it leaves on screen.
struct TDrawLog : TObject {
  struct TCall {
    int Index;
    TRect Rect;
    TOwnerDrawState State;
    TColor Brush;
    TColor Font;
  };
  std::vector<TCall> Calls;
  int Clicks = 0;
  void DrawItem(TcxCustomComboBox*, TcxCanvas* ACanvas, int AIndex, const TRect& ARect, TOwnerDrawState AState) {
    Calls.push_back({AIndex, ARect, AState, ACanvas->Brush()->Color(), ACanvas->Font()->Color()});
    ACanvas->FillRect(ARect, ACanvas->Brush()->Color());
    ACanvas->FillRect(TRect{ARect.Left + 2, ARect.Top + 2, ARect.Left + 12, ARect.Bottom - 2}, clLime);
  }
  void Click(TObject*) { ++Clicks; }
  // The last call for the text area, or null.
  const TCall* LastTextAreaCall() const {
    for (auto it = Calls.rbegin(); it != Calls.rend(); ++it)
      if (it->State.Contains(odComboBoxEdit)) return &*it;
    return nullptr;
  }
};

class ComboPartsTest : public testing::Test {
 protected:
  void SetUp() override {
    form = test_support::MakeForm(360, 200);
    form->SetBounds(80, 80, 360, 200);
    combo = new TcxComboBox(form);
    combo->SetParent(form);
    combo->SetBounds(20, 30, 180, 21);
    combo->Style()->LookAndFeel()->SetKind(lfStandard);
    combo->Style()->LookAndFeel()->SetNativeStyle(false);
    other = new TEdit(form);
    other->SetParent(form);
    other->SetBounds(20, 120, 180, 21);
    TStringList* items = combo->Properties()->Items();
    for (const wchar_t* item : {L"VGA", L"DVI", L"HDMI"}) items->Add(item);
    form->Show();
    SetForegroundWindow(form->Handle());
    combo->SetFocus();
    PumpFor(50);
  }
  void TearDown() override {
    delete form;
    test_support::Pump();
  }
  vamire_test::Capture Repainted() {
    RedrawWindow(combo->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpFor(30);
    // As the screen shows it.
    const TRect r = ScreenRect(combo->Handle());
    HDC screen = GetDC(nullptr);
    vamire_test::Capture cap = vamire_test::CaptureDC(screen, r.Left, r.Top, GetRectWidth(r), GetRectHeight(r));
    ReleaseDC(nullptr, screen);
    return cap;
  }
  // A point of the text area left of any text.
  TPoint TextAreaPoint() {
    const TRect r = combo->EditViewInfo()->ClientRect;
    return TPoint{r.Left + 1, (r.Top + r.Bottom) / 2};
  }

  THostForm* form = nullptr;
  TcxComboBox* combo = nullptr;
  TEdit* other = nullptr;
  TDrawLog log;
};

TEST_F(ComboPartsTest, AFixedListDrawsItsTextAreaThroughOnDrawItem) {
  combo->Properties()->SetDropDownListStyle(lsFixedList);
  combo->Properties()->OnDrawItem = TcxEditDrawItemEvent(&log, &TDrawLog::DrawItem);
  combo->SetItemIndex(2);
  struct TCase {
    const char* What;
    bool Focused;
    TOwnerDrawState State;
    TColor Brush;
    TColor Font;
  };
  for (const TCase& c : {TCase{"focused", true, {odComboBoxEdit, odSelected, odFocused}, clHighlight, clHighlightText},
                         TCase{"unfocused", false, {odComboBoxEdit}, clWindow, clWindowText}}) {
    SCOPED_TRACE(c.What);
    if (c.Focused) combo->SetFocus();
    else other->SetFocus();
    PumpFor(30);
    log.Calls.clear();
    const vamire_test::Capture cap = Repainted();
    const TDrawLog::TCall* call = log.LastTextAreaCall();
    ASSERT_NE(call, nullptr) << "the text area is drawn by the event";
    EXPECT_EQ(call->Index, 2);
    EXPECT_EQ(call->State, c.State);
    EXPECT_EQ(Rgb(call->Brush), Rgb(c.Brush));
    EXPECT_EQ(Rgb(call->Font), Rgb(c.Font));
    EXPECT_TRUE(PointInRect(combo->EditViewInfo()->ClientRect, TPoint{call->Rect.Left, call->Rect.Top}));
    // What the event drew is what the screen shows.
    EXPECT_EQ(cap.At(call->Rect.Left + 6, (call->Rect.Top + call->Rect.Bottom) / 2), Rgb(clLime));
    EXPECT_EQ(cap.At(call->Rect.Right - 3, (call->Rect.Top + call->Rect.Bottom) / 2), Rgb(c.Brush));
  }
  // The text area of a list that takes free text is the edit's, not the event's.
  combo->Properties()->SetDropDownListStyle(lsEditList);
  log.Calls.clear();
  Repainted();
  EXPECT_EQ(log.LastTextAreaCall(), nullptr);
}

TEST_F(ComboPartsTest, AFocusedFixedListShowsItsTextAsASelectionBar) {
  combo->Properties()->SetDropDownListStyle(lsFixedList);
  combo->SetItemIndex(1);
  combo->SetFocus();
  PumpFor(30);
  TPoint p = TextAreaPoint();
  vamire_test::Capture cap = Repainted();
  EXPECT_EQ(cap.At(p.X + 1, p.Y), Rgb(clHighlight));
  cap.SavePng(L"editors_combo_parts_selectionbar.png");
  other->SetFocus();
  PumpFor(30);
  cap = Repainted();
  EXPECT_EQ(cap.At(p.X + 1, p.Y), Rgb(clWindow)) << "no bar without the focus";
  // An open list shows the chosen row itself.
  combo->SetFocus();
  Type({VK_F4});
  PumpFor(60);
  ASSERT_TRUE(combo->DroppedDown());
  cap = Repainted();
  EXPECT_NE(cap.At(p.X + 1, p.Y), Rgb(clHighlight));
  Type({VK_ESCAPE});
  PumpFor(30);
}

TEST_F(ComboPartsTest, AClickInTheTextIsNoClickButAChangedItemIs) {
  combo->OnClick = TNotifyEvent(&log, &TDrawLog::Click);
  const TRect r = ScreenRect(combo->InnerControl()->Handle());
  pointer_test::MoveTo(TPoint{r.Left + 10, (r.Top + r.Bottom) / 2});
  pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
  pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
  PumpFor(40);
  EXPECT_EQ(GetFocus(), combo->InnerControl()->Handle());
  EXPECT_EQ(log.Clicks, 0);
  Type({VK_DOWN});
  PumpFor(20);
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(log.Clicks, 1);
  pointer_test::MoveTo(TPoint{r.Left - 40, r.Bottom + 60});
}

// The drop-down button's glyph, set, moved and cleared.
TEST_F(ComboPartsTest, TheButtonGlyphMakesAGlyphButtonUntilCleared) {
  TcxComboBoxProperties* p = combo->Properties();
  TcxEditButton* button = p->Buttons()->Items(0);
  EXPECT_EQ(button->Kind(), bkDown);
  EXPECT_FALSE(p->IsButtonGlyphStored());
  TBitmap glyph;
  glyph.SetSize(7, 7);
  glyph.Canvas()->Brush()->SetColor(clRed);
  glyph.Canvas()->FillRect(TRect{0, 0, 7, 7});
  glyph.Canvas()->SetPixels(0, 6, clFuchsia);  // the corner names the transparent colour
  p->SetButtonGlyph(&glyph);
  EXPECT_EQ(button->Kind(), bkGlyph);
  EXPECT_TRUE(p->IsButtonGlyphStored());
  // The button shows it.
  const TRect b = combo->EditViewInfo()->Buttons[0]->Bounds;
  vamire_test::Capture cap = Repainted();
  EXPECT_EQ(cap.At((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2), Rgb(clRed));
  cap.SavePng(L"editors_combo_parts_glyph.png");
  // A glyph changed in place keeps the kind; emptied in place, the arrow returns.
  p->ButtonGlyph()->SetSize(0, 0);
  EXPECT_EQ(button->Kind(), bkDown);
  p->SetButtonGlyph(&glyph);
  p->SetButtonGlyph(nullptr);
  EXPECT_EQ(button->Kind(), bkDown);
  EXPECT_FALSE(p->IsButtonGlyphStored());
  // Another button takes the glyph along; beyond the buttons nothing happens.
  TcxEditButton* second = p->Buttons()->Add();
  second->SetKind(bkEllipsis);
  p->SetButtonGlyph(&glyph);
  p->SetGlyphButtonIndex(1);
  EXPECT_EQ(button->Kind(), bkDown);
  EXPECT_FALSE(button->HasGlyph());
  EXPECT_EQ(second->Kind(), bkGlyph);
  EXPECT_TRUE(second->HasGlyph());
  p->SetGlyphButtonIndex(5);
  EXPECT_EQ(p->ButtonGlyph(), nullptr);
  p->SetButtonGlyph(&glyph);
  EXPECT_EQ(p->Buttons()->Count(), 2);
}

// The open list's frame in the native look: the theme's edit border where
// the theme has one, else a plain line.
TEST_F(ComboPartsTest, TheOpenListsFrameInTheNativeLookIsTheThemesEditBorder) {
  combo->Style()->LookAndFeel()->SetNativeStyle(true);
  combo->SetFocus();
  Type({VK_F4});
  PumpFor(80);
  ASSERT_TRUE(combo->DroppedDown());
  const TRect r = ScreenRect(combo->PopupWindow()->Handle());
  const int w = GetRectWidth(r), h = GetRectHeight(r);
  HDC screen = GetDC(nullptr);
  const vamire_test::Capture cap = vamire_test::CaptureDC(screen, r.Left, r.Top, w, h);
  ReleaseDC(nullptr, screen);
  // What the theme draws for that border on its own, or the plain line.
  uint32_t expected = Rgb(clBtnText);
  if (CanUseThemeKind(totEdit)) {
    edit_test::TMemoryCanvas paper(w, h);
    const RECT bounds{0, 0, w, h};
    if (SUCCEEDED(DrawThemeBackground(AcquireThemeHandle(totEdit), paper.Dc, EP_EDITBORDER_NOSCROLL, EPSN_NORMAL,
                                      &bounds, nullptr))) {
      const COLORREF c = GetPixel(paper.Dc, w / 2, 0);
      expected = (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
    }
  }
  EXPECT_EQ(cap.At(w / 2, 0), expected);
  EXPECT_EQ(cap.At(0, h / 2), expected);
  cap.SavePng(CanUseThemeKind(totEdit) ? L"editors_combo_parts_native_themed.png" : L"editors_combo_parts_native_plain.png");
  Type({VK_ESCAPE});
  PumpFor(30);
}

// A themed fixed list is drawn as a read-only combo: its frame takes the
// combo's states (hot, open, disabled; focus alone changes nothing) and its
// button stays in the normal theme state unless disabled. A themed free-text
// combo keeps the edit's frame states and a hot button; without themes both
// kinds keep them ("editors_combo_parts_states_*.png").
TEST_F(ComboPartsTest, AThemedFixedListTakesTheReadOnlyComboStates) {
  const bool themed = CanUseThemes() && CanUseThemeKind(totEdit) && CanUseThemeKind(totComboBox);
  enum TWay { Away, Focused, Hot, Open, Disabled };
  struct TCase {
    const char* What;
    TcxEditDropDownListStyle ListStyle;
    TWay Way;
    int ThemedFrame, ThemedButton, PlainFrame, PlainButton;
  };
  const TCase cases[] = {
      {"fixed_away", lsFixedList, Away, 1, 1, 1, 1},
      {"fixed_focused", lsFixedList, Focused, 1, 1, 5, 1},
      {"fixed_hot", lsFixedList, Hot, 2, 1, 2, 2},
      {"fixed_open", lsFixedList, Open, 3, 1, 5, 1},
      {"fixed_disabled", lsFixedList, Disabled, 4, 4, 4, 4},
      {"free_focused", lsEditList, Focused, 5, 1, 5, 1},
      {"free_hot", lsEditList, Hot, 2, 2, 2, 2},
  };
  combo->Style()->LookAndFeel()->SetNativeStyle(true);
  const TRect screen = ScreenRect(combo->Handle());
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    combo->Properties()->SetDropDownListStyle(c.ListStyle);
    combo->SetEnabled(c.Way != Disabled);
    if (c.Way == Focused || c.Way == Open) combo->SetFocus();
    else other->SetFocus();
    PumpFor(30);
    const TRect button = combo->EditViewInfo()->Button(0)->Bounds;
    pointer_test::MoveTo(c.Way == Hot ? TPoint{screen.Left + (button.Left + button.Right) / 2,
                                               screen.Top + (button.Top + button.Bottom) / 2}
                                      : TPoint{screen.Left - 40, screen.Bottom + 60});
    if (c.Way == Open) {
      Type({VK_F4});
      PumpFor(80);
      ASSERT_TRUE(combo->DroppedDown());
    }
    const vamire_test::Capture cap = Repainted();
    TcxCustomEditViewInfo* v = combo->EditViewInfo();
    EXPECT_EQ(v->NativeState, themed ? c.ThemedFrame : c.PlainFrame);
    EXPECT_EQ(v->Button(0)->NativeState, themed ? c.ThemedButton : c.PlainButton);
    if (themed) {
      EXPECT_EQ(v->Button(0)->NativePart, 6) << "the combo's own drop-down part";
      // The frame on screen is the theme's edit frame in that state.
      const int w = cap.Width, h = cap.Height;
      edit_test::TMemoryCanvas paper(w, h);
      const RECT bounds{0, 0, w, h};
      ASSERT_TRUE(SUCCEEDED(DrawThemeBackground(AcquireThemeHandle(totEdit), paper.Dc, 1, v->NativeState, &bounds,
                                                nullptr)));
      const COLORREF e = GetPixel(paper.Dc, w / 3, 0);
      EXPECT_EQ(cap.At(w / 3, 0), (uint32_t(GetRValue(e)) << 16) | (uint32_t(GetGValue(e)) << 8) | GetBValue(e));
    }
    cap.SavePng(std::wstring(themed ? L"editors_combo_parts_states_themed_" : L"editors_combo_parts_states_plain_") +
                std::wstring(c.What, c.What + strlen(c.What)) + L".png");
    if (c.Way == Open) {
      Type({VK_ESCAPE});
      PumpFor(30);
    }
  }
  combo->SetEnabled(true);
}

}  // namespace

// A form with the owner-draw handlers its text names.
class TComboPartsForm : public TForm {
  VAMIRE_CLASS(TComboPartsForm, TForm)
 public:
  using TForm::TForm;
  int Draws = 0;
  int Measures = 0;
  void cbColorDrawItem(TcxCustomComboBox*, TcxCanvas* ACanvas, int, const TRect& ARect, TOwnerDrawState) {
    ++Draws;
    ACanvas->FillRect(ARect, ACanvas->Brush()->Color());
  }
  void cbColorMeasureItem(TcxCustomComboBox*, int, TcxCanvas*, int& AHeight) {
    ++Measures;
    AHeight = 24;
  }
};
VAMIRE_PUBLISHED(TComboPartsForm, Handler(L"cbColorDrawItem", &TComboPartsForm::cbColorDrawItem),
                 Handler(L"cbColorMeasureItem", &TComboPartsForm::cbColorMeasureItem))

TEST(ComboPartsStreaming, TheOwnerDrawEventsStreamWithTheForm) {
  const String text =
      L"object ComboPartsForm: TComboPartsForm\n"
      L"  Left = 60\n  Top = 60\n  Width = 320\n  Height = 200\n"
      L"  object cbColor: TcxComboBox\n"
      L"    Left = 16\n    Top = 16\n    Width = 140\n    Height = 21\n"
      L"    Properties.DropDownListStyle = lsFixedList\n"
      L"    Properties.Items.Strings = (\n      'Red'\n      'Green')\n"
      L"    Properties.OnDrawItem = cbColorDrawItem\n"
      L"    Properties.OnMeasureItem = cbColorMeasureItem\n"
      L"    TabOrder = 0\n"
      L"  end\n"
      L"end\n";
  std::unique_ptr<TComboPartsForm> form = combo_test::ReadForm<TComboPartsForm>(text);
  ASSERT_NE(form, nullptr);
  auto* combo = dynamic_cast<TcxComboBox*>(form->FindComponent(L"cbColor"));
  ASSERT_NE(combo, nullptr);
  EXPECT_TRUE(combo->IsOnDrawItemAssigned());
  EXPECT_TRUE(combo->IsOnMeasureItemAssigned());
  form->Show();
  combo->SetFocus();
  combo->SetItemIndex(1);
  PumpFor(40);
  combo->SetDroppedDown(true);
  PumpFor(60);
  EXPECT_TRUE(combo->DroppedDown());
  EXPECT_GT(form->Measures, 0);
  EXPECT_GT(form->Draws, 0);
  IcxTextEditLookupData* lookup = combo->GetLookupData();
  ASSERT_NE(lookup->GetListControl(), nullptr);
  EXPECT_EQ(lookup->GetListControl()->GetItemHeightAt(0), 24) << "rows measured by the form's handler";
  combo->SetDroppedDown(false);
  PumpFor(30);
  TMemoryStream out;
  WriteComponentToStream(&out, form.get());
  const String written =
      FormBinaryToText(std::string(static_cast<const char*>(out.Memory()), size_t(out.Size())));
  EXPECT_NE(written.find(L"Properties.OnDrawItem = cbColorDrawItem"), String::npos) << UTF8Encode(written);
  EXPECT_NE(written.find(L"Properties.OnMeasureItem = cbColorMeasureItem"), String::npos);
  EXPECT_EQ(written.find(L"ButtonGlyph"), String::npos) << "no glyph, nothing written";
}
