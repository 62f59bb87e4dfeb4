// A skinned form shown on the display: captured with the probe skin and a
// built-in skin (plain prefix: the system's frame sizes; themed: the skin's)
// into "skinforms_<skin>_<prefix>.png" for a person to look at, its frame
// checked against the skin's elements, and its close button clicked with
// the real pointer.
#include "skinforms_test_support.h"

using namespace skinforms_test;

namespace {

// Runs as a static initializer, before main starts the tests; the framework takes ownership of the
// environment, so nothing here deletes it. The units and both skins are up before the first test
// and taken down after the last.
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TSkinFormUnits);

// A form with a button, a panel, a label and both scroll bars.
TRecordingForm* MakeGalleryForm() {
  // MakeForm has already created the window and pumped its messages, so the captions, bounds and
  // parents set below act on a live window.
  TRecordingForm* form = MakeForm(460, 320);
  form->SetCaption(L"Skinned form: caption, frame and buttons");
  auto* button = new TButton(form);
  button->SetBounds(20, 20, 110, 30);
  button->SetCaption(L"&Button");
  button->SetParent(form);
  auto* panel = new TPanel(form);
  panel->SetBounds(20, 70, 200, 80);
  panel->SetCaption(L"Panel");
  panel->SetParent(form);
  auto* label = new TLabel(form);
  label->SetBounds(20, 170, 200, 20);
  label->SetCaption(L"Label on the form");
  label->SetTransparent(true);
  label->SetParent(form);
  form->HandleNeeded();
  ShowScrollBar(form->Handle(), SB_BOTH, TRUE);
  // With a range of 0 to 100 and a page of 30 the thumb can travel to 71; position 20 leaves it
  // clear of both ends, so arrows, page areas and thumb all have room to show.
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 30, 20, 0};
  SetScrollInfo(form->Handle(), SB_VERT, &si, TRUE);
  SetScrollInfo(form->Handle(), SB_HORZ, &si, TRUE);
  return form;
}


TEST(SkinFormScreenshotTest, TheFrameShowsTheSkinsElements) {
  for (const wchar_t* skinName : {L"Probe", L"Blue"}) {
    SCOPED_TRACE(UTF8Encode(skinName));
    TSkinScope skin(skinName);
    TRecordingForm* form = MakeGalleryForm();
    form->Show();
    SetForegroundWindow(form->Handle());
    Pump();
    TdxSkinFormController* controller = FormController(form);
    ASSERT_TRUE(controller && controller->IsSkinned());
    // RDW_FRAME brings the non-client area into the repaint, without which only the client would
    // be redrawn, and RDW_UPDATENOW has it painted before the call returns, ahead of the capture.
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    const vamire_test::Capture cap = vamire_test::CaptureWindow(form->Handle());
    String name = skinName;
    for (wchar_t& ch : name) ch = wchar_t(towlower(ch));
    EXPECT_TRUE(cap.SavePng(L"skinforms_" + name + (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") + L".png"));

    TdxSkinFormNonClientAreaInfo* info = controller->ViewInfo();
    ASSERT_TRUE(info->FActive);
    const TRect& left = info->FBorders[0];
    // The left border is compared over the stretch between the top and bottom frame widths. The
    // band must have the size the element is drawn at, as ElementPixel stretches the element to it
    // before reading the pixel.
    const TRect leftBand{left.Left, info->FWidths.Top, left.Right, cap.Height - info->FWidths.Bottom};
    const TPoint mid{(leftBand.Left + leftBand.Right) / 2, (leftBand.Top + leftBand.Bottom) / 2};
    EXPECT_EQ(cap.At(mid.X, mid.Y), ElementPixel(info->SkinInfo()->FormFrame(false, 0), esActive, leftBand, mid))
        << "left border";
    const TRect& caption = info->FBorders[1];
    const TPoint inCaption{caption.Right / 2, 1};
    EXPECT_EQ(cap.At(inCaption.X, inCaption.Y),
              ElementPixel(info->SkinInfo()->FormFrame(false, 1), esActive, caption, inCaption))
        << "caption";
    const TdxSkinFormIconInfo* close = info->FindIcon(sfiClose);
    ASSERT_NE(close, nullptr);
    // A built-in skin's buttons blend with the caption; the probe's pictures are opaque.
    if (String(skinName) != L"Probe") {
      // The form has to go before the loop body ends, because the skin scope declared above it is
      // destroyed there and pumps messages.
      delete form;
      Pump();
      continue;
    }
    const TPoint inClose{(close->Bounds.Left + close->Bounds.Right) / 2, close->Bounds.Top + 2};
    EXPECT_EQ(cap.At(inClose.X, inClose.Y),
              ElementPixel(info->SkinInfo()->Element(TdxSkinElementSlot::FormFormButtonClose), close->State,
                           close->Bounds, inClose))
        << "close button";
    delete form;
    Pump();
  }
}

// A frame whose client and document are skinned with it, into
// "skinforms_mdi_<prefix>.png".
TEST(SkinFormScreenshotTest, AnMDIFrameWithADocument) {
  TSkinScope skin(L"Blue");
  auto* frame = static_cast<TRecordingForm*>(Application->CreateForm(TRecordingForm::StaticClass()));
  // The first form made through Application becomes the main form, so this holds only if no
  // earlier test has left one behind.
  ASSERT_EQ(Application->MainForm(), frame);
  frame->SetFormStyle(fsMDIForm);
  frame->SetBounds(40, 40, 460, 340);
  frame->SetCaption(L"Skinned frame");
  frame->Show();
  TRecordingForm* doc = TCustomForm::Create<TRecordingForm>(nullptr);
  doc->SetFormStyle(fsMDIChild);
  doc->SetCaption(L"Document");
  doc->SetBounds(10, 10, 260, 180);
  doc->Show();
  SetForegroundWindow(frame->Handle());
  Pump();
  EXPECT_TRUE(IsSkinnedWindow(frame->Handle()));
  EXPECT_TRUE(IsSkinnedWindow(frame->ClientHandle()));
  EXPECT_TRUE(IsSkinnedWindow(doc->Handle()));
  RedrawWindow(frame->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  const vamire_test::Capture cap = vamire_test::CaptureWindow(frame->Handle());
  EXPECT_TRUE(cap.SavePng(String(L"skinforms_mdi") + (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") + L".png"));
  // The document was created with no owner and is deleted by hand, while the frame that hosts it
  // still exists.
  delete doc;
  delete frame;
  Pump();
}

// Injects a button event with no movement, so it lands wherever the pointer already is; the caller
// places the pointer first.
void SendMouse(DWORD AFlags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = AFlags;
  SendInput(1, &input, sizeof(input));
}

TEST(SkinFormScreenshotTest, AClickOnTheCloseButtonSendsOneClose) {
  TSkinScope skin(L"Probe");
  TRecordingForm* form = MakeGalleryForm();
  form->Show();
  SetForegroundWindow(form->Handle());
  Pump();
  TdxSkinFormController* controller = FormController(form);
  ASSERT_TRUE(controller && controller->IsSkinned());
  const TdxSkinFormIconInfo* close = controller->ViewInfo()->FindIcon(sfiClose);
  ASSERT_NE(close, nullptr);
  const TRect wr = WindowRectOf(form->Handle());
  // The hit bounds count from the window's corner, while SetCursorPos takes screen coordinates, so
  // the window's origin is added. With the window at 60 and hit bounds from 430 to 450, the
  // pointer goes to 60 + 440 = 500.
  const TPoint at{wr.Left + (close->HitBounds.Left + close->HitBounds.Right) / 2,
                  wr.Top + (close->HitBounds.Top + close->HitBounds.Bottom) / 2};
  SetCursorPos(at.X, at.Y);
  Pump();
  // Drops whatever was recorded while the form was being shown, so the final comparison counts
  // this click alone.
  form->Commands.clear();
  SendMouse(MOUSEEVENTF_LEFTDOWN);
  // Injected input reaches the thread's queue asynchronously; the pause lets it arrive before the
  // queue is pumped.
  Sleep(30);
  Pump();
  // The icon is looked up again after the press, so the check does not rest on the pointer taken
  // before it.
  EXPECT_EQ(controller->ViewInfo()->FindIcon(sfiClose)->State, esPressed);
  SendMouse(MOUSEEVENTF_LEFTUP);
  Sleep(30);
  Pump();
  // The form records the command and swallows it, so it is still there to be deleted below.
  // Comparing the whole list catches a second close as well as a missing one.
  EXPECT_EQ(form->Commands, std::vector<WPARAM>{SC_CLOSE});
  delete form;
  Pump();
}

}  // namespace
