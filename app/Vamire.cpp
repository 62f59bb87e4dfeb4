// The program body of the video-wall console: the application object, every
// window made up front in the console's fixed order (the start-up window
// first, so it is the main form and the loop ends when it closes), then the
// message loop. Every other window stays hidden until code shows it.
#include <windows.h>

#include "CfgIni.h"
#include "ConsoleForms.h"
#include "Forms.h"
#include "Runtime.h"
#include "SysUtils.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  InstallPlatformRuntime();
  StartConsoleUnits();
  Application->Initialize();
  Application->SetTitle(L"Quellor");
  int code = 0;
  try {
    // Before the first window reads it: a file a crash cut short comes back whole.
    KeepSettingsFileWhole();
    CreateConsoleWindows();
    Application->Run();
    // The windows go while every unit they draw with still stands: a skin
    // unit's end files its skin out of the look-and-feel, and a page control
    // still standing then asks for a painter style that the page-control
    // units, ended before it, no longer hold.
    while (Application->ComponentCount() > 0) Application->Components(Application->ComponentCount() - 1)->Free();
  } catch (const Exception& e) {
    // A window that cannot be made leaves no console to run: say why and end.
    Application->ShowException(e);
    code = 1;
  }
  FinalizeUnits();
  return code;
}
