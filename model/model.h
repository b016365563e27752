// Models read from Wavefront OBJ files: the records, the reader, the geometry operations, drawing.
#pragma once

#include <GL/gl.h>
#include <cstddef>
#include <cstdint>

// One triangle. Indices are 1-based into the model's element arrays.
struct GlmTriangle {
    int32_t vertexIndex[3];    // into vertices, in corner order
    int32_t normalIndex[3];    // into normals; 0 when the face gave none
    int32_t texCoordIndex[3];  // into texCoords; 0 when the face gave none
    int32_t facetNormalIndex;  // into facetNormals; -1 until glmTriangleNormals
};

// One named group of triangles.
struct GlmGroup {
    char* name;                 // as the group statement gives it
    uint32_t triangleCount;     // entries in triangleIndices
    uint32_t* triangleIndices;  // 0-based into the model's triangles, in file order
    uint32_t material;          // 0-based into the model's materials; 0 is "default"
    GlmGroup* next;             // next group of the list; null at its end
};

// One material of the model's material library.
struct GlmMaterial {
    char* name;         // "default" for entry 0, else as its newmtl statement names it
    float diffuse[4];   // RGBA
    float ambient[4];   // RGBA
    float specular[4];  // RGBA
    float shininess;    // specular exponent, 0 to 128
    int32_t texture;    // index into the model's textures; -1 for none
};

// One entry of the model's texture list, shared by every material that names the same file.
struct GlmTexture {
    char* name;    // the text after map_Kd, leading spaces removed, line end kept: the lookup key
    uint32_t id;   // OpenGL texture name
    float width;   // pixels
    float height;  // pixels
};

// A model. It owns every array, string and list element in it. The element arrays (vertices,
// normals, texCoords, facetNormals) are indexed from 1 as OBJ indices are; entry 0 is unused.
struct GlmModel {
    char* path;                 // the path given to glmReadOBJ
    char* materialLibraryName;  // name of the last mtllib statement; null when there is none
    uint32_t vertexCount;       // vertex statements
    float* vertices;            // 3 floats each, vertexCount + 1 entries; always allocated
    uint32_t normalCount;       // normal statements, or vertex normals once made
    float* normals;             // 3 floats each, normalCount + 1 entries; null when none
    uint32_t texCoordCount;     // texture coordinate statements
    float* texCoords;           // 2 floats each, texCoordCount + 1 entries; null when none
    uint32_t facetNormalCount;  // one per triangle once made; 0 after reading
    float* facetNormals;        // 3 floats each; null until glmTriangleNormals
    uint32_t triangleCount;     // triangles of every face
    GlmTriangle* triangles;     // 0-based, file order
    uint32_t materialCount;     // entries in materials
    GlmMaterial* materials;     // 0-based; null when the file names no material library
    uint32_t groupCount;        // groups in the list
    GlmGroup* groups;           // newest group first; "default" is always the last
    uint32_t textureCount;      // entries in textures
    GlmTexture* textures;       // 0-based; null while empty
};

// The element arrays number their elements from 1, as OBJ indices do: an array of `count`
// elements of `components` floats holds count + 1 entries, entry 0 allocated and unused, and
// element k starts at float components * k.
inline size_t glmElementFloats(size_t count, int components) {
    return size_t(components) * (count + 1);
}
template <typename Float> inline Float* glmElementAt(Float* elements, int components, int64_t k) {
    return elements + components * k;
}

// What glmDraw sends with each vertex; bits combine.
enum GlmRenderMode : GLuint {
    GlmRenderFlat = 1,      // the triangle's facet normal
    GlmRenderSmooth = 2,    // each corner's vertex normal
    GlmRenderTexture = 4,   // texture coordinates, each group binding its material's texture
    GlmRenderColor = 8,     // each group's diffuse colour as the current colour
    GlmRenderMaterial = 16  // each group's full material
};

// Reads the OBJ file at `path`, its material library and textures (textures need a current GL
// context). Returns a new model that the caller owns; never null. A file that cannot be opened
// or is malformed ends the program with exit status 1 after a message naming the file and line.
GlmModel* glmReadOBJ(const char* path);

// Ends reading after a model or material file failure has been reported: calls
// glmReadFailureHook when one is set, then ends the program with exit status 1. `model` is the
// model being read, null before it exists.
[[noreturn]] void glmEndReading(GlmModel* model);

// Zeroed memory for `count` items of `size` bytes, for the routine named `routine`; never null.
// When memory runs out, or the size does not fit, prints "ROUTINE() failed: \"PATH\": out of
// memory." on standard error (without the path part when `path` is null) and ends reading through
// glmEndReading(model), so with exit status 1.
void* allocateOrFail(size_t count, size_t size, const char* routine, GlmModel* model,
                     const char* path);

// Null in the demo. A program that must go on after a bad file (the fuzzer) sets it to a function
// that releases `model` and unwinds with an exception; the reader's mapped file is released on the
// way out. A hook that returns ends the program as usual.
extern void (*glmReadFailureHook)(GlmModel* model);

// Returns the model's group named exactly `name`, or null.
GlmGroup* glmLookupGroup(GlmModel* model, const char* name);

// Centres the model on the origin and scales it to fit -1..1 on its largest axis, measuring an
// axis as |max| + |min|. Returns the factor applied (1 when the model has no extent).
float glmScaleToUnit(GlmModel* model);

// Replaces the facet normals with one unit normal per triangle.
void glmTriangleNormals(GlmModel* model);

// Replaces the normals with smooth normals: at each vertex the facet normals within `angle`
// degrees of one reference triangle's are averaged, the others are copied. Needs the facet
// normals. Reports each vertex that no triangle uses on standard error.
void glmVertexNormals(GlmModel* model, float angle);

// Sends the model to OpenGL in immediate mode with what `mode` (GlmRenderMode bits) selects.
// Modes the model cannot serve are switched off with a warning on standard output.
void glmDraw(GlmModel* model, GLuint mode);

// Compiles what glmDraw(model, mode) sends, warnings included, into a new display list and
// returns its name, which the caller owns; 0 when OpenGL has no list to give. Calling the list
// draws the same vertices in the same order without a call per vertex, for a model that does not
// change after it is compiled.
GLuint glmList(GlmModel* model, GLuint mode);

// Releases the model and everything it owns, its OpenGL textures included (so the context they
// were made in must be current when it has any). The demo never calls it: its models live for
// the whole run. Null is allowed.
void glmDelete(GlmModel* model);
