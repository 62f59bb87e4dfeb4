// The fields of the main window's Scene Switch and address pages, read back
// from the real window in every entry of the skin list (the skins and the
// plain look) and both languages: every field has the height and the value
// line of a runtime labelled edit, the kind the console's other windows are
// made of, so a slot's scene, hour and minute read as one row. A slot's
// fields wear one frame; the address page's toolkit fields wear one frame
// too, the skin's field line as the runtime's fields do under a skin.
// Each page is captured once a look ("fields_Black_tsSceneSwitch_en.png").
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ConsoleGallery.h"
#include "MainWindowFixture.h"
#include "cxLookAndFeelPainters_win.h"
#include "cxLookAndFeels.h"
#include "cxPC_win.h"
#include "support/GroundCheck.h"
#include "support/WindowCapture.h"

namespace {

using namespace app_test;

// What a field shows on a capture of its page control, read around its
// bounds: a column of pixels down its right end and a row across its left
// edge (each from the pixel outside it: its frame and where its ground
// begins), the rows its frame and ground take, and the rows of its value.
// The slots stand one pixel apart.
struct TFieldLook {
  std::vector<uint32_t> Column;
  std::vector<uint32_t> Row;
  int Height = 0;
  int TextTop = -1;
  int TextBottom = -1;
};

TFieldLook ReadField(const vamire_test::Capture& cap, const RECT& r) {
  TFieldLook look;
  const int x = int(r.right) - 3;
  const uint32_t page = cap.At(x, int(r.top) - 1);
  for (int y = int(r.top) - 1; y <= int(r.bottom); ++y) look.Column.push_back(cap.At(x, y));
  for (int y = int(r.top) - 1; y <= int(r.bottom); ++y) look.Height += cap.At(x, y) != page;
  const int middle = int(r.top + r.bottom) / 2;
  for (int dx = -1; dx < 3; ++dx) look.Row.push_back(cap.At(int(r.left) + dx, middle));
  // The value: the rows inside the frame where a pixel stands out from the field's ground.
  const RECT inside{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  const uint32_t ground = test_support::Commonest(cap, inside).first;
  for (LONG y = inside.top; y < inside.bottom; ++y)
    for (LONG xx = inside.left; xx < inside.right; ++xx)
      if (test_support::ContrastRatio(cap.At(int(xx), int(y)), ground) >= 3) {
        if (look.TextTop < 0) look.TextTop = int(y - r.top);
        look.TextBottom = int(y - r.top);
        break;
      }
  return look;
}

std::string Hex(const std::vector<uint32_t>& pixels) {
  std::string s;
  char buf[16];
  for (uint32_t p : pixels) {
    snprintf(buf, sizeof buf, " %06x", unsigned(p));
    s += buf;
  }
  return s;
}

// The fields of the two pages: each slot's scene, hour and minute; the
// serial number, row and column.
std::vector<TControl*> PageFields(TForm1* main, const wchar_t* page) {
  std::vector<String> names;
  if (String(page) == L"tsSceneSwitch") {
    for (int k = 1; k <= 8; ++k)
      for (const wchar_t* prefix : {L"lbledtS", L"lbledtT", L"edtM"}) names.push_back(prefix + IntToStr(k));
  } else {
    names = {L"cxtxtdt1", L"edtRow", L"edtCol"};
  }
  std::vector<TControl*> fields;
  for (const String& name : names) {
    auto* field = dynamic_cast<TControl*>(main->FindComponent(name));
    EXPECT_NE(field, nullptr) << UTF8Encode(name);
    if (field) fields.push_back(field);
  }
  return fields;
}

class MainWindowFieldsLookTest : public testing::TestWithParam<bool> {};

TEST_P(MainWindowFieldsLookTest, SceneSwitchAndAddressFieldsShareOneHeightFrameAndValueLine) {
  const bool english = GetParam();
  TMainWindowFixture f({{{L"config", L"language"}, english ? L"1" : L"0"}});
  f.Show();
  TForm1* main = f.Form;
  main->SetDebugMode(true);
  main->UpdateControlStates();
  TcxPageControl* pages = main->PageControl1Pages;
  ASSERT_TRUE(pages->Visible());
  // The reference: a runtime labelled edit, as every other window's fields are.
  auto* reference = dynamic_cast<TControl*>(main->FindComponent(L"lbledtS1"));
  ASSERT_NE(reference, nullptr);
  for (const wchar_t* page : {L"tsSceneSwitch", L"tsAddress"})
    for (TControl* field : PageFields(main, page)) field->SetText(L"88");
  TStrings* skins = main->cbbSkin->Properties()->Items();
  ASSERT_EQ(skins->Count(), 7);
  bool plainSeen = false;
  for (int i = 0; i < skins->Count(); ++i) {
    const String skin = skins->Strings(i);
    SCOPED_TRACE(UTF8Encode(skin));
    ChooseSkinWithKeys(main, i);
    ASSERT_EQ(main->cbbSkin->ItemIndex(), i);
    TcxLookAndFeel control(nullptr);
    control.SetNativeStyle(false);
    const bool skinned = control.CurrentSkinPainter() != nullptr;
    plainSeen |= !skinned;
    // Away from every field, so none shows itself hot.
    RECT window{};
    GetWindowRect(main->Handle(), &window);
    SetCursorPos((window.left + window.right) / 2, window.top + 8);
    // The reference is read on the Scene Switch page; the address page is
    // held to what that page showed, its frame to its first field's in the
    // plain look, where the toolkit's fields draw the plain look's line.
    TFieldLook wanted;
    for (const wchar_t* pageName : {L"tsSceneSwitch", L"tsAddress"}) {
      SCOPED_TRACE(UTF8Encode(String(pageName)));
      auto* page = dynamic_cast<TcxTabSheet*>(main->FindComponent(pageName));
      ASSERT_NE(page, nullptr);
      pages->SetActivePage(page);
      RedrawWindow(main->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
      test_support::PumpFor(150);
      const vamire_test::Capture cap = vamire_test::CaptureWindow(pages->Handle());
      EXPECT_TRUE(cap.SavePng(L"fields_" + skin + L"_" + pageName + (english ? L"_en" : L"_zh") + L".png"));
      if (String(pageName) == L"tsSceneSwitch") wanted = ReadField(cap, OnCapture(reference, pages->Handle()));
      EXPECT_EQ(wanted.Height, reference->Height()) << "the reference's frame and ground";
      EXPECT_GE(wanted.TextTop, 0) << "the reference shows no value";
      const std::vector<TControl*> fields = PageFields(main, pageName);
      ASSERT_FALSE(fields.empty());
      TFieldLook frame = wanted;
      if (!skinned && String(pageName) == L"tsAddress") frame = ReadField(cap, OnCapture(fields[0], pages->Handle()));
      for (TControl* field : fields) {
        const std::string name = UTF8Encode(field->Name() + L" (" + field->ClassName() + L")");
        EXPECT_EQ(field->Height(), reference->Height()) << name;
        const TFieldLook look = ReadField(cap, OnCapture(field, pages->Handle()));
        EXPECT_EQ(look.Height, wanted.Height) << name << " is drawn " << look.Height << " pixels high:" << Hex(look.Column);
        EXPECT_EQ(look.Column, frame.Column) << name << "'s frame top to bottom:" << Hex(look.Column)
                                             << "\n  the reference's:" << Hex(frame.Column);
        EXPECT_EQ(look.Row, frame.Row) << name << "'s frame at its left:" << Hex(look.Row)
                                       << "\n  the reference's:" << Hex(frame.Row);
        EXPECT_EQ(look.TextTop, wanted.TextTop) << name << "'s value begins on another line";
        EXPECT_EQ(look.TextBottom, wanted.TextBottom) << name << "'s value ends on another line";
      }
    }
  }
  EXPECT_TRUE(plainSeen) << "no entry of the list shows the plain look";
}

INSTANTIATE_TEST_SUITE_P(Languages, MainWindowFieldsLookTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "English" : "Chinese"; });

}  // namespace
