/*
 * Draws the activity pill, the state pill and the state dot from values handed in by setters. A
 * pill's setter stores its content, tells the layout that the wanted size changed and asks for a
 * repaint. Each pill measures and paints with the same font and nearly the same offsets, so
 * sizeHint and paintEvent have to be changed together. The paused state lives in the dot alone;
 * the state pill reads it from there.
 */
#include "user_data/tracks/recording/ui/recording_chips.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "user_data/tracks/recording/ui/recording_style.h"

namespace orvane::user_data {
namespace {

using namespace recording_colors;

constexpr double kChipHeight = 32;
constexpr double kPadding = 6;
constexpr double kActivityFont = 13;
constexpr double kStateFont = 12.5;
// Labels wider than this wrap to a second line.
constexpr double kMaxLabelWidth = 150;

// The corner radius is half the height, which makes the ends round. A fully transparent border
// means no outline, and the painter's pen is then left as it was.
void paintPill(QPainter& painter, const QRectF& box, const QColor& fill, const QColor& border) {
  QPainterPath path;
  path.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), box.height() / 2, box.height() / 2);
  painter.fillPath(path, fill);
  if (border.alpha() > 0) {
    painter.setPen(QPen(border, 1));
    painter.drawPath(path);
  }
}

// The extra pixel makes up for the fraction lost when sizeHint truncates to int. The limit makes a
// long label wrap instead of widening the pill further.
double labelWidth(const QFont& font, const QString& text) {
  return std::min(kMaxLabelWidth, QFontMetricsF(font).horizontalAdvance(text) + 1);
}

}  // namespace

const char* recordActivitySymbol(RecordActivity activity) {
  switch (activity) {
    case RecordActivity::walk: return "directions_walk";
    case RecordActivity::hike: return "hiking";
    case RecordActivity::run: return "directions_run";
    case RecordActivity::cycle: return "directions_bike";
    case RecordActivity::drive: return "directions_car";
    case RecordActivity::fly: return "flight";
    case RecordActivity::findCenter: return "radio_button_unchecked";
    case RecordActivity::findAverage: return "my_location";
  }
  // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
  // when a new activity lacks its case.
  return "directions_walk";
}

RecordingStateDot::RecordingStateDot(bool paused, QWidget* parent) : QWidget(parent), paused_(paused) {
  setObjectName(QStringLiteral("recording_state_dot"));
  setFixedSize(kSize, kSize);
}

void RecordingStateDot::setPaused(bool paused) {
  // The display sets the state with every snapshot; an unchanged one costs no repaint.
  if (paused_ == paused) return;
  paused_ = paused;
  update();
}

QColor RecordingStateDot::colour() const {
  // Read at each call, so a changed theme shows with the next repaint.
  const common::ThemePalette& palette = common::currentPalette();
  return common::toQColor(paused_ ? palette.dimText : palette.sun);
}

void RecordingStateDot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour());
  painter.drawEllipse(QRectF(rect()));
}

RecordingActivityChip::RecordingActivityChip(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("recording_activity_chip"));
}

void RecordingActivityChip::setActivity(RecordActivity activity, QString label) {
  activity_ = activity;
  label_ = std::move(label);
  // The width follows the label; without this the layout would keep the old one.
  updateGeometry();
  update();
}

QSize RecordingActivityChip::sizeHint() const {
  const QFont font = recordingFont(this, kActivityFont, 600);
  // A label 62.4 px wide gives 6 + 20 + 7 + 63.4 + 12 = 108. Painting then leaves it 108 - 26 - 7
  // - 10 = 65 px, enough for one line.
  return {static_cast<int>(kPadding + 20 + 7 + labelWidth(font, label_) + 12), static_cast<int>(kChipHeight)};
}

void RecordingActivityChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintPill(painter, rect(), withOpacity(kGreen, 0.12), withOpacity(kGreen, 0.25));
  // At the height of 32 the disc sits 6 px from the top and bottom, the same as kPadding at the
  // left.
  const QRectF disc(kPadding, (height() - 20) / 2.0, 20, 20);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kGreen);
  painter.drawEllipse(disc);
  paintSymbol(painter, disc, recordActivitySymbol(activity_), 14, kInk);
  const QFont font = recordingFont(this, kActivityFont, 600);
  painter.setFont(font);
  painter.setPen(kGreen);
  const QRectF text(disc.right() + 7, 0, width() - disc.right() - 7 - 10, height());
  painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, elidedLines(label_, font, text.width(), 2));
}

RecordingStateChip::RecordingStateChip(QWidget* parent) : QWidget(parent), dot_(new RecordingStateDot(false, this)) {
  setObjectName(QStringLiteral("recording_state_chip"));
}

void RecordingStateChip::setPaused(bool paused, QString text) {
  // The dot comes first: paused() asks it, and the pill's colours follow from that.
  dot_->setPaused(paused);
  text_ = std::move(text);
  updateGeometry();
  update();
}

QSize RecordingStateChip::sizeHint() const {
  const QFont font = recordingFont(this, kStateFont, 600);
  return {static_cast<int>(10 + RecordingStateDot::kSize + 7 + labelWidth(font, text_) + 12),
          static_cast<int>(kChipHeight)};
}

// The dot is in no layout, so it is centred by hand after each resize: at a height of 32 its top
// is 11.
void RecordingStateChip::resizeEvent(QResizeEvent*) { dot_->move(10, (height() - RecordingStateDot::kSize) / 2); }

void RecordingStateChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintPill(painter, rect(), withOpacity(kRed, paused() ? 0.06 : 0.12), Qt::transparent);
  const QFont font = recordingFont(this, kStateFont, 600);
  painter.setFont(font);
  painter.setPen(paused() ? kGreyBlue : kRed);
  // The text starts at 10 + 10 + 7 = 27, the same sum as in sizeHint.
  const double left = 10 + RecordingStateDot::kSize + 7;
  const QRectF text(left, 0, width() - left - 10, height());
  painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, elidedLines(text_, font, text.width(), 2));
}

}  // namespace orvane::user_data
