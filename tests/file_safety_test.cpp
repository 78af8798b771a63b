// Every writer of the game on a folder where someone planted links at the temporary names:
// nothing the links point to is touched, the file still lands in place, and no temporary is
// left. The album's folders are the user's alone whatever the process mask.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "eat/FavoriteManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;
using kitchen_test::Harness;
using kitchen_test::readFile;
using kitchen_test::TempDir;

void writeBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Built on the first call and shared by later ones: 8 x 6 pixels of 4 bytes, 192 bytes all set to
// 200. The isEmpty check also means that a failed set-up is tried again on the next call.
const engine::Image& smallPicture() {
    static engine::Image image;
    if (image.isEmpty()) {
        std::vector<unsigned char> px(8 * 6 * 4, 200);
        image.initWithRawData(px.data(), 8, 6);
    }
    return image;
}

// A canvas of the frame's own GL context (made anew by each harness).
engine::RenderTexture* smallCanvas() {
    engine::RenderTexture* canvas = engine::RenderTexture::create(8, 6);
    if (canvas) canvas->clear(0.8f, 0.4f, 0.2f, 0.6f);
    return canvas;
}

// One way the game writes a file: where it lands, given the harness, and the write itself.
struct Writer {
    const char* name;
    // Asked once the screen is set up. For the favourites this call also makes the album folders,
    // so it has to come before anything is planted beside the target.
    std::function<std::string(Harness&)> target;
    // Gets the path that target returned and reports whether the write succeeded.
    std::function<bool(Harness&, const std::string&)> write;
};

// The lambdas capture nothing and take the harness as an argument, so one static table serves a
// new harness in each case.
const std::vector<Writer>& writers() {
    static const std::vector<Writer> all = {
        {"file utilities", [](Harness& h) { return h.writableDir() + "/notes.txt"; },
         [](Harness&, const std::string& path) {
             return engine::FileUtils::getInstance()->writeStringToFile("fresh", path);
         }},
        {"settings", [](Harness& h) { return h.writableDir() + "/UserDefault.xml"; },
         [](Harness&, const std::string&) {
             // The path argument is ignored because UserDefault picks its own file; the target
             // above has to name that same file, or the checks would look at the wrong place.
             engine::UserDefault::getInstance()->setIntegerForKey("planted", 1);
             return engine::UserDefault::getInstance()->flush();
         }},
        {"picture", [](Harness& h) { return h.writableDir() + "/picture.png"; },
         [](Harness&, const std::string& path) { return smallPicture().saveToFile(path, true); }},
        {"eating picture (from its canvas)", [](Harness& h) { return h.writableDir() + "/eat.png"; },
         [](Harness&, const std::string& path) { return smallCanvas()->saveToFile(path, true); }},
        {"screenshot", [](Harness& h) { return h.writableDir() + "/shot.png"; },
         [](Harness&, const std::string& path) { return engine::Director::getInstance()->saveScreenshot(path); }},
        {"favourite", [](Harness&) { return FavoriteManager::getInstance()->saveToFavorite("Food"); },
         [](Harness&, const std::string& path) {
             return FavoriteManager::getInstance()->saveImageToFavorite(smallPicture(), path);
         }},
        {"favourite (from its canvas)", [](Harness&) { return FavoriteManager::getInstance()->saveToFavorite("Food"); },
         [](Harness&, const std::string& path) {
             return FavoriteManager::getInstance()->saveCanvasToFavorite(smallCanvas(), path);
         }},
    };
    return all;
}

// Whatever stands at a temporary name, as a crash or another user could leave it.
enum class Planted { LinkToFile, DanglingLink, LeftoverFile };

}  // namespace

// Runs each of the seven writers against each of the three plants, 21 cases, each with its own
// harness and outside folder.
TEST(FileSafety, WritersNeverWriteThroughWhatStandsAtTheirTemporary) {
    for (const Writer& w : writers()) {
        for (Planted planted : {Planted::LinkToFile, Planted::DanglingLink, Planted::LeftoverFile}) {
            // The number in the trace follows the enum's order: 0 is a link to a file, 1 a
            // dangling link, 2 a leftover file.
            SCOPED_TRACE(std::string(w.name) + " / planted " + std::to_string(static_cast<int>(planted)));
            Harness h;
            h.setUpScreen();
            TempDir outside;
            const std::string victim = outside.path() + "/precious";
            // Never created here: if it exists after the write, the writer opened the dangling
            // link and made the file at its far end.
            const std::string absent = outside.path() + "/made-by-the-game";
            writeBytes(victim, "keep me");
            const std::string target = w.target(h);
            ASSERT_FALSE(target.empty());
            // Has to match the suffix the writers use, as in notes.txt.tmp; with another name the
            // plant would be out of their way and the case would prove nothing.
            const std::string tmp = target + ".tmp";
            if (planted == Planted::LinkToFile) fs::create_symlink(victim, tmp);
            if (planted == Planted::DanglingLink) fs::create_symlink(absent, tmp);
            if (planted == Planted::LeftoverFile) writeBytes(tmp, "half a file");

            EXPECT_TRUE(w.write(h, target));
            EXPECT_EQ(readFile(victim), "keep me");
            EXPECT_FALSE(fs::exists(fs::symlink_status(absent)));
            // symlink_status looks at the entry itself. A plain status would follow a link moved
            // into place and still report a regular file.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
            EXPECT_NE(readFile(target), "half a file");
            // Also asks about the entry itself, since fs::exists on the bare path says false for a
            // dangling link that is still there.
            EXPECT_FALSE(fs::exists(fs::symlink_status(tmp))) << "temporary left behind";
        }
    }
}

// A link planted at the final name is replaced by the file, never written through.
TEST(FileSafety, ALinkAtTheFinalNameIsReplaced) {
    Harness h;
    h.setUpScreen();
    TempDir outside;
    const std::string victim = outside.path() + "/precious";
    writeBytes(victim, "keep me");
    const std::string target = h.writableDir() + "/eat.png";
    fs::create_symlink(victim, target);
    EXPECT_TRUE(smallPicture().saveToFile(target, true));
    EXPECT_EQ(readFile(victim), "keep me");
    // Without symlink_status this would hold even if the link had stayed, because it points to a
    // regular file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
}

// A folder standing at the temporary name cannot be removed: the write fails, cleanly.
TEST(FileSafety, ATemporaryThatCannotBeClearedFailsTheWrite) {
    Harness h;
    h.setUpScreen();
    const std::string target = h.writableDir() + "/notes.txt";
    fs::create_directory(target + ".tmp");
    // Has to exist before the write so that it catches the message checked below.
    engine::LogCapture log;
    EXPECT_FALSE(engine::FileUtils::getInstance()->writeStringToFile("fresh", target));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(log.contains("FileUtils: cannot write"));
}

TEST(FileSafety, AlbumFoldersArePrivateEvenUnderAnOpenMask) {
    // Mask 0 strips nothing, so the folders' privacy has to come from the game's code; 077 would
    // hide a mode that is too open.
    for (mode_t mask : {mode_t(0), mode_t(022), mode_t(077)}) {
        // Printed in decimal, so 022 shows as 18 and 077 as 63.
        SCOPED_TRACE(mask);
        Harness h;
        h.setUpScreen();
        // The mask belongs to the whole process. It is put back right after the call, ahead of the
        // ASSERT, which would otherwise leave the test with the changed mask in force.
        const mode_t previous = umask(mask);
        const std::string path = FavoriteManager::getInstance()->saveToFavorite("Food");
        umask(previous);
        ASSERT_FALSE(path.empty());
        for (const std::string& dir : {h.storageDir() + "/Food", h.storageDir() + "/Food/fav",
                                       h.storageDir() + "/Food/fav/thumbnail"}) {
            struct stat st;
            ASSERT_EQ(lstat(dir.c_str(), &st), 0) << dir;
            // The mode also carries the file type, so only the permission bits are compared: 0755
            // would give 055 here and fail, 0700 gives 0.
            EXPECT_EQ(st.st_mode & 077, 0u) << dir << " is open to others";
            EXPECT_EQ(st.st_mode & 0700, 0700u) << dir;
        }
    }
}
