#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/settings/prefixed_prefs.h"
#include "planning/exposure/core/exposure_solve_target.h"
#include "planning/exposure/core/scene_presets.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// The preference prefix of the exposure calculator's own keys (distinct from
// the shared exposure keys under the same prefix).
inline constexpr const char* kExposureCalculatorPrefsPrefix = "exp.";

// The exposure calculator page's state: the chosen scene preset and its
// filter, and the equivalent-exposure solver's inputs. The reference exposure
// is the shared one (ExposureSettings), so every exposure tool sees the
// same values; the state follows its changes. Lives with its page: when the
// page goes, so do its pending restore and its listeners. UI thread.
class ExposureCalculatorPageState : public QObject {
 public:
  explicit ExposureCalculatorPageState(QObject* parent = nullptr);
  ~ExposureCalculatorPageState() override;

  common::PrefixedPrefs prefs{kExposureCalculatorPrefsPrefix};
  ScenePresetFilter evFilter = ScenePresetFilter::all;
  std::optional<std::string> presetKey;
  ExposureSolveTarget solveFor = ExposureSolveTarget::shutter;
  double equivalentAperture = 4.0;
  double equivalentShutter = 0.008;  // seconds
  std::int64_t equivalentIso = 100;
  bool equivalentExpanded = false;
  bool photoBusy = false;

  // Runs on every change the page shows (the page's rebuild).
  std::function<void()> onChanged;
  // Shows a snack message (a cards message key).
  std::function<void(const std::string& key)> onNotice;
  void notice(const std::string& key) {
    if (onNotice) onNotice(key);
  }
  void setPhotoBusy(bool reading);
  // True once the stored values were applied.
  bool restored() const { return restored_; }

  // Forgets the chosen preset and its stored key.
  void clearScenePreset();
  // Reference changes through the page's pickers: each clears the preset first.
  void setReferenceShutter(double seconds);
  void setReferenceAperture(double fNumber);
  void setReferenceIso(std::int64_t iso);
  // Solver inputs, each stored at once.
  void setEquivalentShutter(double seconds);
  void setEquivalentAperture(double fNumber);
  void setEquivalentIso(std::int64_t iso);
  void onSolveTargetSelected(ExposureSolveTarget target);
  void toggleEquivalentExpanded();
  // The chooser's filter, stored by index.
  void setEvFilter(ScenePresetFilter filter);
  // Sets the shared ISO and shutter for the preset at the shared aperture and
  // records the preset (the shared values change without clearing it).
  void applyScenePreset(const ScenePreset& preset);

  // EV100 of the shared reference exposure.
  double referenceEv100() const;
  // The chosen preset, none when there is none or its key is unknown.
  std::optional<ScenePreset> chosenPreset() const { return findScenePreset(presetKey); }
  // The photo-reading button is shown whenever the page is: start-up always
  // creates the planning scope it needs.
  bool showsPhotoReadButton() const;

 private:
  void restoreFromPrefs();
  void changed();

  std::vector<platform::ListenerHandle> exposureListeners_;
  bool restored_ = false;
};

// A preset's label: "EV " and its EV for a plain step, else its description
// (the key itself when there is no message for it).
QString scenePresetLabel(const QObject* context, const ScenePreset& preset);
// "EV " and a preset's EV without decimals when whole, else with one.
QString evText(const ScenePreset& preset);

}  // namespace orvane::planning
