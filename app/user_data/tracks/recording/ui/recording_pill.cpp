/*
 * Draws the minimised recording as a single chip and reports taps on it. The owner sets the
 * content first and then sizes the widget from sizeHint(), whose width follows the text.
 */
#include "user_data/tracks/recording/ui/recording_pill.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "user_data/tracks/recording/ui/recording_chips.h"
#include "user_data/tracks/recording/ui/recording_style.h"

namespace orvane::user_data {
namespace {

using namespace recording_colors;

QFont pillFont(const QWidget* context) { return recordingFont(context, 14, 700); }

}  // namespace

RecordingPill::RecordingPill(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("recording_pill"));
  setCursor(Qt::PointingHandCursor);
}

void RecordingPill::setContent(RecordActivity activity, QString text) {
  activity_ = activity;
  text_ = std::move(text);
  updateGeometry();
  update();
}

// Left margin 10, disc 26, gap 8, text and right margin 16: a text 100 wide gives 160. paintEvent
// starts the text at 44 from the same numbers, so change both together. Rounding up keeps the last
// glyph whole.
QSize RecordingPill::sizeHint() const {
  const double textWidth = QFontMetricsF(pillFont(this)).horizontalAdvance(text_);
  return {static_cast<int>(std::ceil(10 + 26 + 8 + textWidth + 16)), kHeight};
}

void RecordingPill::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the pill does nothing, so a press can be cancelled by sliding off.
  if (onTap_ && rect().contains(event->position().toPoint())) onTap_();
}

void RecordingPill::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kHeight / 2.0, kHeight / 2.0);
  painter.fillPath(path, withOpacity(kPanel, 0.92));
  painter.setPen(QPen(withOpacity(kGreen, 0.35), 1));
  painter.drawPath(path);
  const QRectF disc(10, (kHeight - 26) / 2.0, 26, 26);
  // Without this the disc would get the green outline pen still set from the border.
  painter.setPen(Qt::NoPen);
  painter.setBrush(kGreen);
  painter.drawEllipse(disc);
  paintSymbol(painter, disc, recordActivitySymbol(activity_), 17, kInk);
  painter.setFont(pillFont(this));
  painter.setPen(kNearWhite);
  painter.drawText(QRectF(disc.right() + 8, 0, width() - disc.right() - 8, height()), Qt::AlignLeft | Qt::AlignVCenter,
                   text_);
}

}  // namespace orvane::user_data
