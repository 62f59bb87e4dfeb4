// The matrix configuration dialog and the preset rename window: streamed from
// their form files, loaded as the main window's loading block does, stored by
// OK into a real settings file, and "关闭" and the rename checked byte by
// byte on disk, in the Chinese code page and in the Western one.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "CfgIni.h"
#include "MemorySettings.h"
#include "OperatorInput.h"
#include "TestMainWindow.h"
#include "Unit3.h"
#include "Unit9.h"
#include "cxButtons_win.h"
#include "cxCheckBox_win.h"
#include "cxDropDownEdit_combo_win.h"
#include "cxGroupBox_win.h"
#include "cxPC_win.h"
#include "cxRadioGroup_win.h"

using app_test::TMemorySettings;
using app_test::TTestMainWindow;

namespace {

// The deleter is a plain function pointer, so such a pointer cannot be default-constructed: every
// declaration has to hand over a deleter, even one that starts at null.
template <class T>
using TFormPtr = std::unique_ptr<T, void (*)(T*)>;
template <class T>
TFormPtr<T> Make() {
  // The lambda captures nothing, which is what lets it convert to the function pointer in
  // TFormPtr. The form is released through Free when the pointer goes out of scope.
  return {TCustomForm::Create<T>(nullptr), [](T* f) { f->Free(); }};
}

// Binary mode keeps each CR LF as two bytes, so a comparison with the result is byte-exact. A file
// that cannot be opened gives an empty string.
std::string ReadBytes(const String& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
// Replaces whatever the file held. The stream closes as the function returns, so the bytes are on
// disk before a form or TCfgIni opens the path.
void WriteBytes(const String& path, const std::string& bytes) {
  std::ofstream out(path.c_str(), std::ios::binary);
  out << bytes;
}

// A settings file of the test's own in the temporary folder.
class TTempCfg {
 public:
  TTempCfg() {
    wchar_t buf[MAX_PATH];
    DWORD n = GetTempPathW(MAX_PATH, buf);
    // GetTempPathW returns the length without the terminator and its path ends in a backslash, so
    // the name is appended directly. The process id keeps test processes running side by side
    // apart; within one process every instance gets the same path, so two must not live at once.
    Path = String(buf, n) + L"vamire_matrix_" + IntToStr(int(GetCurrentProcessId())) + L".ini";
    // Clears a leftover from an earlier run that ended before its destructor, so a test begins
    // without a file.
    DeleteFileW(Path.c_str());
  }
  ~TTempCfg() { DeleteFileW(Path.c_str()); }
  String Path;
};

// Gives each test a fresh main window and dialog. The order of the members matters: form is
// declared after main, so it is freed first and the main window outlives it.
class MatrixConfigTest : public testing::Test {
 protected:
  // Sets the wall to 2 rows by 3 columns before the dialog is made; the tests that refill a grid
  // from the main window count on this size, with cells "1" to "6".
  void SetUp() override {
    main.Rows = 2;
    main.Columns = 3;
    // A toolkit exception while the form is created becomes a failure that carries its class and
    // message. A fatal failure here also keeps the test body from running with a null form.
    try {
      form = Make<TForm3>();
    } catch (const Exception& e) {
      FAIL() << link_test::Utf8(e.ClassName() + L": " + e.Message());
    }
  }
  TTestMainWindow main;
  // Starts at null with a deleter of the same type; SetUp's assignment moves in both the form and
  // Make's deleter.
  TFormPtr<TForm3> form{nullptr, [](TForm3* f) { f->Free(); }};
};

TEST_F(MatrixConfigTest, TheDialogStreamsWithItsListsTabsAndHandlers) {
  EXPECT_EQ(form->Caption(), L"矩阵配置");
  // The counts add up to 33 + 41 + 19 + 28 + 3 = 124 items. An empty entry counts too: the last of
  // ComboBox8's three is one.
  const std::pair<TcxComboBox*, int> lists[] = {
      {form->ComboBox3, 33}, {form->ComboBox4, 41}, {form->ComboBox5, 19}, {form->ComboBox7, 28}, {form->ComboBox8, 3}};
  for (const auto& [list, count] : lists) {
    EXPECT_EQ(list->Properties()->Items()->Count(), count);
    // Two events are equal when both object and method match, so this also proves the handler is
    // bound to this very form.
    EXPECT_TRUE(list->Properties()->OnChange == TNotifyEvent(form.get(), &TForm3::ComboBox6Change));
  }
  EXPECT_EQ(form->ComboBox5->Properties()->Items()->Strings(10), L"CREATEK") << "the DVI list's second CREATEK";
  EXPECT_EQ(form->ComboBox8->Properties()->Items()->Strings(2), L"");
  EXPECT_FALSE(form->TabSheet3->TabVisible()) << "the base ports' tab is hidden";
  EXPECT_TRUE(form->TabSheet4->TabVisible());
  EXPECT_EQ(form->RadioGroup1->ItemIndex(), 0);
  // The handlers do not carry the names of the buttons they serve, so the pairing is pinned here.
  // The later tests click Button5 to store and Button6 to close without storing.
  EXPECT_TRUE(form->Button5->OnClick == TNotifyEvent(form.get(), &TForm3::Button4Click));
  EXPECT_TRUE(form->Button6->OnClick == TNotifyEvent(form.get(), &TForm3::Button1Click));
  EXPECT_TRUE(form->CheckBox2->OnClick == TNotifyEvent(form.get(), &TForm3::CheckBox2Click));
  EXPECT_TRUE(form->OnShow == TNotifyEvent(form.get(), &TForm3::FormShow));
}

TEST_F(MatrixConfigTest, LoadingFillsManualGridsFromTheirSectionsAndTheRestOneToOne) {
  TMemorySettings store;
  store.Values[{L"setting", L"vgamux"}] = L"13";
  store.Values[{L"setting", L"vga_id"}] = L"07";
  store.Values[{L"setting", L"mux_delay2"}] = L"";
  store.Values[{L"setting", L"comm_send_cfg"}] = L"1";
  store.Values[{L"AVmux", L"AVcustomer mux"}] = L"1";
  // Cells are keyed by row * columns + column, so on three columns keys "0" to "4" fill 10, 11, 12
  // and then 13, 14. The missing key "5" is the last cell of the second row and reads "0".
  for (int i = 0; i < 5; ++i) store.Values[{L"AVmux", IntToStr(i)}] = IntToStr(10 + i);  // key "5" missing
  form->LoadSettings(store, 2, 3);
  EXPECT_EQ(form->ComboBox4->Text(), L"SISO");
  EXPECT_EQ(form->ComboBox3->ItemIndex(), 0);
  EXPECT_EQ(form->LabeledEdit2->Text(), L"07");
  EXPECT_EQ(form->LabeledEdit1->Text(), L"00");
  // A key that is present but empty stays empty on loading, while the absent mux_delay1 below
  // takes its default of "100".
  EXPECT_EQ(form->IntervalPause(), L"");
  EXPECT_EQ(form->ResponsePause(), L"100");
  EXPECT_EQ(form->SendOrder(), 1);
  EXPECT_EQ(form->lbledtHDMIIPort->Text(), L"255");
  EXPECT_EQ(form->MaskEdit1->Text(), L"1");
  EXPECT_TRUE(form->WiringManual(TWiringFamily::AV));
  // The store has no VGA flag, and a missing flag means not manual: that grid is filled one to
  // one, as is the DVI grid.
  EXPECT_FALSE(form->WiringManual(TWiringFamily::VGA));
  const std::vector<std::vector<String>> av = {{L"10", L"11", L"12"}, {L"13", L"14", L"0"}};
  const std::vector<std::vector<String>> oneToOne = {{L"1", L"2", L"3"}, {L"4", L"5", L"6"}};
  for (TWiringFamily family : {TWiringFamily::AV, TWiringFamily::VGA, TWiringFamily::DVI}) {
    TStringGrid* grid = form->WiringGrid(family);
    EXPECT_EQ(grid->ColCount(), 3);
    EXPECT_EQ(grid->RowCount(), 2);
    // A grid is 18 pixels for each column or row plus 18 more: 72 wide and 54 high for this wall.
    EXPECT_EQ(grid->Width(), 3 * 18 + 18);
    EXPECT_EQ(grid->Height(), 2 * 18 + 18);
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c)
        EXPECT_EQ(form->WiringCell(family, c, r), (family == TWiringFamily::AV ? av : oneToOne)[r][c]);
  }
  // A panel outside the grid (the wall grew since) reads empty (D-94).
  EXPECT_EQ(form->WiringCell(TWiringFamily::AV, 3, 0), L"");
  EXPECT_EQ(form->WiringCell(TWiringFamily::AV, 0, 2), L"");
  TMatrixSettings s;
  form->ReadMatrixSettings(s);
  // The settings carry both the index and the text of a brand: the stored "13" comes back as 13
  // and as "SISO". The id stays a string, so the leading zero of "07" survives.
  EXPECT_EQ(s.VgaBrandIndex, 13);
  EXPECT_EQ(s.VgaBrandText, L"SISO");
  EXPECT_EQ(s.VgaId, L"07");
  EXPECT_EQ(s.VideoBrandText, L"VINET");
}

TEST_F(MatrixConfigTest, ATickedOneToOneGridStoresItsCellsAndACleardOneOnlyItsFlag) {
  TMemorySettings store;
  // Loading at 1 x 1 makes the grids differ from the main window's 2 x 3 wall, so the six cells
  // stored below can only come from the resize on the click.
  form->LoadSettings(store, 1, 1);
  form->CheckBox1->SetChecked(true);  // the click resizes to the 2 x 3 wall and fills
  form->StoreSettings(store);
  const std::vector<String> settingKeys = {
      L"videomux", L"vgamux", L"dvimux", L"hdmimux", L"sdimux", L"mux_out0", L"mux_in0", L"video_id", L"vga_id",
      L"DVI_id", L"HDMI_id", L"mux_delay1", L"mux_delay2", L"comm_send_cfg", L"video_inport", L"vga_inport",
      L"dvi_inport", L"hdmi_inport"};
  std::vector<String> expected = settingKeys;
  // Only the AV box is ticked, so the keys "0" to "5" are expected once; the VGA and DVI grids
  // contribute nothing but their flags. That makes 18 + 6 + 3 = 27 keys.
  for (int i = 0; i < 6; ++i) expected.push_back(IntToStr(i));
  expected.insert(expected.end(), {L"AVcustomer mux", L"VGAcustomer mux", L"DVIcustomer mux"});
  // Written is compared as a whole, so an extra key, a missing one or a changed order fails the
  // test.
  EXPECT_EQ(store.Written, expected) << "the table's order, the cells rows outer, then the flags";
  // The extra parentheses are needed: the preprocessor would otherwise split the macro's arguments
  // at the comma inside the braces.
  for (int i = 0; i < 6; ++i) EXPECT_EQ((store.Values[{L"AVmux", IntToStr(i)}]), IntToStr(i + 1));
  EXPECT_EQ((store.Values[{L"AVmux", L"AVcustomer mux"}]), L"1");
  EXPECT_EQ((store.Values[{L"VGAmux", L"VGAcustomer mux"}]), L"0");

  // Typed cells go when the box is cleared: the grid is refilled and only the flag is stored.
  form->StringGrid1->SetCells(1, 0, L"9");
  form->CheckBox1->SetChecked(false);
  EXPECT_EQ(form->WiringCell(TWiringFamily::AV, 1, 0), L"2");
  // A second, empty store records the writes of the next StoreSettings alone, apart from those
  // made while the box was ticked.
  TMemorySettings after;
  form->StoreSettings(after);
  std::vector<String> flagsOnly = settingKeys;
  flagsOnly.insert(flagsOnly.end(), {L"AVcustomer mux", L"VGAcustomer mux", L"DVIcustomer mux"});
  EXPECT_EQ(after.Written, flagsOnly);
  EXPECT_EQ((after.Values[{L"AVmux", L"AVcustomer mux"}]), L"0");

  // "一对一接法" refills all three to the wall as it is now.
  main.Rows = 1;
  // The wall shrinks to one row of two panels after the grids were filled, so the button has to
  // read the size anew. The "7" typed into the DVI grid must give way to "1".
  main.Columns = 2;
  form->StringGrid3->SetCells(0, 0, L"7");
  form->BitBtn1->Click();
  for (TWiringFamily family : {TWiringFamily::AV, TWiringFamily::VGA, TWiringFamily::DVI}) {
    EXPECT_EQ(form->WiringGrid(family)->ColCount(), 2);
    EXPECT_EQ(form->WiringGrid(family)->RowCount(), 1);
    EXPECT_EQ(form->WiringCell(family, 0, 0), L"1");
    EXPECT_EQ(form->WiringCell(family, 1, 0), L"2");
  }
}

TEST_F(MatrixConfigTest, OkStoresIntoTheFileAndCloseLeavesItByteIdenticalWithTheEditsInForce) {
  TTempCfg cfg;
  const std::string before = "[setting]\r\nvga_id=01\r\nmux_delay1=100\r\n[AVmux]\r\nAVcustomer mux=0\r\n";
  WriteBytes(cfg.Path, before);
  // The stores made by Button5 go to this path, so it is set before the first click.
  form->SettingsFile = cfg.Path;
  form->Show();
  form->LabeledEdit2->SetText(L"09");
  form->LabeledEdit4->SetText(L"250");
  form->Button6->Click();
  EXPECT_FALSE(form->Visible());
  // Closing separates the two states: the file keeps its old bytes, while the getters already
  // answer with what was typed.
  EXPECT_EQ(ReadBytes(cfg.Path), before);
  EXPECT_EQ(form->ResponsePause(), L"250") << "the edits stay in force";

  main.Matrix.SignalTypeIndex = 4;  // SDI: the channel window shows the VGA brand
  form->ComboBox4->SetItemIndex(1);
  // Showing the dialog again does not reload the file: the "09" and "250" typed before the close
  // are still in the fields and are what OK stores below.
  form->Show();
  form->Button5->Click();
  EXPECT_FALSE(form->Visible());
  TCfgIni ini(cfg.Path);
  EXPECT_EQ(ini.ReadString(L"setting", L"vga_id", L""), L"09");
  EXPECT_EQ(ini.ReadString(L"setting", L"mux_delay1", L""), L"250");
  // The file gets the index of the brand, "1", while the main window's label gets its text,
  // "Samplex".
  EXPECT_EQ(ini.ReadString(L"setting", L"vgamux", L""), L"1");
  EXPECT_EQ(main.ChannelBrandLabel, L"Samplex");
}

// A pause or input amount typed as something that is no decimal number is
// refused with a message and nothing is stored; the dialog stays open. What
// the file held at the show ("$64" reads as 100) is stored back as it was.
TEST_F(MatrixConfigTest, OkRefusesATypedPauseOrInputAmountThatIsNoDecimalNumber) {
  TTempCfg cfg;
  const std::string before = "[setting]\r\nmux_delay2=$64\r\nvideo_inport=16\r\n";
  WriteBytes(cfg.Path, before);
  // Holds the same values as the file, so the fields start out agreeing with what is on disk.
  TMemorySettings loaded;
  loaded.Values = {{{L"setting", L"mux_delay2"}, L"$64"}, {{L"setting", L"video_inport"}, L"16"}};
  form->LoadSettings(loaded, 2, 3);
  form->SettingsFile = cfg.Path;
  // Each row spoils one field. Language 0 expects the Chinese message and 1 the English one. The
  // empty pause is typed after the show, since showing the dialog would turn an empty pause into
  // "100".
  const struct {
    TCustomEdit* Edit;
    const wchar_t* Typed;
    int Language;
    const wchar_t* Message;
  } cases[] = {
      {form->LabeledEdit4, L"abc", 0, L"“abc”不是有效的整数值。"},
      {form->LabeledEdit4, L"", 1, L"'' is not a valid integer value."},
      {form->lbledtVGAIPort, L"$10", 0, L"“$10”不是有效的整数值。"},
      {form->lbledtHDMIIPort, L"-", 1, L"'-' is not a valid integer value."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UTF8Encode(c.Typed));
    main.LanguageFlag = c.Language;
    form->Show();
    // Taken after the show and put back at the end of the round, so that each case has just one
    // bad field and its message cannot come from an earlier row.
    const String shown = c.Edit->Text();
    c.Edit->SetText(c.Typed);
    app_test::TMessages messages;
    form->Button5->Click();
    // Must be an ASSERT: the next line indexes the first message, which would be out of range if
    // none came.
    ASSERT_EQ(messages.Texts.size(), 1u);
    EXPECT_EQ(messages.Texts[0], c.Message);
    EXPECT_TRUE(form->Visible()) << "the dialog stays open";
    EXPECT_EQ(ReadBytes(cfg.Path), before) << "nothing stored";
    c.Edit->SetText(shown);
  }
  main.LanguageFlag = 0;
  form->Show();
  form->LabeledEdit4->SetText(L"250");
  app_test::TMessages messages;
  form->Button5->Click();
  EXPECT_TRUE(messages.Texts.empty());
  EXPECT_FALSE(form->Visible());
  TCfgIni ini(cfg.Path);
  EXPECT_EQ(ini.ReadString(L"setting", L"mux_delay1", L""), L"250");
  // The untouched field is stored as text, not as the number it reads as: "$64" is 6 * 16 + 4 =
  // 100, yet "100" is not written.
  EXPECT_EQ(ini.ReadString(L"setting", L"mux_delay2", L""), L"$64") << "as the file held it";
  EXPECT_EQ(ini.ReadString(L"setting", L"video_inport", L""), L"16");
}

// A typed wiring cell holds an output from 1 in decimal digits, or "0" or
// nothing for a panel no output feeds; anything else is refused at OK with
// the console's message and nothing is stored, as are pauses beyond 65535 ms
// and input amounts outside 1..65535. A stored cell shown as it was keeps
// its reading.
TEST_F(MatrixConfigTest, OkRefusesTypedWiringCellsAndNumbersBeyondWhatTheMatrixTakes) {
  TTempCfg cfg;
  const std::string before = "[VGAmux]\r\nVGAcustomer mux=1\r\n0=$2\r\n1=3\r\n";
  WriteBytes(cfg.Path, before);
  TMemorySettings loaded;
  loaded.Values = {{{L"VGAmux", L"VGAcustomer mux"}, L"1"}, {{L"VGAmux", L"0"}, L"$2"}, {{L"VGAmux", L"1"}, L"3"}};
  // On three columns key "0" is the first panel and key "1" the second, so the VGA grid opens with
  // "$2" and "3".
  form->LoadSettings(loaded, 2, 3);
  form->SettingsFile = cfg.Path;
  const String notANumber = L"不是有效的整数值。";
  // All of these rows are refused. A null Message selects the not-an-integer text built around the
  // typed value; the others are whole numbers outside the range and expect the range text. 65536
  // is the first value too large, as 65535 is accepted further down.
  const struct {
    const wchar_t* Typed;
    const wchar_t* Message;  // null: accepted
  } cells[] = {
      {L"$c", nullptr},  {L"0x0C", nullptr}, {L" 12", nullptr}, {L"+12", nullptr}, {L"abc", nullptr},
      {L"-1", L"数值范围：0到65535"}, {L"65536", L"数值范围：0到65535"},
      {L"-2147483648", L"数值范围：0到65535"},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(UTF8Encode(c.Typed));
    form->Show();
    // The arguments are column, then row: this is the last panel of the 2 x 3 wall, key 1 * 3 + 2
    // = 5.
    form->StringGrid2->SetCells(2, 1, c.Typed);
    app_test::TMessages messages;
    form->Button5->Click();
    ASSERT_EQ(messages.Texts.size(), 1u);
    EXPECT_EQ(messages.Texts[0], c.Message ? String(c.Message) : L"“" + String(c.Typed) + L"”" + notANumber);
    EXPECT_TRUE(form->Visible()) << "the dialog stays open";
    EXPECT_EQ(ReadBytes(cfg.Path), before) << "nothing stored";
    // An acceptable output goes back in, so the next row and the field cases below are not refused
    // because of this cell.
    form->StringGrid2->SetCells(2, 1, L"6");
  }
  // Pauses may be 0 but input amounts start at 1, so "0" is refused only for the latter. A "-1"
  // typed as a pause is a number out of range, not an invalid integer.
  const struct {
    TCustomEdit* Edit;
    const wchar_t* Typed;
    const wchar_t* Message;
  } fields[] = {
      {form->LabeledEdit5, L"65536", L"数值范围：0到65535"},
      {form->LabeledEdit4, L"-1", L"数值范围：0到65535"},
      {form->lbledtVideoIPort, L"0", L"数值范围：1到65535"},
      {form->lbledtDVIIPort, L"70000", L"数值范围：1到65535"},
  };
  for (const auto& c : fields) {
    SCOPED_TRACE(UTF8Encode(c.Typed));
    form->Show();
    const String shown = c.Edit->Text();
    c.Edit->SetText(c.Typed);
    app_test::TMessages messages;
    form->Button5->Click();
    // Comparing the whole list also proves that exactly one message appeared.
    EXPECT_EQ(messages.Texts, std::vector<String>{c.Message});
    EXPECT_EQ(ReadBytes(cfg.Path), before) << "nothing stored";
    c.Edit->SetText(shown);
  }
  // Empty, "0" and a decimal output are wiring; "$2" is the file's own.
  form->Show();
  // These three cells are keys 1, 2 and 1 * 3 + 0 = 3.
  form->StringGrid2->SetCells(1, 0, L"");
  form->StringGrid2->SetCells(2, 0, L"0");
  form->StringGrid2->SetCells(0, 1, L"65535");
  app_test::TMessages messages;
  form->Button5->Click();
  EXPECT_TRUE(messages.Texts.empty());
  EXPECT_FALSE(form->Visible());
  TCfgIni ini(cfg.Path);
  EXPECT_EQ(ini.ReadString(L"VGAmux", L"0", L"<none>"), L"$2");
  EXPECT_EQ(ini.ReadString(L"VGAmux", L"1", L"<none>"), L"");
  EXPECT_EQ(ini.ReadString(L"VGAmux", L"2", L"<none>"), L"0");
  EXPECT_EQ(ini.ReadString(L"VGAmux", L"3", L"<none>"), L"65535");
}

// An id typed for a brand whose frames cannot carry it (VGA01 sends the VGA
// id as one byte, Samplex the video id as digits) is refused at OK with the
// message a splice would give, in the UI language, and nothing is stored;
// the same id for a brand that sends no id is stored.
TEST_F(MatrixConfigTest, OkRefusesAnIdItsBrandsFramesCannotCarryWithTheSplicesMessage) {
  TTempCfg cfg;
  const std::string before = "[setting]\r\nvga_id=01\r\n";
  WriteBytes(cfg.Path, before);
  TMemorySettings loaded;
  loaded.Values = {{{L"setting", L"vga_id"}, L"01"}};
  form->LoadSettings(loaded, 2, 3);
  form->SettingsFile = cfg.Path;
  // The same "256" is refused with VGA brand 2 and stored with brand 0, so the chosen brand
  // decides, not the text alone. For an id "-1" counts as an invalid integer, where a pause
  // reports its range.
  const struct {
    int VgaBrand, VideoBrand;
    TCustomEdit* Edit;
    const wchar_t* Typed;
    int Language;
    const wchar_t* Message;  // null: stored
  } cases[] = {
      {2, 0, form->LabeledEdit2, L"256", 0, L"数值范围：0到255。"},
      {2, 0, form->LabeledEdit2, L"256", 1, L"Value range: 0 to 255."},
      {2, 0, form->LabeledEdit2, L"1a", 0, L"“1a”不是有效的整数值。"},
      {2, 0, form->LabeledEdit2, L"-1", 1, L"'-1' is not a valid integer value."},
      {0, 4, form->LabeledEdit1, L"1a", 0, L"“1a”不是有效的整数值。"},
      {0, 0, form->LabeledEdit2, L"256", 0, nullptr},
  };
  // The accepted row has to stay last: it rewrites the file, and the refused rows compare the file
  // with its first contents.
  for (const auto& c : cases) {
    SCOPED_TRACE(UTF8Encode(c.Typed));
    main.LanguageFlag = c.Language;
    // Both brands are set in every round, so a row never inherits the brand that made an earlier
    // one fail.
    form->ComboBox4->SetItemIndex(c.VgaBrand);
    form->ComboBox3->SetItemIndex(c.VideoBrand);
    form->Show();
    const String shown = c.Edit->Text();
    c.Edit->SetText(c.Typed);
    app_test::TMessages messages;
    form->Button5->Click();
    if (!c.Message) {
      EXPECT_TRUE(messages.Texts.empty());
      EXPECT_FALSE(form->Visible());
      EXPECT_EQ(TCfgIni(cfg.Path).ReadString(L"setting", L"vga_id", L""), c.Typed);
      continue;
    }
    EXPECT_EQ(messages.Texts, std::vector<String>{c.Message});
    EXPECT_TRUE(form->Visible()) << "the dialog stays open";
    EXPECT_EQ(ReadBytes(cfg.Path), before) << "nothing stored";
    c.Edit->SetText(shown);
  }
}

TEST_F(MatrixConfigTest, TheChannelWindowsLabelFollowsTheSignalTypeAsGiven) {
  form->ComboBox3->SetItemIndex(4);
  form->ComboBox4->SetItemIndex(0);
  form->ComboBox5->SetItemIndex(5);
  // A null brand marks a type with no label, here 1 and 6. Type 4 takes its brand from ComboBox4,
  // as in the OK test above.
  const std::pair<int, const wchar_t*> cases[] = {{0, L"Samplex"}, {1, nullptr}, {2, L"CREATEK"}, {3, L"YJ"},
                                                  {4, L"CREATEK"}, {5, L"YJ"},    {6, nullptr}};
  for (const auto& [type, brand] : cases) {
    SCOPED_TRACE(type);
    // The marker text shows that a type without a brand returns false and also leaves the caller's
    // string alone.
    String text = L"unchanged";
    EXPECT_EQ(form->BrandForSignalType(type, text), brand != nullptr);
    EXPECT_EQ(text, brand ? String(brand) : String(L"unchanged"));
  }
}

TEST_F(MatrixConfigTest, EachWiringTypeShowsItsOwnGridAndBox) {
  for (int shown = 0; shown < 3; ++shown) {
    SCOPED_TRACE(shown);
    // The index picks the family in the order of the array below: 0 is AV, 1 is VGA and 2 is DVI.
    form->ComboBox6->SetItemIndex(shown);
    const TWiringFamily families[] = {TWiringFamily::AV, TWiringFamily::VGA, TWiringFamily::DVI};
    TcxCheckBox* boxes[] = {form->CheckBox1, form->CheckBox2, form->CheckBox3};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(form->WiringGrid(families[i])->Visible(), i == shown);
      EXPECT_EQ(boxes[i]->Visible(), i == shown);
    }
  }
  // A brand list's change runs the same handler.
  form->ComboBox6->SetItemIndex(1);
  // Hidden by hand while VGA is the chosen type, so it can only become visible again if the brand
  // change runs the handler.
  form->StringGrid2->SetVisible(false);
  form->ComboBox7->SetItemIndex(3);
  EXPECT_TRUE(form->StringGrid2->Visible());
}

TEST_F(MatrixConfigTest, EmptyPausesReadOneHundredOnTheNextShowAndEnglishTextsAreSet) {
  // The flag is set before the show because that is when the captions are chosen.
  main.LanguageFlag = 1;
  form->LabeledEdit4->SetText(L"");
  form->LabeledEdit5->SetText(L"");
  form->Show();
  EXPECT_EQ(form->ResponsePause(), L"100");
  EXPECT_EQ(form->IntervalPause(), L"100");
  EXPECT_EQ(form->Caption(), L"Matrix Setting");
  EXPECT_EQ(form->GroupBox1->Caption(), L"Matrix brand");
  EXPECT_EQ(form->LabeledEdit4->EditLabel()->Caption(), L"The response time");
  EXPECT_EQ(form->RadioGroup1->Properties()->Items()->Items(1)->Caption(), L"Matrix preferred");
  EXPECT_EQ(form->Button6->Caption(), L"Close");
  form->Close();
}

// --- Rename ---------------------------------------------------------------------------------

// Sixteen preset names as the original stored them in code page 936: two
// GBK characters (大厅, 会议) and the number.
std::string StoredName(int n) { return (n % 2 ? "\xB4\xF3\xCC\xFC" : "\xBB\xE1\xD2\xE9") + std::to_string(n); }

// The form is declared last, so it is created after the file object and the main window exist and
// freed before either goes.
class RenameTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string text = "[scene]\r\n";
    for (int n = 1; n <= 16; ++n) text += "scene" + std::to_string(n) + "=" + StoredName(n) + "\r\n";
    WriteBytes(cfg.Path, text);
    // The main window's list, as its loading block read it in this code page.
    TCfgIni ini(cfg.Path);
    std::vector<String> names;
    for (int n = 1; n <= 16; ++n) names.push_back(ReadPresetName(ini, n, 0));
    // The 2 selects the third preset, counted from 0; it is the one stored under scene3, as the
    // file's keys count from 1.
    main.SetPresets(names, 2);
    form->SettingsFile = cfg.Path;
  }
  TTempCfg cfg;
  TTestMainWindow main;
  TFormPtr<TForm9> form = Make<TForm9>();
};

TEST_F(RenameTest, RenamingPresetThreeWritesAllSixteenNamesAndKeepsTheOthersBytes) {
  ShowRenameWindow(L"更改名称 ");
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(form->Caption(), L"更改名称 ");
  EXPECT_EQ(form->Edit1->Text(), main.PresetText());
  // The typed name must be one the system's code page can hold: the Chinese name only under 936, a
  // plain ASCII one elsewhere.
  const bool chinese = GetACP() == 936;
  form->Edit1->SetText(chinese ? L"监控" : L"Lobby");
  form->Button1->Click();
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ(main.PresetNames()->Strings(2), chinese ? L"监控" : L"Lobby");
  EXPECT_EQ(main.PresetText(), chinese ? L"监控" : L"Lobby");
  std::string expected = "[scene]\r\n";
  for (int n = 1; n <= 16; ++n)
    expected += "scene" + std::to_string(n) + "=" + (n == 3 ? (chinese ? "\xBC\xE0\xBF\xD8" : "Lobby") : StoredName(n)) +
                "\r\n";
  // The other fifteen names were read through the code page and written back, so equal bytes prove
  // that the round trip loses nothing.
  EXPECT_EQ(ReadBytes(cfg.Path), expected);
}

TEST_F(RenameTest, ATypedTextThatNamesNoPresetRenamesNothing) {
  ShowRenameWindow(L"Name...");
  // Replaces the selected preset's text with one that is not in the list, so the rename has no
  // entry to apply to. The file and the list must both stay as they were.
  main.SetPresetText(L"typed");
  const std::string before = ReadBytes(cfg.Path);
  form->Edit1->SetText(L"new");
  form->Button1->Click();
  EXPECT_EQ(ReadBytes(cfg.Path), before);
  EXPECT_EQ(main.PresetNames()->IndexOf(L"new"), -1);
  form->Button2->Click();
  EXPECT_FALSE(form->Visible());
}

TEST_F(RenameTest, EnglishTextsOnShow) {
  // Set before the window is shown, which is when its texts are put in.
  main.LanguageFlag = 1;
  ShowRenameWindow(L"Name...");
  EXPECT_EQ(form->Label1->Caption(), L"Input New Name");
  EXPECT_EQ(form->Button1->Caption(), L"Change");
  EXPECT_EQ(form->Button2->Caption(), L"Cancel");
  EXPECT_EQ(form->ClientWidth(), 290);
  EXPECT_EQ(form->ClientHeight(), 147);
  form->Close();
}

}  // namespace
