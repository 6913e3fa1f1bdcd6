/*
 * Turns a command's answer into a yes or no and into the text to show. The transport outcome is
 * checked first, and the service's own reply counts once an acknowledgement has come.
 */
#include "UI/IM/service/GroupCommandAnswer.h"

#include "PXLibrary/PXRecordRule.h"

bool GroupCommandAnswer::succeeded(const IMMessageManager::Answer& answer) {
    return answer.outcome == IMMessageManager::Answer::Outcome::Acknowledged &&
           answer.argument.is_object() && PXRecordRule::text(answer.argument, "success") == "1";
}

std::optional<std::string> GroupCommandAnswer::failure(const IMMessageManager::Answer& answer,
                                                       const std::string& notSent,
                                                       const std::optional<std::string>& refused) {
    using Outcome = IMMessageManager::Answer::Outcome;
    if (answer.outcome == Outcome::NotSent)
        return notSent;
    if (answer.outcome == Outcome::NoAnswer)
        return std::string(kNoAnswer);
    if (succeeded(answer))
        return std::nullopt;
    // An argument that is no object, such as the null of an acknowledgement without arguments,
    // counts as a refusal without text and ends in refused.
    const std::string said =
        answer.argument.is_object() ? PXRecordRule::text(answer.argument, "msg") : "";
    if (!said.empty())
        return said;
    return refused;
}
