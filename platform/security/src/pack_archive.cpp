/*
 * Packs a map of names and contents into a zip archive, encrypting the entries with AES-256 when a
 * password is given. The input is checked in full before libzip is opened; then the entries are
 * added one by one, and zip_close does the writing. A failure travels up as a plain reason, and
 * packArchive puts the archive's path in front of it.
 */
#include "entry_name.h"
#include "zip_handles.h"

#include <tqlu/security/archive_limits.h>
#include <tqlu/security/archive_pack.h>

namespace tqlu::security {

namespace {

using detail::quotedName;

bool checkInput(const std::map<std::string, std::string>& entries, const std::optional<std::string>& password,
                std::string& reason) {
    // No password at all asks for a plain archive, while a password that is present but empty is
    // an error, so a blank setting cannot silently turn encryption off.
    if (password) {
        if (password->empty()) {
            reason = "the password is empty";
            return false;
        }
        // libzip receives the password as a C string, which ends at the first NUL: "ab\0cd" would
        // encrypt with just "ab".
        if (password->find('\0') != std::string::npos) {
            reason = "the password contains a NUL byte";
            return false;
        }
        // The second argument asks about encrypting; support for decrypting is a separate question
        // in libzip.
        if (zip_encryption_method_supported(ZIP_EM_AES_256, 1) == 0) {
            reason = "this libzip cannot encrypt with AES-256";
            return false;
        }
    }
    if (entries.empty()) {
        reason = "there are no entries to pack";
        return false;
    }
    if (entries.size() > kMaxEntryCount) {
        reason =
            std::to_string(entries.size()) + " entries are more than the limit of " + std::to_string(kMaxEntryCount);
        return false;
    }
    std::uint64_t total = 0;
    for (const auto& [name, content] : entries) {
        if (const std::string problem = detail::entryNameProblem(name); !problem.empty()) {
            reason = "entry " + quotedName(name) + " is refused: " + problem;
            return false;
        }
        if (content.size() > kMaxEntryBytes) {
            reason = "entry " + quotedName(name) + " has " + std::to_string(content.size()) +
                     " bytes, more than the limit of " + std::to_string(kMaxEntryBytes);
            return false;
        }
        // Compared after each addition, so the sum passes the limit by at most one entry's size
        // before the loop stops.
        total += content.size();
        if (total > kMaxTotalBytes) {
            reason = "the entries hold more than " + std::to_string(kMaxTotalBytes) + " bytes together";
            return false;
        }
    }
    return true;
}

// Registers one entry without writing it yet: libzip reads the content only during zip_close. The
// index returned by the add call is what ties the encryption to this entry.
bool addEntry(zip_t* archive, const std::string& name, const std::string& content,
              const std::optional<std::string>& password, std::string& reason) {
    // The buffers stay owned by the caller's map, which outlives zip_close.
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    if (source == nullptr) {
        reason = "cannot add entry " + quotedName(name) + " (" + detail::zipErrorText(zip_get_error(archive)) + ")";
        return false;
    }
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_GUESS);
    if (index < 0) {
        // zip_file_add takes over the source only when it succeeds, so after a failure it must be
        // freed here. Once added, it belongs to the archive, and the encryption failure below
        // frees nothing.
        zip_source_free(source);
        reason = "cannot add entry " + quotedName(name) + " (" + detail::zipErrorText(zip_get_error(archive)) + ")";
        return false;
    }
    if (password &&
        zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, password->c_str()) != 0) {
        reason = "cannot encrypt entry " + quotedName(name) + " (" + detail::zipErrorText(zip_get_error(archive)) + ")";
        return false;
    }
    return true;
}

bool pack(const std::string& archivePath, const std::map<std::string, std::string>& entries,
          const std::optional<std::string>& password, std::string& reason) {
    if (!checkInput(entries, password, reason))
        return false;
    // Without an archive there is no object to hold an error, so zip_open reports through this
    // code instead.
    int code = 0;
    // libzip writes into a temporary file beside the target and renames it on close,
    // so a failed pack leaves any earlier file in place.
    detail::ZipArchive archive(zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!archive) {
        reason = "cannot create the archive (" + detail::zipErrorText(code) + ")";
        return false;
    }
    // Leaving early destroys the handle, which discards the archive with all entries added so far
    // and writes nothing.
    for (const auto& [name, content] : entries) {
        if (!addEntry(archive.get(), name, content, password, reason))
            return false;
    }
    // A failed zip_close leaves the archive open, so its error can still be read and the handle
    // still has to discard it.
    if (zip_close(archive.get()) != 0) {
        reason = "cannot write the archive (" + detail::zipErrorText(zip_get_error(archive.get())) + ")";
        return false;
    }
    archive.release(); // zip_close freed it
    return true;
}

} // namespace

// The error text is optional. On success it is cleared, so a string reused from an earlier failed
// call does not keep its old message.
bool packArchive(const std::string& archivePath, const std::map<std::string, std::string>& entries,
                 const std::optional<std::string>& password, std::string* error) {
    std::string reason;
    if (!pack(archivePath, entries, password, reason)) {
        if (error != nullptr)
            *error = "model archive '" + archivePath + "': " + reason;
        return false;
    }
    if (error != nullptr)
        error->clear();
    return true;
}

} // namespace tqlu::security
