/*
 * Computes sun or moon positions at even steps through a shooting window and offers them as a
 * table or as compact pills, to the preview, to the host and to the Auto Shoot button. A change of
 * body, interval, key frame, planning time or place leads to rebuild(), which derives window_ and
 * then steps_ before it updates widgets and publishes. The widgets are made at the first show in
 * one of two layouts, so the pointers that belong to the other layout stay null. Pickers answer
 * later and reach the panel through weak pointers.
 */
#include "planning/sequencer/ui/sequence_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/format/date_formatters.h"
#include "common/format/value_formatters.h"
#include "common/l10n/locale_helpers.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/controls/view_text.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/dialogs/time_of_day_picker.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/draggable_sheet.h"
#include "common/widgets/sheets/value_picker.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "planning/exposure/core/hyperlapse_plan.h"
#include "planning/exposure/ui/interval_entry_sheet.h"
#include "planning/exposure/ui/tool_page_parts.h"
#include "planning/sequencer/core/sequence_interval_text.h"
#include "planning/sequencer/ui/auto_shoot_button_host.h"
#include "planning/sequencer/ui/schedule_auto_shoot_button.h"
#include "planning/sequencer/ui/preview_in_vr_button.h"
#include "planning/sequencer/ui/sequence_table_header.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

constexpr char kBodyKey[] = "body";
// Holds minutes, the unit of interval_ and intervalValues(); the entry sheet alone works in
// seconds.
constexpr char kIntervalKey[] = "interval";
// The table grows with its rows up to this number and scrolls beyond it.
constexpr int kVisibleRows = 8;
constexpr double kRowTextScale = 0.85;

l10n::cards::Messages texts(const QWidget* context) {
  return l10n::cards::Messages(*common::appLocalizationsOf(context));
}

QString intervalLabel(const QWidget* context) {
  return QString::fromStdString(l10n::viviz::Messages(*common::appMessagesOf(context)).textInterval());
}

QString q(const std::string& text) { return QString::fromStdString(text); }

ShootPreviewBody previewBody(SequenceBody body) {
  return body == SequenceBody::moon ? ShootPreviewBody::moon : ShootPreviewBody::sun;
}

// Whether two instants fall on one calendar day of the display zone.
bool sameDisplayDay(const base::DateTime& a, const base::DateTime& b) {
  // The display zone decides: 23:30 and 00:30 there are two days, though only an hour apart and
  // perhaps on one UTC date.
  const base::ZonedDateTime x = platform::toSelectedTimeZone(a);
  const base::ZonedDateTime y = platform::toSelectedTimeZone(b);
  return x.year() == y.year() && x.month() == y.month() && x.day() == y.day();
}

// All parameters are taken by value because the coroutine outlives the call that started it. The
// panel may be destroyed or hidden while the picker is open; the weak pointer and the visibility
// test then discard the answer.
QCoro::Task<> pickWithHost(QPointer<SequencePanel> panel, SequencePanelInputs::KeyFramePicker picker,
                           base::DateTime anchor) {
  const std::optional<base::DateTime> picked = co_await picker(anchor);
  if (picked && panel && panel->isVisible()) panel->changeKeyFrame(*picked);
}

QCoro::Task<> pickTimeOfDay(QPointer<SequencePanel> panel, base::DateTime anchor) {
  // The anchor's date is fixed before the picker opens, and the chosen hour and minute are put on
  // that date. With an anchor on the 14th at 21:40, choosing 02:15 gives the 14th at 02:15, not
  // the following night.
  const base::ZonedDateTime shown = platform::toSelectedTimeZone(anchor);
  const std::optional<QTime> picked = co_await common::showTimeOfDayPicker(panel, QTime(shown.hour(), shown.minute()));
  if (!picked || !panel || !panel->isVisible()) co_return;
  panel->changeKeyFrame(platform::toSelectedTimeZoneWallClock(base::WallClock{.year = shown.year(),
                                                                              .month = shown.month(),
                                                                              .day = shown.day(),
                                                                              .hour = picked->hour(),
                                                                              .minute = picked->minute()}));
}

}  // namespace

// The choices in minutes, from 0.5 (30 s) to 240 (4 h), in ascending order. The list is one static
// object, so the begin() and end() taken from separate calls in openIntervalEntry() belong to the
// same vector.
const std::vector<double>& SequencePanel::intervalValues() {
  static const std::vector<double> values{0.5, 1,  2,  2.5, 3,  4,  5,  6,  7,   8,   9,
                                          10,  12, 15, 18,  20, 30, 45, 60, 120, 180, 240};
  return values;
}

QWidget* buildSequenceCalculatorToolPage() { return new SequencePanel; }

SequencePanel::SequencePanel(SequencePanelInputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), keyFrame_(inputs_.initialKeyFrame) {
  setObjectName(QStringLiteral("sequencePanel"));
  prefs_.load();
  // Checked before the cast: only 0 and 1 are accepted as a body, and a stored value such as 2 or
  // -1 leaves body_ as initialised.
  if (const std::optional<std::int64_t> body = prefs_.getInt(kBodyKey); body && *body >= 0 && *body < 2) {
    body_ = static_cast<SequenceBody>(*body);
  }
  if (const std::optional<double> stored = prefs_.getDouble(kIntervalKey)) interval_ = *stored;
  // The negated test also replaces a stored NaN, so the window below is stepped by a positive
  // interval.
  if (!(interval_ > 0)) interval_ = kDefaultInterval;
  // A first window, so that window_ is set before any widget exists. rebuild() computes it again,
  // with the planning time rather than the present moment as the fallback start, and fills steps_.
  window_ = SequenceWindow::from(inputs_.start.value_or(base::DateTime::now()), inputs_.window, interval_, keyFrame_);
}

SequencePanel::~SequencePanel() = default;

void SequencePanel::showEvent(QShowEvent* event) {
  // Built when first shown: its messages come from the view tree it joins.
  if (!built_) {
    // Set before build(), because build() ends with rebuild(), which stops short of the widgets
    // while this is false.
    built_ = true;
    build();
  }
  QWidget::showEvent(event);
}

// Shows at most two neighbouring units, the larger first, and leaves out a smaller one that is
// zero. Parts of 1 h and 30 min give both, 2 h and 0 min give the hours alone; once there are
// hours, seconds are not shown.
QString SequencePanel::intervalText(double minutes) const {
  const l10n::cards::Messages t = texts(this);
  const IntervalParts parts = intervalParts(minutes);
  if (parts.hours > 0) {
    const QString hours = q(t.seqHours(parts.hours));
    return parts.minutes == 0 ? hours : hours + ' ' + q(t.seqMinutes(parts.minutes));
  }
  if (parts.minutes == 0) return q(t.seqSeconds(parts.seconds));
  const QString whole = q(t.seqMinutes(parts.minutes));
  return parts.seconds == 0 ? whole : whole + ' ' + q(t.seqSeconds(parts.seconds));
}

QString SequencePanel::stepTimeText(const base::DateTime& time, bool withDate) const {
  const base::ZonedDateTime shown = platform::toSelectedTimeZone(time);
  // Both numbers are padded to two digits, so five past seven reads 07:05.
  const QString clock =
      QStringLiteral("%1:%2").arg(shown.hour(), 2, 10, QLatin1Char('0')).arg(shown.minute(), 2, 10, QLatin1Char('0'));
  if (!withDate) return clock;
  // Carries the year, month and day as read in the display zone, which near midnight can differ
  // from the instant's own UTC date.
  const base::DateTime day = base::DateTime::utc(shown.year(), shown.month(), shown.day());
  return q(common::shortMonthDayLabel(*common::appLocalizationsOf(this), day)) + ' ' + clock;
}

// Collects the children in display order, wraps them in the section card, then starts listening.
// The closing rebuild() gives the pills and the tile their texts, so it has to come after the
// layout is built.
void SequencePanel::build() {
  const l10n::cards::Messages t = texts(this);
  std::vector<QWidget*> children;
  auto* bodyPicker = new common::SegmentedPicker<SequenceBody>(
      body_, {SequenceBody::sun, SequenceBody::moon},
      [t](const SequenceBody& body) { return q(body == SequenceBody::sun ? t.bodySun() : t.bodyMoon()); },
      [this](const SequenceBody& body) { changeBody(body); }, this);
  bodyPicker->setObjectName(QStringLiteral("sequenceBodyPicker"));
  children.push_back(bodyPicker);
  children.push_back(gap(10, this));
  if (inputs_.compact) {
    buildCompact(children);
  } else {
    buildStandalone(children);
  }
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  QWidget* card = common::buildSectionCard(children,
                                           {.title = q(t.titleSequenceCalculator()),
                                            .infoText = q(t.infoSequenceCalculatorBody()),
                                            .headerShown = !inputs_.compact,
                                            .inCard = !inputs_.compact,
                                            .icon = "timeline"},
                                           this);
  if (inputs_.compact) card->setContentsMargins(8, 8, 8, 8);
  column->addWidget(card);
  column->addStretch(1);
  // The planning time and place move the steps.
  const auto follow = [this] { rebuild(); };
  // The callback captures the panel, so the listener handles are kept in the panel itself.
  listeners_.push_back(common::PlanningContext::instance().clock().addListener(follow));
  listeners_.push_back(common::PlanningContext::instance().place().addListener(follow));
  listeners_.push_back(common::LocationService::instance().addListener(follow));
  // The first computation of steps_, and the one that writes the labels left blank above.
  rebuild();
}

// The full layout: key frame row, interval picker, then the results. Widgets are only created
// here; their changing content is set by rebuild().
void SequencePanel::buildStandalone(std::vector<QWidget*>& children) {
  const l10n::cards::Messages t = texts(this);
  const common::TextStyle caption = common::captionTextStyle(this);
  auto* keyRow = new QWidget(this);
  keyRow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(keyRow);
  row->setContentsMargins(0, 0, 0, 0);
  QLabel* keyCaption = common::themedLabel(q(t.textKeyFrame()), keyRow, kRowTextScale, 400, caption.color, false);
  row->addWidget(keyCaption, 1);
  keyFramePill_ = new common::DropdownPill({.onTap = [this] { chooseKeyFrame(); }, .leadingIcon = "flag"}, keyRow);
  keyFramePill_->setObjectName(QStringLiteral("sequenceKeyFramePill"));
  row->addWidget(keyFramePill_);
  children.push_back(keyRow);

  common::ValuePickerParams<double> interval;
  interval.label = intervalLabel(this);
  interval.values = intervalValues();
  interval.value = interval_;
  interval.labelOf = [this](const double& minutes) { return intervalText(minutes); };
  // The custom entry shows and reads a bare number of minutes, such as 2.5, while the list shows
  // text with units. Format and parser have to keep to the same unit as interval.value.
  interval.customFormat = [](const double& minutes) { return q(formatTrimmedNumber(minutes)); };
  interval.customParse = [](const QString& text) { return parsePositiveNumber(text.trimmed().toStdString()); };
  interval.customStep = 0.1;
  interval.onChanged = [this](const double& minutes) { changeInterval(minutes); };
  interval.showTitle = true;
  intervalPicker_ = new common::ValuePicker<double>(std::move(interval), this);
  intervalPicker_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  intervalPicker_->setObjectName(QStringLiteral("sequenceIntervalPicker"));
  children.push_back(intervalPicker_);
  children.push_back(buildToolDivider(this));

  // Without a window the results are replaced by a notice, and shotsTile_, table_ and preview_
  // stay null. rebuild() tests shotsTile_ before it calls refreshTable(), so tile and table have
  // to be created together.
  if (!knowsWindow()) {
    QLabel* needs = common::themedLabel(q(t.seqNeedsWindow()), this, kRowTextScale, 400, caption.color);
    needs->setObjectName(QStringLiteral("sequenceNeedsWindow"));
    needs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    children.push_back(needs);
    return;
  }
  shotsTile_ = new common::ResultTile({.title = q(t.seqShots())}, this);
  shotsTile_->setObjectName(QStringLiteral("sequenceShotsTile"));
  children.push_back(shotsTile_);
  children.push_back(gap(10, this));
  QWidget* header = buildSequenceTableHeader(this);
  header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  children.push_back(header);
  table_ = new QScrollArea(this);
  table_->setObjectName(QStringLiteral("sequenceStepTable"));
  table_->setFrameShape(QFrame::NoFrame);
  table_->setWidgetResizable(true);
  table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The height is fixed because refreshTable() sets it from the number of rows.
  table_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The rows stand on the card itself.
  table_->viewport()->setAutoFillBackground(false);
  children.push_back(table_);
  children.push_back(gap(12, this));
  // The selection is produced at the press, from the steps of that moment. The button is a child
  // of the panel, so the captured pointer holds while the button exists.
  preview_ = new PreviewInVrButton(
      q(t.textPreviewInVr()), [this] { return previewSelection(); }, this);
  children.push_back(preview_);
}

// The embedded layout: each choice is a pill that opens its own picker or sheet, and the steps are
// reached through the shots pill instead of a table.
void SequencePanel::buildCompact(std::vector<QWidget*>& children) {
  const l10n::cards::Messages t = texts(this);
  const auto pill = [this](const char* name, std::string icon, std::function<void()> onTap) {
    auto* made =
        new common::DropdownPill({.onTap = std::move(onTap), .expand = true, .leadingIcon = std::move(icon)}, this);
    made->setObjectName(QString::fromLatin1(name));
    return made;
  };
  // The pills start without a label; rebuild() writes the current key frame, interval and number
  // of shots into them.
  keyFramePill_ = pill("sequenceKeyFramePill", "flag", [this] { chooseKeyFrame(); });
  children.push_back(keyFramePill_);
  children.push_back(gap(8, this));
  intervalPill_ = pill("sequenceIntervalPill", "timer", [this] { openIntervalEntry(); });
  children.push_back(intervalPill_);
  children.push_back(gap(8, this));
  shotsPill_ = pill("sequenceShotsPill", "burst_mode", [this] { openStepList(); });
  shotsPill_->setToolTip(q(t.mdShowList()));
  children.push_back(shotsPill_);
  if (knowsWindow()) {
    children.push_back(gap(10, this));
    // Holds the place for the Auto Shoot button. The button is added by the first rebuild(), which
    // takes a non-null slot as the sign that this layout wants one.
    autoShootSlot_ = new QWidget(this);
    autoShootSlot_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* slot = new QVBoxLayout(autoShootSlot_);
    slot->setContentsMargins(0, 0, 0, 0);
    children.push_back(autoShootSlot_);
  } else {
    const common::TextStyle caption = common::captionTextStyle(this);
    QLabel* needs = common::themedLabel(q(t.seqNeedsWindow()), this, kRowTextScale, 400, caption.color);
    needs->setObjectName(QStringLiteral("sequenceNeedsWindow"));
    needs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    children.push_back(needs);
  }
}

QString SequencePanel::keyFramePillText() const {
  // The date is added only when the window spans two display days: 20:00 to 23:00 shows the time
  // alone, 22:00 to 03:00 shows the date too.
  QString text = stepTimeText(window_.anchor, !sameDisplayDay(window_.start, window_.end));
  // The host's label describes the key frame it supplied, so it goes once another time has been
  // chosen and returns if the same instant is chosen again.
  if (inputs_.keyFrameLabel && keyFrame_ == inputs_.initialKeyFrame)
    text += QStringLiteral(" · ") + *inputs_.keyFrameLabel;
  // The compact pill has no caption beside it, so it carries its own.
  if (inputs_.compact) text = q(texts(this).textKeyFrame()) + ' ' + text;
  return text;
}

// The single path by which a change takes effect. The order matters: the steps need the window,
// and the labels, the Auto Shoot plan and the published change read both.
void SequencePanel::rebuild() {
  // The planning time counts only when the host gave no start; with one given, a change of the
  // clock leaves the window where it is.
  const base::DateTime start = inputs_.start.value_or(common::PlanningContext::instance().currentPlanningTime());
  window_ = SequenceWindow::from(start, inputs_.window, interval_, keyFrame_);
  steps_ = sequenceSteps(body_, window_.stepTimes(), common::currentLatitude(), common::currentLongitude());
  // Before the first show the window and steps are current, but there are no widgets to update and
  // nothing is published.
  if (!built_) return;
  const l10n::cards::Messages t = texts(this);
  keyFramePill_->setLabel(keyFramePillText());
  const QString count = QString::number(steps_.size());
  if (inputs_.compact) {
    intervalPill_->setLabel(intervalLabel(this) + ' ' + intervalText(interval_));
    shotsPill_->setLabel(q(t.seqShots()) + ' ' + count);
  } else if (shotsTile_ != nullptr) {
    // The parameters are replaced as a whole, so the title is read back from the tile and passed
    // on.
    shotsTile_->setParams({.title = shotsTile_->params().title,
                           .value = count,
                           .valueColour = platform::ui::Theme::of(this).colors().accent});
    refreshTable();
  }
  if (autoShootSlot_ != nullptr) rebuildAutoShoot();
  publish();
}

void SequencePanel::rebuildAutoShoot() {
  // The button takes the plan's last frame when it is built: a new sequence builds it again.
  if (autoShoot_ != nullptr) {
    autoShoot_->rebuild();
    return;
  }
  // Made once and rebuilt afterwards. The schedule function holds the panel weakly and answers
  // none when the panel is gone, so a late call does not touch a destroyed object.
  autoShoot_ = scheduleAutoShootButtonHost(
      [panel = QPointer<SequencePanel>(this)]() -> std::optional<ShootScheduleRequest> {
        return panel ? panel->autoShootPlan() : std::nullopt;
      },
      autoShootSlot_);
  autoShootSlot_->layout()->addWidget(autoShoot_);
}

// Makes one table row, for the table as well as for the step list sheet. The index has to be below
// steps_.size().
QWidget* SequencePanel::buildStepRow(std::size_t index, QWidget* parent) const {
  const SequenceStep& step = steps_[index];
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  // The first row and each row that begins a new display day carry the date: of 23:50, 00:10 and
  // 00:30, the first two do. The index test comes first, so index - 1 is not evaluated for row 0.
  const bool withDate = index == 0 || !sameDisplayDay(steps_[index - 1].time, step.time);
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("sequenceStepRow"));
  // Rounded up so that a fractional height does not cut the text; refreshTable() rounds the same
  // way, so whole rows fill the table.
  row->setFixedHeight(static_cast<int>(std::ceil(sequenceRowHeight(this))));
  auto* cells = new QHBoxLayout(row);
  cells->setContentsMargins(0, 0, 0, 0);
  cells->setSpacing(0);
  const auto cell = [&](const QString& text, int parts, int weight, const QColor& colour, Qt::Alignment alignment) {
    QLabel* label = common::themedLabel(text, row, kRowTextScale, weight, colour, false);
    label->setAlignment(alignment | Qt::AlignVCenter);
    cells->addWidget(label, parts);
  };
  cell(stepTimeText(step.time, withDate), 4, 600, theme.colors().text, Qt::AlignLeft);
  cell(q(common::formatDegrees(step.azimuth)), 3, 400, theme.colors().text, Qt::AlignRight);
  // A step with the body below the horizon stays in the list, dimmed; an altitude of exactly 0
  // counts as above.
  cell(q(common::formatDegrees(step.altitude)), 3, 400,
       step.altitude >= 0 ? theme.colors().text : theme.colors().dimText, Qt::AlignRight);
  return row;
}

void SequencePanel::refreshTable() {
  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  for (std::size_t i = 0; i < steps_.size(); ++i) rows->addWidget(buildStepRow(i, list));
  rows->addStretch(1);
  list->setAutoFillBackground(false);
  // The scroll area takes ownership of the new list and deletes the one it held, so the previous
  // rows need no clearing.
  table_->setWidget(list);
  // Three steps give a table three rows high, twenty give one of eight rows with the rest reached
  // by scrolling.
  const auto shown = static_cast<int>(std::min<std::size_t>(steps_.size(), kVisibleRows));
  table_->setFixedHeight(shown * static_cast<int>(std::ceil(sequenceRowHeight(this))));
  table_->setVerticalScrollBarPolicy(steps_.size() > kVisibleRows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // A shorter table shrinks the card: every layout up to the panel lays out again.
  for (QWidget* w = table_->parentWidget(); w != nullptr && w != this; w = w->parentWidget()) {
    if (w->layout() != nullptr) w->layout()->invalidate();
    w->updateGeometry();
  }
}

// Tells the host about a new sequence, and only when it differs from the last one. The comparison
// is needed because rebuild() also runs for changes that leave the sequence as it was.
void SequencePanel::publish() {
  // Nothing is sent without a window or with fewer than two steps. The remembered signature stays
  // untouched then, so coming back to the same sequence does not send it again.
  if (!inputs_.onSequenceChanged || !knowsWindow() || steps_.size() < 2) return;
  std::vector<base::DateTime> times;
  times.reserve(steps_.size());
  for (const SequenceStep& step : steps_) times.push_back(step.time);
  // Made before `times` is moved into the change below, which leaves that vector without its
  // contents.
  std::string signature = sequenceSignature(body_, times, interval_);
  if (signature == lastSignature_) return;
  lastSignature_ = std::move(signature);
  SequenceChange change{
      .body = previewBody(body_), .anchor = window_.anchor, .interval = window_.interval, .times = std::move(times)};
  // After the frame that computed it, and only while the panel is still shown.
  QTimer::singleShot(0, this, [this, change = std::move(change)] {
    // Tested when the timer fires, not when it is set. The panel is the timer's context object, so
    // the call is dropped if the panel has been destroyed by then.
    if (isVisible() && inputs_.onSequenceChanged) inputs_.onSequenceChanged(change);
  });
}

void SequencePanel::changeBody(SequenceBody body) {
  body_ = body;
  // Stored as the enumerator's number, which the constructor accepts only as 0 or 1; reordering
  // the enumerators would change what a stored value means.
  prefs_.setInt(kBodyKey, static_cast<int>(body));
  rebuild();
}

// Takes minutes from both the picker and the entry sheet.
void SequencePanel::changeInterval(double minutes) {
  interval_ = minutes;
  prefs_.setDouble(kIntervalKey, minutes);
  // Null in the compact layout, where rebuild() updates the pill instead.
  if (intervalPicker_ != nullptr) intervalPicker_->setValue(minutes);
  rebuild();
}

// Unlike the body and the interval, the key frame is not written to the preferences and lasts only
// as long as the panel.
void SequencePanel::changeKeyFrame(std::optional<base::DateTime> keyFrame) {
  keyFrame_ = keyFrame;
  rebuild();
}

void SequencePanel::chooseKeyFrame() {
  const base::DateTime start = inputs_.start.value_or(common::PlanningContext::instance().currentPlanningTime());
  // The picker opens on the anchor that the present start, window and interval give, which also
  // covers the case of no key frame having been chosen.
  const base::DateTime anchor = SequenceWindow::from(start, inputs_.window, interval_, keyFrame_).anchor;
  // A host's own picker returns a full instant and may move to another day; the built-in one
  // changes only the time on the anchor's day.
  if (inputs_.keyFramePicker) {
    platform::runDetached(pickWithHost(QPointer<SequencePanel>(this), inputs_.keyFramePicker, anchor));
  } else {
    platform::runDetached(pickTimeOfDay(QPointer<SequencePanel>(this), anchor));
  }
}

void SequencePanel::openIntervalEntry() {
  std::vector<double> seconds;
  // The sheet works in seconds: 0.5 minutes becomes 30 and 240 becomes 14400.
  for (double minutes : intervalValues()) seconds.push_back(minutes * 60);
  // A custom interval is added and sorted in, so that the current value is among the choices: 7.5
  // minutes goes in as 450, between 420 and 480.
  if (std::find(intervalValues().begin(), intervalValues().end(), interval_) == intervalValues().end()) {
    seconds.push_back(interval_ * 60);
    std::sort(seconds.begin(), seconds.end());
  }
  const common::DurationUnitLabels units = common::durationUnitLabels(common::appLocalizationsOf(this)->localeName());
  showIntervalEntrySheet(this, {.valueLabel = [this](double s) { return intervalText(s / 60); },
                                .onChosen =
                                    [panel = QPointer<SequencePanel>(this)](double s) {
                                      // Seconds go back to minutes here. Zero and negative entries
                                      // are ignored, which keeps the interval positive as the
                                      // constructor does.
                                      if (panel && panel->isVisible() && s > 0) panel->changeInterval(s / 60);
                                    },
                                .values = std::move(seconds),
                                .title = intervalLabel(this),
                                .units = {{q(units.second), 1}, {q(units.minute), 60}, {q(units.hour), 3600}},
                                .current = interval_ * 60});
}

void SequencePanel::openStepList() {
  if (steps_.empty()) return;
  // The builder below is handed to the sheet and can run after this method has returned, so it
  // holds the panel weakly.
  const QPointer<SequencePanel> self(this);
  auto build = [self]() -> QWidget* {
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("sequenceStepList"));
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(16, 4, 16, 24);
    rows->setSpacing(0);
    rows->addWidget(buildSequenceTableHeader(self));
    // The rows are filled from the steps as they are when the list is built; a later rebuild()
    // does not alter rows already made.
    for (std::size_t i = 0; self && i < self->steps().size(); ++i) {
      QWidget* row = self->buildStepRow(i, list);
      row->setContentsMargins(0, 4, 0, 4);
      // Makes up for the 4 pixels of margin above and below, so the text keeps the height it has
      // in the table.
      row->setFixedHeight(row->height() + 8);
      rows->addWidget(row);
    }
    rows->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(list);
    auto* sheet = new common::DraggableSheet(scroll, {.initial = 0.72, .min = 0.35, .max = 0.92}, {});
    sheet->setObjectName(QStringLiteral("sequenceStepListSheet"));
    return sheet;
  };
  platform::runDetached(
      common::showAppModalSheet(std::move(build), this, {.routeName = "sequence.step_list", .scrollControlled = true}));
}

// Describes the sequence for the viewfinder, with the camera aimed at the key frame. Without at
// least two steps there is none, and a press on the preview button then does nothing.
std::optional<ShootToolSelection> SequencePanel::previewSelection() const {
  if (steps_.size() < 2) return std::nullopt;
  const base::DateTime first = steps_.front().time;
  const base::DateTime anchor = SequenceWindow::from(first, inputs_.window, interval_, keyFrame_).anchor;
  // Takes the first step at or after the anchor: with steps at 21:00, 21:10 and 21:20 and an
  // anchor at 21:10, the aim is the second. An anchor later than the last step falls back to the
  // first.
  const auto key = std::find_if(steps_.begin(), steps_.end(), [&](const SequenceStep& s) { return s.time >= anchor; });
  const SequenceStep& aim = key != steps_.end() ? *key : steps_.front();
  std::vector<base::DateTime> times;
  for (const SequenceStep& step : steps_) times.push_back(step.time);
  // The interval is handed over in seconds, so 10 minutes becomes 600, and the start and end are
  // the outermost steps rather than the bounds of the window.
  return ShootToolSelection{.start = first,
                            .end = steps_.back().time,
                            .tool = ShootToolSelection::Tool::sequence,
                            .body = previewBody(body_),
                            .spanSeconds = interval_ * 60,
                            .frameCount = static_cast<int>(steps_.size()),
                            .frameTimes = std::move(times),
                            .anchorTime = anchor,
                            .aimAzimuth = aim.azimuth,
                            .aimAltitude = aim.altitude,
                            .showDateLabels = false};
}

// Turns the steps into a schedule. One step is enough here, while previewSelection() asks for two.
std::optional<ShootScheduleRequest> SequencePanel::autoShootPlan() const {
  if (steps_.empty()) return std::nullopt;
  ShootScheduleRequest plan{.title = inputs_.planTitle.value_or(texts(this).titleSequenceCalculator()),
                            .interval = window_.interval,
                            .anchorTime = window_.anchor};
  // The planned times are the steps' own, in the same order, so the schedule matches the table row
  // by row.
  for (const SequenceStep& step : steps_) plan.plannedTimes.push_back(step.time);
  return plan;
}

}  // namespace orvane::planning
