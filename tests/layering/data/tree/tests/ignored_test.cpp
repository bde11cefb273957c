#include "high/qt/window.h"
#include <QTest>
