/*
 * Builds the legend's two forms, a small icon button when folded and a panel of rows when
 * unfolded, both over a backdrop from legendGlass. Each form is given an action and runs it when
 * the left button is released inside its bounds. Neither form switches to the other by itself;
 * what a tap changes is up to the action.
 */
#include "map/legend/legend_panels.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/glass_chrome_panel.h"
#include "map/legend/legend_row_view.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;

// The icon over the folded legend's glass.
class CollapsedIcon : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // The colour is read from the theme at each paint, so a repaint picks up a changed theme.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    platform::ui::paintMaterialIcon(painter, QRectF(rect()), "list_alt_outlined", Theme::of(this).colors().text, 20);
  }
};

}  // namespace

common::GlassChromePanel* legendGlass(QWidget* host) {
  const auto& colors = Theme::of(host).colors();
  common::BoxDecoration decoration;
  decoration.color = colors.surface;
  decoration.borderColor = colors.border;
  decoration.borderWidth = 1;
  decoration.radii = platform::ui::CornerRadii::all(10);
  auto* glass = new common::GlassChromePanel(decoration, host);
  glass->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Stacks the glass below the host's other children, so that it can't cover the icon or the rows.
  glass->lower();
  return glass;
}

LegendCollapsedButton::LegendCollapsedButton(std::function<void()> action, QWidget* parent)
    : QWidget(parent), action_(std::move(action)) {
  setObjectName("collapsed");
  setFixedSize(kSize, kSize);
  setCursor(Qt::PointingHandCursor);
  const QString tooltip = QString::fromStdString(common::appMessagesOf(this)->message("hmleg_show_legend"));
  setToolTip(tooltip);
  setAccessibleName(tooltip);
  legendGlass(this)->setGeometry(rect());
  auto* icon = new CollapsedIcon(this);
  icon->setAttribute(Qt::WA_TransparentForMouseEvents);
  icon->setGeometry(rect());
}

// Accepting the press stops it from climbing to the parent, as QWidget's own handler would let it.
void LegendCollapsedButton::mousePressEvent(QMouseEvent* event) { event->accept(); }

void LegendCollapsedButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    event->accept();
    if (action_) action_();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

LegendExpandedPanel::LegendExpandedPanel(const std::vector<LegendRow>& rows, double maxWidth,
                                         std::function<void()> action, QWidget* parent)
    : QWidget(parent), action_(std::move(action)) {
  setObjectName("expanded");
  common::GlassChromePanel* glass = legendGlass(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 8, 10, 8);
  layout->setSpacing(4);
  // Ties the panel's size to the layout's size hint, so the panel fits its rows.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // The 20 is the left and right margins of 10 each: a maxWidth of 270 leaves rows of 250.
  const double rowWidth = std::max(0.0, maxWidth - 20);
  for (const LegendRow& row : rows) {
    auto* holder = new QWidget(this);
    if (row.id) holder->setObjectName(QString::fromStdString("legend-row-" + *row.id));
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(new LegendRowView(row, rowWidth, holder));
    layout->addWidget(holder, 0, Qt::AlignLeft);
  }
  // The glass isn't in the layout, so it is sized by hand, and only after adjustSize has settled
  // the panel around the finished rows.
  adjustSize();
  glass->setGeometry(rect());
}

void LegendExpandedPanel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void LegendExpandedPanel::mouseReleaseEvent(QMouseEvent* event) {
  // A press dragged off the panel before the release runs nothing.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    event->accept();
    if (action_) action_();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace orvane::map
