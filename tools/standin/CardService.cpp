/*
 * Installs the card service as a whole: it registers the card, photo, account and found-card
 * handlers itself and then has four other services add theirs to the same server. The sample files
 * are read once, here, and copied into the handlers. The data directory is passed on to each
 * service, and the session token to those that take one, so a token given to install must be the
 * one that clients send.
 */
#include "tools/standin/CardService.h"

#include "tools/standin/CardActionService.h"
#include "tools/standin/CardFeeService.h"
#include "tools/standin/CardNoticeService.h"
#include "tools/standin/CardReplies.h"
#include "tools/standin/CardTrjnService.h"
#include "tools/standin/DataFile.h"

#include <nlohmann/json.hpp>

namespace standin {
using nlohmann::json;

std::filesystem::path CardService::defaultDataDirectory() {
    return std::filesystem::path(ILANYI_STANDIN_DATA_DIR) / "card";
}

void CardService::install(StandinServer& server, const std::filesystem::path& dataDirectory,
                          const std::string& token) {
    const auto owner = readJson(dataDirectory / "cardinfo.json");
    const auto accounts = readJson(dataDirectory / "accounts.json");
    const auto foundCards = readJson(dataDirectory / "foundcards.json");
    const auto photo = readBytes(dataDirectory / "photo.png");

    server.on("/Api/Card/GetCardInfo", [=](const RecordedRequest& request) {
        if (!signedIn(request, token))
            return failure(kExpired);
        // The card data travels in msg and obj is null, the reverse of the account reply below,
        // which carries its list in obj.
        return envelope(true, owner, nullptr);
    });

    server.on("/api/card/getmyphoto", [=](const RecordedRequest& request) {
        // The photo is matched by sno and not by session. A wrong or missing sno gets an empty
        // text reply instead of the failure envelope, so the client must tell the two by the body
        // or content type.
        if (request.field("sno") != valueText(owner.value("sno", json())))
            return Reply::text("");
        Reply reply;
        reply.body = photo;
        reply.contentType = "image/png";
        return reply;
    });

    server.on("/Api/Card/GetEaccInfo", [=](const RecordedRequest& request) {
        if (!signedIn(request, token))
            return failure(kExpired);
        // valueText makes the comparison work whether the file holds cardno as a string or as a
        // number.
        if (request.field("account") != valueText(owner.value("cardno", json())))
            return failure("账户不存在");
        return envelope(true, "", accounts);
    });

    server.on("/Api/OscNotice/GetNFixCardList", [=](const RecordedRequest& request) {
        // Needs no session; the list is cut by the request's pageIndex and pageSize.
        return envelope(true, "", page(foundCards, request));
    });

    CardTrjnService::install(server, dataDirectory, token);
    CardActionService::install(server, dataDirectory, token);
    CardFeeService::install(server, dataDirectory, token);
    CardNoticeService::install(server, dataDirectory);
}

} // namespace standin
