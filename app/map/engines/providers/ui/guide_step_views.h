#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class QPushButton;
class QToolButton;

namespace orvane::map {

struct GuideStep;

// A step's number in a filled accent circle 1.9 times as wide as the
// number's font size.
class StepNumberBadge : public QWidget {
 public:
  explicit StepNumberBadge(int number, QWidget* parent = nullptr);
  int number() const { return number_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int number_;
};

// A link of a guide: a text button that opens the address in the external
// browser and a button that copies it.
class GuideLinkRow : public QWidget {
 public:
  GuideLinkRow(QString label, QString address, QWidget* parent = nullptr);

  const QString& address() const { return address_; }
  QPushButton* openButton() const { return open_; }
  QToolButton* copyButton() const { return copy_; }

 private:
  QString address_;
  QPushButton* open_;
  QToolButton* copy_;
};

// One step of a guide: an optional number badge, then the title, the body
// and, for a step with an address, its link row.
class GuideStepRow : public QWidget {
 public:
  GuideStepRow(std::optional<int> number, const GuideStep& step, QWidget* parent = nullptr);

  StepNumberBadge* badge() const { return badge_; }
  GuideLinkRow* linkRow() const { return link_; }

 private:
  StepNumberBadge* badge_ = nullptr;
  GuideLinkRow* link_ = nullptr;
};

}  // namespace orvane::map
