// Allowed: the platform is made of Qt.
#include <QString>
// Broken: the core never builds widgets.
#include <QWidget>
