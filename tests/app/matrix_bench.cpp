// The matrix configuration dialog shown to its first full paint (124 brand
// items in five toolkit combo boxes, a page control, three grids), beside a
// plain Win32 window with five system combo boxes holding the same items;
// and the mini panel shown modally and closed, the main window hidden and
// shown again, beside a plain modal dialog with a combo box and two buttons
// doing the same. The five system lists are less work than the whole dialog, so
// they are also set beside the same five lists in toolkit combo boxes on a plain
// form, and the dialog beside the same window made of system controls, one for
// each of its controls. Side by side in one run; medians and ratios. The
// platform's windows live on a thread of their own that never starts the
// application, made from plain data read from ours beforehand.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Runtime.h"
#include "TestMainWindow.h"
#include "Unit10.h"
#include "Unit3.h"
#include "cxCheckBox_win.h"
#include "cxDropDownEdit_combo_win.h"
#include "cxGroupBox_win.h"
#include "cxPC_win.h"
#include "support/BenchTiming.h"
#include "support/HostForm.h"

namespace {

void PaintAll(HWND wnd) {
  RedrawWindow(wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
}

// The items of the dialog's five brand lists, read from ours.
std::vector<std::vector<String>> BrandItems(TForm3* form) {
  std::vector<std::vector<String>> brands;
  const TcxComboBox* lists[] = {form->ComboBox3, form->ComboBox4, form->ComboBox5, form->ComboBox7,
                                form->ComboBox8};
  for (const TcxComboBox* list : lists) {
    TStrings* items = list->Properties()->Items();
    brands.emplace_back();
    for (int i = 0; i < items->Count(); ++i) brands.back().push_back(items->Strings(i));
  }
  return brands;
}

// The platform's side of the dialog: five drop-down lists with the same items.
struct TPlainBrands {
  explicit TPlainBrands(const std::vector<std::vector<String>>& brands) {
    parent = CreateWindowExW(WS_EX_DLGMODALFRAME, L"STATIC", L"plain", WS_POPUP | WS_CAPTION, 40, 40, 712, 494,
                             nullptr, nullptr, nullptr, nullptr);
    int y = 30;
    for (const std::vector<String>& items : brands) {
      HWND combo = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, 150, y,
                                   176, 300, parent, nullptr, nullptr, nullptr);
      for (const String& item : items) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
      SendMessageW(combo, CB_SETCURSEL, 0, 0);
      y += 28;
    }
  }
  ~TPlainBrands() { DestroyWindow(parent); }
  HWND parent;
};

// The same five lists in toolkit combo boxes on a plain form of the same size:
// the twin of TPlainBrands that does the same work, where TForm3 also shows
// its page control, grids, group boxes and 50 more controls.
struct TToolkitBrands {
  explicit TToolkitBrands(TForm3* form) {
    host = test_support::MakeForm(712, 494);
    const TcxComboBox* lists[] = {form->ComboBox3, form->ComboBox4, form->ComboBox5, form->ComboBox7,
                                  form->ComboBox8};
    int y = 30;
    for (const TcxComboBox* list : lists) {
      auto* combo = new TcxComboBox(host);
      combo->SetParent(host);
      combo->SetBounds(150, y, 176, 21);
      combo->Style()->LookAndFeel()->SetNativeStyle(false);
      combo->Properties()->SetDropDownListStyle(lsFixedList);
      combo->Properties()->SetDropDownRows(16);
      combo->Properties()->Items()->Assign(list->Properties()->Items());
      combo->SetItemIndex(0);
      y += 28;
    }
  }
  ~TToolkitBrands() { host->Free(); }
  test_support::THostForm* host;
};

// The same window in system controls: every control of the form mirrored by
// the system control of its kind, with its bounds, text, items and visibility
// (a tab control for the page control, a list view with grid lines for a string
// grid, group boxes, check and radio buttons, edits, labels, buttons), read
// from ours as plain data and made from it on the platform's thread.
struct TMirrorControl {
  const wchar_t* Class;
  DWORD Style, ExStyle;
  String Text;
  RECT Bounds;  // in the window it lies in
  int Parent;   // the control it lies in, -1 for the window
  bool Group;   // a group box: laid under the controls on it
  std::vector<String> Items;               // a tab control's tabs, a combo box's items
  std::vector<std::vector<String>> Cells;  // a list view's header row, then its rows
};

struct TMirrorPlan {
  int ClientWidth, ClientHeight;
  LOGFONTW Font;
  std::vector<TMirrorControl> Controls;
};

class TMirrorReader {
 public:
  explicit TMirrorReader(TCustomForm* form) {
    Plan.ClientWidth = form->ClientWidth();
    Plan.ClientHeight = form->ClientHeight();
    GetObjectW(form->Font()->Handle(), sizeof(Plan.Font), &Plan.Font);
    Children(form, -1, TPoint{0, 0});
  }
  TMirrorPlan Plan{};

 private:
  int Add(const wchar_t* cls, DWORD style, DWORD exStyle, const String& text, TControl* c, int into, TPoint at) {
    const TRect b = c->BoundsRect();
    Plan.Controls.push_back({cls, (c->Visible() ? WS_VISIBLE : 0) | style, exStyle, text,
                             RECT{at.X + b.Left, at.Y + b.Top, at.X + b.Right, at.Y + b.Bottom}, into, false, {}, {}});
    return int(Plan.Controls.size()) - 1;
  }

  void Children(TWinControl* from, int into, TPoint at) {
    for (int i = 0; i < from->ControlCount(); ++i) Read(from->Controls(i), into, at);
  }

  void Read(TControl* c, int into, TPoint at) {
    if (auto* pages = dynamic_cast<TcxPageControl*>(c)) {
      const int tabs = Add(WC_TABCONTROLW, WS_CLIPSIBLINGS, 0, String(), c, into, at);
      for (int i = 0; i < pages->PageCount(); ++i)
        if (pages->Pages(i)->TabVisible()) Plan.Controls[size_t(tabs)].Items.push_back(pages->Pages(i)->Caption());
      Children(pages, tabs, TPoint{0, 0});
    } else if (auto* sheet = dynamic_cast<TcxTabSheet*>(c)) {
      Children(sheet, Add(L"STATIC", 0, 0, String(), c, into, at), TPoint{0, 0});
    } else if (auto* group = dynamic_cast<TcxCustomGroupBox*>(c)) {
      // The group's controls lie over its frame, as its later siblings.
      Plan.Controls[size_t(Add(L"BUTTON", BS_GROUPBOX | WS_CLIPSIBLINGS, 0, c->Caption(), c, into, at))].Group = true;
      Children(group, into, TPoint{at.X + c->Left(), at.Y + c->Top()});
    } else if (auto* grid = dynamic_cast<TStringGrid*>(c)) {
      const int made = Add(WC_LISTVIEWW, LVS_REPORT, WS_EX_CLIENTEDGE, String(), c, into, at);
      TMirrorControl& list = Plan.Controls[size_t(made)];
      for (int row = 0; row < grid->RowCount(); ++row) {
        list.Cells.emplace_back();
        for (int col = 0; col < grid->ColCount(); ++col) list.Cells.back().push_back(grid->Cells(col, row));
      }
    } else if (auto* combo = dynamic_cast<TcxCustomComboBox*>(c)) {
      TMirrorControl& box =
          Plan.Controls[size_t(Add(L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 0, String(), c, into, at))];
      TStrings* items = static_cast<TcxComboBoxProperties*>(combo->ActiveProperties())->Items();
      for (int i = 0; i < items->Count(); ++i) box.Items.push_back(items->Strings(i));
    } else if (dynamic_cast<TcxCustomCheckBox*>(c)) {
      Add(L"BUTTON", BS_AUTOCHECKBOX, 0, c->Caption(), c, into, at);
    } else if (dynamic_cast<TRadioButton*>(c)) {
      Add(L"BUTTON", BS_AUTORADIOBUTTON, 0, c->Caption(), c, into, at);
    } else if (dynamic_cast<TButton*>(c)) {
      Add(L"BUTTON", BS_PUSHBUTTON, 0, c->Caption(), c, into, at);
    } else if (dynamic_cast<TCustomEdit*>(c)) {
      Add(L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, c->Text(), c, into, at);
    } else {
      Add(L"STATIC", 0, 0, dynamic_cast<TCustomLabel*>(c) ? c->Caption() : String(), c, into, at);
    }
  }
};

struct TMirroredForm {
  explicit TMirroredForm(const TMirrorPlan& plan) : font(CreateFontIndirectW(&plan.Font)) {
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&init);
    RECT r{0, 0, plan.ClientWidth, plan.ClientHeight};
    AdjustWindowRectEx(&r, WS_POPUP | WS_CAPTION, FALSE, WS_EX_DLGMODALFRAME);
    parent = CreateWindowExW(WS_EX_DLGMODALFRAME, L"STATIC", L"", WS_POPUP | WS_CAPTION, 40, 40, r.right - r.left,
                             r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    std::vector<HWND> made;
    for (const TMirrorControl& c : plan.Controls) {
      HWND w = CreateWindowExW(c.ExStyle, c.Class, c.Text.c_str(), WS_CHILD | c.Style, c.Bounds.left, c.Bounds.top,
                               c.Bounds.right - c.Bounds.left, c.Bounds.bottom - c.Bounds.top,
                               c.Parent < 0 ? parent : made[size_t(c.Parent)], nullptr, nullptr, nullptr);
      SendMessageW(w, WM_SETFONT, WPARAM(font), 0);
      Fill(w, c);
      if (c.Group) groups.push_back(w);
      made.push_back(w);
    }
    controls = int(made.size());
    // Group boxes lie under the controls on them, an outer one under an inner one.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group)
      SetWindowPos(*group, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  ~TMirroredForm() {
    DestroyWindow(parent);
    DeleteObject(font);
  }

  // A control's tabs, items or cells.
  static void Fill(HWND w, const TMirrorControl& c) {
    const String kind = c.Class;
    if (kind == WC_TABCONTROLW) {
      for (size_t i = 0; i < c.Items.size(); ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        String caption = c.Items[i];
        item.pszText = caption.data();
        SendMessageW(w, TCM_INSERTITEMW, WPARAM(i), LPARAM(&item));
      }
    } else if (kind == L"COMBOBOX") {
      for (const String& item : c.Items) SendMessageW(w, CB_ADDSTRING, 0, LPARAM(item.c_str()));
    } else if (kind == WC_LISTVIEWW && !c.Cells.empty()) {
      SendMessageW(w, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES, LVS_EX_GRIDLINES);
      const std::vector<String>& header = c.Cells.front();
      for (size_t col = 0; col < header.size(); ++col) {
        String text = header[col];
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = (c.Bounds.right - c.Bounds.left) / std::max(int(header.size()), 1);
        column.pszText = text.data();
        SendMessageW(w, LVM_INSERTCOLUMNW, WPARAM(col), LPARAM(&column));
      }
      for (size_t row = 1; row < c.Cells.size(); ++row)
        for (size_t col = 0; col < c.Cells[row].size(); ++col) {
          String text = c.Cells[row][col];
          LVITEMW item{};
          item.mask = LVIF_TEXT;
          item.iItem = int(row - 1);
          item.iSubItem = int(col);
          item.pszText = text.data();
          SendMessageW(w, col ? LVM_SETITEMTEXTW : LVM_INSERTITEMW, WPARAM(row - 1), LPARAM(&item));
        }
    }
  }

  HFONT font;
  std::vector<HWND> groups;
  HWND parent;
  int controls = 0;
};

// The platform's side of the mini panel: a modal dialog from a template in
// memory, which hides the main window, and shows it again as it closes.
HWND GPlainMain = nullptr;

INT_PTR CALLBACK PlainPanelProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      HWND combo = GetDlgItem(dialog, 100);
      for (int n = 1; n <= 16; ++n) {
        wchar_t name[16];
        swprintf(name, 16, L"场景%d", n);
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
      }
      SendMessageW(combo, CB_SETCURSEL, 2, 0);
      SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      ShowWindow(GPlainMain, SW_HIDE);
      PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) {
        ShowWindow(GPlainMain, SW_SHOW);
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

// A DLGTEMPLATE with a combo box and two buttons, built word by word.
std::vector<WORD> PanelTemplate() {
  std::vector<WORD> t;
  auto dword = [&](DWORD v) {
    t.push_back(LOWORD(v));
    t.push_back(HIWORD(v));
  };
  auto align = [&] {
    if (t.size() % 2) t.push_back(0);
  };
  auto text = [&](const wchar_t* s) {
    for (; *s; ++s) t.push_back(WORD(*s));
    t.push_back(0);
  };
  dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | WS_VISIBLE);
  dword(WS_EX_TOPMOST);
  t.push_back(3);  // items
  t.push_back(0), t.push_back(0), t.push_back(186), t.push_back(62);
  t.push_back(0), t.push_back(0), t.push_back(0);  // no menu, the dialog class, no title
  struct {
    DWORD Style;
    short X, Y, W, H;
    WORD Id;
    WORD Class;
    const wchar_t* Text;
  } items[] = {{WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, 13, 11, 160, 120, 100, 0x0085, L""},
               {WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 13, 35, 76, 16, IDOK, 0x0080, L"场景调取"},
               {WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 97, 35, 76, 16, IDCANCEL, 0x0080, L"返回"}};
  for (const auto& item : items) {
    align();
    dword(item.Style);
    dword(0);
    t.push_back(WORD(item.X)), t.push_back(WORD(item.Y)), t.push_back(WORD(item.W)), t.push_back(WORD(item.H));
    t.push_back(item.Id);
    t.push_back(0xFFFF), t.push_back(item.Class);
    text(item.Text);
    t.push_back(0);  // no creation data
  }
  return t;
}

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  {
    app_test::TTestMainWindow main;
    std::vector<String> names;
    for (int n = 1; n <= 16; ++n) names.push_back(L"场景" + IntToStr(n));
    main.SetPresets(names, 2);
    main.ShowHost();

    TForm3* config = TCustomForm::Create<TForm3>(nullptr);
    TToolkitBrands lists(config);
    const std::vector<std::vector<String>> brands = BrandItems(config);
    const TMirrorPlan plan = TMirrorReader(config).Plan;
    vamire_bench::TPlainThread apart;
    auto plain = apart.Make<TPlainBrands>(brands);
    auto mirrored = apart.Make<TMirroredForm>(plan);
    // A form shown to its first full paint and hidden, against a system window doing the same.
    const auto against = [&](TCustomForm* ours, HWND platform) {
      return vamire_bench::MeasureApart(
          [&] {
            ours->Show();
            PaintAll(ours->Handle());
            ours->Hide();
          },
          apart,
          [&] {
            ShowWindow(platform, SW_SHOW);
            PaintAll(platform);
            ShowWindow(platform, SW_HIDE);
          },
          21, 5);
    };
    const auto shown = against(config, plain->parent);
    std::printf("matrix configuration shown to its first full paint and hidden, medians (us)\n");
    std::printf("TForm3 (5 toolkit lists, 124 items) %9.1f   5 system combo boxes (CB_ADDSTRING) %9.1f   ratio %.2f\n",
                shown.first, shown.second, shown.first / shown.second);
    // The same work: the five lists alone on a form, toolkit against system.
    const auto alone = against(lists.host, plain->parent);
    std::printf("5 toolkit lists alone on a form %9.1f   5 system combo boxes (CB_ADDSTRING) %9.1f   ratio %.2f\n",
                alone.first, alone.second, alone.first / alone.second);
    // The same work: the whole window, every control mirrored by a system one.
    const auto whole = against(config, mirrored->parent);
    std::printf("TForm3 %9.1f   the same window in %d system controls %9.1f   ratio %.2f\n", whole.first,
                mirrored->controls, whole.second, whole.first / whole.second);
    mirrored.reset();
    plain.reset();
    config->Free();

    TForm10* panel = TCustomForm::Create<TForm10>(nullptr);
    apart.Run([&] {
      GPlainMain = CreateWindowExW(0, L"STATIC", L"main", WS_POPUP | WS_VISIBLE, 60, 300, 400, 300, nullptr, nullptr,
                                   nullptr, nullptr);
    });
    const std::vector<WORD> dialog = PanelTemplate();
    const auto modal = vamire_bench::MeasureApart(
        [&] {
          PostMessageW(panel->Handle(), WM_CLOSE, 0, 0);
          ShowMiniPanel();
        },
        apart,
        [&] {
          DialogBoxIndirectParamW(nullptr, reinterpret_cast<const DLGTEMPLATE*>(dialog.data()), GPlainMain,
                                  &PlainPanelProc, 0);
        },
        21, 5);
    std::printf("mini panel shown modally and closed, main window hidden and shown again, medians (us)\n");
    std::printf("TForm10 %9.1f   modal dialog with a combo box and two buttons %9.1f   ratio %.2f\n", modal.first,
                modal.second, modal.first / modal.second);
    apart.Run([&] { DestroyWindow(GPlainMain); });
    panel->Free();
  }
  FinalizeUnits();
  return 0;
}
