// The font-name combo box on a stub enumerator: one entry per family, the
// type filter, the MRU names, a name set before the list arrives, an editor
// destroyed (or a program ending) while its loader runs, the preview's
// style buttons and sample size, and the editor, its list and its preview
// as a person uses them with the real pointer and keys.
#include <gtest/gtest.h>

#include <atomic>

#include "pointer_test_support.h"
#include "support/RealKeys.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"
#include "FormText.h"
#include "Streaming.h"
#include "cxButtons_win.h"
#include "cxContainer_popup_win.h"
#include "cxExtEditConsts.h"
#include "cxFontNameComboBox_win.h"
#include "textedit_test_support.h"

using test_support::THostForm;

namespace {

class TFontComboUnits : public edit_test::TTextEditUnits {
 public:
  void SetUp() override {
    edit_test::TTextEditUnits::SetUp();
    InitializeUnits(
        {cxContainerPopupsUnit, cxExtEditConstsUnit, cxButtonsUnit, cxDropDownEditUnit, cxFontNameComboBoxUnit});
    RegisterClasses({THostForm::StaticClass()});
  }
};
const auto* const GEnvironment = testing::AddGlobalTestEnvironment(new TFontComboUnits);

// The stub's fonts: real faces of the prefix, so rows can be drawn in their own font.
struct TStubFont {
  const wchar_t* Name;
  int Type, CharSet, Pitch;
};
const TStubFont kStubFonts[] = {
    {L"Tahoma", TRUETYPE_FONTTYPE, ANSI_CHARSET, 0x22},
    {L"Arial", TRUETYPE_FONTTYPE, ANSI_CHARSET, 0x22},
    {L"Arial", TRUETYPE_FONTTYPE, RUSSIAN_CHARSET, 0x22},  // the same family in another character set
    {L"Courier", RASTER_FONTTYPE, ANSI_CHARSET, 0x31},
    {L"Symbol", TRUETYPE_FONTTYPE, SYMBOL_CHARSET, 0x12},
    {L"Fixedsys", RASTER_FONTTYPE, ANSI_CHARSET, 1},
    {L"Courier New", TRUETYPE_FONTTYPE, ANSI_CHARSET, 0x31},
};

// Closed: the stub keeps the loader busy (reporting its first font again)
// until the gate opens or the loader stops.
std::atomic<bool> GGateOpen{true};
std::atomic<int> GEnumerations{0};

void StubEnumerator(const TcxFontFamilyReport& AReport) {
  ++GEnumerations;
  const TStubFont& first = kStubFonts[0];
  while (!GGateOpen) {
    if (!AReport(first.Name, first.Type, first.CharSet, first.Pitch)) return;
    Sleep(5);
  }
  for (const TStubFont& f : kStubFonts)
    if (!AReport(f.Name, f.Type, f.CharSet, f.Pitch)) return;
}

template <class F>
bool WaitUntil(F ADone, DWORD ATimeout = 5000) {
  const DWORD start = GetTickCount();
  while (!ADone()) {
    if (GetTickCount() - start > ATimeout) return false;
    test_support::PumpFor(5);
  }
  return true;
}

struct TCounter : TObject {
  int Count = 0;
  std::vector<String> Names;
  void Hit(TObject*) { ++Count; }
  void Deleted(TObject*, const String& AName) { Names.push_back(AName); }
  void Button(TObject*, TcxFontButtonType AType) { Names.push_back(AType == cxfbtBold ? L"bold" : L"other"); }
};

class TFontComboFixture : public testing::Test {
 protected:
  void SetUp() override {
    GGateOpen = true;
    FPrevious = SetFontEnumerator(&StubEnumerator);
    Form = test_support::MakeForm(320, 300);
    Combo = new TcxFontNameComboBox(Form);
    Combo->SetParent(Form);
    Combo->SetBounds(10, 10, 200, 21);
  }
  void TearDown() override {
    GGateOpen = true;
    delete Form;
    WaitUntil([] { return TcxFontLoader::LiveCount() == 0; });
    SetFontEnumerator(FPrevious);
  }
  TcxFontNameComboBoxProperties* P() { return Combo->Properties(); }
  // Shown, focused and opened with F4, as a person does.
  bool ShowAndOpen() {
    Form->Show();
    SetForegroundWindow(Form->Handle());
    Combo->SetFocus();
    test_support::PumpFor(100);
    test_support::Type({VK_F4});
    return WaitUntil([this] { return Combo->DroppedDown(); }, 2000);
  }
  bool Loaded() {
    return WaitUntil([this] { return P()->FontsLoaded() && !P()->Loader(); });
  }
  std::vector<String> Items() {
    std::vector<String> items;
    for (int i = 0; i < P()->Items()->Count(); ++i) items.push_back(P()->Items()->Strings(i));
    return items;
  }
  THostForm* Form = nullptr;
  TcxFontNameComboBox* Combo = nullptr;

 private:
  TcxFontEnumerator FPrevious = nullptr;
};

TEST(TFontComboRegistration, PropertiesFilterHelperAndClassAreRegistered) {
  TcxRegisteredClasses* registry = EditPropertiesRegistry();
  const int index = registry->IndexOf(TcxFontNameComboBoxProperties::StaticClass());
  ASSERT_GE(index, 0);
  EXPECT_EQ(registry->Descriptions(index).substr(0, 16), L"FontNameComboBox");
  EXPECT_EQ(GetFilterEditsController()->FindHelper(TcxFontNameComboBoxProperties::StaticClass()),
            TcxFilterFontNameComboBoxHelper::StaticClass());
  EXPECT_NE(FindClass(L"TcxFontNameComboBox"), nullptr);
  ASSERT_NE(FontComboTrueTypeBitmap(), nullptr);
  ASSERT_NE(FontComboOtherBitmap(), nullptr);
  EXPECT_EQ(FontComboTrueTypeBitmap()->Width(), 13);
  EXPECT_EQ(FontComboOtherBitmap()->Height(), 13);
}

TEST_F(TFontComboFixture, EachFamilyOnceSortedWithItsTypes) {
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(Items(), (std::vector<String>{L"Arial", L"Courier", L"Courier New", L"Fixedsys", L"Symbol", L"Tahoma"}));
  struct {
    const wchar_t* Name;
    TcxFontTypes Types;
  } cases[] = {
      {L"Arial", {cxftTTF}},
      {L"Courier", {cxftRaster}},
      {L"Fixedsys", {cxftRaster, cxftFixed}},
      {L"Symbol", {cxftTTF, cxftSymbol}},
  };
  for (const auto& c : cases) {
    const int index = P()->IndexOfFontName(Variant(String(c.Name)));
    ASSERT_GE(index, 0) << std::wstring(c.Name);
    EXPECT_EQ(P()->GetItemFontTypes(index), c.Types) << std::wstring(c.Name);
  }
  EXPECT_EQ(P()->IndexOfFontName(Variant(String(L"arial"))), 0);  // the list's search ignores case
  EXPECT_EQ(P()->IndexOfFontName(Variant(String())), -1);
}

TEST_F(TFontComboFixture, TheTypeFilterReloadsAndEmptiesTheMRUPart) {
  ASSERT_TRUE(Loaded());
  ASSERT_EQ(P()->AddMRUFontName(L"Symbol"), 3);
  GGateOpen = false;
  P()->SetFontTypes(TcxFontTypes{cxftTTF});
  EXPECT_EQ(P()->MRUFontNames()->Count(), 0);
  EXPECT_FALSE(P()->FontsLoaded());
  int index = 0;
  String text;
  P()->GetFontNameInfo(Variant(String(L"Arial")), index, text);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(text, ResolveResourceString(&scxLoadingFonts));
  EXPECT_TRUE(P()->IsLookupItemText(L"anything while loading"));
  GGateOpen = true;
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(Items(), (std::vector<String>{L"Arial", L"Courier New", L"Symbol", L"Tahoma"}));
  P()->SetFontTypes(TcxFontTypes{cxftFixed});
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(Items(), (std::vector<String>{L"Courier", L"Courier New", L"Fixedsys"}));
}

TEST_F(TFontComboFixture, MRUNamesKeepTheNewestFirstUpToTheirLength) {
  ASSERT_TRUE(Loaded());
  TCounter added, moved, deleted;
  P()->OnAddedMRUFont = TNotifyEvent(&added, &TCounter::Hit);
  P()->OnMovedMRUFont = TNotifyEvent(&moved, &TCounter::Hit);
  P()->OnDeletedMRUFont = TcxDeleteMRUFontEvent(&deleted, &TCounter::Deleted);
  P()->SetMaxMRUFonts(2);
  struct {
    const wchar_t* Name;
    int Answer;
  } steps[] = {{L"Arial", 3}, {L"Arial", 1}, {L"Tahoma", 3}, {L"Arial", 2}, {L"Symbol", 3}, {L"Nowhere", 0}};
  for (const auto& s : steps) EXPECT_EQ(P()->AddMRUFontName(s.Name), s.Answer) << std::wstring(s.Name);
  // The third distinct choice dropped the oldest, Tahoma.
  EXPECT_EQ(deleted.Names, std::vector<String>{L"Tahoma"});
  EXPECT_EQ(added.Count, 3);
  EXPECT_EQ(moved.Count, 1);
  std::vector<String> items = Items();
  ASSERT_EQ(items.size(), 8u);
  EXPECT_EQ(items[0], L"Symbol");
  EXPECT_EQ(items[1], L"Arial");
  EXPECT_EQ(items[2], L"Arial");  // the alphabetical part starts here
  ASSERT_EQ(P()->MRUFontNames()->Count(), 2);
  EXPECT_EQ(P()->MRUFontNames()->Items(0)->FontName(), L"Symbol");
  // The MRU entry keeps the flags of its alphabetical entry.
  EXPECT_EQ(P()->GetItemFontTypes(0), (TcxFontTypes{cxftTTF, cxftSymbol}));
  EXPECT_EQ(P()->DeleteMRUFontName(L"Arial"), 4);
  EXPECT_EQ(P()->DeleteMRUFontName(L"Courier"), 0);
  EXPECT_EQ(deleted.Names.back(), L"Arial");
  P()->SetMaxMRUFonts(0);
  EXPECT_EQ(P()->MRUFontNames()->Count(), 0);
  EXPECT_EQ(P()->AddMRUFontName(L"Arial"), 1);
  EXPECT_EQ(Items().size(), 6u);
}

TEST_F(TFontComboFixture, ANameSetBeforeTheListArrivesIsChosenWhenItDoes) {
  ASSERT_TRUE(Loaded());
  GGateOpen = false;
  P()->SetFontTypes(TcxFontTypes{cxftTTF, cxftRaster});
  Combo->SetFontName(L"Tahoma");
  EXPECT_EQ(Combo->ItemIndex(), -1);
  EXPECT_EQ(Combo->PendingFontName(), L"Tahoma");
  GGateOpen = true;
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(Combo->Text(), L"Tahoma");
  EXPECT_EQ(Combo->ItemIndex(), P()->IndexOfFontName(Variant(String(L"Tahoma"))));
  EXPECT_TRUE(Combo->PendingFontName().empty());
  Combo->SetFontName(String());
  EXPECT_EQ(Combo->ItemIndex(), -1);
}

// The editor goes while its loader still enumerates: the delete does not
// wait for the thread, the loader ends by itself and reaches nobody.
TEST_F(TFontComboFixture, DestroyingTheEditorWhileLoadingReturnsPromptly) {
  ASSERT_TRUE(Loaded());
  GGateOpen = false;
  TCounter complete;
  P()->OnLoadFontComplete = TNotifyEvent(&complete, &TCounter::Hit);
  P()->LoadFontNames();
  ASSERT_TRUE(WaitUntil([] { return TcxFontLoader::LiveCount() == 1; }));
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  delete Combo;
  Combo = nullptr;
  QueryPerformanceCounter(&end);
  EXPECT_LT(double(end.QuadPart - start.QuadPart) / double(frequency.QuadPart), 0.5);
  EXPECT_TRUE(WaitUntil([] { return TcxFontLoader::LiveCount() == 0; }));
  test_support::PumpFor(50);
  EXPECT_EQ(complete.Count, 0);
}

// At unit end every loader still running stops and drops its list instead
// of waiting for a GUI thread that no longer serves it.
TEST_F(TFontComboFixture, ALoaderRunningAtProgramEndDropsItsResult) {
  ASSERT_TRUE(Loaded());
  GGateOpen = false;
  P()->LoadFontNames();
  ASSERT_TRUE(WaitUntil([] { return TcxFontLoader::LiveCount() == 1; }));
  TcxFontLoader::TerminateAll();
  // Nothing served: the loader must end without the GUI thread.
  const DWORD start = GetTickCount();
  while (TcxFontLoader::LiveCount() != 0 && GetTickCount() - start < 3000) Sleep(5);
  EXPECT_EQ(TcxFontLoader::LiveCount(), 0);
  test_support::PumpFor(30);
  EXPECT_FALSE(P()->FontsLoaded());
  // The properties start again when asked.
  GGateOpen = true;
  P()->LoadFontNames();
  EXPECT_TRUE(Loaded());
}

TEST_F(TFontComboFixture, PropertiesCopyAndStream) {
  ASSERT_TRUE(Loaded());
  P()->SetMaxMRUFonts(4);
  P()->SetUseOwnFont(true);
  P()->FontPreview()->SetPreviewType(cxfpFullAlphabet);
  P()->FontPreview()->SetFontStyle(TFontStyles{fsItalic});
  P()->AddMRUFontName(L"Tahoma");
  auto* copy = new TcxFontNameComboBox(Form);
  copy->SetParent(Form);
  copy->Properties()->Assign(P());
  EXPECT_EQ(copy->Properties()->MaxMRUFonts(), 4);
  EXPECT_TRUE(copy->Properties()->UseOwnFont());
  EXPECT_EQ(copy->Properties()->FontPreview()->PreviewType(), cxfpFullAlphabet);
  EXPECT_EQ(copy->Properties()->FontPreview()->FontStyle(), TFontStyles{fsItalic});
  // The finished list comes along with its MRU part: no second enumeration.
  EXPECT_TRUE(copy->Properties()->FontsLoaded());
  EXPECT_EQ(copy->Properties()->Items()->Strings(0), L"Tahoma");
  EXPECT_EQ(copy->Properties()->MRUFontNames()->Count(), 1);
  delete copy;
  TMemoryStream out;
  WriteComponentToStream(&out, Form);
  const String text = FormBinaryToText(std::string(static_cast<const char*>(out.Memory()), size_t(out.Size())));
  EXPECT_NE(text.find(L"Properties.MaxMRUFonts = 4"), String::npos) << UTF8Encode(text);
  EXPECT_NE(text.find(L"Properties.FontPreview.PreviewType = cxfpFullAlphabet"), String::npos);
  EXPECT_NE(text.find(L"Properties.FontPreview.FontStyle = [fsItalic]"), String::npos);
  EXPECT_EQ(text.find(L"FontTypes"), String::npos);  // the default is not written
  // Read back into a fresh form.
  THostForm* other = test_support::MakeForm(320, 300);
  TStringStream in(FormTextToBinary(text));
  ReadComponentFromStream(&in, other);
  TcxFontNameComboBox* read = nullptr;
  for (int i = 0; i < other->ComponentCount(); ++i)
    if (auto* c = dynamic_cast<TcxFontNameComboBox*>(other->Components(i))) read = c;
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Properties()->MaxMRUFonts(), 4);
  EXPECT_TRUE(read->Properties()->UseOwnFont());
  EXPECT_EQ(read->Properties()->FontPreview()->FontStyle(), TFontStyles{fsItalic});
  delete other;
}

TEST_F(TFontComboFixture, PreviewButtonsToggleTheStyleAndTheSampleFits) {
  auto* panel = new TFontPreviewPanel(Form);
  panel->SetParent(Form);
  panel->SetBounds(10, 60, 240, 38);
  TcxFontPreview* preview = P()->FontPreview();
  panel->SetFontPreview(preview);
  TCounter clicks;
  preview->OnButtonClick = TcxFontButtonClickEvent(&clicks, &TCounter::Button);
  panel->SetCaption(L"Tahoma");
  panel->SetFontName(L"Tahoma");
  Form->Show();
  test_support::PumpFor(100);
  TcxFontPanelButton* bold = panel->Button(cxfbtBold);
  ASSERT_TRUE(bold->Visible());
  // "S" ends 1 pixel from the panel's right edge, the others 1 pixel apart.
  EXPECT_EQ(panel->Button(cxfbtStrikeOut)->Left() + panel->Button(cxfbtStrikeOut)->Width(), 239);
  EXPECT_EQ(panel->Button(cxfbtItalic)->Left() + panel->Button(cxfbtItalic)->Width(),
            panel->Button(cxfbtUnderline)->Left() - 1);
  const TRect r = pointer_test::ScreenRect(bold->Handle());
  const TPoint centre{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  SetForegroundWindow(Form->Handle());
  for (int i = 0; i < 2; ++i) {
    pointer_test::MoveTo(centre);
    pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
    pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
    if (i == 0) {
      EXPECT_EQ(preview->FontStyle(), TFontStyles{fsBold});
      EXPECT_NE(bold->Colors()->Color(cxbcNormal), clDefault);
    }
  }
  EXPECT_EQ(preview->FontStyle(), TFontStyles{});
  EXPECT_EQ(bold->Colors()->Color(cxbcNormal), clDefault);
  EXPECT_EQ(clicks.Names, (std::vector<String>{L"bold", L"bold"}));
  // The sample takes the largest size that fits the strip less its 2-pixel
  // inset and the buttons: 34 high, up to 2 pixels left of "B".
  panel->Repaint();
  const int size = panel->LastFontSize();
  EXPECT_GE(size, 8);
  TFont* font = panel->Canvas()->Font();
  font->SetName(L"Tahoma");
  const auto measure = [&](int ASize) {
    font->SetSize(ASize);
    panel->Canvas()->RequiredState(TCanvasStates{csHandleValid, csFontValid});
    RECT m{0, 0, 1, 1};
    DrawTextW(panel->Canvas()->Handle(), L"Tahoma", 6, &m, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    return m;
  };
  const RECT fits = measure(size), larger = measure(size + 1);
  EXPECT_LE(fits.bottom - fits.top, 34);
  EXPECT_LE(fits.right - fits.left, bold->Left() - 4);
  EXPECT_GT(std::max(larger.bottom - larger.top - 34, larger.right - larger.left - (bold->Left() - 4)), 0) << size;
  // Nothing to draw: size 8 and no search.
  panel->SetCaption(L"   ");
  panel->Repaint();
  EXPECT_EQ(panel->LastFontSize(), 8);
}

// A host that ends editing as the list closes (here from OnCloseUp, the way a
// grid ends its cell editor) finds the chosen name on top of the MRU part at
// once, and the name is added only once.
struct TEditingEnder : TObject {
  TcxFontNameComboBox* Combo = nullptr;
  int MRUAtEnd = -1;
  void CloseUp(TObject*) {
    Combo->Deactivate();
    MRUAtEnd = Combo->Properties()->MRUFontNames()->Count();
  }
};

TEST_F(TFontComboFixture, EndingEditingAsTheListClosesAppliesTheMRUOnce) {
  ASSERT_TRUE(Loaded());
  TCounter added;
  P()->OnAddedMRUFont = TNotifyEvent(&added, &TCounter::Hit);
  TEditingEnder ender;
  ender.Combo = Combo;
  P()->OnCloseUp = TNotifyEvent(&ender, &TEditingEnder::CloseUp);
  ASSERT_TRUE(ShowAndOpen());
  test_support::Type({VK_DOWN});
  test_support::Type({VK_RETURN});
  ASSERT_TRUE(WaitUntil([this] { return !Combo->DroppedDown(); }, 2000));
  ASSERT_FALSE(Combo->Text().empty());
  EXPECT_EQ(ender.MRUAtEnd, 1) << "applied when editing ended";
  EXPECT_EQ(added.Count, 1);
  ASSERT_EQ(P()->MRUFontNames()->Count(), 1);
  EXPECT_EQ(P()->Items()->Strings(0), Combo->Text());
}

// A person opens the list, goes down with the keys, chooses a row with the
// pointer and opens the list again: the font is on top above a double line,
// the preview shows it.
TEST_F(TFontComboFixture, ChoosingFromTheListWithThePointerAndKeys) {
  ASSERT_TRUE(Loaded());
  P()->SetUseOwnFont(true);
  ASSERT_TRUE(ShowAndOpen());
  TcxFontNameComboBoxLookupData* data = Combo->FontLookupData();
  ASSERT_NE(data, nullptr);
  TFontPreviewPanel* panel = data->PreviewPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->Visible());
  EXPECT_EQ(panel->Height(), 38);
  test_support::Type({VK_DOWN});
  test_support::Type({VK_DOWN});
  // The preview follows the highlighted row.
  TcxCustomEditListBox* list = data->ListControl();
  ASSERT_NE(list, nullptr);
  const int row = list->ItemIndex();
  ASSERT_GE(row, 0);
  EXPECT_EQ(panel->FontName(), P()->Items()->Strings(row));
  EXPECT_EQ(panel->Caption(), P()->Items()->Strings(row));
  // A click on "Tahoma", the last row.
  const int tahoma = P()->Items()->IndexOf(L"Tahoma");
  RECT item{};
  SendMessageW(list->Handle(), LB_GETITEMRECT, tahoma, reinterpret_cast<LPARAM>(&item));
  POINT p{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  ClientToScreen(list->Handle(), &p);
  pointer_test::MoveTo(TPoint{p.x, p.y});
  pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
  pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
  ASSERT_TRUE(WaitUntil([this] { return !Combo->DroppedDown(); }, 2000));
  EXPECT_EQ(Combo->Text(), L"Tahoma");
  ASSERT_EQ(P()->MRUFontNames()->Count(), 1);
  EXPECT_EQ(P()->Items()->Strings(0), L"Tahoma");
  EXPECT_EQ(Combo->ItemIndex(), 0);
  // The editor shows the TrueType mark of the value.
  auto* info = dynamic_cast<TcxCustomFontNameComboBoxViewInfo*>(Combo->EditViewInfo());
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->IsTrueTypeFont);
  EXPECT_EQ(info->ImageRect.Right - info->ImageRect.Left, 13);
  const std::wstring prefix = vamire_test::InThemedPrefix() ? L"themed" : L"plain";
  test_support::PumpFor(100);
  const vamire_test::Capture editor = vamire_test::CaptureClient(Combo->Handle());
  EXPECT_TRUE(editor.SavePng(L"editors_fontcombo_editor_" + prefix + L".png"));
  EXPECT_EQ(editor.At(info->ImageRect.Left + 4, info->ImageRect.Top + 4), 0x000000u);  // the front T's bar
  // Open again: Tahoma on top, the preview in its font, captured as a person sees it.
  test_support::Type({VK_F4});
  ASSERT_TRUE(WaitUntil([this] { return Combo->DroppedDown(); }, 2000));
  test_support::PumpFor(150);
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_EQ(panel->FontName(), L"Tahoma");
  RECT f{};
  GetWindowRect(Form->Handle(), &f);
  HDC screen = GetDC(nullptr);
  const vamire_test::Capture cap = vamire_test::CaptureDC(screen, f.left, f.top, 320, 300);
  ReleaseDC(nullptr, screen);
  EXPECT_TRUE(cap.SavePng(L"editors_fontcombo_list_" + prefix + L".png"));
  test_support::Type({VK_ESCAPE});
  EXPECT_EQ(Combo->Text(), L"Tahoma");
}

}  // namespace
