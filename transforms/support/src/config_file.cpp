/*
 * Loads an INI file into a settings object that lives for one call and passes it to the caller's
 * function, whose result decides the outcome. Nothing is cached between calls, so each edit loads,
 * changes and rewrites the file.
 */
#include "config_file.h"

#include "lutransforms/support/transform_log.h"

#include "rinvo/path_utils.h"
#include "rinvo/settings.h"
#include "rinvo/text_convert.h"

#include <exception>
#include <memory>

namespace tqlu::qlm {

namespace {
// Null when the file is missing or not INI, which the operations treat alike.
std::unique_ptr<Rinvo::Settings> load(const std::wstring& path) {
    if (path.empty() || !Rinvo::isFile(path))
        return nullptr;
    // A thrown std::string does not derive from std::exception, so it needs a handler of its own.
    try {
        return std::make_unique<Rinvo::Settings>(path);
    } catch (const std::string& error) {
        LT_LOGW << "ini file:" << Rinvo::toNarrow(path) << ", format error:" << error;
    } catch (const std::exception& error) {
        LT_LOGW << "ini file:" << Rinvo::toNarrow(path) << ", error:" << error.what();
    }
    return nullptr;
}
} // namespace

bool readConfigFile(const std::wstring& path, const std::function<bool(const Rinvo::Settings&)>& read) {
    const auto file = load(path);
    return file && read(*file);
}

bool editConfigFile(const std::wstring& path, const std::function<bool(Rinvo::Settings&)>& change) {
    if (path.empty())
        return false;
    // An unreadable file becomes empty settings, so a successful change overwrites it with the new
    // values alone.
    auto file = load(path);
    if (!file)
        file = std::make_unique<Rinvo::Settings>();
    if (!change(*file))
        return false;
    return file->writeFile(path);
}

} // namespace tqlu::qlm
