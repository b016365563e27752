// Releasing a model, for the programs that read many: the demo keeps its two for the whole run.
#include "model/model.h"

#include <SFML/OpenGL.hpp>

#include <cstdlib>

void glmDelete(GlmModel* model) {
    if (!model)
        return;
    // The next pointer is read before the group is freed, because the group's memory cannot be
    // used after std::free.
    for (GlmGroup* group = model->groups; group;) {
        GlmGroup* next = group->next;
        std::free(group->name);
        std::free(group->triangleIndices);
        std::free(group);
        group = next;
    }
    for (uint32_t i = 0; i < model->materialCount; ++i)
        std::free(model->materials[i].name);
    for (uint32_t i = 0; i < model->textureCount; ++i) {
        // This needs the context the textures were made in to be current.
        glDeleteTextures(1, &model->textures[i].id);
        std::free(model->textures[i].name);
    }
    std::free(model->path);
    std::free(model->materialLibraryName);
    std::free(model->vertices);
    std::free(model->normals);
    std::free(model->texCoords);
    std::free(model->facetNormals);
    std::free(model->triangles);
    // The material and texture arrays are freed only after the loops above have freed the names
    // they hold.
    std::free(model->materials);
    std::free(model->textures);
    std::free(model);
}
