#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace orvane::map {

// A settings row's title: slightly larger than body text, semi-bold.
class SettingsRowTitle : public QWidget {
 public:
  explicit SettingsRowTitle(QString title, QWidget* parent = nullptr);
  QLabel* label() const { return label_; }

 private:
  QLabel* label_ = nullptr;
};

// The title and, only when the row is not enabled, the muted line "Not
// available with the current map" under it.
class SettingsRowText : public QWidget {
 public:
  SettingsRowText(QString title, bool enabled, QWidget* parent = nullptr);

  SettingsRowTitle* title() const { return title_; }
  // The unavailable line; nullptr while enabled.
  QLabel* unavailable() const { return unavailable_; }

 private:
  SettingsRowTitle* title_ = nullptr;
  QLabel* unavailable_ = nullptr;
};

}  // namespace orvane::map
