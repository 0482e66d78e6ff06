/*
 * Shows the published alignment hits as a scrolling column of rows and keeps it in step with the
 * shared overlay state. Listeners on the selection, the hits, their target and the date all lead
 * to rebuild(), which throws the whole column away and makes it again. A tap goes the other way:
 * it writes the selection to the state, and the highlight comes back through the selection
 * listener. Scrolling to a selected row waits for a post-frame callback. Rows and cached Sun
 * altitudes are addressed by hit index, so both are dropped when the hits change.
 */
#include "planning/alignment/ui/alignment_results_pane.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "astronomy/time_zones/services/place_time_zones.h"
#include "map/overlays/sky_and_alignment/core/alignment_target_direction.h"
#include "map/state/home_map_camera_state.h"
#include "planning/alignment/alignment_preferences.h"
#include "planning/alignment/alignment_state.h"
#include "planning/alignment/ui/alignment_result_row.h"
#include "planning/alignment/ui/alignment_texts.h"
#include "planning/alignment/ui/spot_color_legend.h"
#include "planning/ephemeris/map_view_offsets.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/preferences.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

constexpr platform::ui::Motion kScrollMotion{std::chrono::milliseconds(250), platform::ui::curves::easeOut};

// Gives a reference into the published list, which must not be null; an empty list stands for no
// hits. Read it afresh after anything that may publish new hits.
const std::vector<AlignmentHit>& shownHits() { return *alignmentOverlayState().publishedHits.value(); }

}  // namespace

AlignmentResultsPane::AlignmentResultsPane(QWidget* parent, RevealSpot revealSpot)
    : QWidget(parent), revealSpot_(std::move(revealSpot)), scrollAnimation_(kScrollMotion) {
  setObjectName(QStringLiteral("alignmentResultsPane"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  outer->addWidget(scroll_);
  content_ = new QWidget(scroll_);
  column_ = new QVBoxLayout(content_);
  column_->setContentsMargins(0, 0, 0, 12);
  column_->setSpacing(0);
  scroll_->setWidget(content_);

  // Maps the animation's 0 to 1 onto scrollFrom_ to scrollTo_, rounded to whole scroll bar steps.
  // Both ends must be set before the animation starts.
  scrollListening_ = scrollAnimation_.addListener([this] {
    scroll_->verticalScrollBar()->setValue(static_cast<int>(
        std::lround(platform::ui::Animation::lerp(scrollFrom_, scrollTo_, scrollAnimation_.value()))));
  });

  AlignmentOverlayState& overlay = alignmentOverlayState();
  listening_.push_back(overlay.selectedHit.addListener([this] { onSelectionChanged(); }));
  listening_.push_back(overlay.publishedHits.addListener([this] { onResultsChanged(); }));
  listening_.push_back(overlay.hitsTarget.addListener([this] { onResultsChanged(); }));
  listening_.push_back(overlay.date.addListener([this] { onResultsChanged(); }));
  freshKeys();
  // Nothing stored reads as "off": the list does not open by itself.
  autoShowOff_ = readAlignmentResultsAutoShowDisabled();
  // Comes after reading the preference, because the legend built here takes its switch position
  // from autoShowOff_.
  rebuild();
}

// A post-frame callback may still be queued with its own copy of this shared flag; it reads false
// there and leaves the destroyed pane alone.
AlignmentResultsPane::~AlignmentResultsPane() { *alive_ = false; }

// nextKey_ keeps counting up and is not reset, so a new set of keys shares none with the set
// before: three hits may have 0 to 2, and the next four then get 3 to 6.
void AlignmentResultsPane::freshKeys() {
  rowKeys_.clear();
  for (std::size_t i = 0; i < shownHits().size(); ++i) rowKeys_.push_back(nextKey_++);
}

// The cached Sun altitudes belong to the old hits' indices, so they go before the rows are
// rebuilt. Keys change only with the number of hits: going from 5 hits to another 5 keeps them,
// from 5 to 4 renews them.
void AlignmentResultsPane::onResultsChanged() {
  sunAltitudes_.clear();
  if (shownHits().size() != rowKeys_.size()) freshKeys();
  rebuild();
}

// Takes the list-tap mark and clears it at once, so that a later selection made on the map is not
// treated as a tap in the list.
void AlignmentResultsPane::onSelectionChanged() {
  const bool fromList = tappedInList_;
  tappedInList_ = false;
  rebuild();
  const std::optional<int> selected = alignmentOverlayState().selectedHit.value();
  if (!selected || *selected < 0 || *selected >= static_cast<int>(rowKeys_.size())) return;
  // The selected row's place is known once the rebuilt column is laid out.
  const std::shared_ptr<bool> alive = alive_;
  const int index = *selected;
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback([this, alive, index, fromList] {
    if (*alive) scrollToSelected(index, fromList);
  });
  frames.scheduleFrame();
}

// Scrolls a row into place by the origin of the selection: a tapped row already wholly visible
// stays where it is, otherwise it is centred, while a row picked on the map goes to the top.
void AlignmentResultsPane::scrollToSelected(int index, bool fromList) {
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  // Forces the pending layout now; without it the row's y and the scroll bar's range could still
  // be those from before the rebuild.
  column_->activate();
  content_->adjustSize();
  const AlignmentResultRow* row = rows_[static_cast<std::size_t>(index)];
  QScrollBar* bar = scroll_->verticalScrollBar();
  const int viewport = scroll_->viewport()->height();
  const int top = row->y();
  const int atTop = top;
  // The row is wholly visible while the bar is between atBottom and atTop. With a row at 600, 60
  // high, in a viewport of 400, that is 260 to 600.
  const int atBottom = top + row->height() - viewport;
  const int now = bar->value();
  if (fromList && now >= atBottom && now <= atTop) return;
  const double alignment = fromList ? 0.5 : 0.0;
  // With the same numbers a tapped row gives 600 - 0.5 * 340 = 430, and a map pick gives 600. The
  // clamp below then holds back rows near the end of the list.
  const int wanted = static_cast<int>(std::lround(top - alignment * (viewport - row->height())));
  scrollFrom_ = now;
  scrollTo_ = std::clamp(wanted, bar->minimum(), bar->maximum());
  scrollAnimation_.setValue(0);
  scrollAnimation_.forward();
}

// Gives none when the hits are for the Sun itself or have no target. Otherwise the altitude is
// worked out once per index and kept until the results change.
std::optional<double> AlignmentResultsPane::sunAltitudeFor(int index) {
  const std::optional<AlignmentTarget> target = alignmentOverlayState().hitsTarget.value();
  if (!target || *target == AlignmentTarget::sun) return std::nullopt;
  if (const auto cached = sunAltitudes_.find(index); cached != sunAltitudes_.end()) return cached->second;
  const AlignmentHit& hit = shownHits()[static_cast<std::size_t>(index)];
  const base::DateTime time = base::DateTime::fromMillisecondsSinceEpoch(hit.timeMs, true);
  map::AlignmentTargetChoice sun;
  sun.kind = AlignmentTarget::sun;
  sun.utcOffsetHours = astro::computeTimeZoneOffsetHours(time, hit.spot.latitude, hit.spot.longitude);
  const double altitude = map::targetDirectionAt(sun, hit.spot, hit.timeMs).altitude;
  sunAltitudes_.emplace(index, altitude);
  return altitude;
}

void AlignmentResultsPane::tapRow(int index, bool reveal) {
  // Must be set before the selection changes, because onSelectionChanged reads it to tell a list
  // tap from a map pick.
  tappedInList_ = true;
  selectAlignmentHit(index);
  if (!reveal) return;
  const std::vector<AlignmentHit>& hits = shownHits();
  if (index < 0 || index >= static_cast<int>(hits.size())) return;
  // Copied out of the list, so the spot stays valid even if bringing it into view leads to new
  // hits.
  const common::GeoPoint spot = hits[static_cast<std::size_t>(index)].spot;
  if (revealSpot_) {
    revealSpot_(spot);
  } else {
    keepPointInView(spot, homeMapViewSize(), map::homeMapCameraState().cameraPinPoint.value());
  }
}

// Stops a running scroll first, since its target was measured on the rows about to go, and forgets
// the row pointers before their widgets are released.
void AlignmentResultsPane::rebuild() {
  scrollAnimation_.stop();
  rows_.clear();
  empty_ = nullptr;
  legend_ = nullptr;
  // takeAt hands over the layout item, which is deleted here, but not its widget. The closing
  // stretch is an item without a widget.
  while (QLayoutItem* item = column_->takeAt(0)) {
    // Later: a row may be the one whose tap is being handled.
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  const AlignmentOverlayState& overlay = alignmentOverlayState();
  const std::vector<AlignmentHit>& hits = shownHits();
  if (hits.empty()) {
    empty_ = new QLabel(alignText(this, "align_results_no_alignment"), content_);
    empty_->setWordWrap(true);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setContentsMargins(24, 20, 24, 20);
    QPalette palette = empty_->palette();
    palette.setColor(QPalette::WindowText, platform::ui::Theme::of(this).colors().dimText);
    empty_->setPalette(palette);
    column_->addWidget(empty_);
  } else {
    AlignmentResultContext context;
    context.target = overlay.hitsTarget.value().value_or(AlignmentTarget::sun);
    context.searchDay = overlay.date.value();
    if (context.target == AlignmentTarget::sky || context.target == AlignmentTarget::track) {
      if (const auto& name = overlay.bodyName.value()) context.targetLabel = QString::fromStdString(*name);
    }
    const std::optional<int> selected = overlay.selectedHit.value();
    for (std::size_t i = 0; i < hits.size(); ++i) {
      const int index = static_cast<int>(i);
      // The context is shared by the rows of this pass; the Sun's altitude is the one part that
      // changes from row to row.
      context.sunAltitude = sunAltitudeFor(index);
      // The callbacks hold the index rather than the hit, which works because changed hits lead to
      // new rows. The row tap also reveals the spot; the pin button only selects it.
      auto* row = new AlignmentResultRow(
          hits[i], context, selected == index, [this, index] { tapRow(index, true); },
          [this, index] { tapRow(index, false); }, content_);
      rows_.push_back(row);
      column_->addWidget(row);
    }
  }
  // The switch is kept in the field as well as in the preferences, so the next rebuild shows the
  // new position without reading the store again.
  legend_ = new SpotColorLegend(autoShowOff_, [this](bool off) {
    autoShowOff_ = off;
    platform::Preferences::instance().setBool(kPrefDisableAlignmentResultsAutoShow, off);
  }, content_);
  column_->addWidget(legend_);
  column_->addStretch(1);
}

}  // namespace orvane::planning
