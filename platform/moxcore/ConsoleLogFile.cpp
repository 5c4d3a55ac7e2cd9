/*
 * Appends text to one process-wide log through a stdio handle. mFile and mPath change together
 * under mMutex, so while a handle is held, mPath is the path it was opened with. The operations on
 * the log take the lock themselves and it is not recursive, so none of them may call another while
 * holding it.
 */
#include "platform/moxcore/ConsoleLogFile.h"

#include <filesystem>
#include <system_error>

namespace moxcore::console {

ConsoleLogFile* ConsoleLogFile::GetInstance() {
    static ConsoleLogFile* instance = new ConsoleLogFile;  // never destroyed: usable at exit
    return instance;
}

ConsoleLogFile::~ConsoleLogFile() {
    CloseLogFile();
}

bool ConsoleLogFile::OpenLogFile(UTF8String const& path) {
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        return false;
    }
    // The folder check above uses no member, so the disk is asked before the lock is taken.
    std::lock_guard<std::mutex> lock(mMutex);
    if (mFile != nullptr && path == mPath) {
        return true;
    }
    // "a": every write goes to the end of the file; nothing already there is touched.
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) {
        return false;
    }
    if (mFile != nullptr) {
        std::fclose(mFile);
    }
    mFile = file;
    mPath = path;
    return true;
}

bool ConsoleLogFile::WriteToLog(UTF8String const& text, bool flush) {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mFile == nullptr) {
        return false;
    }
    // An empty text writes 0 of 0 bytes and counts as written.
    bool written = std::fwrite(text.data(), 1, text.size(), mFile) == text.size();
    if (flush) {
        // fflush stands first in the condition so that it also runs after a short write.
        written = std::fflush(mFile) == 0 && written;
    }
    return written;
}

void ConsoleLogFile::CloseLogFile() {
    std::lock_guard<std::mutex> lock(mMutex);
    if (mFile != nullptr) {
        std::fclose(mFile);
        mFile = nullptr;
        mPath.clear();
    }
}

bool ConsoleLogFile::IsOpen() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mFile != nullptr;
}

UTF8String ConsoleLogFile::GetPath() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mPath;
}

}  // namespace moxcore::console
