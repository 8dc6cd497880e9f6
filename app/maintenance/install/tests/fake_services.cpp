#include "fake_services.h"

#include <nlohmann/json.hpp>

#include <variant>

namespace install_test {
namespace {

using lumora::registry::Root;
using lumora::registry::Value;
using lumora::registry::ValueType;
using nlohmann::json;

ServiceAnswer result(json value) {
    return {0, json{{"result", std::move(value)}}.dump()};
}

ServiceAnswer notFound() {
    return {kKeyPathNotFound, {}};
}

json valueData(const Value& value) {
    switch (value.type) {
    case ValueType::Number32:
        return std::get<std::uint32_t>(value.data);
    case ValueType::Number64:
        return std::get<std::uint64_t>(value.data);
    case ValueType::MultiString:
        return std::get<std::vector<std::string>>(value.data);
    default:
        return value.text();
    }
}

std::vector<std::string> splitMultiString(const std::string& data) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = data.find("\\0", start)) != std::string::npos; start = at + 2)
        parts.push_back(data.substr(start, at - start));
    parts.push_back(data.substr(start));
    return parts;
}

} // namespace

std::vector<std::string> splitCommandLine(std::string_view line) {
    std::vector<std::string> arguments;
    std::string current;
    bool quoted = false;
    bool started = false;
    for (std::size_t i = 0; i < line.size();) {
        char c = line[i];
        if (c == '\\') {
            std::size_t count = 0;
            while (i < line.size() && line[i] == '\\')
                ++count, ++i;
            if (i < line.size() && line[i] == '"') {
                current.append(count / 2, '\\');
                if (count % 2 == 1) {
                    current += '"';
                    ++i;
                }
            } else {
                current.append(count, '\\');
            }
            started = true;
        } else if (c == '"') {
            quoted = !quoted;
            started = true;
            ++i;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (started)
                arguments.push_back(std::exchange(current, {}));
            started = false;
            ++i;
        } else {
            current += c;
            started = true;
            ++i;
        }
    }
    if (started)
        arguments.push_back(current);
    return arguments;
}

std::pair<Root, std::string> splitRoot(const std::string& keyPath) {
    auto slash = keyPath.find('\\');
    std::string root = keyPath.substr(0, slash);
    std::string rest = slash == std::string::npos ? std::string() : keyPath.substr(slash + 1);
    if (root == "HKEY_CLASSES_ROOT")
        return {Root::ClassesRoot, rest};
    if (root == "HKEY_CURRENT_USER")
        return {Root::CurrentUser, rest};
    return {Root::LocalMachine, rest};
}

std::vector<std::string> SystemServices::registryCommands() const {
    std::lock_guard lock(mutex_);
    return commands_;
}

std::filesystem::path SystemServices::local(const std::string& windowsPath) const {
    std::string rest = windowsPath.substr(windowsPath.find(':') + 1);
    for (char& c : rest)
        if (c == '\\')
            c = '/';
    return drive_ / std::filesystem::path(rest).relative_path();
}

void SystemServices::execute(const lumora::rpc::Call& call, lumora::rpc::Responder responder) {
    ServiceAnswer answer{1, {}};
    if (call.service == "WindowsRegistryService")
        answer = registryCommand(call.code, call.request);
    else if (call.service == "FileSystemService")
        answer = fileSystemCommand(call.code, call.request);
    responder.answer(answer.status, answer.reply);
}

ServiceAnswer SystemServices::registryCommand(std::int32_t code, const std::string& request) {
    auto members = json::parse(request);
    std::string keyPath = members.at("keyPath");
    {
        std::lock_guard lock(mutex_);
        commands_.push_back(std::to_string(code) + " " + keyPath);
    }
    if (override_)
        if (auto answer = override_(code, keyPath))
            return *answer;
    auto [root, path] = splitRoot(keyPath);
    bool exists = store_->keyExists(root, path);
    if (code == 0)
        return result(exists);
    if (!exists)
        return notFound();
    switch (code) {
    case 4: {
        std::string name = members.at("regKeyValueName");
        auto value = store_->value(root, path, name);
        if (!value)
            return notFound();
        json entry{{"dataType", static_cast<int>(value->type)}, {"valueData", valueData(*value)}};
        return result(json{{name, entry}});
    }
    case 128: {
        json subKeys = json::object();
        for (const auto& name : store_->subkeys(root, path))
            subKeys[name] = json::object();
        return result(subKeys);
    }
    case 32:
        return result(store_->deleteKey(root, path) == lumora::registry::Status::Ok);
    case 64: {
        std::string name = members.at("regKeyValueName");
        if (!store_->value(root, path, name))
            return notFound();
        return result(store_->deleteValue(root, path, name) == lumora::registry::Status::Ok);
    }
    default:
        return {0x20000001, {}};
    }
}

ServiceAnswer SystemServices::fileSystemCommand(std::int32_t code, const std::string& request) {
    auto folder = local(json::parse(request).at("path"));
    std::error_code error;
    if (code == 2)
        return result(std::filesystem::is_directory(folder, error));
    if (code == 256) {
        std::filesystem::remove_all(folder, error);
        return result(!error && !std::filesystem::exists(folder, error));
    }
    return {1, {}};
}

std::vector<Launch> LauncherService::launches() const {
    std::lock_guard lock(mutex_);
    return launches_;
}

void LauncherService::execute(const lumora::rpc::Call& call, lumora::rpc::Responder responder) {
    auto members = json::parse(call.request);
    Launch launch{members.value("path", ""), members.value("arguments", ""), {}};
    launch.argv = splitCommandLine(launch.arguments);
    if (launch.path.ends_with("reg.exe") && exitCode_ == 0)
        applyRegAdd(launch.argv);
    {
        std::lock_guard lock(mutex_);
        launches_.push_back(launch);
    }
    responder.answer(0, json{{"result", {{"launchedPid", 42}, {"processExitCode", exitCode_}}}}.dump());
}

void LauncherService::applyRegAdd(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0] != "add")
        return;
    std::string key = argv.size() > 1 ? argv[1] : std::string();
    std::string name, type, data;
    for (std::size_t i = 2; i < argv.size(); ++i) {
        if (argv[i] == "/ve")
            name.clear();
        else if (argv[i] == "/v" && i + 1 < argv.size())
            name = argv[++i];
        else if (argv[i] == "/t" && i + 1 < argv.size())
            type = argv[++i];
        else if (argv[i] == "/d" && i + 1 < argv.size())
            data = argv[++i];
    }
    auto [root, path] = splitRoot(key);
    store_->setValue(root, path, name,
                     type == "REG_MULTI_SZ" ? Value::multiString(splitMultiString(data)) : Value::string(data));
}

} // namespace install_test
