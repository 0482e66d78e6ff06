/*
 * Keeps the focal-length page's inputs and supplies them to the framing sums. Restoring takes over
 * each stored value on its own, so one unacceptable entry does not affect the others. Slider
 * movement changes only the members, and the commit methods also write to the store.
 */
#include "planning/exposure/framing/focal_length_page_state.h"

#include "common/settings/camera_preferences.h"

namespace orvane::planning {
namespace {

// Stored lengths are kept only within the sliders' limits.
std::optional<double> storedLength(const common::PrefixedPrefs& prefs, const char* key, double min, double max) {
  const std::optional<double> value = prefs.getDouble(key);
  // Written as a negated range so that NaN, which fails both comparisons, is refused as well.
  if (!value || !(*value >= min && *value <= max)) return std::nullopt;
  return value;
}

}  // namespace

void FocalLengthPageState::restore() {
  prefs.load();
  if (auto v = storedLength(prefs, "width", 0.01, 5000)) subjectWidth = *v;
  if (auto v = storedLength(prefs, "height", 0.01, 5000)) subjectHeight = *v;
  if (auto v = storedLength(prefs, "distance", 0.5, 50000)) subjectDistance = *v;
  if (auto v = prefs.getDouble("margin"); v && *v >= 0 && *v <= 0.4) margin = *v;
  if (auto v = prefs.getInt("subjectIndex"); v && *v >= 0 && *v < kFramingSubjectCount) {
    subjectIndex = static_cast<int>(*v);
  }
  if (auto v = prefs.getInt("mode"); v && (*v == 0 || *v == 1)) mode = static_cast<FocalLengthMode>(*v);
}

void FocalLengthPageState::setMode(FocalLengthMode value) {
  mode = value;
  prefs.setInt("mode", static_cast<int>(value));
}

void FocalLengthPageState::selectFramingSubject(int index) {
  // Ignoring other indices keeps the array lookup in subject() within bounds.
  if (index < 0 || index >= kFramingSubjectCount) return;
  subjectIndex = index;
  prefs.setInt("subjectIndex", index);
  // subject() looks up subjectIndex, so the index has to be assigned before the size is copied.
  subjectWidth = subject().width;
  subjectHeight = subject().height;
  prefs.setDouble("width", subjectWidth);
  prefs.setDouble("height", subjectHeight);
}

void FocalLengthPageState::commitSubjectWidth(double metres) {
  // The subject index stays as it is, so a chosen subject can carry a size of its own.
  subjectWidth = metres;
  prefs.setDouble("width", metres);
}

void FocalLengthPageState::commitSubjectHeight(double metres) {
  subjectHeight = metres;
  prefs.setDouble("height", metres);
}

void FocalLengthPageState::commitSubjectDistance(double metres) {
  subjectDistance = metres;
  prefs.setDouble("distance", metres);
}

void FocalLengthPageState::setMargin(double value) {
  // Taken as given; restore() accepts it again only within 0 to 0.4.
  margin = value;
  prefs.setDouble("margin", value);
}

const FramingSubject& FocalLengthPageState::subject() const {
  return framingSubjects()[static_cast<std::size_t>(subjectIndex)];
}

FramingInputs FocalLengthPageState::framingInputs() const {
  // The values are matched by position, so this order must follow the members of FramingInputs.
  return {subjectWidth, subjectHeight, subjectDistance, margin, portraitOverride};
}

common::CameraSensor focalPageCameraBody() {
  const auto& selected = common::selectedCameraNotifier().value();
  return selected ? *selected : common::fallbackCameraBody();
}

}  // namespace orvane::planning
