/*
 * Builds a two-line row of clock and date cells for the planning time, with round buttons at both
 * ends of the top line. Listeners on the clock, settings, time zone and panel state ask for a
 * rebuild, and requests made close together merge into one. A rebuild reads the state afresh,
 * chooses the wide or narrow layout by measuring text, fills cells taken from two reusable pools
 * and ends in layoutPieces, which scales and places them. In the wide layout the day's events load
 * in a coroutine, which checks that the view is still alive, stores the list and asks for another
 * rebuild.
 */
#include "home/date_time/time_row/ui/time_row_view.h"

#include <QLocale>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/live_clock_tick.h"
#include "common/context/planning_context.h"
#include "common/format/date_formatters.h"
#include "common/format/icu_date_text.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "common/settings/display_settings.h"
#include "common/settings/ephemeris_settings.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/time_row/date_fields.h"
#include "home/date_time/time_row/ports.h"
#include "home/date_time/time_row/ui/row_cell.h"
#include "home/date_time/time_row/ui/time_zone_report.h"
#include "home/date_time/time_row/zone_label.h"
#include "home/date_time/time_slider_state.h"
#include "home/tour/feature_anchor.h"
#include "platform/core/async.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

using platform::ui::Theme;

constexpr double kButtonSize = 34;
// Room kept free at each end for two round buttons: 34 + 4 + 34 is 72, which leaves 2 px before
// the cells. Change it together with the button positions in layoutPieces.
constexpr double kSidePadding = 74;
constexpr double kFieldsGap = 14;
constexpr double kLineGap = 4;

QColor withAlpha(QColor colour, double alpha) {
  // Multiplies the alpha the colour already has, so a half-transparent theme colour stays lighter
  // than an opaque one.
  colour.setAlphaF(colour.alphaF() * alpha);
  return colour;
}

QColor mixed(const QColor& from, const QColor& to, double t) {
  // Moves each channel the fraction t of the way, so 0.4 towards 0.9 at t = 0.3 gives 0.55. Alpha
  // isn't carried over: the result is opaque.
  return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t, from.greenF() + (to.greenF() - from.greenF()) * t,
                          from.blueF() + (to.blueF() - from.blueF()) * t);
}

QFont fontOf(double pixelSize, int weight) {
  QFont font = Theme::application().font(1.0, weight);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  return font;
}

double base() { return Theme::application().baseFontSize(); }
double clockSize() { return base() * 1.15 * 1.1; }
QFont clockFont() {
  QFont font = fontOf(clockSize(), 400);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  return font;
}
QFont separatorFont() { return fontOf(base() * 1.1, Theme::application().font().weight()); }
// Sizes the marker so that its lines share the height of one clock line. With a base size of 16
// the clock size is 20.24, so one line gets 19.78, rounded to 20 px, and two lines get 9.89 each,
// rounded to 10 px.
QFont markerFont(int lines) { return fontOf(0.85 * (clockSize() * 1.15 / lines), 600); }
QFont fractionFont() { return fontOf(clockSize() * 0.72, 400); }
QFont lineFont() { return fontOf(base() * 0.85, 400); }

double cellInset() { return base() * 1.15 * 0.25; }
// The left and right values must agree with fieldWidth, which adds the same amounts when rebuild
// tests whether the wide layout fits. At a base size of 16 the inset is 4.6, so both sides get
// 6.6.
QMarginsF cellPadding() {
  const double a = cellInset();
  return {a + 2, 2 + a / 2, a + 2, a / 2};
}

// Numbers in the locale's digits, left-padded with its zero to `digits`.
QString localeNumber(const QLocale& locale, int value, int digits) {
  // The digit count is a minimum: 7 with two digits becomes 07, while 12 stays as it is. The
  // callers pass clock values below 100, so no group separator can appear in the text.
  QString text = locale.toString(value);
  while (text.size() < digits) text.prepend(locale.zeroDigit());
  return text;
}

QColor dateColour(int offset) {
  const auto& palette = common::currentPalette();
  // Offset 0 is today, negative offsets take the past colour and positive ones the future colour.
  if (offset == 0) return common::toQColor(palette.dateToday);
  return common::toQColor(offset < 0 ? palette.datePast : palette.dateFuture);
}

std::optional<QString> relativeDayWord(int offset, const QObject* context) {
  switch (offset) {
    case 0:
      return common::viewMessage(context, "text_today");
    case 1:
      return common::viewMessage(context, "text_tomorrow");
    case -1:
      return common::viewMessage(context, "text_yesterday");
    default:
      // No word for days further away; rebuild then leaves out both the word and the dot after it.
      return std::nullopt;
  }
}

SliderMode modeOfField(DateFieldKind kind) {
  switch (kind) {
    case DateFieldKind::year:
      return SliderMode::year;
    case DateFieldKind::month:
      return SliderMode::month;
    case DateFieldKind::day:
      break;
  }
  // Day is returned after the switch, so the function has a result on every path.
  return SliderMode::day;
}

double measured(const QFont& font, const QString& text) { return QFontMetricsF(font).horizontalAdvance(text); }
double fieldWidth(const QString& text) { return measured(clockFont(), text) + 2 * (cellInset() + 2); }
// The 6 is the 3 px margin on both sides that rebuild gives the separators of the top line. Both
// must change together, or the fit test measures something other than what is shown.
double separatorWidth(const QString& text) { return measured(separatorFont(), text) + 6; }

}  // namespace

TimeRowView::TimeRowView(DateTimePanelState& panel, QWidget* parent) : QWidget(parent), panel_(panel) {
  setObjectName(QStringLiteral("home.datetime.time_row"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  clockCells_ = new QWidget(this);
  clockCells_->setObjectName(QStringLiteral("clockCells"));
  // This widget only marks the area of the clock cells. It lets the mouse through, so it can't
  // take taps meant for other widgets.
  clockCells_->setAttribute(Qt::WA_TransparentForMouseEvents);
  const auto& colors = Theme::application().colors();
  const auto round = [this, &colors](const char* name, const char* icon, double size, const char* tooltipKey) {
    auto* button = new RowCell(this);
    button->setObjectName(QString::fromLatin1(name));
    RowCellLook look;
    look.iconName = QString::fromLatin1(icon);
    look.iconSize = size;
    look.colour = colors.accent;
    look.fill = withAlpha(colors.surfaceAlt, 0.58);
    look.outline = colors.border;
    look.radius = kButtonSize / 2;
    look.boxWidth = kButtonSize;
    // Padding fills up what the icon leaves of the 34 px button: an icon of 18 gets 8 on every
    // side, an icon of 20 gets 7.
    const double vertical = (kButtonSize - size) / 2;
    look.padding = QMarginsF((kButtonSize - size) / 2, vertical, (kButtonSize - size) / 2, vertical);
    button->setLook(look);
    button->setToolTip(common::viewMessage(this, tooltipKey));
    return button;
  };
  reset_ = round("resetToNow", "restore", 20, "dtp_reset_to_now");
  previous_ = round("previousEvent", "skip_previous", 18, "action_previous_event");
  next_ = round("nextEvent", "skip_next", 18, "action_next_event");
  calendar_ = round("calendar", "calendar_month", 18, "title_calendar_events");
  const std::shared_ptr<bool> alive = alive_;
  previous_->setOnTap([this] { platform::runDetached(jumpToSkyEvent(panel_, events_, this, -1)); });
  next_->setOnTap([this] { platform::runDetached(jumpToSkyEvent(panel_, events_, this, +1)); });
  calendar_->setOnTap([this] { platform::runDetached(openSkyCalendar(this)); });

  common::PlanningContext& planning = common::PlanningContext::instance();
  // Listeners only schedule, so the cells aren't changed in the middle of the notification or tap
  // that caused the change.
  const auto later = [this] { scheduleRebuild(); };
  listeners_.push_back(common::liveClockTick().addListener(later));
  listeners_.push_back(planning.clock().addListener(later));
  listeners_.push_back(planning.skyBodyPositions().addListener(later));
  listeners_.push_back(panel_.slider().addListener(later));
  listeners_.push_back(panel_.updates.addListener(later));
  listeners_.push_back(platform::SelectedTimeZone::instance().addChangeListener(later));
  listeners_.push_back(common::DisplaySettings::instance().addListener(later));
  listeners_.push_back(common::EphemerisSettings::instance().addListener(later));
  Theme::repaintOnChange(this, later);
  // Comes last because rebuild uses the four buttons and the clock area without null checks.
  rebuild();
}

// A running load holds its own reference to this flag, so it can still read it after the view is
// gone.
TimeRowView::~TimeRowView() { *alive_ = false; }

void TimeRowView::scheduleRebuild() {
  // One request is enough: the pending rebuild reads the state when it runs, so it also covers
  // changes that arrive in the meantime.
  if (rebuildPending_) return;
  rebuildPending_ = true;
  const std::shared_ptr<bool> alive = alive_;
  QTimer::singleShot(0, this, [this, alive] {
    if (!*alive) return;
    // Cleared before the rebuild, so a change reported while it runs schedules a new one instead
    // of being lost.
    rebuildPending_ = false;
    rebuild();
  });
}

double TimeRowView::topLineHeight() const {
  const double d = 1.15 * base();
  // The button height is the floor. With a base size of 16 the text part comes to 31.4, so 34 is
  // used; with 20 it comes to 38.3 and the line grows.
  return std::max(kButtonSize, 1.1 * 1.15 * d + 0.25 * d + 3.5);
}

// Returns the pool's cell at the index, creating cells up to it if needed. Cells are reused for
// different roles between rebuilds, so the action and tooltip of the last role are cleared, and
// the scale goes back to 1 until layoutPieces sets the real one.
RowCell* TimeRowView::piece(std::vector<RowCell*>& pool, std::size_t index) {
  while (pool.size() <= index) pool.push_back(new RowCell(this));
  RowCell* out = pool[index];
  out->setOnTap({});
  out->setToolTip({});
  out->setScale(1);
  out->show();
  return out;
}

RowCell* TimeRowView::addTop(std::size_t& index) {
  // The caller's index moves on with each cell, so a cell is used at most once per rebuild. The
  // order of the calls is the order from left to right.
  RowCell* out = piece(topPool_, index++);
  topShown_.push_back(out);
  return out;
}

RowCell* TimeRowView::addSecond(std::size_t& index) {
  RowCell* out = piece(secondPool_, index++);
  secondShown_.push_back(out);
  return out;
}

void TimeRowView::rebuild() {
  const auto& colors = Theme::application().colors();
  common::PlanningContext& planning = common::PlanningContext::instance();
  const base::DateTime t = planning.currentPlanningTime();
  const base::ZonedDateTime z = platform::toSelectedTimeZone(t);
  const base::WallClock shown = z.wallClock();
  const common::FormatContext format = common::formatContextOf(this);
  const std::string localeName = format.localeName.empty() ? QLocale().name().toStdString() : format.localeName;
  const QLocale locale(QString::fromStdString(localeName));
  const icu::Locale icu = common::icuLocale(localeName);
  const SliderMode mode = panel_.slider().sliderMode();
  const bool twentyFour = common::uses24HourClock(format);
  // Today is worked out in the selected zone too, so the colour and the day word follow that
  // zone's midnight and not the device's.
  const int offset = dayOffset(shown, platform::toSelectedTimeZone(base::DateTime::now()).wallClock());
  const QColor dayColour = dateColour(offset);
  const common::AppDateFormat dateFormat = common::DisplaySettings::instance().dateFormat();
  const DateFields fields = dateFieldsFor(shown, localeName, dateFormat);
  const auto status = platform::SelectedTimeZone::instance().displayZoneStatus();

  // Everything is hidden first and piece() shows again what is used, so cells left over from a
  // longer row disappear.
  for (RowCell* p : topPool_) p->hide();
  for (RowCell* p : secondPool_) p->hide();
  topShown_.clear();
  secondShown_.clear();
  std::size_t top = 0;
  std::size_t second = 0;

  // The day-period marker and its width, for the fit test and the hour cell.
  QString marker;
  if (!twentyFour) {
    marker = QString::fromStdString(common::formatWallClock(icu, icu::UnicodeString("a"), shown));
  }
  // A day period that splits in two is stacked on two lines in a smaller font, which keeps the
  // hour cell narrow.
  const auto split = marker.isEmpty() ? std::nullopt : splitDayPeriod(marker);
  const int markerLines = split ? 2 : 1;
  double markerWidth = 0;
  if (!marker.isEmpty()) {
    markerWidth = split ? std::max(measured(markerFont(2), split->first), measured(markerFont(2), split->second))
                        : measured(markerFont(1), marker);
    // The same 3 px that RowCell leaves between text and marker at scale 1.
    markerWidth += 3;
  }
  const int digits = common::fractionDigits();
  double datesWidth = 0;
  for (const DateField& field : fields) {
    datesWidth += fieldWidth(QString::fromStdString(field.text));
    if (!field.separator.empty()) datesWidth += separatorWidth(QString::fromStdString(field.separator));
  }
  const double clockWidth = 3 * fieldWidth(QStringLiteral("00")) + 2 * separatorWidth(QStringLiteral(":")) +
                            markerWidth +
                            (digits > 0 ? measured(fractionFont(), QStringLiteral(".") + QString(digits, '0')) : 0);
  // Before the first layout the width may be 0. Infinity stands for unknown here, and the finite
  // test below then chooses the narrow layout.
  const double maxWidth = width() > 0 ? width() : std::numeric_limits<double>::infinity();
  // The dates, the gap and the clock must fit between the side paddings with one more two-digit
  // cell to spare. With dates of 150, a clock of 120 and a spare cell of 36 the sum is 320, so the
  // wide layout needs a width of 468.
  wide_ = std::isfinite(maxWidth) && datesWidth + kFieldsGap + clockWidth + fieldWidth(QStringLiteral("00")) <=
                                         maxWidth - 2 * kSidePadding;

  // Fills a cell that chooses a slider mode when tapped. The bottom border is always reserved and
  // only its colour changes, so the text doesn't jump when the mode changes.
  const auto fieldButton = [&](RowCell* p, const QString& text, SliderMode fieldMode, const QFont& font,
                               bool mayUnderline, QMarginsF padding) {
    RowCellLook look;
    look.text = text;
    look.font = font;
    look.colour = dayColour;
    look.padding = padding;
    look.hasBottomBorder = true;
    look.bottomBorder = mayUnderline && mode == fieldMode ? dayColour : QColor(Qt::transparent);
    p->setLook(look);
    p->setObjectName(QStringLiteral("datetime.date.field.") + text);
    p->setAccessibleDescription(mode == fieldMode ? QStringLiteral("selected") : QString());
    p->setOnTap([this, fieldMode] { chooseSliderMode(panel_, fieldMode); });
  };
  // Clears the object name because a reused cell may still have that of a date field. A caller
  // that wants a name must set it afterwards, as the zone label does.
  const auto plainText = [&](RowCell* p, const QString& text, const QFont& font, const QColor& colour,
                             QMarginsF padding = {}) {
    RowCellLook look;
    look.text = text;
    look.font = font;
    look.colour = colour;
    look.padding = padding;
    p->setLook(look);
    p->setObjectName(QString());
  };

  // Top line: the date fields in the wide layout, then the clock cells.
  if (wide_) {
    for (const DateField& field : fields) {
      fieldButton(addTop(top), QString::fromStdString(field.text), modeOfField(field.kind), clockFont(), true,
                  cellPadding());
      if (!field.separator.empty()) {
        plainText(addTop(top), QString::fromStdString(field.separator), separatorFont(), withAlpha(colors.dimText, 0.7),
                  QMarginsF(3, 0, 3, 0));
      }
    }
  }
  // Sets the name and action on the cell but only returns the look, so that the hour and second
  // cells can add a marker first. The caller has to pass the look to setLook.
  const auto clockCell = [&](RowCell* p, const QString& text, SliderMode cellMode) {
    const bool selected = mode == cellMode;
    RowCellLook look;
    look.text = text;
    look.font = clockFont();
    look.colour = selected ? colors.accent : colors.text;
    look.padding = cellPadding();
    look.radius = 8;
    look.fill = selected ? withAlpha(colors.accent, 0.14) : QColor(Qt::transparent);
    look.hasBottomBorder = true;
    look.bottomBorder = selected ? colors.accent : QColor(Qt::transparent);
    p->setObjectName(QStringLiteral("clockCell.") + QString::number(static_cast<int>(cellMode)));
    p->setOnTap([this, cellMode] { chooseSliderMode(panel_, cellMode); });
    return look;
  };
  const std::size_t clockStart = topShown_.size();
  {
    const int hour = shown.hour;
    // In the 12-hour clock, hours 0 and 12 both read 12, and 13 reads 1. Only the 24-hour form is
    // padded, so 9 shows as 09 there and as 9 here.
    const QString hourText = twentyFour ? localeNumber(locale, hour, 2) : localeNumber(locale, hour % 12 == 0 ? 12 : hour % 12, 1);
    RowCell* cell = addTop(top);
    RowCellLook look = clockCell(cell, hourText, SliderMode::hour);
    if (!twentyFour) {
      // Room for two digits whatever the hour, so the cell keeps its width when 9 turns to 10.
      look.boxWidth = fieldWidth(QStringLiteral("00")) + markerWidth;
      if (!marker.isEmpty()) {
        look.marker = RowCellMarker{split ? split->first + QLatin1Char('\n') + split->second : marker,
                                     markerFont(markerLines),
                                     mode == SliderMode::hour ? withAlpha(colors.accent, 0.75) : colors.dimText,
                                     1 / 0.85};
        look.markerFirst = dayPeriodLeads(localeName);
      }
    }
    cell->setLook(look);
  }
  const auto separator = [&] {
    plainText(addTop(top), QStringLiteral(":"), separatorFont(), withAlpha(colors.dimText, 0.7), QMarginsF(3, 0, 3, 0));
  };
  separator();
  {
    RowCell* cell = addTop(top);
    cell->setLook(clockCell(cell, localeNumber(locale, shown.minute, 2), SliderMode::minute));
  }
  separator();
  {
    RowCell* cell = addTop(top);
    RowCellLook look = clockCell(cell, localeNumber(locale, shown.second, 2), SliderMode::second);
    if (digits > 0) {
      const QString millis = QString::number(shown.millisecond).rightJustified(3, QLatin1Char('0'));
      // Digits are cut off, not rounded: 45 ms is padded to 045 and shows as 04 with two digits.
      // So 999 ms can't round up to a second that hasn't begun. Milliseconds give three digits at
      // most.
      look.marker = RowCellMarker{locale.decimalPoint() + millis.left(std::min(digits, 3)), fractionFont(),
                                   mode == SliderMode::second ? colors.accent : colors.text, 1};
      look.baselineMarker = true;
    }
    cell->setLook(look);
  }
  (void)clockStart;

  // Second line.
  const QFont small = lineFont();
  const QColor lineColour = mixed(colors.dimText, colors.text, 0.3);
  const QString dot = QStringLiteral(" · ");
  if (const auto word = relativeDayWord(offset, this)) {
    // Not underlined, because other pieces of this line choose the day mode as well and the mark
    // belongs on the date field itself.
    fieldButton(addSecond(second), *word, SliderMode::day, small, false, {});
    plainText(addSecond(second), dot, small, lineColour);
  }
  const auto formatted = [&](const std::string& pattern, const base::WallClock& reading) {
    return QString::fromStdString(common::formatWallClock(icu, icu::UnicodeString::fromUTF8(pattern), reading));
  };
  if (wide_) {
    // The date fields are already on the top line in this layout, so only the weekday is added
    // here.
    fieldButton(addSecond(second), formatted("E", shown), SliderMode::day, small, false, {});
  } else if (dateFormat == common::AppDateFormat::automatic) {
    const DateField* yearField = nullptr;
    int monthNumber = 1;
    int dayNumber = 1;
    for (const DateField& field : fields) {
      if (field.kind == DateFieldKind::year) yearField = &field;
      if (field.kind == DateFieldKind::month) monthNumber = std::atoi(field.text.c_str());
      if (field.kind == DateFieldKind::day) dayNumber = std::atoi(field.text.c_str());
    }
    // Holds only the month and day of the shown date, at noon in a fixed year. 2000 is a leap
    // year, so 29 February stays a real date. Texts that depend on the real year, such as a
    // weekday, can't be taken from it and need the shown reading.
    const base::WallClock reference{2000, monthNumber, dayNumber, 12, 0, 0, 0, 0};
    for (const DateToken& token : compactDateTokens(localeSkeletonPattern(localeName, "yMMMEd"))) {
      QString text;
      switch (token.role) {
        case DateTokenRole::literal:
          plainText(addSecond(second), QString::fromStdString(token.text), small, dayColour);
          // Goes on to the next token, so literal text doesn't reach the tappable field made after
          // the switch.
          continue;
        case DateTokenRole::yearField:
          text = QString::fromStdString(yearField ? yearField->text : std::to_string(shown.year));
          break;
        case DateTokenRole::paddedDay:
          // The length of the token's pattern text is the minimum number of digits: day 5 becomes
          // 05 for a token of two characters and stays 5 for one.
          text = QString::number(dayNumber).rightJustified(static_cast<int>(token.text.size()), QLatin1Char('0'));
          break;
        case DateTokenRole::paddedMonth:
          text = QString::number(monthNumber).rightJustified(static_cast<int>(token.text.size()), QLatin1Char('0'));
          break;
        case DateTokenRole::onReferenceDate:
          text = formatted(token.text, reference);
          break;
        case DateTokenRole::onRealDate:
          text = formatted(token.text, shown);
          break;
      }
      fieldButton(addSecond(second), text, modeOfField(token.mode), small, token.mayUnderline, {});
    }
  } else {
    fieldButton(addSecond(second), formatted("E", shown), SliderMode::day, small, false, {});
    plainText(addSecond(second), QStringLiteral(" "), small, dayColour);
    for (const DateField& field : fields) {
      fieldButton(addSecond(second), QString::fromStdString(field.text), modeOfField(field.kind), small, true, {});
      if (!field.separator.empty()) {
        plainText(addSecond(second), QString::fromStdString(field.separator), small, dayColour);
      }
    }
  }
  plainText(addSecond(second), dot, small, lineColour);
  zoneLabel_ = addSecond(second);
  plainText(zoneLabel_, QString::fromStdString(zoneDisplayName(t, localeName)), small, zoneLabelColour(status));
  // Has to follow plainText, which clears the object name.
  zoneLabel_->setObjectName(QStringLiteral("home.datetime.time_zone"));
  zoneLabel_->setOnTap([this] { platform::runDetached(openTimeZoneReport(this)); });
  // The label's place in the pool depends on how many pieces come before it: the word for today
  // adds two, for instance. So the label can be another cell after a rebuild, and the anchor has
  // to follow it.
  if (zoneAnchor_ != zoneLabel_) {
    // One registration, moved to the label piece in use.
    delete zoneTourAnchor_.data();
    zoneTourAnchor_ = new FeatureAnchor(zoneLabel_, "home.datetime.time_zone",
                                     [this] { platform::runDetached(openTimeZoneReport(this)); });
    zoneAnchor_ = zoneLabel_;
  }
  if (wide_) {
    // Runs before the list is read, so a list for another day or place is dropped first and its
    // names aren't shown beside the new date.
    refreshEventsNow(shown);
    if (events_.eventsNowList) {
      // A twilight and its boundary event at the same moment share a name:
      // it is written once, highlighted when either is the anchored one.
      std::vector<std::pair<QString, bool>> names;
      for (const planning::DayRow& row : rowsOfTheMoment(*events_.eventsNowList, shown)) {
        const QString name = dayRowLabel(row, this);
        const bool anchored = isAnchoredRow(row, panel_.anchoredEvent);
        const auto same = std::find_if(names.begin(), names.end(), [&](const auto& n) { return n.first == name; });
        if (same == names.end()) {
          names.emplace_back(name, anchored);
        } else {
          same->second = same->second || anchored;
        }
      }
      for (const auto& [name, anchored] : names) {
        plainText(addSecond(second), dot, small, lineColour);
        plainText(addSecond(second), name, small, anchored ? colors.accent : colors.dimText);
      }
    }
  }
  // Reset on every rebuild, since the cell used last time may now show something else or be
  // hidden.
  zoneWarning_ = nullptr;
  if (const auto warning = zoneStatusWarning(status, this)) {
    zoneWarning_ = addSecond(second);
    RowCellLook look;
    look.iconName = QStringLiteral("error_outline");
    look.iconSize = 13;
    look.colour = zoneLabelColour(status);
    look.padding = QMarginsF(4, 0, 0, 0);
    zoneWarning_->setLook(look);
    zoneWarning_->setObjectName(QStringLiteral("zoneWarning"));
    zoneWarning_->setToolTip(*warning);
    zoneWarning_->setOnTap([this] { platform::runDetached(openTimeZoneReport(this)); });
  }

  // Buttons: reset only while pinned.
  RowCellLook resetLook = reset_->look();
  const bool pinned = planning.clock().isPinned();
  resetLook.colour = pinned ? colors.text : colors.accent;
  reset_->setLook(resetLook);
  reset_->setEnabled(pinned);
  if (pinned) {
    reset_->setOnTap([] {
      common::PlanningContext::instance().clearPlanningTime();
      // The port may hold no function, so it is tested before the call.
      if (const auto& start = timeRowServicesPort.get().startSecondTicker) start();
      platform::services::playHaptic(platform::services::HapticKind::light);
    });
  } else {
    reset_->setOnTap({});
  }
  layoutPieces();
}

// Starts loading the day's events unless the panel's key and the builder are both unchanged. It
// returns at once; the names appear in the rebuild that follows the load.
void TimeRowView::refreshEventsNow(const base::WallClock& shown) {
  const common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
  const std::string key = std::to_string(shown.year) + "-" + std::to_string(shown.month) + "-" +
                          std::to_string(shown.day) + "@" + QString::number(positions.latitude(), 'g', 17).toStdString() +
                          "," + QString::number(positions.longitude(), 'g', 17).toStdString();
  // A builder made again (another place, changed settings) asks again.
  const planning::SkyEventBuilder* previous = events_.builder.get();
  const bool builderChanged = &eventsNowBuilder(events_) != previous;
  if (key == panel_.eventsNowKey && !builderChanged) return;
  // Stored before the load ends, so the rebuilds that happen meanwhile don't start the same load
  // again.
  panel_.eventsNowKey = key;
  events_.eventsNowList.reset();
  // Each load takes a new number. When a slower, older load finishes after a newer one has
  // started, the numbers differ and its rows are dropped.
  const int generation = ++panel_.eventsNowGeneration;
  const planning::SkyEventBuilder builder = eventsNowBuilder(events_);
  const std::shared_ptr<bool> alive = alive_;
  const std::shared_ptr<const bool> panelShown = panel_.aliveFlag();
  const planning::DayRowDate date{shown.year, static_cast<int>(shown.month), static_cast<int>(shown.day)};
  // Everything is passed as a parameter and nothing is captured. Parameters are kept in the
  // coroutine's frame, whereas captures would belong to a temporary lambda that is gone after the
  // first suspension.
  platform::runDetached([](TimeRowView* view, planning::SkyEventBuilder builder, planning::DayRowDate date,
                           int generation, std::shared_ptr<bool> alive,
                           std::shared_ptr<const bool> panelShown) -> QCoro::Task<> {
    std::vector<planning::DayRow> rows;
    try {
      QCoro::Task<std::vector<planning::DayRow>> loading = builder.dayRows(date);
      rows = co_await std::move(loading);
    } catch (const std::exception& error) {
      // The list stays empty; the next change of day or place asks again.
      platform::logLine(std::string("[time row] the events of the day failed: ") + error.what());
      co_return;
    }
    // The view's flag has to be tested first, because reading the generation goes through the view
    // pointer.
    if (!*alive || !*panelShown || view->panel_.eventsNowGeneration != generation) co_return;
    view->events_.eventsNowList = std::move(rows);
    view->scheduleRebuild();
  }(this, builder, date, generation, alive, panelShown));
}

// Places the cells the last rebuild chose. It relies on rebuild having just filled both lists and
// set the layout.
void TimeRowView::layoutPieces() {
  const double w = width();
  const double h = topLineHeight();
  // Top line: centred between the side paddings, scaled down to fit.
  double natural = 0;
  double tallest = 0;
  std::size_t index = 0;
  for (RowCell* p : topShown_) {
    const QSizeF size = p->naturalSize();
    natural += size.width();
    tallest = std::max(tallest, size.height());
    if (wide_ && index + 1 < topShown_.size() && p->look().text.isEmpty()) natural += 0;
    ++index;
  }
  // The clock is always the last five pieces: hour, separator, minute, separator, second. What
  // comes before them are date fields and their separators. A piece added to the clock must change
  // this number.
  const std::size_t fieldCount = wide_ ? topShown_.size() - 5 : 0;
  if (wide_) natural += kFieldsGap;
  const double room = std::max(1.0, w - 2 * kSidePadding);
  // Only ever shrinks, to fit both width and height. In a view 400 wide the room is 252, so cells
  // with a natural width of 300 get scale 0.84 and start at x = 74.
  const double topScale = std::min({1.0, room / std::max(1.0, natural), h / std::max(1.0, tallest)});
  double x = (w - natural * topScale) / 2;
  double clockLeft = 0;
  double clockRight = 0;
  for (std::size_t i = 0; i < topShown_.size(); ++i) {
    RowCell* p = topShown_[i];
    // The gap comes once, just before the hour cell, and is scaled because it was counted in the
    // natural width.
    if (wide_ && i == fieldCount) x += kFieldsGap * topScale;
    if (i == fieldCount) clockLeft = x;
    p->setScale(topScale);
    const QSize size = p->sizeHint();
    p->setGeometry(static_cast<int>(std::lround(x)), static_cast<int>(std::lround((h - size.height()) / 2)),
                   size.width(), size.height());
    x += size.width();
    clockRight = x;
  }
  clockCells_->setGeometry(QRect(QPoint(static_cast<int>(clockLeft), 0), QPoint(static_cast<int>(clockRight), static_cast<int>(h))));
  // Kept behind the cells, which are its siblings and not its children.
  clockCells_->lower();

  // Second line: centred on the baseline, scaled down to fit the width.
  double secondNatural = 0;
  double secondTallest = 0;
  for (RowCell* p : secondShown_) {
    secondNatural += p->naturalSize().width();
    secondTallest = std::max(secondTallest, p->naturalSize().height());
  }
  // Leaves 8 px at both sides. At a width of 320 a line of 380 gets scale 0.8, fills 304 and
  // starts at x = 8.
  const double secondScale = std::min(1.0, std::max(1.0, w - 16) / std::max(1.0, secondNatural));
  secondLineHeight_ = secondTallest * secondScale;
  x = (w - secondNatural * secondScale) / 2;
  const double lineTop = h + kLineGap;
  for (RowCell* p : secondShown_) {
    p->setScale(secondScale);
    const QSize size = p->sizeHint();
    p->setGeometry(static_cast<int>(std::lround(x)),
                   static_cast<int>(std::lround(lineTop + (secondLineHeight_ - size.height()) / 2)), size.width(),
                   size.height());
    x += size.width();
  }

  // Round buttons at both ends of the top line.
  const int buttonTop = static_cast<int>(std::lround((h - kButtonSize) / 2));
  const int size = static_cast<int>(kButtonSize);
  reset_->setGeometry(0, buttonTop, size, size);
  previous_->setGeometry(size + 4, buttonTop, size, size);
  calendar_->setGeometry(static_cast<int>(w) - size, buttonTop, size, size);
  next_->setGeometry(static_cast<int>(w) - 2 * size - 4, buttonTop, size, size);
  // Pool cells are created when first needed and a new child is stacked on top, so the buttons are
  // raised again after each layout.
  for (RowCell* button : {reset_, previous_, next_, calendar_}) button->raise();
  // The size hint depends on the height of the second line, which may just have changed.
  updateGeometry();
}

QSize TimeRowView::sizeHint() const {
  // The base font size is the least height given to the second line.
  return {480, static_cast<int>(std::ceil(topLineHeight() + kLineGap + std::max(secondLineHeight_, base()) + 4))};
}

// Gets only the presses that no tappable cell has accepted.
void TimeRowView::mousePressEvent(QMouseEvent* event) {
  // Taps on the second line stay here; the top line's reach the panel, whose
  // handle gestures include drags on the row.
  if (event->position().y() >= topLineHeight()) {
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

// A change of height alone needs no rebuild, since the layout takes its line heights from the
// fonts.
void TimeRowView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The fit test depends on the width: rebuild when it changes.
  if (event->oldSize().width() != event->size().width()) rebuild();
}

// Qt deletes the view together with its parent; without a parent it belongs to the caller.
QWidget* buildTimeRow(DateTimePanelState& panel, QWidget* parent) { return new TimeRowView(panel, parent); }

}  // namespace orvane::home
