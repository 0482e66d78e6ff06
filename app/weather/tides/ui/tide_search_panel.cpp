/*
 * Makes the panel form of the tide search page and passes each change of the expansion value on to
 * it as height factor.
 */
#include "weather/tides/ui/tide_search_panel.h"

#include <QPointer>
#include <memory>

#include "weather/tides/ui/tide_search_page.h"

namespace orvane::weather {

QWidget* buildTideSearchPanel(platform::ValueNotifier<double>& expansion, QWidget* parent) {
  auto* page = new TideSearchPage(true, expansion.value(), parent);
  const QPointer<TideSearchPage> guard(page);
  auto handle = std::make_shared<platform::ListenerHandle>(expansion.addListener([guard, &expansion] {
    if (guard) guard->setHeightFactor(expansion.value());
  }));
  // Ends the listening with the page; the notifier must outlive it.
  QObject::connect(page, &QObject::destroyed, [handle] { *handle = {}; });
  return page;
}

}  // namespace orvane::weather
