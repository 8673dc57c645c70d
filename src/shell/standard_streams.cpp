#include "shell/standard_streams.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

void prepare_flux_standard()
{
    for (int fd = 0; fd <= 2; fd++) {
        if (fcntl(fd, F_GETFD) != -1) continue;
        // descriptors are taken lowest first: this one lands on fd
        int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != fd) close(null);
    }
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}
