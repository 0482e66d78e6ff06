#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QPushButton;

namespace orvane::planning {

// The message of an alignment sheet (nothing found, failed, signed out): the
// text centred and, when both a label and an action are given, a filled
// button with that label 12 below it.
class AlignSheetMessage : public QWidget {
 public:
  AlignSheetMessage(const QString& message, std::optional<QString> buttonLabel = std::nullopt,
                    std::function<void()> action = {}, QWidget* parent = nullptr);
  QLabel* messageLabel() const { return message_; }
  // The button, or null when there is none.
  QPushButton* button() const { return button_; }

 private:
  QLabel* message_ = nullptr;
  QPushButton* button_ = nullptr;
};

// A section title of the sheets: small (12), semi-bold, letter spacing 0.4.
QLabel* buildSheetSectionHeader(const QString& text, QWidget* parent = nullptr);
// A centred note of the sheets.
QLabel* buildSheetCentredNote(const QString& text, QWidget* parent = nullptr);
// The note of a target search that found nothing in its radius.
QLabel* buildNoTargetsNote(const QWidget* messagesFrom, QWidget* parent = nullptr);

// The drag handle on top of the sheets: a rounded bar 44 × 5, centred.
class SheetDragHandle : public QWidget {
 public:
  explicit SheetDragHandle(QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvane::planning
