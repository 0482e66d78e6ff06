/*
 * Picks one state from the search service and shows it as a thin bar, a message or nothing at all.
 * The status line refreshes itself once when built and again on every call from the service, each
 * time deriving the kind anew and setting the bar, message, margins and its own visibility from
 * it. The bar runs its own timer while its progress is 0, so a refresh that hides the bar must
 * also end that animation.
 */
#include "home/sky_search/ui/sky_search_status_line.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "common/l10n/message_lookup.h"
#include "home/sky_search/ui/sky_search_filter_chips.h"
#include "platform/ui/theme.h"

namespace orvane::home {

// The order of the tests decides. An error wins even when results exist, and an empty result list
// is tested before the visible count, because it has no visible results either and would otherwise
// be reported as hidden by the filters.
SkySearchStatusKind skySearchStatusKind(const SkySearchService& service, std::size_t visibleResults) {
  if (service.errorText()) return SkySearchStatusKind::error;
  if (!service.target()) return SkySearchStatusKind::none;
  if (!service.results()) return SkySearchStatusKind::progress;
  if (service.results()->empty()) return SkySearchStatusKind::notInArea;
  if (visibleResults == 0) return SkySearchStatusKind::noMatch;
  return SkySearchStatusKind::none;
}

SkySearchProgressBar::SkySearchProgressBar(QWidget* parent) : QWidget(parent) {
  setFixedHeight(4);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Each 16 ms tick adds 2 to a phase that wraps at 200, so one sweep takes 100 ticks, about 1.6
  // s. The timer stays idle until setProgress() is called with 0 or less.
  sweep_.setInterval(16);
  QObject::connect(&sweep_, &QTimer::timeout, this, [this] {
    phase_ = (phase_ + 2) % 200;
    update();
  });
}

void SkySearchProgressBar::setProgress(double progress) {
  progress_ = std::clamp(progress, 0.0, 1.0);
  if (indeterminate()) {
    // Starting a running QTimer begins its interval again, so reports of 0 arriving faster than
    // every 16 ms would hold the sweep still.
    if (!sweep_.isActive()) sweep_.start();
  } else {
    sweep_.stop();
  }
  update();
}

void SkySearchProgressBar::paintEvent(QPaintEvent*) {
  const auto& colours = platform::ui::Theme::of(this).colors();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colours.accentSoft);
  p.drawRoundedRect(rect(), 3, 3);
  p.setBrush(colours.accent);
  if (indeterminate()) {
    // The segment enters from beyond the left edge and leaves past the right one. In a bar 200
    // wide it is 60 wide: phase 0 puts it at −60, phase 100 at 70 and phase 198 at 197.4.
    const double w = width() * 0.3;
    const double x = (width() + w) * phase_ / 200.0 - w;
    p.setClipRect(rect());
    p.drawRoundedRect(QRectF(x, 0, w, height()), 3, 3);
  } else {
    p.drawRoundedRect(QRectF(0, 0, width() * progress_, height()), 3, 3);
  }
}

SkySearchStatusLine::SkySearchStatusLine(SkySearchService& service, QWidget* parent)
    : QWidget(parent), service_(service) {
  setObjectName(QStringLiteral("skySearchStatusLine"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  bar_ = new SkySearchProgressBar(this);
  column->addWidget(bar_);
  message_ = new QLabel(this);
  message_->setWordWrap(true);
  column->addWidget(message_);
  refresh();
  listening_ = service_.addListener([this] { refresh(); });
}

void SkySearchStatusLine::refresh() {
  kind_ = skySearchStatusKind(service_, service_.visibleSkySearchResults().size());
  auto* column = static_cast<QVBoxLayout*>(layout());
  const auto& theme = platform::ui::Theme::of(this);
  bar_->setVisible(kind_ == SkySearchStatusKind::progress);
  if (kind_ != SkySearchStatusKind::progress) bar_->setProgress(1.0);  // stops the sweep
  message_->setVisible(kind_ == SkySearchStatusKind::error || kind_ == SkySearchStatusKind::notInArea ||
                       kind_ == SkySearchStatusKind::noMatch);
  setVisible(kind_ != SkySearchStatusKind::none);
  switch (kind_) {
    case SkySearchStatusKind::none:
      break;
    case SkySearchStatusKind::error:
      column->setContentsMargins(12, 8, 12, 8);
      message_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      message_->setStyleSheet(QStringLiteral("font-size: 13px; color: %1;").arg(theme.colors().statusBad.name()));
      // The dereference relies on the error kind being chosen just above only when errorText() is
      // set.
      message_->setText(QString::fromStdString(*service_.errorText()));
      break;
    case SkySearchStatusKind::progress:
      column->setContentsMargins(12, 6, 12, 10);
      bar_->setProgress(service_.progress());
      break;
    case SkySearchStatusKind::notInArea:
    case SkySearchStatusKind::noMatch: {
      column->setContentsMargins(12, 10, 12, 10);
      message_->setAlignment(Qt::AlignCenter);
      message_->setStyleSheet(QStringLiteral("font-size: 14px; color: %1;").arg(theme.colors().dimText.name()));
      QString text;
      if (kind_ == SkySearchStatusKind::noMatch) {
        text = skySearchText(this, "sky_filter_no_match");
      } else {
        try {
          text = QString::fromStdString(common::appMessagesOf(this)->formatMessage(
              "sky_not_in_area", {{"years", service_.resultYearsLabel()}}));
        } catch (const std::logic_error&) {
          text = QStringLiteral("sky_not_in_area");
        }
      }
      message_->setText(text);
      break;
    }
  }
}

}  // namespace orvane::home
