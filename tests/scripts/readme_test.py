#!/usr/bin/env python3
"""The README as a stranger follows it: every path it names is in the tree,
every command of its examples is there to run (the one-test example names
the program of any test), every script it names answers
--help, and every cfg.ini key of its table is in the sample file. Every
script answers --help, and the run folder holds what the README says."""
import ast, os, re, shutil, subprocess, tempfile, unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
README = open(os.path.join(ROOT, "README.md"), encoding="utf-8").read()

# What the README names but a checkout does not hold: made by a build or a
# script, or the reader's own.
MADE = ("build/", "dist/", "/var/cache/", "/dev/")


def named_paths():
    """Paths in backticks, in links and in the tree's picture."""
    found = set(re.findall(r"\]\(([^)#\s]+)\)", README))
    for quoted in re.findall(r"`([^`\s]+)`", README):
        if "/" in quoted and not quoted.startswith(("$", "-")):
            found.add(quoted)
    tree = re.search(r"^```\n(.*?)^```", README, re.S | re.M).group(1)
    found.update(line.split()[0] for line in tree.splitlines() if line and not line[0].isspace())
    return sorted(p for p in found if not p.startswith(MADE) and "<" not in p)


def example_lines():
    """The lines of the indented examples."""
    outside = re.sub(r"^```.*?^```", "", README, flags=re.S | re.M)
    return [line.strip() for line in outside.splitlines() if line.startswith("    ") and line.strip()]


def opening_comment(path):
    """What a script says about itself: its docstring (Python) or the comment
    lines under its first line (shell)."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    if text.startswith("#!/usr/bin/env python3"):
        return ast.get_docstring(ast.parse(text))
    lines = []
    for line in text.splitlines()[1:]:
        if not line.startswith("#"):
            break
        lines.append(line[2:] if line.startswith("# ") else line[1:])
    return "\n".join(lines)


class ReadmeTest(unittest.TestCase):
    def test_every_named_path_is_in_the_tree(self):
        paths = named_paths()
        self.assertGreater(len(paths), 10)
        for path in paths:
            with self.subTest(path=path):
                self.assertTrue(os.path.exists(os.path.join(ROOT, path.rstrip("/"))), path)

    def test_every_command_of_the_examples_exists(self):
        for line in example_lines():
            command = line.lstrip("(").split()[0]
            if command in (".", "cd", "COM5") or "=" in command or command.startswith("$"):
                continue
            with self.subTest(command=command):
                if "/" in command:
                    self.assertTrue(os.access(os.path.join(ROOT, command), os.X_OK), command)
                else:
                    self.assertIsNotNone(shutil.which(command), command)

    def test_every_script_answers_help_with_its_opening_comment_and_changes_nothing(self):
        # A newcomer's first call: a scratch cache (with one file in it) stands
        # for the machine's, and no build folder exists; neither may change.
        scripts = [name for name in sorted(os.listdir(os.path.join(ROOT, "scripts"))) if name != "env.sh"]
        self.assertIn("make-prefix", scripts)
        self.assertIn("package", set(re.findall(r"\bscripts/([a-z][a-z0-9-]*)\b", README)))
        with tempfile.TemporaryDirectory() as scratch:
            cache, build = os.path.join(scratch, "cache"), os.path.join(scratch, "build")
            os.mkdir(cache)
            with open(os.path.join(cache, "kept"), "w") as f:
                f.write("kept")
            env = {k: v for k, v in os.environ.items() if not k.startswith(("VAMIRE_", "WINE", "DISPLAY"))}
            env.update(VAMIRE_CACHE=cache, VAMIRE_BUILD=build, VAMIRE_BUILD_NATIVE=build)
            for name in scripts:
                path = os.path.join(ROOT, "scripts", name)
                for flag in ("--help", "-h"):
                    with self.subTest(script=name, flag=flag):
                        run = subprocess.run([path, flag], capture_output=True, text=True, timeout=60, env=env)
                        self.assertEqual(run.returncode, 0, run.stderr)
                        self.assertEqual(run.stdout.split(), opening_comment(path).split())
                        self.assertEqual(os.listdir(cache), ["kept"], "the cache was changed")
                        self.assertFalse(os.path.exists(build), "a build folder was made")

    def test_every_script_that_builds_sets_the_machine_up_first(self):
        # A fresh machine has no compiler: the set-up must come before the first
        # build. A copy of the scripts with a recording set-up and a cmake that
        # records and fails stands for that machine.
        with tempfile.TemporaryDirectory() as scratch:
            root = os.path.join(scratch, "tree")
            shutil.copytree(os.path.join(ROOT, "scripts"), os.path.join(root, "scripts"))
            shutil.copytree(os.path.join(ROOT, "tests", "support"), os.path.join(root, "tests", "support"))
            os.makedirs(os.path.join(root, "resources", "forms"))
            shutil.copy(os.path.join(ROOT, "resources", "forms", "Unit5.dfm"), os.path.join(root, "resources", "forms"))
            log, stubs = os.path.join(scratch, "log"), os.path.join(scratch, "bin")
            os.mkdir(stubs)
            for path, line in ((os.path.join(root, "scripts", "bootstrap"), "bootstrap"),
                               (os.path.join(stubs, "cmake"), "cmake")):
                with open(path, "w") as f:
                    f.write("#!/bin/sh\necho %s >> %s\n[ %s = bootstrap ]\n" % (line, log, line))
                os.chmod(path, 0o755)
            env = dict(os.environ, PATH=stubs + os.pathsep + os.environ["PATH"],
                       VAMIRE_CACHE=os.path.join(scratch, "cache"), VAMIRE_BUILD=os.path.join(scratch, "build"),
                       VAMIRE_BUILD_NATIVE=os.path.join(scratch, "native"))
            for name in ("run", "test", "package"):
                with self.subTest(script=name):
                    if os.path.exists(log):
                        os.remove(log)
                    run = subprocess.run([os.path.join(root, "scripts", name)], capture_output=True, text=True,
                                         timeout=60, env=env)
                    self.assertNotEqual(run.returncode, 0, "the failing build went unnoticed")
                    with open(log) as f:
                        self.assertEqual(f.read().split(), ["bootstrap", "cmake"], run.stderr)

    def test_the_run_folder_links_both_matrices_on_their_own_ports(self):
        # The README's promise: wall on COM5, matrices on COM6 and COM7. The
        # matrices' frames reach their own ports only with their linkage set.
        with tempfile.TemporaryDirectory() as scratch:
            app = os.path.join(scratch, "build", "app")
            os.makedirs(app)
            for name in ("Vamire.exe", "AllSkins.skinres"):
                with open(os.path.join(app, name), "w") as f:
                    f.write(name)
            env = dict(os.environ, VAMIRE_BUILD=os.path.join(scratch, "build"))
            run = subprocess.run([os.path.join(ROOT, "scripts", "run-folder"), os.path.join(scratch, "run")],
                                 capture_output=True, text=True, timeout=60, env=env)
            self.assertEqual(run.returncode, 0, run.stderr)
            with open(os.path.join(scratch, "run", "cfg.ini"), "rb") as f:
                raw = f.read()
        self.assertNotIn(b"\n", raw.replace(b"\r\n", b""))
        lines = raw.decode("gbk").split("\r\n")
        self.assertEqual(lines[0], "[setting]")
        keys = dict(line.split("=", 1) for line in lines if "=" in line)
        expected = {"com port": "5", "com port A": "6", "com port B": "7", "auto open port": "1",
                    "auto open port A": "1", "auto open port B": "1", "serialCtrl": "1", "IPAddress": "127.0.0.1"}
        self.assertEqual({k: keys.get(k) for k in expected}, expected)
        self.assertTrue(keys["Port"].isdigit(), keys)
        text = " ".join(README.split())
        self.assertIn("the video matrix on COM6 and the RGB/VGA/DVI matrix on COM7", text)

    def test_the_one_test_example_builds_the_program_that_holds_the_test(self):
        # vamire_test_program names the program for `cmake --build --target`,
        # for a test that needs fixtures (ctest lists them beside it) or runs
        # in both prefixes too. A build folder of three tests stands for one.
        self.assertIn('--target "$(vamire_test_program app_console_gallery_test)"', README)
        with tempfile.TemporaryDirectory() as build:
            os.makedirs(os.path.join(build, "tests", "app"))
            for program in ("app_tests1", "app_tests2", "app_tests7"):
                with open(os.path.join(build, "tests", "app", program + ".exe"), "w") as f:
                    f.write(program)
            with open(os.path.join(build, "CTestTestfile.cmake"), "w") as f:
                f.write('add_test(devicepeer.start "python3" "devicepeer.py" "start")\n'
                        "set_tests_properties(devicepeer.start PROPERTIES FIXTURES_SETUP devicepeer)\n"
                        'add_test(app_program_session_test "%s/tests/app/app_tests7.exe")\n'
                        "set_tests_properties(app_program_session_test PROPERTIES FIXTURES_REQUIRED devicepeer)\n"
                        'add_test(app_console_gallery_test "%s/tests/app/app_tests1.exe")\n'
                        'add_test(app_look_test_plain "%s/tests/app/app_tests2.exe")\n'
                        'add_test(app_look_test_themed "%s/tests/app/app_tests2.exe")\n' % ((build,) * 4))
            for test, program in (("app_program_session_test", "app_tests7"), ("app_console_gallery_test", "app_tests1"),
                                  ("app_look_test", "app_tests2")):
                with self.subTest(test=test):
                    run = subprocess.run(["bash", "-c", '. "%s/scripts/env.sh" && vamire_test_program %s' % (ROOT, test)],
                                         capture_output=True, text=True, timeout=60,
                                         env=dict(os.environ, VAMIRE_BUILD=build))
                    self.assertEqual((run.returncode, run.stdout.strip()), (0, program), run.stderr)

    def test_every_key_of_the_table_is_in_the_sample(self):
        sample = open(os.path.join(ROOT, "docs", "cfg.ini"), encoding="utf-8").read()
        sections, section = {}, None
        for line in sample.splitlines():
            if line.startswith("["):
                section = line.strip("[]")
            elif "=" in line and not line.startswith(";"):
                sections.setdefault(section, set()).add(line.split("=", 1)[0])
        rows = re.findall(r"^\| (\w+) \| ([^|]+) \|", README, re.M)
        keys = [(s, k.strip()) for s, names in rows if s != "section" for k in names.split(",")]
        self.assertGreater(len(keys), 15)
        for section, key in keys:
            with self.subTest(key="[%s] %s" % (section, key)):
                self.assertIn(key, sections.get(section, set()))


if __name__ == "__main__":
    unittest.main()
