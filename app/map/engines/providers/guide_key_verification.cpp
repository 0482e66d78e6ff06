#include "map/engines/providers/guide_key_verification.h"

#include <algorithm>

#include "map/engines/providers/core/credential_input.h"
#include "map/engines/providers/core/provider_catalogue.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/provider_key_check.h"
#include "map/engines/providers/provider_setup_guides.h"

namespace orvane::map {

const std::vector<GoogleKeyCheckTarget>& googleKeyCheckTargets() {
  static const std::vector<GoogleKeyCheckTarget> targets{
      {.serviceId = "google_geocoding", .providerIds = {"google_geocoding"}, .serial = false},
      {.serviceId = "google_elevation", .providerIds = {"google_elevation"}, .serial = false},
      {.serviceId = "google_timezone", .providerIds = {"google_timezone"}, .serial = false},
      {.serviceId = "google_3d_tiles", .providerIds = {"google_3d_tiles"}, .serial = true},
      {.serviceId = "google_streetview", .providerIds = {"google_streetview", "google_maps_js"}, .serial = true},
  };
  return targets;
}

bool checkPassed(const CredentialCheckResult& result) {
  return result.reachability == CredentialReachability::working || result.reachability == CredentialReachability::slow;
}

QCoro::Task<std::size_t> applyVerifiedGoogleKey(ProviderCredentialsStore& store,
                                                std::map<std::string, CredentialCheckResult> results, std::string key,
                                                KeyReuseConfirm confirm) {
  std::vector<const GoogleKeyCheckTarget*> passed;
  for (const GoogleKeyCheckTarget& target : googleKeyCheckTargets()) {
    const auto it = results.find(std::string(target.serviceId));
    if (it != results.end() && checkPassed(it->second)) passed.push_back(&target);
  }
  if (passed.empty()) co_return std::size_t{0};
  const auto receives = [&passed](std::string_view id) {
    return std::any_of(passed.begin(), passed.end(), [id](const GoogleKeyCheckTarget* target) {
      return std::find(target->providerIds.begin(), target->providerIds.end(), id) != target->providerIds.end();
    });
  };
  std::vector<const ProviderServiceDefinition*> candidates;
  for (const ProviderServiceDefinition* provider : providersInKeyGroup("google")) {
    if (receives(provider->id) && store.credentialFor(provider->id) != key) candidates.push_back(provider);
  }
  if (!candidates.empty()) {
    std::vector<std::string> names;
    for (const ProviderServiceDefinition* provider : candidates) names.push_back(provider->displayName);
    QCoro::Task<bool> asked = confirm("google", std::move(names));
    if (!co_await std::move(asked)) co_return std::size_t{0};
    for (const ProviderServiceDefinition* provider : candidates) co_await store.setProviderCredential(provider->id, key);
  }
  for (const GoogleKeyCheckTarget* target : passed) {
    const CredentialReachability verdict = results.at(std::string(target->serviceId)).reachability;
    for (std::string_view id : target->providerIds) applyCheckVerdict(store, id, verdict);
  }
  co_return candidates.size();
}

QCoro::Task<std::size_t> offerKeyToKeyFamily(ProviderCredentialsStore& store, std::string targetProviderId,
                                             std::string key, KeyReuseConfirm confirm) {
  const ProviderServiceDefinition* target = findProviderDefinition(targetProviderId);
  if (target == nullptr || !target->keyGroup) co_return std::size_t{0};
  std::vector<const ProviderServiceDefinition*> candidates;
  for (const ProviderServiceDefinition* provider : providersInKeyGroup(*target->keyGroup)) {
    if (provider->id == targetProviderId || !trimCredentialText(store.credentialFor(provider->id)).empty()) continue;
    candidates.push_back(provider);
  }
  if (candidates.empty()) co_return std::size_t{0};
  std::vector<std::string> names;
  for (const ProviderServiceDefinition* provider : candidates) names.push_back(provider->displayName);
  QCoro::Task<bool> asked = confirm(*target->keyGroup, std::move(names));
  if (!co_await std::move(asked)) co_return std::size_t{0};
  for (const ProviderServiceDefinition* provider : candidates) co_await store.setProviderCredential(provider->id, key);
  co_return candidates.size();
}

std::string keyErrorLine(std::string_view serviceName, std::string_view shownText) {
  return std::string(serviceName) + ": " + std::string(shownText);
}

std::string keyErrorReport(const common::AppLocalizations& messages, const ProviderSetupGuide& guide,
                           const std::vector<std::string>& lines) {
  std::string report =
      messages.formatMessage("cred_guide_ai_error_intro", {{"provider", guide.assistantName(messages)}}) + "\n\n";
  for (const std::string& line : lines) report += "- " + line + "\n";
  report += "\n" + messages.message("cred_guide_ai_error_outro");
  return report;
}

}  // namespace orvane::map
