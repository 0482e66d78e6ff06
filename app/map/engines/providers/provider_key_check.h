#pragma once

#include <QObject>
#include <QWidget>
#include <string>
#include <string_view>

#include <qcoro/qcorotask.h>

#include "map/engines/providers/core/credential_check_result.h"
#include "map/engines/providers/core/credential_probe_request.h"

namespace orvane::map {

class ProviderCredentialsStore;

// The probe hosts in force (a setting; tests point them at a local server).
ProviderProbeHosts& providerProbeHosts();

// The texts of the check messages in the language of `context`.
CredentialTexts credentialTextsFor(const QObject* context);

// The provider's display name in the catalogue (English), or `fallback`.
std::string providerNameOf(std::string_view providerId, std::string_view fallback = {});

// Tests a provider's key with one cheap request, or for the Google services
// that run in web views by a hidden view (ProviderWebChecksPort). Never
// throws: every failure is a result. Sends nothing for a provider without an
// automatic check.
QCoro::Task<CredentialCheckResult> checkProviderCredential(const QWidget* view, std::string providerId,
                                                           std::string key);

// The HTTP probe, its texts naming the provider `providerName`: at most 7 s; 4 s or less counts as working, longer as slow.
QCoro::Task<CredentialCheckResult> runHttpCredentialCheck(CredentialTexts texts, std::string providerId,
                                                          std::string key, std::string providerName);

// Keeps a verdict: the use flag on for working and slow, off for invalid,
// unchanged otherwise; then the reachability name.
void applyCheckVerdict(ProviderCredentialsStore& store, std::string_view providerId,
                       CredentialReachability reachability);

}  // namespace orvane::map
