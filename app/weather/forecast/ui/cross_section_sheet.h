#pragma once

#include <qcoro/qcorotask.h>

#include <QScrollArea>
#include <QString>
#include <QWidget>

#include "weather/forecast/core/cloud_cross_section.h"


namespace orvane::weather {

// The translated texts of the sheet besides its title and hint.
struct CrossSectionSheetTexts {
  QString source;         // the data source's name
  QString towardSun;      // the chart's direction caption in burn mode
  QString towardHorizon;  // and in horizon mode
};

// The cards catalogue's texts for the sheet, as seen from `context`.
CrossSectionSheetTexts crossSectionSheetTexts(const QWidget* context);

// The body of the cloud cross-section sheet, scrolling when taller than it
// may be: an area-chart icon with the title, the chart, the hint on how to
// read it and the data source. It is the scroll area itself: a layout of
// its own would hide its height for a width from the sheet.
class CrossSectionSheetContent : public QScrollArea {
 public:
  CrossSectionSheetContent(const CloudCrossSection& section, const QString& hint, const QString& title,
                           const CrossSectionSheetTexts& texts, QWidget* parent = nullptr);

  QScrollArea* scrollArea() { return this; }

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 private:
  QWidget* body_ = nullptr;
};

// Opens the cross-section of a card's line of sight in a modal bottom sheet
// over the screen of `context` (top corners of 20, the background colour, a
// corner close button, mouse-drag scrolling); completes when it closes.
QCoro::Task<> showCrossSectionSheet(const QWidget* context, CloudCrossSection section, QString hint, QString title);

}  // namespace orvane::weather
