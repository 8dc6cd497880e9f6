// Checks that need an ordinary user's rights. Root reads and writes through every
// file mode, so a test run as root never meets a folder it may not use: there the
// check runs in a child that has dropped the superuser's rights for good. Such a child
// ends without destructors: what it made lies in the program's private temporary folder
// (temp_dir.h), removed as the program ends.
#pragma once

#include <filesystem>
#include <functional>
#include <source_location>

#include <sys/types.h>

namespace lumora::test {

// The account that root's checks run as: Debian's "nobody".
inline constexpr uid_t kUnprivilegedUser = 65534;
inline constexpr gid_t kUnprivilegedGroup = 65534;

// Hands a file or folder (the link itself, never its target) to the user the checks
// run as: the unprivileged user when this process is root; otherwise it already
// belongs to that user and nothing changes. False when it cannot be handed over.
bool GiveToCheckingUser(const std::filesystem::path& path);

// Leaves the superuser for good: no supplementary groups, then the unprivileged
// group and user as real, effective and saved ids. False when any step fails or
// the rights could be taken back.
bool DropRootRights();

// Expects `check` to return true when run with an ordinary user's rights. Without
// root rights it runs in this process. As root it runs in a death-test child that
// re-runs the test up to this call (so what the test prepared before is made
// again there), drops the superuser's rights and then runs `check`; what the child
// writes to the error stream is shown when it fails.
void ExpectWithoutRootRights(const std::function<bool()>& check,
                             std::source_location where = std::source_location::current());

} // namespace lumora::test
