/*
 * Builds the page with the Sun or the Milky Way core on the left and the Moon on the right, and
 * holds helpers that the other calendar pages use too, such as the page font, the row height and
 * the tap label. buildRiseSetPage() collects the day's events, wraps each in a RowEntry and passes
 * them through bodyColumn() to eventRow(). A tap on a time first moves the planning time by
 * selectEvent() and then aims the camera by aimAtBody(); a tap on a disc only aims. Tap handlers
 * keep copies and guarded pointers, because the page may be replaced while they run.
 */
#include "home/date_time/pages/ui/rise_set_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>
#include <string>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/civil_calendar.h"
#include "common/context/planning_context.h"
#include "common/format/date_formatters.h"
#include "common/format/ephemeris_formats.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/ephemeris_settings.h"
#include "common/settings/theme_state.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/painters/event_mark.h"
#include "common/widgets/painters/moon_phase_painter.h"
#include "home/date_time/date_time_panel_settings.h"
#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/day_events/day_event_cache.h"
#include "home/date_time/readouts/position_readouts.h"
#include "map/pins/home_map_pin_settings.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "planning/sky_events/core/day_row.h"
#include "platform/services/share_sheet.h"

namespace orvane::home {

namespace {

// In points. rowHeight() measures this same font, so a change here also changes the height of the
// rows and of the pager.
constexpr double kRowFontSize = 12.0;

// Message keys, not texts. The two marked as cards are looked up with cards(), the others with
// viviz(); the helpers read different catalogues.
struct BodyTexts {
  const char* discTooltip;
  const char* toast;
  const char* riseLabel;  // cards
  const char* setLabel;   // cards
  const char* missingRise;
  const char* missingSet;
};

BodyTexts textsOf(RiseSetBodyKind kind) {
  switch (kind) {
    case RiseSetBodyKind::sun:
      return {"dtp_point_vr_at_sun", "dtp_vr_aimed_at_sun", "text_sunrise", "text_sunset", "dtp_no_sunrise_today",
              "dtp_no_sunset_today"};
    case RiseSetBodyKind::star:
      return {"dtp_point_vr_at_mwc", "dtp_vr_aimed_at_mwc", "text_milky_way_center_rise", "text_milky_way_center_set",
              "tl_unavail_mwc_rise", "tl_unavail_mwc_set"};
    // The Moon leaves the switch for the return below, which also covers a value outside the enum.
    // Without a default label the compiler can warn when a new kind is not handled.
    case RiseSetBodyKind::moon:
      break;
  }
  return {"dtp_point_vr_at_moon", "dtp_vr_aimed_at_moon", "text_moonrise", "text_moonset", "dtp_no_moonrise_today",
          "dtp_no_moonset_today"};
}

QColor bodyColour(RiseSetBodyKind kind) {
  const common::ThemePalette& palette = common::currentPalette();
  switch (kind) {
    case RiseSetBodyKind::sun:
      return common::toQColor(palette.sun);
    case RiseSetBodyKind::star:
      return common::toQColor(palette.milkyWayCore);
    case RiseSetBodyKind::moon:
      break;
  }
  return common::toQColor(palette.moon);
}

QString viviz(const QWidget* context, const char* key) {
  return QString::fromStdString(common::appMessagesOf(context)->message(key));
}

QString cards(const QWidget* context, const char* key) {
  return QString::fromStdString(common::appLocalizationsOf(context)->message(key));
}

QLabel* textLabel(const QString& text, const QColor& colour, double size, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(pageFont(size));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

// The 16 x 16 body picture: the Sun's disc, the Moon's lit disc, the core's band.
class BodyDisc : public QWidget {
 public:
  BodyDisc(RiseSetBodyKind kind, QWidget* parent) : QWidget(parent), kind_(kind) { setFixedSize(16, 16); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = bodyColour(kind_);
    if (kind_ == RiseSetBodyKind::star) {
      // The core drawn larger than its box, as a bright bulge on a band.
      painter.translate(8, 8);
      // The origin has already moved to the middle, so the scaling and the turn act about the
      // centre. The band grows from 16 to 22.4 px, which takes its ends past the 16 px box, where
      // the widget's edge cuts them off. A negative angle lifts the right end.
      painter.scale(1.4, 1.4);
      painter.rotate(-30);
      QColor band = colour;
      band.setAlphaF(0.45f);
      painter.setPen(Qt::NoPen);
      painter.setBrush(band);
      painter.drawEllipse(QRectF(-8, -2, 16, 4));
      painter.setBrush(colour);
      painter.drawEllipse(QRectF(-3, -3, 6, 6));
      return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(1, 1, 14, 14));
    if (kind_ == RiseSetBodyKind::moon) {
      // Read at each paint and not stored, so a repaint is enough to show a new phase. The phase
      // goes over the full disc drawn just before.
      const astro::sky::SkyBodyNumbers& n = common::PlanningContext::instance().skyBodyPositions().numbers();
      common::MoonPhasePainter phase;
      phase.phaseAngle = n.moonPhaseAngle;
      phase.brightLimbAngle = n.moonBrightLimbAngle;
      phase.paint(painter, QSizeF(16, 16));
    }
  }

 private:
  RiseSetBodyKind kind_;
};

// Two opposed horizontal arrows.
class SwapIcon : public QWidget {
 public:
  explicit SwapIcon(QWidget* parent) : QWidget(parent) { setFixedSize(28, 20); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(common::toQColor(common::currentPalette().dimText), 1.8, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.drawLine(QPointF(7, 7), QPointF(21, 7));
    painter.drawPolyline(QPolygonF({QPointF(18, 4), QPointF(21, 7), QPointF(18, 10)}));
    painter.drawLine(QPointF(7, 13), QPointF(21, 13));
    painter.drawPolyline(QPolygonF({QPointF(10, 10), QPointF(7, 13), QPointF(10, 16)}));
  }
};

// A running number of the date without its time of day, so that a difference counts midnights and
// not spans of 24 hours: from 23:50 to 00:10 is 1.
std::int64_t calendarDays(const base::DateTime& t) {
  return base::daysFromCivil<std::int64_t>(t.year(), t.month(), t.day());
}

// For offsets other than 0, which would come out as "-0"; eventRow() leaves the label out in that
// case.
QString offsetText(std::int64_t offset) {
  return offset > 0 ? QStringLiteral("+%1").arg(offset) : QStringLiteral("-%1").arg(-offset);
}

// One rise or set as a row needs it. The angle is for the event mark and stays 0 for an empty
// event, for which the cache is not asked.
struct RowEntry {
  common::DayEvent event;
  base::DateTime instant;
  double motionAngle = 0;
};

// A row that shrinks its texts to fit its width, never growing them: every
// label's font is its own size times the row's factor.
class FitRow : public QWidget {
 public:
  explicit FitRow(QWidget* parent) : QWidget(parent) {}
  // Any width will do: the texts shrink to it.
  QSize minimumSizeHint() const override { return {0, QWidget::minimumSizeHint().height()}; }
  // The width at full size, however far the texts have shrunk, so that the
  // rows around share the room as they would unshrunk.
  QSize sizeHint() const override {
    // Until the first fit() there is no measured width, and the layout's own hint stands in.
    const QSize hint = QWidget::sizeHint();
    return {naturalWidth_ > 0 ? naturalWidth_ : hint.width(), hint.height()};
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    fit();
  }

 private:
  void fit() {
    // Searches the whole subtree, so labels inside a TapLabel shrink too.
    const QList<QLabel*> labels = findChildren<QLabel*>();
    // A width of 0 would lead to a factor of 0, and a font cannot take a size of 0.
    if (labels.isEmpty() || width() <= 0) return;
    for (QLabel* label : labels) {
      // Remembered once on the label itself, because font() returns the shrunk size afterwards and
      // repeated resizes would make the text ever smaller. The font must be set in points, as
      // pageFont() does; for one set in pixels pointSizeF() is -1.
      if (!label->property(kBaseSize).isValid()) label->setProperty(kBaseSize, label->font().pointSizeF());
    }
    const auto apply = [&labels](double factor) {
      for (QLabel* label : labels) {
        QFont font = label->font();
        font.setPointSizeF(label->property(kBaseSize).toDouble() * factor);
        label->setFont(font);
      }
    };
    // Back to full size before measuring: naturalWidth_ has to be the unshrunk width, and a row
    // that has become wider can grow back this way.
    apply(1);
    naturalWidth_ = layout()->sizeHint().width();
    double factor = 1;
    // The icons keep their size, so one measurement may fall short: measure again.
    for (int pass = 0; pass < 3; ++pass) {
      const int natural = layout()->sizeHint().width();
      if (natural <= width()) break;
      // Say a 20 px icon and 180 px of text must fit into 100 and the text scales evenly: the
      // first factor is 0.5 and leaves 110 px, the second is about 0.455 and leaves about 102.
      // Each pass corrects the factor so far, so they multiply.
      factor *= static_cast<double>(width()) / natural;
      apply(factor);
    }
  }

  static constexpr const char* kBaseSize = "fitBaseSize";
  int naturalWidth_ = 0;
};

// Takes over `content`, which may come without a parent. The stretch behind it keeps it at its own
// width on the left, so that the free space beside a time is not part of its tap area.
QWidget* fixedRow(QWidget* content, int height, QWidget* parent) {
  auto* row = new FitRow(parent);
  row->setFixedHeight(height);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 4, 0, 4);
  layout->setSpacing(0);
  content->setParent(row);
  layout->addWidget(content, 0, Qt::AlignLeft | Qt::AlignVCenter);
  layout->addStretch(1);
  return row;
}

// Gives one of three rows, equally high so that the columns stay level: a blank when there is no
// entry, a text when the event does not happen, or the mark, time, day offset and azimuth with a
// tap.
QWidget* eventRow(DateTimePanelState& panel, RiseSetBodyKind kind, bool rise, const std::optional<RowEntry>& entry,
                  const base::DateTime& shownDate, QWidget* parent) {
  const QColor textColour = common::toQColor(common::currentPalette().text);
  const int height = rowHeight(parent);
  const BodyTexts texts = textsOf(kind);
  if (!entry) return fixedRow(textLabel(QStringLiteral(" "), textColour, kRowFontSize, nullptr), height, parent);
  if (entry->event.type == common::EventType::None) {
    return fixedRow(textLabel(viviz(parent, rise ? texts.missingRise : texts.missingSet), textColour, kRowFontSize,
                              nullptr),
                    height, parent);
  }
  const QColor colour = bodyColour(kind);
  const common::format::FormatContext format = common::formatContextOf(parent);
  auto* content = new QWidget;
  auto* line = new QHBoxLayout(content);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  line->addWidget(new common::EventMark(entry->motionAngle, colour, content), 0, Qt::AlignVCenter);
  line->addSpacing(3);
  line->addWidget(textLabel(QString::fromStdString(common::formatClockTime(format, entry->event.time)), colour,
                            kRowFontSize, content),
                  0, Qt::AlignVCenter);
  // The event may belong to a neighbouring date: with 10 May shown, a set at 00:20 on 11 May gives
  // +1.
  const std::int64_t offset = calendarDays(entry->event.time) - calendarDays(shownDate);
  const std::string typeName(common::eventTypeName(entry->event.type));
  if (offset != 0) {
    QLabel* offsetLabel = textLabel(offsetText(offset), colour, 10 * 0.75, content);
    offsetLabel->setObjectName(QString::fromStdString("datetime.rise_set." + typeName + ".offset"));
    line->addWidget(offsetLabel, 0, Qt::AlignTop);
  }
  line->addWidget(textLabel(QStringLiteral(", "), common::toQColor(common::currentPalette().dimText), kRowFontSize,
                            content),
                  0, Qt::AlignVCenter);
  line->addWidget(textLabel(QString::fromStdString(common::formatAngleDigits(entry->event.azimuth)) + QStringLiteral("°"),
                            colour, kRowFontSize, content),
                  0, Qt::AlignVCenter);

  // Copies for the tap, which comes long after the `entry` reference has ended.
  const common::DayEvent event = entry->event;
  const base::DateTime instant = entry->instant;
  const QString toast = viviz(parent, texts.toast);
  // Made without an action, because the action needs a guard on the row and the row is built
  // around this label.
  auto* tap = new TapLabel(content, nullptr, nullptr);
  QWidget* row = fixedRow(tap, height, parent);
  // Selecting an event can lead to the page being replaced. The guard is null once the row is
  // deleted, and the aiming is then skipped instead of using a dead widget.
  QPointer<QWidget> guard(row);
  tap->setObjectName(QString::fromStdString("datetime.rise_set." + typeName + ".event"));
  tap->setToolTip(cards(parent, rise ? texts.riseLabel : texts.setLabel));
  tap->setOnTap([&panel, event, instant, toast, guard] {
    selectEvent(panel, event, instant);
    // The altitude is 0 because a body stands at the horizon when it rises or sets.
    if (guard) aimAtBody(guard, toast, event.azimuth, 0);
  });
  return row;
}

// Used inside an optional, which gives three states: no value means the ordinary rise and set
// rows, `show` set means the two polar lines, and `show` unset means that the day's samples are
// missing and the place stays empty.
struct PolarLines {
  bool show = false;
  bool polarDay = false;
  std::optional<base::DateTime> crossing;
};

QWidget* polarLines(const PolarLines& polar, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("datetime.rise_set.polar"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const common::ThemePalette& palette = common::currentPalette();
  const int height = rowHeight(parent);
  column->addWidget(fixedRow(textLabel(viviz(parent, polar.polarDay ? "dtp_no_sunset_today" : "dtp_no_sunrise_today"),
                                       common::toQColor(palette.sun), kRowFontSize, nullptr),
                             height, box));
  // Stays blank when no crossing is known; the box keeps its two rows, as high as the rise and set
  // rows it replaces.
  QString next = QStringLiteral(" ");
  if (polar.crossing) {
    const std::string date = common::formatDisplayDate(common::formatContextOf(parent), *polar.crossing);
    next = QString::fromStdString(
        common::appMessagesOf(parent)->formatMessage("udl_plan_next", {{"when", date}}));
  }
  column->addWidget(fixedRow(textLabel(next, common::toQColor(palette.text), kRowFontSize, nullptr), height, box));
  return box;
}

QWidget* bodyColumn(DateTimePanelState& panel, RiseSetBodyKind kind, const std::optional<RowEntry>& rise,
                    const std::optional<RowEntry>& set, const std::optional<PolarLines>& polar,
                    const base::DateTime& shownDate, QWidget* parent) {
  auto* column = new QWidget(parent);
  const std::string name(riseSetBodyKindName(kind));
  column->setObjectName(QString::fromStdString("datetime.rise_set." + name));
  auto* layout = new QHBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* disc = new TapLabel(new BodyDisc(kind, nullptr), nullptr, column);
  disc->setObjectName(QString::fromStdString("datetime.rise_set." + name + ".disk"));
  const BodyTexts texts = textsOf(kind);
  disc->setToolTip(viviz(parent, texts.discTooltip));
  const QString toast = viviz(parent, texts.toast);
  QPointer<QWidget> guard(column);
  disc->setOnTap([kind, toast, guard] {
    // Read at the tap, not when the page is built, so the camera is aimed at where the body stands
    // by then. The kind `star` takes the core's numbers.
    const astro::sky::SkyBodyNumbers& n = common::PlanningContext::instance().skyBodyPositions().numbers();
    const double azimuth = kind == RiseSetBodyKind::sun ? n.sunAzimuth
                           : kind == RiseSetBodyKind::moon ? n.moonAzimuth
                                                           : n.coreAzimuth;
    const double altitude = kind == RiseSetBodyKind::sun ? n.sunAltitude
                            : kind == RiseSetBodyKind::moon ? n.moonAltitude
                                                            : n.coreAltitude;
    if (guard) aimAtBody(guard, toast, azimuth, altitude);
  });
  layout->addWidget(disc, 0, Qt::AlignVCenter);
  layout->addSpacing(kind == RiseSetBodyKind::star ? 7 : 5);
  // The disc is already in the layout, so it can still be tapped beside the polar lines.
  if (polar && polar->show) {
    layout->addWidget(polarLines(*polar, column), 1);
    return column;
  }
  auto* rows = new QWidget(column);
  auto* rowLayout = new QVBoxLayout(rows);
  rowLayout->setContentsMargins(0, 0, 0, 0);
  rowLayout->setSpacing(0);
  rowLayout->addWidget(eventRow(panel, kind, true, rise, shownDate, rows));
  rowLayout->addWidget(eventRow(panel, kind, false, set, shownDate, rows));
  layout->addWidget(rows, 1);
  return column;
}

}  // namespace

// These names become part of object names such as "datetime.rise_set.moon.disk", so a change here
// changes those keys. The last return is reached only by a value outside the enum.
std::string_view riseSetBodyKindName(RiseSetBodyKind kind) {
  switch (kind) {
    case RiseSetBodyKind::sun:
      return "sun";
    case RiseSetBodyKind::moon:
      return "moon";
    case RiseSetBodyKind::star:
      return "star";
  }
  return "";
}

// Worked out anew at each call from the two altitudes, a setting and the choice in the panel's
// settings. The answer can therefore change without a toggle as the planning time moves, and
// buildRiseSetPage() asks once and keeps it for the whole page.
bool leftSlotShowsCore() {
  const astro::sky::SkyBodyNumbers& n = common::PlanningContext::instance().skyBodyPositions().numbers();
  return showsCoreInLeftSlot({n.sunAltitude, n.coreAltitude, common::ephemerisSetting("nightSunAltitude")},
                             dateTimePanelSettings().leftSlot.value_or(""));
}

QFont pageFont(double pointSize) {
  QFont font(QStringLiteral("Nunito"));
  font.setPointSizeF(pointSize);
  // Matters only where Nunito is not installed: the substitute is then a sans-serif font.
  font.setStyleHint(QFont::SansSerif);
  return font;
}

// Takes over the content and fills itself with it without margins, so the tap area is the
// content's own. The action may be left null and set later.
TapLabel::TapLabel(QWidget* content, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  if (content) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    content->setParent(this);
    layout->addWidget(content);
  }
}

void TapLabel::mouseReleaseEvent(QMouseEvent* event) {
  // Acts on the release and only inside the label, so sliding off before letting go cancels the
  // tap.
  if (onTap_ && rect().contains(event->position().toPoint())) {
    // A copy, because the action may replace onTap_ or bring about this label's end while it runs.
    // For the same reason no member is touched after the call.
    const auto action = onTap_;
    action();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

// Takes the font metrics for the screen of `context`, which is why the widget is needed at all.
int rowHeight(const QWidget* context) {
  const QFontMetrics metrics(pageFont(kRowFontSize), const_cast<QWidget*>(context));
  // The 8 are the margins of 4 px above and below in fixedRow(). A font 17 px high gives rows of
  // 25, one of 11 px still gives 22.
  return std::max(metrics.height(), 14) + 8;
}

// Needs a live `context` for the message, so callers test their guard first. The aiming runs
// detached, and the call returns without waiting for it.
void aimAtBody(const QWidget* context, const QString& message, double azimuth, double altitude) {
  platform::services::playHaptic(platform::services::HapticKind::light);
  common::showSnackMessage(context, message, std::nullopt, std::chrono::seconds(2));
  platform::runDetached(map::HomeMapPinSettings::instance().aimCameraAt(azimuth, altitude));
}

void selectEvent(DateTimePanelState& panel, const common::DayEvent& entry, std::optional<base::DateTime> instant) {
  // An event that does not happen has no time to go to, so the call changes nothing, not even the
  // generation.
  if (entry.type == common::EventType::None) return;
  // Raised before the time moves, so that anything reacting to the new time already sees the new
  // generation.
  ++panel.anchorGeneration;
  common::PlanningContext& context = common::PlanningContext::instance();
  // A given instant wins: eventRow() passes the one its row was built with, while the calendar
  // cards leave it to eventInstant().
  context.applyPlanningTime(instant ? *instant : eventInstant(entry));
  panel.anchoredEvent = planning::SkyEventKey{static_cast<int>(entry.type), base::WallClock::of(entry.time), false};
  // Read back from the context after the change, so that the anchor holds the time the context
  // really took on and not the one asked for.
  panel.anchoredEventTime = context.currentPlanningTime().millisecondsSinceEpoch();
  // Last, so that listeners find the time, the event and the generation already matching.
  panel.markChanged();
}

void toggleLeftSlot(DateTimePanelState& panel) {
  platform::services::playHaptic(platform::services::HapticKind::light);
  // The opposite of what is shown now, not of the stored choice: if the core is shown with no
  // choice stored, the first tap stores "sun".
  const std::string value = leftSlotShowsCore() ? "sun" : "core";
  dateTimePanelSettings().leftSlot = value;
  // Follows the change in memory, which leftSlotShowsCore() reads when the page is built again.
  // The preference written below keeps the choice beyond this run.
  panel.markChanged();
  platform::Preferences::instance().setString(kLeftSlotPreference, value);
}

QWidget* buildRiseSetPage(DateTimePanelState& panel, DayEventCache& cache, const base::DateTime& date,
                          QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(QStringLiteral("datetime.rise_set"));
  // The day shown may differ from `date` when the cache answers with its last timeline. Everything
  // below goes by `shownDate`, so that events, offsets and both columns speak of the same day.
  const auto [timeline, shownDate] = cache.dayTimelineOrLast(date);
  const bool core = leftSlotShowsCore();

  // Both stay without a value when the Sun is due but has no timeline, and eventRow() then draws
  // blank rows.
  std::optional<RowEntry> leftRise;
  std::optional<RowEntry> leftSet;
  if (core) {
    const auto [rise, set] = cache.coreEventsForDay(shownDate);
    leftRise = RowEntry{rise, eventInstant(rise), rise.isEmpty() ? 0 : cache.motionAngle(rise)};
    leftSet = RowEntry{set, eventInstant(set), set.isEmpty() ? 0 : cache.motionAngle(set)};
  } else if (timeline) {
    const common::DayEvent& rise = timeline->sunrise();
    const common::DayEvent& set = timeline->sunset();
    leftRise = RowEntry{rise, eventInstant(rise), rise.isEmpty() ? 0 : cache.motionAngle(rise)};
    leftSet = RowEntry{set, eventInstant(set), set.isEmpty() ? 0 : cache.motionAngle(set)};
  }

  std::optional<PolarLines> polar;
  // For the Sun only, and only when neither event falls on the day shown; a single rise or set on
  // that day is enough for the ordinary rows.
  if (!core && leftRise && leftSet && !isOnDay(leftRise->event, shownDate) && !isOnDay(leftSet->event, shownDate)) {
    polar = PolarLines{};
    polar->show = true;
    if (const common::SunEventTimeline* today = cache.dayTimeline(shownDate); today && !today->daySamples().empty()) {
      // With no rise or set on the day, its first sample can speak for all of it: 3.5 makes it a
      // polar day and passes false to nextPolarCrossing(), while -3.5 does the reverse.
      polar->polarDay = today->daySamples().front() >= 0;
      polar->crossing = cache.nextPolarCrossing(shownDate, !polar->polarDay);
    } else {
      polar->show = false;
      polar->polarDay = false;
    }
  }

  // Worked out from the day shown and the cache's place, so that both columns hold for the same
  // place and day.
  const auto [moonRise, moonSet] =
      moonEventsForDay(platform::toSelectedTimeZoneWallClock(shownDate), cache.latitude(), cache.longitude());
  // The Moon's entries always have a value, so its rows show a time or the text for a missing
  // event, but no blank.
  const std::optional<RowEntry> moonRiseRow =
      RowEntry{moonRise, eventInstant(moonRise), moonRise.isEmpty() ? 0 : cache.motionAngle(moonRise)};
  const std::optional<RowEntry> moonSetRow =
      RowEntry{moonSet, eventInstant(moonSet), moonSet.isEmpty() ? 0 : cache.motionAngle(moonSet)};

  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* left = new QWidget(page);
  auto* leftLayout = new QHBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->setSpacing(0);
  if (polar && !polar->show) {
    // The day's samples are not there yet: an empty box in place of the polar lines.
    leftLayout->addWidget(new QWidget(left), 1);
  } else {
    leftLayout->addWidget(bodyColumn(panel, core ? RiseSetBodyKind::star : RiseSetBodyKind::sun, leftRise, leftSet,
                                     polar, shownDate, left),
                          1);
  }
  if (common::PlanningContext::instance().skyBodyPositions().numbers().coreAltitude != -2) {
    // The toggle changes the panel and not this page: the other body appears when the page is
    // built again.
    auto* swap = new TapLabel(new SwapIcon(nullptr), [&panel] { toggleLeftSlot(panel); }, left);
    swap->setObjectName(QStringLiteral("datetime.rise_set.swap"));
    // Names the body that a tap brings, not the one shown.
    swap->setToolTip(viviz(parent, core ? "dtp_show_sun_readout" : "dtp_show_mwc_readout"));
    swap->setFixedWidth(28);
    leftLayout->addWidget(swap, 0, Qt::AlignVCenter);
  }
  layout->addWidget(left, 1);
  // The same stretch as the left half, so both get equal room. There are no polar lines for the
  // Moon, hence the nullopt.
  layout->addWidget(bodyColumn(panel, RiseSetBodyKind::moon, moonRiseRow, moonSetRow, std::nullopt, shownDate, page), 1);
  return page;
}

}  // namespace orvane::home
