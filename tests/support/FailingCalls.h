#pragma once
// Makes a system call fail in a child process of a test, as a failing disk
// or a file system that refuses something would make it fail: from then on
// every call of it in that process fails with the given error (a seccomp
// filter, which stays until the process ends). Only for a child: the test
// process itself must never call it.
#include <cerrno>
#include <cstddef>
#include <iterator>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

namespace testsupport {

#if defined(__x86_64__)
inline constexpr unsigned kSystemCallArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
inline constexpr unsigned kSystemCallArch = AUDIT_ARCH_AARCH64;
#else
inline constexpr unsigned kSystemCallArch = 0;
#endif

// In a child: every later call of the system call `number` (SYS_...) fails
// with `error`. False where the system allows no such filter.
inline bool FailSystemCall(long number, int error)
{
    if (kSystemCallArch == 0)
        return false;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kSystemCallArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, unsigned(number), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (unsigned(error) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

} // namespace testsupport
