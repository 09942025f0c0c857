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
    // A change still unwritten gets one last try.
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Reads the file member by member: a number out of range is clamped, a value of another
    // kind is kept as it was, each with a log line. A file that cannot be read or is not a
    // JSON object is set aside (<file>.corrupt, .corrupt.1, … never over an earlier one) and
    // the store starts empty.
    void Open(std::string path);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    // A value JSON cannot hold (infinity, NaN) is refused with a log line.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes now. A failed write keeps the store dirty, so a later save point tries again.
    bool Save();
    // A save point: writes when something changed. After failed writes the tries are spaced
    // out (every save point, then every 2nd, 4th, … up to every 1024th).
    void SaveIfDirty();
    bool IsDirty() const { return dirty; }
    const std::string& Path() const { return path; }

    // The current engine's store.
    static Prefs& Shared();

private:
    // A value of a kind the store does not read (array, boolean, object, null), as JSON text,
    // written back unchanged.
    struct Kept {
        std::string json;
    };
    using Value = std::variant<int, float, std::string, Kept>;

    void SetAside(const std::string& problem);

    std::map<std::string, Value, std::less<>> values;
    std::string path;
    bool dirty = false;
    bool writable = true; // false when a bad file could not be set aside: it is not overwritten
    int failedWrites = 0; // in a row
    int savePointsToSkip = 0;
};

} // namespace engine
