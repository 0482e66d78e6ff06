#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace orvane::weather {

// The tide services, in the order in which all of them are listed or tried.
// The member name (tideProviderName) is the stored and keyed form.
enum class TideProvider {
  noaa,
  dfo,
  hko,
  kartverket,
  dmi,
  meteogalicia,
  jma,
  cwa,
  marineInstitute,
  linz,
};

inline constexpr std::array<TideProvider, 10> kTideProviders = {
    TideProvider::noaa,       TideProvider::dfo, TideProvider::hko, TideProvider::kartverket,
    TideProvider::dmi,        TideProvider::meteogalicia, TideProvider::jma, TideProvider::cwa,
    TideProvider::marineInstitute, TideProvider::linz,
};

// "noaa", "marineInstitute": the member name.
std::string_view tideProviderName(TideProvider provider);
// The member whose name is `name`; none for any other text.
std::optional<TideProvider> tideProviderByName(std::string_view name);
// "NOAA CO-OPS", "Marine Institute": the service's name in source lines.
std::string_view tideProviderLabel(TideProvider provider);

// The area a service is asked for, degrees.
struct TideRegionBox {
  double south = 0;
  double west = 0;
  double north = 0;
  double east = 0;
};
// None for the services that are asked everywhere (noaa, hko, kartverket, linz).
std::optional<TideRegionBox> tideProviderRegion(TideProvider provider);

// Whether the service is to be asked for stations near the place: always
// without a region box or at (0, 0) (no place set); else when the place lies
// within 500 km (haversine) of the box. A NaN coordinate is not covered.
bool tideProviderCovers(TideProvider provider, double latitude, double longitude);

}  // namespace orvane::weather
