// Another program storing a key in an ini file with one open of it: read,
// changed and written back through the same handle, which lets others read
// the file meanwhile but not write it. Unlike the platform's writer, which
// reads the file, lets it go and opens it again to write it, no store of its
// own puts back bytes it read before another program's change.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "System.h"

namespace app_test {

// `key`=`value` in `section`: the line of the key replaced, or added after
// the section's header, or the section added at the end. False when the
// file could not be opened (another program holds it) or written.
inline bool StoreInOneOpen(const String& path, const std::string& section, const std::string& key,
                           const std::string& value) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                         nullptr);
  if (f == INVALID_HANDLE_VALUE) return false;
  std::string bytes;
  char buffer[4096];
  DWORD n = 0;
  bool ok = true;
  while ((ok = ReadFile(f, buffer, sizeof buffer, &n, nullptr) != 0) && n) bytes.append(buffer, n);
  const std::string header = "[" + section + "]\r\n", line = key + "=" + value + "\r\n";
  const size_t at = bytes.find(header);
  if (at == std::string::npos) {
    if (!bytes.empty() && bytes.back() != '\n') bytes += "\r\n";
    bytes += header + line;
  } else {
    const size_t body = at + header.size();
    size_t end = bytes.find("\r\n[", body - 2);
    end = end == std::string::npos ? bytes.size() : end + 2;
    bool replaced = false;
    for (size_t from = body; from < end && !replaced;) {
      size_t to = bytes.find("\r\n", from);
      to = to == std::string::npos ? bytes.size() : to + 2;
      if (bytes.compare(from, key.size() + 1, key + "=") == 0) {
        bytes.replace(from, to - from, line);
        replaced = true;
      }
      from = to;
    }
    if (!replaced) bytes.insert(body, line);
  }
  DWORD written = 0;
  ok = ok && SetFilePointer(f, 0, nullptr, FILE_BEGIN) == 0 &&
       WriteFile(f, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size() && SetEndOfFile(f);
  CloseHandle(f);
  return ok;
}

// One store the writer was told is done: the number of its key, and when it
// began (before the open) and ended (after the close), on the performance
// counter.
struct TStoreDone {
  int Number;
  LONGLONG Began, Ended;
};

inline LONGLONG PerformanceCount() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

// Stores [other] n1=1, n2=2, n3=3... without pause until told to stop, each
// a key of its own, so that a store the console's replacement of the file
// took away shows (LostStores). `Stored` counts the stores it was told
// succeeded, `Refused` those it was refused; `Done` holds each store told
// done, to be read once the writer has stopped.
struct TStoringWithoutPause {
  String Path;
  std::atomic<bool> Stop{false};
  std::atomic<int> Stored{0}, Refused{0};
  std::vector<TStoreDone> Done;
};

inline DWORD WINAPI StoreWithoutPause(void* data) {
  auto* w = static_cast<TStoringWithoutPause*>(data);
  while (!w->Stop) {
    const int next = w->Stored + 1;
    const LONGLONG began = PerformanceCount();
    if (StoreInOneOpen(w->Path, "other", "n" + std::to_string(next), std::to_string(next))) {
      w->Done.push_back(TStoreDone{next, began, PerformanceCount()});
      w->Stored = next;
    } else {
      ++w->Refused;
    }
  }
  return 0;
}

// The stores the writer was told are done whose keys `bytes` (the file at
// the end) lacks, or holds with another value.
inline std::vector<TStoreDone> LostStores(const TStoringWithoutPause& w, const std::string& bytes) {
  std::vector<bool> kept(w.Done.size() + 1, false);
  const std::string header = "[other]\r\n";
  size_t from = bytes.find(header);
  from = from == std::string::npos ? bytes.size() : from + header.size();
  while (from < bytes.size() && bytes[from] != '[') {
    size_t to = bytes.find("\r\n", from);
    to = to == std::string::npos ? bytes.size() : to;
    const std::string line = bytes.substr(from, to - from);
    const size_t equals = line.find('=');
    // "n5=5": the key's number and its value alike.
    if (line.size() > 1 && line[0] == 'n' && equals != std::string::npos &&
        line.substr(1, equals - 1) == line.substr(equals + 1)) {
      const int number = std::atoi(line.c_str() + 1);
      if (number > 0 && size_t(number) < kept.size()) kept[size_t(number)] = true;
    }
    from = to + 2;
  }
  std::vector<TStoreDone> lost;
  for (const TStoreDone& store : w.Done)
    if (!kept[size_t(store.Number)]) lost.push_back(store);
  return lost;
}

}  // namespace app_test
