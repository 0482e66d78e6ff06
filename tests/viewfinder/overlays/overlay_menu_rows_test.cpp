#include "viewfinder/overlays/ui/overlay_menu_rows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/microtask_queue.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "viewfinder/overlays/overlay_item_actions.h"
#include "viewfinder/overlays/overlay_preferences.h"
#include "viewfinder/overlays/ports.h"

namespace orvane::viewfinder {
namespace {

double shownOpacity(const QWidget* widget) {
  const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(widget->graphicsEffect());
  return effect != nullptr && effect->isEnabled() ? effect->opacity() : 1.0;
}

class OverlayMenuRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::LocalizationScope::provide(&window_, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    window_.resize(320, 200);
  }
  void TearDown() override { OverlayPreferences::instance().arMode = false; }
  QWidget window_;
};

TEST_F(OverlayMenuRowsTest, AScopeTextWinsElseTheModeDecides) {
  auto* layout = new QVBoxLayout(&window_);
  auto* inScope = new QPushButton;
  auto* scope = new OverlayPinTooltipScope(QStringLiteral("Pin to VR"), inScope);
  auto* unscoped = new QPushButton;
  auto* emptyScope = new OverlayPinTooltipScope(std::nullopt, new QPushButton);
  layout->addWidget(scope);
  layout->addWidget(unscoped);
  layout->addWidget(emptyScope);
  for (const bool arMode : {true, false}) {
    OverlayPreferences::instance().arMode = arMode;
    EXPECT_EQ(overlayPinTooltip(inScope), "Pin to VR") << "whatever the AR mode";
    const QString fallback = arMode ? "Pin to AR" : "Pin to Compass";
    EXPECT_EQ(overlayPinTooltip(unscoped), fallback);
    EXPECT_EQ(overlayPinTooltip(emptyScope->content()), fallback);
  }
}

TEST_F(OverlayMenuRowsTest, OnlyADifferentTextTellsTheReaders) {
  auto* reader = new QWidget;
  OverlayPinTooltipScope scope(QStringLiteral("Pin to VR"), reader, &window_);
  int rebuilt = 0;
  const platform::ListenerHandle listening = pinTooltipScopeOf(reader)->addListener([&] { ++rebuilt; });
  scope.setPinTooltip(QStringLiteral("Pin to VR"));
  EXPECT_EQ(rebuilt, 0);
  scope.setPinTooltip(QStringLiteral("Pin to AR"));
  EXPECT_EQ(rebuilt, 1);
  EXPECT_EQ(overlayPinTooltip(reader), "Pin to AR");
  scope.setPinTooltip(std::nullopt);
  scope.setPinTooltip(std::nullopt);
  EXPECT_EQ(rebuilt, 2) << "none equals none";
}

TEST_F(OverlayMenuRowsTest, AnUnavailableRowIsDimmedAndTakesNoTapsButKeepsItsPlace) {
  auto* layout = new QVBoxLayout(&window_);
  int taps = 0;
  auto* row = new QPushButton(QStringLiteral("Real-size Sun and Moon"));
  QObject::connect(row, &QPushButton::clicked, [&] { ++taps; });
  auto* pin = new QPushButton(QStringLiteral("pin"), row);
  QObject::connect(pin, &QPushButton::clicked, [&] { ++taps; });
  auto* unavailable = new OverlayRowAvailability(false, row);
  auto* availableRow = new QPushButton(QStringLiteral("Grid"));
  QObject::connect(availableRow, &QPushButton::clicked, [&] { taps += 10; });
  auto* available = new OverlayRowAvailability(true, availableRow);
  layout->addWidget(unavailable);
  layout->addWidget(available);
  window_.show();
  QApplication::processEvents();
  QTest::mouseClick(unavailable, Qt::LeftButton, {}, unavailable->rect().center());
  QTest::mouseClick(unavailable, Qt::LeftButton, {}, unavailable->mapFromGlobal(pin->mapToGlobal(pin->rect().center())));
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(row->geometry(), unavailable->rect());
  EXPECT_EQ(unavailable->sizeHint(), row->sizeHint());
  EXPECT_DOUBLE_EQ(shownOpacity(row), OverlayRowAvailability::kUnavailableOpacity);
  QTest::mouseClick(availableRow, Qt::LeftButton);
  EXPECT_EQ(taps, 10);
  EXPECT_DOUBLE_EQ(shownOpacity(availableRow), 1);
}

TEST_F(OverlayMenuRowsTest, ModeItemsOpenTheirChooserAndTheOthersSwitch) {
  std::vector<std::string> calls;
  OverlayItemActionsPort actions{
      .showOverlayItemModes = [&](QWidget*, OverlayPreferences&, const std::string& id) -> QCoro::Task<> {
        calls.push_back("modes " + id);
        co_return;
      },
      .toggleOverlayItem = [&](QWidget*, OverlayPreferences&, const std::string& id) -> QCoro::Task<> {
        calls.push_back("toggle " + id);
        co_return;
      }};
  overlayItemActionsPort.fill(actions);
  for (const char* id : {"clouds", "compositionGrid", "aspectRatio", "milkyWay"}) {
    orvane::testing::runTask(onOverlayItemTapped(&window_, OverlayPreferences::instance(), id));
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"modes clouds", "modes compositionGrid", "modes aspectRatio",
                                             "toggle milkyWay"}));
  overlayItemActionsPort.clear();
  orvane::testing::LogCapture log;
  orvane::testing::runTask(onOverlayItemTapped(&window_, OverlayPreferences::instance(), "clouds"));
  EXPECT_TRUE(log.contains("the overlay item \"clouds\" is not available"));
}

}  // namespace
}  // namespace orvane::viewfinder
