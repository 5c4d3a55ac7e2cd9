/*
 * Starts Xvfb as a child process, learns from a pipe which display number it took, and points
 * DISPLAY at it for whatever connects afterwards.
 */
#include "tests/viewer/XvfbDisplay.h"

#include <csignal>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

XvfbDisplay::XvfbDisplay(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    std::string const screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    mPid = fork();
    if (mPid == 0) {
        // Xvfb writes the display number it took to the descriptor it is given.
        close(fds[0]);
        int const devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        std::string const fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    // While the parent held this write end, the read below would never see end of file if Xvfb
    // exited without a number.
    close(fds[1]);
    if (mPid < 0) {
        close(fds[0]);
        return;
    }
    std::string number;
    pollfd waiting{fds[0], POLLIN, 0};
    char c;
    // Each character may take up to 20 seconds; a timeout, end of file or newline ends the number.
    while (poll(&waiting, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    if (!number.empty()) {
        mName = ":" + number;
        setenv("DISPLAY", mName.c_str(), 1);
    }
}

XvfbDisplay::~XvfbDisplay() {
    if (mPid > 0) {
        kill(mPid, SIGTERM);
        // Reaps the child, so that no zombie process stays behind.
        waitpid(mPid, nullptr, 0);
    }
}
