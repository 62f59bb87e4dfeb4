// The help dispatcher and the application's help requests.
#include "HelpService.h"

#include "Forms.h"

namespace {
// Null means that requests go to Windows Help.
THelpDispatcher* GDispatcher = nullptr;
String GHelpFile;
}  // namespace

// Returns the replaced dispatcher so the caller can put it back. Ownership doesn't change hands.
THelpDispatcher* SetHelpDispatcher(THelpDispatcher* Dispatcher) {
  THelpDispatcher* previous = GDispatcher;
  GDispatcher = Dispatcher;
  return previous;
}

THelpDispatcher* HelpDispatcher() { return GDispatcher; }

bool DispatchHelp(const THelpRequest& Request) {
  // An installed dispatcher receives every request, even one without a help file, which the
  // Windows path refuses.
  if (GDispatcher) return GDispatcher->Dispatch(Request);
  if (Request.HelpFile.empty()) return false;
  return WinHelpW(Request.Owner, Request.HelpFile.c_str(), Request.Command, Request.Data) != FALSE;
}

THelpRecorder::THelpRecorder() : FPrevious(SetHelpDispatcher(this)) {}

// Recorders must be destroyed in reverse order of creation, or an older dispatcher is restored too
// early.
THelpRecorder::~THelpRecorder() { SetHelpDispatcher(FPrevious); }

bool THelpRecorder::Dispatch(const THelpRequest& Request) {
  FRequests.push_back(Request);
  return Answer;
}

String ApplicationHelpFile() { return GHelpFile; }
void SetApplicationHelpFile(const String& Value) { GHelpFile = Value; }

bool ApplicationHelpCommand(UINT Command, ULONG_PTR Data) {
  THelpRequest request;
  // Without an application object the request simply has no owner window.
  request.Owner = Application ? Application->Handle() : nullptr;
  request.HelpFile = GHelpFile;
  request.Command = Command;
  request.Data = Data;
  return DispatchHelp(request);
}

bool ApplicationHelpContext(int Context) { return ApplicationHelpCommand(HELP_CONTEXT, ULONG_PTR(Context)); }
