#!/usr/bin/env python3
"""The foreground displays (scripts/env.sh, scripts/wine-exec): a program that
needs the foreground runs on the display ctest gave it, or on the first free
one, or waits until one is free, each display with copies of the prefixes of
its own; the copies share Wine's own files with the prefix they copy, keep
their settings to themselves, and are made again when that prefix is."""
import fcntl, os, subprocess, tempfile, time, unittest
from waiting import within

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
# Displays of this test's own, beside those of a test run going on meanwhile.
BASE = os.environ.get("VAMIRE_XVFB_DISPLAY", ":77") + "9"
DISPLAYS = [BASE + "01", BASE + "02"]


def shell(script, env=None, **kw):
    return subprocess.run(["bash", "-c", '. "$VAMIRE_ROOT/scripts/env.sh" && ' + script],
                          env=dict(os.environ, VAMIRE_ROOT=ROOT, **(env or {})),
                          capture_output=True, text=True, **kw)


def settings():
    env = dict(os.environ, VAMIRE_XVFB_DISPLAY=BASE, VAMIRE_DISPLAYS="2")
    env.pop("CTEST_RESOURCE_GROUP_0_DISPLAY", None)
    env.pop("VAMIRE_FOREGROUND", None)
    return env


PLAIN = shell('echo "$VAMIRE_PREFIX_PLAIN"').stdout.strip()
WINESERVER = shell('echo "$VAMIRE_WINESERVER"').stdout.strip()


def copy_of(display):
    return PLAIN + "-d" + display[1:]


class Lock:
    """Holds a foreground display as a running program does."""

    def __init__(self, display):
        self.file = open(copy_of(display) + ".lock.display", "w")
        fcntl.flock(self.file, fcntl.LOCK_EX)

    def release(self):
        self.file.close()


def foreground(**extra):
    """Starts `cmd /c set` as a foreground test program; its variables come out."""
    env = dict(settings(), VAMIRE_FOREGROUND="1", **extra)
    return subprocess.Popen([os.path.join(ROOT, "scripts", "wine-exec"), "cmd", "/c", "set"], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)


def programs_of(prefix, name):
    """The ids of the processes of Wine program NAME running in PREFIX."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                command = f.read().split(b"\0")[0].decode(errors="replace")
            with open(f"/proc/{pid}/environ", "rb") as f:
                environ = f.read().split(b"\0")
        except OSError:
            continue
        if command.replace("\\", "/").lower().endswith("/" + name) and ("WINEPREFIX=" + prefix).encode() in environ:
            found.append(int(pid))
    return found


def variables(process):
    out, _ = process.communicate(timeout=120)
    found = dict(line.rstrip("\r").split("=", 1) for line in out.splitlines() if "=" in line)
    return found.get("DISPLAY"), found.get("WINEPREFIX")


class DisplaysTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.servers = [subprocess.Popen(["Xvfb", d, "-screen", "0", "640x480x24", "-nolisten", "tcp"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                       for d in [BASE] + DISPLAYS]
        for d in [BASE] + DISPLAYS:
            for _ in range(300):
                if subprocess.run(["xdpyinfo", "-display", d], capture_output=True).returncode == 0:
                    break
                time.sleep(0.1)

    @classmethod
    def tearDownClass(cls):
        for d in DISPLAYS:
            for prefix in (copy_of(d), copy_of(d) + "-themed"):
                subprocess.run([WINESERVER, "-k"], env=dict(os.environ, WINEPREFIX=prefix), capture_output=True)
                subprocess.run(["rm", "-rf", prefix, prefix + ".lock", prefix + ".lock.display"])
        for server in cls.servers:
            server.terminate()
            server.wait()

    def test_the_display_ctest_gives(self):
        self.assertEqual(variables(foreground(CTEST_RESOURCE_GROUP_0_DISPLAY="id:2,slots:1")),
                         (DISPLAYS[1], copy_of(DISPLAYS[1])))

    def test_a_taken_display_is_passed_over(self):
        lock = Lock(DISPLAYS[0])
        try:
            self.assertEqual(variables(foreground()), (DISPLAYS[1], copy_of(DISPLAYS[1])))
        finally:
            lock.release()

    def test_themed_runs_in_the_displays_themed_copy(self):
        self.assertEqual(variables(foreground(VAMIRE_THEMED="1", CTEST_RESOURCE_GROUP_0_DISPLAY="id:1,slots:1")),
                         (DISPLAYS[0], copy_of(DISPLAYS[0]) + "-themed"))

    def test_waits_until_a_display_is_free(self):
        locks = [Lock(d) for d in DISPLAYS]
        try:
            program = foreground()
            time.sleep(1.5)
            self.assertIsNone(program.poll(), "ran while every display was taken")
            locks[1].release()
            self.assertEqual(variables(program), (DISPLAYS[1], copy_of(DISPLAYS[1])))
        finally:
            for lock in locks:
                lock.release()

    def test_a_held_desktop_stays_open_until_the_run_ends(self):
        # Wine closes a desktop a second after the last program on it ends;
        # a run holds each of its own open, and lets them go when it ends.
        run = subprocess.Popen(["sleep", "600"])
        self.addCleanup(run.wait)
        self.addCleanup(run.kill)
        held = shell(f"vamire_use_display 1 && vamire_start_wine && vamire_hold_desktops {run.pid}",
                     env={"VAMIRE_XVFB_DISPLAY": BASE, "VAMIRE_DISPLAYS": "2"})
        self.assertEqual(held.returncode, 0, held.stderr)
        prefix = copy_of(DISPLAYS[0])
        desktop = programs_of(prefix, "explorer.exe")
        self.assertTrue(desktop, "the display's desktop did not start")
        self.assertTrue(within(60, lambda: programs_of(prefix, "cmd.exe")), "nothing holds the desktop")
        self.assertEqual(variables(foreground(CTEST_RESOURCE_GROUP_0_DISPLAY="id:1,slots:1")), (DISPLAYS[0], prefix))
        time.sleep(3)
        self.assertEqual(programs_of(prefix, "explorer.exe"), desktop, "the desktop closed after the program")
        run.kill()
        run.wait()
        let_go = lambda: not programs_of(prefix, "cmd.exe") and not programs_of(prefix, "explorer.exe")
        self.assertTrue(within(30, let_go), "the desktop stayed open after the run")

    def test_other_programs_stay_on_the_shared_display(self):
        env = dict(settings(), DISPLAY=BASE)
        program = subprocess.Popen([os.path.join(ROOT, "scripts", "wine-exec"), "cmd", "/c", "set"], env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.assertEqual(variables(program), (BASE, PLAIN))


class CopyTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.template = os.path.join(self.folder.name, "template")
        self.copy = os.path.join(self.folder.name, "copy")
        self.make_template("first")

    def tearDown(self):
        self.folder.cleanup()

    def make_template(self, text):
        subprocess.run(["rm", "-rf", self.template], check=True)
        os.makedirs(os.path.join(self.template, "drive_c", "windows", "system32"))
        for name in ("drive_c/windows/system32/user32.dll", "user.reg", ".vamire-ready"):
            with open(os.path.join(self.template, name), "w") as f:
                f.write(text)

    def copy_prefix(self):
        return subprocess.run(["bash", "-c", '. "$VAMIRE_ROOT/scripts/env.sh" && vamire_copy_prefix "$0" "$1"',
                               self.template, self.copy], env=dict(os.environ, VAMIRE_ROOT=ROOT),
                              capture_output=True, text=True)

    def make_copy(self):
        result = self.copy_prefix()
        self.assertEqual(result.returncode, 0, result.stderr)

    def inode(self, root, name):
        return os.stat(os.path.join(root, name)).st_ino

    def read(self, root, name):
        with open(os.path.join(root, name)) as f:
            return f.read()

    def test_wines_files_are_shared_and_the_settings_are_the_copys(self):
        self.make_copy()
        dll = "drive_c/windows/system32/user32.dll"
        self.assertEqual(self.inode(self.template, dll), self.inode(self.copy, dll))
        self.assertNotEqual(self.inode(self.template, "user.reg"), self.inode(self.copy, "user.reg"))
        with open(os.path.join(self.copy, "user.reg"), "w") as f:
            f.write("changed by a test")
        self.assertEqual(self.read(self.template, "user.reg"), "first")

    def test_kept_while_the_template_stays_and_made_again_when_it_is_made_again(self):
        self.make_copy()
        with open(os.path.join(self.copy, "user.reg"), "w") as f:
            f.write("written by a program")
        self.make_copy()
        self.assertEqual(self.read(self.copy, "user.reg"), "written by a program")
        self.make_template("second")
        self.make_copy()
        self.assertEqual(self.read(self.copy, "user.reg"), "second")
        self.assertEqual(self.read(self.copy, "drive_c/windows/system32/user32.dll"), "second")

    def test_no_template_is_an_error(self):
        subprocess.run(["rm", "-rf", self.template], check=True)
        result = self.copy_prefix()
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("scripts/bootstrap", result.stderr)
        self.assertFalse(os.path.exists(self.copy))


if __name__ == "__main__":
    unittest.main()
