// The common-window card: its lines with and without per-station times, the
// member section, the dimmed past title and the zone's area text.
#include "aerospace/station_transits/ui/common_window_card.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "aerospace/satellites/catalogue_test_fixture.h"
#include "aerospace/satellites/core/tle_text.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

// Only name, target and time are filled in; the other fields keep their defaults.
StationTransitPrediction member(const std::string& name, const base::DateTime& time) {
  StationTransitPrediction prediction;
  prediction.name = name;
  prediction.target = TransitTarget::moon;
  prediction.time = time;
  return prediction;
}

// A window of two stations near 35° N, 139° E; its zone is a square of
// about 1.1 km a side.
CommonTransitWindow windowAt(const base::DateTime& base, bool perStationTimes) {
  CommonTransitWindow window;
  window.target = TransitTarget::moon;
  window.baseTime = base;
  window.sourceLabel = "TLE";
  // Has more digits than the card shows: 35.123456789 is expected as 35.123457, rounded to six
  // decimals.
  window.centreLatitude = 35.123456789;
  window.centreLongitude = 139.5;
  window.outline = {{35.12, 139.49}, {35.12, 139.50}, {35.13, 139.50}, {35.13, 139.49}};
  // The 90 s between the members is what the card reports as a time gap of 1.5 min.
  window.predictions = {member("ISS", base), member("CSS", base.add(base::Duration::seconds(90)))};
  // Kept in the same order as the predictions, ISS first.
  window.elementSets = {parseTle(testing::kIssTle), parseTle(testing::kCssTle)};
  window.duration = 0.4567;
  window.perStationTimes = perStationTimes;
  window.windowMinutes = 15;
  return window;
}

class CommonWindowCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::provideScope(&host, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&host, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    host.resize(480, 900);
  }
  // The host owns the card. Its height is taken from the size hint, so a card with more lines or a
  // member section becomes taller.
  CommonWindowCard* make(CommonWindowCardParams params) {
    auto* card = new CommonWindowCard(std::move(params), &host);
    card->resize(460, card->sizeHint().height());
    return card;
  }
  // Compares only the start of a line, so tests can check that a line exists without fixing values
  // that depend on the current time, such as the Moon's altitude.
  static bool containsLine(const CommonWindowCard& card, const QString& start) {
    for (const QString& line : card.lineTexts()) {
      if (line.startsWith(start)) return true;
    }
    return false;
  }

  QWidget host;
  // Relative to the present because the card dims a title whose members are all past. Five hours
  // leave ample room for the run of a test, and the CSS crossing 90 s later is ahead as well.
  const base::DateTime future = base::DateTime::now().toUtc().add(base::Duration::hours(5));
};

// Below 1 the value is multiplied by 1,000,000, so 0.25 becomes 250000 m². Exactly 1 already
// counts as square kilometres and is written without a decimal, while 12.34 is cut to one decimal.
TEST_F(CommonWindowCardTest, TheAreaTextSwitchesToSquareMetresBelowOneSquareKilometre) {
  EXPECT_EQ(commonZoneAreaText(&host, 0), "0 m²");
  EXPECT_EQ(commonZoneAreaText(&host, 0.25), "250000 m²");
  EXPECT_EQ(commonZoneAreaText(&host, 1), "1 km²");
  EXPECT_EQ(commonZoneAreaText(&host, 12.34), "12.3 km²");
}

// With per-station times each member gets its own line, and the region text names the 15 minutes
// from windowMinutes. The tap action given here is what removes the member section.
TEST_F(CommonWindowCardTest, PerStationTimesListEveryMemberAndTheTimeGap) {
  auto* card = make({.window = windowAt(future, true), .onTap = [] {}});
  EXPECT_EQ(card->titleText(), "ISS / CSS Crossing the Moon from the Same Location");
  EXPECT_TRUE(containsLine(*card, "35.123457, 139.500000"));
  EXPECT_TRUE(containsLine(*card, "Moon alt "));
  EXPECT_TRUE(containsLine(*card, "Distance from Map Center: "));
  EXPECT_TRUE(containsLine(*card, "Time Gap: 1.5 min"));
  EXPECT_TRUE(containsLine(*card, "ISS · "));
  EXPECT_TRUE(containsLine(*card, "CSS · "));
  EXPECT_TRUE(containsLine(*card, "Highlighted Area: All Selected Satellites Transit from the Same Camera Location "
                                  "Within 15 min"));
  EXPECT_FALSE(card->membersShown()) << "a tappable card shows no member section";
  EXPECT_TRUE(card->memberViews().empty());
}

// The flag alone decides the wording: the two predictions still lie 90 s apart, yet the card
// treats the window as one instant and gives the shared duration, 0.4567 s rounded to 0.457.
TEST_F(CommonWindowCardTest, OneInstantShowsTheSharedCrossingAndTheStrictRegion) {
  auto* card = make({.window = windowAt(future, false)});
  EXPECT_TRUE(containsLine(*card, "Shared Crossing: 0.457 s"));
  EXPECT_TRUE(containsLine(*card, "Highlighted Area: All Selected Satellites Transit the Same Disc at the Same "
                                  "Instant"));
  EXPECT_FALSE(containsLine(*card, "ISS · "));
  EXPECT_TRUE(card->membersShown()) << "without a tap action the members are shown";
  EXPECT_EQ(card->memberViews().size(), 2u);
  // Switching members off wins even though there is no tap action.
  EXPECT_FALSE(make({.window = windowAt(future, false), .showMembers = false})->membersShown());
}

// Compares a window five hours ahead with one five hours back, in which both the base time and the
// crossing 90 s later are over. The two cards differ in nothing else.
TEST_F(CommonWindowCardTest, ATitleOfMembersAllPastIsDimmed) {
  const auto& colours = platform::ui::Theme::of(&host).colors();
  // Finds the label by its object name, so the card has to keep calling it "title"; otherwise
  // findChild returns null and the lambda dereferences it.
  auto titleColour = [](CommonWindowCard* card) {
    return card->findChild<QLabel*>("title")->palette().color(QPalette::WindowText);
  };
  EXPECT_EQ(titleColour(make({.window = windowAt(future, true), .onTap = [] {}})), colours.text);
  const base::DateTime past = base::DateTime::now().toUtc().add(base::Duration::hours(-5));
  EXPECT_EQ(titleColour(make({.window = windowAt(past, true), .onTap = [] {}})), colours.dimText);
}

}  // namespace
}  // namespace orvane::aerospace
