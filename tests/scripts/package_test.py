#!/usr/bin/env python3
"""package_test.py FOLDER [TWIN]: makes the Windows package with scripts/package
as an administrator gets it and checks what it holds: the program, the skins,
the sample cfg.ini in GBK with CR LF lines and every key the README lists, the
install note naming only what the package holds, and the operator's guide as
an HTML page with every picture it shows. Then
unpacks it to FOLDER/vamire, where the program test starts it. TWIN, given
where the 32-bit program cannot run, is the x86_64 build of the same sources,
put in the 32-bit program's place."""
import os, re, shutil, subprocess, sys, tempfile, unittest, zipfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FOLDER = sys.argv[1]
TWIN = sys.argv[2] if len(sys.argv) > 2 else ""


def readme_keys():
    readme = open(os.path.join(ROOT, "README.md"), encoding="utf-8").read()
    rows = re.findall(r"^\| (\w+) \| ([^|]+) \|", readme, re.M)
    return [(s, k.strip()) for s, names in rows if s != "section" for k in names.split(",")]


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        dist = os.path.join(FOLDER, "dist")
        shutil.rmtree(FOLDER, ignore_errors=True)
        run = subprocess.run([os.path.join(ROOT, "scripts", "package"), dist], capture_output=True, text=True)
        if run.returncode != 0:
            raise AssertionError("scripts/package failed:\n" + run.stderr[-3000:])
        cls.path = run.stdout.strip().splitlines()[-1]
        cls.zip = zipfile.ZipFile(cls.path)
        cls.top = "vamire-" + re.search(r"vamire-(.+)-win32\.zip$", cls.path).group(1)

    def member(self, name):
        return self.zip.read(self.top + "/" + name)

    def test_is_named_after_the_version_the_console_shows(self):
        form = open(os.path.join(ROOT, "resources", "forms", "Unit5.dfm"), encoding="utf-8").read()
        version = re.search(r"Caption = 'VER:([^']+)'", form).group(1)
        self.assertEqual(os.path.basename(self.path), "vamire-%s-win32.zip" % version)
        self.assertEqual({n.split("/")[0] for n in self.zip.namelist()}, {self.top})

    def test_holds_the_program_its_skins_and_its_documents(self):
        names = {n[len(self.top) + 1:] for n in self.zip.namelist() if not n.endswith("/")}
        for name in ("Vamire.exe", "AllSkins.skinres", "cfg.ini", "INSTALL.txt", "docs/operator.html"):
            self.assertIn(name, names)
        program = self.member("Vamire.exe")
        pe = int.from_bytes(program[0x3C:0x40], "little")
        self.assertEqual(program[pe:pe + 6], b"PE\0\0\x4c\x01", "not a 32-bit Windows program")
        # The guide in the tree and the page in the package show the same pictures.
        source = open(os.path.join(ROOT, "docs", "operator.md"), encoding="utf-8").read()
        page = self.member("docs/operator.html").decode("utf-8")
        self.assertIn('<meta charset="utf-8">', page)
        pictures = re.findall(r'<img src="([^"]+)"', page)
        self.assertEqual(pictures, re.findall(r"\]\((images/[^)]+)\)", source))
        self.assertGreater(len(pictures), 20)
        for picture in set(pictures):
            self.assertIn("docs/" + picture, names)
        # The package holds no scripts: its guide sends nobody to them.
        self.assertNotIn("scripts/", page)
        self.assertNotIn("**", page)
        self.assertNotIn("](", page)

    def test_install_note_and_sample_name_only_what_the_package_holds(self):
        names = {n[len(self.top) + 1:].rstrip("/") for n in self.zip.namelist()}
        for member in ("INSTALL.txt", "cfg.ini"):
            text = self.member(member).decode("gbk")
            with self.subTest(member=member):
                self.assertNotIn("README", text)
                self.assertNotIn(".md", text)
                files = set(re.findall(r"(?<![\w\\])(?:[\w.-]+\\)*[\w-]+\.(?:exe|ini|skinres|txt|html)\b", text))
                if member == "INSTALL.txt":
                    self.assertGreaterEqual(files, {"Vamire.exe", "cfg.ini", "AllSkins.skinres", "docs\\operator.html"})
                for name in files:
                    self.assertIn(name.replace("\\", "/"), names)
                for folder in re.findall(r"\b(docs\\\w+)\b(?!\\|\.\w)", text):
                    self.assertIn(folder.replace("\\", "/"), names)

    def test_sample_settings_are_gbk_with_crlf_and_every_readme_key(self):
        raw = self.member("cfg.ini")
        self.assertNotIn(b"\n", raw.replace(b"\r\n", b""), "a line not ending in CR LF")
        text = raw.decode("gbk")
        self.assertIn("caption=大屏幕拼接控制系统\r\n", text)
        found, section = set(), None
        for line in text.split("\r\n"):
            if line.startswith("["):
                section = line.strip("[]")
            elif "=" in line and not line.startswith(";"):
                found.add((section, line.split("=", 1)[0]))
        keys = readme_keys()
        self.assertGreater(len(keys), 15)
        self.assertEqual([k for k in keys if k not in found], [])
        self.assertNotIn(b"\n", self.member("INSTALL.txt").replace(b"\r\n", b""))

    @classmethod
    def tearDownClass(cls):
        # The unpacked folder, as an administrator makes it, for the program test.
        with tempfile.TemporaryDirectory(dir=FOLDER) as work:
            cls.zip.extractall(work)
            shutil.move(os.path.join(work, cls.top), os.path.join(FOLDER, "vamire"))
        if TWIN:
            shutil.copy(TWIN, os.path.join(FOLDER, "vamire", "Vamire.exe"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
