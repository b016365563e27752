// The Wavefront OBJ reader: one scan of the file in memory to count and create the groups, one
// to fill the arrays. Every statement helper takes the position after the statement's keyword
// and returns the position after what it consumed; the two passes share them, so they agree.
#include "model/block_scan.h"
#include "model/digit_runs.h"
#include "model/huge_pages.h"
#include "model/model.h"
#include "model/shared_text_scanner.h"
#include "model/text_blocks.h"
#include "platform/printable_text.h"
#include "texture/texture.h"

#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

enum FaceForm { VertexOnly, VertexTexture, VertexNormal, VertexTextureNormal };

// A corner's numbers as written.
struct Corner {
    int64_t vertex;
    int64_t texCoord;
    int64_t normal;
};

// A corner's indices, checked, as a triangle stores them.
struct CornerIndices {
    int32_t vertex;
    int32_t texCoord;
    int32_t normal;
};

enum class Pass { Counting, Filling };

// One pass over the file's text, from its start.
struct ObjReader {
    GlmModel* model;            // the model being read
    const char* begin;          // the file's text
    const char* end;            // the end of the text
    bool filling;               // false while counting, true while filling
    GlmGroup* group = nullptr;  // the current group
    uint32_t material = 0;      // the current material, while filling
    uint64_t vertices = 0;      // v statements so far
    uint64_t normals = 0;       // vn statements so far
    uint64_t texCoords = 0;     // vt statements so far
    uint64_t triangles = 0;     // triangles so far: the next one's number
    // While filling, the entries written so far into each group's triangleIndices, and into the
    // current group's. A group's triangleCount stays the counting pass's: its array's size.
    std::unordered_map<const GlmGroup*, uint32_t> filled;
    uint32_t* groupFilled = nullptr;

    ObjReader(GlmModel* model, const WholeFile& file, Pass pass)
        : model(model), begin(file.bytes), end(file.bytes + file.size),
          filling(pass == Pass::Filling) {}
};

}  // namespace

// Ends the program over a malformed file, naming the file, the line and the problem.
[[noreturn]] static void failAt(const ObjReader& reader, const char* at, const char* format, ...) {
    std::fflush(stdout);
    std::fprintf(stderr,
                 "glmReadOBJ() failed: \"%s\" line %u: ", printableText(reader.model->path).c_str(),
                 lineNumberAt(reader.begin, at));
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputs(".\n", stderr);
    glmEndReading(reader.model);
}

// The token at `p`, as a message may quote it.
static std::string quotedToken(const char* p, const char* end) {
    return printableText(std::string_view(p, static_cast<size_t>(skipToken(p, end) - p)));
}

static GlmGroup* addGroup(GlmModel* model, const char* name) {
    GlmGroup* group = static_cast<GlmGroup*>(
        allocateOrFail(1, sizeof(GlmGroup), "glmReadOBJ", model, model->path));
    group->name = strdup(name);
    group->next = model->groups;
    model->groups = group;
    ++model->groupCount;
    return group;
}

GlmGroup* glmLookupGroup(GlmModel* model, const char* name) {
    for (GlmGroup* group = model->groups; group; group = group->next)
        if (std::strcmp(group->name, name) == 0)
            return group;
    return nullptr;
}

// Reads `count` numbers of an element statement from its own line into `out`. A number that is
// not finite ("inf", "nan", or one beyond the range of a float such as 1e39) is refused: one such
// vertex, even unused, would make the unit scale 0 or not a number and the whole model vanish.
// `what` names the element's numbers in that message.
static const char* readNumbers(const ObjReader& reader, const char* keyword, const char* what,
                               const char* p, int count, float* out) {
    for (int i = 0; i < count; ++i) {
        const char* number = skipBlanks(p, reader.end);
        p = scanFloat(number, reader.end, &out[i]);
        if (!p)
            failAt(reader, keyword, "\"%s\" statement with fewer than %d numbers",
                   quotedToken(keyword, reader.end).c_str(), count);
        if (!std::isfinite(out[i]))
            failAt(
                reader, keyword, "%s %s is not a finite number", what,
                printableText(std::string_view(number, static_cast<size_t>(p - number))).c_str());
    }
    return p;
}

// A large file comes from memory, not the caches; asking for the text a kilobyte ahead of the
// statement being read keeps the reading from waiting for it.
static void prefetchAhead(const char* p, const char* end) {
    if (end - p > 1024)
        __builtin_prefetch(p + 1024);
}

// v, vn and vt. The counting pass skips the line, and the run of lines of the same kind after it
// at once; the filling pass reads the numbers from the line, then skips what is left of it (a
// fourth vertex or third texture component). Statements of one kind come in long runs: the lines
// that begin with the same keyword are read here, one after the other, without going back to
// the statement loop.
static const char* readElement(ObjReader& reader, const char* keyword, const char* p) {
    GlmModel* model = reader.model;
    size_t length = static_cast<size_t>(p - keyword);
    uint64_t* count;
    float* elements;
    int components = 3;
    const char* what = "vertex coordinate";
    if (length == 1) {
        count = &reader.vertices;
        elements = model->vertices;
    } else if (keyword[1] == 'n') {
        count = &reader.normals;
        elements = model->normals;
        what = "normal coordinate";
    } else if (keyword[1] == 't') {
        count = &reader.texCoords;
        elements = model->texCoords;
        components = 2;
        what = "texture coordinate";
    } else {
        std::printf("glmFirstPass(): Unknown token \"%s\".\n",
                    printableText(std::string_view(keyword, length)).c_str());
        glmEndReading(model);
    }
    if (!reader.filling)
        return skipLinesBeginningWith(p, reader.end, keyword, length, count);
    float* element = glmElementAt(elements, components, *count + 1);
    for (;;) {
        ++*count;
        p = readNumbers(reader, keyword, what, p, components, element);
        element += components;
        p = skipLine(p, reader.end);
        if (!beginsWithKeyword(p, reader.end, keyword, length))
            return p;
        prefetchAhead(p, reader.end);
        keyword = p;
        p += length;
    }
}

// Reads `slashes` slashes and an index after them, when `p` is not null.
static inline const char* scanIndexAfter(int slashes, const char* p, const char* end,
                                         int64_t* value) {
    if (!p || end - p <= slashes || p[0] != '/' || (slashes == 2 && p[1] != '/'))
        return nullptr;
    return scanInt(p + slashes, end, value);
}

// The index of up to eight digits that starts `at` bits into the digit mask of the text at
// `text`, stored in `value`. Returns the bit after it, or -1 when it has no digit or more than
// eight.
static inline int shortIndexAt(const char* text, uint64_t digitBits, int at, int64_t* value) {
    int length = __builtin_ctzll(~digitBits >> at);
    if (length == 0 || length > 8)
        return -1;
    *value = digitsValue(text + at, length);
    return at + length;
}

// The common corner: unsigned indices of up to eight digits, their boundaries found from a mask
// of the digits before any is read. Returns the position after the corner, or null, storing
// nothing certain, when the corner has another shape or lies near the end of the text; such a
// corner is read digit by digit.
template <FaceForm form>
static const char* scanShortCorner(const char* p, const char* end, Corner* corner) {
    if (end - p < 32)
        return nullptr;
    uint64_t digitBits = digitsOf16(p) | uint64_t(digitsOf16(p + 16)) << 16;
    int at = shortIndexAt(p, digitBits, 0, &corner->vertex);
    if ((form == VertexTexture || form == VertexTextureNormal) && at >= 0)
        at = p[at] == '/' ? shortIndexAt(p, digitBits, at + 1, &corner->texCoord) : -1;
    if (form == VertexNormal && at >= 0)
        at = p[at] == '/' && p[at + 1] == '/' ? shortIndexAt(p, digitBits, at + 2, &corner->normal)
                                              : -1;
    if (form == VertexTextureNormal && at >= 0)
        at = p[at] == '/' ? shortIndexAt(p, digitBits, at + 1, &corner->normal) : -1;
    return at >= 0 && isSpace(p[at]) ? p + at : nullptr;
}

// Reads a corner in the given form. Returns the position after it when the whole token has that
// form, else null.
template <FaceForm form>
static const char* scanCorner(const char* p, const char* end, Corner* corner) {
    if (textBlockPath() != TextBlockPath::Scalar)
        if (const char* q = scanShortCorner<form>(p, end, corner))
            return q;
    const char* q = scanInt(p, end, &corner->vertex);
    if (form == VertexTexture || form == VertexTextureNormal)
        q = scanIndexAfter(1, q, end, &corner->texCoord);
    if (form == VertexNormal)
        q = scanIndexAfter(2, q, end, &corner->normal);
    if (form == VertexTextureNormal)
        q = scanIndexAfter(1, q, end, &corner->normal);
    return q && (q >= end || isSpace(*q)) ? q : nullptr;
}

// The form of a face, decided by its first corner as "%d//%d", "%d/%d/%d", "%d/%d", "%d" do.
static FaceForm faceFormOf(const char* token, const char* end) {
    for (const char* p = token; p + 1 < end && !isSpace(*p); ++p)
        if (p[0] == '/' && p[1] == '/')
            return VertexNormal;
    int64_t number;
    const char* p = scanInt(token, end, &number);
    if (!p || p >= end || *p != '/')
        return VertexOnly;
    p = scanInt(p + 1, end, &number);
    if (!p)
        return VertexOnly;
    if (p < end && *p == '/' && scanInt(p + 1, end, &number))
        return VertexTextureNormal;
    return VertexTexture;
}

// Reads one corner token, which must have exactly the face's form. Returns the position after it.
template <FaceForm form>
static const char* readCorner(const ObjReader& reader, const char* p, Corner* corner) {
    const char* q = scanCorner<form>(p, reader.end, corner);
    if (!q)
        failAt(reader, p, "face corner \"%s\" does not have the form of the face's first corner",
               quotedToken(p, reader.end).c_str());
    return q;
}

[[noreturn]] static void failOnIndex(const ObjReader& reader, const char* at, int64_t index,
                                     uint32_t count, const char* what) {
    if (index < 0)
        failAt(reader, at, "relative %s index %lld is not supported", what,
               static_cast<long long>(index));
    failAt(reader, at, "%s index %lld outside 1..%u", what, static_cast<long long>(index), count);
}

static int32_t checkedIndex(const ObjReader& reader, const char* at, int64_t index, uint32_t count,
                            const char* what) {
    // One unsigned comparison passes exactly the indices 1 to count.
    if (static_cast<uint64_t>(index) - 1 >= count)
        failOnIndex(reader, at, index, count, what);
    return static_cast<int32_t>(index);
}

// The indices of one corner as a triangle stores them; 0 for those its form does not give.
// Texture and normal indices are checked when the file has elements of that kind; without any
// they are kept as written, for nothing can read them (drawing needs texture coordinates, and
// vertex normals replace every normal index). Errors name the line of `at`.
template <FaceForm form>
static inline CornerIndices checkedCorner(const ObjReader& reader, const char* at,
                                          const Corner& corner) {
    const GlmModel* model = reader.model;
    CornerIndices indices = {checkedIndex(reader, at, corner.vertex, model->vertexCount, "vertex"),
                             0, 0};
    if (form == VertexTexture || form == VertexTextureNormal)
        indices.texCoord = model->texCoordCount
                               ? checkedIndex(reader, at, corner.texCoord, model->texCoordCount,
                                              "texture coordinate")
                               : static_cast<int32_t>(corner.texCoord);
    if (form == VertexNormal || form == VertexTextureNormal)
        indices.normal = model->normalCount
                             ? checkedIndex(reader, at, corner.normal, model->normalCount, "normal")
                             : static_cast<int32_t>(corner.normal);
    return indices;
}

static void addTriangle(ObjReader& reader, const CornerIndices& a, const CornerIndices& b,
                        const CornerIndices& c) {
    GlmGroup* group = reader.group;
    uint32_t number = static_cast<uint32_t>(reader.triangles++);
    reader.model->triangles[number] = {{a.vertex, b.vertex, c.vertex},
                                       {a.normal, b.normal, c.normal},
                                       {a.texCoord, b.texCoord, c.texCoord},
                                       -1};
    group->triangleIndices[(*reader.groupFilled)++] = number;
}

// The start of the face's next corner, the next token when it begins like a number; else null.
static const char* nextCorner(const char* p, const char* end) {
    p = skipSpace(p, end);
    return beginsLikeNumber(p, end) ? p : nullptr;
}

// Counting pass: a face of k corners adds k - 2 triangles to the current group. Faces come in
// long runs, which are counted at once.
static const char* countFace(ObjReader& reader, const char* keyword, const char* p) {
    FaceRun run = {0, nullptr};
    p = skipFaceRun(keyword, p, reader.end, &run);
    if (run.shortFace)
        failAt(reader, run.shortFace, "face with fewer than three corners");
    reader.group->triangleCount += static_cast<uint32_t>(run.triangles);
    reader.triangles += run.triangles;
    return p;
}

// Filling pass, for a face whose first `read` corners (none or one) are in `corners` and whose
// others follow `p`: the corners make a fan of triangles around the first. Each corner is read
// and checked once. The first triangle's corners are checked when all three are read, so a
// malformed corner is reported before a bad index in an earlier one, and errors name the line
// of the corner that completed the triangle.
template <FaceForm form>
static const char* fillFaceCorners(ObjReader& reader, Corner (&corners)[3], int read,
                                   const char* p) {
    const char* end = reader.end;
    const char* at = nullptr;
    for (; read < 3; ++read) {
        // The counting pass has refused every face of fewer than three corners, so this pass
        // always finds them; it would stop here, reading and writing nothing more.
        if (!(at = nextCorner(p, end)))
            return p;
        p = readCorner<form>(reader, at, &corners[read]);
    }
    const CornerIndices first = checkedCorner<form>(reader, at, corners[0]);
    CornerIndices previous = checkedCorner<form>(reader, at, corners[1]);
    CornerIndices last = checkedCorner<form>(reader, at, corners[2]);
    addTriangle(reader, first, previous, last);
    while ((at = nextCorner(p, end))) {
        Corner corner = {};
        p = readCorner<form>(reader, at, &corner);
        previous = last;
        last = checkedCorner<form>(reader, at, corner);
        addTriangle(reader, first, previous, last);
    }
    return p;
}

// Filling pass: the first corner decides the form of every corner of the face.
static const char* fillFace(ObjReader& reader, const char* p) {
    const char* end = reader.end;
    const char* at = skipSpace(p, end);
    Corner corners[3] = {};
    // The common first corner, "%d/%d/%d" in full, holds no "//": it is read once, without
    // searching it first.
    if (const char* next = scanCorner<VertexTextureNormal>(at, end, &corners[0]))
        return fillFaceCorners<VertexTextureNormal>(reader, corners, 1, next);
    switch (faceFormOf(at, end)) {
    case VertexOnly:
        return fillFaceCorners<VertexOnly>(reader, corners, 0, at);
    case VertexTexture:
        return fillFaceCorners<VertexTexture>(reader, corners, 0, at);
    case VertexNormal:
        return fillFaceCorners<VertexNormal>(reader, corners, 0, at);
    case VertexTextureNormal:
        break;
    }
    return fillFaceCorners<VertexTextureNormal>(reader, corners, 0, at);
}

// A face. Its corners may continue on following lines; it ends at a token that does not begin
// like a number, which is left for the next statement. Both passes find the corners alike.
static const char* readFace(ObjReader& reader, const char* keyword, const char* p) {
    return reader.filling ? fillFace(reader, p) : countFace(reader, keyword, p);
}

// Makes `group` the current group, and its filling position the current one while filling.
static void enterGroup(ObjReader& reader, GlmGroup* group) {
    reader.group = group;
    if (reader.filling)
        reader.groupFilled = &reader.filled[group];
}

// g: the name is the rest of the line without its last character (the line end).
static const char* readGroup(ObjReader& reader, const char* p) {
    char* name = copyRestOfLine(p, reader.end, &p);
    size_t length = std::strlen(name);
    if (length)
        name[length - 1] = '\0';
    GlmGroup* group = glmLookupGroup(reader.model, name);
    if (!group)
        group = addGroup(reader.model, name);
    if (reader.filling)
        group->material = reader.material;
    enterGroup(reader, group);
    std::free(name);
    return p;
}

// mtllib: the library is read at once, in the counting pass, so that the material table is
// complete before any usemtl is filled in. A later mtllib replaces the table.
static const char* readMaterialLibrary(ObjReader& reader, const char* p) {
    if (reader.filling)
        return skipLine(p, reader.end);
    char* rest = copyRestOfLine(p, reader.end, &p);
    char* name = nameFromLine(rest);
    std::free(rest);
    std::free(reader.model->materialLibraryName);
    reader.model->materialLibraryName = name;
    glmReadMTL(name, reader.model);
    return p;
}

// usemtl: selects the material for the current group.
static const char* readMaterialSelection(ObjReader& reader, const char* p) {
    if (!reader.filling)
        return skipLine(p, reader.end);
    char* rest = copyRestOfLine(p, reader.end, &p);
    char* name = nameFromLine(rest);
    reader.material = glmFindMaterial(reader.model, name);
    reader.group->material = reader.material;
    std::free(name);
    std::free(rest);
    return p;
}

static void readStatements(ObjReader& reader) {
    const char* end = reader.end;
    for (const char* p = skipSpace(reader.begin, end); p < end; p = skipSpace(p, end)) {
        prefetchAhead(p, end);
        const char* keywordEnd = skipToken(p, end);
        // A statement is known by its first character (a 'v' one by its second too), not by its
        // whole keyword, on purpose: the demo's models were made for a reader that looks no
        // further, and a file read by it reads the same here.
        switch (*p) {
        case 'v':
            p = readElement(reader, p, keywordEnd);
            break;
        case 'f':
            p = readFace(reader, p, keywordEnd);
            break;
        case 'g':
            p = readGroup(reader, keywordEnd);
            break;
        case 'm':
            p = readMaterialLibrary(reader, keywordEnd);
            break;
        case 'u':
            p = readMaterialSelection(reader, keywordEnd);
            break;
        default:
            p = skipLine(keywordEnd, end);
            break;
        }
    }
}

static void glmFirstPass(GlmModel* model, const WholeFile& file) {
    ObjReader reader(model, file, Pass::Counting);
    enterGroup(reader, addGroup(model, "default"));
    readStatements(reader);
    const uint64_t limit = UINT32_MAX - 1;
    if (reader.vertices > limit || reader.normals > limit || reader.texCoords > limit ||
        reader.triangles > limit)
        failAt(reader, reader.end, "more elements than a model can hold");
    model->vertexCount = static_cast<uint32_t>(reader.vertices);
    model->normalCount = static_cast<uint32_t>(reader.normals);
    model->texCoordCount = static_cast<uint32_t>(reader.texCoords);
    model->triangleCount = static_cast<uint32_t>(reader.triangles);
    for (GlmGroup* group = model->groups; group; group = group->next)
        group->triangleIndices = static_cast<uint32_t*>(allocateOrFail(
            size_t(group->triangleCount) + 1, sizeof(uint32_t), "glmReadOBJ", model, model->path));
}

// The arrays the filling pass writes, fresh from allocation, are all touched once, in order.
static void adviseHugePagesForArrays(GlmModel* model) {
    adviseHugePages(model->vertices, sizeof(float) * glmElementFloats(model->vertexCount, 3));
    if (model->normals)
        adviseHugePages(model->normals, sizeof(float) * glmElementFloats(model->normalCount, 3));
    if (model->texCoords)
        adviseHugePages(model->texCoords,
                        sizeof(float) * glmElementFloats(model->texCoordCount, 2));
    adviseHugePages(model->triangles, sizeof(GlmTriangle) * size_t(model->triangleCount));
    for (GlmGroup* group = model->groups; group; group = group->next)
        adviseHugePages(group->triangleIndices, sizeof(uint32_t) * size_t(group->triangleCount));
}

static void glmFillPass(GlmModel* model, const WholeFile& file) {
    adviseHugePagesForArrays(model);
    ObjReader reader(model, file, Pass::Filling);
    enterGroup(reader, glmLookupGroup(model, "default"));
    readStatements(reader);
}

void (*glmReadFailureHook)(GlmModel* model) = nullptr;

void glmEndReading(GlmModel* model) {
    if (glmReadFailureHook)
        glmReadFailureHook(model);
    std::exit(1);
}

void* allocateOrFail(size_t count, size_t size, const char* routine, GlmModel* model,
                     const char* path) {
    // A count whose size overflows is refused here, not left to calloc, which a checking
    // allocator may treat as a fault of the caller instead of returning null.
    void* memory = size != 0 && count > SIZE_MAX / size ? nullptr : std::calloc(count, size);
    if (memory)
        return memory;
    if (path)
        std::fprintf(stderr, "%s() failed: \"%s\": out of memory.\n", routine,
                     printableText(path).c_str());
    else
        std::fprintf(stderr, "%s() failed: out of memory.\n", routine);
    glmEndReading(model);
}

// An element array for `count` elements of `components` floats.
static float* allocateElements(GlmModel* model, uint32_t count, int components) {
    return static_cast<float*>(allocateOrFail(glmElementFloats(count, components), sizeof(float),
                                              "glmReadOBJ", model, model->path));
}

namespace {

// The model file, mapped while it is read and released however reading ends.
struct MappedModelFile {
    WholeFile file = {nullptr, 0};
    ~MappedModelFile() { releaseWholeFile(&file); }
};

}  // namespace

GlmModel* glmReadOBJ(const char* path) {
    MappedModelFile mapped;
    const WholeFile& file = mapped.file;
    if (!mapWholeFile(path, &mapped.file)) {
        std::fprintf(stderr, "glmReadOBJ() failed: can't open data file \"%s\".\n",
                     printableText(path).c_str());
        glmEndReading(nullptr);
    }
    GlmModel* model =
        static_cast<GlmModel*>(allocateOrFail(1, sizeof(GlmModel), "glmReadOBJ", nullptr, path));
    model->path = strdup(path);
    glmFirstPass(model, file);
    model->vertices = allocateElements(model, model->vertexCount, 3);
    model->triangles = static_cast<GlmTriangle*>(allocateOrFail(
        size_t(model->triangleCount) + 1, sizeof(GlmTriangle), "glmReadOBJ", model, path));
    if (model->normalCount)
        model->normals = allocateElements(model, model->normalCount, 3);
    if (model->texCoordCount)
        model->texCoords = allocateElements(model, model->texCoordCount, 2);
    glmFillPass(model, file);
    return model;
}
