#pragma once

#include <QMetaObject>
#include <QWidget>
#include <memory>
#include <vector>

#include "equipment/mount/classic_bluetooth_mount_link.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace orvane::common::inline widgets {
class RoundIconButton;
class ToolPageScaffold;
}  // namespace orvane::common::inline widgets

namespace orvane::equipment {

class MountSession;

// The page that drives a directly connected mount, titled "Mount". While the
// session is not connected it shows the address form (protocol, mount
// address, port, Connect) and the paired classic-Bluetooth serial devices the
// host reports, each connecting the chosen protocol over it; while connected, a disconnect action, the status
// (motion word, pier side, a mount that does not answer, the last error),
// Go Home when the mount can go home, Stop, and the tracking-rate choice.
// Rebuilds whenever the session changes.
class MountControlsPage : public QWidget {
 public:
  explicit MountControlsPage(MountSession& session, QWidget* parent = nullptr);
  ~MountControlsPage() override;

  MountSession& session() const { return session_; }
  common::ToolPageScaffold* scaffold() const { return scaffold_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void rebuild();
  void buildAddressForm();
  void buildConnectedPanel();
  void connectFromForm();
  void addErrorLine();
  void addPairedDevices();
  void loadPairedDevices();

  MountSession& session_;
  common::ToolPageScaffold* scaffold_ = nullptr;
  common::RoundIconButton* disconnect_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QComboBox* protocolChoice_ = nullptr;
  QLineEdit* hostField_ = nullptr;
  QLineEdit* portField_ = nullptr;
  QMetaObject::Connection sessionListener_;
  std::vector<PairedSerialDevice> pairedDevices_;
  // Tells a late answer of the host that the page is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool shown_ = false;
};

}  // namespace orvane::equipment
