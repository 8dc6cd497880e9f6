// A typed key/value tree with three roots, kept in one SQLite file that several threads
// and processes may use at once. Key paths use '\' between names and compare without
// regard to ASCII case; a value named "" is the key's default value.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace lumora::registry {

enum class Root { ClassesRoot = 0, CurrentUser = 1, LocalMachine = 2 };

enum class ValueType { String = 1, ExpandString = 2, Binary = 3, Number32 = 4, MultiString = 7, Number64 = 11 };

struct Value {
    ValueType type = ValueType::String;
    std::variant<std::string, std::vector<std::string>, std::uint32_t, std::uint64_t, std::vector<std::uint8_t>> data;

    static Value string(std::string text) { return {ValueType::String, std::move(text)}; }
    static Value expandString(std::string text) { return {ValueType::ExpandString, std::move(text)}; }
    static Value multiString(std::vector<std::string> texts) { return {ValueType::MultiString, std::move(texts)}; }
    static Value number32(std::uint32_t number) { return {ValueType::Number32, number}; }
    static Value number64(std::uint64_t number) { return {ValueType::Number64, number}; }
    static Value binary(std::vector<std::uint8_t> bytes) { return {ValueType::Binary, std::move(bytes)}; }

    // The text of a String or ExpandString value; empty for other types.
    const std::string& text() const;

    bool operator==(const Value&) const = default;
};

enum class Status { Ok, NotFound, HasSubkeys, InvalidPath, StorageError };

class Registry {
public:
    // Opens (creating when needed) the store at `file`.
    static std::shared_ptr<Registry> open(const std::filesystem::path& file);
    // The store of this user: LUMORA_REGISTRY_DIR/registry.sqlite, else
    // $XDG_CONFIG_HOME/lumora/registry.sqlite (~/.config when unset).
    static std::shared_ptr<Registry> openDefault();
    static std::filesystem::path defaultFile();

    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Creates the key and every missing key above it.
    Status createKey(Root root, const std::string& path);
    bool keyExists(Root root, const std::string& path);
    // Removes a key without subkeys, with its values.
    Status deleteKey(Root root, const std::string& path);
    // Removes a key with everything below it.
    Status deleteTree(Root root, const std::string& path);

    // Creates the key when it is missing.
    Status setValue(Root root, const std::string& path, const std::string& name, const Value& value);
    std::optional<Value> value(Root root, const std::string& path, const std::string& name);
    Status deleteValue(Root root, const std::string& path, const std::string& name);

    // Names of the direct subkeys and of the values, in ascending order.
    std::vector<std::string> subkeys(Root root, const std::string& path);
    std::vector<std::string> valueNames(Root root, const std::string& path);

private:
    struct Store;
    explicit Registry(std::unique_ptr<Store> store);
    std::unique_ptr<Store> store_;
};

} // namespace lumora::registry
