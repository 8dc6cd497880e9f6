#include "lumora/registry/registry.h"

#include "key_path.h"
#include "statement.h"

#include <cstdlib>
#include <mutex>

#include <sys/stat.h>

namespace lumora::registry {

namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS keys(
    root INTEGER NOT NULL,
    path TEXT NOT NULL COLLATE NOCASE,
    parent TEXT NOT NULL COLLATE NOCASE,
    name TEXT NOT NULL,
    PRIMARY KEY(root, path));
CREATE INDEX IF NOT EXISTS keys_by_parent ON keys(root, parent);
CREATE TABLE IF NOT EXISTS key_values(
    root INTEGER NOT NULL,
    path TEXT NOT NULL COLLATE NOCASE,
    name TEXT NOT NULL COLLATE NOCASE,
    type INTEGER NOT NULL,
    bytes BLOB,
    number INTEGER,
    PRIMARY KEY(root, path, name));
)sql";

std::string joinedTexts(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) {
        joined += text;
        joined += '\0';
    }
    return joined;
}

std::vector<std::string> splitTexts(const std::string& joined) {
    std::vector<std::string> texts;
    std::string current;
    for (char c : joined) {
        if (c == '\0') {
            texts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    return texts;
}

} // namespace

const std::string& Value::text() const {
    static const std::string empty;
    const auto* text = std::get_if<std::string>(&data);
    return text != nullptr ? *text : empty;
}

struct Registry::Store {
    Database db;
    std::mutex lock;

    // Inside a transaction: insert the key and the keys above it.
    bool insertKeyChain(Root root, const std::string& path) {
        std::string parent;
        for (const std::string& name : splitPath(path)) {
            const std::string current = parent.empty() ? name : parent + '\\' + name;
            Statement insert(db, "INSERT OR IGNORE INTO keys(root, path, parent, name) VALUES(?, ?, ?, ?)");
            insert.bind(1, static_cast<int>(root)).bind(2, current).bind(3, parent).bind(4, name);
            if (!insert.run()) {
                return false;
            }
            parent = current;
        }
        return true;
    }

    // The first column of every row of a query over (root, path).
    std::vector<std::string> names(Root root, const std::string& path, const char* sql) {
        std::vector<std::string> result;
        const auto normal = normalPath(path);
        if (!normal) {
            return result;
        }
        std::lock_guard guard(lock);
        Statement query(db, sql);
        query.bind(1, static_cast<int>(root)).bind(2, *normal);
        while (query.step()) {
            result.push_back(query.columnBlob(0));
        }
        return result;
    }

    bool hasKey(Root root, const std::string& path) {
        if (path.empty()) {
            return true;
        }
        Statement query(db, "SELECT 1 FROM keys WHERE root = ? AND path = ?");
        query.bind(1, static_cast<int>(root)).bind(2, path);
        return query.step();
    }
};

Registry::Registry(std::unique_ptr<Store> store) : store_(std::move(store)) {}
Registry::~Registry() = default;

std::shared_ptr<Registry> Registry::open(const std::filesystem::path& file) {
    auto store = std::make_unique<Store>();
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    if (!store->db.open(file) || !store->db.exec(kSchema)) {
        return nullptr;
    }
    ::chmod(file.c_str(), 0600);
    return std::shared_ptr<Registry>(new Registry(std::move(store)));
}

std::filesystem::path Registry::defaultFile() {
    if (const char* dir = std::getenv("LUMORA_REGISTRY_DIR"); dir != nullptr && *dir != '\0') {
        return std::filesystem::path(dir) / "registry.sqlite";
    }
    std::filesystem::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0') {
        config = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr) {
        config = std::filesystem::path(home) / ".config";
    }
    return config / "lumora" / "registry.sqlite";
}

std::shared_ptr<Registry> Registry::openDefault() {
    return open(defaultFile());
}

Status Registry::createKey(Root root, const std::string& path) {
    const auto normal = normalPath(path);
    if (!normal) {
        return Status::InvalidPath;
    }
    std::lock_guard guard(store_->lock);
    Transaction transaction(store_->db);
    if (!transaction.begun() || !store_->insertKeyChain(root, *normal) || !transaction.commit()) {
        return Status::StorageError;
    }
    return Status::Ok;
}

bool Registry::keyExists(Root root, const std::string& path) {
    const auto normal = normalPath(path);
    if (!normal) {
        return false;
    }
    std::lock_guard guard(store_->lock);
    return store_->hasKey(root, *normal);
}

Status Registry::deleteKey(Root root, const std::string& path) {
    const auto normal = normalPath(path);
    if (!normal || normal->empty()) {
        return Status::InvalidPath;
    }
    std::lock_guard guard(store_->lock);
    Transaction transaction(store_->db);
    if (!transaction.begun()) {
        return Status::StorageError;
    }
    if (!store_->hasKey(root, *normal)) {
        return Status::NotFound;
    }
    Statement children(store_->db, "SELECT 1 FROM keys WHERE root = ? AND parent = ?");
    children.bind(1, static_cast<int>(root)).bind(2, *normal);
    if (children.step()) {
        return Status::HasSubkeys;
    }
    Statement values(store_->db, "DELETE FROM key_values WHERE root = ? AND path = ?");
    values.bind(1, static_cast<int>(root)).bind(2, *normal);
    Statement key(store_->db, "DELETE FROM keys WHERE root = ? AND path = ?");
    key.bind(1, static_cast<int>(root)).bind(2, *normal);
    if (!values.run() || !key.run() || !transaction.commit()) {
        return Status::StorageError;
    }
    return Status::Ok;
}

Status Registry::deleteTree(Root root, const std::string& path) {
    const auto normal = normalPath(path);
    if (!normal || normal->empty()) {
        return Status::InvalidPath;
    }
    std::lock_guard guard(store_->lock);
    Transaction transaction(store_->db);
    if (!transaction.begun()) {
        return Status::StorageError;
    }
    if (!store_->hasKey(root, *normal)) {
        return Status::NotFound;
    }
    // The key itself and every path that continues it after a separator.
    const char* below = "root = ?1 AND (path = ?2 OR (length(path) > length(?2) AND "
                        "substr(path, 1, length(?2) + 1) = ?2 || '\\' COLLATE NOCASE))";
    Statement values(store_->db, std::string("DELETE FROM key_values WHERE ") + below);
    values.bind(1, static_cast<int>(root)).bind(2, *normal);
    Statement keys(store_->db, std::string("DELETE FROM keys WHERE ") + below);
    keys.bind(1, static_cast<int>(root)).bind(2, *normal);
    if (!values.run() || !keys.run() || !transaction.commit()) {
        return Status::StorageError;
    }
    return Status::Ok;
}

Status Registry::setValue(Root root, const std::string& path, const std::string& name, const Value& value) {
    const auto normal = normalPath(path);
    if (!normal) {
        return Status::InvalidPath;
    }
    std::lock_guard guard(store_->lock);
    Transaction transaction(store_->db);
    if (!transaction.begun() || !store_->insertKeyChain(root, *normal)) {
        return Status::StorageError;
    }
    Statement insert(
        store_->db,
        "INSERT OR REPLACE INTO key_values(root, path, name, type, bytes, number) VALUES(?, ?, ?, ?, ?, ?)");
    insert.bind(1, static_cast<int>(root)).bind(2, *normal).bind(3, name).bind(4, static_cast<int>(value.type));
    switch (value.type) {
    case ValueType::String:
    case ValueType::ExpandString:
        insert.bindBlob(5, value.text()).bindNull(6);
        break;
    case ValueType::MultiString:
        insert.bindBlob(5, joinedTexts(std::get<std::vector<std::string>>(value.data))).bindNull(6);
        break;
    case ValueType::Binary: {
        const auto& bytes = std::get<std::vector<std::uint8_t>>(value.data);
        insert.bindBlob(5, std::string(bytes.begin(), bytes.end())).bindNull(6);
        break;
    }
    case ValueType::Number32:
        insert.bindNull(5).bind(6, static_cast<std::int64_t>(std::get<std::uint32_t>(value.data)));
        break;
    case ValueType::Number64:
        insert.bindNull(5).bind(6, static_cast<std::int64_t>(std::get<std::uint64_t>(value.data)));
        break;
    }
    if (!insert.run() || !transaction.commit()) {
        return Status::StorageError;
    }
    return Status::Ok;
}

std::optional<Value> Registry::value(Root root, const std::string& path, const std::string& name) {
    const auto normal = normalPath(path);
    if (!normal) {
        return std::nullopt;
    }
    std::lock_guard guard(store_->lock);
    Statement query(store_->db, "SELECT type, bytes, number FROM key_values WHERE root = ? AND path = ? AND name = ?");
    query.bind(1, static_cast<int>(root)).bind(2, *normal).bind(3, name);
    if (!query.step()) {
        return std::nullopt;
    }
    const auto type = static_cast<ValueType>(query.columnInt(0));
    const std::string bytes = query.columnBlob(1);
    const std::int64_t number = query.columnInt64(2);
    switch (type) {
    case ValueType::String:
        return Value::string(bytes);
    case ValueType::ExpandString:
        return Value::expandString(bytes);
    case ValueType::MultiString:
        return Value::multiString(splitTexts(bytes));
    case ValueType::Binary:
        return Value::binary(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    case ValueType::Number32:
        return Value::number32(static_cast<std::uint32_t>(number));
    case ValueType::Number64:
        return Value::number64(static_cast<std::uint64_t>(number));
    }
    return std::nullopt;
}

Status Registry::deleteValue(Root root, const std::string& path, const std::string& name) {
    const auto normal = normalPath(path);
    if (!normal) {
        return Status::InvalidPath;
    }
    std::lock_guard guard(store_->lock);
    Statement remove(store_->db, "DELETE FROM key_values WHERE root = ? AND path = ? AND name = ?");
    remove.bind(1, static_cast<int>(root)).bind(2, *normal).bind(3, name);
    if (!remove.run()) {
        return Status::StorageError;
    }
    return store_->db.changes() > 0 ? Status::Ok : Status::NotFound;
}

std::vector<std::string> Registry::subkeys(Root root, const std::string& path) {
    return store_->names(root, path,
                         "SELECT name FROM keys WHERE root = ? AND parent = ? ORDER BY name COLLATE NOCASE");
}

std::vector<std::string> Registry::valueNames(Root root, const std::string& path) {
    return store_->names(root, path, "SELECT name FROM key_values WHERE root = ? AND path = ? ORDER BY name");
}

} // namespace lumora::registry
