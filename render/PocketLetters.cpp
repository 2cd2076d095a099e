#include "PocketLetters.h"
