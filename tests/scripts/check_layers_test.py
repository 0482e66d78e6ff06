#!/usr/bin/env python3
"""Tests scripts/check-layers: its level table, and whole runs over a small fixture tree."""
import importlib.machinery
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "check-layers")
FIXTURE = os.path.join(HERE, "layers_fixture")

sys.dont_write_bytecode = True
_loader = importlib.machinery.SourceFileLoader("check_layers", SCRIPT)
layers = importlib.util.module_from_spec(importlib.util.spec_from_loader("check_layers", _loader))
_loader.exec_module(layers)

# Every line the fixture must produce, in order: each broken edge once, nothing for the
# allowed ones, the allow-listed one or the same-folder includes.
FIXTURE_REPORT = [
    "app/common/format/number_text.h:4: common/format (level 2) may not include map/surface/map_camera.h"
    " (map/surface, level 4): includes go to lower levels only",
    "app/common/geo/geodesy.cpp:4: common/geo (level 0) may not include <QString> (Qt):"
    " pure code never includes Qt",
    "app/map/engines/core/tile_math.h:4: map/engines/core (pure, level 4) may not include platform/core/log.h"
    " (platform/core, level 1): pure code includes pure code only",
    "app/map/engines/core/tile_math.h:6: map/engines/core (pure, level 4) may not include"
    " weather/core/sky_quality.h (weather/core, pure, level 5): includes go to lower levels only",
    "app/map/map_module.cpp:6: map (level 4) may not include weather/ui/forecast_page.h (weather/ui, level 5):"
    " includes go to lower levels only",
    "app/map/pins/ui/pin_sheet.cpp:4: map/pins/ui (level 5) may not include weather/ui/forecast_page.h"
    " (weather/ui, level 5): a ui/ folder never includes another area's ui/ folder",
    "app/platform/core/log.h:4: platform/core (level 1) may not include <QWidget> (QtWidgets):"
    " platform/core never includes QtWidgets",
    "app/weather/forecast.h:2: weather (level 5) may not include planning/plan.h (planning, level 5):"
    " weather -> planning is not a feature needs edge (FEATURE_NEEDS)",
    "host/main_window.cpp:4: host (level 8) may not include map/surface/map_camera.h (map/surface, level 4):"
    " host includes only root, platform and base",
    "scripts/layers-allow.txt:3: stale allow-list entry: remove it:"
    " app/common/format/number_text.h:9 weather/forecast.h  # the include is gone",
    "app/gadgets: folder has no level: add it to the level table in scripts/check-layers",
]


def run(root, *options):
    done = subprocess.run([sys.executable, SCRIPT, "--root", root, *options],
                          capture_output=True, text=True, check=False)
    return done.returncode, done.stdout.splitlines()


class LevelTableTest(unittest.TestCase):
    def test_folders_get_their_level(self):
        cases = [  # folder, unit that sets the level, level
            ("app/base", "base", 0),
            ("app/astronomy/engine/generated", "astronomy/engine", 0),
            ("app/astronomy/time_zones", "astronomy/time_zones", 0),
            ("app/astronomy/time_zones/services", "astronomy/time_zones/services", 2),
            ("app/common/geo", "common/geo", 0),
            ("app/map/engines/core", "map/engines/core", 0),
            ("app/planning/sky_events/core/codecs", "planning/sky_events/core", 0),
            ("app/platform/core", "platform/core", 1),
            ("app/platform/web_engine", "platform/web_engine", 1),
            ("app/platform/ui", "platform/ui", 1),
            ("app/common/context", "common/context", 2),
            ("app/common/widgets/dialogs", "common/widgets/dialogs", 2),
            ("app/camera/drivers", "camera", 3),
            ("app/map/pins", "map/pins", 4),
            ("app/map/pins/ui", "map/pins/ui", 5),
            ("app/common/settings/ui", "common/settings/ui", 5),
            ("app/weather/cards", "weather", 5),
            ("app/home/search", "home", 6),
            ("app/home/ui", "home/ui", 6),
            ("app/l10n/generated", "l10n", 2),
            ("app/translation/ui", "translation/ui", 5),
            ("host", "host", 8),
            ("camera_plugin/src", "camera_plugin", 0),
        ]
        for folder, name, level in cases:
            with self.subTest(folder):
                unit = layers.classify(folder)
                self.assertEqual((unit.name, unit.level), (name, level))

    def test_a_core_is_pure_and_counts_at_its_areas_level(self):
        cases = [  # folder, level it may include, level it counts at
            ("app/astronomy/engine", 0, 0),
            ("app/common/sky/core", 0, 2),
            ("app/user_data/home_map/core", 0, 3),
            ("app/map/pins/core", 0, 4),
            ("app/planning/sky_events/core/codecs", 0, 5),
            ("app/home/date_time/core", 0, 6),
            ("app/root/formats/core", 0, 7),
            ("app/map/pins/ui", 5, 5),
        ]
        for folder, level, rank in cases:
            with self.subTest(folder):
                unit = layers.classify(folder)
                self.assertEqual((unit.level, unit.rank), (level, rank))

    def test_unnamed_folders_have_no_level(self):
        cases = [  # folder, folder named in the report
            ("app/gadgets/tools", "app/gadgets"),
            ("app/astronomy", "app/astronomy"),
            ("app/astronomy/comets", "app/astronomy/comets"),
            ("app/platform/audio", "app/platform/audio"),
            ("app/common", "app/common"),
        ]
        for folder, reported in cases:
            with self.subTest(folder):
                self.assertIsNone(layers.classify(folder))
                self.assertEqual(layers.unknown_folder(folder), reported)

    def test_edges(self):
        cases = [  # from folder, to folder, allowed
            ("app/base", "app/common/geo", True),
            ("app/camera/core", "app/camera", False),
            ("app/platform/core", "app/platform/services", False),
            ("app/platform/services", "app/platform/core", True),
            ("app/platform/ui", "app/platform/web", False),
            ("app/platform/web", "app/platform/ui", True),
            ("app/platform/web", "app/platform/web_engine", False),
            ("app/root", "app/platform/web_engine", False),
            ("app/platform/web_engine", "app/platform/web", True),
            ("app/common/settings", "app/common/format", True),
            ("app/common/settings", "app/common/widgets/sheets", False),
            ("app/common/widgets/sheets", "app/common/widgets/cards", True),
            ("app/common/widgets/sheets", "app/common/settings", True),
            ("app/common/format", "app/platform/ui", True),
            ("app/camera/drivers", "app/camera", True),
            ("app/camera", "app/equipment", False),
            ("app/camera", "app/map", False),
            ("app/astronomy/time_zones/services", "app/astronomy/time_zones", True),
            ("app/map/pins", "app/geodata", True),
            ("app/map/pins", "app/map/pins/ui", False),
            ("app/planning/sessions", "app/planning/alignment", True),
            ("app/planning", "app/viewfinder", False),
            ("app/planning/ui", "app/planning", True),
            ("app/planning/ui", "app/weather", False),
            ("app/planning/ui", "app/weather/ui", False),
            ("app/map/overlays/ui", "app/map/pins/ui", True),
            # Inside map/ the subsystems keep their order, down only; a subsystem the order
            # does not name is an error.
            ("app/map/pins/ui", "app/map/overlays/ui", False),
            ("app/map/surface", "app/map/engines", True),
            ("app/map/engines", "app/map/surface", False),
            ("app/map/selection", "app/map/pins", True),
            ("app/map/pins", "app/map/selection", False),
            # The area's top-level files are its module and its registrations: they include
            # every subsystem (the ui/ folders only from the module file), and no subsystem
            # includes them.
            ("app/map", "app/map/selection", True),
            ("app/map", "app/map/settings", True),
            ("app/map", "app/map/selection/ui", False),
            ("app/map/state", "app/map", False),
            ("app/map/ui", "app/map", True),
            ("app/map/surface", "app/map/gadgets", False),
            ("app/home", "app/weather", True),
            ("app/home", "app/weather/ui", False),
            ("app/home/menus", "app/home/ui", True),
            ("app/root/startup", "app/weather/ui", True),
            ("app/root", "app/l10n/generated", True),
            ("app/user_data/markers/ui", "app/l10n/generated", True),
            ("app/l10n/generated", "app/common/widgets/cards", False),
            ("app/translation/ui", "app/community/feedback/ui", False),
            ("app/weather", "app/root", False),
            ("host", "app/root", True),
            ("host", "app/platform/web_engine", True),
            ("host", "app/base", True),
            ("host", "app/common/geo", False),
            ("host", "app/home", False),
            ("camera_plugin/src", "app/base", True),
            ("camera_plugin/src", "app/platform/core", False),
            # A core/ of another area counts at that area's level, and stays pure.
            ("app/planning/sky_events", "app/planning/sky_events/core", True),
            ("app/planning/ephemeris/core", "app/planning/sky_events/core", True),
            ("app/home/date_time", "app/planning/sky_events/core", True),
            ("app/map/painters", "app/planning/sky_events/core", False),
            ("app/common/format", "app/planning/sky_events/core", False),
            ("app/planning/ephemeris/core", "app/home/date_time/core", False),
            ("app/user_data/server_markers", "app/map/overlays/core", False),
            ("app/map/selection", "app/map/overlays/core", True),
            ("app/equipment/mount/core", "app/camera/ble/core", False),
            ("app/weather/cards/core", "app/planning/skyglow/core", False),
            ("app/weather/cards/ui", "app/planning/sky_events/core", False),
            ("app/map/engines/core", "app/common/sky/core", True),
            ("app/common/sky/core", "app/map/pins/core", False),
            ("app/base", "app/common/sky/core", False),
            ("app/common/sky/core", "app/base", True),
            ("app/common/sky/core", "app/common/geo", True),
            ("app/astronomy/time_zones", "app/common/geo", True),
            ("app/map/engines/core", "app/map/surface", False),
        ]
        for frm, to, allowed in cases:
            with self.subTest(f"{frm} -> {to}"):
                rule = layers.edge_rule(layers.classify(frm), layers.classify(to))
                self.assertEqual(rule is None, allowed, rule)

    def test_needs_edges_open_feature_models_only(self):
        layers.FEATURE_NEEDS["viewfinder"] = {"planning"}
        try:
            for to, allowed in [("app/planning", True), ("app/planning/ui", False), ("app/weather", False),
                                ("app/planning/meteors/core", True), ("app/weather/cards/core", False)]:
                for frm in ("app/viewfinder", "app/viewfinder/ui"):
                    with self.subTest(f"{frm} -> {to}"):
                        rule = layers.edge_rule(layers.classify(frm), layers.classify(to))
                        self.assertEqual(rule is None, allowed, rule)
            # A core/ follows the same edges, to cores only.
            for to, allowed in [("app/planning/meteors/core", True), ("app/planning", False),
                                ("app/weather/cards/core", False)]:
                with self.subTest(f"app/viewfinder/sky/core -> {to}"):
                    rule = layers.edge_rule(layers.classify("app/viewfinder/sky/core"), layers.classify(to))
                    self.assertEqual(rule is None, allowed, rule)
        finally:
            layers.FEATURE_NEEDS.clear()

    def test_system_headers(self):
        widgets = {"QWidget", "QApplication"}
        cases = [  # folder, header, what it breaks
            ("app/base", "QString", "Qt"),
            ("app/base", "QtCore/QDateTime", "Qt"),
            ("app/map/engines/core", "qcoro/qcorotask.h", "Qt"),
            ("app/common/geo", "QCoro/QCoroTask", "Qt"),
            ("app/base", "qt6keychain/keychain.h", "Qt"),
            ("camera_plugin/src", "QObject", "Qt"),
            ("app/base", "qrencode.h", None),
            ("app/base", "queue", None),
            ("app/platform/core", "QWidget", "QtWidgets"),
            ("app/platform/core", "QtWidgets/QLabel", "QtWidgets"),
            ("app/platform/core", "QPainter", None),
            ("app/platform/ui", "QWidget", None),
            ("app/common/format", "QString", None),
        ]
        for folder, header, broken in cases:
            with self.subTest(f"{folder} <{header}>"):
                found = layers.qt_rule(layers.classify(folder), header, widgets)
                self.assertEqual(found and found[0], broken)


class FixtureRunTest(unittest.TestCase):
    def setUp(self):
        self.root = os.path.join(tempfile.mkdtemp(), "tree")
        shutil.copytree(FIXTURE, self.root)
        self.allow = os.path.join(self.root, "scripts", "layers-allow.txt")

    def tearDown(self):
        shutil.rmtree(os.path.dirname(self.root))

    def read_allow(self):
        with open(self.allow, encoding="utf-8") as f:
            return f.read().splitlines()

    def test_fixture_reports_each_broken_edge_once(self):
        self.assertEqual(run(FIXTURE), (1, FIXTURE_REPORT))

    def test_refresh_lines_rewrites_only_line_numbers(self):
        source = os.path.join(self.root, "app", "common", "format", "number_text.cpp")
        with open(source, encoding="utf-8") as f:
            text = f.read()
        with open(source, "w", encoding="utf-8") as f:
            f.write("// moved down\n//\n" + text)
        before = self.read_allow()

        self.assertEqual(run(self.root, "--refresh-lines"), (1, FIXTURE_REPORT))
        after = self.read_allow()
        self.assertEqual(after[1], "app/common/format/number_text.cpp:5 planning/plan.h  # waits for the plan to move")
        self.assertEqual(after[:1] + after[2:], before[:1] + before[2:])

    def test_written_allow_list_covers_every_violation(self):
        code, _ = run(self.root, "--write-allow-list")
        self.assertEqual(code, 1)  # the unknown folder is not an exception
        written = self.read_allow()
        self.assertEqual(written[0], "# Fixture allow-list.")
        self.assertIn("app/common/geo/geodesy.cpp:4 <QString>  # pure code never includes Qt", written)
        self.assertIn("app/common/format/number_text.cpp:3 planning/plan.h  # includes go to lower levels only",
                      written)
        self.assertEqual(len(written), 1 + 10)

        shutil.rmtree(os.path.join(self.root, "app", "gadgets"))
        self.assertEqual(run(self.root), (0, []))

    def test_malformed_allow_list_line_fails(self):
        with open(self.allow, "a", encoding="utf-8") as f:
            f.write("app/weather/forecast.h planning/plan.h  # no line number\n")
        code, report = run(self.root)
        self.assertEqual(code, 1)
        self.assertIn("scripts/layers-allow.txt:4: not `<file>:<line> <header>  # why`:"
                      " app/weather/forecast.h planning/plan.h  # no line number", report)
        # The entry does not silence the violation it meant.
        self.assertIn(FIXTURE_REPORT[6], report)


if __name__ == "__main__":
    unittest.main()
