// The settings store on a fresh writable folder per test: values survive a restart, and a
// damaged or unwritable file never costs more than the defaults and a log line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::UserDefault;

// Gives a test the process-wide settings store aimed at a new temporary folder, and deletes that
// folder afterwards. The usual path is to set values, call flush to write UserDefault.xml, then
// call reset, so that the next getter has to load the file again instead of answering from memory.
// The load waits for that first getter, which is why the tests start a LogCapture between the
// reset and the reads. Changing the writable path also switches the store to another file, without
// a reset.
class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the six X characters, so it gets the string's
        // own buffer, and pattern can be used as the path afterwards.
        std::string pattern = (fs::temp_directory_path() / "kitchen-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        engine::FileUtils::getInstance()->setWritablePath(m_dir.string());
        store()->reset();
    }
    // The reset comes first so that the shared store doesn't carry this test's values into the
    // next one. The error_code overloads keep a failed clean-up from throwing.
    void TearDown() override {
        store()->reset();
        std::error_code ec;
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }
    static UserDefault* store() { return UserDefault::getInstance(); }
    fs::path file() const { return m_dir / "UserDefault.xml"; }

    // Binary mode keeps the bytes as they are on disk. A file that can't be opened reads as an
    // empty string.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Replaces the whole file. The stream closes on return, so the bytes are there when the store
    // next loads.
    static void write(const fs::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // Nothing but the settings file may be left in the folder (no temporary file).
    std::vector<std::string> folderContents() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(m_dir)) names.push_back(e.path().filename().string());
        return names;
    }

    fs::path m_dir;
};

TEST_F(Settings, EveryTypeSurvivesARestart) {
    // Keys and values are paired by position, so both lists need the same length. Several keys,
    // such as the one starting with a digit, can't be XML element names. Among the values, a plain
    // XML parse would turn \r\n into \n, and XML 1.0 has no way to write the character \x01
    // directly.
    const std::vector<std::string> oddKeys = {"musicVolume", "with space", "a<b&c\"'>", "", "1starts with digit",
                                              "ключ", "tab\tnew\nline"};
    const std::vector<std::string> oddValues = {"", "   ", "line one\nline two\r\n\ttabbed", "<entry key=\"x\"/>",
                                                "&amp; stays &amp;", "émoji 🍕", "\x01\x1f control"};
    const std::vector<int> ints = {0, -1, INT_MIN, INT_MAX, 42};
    // 0.1f and 1/3 need up to nine significant digits to come back as the same float, and
    // -2.5e-30f would become zero in a short fixed-point format.
    const std::vector<float> floats = {0.0f, 1.0f, 0.1f, -2.5e-30f, 3.4e38f, 1.0f / 3.0f};

    for (size_t i = 0; i < oddKeys.size(); ++i) store()->setStringForKey(oddKeys[i], oddValues[i]);
    for (size_t i = 0; i < ints.size(); ++i) store()->setIntegerForKey("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) store()->setFloatForKey("float" + std::to_string(i), floats[i]);
    store()->setBoolForKey("yes", true);
    store()->setBoolForKey("no", false);
    // The second write changes the type along with the value, and a single entry holding 7 must be
    // left.
    store()->setStringForKey("overwritten", "first");
    store()->setIntegerForKey("overwritten", 7);
    ASSERT_TRUE(store()->flush());
    EXPECT_EQ(folderContents(), std::vector<std::string>{"UserDefault.xml"});

    // Parsing the file here, apart from the store, shows that it is well-formed XML even with the
    // odd keys in it.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(file().c_str()));
    EXPECT_STREQ(doc.document_element().name(), "userDefaultRoot");

    store()->reset();
    LogCapture log;
    for (size_t i = 0; i < oddKeys.size(); ++i)
        EXPECT_EQ(store()->getStringForKey(oddKeys[i], "default"), oddValues[i]) << "key " << oddKeys[i];
    // The defaults in these reads differ from the stored values (5 is not in either number list),
    // so a lost entry can't pass as a correct one.
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store()->getIntegerForKey("int" + std::to_string(i), 5), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(store()->getFloatForKey("float" + std::to_string(i), 5.0f), floats[i]) << "exactly, not rounded";
    EXPECT_TRUE(store()->getBoolForKey("yes", false));
    EXPECT_FALSE(store()->getBoolForKey("no", true));
    EXPECT_EQ(store()->getIntegerForKey("overwritten", 0), 7);
    // The streamed front() is evaluated only when the check fails, which means that there is a
    // line to show.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(Settings, AbsentKeysAndUnconvertibleValuesGiveTheDefault) {
    // Nothing is flushed in this test: the conversions are checked on values held in memory.
    store()->setStringForKey("word", "abc");
    store()->setStringForKey("partly", "12abc");
    store()->setFloatForKey("half", 1.5f);
    store()->setIntegerForKey("three", 3);

    EXPECT_EQ(store()->getIntegerForKey("absent", 9), 9);
    EXPECT_FLOAT_EQ(store()->getFloatForKey("absent", 0.5f), 0.5f);
    EXPECT_TRUE(store()->getBoolForKey("absent", true));
    EXPECT_EQ(store()->getStringForKey("absent", "dflt"), "dflt");

    EXPECT_EQ(store()->getIntegerForKey("word", 9), 9);
    // The whole text has to be a number. A parser that stops at the first bad character would
    // return 12 here, and one that truncates would return 1 for "half" below.
    EXPECT_EQ(store()->getIntegerForKey("partly", 9), 9);
    EXPECT_EQ(store()->getIntegerForKey("half", 9), 9);
    // Asked with both defaults, because one call alone couldn't tell the default from a fixed
    // answer.
    EXPECT_TRUE(store()->getBoolForKey("word", true));
    EXPECT_FALSE(store()->getBoolForKey("word", false));
    // Conversions the text allows.
    EXPECT_FLOAT_EQ(store()->getFloatForKey("three", 0), 3.0f);
    EXPECT_EQ(store()->getStringForKey("half"), "1.5");
}

TEST_F(Settings, ADamagedOrMissingFileGivesDefaultsAndIsReplacedCleanly) {
    // A good file to damage.
    for (int i = 0; i < 20; ++i) store()->setIntegerForKey("key" + std::to_string(i), i + 100);
    store()->setFloatForKey("musicVolume", 0.25f);
    ASSERT_TRUE(store()->flush());
    const std::string good = read(file());

    std::mt19937 random(1234);
    std::string noise(4096, '\0');
    for (auto& c : noise) c = static_cast<char>(random());

    // The good file with a comment that makes it far larger than any settings file: read and
    // parsed whole it would cost its size several times over.
    std::string padded = good;
    padded.insert(padded.find("<userDefaultRoot"), "<!--" + std::string(2 << 20, ' ') + "-->");
    // Something other than a file under the name (planted, or left by a crash): none is
    // waited on (a FIFO would wait for a writer for ever) or read without end (/dev/zero).
    enum Plant { kNothing, kBytes, kFifo, kZero, kDangling };
    const struct {
        const char* what;
        Plant plant;
        std::string bytes;
    } cases[] = {
        {"cut in half", kBytes, good.substr(0, good.size() / 2)},
        {"random bytes", kBytes, noise},
        {"empty", kBytes, ""},
        {"missing", kNothing, ""},
        {"another kind of XML", kBytes, "<?xml version=\"1.0\"?><plist><dict/></plist>"},
        {"text only", kBytes, "musicVolume=0.25\n"},
        {"deeply nested", kBytes, [] {
             std::string deep;
             for (int i = 0; i < 100000; ++i) deep += "<a>";
             for (int i = 0; i < 100000; ++i) deep += "</a>";
             return deep;
         }()},
        {"two megabytes", kBytes, padded},
        {"a FIFO", kFifo, ""},
        {"a link to /dev/zero", kZero, ""},
        {"a dangling link", kDangling, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        fs::remove(file(), ec);
        if (c.plant == kBytes) write(file(), c.bytes);
        if (c.plant == kFifo) {
            ASSERT_EQ(mkfifo(file().c_str(), 0600), 0);
        }
        if (c.plant == kZero) fs::create_symlink("/dev/zero", file());
        if (c.plant == kDangling) fs::create_symlink(m_dir / "nowhere" / "at-all.xml", file());
        store()->reset();

        LogCapture log;
        EXPECT_FLOAT_EQ(store()->getFloatForKey("musicVolume", 1.0f), 1.0f);
        EXPECT_EQ(store()->getIntegerForKey("key3", -1), -1);
        EXPECT_FALSE(store()->getBoolForKey("Lanched", false));
        ASSERT_EQ(log.lines().size(), 1u) << "one line for the whole load";
        EXPECT_NE(log.lines()[0].find("UserDefault:"), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("starting from defaults"), std::string::npos) << log.lines()[0];

        store()->setBoolForKey("Lanched", true);
        ASSERT_TRUE(store()->flush());
        EXPECT_EQ(folderContents(), std::vector<std::string>{"UserDefault.xml"});

        store()->reset();
        log.clear();
        EXPECT_TRUE(store()->getBoolForKey("Lanched", false));
        EXPECT_EQ(store()->getIntegerForKey("key3", -1), -1) << "nothing of the damaged file comes back";
        EXPECT_TRUE(log.lines().empty());
    }
}

// Damaged settings by the hundred: XML's own characters, NULs and stray bytes dropped in,
// runs cut off or repeated. Every load ends with the values or the defaults (no crash, no
// sanitizer report), and the store still saves and reads back.
TEST_F(Settings, DamagedFilesNeverCrashTheLoad) {
    store()->setIntegerForKey("level", 3);
    store()->setFloatForKey("musicVolume", 0.5f);
    store()->setStringForKey("name", "Pizza & <pasta> \"risotto\"");
    store()->setBoolForKey("Lanched", true);
    ASSERT_TRUE(store()->flush());
    const std::string good = read(file());
    std::mt19937 random(4);
    const char stray[] = {'<', '>', '&', '"', '\'', '/', '=', '!', '?', '\0', '\xff', '\xc3', ';', '#'};
    for (int round = 0; round < 500; ++round) {
        std::string b = good;
        for (int edits = 1 + random() % 4; edits > 0 && !b.empty(); --edits) {
            const size_t at = random() % b.size();
            switch (random() % 3) {
                case 0: b[at] = stray[random() % sizeof stray]; break;
                case 1: b.resize(at); break;
                default: b.insert(random() % b.size(), b.substr(at, 1 + random() % 40));
            }
        }
        SCOPED_TRACE("round " + std::to_string(round));
        write(file(), b);
        store()->reset();
        LogCapture log;
        store()->getIntegerForKey("level", -1);
        store()->getFloatForKey("musicVolume", 1.0f);
        store()->getStringForKey("name", "");
        EXPECT_LE(log.lines().size(), 1u) << "at most one line for the whole load";
        store()->setIntegerForKey("level", round);
        ASSERT_TRUE(store()->flush());
        store()->reset();
        EXPECT_EQ(store()->getIntegerForKey("level", -1), round);
    }
}

TEST_F(Settings, AnUnwritableFolderFailsTheFlushButKeepsTheValues) {
    // As root a read-only folder is still writable, so the folder here is a path through a
    // regular file, which nobody can create anything under. When not root, a read-only
    // folder is checked as well.
    write(m_dir / "plain file", "x");
    std::vector<fs::path> folders = {m_dir / "plain file" / "settings"};
    if (geteuid() != 0) {
        fs::create_directory(m_dir / "read-only");
        // This replaces the permissions: the folder can be listed and entered, but no file can be
        // created in it.
        fs::permissions(m_dir / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
        folders.push_back(m_dir / "read-only");
    }
    for (const auto& folder : folders) {
        SCOPED_TRACE(folder.filename().string());
        LogCapture log;
        engine::FileUtils::getInstance()->setWritablePath(folder.string());
        // Set after the path, because a new path means a new store. Zero with a default of 1 tells
        // a kept value from a lost one.
        store()->setFloatForKey("effectVolume", 0.0f);
        EXPECT_FALSE(store()->flush());
        EXPECT_TRUE(log.contains("UserDefault: cannot save"));
        EXPECT_FLOAT_EQ(store()->getFloatForKey("effectVolume", 1.0f), 0.0f) << "still in memory";
        EXPECT_FALSE(fs::exists(folder / "UserDefault.xml"));
        EXPECT_FALSE(fs::exists(folder / "UserDefault.xml.tmp"));
    }
}

TEST_F(Settings, AnotherWritableFolderMeansAnotherStore) {
    store()->setIntegerForKey("where", 1);
    ASSERT_TRUE(store()->flush());
    // Nothing in the test creates this folder, so the successful flush below also shows that a
    // missing folder gets made.
    const fs::path other = m_dir / "other";
    engine::FileUtils::getInstance()->setWritablePath(other.string());
    EXPECT_EQ(store()->getIntegerForKey("where", 0), 0);
    store()->setIntegerForKey("where", 2);
    ASSERT_TRUE(store()->flush());

    engine::FileUtils::getInstance()->setWritablePath(m_dir.string());
    // The value is 1 and not 2, so the second store's save went to its own folder and left this
    // file alone.
    EXPECT_EQ(store()->getIntegerForKey("where", 0), 1);
    EXPECT_EQ(store()->getFilePath(), (m_dir / "UserDefault.xml").string());
}

TEST_F(Settings, WithoutAWritableFolderTheStoreReadsBackWhatItWrote) {
    // Relative names are looked up under the resource root; the store's own file must not be.
    const fs::path resources = m_dir / "resources", work = m_dir / "work";
    fs::create_directories(resources);
    fs::create_directories(work);
    auto* files = engine::FileUtils::getInstance();
    // The resource root and the current folder belong to the whole process, so both are put back
    // at the end. The checks in between are EXPECTs, because a failed ASSERT would return before
    // that.
    const std::string savedRoot = files->getResourceRoot();
    const fs::path savedCwd = fs::current_path();
    files->setResourceRoot(resources.string());
    files->setWritablePath("");
    fs::current_path(work);
    store()->reset();

    store()->setIntegerForKey("where", 7);
    EXPECT_TRUE(store()->flush());
    store()->reset();
    EXPECT_EQ(store()->getIntegerForKey("where", 0), 7);
    EXPECT_TRUE(fs::exists(work / "UserDefault.xml"));
    // The trailing slash matters: fs::path treats "work" and "work/" as different paths.
    EXPECT_EQ(fs::path(files->getWritablePath()), fs::path(work.string() + "/"));

    fs::current_path(savedCwd);
    files->setResourceRoot(savedRoot);
    files->setWritablePath(m_dir.string());
}

// A resource root given relative (--resources res) is taken once: a full path made from it
// and handed on (as the sound player does) still names the file, not res/res/...
TEST_F(Settings, ARelativeResourceRootIsTakenOnce) {
    fs::create_directories(m_dir / "res" / "Sounds");
    write(m_dir / "res" / "Sounds" / "bg.mp3", "sound");
    auto* files = engine::FileUtils::getInstance();
    const std::string savedRoot = files->getResourceRoot();
    const fs::path savedCwd = fs::current_path();
    fs::current_path(m_dir);
    files->setResourceRoot("res");
    const std::string full = files->fullPathForFilename("Sounds/bg.mp3");
    fs::current_path(savedCwd);  // the root stays where it was meant, wherever the game goes
    EXPECT_TRUE(files->isFileExist(full)) << full;
    std::string text;
    EXPECT_TRUE(files->getContents(full, text));
    EXPECT_EQ(text, "sound");
    files->setResourceRoot(savedRoot);
}

}  // namespace
