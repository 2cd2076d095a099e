#include "EraseAngles.h"
