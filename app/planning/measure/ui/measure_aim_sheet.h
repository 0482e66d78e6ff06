#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "planning/measure/core/aim_reading.h"
#include "planning/measure/measure_aim_source.h"

namespace orvane::planning {

// The current reading: the elevation large, the bearing, and whether the
// aim is steady with half the spread.
class AimReadingCard : public QWidget {
 public:
  explicit AimReadingCard(std::optional<AimReading> reading, QWidget* parent = nullptr);
  QLabel* elevationLabel() const { return elevation_; }
  QLabel* statusLabel() const { return status_; }

 private:
  QLabel* elevation_ = nullptr;
  QLabel* status_ = nullptr;
};

// Collects the view's elevation and heading while it moves and closes with
// their running reading when the user takes it.
class MeasureAimSheet : public QWidget {
 public:
  MeasureAimSheet(std::optional<AimSource> source, std::optional<QString> title,
                  std::function<void(const AimReading&)> use, QWidget* parent = nullptr);
  ~MeasureAimSheet() override;

  const AimSamples& samples() const { return samples_; }
  std::optional<AimReading> reading() const { return reading_; }
  AimReadingCard* card() const { return card_; }
  QPushButton* useButton() const { return use_; }

 private:
  void takeSample();
  void showReading();

  std::optional<AimSource> source_;
  std::function<void(const AimReading&)> onUse_;
  AimSamples samples_;
  std::optional<AimReading> reading_;
  QWidget* cardHolder_ = nullptr;
  AimReadingCard* card_ = nullptr;
  QPushButton* use_ = nullptr;
  platform::ListenerHandle elevationListener_;
};

// Opens the aim sheet over `context`: the reading taken, or none when the
// sheet is dismissed or no aim source is installed.
QCoro::Task<std::optional<AimReading>> openMeasureAimSheet(QWidget* context, std::optional<QString> title);

}  // namespace orvane::planning
