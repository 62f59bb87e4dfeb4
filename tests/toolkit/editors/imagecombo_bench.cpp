// What the image combo box costs beside the system's combo box with images
// (the extended combo box of the common controls, each item with an image
// from the same image list), in the same run: filling 200 items; choosing an
// item's value from the program until the editor has repainted (a lookup by
// value and the image and text drawn, against CB_SETCURSEL); and opening the
// list of 20 items until it has painted, then closing it (against
// CB_SHOWDROPDOWN). The system's combo box, with a copy of the image list,
// lives on a plain window of a thread of its own that never starts the
// application. Prints the medians and the ratios.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <memory>

#include "Runtime.h"
#include "cxImageComboBox_win.h"
#include "edit_test_support.h"
#include "support/BenchTiming.h"
#include "support/HostForm.h"

namespace {

void AddImages(TCustomImageList* AImages, int ACount) {
  for (int i = 0; i < ACount; ++i) {
    std::unique_ptr<TBitmap> bitmap(new TBitmap);
    bitmap->SetSize(16, 16);
    TCanvas* canvas = bitmap->Canvas();
    canvas->Brush()->SetColor(clFuchsia);
    canvas->FillRect(TRect{0, 0, 16, 16});
    canvas->Brush()->SetColor(TColor(0x102030 * (i + 1) & 0xFFFFFF));
    canvas->Ellipse(1, 1, 15, 15);
    AImages->AddMasked(bitmap.get(), clFuchsia);
  }
}

void InsertSystemItem(HWND ACombo, int AIndex, const wchar_t* AText, int AImage) {
  COMBOBOXEXITEMW item{};
  item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
  item.iItem = AIndex;
  item.pszText = const_cast<wchar_t*>(AText);
  item.iImage = item.iSelectedImage = AImage;
  SendMessageW(ACombo, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

void ServeUntil(const std::function<bool()>& ADone) {
  for (int i = 0; i < 1000 && !ADone(); ++i) {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
    if (!ADone()) Sleep(0);
  }
}

}  // namespace

int wmain() {
  InstallPlatformRuntime();
  edit_test::StartEditUnits();
  InitializeUnits({cxContainerPopupsUnit, cxDrawTextUtilsUnit, cxTextEditUnit, cxDropDownEditUnit,
                   cxImageComboBoxUnit});
  Application->Initialize();
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_USEREX_CLASSES};
  InitCommonControlsEx(&icc);

  test_support::THostForm* form = test_support::MakeForm(420, 300);
  form->Show();
  auto* images = new TImageList(form);
  AddImages(images, 8);
  auto* combo = new TcxImageComboBox(form);
  combo->SetParent(form);
  combo->SetBounds(10, 10, 200, 21);
  combo->Properties()->SetImages(images);
  HIMAGELIST systemImages = ImageList_Duplicate(images->Handle());
  vamire_bench::TPlainThread apart;
  HWND host = nullptr, system = nullptr;
  apart.Run([&] {
    host = vamire_bench::PlainHost(500, 60, 420, 300, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    system = CreateWindowExW(0, WC_COMBOBOXEXW, L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 220, 10, 180, 300, host,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(system, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(systemImages));
  });
  wchar_t texts[200][32];
  for (int i = 0; i < 200; ++i) swprintf(texts[i], 32, L"Signal source %03d", i);

  // Filling.
  TcxImageComboBoxItems* items = combo->Properties()->Items();
  auto fillOurs = [&] {
    items->BeginUpdate();
    items->Clear();
    for (int i = 0; i < 200; ++i) {
      TcxImageComboBoxItem* item = items->Add();
      item->SetDescription(texts[i]);
      item->SetImageIndex(i % 8);
      item->SetValue(Variant(i));
    }
    items->EndUpdate();
  };
  auto fillSystem = [&] {
    SendMessageW(system, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < 200; ++i) InsertSystemItem(system, i, texts[i], i % 8);
  };
  vamire_bench::PrintSideBySide("filling 200 items", vamire_bench::MeasureApart(fillOurs, apart, fillSystem, 15, 3),
                                "CBEM_INSERTITEM x200");

  // Choosing a value from the program, repainted.
  int next = 0;
  auto chooseOurs = [&] {
    combo->SetEditValue(Variant(next = (next + 37) % 200));
    RedrawWindow(combo->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  };
  auto chooseSystem = [&] {
    SendMessageW(system, CB_SETCURSEL, WPARAM(next = (next + 37) % 200), 0);
    RedrawWindow(system, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  };
  vamire_bench::PrintSideBySide("choosing a value, repainted",
                                vamire_bench::MeasureApart(chooseOurs, apart, chooseSystem, 21, 20), "CB_SETCURSEL");

  // Opening 20 items until painted, and closing.
  items->BeginUpdate();
  while (items->Count() > 20) items->Delete(items->Count() - 1);
  items->EndUpdate();
  apart.Run([&] {
    while (SendMessageW(system, CB_GETCOUNT, 0, 0) > 20) SendMessageW(system, CBEM_DELETEITEM, 20, 0);
  });
  SetForegroundWindow(form->Handle());
  combo->SetFocus();
  auto openOurs = [&] {
    combo->SetDroppedDown(true);
    ServeUntil([&] { return combo->DroppedDown(); });
    UpdateWindow(combo->PopupWindow()->Handle());
    IcxTextEditLookupData* lookup = combo->GetLookupData();
    if (TcxCustomEditListBox* list = lookup ? lookup->GetListControl() : nullptr) UpdateWindow(list->Handle());
    combo->SetDroppedDown(false);
  };
  auto openSystem = [&] {
    SendMessageW(system, CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    GetComboBoxInfo(reinterpret_cast<HWND>(SendMessageW(system, CBEM_GETCOMBOCONTROL, 0, 0)), &info);
    if (info.hwndList) UpdateWindow(info.hwndList);
    SendMessageW(system, CB_SHOWDROPDOWN, FALSE, 0);
  };
  vamire_bench::PrintSideBySide("opening 20 items, painted, closed",
                                vamire_bench::MeasureApart(openOurs, apart, openSystem, 15, 3), "CB_SHOWDROPDOWN");
  apart.Run([&] { DestroyWindow(host); });
  ImageList_Destroy(systemImages);
  delete form;
  FinalizeUnits();
  return 0;
}
