#pragma once

#include <QLabel>
#include <QString>
#include <optional>

#include "platform/core/listener_handle.h"

namespace orvane::planning {

// The readout text: "<label_bortle_scale>: <class>", the class "--" while the
// brightness (mcd/m²) is none or −1 (unknown or being looked up).
QString skyglowBortleReadoutText(const QObject* context, std::optional<double> brightness);

// One line under the skyglow card's title: the Bortle class of the planning
// place's artificial sky brightness, dim, 0.85 of the body size, weight 600,
// cut with an ellipsis. Follows every change of the brightness.
class SkyglowBortleReadout : public QLabel {
 public:
  explicit SkyglowBortleReadout(QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();

  QString full_;
  platform::ListenerHandle brightnessListener_;
};

}  // namespace orvane::planning
