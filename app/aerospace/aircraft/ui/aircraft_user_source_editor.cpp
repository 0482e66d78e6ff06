/*
 * Lets the user add or edit a source and writes the result to the stored list. For an existing
 * catalogue source editUserAircraftSource asks for its key; otherwise it fills text controllers,
 * opens the editor in a sheet and waits for the answer. The editor creates its fields once and
 * shows those that suit the current type. Saving closes the sheet with the source as JSON, which
 * the waiting coroutine reads back and merges into the list by id. The editor itself never writes
 * to the preferences.
 */
#include "aerospace/aircraft/ui/aircraft_user_source_editor.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>

#include "aerospace/aircraft/aircraft_user_sources.h"
#include "aerospace/aircraft/core/user_source_editor_rules.h"
#include "aerospace/aircraft/ui/catalogue_key_dialog.h"
#include "aerospace/aircraft/ui/source_dialog_actions.h"
#include "common/context/location_service.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/clear_text_button.h"
#include "common/widgets/controls/icon_pill_button.h"
#include "common/widgets/controls/number_input_normalizer.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/result_sheet.h"
#include "map/state/home_map_camera.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"
#include "user_data/aircraft_catalogue/aircraft_source_catalogue_holder.h"

namespace orvane::aerospace {
namespace {

using enum AirplaneUserSourceType;

// These titles are for adding a source; showType uses one common title when an existing source is
// edited.
const char* titleKey(AirplaneUserSourceType type) {
  switch (type) {
    case custom: return "airplane_user_source_add_aggregate";
    case receiver: return "airplane_user_source_add_receiver";
    case tcpSbs: return "airplane_user_source_add_tcp_sbs";
    case usbRtlSdr: return "airplane_user_source_add_usb_rtl_sdr";
    case catalog: break;
  }
  return "airplane_user_source_add_catalog";
}

const char* bodyKey(AirplaneUserSourceType type) {
  switch (type) {
    case custom: return "airplane_user_source_aggregate_body";
    case receiver: return "airplane_user_source_receiver_body";
    case tcpSbs: return "airplane_user_source_tcp_sbs_body";
    case usbRtlSdr: return "airplane_user_source_usb_rtl_sdr_body";
    case catalog: break;
  }
  return "airplane_catalog_pick_body";
}

// USB and catalogue sources have no format text of their own and share the final return. showType
// hides this label for types where userSourceShowsUrl is false.
const char* formatKey(AirplaneUserSourceType type) {
  switch (type) {
    case custom: return "airplane_user_source_aggregate_format";
    case receiver: return "airplane_user_source_receiver_format";
    case tcpSbs: return "airplane_user_source_tcp_sbs_format";
    case usbRtlSdr:
    case catalog: break;
  }
  return "airplane_catalog_pick_body";
}

// The theme is read from context while parent owns the label, so the editor takes its fonts from
// the widget it was opened for.
QLabel* wrappedLabel(const QString& text, double scale, QColor colour, QWidget* parent, const QWidget* context,
                     int weight = 400) {
  return common::wrappedLabel(text, platform::ui::Theme::of(context).font(scale, weight), colour, parent);
}

struct TypeChoice {
  AirplaneUserSourceType type;
  const char* labelKey;
  const char* icon;
  const char* objectName;
};
// The types a user can switch between, in display order. USB and catalogue sources have no
// segment, so the editor starts with such a type through a preset or an edited source.
constexpr TypeChoice kTypeChoices[] = {
    {custom, "airplane_user_source_type_aggregate", "hub", "userSourceType_custom"},
    {receiver, "airplane_user_source_type_receiver", "settings_input_antenna", "userSourceType_receiver"},
    {tcpSbs, "airplane_user_source_add_tcp_sbs", "settings_ethernet", "userSourceType_tcpSbs"},
};

}  // namespace

// Each source is a function, so position, map centre and time are read when they are needed and
// not when the editor opens.
UserSourceEditorSources UserSourceEditorSources::app() {
  return {
      .devicePosition =
          [] {
            const common::LocationService& service = common::LocationService::instance();
            return common::GeoPoint{service.deviceLatitude, service.deviceLongitude};
          },
      .mapCentre = [] { return map::homeMapCamera().currentCameraTarget(); },
      .nowMicroseconds =
          [] {
            // Whole microseconds since the system clock's epoch: 1.5 seconds after it gives
            // 1500000.
            return std::chrono::duration_cast<std::chrono::microseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
          },
  };
}

common::InputDecoration userSourceFieldDecoration(const QString& label) {
  return {.border = common::InputDecoration::Border::outline, .hint = label, .textScale = 1.0, .textWeight = 400};
}

// The type of an edited source comes first, then the preset, then custom. Editing a receiver with
// a tcpSbs preset therefore gives receiver. Either of the two also fixes the type. The later
// initializers read editing_ because the argument has been moved from, so editing_ must be
// declared before type_ and typeFixed_ in the class.
AircraftUserSourceEditor::AircraftUserSourceEditor(const QWidget* context, UserSourceEditorControllers fields,
                                                   std::optional<AircraftSourceConfig> editing,
                                                   std::optional<AirplaneUserSourceType> presetType,
                                                   UserSourceEditorSources sources, QWidget* parent)
    : QWidget(parent),
      context_(context),
      fields_(std::move(fields)),
      editing_(std::move(editing)),
      type_(editing_ ? editing_->type : presetType.value_or(custom)),
      typeFixed_(editing_.has_value() || presetType.has_value()),
      sources_(std::move(sources)) {
  setObjectName(QStringLiteral("aircraftUserSourceEditor"));
  setMinimumWidth(380);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(24, 22, 24, 16);
  column_->setSpacing(12);
  build();
}

// A type fixed by an edited source or a preset cannot be changed. Switching changes what is
// visible and leaves the controllers alone, so a name typed for one type is still there under the
// next.
void AircraftUserSourceEditor::chooseType(AirplaneUserSourceType type) {
  if (typeFixed_ || type == type_) return;
  type_ = type;
  showType();
}

// The text lives in the shared controller and not in the input. The input and its clear button get
// the same controller, so clearing acts on the text that is later saved.
QWidget* AircraftUserSourceEditor::fieldFor(const std::shared_ptr<platform::ui::TextController>& controller,
                                            const char* labelKey, const char* objectName, bool numeric) {
  auto* input = new common::DecoratedInput(
      controller, std::make_shared<platform::ui::FocusNode>(),
      common::withClearTextButton(controller, userSourceFieldDecoration(common::viewMessage(context_, labelKey))), this);
  input->setObjectName(QString::fromLatin1(objectName));
  input->setContentsMargins(12, 0, 12, 0);
  // The sign is allowed because southern latitudes and western longitudes are negative, such as
  // -33.9.
  if (numeric) input->setInputFilters(common::numericInputFilters(/*allowSign=*/true));
  return input;
}

// Runs once, from the constructor, and creates the fields for all types. The title, body and
// format labels start empty and get their text from showType at the end.
void AircraftUserSourceEditor::build() {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(context_).colors();
  title_ = wrappedLabel({}, 1.2, colors.text, this, context_, 700);
  title_->setObjectName(QStringLiteral("userSourceEditorTitle"));
  column_->addWidget(title_);

  // With a fixed type no segments are made, segments_ stays empty and the loop in showType has
  // nothing to do.
  if (!typeFixed_) {
    auto* segments = new QHBoxLayout();
    segments->setSpacing(0);
    for (const TypeChoice& choice : kTypeChoices) {
      auto* segment = new QPushButton(
          platform::ui::materialIcon(choice.icon) + QStringLiteral("  ") + common::viewMessage(context_, choice.labelKey),
          this);
      segment->setObjectName(QString::fromLatin1(choice.objectName));
      segment->setCheckable(true);
      // In a dialog a push button is auto-default, so pressing Enter in a text field could
      // otherwise trigger a segment.
      segment->setAutoDefault(false);
      const AirplaneUserSourceType type = choice.type;
      connect(segment, &QPushButton::clicked, this, [this, type] { chooseType(type); });
      segments->addWidget(segment, 1);
      segments_.emplace_back(type, segment);
    }
    column_->addLayout(segments);
  }

  body_ = wrappedLabel({}, 0.9, colors.dimText, this, context_);
  body_->setObjectName(QStringLiteral("userSourceEditorBody"));
  column_->addWidget(body_);
  column_->addWidget(fieldFor(fields_.name, "airplane_user_source_name_hint", "userSourceName", false));
  url_ = fieldFor(fields_.url, "airplane_user_source_url_hint", "userSourceUrl", false);
  column_->addWidget(url_);
  format_ = wrappedLabel({}, 0.8, colors.dimText, this, context_);
  format_->setObjectName(QStringLiteral("userSourceFormat"));
  column_->addWidget(format_);

  // Holds both coordinate fields and the location button, so one visibility switch covers them
  // all.
  position_ = new QWidget(this);
  auto* positionColumn = new QVBoxLayout(position_);
  positionColumn->setContentsMargins(0, 0, 0, 0);
  auto* coordinates = new QHBoxLayout();
  coordinates->setSpacing(10);
  coordinates->addWidget(fieldFor(fields_.latitude, "text_latitude", "userSourceLatitude", true), 1);
  coordinates->addWidget(fieldFor(fields_.longitude, "text_longitude", "userSourceLongitude", true), 1);
  // Adding this layout moves the two coordinate fields, created as children of the editor, under
  // position_. That is what makes them hide with it.
  positionColumn->addLayout(coordinates);
  auto* locate = new common::IconPillButton(
      {.icon = "my_location",
       .label = common::viewMessage(context_, "airplane_user_source_use_current_location"),
       .action = [this] { fillSourceLocationFromDevice(); }},
      position_);
  locate->setObjectName(QStringLiteral("userSourceUseCurrentLocation"));
  auto* locateRow = new QHBoxLayout();
  locateRow->addWidget(locate);
  locateRow->addStretch(1);
  positionColumn->addLayout(locateRow);
  column_->addWidget(position_);

  column_->addLayout(sourceDialogActions(context_, this, [this] { saveAircraftUserSource(); }));
  // Must come last, since it uses the labels, the address field and the position box made above.
  showType();
}

// Derives everything that depends on the type from type_, so it can run again after each change.
// It must also be extended when a new field applies to some types and not to others.
void AircraftUserSourceEditor::showType() {
  title_->setText(common::viewMessage(context_, editing_ ? "airplane_user_source_edit" : titleKey(type_)));
  for (const auto& [type, segment] : segments_) segment->setChecked(type == type_);
  body_->setText(common::viewMessage(context_, bodyKey(type_)));
  url_->setVisible(userSourceShowsUrl(type_));
  format_->setVisible(userSourceShowsUrl(type_));
  format_->setText(common::viewMessage(context_, formatKey(type_)));
  position_->setVisible(userSourceShowsLocation(type_));
}

// Passes the raw texts on and leaves the checks to editedAircraftSource. When that returns nothing
// the sheet stays open with the typed text intact. The JSON given to the sheet must remain
// readable by readAircraftSourceConfig, which takes it at the other end.
void AircraftUserSourceEditor::saveAircraftUserSource() {
  const UserSourceEditorFields texts{.name = fields_.name->text().toStdString(),
                                     .url = fields_.url->text().toStdString(),
                                     .latitude = fields_.latitude->text().toStdString(),
                                     .longitude = fields_.longitude->text().toStdString()};
  const std::optional<AircraftSourceConfig> saved =
      editedAircraftSource(texts, type_, editing_, sources_.nowMicroseconds());
  if (saved) closeSourceDialog(this, aircraftSourceToJson(*saved));
}

// Offers both the device position and the map centre and lets sourceLocationFrom decide. Without a
// result both fields keep their text; otherwise both are replaced together, so no half of an old
// position remains.
void AircraftUserSourceEditor::fillSourceLocationFromDevice() {
  const std::optional<common::GeoPoint> position = sourceLocationFrom(sources_.devicePosition(), sources_.mapCentre());
  if (!position) return;
  fields_.latitude->setText(QString::fromStdString(sourceCoordinateText(position->latitude)));
  fields_.longitude->setText(QString::fromStdString(sourceCoordinateText(position->longitude)));
}

// The arguments are taken by value because the coroutine goes on after its caller has returned,
// when references could be dangling. The page may be destroyed during a wait, which the QPointer
// detects.
QCoro::Task<> editUserAircraftSource(QWidget* page, std::optional<AircraftSourceConfig> existing,
                                     std::optional<AirplaneUserSourceType> presetType) {
  QPointer<QWidget> alive(page);
  // For a catalogue source just the key can be changed, so the editor sheet is skipped. If the
  // catalogue no longer holds its entry, the user gets a message and nothing is stored.
  if (existing && existing->type == catalog) {
    const auto& entries = user_data::aircraftSourceCatalogue().entries().value();
    const auto entry = std::ranges::find(entries, existing->catalogId.value_or(""),
                                         &user_data::AircraftSourceCatalogEntry::sourceId);
    if (entry == entries.end()) {
      common::showSnackMessage(page, common::viewMessage(page, "airplane_catalog_unavailable"));
      co_return;
    }
    const std::optional<std::string> key =
        co_await promptCatalogSourceKey(page, *entry, QString::fromStdString(existing->apiKey.value_or("")));
    // No key means the prompt gave no answer. In that case, or when the page is gone, the stored
    // list stays as it was.
    if (!key || !alive) co_return;
    AircraftSourceConfig updated = *existing;
    updated.apiKey = *key;
    // The list is read after the wait, so sources added or removed while the prompt was open are
    // respected. If this source was removed meanwhile, the replacement matches nothing and does
    // not bring it back.
    std::vector<AircraftSourceConfig> sources = userAircraftSources().value();
    std::ranges::replace_if(sources, [&](const AircraftSourceConfig& s) { return s.id == updated.id; }, updated);
    saveUserAircraftSources(platform::Preferences::instance(), sources, aircraftSourcesEditTimeNow());
    co_return;
  }
  // The sheet's factory gets a copy of this struct that shares the controllers, so the texts set
  // here appear in the editor's fields.
  UserSourceEditorControllers fields;
  if (existing) {
    fields.name->setText(QString::fromStdString(existing->name));
    fields.url->setText(QString::fromStdString(existing->url));
    fields.latitude->setText(QString::fromStdString(sourceCoordinateText(existing->latitude)));
    fields.longitude->setText(QString::fromStdString(sourceCoordinateText(existing->longitude)));
  }
  const nlohmann::json answer = co_await common::showAdaptiveSheet(
      page, [alive, fields, existing, presetType]() -> QWidget* {
        return new AircraftUserSourceEditor(alive, fields, existing, presetType);
      },
      false);
  // A null answer means the sheet closed without a source to save.
  if (!alive || answer.is_null()) co_return;
  // The answer is parsed again as a source, and one that cannot be read ends the edit before the
  // list is touched.
  const std::optional<AircraftSourceConfig> edited = readAircraftSourceConfig(answer);
  if (!edited) co_return;
  std::vector<AircraftSourceConfig> sources = userAircraftSources().value();
  // A known id is replaced in place and a new one goes to the end. With a, b and c stored, editing
  // b keeps the order a, b, c, while adding d gives a, b, c, d. As above, the list is read after
  // the wait.
  const auto same = std::ranges::find(sources, edited->id, &AircraftSourceConfig::id);
  if (same != sources.end()) {
    *same = *edited;
  } else {
    sources.push_back(*edited);
  }
  // Writes the whole list, together with the time of this edit.
  saveUserAircraftSources(platform::Preferences::instance(), sources, aircraftSourcesEditTimeNow());
}

}  // namespace orvane::aerospace
