#pragma once

class QWidget;

namespace orvane::platform::ui {

// The view the host gives the application: the main window's content area.
// The host sets it before it calls the application's entry; the application
// attaches its root view to it.
void setDefaultView(QWidget* view);
QWidget* defaultView();

// Makes root the one child view of the default view, filling it. Throws
// std::logic_error when the host gave no view.
void attachRootView(QWidget* root);

}  // namespace orvane::platform::ui
