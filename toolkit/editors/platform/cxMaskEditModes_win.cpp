#include "cxMaskEditModes_win.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "Forms.h"
#include "Sleep.h"

namespace {

// The host of each subclassed EDIT, found at every message the EDIT gets. A
// window property would be a request to the window server each time, and a
// key's work sends the EDIT several messages (its text and selection read
// back); the hosts are few.
class THostRegistry {
 public:
  void Set(HWND Edit, TcxMaskEditWindowHost* Host) {
    const std::lock_guard<std::mutex> lock(FLock);
    auto found = Find(Edit);
    if (found != FHosts.end()) found->second = Host;
    else FHosts.emplace_back(Edit, Host);
  }
  // Only Host's own entry goes: a later host of a window under the same
  // handle keeps its own.
  void Remove(HWND Edit, const TcxMaskEditWindowHost* Host) {
    const std::lock_guard<std::mutex> lock(FLock);
    auto found = Find(Edit);
    if (found != FHosts.end() && found->second == Host) FHosts.erase(found);
  }
  TcxMaskEditWindowHost* Get(HWND Edit) {
    const std::lock_guard<std::mutex> lock(FLock);
    auto found = Find(Edit);
    return found != FHosts.end() ? found->second : nullptr;
  }

 private:
  std::vector<std::pair<HWND, TcxMaskEditWindowHost*>>::iterator Find(HWND Edit) {
    return std::find_if(FHosts.begin(), FHosts.end(), [Edit](const auto& entry) { return entry.first == Edit; });
  }
  std::mutex FLock;
  std::vector<std::pair<HWND, TcxMaskEditWindowHost*>> FHosts;
};

THostRegistry& Hosts() {
  static THostRegistry registry;
  return registry;
}

}  // namespace

TcxMaskEditWindowHost::TcxMaskEditWindowHost(HWND Edit, TcxEditMaskKind Kind, const String& Mask,
                                             const TcxMaskEditModeOptions& Options)
    : FEdit(Edit), FOldProc(nullptr), FMode(CreateMaskEditMode(Kind, this, Options)) {
  FMode->Compile(Mask);
  // One host per EDIT: a host already on it hands it over and lets go, else
  // each would find the newest host and pass every message back to it.
  TcxMaskEditWindowHost* previous = Hosts().Get(FEdit);
  const auto ours = reinterpret_cast<LONG_PTR>(&TcxMaskEditWindowHost::EditProc);
  Hosts().Set(FEdit, this);
  if (previous && GetWindowLongPtrW(FEdit, GWLP_WNDPROC) == ours) {
    FOldProc = previous->FOldProc;
    previous->FEdit = nullptr;
  } else {
    FOldProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(FEdit, GWLP_WNDPROC, ours));
  }
  // The first text is set whole: the caret starts at its beginning.
  const String text = FMode->GetFormattedText(String(), true);
  CallDefault(WM_SETTEXT, 0, LPARAM(text.c_str()));
  FMode->TakeText(text);
}

TcxMaskEditWindowHost::~TcxMaskEditWindowHost() {
  if (!FEdit) return;  // handed over to a later host
  Hosts().Remove(FEdit, this);
  if (!IsWindow(FEdit)) return;
  SetWindowLongPtrW(FEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FOldProc));
}

String TcxMaskEditWindowHost::Text() const {
  const int Length = GetWindowTextLengthW(FEdit);
  String Result(size_t(Length) + 1, L'\0');
  Result.resize(size_t(GetWindowTextW(FEdit, Result.data(), Length + 1)));
  return Result;
}

int TcxMaskEditWindowHost::SelStart() const {
  DWORD Start = 0, End = 0;
  SendMessageW(FEdit, EM_GETSEL, WPARAM(&Start), LPARAM(&End));
  return int(Start);
}

int TcxMaskEditWindowHost::SelLength() const {
  DWORD Start = 0, End = 0;
  SendMessageW(FEdit, EM_GETSEL, WPARAM(&Start), LPARAM(&End));
  return int(End - Start);
}

int TcxMaskEditWindowHost::CaretPos() const {
  POINT Caret;
  if (!GetCaretPos(&Caret)) return SelStart();
  const LRESULT Char = SendMessageW(FEdit, EM_CHARFROMPOS, 0, MAKELPARAM(Caret.x + 1, Caret.y + 1));
  return int(LOWORD(Char));
}

// Only the changed run is replaced, as typing would: the EDIT then repaints and
// notifies that run, not the whole text.
void TcxMaskEditWindowHost::SetInternalDisplayValue(const String& Text) {
  TcxChangedRun run;
  if (FindChangedRun(this->Text(), Text, run)) {
    DWORD start = 0, end = 0;
    CallDefault(EM_GETSEL, WPARAM(&start), LPARAM(&end));
    if (start != run.Start || end != run.Start + run.Length)
      CallDefault(EM_SETSEL, WPARAM(run.Start), LPARAM(run.Start + run.Length));
    CallDefault(EM_REPLACESEL, FALSE, LPARAM(run.Replacement.c_str()));
  }
  FMode->TakeText(Text);
}

void TcxMaskEditWindowHost::SetSelStart(int Position) {
  CallDefault(EM_SETSEL, WPARAM(Position), LPARAM(Position));
  FMode->ClickHandler();
}

void TcxMaskEditWindowHost::SetSelStartInternal(int Position) {
  CallDefault(EM_SETSEL, WPARAM(Position), LPARAM(Position));
}

void TcxMaskEditWindowHost::SetSelLengthInternal(int Length) {
  const int Start = SelStart();
  CallDefault(EM_SETSEL, WPARAM(Start), LPARAM(Start + Length));
}

void TcxMaskEditWindowHost::SendInternalKeyDown(std::uint16_t Key) {
  FInternalKey = true;
  CallDefault(WM_KEYDOWN, Key, 0);
  FInternalKey = false;
}

void TcxMaskEditWindowHost::SendInternalChar(wchar_t Ch) {
  FInternalKey = true;
  CallDefault(WM_CHAR, Ch, 0);
  FInternalKey = false;
}

void TcxMaskEditWindowHost::SendInternalText(const String& Text) {
  if (Text.size() == 1) {
    SendInternalChar(Text[0]);
    return;
  }
  FInternalKey = true;
  CallDefault(EM_REPLACESEL, TRUE, LPARAM(Text.c_str()));
  FInternalKey = false;
}

void TcxMaskEditWindowHost::Beep() { SystemBeep(); }

LRESULT TcxMaskEditWindowHost::CallDefault(UINT Msg, WPARAM WParam, LPARAM LParam) {
  return CallWindowProcW(FOldProc, FEdit, Msg, WParam, LParam);
}

bool TcxMaskEditWindowHost::HandleEditKey(WPARAM Key) {
  FSelecting = GetKeyState(VK_SHIFT) < 0;
  const bool Ctrl = GetKeyState(VK_CONTROL) < 0;
  switch (Key) {
    case VK_UP:
    case VK_DOWN: return false;  // no pop-up to open
    case VK_LEFT:
      if (Ctrl) {
        SendInternalKeyDown(VK_HOME);
        return FMode->PressHome();
      }
      return FMode->PressLeft();
    case VK_RIGHT:
      if (Ctrl) {
        SendInternalKeyDown(VK_END);
        return FMode->PressEnd();
      }
      return FMode->PressRight();
    case VK_DELETE:
      if (FSelecting) return SelLength() > 0 || FMode->PressBackspace();
      return FMode->PressDelete();
    case VK_HOME: return FMode->PressHome();
    case VK_END: return FMode->PressEnd();
    default: return true;
  }
}

bool TcxMaskEditWindowHost::HandleEditChar(wchar_t& Ch) {
  switch (Ch) {
    case 9:
    case 27:
    case 13: return false;
    case 3:
    case 22:
    case 24: return true;  // the clipboard keys
    case 8: return FMode->PressBackspace();
    default: return FMode->PressSymbol(Ch);
  }
}

LRESULT TcxMaskEditWindowHost::Handle(UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (FInternalKey) return CallDefault(Msg, WParam, LParam);
  switch (Msg) {
    case WM_KEYDOWN:
      if (!HandleEditKey(WParam)) return 0;
      break;
    case WM_CHAR: {
      wchar_t Ch = wchar_t(WParam);
      if (!HandleEditChar(Ch)) return 0;
      WParam = Ch;
      break;
    }
    case WM_LBUTTONDOWN: {
      const LRESULT Result = CallDefault(Msg, WParam, LParam);
      FMode->ClickHandler();
      return Result;
    }
    default: break;
  }
  return CallDefault(Msg, WParam, LParam);
}

LRESULT CALLBACK TcxMaskEditWindowHost::EditProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto* Host = Hosts().Get(Wnd);
  if (!Host) return DefWindowProcW(Wnd, Msg, WParam, LParam);
  // No exception crosses the window procedure: the application shows it.
  try {
    return Host->Handle(Msg, WParam, LParam);
  } catch (...) {
    if (Application) Application->HandleException(Application);
    return 0;
  }
}
