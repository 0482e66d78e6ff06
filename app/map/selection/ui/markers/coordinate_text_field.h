#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>

namespace orvane::map {

// Whether a character may be typed into a coordinate field: digits, the
// signs, point, comma, colon, semicolon, space, the degree, minute and second
// marks (° ' " ′ ″ ’ ”) and the compass letters N, S, E, W in either case.
bool isCoordinateCharacter(QChar c);
// The text without the characters a coordinate field does not take.
QString coordinateFieldText(const QString& text);

// One line for a latitude or a longitude: characters outside
// isCoordinateCharacter are dropped as they are typed or pasted; a clear
// button shows while it holds text. Every change of the text runs `onChanged`
// (a clear too), Return runs `onSubmitted`.
class CoordinateTextField : public QLineEdit {
 public:
  enum class KeyboardAction { next, done };

  CoordinateTextField(const QString& text, const QString& label, bool autofocus, KeyboardAction action,
                      std::function<void()> onChanged, std::function<void()> onSubmitted, QWidget* parent = nullptr);

  KeyboardAction keyboardAction() const { return action_; }
  bool takesFocusWhenShown() const { return autofocus_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool autofocus_;
  KeyboardAction action_;
};

}  // namespace orvane::map
