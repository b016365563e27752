// The demo's OBJ reader set beside tinyobjloader: a model read by both, and what they must agree
// on.
#pragma once

#include "model/model.h"

#include <tiny_obj_loader.h>

#include <filesystem>
#include <string>
#include <vector>

// A model as tinyobjloader reads it, faces kept as the file gives them.
struct PeerModel {
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    bool read = false;
};

PeerModel readWithPeer(const std::filesystem::path& path);

// The model as the demo reads it, and what the reading printed (unknown statements, unknown
// materials): a file the demo reads without a word.
struct OurModel {
    GlmModel* model;
    std::string printed;
};

OurModel readWithOurReader(const std::string& path);

// Expects the same element counts and values, and every triangle's indices, in file order.
void expectSameAsPeer(const GlmModel& model, const PeerModel& peer);

// The demo's reader lets a face's corners run on over line ends, up to a token that does not
// begin like a number; the peer ends every statement with its line. The peer reads a copy with
// such lines joined to their face.
std::string facesOnOneLine(const std::string& text);
