// The help dispatcher and the application's help requests.
#include "HelpService.h"

#include "Forms.h"

namespace {
THelpDispatcher* GDispatcher = nullptr;
}  // namespace

THelpDispatcher* SetHelpDispatcher(THelpDispatcher* Dispatcher) {
  THelpDispatcher* previous = GDispatcher;
  GDispatcher = Dispatcher;
  return previous;
}

THelpDispatcher* HelpDispatcher() { return GDispatcher; }

bool DispatchHelp(const THelpRequest& Request) {
  if (GDispatcher) return GDispatcher->Dispatch(Request);
  if (Request.HelpFile.empty()) return false;
  return WinHelpW(Request.Owner, Request.HelpFile.c_str(), Request.Command, Request.Data) != FALSE;
}

THelpRecorder::THelpRecorder() : FPrevious(SetHelpDispatcher(this)) {}

THelpRecorder::~THelpRecorder() { SetHelpDispatcher(FPrevious); }

bool THelpRecorder::Dispatch(const THelpRequest& Request) {
  FRequests.push_back(Request);
  return Answer;
}

bool TApplication::HelpCommand(UINT Command, ULONG_PTR Data) {
  THelpRequest request;
  request.Owner = Handle();
  request.HelpFile = HelpFile;
  request.Command = Command;
  request.Data = Data;
  return DispatchHelp(request);
}

bool TApplication::HelpContext(int Context) { return HelpCommand(HELP_CONTEXT, ULONG_PTR(Context)); }
