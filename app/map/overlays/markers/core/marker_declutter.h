#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orvane::map {

// Which of the home map's markers to draw at the current view size and zoom:
// the selected markers always stay, the others are thinned by priority so
// that markers keep a minimum screen distance (few markers) or one marker
// per screen cell remains (many markers).

enum class DeclutterSource { local, parse };

// A marker's priority: its rating values (up to six, a missing one counts
// as 0) and an optional size value.
struct MarkerPriority {
  std::vector<int> ratings;
  std::optional<double> size;
};

struct DeclutterEntry {
  DeclutterSource source = DeclutterSource::local;
  std::string id;
  double latitude = 0;
  double longitude = 0;
  bool selected = false;
  MarkerPriority priority;
};

struct DeclutterResult {
  std::set<std::string> visibleShared;
  std::set<std::string> gridShared;
  std::set<std::string> visibleLocal;
  std::set<std::string> gridLocal;
};

// A shared marker as the declutter reads it: "ratings" (six values) and,
// when it has a height, a width or a model, its height (0 when absent) as size.
struct DeclutterSharedMarker {
  std::string id;
  double latitude = 0;
  double longitude = 0;
  std::vector<int> ratings;
  std::optional<double> height;
  std::optional<double> width;
  bool hasModel = false;
};
// A user's marker with the priority its map entry carries.
struct DeclutterLocalMarker {
  std::string id;
  double latitude = 0;
  double longitude = 0;
  MarkerPriority priority;
};

// Negative when a goes before b: the six rating values in turn (higher
// first), then the size value (present before absent, larger first), then
// local before shared, then latitude, longitude and id ascending.
int compareMarkerPriority(const DeclutterEntry& a, const DeclutterEntry& b);

// Pixels of a grid cell: 112 below zoom 5.5, 96 below 7, 80 below 8.5, else 64.
double declutterCellSize(double zoom);

// The grid rule for n >= 701, the distance rule for n < 24, otherwise the
// grid rule exactly when n > max(24, round(0.45 x max(w / c, 1) x max(h / c, 1))).
bool useDeclutterGrid(std::size_t n, double viewWidth, double viewHeight, double zoom);

// The markers to draw. A local marker is selected when its id is
// `selectedLocalId` or in `multiSelectedIds`, a shared one when its id is
// `selectedSharedId`.
DeclutterResult declutterMarkers(const std::vector<DeclutterSharedMarker>& sharedMarkers,
                                 const std::vector<DeclutterLocalMarker>& localMarkers,
                                 const std::optional<std::string>& selectedLocalId,
                                 const std::optional<std::string>& selectedSharedId, double viewWidth,
                                 double viewHeight, double zoom, const std::set<std::string>& multiSelectedIds = {});

}  // namespace orvane::map
