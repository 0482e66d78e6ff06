#include "map/engines/providers/provider_credentials_store.h"

#include <exception>
#include <limits>

#include "common/settings/preference_readers.h"
#include "map/engines/providers/core/credential_input.h"
#include "map/engines/providers/core/credential_layers.h"
#include "map/engines/providers/core/credentials_fingerprint.h"
#include "map/engines/providers/core/provider_catalogue.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/secure_key_store.h"

namespace orvane::map {
namespace {

constexpr const char* kSeedName = "cred_seed";
constexpr const char* kSyncedFingerprintName = "cred_synced_fingerprint";
constexpr const char* kCollapsedKey = "cred_seed_section_collapsed";
constexpr const char* kHowToCollapsedKey = "cred_howto_section_collapsed";
constexpr const char* kLastSyncKey = "cred_last_sync_ms";
constexpr const char* kSyncedKeyCountKey = "cred_synced_key_count";

std::string keyName(std::string_view id) { return "cred_key_" + std::string(id); }
std::string prefKey(std::string_view prefix, std::string_view id) { return std::string(prefix) + std::string(id); }

platform::Preferences& prefs() { return platform::Preferences::instance(); }

}  // namespace

ProviderCredentialsStore& ProviderCredentialsStore::instance() {
  static ProviderCredentialsStore store;
  return store;
}

const std::vector<std::string>& ProviderCredentialsStore::keyedProviderIds() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> all;
    for (const ProviderServiceCategory& category : providerServiceCategories()) {
      for (const ProviderServiceDefinition& provider : category.providers) all.push_back(provider.id);
    }
    all.emplace_back("google_official_tiles");
    all.emplace_back("google_tile_mirror");
    return all;
  }();
  return ids;
}

QCoro::Task<> ProviderCredentialsStore::load() {
  if (loading_) {
    platform::Completer<void> waiter;
    loadWaiters_.push_back(waiter);
    co_await waiter;
    co_return;
  }
  loading_ = true;
  std::exception_ptr failure;
  try {
    co_await readAll();
  } catch (...) {
    failure = std::current_exception();
  }
  loading_ = false;
  loaded_ = true;
  for (const platform::Completer<void>& waiter : std::exchange(loadWaiters_, {})) waiter.complete();
  notifyChanged();
  if (failure) std::rethrow_exception(failure);
}

QCoro::Task<> ProviderCredentialsStore::readAll() {
  platform::SecureKeyStore& secure = platform::secureKeyStore();
  std::map<std::string, std::string, std::less<>> keys;
  std::string seed;
  std::string synced;
  try {
    for (const std::string& id : keyedProviderIds()) {
      if (auto value = co_await secure.read(keyName(id)); value && !value->empty()) keys[id] = std::move(*value);
    }
    seed = (co_await secure.read(kSeedName)).value_or("");
    synced = (co_await secure.read(kSyncedFingerprintName)).value_or("");
  } catch (const platform::SecureKeyStoreError& error) {
    // Without a keyring the user simply has no stored keys this run.
    platform::logLine(std::string("[credentials] secure key store not readable: ") + error.what());
  }
  keys_ = std::move(keys);
  seed_ = std::move(seed);
  syncedFingerprint_ = std::move(synced);
  seedSectionCollapsed_ = prefs().getBool(kCollapsedKey).value_or(false);
  howtoSectionCollapsed_ = prefs().getBool(kHowToCollapsedKey).value_or(false);
  lastSyncMs_ = prefs().getInt(kLastSyncKey);
  // A count no backup can hold (hand-edited preferences) reads as none.
  const std::int64_t keyCount = common::readPrefInt(prefs(), kSyncedKeyCountKey).value_or(0);
  syncedKeyCount_.setValue(keyCount >= 0 && keyCount <= std::numeric_limits<int>::max() ? static_cast<int>(keyCount) : 0);
  readUsage();
}

std::string ProviderCredentialsStore::credentialFor(std::string_view providerId) const {
  const auto it = keys_.find(providerId);
  return it == keys_.end() ? std::string() : it->second;
}

bool ProviderCredentialsStore::hasProviderKey(std::string_view providerId) const {
  return !credentialFor(providerId).empty();
}

bool ProviderCredentialsStore::providerEnabledFlag(std::string_view providerId) const {
  return prefs().getBool(prefKey("cred_enabled_", providerId)).value_or(false);
}

bool ProviderCredentialsStore::hasProviderSwitch(std::string_view providerId) const {
  return prefs().containsKey(prefKey("cred_enabled_", providerId));
}

bool ProviderCredentialsStore::isProviderKeyActive(std::string_view providerId) const {
  return hasProviderKey(providerId) && providerEnabledFlag(providerId);
}

std::optional<std::string> ProviderCredentialsStore::storedProviderReachability(std::string_view providerId) const {
  return prefs().getString(prefKey("cred_reach_", providerId));
}

std::string ProviderCredentialsStore::providerChoice(std::string_view categoryId, std::string_view fallback) const {
  const auto stored = prefs().getString(prefKey("cred_provider_", categoryId));
  return stored && !stored->empty() ? *stored : std::string(fallback);
}

std::optional<std::vector<std::string>> ProviderCredentialsStore::providerLayers(std::string_view providerId) const {
  const std::string key = prefKey("cred_layers_", providerId);
  if (auto layers = prefs().getStringList(key)) return layers;
  // Other editions keep the choice as text: a JSON array or names split by commas.
  if (const auto text = prefs().getString(key)) return parseCredentialLayers(*text);
  return std::nullopt;
}

std::map<std::string, std::string> ProviderCredentialsStore::keys() const { return {keys_.begin(), keys_.end()}; }

std::string ProviderCredentialsStore::fingerprint() const { return credentialsFingerprint(keys()); }

QCoro::Task<> ProviderCredentialsStore::writeSecret(std::string name, std::string value) {
  platform::SecureKeyStore& secure = platform::secureKeyStore();
  if (value.empty()) {
    co_await secure.remove(std::move(name));
  } else {
    co_await secure.write(std::move(name), std::move(value));
  }
}

QCoro::Task<> ProviderCredentialsStore::setProviderCredential(std::string providerId, std::string key) {
  if (key.empty()) {
    keys_.erase(providerId);
  } else {
    keys_[providerId] = key;
  }
  notifyChanged();
  co_await writeSecret(keyName(providerId), std::move(key));
}

void ProviderCredentialsStore::setProviderEnabled(std::string_view providerId, bool on) {
  prefs().setBool(prefKey("cred_enabled_", providerId), on);
  notifyChanged();
}

void ProviderCredentialsStore::storeProviderReachability(std::string_view providerId, std::string_view name) {
  const std::string key = prefKey("cred_reach_", providerId);
  if (name.empty()) {
    prefs().remove(key);
  } else {
    prefs().setString(key, std::string(name));
  }
  notifyChanged();
}

void ProviderCredentialsStore::setProviderChoice(std::string_view categoryId, std::string_view choice) {
  const std::string key = prefKey("cred_provider_", categoryId);
  const std::string value = trimCredentialText(choice);
  if (value.empty()) {
    prefs().remove(key);
  } else {
    prefs().setString(key, value);
  }
  notifyChanged();
}

void ProviderCredentialsStore::setProviderLayers(std::string_view providerId, const std::vector<std::string>& layers) {
  prefs().setStringList(prefKey("cred_layers_", providerId), layers);
  notifyChanged();
}

QCoro::Task<> ProviderCredentialsStore::storeCredentialSeed(std::string seed) {
  seed_ = seed;
  notifyChanged();
  co_await writeSecret(kSeedName, std::move(seed));
}

void ProviderCredentialsStore::storeSeedSectionCollapsed(bool collapsed) {
  seedSectionCollapsed_ = collapsed;
  prefs().setBool(kCollapsedKey, collapsed);
  notifyChanged();
}

void ProviderCredentialsStore::storeHowToSectionCollapsed(bool collapsed) {
  howtoSectionCollapsed_ = collapsed;
  prefs().setBool(kHowToCollapsedKey, collapsed);
  notifyChanged();
}

QCoro::Task<> ProviderCredentialsStore::recordCredentialsSync(std::int64_t millisecondsSinceEpoch, std::string fingerprint,
                                                               int keyCount) {
  lastSyncMs_ = millisecondsSinceEpoch;
  prefs().setInt(kLastSyncKey, millisecondsSinceEpoch);
  syncedKeyCount_.setValue(keyCount);
  prefs().setInt(kSyncedKeyCountKey, keyCount);
  syncedFingerprint_ = fingerprint;
  notifyChanged();
  co_await writeSecret(kSyncedFingerprintName, std::move(fingerprint));
}

void ProviderCredentialsStore::resetForTesting() {
  loaded_ = false;
  keys_.clear();
  seed_.clear();
  syncedFingerprint_.clear();
  seedSectionCollapsed_ = false;
  howtoSectionCollapsed_ = false;
  lastSyncMs_.reset();
  syncedKeyCount_.setValue(0);
  usage_.clear();
  remoteUsage_.clear();
  usageDeviceId_.clear();
  monthStartDay_ = 1;
  usageChangedHook_ = {};
  usageClock_ = {};
  usageSavePending_ = false;
  ++usageGeneration_;
}

}  // namespace orvane::map
