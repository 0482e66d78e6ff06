#pragma once

#include <QWidget>
#include <functional>

#include "weather/bodies/core/small_body_list.h"

namespace orvane::weather {

class AsteroidExpandButton;

// The label/value cells of an expanded row: RA, Dec, Alt / Az (when known),
// magnitude, elongation, the two distances, class, period, H, diameter (when
// known) and the designation (when the body also has a name), in a framed box.
class AsteroidDetailPanel : public QWidget {
 public:
  explicit AsteroidDetailPanel(const SmallBodyRow& row, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// One result: the thumbnail (a scatter-plot icon while the body has no
// image: caution for near-Earth classes, else accent), the display name over
// class, magnitude and distance, and the expand chevron; the detail panel
// below while expanded. A tap on the row calls onTap, the chevron onToggle.
class AsteroidResultRow : public QWidget {
 public:
  AsteroidResultRow(const SmallBodyRow& row, bool expanded, std::function<void()> onTap,
                    std::function<void()> onToggle, QWidget* parent = nullptr);
  bool isExpanded() const { return expanded_; }
  AsteroidExpandButton* expandButton() const { return button_; }
  const std::string& asteroidId() const { return id_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::string id_;
  bool expanded_;
  std::function<void()> onTap_;
  AsteroidExpandButton* button_ = nullptr;
};

// The chevron: pointing left while collapsed, down while expanded.
class AsteroidExpandButton : public QWidget {
 public:
  AsteroidExpandButton(bool expanded, std::function<void()> onPressed, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {32, 32}; }
  void click();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool expanded_;
  std::function<void()> onPressed_;
};

// The 48-pixel picture of an asteroid: its packaged image when the build
// ships one (the atlas crop selected), else the scatter-plot icon.
class AsteroidThumbnail : public QWidget {
 public:
  explicit AsteroidThumbnail(const SmallBodyElements& elements, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {48, 48}; }
  bool showsImage() const { return !image_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool nearEarth_;
  QImage image_;
};

// The texts the rows and the summary share.
QString smallBodyDisplayName(const QWidget* view, const SmallBodyElements& elements);
QString orbitClassLabel(const QWidget* view, const std::string& code);
QString fixedText(double value, int decimals);

}  // namespace orvane::weather
