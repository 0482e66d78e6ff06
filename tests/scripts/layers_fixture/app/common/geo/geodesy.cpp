// Allowed: the same folder.
#include "geodesy.h"
// Broken: Qt in pure code.
#include <QString>
