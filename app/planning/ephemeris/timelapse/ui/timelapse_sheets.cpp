/*
 * Builds the timelapse planner's modal sheets and carries what the user picks in them back to the
 * tab. Each show function starts a detached coroutine that opens a sheet around a body and waits
 * until it closes. The preset and tool choosers close with a name as their result, which the
 * waiting code turns back into an enum value and applies. The edge and date sheets instead close
 * with no result and let the tapped row make the change itself. A tab or context can disappear
 * while a sheet is open, so callbacks and coroutines hold them by QPointer and test them before a
 * late change.
 */
#include "planning/ephemeris/timelapse/ui/timelapse_sheets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <stdexcept>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_context.h"
#include "common/format/date_formatters.h"
#include "common/format/small_values.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/date_picker_dialog.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "planning/ephemeris/timelapse/core/timelapse_window_rules.h"
#include "planning/ephemeris/timelapse/ui/timelapse_sheet_controls.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using base::DateTime;
using platform::ui::Theme;

namespace {

const QString kDash = QStringLiteral("—");

QString qText(const std::string& text) { return QString::fromStdString(text); }

common::FormatContext formatOf(const QWidget* context) { return common::formatContextOf(context); }

QString clockText(const QWidget* context, const DateTime& t) {
  return qText(common::formatClockTime(formatOf(context), t));
}

QString shortMonthDay(const QWidget* context, const DateTime& t) {
  return qText(common::shortMonthDayLabel(*common::appMessagesOf(context), t));
}

QString windowLengthText(const QWidget* context, base::Duration length) {
  return qText(common::formatDurationText(context, base::Duration::minutes(windowLengthMinutes(length))));
}

// The default result is JSON null, which the waiting code reads as "no choice" because it accepts
// strings only. A view with no navigator is left as it is.
void closeSheetOf(QWidget* view, nlohmann::json result = nullptr) {
  if (platform::ui::Navigator* navigator = platform::ui::Navigator::of(view)) navigator->pop(std::move(result));
}

// These names travel as the chooser sheet's result and are read back by toolFromName, so they must
// stay distinct. A new tool needs a case here and an entry in that function's list.
QString toolName(ShootTool tool) {
  switch (tool) {
    case ShootTool::sequence: return QStringLiteral("sequence");
    case ShootTool::timelapse: return QStringLiteral("timelapse");
    case ShootTool::multiDay: return QStringLiteral("multiDay");
  }
  return {};
}

std::optional<ShootTool> toolFromName(const std::string& name) {
  for (ShootTool tool :
       {ShootTool::sequence, ShootTool::timelapse, ShootTool::multiDay}) {
    // Searching through toolName keeps both directions in step: "multiDay" leads back to
    // ShootTool::multiDay, and a name that matches no tool gives none.
    if (toolName(tool).toStdString() == name) return tool;
  }
  return std::nullopt;
}

// A sheet column with the icon and title header.
QVBoxLayout* sheetColumn(QWidget* body, const QString& icon, const QString& title) {
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 8, 0, 16);
  column->setSpacing(2);
  auto* header = new TimelapseSheetRow(icon, title, {}, {}, false, body);
  header->setObjectName("sheetTitle");
  // A disabled row is how the title is made: paintEvent then uses the larger, bolder title font
  // and skips the hover background, and the row takes no clicks.
  header->setEnabled(false);
  column->addWidget(header);
  return column;
}

// An empty widget of fixed height that serves as a gap; it draws no line of its own.
QWidget* divider(QWidget* parent, int height) {
  auto* line = new QWidget(parent);
  line->setFixedHeight(height);
  return line;
}

// Picks the editor that fits the preset: the shadow chips for a lunar eclipse, two altitude
// steppers for a Sun or Moon band, the core steppers for a core preset, and null for the rest,
// which get no editor. The editor writes to the tab's state and then asks `body` to rebuild, so
// that the times and notes follow the new angles.
QWidget* presetEditor(TimelapseTab& tab, TimelapsePresetSheetBody* body, const QWidget* texts, TimelapsePreset preset,
                      QWidget* parent) {
  TimelapsePlannerState& state = tab.state();
  QPointer<TimelapseTab> guard(&tab);
  if (preset == TimelapsePreset::lunarEclipse) {
    return new ShadowChooser(texts, state.lunarShadow, [guard, body](LunarEclipseShadow shadow) {
      if (!guard) return;
      // The shadow is written straight into the state, without applyChange. showPresetSheet
      // compares it with the earlier value once the sheet has closed and does the rebuild and save
      // then.
      guard->state().lunarShadow = shadow;
      // The rebuild replaces the very chooser whose click is being handled, so it is queued to run
      // after the handler has returned. With `body` as the receiver, the call is dropped if the
      // body is destroyed first.
      QMetaObject::invokeMethod(body, [body] { body->rebuild(); }, Qt::QueuedConnection);
    }, parent);
  }
  if (const auto band = timelapseBandWithOverrides(state, preset)) {
    // The built-in angles are the steppers' defaults while the band supplies the current values,
    // so the reach is measured from the built-in angle however often the user has changed it. A
    // preset with a band must have built-in angles as well, because they are read without a test.
    const std::optional<BandAngles> builtIn = builtInBandAngles(preset);
    const QString bodyName =
        common::viewMessage(texts, band->body == common::TimelapseBody::sun ? "body_sun" : "body_moon");
    return new AltitudeWindowEditor(bodyName, band->startAltitude, builtIn->start, band->endAltitude, builtIn->end,
                          [guard, body, preset](double start, double end) {
                            if (!guard) return;
                            guard->applyChange([&](TimelapsePlannerState& s) { setBandOverride(s, preset, start, end); });
                            QMetaObject::invokeMethod(body, [body] { body->rebuild(); }, Qt::QueuedConnection);
                          },
                          parent);
  }
  if (isCoreTimelapsePreset(preset)) {
    // The altitude computed from the current inputs stays the stepper's default even when the user
    // has stored another one, which replaces just the value shown. If nothing can be computed,
    // `end` stays empty and the editor has a start stepper alone.
    const std::optional<double> computed = mwcEndAltitudeDefault(state, tab.inputs(), preset);
    std::optional<CoreAngleEditor::EndAltitude> end;
    if (computed) {
      const auto stored = state.mwcEndAltitudes.find(preset);
      end = CoreAngleEditor::EndAltitude{stored == state.mwcEndAltitudes.end() ? *computed : stored->second, *computed};
    }
    const auto later = [body] { QMetaObject::invokeMethod(body, [body] { body->rebuild(); }, Qt::QueuedConnection); };
    return new CoreAngleEditor(
        common::viewMessage(texts, "text_mwc"), preset == TimelapsePreset::mwcRise, mwcStartAngle(state, preset), end,
        [guard, preset, later](double angle) {
          if (!guard) return;
          guard->applyChange([&](TimelapsePlannerState& s) { setMwcStartAngle(s, preset, angle); });
          later();
        },
        [guard, preset, later, computed](double altitude) {
          if (!guard || !computed) return;
          // The computed default goes along with the new altitude, so the state receives both. It
          // is the one from when the editor was built, which the queued rebuild then refreshes.
          guard->applyChange([&](TimelapsePlannerState& s) { setMwcEndAltitude(s, preset, altitude, *computed); });
          later();
        },
        parent);
  }
  return nullptr;
}

}  // namespace

TimelapseSheetRow::TimelapseSheetRow(const QString& icon, const QString& title, const QString& subtitle,
                                     const QString& trailing, bool checked, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), title_(title), subtitle_(subtitle), trailing_(trailing),
      checked_(checked) {
  setCursor(Qt::PointingHandCursor);
  setText(title);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Needs subtitle_ to be set already, since sizeHint adds a second line for it; the initialiser
  // list has done that.
  setMinimumHeight(sizeHint().height());
  Theme::repaintOnChange(this);
}

QSize TimelapseSheetRow::sizeHint() const {
  const Theme& theme = Theme::of(this);
  // Text height plus 10 px above and below. With a 20 px title and a 16 px subtitle that makes 20
  // + 16 + 2 + 20 = 58.
  const int lines = QFontMetrics(theme.font(1.0, 600)).height() +
                    (subtitle_.isEmpty() ? 0 : QFontMetrics(theme.font(0.85)).height() + 2);
  return {320, lines + 20};
}

void TimelapseSheetRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const Theme& theme = Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  if (underMouse() && isEnabled()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.surfaceAlt);
    painter.drawRoundedRect(QRectF(rect()).adjusted(8, 0, -8, 0), 12, 12);
  }
  // `left` and `right` close in on the title as items are placed from the outside. At a width of
  // 320 with an icon, a check mark and a 40 px trailing text, left goes from 20 to 54 and right
  // from 300 to 272 to 220, which leaves 166 px for the title before it is elided.
  double left = 20;
  if (!icon_.isEmpty()) {
    platform::ui::paintMaterialIcon(painter, QRectF(left, (height() - 22) / 2.0, 22, 22), icon_.toStdString(),
                                    isEnabled() ? colors.accent : colors.accent, 22);
    left += 34;
  }
  double right = width() - 20;
  if (checked_) {
    platform::ui::paintMaterialIcon(painter, QRectF(right - 20, (height() - 20) / 2.0, 20, 20), "check",
                                    colors.accent, 20);
    right -= 28;
  }
  if (!trailing_.isEmpty()) {
    QFont font = theme.font(1.0, 500);
    painter.setFont(font);
    painter.setPen(colors.dimText);
    const int w = QFontMetrics(font).horizontalAdvance(trailing_);
    painter.drawText(QRectF(right - w, 0, w, height()), Qt::AlignVCenter | Qt::AlignRight, trailing_);
    right -= w + 12;
  }
  const QFont titleFont = theme.font(isEnabled() ? 1.0 : 1.15, isEnabled() ? 600 : 700);
  const QFontMetrics titleMetrics(titleFont);
  const double titleHeight = titleMetrics.height();
  // The 2 px gap is counted in the subtitle's height, so that `top` centres the two lines as one
  // block: at 58 px with a 20 px title and a 16 px subtitle it is 10.
  const double subtitleHeight = subtitle_.isEmpty() ? 0 : QFontMetrics(theme.font(0.85)).height() + 2;
  const double top = (height() - titleHeight - subtitleHeight) / 2;
  painter.setFont(titleFont);
  painter.setPen(colors.text);
  painter.drawText(QRectF(left, top, right - left, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   titleMetrics.elidedText(title_, Qt::ElideRight, static_cast<int>(right - left)));
  if (!subtitle_.isEmpty()) {
    painter.setFont(theme.font(0.85));
    painter.setPen(colors.dimText);
    painter.drawText(QRectF(left, top + titleHeight + 2, right - left, subtitleHeight), Qt::AlignLeft | Qt::AlignTop,
                     subtitle_);
  }
}

std::optional<QString> eclipseMaximumDateText(TimelapseTab& tab, const QWidget* context, bool lunar) {
  // The date shown is that of the eclipse's maximum, not of the window's start. No eclipse found
  // gives none, which the preset row shows as a dash.
  const std::optional<EclipseWindow> eclipse = findEclipseWindow(tab.state(), tab.inputs(), lunar);
  if (!eclipse) return std::nullopt;
  return qText(common::formatDisplayDate(formatOf(context), eclipse->maximum));
}

TimelapsePresetRowValues buildPresetRow(TimelapseTab& tab, const QWidget* context, TimelapsePreset preset,
                                        const std::map<TimelapsePreset, std::optional<QString>>& eclipseDates) {
  TimelapsePlannerState& state = tab.state();
  const TimelapsePlanningInputs inputs = tab.inputs();
  TimelapsePresetRowValues row;
  row.preset = preset;
  row.label = common::viewMessage(context, timelapsePresetLabelKey(preset).key);
  row.selected = preset == state.preset;
  // Only the selected preset can carry the user's own edges, so it shows the effective window; the
  // others show the default they would start with.
  const std::optional<common::TimeWindow> window =
      row.selected ? effectiveTimelapseWindow(state, inputs) : defaultTimelapseWindow(state, inputs, preset);
  const bool days = timelapseShootScale(preset) == ShootScale::days;
  std::optional<DateTime> end;
  // The normalised end is used for the times, the strip and the length alike, so the three agree.
  // `end` is set exactly when `window` is, which is why the places below may read *end after
  // testing the window.
  if (window) end = normaliseWindowEnd(window->start, window->end, days);
  row.available = window.has_value();
  // This comes before the window test, so an eclipse row shows the date of its maximum whether or
  // not it has a window. A preset missing from the map and one stored without a date both give the
  // dash.
  if (isEclipseTimelapsePreset(preset)) {
    const auto found = eclipseDates.find(preset);
    row.timeText = found != eclipseDates.end() && found->second ? *found->second : kDash;
  } else if (!window) {
    row.timeText = kDash;
  } else if (days) {
    row.timeText = shortMonthDay(context, window->start) + QStringLiteral("–") + shortMonthDay(context, *end);
  } else {
    row.timeText = clockText(context, window->start) + QStringLiteral("–") + clockText(context, *end);
  }
  row.showStrip = timelapsePresetHasBand(preset) || isCoreTimelapsePreset(preset);
  if (row.showStrip && window) row.stripWindow = {clockDayFraction(window->start), clockDayFraction(*end)};
  if (window) {
    if (days) {
      // The count includes both end days: a window from the 1st to the 7th spans a difference of 6
      // and reads as 7 days.
      row.note = common::viewMessage(context, "md_days",
                                     {{"count", static_cast<std::int64_t>(calendarDaysBetween(window->start, *end) + 1)}});
    } else if (row.showStrip) {
      row.note = windowLengthText(context, end->difference(window->start));
    }
  } else if (row.showStrip || isEclipseTimelapsePreset(preset)) {
    // Without a window the note gives the reason instead of a length, for eclipses and presets
    // with a strip. Other presets without a window show the dash and no note.
    row.note = common::viewMessage(context, timelapseUnavailableTextKey(preset));
  }
  return row;
}

TimelapsePresetSheetBody::TimelapsePresetSheetBody(TimelapseTab& tab, const QWidget* textContext,
                                                   std::map<TimelapsePreset, std::optional<QString>> eclipseDates,
                                                   std::vector<common::GradientStop> gradient, QWidget* parent)
    : QWidget(parent), tab_(&tab), texts_(textContext), eclipseDates_(std::move(eclipseDates)),
      gradient_(std::move(gradient)) {
  setObjectName("timelapsePresetSheet");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 16);
  column->setSpacing(0);
  const DateTime planning = tab.inputs().planning;
  column->addWidget(new TimelapsePresetHeader(common::viewMessage(texts_, "tl_preset_sheet_title"),
                                          qText(common::formatDisplayDate(formatOf(texts_), planning)), this));
  // The rows scroll under the header within the sheet's height.
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* rowsHost = new QWidget;
  rowsHost->setAutoFillBackground(false);
  rows_ = new QVBoxLayout(rowsHost);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(4);
  rows_->setSizeConstraint(QLayout::SetMinAndMaxSize);
  scroll->setWidget(rowsHost);
  scroll->viewport()->setAutoFillBackground(false);
  column->addWidget(scroll, 1);
  // Comes last because it fills rows_, which has to exist and belong to the scroll area's widget
  // by now.
  rebuild();
}

// Null for a preset with no row. The pointer is good until the next rebuild, which replaces the
// rows.
QWidget* TimelapsePresetSheetBody::rowOf(TimelapsePreset preset) const {
  const auto found = rowWidgets_.find(preset);
  return found == rowWidgets_.end() ? nullptr : found->second;
}

void TimelapsePresetSheetBody::rebuild() {
  // A queued rebuild can arrive after the tab or the widget that supplies the texts has gone; the
  // old rows then stay as they are.
  if (!tab_ || !texts_) return;
  QWidget* host = rows_->parentWidget();
  // takeAt hands the layout item over to the caller, and deleting the item does not delete its
  // widget, so both are released here. The widgets go through deleteLater, which leaves them valid
  // until control is back in the event loop.
  while (QLayoutItem* item = rows_->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  rowWidgets_.clear();
  const Theme& theme = Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  for (TimelapsePreset preset : kTimelapsePresets) {
    if (preset == TimelapsePreset::multiDay) rows_->addWidget(divider(host, 8));
    const TimelapsePresetRowValues values = buildPresetRow(*tab_, texts_, preset, eclipseDates_);
    auto* row = new QWidget(host);
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->setObjectName(QString::fromUtf8(timelapsePresetName(preset).data(), timelapsePresetName(preset).size()));
    auto* rowColumn = new QVBoxLayout(row);
    rowColumn->setContentsMargins(12, 4, 12, 8);
    rowColumn->setSpacing(6);
    auto* heading = new TimelapseSheetRow({}, values.label, {}, values.timeText, values.selected, row);
    heading->setObjectName("presetHeading");
    QPointer<TimelapsePresetSheetBody> self(this);
    // A tap on the heading leaves the state alone and closes the sheet with the preset's name;
    // showPresetSheet turns the name back into a preset and applies it. Taps in the editor below
    // change values and keep the sheet open.
    connect(heading, &QAbstractButton::clicked, this, [self, preset] {
      if (self) closeSheetOf(self, std::string(timelapsePresetName(preset)));
    });
    rowColumn->addWidget(heading);
    if (values.showStrip) {
      const QColor stripColor = values.selected ? colors.accent : [&] {
        QColor c = colors.text;
        c.setAlphaF(0.8);
        return c;
      }();
      std::optional<map::DayFractionWindow> window;
      // Without a window the strip still shows the day's gradient, and the painter is told through
      // the next argument that the preset is unavailable.
      if (values.stripWindow) window = map::DayFractionWindow{values.stripWindow->first, values.stripWindow->second};
      auto* strip = new DayStripView(map::EventDayBarPainter{dayBarGradient(gradient_), window, !values.available,
                                                             stripColor},
                                     row);
      strip->setObjectName("dayStrip");
      rowColumn->addWidget(strip);
    }
    QWidget* editor = presetEditor(*tab_, this, texts_, preset, row);
    if (editor || values.note) {
      auto* footer = new QHBoxLayout;
      footer->setSpacing(8);
      if (editor) footer->addWidget(editor, 1);
      if (values.note) {
        auto* note = new QLabel(*values.note, row);
        note->setObjectName("presetNote");
        note->setFont(theme.font(0.85));
        QPalette palette = note->palette();
        palette.setColor(QPalette::WindowText, colors.dimText);
        note->setPalette(palette);
        note->setWordWrap(true);
        // The editor takes the spare width when there is one; a note on its own gets the stretch
        // instead, so that it can use the full row before it wraps.
        footer->addWidget(note, editor ? 0 : 1, Qt::AlignRight | Qt::AlignVCenter);
      }
      rowColumn->addLayout(footer);
    }
    rows_->addWidget(row);
    rowWidgets_[preset] = row;
  }
}

void showPresetSheet(TimelapseTab& tab, QWidget* context) {
  // The eclipse dates and the gradient are worked out once, before the sheet opens. The body keeps
  // them and reuses them in each rebuild, so a step of an angle does not search for eclipses
  // again.
  std::map<TimelapsePreset, std::optional<QString>> dates{
      {TimelapsePreset::lunarEclipse, eclipseMaximumDateText(tab, context, true)},
      {TimelapsePreset::solarEclipse, eclipseMaximumDateText(tab, context, false)}};
  std::vector<common::GradientStop> gradient;
  try {
    gradient = common::daySkyGradient(*tab.inputs().timeline);
  } catch (const std::logic_error& error) {
    platform::logLine(std::string("timelapse: day gradient: ") + error.what());
  }
  // Remembered before the sheet opens, since the shadow chips change the state while it is up.
  const LunarEclipseShadow before = tab.state().lunarShadow;
  common::widgets::AppModalSheetOptions options;
  options.scrollControlled = true;
  options.shape = platform::ui::CornerRadii::top(18);
  // Caps the sheet at 72 % of the window, 720 px in a window 1000 px high; the rows scroll within
  // that.
  if (context->window()) options.maxHeight = static_cast<int>(context->window()->height() * 0.72);
  // The lambda captures nothing and receives all it needs as parameters. Parameters are copied
  // into the coroutine's frame and last until it ends, whereas captures would live in the
  // temporary lambda, which is gone after the first suspension. The other detached coroutines here
  // follow the same rule, and new values should be passed the same way.
  platform::runDetached([](QPointer<TimelapseTab> tab, QPointer<QWidget> context,
                           std::map<TimelapsePreset, std::optional<QString>> dates,
                           std::vector<common::GradientStop> gradient, LunarEclipseShadow before,
                           common::widgets::AppModalSheetOptions options) -> QCoro::Task<> {
    auto sheet = common::widgets::showAppModalSheet(
        [tab, context, dates, gradient]() -> QWidget* {
          return new TimelapsePresetSheetBody(*tab, context, dates, gradient);
        },
        context, std::move(options));
    const nlohmann::json result = co_await std::move(sheet);
    // The wait lasts as long as the sheet is open, so the tab and the context are tested again
    // before the result is used.
    if (!tab || !context) co_return;
    // A sheet that was closed without a choice gives a result that is not a string, and this
    // becomes none, like a name that matches no preset.
    const std::optional<TimelapsePreset> chosen =
        result.is_string() ? timelapsePresetFromName(result.get<std::string>()) : std::nullopt;
    if (chosen) {
      tab->applyChange([&](TimelapsePlannerState& state) { chooseTimelapsePreset(state, *chosen); });
    } else if (tab->state().lunarShadow != before) {
      tab->rebuildAndSave();
    }
  }(&tab, context, std::move(dates), std::move(gradient), before, std::move(options)));
}

QWidget* buildEdgeTimeSheetBody(TimelapseTab& tab, const QWidget* context, bool isStart) {
  auto* body = new QWidget;
  const TimelapsePlanningInputs inputs = tab.inputs();
  const std::optional<DateTime> edge =
      isStart ? timelapseWindowStart(tab.state(), inputs) : timelapseWindowEnd(tab.state(), inputs);
  const DateTime planning = inputs.planning;
  const QString edgeWord = common::viewMessage(context, isStart ? "tl_edge_starting" : "tl_edge_ending");
  QVBoxLayout* column =
      sheetColumn(body, "schedule", common::viewMessage(context, isStart ? "tl_time_starting" : "tl_time_ending"));
  QPointer<TimelapseTab> guard(&tab);
  // With no window there is no edge to copy to the planning time, so that row is left out; the
  // opposite row below is offered in both cases.
  if (edge) {
    auto* row = new TimelapseSheetRow({}, common::viewMessage(context, "tl_set_box_as_app", {{"edge", edgeWord.toStdString()}}),
                                      {}, clockText(context, *edge), false, body);
    row->setObjectName("setBoxAsApp");
    QObject::connect(row, &QAbstractButton::clicked, body, [body, instant = *edge] {
      closeSheetOf(body);
      // The edge is an instant, and the planning time is set as wall-clock time in the selected
      // time zone, hence the conversion.
      common::setPlanningTime(platform::toSelectedTimeZoneWallClock(instant));
    });
    column->addWidget(row);
  }
  auto* row = new TimelapseSheetRow({}, common::viewMessage(context, "tl_set_app_as_box", {{"edge", edgeWord.toStdString()}}),
                                    {}, clockText(context, planning), false, body);
  row->setObjectName("setAppAsBox");
  QObject::connect(row, &QAbstractButton::clicked, body, [body, guard, isStart, planning] {
    closeSheetOf(body);
    if (!guard) return;
    // Sets just the edge this sheet was opened for and leaves the other as it was. The value is
    // the planning time from when the body was built, the same one the row displays.
    guard->applyChange([&](TimelapsePlannerState& state) {
      (isStart ? state.customStart : state.customEnd) = planning;
    });
  });
  column->addWidget(row);
  return body;
}

void showEdgeTimeSheet(TimelapseTab& tab, QWidget* context, bool isStart) {
  common::widgets::AppModalSheetOptions options;
  options.shape = platform::ui::CornerRadii::top(20);
  platform::runDetached([](QPointer<TimelapseTab> tab, QPointer<QWidget> context, bool isStart,
                           common::widgets::AppModalSheetOptions options) -> QCoro::Task<> {
    auto sheet = common::widgets::showAppModalSheet(
        [tab, context, isStart]() -> QWidget* { return buildEdgeTimeSheetBody(*tab, context, isStart); }, context,
        std::move(options));
    // The result is not used, since the tapped row has already made its change.
    co_await std::move(sheet);
  }(&tab, context, isStart, std::move(options)));
}

QWidget* buildMultiDayDateSheetBody(TimelapseTab& tab, const QWidget* context, bool isStart) {
  auto* body = new QWidget;
  const TimelapsePlanningInputs inputs = tab.inputs();
  const std::optional<DateTime> edge =
      isStart ? timelapseWindowStart(tab.state(), inputs) : timelapseWindowEnd(tab.state(), inputs);
  const DateTime planning = inputs.planning;
  QVBoxLayout* column =
      sheetColumn(body, "calendar_today", common::viewMessage(context, isStart ? "text_start" : "text_end"));
  QPointer<TimelapseTab> guard(&tab);
  // Shared by the rows below. Each keeps its own copy with the guarded tab, so it can still be
  // called after the sheet has closed, and it does nothing once the tab is gone.
  const auto setEdge = [guard, isStart](const DateTime& date) {
    if (!guard) return;
    guard->applyChange([&](TimelapsePlannerState& state) { setMultiDayEdge(state, date, isStart); });
  };
  const QString planningDate = qText(common::formatDisplayDate(formatOf(context), planning));
  auto* fromApp = new TimelapseSheetRow(
      {}, common::viewMessage(context, "shoot_date_from_app", {{"date", planningDate.toStdString()}}), {}, {}, false, body);
  fromApp->setObjectName("dateFromApp");
  QObject::connect(fromApp, &QAbstractButton::clicked, body, [body, setEdge, planning] {
    closeSheetOf(body);
    setEdge(planning);
  });
  column->addWidget(fromApp);
  auto* pick = new TimelapseSheetRow(
      {}, common::viewMessage(context, "shoot_key_frame_pick"),
      edge ? qText(common::formatDisplayDate(formatOf(context), *edge)) : QString(), {}, false, body);
  pick->setObjectName("pickDate");
  // The picker opens on the current edge, or on the planning date while there is none.
  const DateTime initial = edge.value_or(planning);
  QObject::connect(pick, &QAbstractButton::clicked, body, [body, setEdge, initial] {
    // The date picker has to be awaited, so the click starts a coroutine of its own, and the sheet
    // stays open beneath the picker in the meantime.
    platform::runDetached([](QPointer<QWidget> sheet, decltype(setEdge) setEdge, DateTime initial) -> QCoro::Task<> {
      const QDate day(static_cast<int>(initial.year()), initial.month(), initial.day());
      // The range is centred on the year of the opening date: for a day in 2030 it runs from 1
      // January 2025 to 1 January 2035.
      auto picker = common::widgets::showDatePickerDialog(sheet, day, QDate(day.year() - 5, 1, 1),
                                                          QDate(day.year() + 5, 1, 1));
      const std::optional<QDate> picked = co_await std::move(picker);
      if (!sheet) co_return;
      // The sheet closes even when the picker was cancelled; in that case the edge is left
      // unchanged.
      closeSheetOf(sheet);
      if (picked) setEdge(DateTime::local(picked->year(), picked->month(), picked->day()));
    }(body, setEdge, initial));
  });
  column->addWidget(pick);
  // Fixed lengths make sense for the end edge alone, as they are counted from the start.
  if (!isStart) {
    column->addWidget(divider(body, 8));
    // The row whose length equals the current count gets the check mark. A window of 10 days
    // matches none of the lengths, so no row is checked.
    const int current = multiDayCount(timelapseWindowStart(tab.state(), inputs), edge);
    // Without a window the lengths count from the planning time, so the rows work before a start
    // is known.
    const DateTime from = timelapseWindowStart(tab.state(), inputs).value_or(planning);
    for (int days : {7, 15, 30, 90, 183, 365}) {
      auto* row = new TimelapseSheetRow({}, common::viewMessage(context, "md_days", {{"count", std::int64_t{days}}}), {},
                                        {}, days == current, body);
      row->setObjectName(QStringLiteral("days%1").arg(days));
      QObject::connect(row, &QAbstractButton::clicked, body, [body, setEdge, from, days] {
        closeSheetOf(body);
        setEdge(multiDayEndForCount(from, days));
      });
      column->addWidget(row);
    }
  }
  return body;
}

void showMultiDayDateSheet(TimelapseTab& tab, QWidget* context, bool isStart) {
  common::widgets::AppModalSheetOptions options;
  options.shape = platform::ui::CornerRadii::top(20);
  options.scrollControlled = true;
  platform::runDetached([](QPointer<TimelapseTab> tab, QPointer<QWidget> context, bool isStart,
                           common::widgets::AppModalSheetOptions options) -> QCoro::Task<> {
    auto sheet = common::widgets::showAppModalSheet(
        [tab, context, isStart]() -> QWidget* { return buildMultiDayDateSheetBody(*tab, context, isStart); },
        context, std::move(options));
    co_await std::move(sheet);
  }(&tab, context, isStart, std::move(options)));
}

QWidget* buildShootToolChooserBody(const QWidget* context, const std::vector<ShootTool>& tools) {
  auto* body = new QWidget;
  QVBoxLayout* column = sheetColumn(body, "movie_filter", common::viewMessage(context, "shoot_picker_title"));
  for (ShootTool tool : tools) {
    struct RowTexts {
      const char* key;
      const char* icon;
      const char* title;
      const char* subtitle;
    };
    // The last branch takes every tool that is neither a sequence nor a timelapse, so a further
    // tool would get the multi-day texts unless it is given a branch here.
    const RowTexts texts =
        tool == ShootTool::sequence
            ? RowTexts{"planning.timelapse.shoot.sequence", "timeline", "shoot_tool_sequence", "shoot_tool_sequence_desc"}
        : tool == ShootTool::timelapse
            ? RowTexts{"planning.timelapse.shoot.timelapse", "timelapse", "title_timelapse_calculator",
                       "shoot_tool_timelapse_desc"}
            : RowTexts{"planning.timelapse.shoot.multiday", "calendar_month", "title_multi_day_sequence",
                       "shoot_tool_multi_day_desc"};
    auto* row = new TimelapseSheetRow(texts.icon, common::viewMessage(context, texts.title),
                                      common::viewMessage(context, texts.subtitle), {}, false, body);
    row->setObjectName(texts.key);
    // The result has to be JSON, so the tool goes out by name and showShootModeSheet looks it up
    // again.
    QObject::connect(row, &QAbstractButton::clicked, body,
                     [body, tool] { closeSheetOf(body, toolName(tool).toStdString()); });
    column->addWidget(row);
  }
  return body;
}

QCoro::Task<std::optional<ShootTool>> showShootModeSheet(QWidget* context,
                                                                    std::vector<ShootTool> tools) {
  common::widgets::AppModalSheetOptions options;
  options.shape = platform::ui::CornerRadii::top(18);
  QPointer<QWidget> guard(context);
  auto sheet = common::widgets::showAppModalSheet(
      [guard, tools]() -> QWidget* { return buildShootToolChooserBody(guard, tools); }, context, std::move(options));
  const nlohmann::json result = co_await std::move(sheet);
  // From here on the code uses the result alone, so it does not matter whether `context` still
  // exists. A sheet dismissed without a choice ends here.
  if (!result.is_string()) co_return std::nullopt;
  co_return toolFromName(result.get<std::string>());
}

void chooseTimelapseShootTool(TimelapseTab& tab, QWidget* context) {
  const std::vector<ShootTool> tools = timelapseShootToolsFor(tab.state().preset);
  // A single tool leaves nothing to choose and is opened at once, without a sheet. An empty list
  // is not treated specially and would show a chooser with just its title.
  if (tools.size() == 1) {
    tab.openShootTool(tools.front());
    return;
  }
  platform::runDetached([](QPointer<TimelapseTab> tab, QPointer<QWidget> context,
                           std::vector<ShootTool> tools) -> QCoro::Task<> {
    auto chooser = showShootModeSheet(context, std::move(tools));
    const std::optional<ShootTool> tool = co_await std::move(chooser);
    // Nothing is opened if the chooser was dismissed, or if the tab or the context went away while
    // it was showing.
    if (tool && tab && context) tab->openShootTool(*tool);
  }(&tab, context, tools));
}

}  // namespace orvane::planning
