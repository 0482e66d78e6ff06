#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <memory>

#include "platform/ui/theme.h"
#include "weather/forecast/core/cloud_cross_section.h"

class QPainter;

namespace orvane::weather {

// Paints a cloud cross-section: the cloud cells of each sample point, sea
// level and terrain bent by the curvature, the sunbeam (burn) or the sight
// angles (horizon), the height grid, the distance labels and the direction
// caption. The caption texts come in already translated.
class CloudCrossSectionPainter {
 public:
  CloudCrossSectionPainter(std::shared_ptr<const CloudCrossSection> section, platform::ui::ThemeColors colors,
                           QString towardSunText, QString towardHorizonText);

  // Paints into the canvas of `size` pixels from its top left.
  void paintCloudCrossSection(QPainter& painter, QSizeF size) const;

  // A repaint is needed when the section is another object; the colours and
  // the texts are not compared.
  bool shouldRepaint(const CloudCrossSectionPainter& old) const;

 private:
  void drawCells(QPainter& painter, const CrossSectionScale& scale) const;
  void drawGround(QPainter& painter, const CrossSectionScale& scale) const;
  void drawBurnRay(QPainter& painter, const CrossSectionScale& scale) const;
  void drawHorizonAngles(QPainter& painter, const CrossSectionScale& scale) const;
  void drawAxes(QPainter& painter, const CrossSectionScale& scale) const;

  std::shared_ptr<const CloudCrossSection> sectionData_;
  const CloudCrossSection& section_;
  platform::ui::ThemeColors colors_;
  QString towardSun_;
  QString towardHorizon_;
};

// Left-to-right text with its top-left corner at `at`, `size` pixels.
void drawPlainLabel(QPainter& painter, const QString& text, QPointF at, QColor colour, double size);
// Bold 11-px text in `colour` on a rounded plate of the background colour,
// held inside the canvas of `canvas` pixels.
void drawChipLabel(QPainter& painter, const QString& text, QPointF at, QColor colour, QColor background,
                   QSizeF canvas);
// An open arrow head at `tip`, pointing away from `from`.
void drawOpenArrowHead(QPainter& painter, QPointF from, QPointF tip, QColor colour);

// The chart of a section at a width-to-height ratio of 1.6, clipped to
// rounded corners of 12, following the theme; the direction captions come
// translated.
class CloudCrossSectionView : public QWidget {
 public:
  CloudCrossSectionView(CloudCrossSection section, QString towardSunText, QString towardHorizonText,
                        QWidget* parent = nullptr);

  const CloudCrossSection& section() const { return *section_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::shared_ptr<const CloudCrossSection> section_;
  QString towardSun_;
  QString towardHorizon_;
};

}  // namespace orvane::weather
