#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "map/pins/core/scale_ratios.h"
#include "platform/core/listener_handle.h"

class QLabel;
class QPushButton;

namespace orvane::map {

// The panel that moves, turns and (for a marker with a 3D mesh) resizes a
// marker on the home map through the placement session. Save commits the
// move and runs `onSave`; leaving with changes asks "Save changes?" (Save
// or Discard); leaving without changes ends a running move without commit.
class MarkerMovePanel : public QWidget {
 public:
  struct Options {
    std::string pinId;
    common::GeoPoint startPoint;
    std::function<void(const common::GeoPoint& point, const common::GeoPoint& second)> onMoved;
    std::function<QCoro::Task<>()> onSave;
    std::function<void(nlohmann::json result)> onDone;
    bool hasPlacedModel = false;
    double startRotation = 0;
    std::function<void(double degrees)> onRotate;
    // None when the marker has no mesh.
    std::function<void(ScaleRatios ratios)> onScale;
    std::function<void()> onCancel;
    // Clears the home selection after the leave dialog.
    std::function<void()> clearHomeSelection;
  };

  explicit MarkerMovePanel(Options options, const QWidget* messagesFrom = nullptr, QWidget* parent = nullptr);
  ~MarkerMovePanel() override;

  // The nudge of the move controls: starts the move when none runs.
  void nudge(double dx, double dy);
  void rotateMarker(double degrees);
  void scaleBy(double factor);
  void setMoveModelWithMarker(bool on);
  QCoro::Task<> saveMarkerMovePanel();

  bool saving() const { return saving_; }
  bool saved() const { return saved_; }
  bool moved() const { return moved_; }
  double rotation() const { return rotation_; }
  ScaleRatios scale() const { return scale_; }
  // Whether leaving now would ask to save.
  bool changed() const;
  QString distanceText() const;
  QPushButton* saveButton() const { return save_; }

 private:
  void start();
  void refresh();

  Options options_;
  bool saving_ = false;
  bool saved_ = false;
  bool moved_ = false;
  bool moveModelWithMarker_ = true;
  double rotation_ = 0;
  ScaleRatios scale_{};
  QLabel* distance_ = nullptr;
  QLabel* rotationText_ = nullptr;
  QPushButton* save_ = nullptr;
  QWidget* savingSpinner_ = nullptr;
  platform::ListenerHandle listening_;
};

// The question asked when a changed marker move panel goes: true for Save,
// false for Discard or a dismissed dialog.
QCoro::Task<bool> askSaveMarkerMove(const QWidget* context);

}  // namespace orvane::map
