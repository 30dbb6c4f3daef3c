// System calls made to fail as a file system or the kernel fails them, for
// the paths a test cannot reach otherwise (a file system without unnamed
// files, one that keeps no permissions). The calling thread's calls fail from
// then on, and those of whatever it starts: meant for a test's child process
// (RunInChild), or a thread of its own.
#pragma once
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace test_support {

struct FailingCall {
  long number;  // SYS_...
  int error;    // the errno it fails with
  // Only calls whose argument of this index has one of these bits (its low
  // 32 bits); -1: every call.
  int argument = -1;
  uint32_t bits = 0;
};

// false when the kernel or the machine has no way to filter calls.
inline bool FailCalls(std::initializer_list<FailingCall> calls) {
#if defined(__x86_64__)
  constexpr uint32_t kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
  constexpr uint32_t kArch = AUDIT_ARCH_AARCH64;
#else
  return false;
#endif
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  constexpr uint32_t kLow = 0;
#else
  constexpr uint32_t kLow = 4;
#endif
  std::vector<sock_filter> code = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  for (const FailingCall& call : calls) {
    const bool filtered = call.argument >= 0;
    // Past the checks of the argument, when there are any, and the return.
    const uint8_t other = filtered ? 3 : 1;
    code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
    code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, uint32_t(call.number), 0, other));
    if (filtered) {
      code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS,
                              uint32_t(offsetof(seccomp_data, args) + 8 * call.argument + kLow)));
      code.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, call.bits, 0, 1));
    }
    code.push_back(
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (uint32_t(call.error) & SECCOMP_RET_DATA)));
  }
  code.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  const sock_fprog program{static_cast<unsigned short>(code.size()), code.data()};
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

}  // namespace test_support
