// Writes the demo's two models with their material libraries and TGA textures.
#include "tools/assets/assets.h"
#include "tools/assets/model_meshes.h"
#include "tools/assets/model_textures.h"
#include "tools/assets/obj_writer.h"

#include <cstdio>
#include <fstream>

// Fields in order: name, ambient, diffuse and specular colours, exponent, diffuse map. Each map
// name matches a file listed by modelTextures(), so every map_Kd line points at a file makeModels
// writes.
static const std::vector<Material> zarnekMaterials = {
    {"chrome",
     {0.20, 0.10, 0.25},
     {0.85, 0.75, 0.95},
     {0.90, 0.90, 0.90},
     250.0,
     "zarnek_chrome.tga"},
    {"halo", {0.20, 0.20, 0.20}, {0.30, 0.90, 1.00}, {0.60, 0.60, 0.60}, 120.0, "zarnek_halo.tga"},
};

// The feather texture is shared by three materials: the file is loaded once.
static const std::vector<Material> velkorfagelnMaterials = {
    {"plumage",
     {0.15, 0.10, 0.05},
     {0.60, 0.45, 0.30},
     {0.10, 0.10, 0.10},
     40.0,
     "fageln_feathers.tga"},
    {"wing",
     {0.15, 0.15, 0.15},
     {0.50, 0.50, 0.55},
     {0.20, 0.20, 0.20},
     60.0,
     "fageln_feathers.tga"},
    {"beak", {0.25, 0.15, 0.00}, {1.00, 0.70, 0.20}, {0.50, 0.50, 0.50}, 300.0, "fageln_beak.tga"},
    {"tail",
     {0.10, 0.15, 0.15},
     {0.35, 0.50, 0.50},
     {0.10, 0.10, 0.10},
     30.0,
     "fageln_feathers.tga"},
};

// Truncates any file already there.
static bool writeWholeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Tested after close() so that a failure while flushing the buffered bytes is caught as well
    // as a failed open or write.
    if (!out)
        std::fprintf(stderr, "velkor-assets: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

// The OBJ names its library by bare file name, so the .mtl has to be written into the same folder.
// The && skips the .mtl when the .obj fails.
static bool writeModel(const std::string& folder, const std::string& name,
                       const std::vector<MeshPart>& parts, const std::vector<Material>& materials) {
    const std::string obj = objText(name + ".obj: made by velkor-assets", name + ".mtl", parts);
    const std::string mtl = mtlText(name + ".mtl: materials of " + name + ".obj", materials);
    return writeWholeFile(folder + "/" + name + ".obj", obj) &&
           writeWholeFile(folder + "/" + name + ".mtl", mtl);
}

// Textures come first and the first failed file stops everything. The second model is skipped if
// the first fails, and running again overwrites every file.
bool makeModels(const std::string& folder) {
    for (const ModelTexture& texture : modelTextures()) {
        // paint() builds the picture afresh on each call. The table entry alone chooses 24 or 32
        // bits and raw or run-length storage.
        const std::string tga = encodeTga(texture.paint(), texture.bitsPerPixel, texture.encoding);
        if (!writeWholeFile(folder + "/" + texture.file, tga))
            return false;
    }
    return writeModel(folder, "zarnek", zarnekParts(), zarnekMaterials) &&
           writeModel(folder, "velkorfageln", velkorfagelnParts(), velkorfagelnMaterials);
}
