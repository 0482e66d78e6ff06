#!/usr/bin/env python3
"""Tests scripts/check-names: what counts as a definition in which namespace, and whole runs
over a small fixture tree."""
import importlib.machinery
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "check-names")
FIXTURE = os.path.join(HERE, "names_fixture")

sys.dont_write_bytecode = True
_loader = importlib.machinery.SourceFileLoader("check_names", SCRIPT)
names = importlib.util.module_from_spec(importlib.util.spec_from_loader("check_names", _loader))
_loader.exec_module(names)

# Every line the fixture must produce, in order: each duplicate once (not the allow-listed
# one, nor the same names in files' anonymous namespaces or classes), then each name defined
# in several namespaces once (not the accepted homonym), then the stale list entries.
FIXTURE_REPORT = [
    "app/base/text_a.cpp:14: orvane::base::Helper is defined 2 times in one namespace:"
    " also app/base/text_b.cpp:21",
    "app/common/sky/core/sky_drag_solver.h:10: orvane::common::SkyDirection is defined 2 times"
    " in one namespace: also app/common/sky/sky_appearance.h:8",
    "app/platform/core/callbacks.h:7: orvane::platform::Callback is defined 2 times in one namespace:"
    " also app/platform/ui/ui_callbacks.h:7",
    "app/astronomy/engine/zoned_date_time.h:5: ZonedDateTime is defined in 2 namespaces (orvane::astro,"
    " orvane::base): also app/astronomy/engine/zoned_date_time.h:18, app/base/zoned_date_time.h:5",
    "app/astronomy/engine/zoned_date_time.h:10: Clock is defined in 2 namespaces (orvane::astro, orvane::base):"
    " also app/base/zoned_date_time.h:12",
    "scripts/names-allow.txt:3: stale allow-list entry: remove it: orvane::common::SkyLook  # merged already",
    "scripts/names-homonyms.txt:3: stale homonym entry: remove it: Gadget*  # no longer in several namespaces",
]


def run(root, *options):
    done = subprocess.run([sys.executable, SCRIPT, "--root", root, *options],
                          capture_output=True, text=True, check=False)
    return done.returncode, done.stdout.splitlines()


def found(source):
    return [f"{ns}::{name}" if ns else name for ns, name, _ in names.definitions(source)]


class DefinitionsTest(unittest.TestCase):
    def test_definitions_and_their_namespaces(self):
        cases = [  # source, the names it defines
            ("namespace a::b { struct S {}; class C final : public B<int> {}; union U { int i; }; }",
             ["a::b::S", "a::b::C", "a::b::U"]),
            ("namespace a { enum class E : std::uint8_t { x }; enum P { y }; using F = int(*)(int); }",
             ["a::E", "a::P", "a::F"]),
            ("namespace a::inline t { struct S {}; }", ["a::S"]),
            ("namespace a { inline namespace v1 { struct S {}; } }", ["a::S"]),
            ("namespace a { namespace b { struct S {}; } struct T {}; }", ["a::b::S", "a::T"]),
            ("namespace a { template <class T, typename U = void> struct Box { T t; }; }", ["a::Box"]),
            ("namespace a { template <class T> using Ptr = T*; }", ["a::Ptr"]),
            ('extern "C" { struct pc_item { int x; }; }', ["pc_item"]),
            ("struct [[nodiscard]] alignas(8) Global {};", ["Global"]),
            ("namespace a { class S; enum class E : int; struct T* make(); void f(struct U* u); }", []),
            ("namespace a { struct S { enum class E {}; using V = int; struct In {}; }; }", ["a::S"]),
            ("namespace a { void f() { struct Local {}; using L = int; } }", []),
            ("namespace a { namespace { struct Hidden {}; } }", []),
            ("template <> struct std::hash<a::S> { int x; };", []),
            ("namespace std { template <> struct hash<a::S> {}; }", []),
            ("namespace a { struct Outer::Inner {}; using namespace std; using std::string; }", []),
            ("namespace fs = std::filesystem; namespace a { struct S {}; }", ["a::S"]),
            # Comments, literals and directives hide what looks like a definition, and a brace
            # in a literal never opens a scope.
            ('// struct A {}\n/* struct B {} */\n#define C struct D {\nconst char* e = "struct E {";\n'
             "char f = '{'; int g = 1'000; const char* h = R\"(}})\";\nstruct Real {};", ["Real"]),
        ]
        for source, expected in cases:
            with self.subTest(source):
                self.assertEqual(found(source), expected)

    def test_lines_count_every_line_skipped(self):
        source = '#define X \\\n  1\n/*\n\n*/ const char* s = R"(\n)";\nstruct S {};\n'
        self.assertEqual(names.definitions(source), [("", "S", 7)])


class FixtureRunTest(unittest.TestCase):
    def setUp(self):
        self.root = os.path.join(tempfile.mkdtemp(), "tree")
        shutil.copytree(FIXTURE, self.root)
        self.allow = os.path.join(self.root, "scripts", "names-allow.txt")

    def tearDown(self):
        shutil.rmtree(os.path.dirname(self.root))

    def test_fixture_reports_each_duplicate_once(self):
        self.assertEqual(run(FIXTURE), (1, FIXTURE_REPORT))

    def test_allow_list_silences_only_its_names(self):
        with open(self.allow, "w", encoding="utf-8") as f:
            f.write("orvane::base::ZonedDateTime  # being merged\n"
                    "orvane::base::Helper  # both files go\n"
                    "orvane::platform::Callback no reason\n")
        code, report = run(self.root)
        self.assertEqual(code, 1)
        self.assertEqual(report, FIXTURE_REPORT[1:5] + [
                                  "scripts/names-allow.txt:3: not `<namespace>::<Name>  # why`:"
                                  " orvane::platform::Callback no reason", FIXTURE_REPORT[6]])

    def test_accepted_homonyms_silence_only_their_names(self):
        with open(os.path.join(self.root, "scripts", "names-homonyms.txt"), "w", encoding="utf-8") as f:
            f.write("Zoned*  # a family by pattern\n"
                    "Callback  # both callbacks\n"
                    "Clock no reason\n")
        code, report = run(self.root)
        self.assertEqual(code, 1)
        self.assertEqual(report, FIXTURE_REPORT[:3] + [FIXTURE_REPORT[4], FIXTURE_REPORT[5],
                                                       "scripts/names-homonyms.txt:3: not `<Name>  # why`:"
                                                       " Clock no reason"])

    def test_a_clean_tree_passes_and_lists_its_definitions(self):
        for name in ("app/base/text_b.cpp", "app/common/sky/sky_appearance.h", "app/platform/ui/ui_callbacks.h",
                     "scripts/names-allow.txt"):
            os.remove(os.path.join(self.root, name))
        with open(self.allow, "w", encoding="utf-8") as f:
            f.write("orvane::base::ZonedDateTime  # being merged\n")
        with open(os.path.join(self.root, "scripts", "names-homonyms.txt"), "w", encoding="utf-8") as f:
            f.write("ZonedDateTime  # the engine's time scales and the calendar's date-time\n"
                    "Clock  # the engine's and the calendar's\n")
        self.assertEqual(run(self.root), (0, []))
        code, listed = run(self.root, "--list")
        self.assertEqual(code, 0)
        self.assertIn("app/common/sky/core/sky_drag_solver.h:15 orvane::common::BodyPosition", listed)
        self.assertIn("camera_plugin/include/camera.h:7 pc_camera", listed)


if __name__ == "__main__":
    unittest.main()
