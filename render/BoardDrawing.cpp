#include "BoardDrawing.h"
