#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::map {

// One built-in option of the elevation source picker.
struct ElevationSourceChoice {
  std::string id;
  std::string label;  // built-in English label
  bool needsKey = false;
  std::optional<std::string> usageLink{};
};

// One outside service the user may give an own key for. The id is also the
// key under which the credentials store keeps the provider's key, use flag,
// reachability and usage.
struct ProviderServiceDefinition {
  std::string id;
  std::string displayName;  // built-in English name
  std::string description;  // built-in English description
  std::optional<std::string> keyHint{};
  std::optional<std::string> keyConsoleLink{};
  std::optional<std::string> pricingLink{};
  std::optional<std::string> keyGroup{};  // providers of one group accept the same key
  bool keyless = false;
  bool chinaRegion = false;    // listed only where China-region providers are shown
  bool webMapScript = false;   // set only for "google_maps_js"
  bool reservedFlag = false;   // set for no provider
  std::optional<int> freeMonthlyRequests{};
  std::optional<int> freeDailyRequests{};
};

// One service category: a chip and a section of the service-provider page.
struct ProviderServiceCategory {
  std::string id;
  std::string label;        // built-in English title
  std::string description;  // built-in English description
  std::string icon;         // Material icon name
  std::vector<ProviderServiceDefinition> providers;
  std::optional<std::vector<ElevationSourceChoice>> options{};  // only the elevation category
  std::string defaultChoice;
  std::optional<std::string> note{};
};

// The six categories in page order.
const std::vector<ProviderServiceCategory>& providerServiceCategories();

// The category of that id, the provider of that id in any category; null when none.
const ProviderServiceCategory* findProviderCategory(std::string_view categoryId);
const ProviderServiceDefinition* findProviderDefinition(std::string_view providerId);

// Every provider, in catalogue order, whose key group is `group`.
std::vector<const ProviderServiceDefinition*> providersInKeyGroup(std::string_view group);

// The name of a key group as the user reads it: "Google", "Mapbox", else the id.
std::string keyGroupName(std::string_view group);

// Links the catalogue points to: settings of the application.
struct ProviderLinks {
  std::string googleConsole = "https://console.cloud.google.com/google/maps-apis/credentials";
  std::string googlePricing = "https://mapsplatform.google.com/pricing/";
  std::string googleMetrics = "https://console.cloud.google.com/google/maps-apis/metrics";
  std::string mapboxConsole = "https://account.mapbox.com/access-tokens/";
  std::string locationIqConsole = "https://my.locationiq.com/";
  std::string tencentConsole = "https://lbs.qq.com/dev/console/application/mine";
  std::string amapConsole = "https://console.amap.com/dev/key/app";
  std::string baiduConsole = "https://lbsyun.baidu.com/apiconsole/key";
  std::string huaweiConsole = "https://developer.huawei.com/consumer/en/console";
  std::string huaweiPricing = "https://developer.huawei.com/consumer/en/doc/HMSCore-Guides/billing-0000001050043997";
  std::string cesiumConsole = "https://ion.cesium.com/tokens";
  std::string cesiumPricing = "https://cesium.com/pricing/";
  std::string gpxzConsole = "https://www.gpxz.io/account";
  std::string openTopoDataConsole = "https://www.opentopodata.org/";
  std::string ignConsole = "https://geoservices.ign.fr/";
  std::string maptilerConsole = "https://cloud.maptiler.com/account/keys/";
  std::string esriConsole = "https://www.arcgis.com/";
  std::string thunderforestConsole = "https://manage.thunderforest.com/";
  std::string tiandituConsole = "https://console.tianditu.gov.cn/api/key";
  std::string geovisConsole = "https://datacloud.geovisearth.com/";
  std::string kakaoConsole = "https://developers.kakao.com/console/app";
  std::string timezoneDbConsole = "https://timezonedb.com/register";
};

// The catalogue built with these links (the first call of
// providerServiceCategories() uses the defaults).
std::vector<ProviderServiceCategory> buildProviderServiceCategories(const ProviderLinks& links);

}  // namespace orvane::map
