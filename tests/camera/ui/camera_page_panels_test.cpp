#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QPalette>
#include <QPushButton>

#include "camera/ui/camera_page_layout.h"
#include "camera/ui/camera_panel_controls.h"
#include "camera/ui/camera_setting_row.h"
#include "camera/ui/camera_settings_section.h"
#include "camera/ui/capture_run_summary_sheet.h"
#include "camera/ui/equipment_sheet.h"
#include "camera/ui/read_only_setting_tile.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "root/locales/message_classes.h"
#include "platform/ui/manual_animation_clock.h"
#include "support/scoped_time_zone.h"
#include "support/typed_children.h"

namespace orvane::camera {
namespace {

using base::DateTime;
using base::Duration;
using O = ScreenOrientation;

QString text(const QWidget* root, const char* name) {
  const auto* label = root->findChild<QLabel*>(QString::fromLatin1(name));
  return label ? label->text() : QStringLiteral("<none>");
}

// The widget on the dark ground of the camera page; its children keep their
// own backgrounds, as they do there.
void snapshot(QWidget& widget, const char* name, QSize size = {360, 0}) {
  QPalette ground = widget.palette();
  ground.setColor(QPalette::Window, QColor(0x10, 0x14, 0x18));
  ground.setColor(QPalette::WindowText, Qt::white);
  widget.setPalette(ground);
  widget.setAutoFillBackground(true);
  widget.resize(size.width(), size.height() > 0 ? size.height() : widget.sizeHint().height());
  EXPECT_TRUE(widget.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
}

TEST(CameraPageLayout, QuarterTurnOnlyForATallSpaceLockedToPortrait) {
  const struct {
    std::vector<O> requested;
    double width, height;
    int turns;
  } cases[] = {
      {{}, 400, 800, 0},  // nothing requested
      {{O::portraitUp}, 400, 800, 1},
      {{O::portraitUp, O::portraitDown}, 400, 800, 1},
      {{O::portraitUp}, 800, 400, 0},  // already wide
      {{O::portraitUp}, 500, 500, 0},  // not taller than wide
      {{O::portraitUp, O::landscapeLeft}, 400, 800, 0},
      {{O::landscapeRight}, 400, 800, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(portraitLockQuarterTurns(c.width, c.height, c.requested), c.turns) << c.width << "x" << c.height;
  }
}

TEST(CameraPageLayout, SideButtonSlotFollowsTheScreenWidth) {
  const struct {
    double screen, slot;
  } cases[] = {{400, 96}, {2000, 160}, {200, 44}, {296, 44}, {298, 45}, {672, 232 - 72}, {674, 160}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(cameraSideButtonSlotWidth(c.screen), c.slot) << c.screen;
}

TEST(ReadOnlySettingTile, ValueShrinksToFitButNotBelowItsFloor) {
  EXPECT_DOUBLE_EQ(readOnlyTileScale(500, 100, false), 1);   // no choices
  EXPECT_DOUBLE_EQ(readOnlyTileScale(60, 200, true), 1);     // 68 − 8 = 60 fits exactly
  EXPECT_DOUBLE_EQ(readOnlyTileScale(61, 200, true), 60.0 / 61);
  EXPECT_DOUBLE_EQ(readOnlyTileScale(120, 200, true), 1.3 / 1.85);  // 0.5 is below the floor
  EXPECT_DOUBLE_EQ(readOnlyTileHeight(10, 10), 66);
  EXPECT_DOUBLE_EQ(readOnlyTileHeight(40, 10), 40 * 1.2 + 24);      // 72 > 48 + 13 + 8
  EXPECT_DOUBLE_EQ(readOnlyTileHeight(40, 20), 40 * 1.2 + 26 + 8);  // 82 > 72
}

TEST(ReadOnlySettingTile, ChoiceRowsShowTheWheelOnlyWhenItCanWork) {
  const CameraChoiceSettingRow::WheelBuilder wheel = [](QWidget* parent, const CameraChoiceSettingRow&) {
    return new QLabel(QStringLiteral("wheel"), parent);
  };
  const struct {
    const char* name;
    std::vector<std::string> choices;
    std::optional<std::string> current;
    bool settable;
    bool wheel;
  } cases[] = {
      {"settable with choices", {"100", "200"}, "200", true, true},
      {"not settable", {"100", "200"}, "200", false, false},
      {"one choice", {"100"}, "100", true, false},
      {"value not among the choices", {"100", "200"}, "250", true, false},
      {"no value", {"100", "200"}, std::nullopt, true, false},
  };
  QWidget parent;
  for (const auto& c : cases) {
    const CameraChoiceSettingRow row({.label = "ISO", .key = "ridizu_wheel_iso", .choices = c.choices,
                                      .current = c.current, .settable = c.settable, .wheel = wheel});
    EXPECT_EQ(row.usesWheel(), c.wheel) << c.name;
    QWidget* view = row.buildView(&parent);
    EXPECT_EQ(view->objectName(), "ridizu_wheel_iso") << c.name;
    EXPECT_EQ(dynamic_cast<ReadOnlySettingTile*>(view) != nullptr, !c.wheel) << c.name;
    EXPECT_EQ(row.inactive(), !c.settable);
  }
  EXPECT_EQ(CameraChoiceSettingRow({.label = "ISO"}).shortValueText(), "—");
}

// A row of another kind than a choice row.
class PlainRow final : public CameraSettingRow {
 public:
  QWidget* buildView(QWidget* parent) const override { return new QLabel(QStringLiteral("mode"), parent); }
  std::string shortValueText() const override { return "M"; }
  bool inactive() const override { return false; }
};

std::shared_ptr<const CameraSettingRow> choiceRow(std::vector<std::string> choices, std::string current,
                                                  bool settable = true, std::string label = "Shutter") {
  return std::make_shared<CameraChoiceSettingRow>(CameraChoiceSettingRow::Fields{
      .label = std::move(label), .key = "ridizu_wheel_shutter", .choices = std::move(choices), .current = current,
      .settable = settable});
}

TEST(CameraSettingsSection, ShowsItsMessageWhenNoRowHasChoices) {
  const CameraSettingRows empty{choiceRow({}, "1/250"), choiceRow({}, "f/4")};
  EXPECT_FALSE(cameraSettingsShowRows({}));
  EXPECT_FALSE(cameraSettingsShowRows(empty));
  CameraSettingRows withPlain = empty;
  withPlain.push_back(std::make_shared<PlainRow>());
  EXPECT_TRUE(cameraSettingsShowRows(withPlain));

  CameraSettingsSection waiting({.rows = empty, .message = "Waiting for camera settings…"});
  EXPECT_EQ(text(&waiting, "message"), "Waiting for camera settings…");
  snapshot(waiting, "camera_settings_section_empty");

  CameraSettingsSection nothing({.rows = empty});
  EXPECT_EQ(nothing.minimumSize(), QSize(0, 0));
  EXPECT_EQ(nothing.maximumSize(), QSize(0, 0));

  CameraSettingsSection shown({.rows = withPlain, .message = "unused"});
  EXPECT_EQ(text(&shown, "message"), "<none>");
  EXPECT_NE(testing::childOfType<CameraSettingsStrip>(&shown), nullptr);
}

TEST(CameraSettingsSection, ExpandedStacksTheRowsCollapsedShowsTheTappableStrip) {
  const CameraSettingRows rows{std::make_shared<PlainRow>(), choiceRow({"1/250", "1/125"}, "1/250"),
                               choiceRow({"4", "5.6"}, "5.6", false, "Aperture")};
  int taps = 0;
  CameraSettingsSection expanded({.rows = rows, .expanded = true, .onTap = [&] { ++taps; }});
  EXPECT_EQ(expanded.layout()->contentsMargins(), QMargins(16, 12, 16, 4));
  EXPECT_EQ(testing::childrenOfType<ReadOnlySettingTile>(&expanded).size(), 2);  // no wheel given: read-only
  EXPECT_EQ(testing::childOfType<CameraSettingsStrip>(&expanded), nullptr);
  snapshot(expanded, "camera_settings_section_expanded");

  CameraSettingsSection collapsed({.rows = rows, .expanded = false, .onTap = [&] { ++taps; }});
  auto* strip = testing::childOfType<CameraSettingsStrip>(&collapsed);
  ASSERT_NE(strip, nullptr);
  const QList<QLabel*> values = strip->findChildren<QLabel*>();
  ASSERT_EQ(values.size(), 3);
  EXPECT_EQ(values[0]->text(), "M");
  EXPECT_EQ(values[1]->text(), "1/250");
  EXPECT_EQ(values[2]->text(), "5.6");
  EXPECT_FALSE(values[1]->property("inactive").toBool());
  EXPECT_TRUE(values[2]->property("inactive").toBool());
  EXPECT_EQ(values[0]->font().pixelSize(), 17);
  snapshot(collapsed, "camera_settings_strip");
  strip->resize(300, 40);
  common::testing::click(strip, {150, 20});
  EXPECT_EQ(taps, 1);
}

CaptureRunSummary summary(std::int64_t planned, std::int64_t taken, std::optional<std::string> error = std::nullopt) {
  const DateTime start = DateTime::utc(2026, 8, 12, 20, 0, 0);
  return {.framesDone = taken, .framesPlanned = planned, .unlimited = planned == 0, .startedAt = start,
          .endedAt = start.add(Duration::seconds(125)), .gapSeconds = 2.5, .exposureSeconds = 8,
          .error = std::move(error)};
}

// A page with the English texts, for the views that look their texts up.
class EnglishPage {
 public:
  EnglishPage() {
    common::LocalizationScope::provide(&window, root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
  }
  QWidget window;
};

QString iconOf(const QWidget& sheet) {
  return sheet.findChild<QLabel*>(QStringLiteral("statusIcon"))->property("iconName").toString();
}

TEST(CaptureRunSummarySheet, OutcomeIconAndMissedShots) {
  const struct {
    CaptureRunSummary summary;
    CaptureRunOutcome outcome;
    const char* icon;
    const char* missed;
  } cases[] = {
      {summary(12, 12), CaptureRunOutcome::complete, "check_circle", "<none>"},
      {summary(12, 10), CaptureRunOutcome::partial, "warning_amber", "−2"},
      {summary(12, 10, "camera_lease_expired"), CaptureRunOutcome::failed, "error_outline", "−2"},
      {summary(0, 7), CaptureRunOutcome::complete, "check_circle", "<none>"},  // unlimited misses nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(captureRunOutcome(c.summary), c.outcome);
    EnglishPage page;
    CaptureRunSummarySheet sheet(c.summary, {}, &page.window);
    EXPECT_EQ(iconOf(sheet), c.icon);
    EXPECT_EQ(text(&sheet, "missedShots"), c.missed);
  }
}

TEST(CaptureRunSummarySheet, DetailLinesFollowTheRun) {
  testing::ScopedTimeZone zone("UTC");
  EnglishPage page;
  CaptureRunSummarySheet normal(summary(12, 10), {}, nullptr, &page.window);
  EXPECT_EQ(text(&normal, "shotsTaken"), "10");
  EXPECT_EQ(text(&normal, "runDuration"), "2m 05s");
  EXPECT_EQ(text(&normal, "shotsLine"), "10 of 12");
  EXPECT_EQ(text(&normal, "gapLine"), "2.5s");
  EXPECT_EQ(text(&normal, "exposureLine"), "8s");
  EXPECT_NE(text(&normal, "startLine"), "<none>");
  EXPECT_NE(text(&normal, "endLine"), "<none>");
  EXPECT_EQ(normal.findChild<QWidget*>(QStringLiteral("errorPanel")), nullptr);
  snapshot(normal, "capture_run_summary_sheet");

  CaptureRunSummary bare = summary(0, 0);
  bare.startedAt.reset();
  bare.gapSeconds = 0;
  bare.exposureSeconds = 0;
  CaptureRunSummarySheet empty(bare, {}, nullptr, &page.window);
  EXPECT_EQ(text(&empty, "runDuration"), "—");
  EXPECT_EQ(text(&empty, "shotsLine"), "0 taken");
  EXPECT_EQ(text(&empty, "gapLine"), "Fastest");
  EXPECT_EQ(text(&empty, "exposureLine"), "<none>");
  EXPECT_EQ(text(&empty, "startLine"), "<none>");
  EXPECT_EQ(text(&empty, "endLine"), "<none>");
  snapshot(empty, "capture_run_summary_sheet_empty");

  bool done = false;
  CaptureRunSummarySheet failed(summary(12, 3, "set failed: 0x2019"), [&] { done = true; }, nullptr, &page.window);
  EXPECT_NE(failed.findChild<QWidget*>(QStringLiteral("errorPanel")), nullptr);
  EXPECT_EQ(text(&failed, "errorMessage"), "set failed: 0x2019");
  snapshot(failed, "capture_run_summary_sheet_error");
  failed.findChild<QPushButton*>(QStringLiteral("doneButton"))->click();
  EXPECT_TRUE(done);
}

TEST(CameraPanelControls, SideButtonIsDisabledWithoutAnAction) {
  int taps = 0;
  CameraSideButton live({.tooltip = "Exposure settings", .icon = "tune", .action = [&] { ++taps; }});
  CameraSideButton dead({.tooltip = "Focus", .icon = "center_focus_weak"});
  EXPECT_TRUE(live.isEnabled());
  EXPECT_FALSE(dead.isEnabled());
  EXPECT_EQ(live.toolTip(), "Exposure settings");
  live.click();
  dead.click();
  EXPECT_EQ(taps, 1);

  CameraSideButtonSlot narrow({.icon = "tune"}, 200);
  narrow.resize(narrow.sizeHint());
  EXPECT_EQ(narrow.width(), 44);
  CameraSideButtonSlot wide({.icon = "tune"}, 2000);
  EXPECT_EQ(wide.sizeHint().width(), 160);
}

TEST(CameraPanelControls, RoundToggleGrowsIntoItsColourOver140Ms) {
  platform::ui::ManualAnimationClock clock;
  int taps = 0;
  CameraRoundToggle toggle({.tooltip = "Interval", .selected = false, .selectedColor = QColor(255, 80, 0),
                            .enabled = true, .action = [&] { ++taps; }, .icon = "timer"});
  EXPECT_DOUBLE_EQ(toggle.circleDiameter(), 32);
  EXPECT_NEAR(toggle.circleColor().alphaF(), 0.14, 0.01);
  toggle.click();
  EXPECT_EQ(taps, 1);

  CameraRoundToggle::Fields selected = toggle.fields();
  selected.selected = true;
  toggle.setFields(selected);
  clock.advance(std::chrono::milliseconds(70));
  EXPECT_GT(toggle.circleDiameter(), 32);
  EXPECT_LT(toggle.circleDiameter(), 36);
  clock.advance(std::chrono::milliseconds(80));
  EXPECT_DOUBLE_EQ(toggle.circleDiameter(), 36);
  EXPECT_EQ(toggle.circleColor(), QColor(255, 80, 0));

  CameraRoundToggle off({.selected = false, .enabled = false, .action = [&] { ++taps; }, .icon = "videocam"});
  EXPECT_NEAR(off.circleColor().alphaF(), 0.05, 0.01);
  off.click();
  EXPECT_EQ(taps, 1);
}

TEST(CameraPanelControls, EquipmentSheetEntriesRunTheirActions) {
  std::vector<std::string> opened;
  EnglishPage page;
  EquipmentSheet sheet([&] { opened.push_back("mount"); }, [&] { opened.push_back("focusers"); }, nullptr,
                       &page.window);
  auto* mount = sheet.findChild<QPushButton*>(QStringLiteral("mountEntry"));
  auto* focusers = sheet.findChild<QPushButton*>(QStringLiteral("focusersEntry"));
  ASSERT_NE(mount, nullptr);
  EXPECT_EQ(mount->text(), "Mount");
  EXPECT_EQ(focusers->text(), "Focusers");
  focusers->click();
  mount->click();
  EXPECT_EQ(opened, (std::vector<std::string>{"focusers", "mount"}));
  snapshot(sheet, "equipment_sheet");

  CameraPanelSurface surface(new QLabel(QStringLiteral("panel")));
  snapshot(surface, "camera_panel_surface", {200, 60});
}

}  // namespace
}  // namespace orvane::camera
