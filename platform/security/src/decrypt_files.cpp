#include "entry_name.h"
#include "file_buffer.h"
#include "password_source.h"
#include "raw_entry_names.h"
#include "zip_handles.h"

#include <tqlu/security/archive_limits.h>
#include <tqlu/security/archive_password.h>
#include <tqlu/security/model_archive.h>

#include <algorithm>
#include <new>
#include <optional>
#include <set>
#include <vector>

namespace tqlu::security {

namespace {

using detail::quotedName;

struct PlannedEntry {
    zip_uint64_t index = 0;
    std::string name;
    zip_uint64_t size = 0;
    bool encrypted = false;
};

bool isAes(zip_uint16_t method) {
    return method == ZIP_EM_AES_128 || method == ZIP_EM_AES_192 || method == ZIP_EM_AES_256;
}

bool openFromBuffer(const std::string& bytes, detail::ZipArchive& archive, std::string& reason) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        reason = "cannot read the archive: " + detail::zipErrorText(&error);
        zip_error_fini(&error);
        return false;
    }
    zip_t* opened = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (opened == nullptr) {
        zip_source_free(source);
        reason = "not a readable ZIP archive (" + detail::zipErrorText(&error) + ")";
        zip_error_fini(&error);
        return false;
    }
    zip_error_fini(&error);
    archive.reset(opened);
    return true;
}

// Checks every entry's name, size and encryption before anything is unpacked, so that
// a refused archive costs no allocation beyond the archive itself.
bool planEntries(zip_t* archive, const std::string& bytes, std::vector<PlannedEntry>& plan, std::string& reason) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0) {
        reason = "cannot count the entries";
        return false;
    }
    if (static_cast<std::uint64_t>(count) > kMaxEntryCount) {
        reason = "the archive has " + std::to_string(count) + " entries, more than the limit of " +
                 std::to_string(kMaxEntryCount);
        return false;
    }
    const auto rawNames = detail::rawEntryNames(bytes);
    if (!rawNames || rawNames->size() != static_cast<std::uint64_t>(count)) {
        reason = "cannot read the entry names from the central directory";
        return false;
    }
    std::set<std::string> seen;
    std::uint64_t total = 0;
    for (zip_uint64_t index = 0; index < static_cast<zip_uint64_t>(count); ++index) {
        const std::string label = "entry #" + std::to_string(index);
        const char* rawName = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
        if (rawName == nullptr) {
            reason = label + " has no readable name (" + detail::zipErrorText(zip_get_error(archive)) + ")";
            return false;
        }
        PlannedEntry entry;
        entry.index = index;
        entry.name = rawName;
        // The stored bytes, not libzip's copy, in which NUL bytes have become spaces.
        const std::string& storedName = (*rawNames)[index];
        if (const std::string problem = detail::entryNameProblem(storedName); !problem.empty()) {
            reason = label + " " + quotedName(storedName) + " is refused: " + problem;
            return false;
        }
        if (!seen.insert(entry.name).second) {
            reason = "the entry name " + quotedName(entry.name) + " occurs more than once";
            return false;
        }
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, index, ZIP_FL_ENC_RAW, &stat) != 0) {
            reason = "cannot read the header of entry " + quotedName(entry.name) + " (" +
                     detail::zipErrorText(zip_get_error(archive)) + ")";
            return false;
        }
        if ((stat.valid & ZIP_STAT_SIZE) == 0) {
            reason = "entry " + quotedName(entry.name) + " declares no size";
            return false;
        }
        if (stat.size > kMaxEntryBytes) {
            reason = "entry " + quotedName(entry.name) + " declares " + std::to_string(stat.size) +
                     " bytes, more than the limit of " + std::to_string(kMaxEntryBytes);
            return false;
        }
        total += stat.size;
        if (total > kMaxTotalBytes) {
            reason = "the entries declare more than " + std::to_string(kMaxTotalBytes) + " bytes together";
            return false;
        }
        entry.size = stat.size;
        const zip_uint16_t method =
            (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 ? stat.encryption_method : ZIP_EM_NONE;
        if (method != ZIP_EM_NONE) {
            if (!isAes(method)) {
                reason = "entry " + quotedName(entry.name) + " uses an encryption other than AES";
                return false;
            }
            if (zip_encryption_method_supported(method, 0) == 0) {
                reason = "entry " + quotedName(entry.name) + " is AES-encrypted, which this libzip cannot decrypt";
                return false;
            }
            entry.encrypted = true;
        }
        plan.push_back(std::move(entry));
    }
    return true;
}

std::string readFailure(zip_file_t* file, const PlannedEntry& entry) {
    const int code = zip_error_code_zip(zip_file_get_error(file));
    if (code == ZIP_ER_CRC && entry.encrypted)
        return "entry " + quotedName(entry.name) + " fails its integrity check (wrong password or damaged data)";
    if (code == ZIP_ER_CRC)
        return "entry " + quotedName(entry.name) + " fails its checksum (damaged data)";
    return "cannot read entry " + quotedName(entry.name) + " (" + detail::zipErrorText(zip_file_get_error(file)) + ")";
}

// Room for the next bytes of an entry. The buffer grows with the data that arrives,
// never past the declared size, so a declaration alone cannot make it allocate.
void makeRoom(std::string& data, zip_uint64_t declared) {
    const zip_uint64_t grown = std::min<zip_uint64_t>(declared, std::max<zip_uint64_t>(2 * data.size(), 1 << 16));
    data.reserve(grown);
    data.resize(grown);
}

// Reads exactly the declared size, then reads on to the end: libzip checks the
// checksum or the AES authentication code only when it reaches the end of the data.
// The first allocation is at most the archive's own length, which a stored entry
// cannot exceed.
bool readEntry(zip_t* archive, const PlannedEntry& entry, zip_uint64_t archiveBytes,
               const std::optional<std::string>& password, std::string& content, std::string& reason) {
    const char* key = entry.encrypted ? password->c_str() : nullptr;
    detail::ZipFile file(zip_fopen_index_encrypted(archive, entry.index, 0, key));
    if (!file) {
        zip_error_t* error = zip_get_error(archive);
        if (zip_error_code_zip(error) == ZIP_ER_WRONGPASSWD)
            reason = "wrong archive password for entry " + quotedName(entry.name);
        else
            reason = "cannot open entry " + quotedName(entry.name) + " (" + detail::zipErrorText(error) + ")";
        return false;
    }
    std::string data(std::min(entry.size, archiveBytes), '\0');
    zip_uint64_t done = 0;
    while (done < entry.size) {
        if (done == data.size())
            makeRoom(data, entry.size);
        const zip_int64_t n = zip_fread(file.get(), data.data() + done, data.size() - done);
        if (n < 0) {
            reason = readFailure(file.get(), entry);
            return false;
        }
        if (n == 0) {
            reason = "entry " + quotedName(entry.name) + " holds fewer bytes than the " + std::to_string(entry.size) +
                     " it declares";
            return false;
        }
        done += static_cast<zip_uint64_t>(n);
    }
    char extra = 0;
    const zip_int64_t more = zip_fread(file.get(), &extra, 1);
    if (more < 0) {
        reason = readFailure(file.get(), entry);
        return false;
    }
    if (more > 0) {
        reason = "entry " + quotedName(entry.name) + " holds more bytes than the " + std::to_string(entry.size) +
                 " it declares";
        return false;
    }
    content = std::move(data);
    return true;
}

bool unpack(const std::string& archivePath, std::map<std::string, std::string>& unpacked, std::string& reason) {
    std::string bytes;
    if (!detail::readWholeFile(archivePath, kMaxArchiveBytes, bytes, reason))
        return false;
    detail::ZipArchive archive;
    if (!openFromBuffer(bytes, archive, reason))
        return false;
    std::vector<PlannedEntry> plan;
    if (!planEntries(archive.get(), bytes, plan, reason))
        return false;

    std::optional<std::string> password;
    for (const PlannedEntry& entry : plan) {
        if (!entry.encrypted || password)
            continue;
        password = detail::currentArchivePassword();
        if (!password) {
            reason = "entry " + quotedName(entry.name) +
                     " is encrypted but no archive password is set (setArchivePassword or " + kArchivePasswordEnv + ")";
            return false;
        }
        if (password->find('\0') != std::string::npos) {
            reason = "the archive password that is set contains a NUL byte and cannot be used";
            return false;
        }
    }

    for (const PlannedEntry& entry : plan) {
        std::string content;
        if (!readEntry(archive.get(), entry, bytes.size(), password, content, reason))
            return false;
        unpacked.emplace(entry.name, std::move(content));
    }
    return true;
}

} // namespace

bool decryptFiles(const std::string& archivePath, std::map<std::string, std::string>& entries, std::string* error) {
    std::string reason;
    std::map<std::string, std::string> unpacked;
    bool ok = false;
    try {
        ok = unpack(archivePath, unpacked, reason);
    } catch (const std::bad_alloc&) {
        reason = "not enough memory to unpack the archive";
    }
    if (!ok) {
        if (error != nullptr)
            *error = "model archive '" + archivePath + "': " + reason;
        return false;
    }
    entries.swap(unpacked);
    if (error != nullptr)
        error->clear();
    return true;
}

} // namespace tqlu::security
