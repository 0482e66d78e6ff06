#pragma once

#include <QPushButton>
#include <QWidget>
#include <functional>
#include <optional>

#include "common/widgets/controls/bound_number_field.h"

class QHBoxLayout;

namespace orvane::common::inline widgets {
class LoadingSpinner;
}

namespace orvane::planning {

// The accent chip of the measure rows: a label, an optional second line, and
// a progress mark in place of the icon while busy (taps are then ignored).
// With `matchFieldHeight` it stands as tall as a number field.
struct MeasureChipParams {
  QString label;
  std::optional<QString> secondLine;
  std::optional<QString> icon;
  std::function<void()> onTap;
  bool busy = false;
  bool matchFieldHeight = false;
};

class MeasureChipButton : public QPushButton {
 public:
  explicit MeasureChipButton(MeasureChipParams params, QWidget* parent = nullptr);
  bool busy() const { return params_.busy; }
  // The progress ring in place of the icon; null while not busy.
  common::LoadingSpinner* spinner() const { return spinner_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  MeasureChipParams params_;
  common::LoadingSpinner* spinner_ = nullptr;
};

// A number field with the chips beside it, all on the field's bottom line.
class MeasureFieldRow : public QWidget {
 public:
  common::BoundNumberField* field() const { return field_; }

 protected:
  explicit MeasureFieldRow(QWidget* parent);
  // The field takes the row's spare width.
  void placeField(common::BoundNumberField* field);
  void placeChip(QWidget* chip);

 private:
  QHBoxLayout* row_ = nullptr;
  common::BoundNumberField* field_ = nullptr;
};

// The distance input, with the "Pins" chip while the pins are a distance apart.
class MeasureDistanceField : public MeasureFieldRow {
 public:
  MeasureDistanceField(QString text, bool usFeet, std::optional<double> pinDistance,
                       std::function<void(std::optional<double>)> onChanged, std::function<void(double)> usePins,
                       QWidget* parent = nullptr);
  // Null without a pin distance.
  MeasureChipButton* pinsChip() const { return pins_; }

 private:
  MeasureChipButton* pins_ = nullptr;
};

// An angle input, with the aim chip while an aim source is installed.
class MeasureAngleField : public MeasureFieldRow {
 public:
  MeasureAngleField(QString label, QString text, std::function<void(std::optional<double>)> onChanged,
                    std::function<void()> aim, QWidget* parent = nullptr);
  // Null without an aim callback.
  MeasureChipButton* aimChip() const { return aim_; }

 private:
  MeasureChipButton* aim_ = nullptr;
};

// The eye height and ground difference inputs of a top-only sight, their
// placeholders showing the values in use, and the hint under them.
class MeasureEyeHeightFields : public QWidget {
 public:
  MeasureEyeHeightFields(QString eyeText, QString groundText, bool usFeet, double currentEyeHeight,
                         double currentGroundDifference, std::function<void(std::optional<double>)> onEyeHeight,
                         std::function<void(std::optional<double>)> onGroundDifference, QWidget* parent = nullptr);
  common::BoundNumberField* eyeField() const { return eye_; }
  common::BoundNumberField* groundField() const { return ground_; }

 private:
  common::BoundNumberField* eye_ = nullptr;
  common::BoundNumberField* ground_ = nullptr;
};

// A label over a value on a tappable tile; a warning tints it in the
// caution colour.
class MeasureChoiceTile : public QPushButton {
 public:
  MeasureChoiceTile(QString label, QString value, std::function<void()> onTap, bool warning,
                    QWidget* parent = nullptr);
  bool warning() const { return warning_; }

 private:
  bool warning_;
};

// The distance and focal-length tiles under a photo, of equal width.
class MeasureChoiceTiles : public QWidget {
 public:
  MeasureChoiceTiles(QString distanceLabel, QString distanceText, std::function<void()> onDistance,
                     QString focalLabel, QString focalText, bool focalWarning, std::function<void()> onFocal,
                     QWidget* parent = nullptr);
  MeasureChoiceTile* distanceTile() const { return distance_; }
  MeasureChoiceTile* focalTile() const { return focal_; }

 private:
  MeasureChoiceTile* distance_ = nullptr;
  MeasureChoiceTile* focal_ = nullptr;
};

}  // namespace orvane::planning
