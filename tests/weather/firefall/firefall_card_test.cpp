/*
 * Checks the card around the forecast: its loading, content, saved, error and unavailable states,
 * and when it asks for data. Each test puts a source of its own into the forecast port before the
 * card is made, then runs the event loop until the expected widget or text appears. The source
 * records every request with its force flag and changes the shared state the card draws from. The
 * state's change notice is what brings the new contents to the screen, so tests look widgets up
 * again after each step.
 */
#include "weather/firefall/ui/firefall_card.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/net/back_online_signal.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/scoped_port_fill.h"
#include "support/async_test_helpers.h"
#include "weather/firefall/ports.h"

namespace orvane::weather {

namespace {

using orvane::testing::runLoopUntil;

// The shown widget of type T (and of that name when one is given): a rebuild
// hides the old widgets at once and deletes them on a later turn. The card
// views have no meta-object of their own, so they are told apart by type.
template <typename T>
T* shown(QWidget& root, const char* name) {
  for (QWidget* widget : root.findChildren<QWidget*>()) {
    // A null name accepts any widget of the type, for parts such as the badge and the footer that
    // are found by type alone.
    if (name != nullptr && widget->objectName() != QLatin1String(name)) continue;
    if (auto* view = dynamic_cast<T*>(widget); view && widget->isVisibleTo(&root)) return view;
  }
  return nullptr;
}

// A forecast source whose loads the test answers: each load is recorded with
// its force flag and applies `next` to the state.
struct TestForecastSource {
  // One entry for each call, true for a forced load. A call that finds the state gone or busy is
  // recorded as well, so the length counts requests and not finished loads.
  std::vector<bool> loads;
  // Runs after the busy flag is cleared and before the second change notice, so its result is on
  // the state when the card is told. Left empty, the load ends without a forecast or an error.
  std::function<void(FirefallForecastState&)> next;
  bool holdBusy = false;  // the load stays under way

  // The returned functions keep a pointer to this source, so it has to outlive the port that holds
  // them. The tests declare the source before the fill, which is therefore destroyed first.
  FirefallForecastPort port() {
    return FirefallForecastPort{
        .refreshFirefall = [this](std::weak_ptr<FirefallForecastState> weak, bool force) -> QCoro::Task<> {
          loads.push_back(force);
          // The state is held only weakly by the caller's argument. The lock keeps it alive for
          // the rest of the load, and a load for a state that is already gone ends here.
          const auto state = weak.lock();
          if (!state || state->busy) co_return;
          // A forced load starts with an empty issue log, so the footer counts only what this load
          // reports.
          if (force) state->issues.clearIssueLog();
          state->busy = true;
          // The first notice lets the card show its spinner, the second one the outcome.
          state->changed();
          // Nothing clears the busy flag on this path, so the card stays in its loading state and
          // further loads are turned away.
          if (holdBusy) co_return;
          state->busy = false;
          if (next) next(*state);
          state->changed();
        },
        .buildFirefallContent = [](const std::shared_ptr<FirefallForecastState>& state, QWidget* parent) -> QWidget* {
          // A plain label stands in for the real body and shows the number of candidates. It reads
          // the forecast without a check, so it must be built only once there is one.
          auto* body = new QLabel(QString("%1 candidates").arg(state->forecast->candidates.size()), parent);
          body->setObjectName("firefallContent");
          return body;
        }};
  }
};

class FirefallCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::provideScope(&host, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&host, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    host.resize(420, 420);
  }
  // To be called after the port is filled, as the card asks it for data. The host owns the card
  // and deletes it unless a test does so first.
  FirefallCard* showCard() {
    auto* card = new FirefallCard(&host);
    card->resize(420, 420);
    host.show();
    card->show();
    return card;
  }
  QString status() {
    QLabel* label = shown<QLabel>(host, "firefallStatus");
    return label ? label->text() : QString();
  }
  void snapshot(const char* name) {
    EXPECT_TRUE(host.grab().save(common::testing::snapshotDir() + "/firefall_card_" + name + ".png"));
  }

  QWidget host;
};

TEST_F(FirefallCardTest, WhileLoadingTheRefreshSpinsAndTakesNoPress) {
  TestForecastSource source;
  source.holdBusy = true;
  orvane::testing::ScopedPortFill<FirefallForecastPort> fill(firefallForecastPort,
                                                             [&](FirefallForecastPort& port) { port = source.port(); });
  showCard();
  ASSERT_TRUE(runLoopUntil([&] {
    auto* refresh = shown<common::RefreshButton>(host, "firefallRefresh");
    return refresh && refresh->isBusy();
  }));
  EXPECT_EQ(source.loads, std::vector<bool>{false}) << "the first load may use the cache";
  EXPECT_EQ(shown<common::RefreshButton>(host, "firefallRefresh")->button(), nullptr) << "a spinner, no button";
  EXPECT_EQ(status(), "Loading Firefall forecast…");
  EXPECT_EQ(shown<QLabel>(host, "firefallLocation")->text(), "Horsetail Fall · Yosemite Valley");
  snapshot("loading");
}

TEST_F(FirefallCardTest, AForecastShowsItsContentAndASavedOneTheBadgeAboveTheCredit) {
  TestForecastSource source;
  source.next = [](FirefallForecastState& state) {
    state.forecast = std::make_shared<FirefallForecast>(FirefallForecast{{FirefallDay{}, FirefallDay{}}});
  };
  orvane::testing::ScopedPortFill<FirefallForecastPort> fill(firefallForecastPort,
                                                             [&](FirefallForecastPort& port) { port = source.port(); });
  showCard();
  ASSERT_TRUE(runLoopUntil([&] { return shown<QLabel>(host, "firefallContent") != nullptr; }));
  EXPECT_EQ(shown<QLabel>(host, "firefallContent")->text(), "2 candidates");
  EXPECT_EQ(shown<QLabel>(host, "firefallStatus"), nullptr);
  EXPECT_EQ(shown<common::SavedDataBadge>(host, nullptr), nullptr) << "a fresh forecast has no badge";
  snapshot("normal");

  // A forced refresh fails and the saved forecast stands in.
  source.next = [](FirefallForecastState& state) {
    // The forecast itself is left untouched, so the one from the first load stays on screen. The
    // time of saving is what marks it as old, here by 45 minutes.
    state.forecastCachedAt = base::DateTime::now().add(base::Duration::minutes(-45));
    state.issues.addIssueWarning("Showing saved Firefall forecast.");
  };
  shown<common::RefreshButton>(host, "firefallRefresh")->button()->click();
  ASSERT_TRUE(runLoopUntil([&] { return shown<common::SavedDataBadge>(host, nullptr) != nullptr; }));
  // The first load may use the cache, while the press on the refresh button is a forced one.
  EXPECT_EQ(source.loads, (std::vector<bool>{false, true}));
  auto* footer = shown<common::DataStatusFooter>(host, nullptr);
  ASSERT_NE(footer, nullptr);
  EXPECT_EQ(footer->issueCount(), 1);
  EXPECT_GT(footer->tapArea().top(), 0) << "the credit line stands under the badge";
  EXPECT_NE(shown<QLabel>(host, "firefallContent"), nullptr) << "the saved forecast is still shown";
  snapshot("saved");
}

TEST_F(FirefallCardTest, AFailureWithoutForecastShowsItsOutcome) {
  TestForecastSource source;
  source.next = [](FirefallForecastState& state) {
    state.error = common::FetchOutcome::timeout;
    state.issues.addIssueError("The request timed out.");
  };
  orvane::testing::ScopedPortFill<FirefallForecastPort> fill(firefallForecastPort,
                                                             [&](FirefallForecastPort& port) { port = source.port(); });
  showCard();
  // The expected text is looked up by the same message key, so rewording the message does not
  // break the test.
  const QString timeout = common::viewMessage(&host, common::fetchOutcomeMessageKey(common::FetchOutcome::timeout));
  ASSERT_TRUE(runLoopUntil([&] { return status() == timeout; })) << status().toStdString();
  snapshot("error");
}

TEST_F(FirefallCardTest, WithoutAForecastSourceTheCardSaysSoAndOffersNoRefresh) {
  // Assigning an empty port leaves both functions unset, which is how the card learns that it has
  // no source.
  orvane::testing::ScopedPortFill<FirefallForecastPort> fill(firefallForecastPort,
                                                             [](FirefallForecastPort& port) { port = {}; });
  showCard();
  ASSERT_TRUE(runLoopUntil([&] { return !status().isEmpty(); }));
  EXPECT_EQ(status(), "This tool isn’t part of this version of Orvane yet.");
  // The button is still there but disabled. While a load is under way there is no button at all.
  EXPECT_FALSE(shown<common::RefreshButton>(host, "firefallRefresh")->button()->isEnabled());
  snapshot("empty");
}

TEST_F(FirefallCardTest, TheNetworkComingBackReloadsUntilTheCardGoes) {
  TestForecastSource source;
  orvane::testing::ScopedPortFill<FirefallForecastPort> fill(firefallForecastPort,
                                                             [&](FirefallForecastPort& port) { port = source.port(); });
  FirefallCard* card = showCard();
  // Waits for the card's own first load, so that the second entry can only come from the signal.
  ASSERT_TRUE(runLoopUntil([&] { return source.loads.size() == 1; }));
  auto& signal = common::backOnlineSignal();
  // The value serves as a counter: raising it by one is what tells the listeners.
  signal.setValue(signal.value() + 1);
  ASSERT_TRUE(runLoopUntil([&] { return source.loads.size() == 2; }));
  EXPECT_TRUE(source.loads.back()) << "the reload bypasses the cache";
  // Deleting the card also takes it out of the host's children, so it is not deleted a second time
  // when the fixture ends.
  delete card;
  signal.setValue(signal.value() + 1);  // a listener would start its load at once
  EXPECT_EQ(source.loads.size(), 2u) << "a closed card no longer listens";
}

}  // namespace
}  // namespace orvane::weather
