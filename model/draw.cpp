// Drawing a prepared model in immediate mode, group by group, or compiling it into a display list.
#include "model/model.h"

#include <cstdio>

// A mode correction: when every bit of `when` is on and the model lacks what `lacks` tests
// (or unconditionally, when it is null), the warning is printed and the `off` bit cleared.
struct ModeCorrection {
    // The flat-and-smooth entry is the one whose `off` differs from `when`: both bits must be set
    // for it to apply, but it clears only the flat bit, so smooth shading wins.
    GLuint when;
    bool (*lacks)(const GlmModel*);
    GLuint off;
    const char* warning;
};

static bool lacksNormals(const GlmModel* model) {
    return !model->normals;
}
static bool lacksTexCoords(const GlmModel* model) {
    return !model->texCoords;
}
static bool lacksFacetNormals(const GlmModel* model) {
    return !model->facetNormals;
}
static bool lacksMaterials(const GlmModel* model) {
    return !model->materials;
}

// In order: each sees the mode as the ones before it left it.
static const ModeCorrection modeCorrections[] = {
    {GlmRenderSmooth, lacksNormals, GlmRenderSmooth,
     "glmDraw() warning: smooth render mode requested with no normals defined.\n"},
    {GlmRenderTexture, lacksTexCoords, GlmRenderTexture,
     "glmDraw() warning: texture render mode requested with no texture coordinates defined.\n"},
    {GlmRenderFlat | GlmRenderSmooth, nullptr, GlmRenderFlat,
     "glmDraw() warning: flat render mode requested and smooth render mode requested (using "
     "smooth).\n"},
    {GlmRenderFlat, lacksFacetNormals, GlmRenderFlat,
     "glmDraw() warning: flat render mode requested with no facet normals defined.\n"},
    {GlmRenderColor, lacksMaterials, GlmRenderColor,
     "glmDraw() warning: color render mode requested with no materials defined.\n"},
    {GlmRenderMaterial, lacksMaterials, GlmRenderMaterial,
     "glmDraw() warning: material render mode requested with no materials defined.\n"},
    {GlmRenderColor | GlmRenderMaterial, nullptr, GlmRenderColor,
     "glmDraw() warning: color and material render mode requested using only material "
     "mode.\n"},
};

// Switches off the modes the model cannot serve, each with its warning.
static GLuint correctedMode(const GlmModel* model, GLuint mode) {
    // The order matters. For example, Flat|Smooth on a model with no normals: the first entry
    // clears Smooth, the third no longer matches, and Flat survives if facet normals exist.
    // Color|Material on a model with materials passes the fifth and sixth entries, and the seventh
    // then clears Color.
    for (const ModeCorrection& correction : modeCorrections)
        if ((mode & correction.when) == correction.when &&
            (!correction.lacks || correction.lacks(model))) {
            // Warnings go to standard output on every call; inside glmList they print once, when
            // the list is compiled.
            std::fputs(correction.warning, stdout);
            mode &= ~correction.off;
        }
    return mode;
}

static void setGroupState(const GlmModel* model, const GlmGroup* group, GLuint mode) {
    // A model without materials has had Material and Color cleared by correctedMode, so the
    // dereferences below only run with materials present. Texture mode can still be on, and
    // texture -1 then binds 0.
    const GlmMaterial* material = model->materials ? &model->materials[group->material] : nullptr;
    int32_t texture = material ? material->texture : -1;
    if (mode & GlmRenderMaterial) {
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, material->ambient);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, material->diffuse);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, material->specular);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, material->shininess);
    }
    // Binding 0 for a group without a texture stops it from drawing with the previous group's
    // texture.
    if (mode & GlmRenderTexture)
        glBindTexture(GL_TEXTURE_2D, texture == -1 ? 0 : model->textures[texture].id);
    if (mode & GlmRenderColor)
        glColor3fv(material->diffuse);
}

static void sendGroup(const GlmModel* model, const GlmGroup* group, GLuint mode) {
    // One glBegin/glEnd pair per group, with its triangles in file order.
    glBegin(GL_TRIANGLES);
    for (uint32_t i = 0; i < group->triangleCount; ++i) {
        const GlmTriangle& triangle = model->triangles[group->triangleIndices[i]];
        // The facet normal is sent once, before the corners, so all three corners use it.
        if (mode & GlmRenderFlat)
            glNormal3fv(glmElementAt(model->facetNormals, 3, triangle.facetNormalIndex));
        for (int corner = 0; corner < 3; ++corner) {
            if (mode & GlmRenderSmooth)
                glNormal3fv(glmElementAt(model->normals, 3, triangle.normalIndex[corner]));
            if (mode & GlmRenderTexture)
                glTexCoord2fv(glmElementAt(model->texCoords, 2, triangle.texCoordIndex[corner]));
            glVertex3fv(glmElementAt(model->vertices, 3, triangle.vertexIndex[corner]));
        }
    }
    glEnd();
}

void glmDraw(GlmModel* model, GLuint mode) {
    mode = correctedMode(model, mode);
    // Color lets glColor3fv drive the material. Material alone switches that off, so the
    // glMaterialfv values are not overridden. With neither bit set, the setting is left as it was.
    if (mode & GlmRenderColor)
        glEnable(GL_COLOR_MATERIAL);
    else if (mode & GlmRenderMaterial)
        glDisable(GL_COLOR_MATERIAL);
    // Texturing stays enabled after the call returns. Modulate multiplies the texture by the lit
    // or current colour.
    if (mode & GlmRenderTexture) {
        glEnable(GL_TEXTURE_2D);
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    // Groups are listed newest first, so they are drawn in reverse of file order, with "default"
    // last.
    for (const GlmGroup* group = model->groups; group; group = group->next) {
        setGroupState(model, group, mode);
        sendGroup(model, group, mode);
    }
}

GLuint glmList(GlmModel* model, GLuint mode) {
    const GLuint list = glGenLists(1);
    // A list name of 0 means OpenGL gave no list; nothing is compiled or drawn.
    if (list == 0)
        return 0;
    // GL_COMPILE records the calls without running them, including the enable and bind state
    // changes, so calling the list repeats those too.
    glNewList(list, GL_COMPILE);
    glmDraw(model, mode);
    glEndList();
    return list;
}
