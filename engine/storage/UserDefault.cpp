/*
 * Keeps settings as text in a map in memory that mirrors one XML file. Every getter and setter,
 * and flush() too, first goes through ensureLoaded(), which reads the file when nothing is loaded
 * or its path has changed. Setters format a value to text and change the map alone; only flush()
 * writes it out. Getters parse the stored text and go by that text, not by the stored type, which
 * is just carried to the file and back.
 */
#include "engine/storage/UserDefault.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <sstream>

#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kFileName = "UserDefault.xml";
constexpr const char* kRoot = "userDefaultRoot";
// 1048576 bytes; a file of exactly this size is still read.
constexpr size_t kMostBytes = 1 << 20;

// The whole text must be the number: "12abc" is not 12.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    // from_chars ignores the locale and takes no leading space or plus sign. For an int, "2.5"
    // stops at the dot, so ptr falls short of end and the result is false, though out already
    // holds 2. A number out of range sets ec.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// The text reads back to the same value: 2.5f becomes "2.5", and 5.0f becomes "5", which the
// integer getter can read as well.
template <class T>
std::string formatNumber(T value) {
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest exact form
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

std::string UserDefault::getFilePath() const { return FileUtils::getInstance()->getWritablePath() + kFileName; }

void UserDefault::reset() {
    m_loaded = false;
    m_loadedPath.clear();
    m_entries.clear();
}

void UserDefault::ensureLoaded() {
    // A changed path reloads from the new place, dropping values set but not flushed under the old
    // one.
    if (m_loaded && m_loadedPath == getFilePath()) return;
    load();
}

void UserDefault::load() {
    m_entries.clear();
    // Set before the read is tried, so a missing or damaged file is not read and logged again on
    // each access.
    m_loaded = true;
    m_loadedPath = getFilePath();
    FileUtils* files = FileUtils::getInstance();
    struct stat st;
    // lstat looks at the name itself, so a link to nothing is not taken for a first run but goes
    // on to the read, which reports it.
    if (::lstat(m_loadedPath.c_str(), &st) != 0 && errno == ENOENT) {
        log("UserDefault: %s does not exist yet, starting from defaults", m_loadedPath.c_str());
        return;
    }
    std::string data, why;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed;
    // The game's settings are a few lines; a file far larger is not one of them, and reading
    // and parsing it whole would cost its size several times over in memory.
    bool ok = files->getContents(m_loadedPath, data, kMostBytes, &why);
    if (ok) {
        parsed = doc.load_buffer(data.data(), data.size(), pugi::parse_default, pugi::encoding_utf8);
        ok = parsed && std::strcmp(doc.document_element().name(), kRoot) == 0;
        // Replaces the reason only after a successful read; a failed one keeps what getContents
        // said.
        why = data.empty() ? "empty" : parsed ? "not a settings file" : parsed.description();
    }
    if (!ok) {
        log("UserDefault: %s is unreadable (%s), starting from defaults", m_loadedPath.c_str(), why.c_str());
        return;
    }
    for (pugi::xml_node e : doc.document_element().children("entry")) {
        pugi::xml_attribute key = e.attribute("key");
        if (!key) continue;
        // A repeated key keeps its last entry; a missing type or value becomes an empty string.
        m_entries[key.value()] = Entry{e.attribute("type").value(), e.attribute("value").value()};
    }
}

// The pointer leads into the map and is valid only until the next load() or reset().
const UserDefault::Entry* UserDefault::find(const std::string& key) {
    ensureLoaded();
    auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : &it->second;
}

void UserDefault::set(const std::string& key, const char* type, std::string text) {
    // Loading must come first: a later load() would clear the map and lose the new value.
    ensureLoaded();
    m_entries[key] = Entry{type, std::move(text)};
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const Entry* e = find(key);
    if (!e) return defaultValue;
    if (e->text == "true" || e->text == "1") return true;
    if (e->text == "false" || e->text == "0") return false;
    return defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const Entry* e = find(key);
    int value = 0;
    return e && parseNumber(e->text, value) ? value : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    const Entry* e = find(key);
    float value = 0;
    return e && parseNumber(e->text, value) ? value : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const Entry* e = find(key);
    return e ? e->text : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, "bool", value ? "true" : "false"); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, "int", formatNumber(value)); }
void UserDefault::setFloatForKey(const std::string& key, float value) { set(key, "float", formatNumber(value)); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, "string", value); }

bool UserDefault::flush() {
    // Without this, a flush before any access would replace the saved settings with an empty list.
    ensureLoaded();
    // Key and value are attributes: any text survives there (element names could not hold
    // every key, and element text would lose a value made only of spaces).
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(kRoot);
    for (const auto& [key, entry] : m_entries) {
        pugi::xml_node e = root.append_child("entry");
        e.append_attribute("key").set_value(key.c_str());
        e.append_attribute("type").set_value(entry.type.c_str());
        e.append_attribute("value").set_value(entry.text.c_str());
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    if (!FileUtils::getInstance()->writeStringToFile(out.str(), m_loadedPath)) {
        log("UserDefault: cannot save %s, the settings stay in memory only", m_loadedPath.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
