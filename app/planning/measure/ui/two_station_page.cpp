/*
 * Lets the user describe two stations, each with a position, a bearing and an elevation angle, and
 * shows where the bearings cross and how high the subject is. Edits and chips write to a
 * TwoStationPageState, whose onChanged callback leads back to TwoStationPage::refresh(). That
 * updates the two station cards in place, because their fields may be in use, and builds the
 * result and history blocks anew. The views are made on the first show event, and until then
 * refresh() does nothing. From that show on, changes of the pins and of the eye height also cause
 * a refresh.
 */
#include "planning/measure/ui/two_station_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/format/coordinate_formatters.h"
#include "common/format/ephemeris_formats.h"
#include "common/format/length_formatters.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/controls/view_format_context.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "planning/measure/measure_aim_source.h"
#include "planning/measure/ui/measure_aim_sheet.h"
#include "planning/measure/ui/measure_history_list.h"
#include "planning/measure/ui/measure_result_tile.h"
#include "planning/measure/ui/measure_name_dialog.h"
#include "planning/measure/ui/measure_page_frame.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using common::viewMessage;

// A typed angle: none for an empty text, a number (a decimal comma taken as a
// point) or nothing readable.
struct TypedAngle {
  // Both members matter: readable without a value means an empty field, which clears the angle,
  // while unreadable text is to be ignored and leaves the station as it was.
  bool readable = true;
  std::optional<double> value;
};

TypedAngle readAngle(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return {};
  bool ok = false;
  const double value = QString(trimmed).replace(',', '.').toDouble(&ok);
  if (!ok || !std::isfinite(value)) return {.readable = false};
  return {.value = value};
}

// A whole number without decimals, else one decimal.
QString angleText(double value) {
  // 45.0 gives "45" and 45.27 gives "45.3"; 44.96 is not whole and gives "45.0". The text can
  // therefore differ from the value it stands for, which StationAngleRow::refresh() has to allow
  // for.
  return value == std::round(value) ? QString::number(static_cast<long long>(value)) : QString::number(value, 'f', 1);
}

QPushButton* chip(const QString& text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

QLabel* note(const QString& text, QWidget* parent, const char* name) {
  return buildMeasureNote(text, name, platform::ui::Theme::of(parent).colors().dimText, parent);
}

// A layout item does not own its widget, so both are freed here. The widget goes by deleteLater()
// because a click on a button inside the block can lead to this call, and that button must outlive
// its own signal. Widgets in a bare nested layout would not be reached, which is why the row of
// result buttons sits in a widget of its own.
void clearLayout(QVBoxLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
}

// An angle field with its label and the unit "°".
QLineEdit* angleField(const QString& label, const char* name, QWidget* row, QHBoxLayout* line) {
  auto* caption = new QLabel(label, row);
  auto* field = new QLineEdit(row);
  field->setObjectName(name);
  field->setMaximumWidth(90);
  line->addWidget(caption);
  line->addWidget(field);
  line->addWidget(new QLabel(QStringLiteral("°"), row));
  return field;
}

// The aim sheet's reading reaches only a row still shown.
QCoro::Task<> aimStation(QPointer<StationAngleRow> row) {
  // The row is held by a QPointer in the coroutine's frame, so it turns null if the row is
  // destroyed while the sheet is open. It must be tested again after the wait; a sheet closed
  // without a reading changes nothing.
  const auto reading = co_await openMeasureAimSheet(row, std::nullopt);
  if (!row || !reading) co_return;
  row->applyAim(reading->bearing, reading->elevation);
}

}  // namespace

// --- StationAngleRow -------------------------------------------------------

StationAngleRow::StationAngleRow(TwoStationPageState& state, int index, QWidget* parent)
    : QWidget(parent), state_(state), index_(index) {
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(6);
  bearing_ = angleField(viewMessage(this, "measure_station_bearing"), "bearingField", this, line);
  // Made without a text; refresh() sets the text and decides whether the chip shows.
  pins_ = chip(QString(), "pinsChip", this);
  line->addWidget(pins_);
  elevation_ = angleField(viewMessage(this, "measure_station_elevation"), "elevationField", this, line);
  line->addStretch(1);
  // textEdited fires for the user's typing but not for setText(). With textChanged, a bearing of
  // 87.46 that refresh() shows as "87.5" would be read back and stored as 87.5.
  connect(bearing_, &QLineEdit::textEdited, this, [this](const QString& text) {
    const TypedAngle typed = readAngle(text);
    // Bearings run clockwise from north: a negative one is not taken.
    if (!typed.readable || (typed.value && *typed.value < 0)) return;
    // Recorded before the state is told, so that a refresh() set off by setBearing() finds nothing
    // new and leaves the text alone. An empty field passes an empty value on and clears the
    // bearing.
    shownBearing_ = typed.value;
    state_.setBearing(index_, typed.value);
  });
  connect(elevation_, &QLineEdit::textEdited, this, [this](const QString& text) {
    const TypedAngle typed = readAngle(text);
    // A negative angle is let through here, unlike for the bearing.
    if (!typed.readable) return;
    shownElevation_ = typed.value;
    state_.setElevationAngle(index_, typed.value);
  });
  connect(pins_, &QPushButton::clicked, this, [this] { state_.usePinsForStation(index_); });
  // The hook is looked at once, when the row is made, so an aim source installed later adds no
  // chip to this row.
  if (measureAimSourceHook()) {
    aim_ = chip(viewMessage(this, "measure_aim"), "aimChip", this);
    // Goes in before the stretch, which is the last item: the line holds eight items, so the chip
    // takes index 7 and the stretch moves to 8.
    line->insertWidget(line->count() - 1, aim_);
    connect(aim_, &QPushButton::clicked, this, [this] { platform::runDetached(aimStation(this)); });
  }
  refresh();
}

// Writes to the state only. The shown values are left as they were, so the next refresh() sees the
// difference and puts the reading into the fields.
void StationAngleRow::applyAim(double bearing, double elevation) {
  state_.setBearing(index_, bearing);
  state_.setElevationAngle(index_, elevation);
}

void StationAngleRow::refresh() {
  const MeasureStation& station = state_.stations()[static_cast<std::size_t>(index_)];
  // Compares the station's value with the one last taken over, not with the text. If the pins give
  // 87.46, the field reads "87.5" while shown holds 87.46, so later refreshes leave it alone.
  // Likewise, a half-typed or refused entry such as "-12" is not overwritten while the station
  // keeps its old value.
  const auto follow = [](QLineEdit* field, std::optional<double>& shown, const std::optional<double>& value) {
    if (value == shown) return;
    shown = value;
    if (!value) return;
    // A text that already reads as the new value stays as written: "12.0" is not turned into "12".
    const TypedAngle typed = readAngle(field->text());
    if (typed.value && *typed.value == *value) return;
    field->setText(angleText(*value));
  };
  follow(bearing_, shownBearing_, station.bearing);
  follow(elevation_, shownElevation_, station.elevation);
  // Empty when the pins give no bearing, and the chip is then hidden. Otherwise its label shows
  // the bearing that a click would take.
  const std::optional<double> pins = state_.pinsBearing();
  pins_->setVisible(pins.has_value());
  if (pins) {
    pins_->setText(viewMessage(this, "measure_use_pins") + QStringLiteral(" ") +
                   QString::fromStdString(common::formatDegreesOneDecimal(common::viewFormatContext(this), *pins)));
  }
}

// --- TwoStationStationCard --------------------------------------------------

TwoStationStationCard::TwoStationStationCard(TwoStationPageState& state, int index, QWidget* parent)
    : QWidget(parent), state_(state), index_(index) {
  setObjectName(QStringLiteral("station%1").arg(index));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  // Stations are counted from 0 in the state and from 1 on the page.
  auto* title = new QLabel(viewMessage(this, "measure_station_label", {{"number", std::int64_t{index + 1}}}), this);
  title->setFont(platform::ui::Theme::of(this).font(1.0, 700));
  position_ = new QLabel(this);
  position_->setObjectName("stationPosition");
  auto* chips = new QHBoxLayout;
  chips->setSpacing(8);
  locate_ = chip(viewMessage(this, "measure_station_use_location"), "useLocation", this);
  cameraPin_ = chip(viewMessage(this, "measure_station_use_camera_pin"), "useCameraPin", this);
  chips->addWidget(locate_);
  chips->addWidget(cameraPin_);
  chips->addStretch(1);
  angles_ = new StationAngleRow(state, index, this);
  column->addWidget(title);
  column->addWidget(position_);
  column->addLayout(chips);
  column->addWidget(angles_);
  // The coroutine belongs to the state and gets only the index, so it does not use the card while
  // it waits.
  connect(locate_, &QPushButton::clicked, this, [this] { platform::runDetached(state_.locateStation(index_)); });
  connect(cameraPin_, &QPushButton::clicked, this, [this] { state_.useCameraPinForStation(index_); });
  // Has to come last, since it touches the label, both chips and the angle row made above.
  refresh();
}

void TwoStationStationCard::refresh() {
  const MeasureStation& station = state_.stations()[static_cast<std::size_t>(index_)];
  position_->setText(station.position ? QString::fromStdString(common::formatCoordinatePair(
                                            station.position->latitude, station.position->longitude, 6))
                                      : viewMessage(this, "measure_station_no_position"));
  // Only the station being located has its chip disabled; the other one stays usable.
  const bool busy = state_.locatingIndex() == index_;
  locate_->setEnabled(!busy);
  locate_->setProperty("busy", busy);
  // The service is tested before it is called, as calling an empty std::function throws. Without
  // the service or without a pin the chip is hidden.
  cameraPin_->setVisible(state_.services().cameraPin && state_.services().cameraPin().has_value());
  angles_->refresh();
}

// --- TwoStationPage ----------------------------------------------------------

TwoStationPage::TwoStationPage(TwoStationServices services, QWidget* parent) : QWidget(parent) {
  setObjectName("twoStationPage");
  // A caller's own askName is kept. The default has to be filled in before the services are moved
  // into the state.
  if (!services.askName) {
    services.askName = [](QWidget* context, std::string initial) {
      return askMeasureSessionName(context, std::move(initial));
    };
  }
  state_ = new TwoStationPageState(std::move(services), this);
  // The views are built when the page first shows: the tool card page makes
  // it before it has a parent to take the messages from.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // Can fire before the page has first shown; refresh() then returns at once.
  state_->onChanged = [this] { refresh(); };
  state_->onNotice = [this](const TwoStationNotice& notice) { showNotice(notice); };
}

void TwoStationPage::build() {
  // result_ doubles as the mark that the views exist, since showEvent() calls this each time. The
  // cast below relies on the constructor having installed a QVBoxLayout.
  if (result_ != nullptr) return;
  // The tool card page around it scrolls and frames it.
  auto* outer = static_cast<QVBoxLayout*>(layout());
  auto* body = new QWidget(this);
  outer->addWidget(body);

  // One column for the whole card, as wide as the page allows, so that the
  // wrapped notes get their height (the section lines its children up at
  // their own widths).
  auto* content = new QWidget(body);
  content->setMinimumWidth(320);
  auto* contentColumn = new QVBoxLayout(content);
  contentColumn->setContentsMargins(0, 0, 0, 0);
  contentColumn->setSpacing(12);
  // A card's place in cards_ is also its station's index in the state.
  for (int i = 0; i < 2; ++i) {
    cards_[static_cast<std::size_t>(i)] = new TwoStationStationCard(*state_, i, content);
    contentColumn->addWidget(cards_[static_cast<std::size_t>(i)]);
  }
  contentColumn->addWidget(buildMeasureDivider(content));
  // The result has a widget and a layout of its own, so clearing it leaves the cards and the
  // history alone. The history block below is set apart in the same way.
  auto* result = new QWidget(content);
  result->setObjectName("twoStationResult");
  result_ = new QVBoxLayout(result);
  result_->setContentsMargins(0, 0, 0, 0);
  contentColumn->addWidget(result);
  historyBlock_ = new QWidget(content);
  history_ = new QVBoxLayout(historyBlock_);
  history_->setContentsMargins(0, 0, 0, 0);
  contentColumn->addWidget(historyBlock_);

  QWidget* section = common::buildSectionCard(
      {content},
      {.title = viewMessage(this, "title_two_station_height"),
       .infoText = viewMessage(this, "info_two_station_height_body"),
       .icon = std::string("polyline")},
      body);
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setContentsMargins(0, 0, 0, 0);
  bodyColumn->addWidget(section);
  bodyColumn->addStretch(1);
}

TwoStationPage::~TwoStationPage() {
  // Both callbacks capture the page, so they are cleared first: a change or notice raised by
  // setShown(false) or later would otherwise call into a page being destroyed.
  state_->onChanged = {};
  state_->onNotice = {};
  state_->setShown(false);
}

void TwoStationPage::showEvent(QShowEvent* event) {
  // Comes first, as the refresh at the end needs the views.
  build();
  QWidget::showEvent(event);
  // Show events come again after the page was hidden, and hideEvent() does not reset the flag.
  // This return keeps the listeners from being added a second time.
  if (state_->shown()) return;
  cameraPinListener_ = map::cameraPinLocation().addListener([this] { refresh(); });
  scenePinListener_ = map::scenePinLocation().addListener([this] { refresh(); });
  // The heights count from the camera pin's eye height.
  eyeHeightListener_ = map::cameraHeight().addListener([this] { refresh(); });
  state_->setShown(true);
  // Draws the values once even if setShown() reports no change.
  refresh();
}

void TwoStationPage::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Hidden by a covering route is still shown for the card; only its end counts.
}

// build() fills cards_ before it sets result_, so the one null test covers the cards too.
void TwoStationPage::refresh() {
  if (result_ == nullptr) return;
  for (TwoStationStationCard* card : cards_) card->refresh();
  rebuildResult();
  rebuildHistory();
}

// Tells three cases apart: no result while the stations are incomplete, a result without a
// crossing, and a crossing. A crossing may still lack a height; then the tile and the action
// buttons are left out, but the position, angle and distances are shown.
void TwoStationPage::rebuildResult() {
  clearLayout(result_);
  QWidget* block = result_->parentWidget();
  const std::optional<TwoStationResult> fix = state_->result();
  if (!fix) {
    result_->addWidget(note(viewMessage(this, "measure_station_incomplete"), block, "incompleteHint"));
  } else if (!fix->crossing) {
    result_->addWidget(note(viewMessage(this, "measure_station_no_fix"), block, "noFixHint"));
  } else {
    const BearingIntersection& crossing = *fix->crossing;
    if (fix->height) {
      QString range;
      // A range only when its ends differ by half a centimetre or more.
      if (fix->height->low && fix->height->high && !(std::abs(*fix->height->high - *fix->height->low) < 0.005)) {
        // Ends of 12.002 and 12.006 differ by 0.004 and give no range; 11.8 and 12.4 differ by 0.6
        // and give one. With either end absent the tile has no detail line.
        range = QString::fromStdString(common::formatDistanceMetres(*fix->height->low) + " – " +
                                       common::formatDistanceMetres(*fix->height->high));
      }
      auto* tile = new common::ResultTile(
          {.title = viewMessage(this, "measure_subject_height"),
           .value = QString::fromStdString(common::formatDistanceMetres(fix->height->value)),
           .valueColour = measureQualityColour(platform::ui::Theme::of(this).colors(), fix->quality),
           .detail = range.isEmpty() ? std::nullopt : std::optional<QString>(range)},
          block);
      tile->setProperty("quality", static_cast<int>(fix->quality));
      tile->setObjectName("subjectHeight");
      result_->addWidget(tile);
      if (fix->quality != MeasureQuality::good) {
        result_->addWidget(note(viewMessage(this, "measure_station_shallow_cut"), block, "shallowCut"));
      }
      auto* actions = new QWidget(block);
      actions->setObjectName("resultActions");
      auto* row = new QHBoxLayout(actions);
      row->setContentsMargins(0, 0, 0, 0);
      row->setSpacing(8);
      QPushButton* apply = chip(viewMessage(this, "measure_station_apply_subject"), "applySubject", actions);
      QPushButton* save = chip(viewMessage(this, "action_save"), "saveSession", actions);
      QPushButton* marker = chip(viewMessage(this, "measure_station_save_marker"), "saveMarker", actions);
      QPushButton* copy = chip(viewMessage(this, "action_copy"), "copyPosition", actions);
      for (QPushButton* button : {apply, save, marker, copy}) row->addWidget(button);
      row->addStretch(1);
      connect(apply, &QPushButton::clicked, this, [this] { state_->applySubject(this); });
      // The lambda is not a coroutine itself but starts one on the state, passing the page as an
      // argument. Nothing in the button's closure is needed afterwards, so a refresh may delete
      // the button while the saving still runs.
      connect(save, &QPushButton::clicked, this, [this] { platform::runDetached(state_->saveTwoStationSession(this)); });
      connect(marker, &QPushButton::clicked, this, [this] { platform::runDetached(state_->saveAsMarker(this)); });
      connect(copy, &QPushButton::clicked, this, [this] { state_->copyPosition(); });
      result_->addWidget(actions);
    }
    result_->addSpacing(4);
    // Captures by reference, which is sound because it is called only within this function.
    const auto valueRow = [&](const char* key, const std::string& value, const char* name) {
      auto* row = new common::LabeledValueRow({.label = viewMessage(this, key), .value = QString::fromStdString(value)},
                                              block);
      row->setObjectName(name);
      result_->addWidget(row);
    };
    valueRow("measure_station_position", fixPositionText(crossing), "fixPosition");
    // Puts two things in one row: the angle at which the bearings cross, then the uncertainty as a
    // distance.
    valueRow("measure_station_cross_angle",
             common::formatDegreesOneDecimal(common::viewFormatContext(this), crossing.crossingAngle) + "  ·  ± " +
                 common::formatDistanceMetres(fix->uncertainty),
             "cutAngle");
    valueRow("measure_station_distances",
             common::formatDistanceMetres(crossing.distanceFromFirst) + "  ·  " +
                 common::formatDistanceMetres(crossing.distanceFromSecond),
             "distances");
    // Tested apart from the height, so the note can appear with or without the tile.
    if (!state_->targetGroundElevation()) {
      result_->addWidget(note(viewMessage(this, "measure_station_no_dem"), block, "noDem"));
    }
  }
  // Stands outside the branches, so it closes the block in all three cases.
  result_->addWidget(note(viewMessage(this, "measure_station_note"), block, "compassNote"));
}

// Opening or removing an entry changes the state, which can lead back here while the list is still
// handling the click; clearLayout() deletes the old list later for that reason.
void TwoStationPage::rebuildHistory() {
  clearLayout(history_);
  history_->addWidget(buildMeasureDivider(historyBlock_));
  history_->addWidget(new MeasureHistoryList(
      {.sessions = state_->history(),
       .open = [this](const MeasureSession& session) { state_->restoreStations(session); },
       .remove = [this](const MeasureSession& session) { state_->deleteHistoryEntry(session.id); },
       .subtitle = [](const MeasureSession&, const QString& dateTime) { return std::optional<QString>(dateTime); }},
      historyBlock_));
}

void TwoStationPage::showNotice(const TwoStationNotice& notice) {
  // The arguments are copied by name into the type passed to viewMessage(); if a name came twice,
  // the last value would win.
  common::MessageArguments arguments;
  for (const auto& [name, value] : notice.arguments) arguments[name] = value;
  common::showSnackMessage(this, viewMessage(this, notice.key, arguments));
}

}  // namespace orvane::planning
