// The splice configuration and background colour windows from their form
// files, with the main window as IMainWindow (a real grid on a host form):
// the wall's shape and the settings they store in a "cfg.ini" of their own
// folder, the logo copied byte for byte only when chosen, the names under
// the test's code page (declared twice, 936 and 1252), and the colours the
// grid paints after a swatch press. Buttons are pressed through their
// windows; the picture dialog and the messages are answered through the
// dialog service.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "CfgIni.h"
#include "MemorySettings.h"
#include "DialogService.h"
#include "Jpeg.h"
#include "LogoPictures.h"
#include "OperatorInput.h"
#include "SysUtils.h"
#include "TestMainWindow.h"
#include "Unit15.h"
#include "Unit20.h"
#include "WallGrid.h"
#include "cxButtons_win.h"
#include "cxDropDownEdit_combo_win.h"
#include "support/JpegFixture.h"
#include "support/RealKeys.h"
#include "support/WindowCapture.h"

namespace {

using app_test::Press;
using app_test::TTestMainWindow;

template <class T>
using TFormPtr = std::unique_ptr<T, void (*)(T*)>;

template <class T>
TFormPtr<T> Make() {
  return {TCustomForm::Create<T>(nullptr), [](T* f) { f->Free(); }};
}

std::string ReadBytes(const String& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const String& path, const std::string& bytes) {
  std::ofstream out(path.c_str(), std::ios::binary);
  out << bytes;
}

std::string Jpeg(uint8_t red, uint8_t green, uint8_t blue) {
  const auto data = test_support::EncodeJpeg(40, 20, 3, [&](int, int, std::uint8_t* p) {
    p[0] = red;
    p[1] = green;
    p[2] = blue;
  });
  return std::string(data.begin(), data.end());
}

// The picture dialog answered with a file (or cancelled with none); every
// message answered with OK and its text kept.
class TOperator : public TDialogAnswerer {
 public:
  TOperator() : FPrevious(SetDialogAnswerer(this)) {}
  ~TOperator() override { SetDialogAnswerer(FPrevious); }
  bool Answer(TDialogRequest& request, int& result) override {
    if (request.Kind == dkOpen) {
      FilterIndex = request.Values.FilterIndex;
      if (Picture.empty()) return false;
      request.Values.FileName = Picture;
      result = IDOK;
      return true;
    }
    Messages.push_back(request.Text);
    result = request.Kind == dkMessageDlg ? mrOk : IDOK;
    return true;
  }
  String Picture;
  int FilterIndex = -1;
  std::vector<String> Messages;

 private:
  TDialogAnswerer* FPrevious;
};

// A folder of the test's own for "cfg.ini", the logo and the pictures.
class WallWindowsTest : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    Folder = String(temp) + L"vamire_wall_" + IntToStr(int(GetCurrentProcessId())) + L"\\";
    CreateDirectoryW(Folder.c_str(), nullptr);
    DeleteFileW(Cfg().c_str());
    DeleteFileW(Logo().c_str());
    Main.GridSettingsFile = Cfg();
  }
  void TearDown() override {
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW((Folder + L"*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
      do DeleteFileW((Folder + found.cFileName).c_str());
      while (FindNextFileW(h, &found));
      FindClose(h);
    }
    RemoveDirectoryW(Folder.c_str());
  }
  String Cfg() const { return Folder + L"cfg.ini"; }
  String Logo() const { return Folder + L"clogo.jpg"; }
  String Stored(const String& section, const String& key) { return TCfgIni(Cfg()).ReadString(section, key, L"(none)"); }

  TFormPtr<TForm15> Splice() {
    auto form = Make<TForm15>();
    form->SettingsFile = Cfg();
    form->LogoFile = Logo();
    return form;
  }

  String Folder;
  TTestMainWindow Main;
};

// --- TForm15 ---------------------------------------------------------------------------------
TEST_F(WallWindowsTest, OkStoresTheSizeAndRebuildsTheGridWithNumberedHeaders) {
  struct {
    int Rows, Columns;
  } cases[] = {{15, 15}, {1, 1}, {3, 7}};
  auto form = Splice();
  EXPECT_EQ(form->ComboBox1->Text(), L"9") << "the size lists start at 9";
  EXPECT_EQ(form->ComboBox2->Text(), L"9");
  EXPECT_EQ(form->ComboBox1->Properties()->Items()->Count(), 15);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Rows) + " x " + std::to_string(c.Columns));
    form->Show();
    form->ComboBox1->SetItemIndex(c.Rows - 1);
    form->ComboBox2->SetItemIndex(c.Columns - 1);
    Press(form->Button7);
    EXPECT_FALSE(form->Visible()) << "OK closes the window";
    EXPECT_EQ(Stored(L"config", L"row"), IntToStr(c.Rows));
    EXPECT_EQ(Stored(L"config", L"col"), IntToStr(c.Columns));
    TStringGrid* grid = Main.Grid();
    ASSERT_EQ(grid->RowCount(), c.Rows + 1);
    ASSERT_EQ(grid->ColCount(), c.Columns + 1);
    for (int col = 1; col <= c.Columns; ++col) {
      EXPECT_EQ(grid->Cells(col, 0), IntToStr(col));
      EXPECT_EQ(grid->ColWidths(col), WallCellExtent(Main.PanelWidth, c.Columns));
    }
    for (int row = 1; row <= c.Rows; ++row) {
      EXPECT_EQ(grid->Cells(0, row), IntToStr(row));
      EXPECT_EQ(grid->RowHeights(row), WallCellExtent(Main.PanelHeight, c.Rows));
    }
    EXPECT_EQ(Main.WallName, form->Edit1->Text());
  }
}

TEST_F(WallWindowsTest, AChosenPictureIsCopiedByteForByteEvenWithShellCharactersInItsName) {
  const String picture = Folder + L"%PATH% & x.jpg";
  const std::string bytes = Jpeg(200, 40, 40);
  WriteBytes(picture, bytes);
  WriteBytes(Logo(), "the old logo");
  auto form = Splice();
  form->Show();
  TOperator op;
  op.Picture = picture;
  Press(form->Button2);
  EXPECT_EQ(op.FilterIndex, 2);
  EXPECT_EQ(form->Image1->Picture()->Width(), 40) << "the preview shows the picture";
  EXPECT_EQ(ReadBytes(Logo()), "the old logo") << "nothing is copied before OK";
  Press(form->Button7);
  EXPECT_EQ(ReadBytes(Logo()), bytes);
  EXPECT_EQ(Main.Logo()->Picture()->Width(), 40) << "the main window's logo takes the preview";
  EXPECT_TRUE(op.Messages.empty());
}

// D-27: only a picture chosen in this opening is copied; an OK without one,
// also after a copy in an earlier opening, leaves "clogo.jpg" as it is.
TEST_F(WallWindowsTest, OkWithoutAPictureChosenInThisOpeningLeavesTheLogoAlone) {
  const String picture = Folder + L"first.jpg";
  WriteBytes(picture, Jpeg(20, 200, 20));
  WriteBytes(Logo(), "the old logo");
  auto form = Splice();
  TOperator op;
  form->Show();
  Press(form->Button7);
  EXPECT_EQ(ReadBytes(Logo()), "the old logo");
  form->Show();
  op.Picture = picture;
  Press(form->Button2);
  Press(form->Button7);
  const std::string copied = ReadBytes(Logo());
  EXPECT_EQ(copied, ReadBytes(picture));
  WriteBytes(picture, Jpeg(20, 20, 200));
  form->Show();
  Press(form->Button7);
  EXPECT_EQ(ReadBytes(Logo()), copied) << "the earlier opening's choice is not copied again";
  // A cancelled dialog chooses nothing either.
  form->Show();
  op.Picture = L"";
  Press(form->Button2);
  Press(form->Button7);
  EXPECT_EQ(ReadBytes(Logo()), copied);
}

// A file that is no readable picture (a damaged JPEG, text named as a PNG,
// an empty file) is refused with a message in the UI language before
// anything is stored; preview and logo stay as they were.
TEST_F(WallWindowsTest, AFileThatIsNoReadablePictureIsRefusedAndLeavesPreviewAndLogo) {
  const String good = Folder + L"good.jpg", bad = Folder + L"bad.jpg", text = Folder + L"notes.png",
               empty = Folder + L"empty.bmp";
  WriteBytes(good, Jpeg(20, 200, 20));
  std::string damaged = Jpeg(200, 20, 20);
  damaged.resize(damaged.size() / 3);
  damaged[2] = 0x00;  // no marker where the next segment should start
  WriteBytes(bad, damaged);
  WriteBytes(text, "no picture at all");
  WriteBytes(empty, "");
  WriteBytes(Logo(), "the old logo");
  auto form = Splice();
  form->Show();
  TOperator op;
  op.Picture = good;
  Press(form->Button2);
  TGraphic* before = form->Image1->Picture()->Graphic();
  const String chinese = UnreadableLogoMessage(0), english = UnreadableLogoMessage(1);
  EXPECT_NE(chinese.find(L"图片未导入"), String::npos);
  EXPECT_NE(english.find(L"was not imported"), String::npos);
  const struct {
    const String* File;
    int Language;
    const String* Message;
  } cases[] = {{&bad, 0, &chinese}, {&text, 1, &english}, {&empty, 0, &chinese}, {&text, 0, &chinese}};
  for (const auto& c : cases) {
    SCOPED_TRACE(UTF8Encode(*c.File));
    Main.LanguageFlag = c.Language;
    op.Messages.clear();
    op.Picture = *c.File;
    Press(form->Button2);
    ASSERT_EQ(op.Messages.size(), 1u);
    EXPECT_EQ(op.Messages[0], *c.Message);
    EXPECT_EQ(form->Image1->Picture()->Graphic(), before) << "the preview is unchanged";
    EXPECT_EQ(form->Image1->Picture()->Width(), 40);
  }
  Press(form->Button7);
  EXPECT_EQ(ReadBytes(Logo()), ReadBytes(good)) << "the last picture taken is the one stored";
}

// What the dialog offers is taken: a PNG (its first filter) or a bitmap is
// stored as a JPEG the console reads back at its next start, in the
// picture's colours; a JPEG under another name keeps its bytes, and a file
// is read by what it holds, not by its name.
TEST_F(WallWindowsTest, APngOrBitmapIsStoredAsAJpegTheConsoleReadsBack) {
  const auto solid = [](std::uint32_t rgb) {
    vamire_test::Capture c;
    c.Width = 40;
    c.Height = 20;
    c.Pixels.assign(40 * 20, rgb);
    return c;
  };
  const String png = Folder + L"blue.png", pngAsJpg = Folder + L"png named.jpg", bmp = Folder + L"red.bmp",
               jpegAsPng = Folder + L"jpeg named.png";
  ASSERT_TRUE(solid(0x2040C0).SavePng(png.c_str()));
  ASSERT_TRUE(solid(0x20A040).SavePng(pngAsJpg.c_str()));
  {
    TBitmap red;
    red.SetPixelFormat(pf24bit);
    red.SetSize(40, 20);
    red.Canvas()->Brush()->SetColor(TColor(0x2020C0));  // BGR: red
    red.Canvas()->FillRect(TRect{0, 0, 40, 20});
    red.SaveToFile(bmp);
  }
  const std::string jpeg = Jpeg(200, 200, 40);
  WriteBytes(jpegAsPng, jpeg);
  const struct {
    const String* File;
    std::uint32_t Rgb;
    bool SameBytes;
  } cases[] = {{&png, 0x2040C0, false}, {&bmp, 0xC02020, false}, {&pngAsJpg, 0x20A040, false}, {&jpegAsPng, 0xC8C828, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(UTF8Encode(*c.File));
    WriteBytes(Logo(), "the old logo");
    auto form = Splice();
    form->Show();
    TOperator op;
    op.Picture = *c.File;
    Press(form->Button2);
    EXPECT_TRUE(op.Messages.empty()) << (op.Messages.empty() ? "" : UTF8Encode(op.Messages[0]));
    EXPECT_EQ(form->Image1->Picture()->Width(), 40) << "the preview shows the picture";
    EXPECT_EQ(ReadBytes(Logo()), "the old logo") << "nothing is stored before OK";
    Press(form->Button7);
    const std::string stored = ReadBytes(Logo());
    ASSERT_GE(stored.size(), 3u);
    EXPECT_EQ(stored.substr(0, 3), "\xFF\xD8\xFF") << "clogo.jpg holds a JPEG";
    if (c.SameBytes) {
      EXPECT_EQ(stored, jpeg);
    }
    EXPECT_FALSE(FileExists(Logo() + L".part")) << "no file is left beside the logo";
    EXPECT_EQ(Main.Logo()->Picture()->Width(), 40) << "the main window's logo shows it at once";
    // The next start reads it as every start does.
    auto next = Splice();
    ASSERT_TRUE(next->LoadLogo());
    TGraphic* back = next->Image1->Picture()->Graphic();
    ASSERT_NE(back, nullptr);
    TBitmap shown;
    shown.Assign(back);
    const std::uint32_t bgr = std::uint32_t(shown.Canvas()->Pixels(20, 10));
    const std::uint32_t rgb = (bgr & 0xFF) << 16 | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    for (int shift : {0, 8, 16})
      EXPECT_NEAR(int(rgb >> shift & 0xFF), int(c.Rgb >> shift & 0xFF), 24) << std::hex << rgb;
  }
}

// The field shows the name the main window shows, "LCD WALL" when none is
// stored, so an OK for the size alone keeps the name (D-28 for English: only
// a stored empty name takes the English default).
TEST_F(WallWindowsTest, TheShownNameByLanguageAndWhatOkStores) {
  if (GetACP() != 936) GTEST_SKIP() << "Chinese names cross the file in the Chinese code page only";
  struct {
    int Language;
    const wchar_t* Stored;  // null: no key
    const wchar_t* Shown;
  } cases[] = {
      {0, nullptr, L"LCD WALL"},
      {0, L"东区监控", L"东区监控"},
      {0, L"", L""},
      {1, L"东区监控", L"东区监控"},
      {1, L"", L"Large-screen software"},
      {1, nullptr, L"LCD WALL"},
  };
  auto form = Splice();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Language) + (c.Stored ? UTF8Encode(c.Stored) : std::string("none")));
    DeleteFileW(Cfg().c_str());
    if (c.Stored) TCfgIni(Cfg()).WriteString(L"config", L"name", c.Stored);
    Main.LanguageFlag = c.Language;
    form->Show();
    EXPECT_EQ(form->Edit1->Text(), c.Shown);
    Press(form->Button7);
    EXPECT_EQ(Stored(L"config", L"name"), c.Shown);
    EXPECT_EQ(Main.WallName, c.Shown);
  }
  EXPECT_EQ(form->Caption(), L"Splice Setting");
  EXPECT_EQ(form->Label2->Caption(), L"Splice Type:");
  EXPECT_EQ(form->Button2->Caption(), L"Picture");
}

// The name crosses "cfg.ini" in the code page the program runs in (D-1):
// GBK bytes under 936, Western bytes under 1252.
TEST_F(WallWindowsTest, TheNameRoundTripsInTheCodePagesBytes) {
  const bool chinese = GetACP() == 936;
  const String name = chinese ? L"大屏幕拼接系统" : L"Salle Nord \u00C9cran";
  const std::string bytes = chinese ? "\xB4\xF3\xC6\xC1\xC4\xBB\xC6\xB4\xBD\xD3\xCF\xB5\xCD\xB3" : "Salle Nord \xC9" "cran";
  auto form = Splice();
  form->Show();
  form->Edit1->SetText(name);
  Press(form->Button7);
  EXPECT_NE(ReadBytes(Cfg()).find("name=" + bytes + "\r\n"), std::string::npos) << ReadBytes(Cfg());
  form->Edit1->SetText(L"");
  form->Show();
  EXPECT_EQ(form->Edit1->Text(), name);
  TCfgIni ini(Cfg());
  form->LoadSettings(ini);
  EXPECT_EQ(form->WallName(), name);
}

TEST_F(WallWindowsTest, TheLoadingBlockSetsNameSizeAndLogo) {
  struct {
    const wchar_t *Name, *Row, *Col;
    const wchar_t* Shown;
    int Rows, Columns;
  } cases[] = {
      {nullptr, nullptr, nullptr, L"LCD WALL", 3, 3},
      {L"西厅", L"15", L"1", L"西厅", 15, 1},
      {L"x", L"16", L"0", L"x", 3, 3},
  };
  auto form = Splice();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Shown ? UTF8Encode(c.Shown) : "");
    app_test::TMemorySettings store;
    if (c.Name) store.Values[{L"config", L"name"}] = c.Name;
    if (c.Row) store.Values[{L"config", L"row"}] = c.Row;
    if (c.Col) store.Values[{L"config", L"col"}] = c.Col;
    form->LoadSettings(store);
    EXPECT_EQ(form->WallName(), c.Shown);
    EXPECT_EQ(form->Rows(), c.Rows);
    EXPECT_EQ(form->Columns(), c.Columns);
  }
  EXPECT_FALSE(form->LoadLogo()) << "no clogo.jpg";
  EXPECT_EQ(form->Image1->Picture()->Graphic(), nullptr);
  WriteBytes(Logo(), Jpeg(10, 10, 10));
  EXPECT_TRUE(form->LoadLogo());
  EXPECT_EQ(form->Image1->Picture()->Width(), 40);
}

// --- TForm20 ---------------------------------------------------------------------------------
// The keys in the order they stand in the section: the order written.
std::vector<std::string> SectionLines(const std::string& file) {
  std::vector<std::string> lines;
  size_t at = file.find("[stringgrid]\r\n");
  if (at == std::string::npos) return lines;
  at += 14;
  while (at < file.size() && file[at] != '[') {
    const size_t end = file.find("\r\n", at);
    lines.push_back(file.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 2;
  }
  return lines;
}

// A swatch's click; the real pointer is used where the picture is looked at.
void Click(TLabel* swatch) { swatch->OnClick(swatch); }

void Select(TStringGrid* grid, int left, int top, int right, int bottom) {
  TGridRect r;
  r.Left = left;
  r.Top = top;
  r.Right = right;
  r.Bottom = bottom;
  grid->SetSelection(r);
}

TEST_F(WallWindowsTest, ASwatchWritesEverySelectedCellRowsOuterThenRepaints) {
  auto form = Make<TForm20>();
  form->SettingsFile = Cfg();
  Main.RebuildWallGrid(3, 3);
  Select(Main.Grid(), 1, 1, 2, 2);
  Click(form->lbl3);
  EXPECT_EQ(SectionLines(ReadBytes(Cfg())),
            (std::vector<std::string>{"1,1=clRed", "1,2=clRed", "2,1=clRed", "2,2=clRed"}));
  EXPECT_EQ(Main.GridRepaints, 1);
  // "还原" writes white over them and takes no key away.
  Select(Main.Grid(), 2, 1, 3, 1);  // row 1, columns 2 and 3
  Click(form->lbl9);
  EXPECT_EQ(SectionLines(ReadBytes(Cfg())),
            (std::vector<std::string>{"1,1=clRed", "1,2=clWhite", "2,1=clRed", "2,2=clRed", "1,3=clWhite"}));
}

TEST_F(WallWindowsTest, EachSwatchWritesItsColourName) {
  const struct {
    TLabel* TForm20::*Swatch;
    const wchar_t* Name;
  } cases[] = {{&TForm20::lbl1, L"clGreen"},   {&TForm20::lbl2, L"clYellow"}, {&TForm20::lbl3, L"clRed"},
               {&TForm20::lbl4, L"clBlue"},    {&TForm20::lbl5, L"clLime"},   {&TForm20::lbl6, L"clFuchsia"},
               {&TForm20::lbl7, L"clMaroon"},  {&TForm20::lbl8, L"clAqua"},   {&TForm20::lbl9, L"clWhite"}};
  auto form = Make<TForm20>();
  form->SettingsFile = Cfg();
  Main.RebuildWallGrid(2, 2);
  Select(Main.Grid(), 2, 1, 2, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(UTF8Encode(c.Name));
    TLabel* swatch = form.get()->*c.Swatch;
    EXPECT_EQ(swatch->Width(), 57);
    EXPECT_EQ(swatch->Height(), 57);
    Click(swatch);
    EXPECT_EQ(Stored(L"stringgrid", L"1,2"), c.Name);
  }
}

TEST_F(WallWindowsTest, ThePaintedCellsShowTheirColourOnTheGrid) {
  auto form = Make<TForm20>();
  form->SettingsFile = Cfg();
  Main.RebuildWallGrid(3, 3);
  Main.ShowHost();
  Select(Main.Grid(), 1, 1, 2, 2);
  form->Show();
  SetForegroundWindow(form->Handle());
  test_support::PumpFor(100);
  app_test::ClickAt(form->lbl4, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);  // clBlue
  form->Hide();
  Select(Main.Grid(), 3, 3, 3, 3);  // the painted cells no longer selected
  Main.RepaintWallGrid();
  test_support::PumpFor(100);
  const vamire_test::Capture cap = vamire_test::CaptureClient(Main.Grid()->Handle());
  auto centre = [&](int col, int row) {
    const TRect r = Main.Grid()->CellRect(col, row);
    return cap.At((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  };
  for (int row = 1; row <= 2; ++row)
    for (int col = 1; col <= 2; ++col) EXPECT_EQ(centre(col, row), 0x0000FFu) << col << "," << row;
  EXPECT_NE(centre(3, 1), 0x0000FFu);
  EXPECT_NE(centre(1, 3), 0x0000FFu);
  EXPECT_TRUE(cap.SavePng(L"console_wall_grid_colours.png"));
}

TEST_F(WallWindowsTest, TheColourWindowInEnglishAndItsShape) {
  auto form = Make<TForm20>();
  EXPECT_EQ(form->BorderStyle(), bsSingle);
  EXPECT_EQ(form->FormStyle(), fsStayOnTop);
  form->Show();
  EXPECT_EQ(form->Caption(), L"背景颜色设置");
  EXPECT_EQ(form->lbl9->Caption(), L"还原");
  form->Hide();
  Main.LanguageFlag = 1;
  form->Show();
  EXPECT_EQ(form->Caption(), L"Backgroud Color Setting");
  EXPECT_EQ(form->lbl9->Caption(), L"Restore");
}

}  // namespace
