#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/listener_handle.h"
#include "user_data/marker_editor/ui/editor_section_frame.h"

class QLabel;

namespace orvane::platform::ui {
class Animation;
}

namespace orvane::user_data {

// One collapsible card of the marker editor, in its frame: a header row over the full width
// (icon, title, optional summary at the right, chevron) that flips the card
// open or closed, and the body below it, which grows and shrinks over 180 ms
// (ease-out cubic). The expanded flag is set from `initiallyExpanded` and
// afterwards only by the user, so rebuilding the page keeps it.
class MarkerEditorSection : public EditorSectionFrame {
 public:
  static constexpr int kBodyGap = 10;

  MarkerEditorSection(std::string id, std::string icon, QString title, QWidget* body, bool initiallyExpanded,
                      QWidget* parent = nullptr);
  ~MarkerEditorSection() override;

  const std::string& id() const { return id_; }
  bool isExpanded() const { return expanded_; }
  // Flips expanded, as a tap on the header does.
  void toggle();
  void setSummary(std::optional<QString> summary);
  std::optional<QString> summary() const { return summary_; }
  QWidget* header() const { return header_; }
  QWidget* body() const { return body_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void updateBodyHeight();
  void elideSummary();

  std::string id_;
  bool expanded_;
  std::optional<QString> summary_;
  QWidget* header_ = nullptr;
  QLabel* summaryLabel_ = nullptr;
  QLabel* chevron_ = nullptr;
  QWidget* bodyArea_ = nullptr;
  QWidget* body_ = nullptr;
  std::unique_ptr<platform::ui::Animation> animation_;
  platform::ListenerHandle animationListener_;
};

}  // namespace orvane::user_data
