#pragma once

#include <QAbstractButton>
#include <string>

namespace orvane::home {

// The small "Open" pill beside a mention of a feature: a near-me arrow and
// "action_open" in the accent colour inside a thin accent border at half
// opacity. Pressing it brings the user to the feature from the home page
// (opened in place, by its tour or in the Feature Index).
class OpenFeatureButton : public QAbstractButton {
 public:
  explicit OpenFeatureButton(std::string featureId, QWidget* parent = nullptr);

  const std::string& featureId() const { return featureId_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void applyText();

  std::string featureId_;
};

}  // namespace orvane::home
