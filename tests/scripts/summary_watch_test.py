#!/usr/bin/env python3
"""The watch over a test program's end (scripts/summary-watch, through which
scripts/wine-exec runs a program whose output is not a terminal): a program
that passed every case and then hangs is ended, with what it started, soon
after the grace and fails with a line saying so; one whose summary has a
failure is ended too but fails as a failure; a summary that a case or a
set-up echoes, or that another case follows, ends nothing, nor closes a case
of the program's; a case's result is its last result line before the next
case or the summary; every other program keeps its exit code, the signal it
died of and its output, passed on as it comes. Of what holds the output of a
program ended, only Wine's server and services outlive it: a program of
Wine's own folder that it started ends with it too."""
import os, select, shlex, shutil, signal, subprocess, tempfile, time, unittest
from waiting import within

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WATCH = os.path.join(ROOT, "scripts", "summary-watch")
GRACE = 2
# Starts of Python, of Wine and a look through /proc on a loaded two-core machine.
MARGIN = 30
# Longer than any run of this test: a fake that sleeps this long was ended.
HANG = "sleep 600"

RUNNING = "[==========] Running 2 tests from 1 test suite.\r\n"
START = RUNNING + "[ RUN      ] Suite.One\r\n[       OK ] Suite.One (0 ms)\r\n"
TWO = "[ RUN      ] Suite.Two\r\n"
RAN = "[==========] 2 tests from 1 test suite ran. (5 ms total)\r\n"
TWO_PASSES = "[       OK ] Suite.Two (0 ms)\r\n" + RAN + "[  PASSED  ] 2 tests.\r\n"
TWO_FAILED = "x.cpp:9: Failure\r\n[  FAILED  ] Suite.Two (0 ms)\r\n"
# A failed summary after the count of cases that ran.
TWO_LISTED = "[  PASSED  ] 1 test.\r\n[  FAILED  ] 1 test, listed below:\r\n[  FAILED  ] Suite.Two\r\n\r\n 1 FAILED TEST\r\n"
TWO_FAILS = TWO_FAILED + RAN + TWO_LISTED
PASSED = START + TWO + TWO_PASSES
FAILED = START + TWO + TWO_FAILS
ONE_RUN = RUNNING + "[ RUN      ] Suite.One\r\n"
ONE_FAILED = "x.cpp:9: Failure\r\n[  FAILED  ] Suite.One (0 ms)\r\n"
# The first case fails; the second has begun.
ONE_FAILS = ONE_RUN + ONE_FAILED + TWO
# What a failed child that ran the second case prints last, as that case
# echoes it before its own result line: a child that ran the case alone, its
# summary counting that one case; or one that ran both cases, its summary
# indented by the case.
CHILD_ALONE_FAILS = TWO_FAILED + RAN.replace("2 tests", "1 test") + TWO_LISTED.replace("1 test.", "0 tests.")
CHILD_FAILS_INDENTED = TWO_FAILED + "".join("    " + line for line in (RAN + TWO_LISTED).splitlines(True))
# A value-parameterized case names its value where it fails.
PARAMETERIZED_FAILED = FAILED.replace("Suite.Two", "Values/Suite.Two/0").replace(
    "[  FAILED  ] Values/Suite.Two/0", "[  FAILED  ] Values/Suite.Two/0, where GetParam() = 5")
# --gtest_print_time=0
UNTIMED_PASSED = PASSED.replace(" (0 ms)", "").replace(" (5 ms total)", "")
AGAIN = "\r\nRepeating all tests (iteration 2) . . .\r\n\r\n"
SET_UP = "[----------] Global test environment set-up.\r\n"
# A GoogleTest program's output that every case passed, as cmd.exe echoes it.
WINE_PASSED = ["[==========] Running 1 test from 1 test suite.", "[ RUN      ] Suite.One", "[       OK ] Suite.One (0 ms)",
               "[==========] 1 test from 1 test suite ran. (0 ms total)", "[  PASSED  ] 1 test."]
# How long a ping a program under Wine starts runs, in seconds: long past any
# run of this test, and a count of this run's own, by which it is found.
PINGS = 600 + os.getpid() % 300
# What a program under Wine does after its summary, hanging, and what it
# started (words of its command line) that ends with it.
WINE_CASES = [
    # pause waits for the standard input, which this test leaves open.
    ("hangs", "pause", None),
    # A program of Wine's own folder, named so, with the output it inherited.
    ("waits for a ping it started", "c:\\windows\\system32\\ping.exe -n %d 127.0.0.1" % PINGS, "ping.exe -n %d " % PINGS),
]
# scripts/test names the programs Wine did not end by these words.
UNENDED_WORDS = "every case passed and the program did not end"


def as_text(result, case):
    """A result line of CASE that a case prints as text (a line of a log it
    checks); RESULT as GoogleTest's result lines say it, "       OK " or
    "  FAILED  "."""
    return "[%s] %s (a line of the log it checks)\r\n" % (result, case)


class Out(str):
    """A step of a fake program: it prints this text."""


def fake_script(steps):
    return "#!/bin/sh\n" + "".join("printf '%%s' '%s'\n" % s if isinstance(s, Out) else s + "\n" for s in steps)


# A fake program's steps (shell, or text it prints), the watcher's exit code
# (minus a signal), and words of the line the watcher adds when it ended the
# program.
CASES = [
    ("passes and hangs, with a process it started holding its output",
     [Out(PASSED), HANG + " &", HANG], 124, UNENDED_WORDS),
    ("passes and ends", [Out(PASSED), "exit 0"], 0, None),
    ("fails and hangs", [Out(FAILED), HANG], 1, "cases failed"),
    ("fails and ends", [Out(FAILED), "exit 1"], 1, None),
    ("prints nothing and ends", ["exit 3"], 3, None),
    ("passes and Wine dies of a signal", [Out(PASSED), "ulimit -c 0", "kill -SEGV $$"], -signal.SIGSEGV, None),
    # A second round of the same program (--gtest_repeat) is no end yet.
    ("passes, runs again past the grace and ends",
     [Out(PASSED + AGAIN + START), "sleep %d" % (2 * GRACE), Out(TWO + TWO_PASSES)], 0, None),
    ("passes without case times and hangs", [Out(UNTIMED_PASSED), HANG], 124, UNENDED_WORDS),
    ("a parameterized case fails and hangs", [Out(PARAMETERIZED_FAILED), HANG], 1, "cases failed"),
    # A case may echo the whole output of a GoogleTest program it ran (a
    # child's, in its failure message): that summary is not the program's.
    ("a case echoes a passing run, then fails past the grace",
     [Out(START + TWO + PASSED), "sleep %d" % (2 * GRACE), Out(TWO_FAILS), "exit 1"], 1, None),
    ("a case echoes a run cut short in a case, then passes and hangs",
     [Out(START + TWO + RUNNING + "[ RUN      ] Suite.One\r\n"), Out(TWO_PASSES), HANG], 124, UNENDED_WORDS),
    # Nor is one printed between cases (a suite's set-up that ran a child).
    ("a summary between cases, then a case past the grace",
     [Out(START + PASSED + TWO), "sleep %d" % (2 * GRACE), Out(TWO_PASSES), "exit 0"], 0, None),
    ("a suite's set-up echoes a passing run, then a case fails past the grace",
     [Out(START + PASSED), "sleep %d" % (2 * GRACE), Out(TWO + TWO_FAILS), "exit 1"], 1, None),
    # Nor one printed before the first case (the whole program's set-up),
    # whole or the summary's lines alone: its cases have not run.
    ("the program's set-up echoes a passing run, then it ends past the grace",
     [Out(RUNNING + SET_UP + PASSED), "sleep %d" % (2 * GRACE), "exit 3"], 3, None),
    ("the program's set-up prints a summary's lines, then it ends past the grace",
     [Out(RUNNING + SET_UP + RAN + "[  PASSED  ] 2 tests.\r\n"), "sleep %d" % (2 * GRACE), "exit 3"], 3, None),
    # A child's failed list names the case that ran it, which runs on: a
    # passing run it echoes next is no more the program's summary.
    ("a case echoes a child's failure of its own name and a passing run, then passes past the grace",
     [Out(START + TWO + FAILED + PASSED), "sleep %d" % (2 * GRACE), Out(TWO_PASSES), "exit 0"], 0, None),
    ("a case echoes a child's failure of its own name and a passing run, then passes and hangs",
     [Out(START + TWO + FAILED + PASSED + TWO_PASSES), HANG], 124, UNENDED_WORDS),
    # Once the program's own run has told of a failure, a failed case or
    # summary in any round, it exits with 1 whatever follows: a passing
    # summary after it, its own or one it echoes, is no pass.
    ("fails, runs again and passes, and hangs", [Out(FAILED + AGAIN + PASSED), HANG], 1, "cases failed"),
    ("fails, a child's passing run follows, and hangs", [Out(FAILED + PASSED), HANG], 1, "cases failed"),
    ("a case fails, the next echoes the tail of a child's passing run, and hangs",
     [Out(ONE_FAILS + TWO_PASSES), HANG], 1, "cases failed"),
    # A case's result is its last result line before the next case or the
    # summary, the one GoogleTest printed as it ended: a line of its name it
    # printed before, as text or in a failed child's output it echoed, is no
    # failure of the program's, nor is one before its failure a pass.
    ("a case prints a failure line of its name, then passes and hangs",
     [Out(START + TWO + as_text("  FAILED  ", "Suite.Two") + TWO_PASSES), HANG], 124, UNENDED_WORDS),
    ("a case echoes a failed child that ran it alone, then passes and hangs",
     [Out(START + TWO + CHILD_ALONE_FAILS + TWO_PASSES), HANG], 124, UNENDED_WORDS),
    ("a case echoes a failed child's tail, its summary indented, then passes and hangs",
     [Out(START + TWO + CHILD_FAILS_INDENTED + TWO_PASSES), HANG], 124, UNENDED_WORDS),
    ("a case prints a pass line of its name, then fails, and a passing summary follows, and hangs",
     [Out(START + TWO + as_text("       OK ", "Suite.Two") + TWO_FAILED + RAN + "[  PASSED  ] 2 tests.\r\n"), HANG],
     1, "cases failed"),
    ("a case prints a pass line of its name, then fails, the next passes, and hangs",
     [Out(ONE_RUN + as_text("       OK ", "Suite.One") + ONE_FAILED + TWO + TWO_PASSES), HANG], 1, "cases failed"),
]


# Processes a program leaves holding its output, named as Wine names the
# programs it starts: whether Wine would have started each detached (in a
# session of its own), its command line, and whether it is one of Wine's that
# every program of the prefix needs, and so outlives the program ended.
HOLDERS = [
    (True, r"C:\windows\system32\services.exe", True),
    # A program of a service's name in the program's own session.
    (False, r"C:\windows\system32\services.exe", False),
    (True, r"C:\windows\system32\ping.exe", False),
]
# A holder: writes its process id to the file it is given, then sleeps under
# the command line it is given.
HOLD = ("import os, sys; f = os.open(sys.argv[1] + '.new', os.O_WRONLY | os.O_CREAT, 0o644); "
        "os.write(f, str(os.getpid()).encode()); os.close(f); os.rename(sys.argv[1] + '.new', sys.argv[1]); "
        "os.execvp('sleep', [sys.argv[2], '600'])")


def running(pid):
    """Whether process PID runs (a zombie has ended)."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def kill(pid):
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def kill_group(group):
    try:
        os.killpg(group, signal.SIGKILL)
    except ProcessLookupError:
        pass


class TestCase(unittest.TestCase):
    def setUp(self):
        self.env = dict(os.environ, VAMIRE_END_GRACE=str(GRACE))

    def start(self, argv, **kw):
        """ARGV started in a group of its own, killed with whatever it left
        when the test ends."""
        run = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=self.env,
                               start_new_session=True, **kw)
        self.addCleanup(run.wait)
        self.addCleanup(kill_group, run.pid)
        return run

    def read_first(self, run, text):
        """Reads what RUN prints until TEXT, which must come within the margin."""
        got = b""
        deadline = time.monotonic() + MARGIN
        while len(got) < len(text) and select.select([run.stdout], [], [], max(0, deadline - time.monotonic()))[0]:
            got += os.read(run.stdout.fileno(), 4096)
        self.assertEqual(got.decode(), text)

    def ended(self, run, line, started=None, **kw):
        """RUN's output and error once it ended, within the grace and the
        margin after it STARTED (now by default); where the watcher ended it
        (LINE, words of the line it adds, given) no sooner than the grace."""
        started = time.monotonic() if started is None else started
        try:
            out, err = run.communicate(timeout=max(0, started + GRACE + MARGIN - time.monotonic()), **kw)
        except subprocess.TimeoutExpired:
            self.fail("not ended within %d s" % (GRACE + MARGIN))
        # cmd.exe writes in the prefix's code page.
        out, err = out.decode(errors="replace"), err.decode(errors="replace")
        if line:
            self.assertGreaterEqual(time.monotonic() - started, GRACE, "ended before the grace")
            self.assertEqual(len(err.splitlines()), 1, err)
            self.assertIn(line, err)
        return out, err


class SummaryWatchTest(TestCase):
    def watch(self, steps, **kw):
        """The watcher over a fake program of STEPS."""
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        fake = os.path.join(folder, "fake")
        with open(fake, "w") as f:
            f.write(fake_script(steps))
        os.chmod(fake, 0o755)
        return self.start([WATCH, fake], cwd=folder, **kw)

    def test_cases(self):
        # Side by side: each case mostly waits.
        runs = [(self.watch(steps), time.monotonic()) for _, steps, _, _ in CASES]
        for (name, steps, code, line), (run, started) in zip(CASES, runs):
            with self.subTest(name):
                out, err = self.ended(run, line, started)
                self.assertEqual(run.returncode, code, err)
                self.assertEqual(out, "".join(s for s in steps if isinstance(s, Out)))
                if not line:
                    self.assertEqual(err, "")
                # A failure is ours, not Wine's.
                self.assertEqual(UNENDED_WORDS in err, line == UNENDED_WORDS)

    def test_only_wines_services_outlive_the_program(self):
        # Wine's services are none of the program's: the watcher spares them
        # by their names and the session Wine starts them in, and ends any
        # other process that holds the output.
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        ids = [os.path.join(folder, str(i)) for i in range(len(HOLDERS))]
        steps = ["%spython3 -c %s %s %s 2>/dev/null &" % ("setsid " if detached else "", shlex.quote(HOLD), shlex.quote(i),
                                                        shlex.quote(command))
                 for (detached, command, _), i in zip(HOLDERS, ids)]
        steps += ["until [ %s ]; do sleep 0.05; done" % " -a ".join("-s " + shlex.quote(i) for i in ids), Out(PASSED), HANG]
        run = self.watch(steps)
        out, err = self.ended(run, UNENDED_WORDS)
        self.assertEqual((out, run.returncode), (PASSED, 124), err)
        for (detached, command, spared), i in zip(HOLDERS, ids):
            with self.subTest(command, detached=detached):
                with open(i) as f:
                    pid = int(f.read())
                self.addCleanup(kill, pid)
                if spared:
                    self.assertTrue(running(pid), "ended with the program")
                else:
                    self.assertTrue(within(MARGIN, lambda: not running(pid)), "outlived the program")

    def test_output_passes_line_by_line(self):
        # The fake prints its first lines and waits for this test to have
        # read them: output kept back until more comes never gets here.
        run = self.watch([Out(START), "read go", Out(TWO + TWO_PASSES)], stdin=subprocess.PIPE)
        self.read_first(run, START)
        out, err = self.ended(run, None, input=b"go\n")
        self.assertEqual(START + out, PASSED)
        self.assertEqual(run.returncode, 0, err)

    def test_a_signal_reaches_the_program(self):
        # As timeout(1) ends a benchmark: the program ends of it as it would
        # unwatched, and the watcher with the program's exit code.
        run = self.watch(["trap 'echo ended; exit 7' TERM", Out(START), HANG + " >/dev/null 2>&1 & wait"])
        self.read_first(run, START)
        run.send_signal(signal.SIGTERM)
        out, err = self.ended(run, None)
        self.assertEqual((out, run.returncode), ("ended\n", 7), err)


class UnderWineTest(TestCase):
    """scripts/wine-exec watches a program under Wine whose output is not a
    terminal; cmd.exe stands for a test program."""

    @classmethod
    def setUpClass(cls):
        # As scripts/test does: the prefix's services, started by the first
        # program of a wineserver, would hold that program's error output.
        cls.prefix, cls.wineserver = subprocess.run(
            ["bash", "-c", '. "$0/scripts/env.sh" && vamire_wine_env && vamire_start_prefix "$WINEPREFIX" 0 && '
             'echo "$WINEPREFIX" && echo "$VAMIRE_WINESERVER"', ROOT],
            check=True, stdout=subprocess.PIPE, text=True).stdout.splitlines()

    def alien_server(self):
        """A server of another prefix, as another checkout's or another
        test's, started: nothing here may hang on its end."""
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        alien = os.path.join(folder, "prefix")
        os.mkdir(alien)
        # Debian's Wine keeps the server's folder in TMPDIR: it goes with ours.
        subprocess.run([self.wineserver, "-p"], env=dict(self.env, WINEPREFIX=alien, TMPDIR=folder), check=True)
        self.addCleanup(end_server, alien)
        self.assertTrue(within(MARGIN, lambda: server_of(alien)), "the other prefix's server did not start")
        return alien

    def cmd(self, command):
        """COMMAND run by cmd.exe as scripts/wine-exec runs a test program,
        with an input open until the test ends. cmd.exe is named with its
        folder, so that Wine runs it in the process it starts, as it runs a
        test program, and not through start.exe, whose end takes what it
        started with it."""
        given, kept = os.pipe()
        self.addCleanup(os.close, kept)
        run = self.start([os.path.join(ROOT, "scripts", "wine-exec"), "c:\\windows\\system32\\cmd.exe", "/c", command],
                         stdin=given)
        os.close(given)
        return run

    def wine(self, command):
        """The case's program: COMMAND run by cmd(), while another prefix's
        server ends."""
        alien = self.alien_server()
        run = self.cmd(command)
        end_server(alien)
        self.assertTrue(within(MARGIN, lambda: not server_of(alien)), "the other prefix's server did not end")
        return run

    def test_exit_code_and_output_pass_through(self):
        run = self.wine("echo out& exit 3")
        out, err = self.ended(run, None)
        self.assertEqual((out.split(), run.returncode), (["out"], 3), err)

    def test_the_wine_process_that_does_not_end_is_ended(self):
        # Wine's server holds a copy of every program's standard handles, and
        # its services those of the program that started them: they must
        # outlive the program ended, for every test beside it needs them.
        # They end by themselves too, the server's persistence after the
        # prefix's last program: a program of this test's own keeps them.
        keeper = self.cmd("echo ready& pause >nul")
        self.read_first(keeper, "ready\r\n")
        server, services = server_of(self.prefix), services_of(self.prefix)
        self.assertTrue(server, "the prefix's server did not run")
        self.assertTrue(services, "the prefix's services did not run")
        for name, command, started in WINE_CASES:
            with self.subTest(name):
                run = self.wine("& ".join(["echo " + line for line in WINE_PASSED] + [command]))
                out, err = self.ended(run, UNENDED_WORDS)
                self.assertEqual(out.splitlines()[:len(WINE_PASSED)], WINE_PASSED)
                self.assertEqual(run.returncode, 124)
                self.assertEqual(server_of(self.prefix), server, "the prefix's server was ended with the program")
                self.assertLessEqual(services.items(), services_of(self.prefix).items(),
                                     "the prefix's services were ended with the program")
                if started:
                    self.assertEqual([c for c in commands_of(self.prefix).values() if started in c.lower()], [],
                                     "what the program started outlived it")


def server_of(prefix):
    """The process id of the Wine server of PREFIX, None if none runs. A
    server works in a folder named after its prefix's device and inode."""
    st = os.stat(prefix)
    folder = "server-%x-%x" % (st.st_dev, st.st_ino)
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            if (os.path.basename(os.readlink("/proc/%s/exe" % pid)).startswith("wineserver")
                    and os.path.basename(os.readlink("/proc/%s/cwd" % pid)) == folder):
                return int(pid)
        except OSError:
            pass
    return None


def end_server(prefix):
    pid = server_of(prefix)
    if pid:
        os.kill(pid, signal.SIGKILL)


def commands_of(prefix):
    """The command lines of the processes of PREFIX by process id."""
    st = os.stat(prefix)
    found = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                command = b" ".join(a for a in f.read().split(b"\0") if a).decode(errors="replace")
            with open("/proc/%s/environ" % pid, "rb") as f:
                values = dict(v.split(b"=", 1) for v in f.read().split(b"\0") if b"=" in v)
            ran_in = os.stat(values.get(b"WINEPREFIX", b"/nonexistent"))
        except OSError:
            continue
        if (ran_in.st_dev, ran_in.st_ino) == (st.st_dev, st.st_ino):
            found[int(pid)] = command
    return found


def services_of(prefix):
    r"""The commands of PREFIX's services by process id: its processes of
    c:\windows\ that Wine started in a session of their own. A program of
    c:\windows\ started from a shell (another test's cmd.exe on the prefix)
    stays in its caller's session, and may end at any time."""
    found = {}
    for pid, command in commands_of(prefix).items():
        try:
            if command.lower().startswith("c:\\windows\\") and os.getsid(pid) == pid:
                found[pid] = command
        except OSError:
            pass
    return found


if __name__ == "__main__":
    unittest.main()
