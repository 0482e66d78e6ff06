// The rocket visibility map's mode bar, confidence badge and legend.
#include "aerospace/rockets/ui/rocket_visibility_panels.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QVBoxLayout>

#include "aerospace/rockets/rocket_trajectory_store.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/theme_state.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

// Builds the panels directly, without the page around them. Their callbacks write into modes and
// seconds, so a test reads there what a click asked for. The trajectory store is process-wide and
// is cleared before and after each test.
class RocketVisibilityPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::provideScope(&host, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&host, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, platform::ui::Theme::of(&host).colors().background);
    host.setPalette(palette);
    host.setAutoFillBackground(true);
    host.resize(420, 300);
    new QVBoxLayout(&host);
    RocketTrajectoryStore::instance().resetForTesting();
  }
  void TearDown() override { RocketTrajectoryStore::instance().resetForTesting(); }
  // Returns a new set of inputs on each call, so a test can change its own copy. Passivation is
  // left at its default, which gives a bar in plume mode.
  RocketVisibilityPanelInputs inputs() {
    RocketVisibilityPanelInputs in;
    in.launchId = "launch-1";
    in.trackColour = QColor(255, 200, 0);
    // The callbacks just note the request. Nothing rebuilds the bar with new inputs, so a second
    // click in a test still acts on the bar as it was first built.
    in.onMode = [this](bool p) { modes.push_back(p); };
    in.onPassivationSeconds = [this](double s) { seconds.push_back(s); };
    return in;
  }
  template <class W>
  W* add(W* widget) {
    host.layout()->addWidget(widget);
    return widget;
  }
  void save(const char* name) {
    // The stretch takes up the spare height, so the panels sit at the top at their own height
    // instead of being spread over the 300 pixels.
    static_cast<QVBoxLayout*>(host.layout())->addStretch(1);
    host.show();
    host.layout()->activate();
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  QWidget host;
  std::vector<bool> modes;
  std::vector<double> seconds;
};

TEST_F(RocketVisibilityPanelsTest, PlumeModeHidesTheTimeChipsAndTapsSwitchModeOnce) {
  auto* bar = add(new RocketVisibilityModeBar(inputs(), &host));
  EXPECT_EQ(bar->plumeChip()->text(), "Exhaust plume");
  EXPECT_EQ(bar->passivationChip()->text(), "Passivation cloud");
  EXPECT_TRUE(bar->plumeChip()->isChecked());
  EXPECT_FALSE(bar->passivationChip()->isChecked());
  // The time chips don't exist in plume mode, so the lookup gives null and a caller has to check
  // it before use.
  EXPECT_EQ(bar->timeChip(9), nullptr);
  bar->plumeChip()->click();  // already selected: nothing
  EXPECT_TRUE(modes.empty());
  // A checkable button by itself would switch off on a second click, so this shows that the chip
  // holds its state.
  EXPECT_TRUE(bar->plumeChip()->isChecked());
  bar->passivationChip()->click();
  // Two clicks were made but a single entry is there: the one on the selected chip sent nothing.
  EXPECT_EQ(modes, std::vector<bool>{true});
}

TEST_F(RocketVisibilityPanelsTest, PassivationModeOffersTimeChips) {
  auto in = inputs();
  in.passivation = true;
  // Matches the 9 minute chip, as 9 × 60 = 540; the loop below expects that chip and no other to
  // be checked.
  in.passivationSeconds = 540;
  auto* bar = add(new RocketVisibilityModeBar(in, &host));
  for (const int m : {5, 9, 15, 30}) {
    ASSERT_NE(bar->timeChip(m), nullptr) << m;
    EXPECT_EQ(bar->timeChip(m)->text(), QStringLiteral("T+%1m").arg(m));
    EXPECT_EQ(bar->timeChip(m)->isChecked(), m == 9) << m;
  }
  bar->timeChip(15)->click();
  // The callback gets seconds, not the minutes on the chip: 15 × 60 = 900.
  EXPECT_EQ(seconds, std::vector<double>{900});
  bar->plumeChip()->click();
  EXPECT_EQ(modes, std::vector<bool>{false});
  save("rocket_visibility_mode_bar_passivation");
}

TEST_F(RocketVisibilityPanelsTest, TrajectorySourceControlOnlyWithoutATrajectory) {
  // Counts how often a bar asks for the control. It stays at 1 after the first bar, since the two
  // later ones have a trajectory from one source or the other.
  int made = 0;
  auto in = inputs();
  in.trackSourceControl = [&made](QWidget* parent) {
    ++made;
    return new QWidget(parent);
  };
  add(new RocketVisibilityModeBar(in, &host));
  EXPECT_EQ(made, 1);
  in.backendTrajectory = true;
  add(new RocketVisibilityModeBar(in, &host));
  EXPECT_EQ(made, 1);
  // Switched back so that the imported track alone can explain why the next bar leaves the control
  // out.
  in.backendTrajectory = false;
  RocketTrajectoryStore::instance().saveRocketTrack("launch-1", {{28.5, -80.6, 0, 0}, {28.6, -80.4, 10, 60}});
  EXPECT_TRUE(hasImportedTrajectory("launch-1"));
  add(new RocketVisibilityModeBar(in, &host));
  EXPECT_EQ(made, 1);
  // Saving again for the same launch replaces the two-point track, and one point doesn't count as
  // a trajectory.
  RocketTrajectoryStore::instance().saveRocketTrack("launch-1", {{28.5, -80.6, 0, 0}});
  EXPECT_FALSE(hasImportedTrajectory("launch-1"));
}

TEST_F(RocketVisibilityPanelsTest, ConfidenceBadgeNamesTheTrackSource) {
  // Each row pairs a source with the end of the text it gives. An imported source reads
  // differently depending on whether the track is in the local store, and no source at all reads
  // like the orbit category.
  const struct {
    std::optional<AscentTrackSource> source;
    bool imported;
    const char* text;
  } cases[] = {
      {AscentTrackSource::imported, true, "Precise region — from your imported trajectory."},
      {AscentTrackSource::imported, false, "Precise region — from the trajectory Orvane set for this launch."},
      {AscentTrackSource::mission, false, "(estimated from mission type)."},
      {AscentTrackSource::manual, false, "(heading set by hand)."},
      {AscentTrackSource::server, false, "(trajectory set by Orvane)."},
      {AscentTrackSource::provisional, false, "(Provisional Estimate)."},
      {AscentTrackSource::numerical, false, "(Numerical Estimate)."},
      {AscentTrackSource::category, false, "(rough — orbit type only)."},
      {std::nullopt, false, "(rough — orbit type only)."},
  };
  for (const auto& c : cases) {
    // Clears the track left by the row before; otherwise the second row would still find the first
    // one's import and get the wrong text.
    RocketTrajectoryStore::instance().removeImportedRocketTracks("launch-1");
    if (c.imported) RocketTrajectoryStore::instance().saveRocketTrack("launch-1", {{0, 0, 0, 0}, {0, 0, 1, 1}});
    auto in = inputs();
    in.trackSource = c.source;
    // Lives on the stack, so it leaves its parent at the end of each pass and doesn't turn up in
    // the picture saved below.
    RocketVisibilityConfidence badge(in, &host);
    EXPECT_TRUE(badge.text().endsWith(QString::fromUtf8(c.text))) << badge.text().toStdString();
  }
  auto in = inputs();
  in.trackSource = AscentTrackSource::mission;
  EXPECT_TRUE(RocketVisibilityConfidence(in, &host)
                  .text()
                  .startsWith("Estimated region — the dark/twilight boundary is exact, but the plume's position"));
  EXPECT_TRUE(platform::ui::materialIconCodepoint("verified"));
  EXPECT_TRUE(platform::ui::materialIconCodepoint("info_outline"));
  add(new RocketVisibilityConfidence(in, &host));
  save("rocket_visibility_confidence_estimated");
}

TEST_F(RocketVisibilityPanelsTest, LegendShowsOnlyTheLinesThereAre) {
  auto in = inputs();
  RocketVisibilityLegend bare(in, &host);
  // This legend lives until the test ends, after save() has shown the host. A child that was
  // hidden explicitly stays hidden when its parent is shown, which keeps it out of the picture.
  bare.hide();
  ASSERT_EQ(bare.rows().size(), 1u);
  EXPECT_EQ(bare.rows()[0].first, "Flight path (lit)");
  EXPECT_EQ(bare.rows()[0].second, QColor(255, 200, 0));
  in.sunTransitPoints = 1;  // a single point is no line
  in.moonTransitPoints = 1;
  EXPECT_EQ(RocketVisibilityLegend(in, &host).rows().size(), 1u);

  in.likelyRegion = true;
  // Two points are the fewest that make a line, one more than in the case above.
  in.sunTransitPoints = 2;
  in.moonTransitPoints = 5;
  auto* full = add(new RocketVisibilityLegend(in, &host));
  std::vector<QString> labels;
  // Drops the colours so that the order of the labels can be compared in one go; the region's two
  // rows come first, then the flight path, the sun and the moon.
  for (const auto& [label, colour] : full->rows()) labels.push_back(label);
  EXPECT_EQ(labels, (std::vector<QString>{"Darker sky, clearer plume", "Brighter sky, lower contrast",
                                          "Flight path (lit)", "Solar transit line (camera spots)",
                                          "Lunar transit line (camera spots)"}));
  EXPECT_EQ(full->rows()[1].second, QColor(191, 90, 242));
  // Rows count from 0, so 3 is the solar line and 4 the lunar one. The legend colours are plain
  // rgba numbers, hence the conversion.
  EXPECT_EQ(full->rows()[3].second.rgba(), sunTransitLegendColour());
  EXPECT_EQ(full->rows()[4].second.rgba(), moonTransitLegendColour());
  EXPECT_EQ(sunTransitLegendColour(), common::currentPalette().sun.value);
  save("rocket_visibility_legend");
}

TEST_F(RocketVisibilityPanelsTest, NoWebViewWithoutAWebEngine) {
  // The unit tests run without a web engine installed.
  EXPECT_FALSE(embeddedWebViewAvailable());
}

}  // namespace
}  // namespace orvane::aerospace
