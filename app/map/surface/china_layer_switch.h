#pragma once

namespace orvane::map {

// The China layer switch of the Google engine. Where the user wants Google's
// own map but the device is in mainland China (and the Google tile host is
// not pinned to the official one), Google's map gives way to a China-reachable
// substitute style while the official host is known to be unreachable, and
// comes back once it answers:
// - not applicable: the banner "china_layer_stand_in" is removed;
// - official host reachable: the banner is removed and a substitute cleared;
// - a substitute of another provider is the user's choice and stays;
// - otherwise the Google style of the map type, or when it is not offered the
//   first offered of the type's AMap, Baidu, Tencent and Google styles, is
//   applied; the banner is posted when this replaced Google's own map and the
//   official host was probed unreachable (not merely unknown).
// The banner goes through GoogleSubstitutePort. UI thread.
void updateChinaLayerSwitch();

}  // namespace orvane::map
