#include "statement.h"

#include <sqlite3.h>

namespace lumora::registry {

Database::~Database() {
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
    }
}

bool Database::open(const std::filesystem::path& file) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        return false;
    }
    // Other processes may hold the write lock for a moment.
    sqlite3_busy_timeout(db_, 10000);
    return exec("PRAGMA journal_mode=WAL;");
}

bool Database::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int Database::changes() const {
    return sqlite3_changes(db_);
}

Statement::Statement(Database& db, const std::string& sql) {
    failed_ = sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK;
}

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

Statement& Statement::bind(int index, int number) {
    failed_ = failed_ || sqlite3_bind_int(statement_, index, number) != SQLITE_OK;
    return *this;
}

Statement& Statement::bind(int index, std::int64_t number) {
    failed_ = failed_ || sqlite3_bind_int64(statement_, index, number) != SQLITE_OK;
    return *this;
}

Statement& Statement::bind(int index, const std::string& text) {
    failed_ = failed_ || sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                                           SQLITE_TRANSIENT) != SQLITE_OK;
    return *this;
}

Statement& Statement::bindBlob(int index, const std::string& bytes) {
    failed_ = failed_ || sqlite3_bind_blob(statement_, index, bytes.data(), static_cast<int>(bytes.size()),
                                           SQLITE_TRANSIENT) != SQLITE_OK;
    return *this;
}

Statement& Statement::bindNull(int index) {
    failed_ = failed_ || sqlite3_bind_null(statement_, index) != SQLITE_OK;
    return *this;
}

bool Statement::step() {
    return !failed_ && sqlite3_step(statement_) == SQLITE_ROW;
}

bool Statement::run() {
    if (failed_) {
        return false;
    }
    const int result = sqlite3_step(statement_);
    return result == SQLITE_DONE || result == SQLITE_ROW;
}

int Statement::columnInt(int column) const {
    return sqlite3_column_int(statement_, column);
}

std::int64_t Statement::columnInt64(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string Statement::columnBlob(int column) const {
    const void* data = sqlite3_column_blob(statement_, column);
    const int size = sqlite3_column_bytes(statement_, column);
    return data == nullptr ? std::string() : std::string(static_cast<const char*>(data), size);
}

Transaction::Transaction(Database& db) : db_(db) {
    begun_ = db_.exec("BEGIN IMMEDIATE;");
}

Transaction::~Transaction() {
    if (begun_ && !done_) {
        db_.exec("ROLLBACK;");
    }
}

bool Transaction::commit() {
    done_ = db_.exec("COMMIT;");
    return done_;
}

} // namespace lumora::registry
