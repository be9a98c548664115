// The test's own drive C:; see temp_drive.h.
#include "temp_drive.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

// Makes a uniquely named host directory for one test and removes it with the object; the file
// helpers in between work on names inside it.
TempDrive::TempDrive(const char* tag) {
    std::string tmpl = std::string("/tmp/telmox_") + tag + "_XXXXXX";
    // mkdtemp replaces the X's in place, so tmpl holds the real name only after it succeeds.
    if (mkdtemp(tmpl.data()) != nullptr) dir = tmpl;
}

TempDrive::~TempDrive() {
    std::error_code ec;
    // The error code keeps a failed removal from throwing out of the destructor.
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}

std::vector<uint8_t> TempDrive::Read(const std::string& name) const {
    // A file that cannot be opened reads as an empty vector.
    std::ifstream in(Host(name), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TempDrive::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(Host(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDrive::ReadText(const std::string& name) const {
    const std::vector<uint8_t> bytes = Read(name);
    return std::string(bytes.begin(), bytes.end());
}

void TempDrive::WriteText(const std::string& name, const std::string& bytes) const {
    Write(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

bool TempDrive::Exists(const std::string& name) const { return std::filesystem::exists(Host(name)); }

// Removing a file that does not exist is no error.
void TempDrive::Remove(const std::string& name) const { std::filesystem::remove(Host(name)); }
