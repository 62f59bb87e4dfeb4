// The bars' demonstration form: read from BarsDemo.dfm beside the tests by the
// runtime's form reader, its glyphs drawn here into its image lists, and the
// clicks of its items counted by sender.
#pragma once

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "dxBarButtons_win.h"
#include "dxBarDock_win.h"
#include "dxBarEdit_win.h"
#include "dxBarShadow_win.h"
#include "dxBarSubMenu_win.h"
#include "docking_test_support.h"
#include "support/TestPrefix.h"
#include "support/WindowCapture.h"
#include "toolkit/editors/pointer_test_support.h"

namespace bars_test {

class TBarsDemoForm : public THostForm {
  VAMIRE_CLASS(TBarsDemoForm, THostForm)
 public:
  using THostForm::THostForm;
  std::map<String, int> Clicks;
  void ItemClick(TObject* Sender) { ++Clicks[static_cast<TComponent*>(Sender)->Name()]; }
  TdxBarManager* Manager() { return static_cast<TdxBarManager*>(FindComponent(L"BarManager")); }
  TdxBar* Bar(const String& AName) { return Manager()->FindBarByName(AName); }
  TdxBarControl* Toolbar(const String& AName) { return static_cast<TdxBarControl*>(Bar(AName)->GetBarControl()); }
  TdxBarItemLink* Link(const String& ABar, int Index) { return Bar(ABar)->ItemLinks()->Links(Index); }
};
VAMIRE_PUBLISHED(TBarsDemoForm, Handler(L"ItemClick", &TBarsDemoForm::ItemClick))

// A glyph of two colours on a transparent (bottom-left pixel) background: a
// framed square, a bar or a disc by Kind.
inline void AddDemoGlyph(TCustomImageList* AList, int Size, int Kind, TColor Fill) {
  TBitmap bitmap;
  bitmap.SetWidth(Size);
  bitmap.SetHeight(Size);
  HDC dc = bitmap.Canvas()->Handle();
  RECT all{0, 0, Size, Size};
  HBRUSH back = CreateSolidBrush(RGB(255, 0, 255));
  FillRect(dc, &all, back);
  DeleteObject(back);
  HBRUSH brush = CreateSolidBrush(COLORREF(ColorToRGB(Fill)));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
  const int m = Size / 8;
  switch (Kind % 3) {
    case 0: Rectangle(dc, m + 1, m, Size - m - 1, Size - m); break;
    case 1: Rectangle(dc, m, Size / 3, Size - m, Size - Size / 3); break;
    default: Ellipse(dc, m, m, Size - m, Size - m); break;
  }
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
  AList->AddMasked(&bitmap, TColor(0xFF00FF));
}

inline String ReadDemoText() {
  std::ifstream in(std::string("Z:") + VAMIRE_BARS_TEST_DIR + "/BarsDemo.dfm", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return UTF8Decode(text.str());
}

// The demonstration form in a manager style, shown and painted (null when it cannot be read).
inline TBarsDemoForm* MakeDemoForm(TdxBarManagerStyle AStyle) {
  static bool registered = false;
  if (!registered) {
    registered = true;
    RegisterClasses({TBarsDemoForm::StaticClass(), TPanel::StaticClass(), TImageList::StaticClass()});
  }
  auto* form = TCustomForm::Create<TBarsDemoForm>(nullptr);
  const String error = ReadFormText(ReadDemoText(), form);
  if (!error.empty()) {
    std::fprintf(stderr, "BarsDemo.dfm: %s\n", UTF8Encode(error).c_str());
    form->Free();
    return nullptr;
  }
  const TColor colours[] = {clNavy, clOlive, clGreen, clMaroon, clTeal, clPurple, clBlue, clRed, clBlack};
  auto* glyphs = static_cast<TCustomImageList*>(form->FindComponent(L"Glyphs"));
  for (int i = 0; i < 9; ++i) AddDemoGlyph(glyphs, 16, i, colours[i]);
  auto* large = static_cast<TCustomImageList*>(form->FindComponent(L"LargeGlyphs"));
  AddDemoGlyph(large, 32, 0, clNavy);
  AddDemoGlyph(large, 32, 2, clRed);
  form->Manager()->SetStyle(AStyle);
  form->Show();
  test_support::Pump();
  return form;
}

// The whole form repainted and saved as Base plus the prefix's suffix (".png").
inline bool SaveDemoShot(TBarsDemoForm* AForm, const std::wstring& Base) {
  AForm->Toolbar(L"StandardBar")->Invalidate();
  test_support::Pump();
  RedrawWindow(AForm->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
  test_support::Pump();
  const vamire_test::Capture shot = vamire_test::CaptureWindow(AForm->Handle());
  return shot.SavePng(Base + (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") + L".png");
}

// The shown shadow parts of this thread's menus.
inline std::vector<TdxBarShadowPart*> ShownShadowParts() {
  std::vector<TdxBarShadowPart*> parts;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND Window, LPARAM Parts) WINAPI -> BOOL {
        if (IsWindowVisible(Window))
          if (auto* part = dynamic_cast<TdxBarShadowPart*>(FindControl(Window)))
            reinterpret_cast<std::vector<TdxBarShadowPart*>*>(Parts)->push_back(part);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&parts));
  return parts;
}

// A rectangle of the screen as a compositing desktop shows it. Menu shadows
// are layered windows of per-pixel alpha; an X server without a compositing
// manager (the test server) shows their colour unblended, black. The screen is
// read with the shadows hidden and each is blended in from the alpha it was
// given; they are shown again after. Parts answers how many were blended.
inline vamire_test::Capture CaptureScreenComposed(const RECT& Area, int* Parts = nullptr) {
  const std::vector<TdxBarShadowPart*> parts = TdxBarShadow::IsTransparent() ? ShownShadowParts() : std::vector<TdxBarShadowPart*>{};
  std::vector<RECT> places;
  for (TdxBarShadowPart* part : parts) {
    RECT r{};
    GetWindowRect(part->Handle(), &r);
    places.push_back(r);
    ShowWindow(part->Handle(), SW_HIDE);
  }
  if (!parts.empty()) test_support::PumpFor(50);
  HDC screen = GetDC(nullptr);
  vamire_test::Capture shot =
      vamire_test::CaptureDC(screen, Area.left, Area.top, Area.right - Area.left, Area.bottom - Area.top);
  ReleaseDC(nullptr, screen);
  for (size_t i = 0; i < parts.size(); ++i) {
    // Black of the part's alpha over what lies below.
    const std::vector<std::uint8_t>& alpha = parts[i]->Image();
    const RECT& r = places[i];
    const int w = r.right - r.left;
    for (int y = std::max(r.top, Area.top); y < std::min(r.bottom, Area.bottom); ++y)
      for (int x = std::max(r.left, Area.left); x < std::min(r.right, Area.right); ++x) {
        const size_t at = size_t(y - r.top) * size_t(w) + size_t(x - r.left);
        if (at >= alpha.size()) continue;
        uint32_t& p = shot.Pixels[size_t(y - Area.top) * size_t(shot.Width) + size_t(x - Area.left)];
        const uint32_t keep = 255u - alpha[at];
        p = (((p >> 16) & 0xFF) * keep / 255) << 16 | (((p >> 8) & 0xFF) * keep / 255) << 8 | (p & 0xFF) * keep / 255;
      }
    parts[i]->Show();
  }
  if (Parts) *Parts = int(parts.size());
  return shot;
}

// The screen where AForm and AWindows lie, shadows blended as a compositing
// desktop shows them, saved as Base plus the prefix's suffix.
inline bool SaveScreenAround(HWND AForm, const std::vector<HWND>& AWindows, const std::wstring& Base) {
  RECT all{};
  GetWindowRect(AForm, &all);
  for (HWND window : AWindows) {
    RECT r{};
    GetWindowRect(window, &r);
    UnionRect(&all, &all, &r);
  }
  const vamire_test::Capture shot = CaptureScreenComposed(all);
  return shot.SavePng(Base + (vamire_test::InThemedPrefix() ? L"_themed" : L"_plain") + L".png");
}

// The format bar floated below the form's toolbars; answers where it was docked.
inline TdxBarDockingStyle FloatFormatBar(TBarsDemoForm* AForm) {
  TdxBar* format = AForm->Bar(L"FormatBar");
  RECT form{};
  GetWindowRect(AForm->Handle(), &form);
  const TdxBarDockingStyle docked = format->DockingStyle();
  // A bar never floated has no floating width: it would float one item
  // wide, or as wide as a window move caught on the way happened to store.
  format->SetFloatClientWidth(format->GetBarControl()->ClientWidth());
  format->SetFloatLeft(form.left + 260);
  format->SetFloatTop(form.top + 180);
  format->SetDockingStyle(dsNone);
  test_support::PumpFor(100);
  return docked;
}

// The format bar floating below the form's toolbars and the File menu open
// with its nested menu, the screen round them saved as Base plus the prefix's
// suffix; the menus are closed and the bar docked again after. False when the
// File menu did not open or the picture was not saved.
inline bool SaveOpenMenuShot(TBarsDemoForm* AForm, const std::wstring& Base) {
  TdxBar* format = AForm->Bar(L"FormatBar");
  const TdxBarDockingStyle docked = FloatFormatBar(AForm);
  auto menuOf = [&](const wchar_t* AName) {
    auto* item = static_cast<TCustomdxBarSubItem*>(AForm->FindComponent(AName));
    return dynamic_cast<TdxBarSubMenuControl*>(item->ItemLinks()->BarControl());
  };
  bool saved = false;
  if (auto* file = dynamic_cast<TdxBarSubItemControl*>(AForm->Link(L"MainMenuBar", 0)->Control())) {
    file->DropDown(false);
    test_support::PumpFor(150);
  }
  TdxBarSubMenuControl* menu = menuOf(L"FileMenu");
  if (menu) {
    // The nested menu of the recent files.
    auto* recent = dynamic_cast<TdxBarSubItemControl*>(menu->ItemLinks()->GetShownLink(3)->Control());
    if (recent) recent->DropDown(false);
    test_support::PumpFor(150);
    std::vector<HWND> windows{menu->Handle(), format->GetBarControl()->Handle()};
    if (TdxBarSubMenuControl* nested = menuOf(L"RecentMenu")) windows.push_back(nested->Handle());
    // The opening animations over, every window is drawn afresh as it stands.
    pointer_test::WaitFor([&] {
      TdxBarSubMenuControl* nested = menuOf(L"RecentMenu");
      return !menu->RunningAnimation() && !(nested && nested->RunningAnimation());
    });
    RedrawWindow(AForm->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
    for (HWND window : windows) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    test_support::PumpFor(50);
    saved = SaveScreenAround(AForm->Handle(), windows, Base);
  }
  if (TdxBarSubMenuControl* nested = menuOf(L"RecentMenu")) nested->Hide();
  if (TdxBarSubMenuControl* open = menuOf(L"FileMenu")) open->Hide();
  test_support::PumpFor(50);
  format->SetDockingStyle(docked);
  test_support::Pump();
  return saved;
}

// The format bar floating with its zoom combo's list open, the screen round
// the form and the list saved as Base plus the prefix's suffix; the list is
// closed and the bar docked again after. False when the list did not open or
// the picture was not saved.
inline bool SaveOpenComboShot(TBarsDemoForm* AForm, const std::wstring& Base) {
  TdxBar* format = AForm->Bar(L"FormatBar");
  const TdxBarDockingStyle docked = FloatFormatBar(AForm);
  bool saved = false;
  auto* bar = static_cast<TdxBarControl*>(format->GetBarControl());
  auto* zoom = static_cast<TdxBarCombo*>(AForm->FindComponent(L"ZoomCombo"));
  TdxBarItemLink* link = nullptr;
  for (int i = 0; i < format->ItemLinks()->Count(); ++i)
    if (format->ItemLinks()->Links(i)->Item() == zoom) link = format->ItemLinks()->Links(i);
  if (auto* control = link ? dynamic_cast<TdxBarComboControl*>(link->Control()) : nullptr) {
    bar->TakeFocus(control);
    control->SetFocused(true);
    test_support::Pump();
    control->SetListOpen(true);
    test_support::PumpFor(150);
    TdxBarDropDownListBox* list = zoom->ListBox();
    if (control->ListOpen() && list && list->HandleAllocated() && IsWindowVisible(list->Handle())) {
      RedrawWindow(AForm->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW);
      for (HWND window : std::vector<HWND>{bar->Handle(), list->Handle()})
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
      test_support::PumpFor(50);
      saved = SaveScreenAround(AForm->Handle(), std::vector<HWND>{bar->Handle(), list->Handle()}, Base);
    }
    control->SetListOpen(false);
    control->SetFocused(false);
    test_support::PumpFor(50);
  }
  format->SetDockingStyle(docked);
  test_support::Pump();
  return saved;
}

// How many pixels of a toolbar button show its glyph's colour: a glyph drawn
// over or under the button's face shows none.
// The demonstration's navy glyph (0x000080) as a button at rest shows it: in
// the looks that lighten glyphs each channel 30 % of the way to white; a large
// button's (AutoGrayScale) in gray, the channel average.
constexpr COLORREF kDemoNavyLighter = 0x4C4CA6, kDemoNavyGray = 0x2A2A2A;

inline int CountButtonPixels(TBarsDemoForm* AForm, const wchar_t* ABar, int ALink, COLORREF AColor) {
  const vamire_test::Capture bar = vamire_test::CaptureClient(AForm->Toolbar(ABar)->Handle());
  const TRect r = AForm->Link(ABar, ALink)->ItemRect();
  int count = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x)
      if (bar.At(x, y) == AColor) ++count;
  return count;
}

// The centre of a link's item on the screen.
inline TPoint LinkCentreOnScreen(TCustomdxBarControl* ABar, TdxBarItemLink* ALink) {
  const TRect r = ALink->ItemRect();
  return ABar->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
}

// The demonstration form in front, for the real pointer and keys.
class TDemoFormInFrontTest : public testing::Test {
 protected:
  virtual TdxBarManagerStyle Style() { return bmsStandard; }
  void SetUp() override {
    Form = MakeDemoForm(Style());
    ASSERT_NE(Form, nullptr);
    SetForegroundWindow(Form->Handle());
    pointer_test::WaitFor([this] { return GetForegroundWindow() == Form->Handle(); });
    test_support::PumpFor(100);
  }
  void TearDown() override {
    pointer_test::MoveTo(TPoint{5, 5});
    if (TCustomdxBarControl* active = GetActiveBarControl()) active->CloseUpChain();
    if (Form) Form->Free();
  }
  void Click(const TPoint& P, DWORD ADown = MOUSEEVENTF_LEFTDOWN, DWORD AUp = MOUSEEVENTF_LEFTUP) {
    pointer_test::MoveTo(P);
    pointer_test::MouseInput(ADown);
    pointer_test::MouseInput(AUp);
  }
  TBarsDemoForm* Form = nullptr;
};

}  // namespace bars_test
