#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/l10n/app_localizations.h"

namespace orvane::map {

class ProviderCredentialsStore;

// A text of the guide table: the message of `key` in the messages it is
// given (the application's own namespace), so the table stays constant and
// follows the current language.
struct GuideMessage {
  std::string_view key;

  std::string operator()(const common::AppLocalizations& messages) const { return messages.message(key); }
  bool operator==(const GuideMessage&) const = default;
};

// One step of a setup guide.
struct GuideStep {
  GuideMessage title;
  GuideMessage body;
  // An absolute web address the step's link button opens.
  std::optional<std::string> linkUrl{};
  // The label of that button; without one the button shows the address.
  std::optional<GuideMessage> linkLabel{};
  // The Google API the step enables (Google steps only).
  std::optional<std::string> apiName{};
};

// How to obtain a key from one provider.
struct ProviderSetupGuide {
  std::string id;  // "google", "cesium", "mapbox", "amap", "baidu", "tencent", "huawei"
  GuideMessage title;
  GuideMessage summary;
  std::vector<GuideStep> steps;
  // Account, billing and key set-up (Google only).
  std::vector<GuideStep> accountSteps;
  // The provider's developer platform as an AI assistant knows it.
  GuideMessage assistantName;
  // One instruction line each, for an AI assistant that sets the account up.
  std::vector<GuideMessage> assistantPrompt;
  // The catalogue provider a verified key is saved to; none for Google,
  // whose key goes to several Google providers.
  std::optional<std::string> targetProviderId{};
  std::optional<GuideMessage> keyFieldHint{};
  bool chinaOnly = false;
};

// The providers' sites the guides link to (scheme and host, no trailing
// slash): settings; the paths are fixed.
struct GuideSites {
  std::string googleMapsDocs = "https://developers.google.com";
  std::string googleCloudConsole = "https://console.cloud.google.com";
  std::string cesiumIon = "https://ion.cesium.com";
  std::string mapboxAccount = "https://account.mapbox.com";
  std::string amapOpenPlatform = "https://lbs.amap.com";
  std::string amapConsole = "https://console.amap.com";
  std::string baiduMapsOpen = "https://lbsyun.baidu.com";
  std::string tencentLocation = "https://lbs.qq.com";
  std::string huaweiDeveloper = "https://developer.huawei.com";
};

// The guides built with these sites, in their fixed order.
std::vector<ProviderSetupGuide> buildProviderSetupGuides(const GuideSites& sites);

// The seven guides with the default sites.
const std::vector<ProviderSetupGuide>& providerSetupGuides();

// The guide of that id; null for none.
const ProviderSetupGuide* findSetupGuide(std::string_view id);

// The guides the "How to get a key" section lists, in table order: the
// China-only ones only for a device in mainland China or a Chinese locale.
std::vector<const ProviderSetupGuide*> visibleSetupGuides(std::string_view localeTag, bool mainlandChinaDevice);

// The address of the Google Map Tiles API key page that opens Google's own
// set-up flow at `pageName` ("prerequisites", "enable", "configure").
std::string googleSetupFlowUrl(std::string_view pageName, const GuideSites& sites = {});

// Folds or unfolds the "How to get a key" section for good: waits for the
// store's load, keeps the flag ("cred_howto_section_collapsed") and notifies.
QCoro::Task<> setHowToSectionCollapsed(ProviderCredentialsStore& store, bool collapsed);

}  // namespace orvane::map
