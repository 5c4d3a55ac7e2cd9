#pragma once

// The console log file: one per process, into which the console copies what it shows.
// OpenLogFile appends to the file (creating it when missing) and never truncates it. All
// operations may be called from any thread.
#include <cstdio>
#include <mutex>

#include "platform/moxcore/Strings.h"

namespace moxcore::console {

class ConsoleLogFile {
public:
    static ConsoleLogFile* GetInstance();

    // Opens `path` (UTF-8) for appending and makes it the log. If a log is open already, it is
    // closed once the new one is open; when the new one cannot be opened, false and the old
    // log stays open. Reopening the open log's own path keeps it and answers true.
    bool OpenLogFile(UTF8String const& path);

    // Appends `text` to the open log, unchanged; with `flush` the text is handed to the system
    // at once, so it survives a crash of the process. False when no log is open or the write
    // failed.
    bool WriteToLog(UTF8String const& text, bool flush);

    void CloseLogFile();
    bool IsOpen() const;
    UTF8String GetPath() const;

    ConsoleLogFile(ConsoleLogFile const&) = delete;
    ConsoleLogFile& operator=(ConsoleLogFile const&) = delete;

private:
    ConsoleLogFile() = default;
    ~ConsoleLogFile();

    mutable std::mutex mMutex;
    std::FILE* mFile = nullptr;
    UTF8String mPath;
};

}  // namespace moxcore::console
