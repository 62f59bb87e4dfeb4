// The image combo box on a real form: a value that matches no item shows the
// default description and image; of equal values the first item wins; image
// indexes outside the list draw nothing; a freed image list is forgotten; a
// value set by the program makes its item current and clicks once; real keys
// and pointer choose an item (Enter, a click on a row) or leave the value (Esc,
// a click outside); wrapped rows are tall enough; descriptions off show the
// image alone; the editor read from form text; and the editor and its open
// list captured in both prefixes ("editors_imagecombo_*.png").
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FormText.h"
#include "Streaming.h"
#include "cxEditConsts.h"
#include "cxImageComboBox_win.h"
#include "edit_test_support.h"
#include "pointer_test_support.h"
#include "support/RealKeys.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"

using pointer_test::ScreenRect;
using test_support::PumpFor;
using test_support::THostForm;
using test_support::Type;

namespace {

class TImageComboUnits : public testing::Environment {
 public:
  void SetUp() override {
    try {
      edit_test::StartEditUnits();
      InitializeUnits({cxContainerPopupsUnit, cxDrawTextUtilsUnit, cxTextEditUnit, cxDropDownEditUnit,
                       cxImageComboBoxUnit});
    } catch (const Exception& e) {
      FAIL() << "the units did not start: " << std::string(e.Message().begin(), e.Message().end());
    }
    Application->Initialize();
    RegisterClasses({THostForm::StaticClass(), TImageList::StaticClass()});
  }
  void TearDown() override { FinalizeUnits(); }
};
const auto* const GEnvironment = testing::AddGlobalTestEnvironment(new TImageComboUnits);

// The colours of the test images: a disc of each on a transparent (fuchsia) square.
constexpr TColor kImageColors[] = {0x0000C0, 0x00A000, 0xC00000, 0x00A0E0};

void AddDiscImages(TCustomImageList* AImages) {
  for (TColor color : kImageColors) {
    std::unique_ptr<TBitmap> bitmap(new TBitmap);
    bitmap->SetSize(AImages->Width(), AImages->Height());
    TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetColor(clFuchsia);
    canvas->FillRect(TRect{0, 0, AImages->Width(), AImages->Height()});
    canvas->Brush()->SetColor(color);
    canvas->Pen()->SetColor(color);
    canvas->Ellipse(1, 1, AImages->Width() - 1, AImages->Height() - 1);
    AImages->AddMasked(bitmap.get(), clFuchsia);
  }
}

struct TClickLog : TObject {
  int Clicks = 0;
  int Changes = 0;
  int ModifiedAtClick = 0;  // clicks that found the editor marked modified
  void Click(TObject* Sender) {
    ++Clicks;
    if (auto* edit = dynamic_cast<TcxCustomEdit*>(Sender); edit && edit->EditModified()) ++ModifiedAtClick;
  }
  void Change(TObject*) { ++Changes; }
};

class ImageComboTest : public testing::Test {
 protected:
  void SetUp() override {
    form = test_support::MakeForm(360, 260);
    form->SetBounds(80, 80, 360, 260);
    images = new TImageList(form);
    AddDiscImages(images);
    combo = new TcxImageComboBox(form);
    combo->SetParent(form);
    combo->SetBounds(20, 20, 200, 21);
    other = new TEdit(form);
    other->SetParent(form);
    other->SetBounds(20, 200, 180, 21);
    P()->SetImages(images);
    // Signal sources with the console's values: 1 to 4 and a text one.
    const wchar_t* names[] = {L"VGA input", L"DVI input", L"HDMI input", L"Video input"};
    for (int i = 0; i < 4; ++i) {
      TcxImageComboBoxItem* item = P()->Items()->Add();
      item->SetDescription(names[i]);
      item->SetValue(Variant(i + 1));
    }
    combo->OnClick = TNotifyEvent(&log, &TClickLog::Click);
    P()->OnChange = TNotifyEvent(&log, &TClickLog::Change);
  }
  void TearDown() override {
    delete form;
    test_support::Pump();
    EXPECT_TRUE(VisiblePopups().empty());
  }
  TcxImageComboBoxProperties* P() { return combo->Properties(); }
  TcxImageComboBoxViewInfo* Info() { return dynamic_cast<TcxImageComboBoxViewInfo*>(combo->EditViewInfo()); }
  void ShowFocused() {
    form->Show();
    SetForegroundWindow(form->Handle());
    combo->SetFocus();
    PumpFor(60);
  }
  // F4, then waiting (a loaded machine delivers late) until the list is open.
  void Open() {
    SetForegroundWindow(form->Handle());
    if (!combo->Focused()) combo->SetFocus();
    Type({VK_F4});
    pointer_test::WaitFor([this] { return combo->DroppedDown(); });
    PumpFor(30);
  }
  TcxImageComboBoxListBox* List() {
    IcxTextEditLookupData* lookup = combo->GetLookupData();
    return dynamic_cast<TcxImageComboBoxListBox*>(lookup ? lookup->GetListControl() : nullptr);
  }
  // The editor as drawn; the pixel at the centre of its image rectangle.
  unsigned ImageCentrePixel() {
    combo->Invalidate();
    PumpFor(60);
    const vamire_test::Capture cap = vamire_test::CaptureClient(combo->Handle());
    const TRect r = Info()->ImageRect;
    return cap.At((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }

  THostForm* form = nullptr;
  TImageList* images = nullptr;
  TcxImageComboBox* combo = nullptr;
  TEdit* other = nullptr;
  TClickLog log;
};

unsigned Rgb(TColor AColor) {
  const COLORREF c = ColorToRGB(AColor);
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

TEST(ImageComboRegistration, PropertiesFilterHelperAndClassAreRegistered) {
  TcxRegisteredClasses* registry = EditPropertiesRegistry();
  const int index = registry->IndexOf(TcxImageComboBoxProperties::StaticClass());
  ASSERT_GE(index, 0);
  EXPECT_EQ(registry->Descriptions(index), L"ImageComboBox");
  EXPECT_EQ(GetFilterEditsController()->FindHelper(TcxImageComboBoxProperties::StaticClass()),
            TcxFilterImageComboBoxHelper::StaticClass());
  EXPECT_NE(FindClass(L"TcxImageComboBox"), nullptr);
  TcxImageComboBoxProperties p(nullptr);
  EXPECT_EQ(p.DropDownListStyle(), lsFixedList);
  EXPECT_TRUE(p.ShowDescriptions());
  EXPECT_EQ(p.GetEditCapabilities(), 0x37Cu);
}

TEST_F(ImageComboTest, NewItemsTakeTheirOwnImageWhileTheListHasOne) {
  // Four images, four items: each took its own index; a fifth item has no image of its own.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(P()->Items()->Items(i)->ImageIndex(), i);
  EXPECT_EQ(P()->Items()->Add()->ImageIndex(), -1);
}

TEST_F(ImageComboTest, AValueMatchingNoItemShowsTheDefaults) {
  ShowFocused();
  P()->SetDefaultDescription(L"(no source)");
  P()->SetDefaultImageIndex(2);
  combo->SetEditValue(Variant(99));
  EXPECT_EQ(combo->Text(), L"(no source)");
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(Info()->ImageIndex, 2);
  EXPECT_EQ(ImageCentrePixel(), Rgb(kImageColors[2]));
  // No default image: nothing is drawn where the image would be.
  P()->SetDefaultImageIndex(-1);
  EXPECT_EQ(ImageCentrePixel(), Rgb(clWindow));
  EXPECT_EQ(P()->GetDisplayText(Variant(99), false, true), L"(no source)");
}

TEST_F(ImageComboTest, OfEqualValuesTheFirstItemIsShownAndMadeCurrent) {
  P()->Items()->Items(2)->SetValue(Variant(2));
  EXPECT_EQ(P()->FindItemByValue(Variant(2)), P()->Items()->Items(1));
  combo->SetEditValue(Variant(2));
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->Text(), L"DVI input");
  // The toolkit's variant equality: a number and its text are equal.
  EXPECT_EQ(P()->FindItemByValue(Variant(String(L"4"))), P()->Items()->Items(3));
  EXPECT_EQ(P()->FindItemByText(L"HDMI input"), P()->Items()->Items(2));
  EXPECT_EQ(P()->FindItemByText(L"hdmi input"), nullptr) << "exact text only";
}

TEST_F(ImageComboTest, ImageIndexesOutsideTheListDrawNothingAnywhere) {
  P()->Items()->Items(0)->SetImageIndex(17);
  P()->Items()->Items(1)->SetImageIndex(-5);
  ShowFocused();
  combo->SetEditValue(Variant(1));
  EXPECT_EQ(ImageCentrePixel(), Rgb(clWindow));
  Open();
  ASSERT_TRUE(combo->DroppedDown());
  PumpFor(60);
  TcxImageComboBoxListBox* list = List();
  ASSERT_NE(list, nullptr);
  const vamire_test::Capture cap = vamire_test::CaptureClient(list->Handle());
  const int row0 = list->GetItemHeightAt(0), row1 = list->GetItemHeightAt(1);
  // Row 0 is the selected one: its image cell shows the selection colour only.
  EXPECT_EQ(cap.At(9, row0 / 2), Rgb(clHighlight));
  EXPECT_EQ(cap.At(9, row0 + row1 / 2), Rgb(clWindow));
  EXPECT_EQ(cap.At(9, row0 + row1 + list->GetItemHeightAt(2) / 2), Rgb(kImageColors[2]));
  Type({VK_ESCAPE});
}

TEST_F(ImageComboTest, FreedImageListsAreForgotten) {
  auto* large = new TImageList(form);
  P()->SetLargeImages(large);
  delete large;
  EXPECT_EQ(P()->LargeImages(), nullptr);
  EXPECT_EQ(P()->Images(), images);
  delete images;
  images = nullptr;
  EXPECT_EQ(P()->Images(), nullptr);
  // The editor still draws and lays out without them.
  ShowFocused();
  combo->SetEditValue(Variant(3));
  EXPECT_EQ(combo->Text(), L"HDMI input");
  EXPECT_EQ(Info()->ImageRect, TRect{});
}

// The current item follows the value: set from the program, and when the
// items change so that the value belongs to another item. A value set by
// code that moves to another item marks the editor modified and clicks once;
// one that keeps the item does not click.
TEST_F(ImageComboTest, TheCurrentItemFollowsTheValue) {
  combo->SetEditValue(Variant(1));
  log.Clicks = log.ModifiedAtClick = 0;
  combo->SetEditValue(Variant(3));
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(log.Clicks, 1);
  EXPECT_EQ(log.ModifiedAtClick, 1);
  combo->SetEditValue(Variant(3));
  EXPECT_EQ(log.Clicks, 1) << "the same item";
  combo->SetItemIndex(1);
  EXPECT_EQ(log.Clicks, 2) << "an item chosen by index clicks once, not twice";
  EXPECT_EQ(combo->EditValue().AsInteger(), 2);
  combo->SetEditValue(Variant(3));
  EXPECT_EQ(log.Clicks, 3);
  // Item 0 takes the value 3 (and item 2 gives it up): the value's item is item 0 now.
  P()->Items()->BeginUpdate();
  P()->Items()->Items(0)->SetValue(Variant(3));
  P()->Items()->Items(2)->SetValue(Variant(1));
  P()->Items()->EndUpdate();
  combo->UpdateDisplayFromValue();
  EXPECT_EQ(combo->ItemIndex(), 0);
  EXPECT_EQ(combo->Text(), L"VGA input");
  EXPECT_EQ(combo->EditValue().AsInteger(), 3);
}

// The moves of one window: its procedure is wrapped while the counter lives.
class TMoveCounter {
 public:
  explicit TMoveCounter(HWND AWindow) : FWindow(AWindow) {
    Current() = this;
    FPrevious = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(AWindow, GWLP_WNDPROC, LONG_PTR(&Proc)));
  }
  ~TMoveCounter() {
    SetWindowLongPtrW(FWindow, GWLP_WNDPROC, LONG_PTR(FPrevious));
    Current() = nullptr;
  }
  int Moves = 0;

 private:
  static TMoveCounter*& Current() {
    static TMoveCounter* current = nullptr;
    return current;
  }
  static LRESULT CALLBACK Proc(HWND AWindow, UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
    TMoveCounter* self = Current();
    if (AMsg == WM_WINDOWPOSCHANGING &&
        (reinterpret_cast<const WINDOWPOS*>(ALParam)->flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
      ++self->Moves;
    return CallWindowProcW(self->FPrevious, AWindow, AMsg, AWParam, ALParam);
  }
  HWND FWindow;
  WNDPROC FPrevious = nullptr;
};

// The EDIT keeps clear of the image and stays where it is while values are
// chosen (it was moved across the whole client and back at each choice).
TEST_F(ImageComboTest, TheEditStaysClearOfTheImageAndStillWhileValuesAreChosen) {
  ShowFocused();
  combo->SetEditValue(Variant(1));
  test_support::Pump();
  HWND edit = combo->GetInnerTextEdit()->InnerWindowControl()->Handle();
  int moves = 0;
  {
    TMoveCounter counter(edit);
    for (int value : {2, 3, 4, 1}) {
      combo->SetEditValue(Variant(value));
      test_support::Pump();
    }
    moves = counter.Moves;
  }
  EXPECT_EQ(moves, 0);
  RECT r;
  GetWindowRect(edit, &r);
  MapWindowPoints(nullptr, combo->Handle(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_GE(r.left, Info()->ImageRect.Right);
}

// Each way of closing the list with the value it leaves: Enter and a click on
// a row take the highlighted item, Esc and a click outside leave the value.
TEST_F(ImageComboTest, RealKeysAndPointerChooseOrLeaveTheValue) {
  ShowFocused();
  combo->SetEditValue(Variant(1));
  struct TCase {
    const char* Name;
    std::function<void()> Close;
    int Value;
  };
  const TCase cases[] = {
      {"Down, Enter", [] { Type({VK_DOWN}); Type({VK_RETURN}); }, 2},
      {"Down, Esc", [] { Type({VK_DOWN}); Type({VK_ESCAPE}); }, 2},
      {"click on the last row",
       [this] {
         TcxImageComboBoxListBox* list = List();
         const int top = list->GetItemHeightAt(0) * 3;
         POINT p{20, top + list->GetItemHeightAt(3) / 2};
         ClientToScreen(list->Handle(), &p);
         pointer_test::MoveTo(TPoint{p.x, p.y});
         PumpFor(30);
         pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
         pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
       },
       4},
      {"Up, click outside",
       [this] {
         Type({VK_UP});
         pointer_test::MoveTo(TPoint{ScreenRect(other->Handle()).Left + 10, ScreenRect(other->Handle()).Top + 5});
         pointer_test::MouseInput(MOUSEEVENTF_LEFTDOWN);
         pointer_test::MouseInput(MOUSEEVENTF_LEFTUP);
       },
       4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    combo->SetFocus();
    PumpFor(30);
    Open();
    ASSERT_TRUE(combo->DroppedDown());
    c.Close();
    PumpFor(60);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->EditValue().AsInteger(), c.Value);
    EXPECT_EQ(combo->Text(), P()->Items()->Items(c.Value - 1)->Description());
  }
}

TEST_F(ImageComboTest, WrappedRowsAreTallEnoughForTheirLinesAndTheirImage) {
  P()->SetMultiLineText(true);
  P()->Items()->Items(1)->SetDescription(
      L"DVI input on the left wall, the one by the door, fed from the second matrix output");
  ShowFocused();
  Open();
  ASSERT_TRUE(combo->DroppedDown());
  TcxImageComboBoxListBox* list = List();
  ASSERT_NE(list, nullptr);
  const int line = FontTextHeight(list->Font(), L"Wg");
  EXPECT_EQ(list->GetItemHeightAt(0), std::max(line + 2, images->Height() + 2));
  EXPECT_GE(list->GetItemHeightAt(1), 2 * line + 2) << "the long description wraps";
  RECT r{};
  SendMessageW(list->Handle(), LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
  EXPECT_EQ(r.bottom - r.top, list->GetItemHeightAt(1)) << "the list measured the row so";
  const TRect popup = ScreenRect(combo->PopupWindow()->Handle());
  EXPECT_LE(popup.Right - popup.Left, combo->Width() + 3) << "the popup takes the editor's width";
  Type({VK_ESCAPE});
}

TEST_F(ImageComboTest, WithoutDescriptionsTheEditorShowsTheImageAloneCentred) {
  P()->SetShowDescriptions(false);
  ShowFocused();
  combo->SetEditValue(Variant(2));
  EXPECT_EQ(combo->ItemIndex(), 1);
  const TRect r = Info()->ImageRect;
  const TRect client = combo->EditViewInfo()->ClientRect;
  EXPECT_NEAR((r.Left + r.Right) / 2.0, (client.Left + client.Right) / 2.0, 1.0);
  EXPECT_EQ(Info()->DisplayText, L"");
  EXPECT_EQ(combo->InnerControl()->Width(), 0) << "no room for text";
  EXPECT_EQ(ImageCentrePixel(), Rgb(kImageColors[1]));
  EXPECT_FALSE(P()->IsLookupItemText(L"DVI input")) << "a typed description is no item text";
  EXPECT_EQ(P()->GetDisplayText(Variant(2), false, true), L"");
}

TEST_F(ImageComboTest, TheEditorAndItsOpenListAsAPersonSeesThem) {
  P()->Items()->Items(2)->SetDescription(L"HDMI 输入");
  ShowFocused();
  combo->SetEditValue(Variant(3));
  Open();
  ASSERT_TRUE(combo->DroppedDown());
  Type({VK_DOWN});
  PumpFor(80);
  const TRect f = ScreenRect(form->Handle());
  HDC screen = GetDC(nullptr);
  const vamire_test::Capture cap = vamire_test::CaptureDC(screen, f.Left, f.Top, 300, 200);
  ReleaseDC(nullptr, screen);
  const std::wstring prefix = vamire_test::InThemedPrefix() ? L"themed" : L"plain";
  EXPECT_TRUE(cap.SavePng(L"editors_imagecombo_" + prefix + L".png"));
  EXPECT_GT(std::count(cap.Pixels.begin(), cap.Pixels.end(), Rgb(kImageColors[0])), 20) << "the images show";
  Type({VK_ESCAPE});
}

class TImageComboForm : public TForm {
  VAMIRE_CLASS(TImageComboForm, TForm)
 public:
  using TForm::TForm;
};
VAMIRE_PUBLISHED(TImageComboForm)

TEST(ImageComboStreaming, AnEditorReadFromFormTextKeepsItsItemsValuesAndImages) {
  RegisterClasses({TImageComboForm::StaticClass()});
  const String text =
      L"object ImageComboForm: TImageComboForm\n"
      L"  Left = 60\n  Top = 60\n  Width = 320\n  Height = 200\n"
      L"  object icSource: TcxImageComboBox\n"
      L"    Left = 16\n    Top = 16\n    Width = 160\n    Height = 21\n"
      L"    Properties.DefaultDescription = 'none'\n"
      L"    Properties.ImageAlign = iaRight\n"
      L"    Properties.Images = ilSources\n"
      L"    Properties.Items = <\n"
      L"      item\n        Description = 'VGA'\n        ImageIndex = 0\n        Value = 1\n      end\n"
      L"      item\n        Description = 'Network'\n        Tag = 7\n        Value = 'net'\n      end\n"
      L"      item\n        Description = 'Unset'\n      end>\n"
      L"    TabOrder = 0\n"
      L"  end\n"
      L"  object ilSources: TImageList\n"
      L"  end\n"
      L"end\n";
  auto* form = TCustomForm::Create<TImageComboForm>(nullptr);
  TStringStream in(FormTextToBinary(text));
  try {
    ReadComponentFromStream(&in, form);
  } catch (const Exception& e) {
    delete form;
    FAIL() << UTF8Encode(e.ClassName() + L": " + e.Message());
  }
  auto* combo = dynamic_cast<TcxImageComboBox*>(form->FindComponent(L"icSource"));
  ASSERT_NE(combo, nullptr);
  TcxImageComboBoxProperties* p = combo->Properties();
  EXPECT_EQ(p->Images(), form->FindComponent(L"ilSources"));
  EXPECT_EQ(p->ImageAlign(), iaRight);
  EXPECT_EQ(p->DefaultDescription(), L"none");
  ASSERT_EQ(p->Items()->Count(), 3);
  EXPECT_EQ(p->Items()->Items(0)->Value().AsInteger(), 1);
  EXPECT_EQ(VarToStr(p->Items()->Items(1)->Value()), L"net");
  EXPECT_EQ(p->Items()->Items(1)->Tag(), 7);
  EXPECT_EQ(p->Items()->Items(1)->ImageIndex(), -1);
  EXPECT_TRUE(p->Items()->Items(2)->Value().IsNull());
  combo->SetEditValue(Variant(String(L"net")));
  EXPECT_EQ(combo->Text(), L"Network");
  // Written back, only what differs from the defaults is kept: no Value for the unset item.
  TStringStream out("");
  WriteComponentToStream(&out, form);
  const String written = FormBinaryToText(out.DataString());
  EXPECT_NE(written.find(L"Value = 'net'"), String::npos);
  EXPECT_EQ(written.find(L"ImageIndex = -1"), String::npos);
  delete form;
}

}  // namespace
