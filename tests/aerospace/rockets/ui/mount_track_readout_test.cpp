// The mount track table and the rocket auto-shoot page that shows it.
#include "aerospace/rockets/ui/mount_track_readout.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "aerospace/rockets/ui/rocket_auto_shoot_page.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

using equipment::MountTrackRun;
using equipment::TrajectoryPoint;

// Holds one host widget that supplies theme and translations to its children. The readouts are
// created with plain new and handed the host as parent, which then deletes them.
class MountTrackReadoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The theme has to be provided before Theme::of is asked for the background colour below, and
    // both scopes before a test builds its readout.
    platform::ui::provideScope(&host, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&host, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::of(&host).colors().background);
    host.setPalette(palette);
    host.setAutoFillBackground(true);
    host.resize(420, 220);
    new QVBoxLayout(&host);
  }
  void save(const char* name) {
    // The stretch takes up the spare height, so the readout sits at the top of the picture. Each
    // call adds another one, so this belongs at the end of a test.
    static_cast<QVBoxLayout*>(host.layout())->addStretch(1);
    host.show();
    host.layout()->activate();
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  QWidget host;
};

// The table lists the second axis first: the second error, -0.08, appears in the Altitude row, and
// the azimuth 121.34 in the row below it as 121.3°. The second point fills the Dec and RA rows,
// which never get an offset because the errors belong to the first frame.
TEST_F(MountTrackReadoutTest, MeasuredRunShowsOffsetsInTheirColumn) {
  MountTrackRun run;
  run.lastFirstAxisErrorDeg = 0.42;
  run.lastSecondAxisErrorDeg = -0.08;
  auto* readout = new MountTrackReadout(run, TrajectoryPoint{0, 121.34, 33.1, 0.61, 0.22},
                                        TrajectoryPoint{0, 210.5, 12.25, 0.004, -0.003}, 1, &host);
  host.layout()->addWidget(readout);
  EXPECT_EQ(readout->cell(0, 1)->text(), "Position");
  EXPECT_EQ(readout->cell(0, 2)->text(), "Rate");
  EXPECT_EQ(readout->cell(0, 3)->text(), "Off Path");
  EXPECT_EQ(readout->cell(1, 0)->text(), "Altitude");
  EXPECT_EQ(readout->cell(1, 3)->text(), "-0.08°");
  EXPECT_EQ(readout->cell(2, 0)->text(), "Azimuth");
  EXPECT_EQ(readout->cell(2, 1)->text(), "121.3°");
  EXPECT_EQ(readout->cell(3, 0)->text(), "Dec");
  EXPECT_EQ(readout->cell(4, 0)->text(), "RA");
  EXPECT_EQ(readout->cell(4, 3), nullptr) << "the other frame's rows have no offsets";
  EXPECT_EQ(readout->divergedMessage(), nullptr);
  EXPECT_EQ(readout->cell(2, 3)->palette().color(QPalette::WindowText),
            platform::ui::Theme::of(&host).colors().text);
  save("mount_track_readout_normal");
}

// A default run carries no measured errors, so the whole column is missing rather than filled with
// zeros. A rate of zero is still printed, with a plus sign.
TEST_F(MountTrackReadoutTest, UnmeasuredRunHasNoOffsetColumn) {
  auto* readout = new MountTrackReadout(MountTrackRun{}, TrajectoryPoint{0, 90, 10, 0, 0}, std::nullopt, 1, &host);
  host.layout()->addWidget(readout);
  EXPECT_EQ(readout->cell(0, 3), nullptr);
  EXPECT_EQ(readout->cell(1, 2)->text(), "+0.00°/s");
  save("mount_track_readout_empty");
}

// The outlier flag colours both offsets, the small one of 3 as well as the 17.2, and adds the
// message that is absent in a normal run.
TEST_F(MountTrackReadoutTest, OutlierTurnsOffsetsBadAndExplains) {
  MountTrackRun run;
  run.lastFirstAxisErrorDeg = 17.2;
  run.lastSecondAxisErrorDeg = 3;
  run.outlier = true;
  auto* readout = new MountTrackReadout(run, TrajectoryPoint{0, 300, 40, -0.5, 0.1}, std::nullopt, 1, &host);
  host.layout()->addWidget(readout);
  const QColor bad = platform::ui::Theme::of(&host).colors().statusBad;
  EXPECT_EQ(readout->cell(1, 3)->palette().color(QPalette::WindowText), bad);
  EXPECT_EQ(readout->cell(2, 3)->palette().color(QPalette::WindowText), bad);
  ASSERT_NE(readout->divergedMessage(), nullptr);
  EXPECT_EQ(readout->divergedMessage()->text(),
            "The mount is far from the path, so corrections are paused — check Reverse Axis.");
  save("mount_track_readout_error");
}

// Eleven samples, 30 seconds apart, climb from -1° to 29° while the azimuth turns from 100° to
// 120°. Only the first is below the horizon, which leaves the ten points the page must report.
RocketAscentTrack risingTrack() {
  RocketAscentTrack track;
  for (int i = 0; i <= 10; ++i) {
    AscentTrackSample sample;
    sample.timeS = 30.0 * i;
    sample.azimuthDeg = 100 + 2.0 * i;
    sample.elevationDeg = -1 + 3.0 * i;
    track.samples.push_back(sample);
  }
  return track;
}

TEST_F(MountTrackReadoutTest, AutoShootPageFollowsTheAscentByTheClock) {
  host.resize(420, 360);
  const base::DateTime net = base::DateTime::utc(2025, 3, 1, 23, 43);
  // 45 seconds is halfway between the samples at 30 and 60 seconds. Elevation 2° and 5° give 3.5°,
  // azimuth 102° and 104° give 103.0°, and 2° in 30 seconds is a rate of 0.067, shown as +0.07°/s.
  base::DateTime now = net.add(base::Duration::seconds(45));
  auto* page = new RocketAutoShootPage("Falcon 9 | Starlink", net, risingTrack(), [&now] { return now; }, &host);
  host.layout()->addWidget(page);
  ASSERT_TRUE(page->mountTrack());
  EXPECT_EQ(page->mountTrack()->points().size(), 10u) << "the sample below the horizon is dropped";
  ASSERT_NE(page->readout(), nullptr);
  EXPECT_EQ(page->readout()->cell(1, 1)->text(), "3.5°");
  EXPECT_EQ(page->readout()->cell(2, 1)->text(), "103.0°");
  EXPECT_EQ(page->readout()->cell(2, 2)->text(), "+0.07°/s");
  EXPECT_EQ(page->readout()->cell(0, 3), nullptr) << "no mount session measures errors";
  // The page reads this variable through the captured reference, so assigning it moves its clock.
  // 150 seconds falls exactly on a sample, -1 + 3 * 5 = 14°. The readout is fetched from the page
  // again after the rebuild instead of being held in a pointer.
  now = net.add(base::Duration::seconds(150));
  page->rebuild();
  EXPECT_EQ(page->readout()->cell(1, 1)->text(), "14.0°");
  save("rocket_auto_shoot_page");
}

}  // namespace
}  // namespace orvane::aerospace
