#pragma once

#include <filesystem>

namespace test {

// A fresh folder of the running test under the system's temporary folder, shared with no other
// test, process or checkout running meanwhile; removed with what it holds when it goes.
class TemporaryFolder final {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace test
