#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QWidget>
#include <functional>

#include "home/catalogue/feature_catalog_entry.h"
#include "home/catalogue/feature_index_rows.h"

namespace orvane::home {

// Draws a catalogue entry's picture in `box` (a square), tinted with
// `colour`: its drawn icon, else its Material icon, else its badge text in
// bold scaled to fit; false (nothing drawn) when the entry has none.
bool paintFeaturePicture(QPainter& painter, const QRectF& box, const FeatureCatalogEntry& entry,
                         const QColor& colour);

// One row of the Feature Index: indented 18 per level plus 8, a leading
// indicator (expand-more when open, chevron-left when closed, a small dot for
// a leaf without a picture), then the title line (the picture below the top
// level, the label, and "Show me" when the feature has a guided route) with
// the description under it in the dim colour. Top-level labels are 1.3 times
// the body size at weight 700, open-able rows at depth 1 1.15 times at 600.
// A click on the row calls `onTap`; "Show me" calls `onShowMe`.
class FeatureIndexRowView : public QWidget {
 public:
  FeatureIndexRowView(FeatureIndexRow row, QString label, QString description, bool hasRoute,
                      std::function<void()> onTap, std::function<void()> onShowMe, QWidget* parent = nullptr);

  const FeatureIndexRow& row() const { return row_; }
  const QString& label() const { return label_; }
  // The "Show me" button, or nullptr for a feature without a guided route.
  QWidget* showMeButton() const { return showMe_; }
  // The "Show me" tooltip in the page's language.
  void setShowMeTooltip(const QString& tooltip);
  // Taps the row as a click does.
  void tap();

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QFont labelFont() const;
  double textLeft() const;

  FeatureIndexRow row_;
  QString label_;
  QString description_;
  std::function<void()> onTap_;
  QWidget* showMe_ = nullptr;
};

}  // namespace orvane::home
