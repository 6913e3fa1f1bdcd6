// Draws the app's pictures: resgen REPO_ROOT [GENERATOR...] (all generators when none is named).
#include "tools/resgen/Generator.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace resgen {

// Collects the generators that static Registration objects add before main starts, then runs those
// named on the command line, in registration order. The list is a function-local static, so it
// exists at the first registration whichever source file's statics are initialised first.
std::vector<Generator>& generators() {
    static std::vector<Generator> list;
    return list;
}

Registration::Registration(std::string name,
                           std::function<void(const std::filesystem::path&)> run) {
    generators().push_back({std::move(name), std::move(run)});
}

} // namespace resgen

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: resgen REPO_ROOT [GENERATOR...]\n");
        return 2;
    }
    // Has to precede QGuiApplication, which loads its platform plugin on construction; offscreen
    // needs no display, and a value already set wins.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const std::filesystem::path root = argv[1];
    std::vector<std::string> wanted(argv + 2, argv + argc);
    for (const auto& generator : resgen::generators()) {
        if (!wanted.empty() &&
            std::find(wanted.begin(), wanted.end(), generator.name) == wanted.end())
            continue;
        std::printf("%s\n", generator.name.c_str());
        generator.run(root);
    }
    return 0;
}
