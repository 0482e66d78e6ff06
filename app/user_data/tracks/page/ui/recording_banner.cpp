/*
 * Draws the recording bar and keeps it in step with the track recorder. Recorder notifications, a
 * one-second timer and one delayed call after construction all lead to refresh, which reads a
 * fresh snapshot and either hides the bar or updates its contents. No recording state is stored in
 * the widget itself. A tap returns to the first page and then expands the recording panel.
 */
#include "user_data/tracks/page/ui/recording_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "base/date_time.h"
#include "common/l10n/view_message.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/tracks/page/core/track_list_choices.h"
#include "user_data/tracks/recording/recording_panel_flags.h"
#include "user_data/tracks/recording/track_recorder.h"
#include "user_data/tracks/recording/ui/recording_chips.h"

namespace orvane::user_data {
namespace {

constexpr int kIconSize = 20;
constexpr double kBorderOpacity = 0.45;

}  // namespace

RecordingBanner::RecordingBanner(QWidget* parent) : QWidget(parent) {
  setObjectName("recordingBanner");
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 18, 16, 16);
  row->setSpacing(10);
  dot_ = new RecordingStateDot(false, this);
  row->addWidget(dot_);
  icon_ = new QLabel(this);
  row->addWidget(icon_);
  text_ = new QLabel(this);
  text_->setObjectName("recordingBannerText");
  text_->setWordWrap(true);
  row->addWidget(text_, 1);
  auto* map = new QLabel(this);
  map->setObjectName("recordingBannerMap");
  row->addWidget(map);
  tick_.setInterval(1000);
  connect(&tick_, &QTimer::timeout, this, [this] { refresh(); });
  listener_ = trackRecorder().addListener([this] { refresh(); });
  setVisible(false);
  // A recording that runs already shows once the banner stands in its page.
  QTimer::singleShot(0, this, [this] { refresh(); });
}

void RecordingBanner::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  // The map symbol does not depend on the recording, so it is rendered at the first show; the null
  // test skips the work at later ones.
  if (auto* map = findChild<QLabel*>("recordingBannerMap"); map != nullptr && map->pixmap().isNull()) {
    map->setPixmap(platform::ui::materialIconPixmap("map", colors.dimText, kIconSize, devicePixelRatioF()));
  }
}

void RecordingBanner::refresh() {
  const std::optional<RecordingSnapshot> snapshot = trackRecorder().snapshot();
  if (!snapshot) {
    // Without a recording the timer rests, and the recorder's listener is what wakes the bar
    // again.
    tick_.stop();
    setVisible(false);
    return;
  }
  // Starting an active timer would begin its second anew, so frequent recorder notifications could
  // keep it from firing.
  if (!tick_.isActive()) tick_.start();
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  dot_->setPaused(snapshot->paused);
  icon_->setPixmap(platform::ui::materialIconPixmap(recordActivitySymbol(snapshot->activity), theme.colors().accent,
                                                    kIconSize, devicePixelRatioF()));
  // Counted from the start to now in whole seconds, with no pause subtracted here: 725 s is 12
  // minutes and 5 seconds.
  const long long elapsed = base::DateTime::now().difference(snapshot->startedAt).inSeconds();
  // Font and colour are set at each refresh, so a theme change reaches the text with the next
  // tick.
  text_->setFont(theme.font(1.0, 700));
  text_->setStyleSheet(QStringLiteral("color:%1;").arg(theme.colors().text.name(QColor::HexArgb)));
  text_->setText(common::viewMessage(this, recordActivityRules(snapshot->activity).labelKey) +
                 QStringLiteral(" \u00B7 ") + QString::fromStdString(formatElapsedClock(elapsed)));
  setVisible(true);
}

void RecordingBanner::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  // The fill comes first because the border lines are translucent and blend with it.
  painter.fillRect(rect(), colors.surfaceAlt);
  const QColor border = platform::ui::withAlpha(colors.accent, kBorderOpacity);
  painter.fillRect(QRect(0, 0, width(), 1), border);
  painter.fillRect(QRect(0, height() - 1, width(), 1), border);
}

void RecordingBanner::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  // Qt sends the release to the pressed widget even when the pointer has left it, so dragging off
  // the bar cancels the tap.
  if (!rect().contains(event->position().toPoint())) return;
  // The panel stands over the home map: the pages above it close first.
  if (platform::ui::Navigator* root = platform::ui::Navigator::rootOf(this)) {
    // Routes are compared by address, so popping stops at the first route itself and leaves it
    // open.
    root->popUntil([root](const platform::ui::Route& route) { return &route == root->routes().front(); });
  }
  expandRecordingPanel();
}

}  // namespace orvane::user_data
