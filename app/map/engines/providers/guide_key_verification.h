#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/l10n/app_localizations.h"
#include "map/engines/providers/core/credential_check_result.h"

namespace orvane::map {

class ProviderCredentialsStore;
struct ProviderSetupGuide;

// One Google service a pasted Google key is checked against, and the
// providers that receive the key when that check passes.
struct GoogleKeyCheckTarget {
  std::string_view serviceId;  // the catalogue provider whose check runs
  std::vector<std::string_view> providerIds;
  bool serial = false;  // checked one at a time after the others
};

// The five targets in their fixed order.
const std::vector<GoogleKeyCheckTarget>& googleKeyCheckTargets();

// A check has passed when the key works, slowly or not.
bool checkPassed(const CredentialCheckResult& result);

// Asks whether the key of `family` should also be stored for the providers
// named; true only on an explicit yes.
using KeyReuseConfirm =
    std::function<QCoro::Task<bool>(std::string family, std::vector<std::string> providerNames)>;

// Saves a Google key that passed some of its checks: the Google providers
// of the passed targets whose stored key differs get it after `confirm`
// says yes (a no saves and records nothing); then every passed target's
// verdict is recorded for each of its providers. Answers how many providers
// received the key.
QCoro::Task<std::size_t> applyVerifiedGoogleKey(ProviderCredentialsStore& store,
                                                std::map<std::string, CredentialCheckResult> results, std::string key,
                                                KeyReuseConfirm confirm);

// Offers a key verified for `targetProviderId` to the other providers of its
// key family that hold no key yet; on yes stores it there. Answers how many
// providers received it (0 without a family, candidates or a yes).
QCoro::Task<std::size_t> offerKeyToKeyFamily(ProviderCredentialsStore& store, std::string targetProviderId,
                                             std::string key, KeyReuseConfirm confirm);

// The report of a failed verification to paste back to an AI assistant:
// the intro naming the guide's platform, one "- " line each, the outro.
std::string keyErrorReport(const common::AppLocalizations& messages, const ProviderSetupGuide& guide,
                           const std::vector<std::string>& lines);

// One line of that report: the service name, ": " and the shown text.
std::string keyErrorLine(std::string_view serviceName, std::string_view shownText);

}  // namespace orvane::map
