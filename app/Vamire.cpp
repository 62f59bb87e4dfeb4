// The program body of the video-wall console: the application object, every
// window made up front in the console's fixed order (the start-up window
// first, so it is the main form and the loop ends when it closes), then the
// message loop. Every other window stays hidden until code shows it.
#include <windows.h>

#include <exception>

#include "CfgIni.h"
#include "ConsoleForms.h"
#include "Forms.h"
#include "Runtime.h"
#include "SysUtils.h"

namespace {

const wchar_t* const Title = L"Quellor";

// The windows go while every unit they draw with still stands: a skin unit's
// end files its skin out of the look-and-feel, and a page control still
// standing then asks for a painter style that the page-control units, ended
// before it, no longer hold. So on every way out, a start that failed half-way
// included.
void FreeConsoleWindows() {
  if (!Application) return;
  try {
    while (Application->ComponentCount() > 0) Application->Components(Application->ComponentCount() - 1)->Free();
  } catch (...) {
    // A window that would not go stays for the units' end, which is guarded.
  }
}

// Says why the console could not start, in a box that stays until the
// operator answers it: no window of the failed start is left to run a timer
// in the box's loop, and a quit asked for before the loop ever ran would end
// the box at once.
void ShowStartFailure(const std::exception_ptr& failure) {
  MSG quit;
  while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
  try {
    std::rethrow_exception(failure);
  } catch (const Exception& e) {
    // Without the application (its window could not be made) the platform's
    // box says it.
    if (Application) Application->HandleException(Application);
    else MessageBoxW(nullptr, e.Message().c_str(), Title, MB_OK | MB_ICONSTOP);
  } catch (...) {
    if (Application) Application->HandleException(Application);
    else MessageBoxW(nullptr, L"The console could not start.", Title, MB_OK | MB_ICONSTOP);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  InstallPlatformRuntime();
  std::exception_ptr failure;
  try {
    StartConsoleUnits();
    Application->Initialize();
    Application->SetTitle(Title);
    // Before the first window reads it: a file a crash cut short comes back whole.
    KeepSettingsFileWhole();
    CreateConsoleWindows();
    Application->Run();
  } catch (...) {
    // A window that cannot be made leaves no console to run.
    failure = std::current_exception();
  }
  FreeConsoleWindows();
  if (failure) ShowStartFailure(failure);
  try {
    FinalizeUnits();
  } catch (...) {
    // The run is over and nobody is left to tell: the exit code says how it
    // went, never an exception out of the program.
    OutputDebugStringW(L"Vamire: a unit's end failed");
  }
  return failure ? 1 : 0;
}
