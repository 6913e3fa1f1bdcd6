#include "tests/alumni/OpensslCommand.h"

#include "platform/Paths.h"

#include <QByteArray>

#include <cstdio>

namespace test {

int openssl(const std::string& arguments) {
    const std::string command = "openssl " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char line[256];
    while (fgets(line, sizeof line, pipe))
        std::fputs(line, stdout);
    return pclose(pipe);
}

bool opensslVerifiesOrder(const std::string& signedOrder, const std::filesystem::path& publicKey,
                          const std::filesystem::path& folder) {
    const std::string sign = "&sign=\"";
    const std::string foot = "\"&sign_type=\"RSA\"";
    const auto at = signedOrder.rfind(sign);
    if (at == std::string::npos || signedOrder.size() < at + sign.size() + foot.size() ||
        signedOrder.compare(signedOrder.size() - foot.size(), foot.size(), foot) != 0)
        return false;
    const std::string escaped =
        signedOrder.substr(at + sign.size(), signedOrder.size() - foot.size() - at - sign.size());
    const QByteArray signature =
        QByteArray::fromBase64(QByteArray::fromPercentEncoding(QByteArray::fromStdString(escaped)));
    const auto text = folder / "order.txt";
    const auto signatureFile = folder / "order.sig";
    return platform::writeFileAtomically(text, signedOrder.substr(0, at)) &&
           platform::writeFileAtomically(signatureFile, signature.toStdString()) &&
           openssl("dgst -sha1 -verify '" + publicKey.string() + "' -signature '" +
                   signatureFile.string() + "' '" + text.string() + "'") == 0;
}

} // namespace test
