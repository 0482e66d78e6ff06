#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "platform/core/listener_handle.h"

class QLabel;

namespace orvane::common::inline widgets {
template <typename T>
class ValuePicker;
}

namespace orvane::viewfinder {

// The aperture card of the depth-of-field preview: the f-number shared with
// the exposure tools on its stops and, under it, how blurred infinity is at
// the focus (a percentage of the camera's circle of confusion, coloured from
// good to poor) or, with the focus at infinity, the depth of field from the
// hyperfocal distance to infinity. It follows the selected camera, the
// circle-of-confusion setting and the shared aperture while it lives. Its
// texts come from `messageContext` when given (for a card made before it is
// placed under the app's messages), else from the card's own place.
class DepthOfFieldPanel : public QWidget {
 public:
  struct Inputs {
    double focusDistanceM = 0;  // infinite or NaN: focused at infinity
    double focalLengthMm = 50;
  };
  DepthOfFieldPanel(Inputs inputs, QWidget* parent, const QObject* messageContext = nullptr);

  void setInputs(Inputs inputs);
  common::ValuePicker<double>* aperturePicker() const { return aperture_; }
  // The row under the stops: its label and its value.
  QLabel* rowLabel() const { return rowLabel_; }
  QLabel* rowValue() const { return rowValue_; }
  // The info button of the blur row; hidden while focused at infinity.
  QWidget* infoButton() const { return info_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void refresh();

  Inputs inputs_;
  std::shared_ptr<const common::AppLocalizations> cards_;
  std::shared_ptr<const common::AppLocalizations> viviz_;
  common::ValuePicker<double>* aperture_ = nullptr;
  QLabel* rowLabel_ = nullptr;
  QWidget* info_ = nullptr;
  QLabel* rowValue_ = nullptr;
  bool loaded_ = false;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::viewfinder
