// The item-class registry and the main unit's start and end: the unit-wide
// objects every part of the library relies on, the layered-window functions,
// the cursors and the chained start-up procedure.
#include <algorithm>

#include "CursorLoaders.h"
#include "dxBarButtons_win.h"
#include "dxBarDock_win.h"
#include "dxBarEdit_win.h"
#include "dxBarSubMenu_win.h"
#include "dxBarAccessibility_win.h"
#include "dxBarAppMenu_win.h"
#include "dxBarMDI_win.h"
#include "dxBarQuick_win.h"
#include "dxBar_internal.h"
#include "dxScreenTip_win.h"

namespace {

// Keeps the library's shared objects in file-level pointers and ties their lifetime to a counted
// pair, dxBar_Initialize and dxBar_Finalize. The first start looks up the system functions,
// creates the singletons and has the item units file their classes in the registry; the last end
// undoes this. Some getters create their object on first request, and GFinalizing stops them from
// doing so once teardown has begun. Item classes pass through RegisterBarItem into the registry,
// which owns the records and is later asked which control class shows an item.
bool GFinalizing = false;
int GStartCount = 0;
TdxBarItemList* GRegistry = nullptr;
TdxBarPainterClass GSkinPainterClass = nullptr;
TSetLayeredWindowAttributes GSetLayeredWindowAttributes = nullptr;
FARPROC GUpdateLayeredWindow = nullptr;
FARPROC GAnimateWindow = nullptr;
void (*GPreviousInitProc)() = nullptr;
std::vector<TObject*>* GLiveBarControls = nullptr;
TdxBarNavigationController* GNavigationController = nullptr;
TdxBarDesignController* GDesignController = nullptr;
TdxBarFlatPainter* GSharedFlatPainter = nullptr;
bool GInitProcChained = false;

struct TLibraryCursor {
  TCursor Id;
  const wchar_t* Resource;
};
constexpr TLibraryCursor kCursors[] = {
    {crdxBarDrag, L"DXBARDRAGCURSOR"},
    {crdxBarDragCopy, L"DXBARDRAGCOPYCURSOR"},
    {crdxBarDragNoDrop, L"DXBARDRAGNODROPCURSOR"},
    {crdxBarEditSizing, L"DXBAREDITSIZINGCURSOR"},
};

// The library's start-up procedure: the one it replaced first, then the sound
// routine told to stop (which binds nothing until a sound is played).
void dxBarInitProc() {
  if (GPreviousInitProc) GPreviousInitProc();
  LoadMenuSounds();
}

// Finds the module holding this code by the address of one of its functions and compares it with
// the program's own module. If the lookup fails, self stays null and the answer is false, as for
// an executable.
bool ModuleIsLibrary() {
  HMODULE self = nullptr;
  // The unchanged-refcount flag means the handle is only borrowed, so there is nothing to release
  // afterwards.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&dxBarInitProc), &self);
  return self && self != GetModuleHandleW(nullptr);
}

}  // namespace

bool dxBarFinalizing() { return GFinalizing; }

// Null means no class was set, so callers get the standard painter's class instead of a null one.
TdxBarPainterClass dxBarSkinPainterClass() {
  return GSkinPainterClass ? GSkinPainterClass : TdxBarStandardPainter::StaticClass();
}

void SetdxBarSkinPainterClass(TdxBarPainterClass Value) { GSkinPainterClass = Value; }

TSetLayeredWindowAttributes dxBarSetLayeredWindowAttributesProc() { return GSetLayeredWindowAttributes; }
FARPROC dxBarUpdateLayeredWindowProc() { return GUpdateLayeredWindow; }
FARPROC dxBarAnimateWindowProc() { return GAnimateWindow; }

// --- Live bar controls and singletons ----------------------------------------------------

void AddLiveBarControl(TObject* AControl) {
  // Outside the span between start and end there is no list, and the control is silently not
  // recorded.
  if (GLiveBarControls) GLiveBarControls->push_back(AControl);
}

void RemoveLiveBarControl(TObject* AControl) {
  if (!GLiveBarControls) return;
  auto& list = *GLiveBarControls;
  list.erase(std::remove(list.begin(), list.end(), AControl), list.end());
}

// Compares addresses only and never reads through AControl, so a pointer to a control already
// freed can be asked about.
bool IsBarControlAlive(TObject* AControl) {
  return AControl && GLiveBarControls &&
         std::find(GLiveBarControls->begin(), GLiveBarControls->end(), AControl) != GLiveBarControls->end();
}

TdxBarNavigationController* GetBarNavigationController() { return GNavigationController; }

TdxBarDesignController* GetBarDesignController() {
  // Outside teardown a missing controller is made here; during teardown the current pointer is
  // returned, which is null once the controller has been deleted.
  if (!GDesignController && !GFinalizing) GDesignController = new TdxBarDesignController;
  return GDesignController;
}

TdxBarFlatPainter* GetSharedFlatPainter() {
  if (!GSharedFlatPainter && !GFinalizing) GSharedFlatPainter = new TdxBarFlatPainter(nullptr);
  return GSharedFlatPainter;
}

// --- Registry ----------------------------------------------------------------------------

TdxBarItemList::~TdxBarItemList() {
  while (Count() > 0) UnregisterAt(Count() - 1);
}

// The record is freed last because its ItemClass is needed to undo the class registration, and
// Delete takes only the pointer out of the list.
void TdxBarItemList::UnregisterAt(int Index) {
  TRegItemRecord* entry = EntryAt(Index);
  UnRegisterClass(entry->ItemClass);
  Delete(Index);
  delete entry;
}

int TdxBarItemList::OfferedCount() const {
  int count = 0;
  for (int i = 0; i < Count(); ++i) count += EntryAt(i)->Offered ? 1 : 0;
  return count;
}

// N counts offered entries only. With offered flags yes, no, yes, N = 1 drops to 0 at the first
// entry, the second leaves it alone, and the third is returned; N = 2 gives null.
TClass TdxBarItemList::OfferedItemClass(int N) const {
  if (N < 0) return nullptr;
  for (int i = 0; i < Count(); ++i)
    if (EntryAt(i)->Offered && N-- == 0) return EntryAt(i)->ItemClass;
  return nullptr;
}

TClass TdxBarItemList::ControlClassOf(TClass AItemClass) const {
  for (int i = 0; i < Count(); ++i)
    if (EntryAt(i)->ItemClass == AItemClass) return EntryAt(i)->ControlClass;
  return nullptr;
}

TdxBarItemList* GetBarItemRegistry() {
  if (!GRegistry && !GFinalizing) GRegistry = new TdxBarItemList;
  return GRegistry;
}

void RegisterBarItem(TClass AItemClass, TClass AControlClass, bool AOffered) {
  TdxBarItemList* registry = GetBarItemRegistry();
  if (!registry) return;
  // The registry owns the record from here on; UnregisterAt frees it. Duplicates are not checked,
  // and ControlClassOf answers with the earliest entry.
  registry->Add(new TRegItemRecord(AItemClass, AControlClass, AOffered));
  RegisterClasses({AItemClass});
}

// --- Start and end -----------------------------------------------------------------------

namespace {
// The classes form files name (the manager too: form files make their
// components by class name), the application menu's bottom buttons among them.
std::vector<TClass> BarStreamedClasses() {
  return {TdxBarManager::StaticClass(),        TdxBar::StaticClass(),
          TdxBarGroup::StaticClass(),          TdxBarDockControl::StaticClass(),
          TdxBarScreenTipRepository::StaticClass(), TdxBarScreenTip::StaticClass(),
          TdxBarScreenTipBand::StaticClass(),  TdxBarScreenTipCollection::StaticClass(),
          TdxBarApplicationMenuButtons::StaticClass(), TdxBarApplicationMenuButton::StaticClass()};
}
}  // namespace

void dxBar_Initialize() {
  // Starts are counted: after two starts, the first end only lowers the count from 2 to 1 and the
  // second one tears down.
  if (GStartCount++ > 0) return;
  // An earlier end leaves this flag set, so it must be cleared before the getters below, or a
  // restart would get no registry and no design controller.
  GFinalizing = false;
  for (TClass c : BarStreamedClasses()) RegisterClasses({c});
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  // Handle values up to 32 are treated as failure, null included; the three function pointers then
  // stay null.
  if (reinterpret_cast<uintptr_t>(user32) > 32) {
    GUpdateLayeredWindow = GetProcAddress(user32, "UpdateLayeredWindow");
    GAnimateWindow = GetProcAddress(user32, "AnimateWindow");
    GSetLayeredWindowAttributes =
        reinterpret_cast<TSetLayeredWindowAttributes>(
        reinterpret_cast<void*>(GetProcAddress(user32, "SetLayeredWindowAttributes")));
  }
  dxBarCreateManagerList();
  RefreshScreenColorDepth();
  BuildCheckedButtonBrush();
  GLiveBarControls = new std::vector<TObject*>;
  GNavigationController = new TdxBarNavigationController;
  GetBarItemRegistry();
  dxBarRegisterButtonItems();
  dxBarRegisterEditItems();
  dxBarRegisterSubItems();
  dxBarRegisterStaticItems();
  dxBarRegisterQuickItems();
  dxBarRegisterMDIItems();
  GetBarDesignController();
  SetdxBarQuickControlFactory(&dxBarCreateQuickControl);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // Not shared: the cursor table destroys a handle it lets go of. Each is loaded when first asked for.
  for (const TLibraryCursor& c : kCursors) SetCursorLoader(c.Id, &LoadCursorFileResource, instance, c.Resource);
  if (!ModuleIsLibrary() && !GInitProcChained) {
    // The old procedure must be saved before InitProc is overwritten, since dxBarInitProc calls
    // it; in the other order it would call itself.
    GPreviousInitProc = InitProc;
    InitProc = &dxBarInitProc;
    GInitProcChained = true;
  }
  // The skin look is filed whether or not GDI+ is there: without it no skin
  // painter exists and the look draws as the base one.
  SetdxBarSkinPainterClass(TdxBarSkinPainter::StaticClass());
}

void dxBar_Finalize() {
  // An end without a matching start returns before the count is lowered, so it cannot go negative.
  if (GStartCount == 0 || --GStartCount > 0) return;
  // Set before anything is freed, so that a destructor asking for a singleton cannot bring it back
  // to life.
  GFinalizing = true;
  delete GNavigationController;
  GNavigationController = nullptr;
  cxAccessibility_Finalize();
  delete GLiveBarControls;
  // With the pointer null, a control freed later in the teardown leaves RemoveLiveBarControl at
  // once instead of touching the deleted list.
  GLiveBarControls = nullptr;
  delete GRegistry;
  GRegistry = nullptr;
  delete GDesignController;
  GDesignController = nullptr;
  SetdxBarQuickControlFactory(nullptr);
  delete GSharedFlatPainter;
  GSharedFlatPainter = nullptr;
  dxBarFreeCheckedButtonBrush();
  dxBarXPFreeResources();
  SetdxBarSkinPainterClass(TdxBarStandardPainter::StaticClass());
  dxBarFreeManagerList();
  for (const TLibraryCursor& c : kCursors) SetCursorHandle(c.Id, nullptr);
  if (GInitProcChained) {
    // Put back only while this unit's procedure is still the current one; otherwise a procedure
    // installed later would be lost.
    if (InitProc == &dxBarInitProc) InitProc = GPreviousInitProc;
    GInitProcChained = false;
  }
  dxBarFreeSoundLibrary();
  for (TClass c : BarStreamedClasses()) UnRegisterClasses({c});
  GUpdateLayeredWindow = GAnimateWindow = nullptr;
  GSetLayeredWindowAttributes = nullptr;
}

const TUnitEntry dxBarUnit{L"dxBar", dxBar_Initialize, dxBar_Finalize};
