// What the browser cannot give the platform: a page starts no host programs,
// so a print command (which the page never sets) would find none and the
// printer keeps to its print file.
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
    return ENOSYS;
}
