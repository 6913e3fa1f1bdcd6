#pragma once

#include "platform/TracedText.h"

#include <string_view>
#include <vector>

namespace platform {

// Finds the values of the secret keys in a line of a log: JSON texts are read as JSON and form
// fields ("k=v&...") as forms, also one inside the other (the text of a JSON string, a form value
// decoded), so that a value ends where its own text ends. When unsure it finds more rather than
// less: a value whose end is a guess runs as far as it may.
class SecretFinder final {
public:
    SecretFinder() = delete;

    // The spans of the line that hold secret values (they may overlap).
    static std::vector<TextSpan> find(std::string_view line);
};

} // namespace platform
