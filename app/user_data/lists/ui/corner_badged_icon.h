#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace orvane::user_data {

// A 24 × 24 icon of two Material icons: the main one (21 px) at the top left
// and a small one (13 px) at the bottom right, cut out of the main one by the
// same small icon at 15 px in the background colour.
class CornerBadgedIcon : public QWidget {
 public:
  static constexpr int kSize = 24;

  // The picture at the device pixel ratio, in the ink and background colours.
  static QPixmap picture(const char* mainIcon, const char* cornerIcon, const QColor& ink, const QColor& background,
                         double devicePixelRatio);

 protected:
  CornerBadgedIcon(const char* mainIcon, const char* cornerIcon, QWidget* parent);
  void paintEvent(QPaintEvent* event) override;

 private:
  const char* mainIcon_;
  const char* cornerIcon_;
};

// The icon of the button that opens the online markers: a globe with a place pin.
class OnlineMarkersIcon : public CornerBadgedIcon {
 public:
  static constexpr const char* kMainIcon = "public";
  static constexpr const char* kCornerIcon = "place";
  explicit OnlineMarkersIcon(QWidget* parent = nullptr) : CornerBadgedIcon(kMainIcon, kCornerIcon, parent) {}
  static QPixmap picture(const QWidget* context, double devicePixelRatio);
};

// The icon of the plan shots: a note with a sparkle.
class PlanShotsIcon : public CornerBadgedIcon {
 public:
  static constexpr const char* kMainIcon = "event_note";
  static constexpr const char* kCornerIcon = "auto_awesome";
  explicit PlanShotsIcon(QWidget* parent = nullptr) : CornerBadgedIcon(kMainIcon, kCornerIcon, parent) {}
  static QPixmap picture(const QWidget* context, double devicePixelRatio);
};

}  // namespace orvane::user_data
