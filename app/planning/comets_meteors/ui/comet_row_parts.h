#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

#include "common/l10n/app_localizations.h"
#include "planning/comets_meteors/core/comet_values.h"

namespace orvane::planning {

// The small views the comet rows and pages share.

// The colour of a magnitude's class in the theme that `context` sees (the
// light blue is fixed).
QColor cometMagnitudeQColor(std::optional<double> magnitude, const QWidget* context);

// A widget that runs its action when tapped (pressed and released inside it);
// without an action it is inert.
class CometTapTarget : public QWidget {
 public:
  explicit CometTapTarget(std::function<void()> action = {}, QWidget* parent = nullptr);
  void setAction(std::function<void()> action);
  bool isTappable() const { return static_cast<bool>(action_); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> action_;
  bool pressed_ = false;
};

// Below 30 degrees a twilight icon and comet_elong_glare in statusCaution, else
// a sun icon and comet_elong in dimText, on a rounded tint of that colour.
QWidget* cometElongationBadge(const common::AppLocalizations& messages, double elongation);

// A right chevron in dimText centred in a square box, tappable when given an action.
QWidget* cometChevronButton(std::function<void()> action, int boxSize = 32, int iconSize = 20);

// A label over a bold value. With an action the value is in the accent colour
// with a locate icon (unless `plain`), and the tile runs the action.
QWidget* cometFactTile(const QString& label, const QString& value, std::optional<QColor> valueColor = std::nullopt,
                       bool plain = false, std::function<void()> action = {});

// The comet symbol: a head with a swept tail, in a square of `size`.
class CometGlyph : public QWidget {
 public:
  CometGlyph(int size, QColor color, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
};

}  // namespace orvane::planning
