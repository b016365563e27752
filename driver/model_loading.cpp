// The models of start-up.
#include "driver/model_loading.h"

void loadModels() {}
