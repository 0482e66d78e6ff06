#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/state/coalesced_notifier.h"
#include "map/engines/providers/core/provider_usage.h"
#include "platform/core/completer.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// The user's own provider keys and what belongs to them. Keys, the
// encryption seed and the fingerprint of the last backup are secrets and live
// only in the secure key store ("cred_key_" + id, "cred_seed",
// "cred_synced_fingerprint"); the use flags ("cred_enabled_" + id),
// reachability names ("cred_reach_" + id), layer choices ("cred_layers_" +
// id), category choices ("cred_provider_" + id), the seed section's collapsed
// flag, the time of the last sync and the number of keys it backed up are
// preferences. Reads answer from
// memory after load(); writes change memory at once, notify, then store.
// Used on the UI loop.
class ProviderCredentialsStore : public common::CoalescedNotifier {
 public:
  static ProviderCredentialsStore& instance();

  // Reads everything back. Concurrent callers share one read; a secure store
  // that cannot be read is logged and leaves the keys empty.
  QCoro::Task<> load();
  bool loaded() const { return loaded_; }

  // The user's key for a provider, "" when none.
  std::string credentialFor(std::string_view providerId) const;
  bool hasProviderKey(std::string_view providerId) const;
  bool providerEnabledFlag(std::string_view providerId) const;
  // Whether a use flag is stored for the provider at all, on or off.
  bool hasProviderSwitch(std::string_view providerId) const;
  // A key is stored and its use flag is on.
  bool isProviderKeyActive(std::string_view providerId) const;
  std::optional<std::string> storedProviderReachability(std::string_view providerId) const;
  // The stored choice of a category, else the fallback.
  std::string providerChoice(std::string_view categoryId, std::string_view fallback = "auto") const;
  // The enabled layers (style names) of a provider, stored as a list or as
  // text (parseCredentialLayers); none while none are stored.
  std::optional<std::vector<std::string>> providerLayers(std::string_view providerId) const;
  const std::string& seed() const { return seed_; }
  const std::string& syncedFingerprint() const { return syncedFingerprint_; }
  bool seedSectionCollapsed() const { return seedSectionCollapsed_; }
  // Whether the "How to get a key" section of the provider page is folded.
  bool howtoSectionCollapsed() const { return howtoSectionCollapsed_; }
  // Milliseconds since the epoch of the last credentials sync.
  std::optional<std::int64_t> lastSyncMs() const { return lastSyncMs_; }
  // The number of keys the last credentials sync backed up, 0 before the
  // first; its listeners hear when it changes.
  platform::ValueNotifier<int>& syncedKeyCount() { return syncedKeyCount_; }
  // Every non-empty key by provider id.
  std::map<std::string, std::string> keys() const;
  // The fingerprint of the keys held now.
  std::string fingerprint() const;

  // Sets (or, with "", clears) a key; fails with SecureKeyStoreError when
  // the secure store refuses it (memory keeps the new value meanwhile).
  QCoro::Task<> setProviderCredential(std::string providerId, std::string key);
  void setProviderEnabled(std::string_view providerId, bool on);
  // An empty name removes the stored one.
  void storeProviderReachability(std::string_view providerId, std::string_view name);
  // An empty (after trimming) choice removes the stored one.
  void setProviderChoice(std::string_view categoryId, std::string_view choice);
  void setProviderLayers(std::string_view providerId, const std::vector<std::string>& layers);
  QCoro::Task<> storeCredentialSeed(std::string seed);
  void storeSeedSectionCollapsed(bool collapsed);
  void storeHowToSectionCollapsed(bool collapsed);
  // After a successful backup push: its time, the fingerprint of the keys
  // it holds and their number.
  QCoro::Task<> recordCredentialsSync(std::int64_t millisecondsSinceEpoch, std::string fingerprint, int keyCount);

  // The provider ids whose keys the store keeps: the catalogue's, the
  // official Google tiles and the Google tile mirror.
  static const std::vector<std::string>& keyedProviderIds();

  // Request counters (kept as "cred_usage" per billing day of each
  // provider) and the counts of the user's other devices (memory only).
  // A count above 0 goes to today's billing day of the provider; the store
  // need not be loaded (a later load replaces the days it reads).
  void recordProviderUsage(std::string_view providerId, std::int64_t count = 1);
  ProviderUsageSummary providerUsageSummary(std::string_view providerId, bool thisDeviceOnly = false) const;
  base::CalendarDate billingToday(std::string_view providerId) const;
  std::string usageDayKeyNow(std::string_view providerId) const { return usageDayKey(billingToday(providerId)); }
  std::string usageMonthKeyNow(std::string_view providerId) const { return usageMonthKey(usageDayKeyNow(providerId)); }
  const ProviderUsage& localUsage() const { return usage_; }
  // Takes the stored counters (the "cred_usage" text: provider id -> counter
  // name -> count, a count an integer or a text holding one): each provider
  // read replaces the one held; counts that are not positive integers are
  // left out. A text that is no JSON object changes nothing (logged).
  void applyCredentialUsageRecords(std::string_view text);
  // Writes "cred_usage" now (a counted request writes it at the end of the
  // loop's turn); nothing before load.
  void saveProviderUsage();
  const DeviceUsage& remoteUsage() const { return remoteUsage_; }
  // Replaces the other devices' counts (this device and empty entries are
  // dropped); notifies only when something changed.
  void setRemoteProviderUsage(DeviceUsage usage);
  const std::string& usageDeviceId() const { return usageDeviceId_; }
  int monthStartDay() const { return monthStartDay_; }
  void setBillingMonthStartDay(int day);
  // Run after every recorded request (the usage upload installs it).
  void setUsageChangedHook(std::function<void()> hook) { usageChangedHook_ = std::move(hook); }
  // The clock of the counters, microseconds since the epoch (tests).
  void setUsageClockForTesting(std::function<std::int64_t()> clock) { usageClock_ = std::move(clock); }

  // Forgets everything in memory (tests: a fresh start of the application).
  void resetForTesting();

 private:
  QCoro::Task<> readAll();
  QCoro::Task<> writeSecret(std::string name, std::string value);
  void readUsage();
  void scheduleUsageSave();
  std::int64_t usageNowMicros() const;

  bool loaded_ = false;
  bool loading_ = false;
  std::vector<platform::Completer<void>> loadWaiters_;
  std::map<std::string, std::string, std::less<>> keys_;
  std::string seed_;
  std::string syncedFingerprint_;
  bool seedSectionCollapsed_ = false;
  bool howtoSectionCollapsed_ = false;
  std::optional<std::int64_t> lastSyncMs_;
  platform::ValueNotifier<int> syncedKeyCount_{0};
  ProviderUsage usage_;
  DeviceUsage remoteUsage_;
  std::string usageDeviceId_;
  int monthStartDay_ = 1;
  std::function<void()> usageChangedHook_;
  std::function<std::int64_t()> usageClock_;
  bool usageSavePending_ = false;
  std::uint64_t usageGeneration_ = 0;  // a reset drops pending saves
};

}  // namespace orvane::map
