/*
 * Judges the text by substring and case-sensitively: "not_bonded" becomes "notbonded", which also
 * contains "bonded" and so needs the second test.
 */
#include "camera/ble/core/ble_bond_state.h"

#include <algorithm>
#include <string>

namespace orvane::camera {

bool isBondedState(std::optional<std::string_view> state) {
  if (!state) return false;
  std::string text(*state);
  text.erase(std::remove(text.begin(), text.end(), '_'), text.end());
  return text.find("bonded") != std::string::npos && text.find("notbonded") == std::string::npos;
}

}  // namespace orvane::camera
