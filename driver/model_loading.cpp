// The models of start-up.
#include "driver/model_loading.h"

#include "model/model.h"
#include "scenes/demo_state.h"

// Reads a model and prepares it for drawing: unit size, facet normals, smooth vertex normals
// with a 90 degree crease angle.
static GlmModel* loadPreparedModel(const char* path) {
    GlmModel* model = glmReadOBJ(path);
    glmScaleToUnit(model);
    glmTriangleNormals(model);
    glmVertexNormals(model, 90.0f);
    return model;
}

void loadModels() {
    DemoState.zarnekModel = loadPreparedModel("zarnek.obj");
    DemoState.velkorfagelnModel = loadPreparedModel("velkorfageln.obj");
}
