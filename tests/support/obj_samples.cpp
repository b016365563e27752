// Generated OBJ files and the record of a reading, for comparing two ways of reading them.
#include "tests/support/obj_samples.h"

#include "model/model.h"
#include "tests/support/model_record.h"
#include "tests/support/temp_folder.h"

#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

// The remainder keeps the result in [0, bound); every caller passes a bound of at least one, and
// cornerText turns a zero count into 1 for that reason.
static size_t below(std::mt19937_64& random, size_t bound) {
    return static_cast<size_t>(random() % bound);
}

// Returns one of the listed texts, chosen by an index below the list's size; the list must not be
// empty.
static std::string pick(std::mt19937_64& random, std::initializer_list<const char*> options) {
    return *(options.begin() + below(random, options.size()));
}

// A finite number in one of the shapes that "%f" reads, mostly the plain decimals of exported
// models. Infinities, NaNs and numbers beyond a float's range are damage: the reader refuses them.
static std::string randomNumber(std::mt19937_64& random) {
    char text[96];
    // The remainder spans 0 to 2000000, so after the shift and division the value runs from
    // -1000.000 to 1000.000 in steps of 0.001; for example, 1234567 gives 234.567.
    double value = (static_cast<double>(random() % 2000001) - 1000000.0) / 1000.0;
    // Cases 6 to 11 all fall to the default, so about half of the numbers come out as the
    // six-decimal form.
    switch (below(random, 12)) {
    case 0: std::snprintf(text, sizeof text, "%g", value); break;
    // Scaling by 1e-7 gives small magnitudes, so the exponent form shows negative exponents such
    // as 2.345670000e-05.
    case 1: std::snprintf(text, sizeof text, "%.9e", value * 1e-7); break;
    case 2: std::snprintf(text, sizeof text, "%d", static_cast<int>(value)); break;
    case 3: std::snprintf(text, sizeof text, "%.17g", value / 3.0); break;
    // Twenty-five decimals of a value below 1e-6 give long runs of leading zeros, and the result
    // still fits in the 96-byte buffer.
    case 4: std::snprintf(text, sizeof text, "%.25f", value * 1e-9); break;
    case 5:
        // These texts are returned whole rather than formatted. They cover signs, missing digits,
        // hexadecimal forms, incomplete exponents, over-long digit strings and leading zeros.
        return pick(random, {"-0", ".5", "1.", "+3", "-.25", "0x1.8p1", "1e", "2.5e+",
                             "1.0000000596046447753906251", "16777217", "1e-46",
                             "0000000000000000000012.5", "3.4028234e38", "-0x1p-149"});
    default: std::snprintf(text, sizeof text, "%.6f", value); break;
    }
    return text;
}

// Seven times in eight this is a single space; otherwise it is a run that mixes tabs, vertical
// tabs and form feeds.
static std::string blanks(std::mt19937_64& random) {
    return below(random, 8) ? " " : pick(random, {"  ", "\t", " \t ", "\v", "\f "});
}

// Five times in six this is a plain "\n"; otherwise it is CRLF, a blank before the end, or an
// added empty line.
static std::string lineEnd(std::mt19937_64& random) {
    return below(random, 6) ? "\n" : pick(random, {"\r\n", " \n", "\t\r\n", "\n\n"});
}

// Every number is preceded by its own blanks. For example, ("vt", 2) can give "vt
// 0.500000\t-12.25" followed by a line end.
static std::string numbersStatement(std::mt19937_64& random, const char* keyword, int count) {
    std::string line = keyword;
    for (int i = 0; i < count; ++i) line += blanks(random) + randomNumber(random);
    return line + lineEnd(random);
}

// These are the numbers of v, vt and vn statements written before any face, and faces draw their
// indices from them.
struct Counts {
    size_t vertices, texCoords, normals;
};

// The forms are 0: v, 1: v/t, 2: v//n and 3: v/t/n. Indices are one-based in [1, count]. A zero
// count is drawn with bound 1 only to keep the division valid, because faceStatement never uses
// that index then.
static std::string cornerText(std::mt19937_64& random, int form, const Counts& counts) {
    std::string v = std::to_string(1 + below(random, counts.vertices));
    std::string t = std::to_string(1 + below(random, counts.texCoords ? counts.texCoords : 1));
    std::string n = std::to_string(1 + below(random, counts.normals ? counts.normals : 1));
    switch (form) {
    case 1: return v + "/" + t;
    case 2: return v + "//" + n;
    case 3: return v + "/" + t + "/" + n;
    }
    return v;
}

// A face of three to seven corners, now and then continued on a following line.
static std::string faceStatement(std::mt19937_64& random, const Counts& counts) {
    int form = static_cast<int>(below(random, 4));
    // A face that needs texture coordinates or normals the model lacks falls back to plain vertex
    // indices. The form is chosen once, so all corners of one face share it.
    if ((form == 1 || form == 3) && !counts.texCoords) form = 0;
    if ((form == 2 || form == 3) && !counts.normals) form = 0;
    std::string line = "f";
    // This gives three to seven corners.
    int corners = 3 + static_cast<int>(below(random, 5));
    for (int i = 0; i < corners; ++i) {
        // The first corner always follows "f" on the same line. Any later corner is preceded, one
        // time in twelve, by a line end instead of blanks.
        line += i > 0 && below(random, 12) == 0 ? lineEnd(random) : blanks(random);
        line += cornerText(random, form, counts);
    }
    return line + lineEnd(random);
}

static std::string otherStatement(std::mt19937_64& random) {
    // The list includes empty and blank lines, a group with no name, a material that the library
    // never defines, and the library statement itself.
    std::string line = pick(random, {"g hull", "g  deck", "g", "group hull", "s 1", "o thing",
                                     "usemtl red", "usemtl blue", "usemtl missing",
                                     "mtllib lib.mtl", "l 1 2", "# comment", "#", "", "  "});
    // A long tail would rename the library, which would then be missing.
    if (below(random, 10) == 0 && line.rfind("mtllib", 0) != 0)
        line += " " + std::string(60 + below(random, 150), 'x');
    return line + lineEnd(random);
}

static std::string wellFormedObj(std::mt19937_64& random) {
    // There is at least one vertex, so faces always have something to index and below never gets a
    // zero bound. Texture coordinates and normals may be absent, from 0 to 19 of each.
    Counts counts = {1 + below(random, 40), below(random, 20), below(random, 20)};
    // Half of the models name the library before any other statement.
    std::string text = below(random, 2) ? "mtllib lib.mtl\n" : "";
    for (size_t i = 0; i < counts.vertices; ++i) text += numbersStatement(random, "v", 3);
    for (size_t i = 0; i < counts.texCoords; ++i) text += numbersStatement(random, "vt", 2);
    for (size_t i = 0; i < counts.normals; ++i) text += numbersStatement(random, "vn", 3);
    // Up to 39 statements follow the element lists; two in three of them are faces.
    size_t statements = below(random, 40);
    for (size_t i = 0; i < statements; ++i) {
        if (below(random, 3)) text += faceStatement(random, counts);
        else text += otherStatement(random);
        // One statement in twenty is followed by a late vertex with three or four numbers. It is
        // not added to counts, so faces still index only vertices written before them.
        if (below(random, 20) == 0) text += numbersStatement(random, "v", 3 + below(random, 2));
    }
    return text;
}

// Makes one to five edits, each at a position from 0 to the text's size inclusive.
static std::string damaged(std::mt19937_64& random, std::string text) {
    static const char alphabet[] = "0123456789/ .-+eExX\n\r\t#vfgmunit\v";
    const char* snippets[] = {"vp 1 2\n", "f 1/2\n", "f 0 1 2\n", "f -1 2 3\n",
                              "f 99999999999 1 2\n", "f 1//1 2/2 3\n", "1e", "0x", "nan",
                              "\r", "\n", "//", "f 1 2\n", "v 1\n", "vt\n", "f\n", "g",
                              "f 1//1 2/22 3//3\n", "f 1/1/1 2/2 3/3/3\n", "f 1/2 3/4/5 6/7\n",
                              "f 12 3/4 5\n", "f 1/1 2/2/ 3/3\n", "f 123456789 1 2\n",
                              "f 1//2 3//+4 5//6\n", "f 1/2/3 4/5/-6 7/8/9\n", "v inf 0 0\n",
                              "v 0 -nan 1\n", "vn 1e39 0 0\n", "vt 0 3.4028236e38\n", "inf"};
    int changes = 1 + static_cast<int>(below(random, 5));
    for (int i = 0; i < changes; ++i) {
        // A position equal to the size makes an insertion append, an erase remove nothing, a
        // resize change nothing and a byte change be skipped.
        size_t at = below(random, text.size() + 1);
        switch (below(random, 4)) {
        case 0:
            // The minus one leaves out the array's terminating NUL, so a changed byte is always
            // one of the listed characters.
            if (at < text.size()) text[at] = alphabet[below(random, sizeof alphabet - 1)];
            break;
        // Removes zero to eleven characters; a count that runs past the end stops at the end.
        case 1: text.erase(at, below(random, 12)); break;
        case 2: text.insert(at, snippets[below(random, sizeof snippets / sizeof *snippets)]); break;
        // Cuts the text off at this position, dropping everything after it.
        case 3: text.resize(at); break;
        }
    }
    return text;
}

// The well-formed text is drawn first, so the damage always lands among realistic statements.
std::string randomObjText(std::mt19937_64& random, bool malformed) {
    std::string text = wellFormedObj(random);
    return malformed ? damaged(random, text) : text;
}

// The library always defines red and blue and, half of the time, green. No material named
// "missing" is ever written.
std::string randomMaterialLibrary(std::mt19937_64& random) {
    std::string text = "newmtl red\nKd 1 0 0\nnewmtl blue\nKd 0 0 1\nNs 50\n";
    if (below(random, 2)) text += "newmtl green\nKa 0 1 0\n";
    return text;
}

std::string readingRecord(const std::string& path) {
    // The folder and the three files in it are removed when this function returns, after their
    // contents have been read.
    TempFolder outputs;
    const std::string out = outputs.file("out"), err = outputs.file("err");
    const std::string model = outputs.file("model");
    // Flushes every stream before the fork, so that output still buffered in the parent is not
    // written a second time by the child.
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        // Sends the reader's printing to files; status 99 means the child could not redirect it.
        if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr))
            _exit(99);
        // Reading and recording happen only in the child, so a reader that ends the process or
        // crashes cannot end the test.
        std::string record = modelRecord(glmReadOBJ(path.c_str()));
        FILE* file = std::fopen(model.c_str(), "w");
        // Status 98 means the record could not be written.
        if (!file || std::fwrite(record.data(), 1, record.size(), file) != record.size())
            _exit(98);
        std::fclose(file);
        // Flushes standard output by hand because _exit does not flush stdio buffers. fclose has
        // already flushed the model file.
        std::fflush(stdout);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A normal end is reported as its number, for example "0"; an end by a signal is reported as
    // "signal".
    std::string exit = WIFEXITED(status) ? std::to_string(WEXITSTATUS(status)) : "signal";
    // readFile gives an empty string for a missing file, so the model section is empty when the
    // child died before writing it.
    return "status " + exit + "\nstdout\n" + readFile(out) + "stderr\n" + readFile(err) +
           "model\n" + readFile(model);
}
