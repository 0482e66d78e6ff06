#pragma once

#include <QLineEdit>

namespace orvane::user_data {

// The e-mail input of the registration form: while suggestEmailCorrection
// has a correction for its text and the text holds an "@" before its last
// character, everything after the first "@" is underlined with a wavy line
// (1.5 thick) in the error colour.
class EmailTypoLineEdit : public QLineEdit {
 public:
  explicit EmailTypoLineEdit(QWidget* parent = nullptr);

  // Whether the underline is drawn for the current text.
  bool showsTypo() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvane::user_data
