// The colour combo box: the prepared lists (52 constants, 138 X11 colours both
// ways), the naming of values in each format, the MRU colours, Text as a
// colour name (the console's use), the console's refill of 18 colours, the
// items' refusal of a listed colour, registration, the editor and its open
// list as a person sees them, and the dialog button: the glyph it takes, the
// colour dialog it runs and what the choice or the cancel does.
#include <gtest/gtest.h>

#include <algorithm>

#include "DialogService.h"
#include "pointer_test_support.h"
#include "support/RealKeys.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"
#include "cxColorComboBox_win.h"
#include "cxContainer_popup_win.h"
#include "cxExtEditConsts.h"
#include "textedit_test_support.h"
#include "StdCtrls.h"

using test_support::THostForm;

namespace {

class TColorComboUnits : public edit_test::TTextEditUnits {
 public:
  void SetUp() override {
    edit_test::TTextEditUnits::SetUp();
    InitializeUnits({cxContainerPopupsUnit, cxExtEditConstsUnit, cxDropDownEditUnit, cxColorComboBoxUnit});
    RegisterClasses({THostForm::StaticClass()});
  }
};
const auto* const GEnvironment = testing::AddGlobalTestEnvironment(new TColorComboUnits);

class TColorComboFixture : public testing::Test {
 protected:
  void SetUp() override {
    Form = test_support::MakeForm(300, 260);
    Combo = new TcxColorComboBox(Form);
    Combo->SetParent(Form);
    Combo->SetBounds(10, 10, 200, 21);
  }
  void TearDown() override { delete Form; }
  TcxColorComboBoxProperties* P() { return Combo->Properties(); }
  std::vector<String> Names() {
    std::vector<String> names;
    for (int i = 0; i < P()->ListCount(); ++i) names.push_back(P()->GetListText(i));
    return names;
  }
  THostForm* Form = nullptr;
  TcxColorComboBox* Combo = nullptr;
};

TEST(TColorComboRegistration, PropertiesFilterHelperAndClassAreRegistered) {
  TcxRegisteredClasses* registry = EditPropertiesRegistry();
  const int index = registry->IndexOf(TcxColorComboBoxProperties::StaticClass());
  ASSERT_GE(index, 0);
  EXPECT_EQ(registry->Descriptions(index).substr(0, 13), L"ColorComboBox");
  EXPECT_EQ(GetFilterEditsController()->FindHelper(TcxColorComboBoxProperties::StaticClass()),
            TcxFilterColorComboBoxHelper::StaticClass());
  EXPECT_NE(FindClass(L"TcxColorComboBox"), nullptr);
}

TEST_F(TColorComboFixture, PreparedListsHoldEachColourOnce) {
  EXPECT_EQ(P()->ListCount(), 52);
  EXPECT_EQ(P()->GetListText(0), L"clBlack");
  EXPECT_EQ(P()->GetListText(51), L"clWindowText");
  EXPECT_EQ(P()->DropDownListStyle(), lsFixedList);
  struct {
    TcxColorPrepareList Kind;
    int Count;
    const wchar_t* Kept;
    const wchar_t* Skipped;
  } cases[] = {
      {cxplX11, 138, L"Aqua", L"Cyan"},
      {cxplX11Ordered, 138, L"Cyan", L"Aqua"},
      {cxplHTML4, 16, L"Aqua", L"Cyan"},
  };
  P()->SetNamingConvention(cxncNone);  // the rows show the table names
  for (const auto& c : cases) {
    P()->SetPrepareList(c.Kind);
    EXPECT_EQ(P()->ListCount(), c.Count) << c.Kind;
    const std::vector<String> names = Names();
    EXPECT_NE(std::find(names.begin(), names.end(), String(c.Kept)), names.end()) << c.Kind;
    EXPECT_EQ(std::find(names.begin(), names.end(), String(c.Skipped)), names.end()) << c.Kind;
  }
  EXPECT_EQ(ColorTable(cxplX11).size(), 140u);
  EXPECT_EQ(ColorTable(cxplX11Ordered).size(), 140u);
}

TEST_F(TColorComboFixture, ValuesAreNamedInEachFormat) {
  const TColor orange = 0x0080FF;  // red 255, green 128, blue 0: in no table
  struct {
    TColor Color;
    TcxColorValueFormat Format;
    const wchar_t* Text;
  } cases[] = {
      {clRed, cxcvRGB, L"clRed"},
      {orange, cxcvRGB, L"255.128.0"},
      {orange, cxcvHexadecimal, L"$ff8000"},
      {orange, cxcvInteger, L"33023"},
  };
  for (const auto& c : cases) {
    P()->SetColorValueFormat(c.Format);
    Combo->SetColorValue(c.Color);
    EXPECT_EQ(Combo->Text(), String(c.Text));
    EXPECT_EQ(Combo->ColorValue(), c.Color);
  }
  // A value that is no colour shows the default description in the default colour.
  Combo->SetEditValue(Variant(String(L"no colour")));
  EXPECT_EQ(Combo->Text(), ResolveResourceString(&cxSColorComboBoxDefaultDescription));
  EXPECT_EQ(Combo->ColorValue(), clWindow);
}

TEST_F(TColorComboFixture, TextIsAColourName) {
  Combo->SetText(L"clWhite");
  EXPECT_EQ(Combo->Text(), L"clWhite");
  EXPECT_EQ(Combo->ColorValue(), clWhite);
  Combo->SetText(L"clSkyBlue");
  EXPECT_EQ(Combo->ColorValue(), clSkyBlue);
}

TEST_F(TColorComboFixture, MruKeepsTheNewestFirstUpToItsLength) {
  P()->SetMaxMRUColors(2);
  int added = 0, dropped = 0;
  struct TCount : TObject {
    int* Value;
    void Hit(TObject*) { ++*Value; }
  } addedCount, droppedCount;
  addedCount.Value = &added;
  droppedCount.Value = &dropped;
  P()->OnAddedMRUColor = TNotifyEvent(&addedCount, &TCount::Hit);
  P()->OnDeletedMRUColor = TNotifyEvent(&droppedCount, &TCount::Hit);
  for (const TColor color : {clRed, clGreen, clBlue}) Combo->SelectColor(color, String(), false);
  ASSERT_EQ(P()->MRUColors()->Count(), 2);
  EXPECT_EQ(P()->MRUColors()->Items(0)->Color(), clBlue);
  EXPECT_EQ(P()->MRUColors()->Items(1)->Color(), clGreen);
  EXPECT_EQ(P()->ListCount(), 54);
  EXPECT_EQ(P()->GetListText(0), L"clBlue");
  EXPECT_EQ(added, 3);
  EXPECT_EQ(dropped, 1);
  // A colour already in the MRU moves to the top; a colour in no list is not added.
  EXPECT_EQ(P()->AddMRUColor(clGreen), 1);
  EXPECT_EQ(P()->MRUColors()->Items(0)->Color(), clGreen);
  EXPECT_EQ(P()->AddMRUColor(0x123456), 0);
}

TEST_F(TColorComboFixture, AddingAListedColourAddsNothing) {
  const int count = P()->Items()->Count();
  EXPECT_EQ(P()->Items()->AddColor(clRed, L"again"), nullptr);
  EXPECT_EQ(P()->Items()->Count(), count);
}

// The console's subtitle window clears the items and adds its 18 colours.
TEST_F(TColorComboFixture, TheConsolesEighteenColours) {
  const TColor colors[] = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal,    clGray,    clSilver,
                           clRed,   clLime,   clYellow, clBlue, clFuchsia, clAqua, clWhite, clSkyBlue, clCream};
  TcxColorComboBoxItems* items = P()->GetItems();
  items->Clear();
  for (const TColor color : colors) items->AddColor(color, ColorToString(color));
  EXPECT_EQ(P()->ListCount(), 18);
  EXPECT_EQ(P()->GetListText(16), L"clSkyBlue");
  Combo->SetText(L"clCream");
  EXPECT_EQ(Combo->ColorValue(), clCream);
  EXPECT_EQ(Combo->ItemIndex(), 17);
}

TEST_F(TColorComboFixture, AllowSelectColorShowsTheDialogButton) {
  ASSERT_EQ(P()->Buttons()->Count(), 2);
  EXPECT_FALSE(P()->Buttons()->Items(1)->Visible());
  EXPECT_EQ(P()->Buttons()->Items(1)->Kind(), bkEllipsis);
  P()->SetAllowSelectColor(true);
  EXPECT_TRUE(P()->Buttons()->Items(1)->Visible());
  // A custom choice with no dialog: the colour joins the custom colours and the MRU list.
  P()->SetColorDialogType(cxcdtCustom);
  struct TChooser : TObject {
    void Choose(TObject*, TColor& AColor, String& ADescription, bool&) {
      AColor = 0x3366CC;
      ADescription = L"brand";
    }
  } chooser;
  P()->OnSelectCustomColor = TcxSelectCustomColorEvent(&chooser, &TChooser::Choose);
  Combo->SelectCustomColor();
  EXPECT_EQ(P()->CustomColors()->Count(), 1);
  EXPECT_EQ(P()->Items()->Items(0)->Color(), 0x3366CC);
  EXPECT_EQ(P()->MRUColors()->Items(0)->Color(), 0x3366CC);
  EXPECT_EQ(Combo->ColorValue(), 0x3366CC);
}

TEST_F(TColorComboFixture, TheEditorAndItsOpenList) {
  P()->SetMaxMRUColors(2);
  Combo->SelectColor(clNavy, String(), false);
  Combo->SelectColor(clRed, String(), false);
  Combo->SetColorValue(clRed);
  Form->Show();
  SetForegroundWindow(Form->Handle());
  Combo->SetFocus();
  test_support::PumpFor(100);
  test_support::Type({VK_F4});
  test_support::PumpFor(150);
  ASSERT_TRUE(Combo->DroppedDown());
  RECT f{};
  GetWindowRect(Form->Handle(), &f);
  HDC screen = GetDC(nullptr);
  const vamire_test::Capture cap = vamire_test::CaptureDC(screen, f.left, f.top, 300, 260);
  ReleaseDC(nullptr, screen);
  const std::wstring prefix = vamire_test::InThemedPrefix() ? L"themed" : L"plain";
  EXPECT_TRUE(cap.SavePng(L"editors_colorcombo_" + prefix + L".png"));
  test_support::Type({VK_ESCAPE});
  // The editor's own box shows the value's colour.
  auto* info = dynamic_cast<TcxCustomColorComboBoxViewInfo*>(Combo->EditViewInfo());
  ASSERT_NE(info, nullptr) << std::string(Combo->EditViewInfo()->ClassName().begin(), Combo->EditViewInfo()->ClassName().end());
  const TRect box = info->ColorBoxRect;
  ASSERT_GT(box.Right - box.Left, 4);
  test_support::PumpFor(100);
  const vamire_test::Capture editor = vamire_test::CaptureClient(Combo->Handle());
  EXPECT_TRUE(editor.SavePng(L"editors_colorcombo_editor_" + prefix + L".png"));
  EXPECT_EQ(editor.At((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2), 0xFF0000u);
}

// The console's subtitle window: the list refilled, then its stored colour
// chosen by name while the focus is elsewhere. The editor shows that colour
// and its name at once, enabled or not, never the text for no colour.
TEST_F(TColorComboFixture, AColourChosenByNameShowsItsBoxAndNameWithoutTheFocus) {
  TEdit* other = new TEdit(Form);
  other->SetParent(Form);
  other->SetBounds(10, 60, 120, 21);
  Form->Show();
  SetForegroundWindow(Form->Handle());
  other->SetFocus();
  test_support::PumpFor(50);
  struct TCase {
    const wchar_t* Name;
    TColor Color;
    bool Enabled;
  };
  for (const TCase& c : {TCase{L"clWhite", clWhite, true}, TCase{L"clRed", clRed, true},
                         TCase{L"clSkyBlue", clSkyBlue, false}}) {
    SCOPED_TRACE(UTF8Encode(c.Name));
    Combo->SetEnabled(true);
    TcxColorComboBoxItems* items = P()->GetItems();
    items->BeginUpdate();
    items->Clear();
    for (const TColor color : {clBlack, clRed, clWhite, clSkyBlue}) items->AddColor(color, ColorToString(color));
    items->EndUpdate();
    Combo->SetText(c.Name);
    Combo->SetEnabled(c.Enabled);
    test_support::PumpFor(50);
    ASSERT_FALSE(Combo->Focused());
    auto* info = dynamic_cast<TcxCustomColorComboBoxViewInfo*>(Combo->EditViewInfo());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->DisplayText, c.Name);
    EXPECT_EQ(info->ColorBoxColor, c.Color);
    const TRect box = info->ColorBoxRect;
    ASSERT_GT(box.Right - box.Left, 4);
    RedrawWindow(Combo->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    test_support::PumpFor(50);
    const vamire_test::Capture editor = vamire_test::CaptureClient(Combo->Handle());
    const std::wstring prefix = vamire_test::InThemedPrefix() ? L"themed" : L"plain";
    EXPECT_TRUE(editor.SavePng(L"editors_colorcombo_named_" + std::wstring(c.Name) + L"_" + prefix + L".png"));
    const uint32_t bgr = uint32_t(ColorToRGB(c.Color));
    const uint32_t rgb = (bgr & 0xFFu) << 16 | (bgr & 0xFF00u) | (bgr >> 16 & 0xFFu);
    EXPECT_EQ(editor.At((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2), rgb);
  }
}

// A square of one colour in a black frame, for a button glyph (the frame's
// corner is the glyph's transparent colour).
TBitmap* SolidBitmap(int ASize, TColor AColor) {
  auto* bitmap = new TBitmap;
  bitmap->SetSize(ASize, ASize);
  bitmap->Canvas()->Brush()->SetColor(clBlack);
  bitmap->Canvas()->FillRect(TRect{0, 0, ASize, ASize});
  bitmap->Canvas()->Brush()->SetColor(AColor);
  bitmap->Canvas()->FillRect(TRect{1, 1, ASize - 1, ASize - 1});
  return bitmap;
}

uint32_t Rgb(TColor AColor) {
  const uint32_t bgr = uint32_t(ColorToRGB(AColor));
  return (bgr & 0xFFu) << 16 | (bgr & 0xFF00u) | (bgr >> 16 & 0xFFu);
}

// The dialog button is the glyph button while it shows: a glyph given then
// is drawn on it, the drop-down button keeps its arrow, and each button
// falls back to its own kind without a glyph; hidden again, the glyph goes
// back to the drop-down button.
TEST_F(TColorComboFixture, TheDialogButtonTakesTheGlyphWhileItShows) {
  Form->Show();
  test_support::PumpFor(50);
  TcxEditButtons* buttons = P()->Buttons();
  const std::unique_ptr<TBitmap> glyph(SolidBitmap(10, clRed));
  const std::unique_ptr<TBitmap> none(new TBitmap);
  struct TStep {
    const char* Name;
    std::function<void()> Do;
    int GlyphButton;
    TcxEditButtonKind DropDown, Dialog;
    bool DialogShown;
  };
  const TStep steps[] = {
      {"as made", [] {}, 0, bkDown, bkEllipsis, false},
      {"allowed", [&] { P()->SetAllowSelectColor(true); }, 1, bkDown, bkEllipsis, true},
      {"a glyph given", [&] { P()->SetButtonGlyph(glyph.get()); }, 1, bkDown, bkGlyph, true},
      {"the glyph cleared", [&] { P()->SetButtonGlyph(none.get()); }, 1, bkDown, bkEllipsis, true},
      {"given again", [&] { P()->SetButtonGlyph(glyph.get()); }, 1, bkDown, bkGlyph, true},
      {"not allowed", [&] { P()->SetAllowSelectColor(false); }, 0, bkGlyph, bkDown, false},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Name);
    step.Do();
    test_support::PumpFor(30);
    EXPECT_EQ(P()->GlyphButtonIndex(), step.GlyphButton);
    EXPECT_EQ(buttons->Items(0)->Kind(), step.DropDown);
    if (step.DialogShown) {
      EXPECT_EQ(buttons->Items(1)->Kind(), step.Dialog);
    }
    EXPECT_EQ(buttons->Items(1)->Visible(), step.DialogShown);
    // The red glyph shows on the glyph button only.
    RedrawWindow(Combo->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    test_support::PumpFor(30);
    const vamire_test::Capture editor = vamire_test::CaptureClient(Combo->Handle());
    TcxCustomEditViewInfo* info = Combo->EditViewInfo();
    for (int i = 0; i < info->ButtonCount(); ++i) {
      const TRect r = info->Button(i)->VisibleBounds;
      if (r.Right <= r.Left) continue;
      size_t red = 0;
      for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) red += editor.At(x, y) == Rgb(clRed);
      const bool glyphShown = buttons->Items(i)->Kind() == bkGlyph;
      EXPECT_EQ(red > 0, glyphShown) << "button " << i;
    }
    if (std::string(step.Name) == "a glyph given") {
      EXPECT_TRUE(editor.SavePng(std::wstring(L"editors_colorcombo_dialog_glyph_") +
                                 (vamire_test::InThemedPrefix() ? L"themed" : L"plain") + L".png"));
    }
  }
}

// The real pointer on the dialog button runs the colour dialog, the editor
// counting as focused while it is open. A cancel changes nothing and reports
// the close as a cancel (3); a chosen colour joins the custom and the MRU
// colours, becomes the value and reports the close as accepted (4). A colour
// handed back for the list as it is only moves the row to it.
TEST_F(TColorComboFixture, TheColourDialogClosesAsCancelledOrAccepted) {
  P()->SetAllowSelectColor(true);
  std::vector<int> reasons;
  struct TReasons : TObject {
    std::vector<int>* Log;
    void Closed(TObject*, int AReason) { Log->push_back(AReason); }
  } closes;
  closes.Log = &reasons;
  P()->OnClosePopup = TcxEditClosePopupEvent(&closes, &TReasons::Closed);
  Combo->SetColorValue(clRed);
  Form->Show();
  SetForegroundWindow(Form->Handle());
  Combo->SetFocus();
  test_support::PumpFor(80);
  auto clickDialogButton = [&] {
    const TRect r = Combo->EditViewInfo()->Button(1)->VisibleBounds;
    ASSERT_GT(r.Right - r.Left, 2);
    const TPoint at = Combo->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    pointer_test::MoveTo(at);
    pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
    pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
  };
  const TColor chosen = 0x3366CC;
  struct TCase {
    const char* Name;
    int Answer;
    TColor Given;
    bool AddToList;
    std::vector<int> Reasons;
    TColor Value;
    int CustomColors;
  };
  const TCase cases[] = {
      {"cancelled", IDCANCEL, chosen, true, {3}, clRed, 0},
      {"a new colour", IDOK, chosen, true, {4}, chosen, 1},
      {"a listed colour not added", IDOK, clNavy, false, {4}, clNavy, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    reasons.clear();
    struct TChooser : TObject {
      bool AddToList = true;
      void Choose(TObject*, TColor&, String&, bool& AAddToList) { AAddToList = AddToList; }
    } chooser;
    chooser.AddToList = c.AddToList;
    P()->OnSelectCustomColor = TcxSelectCustomColorEvent(&chooser, &TChooser::Choose);
    bool focusedMeanwhile = false;
    {
      TDialogAnswerScope answers;
      answers.Expect(dkColor, [&](TDialogRequest& ARequest) {
        focusedMeanwhile = Combo->Focused();
        ARequest.Values.Color = COLORREF(ColorToRGB(c.Given));
        return c.Answer;
      });
      clickDialogButton();
      test_support::PumpFor(50);
      EXPECT_EQ(answers.Pending(), 0u) << "the dialog ran";
    }
    EXPECT_TRUE(focusedMeanwhile);
    EXPECT_EQ(reasons, c.Reasons);
    EXPECT_EQ(Combo->ColorValue(), c.Value);
    EXPECT_EQ(P()->CustomColors()->Count(), c.CustomColors);
    if (c.Answer == IDOK) {
      ASSERT_GT(P()->MRUColors()->Count(), 0);
      EXPECT_EQ(P()->MRUColors()->Items(0)->Color(), c.Value);
      EXPECT_EQ(Combo->ItemIndex(), 0) << "the row of the colour's MRU entry";
    }
  }
  EXPECT_EQ(P()->Items()->Items(0)->Color(), chosen) << "the custom colour heads the list";
}

// A colour taken from the list with the keys alone joins the MRU colours
// when the editor is left; a colour given by its text that is in no list
// joins the custom colours and the MRU colours at once.
TEST_F(TColorComboFixture, ChosenAndTypedColoursJoinTheMruColours) {
  TEdit* other = new TEdit(Form);
  other->SetParent(Form);
  other->SetBounds(10, 60, 120, 21);
  Combo->SetColorValue(clRed);
  Form->Show();
  SetForegroundWindow(Form->Handle());
  Combo->SetFocus();
  test_support::PumpFor(80);
  ASSERT_EQ(P()->MRUColors()->Count(), 0);
  test_support::Type({VK_DOWN});
  test_support::PumpFor(30);
  const TColor picked = Combo->ColorValue();
  EXPECT_NE(picked, clRed) << "another row";
  EXPECT_EQ(P()->MRUColors()->Count(), 0) << "not while the editor has the focus";
  test_support::Type({VK_TAB});
  test_support::PumpFor(50);
  ASSERT_FALSE(Combo->Focused());
  ASSERT_EQ(P()->MRUColors()->Count(), 1) << "left with a row chosen";
  EXPECT_EQ(P()->MRUColors()->Items(0)->Color(), picked);

  Combo->SetText(L"$123456");
  EXPECT_EQ(Combo->ColorValue(), TColor(0x123456));
  ASSERT_EQ(P()->CustomColors()->Count(), 1);
  EXPECT_EQ(P()->CustomColors()->Items(0)->Color(), TColor(0x123456));
  EXPECT_EQ(P()->MRUColors()->Items(0)->Color(), TColor(0x123456));
}

}  // namespace
