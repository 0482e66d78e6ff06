#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace orvane::planning {

// The colours a measuring line can take, in the order the sheet shows them.
inline constexpr std::array<std::uint32_t, 6> kMeasureLineColours{0xFF00E5FF, 0xFFFFC400, 0xFF00E676,
                                                                  0xFFFF3D71, 0xFFB388FF, 0xFFFFFFFF};

// A 44 px round swatch; a 3 px ring in the text colour marks the selected one.
class MeasureLineColourSwatch : public QAbstractButton {
 public:
  MeasureLineColourSwatch(std::uint32_t colour, bool selected, std::function<void()> action,
                          QWidget* parent = nullptr);
  std::uint32_t colour() const { return colour_; }
  bool isSelectedColour() const { return selected_; }
  QSize sizeHint() const override { return {44, 44}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::uint32_t colour_;
  bool selected_;
};

// The title and the six swatches; picking one calls `onPick` with its colour.
class MeasureLineColourSheet : public QWidget {
 public:
  MeasureLineColourSheet(std::uint32_t current, std::function<void(std::uint32_t)> onPick,
                         QWidget* parent = nullptr);
  const std::vector<MeasureLineColourSwatch*>& swatches() const { return swatches_; }
  void setPick(std::function<void(std::uint32_t)> onPick) { onPick_ = std::move(onPick); }
  void pick(std::uint32_t colour);

 private:
  std::function<void(std::uint32_t)> onPick_;
  std::vector<MeasureLineColourSwatch*> swatches_;
};

// Opens the colour sheet over the navigator above `anchor` and calls
// `recolour` with the picked colour; dismissing it changes nothing. Returns
// the sheet so that callers can drive it.
MeasureLineColourSheet* openMeasureLineColourSheet(QWidget* anchor, std::uint32_t current,
                                                   std::function<void(std::uint32_t)> recolour);

}  // namespace orvane::planning
