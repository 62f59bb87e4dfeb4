// The small dialogs of customizing: naming a toolbar or category, the live
// sub-menu editor, adding a new item and adding entries to a group. The
// customization form and the manager reach them only through these calls.
#pragma once

#include <vector>

#include "dxBar_win.h"

class TdxBarSubMenuEditor;

// Kind: 0 toolbar, 1 category. Mode: toolbar 0 add, 1 rename; category 0 add,
// 1 insert, 2 rename. True only when the user closed the dialog with OK; Name
// then holds the accepted text.
bool ShowNameDialog(String& Name, int Kind, int Mode, TdxBar* Bar, TdxBarManager* Manager);

// Shows ItemLinks as a live menu under a small captioned window; one editor per
// process, reused by the next call.
void ShowSubMenuEditor(TdxBarItemLinks* ItemLinks);
// The editor now open, or nullptr.
extern TdxBarSubMenuEditor* dxBarSubMenuEditor;
// Frees the open editor, if any (the customization form does when it hides).
void FreeSubMenuEditor();

// The created item, or nullptr when the user cancelled.
TdxBarItem* ShowAddItemDialog(TdxBarManager* Manager, int CategoryIndex);

// Appends the chosen entries to ResultList; true only for OK.
bool ShowAddGroupItemsDialog(TdxBarGroup* Group, std::vector<TdxBarComponent*>& ResultList);
