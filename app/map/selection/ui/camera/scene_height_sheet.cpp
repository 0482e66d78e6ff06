/*
 * Edits the scene's height and the ground elevation at its pin, with suggestions from elevation
 * sources and nearby markers. The first show builds the fields, fills them from the current state,
 * subscribes to changes and starts loading the sources. Values are held in metres and become feet
 * only in the field texts. Suggestions are written into the fields, and saveSceneHeightSheet()
 * parses those texts and stores them. The lookups are coroutines that can resume after the sheet
 * is destroyed, so they check that it still exists before touching it.
 */
#include "map/selection/ui/camera/scene_height_sheet.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <utility>

#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pin_settings.h"
#include "map/pins/home_map_pins.h"
#include "map/pins/pin_radius.h"
#include "map/pins/ui/pin_radius_row.h"
#include "map/pins/ui/overlay_dialog.h"
#include "map/selection/ui/labeled_number_field.h"
#include "map/selection/ui/selection_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

constexpr double kFeetPerMetre = 3.280839895;
// In metres and for both signs, whatever unit the field shows.
constexpr double kSceneHeightLimit = 10000.0;

}  // namespace

// Rounding makes the text slightly lossy: 10 m becomes "32.81" ft, which reads back as about
// 10.0005 m.
QString formatSceneLengthField(double metres, bool feet) {
  return QString::number(feet ? metres * kFeetPerMetre : metres, 'f', 2);
}

std::optional<double> parseSceneLengthField(const QString& text, bool feet) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return feet ? value / kFeetPerMetre : value;
}

// The unit is fixed here for the sheet's lifetime, so labels, formatting and parsing agree even if
// the preference changes while it is open.
SceneHeightSheet::SceneHeightSheet(QWidget* parent) : QWidget(parent), feet_(common::usesImperialUnits()) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  setMinimumWidth(340);
}

// Lowering the flag tells a suspended source lookup to stop. The circle is removed only if the row
// was built, because a sheet that was never shown has drawn none.
SceneHeightSheet::~SceneHeightSheet() {
  *alive_ = false;
  if (radiusRow_ != nullptr) removePinRadius();
}

void SceneHeightSheet::showEvent(QShowEvent* event) {
  // The height field doubles as the marker that the content exists. Showing the sheet again skips
  // this block and so keeps the typed text and adds no second set of listeners.
  if (height_ == nullptr) {
    auto* column = static_cast<QVBoxLayout*>(layout());
    const QString unit = feet_ ? "ft" : "m";
    QPointer<SceneHeightSheet> self(this);
    height_ = new LabeledNumberField(
        {.label = selectionText(this, "hmsel_scene_height"),
         .unit = unit,
         .suffix = LabeledNumberField::SuffixAction{.onPressed = [self] {
                                                      if (self) platform::runDetached(self->pickNearbyMarkerHeight());
                                                    },
                                                    .tooltip = selectionText(this, "hmsel_nearby_marker_heights")}},
        this);
    height_->setObjectName("sceneHeightField");
    elevation_ = new LabeledNumberField(
        {.label = selectionText(this, "hmsel_elevation_at_scene_pin"),
         .unit = unit,
         .suffix = LabeledNumberField::SuffixAction{.onPressed = [self] {
                                                      if (self) platform::runDetached(self->chooseSceneElevationSource());
                                                    },
                                                    .tooltip = selectionText(this, "hmsel_elevation_sources")}},
        this);
    elevation_->setObjectName("sceneElevationField");
    auto* save = new QPushButton(selectionText(this, "action_save"), this);
    save->setObjectName("sceneHeightSave");
    const auto& c = platform::ui::Theme::of(this).colors();
    save->setStyleSheet(QString("QPushButton { background: %1; color: %2; border-radius: 10px; padding: 8px; }")
                            .arg(c.accent.name(), c.accentInk.name()));
    connect(save, &QPushButton::clicked, this, [this] { saveSceneHeightSheet(); });
    column->addWidget(height_);
    column->addSpacing(16);
    column->addWidget(elevation_);
    column->addSpacing(12);
    // Both callbacks mark the row as touched; from then on adoptSavedSpot() leaves the user's
    // choice alone.
    radiusRow_ = new PinRadiusRow(
        {.checked = rememberHere_,
         .radiusM = rememberRadiusM_,
         .label =
             [this](const QString& radius) {
               return QString::fromStdString(common::appMessagesOf(this)->formatMessage(
                   "hmsel_always_use_scene_elevation_height", {{"radius", radius.toStdString()}}));
             },
         .onToggle =
             [this](bool on) {
               radiusTouched_ = true;
               rememberHere_ = on;
               refreshRadiusCircle();
             },
         .onRadius =
             [this](double metres) {
               radiusTouched_ = true;
               rememberRadiusM_ = metres;
               refreshRadiusCircle();
             }},
        this);
    radiusRow_->setObjectName("sceneRadiusRow");
    column->addWidget(radiusRow_);
    column->addSpacing(12);
    column->addWidget(save);

    // The current values go in first, because adoptSavedSpot() and the source lookup below fill
    // the elevation only when its field is empty.
    writeHeight(sceneHeight().value(), true);
    writeElevation(sceneGroundElevation().value(), true);
    adoptSavedSpot();
    listeners_.push_back(sceneAppliedElevation().addListener([this] { adoptSavedSpot(); }));
    // The circle follows the scene pin while it is dragged.
    listeners_.push_back(scenePinLocation().addListener([this] { refreshRadiusCircle(); }));
    listeners_.push_back(sceneHeight().addListener([this] {
      // Equal texts mean the field still holds what the sheet wrote. If it wrote "12.00" and the
      // user typed "15", an outside change no longer overwrites the field.
      if (height_->text() == lastHeightText_) writeHeight(sceneHeight().value(), true);
    }));
    listeners_.push_back(sceneGroundElevation().addListener([this] {
      const auto value = sceneGroundElevation().value();
      // Unlike the height, a ground elevation that becomes unset does not blank the field, so a
      // suggested value stays in place.
      if (value && elevation_->text() == lastElevationText_) writeElevation(value, true);
    }));
    platform::runDetached(loadSceneElevationSources());
    refreshRadiusCircle();
  }
  QWidget::showEvent(event);
}

// With remember set, the text counts as the sheet's own and later outside changes may replace it.
// Without it lastHeightText_ keeps the older text, so a differing value is protected as if the
// user had typed it.
void SceneHeightSheet::writeHeight(std::optional<double> metres, bool remember) {
  const QString text = metres ? formatSceneLengthField(*metres, feet_) : QString();
  height_->setText(text);
  if (remember) lastHeightText_ = text;
}

void SceneHeightSheet::writeElevation(std::optional<double> metres, bool remember) {
  const QString text = metres ? formatSceneLengthField(*metres, feet_) : QString();
  elevation_->setText(text);
  if (remember) lastElevationText_ = text;
}

// Runs once while the content is built and again whenever the applied spot changes. Losing the
// spot does not switch the row off; only the circle is redrawn.
void SceneHeightSheet::adoptSavedSpot() {
  const auto spot = sceneAppliedElevation().value();
  if (spot && !radiusTouched_) {
    // Saving here again keeps the spot remembered, with its radius.
    rememberHere_ = true;
    rememberRadiusM_ = spot->radius;
    if (radiusRow_ != nullptr) radiusRow_->setState(rememberHere_, rememberRadiusM_);
    if (elevation_->text().trimmed().isEmpty()) writeElevation(spot->elevation, false);
  }
  refreshRadiusCircle();
}

// Brings the map circle in line with the row's state. It can be called after any change, as it
// either draws the circle with the current radius or removes it.
void SceneHeightSheet::refreshRadiusCircle() {
  if (radiusRow_ == nullptr) return;  // not built yet: nothing of this sheet is on the map
  if (rememberHere_) {
    drawPinRadius(common::HomeMapPinKind::scene, rememberRadiusM_);
  } else {
    removePinRadius();
  }
}

QCoro::Task<> SceneHeightSheet::loadSceneElevationSources() {
  const auto scene = scenePinLocation().value();
  const auto& readings = selectionPanelServicesPort.get().elevationCandidatesAt;
  // Without a scene pin or a provider of readings there is nothing to ask, and a running lookup is
  // not started twice.
  if (!scene || !readings || loading_) co_return;
  // The weak pointer lives in the coroutine, not in the sheet, so it can still be examined after
  // the sheet has been destroyed.
  std::weak_ptr<bool> alive = alive_;
  loading_ = true;
  sourcesBusy_ = true;
  elevation_->setSuffixBusy(true);
  std::vector<PointElevationReading> found;
  // A failure is logged and leaves the result empty. The busy state is still reset below, and the
  // next press of the sources button tries again because candidates_ is empty.
  try {
    found = co_await readings(*scene);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[home-map] scene elevation sources failed: ") + error.what());
  }
  const auto still = alive.lock();
  if (!still || !*still) co_return;
  loading_ = false;
  candidates_ = std::move(found);
  sourcesBusy_ = false;
  elevation_->setSuffixBusy(false);
  // The first source with a reading fills an empty field when the scene has no ground of its own.
  if (!elevation_->text().trimmed().isEmpty() || sceneGroundElevation().value()) co_return;
  // The order given by the provider decides: readings of none, 120.5 and 118 put "120.50" into a
  // metre field. It is remembered as the sheet's own text, so a real ground elevation arriving
  // later replaces it.
  for (const auto& reading : candidates_) {
    if (reading.elevation) {
      writeElevation(reading.elevation, true);
      break;
    }
  }
}

QCoro::Task<> SceneHeightSheet::chooseSceneElevationSource() {
  std::weak_ptr<bool> alive = alive_;
  // Loads again only when there are no candidates and no lookup is running. A press during a
  // running lookup finds the list empty and ends below without a dialog.
  if (candidates_.empty() && !loading_) co_await loadSceneElevationSources();
  const auto still = alive.lock();
  if (!still || !*still || candidates_.empty()) co_return;
  // The sources as a list of rows; a row with a reading writes it into the field.
  QPointer<SceneHeightSheet> self(this);
  // The dialog and the index it returns both use this copy, so a reload that replaces candidates_
  // meanwhile cannot shift the chosen row.
  std::vector<PointElevationReading> options = candidates_;
  const bool feet = feet_;
  std::function<QWidget*(OverlayDialogClose)> build = [self, options, feet](OverlayDialogClose close) -> QWidget* {
    auto* list = new QWidget;
    list->setObjectName("sceneElevationSources");
    list->setAttribute(Qt::WA_StyledBackground, true);
    const auto& c = platform::ui::Theme::of(self).colors();
    list->setStyleSheet(QString("#sceneElevationSources { background: %1; border-radius: 16px; }").arg(c.surface.name()));
    auto* column = new QVBoxLayout(list);
    for (std::size_t i = 0; i < options.size(); ++i) {
      const auto& o = options[i];
      const QString value = o.elevation ? QString::fromStdString(common::formatHeightPrecise(*o.elevation)) : "—";
      auto* row = new QPushButton(QString::fromStdString(o.label) + "  " + value, list);
      row->setFlat(true);
      // A source without a reading stays listed with a dash but cannot be pressed.
      row->setEnabled(o.elevation.has_value());
      QObject::connect(row, &QPushButton::clicked, list, [close, i] { close(static_cast<int>(i)); });
      column->addWidget(row);
    }
    (void)feet;
    return list;
  };
  const nlohmann::json picked = co_await showOverlayDialog(this, std::move(build));
  // Closing the dialog without a choice gives no integer, and the field keeps its text.
  if (!self || !picked.is_number_integer()) co_return;
  const auto index = picked.get<std::size_t>();
  // Not remembered as the sheet's own text, so the pick counts as the user's choice.
  if (index < options.size() && options[index].elevation) self->writeElevation(options[index].elevation, false);
}

// Fills the height from a chosen marker and, where the marker tells where its base lies, the
// elevation too. It needs a scene pin, and a second press during the search is ignored.
QCoro::Task<> SceneHeightSheet::pickNearbyMarkerHeight() {
  const auto scene = scenePinLocation().value();
  if (!scene || nearbyBusy_) co_return;
  QPointer<SceneHeightSheet> self(this);
  nearbyBusy_ = true;
  height_->setSuffixBusy(true);
  std::vector<common::NearbyHeightMarker> found;
  try {
    // If the search fails, found stays empty and the list opens with its message that there are no
    // nearby markers.
    found = co_await common::nearbyHeightMarkers(*scene);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[home-map] nearby marker heights failed: ") + error.what());
  }
  if (!self) co_return;
  nearbyBusy_ = false;
  height_->setSuffixBusy(false);
  const auto chosen = co_await showNearbyMarkerHeights(this, std::move(found));
  if (!self || !chosen) co_return;
  writeHeight(chosen->height, false);
  // A base given above sea level is used as it is. A base given relative to the ground is added to
  // the terrain elevation at the marker's own point, not at the scene pin: ground at 420 m with a
  // base of 3 m gives 423 m. A missing or zero ground base leaves the elevation field alone.
  if (chosen->seaLevelBottom) {
    writeElevation(*chosen->seaLevelBottom, false);
  } else if (chosen->groundBottom && *chosen->groundBottom != 0) {
    const auto& lookup = selectionPanelServicesPort.get().lookupElevation;
    // Without an elevation lookup only the height is taken over.
    if (!lookup) co_return;
    const auto ground = co_await lookup(chosen->point);
    if (self && ground) writeElevation(*ground + *chosen->groundBottom, false);
  }
}

// The two fields are saved independently, and one that does not parse leaves its stored value
// unchanged. A height of 12000 m is stored as 10000 m.
void SceneHeightSheet::saveSceneHeightSheet() {
  if (const auto height = parseSceneLengthField(height_->text(), feet_)) {
    saveSceneHeight(std::clamp(*height, -kSceneHeightLimit, kSceneHeightLimit));
  }
  if (const auto elevation = parseSceneLengthField(elevation_->text(), feet_)) {
    HomeMapPinSettings& settings = homeMapPinSettings();
    // Both set the ground before their first wait; the store work runs on.
    if (rememberHere_) {
      const auto height = parseSceneLengthField(height_->text(), feet_);
      // The remembered spot carries a height as well. When the height field cannot be read, the
      // height already in the settings is kept with it.
      const std::optional<double> kept =
          height ? std::optional<double>(std::clamp(*height, -kSceneHeightLimit, kSceneHeightLimit))
                 : settings.sceneHeightM().value();
      platform::runDetached(settings.saveSceneElevationHere(kept, *elevation, rememberRadiusM_));
    } else {
      // A value of the user's own replaces the spots remembered around the scene.
      platform::runDetached(settings.forgetSceneSavedElevation());
      // Comes after the call above has been started, so that the typed value is the last one
      // written here.
      setSceneGroundElevation(*elevation);
    }
  }
  const QString done = selectionText(this, "hmsel_scene_height_updated");
  // Shown on the window rather than on the sheet, which closes in the next step.
  common::showSnackMessage(window(), done);
  common::closeSheetOrPop(this);
}

QCoro::Task<std::optional<common::NearbyHeightMarker>> showNearbyMarkerHeights(
    const QWidget* context, std::vector<common::NearbyHeightMarker> candidates) {
  // Works on its own copy of the list, nearest first. Sorting and filtering must both be finished
  // before the dialog is built, since the rows report their position in this final order.
  std::sort(candidates.begin(), candidates.end(),
            [](const auto& a, const auto& b) { return a.distance < b.distance; });
  // Distances are in metres, as the division by 1000 for the kilometre text below shows. A marker
  // at exactly 1000 m stays in the list.
  std::erase_if(candidates, [](const auto& c) { return c.distance > 1000; });
  std::function<QWidget*(OverlayDialogClose)> build = [context, candidates](OverlayDialogClose close) -> QWidget* {
    auto* list = new QWidget;
    list->setObjectName("nearbyMarkerHeights");
    list->setAttribute(Qt::WA_StyledBackground, true);
    const auto& c = platform::ui::Theme::of(context).colors();
    list->setStyleSheet(QString("#nearbyMarkerHeights { background: %1; border-radius: 16px; }").arg(c.surface.name()));
    auto* column = new QVBoxLayout(list);
    // The message has no row to press, so this dialog can only be dismissed and the caller
    // receives none.
    if (candidates.empty()) {
      auto* none = new QLabel(selectionText(context, "hmsel_no_nearby_markers"), list);
      none->setStyleSheet(QString("color: %1;").arg(c.dimText.name()));
      column->addWidget(none);
      return list;
    }
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      const auto& m = candidates[i];
      // The two known source tags are shown translated; any other source name appears as it is.
      QString source = m.source == "Local"    ? selectionText(context, "hmsel_source_local")
                       : m.source == "Shared" ? selectionText(context, "hmsel_source_shared")
                                              : QString::fromStdString(m.source);
      QStringList parts{source, QString::fromStdString(common::formatDistanceKm(m.distance / 1000))};
      if (m.seaLevelBottom) {
        parts << selectionText(context, "hmsel_marker_base",
                               {{"value", common::formatHeightPrecise(*m.seaLevelBottom)}});
      }
      auto* row = new QPushButton(QString::fromStdString(m.title) + "\n" + parts.join(" · ") + "    " +
                                      QString::fromStdString(common::formatHeightPrecise(m.height)),
                                  list);
      row->setFlat(true);
      row->setStyleSheet("text-align: left;");
      // The row closes the dialog with its index, which is looked up in candidates once the wait
      // ends.
      QObject::connect(row, &QPushButton::clicked, list, [close, i] { close(static_cast<int>(i)); });
      column->addWidget(row);
    }
    return list;
  };
  const nlohmann::json picked = co_await showOverlayDialog(context, std::move(build));
  if (!picked.is_number_integer()) co_return std::nullopt;
  const auto index = picked.get<std::size_t>();
  // A negative number would turn into a very large index in the unsigned conversion, so this
  // single check covers both ends of the range.
  if (index >= candidates.size()) co_return std::nullopt;
  co_return std::as_const(candidates[index]);
}

}  // namespace orvane::map
