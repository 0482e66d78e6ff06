#pragma once

#include <QString>
#include <QWidget>
#include <string>

namespace orvane::home {

// What fills a pane whose view this version does not have: a quiet surface
// with an icon and a line saying so.
class UnavailablePane : public QWidget {
 public:
  UnavailablePane(std::string icon, QString message, QWidget* parent = nullptr);
  const QString& message() const { return message_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string icon_;
  QString message_;
};

}  // namespace orvane::home
