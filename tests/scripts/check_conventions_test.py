#!/usr/bin/env python3
"""Tests scripts/check-conventions: what each rule counts, on both sides of its boundary, and whole
runs with the allow-list over small trees planted in a temporary folder."""
import importlib.machinery
import importlib.util
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "check-conventions")

sys.dont_write_bytecode = True
_loader = importlib.machinery.SourceFileLoader("check_conventions", SCRIPT)
checker = importlib.util.module_from_spec(importlib.util.spec_from_loader("check_conventions", _loader))
_loader.exec_module(checker)

CATALOGUE = {"action_cancel": "Cancel", "sky_tonight": "Tonight", "title": "Title"}


def pure_virtuals(count):
    return "".join(f"  virtual QCoro::Task<> step{i}() = 0;\n" for i in range(count))


class TreeTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.plant({"app/l10n/data/cards/en.json": json.dumps(CATALOGUE)})

    def tearDown(self):
        shutil.rmtree(self.root)

    def plant(self, files):
        for name, text in files.items():
            path = os.path.join(self.root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)

    def cases(self, files):
        self.plant(files)
        return sorted((rule, relfile, line) for rule, relfile, line, _ in checker.scan(self.root))

    def run_check(self, *options):
        done = subprocess.run([sys.executable, SCRIPT, "--root", self.root, *options],
                              capture_output=True, text=True, check=False)
        return done.returncode, done.stdout.splitlines()


class RulesTest(TreeTest):
    def test_each_rule_on_both_sides_of_its_boundary(self):
        cases = [  # files planted, the cases found as (rule, file, line)
            # A literal key outside the message code; not inside it, nor in a comment, a directive,
            # a one-word key or a key that is only part of a literal.
            ({"app/weather/forecast_page.cpp": 'auto a = viewMessage(this, "action_cancel");\n'
                                               'auto b = ready ? "sky_tonight" : u8"action_cancel";\n'},
             [("message-key", "app/weather/forecast_page.cpp", 1), ("message-key", "app/weather/forecast_page.cpp", 2),
              ("message-key", "app/weather/forecast_page.cpp", 2)]),
            ({"app/common/l10n/view_message.cpp": 'auto a = messages.message("action_cancel");\n',
              "app/l10n/generated/cards_messages.h": 'std::string c() const { return m.message("action_cancel"); }\n',
              "app/weather/notes.cpp": '// viewMessage(this, "action_cancel")\n#define K "action_cancel"\n'
                                       'auto t = json.value("title"); auto s = "sky_tonight_";\n'}, []),
            ({"app/weather/forecast_source.h": "FetchResult<Forecast> fetch();\n"
                                               "// FetchResult<Old>\nstruct MyFetchResults {};\n"},
             [("fetch-result", "app/weather/forecast_source.h", 1)]),
            ({"app/community/feedback_requests.cpp": 'h.emplace_back("X-Parse-Session-Token", t);\n'
                                                     'h.emplace_back("x-parse-rest-api-key", k);\n'
                                                     'h.emplace_back("X-Parse-Installation-Id", i);\n',
              "app/common/backend/backend_rest_client.cpp": 'h.emplace_back("X-Parse-Session-Token", t);\n'},
             [("backend-header", "app/community/feedback_requests.cpp", 1),
              ("backend-header", "app/community/feedback_requests.cpp", 2)]),
            # Exactly 7 pure virtuals pass (a nested class's and a defaulted one's are not the
            # interface's); an implementation outside drivers/ fails, also one deriving from another.
            ({"app/equipment/focusers/focuser_driver.h":
              "class FocuserDriver {\n public:\n  struct Step { virtual void go() = 0; };\n" + pure_virtuals(7)
              + "  virtual int count() const { return 0; }\n  int limit = 0;\n};\n",
              "app/equipment/focusers/drivers/serial_focuser_driver.h":
              "class SerialFocuserDriver : public FocuserDriver {};\n",
              "app/equipment/focusers/usb_focuser.h":
              "class UsbFocuser final : public equipment::FocuserDriver {};\nclass Wired : public UsbFocuser {};\n"
              "class Helper : public std::vector<int> {};\n"},
             [("driver-folder", "app/equipment/focusers/usb_focuser.h", 1),
              ("driver-folder", "app/equipment/focusers/usb_focuser.h", 2)]),
            ({"app/equipment/mount/mount_driver.h": "class MountDriver {\n" + pure_virtuals(8) + "};\n"},
             [("driver-size", "app/equipment/mount/mount_driver.h", 1)] * 8),
            ({"app/map/state/home_map_controller.h": "class A { static A& instance(); };\n"
                                                     "class B { static map::B* instance(); };\n"
                                                     "class C { static const C &instance() { return c; } };\n"
                                                     "class D { D& instance(); static D& instanceFor(int); };\n"
                                                     "auto& a = A::instance();\nstatic A& x = A::instance();\n"},
             [("singleton", "app/map/state/home_map_controller.h", line) for line in (1, 2, 3)]),
            # A co_return naming a member, a sub-object, an element or a dereference; not a plain
            # local, a call, a braced list, an expression, or one that says copy or move.
            ({"app/weather/forecast_cache.cpp": "co_return cached_;\nco_return found->second;\n"
                                                "co_return entry.value.list;\nco_return rows[index];\n"
                                                "co_return *stored;\nco_return this->last;\n"
                                                "co_return forecast;\nco_return load(key);\nco_return {};\n"
                                                "co_return *seen > 0;\nco_return a.size();\n"
                                                "co_return std::as_const(found->second);\n"
                                                "co_return std::move(result.body);\nco_return;\n"},
             [("co-return-lvalue", "app/weather/forecast_cache.cpp", line) for line in (1, 2, 3, 4, 5, 6)]),
        ]
        for files, expected in cases:
            with self.subTest(sorted(files)):
                self.tearDown()
                self.setUp()
                self.assertEqual(self.cases(files), sorted(expected))

    def test_literals_and_lines_through_what_is_hidden(self):
        code, literals = checker.tokenize('#define X \\\n  "a_b"\n/* "c_d"\n*/ int n = 1\'000; char q = \'"\';\n'
                                          'auto r = R"x(raw "e_f")x"; auto s = "g\\"h";\n')
        self.assertEqual([(checker.line_of(code, offset), text) for offset, text in literals],
                         [(5, 'raw "e_f"'), (5, 'g\\"h')])
        self.assertNotIn("a_b", code)
        self.assertNotIn("c_d", code)


class RunTest(TreeTest):
    PLANTED = {
        "app/weather/forecast_page.cpp": 'auto a = viewMessage(this, "action_cancel");\n',
        "app/map/state/home_map_controller.h": "class A { static A& instance(); };\n",
    }

    def allow(self, *lines):
        self.plant({"scripts/conventions-allow.txt": "# why\n" + "".join(line + "\n" for line in lines)})

    def test_each_unlisted_case_fails_with_its_line_and_advice(self):
        self.plant(self.PLANTED)
        self.plant({"app/equipment/mount/mount_driver.h": "class MountDriver {\n" + pure_virtuals(8) + "};\n"})
        self.assertEqual(self.run_check(), (1, [
            "app/equipment/mount/mount_driver.h:1: driver-size: driver interface MountDriver has 8 pure virtuals: "
            + checker.ADVICE["driver-size"],
            "app/map/state/home_map_controller.h:1: singleton: a singleton instance(): " + checker.ADVICE["singleton"],
            'app/weather/forecast_page.cpp:1: message-key: "action_cancel" is a literal message key: '
            + checker.ADVICE["message-key"]]))

    def test_a_listed_file_keeps_at_most_its_count(self):
        self.plant(self.PLANTED)
        self.allow("message-key app/weather/forecast_page.cpp:1", "singleton app/map/state/home_map_controller.h")
        self.assertEqual(self.run_check(), (0, []))
        self.plant({"app/weather/forecast_page.cpp": 'auto a = viewMessage(this, "action_cancel");\n'
                                                     'auto b = viewMessage(this, "sky_tonight");\n'})
        self.assertEqual(self.run_check(), (1, [
            "app/weather/forecast_page.cpp: message-key: 2 cases where scripts/conventions-allow.txt:2 keeps 1: "
            + checker.ADVICE["message-key"]]))

    def test_the_list_only_shrinks(self):
        self.plant(self.PLANTED)
        self.allow("message-key app/weather/forecast_page.cpp:2", "singleton app/map/state/home_map_controller.h:1",
                   "fetch-result app/weather/forecast_source.h:3", "singleton app/map/gone.h:1",
                   "everything app/weather/forecast_page.cpp:1", "singleton app/map/state/home_map_controller.h:0",
                   "singleton app/map/state/home_map_controller.h")
        code, report = self.run_check()
        self.assertEqual(code, 1)
        self.assertEqual(report, [
            "scripts/conventions-allow.txt:6: not `<rule> <file>:<count>` with a rule of "
            + ", ".join(checker.RULES) + ": everything app/weather/forecast_page.cpp:1",
            "scripts/conventions-allow.txt:7: not `<rule> <file>:<count>` with a rule of "
            + ", ".join(checker.RULES) + ": singleton app/map/state/home_map_controller.h:0",
            "scripts/conventions-allow.txt:8: listed twice: singleton app/map/state/home_map_controller.h",
            "scripts/conventions-allow.txt:2: message-key app/weather/forecast_page.cpp: 1 cases left:"
            " lower the entry to `message-key app/weather/forecast_page.cpp:1`",
            "scripts/conventions-allow.txt:4: fetch-result app/weather/forecast_source.h:"
            " no case left: remove the entry",
            "scripts/conventions-allow.txt:5: singleton app/map/gone.h: no case left: remove the entry"])

    def test_seed_lists_todays_cases_sorted_and_the_tree_then_passes(self):
        self.plant(self.PLANTED)
        self.plant({"app/equipment/mount/mount_driver.h": "class MountDriver {\n" + pure_virtuals(9) + "};\n"})
        code, report = self.run_check("--seed")
        self.assertEqual(code, 0)
        self.assertIn("driver-size: 9 in 1 files", report)
        with open(os.path.join(self.root, "scripts/conventions-allow.txt"), encoding="utf-8") as f:
            entries = [line.strip() for line in f if not line.startswith("#")]
        self.assertEqual(entries, ["driver-size app/equipment/mount/mount_driver.h:9",
                                   "message-key app/weather/forecast_page.cpp:1",
                                   "singleton app/map/state/home_map_controller.h:1"])
        self.assertEqual(self.run_check(), (0, []))
        # A tenth pure virtual in the listed interface fails.
        self.plant({"app/equipment/mount/mount_driver.h": "class MountDriver {\n" + pure_virtuals(10) + "};\n"})
        self.assertEqual(self.run_check()[0], 1)


if __name__ == "__main__":
    unittest.main()
