/*
 * Finds the name to show for a map provider. A fixed table links provider ids to message getters,
 * and a provider outside it falls back to the name in its definition. The overload by id looks the
 * definition up first, and the overload by context supplies the messages, so the three form one
 * chain ending in the table scan.
 */
#include "map/engines/providers/provider_display_name.h"

#include <array>
#include <string_view>
#include <utility>

#include "common/l10n/message_lookup.h"

namespace orvane::map {
namespace {

using Messages = l10n::viviz::Messages;
using NameOf = std::string (Messages::*)() const;

// The size must equal the number of rows. A larger one would compile and leave rows with an empty
// id and a null getter.
constexpr std::array<std::pair<std::string_view, NameOf>, 23> kNames{{
    {"kakao_maps_android", &Messages::koreaMapKakaoAndroid},
    {"kakao_maps", &Messages::koreaMapKakao},
    {"google_official_tiles", &Messages::credSvcGoogleOfficialName},
    {"google_china_tiles", &Messages::textGoogle},
    {"amap_tiles", &Messages::credSvcAmapTilesName},
    {"tencent_tiles", &Messages::credSvcTencentTilesName},
    {"baidu_tiles", &Messages::credSvcBaiduTilesName},
    {"esri_world_imagery", &Messages::credSvcEsriName},
    {"gpxz", &Messages::credSvcGpxzElevName},
    {"google_elevation", &Messages::credSvcGoogleElevName},
    {"mapbox_terrain", &Messages::credSvcMapboxTerrainName},
    {"ign", &Messages::credSvcIgnElevName},
    {"tencent_geocoding", &Messages::credSvcTencentGeocodingName},
    {"amap_geocoding", &Messages::credSvcAmapGeocodingName},
    {"baidu_geocoding", &Messages::credSvcBaiduGeocodingName},
    {"huawei_site", &Messages::credSvcHuaweiSiteName},
    {"google_geocoding", &Messages::credSvcGoogleGeocodingName},
    {"mapbox_geocoding", &Messages::credSvcMapboxGeocodingName},
    {"google_streetview", &Messages::credSvcGoogleStreetviewName},
    {"google_maps_js", &Messages::credSvcGoogleMapsJsName},
    {"google_3d_tiles", &Messages::textGoogle3dTiles},
    {"cesium_ion", &Messages::credGuideCesiumTitle},
    {"google_timezone", &Messages::credSvcGoogleTimezoneName},
}};

}  // namespace

std::string providerDisplayName(const Messages& messages, const ProviderServiceDefinition& provider) {
  // A linear scan, where the first row with the id wins. The getter is called on the messages
  // passed in, so the table itself holds no text of any language.
  for (const auto& [id, nameOf] : kNames) {
    if (id == provider.id) return (messages.*nameOf)();
  }
  return provider.displayName;
}

std::string providerDisplayName(const Messages& messages, std::string_view providerId) {
  if (const ProviderServiceDefinition* provider = findProviderDefinition(providerId)) {
    return providerDisplayName(messages, *provider);
  }
  return std::string(providerId);
}

std::string providerDisplayName(const QObject* context, std::string_view providerId) {
  // The messages object is a temporary that lasts until the whole expression ends, which is long
  // enough because the name is returned as its own string.
  return providerDisplayName(Messages(*common::appMessagesOf(context)), providerId);
}

}  // namespace orvane::map
