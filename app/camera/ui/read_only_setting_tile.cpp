/*
 * Paints a locked setting as a large value over a small label, sized by the tile's width.
 * valueScale measures the choices and lets readOnlyTileScale shrink the value font to suit.
 * heightForWidth and paintEvent both use that scale, so the height asked for matches the text
 * drawn.
 */
#include "camera/ui/read_only_setting_tile.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/ui/theme.h"

namespace orvane::camera {

namespace {

constexpr double kValueFactor = 1.85;
constexpr double kLabelFactor = 0.6;
constexpr double kLockedOpacity = 0.38;

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

double readOnlyTileScale(double widestChoiceWidth, double availableWidth, bool hasChoices) {
  if (!hasChoices) return 1;
  // At width 120 the space is 32.8: a widest choice of 40 gives 0.82, while one of 60 would give
  // 0.55 and is held at 1.3 / 1.85, about 0.70. Below about 23.5 px the space is negative and the
  // same floor applies.
  const double space = availableWidth * 0.34 - 8;
  if (widestChoiceWidth <= space) return 1;
  return std::max(space / widestChoiceWidth, 1.3 / kValueFactor);
}

double readOnlyTileHeight(double valueHeight, double labelHeight) {
  // A value of 40 and a label of 14 give 72 and 74.2, so the label decides; it does so once it is
  // taller than about 12.3.
  return std::max({66.0, valueHeight * 1.2 + 24, valueHeight * 1.2 + labelHeight * 1.3 + 8});
}

ReadOnlySettingTile::ReadOnlySettingTile(Fields fields, QWidget* parent) : QWidget(parent), fields_(std::move(fields)) {
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  // The fonts come from the theme, so a change can alter the height as well: updateGeometry makes
  // the layout ask again, and update redraws.
  platform::ui::Theme::repaintOnChange(this, [this] {
    updateGeometry();
    update();
  });
}

QFont ReadOnlySettingTile::valueFont(double scale) const {
  return platform::ui::Theme::of(this).font(kValueFactor * scale, 800);
}

QFont ReadOnlySettingTile::labelFont() const { return platform::ui::Theme::of(this).font(kLabelFactor, 700); }

double ReadOnlySettingTile::valueScale(double width) const {
  // Measured at scale 1, as readOnlyTileScale expects. The choices are measured rather than the
  // current value, so the text size stays put when the value changes.
  const QFontMetricsF metrics(valueFont(1));
  double widest = 0;
  for (const std::string& choice : fields_.choices) widest = std::max(widest, metrics.horizontalAdvance(q(choice)));
  return readOnlyTileScale(widest, width, !fields_.choices.empty());
}

int ReadOnlySettingTile::heightForWidth(int width) const {
  const double valueHeight = QFontMetricsF(valueFont(valueScale(width))).height();
  const double labelHeight = QFontMetricsF(labelFont()).height();
  // Rounded up so that no fraction of the needed height is lost.
  return static_cast<int>(std::ceil(readOnlyTileHeight(valueHeight, labelHeight)));
}

QSize ReadOnlySettingTile::sizeHint() const { return {120, heightForWidth(120)}; }

void ReadOnlySettingTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QColor locked(Qt::white);
  locked.setAlphaF(kLockedOpacity);
  painter.setPen(locked);

  const QFont label = labelFont();
  const QFontMetricsF labelMetrics(label);
  // The label sits 3 px above the bottom edge and the value is centred in all the space above it:
  // at height 75 with a label of 14, the label spans 58 to 72 and the value 0 to 58.
  const QRectF labelBox(0, height() - 3 - labelMetrics.height(), width(), labelMetrics.height());
  painter.setFont(valueFont(valueScale(width())));
  painter.drawText(QRectF(0, 0, width(), labelBox.top()), Qt::AlignCenter, q(fields_.value));
  painter.setFont(label);
  // Only the label is shortened with an ellipsis when it is wider than the tile; the value relies
  // on its scale.
  painter.drawText(labelBox, Qt::AlignHCenter | Qt::AlignVCenter,
                   labelMetrics.elidedText(q(fields_.label), Qt::ElideRight, width()));
}

}  // namespace orvane::camera
