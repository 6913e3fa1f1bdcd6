/*
 * Chooses font families, measures text and converts fonts for Qt. Named fonts fall back to the
 * system family, which is one process-wide setting that an empty family also resolves to. Drawing
 * and measuring share toQFont, so measured sizes match what a QFont from it draws. Measured sizes
 * are kept in a cache guarded by a mutex.
 */
#include "platform/ui/Font.h"

#include "platform/ui/internal/QtBridge.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <cmath>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {
constexpr std::size_t kMeasuredTexts = 1024;

std::string& systemFamilyName() {
    static std::string family = "WenQuanYi Micro Hei";
    return family;
}

// The match is case-sensitive and works anywhere in the name, so "CondensedBlack" counts as bold.
bool nameSaysBold(const std::string& name) {
    for (const char* word : {"Bold", "Black", "Heavy", "Semibold"})
        if (name.find(word) != std::string::npos)
            return true;
    return false;
}
} // namespace

Font::Font(std::string family, double size, bool bold)
    : m_family(std::move(family)), m_size(size), m_bold(bold) {}

Font Font::systemFont(double size) {
    return Font(systemFamilyName(), size, false);
}
Font Font::boldSystemFont(double size) {
    return Font(systemFamilyName(), size, true);
}

Font Font::fontWithName(const std::string& name, double size) {
    const bool bold = nameSaysBold(name);
    // The family is the part before the first hyphen: "HelveticaNeue-CondensedBlack" looks for
    // "HelveticaNeue". Without a hyphen, find answers npos and the whole name is used.
    const std::string family = name.substr(0, name.find('-'));
    if (QFontDatabase::hasFamily(detail::qs(family)))
        return Font(family, size, bold);
    return Font(systemFamilyName(), size, bold);
}

void Font::setSystemFamily(const std::string& family) {
    systemFamilyName() = family;
}
const std::string& Font::systemFamily() {
    return systemFamilyName();
}

double Font::lineHeight() const {
    return QFontMetricsF(detail::toQFont(*this)).lineSpacing();
}

Size Font::sizeOfText(const std::string& text, double maxWidth) const {
    // Shaping a text costs more than drawing it: the same text in the same font is measured once
    static std::mutex mutex;
    static std::unordered_map<std::string, Size> measured;
    // The key holds all that affects the size. The system family is resolved here, so changing it
    // later leads to new entries, not stale ones. Numbers go in as raw bytes, so sizes match
    // exactly or not at all.
    std::string key = m_family.empty() ? systemFamily() : m_family;
    key.append(reinterpret_cast<const char*>(&m_size), sizeof m_size);
    key.append(reinterpret_cast<const char*>(&maxWidth), sizeof maxWidth);
    key += m_bold ? 'b' : 'r';
    key += text;
    {
        std::lock_guard lock(mutex);
        if (const auto it = measured.find(key); it != measured.end())
            return it->second;
    }
    // Measured outside the lock, so slow shaping does not hold up other threads. Two threads may
    // measure the same text; emplace then keeps the first entry.
    const QFontMetricsF fm(detail::toQFont(*this));
    Size size;
    if (maxWidth <= 0) {
        size = {std::ceil(fm.horizontalAdvance(detail::qs(text))), std::ceil(fm.height())};
    } else {
        // The huge height leaves the text unlimited downwards, and WrapAnywhere breaks words too
        // long for a line. Rounding up (41.2 to 42) keeps a view of this size from cutting the
        // text.
        const QRectF r = fm.boundingRect(QRectF(0, 0, maxWidth, 1e6),
                                         Qt::TextWordWrap | Qt::TextWrapAnywhere, detail::qs(text));
        size = {std::ceil(r.width()), std::ceil(r.height())};
    }
    std::lock_guard lock(mutex);
    // At the limit the whole cache is emptied, which bounds memory without tracking use.
    if (measured.size() >= kMeasuredTexts)
        measured.clear();
    measured.emplace(std::move(key), size);
    return size;
}

namespace detail {
QFont toQFont(const Font& f) {
    QFont q(qs(f.family().empty() ? Font::systemFamily() : f.family()));
    // Qt takes whole pixel sizes above zero, so 13.5 becomes 14 and 0 becomes 1.
    q.setPixelSize(std::max(1, int(std::lround(f.pointSize()))));
    q.setBold(f.isBold());
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}
} // namespace detail
} // namespace platform
