#pragma once
// The save file on disk: the live file, the last good one kept beside it as "<save>.bak", and
// unreadable files set aside as "<save>.corrupt", "<save>.corrupt.1", ... so none is lost.
#include "game/core/SaveData.h"
#include <optional>
#include <string>

namespace game {

class SaveStore {
public:
    static constexpr int keptCorruptFiles = 10;

    // What this store has done to the files so far, for the run's account.
    struct Tally {
        int written = 0;         // saves that reached the disk
        int backedUp = 0;        // of those, how many kept the file they replaced as the backup
        int setAside = 0;        // unreadable files moved aside, never overwritten
        int fromBackup = 0;      // loads that fell back to the backup
        int membersRepaired = 0; // members of loaded saves that took a default or were clamped
    };
    const Tally& Counts() const { return tally; }

    void SetPath(const std::string& savePath);
    const std::string& Path() const { return path; }
    std::string BackupPath() const { return path + ".bak"; }
    std::string CorruptPath() const { return path + ".corrupt"; }

    // The save's record, else the backup's when the save is missing or unreadable; an
    // unreadable file is set aside. Nothing when neither can be read, with a log line saying
    // so ("No save data" when neither exists).
    std::optional<SaveData> Load();
    // Replaces the save with `text`. The file replaced becomes the backup when it is readable;
    // an unreadable one is set aside instead.
    bool Write(const std::string& text);

private:
    struct Identity {
        unsigned long long device = 0, inode = 0, size = 0;
        long long modifiedSeconds = 0, modifiedNanoseconds = 0;
        bool operator==(const Identity&) const = default;
    };
    static std::optional<Identity> Identify(const std::string& file);
    std::optional<SaveData> ReadOne(const std::string& file, bool& present, std::string& problem);
    bool Readable(const Identity& onDisk) const;
    void RemoveLeftoverTemporaries() const;

    std::string path;
    Tally tally;
    bool swept = false;
    // The file last read whole or written by this store; a save with the same identity is
    // known to be readable without reading it again.
    std::optional<Identity> known;
};

} // namespace game
