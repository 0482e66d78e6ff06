#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

#include "common/widgets/cards/card_controls.h"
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
// 33 high, at most two lines, at most 96 narrower than the window.
class CloudAgreementChip : public QWidget {
 public:
  CloudAgreementChip(CloudAgreement agreement, QWidget* parent = nullptr);

  QString text() const { return text_; }
  const CloudAgreement& agreement() const { return agreement_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int maxWidth() const;

  CloudAgreement agreement_;
  QString text_;
};

}  // namespace orvane::weather
