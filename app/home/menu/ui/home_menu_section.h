#pragma once

#include <QString>
#include <QWidget>
#include <string>

#include "common/widgets/controls/fitted_label.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

class QAbstractButton;

namespace orvane::home {

class MenuGlyph;

// The preference key of a section's open state: "home_menu_section_" + id + "_expanded".
std::string sectionExpandedKey(const std::string& id);

// A collapsible section of the home menu: a header (the title in upper case
// and an arrow, keyed "home_menu_section_" + id) over its body. It starts
// open, then takes the stored state unless the user toggled it first; each
// toggle is stored in tap order. While a guided tour runs the body shows
// whatever the state; the state itself stays.
class HomeMenuSection : public QWidget {
 public:
  HomeMenuSection(std::string id, QString title, QWidget* body, QWidget* parent = nullptr);

  const std::string& id() const { return id_; }
  bool expanded() const { return expanded_; }
  bool userToggled() const { return userToggled_; }
  // Whether the body shows: expanded, or a tour runs.
  bool showsBody() const;
  QAbstractButton* header() const { return header_; }
  QWidget* body() const { return body_; }
  void toggleSection();

 private:
  void applyShown();

  std::string id_;
  bool expanded_ = true;
  bool userToggled_ = false;
  QAbstractButton* header_ = nullptr;
  common::FittedLabel* title_ = nullptr;
  MenuGlyph* arrow_ = nullptr;
  QWidget* body_ = nullptr;
  platform::ListenerHandle tourListener_;
};

// Whether the group of viewfinder backgrounds in the explore list is open
// (for the process, initially false), and its load from the preference store,
// which happens once per process.
platform::ValueNotifier<bool>& vrBackgroundsExpanded();
void loadVrBackgroundsExpanded();

}  // namespace orvane::home
