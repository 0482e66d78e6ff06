#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace orvane::user_data {

// How the scene history compares and classifies its snapshots (plan JSON).

// The JSON text of {"map", "tools", "ephemeris"} in this order, each the
// snapshot's member when it is an object, else {}; with "autoUpdateTime" true
// the ephemeris leaves out "currentTime" and "timeZoneOffset", so a scene that
// follows the clock does not change as the clock ticks. Equal snapshots have
// equal texts.
std::string normalisedSnapshotText(const nlohmann::json& snapshot);

// The index of the SceneChangeKind (cameraPin 0 .. scene 13) of the step from
// `before` to `after`: the first of the rules camera pin, scene pin, time,
// map move, zoom, tilt, rotate, aim, focal length, orientation, camera
// height, scene height, exposure that sees a difference, else scene. Members
// compare by their text forms (12 equals "12"); a missing one counts as none.
int classifySceneChangeIndex(const nlohmann::json& before, const nlohmann::json& after);

}  // namespace orvane::user_data
