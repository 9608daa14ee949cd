// Preloaded into a saving process to make one kind of system call fail, as a full disk, a
// dying disk or a network file system makes it fail. Set by the environment:
//   VERBEX_FAIL_CALL  pwrite | fsync | close | rename | fsync-folder
//   VERBEX_FAIL_ERRNO the error number to fail with
//   VERBEX_FAIL_DIR   only calls on files in this folder fail (other files of the process,
//                     the program's own libraries for one, are left alone)
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool failing(const char* call) {
    const char* wanted = std::getenv("VERBEX_FAIL_CALL");
    return wanted && std::strcmp(wanted, call) == 0;
}

int failWith() {
    const char* number = std::getenv("VERBEX_FAIL_ERRNO");
    errno = number ? std::atoi(number) : EIO;
    return -1;
}

bool inFolder(const std::string& path) {
    const char* folder = std::getenv("VERBEX_FAIL_DIR");
    return folder && path.rfind(folder, 0) == 0;
}

// The file an open descriptor names ("/dir/#123 (deleted)" for an unnamed one).
bool descriptorInFolder(int fd) {
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0)
        return false;
    return inFolder(std::string(target, std::size_t(n)));
}

bool isFolder(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

template <typename F> F real(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

ssize_t pwrite64(int fd, const void* data, size_t size, off_t offset) {
    if (failing("pwrite") && descriptorInFolder(fd))
        return failWith();
    return real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64")(fd, data, size, offset);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    return pwrite64(fd, data, size, offset);
}

int fsync(int fd) {
    if (descriptorInFolder(fd) && failing(isFolder(fd) ? "fsync-folder" : "fsync"))
        return failWith();
    return real<int (*)(int)>("fsync")(fd);
}

int close(int fd) {
    const bool fail = failing("close") && !isFolder(fd) && descriptorInFolder(fd);
    const int result = real<int (*)(int)>("close")(fd);
    return fail ? failWith() : result; // closed all the same, as close is
}

int rename(const char* from, const char* to) {
    if (failing("rename") && inFolder(to))
        return failWith();
    return real<int (*)(const char*, const char*)>("rename")(from, to);
}

} // extern "C"
