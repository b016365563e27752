// The program-wide demo record.
#include "scenes/demo_state.h"

DemoRecord DemoState;
