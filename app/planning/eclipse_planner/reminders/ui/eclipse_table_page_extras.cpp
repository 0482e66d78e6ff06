/*
 * Ties an exposure table page to its reminders, row drawings, exports and countdown dialog. The
 * install function fills the page's extension hooks with small functions that receive the page and
 * reach its extras object, a QObject child created on first use. Actions create the extras when
 * needed, while queries and closing only look for them, so asking about a page changes nothing.
 * The reminders, the disc columns and the below-horizon flag take the body's direction from the
 * same drawings, which follow the planning place. Exports instead work from a plan read off the
 * page at the moment a kind is chosen.
 */
#include "planning/eclipse_planner/reminders/ui/eclipse_table_page_extras.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_place.h"
#include "common/format/date_formatters.h"
#include "common/format/value_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/result_sheet.h"
#include "planning/eclipse_planner/eclipse_shot_list.h"
#include "planning/eclipse_planner/exports/core/eclipse_exposure_csv.h"
#include "planning/eclipse_planner/exports/eclipse_export_actions.h"
#include "planning/eclipse_planner/moon_texture.h"
#include "planning/eclipse_planner/reminders/solar_filter_label.h"
#include "planning/eclipse_planner/ui/choice_stepper_row.h"
#include "planning/eclipse_planner/ui/eclipse_exposure_row_view.h"
#include "planning/eclipse_planner/ui/eclipse_exposure_table_page.h"
#include "planning/eclipse_planner/ui/row_scroll_ease.h"
#include "planning/eclipse_planner/ui/planner_picker_sheet.h"
#include "planning/photo_calculators/camera/sensor_entries.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

constexpr double kDiscBox = 43.2;
// The box leaves (54 - 43.2) / 2 = 5.4 px free on either side.
constexpr int kDiscColumnWidth = 54;

// The current coordinates are read only once the home screen state exists. Before that the result
// is latitude 0, longitude 0, which callers cannot tell from a real place there.
std::pair<double, double> placeOrZero() {
  if (!common::isHomeScreenStateCreated()) return {0, 0};
  return {common::currentLatitude(), common::currentLongitude()};
}

// The reading of an instant in the display zone, as a date-time with those fields.
base::DateTime displayFields(std::int64_t ms) {
  // The zone's wall-clock fields are relabelled as UTC, so the result is a different instant
  // unless the offset is zero: 12:00 UTC in a zone two hours ahead comes back as 14:00 UTC. Use it
  // for formatting only, not for comparing or computing times.
  const base::ZonedDateTime z = platform::toSelectedTimeZone(base::DateTime::fromMillisecondsSinceEpoch(ms, true));
  return base::DateTime::utc(z.year(), z.month(), z.day(), z.hour(), z.minute(), z.second(), z.millisecond());
}

QString altitudeLabel(const QObject* context, double altitude) {
  return common::viewMessage(context, "comet_alt", {{"alt", csvFixedNumber(altitude, 1)}});
}

// The filter stepper of a solar eclipse's gear ("exp.solar_filter_id"): an id
// that is not in the list shows the first option, no filter.
QWidget* solarFilterPicker(QWidget* parent) {
  const auto messages = common::appLocalizationsOf(parent);
  const std::vector<ExposureFilter> options(kExposureFilters.begin(), kExposureFilters.end());
  const std::string& id = common::exposureSettings().solarFilterId.value();
  // front() needs a non-empty filter list. The first entry stays chosen when the loop finds no
  // match for the stored id.
  ExposureFilter current = options.front();
  for (const ExposureFilter& filter : options) {
    if (filter.id == id) current = filter;
  }
  // The callbacks take messages by copy, because the local variable is gone once the stepper has
  // been returned. Choosing an option stores only the filter's id; the next call to this function
  // looks the filter up again from it.
  auto* stepper = makeChoiceStepperRow<ExposureFilter>(
      parent, common::viewMessage(parent, "text_filter"), current, options,
      [messages](const ExposureFilter& filter) { return QString::fromStdString(solarFilterLabel(*messages, filter)); },
      [messages](const ExposureFilter& filter) {
        // The stop count under the names that do not say it; an ND name does.
        if (filter.ndStopNumber) return QString();
        return QString::fromStdString(messages->formatMessage(
            "eclipse_exposure_filter_stops", {{"n", common::formatNumberTrimmed(filter.stops)}}));
      },
      [](const ExposureFilter& filter) { common::setSolarFilterId(std::string(filter.id)); });
  stepper->setObjectName(QStringLiteral("eclipseSolarFilterPicker"));
  return stepper;
}

}  // namespace

// Passing the page as QObject parent does two jobs: the page deletes the extras with itself, and
// find() can discover them among its children.
EclipseTablePageExtras::EclipseTablePageExtras(EclipseExposureTablePage& page) : QObject(&page), page_(page) {
  setObjectName(QStringLiteral("eclipseTablePageExtras"));
  EclipseReminderServices services = appReminderServices(page.state());
  // Replaces the direction source of the app's services with this page's drawings, so the
  // reminders and the row pictures agree on where the body stands. The lambda calls drawings()
  // each time and therefore follows a moved place.
  services.bodyDirectionAt = [this](std::int64_t ms) {
    const RowBodyDirection direction = drawings().bodyAt(ms);
    return std::pair{direction.azimuth, direction.altitude};
  };
  // scrollToRow uses scrollEase_, which is set only after this statement, so the reminders must
  // not ask for a scroll while they are being constructed.
  reminders_ = std::make_unique<EclipseReminders>(
      page.state(), std::move(services),
      EclipseReminderView{[this] { page_.rebuild(); }, [this](int index) { return scrollToRow(index); }});
  // The list is looked up by object name when the ease asks for it instead of being kept as a
  // pointer, so a list replaced in a rebuild is still found. Renaming that scroll area breaks row
  // scrolling.
  scrollEase_ = std::make_unique<RowScrollEase>(
      [this] { return page_.findChild<QScrollArea*>(QStringLiteral("eclipseExposureTableList")); });
}

// Defined here and not in the header because RowScrollEase is only forward-declared there, and
// unique_ptr needs the complete type to delete it.
EclipseTablePageExtras::~EclipseTablePageExtras() = default;

// The returned reference is valid only until a later call sees another place and replaces the
// object, so callers fetch it afresh instead of storing it. Coordinates are compared exactly; the
// smallest change rebuilds the drawings.
EclipseRowDrawings& EclipseTablePageExtras::drawings() {
  const auto place = placeOrZero();
  if (!drawings_ || place != drawingsPlace_) {
    drawingsPlace_ = place;
    drawings_ = std::make_unique<EclipseRowDrawings>(page_.state().inputs().entry.family, place.first, place.second);
  }
  return *drawings_;
}

// Walks the direct children with dynamic_cast, since the class has no Q_OBJECT macro and Qt's own
// lookup by type could not tell it from other QObjects. Returns null when no extras have been
// made.
EclipseTablePageExtras* EclipseTablePageExtras::find(const EclipseExposureTablePage& page) {
  for (QObject* child : page.children()) {
    if (auto* extras = dynamic_cast<EclipseTablePageExtras*>(child)) return extras;
  }
  return nullptr;
}

EclipseTablePageExtras& EclipseTablePageExtras::of(EclipseExposureTablePage& page) {
  if (EclipseTablePageExtras* extras = find(page)) return *extras;
  // Not a leak: the constructor hands the new object to the page as its child.
  return *new EclipseTablePageExtras(page);
}

bool EclipseTablePageExtras::scrollToRow(int index) {
  const std::vector<QWidget*>& rows = page_.rowViews();
  // The negative test must come before the cast, which would turn -1 into a huge unsigned index.
  // With 5 built rows, indexes 0 to 4 pass and 5 answers false.
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return false;
  return scrollEase_->scrollTo(rows[static_cast<std::size_t>(index)]);
}

// Gathers the settings, rows and place as they are now into one value, so an export that runs on
// for a while does not read the page again for them.
EclipseExportPlan EclipseTablePageExtras::exportPlan() const {
  const EclipseExposureTableState& state = page_.state();
  const common::ExposureSettings& settings = common::exposureSettings();
  EclipseExportPlan plan;
  plan.family = state.solar() ? astro::EclipseFamily::solar : astro::EclipseFamily::lunar;
  plan.eclipseDateMs = state.inputs().entry.peakMs;
  plan.rows = state.visibleRows();
  // Computed from plan.rows, so the rows have to be filled in first.
  plan.changes = state.rowChangeFlags(plan.rows);
  plan.shots = buildShotTimeline(state);
  plan.bracketsOn = settings.bracketsOn.value();
  plan.bracketShots = settings.bracketShots.value();
  std::tie(plan.latitude, plan.longitude) = placeOrZero();
  return plan;
}

// Builds the finished strings at once, but leaves times, altitudes and brackets as callbacks that
// the card drawing calls with its own values. Those callbacks can run after the page has closed,
// which decides what each one captures.
ExposureCardTexts EclipseTablePageExtras::cardTexts() const {
  const EclipseExposureTableState& state = page_.state();
  const common::ExposureSettings& settings = common::exposureSettings();
  const QObject* context = &page_;
  const auto messages = common::appLocalizationsOf(context);
  const base::MessageLookup lookup = [messages](std::string_view key) { return messages->message(key); };
  const planning::EclipseEntry& entry = state.inputs().entry;
  // The title's date is that of the peak in the selected zone. A peak at 23:30 UTC shows the
  // following day in a zone two hours ahead.
  const base::ZonedDateTime date =
      platform::toSelectedTimeZone(base::DateTime::fromMillisecondsSinceEpoch(entry.peakMs, true));
  const QString separator = QStringLiteral("  ·  ");
  ExposureCardTexts texts;
  texts.title = common::viewMessage(context, "text_auto_shoot") + separator +
                QString::fromStdString(std::to_string(date.year())) +
                QStringLiteral("-%1-%2").arg(date.month(), 2, 10, QChar('0')).arg(date.day(), 2, 10, QChar('0')) +
                separator + QString::fromStdString(astro::eclipseTitle(lookup, entry.family, entry.kind));
  QStringList gear = {QStringLiteral("f/") + QString::fromStdString(common::formatNumberTrimmed(settings.aperture.value())),
                      QStringLiteral("ISO ") + QString::number(settings.iso.value()),
                      QString::fromStdString(common::formatNumberTrimmed(common::lensFocalLengthMm().value())) +
                          QStringLiteral("mm")};
  // The filter setting applies to the Sun only, so a lunar card's gear line ends with the focal
  // length.
  if (state.solar()) {
    gear << QString::fromStdString(solarFilterLabel(*messages, ndFilterById(settings.solarFilterId.value())));
  }
  texts.gearLine = gear.join(QStringLiteral("   ·   "));
  texts.evHead = QStringLiteral("EV");
  texts.shutterHead = common::viewMessage(context, "text_shutter");
  texts.apertureHead = common::viewMessage(context, "text_aperture");
  texts.isoHead = common::viewMessage(context, "text_iso");
  texts.footer = common::viewMessage(context, "eclipse_exposure_footer");
  const common::FormatContext format = common::formatContextOf(context);
  // Holds its own copy of the format context and so keeps working without the page.
  texts.timeText = [format](std::int64_t ms) {
    return QString::fromStdString(common::formatTimeWithSeconds(format, displayFields(ms)));
  };
  // The next two callbacks need the page's view tree to look up their messages. The guarded
  // pointer turns null when the page is deleted, and they then give an empty string.
  const QPointer<const QObject> page(context);
  texts.altitudeText = [page](double altitude) { return page ? altitudeLabel(page, altitude) : QString(); };
  texts.bracketPlanText = [page](const EclipseBracketSpec& bracket) {
    return page ? bracketPlanText(page, bracket) : QString();
  };
  return texts;
}

double EclipseTablePageExtras::frameMegabytes() const {
  const std::optional<common::CameraSensor>& camera = common::selectedCameraNotifier().value();
  // With no camera selected the estimate is asked for with a null sensor, so a size is still
  // returned.
  return estimateFileSizeMb(camera ? &*camera : nullptr, common::exposureSettings().captureFormat.value());
}

// Messages are looked up through `texts` because askCountdown creates the dialog without a parent,
// so the dialog has no view tree of its own yet.
CountdownDialog::CountdownDialog(const QObject* texts, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("eclipseCountdownDialog"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 20, 24, 16);
  auto* title = new QLabel(common::viewMessage(texts, "eclipse_exposure_reminder_tooltip"), this);
  title->setFont(theme.font(1.15, 700));
  column->addWidget(title);
  auto* text = new QLabel(common::viewMessage(texts, "eclipse_exposure_reminders_explain") + QStringLiteral(" ") +
                              common::viewMessage(texts, "eclipse_exposure_reminders_foreground_note"),
                          this);
  text->setObjectName(QStringLiteral("countdownExplanation"));
  text->setWordWrap(true);
  column->addWidget(text);
  auto* actions = new QHBoxLayout();
  auto* rehearse = new QPushButton(common::viewMessage(texts, "eclipse_exposure_reminder_rehearse"), this);
  rehearse->setObjectName(QStringLiteral("countdownRehearse"));
  auto* cancel = new QPushButton(common::viewMessage(texts, "action_cancel"), this);
  cancel->setObjectName(QStringLiteral("countdownCancel"));
  auto* start = new QPushButton(common::viewMessage(texts, "action_start"), this);
  start->setObjectName(QStringLiteral("countdownStart"));
  // The three buttons share one bool result: Rehearse closes with false, Start with true and
  // Cancel with no value. askCountdown decodes exactly this, so the two must change together.
  connect(rehearse, &QPushButton::clicked, this, [this] { common::closeSheetOrPop(this, false); });
  connect(cancel, &QPushButton::clicked, this, [this] { common::closeSheetOrPop(this); });
  connect(start, &QPushButton::clicked, this, [this] { common::closeSheetOrPop(this, true); });
  actions->addWidget(rehearse);
  actions->addStretch(1);
  actions->addWidget(cancel);
  actions->addWidget(start);
  column->addLayout(actions);
}

QCoro::Task<CountdownChoice> askCountdown(const QWidget* context) {
  auto asking = common::showResultSheet<bool>(context, [context] { return new CountdownDialog(context); });
  const std::optional<bool> answer = co_await asking;
  // An empty answer means the sheet was closed without a value, by Cancel or otherwise, and must
  // be tested before the bool is read.
  if (!answer) co_return CountdownChoice::cancel;
  co_return *answer ? CountdownChoice::start : CountdownChoice::rehearse;
}

// The altitude text and the below-horizon flag are fixed at construction, whereas paintEvent
// fetches the drawings anew on each paint.
EclipseRowDiscColumn::EclipseRowDiscColumn(EclipseTablePageExtras& extras, std::int64_t rowMs, bool belowHorizon,
                                           QWidget* parent)
    : QWidget(parent), extras_(extras), rowMs_(rowMs), belowHorizon_(belowHorizon) {
  setObjectName(QStringLiteral("eclipseRowDiscColumn"));
  altitude_ = altitudeLabel(&extras, extras.drawings().bodyAt(rowMs).altitude);
  // The box of 43.2, a gap of 1 and 8.8 for a line of 8 px text make 53; one spare pixel gives a
  // height of 54.
  setFixedSize(kDiscColumnWidth, static_cast<int>(std::ceil(kDiscBox + 1 + 8 * 1.1)) + 1);
  if (extras.drawings().family() == astro::EclipseFamily::lunar) {
    textureListener_ = moonTextureRevision().addListener([this] { update(); });
  }
}

QString EclipseRowDiscColumn::altitudeText() const { return altitude_; }

void EclipseRowDiscColumn::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  extras_.drawings().paint(painter, QRectF((width() - kDiscBox) / 2, 0, kDiscBox, kDiscBox), rowMs_);
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QFont font = platform::ui::Theme::of(this).font(1.0, 600);
  // Only the family and weight come from the theme. The size is pinned to the 8 px that the fixed
  // widget height was worked out for.
  font.setPixelSize(8);
  painter.setFont(font);
  painter.setPen(belowHorizon_ ? colors.statusBad : colors.dimText);
  // The text area begins at 44.2, just below the box, and has the remaining 9.8 px of height.
  painter.drawText(QRectF(0, kDiscBox + 1, width(), height() - kDiscBox - 1), Qt::AlignHCenter | Qt::AlignTop,
                   altitude_);
}

void installEclipseTablePageExtras() {
  EclipseExposureTablePageExtensions& extensions = eclipseExposureTablePageExtensions();
  extensions.toggleReminders = [](EclipseExposureTablePage& page) {
    // The question is asked from inside a coroutine, when the page may already be gone. A cleared
    // pointer then counts as Cancel instead of being passed on.
    const QPointer<const QWidget> context(&page);
    platform::runDetached(EclipseTablePageExtras::of(page).reminders().toggleReminders(
        [context]() -> QCoro::Task<CountdownChoice> {
          if (!context) co_return CountdownChoice::cancel;
          co_return co_await askCountdown(context);
        }));
  };
  // Uses find, as the page is const and a mere query should not create reminders; no extras means
  // none are on.
  extensions.remindersActive = [](const EclipseExposureTablePage& page) {
    EclipseTablePageExtras* extras = EclipseTablePageExtras::find(page);
    return extras != nullptr && extras->reminders().liveRemindersOn();
  };
  extensions.closing = [](EclipseExposureTablePage& page) {
    // A page that never needed extras closes without having them made first.
    if (EclipseTablePageExtras* extras = EclipseTablePageExtras::find(page)) extras->reminders().close();
  };
  extensions.showExportSheet = [](EclipseExposureTablePage& page) {
    // The choice arrives after this function has returned, so the page is held by a guarded
    // pointer and checked before use.
    QPointer<EclipseExposureTablePage> view(&page);
    platform::runDetached(showEclipseExportSheet(&page, [view](EclipseExportKind kind) {
      if (!view) return;
      EclipseTablePageExtras& extras = EclipseTablePageExtras::of(*view);
      switch (kind) {
        case EclipseExportKind::image: {
          // The cards keep the place they were started for, even when it moves.
          EclipseExportPlan plan = extras.exportPlan();
          // Must come before the plan is moved away below, since it reads the family and place
          // from it. Shared ownership lets the painting callback keep these drawings alive for the
          // whole export, independent of the page's own.
          auto drawings = std::make_shared<EclipseRowDrawings>(plan.family, plan.latitude, plan.longitude);
          platform::runDetached(exportExposureCards(
              view, std::move(plan), extras.cardTexts(),
              [drawings](QPainter& painter, const QRectF& box, std::int64_t ms) { drawings->paint(painter, box, ms); }));
          break;
        }
        case EclipseExportKind::readableCsv:
          // The flag tells the two exports apart: false writes the readable table, true the raw
          // exposure plan.
          platform::runDetached(exportExposureCsv(view, extras.exportPlan(), false));
          break;
        case EclipseExportKind::rawExposurePlan:
          platform::runDetached(exportExposureCsv(view, extras.exportPlan(), true));
          break;
        case EclipseExportKind::schedule:
          platform::runDetached(exportScheduleCsv(view, extras.exportPlan(), extras.frameMegabytes()));
          break;
      }
    }));
  };
  extensions.solarFilterPicker = [](EclipseExposureTablePage& page) { return solarFilterPicker(&page); };
  extensions.jumpToRow = [](EclipseExposureTablePage& page, const base::DateTime& rowTime) {
    EclipseTablePageExtras::of(page).reminders().jumpToRow(rowTime);
  };
  extensions.rowExpanded = [](const EclipseExposureTablePage& page, int index) {
    EclipseTablePageExtras* extras = EclipseTablePageExtras::find(page);
    return extras != nullptr && extras->reminders().expandedRows().contains(index);
  };
  extensions.toggleRowExpanded = [](EclipseExposureTablePage& page, int index) {
    EclipseTablePageExtras::of(page).reminders().toggleRowExpanded(index);
  };
  extensions.rowDiscColumn = [](EclipseExposureTablePage& page, const EclipseExposureRow& row) -> QWidget* {
    if (!common::isHomeScreenStateCreated()) return nullptr;  // no place known
    EclipseTablePageExtras& extras = EclipseTablePageExtras::of(page);
    const std::int64_t ms = row.time.millisecondsSinceEpoch();
    // An altitude of exactly 0 counts as below the horizon. The column comes back without a parent
    // for the page to place, and it keeps a reference to the extras, so it must not be painted
    // after they are gone.
    return new EclipseRowDiscColumn(extras, ms, extras.drawings().bodyAt(ms).altitude <= 0);
  };
}

}  // namespace orvane::planning
