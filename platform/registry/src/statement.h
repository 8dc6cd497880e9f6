// Thin RAII wrappers over the SQLite connection, a prepared statement and a write
// transaction.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace lumora::registry {

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool open(const std::filesystem::path& file);
    bool exec(const char* sql);
    int changes() const;
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement(Database& db, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, int number);
    Statement& bind(int index, std::int64_t number);
    Statement& bind(int index, const std::string& text);
    Statement& bindBlob(int index, const std::string& bytes);
    Statement& bindNull(int index);

    // One row: true while a row is available.
    bool step();
    // Runs a statement that returns no rows.
    bool run();

    int columnInt(int column) const;
    std::int64_t columnInt64(int column) const;
    std::string columnBlob(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
    bool failed_ = false;
};

// BEGIN IMMEDIATE, so two processes never both plan a write on the same snapshot;
// rolled back unless committed.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    bool begun() const { return begun_; }
    bool commit();

private:
    Database& db_;
    bool begun_ = false;
    bool done_ = false;
};

} // namespace lumora::registry
