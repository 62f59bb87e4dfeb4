// Chains of window procedures: several hooks on one window, removed in any order.
#include "cxControlsBase_win.h"

#include <unordered_map>

namespace {

// The window property that names a window's helper to anyone who asks.
const wchar_t kChainProperty[] = L"cxWindowProcChain";

// The stub finds its helper here: a window property is a window-server
// request, paid on every message of a hooked window (each keystroke of an
// in-place editor several times over).
SRWLOCK GHelpersLock = SRWLOCK_INIT;
// The map is made on first use and is not deleted, so a window procedure that still runs while the
// program's static objects are being destroyed can look itself up.
std::unordered_map<HWND, TcxWin32SubclassingHelper*>& Helpers() {
  static auto* helpers = new std::unordered_map<HWND, TcxWin32SubclassingHelper*>;
  return *helpers;
}

// A window has one entry, so a later helper for the same handle replaces the earlier one. A null
// helper erases the entry, and the stub then falls back to DefWindowProcW.
void SetHelper(HWND Wnd, TcxWin32SubclassingHelper* Helper) {
  AcquireSRWLockExclusive(&GHelpersLock);
  if (Helper) Helpers()[Wnd] = Helper;
  else Helpers().erase(Wnd);
  ReleaseSRWLockExclusive(&GHelpersLock);
}

// The lock covers the lookup and is released before the stub runs the chain. A hook may therefore
// add or remove chains from inside a message, which takes this same non-recursive lock
// exclusively.
TcxWin32SubclassingHelper* FindHelper(HWND Wnd) {
  AcquireSRWLockShared(&GHelpersLock);
  const auto found = Helpers().find(Wnd);
  TcxWin32SubclassingHelper* helper = found == Helpers().end() ? nullptr : found->second;
  ReleaseSRWLockShared(&GHelpersLock);
  return helper;
}

}  // namespace

// --- TcxDoublyLinkedObjectList -----------------------------------------------------------
TcxDoublyLinkedObjectList::~TcxDoublyLinkedObjectList() {
  // The list is freed from its end backwards; the previous node is read before the current one is
  // deleted.
  while (FLast) {
    TcxDoublyLinkedObject* node = FLast;
    FLast = node->Prev();
    delete node;
  }
}

// The new node goes to the end, which is where dispatch starts. It comes from the overridable
// CreateNode, and that is what makes the static_cast in AddWindowProc valid.
TcxDoublyLinkedObject* TcxDoublyLinkedObjectList::AddNode() {
  TcxDoublyLinkedObject* node = CreateNode();
  node->SetPrev(FLast);
  if (FLast) FLast->SetNext(node);
  FLast = node;
  return node;
}

TcxDoublyLinkedObject* TcxDoublyLinkedObjectList::CreateNode() { return new TcxDoublyLinkedObject(); }

// The node is looked for by address before it is touched. If the list does not hold it, Node stays
// non-null, and RemoveWindowProc reads that as nothing removed.
void TcxDoublyLinkedObjectList::RemoveNode(TcxDoublyLinkedObject*& Node) {
  TcxDoublyLinkedObject* found = FLast;
  while (found && found != Node) found = found->Prev();
  if (!found) return;
  if (found->Next()) found->Next()->SetPrev(found->Prev());
  else FLast = found->Prev();
  if (found->Prev()) found->Prev()->SetNext(found->Next());
  delete found;
  Node = nullptr;
}

// --- Subclassing helpers -----------------------------------------------------------------
TcxWindowProcLinkedObject* TcxSubclassingHelper::CreateNode() { return new TcxWindowProcLinkedObject(); }

// The control's current method is saved before it is replaced, because InstallChain makes it the
// first node and RestoreWindowProc puts it back.
void TcxVCLSubclassingHelper::InstallWindowProc(TWndMethod Method) {
  FDefaultWindowProc = FControl->WindowProc();
  FControl->SetWindowProc(Method);
}

void TcxVCLSubclassingHelper::RestoreWindowProc() { FControl->SetWindowProc(FDefaultWindowProc); }

void TcxWin32SubclassingHelper::InstallWindowProc(TWndMethod Method) {
  FChainMethod = Method;
  // The old window procedure is wrapped as a method, so the first node of the chain can be called
  // like any other hook.
  FDefaultWindowProc = TWndMethod(this, &TcxWin32SubclassingHelper::CallPreviousProc);
  SetPropW(FHandle, kChainProperty, this);
  // The entry must exist before the stub is installed below, or a message arriving at once would
  // find no helper and skip the chain.
  SetHelper(FHandle, this);
  FPrevWndProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TcxWin32SubclassingHelper::StubWndProc)));
}

void TcxWin32SubclassingHelper::RestoreWindowProc() {
  // The entry is erased only while it is still this helper's own, so a later helper on the same
  // window keeps its entry. This comes before the IsWindow test so that a destroyed window leaves
  // no entry behind either.
  if (FindHelper(FHandle) == this) SetHelper(FHandle, nullptr);
  if (!IsWindow(FHandle)) return;
  SetWindowLongPtrW(FHandle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FPrevWndProc));
  RemovePropW(FHandle, kChainProperty);
}

void TcxWin32SubclassingHelper::CallPreviousProc(TMessage& Message) {
  // The saved value may be a special handle instead of a plain function address, as when the
  // window's procedure is of the other character set, so it has to go through CallWindowProcW.
  Message.Result = CallWindowProcW(FPrevWndProc, FHandle, Message.Msg, Message.WParam, Message.LParam);
}

LRESULT CALLBACK TcxWin32SubclassingHelper::StubWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  TcxWin32SubclassingHelper* helper = FindHelper(Wnd);
  if (!helper) return DefWindowProcW(Wnd, Msg, WParam, LParam);
  TMessage message{Msg, WParam, LParam, 0};
  // A copy: the chain, and this helper with it, may be freed while the message runs.
  const TWndMethod chain = helper->FChainMethod;
  // An exception must not travel out through the system code that called this procedure. It is
  // reported here, and the message answers whatever Result held by then, 0 if nothing was set.
  try {
    chain(message);
  } catch (...) {
    HandleCallbackException(nullptr);
  }
  return message.Result;
}

// --- TcxWindowProcLinkedObjectList -------------------------------------------------------
TcxWindowProcLinkedObjectList::TcxWindowProcLinkedObjectList(TControl* Control)
    : FControl(Control), FHelper(new TcxVCLSubclassingHelper(Control)) {}

TcxWindowProcLinkedObjectList::TcxWindowProcLinkedObjectList(HWND Handle)
    : FHandle(Handle), FHelper(new TcxWin32SubclassingHelper(Handle)) {}

TcxWindowProcLinkedObjectList::~TcxWindowProcLinkedObjectList() {
  // The window gets its old procedure back while the helper that knows it still exists; the base
  // destructor frees the nodes afterwards.
  FHelper->RestoreWindowProc();
  delete FHelper;
}

TcxDoublyLinkedObject* TcxWindowProcLinkedObjectList::CreateNode() {
  TcxWindowProcLinkedObject* node = FHelper->CreateNode();
  node->SetControl(FControl);
  node->SetHandle(FHandle);
  return node;
}

// Installing comes first because it fills in the default procedure, which then becomes the bottom
// node. With hooks A and B added later the list is default, A, B: a message enters at B and
// reaches A and then the default only as each hook calls CallPreviousWindowProc.
void TcxWindowProcLinkedObjectList::InstallChain() {
  FHelper->InstallWindowProc(TWndMethod(this, &TcxWindowProcLinkedObjectList::DispatchToLast));
  AddWindowProc(FHelper->DefaultWindowProc());
}

TcxWindowProcLinkedObject* TcxWindowProcLinkedObjectList::AddWindowProc(TWndMethod Method) {
  auto* node = static_cast<TcxWindowProcLinkedObject*>(AddNode());
  node->SetWindowProc(Method);
  return node;
}

void TcxWindowProcLinkedObjectList::DispatchToLast(TMessage& Message) {
  // The method is copied out of the node, since the hook may remove its own node while it runs.
  const TWndMethod method = static_cast<TcxWindowProcLinkedObject*>(Last())->WindowProc();
  method(Message);
}

void CallPreviousWindowProc(TcxWindowProcLinkedObject* Node, TMessage& Message) {
  // The bottom node has no predecessor, so calling on from it does nothing and leaves
  // Message.Result as it was.
  if (!Node || !Node->Prev()) return;
  const TWndMethod method = static_cast<TcxWindowProcLinkedObject*>(Node->Prev())->WindowProc();
  method(Message);
}

// --- TcxWindowProcController -------------------------------------------------------------
TcxWindowProcLinkedObjectList* TcxWindowProcController::AddChain(
    std::unique_ptr<TcxWindowProcLinkedObjectList> Chain) {
  Chain->InstallChain();
  FChains.push_back(std::move(Chain));
  return FChains.back().get();
}

TcxWindowProcLinkedObject* TcxWindowProcController::AddControlWindowProc(TControl* Control, TWndMethod WindowProc) {
  if (!Control) return nullptr;
  // A second hook on the same control joins the existing chain, so the control's own procedure is
  // replaced once however many hooks it gets.
  TcxWindowProcLinkedObjectList* chain = FindControlChain(Control);
  if (!chain) chain = AddChain(std::make_unique<TcxWindowProcLinkedObjectList>(Control));
  return chain->AddWindowProc(WindowProc);
}

TcxWindowProcLinkedObject* TcxWindowProcController::AddHandleWindowProc(HWND Handle, TWndMethod WindowProc) {
  if (!Handle) return nullptr;
  TcxWindowProcLinkedObjectList* chain = FindHandleChain(Handle);
  if (!chain) chain = AddChain(std::make_unique<TcxWindowProcLinkedObjectList>(Handle));
  return chain->AddWindowProc(WindowProc);
}

void TcxWindowProcController::RemoveWindowProc(TcxWindowProcLinkedObject*& Node) {
  if (!Node) return;
  // The chain is found from the node's own control or handle, which has to be read before
  // RemoveNode deletes the node.
  TcxWindowProcLinkedObjectList* chain = Node->Control() ? FindControlChain(Node->Control()) : FindHandleChain(Node->Handle());
  if (!chain) return;
  TcxDoublyLinkedObject* node = Node;
  chain->RemoveNode(node);
  if (node) return;
  Node = nullptr;
  // Two or more nodes mean that another hook is still in place. With the default node alone left,
  // erasing the chain runs its destructor, which restores the window's old procedure.
  if (chain->Last() && chain->Last()->Prev()) return;
  for (auto it = FChains.begin(); it != FChains.end(); ++it)
    if (it->get() == chain) {
      FChains.erase(it);
      break;
    }
}

TcxWindowProcLinkedObjectList* TcxWindowProcController::FindControlChain(TControl* Control) const {
  for (const auto& chain : FChains)
    if (chain->Control() == Control) return chain.get();
  return nullptr;
}

// Chains made for a control are passed over, so a hook by handle and a hook by control on the same
// window live in separate chains.
TcxWindowProcLinkedObjectList* TcxWindowProcController::FindHandleChain(HWND Handle) const {
  for (const auto& chain : FChains)
    if (!chain->Control() && chain->Handle() == Handle) return chain.get();
  return nullptr;
}
