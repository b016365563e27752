// The program-wide demo record.
#include "driver/demo_state.h"

DemoRecord DemoState;
