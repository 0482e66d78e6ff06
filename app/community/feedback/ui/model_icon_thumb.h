#pragma once

#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <optional>

namespace orvane::community {

// A submission's marker icon at 40 × 40: the icon's picture, else a filled
// circle in its category colour; without an icon id, a place-marker glyph
// in the dim text colour. Pictures are kept per (icon id, pixel ratio) for
// the life of the process, shared by every thumbnail.
class ModelIconThumb : public QWidget {
 public:
  static constexpr int kSize = 40;
  explicit ModelIconThumb(std::optional<std::int64_t> iconId, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {kSize, kSize}; }
  // The picture this thumbnail draws (null: the circle or the glyph).
  QPixmap picture() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<std::int64_t> iconId_;
};

}  // namespace orvane::community
