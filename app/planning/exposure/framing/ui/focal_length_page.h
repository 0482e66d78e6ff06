#pragma once

#include <QWidget>

#include "planning/exposure/framing/focal_length_page_state.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::planning {

// The focal-length page: what the current lens sees on the selected body, or
// which focal length frames a subject of known size at a known distance.
class FocalLengthPage : public QWidget {
 public:
  explicit FocalLengthPage(QWidget* parent = nullptr);
  ~FocalLengthPage() override;

  FocalLengthPageState& state() { return state_; }
  // Rebuilds the whole card (mode, subject, orientation, body or lens changed).
  void rebuild();
  // Rebuilds the results under the inputs only, so a slider being dragged stays.
  void rebuildResults();

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildAngleOfViewResults();
  QWidget* buildFramingResults();
  QWidget* buildFramingInputsFor();

  FocalLengthPageState state_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* card_ = nullptr;
  QWidget* results_ = nullptr;
  QVBoxLayout* resultsLayout_ = nullptr;
  platform::ListenerHandle bodyListener_;
  platform::ListenerHandle focalListener_;
};

}  // namespace orvane::planning
