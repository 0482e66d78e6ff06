#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

namespace orvane::planning {

// The 48 × 48 badge of a planet in planet lists: its packaged thumbnail
// (Mercury to Neptune) on black with 8-unit corners once it has loaded; for
// any other name, or while or when the picture cannot be loaded, a 32 × 32
// disc of the colour at 0.18 opacity ringed at 0.75 with a 15 × 15 dot of
// the colour in its middle.
class PlanetBadge : public QWidget {
 public:
  static constexpr int kSize = 48;

  PlanetBadge(QString name, QColor colour, QWidget* parent = nullptr);

  bool showsPicture() const { return !picture_.isNull(); }
  QSize sizeHint() const override { return {kSize, kSize}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString name_;
  QColor colour_;
  QImage picture_;
};

// A square of the given side holding the legend glyph in the colour, filled:
// a circle inscribed in the square.
class FilledGlyphSquare : public QWidget {
 public:
  FilledGlyphSquare(int size, QColor colour, QWidget* parent = nullptr);

  QSize sizeHint() const override { return {size_, size_}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int size_;
  QColor colour_;
};

}  // namespace orvane::planning
