#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// The one move of a map item (a marker, a pin, a placed model) at a time:
// the id of the item being moved and its live position. Nudges by screen
// offsets move it at the map's zoom; each new position goes to the move
// callback (twice: the point for the sheet's fields and the one for the
// map marker) and to the controller's marker of that id. Ending with a
// commit keeps the position, without one puts the item back where it began.
class ModelPlacementSession {
 public:
  using MoveCallback = std::function<void(const common::GeoPoint& point, const common::GeoPoint& second)>;

  static ModelPlacementSession& instance();

  platform::ValueNotifier<std::optional<std::string>>& movingId() { return movingId_; }
  platform::ValueNotifier<std::optional<common::GeoPoint>>& position() { return position_; }
  bool isMoving(const std::string& id) const { return movingId_.value() == id; }

  // Starts moving `id` from `point`; false (nothing changes) while another
  // move runs.
  bool begin(common::GeoPoint point, std::string id, MoveCallback onMoved, bool centred = true);
  // Moves the item by a screen offset (logical pixels, x right, y down).
  void nudge(double dx, double dy);
  // Whether the model moves with the marker (else only the marker moves).
  void setMoveModelWithMarker(bool on) { moveModelWithMarker_ = on; }
  bool moveModelWithMarker() const { return moveModelWithMarker_; }
  // Ends the running move, keeping the position with `commit`, else putting
  // the item back at its start. Nothing without a move.
  void end(bool commit);

  void resetForTesting();

 private:
  void moveTo(const common::GeoPoint& point);

  platform::ValueNotifier<std::optional<std::string>> movingId_{std::nullopt};
  platform::ValueNotifier<std::optional<common::GeoPoint>> position_{std::nullopt};
  common::GeoPoint start_{};
  MoveCallback onMoved_{};
  bool moveModelWithMarker_ = true;
};

}  // namespace orvane::map
