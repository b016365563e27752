// Benchmark: glmReadOBJ against tinyobjloader on the same generated files, in one process, and
// through velkor-inspect as a whole process; that every text classification path reads the files
// alike; and glmVertexNormals' time per corner at two model sizes.
#include "bench/bench_timing.h"
#include "model/model.h"
#include "model/text_blocks.h"

#include <tiny_obj_loader.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Writes a wavy grid of side × side vertices with texture coordinates and normals, and faces
// as triangles or quads in the v/vt/vn form. Returns the file size in bytes.
static long writeGrid(const std::string& path, int side, bool quads) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        std::fprintf(stderr, "obj_bench: can't write %s\n", path.c_str());
        std::exit(1);
    }
    std::fprintf(file, "# generated grid\no grid\n");
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            std::fprintf(file, "v %.6f %.6f %.6f\n", x * 0.013 - 7.5, y * 0.011 + 0.25,
                         ((x * 7 + y * 13) % 101) * 0.000731 - 0.037);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            std::fprintf(file, "vt %.6f %.6f\n", x / double(side), y / double(side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            std::fprintf(file, "vn %.6f %.6f %.6f\n", ((x * 3) % 17) * 0.01, 0.987654,
                         ((y * 5) % 19) * -0.01);
    std::fprintf(file, "g surface\ns 1\n");
    for (int y = 0; y + 1 < side; ++y)
        for (int x = 0; x + 1 < side; ++x) {
            int a = y * side + x + 1, b = a + 1, c = a + side + 1, d = a + side;
            if (quads)
                std::fprintf(file, "f %d/%d/%d %d/%d/%d %d/%d/%d %d/%d/%d\n", a, a, a, b, b, b,
                             c, c, c, d, d, d);
            else
                std::fprintf(file, "f %d/%d/%d %d/%d/%d %d/%d/%d\nf %d/%d/%d %d/%d/%d %d/%d/%d\n",
                             a, a, a, b, b, b, c, c, c, a, a, a, c, c, c, d, d, d);
        }
    long size = std::ftell(file);
    std::fclose(file);
    return size;
}

static void loadWithTinyObj(const std::string& path, size_t* triangles) {
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warn, err;
    if (!tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, path.c_str(), nullptr, true)) {
        std::fprintf(stderr, "obj_bench: tinyobjloader failed: %s\n", err.c_str());
        std::exit(1);
    }
    *triangles = 0;
    for (const tinyobj::shape_t& shape : shapes) *triangles += shape.mesh.num_face_vertices.size();
}

// One line of the summary table that bench/run gathers from every benchmark.
static void printRow(const char* what, const char* peer, const std::string& ours,
                     const std::string& theirs, const std::string& ratio, const char* target) {
    std::printf("row: | %s | %s | %s | %s | %s | %s |\n", what, peer, ours.c_str(),
                theirs.c_str(), ratio.c_str(), target);
}

static std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The CPU time, user and system, of running `program` with `arguments` to its end, its output
// discarded; -1 when it cannot run or fails.
static double processSeconds(const char* program, const std::vector<const char*>& arguments) {
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
        std::vector<char*> argv = {const_cast<char*>(program)};
        for (const char* argument : arguments) argv.push_back(const_cast<char*>(argument));
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage = {};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec +
           usage.ru_stime.tv_usec * 1e-6;
}

// Whether the model's arrays and counts are the same byte for byte.
static bool sameArrays(const GlmModel* a, const GlmModel* b) {
    auto same = [](const void* x, const void* y, size_t size) {
        return (!x && !y) || (x && y && std::memcmp(x, y, size) == 0);
    };
    return a->vertexCount == b->vertexCount && a->normalCount == b->normalCount &&
           a->texCoordCount == b->texCoordCount && a->triangleCount == b->triangleCount &&
           a->groupCount == b->groupCount &&
           same(a->vertices, b->vertices, 12 * (size_t(a->vertexCount) + 1)) &&
           same(a->normals, b->normals, 12 * (size_t(a->normalCount) + 1)) &&
           same(a->texCoords, b->texCoords, 8 * (size_t(a->texCoordCount) + 1)) &&
           same(a->triangles, b->triangles, sizeof(GlmTriangle) * a->triangleCount) &&
           same(a->groups->triangleIndices, b->groups->triangleIndices,
                4 * size_t(a->groups->triangleCount));
}

// Reads the file on the scalar path and on the fastest one, and prints whether they agree.
static void compareClassificationPaths(const std::string& path, const std::string& what) {
    useTextBlockPath(TextBlockPath::Scalar);
    GlmModel* scalar = glmReadOBJ(path.c_str());
    useTextBlockPath(bestTextBlockPath());
    GlmModel* fastest = glmReadOBJ(path.c_str());
    bool same = sameArrays(scalar, fastest);
    printRow(("glmReadOBJ, fastest text path, " + what).c_str(), "scalar path, same file",
             same ? "same arrays" : "arrays differ", "", "", "same arrays");
    glmDelete(scalar);
    glmDelete(fastest);
}

// Times glmReadOBJ against tinyobjloader on one generated file, and velkor-inspect reading it as
// a whole process; then glmVertexNormals (90 degrees) on the model just read, against its
// reading time.
static void compareReaders(const std::string& folder, const char* inspect, const char* label,
                           bool quads, int side) {
    std::string path = folder + "/" + (quads ? "quads" : "triangles") + ".obj";
    long size = writeGrid(path, side, quads);
    size_t ourTriangles = 0, peerTriangles = 0;
    double ours = bestSeconds(3, [&] {
        GlmModel* model = glmReadOBJ(path.c_str());
        ourTriangles = model->triangleCount;
        glmDelete(model);
    });
    double peer = bestSeconds(3, [&] { loadWithTinyObj(path, &peerTriangles); });
    std::printf("%-28s %7.1f MB %9zu tri  %8.3f s  %8.3f s  %6.2f\n", label, size / 1e6,
                ourTriangles, ours, peer, ours / peer);
    if (ourTriangles != peerTriangles && !quads)
        std::printf("  (triangle counts differ: %zu against %zu)\n", ourTriangles, peerTriangles);
    std::string file = format("%.0f MB ", size / 1e6) + label;
    printRow(("glmReadOBJ, " + file).c_str(), "tinyobjloader, same file", format("%.3f s", ours),
             format("%.3f s", peer), format("%.2fx", ours / peer), "<= 0.20x");
    double process = 1e30;
    for (int run = 0; run < 3; ++run)
        process = std::min(process, processSeconds(inspect, {"obj", path.c_str()}));
    if (process < 0) {
        std::fprintf(stderr, "obj_bench: %s obj %s failed\n", inspect, path.c_str());
        std::exit(1);
    }
    printRow(("velkor-inspect obj, whole process, " + file).c_str(),
             "tinyobjloader, same file", format("%.3f s", process), format("%.3f s", peer),
             format("%.2fx", process / peer), "<= 0.25x");
    compareClassificationPaths(path, file);

    GlmModel* model = glmReadOBJ(path.c_str());
    glmTriangleNormals(model);
    double normals = bestSeconds(3, [&] { glmVertexNormals(model, 90.0f); });
    double perMillion = normals * 1e3 / (3.0 * model->triangleCount / 1e6);
    std::string what = std::string("glmVertexNormals 90 deg, ") + label;
    printRow(what.c_str(), "reading the same model",
             format("%.1f ms per million corners", perMillion), format("%.3f s", ours),
             format("%.2fx", normals / ours), "< 60 ms per million corners");
    glmDelete(model);
    std::remove(path.c_str());
}

// A grid model of side × side vertices made in memory, two triangles a square.
static GlmModel* makeGridModel(int side) {
    GlmModel* model = static_cast<GlmModel*>(std::calloc(1, sizeof(GlmModel)));
    model->vertexCount = uint32_t(side) * side;
    model->vertices =
        static_cast<float*>(std::calloc(3 * (size_t(model->vertexCount) + 1), sizeof(float)));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float* v = model->vertices + 3 * (size_t(y) * side + x + 1);
            v[0] = float(x);
            v[1] = float(y);
            v[2] = float((x * 7 + y * 13) % 5) * 0.3f;
        }
    model->triangleCount = 2u * (side - 1) * (side - 1);
    model->triangles =
        static_cast<GlmTriangle*>(std::calloc(model->triangleCount, sizeof(GlmTriangle)));
    GlmTriangle* triangle = model->triangles;
    for (int y = 0; y + 1 < side; ++y)
        for (int x = 0; x + 1 < side; ++x) {
            int a = y * side + x + 1, b = a + 1, c = a + side + 1, d = a + side;
            *triangle++ = {{a, b, c}, {0, 0, 0}, {0, 0, 0}, -1};
            *triangle++ = {{a, c, d}, {0, 0, 0}, {0, 0, 0}, -1};
        }
    return model;
}

// Nanoseconds per triangle corner of glmVertexNormals on a grid model.
static double vertexNormalsPerCorner(int side) {
    GlmModel* model = makeGridModel(side);
    glmTriangleNormals(model);
    double seconds = bestSeconds(3, [&] { glmVertexNormals(model, 90.0f); });
    double perCorner = seconds * 1e9 / (3.0 * model->triangleCount);
    glmDelete(model);
    return perCorner;
}

int main(int argc, char** argv) {
    std::string folder = argc > 1 ? argv[1] : ".";
    const char* inspect = argc > 2 ? argv[2] : "build/velkor-inspect";
    std::printf("%-28s %10s %13s  %10s  %10s  %6s\n", "OBJ file", "size", "triangles",
                "glmReadOBJ", "tinyobj", "ratio");
    compareReaders(folder, inspect, "triangles v/vt/vn", false, 708);
    compareReaders(folder, inspect, "quads v/vt/vn", true, 776);
    std::printf("\n%-28s %10s  %10s\n", "glmVertexNormals", "corners", "ns/corner");
    double previous = 0, largest = 0;
    for (int side : {64, 256, 1024, 2048}) {
        previous = largest;
        largest = vertexNormalsPerCorner(side);
        std::printf("%-28s %10d  %10.1f\n", "grid", 6 * (side - 1) * (side - 1), largest);
    }
    // Past the caches, four times the corners should take four times as long.
    printRow("glmVertexNormals, grid of 25 million corners", "the same on 6.3 million corners",
             format("%.1f ns/corner", largest), format("%.1f ns/corner", previous),
             format("%.2fx", largest / previous), "linear: about 1x");
    return 0;
}
