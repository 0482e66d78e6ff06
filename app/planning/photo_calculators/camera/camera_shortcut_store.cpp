/*
 * Keeps the recently chosen cameras as a published list and mirrors it in the preferences as JSON
 * texts. Changes follow one path: load if needed, build a new vector from the current list,
 * publish it, then save what was published. Published vectors are never edited in place, so a
 * listener holding an older list can go on reading it. The two free functions at the end turn one
 * camera into its stored text and back.
 */
#include "planning/photo_calculators/camera/camera_shortcut_store.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/json_parse.h"
#include "platform/core/preferences.h"

namespace orvane::planning {
namespace {

using common::CameraSensor;

CameraShortcutList makeList(std::vector<CameraSensor> entries) {
  return std::make_shared<const std::vector<CameraSensor>>(std::move(entries));
}

bool containsSame(const std::vector<CameraSensor>& entries, const CameraSensor& camera) {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const CameraSensor& entry) { return common::isSameCamera(entry, camera); });
}

}  // namespace

// The notifier starts with an empty list and not a null pointer, because list() dereferences its
// value without a check.
CameraShortcutStore::CameraShortcutStore() : shortcuts_(makeList({})) {}

CameraShortcutStore& CameraShortcutStore::instance() {
  static CameraShortcutStore store;
  return store;
}

void CameraShortcutStore::publish(std::vector<CameraSensor> entries) { shortcuts_.setValue(makeList(std::move(entries))); }

void CameraShortcutStore::ensureCameraShortcutsLoaded() {
  if (!loaded_) loadCameraShortcuts();
}

void CameraShortcutStore::loadCameraShortcuts() {
  const auto& prefs = platform::Preferences::instance();
  // A value of another kind under the key leaves the list as it was; the next add replaces it.
  if (!prefs.containsKey(kPreferenceKey) || prefs.getStringList(kPreferenceKey)) {
    std::vector<CameraSensor> entries;
    for (const std::string& text : prefs.getStringList(kPreferenceKey).value_or(std::vector<std::string>{})) {
      auto entry = parseCameraShortcut(text);
      // The stored order is kept, so of two same cameras the earlier, more recent one stays. A
      // text that does not parse costs only its own entry.
      if (entry && !containsSame(entries, *entry)) entries.push_back(std::move(*entry));
    }
    publish(std::move(entries));
  }
  // Set even when nothing was published, so the later ensure calls do not read the preferences
  // again.
  loaded_ = true;
}

void CameraShortcutStore::addCameraShortcut(const CameraSensor& camera) {
  // Without this load, the save below would replace the stored shortcuts with a list that holds
  // only the new camera.
  ensureCameraShortcutsLoaded();
  // Refers into the published list, so the entries must be copied out before publish() puts
  // another list in its place.
  const auto& current = list();
  if (!current.empty() && common::isSameCamera(current.front(), camera)) return;
  std::vector<CameraSensor> entries{camera};
  for (const CameraSensor& entry : current) {
    if (!common::isSameCamera(entry, camera)) entries.push_back(entry);
  }
  // The oldest entries stand last and are the ones cut: a new camera added to a full list of 12
  // makes 13, and the last is dropped.
  if (entries.size() > kMaxShortcuts) entries.resize(kMaxShortcuts);
  publish(std::move(entries));
  saveCameraShortcuts();
}

void CameraShortcutStore::removeCameraShortcut(const CameraSensor& camera) {
  ensureCameraShortcutsLoaded();
  // An unknown camera ends here, so listeners are not called and the preferences are not written
  // for nothing.
  if (!containsCameraShortcut(camera)) return;
  std::vector<CameraSensor> entries;
  for (const CameraSensor& entry : list()) {
    if (!common::isSameCamera(entry, camera)) entries.push_back(entry);
  }
  // Publishing must come before saving, because the save writes whatever list() holds at that
  // moment.
  publish(std::move(entries));
  saveCameraShortcuts();
}

bool CameraShortcutStore::containsCameraShortcut(const CameraSensor& camera) const {
  return containsSame(list(), camera);
}

void CameraShortcutStore::saveCameraShortcuts() {
  std::vector<std::string> texts;
  texts.reserve(list().size());
  for (const CameraSensor& entry : list()) texts.push_back(encodeCameraShortcut(entry));
  platform::Preferences::instance().setStringList(kPreferenceKey, texts);
}

void CameraShortcutStore::resetForTesting() {
  // The stored preference is left alone, so the next operation that ensures a load reads it again.
  loaded_ = false;
  publish({});
}

std::optional<CameraSensor> parseCameraShortcut(std::string_view text) {
  const nlohmann::json value = base::parseJsonOrDiscarded(text);
  if (!value.is_object()) return std::nullopt;
  const auto name = value.find("name");
  const auto width = value.find("width");
  const auto height = value.find("height");
  if (name == value.end() || !name->is_string()) return std::nullopt;
  if (width == value.end() || !width->is_number() || height == value.end() || !height->is_number()) {
    return std::nullopt;
  }
  CameraSensor camera;
  camera.name = name->get<std::string>();
  // The optional fields are lenient: a maker of the wrong kind, or null, leaves the maker absent,
  // whereas a bad name or size rejects the whole entry.
  if (const auto maker = value.find("maker"); maker != value.end() && maker->is_string()) {
    camera.maker = maker->get<std::string>();
  }
  camera.widthMm = width->get<double>();
  camera.heightMm = height->get<double>();
  if (const auto megapixels = value.find("megapixels"); megapixels != value.end() && megapixels->is_number()) {
    camera.megapixels = megapixels->get<double>();
  }
  return camera;
}

std::string encodeCameraShortcut(const CameraSensor& camera) {
  // ordered_json keeps the keys in the order they are added; the plain json type would sort them
  // by name.
  nlohmann::ordered_json object;
  object["name"] = camera.name;
  // The absent maker is written as null, which the parser reads back as no maker because it
  // accepts only strings there.
  object["maker"] = camera.maker ? nlohmann::ordered_json(*camera.maker) : nlohmann::ordered_json(nullptr);
  object["width"] = camera.widthMm;
  object["height"] = camera.heightMm;
  object["megapixels"] = camera.megapixels ? nlohmann::ordered_json(*camera.megapixels) : nlohmann::ordered_json(nullptr);
  return object.dump();
}

}  // namespace orvane::planning
