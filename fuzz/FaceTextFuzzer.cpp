// Feeds arbitrary text with face codes to the chat's and the forum's face handling: names to
// codes and back, splitting into faces and text, and laying it out as a bubble does.
#include "UI/IM/faces/CreateChatMsgView.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Fonts are set up once for the process and kept by fontconfig and Qt's font database: not a
// leak of the code under test.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libQt6Gui.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const bool forum = data[0] & 1;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto codes = forum ? CreateChatMsgView::Codes::Forum : CreateChatMsgView::Codes::Chat;
    const std::string coded = forum ? CreateChatMsgView::forumStringToFaceGif(text)
                                    : CreateChatMsgView::stringToFaceGif(text);
    std::vector<CreateChatMsgView::Piece> pieces;
    if (forum)
        CreateChatMsgView::forumGetImageRange(coded, pieces);
    else
        CreateChatMsgView::getImageRange(coded, pieces);
    for (const auto& piece : pieces)
        if (piece.face < -1 || piece.face >= CreateChatMsgView::kFaceCount)
            std::abort();
    CreateChatMsgView::faceNamesOf(coded);
    const auto layout = CreateChatMsgView::layoutText(coded, codes);
    for (const auto& glyph : layout.glyphs)
        if (glyph.face < -1 || glyph.face >= CreateChatMsgView::kFaceCount)
            std::abort();
    return 0;
}
