#pragma once

#include <functional>

#include <QString>
#include <QWidget>

class QLabel;

namespace orvane::common::inline widgets {

// "Showing 3 of 10 tracks" with a clear word; a tap anywhere clears the
// filters. The caller gives the text (its own message with the counts).
class FilterSummaryBar : public QWidget {
 public:
  FilterSummaryBar(QString text, std::function<void()> onClear, QWidget* parent = nullptr);

  QLabel* text() const { return text_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onClear_;
  QLabel* text_ = nullptr;
};

}  // namespace orvane::common::widgets
