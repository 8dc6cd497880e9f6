// File-system helpers of the configuration tree: the per-user folder name,
// existence tests that tell "missing" from real failures, owner-only folder
// creation, the check that a folder is the user's own, and removal.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace tqalgo {

// The name of the user running the process (at most 256 characters); the numeric
// user id when no usable name is known, so the tree always stays per user.
std::string CurrentUserName();

// Whether the path exists. A missing path (or one through a non-directory) is
// false; any other failure of the status query throws for "exists".
bool PathExists(const std::filesystem::path& path);

// Creates the folder and every missing parent with owner-only rights (0700);
// folders that exist already keep their rights. Returns whether the last
// component was created.
bool CreateOwnerOnlyDirectories(const std::filesystem::path& path, std::error_code& error);

// The same, throwing std::filesystem::filesystem_error for "create_directories".
// The one way the library makes folders of its own.
bool CreateOwnerOnlyDirectories(const std::filesystem::path& path);

// Why an existing folder cannot be used as this user's own: it cannot be reached or
// read, is no folder, or belongs to another user. Empty when it can, or is missing.
std::string OwnFolderProblem(const std::filesystem::path& path);

// Removes the file; a missing file is fine. Throws for "remove".
void RemoveFile(const std::filesystem::path& path);

} // namespace tqalgo
