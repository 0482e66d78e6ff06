#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace orvane::home {

class RailFaceView;

// How a toolbar button's icon is drawn: placed, selected or with a status
// colour, the icon takes the status colour, or the accent colour without one;
// the selected look also puts a soft accent disc behind it. The arrow style
// (the pin buttons) draws a small arrow under a smaller icon.
struct ToolbarIconOptions {
  std::optional<QColor> statusColour{};
  bool placed = false;
  bool selectedLook = false;
  double iconOffset = 0;
  bool arrowStyle = false;
  bool arrowUp = false;
};

// A 42 × 42 cell of a GlassToolbar without a background of its own: the icon
// centred and moved down by its offset, the same press highlight and label as
// the glass buttons. The pin, add-marker, building-area and layers buttons.
class ToolbarRailButton : public QAbstractButton {
 public:
  static constexpr int kSize = 42;

  ToolbarRailButton(std::string icon, QString label, std::function<void()> onPressed,
                    ToolbarIconOptions options = {}, QWidget* parent = nullptr);

  const QString& label() const { return label_; }
  const ToolbarIconOptions& options() const { return options_; }
  // The colour the icon is drawn in.
  QColor iconColour() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString label_;
  ToolbarIconOptions options_;
  QWidget* ink_;
  RailFaceView* face_;
};

}  // namespace orvane::home
