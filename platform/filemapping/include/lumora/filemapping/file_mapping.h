// Named shared memory between the processes of one user. A mapping lives while any
// handle to it is open: the last handle to close removes the name, so a later
// create starts from a fresh, zero-filled object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lumora::filemapping {

enum class Access { ReadOnly, ReadWrite };

class FileMapping {
public:
    FileMapping() = default;
    ~FileMapping();
    FileMapping(FileMapping&& other) noexcept;
    FileMapping& operator=(FileMapping&& other) noexcept;
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;

    // Creates the named object with `size` bytes, or opens it when it still exists; an
    // existing object keeps its size, and a view larger than that object fails. Returns
    // an invalid mapping on failure with errno-style `error()` set.
    static FileMapping create(const std::string& name, std::size_t size);
    // Opens an existing object and maps all of it.
    static FileMapping open(const std::string& name, Access access);

    bool valid() const { return data_ != nullptr; }
    // Whether `create` found the object already present.
    bool existed() const { return existed_; }
    std::uint8_t* data() const { return data_; }
    std::size_t size() const { return size_; }
    int error() const { return error_; }
    // The object's size now. Another handle may shrink it after it was mapped, and
    // touching the view beyond it raises SIGBUS; 0 when it cannot be read.
    std::size_t currentSize() const;

    // Marks this handle as present until it is closed or its process ends: the mark is
    // an advisory lock that the kernel drops with the process, so it outlives no crash.
    bool markPresent();
    // Whether another handle to the object, in any process, holds the mark.
    bool othersPresent() const;

    void close();

private:
    int fd_ = -1;
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    bool existed_ = false;
    int error_ = 0;
    std::string objectName_;
};

// The system-wide object name for a mapping name: the LUMORA_SHM_NAMESPACE prefix (so
// tests run side by side), the name with '/' replaced, and the user id.
std::string objectName(const std::string& name);

} // namespace lumora::filemapping
