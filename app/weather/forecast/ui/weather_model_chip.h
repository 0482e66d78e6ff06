#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

#include "common/widgets/cards/card_controls.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"
#include "platform/ui/theme.h"
#include "weather/forecast/core/cloud_agreement.h"

namespace orvane::weather {

// The theme's colour of a confidence: good, caution and bad status colours.
QColor confidenceColor(const platform::ui::ThemeColors& colors, Confidence confidence);
// The icon of a confidence: a check, a dot or an exclamation mark in a circle.
const char* confidenceIcon(Confidence confidence);

// "Model: " and the chosen model's label in a dropdown pill with the layers
// icon; a tap opens the model picker, which runs `onModelChanged` after a
// choice. With `archive` the pill reads "Model: History Archive" with the
// history icon and does nothing on a tap.
common::DropdownPill* buildWeatherModelChip(QWidget* parent, std::function<void()> onModelChanged,
                                            bool archive = false);

// The agreement of the cloud models as a pill: the confidence icon and the
// agreement text in the confidence colour on surfaceAlt with a border,
// 33 high, at most two lines, at most 96 narrower than the window. A new
// agreement fades in over the old one while the width follows, in 200 ms on
// the animation clock.
class CloudAgreementChip : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kChangeDuration{200};

  CloudAgreementChip(CloudAgreement agreement, QWidget* parent = nullptr);

  QString text() const { return text_; }
  const CloudAgreement& agreement() const { return agreement_; }
  // Shows `agreement`, animating from what was shown; the same agreement
  // changes nothing.
  void setAgreement(CloudAgreement agreement);
  // How far a change has come, 0 to 1; 1 when none runs.
  double changeProgress() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Shown {
    Confidence confidence;
    QString text;
  };
  int maxWidth() const;
  int widthFor(const QString& text) const;
  void paintContent(QPainter& painter, const Shown& shown, double opacity) const;

  CloudAgreement agreement_;
  QString text_;
  std::optional<Shown> previous_;  // what fades out during a change
  platform::ui::Animation change_{platform::ui::Motion{kChangeDuration}};
  platform::ListenerHandle changeListener_;
  platform::ListenerHandle changeEndListener_;
};

}  // namespace orvane::weather
