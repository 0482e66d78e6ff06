#pragma once

#include <QString>
#include <QWidget>
#include <string>

#include "user_data/account_page/account_page_config.h"

class QGridLayout;
class QLabel;

namespace orvane::user_data {

// An icon, a label and a value on one line; stacked, with the value on its
// own line at the end, when the width available does not hold them
// (summaryRowStacks).
class SummaryRow : public QWidget {
 public:
  SummaryRow(const AccountPalette& palette, std::string icon, QString label, QString value,
             QWidget* parent = nullptr);

  void setValue(const QString& value);
  bool stacked() const { return stacked_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void arrange(bool stacked);

  QGridLayout* grid_;
  QLabel* icon_;
  QLabel* label_;
  QLabel* value_;
  bool stacked_ = false;
};

}  // namespace orvane::user_data
