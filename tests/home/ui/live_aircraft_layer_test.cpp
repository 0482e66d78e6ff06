/*
 * Checks the layer that buildLiveAircraftLayer puts over a page, with homeLiveAircraftPort empty
 * and then filled. The port's callbacks supply the panel and the notifier for its visibility; the
 * layer calls them while it is built and builds a new panel when the notifier changes. The port
 * must be filled and the localizations provided on the page before the layer is built, because it
 * reads both at that point.
 */
#include "home/ui/live_aircraft_layer.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "common/l10n/message_lookup.h"
#include "home/ui/ports.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "support/scoped_port_fill.h"

namespace orvane::home {
namespace {

TEST(LiveAircraftPanelLayer, WithoutAnAircraftProviderTheLayerIsEmptyAndLetsInputThrough) {
  QWidget page;
  page.resize(300, 200);
  LiveAircraftPanelLayer* layer = buildLiveAircraftLayer(&page);
  EXPECT_EQ(layer->panel(), nullptr);
  EXPECT_TRUE(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(layer->geometry(), page.rect());
}

TEST(LiveAircraftPanelLayer, HandsOverTheMessagesAndRebuildsOnVisibility) {
  platform::ValueNotifier<bool> visible(false);
  std::string pollerLocale;
  std::vector<bool> built;
  // The lambdas capture the three locals above by reference, so those are declared first and
  // outlive the fill.
  testing::ScopedPortFill fill(homeLiveAircraftPort, [&](HomeLiveAircraftPort& port) {
    port.setPollerLocalizations = [&](std::shared_ptr<const common::AppLocalizations> messages) {
      pollerLocale = messages->localeName();
    };
    port.panelVisibility = [&]() -> platform::ValueNotifier<bool>& { return visible; };
    port.buildPanel = [&](QWidget*, bool shown) -> QWidget* {
      built.push_back(shown);
      return new QLabel(shown ? "panel open" : "panel closed");
    };
  });
  QWidget page;
  page.resize(300, 200);
  common::LocalizationScope::provide(&page, l10n::cards::makeLocaleMessages("fr"),
                                     l10n::viviz::makeLocaleMessages("fr"));
  LiveAircraftPanelLayer* layer = buildLiveAircraftLayer(&page);
  EXPECT_EQ(pollerLocale, "fr");
  ASSERT_NE(layer->panel(), nullptr);
  EXPECT_EQ(layer->panel()->geometry(), page.rect());
  page.show();
  visible.setValue(true);
  // The false comes from building the layer, the true from setValue; page.show() in between adds
  // no build.
  EXPECT_EQ(built, (std::vector<bool>{false, true}));
  EXPECT_EQ(static_cast<QLabel*>(layer->panel())->text(), "panel open");
  page.resize(400, 300);
  EXPECT_EQ(layer->geometry(), QRect(0, 0, 400, 300));
}

}  // namespace
}  // namespace orvane::home
