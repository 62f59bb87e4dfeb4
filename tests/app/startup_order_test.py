#!/usr/bin/env python3
"""The console's start-up functions lie in the code gathered at the front of its image.

  startup_order_test.py NM PROGRAM_DEBUG_FILE STARTUP_ORDER_LIST

The link names each listed function's section before the rest of the code
(cmake/VamireStartupOrder.cmake) and marks the end of what it gathered with
__vamire_startup_code_end. Two kinds of function are easily missed there,
because the name the start ran is not the name of the function's section: a
constructor or destructor the start entered by its complete-object name (C1,
D1), which is often only a second name in the base-object one's section, and a
unit's static constructor, which the compiler files under ".text.startup.".
Each of those that the program has must lie before the mark, and most of the
listed names must still be the program's (a stale list gathers little). Names from the
toolchain's own libraries (std::, the C runtime) are left out: they come without
a section of their own and cannot be gathered.
"""
import re
import subprocess
import sys


def main(nm, program, order):
    listed = [line.strip() for line in open(order, encoding="utf-8")
              if line.strip() and not line.startswith("#")]
    addresses = {}
    for row in subprocess.run([nm, "--defined-only", program], capture_output=True, text=True,
                              check=True).stdout.splitlines():
        fields = row.split()
        if len(fields) == 3:
            addresses.setdefault(fields[2], int(fields[0], 16))
            # An i686 symbol carries the C prefix "_" (and a stdcall "@N"); the list has neither.
            if fields[2].startswith("_"):
                addresses.setdefault(re.sub(r"@\d+$", "", fields[2][1:]), int(fields[0], 16))
    end = addresses.get("__vamire_startup_code_end")
    if end is None:
        print("FAIL: the program has no __vamire_startup_code_end: its start-up code is not gathered")
        return 1
    ours = re.compile(r"^(_GLOBAL__sub_I_|_ZN(?!S)\S*[CD]1E)")
    checked = [name for name in listed if ours.match(name) and name in addresses]
    outside = [name for name in checked if addresses[name] >= end]
    for name in outside[:20]:
        print(f"FAIL: {name} lies at {addresses[name]:#x}, after the gathered code (ends {end:#x})")
    if len(outside) > 20:
        print(f"FAIL: and {len(outside) - 20} more")
    if len(checked) < 50:
        print(f"FAIL: only {len(checked)} constructors, destructors and static constructors in the list were found")
        outside.append("too few")
    # Renamed and removed functions leave names that gather nothing, and the code
    # that replaced them lies all over the image again: with a sixth of the list
    # gone a start kept 910 pages of code resident, 558 with the list written again.
    found = sum(1 for name in listed if name in addresses)
    if found < 0.9 * len(listed):
        print(f"FAIL: only {found} of the {len(listed)} listed functions are in the program: "
              f"the list is stale, write it again with scripts/startup-order")
        outside.append("stale")
    print(f"{len(checked) - len(outside)} passed, {len(outside)} failed")
    return 1 if outside else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
