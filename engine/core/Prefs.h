#pragma once
// The key-value preference store (int, float, string), kept as one JSON file in the data
// folder. Changes are written atomically at the end of the frame they happen in, and on Save.
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Prefs {
public:
    Prefs() = default;
    // Reads the file; a corrupt one is set aside as <file>.corrupt and the store starts empty.
    void Open(std::string path);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    void Save();
    void SaveIfDirty() {
        if (dirty) Save();
    }
    const std::string& Path() const { return path; }

    // The current engine's store.
    static Prefs& Shared();

private:
    using Value = std::variant<int, float, std::string>;
    std::map<std::string, Value, std::less<>> values;
    std::string path;
    bool dirty = false;
};

} // namespace engine
