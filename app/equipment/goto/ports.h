#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/date_time.h"
#include "common/sky/core/catalogue_star.h"
#include "common/sky/core/deep_sky_object.h"
#include "common/state/core/port_registry.h"

class QWidget;

namespace orvane::equipment {

// What the Go To target list needs of the star list and the deep-sky
// catalogue. Start-up fills it once those catalogues exist; until then the
// list holds the Sun, the Moon and the planets only, and says so in the log.
struct GoToSkyCataloguePort {
  // Loads the packaged star list once.
  std::function<QCoro::Task<>()> ensureSkyCatalogueLoaded{};
  // The bright stars with their proper motion applied for the year of `time`
  // (right ascension and declination at that epoch).
  std::function<std::vector<common::CatalogueStar>(const base::DateTime& time)> starsAtEpoch{};
  // The sky-name table of a locale (message keys such as "star_vega" to
  // texts), the English table filling the gaps.
  std::function<std::unordered_map<std::string, std::string>(std::string_view localeName)> skyNamesForLocale{};
  // Loads the packaged deep-sky catalogue once and answers it.
  std::function<QCoro::Task<std::vector<common::DeepSkyObject>>()> loadDeepSkyCatalogue{};
  // The object's title in the view's language, prefixed by its designation.
  std::function<QString(const QWidget* context, const common::DeepSkyObject& object)> deepSkyDisplayTitle{};
};
inline common::Port<GoToSkyCataloguePort> goToSkyCataloguePort{"equipment/goto/GoToSkyCatalogue",
                                                                 common::PortNeed::optional};

}  // namespace orvane::equipment
