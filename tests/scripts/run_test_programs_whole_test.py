#!/usr/bin/env python3
"""Tests scripts/run-test-programs-whole over stand-in test programs: one that passes, one that
fails whatever the load (as a test that leaves the process changed does with its seed), and one
that fails only the first time (as a timing fault under the parallel run's load does)."""
import os
import stat
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "run-test-programs-whole")

PROGRAMS = {
    "passing_tests": 'echo "[  PASSED  ] 3 tests."\n',
    "ordered_tests": 'echo "seed $2" >> "$(dirname "$0")/../ordered.calls"\n'
                     'echo "[  FAILED  ] Suite.LeftAPortFilled (1 ms)"\nexit 1\n',
    "timing_tests": 'mark="$(dirname "$0")/../timing.ran"\n'
                    'if [ ! -e "$mark" ]; then touch "$mark"; echo "[  FAILED  ] Suite.WaitedTooLittle (9 ms)"; exit 1; fi\n'
                    'echo "[  PASSED  ] 1 test."\n',
}


def makeBuild(root, names):
    tests = os.path.join(root, "tests")
    os.makedirs(tests)
    for name in names:
        path = os.path.join(tests, name)
        with open(path, "w") as f:
            f.write("#!/bin/sh\n" + PROGRAMS[name])
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
    # Not a program: no _tests suffix.
    with open(os.path.join(tests, "notes.txt"), "w") as f:
        f.write("x")


def run(build, seed="42"):
    return subprocess.run(["bash", SCRIPT, build, seed], capture_output=True, text=True, env=dict(os.environ, JOBS="3"))


class RunTestProgramsWholeTest(unittest.TestCase):
    def test_outcomes(self):
        cases = [
            # programs, exit code, lines the output holds
            (["passing_tests"], 0, ["Running 1 test programs whole, shuffled with seed 42",
                                    "All 1 test programs pass whole (seed 42)"]),
            (["passing_tests", "timing_tests"], 0,
             ["---- timing_tests failed whole under the parallel run's load but passed alone (seed 42)",
              "[  FAILED  ] Suite.WaitedTooLittle (9 ms)",
              "All 2 test programs pass whole (seed 42); 1 only when run again alone"]),
            (["passing_tests", "ordered_tests", "timing_tests"], 1,
             ["---- ordered_tests failed whole (seed 42), in the parallel run and again alone",
              "[  FAILED  ] Suite.LeftAPortFilled (1 ms)",
              "1 of 3 test programs failed whole (seed 42)"]),
        ]
        for names, code, lines in cases:
            with self.subTest(programs=names), tempfile.TemporaryDirectory() as root:
                makeBuild(root, names)
                result = run(root)
                self.assertEqual(result.returncode, code, result.stdout + result.stderr)
                for line in lines:
                    self.assertIn(line, result.stdout)
                if "ordered_tests" in names:
                    with open(os.path.join(root, "ordered.calls")) as f:
                        self.assertEqual(f.read().split("\n")[:-1], ["seed --gtest_random_seed=42"] * 2,
                                         "run again with the same seed")
                    self.assertTrue(os.path.exists(os.path.join(root, "whole-program-logs", "ordered_tests.log")))
                if "timing_tests" in names:
                    self.assertTrue(os.path.exists(
                        os.path.join(root, "whole-program-logs", "timing_tests.parallel.log")), "its first log is kept")
                self.assertFalse(os.path.exists(os.path.join(root, "whole-program-logs", "passing_tests.log")))

    def test_a_build_without_programs_is_refused(self):
        with tempfile.TemporaryDirectory() as root:
            makeBuild(root, [])
            result = run(root)
            self.assertEqual(result.returncode, 1)
            self.assertIn("no test programs", result.stderr)


if __name__ == "__main__":
    unittest.main()
