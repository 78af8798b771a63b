// UserDefault: the persistent key-value store (the player's settings).
//
// One file, "UserDefault.xml" in the writable folder, read on first access and written
// whole by flush() (to a temporary name, then renamed, so the old file stays intact until
// the new one is complete). A missing or damaged file means the defaults: it is logged once
// and replaced by the next flush. Any string can be a key. Values keep the type they were
// set with; reading a key with another getter converts when the text allows it, otherwise
// the default comes back.
//
// Main thread only.
#pragma once

#include <map>
#include <string>

namespace engine {

class UserDefault {
public:
    static UserDefault* getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {});

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes every value to the file. False (and one log line) when it cannot be written;
    // the values stay in memory either way.
    bool flush();

    // Forgets the values in memory; the next access reads the file again (a restart, for
    // tests). Changing the writable folder does the same on the next access.
    void reset();

    // The file the store reads and writes.
    std::string getFilePath() const;

private:
    UserDefault() = default;
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    struct Entry {
        std::string type;  // "bool", "int", "float", "string"
        std::string text;
    };
    void ensureLoaded();
    void load();
    const Entry* find(const std::string& key);
    void set(const std::string& key, const char* type, std::string text);

    bool m_loaded = false;
    std::string m_loadedPath;
    std::map<std::string, Entry> m_entries;
};

}  // namespace engine
