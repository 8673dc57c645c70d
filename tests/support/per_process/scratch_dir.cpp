// Every test process works in a fresh folder of its own, so that tests run in
// parallel never share the files they write (fixtures, disk audio, settings).
// Compiled into each test binary, so that it runs before main.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

std::filesystem::path own_folder;

void remove_own_folder()
{
    std::error_code ec;
    if (chdir("..") == 0) std::filesystem::remove_all(own_folder, ec);
}

struct ScratchFolder {
    ScratchFolder()
    {
        std::string pattern = std::filesystem::current_path().string() + "/run-XXXXXX";
        if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) {
            std::perror("scratch folder");
            std::exit(1);
        }
        own_folder = pattern;
        if (!std::getenv("CATWING_KEEP_SCRATCH")) std::atexit(remove_own_folder);
    }
} scratch_folder;

}  // namespace
