// TComm against the device peer's pseudo-terminals (COM5, COM6): opening and
// its errors, the writer's queue, the events, closing and destruction.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <memory>
#include <optional>

#include "LinkTestConsole.h"
#include "SerialComm.h"
#include "support/DevicePeer.h"

using link_test::PumpUntil;
using vamire_test::DevicePeer;
using vamire_test::Hex;

namespace {

// TH32CS_SNAPTHREAD lists the threads of the whole system whatever process id it is given, so only
// entries owned by this process are kept.
std::vector<DWORD> ThreadIds() {
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 entry{};
  // Thread32First fails unless dwSize is set beforehand, and the list would then come back empty.
  entry.dwSize = sizeof entry;
  std::vector<DWORD> ids;
  for (BOOL ok = Thread32First(snap, &entry); ok; ok = Thread32Next(snap, &entry))
    if (entry.th32OwnerProcessID == GetCurrentProcessId()) ids.push_back(entry.th32ThreadID);
  CloseHandle(snap);
  return ids;
}

// The priority of a live thread, or nothing when it has ended.
std::optional<int> ThreadPriority(DWORD id) {
  HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION | SYNCHRONIZE, FALSE, id);
  if (!thread) return std::nullopt;
  std::optional<int> priority;
  // A thread object can outlive its thread while someone holds a handle, so opening it proves
  // nothing. The zero wait times out only for a thread that is still running; an ended one is
  // signalled and leaves the answer empty.
  if (WaitForSingleObject(thread, 0) == WAIT_TIMEOUT) priority = GetThreadPriority(thread);
  CloseHandle(thread);
  return priority;
}

// Collects what a TComm reports. Tests have to pump messages, usually through PumpUntil, before
// they read the fields, as received bytes reach the event through the component's window.
class TEvents {
 public:
  void SendDataEmpty(TObject*) { ++Empty; }
  void ReceiveData(TObject*, void* buffer, uint16_t length) {
    auto* bytes = static_cast<uint8_t*>(buffer);
    Received.insert(Received.end(), bytes, bytes + length);
    // Reads one byte past the data: the handler expects a zero behind the `length` bytes of a
    // buffer. A single buffer without it keeps the flag false for the rest of the test.
    Terminated = Terminated && bytes[length] == 0;
  }
  void Hangup(TObject*) { ++Hangups; }
  int Empty = 0;
  int Hangups = 0;
  // Starts true, so it means something only once a buffer has arrived.
  bool Terminated = true;
  std::vector<uint8_t> Received;
};

class CommTest : public testing::Test {
 protected:
  // Names the port but leaves it closed, so each test decides when to open it and can set events
  // or count threads and windows first.
  void SetUp() override {
    peer.Reset("com5");
    peer.Reset("com6");
    comm.SetCommName(L"//./COM5");
  }
  DevicePeer peer;
  // Declared after the peer and so destroyed before it: a port still open at the end of a test
  // closes while its peer exists.
  TComm comm{nullptr};
};

TEST_F(CommTest, DefaultsAreTheComponentsOwn) {
  EXPECT_EQ(comm.BaudRate(), 9600u);
  EXPECT_EQ(comm.DtrControl(), DtrEnable);
  EXPECT_EQ(comm.RtsControl(), RtsEnable);
  EXPECT_TRUE(comm.TxContinueOnXoff());
  EXPECT_TRUE(comm.Outx_XonXoffFlow());
  EXPECT_TRUE(comm.Inx_XonXoffFlow());
  EXPECT_EQ(comm.XonLimit(), 500);
  EXPECT_EQ(comm.ByteSize(), TByteSize::_8);
  EXPECT_EQ(comm.Parity(), TParity::None);
  EXPECT_EQ(comm.StopBits(), TStopBits::_1);
  EXPECT_EQ(comm.XonChar(), 0x11);
  EXPECT_EQ(comm.XoffChar(), 0x13);
  EXPECT_EQ(comm.ReadIntervalTimeout(), 100u);
  // Needs a fresh component, as SetUp has already renamed `comm`.
  EXPECT_EQ(TComm(nullptr).CommName(), L"COM2");
}

// Message-only windows of this thread.
int ThreadMessageWindows() {
  int n = 0;
  // Passing the last window found as the "child after" argument steps to the next one.
  // Message-only windows of other threads turn up too, hence the thread check.
  for (HWND w = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); w; w = FindWindowExW(HWND_MESSAGE, w, nullptr, nullptr))
    if (GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId()) ++n;
  return n;
}

// A port that is never opened costs no window; the first opening makes the one its
// threads tell, and received bytes reach the event through it.
TEST_F(CommTest, TheWindowIsMadeAtTheFirstOpening) {
  // The thread may already own message-only windows, so the test compares with this count and not
  // with zero.
  const int before = ThreadMessageWindows();
  {
    TComm unused(nullptr);
    EXPECT_EQ(ThreadMessageWindows(), before);
  }
  TEvents events;
  comm.OnReceiveData = TReceiveDataEvent(&events, &TEvents::ReceiveData);
  EXPECT_EQ(ThreadMessageWindows(), before);
  comm.OpenPort();
  EXPECT_EQ(ThreadMessageWindows(), before + 1);
  peer.Send("com5", {0x41, 0x42});
  EXPECT_TRUE(PumpUntil([&] { return events.Received.size() >= 2; }));
  EXPECT_EQ(Hex(events.Received), "41 42");
  comm.ClosePort();
  comm.OpenPort();
  // Still one more than at the start, not two: the window outlasts ClosePort and the second
  // opening uses it again.
  EXPECT_EQ(ThreadMessageWindows(), before + 1);
  comm.ClosePort();
}

TEST_F(CommTest, OpenErrorsRaiseTheirTextsAndHoldNothing) {
  wchar_t dir[MAX_PATH], file[MAX_PATH];
  GetTempPathW(MAX_PATH, dir);
  // With 0 as the unique number the file is really created, so opening it succeeds and the error
  // comes from the later check that the handle is a comm port. It also has to be deleted at the
  // end.
  GetTempFileNameW(dir, L"cm", 0, file);
  struct {
    const wchar_t* Name;
    const wchar_t* Message;
  } cases[] = {
      {L"//./COM49", L"Error opening serial port"},
      {file, L"File handle is not a comm handle "},
  };
  for (auto& c : cases) {
    TComm other(nullptr);
    other.SetCommName(c.Name);
    try {
      other.OpenPort();
      ADD_FAILURE() << "no error for " << link_test::Utf8(c.Name);
    } catch (const ECommsError& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
    // A failed opening must leave the component closed: it reports so and takes no write.
    EXPECT_FALSE(other.Opened());
    EXPECT_FALSE(other.WriteData("x", 1));
  }
  DeleteFileW(file);

  // Opening an open port refuses and leaves it working. (Wine shares a
  // pseudo-terminal freely, so a port held elsewhere can't be shown here.)
  comm.OpenPort();
  try {
    comm.OpenPort();
    ADD_FAILURE() << "no error for an open port";
  } catch (const ECommsError& e) {
    EXPECT_EQ(e.Message(), L"This serial port already opened");
  }
  ASSERT_TRUE(comm.WriteData("\x01\x02", 2));
  EXPECT_EQ(peer.WaitFor("com5", 2), 2u);
  EXPECT_EQ(Hex(peer.Received("com5")), "01 02");
}

TEST_F(CommTest, WritesAreRefusedClosedOrEmptyAndCloseTwiceIsHarmless) {
  EXPECT_FALSE(comm.WriteData("a", 1));
  comm.OpenPort();
  EXPECT_FALSE(comm.WriteData("a", 0));
  comm.ClosePort();
  comm.ClosePort();
  EXPECT_FALSE(comm.Opened());
  EXPECT_FALSE(comm.WriteData("a", 1));
  EXPECT_EQ(TComm::DataCopiesAlive(), 0);
}

// Writes at once after each opening, without waiting for an event. The wait before ClosePort
// matters, as a close may drop bytes still queued. The peer's record grows over the rounds, so it
// is compared with everything sent so far.
TEST_F(CommTest, WritesRightAfterOpeningAreNeverLost) {
  std::vector<uint8_t> sent;
  for (int round = 0; round < 10; ++round) {
    comm.OpenPort();
    uint8_t byte = uint8_t(0x30 + round);
    sent.push_back(byte);
    EXPECT_TRUE(comm.WriteData(&byte, 1)) << "round " << round;
    ASSERT_EQ(peer.WaitFor("com5", sent.size()), sent.size()) << "round " << round;
    comm.ClosePort();
  }
  EXPECT_EQ(Hex(peer.Received("com5")), Hex(sent));
}

TEST_F(CommTest, EveryQueuedByteArrivesInCallOrder) {
  comm.OpenPort();
  std::vector<uint8_t> sent;
  for (int i = 0; i < 600; ++i) {
    // Neighbouring bytes differ by 7 modulo 256 (i = 36 gives 252, i = 37 gives 3), so two swapped
    // writes show up in the comparison.
    uint8_t byte = uint8_t(i * 7);
    sent.push_back(byte);
    ASSERT_TRUE(comm.WriteData(&byte, 1));
  }
  ASSERT_EQ(peer.WaitFor("com5", sent.size()), sent.size());
  EXPECT_EQ(Hex(peer.Received("com5")), Hex(sent));
  comm.ClosePort();
  EXPECT_EQ(TComm::DataCopiesAlive(), 0);
}

TEST_F(CommTest, SendDataEmptyComesFirstAfterOpeningAndAfterEachDrain) {
  TEvents events;
  comm.OnSendDataEmpty = TSendDataEmptyEvent(&events, &TEvents::SendDataEmpty);
  comm.OpenPort();
  // The event of the opening has to be seen before the write; otherwise it could be mistaken for
  // the one that follows the drain.
  ASSERT_TRUE(PumpUntil([&] { return events.Empty >= 1; })) << "no event after opening";
  ASSERT_TRUE(comm.WriteData("\x10", 1));
  ASSERT_TRUE(PumpUntil([&] { return events.Empty >= 2; })) << "no event after the write";
  comm.ClosePort();
}

TEST_F(CommTest, ReceivedBytesReachTheEventAndEveryCopyIsFreed) {
  TEvents events;
  comm.OnReceiveData = TReceiveDataEvent(&events, &TEvents::ReceiveData);
  comm.OpenPort();
  // The zero in the middle shows that the length delimits the data, not the terminator.
  peer.Send("com5", {0x5A, 0x00, 0xA5});
  ASSERT_TRUE(PumpUntil([&] { return events.Received.size() >= 3; }));
  EXPECT_EQ(Hex(events.Received), "5A 00 A5");
  EXPECT_TRUE(events.Terminated);

  // Without a handler the data is dropped and freed all the same.
  comm.OnReceiveData = nullptr;
  peer.Send("com5", {1, 2, 3, 4});
  // The condition is never true, so this pumps for the full 300 ms and gives the reader time to
  // pass the bytes on.
  PumpUntil([] { return false; }, 300);
  comm.ClosePort();
  // Gives messages left over from before the close their turn before the copies are counted.
  PumpUntil([] { return false; }, 50);
  EXPECT_EQ(TComm::DataCopiesAlive(), 0);
}

// A pseudo-terminal keeps no parity (Linux forces it off), so only the line
// settings it keeps are read back.
TEST_F(CommTest, LineSettingsApplyWhileOpen) {
  comm.OpenPort();
  comm.SetBaudRate(19200);
  comm.SetStopBits(TStopBits::_2);
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  // Asks the port itself, so the test sees that the setters reached the open handle and didn't
  // just change the properties.
  ASSERT_TRUE(GetCommState(comm.Handle(), &dcb));
  EXPECT_EQ(dcb.BaudRate, 19200u);
  EXPECT_EQ(dcb.StopBits, TWOSTOPBITS);
  comm.SetParity(TParity::Even);
  EXPECT_EQ(comm.Parity(), TParity::Even);
  comm.ClosePort();
  comm.OpenPort();
  ASSERT_TRUE(GetCommState(comm.Handle(), &dcb));
  // The rate set earlier is applied again on reopening, in place of the default 9600.
  EXPECT_EQ(dcb.BaudRate, 19200u);
  comm.ClosePort();
}

TEST_F(CommTest, PortThreadsRunAtTheirPrioritiesAndEndWithTheComponent) {
  // Taken before the port opens, so that any id missing from it belongs to a thread started since.
  std::vector<DWORD> before = ThreadIds();
  std::vector<DWORD> reader, writer;
  {
    TComm open(nullptr);
    open.SetCommName(L"//./COM6");
    open.OpenPort();
    for (DWORD id : ThreadIds()) {
      if (std::find(before.begin(), before.end(), id) != before.end()) continue;
      std::optional<int> priority = ThreadPriority(id);
      // The two port threads are told apart by priority alone: highest is the reader, above normal
      // the writer. New threads of other priorities are ignored.
      if (priority == THREAD_PRIORITY_HIGHEST) reader.push_back(id);
      if (priority == THREAD_PRIORITY_ABOVE_NORMAL) writer.push_back(id);
    }
    EXPECT_EQ(reader.size(), 1u);
    EXPECT_EQ(writer.size(), 1u);
    // Nothing waits for this byte: the scope ends right away, so the destructor has to cope with
    // an open port and a write that may still be queued.
    ASSERT_TRUE(open.WriteData("\x42", 1));
  }
  // By now the destructor has returned, so both threads must already have ended, not merely been
  // told to stop.
  for (DWORD id : reader) EXPECT_FALSE(ThreadPriority(id)) << "the reader outlived its component";
  for (DWORD id : writer) EXPECT_FALSE(ThreadPriority(id)) << "the writer outlived its component";
  TComm again(nullptr);
  again.SetCommName(L"//./COM6");
  EXPECT_NO_THROW(again.OpenPort());
  again.ClosePort();
  EXPECT_EQ(TComm::DataCopiesAlive(), 0);
}

TEST_F(CommTest, PeerGoingAwayMidStreamNeitherCrashesNorHangs) {
  TEvents events;
  comm.OnRequestHangup = TNotifyEvent(&events, &TEvents::Hangup);
  comm.OpenPort();
  for (int i = 0; i < 200; ++i) {
    uint8_t byte = uint8_t(i);
    comm.WriteData(&byte, 1);
    // The line goes after 51 writes; the other 149 are made with the peer gone. Their results are
    // ignored, as the writer may not have noticed yet.
    if (i == 50) peer.Close("com5");
  }
  PumpUntil([] { return false; }, 300);
  for (int i = 0; i < 20; ++i) comm.WriteData("z", 1);
  // The writer ends on the broken line; from then on writes are refused.
  EXPECT_TRUE(PumpUntil([&] { return !comm.WriteData("z", 1); })) << "writes still taken";
  DWORD start = GetTickCount();
  comm.ClosePort();
  // Unsigned subtraction keeps the elapsed time right even if the tick count wraps in between.
  EXPECT_LT(GetTickCount() - start, 5000u);
  EXPECT_FALSE(comm.Opened());
  PumpUntil([] { return false; }, 50);
  EXPECT_EQ(TComm::DataCopiesAlive(), 0);
  peer.Reset("com5");
}

}  // namespace
