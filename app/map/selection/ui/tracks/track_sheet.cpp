/*
 * Builds the sheet of a selected track from the track index and from statistics computed on a
 * background thread. Starting the sheet subscribes to the index and calls refreshStats, which
 * raises a generation number, rebuilds at once with what is known and launches a detached load;
 * its result is stored and triggers another rebuild. Each rebuild empties the column and fills it
 * again from the index, but carries the action bar and the time panel over. Nothing is built
 * before the sheet has a parent, since texts and theme are looked up through the widget.
 */
#include "map/selection/ui/tracks/track_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "common/format/view_format_context.h"
#include "map/selection/ui/selection_messages.h"
#include "map/selection/ui/selection_text_styles.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "map/selection/ui/tracks/track_actions.h"
#include "map/selection/ui/tracks/track_stat_readouts.h"
#include "map/selection/ui/tracks/track_time_panel_view.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/tracks/core/track_timing.h"
#include "user_data/tracks/track_start_date.h"
#include "user_data/tracks/track_index.h"

namespace orvane::map {
namespace {

using platform::ui::Theme;

QColor withAlpha(QColor colour, double alpha) {
  colour.setAlphaF(static_cast<float>(alpha));
  return colour;
}

// Changes one role in a copy of the label's own palette, so its other colours stay as they were.
void colourLabel(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

// A 3 pixel bar whose accent segment runs back and forth over the divider.
class TrackProgressBar : public QWidget {
 public:
  explicit TrackProgressBar(QWidget* parent) : QWidget(parent) { setFixedHeight(3); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const auto& colours = Theme::of(this).colors();
    painter.fillRect(rect(), withAlpha(colours.border, 0.35));
    painter.fillRect(QRect(0, 0, width() / 3, height()), colours.accent);
  }
};

// The statistics of the track's points, none without points.
QCoro::Task<std::optional<user_data::TrackStats>> computeTrackStats(std::string trackId) {
  auto loading = user_data::trackIndex().loadTrackSamples(std::move(trackId));
  auto points = co_await std::move(loading);
  if (!points) co_return std::nullopt;
  // The points are moved into the closure, so the background job owns its data and does not depend
  // on this coroutine's frame.
  auto compute = [points = std::move(*points)] { return user_data::trackStatsOf(points); };
  auto computing = platform::runInBackground(std::move(compute));
  auto stats = co_await std::move(computing);
  co_return stats;
}

// Parameters are taken by value because the coroutine runs on after its caller has returned. The
// generation is shared rather than read from the sheet, so it stays valid even if the sheet is
// destroyed meanwhile.
QCoro::Task<> loadStats(QPointer<TrackSheet> sheet, std::shared_ptr<int> generation, int expected,
                        std::string trackId, std::function<void(std::optional<user_data::TrackStats>)> done) {
  // The sheet can open before the index is loaded, so the index is loaded first and the points are
  // asked for after that.
  if (!user_data::trackIndex().loaded()) {
    auto loadingIndex = user_data::trackIndex().load();
    co_await std::move(loadingIndex);
  }
  auto computing = computeTrackStats(std::move(trackId));
  auto stats = co_await std::move(computing);
  // Drops the result when the sheet is gone or a newer refresh has started. With refreshes 1 and 2
  // running, the counter is 2, so the answer of 1 is ignored whichever ends first.
  if (!sheet || *generation != expected) co_return;
  done(std::move(stats));
}

}  // namespace

TrackSummaryCell::TrackSummaryCell(std::string icon, QString label, QString value, bool showIcon, bool compact,
                                   bool accent, QWidget* parent)
    : QWidget(parent), icon_(std::move(icon)), showIcon_(showIcon), side_(compact ? 8 : 10) {
  const auto& colours = Theme::of(this).colors();
  auto* row = new QHBoxLayout(this);
  // Leaves room for the circle that paintEvent draws: with an icon and side 10 the text starts at
  // 10 + 30 + 9 = 49, 9 pixels right of the circle; a compact cell without an icon starts at 8.
  row->setContentsMargins(side_ + (showIcon ? 30 + 9 : 0), 8, side_, 8);
  auto* column = new QVBoxLayout();
  column->setSpacing(2);
  column->addStretch(1);
  label_ = new QLabel(label, this);
  label_->setObjectName(QStringLiteral("label"));
  label_->setWordWrap(true);
  label_->setFont(selectionCaptionFont(this));
  colourLabel(label_, colours.dimText);
  value_ = new QLabel(value, this);
  value_->setObjectName(QStringLiteral("value"));
  value_->setWordWrap(true);
  // Tabular figures give the digits equal widths, so a changing number does not shift sideways.
  QFont valueFont = withTabularFigures(selectionValueFont(this, accent));
  value_->setFont(valueFont);
  colourLabel(value_, accent ? colours.accent : colours.text);
  column->addWidget(label_);
  column->addWidget(value_);
  column->addStretch(1);
  row->addLayout(column, 1);
}

QString TrackSummaryCell::label() const { return label_->text(); }
QString TrackSummaryCell::value() const { return value_->text(); }

void TrackSummaryCell::paintEvent(QPaintEvent*) {
  if (!showIcon_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colours = Theme::of(this).colors();
  // Centres the 30 pixel circle vertically: in a cell 56 high it starts at (56 - 30) / 2 = 13. Its
  // left edge is the same side_ that the constructor used for the text margin, so the two must
  // change together.
  const QRectF circle(side_, (height() - 30) / 2.0, 30, 30);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlpha(colours.accent, 0.10));
  painter.drawEllipse(circle);
  platform::ui::paintMaterialIcon(painter, circle, icon_, colours.accent, 17);
}

TrackSummaryCard::TrackSummaryCard(QString title, std::optional<QString> subtitle, QString lengthText,
                                   QString pointsText, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("trackSummaryCard"));
  setMinimumHeight(56);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  QString label = std::move(title);
  if (subtitle) label += QStringLiteral(" · ") + *subtitle;
  route_ = new TrackSummaryCell("route", label, std::move(lengthText), true, false, false, this);
  points_ = new TrackSummaryCell("scatter_plot", selectionText(this, "trk_metric_points"), std::move(pointsText),
                                 false, true, true, this);
  auto* divider = new QWidget(this);
  divider->setFixedWidth(1);
  divider->setObjectName(QStringLiteral("divider"));
  auto* dividerBox = new QVBoxLayout();
  dividerBox->setContentsMargins(0, 10, 0, 10);
  dividerBox->addWidget(divider);
  // A plain QWidget does not fill its background by itself; without this the Window colour set
  // below would not show and the divider would be invisible.
  divider->setAutoFillBackground(true);
  QPalette palette = divider->palette();
  palette.setColor(QPalette::Window, Theme::of(this).colors().border);
  divider->setPalette(palette);
  // Stretch factors 7 and 3 share the width left beside the 1 pixel divider, favouring the title
  // and length over the point count.
  row->addWidget(route_, 7);
  row->addLayout(dividerBox);
  row->addWidget(points_, 3);
}

void TrackSummaryCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colours = Theme::of(this).colors();
  // The inset leaves room for the shadow: the box ends 4 pixels above the bottom edge and the
  // shadow, moved down by 2, still ends 2 pixels above it. The shadow is painted first so that the
  // card covers it.
  const QRectF box = QRectF(rect()).adjusted(2, 1, -2, -4);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 20));
  painter.drawRoundedRect(box.translated(0, 2), 14, 14);
  painter.setPen(QPen(colours.border, 1));
  painter.setBrush(withAlpha(colours.surfaceAlt, 0.72));
  painter.drawRoundedRect(box, 14, 14);
}

TrackSheet::TrackSheet(std::string trackId, SelectionSheetContext context, QWidget* parent)
    : QWidget(parent), trackId_(std::move(trackId)), context_(std::move(context)) {
  setObjectName(QStringLiteral("home.selection.track"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  // With a parent given here the sheet starts at once; otherwise event() starts it when it is
  // placed in one.
  if (parent) start();
}

bool TrackSheet::event(QEvent* event) {
  // ParentChange also arrives when a parent is removed and on later moves, hence the checks for a
  // present parent and for a start already made, which would otherwise subscribe and compute
  // twice.
  if (event->type() == QEvent::ParentChange && parentWidget() && !started_) start();
  return QWidget::event(event);
}

void TrackSheet::start() {
  // Must be set before refreshStats, because rebuild returns early while it is false.
  started_ = true;
  indexListener_ = user_data::trackIndex().addListener([this] { rebuild(); });
  refreshStats();
}

TrackSheet::~TrackSheet() = default;

void TrackSheet::refreshStats() {
  const int expected = ++*generation_;
  computing_ = true;
  // Rebuilds before the result arrives. Old statistics are kept during a recomputation, so the
  // length stays readable and the progress bar appears only while there are none yet.
  rebuild();
  QPointer<TrackSheet> self(this);
  platform::runDetached(loadStats(self, generation_, expected, trackId_,
                                  [self](std::optional<user_data::TrackStats> stats) {
                                    // The pointer needs no check here: loadStats tests the sheet
                                    // right before calling, with no suspension in between. A track
                                    // without points stores an empty value, which ends the
                                    // progress bar and leaves the length at "--".
                                    self->stats_ = std::move(stats);
                                    self->computing_ = false;
                                    self->rebuild();
                                  }));
}

void TrackSheet::rebuild() {
  if (!started_) return;
  const auto track = user_data::trackIndex().findTrack(trackId_);
  // Taking an item out of the layout frees neither the item nor its widget, so both are handled
  // here. The bar and the time panel survive as children of the sheet and are added to the column
  // again below.
  while (QLayoutItem* item = column_->takeAt(0)) {
    if (QWidget* view = item->widget(); view && view != bar_ && view != timePanel_) view->deleteLater();
    delete item;
  }
  // The views behind these pointers are now due for deletion, so they are cleared before any early
  // return; the accessors then give null instead of a dying widget.
  card_ = nullptr;
  progress_ = nullptr;
  missing_ = nullptr;
  if (!track) {
    // Gone from the index, or the index still loading: only the default title.
    if (bar_) bar_->hide();
    missing_ = new QLabel(selectionText(this, "trk_default_title"), this);
    missing_->setObjectName(QStringLiteral("missingTrack"));
    missing_->setContentsMargins(10, 4, 10, 12);
    colourLabel(missing_, Theme::of(this).colors().dimText);
    column_->addWidget(missing_);
    return;
  }
  const common::FormatContext format = common::formatContextOf(this);
  const auto subtitle = user_data::trackStartDateText(format, *track);
  card_ = new TrackSummaryCard(QString::fromStdString(track->title),
                               subtitle ? std::optional(QString::fromStdString(*subtitle)) : std::nullopt,
                               stats_ ? trackLengthText(stats_->length) : QStringLiteral("--"),
                               QString::number(track->sampleCount), this);
  auto* cardBox = new QWidget(this);
  auto* cardLayout = new QVBoxLayout(cardBox);
  cardLayout->setContentsMargins(0, 0, 0, 8);
  cardLayout->addWidget(card_);
  column_->addWidget(cardBox);
  if (computing_ && !stats_) {
    auto* progressBox = new QWidget(this);
    auto* progressLayout = new QVBoxLayout(progressBox);
    progressLayout->setContentsMargins(10, 8, 10, 12);
    progress_ = new TrackProgressBar(progressBox);
    progressLayout->addWidget(progress_);
    column_->addWidget(progressBox);
  }
  // The panel is created on the first rebuild that finds a track placed in time and reused
  // afterwards. If the track becomes a region or loses its placement, the panel is deleted and its
  // pointer cleared, so a later placement makes a new one.
  if (!user_data::isRegionTrack(*track) && !user_data::trackLacksTimePlacement(*track)) {
    if (!timePanel_) {
      timePanel_ = new TrackTimePanelView(trackId_, this);
      timePanel_->setContentsMargins(10, 0, 10, 8);
    }
    column_->addWidget(timePanel_);
  } else if (timePanel_) {
    timePanel_->deleteLater();
    timePanel_ = nullptr;
  }
  QPointer<TrackSheet> self(this);
  // The callback holds a guarded pointer because an action may finish after the sheet has closed.
  // The current statistics are passed along, so a rebuild after they arrive renews the actions
  // too.
  auto actions = trackActions(this, *track, stats_, [self] {
    if (self) self->refreshStats();
  });
  if (!bar_) {
    bar_ = new SheetActionBar(std::move(actions), std::string("track"), this);
    bar_->setObjectName(QStringLiteral("home.selection.track.actions"));
  } else {
    bar_->setActions(std::move(actions), std::string("track"));
    // Undoes the hiding done while the track was missing from the index.
    bar_->show();
  }
  column_->addWidget(bar_);
}

void registerTrackSheets(SelectionSheetRegistry& registry) {
  registry.add(SelectionSheetKind::track, [](const SelectionSheetContext& context) -> QWidget* {
    if (!context.request.itemId) return nullptr;
    // Created without a parent, so the sheet stays idle until the host places it in a widget and
    // event() starts it.
    return new TrackSheet(*context.request.itemId, context);
  });
}

}  // namespace orvane::map
