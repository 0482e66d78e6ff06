/*
 * Shows a track's badge and title, with a chip for its position at the current planning time. Two
 * triggers refresh it: an index change starts an asynchronous timeline load that ends in a
 * rebuild, while a clock change rebuilds at once from the timeline already held. A generation
 * counter ties each load to the newest request, so a slow answer cannot replace a later one.
 */
#include "map/selection/ui/tracks/track_placement_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <exception>

#include "common/context/planning_context.h"
#include "map/selection/ui/tracks/track_kind_badge.h"
#include "map/selection/ui/tracks/track_sight_chip.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"
#include "user_data/tracks/track_index.h"

namespace orvane::map {

TrackPlacementHeader::TrackPlacementHeader(std::string trackId, QWidget* parent)
    : QWidget(parent), trackId_(std::move(trackId)), column_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("trackPlacementHeader"));
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  indexListener_ = user_data::trackIndex().addListener([this] { loadTimeline(); });
  clockListener_ = common::context::PlanningContext::instance().clock().addListener([this] { rebuild(); });
  loadTimeline();
  // Badge and title need no timeline, so they can appear before the load ends; the chip follows
  // with the rebuild that the load triggers.
  rebuild();
}

void TrackPlacementHeader::loadTimeline() {
  const std::int64_t generation = ++timelineGeneration_;
  // The lambda captures nothing and takes its values as parameters, because a coroutine copies
  // parameters into its frame while captures would die with the temporary lambda.
  platform::runDetached([](QPointer<TrackPlacementHeader> header, std::string id,
                           std::int64_t generation) -> QCoro::Task<> {
    std::optional<user_data::TrackTimeline> timeline;
    try {
      timeline = co_await user_data::trackIndex().loadTrackTimeline(id);
    } catch (const std::exception& error) {
      platform::logLine("[tracks] the timeline of " + id + " could not be read: " + error.what());
    }
    // A later load (the index changed meanwhile) wins.
    if (!header || generation != header->timelineGeneration_) co_return;
    // After a failed read this stores an empty timeline, and the generation below still counts as
    // loaded, so the chip disappears.
    header->timeline_ = std::move(timeline);
    header->loadedGeneration_ = generation;
    header->rebuild();
  }(QPointer(this), trackId_, generation));
}

void TrackPlacementHeader::rebuild() {
  if (content_ != nullptr) {
    // deleteLater leaves the old content alive until the event loop runs, so it is hidden now to
    // keep it from showing beside its replacement.
    content_->hide();
    content_->deleteLater();
  }
  content_ = nullptr;
  chip_ = nullptr;
  const std::optional<user_data::Track> track = user_data::trackIndex().findTrack(trackId_);
  if (!track) return;
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  content_ = new QWidget(this);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* row = new QHBoxLayout;
  row->setSpacing(8);
  row->addWidget(new TrackKindBadge(*track, theme.colors().accent, 18, content_), 0, Qt::AlignTop);
  auto* title = new QLabel(QString::fromStdString(track->title), content_);
  title->setObjectName(QStringLiteral("trackPlacementTitle"));
  title->setFont(theme.font(15.0 / theme.baseFontSize(), 700));
  title->setStyleSheet(QStringLiteral("color:%1;").arg(theme.colors().text.name(QColor::HexArgb)));
  title->setWordWrap(true);
  // At most two lines.
  title->setMaximumHeight(2 * title->fontMetrics().lineSpacing());
  row->addWidget(title, 1);
  column->addLayout(row);
  if (timeline_) {
    const std::int64_t now =
        common::context::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch();
    if (const auto position = timeline_->interpolatePosition(now)) {
      chip_ = new TrackSightChip(*track, *position, content_);
      column->addWidget(chip_, 0, Qt::AlignLeft);
    }
  }
  column_->addWidget(content_);
}

}  // namespace orvane::map
