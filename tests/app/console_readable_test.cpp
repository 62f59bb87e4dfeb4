// Every text of the console reads on the ground it is drawn on, in every
// skin and both languages, on every page of every window: a value typed into
// a field, the text of a combo box, list or push button against that
// control's own ground, a label against its parent's; a disabled label stays
// visible but fainter than the enabled ones beside it. A runtime push button
// wears the skin's face, not the system's, a runtime group box's frame
// stays a quiet line between its ground and its text, the special-shape
// window's warning stays red, and the English console's hints are English.
// Every list the operator can open is opened and read row by row. A
// runtime field takes the skin's editor ground, enabled or disabled, of one
// piece with its window, never the system's light box, and disabled its text
// stays visible but fainter than an enabled field's; so along the operator's
// own path too (the skin stored, the communication window opened by its
// button, the serial mode chosen) and with every runtime field disabled.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Buttons.h"
#include "ConsoleGallery.h"
#include "StdCtrls.h"
#include "StdLists.h"
#include "Unit16.h"
#include "Unit2.h"
#include "cxDropDownEdit_combo_win.h"
#include "cxGraphics_win.h"
#include "cxLookAndFeelPainters_win.h"
#include "cxLookAndFeels.h"
#include "cxMemo_win.h"
#include "cxPC_win.h"
#include "cxTextEditLookup_win.h"
#include "cxTextEdit_control_win.h"
#include "dxSkinsDefaultPainters_win.h"
#include "dxSkinsLookAndFeelPainter.h"
#include "OperatorInput.h"
#include "support/GroundCheck.h"

namespace {

using namespace app_test;

std::string NameOf(TCustomForm* form, TControl* c) {
  return UTF8Encode(form->ClassName() + L"." + c->Name() + L" (" + c->ClassName() + L")");
}

bool IsRuntimeButton(TControl* c) { return dynamic_cast<TButton*>(c) && !dynamic_cast<TcxCustomButton*>(c); }

// The edit inside a toolkit editor, drawn as its editor says; a toolkit
// group box is an editor too, but what is placed in it is not its inner edit.
bool IsInnerControl(TControl* c) {
  auto* container = dynamic_cast<TcxContainer*>(c->Parent());
  return container && container->InnerControl() == c;
}

// A single-line field of the runtime's own (an edit, a labelled or masked one).
bool IsRuntimeField(TControl* c) {
  return dynamic_cast<TCustomEdit*>(c) && !dynamic_cast<TCustomMemo*>(c) && !IsInnerControl(c);
}

// The ground the skin gives a field, enabled or not; a skin that names
// none leaves the window's ground to a disabled field, the system's to an
// enabled one.
uint32_t SkinFieldGround(const TdxSkinLookAndFeelPainter* skin, bool disabled, TCustomForm* form) {
  const TColor ground = skin->GetEditorBackgroundColor(disabled);
  if (ground != clDefault && ground != clNone) return Rgb(ground);
  return Rgb(disabled ? form->Color() : clWindow);
}
double EnabledFieldContrast(const TdxSkinLookAndFeelPainter* skin, TCustomForm* form) {
  const TColor text = skin->GetEditorTextColor(false);
  return test_support::ContrastRatio(Rgb(text == clDefault || text == clNone ? clWindowText : text),
                                     SkinFieldGround(skin, false, form));
}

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
      if (IsInnerControl(c)) continue;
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
    if (!Showing(c) || IsInnerControl(c)) continue;
    const RECT bounds = OnCapture(c, form->Handle());
    if (skin && IsRuntimeField(c)) {
      const RECT client = ClientOnCapture(static_cast<TWinControl*>(c)->Handle(), form->Handle());
      const uint32_t shown = test_support::Commonest(capture, client).first;
      const uint32_t wanted = SkinFieldGround(skin, !c->Enabled(), form);
      EXPECT_TRUE(test_support::SameShade(shown, wanted))
          << NameOf(form, c) << (c->Enabled() ? "" : " disabled,") << " shows the ground " << std::hex << shown
          << ", the skin's field is " << wanted << std::dec;
    }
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
    if (skin && IsRuntimeField(c) && !c->Enabled()) {
      EXPECT_LT(look.Contrast, EnabledFieldContrast(skin, form))
          << NameOf(form, c) << " disabled reads as clearly as an enabled field";
    }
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
    for (int wait = 0; wait < 500 && !(list = OpenList(c)); ++wait) test_support::PumpFor(20);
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
// (once when it has none) and checks each capture, and opens the lists shown
// unless `lists` is false; the capture as shown is saved as `prefix`_...png.
void CheckEveryPage(TCustomForm* form, const TdxSkinLookAndFeelPainter* skin, const String& skinName, bool english,
                    bool lists = true, const String& prefix = L"readable") {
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
      EXPECT_TRUE(capture.SavePng(prefix + L"_" + skinName + L"_" + form->ClassName() + (english ? L"_en" : L"_zh") +
                                  L".png"));
    }
    CheckCapture(capture, form, skin);
    if (lists) CheckOpenedLists(form, opened, skinName, english);
  }
  for (const auto& [pc, sheet] : first) pc->SetActivePage(sheet);
}

bool HasChinese(const String& text) {
  for (wchar_t ch : text)
    if (ch >= 0x4E00 && ch <= 0x9FFF) return true;
  return false;
}

// A case for each skin and language (the suite's limit holds a few of them,
// not all fourteen, on a loaded machine).
class ConsoleReadableTest : public testing::TestWithParam<std::tuple<int, int>> {};

// The skin chosen in the list "换肤" as the operator chooses it; every
// window but the start-up picture and the subtitles (the operator's own
// colours) shown in turn, every page of it in front, a value in every field.
TEST_P(ConsoleReadableTest, EveryTextReadsOnItsOwnGroundOnEveryPage) {
  const int skinIndex = std::get<0>(GetParam());
  const bool english = std::get<1>(GetParam()) == 1;
  TConsoleWindows console(english);
  ASSERT_TRUE(console.Made());
  const std::vector<TCustomForm*>& made = console.Windows;
  auto* main = dynamic_cast<TForm1*>(made[1]);
  ASSERT_NE(main, nullptr);
  main->SetDebugMode(true);
  main->UpdateControlStates();
  TypeValues(made);
  // The hints are the same in every skin: read once.
  if (english && skinIndex == 0) {
    for (int i = 0; i < main->ComponentCount(); ++i) {
      TComponent* c = main->Components(i);
      const String hint = dynamic_cast<TControl*>(c)    ? static_cast<TControl*>(c)->Hint()
                          : dynamic_cast<TMenuItem*>(c) ? static_cast<TMenuItem*>(c)->Hint()
                                                        : String();
      EXPECT_FALSE(HasChinese(hint)) << UTF8Encode(c->Name()) << "'s hint is " << UTF8Encode(hint);
    }
  }
  TStrings* skins = main->cbbSkin->Properties()->Items();
  ASSERT_EQ(skins->Count(), app_test::SkinCount);
  const String skinName = skins->Strings(skinIndex);
  SCOPED_TRACE(UTF8Encode(skinName));
  ChooseSkinWithKeys(main, skinIndex);
  ASSERT_EQ(main->cbbSkin->ItemIndex(), skinIndex);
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

INSTANTIATE_TEST_SUITE_P(SkinsAndLanguages, ConsoleReadableTest,
                         app_test::EverySkinInBothLanguages(), app_test::SkinAndLanguageName);

// Serves the windows until `done` holds, for at most 10 s.
template <class F>
bool ServeUntil(F done) {
  const DWORD start = GetTickCount();
  while (!done() && GetTickCount() - start < 10000) test_support::PumpFor(20);
  return done();
}

// The operator's path: the skin stored in cfg.ini, the wireless link stored
// so the address and port fields open enabled; the communication window
// opened by its button on the upper page "功能配置", the serial mode clicked,
// which disables the two fields. Then every runtime field of every window
// disabled, each window shown page by page. Captured
// ("disabled_Black_TForm2_zh.png", "disabled_Black_TForm1_zh.png").
class ConsoleDisabledFieldsTest : public testing::TestWithParam<std::tuple<const wchar_t*, int>> {};

TEST_P(ConsoleDisabledFieldsTest, DisabledRuntimeFieldsWearTheStoredSkinsDisabledEditorColours) {
  const String skinName = std::get<0>(GetParam());
  const bool english = std::get<1>(GetParam()) == 1;
  StartUnitsOnce();  // the skin file's reader
  TStringList names;
  ASSERT_TRUE(ReadSkinNames(VAMIRE_ALL_SKINS_FILE, &names, false));
  const int stored = names.IndexOf(skinName);
  ASSERT_GE(stored, 0);
  TConsoleWindows console(english, {{{L"SkinName", L"Skin"}, IntToStr(stored)}, {{L"setting", L"serialCtrl"}, L"0"}});
  ASSERT_TRUE(console.Made());
  const std::vector<TCustomForm*>& made = console.Windows;
  auto* main = dynamic_cast<TForm1*>(made[1]);
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(main->cbbSkin->ItemIndex(), stored);
  TcxLookAndFeel look(nullptr);
  look.SetNativeStyle(false);
  const auto* skin = dynamic_cast<const TdxSkinLookAndFeelPainter*>(look.Painter());
  ASSERT_NE(skin, nullptr);
  TypeValues(made);

  auto* config = dynamic_cast<TcxTabSheet*>(main->FindComponent(L"tsConfig"));
  auto* button = dynamic_cast<TControl*>(main->FindComponent(L"BitBtn16"));
  auto* comm = MadeForm<TForm2>(made);
  ASSERT_TRUE(config && button && comm);
  main->cxPageControl1->SetActivePage(config);
  SetForegroundWindow(main->Handle());
  ASSERT_TRUE(ServeUntil([&] { return Showing(button); }));
  ClickAt(button, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(ServeUntil([&] { return comm->HandleAllocated() && IsWindowVisible(comm->Handle()) != FALSE; }))
      << "the communication window did not open";
  ASSERT_TRUE(comm->rbRemote->Checked());
  ASSERT_TRUE(comm->EditIP->Enabled() && comm->EditPort->Enabled());
  SetForegroundWindow(comm->Handle());
  ClickAt(comm->rbSerial, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(ServeUntil([&] { return !comm->EditIP->Enabled() && !comm->EditPort->Enabled(); }))
      << "the serial mode left the address fields enabled";
  CheckEveryPage(comm, skin, skinName, english, false, L"disabled");
  comm->Hide();
  CheckEveryPage(main, skin, skinName, english, false, L"disabled");

  // The maintenance pages' fields too.
  main->SetDebugMode(true);
  main->UpdateControlStates();
  for (TCustomForm* form : made) {
    const String name = form->ClassName();
    if (form == made.front() || name == L"TForm19" || name == L"TfrmLEDDisplay" || name == L"TForm10") continue;
    std::vector<TControl*> all;
    Walk(form, all);
    bool any = false;
    for (TControl* c : all) {
      if (!IsRuntimeField(c) || !c->Enabled()) continue;
      c->SetEnabled(false);
      any = true;
    }
    if (!any) continue;
    SCOPED_TRACE(UTF8Encode(name) + " with every runtime field disabled");
    if (form != main) form->Show();
    CheckEveryPage(form, skin, skinName, english, false, L"alldisabled");
    if (form != main) form->Hide();
  }
}

INSTANTIATE_TEST_SUITE_P(StoredSkins, ConsoleDisabledFieldsTest,
                         testing::Combine(testing::Values(L"Black", L"Silver"), testing::Values(0, 1)),
                         [](const testing::TestParamInfo<std::tuple<const wchar_t*, int>>& info) {
                           return UTF8Encode(String(std::get<0>(info.param))) +
                                  (std::get<1>(info.param) ? "English" : "Chinese");
                         });

}  // namespace
