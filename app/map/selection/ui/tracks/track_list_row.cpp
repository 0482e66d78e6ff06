/*
 * Lays out one track as a row with a leading symbol or checkbox, two elided texts, an eye button
 * and a menu button, and turns input into track actions. A short press opens the track, or toggles
 * it in selection mode; a long press toggles it. Actions run as detached coroutines, during which
 * the list may delete the row, so their callbacks reach it through a QPointer. After a change the
 * row asks the list to refresh through onRefresh and does not update its own copy of the track.
 */
#include "map/selection/ui/tracks/track_list_row.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

#include "common/context/planning_context.h"
#include "common/format/date_formatters.h"
#include "common/format/small_values.h"
#include "common/widgets/controls/view_format_context.h"
#include "map/selection/ui/selection_messages.h"
#include "map/selection/ui/tracks/track_actions.h"
#include "map/selection/ui/tracks/track_kind_badge.h"
#include "map/selection/ui/tracks/track_actions_menu.h"
#include "map/selection/ui/tracks/track_times_dialog.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"
#include "user_data/tracks/core/track_timing.h"
#include "user_data/tracks/track_index.h"

namespace orvane::map {
namespace {

using user_data::Track;
using user_data::TrackTimeMode;

// Writes #AARRGGBB, so a translucent theme colour keeps its alpha in a style sheet.
QString hex(const QColor& colour) { return colour.name(QColor::HexArgb); }

// The outline of an area: a hexagon, drawn where a path shows its kind.
class HexagonGlyph : public QWidget {
 public:
  HexagonGlyph(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) { setFixedSize(40, 40); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour_, 2));
    QPainterPath path;
    const QPointF centre = QRectF(rect()).center();
    for (int corner = 0; corner < 6; ++corner) {
      // Starts at -90 degrees, which is straight up because y grows downwards, and goes on in
      // steps of 60. In the 40 by 40 box the first corner is (20, 10) and the second about (28.7,
      // 15).
      const double angle = std::numbers::pi / 3 * corner - std::numbers::pi / 2;
      const QPointF point = centre + QPointF(std::cos(angle), std::sin(angle)) * 10;
      if (corner == 0) {
        path.moveTo(point);
      } else {
        path.lineTo(point);
      }
    }
    path.closeSubpath();
    painter.drawPath(path);
  }

 private:
  QColor colour_;
};

// An empty icon leaves the button bare for the caller to fill, as the kind button does with its
// badge. The radius of 20 is half the fixed size of 40, so the hover fill is a circle.
QToolButton* iconButton(QWidget* parent, std::string_view icon, const QColor& colour, const QString& tooltip,
                        bool round) {
  auto* button = new QToolButton(parent);
  if (!icon.empty()) button->setIcon(platform::ui::materialQIcon(icon, colour, 22));
  button->setIconSize(QSize(22, 22));
  button->setFixedSize(40, 40);
  button->setAutoRaise(true);
  button->setToolTip(tooltip);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(round ? QStringLiteral("QToolButton{border:none;border-radius:20px;}"
                                               "QToolButton:hover{background:rgba(128,128,128,40);}")
                              : QStringLiteral("QToolButton{border:none;}"));
  return button;
}

// The text elided to at most `lines` lines of `width` pixels.
QString elidedLines(const QFontMetrics& metrics, const QString& text, int width, int lines) {
  if (width <= 0) return text;
  QString rest = text;
  QStringList kept;
  for (int line = 0; line < lines && !rest.isEmpty(); ++line) {
    // The last allowed line takes the whole rest and is elided if too long; an earlier line ends
    // the loop if the rest already fits.
    if (line == lines - 1 || metrics.horizontalAdvance(rest) <= width) {
      kept << metrics.elidedText(rest, Qt::ElideRight, width);
      break;
    }
    // The longest head that fits, broken at a blank where there is one.
    int fit = 0;
    while (fit < rest.size() && metrics.horizontalAdvance(rest.left(fit + 1)) <= width) ++fit;
    // Looks one character past the head that fits, so that a blank just after it counts. For
    // "Morning flight" with 7 characters fitting, the blank at index 7 keeps "Morning" whole and
    // leaves "flight" for the next line.
    const int blank = rest.left(fit + 1).lastIndexOf(QLatin1Char(' '));
    // A blank at index 0 would give an empty line, so it does not count. Taking at least one
    // character makes the loop advance even when not one fits.
    const int cut = blank > 0 ? blank : std::max(fit, 1);
    kept << rest.left(cut);
    rest = rest.mid(cut).trimmed();
  }
  return kept.join(QLatin1Char('\n'));
}

}  // namespace

// Joins up to four parts with a dot: the track's own subtitle, its start in local time, its
// duration and a retimed mark. A region returns early with a fixed text and none of these.
std::string trackRowSubtitle(const QWidget* context, const Track& track, bool compact) {
  if (user_data::isRegionTrack(track)) return selectionText(context, "trk_region").toStdString();
  std::vector<std::string> parts;
  if (track.subtitle && !track.subtitle->empty()) parts.push_back(*track.subtitle);
  if (const auto start = user_data::resolveTrackStartTime(track)) {
    const common::FormatContext format = common::viewFormatContext(context);
    const base::DateTime local = base::DateTime::fromMillisecondsSinceEpoch(*start, true).toLocal();
    parts.push_back(compact ? common::formatClockTime(format, local)
                            : common::formatDisplayDate(format, local) + " " + common::formatClockTime(format, local));
  } else {
    parts.push_back(
        selectionText(context, track.timeMode == TrackTimeMode::none ? "trk_time_none" : "trk_no_start_time").toStdString());
  }
  // A track without times still shows a duration if one is stored; with neither, the part is left
  // out.
  if (track.timeMode != TrackTimeMode::none || track.durationMicroseconds) {
    parts.push_back(common::formatDurationText(
        context, base::Duration::microseconds(user_data::resolveTrackDurationMicroseconds(track))));
  }
  if (track.timeMode == TrackTimeMode::absolute && track.overrideStart) {
    parts.push_back(selectionText(context, "trk_subtitle_retimed").toStdString());
  }
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : " · ") + part;
  return joined;
}

// Hands the planning time to the times dialog in milliseconds and reduces its answer to start and
// duration; empty when the dialog gives no choice.
QCoro::Task<std::optional<TrackStartChoice>> showTrackStartTimeDialog(QWidget* context, base::DateTime planningTime,
                                                                      Track track,
                                                                      std::vector<user_data::KmlPoint> samples) {
  auto asking = showTrackTimesDialog(context, std::move(track), std::move(samples), planningTime.millisecondsSinceEpoch());
  const auto choice = co_await std::move(asking);
  if (!choice) co_return std::nullopt;
  co_return TrackStartChoice{choice->startMs, choice->durationMicroseconds};
}

TrackListRow::TrackListRow(Inputs inputs, QWidget* parent) : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QString::fromStdString("trackListRow_" + inputs_.track.id));
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  const Track& track = inputs_.track;
  const QColor symbol = track.visible ? colors.accent : colors.dimText;

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 6, 4, 6);
  row->setSpacing(8);
  if (inputs_.selectionMode) {
    selectionBox_ = new QCheckBox(this);
    selectionBox_->setChecked(inputs_.selected);
    // clicked, unlike toggled, is not emitted by setChecked, so only a click on the box reaches
    // the list.
    connect(selectionBox_, &QCheckBox::clicked, this, [this] {
      if (inputs_.onToggleSelection) inputs_.onToggleSelection();
    });
    row->addWidget(selectionBox_);
  } else if (user_data::isRegionTrack(track)) {
    row->addWidget(new HexagonGlyph(symbol, this));
  } else {
    auto* kindButton = iconButton(this, {}, symbol, selectionText(this, "trk_change_kind"), true);
    kindButton->setObjectName(QStringLiteral("trackKindButton"));
    // The button shows the track's map marker, drawn by the badge inside it.
    auto* badgeBox = new QHBoxLayout(kindButton);
    badgeBox->setContentsMargins(0, 0, 0, 0);
    badgeBox->addWidget(new TrackKindBadge(track, symbol, 22, kindButton), 0, Qt::AlignCenter);
    kindButton_ = kindButton;
    connect(kindButton_, &QAbstractButton::clicked, this,
            [this] { platform::runDetached(showTrackKindSheet(this, this)); });
    row->addWidget(kindButton_);
  }

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  title_ = new QLabel(this);
  title_->setFont(theme.font(1.0, 500));
  title_->setStyleSheet(QStringLiteral("color:%1;").arg(hex(track.visible ? colors.text : colors.dimText)));
  subtitle_ = new QLabel(this);
  subtitle_->setFont(theme.font(0.85));
  subtitle_->setStyleSheet(QStringLiteral("color:%1;").arg(hex(colors.dimText)));
  // Presses on the texts reach the row itself, so tap and long press work there too.
  for (QLabel* label : {title_, subtitle_}) label->setAttribute(Qt::WA_TransparentForMouseEvents);
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  row->addLayout(texts, 1);

  eyeButton_ = iconButton(this, track.visible ? "visibility" : "visibility_off", symbol,
                          selectionText(this, track.visible ? "trk_hide_tooltip" : "trk_show_tooltip"), true);
  eyeButton_->setObjectName(QStringLiteral("trackEyeButton"));
  connect(eyeButton_, &QAbstractButton::clicked, this, [this] { platform::runDetached(toggleTrackVisibility(this)); });
  row->addWidget(eyeButton_);

  auto* menu = iconButton(this, "more_vert", colors.dimText, QString(), true);
  menu->setObjectName(QStringLiteral("trackMenuButton"));
  menuButton_ = menu;
  connect(menu, &QAbstractButton::clicked, this, [this] {
    // The list may rebuild its rows while an action runs: the row may be gone.
    platform::runDetached(showTrackActions(this, inputs_.track, [row = QPointer<TrackListRow>(this)] {
      if (row) row->refresh();
    }));
  });
  row->addWidget(menu);

  longPress_ = new QTimer(this);
  longPress_->setSingleShot(true);
  longPress_->setInterval(kLongPressMs);
  connect(longPress_, &QTimer::timeout, this, [this] {
    // Set before the callback, so that the release which ends this press is not taken as a tap and
    // does not toggle the track back.
    longPressed_ = true;
    if (inputs_.onToggleSelection) inputs_.onToggleSelection();
  });
  elideTexts();
}

// Cuts both texts from the full strings, not from what the labels show, so a wider row gets its
// words back. Widths under 120 count as 120, which covers labels not laid out yet; the tooltip
// keeps the whole subtitle.
void TrackListRow::elideTexts() {
  const int width = std::max(title_->width(), 120);
  title_->setText(elidedLines(title_->fontMetrics(), QString::fromStdString(inputs_.track.title), width, 2));
  const QString subtitle = QString::fromStdString(trackRowSubtitle(this, inputs_.track, inputs_.compact));
  subtitle_->setText(subtitle_->fontMetrics().elidedText(subtitle, Qt::ElideRight, std::max(subtitle_->width(), 120)));
  subtitle_->setToolTip(subtitle);
}

void TrackListRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  elideTexts();
}

// Built from the row's track at each call; label and icon name the change to come, so a visible
// track offers to hide. Delete is left out for a read-only track.
std::vector<SwipeAction> TrackListRow::swipeActions() {
  std::vector<SwipeAction> actions;
  const Track& track = inputs_.track;
  actions.push_back({selectionText(this, track.visible ? "text_hide" : "action_show"),
                     track.visible ? "visibility_off" : "visibility",
                     [this] { platform::runDetached(toggleTrackVisibility(this)); }, false});
  if (!track.readOnly) {
    actions.push_back({selectionText(this, "action_delete"), "delete_outline",
                       [this] {
                         platform::runDetached(TrackActionsMenu(inputs_.track, [row = QPointer<TrackListRow>(this)] {
                           if (row) row->refresh();
                         }).apply(this, "delete"));
                       },
                       true});
  }
  return actions;
}

void TrackListRow::refresh() {
  if (inputs_.onRefresh) inputs_.onRefresh();
}

void TrackListRow::tap() {
  if (inputs_.selectionMode) {
    if (inputs_.onToggleSelection) inputs_.onToggleSelection();
    return;
  }
  platform::runDetached(openTrackFromList(this, this));
}

// The left press is not passed to QWidget, which would ignore it and let it go on to the parent;
// the release would then go there too.
void TrackListRow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  longPressed_ = false;
  longPress_->start();
}

void TrackListRow::mouseReleaseEvent(QMouseEvent* event) {
  // Without pressed_, a release whose press the row did not handle could count as a tap.
  if (event->button() != Qt::LeftButton || !pressed_) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  longPress_->stop();
  if (!longPressed_ && rect().contains(event->position().toPoint())) tap();
}

// Offers the swipe actions as a menu, for input by mouse.
void TrackListRow::contextMenuEvent(QContextMenuEvent* event) {
  common::showSwipeActionMenu(this, swipeActions(), event->globalPos());
}

QCoro::Task<> showTrackKindSheet(TrackListRow* row, QWidget* context) {
  // The row can be deleted while the sheet is open; view then turns null and the refresh is
  // skipped.
  QPointer<TrackListRow> view(row);
  // The sheet stores only another kind, and only then calls back.
  auto choosing = chooseTrackKind(context, row->track(), [view] {
    if (view) view->refresh();
  });
  co_await std::move(choosing);
}

// Copies the track before waiting, since the row and the track in it may be gone afterwards. The
// call with two arguments is another overload, which takes the wanted visibility.
QCoro::Task<> toggleTrackVisibility(TrackListRow* row) {
  QPointer<TrackListRow> view(row);
  const Track track = row->track();
  auto storing = toggleTrackVisibility(track, !track.visible);
  co_await std::move(storing);
  if (view) view->refresh();
}

// Asks for times if the track lacks them, closes the list's page, makes a hidden track visible and
// selects it. Giving up in the dialog, or a track without samples, ends it with the list still
// open.
QCoro::Task<> openTrackFromList(TrackListRow* row, QWidget* context) {
  // The list rebuilds its rows when the track changes: the page is what must
  // still be shown, not the row.
  const platform::ui::Route* route = platform::ui::Route::of(context);
  QPointer<QWidget> screen(route != nullptr ? route->page() : context);
  const Track track = row->track();
  user_data::TrackIndex& index = user_data::trackIndex();
  // A read-only track skips the question and opens as it is.
  if (user_data::trackLacksTimePlacement(track) && !track.readOnly) {
    auto loading = index.loadTrackSamples(track.id);
    std::optional<std::vector<user_data::KmlPoint>> samples = co_await std::move(loading);
    if (!samples || samples->empty() || !screen) co_return;
    auto asking = showTrackStartTimeDialog(screen, common::PlanningContext::instance().currentPlanningTime(), track,
                                           std::move(*samples));
    const std::optional<TrackStartChoice> choice = co_await std::move(asking);
    if (!choice) co_return;
    // Start and, if chosen, duration are stored and awaited one after the other, so the track
    // opens after both are done.
    auto placing = index.setTrackStartOverride(track.id, choice->startMs);
    co_await std::move(placing);
    if (choice->durationMicroseconds) {
      auto timing = index.setTrackDuration(track.id, *choice->durationMicroseconds);
      co_await std::move(timing);
    }
  }
  // The page may have been deleted during the waits; times already stored stay stored, but nothing
  // opens.
  if (!screen) co_return;
  // The route is looked up again, as the one found at the start may not outlive the waits. A page
  // that is no longer active is left in place.
  if (platform::ui::Route* shown = platform::ui::Route::of(screen); shown != nullptr && shown->isActive()) {
    shown->navigator()->removeRoute(*shown, true);
  }
  // From here on only the copied track and the index are used, since removing the route may delete
  // the page and the row with it.
  if (!track.visible) {
    auto showing = index.setTrackVisible(track.id, true);
    co_await std::move(showing);
  }
  openSelectedTrack(track.id);
}

}  // namespace orvane::map
