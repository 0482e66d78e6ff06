#include "common/terrain/point_elevation_lookup.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "common/terrain/core/elevation_source_choice.h"
#include "common/terrain/elevation_readings.h"
#include "common/terrain/ports.h"

namespace orvane::common::inline terrain {
namespace {

// The tile models a point lookup reads itself. Esri Terrain3D is none of them
// and has no service: its choice asks nothing and SRTM90 answers.
constexpr std::array kReadDirectly = {ElevationSource::copernicus, ElevationSource::terrarium,
                                      ElevationSource::srtm90};

}  // namespace

QCoro::Task<std::optional<ElevationReading>> lookupPointElevation(GeoPoint point,
                                                                  std::optional<std::string> sourceId) {
  const ProviderCredentialAccess access =
      providerCredentialAccessPort.filled() ? providerCredentialAccessPort.get() : ProviderCredentialAccess{};
  // The stored choice is only known once the provider settings are loaded.
  if (access.load) co_await access.load();
  if (!sourceId) sourceId = access.providerChoice ? access.providerChoice("elevation") : std::string("auto");
  const ElevationSource source = elevationSourceFromId(*sourceId);
  std::optional<ElevationReading> result;
  if (std::ranges::find(kReadDirectly, source) != kReadDirectly.end()) {
    result = co_await elevationProvider(source).readingAt(point);
  } else {
    // Only the chosen service is asked.
    std::vector<QCoro::Task<ElevationReading>> pending = co_await elevationServiceRequests(point, source);
    std::vector<ElevationReading> readings;
    for (auto& request : pending) readings.push_back(co_await std::move(request));
    result = pickElevationReading(readings, elevationSourceId(source));
  }
  if ((!result || !result->height) && source != ElevationSource::srtm90) {
    result = co_await elevationProvider(ElevationSource::srtm90).readingAt(point);
  }
  co_return result;
}

}  // namespace orvane::common::terrain
