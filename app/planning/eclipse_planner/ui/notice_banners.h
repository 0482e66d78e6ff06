#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <string>

class QLabel;

namespace orvane::planning {

// A notice box of the eclipse pages: rounded, filled with the notice colour
// at 12 % and outlined in it at 50 %; a 16 px icon and the text, wrapping.
class NoticeBanner : public QWidget {
 public:
  QString text() const;
  QColor noticeColour() const { return colour_; }
  std::string icon() const { return icon_; }

 protected:
  NoticeBanner(QString text, QColor colour, std::string icon, QWidget* parent);
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
  std::string icon_;
  QLabel* text_ = nullptr;
};

// The red notice that the eclipse cannot be seen from the place.
class HorizonNoticeBanner : public NoticeBanner {
 public:
  explicit HorizonNoticeBanner(QString text, QWidget* parent = nullptr);
};

// The amber notice to keep the solar filter on.
class FilterWarningBanner : public NoticeBanner {
 public:
  explicit FilterWarningBanner(QString text, QWidget* parent = nullptr);
};

}  // namespace orvane::planning
