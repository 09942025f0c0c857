/*
 * Writes each record and its newline as one append under a lock, so records from several threads
 * do not interleave.
 */
#include "kits/sdk/JsonLinesFile.h"
#include "engine/core/Log.h"

namespace sdk {

bool JsonLinesFile::Append(std::string_view line) {
    if (line.find('\n') != std::string_view::npos) {
        engine::Log::Error("refused a record for {} that spans lines", Path());
        return false;
    }
    std::string record;
    record.reserve(line.size() + 1);
    record.append(line);
    record.push_back('\n');
    std::lock_guard<std::mutex> lock(mutex);
    std::string error;
    const bool written = file.Append(record, error);
    // One line a streak of failures, not one a record.
    if (!error.empty() && !reportedFailure) engine::Log::Error("{}", error);
    // An append without an error ends the streak, so the next failure is logged again.
    reportedFailure = !error.empty();
    return written;
}

} // namespace sdk
