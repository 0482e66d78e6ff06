#pragma once

#include <QWidget>
#include <functional>
#include <string>

namespace orvane::weather {

// A page showing one sky card in the app's rounded card, in a scrolling
// column at most 520 px wide, under a tool-page title bar with the message
// `titleKey` of the cards catalogue. The page is built when it is first
// shown, in the view tree where its messages are found.
class SkyCardPage : public QWidget {
 public:
  static constexpr int kMaxCardWidth = 520;

  SkyCardPage(std::string titleKey, std::function<QWidget*()> buildCard, QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;

 private:
  void build();

  std::string titleKey_;
  std::function<QWidget*()> buildCard_;
  bool built_ = false;
};

}  // namespace orvane::weather
