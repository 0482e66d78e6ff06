#include "user_data/account/ui/email_field_controller.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "platform/ui/theme.h"
#include "user_data/account/core/email_input_rules.h"

namespace orvane::user_data {

EmailFieldController::EmailFieldController(QWidget* parent) : QLineEdit(parent) {}

void EmailFieldController::setHintColor(const QColor& color) {
  hintColor_ = color;
  update();
}

QColor EmailFieldController::hintColor() const {
  return hintColor_.value_or(platform::ui::Theme::of(this).colors().statusBad);
}

bool EmailFieldController::showsTypo() const {
  const QString value = text();
  const auto at = value.indexOf(QLatin1Char('@'));
  return at >= 0 && at < value.size() - 1 && suggestEmailCorrection(value.toStdString()).has_value();
}

void EmailFieldController::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (!showsTypo() || echoMode() != QLineEdit::Normal) return;
  const QString value = text();
  const auto at = value.indexOf(QLatin1Char('@'));
  const QFontMetricsF metrics(font());
  // Where the text starts: the cursor's place less the width before it.
  const double textLeft = cursorRect().center().x() - metrics.horizontalAdvance(value.left(cursorPosition()));
  const double from = textLeft + metrics.horizontalAdvance(value.left(at + 1));
  const double to = std::min<double>(textLeft + metrics.horizontalAdvance(value), contentsRect().right() - 4);
  if (to <= from) return;
  const double baseline = cursorRect().center().y() + metrics.ascent() / 2 + 3;

  // A zigzag of 2-pixel half waves, 1.5 up and down around the line.
  QPainterPath wave;
  constexpr double kHalfWave = 2.0;
  constexpr double kAmplitude = 1.5;
  wave.moveTo(from, baseline);
  int step = 1;
  for (double x = from + kHalfWave; x <= to; x += kHalfWave, ++step) {
    wave.lineTo(x, baseline + (step % 2 == 1 ? kAmplitude : -kAmplitude));
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(hintColor(), 1.5));
  painter.drawPath(wave);
}

}  // namespace orvane::user_data
