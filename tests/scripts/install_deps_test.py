#!/usr/bin/env python3
"""Tests scripts/install-deps.sh without touching the machine: dpkg-query, apt-get and npm are
stand-ins that record what the script asks of them, in a copy of the script's folder layout."""
import os
import shutil
import subprocess
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.join(HERE, "..", "..")
SCRIPT = os.path.join(REPO, "scripts", "install-deps.sh")

TEST_ONLY = {"libgtest-dev", "libgmock-dev", "libbenchmark-dev", "libtiff-dev", "liberfa-dev", "libnova-dev", "libical-dev", "libzbar-dev", "postgresql"}
APP = {"clang-16", "cmake", "ninja-build", "qt6-base-dev", "qt6-webengine-dev", "xvfb", "fonts-noto-cjk"}


class InstallDepsTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)
        os.makedirs(os.path.join(self.root, "scripts"))
        shutil.copy(SCRIPT, os.path.join(self.root, "scripts", "install-deps.sh"))
        for folder in ("assets/web/leaflet", "tests/support/backend"):
            os.makedirs(os.path.join(self.root, folder))
            with open(os.path.join(self.root, folder, "package-lock.json"), "w") as lock:
                lock.write("{}\n")
        self.bin = os.path.join(self.root, "bin")
        os.makedirs(self.bin)
        self.record = os.path.join(self.root, "calls.log")
        self.stub("apt-get", 'echo "apt-get $*" >> "$RECORD"')
        self.stub("sudo", '"$@"')
        self.stub("npm", 'echo "npm $* in ${PWD#$ROOT/}" >> "$RECORD"; mkdir -p node_modules')
        self.installed(False)

    def stub(self, name, body):
        path = os.path.join(self.bin, name)
        with open(path, "w") as script:
            script.write("#!/bin/sh\n" + body + "\n")
        os.chmod(path, 0o755)

    def installed(self, everything):
        self.stub("dpkg-query", "echo 'install ok installed'" if everything else "exit 1")

    def run_script(self, *args):
        env = dict(os.environ, PATH=self.bin + os.pathsep + os.environ["PATH"], RECORD=self.record, ROOT=self.root)
        done = subprocess.run(["bash", os.path.join(self.root, "scripts", "install-deps.sh"), *args],
                              capture_output=True, text=True, env=env, check=False)
        calls = []
        if os.path.exists(self.record):
            with open(self.record) as recorded:
                calls = recorded.read().splitlines()
            os.remove(self.record)
        return done, calls

    @staticmethod
    def apt_packages(calls):
        installs = [call.split() for call in calls if call.startswith("apt-get install")]
        return {word for words in installs for word in words[2:] if not word.startswith("-")}

    def test_the_app_gets_its_packages_and_the_tests_add_theirs(self):
        done, calls = self.run_script()
        self.assertEqual(done.returncode, 0, done.stderr)
        app = self.apt_packages(calls)
        self.assertTrue(APP <= app, APP - app)
        self.assertFalse(TEST_ONLY & app, "the app installs nothing only the tests need")
        self.assertEqual([c for c in calls if c.startswith("npm")],
                         ["npm ci --ignore-scripts --no-audit --no-fund --loglevel=error in assets/web/leaflet"])
        self.assertIn("Installing", done.stdout)

        shutil.rmtree(os.path.join(self.root, "assets/web/leaflet/node_modules"))
        done, calls = self.run_script("--tests")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(self.apt_packages(calls), app | TEST_ONLY)
        self.assertEqual(sorted(c.rsplit(" in ", 1)[1] for c in calls if c.startswith("npm")),
                         ["assets/web/leaflet", "tests/support/backend"])

    def test_nothing_missing_touches_neither_apt_nor_npm_and_says_so(self):
        self.run_script("--tests")
        self.installed(True)
        done, calls = self.run_script("--tests")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(calls, [], "stamps of the same lockfiles and installed packages: nothing to do")
        self.assertIn("The Debian packages are installed.", done.stdout)

    def test_a_failed_install_stops_the_set_up(self):
        self.stub("apt-get", 'echo "apt-get $*" >> "$RECORD"; [ "$1" != install ]')
        done, calls = self.run_script()
        self.assertNotEqual(done.returncode, 0, "a failed apt-get install fails the set-up")
        self.assertFalse([c for c in calls if c.startswith("npm")], "nothing after the failed step runs")

        self.installed(True)
        self.stub("npm", 'mkdir -p node_modules; exit 1')
        done, _ = self.run_script()
        self.assertNotEqual(done.returncode, 0, "a failed npm ci fails the set-up")
        self.assertFalse(os.path.exists(os.path.join(self.root, "assets/web/leaflet/node_modules/.installed-lock.sha256")),
                         "no stamp for an install that failed")

    def test_an_unknown_option_stops_with_the_usage(self):
        done, calls = self.run_script("--everything")
        self.assertEqual(done.returncode, 2)
        self.assertIn("usage:", done.stderr)
        self.assertEqual(calls, [])

    def test_the_entry_scripts_ask_for_what_they_need(self):
        def install_line(name):
            with open(os.path.join(REPO, name)) as script:
                return [line.strip() for line in script if "scripts/install-deps.sh" in line and
                        not line.lstrip().startswith(("#", "echo"))]
        self.assertEqual(install_line("run.sh"), ["./scripts/install-deps.sh"])
        self.assertEqual(install_line("test.sh"), ["./scripts/install-deps.sh --tests"])
        self.assertEqual(install_line("bench.sh"), ["./scripts/install-deps.sh --tests"])


if __name__ == "__main__":
    unittest.main()
