#!/usr/bin/env python3
"""The README as a stranger follows it: every path it names is in the tree,
every command of its examples is there to run, every script it names answers
--help, and every cfg.ini key of its table is in the sample file."""
import os, re, shutil, subprocess, unittest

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

    def test_every_named_script_answers_help(self):
        scripts = sorted(set(re.findall(r"\bscripts/([a-z][a-z0-9-]*)\b", README)) - {"env"})
        self.assertIn("package", scripts)
        for name in scripts:
            with self.subTest(script=name):
                run = subprocess.run([os.path.join(ROOT, "scripts", name), "--help"], capture_output=True,
                                     text=True, timeout=60)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertGreater(len(run.stdout.splitlines()), 1, run.stdout)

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
