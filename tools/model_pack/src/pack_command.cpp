/*
 * Reads the named files whole into memory and passes them as a map of entries to packArchive,
 * which writes the archive. runPackCommand settles the options first, then the password, then the
 * inputs, so a faulty command line or a missing password shows before any file is read. The
 * helpers return false with the reason in error, and runPackCommand prints it and picks the exit
 * code.
 */
#include "pack_command.h"

#include <tqlu/security/archive_limits.h>
#include <tqlu/security/archive_pack.h>
#include <tqlu/security/archive_password.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace lumora::model_pack {

namespace {

constexpr const char* kUsage =
    "usage: lumora-model-pack --out ARCHIVE [--password-env VAR | --no-encryption] NAME=FILE...\n"
    "Packs each FILE as the entry NAME of a model archive. Entries are AES-256 encrypted with\n"
    "the password held by the environment variable VAR (default LUMORA_MODEL_ARCHIVE_PASSWORD)\n"
    "unless --no-encryption is given.\n";

struct Input {
    std::string name;
    std::string file;
};

struct Options {
    std::string out;
    // Stays unset unless the option is given, which lets a clash with --no-encryption be noticed
    // and the default name be filled in later.
    std::optional<std::string> passwordEnv;
    bool noEncryption = false;
    bool help = false;
    std::vector<Input> inputs;
};

bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An option that needs a value but stands last matches neither of its branches and falls
        // to the one for a leading dash, hence the double wording of that message.
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--out" && hasValue) {
            options.out = args[++i];
        } else if (arg == "--password-env" && hasValue) {
            options.passwordEnv = args[++i];
        } else if (arg == "--no-encryption") {
            options.noEncryption = true;
        } else if (arg.rfind("-", 0) == 0) {
            error = "unknown option or missing value: " + arg;
            return false;
        } else if (const std::size_t equals = arg.find('='); equals != std::string::npos) {
            // Splits at the first equals sign: "a=b=c" gives the name "a" and the file "b=c".
            options.inputs.push_back({arg.substr(0, equals), arg.substr(equals + 1)});
        } else {
            error = "expected NAME=FILE, got: " + arg;
            return false;
        }
    }
    // Tested after the loop, so help waives the required options but not an unknown one.
    if (options.help)
        return true;
    if (options.out.empty()) {
        error = "--out ARCHIVE is required";
        return false;
    }
    if (options.passwordEnv && options.noEncryption) {
        error = "--password-env and --no-encryption exclude each other";
        return false;
    }
    if (options.inputs.empty()) {
        error = "no NAME=FILE given";
        return false;
    }
    return true;
}

bool readInput(const Input& input, std::uint64_t& total, std::string& content, std::string& error) {
    std::error_code code;
    const std::uintmax_t size = std::filesystem::file_size(input.file, code);
    if (code) {
        error = "cannot read " + input.file + ": " + code.message();
        return false;
    }
    // The caller carries total from file to file. Both limits are checked on the reported size,
    // before memory for the content is taken.
    total += size;
    if (size > tqlu::security::kMaxEntryBytes || total > tqlu::security::kMaxTotalBytes) {
        error = input.file + " makes the archive larger than a model archive may be";
        return false;
    }
    std::ifstream in(input.file, std::ios::binary);
    content.assign(size, '\0');
    in.read(content.data(), static_cast<std::streamsize>(size));
    // Exactly size bytes must arrive and the end must follow, which catches a file that shrank or
    // grew since its size was taken. An empty file passes: reading zero bytes succeeds and peek
    // meets the end.
    if (!in || in.gcount() != static_cast<std::streamsize>(size) || in.peek() != std::ifstream::traits_type::eof()) {
        error = "cannot read " + input.file + " whole";
        return false;
    }
    return true;
}

} // namespace

int runPackCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    std::string error;
    if (!parseOptions(args, options, error)) {
        err << "lumora-model-pack: " << error << "\n" << kUsage;
        return kExitUsage;
    }
    if (options.help) {
        out << kUsage;
        return kExitOk;
    }

    // No value means an archive without encryption.
    std::optional<std::string> password;
    if (!options.noEncryption) {
        const std::string variable = options.passwordEnv.value_or(tqlu::security::kArchivePasswordEnv);
        const char* value = std::getenv(variable.c_str());
        if (value == nullptr || *value == '\0') {
            err << "lumora-model-pack: the environment variable " << variable
                << " holds no password (set it, or pass --no-encryption)\n";
            return kExitFailed;
        }
        password = value;
    }

    std::map<std::string, std::string> entries;
    std::uint64_t total = 0;
    for (const Input& input : options.inputs) {
        // Checked before the file is read; emplace would quietly keep the first content of a
        // repeated name.
        if (entries.count(input.name) != 0) {
            err << "lumora-model-pack: the entry name " << input.name << " is given more than once\n";
            return kExitUsage;
        }
        std::string content;
        if (!readInput(input, total, content, error)) {
            err << "lumora-model-pack: " << error << "\n";
            return kExitFailed;
        }
        entries.emplace(input.name, std::move(content));
    }

    if (!tqlu::security::packArchive(options.out, entries, password, &error)) {
        err << "lumora-model-pack: " << error << "\n";
        return kExitFailed;
    }
    out << "wrote " << options.out << ": " << entries.size() << " entries, "
        << (password ? "AES-256 encrypted" : "not encrypted") << "\n";
    return kExitOk;
}

} // namespace lumora::model_pack
