// The rows of a toolbar mark's pop-up under the real pointer: whatever the
// look and however many links the toolbar hides, the pop-up lays every row
// (each hidden link, then "Add or Remove Buttons") inside its own window, and
// the pointer reaches each of them.
#include "docking_test_support.h"
#include "dxBarQuick_win.h"
#include "support/WindowCapture.h"
#include "toolkit/editors/pointer_test_support.h"

#include <string>
#include <vector>

namespace {

using namespace bars_test;
using pointer_test::MouseInput;
using pointer_test::MoveTo;
const auto* const kUnits = testing::AddGlobalTestEnvironment(new TBarUnits);

// A toolbar of four captioned buttons on the top dock of a form narrowed
// until the toolbar shows only the first ones.
class QuickWidthTest : public testing::Test {
 protected:
  void TearDown() override {
    MoveTo(TPoint{5, 5});
    if (Form) Form->Free();
  }
  void Make(TdxBarManagerStyle AStyle, int AShown, int AFontHeight = 0, const String& ALast = L"Delta") {
    Form = MakeForm();
    Form->SetBounds(80, 80, 600, 300);
    Manager = new TdxBarManager(Form);
    Manager->SetStyle(AStyle);
    Bar = Manager->Bars()->Add();
    Bar->SetCaption(L"Tools");
    if (AFontHeight) Bar->Font()->SetHeight(AFontHeight);
    for (const String& caption : {String(L"Alpha"), String(L"Beta"), String(L"Gamma"), ALast}) {
      auto* button = new TdxBarButton(Form);
      button->SetCaption(caption);
      button->SetPaintStyle(psCaption);
      Bar->ItemLinks()->AddItem(button);
    }
    Bar->SetDockingStyle(dsTop);
    Bar->SetVisible(true);
    Form->Show();
    SetForegroundWindow(Form->Handle());
    WaitUntil([this] { return GetForegroundWindow() == Form->Handle(); });
    test_support::PumpFor(50);
    const TRect last = Bar->ItemLinks()->Links(AShown - 1)->ItemRect();
    Form->SetClientWidth(last.Right + Toolbar()->GetMarkSize() + 16);
    WaitUntil([this] { return Toolbar()->Truncated; });
    test_support::PumpFor(50);
  }
  TdxBarControl* Toolbar() { return static_cast<TdxBarControl*>(Bar->GetBarControl()); }
  // A real click on the mark opens the pop-up.
  TdxBarQuickControl* Open() {
    RECT w{};
    GetWindowRect(Toolbar()->Handle(), &w);
    const TRect m = Toolbar()->GetMarkBounds();
    MoveTo(TPoint{w.left + (m.Left + m.Right) / 2, w.top + (m.Top + m.Bottom) / 2});
    MouseInput(MOUSEEVENTF_LEFTDOWN);
    MouseInput(MOUSEEVENTF_LEFTUP);
    WaitUntil([this] { return Toolbar()->QuickPopup() && IsWindowVisible(Toolbar()->QuickPopup()->Handle()); });
    test_support::PumpFor(150);  // the opening animation ends
    return Toolbar()->QuickPopup();
  }
  static String Selected(TCustomdxBarControl* ABar) {
    TdxBarItemControl* selected = ABar ? ABar->GetSelectedItemControl() : nullptr;
    return selected ? selected->Caption() : String();
  }

  THostForm* Form = nullptr;
  TdxBarManager* Manager = nullptr;
  TdxBar* Bar = nullptr;
};

// Rows share a line where they fit; the line breaks must be those of the
// pop-up's own width, whatever was measured last on its links (in a
// personalized look, a width with a recent limit in force). The last hidden
// link's caption grows so that some pop-up's two hidden links just fit, or
// just do not, on the line above "Add or Remove Buttons".
TEST_F(QuickWidthTest, EveryRowOfTheMarksPopupIsLaidInsideItAndReached) {
  struct TCase {
    TdxBarManagerStyle Style;
    int Shown;  // links the toolbar shows; the pop-up lists the rest
    int FontHeight;
    String Last;
  };
  std::vector<TCase> cases;
  for (TdxBarManagerStyle style : {bmsFlat, bmsEnhanced, bmsOffice11})
    for (int shown : {3, 2}) cases.push_back({style, shown, 0, L"Delta"});
  cases.push_back({bmsEnhanced, 2, -22, L"Delta"});
  for (String last = L"Dx"; last.size() < 14; last += L"x") cases.push_back({bmsEnhanced, 2, 0, last});
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << int(c.Style) << ", " << c.Shown << " shown, font " << c.FontHeight
                                    << ", last caption of " << c.Last.size() << " letters");
    Make(c.Style, c.Shown, c.FontHeight, c.Last);
    TdxBarQuickControl* quick = Open();
    ASSERT_NE(quick, nullptr) << "the mark opens its pop-up";
    TdxBarItemLinks* rows = quick->ItemLinks();
    ASSERT_EQ(rows->Count(), 4 - c.Shown + 1) << "the hidden links and Add or Remove Buttons";
    EXPECT_EQ(rows->GetShownLinkCount(), rows->Count()) << "a pop-up shows all its rows";
    for (int i = 0; i < rows->Count(); ++i) {
      TdxBarItemLink* row = rows->Links(i);
      SCOPED_TRACE(std::wstring(row->Caption().c_str()));
      const TRect r = row->ItemRect();
      ASSERT_TRUE(r.Right > r.Left && r.Bottom > r.Top) << "the row is laid";
      EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= quick->ClientWidth() && r.Bottom <= quick->ClientHeight())
          << "inside the pop-up's client " << quick->ClientWidth() << "x" << quick->ClientHeight() << ": " << r.Left
          << "," << r.Top << "," << r.Right << "," << r.Bottom;
      MoveTo(quick->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
      const String caption = row->Caption();
      EXPECT_TRUE(WaitUntil([&] { return Selected(quick) == caption; })) << "the pointer reaches the row";
    }
    if (c.Style == bmsEnhanced && c.Shown == 2 && c.FontHeight == -22) {
      vamire_test::Capture shot = vamire_test::CaptureWindow(quick->Handle());
      EXPECT_TRUE(shot.SavePng(L"barquickwidth_two_hidden.png"));
    }
    MoveTo(TPoint{5, 5});
    Form->Free();
    Form = nullptr;
    test_support::PumpFor(50);
  }
}

}  // namespace
