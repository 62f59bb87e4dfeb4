// Where the console's own memory goes at start: makes the console's windows as
// the program does (units started, every window in the program's order, the
// first one shown) and prints, window by window, the heap bytes in use and the
// windows it added, then the process's working set. With "census": the live
// heap blocks by size and by the code that allocated them (while the windows
// were made), the components and windows by class, and what one more
// component of each class costs on the heap. Under Wine the process's private
// bytes are not told; /proc/PID/smaps of the running probe tells them
// (VAMIRE_PROBE_PAUSE set keeps it alive 15 s at the end). With "map": every
// private allocation of the address space with what holds it (a heap, a
// thread's stack or block, or nothing known: DIB sections, Wine's own), one
// "region" line each, and the process's threads, for joining with the
// resident pages that /proc/PID/pagemap tells (scripts/memory-map). With
// "main" too: the console's main window (TForm1) shown and painted instead of
// the start-up window, as app_console_bench's side of ours does.
//   app_memory_probe [census|map] [main]
#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <map>
#include <string>
#include <vector>

#include "ConsoleForms.h"
#include "Forms.h"
#include "Runtime.h"

// Allocations by the code that made them: while on, every operator new is
// noted with its caller, and every delete takes its note away, so what is left
// is what lives, by call site (the addresses are looked up in the program's
// line tables afterwards: addr2line -f -C -e app_memory_probe.exe ADDRESS).
namespace {
struct TNote {
  void* Site;
  std::size_t Size;
};
bool GNoting = false;
bool GInNote = false;
std::map<void*, TNote>* GNotes = nullptr;
}  // namespace

void* operator new(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  if (GNoting && !GInNote) {
    GInNote = true;
    (*GNotes)[p] = TNote{__builtin_return_address(0), n};
    GInNote = false;
  }
  return p;
}
void operator delete(void* p) noexcept {
  if (GNotes && p && !GInNote) {
    GInNote = true;
    GNotes->erase(p);
    GInNote = false;
  }
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

void PrintSites(int top) {
  std::map<void*, std::pair<std::size_t, std::size_t>> bySite;
  GInNote = true;
  for (const auto& [p, note] : *GNotes) {
    auto& s = bySite[note.Site];
    s.first += note.Size;
    ++s.second;
  }
  std::vector<std::pair<std::size_t, void*>> sorted;
  for (const auto& [site, s] : bySite) sorted.push_back({s.first, site});
  std::sort(sorted.rbegin(), sorted.rend());
  std::printf("live allocations by call site (most bytes first):\n");
  for (int i = 0; i < top && i < int(sorted.size()); ++i)
    std::printf("  %p %8.1f KiB in %6zu\n", sorted[i].second, double(sorted[i].first) / 1024.0,
                bySite[sorted[i].second].second);
  GInNote = false;
}

struct THeapFigures {
  SIZE_T Bytes = 0;
  SIZE_T Blocks = 0;
};

// Calls Use with the size of every busy block of every heap of the process.
template <class F>
void ForEachBusyBlock(F Use) {
  HANDLE heaps[64];
  const DWORD count = std::min<DWORD>(GetProcessHeaps(64, heaps), 64);
  for (DWORD i = 0; i < count; ++i) {
    if (!HeapLock(heaps[i])) continue;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heaps[i], &entry))
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) Use(SIZE_T(entry.cbData));
    HeapUnlock(heaps[i]);
  }
}

THeapFigures HeapInUse() {
  THeapFigures f;
  ForEachBusyBlock([&](SIZE_T size) {
    f.Bytes += size;
    ++f.Blocks;
  });
  return f;
}

// Live heap blocks by size: the sizes that hold the most bytes.
void PrintBlockSizes(int top) {
  std::map<SIZE_T, SIZE_T> bySize;
  ForEachBusyBlock([&](SIZE_T size) { ++bySize[size]; });
  std::vector<std::pair<SIZE_T, SIZE_T>> sorted;
  for (const auto& [size, n] : bySize) sorted.push_back({size * n, size});
  std::sort(sorted.rbegin(), sorted.rend());
  std::printf("live heap blocks by size (most bytes first):\n");
  for (int i = 0; i < top && i < int(sorted.size()); ++i)
    std::printf("  %8zu bytes x %6zu = %8.1f KiB\n", size_t(sorted[i].second), size_t(bySize[sorted[i].second]),
                double(sorted[i].first) / 1024.0);
}

struct TSnapshot {
  THeapFigures Heap;
  int Windows = 0;
};

BOOL CALLBACK CountChild(HWND, LPARAM data) {
  ++*reinterpret_cast<int*>(data);
  return TRUE;
}
BOOL CALLBACK CountTop(HWND window, LPARAM data) {
  ++*reinterpret_cast<int*>(data);
  EnumChildWindows(window, &CountChild, data);
  return TRUE;
}

int ThreadWindows() {
  int n = 0;
  EnumThreadWindows(GetCurrentThreadId(), &CountTop, reinterpret_cast<LPARAM>(&n));
  return n;
}

TSnapshot Snap() {
  TSnapshot s;
  s.Heap = HeapInUse();
  s.Windows = ThreadWindows();
  return s;
}

void PrintDelta(const char* label, const TSnapshot& a, const TSnapshot& b) {
  std::printf("%-26s heap %+9.1f KiB in %+7lld blocks  windows %+5d\n", label,
              (double(b.Heap.Bytes) - double(a.Heap.Bytes)) / 1024.0,
              (long long)b.Heap.Blocks - (long long)a.Heap.Blocks, b.Windows - a.Windows);
}

void CountComponents(TComponent* c, std::map<std::string, int>& byClass) {
  std::string name;
  for (wchar_t ch : c->ClassName()) name += char(ch);
  ++byClass[name];
  for (int i = 0; i < c->ComponentCount(); ++i) CountComponents(c->Components(i), byClass);
}

std::map<std::string, int> GWindowClasses;
BOOL CALLBACK TallyChild(HWND window, LPARAM) {
  char name[128];
  GetClassNameA(window, name, sizeof name);
  ++GWindowClasses[name];
  return TRUE;
}
BOOL CALLBACK TallyTop(HWND window, LPARAM) {
  char name[128];
  GetClassNameA(window, name, sizeof name);
  ++GWindowClasses[std::string(IsWindowVisible(window) ? "top " : "hidden top ") + name];
  EnumChildWindows(window, &TallyChild, 0);
  return TRUE;
}

void PrintTally(const char* title, const std::map<std::string, int>& tally) {
  std::vector<std::pair<int, std::string>> sorted;
  for (const auto& [name, n] : tally) sorted.push_back({n, name});
  std::sort(sorted.rbegin(), sorted.rend());
  std::printf("%s\n", title);
  for (const auto& [n, name] : sorted) std::printf("  %5d  %s\n", n, name.c_str());
}

// --- The private allocations of the address space, by holder -------------------------------
struct TThreadBlocks {
  DWORD Id;
  void* Teb;
  void* StackLimit;
};

std::vector<TThreadBlocks> ProcessThreads() {
  using TQuery = NTSTATUS(NTAPI*)(HANDLE, THREADINFOCLASS, PVOID, ULONG, PULONG);
  auto query = reinterpret_cast<TQuery>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationThread")));
  struct TBasic {
    NTSTATUS ExitStatus;
    PVOID TebBaseAddress;
    PVOID UniqueProcess;
    PVOID UniqueThread;
    ULONG_PTR AffinityMask;
    LONG Priority;
    LONG BasePriority;
  };
  std::vector<TThreadBlocks> threads;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID != GetCurrentProcessId()) continue;
    TThreadBlocks t{entry.th32ThreadID, nullptr, nullptr};
    if (HANDLE h = OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID)) {
      TBasic basic{};
      if (query && query(h, THREADINFOCLASS(0), &basic, sizeof basic, nullptr) == 0 && basic.TebBaseAddress) {
        t.Teb = basic.TebBaseAddress;
        t.StackLimit = static_cast<NT_TIB*>(t.Teb)->StackLimit;
      }
      CloseHandle(h);
    }
    threads.push_back(t);
  }
  CloseHandle(snapshot);
  return threads;
}

void PrintRegions() {
  struct THolder {
    std::uintptr_t Begin, End;
    std::string Name;
  };
  std::vector<THolder> holders;
  auto allocation = [](const void* p) {
    MEMORY_BASIC_INFORMATION m{};
    VirtualQuery(p, &m, sizeof m);
    return m.AllocationBase;
  };
  auto holdsAllocationOf = [&](const void* p, const std::string& name) {
    void* base = allocation(p);
    holders.push_back({std::uintptr_t(base), std::uintptr_t(base) + 1, name});
  };
  const std::vector<TThreadBlocks> threads = ProcessThreads();
  std::printf("threads: %zu\n", threads.size());
  for (const TThreadBlocks& t : threads) {
    if (t.StackLimit) holdsAllocationOf(t.StackLimit, "stack of thread " + std::to_string(t.Id));
    if (t.Teb) holdsAllocationOf(t.Teb, "block of thread " + std::to_string(t.Id));
  }
  HANDLE heaps[64];
  const DWORD count = std::min<DWORD>(GetProcessHeaps(64, heaps), 64);
  for (DWORD i = 0; i < count; ++i) {
    const std::string name = heaps[i] == GetProcessHeap() ? "process heap" : "heap " + std::to_string(i);
    if (!HeapLock(heaps[i])) continue;
    PROCESS_HEAP_ENTRY entry{};
    void* last = nullptr;
    while (HeapWalk(heaps[i], &entry)) {
      void* base = allocation(entry.lpData);
      if (base != last) holders.push_back({std::uintptr_t(base), std::uintptr_t(base) + 1, name});
      last = base;
    }
    HeapUnlock(heaps[i]);
  }
  std::map<std::uintptr_t, std::string> byBase;
  for (const THolder& h : holders) byBase.emplace(h.Begin, h.Name);
  // Every private allocation: its base, its reserved and committed bytes.
  std::uintptr_t at = 0x10000;
  MEMORY_BASIC_INFORMATION m{};
  std::uintptr_t base = 0, reserved = 0, committed = 0;
  auto flush = [&] {
    if (!base) return;
    auto it = byBase.find(base);
    std::printf("region %p %10zu %10zu %s\n", reinterpret_cast<void*>(base), std::size_t(reserved), std::size_t(committed),
                it == byBase.end() ? "-" : it->second.c_str());
    base = 0;
  };
  while (VirtualQuery(reinterpret_cast<void*>(at), &m, sizeof m) == sizeof m) {
    const std::uintptr_t allocationBase = std::uintptr_t(m.AllocationBase);
    if (m.State == MEM_FREE || m.Type != MEM_PRIVATE) {
      flush();
    } else {
      if (allocationBase != base) {
        flush();
        base = allocationBase;
        reserved = committed = 0;
      }
      reserved += m.RegionSize;
      if (m.State == MEM_COMMIT) committed += m.RegionSize;
    }
    const std::uintptr_t next = std::uintptr_t(m.BaseAddress) + m.RegionSize;
    if (next <= at) break;
    at = next;
  }
  flush();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const bool census = argc > 1 && std::wcscmp(argv[1], L"census") == 0;
  const bool map = argc > 1 && std::wcscmp(argv[1], L"map") == 0;
  const bool showMain = argc > 2 && std::wcscmp(argv[2], L"main") == 0;
  const TSnapshot begin = Snap();
  InstallPlatformRuntime();
  StartConsoleUnits();
  Application->Initialize();
  const TSnapshot started = Snap();
  PrintDelta("units started", begin, started);
  TSnapshot before = started;
  GNotes = new std::map<void*, TNote>;
  GNoting = census;
  std::vector<TCustomForm*> forms;
  for (const String& name : ConsoleWindowOrder()) {
    TClass kind = GetClass(name);
    if (!kind) continue;
    forms.push_back(Application->CreateForm(kind));
    const TSnapshot after = Snap();
    std::string label;
    for (wchar_t ch : name) label += char(ch);
    label += " (" + std::to_string(forms.back()->ComponentCount()) + ")";
    PrintDelta(label.c_str(), before, after);
    before = after;
  }
  GNoting = false;
  PrintDelta("every window", started, before);
  // The first window on screen, painted, as the program shows it.
  TCustomForm* first = Application->MainForm();
  if (showMain)
    for (TCustomForm* f : forms)
      if (f->ClassName() == L"TForm1") first = f;
  if (TCustomForm* main = first) {
    main->Show();
    for (int i = 0; i < (showMain ? 15 : 5); ++i) {
      Application->ProcessMessages();
      Sleep(20);
    }
  }
  const TSnapshot shown = Snap();
  PrintDelta("first window shown", before, shown);
  before = shown;
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
  std::printf("process: working set %.1f MiB  peak working set %.1f MiB  heap in use %.1f MiB",
              double(counters.WorkingSetSize) / 1048576.0, double(counters.PeakWorkingSetSize) / 1048576.0,
              double(before.Heap.Bytes) / 1048576.0);
  if (counters.PrivateUsage) std::printf("  private %.1f MiB", double(counters.PrivateUsage) / 1048576.0);
  std::printf("\n");
  if (census) {
    std::map<std::string, int> components;
    for (TCustomForm* form : forms) CountComponents(form, components);
    PrintTally("components by class:", components);
    EnumThreadWindows(GetCurrentThreadId(), &TallyTop, 0);
    PrintTally("windows by class:", GWindowClasses);
    PrintBlockSizes(40);
    PrintSites(60);
    // What one more of each class costs on the heap, made under a hidden form.
    TForm* host = TCustomForm::Create<TForm>(nullptr);
    std::printf("heap per component (made 40 times, owned and parented by a hidden form):\n");
    for (const auto& [name, n] : components) {
      String wide(name.begin(), name.end());
      TClass kind = GetClass(wide);
      if (!kind || !kind->CanCreate() || kind->InheritsFrom(TCustomForm::StaticClass())) continue;
      const THeapFigures a = HeapInUse();
      try {
        for (int i = 0; i < 40; ++i) {
          auto* c = static_cast<TComponent*>(kind->Create(host));
          if (auto* control = dynamic_cast<TControl*>(c)) control->SetParent(host);
        }
      } catch (...) {
        std::printf("  %-32s cannot be made alone\n", name.c_str());
        continue;
      }
      const THeapFigures b = HeapInUse();
      const double each = (double(b.Bytes) - double(a.Bytes)) / 40.0;
      std::printf("  %-32s %8.0f bytes in %5.1f blocks  x %4d = %7.1f KiB\n", name.c_str(), each,
                  (double(b.Blocks) - double(a.Blocks)) / 40.0, n, each * n / 1024.0);
    }
  }
  if (map) PrintRegions();
  std::fflush(stdout);
  // Time to read the process's map from outside, when asked.
  if (GetEnvironmentVariableW(L"VAMIRE_PROBE_PAUSE", nullptr, 0)) Sleep(15000);
  // The program's own end frees the windows; the probe only looks.
  ExitProcess(0);
}
