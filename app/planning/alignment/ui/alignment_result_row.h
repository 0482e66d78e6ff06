#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <functional>
#include <optional>

#include "base/date_time.h"
#include "map/overlays/sky_and_alignment/core/alignment_search_request.h"
#include "map/painters/core/alignment_diagram_layout.h"

namespace orvane::planning {

// What a result row shows besides its hit: the body searched, the day and
// the sky object or track label the finder published with its results, and
// the Sun's altitude at the hit when the row shows it.
struct AlignmentResultContext {
  map::AlignmentTarget target = map::AlignmentTarget::sun;
  std::optional<base::DateTime> searchDay{};
  std::optional<QString> targetLabel{};
  std::optional<double> sunAltitude{};  // degrees
};

// The dot colour of a hit: the blocked red when it does not clear the
// horizon, else the quality colour of its visible fraction.
QColor resultQualityColor(const map::AlignmentHit& hit);
// The hit's time with seconds, after its month and day when the search day
// is set and falls on another date.
QString resultTimeLabel(const QObject* view, const map::AlignmentHit& hit,
                        const std::optional<base::DateTime>& searchDay);
// "blocked behind", or the visible percentage followed by "% clear".
QString resultQualityText(const QObject* view, const map::AlignmentHit& hit);
// The body word and its altitude from the spot, then the Sun's altitude
// when given.
QString resultBodyText(const QWidget* view, const map::AlignmentHit& hit, const AlignmentResultContext& context);

// A small rounded button with a camera outline over a down arrow.
class PinCameraButton : public QAbstractButton {
 public:
  PinCameraButton(const QString& tooltip, std::function<void()> onPress, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// One found camera spot of the results pane: the quality dot, the time and
// distance, the quality and body line, and the button that pins the camera
// there. A tap on the row calls the tap callback.
class AlignmentResultRow : public QAbstractButton {
 public:
  AlignmentResultRow(const map::AlignmentHit& hit, const AlignmentResultContext& context, bool selected,
                     std::function<void()> onTap, std::function<void()> onPinCamera, QWidget* parent = nullptr);
  QString title() const { return title_; }
  QString subtitle() const { return subtitle_; }
  QColor dotColour() const { return dot_; }
  bool isSelected() const { return selected_; }
  PinCameraButton* pinButton() const { return pin_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString title_;
  QString subtitle_;
  QColor dot_;
  bool selected_ = false;
  PinCameraButton* pin_ = nullptr;
};

}  // namespace orvane::planning
