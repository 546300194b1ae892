// File permissions that apply to the test even when it runs as root: root's
// power to pass over them is taken from the calling thread for a while.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

namespace testsupport {

// While it lives, the calling thread lacks CAP_DAC_OVERRIDE,
// CAP_DAC_READ_SEARCH and CAP_FOWNER, so a read-only file or folder is
// read-only to it as to any user.  Without those powers it changes nothing.
struct PermissionsApply {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2]{};
    bool dropped = false;

    PermissionsApply()
    {
        if (syscall(SYS_capget, &header, saved) != 0) return;
        __user_cap_data_struct lowered[2];
        std::memcpy(lowered, saved, sizeof lowered);
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        dropped = syscall(SYS_capset, &header, lowered) == 0;
    }
    ~PermissionsApply()
    {
        if (dropped) syscall(SYS_capset, &header, saved);
    }
    PermissionsApply(const PermissionsApply&) = delete;
    PermissionsApply& operator=(const PermissionsApply&) = delete;
};

}  // namespace testsupport
