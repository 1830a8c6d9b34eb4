#pragma once
// Runs a piece of a test in a child process, for faults that only a process
// of its own can meet: a write that fails part way because the file may grow
// no further (as on a full disk), or several programs writing at once.
// POSIX only.

#ifndef _WIN32

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace pinforge::test {

struct ChildResult {
    int exitCode = -1;  // -1 when the child did not exit normally
    std::string output; // what the body gave back
};

// Starts `body` in a child; `fileSizeLimit` > 0 caps every file it writes at
// that many bytes (the write past it fails with EFBIG). The body's result is
// its exit code, and the text it puts in its argument comes back as output.
inline pid_t StartChild(const std::function<int(std::string&)>& body, long fileSizeLimit, int& readEnd) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeEnds[0]);
        if (fileSizeLimit > 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit {static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        std::string output;
        const int code = body(output);
        if (!output.empty() && ::write(pipeEnds[1], output.data(), output.size()) < 0) ::_exit(99);
        ::_exit(code);
    }
    ::close(pipeEnds[1]);
    readEnd = pipeEnds[0];
    return pid;
}

inline ChildResult WaitForChild(pid_t pid, int readEnd) {
    ChildResult result;
    char block[512];
    ssize_t got;
    while ((got = ::read(readEnd, block, sizeof block)) > 0) result.output.append(block, static_cast<std::size_t>(got));
    ::close(readEnd);
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

inline ChildResult RunInChild(const std::function<int(std::string&)>& body, long fileSizeLimit = 0) {
    int readEnd = -1;
    const pid_t pid = StartChild(body, fileSizeLimit, readEnd);
    return WaitForChild(pid, readEnd);
}

}  // namespace pinforge::test

#endif
