/*
 * Shows where a rocket should be on its ascent, refreshed by a one-second timer. The constructor
 * converts the ascent into a mount track and builds the title and layout; rebuild() samples the
 * track for the current clock and swaps in a fresh readout. Without a track the timer stays
 * stopped and no readout is made.
 */
#include "aerospace/rockets/ui/rocket_auto_shoot_page.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "aerospace/rockets/core/rocket_mount_track.h"
#include "aerospace/rockets/ui/mount_track_readout.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

RocketAutoShootPage::RocketAutoShootPage(QString title, std::optional<base::DateTime> net,
                                         const RocketAscentTrack& track, std::function<base::DateTime()> now,
                                         QWidget* parent)
    : QWidget(parent), net_(net), track_(mountTrackFromRocket(track)), now_(std::move(now)) {
  if (!now_) now_ = [] { return base::DateTime::now(); };
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* body = new QWidget();
  body_ = new QVBoxLayout(body);
  body_->setContentsMargins(16, 8, 16, 16);
  body_->setSpacing(10);
  auto* name = new QLabel(title, body);
  name->setObjectName("rocketAutoShootLaunchTitle");
  name->setWordWrap(true);
  name->setFont(platform::ui::Theme::of(this).font(1.0, 700));
  body_->addWidget(name);
  const auto catalogue = common::appLocalizationsOf(this);
  const QString pageTitle = QString::fromStdString(l10n::cards::Messages(*catalogue).rocketAutoTitle());
  outer->addWidget(new common::ToolPageScaffold({.title = pageTitle, .body = body}));
  // The stretch stays last, so the readout inserted later at index 1 lands between the title and
  // the empty space.
  body_->addStretch(1);
  ticker_ = new QTimer(this);
  ticker_->setInterval(1000);
  connect(ticker_, &QTimer::timeout, this, [this] { rebuild(); });
  if (track_) {
    ticker_->start();
    // The first table is built at once; the timer would show it only a second later.
    rebuild();
  }
}

void RocketAutoShootPage::rebuild() {
  if (!track_) return;
  // Milliseconds become signed seconds: 90,500 ms after liftoff gives 90.5, and two seconds before
  // it gives -2.0. Without a liftoff time the track's start is sampled on every tick.
  const double secondsAfterLiftoff =
      net_ ? static_cast<double>(now_().millisecondsSinceEpoch() - net_->millisecondsSinceEpoch()) / 1000.0
           : equipment::trajectoryStartTime(*track_);
  const equipment::TrajectoryPoint state = equipment::trajectorySampleAt(*track_, secondsAfterLiftoff);
  auto* next = new MountTrackReadout(run_, state, std::nullopt, run_.speed, this);
  next->setObjectName("mountTrackReadout");
  if (readout_) {
    delete body_->replaceWidget(readout_, next);  // the old item is ours to free
    // Deletion is deferred, so the old table is hidden at once to keep it from showing beside the
    // new one.
    readout_->hide();
    readout_->deleteLater();
  } else {
    body_->insertWidget(1, next);
  }
  readout_ = next;
}

QCoro::Task<> pushRocketAutoShootPage(QWidget* context, QString title, std::optional<base::DateTime> net,
                                      RocketAscentTrack track) {
  // With no navigator above the context the call logs and completes without making a page.
  auto* navigator = platform::ui::Navigator::of(context);
  if (!navigator) {
    platform::logLine("rocket auto shoot: no navigator to open the page on");
    co_return;
  }
  auto* page = new RocketAutoShootPage(std::move(title), net, track, {}, navigator);
  co_await navigator->push(std::make_unique<platform::ui::PageRoute>(page));
}

}  // namespace orvane::aerospace
