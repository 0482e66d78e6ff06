#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "common/widgets/painters/halo_text.h"

namespace orvane::common::inline widgets {

// The halo that keeps a readout legible: black at alpha 138 under light text
// (relative luminance 0.5 or more), white at alpha 179 under dark text, blur 4.
TextHalo readoutHalo(const QColor& color);

// One readout: a large value (with an optional view right of it) over a small
// caption. The row owns `trailing`.
struct Readout {
  QString value;
  QString caption;
  std::optional<QColor> valueColor{};
  QWidget* trailing = nullptr;
};

// Readouts in a row, vertically centred, 16 px apart: each the value in bold
// at `valueSize` px (in its own colour or the row's) and, 6 px after it, its
// trailing view; under it the caption in the row's colour at 70 %, bold, at
// `captionSize` px with letter spacing 0.5; each with the halo of its colour.
class ReadoutRow : public QWidget {
 public:
  static constexpr int kGap = 16;
  static constexpr int kTrailingGap = 6;

  ReadoutRow(std::vector<Readout> readouts, QColor color, double valueSize, double captionSize,
             QWidget* parent = nullptr);

  // The readout columns, left to right.
  const std::vector<QWidget*>& columns() const { return columns_; }

 private:
  std::vector<QWidget*> columns_;
};

}  // namespace orvane::common::widgets
