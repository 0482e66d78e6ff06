#pragma once

#include <QWidget>
#include <vector>

#include "platform/core/listener_handle.h"

class QLabel;
class QVBoxLayout;

namespace orvane::common::inline widgets {
class BoundNumberField;
class LabeledValueRow;
}  // namespace orvane::common::inline widgets

namespace orvane::planning {

// The storage estimate card of the timelapse panel: the total storage of
// `frames` frames and the basis it is worked out from. Without a camera
// settings opener it also edits the capture file format and the size of one
// frame, whose field shows the size in force; with one, the basis line leads
// to the camera settings page. It follows the camera, the format and the size.
class StorageEstimateCard : public QWidget {
 public:
  explicit StorageEstimateCard(int frames, QWidget* parent = nullptr);

  void setFrameCount(int frames);
  // Null with a camera settings opener, or before the card first shows.
  QWidget* formatSegments() const { return segments_; }
  common::BoundNumberField* sizeField() const { return sizeField_; }
  // The texts shown: the total and the basis line.
  QString totalText() const;
  QString basisText() const;
  // The row that opens the camera settings page, null without an opener.
  QWidget* basisButton() const { return basisButton_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void rebuild();
  void syncSizeField();

  int frames_;
  QWidget* segments_ = nullptr;
  QVBoxLayout* segmentsHolder_ = nullptr;
  common::BoundNumberField* sizeField_ = nullptr;
  common::LabeledValueRow* total_ = nullptr;
  QVBoxLayout* totalHolder_ = nullptr;
  QLabel* basis_ = nullptr;
  QWidget* basisButton_ = nullptr;
  std::vector<platform::ListenerHandle> listeners_;
  bool built_ = false;
};

}  // namespace orvane::planning
