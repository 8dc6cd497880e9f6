// The five texts of a file object's properties, which more than one component
// publishes under a runtime class of its own.
#pragma once

#include <string>
#include <utility>

namespace lumora::service {

class ObjectResultFields {
public:
    const std::string& FileVersion() const { return fileVersion_; }
    void FileVersion(std::string value) { fileVersion_ = std::move(value); }
    const std::string& FileSize() const { return fileSize_; }
    void FileSize(std::string value) { fileSize_ = std::move(value); }
    const std::string& CreationDate() const { return creationDate_; }
    void CreationDate(std::string value) { creationDate_ = std::move(value); }
    const std::string& ModifiedDate() const { return modifiedDate_; }
    void ModifiedDate(std::string value) { modifiedDate_ = std::move(value); }
    const std::string& CertSubject() const { return certSubject_; }
    void CertSubject(std::string value) { certSubject_ = std::move(value); }

private:
    std::string fileVersion_;
    std::string fileSize_;
    std::string creationDate_;
    std::string modifiedDate_;
    std::string certSubject_;
};

} // namespace lumora::service
