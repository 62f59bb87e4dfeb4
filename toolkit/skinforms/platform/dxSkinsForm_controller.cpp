// The skin controller component, the watch over the thread's windows, the
// choice and life of the per-window controllers and the base controller's
// subclassing.
#include <algorithm>
#include <utility>

#include "FlatSB.h"
#include "MessageWindow.h"
#include "WindowRecreation.h"
#include "WindowWatch.h"
#include "cxClasses_win.h"
#include "dxSkinsForm_win.h"

// The portable geometry code holds these numbers as literals. A mismatch stops the build here
// instead of sending a wrong system command at run time.
static_assert(SC_CLOSE == 0xF060 && SC_MINIMIZE == 0xF020 && SC_MAXIMIZE == 0xF030 && SC_RESTORE == 0xF120 &&
              SC_CONTEXTHELP == 0xF180 && SC_MOUSEMENU == 0xF090);
static_assert(HTCLOSE == dxHTCLOSE && HTSYSMENU == dxHTSYSMENU && HTMAXBUTTON == dxHTMAXBUTTON &&
              HTBOTTOMRIGHT == dxHTBOTTOMRIGHT && HTHELP == dxHTHELP && HTCAPTION == dxHTCAPTION);

namespace {

// Does not own its entries: each component adds itself on construction and takes itself out on
// destruction. The pointer is null before Initialize and after Finalize, which the code here tests
// before use.
std::vector<TdxSkinController*>* GControllers = nullptr;
// Owns the per-window controllers; a released one leaves the list at once.
std::vector<TdxSkinWinController*>* GWinControllers = nullptr;
HWND GHelperWindow = nullptr;
// Counts living objects, including those already released and out of the list that wait for a
// running message to end.
int GInstanceCount = 0;

TdxSkinWinController* FindByControl(TWinControl* AControl) {
  // The null test matters, because an MDI client's controller has no control and would otherwise
  // match a null AControl.
  if (!GWinControllers || !AControl) return nullptr;
  for (TdxSkinWinController* c : *GWinControllers)
    if (c->Control() == AControl) return c;
  return nullptr;
}

bool SameClassName(HWND AHandle, const wchar_t* AName) {
  // A class name too long for the buffer is cut and so does not match. A failed call, as for a
  // dead window, counts as a different name.
  wchar_t name[64] = {};
  return GetClassNameW(AHandle, name, 64) > 0 && lstrcmpiW(name, AName) == 0;
}

void RemoveController(TdxSkinWinController* AController) {
  if (!GWinControllers) return;
  auto it = std::find(GWinControllers->begin(), GWinControllers->end(), AController);
  if (it == GWinControllers->end()) return;
  // The entry goes first, so nothing can find the controller while it is being taken down.
  // BeforeDestroy then clears the master links of those still listed, and Release comes last
  // because it may delete the object. A controller not in the list is left alone.
  GWinControllers->erase(it);
  AController->BeforeDestroy();
  AController->Release();
}

// A controller that waits for its control's next window goes with the control
// when none comes.
class TControlWatcher : public TComponent {
 public:
  TControlWatcher() : TComponent(nullptr) {}

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove || !GWinControllers) return;
    // Walks a copy, because RemoveController erases from the list itself.
    for (TdxSkinWinController* c : std::vector<TdxSkinWinController*>(*GWinControllers))
      if (c->Control() && static_cast<TComponent*>(c->Control()) == AComponent) RemoveController(c);
  }
};
TControlWatcher* GWatcher = nullptr;

// A control that recreates its window keeps its controller for the new one,
// even when that comes later (a hidden control gets none until it shows).
// Any other window takes its controller with it.
void WindowDestroyed(HWND AHandle) {
  TdxSkinWinController* controller = dxSkinWinControllerOf(AHandle);
  if (!controller) return;
  TWinControl* control = controller->Control();
  // Keeps the controller only if the handle still belongs to the control, the control is
  // recreating its window and it is not being destroyed. Detaching clears the handle but leaves
  // the entry listed under its control, where CreateOrReattach finds it again. The watcher's
  // notification covers a control that dies in between.
  if (GWatcher && control && FindControl(AHandle) == control && IsRecreatingWindow(control) &&
      !control->ComponentState().Contains(csDestroying)) {
    controller->DetachFromHandle();
    GWatcher->FreeNotification(control);
  } else {
    RemoveController(controller);
  }
}

void NotifyMDIFrame(HWND AHandle) {
  HWND parent = GetParent(AHandle);
  // Posted, so the frame deals with it after the message now being handled.
  if (parent && SameClassName(parent, L"MDICLIENT"))
    if (HWND frame = GetParent(parent)) PostMessageW(frame, CXM_SKINMDICAPTION, 0, 0);
}

// Gives every controller class the same function signature, so that dxSkinChooseController can
// answer a plain pointer.
template <class T>
TdxSkinWinController* Make(HWND AHandle) {
  return new T(AHandle);
}

void CreateOrReattach(HWND AHandle) {
  // The request may have waited in the queue, and its window may be gone by now.
  if (!GWinControllers || !IsWindow(AHandle)) return;
  DWORD process = 0;
  GetWindowThreadProcessId(AHandle, &process);
  // Windows of another process cannot be subclassed from here.
  if (process != GetCurrentProcessId()) return;
  TdxSkinWinControllerFactory factory = dxSkinChooseController(AHandle);
  // Repeated requests for one window end here, so it gets a single controller.
  if (!factory || dxSkinWinControllerOf(AHandle)) return;
  TdxSkinWinController* controller = FindByControl(FindControl(AHandle));
  if (controller) {
    // The awaited window has come, so the watcher no longer needs to hear of the control's end.
    if (GWatcher) GWatcher->RemoveFreeNotification(controller->Control());
    controller->AttachToHandle(AHandle);
  } else {
    controller = factory(AHandle);
    // The master is set before the painter is prepared, since Painter() answers the painter of the
    // topmost master.
    controller->SetMasterController(controller->FindMasterController(AHandle));
    GWinControllers->push_back(controller);
  }
  controller->InitializePainter();
  controller->Update();
  PostMessageW(AHandle, CXM_SKININITIALIZE, 0, 0);
}

void AttachTo(HWND AHandle) {
  // Any answer but zero means that the window refuses a skin and gets no controller.
  if (SendMessageW(AHandle, CXM_SKINREFUSE, 0, 0) != 0) return;
  // For a Unicode window or an MDI client the work is posted to the helper window, so it runs
  // after WM_CREATE has been handled. Other windows get their controller at once. Without a helper
  // window the posted kind is skipped.
  if (IsWindowUnicode(AHandle) || SameClassName(AHandle, L"MDICLIENT")) {
    if (GHelperWindow)
      PostMessageW(GHelperWindow, CXM_SKINCREATECONTROLLER, 0, reinterpret_cast<LPARAM>(AHandle));
  } else {
    CreateOrReattach(AHandle);
  }
}

void HelperWndProc(TMessage& Message) {
  if (Message.Msg == CXM_SKINCREATECONTROLLER) {
    // This runs inside a window procedure, and an exception must not travel through the system's
    // code that called it.
    try {
      CreateOrReattach(reinterpret_cast<HWND>(Message.LParam));
    } catch (...) {
      HandleCallbackException(nullptr);
    }
    Message.Result = 0;
    return;
  }
  Message.Result = DefWindowProcW(GHelperWindow, Message.Msg, Message.WParam, Message.LParam);
}

// Holds no data; it exists because a TWndMethod is bound here to an object and its method.
struct THelperTarget {
  void WndProc(TMessage& Message) { HelperWndProc(Message); }
} GHelperTarget;

// The one window that gets a controller without a control of its own, the MDI
// frame's client, is heard of through its parent: made or destroyed alone, by
// the parent's notification; destroyed with the parent, at the parent's end.
void ForeignChildrenGo(HWND AParent) {
  if (!GWinControllers) return;
  // The handles are collected first, because WindowDestroyed changes the list being walked.
  std::vector<HWND> going;
  for (TdxSkinWinController* c : *GWinControllers)
    if (!c->Control() && c->Handle() && IsChild(AParent, c->Handle())) going.push_back(c->Handle());
  for (HWND w : going) WindowDestroyed(w);
}

// Sees the windows of the thread's controls only: a thread hook would see
// every message the thread sends, and tax each with server round trips.
void WatchWindow(HWND AWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
  if (!GWinControllers) return;
  switch (AMsg) {
    case WM_CREATE:
      AttachTo(AWnd);
      break;
    case WM_DESTROY:
      // At WM_DESTROY the children still exist, so IsChild and GetParent can still answer for the
      // two calls that follow.
      WindowDestroyed(AWnd);
      ForeignChildrenGo(AWnd);
      NotifyMDIFrame(AWnd);
      break;
    case WM_CHILDACTIVATE:
    case WM_MDIACTIVATE:
      NotifyMDIFrame(AWnd);
      break;
    case WM_PARENTNOTIFY: {
      // The value is a window only for the create and destroy events; for mouse events it holds a
      // point. It is therefore used only after the event has been checked. A child that is a
      // control is skipped at its end, as its own WM_DESTROY comes through this watcher.
      const HWND child = reinterpret_cast<HWND>(ALParam);
      if (LOWORD(AWParam) == WM_CREATE && SameClassName(child, L"MDICLIENT"))
        AttachTo(child);
      else if (LOWORD(AWParam) == WM_DESTROY && !FindControl(child))
        WindowDestroyed(child);
      break;
    }
  }
}

bool RefreshAllowed() { return GWinControllers && !IsFinalizing(); }

}  // namespace

// --- Painters ---------------------------------------------------------------------------------
TdxSkinInfo* dxSkinPainterInfo(TcxCustomLookAndFeelPainterClass APainter) {
  // The class test must come before the cast: a null painter or one of another kind answers null.
  if (!APainter || !APainter->InheritsFrom(TdxSkinLookAndFeelPainter::StaticClass())) return nullptr;
  return static_cast<const TdxSkinLookAndFeelPainter*>(APainter)->GetSkinInfo();
}

bool dxIsSkinPainter(TcxCustomLookAndFeelPainterClass APainter) {
  return APainter && APainter->InheritsFrom(TdxSkinLookAndFeelPainter::StaticClass());
}

// --- TdxSkinController ------------------------------------------------------------------------
TdxSkinController::TdxSkinController(TComponent* AOwner) : TcxLookAndFeelController(AOwner) {
  if (GControllers) GControllers->push_back(this);
  dxSkinRefreshAllForms();
}

TdxSkinController::~TdxSkinController() {
  // The forms are refreshed once while this controller is still listed and once after it has gone,
  // so that none keeps a choice that rested on it. A component that outlives Finalize finds no
  // list and does nothing.
  if (GControllers) {
    dxSkinRefreshAllForms();
    GControllers->erase(std::remove(GControllers->begin(), GControllers->end(), this), GControllers->end());
    dxSkinRefreshAllForms();
  }
}

bool TdxSkinController::UseSkins() const { return cxUseSkins(); }

void TdxSkinController::SetUseSkins(bool Value) {
  // The switch is global and shared by all controllers, so an unchanged value must not set off a
  // refresh of every form.
  if (Value == cxUseSkins()) return;
  SetcxUseSkins(Value);
  if (TcxLookAndFeel* root = GlobalRootLookAndFeel()) root->Refresh();
  dxSkinRefreshAllForms();
}

void TdxSkinController::ResetToDefaults() {
  inherited::ResetToDefaults();
  SetUseSkins(true);
}

void TdxSkinController::Loaded() {
  inherited::Loaded();
  dxSkinRefreshAllForms();
}

void TdxSkinController::MasterChanged(TcxLookAndFeel* Sender, TcxLookAndFeelValues AChangedValues) {
  // The inherited call comes first, so that the forms are refreshed after the change has been
  // taken in.
  inherited::MasterChanged(Sender, AChangedValues);
  dxSkinRefreshAllForms();
}

void TdxSkinController::MasterDestroying(TcxLookAndFeel* Sender) {
  inherited::MasterDestroying(Sender);
  dxSkinRefreshAllForms();
}

void TdxSkinController::DoPopupSysMenu(TWinControl* AControl, HMENU AMenu) {
  if (OnPopupSysMenu && AControl) OnPopupSysMenu(this, AControl, AMenu);
}

bool TdxSkinController::DoSkinControl(TWinControl* AControl) {
  // Without a control the answer is no and the event is not raised; otherwise it is yes unless
  // OnSkinControl turns it down.
  if (!AControl) return false;
  bool useSkin = true;
  if (OnSkinControl) OnSkinControl(this, AControl, useSkin);
  return useSkin;
}

TcxCustomLookAndFeelPainterClass TdxSkinController::GetFormPainter(TWinControl* AForm, HWND AHandle) {
  if (!AHandle || (cxSkinRefuseMessage && SendMessageW(AHandle, cxSkinRefuseMessage, 0, 0) != 0)) return nullptr;
  // Name and flag are local copies passed on by reference, so a choice made for one form does not
  // alter the controller's own settings.
  String skinName = SkinName();
  bool useSkin = UseSkins() && !NativeStyle();
  return DoSkinForm(AForm, skinName, useSkin);
}

TcxCustomLookAndFeelPainterClass TdxSkinController::DoSkinForm(TWinControl* AForm, String& ASkinName,
                                                               bool& AUseSkin) {
  // The event comes before the tests, so the name and flag it leaves are the ones that count. An
  // empty name, a missing registry, an unknown name or a painter that is not a skin's all give
  // null.
  if (OnSkinForm) OnSkinForm(this, AForm, AUseSkin, ASkinName);
  TcxCustomLookAndFeelPainterClass painter = nullptr;
  if (!AUseSkin || ASkinName.empty() || !ExtendedStylePainterRegistry() ||
      !ExtendedStylePainterRegistry()->FindPainterByName(ASkinName, painter))
    return nullptr;
  return dxIsSkinPainter(painter) ? painter : nullptr;
}

VAMIRE_PUBLISHED(TdxSkinController,
                 Prop(L"UseSkins", &TdxSkinController::UseSkins, &TdxSkinController::SetUseSkins)
                     .Default(int64_t(1)),
                 Prop(L"OnPopupSysMenu", &TdxSkinController::OnPopupSysMenu),
                 Prop(L"OnSkinControl", &TdxSkinController::OnSkinControl),
                 Prop(L"OnSkinForm", &TdxSkinController::OnSkinForm))

// --- TdxSkinWinController ---------------------------------------------------------------------
TdxSkinWinController::TdxSkinWinController(HWND AHandle) : FHandle(AHandle), FControl(FindControl(AHandle)) {
  ++GInstanceCount;
}

TdxSkinWinController::~TdxSkinWinController() {
  --GInstanceCount;
  StopMouseTracking(this);
  UnhookWindow();
}

bool TdxSkinWinController::GetInterface(const TGUID& iid, void** obj) {
  return InterfaceTable<IcxMouseTrackingCaller>(this, iid, obj) || inherited::GetInterface(iid, obj);
}

TcxCustomLookAndFeelPainterClass TdxSkinWinController::Painter() const {
  // Climbs to the topmost master and answers its painter; a controller's own FPainter is ignored
  // while it has a master.
  const TdxSkinWinController* c = this;
  // A chain is short; the bound guards against a cycle a caller might make.
  for (int i = 0; c->FMasterController && i < 64; ++i) c = c->FMasterController;
  return c->FPainter;
}

bool TdxSkinWinController::IsSkinned() const { return !FReleased && Painter() != nullptr; }

TdxSkinWinController* TdxSkinWinController::FindMasterController(HWND AHandle) {
  // Only an MDI client has a master here, the controller of its parent window, and that may be
  // null.
  if (IsMDIClient(AHandle)) return dxSkinWinControllerOf(GetParent(AHandle));
  return nullptr;
}

bool TdxSkinWinController::CanSkinControl() {
  if (GControllers && !GControllers->empty()) {
    // Asks the newest component first and stops at the first that agrees, skipping any being
    // destroyed. With no component at all, the global switch decides, and only for a window that
    // has a control.
    for (auto it = GControllers->rbegin(); it != GControllers->rend(); ++it)
      if (!(*it)->IsDestroying() && (*it)->DoSkinControl(FControl)) return true;
    return false;
  }
  return cxUseSkins() && FControl != nullptr;
}

void TdxSkinWinController::DefWndProc(TMessage& Message) {
  // Three ways down: the hook's previous procedure while hooked, else the control's own procedure,
  // else the system's default for a window without a control.
  if (FWindowProcLink) {
    CallPreviousWindowProc(FWindowProcLink, Message);
  } else if (FControl) {
    FControl->WindowProc()(Message);
  } else {
    Message.Result = DefWindowProcW(FHandle, Message.Msg, Message.WParam, Message.LParam);
  }
}

void TdxSkinWinController::HookWindow() {
  // Update calls this again and again; unhooking first keeps one link per controller instead of a
  // growing chain.
  UnhookWindow();
  if (!FHandle || FReleased || !CanHookWindow()) return;
  TcxWindowProcController* procs = GetWindowProcController();
  if (!procs) return;
  const TWndMethod method(this, &TdxSkinWinController::ChainWndProc);
  FWindowProcLink = FControl ? procs->AddControlWindowProc(FControl, method) : procs->AddHandleWindowProc(FHandle, method);
}

void TdxSkinWinController::UnhookWindow() {
  if (!FWindowProcLink) return;
  if (TcxWindowProcController* procs = GetWindowProcController()) procs->RemoveWindowProc(FWindowProcLink);
  // The link is cleared even when the procedure controller is gone, so it cannot be removed twice.
  FWindowProcLink = nullptr;
}

void TdxSkinWinController::BeforeDestroy() {
  if (!GWinControllers) return;
  for (TdxSkinWinController* c : *GWinControllers)
    if (c->FMasterController == this) c->FMasterController = nullptr;
}

void TdxSkinWinController::ChainWndProc(TMessage& Message) {
  // Counts nested messages, since handling one can send others to the same window. If the
  // controller is released at depth 1, Release only sets its flag, and the object is deleted when
  // the depth is back at 0. No member may be touched after that delete, and the exception path
  // follows the same rule.
  ++FFrameDepth;
  try {
    WndProc(Message);
  } catch (...) {
    --FFrameDepth;
    if (FFrameDepth == 0 && FReleased) delete this;
    throw;
  }
  if (--FFrameDepth == 0 && FReleased) delete this;
}

void TdxSkinWinController::WndProc(TMessage& Message) { DefWndProc(Message); }

bool TdxSkinWinController::IsMDIChild(HWND AHandle) {
  return (GetWindowLongPtrW(AHandle, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0;
}

bool TdxSkinWinController::IsMDIClient(HWND AHandle) { return SameClassName(AHandle, L"MDICLIENT"); }

bool TdxSkinWinController::IsStandardFormClass(HWND AHandle) {
  wchar_t name[64] = {};
  GetClassNameW(AHandle, name, 64);
  return lstrcmpW(name, L"TMessageForm") == 0 || lstrcmpW(name, L"TForm") == 0;
}

void TdxSkinWinController::FrameChanged() {
  // Neither moves nor sizes the window; SWP_FRAMECHANGED makes the system recalculate the frame
  // all the same.
  if (FHandle && IsWindow(FHandle))
    SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TdxSkinWinController::UpdatePainter() {
  // Drops the cached painter and looks the master up again, as the frame's controller may have
  // come or gone since.
  FPainter = nullptr;
  FMasterController = FindMasterController(FHandle);
}

void TdxSkinWinController::Update() {
  if (FReleased) return;
  // The hook must be in place before FrameChanged, so that the frame calculation it sets off
  // already passes through ChainWndProc.
  HookWindow();
  FrameChanged();
  if (!FHandle || !IsWindow(FHandle)) return;
  UINT flags = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN;
  // One child without a window of its own is enough to ask for the repaint at once instead of at
  // the next paint message.
  if (FControl)
    for (int i = 0; i < FControl->ControlCount(); ++i)
      if (!FControl->Controls(i)->InheritsFrom(TWinControl::StaticClass())) {
        flags |= RDW_UPDATENOW;
        break;
      }
  RedrawWindow(FHandle, nullptr, nullptr, flags);
}

void TdxSkinWinController::AttachToHandle(HWND AHandle) {
  // The old link must go before the handle and control it was made for are replaced.
  UnhookWindow();
  FHandle = AHandle;
  FControl = FindControl(AHandle);
  Update();
}

void TdxSkinWinController::DetachFromHandle() {
  StopMouseTracking(this);
  UnhookWindow();
  // FControl stays set on purpose: it is the key by which the next window finds this controller.
  FHandle = nullptr;
}

void TdxSkinWinController::Release() {
  // A second call does nothing. The object may be deleted before this returns, so callers must not
  // use it afterwards.
  if (FReleased) return;
  FReleased = true;
  StopMouseTracking(this);
  UnhookWindow();
  if (FFrameDepth == 0) delete this;
}

// --- Routines -----------------------------------------------------------------------------------
TdxSkinWinController* dxSkinWinControllerOf(HWND AHandle) {
  // Detached controllers have a null handle, so a null AHandle must be turned away or it would
  // match one of them.
  if (!GWinControllers || !AHandle) return nullptr;
  for (TdxSkinWinController* c : *GWinControllers)
    if (c->Handle() == AHandle) return c;
  return nullptr;
}

bool IsSkinnedWindow(HWND AHandle) {
  TdxSkinWinController* c = dxSkinWinControllerOf(AHandle);
  return c && c->IsSkinned();
}

bool GetControlSkinName(TWinControl* AControl, String& AName) {
  // HandleAllocated is tested before Handle is read, so a control without a window simply answers
  // false.
  if (!AControl || !AControl->HandleAllocated() || !ExtendedStylePainterRegistry()) return false;
  TdxSkinWinController* c = dxSkinWinControllerOf(AControl->Handle());
  return c && c->Painter() && ExtendedStylePainterRegistry()->GetNameByPainter(c->Painter(), AName);
}

const std::vector<TdxSkinController*>& dxSkinControllers() {
  // Lets the function return a valid reference even when the list does not exist. The real list's
  // reference ends with Finalize.
  static const std::vector<TdxSkinController*> none;
  return GControllers ? *GControllers : none;
}

int dxSkinWinControllerCount() { return GWinControllers ? int(GWinControllers->size()) : 0; }
int dxSkinWinControllerInstanceCount() { return GInstanceCount; }

void dxSkinRefreshAllForms() {
  if (!RefreshAllowed()) return;
  // A controller may go while another updates (its window destroyed): walk copies.
  const std::vector<TdxSkinWinController*> all = *GWinControllers;
  // Compares pointers only, so it can be asked about a controller that has already been deleted.
  auto alive = [](TdxSkinWinController* c) {
    return GWinControllers && std::find(GWinControllers->begin(), GWinControllers->end(), c) != GWinControllers->end();
  };
  // One waiting for its control's next window is brought up to date when that comes.
  for (TdxSkinWinController* c : all)
    if (alive(c) && c->Handle()) c->UpdatePainter();
  for (TdxSkinWinController* c : all)
    if (alive(c) && c->Handle()) c->Update();
}

HWND dxSkinHelperWindow() { return GHelperWindow; }

TdxSkinWinControllerFactory dxSkinChooseController(HWND AHandle) {
  // Comes first because an MDI client has no control and would be dropped by the null test below.
  if (TdxSkinWinController::IsMDIClient(AHandle)) return &Make<TdxSkinFormController>;
  TWinControl* control = FindControl(AHandle);
  if (!control) return nullptr;
  const String name = control->ClassName();
  // Panels and buttons are matched by exact class name apart from case, so their descendants get
  // no controller here. Frames and forms are matched with all that inherit from them.
  if (lstrcmpiW(name.c_str(), L"TPanel") == 0) return &Make<TdxSkinPanelController>;
  if (lstrcmpiW(name.c_str(), L"TButton") == 0) return &Make<TdxSkinButtonController>;
  if (control->InheritsFrom(TCustomFrame::StaticClass())) return &Make<TdxSkinFrameController>;
  if (control->InheritsFrom(TCustomForm::StaticClass())) return &Make<TdxSkinFormController>;
  return nullptr;
}

// --- Unit -------------------------------------------------------------------------------------
namespace {

// The runtime's scroll-bar routines as they were before this unit put its own in their place.
FlatSB::TSetScrollPos GSavedSetScrollPos = nullptr;
FlatSB::TSetScrollInfo GSavedSetScrollInfo = nullptr;

// The skin paints the scroll bars of a skinned window: the system never draws them.
int SkinnedSetScrollPos(HWND Window, int Bar, int Pos, BOOL Redraw) {
  // The position is still set in a skinned window; only the redraw is held back.
  return GSavedSetScrollPos(Window, Bar, Pos, Redraw && !IsSkinnedWindow(Window));
}
int SkinnedSetScrollInfo(HWND Window, int Bar, const SCROLLINFO* Info, BOOL Redraw) {
  return GSavedSetScrollInfo(Window, Bar, Info, Redraw && !IsSkinnedWindow(Window));
}

}  // namespace

void dxSkinsForm_Initialize() {
  GSavedSetScrollPos = std::exchange(FlatSB::FlatSB_SetScrollPos, &SkinnedSetScrollPos);
  GSavedSetScrollInfo = std::exchange(FlatSB::FlatSB_SetScrollInfo, &SkinnedSetScrollInfo);
  GControllers = new std::vector<TdxSkinController*>();
  // Message-only: it takes the requests posted to it and no broadcast.
  GHelperWindow = AllocateMessageHWnd(TWndMethod(&GHelperTarget, &THelperTarget::WndProc));
  // The watcher may be called before the controller list exists, which is why WatchWindow tests
  // the list first.
  AddWindowWatcher(&WatchWindow);
  GWinControllers = new std::vector<TdxSkinWinController*>();
  GWatcher = new TControlWatcher();
  RegisterClasses({TdxSkinController::StaticClass()});
}

void dxSkinsForm_Finalize() {
  // Each routine is put back only if one was saved, and the saved pointer is cleared in the same
  // step.
  if (GSavedSetScrollPos) FlatSB::FlatSB_SetScrollPos = std::exchange(GSavedSetScrollPos, nullptr);
  if (GSavedSetScrollInfo) FlatSB::FlatSB_SetScrollInfo = std::exchange(GSavedSetScrollInfo, nullptr);
  UnRegisterClasses({TdxSkinController::StaticClass()});
  // The watch ends before the controllers go, so no window message can ask for a new one
  // meanwhile.
  RemoveWindowWatcher(&WatchWindow);
  delete GWatcher;
  GWatcher = nullptr;
  if (GWinControllers) {
    std::vector<TdxSkinWinController*> all;
    // Emptying the shared list first means lookups made while the controllers go find nothing.
    // They are released newest first, and one still handling a message deletes itself when that
    // ends.
    all.swap(*GWinControllers);
    for (auto it = all.rbegin(); it != all.rend(); ++it) (*it)->Release();
  }
  delete GControllers;
  GControllers = nullptr;
  delete GWinControllers;
  GWinControllers = nullptr;
  DeallocateHWnd(GHelperWindow);
  GHelperWindow = nullptr;
}

const TUnitEntry dxSkinsFormUnit{L"dxSkinsForm", dxSkinsForm_Initialize, dxSkinsForm_Finalize};
