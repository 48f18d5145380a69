#include "GameEngine.h"
