/*
 * Works out a message's display bits: a received picture gives 2 | 1 = 3, an own one 2.
 */
#include "UI/IM/service/IMMessageObj.h"

void IMMessageObj::setStyle(const std::string& loginUserId) {
    int kind;
    if (m_msgType == "1")
        kind = 0;
    else if (m_msgType == "2")
        kind = kPicture;
    else if (m_msgType == "3")
        kind = kVoice;
    else
        return;
    m_msgStyle = kind | (m_fromId != loginUserId ? kReceived : 0);
}
