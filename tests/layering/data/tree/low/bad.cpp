#include "low/low.h"
#include <vector>
#include "middle/middle.h"
#include <QString>
