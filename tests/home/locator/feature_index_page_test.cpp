#include "home/locator/ui/feature_index_page.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/view_test_support.h"
#include "home/catalogue/feature_catalog.h"
#include "home/locator/feature_locator.h"
#include "home/locator/ports.h"
#include "home/locator/ui/feature_result_row.h"
#include "home/shell/home_page_slot.h"
#include "home/tour/feature_tour_run.h"
#include "home/ui/routes.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/page_route.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"

namespace orvane::home {
namespace {

// A window laid out as the application's: English messages, an overlay host
// around the root navigator whose first page stands for the home page, and
// the home area's routes.
class FeatureIndexPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->resize(480, 760);
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    overlay = new platform::ui::OverlayHost(window.get());
    overlay->resize(window->size());
    navigator = new platform::ui::Navigator;
    overlay->setContent(navigator);
    registerHomeRoutes(navigator->routeRegistry());
    window->show();
    home = new QWidget;
    messenger = std::make_unique<common::SnackBarMessenger>(window.get(), home);
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(home)));
    settle();
    setCurrentHomePage(home);
  }

  void TearDown() override {
    closeFeatureTour();
    setCurrentHomePage(nullptr);
    messenger.reset();
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void settle() {
    for (int i = 0; i < 3; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  FeatureIndexPage* open(const std::string& query) {
    platform::runDetached(navigator->pushNamed(kFeatureIndexRouteName, {{"query", query}}));
    settle();
    return shownPage();
  }

  FeatureIndexPage* shownPage() const {
    return static_cast<FeatureIndexPage*>(window->findChild<QWidget*>("featureIndexPage"));
  }

  static std::vector<std::string> ids(const FeatureIndexPage* page) {
    std::vector<std::string> found;
    for (const FeatureResultRow* row : page->resultRows()) found.push_back(row->result().hit.entry->id);
    return found;
  }

  void snapshot(const QString& name) {
    const QString path = common::testing::snapshotDir() + "/" + name + ".png";
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
  }

  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::OverlayHost* overlay = nullptr;
  platform::ui::Navigator* navigator = nullptr;
  QWidget* home = nullptr;
  std::unique_ptr<common::SnackBarMessenger> messenger;
};

TEST_F(FeatureIndexPageTest, TheRouteOpensSearchingForItsQuery) {
  FeatureIndexPage* page = open("meteor");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->findChild<QLineEdit*>("featureIndexSearch")->text(), "meteor");
  const auto found = ids(page);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front(), "planning.astro.meteors");
  EXPECT_FALSE(page->showsNoResults());
  snapshot("feature_index_results");

  QTest::keyClicks(page->findChild<QLineEdit*>("featureIndexSearch"), "zzq");
  settle();
  EXPECT_TRUE(page->resultRows().empty());
  EXPECT_TRUE(page->showsNoResults());
  snapshot("feature_index_no_results");

  page->setQuery("");
  settle();
  EXPECT_TRUE(page->resultRows().empty());
  EXPECT_FALSE(page->showsNoResults()) << "nothing asked, nothing missing";
  snapshot("feature_index_empty");
}

TEST_F(FeatureIndexPageTest, ANewLanguageRewritesTheTextsAndTheResults) {
  FeatureIndexPage* page = open("meteor");
  ASSERT_NE(page, nullptr);
  common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("de"),
                                     l10n::viviz::makeLocaleMessages("de"));
  settle();
  const auto* title = page->findChild<QWidget*>("featureIndexTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_NE(title->findChild<QLabel*>(), nullptr);
  const auto labels = title->findChildren<QLabel*>();
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                          [](const QLabel* label) { return label->text() == "Funktionsverzeichnis"; }));
  EXPECT_EQ(page->findChildren<QWidget*>("featureIndexTitle").size(), 1) << "the old title bar went";
  EXPECT_EQ(page->findChild<QLineEdit*>("featureIndexSearch")->placeholderText(), "Funktionen suchen");
  ASSERT_FALSE(page->resultRows().empty());
  const FeatureLabelContext german{l10n::viviz::makeLocaleMessages("de"), l10n::cards::makeLocaleMessages("de")};
  EXPECT_EQ(page->resultRows().front()->result().title, page->resultRows().front()->result().hit.entry->label(german));
}

TEST_F(FeatureIndexPageTest, ChoosingAFeatureThatOpensDirectlyClosesThePageAndOpensIt) {
  std::vector<std::string> opened;
  orvane::testing::ScopedPortFill<HomeFeatureOpenerPort> opener(homeFeatureOpenerPort, [&](auto& port) {
    port.openFeature = [&](QWidget* from, const std::string& id) {
      EXPECT_EQ(from, home);
      opened.push_back(id);
      return true;
    };
  });
  FeatureIndexPage* page = open("meteor");
  ASSERT_NE(page, nullptr);
  QTest::mouseClick(page->resultRows().front(), Qt::LeftButton);
  settle();
  EXPECT_EQ(shownPage(), nullptr) << "the page closed";
  EXPECT_EQ(opened, (std::vector<std::string>{"planning.astro.meteors"}));
}

TEST_F(FeatureIndexPageTest, AFeatureWithOnlyATourStartsItFromTheHomePage) {
  FeatureIndexPage* page = open("units");
  ASSERT_NE(page, nullptr);
  FeatureResultRow* units = page->findChild<FeatureResultRow*>("featureResult.settings.units");
  ASSERT_NE(units, nullptr);
  QTest::mouseClick(units, Qt::LeftButton);
  // The tour's highlight pulses for as long as it runs: time moves by hand.
  clock.advance(std::chrono::seconds(1));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(shownPage(), nullptr);
  ASSERT_TRUE(featureTourActive().value());
  std::weak_ptr<FeatureTourRun> run = currentFeatureTourRun();
  EXPECT_EQ(run.lock()->hostContext.data(), home);

  // Closed, the tour ends at its next step without a word.
  closeFeatureTour();
  EXPECT_TRUE(orvane::testing::runLoopUntil(
      [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return run.expired();
      },
      std::chrono::seconds(5)));
  EXPECT_EQ(messenger->current(), nullptr);
}

TEST_F(FeatureIndexPageTest, AFeatureWithoutATourIsLookedUpInTheIndexUnderItsLabel) {
  const auto point = findFeatureEntry("home.selection.point");
  ASSERT_TRUE(point.has_value());
  ASSERT_FALSE(hasFeatureTour("home.selection.point"));
  platform::runDetached(openFeatureFromHit(home, *point));
  settle();
  FeatureIndexPage* page = shownPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->query(), point->entry->label(FeatureLabelContext::of(home)));
  EXPECT_FALSE(featureTourActive().value());
}

TEST_F(FeatureIndexPageTest, AnUnknownFeatureIsNotOpened) { EXPECT_FALSE(locateAndOpenFeature(home, "no.such")); }

}  // namespace
}  // namespace orvane::home
