/*
 * Keeps the inputs of the exposure calculator page and writes the page's own choices to its
 * preferences as they are made. Construction listens to the shared aperture, shutter and ISO and
 * queues a restore for a later turn of the event loop. Setters update a member or a shared value
 * first and then call changed(), which runs the page's rebuild callback. Manual reference changes
 * drop the scene preset, while applying a preset records it and moves the shared ISO and shutter.
 */
#include "planning/exposure/exposure_calculator_page_state.h"

#include <QTimer>
#include <stdexcept>

#include "common/context/planning_place.h"
#include "common/format/value_formatters.h"
#include "common/l10n/view_message.h"
#include "common/settings/exposure_settings.h"
#include "planning/exposure/core/exposure_value.h"

namespace orvane::planning {
namespace {

// An enum index read back from the store: 0 to 2, else none.
template <typename Enum>
std::optional<Enum> storedIndex(const common::PrefixedPrefs& prefs, const std::string& key) {
  // The range check comes before the cast because the store may hold any integer, for instance 7,
  // which would name no enumerator.
  const std::optional<std::int64_t> index = prefs.getInt(key);
  if (!index || *index < 0 || *index > 2) return std::nullopt;
  return static_cast<Enum>(*index);
}

}  // namespace

ExposureCalculatorPageState::ExposureCalculatorPageState(QObject* parent) : QObject(parent) {
  // The restore is not awaited: it lands on a later turn of the loop, and not
  // at all once the page (and with it this state) has gone.
  QTimer::singleShot(0, this, [this] { restoreFromPrefs(); });
  common::restoreExposureSettings();
  common::ExposureSettings& shared = common::exposureSettings();
  for (platform::Listenable* value : std::initializer_list<platform::Listenable*>{
           &shared.aperture, &shared.shutter, &shared.iso}) {
    // The callbacks capture this state, so the returned handles are held in a member that lives as
    // long as it does.
    exposureListeners_.push_back(value->addListener([this] { changed(); }));
  }
}

ExposureCalculatorPageState::~ExposureCalculatorPageState() = default;

void ExposureCalculatorPageState::restoreFromPrefs() {
  // The store has to be loaded before the reads below.
  prefs.load();
  // A missing or non-positive value keeps the default.
  if (auto aperture = prefs.getDouble("ta"); aperture && *aperture > 0) equivalentAperture = *aperture;
  if (auto shutter = prefs.getDouble("ts"); shutter && *shutter > 0) equivalentShutter = *shutter;
  if (auto iso = prefs.getInt("tiso"); iso && *iso > 0) equivalentIso = *iso;
  // Unlike the numeric inputs, a missing key is copied too and leaves no preset chosen.
  presetKey = prefs.getString("presetkey");
  if (auto target = storedIndex<ExposureSolveTarget>(prefs, "solve")) solveFor = *target;
  if (auto filter = storedIndex<ScenePresetFilter>(prefs, "evfilter")) evFilter = *filter;
  // An absent value compares unequal to 1, so the section then starts collapsed.
  equivalentExpanded = prefs.getInt("equiv") == 1;
  // Set before changed(), so that the rebuild it triggers already sees restored() as true.
  restored_ = true;
  changed();
}

void ExposureCalculatorPageState::changed() {
  // The callback may be unset, and calling an empty std::function would throw.
  if (onChanged) onChanged();
}

void ExposureCalculatorPageState::setPhotoBusy(bool reading) {
  photoBusy = reading;
  changed();
}

void ExposureCalculatorPageState::clearScenePreset() {
  presetKey.reset();
  // Without removing the stored key, the next restore would bring the dropped preset back.
  prefs.remove("presetkey");
}

void ExposureCalculatorPageState::setReferenceShutter(double seconds) {
  clearScenePreset();
  common::setExposureShutter(seconds);
  // Needed for the cleared preset too, which the listeners on the shared values do not watch.
  changed();
}

void ExposureCalculatorPageState::setReferenceAperture(double fNumber) {
  clearScenePreset();
  common::setExposureApertureSnapped(fNumber);
  changed();
}

void ExposureCalculatorPageState::setReferenceIso(std::int64_t iso) {
  clearScenePreset();
  common::setIsoSetting(iso);
  changed();
}

void ExposureCalculatorPageState::setEquivalentShutter(double seconds) {
  equivalentShutter = seconds;
  prefs.setDouble("ts", seconds);
  changed();
}

void ExposureCalculatorPageState::setEquivalentAperture(double fNumber) {
  equivalentAperture = fNumber;
  prefs.setDouble("ta", fNumber);
  changed();
}

void ExposureCalculatorPageState::setEquivalentIso(std::int64_t iso) {
  equivalentIso = iso;
  prefs.setInt("tiso", iso);
  changed();
}

void ExposureCalculatorPageState::onSolveTargetSelected(ExposureSolveTarget target) {
  solveFor = target;
  // Stored as the enumerator's number, so reordering the enumerators would change the meaning of
  // values already saved.
  prefs.setInt("solve", static_cast<int>(target));
  changed();
}

void ExposureCalculatorPageState::toggleEquivalentExpanded() {
  equivalentExpanded = !equivalentExpanded;
  prefs.setInt("equiv", equivalentExpanded ? 1 : 0);
  changed();
}

void ExposureCalculatorPageState::setEvFilter(ScenePresetFilter filter) {
  evFilter = filter;
  prefs.setInt("evfilter", static_cast<int>(filter));
  changed();
}

void ExposureCalculatorPageState::applyScenePreset(const ScenePreset& preset) {
  // The aperture is an input here and stays as the user set it; only ISO and shutter are taken
  // from the result.
  const ScenePresetExposure exposure =
      scenePresetExposure(preset.ev, common::exposureSettings().aperture.value());
  // Recorded before the shared values move, because their listeners call changed() and a rebuild
  // at that moment should already find the new preset.
  presetKey = std::string(preset.key);
  prefs.setString("presetkey", presetKey.value());
  common::setIsoSetting(exposure.iso);
  common::setExposureShutter(exposure.shutter);
  changed();
}

double ExposureCalculatorPageState::referenceEv100() const {
  const common::ExposureSettings& shared = common::exposureSettings();
  // Computed afresh from the shared values on each call, so there is no cached EV to invalidate.
  return exposureEv100(shared.aperture.value(), shared.shutter.value(), shared.iso.value());
}

bool ExposureCalculatorPageState::showsPhotoReadButton() const { return common::isHomeScreenStateCreated(); }

QString evText(const ScenePreset& preset) {
  return QStringLiteral("EV ") + QString::fromStdString(common::formatNumberTrimmed(preset.ev));
}

QString scenePresetLabel(const QObject* context, const ScenePreset& preset) {
  if (isPlainEvPreset(preset)) return evText(preset);
  const std::string key = "evp_" + std::string(preset.key);
  try {
    return common::viewMessage(context, key);
  } catch (const std::out_of_range&) {
    // A preset without a message shows its key.
    return QString::fromUtf8(preset.key.data(), static_cast<int>(preset.key.size()));
  }
}

}  // namespace orvane::planning
