#pragma once

#include <QString>
#include <QWidget>
#include <vector>

class QLabel;

namespace orvane::user_data {

// A block of a form: its title in bold, a gap, then the fields at full width,
// inside a rounded, outlined card with a gap below it.
class FormSectionCard : public QWidget {
 public:
  static constexpr double kRadius = 14;
  static constexpr int kGapBelow = 12;

  // `fields` are owned by the card.
  FormSectionCard(QString title, std::vector<QWidget*> fields, QWidget* parent = nullptr);

  QLabel* titleLabel() const { return title_; }
  const std::vector<QWidget*>& fields() const { return fields_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* title_ = nullptr;
  std::vector<QWidget*> fields_;
};

}  // namespace orvane::user_data
