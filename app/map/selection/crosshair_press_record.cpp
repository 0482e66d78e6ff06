/*
 * Keeps one press and one crosshair box in a single process-wide record, and pairs them only when
 * wasCrosshairPressed is asked. Nothing here locks, so every call must come from the same thread.
 */
#include "map/selection/crosshair_press_record.h"

#include <chrono>

namespace orvane::map {

namespace {

struct PressRecord {
  std::optional<PointerPress> press;
  std::optional<CrosshairBox> box;
  const void* boxOwner = nullptr;
};

PressRecord& record() {
  static PressRecord value;
  return value;
}

}  // namespace

std::int64_t pressClockMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void recordPointerPress(double globalX, double globalY, std::int64_t atMicros) {
  record().press = PointerPress{globalX, globalY, atMicros};
}

const std::optional<PointerPress>& lastPointerPress() { return record().press; }

void setCrosshairBox(const void* owner, std::optional<CrosshairBox> box) {
  PressRecord& current = record();
  // A recorder that closes late clears with its own token and is ignored once another has set the
  // box. Setting a box needs no such match.
  if (!box && current.boxOwner != owner) return;
  current.box = box;
  current.boxOwner = box ? owner : nullptr;
}

const std::optional<CrosshairBox>& crosshairBox() { return record().box; }

bool wasCrosshairPressed(std::int64_t nowMicros) {
  return pressAimedAtCrosshair(record().press, record().box, nowMicros);
}

void resetCrosshairPressForTesting() { record() = {}; }

}  // namespace orvane::map
