/*
 * Shows one saved plan as a hand-painted card whose only child widget is the bell button.
 * layoutFor() measures the texts for a given width, and both heightForWidth() and paintEvent()
 * build on it, so the card is as tall as what it draws. The bell's icon is refreshed whenever the
 * reminder list notifies the row. Releasing the left button over the card closes the page where
 * possible and then hands the plan's id to the callback.
 */
#include "planning/sky_events/calendar_views/ui/calendar_plan_row.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextLayout>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/date_time.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "planning/sky_events/calendar_views/ui/calendar_text_style.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/route.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "user_data/plans/plan_shot_edits.h"
#include "user_data/reminders/reminder_list.h"

namespace orvane::planning {

namespace {

// From left to right a row is made of padding, icon box, icon gap, text column, bell gap, bell,
// time gap, time and padding. layoutFor(), resizeEvent() and paintEvent() each work out their part
// of this order, so a change to one has to be made in the others.
constexpr double kPadX = 14;
constexpr double kPadY = 13;
constexpr double kIconBox = 34;
constexpr double kIconGap = 12;
constexpr double kBellGap = 10;
constexpr int kBellSize = 32;
constexpr double kTimeGap = 4;
constexpr double kBadgeGap = 4;
constexpr double kTitleSubtitleGap = 2;

QString badgeText(int count) { return QString::number(count); }

}  // namespace

// The measures of a row for one width. The badge size is set just for a plan with a count above 0
// and must not be read otherwise.
struct CalendarPlanRowView::Layout {
  QStringList titleLines;
  double titleLineHeight = 0;
  double subtitleHeight = 0;
  double columnWidth = 0;
  QSizeF badge;
  int height = 0;
};

CalendarPlanRowView::CalendarPlanRowView(CalendarPlanRow plan, std::function<void(const std::string&)> open,
                                         AddReminder addReminder, QWidget* parent)
    : QWidget(parent), plan_(std::move(plan)), open_(std::move(open)), addReminder_(std::move(addReminder)) {
  setObjectName("calendar_plan_row");
  setCursor(Qt::PointingHandCursor);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // The title wraps, so the height depends on the width; without this flag layouts would not ask
  // heightForWidth().
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  bell_ = new QToolButton(this);
  bell_->setObjectName("calendar_plan_row_bell");
  bell_->setAutoRaise(true);
  bell_->setCursor(Qt::PointingHandCursor);
  bell_->setFixedSize(kBellSize, kBellSize);
  bell_->setIconSize(QSize(22, 22));
  // Without a callback the bell still shows the reminder state but cannot be pressed.
  bell_->setEnabled(static_cast<bool>(addReminder_));
  connect(bell_, &QToolButton::clicked, this, [this] {
    if (addReminder_) addReminder_(this, plan_);
  });
  reminders_ = user_data::ReminderList::instance().addListener([this] { refreshBell(); });
  platform::ui::Theme::repaintOnChange(this);
  refreshBell();
}

// Works out the pending state anew from the whole reminder list, measured against the clock at the
// time of the call, and picks the icon and its colour by it.
void CalendarPlanRowView::refreshBell() {
  const std::int64_t now = base::DateTime::now().millisecondsSinceEpoch();
  reminderPending_ =
      user_data::planHasPendingReminder(user_data::ReminderList::instance().reminders(), plan_.planId, now);
  const auto& colours = platform::ui::Theme::of(this).colors();
  bell_->setIcon(reminderPending_ ? platform::ui::materialQIcon("notifications_active", colours.statusCaution, 22)
                                  : platform::ui::materialQIcon("notifications_none", colours.accent, 22));
}

QString CalendarPlanRowView::shotTimeText() const {
  // Not yet placed under its messages (a row built before its list is): no
  // locale to write the time in yet; the row is laid out again when shown.
  if (common::LocalizationScope::nearest(this) == nullptr) return {};
  // The display zone's wall clock as the fields of a UTC value, so the
  // formatter writes exactly those fields.
  // Device-local first: with the device's zone selected the display zone
  // reads the value as it is given.
  const base::WallClock shown = platform::toSelectedTimeZone(plan_.shotTime.toLocal()).wallClock();
  const base::DateTime fields =
      base::DateTime::utc(shown.year, shown.month, shown.day, shown.hour, shown.minute, shown.second, shown.millisecond);
  return QString::fromStdString(common::formatClockTime(common::formatContextOf(this), fields));
}

// Laid out for the present width, so the breaks change when the row is resized.
QString CalendarPlanRowView::titleLines() const { return layoutFor(width()).titleLines.join('\n'); }

CalendarPlanRowView::Layout CalendarPlanRowView::layoutFor(int width) const {
  Layout layout;
  const QFont titleFont = calendarFont(this, 1.15, 600);
  const QFont subtitleFont = calendarFont(this, 0.85);
  const QFont timeFont = calendarFont(this, 1.0, 600);
  const QFont badgeFont = calendarFont(this, 0.78, 700);
  const QFontMetricsF titleMetrics(titleFont);
  layout.titleLineHeight = titleMetrics.height();
  layout.subtitleHeight = QFontMetricsF(subtitleFont).height();
  const double timeWidth = QFontMetricsF(timeFont).horizontalAdvance(shotTimeText());
  // What the fixed parts and the time leave over: a width of 360 with a time 40 wide gives 360 -
  // 14 - 34 - 12 - 10 - 32 - 4 - 40 - 14 = 200. The lower bound of 40 keeps the column positive in
  // very narrow rows.
  layout.columnWidth =
      std::max(40.0, width - kPadX - kIconBox - kIconGap - kBellGap - kBellSize - kTimeGap - timeWidth - kPadX);
  if (plan_.count > 0) {
    const double badgeHeight = QFontMetricsF(badgeFont).height() + 2;
    // Never narrower than it is high, so that a single digit sits in a circle: at a height of 16,
    // text 5 wide gives 16 × 16 and text 12 wide gives 22 × 16.
    layout.badge = {std::max(badgeHeight, QFontMetricsF(badgeFont).horizontalAdvance(badgeText(plan_.count)) + 10),
                    badgeHeight};
  }
  // The badge follows the end of the last line, whichever that is, so its room is kept free on
  // both: a column of 200 with a badge 16 wide leaves 180.
  const double titleWidth =
      std::max(20.0, layout.columnWidth - (plan_.count > 0 ? kBadgeGap + layout.badge.width() : 0));
  // Two lines at most, the second ended with an ellipsis when the title goes on.
  QTextLayout text(plan_.title, titleFont);
  text.beginLayout();
  int consumed = 0;
  for (int line = 0; line < 2; ++line) {
    QTextLine next = text.createLine();
    if (!next.isValid()) break;
    // The width decides where the line breaks, so it has to be set before the line's text length
    // is read.
    next.setLineWidth(titleWidth);
    const QString part = plan_.title.mid(next.textStart(), next.textLength());
    consumed = next.textStart() + next.textLength();
    if (line == 1 && consumed < plan_.title.size()) {
      // The whole rest of the title is passed, not just this line's part: the part alone fits the
      // width and would get no ellipsis.
      layout.titleLines << titleMetrics.elidedText(plan_.title.mid(next.textStart()), Qt::ElideRight, titleWidth);
    } else {
      // A line broken at a space can keep that space at its end, which would push the badge away
      // from the text.
      layout.titleLines << part.trimmed();
    }
  }
  text.endLayout();
  // An empty title still takes up one line, so the height is that of a one-line row.
  if (layout.titleLines.isEmpty()) layout.titleLines << QString();
  const double column = layout.titleLines.size() * layout.titleLineHeight + kTitleSubtitleGap + layout.subtitleHeight;
  // The icon box sets the least height, 2 × 13 + 34 = 60. Two title lines of 20 and a subtitle of
  // 15 make a column of 57 and a row of 83.
  layout.height = static_cast<int>(std::ceil(2 * kPadY + std::max(kIconBox, column)));
  return layout;
}

int CalendarPlanRowView::heightForWidth(int width) const { return layoutFor(width).height; }

QSize CalendarPlanRowView::sizeHint() const {
  // A row not yet given a real width is measured as if it were 320 wide, which avoids the many
  // line breaks of a tiny one.
  const int width = std::max(320, this->width());
  return {width, heightForWidth(width)};
}

void CalendarPlanRowView::showEvent(QShowEvent*) {
  // Placed under its messages by now; a new language rebuilds the rows.
  bell_->setToolTip(common::viewMessage(this, "action_reminder"));
  // The time text is empty until the row is placed under its messages. Its width narrows the
  // column and may break the title differently, so the parent layout has to ask for the height
  // again.
  updateGeometry();
}

void CalendarPlanRowView::resizeEvent(QResizeEvent*) {
  // Must use the font and text of the time as painted, or the bell would overlap it or stand
  // apart. With a width of 360 and a time 40 wide the bell starts at 360 - 14 - 40 - 4 - 32 = 270.
  const double timeWidth = QFontMetricsF(calendarFont(this, 1.0, 600)).horizontalAdvance(shotTimeText());
  bell_->move(static_cast<int>(width() - kPadX - timeWidth - kTimeGap - kBellSize), (height() - kBellSize) / 2);
}

void CalendarPlanRowView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colours = platform::ui::Theme::of(this).colors();
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
  painter.fillPath(card, colours.surface);

  const Layout layout = layoutFor(width());
  const QRectF iconBox(kPadX, (height() - kIconBox) / 2.0, kIconBox, kIconBox);
  QColor iconFill = colours.accent;
  iconFill.setAlphaF(0.16);
  painter.setPen(Qt::NoPen);
  painter.setBrush(iconFill);
  painter.drawRoundedRect(iconBox, 10, 10);
  platform::ui::paintMaterialIcon(painter, iconBox, "event_note", colours.accent, 19);

  const double columnX = kPadX + kIconBox + kIconGap;
  const double columnHeight =
      layout.titleLines.size() * layout.titleLineHeight + kTitleSubtitleGap + layout.subtitleHeight;
  // Centres the text column as a block, since the icon box or the parent layout can make the row
  // taller than the text needs.
  double y = (height() - columnHeight) / 2.0;
  painter.setFont(calendarFont(this, 1.15, 600));
  painter.setPen(colours.text);
  double lastLineEnd = columnX;
  for (const QString& line : layout.titleLines) {
    painter.drawText(QRectF(columnX, y, layout.columnWidth, layout.titleLineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     line);
    // Overwritten by each line, so after the loop it holds the end of the last one, where the
    // badge goes.
    lastLineEnd = columnX + QFontMetricsF(painter.font()).horizontalAdvance(line);
    y += layout.titleLineHeight;
  }
  if (plan_.count > 0) {
    // The loop has left y below the last line, so one line height is taken off again; a badge 16
    // high in a line of 20 then starts 2 below the line's top.
    const QRectF badge(lastLineEnd + kBadgeGap, y - layout.titleLineHeight + (layout.titleLineHeight - layout.badge.height()) / 2,
                       layout.badge.width(), layout.badge.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.accent);
    painter.drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
    painter.setPen(colours.accentInk);
    painter.setFont(calendarFont(this, 0.78, 700));
    painter.drawText(badge, Qt::AlignCenter, badgeText(plan_.count));
  }
  y += kTitleSubtitleGap;
  painter.setFont(calendarFont(this, 0.85));
  painter.setPen(colours.dimText);
  painter.drawText(QRectF(columnX, y, layout.columnWidth, layout.subtitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   common::viewMessage(this, "acs_shot"));

  painter.setFont(calendarFont(this, 1.0, 600));
  painter.setPen(colours.accent);
  painter.drawText(QRectF(0, 0, width() - kPadX, height()), Qt::AlignRight | Qt::AlignVCenter, shotTimeText());
}

void CalendarPlanRowView::mouseReleaseEvent(QMouseEvent* event) {
  // Sliding off the row before letting go cancels the tap.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  // Copied: closing the calendar deletes this row.
  const auto open = open_;
  const std::string planId = plan_.planId;
  // Pops just when the row's own page is on top and has another beneath it; elsewhere the plan
  // opens without closing anything.
  if (platform::ui::Route* route = platform::ui::Route::of(this);
      route != nullptr && route->isCurrent() && route->navigator()->canPop()) {
    route->navigator()->pop();
  }
  // Uses the local copies alone, because the row may no longer exist after the pop.
  if (open) open(planId);
}

}  // namespace orvane::planning
