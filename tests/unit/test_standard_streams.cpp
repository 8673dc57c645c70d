// The start of the program in hostile surroundings: standard streams closed,
// writes that fail. Each case runs in a child, whose descriptors and signals
// it may spoil.
#include "shell/standard_streams.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child's exit status (0: every check held), or -signal when a signal ended it.
int in_child(int (*body)())
{
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

int closed_streams_are_reopened()
{
    close(0);
    close(2);
    prepare_flux_standard();
    if (fcntl(0, F_GETFD) == -1 || fcntl(2, F_GETFD) == -1) return 1;
    // the next file opened never lands on a standard stream
    int fd = open("/dev/null", O_RDONLY);
    if (fd <= 2) return 2;
    if (write(2, "x", 1) != 1) return 3;  // /dev/null takes the console lines
    return 0;
}

int open_streams_are_kept()
{
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0 || dup2(pipe_fds[1], 1) != 1) return 1;
    prepare_flux_standard();
    if (write(1, "y", 1) != 1) return 2;
    char c = 0;
    return read(pipe_fds[0], &c, 1) == 1 && c == 'y' ? 0 : 3;
}

int a_broken_pipe_is_an_error()
{
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return 1;
    close(pipe_fds[0]);
    prepare_flux_standard();
    return write(pipe_fds[1], "z", 1) == -1 && errno == EPIPE ? 0 : 2;
}

int a_file_size_limit_is_an_error()
{
    struct rlimit none = {0, 0};
    if (setrlimit(RLIMIT_FSIZE, &none) != 0) return 1;
    prepare_flux_standard();
    FILE* f = tmpfile();
    if (!f) return 2;
    return write(fileno(f), "w", 1) == -1 && errno == EFBIG ? 0 : 3;
}

}  // namespace

TEST(StandardStreams, ClosedOnesOpenOnNullOpenOnesStay)
{
    EXPECT_EQ(in_child(closed_streams_are_reopened), 0);
    EXPECT_EQ(in_child(open_streams_are_kept), 0);
}

TEST(StandardStreams, AFailedWriteIsAnErrorNeverADeath)
{
    EXPECT_EQ(in_child(a_broken_pipe_is_an_error), 0);
    EXPECT_EQ(in_child(a_file_size_limit_is_an_error), 0);
}
