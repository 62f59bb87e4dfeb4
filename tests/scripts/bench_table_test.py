#!/usr/bin/env python3
"""scripts/bench-table as scripts/bench calls it, on outputs shaped as the
benchmarks print them: each row names both sides with their figures in one
unit and the ratio, headings do not run together, the program's own names
become plain words, and the platform is never set against itself."""
import os, re, subprocess, tempfile, unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TABLE = os.path.join(ROOT, "scripts", "bench-table")

# (benchmark, what it printed, the rows expected: what ours does, ours, what the platform does, platform, ratio)
CASES = [
    ("one_line_bench",
     "15 x 15 wall grid, full repaint (median of 21 rounds of 3):\n"
     "  grid, colours read from cfg.ini   1812.6 us   platform, FillRect and TextOut    1285.5 us   ratio 1.41\n",
     [("15 x 15 wall grid, full repaint (median of 21 rounds of 3): grid, colours read from cfg.ini", "1812.6 us",
       "platform, FillRect and TextOut", "1285.5 us", "1.41")]),
    ("two_headings_bench",
     "matrix configuration shown to its first full paint and hidden, medians (us)\n"
     "TForm3 48071.7   the same window in 59 system controls 59873.8   ratio 0.80\n"
     "mini panel shown modally and closed, medians (us)\n"
     "TForm10 26264.6   modal dialog with a combo box and two buttons 41221.7   ratio 0.64\n",
     [("matrix configuration shown to its first full paint and hidden, medians (us): the matrix configuration window",
       "48071.7 us", "the same window in 59 system controls", "59873.8 us", "0.80"),
      ("mini panel shown modally and closed, medians (us): the mini panel", "26264.6 us",
       "modal dialog with a combo box and two buttons", "41221.7 us", "0.64")]),
    ("platform_line_first_bench",
     "32 x 32 glyph with alpha, 10000 blends a round, medians of 11 rounds\n"
     "  system AlphaBlend              4.66 us\n"
     "  AlphaBlendDC                   4.64 us   ratio 0.996\n",
     [("32 x 32 glyph with alpha, 10000 blends a round, medians of 11 rounds: our alpha blend", "4.64 us",
       "system AlphaBlend", "4.66 us", "0.996")]),
    ("platform_against_itself_bench",
     "20 characters typed, focused (median us of 15 rounds):\n"
     "  system EDIT   11955.5 us   system EDIT   11955.5 us   ratio 1.00\n"
     "  mask editor   12297.6 us   system EDIT   11955.5 us   ratio 1.03\n",
     [("20 characters typed, focused (median us of 15 rounds): mask editor", "12297.6 us", "system EDIT",
       "11955.5 us", "1.03")]),
    ("column_table_bench",
     "1,000 Up steps (median ms, 7 rounds; ours ends at 8000):\n"
     "  ours (arithmetic + EDIT text)  up-down (UDM_SETPOS32)  ratio\n"
     "      151.16                         152.87               0.99\n",
     [("1,000 Up steps (median ms, 7 rounds; ours ends at 8000): ours (arithmetic + EDIT text)", "151.16 ms",
       "up-down (UDM_SETPOS32)", "152.87 ms", "0.99")]),
    ("indented_figures_bench",
     "start-up: 20 runs each, in turn:\n"
     "  minimal window program     runs 20  median 370.8 ms  peak working set 17.0 MiB\n"
     "the console against the minimal window program\n"
     "  start-up  630.5 ms   minimal window program  370.8 ms   ratio 1.70\n",
     [("the console against the minimal window program: start-up", "630.5 ms", "minimal window program",
       "370.8 ms", "1.70")]),
]


# (benchmark, what it printed, the goal of each row in order)
GOALS = [
    ("goal_on_line_bench",
     "console windows: 24 streamed, 9 rounds\n"
     "  time          ours     642.2 ms   the same windows of system controls    1406.3 ms   ratio 0.46 (goal 2)\n"
     "  peak memory   ours      52.6 MiB  the same windows of system controls      31.2 MiB  ratio 1.69 (goal 1.5)\n",
     ["2", "1.5"]),
    ("goal_in_heading_bench",
     "One tick of the clock (median of 31 rounds of 50; goal: ratio within 1.5):\n"
     "  console status bar  5623.2 us   system status bar, SB_SETTEXT twice  2169.7 us   ratio 2.59\n",
     ["1.5"]),
    ("goal_per_measure_bench",
     "the console against a window (goal: start-up within 1.3x, peak working set within 1.5x)\n"
     "  start-up  630.5 ms   a window program  370.8 ms   ratio 1.70\n"
     "  peak working set  40.0 MiB   a window program  20.0 MiB   ratio 2.00\n"
     "the console against another (no goal: what any window costs)\n"
     "  start-up  630.5 ms   another program  315.0 ms   ratio 2.00\n",
     ["1.3", "1.5", "-"]),
]

# What a row must not say of the platform's side: a bare word that names no operation.
VAGUE = {"system", "gdi", "platform", "the platform", "that window"}


class BenchTableTest(unittest.TestCase):
    def test_rows_carry_the_goal_their_benchmark_printed(self):
        with tempfile.TemporaryDirectory() as folder:
            for name, printed, _ in GOALS:
                with open(os.path.join(folder, name + ".txt"), "w", encoding="utf-8") as f:
                    f.write("load 1.50\nstatus 0\nseconds 3\n" + printed)
            run = subprocess.run([TABLE, folder, "2026-12-14 08:00 UTC", "a machine"] + [n for n, _, _ in GOALS],
                                 capture_output=True, text=True, timeout=60)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("| Ratio | Goal | Load |", run.stdout)
        for name, _, goals in GOALS:
            with self.subTest(benchmark=name):
                rows = [line.split(" | ") for line in run.stdout.splitlines() if line.startswith("| `%s`" % name)]
                self.assertEqual([row[6] for row in rows], goals)

    def test_rows_name_both_sides_in_one_unit(self):
        with tempfile.TemporaryDirectory() as folder:
            for name, printed, _ in CASES:
                with open(os.path.join(folder, name + ".txt"), "w", encoding="utf-8") as f:
                    f.write("load 1.50\nstatus 0\nseconds 3\n" + printed)
            run = subprocess.run([TABLE, folder, "2026-12-14 08:00 UTC", "a machine, 2 of 8 cores"] +
                                 [name for name, _, _ in CASES], capture_output=True, text=True, timeout=60)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("whole", run.stdout.split("| Benchmark")[0], "the heading says what the load figures are")
        for name, _, expected in CASES:
            with self.subTest(benchmark=name):
                rows = [line.split(" | ")[1:6] for line in run.stdout.splitlines() if line.startswith("| `%s`" % name)]
                self.assertEqual([tuple(row) for row in rows], expected)

    def test_tidy_keeps_a_table_and_puts_its_rows_in_plain_words(self):
        table = ("# Performance\n\nMade by `scripts/bench` on 2026-12-14 04:22 UTC.\n\n"
                 "Machine: a machine, 2 of 8 cores. The 2 benchmarks ran for 1 min 5 s.\n\n"
                 "| Benchmark | What ours does | Ours | Platform baseline | Platform | Ratio | Load |\n"
                 "|---|---|---|---|---|---|---|\n"
                 "| `a_bench` | ten radio buttons, medians (us): opaque TcxRadioButton | 1087 | system buttons | 1284 |"
                 " 0.846 | 0.89 |\n"
                 "| `b_bench` | typed: system EDIT (median) | 11955.5 | system EDIT | - | 1.00 | 0.87 |\n"
                 "| `c_bench` | 10000 lines (median ms): (ours (Lines)) | 148.89 | system EDIT | 128.78 | 1.16 | 0.87 |\n")
        with tempfile.NamedTemporaryFile("w", suffix=".md", delete=False) as f:
            f.write(table)
        try:
            run = subprocess.run([TABLE, "--tidy", f.name], capture_output=True, text=True, timeout=60)
        finally:
            os.unlink(f.name)
        self.assertEqual(run.returncode, 0, run.stderr)
        rows = [line for line in run.stdout.splitlines() if line.startswith("| `")]
        self.assertEqual(rows, ["| `a_bench` | ten radio buttons, medians (us): opaque radio button | 1087 us | "
                                "system buttons | 1284 us | 0.846 | - | 0.89 |",
                                "| `c_bench` | 10000 lines (median ms): ours (Lines) | 148.89 ms | system EDIT | 128.78 ms | 1.16 |"
                                " - | 0.87 |"])
        self.assertIn("2026-12-14 04:22 UTC", run.stdout)
        self.assertIn("The 2 benchmarks ran for 1 min 5 s.", run.stdout)

    def test_a_run_of_some_benchmarks_keeps_the_others_rows(self):
        table = ("# Performance\n\nMade by `scripts/bench` on 2026-12-14 04:22 UTC.\n\n"
                 "Machine: a machine, 2 of 8 cores. The 2 benchmarks ran for 1 min 5 s.\n\n"
                 "| Benchmark | What ours does | Ours | What the platform does | Platform | Ratio | Load |\n"
                 "|---|---|---|---|---|---|---|\n"
                 "| `kept_bench` | fill | 943 us | GDI | 896 us | 1.053 | 1.07 |\n"
                 "| `one_line_bench` | the old row | 1 us | GDI | 2 us | 0.50 | 1.07 |\n")
        name, printed, expected = CASES[0]
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, name + ".txt"), "w", encoding="utf-8") as f:
                f.write("load 1.50\nstatus 0\nseconds 3\n" + printed)
            with open(os.path.join(folder, "performance.md"), "w", encoding="utf-8") as f:
                f.write(table)
            run = subprocess.run([TABLE, "--keep", os.path.join(folder, "performance.md"), folder,
                                  "2026-12-14 09:00 UTC", "another machine", name],
                                 capture_output=True, text=True, timeout=60)
        self.assertEqual(run.returncode, 0, run.stderr)
        rows = [line.split(" | ")[:6] for line in run.stdout.splitlines() if line.startswith("| `")]
        self.assertEqual(rows, [["| `kept_bench`", "fill", "943 us", "GDI", "896 us", "1.053"],
                                ["| `%s`" % name] + list(expected[0])])
        text = " ".join(run.stdout.split())
        self.assertIn("`%s` again on 2026-12-14 09:00 UTC (machine of that run: another machine)" % name, text)
        self.assertIn("Machine: a machine, 2 of 8 cores (the first run's)", text)

    def test_each_row_of_the_table_in_docs_gives_both_figures_in_one_unit(self):
        with open(os.path.join(ROOT, "docs", "performance.md"), encoding="utf-8") as f:
            rows = [line.strip().strip("|").split(" | ") for line in f if line.startswith("| `")]
        self.assertTrue(rows)
        figure = re.compile(r"(\d+(?:\.\d+)?) (us|ms|MiB)")
        # A table made before the Goal column came has one column fewer.
        for row in ([c.strip() for c in row] for row in rows):
            name, what, ours, baseline, platform, ratio = row[:6]
            with self.subTest(benchmark=name, what=what):
                if len(row) == 8:
                    self.assertNotIn(baseline.lower(), VAGUE, "the platform's operation is named")
                    self.assertRegex(row[6], r"^(-|\d+(\.\d+)?)$")
                mine, theirs = figure.fullmatch(ours), figure.fullmatch(platform)
                self.assertTrue(mine and theirs, "both figures with a unit")
                self.assertEqual(mine.group(2), theirs.group(2), "one unit")
                self.assertNotEqual(baseline, "-", "the platform's side is named")
                # The ratio is of these two figures, not of others the benchmark printed.
                quotient = float(mine.group(1)) / float(theirs.group(1))
                self.assertAlmostEqual(float(ratio), quotient, delta=0.01 + 0.03 * quotient)


if __name__ == "__main__":
    unittest.main()
