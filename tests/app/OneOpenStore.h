// Another program storing a key in an ini file with one open of it: read,
// changed and written back through the same handle, which lets others read
// the file meanwhile but not write it. Unlike the platform's writer, which
// reads the file, lets it go and opens it again to write it, no store of its
// own puts back bytes it read before another program's change.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>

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

// Stores [other] n=1, 2, 3... without pause until told to stop; `Stored` is
// the last store it was told succeeded, `Refused` the stores it was refused.
struct TStoringWithoutPause {
  String Path;
  std::atomic<bool> Stop{false};
  std::atomic<int> Stored{0}, Refused{0};
};

inline DWORD WINAPI StoreWithoutPause(void* data) {
  auto* w = static_cast<TStoringWithoutPause*>(data);
  while (!w->Stop) {
    const int next = w->Stored + 1;
    if (StoreInOneOpen(w->Path, "other", "n", std::to_string(next))) {
      w->Stored = next;
    } else {
      ++w->Refused;
    }
  }
  return 0;
}

}  // namespace app_test
