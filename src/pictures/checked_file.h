// A host output file (the export tool's pictures and CSV) written with every
// write, the flush to the disk and the close checked: a full disk or any
// other failure is seen, so the output is not put in place half written.
#pragma once

#include <cstddef>
#include <string>

class CheckedFile {
public:
    CheckedFile() = default;
    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;
    ~CheckedFile();

    // Creates or truncates the file. False with Reason() on failure.
    bool Open(const std::string& hostPath);
    // Buffered; false once any write has failed.
    bool Write(const void* data, size_t size);
    // Writes out the buffer, flushes the file to the disk and closes it;
    // true only when every step of the file's life went right.
    bool Close();
    bool Failed() const { return failed_; }
    const std::string& Reason() const { return reason_; }

private:
    bool Drain();
    bool WriteOut(const char* data, size_t size);
    bool Fail(const char* step);

    int fd_ = -1;
    bool failed_ = false;
    std::string reason_;
    std::string buffer_;
};
