/* zen_links_launcher MODE PROGRAM [ARGUMENT...]: runs PROGRAM as a user
 * would meet it on a system whose browser sandbox cannot start. Run as
 * root, it first becomes the unprivileged user 65534 (the caller prepares
 * a home the user can write). MODE "refuse-pid" then installs a seccomp
 * filter that refuses new PID namespaces (clone and unshare with
 * CLONE_NEWPID: EPERM; clone3: ENOSYS, so that the C library falls back to
 * clone); "allow-pid" installs none. Exit status 77 with a line on stderr:
 * this could not be set up here. */
#define _GNU_SOURCE
#include <errno.h>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef __NR_clone3
#define __NR_clone3 435
#endif

enum { kCannotSetUp = 77, kUnprivileged = 65534 };

static int CannotSetUp(const char *what)
{
    fprintf(stderr, "zen_links_launcher: %s: %s\n", what, strerror(errno));
    return kCannotSetUp;
}

static int RefusePidNamespaces(void)
{
#if defined(__x86_64__)
    const unsigned arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    const unsigned arch = AUDIT_ARCH_AARCH64;
#else
    errno = ENOSYS;
    return CannotSetUp("no filter for this architecture");
#endif
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    const unsigned flagsLow = offsetof(struct seccomp_data, args[0]);
#else
    const unsigned flagsLow = offsetof(struct seccomp_data, args[0]) + 4;
#endif
    struct sock_filter filter[] = {
        /* 0 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, arch)),
        /* 1 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
        /* 2 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        /* 3 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        /* 4 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone3, 0, 1),
        /* 5 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
        /* 6 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 1, 0),
        /* 7 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_unshare, 0, 3),
        /* 8 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, flagsLow),
        /* 9 */ BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, CLONE_NEWPID, 0, 1),
        /* 10 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        /* 11 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    struct sock_fprog program = {(unsigned short)(sizeof filter / sizeof filter[0]), filter};
    if (prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
        return CannotSetUp("cannot install the seccomp filter");
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 3 || (strcmp(argv[1], "refuse-pid") != 0 && strcmp(argv[1], "allow-pid") != 0)) {
        fprintf(stderr, "usage: zen_links_launcher refuse-pid|allow-pid PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    if (getuid() == 0 || geteuid() == 0) {
        if (setgroups(0, NULL) != 0 || setgid(kUnprivileged) != 0 || setuid(kUnprivileged) != 0)
            return CannotSetUp("cannot become user 65534");
    }
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return CannotSetUp("cannot set no_new_privs");
    if (strcmp(argv[1], "refuse-pid") == 0) {
        const int refused = RefusePidNamespaces();
        if (refused != 0)
            return refused;
    }
    execv(argv[2], argv + 2);
    return CannotSetUp(argv[2]);
}
