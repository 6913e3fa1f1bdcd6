#pragma once

#include "platform/ui/Geometry.h"

#include <string>

namespace platform {

// A font at a size in points. Chinese text falls back to the CJK font.
class Font final {
public:
    Font() = default;
    static Font systemFont(double size);
    static Font boldSystemFont(double size);
    // A named font ("Helvetica-Bold", "HelveticaNeue-CondensedBlack"); when it is not installed,
    // the system font of that size, bold when the name says so.
    static Font fontWithName(const std::string& name, double size);

    const std::string& family() const { return m_family; }
    double pointSize() const { return m_size; }
    bool isBold() const { return m_bold; }
    double lineHeight() const;
    // The same font at another size.
    Font withSize(double size) const { return Font(m_family, size, m_bold); }

    // The size the text takes: one line when maxWidth <= 0, else wrapped at maxWidth.
    Size sizeOfText(const std::string& text, double maxWidth = 0) const;

    bool operator==(const Font&) const = default;

    static void setSystemFamily(const std::string& family);
    static const std::string& systemFamily();

private:
    Font(std::string family, double size, bool bold);
    std::string m_family;
    double m_size = 17;
    bool m_bold = false;
};

} // namespace platform
