#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "planning/photo_calculators/camera/camera_picker_source.h"

class QLabel;
class QLineEdit;
class QHBoxLayout;
class QStackedWidget;

namespace orvane::common::inline widgets {
class RoundIconButton;
class LoadingSpinner;
}  // namespace orvane::common::widgets

namespace orvane::planning {

class CameraPickerList;

// The picker's filters as last left, kept for the rest of the run (never
// stored): the raw search text, the size class, the remote filter and the maker.
struct RememberedCameraPickerFilters {
  std::string query{};
  std::optional<common::SensorType> typeFilter{};
  bool remoteOnly = false;
  std::optional<std::string> maker{};
};
RememberedCameraPickerFilters& rememberedCameraPickerFilters();

// The route result of a chosen camera, and the camera back from a result (none
// for anything that is not one, such as the back button's empty result).
nlohmann::json cameraPickerResult(const common::CameraSensor& camera);
std::optional<common::CameraSensor> cameraFromPickerResult(const nlohmann::json& result);

// The full-screen page on which the user chooses a camera body of the sensor
// database or a common sensor size: a search field, a row of size-class chips,
// a row of maker chips, a remote filter and a refresh in the title bar, and the
// list grouped by maker. A tap on a camera closes the page with it as the
// route's result (cameraPickerResult); the back button closes it without one.
class CameraPickerPage : public QWidget {
 public:
  explicit CameraPickerPage(CameraPickerSource source = cameraDatabasePickerSource(), QWidget* parent = nullptr);
  ~CameraPickerPage() override;

  // The search field's raw text: normalised for filtering and remembered as typed.
  void setQuery(const QString& raw);
  void setTypeFilter(std::optional<common::SensorType> type);
  void setMakerFilter(std::optional<std::string> maker);
  // Flips the remote filter (clearing a maker the remote does not know) and says so.
  void toggleRemoteOnly();
  // The refresh button: ignored while a refresh runs.
  void refresh();

  const CameraPickerFilters& filters() const { return filters_; }
  const std::vector<common::SensorSpec>& specs() const { return specs_; }
  const std::vector<CameraPickerRow>& rows() const;
  const std::vector<std::optional<std::string>>& makerChips() const { return makerValues_; }
  bool loading() const { return loading_; }
  bool refreshing() const { return refreshing_; }
  QLineEdit* searchField() const { return search_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  QCoro::Task<> reloadCameraList(bool force);
  void rebuildRows();
  void rebuildSizeChips();
  void rebuildMakerChips();
  void updateActions();
  void choose(const common::CameraSensor& camera);

  CameraPickerSource source_;
  CameraPickerFilters filters_;
  std::vector<common::SensorSpec> specs_;
  std::vector<std::optional<std::string>> makerValues_;
  bool loading_ = true;
  bool refreshing_ = false;
  bool built_ = false;

  QLineEdit* search_ = nullptr;
  QWidget* clearButton_ = nullptr;
  common::RoundIconButton* remoteButton_ = nullptr;
  common::RoundIconButton* refreshButton_ = nullptr;
  common::LoadingSpinner* refreshSpinner_ = nullptr;
  QHBoxLayout* sizeChips_ = nullptr;
  QHBoxLayout* makerChips_ = nullptr;
  QStackedWidget* listStack_ = nullptr;
  CameraPickerList* list_ = nullptr;
  QLabel* emptyText_ = nullptr;
};

}  // namespace orvane::planning
