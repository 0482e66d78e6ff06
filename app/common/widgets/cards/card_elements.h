#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFontMetricsF>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/duration.h"

namespace orvane::common::inline widgets {

// The fixed colour of data that is not fresh.
inline const QColor kAmber = QColor::fromRgba(0xFFE3B341u);

// None when `time` is none or no more than `threshold` old; else the elapsed
// time as a compact duration in `localeName`.
std::optional<std::string> elapsedTextIfOlder(std::optional<base::DateTime> time, base::Duration threshold,
                                              std::string_view localeName,
                                              const base::DateTime& now = base::DateTime::now());

// A tile of one value: the label (dim, 0.72 × base) over the value (1.3 × base,
// bold, in `valueColor`) on a surfaceAlt box of radius 10.
class StatTile : public QWidget {
 public:
  StatTile(QString label, QString value, QColor valueColor, QWidget* parent = nullptr);
  const QString& label() const { return label_; }
  const QString& value() const { return value_; }
  const QColor& valueColor() const { return valueColor_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString label_;
  QString value_;
  QColor valueColor_;
};

// The badge of cached data: a cloud-off icon and the message "card_saved_data"
// with the data's age (at least one minute), in amber at 0.72 × base.
class SavedDataBadge : public QWidget {
 public:
  explicit SavedDataBadge(base::DateTime dataTime, QWidget* parent = nullptr);
  // The badge's text for the messages above it, at `now`.
  QString text(const base::DateTime& now = base::DateTime::now()) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  base::DateTime dataTime_;
};

// A 32 × 32 icon button: the icon at 20 in dim text with a round press
// highlight, and a tooltip when given.
class CompactIconButton : public QAbstractButton {
 public:
  CompactIconButton(std::string icon, std::function<void()> onPressed, QString tooltip = {}, QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(32, 32); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string icon_;
};

// The refresh button of a card: a compact refresh button with the tooltip
// "action_refresh", disabled without an action; while busy a 16-pixel spinner
// that takes no taps and has no tooltip.
class RefreshButton : public QWidget {
 public:
  RefreshButton(std::function<void()> onPressed, bool busy, QWidget* parent = nullptr);
  bool isBusy() const { return busy_; }
  CompactIconButton* button() const { return button_; }
  QSize sizeHint() const override { return QSize(32, 32); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool busy_;
  CompactIconButton* button_ = nullptr;
};

}  // namespace orvane::common::widgets
