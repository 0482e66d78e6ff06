#pragma once

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/terrain/core/elevation_grid.h"
#include "geodata/elevation/core/dem_version_descriptor.h"

namespace orvane::geodata {

// An elevation grid over a box: heights in metres at points, none where it
// has no value. The terrain readings of the rest of the system share it.
using DemGrid = common::ElevationGrid;

// A grid whose content has a version key: equal keys mean equal terrain.
class VersionedDemGrid : public DemGrid {
 public:
  virtual QCoro::Task<std::string> versionKey() const = 0;
};

// A versioned grid whose key is derived from its descriptor and data arrays
// (demVersionKey); versionInputs is only asked once per grid object.
class DigestedDemGrid : public VersionedDemGrid, public std::enable_shared_from_this<DigestedDemGrid> {
 public:
  // The descriptor and the views of the data arrays, which this grid owns.
  virtual DemVersionDescriptor versionInputs() const = 0;
  QCoro::Task<std::string> versionKey() const override;
};

// The key of a grid's content: the lowercase hexadecimal SHA-256 of the JSON
// text of [descriptor, digest of each array...]; array digests (SHA-256 of
// their bytes) are computed in a background worker and remembered per array
// while the grid that first held it lives. One computation per grid object: later and concurrent callers share
// its result, a failure included. The grid must be held by a shared_ptr.
QCoro::Task<std::string> demVersionKey(const DigestedDemGrid& grid);

// Forgets every remembered key and digest (tests).
void clearDemVersionMemory();

// A grid without data: every lookup gives nothing; not versioned.
class EmptyDemGrid : public DemGrid {
 public:
  std::optional<double> elevationAt(double, double) const override { return std::nullopt; }
};

// Thrown by the key of a lowered grid whose inner grid has no version.
class UnversionedTerrainError : public std::logic_error {
 public:
  UnversionedTerrainError() : std::logic_error("Unversioned terrain") {}
};

// A grid lowered smoothly around a point, so that a camera standing below the
// ground sits in a shallow pit: `drop` metres at the centre, fading to nothing
// at `radius` metres (distances on the flat 111320 m per degree frame).
class LoweredElevationGrid : public VersionedDemGrid {
 public:
  LoweredElevationGrid(std::shared_ptr<const DemGrid> inner, double centreLatitude, double centreLongitude, double drop,
                       double radius);

  // The inner grid's elevation less dropAt of the distance from the centre;
  // none where the inner grid has none.
  std::optional<double> elevationAt(double latitude, double longitude) const override;
  // How far the terrain is lowered `distance` metres from the centre.
  double dropAt(double distance) const;
  // "lowered-v1:" + inner key + ":" + centre latitude, longitude, drop and
  // radius; UnversionedTerrainError when the inner grid has no version.
  QCoro::Task<std::string> versionKey() const override;

  const std::shared_ptr<const DemGrid>& inner() const { return inner_; }
  double centreLatitude() const { return centreLatitude_; }
  double centreLongitude() const { return centreLongitude_; }
  double drop() const { return drop_; }
  double radius() const { return radius_; }
  double metresPerDegreeLongitude() const { return metresPerDegreeLongitude_; }

 private:
  std::shared_ptr<const DemGrid> inner_;
  double centreLatitude_;
  double centreLongitude_;
  double drop_;
  double radius_;
  double metresPerDegreeLongitude_;
};

// The grid a camera at `cameraElevation` stands on: `grid` itself when it is
// already lowered, the ground is unknown, or the camera is at most 0.05 m
// below it; else `grid` lowered by the difference around the camera point.
std::shared_ptr<const DemGrid> lowerGridUnderCamera(std::shared_ptr<const DemGrid> grid,
                                                    std::optional<double> groundElevation, double latitude,
                                                    double longitude, double cameraElevation);

// `grid` lowered as `meshGrid` is (the grid a terrain mesh was built on), or
// `grid` itself when that one is not lowered.
std::shared_ptr<const DemGrid> applyMeshLowering(const std::shared_ptr<const DemGrid>& meshGrid,
                                                 std::shared_ptr<const DemGrid> grid);

}  // namespace orvane::geodata
