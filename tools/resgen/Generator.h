#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace resgen {

// A generator draws one family of pictures under the repository root it is given.
struct Generator {
    std::string name;
    std::function<void(const std::filesystem::path& root)> run;
};

std::vector<Generator>& generators();

// A static Registration in a generator's source file adds it to the list.
struct Registration {
    Registration(std::string name, std::function<void(const std::filesystem::path&)> run);
};

} // namespace resgen
