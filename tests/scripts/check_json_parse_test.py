#!/usr/bin/env python3
"""Tests scripts/check-json-parse: which names are JSON types, what counts as a direct read,
and whole runs over a small fixture tree."""
import importlib.machinery
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "check-json-parse")
FIXTURE = os.path.join(HERE, "json_parse_fixture")

sys.dont_write_bytecode = True
_loader = importlib.machinery.SourceFileLoader("check_json_parse", SCRIPT)
checker = importlib.util.module_from_spec(importlib.util.spec_from_loader("check_json_parse", _loader))
_loader.exec_module(checker)

ADVICE = " reads JSON without the nesting limit: use base::parseJson or base::parseJsonOrDiscarded (base/json_parse.h)"
# Every line the fixture must produce, in order: each direct read once, nothing for the entry
# file, comments, literals, other types' parse or a template's closing ">>".
FIXTURE_REPORT = [
    "app/user_data/sync/sync_reply.cpp:18: Json::parse" + ADVICE,
    "app/user_data/sync/sync_reply.cpp:23: nlohmann::json::from_cbor" + ADVICE,
    "app/user_data/sync/sync_reply.cpp:26: nlohmann::ordered_json::accept" + ADVICE,
    "app/user_data/sync/sync_reply.cpp:30: >> value" + ADVICE,
    'app/user_data/sync/sync_reply.cpp:37: ""_json literal' + ADVICE,
    "host/channel_message.cpp:6: json::parse" + ADVICE,
    "fuzz/backend_reply/backend_reply_fuzz.cpp:8: orvane::common::BackendJson::parse" + ADVICE,
]


def run(root):
    done = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True, check=False)
    return done.returncode, done.stdout.splitlines()


def reads(source, names=None):
    names = checker.json_type_names([checker.visible(source)]) if names is None else names
    return [what for _, what in checker.direct_reads(checker.visible(source), names)]


class NamesTest(unittest.TestCase):
    def test_aliases_of_nlohmanns_types_and_of_each_other(self):
        texts = [
            "namespace a { using BackendJson = nlohmann::ordered_json; }",
            "using Json = common::BackendJson; typedef nlohmann::json Legacy;",
            "using Basic = nlohmann::basic_json<std::map, std::vector, std::string>;",
            # Not JSON: another library's basic_json, any other type, an alias in a comment.
            "using Other = other::basic_json<int>; using Text = std::string; // using Hidden = nlohmann::json;",
        ]
        names = checker.json_type_names(checker.visible(text) for text in texts)
        self.assertEqual(names - checker.NLOHMANN_TYPES, {"BackendJson", "Json", "Legacy", "Basic"})


class ReadsTest(unittest.TestCase):
    def test_direct_reads_and_what_is_none(self):
        cases = [  # source, the reads it makes
            ("auto v = nlohmann::json::parse(text);", ["nlohmann::json::parse"]),
            ("auto v = nlohmann::basic_json<>::parse(text);", ["nlohmann::basic_json::parse"]),
            ("auto v = nlohmann::json :: parse (text, nullptr, false);", ["nlohmann::json::parse"]),
            ("using Json = nlohmann::json; Json::sax_parse(t, &s); Json::from_msgpack(b);",
             ["Json::sax_parse", "Json::from_msgpack"]),
            ("auto b = nlohmann::json::from_bson(x) ; auto u = nlohmann::json::from_ubjson(x);",
             ["nlohmann::json::from_bson", "nlohmann::json::from_ubjson"]),
            ('auto v = "[1]"_json;', ['""_json literal']),
            ("nlohmann::json v; std::cin >> v;", [">> v"]),
            ("nlohmann::json v; read(in) >> v;", [">> v"]),
            # None: the entry, another type's parse, a parse_error, a shift, a template's ">>".
            ("auto v = base::parseJson<nlohmann::ordered_json>(text);", []),
            ("auto t = base::DateTime::parse(text); auto n = Version::parse(text);", []),
            ("catch (const nlohmann::json::parse_error& e) {}", []),
            ("int bits = mask >> 2; std::vector<std::vector<nlohmann::json>> v;", []),
            ("nlohmann::json v; std::map<int, std::vector<int>> v2; std::vector<std::vector<int>>v;", []),
            # Comments, literals and directives hide what looks like a read.
            ('// json::parse(a)\n/* json::parse(b) */\n#define READ(x) json::parse(x)\n'
             'const char* s = "json::parse(c)"; const char* r = R"(json::parse(d))"; char q = \'"\';', []),
        ]
        for source, expected in cases:
            with self.subTest(source):
                self.assertEqual(reads(source), expected)

    def test_lines_count_every_line_hidden(self):
        source = '#define X \\\n  1\n/*\n\n*/ const char* s = R"(\n)"; int n = 1\'000;\nauto v = json::parse(s);\n'
        self.assertEqual(checker.direct_reads(checker.visible(source), checker.NLOHMANN_TYPES),
                         [(7, "json::parse")])


class FixtureRunTest(unittest.TestCase):
    def setUp(self):
        self.root = os.path.join(tempfile.mkdtemp(), "tree")
        shutil.copytree(FIXTURE, self.root)

    def tearDown(self):
        shutil.rmtree(os.path.dirname(self.root))

    def test_fixture_reports_each_direct_read_once(self):
        self.assertEqual(run(FIXTURE), (1, FIXTURE_REPORT))

    def test_only_the_entry_file_may_read_directly(self):
        shutil.copy(os.path.join(self.root, "app/base/json_parse.cpp"), os.path.join(self.root, "app/base/copy.cpp"))
        code, report = run(self.root)
        self.assertEqual(code, 1)
        self.assertEqual(report[0], "app/base/copy.cpp:10: Json::sax_parse" + ADVICE)

    def test_a_tree_that_reads_through_the_entry_passes(self):
        for name in ("app/user_data/sync/sync_reply.cpp", "host/channel_message.cpp",
                     "fuzz/backend_reply/backend_reply_fuzz.cpp"):
            os.remove(os.path.join(self.root, name))
        self.assertEqual(run(self.root), (0, []))


if __name__ == "__main__":
    unittest.main()
