/*
 * Shows a track's time row and scrubber and rebuilds both from the pin panel each time the panel
 * reports a change. User input goes the other way: the widgets' callbacks call the panel, and new
 * widgets are then built from its state, so the view keeps no time state of its own.
 */
#include "map/selection/ui/tracks/track_time_panel_view.h"

#include <QPointer>
#include <QVBoxLayout>

#include "common/context/planning_context.h"
#include "map/selection/ui/selection_messages.h"
#include "map/selection/ui/tracks/track_time_row.h"
#include "map/selection/ui/tracks/track_time_scrubber.h"
#include "platform/core/async.h"

namespace orvane::map {

TrackTimePanelView::TrackTimePanelView(std::string trackId, QWidget* parent)
    : QWidget(parent), panel_(new user_data::TrackTimePinPanel(std::move(trackId), this)), column_(new QVBoxLayout(this)) {
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(6);
  connect(panel_, &user_data::TrackTimePinPanel::changed, this, [this] { rebuild(); });
  rebuild();
}

void TrackTimePanelView::rebuild() {
  // The row is replaced while one of its buttons may still be delivering
  // its click: it is deleted later.
  for (QWidget* old : {static_cast<QWidget*>(row_), static_cast<QWidget*>(scrubber_)}) {
    if (!old) continue;
    // A hidden widget takes no space in the layout, so the old row leaves no gap until the event
    // loop deletes it.
    old->hide();
    old->deleteLater();
  }
  row_ = nullptr;
  scrubber_ = nullptr;
  const auto track = panel_->track();
  if (!track) return;
  const base::DateTime planning = common::context::PlanningContext::instance().currentPlanningTime();
  // The callbacks hold a guarded pointer, so one that runs after the panel is gone does nothing.
  QPointer<user_data::TrackTimePinPanel> panel(panel_);
  TrackTimeRowInputs rowInputs{
      .track = *track,
      .pinnedEdge = panel_->pinEdge(),
      .planningTime = planning,
      .hint = panel_->hintKey().empty() ? QString() : selectionText(this, panel_->hintKey()),
      .onAdjust = [panel] { if (panel) panel->pinStart(); },
      .onDone = [panel] { if (panel) panel->finishPinning(); },
      .onReset = [panel] { if (panel) platform::runDetached(panel->resetTime()); },
      .onSelectEdge = [panel](user_data::TrackTimePinEdge edge) { if (panel) panel->selectEdge(edge); },
  };
  row_ = new TrackTimeRow(std::move(rowInputs), this);
  column_->addWidget(row_);
  if (const auto span = panel_->span()) {
    scrubber_ = new TrackTimeScrubber([panel](double f) { if (panel) panel->seekFraction(f); }, this);
    // The span's ends are multiplied by 1000 to match the planning time in µs.
    scrubber_->setTimes(span->first * 1000, span->second * 1000, planning.microsecondsSinceEpoch());
    column_->addWidget(scrubber_);
  }
}

}  // namespace orvane::map
