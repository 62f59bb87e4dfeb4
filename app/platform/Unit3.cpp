/*
 * Holds the matrix settings in the window's controls: LoadSettings fills them, the reading methods
 * hand them to the console as they stand, and OK stores them. FormShow takes a snapshot of the
 * number fields and wiring cells, and OK checks only those that differ from it. OK then builds
 * trial frames to test the ids before anything is written. The three wiring grids and their boxes
 * are reached by family, through WiringGrid and WiringBox.
 */
#include "Unit3.h"

#include <windows.h>

#include <iterator>

#include "CfgIni.h"
#include "ConsoleForms.h"
#include "Dialogs.h"
#include "FieldNumbers.h"
#include "MainWindow.h"
#include "MatrixEncoders.h"
#include "OperatorErrors.h"
#include "SysUtils.h"
#include "WallGrid.h"
#include "cxButtons_win.h"
#include "cxCheckBox_win.h"
#include "cxDropDownEdit_combo_win.h"
#include "cxGroupBox_win.h"
#include "cxPC_win.h"
#include "cxRadioGroup_win.h"

VAMIRE_PUBLISHED(TForm3, Handler(L"FormShow", &TForm3::FormShow), Handler(L"Button4Click", &TForm3::Button4Click),
                 Handler(L"Button1Click", &TForm3::Button1Click), Handler(L"CheckBox1Click", &TForm3::CheckBox1Click),
                 Handler(L"CheckBox2Click", &TForm3::CheckBox2Click),
                 Handler(L"CheckBox3Click", &TForm3::CheckBox3Click), Handler(L"BitBtn1Click", &TForm3::BitBtn1Click),
                 Handler(L"ComboBox6Change", &TForm3::ComboBox6Change))

namespace {

const int WiringCellPixels = 18;
// The order is relied on: the snapshot of the cells is stored and compared by position in this
// list, and ComboBox6's index picks its entry from it.
const TWiringFamily Families[] = {TWiringFamily::AV, TWiringFamily::VGA, TWiringFamily::DVI};
const wchar_t* const DefaultPause = L"100";

// The wiring numbers reach 225 in cells fixed at 18 pixels: the grid's face
// takes the largest size at which three of the widest digits fit beside the
// grid's line and the text's offset. Measured on the screen, so it holds for
// whatever face the system gives and makes no window before the first show.
const int WiringTextRoom = WiringCellPixels - 1 - 2;
// The room for the text is 18 - 1 - 2 = 15 pixels, which the caller compares with this size. The
// former font is selected back before the screen's device context is released, so the context does
// not go back with the grid's font in it.
SIZE WidestNumber(TFont* font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font->Handle());
  SIZE size{};
  GetTextExtentPoint32W(dc, L"888", 3, &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return size;
}
// The three grids share the form's face: it is measured once per face.
void FitWiringFont(TStringGrid* grid) {
  static String measuredFace;
  static int fittedHeight = 0;
  TFont* font = grid->Font();
  // The face name alone is the key: a grid whose face was measured before takes the stored height,
  // whatever height it had.
  if (font->Name() == measuredFace) return font->SetHeight(-fittedHeight);
  // A negative font height is the character height in pixels, so its sign is dropped; zero or a
  // positive height starts the search at 13. From 13 the heights 13 down to 7 are tried, and when
  // none of them fits, 6 is set without being measured.
  int height = font->Height() < 0 ? -font->Height() : 13;
  for (; height > 6; --height) {
    font->SetHeight(-height);
    const SIZE size = WidestNumber(font);
    if (size.cx <= WiringTextRoom && size.cy <= WiringTextRoom) break;
  }
  font->SetHeight(-height);
  measuredFace = font->Name();
  fittedHeight = height;
}

void SizeGrid(TStringGrid* grid, int rows, int columns) {
  FitWiringFont(grid);
  grid->SetColCount(columns);
  grid->SetRowCount(rows);
  // One cell's worth of pixels is added to each side's sum: 4 columns give 4 * 18 + 18 = 90
  // pixels.
  grid->SetWidth(columns * WiringCellPixels + WiringCellPixels);
  grid->SetHeight(rows * WiringCellPixels + WiringCellPixels);
}

// Numbers the cells row by row from 1: with 4 columns, column 2 of row 1 gets 2 + 4 * 1 + 1 = 7.
// The grid must have its size already, since the count of columns enters the sum.
void FillOneToOne(TStringGrid* grid) {
  const int columns = grid->ColCount();
  for (int r = 0; r < grid->RowCount(); ++r)
    for (int c = 0; c < columns; ++c) grid->SetCells(c, r, IntToStr(c + columns * r + 1));
}

}  // namespace

void TForm3::Loaded() {
  inherited::Loaded();
  BindFormComponents(this, L"GroupBox1", GroupBox1, L"GroupBox2", GroupBox2, L"GroupBox3", GroupBox3, L"GroupBox4",
                     GroupBox4, L"Label1", Label1, L"Label2", Label2, L"Label3", Label3, L"Label4", Label4, L"Label5",
                     Label5, L"Label6", Label6, L"Label7", Label7, L"Label8", Label8, L"Label9", Label9, L"Label10",
                     Label10, L"ComboBox3", ComboBox3, L"ComboBox4", ComboBox4, L"ComboBox5", ComboBox5, L"ComboBox7",
                     ComboBox7, L"ComboBox8", ComboBox8, L"ComboBox6", ComboBox6, L"PageControl1", PageControl1,
                     L"TabSheet1", TabSheet1, L"TabSheet2", TabSheet2, L"TabSheet3", TabSheet3, L"TabSheet4",
                     TabSheet4, L"LabeledEdit1", LabeledEdit1, L"LabeledEdit2", LabeledEdit2, L"LabeledEdit3",
                     LabeledEdit3, L"LabeledEdit6", LabeledEdit6, L"LabeledEdit4", LabeledEdit4, L"LabeledEdit5",
                     LabeledEdit5, L"RadioGroup1", RadioGroup1, L"MaskEdit1", MaskEdit1, L"MaskEdit2", MaskEdit2,
                     L"lbledtVideoIPort", lbledtVideoIPort, L"lbledtVGAIPort", lbledtVGAIPort, L"lbledtDVIIPort",
                     lbledtDVIIPort, L"lbledtHDMIIPort", lbledtHDMIIPort, L"StringGrid1", StringGrid1, L"StringGrid2",
                     StringGrid2, L"StringGrid3", StringGrid3, L"CheckBox1", CheckBox1, L"CheckBox2", CheckBox2,
                     L"CheckBox3", CheckBox3, L"BitBtn1", BitBtn1, L"Button5", Button5, L"Button6", Button6);
}

// --- Settings ------------------------------------------------------------------------------

namespace {

// The brand lists' keys, in the order OK writes them.
struct TBrandKey {
  const wchar_t* Key;
  // A pointer to member, applied with this->*, so that loading and storing walk the same table and
  // cannot disagree about which list belongs to a key.
  TcxComboBox* TForm3::*List;
};
const TBrandKey BrandKeys[] = {{L"videomux", &TForm3::ComboBox3},
                               {L"vgamux", &TForm3::ComboBox4},
                               {L"dvimux", &TForm3::ComboBox5},
                               {L"hdmimux", &TForm3::ComboBox7},
                               {L"sdimux", &TForm3::ComboBox8}};

// The stored texts of section "setting" and the edits that hold them: those
// between the brands and the send order, then those after it.
struct TEditKey {
  const wchar_t* Key;
  const wchar_t* Default;
  // A pointer to a member of a derived edit type does not convert to one of TCustomEdit*, so each
  // row carries a small function that returns its field as the base type. Having no captures, the
  // lambdas below convert to this plain function pointer.
  TCustomEdit* (*Edit)(TForm3&);
};
#define VAMIRE_EDIT(field) [](TForm3& f) -> TCustomEdit* { return f.field; }
const TEditKey TextKeysBeforeOrder[] = {
    {L"mux_out0", L"1", VAMIRE_EDIT(MaskEdit1)},       {L"mux_in0", L"1", VAMIRE_EDIT(MaskEdit2)},
    {L"video_id", L"00", VAMIRE_EDIT(LabeledEdit1)},   {L"vga_id", L"01", VAMIRE_EDIT(LabeledEdit2)},
    {L"DVI_id", L"01", VAMIRE_EDIT(LabeledEdit3)},     {L"HDMI_id", L"01", VAMIRE_EDIT(LabeledEdit6)},
    {L"mux_delay1", L"100", VAMIRE_EDIT(LabeledEdit4)}, {L"mux_delay2", L"100", VAMIRE_EDIT(LabeledEdit5)},
};
const TEditKey TextKeysAfterOrder[] = {
    {L"video_inport", L"255", VAMIRE_EDIT(lbledtVideoIPort)},
    {L"vga_inport", L"255", VAMIRE_EDIT(lbledtVGAIPort)},
    {L"dvi_inport", L"255", VAMIRE_EDIT(lbledtDVIIPort)},
    {L"hdmi_inport", L"255", VAMIRE_EDIT(lbledtHDMIIPort)},
};
#undef VAMIRE_EDIT

const wchar_t* const Setting = L"setting";

}  // namespace

// Expects the controls to be bound already. The given rows and columns set the size of the wiring
// grids, one cell per panel, and the store is only read.
void TForm3::LoadSettings(ISettingsStore& store, int rows, int columns) {
  // A stored index beyond its list reads as the first item: a brand or an
  // order that shows nothing would send nothing, silently.
  for (const TBrandKey& b : BrandKeys) {
    TcxComboBox* list = this->*b.List;
    list->SetItemIndex(ReadSettingIndex(store, Setting, b.Key, 0, list->Properties()->Items()->Count()));
  }
  for (const TEditKey& k : TextKeysBeforeOrder) k.Edit(*this)->SetText(store.ReadString(Setting, k.Key, k.Default));
  RadioGroup1->SetItemIndex(
      ReadSettingIndex(store, Setting, L"comm_send_cfg", 0, RadioGroup1->Properties()->Items()->Count()));
  for (const TEditKey& k : TextKeysAfterOrder) k.Edit(*this)->SetText(store.ReadString(Setting, k.Key, k.Default));
  // Ticking a box from code refills its grid one-to-one, so the boxes come
  // before the grids' stored cells.
  for (TWiringFamily family : Families) WiringBox(family)->SetChecked(ReadWiringManual(store, family));
  for (TWiringFamily family : Families) {
    TStringGrid* grid = WiringGrid(family);
    SizeGrid(grid, rows, columns);
    const std::vector<std::vector<String>> cells = ReadWiringGrid(store, family, columns, rows);
    // The vectors are indexed row first, while the grid's calls take the column first.
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) grid->SetCells(c, r, cells[size_t(r)][size_t(c)]);
  }
}

// Writes the controls as they stand, without checking them; Button4Click runs the checks
// beforehand. Besides writing, it changes the main window's brand label.
void TForm3::StoreSettings(ISettingsStore& store) {
  for (const TBrandKey& b : BrandKeys) WriteSettingInteger(store, Setting, b.Key, (this->*b.List)->ItemIndex());
  for (const TEditKey& k : TextKeysBeforeOrder) store.WriteString(Setting, k.Key, k.Edit(*this)->Text());
  WriteSettingInteger(store, Setting, L"comm_send_cfg", RadioGroup1->ItemIndex());
  for (const TEditKey& k : TextKeysAfterOrder) store.WriteString(Setting, k.Key, k.Edit(*this)->Text());
  IMainWindow* main = MainWindow();
  String brand;
  // The label follows a newly chosen brand at once. For a signal type that BrandForSignalType does
  // not know, the label stays as it is.
  if (main && BrandForSignalType(main->SignalTypeIndex(), brand)) main->SetChannelBrandLabel(brand);
  for (TWiringFamily family : Families) {
    // The cells of an unticked family are not written, so those stored earlier keep their values
    // in the file. The state of each box is still stored, after the grids.
    if (!WiringManual(family)) continue;
    TStringGrid* grid = WiringGrid(family);
    // A cell's key is its position counted from 0: with 4 columns, column 2 of row 1 is key 6,
    // although its one-to-one number is 7. The width is part of the sum, so the same key means
    // another cell in a grid of another width.
    const int columns = grid->ColCount();
    for (int r = 0; r < grid->RowCount(); ++r)
      for (int c = 0; c < columns; ++c)
        store.WriteString(WiringSection(family), IntToStr(c + columns * r), grid->Cells(c, r));
  }
  for (TWiringFamily family : Families) WriteWiringManual(store, family, WiringManual(family));
}

// --- What the rest of the console reads -----------------------------------------------------

int TForm3::SendOrder() { return RadioGroup1->ItemIndex(); }
// The pauses come out as typed. The number check runs only on OK, so an edit not yet confirmed is
// visible here too, and the reader has to convert the text itself.
String TForm3::ResponsePause() { return LabeledEdit4->Text(); }
String TForm3::IntervalPause() { return LabeledEdit5->Text(); }
bool TForm3::WiringManual(TWiringFamily family) { return WiringBox(family)->Checked(); }

// A position outside the grid gives an empty text, the same answer as an empty cell, so a caller
// may ask for a panel beyond the grid's present size.
String TForm3::WiringCell(TWiringFamily family, int column, int row) {
  TStringGrid* grid = WiringGrid(family);
  if (column < 0 || row < 0 || column >= grid->ColCount() || row >= grid->RowCount()) return L"";
  return grid->Cells(column, row);
}

TStringGrid* TForm3::WiringGrid(TWiringFamily family) {
  switch (family) {
    case TWiringFamily::AV: return StringGrid1;
    case TWiringFamily::VGA: return StringGrid2;
    case TWiringFamily::DVI: return StringGrid3;
  }
  // Reached only by a value that none of the cases names; the first grid then stands in, so the
  // result can be used without a test.
  return StringGrid1;
}

TcxCheckBox* TForm3::WiringBox(TWiringFamily family) {
  switch (family) {
    case TWiringFamily::AV: return CheckBox1;
    case TWiringFamily::VGA: return CheckBox2;
    case TWiringFamily::DVI: return CheckBox3;
  }
  return CheckBox1;
}

// Fills only the brands, ids and base ports. Linkage, the signal type and the brand label are left
// to the caller, as RefusedId shows.
void TForm3::ReadMatrixSettings(TMatrixSettings& s) {
  s.VideoBrandIndex = ComboBox3->ItemIndex();
  s.VideoBrandText = ComboBox3->Text();
  s.VgaBrandIndex = ComboBox4->ItemIndex();
  s.VgaBrandText = ComboBox4->Text();
  s.DviBrandIndex = ComboBox5->ItemIndex();
  s.DviBrandText = ComboBox5->Text();
  s.HdmiBrandIndex = ComboBox7->ItemIndex();
  s.HdmiBrandText = ComboBox7->Text();
  s.VideoId = LabeledEdit1->Text();
  s.VgaId = LabeledEdit2->Text();
  s.DviId = LabeledEdit3->Text();
  s.HdmiId = LabeledEdit6->Text();
  s.OutputBasePort = MaskEdit1->Text();
  s.InputBasePort = MaskEdit2->Text();
}

// The two arrays are paired by position: entry 0 is the video matrix, 1 VGA, 2 DVI and 3 HDMI. The
// references fix the length at four, so a shorter array does not compile. The SDI list has no
// entry here.
void TForm3::ReadLinkageLists(String (&brandTexts)[4], String (&inputCounts)[4]) {
  TcxComboBox* const lists[4] = {ComboBox3, ComboBox4, ComboBox5, ComboBox7};
  TLabeledEdit* const counts[4] = {lbledtVideoIPort, lbledtVGAIPort, lbledtDVIIPort, lbledtHDMIIPort};
  for (int i = 0; i < 4; ++i) {
    brandTexts[i] = lists[i]->Text();
    inputCounts[i] = counts[i]->Text();
  }
}

// Types 2 and 4 share the VGA list, 3 and 5 the DVI list. For an index not listed the result is
// false and brand keeps what it held, so the caller must test the result before using it.
bool TForm3::BrandForSignalType(int signalTypeIndex, String& brand) {
  switch (signalTypeIndex) {
    case 0: brand = ComboBox3->Text(); return true;
    case 2:
    case 4: brand = ComboBox4->Text(); return true;
    case 3:
    case 5: brand = ComboBox5->Text(); return true;
    default: return false;
  }
}

// --- Handlers --------------------------------------------------------------------------------

void TForm3::FormShow(TObject*) {
  IMainWindow* main = MainWindow();
  if (main && main->Language() == 1) ApplyEnglishTexts();
  // Empty pauses get their default before the snapshot below, so the filled-in 100 counts as shown
  // and not as an edit.
  if (LabeledEdit5->Text().empty()) LabeledEdit5->SetText(DefaultPause);
  if (LabeledEdit4->Text().empty()) LabeledEdit4->SetText(DefaultPause);
  // The snapshot is taken anew at each show. RefusedNumber reads it by position, so the fields
  // must come in the order of NumberFields, and the cells row by row within each family.
  FShownNumbers.clear();
  for (TCustomEdit* edit : NumberFields()) FShownNumbers.push_back(edit->Text());
  FShownCells.clear();
  for (TWiringFamily family : Families) {
    TStringGrid* grid = WiringGrid(family);
    std::vector<String> cells;
    for (int r = 0; r < grid->RowCount(); ++r)
      for (int c = 0; c < grid->ColCount(); ++c) cells.push_back(grid->Cells(c, r));
    FShownCells.push_back(cells);
  }
}

// The order carries meaning: the snapshot is matched by position, and RefusedNumber checks the
// first two entries as pauses and the rest as input amounts.
std::vector<TCustomEdit*> TForm3::NumberFields() {
  return {LabeledEdit4, LabeledEdit5, lbledtVideoIPort, lbledtVGAIPort, lbledtDVIIPort, lbledtHDMIIPort};
}

namespace {
// A typed number: decimal digits only, within low..high.
String TypedNumberRefusal(const String& text, int low, int high) {
  int value = 0;
  // An empty result means accepted. The range is looked at only once the text has proved to be a
  // number, and both limits are allowed: with low 1, a 0 is refused and a 1 passes.
  if (!TryTypedInteger(text, value)) return NotANumberMessage(text, ConsoleLanguage());
  if (value < low || value > high) return ValueRangeMessage(low, high, ConsoleLanguage());
  return String();
}
}  // namespace

// Returns the message for the first refused value, or an empty text. Fields come before wiring
// cells, so a bad cell is reported only when every field passes.
String TForm3::RefusedNumber() {
  const std::vector<TCustomEdit*> fields = NumberFields();
  for (size_t i = 0; i < fields.size(); ++i) {
    const String text = fields[i]->Text();
    // An unchanged text is skipped, so a value loaded from the file does not block OK. Before the
    // first show the snapshot is empty, and every field is checked.
    if (i < FShownNumbers.size() && text == FShownNumbers[i]) continue;
    // Two pauses, then the input amounts.
    const String refusal = i < 2 ? TypedNumberRefusal(text, 0, LongestPauseMs) : TypedNumberRefusal(text, 1, MostMatrixPorts);
    if (refusal.empty()) continue;
    // The VCL raises when a control that is hidden or disabled is given the focus, so the focus
    // moves only where it can; the refusal is returned either way.
    if (fields[i]->CanFocus()) fields[i]->SetFocus();
    return refusal;
  }
  // A wiring cell holds an output from 1, or "0" or nothing for a panel
  // that no output feeds.
  for (size_t f = 0; f < std::size(Families); ++f) {
    // Only ticked families have their cells stored, so only theirs are checked.
    if (!WiringManual(Families[f])) continue;
    TStringGrid* grid = WiringGrid(Families[f]);
    for (int r = 0; r < grid->RowCount(); ++r)
      for (int c = 0; c < grid->ColCount(); ++c) {
        const String text = grid->Cells(c, r);
        // The same row-by-row count as in the snapshot: with 4 columns, column 2 of row 1 is entry
        // 6. A position past the snapshot's end belongs to a grid that has grown since the show,
        // and its cell counts as changed.
        const size_t at = size_t(r) * size_t(grid->ColCount()) + size_t(c);
        if (text.empty() || (f < FShownCells.size() && at < FShownCells[f].size() && text == FShownCells[f][at]))
          continue;
        const String refusal = TypedNumberRefusal(text, 0, MostMatrixPorts);
        if (!refusal.empty()) return refusal;
      }
  }
  return String();
}

// An id the frames of its brand cannot carry, as the splice would find it:
// every frame the chosen brands build for each signal type (with the model
// label the main window shows for it), its scenes and preset strings, built
// and not sent; the splice's message, or "". A base port that is no number
// is the splice's to report.
String TForm3::RefusedId() {
  TMatrixSettings s;
  ReadMatrixSettings(s);
  // ReadMatrixSettings leaves this flag alone, so the trial sets it itself. The settings are a
  // local copy, and neither the window nor the file is changed by the trial.
  s.Linkage = true;
  const int signalTypes = 7;
  for (int type = 0; type < signalTypes; ++type) {
    s.SignalTypeIndex = type;
    s.SignalTypeText = SignalTypeName(type);
    // The labels come from the lists as they stand in the window, so a brand just chosen is tried
    // before it is stored.
    switch (SignalTypeView(type).Brand) {
      case TBrandFamily::Video: s.BrandLabel = s.VideoBrandText; break;
      case TBrandFamily::Vga: s.BrandLabel = s.VgaBrandText; break;
      case TBrandFamily::Dvi: s.BrandLabel = s.DviBrandText; break;
      case TBrandFamily::Hdmi: s.BrandLabel = s.HdmiBrandText; break;
      // ReadMatrixSettings does not copy the SDI brand, so it is read straight from its list.
      case TBrandFamily::Sdi: s.BrandLabel = ComboBox8->Text(); break;
      case TBrandFamily::None: s.BrandLabel.clear(); break;
    }
    using TBuild = void (*)(const TMatrixSettings&, TMatrixSteps&);
    // The builders take different arguments. Each lambda fills in fixed ones, so that all seven
    // fit one function type and can run in a loop.
    const TBuild builds[] = {
        [](const TMatrixSettings& m, TMatrixSteps& steps) { BuildSwitchMatrix(m, 0, 1, steps); },
        [](const TMatrixSettings& m, TMatrixSteps& steps) { BuildSaveVideoMatrixScene(m, 1, steps); },
        [](const TMatrixSettings& m, TMatrixSteps& steps) { BuildRecallVideoMatrixScene(m, 1, steps); },
        [](const TMatrixSettings& m, TMatrixSteps& steps) { BuildSaveVgaMatrixScene(m, 1, steps); },
        [](const TMatrixSettings& m, TMatrixSteps& steps) { BuildRecallVgaMatrixScene(m, 1, steps); },
        [](const TMatrixSettings& m, TMatrixSteps& steps) { BuildSavePresetString(m, 1, steps); },
        [](const TMatrixSettings& m, TMatrixSteps& steps) { BuildRecallPresetString(m, 1, steps); },
    };
    for (const auto& build : builds) {
      // Every build gets a fresh list of steps, which is dropped unsent. Seven signal types with
      // seven builds make at most 49 trials.
      TMatrixSteps steps;
      try {
        build(s, steps);
      } catch (const EMatrixIdRefused& e) {
        // The first refused id ends the search. A conversion error is swallowed instead, and the
        // next build is tried.
        return OperatorMessage(e, ConsoleLanguage());
      } catch (const EConvertError&) {
      }
    }
  }
  return String();
}

// A number typed as something that is no decimal number, or beyond what a
// pause or a matrix may take, is refused before anything is stored: every
// later splice would stop at it after the wall's frame. What cfg.ini held at
// the show keeps its reading. So is an id no frame of its brand carries.
void TForm3::Button4Click(TObject*) {
  String refusal = RefusedNumber();
  // The trial frames are built only when the numbers have passed, so one message is shown at a
  // time, the number's first.
  if (refusal.empty()) refusal = RefusedId();
  if (!refusal.empty()) {
    ShowMessage(refusal);
    return;
  }
  // Several hundred keys with the wiring grids: written into a copy that
  // replaces the file once, so no crash in between leaves it cut.
  {
    // The batch is opened before the first write and committed after the last. An exception from
    // StoreSettings skips both the commit and the Close below, so the window stays open with its
    // values.
    TSettingsBatch batch;
    TCfgIni ini(SettingsFile);
    StoreSettings(ini);
    batch.Commit();
  }
  Close();
}

// Nothing is restored: the edited values stay in the controls, and the reading methods go on
// answering with them.
void TForm3::Button1Click(TObject*) { Close(); }

// Takes the wall's present size from the main window before numbering; without a main window the
// grid keeps its size. Whatever the cells held is overwritten.
void TForm3::RefillOneToOne(TWiringFamily family) {
  TStringGrid* grid = WiringGrid(family);
  IMainWindow* main = MainWindow();
  if (main) SizeGrid(grid, main->WallRows(), main->WallColumns());
  FillOneToOne(grid);
}

// The box's state is not looked at, so clearing it refills the grid just as ticking it does, and
// typed cells are lost both ways.
void TForm3::CheckBox1Click(TObject*) { RefillOneToOne(TWiringFamily::AV); }
void TForm3::CheckBox2Click(TObject*) { RefillOneToOne(TWiringFamily::VGA); }
void TForm3::CheckBox3Click(TObject*) { RefillOneToOne(TWiringFamily::DVI); }

// Renumbers all three grids, including the two that may be hidden, and leaves the boxes alone; a
// family whose box is clear still has its cells left out by OK.
void TForm3::BitBtn1Click(TObject*) {
  for (TWiringFamily family : Families) RefillOneToOne(family);
}

// Shows the grid and box of the chosen family and hides the other two pairs. The list's entries
// must follow the order of Families. With nothing chosen the index is -1, which matches no family,
// and all three pairs are hidden.
void TForm3::ComboBox6Change(TObject*) {
  const int shown = ComboBox6->ItemIndex();
  for (int i = 0; i < 3; ++i) {
    WiringGrid(Families[i])->SetVisible(i == shown);
    WiringBox(Families[i])->SetVisible(i == shown);
  }
}

void TForm3::ApplyEnglishTexts() {
  SetCaption(L"Matrix Setting");
  const std::pair<TControl*, const wchar_t*> captions[] = {
      {GroupBox1, L"Matrix brand"},
      {GroupBox2, L"Matrix Select"},
      {GroupBox3, L"Additional"},
      {GroupBox4, L"Matrix output to splice connection diagram"},
      {Label1, L"Video Matrix"},
      {Label2, L"VGA Matrix"},
      {Label3, L"DVI Matrix"},
      {Label4, L"HDMI Matrix"},
      {Label5, L"SDI Matrix"},
      {Label6, L"Matrix Type:"},
      {Label7, L"Manual configuration: from the beginning,0 is\r\n empty. Manual configuration must be numeric."},
      {Label8, L"Only for :Samplex Infiova "},
      {Label9, L"Output Base port"},
      {Label10, L"Input Base port"},
      {TabSheet1, L"ID"},
      {TabSheet2, L"The response time"},
      {TabSheet3, L"Address"},
      {TabSheet4, L"Matrix Input Amount"},
      {RadioGroup1, L"Instructions sending sequence"},
      {CheckBox1, L"AV Customer"},
      {CheckBox2, L"VGA Customer"},
      {CheckBox3, L"DVI Customer"},
      {BitBtn1, L"Port Match"},
      {Button5, L"OK"},
      {Button6, L"Close"},
  };
  for (const auto& [control, text] : captions) control->SetCaption(text);
  // A labelled edit keeps its caption in a label of its own, reached through EditLabel, so these
  // fields need a table apart from the controls above.
  const std::pair<TLabeledEdit*, const wchar_t*> labels[] = {
      {LabeledEdit1, L"Video Matrix"},       {LabeledEdit2, L"VGA Matrix"},       {LabeledEdit3, L"DVI Matrix"},
      {LabeledEdit6, L"HDMI Matrix"},        {LabeledEdit4, L"The response time"}, {LabeledEdit5, L"Time interval"},
      {lbledtVideoIPort, L"Video Matrix Input"}, {lbledtVGAIPort, L"VGA Matrix Input"},
      {lbledtDVIIPort, L"DVI Matrix Input"}, {lbledtHDMIIPort, L"HDMI Matrix Input"},
  };
  for (const auto& [edit, text] : labels) edit->EditLabel()->SetCaption(text);
  // The items are renamed in place by index, so the stored send order keeps its meaning in either
  // language. The group must hold at least two items.
  RadioGroup1->Properties()->Items()->Items(0)->SetCaption(L"Screen preferred");
  RadioGroup1->Properties()->Items()->Items(1)->SetCaption(L"Matrix preferred");
}
