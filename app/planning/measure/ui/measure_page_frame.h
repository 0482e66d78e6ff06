#pragma once

#include <QColor>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/core/listener_handle.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace orvane::planning {

// The frame a measuring page stands in: the section card with the tool's
// title, information and icon around one column, and the stretch under it.
// It is built when the page first shows (the card page makes the page before
// it has a parent to take the messages from); then the page builds its
// views, starts its listeners, and one turn later, only while it still
// exists, takes its stored values.
class MeasurePageFrame : public QWidget {
 public:
  struct Card {
    const char* titleKey;
    const char* infoKey;
    const char* icon;
    // The column takes the card's width; else it keeps its own, lined up left.
    bool fillWidth = false;
  };

 protected:
  MeasurePageFrame(const char* objectName, Card card, QWidget* parent);

  void showEvent(QShowEvent* event) override;

  // The card's column; null until the first show.
  QVBoxLayout* cardColumn() const { return column_; }
  QWidget* cardColumnWidget() const;

  virtual void buildViews() = 0;
  // The page's listeners, kept until it is destroyed.
  virtual std::vector<platform::ListenerHandle> startListening() { return {}; }
  virtual void loadStored() = 0;

 private:
  Card card_;
  QVBoxLayout* column_ = nullptr;
  std::vector<platform::ListenerHandle> listeners_;
};

// The thin rule between a page's parts.
QWidget* buildMeasureDivider(QWidget* parent);

// A wrapped note line in a smaller font and the given colour.
QLabel* buildMeasureNote(const QString& text, const char* name, QColor colour, QWidget* parent);

// A note in the "fair" colour where a result cannot be given.
QLabel* buildMeasureCaution(const QString& text, QWidget* parent);

// Keeps a field's text in the state while the user types.
void keepMeasureText(QLineEdit* input, QObject* owner, std::string& text);

}  // namespace orvane::planning
