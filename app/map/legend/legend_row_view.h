#pragma once

#include <QFont>
#include <QWidget>
#include <functional>
#include <string>

#include "map/legend/legend_row.h"


class QLabel;

namespace orvane::map {

// The legend's text: the theme's body size times 0.85.
QFont legendTextFont(const QWidget* context);
double legendTextSize(const QWidget* context);

// A round 20 px icon with 2 px padding, its tooltip, and the id as object
// name; announced as a button named by the tooltip.
class LegendIconButtonView : public QWidget {
 public:
  LegendIconButtonView(LegendIconButton button, QWidget* parent = nullptr);
  const LegendIconButton& button() const { return button_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  LegendIconButton button_;
};

// A close button of the legend: "close_rounded" in the text colour.
LegendViewBuilder legendCloseButton(std::string id, std::function<void()> action, QString tooltip);
// The close button with the close action's text as its tooltip.
LegendViewBuilder legendCloseButton(std::string id, std::function<void()> action);

// One legend row laid out for `width`: the sample (or check box), 6 px, the
// content or the label or the gradient label, and 4 px before the trailing
// view. A row with an action and no check box is tappable as a whole and
// named "legend-row-tap-" + its id.
class LegendRowView : public QWidget {
 public:
  LegendRowView(LegendRow row, double width, QWidget* parent = nullptr);
  const LegendRow& row() const { return row_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  LegendRow row_;
  bool tappable_ = false;
};

// A view that runs `action` on a tap and otherwise lets the row decide.
class LegendCheckBox : public QWidget {
 public:
  LegendCheckBox(bool checked, QColor colour, QString label, std::function<void()> action, QWidget* parent = nullptr);
  bool isChecked() const { return checked_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool checked_;
  QColor colour_;
  std::function<void()> action_;
};

}  // namespace orvane::map
