#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

namespace orvane::viewfinder {

// An outlined button of the AR message panel: white text at the base size in
// a 1-pixel outline of white at 38 %, radius 12, padded 20 by 10.
class ArPanelButton : public QAbstractButton {
 public:
  ArPanelButton(QString text, std::function<void()> onPressed, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// The panel the AR layer shows instead of a picture: black, padded 24, the
// message centred in white at 70 % and 1.15 × the base size, and when given,
// 16 below it, a centred row of buttons 10 apart.
class ArMessagePanel : public QWidget {
 public:
  using Button = std::pair<QString, std::function<void()>>;
  ArMessagePanel(QString message, std::vector<Button> buttons = {}, QWidget* parent = nullptr);

  QString message() const { return message_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString message_;
};

// The panel shown when AR cannot run: the text alone.
ArMessagePanel* arUnavailablePanel(QString text, QWidget* parent = nullptr);

}  // namespace orvane::viewfinder
