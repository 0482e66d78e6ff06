#pragma once

class QVBoxLayout;
class QWidget;

namespace orvane::planning {

// Adds a frameless, see-through scroll area that takes the rest of `column`
// and answers the layout its rows go into (the layout's parent widget is the
// scrolled content), for pickers that rebuild their rows as the list changes.
QVBoxLayout* addPickerList(QWidget* picker, QVBoxLayout* column);

}  // namespace orvane::planning
