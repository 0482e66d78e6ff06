/*
 * Exercises the registry of calendar data providers and the default environment that reads from
 * it. The registry is one shared instance, and a registration lasts as long as its handle, so the
 * tests keep handles in local variables and leave no provider behind for the next test. The last
 * two tests follow the environment further, to the aurora provider's table listener and to the
 * first weekday of the chosen language.
 */
#include "planning/sky_events/calendar/calendar_day_providers.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/l10n/chosen_locale.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "planning/sky_events/calendar/astro_calendar_defaults.h"

namespace orvane::planning {
namespace {

// A provider that only names its mode and counts table listeners.
class NamedProvider : public CalendarDataSource {
 public:
  explicit NamedProvider(CalendarKind kind) : kind_(kind) {}
  CalendarKind kind() const override { return kind_; }
  QCoro::Task<CalendarRangeData> loadRange(base::DateTime, base::DateTime, base::CalendarDate, double, double) override {
    co_return CalendarRangeData{};
  }
  void paintCellMark(QPainter&, const QRectF&, const CalendarDayData*, bool) const override {}
  QWidget* buildDayDetails(QWidget*, const base::CalendarDate&, const CalendarDayData*, const base::CalendarDate&, double,
                           double) const override {
    return nullptr;
  }
  std::vector<CalendarLegendEntry> legendEntries(const QWidget*) const override { return {}; }
  QString label(const QWidget*) const override { return {}; }
  QIcon icon(const QColor&, int) const override { return {}; }
  QString description(const QWidget*) const override { return {}; }
  platform::ListenerHandle listenToTables(std::function<void()> changed) const override {
    tableListener = std::move(changed);
    // The handle refers to this provider, so the provider must outlive it.
    return platform::ListenerHandle([this] { tableListener = {}; });
  }
  // Mutable because listenToTables is const. It has room for one listener, and being empty shows
  // that the handle was removed.
  mutable std::function<void()> tableListener;

 private:
  CalendarKind kind_;
};

std::vector<CalendarKind> kindsOf(const std::vector<std::shared_ptr<CalendarDataSource>>& providers) {
  std::vector<CalendarKind> kinds;
  for (const auto& provider : providers) kinds.push_back(provider->kind());
  return kinds;
}

TEST(CalendarDayProvidersTest, ProvidersAreListedInModeOrderWhateverTheRegistrationOrder) {
  CalendarDayProviders& registry = CalendarDayProviders::instance();
  platform::ListenerHandle weather = registry.registerProvider(std::make_shared<NamedProvider>(CalendarKind::weather));
  platform::ListenerHandle aurora = registry.registerProvider(std::make_shared<NamedProvider>(CalendarKind::aurora));
  platform::ListenerHandle moon = registry.registerProvider(std::make_shared<NamedProvider>(CalendarKind::moon));
  // Registered as weather, aurora, moon, but listed as moon, aurora, weather. The exact comparison
  // also needs a registry that was empty at the start.
  EXPECT_EQ(kindsOf(registry.providers()),
            (std::vector<CalendarKind>{CalendarKind::moon, CalendarKind::aurora, CalendarKind::weather}));
  EXPECT_EQ(registry.providerOf(CalendarKind::night), nullptr);
  // The calendar's default environment offers the registered modes.
  EXPECT_EQ(kindsOf(defaultAstroCalendarEnvironment().dataSources()), kindsOf(registry.providers()));
  // Withdraws one provider early; the other two leave when their handles go out of scope.
  aurora.remove();
  EXPECT_EQ(registry.providerOf(CalendarKind::aurora), nullptr);
}

TEST(CalendarDayProvidersTest, ALaterProviderReplacesTheOneOfItsModeAndTheOldHandleLeavesIt) {
  CalendarDayProviders& registry = CalendarDayProviders::instance();
  auto first = std::make_shared<NamedProvider>(CalendarKind::aurora);
  auto second = std::make_shared<NamedProvider>(CalendarKind::aurora);
  platform::ListenerHandle firstHandle = registry.registerProvider(first);
  platform::ListenerHandle secondHandle = registry.registerProvider(second);
  // The first handle's provider has already been replaced. Removing it must compare providers and
  // not just modes, or it would take the second one away.
  firstHandle.remove();
  EXPECT_EQ(registry.providerOf(CalendarKind::aurora), second);
  secondHandle.remove();
  EXPECT_EQ(registry.providerOf(CalendarKind::aurora), nullptr);
}

TEST(CalendarDayProvidersTest, RefusesTheEventsModeAndNull) {
  CalendarDayProviders& registry = CalendarDayProviders::instance();
  // The events mode has no provider; the calendar computes it by another path. The refusal must
  // leave the registry unchanged, as the last check shows.
  EXPECT_THROW(registry.registerProvider(std::make_shared<NamedProvider>(CalendarKind::events)), std::invalid_argument);
  EXPECT_THROW(registry.registerProvider(nullptr), std::invalid_argument);
  EXPECT_EQ(registry.providerOf(CalendarKind::events), nullptr);
}

TEST(CalendarDayProvidersTest, AuroraTableChangesReachTheCalendarThroughTheAuroraProvider) {
  CalendarDayProviders& registry = CalendarDayProviders::instance();
  // Without an aurora provider there is nothing to listen to, so the handle comes back inactive.
  EXPECT_FALSE(registry.listenToAuroraTables([] {}).active());
  auto aurora = std::make_shared<NamedProvider>(CalendarKind::aurora);
  platform::ListenerHandle registration = registry.registerProvider(aurora);
  int changes = 0;
  {
    // The inner scope ends this handle while the provider is still registered, which shows that
    // the listener is taken off by the handle and not by the provider's removal.
    platform::ListenerHandle listening =
        defaultAstroCalendarEnvironment().listenToAuroraTables([&changes] { ++changes; });
    ASSERT_TRUE(aurora->tableListener);
    aurora->tableListener();
    EXPECT_EQ(changes, 1);
  }
  EXPECT_FALSE(aurora->tableListener);
}

// The calendar's weeks start as the interface language counts them.
TEST(CalendarDayProvidersTest, TheWeekStartsAsTheInterfaceLanguageCountsIt) {
  common::DisplaySettings::instance().resetForTesting();
  // Days count from Sunday as 0, so German and Chinese give Monday, English Sunday and Arabic
  // Saturday.
  for (const auto& [locale, first] : {std::pair{"de", 1}, std::pair{"en", 0}, std::pair{"ar", 6}, std::pair{"zh", 1}}) {
    common::chosenLocaleNotifier().setValue(common::parseLocaleName(locale));
    EXPECT_EQ(defaultAstroCalendarEnvironment().firstWeekday(), first) << locale;
  }
  // The chosen locale is shared by the whole process, so the choice is cleared for the tests that
  // follow.
  common::chosenLocaleNotifier().setValue(std::nullopt);
}

}  // namespace
}  // namespace orvane::planning
