#include "StepRepaint.h"
