#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <string>

namespace orvane::camera {

// The row of the supported-cameras card that opens the untested-cameras
// sheet: a flask icon, the heading in bold and a chevron.
class UntestedCamerasRow : public QAbstractButton {
 public:
  explicit UntestedCamerasRow(QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The connect panel's help before a camera is connected: which Sony, Nikon
// and Canon bodies the remote controls, the row to the untested makers, and
// how each link type behaves. Reads its texts and the groups when it is made;
// `key` names it among its siblings.
class SupportedCamerasCard : public QWidget {
 public:
  explicit SupportedCamerasCard(const std::string& key, QWidget* parent = nullptr);
  UntestedCamerasRow* untestedRow() const { return untestedRow_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  UntestedCamerasRow* untestedRow_;
};

}  // namespace orvane::camera
