#pragma once

// The started app on the paths of its main tools: the home page past the
// privacy consent, the ephemeris page and the alignment tab's sheets.

#include <QPointer>
#include <QTest>
#include <algorithm>
#include <functional>

#include "common/context/planning_context.h"
#include "home/date_time/time_slider_state.h"
#include "home/page/home_page.h"
#include "home/shell/ui/home_side_split.h"
#include "map/pins/home_map_pins.h"
#include "planning/alignment/alignment_state.h"
#include "planning/alignment/ui/alignment_tab.h"
#include "planning/ephemeris/ephemeris_page_state.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "root/splash/splash_host.h"
#include "root/splash/splash_overlay.h"
#include "support/app_start_fixture.h"

namespace orvane::root {

class MainToolPathsTest : public orvane::testing::AppStartTest {
 protected:
  void TearDown() override {
    if (auto* shown = ephemerisPage()) shown->model().closeTool();
    home::TimeSliderState::instance().setTimeScaleStep(4);
    map::scenePinLocation().setValue(std::nullopt);
    planning::resetAlignmentStateForTesting();
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::Preferences::instance().remove(planning::EphemerisPageState::kTabIndexKey);
    orvane::testing::AppStartTest::TearDown();
  }

  home::HomePage* openHomePage() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
    if (split == nullptr) return nullptr;
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    if (gate == nullptr) return nullptr;
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    settle();
    // The start-up splash lies over the pages until its animation has run;
    // the user sees the home page once it has gone.
    clock.advance(SplashOverlay::kDuration + SplashOverlay::kFinishDelay + SplashHost::kFinishDelay);
    settle();
    if (splashShowing().value()) return nullptr;
    return dynamic_cast<home::HomePage*>(gate->content());
  }

  // Runs the loop, moving animation time on in frame steps (a busy spinner
  // never settles), until `done`; work on the app's workers can take long on
  // a loaded machine.
  bool settleUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(60)) {
    return orvane::testing::runLoopUntil(
        [&] {
          clock.advance(std::chrono::milliseconds(16));
          platform::drainMicrotasks();
          return done();
        },
        limit);
  }

  // Widgets without their own meta-object are found by their C++ type.
  template <typename T>
  T* findWidget() const {
    for (QWidget* widget : view->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<T*>(widget)) return found;
    }
    return nullptr;
  }

  // Whether a start-up splash still shows in the window.
  bool splashOnScreen() const {
    const QList<QWidget*> overlays = view->findChildren<QWidget*>(QStringLiteral("splash-overlay"));
    return std::any_of(overlays.begin(), overlays.end(), [](const QWidget* overlay) { return overlay->isVisible(); });
  }

  planning::EphemerisPage* ephemerisPage() const {
    return view ? view->findChild<planning::EphemerisPage*>(QStringLiteral("home.datetime.ephemeris")) : nullptr;
  }

  planning::AlignmentTab* openAlignmentTab() {
    if (openHomePage() == nullptr) return nullptr;
    planning::EphemerisPage* page = ephemerisPage();
    if (page == nullptr) return nullptr;
    home::TimeSliderState::instance().setTimeScaleStep(0);
    common::setPlanningLocation({46.0, 7.9});
    map::scenePinLocation().setValue(common::GeoPoint{46.02, 7.95});
    QTest::mouseClick(page->tabBar()->button(2), Qt::LeftButton);
    settleUntil([&] { return dynamic_cast<planning::AlignmentTab*>(page->tabBody(2)) != nullptr; });
    return dynamic_cast<planning::AlignmentTab*>(page->tabBody(2));
  }

  QWidget* tileView(planning::AlignmentTab* tab, const QString& key) const {
    const auto tiles = tab->headerTiles();
    const auto& views = tab->tileRow()->tileViews();
    for (std::size_t i = 0; i < tiles.size() && i < views.size(); ++i) {
      if (tiles[i].key == key) return views[i];
    }
    return nullptr;
  }

  // Closes the sheet that holds `panel` as the user does, with Escape, and
  // waits until the panel has gone.
  template <typename Panel>
  bool closeSheetOf(QPointer<Panel> panel) {
    if (!panel) return false;
    platform::ui::Navigator* navigator = platform::ui::Navigator::of(panel);
    if (navigator == nullptr) return false;
    navigator->pop();
    return settleUntil([&] { return panel.isNull() || !panel->isVisible(); });
  }
};

}  // namespace orvane::root
