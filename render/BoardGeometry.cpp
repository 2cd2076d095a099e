#include "BoardGeometry.h"
