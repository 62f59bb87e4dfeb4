// Every text of the console reads on the ground it is drawn on, in every
// skin and both languages, on every page of every window: a value typed into
// a field, the text of a combo box, list or push button against that
// control's own ground, a label against its parent's; a disabled label stays
// visible but fainter than the enabled ones beside it. A runtime push button
// wears the skin's face, not the system's, a runtime group box's frame
// stays a quiet line between its ground and its text, the special-shape
// window's warning stays red, and the English console's hints are English.
// Every list the operator can open is opened and read row by row.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Buttons.h"
#include "ConsoleGallery.h"
#include "StdCtrls.h"
#include "StdLists.h"
#include "Unit16.h"
#include "cxDropDownEdit_combo_win.h"
#include "cxGraphics_win.h"
#include "cxLookAndFeelPainters_win.h"
#include "cxLookAndFeels.h"
#include "cxMemo_win.h"
#include "cxPC_win.h"
#include "cxTextEditLookup_win.h"
#include "cxTextEdit_control_win.h"
#include "dxSkinsLookAndFeelPainter.h"
#include "support/GroundCheck.h"

namespace {

using namespace app_test;

std::string NameOf(TCustomForm* form, TControl* c) {
  return UTF8Encode(form->ClassName() + L"." + c->Name() + L" (" + c->ClassName() + L")");
}

bool IsRuntimeButton(TControl* c) { return dynamic_cast<TButton*>(c) && !dynamic_cast<TcxCustomButton*>(c); }

// Where the text of a control with a ground of its own lies: inside the
// frame of a field, list or combo box (left of a combo box's arrow), inside
// a runtime push button's edge; empty for one that shows no text.
RECT OwnGroundTextArea(TControl* c, RECT r) {
  const bool combo = dynamic_cast<TCustomComboBox*>(c) || dynamic_cast<TcxCustomComboBox*>(c);
  auto* list = dynamic_cast<TCustomListBox*>(c);
  const bool field = dynamic_cast<TCustomEdit*>(c) || dynamic_cast<TcxCustomTextEdit*>(c);
  if (IsRuntimeButton(c)) {
    if (Trim(c->Caption()).empty()) return RECT{};
    return RECT{r.left + 4, r.top + 4, r.right - 4, r.bottom - 4};
  }
  if (list && list->Items()->Count() == 0) return RECT{};
  if ((combo || field) && Trim(c->Text()).empty()) return RECT{};
  if (combo) return RECT{r.left + 3, r.top + 3, r.right - 20, r.bottom - 3};
  if (field || list) return RECT{r.left + 3, r.top + 3, r.right - 3, r.bottom - 3};
  return RECT{};
}

bool IsLabel(TControl* c) { return dynamic_cast<TCustomLabel*>(c) || dynamic_cast<TcxLabel*>(c); }

// A value in every empty field the operator may type into: the runtime's
// edits and the toolkit's text and mask edits (not combo boxes, whose
// change handlers act).
void TypeValues(const std::vector<TCustomForm*>& made) {
  for (TCustomForm* form : made) {
    std::vector<TControl*> all;
    Walk(form, all);
    for (TControl* c : all) {
      if (dynamic_cast<TcxCustomEdit*>(c->Parent())) continue;  // a toolkit editor's inner edit
      const bool field = (dynamic_cast<TCustomEdit*>(c) && !dynamic_cast<TCustomMemo*>(c)) ||
                         (dynamic_cast<TcxCustomTextEdit*>(c) && !dynamic_cast<TcxCustomComboBox*>(c) &&
                          !dynamic_cast<TcxCustomMemo*>(c));
      if (field && c->Text().empty()) c->SetText(L"88");
    }
  }
}

// The checks of one capture of `form` with one page of each page control in
// front; `skin` is the skin painter in force, or null without a skin.
void CheckCapture(const vamire_test::Capture& capture, TCustomForm* form, const TdxSkinLookAndFeelPainter* skin) {
  std::vector<TControl*> controls;
  Walk(form, controls);
  double faintestLabel = std::numeric_limits<double>::infinity();
  std::vector<std::pair<TControl*, double>> disabledLabels;
  for (TControl* c : controls) {
    if (!Showing(c) || dynamic_cast<TcxCustomEdit*>(c->Parent())) continue;
    const RECT bounds = OnCapture(c, form->Handle());
    RECT area = TextArea(c, bounds);
    if (area.right <= area.left || area.bottom <= area.top) {
      area = OwnGroundTextArea(c, bounds);
      // The field with the focus shows its text selected, in the system's colours.
      auto* win = dynamic_cast<TWinControl*>(c);
      const HWND focus = GetFocus();
      if (!IsRuntimeButton(c) && win && win->HandleAllocated() && (win->Handle() == focus || IsChild(win->Handle(), focus)))
        continue;
    }
    if (area.right <= area.left || area.bottom <= area.top) continue;
    // A swatch, or the pointer label on the sub-picture preview.
    if (!OnGround(c) && dynamic_cast<TCustomLabel*>(c) && c->Color() != form->Color()) continue;
    const test_support::TTextLook look = test_support::ReadText(capture, area);
    const bool enabled = c->Enabled() && c->Parent()->Enabled();
    EXPECT_GE(look.Contrast, enabled ? 4.5 : 2.0)
        << NameOf(form, c) << (enabled ? " reads poorly: " : " disabled, is hardly seen: ") << look.Contrast
        << ":1, text " << std::hex << look.Text << " on " << look.Ground << std::dec;
    if (IsLabel(c) && enabled) faintestLabel = std::min(faintestLabel, look.Contrast);
    if (IsLabel(c) && !enabled) disabledLabels.emplace_back(c, look.Contrast);
    // A runtime push button wears the skin's face, not the system's light one.
    if (skin && IsRuntimeButton(c)) {
      const uint32_t shown = test_support::Commonest(capture, bounds).first;
      EXPECT_FALSE(test_support::SameShade(shown, Rgb(clBtnFace)))
          << NameOf(form, c) << " keeps the system's face " << std::hex << shown << std::dec;
    }
    // An etched frame: its two lines lie between the box's ground and its
    // text, never brighter or darker than both.
    if (skin && dynamic_cast<TGroupBox*>(c)) {
      const uint32_t ground = test_support::Commonest(capture, RECT{bounds.left + 4, area.bottom, bounds.right - 4,
                                                                    bounds.bottom - 4}).first;
      const double lg = test_support::Luminance(ground), lt = test_support::Luminance(Rgb(c->Font()->Color()));
      const int y = (bounds.top + bounds.bottom) / 2;
      for (int x : {int(bounds.left), int(bounds.left) + 1}) {
        const uint32_t line = capture.At(x, y);
        const double l = test_support::Luminance(line);
        EXPECT_TRUE(l >= std::min(lg, lt) - 0.01 && l <= std::max(lg, lt) + 0.01)
            << NameOf(form, c) << "'s frame is drawn in " << std::hex << line << " on " << ground << std::dec;
      }
    }
  }
  for (const auto& [c, contrast] : disabledLabels)
    EXPECT_LT(contrast, faintestLabel) << NameOf(form, c) << " disabled reads as clearly as an enabled label";
  // The special-shape window's warning is red, in either language.
  if (auto* shape = dynamic_cast<TForm16*>(form)) {
    for (TControl* warning : {static_cast<TControl*>(shape->Label20), static_cast<TControl*>(shape->LabelEn)}) {
      if (!Showing(warning)) continue;
      const uint32_t text = test_support::ReadText(capture, OnCapture(warning, form->Handle())).Text;
      const int r = int(text >> 16 & 0xFF), g = int(text >> 8 & 0xFF), b = int(text & 0xFF);
      EXPECT_TRUE(r >= g + 0x60 && r >= b + 0x60) << "the warning is drawn in " << std::hex << text;
    }
  }
}

// The list window of a combo box while it is open, or null.
HWND OpenList(TControl* c) {
  if (auto* combo = dynamic_cast<TcxCustomComboBox*>(c)) {
    IcxTextEditLookupData* lookup = combo->DroppedDown() ? combo->GetLookupData() : nullptr;
    TcxCustomEditListBox* list = lookup ? lookup->GetListControl() : nullptr;
    return list && list->HandleAllocated() && IsWindowVisible(list->Handle()) ? list->Handle() : nullptr;
  }
  auto* combo = dynamic_cast<TCustomComboBox*>(c);
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  if (!combo || !combo->HandleAllocated() || !GetComboBoxInfo(combo->Handle(), &info)) return nullptr;
  return IsWindowVisible(info.hwndList) ? info.hwndList : nullptr;
}

// More than none when the combo box holds items.
int ItemCount(TControl* c) {
  if (auto* combo = dynamic_cast<TcxCustomComboBox*>(c)) {
    IcxTextEditLookupData* lookup = combo->GetLookupData();
    return lookup && !lookup->IsEmpty() ? 1 : 0;
  }
  return static_cast<TCustomComboBox*>(c)->Items()->Count();
}

// The text of row `index` of the open list of `c`.
String ItemText(TControl* c, HWND list, int index) {
  if (auto* combo = dynamic_cast<TcxCustomComboBox*>(c)) {
    String text;
    if (IcxTextEditLookupData* lookup = combo->GetLookupData()) lookup->GetKeyText(Variant(index), text);
    return text;
  }
  std::wstring text(size_t(std::max<LRESULT>(0, SendMessageW(list, LB_GETTEXTLEN, WPARAM(index), 0))) + 1, L'\0');
  text.resize(size_t(std::max<LRESULT>(0, SendMessageW(list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data())))));
  return text;
}

// Every combo box of `form` shown on the page in front that the operator can
// open is opened with F4 and each row its list shows is read on the list's
// ground, the highlighted row in its own colours too. `opened` keeps those
// of the form already read, on another page.
void CheckOpenedLists(TCustomForm* form, std::set<TControl*>& opened, const String& skinName, bool english) {
  std::vector<TControl*> controls;
  Walk(form, controls);
  for (TControl* c : controls) {
    const bool combo = dynamic_cast<TcxCustomComboBox*>(c) || dynamic_cast<TCustomComboBox*>(c);
    if (!combo || !Showing(c) || !c->Enabled() || !c->Parent()->Enabled() || ItemCount(c) == 0 || opened.count(c))
      continue;
    opened.insert(c);
    SCOPED_TRACE(NameOf(form, c) + " opened");
    SetForegroundWindow(form->Handle());
    static_cast<TWinControl*>(c)->SetFocus();
    test_support::PumpFor(50);
    test_support::Type({VK_F4});
    HWND list = nullptr;
    for (int wait = 0; wait < 100 && !(list = OpenList(c)); ++wait) test_support::PumpFor(20);
    ASSERT_NE(list, nullptr) << "F4 opened no list";
    test_support::PumpFor(100);
    UpdateWindow(list);
    const vamire_test::Capture capture = vamire_test::CaptureWindow(list);
    if (skinName == L"Black" || skinName == L"Silver") {
      EXPECT_TRUE(capture.SavePng(L"list_" + skinName + L"_" + form->ClassName() + L"_" + c->Name() +
                                  (english ? L"_en" : L"_zh") + L".png"));
    }
    RECT client{};
    GetClientRect(list, &client);
    const int highlighted = int(SendMessageW(list, LB_GETCURSEL, 0, 0));
    const int count = int(SendMessageW(list, LB_GETCOUNT, 0, 0));
    int rows = 0;
    for (int i = int(SendMessageW(list, LB_GETTOPINDEX, 0, 0)); i < count; ++i) {
      RECT r{};
      SendMessageW(list, LB_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r));
      if (r.bottom > client.bottom) break;
      if (Trim(ItemText(c, list, i)).empty()) continue;
      ++rows;
      // Inside the focus frame the highlighted row may carry.
      const test_support::TTextLook look = test_support::ReadText(capture, RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1});
      EXPECT_GE(look.Contrast, 4.5) << "row " << i << (i == highlighted ? " (highlighted)" : "") << " reads poorly: "
                                    << look.Contrast << ":1, text " << std::hex << look.Text << " on " << look.Ground;
    }
    EXPECT_GT(rows, 0);
    if (auto* cx = dynamic_cast<TcxCustomComboBox*>(c)) {
      cx->SetDroppedDown(false);
    } else {
      static_cast<TCustomComboBox*>(c)->SetDroppedDown(false);
    }
    test_support::PumpFor(50);
  }
}

// Captures `form` once for each page of each of its page controls in front
// (once when it has none) and checks each capture, and opens the lists shown.
void CheckEveryPage(TCustomForm* form, const TdxSkinLookAndFeelPainter* skin, const String& skinName, bool english) {
  std::vector<TControl*> controls;
  Walk(form, controls);
  std::vector<std::pair<TcxPageControl*, int>> pages{{nullptr, -1}};
  for (TControl* c : controls)
    if (auto* pc = dynamic_cast<TcxPageControl*>(c); pc && Showing(pc))
      for (int i = 0; i < pc->PageCount(); ++i)
        if (pc->Pages(i)->TabVisible()) pages.emplace_back(pc, i);
  std::vector<std::pair<TcxPageControl*, TcxTabSheet*>> first;
  std::set<TControl*> opened;
  for (const auto& [pc, index] : pages) {
    if (!pc) continue;
    bool known = false;
    for (const auto& f : first) known = known || f.first == pc;
    if (!known) first.emplace_back(pc, pc->ActivePage());
  }
  for (const auto& [pc, index] : pages) {
    if (pc && pages.size() > 1 && pc->Pages(index) == pc->ActivePage() && index != 0) continue;
    if (pc) pc->SetActivePage(pc->Pages(index));
    SCOPED_TRACE(pc ? UTF8Encode(pc->Name() + L" page " + pc->Pages(index)->Caption()) : std::string("as shown"));
    SetForegroundWindow(form->Handle());
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    test_support::PumpFor(150);
    const vamire_test::Capture capture = vamire_test::CaptureWindow(form->Handle());
    if (!pc) {
      EXPECT_TRUE(capture.SavePng(L"readable_" + skinName + L"_" + form->ClassName() + (english ? L"_en" : L"_zh") +
                                  L".png"));
    }
    CheckCapture(capture, form, skin);
    CheckOpenedLists(form, opened, skinName, english);
  }
  for (const auto& [pc, sheet] : first) pc->SetActivePage(sheet);
}

bool HasChinese(const String& text) {
  for (wchar_t ch : text)
    if (ch >= 0x4E00 && ch <= 0x9FFF) return true;
  return false;
}

class ConsoleReadableTest : public testing::TestWithParam<int> {};

// Each skin chosen in the list "换肤" as the operator chooses it; every
// window but the start-up picture and the subtitles (the operator's own
// colours) shown in turn, every page of it in front, a value in every field.
TEST_P(ConsoleReadableTest, EveryTextReadsOnItsOwnGroundOnEveryPageInEverySkin) {
  const bool english = GetParam() == 1;
  TConsoleWindows console(english);
  ASSERT_TRUE(console.Made());
  const std::vector<TCustomForm*>& made = console.Windows;
  auto* main = dynamic_cast<TForm1*>(made[1]);
  ASSERT_NE(main, nullptr);
  main->SetDebugMode(true);
  main->UpdateControlStates();
  TypeValues(made);
  if (english) {
    for (int i = 0; i < main->ComponentCount(); ++i) {
      TComponent* c = main->Components(i);
      const String hint = dynamic_cast<TControl*>(c)    ? static_cast<TControl*>(c)->Hint()
                          : dynamic_cast<TMenuItem*>(c) ? static_cast<TMenuItem*>(c)->Hint()
                                                        : String();
      EXPECT_FALSE(HasChinese(hint)) << UTF8Encode(c->Name()) << "'s hint is " << UTF8Encode(hint);
    }
  }
  TStrings* skins = main->cbbSkin->Properties()->Items();
  ASSERT_EQ(skins->Count(), 7);
  for (int i = 0; i < skins->Count(); ++i) {
    const String skinName = skins->Strings(i);
    SCOPED_TRACE(UTF8Encode(skinName));
    ChooseSkinWithKeys(main, i);
    ASSERT_EQ(main->cbbSkin->ItemIndex(), i);
    TcxLookAndFeel look(nullptr);
    look.SetNativeStyle(false);
    const auto* skin = dynamic_cast<const TdxSkinLookAndFeelPainter*>(look.Painter());
    EXPECT_EQ(skin != nullptr, skinName != L"MoneyTwins");
    for (TCustomForm* form : made) {
      const String name = form->ClassName();
      if (form == made.front() || name == L"TForm19" || name == L"TfrmLEDDisplay") continue;
      SCOPED_TRACE(UTF8Encode(name));
      if (form != main) form->Show();
      // The mini panel keeps its own colours and the system's buttons in every skin.
      CheckEveryPage(form, name == L"TForm10" ? nullptr : skin, skinName, english);
      if (form != main) form->Hide();
      if (!IsWindowVisible(main->Handle())) main->Show();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ConsoleReadableTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) { return info.param ? "English" : "Chinese"; });

}  // namespace
