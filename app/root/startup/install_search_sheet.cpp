#include "root/startup/install_search_sheet.h"

#include <memory>

#include "home/search/open_geocoder_search.h"
#include "home/search/sheet/place_provider_adaptor.h"
#include "home/search/sheet/ports.h"

namespace orvane::root {

void installSearchSheetPorts() {
  home::homeSearchSheetPort.fill({
      .buildProviders =
          [](const std::string& languageTag) {
            const home::PlaceSearchContext context{.languageTag = languageTag};
            std::vector<home::SearchProviderEntry> entries;
            // The open geocoders' requests are the services this build has;
            // one it lacks is not asked.
            auto open = std::make_shared<home::OpenGeocoderSearch>(home::OpenGeocoderRequests{});
            entries.push_back({"geonames", std::make_shared<home::PlaceProviderAdaptor>(open, context)});
            return entries;
          },
  });
}

}  // namespace orvane::root
