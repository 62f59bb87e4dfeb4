/*
 * A rectangle dragged over a preview of the selected panels becomes position or size commands for
 * the wall, and the same selection can have its matrix outputs switched to one input. FormShow
 * sizes the preview from the main window's grid selection, and Kind() picks the start rectangle,
 * the limits and the channel list. The mouse handlers feed FDrag, whose result passes through
 * SetRect into FRect; releasing the button converts FRect to wall values and sends two frames.
 * ComboBox3Change passes the chosen matrix on to the main window and TForm14.
 */
#include "Unit12.h"

#include "ConsoleForms.h"
#include "FieldNumbers.h"
#include "Links.h"
#include "MainWindow.h"
#include "MatrixSend.h"
#include "Sleep.h"
#include "Splice.h"
#include "Streaming.h"
#include "SysUtils.h"
#include "Unit14.h"

VAMIRE_PUBLISHED(TSubPictureForm, Handler(L"FormShow", &TSubPictureForm::FormShow),
                 Handler(L"Label8MouseDown", &TSubPictureForm::Label8MouseDown),
                 Handler(L"Label8MouseMove", &TSubPictureForm::Label8MouseMove),
                 Handler(L"Label8MouseUp", &TSubPictureForm::Label8MouseUp),
                 Handler(L"BitBtn3Click", &TSubPictureForm::BitBtn3Click),
                 Handler(L"BitBtn1Click", &TSubPictureForm::BitBtn1Click),
                 Handler(L"BitBtn2Click", &TSubPictureForm::BitBtn2Click),
                 Handler(L"BitBtn4Click", &TSubPictureForm::BitBtn4Click),
                 Handler(L"ComboBox1Change", &TSubPictureForm::ComboBox1Change),
                 Handler(L"ComboBox3Click", &TSubPictureForm::ComboBox3Click),
                 Handler(L"ComboBox3Change", &TSubPictureForm::ComboBox3Change),
                 Handler(L"BitBtn51Click", &TSubPictureForm::BitBtn51Click))
VAMIRE_PUBLISHED(TForm12, Handler(L"FormClose", &TForm12::FormClose))

namespace {

// The wall's sub-picture commands.
const int CmdOpen = 0xC0, CmdChannel = 0xC1, CmdLeft = 0xC2, CmdTop = 0xC3, CmdWidth = 0xC4, CmdSwap = 0xC5,
          CmdHeight = 0xC6;
// Between the two frames of a finished drag.
const unsigned DragFramePauseMs = 200;
// The linkage list's matrices, and the signal type and the channel window's
// signal item each of them chooses.
const int MatrixVideo = 0, MatrixVga = 1, MatrixDvi = 2;
// This table and the next are indexed by matrix number, so both need one entry per matrix: DVI,
// number 2, gives signal type 3 and channel item 2.
const int MatrixSignalType[] = {0, 2, 3};
const int MatrixChannelItem[] = {0, 1, 2};
const int MatrixInputCount = 64;

// The preview's margin around its picture, and the gap between the control
// column and the preview.
const int PanelBorder = 1;
const int FormMargin = 8;

const TColor PreviewBackground = TColor(0x3C3C3C);
const TColor PreviewGridLine = TColor(0x8C8C8C);
// TColor keeps blue in the high byte: 0xE6B45A is blue 0xE6, green 0xB4 and red 0x5A, a light
// blue.
const TColor RectFill = TColor(0xE6B45A);
const TColor RectEdge = clNavy;

struct TChannel {
  const wchar_t* Text;
  int Code;
};
// BitBtn3Click looks a channel up by its text, so these strings must match the ones FormShow puts
// in ComboBox1. The code differs from the list position: DVI is item 2 but code 3.
const TChannel Channels[] = {{L"VIDEO", 0}, {L"RGB", 2}, {L"DVI", 3}, {L"HDMI", 5}};

// Clearing the list loses the choice, so a caller that wants to keep it must read the index first
// and pass it in, as ShowEnglishTexts does.
void FillList(TComboBox* list, std::initializer_list<const wchar_t*> items, int index) {
  list->Items()->Clear();
  for (const wchar_t* item : items) list->Items()->Add(item);
  list->SetItemIndex(index);
}

}  // namespace

String LinkageMatrixBrand(int matrix) {
  IConsoleState* console = LinkConsole();
  if (!console) return String();
  const TMatrixSettings s = console->MatrixSettings();
  switch (matrix) {
    case MatrixVideo: return s.VideoBrandText;
    case MatrixVga: return s.VgaBrandText;
    case MatrixDvi: return s.DviBrandText;
    default: return String();
  }
}

void TSubPictureForm::Loaded() {
  inherited::Loaded();
  BindFormComponents(this, L"Panel1", Panel1, L"Image1", Image1, L"Image2", Image2, L"Label8", Label8, L"GroupBox2",
                     GroupBox2, L"Label1", Label1, L"ComboBox1", ComboBox1, L"BitBtn3", BitBtn3, L"BitBtn1", BitBtn1,
                     L"BitBtn2", BitBtn2, L"BitBtn4", BitBtn4, L"CheckBox1", CheckBox1, L"GroupBox1", GroupBox1,
                     L"Label2", Label2, L"ComboBox3", ComboBox3, L"Label3", Label3, L"ComboBox2", ComboBox2,
                     L"GroupBox3", GroupBox3, L"Label7", Label7, L"CheckBox3", CheckBox3, L"BitBtn51", BitBtn51);
  ComboBox2->Items()->Clear();
  // The items run from "1" to "64" in order, so the item index plus 1 is the input number that
  // BitBtn51Click uses.
  for (int n = 1; n <= MatrixInputCount; ++n) ComboBox2->Items()->Add(IntToStr(n));
  ComboBox2->SetItemIndex(0);
  // Kind() is pure virtual in this class, so it can be asked here but not from the constructor.
  FRect = StartRect(Kind());
  FLimits = SubLimits(Kind(), Panel1->Width(), Panel1->Height());
  // The preview is drawn when the window first shows: no code shows these
  // windows, and a picture made for each at start would never be seen.
}

void TSubPictureForm::FormShow(TObject*) {
  IMainWindow* main = MainWindow();
  Label7->SetCaption(LinkageMatrixBrand(MatrixVideo));
  if (Kind() == TSubPictureKind::Roaming)
    FillList(ComboBox1, {L"VIDEO", L"RGB"}, 0);
  else
    FillList(ComboBox1, {L"VIDEO", L"RGB", L"DVI", L"HDMI"}, 0);
  if (main) {
    // The selection's edges are inclusive, hence the + 1: a selection from row 1 to row 2 is 2
    // panels high.
    const TWallSelection s = main->SpliceView().GridSelection();
    SizePreview(PreviewLayout(Kind(), s.SelBottom - s.SelTop + 1, s.SelRight - s.SelLeft + 1));
    if (main->Language() == 1) ShowEnglishTexts();
  }
  // SizePreview has already painted when there is a main window; this draws the preview at its
  // designed size when there is none.
  if (Image1->Picture()->Bitmap()->Empty()) PaintPreview();
}

// The preview and the window around it grow with the selection; the
// control column stays where it is.
void TSubPictureForm::SizePreview(const TPreviewLayout& layout) {
  // Picture and label share one set of bounds, so the pointer positions Label8 reports are preview
  // pixels and need no conversion.
  Image1->SetBounds(PanelBorder, PanelBorder, layout.ImageWidth, layout.ImageHeight);
  Label8->SetBounds(PanelBorder, PanelBorder, layout.ImageWidth, layout.ImageHeight);
  Panel1->SetBounds(Panel1->Left(), Panel1->Top(), layout.ImageWidth + 2 * PanelBorder,
                    layout.ImageHeight + 2 * PanelBorder);
  SetClientWidth(Panel1->Left() + Panel1->Width() + FormMargin);
  SetClientHeight(std::max(GroupBox1->Top() + GroupBox1->Height(), Panel1->Top() + Panel1->Height()) + FormMargin);
  FLimits = SubLimits(Kind(), Panel1->Width(), Panel1->Height());
  PaintPreview();
  SetRect(layout.ResetRect ? StartRect(Kind()) : FRect);
}

// The selection's panels as a grid of 100-pixel cells.
void TSubPictureForm::PaintPreview() {
  TBitmap* bitmap = Image1->Picture()->Bitmap();
  bitmap->SetSize(Image1->Width(), Image1->Height());
  TCanvas* canvas = bitmap->Canvas();
  canvas->Brush()->SetColor(PreviewBackground);
  canvas->FillRect(TRect{0, 0, bitmap->Width(), bitmap->Height()});
  canvas->Pen()->SetColor(PreviewGridLine);
  // Lines are drawn between cells and not on the outer edge: a preview 300 wide gets them at 100
  // and 200.
  for (int x = 100; x < bitmap->Width(); x += 100) {
    canvas->MoveTo(x, 0);
    canvas->LineTo(x, bitmap->Height());
  }
  for (int y = 100; y < bitmap->Height(); y += 100) {
    canvas->MoveTo(0, y);
    canvas->LineTo(bitmap->Width(), y);
  }
  Image1->Invalidate();
}

void TSubPictureForm::SetRect(const TSubRect& rect) {
  // Worked out before FRect is overwritten. The test on Image2's width covers the first call,
  // where FRect already holds the start rectangle but the image may still have its designed size.
  // A plain move leaves the bitmap alone and just shifts the image.
  const bool resized = rect.Width != FRect.Width || rect.Height != FRect.Height || Image2->Width() != rect.Width;
  FRect = rect;
  Image2->SetBounds(Image1->Left() + rect.Left, Image1->Top() + rect.Top, rect.Width, rect.Height);
  if (!resized) return;
  TBitmap* bitmap = Image2->Picture()->Bitmap();
  bitmap->SetSize(rect.Width, rect.Height);
  TCanvas* canvas = bitmap->Canvas();
  canvas->Brush()->SetColor(RectFill);
  canvas->Pen()->SetColor(RectEdge);
  canvas->Rectangle(0, 0, rect.Width, rect.Height);
  Image2->Invalidate();
}

void TSubPictureForm::ShowEnglishTexts() {
  SetCaption(L"Sprites roaming");
  Label1->SetCaption(L"Signal Type");
  BitBtn3->SetCaption(L"Channel");
  BitBtn1->SetCaption(L"Open Sprite");
  BitBtn2->SetCaption(L"Close Sprite");
  CheckBox1->SetCaption(L"H.V. Same Scale");
  Label2->SetCaption(L"Matrix Type");
  const int matrix = ComboBox3->ItemIndex();
  FillList(ComboBox3, {L"VIDEO Matrix", L"VGA Matrix", L"DVI Matrix"}, matrix);
  Label3->SetCaption(L"Matrix Input");
  GroupBox3->SetCaption(L"Matrix Model");
  CheckBox3->SetCaption(L"Matrix linkage");
  BitBtn51->SetCaption(L"Run");
}

void TSubPictureForm::Label8MouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  if (Button == mbLeft) {
    FDrag.Press(TSubDragMode::Move, X, Y, FRect);
    Label8->SetCursor(crDrag);
  } else if (Button == mbRight) {
    FDrag.Press(TSubDragMode::Resize, X, Y, FRect);
    Label8->SetCursor(crSizeNWSE);
  }
}

void TSubPictureForm::Label8MouseMove(TObject*, TShiftState, int X, int Y) {
  if (FDrag.Mode() == TSubDragMode::None) return;
  // The current FRect goes in and the new one is stored by SetRect, so the next move starts from
  // the updated rectangle. No frame is sent while dragging; Label8MouseUp sends the final values.
  SetRect(FDrag.MoveTo(X, Y, FRect, Kind(), FLimits, CheckBox1->Checked(), Image1->Width(), Image1->Height()));
}

void TSubPictureForm::Label8MouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  const TSubDragMode mode = FDrag.Release();
  Label8->SetCursor(crDefault);
  if (mode == TSubDragMode::None) return;
  const bool moved = mode == TSubDragMode::Move;
  const TSubWallValues v = moved ? MoveValues(FRect) : SizeValues(FRect);
  // A move sends 0xC2 then 0xC3, a resize 0xC4 then 0xC6; 0xC5 between them is the swap command,
  // so the size codes are not adjacent.
  SendWallCommand(moved ? CmdLeft : CmdWidth, v.First);
  SleepMs(DragFramePauseMs);
  SendWallCommand(moved ? CmdTop : CmdHeight, v.Second);
}

void TSubPictureForm::BitBtn3Click(TObject*) {
  if (ComboBox1->ItemIndex() < 0) ComboBox1->SetItemIndex(0);
  const String text = ComboBox1->Text();
  for (const TChannel& c : Channels)
    if (text == c.Text) {
      SendWallCommand(CmdChannel, c.Code);
      return;
    }
}

void TSubPictureForm::BitBtn1Click(TObject*) { SendWallCommand(CmdOpen, 1); }

void TSubPictureForm::BitBtn2Click(TObject*) { SendWallCommand(CmdOpen, 0); }

void TSubPictureForm::BitBtn4Click(TObject*) { SendWallCommand(CmdSwap, 1); }

void TSubPictureForm::ComboBox1Change(TObject*) {
  const String text = ComboBox1->Text();
  if (text == L"V1" || text == L"V2" || text == L"VIDEO")
    ComboBox3->SetItemIndex(MatrixVideo);
  else if (text == L"RGB")
    ComboBox3->SetItemIndex(MatrixVga);
}

void TSubPictureForm::ComboBox3Click(TObject*) { Label7->SetCaption(LinkageMatrixBrand(ComboBox3->ItemIndex())); }

void TSubPictureForm::ComboBox3Change(TObject*) {
  const int matrix = ComboBox3->ItemIndex();
  // With no item chosen the index is -1, which would read both tables out of bounds, so that case
  // ends here.
  if (matrix < MatrixVideo || matrix > MatrixDvi) return;
  // Set before UpdateBrandLabel runs, since that picks its brand by the main window's signal type.
  if (IMainWindow* main = MainWindow()) main->SetSignalType(MatrixSignalType[matrix]);
  if (TForm14* channels = ConsoleForm<TForm14>()) {
    channels->ComboBox4->SetItemIndex(MatrixChannelItem[matrix]);
    channels->UpdateBrandLabel();
  }
}

void TSubPictureForm::BitBtn51Click(TObject*) {
  IMainWindow* main = MainWindow();
  if (!main) return;
  ISpliceWindow& view = main->SpliceView();
  const TWallSelection s = view.GridSelection();
  const String text = ComboBox1->Text();
  const TWiringFamily families[] = {TWiringFamily::AV, TWiringFamily::VGA, TWiringFamily::DVI};
  const int chosen = ComboBox3->ItemIndex();
  const int input = ComboBox2->ItemIndex() + 1;
  // Every switch is checked as the splice checks it (the pause, each
  // panel's wiring cell, the ports and the id its brand's frame carries)
  // before the grid or a matrix changes, so a refusal leaves both as they were.
  if (CheckBox3->Checked()) {
    if (chosen >= MatrixVideo && chosen <= MatrixDvi)
      CheckPanelSwitches(view, families[chosen], s, input);
    else
      FieldInteger(view.IntervalPause());
  }
  // The channel text is written to the grid with or without linkage; the return below skips just
  // the matrix part.
  for (int row = s.SelTop; row <= s.SelBottom; ++row)
    for (int column = s.SelLeft; column <= s.SelRight; ++column) view.SetCellText(column, row, text);
  if (!CheckBox3->Checked()) return;
  // Every panel takes the interval pause once per matrix type; only the
  // chosen type's step routes.
  for (int row = s.SelTop; row <= s.SelBottom; ++row)
    for (int column = s.SelLeft; column <= s.SelRight; ++column)
      for (int matrix = MatrixVideo; matrix <= MatrixDvi; ++matrix) {
        // A 2 x 2 selection with linkage on waits 4 x 3 = 12 times for at most 4 switches, so the
        // time taken grows with the panel count.
        PauseFor(view.IntervalPause());
        if (matrix != chosen) continue;
        const int output = WiredOutput(view, families[matrix], column, row);
        // A panel whose output comes back negative is passed over without a switch.
        if (output >= 0) SwitchMatrix(output, input);
      }
}

// Sends the same frame as BitBtn2Click, whether or not the sub-picture was opened from here.
void TForm12::FormClose(TObject*, TCloseAction&) { SendWallCommand(CmdOpen, 0); }
