#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <vector>

#include "viewfinder/page/core/exposure_preview.h"

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace orvane::viewfinder {

// What the exposure sheet reads and changes: the current exposure, and one
// call per kind of chip, handed the chip's value clamped to its range (the
// aperture to f/1..f/32, the shutter to 1/8000..30 s, the ISO to
// 50..51200). After each call the sheet reads the exposure again and
// rebuilds in place.
struct ExposureSheetParams {
  std::function<ExposurePreviewValues()> current;
  std::function<void(double fNumber)> onAperture;
  std::function<void(double seconds)> onShutter;
  std::function<void(int iso)> onIso;
};

// The exposure sheet's content: the title, three rows of flat choice chips
// (apertures, shutter times, ISO speeds, the current one selected), a table
// of the exposure (aperture, shutter, ISO, EV100, relative exposure) and the
// note on what the preview shows.
class ExposureSheet : public QWidget {
 public:
  ExposureSheet(ExposureSheetParams params, QWidget* parent = nullptr);

  const std::vector<QAbstractButton*>& apertureChips() const { return apertureChips_; }
  const std::vector<QAbstractButton*>& shutterChips() const { return shutterChips_; }
  const std::vector<QAbstractButton*>& isoChips() const { return isoChips_; }
  // The table's value texts, top to bottom.
  std::vector<QString> readoutValues() const;

 private:
  void rebuild();

  ExposureSheetParams params_;
  QVBoxLayout* column_ = nullptr;
  QWidget* body_ = nullptr;
  std::vector<QAbstractButton*> apertureChips_;
  std::vector<QAbstractButton*> shutterChips_;
  std::vector<QAbstractButton*> isoChips_;
  std::vector<QLabel*> readouts_;
};

}  // namespace orvane::viewfinder
