#pragma once

#include <QMetaObject>
#include <QWidget>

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
// address, port, Connect); while connected, a disconnect action, the status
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

  MountSession& session_;
  common::ToolPageScaffold* scaffold_ = nullptr;
  common::RoundIconButton* disconnect_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QComboBox* protocolChoice_ = nullptr;
  QLineEdit* hostField_ = nullptr;
  QLineEdit* portField_ = nullptr;
  QMetaObject::Connection sessionListener_;
  bool shown_ = false;
};

}  // namespace orvane::equipment
