/*
 * Builds a labelled box that shows a chosen value with an optional subtitle and reports taps on
 * it. The constructor lays out the labels and installs an event filter on the box, which turns a
 * left-button release into a call of the public callback. Fonts and colours are set in one
 * restyling step, run once at the end of construction and again through the theme's change hook.
 */
#include "common/widgets/controls/choice_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {

// The rounded surfaceAlt box with its border and the expand-more icon.
class ChoiceBox : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& colors = Theme::of(this).colors();
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surfaceAlt);
    // The half-pixel inset centres the 1 px pen inside the edge pixels, so the border is neither
    // cut off nor blurred.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    platform::ui::paintMaterialIcon(painter, QRectF(width() - 36, 0, 24, height()), "expand_more", colors.dimText, 22);
  }
};

}  // namespace

ChoiceFieldView::ChoiceFieldView(QString label, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  label_ = new QLabel(std::move(label), this);
  column->addWidget(label_);
  box_ = new ChoiceBox(this);
  box_->setCursor(Qt::PointingHandCursor);
  box_->installEventFilter(this);
  column->addWidget(box_);
  auto* inner = new QVBoxLayout(box_);
  // The right margin of 40 clears the icon, whose 24 px area starts 36 px from the right edge,
  // leaving 4 px between text and icon.
  inner->setContentsMargins(12, 10, 40, 10);
  inner->setSpacing(2);
  value_ = new QLabel(box_);
  value_->setObjectName(QStringLiteral("choice_value"));
  subtitle_ = new QLabel(box_);
  subtitle_->setObjectName(QStringLiteral("choice_subtitle"));
  subtitle_->setWordWrap(true);
  inner->addWidget(value_);
  inner->addWidget(subtitle_);
  restyle();
  Theme::repaintOnChange(this, [this] { restyle(); });
}

void ChoiceFieldView::restyle() {
  const Theme& theme = Theme::of(this);
  auto paint = [&](QLabel* label, double factor, int weight, const QColor& colour) {
    label->setFont(theme.font(factor, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
  };
  paint(label_, 0.85, 400, theme.colors().dimText);
  paint(value_, 1.15, 600, theme.colors().text);
  paint(subtitle_, 0.85, 400, theme.colors().dimText);
}

void ChoiceFieldView::setValueText(const QString& text, const std::optional<QString>& subtitle) {
  value_->setText(text);
  subtitle_->setText(subtitle.value_or(QString()));
  // Hiding the label, rather than leaving it blank, also takes its line and spacing out of the
  // layout.
  subtitle_->setVisible(subtitle.has_value());
}

QString ChoiceFieldView::valueText() const { return value_->text(); }

bool ChoiceFieldView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // A press that is dragged off the box before release does not count as a tap.
    if (mouse->button() == Qt::LeftButton && box_->rect().contains(mouse->position().toPoint()) && onTap) onTap();
  }
  return false;
}

}  // namespace orvane::common::widgets
