#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "planning/deep_sky/core/constellation_target.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

// One fact of the constellation and star headers: the label (dim, 0.72 ×
// base) over the value (bold, base size, in the text colour unless given one).
// With an action the cell is tappable, with a press and hover ink in rounded
// corners.
class ConstellationFactCell : public QWidget {
 public:
  using ValueColour = std::function<QColor(const platform::ui::ThemeColors&)>;

  ConstellationFactCell(QString label, QString value, std::function<void()> action = {}, QWidget* parent = nullptr,
                        ValueColour valueColour = {});

  const QString& label() const { return label_; }
  const QString& value() const { return value_; }
  bool isTappable() const { return static_cast<bool>(action_); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QString label_;
  QString value_;
  std::function<void()> action_;
  bool pressed_ = false;
};

// The "Alt / Az" cell of a fixed target (J2000, right ascension in degrees):
// where it stands at the planning time and place ("+35°, 182° (S)"), or "—"
// before the planning context is set up; with a position and the
// aim-the-camera service, a tap turns the camera there.
ConstellationFactCell* buildAltAzCell(double raDegrees, double declination, QWidget* parent);

// The header of the selected constellation: with showTitle a hexagon outline
// (22 px, accent) beside the constellation's display name (bold, 1.15 × base,
// at most two lines), then one full-width "Alt / Az" cell with where the
// constellation's brightest star stands at the planning time and place
// ("+35°, 182° (S)"), or "—" before the planning context is set up. With a
// position and the aim-the-camera service, a tap on the cell turns the
// camera there. Built for one moment: the panel builds it anew.
class ConstellationHeader : public QWidget {
 public:
  ConstellationHeader(ConstellationTarget target, bool showTitle, QWidget* parent = nullptr);

  const ConstellationTarget& target() const { return target_; }
  ConstellationFactCell* positionCell() const { return positionCell_; }

 private:
  ConstellationTarget target_;
  ConstellationFactCell* positionCell_ = nullptr;
};

}  // namespace orvane::planning
