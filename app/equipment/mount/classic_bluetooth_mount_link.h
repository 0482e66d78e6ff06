#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "equipment/mount/mount_link.h"

namespace orvane::equipment {

inline constexpr const char* kClassicBluetoothMountChannel = "orvane/mount_classic_bluetooth";

// A paired classic-Bluetooth serial device the host reported.
struct PairedSerialDevice {
  std::string address;
  std::string name;
};

// The process's one client of the host's classic-Bluetooth serial profile.
// It relays every byte chunk the host delivers, as it was delivered, and
// every error the host reports, to its listeners in arrival order.
class ClassicBluetoothMountLink : public QObject {
  Q_OBJECT

 public:
  // The link, created on first use; its host-call handler stays installed.
  static ClassicBluetoothMountLink& instance();

  // Asks the host to connect the device address and answers a link over it
  // ("classic SPP " + address). Fails with the host's error, or
  // MissingPluginError where the host has no classic Bluetooth.
  QCoro::Task<std::unique_ptr<MountLink>> open(std::string address);
  // The paired serial devices with an address; none where the host has no
  // classic Bluetooth.
  QCoro::Task<std::vector<PairedSerialDevice>> pairedSerialDevices();

  // What the host's "onData" and "onError" calls mean: a byte list is one
  // chunk, any other argument is ignored; an error carries the argument's
  // text form.
  void handleHostCall(const std::string& method, const nlohmann::json& argument);

 signals:
  void chunkReceived(const QByteArray& chunk);
  void errorReceived(const QString& message);

 private:
  ClassicBluetoothMountLink();
};

}  // namespace orvane::equipment
