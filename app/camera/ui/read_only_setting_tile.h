#pragma once

#include <QWidget>
#include <string>
#include <vector>

namespace orvane::camera {

// The scale of a read-only tile's value text: 1 without choices or when the
// widest choice (measured at the unscaled value size) fits into 34 % of the
// width less 8 px; else that space over the widest, never below 1.3 / 1.85.
double readOnlyTileScale(double widestChoiceWidth, double availableWidth, bool hasChoices);
// The tile's height from the scaled value and label text heights: at least
// 66, value × 1.2 + 24, and value × 1.2 + label × 1.3 + 8.
double readOnlyTileHeight(double valueHeight, double labelHeight);

// A camera setting that cannot be changed here: its value large and its
// label small below, both dimmed to mark the setting as locked.
class ReadOnlySettingTile final : public QWidget {
 public:
  struct Fields {
    std::string label;
    std::string value;
    // The setting's choice texts; the widest decides how large the value is drawn.
    std::vector<std::string> choices;
  };
  explicit ReadOnlySettingTile(Fields fields, QWidget* parent = nullptr);

  const Fields& fields() const { return fields_; }
  // The value text's scale at the tile's width.
  double valueScale(double width) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont valueFont(double scale) const;
  QFont labelFont() const;

  Fields fields_;
};

}  // namespace orvane::camera
