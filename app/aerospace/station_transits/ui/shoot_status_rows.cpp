/*
 * Builds three kinds of one-line row: a notice, a clock with its sync state, and the strip of an
 * armed capture. The clock row is the one that changes by itself: a timer that runs while the row
 * is shown calls refresh(), which reads the clock function and the shared time sync state. The
 * full state text is kept apart from the label, which shows a version cut to the current width.
 * The notice and the strip take their content once, when they are built.
 */
#include "aerospace/station_transits/ui/shoot_status_rows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/net/network_time.h"
#include "common/widgets/controls/themed_controls.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

using common::iconLabel;
using common::themedLabel;

QWidget* noticeRow(const QString& text, std::optional<QColor> colour, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName("noticeRow");
  const auto& theme = platform::ui::Theme::of(parent);
  const QColor shown = colour.value_or(theme.colors().dimText);
  // The icon follows from comparing the colour with the theme's own status colours. Any other
  // colour, even a similar red, gives a notice without an icon and in normal weight.
  const char* icon = nullptr;
  if (shown == theme.colors().statusBad) icon = "error_outline";
  if (shown == theme.colors().statusGood) icon = "check_circle";
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 4, 0, 0);
  layout->setSpacing(6);
  // The icon is as tall as the text's font size, so both scale together.
  const int iconSize = theme.font(0.85).pixelSize();
  if (icon != nullptr) layout->addWidget(iconLabel(icon, iconSize, shown, row), 0, Qt::AlignTop);
  auto* label = themedLabel(text, row, 0.85, icon != nullptr ? 600 : 400, shown);
  label->setObjectName("noticeText");
  layout->addWidget(label, 1);
  return row;
}

ShootClockRow::ShootClockRow(std::function<base::DateTime()> clock, double fontScale,
                             std::function<QString(std::int64_t ms)> syncedText, QString syncingText,
                             QString deviceClockText, QWidget* parent)
    : QWidget(parent),
      clock_(std::move(clock)),
      syncedText_(std::move(syncedText)),
      syncingText_(std::move(syncingText)),
      deviceClockText_(std::move(deviceClockText)) {
  setObjectName("shootClockRow");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  time_ = themedLabel({}, this, fontScale, 700, {}, false);
  row->addWidget(time_);
  state_ = themedLabel({}, this, fontScale, 400, {}, false);
  // The state takes what width is left and no more.
  state_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  row->addWidget(state_, 1);
  tick_ = new QTimer(this);
  tick_->setInterval(1000);
  connect(tick_, &QTimer::timeout, this, [this] { refresh(); });
  // Fills both labels before the row is first shown, so timeText() and stateText() have content
  // from the start.
  refresh();
}

void ShootClockRow::refresh() {
  const auto& colours = platform::ui::Theme::of(this).colors();
  time_->setText(QString::fromStdString(common::formatTimeWithSeconds(common::formatContextOf(this), clock_())));
  const common::TimeSyncState& sync = common::timeSyncState().value();
  QColor colour = colours.dimText;
  // A sample wins even while another sync is running, so the syncing text appears only before the
  // first answer.
  if (sync.lastSample) {
    // Half the round trip, in whole milliseconds: a round trip of 85 ms gives 42.
    stateText_ = syncedText_(sync.lastSample->roundTrip.inMilliseconds() / 2);
  } else {
    stateText_ = sync.running ? syncingText_ : deviceClockText_;
    colour = colours.statusCaution;
  }
  QPalette palette = state_->palette();
  palette.setColor(QPalette::WindowText, colour);
  state_->setPalette(palette);
  elideState();
}

void ShootClockRow::elideState() {
  // Cuts from the full stateText_, not from the label's text, so a row that becomes wider shows
  // the lost words again.
  state_->setText(state_->fontMetrics().elidedText(stateText_, Qt::ElideRight, std::max(0, state_->width())));
}

void ShootClockRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  elideState();
}

void ShootClockRow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The timer stands still while the row is hidden, so without this call the old time would stay
  // up to a second after showing.
  refresh();
  tick_->start();
}

void ShootClockRow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  tick_->stop();
}

QString ShootClockRow::timeText() const { return time_->text(); }

QString ShootClockRow::stateText() const { return stateText_; }

AutoShootStatusStrip::AutoShootStatusStrip(bool capturing, std::optional<int> secondsToStart,
                                           const QString& waitingText, std::function<QString(int seconds)> startingIn,
                                           const QString& capturingText, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  setObjectName("autoShootStatusStrip");
  setCursor(Qt::PointingHandCursor);
  const auto& colours = platform::ui::Theme::of(this).colors();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 6, 16, 6);
  row->setSpacing(8);
  row->addWidget(iconLabel(capturing ? "fiber_manual_record" : "settings_remote", 16,
                           capturing ? colours.statusBad : colours.accent, this));
  // Capturing comes before the countdown. A known 0 seconds still counts as a countdown: it yields
  // startingIn(0), not the waiting text.
  const QString text = capturing ? capturingText : secondsToStart ? startingIn(*secondsToStart) : waitingText;
  text_ = themedLabel(text, this, 0.85, 600, colours.text, false);
  row->addWidget(text_, 1);
  row->addWidget(iconLabel("expand_more", 18, colours.dimText, this));
}

QString AutoShootStatusStrip::text() const { return text_->text(); }

void AutoShootStatusStrip::mouseReleaseEvent(QMouseEvent* event) {
  // A press that is dragged off the strip before the release does not count as a tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

}  // namespace orvane::aerospace
