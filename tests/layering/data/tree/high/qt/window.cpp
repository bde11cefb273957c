#include <QWidget>
#include "low/low.h"
#include "middle/middle.h"
#include "high/qt/window.h"
#include "nowhere/x.h"
