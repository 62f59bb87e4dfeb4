/*
 * Puts one decision point in front of the message, colour, font and file dialogs. Each wrapper
 * copies its arguments or Win32 structure into a TDialogRequest and hands it to AskDialogAnswerer;
 * only when that returns false does the platform's own dialog appear, otherwise the answer is
 * written back into the caller's structure. Whether a dialog is answered depends on process-wide
 * atomics, with the nobody-answers flag tested before the installed answerer. TDialogAnswerScope
 * is a stackable answerer that replays queued answers and passes what it can't answer to the one
 * it replaced. TModalWindowsLock stands apart and disables the thread's other windows for its
 * lifetime.
 */
#include "DialogService.h"

#include <algorithm>
#include <atomic>

#include "DialogLanguage.h"
#include "Dialogs.h"

namespace {

// A bare pointer that is never deleted here: whoever installs an answerer keeps ownership and must
// take it out before destroying it.
std::atomic<TDialogAnswerer*> GAnswerer{nullptr};
std::atomic<TDialogLanguage> GLanguage{TDialogLanguage::System};
std::atomic<bool> GNobodyAnswers{false};

// The platform's message box takes its buttons' texts from the system's
// language. While one is shown in a chosen language (DialogLanguage.h), this
// hook of the showing thread captions its buttons anew once the box has set
// its own texts (its WM_INITDIALOG is done) and before it is shown.
thread_local HHOOK GRelabelHook = nullptr;

BOOL CALLBACK RelabelButton(HWND Button, LPARAM) {
  static const struct {
    int Id;
    TMsgDlgBtn Button;
  } kButtons[] = {{IDOK, mbOK},       {IDCANCEL, mbCancel}, {IDYES, mbYes},       {IDNO, mbNo},
                  {IDABORT, mbAbort}, {IDRETRY, mbRetry},   {IDIGNORE, mbIgnore}, {IDHELP, mbHelp},
                  {IDTRYAGAIN, mbRetry}};
  const int id = GetDlgCtrlID(Button);
  // Children whose id is not in the table, such as the message text, keep what the system gave
  // them. IDTRYAGAIN borrows the Retry caption.
  for (const auto& b : kButtons)
    if (b.Id == id) SetWindowTextW(Button, MsgDlgButtonCaption(b.Button).c_str());
  return TRUE;
}

// WH_CALLWNDPROCRET runs after the window procedure has returned, which is why captions set here
// are not overwritten by the box's own. LParam may be read as CWPRETSTRUCT only under HC_ACTION,
// so the code is tested first.
LRESULT CALLBACK RelabelBoxHook(int Code, WPARAM WParam, LPARAM LParam) {
  const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(LParam);
  if (Code == HC_ACTION && sent->message == WM_INITDIALOG) {
    wchar_t kind[16] = {};
    GetClassNameW(sent->hwnd, kind, 16);
    // #32770 is the system's dialog window class; a WM_INITDIALOG sent to a window of another
    // class is passed over.
    if (wcscmp(kind, L"#32770") == 0) EnumChildWindows(sent->hwnd, &RelabelButton, 0);
  }
  return CallNextHookEx(GRelabelHook, Code, WParam, LParam);
}

// Dialogs whose Result says which button closed them; the others only accept
// (IDOK) or cancel (anything else).
bool HasButtonResult(TDialogKind Kind) { return Kind == dkMessageBox || Kind == dkMessageDlg; }

// The result has to be one the caller could really get, so message kinds derive it from the
// buttons on show, while the other kinds treat anything but IDOK as a cancel.
int CancelResultOf(const TDialogRequest& Request) {
  switch (Request.Kind) {
    case dkMessageBox: return MessageBoxCancelResult(Request.Type);
    case dkMessageDlg: return MsgDlgCancelResult(Request.Buttons);
    default: return IDCANCEL;
  }
}

// The platform's filter list ("Text\0*.txt\0All\0*.*\0\0") in the runtime's
// written form ("Text|*.txt|All|*.*").
String FilterText(const wchar_t* Filter) {
  String text;
  if (!Filter) return text;
  // Each step jumps past one string and its null, and the empty string formed by the closing
  // double null ends the loop. An empty entry in the middle would end it too.
  for (const wchar_t* p = Filter; *p; p += wcslen(p) + 1) {
    if (!text.empty()) text += L'|';
    text += p;
  }
  return text;
}

// The offsets a file dialog reports into its buffer: where the (first) name
// starts and where its extension starts (0 when it has none).
void SetNameOffsets(OPENFILENAMEW& Data, const String& FileName) {
  // A null inside FileName marks the several-files form; without one, find gives npos and min
  // turns it into the full length.
  const size_t end = std::min(FileName.find(L'\0'), FileName.size());
  const String first = FileName.substr(0, end);
  if (end < FileName.size()) {
    // Several files: the buffer starts with the folder, the names follow it.
    Data.nFileOffset = WORD(end + 1);
    Data.nFileExtension = 0;
    return;
  }
  const size_t slash = first.find_last_of(L"\\/:");
  const size_t nameStart = slash == String::npos ? 0 : slash + 1;
  Data.nFileOffset = WORD(nameStart);
  const size_t dot = first.find_last_of(L'.');
  // A dot before the name belongs to a folder. For "C:\a.b\file" the name starts at 7 and the dot
  // is at 4, so the extension is 0; for "C:\docs\a.txt" the offsets are 8 and 10.
  Data.nFileExtension = dot != String::npos && dot >= nameStart ? WORD(dot + 1) : WORD(0);
}

TDialogRequest FileRequest(TDialogKind Kind, const OPENFILENAMEW& Data) {
  TDialogRequest request;
  request.Kind = Kind;
  request.Owner = Data.hwndOwner;
  request.Caption = Data.lpstrTitle ? Data.lpstrTitle : L"";
  request.Filter = FilterText(Data.lpstrFilter);
  request.InitialDir = Data.lpstrInitialDir ? Data.lpstrInitialDir : L"";
  request.DefaultExt = Data.lpstrDefExt ? Data.lpstrDefExt : L"";
  request.Values.FileName = Data.lpstrFile ? Data.lpstrFile : L"";
  request.Values.FilterIndex = int(Data.nFilterIndex);
  request.Values.Flags = Data.Flags;
  return request;
}

// Writes an accepted answer into the structure as the platform would; false
// (as the platform's own buffer-too-small failure) when the names do not fit.
bool ApplyFileAnswer(OPENFILENAMEW& Data, const TDialogValues& Values) {
  String buffer = Values.FileName;
  if (buffer.empty() || buffer.back() != L'\0') buffer += L'\0';
  // Room is needed for the names, their null and a second null closing the list: "a.txt" takes 5 +
  // 1 + 1 = 7 characters. The test comes before any write, so a refusal leaves Data as it was.
  if (!Data.lpstrFile || buffer.size() + 1 > Data.nMaxFile) return false;
  std::copy(buffer.begin(), buffer.end(), Data.lpstrFile);
  Data.lpstrFile[buffer.size()] = L'\0';
  SetNameOffsets(Data, Values.FileName);
  // The title is the name alone; several files have none.
  const String first = Values.FileName.c_str();
  // With several files the offset lies one past the folder's length, so this comparison fails and
  // the title buffer is left alone. A title that is too long is cut, not refused.
  if (Data.lpstrFileTitle && Data.nMaxFileTitle > 0 && Data.nFileOffset <= first.size()) {
    const String title = first.substr(Data.nFileOffset);
    const size_t n = std::min<size_t>(title.size(), Data.nMaxFileTitle - 1);
    std::copy(title.begin(), title.begin() + ptrdiff_t(n), Data.lpstrFileTitle);
    Data.lpstrFileTitle[n] = L'\0';
  }
  Data.nFilterIndex = DWORD(Values.FilterIndex);
  Data.Flags = Values.Flags;
  return true;
}

// Data goes to the real dialog untouched, since the request is only a copy. An accepted answer
// that does not fit comes back as false, the same as a cancel.
bool AskFileDialog(TDialogKind Kind, OPENFILENAMEW& Data, BOOL(WINAPI* Real)(LPOPENFILENAMEW)) {
  TDialogRequest request = FileRequest(Kind, Data);
  int result = 0;
  if (!AskDialogAnswerer(request, result)) return Real(&Data) != FALSE;
  return result == IDOK && ApplyFileAnswer(Data, request.Values);
}

}  // namespace

// The order of the tests decides: Yes/No/Cancel gives mrCancel, Yes/No gives mrNo, and a lone OK
// gives mrOk. No buttons at all gives mrCancel.
TModalResult MsgDlgCancelResult(TMsgDlgButtons Buttons) {
  if (Buttons.Contains(mbCancel)) return mrCancel;
  if (Buttons.Contains(mbNo)) return mrNo;
  if (Buttons.Contains(mbOK)) return mrOk;
  if (Buttons.Contains(mbAbort)) return mrAbort;
  return mrCancel;
}

int MessageBoxCancelResult(UINT Type) {
  // The mask drops the icon and default-button bits, so MB_YESNO | MB_ICONQUESTION still matches
  // MB_YESNO.
  switch (Type & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDCANCEL;  // OK/Cancel, Yes/No/Cancel, Retry/Cancel, Cancel/Try/Continue
  }
}

void SetDialogLanguage(TDialogLanguage Language) { GLanguage = Language; }

TDialogLanguage DialogLanguage() { return GLanguage.load(); }

bool DialogTextsChinese() {
  const TDialogLanguage language = DialogLanguage();
  return language == TDialogLanguage::Chinese || (language == TDialogLanguage::System && GetACP() == 936);
}

// Returns the answerer it replaces, so that the caller can put it back later.
TDialogAnswerer* SetDialogAnswerer(TDialogAnswerer* Answerer) { return GAnswerer.exchange(Answerer); }

TDialogAnswerer* DialogAnswerer() { return GAnswerer.load(); }

void SetNobodyAnswers(bool Value) { GNobodyAnswers = Value; }

// True means Result is settled and no dialog may be shown; false leaves Result untouched and tells
// the caller to show the real one.
bool AskDialogAnswerer(TDialogRequest& Request, int& Result) {
  if (GNobodyAnswers.load()) {
    Result = CancelResultOf(Request);
    return true;
  }
  TDialogAnswerer* answerer = GAnswerer.load();
  if (!answerer) return false;
  // The answerer edits the request in place, so the values are kept to undo its edits when it
  // declines or cancels.
  const TDialogValues given = Request.Values;
  int answer = 0;
  const bool answered = answerer->Answer(Request, answer);
  // An installed answerer that declines does not bring up the real dialog: a Yes/No message box,
  // for example, then yields IDNO.
  Result = answered ? answer : CancelResultOf(Request);
  // Only an acceptance changes what the dialog hands back.
  if (!answered || (!HasButtonResult(Request.Kind) && Result != IDOK)) Request.Values = given;
  return true;
}

int DialogMessageBox(HWND Owner, const String& Text, const String& Caption, UINT Type) {
  TDialogRequest request;
  request.Kind = dkMessageBox;
  request.Owner = Owner;
  request.Text = Text;
  request.Caption = Caption;
  request.Type = Type;
  int result = 0;
  if (AskDialogAnswerer(request, result)) return result;
  if (DialogLanguage() == TDialogLanguage::System) return MessageBoxW(Owner, Text.c_str(), Caption.c_str(), Type);
  // A box shown from inside another's loop finds the hook in place.
  const bool outer = !GRelabelHook;
  // Only the outermost box installs the hook, and only it removes it; a nested box that unhooked
  // would leave the outer one without it. If installing fails, the handle stays null and the box
  // keeps the system's captions.
  if (outer) GRelabelHook = SetWindowsHookExW(WH_CALLWNDPROCRET, &RelabelBoxHook, nullptr, GetCurrentThreadId());
  const int answer = MessageBoxW(Owner, Text.c_str(), Caption.c_str(), Type);
  if (outer && GRelabelHook) {
    UnhookWindowsHookEx(GRelabelHook);
    GRelabelHook = nullptr;
  }
  return answer;
}

bool DialogChooseColor(CHOOSECOLORW& Data) {
  TDialogRequest request;
  request.Kind = dkColor;
  request.Owner = Data.hwndOwner;
  request.Values.Color = Data.rgbResult;
  // The API defines lpCustColors as an array of exactly 16 colours, hence the fixed count in both
  // directions.
  if (Data.lpCustColors) std::copy_n(Data.lpCustColors, 16, request.Values.CustomColors.begin());
  request.Values.Flags = Data.Flags;
  int result = 0;
  if (!AskDialogAnswerer(request, result)) return ChooseColorW(&Data) != FALSE;
  if (result != IDOK) return false;
  Data.rgbResult = request.Values.Color;
  if (Data.lpCustColors) std::copy_n(request.Values.CustomColors.begin(), 16, Data.lpCustColors);
  return true;
}

bool DialogChooseFont(CHOOSEFONTW& Data) {
  TDialogRequest request;
  request.Kind = dkFont;
  request.Owner = Data.hwndOwner;
  if (Data.lpLogFont) request.Values.Font = *Data.lpLogFont;
  request.Values.FontColor = Data.rgbColors;
  request.Values.PointSize = Data.iPointSize;
  request.Values.Flags = Data.Flags;
  // The size limits mean something only under this flag; without it the request keeps its own
  // defaults.
  if (Data.Flags & CF_LIMITSIZE) {
    request.SizeMin = Data.nSizeMin;
    request.SizeMax = Data.nSizeMax;
  }
  int result = 0;
  if (!AskDialogAnswerer(request, result)) return ChooseFontW(&Data) != FALSE;
  if (result != IDOK) return false;
  if (Data.lpLogFont) *Data.lpLogFont = request.Values.Font;
  Data.rgbColors = request.Values.FontColor;
  Data.iPointSize = request.Values.PointSize;
  return true;
}

bool DialogGetOpenFileName(OPENFILENAMEW& Data) { return AskFileDialog(dkOpen, Data, &GetOpenFileNameW); }

bool DialogGetSaveFileName(OPENFILENAMEW& Data) { return AskFileDialog(dkSave, Data, &GetSaveFileNameW); }

// --- TModalWindowsLock ---------------------------------------------------------------

namespace {
BOOL CALLBACK CollectEnabledWindow(HWND Wnd, LPARAM Out) {
  // Windows already disabled stay off the list, otherwise the destructor would enable windows that
  // someone else had disabled.
  if (IsWindowVisible(Wnd) && IsWindowEnabled(Wnd)) reinterpret_cast<std::vector<HWND>*>(Out)->push_back(Wnd);
  return TRUE;
}
}  // namespace

TModalWindowsLock::TModalWindowsLock(HWND Owner) {
  EnumThreadWindows(GetCurrentThreadId(), &CollectEnabledWindow, LPARAM(&FDisabled));
  // The owner is left out of the list and so is not disabled here. If it was already disabled on
  // entry it is remembered separately, so that the destructor can return it to that state.
  FDisabled.erase(std::remove(FDisabled.begin(), FDisabled.end(), Owner), FDisabled.end());
  if (Owner && !IsWindowEnabled(Owner)) FDisabledOwner = Owner;
  for (HWND wnd : FDisabled) EnableWindow(wnd, FALSE);
}

TModalWindowsLock::~TModalWindowsLock() {
  // Windows may have been destroyed while the lock was held, so each handle is checked before use.
  for (HWND wnd : FDisabled)
    if (IsWindow(wnd)) EnableWindow(wnd, TRUE);
  if (FDisabledOwner && IsWindow(FDisabledOwner)) EnableWindow(FDisabledOwner, FALSE);
}

// --- TDialogAnswerScope ---------------------------------------------------------------

TDialogAnswerScope::TDialogAnswerScope() : FPrevious(SetDialogAnswerer(this)) {}

// Reinstalls whatever was there at construction, so scopes must end in the reverse order of their
// creation.
TDialogAnswerScope::~TDialogAnswerScope() { SetDialogAnswerer(FPrevious); }

void TDialogAnswerScope::Expect(TDialogKind Kind, TAnswerFunc Answer) {
  FExpected.push_back(TExpected{Kind, std::move(Answer)});
}

void TDialogAnswerScope::Expect(TDialogKind Kind, int Result) {
  // A fixed result leaves Request.Values alone, so IDOK for a colour dialog hands back the colour
  // it was opened with.
  Expect(Kind, [Result](TDialogRequest&) { return Result; });
}

bool TDialogAnswerScope::Answer(TDialogRequest& Request, int& Result) {
  // Recorded before the answer runs, so the copy shows what the program asked for and not what the
  // answer made of it.
  FRequests.push_back(Request);
  // Only the front of the queue is compared. If a colour dialog is expected first and an open
  // dialog arrives, the request goes unanswered here and both expectations stay queued.
  if (!FExpected.empty() && FExpected.front().Kind == Request.Kind) {
    // Taken off the queue before it is called, so an answer that itself raises a dialog finds the
    // next expectation at the front.
    TAnswerFunc answer = std::move(FExpected.front().Answer);
    FExpected.pop_front();
    Result = answer(Request);
    return true;
  }
  // Listed as unanswered by this scope even when the previous answerer goes on to answer it.
  FUnanswered.push_back(Request);
  return FPrevious && FPrevious->Answer(Request, Result);
}

String DialogKindName(TDialogKind Kind) {
  switch (Kind) {
    case dkMessageBox: return L"message box";
    case dkMessageDlg: return L"message dialog";
    case dkInputBox: return L"input box";
    case dkColor: return L"colour dialog";
    case dkFont: return L"font dialog";
    case dkOpen: return L"open dialog";
    case dkSave: return L"save dialog";
  }
  return L"dialog";
}
