// The one road by which the program asks for help: the application's help
// context and help command hand their request to the installed help
// dispatcher, as message boxes go through the dialog service. Without a
// dispatcher the request goes to WinHelp with the application's help file.
#pragma once

#include <windows.h>

#include <vector>

#include "System.h"

struct THelpRequest {
  HWND Owner = nullptr;   // the application's window
  String HelpFile;        // the application's help file
  UINT Command = 0;       // HELP_CONTEXT, HELP_CONTEXTPOPUP, HELP_SETPOPUP_POS, ...
  ULONG_PTR Data = 0;     // the command's data: a context, or a packed screen point
};

class THelpDispatcher {
 public:
  virtual ~THelpDispatcher() = default;
  // True when the help was shown.
  virtual bool Dispatch(const THelpRequest& Request) = 0;
};

// Installs the process-wide dispatcher (null: WinHelp) and returns the one before.
THelpDispatcher* SetHelpDispatcher(THelpDispatcher* Dispatcher);
THelpDispatcher* HelpDispatcher();
// The installed dispatcher's answer; without one, WinHelp's, false when there is no help file.
bool DispatchHelp(const THelpRequest& Request);

// The application's help requests, through the dispatcher: a WinHelp command
// and its data, or HELP_CONTEXT with a context; true when help was shown. The
// help file is the application's (empty: no help without a dispatcher).
bool ApplicationHelpCommand(UINT Command, ULONG_PTR Data);
bool ApplicationHelpContext(int Context);
String ApplicationHelpFile();
void SetApplicationHelpFile(const String& Value);

// Installs itself for its lifetime and records every request (answering Answer).
class THelpRecorder : public THelpDispatcher {
 public:
  THelpRecorder();
  ~THelpRecorder() override;
  THelpRecorder(const THelpRecorder&) = delete;
  THelpRecorder& operator=(const THelpRecorder&) = delete;
  bool Dispatch(const THelpRequest& Request) override;
  const std::vector<THelpRequest>& Requests() const { return FRequests; }
  bool Answer = true;

 private:
  THelpDispatcher* FPrevious;
  std::vector<THelpRequest> FRequests;
};
