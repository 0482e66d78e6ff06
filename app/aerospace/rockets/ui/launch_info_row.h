#pragma once

#include <QWidget>
#include <string>

class QLabel;

namespace orvane::aerospace {

// An icon-and-text line of the launch pages: the dimmed icon, the text beside
// it taking the remaining width.
class LaunchInfoRow : public QWidget {
 public:
  LaunchInfoRow(std::string icon, const QString& text, QWidget* parent = nullptr);
  QString text() const;
  const std::string& icon() const { return icon_; }

 private:
  std::string icon_;
  QLabel* text_;
};

}  // namespace orvane::aerospace
