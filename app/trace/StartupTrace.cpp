// Records the functions a start of the console runs, for scripts/startup-order:
//   vamire_startup_trace PROGRAM STARTS OUT
// STARTS lists the program's function starts (hexadecimal offsets from the
// image base, one a line). PROGRAM is started as a debuggee with a breakpoint
// on each of them; the first time a function is entered its breakpoint is
// taken out and its offset recorded, so the program runs its own code at
// nearly its own pace and nothing needs building twice. Once a window of the
// program shows, it is given half a second to draw and is closed, as the
// start-up benchmark does; at its end OUT gets the offsets in the order the
// functions were first entered.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <string>
#include <unordered_set>
#include <vector>

#include "FirstShownWindow.h"

namespace {

bool ReadStarts(const wchar_t* path, std::vector<std::uintptr_t>& starts) {
  FILE* in = _wfopen(path, L"r");
  if (!in) return false;
  unsigned long long offset;
  while (std::fscanf(in, "%llx", &offset) == 1) starts.push_back(std::uintptr_t(offset));
  std::fclose(in);
  return !starts.empty();
}

// Puts an int3 on every start, writing the code from its first to its last start in one piece.
bool Arm(HANDLE process, std::uintptr_t base, const std::vector<std::uintptr_t>& starts,
         std::unordered_map<std::uintptr_t, unsigned char>& armed) {
  std::uintptr_t low = UINTPTR_MAX, high = 0;
  for (std::uintptr_t start : starts) {
    low = std::min(low, start);
    high = std::max(high, start);
  }
  std::vector<unsigned char> code(high - low + 1);
  auto* at = reinterpret_cast<void*>(base + low);
  DWORD oldProtection;
  SIZE_T done = 0;
  if (!VirtualProtectEx(process, at, code.size(), PAGE_EXECUTE_READWRITE, &oldProtection) ||
      !ReadProcessMemory(process, at, code.data(), code.size(), &done) || done != code.size())
    return false;
  for (std::uintptr_t start : starts) {
    unsigned char& byte = code[start - low];
    if (armed.emplace(base + start, byte).second) byte = 0xCC;
  }
  return WriteProcessMemory(process, at, code.data(), code.size(), &done) && done == code.size() &&
         FlushInstructionCache(process, at, code.size());
}

// Points the thread back at the breakpoint's address, where the original code now stands.
void Rewind(DWORD threadId, std::uintptr_t address) {
  HANDLE thread = OpenThread(THREAD_GET_CONTEXT | THREAD_SET_CONTEXT, FALSE, threadId);
  CONTEXT context{};
  context.ContextFlags = CONTEXT_CONTROL;
  GetThreadContext(thread, &context);
#ifdef _WIN64
  context.Rip = address;
#else
  context.Eip = address;
#endif
  SetThreadContext(thread, &context);
  CloseHandle(thread);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: vamire_startup_trace PROGRAM STARTS OUT\n");
    return 2;
  }
  std::vector<std::uintptr_t> starts;
  if (!ReadStarts(argv[2], starts)) {
    std::fwprintf(stderr, L"no function starts read from %ls\n", argv[2]);
    return 2;
  }
  std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS, nullptr,
                      nullptr, &startup, &info)) {
    std::fwprintf(stderr, L"cannot start %ls (error %lu)\n", argv[1], GetLastError());
    return 2;
  }
  std::unordered_map<std::uintptr_t, unsigned char> armed;  // address -> the byte the breakpoint replaced
  std::unordered_set<std::uintptr_t> taken;                 // breakpoints already met
  std::vector<std::uintptr_t> order;
  std::uintptr_t base = 0;
  HWND shown = nullptr;
  ULONGLONG shownAt = 0;
  const ULONGLONG begin = GetTickCount64();
  bool closed = false, ended = false, failed = false;
  while (!ended) {
    if (!closed) {
      if (!shown && (shown = FirstShownWindow(info.dwProcessId))) shownAt = GetTickCount64();
      const ULONGLONG now = GetTickCount64();
      if ((shown && now - shownAt > 500) || now - begin > 120000) {
        if (shown) PostMessageW(shown, WM_CLOSE, 0, 0);
        else TerminateProcess(info.hProcess, 3), failed = true;
        closed = true;
      }
    }
    DEBUG_EVENT event;
    if (!WaitForDebugEvent(&event, 20)) continue;
    DWORD status = DBG_CONTINUE;
    switch (event.dwDebugEventCode) {
      case CREATE_PROCESS_DEBUG_EVENT:
        if (event.u.CreateProcessInfo.hFile) CloseHandle(event.u.CreateProcessInfo.hFile);
        base = reinterpret_cast<std::uintptr_t>(event.u.CreateProcessInfo.lpBaseOfImage);
        if (!Arm(info.hProcess, base, starts, armed)) {
          std::fprintf(stderr, "cannot set the breakpoints (error %lu)\n", GetLastError());
          TerminateProcess(info.hProcess, 3);
          failed = closed = true;
        }
        break;
      case LOAD_DLL_DEBUG_EVENT:
        if (event.u.LoadDll.hFile) CloseHandle(event.u.LoadDll.hFile);
        break;
      case EXCEPTION_DEBUG_EVENT: {
        const EXCEPTION_RECORD& record = event.u.Exception.ExceptionRecord;
        auto address = reinterpret_cast<std::uintptr_t>(record.ExceptionAddress);
        // Reported at the int3 or just after it, depending on the platform.
        if (record.ExceptionCode == EXCEPTION_BREAKPOINT && !armed.count(address) && armed.count(address - 1))
          --address;
        if (record.ExceptionCode == EXCEPTION_BREAKPOINT && armed.count(address)) {
          // Another thread may meet the same breakpoint before this event is answered:
          // its event then finds the original byte back and only rewinds.
          if (taken.insert(address).second) {
            auto* at = reinterpret_cast<void*>(address);
            SIZE_T done = 0;
            WriteProcessMemory(info.hProcess, at, &armed[address], 1, &done);
            FlushInstructionCache(info.hProcess, at, 1);
            order.push_back(address - base);
          }
          Rewind(event.dwThreadId, address);
        } else if (record.ExceptionCode != EXCEPTION_BREAKPOINT) {
          status = DBG_EXCEPTION_NOT_HANDLED;  // the program's own exceptions are its own
        }
        break;
      }
      case EXIT_PROCESS_DEBUG_EVENT:
        ended = true;
        break;
      default:
        break;
    }
    ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
  }
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  FILE* out = _wfopen(argv[3], L"w");
  if (!out) return 2;
  for (std::uintptr_t offset : order) std::fprintf(out, "%llx\n", static_cast<unsigned long long>(offset));
  std::fclose(out);
  std::printf("%zu of %zu functions entered\n", order.size(), starts.size());
  // A program that ended before its first window ran only part of a start: its
  // list would gather too little, so it is no result.
  if (!shown && !failed) std::fprintf(stderr, "the program ended before a window of it showed\n");
  return failed || !shown ? 1 : 0;
}
