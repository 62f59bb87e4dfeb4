#!/usr/bin/env python3
"""The device peer's follower, as scripts/run starts it: frames the peer
recorded before (a test run's, an earlier console's) are not printed, what
arrives afterwards is, frame by frame, also after someone resets the channel."""
import os, select, shlex, subprocess, sys, time, unittest

PEER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "devicepeer.py")


def peer(*args):
    return subprocess.run([sys.executable, PEER, *args], check=True, capture_output=True, text=True).stdout


def ports_dir():
    env = dict(kv.split("=", 1) for kv in shlex.split(peer("env")))
    return env["VAMIRE_PEER_PORTS"]


class Follower:
    def __init__(self, skip):
        self.proc = subprocess.Popen([sys.executable, PEER, "follow", "com5", str(skip)], stdout=subprocess.PIPE)

    def lines_within(self, seconds):
        """Every line printed until SECONDS pass without more."""
        out = b""
        fd = self.proc.stdout.fileno()
        while select.select([fd], [], [], seconds)[0]:
            part = os.read(fd, 4096)
            if not part:
                break
            out += part
        return out.decode().splitlines()

    def stop(self):
        self.proc.kill()
        self.proc.wait()
        self.proc.stdout.close()


class FollowerTest(unittest.TestCase):
    def setUp(self):
        peer("start")
        # The program's end of COM5, as Wine opens it.
        self.port = os.open(os.path.join(ports_dir(), "com5"), os.O_WRONLY | os.O_NOCTTY)

    def tearDown(self):
        os.close(self.port)

    def send(self, data):
        """Writes DATA as the program would and returns once the peer has it."""
        before = int(peer("count", "com5"))
        os.write(self.port, data)
        deadline = time.monotonic() + 5
        while int(peer("count", "com5")) == before:
            self.assertLess(time.monotonic(), deadline, "the peer never read the bytes")
            time.sleep(0.01)

    def test_prints_only_what_arrives_after_it_starts(self):
        self.send(bytes.fromhex("C6 11 FF 31 00 BB"))
        self.send(bytes.fromhex("C6 A7 FF 31 00 BB"))
        follower = Follower(int(peer("count", "com5")))
        try:
            self.assertEqual(follower.lines_within(0.5), [])
            self.send(bytes.fromhex("C6 12 12 20 01 BB"))
            self.send(bytes.fromhex("C6 11 33 10 01 BB"))
            self.assertEqual(follower.lines_within(1.0),
                             ["COM5 <- C6 12 12 20 01 BB", "COM5 <- C6 11 33 10 01 BB"])
            # A test run of the same slot resets the channel: the follower
            # goes on with what comes after the reset.
            peer("reset", "com5")
            self.send(bytes.fromhex("C6 21 21 10 00 BB"))
            self.assertEqual(follower.lines_within(1.0), ["COM5 <- C6 21 21 10 00 BB"])
        finally:
            follower.stop()


if __name__ == "__main__":
    unittest.main()
