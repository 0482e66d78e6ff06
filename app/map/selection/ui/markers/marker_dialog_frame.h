#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

class QLabel;

namespace orvane::map {

// One button of a marker dialog: its label, look and what a press does
// (close the dialog with `result`, or run `onPressed` when given).
struct MarkerDialogAction {
  enum class Look { text, filled, destructive };
  QString label;
  Look look = Look::text;
  nlohmann::json result = nullptr;
  std::function<void()> onPressed{};
  QString objectName{};
};

// The frame of the marker sheets' dialogs: a bordered panel with the title,
// the body and a row of buttons at the end, at most `maxWidth` wide.
class MarkerDialogFrame : public QWidget {
 public:
  MarkerDialogFrame(QString title, QWidget* body, std::vector<MarkerDialogAction> actions, int maxWidth = 400,
                    QWidget* parent = nullptr);

  QString titleText() const;
  // The button of that label, or null.
  QPushButton* button(const QString& label) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* title_ = nullptr;
  std::vector<QPushButton*> buttons_;
};

// A dialog's button styled for its look.
QPushButton* makeMarkerDialogButton(const QWidget* themed, const QString& label, MarkerDialogAction::Look look);

}  // namespace orvane::map
