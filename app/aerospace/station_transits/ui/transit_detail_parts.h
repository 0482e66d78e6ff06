#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/station_transits/core/station_transit_prediction.h"
#include "aerospace/station_transits/core/transit_detail_values.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

// statusGood for detailed, statusCaution for silhouette, dimText for dot.
QColor detailLevelColour(TransitDetailLevel level, const platform::ui::ThemeColors& colours);

// The planets' dot colours (mercury #45C0D6 … neptune #6E86FF); the Sun and
// the Moon have none and get the text colour of no theme (white).
QColor planetDotColour(TransitTarget target);

// The 34 × 34 picture of the transit's body: the Sun's glowing disc, the Moon
// in its phase seen from (latitude, longitude) at the transit instant, or a
// planet's coloured dot. `pixelRatio` scales the image for the screen.
QImage transitBodyIcon(const StationTransitPrediction& prediction, double latitude, double longitude,
                       double pixelRatio = 1);

// The small rounded badge of a transit: "TRANSIT" in statusGood when direct,
// else the separation (degrees, two decimals) in statusCaution, on a faint
// fill of its colour.
class TransitBadge : public QLabel {
 public:
  TransitBadge(const StationTransitPrediction& prediction, bool direct, QWidget* parent = nullptr);
  const QColor& colour() const { return colour_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
};

// One cell of the detail grid: the label (small, dim) over the value (bold).
// With a tap action the value is drawn in the accent colour (unless a colour
// is given), underlined, and the whole cell is the tap target.
class TransitValueCell : public QWidget {
 public:
  TransitValueCell(const QString& label, const QString& value, std::optional<QColor> valueColour = std::nullopt,
                   std::function<void()> onTap = {}, QWidget* parent = nullptr);
  QString label() const;
  QString value() const;
  bool tappable() const { return static_cast<bool>(onTap_); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QLabel* label_ = nullptr;
  QLabel* value_ = nullptr;
  std::function<void()> onTap_;
};

// The full-width "Auto Shoot" button under the grid. Enabled while the
// transit lies ahead or is the armed one; a tap opens the transit shoot page.
// Follows the armed transit.
class TransitShootButton : public QAbstractButton {
 public:
  TransitShootButton(StationTransitPrediction prediction, TleRecord satelliteRef,
                     std::optional<StationTransitPrediction> otherSourcePrediction, QString title,
                     QWidget* parent = nullptr);
  // The armed transit is this one.
  bool armedHere() const;
  // The transit lies ahead of the synchronised clock, or is armed here.
  bool shootEnabled() const;
  // Eases the look (200 ms) towards the enabled or disabled state the clock
  // and the armed transit give now.
  void refreshLook();
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void openShootPage();

  StationTransitPrediction prediction_;
  TleRecord satelliteRef_;
  std::optional<StationTransitPrediction> otherSourcePrediction_;
  QString title_;
  // 1 enabled, 0 disabled; the colours follow it.
  platform::ui::Animation look_{{std::chrono::milliseconds(200), platform::ui::curves::easeOut}};
  platform::ListenerHandle lookListener_;
  platform::ListenerHandle armedListener_;
};

}  // namespace orvane::aerospace
