// The game's resource names against the generated resources: every picture, sound,
// particle file and typeface the code names exists (families at their counts), and
// nothing in the resource tree goes unnamed.
//
// Names are read from the string literals of the game's sources. Paths are often built in
// pieces ("images/pizzaStep/4/" + "sauce.png", or a format with %d and %s), so a literal
// becomes a pattern: printf conversions match any text, a folder prefix matches what
// follows it, a bare file name matches it in any folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "shell/GameState.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;

using kitchen_test::endsWith;

namespace {

// Each literal lands in at most one of these sets, because readNames sorts with an else-if chain.
// The sets differ in how they are later compared: whole path, pattern, start of path, file name
// after a slash, or key of the sound manifest.
struct Names {
    std::set<std::string> exact;      // "images/button/play.png"
    std::set<std::string> formats;    // "images/pizzaStep/1/salt%d.png"
    std::set<std::string> prefixes;   // "images/pizzaStep/4/"
    std::set<std::string> fileNames;  // "sauce.png", "cheese4.png"
    std::set<std::string> sounds;     // "next page.mp3"
};

// Sounds are not listed because readNames takes the .mp3 literals out before it asks this.
bool isResourceFile(const std::string& s) {
    for (const char* e : {".png", ".jpg", ".plist", ".TTF"})
        if (endsWith(s, e)) return true;
    return false;
}

// Files the game writes itself, not resources.
const std::set<std::string> kWrittenByTheGame = {"eat.png"};

// Scans the raw text of every .cpp and .h under Classes without parsing it, so literals inside
// comments are collected too and escape sequences stay as written. Literals that fit no branch are
// dropped.
Names readNames() {
    Names n;
    // Matches a quoted run in which a backslash takes the next character with it, so an escaped
    // quote does not end the literal. Group 1 is the text without its quotes, and a plain newline
    // cannot be part of it.
    const std::regex literal("\"((?:[^\"\\\\\\n]|\\\\.)*)\"");
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(KITCHEN_SOURCE_DIR) / "Classes")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream ss;
        ss << in.rdbuf();
        // The regex iterator keeps iterators into this string, so it has to be a named object that
        // outlives the loop.
        const std::string text = ss.str();
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
            std::string s = (*it)[1];
            if (endsWith(s, ".mp3")) {
                n.sounds.insert(s);
            } else if (s.rfind("images/", 0) == 0) {
                if (s.find('<') != std::string::npos) continue;  // a placeholder in a comment or log text
                // The percent test must come first: "images/pizzaStep/1/salt%d.png" also ends in
                // .png and would otherwise be looked up on disk under that literal name.
                if (s.find('%') != std::string::npos) n.formats.insert(s);
                else if (isResourceFile(s)) n.exact.insert(s);
                else n.prefixes.insert(s);
            } else if (isResourceFile(s) && s.find('/') == std::string::npos && s.find('%') == std::string::npos &&
                       std::isalpha(static_cast<unsigned char>(s[0])) && !kWrittenByTheGame.count(s)) {
                // Only bare names starting with a letter get here. Suffixes such as ".png" or
                // "_1.png", which the code appends to something else, are left out.
                n.fileNames.insert(s);
            }
        }
    }
    return n;
}

// Turns a printf format into a regex for the whole path: "salt%d.png" becomes "salt[0-9]+\.png",
// which accepts salt12.png but not salt.png.
std::regex formatToRegex(const std::string& f) {
    std::string out;
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c == '%') {
            size_t j = i + 1;
            while (j < f.size() && (std::isdigit(static_cast<unsigned char>(f[j])) || f[j] == '.')) ++j;
            // Width and precision have been skipped, so for "%02d" j now stands on the d. A
            // percent sign with nothing after it falls through and is kept as plain text.
            if (j < f.size()) {
                out += f[j] == 'd' ? "[0-9]+" : ".+";
                // The loop's own ++i then steps past the conversion letter.
                i = j;
                continue;
            }
        }
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) out += '\\';
        out += c;
    }
    return std::regex(out);
}

// Maps the text before the first separator to the rest of the line. A line without a separator
// becomes a key with an empty value, a repeated key keeps its last row, and a file that cannot be
// opened gives an empty map.
std::map<std::string, std::string> readManifest(const fs::path& file, char sep = '\t') {
    std::map<std::string, std::string> rows;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        auto tab = line.find(sep);
        rows[line.substr(0, tab)] = tab == std::string::npos ? "" : line.substr(tab + 1);
    }
    return rows;
}

const fs::path kResources = KITCHEN_RESOURCES_DIR;

// Particle files name their own texture, relative to the file's folder or to the root.
std::set<std::string> particleTextures() {
    std::set<std::string> out;
    const std::regex key("<key>textureFileName</key>\\s*<string>([^<]+)</string>");
    for (const auto& e : fs::recursive_directory_iterator(kResources)) {
        if (e.path().extension() != ".plist") continue;
        std::ifstream in(e.path());
        std::stringstream ss;
        ss << in.rdbuf();
        std::string text = ss.str();
        std::smatch m;
        if (!std::regex_search(text, m, key)) continue;
        // For images/pizzaStep/5/fireOven.plist naming "a.png", the three inserts give
        // images/pizzaStep/5/a.png, images/a.png and a.png. Normalising folds any ".." and
        // generic_string keeps forward slashes, so the results can be compared with manifest
        // paths.
        fs::path rel = fs::relative(e.path().parent_path(), kResources) / m[1].str();
        out.insert(rel.lexically_normal().generic_string());
        out.insert((fs::path("images") / m[1].str()).lexically_normal().generic_string());
        out.insert(m[1].str());
    }
    return out;
}

}  // namespace

TEST(ResourceNames, EveryNamedPictureExists) {
    Names n = readNames();
    // Without a minimum, a scan that found no literals would leave the loops below empty and the
    // test would pass.
    ASSERT_GT(n.exact.size(), 50u);
    for (const auto& path : n.exact) EXPECT_TRUE(fs::is_regular_file(kResources / path)) << path;
    auto manifest = readManifest(fs::path(KITCHEN_SOURCE_DIR) / "art/manifest");
    for (const auto& f : n.formats) {
        std::regex re = formatToRegex(f);
        bool any = false;
        for (const auto& [path, _] : manifest) any = any || std::regex_match(path, re);
        EXPECT_TRUE(any) << "no picture for the family " << f;
    }
    for (const auto& name : n.fileNames) {
        bool any = false;
        // The added slash demands a whole file name: "sauce.png" must not be satisfied by a path
        // ending in "/tomatosauce.png".
        for (const auto& [path, _] : manifest) any = any || endsWith(path, "/" + name);
        EXPECT_TRUE(any) << "no picture named " << name;
    }
}

TEST(ResourceNames, DecorationFamiliesHaveEveryItemAtTheirCounts) {
    struct Table {
        const std::string* names;
        const int* counts;
        int size;
    };
    // The sizes are written by hand and index both arrays, so they must change together with the
    // tables in GameState.h.
    const Table tables[] = {{TOOL_ITEM_PATH_0, TOOL_ITEM_NUMS_0, 4},
                            {TOOL_ITEM_PATH_00, TOOL_ITEM_NUMS_00, 4},
                            {TOOL_ITEM_PATH_1, TOOL_ITEM_NUMS_1, 5},
                            {TOOL_ITEM_PATH_2, TOOL_ITEM_NUMS_2, 5}};
    for (const auto& t : tables)
        for (int c = 0; c < t.size; ++c) {
            const std::string& name = t.names[c];
            EXPECT_TRUE(fs::is_regular_file(kResources / ("images/decorate/icon/" + name + "@2x.png"))) << name;
            if (name == "none") continue;  // an inert icon, no items
            // Items are numbered from 0, so a count of 3 asks for name0, name1 and name2, each as
            // a picture and as an icon.
            for (int i = 0; i < t.counts[c]; ++i) {
                std::string item = "images/decorate/category/" + name + "/" + name + std::to_string(i) + ".png";
                std::string icon = "images/decorate/icon_category/icon_" + name + "/icon_" + name + std::to_string(i) + ".png";
                EXPECT_TRUE(fs::is_regular_file(kResources / item)) << item;
                EXPECT_TRUE(fs::is_regular_file(kResources / icon)) << icon;
            }
        }
    // The dish pictures of the selection strip and their highlighted versions.
    for (const auto& dish : CHOOSE_ITEM_PATH)
        for (const char* end : {".png", "_1.png"})
            EXPECT_TRUE(fs::is_regular_file(kResources / ("images/select/" + dish + end))) << dish << end;
}

TEST(ResourceNames, NoPictureGoesUnnamed) {
    Names n = readNames();
    // Compiled once here, since each pattern may be tried against every manifest path.
    std::vector<std::regex> patterns;
    for (const auto& f : n.formats) patterns.push_back(formatToRegex(f));
    auto manifest = readManifest(fs::path(KITCHEN_SOURCE_DIR) / "art/manifest");
    std::set<std::string> textures = particleTextures();
    for (const auto& [path, _] : manifest) {
        // The checks run from exact path to particle texture, and the first hit ends the search. A
        // picture loaded only through a particle file counts as named.
        bool named = n.exact.count(path) > 0;
        for (size_t i = 0; !named && i < patterns.size(); ++i) named = std::regex_match(path, patterns[i]);
        for (auto it = n.prefixes.begin(); !named && it != n.prefixes.end(); ++it) named = path.rfind(*it, 0) == 0;
        for (auto it = n.fileNames.begin(); !named && it != n.fileNames.end(); ++it) named = endsWith(path, "/" + *it);
        named = named || textures.count(path) > 0;
        EXPECT_TRUE(named) << path << " is in the resources but the game never names it";
    }
}

// Compares both ways: a literal needs a manifest row and a file in Sounds, and a manifest row
// needs a literal. The literal must equal the manifest key in full, so a sound name with a folder
// in front would not match.
TEST(ResourceNames, EverySoundIsNamedAndEveryNamedSoundExists) {
    Names n = readNames();
    auto manifest = readManifest(fs::path(KITCHEN_SOURCE_DIR) / "art/sound/manifest");
    for (const auto& s : n.sounds) {
        EXPECT_TRUE(manifest.count(s)) << s << " is played but not made";
        EXPECT_TRUE(fs::is_regular_file(kResources / "Sounds" / s)) << s;
    }
    for (const auto& [file, _] : manifest) EXPECT_TRUE(n.sounds.count(file)) << file << " is made but never played";
}

TEST(ResourceNames, ParticleFilesAndTheTypefaceAreThere) {
    for (const char* f : {"images/cleanend.plist", "images/pizzaStep/5/fireOven.plist", "images/dialog/SWZ721KR.TTF"})
        EXPECT_TRUE(fs::is_regular_file(kResources / f)) << f;
}

TEST(ResourceNames, TheWholeTreeStaysModest) {
    uintmax_t total = 0;
    for (const auto& e : fs::recursive_directory_iterator(kResources))
        if (e.is_regular_file()) total += e.file_size();
    // The limit is 62,914,560 bytes, summed over all regular files in the tree, not just pictures
    // and sounds.
    EXPECT_LT(total, 60u * 1024 * 1024);
}
