#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/alignment/align_camera_candidate.h"
#include "common/geo/geo_point.h"
#include "planning/alignment/ui/alignment_filter_bars.h"

class QLineEdit;
class QToolButton;
class QVBoxLayout;

namespace orvane::planning {

class AlignSheetMessage;
class CameraSpotRow;

// The spots of one source around a subject (landmark id, centre, source,
// radius in metres); the backend query unless a test gives another.
using CameraSpotSearch = std::function<QCoro::Task<std::vector<common::AlignCameraCandidate>>(
    std::optional<std::string> landmarkId, common::GeoPoint centre, common::AlignCameraSource source,
    double radiusMetres)>;

// What the sheet is opened with; fixed while it is open.
struct CameraSpotSheetInputs {
  common::GeoPoint centre{};                 // the scene pin
  double subjectHeight = 0;                  // metres
  common::AlignCameraSource source = common::AlignCameraSource::landmarkSpot;  // or marker
  std::optional<std::string> landmarkId{};   // none: the nearest landmark
};

// The camera spots of a landmark or of the camera-location markers around
// the subject: a header with the back button, the sort and radius filter
// bar, a search field over the titles, and the list (or its message). The
// known spots are shown on the map as a heat layer while the sheet is open.
// A tap on a spot hands it to `onChosen` and closes the sheet's route.
class CameraSpotSheet : public QWidget {
 public:
  CameraSpotSheet(CameraSpotSheetInputs inputs, std::function<void(const common::AlignCameraCandidate&)> onChosen,
                  CameraSpotSearch search = {}, QWidget* parent = nullptr);
  ~CameraSpotSheet() override;

  const std::vector<common::AlignCameraCandidate>& spots() const { return spots_; }
  std::vector<common::AlignCameraCandidate> visibleSpots() const;
  AlignCameraSort sort() const { return sort_; }
  int radiusKm() const { return radiusKm_; }
  bool isLoading() const { return loading_; }
  int generation() const { return generation_; }
  QString title() const;

  CameraSpotFilterBar* filterBar() const { return filterBar_; }
  QLineEdit* searchField() const { return searchField_; }
  QToolButton* backButton() const { return back_; }
  const std::vector<CameraSpotRow*>& rows() const { return rows_; }
  // The message shown instead of rows, or null.
  AlignSheetMessage* message() const { return message_; }

  void chooseSort(AlignCameraSort sort);
  void chooseRadius(int km);
  void setQuery(const QString& query);
  // Closes the sheet's route with no spot (the back button).
  void closeWithoutSpot();

 private:
  QCoro::Task<> runSearch();
  void rebuildFilterBar();
  void rebuildList();
  void choose(const common::AlignCameraCandidate& spot);

  CameraSpotSheetInputs inputs_;
  std::function<void(const common::AlignCameraCandidate&)> onChosen_;
  CameraSpotSearch search_;
  std::vector<common::AlignCameraCandidate> spots_;
  AlignCameraSort sort_;
  int radiusKm_ = kCameraSpotDefaultRadiusKm;
  QString query_;
  bool loading_ = true;
  int generation_ = 0;
  bool closed_ = false;

  QToolButton* back_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  CameraSpotFilterBar* filterBar_ = nullptr;
  QLineEdit* searchField_ = nullptr;
  QVBoxLayout* list_ = nullptr;
  std::vector<CameraSpotRow*> rows_;
  AlignSheetMessage* message_ = nullptr;
};

// Shows the camera-spot sheet of `source` around the scene pin in a modal
// bottom sheet 60 % of the window high; the chosen spot, or none when it is
// closed otherwise. A negative subject height counts as 0.
QCoro::Task<std::optional<common::AlignCameraCandidate>> chooseAlignmentCameraSpot(
    const QWidget* context, std::optional<std::string> landmarkId, common::GeoPoint scenePoint,
    common::AlignCameraSource source, double subjectHeight, CameraSpotSearch search = {});

}  // namespace orvane::planning
