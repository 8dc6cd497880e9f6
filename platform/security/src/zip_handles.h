// Owning handles for libzip objects.
#pragma once

#include <zip.h>

#include <memory>
#include <string>

namespace tqlu::security::detail {

struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipDiscard>;

struct ZipFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipFile = std::unique_ptr<zip_file_t, ZipFileClose>;

// A libzip error as text; libzip's texts name the failure, never a password.
inline std::string zipErrorText(zip_error_t* error) {
    return zip_error_strerror(error);
}

inline std::string zipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

} // namespace tqlu::security::detail
