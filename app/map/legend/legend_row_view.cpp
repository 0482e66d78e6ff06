/*
 * Lays out and paints a single legend row with its small controls. LegendRowView builds its
 * children once, in the constructor, and picks the middle part from custom content, a gradient
 * line or a plain label. Taps are settled from the inside out: labels and the sample slot let the
 * mouse through, buttons and check boxes take their own taps, a tappable row takes what is left,
 * and other rows let the event climb to the panel. The close-button functions return builders, so
 * a button is made only when a row asks for it.
 */
#include "map/legend/legend_row_view.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "map/legend/core/legend_rules.h"
#include "map/legend/legend_samples.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;

constexpr double kTextFactor = 0.85;

// The position is in the view's own coordinates, so a press that is dragged off the view and
// released outside is no tap.
bool isTap(const QMouseEvent* event, const QWidget* view) {
  return event->button() == Qt::LeftButton && view->rect().contains(event->position().toPoint());
}

// The text cut to `maxLines` lines of `width`, the last one ending with an ellipsis when more would follow.
QString elidedLines(const QString& text, const QFont& font, double width, int maxLines) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  QString result;
  int lines = 0;
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // The width must be set before the line's length is read, since it decides where the text
    // breaks.
    line.setLineWidth(width);
    ++lines;
    const QString piece = text.mid(line.textStart(), line.textLength());
    // The last allowed line takes all the remaining text, not just its own piece, so that
    // elidedText adds the ellipsis only when that rest is wider than the line. The count is at
    // least 1 here, so a maxLines of 0 sets no limit.
    if (lines == maxLines) {
      const QString rest = text.mid(line.textStart());
      result += QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width);
      break;
    }
    result += piece;
    // The breaks found here are written into the text as separators, so the label shows the same
    // lines without wrapping by itself.
    if (!result.endsWith('\n')) result += QChar::LineSeparator;
  }
  layout.endLayout();
  while (result.endsWith(QChar::LineSeparator)) result.chop(1);
  return result;
}

QLabel* textLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(legendTextFont(parent));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Theme::of(parent).colors().text);
  label->setPalette(palette);
  // Lets the mouse through, so a tap on the text counts as a tap on the row.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  return label;
}

double measured(const QString& text, const QFont& font) {
  // Rounds up and adds a spare pixel, so that a text given its measured width isn't elided: an
  // advance of 40.2 gives 42.
  return std::ceil(QFontMetricsF(font).horizontalAdvance(text)) + 1;
}

QWidget* gradientLine(const LegendRow& row, double rowWidth, QWidget* parent) {
  auto* line = new QWidget(parent);
  line->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(0, 0, 0, 0);
  // The two gaps of 6 beside the bar and the 6 that LegendRowView puts after the sample make up
  // the 18 which gradientLabelWidths subtracts; change them together.
  layout->setSpacing(6);
  const QFont font = legendTextFont(parent);
  const auto [startWidth, endWidth] =
      gradientLabelWidths(rowWidth, measured(row.label, font), measured(row.gradientLabel->endLabel, font));
  const auto fixedText = [&](const QString& text, double width) {
    QLabel* label = textLabel(QFontMetricsF(font).elidedText(text, Qt::ElideRight, width), line);
    label->setObjectName(text == row.label ? "legend-gradient-start" : "legend-gradient-end");
    // Shared widths can be fractions, such as half of 131, so the label is rounded up to hold the
    // text elided to 65.5.
    label->setFixedWidth(static_cast<int>(std::ceil(width)));
    return label;
  };
  layout->addWidget(fixedText(row.label, startWidth));
  // The bar alone has a stretch factor, so it takes the width the two fixed labels leave.
  layout->addWidget(new LegendGradientBar(row.gradientLabel->colours, line), 1);
  layout->addWidget(fixedText(row.gradientLabel->endLabel, endWidth));
  return line;
}

}  // namespace

double legendTextSize(const QWidget* context) { return Theme::of(context).textSize(kTextFactor); }
QFont legendTextFont(const QWidget* context) { return Theme::of(context).font(kTextFactor); }

LegendIconButtonView::LegendIconButtonView(LegendIconButton button, QWidget* parent)
    : QWidget(parent), button_(std::move(button)) {
  setFixedSize(24, 24);
  setCursor(Qt::PointingHandCursor);
  setToolTip(button_.tooltip);
  setAccessibleName(button_.tooltip);
  if (button_.id) setObjectName(QString::fromStdString(*button_.id));
}

void LegendIconButtonView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  platform::ui::paintMaterialIcon(painter, QRectF(2, 2, 20, 20), button_.icon, button_.colour, 20);
}

void LegendIconButtonView::mousePressEvent(QMouseEvent* event) { event->accept(); }

void LegendIconButtonView::mouseReleaseEvent(QMouseEvent* event) {
  // The tap area is the circle inside the square.
  const QPointF offset = event->position() - QPointF(12, 12);
  // A release in a corner misses the circle: at (2, 2) the offset is 10 by 10, about 14.1 from the
  // centre, so it is passed on to QWidget's handler.
  if (event->button() == Qt::LeftButton && std::hypot(offset.x(), offset.y()) <= 12) {
    event->accept();
    if (button_.action) button_.action();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

LegendViewBuilder legendCloseButton(std::string id, std::function<void()> action, QString tooltip) {
  // The builder owns its id, action and tooltip and copies them into each button, so it can be run
  // again for another view.
  return [id = std::move(id), action = std::move(action), tooltip = std::move(tooltip)](QWidget* parent) -> QWidget* {
    return new LegendIconButtonView(
        {.icon = "close_rounded", .colour = Theme::of(parent).colors().text, .tooltip = tooltip, .action = action, .id = id},
        parent);
  };
}

LegendViewBuilder legendCloseButton(std::string id, std::function<void()> action) {
  // The tooltip's text is looked up through a widget, which exists only once the builder runs; the
  // other overload then makes the button at once.
  return [id = std::move(id), action = std::move(action)](QWidget* parent) -> QWidget* {
    const QString tooltip = QString::fromStdString(common::appLocalizationsOf(parent)->message("action_close"));
    return legendCloseButton(id, action, tooltip)(parent);
  };
}

// The box never flips its own mark: a tap only runs the action, and the new state shows when a box
// is built again with the other `checked` value.
LegendCheckBox::LegendCheckBox(bool checked, QColor colour, QString label, std::function<void()> action,
                               QWidget* parent)
    : QWidget(parent), checked_(checked), colour_(colour), action_(std::move(action)) {
  setFixedSize(22, 24);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(label);
  setAccessibleDescription(checked ? QStringLiteral("checked") : QStringLiteral("unchecked"));
}

void LegendCheckBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // One pixel down centres the 22 px icon in the 24 px height.
  platform::ui::paintMaterialIcon(painter, QRectF(0, 1, 22, 22),
                                  checked_ ? "check_box_outlined" : "check_box_outline_blank", colour_, 22);
}

void LegendCheckBox::mousePressEvent(QMouseEvent* event) { event->accept(); }

void LegendCheckBox::mouseReleaseEvent(QMouseEvent* event) {
  if (isTap(event, this)) {
    event->accept();
    if (action_) action_();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

// The argument is moved into row_ before the body runs, so the body must read row_ and not `row`.
LegendRowView::LegendRowView(LegendRow row, double width, QWidget* parent) : QWidget(parent), row_(std::move(row)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const auto& colors = Theme::of(this).colors();
  if (row_.checked) {
    auto* box = new LegendCheckBox(*row_.checked, row_.checkColor.value_or(colors.accent), row_.label, row_.onTap, this);
    if (row_.id) box->setObjectName(QString::fromStdString("legend-checkbox-" + *row_.id));
    layout->addWidget(box, 0, Qt::AlignVCenter);
  } else {
    auto* slot = new QWidget(this);
    // The slot keeps its 16 px even without a sample, so the texts of such rows still line up.
    slot->setFixedWidth(16);
    slot->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* slotLayout = new QHBoxLayout(slot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    slotLayout->setSpacing(0);
    if (row_.sample) {
      QWidget* sampleView = row_.sample(slot);
      slotLayout->addWidget(sampleView, 0, Qt::AlignCenter);
    }
    layout->addWidget(slot, 0, Qt::AlignVCenter);
  }
  layout->addSpacing(6);
  // Built before the middle part because a plain label gives up room for it, but added to the
  // layout last so that it stands at the end.
  QWidget* trailing = row_.trailing ? row_.trailing(this) : nullptr;
  if (row_.content) {
    layout->addWidget(row_.content(this), 1, Qt::AlignVCenter);
  } else if (row_.gradientLabel) {
    layout->addWidget(gradientLine(row_, width, this), 1, Qt::AlignVCenter);
  } else {
    // The label's width: the row less the sample, the gap and the trailing view.
    double labelWidth = std::max(0.0, width - 22);
    if (trailing != nullptr) labelWidth = std::max(0.0, labelWidth - 4 - trailing->sizeHint().width());
    QLabel* label = textLabel(elidedLines(row_.label, legendTextFont(this), labelWidth, row_.maxLines), this);
    label->setObjectName("legend-label");
    label->setToolTip(row_.label);
    layout->addWidget(label, 1, Qt::AlignVCenter);
  }
  if (trailing != nullptr) {
    layout->addSpacing(4);
    layout->addWidget(trailing, 0, Qt::AlignVCenter);
  }
  // The cast drops the fraction, so the row doesn't exceed the width it was given: 249.6 becomes
  // 249.
  setFixedWidth(static_cast<int>(width));
  // This tests whether `checked` is set, not its value: an unticked box also keeps the row from
  // being tappable, and the action is left to the box alone.
  tappable_ = row_.onTap && !row_.checked;
  if (tappable_) {
    if (row_.id) setObjectName(QString::fromStdString("legend-row-tap-" + *row_.id));
    setCursor(Qt::PointingHandCursor);
  }
}

void LegendRowView::mousePressEvent(QMouseEvent* event) {
  // A row without its own action leaves the tap to the panel.
  if (tappable_) {
    event->accept();
  } else {
    event->ignore();
  }
}

void LegendRowView::mouseReleaseEvent(QMouseEvent* event) {
  if (tappable_ && isTap(event, this)) {
    event->accept();
    // Needs no check for an empty function, since tappable_ is true only when onTap is set.
    row_.onTap();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace orvane::map
