/*
 * Loads the profile from the live save or its backup, and replaces the save while keeping the old
 * file. Unreadable files are moved aside, and a file becomes the backup only after it has proved
 * readable. Load and Write share `known`, the identity of the last good live file, which spares
 * Write a second parse. SetPath has to come first, since the other paths derive from it.
 */
#include "game/core/SaveStore.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "game/core/SaveFile.h"
#include <filesystem>
#include <sys/stat.h>

namespace game {

namespace fs = std::filesystem;

void SaveStore::SetPath(const std::string& savePath) {
    // Setting the same path again keeps `known` and `swept`; a different one clears both, as they
    // describe the old file. The tally runs on.
    if (savePath == path) return;
    path = savePath;
    swept = false;
    known.reset();
}

// Device, inode, size and modification time stand in for the content. Nothing is returned when
// stat fails, which Write treats as no file to keep.
std::optional<SaveStore::Identity> SaveStore::Identify(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    return Identity{st.st_dev, st.st_ino, (unsigned long long)st.st_size, st.st_mtim.tv_sec,
                    st.st_mtim.tv_nsec};
}

// A missing file leaves `present` false and `problem` empty; an unusable one sets both, and Load
// picks its log line from them.
std::optional<SaveData> SaveStore::ReadOne(const std::string& file, bool& present, std::string& problem) {
    engine::FileText read = engine::ReadBoundedFile(file, engine::FileCap::kSave);
    present = !read.missing;
    if (!present) return std::nullopt;
    if (read) {
        SaveText text = ReadSaveText(*read.text);
        if (text.record) {
            for (const std::string& note : text.notes)
                engine::Log::Warning("save file {}: {}", file, note);
            tally.membersRepaired += int(text.notes.size());
            return std::move(text.record);
        }
        problem = file + ": " + text.error;
    } else {
        problem = read.error;
    }
    // A bad backup is set aside under the live save's corrupt names too, so both share one
    // numbered series.
    if (auto aside = engine::MoveAsideNumbered(file, CorruptPath(), keptCorruptFiles)) {
        problem += ", kept as " + *aside;
        ++tally.setAside;
    } else
        problem += ", and it could not be set aside";
    return std::nullopt;
}

std::optional<SaveData> SaveStore::Load() {
    if (!swept) RemoveLeftoverTemporaries();
    swept = true;
    known.reset();
    bool savePresent = false, backupPresent = false;
    std::string saveProblem, backupProblem;
    if (auto record = ReadOne(path, savePresent, saveProblem)) {
        // Set only for the live file. After a load from the backup it stays empty, so the next
        // Write inspects whatever is at the path.
        known = Identify(path);
        return record;
    }
    const std::string backup = BackupPath();
    if (auto record = ReadOne(backup, backupPresent, backupProblem)) {
        ++tally.fromBackup;
        if (savePresent)
            engine::Log::Error("save file unusable ({}); loaded the last good save from {}", saveProblem,
                               backup);
        else
            engine::Log::Warning("save file {} is missing; loaded the last good save from {}", path, backup);
        return record;
    }
    if (!savePresent && !backupPresent)
        engine::Log::Info("No save data");
    else if (!backupPresent)
        engine::Log::Error("save file unusable ({}); there is no backup, the profile starts new",
                           saveProblem);
    else
        engine::Log::Error("save files unusable ({}{}{}); the profile starts new", saveProblem,
                           saveProblem.empty() ? "" : "; ", backupProblem);
    return std::nullopt;
}

bool SaveStore::Readable(const Identity& onDisk) const {
    if (known && *known == onDisk) return true;
    engine::FileText read = engine::ReadBoundedFile(path, engine::FileCap::kSave);
    return read && ReadSaveText(*read.text).record.has_value();
}

bool SaveStore::Write(const std::string& text) {
    // Stays empty unless the file being replaced is readable, so a damaged save is never named as
    // the backup.
    std::string previous;
    if (auto onDisk = Identify(path)) {
        if (Readable(*onDisk)) {
            previous = BackupPath();
        } else if (auto aside = engine::MoveAsideNumbered(path, CorruptPath(), keptCorruptFiles)) {
            ++tally.setAside;
            engine::Log::Error("save file {} could not be read before it was replaced; kept as {}", path,
                               *aside);
        }
    }
    // Forgotten before the write, so after a failure the next Write reads the file again instead
    // of relying on an old identity.
    known.reset();
    if (!engine::WriteFileAtomic(path, text, previous)) return false;
    known = Identify(path);
    ++tally.written;
    if (!previous.empty()) ++tally.backedUp;
    return true;
}

void SaveStore::RemoveLeftoverTemporaries() const {
    // Names a write interrupted by a crash leaves behind (see WriteFileAtomic).
    const fs::path save(path);
    const std::string prefixes[] = {save.filename().string() + ".tmp.",
                                    save.filename().string() + ".bak.tmp."};
    std::error_code ec;
    // The error-code overloads keep a directory that cannot be opened or read from throwing; the
    // sweep just ends and loading goes on.
    for (fs::directory_iterator it(save.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (const std::string& prefix : prefixes)
            if (name.rfind(prefix, 0) == 0 && it->is_regular_file(ec)) fs::remove(it->path(), ec);
    }
}

} // namespace game
