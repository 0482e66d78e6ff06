// The transit options card: the window pill's label and state, the OEM
// switch and the OEM chart button.
#include "aerospace/station_transits/ui/transit_options_card.h"

#include <gtest/gtest.h>

#include <QTest>

#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

// Builds cards on one host widget and records what they ask for. The card's own parameters decide
// label and state; taps come back through the callbacks.
class TransitOptionsCardTest : public ::testing::Test {
 protected:
  // The theme and texts are provided on the host before a card exists, so that cards made as its
  // children can find them.
  void SetUp() override {
    platform::ui::provideScope(&host, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&host, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    host.resize(400, 200);
  }
  // Replaces the three callbacks in the given parameters with recorders, so a test sets just the
  // state. The host owns the card; it is sized and shown so that simulated clicks have a real area
  // to land on.
  TransitOptionsCard* make(TransitOptionsCardParams params) {
    params.onUseOem = [this](bool on) { oemAsked.push_back(on); };
    params.onWindowPill = [this] { ++windowTaps; };
    params.onOemChart = [this] { ++chartTaps; };
    auto* card = new TransitOptionsCard(std::move(params), &host);
    card->resize(400, 120);
    card->show();
    return card;
  }

  QWidget host;
  std::vector<bool> oemAsked;
  int windowTaps = 0, chartTaps = 0;
};

TEST_F(TransitOptionsCardTest, WithOneStationThePillIsOffAndInertWhateverTheSwitch) {
  for (bool simultaneous : {false, true}) {
    auto* card = make({.simultaneous = simultaneous, .multiStation = false, .windowMinutes = 15});
    EXPECT_EQ(card->windowPill()->params().label, "Simultaneous Crossing · Off");
    EXPECT_FALSE(card->windowPill()->params().onTap);
    delete card;
  }
  // With several stations the pill reads "Off" too, but it takes a tap: a switched-off search can
  // be turned on from here, while one station has nothing to combine.
  auto* off = make({.simultaneous = false, .multiStation = true, .windowMinutes = 15});
  EXPECT_EQ(off->windowPill()->params().label, "Simultaneous Crossing · Off");
  ASSERT_TRUE(off->windowPill()->params().onTap);
  off->windowPill()->params().onTap();
  EXPECT_EQ(windowTaps, 1);
}

TEST_F(TransitOptionsCardTest, ThePillNamesTheSameInstantOrTheWindow) {
  // A negative window, here -1, stands for the same instant and shows no minutes; 15 is shown as
  // ±15 min.
  auto* same = make({.simultaneous = true, .multiStation = true, .windowMinutes = -1});
  EXPECT_EQ(same->windowPill()->params().label, "Simultaneous Crossing");
  auto* window = make({.simultaneous = true, .multiStation = true, .windowMinutes = 15});
  EXPECT_EQ(window->windowPill()->params().label, "Transits Within ±15 min");
  EXPECT_EQ(window->windowPill()->objectName(), "simultaneous_pill");
}

TEST_F(TransitOptionsCardTest, TheChartButtonWorksOnlyWhenOemIsOfferedAndTheChipAlwaysToggles) {
  // Without an OEM offer the chart button swallows the click, yet the chip still reports.
  auto* without = make({.useOem = false, .oemOffered = false});
  EXPECT_FALSE(without->chartEnabled());
  QTest::mouseClick(without->chartButton(), Qt::LeftButton);
  EXPECT_EQ(chartTaps, 0);
  // The chip asks for the opposite of `useOem`: false gives true here, and the second card's true
  // gives false, so the list ends as {true, false}.
  QTest::mouseClick(without->oemChip(), Qt::LeftButton);
  EXPECT_EQ(oemAsked, std::vector<bool>{true});

  auto* with = make({.useOem = true, .oemOffered = true});
  EXPECT_TRUE(with->chartEnabled());
  EXPECT_EQ(with->chartButton()->objectName(), "oem_chart");
  EXPECT_EQ(with->oemChip()->objectName(), "oem_toggle");
  QTest::mouseClick(with->chartButton(), Qt::LeftButton);
  EXPECT_EQ(chartTaps, 1);
  QTest::mouseClick(with->oemChip(), Qt::LeftButton);
  EXPECT_EQ(oemAsked, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace orvane::aerospace
