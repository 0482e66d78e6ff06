#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <optional>

#include "common/terrain/core/elevation_coverage.h"

class QLabel;
class QPushButton;

namespace orvane::user_data {

class DecimalField;
class ProgressRing;
class MarkerDimensionsState;

// The two-way pill between a base above the ground (false) and above sea
// level (true): the matching segment filled with the accent and its label
// bold in accentInk, the other transparent in dimText. A tap on a segment
// reports its value, also when it is already selected.
class BaseReferenceToggle : public QWidget {
 public:
  BaseReferenceToggle(bool fromSeaLevel, std::function<void(bool fromSeaLevel)> onTap, QWidget* parent = nullptr);
  QPushButton* groundSegment() const { return ground_; }
  QPushButton* seaSegment() const { return sea_; }

 private:
  QPushButton* ground_ = nullptr;
  QPushButton* sea_ = nullptr;
};

// The "Ground here" button of the sea-level reference: the caption with a
// chevron, then a progress ring while loading, else the ground elevation
// (two decimals in the user's unit) or "—", and, when a source is known and
// nothing loads, the source's name. Tappable at any time.
class GroundHereButton : public QAbstractButton {
 public:
  static constexpr int kMinimumWidth = 96;
  GroundHereButton(std::optional<double> groundElevation, std::optional<common::ElevationSource> groundSource,
                   bool loading, std::function<void()> onTap, QWidget* parent = nullptr);
  QLabel* valueLabel() const { return value_; }
  QLabel* sourceLabel() const { return source_; }
  ProgressRing* ring() const { return ring_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* value_ = nullptr;
  QLabel* source_ = nullptr;
  ProgressRing* ring_ = nullptr;
};

// The note under the sea-level base: "Base at …" (or "Camera at …" for a
// camera spot) with the typed elevation in metres; nothing (zero size) while
// the typed text is no number.
class SeaLevelNote : public QWidget {
 public:
  SeaLevelNote(bool cameraSpot, QWidget* parent = nullptr);
  void setElevation(std::optional<double> metres);
  QLabel* textLabel() const { return text_; }

 private:
  bool cameraSpot_;
  QLabel* text_ = nullptr;
};

// The base position card of the dimensions section (BasePositionCard): the
// caption "Base position", the reference toggle, the base height field
// (steps of 0.1 above sea level, 0.01 above the ground) and, above sea
// level, the ground-here button beside it and the sea-level note under it.
class HeightReferenceCard : public QWidget {
 public:
  HeightReferenceCard(MarkerDimensionsState& state, bool cameraSpot, QWidget* parent = nullptr);

  BaseReferenceToggle* toggle() const { return toggle_; }
  QPushButton* groundButton() const;
  QPushButton* seaButton() const;
  DecimalField* baseField() const { return base_; }
  GroundHereButton* groundDisplay() const { return groundDisplay_; }
  SeaLevelNote* seaLevelNote() const { return note_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  BaseReferenceToggle* toggle_ = nullptr;
  DecimalField* base_ = nullptr;
  GroundHereButton* groundDisplay_ = nullptr;
  SeaLevelNote* note_ = nullptr;
};

// A base height text read as metres: the trimmed text as a decimal number,
// divided by 3.280839895 with `feet`; none when it is no number.
std::optional<double> parseHeightInput(const QString& text, bool feet);

}  // namespace orvane::user_data
