#include "weather/cards/ui/sky_body_badge_button.h"

#include <QPointer>

#include "common/sky/ports.h"
#include "common/widgets/cards/sky_symbol_view.h"

namespace orvane::weather {

common::SkyBodyCompassBadge* skyBodyBadgeButton(const common::SkySymbol& symbol, QWidget* parent) {
  auto* badge = new common::SkyBodyCompassBadge(new common::SkySymbolView(symbol), parent);
  const common::Port<common::SkyCardServices>& services = common::skyCardServicesPort;
  if (symbol.tappable && services.filled() && services.get().openLiveSkyPage) {
    QPointer<common::SkyBodyCompassBadge> self(badge);
    badge->setOnTap([self] {
      if (self) common::onSkySymbolTap(self);
    });
  }
  return badge;
}

}  // namespace orvane::weather
