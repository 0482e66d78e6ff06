#include "common/terrain/point_elevation_lookup.h"

#include <utility>
#include <vector>

#include "common/terrain/core/elevation_source_choice.h"
#include "common/terrain/elevation_readings.h"
#include "common/terrain/ports.h"

namespace orvane::common::inline terrain {

QCoro::Task<std::optional<ElevationReading>> lookupPointElevation(GeoPoint point,
                                                                  std::optional<std::string> sourceId) {
  const ProviderCredentialAccess access =
      providerCredentialAccessPort.filled() ? providerCredentialAccessPort.get() : ProviderCredentialAccess{};
  // The stored choice is only known once the provider settings are loaded.
  if (access.load) co_await access.load();
  if (!sourceId) sourceId = access.providerChoice ? access.providerChoice("elevation") : std::string("auto");
  const ElevationSource source = elevationSourceFromId(*sourceId);
  std::optional<ElevationReading> result;
  switch (source) {
    case ElevationSource::copernicus: result = co_await readCopernicusElevation(point); break;
    case ElevationSource::terrarium: result = co_await readTerrariumElevation(point); break;
    case ElevationSource::srtm90: result = co_await readSrtm90Elevation(point); break;
    default: {
      // Only the chosen service is asked.
      std::vector<QCoro::Task<ElevationReading>> pending = co_await elevationServiceRequests(point, source);
      std::vector<ElevationReading> readings;
      for (auto& request : pending) readings.push_back(co_await std::move(request));
      result = pickElevationReading(readings, elevationSourceId(source));
      break;
    }
  }
  if ((!result || !result->height) && source != ElevationSource::srtm90) result = co_await readSrtm90Elevation(point);
  co_return result;
}

}  // namespace orvane::common::terrain
