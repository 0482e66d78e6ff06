#pragma once

namespace orvane::aerospace {

// The spread test of one Starlink train.
struct TrainDispersion {
  bool dispersed = false;
  int pointCount = 0;             // satellites whose position could be computed
  double averageSeparation = 0;   // degrees
  double totalSeparation = 0;     // degrees
};

}  // namespace orvane::aerospace
