// Pure code may use the standard library.
#include <cmath>
// #include <QString> in a comment is no include.
/*
 * #include <QtCore>
 */
