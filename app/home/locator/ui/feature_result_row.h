#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPainter>
#include <QRectF>

#include "home/locator/feature_locator.h"

namespace orvane::home {

// Draws a catalogue entry's picture in `box` (a square), tinted with
// `colour`: its drawn icon, else its glyph, else its badge text in bold
// scaled to fit, else the generic glyph "apps_rounded".
void paintFeaturePicture(QPainter& painter, const QRectF& box, const FeatureSearchResult& result,
                         const QColor& colour);

// One row of the feature search: the entry's picture at 24 pixels, its label
// and, below it, the breadcrumb of its sections. Clicking it emits clicked().
class FeatureResultRow : public QAbstractButton {
 public:
  static constexpr int kHeight = 56;
  static constexpr int kPicture = 24;

  explicit FeatureResultRow(FeatureSearchResult result, QWidget* parent = nullptr);

  const FeatureSearchResult& result() const { return result_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  FeatureSearchResult result_;
  bool hovered_ = false;
};

}  // namespace orvane::home
