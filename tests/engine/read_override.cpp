#include "read_override.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

namespace enginetest {

namespace {

// Drops the capabilities that override read, write and search permissions from the calling
// thread's effective set.
bool dropFileModeOverride() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    const unsigned overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    if ((data[0].effective & overrides) == 0) return true;
    data[0].effective &= ~overrides;
    return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

bool runObeyingFileModes(const std::function<void()>& body) {
    bool ran = false;
    std::thread thread([&] {
        if (!dropFileModeOverride()) return;
        ran = true;
        body();
    });
    thread.join();
    return ran;
}

}  // namespace enginetest
