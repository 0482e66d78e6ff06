#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace orvane::common::inline widgets {

// A caution-tinted box telling that `feature` is still being tested: a warning
// icon and the message "feature_testing_notice" naming the feature, wrapped to
// the width.
class FeatureTestingNotice : public QWidget {
 public:
  static constexpr int kPadding = 12;
  static constexpr int kIcon = 20;
  static constexpr int kGap = 10;

  explicit FeatureTestingNotice(QString feature, QWidget* parent = nullptr);

  // The notice's text as shown (empty until the notice is first shown in a window).
  QString text() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void applyLook();

  QString feature_;
  QLabel* label_ = nullptr;
};

}  // namespace orvane::common::widgets
