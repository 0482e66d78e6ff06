/*
 * Tests whether a provider's key works and reports a reachability with a message for the user.
 * checkProviderCredential collects the texts and name, then hands the two web map ids and the two
 * 3D ids to checks plugged in through a port, and everything else to runHttpCredentialCheck. That
 * one builds a probe request, times it, and judges the answer first by the provider's own verdicts
 * and then by HTTP status. applyCheckVerdict is a separate step that writes an outcome into the
 * store.
 */
#include "map/engines/providers/provider_key_check.h"

#include <chrono>
#include <memory>
#include <stdexcept>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "map/engines/providers/core/credential_input.h"
#include "map/engines/providers/core/credential_verdicts.h"
#include "map/engines/providers/core/provider_catalogue.h"
#include "map/engines/providers/ports.h"
#include "map/engines/providers/provider_display_name.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/tile_catalogue_settings.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;
using R = CredentialReachability;

constexpr auto kProbeLimit = 7s;
constexpr auto kSlowAfter = 4s;

// An outcome of the check itself: only a provider's own recognised status
// code carries an explanation (the verdict tables give those).
CredentialCheckResult result(const CredentialTexts& texts, R reachability, std::string_view key,
                             const std::map<std::string, std::string>& arguments = {}) {
  return {.reachability = reachability, .message = texts(key, arguments), .explanation = std::nullopt};
}

}  // namespace

// Returns a mutable reference to one object for the whole process, so a change made through it
// applies to every probe request built afterwards.
ProviderProbeHosts& providerProbeHosts() {
  static ProviderProbeHosts hosts;
  return hosts;
}

CredentialTexts credentialTextsFor(const QObject* context) {
  // The messages are taken now: a check can outlive the card that asked for
  // it, and its texts are read when its answer comes.
  std::shared_ptr<const common::AppLocalizations> cards = common::appLocalizationsOf(context);
  std::shared_ptr<const common::AppLocalizations> own = common::appMessagesOf(context);
  // The lambda owns both message sets through shared pointers, so it stays usable after the
  // context object is gone.
  return [cards, own](std::string_view key, const std::map<std::string, std::string>& arguments) {
    common::MessageArguments values;
    for (const auto& [name, value] : arguments) values.emplace(name, value);
    const auto text = [&](const common::AppLocalizations& messages) {
      return values.empty() ? messages.message(key) : messages.formatMessage(key, values);
    };
    // The cards messages first, as a view's own texts are looked up.
    try {
      return text(*cards);
    } catch (const std::out_of_range&) {
      return text(*own);
    }
  };
}

// The fallback counts only for an id the catalogue lacks; when it is empty too, the id itself is
// returned.
std::string providerNameOf(std::string_view providerId, std::string_view fallback) {
  if (const ProviderServiceDefinition* provider = findProviderDefinition(providerId)) return provider->displayName;
  return fallback.empty() ? std::string(providerId) : std::string(fallback);
}

// The arguments are taken by value because the coroutine still needs them after it resumes, when
// references to a caller's strings might dangle.
QCoro::Task<CredentialCheckResult> runHttpCredentialCheck(CredentialTexts texts, std::string providerId,
                                                          std::string key, std::string providerName) {
  const std::optional<CredentialProbe> probe =
      credentialProbeRequest(providerId, key, providerProbeHosts(), tileHostSettings());
  if (!probe) co_return result(texts, R::unknown, "cred_check_none_available");
  const std::map<std::string, std::string> name{{"name", std::move(providerName)}};
  platform::HttpRequest request{.url = probe->url, .timeout = kProbeLimit};
  // A JSON probe is sent as a POST with the key as bearer token; the other probes keep the
  // request's default method and get a user agent chosen for their address.
  if (probe->postJson) {
    request.method = "POST";
    request.headers = {{"Authorization", "Bearer " + key},
                       {"Content-Type", "application/json"},
                       {"Accept", "application/json"}};
    request.body = huaweiProbeBody();
  } else {
    request.headers = {{"User-Agent", tileUserAgentFor(probe->url, tileHostSettings())}};
  }
  // The steady clock is used so that a change of the system time during the request cannot distort
  // the measured duration.
  const auto started = std::chrono::steady_clock::now();
  platform::HttpResponse response;
  try {
    response = co_await platform::HttpClient().send(std::move(request));
  } catch (const platform::HttpError& error) {
    // A timeout and any other transport error both count as unreachable; only the latter shows the
    // error's own text.
    if (error.kind() == platform::HttpErrorKind::timeout) {
      co_return result(texts, R::unreachable, "cred_check_unreachable", name);
    }
    co_return result(texts, R::unreachable, "cred_check_error", {{"name", name.at("name")}, {"error", error.what()}});
  }
  const auto took = std::chrono::steady_clock::now() - started;
  // This runs before the plain status test, so a verdict drawn from the body wins even when the
  // status is 200.
  if (auto verdict = classifyProbeResponse(texts, providerId, response.status, response.body)) co_return std::as_const(*verdict);
  // A 200 with a body after 3 s is working and after 5 s is slow. A 200 with an empty body falls
  // through to the default case below and is reported as unreachable with code 200.
  if (response.status == 200 && !response.body.empty()) {
    co_return result(texts, took <= kSlowAfter ? R::working : R::slow,
                     took <= kSlowAfter ? "cred_check_working" : "cred_check_slow", name);
  }
  switch (response.status) {
    // These statuses point to a timeout, rate limit or server trouble rather than to the key, so
    // they give slow and not invalid.
    case 408: case 429: case 500: case 502: case 503: case 504:
      co_return result(texts, R::slow, "cred_check_unstable", name);
    default:
      co_return result(texts, R::unreachable, "cred_check_http",
                       {{"name", name.at("name")}, {"code", std::to_string(response.status)}});
  }
}

QCoro::Task<CredentialCheckResult> checkProviderCredential(const QWidget* view, std::string providerId,
                                                           std::string key) {
  const CredentialTexts texts = credentialTextsFor(view);
  std::string name = providerDisplayName(view, providerId);
  const bool webMap = providerId == "google_streetview" || providerId == "google_maps_js";
  const bool threeD = providerId == "google_3d_tiles" || providerId == "cesium_ion";
  if (!webMap && !threeD) co_return co_await runHttpCredentialCheck(texts, std::move(providerId), std::move(key), std::move(name));
  // The shape of the key is tested before the web check starts, so an implausible key is answered
  // as invalid without running it.
  if (!isPlausibleWebKey(key)) {
    if (providerId == "cesium_ion") {
      co_return result(texts, R::invalid, "cred_check_rejected", {{"name", name}});
    }
    co_return result(texts, R::invalid, "cred_check_bad_google_key", {{"name", name}});
  }
  const ProviderWebChecksPort& port = providerWebChecksPort.get();
  const auto& check = webMap ? port.webMapCheck : port.threeDTilesCheck;
  // With no check plugged into the port, the result is unknown rather than a failure of the key.
  if (!check) co_return result(texts, R::unknown, "cred_check_none_available");
  try {
    // The check is awaited inside the try block, so an exception raised while it runs is caught
    // here. Handing its task on unawaited would let that exception escape to the caller.
    co_return co_await check(view, std::move(providerId), std::move(key));
  } catch (const std::exception& error) {
    platform::logLine(std::string("[credentials] web key check failed: ") + error.what());
    co_return result(texts, R::unreachable, "cred_check_error",
                     {{"name", name}, {"error", error.what()}});
  }
}

// Being unreachable says nothing about the key, so a lost connection does not switch a provider
// off; the reachability name is stored all the same.
void applyCheckVerdict(ProviderCredentialsStore& store, std::string_view providerId, CredentialReachability reachability) {
  if (reachability == R::working || reachability == R::slow) store.setProviderEnabled(providerId, true);
  if (reachability == R::invalid) store.setProviderEnabled(providerId, false);
  store.storeProviderReachability(providerId, reachabilityName(reachability));
}

}  // namespace orvane::map
