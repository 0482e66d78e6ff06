#!/usr/bin/env python3
"""Tests tools/l10n: how message texts are read, checked and written for the run-time
formatter, and the C++ literals and names the generator writes."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "l10n"))
import editor_catalog  # noqa: E402
import generate  # noqa: E402
import icu_pattern  # noqa: E402


def runtime(text, counted=()):
    return icu_pattern.runtime_pattern(icu_pattern.parse(text), set(counted))


class ReadingPatterns(unittest.TestCase):
    def test_placeholders_in_order_of_first_use_with_their_kind(self):
        nodes = icu_pattern.parse("{name} has {count, plural, one{# plan} other{{count} plans in {where}}}")
        self.assertEqual(icu_pattern.placeholders(nodes),
                         {"name": "text", "count": "plural", "where": "text"})

    def test_apostrophes_quote_only_syntax_characters(self):
        cases = [
            ("It's {x}", "It's "),
            ("l''{x}", "l'"),
            ("'{'literal'}' {x}", "{literal} "),
            ("a '{x}' b {y}", "a {x} b "),
        ]
        for text, literal in cases:
            with self.subTest(text=text):
                self.assertEqual(icu_pattern.parse(text)[0], icu_pattern.Text(literal))

    def test_rejected_patterns(self):
        for text in ["{x", "x}", "{count, plural, one{#}}", "{count, plural, lots{#} other{#}}",
                     "{count, number}", "{count, plural, offset:1 other{#}}", "{a__b}",
                     "{count, plural, one{a} one{b} other{c}}", "{x, select, a{1}}"]:
            with self.subTest(text=text):
                with self.assertRaises(icu_pattern.PatternError):
                    icu_pattern.parse(text)

    def test_a_hash_counts_only_directly_inside_a_plural(self):
        nodes = icu_pattern.parse("#{n, plural, other{# {k, select, a{#} other{x}}}}")
        self.assertEqual(nodes[0], icu_pattern.Text("#"))
        branch = nodes[1].branches[0][1]
        self.assertEqual(branch[0], icu_pattern.Pound())
        self.assertEqual(branch[2].branches[0][1], [icu_pattern.Text("#")])


class RuntimePatterns(unittest.TestCase):
    def test_counts_are_shown_through_their_digits_and_exact_forms_are_added(self):
        self.assertEqual(
            runtime("{count, plural, zero{none} one{# plan} other{{count} plans}}", ["count"]),
            "{count, plural, =0{none} =1{{count__text} plan} zero{none} one{{count__text} plan} "
            "other{{count__text} plans}}")

    def test_a_given_exact_form_is_kept_as_it_is(self):
        self.assertEqual(runtime("{n, plural, =1{just one} one{# one} other{#}}", ["n"]),
                         "{n, plural, =1{just one} one{{n__text} one} other{{n__text}}}")

    def test_literal_text_is_quoted_back(self):
        cases = [
            ("It's {x}", "It''s {x}"),
            ("'{'{x}'}'", "'{'{x}'}'"),
            ("a ''{x}", "a ''{x}"),
            ("'{''}' ok {x}", "'{''}' ok {x}"),
            ("{n, plural, other{'#' is #}}", "{n, plural, other{'#' is {n__text}}}"),
            ("{k, select, a{# '{}'} other{x}}", "{k, select, a{# '{}'} other{x}}"),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                written = runtime(text, ["n"])
                self.assertEqual(written, expected)
                readable = written.replace("n__text", "n")
                self.assertEqual(literals(icu_pattern.parse(readable)), literals(icu_pattern.parse(text)))


def literals(nodes):
    out = []
    for node in nodes:
        if isinstance(node, icu_pattern.Text):
            out.append(node.text)
        elif isinstance(node, icu_pattern.Choice):
            for _, branch in node.branches:
                out.extend(literals(branch))
    return out


class GeneratedSource(unittest.TestCase):
    def test_cpp_strings_escape_what_the_compiler_or_the_reader_would_miss(self):
        self.assertEqual(generate.cpp_string('say "hi"\\\n'), '"say \\"hi\\"\\\\\\n"')
        self.assertEqual(generate.cpp_string("\u200fשלום"), '"\\u200Fשלום"')
        self.assertEqual(generate.cpp_string("a\tb"), '"a\\011b"')

    def test_accessor_names(self):
        self.assertEqual(generate.camel("save_shot_shots"), "saveShotShots")
        self.assertEqual(generate.camel("plan_priority_1"), "planPriority1")
        self.assertEqual(generate.camel("default"), "defaultText")

    def test_a_translation_must_keep_the_english_placeholders(self):
        message = generate.Message("k", "{count, plural, one{# plan} other{# plans}}", {})
        message.add("de", "{count, plural, one{# Plan} other{# Pläne}}")
        with self.assertRaises(generate.DataError):
            message.add("fr", "{n, plural, one{# plan} other{# plans}}")
        constant = generate.Message("c", "Plain", {})
        with self.assertRaises(generate.DataError):
            constant.add("fr", "Plain {x}")
        constant.add("fr", "It's plain")
        self.assertEqual(constant.runtime_text("fr"), "It's plain")
        self.assertIsNone(constant.runtime_text("it"))


class EditorCatalogue(unittest.TestCase):
    KEYS = {"cards": ["action_save", "text_play"], "viviz": ["action_save", "plan_draft_title", "hmsel_center"]}

    def rows(self, sources):
        return editor_catalog.usage_rows(sources, self.KEYS, generate.camel)

    def test_a_key_is_used_where_its_literal_or_accessor_appears(self):
        rows = self.rows([
            ("weather/cards", 'label(viewMessage(this, "text_play"));'),
            ("home/menu", "Messages(m).planDraftTitle();"),
            ("translation/ui", 'texts->planDraftTitle(); y("action_save");'),
            ("viewfinder/compass/ui", 'z("text_play")'),
        ])
        self.assertEqual(rows["cards:text_play"], ["cards", "ar"])  # in the editor's area order
        self.assertEqual(rows["viviz:plan_draft_title"], ["menu", "settings"])
        # a literal cannot tell the namespaces apart
        self.assertEqual(rows["cards:action_save"], ["settings"])
        self.assertEqual(rows["viviz:action_save"], ["settings"])

    def test_shared_folders_and_near_misses_name_no_area(self):
        rows = self.rows([
            ("common/widgets/controls", '"hmsel_center"'),
            ("home", '"hmsel_center_x" hmselCenterX() // hmsel_center'),
        ])
        self.assertEqual(rows, {})

    def test_compressed_json_is_the_same_from_run_to_run(self):
        first = editor_catalog.compress({"k": "Mond · Sonne"})
        self.assertEqual(first, editor_catalog.compress({"k": "Mond · Sonne"}))
        self.assertTrue(editor_catalog.same_content("x.json.gz", first, first))
        self.assertFalse(editor_catalog.same_content("x.json.gz", first, b"not gzip"))


if __name__ == "__main__":
    unittest.main()
