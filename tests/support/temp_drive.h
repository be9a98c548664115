// A drive C: of the test's own: a fresh host directory, removed again at the
// end, with readers and writers of its files by host name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine.h"

struct TempDrive {
    std::string dir;   // host directory; empty when it could not be made

    explicit TempDrive(const char* tag);
    ~TempDrive();
    TempDrive(const TempDrive&) = delete;
    TempDrive& operator=(const TempDrive&) = delete;

    // A machine set-up whose drive C: is this directory.
    MachineSetup Setup() const {
        MachineSetup setup;
        setup.driveRoot = dir;
        return setup;
    }
    std::string Host(const std::string& name) const { return dir + "/" + name; }
    std::vector<uint8_t> Read(const std::string& name) const;
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    // The same with the bytes held in a string, for files built from texts.
    std::string ReadText(const std::string& name) const;
    void WriteText(const std::string& name, const std::string& bytes) const;
    bool Exists(const std::string& name) const;
    void Remove(const std::string& name) const;
};
