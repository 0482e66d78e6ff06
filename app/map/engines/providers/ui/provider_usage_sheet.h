#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <string>
#include <string_view>

#include <qcoro/qcorotask.h>

#include "map/engines/providers/core/provider_catalogue.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::map {

class ProviderCredentialsStore;

// The message key of Google's price note for a provider; none for the others.
std::optional<std::string_view> googlePriceNoteKey(std::string_view providerId);

// Waits for the store to load, then stores the first day of the billing
// month, clamped to 1..28 (which notifies every usage view).
QCoro::Task<> setBillingMonthStartDay(ProviderCredentialsStore& store, int day);

// How many calls this system made to one provider: today, this billing
// period, the last 365 days and in all, over all of the user's devices and,
// when there are others, on this one; the free-tier meters, the start day of
// the billing month, Google's price note and the key console and price
// links. Built by rebuild() or when first shown, then rebuilt on every change
// of the store; showing it starts a refresh of the other devices' counts.
class ProviderUsageSheet : public QWidget {
 public:
  ProviderUsageSheet(const ProviderServiceDefinition& provider, ProviderCredentialsStore& store,
                     QWidget* parent = nullptr);
  ~ProviderUsageSheet() override;

  const ProviderServiceDefinition& provider() const { return provider_; }
  // The number of the user's other devices with counts of the provider.
  int otherDeviceCount() const;
  // Rebuilds now (the store's notifications do it too).
  void rebuild();

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  const ProviderServiceDefinition& provider_;
  ProviderCredentialsStore& store_;
  QVBoxLayout* content_ = nullptr;
  bool built_ = false;
  bool refreshStarted_ = false;
  platform::ListenerHandle storeListener_;
};

class MonthStartDayPicker;

// The usage header of the Service Providers page: the first day of the
// billing month that every usage count uses, following the store.
class UsageMonthStartSetting : public QWidget {
 public:
  explicit UsageMonthStartSetting(ProviderCredentialsStore& store, QWidget* parent = nullptr);
  MonthStartDayPicker* picker() const { return picker_; }

 private:
  ProviderCredentialsStore& store_;
  MonthStartDayPicker* picker_;
  platform::ListenerHandle storeListener_;
};

// Shows the usage sheet of a catalogue provider as a modal sheet from
// `context`; logs and shows nothing for an id outside the catalogue.
void openProviderUsageSheet(const QWidget* context, const std::string& providerId);

}  // namespace orvane::map
