#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <optional>

#include "platform/core/listener_handle.h"

namespace orvane::planning {

// The header accessory of a tool: a 22 px icon box, then the title (15 px,
// bold, one line) over an optional subtitle (11 px, dim; cut after
// `subtitleMaxLines` lines when given).
class EphemerisHeaderChip : public QWidget {
 public:
  EphemerisHeaderChip(QWidget* icon, QString title, std::optional<QString> subtitle = std::nullopt,
                      std::optional<int> subtitleMaxLines = std::nullopt, QWidget* parent = nullptr);
  QString title() const;
  std::optional<QString> subtitle() const;

 private:
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
};

// A 9 px dot of `color` in an 18 px ring of it (18 % fill, 75 % ring).
class HeaderDot : public QWidget {
 public:
  explicit HeaderDot(QColor color, QWidget* parent = nullptr);
  QColor color() const { return color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
};

// The switch card that keeps the chosen eclipse's path on the home map.
class EclipsePathToggle : public QWidget {
 public:
  explicit EclipsePathToggle(QWidget* parent = nullptr);
  QAbstractButton* toggle() const { return switch_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QAbstractButton* switch_ = nullptr;
  platform::ListenerHandle listening_;
};

// The eclipse path stays drawn on the home map: the slot changes at once,
// the preference is written without waiting.
void setEclipsePathShown(bool shown);

}  // namespace orvane::planning
