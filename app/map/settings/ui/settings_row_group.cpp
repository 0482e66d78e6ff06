/*
 * Stacks given rows in a column with line widgets between them and paints the card behind them.
 * The rows become children of the group, and the card and lines read the theme's colours on each
 * paint, so a theme change needs only a repaint.
 */
#include "map/settings/ui/settings_row_group.h"

#include <QPainter>
#include <QVBoxLayout>

#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

// The 1-px line between two rows.
class RowDivider : public QWidget {
 public:
  explicit RowDivider(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rowDivider"));
    setFixedHeight(1);
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::of(this).colors().border); }
};

}  // namespace

SettingsRowGroup::SettingsRowGroup(std::vector<QWidget*> rows, QWidget* parent)
    : QWidget(parent), rows_(std::move(rows)) {
  setObjectName(QStringLiteral("settingsRowGroup"));
  Theme::repaintOnChange(this);
  auto* column = new QVBoxLayout(this);
  // One pixel on each side keeps the rows off the outline.
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // Three rows give row, line, row, line, row.
    if (i > 0) column->addWidget(new RowDivider(this));
    rows_[i]->setParent(this);
    column->addWidget(rows_[i]);
  }
}

int SettingsRowGroup::dividerCount() const {
  // Counts by object name among direct children, so it relies on the name set in RowDivider.
  return static_cast<int>(findChildren<QWidget*>(QStringLiteral("rowDivider"), Qt::FindDirectChildrenOnly).size());
}

void SettingsRowGroup::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surface);
  // The pen is centred on its path, so half a pixel of inset puts the line on whole pixels: at
  // width 100 the path runs from 0.5 to 99.5.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

}  // namespace orvane::map
