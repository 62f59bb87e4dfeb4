// Placeholders until the dialogs land: every dialog answers as if cancelled.
#include "dxBarCustomizationDialogs_win.h"

TdxBarSubMenuEditor* dxBarSubMenuEditor = nullptr;

bool ShowNameDialog(String&, int, int, TdxBar*, TdxBarManager*) { return false; }
void ShowSubMenuEditor(TdxBarItemLinks*) {}
void FreeSubMenuEditor() {}
TdxBarItem* ShowAddItemDialog(TdxBarManager*, int) { return nullptr; }
bool ShowAddGroupItemsDialog(TdxBarGroup*, std::vector<TdxBarComponent*>&) { return false; }
